// Group rows: their text cell, summary cells and spacers, the summaries'
// layout, height, expand button, hit tests and painting.
#include "ui/grid/table/group_rows.h"

#include <algorithm>

#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/rows/data_groups.h"
#include "ui/data/rows/row_engine.h"
#include "ui/foundation/core/auto_width.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"

namespace grid {

using platform::TPoint;
using platform::TRect;
using platform::Variant;

// --- Group cell --------------------------------------------------------------------------

TcxGridGroupCellViewInfo::TcxGridGroupCellViewInfo(TcxGridGroupRowViewInfo* row) : Derive(row), row_(row) {}

// The caption is the starting text, and DoGetDisplayText of the grouping item then gets it as an
// in-out argument. A record that is not a group row gives an empty text.
std::string TcxGridGroupCellViewInfo::GetText() {
    auto* record = dynamic_cast<TcxGridGroupRow*>(CellRecord());
    if (!record) return {};
    std::string text = record->GetCaption();
    const int grouped = record->GroupedItem();
    TcxGridTableView* view = row_->GridTableView();
    // The range check keeps Items() from being asked for an item the view does not have; the plain
    // caption then stands.
    if (grouped >= 0 && grouped < view->ItemCount()) view->Items(grouped)->DoGetDisplayText(record, text);
    return text;
}

// Summary cells and spacers return this same value, so the whole run sits on the line of the
// group's text. A change here moves them too.
foundation::TcxAlignmentVert TcxGridGroupCellViewInfo::GetAlignmentVert() {
    return row_->IsOffice11Style() ? foundation::vaBottom : foundation::vaCenter;
}

// The Office 11 style draws only its group separator: no grid lines
// around the group's text.
foundation::TcxBorders TcxGridGroupCellViewInfo::GetBorders() {
    if (row_->IsOffice11Style()) return foundation::bBottom;
    return GridTableViewInfo()->GetCellBorders(true);
}

// The indent is the step from this level's visual level to the next one's, times LevelIndent. With
// visual levels 0 and 1 and a LevelIndent of 20 it is 20; if both levels have the same visual
// level it is 0.
int TcxGridGroupCellViewInfo::BottomBorderIndent() {
    if (row_->IsOffice11Style() || !row_->Expanded()) return 0;
    TcxGridTableViewInfo* viewInfo = GridTableViewInfo();
    const int level = row_->Level();
    return (viewInfo->GetVisualLevel(level + 1) - viewInfo->GetVisualLevel(level)) * viewInfo->LevelIndent;
}

// The bottom line is shortened from the left, and the clamp to Right makes it empty rather than
// inverted in a cell narrower than the indent. TcxGridGroupCellPainter::DrawBorder fills the strip
// left out here, so both must use the same indent.
void TcxGridGroupCellViewInfo::GetBorderBounds(unsigned border, TRect& r) {
    Derive::GetBorderBounds(border, r);
    if (border == foundation::bBottom) r.Left = std::min(r.Left + BottomBorderIndent(), r.Right);
}

// The separator colour needs a look-and-feel painter; without one the inherited border colour is
// used.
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
    // The clamp leaves an empty text area when the cell is narrower than the button's room. The
    // summaries' layout starts from this cell's text rectangles, so the shift made here reaches
    // them as well.
    Derive::GetTextAreaBounds(r);
    if (row_->CanBeExpanded()) r.Left = std::min(r.Left + GridTableViewInfo()->LevelIndent, r.Right);
}

void TcxGridGroupCellViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    row_->GridTableView()->Styles()->GetGroupParams(CellRecord(), row_->Level(), params);
    // Selection parameters come second because they are applied on top of the group's own; in the
    // other order the group style could overwrite them.
    if (IsCellSelected()) TableView()->TableStyles()->GetSelectionParams(CellRecord(), nullptr, params);
}

platform::TBitmap* TcxGridGroupCellViewInfo::GetBackgroundBitmap() {
    return row_->GridTableView()->BackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbGroup);
}

bool TcxGridGroupCellViewInfo::HasCustomDraw() {
    return static_cast<bool>(row_->GridTableView()->OnCustomDrawGroupCell);
}

// The handler reports through `done` whether it drew the cell itself. Without a handler the result
// stays false.
bool TcxGridGroupCellViewInfo::DoCustomDraw(foundation::TcxCanvas* canvas) {
    bool done = false;
    if (auto& handler = row_->GridTableView()->OnCustomDrawGroupCell) handler(GridView(), canvas, this, done);
    return done;
}

TcxGridCellPainterClass TcxGridGroupCellViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridGroupCellPainter>;
}

void TcxGridGroupCellPainter::DrawBorder(unsigned border) {
    Derive::DrawBorder(border);
    auto* cell = static_cast<TcxGridGroupCellViewInfo*>(PaintedCell());
    const int indent = border == foundation::bBottom ? cell->BottomBorderIndent() : 0;
    if (indent <= 0) return;
    TRect r;
    // The qualified call skips this class's override, which would return the line already
    // shortened. With a line from 10 to 210 and an indent of 20, the override gives 30 to 210 and
    // the strip filled below is 10 to 30.
    cell->TcxGridCellViewInfo::GetBorderBounds(border, r);
    r.Right = std::min(r.Left + indent, r.Right);
    if (cell->HasBackgroundBitmap())
        DrawBackgroundBitmap(PaintCanvas(), r);
    else
        PaintCanvas()->FillWithColor(r, cell->ViewParams.Color);
}

// --- Spacers -----------------------------------------------------------------------------

TcxGridGroupRowSpacerViewInfo::TcxGridGroupRowSpacerViewInfo(TcxGridGroupRowViewInfo* row, const std::string& text)
    : Derive(row->TableViewInfo()), row_(row), text_(text) {}

// CalculateSummaryCells marks the last cell, and so changes separator texts, after CalculateParams
// has run for the separators. DisplayText is therefore updated here together with the text that
// GetText returns.
void TcxGridGroupRowSpacerViewInfo::SetText(const std::string& text) {
    text_ = text;
    DisplayText = text;
}

foundation::TcxAlignmentVert TcxGridGroupRowSpacerViewInfo::GetAlignmentVert() {
    return row_->Cell()->GetAlignmentVert();
}

// The 2 pixels taken off above and below match the summary cells' text area, which keeps the
// pieces of the run level with each other.
void TcxGridGroupRowSpacerViewInfo::GetTextAreaBounds(TRect& r) { r = foundation::InflateRectBy(ContentBounds(), 0, -2); }

void TcxGridGroupRowSpacerViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    row_->GridTableView()->Styles()->GetGroupSummaryRowParams(row_->GridRecord(), nullptr, params);
}

// --- Summary cells -----------------------------------------------------------------------

TcxGridGroupSummaryCellViewInfo::TcxGridGroupSummaryCellViewInfo(TcxGridGroupRowViewInfo* row, const Variant& value,
                                                                 data::TcxDataSummaryItem* summaryItem)
    : Derive(row->TableViewInfo()), row_(row), value_(value), summaryItem_(summaryItem),
      separator_(std::make_unique<TcxGridGroupRowSpacerViewInfo>(row, GetSeparatorText())) {}

TcxGridGroupSummaryCellViewInfo::~TcxGridGroupSummaryCellViewInfo() = default;

// The cast gives null both for a summary linked to nothing and for one linked to an item that is
// not a column. Such cells go into the text run in every layout.
TcxGridColumn* TcxGridGroupSummaryCellViewInfo::Column() const {
    return dynamic_cast<TcxGridColumn*>(summaryItem_->LinkedItem());
}

// The separator's text is part of CalculateWidth(), so this has to be called before the cells are
// measured in PlaceSummaryCells.
void TcxGridGroupSummaryCellViewInfo::SetIsLast(bool value) {
    isLast_ = value;
    separator_->SetText(GetSeparatorText());
}

// The constructor calls this while it initialises separator_, so it may use only members declared
// before that one, here row_ and isLast_. A separator of ";" gives "; ", and a row without summary
// items falls back to ", ".
std::string TcxGridGroupSummaryCellViewInfo::GetSeparatorText() {
    if (isLast_) return {};
    data::TcxDataGroupSummaryItems* items = row_->GroupSummaryItems();
    return (items ? items->Separator() : std::string(",")) + " ";
}

// The separator follows the end of the drawn text, not the end of the text area, but starts no
// later than the latter. In a borderless cell from 100 to 160 with a 10 pixel separator, text
// ending at 130 puts it at 130 to 160, and text that fills its area puts it at 150 to 160.
void TcxGridGroupSummaryCellViewInfo::GetSeparatorBounds(TRect& r) {
    r = CellBounds;
    r.Left = std::min(AlignedTextRect().Right, TextAreaBounds().Right);
}

// The separator's width already holds 4 pixels of its own. A text of 40 and a separator text of 6
// need 6 + 4 + 40 + 4 = 54.
int TcxGridGroupSummaryCellViewInfo::CalculateWidth() { return separator_->CalculateWidth() + TextWidth() + 4; }

std::string TcxGridGroupSummaryCellViewInfo::GetText() {
    TcxGridTableViewInfo* viewInfo = row_->TableViewInfo();
    // Formatting may throw any type, so the handler catches everything, and current_exception()
    // keeps the original object for the report. The cell stays in the run with an empty text.
    try {
        return summaryItem_->FormatValue(value_, false);
    } catch (...) {
        viewInfo->FormatFailed(summaryItem_, std::current_exception());
        return {};
    }
}

// The column's alignment matters inside the cell only when cells are distributed, since they can
// then be wider than their text. Otherwise PlaceSummaryCells gives each cell its desired width and
// moves the whole set to the alignment.
platform::TAlignment TcxGridGroupSummaryCellViewInfo::GetAlignmentHorz() {
    TcxGridColumn* column = Column();
    if (column && row_->IsDistributed()) return column->GroupSummaryAlignment();
    return platform::taLeftJustify;
}

foundation::TcxAlignmentVert TcxGridGroupSummaryCellViewInfo::GetAlignmentVert() {
    return row_->Cell()->GetAlignmentVert();
}

void TcxGridGroupSummaryCellViewInfo::GetTextAreaBounds(TRect& r) {
    r = foundation::InflateRectBy(ContentBounds(), 0, -2);
    // Room for the separator is kept free at the right, so a long text is cut before it reaches
    // the separator. The clamp gives an empty text area in a cell narrower than the separator.
    r.Right = std::max(r.Right - separator_->CalculateWidth(), r.Left);
}

void TcxGridGroupSummaryCellViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    row_->GridTableView()->Styles()->GetGroupSummaryRowParams(row_->GridRecord(), summaryItem_, params);
}

// A summary of no column has only the view's handler.
bool TcxGridGroupSummaryCellViewInfo::HasCustomDraw() {
    if (TcxGridColumn* column = Column()) return column->HasCustomDrawGroupSummaryCell();
    return static_cast<bool>(row_->GridTableView()->OnCustomDrawGroupSummaryCell);
}

// The choice between column and view must stay the same as in HasCustomDraw, or one would be asked
// whether it draws and the other told to.
bool TcxGridGroupSummaryCellViewInfo::DoCustomDraw(foundation::TcxCanvas* canvas) {
    if (TcxGridColumn* column = Column())
        return column->DoCustomDrawGroupSummaryCell(canvas, row_->GridRecord(), summaryItem_, this);
    bool done = false;
    if (auto& handler = row_->GridTableView()->OnCustomDrawGroupSummaryCell) handler(GridView(), canvas, this, done);
    return done;
}

TcxCustomGridHitTestClass TcxGridGroupSummaryCellViewInfo::GetHitTestClass() {
    return &TcxGridGroupSummaryHitTest::StaticClass();
}

// The hit names the group row, as a click on the row's text would.
void TcxGridGroupSummaryCellViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    // The row fills in the hit first and the summary item is added to it. A hit test of another
    // class keeps just the row's data.
    row_->InitHitTest(hitTest);
    if (auto* summaryHit = dynamic_cast<TcxGridGroupSummaryHitTest*>(hitTest)) summaryHit->SummaryItem = summaryItem_;
}

void TcxGridGroupSummaryCellViewInfo::Calculate(int left, int top, int width, int height) {
    // The inherited call comes first because GetSeparatorBounds reads this cell's bounds and
    // aligned text.
    Derive::Calculate(left, top, width, height);
    TRect r;
    GetSeparatorBounds(r);
    separator_->CalculateRect(r);
}

// The separator holds its own absolute bounds, so it has to be moved along with the cell.
void TcxGridGroupSummaryCellViewInfo::Offset(int dx, int dy) {
    Derive::Offset(dx, dy);
    separator_->Offset(dx, dy);
}

void TcxGridGroupSummaryCellViewInfo::BeforeRecalculation() {
    Derive::BeforeRecalculation();
    separator_->BeforeRecalculation();
}

TcxGridCellPainterClass TcxGridGroupSummaryCellViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridGroupSummaryCellPainter>;
}

void TcxGridGroupSummaryCellPainter::DoPaint() {
    // The separator lies within the cell's bounds and is painted after it, so that the cell's own
    // painting cannot cover it.
    Derive::DoPaint();
    static_cast<TcxGridGroupSummaryCellViewInfo*>(PaintedCell())->Separator()->Paint(PaintCanvas());
}

// --- Group row ---------------------------------------------------------------------------

TcxGridGroupRowViewInfo::TcxGridGroupRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo,
                                                 TcxCustomGridRecord* record)
    : Derive(recordsViewInfo, record), cell_(new TcxGridGroupCellViewInfo(this)) {
    // The order matters: CreateSpacers asks HasTextRunSummaries, which looks at summaryCells_ and
    // cellsWithoutColumns_. Virtual calls made during construction reach this class's versions, so
    // an override in a derived class has no say in whether spacers are created.
    CreateSummaryCells();
    for (const auto& cell : summaryCells_)
        if (!cell->Column()) cellsWithoutColumns_.push_back(cell.get());
    CreateSpacers();
}

TcxGridGroupRowViewInfo::~TcxGridGroupRowViewInfo() {
    // The summary cells and spacers point back to the row and ask it for Cell(), so they go before
    // cell_, which the row owns through a raw pointer. cellsWithoutColumns_ merely borrows from
    // summaryCells_ and is emptied first.
    endingSpacer_.reset();
    beginningSpacer_.reset();
    cellsWithoutColumns_.clear();
    summaryCells_.clear();
    delete cell_;
}

bool TcxGridGroupRowViewInfo::IsOffice11Style() {
    return GridTableView()->OptionsView()->GroupRowStyle() == grsOffice11;
}

// Null means there is no record or no controller, or that the summary has no items for the level.
// Callers then use default texts: "," between values and "(" and ")" around them.
data::TcxDataGroupSummaryItems* TcxGridGroupRowViewInfo::GroupSummaryItems() {
    TcxCustomGridRecord* record = GridRecord();
    data::TcxCustomDataController* controller = GridTableView()->DataController();
    return record && controller ? controller->Summary().GroupSummaryItemsAt(record->Level()) : nullptr;
}

// One cell per group summary item with its value.
void TcxGridGroupRowViewInfo::CreateSummaryCells() {
    TcxCustomGridRecord* record = GridRecord();
    data::TcxCustomDataController* controller = GridTableView()->DataController();
    if (!record || !controller) return;
    data::TcxCustomDataControllerInfo& rows = controller->Rows();
    // The record's index is checked against the current rows before it is used to find a group; a
    // row that fails the check simply has no summary cells.
    if (!rows.Grouped() || record->Index() < 0 || record->Index() >= rows.RowCount()) return;
    const int group = rows.Groups().GroupIndexOfRow(record->Index());
    const std::vector<Variant>* values = controller->Summary().GroupSummaryValues(group);
    data::TcxDataGroupSummaryItems* items = controller->Summary().GroupSummaryItemsAt(rows.Groups().LevelOf(group));
    if (!values || !items) return;
    // Values and items are paired by index, and the loop stops at the shorter list. Skipping an
    // item must not shift the pairing: if the second of three items is not spGroup and the values
    // are 5, 7 and 9, the cells show 5 and 9.
    for (int i = 0; i < items->Count() && i < static_cast<int>(values->size()); ++i) {
        data::TcxDataSummaryItem* item = items->SummaryItemAt(i);
        if (item->Position() != data::TcxSummaryPosition::spGroup) continue;
        summaryCells_.push_back(
            std::make_unique<TcxGridGroupSummaryCellViewInfo>(this, (*values)[static_cast<std::size_t>(i)], item));
    }
}

void TcxGridGroupRowViewInfo::CreateSpacers() {
    // CalculateSummaryCells uses both spacers without a null test whenever HasTextRunSummaries()
    // is true, so a row relies on that answer not turning from false to true during its life.
    if (!HasTextRunSummaries()) return;
    data::TcxDataGroupSummaryItems* items = GroupSummaryItems();
    // The leading space parts the opening text from the group's text: "(" becomes " (".
    beginningSpacer_ = std::make_unique<TcxGridGroupRowSpacerViewInfo>(this, " " + (items ? items->BeginText() : "("));
    endingSpacer_ = std::make_unique<TcxGridGroupRowSpacerViewInfo>(this, items ? items->EndText() : ")");
}

TcxGridGroupSummaryLayout TcxGridGroupRowViewInfo::SummaryLayout() {
    if (!TableViewInfo()->SupportsGroupSummaryLayout()) return gslStandard;
    return GridTableView()->OptionsView()->GroupSummaryLayout();
}

bool TcxGridGroupRowViewInfo::IsDistributed() { return SummaryLayout() == gslAlignWithColumnsAndDistribute; }

// Outside the standard layout a run is still needed for summaries without a column, as there is no
// header to place them under.
bool TcxGridGroupRowViewInfo::HasTextRunSummaries() {
    if (summaryCells_.empty()) return false;
    return SummaryLayout() == gslStandard || !cellsWithoutColumns_.empty();
}

// The cells come in the order of the summary items and remain owned by summaryCells_. The order
// decides which cell gets no separator and where the closing text goes.
std::vector<TcxGridGroupSummaryCellViewInfo*> TcxGridGroupRowViewInfo::GetTextRunSummaryCells() {
    if (SummaryLayout() != gslStandard) return cellsWithoutColumns_;
    std::vector<TcxGridGroupSummaryCellViewInfo*> cells;
    for (const auto& cell : summaryCells_) cells.push_back(cell.get());
    return cells;
}

int TcxGridGroupRowViewInfo::CalculateRecordHeight() {
    int height = RowsViewInfo()->GetGroupRowHeightForLevel(Level());
    // The check is made on the data part alone; the non-data height is added afterwards and is not
    // subject to it.
    CheckRowHeight(height);
    return height + GetNonDataHeight();
}

// A collapsed group shows its own footer under it when footers always
// show.
bool TcxGridGroupRowViewInfo::HasFooter(int level) {
    if (Derive::HasFooter(level)) return true;
    // Beyond the inherited answer, only level 0 of a collapsed row can have a footer here.
    if (level != 0 || Expanded()) return false;
    if (GridTableView()->OptionsView()->GroupFooters() != gfAlwaysVisible) return false;
    auto* record = dynamic_cast<TcxGridGroupRow*>(GridRecord());
    const int grouped = record ? record->GroupedItem() : -1;
    TcxGridTableView* view = GridTableView();
    auto* column = grouped >= 0 && grouped < view->ItemCount() ? dynamic_cast<TcxGridColumn*>(view->Items(grouped))
                                                               : nullptr;
    // An invalid grouping index or an item that is not a column leaves `column` null, and so no
    // footer is shown.
    return column && column->ShowsGroupFooters();
}

bool TcxGridGroupRowViewInfo::CanSize() { return GridTableView()->OptionsCustomize()->GroupRowSizing(); }

// The new height's data part, at least the natural group row height,
// becomes the view's group row height.
void TcxGridGroupRowViewInfo::SetRowHeight(int height) {
    if (height <= 0) {
        GridTableView()->OptionsView()->SetGroupRowHeight(0);
        return;
    }
    const int nonData = CellBounds.Height() - GetDataHeight();
    foundation::TcxStyleParams params;
    GridTableView()->Styles()->GetGroupParams(nullptr, 0, params);
    // The non-data part is taken off before the minimum applies. For a row of 30 with 24 of data,
    // a new height of 40 gives 34; a new height of 20 gives 14, which a minimum of 18 raises to
    // 18.
    const int data = std::max(height - nonData, RowsViewInfo()->CalculateGroupRowHeight(true, params));
    // A height that would not change the row is not written, so the option keeps its present
    // value.
    if (data + nonData == CellBounds.Height()) return;
    GridTableView()->OptionsView()->SetGroupRowHeight(data);
}

void TcxGridGroupRowViewInfo::BeforeRecalculation() {
    Derive::BeforeRecalculation();
    cell_->BeforeRecalculation();
    for (TcxCustomGridViewCellViewInfo* spacer : {beginningSpacer_.get(), endingSpacer_.get()})
        if (spacer) spacer->BeforeRecalculation();
    for (const auto& cell : summaryCells_) cell->BeforeRecalculation();
}

void TcxGridGroupRowViewInfo::Calculate(int left, int top, int width, int height) {
    Derive::Calculate(left, top, width, height);
    // Indents can exceed a narrow row's width, so negative sizes are raised to 0; -1 is the
    // default argument of Calculate and must not be passed by accident. The summaries follow
    // because their layout reads this cell's rectangles.
    cell_->Calculate(GetDataLeft(), CellBounds.Top, std::max(GetDataWidth(), 0), std::max(GetDataHeight(), 0));
    CalculateSummaryCells();
}

void TcxGridGroupRowViewInfo::Offset(int dx, int dy) {
    Derive::Offset(dx, dy);
    // The cell, spacers and summaries hold absolute positions and are shifted by hand, which
    // spares a new layout.
    cell_->Offset(dx, dy);
    for (TcxCustomGridViewCellViewInfo* spacer : {beginningSpacer_.get(), endingSpacer_.get()})
        if (spacer) spacer->Offset(dx, dy);
    for (const auto& cell : summaryCells_) cell->Offset(dx, dy);
}

// --- Summary layout ----------------------------------------------------------------------

void TcxGridGroupRowViewInfo::GetSummaryAreaBounds(bool underColumns, TRect& r) {
    // The area begins where the group's text ends. For the run, room for both spacers is taken
    // off: text ending at 100, a right edge of 300 and spacers of 10 and 9 give 110 to 291.
    r = cell_->ContentBounds();
    r.Right = cell_->TextAreaBounds().Right;
    r.Left = std::min(cell_->AlignedTextRect().Right, r.Right);
    if (!underColumns) {
        if (beginningSpacer_) r.Left += beginningSpacer_->CalculateWidth();
        if (endingSpacer_) r.Right = std::max(r.Right - endingSpacer_->CalculateWidth(), r.Left);
        return;
    }
    // This reads the ending spacer's final position, so the run must be laid out before the column
    // summaries. They start 4 pixels after the closing text, or after the group's text if there is
    // no run.
    if (HasTextRunSummaries() && endingSpacer_) r.Left = endingSpacer_->CellBounds.Right;
    r.Left += 4;
}

void TcxGridGroupRowViewInfo::GetBeginningSpacerBounds(TRect& r) {
    TRect area;
    GetSummaryAreaBounds(false, area);
    r = area;
    // Taking the width off again leads back to the end of the group's text. With text ending at
    // 295, a spacer of 10 and a right edge of 300, the area starts at 305 and the spacer is cut to
    // 295 to 300.
    r.Left = area.Left - beginningSpacer_->CalculateWidth();
    r.Right = std::min(area.Left, cell_->TextAreaBounds().Right);
    r.Left = std::min(r.Left, r.Right);
}

void TcxGridGroupRowViewInfo::GetEndingSpacerBounds(TRect& r) {
    std::vector<TcxGridGroupSummaryCellViewInfo*> run = GetTextRunSummaryCells();
    r = cell_->ContentBounds();
    const int textRight = cell_->TextAreaBounds().Right;
    // The closing text follows the last cell directly, as the run may be shorter than its area.
    // Hence this is valid only after PlaceSummaryCells has placed the run.
    r.Left = std::min(run.empty() ? r.Left : run.back()->CellBounds.Right, textRight);
    r.Right = std::min(r.Left + endingSpacer_->CalculateWidth(), textRight);
}

void TcxGridGroupRowViewInfo::GetColumnSummaryBounds(TcxGridColumnHeaderViewInfo* header, TRect& r) {
    GetSummaryAreaBounds(true, r);
    const TRect under = header->CellBounds;
    r.Left = std::max(r.Left, header->ContentBounds().Left + 2);
    r.Left = std::max(r.Left, under.Left + 2);
    r.Right = std::min(r.Right, under.Right - 2);
    // Keeps the summary from starting beyond its column when the group's text reaches past it. For
    // a header from 200 to 300, an area starting at 250 gives 250 to 298, while one starting at
    // 320 gives the empty 298 to 298. Right may still end up left of Left when the text area ends
    // before the column; PlaceSummaryCells turns that into zero widths.
    r.Left = std::min(r.Left, std::max(r.Right, under.Left + 2));
}

void TcxGridGroupRowViewInfo::PlaceSummaryCells(const std::vector<TcxGridGroupSummaryCellViewInfo*>& cells,
                                                const TRect& r, bool distribute, platform::TAlignment alignment) {
    // With `distribute` the auto-width object divides the available space among the cells;
    // otherwise each takes its desired width and the set is aligned as a block.
    foundation::TcxAutoWidthObject widths(static_cast<int>(cells.size()));
    widths.AvailableSpace = std::max(r.Width(), 0);
    for (TcxGridGroupSummaryCellViewInfo* cell : cells) {
        foundation::TcxAutoWidthItem* item = widths.NewItem();
        item->DesiredWidth = item->MinimumWidth = cell->CalculateWidth();
        if (!distribute) item->ResultWidth = item->DesiredWidth;
    }
    if (distribute) widths.Distribute();
    int left = r.Left;
    const int total = widths.TotalItemWidth();
    // Alignment applies only when space is left over; a set that is too wide starts at the left so
    // its first cells stay visible. In 100 to 200 with a total of 60, right alignment starts at
    // 140 and centring at 120.
    if (!distribute && total < widths.AvailableSpace) {
        if (alignment == platform::taRightJustify) left = r.Right - total;
        if (alignment == platform::taCenter) left = (r.Left + r.Right - total) / 2;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int width = widths.ItemAt(static_cast<int>(i))->ResultWidth;
        // Cells are cut at the right edge, and those beyond it get zero width, not a negative one.
        // Widths of 70, 50 and 30 in 100 to 200 give 100 to 170, 170 to 200 and an empty cell at
        // 200.
        const int right = std::max(std::min(left + width, r.Right), left);
        cells[i]->Calculate(left, r.Top, right - left, r.Height());
        left = right;
    }
}

void TcxGridGroupRowViewInfo::CalculateSummaryCells() {
    if (summaryCells_.empty()) return;
    // Widths are measured in the cells' own fonts before they are placed.
    for (TcxCustomGridViewCellViewInfo* spacer : {beginningSpacer_.get(), endingSpacer_.get()})
        if (spacer) spacer->CalculateParams();
    for (const auto& cell : summaryCells_) {
        cell->CalculateParams();
        cell->Separator()->CalculateParams();
    }
    const TRect content = cell_->ContentBounds();
    if (HasTextRunSummaries()) {
        TRect r;
        GetBeginningSpacerBounds(r);
        beginningSpacer_->Calculate(r.Left, content.Top, r.Width(), content.Height());
        std::vector<TcxGridGroupSummaryCellViewInfo*> run = GetTextRunSummaryCells();
        // Marked before placing, because the last cell's missing separator text changes its width.
        for (std::size_t i = 0; i < run.size(); ++i) run[i]->SetIsLast(i + 1 == run.size());
        GetSummaryAreaBounds(false, r);
        r.Top = content.Top;
        r.Bottom = content.Bottom;
        PlaceSummaryCells(run, r, false, platform::taLeftJustify);
        // Asked for only now, since it depends on where the last cell of the run ended.
        GetEndingSpacerBounds(r);
        endingSpacer_->Calculate(r.Left, content.Top, r.Width(), content.Height());
    }
    // In the standard layout the run above already holds every summary cell.
    if (SummaryLayout() == gslStandard) return;
    TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
    // A summary whose column has no header item gets no position here, which is why hit testing
    // and painting check IsCalculated first.
    for (int i = 0; header && i < header->Count(); ++i) {
        TcxGridColumnHeaderViewInfo* headerCell = header->Items(i);
        std::vector<TcxGridGroupSummaryCellViewInfo*> cells;
        for (const auto& cell : summaryCells_)
            if (cell->Column() == headerCell->Column()) cells.push_back(cell.get());
        if (cells.empty()) continue;
        // Several summaries of one column form a run of their own, with separators between them
        // and none after the last.
        for (std::size_t c = 0; c < cells.size(); ++c) cells[c]->SetIsLast(c + 1 == cells.size());
        TRect r;
        GetColumnSummaryBounds(headerCell, r);
        PlaceSummaryCells(cells, r, IsDistributed(), headerCell->Column()->GroupSummaryAlignment());
    }
}

// --- Expand button, focus, hit test ------------------------------------------------------

// In the Office 11 style only the text's line holds the button.
void TcxGridGroupRowViewInfo::CalculateExpandButtonBounds(TRect& r) {
    r = cell_->ContentBounds();
    if (IsOffice11Style()) {
        foundation::TcxCanvas* canvas = TableViewInfo()->Canvas();
        const int text = canvas ? (cell_->ViewParams.Font ? canvas->FontHeight(cell_->ViewParams.Font)
                                                          : canvas->HeightOfText("Qq"))
                                : 0;
        // The line is measured up from the bottom, where this style puts the text: content from 0
        // to 40 and a font height of 13 give a top of 23. The max keeps the area inside a row
        // lower than the line.
        r.Top = std::max(r.Top, r.Bottom - (text + 4));
    }
    // The width equals the room that the group cell's GetTextAreaBounds keeps free. The inherited
    // call then receives this rectangle and works out the button's bounds from it.
    r.Right = r.Left + TableViewInfo()->LevelIndent;
    Derive::CalculateExpandButtonBounds(r);
}

// Unlike the button's area, this strip has the full content height in both styles.
void TcxGridGroupRowViewInfo::GetExpandButtonAreaLine(TRect& r) {
    r = cell_->ContentBounds();
    r.Right = r.Left + TableViewInfo()->LevelIndent;
}

void TcxGridGroupRowViewInfo::GetFocusRectBounds(TRect& r) {
    Derive::GetFocusRectBounds(r);
    // The focus rectangle ends with the cell's content and so leaves out the cell's bottom border.
    r.Bottom = cell_->ContentBounds().Bottom;
}

// A summary answers before the row's text.
TcxCustomGridHitTest* TcxGridGroupRowViewInfo::GetHitTest(const TPoint& p) {
    // The inherited test decides whether the point hits the row at all; null ends the search
    // before the cells are asked.
    TcxCustomGridHitTest* hitTest = Derive::GetHitTest(p);
    if (!hitTest) return nullptr;
    for (const auto& cell : summaryCells_)
        if (cell->IsCalculated)
            if (TcxCustomGridHitTest* summaryHit = cell->GetHitTest(p)) return summaryHit;
    // Only a plain hit on this very row is refined to the group cell. A more specific hit from the
    // inherited test, or one on another cell, is returned as it is.
    if (hitTest->HitTestCode() == htRecord && hitTest->HitCell() == this)
        if (TcxCustomGridHitTest* cellHit = cell_->GetHitTest(p)) return cellHit;
    return hitTest;
}

TcxGridCellPainterClass TcxGridGroupRowViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridGroupRowPainter>;
}

// --- Painting ----------------------------------------------------------------------------

TcxGridGroupRowViewInfo* TcxGridGroupRowPainter::GroupRow() const {
    return static_cast<TcxGridGroupRowViewInfo*>(PaintedCell());
}

void TcxGridGroupRowPainter::DrawSummaries() {
    TcxGridGroupRowViewInfo* row = GroupRow();
    foundation::TcxCanvas* canvas = PaintCanvas();
    // Pieces that got no position in the last layout are skipped, as their bounds mean nothing.
    if (row->BeginningSpacer() && row->BeginningSpacer()->IsCalculated) row->BeginningSpacer()->Paint(canvas);
    for (int i = 0; i < row->SummaryCellCount(); ++i)
        if (row->SummaryCells(i)->IsCalculated) row->SummaryCells(i)->Paint(canvas);
    if (row->EndingSpacer() && row->EndingSpacer()->IsCalculated) row->EndingSpacer()->Paint(canvas);
}

// The row's own background is the group cell's.
void TcxGridGroupRowPainter::DrawContent() {
    // The group cell goes first because the summaries and spacers bring no background and are
    // drawn over it; painted later, it would cover them.
    GroupRow()->Cell()->Paint(PaintCanvas());
    DrawSummaries();
    DrawRowParts();
}

}  // namespace grid
