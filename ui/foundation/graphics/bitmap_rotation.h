// Turning and mirroring bitmaps by quarter turns. Pixel (x, y) of a W x H
// picture goes to: rotation 0 with mirror (x, H-1-y); 1 (y, W-1-x), a quarter
// turn counter-clockwise, with mirror (y, x); 2 (H-1-y, x), clockwise, with
// mirror (H-1-y, W-1-x); 3 (W-1-x, H-1-y), with mirror (W-1-x, y). Quarter
// turns exchange width and height; rotation 0 without mirror does nothing.
#pragma once

#include "ui/foundation/core/bitmap_pixels.h"

namespace platform {
class TBitmap;
}

namespace foundation {

// Top-down pixel arrays; `width` and `height` become the result's.
void RotatePixels(const TRGBColors& source, int& width, int& height, int rotation, bool mirror, TRGBColors& result);
void RotateBitmap(platform::TBitmap* bitmap, int rotation, bool mirror);

}  // namespace foundation
