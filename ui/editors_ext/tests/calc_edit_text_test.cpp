// The calc edit's number texts under the Russian settings: display in the
// general, scientific and grouped forms, reading back, and typed characters.
#include "ui/editors_ext/calc_edit_text.h"

#include <gtest/gtest.h>

#include "platform/rtl/formatsettings.h"

namespace editors {
namespace {

using namespace platform;

// Checks how a calc edit's number becomes text, how text becomes a value again, and which typed
// characters may join it. A guard in the fixture sets the format settings for the length of a
// test, and the decimal comma and no-break space in the expected texts depend on it. Tables of
// cases go straight to free functions, so no control or window is needed.
class CalcEditTextTest : public ::testing::Test {
protected:
    TFormatSettingsGuard russian{DefaultFormatSettings()};
};

TEST_F(CalcEditTextTest, ValuesShowInTheirForm) {
    struct Case {
        double value;
        int precision;
        bool scientific, grouped;
        const char* text;
    };
    // Scientific form wins over grouping: 1000 gives 1E+3 with or without it. 0.1 + 0.2 is
    // slightly more than 0.3 as a double, and rounding to 15 digits hides that; a precision of 0
    // gives the same text.
    const Case cases[] = {
        {1234567, 15, false, true, "1\u00A0234\u00A0567"},
        {1234567, 15, false, false, "1234567"},
        {1000, 15, true, false, "1E+3"},
        {1000, 15, true, true, "1E+3"},
        {1234.5, 15, true, false, "1,2345E+3"},
        {0.1 + 0.2, 15, false, false, "0,3"},
        {0.1 + 0.2, 0, false, false, "0,3"},
        {2.0 / 3, 4, false, false, "0,6667"},
        {-1234567.25, 15, false, true, "-1\u00A0234\u00A0567,25"},
    };
    for (const Case& c : cases) EXPECT_EQ(cxCalcValueToText(c.value, c.precision, c.scientific, c.grouped), c.text) << c.text;
}

TEST_F(CalcEditTextTest, GroupedTextsReadBack) {
    Variant value;
    ASSERT_TRUE(cxCalcParseEditText("1\u00A0234\u00A0567", false, true, value));
    EXPECT_EQ(value.ToDouble(), 1234567);
    // Blank text is a successful read of Null, while "Error" fails and also leaves Null, so only
    // the return value tells them apart.
    ASSERT_TRUE(cxCalcParseEditText("  ", false, false, value));
    EXPECT_TRUE(value.IsNull());
    EXPECT_FALSE(cxCalcParseEditText("Error", false, false, value));
    EXPECT_TRUE(value.IsNull());
    EXPECT_FALSE(cxCalcParseEditText("1\u00A0234", false, false, value)) << "separators stay when not used";
}

TEST_F(CalcEditTextTest, TypedCharactersMustKeepANumber) {
    struct Case {
        const char* text;
        int selStart, selLength;
        char16_t ch;
        bool valid;
    };
    // A character is judged by the text it would produce once the selection is replaced: a minus
    // over the selected "12" passes, but one before "-5" does not.
    const Case cases[] = {
        {"", 0, 0, u'-', true},     {"-5", 0, 0, u'-', false}, {"12", 2, 0, u'e', false},
        {"12", 2, 0, u'E', false},  {"12", 2, 0, u',', true},  {"12,5", 4, 0, u',', false},
        {"12", 0, 2, u'-', true},   {"12", 2, 0, u'x', false}, {"12", 1, 0, u'3', true},
        {"1E5", 3, 0, u'0', true},  {"", 0, 0, u'+', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cxCalcIsValidChar(c.text, c.selStart, c.selLength, c.ch), c.valid)
            << c.text << " + " << static_cast<char>(c.ch);
    double value = 0;
    // 1E400 lies above the largest double, about 1.8E308, so the conversion reports failure.
    EXPECT_FALSE(cxCalcTextToFloat("1E400", value));
    EXPECT_TRUE(cxCalcTextToFloat("0", value));
}

}  // namespace
}  // namespace editors
