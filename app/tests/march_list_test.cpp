// The route list and its file: rows filled from route files of every kind,
// the file's bytes (code page 1251, CR LF) and reading it back, the limit of
// 255 routes, line ends, missing files, moves at the ends, a path the file's
// code page cannot hold, and a write failing half way.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "app/march_list.h"
#include "app/tests/app_fixture.h"
#include "platform/base/codepage.h"
#include "platform/user/keys.h"
#include "register_simulator.h"
#include "routes/default_tariffs.h"
#include "routes/kkm_commands.h"
#include "routes/march_data.h"
#include "routes/vemtar9_dll.h"

namespace app_test {
namespace {

using namespace platform;

class MarchListTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartWithFrame();
    }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    // Runs `body`, answering one error box; its text.
    std::string ErrorOf(const std::function<void()>& body) {
        std::string message;
        Play({Answer("Ошибка", VK_RETURN, &message)}, body);
        return message;
    }
    static std::vector<std::string> Paths(const app::TMarchList& list) {
        std::vector<std::string> paths;
        for (const app::TMarchListRow& row : list.Rows()) paths.push_back(row.FileName);
        return paths;
    }
};

TEST_F(MarchListTest, RowsShowTheirFilesAndTheListComesBackAsSaved) {
    std::filesystem::create_directory(Path("Маршруты"));
    app::TMarchList list;
    ASSERT_TRUE(list.Add(RouteFile("Маршруты/m5.mrc", routes::mkMejdugorodM, "105", "Москва", "Тверь", 4)));
    ASSERT_TRUE(list.Add(RouteFile("m4.mrc", routes::mkPrigorodM, "104", "Вокзал", "Дачи", 3)));
    ASSERT_TRUE(list.Add(RouteFile("m3.mrc", routes::mkGorodM, "3", "Центр")));
    ASSERT_TRUE(list.Add(RouteFile("m1.mrc", routes::mkPrigorod, "101", "Не", "видно", 3)));
    ASSERT_TRUE(list.Add(RouteFile("m0.mrc", routes::mkGorod, "7")));

    struct Expected {
        const char* number;
        const char* name;
        int typ;
        int stops;
        int size;
    };
    const Expected expected[] = {
        {"105", "Москва-Тверь", 5, 4, 15 * 4 + 48}, {"104", "Вокзал-Дачи", 4, 3, 15 * 3 + 48},
        {"3", "Центр-", 3, 0, 48},                  {"101", "", 1, 3, 2 * (9 - 3) + 19 * 3 + 15},
        {"7", "", 0, 0, 13},
    };
    auto check = [&](const app::TMarchList& l) {
        ASSERT_EQ(l.Count(), 5);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(l.Row(i).NumMarch, expected[i].number);
            EXPECT_EQ(l.Row(i).NameMarch, expected[i].name);
            EXPECT_EQ(l.Row(i).Typ, expected[i].typ);
            EXPECT_EQ(l.Row(i).OstCount, expected[i].stops);
            EXPECT_EQ(l.Row(i).Size, expected[i].size);
        }
    };
    check(list);

    ASSERT_TRUE(list.SaveToFile(Path("list.mrl")));
    std::string expectedBytes;
    for (const std::string& path : Paths(list)) {
        std::string line;
        ASSERT_TRUE(Utf8ToCodePage(path, 1251, line));
        expectedBytes += line + "\r\n";
    }
    EXPECT_EQ(FileBytes(Path("list.mrl")), expectedBytes);
    EXPECT_NE(expectedBytes.find("\xcc\xe0\xf0\xf8\xf0\xf3\xf2\xfb/m5.mrc\r\n"), std::string::npos);

    // Read back into a list holding something else; a route changed since
    // shows its new content.
    app::TMarchList back;
    back.Add(Path("m0.mrc"));
    RouteFile("m4.mrc", routes::mkPrigorodM, "104", "Вокзал", "Дачи", 3);
    ASSERT_TRUE(back.LoadFromFile(Path("list.mrl")));
    EXPECT_EQ(Paths(back), Paths(list));
    check(back);

    // A changed file is read again by the refresh.
    RouteFile("m3.mrc", routes::mkGorodM, "33", "Парк", "Река");
    back.RefreshRows();
    EXPECT_EQ(back.Row(2).NumMarch, "33");
    EXPECT_EQ(back.Row(2).NameMarch, "Парк-Река");

    // A list file that is not there: the rows stay.
    EXPECT_EQ(ErrorOf([&] { EXPECT_FALSE(back.LoadFromFile(Path("none.mrl"))); }),
              "Не могу открыть файл\n" + Path("none.mrl") + ": нет такого файла");
    EXPECT_EQ(back.Count(), 5);
}

// The shown name is the first name and a dash cut to 18 characters, then
// the second name, cut to 35 characters in all; characters, not bytes,
// count, so Russian names are cut where ASCII ones of the same length are
// (names longer than a route keeps included).
TEST_F(MarchListTest, NamesAreCutByCharactersAtEitherLimit) {
    const auto cut = [](const std::string& utf8, std::size_t characters) {
        const std::u32string text = Utf8ToUtf32(utf8);
        return Utf32ToUtf8(text.substr(0, std::min(characters, text.size())));
    };
    const std::string names[] = {"",
                                 "А",
                                 std::string(16, 'a'),
                                 std::string(17, 'b'),
                                 "Новая Деревня Верх",
                                 "Новая Деревня Ве",
                                 "Ёлки-Палки, Ёлки!",
                                 std::string(20, 'd')};
    app::TMarchList list;
    for (const std::string& first : names)
        for (const std::string& second : names) {
            SCOPED_TRACE(first + " | " + second);
            list.Clear();
            ASSERT_TRUE(list.Add(RouteFile("n.mrc", routes::mkMejdugorodM, "1", first, second, 2)));
            routes::TMarchData march(routes::mkMejdugorodM);
            march.FileName = Path("n.mrc");
            ASSERT_TRUE(march.LoadFromFile());
            EXPECT_EQ(list.Row(0).NameMarch, cut(cut(march.NameMarch1Text() + "-", 18) + march.NameMarch2Text(), 35));
        }
}

// A file that does not load shows the messages of reading its kind first,
// then of the load, and leaves its row unknown; refreshing says them again.
TEST_F(MarchListTest, AnUnreadableRouteTellsWhyOnceForEachFill) {
    const std::string kind = "Не могу определить тип маршрута", format = "Не могу определить формат маршрута",
                      open = "Не могу открыть файл";
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> said;
        const char* why;
    };
    Case cases[] = {
        {"empty", "", {kind}, "файл пуст"},
        {"kind out of range", std::string(1, '\x0E') + std::string(200, '\0'), {kind}, "неизвестный тип маршрута 14"},
        {"kind and version out of range", "x", {kind}, "неизвестный тип маршрута 8"},
        {"later version", std::string(1, '\x25') + std::string(200, '\0'), {format, open},
         "неизвестная версия формата 2"},
        {"old version of a new kind", std::string(1, '\x03') + std::string(200, '\0'), {open},
         "маршрут этого типа не бывает в формате 0"},
        {"header cut short", std::string(1, '\x13'), {open}, "файл обрезан: в нем 1 байт, а нужно 79"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::string& message : c.said) message += "\n" + Path("bad.mrc") + ": " + c.why;
        WriteFile(Path("bad.mrc"), c.bytes);
        app::TMarchList list;
        std::vector<std::string> said(c.said.size());
        std::vector<Step> steps;
        for (std::string& message : said) steps.push_back(Answer("Ошибка", VK_RETURN, &message));
        Play(steps, [&] { list.Add(Path("bad.mrc")); });
        EXPECT_EQ(said, c.said);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Row(0).Typ, -1);
        EXPECT_EQ(list.Row(0).NumMarch, "");
        said.assign(c.said.size(), "");
        Play(steps, [&] { list.RefreshRows(); });
        EXPECT_EQ(said, c.said);
    }
}

TEST_F(MarchListTest, ReadingSkipsMissingFilesAndStopsAt255) {
    const std::string a = RouteFile("a.mrc", routes::mkGorodM, "1", "А", "Б");
    const std::string b = RouteFile("b.mrc", routes::mkGorod, "2");
    std::string bytes = a + "\r\n" + Path("missing.mrc") + "\r\n" + b + " \r\n" + b + "\r\n";
    for (int i = 0; i < 300; ++i) bytes += (i % 2 ? a : b) + "\r\n";
    WriteFile(Path("big.mrl"), bytes);
    app::TMarchList list;
    ASSERT_TRUE(list.LoadFromFile(Path("big.mrl")));
    ASSERT_EQ(list.Count(), 255);
    EXPECT_EQ(list.Row(0).FileName, a);
    // The missing file and the name with a trailing blank are skipped.
    EXPECT_EQ(list.Row(1).FileName, b);
    EXPECT_EQ(list.Row(2).FileName, b);
    EXPECT_EQ(list.Row(3).FileName, a);
    // Row 254 is the 253rd line of the loop: b, then a would follow.
    EXPECT_EQ(list.Row(253).FileName, a);
    EXPECT_EQ(list.Row(254).FileName, b);
    // What was left out, line by line, and why.
    EXPECT_EQ(list.LeftOut(), "строка 2: " + Path("missing.mrc") + ": нет такого файла\nстрока 3: " + b +
                                  " : нет такого файла\nстроки 258–304: в списке не больше 255 маршрутов");

    // Lines end at CR LF, LF or CR alike.
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"LF", a + "\n" + b + "\n"},
        {"CR", a + "\r" + b},
        {"mixed", a + "\r\n\n" + b + "\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Path("ends.mrl"), c.bytes);
        ASSERT_TRUE(list.LoadFromFile(Path("ends.mrl")));
        EXPECT_EQ(Paths(list), (std::vector<std::string>{a, b}));
        EXPECT_EQ(list.LeftOut(), "");
    }
}

// A NUL ends the name the system looks up, so a line holding one is no
// name: its row is skipped like a missing file's, whatever follows the NUL,
// and the list written back holds only the names read.
TEST_F(MarchListTest, ALineHoldingANulIsNoName) {
    const std::string a = RouteFile("a.mrc", routes::mkGorod, "1");
    const std::string b = RouteFile("b.mrc", routes::mkGorod, "2");
    const std::string tails[] = {std::string(1, '\0'), std::string("\0\x98", 2), std::string("\0x", 2)};
    for (const std::string& tail : tails) {
        SCOPED_TRACE(tail.size() > 1 ? tail.substr(1) : "NUL alone");
        WriteFile(Path("nul.mrl"), a + tail + "\r\n" + b + "\r\n");
        app::TMarchList list;
        ASSERT_TRUE(list.LoadFromFile(Path("nul.mrl")));
        EXPECT_EQ(Paths(list), std::vector<std::string>{b});
        ASSERT_TRUE(list.SaveToFile(Path("saved.mrl")));
        EXPECT_EQ(FileBytes(Path("saved.mrl")), b + "\r\n");
    }
}

TEST_F(MarchListTest, AFullListTakesNoMoreAndMovesStopAtTheEnds) {
    const std::string a = RouteFile("a.mrc", routes::mkGorod, "1");
    const std::string b = RouteFile("b.mrc", routes::mkGorod, "2");
    app::TMarchList list;
    for (int i = 0; i < 255; ++i) ASSERT_TRUE(list.Add(i == 0 ? b : a));
    EXPECT_FALSE(list.Add(b));
    EXPECT_EQ(list.Count(), 255);

    EXPECT_FALSE(list.MoveUp(0));
    EXPECT_FALSE(list.MoveDown(254));
    EXPECT_EQ(list.Row(0).FileName, b);
    EXPECT_TRUE(list.MoveDown(0));
    EXPECT_EQ(list.Row(1).FileName, b);
    EXPECT_EQ(list.Row(1).NumMarch, "2");
    EXPECT_TRUE(list.MoveUp(1));
    EXPECT_EQ(list.Row(0).FileName, b);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 254);
    EXPECT_EQ(list.Row(0).FileName, a);
    EXPECT_TRUE(list.Add(b));
}

TEST_F(MarchListTest, AFailedSaveLeavesThePreviousListAsItWas) {
    const std::string a = RouteFile("a.mrc", routes::mkGorod, "1");
    app::TMarchList list;
    list.Add(a);
    ASSERT_TRUE(list.SaveToFile(Path("list.mrl")));
    const std::string before = FileBytes(Path("list.mrl"));

    // A path the list's code page cannot hold is named, and nothing written.
    const std::string odd = RouteFile("路线.mrc", routes::mkGorod, "2");
    list.Add(odd);
    EXPECT_EQ(ErrorOf([&] { EXPECT_FALSE(list.SaveToFile(Path("list.mrl"))); }),
              "Не могу сохранить файл: в пути \"" + odd +
                  "\" есть символ \"路\", которого нет в кодировке файла списка маршрутов");
    EXPECT_EQ(FileBytes(Path("list.mrl")), before);
    list.Delete(1);

    // The write fails half way (the file size limit): the old list stays.
    for (int i = 0; i < 200; ++i) list.Add(a);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    tiny.rlim_cur = 1024;
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    std::string message = ErrorOf([&] { EXPECT_FALSE(list.SaveToFile(Path("list.mrl"))); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(message, "Не могу сохранить файл\n" + Path("list.mrl") + ": файл слишком велик");
    EXPECT_EQ(FileBytes(Path("list.mrl")), before);
}

TEST_F(MarchListTest, AListGoesIntoTheRegisterOnlyWhenEveryRouteIsFit) {
    auto simulator = std::make_unique<vemtar9::sim::RegisterSimulator>(5, 123456);
    simulator->AttachTo(1);
    routes::LoadVemtar9Dll("vemtar9.dll");
    ASSERT_NE(routes::Vemtar9Dll, nullptr);
    // Defaults the register does not hold: writing asks both questions.
    for (int i = 0; i < routes::TarifCountTotal; ++i) routes::DefTarifs.Tarifs[i].Tarif = 1.25 + i;
    routes::Rounds2 = 1;
    app::TMarchList list;
    list.Add(RouteFile("m3.mrc", routes::mkGorodM, "3", "Центр", "Парк"));
    list.Add(RouteFile("m4.mrc", routes::mkPrigorodM, "104", "Вокзал", "Дачи", 3));
    list.Add(RouteFile("m5.mrc", routes::mkMejdugorodM, "105", "Москва", "Тверь", 4));

    // The third route fails its checks: nothing is written.
    list.Add(RouteFile("bad.mrc", routes::mkMejdugorodM, "", "Без", "номера", 3));
    std::string message;
    app::TMarchList::TWriteStop stop;
    Play({Answer("Ошибка", VK_RETURN, &message)}, [&] { stop = list.WriteToKKM(1); });
    EXPECT_EQ(message, "Ошибка формирования: Поле \"Номер маршрута\" не может быть пустым");
    EXPECT_EQ(stop.Row, 3);
    EXPECT_TRUE(stop.CheckFailed);
    EXPECT_TRUE(simulator->Frames().empty());

    // A route file spoilt since it was added: its load fails, and its
    // messages name it.
    WriteFile(Path("bad.mrc"), "x");
    std::vector<std::string> said(2);
    Play({Answer("Ошибка", VK_RETURN, &said[0]), Answer("Ошибка", VK_RETURN, &said[1])},
         [&] { stop = list.WriteToKKM(1); });
    const std::string version = "\n" + Path("bad.mrc") + ": неизвестная версия формата 7";
    EXPECT_EQ(said, (std::vector<std::string>{"Не могу определить формат маршрута" + version,
                                              "Не могу открыть файл" + version}));
    EXPECT_EQ(stop.Row, 3);
    EXPECT_FALSE(stop.CheckFailed);

    // A row whose kind could not be read when added is read again, then
    // refused.
    list.Delete(3);
    Play({Answer("Ошибка", VK_RETURN)}, [&] { list.Add(Path("bad.mrc")); });
    EXPECT_EQ(list.Row(3).Typ, -1);
    Play({Answer("Ошибка", VK_RETURN, &said[0]), Answer("Ошибка", VK_RETURN, &said[1])},
         [&] { stop = list.WriteToKKM(1); });
    EXPECT_EQ(said, (std::vector<std::string>{"Не могу определить тип маршрута\n" + Path("bad.mrc") +
                                                  ": неизвестный тип маршрута 8",
                                              "Тип маршрута не определен"}));
    EXPECT_EQ(stop.Row, 3);
    EXPECT_TRUE(simulator->Frames().empty());

    // The fit routes, both questions answered yes.
    list.Delete(3);
    said.assign(5, "");
    Play({Answer("Подтверждение", VK_RETURN, &said[0]), Answer("Информация", VK_RETURN, &said[1]),
          Answer("Подтверждение", VK_RETURN, &said[2]), Answer("Информация", VK_RETURN, &said[3]),
          Answer("Информация", VK_RETURN, &said[4])},
         [&] { stop = list.WriteToKKM(1); });
    EXPECT_EQ(stop.Row, -1);
    EXPECT_EQ(said[4], "Список маршрутов успешно записан в ККМ");
    EXPECT_EQ(simulator->MarchCount(), 3);
    std::vector<TVemtar9MarchInfoRec> info;
    std::uint8_t count = 0;
    ASSERT_TRUE(routes::ReadMarchInfoFromKKM(1, info, count));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(CodePageToUtf8(std::string_view(info[1].NumMarch.Chars, info[1].NumMarch.Length), 1251), "104");
    routes::FreeVemtar9Dll();
    simulator.reset();
}

}  // namespace
}  // namespace app_test
