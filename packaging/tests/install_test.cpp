// The install rules from outside: a DESTDIR install of this build holds
// exactly the expected files, the menu entry validates, another program
// builds against the driver through pkg-config, a reinstall replaces the
// programs whole, and the staged editor starts under Xvfb with the staged
// driver library only. The Debian packages made from the same rules split
// them into the library, its development files and the editor, pass
// lintian, resolve with apt, and install into a root the editor starts from.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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
const std::string version = PROJECT_VERSION;
const std::string major = version.substr(0, version.find('.'));

TEST_F(InstallTest, AStagedInstallHoldsExactlyTheProgramItsPrintingModuleTheDriverAndTheDesktopFiles) {
    std::set<std::string> expected = {
        bin + "/trevanto",
        lib + "/trevanto/trevanto-print.so",
        lib + "/libvemtar9.so." + version,
        lib + "/libvemtar9.so." + major + " -> libvemtar9.so." + version,
        lib + "/libvemtar9.so -> libvemtar9.so." + major,
        lib + "/pkgconfig/vemtar9.pc",
        std::string(INSTALL_INCLUDEDIR) + "/vemtar9.h",
        data + "/applications/trevanto.desktop",
        data + "/doc/trevanto/README.md",
        data + "/doc/trevanto/copyright",
        std::string(INSTALL_MANDIR) + "/man1/trevanto.1.gz",
    };
    for (const char* size : {"16x16", "32x32", "48x48", "256x256"})
        expected.insert(data + "/icons/hicolor/" + size + "/apps/trevanto.png");
    EXPECT_EQ(Tree(prefix), expected);
    EXPECT_EQ(Tree(stage).size(), expected.size()) << "nothing outside the prefix";

    const Result soname = Shell("readelf -d " + Quote(prefix / lib / ("libvemtar9.so." + version)));
    EXPECT_NE(soname.output.find("[libvemtar9.so." + major + "]"), std::string::npos) << soname.output;
    // The editor looks the printing module's entry up by its version.
    const Result entry = Shell("readelf --dyn-syms -W " + Quote(prefix / lib / "trevanto/trevanto-print.so"));
    EXPECT_NE(entry.output.find(" TrevantoPackageDocument_" + version + "\n"), std::string::npos) << entry.output;
}

// The editor finds the library by its run path wherever it is installed,
// save in /usr, where the loader looks anyway and Debian asks for no run
// path; the build tree keeps its own. An empty entry of a run path is the
// current folder: the editor started from a folder holding a library of a
// needed name would load it.
TEST_F(InstallTest, TheEditorsRunPathNamesNoCurrentFolderBuiltOrInstalledAndNoneInUsr) {
    const fs::path opt = temp / "opt-stage";
    const Result elsewhere = Shell(Quote(CMAKE_COMMAND) + " --install " + Quote(BUILD_DIR) + " --prefix " +
                                   Quote(opt / "opt/trevanto") + " --component trevanto");
    ASSERT_EQ(elsewhere.status, 0) << elsewhere.output;
    const struct {
        fs::path editor;
        bool runPath;
    } cases[] = {{BUILT_EDITOR, true}, {prefix / bin / "trevanto", false}, {opt / "opt/trevanto" / bin / "trevanto", true}};
    for (const auto& [editor, runPath] : cases) {
        const Result dynamic = Shell("readelf -d " + Quote(editor));
        ASSERT_EQ(dynamic.status, 0) << dynamic.output;
        const std::string mark = "Library runpath: [";
        const std::size_t at = dynamic.output.find(mark);
        EXPECT_EQ(at != std::string::npos, runPath) << editor << "\n" << dynamic.output;
        EXPECT_EQ(dynamic.output.find("Library rpath"), std::string::npos) << editor;
        if (at == std::string::npos) continue;
        const std::size_t from = at + mark.size();
        const std::string runpath = dynamic.output.substr(from, dynamic.output.find(']', from) - from);
        EXPECT_EQ(runpath.find("::"), std::string::npos) << editor << ": " << runpath;
        EXPECT_FALSE(runpath.empty() || runpath.front() == ':' || runpath.back() == ':') << editor << ": " << runpath;
        EXPECT_EQ(runpath.rfind("$ORIGIN/", 0), 0u) << editor << ": " << runpath;
    }
}

TEST_F(InstallTest, TheMenuEntryValidatesAndMatchesTheMainWindowsClass) {
    const fs::path entry = prefix / data / "applications/trevanto.desktop";
    const Result r = Shell("desktop-file-validate " + Quote(entry));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "");
    const std::string text = Slurp(entry);
    for (const char* line : {"\nName=Trevanto\n", "\nExec=trevanto\n", "\nIcon=trevanto\n", "\nCategories=Office;\n",
                             "\nStartupWMClass=Trevanto\n",
                             "\nComment=Route, tariff and settings editor of the bus cash register\n",
                             "\nComment[ru]=Редактор маршрутов, тарифов и настроек автобусной ККМ\n", "\nKeywords="})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// Builds a C program against the driver installed in /usr under `root` with
// the flags pkg-config gives, and runs it against the library there. Of
// /usr the .pc file names no folder the compiler searches anyway; the root
// is then the sysroot a cross or staged build gives pkg-config.
void ExpectProgramBuildsThroughPkgConfig(const fs::path& root, const fs::path& work) {
    const fs::path usr = root / "usr";
    const fs::path source = work / "probe.c", program = work / "probe";
    std::ofstream(source) << "#include <stdio.h>\n"
                             "#include <vemtar9.h>\n"
                             "\n"
                             "int main(void)\n"
                             "{\n"
                             "    /* No register is attached: the driver answers all the same. */\n"
                             "    printf(\"model %u\\n\", (unsigned)GetTypeKKM());\n"
                             "    return 0;\n"
                             "}\n";
    const std::string path = "PKG_CONFIG_PATH=" + Quote(usr / lib / "pkgconfig");
    EXPECT_EQ(Shell(path + " pkg-config --variable=prefix vemtar9").output, "/usr\n");
    const Result plain = Shell(path + " pkg-config --cflags --libs vemtar9");
    std::istringstream words(plain.output);
    EXPECT_EQ(std::vector<std::string>(std::istream_iterator<std::string>(words), {}),
              std::vector<std::string>{"-lvemtar9"})
        << plain.output;
    const std::string pkgConfig = path + " PKG_CONFIG_SYSROOT_DIR=" + Quote(root) +
                                  " PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1 PKG_CONFIG_ALLOW_SYSTEM_LIBS=1"
                                  " pkg-config --cflags --libs vemtar9";
    const Result flags = Shell(pkgConfig);
    ASSERT_EQ(flags.status, 0) << flags.output;
    const std::size_t include = flags.output.find("-I");
    ASSERT_NE(include, std::string::npos) << flags.output;
    const fs::path includeDir = flags.output.substr(include + 2, flags.output.find_first_of(" \n", include) - include - 2);
    EXPECT_TRUE(fs::equivalent(includeDir, usr / "include")) << flags.output;
    // Built as this build builds C: a library built with sanitizers needs
    // their runtime in the program too.
    const Result build = Shell("cc " + std::string(BUILD_C_FLAGS) + " -std=c11 -Wall -Werror " + Quote(source) + " -o " +
                               Quote(program) + " $(" + pkgConfig + ")");
    ASSERT_EQ(build.status, 0) << build.output;
    const Result run = Shell("LD_LIBRARY_PATH=" + Quote(usr / lib) + " " + Quote(program));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "model 0\n");
    const Result loaded = Shell("LD_LIBRARY_PATH=" + Quote(usr / lib) + " ldd " + Quote(program));
    EXPECT_NE(loaded.output.find((usr / lib / ("libvemtar9.so." + major)).string()), std::string::npos)
        << loaded.output;
}

TEST_F(InstallTest, AnotherProgramBuildsAgainstTheDriverThroughPkgConfig) {
    ExpectProgramBuildsThroughPkgConfig(stage, temp);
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
        // Installed in /usr the editor has no run path: the loader's cache
        // finds the library there, and the root stands in for /usr.
        setenv("LD_LIBRARY_PATH", (root / "usr" / lib).c_str(), 1);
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

// The fields of a package's control file, each on one line.
std::map<std::string, std::string> ControlFields(const fs::path& deb) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(Shell("dpkg-deb --field " + Quote(deb)).output);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos && line[0] != ' ') fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return fields;
}

// The errors and warnings lintian finds in the packages, as "package: tag";
// `run` is how lintian itself ended (0 when it looked at them all).
std::set<std::string> LintianComplaints(const std::vector<fs::path>& debs, Result& run) {
    std::string command = "lintian --no-cfg --fail-on none";
    for (const fs::path& deb : debs) command += " " + Quote(deb);
    run = Shell(command);
    std::set<std::string> complaints;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("E: ", 0) != 0 && line.rfind("W: ", 0) != 0) continue;
        const std::size_t tagEnd = line.find(' ', line.find(": ", 3) + 2);
        complaints.insert(line.substr(3, tagEnd == std::string::npos ? std::string::npos : tagEnd - 3));
    }
    return complaints;
}

const char* const PackageNames[] = {"libvemtar9-0", "libvemtar9-dev", "trevanto"};
const std::string TestMaintainer = "Test Packager <packager@example.org>";

// Runs the package script over this build into `out` under the settings
// given. The packages are compressed by gzip, in a fifth of the time xz
// takes: what they hold is the same.
Result MakePackages(const fs::path& out, const std::string& settings) {
    return Shell("env -u TREVANTO_MAINTAINER DPKG_DEB_COMPRESSOR_TYPE=gzip " + settings + " " +
                 Quote(DEBIAN_PACKAGES_SCRIPT) + " " + Quote(BUILD_DIR) + " " + Quote(out));
}

// The packages dpkg-buildpackage made from debian/ (scripts/package, with
// TREVANTO_MAINTAINER set to TestMaintainer) when TREVANTO_PACKAGES_DIR names
// their folder: a build of its own takes minutes, so the suite otherwise
// checks those its package script makes of this build.
const char* DistributionPackagesDir() { return std::getenv("TREVANTO_PACKAGES_DIR"); }

// The packages of this build, made once for the suite with a maintainer set,
// beside the staged install of the same rules.
class DebianPackagesTest : public InstallTest {
protected:
    static void SetUpTestSuite() {
        InstallTest::SetUpTestSuite();
        arch = Shell("dpkg --print-architecture").output;
        multiarch = Shell("dpkg-architecture -qDEB_HOST_MULTIARCH").output;
        for (std::string* s : {&arch, &multiarch})
            while (!s->empty() && s->back() == '\n') s->pop_back();
        if (const char* dir = DistributionPackagesDir()) {
            fs::create_directories(temp / "debs");
            built = Shell("cp " + Quote(fs::path(dir)) + "/*.deb " + Quote(temp / "debs"));
        } else {
            built = MakePackages(temp / "debs", "TREVANTO_MAINTAINER=" + Quote(TestMaintainer));
        }
    }
    static fs::path Deb(const std::string& name, const fs::path& out = temp / "debs") {
        return out / (name + "_" + version + "_" + arch + ".deb");
    }
    static std::vector<fs::path> Debs(const fs::path& out = temp / "debs") {
        std::vector<fs::path> debs;
        for (const char* name : PackageNames) debs.push_back(Deb(name, out));
        return debs;
    }
    static void Extract(const std::string& name, const fs::path& root) {
        const Result extracted = Shell("dpkg-deb --extract " + Quote(Deb(name)) + " " + Quote(root));
        ASSERT_EQ(extracted.status, 0) << extracted.output;
    }
    void SetUp() override {
        InstallTest::SetUp();
        ASSERT_EQ(built.status, 0) << built.output;
        ASSERT_FALSE(multiarch.empty());
    }

    static inline std::string arch, multiarch;
    static inline Result built;
};

TEST_F(DebianPackagesTest, TheLibraryItsDevelopmentFilesAndTheEditorArePackagedApart) {
    const std::string usrlib = "usr/lib/" + multiarch;
    std::map<std::string, std::set<std::string>> expected = {
        {"libvemtar9-0",
         {usrlib + "/libvemtar9.so." + version, usrlib + "/libvemtar9.so." + major + " -> libvemtar9.so." + version}},
        {"libvemtar9-dev",
         {usrlib + "/libvemtar9.so -> libvemtar9.so." + major, usrlib + "/pkgconfig/vemtar9.pc",
          "usr/include/vemtar9.h"}},
        {"trevanto",
         {"usr/bin/trevanto", usrlib + "/trevanto/trevanto-print.so", "usr/share/applications/trevanto.desktop",
          "usr/share/man/man1/trevanto.1.gz", "usr/share/doc/trevanto/README.md"}},
    };
    for (const char* size : {"16x16", "32x32", "48x48", "256x256"})
        expected["trevanto"].insert("usr/share/icons/hicolor/" + std::string(size) + "/apps/trevanto.png");
    // What Debian asks of every package, beside what the install rules put.
    std::set<std::string> installed = Tree(stage), packaged;
    for (auto& [name, files] : expected) {
        for (const char* document : {"copyright", "changelog.gz"}) {
            const std::string path = "usr/share/doc/" + name + "/" + document;
            files.insert(path);
            if (path != "usr/share/doc/trevanto/copyright") installed.insert(path);
        }
        const Result contents = Shell("dpkg-deb --contents " + Quote(Deb(name)));
        ASSERT_EQ(contents.status, 0) << contents.output;
        const std::set<std::string> names = PackageContents(contents.output);
        EXPECT_EQ(names, files) << name;
        packaged.insert(names.begin(), names.end());
    }
    EXPECT_EQ(packaged, installed) << "the packages hold what the install rules install";
}

TEST_F(DebianPackagesTest, TheControlDataDeclareTheSplitWithTheLoaderTriggeredAndNoMaintainerScripts) {
    const auto library = ControlFields(Deb("libvemtar9-0"));
    const auto development = ControlFields(Deb("libvemtar9-dev"));
    const auto editor = ControlFields(Deb("trevanto"));
    for (const auto* fields : {&library, &development, &editor}) {
        EXPECT_EQ(fields->at("Version"), version);
        EXPECT_EQ(fields->at("Architecture"), arch);
        EXPECT_EQ(fields->at("Maintainer"), TestMaintainer);
        // A package of the source's own name may leave the field out.
        const auto source = fields->find("Source");
        EXPECT_EQ(source == fields->end() ? fields->at("Package") : source->second, "trevanto");
    }
    EXPECT_EQ(library.at("Section"), "libs");
    EXPECT_EQ(library.at("Multi-Arch"), "same");
    EXPECT_NE(library.at("Depends").find("libc6"), std::string::npos) << "dependencies come from the binaries";
    EXPECT_EQ(development.at("Section"), "libdevel");
    EXPECT_EQ(development.at("Multi-Arch"), "same");
    EXPECT_EQ(development.at("Depends"), "libvemtar9-0 (= " + version + ")");
    const std::string depends = editor.at("Depends");
    EXPECT_EQ(depends.rfind("libvemtar9-0 (= " + version + "), ", 0), 0u) << "the editor loads the library by name";
    // Printing's libraries, which the editor loads with its printing module.
    for (const char* needed : {"libx11-6", "libzip4", "libxml2", "fonts-liberation2", "fonts-dejavu-core"})
        EXPECT_NE(depends.find(needed), std::string::npos) << needed;
    EXPECT_EQ(editor.at("Recommends"), "xdg-utils");

    const std::set<std::string> plain = {"./", "./control", "./md5sums"};
    std::set<std::string> withLibrary = plain;
    withLibrary.insert({"./shlibs", "./symbols", "./triggers"});
    for (const char* name : PackageNames) {
        std::istringstream listing(Shell("dpkg-deb --ctrl-tarfile " + Quote(Deb(name)) + " | tar -t").output);
        std::set<std::string> members;
        for (std::string line; std::getline(listing, line);) members.insert(line);
        EXPECT_EQ(members, std::string(name) == "libvemtar9-0" ? withLibrary : plain) << name;
    }
    EXPECT_EQ(Shell("dpkg-deb --info " + Quote(Deb("libvemtar9-0")) + " shlibs").output,
              "libvemtar9 " + major + " libvemtar9-0 (>= " + version + ")\n");
    // debhelper heads the file with a comment of its own.
    EXPECT_EQ(Shell("dpkg-deb --info " + Quote(Deb("libvemtar9-0")) + " triggers | grep -v '^#'").output,
              "activate-noawait ldconfig\n");
}

TEST_F(DebianPackagesTest, EveryPackageCarriesTheChangelogByItsMaintainerAndAMachineReadableCopyright) {
    const fs::path root = temp / "documents";
    for (const char* name : PackageNames) {
        Extract(name, root);
        const fs::path doc = root / "usr/share/doc" / name;
        const std::string changelog = Shell("gunzip -c " + Quote(doc / "changelog.gz")).output;
        EXPECT_EQ(changelog.rfind("trevanto (" + version + ") ", 0), 0u) << changelog;
        EXPECT_NE(changelog.find("\n -- " + TestMaintainer + "  "), std::string::npos) << changelog;
        const std::string copyright = Slurp(doc / "copyright");
        EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
        EXPECT_NE(copyright.find("\nFiles: *\nCopyright: "), std::string::npos) << copyright;
    }
}

TEST_F(DebianPackagesTest, TheManualPageRendersAndTellsOfThePortsTheSettingsAndTheGroup) {
    if (Shell("command -v man").status != 0) GTEST_SKIP() << "man is not installed";
    const fs::path root = temp / "manual";
    Extract("trevanto", root);
    const fs::path page = root / "usr/share/man/man1/trevanto.1.gz";
    EXPECT_EQ(Shell("(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z " + Quote(page) + " 2>&1 >/dev/null)").output, "");
    const std::string text = Shell("MANWIDTH=1000 man -l " + Quote(page)).output;
    for (const char* topic : {"trevanto - route editor of the bus cash register", "VEMTAR9_COMn", "Trevanto.ini",
                              "dialout", "trevanto-report-XXXXXX"})
        EXPECT_NE(text.find(topic), std::string::npos) << topic << "\n" << text;
}

TEST_F(DebianPackagesTest, LintianFindsNothingToWarnOfWhenAMaintainerIsSet) {
    if (Shell("command -v lintian").status != 0) GTEST_SKIP() << "lintian is not installed";
    Result run;
    EXPECT_EQ(LintianComplaints(Debs(), run), std::set<std::string>()) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
}

// Built as the distribution builds them, with its flags, the programs are
// hardened as lintian asks, hold no compiler notes, and keep their debug
// symbols apart.
TEST_F(DebianPackagesTest, TheDistributionsBuildHardensTheProgramsAndSplitsTheirDebugSymbols) {
    const char* dir = DistributionPackagesDir();
    if (!dir) GTEST_SKIP() << "TREVANTO_PACKAGES_DIR names no packages of dpkg-buildpackage";
    if (Shell("command -v lintian").status != 0) GTEST_SKIP() << "lintian is not installed";
    std::string command = "lintian --no-cfg --fail-on none --display-info";
    for (const fs::path& deb : Debs()) command += " " + Quote(deb);
    const Result run = Shell(command);
    EXPECT_EQ(run.output.find("hardening-"), std::string::npos) << run.output;
    const fs::path root = temp / "hardened";
    Extract("libvemtar9-0", root);
    Extract("trevanto", root);
    for (const fs::path& binary : {root / "usr" / bin / "trevanto", root / "usr" / lib / ("libvemtar9.so." + version)}) {
        const Result sections = Shell("readelf -S -W " + Quote(binary));
        EXPECT_EQ(sections.output.find(" .comment "), std::string::npos) << binary;
        EXPECT_EQ(sections.output.find(" .debug_info "), std::string::npos) << binary;
        EXPECT_NE(sections.output.find(" .gnu_debuglink "), std::string::npos) << binary;
        EXPECT_NE(Shell("readelf -d " + Quote(binary)).output.find("NOW"), std::string::npos) << binary;
    }
    for (const char* name : {"trevanto", "libvemtar9-0"}) {
        const fs::path debug = fs::path(dir) / (std::string(name) + "-dbgsym_" + version + "_" + arch + ".deb");
        EXPECT_TRUE(fs::exists(debug)) << debug;
    }
}

TEST_F(DebianPackagesTest, WithoutAMaintainerLintianNamesTheMailHostAlone) {
    if (Shell("command -v lintian").status != 0) GTEST_SKIP() << "lintian is not installed";
    const fs::path out = temp / "unset-debs";
    const Result made = MakePackages(out, "");
    ASSERT_EQ(made.status, 0) << made.output;
    // The one address stands in the control data and the changelog's trailer.
    std::set<std::string> expected;
    for (const char* name : PackageNames)
        for (const char* tag : {"bogus-mail-host", "bogus-mail-host-in-debian-changelog"})
            expected.insert(std::string(name) + ": " + tag);
    Result run;
    EXPECT_EQ(LintianComplaints(Debs(out), run), expected) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(DebianPackages, AMaintainerThatIsNotANameAndAnAddressIsRefusedBeforeAnythingIsMade) {
    const fs::path out = fs::temp_directory_path() / ("trevanto-refused-" + std::to_string(getpid()));
    fs::remove_all(out);
    const char* const refused[] = {"nobody", "Nobody <nobody>", "<packager@example.org>", "Packager packager@example.org",
                                   "Packager <packager@example.org>\nEssential: yes", "Packager <a@b> <c@d>"};
    for (const char* maintainer : refused) {
        const Result made = MakePackages(out, "TREVANTO_MAINTAINER=" + Quote(maintainer));
        EXPECT_EQ(made.status, 2) << maintainer;
        EXPECT_NE(made.output.find("TREVANTO_MAINTAINER must read \"Name <address>\""), std::string::npos)
            << made.output;
        EXPECT_FALSE(fs::exists(out)) << maintainer;
    }
    fs::remove_all(out);
}

TEST_F(DebianPackagesTest, AptResolvesTheThreePackagesOnThisSystem) {
    if (Shell("command -v apt-get").status != 0) GTEST_SKIP() << "apt-get is not installed";
    std::string command = "apt-get install --simulate --no-install-recommends -o Debug::NoLocking=1";
    for (const fs::path& deb : Debs()) command += " " + Quote(deb);
    const Result simulated = Shell(command);
    ASSERT_EQ(simulated.status, 0) << simulated.output;
    for (const char* name : PackageNames)
        EXPECT_NE(simulated.output.find("\nInst " + std::string(name) + " "), std::string::npos)
            << name << "\n" << simulated.output;
}

// The editor needs the library package alone; the development package adds
// what another program builds with.
TEST_F(DebianPackagesTest, TheEditorStartsFromTheRuntimePackagesAndAProgramBuildsAgainstTheDevelopmentOne) {
    const fs::path root = temp / "root";
    Extract("libvemtar9-0", root);
    Extract("trevanto", root);
    ExpectStartsUnderXvfb(root, temp / "package-home", "packaged_editor.png");
    Extract("libvemtar9-dev", root);
    ExpectProgramBuildsThroughPkgConfig(root, temp);
}

}  // namespace
