// Tests of the serial port layer on pseudo-terminals: port names, line
// settings, exclusive use, exact-count reads with their time-outs, hang-up.
#include "platform/serial/com_port_names.h"
#include "platform/serial/serial_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

using platform::SerialPort;

// A pseudo-terminal, raw from creation; the test plays the far end on the master.
class Pty {
public:
    Pty()
    {
        termios raw{};
        cfmakeraw(&raw);
        char name[128] = {};
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow. A failed openpty therefore lets the test run on with an
        // empty path.
        EXPECT_EQ(openpty(&master_, &slave_, name, &raw, nullptr), 0);
        path_ = name;
    }
    ~Pty()
    {
        CloseMaster();
        if (slave_ >= 0)
            ::close(slave_);
    }
    const std::string& Path() const { return path_; }
    // The bytes go out in a single write that must take them whole. ASSERT leaves this function
    // but not the calling test, which goes on after a failure.
    void Send(const std::string& bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    // Blocks until count bytes have come, looping because one read may return fewer. On end of
    // file or an error the result is cut to what arrived, so a comparison in the test fails.
    std::string Receive(std::size_t count)
    {
        std::string bytes(count, '\0');
        std::size_t got = 0;
        while (got < count) {
            const ssize_t n = ::read(master_, bytes.data() + got, count - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
        return bytes;
    }
    void CloseMaster()
    {
        if (master_ >= 0)
            ::close(master_);
        // The reset keeps the destructor from closing the descriptor a second time, when its
        // number may already belong to another file.
        master_ = -1;
    }
    void CloseSlave()
    {
        ::close(slave_);
        slave_ = -1;
    }

private:
    int master_ = -1;
    // The fixture's own descriptor for the port's side, besides the one SerialPort opens by path.
    int slave_ = -1;
    std::string path_;
};

TEST(ComPortDevice, MapsPortsAndHonoursTheEnvironment)
{
    ::unsetenv("VEMTAR9_COM1");
    ::unsetenv("VEMTAR9_COM9");
    EXPECT_EQ(platform::ComPortDevice(1), "/dev/ttyS0");
    EXPECT_EQ(platform::ComPortDevice(9), "/dev/ttyS8");
    // Numbers just outside 1 to 9 give an empty name.
    EXPECT_EQ(platform::ComPortDevice(0), "");
    EXPECT_EQ(platform::ComPortDevice(10), "");
    ::setenv("VEMTAR9_COM9", "/dev/ttyUSB0", 1);
    EXPECT_EQ(platform::ComPortDevice(9), "/dev/ttyUSB0");
    ::setenv("VEMTAR9_COM9", "", 1);
    // A variable that is set but empty counts as unset, so port 9 falls back to its default name.
    EXPECT_EQ(platform::ComPortDevice(9), "/dev/ttyS8");
    ::unsetenv("VEMTAR9_COM9");
}

TEST(SerialPort, AppliesRawLineSettings)
{
    Pty pty;
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    // Line settings belong to the terminal and not to a descriptor, so a second descriptor sees
    // what Open applied. O_NOCTTY keeps the terminal from becoming the controlling one of the test
    // process.
    const int fd = ::open(pty.Path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    ::close(fd);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    // CSIZE masks a field of several bits, so the field is compared as a whole with CS8.
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL), 0u);
}

TEST(SerialPort, IsHeldExclusivelyUntilClosed)
{
    Pty pty;
    SerialPort first;
    SerialPort second;
    ASSERT_TRUE(first.Open(pty.Path()));
    EXPECT_FALSE(second.Open(pty.Path()));
    EXPECT_FALSE(second.IsOpen());
    // Close must give up the hold at once, and the object whose Open was refused must be usable
    // for another try.
    first.Close();
    EXPECT_TRUE(second.Open(pty.Path()));
}

TEST(SerialPort, MissingDeviceFails)
{
    SerialPort port;
    EXPECT_FALSE(port.Open("/dev/nonexistent-trevanto-port"));
    EXPECT_FALSE(port.Open(""));
}

TEST(SerialPort, ReadsExactCountAndKeepsTheRest)
{
    Pty pty;
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    pty.Send("abcdef");
    char buf[4] = {};
    ASSERT_EQ(port.Read(buf, 4, 50, 1000), SerialPort::Status::Ok);
    EXPECT_EQ(std::string(buf, 4), "abcd");
    // Six bytes were sent and four taken. The other two must still be there, so Read may neither
    // discard nor lose what lies beyond its count.
    ASSERT_EQ(port.Read(buf, 2, 50, 1000), SerialPort::Status::Ok);
    EXPECT_EQ(std::string(buf, 2), "ef");
}

TEST(SerialPort, ShortReadTimesOutWithWhatArrived)
{
    Pty pty;
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    pty.Send("ab");
    char buf[4] = {};
    std::size_t got = 0;
    EXPECT_EQ(port.Read(buf, 4, 50, 150, &got), SerialPort::Status::TimedOut);
    EXPECT_EQ(got, 2u);
}

TEST(SerialPort, GapLongerThanInterByteTimeOutEndsTheRead)
{
    Pty pty;
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    std::thread far([&] {
        pty.Send("ab");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        pty.Send("cd");
    });
    char buf[4] = {};
    std::size_t got = 0;
    // The pause of 200 ms is longer than the 50 ms between bytes but far below the 2000 ms total,
    // so the gap alone can end this read. EXPECT lets the test reach the join after a failure;
    // destroying a joinable thread would end the process.
    EXPECT_EQ(port.Read(buf, 4, 50, 2000, &got), SerialPort::Status::TimedOut);
    EXPECT_EQ(got, 2u);
    far.join();
}

TEST(SerialPort, PurgeDiscardsPendingInput)
{
    Pty pty;
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    pty.Send("stale");
    // Gives the bytes time to reach the port's input queue, so that Purge has something to
    // discard.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    port.Purge();
    pty.Send("x");
    char c = 0;
    ASSERT_EQ(port.Read(&c, 1, 50, 500), SerialPort::Status::Ok);
    EXPECT_EQ(c, 'x');
}

TEST(SerialPort, HangUpIsAFailedReadNotATimeOut)
{
    Pty pty;
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    pty.CloseSlave();
    // Closing the master hangs up the line while the port still has it open. The total of 1000 ms
    // leaves Read time to notice this before it could time out.
    pty.CloseMaster();
    char buf[2];
    EXPECT_EQ(port.Read(buf, 2, 50, 1000), SerialPort::Status::Failed);
}

TEST(SerialPort, WritesReachTheFarEnd)
{
    Pty pty;
    SerialPort port;
    ASSERT_TRUE(port.Open(pty.Path()));
    EXPECT_EQ(port.Write("hi", 2, 500), SerialPort::Status::Ok);
    EXPECT_EQ(pty.Receive(2), "hi");
    SerialPort closed;
    EXPECT_EQ(closed.Write("hi", 2, 500), SerialPort::Status::Failed);
}

}  // namespace
