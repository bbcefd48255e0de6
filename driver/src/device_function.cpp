// The frame every device function runs in.
#include "device_function.h"

#include "com_port.h"
#include "identify.h"
#include "library_state.h"
#include "vemtar9.h"

namespace vemtar9 {

// Runs an exported call's work behind a catch-all that turns exceptions into a failed result and,
// for device calls, only after the port is open and the register identified.
bool GuardExport(const std::function<bool()>& body) noexcept
{
    try {
        return body();
    } catch (...) {
        SetError(VEMTAR9_ERR_COMMAND);
        return false;
    }
}

bool RunDeviceFunction(std::uint8_t port, ProgressReset reset,
                       const std::function<bool(TCOMPort&)>& steps) noexcept
{
    SetMarchIncomplete(false);
    return GuardExport([&] {
        if (reset == ProgressReset::All)
            ResetProgress();
        else if (reset == ProgressReset::PositionAndStop)
            ResetProgressPositionAndStop();
        // Its destructor closes the port when this scope ends, by return or exception.
        TCOMPort com;
        return com.OpenPort(port) && IdentifyKKM(com) && steps(com);
    });
}

}  // namespace vemtar9
