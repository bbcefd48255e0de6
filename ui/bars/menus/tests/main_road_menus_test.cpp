// The main form's menus: opening by click and by keys, switching menus by
// moving the mouse, Escape stepping back, the port buttons that keep their
// menu open, a click outside closing every level, an open menu changed
// under the manager's lock, and pictures of each open menu, one with its
// shadow.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/docking/bar_shadow.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/menus/tests/menus_test_support.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

using MainRoadMenusTest = MenusTest;

TdxBarItemLink* BarLink(TdxBar* bar, int index) { return bar->ItemLinks()->ShownLink(index); }

// Comparing the whole list of open menus after each move shows both that the new menu opened and
// that the former one closed.
TEST_F(MainRoadMenusTest, AClickOpensAMenuBelowItsEntryAndMovingSwitchesMenusAtOnce) {
    ClickOn(BarLink(menuBar, 0));
    ASSERT_EQ(OpenMenus(), std::vector<std::string>{"&Маршрут"});
    TdxBarSubMenuControl* file = MenuOf(menus[0]);
    const TRect entry = BarLink(menuBar, 0)->ItemRect();
    // The entry's rectangle is in the bar's client coordinates and the menu's is on the screen, so
    // the entry's bottom left corner is converted before the two are compared.
    const TPoint below = WindowOf(menuBar)->ClientToScreen(TPoint{entry.Left, entry.Bottom});
    EXPECT_EQ(file->WindowRect().Left, below.X);
    EXPECT_EQ(file->WindowRect().Top, below.Y);
    EXPECT_EQ(file->SelectedControl(), nullptr) << "opened by mouse: no row selected";
    SaveScreen("menus_file_open.png");
    // The mouse only moves here: once one menu is open, the next entry needs no click.
    MoveTo(BarLink(menuBar, 1));
    EXPECT_EQ(OpenMenus(), std::vector<std::string>{"&Порт"});
    MoveTo(BarLink(menuBar, 2));
    EXPECT_EQ(OpenMenus(), std::vector<std::string>{"&Окно"});
    SaveScreen("menus_window_open.png");
    MoveTo(BarLink(menuBar, 3));
    EXPECT_EQ(OpenMenus(), std::vector<std::string>{"&Помощь"});
    SaveScreen("menus_help_open.png");
}

TEST_F(MainRoadMenusTest, KeysOpenMenusWithTheFirstRowSelectedAndEscapeStepsBack) {
    TdxBarControl* bar = WindowOf(menuBar);
    struct Case {
        const char* name;
        std::vector<unsigned> keys;
        const char* open;
    };
    // Each case starts on entry 0. Right goes on to entry 1, and Left wraps round to entry 3, the
    // last of the four.
    const std::vector<Case> cases = {
        {"Down", {platform::VK_DOWN}, "&Маршрут"},
        {"Enter", {platform::VK_RETURN}, "&Маршрут"},
        {"Right inside an open menu", {platform::VK_DOWN, platform::VK_RIGHT}, "&Порт"},
        {"Left inside an open menu", {platform::VK_DOWN, platform::VK_LEFT}, "&Помощь"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bar has to be active before the first key, because Key sends to the active bar
        // window and fails without one.
        bar->ActivateWithControl(BarLink(menuBar, 0)->Control());
        for (unsigned key : c.keys) Key(key);
        ASSERT_EQ(OpenMenus(), std::vector<std::string>{c.open});
        // The caption is turned back into an index of menus: 0, 1, or 3 for anything else. A case
        // that ends in "&Окно" would need a branch of its own, here and in the check of the bar's
        // selection below.
        TdxBarSubMenuControl* menu = MenuOf(menus[c.open == std::string("&Маршрут") ? 0 : c.open == std::string("&Порт") ? 1 : 3]);
        ASSERT_TRUE(menu->SelectedLink());
        EXPECT_EQ(menu->SelectedLink(), menu->ItemLinks()->FirstSelectable());
        // Escape closes the menu and leaves its entry selected on the bar.
        Key(platform::VK_ESCAPE);
        EXPECT_TRUE(OpenMenus().empty());
        EXPECT_TRUE(bar->Active());
        // The selection rests on the entry whose menu was open last, so after Right it is entry 1
        // and not entry 0, where the case began.
        EXPECT_EQ(bar->SelectedLink(), BarLink(menuBar, c.open == std::string("&Маршрут") ? 0 : c.open == std::string("&Порт") ? 1 : 3));
        // The second Escape leaves the bar itself, so that the next case starts from an inactive
        // one.
        Key(platform::VK_ESCAPE);
        EXPECT_FALSE(bar->Active());
    }
}

// The first Down opens the menu with "&Новый" selected, two more reach "&Сохранить", and Up goes
// back to "&Открыть...", which Enter runs.
TEST_F(MainRoadMenusTest, ArrowsWalkTheRowsAndEnterRunsTheSelectedCommand) {
    WindowOf(menuBar)->ActivateWithControl(BarLink(menuBar, 0)->Control());
    Key(platform::VK_DOWN);
    TdxBarSubMenuControl* file = MenuOf(menus[0]);
    ASSERT_TRUE(file);
    Key(platform::VK_DOWN);
    Key(platform::VK_DOWN);
    EXPECT_EQ(file->SelectedLink()->Item()->Caption(), "&Сохранить");
    Key(platform::VK_UP);
    Key(platform::VK_RETURN);
    // The list holds one caption, so the command ran once and no row passed on the way ran at all.
    EXPECT_EQ(clicks, std::vector<std::string>{"&Открыть..."});
    EXPECT_TRUE(OpenMenus().empty());
    EXPECT_FALSE(WindowOf(menuBar)->Active());
}

TEST_F(MainRoadMenusTest, APortButtonClickKeepsThePortMenuOpen) {
    ClickOn(BarLink(menuBar, 1));
    TdxBarSubMenuControl* port = MenuOf(menus[1]);
    ASSERT_TRUE(port);
    // Shown links count from 0, so link 2 is COM3, the same button as ports[2].
    ClickOn(port->ItemLinks()->ShownLink(2));
    EXPECT_EQ(clicks, std::vector<std::string>{"COM3"});
    EXPECT_TRUE(ports[2]->Down());
    EXPECT_EQ(OpenMenus(), std::vector<std::string>{"&Порт"});
    // The same control is expected, not just some open menu with the same caption.
    EXPECT_EQ(MenuOf(menus[1]), port);
    SaveScreen("menus_port_open.png");
    // A command of another menu closes every menu.
    MoveTo(BarLink(menuBar, 0));
    ClickOn(MenuOf(menus[0])->ItemLinks()->ShownLink(0));
    // The list was not cleared after the port click, so it shows both commands in the order they
    // ran.
    EXPECT_EQ(clicks, (std::vector<std::string>{"COM3", "&Новый"}));
    EXPECT_TRUE(OpenMenus().empty());
}

// A click anywhere but on the menus closes every level, and a click on a
// window of the form still reaches it.
TEST_F(MainRoadMenusTest, AClickOutsideClosesEveryLevel) {
    // The program's hooks, which the fixture's recording services leave out.
    InstallBarHooks();
    // The destructor removes the hooks on every way out of the test, also when a failed ASSERT
    // returns early.
    struct Hooks {
        ~Hooks() { RemoveBarHooks(); }
    } hooks;
    // The new sub-item is added last, which lets Up reach it in one step from a menu with no
    // selection.
    auto* more = AddSubItem(menus[0]->ItemLinks(), "&Ещё");
    AddCommand(more->ItemLinks(), "&Журнал");
    auto* last = dynamic_cast<TdxBarButton*>(BarLink(toolBar, 9)->Item());
    ASSERT_TRUE(last);
    last->OnClick = [this](platform::TObject*) { clicks.push_back("toolbar"); };
    struct Case {
        const char* where;
        bool onToolbar;
    };
    for (const Case& c : {Case{"client area", false}, Case{"toolbar button", true}}) {
        clicks.clear();
        ClickOn(BarLink(menuBar, 0));
        TdxBarSubMenuControl* file = MenuOf(menus[0]);
        ASSERT_TRUE(file) << c.where;
        // Opened by a click, the menu has no selected row, so Up wraps to the last one, "&Ещё",
        // and Right opens the second level.
        Key(platform::VK_UP);
        Key(platform::VK_RIGHT);
        ASSERT_TRUE(MenuOf(more)) << c.where;
        TPoint point{0, 0};
        if (c.onToolbar) {
            point = CentreOf(BarLink(toolBar, 9));
        } else {
            const TRect frame = form->BoundsRect();
            // Forty pixels in from the form's bottom right corner, the point keeps clear of the
            // bars docked at the top and of the menus hanging from them.
            point = {frame.Right - 40, frame.Bottom - 40};
        }
        screen->MoveMouse(point.X, point.Y);
        Pump();
        screen->Click(point.X, point.Y);
        Pump();
        // The second level needs its own check: OpenMenus looks only at the four entries of the
        // menu bar.
        EXPECT_FALSE(MenuOf(more)) << c.where;
        EXPECT_TRUE(OpenMenus().empty()) << c.where;
        EXPECT_FALSE(ActiveBarWindow()) << c.where;
        // The click on the button must be passed on exactly once after closing the menus, while
        // the click on the client area must run no command.
        EXPECT_EQ(clicks, c.onToolbar ? std::vector<std::string>{"toolbar"} : std::vector<std::string>{})
            << c.where;
    }
}

TEST_F(MainRoadMenusTest, AHandlerThatRebuildsTheMenuBarWhileAMenuOpensStopsTheOpening) {
    // The rebuilding handler is tried first as OnPopup and then as OnClick, each time alone.
    for (bool onClick : {false, true}) {
        SCOPED_TRACE(onClick);
        TdxBarItemLinks* links = menuBar->ItemLinks();
        // The handler deletes the very link whose menu is being opened. The sub-item belongs to
        // the form and outlives its link, which is why it can be added again at the end of the
        // round.
        const auto rebuild = [links](platform::TObject*) { delete links->LinkAt(links->Count() - 1); };
        TdxBarSubItem* last = menus[3];
        if (onClick) last->OnClick = rebuild;
        else last->OnPopup = rebuild;
        const int before = links->Count();
        ClickOn(BarLink(menuBar, before - 1));
        // With four entries the click goes to link 3 and three are left; a smaller count would
        // mean that the handler ran twice.
        EXPECT_EQ(links->Count(), before - 1);
        EXPECT_TRUE(OpenMenus().empty());
        // The bar goes on working.
        ClickOn(BarLink(menuBar, 0));
        EXPECT_EQ(OpenMenus(), std::vector<std::string>{"&Маршрут"});
        WindowOf(menuBar)->CloseByEscape();
        Pump();
        // The entry goes back to the end of the bar, so the next round again finds the menu at the
        // last position.
        links->AddItem(last);
        last->OnClick = nullptr;
        last->OnPopup = nullptr;
        Pump();
    }
}

// Rows of an open menu changed under the manager's lock: the menu is
// rebuilt once, at the last unlock, by the bar windows.
TEST_F(MainRoadMenusTest, AnOpenMenuChangedUnderTheLockIsRebuiltOnceAtTheLastUnlock) {
    seams.realDeferredChanges = true;
    ClickOn(BarLink(menuBar, 0));
    TdxBarSubMenuControl* file = MenuOf(menus[0]);
    ASSERT_NE(file, nullptr);
    // Opening may itself have counted rebuilds, so the checks compare with this number and not
    // with zero.
    const int count = file->RebuildCount();
    manager->BeginUpdate();
    // Three changes under the lock only mark the menu as changed; the last unlock turns them into
    // one rebuild, so the count grows by 1 and not by 3.
    for (int i = 0; i < 3; ++i)
        file->ItemLinks()->LinkAt(0)->Item()->SetCaption("Маршрут " + std::to_string(i));
    EXPECT_EQ(manager->ChangedSubMenu(), file);
    EXPECT_EQ(file->RebuildCount(), count);
    manager->EndUpdate();
    EXPECT_EQ(file->RebuildCount(), count + 1);
    EXPECT_EQ(manager->ChangedSubMenu(), nullptr);
}

TEST_F(MainRoadMenusTest, AnOpenMenuCastsAShadowSharedWithItsEntry) {
    ClickOn(BarLink(menuBar, 0));
    TdxBarSubMenuControl* file = MenuOf(menus[0]);
    ASSERT_TRUE(file);
    // The menu's own shadow, shown with it and running round its entry too.
    TdxBarShadow* shadow = file->Shadow();
    ASSERT_TRUE(shadow->Visible());
    const TRect entry = BarLink(menuBar, 0)->ItemRect();
    const TPoint topLeft = WindowOf(menuBar)->ClientToScreen(TPoint{entry.Left, entry.Top});
    const TPoint bottomRight = WindowOf(menuBar)->ClientToScreen(TPoint{entry.Right, entry.Bottom});
    // The owner of the shadow is the entry, in screen coordinates; the menu's own rectangle is
    // kept apart as the window rectangle.
    EXPECT_EQ(shadow->OwnerRect(), (TRect{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y}));
    EXPECT_EQ(shadow->WindowRect(), file->WindowRect());
    // A strip runs along the menu's bottom edge, shown on the screen.
    bool underMenu = false;
    // The strip is looked up by its place, as one that begins exactly where the menu ends, so the
    // test does not depend on the order of the parts.
    for (int i = 0; i < shadow->PartCount(); ++i)
        underMenu = underMenu || (shadow->Parts(i)->BoundsRect().Top == file->WindowRect().Bottom &&
                                  platform::IsWindowVisible(shadow->Parts(i)->WindowHandle()));
    EXPECT_TRUE(underMenu);
    SaveScreen("menus_file_shadow.png");
    // Closed, the strips go with the menu.
    Key(platform::VK_ESCAPE);
    EXPECT_FALSE(MenuOf(menus[0]));
}

}  // namespace
}  // namespace bars::testing
