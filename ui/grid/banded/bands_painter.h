// The drawing of a banded view's bands: the header with its band headers,
// rows of column headers and fixed separators, and a record's cells band
// by band. Fixed bands are drawn first and then left out of the clip, and
// scrolled bands are clipped to the band area between the fixed ones, so
// that horizontally scrolled content never paints over a fixed band.
#pragma once

#include <functional>

#include "platform/base/geometry.h"

namespace foundation {
class TcxCanvas;
class TcxCustomLookAndFeelPainter;
}  // namespace foundation

namespace grid {

class TcxGridBandedColumn;
class TcxGridBandsViewInfo;
class TcxGridBandViewInfo;

class TcxGridBandsPainter {
public:
    // Draws a cell of the column into the rectangle.
    using CellPainter = std::function<void(TcxGridBandedColumn* column, const platform::TRect& bounds)>;

    TcxGridBandsPainter(foundation::TcxCanvas* canvas, TcxGridBandsViewInfo* viewInfo,
                        const foundation::TcxCustomLookAndFeelPainter* painter);

    // The band headers and column headers of every visible root band.
    void PaintHeader();
    // The cells of one record whose top is `top`: grid lines between the
    // cells inside each band, the fixed separators, and `paintCell` for
    // every cell.
    void PaintRecord(int top, int oneLineHeight, const CellPainter& paintCell);

private:
    // The root bands in drawing order: left-fixed, right-fixed, then the
    // scrolled ones clipped to the band area between `top` and `bottom`.
    template <class Paint>
    void ForRootsFixedFirst(int top, int bottom, Paint paint);
    void PaintBand(TcxGridBandViewInfo* band);
    void PaintSeparators(TcxGridBandViewInfo* band, int top, int bottom);
    void PaintBandCells(TcxGridBandViewInfo* band, int top, int oneLineHeight, const CellPainter& paintCell);

    foundation::TcxCanvas* canvas_;
    TcxGridBandsViewInfo* viewInfo_;
    const foundation::TcxCustomLookAndFeelPainter* painter_;
};

}  // namespace grid
