// Where the simulated registers keep their data areas: the tariff table, the
// settings regions with their check bytes, the goods and card bases, the
// shift's dates, times and totals, the fiscal records and the control tape.
#pragma once

#include <cstdint>
#include <vector>

namespace vemtar9::sim {

class RegisterSimulator;

// Tariff table of models 4 and 5: 16 x 13 bytes, 6 x 3 baggage bytes, check byte.
constexpr std::uint16_t TarifAreaStart = 0xFE70;
constexpr std::uint16_t TarifAreaSize = 227;

// A region whose check byte the register verifies (start..end inclusive).
struct SettingsRegion {
    std::uint16_t start;
    std::uint16_t end;
    std::uint16_t check;
};
std::vector<SettingsRegion> SettingsRegions(int model);
// (sum of the region's bytes modulo 256) OR 1, from the simulator's memory.
std::uint8_t ExpectedCheckByte(const RegisterSimulator& simulator, const SettingsRegion& region);

// Goods base of models 1 and 3, card base of model 3.
constexpr std::uint16_t TovarBaseStart = 0x7A84;
std::uint16_t TovarCountAddress(int model);
constexpr std::uint16_t CardCountAddress = 0x0031;
std::uint16_t BaseAreaEnd(int model);
constexpr std::uint16_t MoneyScaleAddress = 0x0022;  // model 3

// Shift information: dates A and B (3 BCD bytes), time (2 BCD bytes).
std::uint16_t ShiftDateAAddress(int model);
std::uint16_t ShiftDateBAddress(int model);
std::uint16_t ShiftTimeAddress(int model);
constexpr std::uint16_t ShiftTotalsAddress = 0x00CD;  // model 2: four totals of 3 bytes

// Fiscal records of model 3 in fiscal memory; a free slot starts with 0xFF.
constexpr std::uint16_t FiscalRecordsStart = 0x0101;
constexpr std::uint16_t FiscalRecordSize = 13;

// Control tape of model 2.
constexpr std::uint16_t TapeCountAddress = 0x00A9;
constexpr std::uint16_t TapeStart = 0x00F0;
constexpr std::uint16_t TapeRecordSize = 9;

}  // namespace vemtar9::sim
