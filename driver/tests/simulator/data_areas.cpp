// Where the simulated registers keep their data areas.
#include "data_areas.h"

#include "register_simulator.h"

namespace vemtar9::sim {

// Maps a model number to fixed addresses in the simulated memory and computes from that memory the
// check byte a region should hold. An unknown model has no settings regions.
std::vector<SettingsRegion> SettingsRegions(int model)
{
    switch (model) {
    case 1: return {{0x0005, 0x0057, 0x0058}};
    case 2: return {{0x0005, 0x005D, 0x005E}};
    case 3: return {{0x0005, 0x0034, 0x0035}, {0x798A, 0x79E3, 0x79E4}, {0x79E5, 0x7A1C, 0x7A1D}};
    case 4:
    case 5: return {{0x0005, 0x005D, 0x005E}, {0xFE70, 0xFFDD, 0xFFDE}};
    default: return {};
    }
}

std::uint8_t ExpectedCheckByte(const RegisterSimulator& simulator, const SettingsRegion& region)
{
    std::uint8_t sum = 0;
    // Both ends belong to the region, hence the + 1: 0x0005 to 0x0034 is 0x30 = 48 bytes.
    for (std::uint8_t b : simulator.Peek(region.start, region.end - region.start + 1u))
        sum = static_cast<std::uint8_t>(sum + b);
    // The lowest bit is always set, so a region of zeros expects 0x01.
    return static_cast<std::uint8_t>(sum | 1);
}

std::uint16_t TovarCountAddress(int model) { return model == 1 ? 0x7A82 : 0x002F; }

std::uint16_t BaseAreaEnd(int model) { return model == 1 ? 0x7FFF : 0xFFF4; }

std::uint16_t ShiftDateAAddress(int model)
{
    switch (model) {
    case 1: return 0x00A4;
    case 3: return 0x009F;
    default: return 0x00C4;
    }
}

// Date B follows the three bytes of date A, and the time follows both: on model 1 they stand at
// 0x00A4, 0x00A7 and 0x00AA.
std::uint16_t ShiftDateBAddress(int model) { return static_cast<std::uint16_t>(ShiftDateAAddress(model) + 3); }

std::uint16_t ShiftTimeAddress(int model) { return static_cast<std::uint16_t>(ShiftDateAAddress(model) + 6); }

}  // namespace vemtar9::sim
