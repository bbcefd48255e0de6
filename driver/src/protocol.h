// The register protocol: 11-byte command frames, checksums, block reads and
// writes of register memory, the fiscal memory read, the region checksum and
// the route-list commands. The protocol family follows the model of the last
// identification: trading (models 1 and 3) or transport (2, 4 and 5).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vemtar9 {

class TCOMPort;

constexpr int FrameSize = 11;

// Command bytes.
constexpr std::uint8_t CmdTradingMemory = 0xA1;
constexpr std::uint8_t CmdTransportMemory = 0x01;
constexpr std::uint8_t CmdFiscalMemory = 0xA2;
constexpr std::uint8_t CmdMarchList = 0x04;
constexpr std::uint8_t CmdMarchCommit = 0x05;

constexpr std::uint8_t DirRead = 0;
constexpr std::uint8_t DirWrite = 1;

constexpr std::uint16_t PageSize = 4096;

// Bitwise complement of the sum of bytes 0..9.
std::uint8_t FrameChecksum(const std::uint8_t* frame);
// Sum of n bytes modulo 256.
std::uint8_t DataChecksum(const std::uint8_t* block, std::size_t n);
// Sum of n bytes modulo 65536.
std::uint16_t RegionSum16(const std::uint8_t* bytes, std::size_t n);
// (sum modulo 256) OR 1: the check byte the register expects after a region.
std::uint8_t RegionCheckByte(std::uint16_t regionSum);

// Fills an 11-byte frame; byte 6 follows the family of `model`.
void BuildFrame(std::uint8_t* frame, std::uint8_t command, std::uint8_t direction,
                std::uint16_t length, std::uint16_t address, std::uint8_t model);

bool SendCommand(TCOMPort& port, std::uint8_t command, std::uint8_t direction,
                 std::uint16_t length, std::uint16_t address);

// Count at most the block size.
bool ReadMemory(TCOMPort& port, std::uint8_t* buffer, std::uint16_t address, std::uint16_t count);
// Model 3 only; on other models it sends the frame and reports success.
bool ReadFiscalMemory(TCOMPort& port, std::uint8_t* buffer, std::uint16_t address,
                      std::uint16_t count);
// Count at most the block size; split at the 4096-byte page boundary.
bool WriteMemory(TCOMPort& port, const std::uint8_t* buffer, std::uint16_t address,
                 std::uint16_t count);
// Reads start..end inclusive and writes their region check byte at checkAddress.
bool WriteRegionChecksum(TCOMPort& port, std::uint16_t start, std::uint16_t end,
                         std::uint16_t checkAddress);

// Before a frame that follows a failed exchange: discards what the line
// holds and waits until it has been quiet for longer than the register takes
// to drop a command whose bytes stopped coming, so that the register listens
// for a new frame and no late reply byte is taken for an answer to it. False
// (error 22) when the line does not fall quiet.
bool ResynchroniseLine(TCOMPort& port);

// Route-list commands of the transport family.
bool GetMarchCount(TCOMPort& port, std::uint8_t& count);
// Sends a stored route header (with its check byte) for the register to place
// at the end of its list; `address` receives where the body goes. `sent`, when
// given, tells whether the header reached the register (which may then have
// placed the route even though the call failed).
bool AddMarchEntry(TCOMPort& port, const std::uint8_t* header, std::uint8_t headerLength,
                   std::uint16_t bodySize, std::uint16_t& address, bool* sent = nullptr);
// A register that answers anything but 0 gives error 24.
bool CommitMarchs(TCOMPort& port);

}  // namespace vemtar9
