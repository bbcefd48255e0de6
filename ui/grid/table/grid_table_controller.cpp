// The table view's controller: arrows, Home and End over rows and columns.
#include "ui/grid/table/grid_table_controller.h"

#include <algorithm>
#include <cstdint>

#include "platform/user/keys.h"
#include "ui/data/rows/sorting_lists.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/customization_popup.h"
#include "ui/grid/table/data_cell_view_info.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_rows.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/master_rows.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/table_customization.h"
#include "ui/grid/table/table_editing_controller.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/record_hit_tests.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/hit_tests.h"
#include "ui/grid/view/view_info.h"

namespace grid {

using platform::TShiftState;

// Moves the focus, the horizontal offset and the sort order in answer to keys, mouse and scroll
// bars. Sideways scrolling goes through SetLeftPos, which clamps leftPos_ and redoes the layout;
// AfterViewInfoCalculate clamps it again when the layout itself changes the limits. Vertical keys
// try the filter row and the new-item row before they move between records, and GetFocusedRecord
// reports such a row as the focused one. Calls that can run outside code may destroy the view, so
// many methods hold a listener link and stop once LinkedView is null.
TcxGridTableView* TcxGridTableController::TableView() const {
    return ClassCast<TcxGridTableView>(OwnerView());
}

foundation::TcxDragAndDropObjectClass TcxGridTableController::GetColumnHeaderMovingObjectClass() {
    return GridTableDragObjectClasses().ColumnMoving;
}

namespace {

// One step serves ScrollData, the scroll bar and the probe in CanScrollData, so all of them agree
// on what a line is.
constexpr int kHorizontalLine = 10;

}  // namespace

// --- Horizontal position -----------------------------------------------------------------

bool TcxGridTableController::HorizontalExtent(int& dataWidth, int& areaWidth) {
    auto* viewInfo = ClassCast<TcxGridTableViewInfo>(ViewInfo());
    // The two results stay untouched on failure, so callers set them to 0 beforehand.
    if (!viewInfo) return false;
    dataWidth = viewInfo->DataWidth();
    areaWidth = viewInfo->HorizontalScrollArea().Width();
    return true;
}

// Limits an offset to what the data allows. With data 500 wide in an area of 200 the range is 0 to
// 300, so 350 becomes 300 and -10 becomes 0.
int TcxGridTableController::ClampedLeftPos(int value) {
    int dataWidth = 0, areaWidth = 0;
    if (!HorizontalExtent(dataWidth, areaWidth)) return 0;
    // Data narrower than the area would give a negative upper bound, which std::clamp does not
    // allow; the inner max turns it into 0.
    return std::clamp(value, 0, std::max(dataWidth - areaWidth, 0));
}

void TcxGridTableController::SetLeftPos(int value) {
    value = ClampedLeftPos(value);
    // An offset already at its limit ends here, so holding an arrow at the edge causes no further
    // layouts.
    if (value == leftPos_) return;
    // Stored before the layout is redone, because AfterViewInfoCalculate works on this field.
    leftPos_ = value;
    TcxCustomGridTableView* view = GridView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    LeftPosChanged();
    // The layout can run code that destroys the view, after which neither the site nor the table
    // may be used.
    if (!link->LinkedView()) return;
    if (TcxGridSite* site = view->Site()) site->UpdateScrollBars();
    if (TcxGridTableView* table = TableView()) table->DoLeftPosChanged();
}

void TcxGridTableController::LeftPosChanged() { GridView()->LayoutChanged(true); }

void TcxGridTableController::AfterViewInfoCalculate() {
    // A narrower column or a wider area can leave the offset past its new limit: when data shrinks
    // from 500 to 400 in an area of 200, 300 becomes 200. The field is set directly, since
    // SetLeftPos would ask for another layout from within this one.
    leftPos_ = ClampedLeftPos(leftPos_);
    TcxCustomGridTableController::AfterViewInfoCalculate();
}

bool TcxGridTableController::CanScrollData(TcxGridScrollDirection direction) {
    switch (direction) {
        case dirLeft: return leftPos_ > 0;
        // Tries one step and sees whether the clamp leaves anything of it. With a limit of 300, an
        // offset of 295 can still move by 5, but 300 cannot.
        case dirRight: return ClampedLeftPos(leftPos_ + kHorizontalLine) != leftPos_;
        case dirUp: return TopRecordIndex() > 0;
        case dirDown: {
            int next = TopRecordIndex() + 1;
            // CheckTopRecordIndex corrects the index in place; if it comes back as the current
            // top, there is nothing further down.
            CheckTopRecordIndex(next);
            return next != TopRecordIndex();
        }
        default: return false;
    }
}

void TcxGridTableController::ScrollData(TcxGridScrollDirection direction) {
    switch (direction) {
        case dirLeft: SetLeftPos(leftPos_ - kHorizontalLine); break;
        case dirRight: SetLeftPos(leftPos_ + kHorizontalLine); break;
        case dirUp: ScrollLines(false, 1); break;
        case dirDown: ScrollLines(true, 1); break;
        default: break;
    }
}

// Narrow data or no data: the horizontal bar hides at 0.
void TcxGridTableController::InitScrollBarsParameters() {
    TcxCustomGridTableController::InitScrollBarsParameters();
    TcxGridSite* site = GridView()->Site();
    int dataWidth = 0, areaWidth = 0;
    if (!site || !HorizontalExtent(dataWidth, areaWidth)) return;
    // The maximum is the last position inside the data, not the width. Data of 500 in an area of
    // 200 gives a maximum of 499 and a page of 200, so the thumb stops at 499 - 200 + 1 = 300, the
    // same limit as in ClampedLeftPos.
    site->ApplyScrollBarParams(foundation::sbHorizontal, 0, std::max(dataWidth - 1, 0), kHorizontalLine,
                               std::max(areaWidth, 1), dataWidth > 0 ? leftPos_ : 0, true, true);
}

void TcxGridTableController::Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code, int& position) {
    if (kind == foundation::sbVertical) {
        TcxCustomGridTableController::Scroll(kind, code, position);
        return;
    }
    int dataWidth = 0, areaWidth = 0;
    // The result can be ignored: on failure both widths stay 0, and SetLeftPos then clamps to 0
    // anyway.
    HorizontalExtent(dataWidth, areaWidth);
    switch (code) {
        case foundation::scLineUp: SetLeftPos(leftPos_ - kHorizontalLine); break;
        case foundation::scLineDown: SetLeftPos(leftPos_ + kHorizontalLine); break;
        case foundation::scPageUp: SetLeftPos(leftPos_ - areaWidth); break;
        case foundation::scPageDown: SetLeftPos(leftPos_ + areaWidth); break;
        case foundation::scTrack:
        case foundation::scPosition: SetLeftPos(position); break;
        case foundation::scTop: SetLeftPos(0); break;
        // The full data width lies past the limit on purpose; SetLeftPos cuts it down to the last
        // valid offset.
        case foundation::scBottom: SetLeftPos(dataWidth); break;
        default: break;
    }
    // The caller gets the offset actually reached, so the thumb does not stay at a position that
    // was clamped away.
    position = leftPos_;
}

// The focused record comes into view; a column wider than the area shows
// its left edge, a narrower one all of it.
void TcxGridTableController::MakeItemVisible(TcxCustomGridTableItem* item) {
    if (!item || !item->Visible()) return;
    // The focused cell is left in place when it is wholly in view, which avoids needless scrolling
    // as the focus is set again.
    if (item == FocusedItem() && !IsFocusedCellPartlyHidden(item)) return;
    MakeFocusedRecordVisible();
    auto* viewInfo = dynamic_cast<TcxGridTableViewInfo*>(ViewInfo());
    TcxGridHeaderViewInfo* header = viewInfo ? viewInfo->HeaderViewInfo() : nullptr;
    if (!header) return;
    TcxGridColumnHeaderViewInfo* cell = nullptr;
    // The column's place is read from its header cell, so without a header, or a cell for this
    // item in it, nothing scrolls sideways.
    for (int i = 0; i < header->Count() && !cell; ++i)
        if (header->Items(i)->Column() == item) cell = header->Items(i);
    if (!cell) return;
    const platform::TRect area = viewInfo->HorizontalScrollArea();
    const int left = cell->CellBounds.Left + cell->AdditionalWidthAtLeft;
    const int right = cell->CellBounds.Right;
    int pos = leftPos_;
    // With leftPos_ at 100, an area from 50 to 250 and a column from 240 to 300, the right edge
    // sticks out by 50 and pos becomes 150.
    if (right - left < area.Width() && right > area.Right) pos += right - area.Right;
    // The left edge is tested after the shift just made. A column from 30 to 90 in the area from
    // 50 to 250 is hidden by 20 on the left, so an offset of 100 drops to 80.
    if (left - (pos - leftPos_) < area.Left) pos -= area.Left - (left - (pos - leftPos_));
    SetLeftPos(pos);
}

bool TcxGridTableController::IsFocusedCellPartlyHidden(TcxCustomGridTableItem* item) {
    auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(ViewInfo());
    TcxCustomGridRecordsViewInfo* rows = viewInfo ? viewInfo->RecordsViewInfo() : nullptr;
    TcxCustomGridRecordViewInfo* record = rows ? rows->GetRecordViewInfo(FocusedRecord()) : nullptr;
    TcxGridTableDataCellViewInfo* cell = record ? record->GetCellViewInfoOfColumn(item) : nullptr;
    // A cell that cannot be found, for instance because its record is not laid out, counts as
    // hidden, so MakeItemVisible goes on to scroll.
    if (!cell || !cell->GetVisible()) return true;
    platform::TRect area;
    cell->GetVisibleAreaBounds(area);
    const platform::TRect& bounds = cell->CellBounds;
    // Any side that sticks out counts, so a row cut at the bottom brings the record into view even
    // if the column fits.
    return bounds.Left < area.Left || bounds.Top < area.Top || bounds.Right > area.Right ||
           bounds.Bottom > area.Bottom;
}

// Tells whether a column keeps its width while another is being sized. The sized column and the
// visible ones before it do: with five columns and index 2 being sized, 0, 1 and 2 are kept, while
// 3 and 4 may give way.
bool TcxGridTableController::IsItemWidthKept(const TcxCustomGridTableItem* item) {
    const TcxCustomGridTableItem* sized = GridView()->ItemBeingSized();
    if (!item || !sized) return false;
    if (item == sized) return true;
    // When the last visible column is sized, no column after it can absorb the change, so the
    // earlier ones are not kept.
    if (sized->IsLastVisible() || item->VisibleIndex() < 0) return false;
    return item->VisibleIndex() < sized->VisibleIndex();
}

void TcxGridTableController::ScrollPageDown() {
    // A page moves by one record less than is visible, so one stays in sight as a guide, but by at
    // least 1. From top 20 with 8 visible the new top is 27. The sum is made in 64 bits so that a
    // large count cannot overflow before it is cut to the int range.
    const std::int64_t top = static_cast<std::int64_t>(TopRecordIndex()) + std::max(VisibleRecordCount() - 1, 1);
    SetTopRecordIndex(static_cast<int>(std::min<std::int64_t>(top, INT32_MAX)));
}

void TcxGridTableController::ScrollPageUp() {
    const int top = TopRecordIndex();
    // The step back is based on a count asked for with the flag false, not on VisibleRecordCount.
    // A result of 8 takes top 20 to 13, while top 3 would give -4 and stops at 0.
    const int fit = GetVisibleRecordCount(top, false);
    SetTopRecordIndex(std::max(top - std::max(fit - 1, 1), 0));
}

bool TcxGridTableController::FocusNextColumn(bool goForward) { return FocusNextCell(goForward, true, true, true); }

bool TcxGridTableController::IsKeyForRecordSelection(std::uint16_t key, TShiftState shift, bool focusedRowChanged) {
    if (TcxCustomGridTableController::IsKeyForRecordSelection(key, shift, focusedRowChanged)) return true;
    if (key == platform::VK_UP || key == platform::VK_DOWN) return true;
    if (key == platform::VK_HOME || key == platform::VK_END) {
        TcxCustomGridRecord* record = FocusedRecord();
        // On a row focused cell by cell, plain Home and End move between cells, so they do not
        // count as record keys here.
        return !(GridView()->ItemSettings().CellSelect && record && record->HasCells());
    }
    return false;
}

void TcxGridTableController::TableKeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomGridTableView* view = GridView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    // Paging passes through the special rows as the arrows do; a page up
    // from the topmost of them goes nowhere.
    if (key == platform::VK_PRIOR || key == platform::VK_NEXT) {
        const bool up = key == platform::VK_PRIOR;
        // These calls also return true when the view went away while they ran; the key is then
        // marked as handled and the view is not used again.
        if (up ? FocusSpecialRowAbove() : FocusSpecialRowBelow()) {
            key = 0;
            return;
        }
        if (!link->LinkedView()) return;
        if (up && IsSpecialRowFocused()) {
            key = 0;
            return;
        }
    }
    if ((key == platform::VK_LEFT || key == platform::VK_RIGHT) &&
        !(shift & (platform::ssAlt | platform::ssCtrl))) {
        // Remembered because moving past the last cell can carry the focus into another row, and
        // the record selection has to follow only then.
        const int row = FocusedRowPosition();
        if (FocusNextColumn(key == platform::VK_RIGHT)) {
            if (!link->LinkedView()) return;
            if (FocusedRowPosition() != row && IsMultiSelectActive()) ProcessSelectionKey(key, shift);
            key = 0;
            return;
        }
        if (!link->LinkedView()) return;
    }
    // Keys not taken so far go to the base class; a key of 0 afterwards means that it dealt with
    // them.
    TcxCustomGridTableController::KeyDown(key, shift);
    if (!link->LinkedView() || key == 0) return;
    // Read after the base handling, so the comparison further down sees just the moves made by the
    // switch.
    const int row = FocusedRowPosition();
    const bool ctrl = (shift & platform::ssCtrl) != 0;
    // Without Shift the selection goes along with the focus; with Shift it is left for
    // ProcessSelectionKey to extend.
    const bool syncSelection = !(shift & platform::ssShift);
    switch (key) {
        case platform::VK_LEFT:
        case platform::VK_RIGHT:
            // Left and Right arrive here when no further column took the focus or when Ctrl or Alt
            // is held, and then scroll the view instead.
            ScrollData(key == platform::VK_LEFT ? dirLeft : dirRight);
            key = 0;
            return;
        case platform::VK_UP:
        case platform::VK_DOWN: {
            const bool down = key == platform::VK_DOWN;
            // During an incremental search Ctrl+Up and Ctrl+Down move no focus here; leaving by
            // break still marks the key as handled at the end.
            if (IsIncSearching() && ctrl) break;
            if (down ? FocusSpecialRowBelow() : FocusSpecialRowAbove()) {
                key = 0;
                return;
            }
            if (!link->LinkedView()) return;
            // A special row keeps the focus where no record lies beyond it.
            if (IsSpecialRowFocused()) {
                key = 0;
                return;
            }
            FocusNextRecordWithSelection(row, down, false, false, syncSelection);
            break;
        }
        case platform::VK_HOME:
        case platform::VK_END: {
            const bool home = key == platform::VK_HOME;
            TcxCustomGridRecord* record = FocusedRecord();
            const bool onCells = view->ItemSettings().CellSelect && record && record->HasCells();
            // Ctrl, or a row not focused cell by cell, sends Home and End to the first or last
            // record; otherwise they stay within the row.
            if (ctrl || !onCells) {
                if (home)
                    FocusLeadingRecord(syncSelection);
                else
                    FocusTrailingRecord(false, syncSelection);
            } else {
                FocusNextItem(-1, home, !home, false, true);
            }
            break;
        }
        // Other keys keep their value, so the caller can tell that they were not used.
        default: return;
    }
    if (!link->LinkedView()) return;
    // The selection is processed only if the row really changed, so Down on the last record does
    // not alter it.
    if (FocusedRowPosition() != row && CanSelectRecordsByKey(key, shift, true)) ProcessSelectionKey(key, shift);
    if (!link->LinkedView()) return;
    if ((key == platform::VK_UP || key == platform::VK_DOWN) && MultiSelect())
        if (TcxGridSite* site = view->Site()) site->Update();
    key = 0;
}

// --- Header presses and sorting ----------------------------------------------------------

void TcxGridTableController::MouseDown(platform::TMouseButton button, TShiftState shift, int x, int y) {
    // Cleared before anything else, so a press away from the headers cannot leave an old column
    // for MouseUp to sort by.
    pressedColumn_ = nullptr;
    TcxCustomGridTableView* view = GridView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    if (IsCellMultiSelect()) {
        // The count is raised by hand and lowered on both ways out. Meanwhile the focus moves to
        // the pressed cell without shrinking the range or moving the anchor, which a Shift press
        // still needs.
        ++columnSelectionLock_;
        try {
            TcxCustomGridTableController::MouseDown(button, shift, x, y);
        } catch (...) {
            --columnSelectionLock_;
            throw;
        }
        --columnSelectionLock_;
        if (!link->LinkedView()) return;
        // Runs once the base handling has moved the focus, because the range ends at the focused
        // column.
        if (button == platform::mbLeft) SelectColumnsByMouse(x, y, shift);
    } else {
        TcxCustomGridTableController::MouseDown(button, shift, x, y);
    }
    // The second press of a double click sets no pressed column, so its release does not sort
    // again.
    if (!link->LinkedView() || button != platform::mbLeft || (shift & platform::ssDouble)) return;
    auto* hit = dynamic_cast<TcxGridColumnHeaderHitTest*>(ViewInfo()->GetHitTest(x, y));
    // Headers shown in another container, of a kind other than ckHeader, do not start a sort.
    if (hit && hit->ColumnContainerKind == ckHeader) pressedColumn_ = dynamic_cast<TcxGridColumn*>(hit->Column);
}

void TcxGridTableController::MouseUp(platform::TMouseButton button, TShiftState shift, int x, int y) {
    // Taken and cleared before the base handling, so the field is already empty should that call
    // bring about another press or release.
    TcxGridColumn* column = pressedColumn_;
    pressedColumn_ = nullptr;
    TcxCustomGridTableView* view = GridView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    TcxCustomGridTableController::MouseUp(button, shift, x, y);
    if (!link->LinkedView() || !column || button != platform::mbLeft) return;
    // The column may have left the view meanwhile.
    if (view->IndexOfItem(column) < 0 || !foundation::IsWithinDragThreshold(MouseDownPoint(), x, y)) return;
    // Asked only now, because IndexOfItem has just confirmed that the pointer still belongs to an
    // item of the view.
    if (!column->IsSortable()) return;
    SortByColumn(column, shift);
}

void TcxGridTableController::SortByColumn(TcxGridColumn* column, TShiftState shift) {
    TcxGridTableView* view = TableView();
    if (!view) return;
    using data::TcxDataSortOrder;
    const bool groupBySorting = view->OptionsCustomize()->GroupBySorting();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    foundation::BeginHourglass();
    // Several sort and group changes follow; the lock joins them into one refresh.
    view->LockUpdates();
    try {
        // Ctrl takes the column out of the sorting. If it was the first grouping column and
        // grouping follows sorting, it is also ungrouped and shown again, and the next groupable
        // sorted column takes its place.
        if (shift & platform::ssCtrl) {
            column->ChangeSortOrder(TcxDataSortOrder::soNone);
            if (groupBySorting && column->GroupIndex() == 0 && column->IsGroupable()) {
                column->ChangeGroupIndex(-1);
                column->SetVisible(true);
                for (int i = 0; i < view->SortedItemTotal(); ++i)
                    if (TcxCustomGridTableItem* sorted = view->SortedItemAt(i); sorted->IsGroupable()) {
                        sorted->ChangeGroupIndex(0);
                        // Grouping a column can reorder the sorted items, so the loop stops at the
                        // first match.
                        break;
                    }
            }
        } else {
            // A plain click replaces the sorting, while Shift adds to it. A column that is already
            // grouped merely turns its direction and leaves the others alone.
            if (!(shift & platform::ssShift) && column->GroupIndex() < 0) {
                if (groupBySorting && column->IsGroupable()) view->UngroupAll();
                for (int i = 0; i < view->ItemCount(); ++i)
                    if (TcxCustomGridTableItem* item = view->Items(i); item != column && item->GroupIndex() < 0)
                        item->ChangeSortOrder(TcxDataSortOrder::soNone);
            }
            // An unsorted or descending column becomes ascending and an ascending one descending,
            // so repeated clicks alternate between the two.
            column->ChangeSortOrder(column->SortOrder() == TcxDataSortOrder::soAscending
                                        ? TcxDataSortOrder::soDescending
                                        : TcxDataSortOrder::soAscending);
            // Checked after the sort order is set, since the column has to be first among the
            // sorted ones, with no grouping left, to become the grouping column.
            if (groupBySorting && column->SortIndex() == 0 && view->GroupedItemTotal() == 0 &&
                column->IsGroupable())
                column->ChangeGroupIndex(0);
        }
    } catch (...) {
        // The lock is released only on a view that still exists, but the hourglass has to end in
        // either case.
        if (link->LinkedView()) view->UnlockUpdates();
        foundation::EndHourglass();
        throw;
    }
    if (link->LinkedView()) view->UnlockUpdates();
    foundation::EndHourglass();
    // Sorting can carry the focused record far from the rows in view.
    if (link->LinkedView()) MakeFocusedRecordVisible();
}

// --- Special rows ------------------------------------------------------------------------

TcxGridFilterRow* TcxGridTableController::FilterRowRecord() {
    auto* data = ClassCast<TcxGridViewData>(GridView()->TableViewData());
    // Null stands for a view without a filter row, and the callers test for it.
    return data ? data->FilterRow() : nullptr;
}

TcxCustomGridRecord* TcxGridTableController::NewItemRowRecord() {
    TcxCustomGridTableViewData* data = GridView()->TableViewData();
    return data->HasNewItemRecord() ? data->NewItemRecord() : nullptr;
}

bool TcxGridTableController::IsSpecialRowFocused() {
    TcxGridFilterRow* filterRow = FilterRowRecord();
    TcxCustomGridRecord* newItemRow = NewItemRowRecord();
    // The two rows keep their state differently: the filter row is in use when selected, the
    // new-item row when focused.
    return (filterRow && filterRow->GetSelected()) || (newItemRow && newItemRow->Focused());
}

TcxCustomGridRecord* TcxGridTableController::GetFocusedRecord() {
    // The filter row is asked first, because selecting it does not take the focus from the current
    // record, which the base class would still report.
    if (TcxGridFilterRow* filterRow = FilterRowRecord(); filterRow && filterRow->GetSelected()) return filterRow;
    if (TcxCustomGridRecord* record = TcxCustomGridTableController::GetFocusedRecord()) return record;
    TcxCustomGridRecord* newItemRow = NewItemRowRecord();
    return newItemRow && newItemRow->Focused() ? newItemRow : nullptr;
}

bool TcxGridTableController::FocusSpecialRowAbove() {
    TcxGridFilterRow* filterRow = FilterRowRecord();
    TcxCustomGridRecord* newItemRow = NewItemRowRecord();
    const bool filterRowSelected = filterRow && filterRow->GetSelected();
    // A view without records counts as being at the first one, so the special rows can be reached
    // when there is no data or the filter hides it all.
    const bool firstFocused = GridDataController()->FocusedRowIndex() == 0 || GridView()->TableViewData()->RecordCount() == 0;
    // Going up from the first record with both rows present, the first call focuses the new-item
    // row, the second selects the filter row and the third returns false.
    if (newItemRow && !newItemRow->Focused() && !filterRowSelected && firstFocused) {
        newItemRow->SetFocused(true);
        GridView()->Changed(vcRepaint);
        return true;
    }
    // Reached from the new-item row, or from the first record when there is
    // none: never straight from a record further down.
    if (filterRow && !filterRowSelected && (newItemRow ? newItemRow->Focused() : firstFocused)) {
        filterRow->SetSelected(true);
        // Typing into the filter row needs a column, so one is focused if there is none yet.
        if (!FocusedItem()) FocusNextItem(-1, true, false, false, true);
        GridView()->Changed(vcRepaint);
        return true;
    }
    return false;
}

bool TcxGridTableController::FocusSpecialRowBelow() {
    TcxGridFilterRow* filterRow = FilterRowRecord();
    TcxCustomGridRecord* newItemRow = NewItemRowRecord();
    TcxCustomGridTableView* view = GridView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    if (filterRow && filterRow->GetSelected()) {
        // What was typed into the filter row filters before the focus moves.
        EditingController()->HideEdit(true);
        if (!link->LinkedView()) return true;
        if (newItemRow) {
            newItemRow->SetFocused(true);
        } else {
            // Without a new-item row the focus goes to the topmost record in view, not to record
            // 0, so the view does not jump.
            FocusRecordIndex(TopRecordIndex());
            if (!link->LinkedView()) return true;
        }
        // FocusedRecordChanged also unselects the filter row, but it cannot be relied on here: the
        // focus may have gone to the new-item row or may already have been on that record.
        filterRow->SetSelected(false);
        view->Changed(vcRepaint);
        return true;
    }
    if (newItemRow && newItemRow->Focused()) {
        newItemRow->SetFocused(false);
        if (!link->LinkedView()) return true;
        FocusRecordIndex(TopRecordIndex());
        if (link->LinkedView()) view->Changed(vcRepaint);
        return true;
    }
    return false;
}

void TcxGridTableController::FilterRowSelectedChanging(bool selected) {
    TcxCustomGridTableView* view = GridView();
    TcxGridEditingController* editing = EditingController();
    if (selected) {
        std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
        // The open editor is closed before the record is posted, so that a value typed into it is
        // part of what gets saved.
        editing->HideEdit(true);
        if (!link->LinkedView()) return;
        if (GridDataController()->IsEditing()) GridDataController()->Post();
    } else if (view->IsDestroying()) {
        // A view being destroyed drops the typed value, since applying it would start work on data
        // that is going away.
        editing->CancelEdit();
    } else {
        editing->HideEdit(true);
    }
}

void TcxGridTableController::SelectionChanged() {
    TcxCustomGridTableView* view = GridView();
    // During destruction neither the records nor the navigators may be asked to repaint.
    if (view->IsDestroying()) return;
    InvalidateFocusedRecord();
    view->UpdateNavigators();
}

// Asked of a view measured for a details site: a first row cut by the
// bottom, or a last row whose details are cut, leaves data unseen.
bool TcxGridTableController::IsDataFullyVisible() {
    auto* viewInfo = dynamic_cast<TcxGridTableViewInfo*>(ViewInfo());
    TcxGridRowsViewInfo* rows = viewInfo ? viewInfo->RowsViewInfo() : nullptr;
    // A view without rows has nothing cut off and counts as fully visible.
    return !rows || (rows->IsFirstRowFullyVisible && !NeedsExtraScrollStep(true));
}

// Read off the rows as laid out; the scroll count compared with is the
// one without the extra step.
bool TcxGridTableController::NeedsExtraScrollStep(bool forDetails) {
    auto* viewInfo = dynamic_cast<TcxGridTableViewInfo*>(ViewInfo());
    TcxGridRowsViewInfo* rows = viewInfo ? viewInfo->RowsViewInfo() : nullptr;
    // A PartVisibleCount of 0 has to leave here, as the last row is looked up below at that count
    // minus 1.
    if (!rows || !viewInfo->CalculateDown || rows->PartVisibleCount == 0 || !GridView()->IsMaster()) return false;
    // When scrolling, a view that shows one row at most gets no extra step; the measurement for
    // details still goes on.
    if (!forDetails && rows->VisibleCount <= 1) return false;
    const bool atEnd =
        GetScrollBarPos() == TcxCustomGridTableController::GetScrollBarRecordCount() - rows->VisibleCount;
    // A single record counts as the end wherever the bar stands, but only in the measurement for
    // details.
    if (!atEnd && !(forDetails && rows->ViewData()->RecordCount() == 1)) return false;
    auto* last = dynamic_cast<TcxGridMasterDataRowViewInfo*>(rows->ExistingItem(rows->PartVisibleCount - 1));
    return last && last->IsDetailsCut();
}

int TcxGridTableController::GetScrollBarRecordCount() {
    // The added unit lets the bar go one position further, so the details cut off in the last row
    // can be scrolled into view; 50 becomes 51.
    return TcxCustomGridTableController::GetScrollBarRecordCount() + (NeedsExtraScrollStep(false) ? 1 : 0);
}

int TcxGridTableController::GetMaxTopRecordIndex() {
    const int top = TcxCustomGridTableController::GetMaxTopRecordIndex();
    if (!NeedsExtraScrollStep(false)) return top;
    // One record past the larger of the base limit and the current top, but not past the last
    // record. With 50 records and both at 42 the limit is 43; with no records the inner max keeps
    // it at 0.
    return std::min(std::max(top, TopRecordIndex()) + 1, std::max(GridView()->TableViewData()->RecordCount() - 1, 0));
}

void TcxGridTableController::FocusedRecordChanged(int prevRowIndex, int rowIndex) {
    TcxCustomGridTableController::FocusedRecordChanged(prevRowIndex, rowIndex);
    // A record focused by code or by a plain key reduces the columns to the focused one; handlers
    // that set the range themselves hold the lock.
    if (IsCellMultiSelect() && columnSelectionLock_ == 0) SelectFocusedColumnOnly();
    // Applying the filter value can change the focused record, and the filter row has to stay
    // selected while that happens.
    if (applyingFilterRowValue_) return;
    if (TcxGridFilterRow* filterRow = FilterRowRecord(); filterRow && filterRow->GetSelected())
        filterRow->SetSelected(false);
}

bool TcxGridTableController::CanEdit() {
    // The filter row has to accept typing even where the base class allows no editing of the data.
    return TcxCustomGridTableController::CanEdit() || FilterRowRecord() != nullptr;
}

TcxCustomGridTableItem* TcxGridTableController::GetIncSearchItem() {
    // Without a search item, keys typed in the filter row do not start an incremental search.
    if (TcxGridFilterRow* filterRow = FilterRowRecord(); filterRow && filterRow->GetSelected()) return nullptr;
    return TcxCustomGridTableController::GetIncSearchItem();
}

TcxGridEditingController* TcxGridTableController::CreateEditingController() {
    return new TcxGridTableEditingController(this);
}

// Leaving the view leaves the filter row too.
void TcxGridTableController::FocusLost() {
    // Unselecting the row closes its editor through FilterRowSelectedChanging, so it happens
    // before the base class handles the loss of focus, and not while the view is being destroyed.
    if (TcxGridFilterRow* filterRow = FilterRowRecord(); filterRow && !GridView()->IsDestroying())
        filterRow->SetSelected(false);
    TcxCustomGridTableController::FocusLost();
}

// --- Scrolling zones ---------------------------------------------------------------------

namespace {

constexpr int kScrollZone = 15;

// Gives the direction for a point near the left or right edge. For an area from 0 to 200, x from 0
// to 14 scrolls left and from 185 to 199 right. In an area narrower than two zones the left one
// wins where they overlap.
TcxGridScrollDirection HorizontalZone(const platform::TRect& area, const platform::TPoint& p) {
    if (!platform::PtInRect(&area, p)) return dirNone;
    if (p.X < area.Left + kScrollZone) return dirLeft;
    if (p.X >= area.Right - kScrollZone) return dirRight;
    return dirNone;
}

}  // namespace

void TcxGridTableController::CheckScrollingByMouse(const platform::TPoint& p) {
    auto* viewInfo = dynamic_cast<TcxGridTableViewInfo*>(ViewInfo());
    // A point outside the zones sets dirNone, which ends a scroll started earlier.
    SetScrollDirection(viewInfo ? HorizontalZone(viewInfo->HorizontalScrollArea(), p) : dirNone);
}

TcxGridScrollDirection TcxGridTableController::GetDragScrollDirection(int x, int y) {
    auto* viewInfo = dynamic_cast<TcxGridTableViewInfo*>(ViewInfo());
    if (!viewInfo || !viewInfo->RecordsViewInfo()) return dirNone;
    const platform::TPoint p{x, y};
    const platform::TRect rows = viewInfo->RecordsViewInfo()->ContentBounds;
    // The rows are tested first, so in a corner the drag scrolls up or down. Points over the
    // headers miss this test and can still scroll sideways.
    if (platform::PtInRect(&rows, p)) {
        if (y < rows.Top + kScrollZone) return dirUp;
        if (y >= rows.Bottom - kScrollZone) return dirDown;
    }
    return HorizontalZone(viewInfo->HorizontalScrollArea(), p);
}

// --- Design time and drag opening --------------------------------------------------------

bool TcxGridTableController::IsDesignHitTest(TcxCustomGridHitTest* hitTest) {
    if (TcxCustomGridTableController::IsDesignHitTest(hitTest)) return true;
    if (!hitTest) return false;
    switch (hitTest->HitTestCode()) {
        case htTab:
        case htExpandButton:
        case htColumnHeader:
        case htIndicatorHeader:
        case htGroupSummary: return true;
        // A footer cell reacts at design time only if it holds a summary item; the cast relies on
        // this code coming from a footer cell hit test.
        case htFooterCell: return static_cast<TcxGridFooterCellHitTest*>(hitTest)->SummaryItem != nullptr;
        default: return false;
    }
}

namespace {

// Opens a detail of a master row; the row and the level are looked up
// again when the wait is over, so neither is touched once gone.
class TcxGridDragOpenInfoMasterDataRowTab
    : public platform::Derive<TcxGridDragOpenInfoMasterDataRowTab, TcxCustomGridDragOpenInfo> {
public:
    TcxGridDragOpenInfoMasterDataRowTab(TcxCustomGridTableView* view, int row, TcxGridLevel* level)
        : view_(view), row_(row), level_(level) {}
    // View, row and level all have to match, so moving to another tab, or to the same level under
    // another row, is a different request.
    bool Equals(TcxCustomGridDragOpenInfo* info) override {
        auto* other = dynamic_cast<TcxGridDragOpenInfoMasterDataRowTab*>(info);
        return TcxCustomGridDragOpenInfo::Equals(info) && other && other->view_ == view_ && other->row_ == row_ &&
               other->level_ == level_;
    }
    void Run() override {
        TcxCustomGridTableViewData* data = view_->TableViewData();
        // Records may have gone during the wait, so the remembered index is checked before it is
        // used.
        if (!data->IsRowIndexValid(row_)) return;
        auto* row = dynamic_cast<TcxGridMasterDataRow*>(data->Records(row_));
        if (!row) return;
        // The level is only compared by address until the row is found to still have it.
        for (int i = 0; i < row->DetailCount(); ++i)
            if (row->DetailLevels(i) == level_) {
                row->ActivateLevel(level_);
                return;
            }
    }

private:
    // Not owned; the view has to outlive this object.
    TcxCustomGridTableView* view_;
    int row_;
    TcxGridLevel* level_;
};

}  // namespace

std::unique_ptr<TcxCustomGridDragOpenInfo> TcxGridTableController::CreateDragOpenInfo(TcxCustomGridHitTest* hitTest,
                                                                                   int x, int y) {
    auto* tab = dynamic_cast<TcxGridDetailsSiteTabHitTest*>(hitTest);
    auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(ViewInfo());
    // A point that is not on a level's tab is left to the base class.
    if (!tab || !tab->Level || !viewInfo || !viewInfo->RecordsViewInfo())
        return TcxCustomGridTableController::CreateDragOpenInfo(hitTest, x, y);
    TcxCustomGridRecordsViewInfo* rows = viewInfo->RecordsViewInfo();
    const platform::TPoint p{x, y};
    for (int i = 0; i < rows->Count(); ++i) {
        TcxCustomGridRecordViewInfo* row = rows->ExistingItem(i);
        if (!row || !dynamic_cast<TcxGridMasterDataRow*>(row->GridRecord())) continue;
        // The tab hit gives the level but not the master row, so the row is found by the point.
        if (!platform::PtInRect(&row->CellBounds, p)) continue;
        const int index = row->GridRecord()->Index();
        return std::make_unique<TcxGridDragOpenInfoMasterDataRowTab>(GridView(), index, tab->Level);
    }
    // On a tab with no master row under the point there is nothing to open.
    return nullptr;
}

// --- Customization -----------------------------------------------------------------------

TcxCustomGridCustomizationFormClass TcxGridTableController::GetCustomizationFormClass() {
    return [](TcxCustomGridController* controller) -> TcxCustomGridCustomizationForm* {
        return new TcxGridTableCustomizationForm(controller);
    };
}

void TcxGridTableController::CorrectCustomizationFormBounds(platform::TRect& r) {
    auto* viewInfo = dynamic_cast<TcxGridTableViewInfo*>(ViewInfo());
    TcxGridSite* site = Site();
    // Converting to screen coordinates needs a window, so the bounds stay as they are until the
    // site has one.
    if (!viewInfo || !viewInfo->HeaderViewInfo() || !site || !site->HandleAllocated()) return;
    const int headerBottom = site->ClientToScreen({0, viewInfo->HeaderViewInfo()->CellBounds.Bottom}).Y;
    // The form is only moved down and keeps its size: with the header ending at 120, a top of 100
    // moves by 20, while a top of 150 stays.
    if (r.Top < headerBottom) platform::OffsetRect(&r, 0, headerBottom - r.Top);
}

TcxCustomGridItemsCustomizationPopup* TcxGridTableController::CreateItemsCustomizationPopup() {
    return new TcxGridColumnsCustomizationPopup(GridView());
}

}  // namespace grid
