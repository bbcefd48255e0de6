// The demo's self-test: the steps, the checks and the screenshots.
#include "tests/forms_demo/self_test.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend/input_text.h"
#include "platform/forms/action_list.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/label.h"
#include "platform/forms/menus.h"
#include "platform/forms/standard_actions.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/std_combo.h"
#include "platform/forms/std_edit.h"
#include "platform/forms/std_listbox.h"
#include "platform/forms/screen.h"
#include "platform/forms/std_memo.h"
#include "platform/forms/tool_bar.h"
#include "platform/user/backend.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/scrollbar.h"
#include "platform/user/ui_text.h"
#include "platform/user/window.h"
#include "tests/forms_demo/demo_forms.h"
#include "tests/forms_demo/script.h"

namespace demo {

using namespace platform;

namespace {

// Drives the demo's forms as a user would, with synthetic mouse and key input, and returns the
// script's report as the exit code. RunSelfTest has the Add functions register their steps in a
// script, starts it and enters the message loop, where the steps do their work. The steps share
// one DemoForms and build on each other: each group counts on the focus, texts, counters and
// keyboard layout that earlier ones left. The frame group has to come last, because closing the
// frame ends the program.
POINT CentreOf(TControl* control) {
    const TPoint p = control->ClientToScreen(TPoint{control->Width() / 2, control->Height() / 2});
    return POINT{p.X, p.Y};
}

// Only a screen point is passed on, not the control, so the control must be visible and uncovered
// at its centre.
void Click(TControl* control, MouseButton button = MouseButton::Left) { ClickAt(CentreOf(control), button); }

// A key with modifiers held: VK_CONTROL, VK_SHIFT, VK_MENU.
void Press(UINT vk, std::initializer_list<UINT> modifiers = {}) {
    // Modifiers go down before the key and up after it, so the key is seen with them held.
    // Press('S', {VK_CONTROL}) gives Ctrl down, S down, S up, Ctrl up.
    for (UINT m : modifiers) InputKey(m, true);
    InputKey(vk, true);
    InputKey(vk, false);
    // A modifier left down would change the meaning of the keys in the steps that follow.
    for (UINT m : modifiers) InputKey(m, false);
}

void TypeRussian(const std::string& text) {
    // The layout stays Russian after the call; steps that go on with US input switch back
    // themselves.
    SetKeyboardLayout(KeyboardLayout::Russian);
    // Text that cannot be typed is only reported here. The script notices it through the step that
    // waits for the text to arrive.
    if (!InputText(text)) std::fprintf(stderr, "forms demo: cannot type \"%s\"\n", text.c_str());
}

// The handle is tested first, so a form without a window counts as not shown and Handle() is not
// called on it.
bool Shown(TCustomForm* form) { return form->HandleAllocated() && IsWindowVisible(form->Handle()); }

// Gives the whole window with its frame, in screen coordinates, so rectangles of different windows
// can be compared directly. If the call fails, the rectangle stays all zero.
RECT WindowRect(TCustomForm* form) {
    RECT r{};
    GetWindowRect(form->Handle(), &r);
    return r;
}

// Right and Bottom lie just outside the rectangle, so the plain difference is the size: 10 to 110
// is 100 wide.
int Width(const RECT& r) { return r.Right - r.Left; }
int Height(const RECT& r) { return r.Bottom - r.Top; }

// The shown top-level window with this caption (null when none).
HWND ShownWindow(const std::string& caption) {
    // Looks at no more than 64 windows; the second bound in the loop keeps it inside the array
    // even if n is larger.
    HWND tops[64];
    const int n = GetTopLevelWindows(tops, 64);
    for (int i = 0; i < n && i < 64; ++i)
        if (IsWindowVisible(tops[i]) && GetWindowText(tops[i]) == caption) return tops[i];
    return nullptr;
}

// Whether a menu of the window system is shown.
bool MenuShown() {
    // Menus are recognised by "#32768", the class name Win32 gives to menu windows. This also
    // finds the frame's system menu, which is no component of the forms.
    HWND tops[64];
    const int n = GetTopLevelWindows(tops, 64);
    for (int i = 0; i < n && i < 64; ++i)
        if (IsWindowVisible(tops[i]) && GetClassName(tops[i]) == "#32768") return true;
    return false;
}

// Whether the window's vertical scroll bar has more to show than its page.
bool ScrollsVertically(HWND hwnd) {
    // cbSize and fMask must be set before the call: they tell it the structure's size and which
    // fields to fill.
    SCROLLINFO info;
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    // nMax is inclusive, hence the + 1. A range of 0 to 9 holds 10 lines: with a page of 10 there
    // is nothing to scroll, with a page of 6 there is. The window must also have the WS_VSCROLL
    // style, and a failed call counts as not scrolling.
    return GetScrollInfo(hwnd, SB_VERT, &info) && info.nMax - info.nMin + 1 > static_cast<int>(info.nPage) &&
           (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_VSCROLL);
}

// The lambdas run after this function has returned. They refer to the DemoForms object, which must
// therefore outlive the run, and keep their own copy of `shot`.
void AddCardSteps(Script& s, DemoForms& f, const std::function<void(const char*)>& shot) {
    s.WaitFor("the frame and the card are shown", [&f] { return Shown(f.frame) && Shown(f.card); });
    // Key input carries no target, so typing may start only once the card is active and its name
    // field has the focus.
    s.WaitFor("the card is the active form", [&f] { return Screen->ActiveCustomForm() == f.card; });
    s.Check("the name field has the focus", [&f] { return f.name->Focused(); });
    // The cascade check later reads children 0 and 1 by index, so both must exist.
    s.Check("the frame has two children", [&f] { return f.frame->MDIChildCount() == 2; });

    // The wait compares the whole text, so what is typed must end up as the field's entire
    // content.
    s.Do("type a Cyrillic name", [] { TypeRussian("Маршрут 7"); });
    s.WaitFor("the name arrives through the Russian layout", [&f] { return f.name->Text() == "Маршрут 7"; });
    s.Do("tab to the remarks", [] {
        SetKeyboardLayout(KeyboardLayout::UsEnglish);
        Press(VK_TAB);
    });
    s.Check("Tab moves the focus to the remarks", [&f] { return f.card->ActiveControl() == f.remarks; });
    s.Do("type the remarks", [] { TypeRussian("Через мост"); });
    s.WaitFor("the remarks hold the text", [&f] { return f.remarks->Text() == "Через мост"; });
    // The first Tab lands on the list of kinds, the second on the check box. The Shift+Tab step
    // below goes back by one and proves the stop in between.
    s.Do("tab twice", [] {
        SetKeyboardLayout(KeyboardLayout::UsEnglish);
        Press(VK_TAB);
        Press(VK_TAB);
    });
    s.Check("Tab reaches the check box past the list of kinds", [&f] { return f.card->ActiveControl() == f.active; });
    // Space toggles, so this step needs the box to be unchecked at the start.
    s.Do("Space checks the box", [] { Press(VK_SPACE); });
    s.Check("the box is checked", [&f] { return f.active->Checked(); });
    s.Do("Shift+Tab goes back", [] { Press(VK_TAB, {VK_SHIFT}); });
    s.Check("Shift+Tab focuses the list of kinds", [&f] { return f.card->ActiveControl() == f.kind; });
    // The list is still closed here: Down changes the entry without dropping it. The expected text
    // is the entry after the one the card starts with.
    s.Do("Down picks the next kind", [] { Press(VK_DOWN); });
    s.Check("the list of kinds shows the next entry", [&f] { return f.kind->Text() == "Пригородный"; });
    s.Do("F4 drops the list of kinds down", [] { Press(VK_F4); });
    s.WaitFor("the list of kinds is dropped down", [&f] { return f.kind->DroppedDown(); });
    s.Do("look at the dropped-down list", [shot] { shot("combo_dropped"); });
    // Escape must be over before the next click, or the open list could take that click. The entry
    // is compared again afterwards because closing must not change it.
    s.Do("Escape closes it", [] { Press(VK_ESCAPE); });
    s.WaitFor("the list of kinds closes", [&f] { return !f.kind->DroppedDown(); });
    s.Check("closing it with Escape keeps the entry", [&f] { return f.kind->Text() == "Пригородный"; });
    s.Do("click the second radio button", [&f] { Click(f.weekdays); });
    // Both buttons are tested, since checking one has to clear the other in its group.
    s.Check("the clicked radio button is checked, the other not",
            [&f] { return f.weekdays->Checked() && !f.daily->Checked(); });
    s.Do("Ctrl+S", [] { Press('S', {VK_CONTROL}); });
    // The counter adds up over the run: 1 after the shortcut, 2 after the tool button. A shortcut
    // that fired twice would fail here.
    s.Check("the shortcut runs the save action once", [&f] { return f.saves == 1; });
    s.Check("the save action writes to the status line", [&f] { return f.cardStatus->SimpleText() == "Карточка сохранена"; });
    // Compared with the actions' own indices, not with fixed numbers, so the pictures can be
    // reordered without touching the test.
    s.Check("the tool buttons show their actions' pictures", [&f] {
        return f.saveButton->ImageIndex() == f.saveAction->ImageIndex() &&
               f.driverButton->ImageIndex() == f.driverAction->ImageIndex();
    });
    s.Do("click the tool button bound to the save action", [&f] { Click(f.saveButton); });
    s.Check("the tool button runs the save action", [&f] { return f.saves == 2; });

    // Hints: the short part in the tool tip, the long part on the status line.
    s.Do("rest the mouse on the driver button", [&f] {
        // Two moves, the first 3 pixels left of the centre, make sure the mouse really moves over
        // the button wherever it was before.
        POINT p = CentreOf(f.driverButton);
        InputMouseMove(POINT{p.X - 3, p.Y});
        InputMouseMove(p);
    });
    // The tip comes up after a delay, so this waits. The hint window is tested for null first,
    // because it need not exist yet; the check that follows relies on this wait.
    s.WaitFor("the tool tip shows after the pause",
              [] { return Application->HintWindow() && Application->HintWindow()->IsHintShowing(); });
    s.Check("the tool tip holds the short hint and the shortcut",
            [] { return Application->HintWindow()->Caption() == "Водитель (Ctrl+D)"; });
    s.Check("the status line holds the long hint",
            [&f] { return f.cardStatus->SimpleText() == "Назначает водителя маршрута"; });
    s.Do("look at the tool tip", [shot] { shot("hint"); });
}

// Follows one deletion from the popup menu through its action and the question to the changed
// list. It expects five stops at the start and leaves four.
void AddPopupSteps(Script& s, DemoForms& f, const std::function<void(const char*)>& shot) {
    s.Do("pick the second stop", [&f] {
        // Rows count from 0, so 1 is the second stop. The point is 10 pixels in from the row's
        // left edge and halfway down: a row from 16 to 32 is clicked at 24.
        const TRect r = f.stops->ItemRect(1);
        const TPoint p = f.stops->ClientToScreen(TPoint{r.Left + 10, (r.Top + r.Bottom) / 2});
        ClickAt(POINT{p.X, p.Y});
    });
    s.Check("the second stop is selected", [&f] { return f.stops->ItemIndex() == 1; });
    // This click aims at the centre of the whole list, not at the second row. The deletion check
    // below thus also needs the selection to stay at index 1.
    s.Do("right-click the stops", [&f] { Click(f.stops, MouseButton::Right); });
    s.WaitFor("the popup menu opens", [] { return PopupMenuOpen(); });
    s.Check("the menu knows the list it was opened for", [&f] { return f.stopsMenu->PopupComponent() == f.stops; });
    s.Do("look at the open menu", [shot] { shot("popup_menu"); });
    // Down moves to the first item and Enter chooses it, so the order of the menu's items matters
    // here.
    s.Do("choose the first item with the keys", [] {
        Press(VK_DOWN);
        Press(VK_RETURN);
    });
    s.WaitFor("the menu closes", [] { return !PopupMenuOpen(); });
    // The message box belongs to no field of DemoForms, so it is found by its caption.
    s.WaitFor("the action asks before it deletes", [] { return ShownWindow("Удаление остановки") != nullptr; });
    s.Check("nothing is deleted before the answer", [&f] { return f.stops->Items()->Count() == 5; });
    s.Do("look at the question", [shot] { shot("message_box"); });
    // The letter works as an answer because RunSelfTest has set the Russian interface language.
    // The layout stays Russian until the last step of this group.
    s.Do("answer Да by its letter on the Russian layout", [] { TypeRussian("д"); });
    s.WaitFor("the question closes", [] { return ShownWindow("Удаление остановки") == nullptr; });
    // With index 1 removed, the stop that was at index 2 moves up, so "Школа" is now found at 1.
    s.Check("the item's action deleted the selected stop",
            [&f] { return f.stops->Items()->Count() == 4 && f.stops->Items()->Get(1) == "Школа"; });
    s.Do("back to the US layout", [] { SetKeyboardLayout(KeyboardLayout::UsEnglish); });
}

void AddOpenSteps(Script& s, DemoForms& f, const std::function<void(const char*)>& shot) {
    s.Do("click the open button", [&f] { Click(f.openButton); });
    s.WaitFor("the open dialog shows", [] { return ShownWindow("Открыть маршрут") != nullptr; });
    // A modal dialog disables the windows behind it; a disabled card shows that the dialog is
    // really modal.
    s.Check("the card waits behind the open dialog", [&f] { return !IsWindowEnabled(f.card->Handle()); });
    s.Do("look at the open dialog", [shot] { shot("open_dialog"); });
    // The name is typed in lower case and without ".mrc"; the check below expects the file
    // "Пригород.mrc" all the same.
    s.Do("type a Cyrillic file name without its extension", [] {
        TypeRussian("пригород");
        Press(VK_RETURN);
    });
    s.WaitFor("the open dialog closes", [] { return ShownWindow("Открыть маршрут") == nullptr; });
    s.Check("the file named in any case is found with the default extension", [&f] {
        // The leading slash makes this compare the whole file name, while the directory before it
        // may be anything.
        return f.openDialog->FileName().ends_with("/Пригород.mrc");
    });
    s.Check("the card takes the route's name from the file", [&f] { return f.name->Text() == "Пригород"; });
    s.Do("back to the US layout", [] { SetKeyboardLayout(KeyboardLayout::UsEnglish); });
}

// Goes through the dialog twice: once accepted with OK, after one refusal, and once cancelled. The
// second round needs the driver's name stored by the first.
void AddDialogSteps(Script& s, DemoForms& f, const std::function<void(const char*)>& shot) {
    s.Do("click the driver button", [&f] { Click(f.driverButton); });
    s.WaitFor("the dialog opens modally", [&f] { return Shown(f.dialog) && Application->ModalLevel() == 1; });
    s.Check("the forms behind the dialog are disabled",
            [&f] { return !IsWindowEnabled(f.card->Handle()) && !IsWindowEnabled(f.frame->Handle()); });
    s.Check("the surname field has the focus", [&f] { return f.dialogName->Focused(); });
    // Enter presses OK, and the empty surname makes the dialog refuse. It has to stay open, since
    // the next steps type into it.
    s.Do("Enter with no surname", [] { Press(VK_RETURN); });
    s.Check("the dialog refuses to close with OK and no surname",
            [&f] { return Shown(f.dialog) && f.dialogRefusals == 1; });
    s.Do("type the surname", [] { TypeRussian("Петров"); });
    s.WaitFor("the surname arrives", [&f] { return f.dialogName->Text() == "Петров"; });
    s.Do("tab to the phone", [] {
        SetKeyboardLayout(KeyboardLayout::UsEnglish);
        Press(VK_TAB);
    });
    s.Check("Tab moves to the phone field", [&f] { return f.dialogPhone->Focused(); });
    // The result of InputText is not used; text that fails to arrive is caught by the wait that
    // follows.
    s.Do("type the phone", [] { InputText("+7 900 123"); });
    s.WaitFor("the phone arrives", [&f] { return f.dialogPhone->Text() == "+7 900 123"; });
    s.Do("look at the dialog", [shot] { shot("dialog"); });
    s.Do("Enter presses OK", [] { Press(VK_RETURN); });
    // Waits for both the hidden window and modal level 0, because the checks after it read the
    // result and expect the forms to be enabled again.
    s.WaitFor("the dialog closes", [&f] { return !Shown(f.dialog) && Application->ModalLevel() == 0; });
    s.Check("the dialog ended with OK", [&f] { return f.dialogResult == mrOk; });
    s.Check("the card shows the driver", [&f] { return f.driverLabel->Caption() == "Водитель: Петров"; });
    s.Check("the forms are enabled again",
            [&f] { return IsWindowEnabled(f.card->Handle()) && IsWindowEnabled(f.frame->Handle()); });
    s.Do("Ctrl+D opens the dialog again", [] { Press('D', {VK_CONTROL}); });
    s.WaitFor("the dialog opens by its shortcut", [&f] { return Shown(f.dialog); });
    s.Do("type over the surname and press Escape", [] {
        TypeRussian("Сидоров");
        Press(VK_ESCAPE);
    });
    s.WaitFor("Escape closes the dialog", [&f] { return !Shown(f.dialog); });
    // The field held "Сидоров" when Escape was pressed, so an unchanged "Петров" shows that Cancel
    // drops what was typed.
    s.Check("the dialog ended with Cancel and the driver stays",
            [&f] { return f.dialogResult == mrCancel && f.driver == "Петров"; });
    s.Do("back to the US layout", [] { SetKeyboardLayout(KeyboardLayout::UsEnglish); });
    s.Do("look at the card", [shot] { shot("card"); });
}

void AddFrameSteps(Script& s, DemoForms& f, const std::function<void(const char*)>& shot) {
    // The actions enable themselves in their own time. A click on a button whose action is still
    // disabled would do nothing.
    s.WaitFor("the window actions enable themselves", [&f] {
        return f.cascade->Enabled() && f.tileHorizontal->Enabled() && f.tileVertical->Enabled() &&
               f.minimizeAll->Enabled() && f.closeChild->Enabled();
    });
    s.Do("cascade", [&f] { Click(f.cascadeButton); });
    // The dialog steps left the card active. This holds as soon as some other form is active, be
    // it the frame or a child.
    s.Check("the frame is active after the click", [&f] { return Screen->ActiveCustomForm() != f.card; });
    // Child 0 is expected one step further down and right than child 1, by the same distance both
    // ways: with child 1 at (0, 0), child 0 may be at (22, 22) but not at (22, 30).
    s.Check("cascaded children have one size and step down and right", [&f] {
        const RECT a = WindowRect(f.frame->MDIChildren(0)), b = WindowRect(f.frame->MDIChildren(1));
        return Width(a) == Width(b) && Height(a) == Height(b) && a.Left > b.Left && a.Top > b.Top &&
               a.Left - b.Left == a.Top - b.Top;
    });
    s.Check("a list longer than its window scrolls", [&f] { return ScrollsVertically(f.times->Handle()); });
    s.Do("tile side by side", [&f] { Click(f.tileVerticalButton); });
    // The children are taken by name, as either may be on the left. Their widths may add up to
    // less than the client width, but not to more.
    s.Check("tiled side by side, the children share the height and not the left edge", [&f] {
        const RECT a = WindowRect(f.timetable), b = WindowRect(f.notes);
        return a.Top == b.Top && Height(a) == Height(b) && a.Left != b.Left && Width(a) + Width(b) <= f.frame->ClientWidth();
    });
    s.Do("look at the side-by-side children", [shot] { shot("tiled_vertically"); });
    s.Do("tile one above the other", [&f] { Click(f.tileHorizontalButton); });
    s.Check("tiled one above the other, the children share the width and not the top", [&f] {
        const RECT a = WindowRect(f.timetable), b = WindowRect(f.notes);
        return a.Left == b.Left && Width(a) == Width(b) && a.Top != b.Top;
    });
    s.Do("look at the stacked children", [shot] { shot("tiled_horizontally"); });

    // Makes the notes the active child, which is the one the close button acts on below.
    s.Do("click into the notes", [&f] { Click(f.notesMemo); });
    s.Check("the notes are the active child", [&f] { return f.frame->ActiveMDIChild() == f.notes; });
    s.Do("type in the notes", [] {
        // Ctrl+End puts the caret after the existing text, so the new word is added at the end and
        // nothing is replaced.
        Press(VK_END, {VK_CONTROL});
        TypeRussian(" срочно");
    });
    s.WaitFor("the notes are changed", [&f] { return f.notesMemo->Modified(); });
    s.Do("close the active child with the tool button", [&f] {
        SetKeyboardLayout(KeyboardLayout::UsEnglish);
        Click(f.closeChildButton);
    });
    // One question, one refusal and still two children: the close was tried exactly once and
    // stopped.
    s.Check("the notes were asked and refused to close", [&f] {
        return f.notesCloseQueries == 1 && f.closeRefusals == 1 && f.frame->MDIChildCount() == 2;
    });
    s.Check("the refusal shows on the frame's status line",
            [&f] { return f.frameStatus->SimpleText() == "Заметки не сохранены: окно не закрыто"; });
    s.Do("minimise all", [&f] { Click(f.minimizeAllButton); });
    s.Check("both children are minimised",
            [&f] { return IsIconic(f.timetable->Handle()) && IsIconic(f.notes->Handle()); });
    s.Do("look at the minimised children", [shot] { shot("minimized"); });

    s.Do("right-click the frame's caption", [&f] {
        // The point is meant to hit the caption: 300 pixels from the left edge, 12 below the top.
        // The frame must be wider than 300 pixels for this.
        RECT r = WindowRect(f.frame);
        ClickAt(POINT{r.Left + 300, r.Top + 12}, MouseButton::Right);
    });
    s.WaitFor("the frame's system menu opens where the caption was pressed", [] { return MenuShown(); });
    s.Do("look at the system menu", [shot] { shot("system_menu"); });
    s.Do("Escape closes the menu", [] { Press(VK_ESCAPE); });
    // The menu has to be gone before Alt+F4 is sent, or it would receive the keys instead of the
    // frame.
    s.WaitFor("the system menu closes", [] { return !MenuShown(); });
    s.Do("Alt+F4 on the frame", [] { Press(VK_F4, {VK_MENU}); });
    // This is the second refusal, hence 2. One child is left because the timetable had already
    // closed when the notes refused.
    s.Check("the frame stays open while the notes refuse", [&f] {
        return Shown(f.frame) && !Application->Terminated() && f.closeRefusals == 2 && f.frame->MDIChildCount() == 1;
    });
    s.Do("save the notes and close the frame again", [&f] {
        // With the modified flag cleared the notes no longer refuse, so this Alt+F4 closes the
        // frame. No check follows; RunSelfTest judges the outcome once the loop has ended.
        f.notesMemo->SetModified(false);
        Press(VK_F4, {VK_MENU});
    });
}

}  // namespace

int RunSelfTest(const ScreenShooter& shoot, const std::string& prefix) {
    // The steps answer the platform's boxes by their Russian letters.
    SetUiLanguage(UiLanguage::Russian);
    DemoForms& f = Forms();
    Script script("forms demo");
    const auto shot = script.Screenshots(shoot, prefix);
    // The order of these calls is the order of the steps.
    AddCardSteps(script, f, shot);
    AddPopupSteps(script, f, shot);
    AddOpenSteps(script, f, shot);
    AddDialogSteps(script, f, shot);
    AddFrameSteps(script, f, shot);
    // Closing the frame ends the program; the end of the steps only ends a
    // program that is still running.
    bool stillRunning = false;
    // Runs when the steps are used up and the program is still going. The flag is a local held by
    // reference, which works because Run returns before this function does.
    script.Start([&stillRunning] {
        stillRunning = true;
        Application->Terminate();
    });
    Application->Run();
    // Has to come before Report, so that the failure counts in the exit code.
    if (stillRunning) script.Fail("closing the frame ends the program");
    return script.Report();
}

}  // namespace demo
