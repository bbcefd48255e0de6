// The register protocol: command frames, checksums, block transfers, the
// region checksum and the route-list commands.
#include "protocol.h"

#include "com_port.h"
#include "library_state.h"
#include "model_tables.h"
#include "vemtar9.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vemtar9 {

namespace {

// Fixed waits of the protocol, in milliseconds.
constexpr int WaitBeforeFrame = 20;
// Pause between the steps of one exchange: after a frame, and between sent data and the answer to
// it.
constexpr int WaitBetweenSteps = 5;
constexpr int WaitMarchCount = 300;
// Multiplied by the number of routes already stored, so the wait before the answer to a new route
// grows with the list.
constexpr int WaitMarchEntryPerRoute = 25;
constexpr int WaitMarchEntry = 50;
// The register drops a command whose bytes stop coming after 200 ms of
// silence; the line must be quiet for longer before a fresh frame. A line
// that keeps talking for two seconds is given up.
constexpr int ResyncQuietMs = 300;
constexpr int ResyncGiveUpMs = 2000;

constexpr std::uint8_t TradingReadReply = 0x15;
constexpr std::uint8_t TradingWriteReply = 0x2A;
constexpr std::uint8_t FiscalReadReply = 0x16;
// One-byte answer to a transport write that WritePart reports as an open shift; other nonzero
// answers count as a failed memory write.
constexpr std::uint8_t TransportShiftOpenReply = 0xAA;
// Comes in the place of a body address, so AddMarchEntry must test for it before it checks the
// range.
constexpr std::uint16_t MarchExistsReply = 0xFFFF;

// The family is looked up anew on each call, so the register must have been identified before any
// exchange here.
bool Trading() { return IsTradingFamily(Identified().model); }

bool ReplyAccepted(const std::uint8_t* reply, std::uint8_t marker)
{
    return reply[0] == marker || reply[10] == FrameChecksum(reply);
}

// Data bytes and their check byte; false with error `badCheckError` when the
// check byte is wrong.
bool ReadCheckedData(TCOMPort& port, std::uint8_t* buffer, std::uint16_t count,
                     std::uint8_t badCheckError)
{
    // The check byte follows the data directly and is not part of `count`. The buffer is already
    // filled when the check fails, so a caller must not use its contents after false.
    std::uint8_t check = 0;
    if (!port.ReadBlock(buffer, count) || !port.ReadBlock(&check, 1))
        return false;
    if (check != DataChecksum(buffer, count)) {
        SetError(badCheckError);
        return false;
    }
    return true;
}

// Sends one run of bytes that WriteMemory has already cut at the page boundary. The steps are the
// command frame, the data with its check byte, then the answer, whose form depends on the family:
// a whole frame from trading models, a single byte from transport models.
bool WritePart(TCOMPort& port, const std::uint8_t* buffer, std::uint16_t address, std::uint16_t count)
{
    const bool trading = Trading();
    if (!SendCommand(port, trading ? CmdTradingMemory : CmdTransportMemory, DirWrite, count, address))
        return false;
    Wait(WaitBetweenSteps);
    // The frame announces only `count` bytes; the check byte goes out on top of them. It is the
    // plain sum, not the complement that closes a frame.
    const std::uint8_t check = DataChecksum(buffer, count);
    if (!port.WriteBlock(buffer, count) || !port.WriteBlock(&check, 1))
        return false;
    Wait(WaitBetweenSteps);
    if (trading) {
        std::array<std::uint8_t, FrameSize> reply{};
        if (!port.ReadBlock(reply.data(), FrameSize))
            return false;
        if (!ReplyAccepted(reply.data(), TradingWriteReply)) {
            SetError(VEMTAR9_ERR_MEMORY_WRITE);
            return false;
        }
        return true;
    }
    std::uint8_t answer = 0;
    if (!port.ReadBlock(&answer, 1))
        return false;
    if (answer == 0)
        return true;
    SetError(answer == TransportShiftOpenReply ? VEMTAR9_ERR_SHIFT_OPEN : VEMTAR9_ERR_MEMORY_WRITE);
    return false;
}

}  // namespace

std::uint8_t FrameChecksum(const std::uint8_t* frame)
{
    // The operand is promoted to int before the complement, so the cast keeps just the low byte. A
    // transport read of 32 bytes at 0x1200 has the bytes 01 00 00 20 12 and zeros, which sum to
    // 0x33, and the frame ends with 0xCC.
    return static_cast<std::uint8_t>(~DataChecksum(frame, 10));
}

std::uint8_t DataChecksum(const std::uint8_t* block, std::size_t n)
{
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum = static_cast<std::uint8_t>(sum + block[i]);
    return sum;
}

std::uint16_t RegionSum16(const std::uint8_t* bytes, std::size_t n)
{
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum = static_cast<std::uint16_t>(sum + bytes[i]);
    return sum;
}

std::uint8_t RegionCheckByte(std::uint16_t regionSum)
{
    // Setting the lowest bit makes the result odd and therefore never zero: a sum of 0x1234 gives
    // 0x35, and 0x0200 gives 0x01.
    return static_cast<std::uint8_t>((regionSum & 0xFF) | 1);
}

void BuildFrame(std::uint8_t* frame, std::uint8_t command, std::uint8_t direction,
                std::uint16_t length, std::uint16_t address, std::uint8_t model)
{
    frame[0] = command;
    frame[1] = direction;
    // Length and address both travel high byte first.
    frame[2] = static_cast<std::uint8_t>(length >> 8);
    frame[3] = static_cast<std::uint8_t>(length);
    frame[4] = static_cast<std::uint8_t>(address >> 8);
    frame[5] = static_cast<std::uint8_t>(address);
    frame[6] = IsTradingFamily(model) ? 0xF0 : 0x00;
    frame[7] = frame[8] = frame[9] = 0;
    // Must stay the last assignment, because the checksum covers bytes 0 to 9.
    frame[10] = FrameChecksum(frame);
}

// Sends the frame and, for the transport family, also takes the register's first answer. Trading
// models get no such step here; a reply frame of theirs is left for the caller to read.
bool SendCommand(TCOMPort& port, std::uint8_t command, std::uint8_t direction,
                 std::uint16_t length, std::uint16_t address)
{
    Wait(WaitBeforeFrame);
    std::array<std::uint8_t, FrameSize> frame{};
    BuildFrame(frame.data(), command, direction, length, address, Identified().model);
    if (!port.WriteBlock(frame.data(), FrameSize))
        return false;
    if (Trading())
        return true;
    Wait(WaitBetweenSteps);
    std::uint8_t echo = 0;
    if (!port.ReadBlock(&echo, 1))
        return false;
    // A transport register confirms a command by returning the frame's own checksum byte, so any
    // other value means that the frame was not accepted.
    if (echo != frame[10]) {
        SetError(VEMTAR9_ERR_COMMAND);
        return false;
    }
    return true;
}

// Both families end with the data and its check byte, but reach that point differently. A trading
// model sends a reply frame at once, while a transport model must first be sent filler bytes.
bool ReadMemory(TCOMPort& port, std::uint8_t* buffer, std::uint16_t address, std::uint16_t count)
{
    const bool trading = Trading();
    if (!SendCommand(port, trading ? CmdTradingMemory : CmdTransportMemory, DirRead, count, address))
        return false;
    Wait(WaitBetweenSteps);
    std::array<std::uint8_t, FrameSize> reply{};
    if (trading) {
        if (!port.ReadBlock(reply.data(), FrameSize))
            return false;
        if (!ReplyAccepted(reply.data(), TradingReadReply)) {
            SetError(VEMTAR9_ERR_COMMAND);
            return false;
        }
    } else {
        // The register clocks its data out against as many zero bytes.
        const std::vector<std::uint8_t> zeros(count, 0);
        // Zero is also the correct DataChecksum of an all-zero block.
        const std::uint8_t check = 0;
        if (!port.WriteBlock(zeros.data(), count) || !port.WriteBlock(&check, 1))
            return false;
        Wait(WaitBetweenSteps);
        // The reply frame stands before the data and has to be taken off the line, or
        // ReadCheckedData would take its 11 bytes for the start of the block.
        if (!port.ReadBlock(reply.data(), FrameSize))
            return false;
    }
    return ReadCheckedData(port, buffer, count, VEMTAR9_ERR_MEMORY_READ);
}

bool ReadFiscalMemory(TCOMPort& port, std::uint8_t* buffer, std::uint16_t address,
                      std::uint16_t count)
{
    if (!SendCommand(port, CmdFiscalMemory, DirRead, count, address))
        return false;
    if (Identified().model != 3)
        return true;
    Wait(WaitBetweenSteps);
    std::array<std::uint8_t, FrameSize> reply{};
    if (!port.ReadBlock(reply.data(), FrameSize))
        return false;
    if (!ReplyAccepted(reply.data(), FiscalReadReply)) {
        SetError(VEMTAR9_ERR_COMMAND);
        return false;
    }
    return ReadCheckedData(port, buffer, count, VEMTAR9_ERR_FISCAL_READ);
}

bool WriteMemory(TCOMPort& port, const std::uint8_t* buffer, std::uint16_t address,
                 std::uint16_t count)
{
    // Bytes left in the page of `address`. For 32 bytes at 0x1FF8 this is 8, so 8 bytes go to
    // 0x1FF8 and 24 to 0x2000. One cut is enough because a block is no longer than a page.
    const std::uint16_t first = static_cast<std::uint16_t>(PageSize - address % PageSize);
    if (first >= count)
        return WritePart(port, buffer, address, count);
    // The second part is sent only after the first was accepted; if the second fails, the first
    // stays written.
    return WritePart(port, buffer, address, first) &&
           WritePart(port, buffer + first, static_cast<std::uint16_t>(address + first),
                     static_cast<std::uint16_t>(count - first));
}

bool WriteRegionChecksum(TCOMPort& port, std::uint16_t start, std::uint16_t end,
                         std::uint16_t checkAddress)
{
    std::uint16_t sum = 0;
    std::vector<std::uint8_t> piece(BlockLimit());
    // The counter is 32 bits wide so that a region ending at 0xFFFF can finish: a 16-bit address
    // would wrap to 0 and never pass `end`.
    for (std::uint32_t address = start; address <= end;) {
        const auto n = static_cast<std::uint16_t>(std::min<std::uint32_t>(BlockLimit(), end - address + 1u));
        if (!ReadMemory(port, piece.data(), static_cast<std::uint16_t>(address), n))
            return false;
        // Adding the sums of the pieces modulo 65536 gives the same result as one sum over the
        // whole region, so the piece size does not matter.
        sum = static_cast<std::uint16_t>(sum + RegionSum16(piece.data(), n));
        address += n;
    }
    const std::uint8_t check = RegionCheckByte(sum);
    return WriteMemory(port, &check, checkAddress, 1);
}

bool ResynchroniseLine(TCOMPort& port)
{
    if (port.AwaitQuiet(ResyncQuietMs, ResyncGiveUpMs))
        return true;
    SetError(VEMTAR9_ERR_PORT_READ);
    return false;
}

bool GetMarchCount(TCOMPort& port, std::uint8_t& count)
{
    if (!SendCommand(port, CmdMarchList, DirRead, 0, 0))
        return false;
    Wait(WaitMarchCount);
    // Only the first byte is the count, but both are read so that the second is not taken for the
    // answer to the next command.
    std::uint8_t reply[2] = {};
    if (!port.ReadBlock(reply, 2))
        return false;
    count = reply[0];
    return true;
}

// The list is checked for space first, then the header is sent and the register answers with the
// body's address. That address is checked here before a caller writes to it.
bool AddMarchEntry(TCOMPort& port, const std::uint8_t* header, std::uint8_t headerLength,
                   std::uint16_t bodySize, std::uint16_t& address, bool* sent)
{
    if (sent)
        *sent = false;
    std::uint8_t stored = 0;
    if (!GetMarchCount(port, stored))
        return false;
    const ModelTable& table = CurrentModelTable();
    if (stored >= table.maxMarchs) {
        SetError(VEMTAR9_ERR_TOO_MANY_MARCHS);
        return false;
    }
    // The announced length leaves out the check byte, as in a memory write: a header of 12 bytes
    // is announced as 11. The header must therefore hold at least one byte.
    if (!SendCommand(port, CmdMarchList, DirWrite, static_cast<std::uint16_t>(headerLength - 1), 0) ||
        !port.WriteBlock(header, headerLength))
        return false;
    // Set before the answer is awaited, because from here on a failure no longer means that the
    // register ignored the header.
    if (sent)
        *sent = true;
    // With 10 stored routes this waits 25 * 10 + 50 = 300 ms.
    Wait(WaitMarchEntryPerRoute * stored + WaitMarchEntry);
    std::uint8_t reply[2] = {};
    if (!port.ReadBlock(reply, 2))
        return false;
    address = static_cast<std::uint16_t>(reply[0] << 8 | reply[1]);
    if (address == MarchExistsReply) {
        SetError(VEMTAR9_ERR_MARCH_EXISTS);
        return false;
    }
    // The sum is taken in 32 bits, so a body of 0x20 bytes at 0xFFF0 gives 0x10010 and is refused
    // instead of wrapping to a small address. A body may end exactly at marchAreaEnd.
    if (address < table.marchAreaStart ||
        static_cast<std::uint32_t>(address) + bodySize > table.marchAreaEnd) {
        SetError(VEMTAR9_ERR_NO_ROOM);
        return false;
    }
    Wait(WaitMarchEntry);
    return true;
}

bool CommitMarchs(TCOMPort& port)
{
    if (!SendCommand(port, CmdMarchCommit, DirWrite, 0, 0xFFFF))
        return false;
    std::uint8_t answer = 0xFF;
    if (!port.ReadBlock(&answer, 1))
        return false;
    if (answer != 0) {
        SetError(VEMTAR9_ERR_COMMAND);
        return false;
    }
    return true;
}

}  // namespace vemtar9
