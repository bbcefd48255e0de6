// The control test fixture.
#include "ui/foundation/controls/tests/controls_test_support.h"

#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/rtl/units.h"
#include "platform/user/backend.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/system.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/theme/office11_colors.h"

namespace foundation::testing {

using namespace platform;

// Brings up a whole headless program around each control test and takes it down again. SetUp gets
// the screen from the virtual MakeScreen, so a derived fixture can supply its own backend, and
// installs it before the forms layer and the units start. TearDown finalizes units before forms,
// then clears leftover windows, input state and messages. Tests drive the program in between
// through Pump and Run.
std::unique_ptr<HeadlessBackend> ControlsTest::MakeScreen() { return std::make_unique<HeadlessBackend>(800, 600); }

void ControlsTest::SetUp() {
    screen = MakeScreen();
    SetBackend(screen.get());
    InitializeForms();
    QuitWhenIdle();
    ComputePlatformFlags();
    RegisterOffice11Pictures();
    AddPainterUnits();
    AddLookAndFeelUnits();
    AddControlsUnits();
    InitializeUnits();
}

void ControlsTest::TearDown() {
    FinalizeUnits();
    while (Office11ColorsUserCount() > 0) RemoveOffice11ColorsUser();
    ResetSysColors();
    FinalizeForms();
    HWND tops[256];
    const int n = GetTopLevelWindows(tops, 256);
    // The second bound keeps the loop inside tops when n is larger than the array.
    for (int i = 0; i < n && i < 256; ++i) DestroyWindow(tops[i]);
    ReleaseCapture();
    SetCursorPos(0, 0);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    unsigned char none[256] = {};
    SetKeyboardState(none);
    // The backend is a raw pointer to the screen, so it is cleared before the screen is destroyed.
    SetBackend(nullptr);
    screen.reset();
}

void ControlsTest::QuitWhenIdle() {
    screen->SetIdleHandler([] {
        PostQuitMessage(0);
        return true;
    });
}

void ControlsTest::Pump() { Application->ProcessMessages(); }

void ControlsTest::Run(unsigned ms, unsigned step) {
    // Time moves in whole steps: Run(25, 10) advances three times, 30 ms in all. The step must be
    // above 0 or the loop does not end.
    for (unsigned done = 0; done < ms; done += step) {
        screen->Advance(step);
        Pump();
    }
}

TForm* ControlsTest::MakeForm() {
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 420, 340);
    form->SetClientSize(400, 300);
    form->Show();
    Pump();
    return form;
}

std::string ControlsTest::OutputPath(const std::string& name) const {
    return std::string(CONTROLS_TEST_OUTPUT_DIR) + "/" + name;
}

}  // namespace foundation::testing
