// The mouse hook with an open menu (a menu bar window and its submenu):
// right releases outside are discarded, a press closes the levels that do
// not hold it, the wheel stays with a focused edit item, mouse moves over a
// bar window's child reach the bar window, and clicks over a customized
// child owner go to the bar under the mouse.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/panel.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/hooks/tests/hooks_test_support.h"

namespace bars::testing {
namespace {

using namespace platform;
using Calls = std::vector<std::string>;

// Drives the mouse hook with simulated screen input and, in the last test, by calling
// BarMouseHookProc directly. SetUp links a fake submenu to a fake menu bar through parent, lists
// both in seams.barControls and makes the submenu active, so the tests start with two open levels.
// Results are read from the recorded calls, the active bar window and the messages the windows
// received. Records pile up between steps, so a test pumps and drains them before the step it
// wants to check.
class MouseHookTest : public HooksTest {
protected:
    void SetUp() override {
        HooksTest::SetUp();
        // Top-level stand-ins, clear of the frame's MDI children.
        menuBar.window = CreateRecordingWindow(nullptr, {0, 490, 640, 512}, false);
        menuBar.manager = mainManager;
        menuBar.name = "menu bar";
        subMenu.window = CreateRecordingWindow(nullptr, {20, 512, 220, 592}, false);
        subMenu.manager = mainManager;
        subMenu.parent = &menuBar;
        subMenu.name = "submenu";
        seams.barControls = {&menuBar, &subMenu};
        // The innermost level is the active one; the menu bar above it is found through the parent
        // link.
        SetActiveBarWindow(subMenu.AsControl(), mainManager);
        // Overlaps neither menu: it starts at x 660, while they end at 640, and it ends at y 200,
        // above their top at 490.
        outside = CreateRecordingWindow(nullptr, {660, 100, 780, 200}, false);
        Pump();
        TakeCalls();
    }

    FakeBarControl menuBar, subMenu;
    HWND outside = nullptr;
};

TEST_F(MouseHookTest, ClicksOutsideTheOpenMenus) {
    // Screen coordinates, as the simulated mouse expects them; a window at {660, 100, 780, 200}
    // gives (720, 150).
    const auto centre = [](HWND window) {
        TRect r;
        GetWindowRect(window, &r);
        return POINT{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    };
    const POINT inOutside = centre(outside), inSubMenu = centre(subMenu.window), inMenuBar = centre(menuBar.window);
    struct Case {
        const char* name;
        POINT at;
        MouseButton button;
        bool press;
        Calls calls;
        TCustomdxBarControl* activeAfter;
        // Copied to the submenu for each case. It is the only difference between the two menu bar
        // presses: without it nothing closes, with it the submenu closes and the menu bar becomes
        // the active level.
        bool chainStops = false;
    };
    // Expected closes are listed innermost first, so a press outside must report the submenu
    // before the menu bar.
    const std::vector<Case> cases = {
        {"a right release outside", inOutside, MouseButton::Right, false, {}, subMenu.AsControl()},
        {"a press in the submenu", inSubMenu, MouseButton::Left, true, {}, subMenu.AsControl()},
        {"a press on the menu bar is the chain's own", inMenuBar, MouseButton::Left, true, {}, subMenu.AsControl()},
        {"a press on a window the chain stops below closes the levels under it", inMenuBar, MouseButton::Left, true,
         {"Close submenu"}, menuBar.AsControl(), true},
        {"a press outside closes every level", inOutside, MouseButton::Left, true,
         {"Close submenu", "Close menu bar"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have closed levels, so the full chain is made active again.
        SetActiveBarWindow(subMenu.AsControl(), mainManager);
        subMenu.chainStops = c.chainStops;
        ReceivedMessages(outside).clear();
        if (c.press)
            screen->MouseDown(c.at.X, c.at.Y, c.button);
        else
            screen->MouseUp(c.at.X, c.at.Y, c.button);
        Pump();
        Calls calls = TakeCalls();
        // Moving the pointer to the case's point can record moves too. They are dropped by prefix,
        // since only the closes are compared here.
        calls.erase(std::remove_if(calls.begin(), calls.end(),
                                   [](const std::string& call) { return call.rfind("MouseMove", 0) == 0; }),
                    calls.end());
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(ActiveBarWindow(), c.activeAfter);
        // The pointer is over this window, so a count of 0 shows that the release was discarded on
        // its way there.
        if (!c.press) {
            EXPECT_EQ(CountReceived(outside, WM_RBUTTONUP), 0);
        }
        // Closing the menus does not use up the press: the window under the mouse still gets it
        // exactly once.
        if (c.press && c.at == inOutside) {
            EXPECT_EQ(CountReceived(outside, WM_LBUTTONDOWN), 1);
        }
        // Lets a pressed button go so that the next case does not start with it held, and drops
        // whatever that records.
        screen->MouseUp(c.at.X, c.at.Y, c.button);
        Pump();
        TakeCalls();
    }
}

TEST_F(MouseHookTest, TheWheelWorksOnlyInAFocusedEditItem) {
    // The other window has both the focus and the pointer in each pass, so only the submenu's edit
    // state decides whether the wheel message arrives (1) or is held back (0).
    for (bool focusedEdit : {false, true}) {
        SCOPED_TRACE(focusedEdit);
        subMenu.focusedEdit = focusedEdit;
        SetFocus(outside);
        Pump();
        ReceivedMessages(outside).clear();
        TRect r;
        GetWindowRect(outside, &r);
        screen->Wheel(r.Left + 5, r.Top + 5, 120);
        Pump();
        EXPECT_EQ(CountReceived(outside, WM_MOUSEWHEEL), focusedEdit ? 1 : 0);
    }
}

TEST_F(MouseHookTest, MovesOverAChildOfABarWindowReachTheBarWindow) {
    // Covers x 10 to 110 and y 10 to 30 of the submenu; the points below are chosen against these
    // edges.
    HWND comboInside = CreateRecordingWindow(subMenu.window, {10, 10, 110, 30});
    TRect menu;
    GetWindowRect(subMenu.window, &menu);
    // Brings the pointer over the child first; what this records is thrown away so that only the
    // next move is checked.
    screen->MoveMouse(menu.Left + 40, menu.Top + 20);
    Pump();
    TakeCalls();
    screen->MoveMouse(menu.Left + 50, menu.Top + 25);
    Pump();
    // The point is still inside the child, yet the move is reported for the submenu and in the
    // submenu's own coordinates.
    EXPECT_EQ(TakeCalls(), Calls{"MouseMove submenu 50,25"});
    // Moves over the bar window itself are its own.
    screen->MoveMouse(menu.Left + 150, menu.Top + 60);
    Pump();
    // At x 150 the pointer is past the child's right edge at 110, so nothing is passed on a second
    // time.
    EXPECT_EQ(TakeCalls(), Calls{});
    (void)comboInside;
}

TEST_F(MouseHookTest, ClicksOverACustomizedChildOwnerGoToTheBarUnderTheMouse) {
    // Closes the chain from SetUp, so that customizing and not an open menu decides what happens
    // to the click.
    SetActiveBarWindow(nullptr, nullptr);
    auto* panel = new TPanel(routeList);
    panel->SetParent(routeList);
    panel->SetBounds(0, 40, 280, 120);
    Pump();
    auto* panelManager = new TdxBarManager(panel);
    TdxBar* bar = panelManager->Bars()->Add();
    POINT origin{0, 0};
    ClientToScreen(panel->Handle(), &origin);
    FakeBarControl floating;
    // A top-level window laid over the panel, covering offsets 10 to 110 across and 10 to 40 down
    // from the panel's origin.
    floating.window = CreateRecordingWindow(nullptr, {origin.X + 10, origin.Y + 10, origin.X + 110, origin.Y + 40}, false);
    floating.manager = panelManager;
    floating.name = "floating";
    panelManager->SetCustomizing(true);
    seams.customizationFormOpen = true;
    seams.customizedBar = bar;
    seams.customizedControl = floating.AsControl();
    SetActiveWindow(routeList->Handle());

    MOUSEHOOKSTRUCT info;
    // The point lies inside the floating bar, but hwnd names the panel, so the hook has to find
    // the bar by itself.
    info.pt = {origin.X + 20, origin.Y + 20};
    info.hwnd = panel->Handle();
    info.wHitTestCode = HTCLIENT;
    ReceivedMessages(floating.window).clear();
    // A result of 1 keeps the click from the panel. The hook also rewrites hwnd and delivers the
    // hit test, cursor and button messages to the bar, as the counts below check.
    EXPECT_EQ(BarMouseHookProc(HC_ACTION, WM_LBUTTONDOWN, reinterpret_cast<LPARAM>(&info)), 1);
    EXPECT_EQ(info.hwnd, floating.window);
    EXPECT_EQ(CountReceived(floating.window, WM_NCHITTEST), 1);
    EXPECT_EQ(CountReceived(floating.window, WM_SETCURSOR), 1);
    EXPECT_EQ(CountReceived(floating.window, WM_LBUTTONDOWN), 1);

    // Away from the owner the click is the window's own.
    info.pt = {origin.X + 400, origin.Y + 20};
    info.hwnd = outside;
    info.wHitTestCode = HTCLIENT;
    // Offset 400 is beyond the panel's width of 280, so the result 0 lets the message go on with
    // hwnd unchanged.
    EXPECT_EQ(BarMouseHookProc(HC_ACTION, WM_LBUTTONDOWN, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(info.hwnd, outside);

    panelManager->SetCustomizing(false);
    delete panelManager;
    DestroyWindow(floating.window);
}

}  // namespace
}  // namespace bars::testing
