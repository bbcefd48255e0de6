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
#include "platform/forms/screen.h"
#include "platform/forms/std_edit.h"
#include "platform/rtl/units.h"
#include "platform/user/backend.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "tests/demo_support/demo_main.h"
#include "tests/forms_demo/script.h"
#include "tests/popup_demo/stop_picker.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/containers/custom_popup_window.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/theme/office11_colors.h"

using namespace platform;
using namespace foundation;

namespace {

const std::vector<std::string> kStops = {"Автовокзал", "Бор", "Березовка", "Центральный рынок", "Школа №3",
                                         "Больница", "Микрорайон", "Вокзал", "Депо", "Кольцо"};

void ClickAt(TPoint p) {
    InputMouseMove(p);
    InputMouseButton(MouseButton::Left, true, p);
    InputMouseButton(MouseButton::Left, false, p);
}

void PaintEverything() {
    HWND tops[64];
    const int n = GetTopLevelWindows(tops, 64);
    for (int i = 0; i < n && i < 64; ++i) RedrawWindow(tops[i], nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The middle of a line of the open list, on the screen.
TPoint LinePoint(demo::TStopPicker* picker, int line) {
    demo::TStopListBox* list = picker->Popup()->List();
    const TRect r = list->ItemRect(line);
    return list->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

TPoint ArrowPoint(demo::TStopPicker* picker) {
    const TRect r = picker->ArrowRect();
    return picker->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

int RunSelfTest(demo::TStopPicker* picker, TEdit* other, const demo::ScreenShooter& shoot, const std::string& prefix) {
    demo::Script s("popup demo");
    auto shot = [&s, &shoot, prefix](const char* name) {
        if (prefix.empty()) return;
        PaintEverything();
        const std::string path = prefix + name + ".png";
        if (shoot(path)) std::printf("popup demo: saved %s\n", path.c_str());
        else s.Fail(std::string("the screenshot ") + path + " is written");
    };
    auto open = [picker] { return IsPopupOpen(picker->Popup()) && picker->Popup()->Visible(); };
    s.WaitFor("the form is shown", [=] { return picker->HandleAllocated() && IsWindowVisible(picker->Handle()); });
    s.Do("first screenshot", [=] { shot("closed"); });
    s.Do("click the drop-down arrow", [=] { ClickAt(ArrowPoint(picker)); });
    s.WaitFor("the list is open under the picker", [=] {
        return open() && picker->Popup()->Top() == picker->ClientToScreen({0, picker->Height()}).Y;
    });
    s.Do("move the mouse over the fourth stop", [=] {
        InputMouseMove(LinePoint(picker, 1));
        InputMouseMove(LinePoint(picker, 3));
    });
    s.WaitFor("the list follows the mouse", [=] { return picker->Popup()->List()->ItemIndex() == 3; });
    s.Do("screenshot of the open list", [=] { shot("open"); });
    s.Do("click the fourth stop", [=] { ClickAt(LinePoint(picker, 3)); });
    s.WaitFor("the stop is picked and the list closed",
              [=] { return !open() && picker->Edit()->Text() == kStops[3]; });
    s.Do("open the list again", [=] { ClickAt(ArrowPoint(picker)); });
    s.WaitFor("the list is open with the picked stop current",
              [=] { return open() && picker->Popup()->List()->ItemIndex() == 3; });
    s.Do("press in the other field", [=] { ClickAt(other->ClientToScreen({10, 10})); });
    s.WaitFor("the press closes the list and leaves the stop", [=] {
        return !open() && picker->Edit()->Text() == kStops[3];
    });
    s.Do("open the list once more", [=] { ClickAt(ArrowPoint(picker)); });
    s.WaitFor("the list is open", open);
    s.Do("press the arrow while the list is open", [=] { ClickAt(ArrowPoint(picker)); });
    s.WaitFor("the press closes the list", [=] { return !open(); });
    s.Pause(300);
    s.Check("the press does not open it again", [=] { return !open(); });
    s.Do("last screenshot", [=] { shot("end"); });
    s.Start([] { Application->Terminate(); });
    Application->Run();
    if (!s.Finished()) s.Fail("the program ended before the self-test did");
    for (const std::string& failure : s.Failures()) std::fprintf(stderr, "popup demo: failed: %s\n", failure.c_str());
    std::printf("popup demo on %s: %s\n", GetBackend()->Name(), s.Failures().empty() ? "all checks passed" : "FAILED");
    return s.Failures().empty() ? 0 : 1;
}

int Run(bool selfTest, const demo::ScreenShooter& shoot, const std::string& prefix) {
    InitializeForms();
    ComputePlatformFlags();
    RegisterOffice11Pictures();
    AddPainterUnits();
    AddLookAndFeelUnits();
    AddControlsUnits();
    AddContainerUtilityUnits();
    AddPopupWindowUnits();
    InitializeUnits();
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
    other->SetBounds(110, 178, 200, 22);
    form->Show();
    picker->Edit()->SetFocus();
    int code = 0;
    if (selfTest) code = RunSelfTest(picker, other, shoot, prefix);
    else Application->Run();
    delete form;
    FinalizeUnits();
    while (Office11ColorsUserCount() > 0) RemoveOffice11ColorsUser();
    FinalizeForms();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    return demo::RunDemoProgram(argc, argv, {"popup demo", "popup_demo", 800, 600, Run});
}
