// Tests of the route encoding: stored headers of every kind, links and check
// bytes, bodies, sizes, the kind of a stored header, catalogue entries and
// the format limits a route must keep.
#include "library_state.h"
#include "march_encoding.h"
#include "march_fixture.h"
#include "march_limits.h"
#include "packed_value.h"
#include "protocol.h"
#include "vemtar9.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace vemtar9;
using vemtar9::testing::Value;
using vemtar9::testing::Rouble;
using vemtar9::testing::TestMarch;

// Checks how a route record becomes the bytes a register stores, and back. TestMarch supplies a
// complete route, which a test alters before encoding its header or body. Decoding a header needs
// the kind in TypMarch first, and decoding a body needs the whole header, because the stored body
// does not describe itself. Model 2 uses a short header, models 4 and 5 a long one with names and
// a group. The last tests cover the limits a route must keep before it can be encoded.
std::vector<std::uint8_t> Bytes(const std::uint8_t* p, std::size_t n) { return {p, p + n}; }

TEST(MarchEncoding, Kind0HeaderRoundsHalfToEven)
{
    TestMarch m(0, "12");
    m.rec.Header.TypJest = 1;
    // Money is counted in ten-thousandths of a rouble, so 25000 is a tie between 2 and 3 and is
    // stored as the even 2.
    m.rec.Header.StrahSbor = 25000;  // 2.5 roubles
    m.rec.Header.Stoim = 15 * Rouble;
    TMarchKKMRec entry;
    EncodeMarchHeader(m.rec.Header, 2, entry);
    // Bytes 0 to 3 are the padded number, 6 and 7 the fee, 8 and 9 the fare. Byte 10 is the low
    // byte of the sum of the ten before it: 0xA3 for the number, then + 0x21 + 0x02 + 0x0F = 0xD5.
    EXPECT_EQ(Bytes(entry.header, 11),
              (std::vector<std::uint8_t>{0x31, 0x32, 0x20, 0x20, 0x00, 0x21, 0x00, 0x02, 0x00, 0x0F, 0xD5}));
    EXPECT_EQ(entry.headerLength, 13);
    EXPECT_EQ(MarchKindOf(entry.header, 2), 0);
}

TEST(MarchEncoding, Kind1RoundingBitsAndBack)
{
    struct Case { std::uint8_t okrug; std::uint8_t byte5; std::uint8_t byte7; };
    // The top three bits of byte 5 hold the kind plus one: 0x41 div 32 is 2, so kind 1. The
    // rounding code changes only the lower bits, and byte 7 becomes 1 for codes 1 to 3.
    for (const Case c : {Case{0, 0x41, 0}, Case{1, 0x4B, 1}, Case{2, 0x4D, 1}, Case{3, 0x57, 1}}) {
        TestMarch m(1, "7");
        m.rec.Header.TypJest = 1;
        m.rec.Header.Okrug = c.okrug;
        TMarchKKMRec entry;
        EncodeMarchHeader(m.rec.Header, 2, entry);
        EXPECT_EQ(entry.header[5], c.byte5) << int(c.okrug);
        EXPECT_EQ(entry.header[6], 0);
        EXPECT_EQ(entry.header[7], c.byte7);
        EXPECT_EQ(entry.header[4], 3);
        TVemtar9MarchHeader back{};
        // The decoder takes the kind from the record, so it has to be set before the call.
        back.TypMarch = 1;
        DecodeMarchHeader(back, entry.header, 2);
        EXPECT_EQ(back.Okrug, c.okrug);
        EXPECT_EQ(back.TypJest, 1);
        EXPECT_EQ(back.KolOst, 3);
        // A header of this kind holds no fee, and minus one rouble marks the value as not set.
        EXPECT_EQ(Value(back.StrahSbor), -Rouble);
    }
}

TEST(MarchEncoding, GroupAndKindOfTheLongHeader)
{
    TestMarch m(5, "105");
    m.rec.Header.Group = 2;
    TMarchKKMRec entry;
    EncodeMarchHeader(m.rec.Header, 5, entry);
    // Byte 40 carries the group and the kind together: 0x22 is group 2 with kind 5, and raising
    // the low half by one reads as kind 6.
    EXPECT_EQ(entry.header[40], 0x22);
    EXPECT_EQ(MarchKindOf(entry.header, 5), 5);
    entry.header[40] = 0x23;
    EXPECT_EQ(MarchKindOf(entry.header, 5), 6);
    // Model 1 is a trading register without routes, so the same bytes give no kind at all.
    EXPECT_EQ(MarchKindOf(entry.header, 1), NoMarchKind);
    std::uint8_t model2[13] = {};
    model2[5] = 0x1F;  // (0 div 32) - 1 is below every kind
    EXPECT_EQ(MarchKindOf(model2, 2), NoMarchKind);
}

TEST(MarchEncoding, LongHeadersOfEveryKindDecodeBack)
{
    for (std::uint8_t model : {4, 5}) {
        for (std::uint8_t kind : {3, 4, 5}) {
            TestMarch m(kind, "A17", 4, 6);
            TMarchKKMRec entry;
            EncodeMarchHeader(m.rec.Header, model, entry);
            // Until a link is set, the check byte stands at 45 and covers the 45 bytes before it.
            EXPECT_EQ(entry.header[45], DataChecksum(entry.header, 45));
            TVemtar9MarchHeader back{};
            back.TypMarch = MarchKindOf(entry.header, model);
            // Stops the test here on a wrong kind, since the decoder would otherwise read the
            // remaining fields by the wrong rules.
            ASSERT_EQ(back.TypMarch, kind);
            DecodeMarchHeader(back, entry.header, model);
            EXPECT_EQ(FromShortString(back.NumMarch), "A17");
            EXPECT_EQ(FromShortString(back.NameMarch1), "Line one A17");
            EXPECT_EQ(FromShortString(back.NameMarch2), "Line two");
            EXPECT_EQ(back.Group, m.rec.Header.Group);
            EXPECT_EQ(Value(back.StrahSbor), Value(m.rec.Header.StrahSbor));
            // Kind 3 has a single fare and no stops, while kinds 4 and 5 have stops and no single
            // fare. What the stored header lacks comes back as -1, or as minus one rouble.
            EXPECT_EQ(back.KolOst, kind == 3 ? -1 : 4);
            EXPECT_EQ(Value(back.Stoim), kind == 3 ? Value(m.rec.Header.Stoim) : -Rouble);
            EXPECT_EQ(Value(back.TarifProezd), -1.0);
        }
    }
}

TEST(MarchEncoding, TextsGoThrough866OnModel5Only)
{
    // "Ё1" in code page 1251.
    TestMarch m(3, "\xA8" "1");
    TMarchKKMRec on4, on5;
    EncodeMarchHeader(m.rec.Header, 4, on4);
    EncodeMarchHeader(m.rec.Header, 5, on5);
    // Model 4 stores the 1251 byte unchanged; only the model 5 header is converted.
    EXPECT_EQ(on4.header[0], 0xA8);
    EXPECT_EQ(on5.header[0], 0x85);  // Е of code page 866
    TVemtar9MarchHeader back{};
    back.TypMarch = 3;
    DecodeMarchHeader(back, on5.header, 5);
    // The literal is split because a hexadecimal escape takes all the hex digits that follow, and
    // the 1 would become part of it.
    EXPECT_EQ(FromShortString(back.NumMarch), "\xC5" "1");  // Е
}

TEST(MarchEncoding, LinkAndCheckByteOfTheStoredBlock)
{
    TestMarch m(4, "9");
    TMarchKKMRec entry;
    EncodeMarchHeader(m.rec.Header, 4, entry);
    // The link goes in high byte first and takes over position 45, where the encoder had put the
    // check byte. The check byte moves to 47 and covers the link, so the link must be set after
    // encoding and never patched in by hand.
    SetMarchLink(entry, 0x2A3B);
    EXPECT_EQ(entry.header[45], 0x2A);
    EXPECT_EQ(entry.header[46], 0x3B);
    EXPECT_EQ(entry.header[47], DataChecksum(entry.header, 47));
}

TEST(MarchEncoding, BodyOfKind4CutsNamesAndSums)
{
    TestMarch m(4, "9", 2);
    ToShortString("ABCDEFGHIJKLMNO", m.osts[0]);  // 15 characters
    // The distance is in kilometres and is stored in hundredths: 12.345 gives 1234.5, a tie.
    m.rasts[0] = 12.345;
    std::vector<std::uint8_t> body;
    EncodeMarchBody(m.rec, 4, body);
    // Two stops of 13 bytes (number and 12 characters), one two-byte distance and a two-byte sum
    // make 30 bytes. MarchBodySize counts 31 because it includes the end marker.
    ASSERT_EQ(body.size(), MarchBodySize(m.rec.Header) - 1);  // without the end marker
    EXPECT_EQ(body[0], 1);
    EXPECT_EQ(std::string(body.begin() + 1, body.begin() + 13), "ABCDEFGHIJKL");
    EXPECT_EQ(body[13], 2);
    // 1234.5 hundredths: halves to the even neighbour.
    EXPECT_EQ(body[26], 1234 >> 8);
    EXPECT_EQ(body[27], 1234 & 0xFF);
    // The sum covers the stops and distances, bytes 0 to 27, and follows them high byte first.
    const std::uint16_t sum = RegionSum16(body.data(), 28);
    EXPECT_EQ(body[28], sum >> 8);
    EXPECT_EQ(body[29], sum & 0xFF);
}

TEST(MarchEncoding, FaresByRoundingCodeAndBack)
{
    struct Case { std::uint8_t okrug; double fare; std::uint16_t stored; double back; };
    // Codes 1 and 2 store tens and code 3 stores hundreds, so the fare read back is the stored
    // number times the step: 125 becomes 13 and returns as 130. Here 12.5 goes to 13 and 2.5 to 3,
    // unlike the fee in the header, where a tie goes to the even number.
    const Case cases[] = {{0, 17.5, 18, 18}, {1, 125, 13, 130}, {2, 124, 12, 120}, {3, 250, 3, 300}};
    for (const Case& c : cases) {
        TestMarch m(1, "1", 2);
        m.rec.Header.Okrug = c.okrug;
        m.tarifs = {TestMarch::Fare(c.fare), TestMarch::Fare(0)};
        // Bind follows a change of the arrays, so that the record describes the new ones.
        m.Bind();
        std::vector<std::uint8_t> body;
        EncodeMarchBody(m.rec, 2, body);
        // Two stops of 19 bytes, two fares of two bytes and the two-byte sum; the first fare
        // therefore starts at byte 38.
        ASSERT_EQ(body.size(), 2 * 19 + 4 + 2u);
        EXPECT_EQ(body[38] << 8 | body[39], c.stored) << c.fare;
        vemtar9::testing::MarchBuffer buffer(2);
        // The kind, the stop count and the rounding code all come from the header, so it is copied
        // before the body is decoded.
        buffer.rec.Header = m.rec.Header;
        ASSERT_TRUE(DecodeMarchBody(buffer.rec, body, 2));
        EXPECT_EQ(TestMarch::FareValue(buffer.tarifs[0]), c.back) << c.fare;
        EXPECT_EQ(buffer.rec.TarifsCount, 2u);
        EXPECT_EQ(FromShortString(buffer.osts[1]), FromShortString(m.osts[1]));
    }
}

TEST(MarchEncoding, DecoderRefusesShortBodiesAndSmallArrays)
{
    TestMarch m(5, "1", 4);
    std::vector<std::uint8_t> body;
    EncodeMarchBody(m.rec, 5, body);
    // Arrays for three stops meet a complete body of four, so lack of room is the only reason to
    // refuse.
    vemtar9::testing::MarchBuffer small(3);
    small.rec.Header = m.rec.Header;
    SetError(0);
    EXPECT_FALSE(DecodeMarchBody(small.rec, body, 5));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MARCH_ARRAYS);
    // Now the arrays are large enough and the body is cut, which must give a different error.
    vemtar9::testing::MarchBuffer room(4);
    room.rec.Header = m.rec.Header;
    body.resize(body.size() - 3);  // the last distance and the sum missing
    EXPECT_FALSE(DecodeMarchBody(room.rec, body, 5));
    EXPECT_EQ(LastError(), VEMTAR9_ERR_MEMORY_READ);
}

TEST(MarchEncoding, BodySizes)
{
    // For n stops, kinds 1 and 2 take 19n + 2n(n - 1) + 3 bytes: 57 + 12 + 3 = 72 for three stops.
    // Kinds 4 and 5 take 13n + 2(n - 1) + 3 = 15n + 1, which is 46 for three. Kinds 0 and 3 have
    // no body.
    struct Case { std::uint8_t kind; std::int8_t stops; std::uint32_t size; };
    for (const Case c : {Case{0, -1, 0}, Case{3, -1, 0}, Case{1, 3, 19 * 3 + 12 + 3}, Case{2, 63, 9024 - 12},
                         Case{4, 3, 46}, Case{5, 127, 15 * 127 + 1}}) {
        TVemtar9MarchHeader h{};
        h.TypMarch = c.kind;
        h.KolOst = c.stops;
        EXPECT_EQ(MarchBodySize(h), c.size) << int(c.kind);
    }
    std::uint8_t header[48] = {};
    header[5] = 0x40;  // kind 1
    // With no stops the size is 0, not the 3 bytes of sum and end marker that the formula would
    // leave.
    EXPECT_EQ(StoredMarchBodySize(header, 2), 0u);
    header[4] = 255;  // more than 16 bits can count
    // This comes to 134388, so the calculation must be done in 32 bits.
    EXPECT_EQ(StoredMarchBodySize(header, 2), 19u * 255 + 2u * 255 * 254 + 3);
    header[39] = 2;
    // The long header keeps the stop count at byte 39; two stops give 15 * 2 + 1 = 31.
    EXPECT_EQ(StoredMarchBodySize(header, 5), 31u);
}

TEST(MarchEncoding, CatalogueEntries)
{
    TestMarch m(4, "42", 3);
    TMarchKKMRec entry;
    EncodeMarchHeader(m.rec.Header, 4, entry);
    TVemtar9MarchInfoRec info{};
    DecodeMarchInfo(entry.header, 4, info);
    EXPECT_EQ(FromShortString(info.NumMarch), "42");
    // The two name lines lose their padding and are joined with a hyphen.
    EXPECT_EQ(FromShortString(info.NameMarch), "Line one 42-Line two");
    EXPECT_EQ(info.KolOst, 3);
    EXPECT_EQ(info.TypMarch, 4);
    // Two full name lines are cut to 35 characters.
    std::fill(entry.header + 5, entry.header + 39, 'x');
    DecodeMarchInfo(entry.header, 4, info);
    // Bytes 5 to 38 hold two lines of 17 characters, and with the hyphen they come to exactly 35.
    EXPECT_EQ(FromShortString(info.NameMarch), std::string(17, 'x') + "-" + std::string(17, 'x'));

    TestMarch m2(1, "\xA8" "5", 2);  // Ё5
    EncodeMarchHeader(m2.rec.Header, 2, entry);
    DecodeMarchInfo(entry.header, 2, info);
    // Model 2 headers also go through code page 866, so Ё returns as Е. The short header has no
    // names, which leaves NameMarch empty.
    EXPECT_EQ(FromShortString(info.NumMarch), "\xC5" "5");
    EXPECT_EQ(FromShortString(info.NameMarch), "");
    EXPECT_EQ(info.KolOst, 2);
    EXPECT_EQ(info.TypMarch, 1);
}

TEST(MarchEncoding, MoneyToWholeRoubles)
{
    // Ties go to the even rouble on both sides of zero: -0.5 gives 0 and -1.5 gives -2. The value
    // 655354999 lies just below a tie and still fits 16 bits as 65535.
    struct Case { std::int64_t money; std::int64_t roubles; };
    for (const Case c : {Case{25000, 2}, Case{35000, 4}, Case{24999, 2}, Case{25001, 3}, Case{0, 0},
                         Case{655354999, 65535}, Case{-5000, 0}, Case{-15000, -2}})
        EXPECT_EQ(MoneyToRoubles(c.money), c.roubles) << c.money;
}

TEST(MarchLimits, RefusesWhatTheFormatCannotHold)
{
    struct Case {
        const char* what;
        std::uint8_t kind;
        // Changes one thing in a complete route; a lambda without captures converts to this plain
        // function pointer.
        void (*spoil)(TestMarch&);
        // The error MarchFormatError must return, with 0 for a route that fits.
        std::uint8_t error;
    };
    // The limits apply to the stored number, after scaling and rounding. A fee of 65535.4 passes
    // because it rounds to 65535, a fare of 655350 passes by tens as 65535, and 655.35 km is 65535
    // hundredths.
    const Case cases[] = {
        {"complete kind 1", 1, [](TestMarch&) {}, 0},
        {"complete kind 5", 5, [](TestMarch&) {}, 0},
        {"stops missing", 4, [](TestMarch& m) { m.osts.pop_back(); m.Bind(); }, VEMTAR9_ERR_MARCH_ARRAYS},
        {"fares missing", 1, [](TestMarch& m) { m.tarifs.pop_back(); m.Bind(); }, VEMTAR9_ERR_MARCH_ARRAYS},
        {"distance extra", 5, [](TestMarch& m) { m.rasts.push_back(1); m.Bind(); }, VEMTAR9_ERR_MARCH_ARRAYS},
        {"no stop array", 2, [](TestMarch& m) { m.rec.Osts = nullptr; }, VEMTAR9_ERR_MARCH_ARRAYS},
        {"no stops", 4, [](TestMarch& m) { m.rec.Header.KolOst = 0; }, VEMTAR9_ERR_MARCH_STOP_COUNT},
        {"stop count not set", 1, [](TestMarch& m) { m.rec.Header.KolOst = -1; }, VEMTAR9_ERR_MARCH_STOP_COUNT},
        {"fee above 65535", 0, [](TestMarch& m) { m.rec.Header.StrahSbor = 65536 * Rouble; },
         VEMTAR9_ERR_MARCH_VALUE_RANGE},
        {"fee 65535.4", 3, [](TestMarch& m) { m.rec.Header.StrahSbor = 655354000; }, 0},
        {"fare above 65535", 3, [](TestMarch& m) { m.rec.Header.Stoim = 70000 * Rouble; },
         VEMTAR9_ERR_MARCH_VALUE_RANGE},
        {"fee not set", 4, [](TestMarch& m) { m.rec.Header.StrahSbor = -Rouble; }, VEMTAR9_ERR_MARCH_VALUE_RANGE},
        {"table fare above 65535", 1, [](TestMarch& m) { m.tarifs[1] = TestMarch::Fare(65536); },
         VEMTAR9_ERR_MARCH_VALUE_RANGE},
        {"table fare 655350 by tens", 1,
         [](TestMarch& m) { m.rec.Header.Okrug = 1; m.tarifs[1] = TestMarch::Fare(655350); }, 0},
        {"distance above 655.35 km", 4, [](TestMarch& m) { m.rasts[0] = 655.36; }, VEMTAR9_ERR_MARCH_VALUE_RANGE},
        {"distance of 655.35 km", 5, [](TestMarch& m) { m.rasts[1] = 655.35; }, 0},
        {"distance not a number", 5, [](TestMarch& m) { m.rasts[1] = std::nan(""); },
         VEMTAR9_ERR_MARCH_VALUE_RANGE},
        {"number of 5 on model 2", 0, [](TestMarch& m) { ToShortString("12345", m.rec.Header.NumMarch); },
         VEMTAR9_ERR_MARCH_NUMBER_LENGTH},
        {"number of 5 on model 5", 3, [](TestMarch& m) { ToShortString("12345", m.rec.Header.NumMarch); }, 0},
        {"group 0", 3, [](TestMarch& m) { m.rec.Header.Group = 0; }, VEMTAR9_ERR_MARCH_GROUP},
        {"group 9", 5, [](TestMarch& m) { m.rec.Header.Group = 9; }, VEMTAR9_ERR_MARCH_GROUP},
        {"rounding code 4", 2, [](TestMarch& m) { m.rec.Header.Okrug = 4; }, VEMTAR9_ERR_MARCH_OKRUG},
        {"rigidity not set", 0, [](TestMarch& m) { m.rec.Header.TypJest = 255; }, VEMTAR9_ERR_MARCH_TYPJEST},
    };
    for (const Case& c : cases) {
        // A fresh route for each case keeps one change from hiding the error of the next.
        TestMarch m(c.kind, "12", 3);
        c.spoil(m);
        // No model is passed, so the allowed length of the number follows from the kind: five
        // characters are refused for kind 0 and accepted for kind 3.
        EXPECT_EQ(MarchFormatError(m.rec), c.error) << c.what;
    }
}

TEST(MarchLimits, ErrorTextsSayWhatIsWrong)
{
    // The loop relies on these codes being consecutive; a number without a text inside the range
    // would fail here.
    for (int code = VEMTAR9_ERR_MARCH_ARRAYS; code <= VEMTAR9_ERR_MARCH_TYPJEST; ++code) {
        SetError(static_cast<std::uint8_t>(code));
        EXPECT_STRNE(GetErrorDesc(), "") << code;
    }
}

}  // namespace
