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
// How long a test's late simulated register is waited for at most: its
// watch ends the wait as soon as no answer can come, so only a machine
// loaded enough to hold the register's thread this long waits the whole.
constexpr int LateAnswerLimitMs = 30000;

using Clock = std::chrono::steady_clock;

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
    Purged();
    return true;
}

void TCOMPort::ClosePort() { line_.Close(); }

void TCOMPort::PurgePort()
{
    line_.Purge();
    Purged();
}

void TCOMPort::Purged()
{
    written_ = 0;
    received_ = 0;
    if (const LineWatch& watch = CurrentLineWatch())
        watch.purged();
}

bool TCOMPort::AwaitQuiet(int quietMs, int giveUpMs)
{
    const Clock::time_point giveUp = Clock::now() + std::chrono::milliseconds(giveUpMs);
    PurgePort();
    std::uint8_t byte = 0;
    for (;;) {
        const Status status = line_.Read(&byte, 1, quietMs, quietMs);
        if (status == Status::TimedOut)
            return true;
        if (status != Status::Ok || Clock::now() >= giveUp)
            return false;
        ++received_;
    }
}

bool TCOMPort::ReadBlock(void* buffer, std::uint16_t count)
{
    if (count > BlockLimit()) {
        SetError(VEMTAR9_ERR_PORT_READ);
        return false;
    }
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::size_t got = 0;
    Status status = line_.Read(bytes, count, ReadIntervalMs, ReadTotalConstantMs + ReadTotalPerByteMs * count, &got);
    if (status == Status::TimedOut)
        status = AwaitLateAnswer(bytes, count, got);
    received_ += got;
    if (status != Status::Ok) {
        SetError(VEMTAR9_ERR_PORT_READ);
        return false;
    }
    return true;
}

TCOMPort::Status TCOMPort::AwaitLateAnswer(std::uint8_t* buffer, std::size_t count, std::size_t& got)
{
    const LineWatch& watch = CurrentLineWatch();
    if (!watch)
        return Status::TimedOut;
    const Clock::time_point giveUp = Clock::now() + std::chrono::milliseconds(LateAnswerLimitMs);
    Status status = Status::TimedOut;
    while (status == Status::TimedOut && Clock::now() < giveUp && watch.mayStillAnswer(written_, received_ + got)) {
        std::size_t more = 0;
        status = line_.Read(buffer + got, count - got, ReadIntervalMs, ReadIntervalMs, &more);
        got += more;
    }
    return status;
}

bool TCOMPort::WriteBlock(const void* buffer, std::uint16_t count)
{
    if (count > BlockLimit() ||
        line_.Write(buffer, count, WriteTotalConstantMs + WriteTotalPerByteMs * count) != Status::Ok) {
        SetError(VEMTAR9_ERR_PORT_WRITE);
        return false;
    }
    written_ += count;
    received_ = 0;
    return true;
}

}  // namespace vemtar9
