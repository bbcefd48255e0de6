// The calc edit on a form: the keypad opens without a loop of its own and
// closes with Enter, Esc and "=" under QuickClose, a keypad error gives the
// former text back, typed characters must keep a number, precision is at
// most 15, and a picture of the edits closed and open.
#include "ui/editors_ext/calc_edit.h"

#include <string>

#include "platform/user/keys.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors_ext/popup_calculator.h"
#include "ui/editors_ext/tests/number_edit_test_support.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors::testing {
namespace {

using namespace platform;

// Puts one calc edit on the form, which owns it. The expected texts in these tests use a comma as
// the decimal separator, so 7.5 is shown as "7,5".
class CalcEditTest : public NumberEditTest {
protected:
    void SetUp() override {
        NumberEditTest::SetUp();
        edit = new TcxCalcEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 150, 21);
    }
    // After this the keypad is open and typed characters work it as a calculator, starting from
    // the edit's value.
    void Open() {
        Focus(edit);
        Press(VK_F4);
        ASSERT_TRUE(edit->DroppedDown());
    }

    TcxCalcEdit* edit = nullptr;
};

// The keypad goes on from the value of the edit: 12, then "+3=", gives 15. The edit shows each
// result at once, while Value() is read after Tab has made the editor take its text over.
TEST_F(CalcEditTest, F4OpensTheKeypadWithoutALoopAndEnterAccepts) {
    edit->SetValue(12);
    Open();
    ASSERT_NE(edit->PopupWindow(), nullptr);
    EXPECT_FALSE(edit->PopupWindow()->ModalLoop());
    EXPECT_EQ(edit->Calculator()->Parent(), edit->PopupWindow());
    EXPECT_TRUE(edit->Calculator()->Visible());
    EXPECT_EQ(edit->Calculator()->KeyButton(), cbNone) << "the opening key is not the keypad's";
    Type("+3=");
    EXPECT_EQ(edit->DisplayText(), "15");
    Press(VK_RETURN);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->CloseReason(), crAccepted);
    Press(VK_TAB);
    EXPECT_DOUBLE_EQ(edit->Value(), 15);
}

// Closing with Escape reports crCancelled, closing with "=" under QuickClose reports crAccepted,
// and without QuickClose "=" just computes and leaves the keypad open.
TEST_F(CalcEditTest, EscCancelsAndEqualsClosesOnlyWithQuickClose) {
    edit->SetValue(2);
    Open();
    Press(VK_ESCAPE);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->CloseReason(), crCancelled);

    Open();
    Type("*4=");
    EXPECT_TRUE(edit->DroppedDown()) << "without QuickClose";
    EXPECT_EQ(edit->DisplayText(), "8");
    // Escape closes the keypad but the computed 8 stays in the edit; the next opening goes on from
    // it, which is why "+1=" gives 9 below and not 3.
    Press(VK_ESCAPE);

    edit->Properties()->SetQuickClose(true);
    // The setting reaches the existing calculator at once, without waiting for the popup to open
    // again.
    EXPECT_TRUE(edit->Calculator()->QuickClose());
    Open();
    Type("+1=");
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->CloseReason(), crAccepted);
    EXPECT_EQ(edit->DisplayText(), "9");
}

// Closing on the keypad's error text used to leave 0 in the edit: the text
// from the opening comes back, with a beep.
TEST_F(CalcEditTest, ClosingOnAnErrorGivesTheFormerTextBack) {
    edit->SetValue(7.5);
    Open();
    Type("/0=");
    ASSERT_EQ(edit->DisplayText(), foundation::ResolveResString(scxSCalcError));
    // The beeps are counted after the division by zero, so one made by the error itself does not
    // pass for the beep of closing.
    const int beeps = screen->beeps();
    Press(VK_RETURN);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(edit->DisplayText(), "7,5");
    EXPECT_GT(screen->beeps(), beeps);
    Press(VK_TAB);
    EXPECT_DOUBLE_EQ(edit->Value(), 7.5);
}

// The check itself is the text routine's; here the editor applies it to its
// text and selection, drops a refused character and beeps when asked.
TEST_F(CalcEditTest, TypedCharactersMustKeepANumber) {
    struct Case {
        const char* text;
        int selStart, selLength;
        char ch;
        bool valid;
    };
    const Case cases[] = {
        {"", 0, 0, '-', true}, {"-", 0, 0, '-', false}, {"5", 0, 1, '-', true}, {"12", 2, 0, 'e', false},
    };
    Focus(edit);
    // A character is judged by the text it would produce. A minus is fine in an empty text or in
    // place of the selected "5", but not after another minus, and "12e" is refused. A refused
    // character leaves the text as it was and beeps, so each row checks both signs.
    for (const Case& c : cases) {
        edit->SetText(c.text);
        edit->SetSelStart(c.selStart);
        edit->SetSelLength(c.selLength);
        const std::string before = edit->DisplayText();
        const int beeps = screen->beeps();
        Type(std::string(1, c.ch));
        EXPECT_EQ(edit->DisplayText() != before, c.valid) << c.text << " + " << c.ch;
        EXPECT_EQ(screen->beeps() > beeps, !c.valid) << c.text << " + " << c.ch;
    }
    edit->Properties()->SetBeepOnError(false);
    const int beeps = screen->beeps();
    // The last row left "12" in the edit with the caret at its end, so this is the same refused
    // "e", now without a sound.
    Type("e");
    EXPECT_EQ(screen->beeps(), beeps) << "no beep without BeepOnError";
    edit->SetText("3");
    edit->SetSelStart(1);
    Type(".");
    EXPECT_EQ(edit->DisplayText(), "3,") << "a point becomes the decimal separator";
}

// A text set on the edit is taken as written: the letter case of the text
// editor does not touch the exponent, and an error a derived check marked
// before the calc edit's validation does not hold the value back.
class MarkingCalcEdit : public TcxCalcEdit {
public:
    using TcxCalcEdit::TcxCalcEdit;
    // Marks an error before handing over, as an override might. The calc edit's own validation has
    // to start from no error, or the valid 42 would be held back.
    void DoValidate(Variant& displayValue, std::string& errorText, bool& error) override {
        error = true;
        TcxCalcEdit::DoValidate(displayValue, errorText, error);
    }
};

TEST_F(CalcEditTest, NewTextsAreTakenAsWrittenAndValidationStartsWithoutAnError) {
    edit->Properties()->SetCharCase(ecUpperCase);
    edit->SetText("1e5");
    EXPECT_EQ(edit->DisplayText(), "1e5");
    EXPECT_DOUBLE_EQ(edit->Value(), 100000);

    auto* marking = new MarkingCalcEdit(form);
    marking->SetParent(form);
    marking->SetBounds(10, 40, 150, 21);
    Focus(marking);
    Type("42");
    Press(VK_TAB);
    // Tab moves the focus only if validation passes, so a lost focus shows that the mark was
    // dropped.
    EXPECT_FALSE(marking->Focused());
    EXPECT_DOUBLE_EQ(marking->Value(), 42);
}

class PrecisionProvider : public IcxEditDefaultValuesProvider {
public:
    int DefaultPrecision() override { return 6; }
};

// The upper bound applies to a precision that is assigned: 20 is kept as 15. While nothing is
// assigned the provider's 6 counts, and without a provider the default is 15. With a precision of
// 4, two thirds is shown as 0,6667.
TEST_F(CalcEditTest, PrecisionIsAtMostFifteen) {
    TcxCalcEditProperties props(nullptr);
    EXPECT_EQ(props.Precision(), 15);
    PrecisionProvider provider;
    props.SetDefaultValuesProvider(&provider);
    EXPECT_EQ(props.Precision(), 6) << "unassigned: the provider's";
    props.SetPrecision(20);
    EXPECT_TRUE(props.AssignedValues()->Precision());
    EXPECT_EQ(props.Precision(), 15);
    props.SetPrecision(4);
    Variant text;
    props.EditToDisplayValue(Variant(2.0 / 3.0), text, true);
    EXPECT_EQ(text.ToString(), "0,6667");
    // The provider was declared after the properties and is destroyed first, so it is detached
    // while it still exists.
    props.SetDefaultValuesProvider(nullptr);

    // Assign has to copy the assigned mark along with the number, or the copy would fall back to
    // the default 15.
    TcxCalcEditProperties copy(nullptr);
    copy.Assign(&props);
    EXPECT_TRUE(copy.AssignedValues()->Precision());
    EXPECT_EQ(copy.Precision(), 4);

    edit->Properties()->SetPrecision(20);
    EXPECT_EQ(edit->Calculator()->Precision(), 15);
}

// An edit without a value reads as 0. A shown text with thousand separators parses back to its
// number, while a text that is no number becomes Null and not 0.
TEST_F(CalcEditTest, ValueOfANullIsZeroAndTextsParseBack) {
    EXPECT_DOUBLE_EQ(edit->Value(), 0);
    edit->Properties()->SetUseThousandSeparator(true);
    edit->SetValue(1234567);
    Variant value;
    edit->DisplayToEditValue(Variant(edit->DisplayText()), value);
    EXPECT_DOUBLE_EQ(value.ToDouble(), 1234567);
    edit->DisplayToEditValue(Variant(std::string("abc")), value);
    EXPECT_TRUE(value.IsNull());
}

TEST_F(CalcEditTest, TheTextOfAValueIsTheTextOfItsDisplayValue) {
    // ConvertValueToText writes the text directly; EditToDisplayValue gives
    // the same as a string variant.
    struct Case {
        Variant value;
        bool editing, thousands, scientific;
        const char* format;  // the display format, null for none
        const char* text;
    };
    const Case cases[] = {
        {Variant(1234567.5), false, true, false, nullptr, "1\u00A0234\u00A0567,5"},
        {Variant(-0.000125), false, false, false, nullptr, "-0,000125"},
        {Variant(1e20), false, false, false, nullptr, "1E20"},
        {Variant(1000.0), false, false, true, nullptr, "1E+3"},
        {Variant(87.25), false, false, false, "0.000", "87,250"},
        {Variant(87.25), true, false, false, "0.000", "87,25"},
        {Variant(std::string("12,5")), false, false, false, nullptr, "12,5"},
        {Variant(std::string("abc")), false, false, false, nullptr, "abc"},
        {Variant::Null(), false, false, false, nullptr, ""},
    };
    TcxCalcEditProperties* props = edit->Properties();
    // The display format counts only when not editing, so 87.25 with "0.000" is "87,250" for
    // display and "87,25" for editing. Strings pass through unchanged, even "abc", and Null gives
    // an empty text.
    for (const Case& c : cases) {
        // The properties are shared by the rows, so the format of the row before is cleared first;
        // a row without a format would otherwise still be shown with "0.000".
        props->AssignedValues()->SetDisplayFormat(false);
        if (c.format) props->SetDisplayFormat(c.format);
        props->SetUseThousandSeparator(c.thousands);
        props->SetScientificFormat(c.scientific);
        std::string text = "stale";
        props->ConvertValueToText(c.value, c.editing, text);
        EXPECT_EQ(text, c.text) << c.text;
        // Starting from a number shows that the result is replaced by a string in each row, for
        // Null as well.
        Variant shown(7);
        props->EditToDisplayValue(c.value, shown, c.editing);
        EXPECT_TRUE(shown.IsStr()) << c.text;
        EXPECT_EQ(shown.ToString(), c.text) << c.text;
    }
}

TEST_F(CalcEditTest, TheDisplayFormatShowsOnlyWhileUnfocused) {
    edit->Properties()->SetDisplayFormat("0.000");
    edit->SetValue(87.25);
    EXPECT_EQ(edit->DisplayText(), "87,250");
    Focus(edit);
    EXPECT_EQ(edit->DisplayText(), "87,25");
    Focus(sink);
    EXPECT_EQ(edit->DisplayText(), "87,250");
    // The display format is taken away so that the scientific format can show: 1000 becomes 1E+3.
    // The focus is on the other control here, so this is the unfocused text.
    edit->Properties()->AssignedValues()->SetDisplayFormat(false);
    edit->Properties()->SetScientificFormat(true);
    edit->SetValue(1000);
    EXPECT_EQ(edit->DisplayText(), "1E+3");
}

TEST_F(CalcEditTest, PictureOfCalcEditsClosedAndOpen) {
    form->SetBounds(0, 0, 420, 260);
    const foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    for (int l = 0; l < 4; ++l) {
        auto* other = new TcxCalcEdit(form);
        other->SetParent(form);
        other->SetBounds(260, 10 + l * 28, 140, 21);
        other->GetStyle()->GetLookAndFeel()->SetKind(looks[l]);
        other->Properties()->Alignment()->SetHorz(taRightJustify);
        // The values are 0, 1234.5, 2469 and 3703.5, one for each look, so whole numbers and
        // fractions both appear right-aligned.
        other->SetValue(l == 0 ? 0 : 1234.5 * l);
    }
    edit->Properties()->Alignment()->SetHorz(taRightJustify);
    edit->SetValue(87.25);
    Open();
    EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/calc_edits.png"));
}

}  // namespace
}  // namespace editors::testing
