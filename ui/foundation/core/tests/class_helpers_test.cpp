// Object links, registered-class lookup, the most-recently-used list, width
// distribution, self-sorting collections and the small helpers.
#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "ui/foundation/core/auto_width.h"
#include "ui/foundation/core/class_utils.h"
#include "ui/foundation/core/components.h"
#include "ui/foundation/core/interfaces.h"
#include "ui/foundation/core/mru_items.h"
#include "ui/foundation/core/object_links.h"
#include "ui/foundation/core/object_lists.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/core/sorted_collection.h"

namespace foundation {
namespace {

using platform::TComponent;
using platform::TObject;

// Checks the lifetime, lookup, ordering and naming rules of the foundation helpers. The shape
// classes form an inheritance chain for ancestor lookup, while the editor classes are unrelated to
// it and serve as lookup results. Small local types count their destructions or record their
// calls, so ownership and call order can be compared as plain numbers and strings. The object link
// count is shared by the whole process, so a test that leaves a link unreleased would upset the
// counts expected by another.
class TShapeA : public platform::Derive<TShapeA, TObject> {};
class TShapeB : public platform::Derive<TShapeB, TShapeA> {};
class TShapeC : public platform::Derive<TShapeC, TShapeB> {};
class TEditorA : public platform::Derive<TEditorA, TObject> {};
class TEditorB : public platform::Derive<TEditorB, TObject> {};

TEST(ObjectLinks, ALinkIsClearedWhenItsComponentIsFreed) {
    auto* target = new TcxComponent(nullptr);
    TcxObjectLink* first = AcquireObjectLink(target);
    TcxObjectLink* second = AcquireObjectLink(target);
    EXPECT_EQ(AcquireObjectLink(nullptr), nullptr);
    EXPECT_EQ(first->Ref, target);
    TObject::Free(target);
    // Freeing the target only clears Ref. The links themselves outlive it, and each one acquired
    // must still be released, even when its Ref is already null.
    EXPECT_EQ(first->Ref, nullptr);
    EXPECT_EQ(second->Ref, nullptr);
    ReleaseObjectLink(first);
    EXPECT_EQ(ObjectLinkCount(), 1);
    ReleaseObjectLink(second);
    // Null is accepted here just as AcquireObjectLink accepts it, so callers need no check of
    // their own.
    ReleaseObjectLink(nullptr);
    EXPECT_EQ(ObjectLinkCount(), 0);
}

TEST(ObjectLinks, LinksToOtherObjectsSurviveAndAReleasedLinkIsForgotten) {
    auto* kept = new TcxComponent(nullptr);
    auto* freed = new TcxComponent(nullptr);
    TcxObjectLink* keptLink = AcquireObjectLink(kept);
    TcxObjectLink* released = AcquireObjectLink(freed);
    TcxObjectLink* freedLink = AcquireObjectLink(freed);
    // Released while its component is still alive, so the freeing below has only freedLink left to
    // clear and must not touch this one.
    ReleaseObjectLink(released);
    TObject::Free(freed);
    EXPECT_EQ(freedLink->Ref, nullptr);
    EXPECT_EQ(keptLink->Ref, kept);
    ReleaseObjectLink(freedLink);
    ReleaseObjectLink(keptLink);
    TObject::Free(kept);
}

TEST(RegisteredClassList, ADescendantUsesItsMostDerivedRegisteredAncestor) {
    // Find examines the entries from the last, so an ancestor registered late must not hide its
    // descendant. Both registration orders have to give the same answers.
    for (bool ancestorFirst : {true, false}) {
        TcxRegisteredClassList list;
        if (ancestorFirst) {
            list.Associate(TShapeA::StaticClass(), TEditorA::StaticClass());
            EXPECT_EQ(list.AssociatedClass(TShapeB::StaticClass()), &TEditorA::StaticClass());
            list.Associate(TShapeB::StaticClass(), TEditorB::StaticClass());
        } else {
            list.Associate(TShapeB::StaticClass(), TEditorB::StaticClass());
            // Lookup goes up the ancestors only: an entry for TShapeB says nothing about its base
            // TShapeA.
            EXPECT_EQ(list.AssociatedClass(TShapeA::StaticClass()), nullptr);
            list.Associate(TShapeA::StaticClass(), TEditorA::StaticClass());
        }
        EXPECT_EQ(list.AssociatedClass(TShapeA::StaticClass()), &TEditorA::StaticClass()) << ancestorFirst;
        EXPECT_EQ(list.AssociatedClass(TShapeB::StaticClass()), &TEditorB::StaticClass()) << ancestorFirst;
        EXPECT_EQ(list.AssociatedClass(TShapeC::StaticClass()), &TEditorB::StaticClass()) << ancestorFirst;
        EXPECT_EQ(list.AssociatedClass(TEditorA::StaticClass()), nullptr);

        // Both classes of the pair must match. TShapeB is registered with TEditorB, so this call
        // removes nothing and two entries remain.
        list.Dissociate(TShapeB::StaticClass(), TEditorA::StaticClass());
        EXPECT_EQ(list.EntryCount(), 2);
        list.Dissociate(TShapeB::StaticClass(), TEditorB::StaticClass());
        // With the TShapeB entry gone, TShapeC falls back to the next registered ancestor,
        // TShapeA.
        EXPECT_EQ(list.AssociatedClass(TShapeC::StaticClass()), &TEditorA::StaticClass());
    }
}

TEST(RegisteredClasses, DescriptionsSortIgnoringCaseAndNamesMatchExactly) {
    TcxRegisteredClasses classes;
    classes.RegisterItem(TShapeA::StaticClass(), "zeta|hint");
    classes.RegisterItem(TShapeB::StaticClass(), "Alpha");
    // TShapeA is already present, so the count stays at 2 and its first description is kept;
    // "zeta|hint" reads back as "zeta".
    classes.RegisterItem(TShapeA::StaticClass(), "again");
    EXPECT_EQ(classes.Count(), 2);
    EXPECT_EQ(classes.DescriptionAt(0), "zeta");
    classes.SetSortedFlag(true);
    EXPECT_EQ(classes.Items(0), &TShapeB::StaticClass());
    // Once the sorted flag is on, a new item takes its place by description: Alpha, beta, zeta,
    // which puts "beta" at index 1.
    classes.RegisterItem(TShapeC::StaticClass(), "beta");
    EXPECT_EQ(classes.DescriptionAt(1), "beta");
    EXPECT_EQ(classes.FindByClassName("TShapeC"), &TShapeC::StaticClass());
    EXPECT_EQ(classes.FindByClassName("tshapec"), nullptr);
    classes.UnregisterItem(TShapeB::StaticClass());
    EXPECT_EQ(classes.IndexOf(TShapeB::StaticClass()), -1);
}

// A list item that compares by its text. When given a counter, it adds one on destruction, which
// lets a test see whether the list freed it.
class TTextItem : public TcxMRUItem {
public:
    explicit TTextItem(std::string text, int* frees = nullptr) : text(std::move(text)), frees_(frees) {}
    ~TTextItem() override {
        if (frees_) ++*frees_;
    }
    bool Equals(const TcxMRUItem* item) const override {
        // An item of another type makes the cast null and so compares as different.
        auto* other = dynamic_cast<const TTextItem*>(item);
        return other && other->text == text;
    }
    std::string text;

private:
    int* frees_;
};

// Joins the texts from front to back, so "cab" means that "c" was used most recently.
std::string Texts(const TcxMRUItems& items) {
    std::string result;
    for (int i = 0; i < items.ItemCount(); ++i) result += static_cast<TTextItem*>(items.ItemAt(i))->text;
    return result;
}

TEST(MRUItems, AnEqualItemMovesToTheFrontAndTheNewOneIsFreed) {
    TcxMRUItems items;
    int frees = 0;
    // Each addition goes to the front, so adding c, b, a lists them as a, b, c.
    for (const char* text : {"c", "b", "a"}) items.AddOrPromote(new TTextItem(text));
    EXPECT_EQ(Texts(items), "abc");
    // The list takes ownership of what it is given. Since an equal "c" is already listed, that one
    // moves to the front and this new object is destroyed, hence one free.
    items.AddOrPromote(new TTextItem("c", &frees));
    EXPECT_EQ(Texts(items), "cab");
    EXPECT_EQ(frees, 1);
}

TEST(MRUItems, PromotingAListedObjectItselfKeepsIt) {
    TcxMRUItems items;
    int frees = 0;
    auto* listed = new TTextItem("c", &frees);
    items.AddOrPromote(listed);
    items.AddOrPromote(new TTextItem("b"));
    items.AddOrPromote(new TTextItem("a"));
    // The same pointer is passed again. It equals a listed item, namely itself, so freeing the
    // argument as a duplicate would leave a dangling entry in the list.
    items.AddOrPromote(listed);
    EXPECT_EQ(frees, 0);
    EXPECT_EQ(Texts(items), "cab");
    EXPECT_EQ(static_cast<TTextItem*>(items.ItemAt(0))->text, "c");
    // The item is already at the front, so promoting it again must change nothing.
    items.AddOrPromote(listed);
    EXPECT_EQ(Texts(items), "cab");
}

TEST(MRUItems, TheMaximumTrimsTheOldest) {
    TcxMRUItems items;
    for (const char* text : {"d", "c", "b", "a"}) items.AddOrPromote(new TTextItem(text));
    // Lowering the maximum trims at once from the back: a, b, c, d becomes a, b. The next addition
    // then pushes out b.
    items.SetMaxCount(2);
    EXPECT_EQ(Texts(items), "ab");
    items.AddOrPromote(new TTextItem("z"));
    EXPECT_EQ(Texts(items), "za");
    // A negative maximum is stored as 0, which means no limit: the two items left plus three new
    // ones make five.
    items.SetMaxCount(-4);
    EXPECT_EQ(items.MaxCount(), 0);
    for (const char* text : {"1", "2", "3"}) items.AddOrPromote(new TTextItem(text));
    EXPECT_EQ(items.ItemCount(), 5);
}

// One row of the table. The vectors run in parallel, with one element per item, and must have
// equal lengths because the test indexes them together.
struct WidthCase {
    const char* name;
    int available;
    std::vector<int> desired, minimum;
    std::vector<bool> fixed;
    std::vector<int> expected;
};

TEST(AutoWidth, DistributesInProportionAboveTheMinimums) {
    // In "minimum clamped" the first share would be 100*10/40 = 25, below its minimum of 30, so it
    // gets 30 and the other 70 splits 10:20 into 23 and 47. In "fixed and free" the fixed 30 comes
    // off first, and 70 splits 10:30 into 18 and 52; rounding loses no unit. Space stays unused
    // when all items are fixed or none desires any width.
    const WidthCase cases[] = {
        {"proportional", 100, {10, 10, 20}, {0, 0, 0}, {false, false, false}, {25, 25, 50}},
        {"minimum clamped", 100, {10, 10, 20}, {30, 0, 0}, {false, false, false}, {30, 23, 47}},
        {"share equal to minimum", 100, {10, 10, 20}, {25, 0, 0}, {false, false, false}, {25, 25, 50}},
        {"all desired zero", 100, {0, 0, 0}, {5, 7, 0}, {false, false, false}, {5, 7, 0}},
        {"zero desired beside others", 100, {10, 0}, {40, 3}, {false, false}, {97, 3}},
        {"fixed beside zero desired", 100, {30, 0}, {0, 4}, {true, false}, {30, 4}},
        {"fixed only", 100, {30, 40}, {0, 0}, {true, true}, {30, 40}},
        {"fixed and free", 100, {30, 10, 30}, {0, 0, 0}, {true, false, false}, {30, 18, 52}},
    };
    for (const WidthCase& c : cases) {
        TcxAutoWidthObject widths(static_cast<int>(c.desired.size()));
        widths.AvailableSpace = c.available;
        for (std::size_t i = 0; i < c.desired.size(); ++i) {
            TcxAutoWidthItem* item = widths.NewItem();
            item->DesiredWidth = c.desired[i];
            item->MinimumWidth = c.minimum[i];
            item->IsFixed = c.fixed[i];
        }
        widths.Distribute();
        std::vector<int> results;
        for (int i = 0; i < widths.Count(); ++i) results.push_back(widths.ItemAt(i)->ResultWidth);
        EXPECT_EQ(results, c.expected) << c.name;
    }
}

class TNumberItem : public platform::Derive<TNumberItem, TcxInterfacedCollectionItem> {
public:
    using Derive::Derive;
    int value = 0;
};

TEST(OwnedInterfacedCollection, SortsByTheCompareEventWhenSorted) {
    TcxOwnedInterfacedCollection collection(nullptr, platform::ClassOf<TNumberItem>());
    for (int v : {3, 1, 2}) static_cast<TNumberItem*>(collection.Add())->value = v;
    // The event replaces CompareItems. Its result follows the usual sign rule, negative when the
    // first item belongs before the second.
    collection.OnCompare = [](TObject*, platform::TCollectionItem* a, platform::TCollectionItem* b) {
        return static_cast<TNumberItem*>(a)->value - static_cast<TNumberItem*>(b)->value;
    };
    int changes = 0;
    collection.OnChange = [&](TObject*, platform::TCollectionItem*) { ++changes; };
    collection.ChangeSorted(true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<TNumberItem*>(collection.Items(i))->value, i + 1);
    EXPECT_GE(changes, 1);

    // The bracket delays sorting until the new item has its value. EndUpdate then triggers the
    // sort, which moves the item from the last place to the first.
    collection.BeginUpdate();
    static_cast<TNumberItem*>(collection.Add())->value = 0;
    collection.EndUpdate();
    EXPECT_EQ(static_cast<TNumberItem*>(collection.Items(0))->value, 0);

    void* itf = nullptr;
    EXPECT_EQ(collection.QueryInterface(IID_IInterface, &itf), S_OK);
    // The item forwards the call to its collection, whose own count is a constant -1.
    EXPECT_EQ(collection.Items(0)->As<TNumberItem>()->_AddRef(), -1);
    // The previous query left a non-null pointer in itf, so the null check below shows that a
    // failed query overwrites it.
    EXPECT_EQ(collection.QueryInterface("{11111111-0000-0000-0000-000000000000}", &itf), E_NOINTERFACE);
    EXPECT_EQ(itf, nullptr);
}

TEST(OwnedInterfacedCollection, WithoutACompareEventTheOrderStays) {
    TcxOwnedInterfacedCollection collection(nullptr, platform::ClassOf<TNumberItem>());
    for (int v : {3, 1, 2}) static_cast<TNumberItem*>(collection.Add())->value = v;
    // The default comparison goes by the current indexes, so 3, 1, 2 is already in order.
    collection.ChangeSorted(true);
    EXPECT_EQ(static_cast<TNumberItem*>(collection.Items(0))->value, 3);
    EXPECT_EQ(static_cast<TNumberItem*>(collection.Items(2))->value, 2);
}

TEST(ObjectLists, OwningListsFreeTheirObjects) {
    int frees = 0;
    struct TCounted : TObject {
        int* frees;
        explicit TCounted(int* f) : frees(f) {}
        ~TCounted() override { ++*frees; }
    };
    TcxObjectList owning;
    for (int i = 0; i < 3; ++i) owning.Add(new TCounted(&frees));
    auto* middle = owning.Items(1);
    // The result is the index the object had, and the object is destroyed at once.
    EXPECT_EQ(owning.FreeAndRemove(middle), 1);
    EXPECT_EQ(frees, 1);
    // Lives on the stack and is not in the list, so FreeAndRemove has to return -1 without
    // deleting it.
    TCounted outsider(&frees);
    EXPECT_EQ(owning.FreeAndRemove(&outsider), -1);
    owning.Clear();
    // One object was freed singly and two by Clear. The outsider is still alive and is not counted
    // yet.
    EXPECT_EQ(frees, 3);

    TcxOpenList open;
    int marker = 0;
    // Writing at index 4 of an empty list extends it to five entries instead of failing.
    open.PutGrowing(4, &marker);
    EXPECT_EQ(open.Count(), 5);
    EXPECT_EQ(open.Get(4), &marker);
}

TEST(EventHandlers, AreCalledInRegistrationOrder) {
    TcxEventHandlerCollection handlers;
    std::string calls;
    struct TListener {
        std::string* calls;
        char mark;
        void Handle(TObject*, const void*) { *calls += mark; }
    } first{&calls, '1'}, second{&calls, '2'};
    handlers.Add(TcxEventHandler(&first, &TListener::Handle));
    handlers.Add(TcxEventHandler(&second, &TListener::Handle));
    handlers.InvokeAll(nullptr, nullptr);
    // The handler is built anew here, so removal has to match by object and method. The first
    // round adds "12" and the second only "2".
    handlers.Remove(TcxEventHandler(&first, &TListener::Handle));
    handlers.InvokeAll(nullptr, nullptr);
    EXPECT_EQ(calls, "122");
}

TEST(ClassUtils, IntegerAndFloatHelpers) {
    EXPECT_EQ(DivRoundUp(7, 2), 4);
    EXPECT_EQ(DivRoundUp(8, 2), 4);
    EXPECT_EQ(MidPointFloor(3, 4), 3);
    // The midpoint rounds down, not towards zero: -7/2 is -3.5 and gives -4, where plain integer
    // division would give -3.
    EXPECT_EQ(MidPointFloor(-3, -4), -4);
    EXPECT_EQ(MidPointFloor(-1, 0), -1);
    // Zero counts as positive, so the result here is 1 and not 0.
    EXPECT_EQ(SignOfFloat(0.0), 1);
    EXPECT_EQ(SignOfFloat(-0.5), -1);
    // The index is a byte offset into UTF-8 text: "a" takes byte 0, "ж" bytes 1 and 2, and "€"
    // bytes 3 to 5.
    EXPECT_EQ(CharByteLength("aж€", 0), 1);
    EXPECT_EQ(CharByteLength("aж€", 1), 2);
    EXPECT_EQ(CharByteLength("aж€", 3), 3);
    // A lead byte that promises two bytes at the end of the text counts as one, so a caller
    // stepping by the result stays within the string.
    EXPECT_EQ(CharByteLength("\xD0", 0), 1);
}

class TBarItem : public platform::Derive<TBarItem, TComponent> {
public:
    using Derive::Derive;
};

TEST(ClassUtils, UniqueNamesSkipNamesTheOwnerAlreadyHas) {
    TComponent owner(nullptr);
    auto* parent = new TComponent(&owner);
    parent->SetName("Bar");
    auto* item = new TBarItem(&owner);
    // "TdxBar" does not begin the class name TBarItem, so only the T is dropped, and parent name,
    // "BarItem" and a number are joined. With "TBar" below, the whole prefix goes and "Item" is
    // left, giving "BarItem1".
    EXPECT_EQ(MakeUniqueItemName(&owner, parent, item, "TdxBar", ""), "BarBarItem1");
    (new TComponent(&owner))->SetName("BARBARITEM1");
    EXPECT_EQ(MakeUniqueItemName(&owner, parent, item, "TBar", ""), "BarItem1");
    // "BARBARITEM1" is taken, and component names are compared without regard to case, so the
    // number moves on to 2.
    EXPECT_EQ(MakeUniqueItemName(&owner, parent, item, "TdxBar", ""), "BarBarItem2");
    // With a caption, only the characters usable in an identifier are kept, and no number is added
    // while the name is free. A caption with nothing usable falls back to the class name, and one
    // that starts with a digit gets the class name in front.
    EXPECT_EQ(MakeUniqueItemName(&owner, nullptr, item, "", "Сохранить as-is!"), "asis");
    EXPECT_EQ(MakeUniqueItemName(&owner, nullptr, item, "", "Файл"), "BarItem");
    EXPECT_EQ(MakeUniqueItemName(&owner, nullptr, item, "", "7up"), "BarItem7up");
    (new TComponent(&owner))->SetName("asis");
    EXPECT_EQ(MakeUniqueItemName(&owner, nullptr, item, "", "as is"), "asis1");
}

TEST(ClassUtils, RenamingKeepsNamesThePlatformRefuses) {
    TComponent owner(nullptr);
    TComponent stranger(nullptr);
    std::vector<TComponent*> components;
    // Each name covers one case: a plain match, a prefix in other case, a name that is nothing but
    // the prefix, and one whose new name is already in use by the last.
    for (const char* name : {"OldButton", "oldLabel", "Old", "OldTaken", "NewTaken"}) {
        components.push_back(new TComponent(&owner));
        components.back()->SetName(name);
    }
    // This component has the prefix but not the owner, so it must keep its name although it is in
    // the list passed.
    stranger.SetName("OldStranger");
    components.push_back(&stranger);
    RenameOwnedComponents(nullptr, &owner, "New", [&](int i) { return components[i]; },
                          static_cast<int>(components.size()), "Old");
    EXPECT_EQ(components[0]->Name(), "NewButton");
    EXPECT_EQ(components[1]->Name(), "NewLabel");
    EXPECT_EQ(components[2]->Name(), "Old");
    EXPECT_EQ(components[3]->Name(), "OldTaken");
    EXPECT_EQ(stranger.Name(), "OldStranger");
}

TEST(FreeNotificator, ReportsAWatchedComponentWhenItIsFreed) {
    TcxFreeNotificator notificator;
    TComponent* reported = nullptr;
    notificator.OnFreeNotification = [&](TComponent* c) { reported = c; };
    auto* watched = new TComponent(nullptr);
    auto* unwatched = new TComponent(nullptr);
    notificator.Watch(watched);
    notificator.Watch(unwatched);
    notificator.Unwatch(unwatched);
    notificator.Watch(nullptr);
    // Freed after Unwatch, so the event must stay silent and reported remains null.
    TObject::Free(unwatched);
    EXPECT_EQ(reported, nullptr);
    TObject::Free(watched);
    EXPECT_EQ(reported, watched);
}

TEST(Interfaces, UnknownObjectsCountNoReferences) {
    TcxIUnknownObject object;
    EXPECT_EQ(object._AddRef(), -1);
    EXPECT_EQ(object._Release(), -1);
    void* itf = nullptr;
    EXPECT_EQ(object.QueryInterface(IID_IInterface, &itf), S_OK);
    // The query yields the address of the IInterface base, which need not equal the address of the
    // object itself, hence the cast.
    EXPECT_EQ(itf, static_cast<IInterface*>(&object));
}

}  // namespace
}  // namespace foundation
