// Quarter turns and mirrors of bitmaps.
#include "ui/foundation/graphics/bitmap_rotation.h"

#include <utility>

#include "platform/forms/bitmap.h"

namespace foundation {

// Moves each source pixel to its turned or mirrored place in a second array. RotateBitmap wraps
// this for a bitmap: it reads the pixels top-down, turns them, resizes the bitmap and writes them
// back.
void RotatePixels(const TRGBColors& source, int& width, int& height, int rotation, bool mirror, TRGBColors& result) {
    const int w = width, h = height;
    // Only the low two bits count, so 5 acts as 1 and -1 as 3.
    rotation &= 3;
    const bool quarter = rotation == 1 || rotation == 2;
    const int rw = quarter ? h : w;
    result.assign(source.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int nx = x, ny = y;
            switch (rotation) {
                case 0:
                    if (mirror) ny = h - 1 - y;
                    break;
                case 1:
                    nx = y;
                    ny = mirror ? x : w - 1 - x;
                    break;
                case 2:
                    nx = h - 1 - y;
                    ny = mirror ? w - 1 - x : x;
                    break;
                default:
                    nx = w - 1 - x;
                    ny = mirror ? y : h - 1 - y;
                    break;
            }
            // The target row length is rw, not w: turning a 3 x 2 picture with rotation 1 sends
            // (0, 1) to (1, 2), index 2 * 2 + 1 = 5.
            result[static_cast<std::size_t>(ny) * rw + nx] = source[static_cast<std::size_t>(y) * w + x];
        }
    if (quarter) std::swap(width, height);
}

void RotateBitmap(platform::TBitmap* bitmap, int rotation, bool mirror) {
    if (!bitmap || bitmap->Empty() || ((rotation & 3) == 0 && !mirror)) return;
    TRGBColors pixels;
    if (!GetBitmapPixels(*bitmap, pixels, true)) return;
    int width = bitmap->Width(), height = bitmap->Height();
    TRGBColors turned;
    RotatePixels(pixels, width, height, rotation, mirror, turned);
    // The size must change before the write, because the turned array is laid out for the new
    // width and height.
    bitmap->SetSize(width, height);
    PutBitmapPixels(*bitmap, turned, true);
    bitmap->SetModified(true);
}

}  // namespace foundation
