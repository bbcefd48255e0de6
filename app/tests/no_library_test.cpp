// The editor on a machine without the register's library: this program is
// built where no libvemtar9.so lies beside it, so the main window meets the
// missing library as a user's would, tells it, and opens all the same.
#include <dlfcn.h>

#include <string>

#include "app/main_form.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/application.h"
#include "platform/user/keys.h"
#include "routes/vemtar9_dll.h"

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

}  // namespace
}  // namespace app_test
