// The table controller's focus and keys: the focused item, moving between
// records and items, Tab/Enter/Esc/Insert/Delete and the rest of the keys,
// incremental search, keyboard selection, new and deleted records, and the
// automatic opening of the editor.
#include "ui/grid/table/table_controller.h"

#include <functional>
#include <memory>

#include "platform/base/codepage.h"
#include "platform/forms/form.h"
#include "platform/forms/message_dialog.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/keys.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/timers.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/grid_changes.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/customization_popup.h"
#include "ui/grid/table/editing_controller.h"
#include "ui/grid/table/filter_popups.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TShiftState;

namespace {

// The modifier bits that the key tests below compare. Masking with it drops other bits of the
// shift state, so "Ctrl only" means Ctrl without Shift or Alt.
constexpr TShiftState kModifiers = platform::ssShift | platform::ssAlt | platform::ssCtrl;

// The next index from `start` in the direction that passes `test`; -1 when
// none. `cycled` tells whether the search went round the end.
int FindNextIndex(int start, int count, bool goForward, bool goOnCycle, bool& cycled,
                  const std::function<bool(int)>& test) {
    // Both moves between records and moves between items use this search. A start outside
    // 0..count-1 means "no current index": forward then begins at 0, while backward begins at the
    // last index only when cycling is allowed. Example: count 5, start 3, forward, cycling, only
    // index 1 passes: 4 fails, 5 wraps to 0 and sets cycled, 0 fails, 1 is returned.
    cycled = false;
    // With nothing to visit the wrap below would keep producing invalid indices, so an empty range
    // ends here.
    if (count <= 0) return -1;
    int index;
    if (start < 0 || start >= count) {
        if (goForward)
            index = 0;
        else if (goOnCycle)
            index = count - 1;
        else
            return -1;
        // An out-of-range start is normalized to -1, which no visited index can equal, so the
        // "back at the start" test below cannot fire for it.
        start = -1;
    } else {
        index = goForward ? start + 1 : start - 1;
    }
    // Remembered for a search without a valid start: its round ends when it comes back to the
    // first index it tried. With count 3 and start -1, forward cycling visits 0, 1, 2, wraps to 0
    // and gives up there.
    const int first = index;
    bool firstTried = false;
    for (;;) {
        if (index < 0 || index >= count) {
            if (!goOnCycle) return -1;
            index = index < 0 ? count - 1 : 0;
            cycled = true;
        }
        // This end of the round has to come before the test, or a range in which nothing passes
        // would be searched for ever.
        if (firstTried && index == first) return -1;
        // A full round ends on the start itself, which is tested last. With cycling a single
        // passing index is therefore found again from itself: count 1, start 0 gives 0 with cycled
        // set.
        if (cycled && index == start) return test(index) ? index : -1;
        if (test(index)) return index;
        firstTried = true;
        index += goForward ? 1 : -1;
    }
}

}  // namespace

TcxCustomGridTableController::TcxCustomGridTableController(TcxCustomGridView* view) : Derive(view) {}

// An expired life token means that the popup is already gone and its raw pointer is stale, so each
// token is checked before its popup is freed.
TcxCustomGridTableController::~TcxCustomGridTableController() {
    // The filter popups belong to no component: the controller that made
    // them frees them.
    if (!filterPopupLife_.expired()) platform::TObject::Free(filterPopup_);
    if (!filterMRUItemsPopupLife_.expired()) platform::TObject::Free(filterMRUItemsPopup_);
    if (!itemsCustomizationPopupLife_.expired()) platform::TObject::Free(itemsCustomizationPopup_);
    pullScrollTimer_.reset();
    editingController_.reset();
}

// Makes the editing controller once and does nothing on later calls, which is why
// EditingController() can call it on every access.
void TcxCustomGridTableController::AfterConstruction() {
    if (!editingController_) editingController_.reset(CreateEditingController());
}

TcxGridEditingController* TcxCustomGridTableController::CreateEditingController() {
    return new TcxGridEditingController(this);
}

TcxGridFilterPopup* TcxCustomGridTableController::CreateFilterPopup() { return new TcxGridFilterPopup(GridView()); }

TcxGridFilterMRUItemsPopup* TcxCustomGridTableController::CreateFilterMRUItemsPopup() {
    return new TcxGridFilterMRUItemsPopup(GridView());
}

TcxCustomGridItemsCustomizationPopup* TcxCustomGridTableController::CreateItemsCustomizationPopup() {
    return new TcxCustomGridItemsCustomizationPopup(GridView());
}

// Made at first use. The life token tells whether the popup made earlier still exists; if it was
// freed elsewhere the next call makes a new one, so callers should fetch it here and not keep the
// pointer. The two popup getters below work the same way.
TcxCustomGridItemsCustomizationPopup* TcxCustomGridTableController::ItemsCustomizationPopup() {
    if (itemsCustomizationPopupLife_.expired()) {
        itemsCustomizationPopup_ = CreateItemsCustomizationPopup();
        itemsCustomizationPopupLife_ = itemsCustomizationPopup_->LifeToken();
    }
    return itemsCustomizationPopup_;
}

TcxGridFilterPopup* TcxCustomGridTableController::FilterPopup() {
    if (filterPopupLife_.expired()) {
        filterPopup_ = CreateFilterPopup();
        filterPopupLife_ = filterPopup_->LifeToken();
    }
    return filterPopup_;
}

TcxGridFilterMRUItemsPopup* TcxCustomGridTableController::FilterMRUItemsPopup() {
    if (filterMRUItemsPopupLife_.expired()) {
        filterMRUItemsPopup_ = CreateFilterMRUItemsPopup();
        filterMRUItemsPopupLife_ = filterMRUItemsPopup_->LifeToken();
    }
    return filterMRUItemsPopup_;
}

// A popup closing gives the focus back to its owner: it closes while the
// view's site still lives, never while the site is going.
void TcxCustomGridTableController::ClosePopups() {
    // The members are used directly, not through the getters, because a getter would create a
    // popup just to close it.
    if (!filterPopupLife_.expired()) filterPopup_->ClosePopup();
    if (!filterMRUItemsPopupLife_.expired()) filterMRUItemsPopup_->ClosePopup();
    if (!itemsCustomizationPopupLife_.expired()) itemsCustomizationPopup_->ClosePopup();
}

bool TcxCustomGridTableController::ShowsPopup() {
    return (!filterPopupLife_.expired() && filterPopup_->IsShown()) ||
           (!filterMRUItemsPopupLife_.expired() && filterMRUItemsPopup_->IsShown()) ||
           (!itemsCustomizationPopupLife_.expired() && itemsCustomizationPopup_->IsShown());
}

TcxGridEditingController* TcxCustomGridTableController::EditingController() {
    AfterConstruction();
    return editingController_.get();
}

// The cast is unchecked: this controller must be owned by a table view.
TcxCustomGridTableView* TcxCustomGridTableController::GridView() const {
    return static_cast<TcxCustomGridTableView*>(OwnerView());
}

TcxGridDataController* TcxCustomGridTableController::GridDataController() const {
    return GridView()->GridDataController();
}

// --- Queries -----------------------------------------------------------------------------

TcxCustomGridTableItem* TcxCustomGridTableController::ItemInEdit() {
    // Reads the member and not EditingController(), so that asking whether something is edited
    // does not create the editing controller.
    return editingController_ ? editingController_->EditingItem() : nullptr;
}

int TcxCustomGridTableController::FocusedItemPosition() {
    TcxCustomGridTableItem* item = FocusedItem();
    return item ? item->VisibleIndex() : -1;
}

int TcxCustomGridTableController::FocusedRowPosition() { return GridDataController()->FocusedRowIndex(); }

TcxCustomGridTableItem* TcxCustomGridTableController::FocusedItem() { return GridView()->FocusedItem(); }

int TcxCustomGridTableController::RowOf(TcxCustomGridRecord* record) { return record ? record->Index() : -1; }

// Turns a row index into its record, with null for any index outside the rows, such as the -1 that
// stands for no focused row.
TcxCustomGridRecord* TcxCustomGridTableController::RecordAtRow(int row) {
    TcxCustomGridTableViewData* viewData = GridView()->TableViewData();
    return viewData && viewData->IsRowIndexValid(row) ? viewData->Records(row) : nullptr;
}

TcxCustomGridRecord* TcxCustomGridTableController::GetFocusedRecord() {
    return RecordAtRow(GridDataController()->FocusedRowIndex());
}

// A null record becomes row -1 through RowOf, which asks FocusRecordIndex to leave no row focused.
void TcxCustomGridTableController::SetFocusedRecord(TcxCustomGridRecord* record) {
    FocusRecordIndex(RowOf(record));
}

int TcxCustomGridTableController::SelectedRecordCount() { return GridDataController()->SelectedRowCount(); }

// The index counts within the selection, not the rows; the data controller translates it to a row
// first.
TcxCustomGridRecord* TcxCustomGridTableController::SelectedRecords(int index) {
    return RecordAtRow(GridDataController()->SelectedRowIndex(index));
}

bool TcxCustomGridTableController::IsEditing() { return ItemInEdit() != nullptr; }

bool TcxCustomGridTableController::MultiSelect() { return GridView()->ItemSettings().MultiSelect; }

// Selection by keys needs both the option and the focus: a view that is not the focused one keeps
// its selection untouched by them.
bool TcxCustomGridTableController::IsMultiSelectActive() { return MultiSelect() && GridView()->IsFocused(); }

// --- Focused item ------------------------------------------------------------------------

void TcxCustomGridTableController::SetFocusedItem(TcxCustomGridTableItem* item) {
    // Changes the focused item in a fixed order: refuse an item that cannot take the focus in the
    // current record, close the open editor, assign, tell the view, then check whether an editor
    // should open. A null item is accepted and clears the focus.
    TcxCustomGridTableView* view = GridView();
    if (item && !item->IsFocusable(GetFocusedRecord())) return;
    TcxCustomGridTableItem* previous = view->FocusedItem();
    // Focusing the same item again changes nothing but scrolls it back into view; the editor stays
    // open and no change is reported.
    if (item == previous) {
        MakeFocusedItemVisible();
        return;
    }
    TcxGridEditingController* editing = EditingController();
    // An invalid value stops the change by its exception.
    if (previous && editing->IsEditing() && editing->EditingItem() != item) editing->HideEdit(true);
    // The editor has to be closed before this line, while the old item still has the focus, so
    // that an exception leaves the focus where it was.
    view->AssignFocusedItem(item);
    FocusedItemChanged(previous);
    CheckEdit();
}

// What follows from a new focused item: the pending edit by mouse and the incremental search end,
// the item scrolls into view, and the cells that lost and gained the focus are redrawn. The view's
// own notification comes last, when all of this is settled.
void TcxCustomGridTableController::FocusedItemChanged(TcxCustomGridTableItem* previous) {
    TcxCustomGridTableView* view = GridView();
    // While the view loads or is destroyed its items and records may not be complete, so nothing
    // is drawn or reported.
    if (view->IsLoading() || view->IsDestroying()) return;
    editOnMouseUp_ = false;
    CancelIncSearching();
    MakeFocusedItemVisible();
    TcxCustomGridTableItem* focused = view->FocusedItem();
    if (TcxCustomGridRecord* record = GetFocusedRecord()) {
        if (previous) record->Invalidate(previous);
        if (focused) record->Invalidate(focused);
    }
    // Going from no item to an item, or back, alters more than two cells, so the whole view is
    // repainted.
    if (!previous || !focused) view->Changed(vcRepaint);
    view->DoFocusedItemChanged(previous, focused);
}

// Drops the pointers kept to an item that leaves the view. Any new member that remembers an item
// needs the same treatment here, or it would outlive the item.
void TcxCustomGridTableController::ItemRemoved(TcxCustomGridTableItem* item) {
    if (editingController_) editingController_->ItemRemoved(item);
    if (pullLastItem_ == item) pullLastItem_ = nullptr;
    if (movingItem_ == item) movingItem_ = nullptr;
}

void TcxCustomGridTableController::MakeFocusedItemVisible() {
    if (TcxCustomGridTableItem* item = FocusedItem()) MakeItemVisible(item);
}

void TcxCustomGridTableController::MakeFocusedRecordVisible() { MakeRecordVisible(GetFocusedRecord()); }

// --- Focused record ----------------------------------------------------------------------

void TcxCustomGridTableController::FocusRecordIndex(int rowIndex) {
    // The way by which a row takes the focus in this view: it can be refused by a failed edit
    // exit, by the view for that record, or by the data controller. An index without a record,
    // such as -1, skips the view's question and goes on to the data controller.
    if (IsErrorOnEditExit()) return;
    TcxCustomGridTableView* view = GridView();
    if (TcxCustomGridRecord* record = RecordAtRow(rowIndex))
        if (!view->DoCanFocusRecord(record)) return;
    TcxGridDataController* data = GridDataController();
    // Read before the change, because afterwards the old and the new row could not be told apart.
    const int previous = data->FocusedRowIndex();
    // The link tells whether the view survived: moving the focus runs handlers that may destroy
    // it. The same pattern guards the other methods here, which test LinkedView() before they
    // touch the view or its data again.
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    if (!data->ChangeFocusedRowIndex(rowIndex) || !link->LinkedView() || !focusFollowUp_) return;
    // Choosing the row that already has the focus still scrolls its record into view.
    if (previous == rowIndex) MakeFocusedRecordVisible();
    if (data->FocusedRowIndex() >= 0) view->MakeFocused(true);
}

void TcxCustomGridTableController::FocusedRecordChanged(int prevRowIndex, int rowIndex) {
    (void)prevRowIndex;
    // Follows a change of the focused row: the edit of the old record is closed with its value
    // taken over, and the selection anchor moves along.
    editOnMouseUp_ = false;
    if (editingController_ && editingController_->IsEditing() && editingController_->MustHideOnFocusedRecordChange())
        editingController_->HideEdit(true);
    TcxGridDataController* data = GridDataController();
    // The anchor stays put while the data controller keeps the selection or an anchor keeper is
    // active; otherwise a Shift range would lose its starting row as soon as the focus moved.
    if (rowIndex >= 0 && !data->SelectionKeptOnCheck() && anchorKeepCount_ == 0) data->SetSelectionAnchor(rowIndex);
}

namespace {

// A record inside a master row's details takes the focus through its own
// view, which becomes the grid's focused view.
void FocusRecordOfDetail(TcxCustomGridRecord* record) {
    // The filter row and the new item row take the focus by themselves, so their view is made
    // focused below. An ordinary record goes through its own controller, which does that in
    // FocusRecordIndex, hence the early return.
    TcxCustomGridTableView* detail = record->GridView();
    if (auto* filterRow = ClassCast<TcxGridFilterRow>(record)) {
        filterRow->SetSelected(true);
    } else if (record->IsNewItemRecord()) {
        record->SetFocused(true);
    } else if (TcxCustomGridTableController* controller = detail->TableController()) {
        controller->FocusRecordIndex(record->Index());
        return;
    }
    detail->MakeFocused(true);
}

// A multi-selecting view left with the focus drops the selection of the
// record it had focused when that record was the only one selected.
void UnselectRecordOnExit(TcxCustomGridTableView* view, int row) {
    // Needs the option and multiple selection. Example: row 4 is focused and the sole selection,
    // so it is unselected; with rows 4 and 6 selected the user's selection stays.
    if (!view->TableOptionsSelection()->UnselectFocusedRecordOnExit() || !view->ItemSettings().MultiSelect) return;
    TcxGridDataController* data = view->GridDataController();
    if (row >= 0 && data->SelectedRowCount() == 1 && data->SelectedRowIndex(0) == row)
        data->ChangeRowSelection(row, false);
}

}  // namespace

bool TcxCustomGridTableController::FocusNextRecord(int fromRowIndex, bool goForward, bool goOnCycle, bool goIntoDetail,
                                                   bool goOutOfDetail) {
    // Moves the focus one record on from fromRowIndex, settling a pending edit first and the
    // selection of the views after. The result tells whether the request was handled, which
    // includes the cases where the view went away or a new record was cancelled instead of a move.
    TcxCustomGridTableView* view = GridView();
    TcxGridDataController* data = GridDataController();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    // The state before the move is taken now: the focus may end in a detail or a master view, and
    // the view left behind needs its old focused row for the selection cleanup.
    const bool wasFocusedView = view->IsFocused();
    TcxCustomGrid* grid = view->GridControl();
    auto* previousView = grid ? ClassCast<TcxCustomGridTableView>(grid->FocusedView()) : nullptr;
    std::unique_ptr<TcxGridListenerLink> previousLink(previousView ? previousView->AddListenerLink() : nullptr);
    const int previousRow = previousView ? previousView->GridDataController()->FocusedRowIndex() : -1;
    if (data->IsEditing()) {
        // The editor's value has to reach the record before its edit state is read, or a typed but
        // not yet transferred value would not count as a modification.
        EditingController()->UpdateValue();
        if (!link->LinkedView()) return true;
        const int state = data->EditState();
        if (state & data::dceModified) {
            data->Post();
            if (!link->LinkedView()) return true;
            // Posting may place the record at another row, for instance in a sorted view, so the
            // move continues from where it is now. A -1 is kept, since it asks for the first or
            // last record and not for a neighbour.
            if (fromRowIndex != -1) fromRowIndex = data->FocusedRowIndex();
        } else if ((state & ~data::dceChanging) == data::dceInsert) {
            // An inserted record without any change is dropped rather than posted. Forward from a
            // row that is not the last, and backward from the last row, the cancel itself counts
            // as the move. Example: 5 rows, new record at row 2, forward: true differs from false,
            // so it is cancelled and no further step is taken.
            const bool atLast = data->FocusedRowIndex() == data->RowTotal() - 1;
            if (goForward != atLast) {
                data->Cancel();
                return true;
            }
        }
    }
    if (!FocusRecordFrom(fromRowIndex, goForward, goOnCycle, goIntoDetail, goOutOfDetail)) return false;
    // If the view's focused state did not change, the move stayed on one side and the selections
    // of the two views need no adjusting.
    if (!link->LinkedView() || wasFocusedView == view->IsFocused()) return true;
    if (previousLink && previousLink->LinkedView()) UnselectRecordOnExit(previousView, previousRow);
    auto* focusedView = grid ? ClassCast<TcxCustomGridTableView>(grid->FocusedView()) : nullptr;
    // The view that gained the focus selects the record it arrived on, so that the visible
    // selection follows the focus across views.
    if (TcxCustomGridTableController* controller = focusedView ? focusedView->TableController() : nullptr)
        if (controller->IsMultiSelectActive()) controller->SelectFocusedRecordOnly();
    return true;
}

bool TcxCustomGridTableController::FocusRecordFrom(int fromRowIndex, bool goForward, bool goOnCycle, bool goIntoDetail,
                                                   bool goOutOfDetail) {
    // Does the step itself, without regard to pending edits: into the details of a row, to the
    // next focusable row of this view, to a new record at the end, or out to the master view,
    // tried in that order.
    TcxCustomGridTableView* view = GridView();
    TcxGridDataController* data = GridDataController();
    TcxCustomGridTableViewData* viewData = view->TableViewData();
    // Into a master row's details: forward from the row to the first record
    // inside it, backward onto a row to the last record inside it.
    const bool intoDetails = goIntoDetail && view->IsMaster();
    auto recordInside = [&](int row) -> TcxCustomGridRecord* {
        TcxCustomGridRecord* record = viewData->Records(row);
        if (!record) return nullptr;
        return goForward ? record->FirstDetailRecordToFocus() : record->LastDetailRecordToFocus(true);
    };
    // The range check keeps out the -1 of "start from the edge", for which there is no row to
    // enter.
    if (intoDetails && goForward && fromRowIndex >= 0 && fromRowIndex < viewData->RecordCount())
        if (TcxCustomGridRecord* inside = recordInside(fromRowIndex)) {
            FocusRecordOfDetail(inside);
            return true;
        }
    bool cycled = false;
    const int row = FindNextIndex(fromRowIndex, viewData->RecordCount(), goForward, goOnCycle, cycled, [&](int index) {
        TcxCustomGridRecord* record = viewData->Records(index);
        return record && record->CanFocus();
    });
    // No focusable row is left in this direction. Going forward, a new record is appended if
    // options and data allow it, unless one is just being inserted; that check keeps repeated
    // steps from piling up empty records.
    if (row == -1) {
        if (goForward && CanAppend(true) && data->EditState() != data::dceInsert) {
            CreateNewRecord(true);
            return true;
        }
        if (goOutOfDetail && view->IsDetail()) return FocusRecordOutOfDetail(goForward, goOnCycle);
        return false;
    }
    // Backward the row found is entered from below, so its last inside record comes before the row
    // itself. Forward the row itself comes first and its details are entered by the next step.
    if (intoDetails && !goForward)
        if (TcxCustomGridRecord* inside = recordInside(row)) {
            FocusRecordOfDetail(inside);
            return true;
        }
    FocusRecordIndex(row);
    return true;
}

// Past a detail's first record the master record itself comes next, when it
// may take the focus; otherwise the master view moves on from it, backward
// into the last record inside its previous row.
bool TcxCustomGridTableController::FocusRecordOutOfDetail(bool goForward, bool goOnCycle) {
    // Fails when the master is not a table view with a controller, so the caller reports that
    // there was nothing to move to.
    TcxCustomGridTableView* view = GridView();
    auto* master = ClassCast<TcxCustomGridTableView>(view->MasterGridView());
    TcxCustomGridTableController* controller = master ? master->TableController() : nullptr;
    if (!controller) return false;
    const int masterRow = view->MasterRecordIndex();
    if (!goForward)
        if (TcxCustomGridRecord* record = view->MasterGridRecord(); record && record->CanFocus()) {
            controller->FocusRecordIndex(masterRow);
            return true;
        }
    // Forward, goIntoDetail is false: entering the details of the master row would lead straight
    // back to where the move came from. Passing true for goOutOfDetail lets the move climb further
    // levels when the master view is itself a detail.
    return controller->FocusNextRecord(masterRow, goForward, goOnCycle, !goForward, true);
}

// Moves and then, if asked, reduces the selection to the record reached. One argument serves both
// directions: who may enter details may also leave them.
bool TcxCustomGridTableController::FocusNextRecordWithSelection(int fromRowIndex, bool goForward, bool goOnCycle,
                                                                bool goIntoDetail, bool syncSelection) {
    std::unique_ptr<TcxGridListenerLink> link(GridView()->AddListenerLink());
    const bool result = FocusNextRecord(fromRowIndex, goForward, goOnCycle, goIntoDetail, goIntoDetail);
    if (result && syncSelection && link->LinkedView() && IsMultiSelectActive()) SelectFocusedRecordOnly();
    return result;
}

bool TcxCustomGridTableController::FocusLeadingRecord(bool syncSelection) {
    // Start -1 going forward begins at row 0, so no cycling is needed to reach the first focusable
    // record.
    return FocusNextRecordWithSelection(-1, true, false, false, syncSelection);
}

bool TcxCustomGridTableController::FocusTrailingRecord(bool goIntoDetail, bool syncSelection) {
    // Cycling must be on here: from -1 a backward search starts at the last row only then. With 10
    // records it tries 9, 8 and so on.
    return FocusNextRecordWithSelection(-1, false, true, goIntoDetail, syncSelection);
}

bool TcxCustomGridTableController::GoToNextRecord(bool goIntoDetail, bool syncSelection) {
    // With no focused row the position is -1, so this goes to the first focusable record, whereas
    // the backward counterpart below finds no row in the view.
    return FocusNextRecordWithSelection(FocusedRowPosition(), true, false, goIntoDetail, syncSelection);
}

bool TcxCustomGridTableController::GoToPrevRecord(bool goIntoDetail, bool syncSelection) {
    return FocusNextRecordWithSelection(FocusedRowPosition(), false, false, goIntoDetail, syncSelection);
}

// --- Moving between items ----------------------------------------------------------------

int TcxCustomGridTableController::FindNextItem(int fromPosition, bool goForward, bool goOnCycle,
                                               bool focusOnlyFocusable, bool& cycled, TcxCustomGridRecord* record) {
    // Positions are indices among the visible items. Unless focusOnlyFocusable is set every
    // visible item counts as a stop, even one that cannot take the focus in the record.
    TcxCustomGridTableView* view = GridView();
    return FindNextIndex(fromPosition, view->VisibleItemCount(), goForward, goOnCycle, cycled, [&](int index) {
        TcxCustomGridTableItem* item = view->VisibleItems(index);
        return !focusOnlyFocusable || item->IsFocusable(record);
    });
}

bool TcxCustomGridTableController::FocusNextItem(int fromPosition, bool goForward, bool goOnCycle,
                                                 bool goToNextRecordOnCycle, bool focusOnlyFocusable) {
    bool cycled = false;
    // Searching round the end is needed for either kind of cycling; the cycled result then tells
    // whether the step has to change the record as well.
    const int position = FindNextItem(fromPosition, goForward, goOnCycle || goToNextRecordOnCycle, focusOnlyFocusable,
                                      cycled, GetFocusedRecord());
    if (!CanFocusNextItem(fromPosition, position, goForward, goOnCycle, goToNextRecordOnCycle)) return false;
    TcxCustomGridTableView* view = GridView();
    // The item is picked before the record changes, since the position was found for the current
    // record.
    TcxCustomGridTableItem* item = view->VisibleItems(position);
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    if (cycled && goToNextRecordOnCycle) {
        TcxGridDataController* data = GridDataController();
        // In the new item row, passing the last cell enters the record: the editor's value is
        // stored and the record posted, and the row is not left. Elsewhere the focus moves to the
        // neighbouring record.
        if (data->IsNewItemRowFocused()) {
            EditingController()->UpdateValue();
            if (link->LinkedView()) data->Post();
        } else {
            // If there is no neighbouring record the focus stays in this one, and the item found
            // round the end is focused all the same.
            FocusNextRecord(FocusedRowPosition(), goForward, false, false, false);
        }
        if (!link->LinkedView()) return true;
    }
    SetFocusedItem(item);
    return true;
}

// From position -1 forward, that is, the first visible item that can take the focus.
bool TcxCustomGridTableController::FocusLeadingItem() { return FocusNextItem(-1, true, false, false, true); }

bool TcxCustomGridTableController::FocusNextCell(bool goForward, bool stopAtEdge, bool useFocusCellOnCycle,
                                                 bool focusOnlyFocusable) {
    // Steps to the next cell when cells can be focused, and otherwise falls back to stepping whole
    // records. The view's cycling option applies in the first case only if the caller passes
    // useFocusCellOnCycle.
    TcxCustomGridTableView* view = GridView();
    TcxCustomGridTableOptionsBehavior* behavior = view->TableOptionsBehavior();
    TcxCustomGridRecord* record = GetFocusedRecord();
    const bool cellSelect = view->ItemSettings().CellSelect;
    if (record && record->HasCells() && cellSelect)
        return FocusNextItem(FocusedItemPosition(), goForward, false,
                             useFocusCellOnCycle && behavior->FocusCellOnCycle(), focusOnlyFocusable);
    // A record without cells, such as a group row, or a view that selects whole records has no
    // cell to step to: the key moves on by record if cycling is on and the caller does not want to
    // stop.
    if (stopAtEdge || !behavior->FocusCellOnCycle()) return false;
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    const bool result = FocusNextRecord(FocusedRowPosition(), goForward, false, false, false);
    if (!link->LinkedView()) return result;
    // Entering a record with cells from one without starts at its near edge: position -1 gives the
    // first item going forward and, as cycling is passed, the last one going backward.
    if (TcxCustomGridRecord* focused = GetFocusedRecord(); focused && focused->HasCells() && cellSelect)
        FocusNextItem(-1, goForward, true, false, focusOnlyFocusable);
    return result;
}

// --- Editing -----------------------------------------------------------------------------

bool TcxCustomGridTableController::CanAppend(bool checkOptions) {
    // The data must permit the operation in any case; checkOptions adds the view's own setting.
    // Keys ask with true, while commands that run without that question pass false. CanDelete and
    // CanInsert follow the same scheme.
    return appendingAllowed_ && (GridDataController()->AllowedOperations() & 1) &&
           (!checkOptions || GridView()->TableOptionsData()->Appending());
}

bool TcxCustomGridTableController::CanDelete(bool checkOptions) {
    return (GridDataController()->AllowedOperations() & 2) &&
           (!checkOptions || GridView()->TableOptionsData()->Deleting());
}

bool TcxCustomGridTableController::CanInsert(bool checkOptions) {
    return (GridDataController()->AllowedOperations() & 8) &&
           (!checkOptions || GridView()->TableOptionsData()->Inserting());
}

bool TcxCustomGridTableController::CanEdit() {
    const int operations = GridDataController()->AllowedOperations();
    // Two operation bits have to be set together, and without a focused item there is no cell to
    // edit.
    return (operations & 4) && (operations & 16) && GridView()->TableOptionsData()->Editing() && FocusedItem();
}

void TcxCustomGridTableController::CheckEdit() {
    // Cleared first, because a check that runs now makes a queued one superfluous. If the grid is
    // still locked, postponing sets it again.
    editorCheckPostponed_ = false;
    if (!IsEditorCheckEnabled() || !GridView()->TableOptionsBehavior()->AlwaysShowEditor()) return;
    // In the middle of an update the layout the editor would be placed by is not final, so the
    // check waits for the update's end.
    if (TcxCustomGrid* grid = GridView()->GridControl(); grid && grid->IsUpdateLocked()) {
        PostponeEditorCheck();
        return;
    }
    EditingController()->CheckEdit();
}

namespace {

// The editor check of a view, run when the grid's update ends unless the
// editor was shown or hidden meanwhile.
class TcxGridEditorCheckChange : public platform::Derive<TcxGridEditorCheckChange, TcxCustomGridViewChange> {
public:
    using Derive::Derive;
    void Execute() override {
        // The view may have changed between queueing and running, so it is looked up and tested
        // again. A check that ran directly in between has cleared the mark, and this one then does
        // nothing; of several queued checks the first one clears it for the rest.
        auto* view = ClassCast<TcxCustomGridTableView>(TargetView());
        if (!view || view->IsDestroying()) return;
        if (TcxCustomGridTableController* controller = view->TableController();
            controller && controller->IsEditorCheckPostponed())
            controller->CheckEdit();
    }
};

}  // namespace

void TcxCustomGridTableController::PostponeEditorCheck() {
    // Marked before queueing, since the queued change does nothing without the mark. Without a
    // grid control there is no queue to add to.
    editorCheckPostponed_ = true;
    if (TcxCustomGrid* grid = GridView()->GridControl())
        grid->AddChange(std::make_unique<TcxGridEditorCheckChange>(GridView()));
}

void TcxCustomGridTableController::CreateNewRecord(bool append) {
    // Starts a new record at the end or at the focused place. An append that the data does not
    // permit turns into an insert where that is permitted; otherwise nothing is created and the
    // edit state test below stops the rest.
    TcxCustomGridTableView* view = GridView();
    TcxGridDataController* data = GridDataController();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    view->MakeFocused(true);
    // Read before the data changes, because starting the record closes an open editor; whoever was
    // typing goes on typing in the first cell of the new record.
    const bool editorOpen = IsEditing();
    if (append && CanAppend(false)) {
        data->Append();
    } else if (CanInsert(false)) {
        data->Insert();
        if (link->LinkedView() && MultiSelect()) SelectFocusedRecordOnly();
    }
    if (!link->LinkedView()) return;
    // The state is asked rather than assumed, since neither operation may have been permitted or
    // one may not have started a record.
    if ((data->EditState() & data::dceInsert) && view->TableOptionsBehavior()->FocusFirstCellOnNewRecord()) {
        FocusLeadingItem();
        if (link->LinkedView() && editorOpen) EditingController()->ShowEditOfItem(nullptr);
    }
}

void TcxCustomGridTableController::DeleteSelection() {
    // Checks the data's permission but not the view's option, which the Delete key tests before it
    // calls this.
    if (!CanDelete(false)) return;
    TcxCustomGridTableView* view = GridView();
    TcxGridDataController* data = GridDataController();
    const int selected = data->SelectedRowCount();
    // Decides between the selection and the focused record. One selected row that is also the
    // focused one counts as a single delete; a selected row 3 with the focus on row 5 counts as
    // the selection, so that what is deleted is what shows as selected. The confirmation text
    // follows the same choice.
    const bool several = MultiSelect() && selected > 0 &&
                         (selected > 1 || data->SelectedRowIndex(0) != data->FocusedRowIndex());
    if (view->TableOptionsData()->DeletingConfirmation()) {
        const std::string text = cxGetGridString(several ? scxGridDeletingSelectedConfirmationText
                                                         : scxGridDeletingFocusedConfirmationText);
        const int answer = foundation::ShowCenteredMessageDialog(
            text, cxGetGridString(scxGridDeletingConfirmationCaption), platform::mtConfirmation, platform::mbOKCancel, 0);
        if (answer != platform::mrOk) return;
    }
    // The edit of the record going is dropped, not posted.
    if (editingController_) editingController_->CancelEdit();
    if (several)
        data->DeleteSelection();
    else
        data->DeleteFocused();
}

void TcxCustomGridTableController::SelectAll() {
    if (MultiSelect()) GridDataController()->SelectAll();
}

void TcxCustomGridTableController::ClearSelection() { GridDataController()->ClearSelection(); }

bool TcxCustomGridTableController::IsUnmodifiedNewRecordToCancel() {
    // Exactly the insert state: as soon as any other state bit is set, such as the modified one,
    // the record is not taken as untouched.
    return GridDataController()->EditState() == data::dceInsert;
}

void TcxCustomGridTableController::InvalidateFocusedRecord() {
    if (TcxCustomGridRecord* record = GetFocusedRecord()) record->Invalidate();
}

// --- Keys --------------------------------------------------------------------------------

bool TcxCustomGridTableController::IsGridKeyWhileEditing(std::uint16_t key, TShiftState) {
    // Names the keys that the grid takes from an open editor. Left and right belong to the text
    // cursor unless the editor is permanently shown, in which case they would otherwise never move
    // between cells.
    switch (key) {
        case platform::VK_TAB:
        case platform::VK_ESCAPE:
        case platform::VK_PRIOR:
        case platform::VK_NEXT:
        case platform::VK_UP:
        case platform::VK_DOWN:
        case platform::VK_INSERT: return true;
        case platform::VK_LEFT:
        case platform::VK_RIGHT: return GridView()->TableOptionsBehavior()->AlwaysShowEditor();
        default: return false;
    }
}

void TcxCustomGridTableController::KeyDown(std::uint16_t& key, TShiftState shift) {
    // Runs a key through three stages: the incremental search, the ordinary handling, then the
    // selection of records. A key of 0 means consumed. After each stage the view may be gone, in
    // which case the key is zeroed so that nothing else acts on it.
    TcxCustomGridTableView* view = GridView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    const int top = topRecordIndex_;
    // Taken before any handling, to tell later whether the key moved the focus to another row.
    const int row = FocusedRowPosition();
    if (IsIncSearching()) {
        ProcessIncSearchKey(key, shift);
        if (!link->LinkedView()) {
            key = 0;
            return;
        }
        // A key the search has used, such as Escape, must not also cancel an edit or move the
        // focus.
        if (key == 0) return;
    }
    // With Shift held the anchor has to stay where the range began: the focus moves during the
    // handling below, and ProcessSelectionKey then selects from that anchor to the new row.
    AnchorKeeper keeper(this, (shift & platform::ssShift) != 0);
    TcxCustomGridController::KeyDown(key, shift);
    if (!link->LinkedView()) {
        key = 0;
        return;
    }
    const bool rowChanged = FocusedRowPosition() != row;
    // Comes after the handling because it works on the row now focused. The key may be 0 by this
    // point; then the changed row alone decides.
    if (CanSelectRecordsByKey(key, shift, rowChanged)) ProcessSelectionKey(key, shift);
    if (!link->LinkedView()) {
        key = 0;
        return;
    }
    if (topRecordIndex_ != top)
        if (TcxGridSite* site = view->Site()) site->Update();
}

void TcxCustomGridTableController::MoveFocusToNextControl(bool goForward) {
    TcxGridSite* site = GridView()->Site();
    if (!site) return;
    if (platform::TCustomForm* form = platform::GetParentForm(site)) form->SelectNext(site, goForward, true);
}

void TcxCustomGridTableController::ProcessEnterFromEditor(std::uint16_t& key, TShiftState shift) {
    // Lets Enter pressed in an editor act as a step to the next cell: while this is set, DoKeyDown
    // skips the focused record's own key handling. The guard below clears it on return and on an
    // exception alike.
    nextCellOnEnter_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{nextCellOnEnter_};
    KeyDown(key, shift);
}

void TcxCustomGridTableController::DoKeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomGridTableView* view = GridView();
    TcxCustomGridTableOptionsBehavior* behavior = view->TableOptionsBehavior();
    TcxGridDataController* data = GridDataController();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    // The focused record gets the key first, and what it consumes goes no further. The view itself
    // may be gone after that call.
    if (!nextCellOnEnter_)
        if (TcxCustomGridRecord* record = GetFocusedRecord()) {
            record->KeyDown(key, shift);
            if (!link->LinkedView() || key == 0) return;
        }
    const bool ctrlOnly = (shift & kModifiers) == platform::ssCtrl;
    const bool plain = (shift & kModifiers) == 0;
    switch (key) {
        case platform::VK_TAB:
        case platform::VK_RETURN: {
            const bool enter = key == platform::VK_RETURN;
            // When the option for the key is off, the key is left unconsumed for others to handle.
            if (!(enter ? behavior->GoToNextCellOnEnter() : behavior->FocusCellOnTab())) break;
            if (shift & (platform::ssAlt | platform::ssCtrl)) {
                // Ctrl+Tab leaves the grid whatever cell is focused, backward with Shift. Enter
                // with Ctrl or Alt is passed on untouched.
                if (!enter && (shift & platform::ssCtrl) && !(shift & platform::ssAlt)) {
                    MoveFocusToNextControl(!(shift & platform::ssShift));
                    key = 0;
                }
                break;
            }
            // Enter walks on into the next record past a record's last cell
            // when the view cycles; Tab leaves the grid there.
            const bool moved = FocusNextCell(!(shift & platform::ssShift), false, enter, true);
            if (!link->LinkedView()) return;
            // Enter counts as used even when there was no cell to go to. Tab at the edge moves on
            // to the next control, except during editing, where the key is left as it is.
            if (moved || enter) {
                key = 0;
            } else if (!IsEditing()) {
                MoveFocusToNextControl(!(shift & platform::ssShift));
                key = 0;
            }
            break;
        }
        case platform::VK_ESCAPE:
            // Without an edit to cancel, Escape stays unconsumed, so that a dialog around the grid
            // can still close on it.
            if (!data->IsEditing()) break;
            data->Cancel();
            if (!link->LinkedView()) return;
            // Cancelling may leave the focused row unselected, for example after a dropped new
            // record, so it is selected again.
            if (!data->IsEditing() && MultiSelect() && data->FocusedRowIndex() >= 0)
                data->ChangeRowSelection(data->FocusedRowIndex(), true);
            key = 0;
            break;
        // The page keys are not zeroed, since the selection stage that follows in KeyDown
        // recognizes them by their code even if the focused row did not change.
        case platform::VK_PRIOR: FocusPageUp(true); break;
        case platform::VK_NEXT: FocusPageDown(true); break;
        case platform::VK_INSERT:
            if (plain && CanInsert(true)) {
                CreateNewRecord(false);
                key = 0;
            } else if (ctrlOnly && !IsEditing()) {
                // Ctrl+Insert and Ctrl+C copy the records only outside editing; in an editor they
                // belong to its text.
                view->CopyToClipboard(false);
            }
            break;
        case platform::VK_DELETE:
            if ((plain || ctrlOnly) && CanDelete(true)) {
                DeleteSelection();
                key = 0;
            }
            break;
        case 'A':
            if (ctrlOnly) SelectAll();
            break;
        case 'C':
            if (ctrlOnly && !IsEditing()) view->CopyToClipboard(false);
            break;
        default: break;
    }
}

// A grid the focus entered (by Tab, say) before any record or cell was
// focused types into the first cell of its first record.
void TcxCustomGridTableController::FocusCellToType() {
    TcxCustomGridTableView* view = GridView();
    TcxGridDataController* data = GridDataController();
    // The row is set through the data controller directly, without the checks of FocusRecordIndex.
    // An item is focused afterwards only where cells can be selected.
    if (data->FocusedRowIndex() < 0 && data->RecordCount() > 0) data->ChangeFocusedRowIndex(0);
    TcxCustomGridRecord* record = GetFocusedRecord();
    if (record && record->HasCells() && view->ItemSettings().CellSelect && !FocusedItem()) FocusLeadingItem();
}

void TcxCustomGridTableController::KeyPress(char16_t& key) {
    // Set by a key-down that has already done the work, such as Ctrl+Space or Backspace in a
    // search. The character that belongs to the same key press is dropped once, and the next one
    // is handled normally.
    if (keyPressConsumed_) {
        keyPressConsumed_ = false;
        key = 0;
        return;
    }
    constexpr char16_t kBackspace = 8, kCtrlV = 22, kCtrlX = 24;
    const bool printable = key >= 32 || key == kBackspace;
    TcxGridDataController* data = GridDataController();
    if (printable) {
        TcxCustomGridTableItem* searchItem = GetIncSearchItem();
        // An item with incremental search takes the typing before an editor can open, as long as
        // no record is being edited. The character is appended to the text searched so far, so
        // "ab" followed by "c" searches for "abc".
        if (searchItem && searchItem->IsIncSearchable() && !data->IsEditing()) {
            if (key != kBackspace) {
                std::string text = data->IsSearching() ? data->SearchText() : std::string();
                text += platform::Utf16ToUtf8(std::u16string(1, key));
                SetIncSearchingText(text);
            }
            key = 0;
            return;
        }
    }
    // Characters that change text open the editor of the focused cell. Paste and cut are let
    // through here as control characters, since they need an open editor to act on.
    if (printable || key == kCtrlV || key == kCtrlX) {
        FocusCellToType();
        TcxCustomGridRecord* record = GetFocusedRecord();
        TcxCustomGridTableItem* item = FocusedItem();
        if (record && record->HasCells() && item) {
            // Copied before the key is zeroed: the editor gets the character by value, and the
            // caller sees it as consumed.
            const char16_t typed = key;
            key = 0;
            EditingController()->ShowEditByKey(item, typed);
        }
    }
}

// --- Incremental search ------------------------------------------------------------------

TcxCustomGridTableItem* TcxCustomGridTableController::GetIncSearchItem() {
    // The item in which a new search runs: the focused one where cells can be selected, otherwise
    // the one set in the options, and failing that the first visible item. Null when there is
    // none.
    TcxCustomGridTableView* view = GridView();
    if (view->ItemSettings().CellSelect) return FocusedItem();
    if (TcxCustomGridTableItem* item = view->TableOptionsBehavior()->IncSearchItem()) return item;
    return view->VisibleItemCount() > 0 ? view->VisibleItems(0) : nullptr;
}

bool TcxCustomGridTableController::IsIncSearching() { return GridDataController()->IsSearching(); }

TcxCustomGridTableItem* TcxCustomGridTableController::IncSearchingItem() {
    TcxGridDataController* data = GridDataController();
    return data->IsSearching() ? data->GridItem(data->SearchItem()) : nullptr;
}

std::string TcxCustomGridTableController::IncSearchingText() {
    TcxGridDataController* data = GridDataController();
    return data->IsSearching() ? data->SearchText() : std::string();
}

void TcxCustomGridTableController::SetIncSearchingText(const std::string& text) {
    // Also covers an empty text while no search runs, so clearing twice causes no repaint.
    if (text == IncSearchingText()) return;
    // A running search goes on in the item where it began, even if the item for a new search would
    // be another one.
    TcxCustomGridTableItem* item = IsIncSearching() ? IncSearchingItem() : GetIncSearchItem();
    if (!item) return;
    if (text.empty())
        CancelIncSearching();
    else
        GridDataController()->Locate(item->Index(), text);
    GridView()->Changed(vcRepaint);
}

void TcxCustomGridTableController::CancelIncSearching() {
    TcxGridDataController* data = GridDataController();
    // FocusedItemChanged calls this at every change of item, so without a running search it must
    // not cause a repaint.
    if (!data->IsSearching()) return;
    data->CancelSearch();
    GridView()->Changed(vcRepaint);
}

void TcxCustomGridTableController::ProcessIncSearchKey(std::uint16_t& key, TShiftState shift) {
    TcxGridDataController* data = GridDataController();
    // Keys with a meaning of their own during a search are zeroed when used; the others fall
    // through to the ordinary handling in KeyDown.
    switch (key) {
        case platform::VK_BACK: {
            std::u16string text = platform::Utf8ToUtf16(IncSearchingText());
            if (!text.empty()) text.pop_back();
            SetIncSearchingText(platform::Utf16ToUtf8(text));
            key = 0;
            // The backspace character that follows is no search input.
            keyPressConsumed_ = true;
            break;
        }
        case platform::VK_ESCAPE:
            CancelIncSearching();
            key = 0;
            break;
        case platform::VK_UP:
        case platform::VK_DOWN:
            // Plain arrows are left alone and move the focus as usual; with Ctrl alone they go to
            // the next or previous match.
            if ((shift & kModifiers) != platform::ssCtrl) break;
            data->LocateNext(key == platform::VK_DOWN);
            key = 0;
            break;
        default: break;
    }
}

// --- Keyboard selection ------------------------------------------------------------------

bool TcxCustomGridTableController::IsKeyForRecordSelection(std::uint16_t key, TShiftState shift,
                                                           bool focusedRowChanged) {
    // Space and the page keys affect the selection even when the focus stays on its row, for
    // instance Page Down on the last record.
    if (key == platform::VK_SPACE || key == platform::VK_PRIOR || key == platform::VK_NEXT) return true;
    const bool ctrlOnly = (shift & kModifiers) == platform::ssCtrl;
    // The copy shortcuts must leave the selection as it is, or copying several records would first
    // reduce them to one.
    if (ctrlOnly && (key == platform::VK_INSERT || key == 'C')) return false;
    return focusedRowChanged;
}

bool TcxCustomGridTableController::CanSelectRecordsByKey(std::uint16_t key, TShiftState shift,
                                                         bool focusedRowChanged) {
    return IsMultiSelectActive() && IsKeyForRecordSelection(key, shift, focusedRowChanged);
}

void TcxCustomGridTableController::ProcessSelectionKey(std::uint16_t key, TShiftState shift) {
    // Applies the usual rules for a focused row: Ctrl+Space toggles it, Shift selects from the
    // anchor to it, Ctrl alone moves the focus without selecting, and no modifier selects it
    // alone.
    TcxGridDataController* data = GridDataController();
    const int row = data->FocusedRowIndex();
    if (row < 0) return;
    if (key == platform::VK_SPACE && (shift & kModifiers) == platform::ssCtrl) {
        data->ChangeRowSelection(row, !data->IsRowSelected(row));
        // Otherwise the space character that follows would reach KeyPress and open the editor or
        // start a search.
        keyPressConsumed_ = true;
        return;
    }
    if (shift & platform::ssShift) {
        SelectRangeFromAnchor(true);
        return;
    }
    // The next Shift range begins here. That holds for a Ctrl move too, although it leaves the
    // selection unchanged.
    data->SetSelectionAnchor(row);
    if (!(shift & platform::ssCtrl)) SelectFocusedRecordOnly();
}

void TcxCustomGridTableController::SelectRangeFromAnchor(bool replaceSelection) {
    TcxGridDataController* data = GridDataController();
    // The data controller is asked whether to keep the present selection, hence the inverted
    // argument.
    data->SelectFromAnchor(data->FocusedRowIndex(), !replaceSelection);
}

void TcxCustomGridTableController::SelectFocusedRecordOnly() {
    TcxGridDataController* data = GridDataController();
    const int row = data->FocusedRowIndex();
    if (row < 0) return;
    // Nothing to do when the row is already the sole selection; this spares a clear and reselect
    // with their notifications.
    if (data->SelectedRowCount() == 1 && data->SelectedRowIndex(0) == row) return;
    TcxCustomGridTableView* view = GridView();
    // Locked so that the moment between clearing and selecting, when no row is selected, is not
    // shown.
    view->LockUpdates();
    data->ClearSelection();
    data->ChangeRowSelection(row, true);
    // Clearing the selection let the anchor go: the one row is its anchor.
    data->SetSelectionAnchor(row);
    view->UnlockUpdates();
}

bool TcxCustomGridTableController::IsItemWidthKept(const TcxCustomGridTableItem* item) {
    return item && GridView()->ItemBeingSized() == item;
}

// --- Focus of the view -------------------------------------------------------------------

void TcxCustomGridTableController::FocusChanged(bool focused) {
    TcxCustomGridController::FocusChanged(focused);
    // The focused record looks different with and without the focus, so it is redrawn either way.
    InvalidateFocusedRecord();
}

void TcxCustomGridTableController::EndInput() {
    // Finishes pending input in two steps: the editor closes and hands over its value, then the
    // record is posted if it is still being edited. The order matters, because a post first would
    // miss the value in the editor.
    TcxCustomGridTableView* view = GridView();
    if (view->IsDestroying()) return;
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    if (IsEditing()) EditingController()->HideEdit(true);
    if (!link->LinkedView()) return;
    TcxGridDataController* data = GridDataController();
    if (!data->IsEditing()) return;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{postingOnFocusLoss_};
    // Marks the post as caused by the loss of focus. The guard above clears the mark even if
    // posting throws.
    postingOnFocusLoss_ = true;
    data->Post();
}

bool TcxCustomGridTableController::HandlesDetailMessage(TcxCustomGridView* detail, unsigned param) {
    TcxCustomGridTableViewData* viewData = GridView()->TableViewData();
    // Passes an accelerator character to the row that holds the given detail view. No detail, a
    // stale row or a record without view info gives false, meaning not handled.
    const int row = detail ? detail->MasterRecordIndex() : -1;
    if (!viewData || !viewData->IsRowIndexValid(row)) return false;
    TcxCustomGridRecord* record = viewData->Records(row);
    TcxCustomGridRecordViewInfo* viewInfo = record ? record->RecordViewInfo() : nullptr;
    return viewInfo && viewInfo->ProcessAccelerator(static_cast<char16_t>(param));
}

void TcxCustomGridTableController::DoExit() {
    TcxCustomGridTableView* view = GridView();
    TcxGridDataController* data = GridDataController();
    // An untouched new record is dropped when the focus leaves, if the option says so. This goes
    // first because cancelling can change the focused row, which the unselecting below has to see
    // in its final state.
    if (view->TableOptionsData()->CancelOnExit() && IsUnmodifiedNewRecordToCancel()) data->Cancel();
    UnselectRecordOnExit(view, data->FocusedRowIndex());
}

}  // namespace grid
