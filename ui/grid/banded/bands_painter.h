// The drawing of a banded view's bands: the header with its band headers,
// rows of column headers and fixed separators, and a record's cells band
// by band. Fixed bands are drawn first and then left out of the clip, and
// scrolled bands are clipped to the band area between the fixed ones, so
// that horizontally scrolled content never paints over a fixed band.
#pragma once

#include <functional>
#include <utility>

#include "platform/base/geometry.h"

namespace foundation {
class TcxCanvas;
class TcxCustomLookAndFeelPainter;
}  // namespace foundation

namespace grid {

class TcxGridBand;
class TcxGridBandedColumn;
class TcxGridBandsViewInfo;
class TcxGridBandViewInfo;

class TcxGridBandsPainter {
public:
    // Draws a cell of the column into the rectangle.
    using CellPainter = std::function<void(TcxGridBandedColumn* column, const platform::TRect& bounds)>;

    TcxGridBandsPainter(foundation::TcxCanvas* canvas, TcxGridBandsViewInfo* viewInfo,
                        const foundation::TcxCustomLookAndFeelPainter* painter);

    // Column headers drawn by their own cells (the grid's header) rather
    // than as plain headers of their captions.
    void SetColumnHeaderPainter(CellPainter paint) { paintColumnHeader_ = std::move(paint); }
    // Band headers drawn by their own cells (the grid's header) rather than
    // as plain headers of their captions.
    void SetBandHeaderPainter(std::function<void(TcxGridBandViewInfo* band)> paint) {
        paintBandHeader_ = std::move(paint);
    }
    // The band whose header shows pressed.
    void SetPressedBand(const TcxGridBand* band) { pressedBand_ = band; }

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
    CellPainter paintColumnHeader_;
    std::function<void(TcxGridBandViewInfo*)> paintBandHeader_;
    const TcxGridBand* pressedBand_ = nullptr;
};

}  // namespace grid
