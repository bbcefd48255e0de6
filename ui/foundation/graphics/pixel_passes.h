// Per-pixel passes over 32-bit pixel arrays (blue, green, red, alpha bytes;
// rows bottom-up): lightening, the disabled and grey looks, opacity,
// masks, hatching and clearing, and the rule that blends a colour into a
// pixel. Transparent pixels (the transparent background value, or a colour
// of the transparent list) are left alone unless a pass says otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/colors.h"
#include "ui/foundation/core/bitmap_pixels.h"

namespace foundation {

enum TcxPixelPass : int {
    ppLighten = 0,
    ppDisable = 1,
    ppGreyAverage = 2,
    ppOpaque = 3,
    ppMask = 4,
    ppGrey = 5,
    ppGreySecondWeights = 6,
    ppOpacityFromTransparency = 7,
    ppHatch = 8,
    ppClear = 9,
    ppClearAlpha = 10,
};

struct TcxHatchParams {
    std::uint32_t color1 = 0;  // pixels, alpha included
    std::uint32_t color2 = 0;
    std::uint8_t alpha1 = 255;  // constant alpha each colour is blended with
    std::uint8_t alpha2 = 255;
    int step = 1;  // in pixels; steps below 1 count as 1
};

struct TcxPassContext {
    // Compared with all 32 bits of a pixel.
    std::uint32_t transparentBkColor = 0;
    // RGB colours (red in the low byte) compared with a pixel's colour part.
    const std::vector<platform::COLORREF>* transparentColors = nullptr;
    TcxHatchParams hatch;
};

// Blends `color` (a pixel whose alpha is its own opacity) into `pixel` with
// the constant alpha k (0..255): f = k / 255, d = f x alpha, e = 1 - d / 255;
// each channel round(f x C + e x P), the alpha round(d + e x P alpha).
// In whole numbers over 255 x 255: f x C = 255 k C / 65025 and e x P =
// P (65025 - k alpha) / 65025; the denominator is odd, so no sum falls on a
// half and adding half of it rounds.
inline std::uint32_t BlendColorIntoPixel(std::uint32_t pixel, std::uint32_t color, std::uint32_t constantAlpha) {
    const std::uint32_t k = constantAlpha > 255 ? 255 : constantAlpha;
    const std::uint32_t keep = 65025 - k * (color >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t v = (255 * k * ((color >> shift) & 0xFF) + ((pixel >> shift) & 0xFF) * keep + 32512) / 65025;
        out |= (v > 255 ? 255 : v) << shift;
    }
    return out;
}

// Runs the pass over width x height pixels (row 0 at the bottom).
void ApplyPixelPass(TRGBColors& pixels, int width, int height, TcxPixelPass pass, const TcxPassContext& context);

}  // namespace foundation
