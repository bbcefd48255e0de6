// The popup menu component: a context menu at the right edge opens
// leftwards, its own message loop returns once a command has run, a second
// popup while open does nothing, a handler that frees the component ends
// the loop, the bar size is never negative, and a menu whose painter asks
// for it casts its own shadow.
#include <gtest/gtest.h>

#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/docking/bar_shadow.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/popup_menu.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/menus/tests/menus_test_support.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

// Opens popup menus in two ways and inspects their windows. PopupAt stays in the call until the
// menu it opened is finished, so input must come from an idle handler set beforehand. PopupEx, as
// called here, returns with the menu still open, and the test then closes it by CloseByEscape and
// Pump. Control() gives the current window and is null again once the menu has closed, so a second
// opening has to fetch it anew.
class PopupMenuTest : public MenusTest {
protected:
    TdxBarPopupMenu* MakeMenu() {
        auto* menu = new TdxBarPopupMenu(form);
        for (const char* caption : {"&Вставить остановку", "&Удалить остановку", "&Свойства..."})
            AddCommand(menu->ItemLinks(), caption);
        return menu;
    }
    void TearDown() override {
        QuitWhenIdle();
        MenusTest::TearDown();
    }
};

TEST_F(PopupMenuTest, TheBarSizeIsNeverNegative) {
    TdxBarPopupMenu* menu = MakeMenu();
    // Each pair is the size given and the size expected back: -5 is raised to 0, while 0 and 24
    // come back unchanged.
    for (const auto& [given, kept] : std::vector<std::pair<int, int>>{{-5, 0}, {0, 0}, {24, 24}}) {
        menu->SetBarSize(given);
        EXPECT_EQ(menu->BarSize(), kept) << given;
    }
}

TEST_F(PopupMenuTest, AContextMenuAtTheRightEdgeOpensLeftwardsAndASecondPopupDoesNothing) {
    TdxBarPopupMenu* menu = MakeMenu();
    int popups = 0;
    // The second popup is attempted from inside the first one's own event. If it opened a menu it
    // would raise OnPopup again, so a count of exactly 1 proves that the nested call returned
    // without effect.
    menu->OnPopup = [&](platform::TObject*) {
        ++popups;
        menu->PopupAt(10, 10);
    };
    const int right = platform::GetSystemMetrics(platform::SM_CXSCREEN);
    menu->PopupEx(right - 5, 200, nullptr, false, nullptr, true, 0, 0);
    TdxBarSubMenuControl* window = menu->Control();
    ASSERT_TRUE(window);
    EXPECT_TRUE(menu->MenuVisible());
    EXPECT_EQ(popups, 1);
    // The x passed in becomes the window's right edge instead of its left: on a screen 1000 wide,
    // x is 995 and the menu ends at 995 instead of running off the screen. The y of 200 stays the
    // top edge.
    EXPECT_EQ(window->WindowRect().Right, right - 5);
    EXPECT_EQ(window->WindowRect().Top, 200);
    EXPECT_TRUE(window->RightButtonActsAsLeft());
    window->CloseByEscape();
    Pump();
    EXPECT_FALSE(menu->Control());
    EXPECT_FALSE(menu->MenuVisible());
}

TEST_F(PopupMenuTest, TheOwnLoopReturnsOnceACommandHasRun) {
    TdxBarPopupMenu* menu = MakeMenu();
    int closeUps = 0;
    menu->OnCloseUp = [&](platform::TObject*) { ++closeUps; };
    bool clicked = false;
    // The handler must be in place before PopupAt, because the test's own code does not continue
    // until the menu closes. It returns false while no window exists or once the click was sent,
    // and true in the one round that sent input. The flag is set before the input so that the
    // click cannot be sent twice.
    screen->SetIdleHandler([&] {
        if (clicked || !menu->Control()) return false;
        // Input only: the menu's own loop delivers it.
        clicked = true;
        // Links count from 0 in the order MakeMenu added them, so index 1 is the second caption,
        // the one expected in clicks.
        const TPoint point = CentreOf(menu->ItemLinks()->LinkAt(1));
        screen->MoveMouse(point.X, point.Y);
        screen->Click(point.X, point.Y);
        return true;
    });
    menu->PopupAt(300, 200);
    EXPECT_EQ(clicks, std::vector<std::string>{"&Удалить остановку"});
    EXPECT_FALSE(menu->Control());
    EXPECT_EQ(closeUps, 1);
}

TEST_F(PopupMenuTest, AHandlerThatFreesTheMenuEndsItsLoop) {
    TdxBarPopupMenu* menu = MakeMenu();
    bool freed = false;
    // Deletes the component while its PopupAt is still on the call stack. The flag is set first,
    // so a later idle round returns false instead of deleting the menu a second time.
    screen->SetIdleHandler([&] {
        if (freed) return false;
        freed = true;
        delete menu;
        return true;
    });
    menu->PopupAt(300, 200);
    // The menu pointer is dangling from here on, so the checks read only the flag and the
    // fixture's list of open menus.
    EXPECT_TRUE(freed);
    EXPECT_TRUE(OpenMenus().empty());
}

// A menu window whose painter asks for a shadow.
class ShadowedMenuWindow : public TdxBarSubMenuControl {
public:
    using TdxBarSubMenuControl::TdxBarSubMenuControl;
    bool PainterWantsShadow() override { return true; }
};

class ShadowedPopupMenu : public TdxBarPopupMenu {
public:
    using TdxBarPopupMenu::TdxBarPopupMenu;
    // The window is constructed without any links, so they have to be handed to it here; otherwise
    // it would not show the component's rows.
    TdxBarSubMenuControl* CreateControl() override {
        auto* window = new ShadowedMenuWindow(nullptr, BarManager());
        window->SetItemLinks(ItemLinks());
        return window;
    }
};

// The strip under the window's bottom edge, null for none.
TdxBarShadowPart* BottomStrip(TdxBarShadow* shadow, const TRect& window) {
    // Looks through indexes 0 to 4, skips null parts and returns the first whose top equals the
    // window's bottom. For a window ending at y 250 that is the part starting at y 250.
    for (int i = 0; i < 5; ++i)
        if (TdxBarShadowPart* part = shadow->Parts(i); part && part->BoundsRect().Top == window.Bottom) return part;
    return nullptr;
}

TEST_F(PopupMenuTest, TheMenusOwnShadowFollowsItAndWaitsForTheOpeningToEnd) {
    auto* menu = new ShadowedPopupMenu(form);
    for (const char* caption : {"&Вставить остановку", "&Удалить остановку", "&Свойства..."})
        AddCommand(menu->ItemLinks(), caption);
    menu->PopupEx(200, 150, nullptr, false, nullptr, false, 0, 0);
    TdxBarSubMenuControl* window = menu->Control();
    ASSERT_TRUE(window);
    TdxBarShadow* shadow = window->Shadow();
    EXPECT_TRUE(shadow->Visible());
    TdxBarShadowPart* strip = BottomStrip(shadow, window->WindowRect());
    ASSERT_TRUE(strip);
    EXPECT_TRUE(platform::IsWindowVisible(strip->WindowHandle()));
    SaveScreen("menus_popup_shadow.png");
    // Moved, the strip goes along.
    const TRect before = window->WindowRect();
    // Width and height are kept, so the bottom edge moves by exactly the 30 added to the top, and
    // the strip has to be found at the old bottom plus 30.
    window->SetBounds(before.Left + 40, before.Top + 30, before.Width(), before.Height());
    Pump();
    ASSERT_TRUE(BottomStrip(shadow, window->WindowRect()));
    EXPECT_EQ(BottomStrip(shadow, window->WindowRect())->BoundsRect().Top, before.Bottom + 30);
    window->CloseByEscape();
    Pump();
    EXPECT_FALSE(menu->Control());
    // Opening with an animation: the shadow waits for the last frame.
    manager->SetMenuAnimations(maSlide);
    menu->PopupEx(200, 150, nullptr, false, nullptr, true, 0, 0);
    window = menu->Control();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->IsAnimating());
    // There is no Pump between opening and this check: the frames and the end of the animation
    // arrive through the main thread's queue, and pumping could finish the opening before the
    // hidden shadow was seen.
    EXPECT_FALSE(window->Shadow()->Visible());
    window->FinishAnimation();
    Pump();
    EXPECT_TRUE(window->Shadow()->Visible());
    ASSERT_TRUE(BottomStrip(window->Shadow(), window->WindowRect()));
    window->CloseByEscape();
    Pump();
}

}  // namespace
}  // namespace bars::testing
