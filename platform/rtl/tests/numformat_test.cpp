// Pattern formatting (sections, rounding, separators), fixed styles,
// currency text and Format.
#include "platform/rtl/numformat.h"
#include "platform/rtl/numtext.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "platform/rtl/decimal.h"
#include "platform/rtl/exceptions.h"

namespace platform {
namespace {

TFormatSettings Russian() {
    TFormatSettings s = DefaultFormatSettings();
    s.DecimalSeparator = ',';
    s.ThousandSeparator = " ";
    s.CurrencyString = "р.";
    s.CurrencyFormat = 1;
    s.NegCurrFormat = 5;
    return s;
}

// The significant digits the C library prints for a value to a precision,
// trailing zeros dropped, and its decimal exponent.
struct PrintedDigits {
    std::string text, digits;
    int exponent = 0;
    PrintedDigits(double value, int precision) {
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.*e", precision - 1, value);
        text = printed;
        const char* p = printed;
        for (; *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits += *p;
        exponent = std::atoi(p + 1) + 1;
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    }
};

TEST(FormatFloat, SectionsAndSeparators) {
    const TFormatSettings s = Russian();
    const char* money = ",0.00р.;(,0.00р.)";
    struct Case { const char* format; double value; const char* text; } cases[] = {
        {money, 1234.5, "1 234,50р"},  // unquoted "." and "," are not characters
        {money, -1234.5, "(1 234,50р)"},
        {money, 0, "0,00р"},
        {money, 1234567.891, "1 234 567,89р"},
        {",0.00 р'.'", 12.3, "12,30 р."},
        {"0.00", 1.005, "1,01"},          // half away from zero on 15 digits
        {"0.00", -1.005, "-1,01"},
        {"0.00", -0.001, "0,00"},         // rounds to zero: no minus sign
        {"0.00;(0.00);'zero'", -0.001, "zero"},
        {"0.00;(0.00);'zero'", 0, "zero"},
        {"0.00;(0.00)", -0.001, "0,00"},
        {"#.##", 0, ""},
        {"#.##", 0.5, ",5"},
        {"#,##0", 999.5, "1 000"},
        {"000", 7, "007"},
        {"0", 12345, "12345"},
        {"#", 2.5, "3"},
        {"0.0#", 1.234, "1,23"},
        {"0.0#", 1.2, "1,2"},
        {".00", 1.5, "1,50"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"0.0E-0", 0.00012, "1,2E-4"},
        {"0.0E-0", 1200, "1,2E3"},
        {"0000E+0 0000", 1234, "1234E+0 "},  // placeholders after the exponent have no digits
        {"E+#", 5, "E+05"},                  // ...and one alone there shows the digits, nothing past them
        {"'#'0", 5, "#5"},
        {"0;-0;'-'", 0, "-"},
        {"'pos';'neg'", -5, "neg"},  // no placeholder: no digits
        {"", 0.1, "0,1"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value, s), c.text) << c.format << " " << c.value;
}

TEST(FormatCurr, ExactDigitsAndSections) {
    const TFormatSettings s = Russian();
    struct Case { const char* format; Currency value; const char* text; } cases[] = {
        {",0.00р.;(,0.00р.)", 12345678, "1 234,57р"},
        {",0.00р.;(,0.00р.)", -12345000, "(1 234,50р)"},
        {"0.00", 10050, "1,01"},
        {"0.0000", -1, "-0,0001"},
        {"0.000", -5, "-0,001"},
        {"0.00", INT64_MAX, "922337203685477,58"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCurr(c.format, c.value, s), c.text) << c.format << " " << c.value;
}

TEST(FloatToStrF, FixedStyles) {
    TFormatSettings s = Russian();
    EXPECT_EQ(FloatToStrF(1234.567, TFloatFormat::ffFixed, 15, 2, s), "1234,57");
    EXPECT_EQ(FloatToStrF(-1234.567, TFloatFormat::ffNumber, 15, 1, s), "-1 234,6");
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffCurrency, 15, 2, s), "1 234,50р.");
    EXPECT_EQ(FloatToStrF(-1234.5, TFloatFormat::ffCurrency, 15, 2, s), "-1 234,50р.");
    s.NegCurrFormat = 8;
    s.CurrencyFormat = 3;
    EXPECT_EQ(FloatToStrF(-2, TFloatFormat::ffCurrency, 15, 0, s), "-2 р.");
    EXPECT_EQ(FloatToStrF(12345, TFloatFormat::ffExponent, 3, 2, s), "1,23E+04");
    EXPECT_EQ(FloatToStrF(0.5, TFloatFormat::ffGeneral, 15, 0, s), "0,5");
    // FloatToStr is the general style with 15 digits and no exponent padding.
    EXPECT_EQ(FloatToStrF(1e20, TFloatFormat::ffGeneral, 15, 0, s), FloatToStr(1e20, s));
    EXPECT_EQ(FloatToStrF(1e20, TFloatFormat::ffGeneral, 15, 3, s), "1E020");
    EXPECT_EQ(FloatToStrF(-1.5e-20, TFloatFormat::ffGeneral, 15, 3, s), "-1,5E-020");
}

// A precision keeps the digits the C library rounds to, exact ties to
// even; a precision under one keeps six digits after the first, as the
// library's default.
TEST(DecimalFromDouble, KeepsTheDigitsTheCLibraryRoundsTo) {
    struct Case { double value; int precision; const char* digits; int exponent; } cases[] = {
        {0.125, 2, "12", 0},     {0.375, 2, "38", 0},     {2.5, 1, "2", 1},
        {123.456, 4, "1235", 3}, {1.0 / 3, 0, "3333333", 0}, {-0.00015, 15, "15", -3},
        {0.1, 17, "10000000000000001", 0},
        // Past what a double holds, its exact expansion.
        {0.1, 60, "1000000000000000055511151231257827021181583404541015625", 0},
        {1.0 / 3, 80, "333333333333333314829616256247390992939472198486328125", 0},
    };
    for (const Case& c : cases) {
        const DecimalNumber d = DecimalFromDouble(c.value, c.precision);
        EXPECT_EQ(d.digits, c.digits) << c.value << " " << c.precision;
        EXPECT_EQ(d.exponent, c.exponent) << c.value << " " << c.precision;
    }
    std::uint64_t seed = 2463534242ull;
    for (int i = 0; i < 20000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const double value = std::ldexp(static_cast<double>(seed >> 11) / 9007199254740992.0 + 0.5,
                                        static_cast<int>(seed % 120) - 60);
        const int precision = 1 + i % 17;
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.*e", precision - 1, value);
        std::string digits;
        for (const char* p = printed; *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits += *p;
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        EXPECT_EQ(DecimalFromDouble(value, precision).digits, digits) << printed;
    }
    // Values with few digits, as amounts, fares and distances are: their
    // shortest digits must give what rounding gives, carries across a
    // power of ten and values just off a short one included.
    const double shortValues[] = {9.9999999999999995, 0.1 + 0.2, 99.995, 1e15 - 1, 1e-300, 5e-324, 123456789012345.0,
                                  1234567890123456.0, 0.30000000000000004, 999999999999999.9};
    for (int i = 0; i < 40000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const int scale = static_cast<int>(seed % 9);
        const double value = i < 10 ? shortValues[i]
                                    : static_cast<double>((seed >> 20) % 100000000) / std::pow(10.0, scale) *
                                          (seed & 1 ? 1 : -1);
        if (value == 0) continue;
        const int precision = 1 + i % 17;
        const PrintedDigits printed(value, precision);
        const DecimalNumber d = DecimalFromDouble(value, precision);
        EXPECT_EQ(d.digits, printed.digits) << printed.text;
        EXPECT_EQ(d.exponent, printed.exponent) << printed.text;
        EXPECT_EQ(d.negative, value < 0) << printed.text;
    }
}

// When a value's shortest digits end in a 5 just past the precision, the
// tie is in the text only: the value lies to one side of it or on it, and
// rounds as the C library rounds it.
TEST(DecimalFromDouble, ShortestDigitsEndingInAFiveRoundAsTheValue) {
    std::uint64_t seed = 1181783497276652981ull;
    int ties = 0;
    for (int i = 0; i < 20000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const int precision = 1 + i % 15;
        // precision digits and a final 5, the first one not zero.
        std::string text = std::to_string(1 + seed % 9);
        for (int k = 1; k < precision; ++k) text += static_cast<char>('0' + (seed >> (k * 3)) % 10);
        text += "5e" + std::to_string(static_cast<int>((seed >> 50) % 60) - 30);
        const double value = std::strtod(text.c_str(), nullptr);
        char shortest[64];
        std::snprintf(shortest, sizeof shortest, "%.*e", precision, value);
        if (std::strtod(shortest, nullptr) == value) ++ties;
        const PrintedDigits printed(value, precision);
        const DecimalNumber d = DecimalFromDouble(value, precision);
        EXPECT_EQ(d.digits, printed.digits) << text << " " << precision;
        EXPECT_EQ(d.exponent, printed.exponent) << text << " " << precision;
    }
    // Most of the texts read back from their own digits: the ties are met.
    EXPECT_GT(ties, 10000);
}

// The fixed patterns as their rules define them: the value to 15
// significant digits as the C library rounds it, then half away from zero
// to the pattern's decimals, zeros up to its minimum, thousands grouped, a
// minus sign unless the value rounds to zero.
std::string FixedReference(double value, int minDecimals, int maxDecimals, bool grouped, const std::string& suffix,
                           const TFormatSettings& s) {
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.14e", std::fabs(value));
    DecimalNumber d;
    const char* p = printed;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    d.exponent = std::atoi(p + 1) + 1;
    d.Normalize();
    d.RoundToDecimals(maxDecimals);
    std::string integer = d.IntegerDigits();
    if (integer.empty()) integer = "0";
    std::string fraction = d.FractionDigits();
    if (static_cast<int>(fraction.size()) < minDecimals) fraction.append(static_cast<std::size_t>(minDecimals) - fraction.size(), '0');
    std::string text = value < 0 && !d.IsZero() ? "-" : "";
    for (std::size_t i = 0; i < integer.size(); ++i) {
        text += integer[i];
        const std::size_t remaining = integer.size() - 1 - i;
        if (grouped && remaining > 0 && remaining % 3 == 0) text += s.ThousandSeparator;
    }
    if (!fraction.empty()) text += s.DecimalSeparator + fraction;
    return text + suffix;
}

TEST(FormatFloat, FixedPatternsShowTheRoundedDigits) {
    const TFormatSettings s = Russian();
    struct Pattern { const char* format; int minDecimals, maxDecimals; bool grouped; const char* suffix; } patterns[] = {
        {"0.00", 2, 2, false, ""}, {"#,##0.00 'р.'", 2, 2, true, " р."}, {"0.0###", 1, 4, false, ""},
        {"0", 0, 0, false, ""},    {"#,##0.######", 0, 6, true, ""},     {"0.000000000", 9, 9, false, ""},
    };
    std::uint64_t seed = 7319936632422683443ull;
    for (int i = 0; i < 20000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        // Amounts and distances with few decimals, their halves, and values
        // of every digit.
        double value;
        switch (i % 3) {
        case 0: value = static_cast<double>((seed >> 20) % 100000000) / std::pow(10.0, static_cast<int>(seed % 8)); break;
        case 1: value = static_cast<double>((seed >> 20) % 2000000) * 0.005; break;
        default:
            value = std::ldexp(static_cast<double>(seed >> 11) / 9007199254740992.0 + 0.5, static_cast<int>(seed % 80) - 30);
            break;
        }
        if (seed & 2) value = -value;
        for (const Pattern& p : patterns)
            EXPECT_EQ(FormatFloat(p.format, value, s), FixedReference(value, p.minDecimals, p.maxDecimals, p.grouped, p.suffix, s))
                << p.format << " " << value;
    }
}

// More patterns than are kept analysed, taken in turn, some as long as
// another.
TEST(FormatFloat, PatternsTakenInTurnKeepTheirOwnSections) {
    const TFormatSettings s = Russian();
    struct Case { const char* format; double value; const char* text; } cases[] = {
        {"0.00;(0.00)", -1.5, "(1,50)"},      {"0.0#;[0.0]", -1.5, "[1,5]"},
        {"0.##;<0.0>", -2.25, "<2,3>"},       {"#.00;{#.0}", -0.25, "{,3}"},
        {"0.00;-0.00;'z'", 0.001, "z"},       {"0.0#;-0.0#;'n'", 0.001, "n"},
        {"#,##0.00;(#,##0.00)", 1234.5, "1 234,50"},
    };
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value, s), c.text) << c.format << " " << round;
}

TEST(FormatFloat, LongTextsKeepEveryCharacter) {
    const TFormatSettings s = Russian();
    std::string grouped = "1";
    for (int i = 0; i < 33; ++i) grouped += " 000";
    EXPECT_EQ(FormatFloat("#,##0", 1e99, s), grouped);
    EXPECT_EQ(FormatFloat("'" + std::string(200, 'x') + "'0.00", 1.5, s), std::string(200, 'x') + "1,50");
    EXPECT_EQ(FormatFloat(std::string(120, '0'), 7, s), std::string(119, '0') + "7");
}

TEST(CurrencyText, RoundTripsAndRange) {
    const TFormatSettings s = Russian();
    EXPECT_EQ(CurrToStr(15000, s), "1,5");
    EXPECT_EQ(CurrToStr(-10000, s), "-1");
    EXPECT_EQ(CurrToStr(1, s), "0,0001");
    EXPECT_EQ(CurrToStr(INT64_MAX, s), "922337203685477,5807");
    EXPECT_EQ(CurrToStr(INT64_MIN, s), "-922337203685477,5808");
    Currency c;
    ASSERT_TRUE(TryStrToCurr("167772,15", c, s));
    EXPECT_EQ(c, 1677721500);
    ASSERT_TRUE(TryStrToCurr(" -0,00005 ", c, s));
    EXPECT_EQ(c, -1);
    ASSERT_TRUE(TryStrToCurr("922337203685477,5807", c, s));
    EXPECT_EQ(c, INT64_MAX);
    EXPECT_FALSE(TryStrToCurr("922337203685477,5808", c, s));
    EXPECT_FALSE(TryStrToCurr("1.5", c, s));
    EXPECT_FALSE(TryStrToCurr("", c, s));
    ASSERT_TRUE(TryFloatToCurr(167772.15, c));
    EXPECT_EQ(c, 1677721500);
    EXPECT_FALSE(TryFloatToCurr(1e300, c));
}

TEST(Format, PlatformDirectives) {
    const TFormatSettings s = Russian();
    EXPECT_EQ(Format("%d items, %s!", {3, "done"}, s), "3 items, done!");
    EXPECT_EQ(Format("[%5d][%-5d][%.3d]", {42, 42, 7}, s), "[   42][42   ][007]");
    EXPECT_EQ(Format("%x %.4x %u", {255, 255, -1}, s), "FF 00FF 4294967295");
    EXPECT_EQ(Format("%.2f|%n|%m", {3.14159, 1234567.0, 2.5}, s), "3,14|1 234 567,00|2,50р.");
    EXPECT_EQ(Format("%1:s-%0:s %s", {"a", "b"}, s), "b-a b");
    EXPECT_EQ(Format("%*d|%.*s", {4, 1, 2, "abc"}, s), "   1|ab");
    EXPECT_EQ(Format("100%%", {}, s), "100%");
    EXPECT_EQ(Format("[%.3s][%5s]", {"Маршрут", "ККМ"}, s), "[Мар][  ККМ]");
    EXPECT_THROW(Format("%d", {"x"}, s), EConvertError);
    EXPECT_THROW(Format("%s %s", {"x"}, s), EConvertError);
    EXPECT_THROW(Format("%q", {1}, s), EConvertError);
    // Widths and precisions stay bounded: an error, never an overflow or a
    // string of gigabytes.
    EXPECT_EQ(Format("%4096d", {1}, s).size(), 4096u);
    struct Hostile { const char* format; FormatArg first; } const hostile[] = {
        {"%99999999999d", 1}, {"%400000000d", 1}, {"%.400000000d", 1}, {"%4097s", "x"},
        {"%*d", 100000}, {"%99999999999:d", 1}, {"%5.", 1},
    };
    for (const Hostile& h : hostile) EXPECT_THROW(Format(h.format, {h.first, 1}, s), EConvertError) << h.format;
}

}  // namespace
}  // namespace platform
