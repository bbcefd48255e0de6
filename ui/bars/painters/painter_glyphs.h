// Draws an item's image centred in an area through a painter's glyph steps:
// what edit-like and static items show beside their caption.
#pragma once

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"

namespace bars {

class IdxBarPaintItem;
class TdxBarPainter;

// Not selected; nothing when the item has no image at the view size.
void PaintCentredGlyph(TdxBarPainter* painter, IdxBarPaintItem* item, platform::HDC dc, const platform::TRect& area,
                       int paintType, int viewSize);

}  // namespace bars
