// Collections of components and the component list with change reports.
#include <gtest/gtest.h>

#include "ui/foundation/core/component_collection.h"
#include "ui/foundation/core/components.h"

namespace foundation {
namespace {

using platform::TComponent;

// Checks how component collections and component lists hold their members and what they report
// when those change. A panel carries a collection and is its items' parent, while the form that
// owns the panel owns the items too. The tests hook a lambda on OnChange, change the container,
// then compare its count with the reports gathered in a local vector or counter. Such locals are
// declared before the form or list, because a handler may still run while that is being destroyed.
class TPanel;

class TPanelItem : public platform::Derive<TPanelItem, TcxComponentCollectionItem> {
public:
    using Derive::Derive;
    TcxComponentCollection* GetCollectionFromParent(TComponent* parent) override;
    // A null source or one of another class makes the cast null, and the caption then stays as it
    // was.
    void Assign(platform::TPersistent* source) override {
        if (auto* other = dynamic_cast<TPanelItem*>(source)) caption = other->caption;
    }
    std::string caption;
};

class TPanel : public platform::Derive<TPanel, TComponent> {
public:
    // The collection gets this panel as parent and TPanelItem as the class to create, which is why
    // the tests may static_cast what NewItem returns.
    explicit TPanel(TComponent* owner) : Derive(owner), items(this, platform::ClassOf<TPanelItem>()) {}
    TcxComponentCollection items;
};

TcxComponentCollection* TPanelItem::GetCollectionFromParent(TComponent* parent) {
    auto* panel = dynamic_cast<TPanel*>(parent);
    return panel ? &panel->items : nullptr;
}

// One call of OnChange. The item pointer may outlive the item, so it is compared and not
// dereferenced.
struct Report {
    TcxComponentCollectionItem* item;
    TcxComponentCollectionNotification action;
};

TEST(ComponentCollection, NewItemsAreOwnedByTheParentsOwnerAndNumbered) {
    std::vector<Report> reports;
    TComponent form(nullptr);
    auto* panel = new TPanel(&form);
    panel->items.OnChange = [&](platform::TObject*, TcxComponentCollectionItem* item,
                                TcxComponentCollectionNotification action) { reports.push_back({item, action}); };
    TcxComponentCollectionItem* first = panel->items.NewItem();
    TcxComponentCollectionItem* second = panel->items.NewItem();
    // The owner is the form and the parent the panel: lifetime and membership are two separate
    // links.
    EXPECT_EQ(first->Owner(), &form);
    EXPECT_EQ(first->GetParentComponent(), panel);
    EXPECT_TRUE(first->HasParent());
    EXPECT_EQ(second->ID(), 1);
    EXPECT_EQ(second->PositionInCollection(), 1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].item, second);
    EXPECT_EQ(reports[1].action, ccnAdded);

    reports.clear();
    // Moving an item from position 1 to 0 gives one report with a null item, meaning the
    // collection as a whole.
    second->SetIndex(0);
    EXPECT_EQ(panel->items.ItemAt(0), second);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].item, nullptr);

    reports.clear();
    // Freed directly, the item takes itself out of the collection, and the report says extracted,
    // not changed.
    platform::TObject::Free(first);
    EXPECT_EQ(panel->items.ItemCount(), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].action, ccnExtracted);
}

TEST(ComponentCollection, ClearingReportsOneChangeOfTheWholeCollection) {
    std::vector<Report> reports;
    TComponent form(nullptr);
    auto* panel = new TPanel(&form);
    // Added before the hook is set, so the reports counted below come from Clear alone.
    for (int i = 0; i < 3; ++i) panel->items.NewItem();
    panel->items.OnChange = [&](platform::TObject*, TcxComponentCollectionItem* item,
                                TcxComponentCollectionNotification action) { reports.push_back({item, action}); };
    panel->items.Clear();
    EXPECT_EQ(panel->items.ItemCount(), 0);
    // The form owned four components, the panel and three items; one left means the items were
    // destroyed, not just taken out.
    EXPECT_EQ(form.ComponentCount(), 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].item, nullptr);
    EXPECT_EQ(reports[0].action, ccnChanged);
}

TEST(ComponentCollection, AssigningCopiesTheItemsWithOneChange) {
    int changes = 0;
    TComponent form(nullptr);
    auto* source = new TPanel(&form);
    auto* target = new TPanel(&form);
    for (const char* caption : {"a", "b"}) static_cast<TPanelItem*>(source->items.NewItem())->caption = caption;
    // An item already in the target shows that Assign replaces: the count ends at 2, not 3.
    target->items.NewItem();
    target->items.OnChange = [&](platform::TObject*, TcxComponentCollectionItem*, TcxComponentCollectionNotification) {
        ++changes;
    };
    target->items.Assign(&source->items);
    ASSERT_EQ(target->items.ItemCount(), 2);
    EXPECT_EQ(static_cast<TPanelItem*>(target->items.ItemAt(1))->caption, "b");
    EXPECT_EQ(changes, 1);
}

TEST(ComponentCollection, FreeingTheOwnerFreesItemsAndCollectionsInAnyOrder) {
    auto* form = new TComponent(nullptr);
    auto* panel = new TPanel(form);
    panel->items.NewItem();
    panel->items.NewItem();
    platform::TObject::Free(form);

    auto* other = new TComponent(nullptr);
    auto* lonePanel = new TPanel(other);
    lonePanel->items.NewItem();
    // The item's owner is still alive here, so a count of 0 shows that the item went together with
    // its panel.
    platform::TObject::Free(lonePanel);
    EXPECT_EQ(other->ComponentCount(), 0);
    platform::TObject::Free(other);
}

class TButtonLike : public platform::Derive<TButtonLike, TComponent> {
public:
    using Derive::Derive;
};

class TButtonList : public TcxComponentList {
protected:
    const platform::TClassInfo& ItemClass() const override { return TButtonLike::StaticClass(); }
};

TEST(ComponentList, KeepsOnlyItsItemClassAndReportsClearingOnce) {
    std::vector<std::pair<TComponent*, TcxComponentListChangeType>> reports;
    TButtonList list;
    list.OnChange = [&](platform::TObject*, TComponent* c, TcxComponentListChangeType a) { reports.push_back({c, a}); };
    // Declared after the list, the buttons are destroyed before it; a is a member again by then
    // and leaves a list that still exists.
    TButtonLike a(nullptr), b(nullptr);
    TComponent stranger(nullptr);
    list.Add(&a);
    list.Add(&stranger);
    list.Add(&b);
    EXPECT_EQ(list.Count(), 2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].second, clctAdded);

    reports.clear();
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, nullptr);
    EXPECT_EQ(reports[0].second, clctChanged);

    // The add between these two calls goes unreported: the one report is still that of Clear.
    list.BeginChanges();
    list.Add(&a);
    list.DropUpdateLock();
    EXPECT_EQ(reports.size(), 1u);
}

// Every way a member leaves is reported once with its own kind, and a
// refused component is reported neither coming nor going, whichever way
// the list is changed and whichever list let it in before.
TEST(ComponentList, MembersLeavingAreReportedAndRefusedOnesNeverAre) {
    using Report = std::pair<TComponent*, TcxComponentListChangeType>;
    std::vector<Report> reports;
    std::vector<std::pair<TComponent*, platform::TListNotification>> notices;
    TButtonList list;
    list.OnChange = [&](platform::TObject*, TComponent* c, TcxComponentListChangeType a) { reports.push_back({c, a}); };
    list.OnNotify = [&](platform::TObject*, TComponent* c, platform::TListNotification a) { notices.push_back({c, a}); };
    TButtonLike a(nullptr), b(nullptr), c(nullptr);
    TComponent stranger(nullptr);
    TcxComponentList anyComponent;
    anyComponent.Add(&stranger);
    list.Add(&a);
    list.Add(&b);
    list.Add(&stranger);
    list.Insert(0, &stranger);
    list.Add(&c);
    // From a, b, c: Extract leaves b, c and Remove leaves c. Put(0) then replaces c by b, reported
    // as c deleted and b added, in that order.
    list.Extract(&a);
    list.Remove(&b);
    list.Put(0, &b);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), &b);
    // A refused replacement still pushes the old member out: b is reported deleted, nothing is
    // added and the list ends empty.
    list.Put(0, &stranger);
    EXPECT_EQ(list.Count(), 0);
    const std::vector<Report> expected = {{&a, clctAdded},     {&b, clctAdded},   {&c, clctAdded},
                                          {&a, clctExtracted}, {&b, clctDeleted}, {&c, clctDeleted},
                                          {&b, clctAdded},     {&b, clctDeleted}};
    EXPECT_EQ(reports, expected);
    ASSERT_EQ(notices.size(), expected.size());
    // The two events have different kinds of action, so just the components are compared, in
    // order.
    for (std::size_t i = 0; i < notices.size(); ++i) EXPECT_EQ(notices[i].first, expected[i].first) << i;
}

// A member freed leaves a watched list as a bare component (its own class
// is gone by then): the list still reports it leaving.
TEST(ComponentList, AFreedMemberOfTheItemClassIsReportedLeaving) {
    std::vector<std::pair<TComponent*, TcxComponentListChangeType>> reports;
    TButtonList list;
    list.OnChange = [&](platform::TObject*, TComponent* c, TcxComponentListChangeType a) { reports.push_back({c, a}); };
    auto* button = new TButtonLike(nullptr);
    list.Add(button);
    platform::TObject::Free(button);
    EXPECT_EQ(list.Count(), 0);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].second, clctAdded);
    EXPECT_EQ(reports[1].first, button);
    EXPECT_EQ(reports[1].second, clctExtracted);
}

TEST(ComponentList, AFreedComponentLeavesTheList) {
    std::vector<TcxComponentListChangeType> actions;
    TcxComponentList list;
    list.OnChange = [&](platform::TObject*, TComponent*, TcxComponentListChangeType a) { actions.push_back(a); };
    auto* component = new TComponent(nullptr);
    list.Add(component);
    platform::TObject::Free(component);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(actions.size(), 2u);
}

}  // namespace
}  // namespace foundation
