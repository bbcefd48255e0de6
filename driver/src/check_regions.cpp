// The memory regions whose check byte the register verifies.
#include "check_regions.h"

#include "protocol.h"

namespace vemtar9 {

// Maps a model number to a fixed list of address regions and rewrites the check byte of one region
// at a time, so refreshing a whole model means passing each listed region in turn.
const std::vector<CheckRegion>& CheckRegionsOf(std::uint8_t model)
{
    // Static storage keeps the returned reference valid after the call, also for the empty list.
    static const std::vector<CheckRegion> none;
    static const std::vector<CheckRegion> model1 = {{0x0005, 0x0057, 0x0058}};
    static const std::vector<CheckRegion> model2 = {{0x0005, 0x005D, 0x005E}};
    static const std::vector<CheckRegion> model3 = {
        {0x0005, 0x0034, 0x0035}, {0x798A, 0x79E3, 0x79E4}, {0x79E5, 0x7A1C, 0x7A1D}};
    static const std::vector<CheckRegion> models45 = {{0x0005, 0x005D, 0x005E}, {0xFE70, 0xFFDD, 0xFFDE}};
    switch (model) {
    case 1: return model1;
    case 2: return model2;
    case 3: return model3;
    case 4:
    case 5: return models45;
    default: return none;
    }
}

bool RefreshCheckRegion(TCOMPort& port, const CheckRegion& region)
{
    return WriteRegionChecksum(port, region.start, region.end, region.check);
}

}  // namespace vemtar9
