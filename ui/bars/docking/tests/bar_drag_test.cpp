// A toolbar dragged by its grip on the real dock sites of a form, by the
// mouse on the headless screen: off its site it floats under the pointer,
// back over the top edge it docks again, over the left edge it docks there,
// all in one drag.
#include <gtest/gtest.h>

#include <memory>

#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/docking/tests/drag_script.h"
#include "ui/bars/docking/tests/real_sites_test_support.h"
#include "ui/bars/windows/bar_moving.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

class BarDragTest : public RealSitesTest {
protected:
    void SetUp() override {
        RealSitesTest::SetUp();
        form->SetBounds(0, 0, 620, 460);
        bar = AddBar("Tools", dsTop);
        for (int i = 0; i < 4; ++i) AddButton(bar, i == 1 ? "Записать" : "", i, i == 2);
        bar->SetVisible(true);
        Pump();
    }

    TdxBarControl* Window() { return WindowOf(bar); }
    // The middle of the grip of the docked window.
    TPoint Grip() { return Window()->ClientToScreen(TPoint{-3, Window()->ClientHeight() / 2}); }
    bool Floats() {
        TdxBarControl* window = Window();
        return window && window->DockingStyle() == dsNone && platform::IsWindowVisible(window->WindowHandle()) &&
               !(platform::GetWindowLongPtr(window->WindowHandle(), platform::GWL_STYLE) & platform::WS_CHILD);
    }
    bool DockedAt(TdxBarDockingStyle side) {
        TdxBarControl* window = Window();
        return window && window->DockingStyle() == side && window->DockControl() == SiteOf(side) &&
               platform::IsWindowVisible(window->WindowHandle()) &&
               platform::GetParent(window->WindowHandle()) == SiteOf(side)->WindowHandle();
    }
    // Whether the pointer lies on the window.
    bool UnderPointer() {
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        const TRect outer = Window()->WindowRect();
        return platform::PtInRect(&outer, cursor);
    }

    TdxBar* bar = nullptr;
};

// One drag from the top site: into the middle of the form the bar floats
// in a window of its own under the pointer; back over the top edge it docks
// there once the pointer rests; over the left edge it moves to that site at
// once; the release leaves it there, with the capture given back.
TEST_F(BarDragTest, ADockedBarDraggedOffItsSiteFloatsAndDocksAgainInTheSameDrag) {
    ASSERT_TRUE(DockedAt(dsTop));
    const platform::HWND docked = Window()->WindowHandle();
    DragScript drag([this](TPoint p) { screen->MoveMouse(p.X, p.Y); },
                    [this] {
                        platform::POINT cursor{};
                        platform::GetCursorPos(&cursor);
                        screen->MouseUp(cursor.X, cursor.Y);
                    });
    platform::HWND floating = nullptr;
    drag.Add({"floating", form->ClientToScreen(TPoint{300, 250}),
              [&] { return Floats() && UnderPointer(); },
              [&] {
                  floating = Window()->WindowHandle();
                  SaveScreen("bar_drag_floating.png");
              }});
    drag.Add({"docked top", form->ClientToScreen(TPoint{300, 6}), [&] { return DockedAt(dsTop) && UnderPointer(); },
              [&] { SaveScreen("bar_drag_docked_again.png"); }});
    drag.Add({"docked left", form->ClientToScreen(TPoint{6, 200}),
              [&] { return DockedAt(dsLeft) && UnderPointer(); }, [&] { SaveScreen("bar_drag_docked_left.png"); }});
    const TPoint grip = Grip();
    screen->MouseDown(grip.X, grip.Y);
    drag.Start(10, 200);
    Pump();
    EXPECT_TRUE(drag.Finished());
    EXPECT_EQ(drag.Reached(), (std::vector<std::string>{"floating", "docked top", "docked left"}));
    EXPECT_NE(floating, docked);
    EXPECT_TRUE(DockedAt(dsLeft));
    EXPECT_EQ(bar->DockingStyle(), dsLeft);
    EXPECT_EQ(platform::GetCapture(), nullptr);
    EXPECT_FALSE(IsMovingBarWindow(Window()));
}

}  // namespace
}  // namespace bars::testing
