// Drawing a banded view on its grid.
#include "ui/grid/banded/banded_painters.h"

#include <algorithm>
#include <vector>

#include "platform/forms/bitmap.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/banded/band_header_view_info.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/banded/bands_painter.h"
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

void TcxGridBandedDataRowPainter::DrawCells() {
    TcxGridDataRowViewInfo* row = DataRow();
    auto* viewInfo = static_cast<TcxGridBandedTableViewInfo*>(row->TableViewInfo());
    TcxGridBandsViewInfo* bands = viewInfo->BandsViewInfo();
    auto* rows = static_cast<TcxGridBandedRowsViewInfo*>(viewInfo->RowsViewInfo());
    if (!bands || !rows->KeepsCellsArea()) {
        Derive::DrawCells();
        return;
    }
    foundation::TcxCanvas* canvas = PaintCanvas();
    TcxGridBandsPainter painter(canvas, bands, viewInfo->LookAndFeelPainter());
    const TRect& area = row->CellsAreaBounds;
    canvas->PushClipRegion();
    canvas->NarrowClipRect(area);
    painter.PaintRecordColumns(area.Top, area.Bottom, [&](TcxGridBandedColumn* column) {
        TcxGridDataCellViewInfo* cell = row->ExistingCell(column->VisibleIndex());
        if (cell && cell->IsCalculated) cell->Paint(canvas);
    });
    canvas->PopClipRegion();
    if (row->CellsAreaViewInfo()->GetVisible() && row->CellsAreaViewInfo()->IsCalculated)
        row->CellsAreaViewInfo()->Paint(canvas);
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
