// The real editor on a private X server, driven as a user drives it: keys
// and clicks made by the server itself (XTEST), windows waited for by their
// titles. A city route is created, typed, saved, written to a simulated
// register on a pseudo-terminal and read back; what the program leaves is
// checked: the route files, the register's route list, the printed report
// and "Trevanto.ini" after it ends.
#include <gtest/gtest.h>

// Before X11's headers, whose macros would clash with its names.
#include "register_simulator.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/backend/tests/fake_pointer.h"
#include "platform/backend/tests/xvfb_server.h"

namespace app_test {
namespace {

using Clock = std::chrono::steady_clock;

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class EditorX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<platform::testing::XvfbServer>(1024, 768);
        if (server->Missing()) GTEST_SKIP() << server->Problem();
        ASSERT_FALSE(server->Display().empty()) << server->Problem();
        peer = XOpenDisplay(server->Display().c_str());
        ASSERT_NE(peer, nullptr);
        // The editor's windows come and go while the test looks at them: a
        // window gone between listing and asking is no error (Xlib's own
        // handler would end the test's process and leave the editor running).
        previousHandler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        dir = std::filesystem::temp_directory_path() / ("trevanto-x11-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        utf8 = XInternAtom(peer, "UTF8_STRING", False);
        netWmName = XInternAtom(peer, "_NET_WM_NAME", False);
    }
    void TearDown() override {
        if (editor > 0) {
            kill(editor, SIGKILL);
            waitpid(editor, nullptr, 0);
        }
        if (peer) XCloseDisplay(peer);
        XSetErrorHandler(previousHandler);
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }

    // Starts the editor in the scratch directory with English dialogs.
    void Start() {
        editor = fork();
        if (editor == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            setenv("DISPLAY", server->Display().c_str(), 1);
            unsetenv("TREVANTO_BACKEND");
            for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
            setenv("LANG", "C", 1);
            // Reports go to the scratch directory, and no program opens them.
            setenv("TMPDIR", dir.c_str(), 1);
            setenv("PATH", (dir / "no-programs").c_str(), 1);
            execl(TREVANTO_EXE, "trevanto", static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(editor, 0);
    }
    // Whether the editor ended within the time, with its exit code.
    bool Ended(int seconds, int& code) {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < until) {
            int status = 0;
            if (waitpid(editor, &status, WNOHANG) == editor) {
                editor = -1;
                code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The titles of the shown top-level windows.
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(peer, DefaultRootWindow(peer), &root, &parent, &children, &count)) return titles;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(peer, children[i], &attributes) || attributes.map_state != IsViewable) continue;
            Atom type;
            int format;
            unsigned long items, after;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(peer, children[i], netWmName, 0, 1024, False, utf8, &type, &format, &items, &after,
                                   &data) == Success &&
                data) {
                titles.emplace_back(reinterpret_cast<char*>(data), items);
                XFree(data);
            }
        }
        if (children) XFree(children);
        return titles;
    }
    // Waits for a shown window whose title holds `part`.
    bool WaitFor(const std::string& part, int seconds = 20) {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < until) {
            for (const std::string& title : Titles())
                if (title.find(part) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "no window \"" << part << "\" among: " << ::testing::PrintToString(Titles());
        return false;
    }
    // Waits until no shown window's title holds `part`.
    bool WaitGone(const std::string& part, int seconds = 20) {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < until) {
            if (FirstOf({part}, 0).empty()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "the window \"" << part << "\" stays";
        return false;
    }
    // The title among `parts` that shows first, "" when none does in time;
    // the windows are looked at once at least, even given no time.
    std::string FirstOf(const std::vector<std::string>& parts, int seconds) {
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            for (const std::string& title : Titles())
                for (const std::string& part : parts)
                    if (title.find(part) != std::string::npos) return part;
            if (Clock::now() >= until) return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    void Fake(int type, unsigned keycode) {
        ASSERT_TRUE(platform::testing::FakeKey(peer, keycode, type == KeyPress));
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    void Key(KeySym key, KeySym modifier = NoSymbol) {
        const KeyCode mod = modifier == NoSymbol ? 0 : XKeysymToKeycode(peer, modifier);
        const KeyCode code = XKeysymToKeycode(peer, key);
        ASSERT_NE(code, 0) << key;
        if (mod) Fake(KeyPress, mod);
        Fake(KeyPress, code);
        Fake(KeyRelease, code);
        if (mod) Fake(KeyRelease, mod);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    // Latin letters, digits and the path's punctuation.
    void Type(const std::string& text) {
        for (char c : text) {
            const KeySym sym = c == '/' ? XK_slash : c == '.' ? XK_period : c == '-' ? XK_minus
                               : c == ',' ? XK_comma : c == '_' ? XK_underscore : static_cast<KeySym>(std::tolower(c));
            const bool shift = std::isupper(static_cast<unsigned char>(c)) || c == '_';
            Key(sym, shift ? XK_Shift_L : NoSymbol);
        }
    }
    void Click(int x, int y) {
        ASSERT_TRUE(platform::testing::FakePointerMove(peer, x, y));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ASSERT_TRUE(platform::testing::FakePointerButton(peer, 1, true));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(platform::testing::FakePointerButton(peer, 1, false));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }

    // "Создать" with the kind the dialog offers first, or the one clicked,
    // then the route's number and the fields after it, from field to field
    // with Tab.
    void NewRoute(const std::string& title, std::optional<std::pair<int, int>> kind,
                  std::pair<int, int> number, std::initializer_list<const char*> fields) {
        Key(XK_n, XK_Control_L);
        ASSERT_TRUE(WaitFor("Создать новый маршрут"));
        if (kind) Click(kind->first, kind->second);
        Key(XK_Return);
        ASSERT_TRUE(WaitFor(title));
        Click(number.first, number.second);
        for (const char* field : fields) {
            Type(field);
            Key(XK_Tab);
        }
    }
    // Saved under `path`, the window then titled `title` and the path: the
    // file's bytes, its first byte version 1 and `kind`.
    void SaveRoute(const std::filesystem::path& path, const std::string& title, int kind, std::string& bytes) {
        ASSERT_NO_FATAL_FAILURE(SaveAs(path));
        ASSERT_TRUE(WaitFor(title + " - " + path.string()));
        bytes = Bytes(path);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x10 + kind) << "version 1, kind " << kind;
    }
    // Written to the register, read back and saved under `back`: the bytes
    // of the route saved before.
    void ExpectWrittenAndReadBackTheSame(const vemtar9::sim::RegisterSimulator& simulator,
                                         const std::filesystem::path& back, const std::string& bytes) {
        EXPECT_GE(WriteToRegister(simulator), 1);
        ASSERT_EQ(simulator.MarchCount(), 1);
        ASSERT_NO_FATAL_FAILURE(ReadFromRegister());
        ASSERT_NO_FATAL_FAILURE(SaveAs(back));
        EXPECT_EQ(Bytes(back), bytes);
    }
    // Ctrl+S, the path typed into the file dialog, the report taken.
    void SaveAs(const std::filesystem::path& path) {
        Key(XK_s, XK_Control_L);
        ASSERT_TRUE(WaitFor("Save As"));
        Type(path.string());
        Key(XK_Return);
        ASSERT_TRUE(WaitFor("Информация"));
        Key(XK_Return);
    }
    // "Записать в ККМ" on the toolbar; every question answered "Да", every
    // report taken, until the register holds the route. The boxes answered.
    int WriteToRegister(const vemtar9::sim::RegisterSimulator& simulator) {
        Click(365, 58);
        int boxes = 0;
        for (;;) {
            const std::string box = FirstOf({"Подтверждение", "Информация", "Ошибка"}, 10);
            if (box.empty()) break;
            EXPECT_NE(box, "Ошибка");
            if (box == "Ошибка") break;
            ++boxes;
            Key(XK_Return);
            // The box goes before the next one comes.
            const auto until = Clock::now() + std::chrono::seconds(5);
            while (FirstOf({box}, 0) == box && Clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (simulator.MarchCount() == 1 && box == "Информация" &&
                FirstOf({"Подтверждение", "Информация"}, 2).empty())
                break;
        }
        return boxes;
    }
    // "Прочитать из ККМ": the register's only route opens in a window of
    // its own, the active one.
    void ReadFromRegister() {
        Click(235, 58);
        ASSERT_TRUE(WaitFor("Прочитать маршрут"));
        Key(XK_Return);
        ASSERT_TRUE(WaitFor("ККМ №123456"));
        ASSERT_TRUE(WaitGone("Прочитать маршрут"));
    }

    std::unique_ptr<platform::testing::XvfbServer> server;
    XErrorHandler previousHandler = nullptr;
    Display* peer = nullptr;
    Atom utf8 = None, netWmName = None;
    std::filesystem::path dir;
    pid_t editor = -1;
};

TEST_F(EditorX11Test, ACityRouteIsTypedSavedWrittenToTheRegisterAndReadBack) {
    vemtar9::sim::RegisterSimulator simulator(4);
    simulator.AttachTo(1);
    Start();
    ASSERT_TRUE(WaitFor("Trevanto"));

    // "Создать": the first kind, a city route with its own fields.
    ASSERT_NO_FATAL_FAILURE(NewRoute("Новый городской расширенный маршрут", std::nullopt, {273, 116},
                                     {"101", "Vokzal", "Park", "4", "3", "25"}));

    const std::filesystem::path route = dir / "route101.mrc";
    std::string bytes;
    ASSERT_NO_FATAL_FAILURE(SaveRoute(route, "Городской расширенный маршрут", 3, bytes));
    EXPECT_NE(bytes.find("101"), std::string::npos);
    EXPECT_NE(bytes.find("Vokzal"), std::string::npos);
    EXPECT_NE(bytes.find("Park"), std::string::npos);

    // Read back: the register's only route, saved under another name, gives
    // the same bytes.
    ASSERT_NO_FATAL_FAILURE(ExpectWrittenAndReadBackTheSame(simulator, dir / "back.mrc", bytes));

    // Printing's libraries come with the printing module on the first print,
    // not at start-up.
    const std::string loaded = Bytes("/proc/" + std::to_string(editor) + "/maps");
    for (const char* library : {"libzip", "libxml2", "trevanto-print"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << library << " is loaded before printing";

    // "Распечатать..." on the toolbar: with nothing to open the report, the
    // user is told where it is kept.
    Click(150, 58);
    ASSERT_TRUE(WaitFor("Информация"));
    Key(XK_Return);
    ASSERT_TRUE(WaitGone("Информация"));
    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.path().extension() == ".odt") reports.push_back(entry.path());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Bytes(reports[0]).substr(0, 2), "PK");
    EXPECT_NE(reports[0].filename().string().find("Городской расширенный маршрут"), std::string::npos) << reports[0];
    EXPECT_NE(Bytes("/proc/" + std::to_string(editor) + "/maps").find("trevanto-print.so"), std::string::npos);

    // "Выход" from the menu: nothing is left unsaved, the program ends and
    // leaves its settings behind.
    Click(44, 34);
    Click(56, 339);
    int code = -1;
    ASSERT_TRUE(Ended(20, code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Bytes(route), bytes);
    const std::string ini = Bytes(dir / "Trevanto.ini");
    EXPECT_NE(ini.find("PortNum=1"), std::string::npos) << ini;
}

TEST_F(EditorX11Test, ASuburbanRouteWithStopsIsTypedSavedWrittenToTheRegisterAndReadBack) {
    vemtar9::sim::RegisterSimulator simulator(4);
    simulator.AttachTo(1);
    Start();
    ASSERT_TRUE(WaitFor("Trevanto"));

    // "Создать": the second kind, chosen with the mouse.
    ASSERT_NO_FATAL_FAILURE(NewRoute("Новый пригородный расширенный маршрут", std::make_pair(470, 383), {270, 111},
                                     {"512", "Vokzal", "Aeroport", "4", "5", "3"}));
    // Each cell clicked, typed into and left by Enter: the five stops, then
    // the distances with the second one typed last.
    const char* stops[] = {"Vokzal", "Rynok", "Zavod", "Posyolok", "Aeroport"};
    for (int i = 0; i < 5; ++i) {
        Click(140, 328 + 17 * i);
        Type(stops[i]);
        Key(XK_Return);
    }
    const std::pair<int, const char*> distances[] = {{0, "10"}, {2, "5"}, {3, "2,5"}, {1, "7,25"}};
    for (const auto& [row, km] : distances) {
        Click(300, 555 + 17 * row);
        Type(km);
        Key(XK_Return);
    }

    const std::filesystem::path route = dir / "route512.mrc";
    std::string bytes;
    ASSERT_NO_FATAL_FAILURE(SaveRoute(route, "Пригородный расширенный маршрут", 4, bytes));
    for (const char* stop : stops) EXPECT_NE(bytes.find(stop), std::string::npos) << stop;
    // The distances as the route stores them, in order.
    std::string kms;
    for (double km : {10.0, 7.25, 5.0, 2.5}) kms.append(reinterpret_cast<const char*>(&km), sizeof km);
    EXPECT_NE(bytes.find(kms), std::string::npos);

    // Written, read back and saved under another name: the same bytes.
    ASSERT_NO_FATAL_FAILURE(ExpectWrittenAndReadBackTheSame(simulator, dir / "back512.mrc", bytes));
}

}  // namespace
}  // namespace app_test
