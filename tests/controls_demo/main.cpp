// A program that shows the control base at work: a timetable drawn by a
// library control in a form, scrolled with its own scroll bars, the wheel
// and the keyboard. With --self-test it clicks the bars' arrows and page
// areas, drags a thumb, turns the wheel, checks what the timetable shows
// and saves screenshots; --xvfb runs it on a private X server of its own.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/backend.h"
#include "platform/gdi/gdi.h"
#include "platform/user/keys.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "tests/controls_demo/timetable.h"
#include "ui/foundation/painters/custom_painter.h"
#include "tests/demo_support/demo_main.h"
#include "tests/demo_support/foundation_units.h"
#include "tests/forms_demo/script.h"

using namespace platform;
using namespace foundation;

namespace {

// Puts one timetable control in a form and, in a self-test, works it with injected mouse, wheel
// and key input. The input functions take screen points, so Along converts positions given
// relative to a control. Waits on vertical scrolling compare the table's top row with its bar's
// position, so content and bar must agree. The steps build on one another: each starts from the
// scroll position the one before it left.
TPoint Along(TControl* control, int x, int y) { return control->ClientToScreen({x, y}); }

int RunSelfTest(demo::TTimetable* table, const demo::ScreenShooter& shoot, const std::string& prefix) {
    demo::Script s("controls demo");
    const auto shot = s.Screenshots(shoot, prefix);
    TcxControlScrollBar* v = table->VScrollBar();
    TcxControlScrollBar* h = table->HScrollBar();
    s.WaitFor("the timetable shows both bars", [=] { return table->VScrollBarVisible() && table->HScrollBarVisible(); });
    s.Do("first screenshot", [=] { shot("start"); });
    s.Do("click the down arrow twice", [=] {
        // Four pixels above the bar's lower end lies on its down arrow. Each click moves one row,
        // so the top row goes from 0 to 2.
        const TPoint p = Along(v, v->Width() / 2, v->Height() - 4);
        demo::ClickAt(p);
        demo::ClickAt(p);
    });
    s.WaitFor("two rows down", [=] { return table->TopRow() == 2 && v->Position() == 2; });
    s.Do("click the page area below the thumb", [=] {
        // Aims just inside the lower end of the area between the thumb and the arrow, well away
        // from the thumb.
        demo::ClickAt(Along(v, v->Width() / 2, v->ViewInfo().pageDown.Bottom - 2));
    });
    // The page size depends on the form's height, so the test asks only for movement past row 2.
    s.WaitFor("a page further", [=] { return table->TopRow() > 2 && v->Position() == table->TopRow(); });
    s.Do("drag the horizontal thumb to the right end", [=] {
        const TRect thumb = h->ViewInfo().thumb;
        const int grip = (thumb.Left + thumb.Right) / 2;
        const TPoint from = Along(h, grip, h->Height() / 2);
        InputMouseMove(from);
        InputMouseButton(MouseButton::Left, true, from);
        // To the bar's right end, not beyond the distance it snaps back at.
        const int far = h->Width() - grip;
        // The drag is sent as a series of moves. With a bar 400 wide and a grip at 50, far is 350:
        // the loop moves by 20, 40 and so on up to 340, and the move after it lands exactly on
        // 350.
        for (int dx = 20; dx < far; dx += 20) InputMouseMove({from.X + dx, from.Y});
        InputMouseMove({from.X + far, from.Y});
        InputMouseButton(MouseButton::Left, false, {from.X + far, from.Y});
    });
    // The last position is the one whose page ends at Max: with Max 23 and 6 columns shown it is
    // 18.
    s.WaitFor("the last trips are shown", [=] { return h->Position() == h->Max() - h->PageSize() + 1; });
    s.Do("screenshot after dragging", [=] { shot("scrolled"); });
    // Holds the top row read just before an input step; being shared, it lets the following wait
    // see the value that step stored.
    auto before = std::make_shared<int>(0);
    s.Do("turn the wheel up", [=] {
        *before = table->TopRow();
        // A delta of 120 is one wheel notch, expected to move three rows. The top row is at least
        // 3 by now, so the start of the table does not cut the move short.
        InputMouseWheel(120, Along(table, 150, 100));
    });
    s.WaitFor("three rows back", [=] { return table->TopRow() == *before - 3 && v->Position() == table->TopRow(); });
    s.Do("press Page Down", [=] {
        *before = table->TopRow();
        InputKey(VK_NEXT, true);
        InputKey(VK_NEXT, false);
    });
    s.WaitFor("a page further by the keyboard", [=] { return table->TopRow() > *before && v->Position() == table->TopRow(); });
    s.Do("Ctrl+Home", [=] {
        // Ctrl must be down around Home: without it the table goes to its first trip and the top
        // row stays where it was.
        InputKey(VK_CONTROL, true);
        InputKey(VK_HOME, true);
        InputKey(VK_HOME, false);
        InputKey(VK_CONTROL, false);
    });
    s.WaitFor("back at the first stop", [=] { return table->TopRow() == 0 && v->Position() == 0; });
    s.Do("last screenshot", [=] { shot("end"); });
    s.Do("widen and heighten the form", [=] {
        TWinControl* form = table->Parent();
        // Only the form is resized; the table follows because it is aligned to the client area.
        form->SetBounds(form->Left(), form->Top(), form->Width() + 37, form->Height() + 23);
    });
    s.Do("screenshot after resizing", [=] { shot("resized"); });
    s.Check("the border is whole along the grown table's top", [=] {
        // Pending painting is finished first, as the check reads pixels straight from the window.
        demo::PaintEverything();
        // The painter's colour may be a system colour, so it is resolved to plain RGB before it is
        // compared with GetPixel's result.
        const TColor border = ColorToRGB(table->Painter()->ContainerBorderColor());
        HDC dc = GetDC(table->WindowHandle());
        bool whole = true;
        // Runs along the top pixel row over the full new width, so a gap in the strip added by the
        // resize is found too.
        for (int x = 0; x < table->Width(); ++x) whole = whole && GetPixel(dc, x, 0) == static_cast<COLORREF>(border);
        ReleaseDC(table->WindowHandle(), dc);
        return whole;
    });
    s.Start([] { Application->Terminate(); });
    Application->Run();
    return s.Report();
}

int Run(bool selfTest, const demo::ScreenShooter& shoot, const std::string& prefix) {
    demo::StartFoundation(false);
    Application->SetTitle("Trevanto: расписание");
    auto* form = new TForm(Application);
    form->SetCaption("Расписание рейсов");
    form->SetBounds(40, 40, 560, 400);
    auto* table = new demo::TTimetable(form);
    table->SetParent(form);
    table->SetAlign(alClient);
    table->SetBorderStyle(cxcbsDefault);
    form->Show();
    // The keyboard steps need the table to have the focus, which is set once the form is on
    // screen.
    table->SetFocus();
    int code = 0;
    if (selfTest) code = RunSelfTest(table, shoot, prefix);
    else Application->Run();
    delete form;
    demo::StopFoundation();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    return demo::RunDemoProgram(argc, argv, {"controls demo", "controls_demo", 800, 600, Run});
}
