// Where a moved bar may dock: the bar's, the site's and the manager's
// refusals in the search for a dock site under the anchor point.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/bar_moving.h"
#include "ui/bars/windows/tests/windows_test_support.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

class DockingTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        form->SetBounds(0, 0, 620, 460);
        for (TdxBarDockingStyle side : {dsLeft, dsTop, dsRight, dsBottom})
            manager->AddDockControl(manager->Bars()->AutomaticDockSite(side));
        bar = AddBar("Float", dsNone);
        for (int i = 0; i < 3; ++i) AddButton(bar, "", i);
        bar->SetFloatLeft(250);
        bar->SetFloatTop(220);
        bar->SetVisible(true);
        Pump();
        window = WindowOf(bar);
        window->SetOwnPainter(&painter);
        window->RefreshFrame();
        Pump();
    }
    TPoint OverTop() { return form->ClientToScreen(TPoint{300, 4}); }
    TPoint OverLeft() { return form->ClientToScreen(TPoint{4, 200}); }

    // A floating frame with a caption band to grab.
    class CaptionPainter : public TdxBarPainter {
    public:
        void BarBorderSizes(TdxBar*, TdxBarDockingStyle style, bool, TRect& sizes) override {
            sizes = style == dsNone ? TRect{3, 16, 3, 3} : TRect{};
        }
    } painter;
    TdxBar* bar = nullptr;
    TdxBarControl* window = nullptr;
};

TEST_F(DockingTest, ASiteThatRefusesTheBarIsSkippedAndTheManagersListDoesNotForbidASite) {
    TestDockSite* top = Site(dsTop);
    top->automatic = false;
    top->acceptsBars = false;
    manager->SetNotDocking(0);
    EXPECT_FALSE(manager->BarCanDock(bar, dsTop, manager->Bars()->AutomaticDockSite(dsTop)));
    platform::TPoint anchor = OverTop();
    TdxBarDockingStyle style = dsNone;
    TdxDockControl* found = nullptr;
    FindDockingTarget(bar, anchor, style, found);
    EXPECT_EQ(style, dsNone);
    top->acceptsBars = true;
    FindDockingTarget(bar, anchor, style, found);
    EXPECT_EQ(style, dsTop);
    bar->SetNotDocking(DockingStyleBit(dsTop));
    FindDockingTarget(bar, anchor, style, found);
    EXPECT_EQ(style, dsNone);
    bar->SetNotDocking(0);
    top->acceptsBars = true;
    manager->SetNotDocking(DockingStyleBit(dsTop));
    EXPECT_TRUE(manager->BarCanDock(bar, dsTop, manager->Bars()->AutomaticDockSite(dsTop)));
    top->automatic = true;
    EXPECT_FALSE(manager->BarCanDock(bar, dsTop, manager->Bars()->AutomaticDockSite(dsTop)));
}

// The steps of a drag, run by timers inside the move loop.
struct DragScript {
    static inline platform::HeadlessBackend* screen = nullptr;
    static inline platform::TPoint target{};
    static inline bool ctrl = false;
    static inline bool escape = false;
    static inline platform::HWND form = nullptr;
};

void MoveToTarget(platform::HWND, platform::UINT, std::uintptr_t id, platform::DWORD) {
    platform::KillTimer(nullptr, id);
    if (DragScript::ctrl) DragScript::screen->KeyDown(platform::VK_CONTROL);
    DragScript::screen->MoveMouse(DragScript::target.X, DragScript::target.Y);
}

void Release(platform::HWND, platform::UINT, std::uintptr_t id, platform::DWORD) {
    platform::KillTimer(nullptr, id);
    if (DragScript::escape) DragScript::screen->KeyDown(platform::VK_ESCAPE);
    else platform::PostMessage(DragScript::form, platform::WM_LBUTTONUP, 0, 0);
}

// A floating bar dragged over the top edge docks there once the mouse has
// rested for the docking wait (not when released before it); with Ctrl
// held it stays floating; Escape ends the drag with the bar where the last
// step put it; a bar docked at the top moves to the left site at once.
TEST_F(DockingTest, ADraggedBarDocksWhereTheMouseRestsUnlessCtrlIsHeld) {
    struct Case {
        const char* name;
        TdxBarDockingStyle from;
        bool left;
        bool ctrl;
        bool escape;
        int releaseAfter;
        TdxBarDockingStyle expected;
    };
    const Case cases[] = {
        {"floating, over the top", dsNone, false, false, false, 100, dsTop},
        {"released before the wait", dsNone, false, false, false, 15, dsNone},
        {"Ctrl held", dsNone, false, true, false, 100, dsNone},
        {"Escape", dsNone, false, false, true, 100, dsTop},
        {"docked top, over the left", dsTop, true, false, false, 15, dsLeft},
    };
    for (const Case& c : cases) {
        bar->SetDockingStyle(c.from);
        Pump();
        window = WindowOf(bar);
        ASSERT_EQ(window->DockingStyle(), c.from) << c.name;
        const bool floating = c.from == dsNone;
        // Each drag starts from the same floating place: the one before
        // left its grip under the pointer at the target.
        if (floating)
            platform::SetWindowPos(window->WindowHandle(), nullptr, 300, 300, 0, 0,
                                   platform::SWP_NOSIZE | platform::SWP_NOZORDER | platform::SWP_NOACTIVATE);
        const TRect outer = window->WindowRect();
        screen->MoveMouse(floating ? outer.Left + 20 : outer.Left + 2, floating ? outer.Top + 8 : outer.Top + 4);
        DragScript::screen = screen.get();
        DragScript::target = c.left ? OverLeft() : OverTop();
        DragScript::ctrl = c.ctrl;
        DragScript::escape = c.escape;
        DragScript::form = form->WindowHandle();
        platform::SetTimer(nullptr, 0, 5, &MoveToTarget);
        platform::SetTimer(nullptr, 0, static_cast<platform::UINT>(c.releaseAfter), &Release);
        MoveBar(window);
        if (c.ctrl) screen->KeyUp(platform::VK_CONTROL);
        if (c.escape) screen->KeyUp(platform::VK_ESCAPE);
        Pump();
        EXPECT_EQ(bar->DockingStyle(), c.expected) << c.name;
        EXPECT_EQ(platform::GetCapture(), nullptr) << c.name;
    }
}

// The steps of a drag out of a site and back, run by timers inside the
// move loop: off the site, the style the bar took there, back over the top
// edge, the release.
struct RoundTrip {
    static inline TdxBar* bar = nullptr;
    static inline platform::TPoint away{}, back{};
    static inline TdxBarDockingStyle awayStyle = dsTop;
    static inline bool awayShown = false;
};

// A bar docked at the top and dragged into the middle of the form floats
// there, shown, and dragged back over the top edge docks there again once
// the mouse rests: one drag, one move loop.
TEST_F(DockingTest, ADockedBarDraggedOffItsSiteFloatsAndDocksAgainWhenDraggedBack) {
    DragScript::screen = screen.get();
    DragScript::form = form->WindowHandle();
    DragScript::target = OverTop();
    DragScript::ctrl = false;
    DragScript::escape = false;
    const TRect floating = window->WindowRect();
    screen->MoveMouse(floating.Left + 20, floating.Top + 8);
    platform::SetTimer(nullptr, 0, 5, &MoveToTarget);
    platform::SetTimer(nullptr, 0, 100, &Release);
    MoveBar(window);
    Pump();
    window = WindowOf(bar);
    ASSERT_EQ(window->DockingStyle(), dsTop);
    const TRect outer = window->WindowRect();
    screen->MoveMouse(outer.Left + 2, outer.Top + 4);
    RoundTrip::bar = bar;
    RoundTrip::away = form->ClientToScreen(TPoint{300, 250});
    RoundTrip::back = OverTop();
    RoundTrip::awayStyle = dsTop;
    platform::SetTimer(nullptr, 0, 5, [](platform::HWND, platform::UINT, std::uintptr_t id, platform::DWORD) {
        platform::KillTimer(nullptr, id);
        DragScript::screen->MoveMouse(RoundTrip::away.X, RoundTrip::away.Y);
    });
    platform::SetTimer(nullptr, 0, 40, [](platform::HWND, platform::UINT, std::uintptr_t id, platform::DWORD) {
        platform::KillTimer(nullptr, id);
        RoundTrip::awayStyle = RoundTrip::bar->DockingStyle();
        auto* moved = dynamic_cast<TdxBarControl*>(RoundTrip::bar->Control());
        RoundTrip::awayShown = moved && platform::IsWindowVisible(moved->WindowHandle());
        DragScript::screen->MoveMouse(RoundTrip::back.X, RoundTrip::back.Y);
    });
    platform::SetTimer(nullptr, 0, 140, &Release);
    MoveBar(window);
    Pump();
    EXPECT_EQ(RoundTrip::awayStyle, dsNone);
    EXPECT_TRUE(RoundTrip::awayShown);
    EXPECT_EQ(bar->DockingStyle(), dsTop);
    EXPECT_EQ(platform::GetCapture(), nullptr);
}

}  // namespace
}  // namespace bars::testing
