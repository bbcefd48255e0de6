// The frame every device function runs in: reset the progress as the function
// asks, open the port, identify the register, run the function's own steps,
// and close the port on every path. No exception leaves it.
#pragma once

#include <cstdint>
#include <functional>

namespace vemtar9 {

class TCOMPort;

enum class ProgressReset {
    All,                // position and maximum 0, stop flag cleared
    PositionAndStop,    // the maximum is left alone
    None,               // the counters are not touched
};

// Runs `steps` on the open port of an identified register. False with the
// error code of the failing step; an exception inside ends the function with
// error 24.
bool RunDeviceFunction(std::uint8_t port, ProgressReset reset,
                       const std::function<bool(TCOMPort&)>& steps) noexcept;

// Catches every exception of `body` (error 24, false) for export entry points
// that check their arguments before the frame starts.
bool GuardExport(const std::function<bool()>& body) noexcept;

}  // namespace vemtar9
