// TCOMPort: the register's serial line with its fixed settings and time-outs.
#include "com_port.h"

#include "library_state.h"
#include "vemtar9.h"

#include "platform/serial/com_port_names.h"

#include <chrono>

namespace vemtar9 {

namespace {

// Time-outs of the line in milliseconds.
constexpr int ReadIntervalMs = 50;
constexpr int ReadTotalPerByteMs = 2;
constexpr int ReadTotalConstantMs = 100;
constexpr int WriteTotalPerByteMs = 2;
constexpr int WriteTotalConstantMs = 100;

}  // namespace

TCOMPort::TCOMPort() { SetBlockLimit(32); }

TCOMPort::~TCOMPort() { ClosePort(); }

bool TCOMPort::OpenPort(std::uint8_t port)
{
    ClosePort();
    if (!line_.Open(platform::ComPortDevice(port))) {
        SetError(VEMTAR9_ERR_PORT_OPEN);
        return false;
    }
    return true;
}

void TCOMPort::ClosePort() { line_.Close(); }

void TCOMPort::PurgePort() { line_.Purge(); }

bool TCOMPort::AwaitQuiet(int quietMs, int giveUpMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + std::chrono::milliseconds(giveUpMs);
    line_.Purge();
    std::uint8_t byte = 0;
    for (;;) {
        const platform::SerialPort::Status status = line_.Read(&byte, 1, quietMs, quietMs);
        if (status == platform::SerialPort::Status::TimedOut)
            return true;
        if (status != platform::SerialPort::Status::Ok || Clock::now() >= giveUp)
            return false;
    }
}

bool TCOMPort::ReadBlock(void* buffer, std::uint16_t count)
{
    if (count > BlockLimit() ||
        line_.Read(buffer, count, ReadIntervalMs, ReadTotalConstantMs + ReadTotalPerByteMs * count) !=
            platform::SerialPort::Status::Ok) {
        SetError(VEMTAR9_ERR_PORT_READ);
        return false;
    }
    return true;
}

bool TCOMPort::WriteBlock(const void* buffer, std::uint16_t count)
{
    if (count > BlockLimit() ||
        line_.Write(buffer, count, WriteTotalConstantMs + WriteTotalPerByteMs * count) !=
            platform::SerialPort::Status::Ok) {
        SetError(VEMTAR9_ERR_PORT_WRITE);
        return false;
    }
    return true;
}

}  // namespace vemtar9
