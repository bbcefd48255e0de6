// A program that shows the GUI class library at work: an MDI frame with two
// children and the window commands, a form of the standard controls and a
// modal dialog. With --self-test it drives itself, checks what it sees and
// saves screenshots; --xvfb runs it on a private X server of its own.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/startup.h"
#include "platform/backend/tests/x11_screen.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "tests/forms_demo/demo_forms.h"
#include "tests/forms_demo/self_test.h"

using namespace platform;

namespace {

// The exit code CTest takes as "skipped".
constexpr int kSkipped = 77;
constexpr int kScreenWidth = 1024, kScreenHeight = 768;

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--self-test [--xvfb] [--output folder]]\n", program);
    return 2;
}

// A folder of route files for the open dialog to show: made afresh.
std::string MakeRoutesFolder(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::remove_all(path, error);
    fs::create_directories(path, error);
    for (const char* name : {"Город.mrc", "Пригород.mrc", "Список.mrl"}) std::ofstream(fs::path(path) / name);
    return path;
}

int Run(bool selfTest, const demo::ScreenShooter& shoot, const std::string& prefix) {
    InitializeForms();
    Application->SetTitle("Trevanto: демонстрация форм");
    demo::CreateDemoForms(selfTest && !prefix.empty() ? MakeRoutesFolder(prefix + "routes") : std::string());
    demo::ShowDemoForms();
    int code = 0;
    if (selfTest) code = demo::RunSelfTest(shoot, prefix);
    else Application->Run();
    FinalizeForms();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    bool selfTest = false, xvfb = false;
    std::string output = ".";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--self-test") == 0) selfTest = true;
        else if (std::strcmp(argv[i], "--xvfb") == 0) xvfb = true;
        else if (std::strcmp(argv[i], "--output") == 0 && i + 1 < argc) output = argv[++i];
        else return Usage(argv[0]);
    }
    if (xvfb && !selfTest) return Usage(argv[0]);

    if (xvfb) {
        testing::X11Screen screen(kScreenWidth, kScreenHeight);
        if (screen.Skip()) {
            std::fprintf(stderr, "forms demo: skipped: %s\n", screen.Problem().c_str());
            return kSkipped;
        }
        if (!screen.Ready()) {
            std::fprintf(stderr, "forms demo: no X server: %s\n", screen.Problem().c_str());
            return 1;
        }
        auto shoot = [&screen](const std::string& path) {
            screen.Backend().Sync();
            return screen.SaveScreen(path);
        };
        return Run(true, shoot, output + "/forms_demo_x11_");
    }

    Backend& backend = StartBackendOrExit("trevanto-forms-demo");
    auto* headless = dynamic_cast<HeadlessBackend*>(&backend);
    auto shoot = [headless](const std::string& path) { return headless && headless->SaveScreenshot(path); };
    return Run(selfTest, shoot, headless ? output + "/forms_demo_headless_" : std::string());
}
