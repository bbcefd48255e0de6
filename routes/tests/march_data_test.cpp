// The route model: limits, counts and sizes by kind, and the header texts.
#include <gtest/gtest.h>

#include "routes/march_data.h"

namespace {

using routes::Currency;
using routes::TMarchData;

// Checks the route model in memory, without files: limits and sizes that follow from the kind, the
// stop count and the rounding code, and texts that go in as UTF-8 and are held in code page 1251.
// Amounts are Currency, in ten-thousandths of a rouble.
constexpr Currency Roubles(std::int64_t r) { return r * 10000; }

TEST(MarchData, NewRouteOfEveryKind)
{
    // Kinds 0 and 3 have a fixed size. The others depend on stops and give 0 while the stop count
    // is unset.
    const std::uint32_t sizes[6] = {13, 0, 0, 48, 0, 0};
    // Kinds 1 and 2 have a limit of 0 until ApplyOkrug is called; kinds 4 and 5 have theirs from
    // the start.
    const Currency maxTarif[6] = {0, 0, 0, 0, Roubles(9999999), Roubles(9999999)};
    const double maxKm[6] = {0, 0, 1.7e308, 0, 655.35, 655.35};
    for (std::uint8_t kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(int(kind));
        TMarchData m(kind);
        EXPECT_EQ(m.Kind(), kind);
        EXPECT_EQ(m.Source, 0);
        EXPECT_EQ(m.TarifCount(), 0u);
        EXPECT_EQ(m.KKMSize(), sizes[kind]);
        EXPECT_EQ(m.MaxTarif, maxTarif[kind]);
        EXPECT_EQ(m.MaxKm, maxKm[kind]);
        EXPECT_TRUE(m.Osts.empty() && m.Tarifs.empty() && m.Rasts.empty());
    }
}

TEST(MarchData, CountsAndSizesByStopCount)
{
    struct Case {
        std::uint8_t kind;
        int kolOst;
        int ostCount, rastCount;
        // Fares are pairs of stops times values per pair: 2 for kinds 1 and 2, 9 for kind 4, 13
        // for kind 5. For 63 stops that is 63 * 62 / 2 = 1953 pairs, and 1953 * 13 = 25389. An
        // unset count of -1 gives 0 everywhere, not a negative count.
        std::uint32_t tarifCount, kkmSize;
    } cases[] = {
        {5, 63, 63, 62, 25389, 15 * 63 + 48},
        {2, 63, 63, 62, 3906, 9024},
        {1, 3, 3, 2, 6, 2 * 6 + 57 + 15},
        {4, 3, 3, 2, 27, 93},
        {4, -1, 0, 0, 0, 0},
        {2, -1, 0, 0, 0, 0},
        {1, 1, 1, 0, 0, 2 * 0 + 19 + 15},
        {0, 5, 5, 4, 0, 13},
        {3, 5, 5, 4, 0, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.kolOst);
        TMarchData m(c.kind);
        m.Header.KolOst = static_cast<std::int8_t>(c.kolOst);
        EXPECT_EQ(m.OstCount(), c.ostCount);
        EXPECT_EQ(m.RastCount(), c.rastCount);
        EXPECT_EQ(m.TarifCount(), c.tarifCount);
        EXPECT_EQ(m.KKMSize(), c.kkmSize);
    }
}

TEST(MarchData, ApplyOkrugSetsTheLargestFare)
{
    // Codes 0 to 3 scale 65535 roubles by 1, 10, 10 and 100. An unknown code such as 4 leaves a
    // limit of 0, while kinds 4 and 5 ignore the code.
    struct Case {
        std::uint8_t kind, code;
        Currency expected;
    } cases[] = {
        {1, 0, Roubles(65535)},  {1, 1, Roubles(655350)}, {1, 2, Roubles(655350)},
        {2, 3, Roubles(6553500)}, {1, 4, 0},               {4, 255, Roubles(9999999)},
        {5, 7, Roubles(9999999)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << int(c.code));
        TMarchData m(c.kind);
        m.ApplyOkrug(c.code);
        EXPECT_EQ(m.MaxTarif, c.expected);
    }
}

TEST(MarchData, TextsAreCodePage1251Inside)
{
    TMarchData m(3);
    EXPECT_TRUE(m.SetNumMarchText("12А"));
    // The Cyrillic letter takes two bytes in UTF-8 but one here, so the length is 3.
    EXPECT_EQ(m.Header.NumMarch.Length, 3);
    EXPECT_EQ(static_cast<unsigned char>(m.Header.NumMarch.Chars[2]), 0xC0); // А in code page 1251
    EXPECT_EQ(m.NumMarchText(), "12А");

    // The name line holds 17 characters. A longer text is cut and still reported as success.
    EXPECT_TRUE(m.SetNameMarch1Text("Москва - Тверь - Клин"));
    EXPECT_EQ(m.NameMarch1Text(), "Москва - Тверь - ");
    EXPECT_EQ(m.Header.NameMarch1.Length, 17);

    std::string bad;
    // A character missing from the code page refuses the text, returns that character through bad
    // and leaves the field empty.
    EXPECT_FALSE(m.SetNameMarch2Text("Дорога ✓", &bad));
    EXPECT_EQ(bad, "✓");
    EXPECT_EQ(m.Header.NameMarch2.Length, 0);

    m.Osts.resize(2);
    EXPECT_TRUE(m.SetOstName(1, "Вокзал"));
    EXPECT_EQ(m.OstName(1), "Вокзал");
    // An index past the last stop is refused on writing and gives an empty text on reading.
    EXPECT_FALSE(m.SetOstName(2, "Вокзал"));
    EXPECT_EQ(m.OstName(5), "");
}

TEST(MarchData, LengthByteBeyondTheFieldIsLimitedToIt)
{
    TMarchData m(0);
    // The length byte claims 200 characters but the field has 5, so reading must stop at the
    // field's end.
    m.Header.NumMarch = {200, {'1', '2', '3', '4', '5'}};
    EXPECT_EQ(m.NumMarchText(), "12345");
}

} // namespace
