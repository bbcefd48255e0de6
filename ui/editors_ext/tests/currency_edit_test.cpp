// The currency edit under the Russian settings: the display of amounts
// focused and unfocused, the null text, the clamped value, the typed-text
// check for typing and pasting.
#include "ui/editors_ext/currency_edit.h"

#include <cmath>

#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/editors_ext/tests/number_edit_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

// The semicolon splits the format in two: the second section serves negative amounts and puts them
// in parentheses in place of a minus sign. The comma asks for groups of thousands, and the point
// after the letter prints nothing, so -1234.5 is expected as (1 234,50р).
constexpr const char* kRouteFormat = ",0.00р.;(,0.00р.)";

class CurrencyEditTest : public NumberEditTest {
protected:
    // The base set-up has to run first, because the edit takes form as its owner and its parent.
    void SetUp() override {
        NumberEditTest::SetUp();
        edit = new TcxCurrencyEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 160, 21);
    }
    // Null is set while sink has the focus, and the edit is focused again afterwards, so the
    // caller starts with an empty editing text.
    void Clear() {
        Focus(sink);
        edit->SetEditValue(Variant::Null());
        Focus(edit);
    }

    // The form owns the edit, so the fixture has no delete for it.
    TcxCurrencyEdit* edit = nullptr;
};

TEST_F(CurrencyEditTest, AmountsShowInTheRouteFormatUnfocusedAndPlainWhileFocused) {
    struct Case {
        Variant value;
        const char* unfocused;
        const char* focused;
    };
    // 2.675 and 1.005 are stored as doubles slightly below those values, yet 2,68 and 1,01 are
    // expected: rounding must follow the decimal digits, not the binary value. The focused text
    // keeps the third decimal and has no grouping, letter or parentheses.
    const Case cases[] = {
        {Variant::Null(), "", ""},
        {Variant(0.0), "0,00р", "0"},
        {Variant(2.675), "2,68р", "2,675"},
        {Variant(1.005), "1,01р", "1,005"},
        {Variant(-1234.5), "(1\u00A0234,50р)", "-1234,5"},
        {Variant(1234567.0), "1\u00A0234\u00A0567,00р", "1234567"},
    };
    edit->Properties()->SetDisplayFormat(kRouteFormat);
    for (const Case& c : cases) {
        // The focus leaves before the value is set, so the formatted text can be read first and
        // the editing text after focusing.
        Focus(sink);
        edit->SetEditValue(c.value);
        EXPECT_EQ(edit->DisplayText(), c.unfocused) << c.unfocused;
        Focus(edit);
        EXPECT_EQ(edit->DisplayText(), c.focused) << c.unfocused;
    }
}

TEST_F(CurrencyEditTest, ABlankValueShowsTheNullStringOrZero) {
    edit->Properties()->SetDisplayFormat(kRouteFormat);
    edit->Properties()->SetNullString("нет");
    Focus(sink);
    edit->SetEditValue(Variant::Null());
    EXPECT_EQ(edit->DisplayText(), "нет");
    Focus(edit);
    EXPECT_EQ(edit->DisplayText(), "");
    Focus(sink);
    // The value is still the Null set above. Only the option changes, and the same Null must now
    // show as a formatted zero.
    edit->Properties()->SetNullable(false);
    EXPECT_EQ(edit->DisplayText(), "0,00р");

    // Text to edit value: the null text and an empty text are blank (or 0),
    // never an error.
    struct Case {
        bool nullable;
        const char* text;
        bool null;
        double value;
    };
    // The value column is not compared where null is true. With nullable off, the null text and
    // the empty text both give 0. The no-break space between thousands is accepted, so 1 234 reads
    // as 1234, and abc becomes Null without an exception.
    const Case cases[] = {
        {true, "", true, 0},     {true, "нет", true, 0},  {true, "12,5", false, 12.5},
        {false, "", false, 0},   {false, "нет", false, 0}, {true, "1\u00A0234", false, 1234},
        {true, "abc", true, 0},
    };
    for (const Case& c : cases) {
        edit->Properties()->SetNullable(c.nullable);
        Variant value;
        edit->DisplayToEditValue(Variant(std::string(c.text)), value);
        EXPECT_EQ(value.IsNull(), c.null) << c.text;
        if (!c.null) {
            EXPECT_DOUBLE_EQ(value.ToDouble(), c.value) << c.text;
        }
    }
}

TEST_F(CurrencyEditTest, TheTextOfAValueIsTheTextOfItsDisplayValue) {
    // ConvertValueToText writes the text directly; EditToDisplayValue gives
    // the same through a variant, an unreadable value unchanged.
    struct Case {
        Variant value;
        bool editing, nullable;
        const char* text;
    };
    // A string that reads as a number is formatted like one. One that doesn't is shown unchanged
    // when not editing and as an empty text when editing. Dates follow the same split: 45000.5 is
    // 45000 days and a half after 30.12.1899, noon on 15.03.2023, and is never formatted as an
    // amount. An empty string stays empty while editing even with nullable off.
    const Case cases[] = {
        {Variant(-1234.5), false, true, "(1\u00A0234,50р)"},
        {Variant(-1234.5), true, true, "-1234,5"},
        {Variant(std::string("12,5")), false, true, "12,50р"},
        {Variant(std::string("12,5")), true, true, "12,5"},
        {Variant(std::string("abc")), false, true, "abc"},
        {Variant(std::string("abc")), true, true, ""},
        {Variant::FromDate(45000.5), false, true, "15.03.2023 12:00:00"},
        {Variant::FromDate(45000.5), true, true, ""},
        {Variant::Null(), false, true, "нет"},
        {Variant::Null(), false, false, "0,00р"},
        {Variant(std::string()), true, false, ""},
        {Variant(7), false, true, "7,00р"},
    };
    TcxCurrencyEditProperties* props = edit->Properties();
    props->SetDisplayFormat(kRouteFormat);
    props->SetNullString("нет");
    for (const Case& c : cases) {
        props->SetNullable(c.nullable);
        // A leftover text shows whether ConvertValueToText writes its result even when that result
        // is empty.
        std::string text = "stale";
        props->ConvertValueToText(c.value, c.editing, text);
        EXPECT_EQ(text, c.text) << c.text << " " << c.editing;
        Variant shown;
        props->EditToDisplayValue(c.value, shown, c.editing);
        EXPECT_EQ(shown.ToString(), c.text) << c.text << " " << c.editing;
    }
}

TEST_F(CurrencyEditTest, TheValueIsClampedToTheActiveLimits) {
    struct Case {
        bool min, max;
        double set, expected;
    };
    // A limit works only once it is set. With just the minimum of 10, 5 rises to 10 but 500 stays;
    // with just the maximum of 100, 500 drops to 100 but 5 stays.
    const Case cases[] = {
        {true, true, 5, 10},      {true, true, 500, 100},   {true, true, 50, 50},
        {true, false, 5, 10},     {true, false, 500, 500},  {false, true, 500, 100},
        {false, true, 5, 5},      {false, false, 5, 5},     {false, false, 500, 500},
    };
    for (const Case& c : cases) {
        TcxCurrencyEditProperties* p = edit->Properties();
        // Drops the limits of the previous case; otherwise the maximum of 100 would still cut the
        // 500 in the minimum-only case.
        p->AssignedValues()->ResetAssignedValues();
        if (c.min) p->SetMinValue(10);
        if (c.max) p->SetMaxValue(100);
        edit->SetValue(c.set);
        EXPECT_DOUBLE_EQ(edit->Value(), c.expected) << c.min << c.max << " " << c.set;
    }
}

TEST_F(CurrencyEditTest, ValueReadsZeroForBlankAndUnreadableValues) {
    edit->SetEditValue(Variant::Null());
    EXPECT_EQ(edit->Value(), 0);
    edit->SetEditValue(Variant(std::string("abc")));
    EXPECT_EQ(edit->Value(), 0);
    edit->SetEditValue(Variant(std::string("12,5")));
    EXPECT_EQ(edit->Value(), 12.5);
    // Nothing in this test assigns the decimal places, so the 2 is the default.
    EXPECT_EQ(edit->Properties()->DecimalPlaces(), 2);
}

TEST_F(CurrencyEditTest, TypingKeepsToTheDecimalPlacesAndANumber) {
    struct Case {
        int decimals;  // -1: the locale's
        const char* typed;
        const char* shown;
    };
    // A refused character is skipped and typing goes on, so 1a2 leaves 12. With two places the 5
    // of 12,345 is refused, and a typed point turns into the comma. With zero places the comma
    // itself still gets in, and only the digit after it is refused.
    const Case cases[] = {
        {-1, "12,345", "12,34"}, {-1, "12.34", "12,34"}, {0, "12,5", "12,"},
        {3, "1,2345", "1,234"},  {-1, "-5", "-5"},       {-1, "--5", "-5"},
        {-1, "12e", "12"},       {-1, "1a2", "12"},
    };
    Focus(edit);
    for (const Case& c : cases) {
        // Without the reset, a number of places set by one case would carry over to the -1 cases
        // after it.
        edit->Properties()->AssignedValues()->ResetAssignedValues();
        if (c.decimals >= 0) edit->Properties()->SetDecimalPlaces(c.decimals);
        Clear();
        ASSERT_EQ(edit->DisplayText(), "");
        Type(c.typed);
        EXPECT_EQ(edit->DisplayText(), c.shown) << c.typed;
    }
}

TEST_F(CurrencyEditTest, APasteMustPassTheTypedTextCheck) {
    struct Case {
        const char* clipboard;
        const char* shown;
        bool beep;
    };
    // A paste is taken whole or not at all: 12,345 leaves the edit empty, whereas typing it would
    // leave 12,34. The letter makes the formatted amount fail too, while a grouped number passes
    // and keeps its no-break space.
    const Case cases[] = {
        {"12,345", "", true},
        {"12,34", "12,34", false},
        {"1\u00A0234,50р", "", true},
        {"abc", "", true},
        {"1\u00A0234,5", "1\u00A0234,5", false},
    };
    Focus(edit);
    for (const Case& c : cases) {
        Clear();
        SetClipboardTo(c.clipboard);
        // The screen's count runs on through the cases, so it is read just before the paste and
        // compared as a difference.
        const int beeps = screen->beeps();
        SendMessage(edit->Handle(), WM_PASTE, 0, 0);
        EXPECT_EQ(edit->DisplayText(), c.shown) << c.clipboard;
        EXPECT_EQ(screen->beeps(), beeps + (c.beep ? 1 : 0)) << c.clipboard;
    }
}

}  // namespace
}  // namespace editors::testing
