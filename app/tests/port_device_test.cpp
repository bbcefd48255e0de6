// The line the program adds under the driver's "cannot open the port": the
// port's device and what keeps it closed, for a device that is missing, a
// file that is no device, and a device this user may not open; and the whole
// error box of a register command on such a port, through the real driver.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/main_form.h"
#include "app/port_device.h"
#include "app/tests/app_fixture.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/user/keys.h"
#include "platform/user/ui_text.h"
#include "routes/vemtar9_dll.h"

namespace app_test {
namespace {

using namespace platform;

// A pseudo-terminal whose device stands in for a serial adapter.
class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) device_ = ptsname(master_);
    }
    ~PseudoTerminal() {
        if (master_ >= 0) close(master_);
    }
    const std::string& Device() const { return device_; }

private:
    int master_ = -1;
    std::string device_;
};

// While it lives the process acts as an ordinary user: root passes every
// permission check, so a root test run would find nothing denied.
class Unprivileged {
public:
    Unprivileged() : wasRoot_(geteuid() == 0) {
        if (wasRoot_) {
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~Unprivileged() {
        if (wasRoot_) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    bool wasRoot_;
};

// VEMTAR9_COMn names the device for the life of the object.
class PortDevice {
public:
    PortDevice(int port, const std::string& device) : name_("VEMTAR9_COM" + std::to_string(port)) {
        setenv(name_.c_str(), device.c_str(), 1);
    }
    ~PortDevice() { unsetenv(name_.c_str()); }

private:
    std::string name_;
};

TEST_F(AppTest, ThePortLineNamesTheDeviceAndWhatKeepsItClosed) {
    PseudoTerminal closed, open;
    ASSERT_FALSE(closed.Device().empty());
    ASSERT_EQ(chmod(closed.Device().c_str(), 0), 0);
    ASSERT_EQ(chmod(open.Device().c_str(), 0666), 0);
    const std::string file = "/etc/passwd";
    struct Case {
        std::string device;
        std::string line;
    };
    const Case cases[] = {
        {"/dev/trevanto-missing-ttyUSB7",
         "Порт COM3, устройство /dev/trevanto-missing-ttyUSB7: нет такого устройства"},
        {file, "Порт COM3, устройство " + file + ": это не устройство"},
        {closed.Device(), "Порт COM3, устройство " + closed.Device() + ": нет доступа"},
        {open.Device(), ""},
    };
    for (const Case& c : cases) {
        PortDevice port(3, c.device);
        Unprivileged user;
        EXPECT_EQ(app::PortDeviceProblem(3), c.line) << c.device;
        EXPECT_EQ(app::WithPortDeviceProblem(app::MsgPortOpenFailed, 3),
                  c.line.empty() ? std::string(app::MsgPortOpenFailed) : app::MsgPortOpenFailed + ("\n" + c.line));
        EXPECT_EQ(app::WithPortDeviceProblem("Ошибка обмена: Команда не выполнилась", 3),
                  "Ошибка обмена: Команда не выполнилась")
            << "only a port that did not open gets the line";
    }
    EXPECT_EQ(app::PortDeviceProblem(0), "") << "no port, no device";
    // The system's answer is in the user's language, as the platform's texts are.
    SetUiLanguage(UiLanguage::English);
    PortDevice missing(3, "/dev/trevanto-missing-ttyUSB7");
    EXPECT_EQ(app::PortDeviceProblem(3), "Порт COM3, устройство /dev/trevanto-missing-ttyUSB7: no such device");
}

TEST_F(AppTest, ThePortLineNamesTheGroupThatMayOpenTheDevice) {
    const group* dialout = getgrnam("dialout");
    if (geteuid() != 0 || !dialout) GTEST_SKIP() << "giving a device to the dialout group needs root and the group";
    PseudoTerminal terminal;
    ASSERT_EQ(chown(terminal.Device().c_str(), static_cast<uid_t>(-1), dialout->gr_gid), 0);
    ASSERT_EQ(chmod(terminal.Device().c_str(), 0660), 0);
    PortDevice port(2, terminal.Device());
    Unprivileged user;
    EXPECT_EQ(app::PortDeviceProblem(2), "Порт COM2, устройство " + terminal.Device() +
                                             ": нет доступа, нужно состоять в группе dialout");
}

TEST_F(AppTest, ARegisterCommandOnAPortTheUserMayNotOpenShowsTheDriversErrorAndTheDevicesLine) {
    PseudoTerminal terminal;
    ASSERT_EQ(chmod(terminal.Device().c_str(), 0), 0);
    PortDevice port(1, terminal.Device());
    auto* main = Application->CreateForm<app::TMainForm>();
    main->Show();
    Pump();
    ASSERT_NE(routes::Vemtar9Dll, nullptr);
    main->SetPortNum(1);
    std::string message;
    {
        Unprivileged user;
        // The picture is written with the rights the build tree needs.
        const Step shot = [this] {
            if (ActiveCaption() != "Ошибка") return false;
            const bool root = getuid() == 0;
            if (root) {
                EXPECT_EQ(seteuid(0), 0);
            }
            Screenshot("port_permission_error.png");
            if (root) {
                EXPECT_EQ(seteuid(65534), 0);
            }
            return true;
        };
        Play({shot, Answer("Ошибка", VK_RETURN, &message)}, [&] { main->ClearMarch->Execute(); });
    }
    EXPECT_EQ(message, std::string(app::MsgPortOpenFailed) + "\nПорт COM1, устройство " + terminal.Device() +
                           ": нет доступа");
}

}  // namespace
}  // namespace app_test
