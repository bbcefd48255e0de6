// The calculator keypad: its arithmetic by key tables, the error state, the
// precision limit, memory, clipboard, key repeat, sizing and its picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/user/keys.h"
#include "ui/editors_ext/calculator.h"
#include "ui/editors_ext/tests/number_edit_test_support.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"

namespace editors {
namespace {

using namespace platform;

// A keypad whose display is a plain text.
class TTestCalculator : public Derive<TTestCalculator, TcxCustomCalculator> {
public:
    using Derive::Derive;
    using TcxCustomCalculator::KeyDown;
    using TcxCustomCalculator::KeyPress;
    using TcxCustomCalculator::KeyUp;
    // Stands in for a real edit: the two overrides below read and write it, and a test can plant
    // any text here without pressing a button.
    std::string display;
    // Makes the keypad draw with the painter from Painter() in place of the base class's choice,
    // so that keypads on one form can differ in look.
    bool ownLook = false;

protected:
    const foundation::TcxCustomLookAndFeelPainter* GetPainterClass() override {
        return ownLook ? Painter() : TcxCustomCalculator::GetPainterClass();
    }
    std::string FetchDisplayText() override { return display; }
    void StoreDisplayText(const std::string& text) override { display = text; }
};

// Builds one keypad on a form over a headless 400 by 300 screen, with "0" on the display. Tests
// press buttons through Keys or ProcessButton and then compare the display text, the status and
// the screen's beep count.
class CalculatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend has to be installed before the forms are initialised and the form is
        // created, since both run on top of it.
        screen = std::make_unique<HeadlessBackend>(400, 300);
        SetBackend(screen.get());
        InitializeForms();
        form = Application->CreateForm<TForm>();
        form->SetBounds(10, 10, 300, 200);
        calc = new TTestCalculator(form);
        calc->SetParent(form);
        calc->display = "0";
    }
    void TearDown() override {
        // Takes SetUp apart in reverse: the forms go while the backend is still installed, and the
        // global pointer is cleared before the backend is destroyed, so it never points to a freed
        // object.
        FinalizeForms();
        SetBackend(nullptr);
        screen.reset();
    }

    // Presses the buttons of the typed characters; "n" is "+/-", "r" "1/x",
    // "C" clear, "<" back, "s" MS, "p" M+, "m" MR, "l" MC.
    void Keys(const std::string& keys) {
        for (char c : keys) {
            // Digits and operators get their button from the character map; the switch then
            // replaces the result for the letters that have a meaning only in these tests.
            std::uint8_t k = cxCalcCharToButton(static_cast<char16_t>(c));
            switch (c) {
                case 'n': k = cbSign; break;
                case 'r': k = cbRev; break;
                case 'C': k = cbClear; break;
                case '<': k = cbBack; break;
                case 's': k = cbMS; break;
                case 'p': k = cbMP; break;
                case 'm': k = cbMR; break;
                case 'l': k = cbMC; break;
                default: break;
            }
            // A character without a button fails the test here. The assertion leaves only this
            // helper, so the calling test runs on with the remaining keys unpressed.
            ASSERT_NE(k, cbNone) << c;
            calc->ProcessButton(k);
        }
    }

    // As a member it is set before SetUp runs and lasts until after TearDown, so the keypad is
    // created and used entirely under these settings.
    TFormatSettingsGuard russian{DefaultFormatSettings()};
    std::unique_ptr<HeadlessBackend> screen;
    TForm* form = nullptr;
    // Created with the form as its owner; the fixture does not delete it.
    TTestCalculator* calc = nullptr;
};

TEST_F(CalculatorTest, KeySequencesGiveTheDisplayAndStatus) {
    struct Case {
        const char* keys;
        const char* display;
        int status;
    };
    // Status 1 means a number is being entered, 0 that the next digit starts a new one: "9@2"
    // shows 2, not 32. Operators run from left to right, so 2+3*4 is 5*4 = 20. A percentage after
    // plus is taken of the left operand, 200 + 10 = 210, while 200*5% is just 10. A root works on
    // the operand shown: 4+9@= is 4 + 3.
    const Case cases[] = {
        {"5+3=", "8", 0},
        {"5+3==", "8", 0},
        {"200+5%", "210", 0},
        {"200*5%", "10", 0},
        {"9@", "3", 0},
        {"9@2", "2", 1},
        {"4+9@=", "7", 0},
        {"2+3*4=", "20", 0},
        {"7/2=", "3,5", 0},
        {"1,5+1,5=", "3", 0},
        {"1/3=", "0,333333333333333", 0},
        {"4r", "0,25", 0},
        {"5n", "-5", 1},
        {"5n<", "0", 1},
        {"0,5<", "0,", 1},
        {"12,,3", "12,3", 1},
        {"2+3=<", "0", 1},
        {"123<<", "1", 1},
        {"5s+2=m", "5", 1},
        {"5sC", "0", 0},
    };
    for (const Case& c : cases) {
        // Drops the pending operator and operand of the previous row, which would otherwise flow
        // into this one.
        calc->ProcessButton(cbClear);
        Keys(c.keys);
        EXPECT_EQ(calc->display, c.display) << c.keys;
        EXPECT_EQ(calc->Status(), c.status) << c.keys;
    }
}

TEST_F(CalculatorTest, InvalidOperationsShowErrorUntilCleared) {
    // These come down to a division by zero or the root of a negative number, reached through
    // equals, a one-operand key and percent.
    const char* const cases[] = {"1/0=", "5n@", "0r", "8/0%"};
    for (const char* keys : cases) {
        calc->ProcessButton(cbClear);
        // The screen's count only grows, so the test compares differences from this starting
        // value.
        const int beeps = screen->beeps();
        Keys(keys);
        EXPECT_EQ(calc->display, "Error") << keys;
        EXPECT_EQ(calc->Status(), csError) << keys;
        EXPECT_EQ(screen->beeps(), beeps + 1) << keys;
        // In the error state both keys are refused with a beep of their own, which makes three
        // with the first one, and the text stays until Clear.
        Keys("7+");
        EXPECT_EQ(calc->display, "Error") << keys;
        EXPECT_EQ(screen->beeps(), beeps + 3) << keys;
        Keys("C");
        EXPECT_EQ(calc->display, "0") << keys;
        EXPECT_EQ(calc->Status(), csNewNumber) << keys;
    }
    // Switching the beep off silences the error but does not hide it: the display still changes to
    // "Error".
    calc->SetBeepOnError(false);
    const int beeps = screen->beeps();
    Keys("1/0=");
    EXPECT_EQ(calc->display, "Error");
    EXPECT_EQ(screen->beeps(), beeps);
}

TEST_F(CalculatorTest, ResultsBeyondTheFloatRangeAreErrorsAndTinyOnesZero) {
    struct Case {
        const char* left;
        char op;
        const char* right;
        const char* display;
    };
    // 1E200 * 1E200 would be 1E400 and 1E308 + 1E308 would be 2E308, both above the double limit
    // of about 1.8E308. 1E-400 is too small for a double and becomes plain 0 without an error.
    // 1E300 still fits.
    const Case cases[] = {
        {"1E200", '*', "1E200", "Error"},
        {"-1E200", '*', "1E200", "Error"},
        {"1E308", '+', "1E308", "Error"},
        {"1E-200", '*', "1E-200", "0"},
        {"1E-200", '/', "1E200", "0"},
        {"1E150", '*', "1E150", "1E300"},
    };
    for (const Case& c : cases) {
        calc->ProcessButton(cbClear);
        // Operands with an exponent enter through the clipboard, as Keys has no character for the
        // exponent letter.
        testing::SetClipboardTo(c.left);
        calc->PasteNumberFromClipboard();
        calc->ProcessButton(cxCalcCharToButton(static_cast<char16_t>(c.op)));
        testing::SetClipboardTo(c.right);
        calc->PasteNumberFromClipboard();
        calc->ProcessButton(cbEqual);
        EXPECT_EQ(calc->display, c.display) << c.left << c.op << c.right;
    }
    // The memory register is as wide as the arithmetic: its recall is checked too.
    calc->ProcessButton(cbClear);
    testing::SetClipboardTo("1E308");
    calc->PasteNumberFromClipboard();
    // MS stores 1E308 and M+ adds the same display again, so the memory should hold 2E308, which
    // no double can show when MR recalls it.
    Keys("sp");
    Keys("m");
    EXPECT_EQ(calc->display, "Error");
}

TEST_F(CalculatorTest, ADisplayThatIsNoNumberShowsErrorInsteadOfRaising) {
    // These buttons need the display as a number, so they are the ones that run into a text that
    // cannot be converted.
    const std::uint8_t buttons[] = {cbAdd, cbEqual, cbSqrt, cbSign, cbMS, cbPercent};
    for (std::uint8_t k : buttons) {
        calc->ProcessButton(cbClear);
        Keys("5");
        // Planted after a digit was typed, so the keypad is in the middle of an entry when the
        // conversion fails.
        calc->display = "abc";
        EXPECT_NO_THROW(calc->ProcessButton(k)) << int(k);
        EXPECT_EQ(calc->display, "Error") << int(k);
        EXPECT_EQ(calc->Status(), csError) << int(k);
    }
    calc->ProcessButton(cbClear);
    calc->display = "abc";
    // Only the button path turns the failure into the error state. Reading the value directly
    // still raises, and its callers must expect that.
    EXPECT_THROW(calc->GetDisplayValue(), EConvertError);
}

TEST_F(CalculatorTest, TheSixteenthCharacterIsRefusedButALeadingMinusIsFree) {
    Keys("123456789012345");
    EXPECT_EQ(calc->display, "123456789012345");
    int beeps = screen->beeps();
    Keys("6");
    EXPECT_EQ(calc->display, "123456789012345");
    EXPECT_EQ(screen->beeps(), beeps + 1);

    // The comma counts towards the limit: seven digits, the comma and seven more digits make 15
    // characters.
    Keys("C1234567,8901234");
    EXPECT_EQ(calc->display, "1234567,8901234");
    Keys("5");
    EXPECT_EQ(calc->display, "1234567,8901234");

    // Fourteen digits, the sign and one more digit give 16 characters, which pass because the
    // minus is not counted; the next digit is refused.
    Keys("C12345678901234n5");
    EXPECT_EQ(calc->display, "-123456789012345");
    beeps = screen->beeps();
    Keys("6");
    EXPECT_EQ(calc->display, "-123456789012345");
    EXPECT_EQ(screen->beeps(), beeps + 1);

    // A precision of 0 neither blocks entry nor lifts the limit: two characters are accepted and
    // the third is refused.
    calc->SetPrecision(0);
    Keys("C123");
    EXPECT_EQ(calc->display, "12");
}

TEST_F(CalculatorTest, MemoryButtonsAreGreyWhileTheMemoryIsZero) {
    EXPECT_TRUE(calc->Button(cbMC).Grayed);
    EXPECT_TRUE(calc->Button(cbMR).Grayed);
    Keys("7s");
    EXPECT_EQ(calc->Memory(), 7);
    EXPECT_FALSE(calc->Button(cbMC).Grayed);
    EXPECT_FALSE(calc->Button(cbMR).Grayed);
    // The 3 replaces the stored 7 on the display, so M+ adds 3 and not 73, giving 10. Clear resets
    // the display but leaves the memory alone.
    Keys("3pC");
    EXPECT_EQ(calc->Memory(), 10);
    Keys("m");
    EXPECT_EQ(calc->display, "10");
    Keys("l");
    EXPECT_TRUE(calc->Button(cbMR).Grayed);

    // A click on the grey button does nothing, its key still works.
    Keys("4s");
    calc->ProcessButton(cbMC);
    // A value different from the empty memory: had the click recalled it, the display would show
    // 0.
    calc->display = "9";
    form->Show();
    HeadlessBackend::ProcessMessages();
    const TRect mr = calc->Button(cbMR).Bounds;
    // The simulated mouse works in screen coordinates, while button bounds are relative to the
    // keypad.
    const TPoint at = calc->ClientToScreen(TPoint{(mr.Left + mr.Right) / 2, (mr.Top + mr.Bottom) / 2});
    screen->Click(at.X, at.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(calc->display, "9");
    // Fills the memory again so that the resize below has something to clear.
    Keys("5s");
    calc->SetBounds(0, 0, 300, 200);
    EXPECT_EQ(calc->Memory(), 0);
    EXPECT_TRUE(calc->Button(cbMR).Grayed);
}

TEST_F(CalculatorTest, PasteDropsCurrencyAndThousandSeparators) {
    struct Case {
        const char* clipboard;
        const char* display;
        int status;
        bool beep;
    };
    // A good paste acts like typed entry and gives status 1. A refused one leaves the 42 and
    // status 0 as they were and beeps, while an empty clipboard is ignored silently. The bracketed
    // negative form counts as refused.
    const Case cases[] = {
        {"12,5р.", "12,5", 1, false},
        {" 7 ", "7", 1, false},
        {"1\u00A0234,50р.", "1234,5", 1, false},
        {"(1\u00A0234,50р.)", "42", 0, true},
        {"abc", "42", 0, true},
        {"", "42", 0, false},
    };
    for (const Case& c : cases) {
        calc->ProcessButton(cbClear);
        // Leaves 42 on the display with an operator pending, so an accepted and a refused paste
        // differ in both text and status.
        Keys("42+");
        testing::SetClipboardTo(c.clipboard);
        const int beeps = screen->beeps();
        calc->PasteNumberFromClipboard();
        EXPECT_EQ(calc->display, c.display) << c.clipboard;
        EXPECT_EQ(calc->Status(), c.status) << c.clipboard;
        EXPECT_EQ(screen->beeps(), beeps + (c.beep ? 1 : 0)) << c.clipboard;
    }
    calc->display = "3,25";
    calc->CopyDisplayToClipboard();
    EXPECT_EQ(testing::ClipboardText(), "3,25");
}

TEST_F(CalculatorTest, HeldBackspaceRepeatsAndOtherKeysActOnce) {
    char16_t key = u'1';
    for (char16_t c : std::u16string(u"12345")) {
        key = c;
        calc->KeyPress(key);
        // Virtual key codes of the digit keys equal their character codes. Without this release
        // the next press would count as a key still held.
        std::uint16_t vk = static_cast<std::uint16_t>('0' + (c - u'0'));
        calc->KeyUp(vk, 0);
    }
    EXPECT_EQ(calc->display, "12345");
    // Three presses with no release between them act as a held key; Backspace removes a character
    // on each one, 12345 to 12.
    for (int i = 0; i < 3; ++i) {
        key = 8;
        calc->KeyPress(key);
    }
    EXPECT_EQ(calc->display, "12");
    EXPECT_EQ(calc->KeyButton(), cbBack);
    EXPECT_TRUE(calc->Button(cbBack).Down);
    std::uint16_t vk = VK_BACK;
    calc->KeyUp(vk, 0);
    EXPECT_EQ(calc->KeyButton(), cbNone);
    EXPECT_FALSE(calc->Button(cbBack).Down);
    // The same three presses of a held digit add a single 7, giving 127.
    for (int i = 0; i < 3; ++i) {
        key = u'7';
        calc->KeyPress(key);
    }
    EXPECT_EQ(calc->display, "127");
}

TEST_F(CalculatorTest, KeyMaps) {
    struct Case {
        std::uint16_t key;
        TShiftState shift;
        std::uint8_t button;
    };
    // Ctrl changes the meaning of a letter: R alone is 1/x and Ctrl+R recalls the memory, while C
    // alone clears and Ctrl+C belongs to no button.
    const Case cases[] = {
        {VK_RETURN, 0, cbEqual}, {VK_ESCAPE, 0, cbClear}, {VK_DELETE, 0, cbCancelEntry},
        {'C', 0, cbClear},       {'C', ssCtrl, cbNone},   {'L', ssCtrl, cbMC},
        {'L', 0, cbNone},        {'R', ssCtrl, cbMR},     {'R', 0, cbRev},
        {'M', ssCtrl, cbMS},     {'P', ssCtrl, cbMP},     {VK_F9, 0, cbSign},
        {'A', 0, cbNone},
    };
    for (const Case& c : cases) EXPECT_EQ(cxCalcKeyToButton(c.key, c.shift), c.button) << c.key;
    // Runs in step with the array below. The digits take consecutive codes from 7 to 16, which
    // lets other tests write cbNum0 + 5, and both the point and the comma mean the decimal button.
    const std::u16string chars = u"\b0123456789.,/*-+@%=x";
    const std::uint8_t buttons[] = {cbBack, 7,     8,     9,     10,    11,    12,        13,        14,
                                    15,     16,    cbDecimal, cbDecimal, cbDiv, cbMul, cbSub, cbAdd,
                                    cbSqrt, cbPercent, cbEqual, cbNone};
    for (std::size_t i = 0; i < chars.size(); ++i) EXPECT_EQ(cxCalcCharToButton(chars[i]), buttons[i]) << i;
}

TEST_F(CalculatorTest, SizingFollowsTheClientAndClearsState) {
    struct Case {
        int width, height, buttonHeight;
    };
    // At 100 by 60 the buttons stay 22 high although five rows of them already need 110, so the
    // height has a floor and the keypad can outgrow the size asked for.
    const Case cases[] = {{198, 131, 23}, {100, 60, 22}, {400, 300, 46}, {400, 140, 24}};
    for (const Case& c : cases) {
        calc->FitToSize(c.width, c.height);
        EXPECT_EQ(calc->ButtonHeight(), c.buttonHeight) << c.width << "x" << c.height;
        EXPECT_EQ(calc->CalcHeight(), 5 * calc->ButtonHeight() + 6 * calc->VertSpacing());
        EXPECT_EQ(calc->CalcWidth(), 6 * calc->ButtonWidth() + 8 * calc->HorzSpacing() + 4);
    }
    calc->FitToSize(198, 131);
    // "C" ends at the right edge of the last column; "CE" and "Back" follow leftwards.
    EXPECT_EQ(calc->Button(cbClear).Bounds.Right, calc->Button(cbEqual).Bounds.Right);
    // The side-by-side buttons of the top row are set apart by the vertical spacing, not the
    // horizontal one.
    EXPECT_EQ(calc->Button(cbCancelEntry).Bounds.Right, calc->Button(cbClear).Bounds.Left - calc->VertSpacing());
    EXPECT_EQ(calc->Button(cbDecimal).Caption, ",");
    // The size asked for is not kept as given; the client area settles on what whole buttons and
    // their gaps take up.
    calc->SetBounds(0, 0, 250, 250);
    EXPECT_EQ(calc->ClientWidth(), calc->CalcWidth());
    EXPECT_EQ(calc->ClientHeight(), calc->CalcHeight());
}

TEST_F(CalculatorTest, PictureInTheFourLooks) {
    form->SetBounds(0, 0, 424, 300);
    form->Show();
    const foundation::TcxLookAndFeelKind kinds[] = {foundation::lfStandard, foundation::lfFlat,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    TTestCalculator* calcs[4] = {calc, new TTestCalculator(form), new TTestCalculator(form),
                                 new TTestCalculator(form)};
    for (int i = 0; i < 4; ++i) {
        calcs[i]->SetParent(form);
        // Places the four keypads two by two: index 3 goes to column 1, row 1, at 208, 138.
        calcs[i]->SetBounds(2 + (i % 2) * 206, 2 + (i / 2) * 136, 190, 130);
        calcs[i]->LookAndFeel()->SetKind(kinds[i]);
        calcs[i]->LookAndFeel()->SetNativeStyle(false);
        calcs[i]->display = "0";
        calcs[i]->ownLook = true;
    }
    // The looks also show different states: a filled memory with live MC and MR buttons, a
    // disabled keypad, and a 7 that stays down because no KeyUp follows its press.
    calcs[1]->ProcessButton(cbNum0 + 5);
    calcs[1]->ProcessButton(cbMS);
    calcs[2]->SetEnabled(false);
    char16_t key = u'7';
    calcs[3]->KeyPress(key);
    // Lets pending painting finish before the picture is saved.
    HeadlessBackend::ProcessMessages();
    EXPECT_TRUE(calcs[3]->Button(cbNum0 + 7).Down);
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), std::string(EDITORS_EXT_TEST_OUTPUT_DIR) +
                                                                 "/calculator_looks.png"));
}

}  // namespace
}  // namespace editors
