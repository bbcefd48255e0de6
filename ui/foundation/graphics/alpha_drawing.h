// Drawing 32-bit pictures with alpha into device contexts: the system's
// AlphaBlend when it is bound, else (and for smooth stretching) in
// software with the pixel blending rule; hatching a rectangle.
#pragma once

#include <cstdint>

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"

namespace platform {
class TBitmap;
}

namespace foundation {

// Binds AlphaBlend when the system offers it (start-up) and lets it go.
void BindAlphaBlend();
void UnbindAlphaBlend();
bool AlphaBlendAvailable();
// AlphaBlend with AC_SRC_OVER and AC_SRC_ALPHA (premultiplied source);
// false when unbound or failing.
bool CallAlphaBlend(platform::HDC dest, platform::HDC source, const platform::TRect& destRect, int constantAlpha,
                    const platform::TRect& sourceRect);
// The software path when AlphaBlend is unbound, on the platforms that need
// it, or when smooth is asked and the sizes differ: the destination area
// is read, the source brought to its size (Lanczos when smooth), the two
// blended and the result written back.
void DrawAlphaBitmap(platform::HDC dest, platform::HDC source, const platform::TRect& destRect, int constantAlpha,
                     bool smooth, const platform::TRect& sourceRect);
void DrawAlphaBitmap(platform::HDC dest, platform::TBitmap* source, const platform::TRect& destRect,
                     int constantAlpha, bool smooth, const platform::TRect& sourceRect);
// Blends each source pixel (premultiplied) into the destination pixel: the
// source scaled by the constant alpha, then the blending rule of the pixel
// passes at full strength, round(C' + (1 - alpha'/255) P) per channel, as
// the system's AlphaBlend does. Both arrays hold `count` pixels.
void BlendPixels(std::uint32_t* dest, const std::uint32_t* source, std::size_t count, int constantAlpha);
// The rectangle's content hatched (pass 8) with the colours, alphas and
// step.
void DrawHatched(platform::HDC dc, const platform::TRect& rect, platform::TColor color1, platform::TColor color2,
                 std::uint8_t alpha1, std::uint8_t alpha2, int step);

}  // namespace foundation
