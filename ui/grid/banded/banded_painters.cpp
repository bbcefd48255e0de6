// Drawing a banded view on its grid.
#include "ui/grid/banded/banded_painters.h"

#include <algorithm>
#include <vector>

#include "platform/forms/bitmap.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/banded/banded_cells_area.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/band_header_view_info.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/banded/bands_painter.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/banded/banded_view_info.h"

namespace grid {

using platform::TRect;

void TcxGridBandedHeaderPainter::DrawItems() {
    auto* header = static_cast<TcxGridBandedHeaderViewInfo*>(Container());
    TcxGridBandsViewInfo* bands = header->ExistingBandsViewInfo();
    if (!bands) return;
    foundation::TcxCanvas* canvas = PaintCanvas();
    TcxGridBandsPainter painter(canvas, bands, header->TableViewInfo()->LookAndFeelPainter());
    painter.SetBandHeaderPainter([&](TcxGridBandViewInfo* band) {
        if (TcxGridBandHeaderViewInfo* cell = header->BandHeaderOf(band->Band())) cell->Paint(canvas);
    });
    if (bands->ColumnHeadersShown())
        painter.SetColumnHeaderPainter([&](TcxGridBandedColumn* column, const TRect&) {
            TcxGridColumnHeaderViewInfo* item = header->Items(column->VisibleIndex());
            if (item && item->IsCalculated && item->GetVisible()) item->Paint(canvas);
        });
    else
        painter.SetColumnHeaderPainter([](TcxGridBandedColumn*, const TRect&) {});
    painter.PaintHeader();
}

void TcxGridBandedHeaderPainter::DoPaint() {
    foundation::TcxCanvas* canvas = PaintCanvas();
    canvas->PushClipRegion();
    canvas->NarrowClipRect(Container()->CellBounds);
    DrawItems();
    canvas->PopClipRegion();
}

// Each cell leaves itself out of the clip as it paints; afterwards only the
// parts that show stay out, so the footer's background fills the rest.
void TcxGridBandedFooterPainter::DrawItems() {
    auto* footer = static_cast<TcxGridBandedFooterViewInfo*>(Container());
    TcxGridBandedTableViewInfo* viewInfo = footer->BandedTableViewInfo();
    TcxGridBandsViewInfo* bands = viewInfo->BandsViewInfo();
    if (!bands || !bands->IsCurrent() || !viewInfo->HasVisibleFixedBands()) {
        Derive::DrawItems();
        return;
    }
    foundation::TcxCanvas* canvas = PaintCanvas();
    std::vector<TRect> shown;
    canvas->PushClipRegion();
    auto paint = [&](bool fixed) {
        for (int i = 0; i < footer->Count(); ++i) {
            TcxGridColumnHeaderViewInfo* item = footer->Items(i);
            if (!item->IsCalculated || !item->GetVisible() || footer->IsItemFixed(i) != fixed) continue;
            item->Paint(canvas);
            TRect area;
            viewInfo->GetColumnVisibleArea(static_cast<TcxGridBandedColumn*>(item->Column()), area);
            shown.push_back({std::max(item->CellBounds.Left, area.Left), item->CellBounds.Top,
                             std::min(item->CellBounds.Right, area.Right), item->CellBounds.Bottom});
        }
    };
    paint(true);
    const TRect area = bands->BandArea();
    canvas->NarrowClipRect({area.Left, footer->CellBounds.Top, area.Right, footer->CellBounds.Bottom});
    paint(false);
    canvas->PopClipRegion();
    for (const TRect& r : shown)
        if (r.Right > r.Left) canvas->CutClipRect(r);
}

// Band by band, fixed bands first: each band's cells, then its item of the
// cells area, which fills what the cells leave and leaves itself out of
// the clip, so scrolled cells never paint over a fixed band.
void TcxGridBandedDataRowPainter::DrawCells() {
    TcxGridDataRowViewInfo* row = DataRow();
    auto* viewInfo = static_cast<TcxGridBandedTableViewInfo*>(row->TableViewInfo());
    TcxGridBandsViewInfo* bands = viewInfo->BandsViewInfo();
    auto* rows = static_cast<TcxGridBandedRowsViewInfo*>(viewInfo->RowsViewInfo());
    auto* area = static_cast<TcxGridBandedDataRowCellsAreaViewInfo*>(row->CellsAreaViewInfo());
    if (!bands || !bands->IsCurrent() || !rows->KeepsCellsArea() || !area->IsCalculated) {
        Derive::DrawCells();
        return;
    }
    foundation::TcxCanvas* canvas = PaintCanvas();
    const TRect& bounds = row->CellsAreaBounds;
    {
        // The clip in force comes back however the painting ends.
        canvas->PushClipRegion();
        Finally keep{[canvas] { canvas->PopClipRegion(); }};
        canvas->NarrowClipRect(bounds);
        TcxGridBands* list = bands->Bands();
        for (TcxGridBandFixedKind kind : {fkLeft, fkRight, fkNone}) {
            // Scrolled bands show only between the fixed ones, and nowhere
            // when those take the whole width.
            if (kind == fkNone) {
                const TRect between = bands->BandArea();
                canvas->NarrowClipRect({between.Left, bounds.Top, between.Right, bounds.Bottom});
            }
            for (int i = 0; i < list->VisibleLeafCount(); ++i) {
                TcxGridBandViewInfo* band = bands->LeafBandViewInfos(i);
                if (band->FixedKind() != kind) continue;
                if (TcxGridBandRowsViewInfo* bandRows = band->RowsViewInfo())
                    for (int r = 0; r < bandRows->Count(); ++r) {
                        TcxGridBandRowViewInfo* bandRow = bandRows->Items(r);
                        for (int c = 0; c < bandRow->ColumnHeaderCount(); ++c) {
                            TcxGridDataCellViewInfo* cell = row->ExistingCell(bandRow->ColumnHeaders(c)->VisibleIndex());
                            if (!cell || !cell->IsCalculated) continue;
                            cell->Paint(canvas);
                            canvas->CutClipRect(cell->CellBounds);
                        }
                    }
                if (i < area->Count() && area->Items(i)->IsCalculated) area->Items(i)->Paint(canvas);
            }
        }
    }
    // Where no band shows, the area fills the row itself.
    if (area->IsVisibleForPainting()) area->Paint(canvas);
    canvas->CutClipRect(bounds);
    TcxGridPreviewCellViewInfo* preview = row->PreviewViewInfo();
    if (preview && preview->IsCalculated && preview->CellBounds.Height() > 0) preview->Paint(canvas);
}

// Moving the image sideways would carry the fixed bands along, and the
// band bitmaps' tiles would no longer meet.
bool TcxGridBandedTablePainter::CanScrollByBlit(int recordOffset, int dx, int dy) {
    if (recordOffset == 0 && dx != 0)
        if (auto* viewInfo = dynamic_cast<TcxGridBandedTableViewInfo*>(GridTableViewInfo())) {
            TcxGridBandedTableBackgroundBitmaps* bitmaps = viewInfo->BandedView()->BackgroundBitmaps();
            for (int index : {TcxGridBandedTableBackgroundBitmaps::bbBandBackground,
                              TcxGridBandedTableBackgroundBitmaps::bbBandHeader})
                if (platform::TBitmap* bitmap = bitmaps->GetBitmap(index); bitmap && !bitmap->Empty()) return false;
            if (viewInfo->HasVisibleFixedBands()) return false;
        }
    return Derive::CanScrollByBlit(recordOffset, dx, dy);
}

}  // namespace grid
