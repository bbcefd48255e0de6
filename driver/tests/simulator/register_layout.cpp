// Where the simulated registers keep what identification reads.
#include "register_layout.h"

namespace vemtar9::sim {

// Looks up firmware tags and memory addresses by model number, without any state of its own. For
// tape state, goods base type and route area, 0 means that the model has none.
std::string FirmwareTag(int model)
{
    switch (model) {
    case 1: return "1.3b";
    case 2: return "2.2b";
    case 3: return "1.4b";
    case 4: return "2.6b";
    // The length is given because the literal contains a zero byte; converted without it, the
    // string would end after three characters.
    case 5: return std::string("8.0\0", 4);
    default: return std::string(4, '\0');
    }
}

bool IsTradingModel(int model) { return model == 1 || model == 3; }

std::uint16_t ShiftStateAddress(int model)
{
    switch (model) {
    case 1: return 0x00A3;
    case 3: return 0x009E;
    case 5: return 0x00C8;
    default: return 0x00C3;
    }
}

std::uint16_t TapeStateAddress(int model)
{
    if (IsTradingModel(model))
        return 0;
    return model == 5 ? 0x00C7 : 0x00C2;
}

std::uint16_t TovarBaseTypeAddress(int model)
{
    switch (model) {
    case 1: return 0x00AD;
    case 3: return 0x00A8;
    default: return 0;
    }
}

std::uint16_t MarchAreaStart(int model)
{
    switch (model) {
    case 2: return 0x241A;
    case 4:
    case 5: return 0x280A;
    default: return 0;
    }
}

// The end is exclusive: on models 4 and 5 it is also the address where the tariff table starts.
std::uint16_t MarchAreaEnd(int model)
{
    switch (model) {
    case 2: return 0x8000;
    case 4:
    case 5: return 0xFE70;
    default: return 0;
    }
}

}  // namespace vemtar9::sim
