// The accessibility helpers on the main form's real bar windows: each
// window, item control and mark holds a helper of its kind; a submenu's
// helper places its rows' key tips, walks its rows, steps out to the parent
// menu or the menu bar (also when that closes the menu under it); a cut
// toolbar's mark drops its list from the keyboard. The shared steps to the
// helpers: the main menu's helper of a window, the nearest key-tip
// container, Esc handed to a container, an owner releasing its helper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/bar_control_helpers.h"
#include "ui/bars/access/caption_button_helpers.h"
#include "ui/bars/access/held_helper.h"
#include "ui/bars/access/item_control_helpers.h"
#include "ui/bars/access/mark_helper.h"
#include "ui/bars/access/sub_menu_helper.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_access_routines.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/manager/tests/manager_test_support.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/navigation/navigation_controller.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using namespace platform;

std::string CaptionOf(TdxBarItemControl* control) {
    return control && control->Item() ? control->Item()->Caption() : std::string("none");
}

class AccessRoadTest : public ManagerRoadTest {
protected:
    void TearDown() override {
        BarNavigationController().StopKeyboardHandling();
        ManagerRoadTest::TearDown();
    }
    TdxBarSubItem* Route() { return static_cast<TdxBarSubItem*>(menuBar->ItemLinks()->ShownLink(0)->Item()); }
    // "Маршрут" gains "&Последние", a menu of its own with one file.
    void AddRecentFiles() {
        auto* recent = new TdxBarSubItem(form);
        recent->SetCaption("&Последние");
        Route()->ItemLinks()->AddItem(recent);
        auto* file = new TdxBarButton(form);
        file->SetCaption("&Файл 1");
        recent->ItemLinks()->AddItem(file);
        Pump();
    }
    // F10 and Enter open "Маршрут" with its first row selected.
    TdxBarSubMenuControl* OpenRoute() {
        Press(VK_F10);
        Press(VK_RETURN);
        return dynamic_cast<TdxBarSubMenuControl*>(RealBarControl(ActiveBarWindow()));
    }
    static TdxBarSubMenuControlAccessibilityHelper* HelperOf(TdxBarSubMenuControl* menu) {
        return dynamic_cast<TdxBarSubMenuControlAccessibilityHelper*>(menu->AccessibilityHelper());
    }
    bool Key(TdxBarAccessibilityHelper* helper, unsigned key) {
        const bool handled = helper->HandleNavigationKey(key);
        Pump();
        return handled;
    }
};

TEST_F(AccessRoadTest, EachWindowAndControlHoldsOneHelperOfItsKind) {
    TCustomdxBarControl* bar = RealBarControl(menuBar->Control());
    TdxBarAccessibilityHelper* barHelper = bar->AccessibilityHelper();
    EXPECT_NE(dynamic_cast<TdxBarControlAccessibilityHelper*>(barHelper), nullptr);
    EXPECT_EQ(bar->AccessibilityHelper(), barHelper);
    EXPECT_EQ(BarAccessSeams().BarControlHelper(bar), barHelper);
    // Four entries and the caption-button group.
    EXPECT_EQ(barHelper->Children(), 5);
    EXPECT_NE(dynamic_cast<TdxBarSubItemControlAccessibilityHelper*>(barHelper->BarChild(0)), nullptr);
    EXPECT_NE(dynamic_cast<TdxBarButtonControlAccessibilityHelper*>(barHelper->BarChild(1)), nullptr);
    // The bars of this system carry no caption buttons: the group is empty
    // and hidden.
    TdxBarAccessibilityHelper* group = barHelper->BarChild(4);
    ASSERT_NE(dynamic_cast<TdxBarCaptionButtonsAccessibilityHelper*>(group), nullptr);
    EXPECT_EQ(group->Children(), 0);
    EXPECT_EQ(group->State() & StateInvisible, StateInvisible);
    EXPECT_EQ(group->BarParent(), barHelper);
    EXPECT_EQ(barHelper->BarChild(0)->BarParent(), barHelper);
    EXPECT_EQ(barHelper->BarChild(0), BarAccessSeams().ItemControlHelper(menuBar->ItemLinks()->ShownLink(0)->Control()));

    TdxBarSubMenuControl* menu = OpenRoute();
    ASSERT_NE(menu, nullptr);
    TdxBarSubMenuControlAccessibilityHelper* menuHelper = HelperOf(menu);
    ASSERT_NE(menuHelper, nullptr);
    EXPECT_EQ(menuHelper->Children(), 2);
    EXPECT_TRUE(menuHelper->IsKeyTipContainer());
    EXPECT_EQ(menuHelper->BarManager(), manager);
    EXPECT_EQ(menuHelper->KeyTipParent(), barHelper->BarChild(0));
    // A client keeps the menu's and a row's helper while the menu closes:
    // they answer as for an element that is gone.
    TdxBarHelperRef keepMenu(menuHelper);
    TdxBarAccessibilityHelper* row = menuHelper->BarChild(0);
    TdxBarHelperRef keepRow(row);
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    ASSERT_EQ(ActiveBarWindow(), nullptr);
    EXPECT_EQ(menuHelper->BarControl(), nullptr);
    EXPECT_EQ(menuHelper->Children(), 0);
    EXPECT_EQ(menuHelper->State(), StateInvisible);
    EXPECT_EQ(menuHelper->KeyTipParent(), nullptr);
    EXPECT_EQ(row->State(), StateInvisible);
    const TRect gone = row->Bounds();
    EXPECT_TRUE(IsRectEmpty(&gone));
    row->KeyTipExecuted(row);
    EXPECT_TRUE(clicks.empty());
}

// A key the menu bar's selected entry takes is handled by that entry:
// Down on "Маршрут" opens its menu.
TEST_F(AccessRoadTest, TheMenuBarOffersAKeyToItsSelectedEntry) {
    TCustomdxBarControl* bar = RealBarControl(menuBar->Control());
    Press(VK_F10);
    ASSERT_EQ(CaptionOf(bar->SelectedControl()), "&Маршрут");
    EXPECT_FALSE(Key(bar->AccessibilityHelper(), VK_ESCAPE));
    EXPECT_TRUE(Key(bar->AccessibilityHelper(), VK_DOWN));
    auto* menu = dynamic_cast<TdxBarSubMenuControl*>(RealBarControl(ActiveBarWindow()));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ParentBarControl(), bar);
}

TEST_F(AccessRoadTest, ASubmenusTipsStandAtItsGlyphColumnLevelWithTheirRows) {
    TdxBarSubMenuControl* menu = OpenRoute();
    ASSERT_NE(menu, nullptr);
    const int glyphColumn = menu->ActivePainter()->SubMenuIconAreaWidth(menu);
    ASSERT_GT(glyphColumn, 0);
    for (int i = 0; i < 2; ++i) {
        TdxBarItemLink* link = Route()->ItemLinks()->ShownLink(i);
        TdxBarKeyTipInfo info;
        BarAccessSeams().ItemControlHelper(link->Control())->GetKeyTipInfo(info);
        const TRect& row = link->ItemRect();
        const TPoint left = menu->ClientToScreen({menu->SideStripRect().Right, (row.Top + row.Bottom) / 2});
        EXPECT_EQ(info.BasePoint.X, left.X + glyphColumn / 2) << i;
        EXPECT_EQ(info.BasePoint.Y, left.Y) << i;
        EXPECT_EQ(info.HorzAlign, 1);
        EXPECT_EQ(info.VertAlign, 1);
    }
}

TEST_F(AccessRoadTest, TheRowsOfASubmenuFollowItsLinksFromTheKeyboard) {
    AddRecentFiles();
    TdxBarSubMenuControl* menu = OpenRoute();
    ASSERT_NE(menu, nullptr);
    TdxBarSubMenuControlAccessibilityHelper* helper = HelperOf(menu);
    TdxBarItemLinks* links = Route()->ItemLinks();
    // The adjacent links: the first without a link, none past the ends.
    EXPECT_EQ(helper->AdjacentLink(nullptr, true), links->ShownLink(0));
    EXPECT_EQ(helper->AdjacentLink(links->ShownLink(0), true), links->ShownLink(1));
    EXPECT_EQ(helper->AdjacentLink(links->ShownLink(1), false), links->ShownLink(0));
    EXPECT_EQ(helper->AdjacentLink(links->ShownLink(0), false), nullptr);
    EXPECT_EQ(helper->AdjacentLink(links->ShownLink(2), true), nullptr);
    struct Step {
        unsigned key;
        bool shift;
        const char* selected;
    };
    const std::vector<Step> steps = {
        {VK_DOWN, false, "&Сохранить"}, {VK_TAB, false, "&Последние"}, {VK_DOWN, false, "&Последние"},
        {VK_TAB, true, "&Сохранить"},   {VK_UP, false, "&Новый"},       {VK_UP, false, "&Новый"},
    };
    EXPECT_EQ(CaptionOf(menu->SelectedControl()), "&Новый");
    for (const Step& step : steps) {
        if (step.shift) screen->KeyDown(VK_SHIFT);
        Pump();
        EXPECT_TRUE(Key(helper, step.key));
        if (step.shift) screen->KeyUp(VK_SHIFT);
        Pump();
        ASSERT_EQ(RealBarControl(ActiveBarWindow()), menu);
        EXPECT_EQ(CaptionOf(menu->SelectedControl()), step.selected) << step.key << step.shift;
    }
    // Clearing the selection leaves no row selected.
    helper->ClearSelectedItem();
    EXPECT_EQ(menu->SelectedControl(), nullptr);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(AccessRoadTest, RightFromASubmenuMovesTheMenuBarOnAndLeftFromAnInnerMenuClosesIt) {
    AddRecentFiles();
    TdxBarSubMenuControl* menu = OpenRoute();
    ASSERT_NE(menu, nullptr);
    // "Последние" opens its menu on Right, as the row takes that key.
    Press(VK_DOWN);
    Press(VK_DOWN);
    ASSERT_EQ(CaptionOf(menu->SelectedControl()), "&Последние");
    EXPECT_TRUE(Key(HelperOf(menu), VK_RIGHT));
    auto* inner = dynamic_cast<TdxBarSubMenuControl*>(RealBarControl(ActiveBarWindow()));
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner, menu);
    EXPECT_EQ(inner->ParentBarControl(), menu);
    // Left in the inner menu makes its parent's row close the very menu
    // whose helper handles the key.
    TdxBarSubMenuControlAccessibilityHelper* innerHelper = HelperOf(inner);
    TdxBarHelperRef keep(innerHelper);
    EXPECT_TRUE(Key(innerHelper, VK_LEFT));
    EXPECT_EQ(RealBarControl(ActiveBarWindow()), menu);
    EXPECT_EQ(CaptionOf(menu->SelectedControl()), "&Последние");
    EXPECT_EQ(menu->ChildBarControl(), nullptr);
    // Right from a row without a menu moves the menu bar to its next entry.
    Press(VK_UP);
    EXPECT_TRUE(Key(HelperOf(menu), VK_RIGHT));
    EXPECT_EQ(CaptionOf(Selected(menuBar)), "&Порт");
    EXPECT_TRUE(clicks.empty());
}

// Under the horizontal menu bar, Left from the menu moves the bar back to
// its previous entry, round to the last.
TEST_F(AccessRoadTest, LeftFromTheMenuUnderTheMenuBarMovesTheBarToItsPreviousEntry) {
    TdxBarSubMenuControl* menu = OpenRoute();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Key(HelperOf(menu), VK_LEFT));
    EXPECT_EQ(CaptionOf(Selected(menuBar)), "&Помощь");
    EXPECT_NE(RealBarControl(ActiveBarWindow()), menu);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(AccessRoadTest, ACutToolbarsMarkStandsAtItsEndAndDropsItsListFromTheKeyboard) {
    TdxBarControl* tools = WindowOf(toolBar);
    auto* mark = dynamic_cast<TdxBarControlMarkAccessibilityHelper*>(tools->MarkAccessibilityHelper());
    ASSERT_NE(mark, nullptr);
    TdxBarHelperRef keepMark(mark);
    EXPECT_EQ(tools->MarkAccessibilityHelper(), mark);
    EXPECT_EQ(mark->BarParent(), tools->AccessibilityHelper());
    EXPECT_EQ(mark->BarManager(), manager);
    EXPECT_TRUE(mark->IsNavigationKey(VK_RETURN));
    EXPECT_TRUE(mark->IsNavigationKey(VK_ESCAPE));
    EXPECT_FALSE(mark->IsNavigationKey(VK_LEFT));
    form->SetClientWidth(90);
    seams.UpdateDockSiteLayout(manager->Bars()->AutomaticDockSite(dsTop));
    Pump();
    ASSERT_TRUE(tools->Truncated());
    ASSERT_TRUE(tools->MarkVisible());
    EXPECT_EQ(mark->State(), StateNormal);
    EXPECT_TRUE(mark->Selectable());
    TRect expected = tools->MarkRect();
    const TPoint origin = tools->ClientToScreen({0, 0});
    OffsetRect(&expected, origin.X, origin.Y);
    const TRect bounds = mark->Bounds();
    EXPECT_TRUE(EqualRect(&bounds, &expected));
    // Enter drops the list of the buttons that did not fit.
    EXPECT_TRUE(Key(mark, VK_RETURN));
    EXPECT_EQ(tools->MarkStateValue(), 2);
    EXPECT_FALSE(mark->IsSelected());
    // A hidden toolbar's mark is invisible and has no place.
    tools->SetMarkState(0);
    toolBar->SetVisible(false);
    Pump();
    EXPECT_EQ(mark->State() & StateInvisible, StateInvisible);
    const TRect hidden = mark->Bounds();
    EXPECT_TRUE(IsRectEmpty(&hidden));
}

TEST_F(AccessRoadTest, AWindowsMainMenuHelperIsThatOfItsManagersMainMenuBarWindow) {
    TCustomdxBarControl* bar = RealBarControl(menuBar->Control());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(MainMenuAccessibleObject(form->Handle()), bar->AccessibilityHelper());
    EXPECT_EQ(QueryAccessibilityHelper(bar->AccessibilityHelper()), bar->AccessibilityHelper());
    EXPECT_EQ(QueryAccessibilityHelper(bar), nullptr) << "a window is not a helper";
    EXPECT_EQ(QueryAccessibilityHelper(nullptr), nullptr);
    RouteChild plain = AddChild("Маршруты");
    EXPECT_EQ(MainMenuAccessibleObject(plain.form->Handle()), nullptr) << "a manager without a main menu";
    RouteChild withMenu = AddChild("Маршрут 2", true);
    TCustomdxBarControl* childBar = RealBarControl(withMenu.menuBar->Control());
    ASSERT_NE(childBar, nullptr);
    EXPECT_EQ(MainMenuAccessibleObject(withMenu.form->Handle()), childBar->AccessibilityHelper());
    EXPECT_EQ(MainMenuAccessibleObject(nullptr), nullptr);
    EXPECT_EQ(MainMenuAccessibleObject(bar->WindowHandle()), nullptr) << "a bar window has no manager of its own";
}

// A helper in a chain of key-tip parents, counting what reaches it.
class TChainHelper : public platform::Derive<TChainHelper, TdxBarAccessibilityHelper> {
public:
    TChainHelper(TdxBarAccessibilityHelper* parent, bool container, int& freed)
        : Derive(nullptr), parent_(parent), container_(container), freed_(freed) {}
    TdxBarAccessibilityHelper* KeyTipParent() override { return parent_; }
    bool IsKeyTipContainer() override { return container_; }
    void KeyTipsEscape() override { ++escapes; }
    void OwnerObjectDestroyed() override {
        ++ownerGone;
        Derive::OwnerObjectDestroyed();
    }

    int escapes = 0;
    int ownerGone = 0;

protected:
    ~TChainHelper() override { ++freed_; }

private:
    TdxBarAccessibilityHelper* parent_;
    bool container_;
    int& freed_;
};

TEST(AccessRoutinesTest, TheNearestKeyTipContainerIsSoughtFromTheParentUp) {
    int freed = 0;
    auto* root = new TChainHelper(nullptr, true, freed);
    auto* middle = new TChainHelper(root, false, freed);
    auto* menu = new TChainHelper(middle, true, freed);
    auto* row = new TChainHelper(menu, false, freed);
    TdxBarAccessibilityHelper* held[] = {root, middle, menu, row};
    for (TdxBarAccessibilityHelper* helper : held) helper->_AddRef();
    const struct {
        const char* from;
        TdxBarAccessibilityHelper* helper;
        TdxBarAccessibilityHelper* nearest;
    } cases[] = {
        {"a row", row, menu},
        {"a container", menu, root},
        {"a plain parent", middle, root},
        {"the top", root, nullptr},
        {"none", nullptr, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(NearestKeyTipContainer(c.helper), c.nearest) << c.from;

    PassEscapeToKeyTips(menu);
    PassEscapeToKeyTips(nullptr);
    EXPECT_EQ(menu->escapes, 1);
    EXPECT_EQ(root->escapes + middle->escapes + row->escapes, 0);

    // Each owner lets its helper go: told first, then freed with the last
    // reference; the variable is cleared, and clearing none does nothing.
    TdxBarHelperRef keepRow(row);
    for (TdxBarAccessibilityHelper*& helper : held) ReleaseAccessibilityHelper(helper);
    for (TdxBarAccessibilityHelper* helper : held) EXPECT_EQ(helper, nullptr);
    EXPECT_EQ(freed, 3) << "the row is still held";
    EXPECT_EQ(row->ownerGone, 1);
    TdxBarAccessibilityHelper* none = nullptr;
    ReleaseAccessibilityHelper(none);
}

}  // namespace
}  // namespace bars::testing
