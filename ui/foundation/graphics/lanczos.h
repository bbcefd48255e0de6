// High-quality resampling of 32-bit pixels with a Lanczos-3 filter, as two
// separable passes whose weights are kept in contributor lists, and the
// bitmap-level stretch that uses it (or the system's HALFTONE stretch).
#pragma once

#include <cstdint>
#include <vector>

namespace platform {
class TBitmap;
}

namespace foundation {

struct TContributor {
    int pixel;   // source index
    int weight;  // out of 256
};
using TContributorArray = std::vector<TContributor>;
struct TContributors {
    int n = 0;
    TContributorArray p;
};
using TContributorList = std::vector<TContributors>;

// The weights of each of `destSize` destinations over `sourceSize` sources,
// adding up to 256. Sources outside 0..sourceSize-1 are mirrored until
// they are inside.
TContributorList LanczosContributors(int sourceSize, int destSize);

// Pixels are rows of width values, every channel (alpha too) filtered. An
// empty source or destination leaves `dest` untouched.
void LanczosResample(const std::uint32_t* source, int sw, int sh, std::uint32_t* dest, int dw, int dh);

// Stretches the whole source over the whole destination: in software with
// the filter when asked (or on systems outside the NT family), else with
// StretchBlt in HALFTONE mode.
void SmoothStretchBitmap(platform::TBitmap* dest, platform::TBitmap* source, bool software);

}  // namespace foundation
