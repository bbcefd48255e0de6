// The footer's summaries, cells, placement, hit tests and painting.
#include "ui/grid/table/grid_footer.h"

#include <algorithm>
#include <exception>

#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_view.h"

namespace grid {

using platform::TPoint;
using platform::TRect;

namespace {

// The painter may be null, so callers in this file test the result and fall back to fixed sizes or
// skip the drawing.
const foundation::TcxCustomLookAndFeelPainter* PainterOf(TcxCustomGridViewCellViewInfo* cell) {
    return cell->OwnerViewInfo()->LookAndFeelPainter();
}

}  // namespace

// --- Cell --------------------------------------------------------------------------------

TcxGridFooterCellViewInfo::TcxGridFooterCellViewInfo(TcxGridFooterViewInfo* footer, TcxGridColumn* column,
                                                     data::TcxDataSummaryItem* summaryItem)
    : Derive(footer, column), footer_(footer), summaryItem_(summaryItem) {}

// Without a painter the border counts as 1 pixel, whereas the footer's own frame in FrameWidth
// falls back to 0.
int TcxGridFooterCellViewInfo::GetBorderWidthFor() {
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(this);
    return painter ? painter->FooterCellFrameWidth() : 1;
}

platform::TAlignment TcxGridFooterCellViewInfo::GetAlignmentHorz() { return Column()->FooterAlignmentHorz(); }

std::string TcxGridFooterCellViewInfo::GetText() { return footer_->GetSummaryText(summaryItem_); }

void TcxGridFooterCellViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    footer_->GetCellViewParams(Column(), summaryItem_, params);
}

platform::TBitmap* TcxGridFooterCellViewInfo::GetBackgroundBitmap() { return footer_->GetBackgroundBitmap(); }

bool TcxGridFooterCellViewInfo::HasCustomDraw() { return Column()->HasCustomDrawFooterCell(); }

bool TcxGridFooterCellViewInfo::DoCustomDraw(foundation::TcxCanvas* canvas) {
    return Column()->DoCustomDrawFooterCell(canvas, this);
}

TcxCustomGridHitTestClass TcxGridFooterCellViewInfo::GetHitTestClass() { return footer_->GetHitTestCellClass(); }

// The base fills the general fields first. The summary item is added only when the hit test is of
// the footer cell class or derives from it; other classes keep just what the base gave them.
void TcxGridFooterCellViewInfo::InitHitTest(TcxCustomGridHitTest* hitTest) {
    Derive::InitHitTest(hitTest);
    if (auto* cell = dynamic_cast<TcxGridFooterCellHitTest*>(hitTest)) cell->SummaryItem = summaryItem_;
}

TcxGridCellPainterClass TcxGridFooterCellViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridFooterCellPainter>;
}

// --- Footer ------------------------------------------------------------------------------

TcxGridFooterViewInfo::TcxGridFooterViewInfo(TcxGridTableViewInfo* viewInfo, bool registered)
    : Derive(viewInfo, registered) {}

// Both the view's option and the layout in use must allow several summaries per column. When
// either says no, SummaryItems keeps one per column and the footer stays a single row.
bool TcxGridFooterViewInfo::IsMultiSummaries() {
    return GridTableView()->OptionsView()->FooterMultiSummaries() && TableViewInfo()->SupportsMultiSummaries();
}

// The footer summaries of visible columns, one per column unless several
// are allowed.
const std::vector<data::TcxDataSummaryItem*>& TcxGridFooterViewInfo::SummaryItems() {
    // The list is built on the first call and reused afterwards. Cell indexes, columns and row
    // numbers all refer to positions in it, so its order must stay the same while cells made from
    // it exist.
    if (summaryItemsValid_) return summaryItems_;
    // Set before the list is filled, so a FilterSummaryItems override that calls back into
    // SummaryItems gets the list collected so far instead of starting the build again.
    summaryItemsValid_ = true;
    summaryItems_.clear();
    data::TcxDataSummaryItems* items = GetSummaryItems();
    std::vector<TcxGridColumn*> seen;
    for (int i = 0; items && i < items->Count(); ++i) {
        data::TcxDataSummaryItem* item = items->SummaryItemAt(i);
        if (item->Position() != data::TcxSummaryPosition::spFooter) continue;
        auto* column = dynamic_cast<TcxGridColumn*>(item->LinkedItem());
        // Items linked to something other than a column, and columns without a place among the
        // visible ones, are dropped here. Later code relies on that: GetColumn casts without a
        // check, and VisibleIndex is used to index the header's items.
        if (!column || !column->Visible() || column->VisibleIndex() < 0) continue;
        // With one summary per column the first in collection order wins: for a sum and then a
        // count on the same column, only the sum gets a cell.
        if (!IsMultiSummaries()) {
            if (std::find(seen.begin(), seen.end(), column) != seen.end()) continue;
            seen.push_back(column);
        }
        summaryItems_.push_back(item);
    }
    FilterSummaryItems(summaryItems_);
    return summaryItems_;
}

data::TcxDataSummaryItems* TcxGridFooterViewInfo::GetSummaryItems() {
    return &GridTableView()->GridDataController()->Summary().FooterSummaryItems();
}

void TcxGridFooterViewInfo::GetCellViewParams(TcxGridColumn* column, data::TcxDataSummaryItem* item,
                                              foundation::TcxStyleParams& params) {
    GridTableView()->Styles()->GetFooterCellParams(nullptr, column, -1, item, params);
}

// The text is fetched by position, so the item is first looked up among the controller's footer
// summaries. A derived footer that returns another collection from GetSummaryItems needs its own
// version of this method as well, because the search does not go through GetSummaryItems.
std::string TcxGridFooterViewInfo::GetSummaryText(data::TcxDataSummaryItem* item) {
    data::TcxDataSummary& summary = GridTableView()->GridDataController()->Summary();
    data::TcxDataSummaryItems& items = summary.FooterSummaryItems();
    int index = -1;
    for (int i = 0; i < items.Count(); ++i)
        if (items.SummaryItemAt(i) == item) index = i;
    try {
        std::string text = summary.FooterSummaryText(index);
        TableViewInfo()->FormatSucceeded(item);
        // Success is reported as well as failure, so the view info hears the outcome of each
        // attempt for this item.
        return text;
    } catch (...) {
        // The exception stops here and is handed on as an exception_ptr, so a bad format leaves
        // one cell empty instead of breaking off the layout or paint that asked for the text.
        TableViewInfo()->FormatFailed(item, std::current_exception());
        return {};
    }
}

int TcxGridFooterViewInfo::GetColumnCount() { return static_cast<int>(SummaryItems().size()); }

TcxGridColumn* TcxGridFooterViewInfo::GetColumn(int index) {
    // The cast relies on SummaryItems having kept only items linked to a column. An index out of
    // range throws from at().
    return static_cast<TcxGridColumn*>(SummaryItems().at(static_cast<std::size_t>(index))->LinkedItem());
}

TcxGridColumnHeaderViewInfo* TcxGridFooterViewInfo::CreateItem(int index) {
    return new TcxGridFooterCellViewInfo(this, GetColumn(index), SummaryItems().at(static_cast<std::size_t>(index)));
}

// A cell's row is the number of earlier cells of the same column. For cells of columns A, B, A, A
// the rows are 0, 0, 1, 2.
int TcxGridFooterViewInfo::GetItemRowIndex(int index) {
    int row = 0;
    TcxGridColumn* column = GetColumn(index);
    for (int i = 0; i < index; ++i)
        if (GetColumn(i) == column) ++row;
    return row;
}

int TcxGridFooterViewInfo::CalculateRowCount() {
    // Starts at 1, so a footer without summaries still has the height of one row. It also keeps
    // the result apart from 0, which RowCount takes to mean not yet calculated.
    int rows = 1;
    for (int i = 0; i < GetColumnCount(); ++i) rows = std::max(rows, GetItemRowIndex(i) + 1);
    return rows;
}

int TcxGridFooterViewInfo::RowCount() {
    if (rowCount_ == 0) rowCount_ = CalculateRowCount();
    return rowCount_;
}

// Text may wrap only when the footer has one row of cells, since stacked rows all share the same
// ItemHeight.
bool TcxGridFooterViewInfo::IsItemMultiLine() {
    return GridTableView()->OptionsView()->FooterAutoHeight() && TableViewInfo()->IsSingleRowLayout() &&
           !IsMultiRow();
}

int TcxGridFooterViewInfo::FrameWidth() {
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(this);
    return painter ? painter->FooterFrameWidth() : 0;
}

int TcxGridFooterViewInfo::GetSeparatorWidth() {
    if (!HasSeparator()) return 0;
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(this);
    return painter ? painter->FooterSeparatorWidth() : 1;
}

int TcxGridFooterViewInfo::CalculateItemHeight() {
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(this);
    // The spacing is added above and below the cell here and taken off again in CalculateItem, so
    // the two must use the same value.
    return Derive::CalculateItemHeight() + 2 * (painter ? painter->FooterCellSpacing() : 0);
}

bool TcxGridFooterViewInfo::DrawItemsFirst() {
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(this);
    return !painter || painter->FooterCellsFirst();
}

bool TcxGridFooterViewInfo::GetVisible() { return GridTableView()->OptionsView()->Footer(); }

int TcxGridFooterViewInfo::CalculateHeight() {
    // Must match the rectangles below: with a frame of 1, a separator of 3 and two rows of 20, the
    // height is 2 + 40 + 3 = 45.
    return 2 * FrameWidth() + RowCount() * ItemHeight() + GetSeparatorWidth();
}

int TcxGridFooterViewInfo::CalculateWidth() {
    TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
    return header ? header->HeaderWidth() : 0;
}

// Calls the general part's version directly, passing over the one of the header class this footer
// derives from. CalculateInvisible does the same.
void TcxGridFooterViewInfo::CalculateVisible() { TcxCustomGridPartViewInfo::CalculateVisible(); }

void TcxGridFooterViewInfo::CalculateInvisible() { TcxCustomGridPartViewInfo::CalculateInvisible(); }

// The separator is the top strip of the footer, the bordered area is the rest, and the content
// lies inside its frame. For a footer from 100 to 145 with a separator of 3 and a frame of 1,
// these are 100 to 103, 103 to 145 and 104 to 144.
void TcxGridFooterViewInfo::GetSeparatorBounds(TRect& r) {
    r = CellBounds;
    r.Bottom = r.Top + GetSeparatorWidth();
}

void TcxGridFooterViewInfo::GetBordersBounds(TRect& r) {
    r = CellBounds;
    r.Top += GetSeparatorWidth();
}

void TcxGridFooterViewInfo::GetContentBounds(TRect& r) {
    GetBordersBounds(r);
    r = foundation::InflateRectBy(r, -FrameWidth(), -FrameWidth());
}

// A footer cell shows only when its column's header cell exists, is laid out and is visible, so
// the header has to be calculated before the footer.
bool TcxGridFooterViewInfo::IsItemVisible(int index) {
    TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
    TcxGridColumnHeaderViewInfo* item = header ? header->Items(GetColumn(index)->VisibleIndex()) : nullptr;
    return item && item->IsCalculated && item->GetVisible();
}

// Under the column's header; the first and last columns give way to the
// footer's frame.
void TcxGridFooterViewInfo::CalculateItem(int index) {
    TcxGridColumnHeaderViewInfo* cell = Items(index);
    // This test also covers a missing header, which is why the header and its item are used below
    // without a null check.
    if (!IsItemVisible(index)) {
        cell->IsCalculated = false;
        return;
    }
    TcxGridColumn* column = GetColumn(index);
    TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
    TcxGridColumnHeaderViewInfo* headerItem = header->Items(column->VisibleIndex());
    TRect content;
    GetContentBounds(content);
    const bool first = column->VisibleIndex() == 0;
    const bool last = column->VisibleIndex() == header->Count() - 1;
    // The first column starts at the content edge, already inside the frame, and its width shrinks
    // by the frame below, so its right edge stays in line with the header's. With a header width
    // of 100 and a frame of 1, it gets 99.
    const int left = first ? content.Left : headerItem->CellBounds.Left + headerItem->AdditionalWidthAtLeft;
    int width = headerItem->CalculateWidth();
    if (first) width -= FrameWidth();
    // Not an else case: a column that is both first and last loses the frame on both sides.
    if (last) width -= FrameWidth();
    // The column's offset within the record layout comes first, then its summary rows. With
    // content at 104, offset 0, row 1, an item height of 20 and a spacing of 2, the cell starts at
    // 126 and is 16 high.
    const int top = content.Top + TableViewInfo()->GetCellTopOffset(column->VisibleIndex(), ItemHeight()) +
                    GetItemRowIndex(index) * ItemHeight();
    const int height = IsMultiRow() ? ItemHeight() : TableViewInfo()->GetCellHeight(column->VisibleIndex(), ItemHeight());
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(this);
    const int spacing = painter ? painter->FooterCellSpacing() : 0;
    // Clamped so that a very narrow column gives an empty cell: a width of 3 with a spacing of 2
    // becomes 0, not -1.
    cell->Calculate(left + spacing, top + spacing, std::max(width - 2 * spacing, 0), std::max(height - 2 * spacing, 0));
}

void TcxGridFooterViewInfo::CalculateItems() {
    for (int i = 0; i < Count(); ++i) CalculateItem(i);
}

// The widest cell decides when a column has several summaries. The result is 0 when it has none,
// which leaves a maximum taken with other widths unchanged.
int TcxGridFooterViewInfo::GetItemMaxWidth(TcxGridColumn* column) {
    int width = 0;
    for (int i = 0; i < Count(); ++i)
        if (GetColumn(i) == column) width = std::max(width, Items(i)->GetBestFitWidth());
    return width;
}

TcxCustomGridHitTestClass TcxGridFooterViewInfo::GetHitTestCellClass() {
    return &TcxGridFooterCellHitTest::StaticClass();
}

void TcxGridFooterViewInfo::GetViewParams(foundation::TcxStyleParams& params) {
    // No record, column or item and a group level of -1 ask for the style of the footer as a
    // whole; GetCellViewParams passes the same null record and level but names the column and
    // item.
    GridTableView()->Styles()->GetFooterParams(nullptr, nullptr, -1, nullptr, params);
}

platform::TBitmap* TcxGridFooterViewInfo::GetBackgroundBitmap() {
    return GridTableView()->BackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbFooter);
}

TcxCustomGridHitTestClass TcxGridFooterViewInfo::GetHitTestClass() { return &TcxGridFooterHitTest::StaticClass(); }

// A point under a column without a summary still names the column.
TcxCustomGridHitTest* TcxGridFooterViewInfo::GetHitTest(const TPoint& p) {
    TcxCustomGridHitTest* hitTest = Derive::GetHitTest(p);
    // Only a hit on the bare footer area is refined; a null result or a hit of another kind is
    // returned as it is.
    if (!hitTest || hitTest->HitTestCode() != htFooter) return hitTest;
    TcxGridHeaderViewInfo* header = TableViewInfo()->HeaderViewInfo();
    TRect content;
    GetContentBounds(content);
    for (int i = 0; header && i < header->Count(); ++i) {
        TcxGridColumnHeaderViewInfo* item = header->Items(i);
        if (!item->IsCalculated || !item->GetVisible()) continue;
        TRect r = content;
        // The same left edge as in CalculateItem, but the strip spans the full content height, so
        // it also catches the gaps around cells and rows the column's summaries do not fill.
        r.Left = i == 0 ? content.Left : item->CellBounds.Left + item->AdditionalWidthAtLeft;
        r.Right = item->CellBounds.Right;
        if (!platform::PtInRect(&r, p)) continue;
        // Qualified because the member of the same name would otherwise hide the free function.
        TcxCustomGridHitTest* cellHit = grid::GetHitTest(GetHitTestCellClass(), p);
        InitHitTest(cellHit);
        // The cast requires that an override of GetHitTestCellClass return
        // TcxGridFooterCellHitTest or a class derived from it.
        auto* column = static_cast<TcxGridFooterCellHitTest*>(cellHit);
        column->Column = item->Column();
        column->ColumnContainerKind = GetKind();
        // Null marks a point that names a column but lies on none of its summaries.
        column->SummaryItem = nullptr;
        return cellHit;
    }
    return hitTest;
}

TcxGridCellPainterClass TcxGridFooterViewInfo::GetPainterClass() {
    return &CreateCellPainter<TcxGridFooterPainter>;
}

// --- Painters ----------------------------------------------------------------------------

void TcxGridFooterPainter::DrawSeparator() {
    auto* footer = static_cast<TcxGridFooterViewInfo*>(PaintedCell());
    TRect r;
    footer->GetSeparatorBounds(r);
    if (const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(footer))
        if (r.Height() > 0) painter->PaintFooterSeparator(PaintCanvas(), r);
}

void TcxGridFooterPainter::DrawContent() {
    auto* footer = static_cast<TcxGridFooterViewInfo*>(PaintedCell());
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(footer);
    if (footer->HasSeparator()) DrawSeparator();
    TRect r;
    footer->GetBordersBounds(r);
    // A background bitmap replaces the painter's background and is drawn even without a painter.
    // The outline comes last, so that neither background covers it.
    if (footer->HasBackgroundBitmap())
        DrawBackgroundBitmap(PaintCanvas(), r);
    else if (painter)
        painter->PaintFooterBackground(PaintCanvas(), r, footer->ViewParams);
    if (painter) painter->FooterOutline(PaintCanvas(), r);
}

void TcxGridFooterCellPainter::DrawContent() {
    auto* cell = static_cast<TcxGridFooterCellViewInfo*>(PaintedCell());
    const foundation::TcxCustomLookAndFeelPainter* painter = PainterOf(cell);
    // Without a painter the cell draws nothing, not even its text.
    if (!painter) return;
    painter->PaintFooterCell(PaintCanvas(), cell->CellBounds, cell->HorzAlignment, cell->VertAlignment,
                             cell->IsMultiLinePainting, cell->DisplayText, cell->ViewParams.Font,
                             cell->ViewParams.TextColor, cell->ViewParams.Color);
}

}  // namespace grid
