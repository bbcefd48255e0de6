// Drawing a glyph bitmap or an image of an image list through an
// off-screen bitmap: its transparent parts taken out, in one of six looks
// (normal, disabled, faded, grey, light, shadowed), blended over the
// background and copied to the destination.
#pragma once

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"

namespace platform {
class TBitmap;
class TCustomImageList;
}  // namespace platform

namespace foundation {

enum TcxImageDrawMode { idmNormal = 0, idmDisabled = 1, idmFaded = 2, idmGrayScale = 3, idmDingy = 4, idmShadowed = 5 };

// The glyph when it has content, else image `imageIndex` of the list;
// nothing when neither is there. `glyphRect` is where the image goes (it
// may stretch it; smooth asks for the filter), `destRect` the area drawn
// through the off-screen bitmap, whose background is the brush or else
// what the DC shows there. With `transparent` the glyph's transparent
// colour is taken out, and so is `extraTransparentColor` unless it is
// clNone.
void DrawGlyphBuffered(platform::HDC dc, const platform::TRect& glyphRect, const platform::TRect& destRect,
                       bool transparent, platform::TColor extraTransparentColor, platform::HBRUSH backgroundBrush,
                       bool smooth, TcxImageDrawMode mode, int imageIndex, platform::TCustomImageList* imageList,
                       platform::TBitmap* glyph);

}  // namespace foundation
