// Data rows: their cells under the headers, the filler, the new-item and
// filter rows, sizing, hit tests and painting.
#include "ui/grid/table/data_rows.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/gdi.h"
#include "ui/editors/edit_view.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/record_hit_tests.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_painter.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"

namespace grid {

using platform::TPoint;
using platform::TRect;
using platform::Variant;

namespace {

TcxGridHeaderViewInfo* HeaderOf(TcxGridTableViewInfo* viewInfo) { return viewInfo->HeaderViewInfo(); }

// The table painter collecting grid lines while the records paint, or none.
TcxGridTablePainter* GridLinePainter(TcxCustomGridViewCellViewInfo* cell) {
    return TcxGridTablePainter::CollectorFor(cell->GridView());
}

}  // namespace

// --- Cells -------------------------------------------------------------------------------

TcxGridTableViewInfo* TcxGridCellViewInfo::GridTableViewInfo() const {
    return static_cast<TcxGridTableViewInfo*>(TableViewInfo());
}

platform::TColor TcxGridCellViewInfo::GetBorderColor(unsigned border) {
    (void)border;
    return GridTableViewInfo()->GetGridLineColor();
}

int TcxGridCellViewInfo::GetBorderWidth(unsigned border) {
    (void)border;
    return GridTableViewInfo()->GetGridLineWidth();
}

// A null item is passed, so the parameters asked for are those of the record as a whole and not of
// one column.
void TcxGridCellViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    TableView()->TableStyles()->GetDataCellParams(CellRecord(), nullptr, params, true, IsCellSelected());
}

TcxGridDataCellViewInfo::TcxGridDataCellViewInfo(TcxGridDataRowViewInfo* row, TcxCustomGridTableItem* item)
    : Derive(row, item), row_(row) {}

// Merging and covered cells point at each other with plain pointers, so a dying cell unhooks
// itself on both sides: the cells it covered lose their MergingCell and their merged flag, and the
// cell covering it drops it from its list. Only the links are undone here; no bounds are laid out
// again. The row counts on this when it frees single cells.
TcxGridDataCellViewInfo::~TcxGridDataCellViewInfo() {
    for (TcxGridDataCellViewInfo* cell : mergedCells_) {
        cell->MergingCell = nullptr;
        cell->IsMerged = false;
    }
    if (MergingCell) std::erase(MergingCell->mergedCells_, this);
}

// A cell without a record counts as collapsed, so a missing record alone does not keep it from
// merging.
bool TcxGridDataCellViewInfo::IsRecordCollapsed() {
    TcxCustomGridRecord* record = CellRecord();
    return !record || !record->ExpandedState();
}

// An item that is not a TcxGridColumn gives false here, which is what lets CalculateMerging cast
// the item statically after asking.
bool TcxGridDataCellViewInfo::CanMerge() {
    auto* column = dynamic_cast<TcxGridColumn*>(Item());
    return IsRecordCollapsed() && column && column->CanMergeCells();
}

// The qualified call goes past this class's own Calculate, so the cell takes new bounds while
// OriginalBounds and OriginalHeight keep describing its single row. Going through the virtual
// method from ResetMerging, where the merge flags are already cleared, would store them anew.
void TcxGridDataCellViewInfo::RecalculateIn(const TRect& r) {
    TcxGridTableDataCellViewInfo::Calculate(r.Left, r.Top, r.Width(), r.Height());
}

void TcxGridDataCellViewInfo::Calculate(int left, int top, int width, int height) {
    Derive::Calculate(left, top, width, height);
    KeepOriginalBounds();
}

// Does nothing while the cell takes part in a merge, since CellBounds may then span several rows.
// Calculate calls it after a layout; the row calls it itself when a cell was only moved, because
// that path does not go through Calculate.
void TcxGridDataCellViewInfo::KeepOriginalBounds() {
    if (IsMerging || IsMerged) return;
    OriginalBounds = CellBounds;
    OriginalHeight = CellBounds.Height();
}

// Equal values in the rows below join this cell, up to a row whose record
// is expanded.
void TcxGridDataCellViewInfo::CalculateMerging() {
    // A cell that is already covered is skipped, so rows have to be asked from the top down: the
    // upper cell gathers its equals first, and the lower ones then find IsMerged set and leave.
    if (IsMerged || !CanMerge() || TableViewInfo()->IsInternalUse()) return;
    auto* column = static_cast<TcxGridColumn*>(Item());
    TcxGridRowsViewInfo* rows = row_->RowsViewInfo();
    const Variant value = GetDisplayValue();
    // The walk stops at the first row that is no data row, is not laid out, has no laid-out cell
    // for the column or holds a different value. The covered cells are therefore consecutive, and
    // mergedCells_.back() is the lowest of them.
    for (int i = row_->Index() + 1; i < rows->PartVisibleCount; ++i) {
        auto* next = dynamic_cast<TcxGridDataRowViewInfo*>(rows->ExistingItem(i));
        if (!next || !next->IsCalculated) break;
        TcxGridDataCellViewInfo* cell = next->ExistingCell(Item()->VisibleIndex());
        if (!cell || !cell->IsCalculated) break;
        // Each candidate is compared with this cell's value, read once before the loop, and not
        // with the row just above it.
        if (!column->CellValuesEqual(CellRecord(), Properties(), value, cell->CellRecord(), cell->Properties(),
                                     cell->GetDisplayValue()))
            break;
        IsMerging = true;
        mergedCells_.push_back(cell);
        cell->IsMerged = true;
        cell->MergingCell = this;
        // The cell of an expanded record still joins, but as the last one, since what the record
        // shows when expanded would come between it and the next row. This cell's own expanded
        // record is ruled out earlier, by CanMerge.
        if (!cell->IsRecordCollapsed()) break;
    }
    if (!IsMerging) return;
    // The merged cell runs from its own top to the bottom of the last covered cell. With three
    // rows at 100..120, 120..140 and 140..160 holding equal values, the first cell is laid out
    // again at 100..160, while its OriginalBounds stay 100..120.
    TRect r = OriginalBounds;
    r.Bottom = mergedCells_.back()->OriginalBounds.Bottom;
    RecalculateIn(r);
}

// Covered cells only lose their pointer here and keep IsMerged until they are reset themselves.
// Likewise, this cell forgets its MergingCell without leaving that cell's list. A reset therefore
// has to reach both the merging cell and the cells it covers.
void TcxGridDataCellViewInfo::ResetMerging() {
    for (TcxGridDataCellViewInfo* cell : mergedCells_) cell->MergingCell = nullptr;
    mergedCells_.clear();
    // The flag is read before it is cleared, because only a cell that was merging has been
    // stretched and may need its own height back.
    const bool wasMerging = IsMerging;
    IsMerging = IsMerged = false;
    MergingCell = nullptr;
    // The top comes from the present CellBounds and only the height from the stored one. A cell
    // stretched to 100..160 with an OriginalHeight of 20 goes back to 100..120.
    if (wasMerging && CellBounds.Height() != OriginalHeight) {
        TRect r = CellBounds;
        r.Bottom = r.Top + OriginalHeight;
        RecalculateIn(r);
    }
}

bool TcxGridDataCellViewInfo::PrepareToBeLaidOutAgain() {
    // A cell with merge links is refused. The row answers a refusal by freeing the cell, and the
    // destructor then takes the links apart on both sides.
    if (IsMerged || IsMerging || MergingCell || !mergedCells_.empty()) return false;
    if (!Derive::PrepareToBeLaidOutAgain()) return false;
    OriginalBounds = {};
    OriginalHeight = 0;
    return true;
}

// A merging cell answers to the mouse only in its own row.
void TcxGridDataCellViewInfo::GetHitBounds(TRect& r) { r = IsMerging ? OriginalBounds : CellBounds; }

bool TcxGridDataCellViewInfo::IsFocusedCell() {
    const bool own = Derive::IsFocusedCell();
    if (own || !IsMerging) return own;
    // The merged area stands for several records, so when the focused one is among the covered
    // rows, the cell of that row answers for the whole area.
    for (TcxGridDataCellViewInfo* cell : mergedCells_)
        if (cell->CellRecord() && cell->CellRecord()->Focused()) return cell->IsFocusedCell();
    return false;
}

// Drawn as the covered cell of the focused record is, else selected when
// any covered cell is (with multi-select).
bool TcxGridDataCellViewInfo::IsSelectedNow() {
    const bool own = Derive::IsSelectedNow();
    if (!IsMerging) return own;
    TcxCustomGridRecord* record = CellRecord();
    // The focused record decides alone, whether it is this cell's or a covered one's. Only when
    // none of them is focused does a selected covered cell make the area selected, and that only
    // with multi-select.
    if (record && record->Focused()) return own;
    for (TcxGridDataCellViewInfo* cell : mergedCells_)
        if (cell->CellRecord() && cell->CellRecord()->Focused()) return cell->IsSelectedNow();
    if (!TableView()->ItemSettings().MultiSelect) return own;
    for (TcxGridDataCellViewInfo* cell : mergedCells_)
        if (cell->IsSelectedNow()) return true;
    return own;
}

TcxGridTableViewInfo* TcxGridDataCellViewInfo::GridTableViewInfo() const {
    return static_cast<TcxGridTableViewInfo*>(TableViewInfo());
}

// The last slot of the row is the rightmost cell, whether or not that column is scrolled into view
// at the moment.
bool TcxGridDataCellViewInfo::IsRightmost() { return Item()->VisibleIndex() == row_->CellCount() - 1; }

// A preview below the cells closes the row instead.
bool TcxGridDataCellViewInfo::IsAtBottom() {
    return !row_->HasPreview() || row_->GridTableView()->Preview()->Place() == ppTop;
}

int TcxGridDataCellViewInfo::CalculateWidth() { return row_->GetCellWidth(Item()->VisibleIndex()); }

foundation::TcxBorders TcxGridDataCellViewInfo::GetBorders() {
    return row_->GetCellBorders(IsRightmost(), IsAtBottom());
}

platform::TColor TcxGridDataCellViewInfo::GetBorderColor(unsigned border) {
    (void)border;
    return GridTableViewInfo()->GetGridLineColor();
}

int TcxGridDataCellViewInfo::GetBorderWidth(unsigned border) {
    (void)border;
    return GridTableViewInfo()->GetGridLineWidth();
}

// MultiLineInRow has to give the same answer as this method, so a condition added here belongs
// there too.
bool TcxGridDataCellViewInfo::GetMultiLine() {
    return Derive::GetMultiLine() || row_->RowsViewInfo()->HasVariableRowHeights();
}

// Whether a cell ends the row is its own; what the row answers for either
// kind of cell holds for all of the row's cells.
foundation::TcxBorders TcxGridDataCellViewInfo::BordersInRow(TcxGridRowFacts& row) {
    // Slot 0 holds the borders of cells inside the row and slot 1 those of the cell that ends it;
    // a negative value means not asked yet. IsAtBottom depends on the row's preview and not on the
    // cell, so two slots are enough for a row.
    const bool rightmost = IsRightmost();
    signed char& borders = row.borders[rightmost ? 1 : 0];
    if (borders < 0) borders = static_cast<signed char>(row_->GetCellBorders(rightmost, IsAtBottom()));
    return static_cast<foundation::TcxBorders>(borders);
}

bool TcxGridDataCellViewInfo::MultiLineInRow(TcxGridRowFacts& row) {
    // This half of the answer belongs to the cell, so it is asked each time and not stored in the
    // row's facts; only the answer about variable heights is shared.
    if (Derive::GetMultiLine()) return true;
    if (row.variableHeights < 0) row.variableHeights = row_->RowsViewInfo()->HasVariableRowHeights() ? 1 : 0;
    return row.variableHeights != 0;
}

// PlainBody compares this very function pointer. A cell class that returns another painter is
// thereby left out of the row's shared background fill and paints its own background.
TcxGridCellPainterClass TcxGridDataCellViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridDataCellPainter>;
}

// --- Preview -----------------------------------------------------------------------------

bool TcxGridPreviewCellViewInfo::IsAtBottom() {
    // A preview placed at the top also closes the row when there are no cells below it to do so.
    return DataRow()->GridTableView()->Preview()->Place() == ppBottom || DataRow()->CellCount() == 0;
}

// The row's data width, known before the row is placed.
int TcxGridPreviewCellViewInfo::CalculateWidth() {
    // An indent wider than the data area gives zero and not a negative width.
    return std::max(DataRow()->RowsViewInfo()->GetDataWidth() - DataRow()->DataIndent(), 0);
}

int TcxGridPreviewCellViewInfo::GetCellTextMaxLineCount() {
    return DataRow()->GridTableView()->Preview()->MaxLineCount();
}

// With auto height the text is measured; otherwise the height is a fixed number of lines plus 4
// pixels, so a font height of 13 and 3 lines give 13 * 3 + 4 = 43. Zero is returned as it is,
// without AdjustRecordHeight, so a preview with nothing to show takes no room, and the row then
// neither paints it nor looks for hits in it.
int TcxGridPreviewCellViewInfo::MeasureHeight() {
    TcxGridPreview* preview = DataRow()->GridTableView()->Preview();
    int height = 0;
    if (preview->AutoHeight()) {
        height = Derive::CalculateHeight();
    } else if (preview->MaxLineCount() > 0) {
        foundation::TcxCanvas* canvas = GetCanvas();
        const int line = canvas ? (ViewParams.Font ? canvas->FontHeight(ViewParams.Font) : canvas->HeightOfText("Qq")) : 0;
        height = line * preview->MaxLineCount() + 4;
    }
    return height == 0 ? 0 : DataRow()->RowsViewInfo()->AdjustRecordHeight(height);
}

int TcxGridPreviewCellViewInfo::CalculateHeight() {
    // The height is kept in the row's cache item, so a later call returns it without measuring. If
    // the row has no cache item of this kind, the height is measured on each call.
    auto* item = dynamic_cast<TcxGridTableViewInfoCacheItem*>(DataRow()->RowCacheItem());
    if (item && item->IsPreviewHeightAssigned) return item->PreviewHeight;
    // Measuring needs the width and the font, and the row asks for this height before it places
    // the preview. A cell not yet laid out therefore gets provisional bounds at the origin and its
    // parameters first; Calculate gives it the real place later.
    if (!IsCalculated) {
        CellBounds = {0, 0, CalculateWidth(), 0};
        BoundsCalculated();
        CalculateParams();
    }
    const int height = MeasureHeight();
    if (item) item->SetPreviewHeight(height);
    return height;
}

// Each side moves in by its indent less one pixel, and the top and bottom by one pixel. Content of
// 0..200 by 0..30 with indents of 5 gives 4..196 by 1..29. The last two checks turn an inverted
// rectangle into an empty one when the indents exceed the room.
void TcxGridPreviewCellViewInfo::GetEditBounds(TRect& r) {
    TcxGridPreview* preview = DataRow()->GridTableView()->Preview();
    r = ContentBounds();
    r.Left += preview->LeftIndent() - 1;
    r.Right -= preview->RightIndent() - 1;
    r.Top += 1;
    r.Bottom -= 1;
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
}

platform::TBitmap* TcxGridPreviewCellViewInfo::GetBackgroundBitmap() {
    return DataRow()->GridTableView()->BackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbPreview);
}

void TcxGridPreviewCellViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    DataRow()->GridTableView()->Styles()->GetPreviewParams(CellRecord(), DataRow()->GridTableView()->Preview()->Column(),
                                                          params);
}

TcxCustomGridHitTestClass TcxGridPreviewCellViewInfo::GetHitTestClass() {
    return &TcxGridPreviewHitTest::StaticClass();
}

TcxGridCellPainterClass TcxGridPreviewCellViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridPreviewCellPainter>;
}

// The area is visible only when there is a header and it has no columns: it then stands in for the
// missing cells. This is settled once, at creation, which holds because PrepareToBeLaidOutAgain
// refuses a row whose column count has changed.
TcxGridDataRowCellsAreaViewInfo::TcxGridDataRowCellsAreaViewInfo(TcxGridDataRowViewInfo* row)
    : Derive(row), visible_(HeaderOf(row->TableViewInfo()) && HeaderOf(row->TableViewInfo())->Count() == 0) {}

// The area fills the whole place of the cells, so it takes the borders of a cell that is both the
// rightmost and the bottom one.
foundation::TcxBorders TcxGridDataRowCellsAreaViewInfo::GetBorders() {
    return static_cast<TcxGridDataRowViewInfo*>(RecordViewInfo())->GetCellBorders(true, true);
}

platform::TBitmap* TcxGridDataRowCellsAreaViewInfo::GetBackgroundBitmap() {
    return RecordViewInfo()->HasCellBackgroundBitmap(this) ? RecordViewInfo()->RecordsViewInfo()->ContentBackgroundBitmap()
                                                           : nullptr;
}

void TcxGridDataRowCellsAreaViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    TableView()->TableStyles()->GetDataCellParams(CellRecord(), nullptr, params, true, IsCellSelected());
}

// --- Data row ----------------------------------------------------------------------------

TcxGridDataRowViewInfo::TcxGridDataRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo,
                                               TcxCustomGridRecord* record)
    : Derive(recordsViewInfo, record) {
    TcxGridHeaderViewInfo* header = HeaderOf(TableViewInfo());
    // One empty slot per header item; Cells makes the cell of a slot when it is first asked for.
    // The number of slots stays the same for the life of the row.
    cells_.resize(static_cast<std::size_t>(header ? header->Count() : 0), nullptr);
    cellsArea_ = new TcxGridDataRowCellsAreaViewInfo(this);
    TcxGridPreview* preview = GridTableView()->Preview();
    if (preview->Active()) preview_ = new TcxGridPreviewCellViewInfo(this, preview->Column());
}

// The row owns its cells, the preview and the cells area through plain pointers, so each is
// deleted here. Deleting a cell also takes it out of merges with cells of other rows.
TcxGridDataRowViewInfo::~TcxGridDataRowViewInfo() {
    for (int i = 0; i < CellCount(); ++i) FreeCell(i);
    delete preview_;
    delete cellsArea_;
}

TcxGridColumn* TcxGridDataRowViewInfo::VisibleColumn(int index) const {
    return GridTableView()->VisibleColumnAt(index);
}

TcxGridDataCellViewInfo* TcxGridDataRowViewInfo::Cells(int index) {
    // Scroll shifts still owed to the cells are settled first, so the cell handed out stands where
    // the row stands. Only then is an empty slot filled. An index out of range gives null.
    CatchUpCells();
    if (index < 0 || index >= CellCount()) return nullptr;
    TcxGridDataCellViewInfo*& cell = cells_[static_cast<std::size_t>(index)];
    if (!cell) cell = new TcxGridDataCellViewInfo(this, VisibleColumn(index));
    return cell;
}

int TcxGridDataRowViewInfo::MadeCellCount() const {
    return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](auto* cell) { return cell != nullptr; }));
}

// The slot stays and turns empty, so a later call to Cells can fill it again. The facts shared by
// the row's cells are dropped as well, and the next cell reads them anew.
void TcxGridDataRowViewInfo::FreeCell(int index) {
    TcxGridDataCellViewInfo*& cell = cells_[static_cast<std::size_t>(index)];
    delete cell;
    cell = nullptr;
    cellsRowFacts_ = {};
}

bool TcxGridDataRowViewInfo::IsColumnVisible(int index) {
    // The place the rows have worked out for the column is used when there is one; otherwise the
    // header item is asked, and a header not laid out yet counts as not visible.
    if (const TcxGridRowsViewInfo::ColumnPlace* place = RowsViewInfo()->ColumnPlaceOf(index)) return place->visible;
    TcxGridHeaderViewInfo* header = HeaderOf(TableViewInfo());
    TcxGridColumnHeaderViewInfo* item = header ? header->Items(index) : nullptr;
    return item && item->IsCalculated && item->GetVisible();
}

// Expects a header with an item at this index, unlike GetCellWidth, which answers 0 when either is
// missing.
int TcxGridDataRowViewInfo::GetCellLeft(int index) {
    TcxGridColumnHeaderViewInfo* item = HeaderOf(TableViewInfo())->Items(index);
    return item->GetRealLeft();
}

int TcxGridDataRowViewInfo::GetCellWidth(int index) {
    TcxGridHeaderViewInfo* header = HeaderOf(TableViewInfo());
    TcxGridColumnHeaderViewInfo* item = header ? header->Items(index) : nullptr;
    return item ? item->RealWidth() : 0;
}

int TcxGridDataRowViewInfo::GetCellTop(int index) {
    return CellsAreaBounds.Top + TableViewInfo()->GetCellTopOffset(index, CellHeight);
}

int TcxGridDataRowViewInfo::GetCellHeight(int index) { return TableViewInfo()->GetCellHeight(index, CellHeight); }

// The data height includes the preview, so the preview's share is cut from the side it is on. For
// a row at 0..60 with a preview of 20, the cells get 20..60 when it is at the top and 0..40 when
// it is at the bottom.
void TcxGridDataRowViewInfo::GetCellsAreaBounds(TRect& r) {
    r.Left = GetCellsAreaLeft();
    r.Right = r.Left + GetDataWidth();
    r.Top = CellBounds.Top;
    r.Bottom = r.Top + GetDataHeight();
    if (!HasPreview()) return;
    if (GridTableView()->Preview()->Place() == ppTop)
        r.Top += PreviewHeight();
    else
        r.Bottom -= PreviewHeight();
}

foundation::TcxBorders TcxGridDataRowViewInfo::GetCellBorders(bool isRightmost, bool isAtBottom) {
    foundation::TcxBorders borders = TableViewInfo()->GetCellBorders(isRightmost);
    if (!isAtBottom) borders &= ~foundation::bBottom;
    return borders;
}

// A kept cell that only moves (a band sized or scrolled beside it) is not
// laid out again.
void TcxGridDataRowViewInfo::CalculateCell(int index) {
    // BeforeRecalculation comes first, as both ways of placing the cell start from a cell ready
    // for a new layout. A real layout may run handlers that change the row, so the shared facts
    // are dropped after it; a move leaves them for the next cell.
    TcxGridDataCellViewInfo* cell = Cells(index);
    cell->BeforeRecalculation();
    const CellBox box = GetCellBox(index);
    if (cell->MovedInsteadOfLaidOut(box.left, box.top, box.width, box.height, ColumnFactsOf(index), &cellsRowFacts_)) {
        cell->KeepOriginalBounds();
    } else {
        cell->Calculate(box.left, box.top, box.width, box.height);
        cellsRowFacts_ = {};
    }
}

TcxGridDataRowViewInfo::CellBox TcxGridDataRowViewInfo::GetCellBox(int index) {
    // The column's left and width are the same for the whole set of rows, so they come from the
    // stored place when there is one. Only the top and height are asked of the row.
    const TcxGridRowsViewInfo::ColumnPlace* place = RowsViewInfo()->ColumnPlaceOf(index);
    if (!place || !place->visible) return CellBoxOneByOne(index);
    return {place->left, GetCellTop(index), place->width, GetCellHeight(index)};
}

TcxGridDataRowViewInfo::CellBox TcxGridDataRowViewInfo::CellBoxOneByOne(int index) {
    return {GetCellLeft(index), GetCellTop(index), GetCellWidth(index), GetCellHeight(index)};
}

// The tallest cell at its width; a handler of cell heights may make rows
// lower than the standard height.
int TcxGridDataRowViewInfo::CalculateCellsHeight() {
    TcxGridRowsViewInfo* rows = RowsViewInfo();
    int height = 0;
    for (int i = 0; i < CellCount(); ++i) {
        TcxGridDataCellViewInfo* cell = Cells(i);
        // The height of a text may depend on the width it wraps in, and on its font. The cell
        // therefore gets its width with a provisional place at the origin and its parameters
        // before it is measured. These bounds overwrite the real ones, so a layout of the cells
        // has to follow.
        cell->CellBounds = {0, 0, GetCellWidth(i), 0};
        cell->BoundsCalculated();
        cell->CalculateParams();
        height = std::max(height, cell->CalculateHeight());
    }
    height = rows->AdjustRecordHeight(height);
    // With a RowHeight of 20, cells that need 17 still give a row of 20, and cells that need 35
    // give 35. When a handler of cell heights is set, this floor is left out and a height of 12
    // stays 12.
    if (!rows->TableViewInfo()->Events().OnGetCellHeight) height = std::max(height, rows->RowHeight);
    return height;
}

int TcxGridDataRowViewInfo::PreviewHeight() { return preview_ ? preview_->CalculateHeight() : 0; }

// CheckRowHeight sees only the part taken by the cells. The preview and the non-data part are
// added after it: cells of 20, a preview of 30 and 1 pixel of non-data make 51.
int TcxGridDataRowViewInfo::CalculateRecordHeight() {
    TcxGridRowsViewInfo* rows = RowsViewInfo();
    int height = rows->HasVariableRowHeights() ? CalculateCellsHeight() : rows->DataRowHeight;
    CheckRowHeight(height);
    return height + PreviewHeight() + GetNonDataHeight();
}

// Rows of one height are not measured one by one, nor again while laid out:
// the rows that fit are counted over and over between layouts. What else the
// height takes (separator, group footers, the last grid line) changes only
// with a new layout or the row's own, which start it afresh.
int TcxGridDataRowViewInfo::GetHeight() {
    TcxGridRowsViewInfo* rows = RowsViewInfo();
    // The stored height holds only while the rows still have the DataRowHeight it was computed
    // from. A negative value means none is stored, which is what BeforeRecalculation leaves
    // behind.
    if (oneHeight_ >= 0 && oneHeightDataRowHeight_ == rows->DataRowHeight) return oneHeight_;
    if (rows->HasVariableRowHeights() || HasPreview()) return Derive::GetHeight();
    oneHeight_ = CalculateRecordHeight();
    oneHeightDataRowHeight_ = rows->DataRowHeight;
    return oneHeight_;
}

// The cells are not moved first to where scrolls took the row: each is laid
// out again, or moved from where it was laid out, its editor with it.
bool TcxGridDataRowViewInfo::PrepareToBeLaidOutAgain() {
    cellsShift_ = 0;
    TcxGridHeaderViewInfo* header = HeaderOf(TableViewInfo());
    // The slots were counted at construction, so another number of columns, a preview switched on
    // or off or a preview showing another column makes the row unfit for reuse, and the caller is
    // told so.
    if ((header ? header->Count() : 0) != CellCount()) return false;
    TcxGridPreview* preview = GridTableView()->Preview();
    const bool previewShown = preview->Active();
    if (previewShown != (preview_ != nullptr) || (preview_ && preview_->Item() != preview->Column())) return false;
    if (!IsIdleCell(cellsArea_)) return false;
    if (preview_ && !preview_->PrepareToBeLaidOutAgain()) return false;
    {
        // While this flag is set, BeforeRecalculation leaves the cells alone; each of them is
        // prepared, or freed, in the loop below. The guard clears the flag on the early return
        // too.
        preparing_ = true;
        Finally prepared{[this] { preparing_ = false; }};
        if (!Derive::PrepareToBeLaidOutAgain()) return false;
    }
    ForgetCellLayout(cellsArea_);
    CellsAreaBounds = {};
    CellHeight = 0;
    TcxGridTableView* view = GridTableView();
    // A cell that cannot be reused does not fail the whole row. If its slot now belongs to another
    // column, or it refuses, it is freed, and Cells makes a new one for that slot.
    for (int i = 0; i < CellCount(); ++i)
        if (TcxGridDataCellViewInfo* cell = cells_[static_cast<std::size_t>(i)])
            if (cell->Item() != view->VisibleColumnAt(i) || !cell->PrepareToBeLaidOutAgain()) FreeCell(i);
    return true;
}

bool TcxGridDataRowViewInfo::CanSize() { return RowsViewInfo()->CanDataRowSize(); }

// The new height's data part, at least one pixel and at least the natural
// row height, becomes the view's row height.
void TcxGridDataRowViewInfo::SetRowHeight(int height) {
    // No height asked for gives the rows their automatic height back, so
    // they follow their fonts again.
    if (height <= 0) {
        GridTableView()->OptionsView()->SetDataRowHeight(0);
        return;
    }
    // The height asked for covers the whole row, so the part that is not data is taken off first.
    // With a row of 25, of which 22 is data, asking for 30 sets 27. Asking for 10 leaves 7, which
    // is raised to the natural height, say 20. When the result is the present height, the option
    // is not touched.
    const int nonData = CellBounds.Height() - GetDataHeight();
    int data = std::max(height - nonData, 1);
    data = std::max(data, RowsViewInfo()->CalculateRowHeight());
    if (data + nonData == CellBounds.Height()) return;
    GridTableView()->OptionsView()->SetDataRowHeight(data);
}

void TcxGridDataRowViewInfo::BeforeRecalculation() {
    CatchUpCells();
    Derive::BeforeRecalculation();
    oneHeight_ = -1;
    cellsArea_->BeforeRecalculation();
    if (preview_) preview_->BeforeRecalculation();
    if (preparing_) return;
    for (TcxGridDataCellViewInfo* cell : cells_)
        if (cell) cell->BeforeRecalculation();
}

// The order matters: the base places the row, the cells area is cut from it, the preview is set
// against that area, and CellHeight has to be known before the first cell asks for its top and
// height.
void TcxGridDataRowViewInfo::Calculate(int left, int top, int width, int height) {
    CatchUpCells();
    Derive::Calculate(left, top, width, height);
    GetCellsAreaBounds(CellsAreaBounds);
    if (preview_) {
        const int top = GridTableView()->Preview()->Place() == ppTop ? CellBounds.Top : CellsAreaBounds.Bottom;
        const int height = PreviewHeight();
        preview_->Calculate(CellsAreaBounds.Left, top, preview_->CalculateWidth(), height);
    }
    // With variable heights the cells share what the preview leaves: a data height of 60 with a
    // preview of 20 gives cells of 40. Otherwise the cells take the common row height.
    CellHeight = RowsViewInfo()->HasVariableRowHeights() ? GetDataHeight() - PreviewHeight()
                                                         : RowsViewInfo()->DataRowHeight;
    cellsRowFacts_ = {};
    // Cells exist only for columns in view: those out of view are freed here, so the number of
    // cells held does not grow with the number of columns.
    for (int i = 0; i < CellCount(); ++i)
        if (IsColumnVisible(i))
            CalculateCell(i);
        else if (cells_[static_cast<std::size_t>(i)])
            FreeCell(i);
    if (cellsArea_->GetVisible()) cellsArea_->CalculateRect(CellsAreaBounds);
}

// A row with a preview, group footers, merged cells or a cell not laid out
// (a column shown since) takes more than colours, as do the other kinds of
// data rows, which lay out more of their own.
void TcxGridDataRowViewInfo::RecalculateFocusLeft() {
    CatchUpCells();
    // The class is compared exactly, so a row of a derived kind takes the full path even when it
    // meets the other conditions.
    bool plain = &ClassType() == &TcxGridDataRowViewInfo::StaticClass() && IsCalculated && !preview_ &&
                 GridTableView()->OptionsView()->GroupFooters() == gfInvisible;
    for (std::size_t i = 0; plain && i < cells_.size(); ++i) {
        TcxGridDataCellViewInfo* cell = cells_[i];
        plain = cell && !cell->IsMerged && !cell->IsMerging;
    }
    if (plain) {
        TakeParamsAgain();
        CalculateIndicatorItem();
        cellsArea_->BeforeRecalculation();
        if (cellsArea_->GetVisible()) cellsArea_->CalculateRect(CellsAreaBounds);
        // A cell that refuses ends the loop and sends the row to the full Recalculate below, which
        // lays out again the cells that have already taken their colours as well.
        for (std::size_t i = 0; plain && i < cells_.size(); ++i) plain = cells_[i]->TakeFocusColors();
    }
    if (!plain) {
        Recalculate();
        return;
    }
    RecordsViewInfo()->RecordRecalculated();
}

// Scrolling sideways frees the cells of columns scrolled out and makes
// those scrolled in; scrolling up or down shows the same columns, so a
// laid-out cell only moves.
void TcxGridDataRowViewInfo::Offset(int dx, int dy) {
    Derive::Offset(dx, dy);
    platform::OffsetRect(&CellsAreaBounds, dx, dy);
    if (cellsArea_->IsCalculated) cellsArea_->Offset(dx, dy);
    if (preview_ && preview_->IsCalculated) preview_->Offset(dx, dy);
    // A vertical scroll only adds up the distance: three scrolls by -20 leave -60 to be applied in
    // one move when the cells are next needed. Code that reads the cells' places therefore has to
    // catch up first. Cells that must stay placed, or a sideways move, take the direct way below.
    if (dx == 0 && !cellsKeptPlaced_) {
        cellsShift_ += dy;
        return;
    }
    CatchUpCells();
    cellsRowFacts_ = {};
    for (int i = 0; i < CellCount(); ++i) {
        TcxGridDataCellViewInfo* cell = cells_[static_cast<std::size_t>(i)];
        if (dx == 0 && cell && cell->IsCalculated) {
            cell->Offset(dx, dy);
        } else if (IsColumnVisible(i)) {
            if (cell && cell->IsCalculated)
                cell->Offset(dx, dy);
            else
                CalculateCell(i);
        } else if (cell && dx != 0) {
            FreeCell(i);
        }
    }
}

// As the move would have: a laid-out cell moves, a visible column's cell
// not laid out is laid out where the row is now.
void TcxGridDataRowViewInfo::ShiftCells() {
    // The sum is zeroed before the loop because CalculateCell goes through Cells, which catches up
    // first. With the distance still pending, that nested call would move the cells again.
    const int dy = std::exchange(cellsShift_, 0);
    cellsRowFacts_ = {};
    for (int i = 0; i < CellCount(); ++i) {
        TcxGridDataCellViewInfo* cell = cells_[static_cast<std::size_t>(i)];
        if (cell && cell->IsCalculated)
            cell->Offset(0, dy);
        else if (IsColumnVisible(i))
            CalculateCell(i);
    }
}

// What is owed is applied first; from then on Offset moves the cells at once and no longer
// collects the distance.
void TcxGridDataRowViewInfo::KeepCellsPlaced() {
    CatchUpCells();
    cellsKeptPlaced_ = true;
}

TcxGridTableDataCellViewInfo* TcxGridDataRowViewInfo::GetCellViewInfoOfColumn(TcxCustomGridTableItem* item) {
    // The preview's column is looked for first, since it is shown by the preview cell and not by a
    // slot of the row.
    if (preview_ && item == preview_->Item()) return preview_;
    if (!item || item->VisibleIndex() < 0) return nullptr;
    TcxCustomGrid* grid = GridTableView()->GridControl();
    // Cells would make a missing cell, so nothing is handed out while the grid's updates are
    // locked, unless the view is just being laid out.
    if (grid && grid->IsUpdateLocked() && !TableViewInfo()->IsCalculating()) return nullptr;
    return Cells(item->VisibleIndex());
}

// A merged cell shows through its merging cell: the area to repaint
// reaches up and down to the merging cell's.
void TcxGridDataRowViewInfo::GetItemCellBounds(TcxCustomGridTableItem* item, TRect& r) {
    // An item without a laid-out cell gives an empty rectangle. For a covered cell at 120..140
    // whose merging cell spans 100..160, the result is 100..160.
    TcxGridDataCellViewInfo* cell = item ? ExistingCell(item->VisibleIndex()) : nullptr;
    r = cell && cell->IsCalculated ? cell->CellBounds : TRect{};
    if (!cell || !cell->IsMerged || !cell->MergingCell) return;
    const TRect& merging = cell->MergingCell->CellBounds;
    r.Top = std::min(r.Top, merging.Top);
    r.Bottom = std::max(r.Bottom, merging.Bottom);
}

// The whole row reaches down over the cells its merging cells cover.
void TcxGridDataRowViewInfo::GetCellBounds(TcxCustomGridTableItem* item, TRect& r) {
    Derive::GetCellBounds(item, r);
    if (item) return;
    CatchUpCells();
    for (TcxGridDataCellViewInfo* cell : cells_)
        if (cell && cell->IsMerging) r.Bottom = std::max(r.Bottom, cell->CellBounds.Bottom);
}

TcxCustomGridHitTest* TcxGridDataRowViewInfo::GetHitTest(const TPoint& p) {
    TcxCustomGridHitTest* hitTest = Derive::GetHitTest(p);
    // The base is asked first, and its answer stands unless it is the plain hit on this row. Only
    // then are the cells tried, then the preview, and the row's own hit is kept when neither takes
    // the point.
    if (!hitTest || hitTest->HitTestCode() != htRecord || hitTest->HitCell() != this) return hitTest;
    CatchUpCells();
    for (TcxGridDataCellViewInfo* cell : cells_)
        if (cell && cell->IsCalculated)
            if (TcxCustomGridHitTest* cellHit = cell->GetHitTest(p)) return cellHit;
    if (preview_ && preview_->IsCalculated && preview_->CellBounds.Height() > 0)
        if (TcxCustomGridHitTest* previewHit = preview_->GetHitTest(p)) return previewHit;
    return hitTest;
}

TcxGridCellPainterClass TcxGridDataRowViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridDataRowPainter>;
}

void TcxGridDataRowViewInfo::CalculateMerging() {
    CatchUpCells();
    for (TcxGridDataCellViewInfo* cell : cells_)
        if (cell && cell->IsCalculated) cell->CalculateMerging();
}

// Cells and preview keep a pointer to their item, so they have to go before the item does. The
// slots are searched by the item each cell holds and not by the item's VisibleIndex, so the cell
// is found even if the column has moved or been hidden since.
void TcxGridDataRowViewInfo::ForgetItem(TcxCustomGridTableItem* item) {
    for (int i = 0; i < CellCount(); ++i)
        if (TcxGridDataCellViewInfo* cell = cells_[static_cast<std::size_t>(i)]; cell && cell->Item() == item)
            FreeCell(i);
    if (preview_ && preview_->Item() == item) {
        delete preview_;
        preview_ = nullptr;
    }
}

// Cells that are not laid out are reset too, unlike in CalculateMerging, so that no merge flags or
// links stay behind on them.
void TcxGridDataRowViewInfo::ResetMerging() {
    CatchUpCells();
    for (TcxGridDataCellViewInfo* cell : cells_)
        if (cell) cell->ResetMerging();
}

// --- New-item and filter rows ------------------------------------------------------------

TcxGridSpecialRowOptions* TcxGridNewItemRowViewInfo::GetSpecialRowOptions() { return GridTableView()->NewItemRow(); }

int TcxGridNewItemRowViewInfo::GetInfoTextStyleIndex() { return TcxGridTableViewStyles::vsNewItemRowInfoText; }

std::string TcxGridNewItemRowViewInfo::GetRowInfoText() { return GetSpecialRowOptions()->InfoText(); }

// While this holds, the row's painter fills the background for the text and leaves the cells out;
// focusing the record brings the cells back.
bool TcxGridNewItemRowViewInfo::ShowsInfoText() {
    TcxCustomGridRecord* record = GridRecord();
    return !record || !record->Focused();
}

int TcxGridNewItemRowViewInfo::GetSeparatorWidth() { return std::max(GetSpecialRowOptions()->SeparatorWidth(), 0); }

platform::TColor TcxGridNewItemRowViewInfo::GetSeparatorColor() {
    return GetSpecialRowOptions()->SeparatorColorToPaint();
}

// Computed once: the standard row and its separator.
int TcxGridNewItemRowViewInfo::GetHeight() {
    // A row height of 20 and a non-data part of 6 give 26, and a row height of zero counts as 1.
    // The value -1 means not computed yet.
    if (height_ == -1) height_ = std::max(RowsViewInfo()->DataRowHeight, 1) + GetNonDataHeight();
    return height_;
}

bool TcxGridNewItemRowViewInfo::IsSelectedNow() {
    TcxCustomGridRecord* record = GridRecord();
    return record && record->GetSelected();
}

void TcxGridNewItemRowViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    GridTableView()->Styles()->ResolveViewParams(GetInfoTextStyleIndex(), GridRecord(), nullptr, params);
}

// The left edge is that of the scroll area and not that of the row, so the text stays in place
// when the row is scrolled sideways; the right edge is whichever of the two ends first. The height
// leaves out the separator.
void TcxGridNewItemRowViewInfo::GetInfoTextBounds(TRect& r) {
    GetBackgroundBounds(r);
    r.Bottom = r.Top + GetDataHeight();
    TRect area = TableViewInfo()->HorizontalScrollArea();
    r.Left = area.Left;
    r.Right = std::min(r.Right, area.Right);
}

// Its cells line up with the header items' bounds, not the rows' places.
TcxGridDataRowViewInfo::CellBox TcxGridNewItemRowViewInfo::GetCellBox(int index) { return CellBoxOneByOne(index); }

int TcxGridNewItemRowViewInfo::GetCellLeft(int index) { return HeaderOf(TableViewInfo())->Items(index)->CellBounds.Left; }

// This is the width the header item calculates and not the RealWidth that ordinary data rows use,
// in keeping with GetCellLeft taking the item's bounds.
int TcxGridNewItemRowViewInfo::GetCellWidth(int index) {
    TcxGridHeaderViewInfo* header = HeaderOf(TableViewInfo());
    TcxGridColumnHeaderViewInfo* item = header ? header->Items(index) : nullptr;
    return item ? item->CalculateWidth() : 0;
}

TcxGridCellPainterClass TcxGridNewItemRowViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridNewItemRowPainter>;
}

TcxGridSpecialRowOptions* TcxGridFilterRowViewInfo::GetSpecialRowOptions() { return GridTableView()->FilterRow(); }

int TcxGridFilterRowViewInfo::GetInfoTextStyleIndex() { return TcxGridTableViewStyles::vsFilterRowInfoText; }

// Until a condition is set.
bool TcxGridFilterRowViewInfo::ShowsInfoText() {
    if (!Derive::ShowsInfoText()) return false;
    TcxCustomGridRecord* record = GridRecord();
    if (!record) return true;
    // The view's columns are gone through, hidden ones included, so a value set on a column that
    // is not shown also hides the text. A null value means the column has no condition.
    for (int i = 0; i < GridTableView()->ColumnTotal(); ++i)
        if (!record->GetValue(GridTableView()->ColumnAt(i)->Index()).IsNull()) return false;
    return true;
}

// --- Painters ----------------------------------------------------------------------------

void TcxGridDataCellPainter::DrawBorder(unsigned border) {
    auto* cell = static_cast<TcxGridDataCellViewInfo*>(PaintedCell());
    TcxGridTablePainter* painter = GridLinePainter(cell);
    // The row has already handed over the lines of a run of cells while this is set; drawing them
    // here would add them twice.
    if (painter && painter->CellLinesTaken()) return;
    if (!painter || cell->DataRow()->CellsAreaViewInfo()->GetVisible()) {
        Derive::DrawBorder(border);
        return;
    }
    TRect area;
    cell->GetVisibleAreaBounds(area);
    CollectBorder(painter, border, area);
}

// The lines of a cell go to the table painter together: who collects them
// and the area they are cut to are asked once for the cell, not per line.
void TcxGridDataCellPainter::DrawBorders() {
    auto* cell = static_cast<TcxGridDataCellViewInfo*>(PaintedCell());
    TcxGridTablePainter* painter = GridLinePainter(cell);
    if (painter && painter->CellLinesTaken()) return;
    if (!painter || cell->DataRow()->CellsAreaViewInfo()->GetVisible()) {
        Derive::DrawBorders();
        return;
    }
    TRect area;
    cell->GetVisibleAreaBounds(area);
    for (unsigned border : {foundation::bLeft, foundation::bTop, foundation::bRight, foundation::bBottom})
        if (cell->BorderSet & border) CollectBorder(painter, border, area);
}

// A cell partly scrolled under a part that stays put (a fixed band) keeps
// its lines out of it.
void TcxGridDataCellPainter::CollectBorder(TcxGridTablePainter* painter, unsigned border, const TRect& area) {
    TRect r;
    PaintedCell()->GetBorderBounds(border, r);
    r.Left = std::max(r.Left, area.Left);
    r.Right = std::min(r.Right, area.Right);
    if (r.Right > r.Left) painter->AddGridLine(r);
}

// The text keeps its indents from the cell's edges; nothing else paints
// them, and the row's focus frame, inverted over them, must find them
// painted afresh on every paint.
void TcxGridPreviewCellPainter::DrawContent() {
    auto* preview = static_cast<TcxGridPreviewCellViewInfo*>(PaintedCell());
    editors::TcxCustomEditViewInfo* info = preview->EditViewInfo();
    if (!info || preview->HasBackgroundBitmap()) {
        Derive::DrawContent();
        return;
    }
    const TRect content = preview->ContentBounds();
    TRect text;
    preview->GetEditBounds(text);
    // Left and right strips take the full height, top and bottom ones only the width of the text,
    // so the four do not overlap. For content of 0..200 by 0..30 and text at 4..196 by 1..29, they
    // are 4 pixels wide at the sides and 1 pixel high above and below.
    const TRect margins[] = {{content.Left, content.Top, text.Left, content.Bottom},
                             {text.Right, content.Top, content.Right, content.Bottom},
                             {text.Left, content.Top, text.Right, text.Top},
                             {text.Left, text.Bottom, text.Right, content.Bottom}};
    for (const TRect& r : margins)
        if (!foundation::RectHasNoArea(r)) PaintCanvas()->FillWithColor(r, info->BackgroundColor);
    Derive::DrawContent();
}

TcxGridDataRowViewInfo* TcxGridDataRowPainter::DataRow() const {
    return static_cast<TcxGridDataRowViewInfo*>(PaintedCell());
}

namespace {

// The editor of a cell whose background is a plain fill the row may take
// over, or none.
editors::TcxCustomEditViewInfo* PlainBody(TcxGridDataCellViewInfo* cell) {
    // A null cell is allowed, so callers can pass an empty slot straight in. Each test that fails
    // leaves the cell to paint its own background and ends the run before it.
    if (!cell || !cell->IsCalculated || !cell->IsVisibleForPainting()) return nullptr;
    if (cell->GetPainterClass() != &CreateCellPainter<TcxGridDataCellPainter>) return nullptr;
    if (cell->HasCustomDraw() || cell->HasBackgroundBitmap()) return nullptr;
    editors::TcxCustomEditViewInfo* info = cell->EditViewInfo();
    if (!info || !info->PaintsPlainBackground()) return nullptr;
    const TRect& r = info->BorderRect;
    if (r.Right <= r.Left || r.Bottom <= r.Top) return nullptr;
    // These two values do not name a colour that could be filled with, so such a cell cannot share
    // a fill.
    if (info->BackgroundColor == platform::clNone || info->BackgroundColor == platform::clDefault) return nullptr;
    return info;
}

// What the run's fill asked of a cell about its right grid line, which the
// hand-over of the run's lines then takes as it is.
struct RunCellLine {
    bool known = false;
    TRect area, right;
};

// Cells a run keeps their right lines for; a longer run asks the rest again.
constexpr int kRunCellsKept = 32;

// Whether the fill of `cell`'s run, ending at `run`, may go on to `next`:
// they touch, or the one pixel between them is the cell's right grid line,
// which the table painter draws over every row once the records are painted.
bool RunGoesOn(TcxGridDataCellViewInfo* cell, const TRect& run, const TRect& next, bool linesCover,
               RunCellLine* kept) {
    // Take a run ending at 99 and a next body starting at 100. The fill may go on only if the
    // cell's right line is exactly 99..100, spans the height of the run and is not cut by the
    // visible area. Otherwise the fill would colour a pixel that no line covers afterwards.
    if (next.Top != run.Top || next.Bottom != run.Bottom) return false;
    if (next.Left == run.Right) return true;
    if (!linesCover || next.Left != run.Right + 1 || !(cell->BorderSet & foundation::bRight)) return false;
    RunCellLine asked;
    // What was asked is stored for HandOverRunLines when the caller has a slot for this cell; past
    // that limit it goes into a local that is thrown away.
    RunCellLine& facts = kept ? *kept : asked;
    cell->GetBorderBounds(foundation::bRight, facts.right);
    cell->GetVisibleAreaBounds(facts.area);
    facts.known = true;
    const TRect& line = facts.right;
    const TRect& area = facts.area;
    return line.Left == run.Right && line.Right == next.Left && line.Top <= run.Top && line.Bottom >= run.Bottom &&
           area.Left <= line.Left && line.Right <= area.Right;
}

// The grid lines of a run's cells, handed over by the row: the bottom line
// of a cell runs on into the next one's over the pixel of the line between
// them, which the pen (one that copies) then takes twice.
void HandOverRunLines(TcxGridTablePainter* painter, TcxGridDataRowViewInfo* row, int first, int end,
                      const RunCellLine* kept) {
    // The flat line is the bottom line still growing, held back until a cell's line does not
    // continue it. The down line is the right line of the cell before.
    TRect flat{}, down{};
    bool hasFlat = false, hasDown = false;
    for (int k = first; k < end; ++k) {
        TcxGridDataCellViewInfo* cell = row->ExistingCell(k);
        const RunCellLine* facts = k - first < kRunCellsKept && kept[k - first].known ? &kept[k - first] : nullptr;
        TRect area, r;
        if (facts)
            area = facts->area;
        else
            cell->GetVisibleAreaBounds(area);
        // Cuts a line to the cell's visible area as CollectBorder does, and tells whether any of
        // it is left.
        const auto cut = [&](unsigned border, TRect& line) {
            if (facts && border == foundation::bRight)
                line = facts->right;
            else
                cell->GetBorderBounds(border, line);
            line.Left = std::max(line.Left, area.Left);
            line.Right = std::min(line.Right, area.Right);
            return line.Right > line.Left;
        };
        for (unsigned border : {foundation::bLeft, foundation::bTop})
            if ((cell->BorderSet & border) && cut(border, r)) painter->AddGridLine(r);
        if ((cell->BorderSet & foundation::bBottom) && cut(foundation::bBottom, r)) {
            // With a bottom line ending at 99, a right line at 99..100 and the next bottom line
            // starting at 100, the missing pixel is covered by the right line, so the two bottom
            // lines become one. This holds only for lines at the same height and one pixel thick.
            const bool covered = hasDown && down.Left == flat.Right && down.Top <= r.Top && r.Top < down.Bottom;
            if (hasFlat && r.Top == flat.Top && r.Bottom == flat.Bottom && r.Bottom - r.Top == 1 &&
                (r.Left == flat.Right || (r.Left == flat.Right + 1 && covered))) {
                flat.Right = r.Right;
            } else {
                if (hasFlat) painter->AddGridLine(flat);
                flat = r;
                hasFlat = true;
            }
        }
        // This has to come after the bottom line is handled, because the test above needs the
        // right line of the previous cell and not of this one.
        hasDown = (cell->BorderSet & foundation::bRight) && cut(foundation::bRight, down);
        if (hasDown) painter->AddGridLine(down);
    }
    // The last bottom line is still held back when the loop ends, so it is added here.
    if (hasFlat) painter->AddGridLine(flat);
}

}  // namespace

// Cells side by side with the same plain background take one fill; each
// then paints its content over it. A cell inside a rectangular clip needs
// no question to the canvas whether it shows.
void TcxGridDataRowPainter::DrawCells() {
    TcxGridDataRowViewInfo* row = DataRow();
    foundation::TcxCanvas* canvas = PaintCanvas();
    const platform::HDC dc = canvas->DCHandle();
    TRect clip{};
    // Only when the clip region is a single rectangle is its box the whole clip; for a complex
    // region, a cell inside the box could still be hidden.
    const bool simpleClip = platform::GetClipBox(dc, &clip) == platform::SIMPLEREGION;
    const auto paint = [&](TcxGridDataCellViewInfo* cell) {
        TRect r;
        cell->GetPaintBounds(r);
        if (simpleClip && foundation::RectContains(clip, r) && r.Right > r.Left && r.Bottom > r.Top)
            cell->PaintInSight(canvas);
        else
            cell->Paint(canvas);
    };
    TcxGridTablePainter* collector = GridLinePainter(row);
    // Joined lines may cover a pixel twice, which does no harm only with a copying pen; in an
    // inverting mode the second pass would undo the first. Without a collector, a run goes on only
    // where the backgrounds touch.
    if (row->CellsAreaViewInfo()->GetVisible() || platform::GetROP2(dc) != platform::R2_COPYPEN) collector = nullptr;
    const bool linesCover = collector != nullptr;
    const int count = row->CellCount();
    RunCellLine kept[kRunCellsKept];
    // The cell that ended a run is the next one's first, already looked at.
    editors::TcxCustomEditViewInfo* nextInfo = count > 0 ? PlainBody(row->ExistingCell(0)) : nullptr;
    for (int i = 0; i < count;) {
        TcxGridDataCellViewInfo* cell = row->ExistingCell(i);
        editors::TcxCustomEditViewInfo* info = nextInfo;
        int end = i + 1;
        nextInfo = end < count ? PlainBody(row->ExistingCell(end)) : nullptr;
        if (info) {
            TRect run = info->BorderRect;
            // On each pass, nextInfo is the body of cell number end, and last is the cell before
            // it. For three white cells followed by a yellow one, the loop stops with end at 3 and
            // nextInfo holding the yellow cell, which the outer loop then takes as its next start.
            for (TcxGridDataCellViewInfo* last = cell; nextInfo; last = row->ExistingCell(end++)) {
                RunCellLine* keep = end - 1 - i < kRunCellsKept ? &kept[end - 1 - i] : nullptr;
                if (keep) keep->known = false;
                if (nextInfo->BackgroundColor != info->BackgroundColor ||
                    !RunGoesOn(last, run, nextInfo->BorderRect, linesCover, keep))
                    break;
                run.Right = nextInfo->BorderRect.Right;
                nextInfo = end + 1 < count ? PlainBody(row->ExistingCell(end + 1)) : nullptr;
            }
            // What the run's last cell holds may be an earlier run's: its line is asked again.
            if (end - 1 - i < kRunCellsKept) kept[end - 1 - i].known = false;
            if (end - i > 1) canvas->FillWithColor(run, info->BackgroundColor);
        }
        // A cell on its own was not filled above, so it paints its background and lines itself.
        // Slots that are empty or not laid out also come this way and are skipped.
        if (end - i == 1) {
            if (cell && cell->IsCalculated) paint(cell);
            i = end;
            continue;
        }
        // The lines are handed over first and then marked as taken, which makes the painters of
        // the run's cells skip theirs. The guard lifts the mark at the end of this run, even when
        // painting throws, so that cells painted later draw their lines again.
        if (collector) {
            HandOverRunLines(collector, row, i, end, kept);
            collector->SetCellLinesTaken(true);
        }
        Finally handedOver{[collector] {
            if (collector) collector->SetCellLinesTaken(false);
        }};
        for (; i < end; ++i) {
            cell = row->ExistingCell(i);
            editors::TcxCustomEditViewInfo* body = cell->EditViewInfo();
            // The run's fill is already on the canvas, so the editor must not paint its background
            // over it. PlainBody has checked each of these cells, and the guard puts the editor
            // back to opaque after its cell is painted.
            body->Transparent = true;
            Finally opaque{[body] { body->Transparent = false; }};
            paint(cell);
        }
    }
    if (row->CellsAreaViewInfo()->GetVisible() && row->CellsAreaViewInfo()->IsCalculated)
        row->CellsAreaViewInfo()->Paint(PaintCanvas());
    TcxGridPreviewCellViewInfo* preview = row->PreviewViewInfo();
    if (preview && preview->IsCalculated && preview->CellBounds.Height() > 0) preview->Paint(PaintCanvas());
}

// Merging cells reach into the rows below: the clip ends with the rows.
void TcxGridDataRowPainter::DrawContent() {
    Derive::DrawContent();
    // The clip keeps the row's left and right edges but reaches down to the bottom of the rows'
    // content, so a merged cell can extend below its own row. It is taken off again before
    // DrawRowParts, which therefore paints over the cells without this limit.
    if (CellsNeedClipping()) {
        PaintCanvas()->PushClipRegion();
        TRect r;
        DataRow()->GetContentBounds(r);
        r.Bottom = std::max(r.Bottom, DataRow()->RowsViewInfo()->ContentBounds.Bottom);
        PaintCanvas()->NarrowClipRect(r);
        DrawCells();
        PaintCanvas()->PopClipRegion();
    } else {
        DrawCells();
    }
    DrawRowParts();
}

void TcxGridNewItemRowPainter::DrawBackground() {
    auto* row = static_cast<TcxGridNewItemRowViewInfo*>(PaintedCell());
    // Only the data part is filled, which leaves the separator below it to DrawSeparator. With a
    // background bitmap, or when the cells are shown, the base paints the background.
    if (row->ShowsInfoText() && !row->HasBackgroundBitmap()) {
        TRect r;
        row->GetBackgroundBounds(r);
        r.Bottom = r.Top + row->GetDataHeight();
        PaintCanvas()->FillWithColor(r, row->ViewParams.Color);
        return;
    }
    Derive::DrawBackground();
}

void TcxGridNewItemRowPainter::DrawCells() {
    if (!static_cast<TcxGridNewItemRowViewInfo*>(PaintedCell())->ShowsInfoText()) Derive::DrawCells();
}

void TcxGridNewItemRowPainter::DrawContent() {
    Derive::DrawContent();
    DrawText();
}

// A header-like line under the row.
void TcxGridNewItemRowPainter::DrawSeparator() {
    auto* row = static_cast<TcxGridNewItemRowViewInfo*>(PaintedCell());
    const foundation::TcxCustomLookAndFeelPainter* painter = row->OwnerViewInfo()->LookAndFeelPainter();
    TRect r;
    row->GetSeparatorBounds(r);
    if (!painter) {
        Derive::DrawSeparator();
        return;
    }
    painter->PaintHeader(PaintCanvas(), r, r, foundation::cxBordersAll, foundation::cxBordersAll,
                         foundation::cxbsNormal, platform::taLeftJustify, foundation::vaTop, false, false, {},
                         nullptr, platform::clBtnText, row->GetSeparatorColor());
}

}  // namespace grid
