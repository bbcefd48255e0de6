// A toolbar dragged by its grip with the X server's own pointer (XTEST) on
// a private Xvfb under openbox: off its dock site it floats in a window of
// its own under the pointer, back over the top edge it docks again. The
// screen is saved at each state. Skipped where Xvfb or openbox is missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/tests/fake_pointer.h"
#include "platform/backend/tests/window_manager.h"
#include "platform/backend/tests/x11_screen.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/rtl/units.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/core/units.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/docking/tests/drag_script.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/bar_moving.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/theme/office11_colors.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;
using platform::testing::FakePointerButton;
using platform::testing::FakePointerMove;

class BarDragX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        screen = std::make_unique<platform::testing::X11Screen>(800, 600);
        if (screen->Skip()) GTEST_SKIP() << screen->Problem();
        ASSERT_TRUE(screen->Ready()) << screen->Problem();
        desktop = std::make_unique<platform::testing::WindowManager>(screen->DisplayName());
        if (desktop->Missing()) GTEST_SKIP() << desktop->Problem();
        ASSERT_TRUE(desktop->Running()) << desktop->Problem();
        started = true;
        AddBarsUnits();
        platform::InitializeForms();
        foundation::ComputePlatformFlags();
        foundation::RegisterOffice11Pictures();
        foundation::AddPainterUnits();
        foundation::AddLookAndFeelUnits();
        foundation::AddControlsUnits();
        platform::InitializeUnits();
        form = platform::Application->CreateForm<platform::TForm>();
        form->SetCaption("Bars");
        form->SetBounds(60, 60, 560, 400);
        form->Show();
        manager = new TdxBarManager(form);
        bar = manager->Bars()->Add();
        bar->SetCaption("Tools");
        bar->SetDockingStyle(dsTop);
        for (const char* caption : {"Прочитать", "Записать", "Удалить"}) {
            auto* button = new TdxBarButton(form);
            button->SetCaption(caption);
            bar->ItemLinks()->AddItem(button);
        }
        bar->SetVisible(true);
        ASSERT_TRUE(screen->RunUntil([&] { return DockedAt(dsTop) && Painted(); }));
    }
    void TearDown() override {
        if (!started) return;
        delete form;
        platform::FinalizeUnits();
        while (foundation::Office11ColorsUserCount() > 0) foundation::RemoveOffice11ColorsUser();
        platform::FinalizeForms();
        desktop.reset();
        screen.reset();
    }

    TdxBarControl* Window() { return dynamic_cast<TdxBarControl*>(RealBarControl(bar->Control())); }
    bool Floats() { return BarFloats(bar); }
    bool DockedAt(TdxBarDockingStyle side) { return BarDockedAt(bar, side); }
    bool UnderPointer() { return BarUnderPointer(bar); }
    // Whether the bar window has drawn everything it was asked to and the
    // server has it.
    bool Painted() {
        screen->Backend().Sync();
        return !platform::GetUpdateRect(Window()->WindowHandle(), nullptr, false);
    }
    void Shoot(const std::string& name) {
        screen->Backend().Sync();
        EXPECT_TRUE(screen->SaveScreen(std::string(BARS_TEST_OUTPUT_DIR) + "/" + name));
    }

    std::unique_ptr<platform::testing::X11Screen> screen;
    std::unique_ptr<platform::testing::WindowManager> desktop;
    bool started = false;
    platform::TForm* form = nullptr;
    TdxBarManager* manager = nullptr;
    TdxBar* bar = nullptr;
};

// The X server's button goes down on the grip of the bar docked at the top;
// the pointer moves into the middle of the form, where the bar floats under
// it, then back over the top edge, where it docks again; the release ends
// the drag with the bar docked and the pointer free.
TEST_F(BarDragX11Test, ABarDraggedOffItsSiteFloatsAndDraggedBackDocksAgain) {
    Display* peer = screen->Peer();
    // Just left of the first button: the grip of a bar docked at the top.
    // The desktop may still be framing the form, which moves it: the grip is
    // found anew on every turn and the pointer led there, by a step beside
    // it so that the server reports a motion, until the pointer is seen on it.
    TPoint grip;
    ASSERT_TRUE(screen->RunUntil([&] {
        grip = Window()->ClientToScreen(TPoint{-3, Window()->ClientHeight() / 2});
        platform::POINT cursor{};
        platform::GetCursorPos(&cursor);
        if (cursor == platform::POINT{grip.X, grip.Y}) return true;
        FakePointerMove(peer, grip.X, grip.Y + 1);
        FakePointerMove(peer, grip.X, grip.Y);
        return false;
    }));
    DragScript drag([peer](TPoint p) { FakePointerMove(peer, p.X, p.Y); },
                    [peer] { FakePointerButton(peer, 1, false); });
    drag.Add({"moving", grip, [&] { return IsMovingBarWindow(Window()); }, nullptr});
    drag.Add({"floating", form->ClientToScreen(TPoint{280, 220}), [&] { return Floats() && UnderPointer() && Painted(); },
              [&] { Shoot("bar_drag_x11_floating.png"); }});
    drag.Add({"docked top", form->ClientToScreen(TPoint{280, 5}),
              [&] { return DockedAt(dsTop) && UnderPointer() && Painted(); },
              [&] { Shoot("bar_drag_x11_docked_again.png"); }});
    // A step waits up to twenty seconds: the desktop is another process on
    // a possibly busy machine.
    drag.Start(20, 1000);
    ASSERT_TRUE(FakePointerButton(peer, 1, true));
    for (int wait = 0; wait < 10 && !(drag.Finished() && !IsMovingBarWindow(Window())); ++wait)
        screen->RunUntil([&] { return drag.Finished() && !IsMovingBarWindow(Window()); });
    EXPECT_EQ(drag.Reached(), (std::vector<std::string>{"moving", "floating", "docked top"}));
    EXPECT_TRUE(DockedAt(dsTop));
    EXPECT_EQ(bar->DockingStyle(), dsTop);
    EXPECT_EQ(platform::GetCapture(), nullptr);
}

}  // namespace
}  // namespace bars::testing
