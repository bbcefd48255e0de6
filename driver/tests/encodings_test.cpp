// Tests of the text, number, BCD and date encodings and of the driver's own
// character tables.
#include "codepage_tables.h"
#include "encodings.h"

#include "platform/base/codepage.h"
#include "platform/base/datetime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vemtar9;

// Checks the conversions between the driver's values and the bytes a register stores: padded text,
// the two character tables, big-endian integers, packed decimal digits, dates and times, rounding
// and length-prefixed strings. Most cases write into a small buffer and compare its bytes, or read
// fixed bytes back. The character tables are compared with the platform's code pages where they
// agree, and with a list of exceptions where the driver has its own mapping. The tests share no
// state, so they can run in any order.
std::vector<std::uint8_t> Bytes(const std::uint8_t* p, std::size_t n) { return {p, p + n}; }

TEST(TextFields, PadCutAndTrim)
{
    // The 0xEE filler makes a position that the conversion failed to write show up in the
    // comparison.
    std::uint8_t field[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    StrToDeviceBytes("12", 4, TextCopy, field);
    EXPECT_EQ(Bytes(field, 4), (std::vector<std::uint8_t>{0x31, 0x32, 0x20, 0x20}));
    StrToDeviceBytes("abcdef", 4, TextCopy, field);
    EXPECT_EQ(Bytes(field, 4), (std::vector<std::uint8_t>{'a', 'b', 'c', 'd'}));
    // An unknown mode leaves the text positions as they were and pads the rest.
    std::uint8_t kept[3] = {1, 2, 3};
    StrToDeviceBytes("x", 3, 7, kept);
    EXPECT_EQ(Bytes(kept, 3), (std::vector<std::uint8_t>{1, 0x20, 0x20}));

    const std::uint8_t stored[4] = {0x41, 0x42, 0x20, 0x00};
    // Reading drops trailing zero bytes as well as trailing spaces, so 41 42 20 00 gives two
    // characters.
    EXPECT_EQ(DeviceBytesToStr(stored, 4, TextCopy), "AB");
}

TEST(TextFields, YoBecomesYeThroughCodePage866)
{
    std::string yo;
    ASSERT_TRUE(platform::Utf8ToCodePage("Ёлка", 1251, yo));
    std::uint8_t field[6];
    StrToDeviceBytes(yo, 6, TextTo866, field);
    // Ё is 0xA8 in code page 1251 and is written as 0x85, the code page 866 byte for Е. The dots
    // are therefore lost on writing, and the text reads back as "Елка" without the two padding
    // spaces.
    EXPECT_EQ(field[0], 0x85);
    EXPECT_EQ(platform::CodePageToUtf8(DeviceBytesToStr(field, 6, TextFrom866), 1251), "Елка");
}

TEST(CodePageTables, AgreeWithThePublishedPagesOnAsciiAndLetters)
{
    for (int c = 0; c < 256; ++c) {
        // Codes 0x80 to 0xBF are left out because the driver maps some of them its own way; 0xA8,
        // for example, goes to 0x85 rather than to the Ё of code page 866.
        if (c >= 0x80 && c < 0xC0)
            continue;
        const std::string in(1, static_cast<char>(c));
        const std::string out(1, static_cast<char>(Win1251ToCp866(static_cast<std::uint8_t>(c))));
        // Both bytes are turned into UTF-8 by their own code page, so equality means the same
        // character and not the same byte value.
        EXPECT_EQ(platform::CodePageToUtf8(in, 1251), platform::CodePageToUtf8(out, 866)) << c;
    }
    for (int c = 0; c < 256; ++c) {
        // Only codes where the driver follows the published page are compared: ASCII, the letters,
        // and the three single codes 0xF8, 0xFA and 0xFF.
        const bool published = c < 0xB0 || (c >= 0xE0 && c <= 0xEF) || c == 0xF8 || c == 0xFA || c == 0xFF;
        if (!published)
            continue;
        const std::string in(1, static_cast<char>(c));
        const std::string out(1, static_cast<char>(Cp866ToWin1251(static_cast<std::uint8_t>(c))));
        EXPECT_EQ(platform::CodePageToUtf8(in, 866), platform::CodePageToUtf8(out, 1251)) << c;
    }
}

TEST(CodePageTables, DriverOwnEntries)
{
    // The write flag picks the table: true goes from 1251 to 866, false goes back. The two are not
    // inverses, since 0xA8 and 0xB0 are both written as 0x85.
    struct Case { std::uint8_t from; std::uint8_t to; bool write; };
    const Case cases[] = {
        {0x80, 0xB0, true}, {0xA7, 0xD7, true}, {0xA8, 0x85, true}, {0xA9, 0xD9, true},
        {0xB0, 0x85, true}, {0xB1, 0xA5, true}, {0xB2, 0xF2, true}, {0xB8, 0xA5, true},
        {0xBF, 0xFF, true},
        {0xB0, 0x80, false}, {0xB5, 0xC1, false}, {0xBC, 0x88, false}, {0xC5, 0x8F, false},
        {0xC9, 0x93, false}, {0xDC, 0x9C, false}, {0xDF, 0x9D, false}, {0xF0, 0xC5, false},
        {0xF1, 0xE5, false}, {0xF7, 0xE5, false}, {0xFE, 0x9E, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.write ? Win1251ToCp866(c.from) : Cp866ToWin1251(c.from), c.to)
            << std::hex << int(c.from) << (c.write ? " written" : " read");
    }
}

TEST(Numbers, BigEndianIntegers)
{
    std::uint8_t out[4];
    IntToBytesBE(0x12345678, out);
    EXPECT_EQ(Bytes(out, 4), (std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0x78}));
    // A shorter width keeps the low bytes, so the leading 0x12 is dropped without an error.
    IntToBytesBE(0x12345678, out, 3);
    EXPECT_EQ(Bytes(out, 3), (std::vector<std::uint8_t>{0x34, 0x56, 0x78}));
    const std::uint8_t in[4] = {0x00, 0x01, 0xE2, 0x40};
    EXPECT_EQ(BytesBEToInt(in), 123456u);
    EXPECT_EQ(BytesBEToInt(in + 2, 2), 0xE240u);
}

TEST(Bcd, DigitsBothPaddings)
{
    std::uint8_t field[3];
    // Six digit positions fill three bytes. The first unused half-byte shares a byte with the
    // digit 3, giving 0x3F here and 0x30 with zero padding.
    DigitsToBcdFPad("123", 6, field);
    EXPECT_EQ(Bytes(field, 3), (std::vector<std::uint8_t>{0x12, 0x3F, 0xFF}));
    DigitsToBcdZeroPad("123", 6, field);
    EXPECT_EQ(Bytes(field, 3), (std::vector<std::uint8_t>{0x12, 0x30, 0x00}));
    const std::uint8_t fpad[3] = {0x12, 0x3F, 0xFF};
    EXPECT_EQ(BcdToDigits(fpad, 6), "123");
    const std::uint8_t full[3] = {0x12, 0x34, 0x56};
    EXPECT_EQ(BcdToDigits(full, 6), "123456");
    // An odd digit count ends in the middle of a byte: 3 takes both halves of 0x12 and the high
    // half of 0x34.
    EXPECT_EQ(BcdToDigits(full, 3), "123");
    const std::uint8_t empty[3] = {0xFF, 0xFF, 0xFF};
    EXPECT_EQ(BcdToDigits(empty, 6), "");
}

TEST(Bcd, DatesAndTimes)
{
    platform::TDateTime expected = 0;
    const std::uint8_t valid[3] = {0x31, 0x12, 0x09};
    ASSERT_TRUE(platform::TryEncodeDate(2009, 12, 31, expected));
    EXPECT_EQ(BcdToDate(valid), expected);
    const std::uint8_t invalid[3] = {0x31, 0x02, 0x09};
    ASSERT_TRUE(platform::TryEncodeDate(1, 1, 1, expected));
    // The bytes are day, month and two-digit year. 31 February does not exist, so the result is
    // the fixed date 1 January of year 1.
    EXPECT_EQ(BcdToDate(invalid), expected);

    const std::uint8_t time[2] = {0x10, 0x30};
    ASSERT_TRUE(platform::TryEncodeTime(10, 30, 0, 0, expected));
    EXPECT_DOUBLE_EQ(BcdToTime(time), expected);
    const std::uint8_t badTime[2] = {0x25, 0x00};
    // Hour 25 gives 0.0, which is also the value of midnight.
    EXPECT_EQ(BcdToTime(badTime), 0.0);
}

TEST(Numbers, RoundHalfEven)
{
    // A tie goes to the even neighbour, so 2.5 goes down and 3.5 goes up; 2.6 is no tie and goes
    // to the nearest number.
    EXPECT_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfEven(12.5), 12.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfEven(2.6), 3.0);
}

TEST(ShortStrings, CutToTheirWidth)
{
    struct { std::uint8_t Length; char Chars[5]; } s{};
    ToShortString("123456", s);
    EXPECT_EQ(s.Length, 5);
    EXPECT_EQ(FromShortString(s), "12345");
    s.Length = 200;  // a damaged length never reads past the characters
    EXPECT_EQ(FromShortString(s), "12345");
}

}  // namespace
