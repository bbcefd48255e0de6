// Route files: fixtures of every kind and both versions built from the file
// layout, read into the route, written back byte for byte; the probes and
// the refusal of damaged files.
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "route_fixtures.h"
#include "routes/default_tariffs.h"
#include "routes/march_data.h"
#include "routes/march_file.h"

namespace {

using namespace routes_test;
using routes::TMarchData;

// Writes route files into a test directory, loads them through TMarchData and compares the fields,
// the messages and the bytes saved back. Expected bytes come from builders in the tests and the
// fixtures, so the reader and the writer are not merely checked against each other. Version 1
// files must survive a round trip unchanged, while version 0 files are converted on loading and
// saved as version 1. Version 0 loading also depends on the global Rounds1, which has to be set
// before LoadFromFile. The later tests require that a refused load leaves the route untouched and
// a failed save leaves the old file in place.
class MarchFileTest : public RoutesTest {};

TEST_F(MarchFileTest, EveryKindRoundTripsByteForByte)
{
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        const std::string bytes = SampleFile(kind);
        WriteFile(Path("in.mrc"), bytes);
        TMarchData m(static_cast<std::uint8_t>(kind));
        m.FileName = Path("in.mrc");
        ASSERT_TRUE(m.LoadFromFile());
        EXPECT_EQ(m.Kind(), kind);
        // Saving goes to a second name, so the comparison reads what SaveToFile wrote and not the
        // input.
        m.FileName = Path("out.mrc");
        ASSERT_TRUE(m.SaveToFile());
        EXPECT_EQ(ReadFile(Path("out.mrc")), bytes);
    }
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(MarchFileTest, Version1FieldsReachTheRoute)
{
    WriteFile(Path("k1.mrc"), SampleFile(1));
    TMarchData k1(1);
    k1.FileName = Path("k1.mrc");
    ASSERT_TRUE(k1.LoadFromFile());
    EXPECT_EQ(k1.Header.Okrug, 1);
    EXPECT_EQ(k1.NumMarchText(), "7");
    EXPECT_EQ(k1.Header.KolOst, 3);
    EXPECT_EQ(k1.Header.TypJest, 0);
    // Loading applies the rounding code from the header: code 1 raises the limit to ten times
    // 65535 roubles.
    EXPECT_EQ(k1.MaxTarif, 655350LL * 10000);
    ASSERT_EQ(k1.Osts.size(), 3u);
    EXPECT_EQ(k1.OstName(0), "Вокзал");
    EXPECT_EQ(k1.OstName(2), "Depot");
    ASSERT_EQ(k1.Tarifs.size(), 6u);
    EXPECT_EQ(k1.Tarifs[2], 20.5L);
    // A fare of -1 means not entered; loading keeps it and does not refuse the file.
    EXPECT_EQ(k1.Tarifs[5], -1.0L);

    WriteFile(Path("k3.mrc"), SampleFile(3));
    TMarchData k3(3);
    k3.FileName = Path("k3.mrc");
    ASSERT_TRUE(k3.LoadFromFile());
    EXPECT_EQ(k3.NumMarchText(), "12345");
    EXPECT_EQ(k3.NameMarch2Text(), "Вокзал");
    EXPECT_EQ(k3.Header.Group, 2);
    // Money is held in ten-thousandths, so 200000 is 20 roubles.
    EXPECT_EQ(Value(k3.Header.Stoim), 200000);

    WriteFile(Path("k5.mrc"), SampleFile(5));
    TMarchData k5(5);
    k5.FileName = Path("k5.mrc");
    ASSERT_TRUE(k5.LoadFromFile());
    EXPECT_EQ(k5.Rasts, (std::vector<double>{12.5, 3}));
    // Kind 5 files carry distances but no fares; the fares stay empty until they are computed.
    EXPECT_TRUE(k5.Tarifs.empty());
}

TEST_F(MarchFileTest, WrittenSizesFollowTheKind)
{
    TMarchData k3(3);
    k3.FileName = Path("k3.mrc");
    ASSERT_TRUE(k3.SaveToFile());
    const std::string b3 = ReadFile(Path("k3.mrc"));
    // A version 1 header is 79 bytes, and kind 3 has nothing after it.
    ASSERT_EQ(b3.size(), 79u);
    // The first byte packs the version in its high four bits and the kind in its low four, so 0x13
    // is version 1, kind 3.
    EXPECT_EQ(static_cast<unsigned char>(b3[0]), 0x13);

    TMarchData k5(5);
    k5.FileName = Path("k5.mrc");
    k5.Header.KolOst = 3;
    k5.Osts.resize(3);
    k5.Rasts = {1, 2};
    k5.CalcTarifs();
    // Three pairs of stops with 13 values each. They are computed here to show that saving does
    // not write them.
    ASSERT_EQ(k5.Tarifs.size(), 39u);
    ASSERT_TRUE(k5.SaveToFile());
    // Header, three stop records of 19 bytes and two distances of 8 bytes: 79 + 57 + 16 = 152. The
    // 39 fares add nothing.
    EXPECT_EQ(ReadFile(Path("k5.mrc")).size(), 79u + 3 * 19 + 2 * 8);
}

// Version-0 header: kind, an unread byte, number, stop count, rigidity,
// 16-bit fee and fare in roubles, two extended tariffs.
std::string HeaderV0(int kind, std::string_view num, int stops, int typJest, int fee, int fare,
                     double tarifProezd, double tarifBagag)
{
    // The number has a length byte and a field of 4 bytes padded with zeros. The min keeps the
    // padding size from wrapping around when the number is longer than 4. With a number of up to 4
    // characters the header comes to 33 bytes.
    return TBytes()
        .U8(kind)
        .U8(0x5A)
        .U8(static_cast<int>(num.size()))
        .Raw(num)
        .Raw(std::string(4 - std::min<std::size_t>(4, num.size()), '\0'))
        .U8(stops)
        .U8(typJest)
        .U16(fee)
        .U16(fare)
        .Ext(tarifProezd)
        .Ext(tarifBagag)
        .str;
}

TEST_F(MarchFileTest, Version0HeaderBecomesTheRouteHeader)
{
    // Version 0 files do not store a rounding code, so the loader takes it from this global.
    routes::Rounds1 = 3;
    WriteFile(Path("v0.mrc"), HeaderV0(0, "1234", 0, 1, 3, 15, 1.25, 0.75));
    TMarchData m(0);
    m.FileName = Path("v0.mrc");
    ASSERT_TRUE(m.LoadFromFile());
    EXPECT_EQ(m.Kind(), 0);
    EXPECT_EQ(m.Header.Okrug, 3);
    EXPECT_EQ(m.NumMarchText(), "1234");
    EXPECT_EQ(m.Header.NameMarch1.Length, 0);
    EXPECT_EQ(m.Header.NameMarch2.Length, 0);
    EXPECT_EQ(m.Header.Group, 0);
    // A stop count of 0 in version 0 means not set and becomes -1 in the route.
    EXPECT_EQ(m.Header.KolOst, -1);
    EXPECT_EQ(m.Header.TypJest, 1);
    // Version 0 stores whole roubles, so 3 becomes 30000 ten-thousandths.
    EXPECT_EQ(Value(m.Header.StrahSbor), 30000);
    EXPECT_EQ(Value(m.Header.Stoim), 150000);
    EXPECT_EQ(Value(m.Header.TarifProezd), 1.25);
    EXPECT_EQ(Value(m.Header.TarifBagag), 0.75);
    // The limit follows the code taken from Rounds1: code 3 gives 100 times 65535 roubles.
    EXPECT_EQ(m.MaxTarif, 6553500LL * 10000);

    // Saved again, it is a version-1 file of the same route.
    m.FileName = Path("v1.mrc");
    // The rounding code is now stored in the file itself, so the saved route no longer depends on
    // Rounds1.
    ASSERT_TRUE(m.SaveToFile());
    THeaderFields f;
    f.kind = 0;
    f.okrug = 3;
    f.num = "1234";
    f.typJest = 1;
    f.strahSbor = 30000;
    f.stoim = 150000;
    f.tarifProezd = 1.25;
    f.tarifBagag = 0.75;
    EXPECT_EQ(ReadFile(Path("v1.mrc")), HeaderV1(f));
}

TEST_F(MarchFileTest, Version0NumberTakesAtMostFiveCharacters)
{
    // The number field has only 4 bytes, so the fifth character comes from the next byte, the stop
    // count, which is set to 'E' here. Kind 0 has no stops, so that odd count does no harm.
    std::string bytes = HeaderV0(0, "ABCD", 'E', 0, 0, 0, 0, 0);
    // The length byte claims 9 characters; the loader must limit it to the 5 that the route can
    // hold.
    bytes[2] = 9;
    WriteFile(Path("v0.mrc"), bytes);
    TMarchData m(0);
    m.FileName = Path("v0.mrc");
    ASSERT_TRUE(m.LoadFromFile());
    EXPECT_EQ(m.NumMarchText(), "ABCDE");
}

TEST_F(MarchFileTest, Version0FaresAreCountedInRoundingSteps)
{
    // The loader multiplies the stored 16-bit fares by the step of the rounding code: 65535 under
    // code 3 becomes 6553500. An unknown code such as 7 has step 0, so all fares load as 0.
    const struct {
        std::uint8_t rounds1;
        long double scale;
    } cases[] = {{0, 1}, {1, 10}, {2, 10}, {3, 100}, {7, 0}};
    // Three stops make three pairs, each with two 16-bit values. The 65535 shows that the largest
    // value is an ordinary fare here and not a marker for an empty one.
    const std::string body = StopRec("A") + StopRec(Vokzal) + StopRec("C") +
                             TBytes().U16(5).U16(1).U16(65535).U16(0).U16(12).U16(3).str;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.rounds1));
        // Set before loading, because the scale is applied while the file is read.
        routes::Rounds1 = c.rounds1;
        WriteFile(Path("v0.mrc"), HeaderV0(1, "77", 3, 0, 0, 0, 0, 0) + body);
        TMarchData m(1);
        m.FileName = Path("v0.mrc");
        ASSERT_TRUE(m.LoadFromFile());
        EXPECT_EQ(m.Header.KolOst, 3);
        EXPECT_EQ(m.OstName(1), "Вокзал");
        const std::vector<long double> expected = {5 * c.scale,  1 * c.scale,  65535 * c.scale,
                                                   0 * c.scale,  12 * c.scale, 3 * c.scale};
        EXPECT_EQ(m.Tarifs, expected);
    }
}

TEST_F(MarchFileTest, Version0DistancesAreNarrowed)
{
    // Version 0 keeps distances as 10-byte extended numbers, and the route holds doubles. Both
    // 10.25 and 3 are exact in either format, so they can be compared for equality.
    WriteFile(Path("v0.mrc"), HeaderV0(2, "9", 3, 1, 0, 0, 2.5, 0.5) + StopRec("A") + StopRec("B") +
                                  StopRec("C") + TBytes().Ext(10.25).Ext(3).str);
    TMarchData m(2);
    m.FileName = Path("v0.mrc");
    ASSERT_TRUE(m.LoadFromFile());
    EXPECT_EQ(m.Rasts, (std::vector<double>{10.25, 3}));
    EXPECT_EQ(m.Osts.size(), 3u);
    EXPECT_EQ(Value(m.Header.TarifProezd), 2.5);
}

TEST_F(MarchFileTest, Version0WithoutStopCountHasNoArrays)
{
    // The file ends after the header. In version 0 a stop count of 0 is accepted and read as not
    // set, whereas version 1 refuses it for a kind with stops.
    WriteFile(Path("v0.mrc"), HeaderV0(1, "1", 0, 0, 0, 0, 0, 0));
    TMarchData m(1);
    m.FileName = Path("v0.mrc");
    ASSERT_TRUE(m.LoadFromFile());
    EXPECT_EQ(m.Header.KolOst, -1);
    EXPECT_TRUE(m.Osts.empty());
    EXPECT_TRUE(m.Tarifs.empty());
}

THeaderFields OneStop(int kind)
{
    // Only the stop count differs from the sample, so the caller adds a single stop record and no
    // fares or distances.
    THeaderFields f = SampleHeader(kind);
    f.kolOst = 1;
    return f;
}

// One stop: a stop record and nothing else, the fare and distance sections
// being empty. A version-1 file is written back as it was read.
TEST_F(MarchFileTest, OneStopRouteIsReadAndWritten)
{
    // Kinds 0 and 3 are left out as they have no stops, and version 0 appears only for kinds 1 and
    // 2, since it has no kind 4 or 5.
    const struct {
        int kind;
        std::string bytes;
        bool version1;
    } cases[] = {
        {1, HeaderV1(OneStop(1)) + StopRec(Vokzal), true},
        {2, HeaderV1(OneStop(2)) + StopRec(Vokzal), true},
        {4, HeaderV1(OneStop(4)) + StopRec(Vokzal), true},
        {5, HeaderV1(OneStop(5)) + StopRec(Vokzal), true},
        {1, HeaderV0(1, "9", 1, 1, 0, 0, 0, 0) + StopRec(Vokzal), false},
        {2, HeaderV0(2, "9", 1, 1, 0, 0, 2.5, 0.5) + StopRec(Vokzal), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.version1 ? ", version 1" : ", version 0"));
        WriteFile(Path("one.mrc"), c.bytes);
        TMarchData m(static_cast<std::uint8_t>(c.kind));
        m.FileName = Path("one.mrc");
        ASSERT_TRUE(m.LoadFromFile());
        EXPECT_EQ(m.Header.KolOst, 1);
        ASSERT_EQ(m.Osts.size(), 1u);
        EXPECT_EQ(m.OstName(0), "Вокзал");
        EXPECT_TRUE(m.Tarifs.empty());
        EXPECT_TRUE(m.Rasts.empty());
        m.FileName = Path("out.mrc");
        ASSERT_TRUE(m.SaveToFile());
        // A version 0 file is saved as version 1, so its bytes cannot match the input; for those
        // it is enough that the save succeeds.
        if (c.version1) {
            EXPECT_EQ(ReadFile(Path("out.mrc")), c.bytes);
        }
    }
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(MarchFileTest, Probes)
{
    // A kind is recognised only in a known version: 0x26 gives 255 for both, while 0x17 has a
    // valid version 1 but an unknown kind 7.
    const struct {
        unsigned char first;
        std::uint8_t typ, version;
    } cases[] = {{0x13, 3, 1}, {0x05, 5, 0}, {0x26, 255, 255}, {0x17, 255, 1}, {0x00, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.first));
        WriteFile(Path("p.mrc"), std::string(1, static_cast<char>(c.first)));
        EXPECT_EQ(routes::GetMarchFileTyp(Path("p.mrc")), c.typ);
        EXPECT_EQ(routes::GetMarchFileVersion(Path("p.mrc")), c.version);
    }
    // The rows with an unknown kind or version may have left messages, and only those for the
    // empty file are compared below.
    ui.errors.clear();
    WriteFile(Path("empty.mrc"), "");
    EXPECT_EQ(routes::GetMarchFileTyp(Path("empty.mrc")), 255);
    EXPECT_EQ(routes::GetMarchFileVersion(Path("empty.mrc")), 255);
    const std::string empty = "\n" + Path("empty.mrc") + ": файл пуст";
    EXPECT_EQ(ui.errors, (std::vector<std::string>{"Не могу определить тип маршрута" + empty,
                                                   "Не могу определить формат маршрута" + empty}));
}

// Every refusal names the file and why, whichever step refused it.
TEST_F(MarchFileTest, RefusedFilesGiveTheirMessages)
{
    // A failure found by a probe is reported twice, first by the probe and then by the load. A
    // kind that is valid but does not exist in version 0 passes the probes and gives only the
    // load's message.
    const std::string format = "Не могу определить формат маршрута", kind = "Не могу определить тип маршрута",
                      open = "Не могу открыть файл";
    // The files with a bad first byte are padded to 79 bytes, a full version 1 header, so they
    // cannot be refused for their length instead.
    const struct {
        std::string bytes;
        std::vector<std::string> messages;
        std::string why;
    } cases[] = {
        {std::string("\x26") + std::string(78, '\0'), {format, open}, "неизвестная версия формата 2"},
        {std::string("\x17") + std::string(78, '\0'), {kind, open}, "неизвестный тип маршрута 7"},
        {HeaderV0(3, "1", 0, 0, 0, 0, 0, 0), {open}, "маршрут этого типа не бывает в формате 0"},
        {HeaderV0(5, "1", 0, 0, 0, 0, 0, 0), {open}, "маршрут этого типа не бывает в формате 0"},
        {"", {format, open}, "файл пуст"},
    };
    // Adds the path and the reason to each message. The list is taken by value, so the table row
    // stays as it is.
    auto named = [](std::vector<std::string> messages, const std::string& path, const std::string& why) {
        for (std::string& message : messages)
            message += "\n" + path + ": " + why;
        return messages;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ui.errors.clear();
        WriteFile(Path("bad.mrc"), c.bytes);
        TMarchData m(0);
        m.FileName = Path("bad.mrc");
        EXPECT_FALSE(m.LoadFromFile());
        EXPECT_EQ(ui.errors, named(c.messages, Path("bad.mrc"), c.why));
    }
    ui.errors.clear();
    TMarchData missing(0);
    missing.FileName = Path("missing.mrc");
    EXPECT_FALSE(missing.LoadFromFile());
    EXPECT_EQ(ui.errors, named({format, open}, Path("missing.mrc"), "нет такого файла или папки"));

    ui.errors.clear();
    // A folder exists under the given name, so it must be told apart from a missing file by its
    // own reason.
    std::filesystem::create_directory(Path("folder.mrc"));
    TMarchData folder(0);
    folder.FileName = Path("folder.mrc");
    EXPECT_FALSE(folder.LoadFromFile());
    EXPECT_EQ(ui.errors, named({format, open}, Path("folder.mrc"), "это папка"));
}

std::string WithStopCount(int kind, int kolOst)
{
    // Byte 45 of a version 1 header holds the stop count. It is read as signed, so -5 written here
    // comes back as -5 in the message.
    std::string bytes = SampleFile(kind);
    bytes[45] = static_cast<char>(kolOst);
    return bytes;
}

TEST_F(MarchFileTest, DamagedFileLeavesTheRouteAsItWas)
{
    const std::string k4 = SampleFile(4);
    const std::string k1 = SampleFile(1);
    const std::string cut = "файл обрезан: в нем ";
    // Each row fails at a different point: inside the header, a stop record, the fares or the
    // distances, or on a stop count outside 1 to 63. For the single stop, 18 of its 19 bytes are
    // kept, so 97 bytes are present where 98 are needed.
    const struct {
        std::string bytes;
        // The start of why it was refused.
        std::string why;
    } cases[] = {
        {k4.substr(0, k4.size() - 1), cut + std::to_string(k4.size() - 1) + " байт, а нужно " +
                                          std::to_string(k4.size())}, // last distance cut
        {k1.substr(0, k1.size() - 10), cut + std::to_string(k1.size() - 10) + " байт, а нужно " +
                                           std::to_string(k1.size())}, // last fare missing
        {k4.substr(0, 60), cut + "60 байт, а нужно 79"},               // header cut
        {(HeaderV1(OneStop(4)) + StopRec("A")).substr(0, 79 + 18), cut + "97 байт"}, // its one stop cut
        {WithStopCount(2, 0), "неверное число остановок: 0"},           // stop counts outside 1..63
        {WithStopCount(1, 64), "неверное число остановок: 64"},
        {WithStopCount(5, -5), "неверное число остановок: -5"},
        {HeaderV0(2, "1", 3, 0, 0, 0, 0, 0) + StopRec("A") + StopRec("B") + StopRec("C"), cut},
        {HeaderV0(1, "1", 70, 0, 0, 0, 0, 0), "неверное число остановок: 70"},
        {HeaderV0(2, "1", 0, 0, 0, 0, 0, 0).substr(0, 32), cut + "32 байт, а нужно 33"},
    };
    int index = 0;
    for (const auto& c : cases) {
        const std::string& bytes = c.bytes;
        SCOPED_TRACE(index++);
        ui.errors.clear();
        WriteFile(Path("bad.mrc"), bytes);
        // The route holds data of its own before the load, so a loader that filled it step by step
        // and failed halfway would be noticed.
        TMarchData m(4);
        m.FileName = Path("bad.mrc");
        m.Header.KolOst = 2;
        m.Osts.resize(2);
        m.Rasts = {7};
        const TMarchData before = m;
        EXPECT_FALSE(m.LoadFromFile());
        // The probes accept these files, so only the load itself reports, with one message.
        ASSERT_EQ(ui.errors.size(), 1u);
        const std::string head = "Не могу открыть файл\n" + Path("bad.mrc") + ": " + c.why;
        // Only the start is compared, as some rows leave out the end of the reason.
        EXPECT_EQ(ui.errors[0].substr(0, head.size()), head);
        // Comparing the raw bytes covers the whole header without naming its fields.
        EXPECT_EQ(std::memcmp(&m.Header, &before.Header, sizeof m.Header), 0);
        EXPECT_EQ(m.Osts.size(), 2u);
        EXPECT_EQ(m.Rasts, before.Rasts);
        EXPECT_EQ(m.MaxTarif, before.MaxTarif);
    }
}

TEST_F(MarchFileTest, KindsWithoutStopsIgnoreTheStopCount)
{
    for (int kind : {0, 3}) {
        // The same count of 0 is refused for kinds with stops. Here it is not checked and reaches
        // the route unchanged.
        WriteFile(Path("k.mrc"), WithStopCount(kind, 0));
        TMarchData m(static_cast<std::uint8_t>(kind));
        m.FileName = Path("k.mrc");
        EXPECT_TRUE(m.LoadFromFile());
        EXPECT_EQ(m.Header.KolOst, 0);
    }
}

TEST_F(MarchFileTest, FailedSaveKeepsThePreviousFile)
{
    const std::string old = SampleFile(4);
    // A valid file is already in place, so the failed save below has something to damage.
    WriteFile(Path("r.mrc"), old);

    TMarchData inconsistent(4);
    inconsistent.FileName = Path("r.mrc");
    // Three stops need two distances, so the route does not match its own stop count and is
    // refused before the old file is touched.
    inconsistent.Header.KolOst = 3;
    inconsistent.Osts.resize(3);
    inconsistent.Rasts = {1}; // one distance short
    EXPECT_FALSE(inconsistent.SaveToFile());
    EXPECT_EQ(ReadFile(Path("r.mrc")), old);

    TMarchData nowhere(3);
    // The parent directory does not exist, and saving must not create it.
    nowhere.FileName = Path("no/such/dir/r.mrc");
    EXPECT_FALSE(nowhere.SaveToFile());

    TMarchData onDirectory(3);
    std::filesystem::create_directory(Path("d.mrc"));
    onDirectory.FileName = Path("d.mrc");
    EXPECT_FALSE(onDirectory.SaveToFile());

    // Messages from all three saves are collected without clearing, so their order follows the
    // saves above.
    EXPECT_EQ(ui.errors, (std::vector<std::string>{
                             "Не могу сохранить файл\n" + Path("r.mrc") + ": данные маршрута неполны",
                             "Не могу сохранить файл\n" + Path("no/such/dir/r.mrc") + ": нет такого файла или папки",
                             "Не могу сохранить файл\n" + Path("d.mrc") + ": это папка"}));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 2); // r.mrc and d.mrc: no temporary file is left behind
}

TEST_F(MarchFileTest, SaveReplacesTheFileALinkNames)
{
    WriteFile(Path("target.mrc"), "old contents that are longer than a header");
    // The route is saved under the link's name and not the target's.
    std::filesystem::create_symlink(Path("target.mrc"), Path("link.mrc"));
    TMarchData m(3);
    m.FileName = Path("link.mrc");
    ASSERT_TRUE(m.SaveToFile());
    // Renaming a new file onto the link's own name would have replaced the link with a regular
    // file and left the target with its old contents.
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.mrc")));
    // Kind 3 is a header alone, so 79 bytes show that the target received the new route with
    // nothing of the old text after it.
    EXPECT_EQ(ReadFile(Path("target.mrc")).size(), 79u);
}

} // namespace
