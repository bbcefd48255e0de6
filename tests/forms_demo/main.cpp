// A program that shows the GUI class library at work: an MDI frame with two
// children and the window commands, a form of the standard controls and a
// modal dialog. With --self-test it drives itself, checks what it sees and
// saves screenshots; --xvfb runs it on a private X server of its own.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "tests/forms_demo/demo_forms.h"
#include "tests/demo_support/demo_main.h"
#include "tests/forms_demo/self_test.h"

using namespace platform;

namespace {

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
    return demo::RunDemoProgram(argc, argv, {"forms demo", "forms_demo", 1024, 768, Run});
}
