// A program that shows a drop-down popup at work: a stop picker whose list
// opens under it, follows the mouse, and closes when a stop is picked or
// the user presses elsewhere, through the popup hooks. With --self-test it
// drives itself (clicks the arrow, moves over the list, picks a stop,
// presses outside, presses the arrow while open) and saves screenshots;
// --xvfb runs it on a private X server of its own.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/std_edit.h"
#include "platform/user/backend.h"
#include "platform/user/window.h"
#include "tests/demo_support/demo_main.h"
#include "tests/demo_support/foundation_units.h"
#include "tests/forms_demo/script.h"
#include "tests/popup_demo/stop_picker.h"

using namespace platform;
using namespace foundation;

namespace {

// Shows a form with a stop picker and a second field, and either leaves it to the user or lets a
// script work it with mouse input. Run builds the controls and passes the picker and the field to
// RunSelfTest, which registers its steps, runs the message loop and returns the report as the exit
// code. The steps name stops by their index here: the fourth stop is kStops[3], "Центральный
// рынок", so reordering the list changes what they expect.
const std::vector<std::string> kStops = {"Автовокзал", "Бор", "Березовка", "Центральный рынок", "Школа №3",
                                         "Больница", "Микрорайон", "Вокзал", "Депо", "Кольцо"};

// The middle of a line of the open list, on the screen.
TPoint LinePoint(demo::TStopPicker* picker, int line) {
    // Lines count from 0. The popup must be open and in place, or the screen point will be wrong.
    demo::TStopListBox* list = picker->Popup()->List();
    const TRect r = list->ItemRect(line);
    return list->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

// The middle of the arrow on the screen. An arrow from 183 to 200 across and 0 to 22 down gives
// (191, 11) before the conversion.
TPoint ArrowPoint(demo::TStopPicker* picker) {
    const TRect r = picker->ArrowRect();
    return picker->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

// The lambdas copy the two pointers and run inside Application->Run, so both controls must live
// until it returns.
int RunSelfTest(demo::TStopPicker* picker, TEdit* other, const demo::ScreenShooter& shoot, const std::string& prefix) {
    demo::Script s("popup demo");
    const auto shot = s.Screenshots(shoot, prefix);
    // Open means both that the popup is registered as open and that its window is visible; closed
    // is the negation, so either one missing is enough.
    auto open = [picker] { return IsPopupOpen(picker->Popup()) && picker->Popup()->Visible(); };
    s.WaitFor("the form is shown", [=] { return picker->HandleAllocated() && IsWindowVisible(picker->Handle()); });
    s.Do("first screenshot", [=] { shot("closed"); });
    s.Do("click the drop-down arrow", [=] { demo::ClickAt(ArrowPoint(picker)); });
    s.WaitFor("the list is open under the picker", [=] {
        // The popup's top must equal the picker's lower edge on the screen, so the screen needs
        // room for the list below the form's picker.
        return open() && picker->Popup()->Top() == picker->ClientToScreen({0, picker->Height()}).Y;
    });
    s.Do("move the mouse over the fourth stop", [=] {
        InputMouseMove(LinePoint(picker, 1));
        InputMouseMove(LinePoint(picker, 3));
    });
    s.WaitFor("the list follows the mouse", [=] { return picker->Popup()->List()->ItemIndex() == 3; });
    s.Do("screenshot of the open list", [=] { shot("open"); });
    s.Do("click the fourth stop", [=] { demo::ClickAt(LinePoint(picker, 3)); });
    s.WaitFor("the stop is picked and the list closed",
              [=] { return !open() && picker->Edit()->Text() == kStops[3]; });
    s.Do("open the list again", [=] { demo::ClickAt(ArrowPoint(picker)); });
    // The picker finds the current line from the edit's text each time it opens, so the stop
    // picked before must be current again.
    s.WaitFor("the list is open with the picked stop current",
              [=] { return open() && picker->Popup()->List()->ItemIndex() == 3; });
    s.Do("press in the other field", [=] { demo::ClickAt(other->ClientToScreen({10, 10})); });
    s.WaitFor("the press closes the list and leaves the stop", [=] {
        return !open() && picker->Edit()->Text() == kStops[3];
    });
    s.Do("open the list once more", [=] { demo::ClickAt(ArrowPoint(picker)); });
    s.WaitFor("the list is open", open);
    s.Do("press the arrow while the list is open", [=] { demo::ClickAt(ArrowPoint(picker)); });
    s.WaitFor("the press closes the list", [=] { return !open(); });
    // A press on the arrow opens the list through a posted message. Checking at once could pass
    // before a wrong reopening had happened.
    s.Pause(300);
    s.Check("the press does not open it again", [=] { return !open(); });
    s.Do("last screenshot", [=] { shot("end"); });
    s.Start([] { Application->Terminate(); });
    Application->Run();
    return s.Report();
}

int Run(bool selfTest, const demo::ScreenShooter& shoot, const std::string& prefix) {
    // Comes before the first control is made; its counterpart StopFoundation comes after the form
    // is deleted.
    demo::StartFoundation(true);
    Application->SetTitle("Trevanto: остановка");
    auto* form = new TForm(Application);
    form->SetCaption("Выбор остановки");
    form->SetBounds(60, 60, 420, 280);
    auto* caption = new TLabel(form);
    caption->SetParent(form);
    caption->SetCaption("Остановка:");
    caption->SetBounds(16, 22, 90, 16);
    auto* picker = new demo::TStopPicker(form);
    picker->SetParent(form);
    picker->SetBounds(110, 18, 200, 22);
    picker->SetStops(kStops);
    picker->Edit()->SetText(kStops[0]);
    auto* noteCaption = new TLabel(form);
    noteCaption->SetParent(form);
    noteCaption->SetCaption("Примечание:");
    noteCaption->SetBounds(16, 182, 90, 16);
    auto* other = new TEdit(form);
    other->SetParent(form);
    // Lies low enough to stay clear of the open list. The list starts at 18 + 22 = 40; eight rows
    // of, say, 16 pixels plus 2 end at 170, above this field's top at 178.
    other->SetBounds(110, 178, 200, 22);
    form->Show();
    // Done after Show, because a control can take the focus only once its window is visible.
    picker->Edit()->SetFocus();
    int code = 0;
    if (selfTest) code = RunSelfTest(picker, other, shoot, prefix);
    else Application->Run();
    // The form owns the labels, the picker and the field, so this frees them too.
    delete form;
    demo::StopFoundation();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    return demo::RunDemoProgram(argc, argv, {"popup demo", "popup_demo", 800, 600, Run});
}
