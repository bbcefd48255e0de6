// A serial line over termios: raw 9600 baud 8N1 without flow control, held
// exclusively, with reads and writes that succeed only for the exact count.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace platform {

class SerialPort {
public:
    enum class Status { Ok, TimedOut, Failed };

    SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    ~SerialPort();

    // Opens the device, takes it for exclusive use, applies the line settings
    // and checks that the device kept them, then discards both directions.
    // False (with the port closed) when any step fails.
    bool Open(const std::string& device);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Discards what was received and not read, and what was written and not sent.
    void Purge();

    // Reads exactly count bytes. The first byte and the whole read must come
    // within totalMs; after a byte, the next must follow within interByteMs.
    // A vanished device (hang-up, I/O error) is Failed. `received` gets the
    // number of bytes that did arrive.
    Status Read(void* buffer, std::size_t count, int interByteMs, int totalMs,
                std::size_t* received = nullptr);

    // Writes exactly count bytes and waits until they have left, all within
    // totalMs.
    Status Write(const void* buffer, std::size_t count, int totalMs);

private:
    Status WaitUntilSent(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
};

}  // namespace platform
