// Centred item glyphs.
#include "ui/bars/painters/painter_glyphs.h"

#include "ui/bars/painters/bar_painter.h"

namespace bars {

// Centres an item's glyph in an area, using the large size when the view is not small and the item
// has one, and hands it to the painter; a glyph larger than the area overhangs it on both sides.
void PaintCentredGlyph(TdxBarPainter* painter, IdxBarPaintItem* item, platform::HDC dc, const platform::TRect& area,
                       int paintType, int viewSize) {
    TdxBarGlyphSource source;
    if (!item->ImageInfo(viewSize, source)) return;
    platform::TSize size = item->ImageSize();
    if (viewSize != vsSmall && item->LargeGlyphSize().cx > 0) size = item->LargeGlyphSize();
    const int left = area.Left + (area.Width() - size.cx) / 2;
    const int top = area.Top + (area.Height() - size.cy) / 2;
    const platform::TRect glyph{left, top, left + size.cx, top + size.cy};
    painter->PaintGlyph(item, dc, glyph, area, source, paintType, 0);
}

}  // namespace bars
