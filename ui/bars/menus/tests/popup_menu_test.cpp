// The popup menu component: a context menu at the right edge opens
// leftwards, its own message loop returns once a command has run, a second
// popup while open does nothing, a handler that frees the component ends
// the loop, and the bar size is never negative.
#include <gtest/gtest.h>

#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/popup_menu.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/menus/tests/menus_test_support.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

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
    for (const auto& [given, kept] : std::vector<std::pair<int, int>>{{-5, 0}, {0, 0}, {24, 24}}) {
        menu->SetBarSize(given);
        EXPECT_EQ(menu->BarSize(), kept) << given;
    }
}

TEST_F(PopupMenuTest, AContextMenuAtTheRightEdgeOpensLeftwardsAndASecondPopupDoesNothing) {
    TdxBarPopupMenu* menu = MakeMenu();
    int popups = 0;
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
    screen->SetIdleHandler([&] {
        if (clicked || !menu->Control()) return false;
        // Input only: the menu's own loop delivers it.
        clicked = true;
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
    screen->SetIdleHandler([&] {
        if (freed) return false;
        freed = true;
        delete menu;
        return true;
    });
    menu->PopupAt(300, 200);
    EXPECT_TRUE(freed);
    EXPECT_TRUE(OpenMenus().empty());
}

}  // namespace
}  // namespace bars::testing
