// In-place edits on a toolbar of the main frame: a click enters editing and
// shows the EDIT window over the edit box; Enter, Tab, Escape and a click
// elsewhere leave it, keeping the text as the manager's option says; Alt
// and F10 typed inside still reach the menus; long Cyrillic text is kept
// whole; the toolbar is drawn with the edit being edited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "ui/bars/controls/edit_controls.h"
#include "ui/bars/controls/tests/edit_controls_test_support.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using namespace platform;

// The tests here share one flow: BeginEditing clicks into an edit, keys go through the simulated
// screen, and Pump lets the resulting messages be handled before anything is checked. While
// editing, the typed text lives in the EDIT window and the item keeps its old text until the edit
// is left in a way that saves it. Tests that edit repeatedly clear the active bar window and put
// the focus back between rounds.
TEST_F(EditControlsTest, AClickShowsTheEditWindowOverTheEditBoxWithTheTextSelected) {
    TdxBarEditControl* control = EditControl();
    ASSERT_NE(control, nullptr);
    BeginEditing(edit);
    const HWND window = control->GetWindowHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(control->Focused());
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetFocus(), window);
    EXPECT_EQ(WindowText(edit), "Старый");
    // The window lies on the edit box, right of the caption.
    TRect place{};
    GetWindowRect(window, &place);
    // GetWindowRect answers in screen coordinates and the control's parts are relative to the
    // toolbar, so the corner is converted before comparing.
    const TPoint topLeft = WindowOf(editBar)->ScreenToClient({place.Left, place.Top});
    EXPECT_EQ(topLeft.X, control->Parts()[epEdit].Left);
    EXPECT_EQ(topLeft.Y, control->Parts()[epEdit].Top);
    EXPECT_GT(control->Parts()[epEdit].Left, control->ItemBounds().Left + 20);
    // The click selected the whole text: typing replaces it.
    SetKeyboardLayout(KeyboardLayout::Russian);
    ASSERT_TRUE(screen->TypeText("Новый"));
    Pump();
    // The two texts differ on purpose: the window has the new one, the item still the old one,
    // because nothing has committed it yet.
    EXPECT_EQ(WindowText(edit), "Новый");
    EXPECT_EQ(edit->Text(), "Старый");
    EXPECT_NE(std::find(events.begin(), events.end(), "CurChange"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "Enter"), events.end());
}

// CurrentText follows the EDIT window while the item's link is being edited and otherwise gives
// the item's own text. Text changes only when the edit is left with saving.
TEST_F(EditControlsTest, FocusControlEntersEditingAndTheItemReadsTheTextBeingTyped) {
    EXPECT_EQ(edit->CurrentText(), "Старый") << "no link active: the item's own text";
    EXPECT_EQ(edit->EditingLink(), nullptr);
    editBar->SetVisible(false);
    Pump();
    // With true passed, a link on a hidden bar doesn't count, so the call does nothing until the
    // bar is visible again.
    edit->FocusControl(true);
    Pump();
    EXPECT_EQ(edit->EditingLink(), nullptr) << "a hidden bar's edit is not focused when only visible ones count";
    editBar->SetVisible(true);
    Pump();
    edit->FocusControl(true);
    Pump();
    TdxBarEditControl* control = EditControl();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->Focused());
    EXPECT_EQ(GetFocus(), control->GetWindowHandle());
    EXPECT_EQ(edit->EditingLink(), editLink);
    SetKeyboardLayout(KeyboardLayout::Russian);
    ASSERT_TRUE(screen->TypeText("Новый"));
    Pump();
    EXPECT_EQ(edit->CurrentText(), "Новый");
    EXPECT_EQ(edit->Text(), "Старый");
    // The combo is not being edited, so typing in its neighbour must not show up in its current
    // text.
    EXPECT_EQ(combo->CurrentText(), "Городской") << "the combo is not the active link";
    Press(VK_RETURN);
    // Enter commits the typed text and ends editing, so there is no editing link afterwards.
    EXPECT_EQ(edit->Text(), "Новый");
    EXPECT_EQ(edit->EditingLink(), nullptr);
}

TEST_F(EditControlsTest, LeavingKeepsTheTextAsTheManagersOptionAndTheKeySay) {
    enum Leave { byEnter, byTab, byEscape, byCtrlEscape, byAltEscape, byClickOnTheCombo };
    struct Case {
        const char* name;
        bool alwaysSaveText;
        Leave leave;
        bool kept;
    };
    // Enter and Tab save and plain Escape discards under either setting. The option decides the
    // other ways out: Ctrl+Escape and a click on the combo discard without it and save with it.
    const std::vector<Case> cases = {
        {"Enter", false, byEnter, true},
        {"Tab", false, byTab, true},
        {"Escape", false, byEscape, false},
        {"Ctrl+Escape", false, byCtrlEscape, false},
        {"a click on the combo", false, byClickOnTheCombo, false},
        {"Enter, always saving", true, byEnter, true},
        {"Escape, always saving", true, byEscape, false},
        {"Ctrl+Escape, always saving", true, byCtrlEscape, true},
        {"Alt+Escape, always saving", true, byAltEscape, true},
        {"a click on the combo, always saving", true, byClickOnTheCombo, true},
    };
    SetKeyboardLayout(KeyboardLayout::Russian);
    const HWND focusBefore = GetFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->SetAlwaysSaveText(c.alwaysSaveText);
        // An earlier case may have saved the new text, so the old one is restored. Otherwise a
        // discarded edit would look like a kept one.
        edit->SetText("Старый");
        BeginEditing(edit);
        ASSERT_TRUE(EditControl()->Focused());
        ASSERT_TRUE(screen->TypeText("Новый"));
        Pump();
        switch (c.leave) {
        case byEnter: Press(VK_RETURN); break;
        case byTab: Press(VK_TAB); break;
        case byEscape: Press(VK_ESCAPE); break;
        case byCtrlEscape: Chord(VK_CONTROL, VK_ESCAPE); break;
        case byAltEscape: Chord(VK_MENU, VK_ESCAPE); break;
        case byClickOnTheCombo: BeginEditing(combo); break;
        }
        // The control is looked up again instead of being held across the key press, during which
        // the bar might have replaced it.
        EXPECT_FALSE(EditControl()->Focused());
        EXPECT_FALSE(IsWindowVisible(EditControl()->GetWindowHandle()));
        EXPECT_EQ(edit->Text(), c.kept ? "Новый" : "Старый");
        // The focus left the hidden window: back where it was, or for the
        // combo (Tab moves the selection on to it, and a selected edit-like
        // control takes the focus).
        EXPECT_EQ(GetFocus(), c.leave == byClickOnTheCombo || c.leave == byTab ? EditWindowOf(combo) : focusBefore);
        // Tab and the click leave the combo active and focused. Clearing the active bar window and
        // restoring the focus gives the next case the same start.
        SetActiveBarWindow(nullptr, nullptr);
        platform::SetFocus(focusBefore);
        Pump();
    }
}

// The manager remembers the focused window when editing starts, unless it
// locks focus changes; editing ends and forgets it also while the form is
// being deactivated (the window system moves the focus then).
TEST_F(EditControlsTest, TheManagerRemembersTheFocusUnlessItLocksFocusChanges) {
    enum Kind { plain, locked, deactivated };
    struct Case {
        const char* name;
        Kind kind;
        bool remembered;
    };
    const std::vector<Case> cases = {
        {"plain", plain, true},
        {"focus changes locked", locked, false},
        {"the form deactivated", deactivated, true},
    };
    // The focus is placed in a child form so that there is a known window, other than the edit,
    // for the manager to remember.
    const HWND focusBefore = AddChild("Маршруты").form->Handle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SetFocus(focusBefore);
        Pump();
        // The lock must be set before editing starts, because that is when the focus is
        // remembered.
        if (c.kind == locked) manager->LockFocusChanges();
        BeginEditing(edit);
        ASSERT_TRUE(EditControl()->Focused());
        EXPECT_EQ(manager->FocusBeforeEditing(), c.remembered ? focusBefore : nullptr);
        // This case ends editing by deactivation alone, without a key press. The others leave by
        // Enter, and the checks after the branch hold for both ways.
        if (c.kind == deactivated) {
            manager->SetMainFormActive(false);
            EXPECT_FALSE(manager->InSpecialFocusState());
        } else {
            Press(VK_RETURN);
        }
        EXPECT_FALSE(EditControl()->Focused());
        EXPECT_EQ(manager->FocusBeforeEditing(), nullptr);
        // The lock is released exactly once for the one time it was taken, and the next line
        // confirms that none is left over for later cases.
        if (c.kind == locked) manager->UnlockFocusChanges();
        EXPECT_FALSE(manager->IsFocusChangeLocked());
        manager->SetMainFormActive(true);
        SetActiveBarWindow(nullptr, nullptr);
    }
}

// Alt and F10 are the standard Windows keys for entering the menu bar. The edit has the keyboard
// focus, so it has to give up editing and pass them on. The first menu item must then be selected.
TEST_F(EditControlsTest, AltAndF10TypedInsideLeaveTheEditForTheMainMenu) {
    for (UINT key : {static_cast<UINT>(VK_MENU), static_cast<UINT>(VK_F10)}) {
        SCOPED_TRACE(key);
        BeginEditing(edit);
        ASSERT_TRUE(EditControl()->Focused());
        Press(key);
        EXPECT_FALSE(EditControl()->Focused());
        TdxBarItemControl* selected = Selected(menuBar);
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->Item()->Caption(), "&Маршрут");
        // Escape leaves the menu bar, so the second key starts with nothing selected there.
        Press(VK_ESCAPE);
        EXPECT_EQ(Selected(menuBar), nullptr);
        SetActiveBarWindow(nullptr, nullptr);
        platform::SetFocus(form->Handle());
        Pump();
    }
}

TEST_F(EditControlsTest, ALongCyrillicTextIsKeptWholeWithinTheLimit) {
    std::string longText;
    // Even positions get one letter and odd positions the other, 500 of each. Every letter takes
    // two bytes in UTF-8, so the text is 2000 bytes long and 2002 after one more letter is typed.
    for (int i = 0; i < 1000; ++i) longText += i % 2 ? "ж" : "Ё";
    edit->SetText(longText);
    BeginEditing(edit);
    // The strings are compared inside ASSERT_TRUE so that a failure doesn't print both long texts
    // in full.
    ASSERT_TRUE(WindowText(edit) == longText);
    // The click selected the whole text, and typing would replace it. End drops the selection and
    // puts the caret behind the last letter.
    Press(VK_END);
    SetKeyboardLayout(KeyboardLayout::Russian);
    ASSERT_TRUE(screen->TypeText("я"));
    Pump();
    Press(VK_RETURN);
    EXPECT_TRUE(edit->Text() == longText + "я") << edit->Text().size() << " bytes";
    // A limit counts characters, not bytes, and is never passed.
    SetActiveBarWindow(nullptr, nullptr);
    platform::SetFocus(form->Handle());
    Pump();
    edit->SetMaxLength(5);
    editBar->SetVisible(false);
    editBar->SetVisible(true);
    Pump();
    edit->SetText("");
    BeginEditing(edit);
    ASSERT_TRUE(screen->TypeText("Городской"));
    Pump();
    Press(VK_RETURN);
    // Nine letters are typed against a limit of five. The first five stay, which is ten bytes, so
    // a limit counted in bytes would have cut the word after two letters.
    EXPECT_EQ(edit->Text(), "Город");
}

TEST_F(EditControlsTest, TheToolbarShowsTheEditBeingEdited) {
    edit->SetText("Городской");
    BeginEditing(edit);
    // End also removes the selection highlight, so the background sampled below isn't painted in
    // the selection colour.
    Press(VK_END);
    SetKeyboardLayout(KeyboardLayout::Russian);
    ASSERT_TRUE(screen->TypeText(" 12"));
    Pump();
    SaveScreen("edit_being_edited.png");
    // The edit window paints on the painter's edit background.
    TdxBarEditControl* control = EditControl();
    const TRect box = control->Parts()[epEdit];
    // The sample lies three pixels inside the right border at half height, clear of the short text
    // at the left. For a box from 100 to 200 and 4 to 24 that is the point (197, 14).
    const std::uint32_t pixel = ScreenPixelAt(WindowOf(editBar), {box.Right - 3, (box.Top + box.Bottom) / 2});
    EXPECT_EQ(pixel, ScreenColor(COLOR_WINDOW));
}

// Sizing is offered only while customizing and only near the right border; the middle of the
// control is no sizing point even then.
TEST_F(EditControlsTest, DraggingTheEditsBorderWhileCustomizingSetsTheLinksWidth) {
    TdxBarEditControl* control = EditControl();
    const TRect bounds = control->ItemBounds();
    EXPECT_FALSE(control->IsSizingPoint({bounds.Right - 2, bounds.Top + 3}));
    manager->SetCustomizing(true);
    Pump();
    // The control is fetched again after Pump, so a control replaced on entering customizing isn't
    // used through the old pointer.
    control = EditControl();
    ASSERT_TRUE(control->IsSizingPoint({bounds.Right - 2, bounds.Top + 3}));
    EXPECT_FALSE(control->IsSizingPoint({(bounds.Left + bounds.Right) / 2, bounds.Top + 3}));
    control->BeginSizing({bounds.Right - 2, bounds.Top + 3});
    // Far to the left: the caption and 20 pixels of edit stay.
    control->DoSizing({bounds.Left + 5, bounds.Top + 3});
    // Dragging almost to the left border would leave no room for the caption, so the width stops
    // at the caption area plus 20 pixels.
    EXPECT_EQ(control->SizingWidth(), control->CalcTextAreaWidth() + 20);
    control->DoSizing({bounds.Right + 40, bounds.Top + 3});
    TRect editBox;
    control->GetEditRect(editBox);
    // The pointer ends 40 pixels beyond the right border but 42 from where it was pressed. The
    // expected width counts 40, so the border follows the pointer's position, not the distance
    // moved: an edit box of 100 becomes 140.
    const int expected = editBox.Width() + 40;
    control->EndSizing(true);
    // The new width is stored in the link, not the item, and is that of the edit box without the
    // caption.
    EXPECT_EQ(editLink->UserWidth(), expected);
    manager->SetCustomizing(false);
}

}  // namespace
}  // namespace bars::testing
