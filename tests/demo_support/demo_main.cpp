// The demo programs' shared command line and the choice of screen.
#include "tests/demo_support/demo_main.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/startup.h"
#include "platform/backend/tests/x11_screen.h"

namespace demo {

namespace {

// The exit code CTest takes as "skipped".
constexpr int kSkipped = 77;

// Prints the one accepted form of the command line to standard error. It returns 2, so a caller
// can write `return Usage(...)`, and a mistyped option stays distinct from a failed start (1) and
// a skip (77).
int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--self-test [--xvfb] [--output folder]]\n", program);
    return 2;
}

}  // namespace

int RunDemoProgram(int argc, char** argv, const DemoProgram& program) {
    bool selfTest = false, xvfb = false;
    std::string output = ".";
    for (int i = 1; i < argc; ++i) {
        // `--output` takes the next argument as its value, so as the last argument it fails the
        // bounds test and ends in Usage, like an unknown option.
        if (std::strcmp(argv[i], "--self-test") == 0) selfTest = true;
        else if (std::strcmp(argv[i], "--xvfb") == 0) xvfb = true;
        else if (std::strcmp(argv[i], "--output") == 0 && i + 1 < argc) output = argv[++i];
        else return Usage(argv[0]);
    }
    if (xvfb && !selfTest) return Usage(argv[0]);
    const std::string stem = program.fileStem;

    if (xvfb) {
        platform::testing::X11Screen screen(program.screenWidth, program.screenHeight);
        if (screen.Skip()) {
            std::fprintf(stderr, "%s: skipped: %s\n", program.name, screen.Problem().c_str());
            return kSkipped;
        }
        if (!screen.Ready()) {
            std::fprintf(stderr, "%s: no X server: %s\n", program.name, screen.Problem().c_str());
            return 1;
        }
        // Borrows `screen` by reference, which holds because `run` returns before the screen goes
        // out of scope.
        auto shoot = [&screen](const std::string& path) {
            screen.Backend().Sync();
            return screen.SaveScreen(path);
        };
        return program.run(true, shoot, output + "/" + stem + "_x11_");
    }

    // The stem "forms_demo" gives the application name "trevanto-forms-demo"; `stem` itself keeps
    // its underscores for the file names.
    std::string application = "trevanto-" + stem;
    std::replace(application.begin(), application.end(), '_', '-');
    platform::Backend& backend = platform::StartBackendOrExit(application.c_str());
    // Null on any other backend. The shooter then returns false and the prefix below is empty,
    // which tells the demo to save nothing. On the headless one the default prefix is
    // "./forms_demo_headless_".
    auto* headless = dynamic_cast<platform::HeadlessBackend*>(&backend);
    auto shoot = [headless](const std::string& path) { return headless && headless->SaveScreenshot(path); };
    return program.run(selfTest, shoot, headless ? output + "/" + stem + "_headless_" : std::string());
}

}  // namespace demo
