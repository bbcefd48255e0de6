// Pixel rows of any bitmap as 32-bit values, shared by the encoders. Internal.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

// Top-down 0xAARRGGBB pixels (alpha as stored in 32-bit bitmaps, 0xFF for
// other depths); false for a bad handle.
bool BitmapPixels(HBITMAP bmp, int* w, int* h, std::vector<std::uint32_t>& px);
// A new top-down DIB section of the depth; bits receives its memory.
HBITMAP NewTopDownDIB(int w, int h, int bpp, void** bits);

}  // namespace platform::gdi
