// Row heights, the rows shown, the row base's geometry and the painting of
// rows and their frame parts.
#include "ui/grid/table/grid_rows.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/gdi/gdi.h"
#include "platform/rtl/variant.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/row_engine.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/paint_utils.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/record_hit_tests.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/data_rows.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_indicator.h"
#include "ui/grid/table/grid_table_painter.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/row_footers.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

// --- Rows --------------------------------------------------------------------------------

TcxGridRowsViewInfo::TcxGridRowsViewInfo(TcxCustomGridTableViewInfo* viewInfo) : Derive(viewInfo) {}

// The rows go before the special rows, and all before the view info's
// indicator.
TcxGridRowsViewInfo::~TcxGridRowsViewInfo() {
    ClearItems();
    newItemRow_.reset();
    filterRow_.reset();
}

TcxGridTableViewInfo* TcxGridRowsViewInfo::TableViewInfo() const {
    // The cast is unchecked: the constructor accepts any TcxCustomGridTableViewInfo, but this
    // class works only with a TcxGridTableViewInfo.
    return static_cast<TcxGridTableViewInfo*>(GridViewInfo());
}

TcxGridTableView* TcxGridRowsViewInfo::GridTableView() const { return TableViewInfo()->GridTableView(); }

int TcxGridRowsViewInfo::AdjustRecordHeight(int height) {
    const TcxGridLines lines = GridTableView()->OptionsView()->GridLines();
    if (lines == glBoth || lines == glHorizontal) height += TableViewInfo()->GetGridLineWidth();
    return height;
}

bool TcxGridRowsViewInfo::IsDataRowHeightAssigned() {
    // A positive option counts only in the single row layout; in other layouts the height is
    // calculated as if none were set.
    return GridTableView()->OptionsView()->DataRowHeight() > 0 && TableViewInfo()->IsSingleRowLayout();
}

// The tallest editor of the header's columns, in each column's content
// font; "Qq" without columns.
int TcxGridRowsViewInfo::CalculateRowHeight() {
    TcxGridTableView* view = GridTableView();
    foundation::TcxCanvas* canvas = TableViewInfo()->Canvas();
    int height = 0;
    TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
    const int count = header ? header->Count() : 0;
    for (int i = 0; i < count; ++i) {
        TcxGridColumn* column = header->Items(i)->Column();
        editors::TcxCustomEditProperties* properties = column->ResolvedProperties();
        // Skipped before a style is acquired, so there is nothing to release on this path.
        if (!properties || !canvas) continue;
        // The column's own content style, as its cells take it.
        foundation::TcxStyleParams params;
        column->Styles()->GetContentParams(nullptr, params);
        editors::TcxCustomEditStyle* style = column->AcquireCellStyle();
        column->InitStyle(style, params, false);
        editors::TcxCustomEditViewData* viewData = column->CreateEditViewData(properties);
        if (viewData) {
            // Measured with a null value, so the height follows from the editor and the font and
            // not from the data of some record.
            int h = viewData->GetEditSize(canvas, platform::Variant::Null(), editors::TcxEditSizeProperties{}).cy;
            // The 2 pixels go only to an editor that reports a height: 17 becomes 19, while 0
            // stays 0 and leaves the fallback below in play.
            if (h != 0) h += 2;
            height = std::max(height, h);
            column->FreeEditViewData(viewData);
        }
        // Stands outside the test of viewData so that each style acquired above is released even
        // when no view data was made.
        column->ReleaseCellStyle();
    }
    // Reached without columns, but also when no column gave a height. A font 13 high gives 17, and
    // 18 once a horizontal grid line of 1 is added. Without a canvas only that line remains.
    if (height == 0 && canvas) {
        foundation::TcxStyleParams params;
        view->Styles()->GetContentParams(nullptr, nullptr, params);
        height = (params.Font ? canvas->FontHeight(params.Font) : canvas->HeightOfText("Qq")) + 4;
    }
    return AdjustRecordHeight(height);
}

int TcxGridRowsViewInfo::GetGroupRowSeparatorWidth() {
    return GridTableView()->OptionsView()->GroupRowStyle() == grsOffice11 ? 2 : 0;
}

int TcxGridRowsViewInfo::CalculateGroupRowHeight(bool calculateDefault, const foundation::TcxStyleParams& params) {
    foundation::TcxCanvas* canvas = TableViewInfo()->Canvas();
    const int text = canvas ? (params.Font ? canvas->FontHeight(params.Font) : canvas->HeightOfText("Qq")) : 0;
    const foundation::TcxCustomLookAndFeelPainter* painter = TableViewInfo()->LookAndFeelPainter();
    // The row must hold both the caption and the expand box. Text 13 and a box of 9 give 17. The
    // standard style adds just the grid line, 18 for a line of 1, and ignores calculateDefault.
    // Other styles double the 17 to 34 unless the default is asked for, and Office 11 adds its
    // separator of 2: 36, or 19 for the default.
    int height = std::max(text, painter ? painter->ExpandBoxExtent() : 9) + 4;
    if (GridTableView()->OptionsView()->GroupRowStyle() == grsStandard) return AdjustRecordHeight(height);
    if (!calculateDefault) height *= 2;
    return height + GetGroupRowSeparatorWidth();
}

void TcxGridRowsViewInfo::CalculateRowHeights() {
    TcxGridTableOptionsView* options = GridTableView()->OptionsView();
    // An assigned height is taken as it stands; only a calculated one has the grid line added to
    // it.
    RowHeight = IsDataRowHeightAssigned() ? options->DataRowHeight() : CalculateRowHeight();
    DataRowHeight = GetDataRowHeight();
    if (options->GroupRowHeight() > 0) {
        // Here too the option is the final height, with neither a grid line nor a separator added.
        GroupRowHeight = options->GroupRowHeight();
    } else {
        foundation::TcxStyleParams params;
        GridTableView()->Styles()->GetGroupParams(nullptr, 0, params);
        GroupRowHeight = CalculateGroupRowHeight(false, params);
    }
}

// Cell auto height first: most views have none, and every cell laid out
// asks; an assigned row height gives way to it.
bool TcxGridRowsViewInfo::HasVariableRowHeights() {
    return IsCellAutoHeight() && TableViewInfo()->IsSingleRowLayout();
}

bool TcxGridRowsViewInfo::CanDataRowSize() {
    return TableViewInfo()->IsSingleRowLayout() && GridTableView()->OptionsCustomize()->DataRowSizing();
}

int TcxGridRowsViewInfo::GetDataWidth() { return TableViewInfo()->DataWidth(); }

int TcxGridRowsViewInfo::GetSeparatorWidth() { return GridTableView()->OptionsView()->RowSeparatorWidth(); }

bool TcxGridRowsViewInfo::HasLastHorzGridLine(TcxCustomGridRecordViewInfo* row) {
    // With horizontal lines on, each row already carries its own line, and with none there is
    // nothing to close. Only vertical lines leave the last row open at the bottom, and a separator
    // of some width closes it just as well.
    if (GridTableView()->OptionsView()->GridLines() != glVertical) return false;
    auto* gridRow = dynamic_cast<TcxCustomGridRowViewInfo*>(row);
    return gridRow ? !gridRow->HasSeparator() || gridRow->GetSeparatorWidth() == 0 : GetSeparatorWidth() == 0;
}

bool TcxGridRowsViewInfo::HasFilterRow() {
    auto* viewData = dynamic_cast<TcxGridViewData*>(ViewData());
    return viewData && viewData->FilterRow();
}

bool TcxGridRowsViewInfo::HasNewItemRow() { return ViewData()->HasNewItemRecord() && ViewData()->NewItemRecord(); }

int TcxGridRowsViewInfo::SpecialRowsHeight() {
    int height = 0;
    // Read from the laid out cells, so the sum is right only after CalculateBounds has placed the
    // special rows.
    if (filterRow_) height += filterRow_->CellBounds.Height();
    if (newItemRow_) height += newItemRow_->CellBounds.Height();
    return height;
}

int TcxGridRowsViewInfo::GetRestHeightForRow(int top) {
    // While Calculate runs, CalculateVisibleRows stores the height left before it asks each row
    // for its own, as the row has no place yet. Afterwards the height is worked out from the given
    // top.
    return calculating_ ? RestHeight : ContentBounds.Bottom - top;
}

void TcxGridRowsViewInfo::CreateSpecialRows() {
    // Both pointers are cleared first, so a special row that has been switched off leaves a null,
    // which the loops over the two rows skip.
    newItemRow_.reset();
    filterRow_.reset();
    // HasFilterRow has already found the view data to be a TcxGridViewData, which is what makes
    // the static cast hold.
    if (HasFilterRow())
        filterRow_ = std::make_unique<TcxGridFilterRowViewInfo>(this, static_cast<TcxGridViewData*>(ViewData())->FilterRow());
    if (HasNewItemRow()) newItemRow_ = std::make_unique<TcxGridNewItemRowViewInfo>(this, ViewData()->NewItemRecord());
}

void TcxGridRowsViewInfo::Calculate() {
    calculating_ = true;
    // The destructor clears the flag even if the layout throws; a flag left set would make
    // GetRestHeightForRow go on returning a stale RestHeight.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{calculating_};
    PlacingColumns([this] {
        CalculateRowHeights();
        Derive::Calculate();
    });
}

// Runs place while the column caches may be used, and drops them on the way in and out, since
// header places and column facts hold for one pass only. The counter allows nesting: an inner pass
// clears the caches of the outer one, which merely looks them up again.
template <class F>
void TcxGridRowsViewInfo::PlacingColumns(F&& place) {
    columnPlacesFound_ = false;
    columnFactsRead_ = false;
    ++rowsBeingPlaced_;
    Finally placed{[this] {
        --rowsBeingPlaced_;
        columnPlacesFound_ = false;
        columnFactsRead_ = false;
    }};
    place();
}

const TcxGridRowsViewInfo::ColumnPlace* TcxGridRowsViewInfo::ColumnPlaceOf(int index) {
    // Outside a pass nothing guards the cache against changes to the header, so the answer is null
    // and the caller has to ask the header itself. An index out of range gives null too. The
    // pointer must not be kept beyond the pass, as the entries are rebuilt.
    if (rowsBeingPlaced_ == 0) return nullptr;
    if (!columnPlacesFound_) FindColumnPlaces();
    return index >= 0 && index < static_cast<int>(columnPlaces_.size()) ? &columnPlaces_[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

const TcxGridColumnFacts* TcxGridRowsViewInfo::ColumnFactsOf(int index) {
    if (rowsBeingPlaced_ == 0) return nullptr;
    TcxGridTableView* view = GridTableView();
    // Facts are read at the first request of a pass, and again if the styles' stamp has moved
    // since, so a style change in the middle of a pass is noticed. The index counts visible
    // columns.
    if (!columnFactsRead_ || columnFactsStamp_ != view->StylesStamp()) {
        columnFactsRead_ = true;
        columnFactsStamp_ = view->StylesStamp();
        const int count = view->VisibleItemCount();
        columnFacts_.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            columnFacts_[static_cast<std::size_t>(i)] = TcxGridColumnFacts::Of(view->VisibleColumnAt(i));
    }
    return index >= 0 && index < static_cast<int>(columnFacts_.size()) ? &columnFacts_[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

// As the data row asks its header item for each cell.
void TcxGridRowsViewInfo::FindColumnPlaces() {
    columnPlacesFound_ = true;
    columnPlaces_.clear();
    TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
    const int count = header ? header->Count() : 0;
    // The vector was emptied just before, so each entry starts fresh and a hidden column does not
    // keep the place it had in an earlier pass.
    columnPlaces_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ColumnPlace& place = columnPlaces_[static_cast<std::size_t>(i)];
        TcxGridColumnHeaderViewInfo* item = header->Items(i);
        // A header item not yet laid out counts as hidden, since its left and width would mean
        // nothing.
        place.visible = item && item->IsCalculated && item->GetVisible();
        if (place.visible) {
            place.left = item->GetRealLeft();
            place.width = item->RealWidth();
        }
    }
}

void TcxGridRowsViewInfo::GetBounds(TRect& r) {
    Derive::GetBounds(r);
    // Scrolled columns move the left edge out of view, and the right edge follows from the data
    // width: a left of 10 scrolled by 50 becomes -40, and data 800 wide then ends at 760.
    if (IsHeaderScrollable()) r.Left -= TableViewInfo()->LeftPos();
    r.Right = r.Left + GetDataWidth();
}

void TcxGridRowsViewInfo::GetContentBounds(TRect& r) {
    GetBounds(r);
    r.Top += SpecialRowsHeight();
}

// The special rows at the top, then the rows from the top record down.
void TcxGridRowsViewInfo::CalculateBounds() {
    CreateSpecialRows();
    Derive::CalculateBounds();
    int top = Bounds.Top;
    // Each special row starts where the one before it ends: from 20, a filter row and a new item
    // row of 18 each bring top to 56. When not calculating down they are created but not placed,
    // and top stays at Bounds.Top.
    if (GridViewInfo()->CalculateDown) {
        for (TcxGridNewItemRowViewInfo* row : {filterRow_.get(), newItemRow_.get()}) {
            if (!row) continue;
            row->CalculateAt(Bounds.Left, top);
            top = row->CellBounds.Bottom;
        }
    }
    // Must be set before CalculateVisibleRows, which measures the rows against its top and bottom.
    ContentBounds = Bounds;
    ContentBounds.Top = top;
    CalculateVisibleRows();
    // In the other direction the rows are only counted, not placed.
    if (!GridViewInfo()->CalculateDown) return;
    // The order matters: GetItemTop takes the bottom of the row before, which therefore has to be
    // placed already.
    for (int i = 0; i < PartVisibleCount; ++i) CalculateItem(i);
    // Comes last, when all the shown rows have been placed.
    CalculateMerging();
}

bool TcxGridRowsViewInfo::MergesCells() {
    TcxGridTableView* view = GridTableView();
    if (!view->CanMergeCells()) return false;
    for (int i = 0; i < view->VisibleColumnTotal(); ++i)
        if (view->VisibleColumnAt(i)->Options()->CellMerging()) return true;
    return false;
}

void TcxGridRowsViewInfo::CalculateMerging() {
    if (!MergesCells()) return;
    // Set before it is known whether any cell really merges. It need only be true whenever
    // ResetMerging might have something to undo.
    mayHoldMerging_ = true;
    for (int i = 0; i < Count(); ++i)
        if (auto* row = dynamic_cast<TcxGridDataRowViewInfo*>(ExistingItem(i))) row->CalculateMerging();
}

// Rows never merged have nothing to undo: a scroll step without merging
// columns skips every cell.
void TcxGridRowsViewInfo::ResetMerging() {
    if (!std::exchange(mayHoldMerging_, false)) return;
    for (int i = 0; i < Count(); ++i)
        if (auto* row = dynamic_cast<TcxGridDataRowViewInfo*>(ExistingItem(i))) row->ResetMerging();
}

// The rows stay (the controller still finds the focused one); only the
// item's cells go.
void TcxGridRowsViewInfo::ItemRemoving(TcxCustomGridTableItem* item) {
    for (int i = 0; i < Count(); ++i)
        if (auto* row = dynamic_cast<TcxGridDataRowViewInfo*>(ExistingItem(i))) row->ForgetItem(item);
    // The special rows are not among the items counted above, yet they hold cells of the item too.
    for (TcxGridNewItemRowViewInfo* row : {filterRow_.get(), newItemRow_.get()})
        if (row) row->ForgetItem(item);
}

void TcxGridRowsViewInfo::BeforeOffset() {
    Derive::BeforeOffset();
    // Merging depends on which rows are present, so it is undone while the old rows are still in
    // place and worked out again in AfterOffset for the new ones.
    ResetMerging();
}

void TcxGridRowsViewInfo::AfterOffset() {
    Derive::AfterOffset();
    CalculateMerging();
}

void TcxGridRowsViewInfo::CalculateVisibleRows() {
    PartVisibleCount = 0;
    VisibleCount = 0;
    IsFirstRowFullyVisible = true;
    if (MaxCount() == 0) return;
    int top = ContentBounds.Top;
    // Items makes a row when it is first asked for and gives null past the last record, which ends
    // the loop. With the content from 56 to 116 and rows of 25, the bottoms are 81, 106 and 131:
    // three rows show in part and two in full.
    for (int i = 0; TcxCustomGridRecordViewInfo* row = Items(i); ++i) {
        ++PartVisibleCount;
        // Stored before the row is asked for its height, because the row reads it back through
        // GetRestHeightForRow.
        RestHeight = ContentBounds.Bottom - top;
        top += row->GetVisibleCountHeight(i == 0, GridViewInfo()->CalculateDown);
        if (top > ContentBounds.Bottom) break;
        ++VisibleCount;
        // A row that ends exactly at the bottom is fully visible, and stopping here avoids making
        // one more that could not be seen.
        if (top == ContentBounds.Bottom) break;
    }
    if (VisibleCount > 0 && VisibleCount == PartVisibleCount) {
        auto* row = dynamic_cast<TcxCustomGridRowViewInfo*>(
            ExistingItem(GridViewInfo()->CalculateDown ? VisibleCount - 1 : 0));
        // All rows seemed to fit, but the last may have been laid out shorter than its full
        // height; it is then shown only in part and does not count as fully visible.
        if (row && row->IsCalculated && !row->HasFullHeight() && GridViewInfo()->CalculateDown) --VisibleCount;
    }
    // A single row taller than the area still counts as one visible row, so the count is not zero
    // while something shows. The flag records that it does not really fit: a row of 80 in an area
    // of 60 gives 1 and false.
    if (VisibleCount == 0 && PartVisibleCount > 0) {
        VisibleCount = 1;
        IsFirstRowFullyVisible = false;
    }
}

void TcxGridRowsViewInfo::OffsetRecords(int recordCount) {
    PlacingColumns([&] { OffsetRecordsPlacingColumns(recordCount); });
}

void TcxGridRowsViewInfo::OffsetRecordsPlacingColumns(int recordCount) {
    Derive::OffsetRecords(recordCount);
    // Everything below measures the bottoms of placed rows, which exist only when calculating
    // down.
    if (!GridViewInfo()->CalculateDown || Count() == 0) return;
    const int bottom = ContentBounds.Bottom;
    const auto reachesBottom = [&](int index) {
        TcxCustomGridRecordViewInfo* row = ExistingItem(index);
        // A missing row counts as reaching the bottom, so that both loops below stop at it.
        return !row || row->CellBounds.Bottom >= bottom;
    };
    bool changed = false;
    // Drops the last row while the one before it already covers the bottom. With the bottom at 116
    // and rows ending at 106, 131 and 156, the last goes; then 106 falls short and the row ending
    // at 131 stays. One row is left in any case.
    while (Count() > 1 && reachesBottom(Count() - 2)) {
        RemoveLastItem();
        changed = true;
    }
    // Fills the gap that shorter rows leave at the bottom. Items(Count()) appends the next row, or
    // gives null when the records run out, so the row to place afterwards is the one at Count() -
    // 1.
    while (!reachesBottom(Count() - 1) && Items(Count())) {
        CalculateItem(Count() - 1);
        changed = true;
    }
    if (changed) ResetVisibleCount();
}

void TcxGridRowsViewInfo::ResetVisibleCount() {
    PartVisibleCount = 0;
    VisibleCount = 0;
    // Counts from the places the rows already have and makes no new ones, unlike
    // CalculateVisibleRows. With the bottom at 116, a row from 106 to 131 shows in part only, and
    // a row starting at 116 is not shown at all.
    for (int i = 0; i < Count(); ++i) {
        TcxCustomGridRecordViewInfo* row = ExistingItem(i);
        if (!row || row->CellBounds.Top >= ContentBounds.Bottom) break;
        ++PartVisibleCount;
        if (row->CellBounds.Bottom <= ContentBounds.Bottom) ++VisibleCount;
    }
    // Taken before the count is raised to 1 below, or a first row that is cut off would pass for a
    // full one.
    IsFirstRowFullyVisible = VisibleCount > 0;
    if (VisibleCount == 0 && PartVisibleCount > 0) VisibleCount = 1;
}

int TcxGridRowsViewInfo::GetItemLeft(int index) {
    (void)index;
    return ContentBounds.Left;
}

int TcxGridRowsViewInfo::GetItemTop(int index) {
    // Needs the previous row to be placed; without one the row goes to the top of the content.
    TcxCustomGridRecordViewInfo* previous = index > 0 ? ExistingItem(index - 1) : nullptr;
    return previous ? previous->CellBounds.Bottom : ContentBounds.Top;
}

int TcxGridRowsViewInfo::GetItemsPixelOffset(int recordCount) {
    int pixels = 0;
    for (int i = 0; i < std::abs(recordCount); ++i)
        if (TcxCustomGridRecordViewInfo* row = ExistingItem(i)) pixels += row->GetHeight();
    // Moving on by records shifts the rows up, so the sign turns: for two rows of 25, a count of 2
    // gives -50 and a count of -2 gives 50. Both ways the first rows in the list are the ones
    // measured.
    return recordCount > 0 ? -pixels : pixels;
}

// The rows scrolled in above are taken to be as high as those they push
// down, as rows of one height are; where heights vary, the rows kept or
// made after the move (see OffsetRecords) correct the guess.
int TcxGridRowsViewInfo::CountItemsPushedOutBelow(int recordCount) {
    const int count = Count();
    // Without placed rows, or with fewer than the move asks for, nothing can be measured, and the
    // full count is returned.
    if (!GridViewInfo()->CalculateDown || recordCount > count) return recordCount;
    int pushed = 0;
    for (int i = count - recordCount; i < count; ++i) {
        TcxCustomGridRecordViewInfo* row = ExistingItem(i);
        if (!row) return recordCount;
        pushed += row->GetHeight();
    }
    int leaving = 0;
    // Goes up from the last row while its shifted top lies at or below the bottom. With the bottom
    // at 116 and two rows of 25 at 56 and 81, a move by one puts the last at 106, still in view,
    // so none leaves; had it stood at 106, it would land on 131 and go. The rows read here are
    // those the loop above found to exist.
    while (leaving < recordCount && ExistingItem(count - 1 - leaving)->CellBounds.Top + pushed >= ContentBounds.Bottom)
        ++leaving;
    return leaving;
}

void TcxGridRowsViewInfo::OffsetItem(int index, int pixels) {
    if (TcxCustomGridRecordViewInfo* row = ExistingItem(index)) row->Offset(0, pixels);
}

void TcxGridRowsViewInfo::OffsetByPixels(int dx, int dy) {
    Derive::OffsetByPixels(dx, dy);
    // The rows take only the horizontal part here; OffsetItem is what moves them vertically.
    for (TcxGridNewItemRowViewInfo* row : {filterRow_.get(), newItemRow_.get()})
        if (row) row->Offset(dx, 0);
    for (int i = 0; i < Count(); ++i)
        if (TcxCustomGridRecordViewInfo* row = ExistingItem(i)) row->Offset(dx, 0);
}

TcxCustomGridHitTest* TcxGridRowsViewInfo::GetHitTest(const TPoint& p) {
    if (TcxCustomGridHitTest* hitTest = Derive::GetHitTest(p)) return hitTest;
    // The special rows are kept apart from the item list, so they are asked separately, once the
    // base has found nothing. Rows not yet laid out are left out.
    for (TcxGridNewItemRowViewInfo* row : {filterRow_.get(), newItemRow_.get()})
        if (row && row->IsCalculated)
            if (TcxCustomGridHitTest* hitTest = row->GetHitTest(p)) return hitTest;
    return nullptr;
}

TcxCustomGridRecordViewInfo* TcxGridRowsViewInfo::GetRecordViewInfo(TcxCustomGridRecord* record) {
    // The special rows have members of their own, so their records are looked for here before the
    // search is left to the base.
    if (filterRow_ && filterRow_->GridRecord() == record) return filterRow_.get();
    if (newItemRow_ && newItemRow_->GridRecord() == record) return newItemRow_.get();
    return Derive::GetRecordViewInfo(record);
}

TcxCustomGridRecordsPainter* TcxGridRowsViewInfo::CreatePainter(foundation::TcxCanvas* canvas) {
    return new TcxGridRowsPainter(canvas, this);
}

// --- Row base ----------------------------------------------------------------------------

TcxCustomGridRowViewInfo::TcxCustomGridRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo,
                                                   TcxCustomGridRecord* record)
    : Derive(recordsViewInfo, record) {
    // The row owns the cell, while the indicator merely lists it. Without an indicator the pointer
    // stays null, and the methods below test for that.
    if (TcxGridIndicatorViewInfo* indicator = TableViewInfo()->IndicatorViewInfo())
        indicatorItem_.reset(indicator->AddRowItem(this));
}

// Defined here, where the footers' type is complete, as a unique_ptr needs in order to delete what
// it holds.
TcxCustomGridRowViewInfo::~TcxCustomGridRowViewInfo() = default;

TcxGridRowsViewInfo* TcxCustomGridRowViewInfo::RowsViewInfo() const {
    return static_cast<TcxGridRowsViewInfo*>(RecordsViewInfo());
}

TcxGridTableViewInfo* TcxCustomGridRowViewInfo::TableViewInfo() const { return RowsViewInfo()->TableViewInfo(); }

TcxGridTableView* TcxCustomGridRowViewInfo::GridTableView() const { return RowsViewInfo()->GridTableView(); }

int TcxCustomGridRowViewInfo::Level() const {
    TcxCustomGridRecord* record = GridRecord();
    return record ? record->Level() : 0;
}

int TcxCustomGridRowViewInfo::DataIndent() {
    return TableViewInfo()->GetVisualLevel(Level()) * TableViewInfo()->LevelIndent;
}

int TcxCustomGridRowViewInfo::GetSeparatorWidth() { return RowsViewInfo()->GetSeparatorWidth(); }

platform::TColor TcxCustomGridRowViewInfo::GetSeparatorColor() {
    return GridTableView()->OptionsView()->RowSeparatorColorToPaint();
}

bool TcxCustomGridRowViewInfo::HasLastHorzGridLine() {
    TcxCustomGridRecord* record = GridRecord();
    // The rows' test looks only at grid lines and separators; this one limits the closing line to
    // the last record.
    return RowsViewInfo()->HasLastHorzGridLine(this) && record &&
           record->Index() == RowsViewInfo()->ViewData()->RecordCount() - 1;
}

bool TcxCustomGridRowViewInfo::IsLastRowOfGroup(int depth) {
    TcxCustomGridRecord* record = GridRecord();
    data::TcxCustomDataController* controller = GridTableView()->DataController();
    // An index below zero is no place among the controller's rows, so such a record closes no
    // group.
    if (!record || !controller || record->Index() < 0) return false;
    data::TcxCustomDataControllerInfo& rows = controller->Rows();
    const int next = record->Index() + 1;
    // Depth 0 is the innermost group around the row. For a row of level 2 followed by one of level
    // 1, depth 0 gives 1 <= 1 and the group ends, while depth 1 gives 1 <= 0 and the outer group
    // goes on. The last row of all closes every group around it.
    return next >= rows.RowCount() || rows.RowInfo(next).Level <= Level() - depth - 1;
}

// With footers always shown, level 0 is the row's own group (a collapsed
// group row's); the groups around it follow.
bool TcxCustomGridRowViewInfo::HasFooter(int level) {
    const TcxGridGroupFootersMode mode = GridTableView()->OptionsView()->GroupFooters();
    if (mode == gfInvisible) return false;
    // Shifts the numbering by one: level 1 becomes the innermost group around the row, and level 0
    // becomes -1, to which the test below answers no.
    if (mode == gfAlwaysVisible) --level;
    if (level < 0 || level >= Level() || !IsLastRowOfGroup(level)) return false;
    // The range test above keeps this index valid. For a row of level 2, footer level 0 asks
    // grouped column 1, and level 1 asks column 0, the outermost.
    TcxGridColumn* column = GridTableView()->GroupedColumnAt(Level() - level - 1);
    return column && column->ShowsGroupFooters();
}

TcxGridRowFootersViewInfo* TcxCustomGridRowViewInfo::FootersViewInfo() {
    // Made at the first request and kept until Calculate or PrepareToBeLaidOutAgain drops it.
    if (!footers_) footers_ = std::make_unique<TcxGridRowFootersViewInfo>(this);
    return footers_.get();
}

bool TcxCustomGridRowViewInfo::HasFooters() {
    // The mode is tested first so that views without group footers do not build a footers object
    // for each row.
    return GridTableView()->OptionsView()->GroupFooters() != gfInvisible && FootersViewInfo()->Count() > 0;
}

int TcxCustomGridRowViewInfo::GetNonDataHeight() {
    int height = 0;
    if (HasSeparator()) height += GetSeparatorWidth();
    if (HasFooters()) height += FootersViewInfo()->Height();
    if (HasLastHorzGridLine()) height += TableViewInfo()->GetGridLineWidth();
    return height;
}

bool TcxCustomGridRowViewInfo::IsAutoHeight() { return RowsViewInfo()->IsCellAutoHeight(); }

int TcxCustomGridRowViewInfo::CalculateWidth() { return RowsViewInfo()->GetDataWidth(); }

void TcxCustomGridRowViewInfo::GetLastHorzGridLineBounds(TRect& r) {
    r = CellBounds;
    r.Left = GetDataLeft();
    // The closing line lies above the separator, if there is one, so the separator's width comes
    // off first.
    r.Bottom -= HasSeparator() ? GetSeparatorWidth() : 0;
    r.Top = r.Bottom - TableViewInfo()->GetGridLineWidth();
}

void TcxCustomGridRowViewInfo::GetSeparatorBounds(TRect& r) {
    r = CellBounds;
    r.Left = GetDataLeft();
    r.Top = r.Bottom - (HasSeparator() ? GetSeparatorWidth() : 0);
}

void TcxCustomGridRowViewInfo::Calculate(int left, int top, int width, int height) {
    // Footers of an earlier layout go first, so that HasFooters counts them afresh for the row as
    // it now stands.
    footers_.reset();
    Derive::Calculate(left, top, width, height);
    // Taking the whole non-data height off the bottom puts the footers directly under the data,
    // above the closing line and the separator.
    if (HasFooters()) FootersViewInfo()->Calculate(CellBounds.Left, CellBounds.Bottom - GetNonDataHeight());
    // Comes after the base call because the cell copies the row's top and height.
    CalculateIndicatorItem();
}

void TcxCustomGridRowViewInfo::CalculateIndicatorItem() {
    // A cell exists only if there was an indicator to make it, so this test covers the indicator
    // used below as well.
    if (!indicatorItem_) return;
    TcxGridIndicatorViewInfo* indicator = TableViewInfo()->IndicatorViewInfo();
    // Left and width come from the indicator and the vertical extent from the row, so the
    // indicator must have been laid out before its rows.
    indicatorItem_->Calculate(indicator->CellBounds.Left, CellBounds.Top, indicator->CellBounds.Width(),
                              CellBounds.Height());
}

void TcxCustomGridRowViewInfo::Offset(int dx, int dy) {
    Derive::Offset(dx, dy);
    if (footers_) footers_->Offset(dx, dy);
    // The indicator does not scroll sideways with the data, so its cell follows only the vertical
    // part.
    if (indicatorItem_) indicatorItem_->Offset(0, dy);
}

bool TcxCustomGridRowViewInfo::PrepareToBeLaidOutAgain() {
    // Asked before the base, so that a row whose indicator cell is busy refuses before its footers
    // or that cell's layout have been given up.
    if (indicatorItem_ && !IsIdleCell(indicatorItem_.get())) return false;
    if (!Derive::PrepareToBeLaidOutAgain()) return false;
    footers_.reset();
    if (indicatorItem_) ForgetCellLayout(indicatorItem_.get());
    return true;
}

void TcxCustomGridRowViewInfo::ReturnToLayout() {
    TcxGridIndicatorViewInfo* indicator = TableViewInfo()->IndicatorViewInfo();
    if (!indicatorItem_ || !indicator) return;
    // Removing and adding moves the cell to the end of the indicator's list, so rows returned one
    // after another are listed in that order. The indicator's hit test takes the first cell that
    // answers, and so depends on it.
    indicator->RemoveItem(indicatorItem_.get());
    indicator->AddItem(indicatorItem_.get());
}

void TcxCustomGridRowViewInfo::CalculateExpandButtonBounds(TRect& r) {
    if (foundation::RectHasNoArea(CellBounds)) {
        r = {};
        return;
    }
    TcxGridTableViewInfo* viewInfo = TableViewInfo();
    // On entry r is the area to place the button in, on return the button's square. With a level
    // indent of 18 and a button indent of 3 the size is 12: an area from 0,0 and 24 high gives 3
    // to 15 across and 6 to 18 down. Top is worked out before Bottom is overwritten, as it needs
    // the old value.
    const int size = viewInfo->LevelIndent - 2 * viewInfo->ExpandButtonIndent;
    r.Left += viewInfo->ExpandButtonIndent;
    r.Right = r.Left + size;
    r.Top = (r.Top + r.Bottom - size) / 2;
    r.Bottom = r.Top + size;
}

void TcxCustomGridRowViewInfo::GetContentBounds(TRect& r) {
    r = CellBounds;
    r.Left = GetDataLeft();
    // Stops at the data height, which leaves out the footers, the closing line and the separator.
    r.Bottom = r.Top + GetDataHeight();
}

void TcxCustomGridRowViewInfo::GetFocusRectBounds(TRect& r) {
    r = CellBounds;
    r.Left = GetCellsAreaLeft();
    const TcxGridLines lines = GridTableView()->OptionsView()->GridLines();
    const int line = TableViewInfo()->GetGridLineWidth();
    // The right side gives way under any line style but none, the bottom only where horizontal
    // lines are drawn, so that the focus frame stays off the grid lines.
    if (lines != glNone) r.Right -= line;
    r.Bottom = r.Top + GetDataHeight();
    if (lines == glBoth || lines == glHorizontal) r.Bottom -= line;
}

void TcxCustomGridRowViewInfo::GetCellBounds(TcxCustomGridTableItem* item, TRect& r) {
    Derive::GetCellBounds(item, r);
    // Without an item the bounds stand for the row as a whole, so they reach left over its
    // indicator cell, provided that one is laid out and has a width.
    if (!item && indicatorItem_ && indicatorItem_->IsCalculated && TableViewInfo()->IndicatorWidth() > 0)
        r.Left = indicatorItem_->CellBounds.Left;
}

bool TcxCustomGridRowViewInfo::HasCellBackgroundBitmap(TcxCustomGridCellViewInfo* cell) {
    auto* tableCell = dynamic_cast<TcxGridTableCellViewInfo*>(cell);
    // A selected cell goes without the background bitmap.
    return Derive::HasCellBackgroundBitmap(cell) && !(tableCell && tableCell->IsCellSelected());
}

TcxCustomGridHitTest* TcxCustomGridRowViewInfo::GetHitTest(const TPoint& p) {
    // Reads the member and not FootersViewInfo(), so a hit test does not create footers. They are
    // asked first because they lie within the row's own bounds.
    if (footers_)
        if (TcxCustomGridHitTest* footerHit = footers_->GetHitTest(p)) return footerHit;
    TcxCustomGridHitTest* hitTest = Derive::GetHitTest(p);
    // A plain record hit left of the data is on the level indents and gets a code of its own. The
    // replacement is another object, so it has to be filled in by InitHitTest again; more specific
    // hits pass unchanged.
    if (hitTest && hitTest->HitTestCode() == htRecord && p.X < GetDataLeft()) {
        TcxCustomGridHitTest* indent = grid::GetHitTest<TcxGridRowLevelIndentHitTest>(p);
        InitHitTest(indent);
        return indent;
    }
    return hitTest;
}

TcxGridCellPainterClass TcxCustomGridRowViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxCustomGridRowPainter>;
}

// --- Painters ----------------------------------------------------------------------------

TcxCustomGridRowViewInfo* TcxCustomGridRowPainter::RowViewInfo() const {
    return static_cast<TcxCustomGridRowViewInfo*>(PaintedCell());
}

void TcxCustomGridRowPainter::DrawRowParts() {
    TcxCustomGridRowViewInfo* row = RowViewInfo();
    // The tests match those in GetNonDataHeight, so a part is painted only where the height has
    // room for it.
    if (row->HasFooters()) DrawFooters();
    DrawIndentParts();
    if (row->HasLastHorzGridLine()) DrawLastHorzGridLine();
    if (row->HasSeparator() && row->GetSeparatorWidth() > 0) DrawSeparator();
}

// With the indents' lines drawn after the records, or with none, the
// parts that stand side by side on the same rows take one fill.
void TcxCustomGridRowPainter::DrawIndentParts() {
    TcxCustomGridRowViewInfo* row = RowViewInfo();
    TcxGridTableViewInfo* viewInfo = row->TableViewInfo();
    const int levels = viewInfo->GetVisualLevel(row->Level());
    if (levels <= 0) return;
    TcxGridRowFootersViewInfo* footers = row->HasFooters() ? row->FootersViewInfo() : nullptr;
    const IndentLook& look = TakeIndentLook();
    // One fill for several levels is possible only if no edge line has to be painted at once
    // between them.
    const bool oneFill = look.lineWidth == 0 || look.collectsLines;
    TRect run{};
    for (int i = 0; i < levels; ++i) {
        TRect r{row->CellBounds.Left + i * viewInfo->LevelIndent, row->CellBounds.Top, 0, row->CellBounds.Bottom};
        r.Right = r.Left + viewInfo->LevelIndent;
        // A footer of an outer group closes the indent above it.
        if (TcxGridRowFooterViewInfo* footer = footers ? footers->FooterOfLevel(row->Level() - i) : nullptr)
            if (footer->IsCalculated) r.Bottom = footer->CellBounds.Top;
        if (!oneFill) {
            DrawIndentPart(i, r);
            continue;
        }
        // Parts join when they touch and share top and bottom: 0 to 18 and 18 to 36 become one
        // fill of 0 to 36. A footer that shortens one part breaks the run, and the finished run is
        // filled before a new one starts. The first part has nothing before it to fill.
        if (i > 0 && run.Right == r.Left && run.Top == r.Top && run.Bottom == r.Bottom) {
            run.Right = r.Right;
        } else {
            if (i > 0) FillIndent(run);
            run = r;
        }
        // The edge may precede the fill on this path, since its line is either absent or only
        // collected for later and so cannot be painted over.
        DrawIndentEdge(r);
    }
    // The loop leaves the last run open; it is filled here. There is at least one level, so the
    // run has been set.
    if (oneFill) FillIndent(run);
}

void TcxCustomGridRowPainter::DrawFooters() { RowViewInfo()->FootersViewInfo()->Paint(PaintCanvas()); }

const TcxCustomGridRowPainter::IndentLook& TcxCustomGridRowPainter::TakeIndentLook() {
    // Read once for each painter and then reused, as the indents of all levels share one look.
    if (indentLookTaken_) return indentLook_;
    indentLookTaken_ = true;
    TcxCustomGridRowViewInfo* row = RowViewInfo();
    TcxGridTableView* view = row->GridTableView();
    indentLook_.bitmap = row->RowsViewInfo()->ContentBackgroundBitmap();
    // The colour is looked up only without a bitmap, and FillIndent makes the same choice, so an
    // unset colour is not used.
    if (!indentLook_.bitmap) {
        foundation::TcxStyleParams params;
        view->Styles()->GetGroupParams(row->GridRecord(), row->Level(), params);
        indentLook_.color = params.Color;
    }
    // The Office 11 style leaves the indents plain under its group rows.
    const TcxGridLines lines = view->OptionsView()->GridLines();
    if (view->OptionsView()->GroupRowStyle() != grsOffice11 && (lines == glBoth || lines == glHorizontal)) {
        indentLook_.lineWidth = row->TableViewInfo()->GetGridLineWidth();
        // A line one pixel wide goes with the cells' grid lines, drawn by
        // the pen of their colour once the records are painted: nothing
        // painted after it in the records covers the indents, and the brush
        // keeps the indents' colour from row to row. Under another raster
        // mode the pen and the brush would not give the same pixels.
        auto* tablePainter = ClassCast<TcxGridTablePainter>(view->Painter());
        indentLook_.collectsLines = indentLook_.lineWidth == 1 && tablePainter &&
                                    tablePainter->CollectsGridLines() &&
                                    platform::GetROP2(PaintCanvas()->DCHandle()) == platform::R2_COPYPEN;
    }
    return indentLook_;
}

// The indents come by turns with the cells of the rows: they leave the
// canvas's brush to the cells.
void TcxCustomGridRowPainter::FillIndent(const TRect& r) {
    const IndentLook& look = TakeIndentLook();
    if (look.bitmap)
        PaintCanvas()->FillRectOrTile(r, look.bitmap);
    else
        editors::cxFillRectKeepingBrush(PaintCanvas(), r, look.color);
}

void TcxCustomGridRowPainter::DrawIndentEdge(const TRect& r) {
    TcxCustomGridRowViewInfo* row = RowViewInfo();
    const IndentLook& look = TakeIndentLook();
    TcxCustomGridPainter* viewPainter = row->GridTableView()->Painter();
    if (look.lineWidth > 0) {
        // The line takes the last pixels inside the indent: for a right edge of 36 and a width of
        // 1 it covers 35 to 36.
        const TRect lineBounds{r.Right - look.lineWidth, r.Top, r.Right, r.Bottom};
        if (look.collectsLines) {
            // A footer can close the indent right at its top, and a line of no height is not worth
            // collecting. The static cast below holds because collectsLines is set only once the
            // view's painter has proved to be a TcxGridTablePainter.
            if (lineBounds.Bottom > lineBounds.Top)
                static_cast<TcxGridTablePainter*>(viewPainter)->AddGridLine(lineBounds);
        } else {
            PaintCanvas()->FillWithColor(lineBounds, row->TableViewInfo()->GetGridLineColor());
        }
    }
    // The row takes its whole bounds out of the background once it is
    // painted: an indent inside them needs no cut of its own.
    if (!foundation::RectContains(row->CellBounds, r)) viewPainter->ExcludeFromBackground(r);
}

void TcxCustomGridRowPainter::DrawIndentPart(int level, const TRect& r) {
    (void)level;
    // The fill comes first because the edge line lies inside the same rectangle and would be
    // covered otherwise.
    FillIndent(r);
    DrawIndentEdge(r);
}

void TcxCustomGridRowPainter::DrawLastHorzGridLine() {
    TRect r;
    RowViewInfo()->GetLastHorzGridLineBounds(r);
    PaintCanvas()->FillWithColor(r, RowViewInfo()->TableViewInfo()->GetGridLineColor());
}

void TcxCustomGridRowPainter::DrawSeparator() {
    TRect r;
    RowViewInfo()->GetSeparatorBounds(r);
    PaintCanvas()->FillWithColor(r, RowViewInfo()->GetSeparatorColor());
}

void TcxGridRowsPainter::Paint() {
    auto* rows = static_cast<TcxGridRowsViewInfo*>(RecordsViewInfo());
    // The base knows only the rows in its item list, so the filter and new item rows are painted
    // here, ahead of them. Rows without a layout are skipped, as happens when the view is not
    // calculated downwards.
    for (TcxGridNewItemRowViewInfo* row : {rows->FilterRowViewInfo(), rows->NewItemRowViewInfo()})
        if (row && row->IsCalculated) row->Paint(Canvas());
    Derive::Paint();
}

}  // namespace grid
