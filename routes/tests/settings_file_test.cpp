// The settings file: defaults, reading a file written by hand in code page
// 1251, writing it back, and where it is written.
#include <unistd.h>

#include <climits>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/rtl/formatsettings.h"
#include "route_fixtures.h"
#include "routes/default_tariffs.h"
#include "routes/settings_file.h"
#include "routes/short_text.h"

namespace {

using namespace routes;
using namespace routes_test;

// Runs LoadSettings and SaveSettings in a scratch directory that the fixture makes the current
// one. The settings live in globals, with the port number held by the recording services, so a
// test changes them, saves, loads again and compares. Loading also fixes IniDir, the directory
// that saving writes to, so a test either loads first or sets IniDir itself. The decimal separator
// and the working directory belong to the whole process and are put back after each test.
class SettingsFileTest : public RoutesTest {
protected:
    void SetUp() override
    {
        RoutesTest::SetUp();
        char buffer[PATH_MAX];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        saved = buffer;
        ASSERT_EQ(chdir(dir.c_str()), 0);
        separator = platform::FormatSettings().DecimalSeparator;
    }
    void TearDown() override
    {
        platform::FormatSettings().DecimalSeparator = separator;
        // The base teardown deletes the scratch directory, so the process has to leave it first.
        ASSERT_EQ(chdir(saved.c_str()), 0);
        RoutesTest::TearDown();
    }
    std::string saved;
    char separator = ',';
};

TEST_F(SettingsFileTest, MissingFileGivesTheDefaults)
{
    // Values other than the defaults are planted here, so the checks below show that loading
    // without a file overwrites what was there.
    Rounds1 = 9;
    DefTarifs.Tarifs[3].Tarif = 5;
    LoadSettings();
    EXPECT_EQ(IniDir, dir.string() + "/");
    EXPECT_EQ(ui.port, 1);
    EXPECT_EQ(Rounds1, 1);
    EXPECT_EQ(Rounds2, 2);
    EXPECT_EQ(Rounds2Vec, 1);
    EXPECT_EQ(Rounds2_2Sep, 0);
    EXPECT_EQ(Rounds2_2, 255);
    EXPECT_EQ(Rounds2_2Vec, 255);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Value(DefTarifs.Tarifs[i].Tarif), 0);
        EXPECT_EQ(DefTarifNames[i], DefaultTarifNames[i]);
        EXPECT_EQ(ShortText(DefTarifs.Tarifs[i].Name), DefaultKKMTarifNames[i]);
    }
    EXPECT_EQ(DefTarifNames[3], "Дополнительный");
    EXPECT_EQ(ShortText(DefTarifs.Tarifs[8].Name), "СКОР. ЖЕСТ");
    for (int b = 0; b < 6; ++b)
        EXPECT_EQ(Value(DefBagagTarifs.Bagag[b]), 0);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(SettingsFileTest, ReadsAFileInCodePage1251)
{
    // The names are given as code page 1251 bytes, while the expected texts below are ordinary
    // literals, so the reader has to convert. The tariffs mix a decimal comma, a decimal point and
    // a text that is no number; the last one reads as 0.
    WriteFile(Path("Trevanto.ini"),
              "[Port]\r\nPortNum=4\r\n"
              "[Rounds]\r\nRounds1=3\r\nRounds2=1\r\nRounds2Vec=0\r\nRounds2_2Sep=100\r\n"
              "Rounds2_2=-1\r\nRounds2_2Vec=-1\r\n"
              "[Tarifs]\r\nNameTarif0=\xCC\xE5\xF1\xF2\xED\xFB\xE9\r\n"   // "Местный"
              "KKMNameTarif0=\xCC\xC5\xD1\xD2\xCD\xDB\xC9 \xD2\xC0\xD0\xC8\xD4\r\n" // "МЕСТНЫЙ ТАРИФ"
              "Tarif0=1,5\r\nTarif15=2.25\r\nTarifBagagMejK=0,75\r\nTarifBagagPrM=abc\r\n");
    LoadSettings();
    EXPECT_EQ(ui.port, 4);
    EXPECT_EQ(Rounds1, 3);
    EXPECT_EQ(Rounds2, 1);
    EXPECT_EQ(Rounds2Vec, 0);
    EXPECT_EQ(Rounds2_2Sep, 100);
    // The file holds -1, which comes back as 255 in this setting and the next.
    EXPECT_EQ(Rounds2_2, 255);
    EXPECT_EQ(Rounds2_2Vec, 255);
    EXPECT_EQ(DefTarifNames[0], "Местный");
    // The file has no key for this name, so it falls back to its default while its neighbour is
    // read from the file.
    EXPECT_EQ(DefTarifNames[1], "Скоростной");
    // The register's name holds ten characters, so the thirteen of the file's text are cut after
    // "ТА".
    EXPECT_EQ(ShortText(DefTarifs.Tarifs[0].Name), "МЕСТНЫЙ ТА");
    EXPECT_EQ(Value(DefTarifs.Tarifs[0].Tarif), 1.5);
    EXPECT_EQ(Value(DefTarifs.Tarifs[15].Tarif), 2.25);
    EXPECT_EQ(Value(DefBagagTarifs.Bagag[5]), 0.75);
    EXPECT_EQ(Value(DefBagagTarifs.Bagag[0]), 0);
}

TEST_F(SettingsFileTest, WrittenSettingsReadBackUnderEitherSeparator)
{
    LoadSettings();
    ui.port = 7;
    Rounds1 = 0;
    // The largest value that fits in 16 bits, to show that it is not narrowed on the way out or
    // back.
    Rounds2_2Sep = 65535;
    Rounds2Vec = 200;
    DefTarifNames[15] = "Ночной";
    SetShortText(DefTarifs.Tarifs[15].Name, "НОЧНОЙ");
    // Has four decimals and is compared exactly after reading, so the text must keep all of them.
    DefTarifs.Tarifs[15].Tarif = 1677.7215;
    DefBagagTarifs.Bagag[2] = 0.1;
    // Set before saving because the writer uses the current separator, which is why the text below
    // is expected to hold 1677,7215.
    platform::FormatSettings().DecimalSeparator = ',';
    ASSERT_TRUE(SaveSettings());

    const std::string text = ReadFile(Path("Trevanto.ini"));
    EXPECT_NE(text.find("PortNum=7"), std::string::npos);
    EXPECT_NE(text.find("Rounds2_2=255"), std::string::npos);
    EXPECT_NE(text.find("Rounds2Vec=200"), std::string::npos);
    EXPECT_NE(text.find("Tarif15=1677,7215"), std::string::npos);
    EXPECT_NE(text.find("NameTarif15=\xCD\xEE\xF7\xED\xEE\xE9"), std::string::npos);

    for (char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        platform::FormatSettings().DecimalSeparator = separator;
        // Emptied on each round, so that tariffs left over from the save or from the round before
        // cannot pass for loaded ones. The file keeps its comma in both rounds.
        DefTarifs = {};
        DefBagagTarifs = {};
        LoadSettings();
        EXPECT_EQ(ui.port, 7);
        EXPECT_EQ(Rounds1, 0);
        EXPECT_EQ(Rounds2_2Sep, 65535);
        EXPECT_EQ(Rounds2Vec, 200);
        EXPECT_EQ(Rounds2_2, 255);
        EXPECT_EQ(DefTarifNames[15], "Ночной");
        EXPECT_EQ(ShortText(DefTarifs.Tarifs[15].Name), "НОЧНОЙ");
        EXPECT_EQ(Value(DefTarifs.Tarifs[15].Tarif), 1677.7215);
        EXPECT_EQ(Value(DefBagagTarifs.Bagag[2]), 0.1);
    }
}

TEST_F(SettingsFileTest, WrittenWhereTheProgramStarted)
{
    LoadSettings();
    std::filesystem::create_directory(Path("elsewhere"));
    // The directory changes after loading, so saving must go by the remembered IniDir and not by
    // where the process is now.
    ASSERT_EQ(chdir(Path("elsewhere").c_str()), 0);
    ASSERT_TRUE(SaveSettings());
    EXPECT_TRUE(std::filesystem::exists(Path("Trevanto.ini")));
    EXPECT_FALSE(std::filesystem::exists(Path("elsewhere/Trevanto.ini")));
}

TEST_F(SettingsFileTest, AFailedSaveIsReported)
{
    // Points at a directory that does not exist. The save must return false and leave exactly one
    // message, made of the full path and the system's reason.
    IniDir = Path("no/such/dir/");
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Не могу сохранить файл\n" + Path("no/such/dir/Trevanto.ini") +
                                                  ": нет такого файла или папки"});
}

TEST_F(SettingsFileTest, AnUnreadableFileIsNotReplacedByDefaults)
{
    // A link to itself exists but cannot be opened, even by root.
    std::filesystem::create_symlink("Trevanto.ini", Path("Trevanto.ini"));
    // Loading falls back to the defaults without a message: the single error expected below comes
    // from the save.
    LoadSettings();
    EXPECT_EQ(Rounds2, 2);
    EXPECT_FALSE(SaveSettings());
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Не могу сохранить файл\n" + Path("Trevanto.ini") +
                                                  ": слишком много символических ссылок"});
    // The link must still be there with its old target; a save that put a fresh file in its place
    // would pass for a success and lose what was there.
    ASSERT_TRUE(std::filesystem::is_symlink(Path("Trevanto.ini")));
    EXPECT_EQ(std::filesystem::read_symlink(Path("Trevanto.ini")), "Trevanto.ini");
}

TEST_F(SettingsFileTest, ANameTheFileCannotHoldKeepsItsPreviousValue)
{
    LoadSettings();
    // The aeroplane sign has no code in page 1251. The save as a whole still succeeds, with one
    // message naming the text.
    DefTarifNames[2] = "Экспресс ✈";
    ASSERT_TRUE(SaveSettings());
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("Экспресс ✈"), std::string::npos);
    LoadSettings();
    // No file existed before this save, so the previous value of this name is its default.
    EXPECT_EQ(DefTarifNames[2], "Экспресс");
    EXPECT_EQ(DefTarifNames[3], "Дополнительный");
}

} // namespace
