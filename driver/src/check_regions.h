// The memory regions whose check byte the register verifies, per model, and
// their refresh after a change: the settings record, the tariff table and
// the goods and card bases all lie in them.
#pragma once

#include <cstdint>
#include <vector>

namespace vemtar9 {

class TCOMPort;

struct CheckRegion {
    std::uint16_t start;  // first byte
    std::uint16_t end;    // last byte
    std::uint16_t check;  // where the check byte goes
};

// The model's regions in the order first, second, third; none for models
// outside 1..5.
const std::vector<CheckRegion>& CheckRegionsOf(std::uint8_t model);

bool RefreshCheckRegion(TCOMPort& port, const CheckRegion& region);

}  // namespace vemtar9
