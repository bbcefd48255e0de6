// The drop-down test fixture.
#include "ui/editors/tests/drop_down_test_support.h"

#include "platform/forms/application.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"

namespace editors::testing {

using namespace platform;

// Gives the drop-down tests a form and helpers that act like a user. The input helpers send keys,
// text or clicks to the headless screen and then run the message loop, so posted work has been
// handled when they return. DispatchThrough is the exception and stops partway, for tests that
// look at the state in between.
void DropDownTest::SetUp() {
    EditorsTest::SetUp();
    StartControlUnits();
    SetKeyboardLayout(KeyboardLayout::UsEnglish);
    form = new TForm(Application);
    form->SetBounds(20, 20, 400, 300);
}

void DropDownTest::TearDown() {
    delete form;
    // Runs what is still queued after the form is gone, while the base fixture is still up.
    Run();
    EditorsTest::TearDown();
}

void DropDownTest::Focus(TWinControl* control) {
    form->Show();
    control->SetFocus();
    Run();
}

void DropDownTest::Press(unsigned vk) {
    screen->PressKey(vk);
    Run();
}

void DropDownTest::PressWith(unsigned modifier, unsigned vk) {
    screen->KeyDown(modifier);
    screen->PressKey(vk);
    screen->KeyUp(modifier);
    Run();
}

void DropDownTest::Type(const std::string& text) {
    ASSERT_TRUE(screen->TypeText(text));
    Run();
}

void DropDownTest::DispatchThrough(unsigned message) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
        // The test comes after the dispatch, so the matching message has been handled when the
        // loop stops. Without a match the loop ends when the queue is empty.
        if (msg.message == message) break;
    }
}

TPoint DropDownTest::ScreenOf(TControl* control, TPoint p) { return control->ClientToScreen(p); }

void DropDownTest::ClickAt(TControl* control, TPoint p) {
    const TPoint s = ScreenOf(control, p);
    screen->Click(s.X, s.Y);
    Run();
}

}  // namespace editors::testing
