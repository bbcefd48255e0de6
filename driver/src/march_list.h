// Walking and changing the route list in a transport register's memory: the
// address of a stored route, block-wise reads and writes with progress, and
// closing the list with an end marker when an operation cannot finish.
#pragma once

#include <cstdint>

namespace vemtar9 {

class TCOMPort;

// Whether a stop request ends a transfer before its next piece, or the
// transfer, once begun, goes on to its end.
enum class StopRule { Honour, Ignore };

// Memory address of stored route `index` (0-based): error 37 when the
// register holds no such route.
bool GetMarchAddress(TCOMPort& port, std::uint8_t index, std::uint16_t& address);
// The 2-byte link of the stored route at `address`.
bool ReadMarchLink(TCOMPort& port, std::uint16_t address, std::uint16_t& link);

// n bytes at `address` in pieces of at most the block size, advancing the
// progress by each piece before it moves.
bool ReadPieces(TCOMPort& port, std::uint16_t address, std::uint8_t* out, std::uint32_t n, StopRule rule);
bool WritePieces(TCOMPort& port, std::uint16_t address, const std::uint8_t* data, std::uint32_t n,
                 StopRule rule);

// Writes the end marker at `address` and commits the list.
bool EndMarchList(TCOMPort& port, std::uint16_t address);
// The same after a failure, when the line may be out of step: each of at
// most MaxCloseAttempts tries comes after ResynchroniseLine.
bool CloseMarchList(TCOMPort& port, std::uint16_t address);
// CloseMarchList keeping the error code of the failure whatever happens.
void CloseMarchListAfterFailure(TCOMPort& port, std::uint16_t address);

constexpr int MaxCloseAttempts = 3;

}  // namespace vemtar9
