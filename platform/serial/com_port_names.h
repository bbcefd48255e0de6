// Device names of the serial ports COM1..COM9.
#pragma once

#include <string>

namespace platform {

// The device of COMn (n = 1..9): the value of VEMTAR9_COMn when set and not
// empty, else /dev/ttyS(n-1). Empty for any other n.
std::string ComPortDevice(int port);

}  // namespace platform
