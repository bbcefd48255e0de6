// Route conversion: each allowed pair of kinds against a hand-built expected
// file, and every other pair refused.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "route_fixtures.h"
#include "routes/convert.h"
#include "routes/default_tariffs.h"

namespace {

using namespace routes_test;

// Runs ConvertMarchFile on sample files and compares the written bytes with files built by hand.
// SetUp gives the rounding and default tariffs known values, so that a converted header shows
// which default it took. Convert writes the source and starts the conversion; the tests cover the
// allowed pairs, version 0 sources, refused pairs and the order of messages.
class ConvertTest : public RoutesTest {
protected:
    void SetUp() override
    {
        RoutesTest::SetUp();
        routes::Rounds1 = 2;
        // Each tariff gets a value of its own, so the result tells which index was used: 7.25 can
        // only be tariff 6. The baggage values below work the same way, 4.5 being index 4.
        for (int t = 0; t < 16; ++t)
            routes::DefTarifs.Tarifs[t].Tarif = 1.25 + t;
        for (int b = 0; b < 6; ++b)
            routes::DefBagagTarifs.Bagag[b] = 0.5 + b;
    }

    bool Convert(const std::string& source, int destKind)
    {
        // Only the source is rewritten. A destination left by an earlier call stays, so a test
        // that converts repeatedly must remove it itself if that matters.
        WriteFile(Path("src.mrc"), source);
        return routes::ConvertMarchFile(Path("src.mrc"), Path("dst.mrc"), static_cast<std::uint8_t>(destKind));
    }
};

TEST_F(ConvertTest, AllowedPairs)
{
    struct Case {
        int from, to;
        THeaderFields expected;
    };
    std::vector<Case> cases;
    {
        THeaderFields e;
        e.kind = 3;
        e.num = "12";
        // Amounts are in ten-thousandths: 25000 stands for 2.5 and 150000 for 15.
        e.strahSbor = 25000;
        e.stoim = 150000;
        cases.push_back({0, 3, e});
    }
    {
        THeaderFields e;
        e.kind = 0;
        e.num = "12345";
        e.strahSbor = 0;
        e.stoim = 200000;
        cases.push_back({3, 0, e});
    }
    // Both targets expect the same header apart from the kind.
    for (int to : {4, 5}) {
        THeaderFields e;
        e.kind = to;
        e.num = "105";
        e.kolOst = 3;
        cases.push_back({2, to, e});
    }
    for (int from : {4, 5}) {
        THeaderFields e;
        e.kind = 2;
        // The rounding comes from Rounds1, which SetUp has set to 2.
        e.okrug = 2;
        e.num = "44";
        e.kolOst = 3;
        e.tarifProezd = from == 4 ? 1.25 : 7.25; // default tariff 0 or 6
        e.tarifBagag = from == 4 ? 1.5 : 4.5;    // suburban or intercity medium baggage
        cases.push_back({from, 2, e});
    }
    for (int from : {4, 5}) {
        // Starts from the source's own header, because between these two kinds all but the fields
        // changed below must survive.
        THeaderFields e = SampleHeader(from);
        // Swaps the two kinds: 9 - 4 is 5 and 9 - 5 is 4.
        e.kind = 9 - from;
        e.stoim = -10000;
        e.tarifProezd = -1;
        cases.push_back({from, 9 - from, e});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Without this a file from the previous pair could pass for the result of this one.
        std::filesystem::remove(Path("dst.mrc"));
        ASSERT_TRUE(Convert(SampleFile(c.from), c.to));
        // A result with stops must carry the stops and distances over unchanged; the others
        // consist of the header alone.
        const std::string body = c.expected.kolOst > 0 ? ThreeStops() + SampleDistances() : std::string();
        EXPECT_EQ(ReadFile(Path("dst.mrc")), HeaderV1(c.expected) + body);
    }
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ConvertTest, Version0SourcesConvertLikeVersion1)
{
    // The explicit length of 4 keeps the zero bytes, which a plain literal would end at. The
    // fields add up to the 33 bytes of the old header.
    const std::string k0 = TBytes().U8(0x00).U8(0).U8(2).Raw(std::string_view("12\0\0", 4)).U8(0).U8(1).U16(2).U16(15)
                               .Ext(1.5).Ext(-1).str;
    ASSERT_TRUE(Convert(k0, 3));
    THeaderFields e3;
    e3.kind = 3;
    e3.num = "12";
    // The old file holds whole units: 2 becomes 20000 and 15 becomes 150000.
    e3.strahSbor = 20000;
    e3.stoim = 150000;
    EXPECT_EQ(ReadFile(Path("dst.mrc")), HeaderV1(e3));

    // Three stops come with two distances, here as 10-byte numbers; the result must hold them as
    // the doubles of a version 1 file.
    const std::string k2 = TBytes().U8(0x02).U8(0).U8(3).Raw(std::string_view("105\0", 4)).U8(3).U8(1).U16(0).U16(0)
                               .Ext(2).Ext(0.5).str + ThreeStops() + TBytes().Ext(12.5).Ext(3).str;
    ASSERT_TRUE(Convert(k2, 4));
    THeaderFields e4;
    e4.kind = 4;
    e4.num = "105";
    e4.kolOst = 3;
    EXPECT_EQ(ReadFile(Path("dst.mrc")), HeaderV1(e4) + ThreeStops() + SampleDistances());
}

TEST_F(ConvertTest, EveryOtherPairIsRefused)
{
    const std::set<std::pair<int, int>> allowed = {{0, 3}, {3, 0}, {2, 4}, {2, 5},
                                                   {4, 2}, {5, 2}, {4, 5}, {5, 4}};
    for (int from = 0; from < 6; ++from) {
        const std::string source = SampleFile(from);
        // Targets 6 and 7 lie beyond the known kinds and must be refused too. Six sources by eight
        // targets less the eight allowed pairs leave 40 refusals, among them each kind to itself.
        for (int to = 0; to < 8; ++to) {
            if (allowed.count({from, to}))
                continue;
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            ui.errors.clear();
            EXPECT_FALSE(Convert(source, to));
            EXPECT_EQ(ui.errors, std::vector<std::string>{"Не могу сконвертировать маршрут"});
            // No conversion in this test may succeed, so the destination must not exist after any
            // of them.
            EXPECT_FALSE(std::filesystem::exists(Path("dst.mrc")));
        }
    }
}

TEST_F(ConvertTest, FailingStepsGiveTheirOwnMessagesFirst)
{
    ui.errors.clear();
    EXPECT_FALSE(routes::ConvertMarchFile(Path("missing.mrc"), Path("dst.mrc"), 3));
    EXPECT_EQ(ui.errors, (std::vector<std::string>{"Не могу определить тип маршрута\n" + Path("missing.mrc") +
                                                       ": нет такого файла или папки",
                                                   "Не могу сконвертировать маршрут"}));

    ui.errors.clear();
    // 100 bytes hold the whole 79-byte header and 21 bytes of body, so the load fails at the size
    // check of the sections, not at the header.
    WriteFile(Path("src.mrc"), SampleFile(4).substr(0, 100));
    EXPECT_FALSE(routes::ConvertMarchFile(Path("src.mrc"), Path("dst.mrc"), 5));
    ASSERT_EQ(ui.errors.size(), 2u);
    const std::string cut = "Не могу открыть файл\n" + Path("src.mrc") + ": файл обрезан: в нем 100 байт";
    // Compares only the beginning, which leaves out the number of bytes needed.
    EXPECT_EQ(ui.errors[0].substr(0, cut.size()), cut);
    EXPECT_EQ(ui.errors[1], "Не могу сконвертировать маршрут");

    ui.errors.clear();
    WriteFile(Path("src.mrc"), SampleFile(0));
    // The source is good here, so the failure comes from saving into a folder that does not exist.
    EXPECT_FALSE(routes::ConvertMarchFile(Path("src.mrc"), Path("no/dir/dst.mrc"), 3));
    EXPECT_EQ(ui.errors, (std::vector<std::string>{"Не могу сохранить файл\n" + Path("no/dir/dst.mrc") +
                                                       ": нет такого файла или папки",
                                                   "Не могу сконвертировать маршрут"}));
}

} // namespace
