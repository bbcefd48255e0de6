// Variants: the comparison table (empty, null, mixed kinds, arrays), its
// totality, conversions and the arithmetic the summaries use.
#include "platform/rtl/variant.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "platform/rtl/formatsettings.h"

namespace platform {
namespace {

// Checks variants by tables and short expressions: how mixed kinds compare and sort, convert, add
// and divide, and hold arrays. The fixture saves the global format settings before each test, sets
// the defaults and puts the saved ones back afterwards, because conversions between text and
// numbers depend on them. Expected texts therefore use a decimal comma, as in "2,5", and dates
// such as "29.02.2024". Currency is given in ten-thousandths, so 15000 is 1.5, and a date is a day
// number whose fraction is the time of day.
class VariantTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FormatSettings();
        FormatSettings() = DefaultFormatSettings();
    }
    void TearDown() override { FormatSettings() = saved_; }
    TFormatSettings saved_;
};

TEST_F(VariantTest, ComparisonTable) {
    const Variant empty, null = Variant::Null();
    // The rows fix the order of kinds: empty, null, numbers, strings, arrays. Numbers compare by
    // value across their kinds, with True as -1 and so below False, and NaN equal to itself and
    // above 1e308. 9007199254740993 is 2^53 + 1, which a double cannot hold; turned into one
    // first, it would wrongly equal the value beside it. An array that is the start of a longer
    // one comes first.
    struct Case { Variant a, b; int expected; } cases[] = {
        {empty, null, -1},
        {null, null, 0},
        {empty, empty, 0},
        {null, Variant(5), -1},
        {Variant(5), null, 1},
        {empty, Variant(0), -1},
        {Variant(1), Variant(1.0), 0},
        {Variant(2), Variant(1.5), 1},
        {Variant::FromCurrency(15000), Variant(1.5), 0},
        {Variant::FromCurrency(10000), Variant(1), 0},
        {Variant::FromCurrency(10001), Variant(1), 1},
        {Variant(static_cast<long long>(9007199254740993LL)), Variant(9007199254740992.0), 1},
        {Variant::FromDate(45351), Variant(45351), 0},
        {Variant(true), Variant(-1), 0},
        {Variant(true), Variant(false), -1},
        {Variant(1000000), Variant("1"), -1},  // numbers before strings
        {Variant("abc"), Variant("ABC"), -1},
        {Variant("ёж"), Variant("жук"), -1},
        {Variant(std::u16string(u"жук")), Variant("жук"), 0},
        {Variant(NAN), Variant(1e308), 1},
        {Variant(NAN), Variant(NAN), 0},
        {Variant::ArrayOf({0, 1, 2}), Variant::ArrayOf({0, 1, 2, 3, 4}), -1},
        {Variant::ArrayOf({1, 2}), Variant::ArrayOf({1, 3}), -1},
        {Variant::ArrayOf({1, 2}), Variant::ArrayOf({1, 2}), 0},
        {Variant::ArrayOf({1}), Variant("zzz"), 1},
        {Variant::FromBcdText("12.50"), Variant(12.5), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VarCompare(c.a, c.b), c.expected) << VarTypeAsText(c.a.VarType()) << " vs " << VarTypeAsText(c.b.VarType());
        // Swapping the sides must flip the sign, so each row also checks the opposite order.
        EXPECT_EQ(VarCompare(c.b, c.a), -c.expected);
    }
}

TEST_F(VariantTest, ComparisonIsATotalOrderSoSortingIsSafe) {
    std::vector<Variant> values = {Variant(), Variant::Null(), Variant(3), Variant(2.5), Variant("10"), Variant("9"),
                                   Variant(true), Variant::FromCurrency(25000), Variant::FromDate(2.5), Variant(NAN),
                                   Variant("abc"), Variant(std::u16string(u"Abc")), Variant::ArrayOf({1, "x"}),
                                   Variant(-7LL), Variant(static_cast<unsigned char>(200)), Variant("")};
    // Every triple is tried: a <= b and b <= c must give a <= c, and equality must carry over in
    // the same way. std::sort has undefined behaviour on an order that breaks this.
    for (const Variant& a : values)
        for (const Variant& b : values)
            for (const Variant& c : values) {
                const int ab = VarCompare(a, b), bc = VarCompare(b, c), ac = VarCompare(a, c);
                if (ab <= 0 && bc <= 0) { ASSERT_LE(ac, 0); }
                if (ab == 0 && bc == 0) { ASSERT_EQ(ac, 0); }
            }
    // The fixed seed gives the same shuffles on every run.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(values.begin(), values.end(), random);
        std::sort(values.begin(), values.end());
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    }
}

TEST_F(VariantTest, Conversions) {
    EXPECT_EQ(Variant("12").ToInteger(), 12);
    EXPECT_EQ(Variant(std::size_t{7}).VarType(), varInt64);
    EXPECT_EQ(Variant("2,5").ToDouble(), 2.5);
    EXPECT_EQ(Variant(2.5).ToInteger(), 2);  // half to even
    EXPECT_EQ(Variant(3.5).ToInteger(), 4);
    EXPECT_EQ(Variant(true).ToInteger(), -1);
    EXPECT_EQ(Variant(true).ToString(), "True");
    EXPECT_TRUE(Variant("true").ToBoolean());
    EXPECT_FALSE(Variant("0").ToBoolean());
    EXPECT_EQ(Variant(1.5).ToString(), "1,5");
    EXPECT_EQ(Variant::FromCurrency(12345).ToString(), "1,2345");
    EXPECT_EQ(Variant::FromDate(45351.5).ToString(), "29.02.2024 12:00:00");
    EXPECT_EQ(Variant("29.02.2024").ToDate(), 45351);
    EXPECT_EQ(Variant(std::u16string(u"Тариф")).ToString(), "Тариф");
    // A wide literal is wide text, not a pointer taken for a Boolean.
    EXPECT_EQ(Variant(u"Тариф").VarType(), varOleStr);
    EXPECT_EQ(Variant(u"Тариф").ToString(), "Тариф");
    // Only narrow text is read in place; a wide one is no empty narrow text.
    EXPECT_EQ(*Variant("Тариф").StringData(), "Тариф");
    EXPECT_EQ(Variant(u"Тариф").StringData(), nullptr);
    EXPECT_EQ(Variant().ToString(), "");
    // An empty variant converts to "" and 0. Null raises in ToInteger below, and VarToStr is the
    // call that turns it into "".
    EXPECT_EQ(Variant().ToInteger(), 0);
    EXPECT_EQ(VarToStr(Variant::Null()), "");
    EXPECT_EQ(Variant(1.25).AsType(varCurrency).ToCurrency(), 12500);
    EXPECT_EQ(Variant(300).AsType(varSmallint).VarType(), varSmallint);
    // 300 fits a smallint but not a byte, which ends at 255; the conversion raises instead of
    // wrapping to 44.
    EXPECT_THROW(Variant(300).AsType(varByte), EVariantOverflowError);
    try {
        Variant::Null().ToInteger();
        FAIL();
    } catch (const EVariantTypeCastError& e) {
        // The message names Int64 as the target even though ToInteger was called.
        EXPECT_STREQ(e.what(), "Could not convert variant of type (Null) into type (Int64)");
    }
    EXPECT_THROW(Variant("abc").ToDouble(), EVariantTypeCastError);
    EXPECT_THROW(Variant("abc").ToDate(), EVariantTypeCastError);
    TSQLTimeStamp stamp;
    stamp.Year = 2024;
    stamp.Month = 2;
    stamp.Day = 29;
    stamp.Hour = 6;
    // Six hours are a quarter of a day, hence the .25.
    EXPECT_EQ(Variant::FromSQLTimeStamp(stamp).ToDate(), 45351.25);
    // BCD text is read with a point whatever the format settings say, so "1,5" is refused below,
    // while ToString writes the decimal comma and drops the trailing zero.
    EXPECT_EQ(Variant::FromBcdText("-0.50").ToString(), "-0,5");
    EXPECT_THROW(Variant::FromBcdText("1,5"), EVariantTypeCastError);
    // Integers beyond the currency range keep every digit as decimals.
    EXPECT_EQ(Variant(1000000000000000000LL).AsType(varFMTBcd).ToString(), "1000000000000000000");
    // The lowest 64-bit integer has no positive counterpart in its type, so it cannot be converted
    // by negating it first. It is written as a subtraction because its digits alone do not fit a
    // long long literal.
    EXPECT_EQ(Variant(-9223372036854775807LL - 1).AsType(varFMTBcd).ToString(), "-9223372036854775808");
    EXPECT_EQ(Variant(0).AsType(varFMTBcd).ToString(), "0");
    // Zeros are dropped only after the decimal point: -120 must not become -12.
    EXPECT_EQ(Variant(-120).AsType(varFMTBcd).ToString(), "-120");
}

TEST_F(VariantTest, ArithmeticForSummaries) {
    EXPECT_EQ((Variant(2) + Variant(3)).VarType(), varInteger);
    // The sum does not fit 32 bits, so the result widens to 64 instead of wrapping.
    const Variant big = Variant(2147483647) + Variant(1);
    EXPECT_EQ(big.VarType(), varInt64);
    EXPECT_EQ(big.ToInt64(), 2147483648LL);
    EXPECT_EQ((Variant(1) + Variant(0.5)).VarType(), varDouble);
    // A plain 2 counts as 20000 ten-thousandths beside currency: 10000 + 5000 + 20000 = 35000.
    const Variant money = Variant::FromCurrency(10000) + Variant::FromCurrency(5000) + Variant(2);
    EXPECT_EQ(money.VarType(), varCurrency);
    EXPECT_EQ(money.ToCurrency(), 35000);
    const Variant average = Variant::FromCurrency(10000) / Variant(3);
    EXPECT_EQ(average.VarType(), varCurrency);
    EXPECT_EQ(average.ToCurrency(), 3333);
    // -20000 / 3 is -6666.67 and rounds to the nearest, -6667; cutting off would give -6666.
    EXPECT_EQ((Variant::FromCurrency(-20000) / Variant(3)).ToCurrency(), -6667);
    EXPECT_EQ((Variant(7) / Variant(2)).ToDouble(), 3.5);
    const Variant later = Variant::FromDate(45351) + Variant(1);
    EXPECT_EQ(later.VarType(), varDate);
    EXPECT_EQ(later.ToDate(), 45352);
    // Null makes the whole sum null, while an empty operand in the next line counts as 0.
    EXPECT_TRUE((Variant::Null() + Variant(1)).IsNull());
    EXPECT_EQ((Variant() + Variant(4)).ToInteger(), 4);
    EXPECT_EQ((Variant("ab") + Variant("cd")).ToString(), "abcd");
    // A text beside a number is added as a number; only two texts are joined.
    EXPECT_EQ((Variant("2") + Variant(3)).ToDouble(), 5);
    EXPECT_EQ((-Variant(5)).ToInteger(), -5);
    EXPECT_THROW(Variant::FromCurrency(1) / Variant(0), EVariantError);
}

TEST_F(VariantTest, Arrays) {
    // Both bounds belong to the array, so 1 to 3 gives three elements, and index 4 raises below.
    Variant a = Variant::Array(1, 3);
    a.SetElement(2, "x");
    EXPECT_EQ(a.ArrayLowBound(), 1);
    EXPECT_EQ(a.ArrayHighBound(), 3);
    EXPECT_EQ(a.Element(2).ToString(), "x");
    EXPECT_TRUE(a.Element(1).IsEmpty());
    EXPECT_THROW(a.Element(4), EVariantError);
    // Copies hold their own elements: setting one in the copy must not show in the first array.
    Variant copy = a;
    copy.SetElement(2, "y");
    EXPECT_EQ(a.Element(2).ToString(), "x");
    EXPECT_EQ(a.VarType(), varArray | varVariant);
    EXPECT_THROW(Variant(1).ArrayHighBound(), EVariantError);
}

// A string set over any kind is that string alone, and over a string keeps
// the buffer.
TEST_F(VariantTest, SetStringReplacesAnyKindAndReusesAStringsBuffer) {
    // Taken by value, because the elements of an initializer list are const and SetString changes
    // the variant.
    for (Variant v : {Variant(12), Variant::Null(), Variant(u"ширина"), Variant::ArrayOf({Variant(1)}),
                      Variant(2.5), Variant("длинное название остановки")}) {
        v.SetString("Рынок");
        EXPECT_EQ(v.VarType(), varString);
        EXPECT_EQ(v.ToString(), "Рынок");
        EXPECT_EQ(VarCompare(v, Variant("Рынок")), 0);
    }
    // The first text is too long for a string's inline room and the new one is shorter, so it fits
    // the buffer already there and the address must stay the same.
    Variant text("длинное название остановки");
    const char* buffer = text.StringData()->data();
    text.SetString("Рынок");
    EXPECT_EQ(text.StringData()->data(), buffer);
}

}  // namespace
}  // namespace platform
