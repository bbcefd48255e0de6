// What the program finds out by itself when the driver cannot open a port:
// the device the port stands for and why it cannot be used, as one more
// line under the driver's own message.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// The driver's text for a port it cannot open (code 21), in UTF-8.
extern const char* const MsgPortOpenFailed;

// One line naming the port, its device and what keeps the program from
// opening it (no such device, permission denied with the group to join);
// "" when the port has no device or nothing is found wrong with it.
std::string PortDeviceProblem(std::uint8_t port);

// The driver's message; when it is the failed opening of a port, followed by
// the line PortDeviceProblem gives for that port.
std::string WithPortDeviceProblem(const std::string& driverText, std::uint8_t port);

}  // namespace app
