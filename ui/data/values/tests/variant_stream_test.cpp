// The variant stream form byte for byte, round trips of every kind, the
// 80-bit form of special doubles, the fixed-width helpers, the typed
// streams, and damaged streams: every prefix and every changed byte either
// reads or raises a stream error.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/formatsettings.h"
#include "platform/rtl/streams.h"
#include "ui/data/values/typed_streams.h"
#include "ui/data/values/variant_stream.h"
#include "ui/data/values/variants.h"

namespace data {
namespace {

using platform::TMemoryStream;
using platform::Variant;
using Bytes = std::vector<unsigned char>;

// Checks the binary variant form in both directions, using streams held in memory. Small helpers
// turn a variant into bytes and bytes back into a variant, and the tests run tables of cases
// through them against literal byte lists. Later tests cut or alter one sample stream, then try
// the fixed-width helpers and the typed reader and writer directly. Tests share no state, since
// each builds its own streams. A stream that was just written has to be set back to position 0
// before it is read.
Bytes Written(const Variant& v) {
    TMemoryStream stream;
    cxWriteVariant(stream, v);
    return stream.Bytes();
}

// Copies by range, so zero bytes inside the data are kept; building the string from a C pointer
// would stop at the first one.
std::string Str(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The bytes must hold exactly one variant: the position check fails if the reader leaves a tail
// unread. It is a non-fatal check, so the value still goes back to the caller.
Variant ReadBack(const Bytes& bytes) {
    platform::TStringStream stream(Str(bytes));
    Variant v = cxReadVariant(stream);
    EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(bytes.size()));
    return v;
}

// Takes the head by value, so the caller's prefix is not changed.
Bytes Cat(Bytes head, const std::string& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Changes a local copy of the defaults; it has no effect until a TFormatSettingsGuard is built
// from the result.
platform::TFormatSettings WithSeparator(char separator) {
    platform::TFormatSettings settings = platform::DefaultFormatSettings();
    settings.DecimalSeparator = separator;
    return settings;
}

// The first byte of a value is its code and the payload follows, low byte first. Integers are
// written in the smallest signed form that holds the value, whatever kind the variant had.
TEST(VariantStream, WritesTheDocumentedBytes) {
    platform::TSQLTimeStamp stamp;
    // Date numbers count days from 30 December 1899, so 1 January 1900 is day 2 and noon adds a
    // half. The stamp must therefore give the same bytes as the date 2.5.
    stamp.Year = 1900;
    stamp.Month = 1;
    stamp.Day = 1;
    stamp.Hour = 12;
    struct Case {
        const char* name;
        Variant value;
        Bytes bytes;
    };
    // 200 is above 127, so it needs two bytes, and 4294967295 is above the signed 32-bit range, so
    // it needs eight. Currency 1.5 is held as 15000, or 0x3A98, written 98 3A. An array is code 1,
    // then its count as an integer value of its own, then the elements: {1, "a"} gives 1, then 2
    // 2, then 2 1, then 6 1 'a'. The low bound is not written, so the 1-based array shows just its
    // count and one empty element.
    const Case cases[] = {
        {"null", Variant::Null(), {0}},
        {"empty", Variant(), {13}},
        {"false", Variant(false), {8}},
        {"true", Variant(true), {9}},
        {"127 in one byte", Variant(127), {2, 127}},
        {"-128 in one byte", Variant(-128), {2, 0x80}},
        {"200 in two bytes", Variant(200), {3, 200, 0}},
        {"-129 in two bytes", Variant(-129), {3, 127, 255}},
        {"32768 in four bytes", Variant(32768), {4, 0, 0x80, 0, 0}},
        {"2147483648 in eight", Variant(2147483648LL), {19, 0, 0, 0, 0x80, 0, 0, 0, 0}},
        {"a byte kind", Variant(static_cast<unsigned char>(255)), {3, 255, 0}},
        {"a long word beyond 32 bits", Variant(4294967295u), {19, 255, 255, 255, 255, 0, 0, 0, 0}},
        {"1.0 as 80 bits", Variant(1.0), {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {"a 32-bit float", Variant(1.5f), {15, 0, 0, 0xC0, 0x3F}},
        {"currency 1.5", Variant::FromCurrency(15000), {16, 0x98, 0x3A, 0, 0, 0, 0, 0, 0}},
        {"date 2.5", Variant::FromDate(2.5), {17, 0, 0, 0, 0, 0, 0, 4, 0x40}},
        {"a time stamp as its date", Variant::FromSQLTimeStamp(stamp), {17, 0, 0, 0, 0, 0, 0, 4, 0x40}},
        {"a short string", Variant("ab"), {6, 2, 'a', 'b'}},
        {"a UTF-16 string", Variant(std::u16string(u"\u0416")), {18, 1, 0, 0, 0, 0x16, 0x04}},
        {"a decimal with a full stop", Variant::FromBcdText("-1.25"), {6, 5, '-', '1', '.', '2', '5'}},
        {"an array of two", Variant::ArrayOf({1, "a"}), {1, 2, 2, 2, 1, 6, 1, 'a'}},
        {"an empty array", Variant::Array(0, -1), {1, 2, 0}},
        {"a 1-based array", Variant::Array(1, 1), {1, 2, 1, 13}},
    };
    for (const Case& c : cases) EXPECT_EQ(Written(c.value), c.bytes) << c.name;

    // 255 is the longest text a one-byte length can describe. One character more switches to code
    // 12 with a four-byte length, and 256 becomes 0 1 0 0.
    EXPECT_EQ(Written(Variant(std::string(255, 'x'))), Cat({6, 255}, std::string(255, 'x')));
    EXPECT_EQ(Written(Variant(std::string(256, 'y'))), Cat({12, 0, 1, 0, 0}, std::string(256, 'y')));
}

TEST(VariantStream, DecimalsAreWrittenWithAFullStopAndReadUnderAnyLocale) {
    // Declared outside the block so that the bytes outlive the comma guard, which must end before
    // the dot guard is made.
    Bytes bytes;
    {
        platform::TFormatSettingsGuard comma(WithSeparator(','));
        bytes = Written(Variant::FromBcdText("12.5"));
    }
    EXPECT_EQ(bytes, (Bytes{6, 4, '1', '2', '.', '5'}));
    platform::TFormatSettingsGuard dot(WithSeparator('.'));
    EXPECT_EQ(Written(Variant::FromBcdText("12.5")), bytes);
}

// The value's size picks the code, so the kind read back follows the size as well. Each integer
// here is therefore too large for the next smaller form: -300 does not fit in one byte, nor -70000
// in two.
TEST(VariantStream, EveryKindComesBack) {
    struct Case {
        const char* name;
        Variant value;
        platform::TVarType readType;
    };
    const Case cases[] = {
        {"null", Variant::Null(), platform::varNull},
        {"empty", Variant(), platform::varEmpty},
        {"Boolean", Variant(true), platform::varBoolean},
        {"8-bit", Variant(static_cast<signed char>(-3)), platform::varShortInt},
        {"16-bit", Variant(static_cast<short>(-300)), platform::varSmallint},
        {"32-bit", Variant(-70000), platform::varInteger},
        {"64-bit", Variant(-7000000000LL), platform::varInt64},
        {"32-bit float", Variant(0.1f), platform::varSingle},
        {"64-bit float", Variant(0.1), platform::varDouble},
        {"currency", Variant::FromCurrency(-922337203685477LL), platform::varCurrency},
        {"date", Variant::FromDate(45000.75), platform::varDate},
        {"string", Variant("текст"), platform::varString},
        {"UTF-16", Variant(std::u16string(u"текст")), platform::varOleStr},
        {"array", Variant::ArrayOf({Variant::ArrayOf({1, 2.5}), Variant::Null(), "x"}),
         static_cast<platform::TVarType>(platform::varArray | platform::varVariant)},
    };
    for (const Case& c : cases) {
        const Variant back = ReadBack(Written(c.value));
        // The kind is checked apart from the value because cxVarCompare finds values of different
        // kinds equal, such as the integer 3 and currency 3.
        EXPECT_EQ(back.VarType(), c.readType) << c.name;
        EXPECT_EQ(cxVarCompare(back, c.value), 0) << c.name;
    }
}

TEST(VariantStream, DoublesPassThe80BitFormBitForBit) {
    // Subtracting this from the smallest normal double gives the largest subnormal, one step below
    // it.
    const double denormMin = std::numeric_limits<double>::denorm_min();
    struct Case {
        const char* name;
        double value;
        Bytes extended;
    };
    // Eight significand bytes come first, low byte first and with the leading 1 stored, then two
    // bytes with the sign and an exponent biased by 16383. The smallest subnormal is 2^-1074, a
    // normal number in this wider form: 16383 - 1074 = 15309 = 0x3BCD, hence CD 3B.
    const Case cases[] = {
        {"negative zero", -0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
        {"smallest subnormal", denormMin, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B}},
        {"largest subnormal", std::numeric_limits<double>::min() - denormMin,
         {0, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x3C}},
        {"infinity", std::numeric_limits<double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
        {"negative infinity", -std::numeric_limits<double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}},
        {"largest double", std::numeric_limits<double>::max(),
         {0, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43}},
        {"one tenth", 0.1, {0, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
    };
    for (const Case& c : cases) {
        TMemoryStream stream;
        cxWriteExtended(stream, c.value);
        EXPECT_EQ(stream.Bytes(), c.extended) << c.name;
        stream.SetPosition(0);
        // Bits are compared instead of values, because -0.0 == 0.0 is true and a lost sign would
        // go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(cxReadExtended(stream)), std::bit_cast<std::uint64_t>(c.value))
            << c.name;
        // The same value goes once more through the whole variant form, with its leading code.
        const Variant back = ReadBack(Written(Variant(c.value)));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.ToDouble()), std::bit_cast<std::uint64_t>(c.value)) << c.name;
    }
}

TEST(VariantStream, RefusesBadCodesCountsAndNesting) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The float and string counts both say 1 and are followed by one null element, so the kind of
    // the count is the sole reason to refuse them. The 64-bit count is 2^32, which cut to 32 bits
    // would be 0 and pass for an empty array. The UTF-16 count of 2^30 doubles to 2^31 bytes,
    // which overflows a signed 32-bit size.
    const Case cases[] = {
        {"unknown code", {7}},
        {"code past the table", {20}},
        {"a count that is a float", {1, 5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F, 0}},
        {"a count that is a string", {1, 6, 1, '1', 0}},
        {"a negative count", {1, 2, 0xFF}},
        {"a 64-bit count", {1, 19, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"a count beyond the bytes left", {1, 2, 3, 0, 0}},
        {"a string longer than the stream", {12, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}},
        {"a negative string length", {12, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"a UTF-16 count past the bytes", {18, 2, 0, 0, 0, 'a', 0, 'b'}},
        {"a UTF-16 count of 2^30", {18, 0, 0, 0, 0x40, 0, 0}},
        {"a short string cut short", {6, 3, 'a', 'b'}},
        {"nothing at all", {}},
    };
    for (const Case& c : cases) {
        platform::TStringStream stream(Str(c.bytes));
        EXPECT_THROW(cxReadVariant(stream), platform::EReadError) << c.name;
    }

    // Builds arrays of one element inside each other around a null: a depth of 2 gives 1 2 1 1 2 1
    // 0.
    auto nested = [](int depth) {
        Bytes bytes;
        for (int i = 0; i < depth; ++i) bytes.insert(bytes.end(), {1, 2, 1});
        bytes.push_back(0);
        return bytes;
    };
    // The limit itself is still allowed, and one level more is refused. A high bound of 0 means
    // the outer array came back with its one element.
    EXPECT_EQ(ReadBack(nested(cxMaxVariantNesting)).ArrayHighBound(), 0);
    platform::TStringStream tooDeep(Str(nested(cxMaxVariantNesting + 1)));
    EXPECT_THROW(cxReadVariant(tooDeep), platform::EReadError);
    // Nesting far past the limit must end in the same error and not exhaust the stack.
    platform::TStringStream veryDeep(Str(nested(100000)));
    EXPECT_THROW(cxReadVariant(veryDeep), platform::EReadError);
}

// A stream that holds every code and both string forms.
Bytes SampleStream() {
    // Everything sits in one array, so a single cxReadVariant call passes over all of it. The
    // numbers are sized for different codes: -5 takes one byte, 300 two, 70000 four and 2^40
    // eight.
    return Written(Variant::ArrayOf({
        Variant::Null(), Variant(), Variant(true), Variant(false), Variant(-5), Variant(300), Variant(70000),
        Variant(1LL << 40), Variant(2.5), Variant(1.5f), Variant::FromCurrency(12345), Variant::FromDate(3.25),
        Variant("short"), Variant(std::string(300, 'L')), Variant(std::u16string(u"wide")),
        Variant::ArrayOf({Variant::ArrayOf({1}), Variant("x")}),
    }));
}

TEST(VariantStream, EveryPrefixRaisesAStreamError) {
    const Bytes full = SampleStream();
    // Stops one short of the full length, which would read without error. The array's count stands
    // at the front and its last element ends on the last byte, so any cut leaves something
    // missing.
    for (std::size_t n = 0; n < full.size(); ++n) {
        platform::TStringStream stream(Str(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n))));
        EXPECT_THROW(cxReadVariant(stream), platform::EReadError) << "prefix of " << n << " bytes";
    }
}

TEST(VariantStream, EveryChangedByteReadsOrRaisesAStreamError) {
    const Bytes full = SampleStream();
    // These include the ends of the signed byte range, 0x7F and 0x80, and -1 as 0xFF, so that
    // codes, counts and lengths turn negative or too large.
    const unsigned char replacements[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
    int raised = 0;
    for (std::size_t at = 0; at < full.size(); ++at) {
        for (unsigned char r : replacements) {
            // Putting the same byte back would be no damage at all.
            if (full[at] == r) continue;
            Bytes damaged = full;
            damaged[at] = r;
            platform::TStringStream stream(Str(damaged));
            // A changed letter inside a text still reads, so an error is not demanded. An
            // exception of another type passes the catch and fails the test.
            try {
                cxReadVariant(stream);
            } catch (const platform::EReadError&) {
                ++raised;
            }
        }
    }
    // Shows that the loop did reach the refusing paths.
    EXPECT_GT(raised, 0);
}

TEST(FixedWidthForms, MoveExactlyTheirBytes) {
    TMemoryStream stream;
    cxWriteByte(stream, 0xAB);
    cxWriteSmallInt(stream, -2);
    cxWriteWord(stream, 0xBEEF);
    cxWriteInteger(stream, -3);
    // All eight bytes differ, so a swapped pair would show.
    cxWriteInt64(stream, 0x0102030405060708LL);
    cxWriteCurrency(stream, 15000);
    cxWriteDateTime(stream, 2.5);
    cxWriteExtended(stream, 1.0);
    cxWriteAnsiString(stream, "ab");
    cxWriteWideString(stream, u"c");
    // These helpers write no code byte. Their strings have a four-byte count even when short, so
    // "ab" is 2 0 0 0 'a' 'b' here, while the variant form spends one byte on the length.
    const Bytes expected = {
        0xAB, 0xFE, 0xFF, 0xEF, 0xBE, 0xFD, 0xFF, 0xFF, 0xFF, 8, 7, 6, 5, 4, 3, 2, 1, 0x98, 0x3A, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 4, 0x40, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F, 2, 0, 0, 0, 'a', 'b', 1, 0, 0,
        0, 'c', 0};
    EXPECT_EQ(stream.Bytes(), expected);

    stream.SetPosition(0);
    // Reads must follow the order of the writes, because nothing in the stream marks where one
    // field ends.
    EXPECT_EQ(cxReadByte(stream), 0xAB);
    EXPECT_EQ(cxReadSmallInt(stream), -2);
    EXPECT_EQ(cxReadWord(stream), 0xBEEF);
    EXPECT_EQ(cxReadInteger(stream), -3);
    EXPECT_EQ(cxReadInt64(stream), 0x0102030405060708LL);
    EXPECT_EQ(cxReadCurrency(stream), 15000);
    EXPECT_EQ(cxReadDateTime(stream), 2.5);
    EXPECT_EQ(cxReadExtended(stream), 1.0);
    EXPECT_EQ(cxReadAnsiString(stream), "ab");
    EXPECT_EQ(cxReadWideString(stream), u"c");
    // Every byte has been used by now, so even one more must raise.
    EXPECT_THROW(cxReadByte(stream), platform::EReadError);

    platform::TStringStream shortInt(Str({1, 2, 3}));
    EXPECT_THROW(cxReadInteger(shortInt), platform::EReadError);
    // The length claims 2147483647 bytes and none follow.
    platform::TStringStream hugeString(Str({0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_THROW(cxReadAnsiString(hugeString), platform::EReadError);
}

TEST(TypedStreams, TheMarkerTellsUnicodeContent) {
    struct Case {
        const char* name;
        std::string head;
        bool unicode;
        std::int64_t position;
    };
    // A known marker is consumed, leaving the position at 6. Otherwise the position is back at 0,
    // so the content can be read from its start.
    const Case cases[] = {
        {"Unicode marker", "DXUFMT", true, 6},
        {"single-byte marker", "DXAFMT", false, 6},
        {"no marker", "DXXFMT", false, 0},
        {"too short for a marker", "DXU", false, 0},
    };
    for (const Case& c : cases) {
        platform::TStringStream stream(c.head);
        TcxReader reader(&stream);
        EXPECT_EQ(reader.UnicodeContent(), c.unicode) << c.name;
        EXPECT_EQ(stream.Position(), c.position) << c.name;
    }

    platform::TStringStream stream;
    {
        TcxWriter writer(&stream);
        writer.WriteInteger(-2);
        writer.WriteAnsiString("q");
    }
    // The explicit length of 9 keeps the zero bytes in the literal: four for -2, four for the
    // count 1, and one for the letter. The writer puts no marker in front.
    EXPECT_EQ(stream.DataString(), std::string("\xFE\xFF\xFF\xFF\x01\x00\x00\x00q", 9));
    stream.SetPosition(0);
    TcxReader reader(&stream);
    EXPECT_EQ(reader.ReadInteger(), -2);
    EXPECT_EQ(reader.ReadAnsiString(), "q");
    EXPECT_THROW(reader.ReadInteger(), platform::EReadError);
}

}  // namespace
}  // namespace data
