// Drawing a banded view on its grid.
#include "ui/grid/banded/banded_painters.h"

#include "ui/foundation/graphics/canvas.h"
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
    // Drawn into a drag image, a band header shows as it rests.
    if (canvas == header->GetCanvas())
        if (TcxGridBandedTableController* controller = header->BandedTableViewInfo()->BandedView()->BandedController())
            painter.SetPressedBand(controller->PressedBand());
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

void TcxGridBandedDataRowPainter::DrawCells() {
    TcxGridDataRowViewInfo* row = DataRow();
    auto* viewInfo = static_cast<TcxGridBandedTableViewInfo*>(row->TableViewInfo());
    TcxGridBandsViewInfo* bands = viewInfo->BandsViewInfo();
    if (!bands) {
        Derive::DrawCells();
        return;
    }
    foundation::TcxCanvas* canvas = PaintCanvas();
    TcxGridBandsPainter painter(canvas, bands, viewInfo->LookAndFeelPainter());
    const TRect& area = row->CellsAreaBounds;
    painter.PaintRecordColumns(area.Top, area.Bottom, [&](TcxGridBandedColumn* column) {
        TcxGridDataCellViewInfo* cell = row->ExistingCell(column->VisibleIndex());
        if (cell && cell->IsCalculated) cell->Paint(canvas);
    });
    if (row->CellsAreaViewInfo()->GetVisible() && row->CellsAreaViewInfo()->IsCalculated)
        row->CellsAreaViewInfo()->Paint(canvas);
    TcxGridPreviewCellViewInfo* preview = row->PreviewViewInfo();
    if (preview && preview->IsCalculated && preview->CellBounds.Height() > 0) preview->Paint(canvas);
}

// Moving the image sideways would carry the fixed bands along.
bool TcxGridBandedTablePainter::CanScrollByBlit(int recordOffset, int dx, int dy) {
    if (recordOffset == 0 && dx != 0)
        if (auto* viewInfo = dynamic_cast<TcxGridBandedTableViewInfo*>(GridTableViewInfo()))
            if (viewInfo->HasVisibleFixedBands()) return false;
    return Derive::CanScrollByBlit(recordOffset, dx, dy);
}

}  // namespace grid
