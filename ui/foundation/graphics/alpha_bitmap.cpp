// The bitmap of the per-pixel passes.
#include "ui/foundation/graphics/alpha_bitmap.h"

#include <algorithm>

namespace foundation {

using namespace platform;

// Keeps the transparent colours and hatch settings for the pixel passes. A pass copies all pixels
// out, changes them using a context built from those settings, and writes them back; on an empty
// bitmap it does nothing, though the settings are still stored.
TcxAlphaBitmap::TcxAlphaBitmap(TObject* arg) : Derive(arg) {}

TcxAlphaBitmap::TcxAlphaBitmap(int width, int height) : Derive(nullptr) { SetSize(width, height); }

TcxAlphaBitmap::TcxAlphaBitmap(int width, int height, std::uint32_t transparentBkColor) : Derive(nullptr) {
    transparentBkColor_ = transparentBkColor;
    SetSize(width, height);
}

void TcxAlphaBitmap::Clear() {
    if (Empty()) return;
    // A background colour whose top byte is zero is not used as it stands: the bitmap is filled
    // with plain zeros instead.
    const std::uint32_t fill = (transparentBkColor_ >> 24) != 0 ? transparentBkColor_ : 0;
    SetPixels(TRGBColors(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()), fill));
}

void TcxAlphaBitmap::SetTransparentColor(TColor color) {
    // Each call replaces the earlier transparent colours, so just one is in force afterwards.
    transparentColors_.Clear();
    const COLORREF rgb = ColorToRGB(color);
    transparentColors_.Add(rgb);
    transparentBkColor_ = ColorToRGBQuad(static_cast<TColor>(rgb), 0);
    RunPass(ppOpacityFromTransparency);
}

void TcxAlphaBitmap::SetHatch(TColor color1, TColor color2, std::uint8_t alpha1, std::uint8_t alpha2, int step) {
    hatch_.color1 = ColorToRGBQuad(color1, 255);
    hatch_.color2 = ColorToRGBQuad(color2, 255);
    hatch_.alpha1 = alpha1;
    hatch_.alpha2 = alpha2;
    hatch_.step = std::max(1, step);
    RunPass(ppHatch);
}

TcxPassContext TcxAlphaBitmap::Context() const {
    TcxPassContext context;
    context.transparentBkColor = transparentBkColor_;
    context.transparentColors = &transparentColors_.Colors();
    context.hatch = hatch_;
    return context;
}

bool TcxAlphaBitmap::IsTransparentPixel(std::uint32_t pixel) const {
    // Runs the mask pass on a single pixel, so the answer follows the same rule as a whole-bitmap
    // mask.
    TRGBColors one{pixel};
    ApplyPixelPass(one, 1, 1, ppMask, Context());
    return one[0] != 0;
}

void TcxAlphaBitmap::RunPass(TcxPixelPass pass) {
    if (Empty()) return;
    TRGBColors pixels;
    GetPixels(pixels);
    ApplyPixelPass(pixels, Width(), Height(), pass, Context());
    SetPixels(pixels);
}

}  // namespace foundation
