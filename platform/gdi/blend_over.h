// Premultiplied pixels composited source-over onto a DC, with the same
// rounding as the image library's graphics, for small areas where setting
// up a composite costs more than the blend itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/gdi_types.h"

namespace platform {

// One pixel: premultiplied 0xAARRGGBB `source` over `dest`, each byte
// dest * (255 - source alpha) / 255 rounded to nearest plus source, at most
// 255.
std::uint32_t BlendPixelOver(std::uint32_t source, std::uint32_t dest);

// Draws the w x h premultiplied pixels (rows `stride` pixels apart) over the
// DC's logical rectangle (x, y, w, h) inside its clip. False, with nothing
// drawn, when the DC is not over a 32-bit surface.
bool BlendPremultipliedOver(HDC dc, int x, int y, int w, int h, const std::uint32_t* pixels,
                            std::ptrdiff_t stride);

}  // namespace platform
