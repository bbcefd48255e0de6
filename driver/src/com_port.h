// TCOMPort: the register's serial line with its fixed settings and time-outs;
// reads and writes succeed only when exactly the requested bytes moved, and
// never longer than the library's block limit. Under a test's line watch a
// timed-out read waits on for a late simulated register.
#pragma once

#include "platform/serial/serial_port.h"

#include <cstddef>
#include <cstdint>

namespace vemtar9 {

class TCOMPort {
public:
    // Sets the library's block limit to 32.
    TCOMPort();
    ~TCOMPort();
    TCOMPort(const TCOMPort&) = delete;
    TCOMPort& operator=(const TCOMPort&) = delete;

    // Opens COM1..COM9; any failure (also a port number outside 1..9) sets
    // error 21.
    bool OpenPort(std::uint8_t port);
    void ClosePort();
    void PurgePort();
    // Discards what the line holds, then reads and drops whatever still
    // arrives until nothing has come for quietMs. False when the line is
    // still talking after giveUpMs, or fails.
    bool AwaitQuiet(int quietMs, int giveUpMs);

    // Error 22 for a short or failed read or one above the block limit.
    bool ReadBlock(void* buffer, std::uint16_t count);
    // Error 23 for a short or failed write or one above the block limit.
    bool WriteBlock(const void* buffer, std::uint16_t count);

private:
    using Status = platform::SerialPort::Status;

    // Counting for the line watch starts again.
    void Purged();
    // Goes on with a timed-out read while the line watch says the register
    // may still answer; `got` bytes of `count` are in.
    Status AwaitLateAnswer(std::uint8_t* buffer, std::size_t count, std::size_t& got);

    platform::SerialPort line_;
    // For the line watch: written since the last purge, received since the
    // last write.
    std::uint64_t written_ = 0;
    std::uint64_t received_ = 0;
};

}  // namespace vemtar9
