// Group rows: their text cell, height, expand button and painting.
#include "ui/grid/table/group_rows.h"

#include <algorithm>

#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// --- Group cell --------------------------------------------------------------------------

TcxGridGroupCellViewInfo::TcxGridGroupCellViewInfo(TcxGridGroupRowViewInfo* row) : Derive(row), row_(row) {}

std::string TcxGridGroupCellViewInfo::GetText() {
    auto* record = dynamic_cast<TcxGridGroupRow*>(CellRecord());
    return record ? record->GetText() : std::string();
}

foundation::TcxAlignmentVert TcxGridGroupCellViewInfo::GetAlignmentVert() {
    return row_->IsOffice11Style() ? foundation::vaBottom : foundation::vaCenter;
}

foundation::TcxBorders TcxGridGroupCellViewInfo::GetBorders() {
    foundation::TcxBorders borders = GridTableViewInfo()->GetCellBorders(true);
    if (row_->IsOffice11Style()) borders |= foundation::bBottom;
    return borders;
}

platform::TColor TcxGridGroupCellViewInfo::GetBorderColor(unsigned border) {
    if (border == foundation::bBottom && row_->IsOffice11Style())
        if (const foundation::TcxCustomLookAndFeelPainter* painter = OwnerViewInfo()->LookAndFeelPainter())
            return painter->Office11GroupRowSeparatorColor();
    return Derive::GetBorderColor(border);
}

int TcxGridGroupCellViewInfo::GetBorderWidth(unsigned border) {
    if (border == foundation::bBottom && row_->IsOffice11Style()) return row_->RowsViewInfo()->GetGroupRowSeparatorWidth();
    return Derive::GetBorderWidth(border);
}

// The expand button stands left of the text.
void TcxGridGroupCellViewInfo::GetTextAreaBounds(TRect& r) {
    Derive::GetTextAreaBounds(r);
    if (row_->CanBeExpanded()) r.Left = std::min(r.Left + GridTableViewInfo()->LevelIndent, r.Right);
}

void TcxGridGroupCellViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    row_->GridTableView()->Styles()->GetGroupParams(CellRecord(), row_->Level(), params);
    if (IsCellSelected()) TableView()->TableStyles()->GetSelectionParams(CellRecord(), nullptr, params);
}

platform::TBitmap* TcxGridGroupCellViewInfo::GetBackgroundBitmap() {
    return row_->GridTableView()->BackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbGroup);
}

bool TcxGridGroupCellViewInfo::HasCustomDraw() {
    return static_cast<bool>(row_->GridTableView()->OnCustomDrawGroupCell);
}

bool TcxGridGroupCellViewInfo::DoCustomDraw(foundation::TcxCanvas* canvas) {
    bool done = false;
    if (auto& handler = row_->GridTableView()->OnCustomDrawGroupCell) handler(GridView(), canvas, this, done);
    return done;
}

// --- Group row ---------------------------------------------------------------------------

TcxGridGroupRowViewInfo::TcxGridGroupRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo,
                                                 TcxCustomGridRecord* record)
    : Derive(recordsViewInfo, record), cell_(new TcxGridGroupCellViewInfo(this)) {}

TcxGridGroupRowViewInfo::~TcxGridGroupRowViewInfo() { delete cell_; }

bool TcxGridGroupRowViewInfo::IsOffice11Style() {
    return GridTableView()->OptionsView()->GroupRowStyle() == grsOffice11;
}

int TcxGridGroupRowViewInfo::CalculateRecordHeight() {
    int height = RowsViewInfo()->GetGroupRowHeightForLevel(Level());
    CheckRowHeight(height);
    return height + GetNonDataHeight();
}

void TcxGridGroupRowViewInfo::BeforeRecalculation() {
    Derive::BeforeRecalculation();
    cell_->BeforeRecalculation();
}

void TcxGridGroupRowViewInfo::Calculate(int left, int top, int width, int height) {
    Derive::Calculate(left, top, width, height);
    cell_->Calculate(GetDataLeft(), CellBounds.Top, std::max(GetDataWidth(), 0), std::max(GetDataHeight(), 0));
}

void TcxGridGroupRowViewInfo::Offset(int dx, int dy) {
    Derive::Offset(dx, dy);
    cell_->Offset(dx, dy);
}

// In the Office 11 style only the text's line holds the button.
void TcxGridGroupRowViewInfo::CalculateExpandButtonBounds(TRect& r) {
    r = cell_->ContentBounds();
    if (IsOffice11Style()) {
        foundation::TcxCanvas* canvas = TableViewInfo()->Canvas();
        const int text = canvas ? (cell_->ViewParams.Font ? canvas->FontHeight(cell_->ViewParams.Font)
                                                          : canvas->HeightOfText("Qq"))
                                : 0;
        r.Top = std::max(r.Top, r.Bottom - (text + 4));
    }
    r.Right = r.Left + TableViewInfo()->LevelIndent;
    Derive::CalculateExpandButtonBounds(r);
}

void TcxGridGroupRowViewInfo::GetFocusRectBounds(TRect& r) {
    Derive::GetFocusRectBounds(r);
    r.Bottom = cell_->ContentBounds().Bottom;
}

TcxCustomGridHitTest* TcxGridGroupRowViewInfo::GetHitTest(const TPoint& p) {
    TcxCustomGridHitTest* hitTest = Derive::GetHitTest(p);
    if (hitTest && hitTest->HitTestCode() == htRecord && hitTest->HitCell() == this)
        if (TcxCustomGridHitTest* cellHit = cell_->GetHitTest(p)) return cellHit;
    return hitTest;
}

TcxGridCellPainterClass TcxGridGroupRowViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridGroupRowPainter>;
}

void TcxGridGroupRowPainter::DrawContent() {
    Derive::DrawContent();
    static_cast<TcxGridGroupRowViewInfo*>(PaintedCell())->Cell()->Paint(PaintCanvas());
    DrawRowParts();
}

}  // namespace grid
