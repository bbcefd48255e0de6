// The install rules from outside: a DESTDIR install of this build holds
// exactly the expected files, the menu entry validates, another program
// builds against the driver through pkg-config, a reinstall replaces the
// programs whole, and the staged editor starts under Xvfb with the staged
// driver library only.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/tests/xvfb_server.h"
#include "platform/gdi/codecs.h"

// Xlib's macros come last: they would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string output;
};

// Runs a shell command, its standard error joined to its output.
Result Shell(const std::string& command) {
    Result r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every file and link under the root, relative to it; links as "name -> target".
std::set<std::string> Tree(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_directory() && !e.is_symlink()) continue;
        std::string name = e.path().lexically_relative(root).string();
        if (e.is_symlink()) name += " -> " + fs::read_symlink(e.path()).string();
        names.insert(name);
    }
    return names;
}

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = fs::temp_directory_path() / ("trevanto-install-" + std::to_string(getpid()));
        fs::remove_all(temp);
        fs::create_directories(temp);
        stage = temp / "stage";
        prefix = stage / "usr";
        installed = Install();
    }
    static void TearDownTestSuite() { fs::remove_all(temp); }
    // Stripped, as the package is: the staged programs stay small.
    static Result Install() {
        return Shell("DESTDIR=" + Quote(stage) + " " + Quote(CMAKE_COMMAND) + " --install " + Quote(BUILD_DIR) +
                   " --prefix /usr --strip");
    }
    void SetUp() override { ASSERT_EQ(installed.status, 0) << installed.output; }

    static inline fs::path temp, stage, prefix;
    static inline Result installed;
};

const std::string bin = INSTALL_BINDIR, lib = INSTALL_LIBDIR, data = INSTALL_DATADIR;

TEST_F(InstallTest, AStagedInstallHoldsExactlyTheProgramTheDriverAndTheDesktopFiles) {
    const std::string version = PROJECT_VERSION;
    const std::string major = version.substr(0, version.find('.'));
    std::set<std::string> expected = {
        bin + "/trevanto",
        lib + "/libvemtar9.so." + version,
        lib + "/libvemtar9.so." + major + " -> libvemtar9.so." + version,
        lib + "/libvemtar9.so -> libvemtar9.so." + major,
        lib + "/pkgconfig/vemtar9.pc",
        std::string(INSTALL_INCLUDEDIR) + "/vemtar9.h",
        data + "/applications/trevanto.desktop",
        data + "/doc/trevanto/README.md",
        data + "/doc/trevanto/copyright",
    };
    for (const char* size : {"16x16", "32x32", "48x48", "256x256"})
        expected.insert(data + "/icons/hicolor/" + size + "/apps/trevanto.png");
    EXPECT_EQ(Tree(prefix), expected);
    EXPECT_EQ(Tree(stage).size(), expected.size()) << "nothing outside the prefix";

    const Result soname = Shell("readelf -d " + Quote(prefix / lib / ("libvemtar9.so." + version)));
    EXPECT_NE(soname.output.find("[libvemtar9.so." + major + "]"), std::string::npos) << soname.output;
    const Result runpath = Shell("readelf -d " + Quote(prefix / bin / "trevanto"));
    EXPECT_NE(runpath.output.find("$ORIGIN/"), std::string::npos) << "the editor finds the library by its run path";
}

TEST_F(InstallTest, TheMenuEntryValidatesAndMatchesTheMainWindowsClass) {
    const fs::path entry = prefix / data / "applications/trevanto.desktop";
    const Result r = Shell("desktop-file-validate " + Quote(entry));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "");
    const std::string text = Slurp(entry);
    for (const char* line : {"\nName=Trevanto\n", "\nExec=trevanto\n", "\nIcon=trevanto\n", "\nCategories=Office;\n",
                             "\nStartupWMClass=Trevanto\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(InstallTest, AnotherProgramBuildsAgainstTheDriverThroughPkgConfig) {
    const fs::path source = temp / "probe.c", program = temp / "probe";
    std::ofstream(source) << "#include <stdio.h>\n"
                             "#include <vemtar9.h>\n"
                             "\n"
                             "int main(void)\n"
                             "{\n"
                             "    /* No register is attached: the driver answers all the same. */\n"
                             "    printf(\"model %u\\n\", (unsigned)GetTypeKKM());\n"
                             "    return 0;\n"
                             "}\n";
    const std::string pkgConfig =
        "PKG_CONFIG_PATH=" + Quote(prefix / lib / "pkgconfig") + " pkg-config --cflags --libs vemtar9";
    const Result flags = Shell(pkgConfig);
    ASSERT_EQ(flags.status, 0) << flags.output;
    // Built as this build builds C: a library built with sanitizers needs
    // their runtime in the program too.
    const Result build = Shell("cc " + std::string(BUILD_C_FLAGS) + " -std=c11 -Wall -Werror " + Quote(source) + " -o " +
                               Quote(program) + " $(" + pkgConfig + ")");
    ASSERT_EQ(build.status, 0) << build.output;
    const Result run = Shell("LD_LIBRARY_PATH=" + Quote(prefix / lib) + " " + Quote(program));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "model 0\n");
}

TEST_F(InstallTest, AReinstallReplacesTheProgramAndTheLibraryWholeWhileTheOldOnesStayReadable) {
    const fs::path editor = prefix / bin / "trevanto";
    const fs::path library = prefix / lib / ("libvemtar9.so." + std::string(PROJECT_VERSION));
    struct stat before[2], after[2];
    ASSERT_EQ(stat(editor.c_str(), &before[0]), 0);
    ASSERT_EQ(stat(library.c_str(), &before[1]), 0);
    // A running editor holds its files open as this does.
    FILE* held = fopen(editor.c_str(), "rb");
    ASSERT_TRUE(held);
    // Installed files newer than the build's are written again.
    fs::last_write_time(editor, fs::file_time_type::clock::now() - std::chrono::hours(24));
    fs::last_write_time(library, fs::file_time_type::clock::now() - std::chrono::hours(24));
    const Result again = Install();
    ASSERT_EQ(again.status, 0) << again.output;
    ASSERT_EQ(stat(editor.c_str(), &after[0]), 0);
    ASSERT_EQ(stat(library.c_str(), &after[1]), 0);
    EXPECT_NE(after[0].st_ino, before[0].st_ino) << "the editor was written in place";
    EXPECT_NE(after[1].st_ino, before[1].st_ino) << "the library was written in place";
    struct stat old;
    ASSERT_EQ(fstat(fileno(held), &old), 0);
    EXPECT_EQ(old.st_size, before[0].st_size) << "the old file stays whole";
    fclose(held);
    EXPECT_EQ(Tree(prefix).count(bin + "/.trevanto-install"), 0u);
    for (const auto& e : fs::recursive_directory_iterator(stage))
        EXPECT_EQ(e.path().filename().string().find(".trevanto-install"), std::string::npos) << e.path();
}

// The mapped top-level window of the given class, 0 when none.
::Window MappedWindowOfClass(Display* display, const char* resClass) {
    ::Window root, parent, *children = nullptr;
    unsigned count = 0;
    ::Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attrs;
        XClassHint hint{};
        if (!XGetWindowAttributes(display, children[i], &attrs) || attrs.map_state != IsViewable ||
            attrs.override_redirect || !XGetClassHint(display, children[i], &hint))
            continue;
        if (std::string(hint.res_class) == resClass) found = children[i];
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    if (children) XFree(children);
    return found;
}

// The whole screen as opaque 0xAARRGGBB pixels.
std::vector<std::uint32_t> GrabScreen(Display* display) {
    const int width = DisplayWidth(display, 0), height = DisplayHeight(display, 0);
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] = 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu);
    XDestroyImage(image);
    return pixels;
}

// Saves the screen once the editor has painted something on the black root.
void SaveScreenWhenPainted(Display* display, const fs::path& path) {
    std::vector<std::uint32_t> pixels;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
        pixels = GrabScreen(display);
        if (std::count(pixels.begin(), pixels.end(), 0xFF000000u) < static_cast<long>(pixels.size()) / 2) break;
    }
    ASSERT_FALSE(pixels.empty());
    EXPECT_TRUE(platform::SavePixelsPNG(pixels.data(), DisplayWidth(display, 0), DisplayHeight(display, 0), false,
                                        path.string()));
}

// Starts the editor installed under `root` (its prefix /usr) under a private
// Xvfb, with nothing of the build tree in reach, in a fresh home directory:
// its main window maps with the class the menu entry names, the driver
// library comes from the same root, and the desktop's close button ends it
// with its settings saved.
void ExpectStartsUnderXvfb(const fs::path& root, const fs::path& home, const std::string& screenshot) {
    platform::testing::XvfbServer server(800, 600);
    if (server.Missing()) GTEST_SKIP() << server.Problem();
    ASSERT_FALSE(server.Display().empty()) << server.Problem();
    Display* peer = XOpenDisplay(server.Display().c_str());
    ASSERT_TRUE(peer);
    fs::create_directories(home);
    const std::string editor = (root / "usr" / bin / "trevanto").string();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(home.c_str()) != 0) _exit(126);
        unsetenv("LD_LIBRARY_PATH");
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        // The sanitizer's dlopen runs from its own runtime, whose run path is
        // not the editor's: point the loader at the same staged library.
        setenv("LD_LIBRARY_PATH", (root / "usr" / lib).c_str(), 1);
#endif
        unsetenv("TREVANTO_BACKEND");
        setenv("DISPLAY", server.Display().c_str(), 1);
        execl(editor.c_str(), "trevanto", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    ::Window main = 0;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !main && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        main = MappedWindowOfClass(peer, "Trevanto");
    }
    const std::string maps = Slurp("/proc/" + std::to_string(pid) + "/maps");
    EXPECT_NE(main, 0u) << "the main window is mapped with the class the menu entry names";
    if (main) SaveScreenWhenPainted(peer, fs::path(TEST_OUTPUT_DIR) / screenshot);
    EXPECT_NE(maps.find((root / "usr" / lib / "libvemtar9.so.").string()), std::string::npos) << maps;
    EXPECT_EQ(maps.find(BUILD_DIR), std::string::npos) << "nothing of the build tree is loaded";
    if (main) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = main;
        e.xclient.message_type = XInternAtom(peer, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(peer, "WM_DELETE_WINDOW", False));
        XSendEvent(peer, main, False, NoEventMask, &e);
        XFlush(peer);
    }
    int status = 0;
    pid_t ended = 0;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !ended && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ended = waitpid(pid, &status, WNOHANG);
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the editor closes by itself";
    EXPECT_TRUE(fs::exists(home / "Trevanto.ini"));
    XCloseDisplay(peer);
}

TEST_F(InstallTest, TheStagedEditorStartsWithTheStagedLibraryAndMapsItsMainWindow) {
    ExpectStartsUnderXvfb(stage, temp / "home", "installed_editor.png");
}

// dpkg-deb --contents as the names Tree() gives: files and links, no folders.
std::set<std::string> PackageContents(const std::string& listing) {
    std::set<std::string> names;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == 'd') continue;
        const std::size_t path = line.find(" ./");
        if (path == std::string::npos) continue;
        names.insert(line.substr(path + 3));
    }
    return names;
}

TEST_F(InstallTest, TheDebianPackageHoldsTheSameFilesAndItsEditorStarts) {
    const fs::path out = temp / "package";
    const Result built = Shell("cd " + Quote(temp) + " && " + Quote(CPACK_COMMAND) + " -G DEB --config " +
                               Quote(fs::path(BUILD_DIR) / "CPackConfig.cmake") + " -B " + Quote(out));
    ASSERT_EQ(built.status, 0) << built.output;
    std::vector<fs::path> debs;
    for (const auto& e : fs::directory_iterator(out))
        if (e.path().extension() == ".deb") debs.push_back(e.path());
    ASSERT_EQ(debs.size(), 1u) << built.output;
    const Result contents = Shell("dpkg-deb --contents " + Quote(debs[0]));
    ASSERT_EQ(contents.status, 0) << contents.output;
    EXPECT_EQ(PackageContents(contents.output), Tree(stage));
    const Result info = Shell("dpkg-deb --field " + Quote(debs[0]) + " Package Version Section Depends");
    EXPECT_NE(info.output.find("Package: trevanto\n"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Version: " + std::string(PROJECT_VERSION) + "\n"), std::string::npos);
    EXPECT_NE(info.output.find("libx11-6"), std::string::npos) << "dependencies come from the binaries";
    EXPECT_NE(info.output.find("fonts-liberation2"), std::string::npos) << "the fonts the program draws with";
    const fs::path root = temp / "root";
    const Result extracted = Shell("dpkg-deb --extract " + Quote(debs[0]) + " " + Quote(root));
    ASSERT_EQ(extracted.status, 0) << extracted.output;
    ExpectStartsUnderXvfb(root, temp / "package-home", "packaged_editor.png");
}

}  // namespace
