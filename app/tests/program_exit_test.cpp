// A host that tears the program down from an exit handler, with a window
// open: the windows and their menu items are freed after the thread's own
// objects are gone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/main_form.h"
#include "app/startup.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/backend.h"

namespace app_test {

namespace {

using namespace platform;

TEST(ProgramExitDeathTest, AHostThatFreesTheProgramWithAWindowOpenFromAnExitHandlerEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char pattern[] = "/tmp/trevanto-exit-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "Trevanto.ini") << "[Port]\nPortNum=1\n";
    EXPECT_EXIT(
        {
            if (chdir(dir.c_str()) != 0) std::_Exit(3);
            static HeadlessBackend* screen = new HeadlessBackend(1024, 768);
            SetBackend(screen);
            static app::TProgram* program = new app::TProgram;
            auto* main = Application->CreateForm<app::TMainForm>();
            main->Show();
            // A window open: the window menu lists it with an item its bar
            // manager owns, made again (the last one freed) as windows come
            // and go.
            auto* child = new TForm(main);
            child->SetFormStyle(fsMDIChild);
            child->SetCaption("Маршрут");
            child->Show();
            main->UpdateWindowMenu();
            main->UpdateWindowMenu();
            Application->ProcessMessages();
            // The death test's child made a directory of its own, which
            // only it can remove, and only once the program is gone.
            static const std::filesystem::path scratch = dir;
            std::atexit([] {
                delete program;
                SetBackend(nullptr);
                delete screen;
                std::error_code ignored;
                std::filesystem::remove_all(scratch, ignored);
            });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::filesystem::remove_all(dir);
}

}  // namespace

}  // namespace app_test
