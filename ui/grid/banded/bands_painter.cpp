// Drawing the bands.
#include "ui/grid/banded/bands_painter.h"

#include "platform/forms/bitmap.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/style_params.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/banded/bands_view_info.h"

namespace grid {

namespace {

// The text inside a header's frame.
platform::TRect TextArea(platform::TRect r) {
    // The rectangle is a copy, so the caller's header bounds stay whole. {0, 0, 100, 20} gives {2,
    // 2, 98, 18}; a side under 4 pixels comes out inverted, since nothing clamps it.
    r.Left += 2, r.Top += 2, r.Right -= 2, r.Bottom -= 2;
    return r;
}

// The clip in force is put back whatever happens meanwhile.
class ClipKeeper {
public:
    explicit ClipKeeper(foundation::TcxCanvas* canvas) : canvas_(canvas), saved_(canvas->CopyClipRegion()) {}
    // release() gives the region up to the canvas call, so saved_ no longer deletes it. Being a
    // destructor, this also runs when a paint callback throws.
    ~ClipKeeper() { canvas_->ApplyClipRegion(saved_.release()); }
    ClipKeeper(const ClipKeeper&) = delete;
    ClipKeeper& operator=(const ClipKeeper&) = delete;

private:
    foundation::TcxCanvas* canvas_;
    std::unique_ptr<foundation::TcxRegion> saved_;
};

}  // namespace

TcxGridBandsPainter::TcxGridBandsPainter(foundation::TcxCanvas* canvas, TcxGridBandsViewInfo* viewInfo,
                                         const foundation::TcxCustomLookAndFeelPainter* painter)
    : canvas_(canvas), viewInfo_(viewInfo), painter_(painter) {}

// Relies on `paint` to cut each fixed band out of the clip after drawing it, as both callers do.
// The clip narrowed here is still in force on return, so the caller has to hold a ClipKeeper.
template <class Paint>
void TcxGridBandsPainter::ForRootsFixedFirst(int top, int bottom, Paint paint) {
    TcxGridBands* bands = viewInfo_->Bands();
    for (TcxGridBandFixedKind kind : {fkLeft, fkRight})
        for (int i = bands->FirstIndex(kind, true); i <= bands->LastIndex(kind, true); ++i)
            paint(viewInfo_->RootBandViewInfos(i));
    // Scrolled bands show only between the fixed ones.
    const platform::TRect area = viewInfo_->BandArea();
    canvas_->NarrowClipRect({area.Left, top, area.Right, bottom});
    for (int i = bands->FirstIndex(fkNone, true); i <= bands->LastIndex(fkNone, true); ++i)
        paint(viewInfo_->RootBandViewInfos(i));
}

void TcxGridBandsPainter::PaintHeader() {
    ClipKeeper keep(canvas_);
    const platform::TRect area = viewInfo_->BandArea();
    ForRootsFixedFirst(area.Top, area.Bottom, [&](TcxGridBandViewInfo* band) {
        PaintBand(band);
        // The cut has to follow the painting: done first, it would clip the band itself away.
        canvas_->CutClipRect(band->Bounds());
    });
}

// Goes down the band tree: a band with rows paints their column headers, a band without rows
// paints its children. The header comes first and the separators last in both cases.
void TcxGridBandsPainter::PaintBand(TcxGridBandViewInfo* info) {
    TcxGridBand* band = info->Band();
    TcxGridBandedTableView* view = viewInfo_->GridView();
    // The header height is 0 while band headers are switched off, and then neither branch draws. A
    // band header painter replaces the plain header whole, including the pressed look, so it has
    // to show that state itself.
    if (info->HeaderBounds().Height() > 0 && paintBandHeader_) {
        paintBandHeader_(info);
    } else if (info->HeaderBounds().Height() > 0) {
        foundation::TcxStyleParams params;
        band->Styles()->GetHeaderParams(params);
        // A style that names no font falls back on the canvas's current one.
        painter_->PaintHeader(canvas_, info->HeaderBounds(), TextArea(info->HeaderBounds()), 0,
                              foundation::cxBordersAll,
                              band == pressedBand_ ? foundation::cxbsPressed : foundation::cxbsNormal,
                              band->HeaderAlignmentHorz(),
                              band->HeaderAlignmentVert(), false, view->OptionsView()->BandHeaderEndEllipsis(),
                              band->Caption(), params.Font ? params.Font : canvas_->CurrentFont(), params.TextColor, params.Color, nullptr,
                              band->IsAtRightEnd());
        if (band == pressedBand_) painter_->PaintHeaderPressed(canvas_, info->HeaderBounds());
    }
    if (TcxGridBandRowsViewInfo* rows = info->RowsViewInfo()) {
        // The band's background shows where its rows leave room.
        platform::TBitmap* bitmap = view->BackgroundBitmaps()->GetBitmap(TcxGridBandedTableBackgroundBitmaps::bbBandBackground);
        // A missing or empty bitmap falls back on the plain background colour of the band's
        // styles.
        if (bitmap && !bitmap->Empty()) {
            canvas_->FillRectOrTile(rows->Bounds(), bitmap);
        } else {
            foundation::TcxStyleParams background;
            band->Styles()->ResolveViewParams(TcxGridBandStyles::bsBackground, nullptr, nullptr, background);
            canvas_->FillWithColor(rows->Bounds(), background.Color);
        }
        // The background above is filled even when column headers are hidden; only the headers
        // themselves are skipped.
        if (viewInfo_->ColumnHeadersShown())
            for (int r = 0; r < rows->Count(); ++r) {
                TcxGridBandRowViewInfo* row = rows->Items(r);
                for (int c = 0; c < row->ColumnHeaderCount(); ++c) {
                    TcxGridBandedColumn* column = row->ColumnHeaders(c);
                    if (paintColumnHeader_) {
                        paintColumnHeader_(column, row->ColumnHeaderBounds(c));
                        continue;
                    }
                    foundation::TcxStyleParams params;
                    column->Styles()->GetHeaderParams(params);
                    const platform::TRect& r2 = row->ColumnHeaderBounds(c);
                    painter_->PaintHeader(canvas_, r2, TextArea(r2), 0, foundation::cxBordersAll,
                                          foundation::cxbsNormal, column->HeaderAlignmentHorz(),
                                          column->HeaderAlignmentVert(), column->Position()->LineCount() > 1,
                                          false, column->Caption(), params.Font ? params.Font : canvas_->CurrentFont(), params.TextColor, params.Color);
                }
            }
    } else
        for (int i = 0; i < info->ChildCount(); ++i) PaintBand(info->ChildViewInfos(i));
    // The strips lie outside the content bounds in which rows and children are laid out, so
    // drawing them last covers no header.
    PaintSeparators(info, info->Bounds().Top, info->Bounds().Bottom);
}

// The vertical range is passed in because a record's lies elsewhere than the band's own bounds.
// The strips are inside the band's width: bounds from 0 to 103 with a right border of 3 fill 100
// to 103.
void TcxGridBandsPainter::PaintSeparators(TcxGridBandViewInfo* info, int top, int bottom) {
    const platform::TColor color = viewInfo_->GridView()->OptionsView()->SeparatorColor();
    const platform::TRect& r = info->Bounds();
    if (info->LeftBorder() > 0) canvas_->FillWithColor({r.Left, top, r.Left + info->LeftBorder(), bottom}, color);
    if (info->RightBorder() > 0)
        canvas_->FillWithColor({r.Right - info->RightBorder(), top, r.Right, bottom}, color);
}

void TcxGridBandsPainter::PaintRecord(int top, int oneLineHeight, const CellPainter& paintCell) {
    ClipKeeper keep(canvas_);
    const int bottom = top + viewInfo_->DataRowHeight(oneLineHeight);
    ForRootsFixedFirst(top, bottom, [&](TcxGridBandViewInfo* root) {
        PaintBandCells(root, top, oneLineHeight, paintCell);
        const platform::TRect& r = root->Bounds();
        // The band's bounds give only the left and right here; the record's own top and bottom
        // replace the header's, or the cut would miss the cells just drawn.
        canvas_->CutClipRect({r.Left, top, r.Right, bottom});
    });
}

// The band's record area takes the band's content colour, each cell's
// area the grid line colour, and the cell is drawn leaving a line at its
// right and bottom.
void TcxGridBandsPainter::PaintBandCells(TcxGridBandViewInfo* info, int top, int oneLineHeight,
                                         const CellPainter& paintCell) {
    TcxGridBandRowsViewInfo* rows = info->RowsViewInfo();
    const int bottom = top + viewInfo_->DataRowHeight(oneLineHeight);
    if (!rows) {
        // Children get the same record top, as the nesting of bands takes no height inside a
        // record.
        for (int i = 0; i < info->ChildCount(); ++i) PaintBandCells(info->ChildViewInfos(i), top, oneLineHeight, paintCell);
        PaintSeparators(info, top, bottom);
        return;
    }
    const platform::TRect content = info->ContentBounds();
    foundation::TcxStyleParams params;
    info->Band()->Styles()->GetContentParams(nullptr, nullptr, params);
    // Filled before the cells, so the colour stays visible wherever the columns don't cover the
    // band's width or the record's height.
    canvas_->FillWithColor({content.Left, top, content.Right, bottom}, params.Color);
    const platform::TColor lines = viewInfo_->GridView()->OptionsView()->GridLineColorToPaint();
    for (int r = 0; r < rows->Count(); ++r) {
        TcxGridBandRowViewInfo* row = rows->Items(r);
        for (int c = 0; c < row->ColumnHeaderCount(); ++c) {
            TcxGridBandedColumn* column = row->ColumnHeaders(c);
            const platform::TRect& header = row->ColumnHeaderBounds(c);
            // Left and right come from the column header, so cells line up under it, while the
            // vertical place is counted in lines. With top 100, lines of 20 and a column two lines
            // high starting at line offset 1, the cell runs from 120 to 160.
            const int cellTop = top + viewInfo_->CellTopOffset(column, oneLineHeight);
            const platform::TRect cell{header.Left, cellTop, header.Right,
                                       cellTop + viewInfo_->CellHeight(column, oneLineHeight)};
            canvas_->FillWithColor(cell, lines);
            // The cell above is filled whole with the line colour, so the one pixel left out at
            // the right and bottom is what shows as the grid line: a cell from 120 to 160 is
            // painted to 159.
            paintCell(column, {cell.Left, cell.Top, cell.Right - 1, cell.Bottom - 1});
        }
    }
    PaintSeparators(info, top, bottom);
}

}  // namespace grid
