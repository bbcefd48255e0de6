// What the skinned look-and-feel painter's operations share: the element
// state of a button state, painting an element on a painter canvas, and the
// measures of an element that may be missing.
#pragma once

#include <memory>

#include "ui/foundation/painters/painter_types.h"
#include "ui/skins/skin_info.h"

namespace platform {
class TBitmap;
}

// Opens a painter operation: `info` is the painter's table, and without one
// the operation returns the fallback.
#define SKIN_TABLE_OR(fallback)                       \
    TdxSkinLookAndFeelPainterInfo* info = SkinInfo(); \
    if (!info) return fallback

namespace skins {

// cxbsDefault esActive, cxbsNormal esNormal, cxbsHot esHot, cxbsPressed
// esPressed, cxbsDisabled esDisabled.
TdxSkinElementState SkinElementState(foundation::TcxButtonState state);

// Paints the element into the rectangle on the canvas's device context;
// false (nothing drawn) without an element.
bool PaintSkinElement(foundation::TcxCanvas* canvas, TdxSkinElement* element, const platform::TRect& rect,
                      TdxSkinElementState state = esNormal, int imageIndex = 0);

// The element as a 32-bit picture of the size with premultiplied alpha:
// drawn once on black and once on white, the difference giving the alpha.
std::unique_ptr<platform::TBitmap> RenderSkinElement(TdxSkinElement* element, int width, int height,
                                                     TdxSkinElementState state, int imageIndex);

// A colour entry that exists and holds a colour.
inline bool IsColorEntryAssigned(const TdxSkinColor* color) { return color && IsColorAssigned(color->Value()); }

inline platform::TRect ContentOffsetOf(TdxSkinElement* element) {
    return element ? element->ContentOffset().Rect() : platform::TRect{};
}

}  // namespace skins
