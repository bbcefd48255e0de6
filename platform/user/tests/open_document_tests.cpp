// Opening documents: which paths are refused, the program started for the
// others (recorded), and a program's failure status reported back on the
// main thread (a stand-in program, never the real opener).
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/thread.h"
#include "platform/user/open_document.h"
#include "platform/user/open_link.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class OpenDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/trevanto-open-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        SetProgramSpawner(nullptr);
        fs::remove_all(dir);
    }
    std::string Touch(const std::string& name) {
        const std::string path = (dir / name).string();
        std::ofstream(path) << "x";
        return path;
    }
    // Handles the main thread's queued work until `done` or a bound.
    static void WaitFor(const bool& done) {
        for (int i = 0; i < 200 && !done; ++i) CheckSynchronize(50);
    }
    fs::path dir;
};

TEST_F(OpenDocumentTest, OnlyAnExistingRegularFileByAbsolutePathOpens) {
    const std::string report = Touch("Городской маршрут - 12А.odt");
    fs::create_directory(dir / "folder");
    fs::create_symlink(report, dir / "link.odt");
    const std::string controlled = Touch("a\nb.odt");
    struct Case {
        std::string path;
        bool opens;
    };
    const Case cases[] = {
        {report, true},
        {(dir / "link.odt").string(), true},
        {(dir / "missing.odt").string(), false},
        {(dir / "folder").string(), false},
        {fs::relative(report, fs::current_path()).string(), false},
        {"Городской маршрут - 12А.odt", false},
        {"-x", false},
        {controlled, false},
        {report + "\x7f", false},
        {"", false},
    };
    std::vector<std::vector<std::string>> started;
    SetProgramSpawner([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    for (const Case& c : cases) {
        started.clear();
        EXPECT_EQ(OpenDocument(c.path, [] { ADD_FAILURE() << "no failure expected"; }), c.opens) << c.path;
        if (c.opens) {
            ASSERT_EQ(started.size(), 1u) << c.path;
            EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.path}));
        } else {
            EXPECT_TRUE(started.empty()) << c.path;
        }
    }
    SetProgramSpawner([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(OpenDocument(report, {}));
}

TEST_F(OpenDocumentTest, TheProgramsStatusComesBackOnTheMainThread) {
    for (const auto& [command, expected] : {std::pair{"exit 0", true}, std::pair{"exit 3", false}}) {
        bool done = false, succeeded = !expected, onMain = false;
        ASSERT_TRUE(StartProgram({"sh", "-c", command}, [&](bool ok) {
            done = true;
            succeeded = ok;
            onMain = IsMainThread();
        }));
        WaitFor(done);
        ASSERT_TRUE(done) << command;
        EXPECT_EQ(succeeded, expected) << command;
        EXPECT_TRUE(onMain);
    }
    // A program that is not there is refused at once or, where the start
    // cannot tell (under valgrind), ends as a failure.
    bool done = false, succeeded = true;
    if (StartProgram({"trevanto-no-such-program"}, [&](bool ok) {
            done = true;
            succeeded = ok;
        })) {
        WaitFor(done);
        EXPECT_TRUE(done);
        EXPECT_FALSE(succeeded);
    }
}

TEST_F(OpenDocumentTest, AnOpenerThatFindsNoApplicationIsReported) {
    // A stand-in opener that fails as one does without an application for
    // the type; found first on the search path.
    const std::string opener = (dir / "xdg-open").string();
    std::ofstream(opener) << "#!/bin/sh\nexit 3\n";
    chmod(opener.c_str(), 0700);
    const char* oldPath = getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);
    bool failed = false;
    const bool started = OpenDocument(Touch("report.odt"), [&] { failed = true; });
    WaitFor(failed);
    setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(started);
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace platform
