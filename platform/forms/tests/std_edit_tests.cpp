// Edits: typed and set text reported by OnChange, limits and read-only
// input, the selection in UTF-16 units, the clipboard and undo, and what
// survives a re-created window.
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/std_edit.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "platform/user/message_loop.h"

namespace platform::testing {
namespace {

// Types into edits, sets their text from code and checks what they hold and report. The difference
// between the two sources matters throughout: both call OnChange, but only typing marks the text
// as modified. MakeForm must come first, as it creates the two edits and gives the first one the
// focus, so typed keys go there. Positions and lengths count UTF-16 units while the strings are
// UTF-8, so a Cyrillic letter is one unit but two bytes.
class StdEditTest : public FormsTest {
protected:
    // A shown form with two edits, the first one focused.
    void MakeForm() {
        form = new TForm(Application);
        form->SetBounds(50, 50, 300, 200);
        edit = new TEdit(form);
        edit->SetBounds(10, 10, 200, 21);
        edit->SetParent(form);
        other = new TEdit(form);
        other->SetBounds(10, 40, 200, 21);
        other->SetParent(form);
        form->Show();
        Pump();
    }
    // All three stay null until MakeForm has run; the form owns both edits.
    TForm* form = nullptr;
    TEdit* edit = nullptr;
    TEdit* other = nullptr;
};

TEST_F(StdEditTest, TypingCyrillicReportsEachChangeWithTheUtf8Text) {
    MakeForm();
    std::vector<std::string> changes;
    // The cast holds because this handler is set on an edit alone.
    edit->OnChange = [&](TObject* sender) { changes.push_back(static_cast<TEdit*>(sender)->Text()); };
    TypeRussian("Мир");
    screen->TypeText("!");
    Pump();
    // One report per typed character, each made when the new text can already be read.
    EXPECT_EQ(changes, (std::vector<std::string>{"М", "Ми", "Мир", "Мир!"}));
    EXPECT_TRUE(edit->Modified());
    screen->PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(changes.back(), "Мир");
}

TEST_F(StdEditTest, TextSetInCodeReportsOneChangeWithOrWithoutAWindow) {
    // It has an owner but no parent, so it has no window to hold its text.
    auto* loose = new TEdit(Application);
    int changes = 0;
    loose->OnChange = [&](TObject*) { ++changes; };
    loose->SetText("без окна");
    EXPECT_EQ(changes, 1);
    MakeForm();
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->SetText("с окном");
    EXPECT_EQ(changes, 2);
    // Setting the text it already has is no change and is not reported, so the count stays at 2.
    edit->SetText("с окном");
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(edit->Modified());
}

TEST_F(StdEditTest, MaxLengthAndReadOnlyLimitTyping) {
    MakeForm();
    // The limit counts letters and not bytes: the three that fit take six bytes in UTF-8.
    edit->SetMaxLength(3);
    TypeRussian("абвгд");
    EXPECT_EQ(edit->Text(), "абв");
    edit->SetReadOnly(true);
    // Read-only has to stop deleting as well as typing, so both are tried.
    screen->PressKey(VK_BACK);
    screen->TypeText("x");
    Pump();
    EXPECT_EQ(edit->Text(), "абв");
}

TEST_F(StdEditTest, TheSelectionCountsUtf16UnitsAndReplacesText) {
    MakeForm();
    edit->SetText("Щука и рак");
    // "Щука" fills units 0 to 3 and the space is 4, so "и" is unit 5. Counted in bytes it would be
    // 9.
    edit->SetSelStart(5);
    edit->SetSelLength(1);
    EXPECT_EQ(edit->SelText(), "и");
    edit->SetSelText("или");
    EXPECT_EQ(edit->Text(), "Щука или рак");
    // The cursor ends up behind the inserted text, 5 + 3 = 8, with nothing selected.
    EXPECT_EQ(edit->SelStart(), 8);
    EXPECT_EQ(edit->SelLength(), 0);
    edit->SelectAll();
    // The new text has 4 + 1 + 3 + 1 + 3 = 12 units.
    EXPECT_EQ(edit->SelLength(), 12);
}

TEST_F(StdEditTest, CutPasteAndUndoGoThroughTheClipboard) {
    MakeForm();
    edit->SetText("Маршрут 7");
    edit->SetSelStart(0);
    edit->SetSelLength(7);
    edit->CutToClipboard();
    EXPECT_EQ(edit->Text(), " 7");
    EXPECT_TRUE(edit->CanUndo());
    edit->Undo();
    EXPECT_EQ(edit->Text(), "Маршрут 7");
    // Undo restored the text of the first edit but left the clipboard alone, so the word that was
    // cut can still be pasted.
    other->PasteFromClipboard();
    EXPECT_EQ(other->Text(), "Маршрут");
    other->SelectAll();
    other->ClearSelection();
    EXPECT_EQ(other->Text(), "");
}

TEST_F(StdEditTest, TabIntoAnEditSelectsItsTextUnlessAutoSelectIsOff) {
    MakeForm();
    other->SetText("второй");
    screen->PressKey(VK_TAB);
    Pump();
    ASSERT_EQ(form->ActiveControl(), other);
    // All six letters of the text are selected on entry by Tab.
    EXPECT_EQ(other->SelLength(), 6);
    edit->SetText("первый");
    edit->SetAutoSelect(false);
    // Places the cursor inside the text, so the edit is entered with an empty selection of its own
    // and nothing may widen it.
    edit->SetSelStart(2);
    screen->PressKey(VK_TAB);
    Pump();
    ASSERT_EQ(form->ActiveControl(), edit);
    EXPECT_EQ(edit->SelLength(), 0);
}

TEST_F(StdEditTest, ARecreatedWindowKeepsTextModifiedFlagAndSelection) {
    MakeForm();
    // The text is typed and not set, because SetText would leave Modified false and the check
    // below would prove nothing.
    TypeRussian("Ёлка");
    edit->SetSelStart(1);
    edit->SetSelLength(2);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->SetPasswordChar(u'*');  // makes the window again
    EXPECT_EQ(SendMessage(edit->Handle(), EM_GETPASSWORDCHAR, 0, 0), u'*');
    EXPECT_EQ(edit->Text(), "Ёлка");
    EXPECT_TRUE(edit->Modified());
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelLength(), 2);
    // Moving the text to the new window is no change for the user of the control, so OnChange
    // stays silent.
    EXPECT_EQ(changes, 0);
    // The focus must pass to the new handle, or typing would no longer reach the edit.
    EXPECT_EQ(GetFocus(), edit->Handle());
}

TEST_F(StdEditTest, AltWithALetterInAnEditIsTheAcceleratorOfAnotherControl) {
    MakeForm();
    auto* apply = new TButton(form);
    apply->SetBounds(10, 100, 90, 25);
    apply->SetCaption("&Применить");
    apply->SetParent(form);
    int clicks = 0;
    apply->OnClick = [&](TObject*) { ++clicks; };
    // Alt stays down while the letter is typed, which turns it into an accelerator.
    screen->KeyDown(VK_MENU);
    TypeRussian("п");
    screen->KeyUp(VK_MENU);
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit->Text(), "");
    // The accelerator presses the button without moving the focus, so the next letter still goes
    // to the edit.
    EXPECT_EQ(form->ActiveControl(), edit);
    // Without Alt the letter is typed.
    TypeRussian("п");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit->Text(), "п");
}

TEST_F(StdEditTest, CharCaseConvertsTypedLetters) {
    MakeForm();
    edit->SetCharCase(ecUpperCase);
    TypeRussian("ключ");
    // Latin letters are converted too, and the space passes through unchanged.
    screen->TypeText(" k");
    Pump();
    EXPECT_EQ(edit->Text(), "КЛЮЧ K");
}

}  // namespace
}  // namespace platform::testing
