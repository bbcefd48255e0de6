// Integer and float text conversions.
#include "platform/rtl/numtext.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"

namespace platform {
namespace {

// Checks conversions between text and floats, integers and booleans, with a comma as the decimal
// separator for floats. The float tests compare fixed cases first, then sweep pseudo-random values
// against snprintf, reducing both texts to bare significant digits so that their layouts need not
// agree. The parsing tests pair each text with whether it is accepted and, if so, its value.
TFormatSettings Comma() {
    TFormatSettings s = DefaultFormatSettings();
    s.DecimalSeparator = ',';
    return s;
}

TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
    const TFormatSettings s = Comma();
    // Fifteen digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 and prints as 0,3. The
    // exponent form starts at 1E15 for large values, and for small ones between 0,0001 and 1E-5.
    struct Case { double value; const char* text; } cases[] = {
        {0, "0"},           {1, "1"},           {-1.5, "-1,5"},
        {0.1 + 0.2, "0,3"}, {1.0 / 3, "0,333333333333333"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E15"},
        {1.5e20, "1,5E20"}, {0.0001, "0,0001"}, {0.00001, "1E-5"},
        {-2.5e-7, "-2,5E-7"}, {167772.15, "167772,15"}, {100, "100"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value, s), c.text) << c.value;
    EXPECT_EQ(FloatToStr(NAN, s), "NAN");
    EXPECT_EQ(FloatToStr(-INFINITY, s), "-INF");
}

// The significant digits of a text, without sign, separator, exponent or
// the zeros that only place them.
std::string SignificantDigits(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c == 'E' || c == 'e') break;
        // A zero counts only once another digit has been kept: "0,0150" collects 150, and the
        // trailing zero is dropped below to leave 15.
        if (c >= '0' && c <= '9' && (c != '0' || !digits.empty())) digits += c;
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits;
}

// Fifteen digits rounded as the C library rounds them, exact ties to even
// included, over a sweep of values and magnitudes.
TEST(FloatToStr, RoundsAsTheCLibraryDoes) {
    const TFormatSettings s = Comma();
    // 2^-22 has sixteen significant digits, the last a 5: an exact tie.
    EXPECT_EQ(FloatToStr(std::ldexp(1.0, -22), s), "2,38418579101562E-7");
    // The fixed seed repeats the same values on every run. It must not be zero, as the shifts and
    // xors would then yield zero forever.
    std::uint64_t seed = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        // The top 53 bits divided by 2^53 give 0 up to but not including 1; adding 0.5 keeps the
        // mantissa away from zero.
        const double mantissa = static_cast<double>(seed >> 11) / 9007199254740992.0 + 0.5;
        const double value = std::ldexp(i % 2 ? mantissa : -mantissa, static_cast<int>(seed % 200) - 100);
        char printed[64];
        // One digit before the point and 14 after it make the fifteen that FloatToStr keeps.
        std::snprintf(printed, sizeof printed, "%.14e", value);
        EXPECT_EQ(SignificantDigits(FloatToStr(value, s)), SignificantDigits(printed)) << printed;
    }
}

TEST(StrToFloat, AcceptsOnlyTheSettingsSeparator) {
    const TFormatSettings s = Comma();
    // Out of range is not symmetric: 1e400 overflows and is refused, while 1e-400 underflows and
    // is accepted as 0. A digit is needed on at least one side of the separator.
    struct Case { const char* text; bool ok; double value; } cases[] = {
        {"1,5", true, 1.5},    {"  -2,25  ", true, -2.25}, {"+3", true, 3},
        {",5", true, 0.5},     {"5,", true, 5},            {"1E3", true, 1000},
        {"1,5e-2", true, 0.015}, {"1.5", false, 0},        {"", false, 0},
        {",", false, 0},       {"1E", false, 0},           {"1 000", false, 0},
        {"1e400", false, 0},   {"1e-400", true, 0},        {"abc", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(TryStrToFloat(c.text, v, s), c.ok) << c.text;
        if (c.ok) { EXPECT_DOUBLE_EQ(v, c.value) << c.text; }
    }
    EXPECT_THROW(StrToFloat("x", s), EConvertError);
}

TEST(StrToFloat, RoundTripsFloatToStr) {
    const TFormatSettings s = Comma();
    // These values have at most fifteen significant digits, so the text loses nothing.
    for (double v : {0.1, 167772.15, 1e-10, 12345.678, -99999999.99})
        EXPECT_DOUBLE_EQ(StrToFloat(FloatToStr(v, s), s), v);
}

TEST(StrToInt, DecimalHexAndRange) {
    // Hex may fill all 32 bits, so $FFFFFFFF reads as -1, but decimal 2147483648 is refused as too
    // large. Blanks are accepted before the number, not after it.
    struct Case { const char* text; bool ok; int value; } cases[] = {
        {"42", true, 42},       {"  -7", true, -7},  {"$1F", true, 31},
        {"0x1f", true, 31},     {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"12 ", false, 0}, {"", false, 0},
        {"-", false, 0},        {"1.0", false, 0},   {"$", false, 0},
    };
    for (const Case& c : cases) {
        int v = -99;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        if (c.ok) { EXPECT_EQ(v, c.value) << c.text; }
    }
    EXPECT_EQ(StrToIntDef("x", 5), 5);
    EXPECT_THROW(StrToInt("x"), EConvertError);
    std::int64_t big;
    EXPECT_TRUE(TryStrToInt64("9223372036854775807", big));
    EXPECT_FALSE(TryStrToInt64("9223372036854775808", big));
    EXPECT_EQ(IntToHex(255, 4), "00FF");
}

TEST(BoolText, WordsAndNumbers) {
    EXPECT_EQ(BoolToStr(true, true), "True");
    EXPECT_EQ(BoolToStr(false, true), "False");
    EXPECT_EQ(BoolToStr(true), "-1");
    bool v = false;
    EXPECT_TRUE(TryStrToBool(" TRUE ", v));
    EXPECT_TRUE(v);
    // v is still true from the call above, so the false below shows that "0" was stored.
    EXPECT_TRUE(TryStrToBool("0", v));
    EXPECT_FALSE(v);
    EXPECT_FALSE(TryStrToBool("yes", v));
    EXPECT_THROW(StrToBool("maybe"), EConvertError);
}

}  // namespace
}  // namespace platform
