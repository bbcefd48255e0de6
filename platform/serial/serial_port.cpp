// A serial line over termios: raw 9600 baud 8N1 without flow control, held
// exclusively, with reads and writes that succeed only for the exact count.
#include "platform/serial/serial_port.h"

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at zero because poll() takes a negative time-out as "wait for ever"; past the deadline
// it then only checks once. Fractions are dropped, so 0.9 ms left gives 0.
int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

termios RawLineSettings(const termios& current)
{
    termios t = current;
    cfmakeraw(&t);
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | ISTRIP);
    t.c_iflag |= IGNBRK;
    // CLOCAL keeps modem status lines from mattering, and clearing HUPCL stops the last close from
    // dropping them.
    t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    // With VMIN and VTIME both 0 the driver does no timing of its own; Read does it all with
    // poll().
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    return t;
}

// The device may silently ignore settings it cannot do; compare what matters.
bool SameLineSettings(const termios& wanted, const termios& actual)
{
    // HUPCL and IGNBRK are set above but not compared, so a device that ignores them is still
    // accepted.
    const tcflag_t cflagMask = CSIZE | PARENB | CSTOPB | CRTSCTS | CLOCAL | CREAD;
    const tcflag_t iflagMask = IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | INPCK;
    const tcflag_t lflagMask = ICANON | ECHO | ISIG | IEXTEN;
    return (wanted.c_cflag & cflagMask) == (actual.c_cflag & cflagMask) &&
           (wanted.c_iflag & iflagMask) == (actual.c_iflag & iflagMask) &&
           (wanted.c_lflag & lflagMask) == (actual.c_lflag & lflagMask) &&
           (actual.c_oflag & OPOST) == 0 && cfgetispeed(&actual) == B9600 &&
           cfgetospeed(&actual) == B9600 && actual.c_cc[VMIN] == 0 && actual.c_cc[VTIME] == 0;
}

}  // namespace

SerialPort::~SerialPort() { Close(); }

bool SerialPort::Open(const std::string& device)
{
    // Reopening releases the old descriptor and its lock first, so a failed Open leaves the port
    // closed, not on the previous device.
    Close();
    if (device.empty())
        return false;
    // O_NONBLOCK keeps open() from waiting for a carrier, and later lets Write see a full queue as
    // EAGAIN instead of blocking past its deadline.
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    // flock holds even against root, whom TIOCEXCL does not stop.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd_, TIOCEXCL) != 0) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    termios current{};
    termios applied{};
    bool ok = ::tcgetattr(fd_, &current) == 0;
    // If tcgetattr() failed this is built from zeros, but it is never applied, since ok is already
    // false.
    const termios wanted = RawLineSettings(current);
    ok = ok && ::tcsetattr(fd_, TCSANOW, &wanted) == 0 && ::tcgetattr(fd_, &applied) == 0 &&
         SameLineSettings(wanted, applied);
    if (!ok) {
        // Exclusive mode is on by now, so Close() must undo it; a bare ::close() would not.
        Close();
        return false;
    }
    Purge();
    return true;
}

void SerialPort::Close()
{
    if (fd_ < 0)
        return;
    // Without this the next open of the device would be refused.
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    // -1 marks the port as closed; Read, Write and Purge test for it.
    fd_ = -1;
}

void SerialPort::Purge()
{
    if (fd_ >= 0)
        ::tcflush(fd_, TCIOFLUSH);
}

SerialPort::Status SerialPort::Read(void* buffer, std::size_t count, int interByteMs, int totalMs,
                                    std::size_t* received)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t got = 0;
    Status status = Status::Ok;
    const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs);
    while (got < count) {
        if (fd_ < 0) {
            status = Status::Failed;
            break;
        }
        int wait = MillisecondsLeft(deadline);
        // The first byte may take the whole of totalMs, later ones only interByteMs. With 1000 and
        // 50, a first byte at 980 ms leaves 20 ms for the next, not 50.
        if (got > 0 && interByteMs < wait)
            wait = interByteMs;
        pollfd p{fd_, POLLIN, 0};
        const int n = ::poll(&p, 1, wait);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            status = Status::Failed;
            break;
        }
        if (n == 0) {
            status = Status::TimedOut;
            break;
        }
        // Tested before any hang-up flag, so bytes that arrived ahead of a hang-up are still
        // delivered.
        if (p.revents & POLLIN) {
            const ssize_t r = ::read(fd_, out + got, count - got);
            if (r > 0) {
                got += static_cast<std::size_t>(r);
                continue;
            }
            if (r < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            status = Status::Failed;
            break;
        }
        status = Status::Failed;  // hang-up or error without data
        break;
    }
    // Set on time-out and failure too, so the caller can tell a partial answer from silence.
    if (received)
        *received = got;
    return status;
}

SerialPort::Status SerialPort::Write(const void* buffer, std::size_t count, int totalMs)
{
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::size_t sent = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs);
    while (sent < count) {
        if (fd_ < 0)
            return Status::Failed;
        // Writing is tried first; poll() is reached only when the queue takes nothing.
        const ssize_t w = ::write(fd_, in + sent, count - sent);
        if (w > 0) {
            sent += static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0 && errno != EAGAIN)
            return Status::Failed;
        pollfd p{fd_, POLLOUT, 0};
        const int n = ::poll(&p, 1, MillisecondsLeft(deadline));
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            return Status::TimedOut;
        if (n < 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return Status::Failed;
    }
    // Draining shares the same deadline, so TimedOut can also mean that every byte was queued but
    // some had not left.
    return WaitUntilSent(deadline);
}

SerialPort::Status SerialPort::WaitUntilSent(std::chrono::steady_clock::time_point deadline)
{
    // write() returns once the bytes are queued, but the protocol's waits and
    // reply time-outs count from when they have left. tcdrain() could block
    // for ever on a stuck adapter, so the queue is watched against the deadline.
    for (;;) {
        int queued = 0;
        // A device that cannot report its queue counts as sent.
        if (::ioctl(fd_, TIOCOUTQ, &queued) < 0)
            return errno == ENOTTY || errno == EINVAL ? Status::Ok : Status::Failed;
        if (queued <= 0)
            return Status::Ok;
        if (Clock::now() >= deadline)
            return Status::TimedOut;
        // At 9600 baud a byte of 10 bits takes about 1.04 ms, so half a millisecond looks about
        // twice per byte.
        timespec pause{0, 500'000};
        ::nanosleep(&pause, nullptr);
    }
}

}  // namespace platform
