// The editor repository and its items: listeners told of changes and of the
// item's end, base names, the parent repository, and the shared one.
#include "ui/editors/repository.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

// The class name is test data: GetBaseName builds its result from it, so renaming the class
// changes the text that the base-name test expects.
class TcxEditRepositoryTextItem : public Derive<TcxEditRepositoryTextItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
};

// Has no repository prefix in its name, the case in which GetBaseName adds nothing to the
// repository's name.
class TPlainItem : public Derive<TPlainItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
};

// Records what it is told; may detach itself when told of a change.
class Listener : public IcxEditRepositoryItemListener {
public:
    // The log is kept by reference so that several listeners write to one list and their order can
    // be compared; it must outlive them all.
    Listener(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void ItemRemoved(TcxEditRepositoryItem*) override { log_.push_back(name_ + " removed"); }
    void PropertiesChanged(TcxEditRepositoryItem* sender) override {
        log_.push_back(name_ + " changed");
        // Runs while the sender is still going through its listeners, so the sender has to cope
        // with its list shrinking in the middle of a round.
        if (detachOnChange) sender->DetachListener(this);
    }
    bool detachOnChange = false;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

using RepositoryTest = EditorsTest;

TEST_F(RepositoryTest, ListenersAreToldLastFirstOfChangesAndOfTheItemsEnd) {
    TcxEditRepository repository(nullptr);
    TcxEditRepositoryItem* item = repository.MakeItem(ClassOf<TcxEditRepositoryItem>());
    std::vector<std::string> log;
    Listener a("a", log), b("b", log);
    item->AttachListener(&a);
    item->AttachListener(&b);
    // The repeated attach neither adds an entry nor moves "a" to the end: "b" is still told first
    // below.
    item->AttachListener(&a);
    EXPECT_EQ(item->ListenerCount(), 2) << "a listener joins once";

    item->Properties()->SetAutoSelect(false);
    EXPECT_EQ(log, (std::vector<std::string>{"b changed", "a changed"}));

    log.clear();
    // "b" joined last and is told first, so it leaves while "a" is still waiting for its call; "a"
    // must not be skipped because of that.
    b.detachOnChange = true;
    // Writes the opposite of the value set above, so this is a real change and not a repeat.
    item->Properties()->SetAutoSelect(true);
    EXPECT_EQ(log, (std::vector<std::string>{"b changed", "a changed"})) << "a listener may leave while told";
    EXPECT_EQ(item->ListenerCount(), 1);

    log.clear();
    // Only "a" is still attached here, so the log holds one entry. Deleting the item directly also
    // takes it out of the repository, which therefore holds no stale pointer to it.
    delete item;
    EXPECT_EQ(log, (std::vector<std::string>{"a removed"}));
    EXPECT_EQ(repository.Count(), 0) << "the item left its repository";
}

// An editor's side of a repository item: told of the item's end, it drops
// the item, which detaches it.
class ItemUser : public IcxEditRepositoryItemListener {
public:
    // Leaves the old item before joining the new one, so this user is attached to one item at a
    // time. Null means leave only.
    void Use(TcxEditRepositoryItem* item) {
        if (item_) item_->DetachListener(this);
        item_ = item;
        if (item_) item_->AttachListener(this);
    }
    void ItemRemoved(TcxEditRepositoryItem* sender) override {
        ++removed;
        // Calls DetachListener on an item that is already on its way out, so the item must tell
        // its listeners while its list can still be changed. The comparison keeps a notice from
        // another item from dropping the current one.
        if (sender == item_) Use(nullptr);
    }
    void PropertiesChanged(TcxEditRepositoryItem*) override {}
    TcxEditRepositoryItem* item() const { return item_; }
    int removed = 0;

private:
    TcxEditRepositoryItem* item_ = nullptr;
};

// Both users detach inside the notice, so the listener list goes from two to one to none during
// the round. A walk that lost its place would leave a count at 0, and one that told a user again
// would raise it to 2.
TEST_F(RepositoryTest, UsersThatDropTheItemWhenToldOfItsEndAreEachToldOnce) {
    TcxEditRepository repository(nullptr);
    TcxEditRepositoryItem* item = repository.MakeItem(ClassOf<TcxEditRepositoryItem>());
    ItemUser first, second;
    first.Use(item);
    second.Use(item);
    delete item;
    EXPECT_EQ(first.removed, 1);
    EXPECT_EQ(second.removed, 1);
    EXPECT_EQ(first.item(), nullptr);
    EXPECT_EQ(second.item(), nullptr);
}

TEST_F(RepositoryTest, BaseNamesFollowTheItemClassAfterTheRepositoryPrefix) {
    TcxEditRepository repository(nullptr);
    repository.SetName("Repo");
    TcxEditRepositoryItem* text = repository.MakeItem(ClassOf<TcxEditRepositoryTextItem>());
    TcxEditRepositoryItem* plain = repository.MakeItem(ClassOf<TPlainItem>());
    // "TcxEditRepositoryTextItem" without "TcxEditRepository" leaves "TextItem", which is put
    // after the repository's name "Repo".
    EXPECT_EQ(text->GetBaseName(), "RepoTextItem");
    EXPECT_EQ(plain->GetBaseName(), "Repo");
    EXPECT_EQ(repository.Count(), 2);
    EXPECT_EQ(repository.Items(1), plain);
}

TEST_F(RepositoryTest, ParentComponentMustBeARepository) {
    TcxEditRepository first(nullptr), second(nullptr);
    TcxEditRepositoryItem* item = first.MakeItem(ClassOf<TcxEditRepositoryItem>());
    EXPECT_EQ(item->GetParentComponent(), &first);
    // Moving is a single step: the item leaves the first repository's list and joins the second's,
    // so it is never counted in both.
    item->SetParentComponent(&second);
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(second.Items(0), item);
    TComponent other(nullptr);
    // The refused parent must leave the item where it was, which the next check confirms.
    EXPECT_THROW(item->SetParentComponent(&other), EInvalidCast);
    EXPECT_EQ(item->Repository(), &second);

    // Extracting takes the item out without destroying it, so the test has to delete it itself.
    second.ExtractItem(item);
    EXPECT_FALSE(item->HasParent());
    delete item;
}

TEST_F(RepositoryTest, ChildrenAreTheItemsOwnedByTheRoot) {
    TComponent form(nullptr);
    // Declared after the form that owns it, so it is destroyed before its owner.
    TcxEditRepository repository(&form);
    TcxEditRepositoryItem* ownedByForm = repository.MakeItemOwnedBy(ClassOf<TcxEditRepositoryItem>(), &form);
    // This item is in the same repository but was not given the form as owner, so GetChildren with
    // the form as root must pass it over.
    repository.MakeItem(ClassOf<TcxEditRepositoryItem>());
    std::vector<TComponent*> children;
    repository.GetChildren([&](TComponent* c) { children.push_back(c); }, &form);
    EXPECT_EQ(children, (std::vector<TComponent*>{ownedByForm}));
}

TEST_F(RepositoryTest, RepositoryPropertiesAreUsedOnlyForTheirOwnClassLine) {
    TcxEditRepository repository(nullptr);
    TcxEditRepositoryItem* item = repository.MakeItem(ClassOf<TcxEditRepositoryItem>());
    TcxCustomEditProperties column(nullptr);
    TcxCustomEditProperties* result = item->Properties();
    // The last argument is read as well as written: it must come in as the item's properties, and
    // on success it is replaced by the column's own.
    EXPECT_TRUE(cxUsesRepositoryProperties(&column, item, result));
    EXPECT_EQ(result, &column);
    result = &column;
    EXPECT_FALSE(cxUsesRepositoryProperties(&column, item, result)) << "the result must be the item's properties";
    result = item->Properties();
    // Without a repository item there is nothing to replace, even though the result passed in is
    // otherwise the right one.
    EXPECT_FALSE(cxUsesRepositoryProperties(&column, nullptr, result));
}

TEST_F(RepositoryTest, TheSharedRepositoryIsMadeOnceAndFreedAtShutDown) {
    TcxEditRepository* shared = cxSharedEditRepository();
    EXPECT_EQ(cxSharedEditRepository(), shared);
    shared->MakeItem(ClassOf<TcxEditRepositoryItem>());
    // The editors' shut-down in TearDown frees it with its item (ASan checks).
}

}  // namespace
}  // namespace editors::testing
