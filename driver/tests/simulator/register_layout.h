// Where the simulated registers keep what identification reads: firmware
// tags, serial numbers, shift and control-tape states, the goods base type and
// the route area, per model 1..5.
#pragma once

#include <cstdint>
#include <string>

namespace vemtar9::sim {

constexpr std::uint32_t MemorySize = 0x10000;
constexpr std::uint16_t FirmwareTagAddress = 0xFFFC;
constexpr std::uint16_t SerialAddress = 0x0000;

// The 4 tag bytes of a model's firmware.
std::string FirmwareTag(int model);
bool IsTradingModel(int model);
std::uint16_t ShiftStateAddress(int model);
// 0 on trading models, which keep no control tape.
std::uint16_t TapeStateAddress(int model);
// Goods base type byte of the trading models; 0 elsewhere.
std::uint16_t TovarBaseTypeAddress(int model);
// Card base boundary of model 3 (2 bytes big-endian).
constexpr std::uint16_t CardBoundaryAddress = 0x0033;
// Route area of the transport models; 0 elsewhere.
std::uint16_t MarchAreaStart(int model);
std::uint16_t MarchAreaEnd(int model);

}  // namespace vemtar9::sim
