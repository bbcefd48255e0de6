// 32-bit pixel access to the class library's bitmaps: each pixel a blue,
// green, red, alpha byte quadruple in that memory order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/colors.h"
#include "platform/gdi/gdi_types.h"

namespace platform {
class TBitmap;
}

namespace foundation {

using TRGBColors = std::vector<std::uint32_t>;

// The colour resolved to RGB (system colours too), in pixel order, with
// `alpha` in the top byte.
std::uint32_t ColorToRGBQuad(platform::TColor color, std::uint8_t alpha = 0);
int BitmapBitsPerPixel(platform::TBitmap& bitmap);
void InitBitmapInfoHeader(platform::BITMAPINFOHEADER& header, int width, int height, bool topDown);

// False, touching nothing, for an empty bitmap or an array smaller than
// width x height pixels.
bool ReadBitmapBitsAsDIB(platform::TBitmap& bitmap, TRGBColors& colors, bool topDown);
bool WriteBitmapBitsAsDIB(platform::TBitmap& bitmap, const TRGBColors& colors, bool topDown);
// Sizes the array to width x height, then reads.
bool GetBitmapPixels(platform::TBitmap& bitmap, TRGBColors& colors, bool topDown);
// A 32-bit bitmap's scan lines, top row first; other formats leave the
// array untouched.
void GetBitmapPixelsByScanline(platform::TBitmap& bitmap, TRGBColors& colors);
bool PutBitmapPixels(platform::TBitmap& bitmap, const TRGBColors& colors, bool topDown);
// At least 32 bits per pixel and some pixel's alpha is not 0.
bool IsBitmapAlphaUsed(platform::TBitmap& bitmap);

}  // namespace foundation
