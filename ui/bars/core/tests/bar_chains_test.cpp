// Steps between the bars' objects: none at any step gives none, a chain of
// bar windows leads to the one opened from none (no root when it closes on
// itself), unselectable entries leave a list, and inherited loading.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/rtl/component.h"
#include "platform/rtl/lists.h"
#include "ui/bars/core/bar_chains.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/foundation/core/object_links.h"

namespace bars {
namespace {

// Bar windows as handles only: which one each was opened from, and which
// are submenus.
class ChainSeams : public TdxBarSeams {
public:
    // A handle absent from the map counts as a window opened from none, so a test enters only the
    // windows that have a parent.
    TCustomdxBarControl* ParentBarControl(TCustomdxBarControl* control) override {
        const auto it = parents.find(control);
        return it == parents.end() ? nullptr : it->second;
    }
    // Kind 2 marks a submenu and 0 stands for whatever else is asked about, which is how
    // RootToolbarControl can tell a popup menu from a toolbar.
    int ControlWindowKind(TCustomdxBarControl* control) override { return subMenus.count(control) ? 2 : 0; }

    std::map<TCustomdxBarControl*, TCustomdxBarControl*> parents;
    std::set<TCustomdxBarControl*> subMenus;
};

// The pointer serves as an identity to compare and to use as a map key. An int lies behind it, so
// code under test must learn about these windows through the seams and must not dereference them.
TCustomdxBarControl* Handle(int& slot) { return reinterpret_cast<TCustomdxBarControl*>(&slot); }

TEST(BarChainsTest, ChainsOfBarWindowsEndAtTheWindowOpenedFromNone) {
    int slots[6] = {};
    TCustomdxBarControl* toolbar = Handle(slots[0]);
    TCustomdxBarControl* menu = Handle(slots[1]);
    TCustomdxBarControl* nested = Handle(slots[2]);
    TCustomdxBarControl* popup = Handle(slots[3]);
    TCustomdxBarControl* loopA = Handle(slots[4]);
    TCustomdxBarControl* loopB = Handle(slots[5]);
    ChainSeams seams;
    // toolbar and popup have no entry and so end their chains. loopA and loopB name each other, so
    // a walk that merely waits for a null parent would not finish on them.
    seams.parents = {{menu, toolbar}, {nested, menu}, {loopA, loopB}, {loopB, loopA}};
    seams.subMenus = {menu, nested, popup};
    SetBarSeams(&seams);
    struct Case {
        const char* what;
        TCustomdxBarControl* from;
        TCustomdxBarControl* root;
        TCustomdxBarControl* toolbar;
    };
    // From nested the walk goes to menu, then to toolbar, which has no parent and is of kind 0, so
    // it is both root and toolbar. The popup is likewise its own root, but its kind is 2, so it
    // yields no toolbar.
    const Case cases[] = {
        {"toolbar", toolbar, toolbar, toolbar},
        {"its menu", menu, toolbar, toolbar},
        {"a menu opened from that", nested, toolbar, toolbar},
        {"a popup menu", popup, popup, nullptr},
        {"a chain closing on itself", loopA, nullptr, nullptr},
        {"none", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RootBarControl(c.from), c.root) << c.what;
        EXPECT_EQ(RootToolbarControl(c.from), c.toolbar) << c.what;
    }
    // The seams object is local to this test, so the global pointer to it has to be withdrawn
    // before the object goes out of scope.
    SetBarSeams(nullptr);
}

TEST(BarChainsTest, NoneAtAnyStepGivesNone) {
    EXPECT_EQ(ControlOfLink(nullptr), nullptr);
    EXPECT_EQ(LinkOfControl(nullptr), nullptr);
    EXPECT_EQ(ItemOfControl(nullptr), nullptr);
    EXPECT_EQ(ItemOfLink(nullptr), nullptr);
    EXPECT_EQ(ObjectOfObjectLink(nullptr), nullptr);
    EXPECT_EQ(RootBarControlOfItemControl(nullptr), nullptr);
    EXPECT_EQ(ToolbarOfItemControl(nullptr), nullptr);
    EXPECT_EQ(ItemLinksOfOwner(nullptr), nullptr);
    EXPECT_EQ(ItemThemeState(nullptr), 4);
    EXPECT_FALSE(IsInheritedLoading(nullptr));
    EXPECT_FALSE(IsAnyPopupMenuShowing());
    // This returns nothing to compare; the check is that the call comes back when given null.
    RepaintItemControl(nullptr);
}

// The link is released and cleared; the object it pointed at lives on.
TEST(BarChainsTest, AnObjectLinkIsReleasedAndCleared) {
    auto* group = new TdxBarGroup(nullptr);
    foundation::TcxObjectLink* link = foundation::AcquireObjectLink(group);
    EXPECT_EQ(ObjectOfObjectLink(link), group);
    FreeObjectLinkAndClear(link);
    EXPECT_EQ(link, nullptr);
    // The second call gets the link already cleared to null and must accept it.
    FreeObjectLinkAndClear(link);
    platform::TObject::Free(group);
}

TEST(BarChainsTest, UnselectableEntriesLeaveTheList) {
    auto* first = new TdxBarGroup(nullptr);
    auto* plain = new platform::TComponent(nullptr);
    auto* second = new TdxBarGroup(nullptr);
    platform::TList list;
    // The plain component stands both between two groups and at the very end, so the removal has
    // to drop repeated entries and the last one without skipping a neighbour.
    for (platform::TObject* object : {static_cast<platform::TObject*>(first), static_cast<platform::TObject*>(plain),
                                      static_cast<platform::TObject*>(second), static_cast<platform::TObject*>(plain)})
        list.Add(object);
    EXPECT_TRUE(SupportsSelectableItem(first));
    EXPECT_FALSE(SupportsSelectableItem(plain));
    // The cast moves the pointer to the interface part of the group, so the comparison is between
    // two interface addresses.
    EXPECT_EQ(SelectableItemOf(second), static_cast<IdxBarSelectableItem*>(second));
    RemoveUnselectableEntries(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0), first);
    EXPECT_EQ(list.Get(1), second);
    // The entries taken out of the list are still alive here. The plain component was listed twice
    // but is one object, so it is freed once.
    platform::TObject::Free(first);
    platform::TObject::Free(plain);
    platform::TObject::Free(second);
}

TEST(BarChainsTest, InheritedLoadingIsLoadingAnAncestorWithoutReading) {
    class Component : public platform::TComponent {
    public:
        using TComponent::TComponent;
        // Clearing every bit first makes the state exactly the flags of the current row, with
        // nothing carried over from the row before.
        void Set(platform::TComponentState state) {
            ExcludeState(~0u);
            IncludeState(state);
        }
    } component(nullptr);
    struct Case {
        platform::TComponentState state;
        bool inherited;
    };
    // Both csLoading and csAncestor are needed, and csReading cancels the answer even when both
    // are set. The rows with a single flag show that neither is enough.
    const Case cases[] = {
        {platform::csLoading | platform::csAncestor, true},
        {platform::csLoading | platform::csAncestor | platform::csReading, false},
        {platform::csLoading, false},
        {platform::csAncestor, false},
        {0, false},
    };
    for (const Case& c : cases) {
        component.Set(c.state);
        EXPECT_EQ(IsInheritedLoading(&component), c.inherited) << c.state;
    }
    component.Set(0);
}

}  // namespace
}  // namespace bars
