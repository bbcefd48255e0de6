// The table-like view's painting order and scrolling by blit.
#include "ui/grid/table/table_painter.h"

#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/text_flags.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TRect;

// The view info being painted wins over the painter's own, which serves as the fallback. The cast
// is unchecked, so this painter must be paired with a table view info.
TcxCustomGridTableViewInfo* TcxCustomGridTablePainter::TableViewInfo() const {
    return static_cast<TcxCustomGridTableViewInfo*>(PaintedViewInfo() ? PaintedViewInfo() : ViewInfo());
}

void TcxCustomGridTablePainter::BeforePaint() {
    Derive::BeforePaint();
    if (TableViewInfo()->NavigatorSiteVisible()) DrawNavigator();
}

void TcxCustomGridTablePainter::PaintContent() { DrawRecords(); }

void TcxCustomGridTablePainter::DrawRecords() {
    if (TcxCustomGridRecordsViewInfo* records = TableViewInfo()->RecordsViewInfo()) records->Paint(Canvas());
}

void TcxCustomGridTablePainter::AfterPaint() {
    // Taken before the inherited call, so the check below reads the view info that was current on
    // entry.
    TcxCustomGridTableViewInfo* viewInfo = TableViewInfo();
    Derive::AfterPaint();
    if (viewInfo->ShowsNoDataText()) DrawNoDataText();
}

void TcxCustomGridTablePainter::DrawNoDataText() {
    TcxCustomGridTableViewInfo* viewInfo = TableViewInfo();
    foundation::TcxCanvas* canvas = Canvas();
    foundation::TcxStyleParams params;
    viewInfo->GetNoDataTextParams(params);
    canvas->ApplyViewParams(params);
    TRect r;
    viewInfo->GetNoDataTextBounds(r);
    // A clear brush lets the text go over the painted background without filling its box. The
    // canvas outlives this call, so the brush is left solid again at the end.
    canvas->CurrentBrush()->SetStyle(platform::bsClear);
    canvas->DrawTextInRect(viewInfo->GetNoDataText(), r,
                           foundation::cxAlignHCenter | foundation::cxAlignVCenter | foundation::cxWordBreak);
    canvas->CurrentBrush()->SetStyle(platform::bsSolid);
}

void TcxCustomGridTablePainter::DrawFocusRect(const TRect& r, bool hideFocusRect) {
    if (TableViewInfo()->OptionsView()->FocusRect()) Derive::DrawFocusRect(r, hideFocusRect);
}

bool TcxCustomGridTablePainter::CanScrollByBlit(int recordOffset, int dx, int dy) {
    (void)recordOffset, (void)dx, (void)dy;
    // One objection is enough to refuse. A missing records view info or grid raises none, and the
    // remaining checks still decide.
    TcxCustomGridTableViewInfo* viewInfo = TableViewInfo();
    TcxCustomGrid* grid = Control();
    if (grid && grid->IsDesigning()) return false;
    if (viewInfo->GetBackgroundBitmap()) return false;
    TcxCustomGridRecordsViewInfo* records = viewInfo->RecordsViewInfo();
    if (records && records->ContentBackgroundBitmap()) return false;
    return !viewInfo->ShowsNoDataText();
}

void TcxCustomGridTablePainter::ScrollRecordsByBlit(int pixels) {
    (void)pixels;
    Invalidate();
}

void TcxCustomGridTablePainter::ScrollByBlit(int dx, int dy) {
    (void)dx, (void)dy;
    Invalidate();
}

void TcxCustomGridTablePainter::ScrollContent(int recordsPixelOffset, int dx, int dy) {
    // Without a window handle there are no pixels on screen to move or repaint.
    if (!TableViewInfo()->Site()->HandleAllocated()) return;
    if (!CanScrollByBlit(recordsPixelOffset, dx, dy)) {
        Invalidate();
        return;
    }
    // A record offset takes precedence, and dx and dy are then not used. ScrollContent(-40, 0, 0)
    // ends in ScrollRecordsByBlit(-40), ScrollContent(0, 15, 0) in ScrollByBlit(15, 0).
    if (recordsPixelOffset != 0)
        ScrollRecordsByBlit(recordsPixelOffset);
    else
        ScrollByBlit(dx, dy);
}

}  // namespace grid
