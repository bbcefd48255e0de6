// The editor on a machine without the register's library: this program is
// built where no libvemtar9.so lies beside it, so the main window meets the
// missing library as a user's would, tells it, and opens all the same. No
// printing module lies beside it either.
#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/form_march.h"
#include "app/march_forms.h"
#include "app/march_print.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/application.h"
#include "platform/user/keys.h"
#include "routes/march_data.h"
#include "routes/vemtar9_dll.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"

namespace app_test {
namespace {

using namespace platform;

TEST_F(AppTest, WithoutTheRegistersLibraryTheErrorShowsAndThenTheWindowOpens) {
    // Where the library is installed for the whole system the editor finds it.
    if (void* installed = dlopen("libvemtar9.so", RTLD_LAZY)) {
        dlclose(installed);
        GTEST_SKIP() << "libvemtar9.so is installed on this machine";
    }
    app::TMainForm* main = nullptr;
    std::string said;
    Play({Answer("Ошибка", VK_RETURN, &said)}, [&] {
        main = Application->CreateForm<app::TMainForm>();
        main->Show();
        Pump();
    });
    EXPECT_EQ(said, "Не могу загрузить libvemtar9.so\nИскал в каталоге программы " + routes::ExecutableDir() +
                        " и в каталогах библиотек системы");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(routes::Vemtar9Dll, nullptr);
}

// Each register command on the toolbar, clicked, says the driver is not
// loaded and where it was looked for; "Записать в ККМ" with a route to write.
TEST_F(AppTest, WithoutTheRegistersLibraryEveryRegisterCommandSaysSoAndWhereItWasLookedFor) {
    if (void* installed = dlopen("libvemtar9.so", RTLD_LAZY)) {
        dlclose(installed);
        GTEST_SKIP() << "libvemtar9.so is installed on this machine";
    }
    app::TMainForm* main = nullptr;
    Play({Answer("Ошибка", VK_RETURN)}, [&] {
        main = Application->CreateForm<app::TMainForm>();
        main->Show();
        Pump();
    });
    ASSERT_NE(main, nullptr);
    app::TFormMarch* route = app::CreateMarchForm(routes::mkGorodM);
    ASSERT_NE(route, nullptr);
    Pump();
    const std::string expected = "Драйвер ККМ не загружен\nНе могу загрузить libvemtar9.so\nИскал в каталоге программы " +
                                 routes::ExecutableDir() + " и в каталогах библиотек системы";
    auto click = [&](const std::string& caption) {
        bars::TdxBarItemLinks* links = main->ToolBar->ItemLinks();
        for (int i = 0; i < links->Count(); ++i) {
            bars::TdxBarItemLink* link = links->LinkAt(i);
            if (link->Item()->Caption() != caption) continue;
            const TRect& r = link->ItemRect();
            auto* bar = bars::RealBarControl(main->ToolBar->Control());
            const TPoint p = bar->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
            screen->Click(p.X, p.Y);
            Pump();
            return;
        }
        ADD_FAILURE() << caption << " is not on the toolbar";
    };
    for (const char* command : {"Прочитать из ККМ", "Записать в ККМ", "Удалить из ККМ", "Стереть все из ККМ"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> said;
        Play({[&] {
            if (ActiveCaption() != "Ошибка") return false;
            said.push_back(ActiveMessage());
            if (std::string(command) == "Стереть все из ККМ") Screenshot("no_library_register_command.png");
            screen->PressKey(VK_RETURN);
            return true;
        }},
             [&] { click(command); });
        for (int i = 0; i < 5; ++i) {
            screen->Advance(100);
            Pump();
        }
        EXPECT_EQ(said, std::vector<std::string>{expected});
    }
    route->SetModified(false);
}

TEST_F(AppTest, WithoutThePrintingModuleAPrintSaysWhereItWasLookedForAndSavesNothing) {
    void* installed = dlopen("libvemtar9.so", RTLD_LAZY);
    if (installed) dlclose(installed);
    const auto open = [&] {
        Application->CreateForm<app::TMainForm>()->Show();
        Pump();
    };
    // The missing driver library is told first, where it is missing.
    if (installed) open();
    else Play({Answer("Ошибка", VK_RETURN)}, open);
    app::TFormMarch* form = app::CreateMarchForm(routes::mkGorod);
    Pump();
    const char* tmp = std::getenv("TMPDIR");
    const std::string oldTmp = tmp ? tmp : "";
    setenv("TMPDIR", dir.c_str(), 1);
    std::string said;
    Play({Answer("Ошибка", VK_RETURN, &said)}, [&] { app::TMarchPrint(form).BuildReport(); });
    if (tmp) setenv("TMPDIR", oldTmp.c_str(), 1);
    else unsetenv("TMPDIR");
    const std::string here = routes::ExecutableDir();
    EXPECT_EQ(said.rfind("Не могу загрузить модуль печати trevanto-print.so\nИскал в каталогах " + here + ", ", 0), 0u)
        << said;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find("trevanto-report"), std::string::npos) << entry.path();
    EXPECT_TRUE(form->Enabled());
}

}  // namespace
}  // namespace app_test
