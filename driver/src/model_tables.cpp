// Per-model register addresses and limits.
#include "model_tables.h"

#include "library_state.h"

namespace vemtar9 {

namespace {

// The serial number lies at 0x0000 on every model; the control tape state of
// the trading models is read from 0x0000 as well.
constexpr ModelTable Tables[6] = {
    {},
    {.shiftState = 0x00A3, .tovarBaseType = 0x00AD, .tovarBaseStart = 0x7A84,
     .tovarCount = 0x7A82, .baseAreaEnd = 0x7FFF},
    {.shiftState = 0x00C3, .tapeState = 0x00C2, .marchAreaStart = 0x241A, .marchAreaEnd = 0x8000,
     .maxMarchs = 32, .marchLinkOffset = 10},
    {.shiftState = 0x009E, .tovarBaseType = 0x00A8, .tovarBaseStart = 0x7A84, .tovarCount = 0x002F,
     .cardCount = 0x0031, .cardBoundary = 0x0033, .baseAreaEnd = 0xFFF4, .moneyScale = 0x0022},
    {.shiftState = 0x00C3, .tapeState = 0x00C2, .marchAreaStart = 0x280A, .marchAreaEnd = 0xFE70,
     .maxMarchs = 127, .marchLinkOffset = 45},
    {.shiftState = 0x00C8, .tapeState = 0x00C7, .marchAreaStart = 0x280A, .marchAreaEnd = 0xFE70,
     .maxMarchs = 127, .marchLinkOffset = 45},
};

}  // namespace

const ModelTable& ModelTableOf(std::uint8_t model) { return Tables[model <= 5 ? model : 0]; }

// Looked up on each call, so the answer follows a new identification, while a reference kept from
// before still shows the former model.
const ModelTable& CurrentModelTable() { return ModelTableOf(Identified().model); }

// A result of 0 marks an unknown type, so test it before dividing by the size.
std::uint16_t TovarRecordSize(std::uint8_t tovarBaseType)
{
    switch (tovarBaseType) {
    case 1: return 14;
    case 2:
    case 3: return 28;
    default: return 0;
    }
}

// On model 3 both types fill the same space: 2440 * 14 = 1220 * 28 = 34160 bytes, from 0x7A84 up
// to 0xFFF4. Type 3 has a record size but no capacity here.
std::uint16_t TovarCapacity(std::uint8_t tovarBaseType, std::uint8_t model)
{
    if (tovarBaseType == 1 && model == 1)
        return 100;
    if (tovarBaseType == 1 && model == 3)
        return 2440;
    if (tovarBaseType == 2 && model == 3)
        return 1220;
    return 0;
}

std::uint16_t CardCapacity(std::uint8_t cardBaseType, std::uint8_t model)
{
    // 3415 cards of 10 bytes take 34150 bytes, so either maximum alone nearly uses up the area
    // goods and cards share.
    return cardBaseType == 1 && model == 3 ? 3415 : 0;
}

}  // namespace vemtar9
