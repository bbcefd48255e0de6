// Looking at the device of a serial port the way the system will judge an
// open of it: whether it exists, is a device, and may be read and written
// by this process. Nothing is opened, so the line's state is left alone.
#include "app/port_device.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/serial/com_port_names.h"
#include "platform/user/ui_text.h"

namespace app {

const char* const MsgPortOpenFailed = "Ошибка работы порта: Не могу открыть порт";

namespace {

bool InGroup(gid_t group) {
    if (getegid() == group) return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    groups.resize(static_cast<std::size_t>(std::max(getgroups(count, groups.data()), 0)));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

std::string Cause(const std::string& device) {
    struct stat info;
    if (stat(device.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return platform::UiText("no such device");
        if (errno == EACCES) return platform::UiText("permission denied");
        return std::strerror(errno);
    }
    if (!S_ISCHR(info.st_mode)) return platform::UiText("not a character device");
    if (faccessat(AT_FDCWD, device.c_str(), R_OK | W_OK, AT_EACCESS) == 0) return {};
    if (errno != EACCES) return std::strerror(errno);
    std::string cause = platform::UiText("permission denied");
    // Serial devices are opened to their group: name it when joining it helps.
    const bool groupMayUse = (info.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    if (groupMayUse && !InGroup(info.st_gid))
        if (const group* g = getgrgid(info.st_gid)) cause += ", " + platform::UiText("join the group %s", g->gr_name);
    return cause;
}

}  // namespace

std::string PortDeviceProblem(std::uint8_t port) {
    const std::string device = platform::ComPortDevice(port);
    if (device.empty()) return {};
    const std::string cause = Cause(device);
    if (cause.empty()) return {};
    return "Порт COM" + std::to_string(port) + ", устройство " + device + ": " + cause;
}

std::string WithPortDeviceProblem(const std::string& driverText, std::uint8_t port) {
    if (driverText != MsgPortOpenFailed) return driverText;
    const std::string problem = PortDeviceProblem(port);
    return problem.empty() ? driverText : driverText + "\n" + problem;
}

}  // namespace app
