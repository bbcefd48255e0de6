// A toolbar dragged by its grip on the real dock sites of a form, by the
// mouse on the headless screen: off its site it floats under the pointer,
// back over the top edge it docks again, over the left edge it docks there,
// all in one drag; a floating bar held by its caption docks and floats again.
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
    TPoint Middle() { return form->ClientToScreen(TPoint{300, 250}); }
    TPoint OverTop() { return form->ClientToScreen(TPoint{300, 6}); }
    bool Floats() { return BarFloats(bar); }
    bool DockedAt(TdxBarDockingStyle side) { return BarDockedAt(bar, side); }
    bool UnderPointer() { return BarUnderPointer(bar); }

    // A drag by the headless screen's mouse, released where it ends.
    DragScript Script() {
        return DragScript([this](TPoint p) { screen->MoveMouse(p.X, p.Y); },
                          [this] {
                              platform::POINT cursor{};
                              platform::GetCursorPos(&cursor);
                              screen->MouseUp(cursor.X, cursor.Y);
                          });
    }
    // Presses the button at the point and plays the drag to its end.
    void Play(DragScript& drag, TPoint press) {
        screen->MouseDown(press.X, press.Y);
        drag.Start(10, 200);
        Pump();
        EXPECT_TRUE(drag.Finished());
        EXPECT_EQ(platform::GetCapture(), nullptr);
        EXPECT_FALSE(IsMovingBarWindow(Window()));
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
    DragScript drag = Script();
    platform::HWND floating = nullptr;
    drag.Add({"floating", Middle(), [&] { return Floats() && UnderPointer(); },
              [&] {
                  floating = Window()->WindowHandle();
                  SaveScreen("bar_drag_floating.png");
              }});
    drag.Add({"docked top", OverTop(), [&] { return DockedAt(dsTop) && UnderPointer(); },
              [&] { SaveScreen("bar_drag_docked_again.png"); }});
    drag.Add({"docked left", form->ClientToScreen(TPoint{6, 200}),
              [&] { return DockedAt(dsLeft) && UnderPointer(); }, [&] { SaveScreen("bar_drag_docked_left.png"); }});
    Play(drag, Window()->ClientToScreen(TPoint{-3, Window()->ClientHeight() / 2}));
    EXPECT_EQ(drag.Reached(), (std::vector<std::string>{"floating", "docked top", "docked left"}));
    EXPECT_NE(floating, docked);
    EXPECT_TRUE(DockedAt(dsLeft));
    EXPECT_EQ(bar->DockingStyle(), dsLeft);
}

// A floating bar held by its caption docks at the top and, dragged on into
// the form, floats again where the drag ends.
TEST_F(BarDragTest, AFloatingBarDraggedByItsCaptionDocksAndFloatsAgain) {
    bar->SetFloatLeft(250);
    bar->SetFloatTop(220);
    bar->SetDockingStyle(dsNone);
    Pump();
    ASSERT_TRUE(Floats());
    const TRect outer = Window()->WindowRect();
    DragScript drag = Script();
    drag.Add({"docked top", OverTop(), [&] { return DockedAt(dsTop) && UnderPointer(); }, nullptr});
    drag.Add({"floating", Middle(), [&] { return Floats() && UnderPointer(); }, nullptr});
    Play(drag, {(outer.Left + outer.Right) / 2, outer.Top + 8});
    EXPECT_EQ(drag.Reached(), (std::vector<std::string>{"docked top", "floating"}));
    EXPECT_TRUE(Floats());
    EXPECT_EQ(bar->DockingStyle(), dsNone);
}

}  // namespace
}  // namespace bars::testing
