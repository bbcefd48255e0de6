// The text editor on the headless screen: insertion under the maximum
// length (only the inserted text is cut, counted in characters), typing and
// the keys, incremental search, the password and the clipboard, the text
// messages, the focus around an activation by key, and the place of the text
// in an editor in place.
#include "ui/editors/text_edit.h"

#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/std_edit.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/clipboard.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "ui/editors/inner_text_edit.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors/tests/text_edit_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

// Drives text editors on a headless screen and checks what a user or a host would find afterwards:
// text, caret, clipboard, focus, window styles and pixels. The fixture owns one form with a plain
// edit on it as a second place for the focus, and its helpers pump the message loop after an
// action, so that posted messages are handled before a test looks. Focus on the plain edit ends
// editing, which is how the tests make an editor validate. The keyboard layout, the clipboard and
// the beep counter are shared state, so tests set or sample them before use. The probes for
// activation by key wrap the inner window's procedure and put it back before the locals it
// captures go away.
class TextEditTest : public EditorsTest {
protected:
    // The plain edit sits at 150, below the four rows that Add fills first (10, 40, 70 and 100,
    // each 21 high). The layout starts as US English; tests that type Cyrillic switch it
    // themselves.
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        SetKeyboardLayout(KeyboardLayout::UsEnglish);
        form = new TForm(Application);
        form->SetBounds(20, 20, 400, 200);
        sink = new TEdit(form);
        sink->SetParent(form);
        sink->SetBounds(10, 150, 80, 22);
    }
    // Deleting the form frees the controls it owns, so a test need not delete its editors. The
    // layout is put back because several tests leave it Russian.
    void TearDown() override {
        delete form;
        SetKeyboardLayout(KeyboardLayout::UsEnglish);
        EditorsTest::TearDown();
    }
    // Rows are 30 apart and editors 21 high, so they do not overlap: the first goes to 10, the
    // second to 40. The caller's own type comes back, which lets a test reach the members of a
    // derived editor.
    template <class T = TcxTextEdit>
    T* Add(T* edit) {
        edit->SetParent(form);
        edit->SetBounds(10, 10 + 30 * count++, 160, 21);
        return edit;
    }
    TcxTextEdit* AddEdit() { return Add(new TcxTextEdit(form)); }
    // The form is shown first because a window has to be visible to take the focus. Called with
    // the plain edit, this takes the focus from the editor under test.
    void Focus(TWinControl* control) {
        form->Show();
        control->SetFocus();
        HeadlessBackend::ProcessMessages();
    }
    // A failed assertion leaves only this helper, not the test that called it, so a later
    // expectation may fail as well.
    void Type(const std::string& text) {
        ASSERT_TRUE(screen->TypeText(text));
        HeadlessBackend::ProcessMessages();
    }
    void Press(UINT vk) {
        screen->PressKey(vk);
        HeadlessBackend::ProcessMessages();
    }
    // Yields an empty string when the clipboard does not open. The tests compare with non-empty
    // text, so a failed open shows as a mismatch.
    static std::string Clipboard() {
        std::string text;
        if (OpenClipboard(nullptr)) {
            GetClipboardText(&text);
            CloseClipboard();
        }
        return text;
    }
    // EmptyClipboard comes before the new text, so nothing that an earlier test or an earlier copy
    // left there remains.
    static void SetClipboard(const std::string& text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        SetClipboardText(text);
        CloseClipboard();
    }

    TForm* form = nullptr;
    TEdit* sink = nullptr;
    // Editors placed so far, which gives the next row. Deleting an editor does not give its row
    // back.
    int count = 0;
};

TEST_F(TextEditTest, InsertionCutsOnlyTheInsertedTextToTheRoomLeft) {
    struct Case {
        int maxLength;
        std::string text;
        int selStart, selLength;
        std::string insert;
        std::string result;
        int caret;
        // False only where nothing at all goes in, which must be answered with a beep. Text that
        // is cut but partly inserted counts as accepted and stays silent.
        bool accepted;
    };
    // The room is the maximum less the characters that stay. In the third row 5 - (5 - 2) = 2, so
    // "XY" replaces "bc" and the caret lands at 1 + 2 = 3. In the fifth, seven letters leave 12 -
    // 7 = 5 characters, which are " № 12"; a count in bytes would find no room. A maximum of 0
    // sets no limit.
    const Case cases[] = {
        {5, "abcde", 2, 0, "XY", "abcde", 2, false},
        {5, "abc", 1, 0, "XYZ", "aXYbc", 3, true},
        {5, "abcde", 1, 2, "XYZ", "aXYde", 3, true},
        {4, "ab", 0, 2, "123456", "1234", 4, true},
        {12, "Маршрут", 7, 0, " № 12345", "Маршрут № 12", 12, true},
        {12, "Маршрут", 3, 0, "ЫЫЫЫЫЫЫ", "МарЫЫЫЫЫшрут", 8, true},
        {0, "ab", 2, 0, "cd", "abcd", 4, true},
    };
    TcxTextEdit* edit = AddEdit();
    Focus(edit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " + " + c.insert);
        // One editor serves every row, so the limit goes in before the text: the seven letters of
        // the fifth row must not meet the 4 of the row before.
        edit->Properties()->SetMaxLength(c.maxLength);
        edit->SetText(c.text);
        edit->SetSelection(c.selStart, c.selLength);
        // The counter runs on for the whole screen, so only its growth over this one insertion
        // tells whether it beeped.
        const int beeps = screen->beeps();
        edit->ReplaceSelection(c.insert);
        EXPECT_EQ(edit->DisplayText(), c.result);
        EXPECT_EQ(edit->SelStart(), c.caret);
        EXPECT_EQ(screen->beeps() > beeps, !c.accepted);
    }
}

TEST_F(TextEditTest, TypingStopsAtTheMaximumLengthInCharacters) {
    SetKeyboardLayout(KeyboardLayout::Russian);
    TcxTextEdit* edit = AddEdit();
    edit->Properties()->SetMaxLength(4);
    Focus(edit);
    // Seven letters meet a limit of four. In UTF-8 the four that stay take eight bytes, so a limit
    // counted in bytes would stop after two.
    Type("Маршрут");
    EXPECT_EQ(edit->DisplayText(), "Марш");
}

TEST_F(TextEditTest, UpperCaseAppliesToCyrillicTyping) {
    SetKeyboardLayout(KeyboardLayout::Russian);
    TcxTextEdit* edit = AddEdit();
    edit->Properties()->SetCharCase(ecUpperCase);
    Focus(edit);
    // The case mapping has to reach beyond ASCII; one that knew only the Latin letters would leave
    // this text as typed.
    Type("маршрут");
    EXPECT_EQ(edit->DisplayText(), "МАРШРУТ");
}

TEST_F(TextEditTest, TheValueFollowsTheTextWhenTheEditorIsLeft) {
    TcxTextEdit* edit = AddEdit();
    int changes = 0, valueChanges = 0;
    // The change event comes once for each typed character, hence five for "route", while the
    // value event waits until the editor is left.
    edit->Properties()->OnChange = [&](TObject*) { ++changes; };
    edit->Properties()->OnEditValueChanged = [&](TObject*) { ++valueChanges; };
    Focus(edit);
    Type("route");
    EXPECT_EQ(changes, 5);
    EXPECT_TRUE(edit->Modified());
    // Leaving the editor moves the typed text into its value, with a single value event for the
    // whole word.
    Focus(sink);
    EXPECT_EQ(edit->EditValue().ToString(), "route");
    EXPECT_EQ(valueChanges, 1);
    EXPECT_EQ(edit->Text(), "route");
}

TEST_F(TextEditTest, KeysWithoutLookupItems) {
    TcxTextEdit* edit = AddEdit();
    edit->SetBeepOnEnter(false);
    Focus(edit);
    Type("abcd");
    edit->SetSelection(1, 2);
    Press(VK_LEFT);
    EXPECT_EQ(edit->SelStart(), 1) << "Left collapses the selection to its start";
    EXPECT_EQ(edit->SelLength(), 0);
    // Left has collapsed the selection, so the same two characters are selected again. Right then
    // goes to their end, 1 + 2 = 3.
    edit->SetSelection(1, 2);
    Press(VK_RIGHT);
    EXPECT_EQ(edit->SelStart(), 3);
    EXPECT_EQ(edit->SelLength(), 0);
    Press(VK_UP);
    Press(VK_DOWN);
    EXPECT_EQ(edit->SelStart(), 3) << "Up and Down are consumed and do not move the caret";
    Press(VK_TAB);
    EXPECT_EQ(edit->DisplayText(), "abcd") << "Tab inserts nothing";
    const int beeps = screen->beeps();
    // Tab may have moved the focus on, so the editor takes it back before Enter is pressed.
    edit->SetFocus();
    Press(VK_RETURN);
    EXPECT_EQ(edit->DisplayText(), "abcd");
    EXPECT_EQ(screen->beeps(), beeps) << "Enter is swallowed without a beep";
}

TEST_F(TextEditTest, ListOnlyIncrementalSearchSelectsTheCompletedTail) {
    auto* edit = Add(new TStyledEdit(form, edsListOnly));
    // Line breaks separate the items: "Alpha" gets index 0 and "Beta" index 1.
    edit->ActiveProperties()->LookupItems()->SetText("Alpha\nBeta");
    Focus(edit);
    // The search ignores case: "b" finds "Beta", whose own spelling is shown. The one typed
    // character stays before the selection and the completed "eta" is selected, so start is 1 and
    // length 3.
    Type("b");
    EXPECT_EQ(edit->DisplayText(), "Beta");
    EXPECT_EQ(edit->InnerTextEdit()->GetSelStart(), 1);
    EXPECT_EQ(edit->InnerTextEdit()->GetSelLength(), 3);
    EXPECT_EQ(edit->ItemIndex(), 1);
    Type("x");
    EXPECT_EQ(edit->DisplayText(), "Beta") << "a character that finds nothing is swallowed";
    EXPECT_EQ(edit->InnerTextEdit()->GetSelLength(), 3);
    // The arrows step through the items here because TStyledEdit answers true from
    // CanNavigateLookup. From index 1, Up goes to "Alpha" and Down comes back.
    Press(VK_UP);
    EXPECT_EQ(edit->DisplayText(), "Alpha");
    Press(VK_DOWN);
    EXPECT_EQ(edit->DisplayText(), "Beta");
}

TEST_F(TextEditTest, FreeTextIncrementalSearchKeepsTheTypedSpelling) {
    SetKeyboardLayout(KeyboardLayout::Russian);
    TcxTextEdit* edit = AddEdit();
    edit->Properties()->LookupItems()->SetText("До 1р\nДо 50р");
    Focus(edit);
    // The first three characters fit both items and the 5 leaves only the second. Four characters
    // are typed, so the completed "0р" is selected from 4 with length 2, and the small first
    // letter stays as typed until validation.
    Type("до 5");
    EXPECT_EQ(edit->DisplayText(), "до 50р");
    EXPECT_EQ(edit->SelStart(), 4);
    EXPECT_EQ(edit->SelLength(), 2);
    Focus(sink);
    EXPECT_EQ(edit->EditValue().ToString(), "До 50р") << "the item's own spelling is kept on validation";
}

TEST_F(TextEditTest, ItemIndexIsRangeCheckedAfterTheItemsShrink) {
    auto* edit = Add(new TStyledEdit(form, edsListOnly));
    TStringList* items = edit->ActiveProperties()->LookupItems();
    items->SetText("a\nb\nc");
    // The editor itself serves as the item's object, simply as a pointer that is not null and easy
    // to recognise.
    items->AddObject("d", edit);
    edit->SetItemIndex(3);
    ASSERT_EQ(edit->ItemIndex(), 3);
    EXPECT_EQ(edit->GetItemObject(), edit);
    // Without its handler the list does not announce the deletion. The index 3 set above then lies
    // beyond the three items left (0 to 2), and reading it has to notice that.
    items->OnChange = nullptr;
    items->Delete(3);
    EXPECT_EQ(edit->ItemIndex(), -1);
    EXPECT_EQ(edit->GetItemObject(), nullptr);
}

TEST_F(TextEditTest, PasswordShowsNothingToTheClipboard) {
    TcxTextEdit* edit = AddEdit();
    edit->Properties()->SetEchoMode(eemPassword);
    edit->SetText("12345");
    Focus(edit);
    // The marker shows that copy and cut neither write the password nor empty the clipboard.
    SetClipboard("before");
    edit->SelectAllText();
    // Both ways in are tried: the messages go to the inner window while it has the focus, and
    // further down to the editor itself after the focus has left.
    SendMessage(edit->InnerTextEditControl()->Handle(), WM_COPY, 0, 0);
    SendMessage(edit->InnerTextEditControl()->Handle(), WM_CUT, 0, 0);
    EXPECT_EQ(Clipboard(), "before");
    EXPECT_EQ(edit->DisplayText(), "12345");
    Focus(sink);
    SendMessage(edit->Handle(), WM_COPY, 0, 0);
    SendMessage(edit->Handle(), WM_CUT, 0, 0);
    EXPECT_EQ(Clipboard(), "before");
    EXPECT_EQ(edit->DisplayText(), "12345");
}

TEST_F(TextEditTest, CopyCutAndPasteGoThroughTheEditor) {
    TcxTextEdit* edit = AddEdit();
    edit->Properties()->SetMaxLength(6);
    edit->SetText("abcd");
    Focus(edit);
    edit->SetSelection(1, 2);
    SendMessage(edit->Handle(), WM_CUT, 0, 0);
    EXPECT_EQ(Clipboard(), "bc");
    EXPECT_EQ(edit->DisplayText(), "ad");
    // Set only after the cut has been checked, since the cut puts its own text on the clipboard.
    SetClipboard("XYZWV");
    edit->SetSelection(1, 0);
    // Two characters are left of a maximum of six, so four of the five pasted ones fit. They go in
    // between "a" and "d", and "d" is kept.
    SendMessage(edit->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(edit->DisplayText(), "aXYZWd") << "only the pasted text is cut to the room left";
}

TEST_F(TextEditTest, GetTextNeverCutsInsideACharacter) {
    TcxTextEdit* edit = AddEdit();
    edit->SetText("Мир");
    // The filler shows which bytes a call has written.
    char buffer[8] = "xxxxxxx";
    // A size of 0 leaves no room even for the terminator, so the buffer must stay untouched.
    EXPECT_EQ(SendMessage(edit->Handle(), WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(buffer[0], 'x');
    // Four bytes hold three and the terminator. "М" takes two and the next letter would need four,
    // so the copy stops at two instead of splitting it.
    EXPECT_EQ(SendMessage(edit->Handle(), WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_STREQ(buffer, "М");
    EXPECT_EQ(SendMessage(edit->Handle(), WM_GETTEXT, 8, reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_STREQ(buffer, "Мир");
    // Length here is in bytes without the terminator, six for three letters, unlike the maximum
    // length and the caret, which count characters.
    EXPECT_EQ(SendMessage(edit->Handle(), WM_GETTEXTLENGTH, 0, 0), 6);
}

TEST_F(TextEditTest, InnerEditWindowStylesFollowTheProperties) {
    TcxTextEdit* edit = AddEdit();
    edit->Properties()->Alignment()->SetHorz(taRightJustify);
    edit->Properties()->SetEchoMode(eemPassword);
    edit->SetText("abc");
    form->Show();
    const HWND inner = edit->InnerTextEditControl()->Handle();
    // Both bits are masked but only the password bit is expected, so the same comparison proves
    // that ES_RIGHT is absent.
    EXPECT_EQ(GetWindowLongPtr(inner, GWL_STYLE) & (ES_PASSWORD | ES_RIGHT), ES_PASSWORD)
        << "left-aligned while editing, password echo";
    EXPECT_EQ(SendMessage(inner, EM_GETPASSWORDCHAR, 0, 0), u'*');
    edit->Properties()->SetUseLeftAlignmentOnEditing(false);
    // The handle is asked for again, since a change of alignment can make the control create its
    // window anew.
    EXPECT_TRUE(GetWindowLongPtr(edit->InnerTextEditControl()->Handle(), GWL_STYLE) & ES_RIGHT);
}

// A numeric kind that groups the digits of its text while the user types.
class TGroupedProperties : public TcxTextEditProperties {
public:
    using TcxTextEditProperties::TcxTextEditProperties;
    bool IsNumeric() override { return true; }
    bool IsThousandSeparatorUsed(bool) override { return true; }
};

class TGroupedEdit : public TcxCustomTextEdit {
public:
    // The grouping properties are installed during construction, so the editor groups from its
    // first character. The unique pointer hands their ownership over.
    explicit TGroupedEdit(TComponent* owner) : TcxCustomTextEdit(owner) {
        UseProperties(std::make_unique<TGroupedProperties>(this));
    }
};

TEST_F(TextEditTest, TheCaretStaysAfterTheSameDigitWhenSeparatorsGoIn) {
    TFormatSettings settings = FormatSettings();
    // The no-break space takes two bytes in UTF-8 but counts as one character, so "1 234" has the
    // caret after the 4 at 5, not at 6.
    settings.ThousandSeparator = "\u00A0";
    settings.DecimalSeparator = ',';
    // Puts the changed settings in force until the end of the test, so other tests do not see
    // these separators.
    TFormatSettingsGuard guard(settings);
    auto* edit = Add(new TGroupedEdit(form));
    Focus(edit);
    Type("1234");
    EXPECT_EQ(edit->DisplayText(), "1\u00A0234");
    EXPECT_EQ(edit->SelStart(), 5) << "after the 4, past the separator";
    // The caret stands between the 1 and the separator. The 5 becomes the second digit, so the
    // caret has to stop at 2, before the separator.
    edit->SetSelection(1, 0);
    Type("5");
    EXPECT_EQ(edit->DisplayText(), "15\u00A0234");
    EXPECT_EQ(edit->SelStart(), 2) << "after the typed 5";
}

TEST_F(TextEditTest, TheInnerEditIgnoresBoundsWhileLocked) {
    TcxTextEdit* edit = AddEdit();
    form->Show();
    TcxCustomInnerTextEdit* inner = edit->InnerTextEditControl();
    // Width and height are stored in the Right and Bottom fields, so before.Right below is a width
    // and not an edge.
    const TRect before{inner->Left(), inner->Top(), inner->Width(), inner->Height()};
    edit->InnerTextEdit()->LockBounds(true);
    inner->SetBounds(0, 0, 5, 5);
    EXPECT_EQ(inner->Width(), before.Right);
    edit->InnerTextEdit()->LockBounds(false);
    edit->InnerTextEdit()->LockBounds(false);
    inner->SetBounds(0, 0, 5, 5);
    EXPECT_EQ(inner->Width(), 5) << "an unlock below zero leaves it unlocked";
}

TEST_F(TextEditTest, CaretCharIndexFindsTheCaret) {
    TcxTextEdit* edit = AddEdit();
    edit->SetText("abcdef");
    Focus(edit);
    // Covers the start, the middle and the place after the last of six characters. The editor has
    // the focus because a window shows a caret only while it has it.
    for (int at : {0, 3, 6}) {
        edit->SetSelection(at, 0);
        EXPECT_EQ(cxCaretCharIndex(edit->InnerTextEditControl()->Handle()), at);
    }
}

TEST_F(TextEditTest, ARightAlignedEditorEditsLeftAligned) {
    TcxTextEdit* edit = AddEdit();
    edit->Properties()->Alignment()->SetHorz(taRightJustify);
    edit->SetText("12");
    Focus(edit);
    const HWND inner = edit->InnerTextEditControl()->Handle();
    // Pixels are read in screen coordinates, so the inner control's corner is converted first.
    const TPoint origin = edit->InnerTextEditControl()->ClientToScreen({0, 0});
    // Columns are searched from the left until one holds a pixel that is not white; a selection's
    // background counts as well as a letter. The rows nearest the top and bottom edges are left
    // out.
    int firstInk = -1;
    for (int x = 0; x < edit->InnerTextEditControl()->Width() && firstInk < 0; ++x)
        for (int y = 2; y < edit->InnerTextEditControl()->Height() - 2; ++y)
            if ((screen->ScreenPixel(origin.X + x, origin.Y + y) & 0xFFFFFF) != 0xFFFFFF) {
                firstInk = x;
                break;
            }
    // Without this check a blank editor would pass, because -1 is also less than 10.
    EXPECT_GE(firstInk, 0);
    EXPECT_LT(firstInk, 10) << "the focused editor shows its text from the left";
    EXPECT_FALSE(GetWindowLongPtr(inner, GWL_STYLE) & ES_RIGHT);
}

// Notes when the activation's hook is taken off, so that a probe on the
// inner window can tell whether a message reached it before or after; may
// put the caret after the text once activated, as a kind of its own would.
class TUnhookProbe : public TcxTextEdit {
public:
    using TcxTextEdit::TcxTextEdit;
    // The extra steps run after the inherited activation but before the hook comes off, so they
    // change what the posted key will meet.
    void ActivateInPlace() override {
        TcxTextEdit::ActivateInPlace();
        // Three is the length of "abc", the text used with this flag.
        if (caretAtEnd) SetSelStart(3);
        if (focusElsewhere) focusElsewhere->SetFocus();
    }
    // The flag is raised before the inherited call, so a focus message delivered during the
    // unhooking already counts as after it. It is not lowered again, so a probe serves one
    // activation.
    void UnhookInnerEditWindowProc() override {
        unhooking = true;
        TcxTextEdit::UnhookInnerEditWindowProc();
    }
    bool caretAtEnd = false;
    TWinControl* focusElsewhere = nullptr;
    bool unhooking = false;
};

// The inner window gets its focus message once, after the activation by key,
// and does not select the text then; the posted key replaces what the
// activation selected or goes where it put the caret, and the inner window
// keeps its AutoSelect.
TEST_F(TextEditTest, ActivationByKeyTellsTheInnerWindowOfItsFocusOnceItIsOver) {
    struct Case {
        bool inplace;
        bool autoSelect;
        bool caretAtEnd;
        const char* typed;
    };
    // Where AutoSelect holds, "abc" is selected and the key replaces it, giving "x". Without it
    // the caret is at the start, giving "xabc"; with the caret moved to the end the selection is
    // gone and the result is "abcx".
    for (const Case c : {Case{true, true, false, "x"}, Case{true, false, false, "xabc"},
                         Case{false, true, false, "x"}, Case{false, true, true, "abcx"}}) {
        SCOPED_TRACE(::testing::Message() << "in place " << c.inplace << ", AutoSelect " << c.autoSelect
                                          << ", caret at the end " << c.caretAtEnd);
        auto* edit = Add(new TUnhookProbe(form, c.inplace));
        edit->caretAtEnd = c.caretAtEnd;
        edit->Properties()->SetAutoSelect(c.autoSelect);
        edit->SetText("abc");
        form->Show();
        HeadlessBackend::ProcessMessages();
        TWinControl* inner = edit->InnerTextEditControl();
        const bool innerAutoSelect = edit->InnerTextEdit()->GetAutoSelect();
        // Kept both to pass messages on and to put back at the end of the round.
        const TWndMethod own = inner->WindowProc;
        std::vector<bool> focusArrivals;  // per focus message: after the unhook began
        inner->WindowProc = [&](TMessage& m) {
            if (m.Msg == WM_SETFOCUS) focusArrivals.push_back(edit->unhooking);
            own(m);
        };
        edit->ActivateByKey(u'x');
        HeadlessBackend::ProcessMessages();
        // One entry means one focus message; its value true means that it came after the unhooking
        // began.
        EXPECT_EQ(focusArrivals, std::vector<bool>{true});
        EXPECT_EQ(GetFocus(), inner->Handle());
        EXPECT_TRUE(edit->Focused());
        EXPECT_EQ(edit->DisplayText(), c.typed);
        EXPECT_EQ(edit->InnerTextEdit()->GetSelLength(), 0);
        // The caret stands right after the typed key: 1 for "xabc", 4 for "abcx".
        EXPECT_EQ(edit->InnerTextEdit()->GetSelStart(), static_cast<int>(std::string(c.typed).find('x')) + 1);
        EXPECT_EQ(edit->InnerTextEdit()->GetAutoSelect(), innerAutoSelect);
        // The replacement refers to locals of this round, so it goes before they do. The focus
        // then moves away and the editor is deleted, so the next round starts with nothing active.
        inner->WindowProc = own;
        sink->SetFocus();
        delete edit;
    }
}

// A focus that left the inner window while the activation held its messages
// is not reported to it afterwards: the form's active control stays the one
// that has the focus.
TEST_F(TextEditTest, AFocusLostDuringTheActivationIsNotReportedAfterwards) {
    auto* edit = Add(new TUnhookProbe(form, true));
    edit->focusElsewhere = sink;
    form->Show();
    HeadlessBackend::ProcessMessages();
    TWinControl* inner = edit->InnerTextEditControl();
    const TWndMethod own = inner->WindowProc;
    int focusMessages = 0;
    inner->WindowProc = [&](TMessage& m) {
        if (m.Msg == WM_SETFOCUS) ++focusMessages;
        own(m);
    };
    edit->ActivateByKey(u'x');
    // The focus has gone to the plain edit before the hook comes off, so there is nothing left to
    // report. A late message would make the form take the inner window for its active control.
    EXPECT_EQ(focusMessages, 0);
    EXPECT_EQ(GetFocus(), sink->Handle());
    EXPECT_EQ(form->ActiveControl(), sink);
    // The editor lives until TearDown, longer than the locals the replacement refers to.
    inner->WindowProc = own;
}

// An editor in place has no border of its own, even focused with hot
// tracking (its host's cell draws the frame), and keeps its text the
// content offsets given in from its edges, or one pixel without them.
TEST_F(TextEditTest, AnEditorInPlaceKeepsItsTextTheContentOffsetsIn) {
    struct Case {
        const char* name;
        // Tells offsets that were never set from offsets of zero: the first give the one pixel
        // margin, the second none.
        bool given;
        TRect offsets;
        TPoint text;
    };
    const Case cases[] = {
        {"none given", false, {}, {1, 1}},
        {"given", true, {5, 3, 2, 2}, {5, 3}},
        {"none at all", true, {0, 0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* edit = Add(new TcxTextEdit(form, true));
        edit->GetStyle()->SetBorderStyle(foundation::cbsNone);
        edit->GetStyle()->SetHotTrack(true);
        edit->SetEditValue(Variant("Рынок"));
        if (c.given) edit->SetContentOffsets(c.offsets);
        Focus(edit);
        const TRect client = edit->ViewInfo()->ClientRect;
        // The client area fills the whole editor, which shows that no border takes space at any
        // side.
        EXPECT_EQ(client, (TRect{0, 0, edit->Width(), edit->Height()}));
        TWinControl* inner = edit->InnerControl();
        EXPECT_EQ((TPoint{inner->Left(), inner->Top()}), c.text);
        // The right edge is checked through the width: of 160 pixels, the text ends at 158 with an
        // offset of 2, at 159 with none given and at 160 with zero.
        EXPECT_EQ(inner->Left() + inner->Width(), edit->Width() - (c.given ? c.offsets.Right : 1));
    }
}

}  // namespace
}  // namespace editors::testing
