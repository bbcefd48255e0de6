// Settings files: reading rules, edge cases of real files, code pages and
// saves that never destroy the previous file.
#include "platform/rtl/inifiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/textcase.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Checks settings files through their reading calls and through the raw bytes on disk. The fixture
// gives each test an empty directory and a path in it with no file yet, and sets the global format
// settings to their fixed default until the test ends. TIniFile saves at each write unless an
// update bracket is open, while TMemIniFile keeps changes in memory until UpdateFile. Tests
// therefore change one object and look at the bytes or at a fresh object. Later ones compare long
// random runs with a plain list, and check hex blocks and a registry substitute kept in such a
// file.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs at the same time out of each other's files.
        dir_ = fs::temp_directory_path() /
               ("rtl_ini_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so an earlier run that was cut short may have left files here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "Trevanto.ini").string();
        // FormatSettings() gives the shared object itself, and a test below changes its decimal
        // separator; without the copy that change would reach later tests.
        saved_ = FormatSettings();
        FormatSettings() = DefaultFormatSettings();
    }
    void TearDown() override {
        FormatSettings() = saved_;
        fs::remove_all(dir_);
    }
    // Writes `utf8` to the file in code page 1251.
    void WriteFile1251(const std::string& utf8) {
        std::string bytes;
        // If the text has no form in 1251, the assertion leaves this helper before anything is
        // written.
        ASSERT_TRUE(Utf8ToCodePage(utf8, 1251, bytes));
        // The temporary stream closes at the end of this statement, so the file is complete when
        // the test opens it.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    std::string FileBytes() {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir_;
    std::string path_;
    TFormatSettings saved_;
};

TEST_F(IniFileTest, MissingFileGivesDefaults) {
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadInteger("Port", "PortNum", 1), 1);
    EXPECT_EQ(ini.ReadString("Tarifs", "NameTarif0", "Обычный"), "Обычный");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Tarifs", "Tarif0", 0), 0);
    EXPECT_FALSE(ini.SectionExists("Port"));
    // Neither opening nor reading may create the file.
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(IniFileTest, ReadingRules) {
    WriteFile1251(
        "stray=before any section\r\n"
        "; comment\r\n"
        "[Port]\r\n"
        "  PortNum  =  3  \r\n"
        "portnum=9\r\n"
        "[ Tarifs ]\r\n"
        "NameTarif0=Обычный жест.\r\n"
        "Formula=a=b+c\r\n"
        "Quoted=\"  padded  \"\r\n"
        "Half=\"open\r\n"
        "Hex=0x1F\r\n"
        "Dollar=$10\r\n"
        "Bad=12abc\r\n"
        "Flag=2\r\n"
        "NoEquals\r\n"
        "[port]\r\n"
        "PortNum=7\r\n");
    TMemIniFile ini(path_);
    EXPECT_EQ(ini.ReadInteger("PORT", "portnum", 0), 3);  // first section, first key
    EXPECT_EQ(ini.ReadString("tarifs", "nametarif0", ""), "Обычный жест.");
    EXPECT_EQ(ini.ReadString("Tarifs", "Formula", ""), "a=b+c");
    // A matching pair of quotes is taken off and protects the spaces inside; the single quote in
    // the next check stays part of the value.
    EXPECT_EQ(ini.ReadString("Tarifs", "Quoted", ""), "  padded  ");
    EXPECT_EQ(ini.ReadString("Tarifs", "Half", ""), "\"open");
    // Both prefixes mean hexadecimal: 0x1F is 31 and $10 is 16.
    EXPECT_EQ(ini.ReadInteger("Tarifs", "Hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Tarifs", "Dollar", 0), 16);
    // A number followed by letters gives the default, not the 12 it starts with.
    EXPECT_EQ(ini.ReadInteger("Tarifs", "Bad", -1), -1);
    EXPECT_TRUE(ini.ReadBool("Tarifs", "Flag", false));
    EXPECT_TRUE(ini.ValueExists("Tarifs", "NoEquals"));
    // Lines before the first header belong to no section, not to one with an empty name.
    EXPECT_EQ(ini.ReadString("", "stray", "none"), "none");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Port", "Tarifs"}));
    // The listing keeps both spellings, although reading by name answers from the first.
    EXPECT_EQ(ini.ReadSection("Port"), (std::vector<std::string>{"PortNum", "portnum"}));
}

// Sections and keys are found by their case-folded names however the file
// changed: duplicates, erased and written again, after many erases, a
// deleted key written again, Cyrillic names in another case.
TEST_F(IniFileTest, NamesAreFoundIgnoringCaseAfterEveryKindOfChange) {
    // The empty path stands for no file; the document comes from SetStrings alone.
    TMemIniFile ini("");
    ini.SetStrings(std::vector<std::string>{"[Маршрут]", "Ключ=1", "КЛЮЧ=2", "", "[МАРШРУТ]", "ключ=3", "[Тариф]",
                                            "Цена=10"});
    EXPECT_EQ(ini.ReadString("маршрут", "кЛЮЧ", ""), "1");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Маршрут", "Тариф"}));
    ini.WriteString("МАРШРУТ", "ключ", "4");
    // The write changed the first matching key in place: its spelling stays and no third key
    // appears.
    EXPECT_EQ(ini.ReadSection("Маршрут"), (std::vector<std::string>{"Ключ", "КЛЮЧ"}));
    EXPECT_EQ(ini.ReadString("Маршрут", "Ключ", ""), "4");
    // Both sections of the name go; written again, the name comes last.
    ini.EraseSection("маршрут");
    // Had only the first section gone, the second, spelled in capitals, would answer here.
    EXPECT_FALSE(ini.SectionExists("Маршрут"));
    ini.WriteString("маршрут", "Остановка", "Вокзал");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Тариф", "маршрут"}));
    EXPECT_EQ(ini.ReadString("МАРШРУТ", "остановка", ""), "Вокзал");
    // Enough erases to drop the erased sections from the file.
    for (int i = 0; i < 200; ++i) ini.WriteInteger("Bar" + std::to_string(i), "Row", i);
    // Erased under another case than written, even numbers first and odd ones after, so live and
    // erased sections stand mixed for a while.
    for (int i = 0; i < 200; i += 2) ini.EraseSection("BAR" + std::to_string(i));
    for (int i = 1; i < 200; i += 2) ini.EraseSection("bar" + std::to_string(i));
    // The name was erased above, so this makes a new section at the end; 70 instead of 7 tells it
    // from the old one.
    ini.WriteInteger("Bar7", "Row", 70);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Тариф", "маршрут", "Bar7"}));
    EXPECT_EQ(ini.ReadInteger("bar7", "ROW", 0), 70);
    EXPECT_EQ(ini.ReadInteger("Тариф", "цена", 0), 10);
    ini.WriteInteger("Тариф", "Зона", 1);
    ini.DeleteKey("ТАРИФ", "ЦЕНА");
    EXPECT_FALSE(ini.ValueExists("Тариф", "Цена"));
    ini.WriteInteger("Тариф", "Скидка", 5);
    // A deleted key written again goes to the end of its section, not to its former place.
    ini.WriteInteger("Тариф", "Цена", 12);
    EXPECT_EQ(ini.ReadSection("тариф"), (std::vector<std::string>{"Зона", "Скидка", "Цена"}));
    // The text shows what reads cannot: one blank line between sections and nothing left of the
    // erased ones.
    EXPECT_EQ(ini.GetStrings(), (std::vector<std::string>{"[Тариф]", "Зона=1", "Скидка=5", "Цена=12", "", "[маршрут]",
                                                          "Остановка=Вокзал", "", "[Bar7]", "Row=70"}));
}

TEST_F(IniFileTest, WritesKeepCommentsAndUntouchedLines) {
    WriteFile1251("; settings\r\n[Port]\r\nPortNum = 2 ; odd\r\n\r\n[Rounds]\r\nRounds1=1\r\n");
    TIniFile ini(path_);
    ini.WriteInteger("Rounds", "Rounds2", 2);
    // The new key goes after the last key of its section and before the blank line, so the gap
    // between sections stays where it was.
    ini.WriteInteger("Port", "Extra", 5);
    ini.WriteString("Новая", "Ключ", "значение");
    std::string expected;
    ASSERT_TRUE(Utf8ToCodePage("; settings\r\n[Port]\r\nPortNum = 2 ; odd\r\nExtra=5\r\n\r\n"
                               "[Rounds]\r\nRounds1=1\r\nRounds2=2\r\n\r\n[Новая]\r\nКлюч=значение\r\n",
                               1251, expected));
    EXPECT_EQ(FileBytes(), expected);
    // A semicolon begins a comment only at the start of a line; after a value it is part of the
    // value.
    EXPECT_EQ(ini.ReadString("Port", "PortNum", ""), "2 ; odd");
}

TEST_F(IniFileTest, FloatsFollowTheDecimalSeparatorAndSurviveALocaleChange) {
    {
        TIniFile ini(path_);
        ini.WriteFloat("Tarifs", "Tarif0", 1.35);
        ini.WriteFloat("Tarifs", "Tarif1", 167772.15);
    }
    EXPECT_NE(FileBytes().find("Tarif0=1,35"), std::string::npos);
    // The file now holds commas while the program expects points, and both stored numbers must
    // still read back.
    FormatSettings().DecimalSeparator = '.';
    TIniFile ini(path_);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Tarifs", "Tarif0", 0), 1.35);
    // A 32-bit float has steps of 1/64 at this size, so the value also shows that double precision
    // survives the text.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Tarifs", "Tarif1", 0), 167772.15);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Tarifs", "Missing", 7.5), 7.5);
    ini.WriteString("Tarifs", "Junk", "1,2,3");
    // Two separators make no number, so the default comes back.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Tarifs", "Junk", -1), -1);
}

TEST_F(IniFileTest, CyrillicIsStoredInCodePage1251) {
    TIniFile ini(path_);
    ini.WriteString("Tarifs", "KKMNameTarif0", "ОБЫЧН.ЖЕСТ");
    std::string expected;
    ASSERT_TRUE(Utf8ToCodePage("[Tarifs]\r\nKKMNameTarif0=ОБЫЧН.ЖЕСТ\r\n", 1251, expected));
    EXPECT_EQ(FileBytes(), expected);
    // These characters have no place in 1251. The write must fail as a whole, and the bytes
    // compared next are those of the earlier save.
    EXPECT_THROW(ini.WriteString("Tarifs", "Name", "日本"), EIniFileException);
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(IniFileTest, RefusesTextThatWouldBreakTheFile) {
    TMemIniFile ini(path_);
    // Written as it is, this value would add a line that reads as a section header.
    EXPECT_THROW(ini.WriteString("Port", "PortNum", "1\r\n[Port]"), EIniFileException);
    // A line is split at its first equals sign, so this key would read back as "a" with the value
    // "b=1".
    EXPECT_THROW(ini.WriteString("Port", "a=b", "1"), EIniFileException);
    EXPECT_THROW(ini.WriteString("Po]rt", "a", "1"), EIniFileException);
    EXPECT_THROW(ini.WriteString("Port", "", "1"), EIniFileException);
    EXPECT_THROW(ini.WriteString("Port", "[x", "1"), EIniFileException);
    EXPECT_THROW(ini.WriteString("Port", "x", "line\nbreak"), EIniFileException);
    // Characters code page 1251 has no place for, in each part.
    EXPECT_THROW(ini.WriteString("Port", "x", "€ 1 ✓"), EIniFileException);
    EXPECT_THROW(ini.WriteString("Port ✓", "x", "1"), EIniFileException);
    EXPECT_THROW(ini.WriteString("Port", "✓", "1"), EIniFileException);
    // Each refusal comes before any change: not even the empty section was created.
    EXPECT_FALSE(ini.SectionExists("Port"));
    // The same value is accepted once the file's code page can hold it.
    TMemIniFile utf8(path_, CodePageUtf8);
    utf8.WriteString("Port", "x", "€ 1 ✓");
    EXPECT_EQ(utf8.ReadString("port", "X", ""), "€ 1 ✓");
}

// The section found last is asked again after each kind of change, by the
// very same name: a stale answer shows.
TEST_F(IniFileTest, ASectionAskedAgainAfterAChangeIsFoundAfresh) {
    TMemIniFile ini("");
    ini.SetStrings(std::vector<std::string>{"[Port]", "  PortNum  =  \"3\"  ", "[Tarif]", "Zone=1"});
    EXPECT_EQ(ini.ReadString("Port", "PortNum", ""), "3");
    // Erased under another spelling than the one just read, so an answer remembered for "Port" has
    // to go too.
    ini.EraseSection("PORT");
    EXPECT_EQ(ini.ReadString("Port", "PortNum", "gone"), "gone");
    ini.WriteString("Port", "PortNum", "4");
    EXPECT_EQ(ini.ReadString("Port", "PortNum", ""), "4");
    // The whole document is replaced, and both values differ from the earlier ones, so an old
    // answer cannot pass.
    ini.SetStrings(std::vector<std::string>{"[Tarif]", "Zone=2", "[Port]", "PortNum=5"});
    EXPECT_EQ(ini.ReadString("Port", "PortNum", ""), "5");
    EXPECT_EQ(ini.ReadString("Tarif", "Zone", ""), "2");
    ini.Clear();
    EXPECT_EQ(ini.ReadString("Tarif", "Zone", "none"), "none");
    ini.WriteString("Tarif", "Zone", "3");
    EXPECT_EQ(ini.ReadString("Tarif", "Zone", ""), "3");
    // Erased sections dropped from the document move the live ones.
    for (int i = 0; i < 200; ++i) ini.WriteInteger("Bar" + std::to_string(i), "Row", i);
    // This read makes Bar150 the section found last. The 150 sections erased next all stand before
    // it, so a remembered position would no longer fit.
    EXPECT_EQ(ini.ReadInteger("Bar150", "Row", 0), 150);
    for (int i = 0; i < 150; ++i) ini.EraseSection("Bar" + std::to_string(i));
    EXPECT_EQ(ini.ReadInteger("Bar150", "Row", 0), 150);
    EXPECT_EQ(ini.ReadString("Tarif", "Zone", ""), "3");
}

// A file of every kind of line read and written again comes out byte for
// byte as it went in, and a changed value rewrites its line alone.
TEST_F(IniFileTest, AFileReadAndSavedComesBackByteForByte) {
    const std::string text =
        "stray=before any section\r\n"
        "; comment\r\n"
        "\r\n"
        "[Port]\r\n"
        "  PortNum  =  3  \r\n"
        "portnum=9\r\n"
        "\t[ Tarifs ]  \r\n"
        "NameTarif0=Обычный жест.\r\n"
        "Quoted='  padded  '\r\n"
        "NoEquals\r\n"
        "Empty=\r\n"
        "; trailing comment\r\n"
        "\r\n"
        "[port]\r\n"
        "PortNum=7\r\n";
    WriteFile1251(text);
    const std::string before = FileBytes();
    {
        TMemIniFile ini(path_);
        // Single quotes protect spaces just as double ones do, yet the saved line must keep the
        // quotes it came with.
        EXPECT_EQ(ini.ReadString("Tarifs", "Quoted", ""), "  padded  ");
        EXPECT_EQ(ini.ReadString("Tarifs", "Empty", "x"), "");
        // With the file gone, the bytes compared below can only come from the object. It also
        // shows that UpdateFile writes when nothing was changed.
        fs::remove(path_);
        ini.UpdateFile();
    }
    EXPECT_EQ(FileBytes(), before);
    {
        TMemIniFile ini(path_);
        ini.WriteString("PORT", "portnum", "4");
        ini.WriteString("Tarifs", "Added", "Вокзал");
        ini.UpdateFile();
    }
    std::string expected;
    // The changed line loses its padding and becomes PortNum=4, while its twin "portnum=9" stays.
    // The added key goes after "Empty=" and before the trailing comment.
    ASSERT_TRUE(Utf8ToCodePage("stray=before any section\r\n; comment\r\n\r\n[Port]\r\nPortNum=4\r\nportnum=9\r\n"
                               "\t[ Tarifs ]  \r\nNameTarif0=Обычный жест.\r\nQuoted='  padded  '\r\nNoEquals\r\n"
                               "Empty=\r\nAdded=Вокзал\r\n; trailing comment\r\n\r\n[port]\r\nPortNum=7\r\n",
                               1251, expected));
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(IniFileTest, MemIniFileSavesOnlyOnUpdate) {
    TMemIniFile ini(path_);
    ini.WriteInteger("Rounds", "Rounds2_2", 255);
    ini.WriteBool("Rounds", "On", true);
    ini.WriteDate("Dates", "Made", 45351);  // 29.02.2024
    // The date is stored as text in ShortDateFormat, which SetUp has fixed to day, month, year.
    EXPECT_EQ(ini.ReadString("Dates", "Made", ""), "29.02.2024");
    EXPECT_EQ(ini.ReadDate("Dates", "Made", 0), 45351);
    // A missing key gives the default unchanged, even one that is no likely date.
    EXPECT_EQ(ini.ReadDate("Port", "PortNum", -1), -1);
    EXPECT_FALSE(fs::exists(path_));
    ini.UpdateFile();
    TMemIniFile again(path_);
    EXPECT_EQ(again.ReadInteger("Rounds", "Rounds2_2", -1), 255);
    EXPECT_TRUE(again.ReadBool("Rounds", "On", false));
    again.DeleteKey("Rounds", "On");
    // Erasing a section that does not exist does nothing and is no error.
    again.EraseSection("Nothing");
    EXPECT_FALSE(again.ValueExists("Rounds", "On"));
    again.EraseSection("ROUNDS");
    EXPECT_EQ(again.ReadSections(), std::vector<std::string>{"Dates"});
}

TEST_F(IniFileTest, FailedSaveLeavesThePreviousFile) {
    WriteFile1251("[Port]\r\nPortNum=4\r\n");
    const std::string before = FileBytes();
    TIniFile ini(path_);
    TMemIniFile mem(path_);
    {
        // A file-size limit makes every write of the new content fail, for
        // root too.
        struct rlimit saved, tiny;
        ::getrlimit(RLIMIT_FSIZE, &saved);
        tiny = saved;
        // Only the soft limit is lowered, so it can be raised again afterwards. Eight bytes hold
        // just the "[Port]" line with its line end.
        tiny.rlim_cur = 8;
        // By default this signal ends the process; ignored, it lets the write return an error
        // instead.
        auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        EXPECT_THROW(ini.WriteInteger("Port", "PortNum", 5), EIniFileException);
        // The change itself succeeds in memory; the error belongs to UpdateFile.
        mem.WriteInteger("Port", "PortNum", 6);
        EXPECT_THROW(mem.UpdateFile(), EIniFileException);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_EQ(FileBytes(), before);
    // The value that could not be saved must not be read back either: the object answers 4, as the
    // file does.
    EXPECT_EQ(ini.ReadInteger("Port", "PortNum", 0), 4);
    // One entry in the directory means that no partly written file was left beside the settings.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);
}

TEST_F(IniFileTest, SaveIntoMissingDirectoryFails) {
    TIniFile ini((dir_ / "absent" / "x.ini").string());
    // Saving does not create missing directories, and the failure must reach the caller.
    EXPECT_THROW(ini.WriteInteger("Port", "PortNum", 1), EIniFileException);
}

TEST_F(IniFileTest, IniFileSeesChangesMadeByOthers) {
    TIniFile reader(path_);
    EXPECT_EQ(reader.ReadInteger("Port", "PortNum", 1), 1);
    TIniFile writer(path_);
    writer.WriteInteger("Port", "PortNum", 8);
    // The reader had already looked at the path while no file was there, so it must notice the new
    // one instead of answering from memory.
    EXPECT_EQ(reader.ReadInteger("Port", "PortNum", 1), 8);
    reader.WriteInteger("Port", "Other", 2);  // must not lose the other writer's key
    TMemIniFile check(path_);
    EXPECT_EQ(check.ReadInteger("Port", "PortNum", 0), 8);
    EXPECT_EQ(check.ReadInteger("Port", "Other", 0), 2);
}

TEST_F(IniFileTest, Utf8FilesAndLfLineEndingsAreKept) {
    std::ofstream(path_, std::ios::binary) << "[Раздел]\nКлюч=Значение\n";
    TIniFile ini(path_, CodePageUtf8);
    EXPECT_EQ(ini.ReadString("раздел", "КЛЮЧ", ""), "Значение");
    ini.WriteString("Раздел", "Ещё", "1");
    // The added line ends in a bare line feed like the others, although a new file gets carriage
    // returns too.
    EXPECT_EQ(FileBytes(), "[Раздел]\nКлюч=Значение\nЕщё=1\n");
}

TEST_F(IniFileTest, SaveKeepsModeAndSymlink) {
    WriteFile1251("[A]\r\nx=1\r\n");
    ::chmod(path_.c_str(), 0640);
    const std::string link = (dir_ / "link.ini").string();
    fs::create_symlink(path_, link);
    TIniFile ini(link);
    // Written through the link: the save must change the file it points to, not put a plain file
    // in the link's place.
    ini.WriteInteger("A", "x", 2);
    EXPECT_TRUE(fs::is_symlink(link));
    struct stat st;
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    // A file created anew would get its mode from the process defaults, so the old mode has to be
    // carried over.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(TMemIniFile(path_).ReadInteger("A", "x", 0), 2);
    // The file and its link, and no leftover of the save.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 2);
}

TEST_F(IniFileTest, AnUpdateBracketWritesTheFileOnceOrNotAtAll) {
    WriteFile1251("[Old]\nKey=1\n");
    TIniFile ini(path_);
    ini.BeginUpdate();
    ini.EraseSection("Old");
    // Brackets nest: the EndUpdate of this inner one writes nothing, and only the outer one saves.
    ini.BeginUpdate();
    for (int i = 0; i < 50; ++i) ini.WriteInteger("New", "Key" + std::to_string(i), i);
    ini.EndUpdate();
    EXPECT_EQ(FileBytes(), "[Old]\nKey=1\n") << "nothing reaches the disk inside the bracket";
    EXPECT_EQ(ini.ReadInteger("New", "Key7", 0), 7) << "but the changes are read back";
    ini.EndUpdate();
    // One erase and fifty writes reach the disk as a single save.
    EXPECT_EQ(ini.WriteCount(), 1);
    EXPECT_EQ(TIniFile(path_).ReadInteger("New", "Key49", 0), 49);
    EXPECT_FALSE(TIniFile(path_).SectionExists("Old"));

    ini.BeginUpdate();
    ini.EraseSection("New");
    // The erase is dropped and the count of saves stays at 1, so the file was not even rewritten.
    ini.CancelUpdate();
    EXPECT_EQ(ini.WriteCount(), 1);
    EXPECT_EQ(ini.ReadInteger("New", "Key49", 0), 49) << "a cancelled bracket leaves the file as it was";
}

// The settings as a plain list, searched name by name with the full
// folding: what the file must read back after any run of changes.
struct PlainSettings {
    struct Key {
        // The name keeps the spelling of its first write, which listings must show; lookups
        // compare the folded form.
        std::string name, folded, value;
    };
    struct Section {
        std::string name, folded;
        std::vector<Key> keys;
    };
    std::vector<Section> sections;

    // Returns the first match or null. The pointer goes into the vector and is good only until a
    // section is added or erased.
    Section* Find(const std::string& name) {
        const std::string folded = AnsiFoldCase(name);
        for (Section& s : sections)
            if (s.folded == folded) return &s;
        return nullptr;
    }
    static Key* FindKey(Section& section, const std::string& name) {
        const std::string folded = AnsiFoldCase(name);
        for (Key& k : section.keys)
            if (k.folded == folded) return &k;
        return nullptr;
    }
    // Follows the file's rules: an existing key keeps its spelling and place and takes the new
    // value, anything new goes to the end.
    void Write(const std::string& section, const std::string& key, const std::string& value) {
        Section* s = Find(section);
        if (!s) s = &sections.emplace_back(Section{section, AnsiFoldCase(section), {}});
        if (Key* k = FindKey(*s, key))
            k->value = value;
        else
            s->keys.push_back(Key{key, AnsiFoldCase(key), value});
    }
    void Erase(const std::string& section) {
        const std::string folded = AnsiFoldCase(section);
        std::erase_if(sections, [&](const Section& s) { return s.folded == folded; });
    }
    void Delete(const std::string& section, const std::string& key) {
        const std::string folded = AnsiFoldCase(key);
        // A section whose last key is deleted stays in the list, so the file must still name it.
        if (Section* s = Find(section)) std::erase_if(s->keys, [&](const Key& k) { return k.folded == folded; });
    }
    // Every section, key and value, in order, read through `ini`; the
    // first difference fails.
    void Expect(TCustomIniFile& ini, const std::string& when) {
        std::vector<std::string> names;
        for (const Section& s : sections) names.push_back(s.name);
        ASSERT_EQ(ini.ReadSections(), names) << when;
        for (const Section& s : sections) {
            std::vector<std::string> keys;
            for (const Key& k : s.keys) keys.push_back(k.name);
            ASSERT_EQ(ini.ReadSection(s.name), keys) << when << ", section " << s.name;
            // The section is asked for by its folded name and the key as first written, so these
            // reads also go through the matching of case.
            for (const Key& k : s.keys) ASSERT_EQ(ini.ReadString(s.folded, k.name, "?"), k.value) << when << ", " << s.name << " " << k.name;
        }
    }
};

// Thousands of writes, erases and deletes over hundreds of sections, some
// of more than sixty keys, under names that differ in case only (also in
// Cyrillic, also by the Kelvin sign that folds to an ASCII "k"): every read
// answers as the plain list does, before and after the text is parsed again.
TEST_F(IniFileTest, ReadsAgreeWithAPlainListAfterThousandsOfChanges) {
    // The six stems fold to two names, so with 300 numbers there are at most 600 different
    // sections, reached under changing spellings.
    const std::vector<std::string> sectionStems = {"Bar", "BAR", "bar", "Маршрут", "МАРШРУТ", "маршрут"};
    const std::vector<std::string> keyStems = {"Key", "KEY", "key", "Ключ", "КЛЮЧ", "\u212Aelvin", "kelvin", "KELVIN"};
    // A fixed seed gives the same sequence in each run, so a step number in a failure can be
    // reached again.
    std::mt19937 random(60);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // UTF-8 is needed here because code page 1251 has no Kelvin sign.
    TMemIniFile ini("", CodePageUtf8);
    PlainSettings plain;
    for (int step = 0; step < 30000; ++step) {
        const std::string section = sectionStems[pick(sectionStems.size())] + std::to_string(pick(300));
        // Even steps use six numbers and hit the same keys again and again; odd steps use seventy
        // and make sections grow long.
        const std::string key = keyStems[pick(keyStems.size())] + std::to_string(pick(step % 2 ? 70 : 6));
        // Of a hundred draws 3 erase a section, 5 delete a key, 17 read and the other 75 write.
        const std::size_t what = pick(100);
        if (what < 3) {
            ini.EraseSection(section);
            plain.Erase(section);
        } else if (what < 8) {
            ini.DeleteKey(section, key);
            plain.Delete(section, key);
        } else if (what < 25) {
            PlainSettings::Section* s = plain.Find(section);
            const PlainSettings::Key* k = s ? PlainSettings::FindKey(*s, key) : nullptr;
            ASSERT_EQ(ini.ReadString(section, key, "?"), k ? k->value : "?") << "step " << step;
        } else {
            // Ending in the step number, no value is empty or repeated, so an answer left from an
            // earlier write is seen.
            const std::string value = std::string(pick(40), 'x') + std::to_string(step);
            ini.WriteString(section, key, value);
            plain.Write(section, key, value);
        }
        // The full comparison is costly, so it runs six times in the loop, after steps 4999, 9999
        // and so on; single reads cover the steps between.
        if (step % 5000 == 4999) plain.Expect(ini, "after step " + std::to_string(step));
    }
    plain.Expect(ini, "at the end");
    TMemIniFile again("", CodePageUtf8);
    // A second object parses the text of the first, which shows that the lines agree with the list
    // and not just the lookups.
    again.SetStrings(ini.GetStrings());
    plain.Expect(again, "parsed again");
    again.SetStrings(std::vector<std::string>{});
    EXPECT_TRUE(again.ReadSections().empty());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(IniFileTest, BinaryBlocksAsHexText) {
    TMemIniFile ini(path_);
    TMemoryStream data;
    const unsigned char bytes[] = {0x00, 0x7F, 0xAB, 0xFF};
    data.WriteBuffer(bytes, 4);
    // Writing starts at the stream's position, so the first byte is left out and the text is
    // 7FABFF.
    data.SetPosition(1);
    ini.WriteBinaryStream("Bar", "UserGlyph", data);
    EXPECT_EQ(ini.ReadString("Bar", "UserGlyph", ""), "7FABFF");
    TMemoryStream back;
    // The target already holds a byte and stands at position 1. The three bytes go in after it,
    // giving size 4, and the position returns to where they begin.
    back.WriteBuffer("x", 1);
    EXPECT_EQ(ini.ReadBinaryStream("Bar", "UserGlyph", back), 3);
    EXPECT_EQ(back.Position(), 1);
    EXPECT_EQ(back.Size(), 4);
    EXPECT_EQ(back.Bytes()[3], 0xFF);
    // A missing key reads as zero bytes.
    EXPECT_EQ(ini.ReadBinaryStream("Bar", "Missing", back), 0);
}

TEST_F(IniFileTest, RegistrySubstituteKeepsKeysUnderTheConfigDirectory) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string keep = saved ? saved : "";
    // The store's path is built from this variable, so the test works in its own directory and not
    // in the user's settings.
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    {
        TRegistryIniFile reg("\\Software\\Trevanto\\Bars\\");
        EXPECT_EQ(TRegistryIniFile::StorePath(), (dir_ / "trevanto" / "registry.ini").string());
        // An empty section name means the key the object was opened on.
        reg.WriteInteger("", "BarCount", 2);
        reg.WriteBool("Bar0", "Visible", true);
        reg.WriteString("Bar0\\ItemLink0", "Name", "Кнопка");
        // A leading backslash starts from the top instead of from the opened key.
        reg.WriteString("\\Software\\Other", "Key", "x");
        EXPECT_EQ(reg.ReadInteger("\\Software\\Trevanto\\Bars", "BarCount", 0), 2);
        // Only direct sub-keys are listed: neither Bar0\ItemLink0 nor the key outside this root
        // appears.
        EXPECT_EQ(reg.ReadSections(), (std::vector<std::string>{"Bar0"}));
        // Sub-keys are listed once whatever their case, and erased ignoring it.
        reg.WriteString("\\SOFTWARE\\trevanto\\bars\\BAR0\\ItemLink1", "Name", "Печать");
        // Only a deeper key is written at first; its parent must be listed all the same, and once
        // only when it gets a value under another spelling.
        reg.WriteString("Панель\\ItemLink0", "Name", "Выход");
        reg.WriteString("ПАНЕЛЬ", "Caption", "Порт");
        EXPECT_EQ(reg.ReadSections(), (std::vector<std::string>{"Bar0", "Панель"}));
        reg.EraseSection("панель");
        // The erase has to take the ItemLink0 key below as well, or the parent would still be
        // listed because of it.
        EXPECT_EQ(reg.ReadSections(), (std::vector<std::string>{"Bar0"}));
        // The same root without the outer backslashes. The first object is still open, so its
        // writes must already be visible to a second one.
        TRegistryIniFile again("Software\\Trevanto\\Bars");
        EXPECT_EQ(again.ReadString("bar0\\itemlink0", "name", ""), "Кнопка");
        again.EraseSection("\\Software\\Trevanto\\Bars");  // the key and all its sub-keys
        EXPECT_FALSE(again.SectionExists("BAR0\\ItemLink1"));
        EXPECT_FALSE(again.SectionExists("Bar0"));
        EXPECT_FALSE(again.SectionExists("Bar0\\ItemLink0"));
        // A key beside the erased one is untouched.
        EXPECT_EQ(again.ReadString("\\Software\\Other", "Key", ""), "x");
    }
    // Both objects ended with the block above, so neither is alive when the path changes back.
    if (saved) setenv("XDG_CONFIG_HOME", keep.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace platform
