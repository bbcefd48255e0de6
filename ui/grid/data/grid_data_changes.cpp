// The data side's changes of a table-like view.
#include "ui/grid/data/grid_data_changes.h"

#include <functional>
#include <memory>
#include <utility>

#include "ui/grid/core/class_cast.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/editing_controller.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/table_view_info.h"

namespace grid {

namespace {

// Asked on every focus move and record repaint: no type search.
TcxCustomGridTableView* TableView(TcxCustomGridView* view) { return ClassCast<TcxCustomGridTableView>(view); }

// Null at either step, the view info or its records part, counts as not laid out.
bool RecordsAreLaidOut(TcxCustomGridTableView* view) {
    auto* viewInfo = ClassCast<TcxCustomGridTableViewInfo>(view->ViewInfo());
    return viewInfo && viewInfo->RecordsViewInfo();
}

}  // namespace

// --- Data --------------------------------------------------------------------------------

void TcxGridDataChange::GetCoverKeys(std::vector<TcxGridChangeKey>& keys) {
    // The same kind, view and 0 that TcxGridRecordChange lists among its covering keys. The two
    // must stay equal, or a data change no longer covers the record repaints of its view.
    keys.push_back({gckData, TargetView(), 0});
}

// A target that is not a table view is passed over without an error.
void TcxGridDataChange::Execute() {
    if (TcxCustomGridTableView* view = TableView(TargetView())) view->DataChanged();
}

// --- Record ------------------------------------------------------------------------------

TcxGridRecordChange::TcxGridRecordChange(TcxCustomGridView* view, TcxCustomGridRecord* record, int recordIndex,
                                         TcxCustomGridTableItem* item, bool focusLeft)
    : Derive(view), record_(record), recordIndex_(recordIndex), item_(item),
      generation_(record ? record->ViewData()->Generation() : 0), focusLeft_(focusLeft) {}

// The record pointer is handed on with its generation and not read here, so the question may be
// put even after the record was freed.
bool TcxGridRecordChange::IsRecordAlive() const {
    TcxCustomGridTableView* view = TableView(TargetView());
    return view && view->TableViewData() && view->TableViewData()->IsRecordAlive(record_, generation_);
}

// The base comparison has to come first: the unchecked cast after it is valid only for a change of
// this same class.
bool TcxGridRecordChange::SameAs(TcxCustomGridChange* change) {
    if (!TcxCustomGridViewChange::SameAs(change)) return false;
    auto* other = static_cast<TcxGridRecordChange*>(change);
    // The address alone does not identify a record, since a new one may be allocated where a freed
    // one was. The generation tells the two apart.
    return other->record_ == record_ && other->generation_ == generation_ && other->recordIndex_ == recordIndex_ &&
           other->item_ == item_ && other->focusLeft_ == focusLeft_;
}

// The item, the generation and the focus flag are left out of the hash. Equal changes still hash
// alike, as SameAs demands more than is hashed here. Two changes for different cells of one record
// share a hash and are told apart by SameAs.
std::size_t TcxGridRecordChange::EqualityHash() {
    std::size_t hash = TcxCustomGridViewChange::EqualityHash();
    hash ^= std::hash<const void*>()(record_) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    hash ^= std::hash<int>()(recordIndex_) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash;
}

void TcxGridRecordChange::GetCoveringKeys(std::vector<TcxGridChangeKey>& keys) {
    keys.push_back({gckLayout, TargetView(), 0});
    keys.push_back({gckSize, TargetView(), 0});
    keys.push_back({gckData, TargetView(), 0});
}

// Repaints the record, or one cell of it, from its present state. Every test that fails ends the
// run quietly, as there is then nothing on screen to bring up to date.
void TcxGridRecordChange::Execute() {
    // The order matters: record_ may be read only once IsRecordAlive has confirmed it. That also
    // proves the view is a table view with view data, so the view fetched next needs no null
    // check.
    if (!IsRecordAlive() || !record_->HasViewInfo()) return;
    TcxCustomGridTableView* view = TableView(TargetView());
    if (item_) {
        // Until it is found among the visible items, item_ is only compared as a pointer. It is
        // asked IsVisibleNow after that, so an item no longer in the list is never read.
        bool shown = false;
        for (int i = 0; i < view->VisibleItemCount() && !shown; ++i) shown = view->VisibleItems(i) == item_;
        if (!shown || !item_->IsVisibleNow()) return;
    }
    if (!view->CanApplyChanges()) return;
    // The record's selection or focus may have changed since it was laid
    // out: what is repainted is its present state.
    if (TcxCustomGridRecordViewInfo* viewInfo = record_->RecordViewInfo()) {
        // A record that only lost the focus takes the narrower recalculation; any other change
        // recalculates the whole record.
        if (focusLeft_)
            viewInfo->RecalculateFocusLeft();
        else
            viewInfo->Recalculate();
    }
    view->InvalidateRecordArea(record_, item_);
}

// --- Focused record ----------------------------------------------------------------------

TcxGridFocusedRecordChange::TcxGridFocusedRecordChange(TcxCustomGridView* view, int prevFocusedRowIndex,
                                                       int focusedRowIndex, int prevFocusedRecordIndex,
                                                       int focusedRecordIndex, bool newItemRecordFocusingChanged)
    : Derive(view), prevFocusedRowIndex_(prevFocusedRowIndex), focusedRowIndex_(focusedRowIndex),
      prevFocusedRecordIndex_(prevFocusedRecordIndex), focusedRecordIndex_(focusedRecordIndex),
      newItemRecordFocusingChanged_(newItemRecordFocusingChanged) {}

// This change keeps its own start and takes the end of the later one: a move from row 3 to 5
// merged with one from 5 to 8 becomes 3 to 8. The dropped change must be a
// TcxGridFocusedRecordChange, as the cast is not checked.
void TcxGridFocusedRecordChange::MergeWith(TcxCustomGridChange* dropped) {
    auto* later = static_cast<TcxGridFocusedRecordChange*>(dropped);
    focusedRowIndex_ = later->focusedRowIndex_;
    focusedRecordIndex_ = later->focusedRecordIndex_;
    // The flag marks a switch, so two switches cancel out: true with true gives false, true with
    // false stays true.
    newItemRecordFocusingChanged_ = newItemRecordFocusingChanged_ != later->newItemRecordFocusingChanged_;
}

void TcxGridFocusedRecordChange::InvalidateFocusedRecords(TcxCustomGridTableView* view, bool previousLaidOut,
                                                          bool focusedLaidOut) {
    TcxCustomGridTableViewData* viewData = view->TableViewData();
    // Each row is paired with whether it was laid out before the move. Rows are checked again here
    // because the index may be out of range, as when no record had the focus.
    for (auto [row, laidOut] : {std::pair{prevFocusedRowIndex_, previousLaidOut}, {focusedRowIndex_, focusedLaidOut}})
        if (laidOut && viewData->IsRowIndexValid(row))
            if (TcxCustomGridRecord* record = viewData->Records(row)) {
                // The previous row is treated as having lost the focus only if its record no
                // longer reports it. Otherwise it is repainted in full, like the newly focused
                // one.
                if (row == focusedRowIndex_ || record->Focused())
                    record->Invalidate();
                else
                    record->InvalidateFocusLeft();
            }
    // The new item record is fetched apart from the two rows, so a change of its focus is
    // repainted even when both row indexes are the same.
    if (newItemRecordFocusingChanged_)
        if (TcxCustomGridRecord* record = viewData->NewItemRecord()) record->Invalidate();
}

// The steps depend on their order: note what is laid out, scroll, repaint, refresh the editor, and
// tell the view last, when the screen and the editor already match the new focus.
void TcxGridFocusedRecordChange::Execute() {
    TcxCustomGridTableView* view = TableView(TargetView());
    if (!view || view->IsDestroying()) return;
    // A row first laid out by the scroll below already shows the focus where
    // it is now: only the rows laid out before the move are laid out again.
    TcxCustomGridTableViewData* viewData = view->TableViewData();
    // An invalid row index, a missing record and a record without view info all count as not laid
    // out.
    auto laidOut = [viewData](int row) {
        TcxCustomGridRecord* record = viewData->IsRowIndexValid(row) ? viewData->Records(row) : nullptr;
        return record && record->HasViewInfo();
    };
    const bool previousLaidOut = laidOut(prevFocusedRowIndex_), focusedLaidOut = laidOut(focusedRowIndex_);
    // Merged moves can end where they began: row 5 to 8 and back to 5 leaves 5 and 5, and then
    // nothing is scrolled unless the new item record's focus changed.
    if (focusedRowIndex_ != prevFocusedRowIndex_ || newItemRecordFocusingChanged_) view->MakeFocusedRecordVisible();
    // Buttons shown on the focused record alone narrow its cells' text, so
    // its height and the rows under it may move: every row is measured again.
    if (RecordsAreLaidOut(view) && view->TableOptionsView()->ShowEditButtons() == gsebForFocusedRecord)
        view->SizeChanged();
    else
        InvalidateFocusedRecords(view, previousLaidOut, focusedLaidOut);
    // An editor left open across the move shows the new record's value.
    if (auto* controller = ClassCast<TcxCustomGridTableController>(view->Controller())) {
        // The editor calls below can lead to the view being destroyed. The link is asked after
        // each of them, and a null LinkedView ends the run before the view or its controller is
        // used again.
        std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
        controller->CheckEdit();
        if (!link->LinkedView()) return;
        controller->EditingController()->InitEditValue();
        if (!link->LinkedView()) return;
    }
    view->DoFocusedRecordChanged(prevFocusedRowIndex_, focusedRowIndex_, prevFocusedRecordIndex_,
                                 focusedRecordIndex_, newItemRecordFocusingChanged_);
}

}  // namespace grid
