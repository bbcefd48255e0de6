// The table controller's cell multi-selection: the selected columns and
// their anchor, kept in step with keys, presses, pulls and the record
// selection.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/user/keys.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/record_hit_tests.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_view_info.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/grid_site.h"
#include "ui/grid/view/view_info.h"

namespace grid {

using platform::TShiftState;

namespace {

// Turns focus moves into a range of selected columns that runs from an anchor column to the
// focused one. The handlers let the base or table handling move the focus first and then rebuild
// the range through SelectColumns. While that happens, columnSelectionLock_ is raised where the
// old range must survive, because FocusedItemChanged shrinks the range to the focused column
// whenever the count is 0. Handling input can destroy the view, so the handlers hold a listener
// link and test it before they touch the view again.
class LockScope {
public:
    explicit LockScope(int& count) : count_(count) { ++count_; }
    ~LockScope() { --count_; }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    int& count_;
};

// Only the cells of selected records show which columns are selected: their
// rows are laid out again and repainted, the rest of the view stays.
void LayOutSelectedRowsAgain(TcxGridTableView* view) {
    // Without a records view info nothing is laid out yet, so there are no rows to refresh.
    auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(view->ViewInfo());
    TcxCustomGridRecordsViewInfo* rows = viewInfo ? viewInfo->RecordsViewInfo() : nullptr;
    if (!rows) return;
    // The records are gathered before the first Invalidate, so the walk over the rows does not
    // depend on what Invalidate does to them.
    std::vector<TcxCustomGridRecord*> selected;
    for (int i = 0; i < rows->Count(); ++i)
        if (TcxCustomGridRecordViewInfo* row = rows->ExistingItem(i); row && (row->Selected() || row->IsSelectedNow()))
            if (TcxCustomGridRecord* record = row->GridRecord()) selected.push_back(record);
    for (TcxCustomGridRecord* record : selected) record->Invalidate();
}

}  // namespace

bool TcxGridTableController::IsCellMultiSelect() {
    TcxGridTableView* view = TableView();
    return view && view->OptionsSelection()->CellMultiSelect();
}

// Selects the visible columns between the two given, both included and in either order. A null or
// hidden column falls back to the end of the range on its side, so two nulls select all visible
// columns.
void TcxGridTableController::SelectColumns(TcxGridColumn* from, TcxGridColumn* to) {
    TcxGridTableView* view = TableView();
    if (!view) return;
    std::vector<TcxGridColumn*> span;
    for (int i = 0; i < view->VisibleColumnTotal(); ++i) span.push_back(view->VisibleColumnAt(i));
    // With no visible column the current selection stays as it is.
    if (span.empty()) return;
    auto position = [&](TcxGridColumn* column, int absent) {
        if (!column) return absent;
        auto it = std::find(span.begin(), span.end(), column);
        return it == span.end() ? absent : static_cast<int>(it - span.begin());
    };
    int first = position(from, 0);
    int last = position(to, static_cast<int>(span.size()) - 1);
    // The ends may come in reverse when the focus lies left of the anchor. With A, B, C, D
    // visible, from D to B gives first 3 and last 1; swapped to 1 and 3 they select B, C and D.
    if (first > last) std::swap(first, last);
    span = std::vector<TcxGridColumn*>(span.begin() + first, span.begin() + last + 1);
    std::vector<TcxGridColumn*> sortedNew = span, sortedOld = selectedColumns_;
    std::sort(sortedNew.begin(), sortedNew.end());
    std::sort(sortedOld.begin(), sortedOld.end());
    // Sorted copies compare the two selections as sets, so a call that changes nothing causes no
    // layout and no selection event.
    if (sortedNew == sortedOld) return;
    view->LockUpdates();
    {
        // The update lock ends with this block, before the rows are laid out again and
        // DoSelectionChanged reports the new state.
        Finally unlock{[view] { view->UnlockUpdates(); }};
        // Old columns are switched off before the new ones are switched on, so a column in both
        // ranges ends up selected.
        for (TcxGridColumn* column : selectedColumns_) column->SetSelected(false);
        selectedColumns_ = span;
        for (TcxGridColumn* column : selectedColumns_) column->SetSelected(true);
    }
    LayOutSelectedRowsAgain(view);
    view->DoSelectionChanged();
}

void TcxGridTableController::ClearCellSelection() {
    TcxGridTableView* view = TableView();
    if (selectedColumns_.empty() || !view) return;
    view->LockUpdates();
    std::vector<TcxGridColumn*> columns;
    // The list is emptied before the columns are told, so code run by SetSelected already finds no
    // column selected and cannot disturb the loop. The anchor is kept.
    columns.swap(selectedColumns_);
    for (TcxGridColumn* column : columns) column->SetSelected(false);
    view->UnlockUpdates();
    LayOutSelectedRowsAgain(view);
}

void TcxGridTableController::SelectFocusedColumnOnly() {
    auto* focused = dynamic_cast<TcxGridColumn*>(FocusedItem());
    if (!focused) return;
    // The anchor moves even if the column is already the only one selected, since a later Shift
    // range has to start here.
    cellSelectionAnchor_ = focused;
    if (selectedColumns_.size() == 1 && selectedColumns_.front() == focused) return;
    SelectColumns(focused, focused);
}

void TcxGridTableController::UpdateCellSelection(std::uint16_t key, TShiftState shift) {
    (void)key;
    auto* focused = dynamic_cast<TcxGridColumn*>(FocusedItem());
    if (!focused) return;
    if (shift & platform::ssShift) {
        // The anchor stays put while Shift is held, so repeated keys grow or shrink the range
        // around the same column.
        SelectColumns(cellSelectionAnchor_ ? cellSelectionAnchor_ : focused, focused);
        return;
    }
    SelectFocusedColumnOnly();
    SelectFocusedRecordOnly();
}

void TcxGridTableController::KeyDown(std::uint16_t& key, TShiftState shift) {
    AnchorKeeper keeper(this, (shift & platform::ssShift) != 0);
    if (!IsCellMultiSelect()) {
        TableKeyDown(key, shift);
        return;
    }
    TcxCustomGridTableView* view = GridView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    TcxCustomGridTableItem* before = FocusedItem();
    // The anchor is taken from the column focused before the key. With B focused and no anchor
    // yet, Shift+Right to C then selects B and C.
    if (!cellSelectionAnchor_) cellSelectionAnchor_ = dynamic_cast<TcxGridColumn*>(before);
    // TableKeyDown sets key to 0 once it has handled it, so the original value is saved first.
    const std::uint16_t pressed = key;
    {
        // Shift extends the selection: the moving focus keeps it.
        int unlocked = 0;
        // Without Shift a local counter is raised instead, which leaves the focus callbacks free
        // to shrink the selection to the new column.
        LockScope lock((shift & platform::ssShift) ? columnSelectionLock_ : unlocked);
        TableKeyDown(key, shift);
    }
    // A key that moved only between records leaves the focused item, and with it the column range,
    // unchanged.
    if (!link->LinkedView() || FocusedItem() == before || IsSpecialRowFocused()) return;
    UpdateCellSelection(pressed, shift);
}

void TcxGridTableController::SelectAll() {
    TcxCustomGridTableController::SelectAll();
    if (IsCellMultiSelect()) SelectAllColumns();
}

void TcxGridTableController::ClearSelection() {
    TcxCustomGridTableController::ClearSelection();
    // Runs whether or not cell multi-selection is on, so columns selected before the option was
    // turned off are released too.
    ClearCellSelection();
}

// A press on a row's indicator selects the whole rows; on a cell it
// extends from the anchor with Shift, else the cell alone is selected. A
// press of another button leaves a cell drawn selected as it is.
void TcxGridTableController::SelectColumnsByMouse(int x, int y, TShiftState shift) {
    TcxCustomGridHitTest* hit = ViewInfo()->GetHitTest(x, y);
    auto* recordHit = dynamic_cast<TcxGridRecordHitTest*>(hit);
    TcxCustomGridRecord* record = recordHit ? recordHit->GridRecord() : nullptr;
    // The filter row and records that hold no data leave the column selection alone.
    if (!record || record == FilterRowRecord() || !record->IsData()) return;
    if (dynamic_cast<TcxGridRowIndicatorHitTest*>(hit)) {
        SelectAllColumns();
        return;
    }
    if (!dynamic_cast<TcxGridRecordCellHitTest*>(hit)) return;
    auto* focused = dynamic_cast<TcxGridColumn*>(FocusedItem());
    if (!(shift & platform::ssLeft)) {
        if (!(record->GetSelected() && focused && focused->Selected())) SelectFocusedColumnOnly();
        return;
    }
    if (shift & platform::ssShift)
        SelectColumns(cellSelectionAnchor_ ? cellSelectionAnchor_ : focused, focused);
    else
        SelectFocusedColumnOnly();
}

void TcxGridTableController::MouseMove(TShiftState shift, int x, int y) {
    if (!IsCellMultiSelect() || !IsPullFocusing()) {
        TcxCustomGridTableController::MouseMove(shift, x, y);
        return;
    }
    std::unique_ptr<TcxGridListenerLink> link(GridView()->AddListenerLink());
    {
        // Moving the focus during a pull would otherwise shrink the range and shift the anchor on
        // the way.
        LockScope lock(columnSelectionLock_);
        TcxCustomGridTableController::MouseMove(shift, x, y);
    }
    // The base handling may have ended the pull, so it is asked again.
    if (!link->LinkedView() || !IsPullFocusing() || !(shift & platform::ssLeft)) return;
    // The added Shift makes the pull extend from the anchor: pressed on B and pulled to D, it
    // selects B, C and D.
    SelectColumnsByMouse(x, y, shift | platform::ssShift);
}

bool TcxGridTableController::IsPullFocusingEnabled() {
    return TcxCustomGridTableController::IsPullFocusingEnabled() || IsCellMultiSelect();
}

void TcxGridTableController::GetPullFocusingScrollDirection(int x, int y, TcxGridScrollDirection& direction) {
    auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(ViewInfo());
    if (viewInfo && viewInfo->RecordsViewInfo()) {
        const platform::TRect& area = viewInfo->RecordsViewInfo()->Bounds;
        // The sides are tested before the base class looks at the rest, so a point beyond a corner
        // scrolls sideways. For an area from 20 to 220, x = 19 goes left and x = 220 goes right,
        // while 219 is still inside.
        if (x < area.Left) {
            direction = dirLeft;
            return;
        }
        if (x >= area.Right) {
            direction = dirRight;
            return;
        }
    }
    TcxCustomGridTableController::GetPullFocusingScrollDirection(x, y, direction);
}

void TcxGridTableController::PullFocusingScroll(TcxGridScrollDirection direction) {
    if (direction != dirLeft && direction != dirRight) {
        // Scrolling up or down changes the focused record, and FocusedRecordChanged would then
        // drop the column range.
        LockScope lock(columnSelectionLock_);
        TcxCustomGridTableController::PullFocusingScroll(direction);
        return;
    }
    std::unique_ptr<TcxGridListenerLink> link(GridView()->AddListenerLink());
    {
        LockScope lock(columnSelectionLock_);
        FocusNextItem(-1, direction == dirRight, false, false, true);
    }
    if (!link->LinkedView() || !IsCellMultiSelect()) return;
    auto* focused = dynamic_cast<TcxGridColumn*>(FocusedItem());
    SelectColumns(cellSelectionAnchor_ ? cellSelectionAnchor_ : focused, focused);
}

void TcxGridTableController::FocusedItemChanged(TcxCustomGridTableItem* previous) {
    TcxCustomGridTableController::FocusedItemChanged(previous);
    // A count of 0 means that no handler here is about to set the columns itself, so a focus
    // change from elsewhere selects just the new column.
    if (IsCellMultiSelect() && columnSelectionLock_ == 0 && !GridView()->IsDestroying()) SelectFocusedColumnOnly();
}

void TcxGridTableController::ItemRemoved(TcxCustomGridTableItem* item) {
    TcxCustomGridTableController::ItemRemoved(item);
    if (auto it = std::find(selectedColumns_.begin(), selectedColumns_.end(), item); it != selectedColumns_.end()) {
        TcxGridColumn* column = *it;
        // The column leaves the list before SetSelected runs, so its callbacks no longer find it
        // there.
        selectedColumns_.erase(it);
        column->SetSelected(false);
    }
    // A removed column must not stay behind as a dangling anchor; KeyDown picks a new one from the
    // focused column.
    if (cellSelectionAnchor_ == item) cellSelectionAnchor_ = nullptr;
}

}  // namespace grid
