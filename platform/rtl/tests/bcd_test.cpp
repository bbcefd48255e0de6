// Binary-coded decimals: layout, text, comparison and conversions.
#include "platform/rtl/bcd.h"

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/variant.h"

namespace platform {
namespace {

// Checks how decimal text becomes packed digits and back, and how such values compare and convert
// to doubles, currency and variants, with a comma as the decimal separator.
TEST(Bcd, LayoutAndText) {
    TFormatSettings s = DefaultFormatSettings();
    const TBcd b = [&] {
        TBcd out;
        EXPECT_TRUE(TryStrToBcd("-123,450", out, s));
        return out;
    }();
    // The trailing zero is dropped, leaving the digits 12345: two per byte, the odd last one
    // padded to 0x50.
    EXPECT_EQ(b.Precision, 5);
    // The high bit marks the minus sign; the low part counts the two decimals.
    EXPECT_EQ(b.SignSpecialPlaces, 0x80 | 2);
    EXPECT_EQ(b.Fraction[0], 0x12);
    EXPECT_EQ(b.Fraction[1], 0x34);
    EXPECT_EQ(b.Fraction[2], 0x50);
    EXPECT_EQ(BcdToStr(b, s), "-123,45");
    TBcd z;
    EXPECT_TRUE(TryStrToBcd("0,001", z, s));
    EXPECT_EQ(BcdToStr(z, s), "0,001");
    EXPECT_FALSE(TryStrToBcd("1.5", z, s));
    EXPECT_FALSE(TryStrToBcd("", z, s));
    EXPECT_FALSE(TryStrToBcd(std::string(65, '9'), z, s));
}

TEST(Bcd, CompareAndConvert) {
    TFormatSettings s = DefaultFormatSettings();
    auto bcd = [&](const char* text) {
        TBcd b;
        EXPECT_TRUE(TryStrToBcd(text, b, s)) << text;
        return b;
    };
    EXPECT_EQ(BcdCompare(bcd("10"), bcd("9,99")), 1);
    EXPECT_EQ(BcdCompare(bcd("-10"), bcd("-9,99")), -1);
    // Trailing zeros do not affect equality, nor does the sign of a zero.
    EXPECT_EQ(BcdCompare(bcd("1,50"), bcd("1,5")), 0);
    EXPECT_EQ(BcdCompare(bcd("0"), bcd("-0,0")), 0);
    EXPECT_EQ(BcdCompare(bcd("-1"), bcd("0,1")), -1);
    EXPECT_DOUBLE_EQ(BcdToDouble(bcd("167772,15")), 167772.15);
    Currency c;
    ASSERT_TRUE(BcdToCurr(bcd("12,34567"), c));
    // Currency counts ten-thousandths, so 12,34567 is rounded up to 12,3457.
    EXPECT_EQ(c, 123457);
    EXPECT_EQ(BcdCompare(CurrToBcd(15000), bcd("1,5")), 0);
    EXPECT_EQ(BcdCompare(DoubleToBcd(0.1), bcd("0,1")), 0);
    const Variant v = VarFMTBcdCreate(bcd("-2,5"));
    EXPECT_EQ(v.VarType(), varFMTBcd);
    EXPECT_EQ(v.ToDouble(), -2.5);
    EXPECT_EQ(BcdCompare(VarToBcd(Variant(7)), bcd("7")), 0);
    // Null is refused with an exception instead of being read as zero.
    EXPECT_THROW(VarToBcd(Variant::Null()), EVariantTypeCastError);
}

}  // namespace
}  // namespace platform
