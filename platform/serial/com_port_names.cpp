// Device names of the serial ports COM1..COM9.
#include "platform/serial/com_port_names.h"

#include <cstdlib>

namespace platform {

std::string ComPortDevice(int port)
{
    if (port < 1 || port > 9)
        return {};
    const std::string variable = "VEMTAR9_COM" + std::to_string(port);
    if (const char* value = std::getenv(variable.c_str()); value && *value)
        return value;
    return "/dev/ttyS" + std::to_string(port - 1);
}

}  // namespace platform
