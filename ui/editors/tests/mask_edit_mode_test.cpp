// The mask editor's modes on a stand-in editor that routes keys as the mask
// editor does and handles the keys a mode passes on as a plain edit would:
// typing, Backspace, Delete, cursor keys and pasting under the standard and
// both regular-expression kinds, refused text set from code, and validation.
#include "ui/editors/tests/mask_test_locale.h"
#include "ui/editors/mask_edit_mode.h"

#include <gtest/gtest.h>

#include "platform/base/codepage.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/textcase.h"
#include "ui/editors/mask_edit_error.h"
#include "ui/editors/mask_edit_regex_mode.h"

namespace editors::testing {
namespace {

enum Key { kLeft, kRight, kHome, kEnd, kDelete, kBackspace };

class TStandInEditor : public IcxMaskEditModeHost {
public:
    // One of these three kinds is required: any other leaves mode null, and the remaining members
    // call through it without a check.
    explicit TStandInEditor(TcxEditMaskKind kind) {
        if (kind == emkStandard) mode = std::make_unique<TcxMaskEditStandardMode>(this);
        if (kind == emkRegExpr) mode = std::make_unique<TcxMaskEditRegExprMode>(this);
        if (kind == emkRegExprEx) mode = std::make_unique<TcxMaskEditRegExprExMode>(this);
    }

    // The order matters: the mask has to be in place before the mode initialises the value, and
    // FormatText then lays whatever is in value into that mask. For 00/00/0000 an empty value
    // gives __.__.____.
    void SetMask(const std::string& mask) {
        mode->SetMask(mask);
        mode->InitEditValue();
        SetText(platform::Utf32ToUtf8(mode->FormatText(U32(value), false)));
    }
    // Text set from code, the caret at its start.
    void SetText(const std::string& text) {
        this->text = U32(text);
        start = 0;
        length = 0;
        // Told last, so that a mode reading back through the host sees the new text and the caret
        // at 0.
        mode->TextAssigned(this->text);
    }
    void Type(const std::string& chars) {
        // Decoded to code points first, so a Cyrillic letter of two UTF-8 bytes counts as one
        // keystroke.
        for (char32_t c : U32(chars)) {
            // A \b in the string is Backspace and goes through the same handler as
            // Press(kBackspace), which lets a test mix typing and deleting in one call.
            if (c == 8) {
                if (mode->PressBackspace()) PlainKey(kBackspace);
                continue;
            }
            // The copy is what gets inserted, so a mode that changes the character, as an
            // upper-case mask does, has its version reach the text.
            char32_t typed = c;
            if (mode->PressSymbol(typed)) Insert(std::u32string(1, typed));
        }
    }
    void Press(Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            bool pass = true;
            switch (key) {
                case kLeft: pass = mode->PressLeft(); break;
                case kRight: pass = mode->PressRight(); break;
                case kHome: pass = mode->PressHome(); break;
                case kEnd: pass = mode->PressEnd(); break;
                case kDelete: pass = mode->PressDelete(); break;
                case kBackspace: pass = mode->PressBackspace(); break;
            }
            if (pass) PlainKey(key);
        }
    }
    // PasteText works out the whole result and the caret before anything changes here. A refused
    // paste leaves text and selection as they were and counts as one beep.
    void Paste(const std::string& clip) {
        std::u32string newText;
        int caret = 0;
        if (!mode->PasteText(U32(clip), newText, caret)) {
            ++beeps;
            return;
        }
        text = newText;
        start = caret;
        length = 0;
        mode->CaretMoved();
    }
    // CaretMoved lets the mode adjust the selection again, so start and length afterwards need not
    // be s and l: under the standard mask Select(0, 0) ends with length 1.
    void Select(int s, int l) {
        start = s;
        length = l;
        mode->CaretMoved();
    }
    std::string Text() const { return platform::Utf32ToUtf8(text); }
    bool Valid() { return mode->IsFullValidText(text); }

    std::u32string ModeText() override { return text; }
    // Writes by the mode go straight into the fields without TextAssigned or CaretMoved, so a
    // mode's own edit does not call back into it.
    void SetModeText(const std::u32string& t) override { text = t; }
    int ModeSelStart() override { return start; }
    int ModeSelLength() override { return length; }
    void SetModeSelection(int s, int l) override {
        start = s;
        length = l;
    }
    // Accepts any character, so a refusal seen in these tests comes from the mode and not from the
    // host.
    bool IsCharValidAt(char32_t&, int) override { return true; }
    void ErrorBeep() override { ++beeps; }
    bool ShiftFlag() override { return shift; }
    void SetShiftFlag(bool value) override { shift = value; }
    bool ModeUsable() override { return true; }
    void SetModeEditValue(const std::u32string& t) override { value = platform::Utf32ToUtf8(t); }

    std::unique_ptr<TcxMaskEditCustomMode> mode;
    std::u32string text;
    std::string value;
    int start = 0;
    int length = 0;
    // Counts the mode's error beeps and refused pastes together. It is not reset, so the tests
    // expect running totals.
    int beeps = 0;
    bool shift = false;

private:
    static std::u32string U32(const std::string& s) { return platform::Utf8ToUtf32(s); }
    // Replaces the selection, or inserts at the caret when length is 0, and leaves the caret after
    // the new text.
    void Insert(const std::u32string& s) {
        text.replace(start, length, s);
        start += static_cast<int>(s.size());
        length = 0;
    }
    // What a plain edit does with a key a mode passes on.
    void PlainKey(Key key) {
        const int size = static_cast<int>(text.size());
        switch (key) {
            // With a selection, Left and Right collapse it to its start or end; without one they
            // move a single step and stop at the ends of the text.
            case kLeft: start = length > 0 ? start : std::max(0, start - 1); break;
            case kRight: start = length > 0 ? start + length : std::min(size, start + 1); break;
            case kHome: start = 0; break;
            case kEnd: start = size; break;
            case kDelete:
                // With nothing selected, Delete takes the one character after the caret. At the
                // end of the text length stays 0 and the erase removes nothing.
                if (length == 0 && start < size) length = 1;
                text.erase(start, length);
                break;
            case kBackspace:
                // The mirror of Delete: the character before the caret becomes the selection. At
                // position 0 there is none, so nothing is erased.
                if (length == 0 && start > 0) {
                    --start;
                    length = 1;
                }
                text.erase(start, length);
                break;
        }
        length = 0;
        mode->CaretMoved();
    }
};

using MaskEditModeTest = MaskLocaleTest;

// The pattern is checked at each keystroke: of 123 the third digit exceeds {1,2} and is refused
// with one beep. Text deleted down to nothing validates, although the pattern asks for at least
// one digit.
TEST_F(MaskEditModeTest, RegExprTakesOnlyWhatThePatternAllows) {
    TStandInEditor edit(emkRegExpr);
    edit.SetMask("\\d{1,2}");
    edit.Type("123");
    EXPECT_EQ(edit.Text(), "12");
    EXPECT_EQ(edit.beeps, 1);
    edit.Type("\b\b");
    EXPECT_EQ(edit.Text(), "");
    EXPECT_TRUE(edit.Valid());
    edit.Type("7a");
    EXPECT_EQ(edit.Text(), "7");
    EXPECT_TRUE(edit.Valid());

    TStandInEditor one(emkRegExpr);
    one.SetMask("[1-8]{1}");
    one.Type("9");
    EXPECT_EQ(one.Text(), "");
    EXPECT_EQ(one.beeps, 1);
    one.Type("56");
    EXPECT_EQ(one.Text(), "5");
}

TEST_F(MaskEditModeTest, RegExprEditsInTheMiddleKeepTheTailOnlyWhileItFits) {
    TStandInEditor edit(emkRegExpr);
    edit.SetMask("\\d{2}-[a-z]+");
    edit.Type("12-ab");
    edit.Select(1, 0);
    // Typing 3 after the 1 would give 132-ab, which has three digits before the dash, so the tail
    // is dropped and 13 remains.
    edit.Type("3");
    EXPECT_EQ(edit.Text(), "13");
    EXPECT_EQ(edit.start, 2);
    edit.Type("-x");
    edit.Select(0, 1);
    // Replacing the first digit leaves 3-x behind it, and 93-x still matches, so this tail is
    // kept.
    edit.Type("9");
    EXPECT_EQ(edit.Text(), "93-x");
    edit.Select(3, 0);
    // Removing the dash would leave 93x, which the pattern cannot take, so the x goes with it.
    edit.Press(kBackspace);
    EXPECT_EQ(edit.Text(), "93");
    EXPECT_EQ(edit.start, 2);
}

// Text the pattern refuses, set from code, stays; typing in it is refused,
// deleting works and the value does not validate.
TEST_F(MaskEditModeTest, RefusedTextSetFromCodeStays) {
    TStandInEditor edit(emkRegExpr);
    edit.SetMask("\\d{1,2}");
    edit.SetText("ab");
    edit.Select(2, 0);
    edit.Type("1");
    EXPECT_EQ(edit.Text(), "ab");
    EXPECT_EQ(edit.beeps, 1);
    EXPECT_FALSE(edit.Valid());
    edit.Press(kBackspace);
    EXPECT_EQ(edit.Text(), "a");
    edit.Press(kHome);
    edit.Press(kDelete);
    EXPECT_EQ(edit.Text(), "");
    // Once the refused text is gone the pattern starts afresh and takes a digit again.
    edit.Type("4");
    EXPECT_EQ(edit.Text(), "4");
}

TEST_F(MaskEditModeTest, RegExprPasteKeepsWhatFitsOrIsRefused) {
    TStandInEditor edit(emkRegExpr);
    edit.SetMask("\\d{1,4}x?");
    // Letters that do not fit are skipped one by one, so 1a2b3 yields 123 with the caret after it.
    edit.Paste("1a2b3");
    EXPECT_EQ(edit.Text(), "123");
    EXPECT_EQ(edit.start, 3);
    edit.Type("x");
    edit.Select(0, 0);
    // Putting 99 before 123x would make five digits against a limit of four. The paste is refused
    // whole, even though a single 9 would have fitted.
    edit.Paste("99");
    EXPECT_EQ(edit.Text(), "123x");
    EXPECT_EQ(edit.beeps, 1);
}

// Validation keeps a compiled engine between checks: it must follow a new
// mask, the case setting and the decimal separator, and must not disturb
// typing in between.
TEST_F(MaskEditModeTest, ValidationFollowsMaskCaseAndSeparator) {
    TStandInEditor edit(emkRegExpr);
    // In this pattern \p matches the current decimal separator: a comma under the fixture's
    // settings, a dot while the guard further down is alive.
    edit.SetMask("аб\\p\\d");
    edit.SetText("аб,1");
    EXPECT_TRUE(edit.Valid());
    edit.SetText("АБ,1");
    EXPECT_TRUE(edit.Valid());
    // Neither text nor mask changes between these checks, so the differing results come from the
    // case setting alone.
    edit.mode->SetCaseInsensitive(false);
    EXPECT_FALSE(edit.Valid());
    edit.mode->SetCaseInsensitive(true);
    EXPECT_TRUE(edit.Valid());
    // A text that could still be completed may be typed but does not validate: аб and then аб,
    // fail until the digit arrives.
    edit.SetText("аб");
    EXPECT_FALSE(edit.Valid());
    edit.Select(2, 0);
    edit.Type(",");
    EXPECT_FALSE(edit.Valid());
    edit.Type("7");
    EXPECT_EQ(edit.Text(), "аб,7");
    EXPECT_TRUE(edit.Valid());
    {
        platform::TFormatSettings dot = platform::DefaultFormatSettings();
        dot.DecimalSeparator = '.';
        // The guard puts the comma back at the end of this block, which is why аб.7 stops
        // validating right after it.
        platform::TFormatSettingsGuard guard(dot);
        EXPECT_FALSE(edit.Valid());
        edit.SetText("аб.7");
        EXPECT_TRUE(edit.Valid());
    }
    EXPECT_FALSE(edit.Valid());
    edit.SetMask("\\d+");
    edit.SetText("аб,7");
    EXPECT_FALSE(edit.Valid());
    edit.SetText("123");
    EXPECT_TRUE(edit.Valid());
}

TEST_F(MaskEditModeTest, InvalidRegularExpressionRaisesWithEveryError) {
    TStandInEditor edit(emkRegExpr);
    try {
        // Both faults are reported in one exception, with positions counted from 1: the second *
        // is character 3 and the * after the bar is character 5.
        edit.mode->SetMask("a**|*");
        FAIL() << "accepted";
    } catch (const EcxMaskEditError& e) {
        EXPECT_STREQ(e.what(),
                     "Regular expression errors:\r\nLine1, Char3: The '*' quantifier cannot be applied here\r\n"
                     "Line1, Char5: Illegal quantifier '*'");
    }
    EXPECT_FALSE(edit.mode->IsMasking());
}

// Where the pattern leaves a single possible next character, this mode adds it itself. After 12
// the dash follows at once, and Backspace takes the dash together with the digit before it,
// leaving 1.
TEST_F(MaskEditModeTest, ExtendedModeInsertsAndRemovesForcedCharacters) {
    TStandInEditor edit(emkRegExprEx);
    edit.SetMask("\\d\\d-\\d\\d");
    edit.Type("12");
    EXPECT_EQ(edit.Text(), "12-");
    EXPECT_EQ(edit.start, 3);
    edit.Press(kBackspace);
    EXPECT_EQ(edit.Text(), "1");
    edit.Type("234");
    EXPECT_EQ(edit.Text(), "12-34");
    EXPECT_TRUE(edit.Valid());
    edit.Select(1, 0);
    // Deleting the 2 lays the remaining digits 1, 3 and 4 into the pattern again, so the dash
    // moves: 12-34 becomes 13-4.
    edit.Press(kDelete);
    EXPECT_EQ(edit.Text(), "13-4");

    TStandInEditor phone(emkRegExprEx);
    phone.SetMask("'+7('\\d\\d\\d')'\\d\\d");
    // The quoted prefix is forced from the start, so the empty text already contains it.
    EXPECT_EQ(phone.mode->GetEmptyText(), U"+7(");
    phone.SetText("+7(");
    phone.Select(3, 0);
    phone.Type("912");
    EXPECT_EQ(phone.Text(), "+7(912)");
    // The first Backspace removes the bracket and the 2, the next two remove 1 and 9, and the
    // fourth meets the forced prefix and beeps.
    phone.Type("\b\b\b\b");
    EXPECT_EQ(phone.Text(), "+7(");
    EXPECT_EQ(phone.beeps, 1);
    EXPECT_TRUE(phone.Valid());
    phone.Select(0, 0);
    phone.Press(kDelete);
    EXPECT_EQ(phone.Text(), "+7(");
    EXPECT_EQ(phone.beeps, 2);
    EXPECT_EQ(phone.mode->FormatText(U"+7(912", false), U"+7(912)");
}

TEST_F(MaskEditModeTest, StandardMaskMovesOverLiterals) {
    TStandInEditor edit(emkStandard);
    edit.SetMask("00/00/0000");
    EXPECT_EQ(edit.Text(), "__.__.____");
    // A caret set in a standard mask selects the position it stands on, hence length 1.
    edit.Select(0, 0);
    EXPECT_EQ(edit.length, 1);
    // Filling the second digit carries the caret over the separator at 2 to position 3.
    edit.Type("01");
    EXPECT_EQ(edit.Text(), "01.__.____");
    EXPECT_EQ(edit.start, 3);
    edit.Type("02");
    EXPECT_EQ(edit.start, 6);
    // From position 6 Backspace steps back over the separator at 5 and blanks the digit at 4.
    // Literals stay, and a cleared position shows the blank.
    edit.Press(kBackspace);
    EXPECT_EQ(edit.Text(), "01.0_.____");
    EXPECT_EQ(edit.start, 4);
    edit.Select(0, 5);
    edit.Press(kDelete);
    EXPECT_EQ(edit.Text(), "__.__.____");
    edit.Select(2, 0);
    // The caret stands on a separator, so the digit lands in the next free position, 3.
    edit.Type("7");
    EXPECT_EQ(edit.Text(), "__.7_.____");
    edit.Press(kHome);
    EXPECT_EQ(edit.start, 0);
    edit.Press(kEnd);
    EXPECT_EQ(edit.start, 10);
    edit.Press(kLeft);
    EXPECT_EQ(edit.start, 9);
}

TEST_F(MaskEditModeTest, StandardMaskPasteOverwritesAndLaysIntoTheMask) {
    TStandInEditor edit(emkStandard);
    edit.SetMask("00-00");
    edit.Select(0, 0);
    // The first four digits fill the four positions around the dash and the other six are dropped.
    edit.Paste("1234567890");
    EXPECT_EQ(edit.Text(), "12-34");
    EXPECT_TRUE(edit.Valid());
    EXPECT_EQ(edit.mode->DisplayTextToValue(U"12-34", true), U"12-34");
}

TEST_F(MaskEditModeTest, StandardMaskCaseAndRefusedCharacters) {
    TStandInEditor edit(emkStandard);
    edit.SetMask(">CCC");
    edit.Select(0, 0);
    edit.Type("абв");
    EXPECT_EQ(edit.Text(), "АБВ");
    TStandInEditor letters(emkStandard);
    letters.SetMask("LL");
    letters.Select(0, 0);
    // Characters a position does not take are skipped without a beep, so ж and 1 vanish while a
    // and b fill the two positions.
    letters.Type("ж1ab");
    EXPECT_EQ(letters.Text(), "ab");
    EXPECT_EQ(letters.beeps, 0);
}

// A blank that a position takes would store a typed character as empty; a
// mask of literals only restricts nothing.
TEST_F(MaskEditModeTest, MalformedStandardMasks) {
    TStandInEditor edit(emkStandard);
    EXPECT_THROW(edit.mode->SetMask("00;1;0"), EcxMaskEditError);
    EXPECT_FALSE(edit.mode->IsMasking());
    // A lone case mark holds no position to fill, so the mask is accepted but the mode does not
    // mask.
    edit.mode->SetMask(">");
    EXPECT_FALSE(edit.mode->IsMasking());
    edit.mode->SetMask("00;1;*");
    EXPECT_TRUE(edit.mode->IsMasking());
}

}  // namespace
}  // namespace editors::testing
