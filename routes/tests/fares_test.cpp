// Fare computation and rounding as tables of cases.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "route_fixtures.h"
#include "routes/default_tariffs.h"
#include "routes/fares.h"
#include "routes/march_data.h"

namespace {

using namespace routes;

// Checks the fare arithmetic on Currency, an integer count of ten-thousandths of a rouble, so that
// a kopeck is 100 units and Kop(125) is 12500, or 1.25 roubles. Tables of cases drive the
// rounding, the step codes, the parsing of cell text and the conversion from roubles, and a trace
// names the row that fails. The CalcTarifsTest cases give a route its distances between
// neighbouring stops and let it compute the fares for the pairs of stops. Kinds 4 and 5 also read
// the global default tariffs and rounding, which must be set before the computation.
constexpr Currency Kop(std::int64_t k) { return k * 100; }

TEST(Fares, RoundTarif)
{
    struct Case {
        // Codes 0, 1 and 2 mean steps of 1, 10 and 100 kopecks. The direction decides exact
        // halves: with a step of 1000 units, 11500 leaves 500 and goes to 11000 for direction 0 or
        // 12000 for direction 1, while 11501 goes up to 12000 even with direction 0.
        std::uint8_t step1, vec1;
        // The boundary is in whole roubles, the amount in ten-thousandths. With 100, an amount of
        // Kop(10051) lies above it, so the 1-rouble second step gives Kop(10100) where the first
        // step of 1 kopeck would have left it unchanged.
        std::uint16_t boundary;
        // An unset second step matters once the amount passes the boundary: Kop(10050) gives 0,
        // yet Kop(5050) is still rounded by the first step to Kop(5100).
        std::uint8_t step2, vec2;
        Currency amount, expected;
    } cases[] = {
        {1, 0, 0, 255, 255, Kop(125), Kop(120)},  // 10 kopecks, an exact half goes down
        {1, 0, 0, 255, 255, Kop(126), Kop(130)},
        {1, 1, 0, 255, 255, Kop(125), Kop(130)},  // an exact half goes up
        {1, 1, 0, 255, 255, Kop(115), Kop(120)},  // a half a float would see below half
        {1, 0, 0, 255, 255, Kop(115), Kop(110)},
        {1, 0, 0, 255, 255, 11501, Kop(120)},
        {1, 1, 0, 255, 255, 11499, Kop(110)},
        {0, 1, 0, 255, 255, 12350, Kop(124)},     // 1 kopeck
        {0, 0, 0, 255, 255, 12350, Kop(123)},
        {2, 1, 0, 255, 255, Kop(150), Kop(200)},  // 1 rouble
        {2, 0, 0, 255, 255, Kop(150), Kop(100)},
        {2, 0, 0, 255, 255, Kop(151), Kop(200)},
        {1, 1, 100, 2, 1, Kop(10000), Kop(10000)}, // exactly the boundary: first step
        {0, 1, 100, 2, 1, Kop(10001), Kop(10000)}, // above it: the second step
        {0, 1, 100, 2, 1, Kop(10051), Kop(10100)},
        {0, 1, 0, 2, 1, Kop(1000001), Kop(1000001)}, // boundary 0: never the second step
        {2, 1, 100, 255, 255, Kop(10050), 0},      // second step not set
        {2, 1, 100, 255, 1, Kop(5050), Kop(5100)},
        {255, 1, 0, 255, 255, Kop(125), 0},        // step not set
        {1, 255, 0, 255, 255, Kop(125), 0},        // direction not set
        {1, 2, 0, 255, 255, Kop(125), 0},
        {3, 1, 0, 255, 255, Kop(125), 0},          // a code beyond the table counts as not set
        {100, 1, 0, 255, 255, Kop(125), 0},
        {1, 1, 0, 255, 255, -Kop(125), -Kop(120)}, // toward zero below zero
        {1, 1, 0, 255, 255, 0, 0},
    };
    for (const Case& c : cases) {
        // Without the casts the byte codes would be printed as characters.
        SCOPED_TRACE(testing::Message() << int(c.step1) << "/" << int(c.vec1) << " " << c.boundary << " "
                                        << int(c.step2) << "/" << int(c.vec2) << " " << c.amount);
        EXPECT_EQ(RoundTarif(c.step1, c.vec1, c.boundary, c.step2, c.vec2, c.amount), c.expected);
    }
}

TEST(Fares, RoundMoney)
{
    struct Case {
        // Codes 0 to 3 stand for steps of 1, 10, 50 and 100 roubles, and an exact half goes up.
        // For code 2 the step is 500000 units: 750000 is a step and a half and becomes 1000000,
        // while 749900 falls back to 500000. Codes outside the table, 4 and 255 here, give 0.
        std::uint8_t code;
        Currency amount, expected;
    } cases[] = {
        {2, 750000, 1000000}, {2, 749900, 500000}, {0, 5000, 10000},  {0, 4999, 0},
        {1, 150000, 200000},  {1, 149999, 100000}, {3, 500000, 1000000}, {3, 1234567, 1000000},
        {0, 655350000, 655350000}, {255, 750000, 0}, {4, 750000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.code) << " " << c.amount);
        EXPECT_EQ(RoundMoney(c.code, c.amount), c.expected);
    }
}

TEST(Fares, StepTables)
{
    EXPECT_EQ(OkrugStep(0), 1);
    EXPECT_EQ(OkrugStep(1), 10);
    EXPECT_EQ(OkrugStep(2), 100);
    // Codes outside 0 to 2, negative ones included, give step 0 instead of reading outside the
    // table.
    EXPECT_EQ(OkrugStep(-1), 0);
    EXPECT_EQ(OkrugStep(3), 0);
    EXPECT_EQ(OkrugStep(127), 0);
    EXPECT_EQ(OkrugCodeOfStep(1), 0);
    EXPECT_EQ(OkrugCodeOfStep(10), 1);
    EXPECT_EQ(OkrugCodeOfStep(100), 2);
    // Step 0 leads back to the unset code 255, as does a step the table lacks.
    EXPECT_EQ(OkrugCodeOfStep(0), 255);
    EXPECT_EQ(OkrugCodeOfStep(50), 255);
    // The names are indexed by the same codes as the steps, so index 2 must describe the step of
    // 100 kopecks.
    EXPECT_STREQ(OkrugStepNames[2], "До 1р.");
    EXPECT_STREQ(OkrugVecNames[0], "Меньшую");
}

TEST(Fares, CellToCurrency)
{
    struct Case {
        // Spaces between digits and a trailing rouble letter are accepted. Text that breaks the
        // number's form, such as a second separator or a minus at the end, gives 0 and not the
        // part read so far.
        const char* text;
        // The other separator is not accepted in its place: the same text is 1234.50 roubles with
        // a comma and 0 with a point.
        char separator;
        // Digits past the fourth decimal round to the nearest unit, and an exact half goes to the
        // even one: 1.00005 is 10000.5 units and gives 10000, 1.00015 is 10001.5 and gives 10002,
        // while 1.000051 is past the half and gives 10001.
        Currency expected;
    } cases[] = {
        {"1 234,50", ',', 12345000}, {"1 234,50", '.', 0},        {"", ',', 0},
        {"12.5 р", '.', 125000},    {"-3,25", ',', -32500},      {"abc", ',', 0},
        {"1,2,3", ',', 0},           {"5-", '.', 0},              {"7", '.', 70000},
        {",5", ',', 5000},           {"1.00005", '.', 10000},     {"1.00015", '.', 10002},
        {"1.000051", '.', 10001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.separator);
        EXPECT_EQ(CellToCurrency(c.text, c.separator), c.expected);
    }
}

// A number beyond the money range, however long, is the limit on its side:
// a range check refuses it instead of taking a wrapped or zero amount.
TEST(Fares, CellToCurrencyBeyondTheMoneyRangeGivesTheLimit)
{
    constexpr Currency max = std::numeric_limits<Currency>::max();
    constexpr Currency min = std::numeric_limits<Currency>::min();
    // Four hundred nines exceed the range of a double, so the limit has to hold at this length
    // too.
    const std::string many(400, '9');
    struct Case {
        std::string text;
        // The largest amount is 922337203685477.5807 roubles. A fifth decimal can still reach it:
        // 58069 rounds to 5807 and gives the limit, 58064 rounds to 5806 and stays one unit below.
        // Leading zeros do not count towards the size, so the long text ending in 1,5 is 15000.
        Currency expected;
    } cases[] = {
        {"922337203685477,5807", max},          {"922337203685477,5808", max},
        {"-922337203685477,5808", min},         {"-922337203685477,5809", min},
        {"999999999999999", max},               {"999 999 999 999 999,00р", max},
        {"-999999999999999", min},              {"99999999999999999999", max},
        {many, max},                            {many + "," + many, max},
        {"-" + many, min},                      {"922337203685477,58069", max},
        {"922337203685477,58064", 9223372036854775806},
        {"00000000000000000000000001,5", 15000},
    };
    for (const Case& c : cases) {
        // Cuts the 400-digit texts so that a failure stays readable.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(CellToCurrency(c.text, ','), c.expected);
    }
    // Malformed text stays 0 however long.
    EXPECT_EQ(CellToCurrency(many + "-", ','), 0);
}

TEST(Fares, RoublesToMoneyRoundsToTheNearestAndStopsAtTheLimits)
{
    constexpr Currency max = std::numeric_limits<Currency>::max();
    constexpr Currency min = std::numeric_limits<Currency>::min();
    struct Case {
        long double roubles;
        // The scaled value goes to the nearest unit: -1.23456 is -12345.6 units and becomes
        // -12346. At 10000 units a rouble, 999999999999999 passes the 64-bit range and stops at
        // the limit; converting such a value to an integer unchecked would be undefined. NaN has
        // no side to stop at and gives 0.
        Currency expected;
    } cases[] = {
        {0, 0},
        {2.68L, 26800},
        {-1.23456L, -12346},
        {65535, 655350000},
        {999999999999999.0L, max},
        {-999999999999999.0L, min},
        {1e300L, max},
        {std::numeric_limits<long double>::infinity(), max},
        {-std::numeric_limits<long double>::infinity(), min},
        {std::numeric_limits<long double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<double>(c.roubles));
        EXPECT_EQ(RoublesToMoney(c.roubles), c.expected);
    }
}

class CalcTarifsTest : public routes_test::RoutesTest {};

TEST_F(CalcTarifsTest, Kind2MultipliesTheRouteTariffs)
{
    TMarchData m(mkMejdugorod);
    m.Header.KolOst = 3;
    m.Header.TarifProezd = 2.0;
    m.Header.TarifBagag = 0.5;
    m.Rasts = {10, 5};
    m.CalcTarifs();
    // Fare and baggage alternate for the pairs (0,1), (0,2) and (1,2), whose distances are 10, 10
    // + 5 = 15 and 5. The second pair is therefore 15 * 2 = 30 and 15 * 0.5 = 7.5.
    EXPECT_EQ(m.Tarifs, (std::vector<long double>{20, 5, 30, 7.5, 10, 2.5}));
}

TEST_F(CalcTarifsTest, Kind4UsesSuburbanDefaultsAndRounding)
{
    for (int t = 0; t < 16; ++t)
        DefTarifs.Tarifs[t].Tarif = 1.0 + t;
    for (int b = 0; b < 6; ++b)
        DefBagagTarifs.Bagag[b] = 0.1 * (b + 1);
    Rounds2 = 1; // 10 kopecks
    Rounds2Vec = 1;
    TMarchData m(mkPrigorodM);
    m.Header.KolOst = 3;
    m.Header.TarifProezd = 99; // the route's own tariffs play no part
    m.Rasts = {1.25, 2};
    m.CalcTarifs();
    // Three pairs with six fares and three baggage fares apiece; fatal, because the checks below
    // index the array.
    ASSERT_EQ(m.Tarifs.size(), 27u);
    // Cell (0,1), 1.25 km: tariffs 1..6 then baggage 0.1, 0.2, 0.3.
    const long double first[9] = {1.3L, 2.5L, 3.8L, 5.0L, 6.3L, 7.5L, 0.1L, 0.3L, 0.4L};
    // Values such as 1.3 have no exact binary form, so both sides are compared in ten-thousandths.
    // The third is 1.25 * 3 = 3.75, an exact half of the 10-kopeck step, which direction 1 takes
    // to 3.8.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(std::llround(m.Tarifs[i] * 10000), std::llround(first[i] * 10000)) << i;
    // Cell (1,2), 2 km, last baggage 0.3: 0.6.
    EXPECT_EQ(std::llround(m.Tarifs[26] * 10000), 6000);
    // Cell (0,2), 3.25 km, tariff 1: 3.25 goes up to 3.30.
    EXPECT_EQ(std::llround(m.Tarifs[9] * 10000), 33000);
}

TEST_F(CalcTarifsTest, Kind5UsesIntercityDefaults)
{
    for (int t = 0; t < 16; ++t)
        DefTarifs.Tarifs[t].Tarif = t;
    for (int b = 0; b < 6; ++b)
        DefBagagTarifs.Bagag[b] = 100 + b;
    Rounds2 = 2;
    Rounds2Vec = 1;
    TMarchData m(mkMejdugorodM);
    m.Header.KolOst = 2;
    m.Rasts = {1};
    m.CalcTarifs();
    // At a distance of 1 the fares equal the tariffs, which shows the entries picked: tariffs 6 to
    // 15, then baggage 3 to 5. The values are whole roubles, so rounding to 1 rouble leaves them
    // as they are.
    EXPECT_EQ(m.Tarifs, (std::vector<long double>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 103, 104, 105}));
}

// This kind keeps the fares it was given, so computing must neither replace nor resize them.
TEST_F(CalcTarifsTest, KindsWithoutComputedFaresAreLeftAlone)
{
    TMarchData m(mkPrigorod);
    m.Header.KolOst = 2;
    m.Tarifs = {3, 4};
    m.CalcTarifs();
    EXPECT_EQ(m.Tarifs, (std::vector<long double>{3, 4}));
}

} // namespace
