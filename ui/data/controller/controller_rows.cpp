// The row face of a data controller: rows and focus, the new-item row,
// single- and multi-select selection with its anchor, and the bookmark.
#include "ui/data/controller/controller_update.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/data_storage.h"

namespace data {

// Keeps the view's picture of the rows in step with the row engine: which row is focused, which
// are selected, whether the new-item row is active and which record is bookmarked. In multi-select
// mode the engine holds the selection; otherwise the focused row is the selection as long as
// focusedSelected_ is set. An ordinary focus move posts a pending edit first and only then enters
// the engine. Posting can run handlers that destroy the controller, so methods that go on after it
// hold a TcxScopedLink and test it.
int TcxCustomDataController::RowTotal() { return engine_->RowCount(); }

int TcxCustomDataController::RowOfRecord(int record, bool expand) {
    CheckRecordIndex(record);
    // Expanding its groups changes the rows.
    TcxEngineWork<TcxCustomDataController> work(*this);
    return engine_->RowOfRecord(record, expand);
}

int TcxCustomDataController::FocusedRowIndex() { return engine_->FocusedRow(); }

int TcxCustomDataController::FocusedRecordIndex() {
    const int row = engine_->FocusedRow();
    return row >= 0 ? engine_->RowInfo(row).RecordIndex : -1;
}

// True comes back on every path, so it does not say that the focus moved; FocusRecordAt and
// FocusSelectedRow compare the focused row afterwards.
bool TcxCustomDataController::ChangeFocusedRowIndex(int row) {
    if (row == engine_->FocusedRow()) return true;
    if (!ForEachDetail([](TcxCustomDataController& detail) { detail.BeforeDetailChange(); })) return true;
    // Another record is about to be focused: the edit is posted before the
    // engine moves, so that no handler of the post runs inside the engine.
    if (provider_->Editing()) {
        // A row outside the list gives record -1. Moving between rows of the edited record keeps
        // the edit open; a move to a different record posts it.
        const int record = row >= 0 && row < RowTotal() ? engine_->RowInfo(row).RecordIndex : -1;
        if (record != provider_->EditingRecord()) {
            TcxScopedLink<TcxCustomDataController> link(*this);
            PostPendingEdit();
            if (!link.Alive()) return true;
        }
    }
    TcxEngineWork<TcxCustomDataController> work(*this);
    // Asked again, as the post may already have moved the focus to this row.
    if (row != engine_->FocusedRow()) engine_->ChangeFocusedRow(row, false);
    return true;
}

void TcxCustomDataController::FocusRowForced(int row) {
    TcxEngineWork<TcxCustomDataController> work(*this);
    engine_->ChangeFocusedRow(row, true);
}

bool TcxCustomDataController::FocusRecordAt(int record) {
    TcxScopedLink<TcxCustomDataController> link(*this);
    int row;
    {
        // Finding the row may expand groups. The scope closes before the link is tested, so the
        // test also covers whatever runs at its end.
        TcxEngineWork<TcxCustomDataController> work(*this);
        row = engine_->RowOfRecord(record, true);
    }
    if (!link.Alive() || row < 0) return false;
    ChangeFocusedRowIndex(row);
    return link.Alive() && engine_->FocusedRow() == row;
}

void TcxCustomDataController::FocusFirstRowIfNone() {
    if (engine_->FocusedRow() < 0 && !NewItemRowInUse() && RowTotal() > 0) ChangeFocusedRowIndex(0);
}

void TcxCustomDataController::GotoFirst() {
    if (RowTotal() > 0) ChangeFocusedRowIndex(0);
}

void TcxCustomDataController::GotoLast() {
    if (RowTotal() > 0) ChangeFocusedRowIndex(RowTotal() - 1);
}

bool TcxCustomDataController::AtFirstRow() { return RowTotal() == 0 || engine_->FocusedRow() == 0; }

bool TcxCustomDataController::AtLastRow() { return RowTotal() == 0 || engine_->FocusedRow() == RowTotal() - 1; }

int TcxCustomDataController::ResolveRowItemIndex(int row, int item, int& record) {
    // With two grouping items, levels 0 and 1 are group rows and level 2 is a data row. The
    // new-item record keeps the asked item whatever its level is.
    const TcxRowDescription info = engine_->RowInfo(row);
    record = info.RecordIndex;
    // A group row shows the value of its level's grouping item.
    if (info.Level < engine_->GroupingFields().EntryCount() && (newItemRecord_ == 0 || record != newItemRecord_))
        return ItemIndexOfField(engine_->GroupingFields().FieldAt(info.Level));
    return item;
}

platform::Variant TcxCustomDataController::ResolveRowValue(int row, int item) {
    int record = -1;
    item = ResolveRowItemIndex(row, item, record);
    return GetValue(record, item);
}

std::string TcxCustomDataController::ResolveRowItem(int row, int item) {
    int record = -1;
    item = ResolveRowItemIndex(row, item, record);
    return GetDisplayText(record, item);
}

TcxRowDescription TcxCustomDataController::RowDescription(int row) { return engine_->RowInfo(row); }

bool TcxCustomDataController::ForEachRow(bool selectedOnly,
                                         const std::function<bool(int, const TcxRowDescription&)>& callback) {
    // The answer of the last callback is returned, false if there were no rows; false from an
    // earlier one does not stop the loop. The count is taken once, so a callback must not shrink
    // the rows.
    bool result = false;
    const int count = selectedOnly ? SelectedRowCount() : RowTotal();
    for (int i = 0; i < count; ++i) {
        const int row = selectedOnly ? SelectedRowIndex(i) : i;
        result = callback(row, engine_->RowInfo(row));
    }
    return result;
}

bool TcxCustomDataController::FocusSelectedRow(int index) {
    if (index < 0 || index >= SelectedRowCount()) return false;
    const int row = SelectedRowIndex(index);
    if (row < 0) return false;
    TcxScopedLink<TcxCustomDataController> link(*this);
    ChangeFocusedRowIndex(row);
    return link.Alive() && engine_->FocusedRow() == row;
}

void TcxCustomDataController::FocusedRowChanging() {
    if (newItemRowFocused_) newItemRowFocused_ = false;
    // Brings the selection back to the focused row after SetFocusedSelected(false) had taken it
    // off.
    focusedSelected_ = true;
}

// New-item row.

bool TcxCustomDataController::NewItemRowInUse() {
    // The focus flag alone is not enough: editing in the row must be switched on and no data row
    // focused.
    return newItemRowFocused_ && useNewItemRowForEditing_ && engine_->FocusedRow() < 0;
}

void TcxCustomDataController::SetNewItemRowFocused(bool value) {
    if (value == newItemRowFocused_) return;
    TcxScopedLink<TcxCustomDataController> link(*this);
    {
        TcxLinkedUpdate<TcxCustomDataController> update(link);
        if (!value && !OwnerDestroying()) PostPendingEdit();
        if (!link.Alive()) return;
        // Taking the focus, the engine leaves every data row unfocused.
        engine_->SetNewItemRowFocused(value);
        // Set after the engine call, since FocusedRowChanging clears the flag if it runs in
        // between.
        newItemRowFocused_ = value;
    }
    if (!link.Alive()) return;
    // Runs after the block above has closed, so this method's own update no longer holds notices
    // back when the insert starts.
    if ((options_ & dcoInsertOnNewItemRowFocusing) && NewItemRowInUse() && !provider_->Inserting()) Insert();
}

void TcxCustomDataController::SetUseNewItemRowForEditing(bool value) {
    if (value == useNewItemRowForEditing_) return;
    TcxScopedLink<TcxCustomDataController> link(*this);
    Cancel();
    if (!link.Alive()) return;
    ClearSelection();
    useNewItemRowForEditing_ = value;
    Change(dccDataChanged);
}

int TcxCustomDataController::NewItemRecordIndex() {
    // 0 stands for no record taken yet; the one taken is kept and given out again on later calls.
    if (newItemRecord_ == 0) newItemRecord_ = storage_->TakeInternalRecord();
    return newItemRecord_;
}

int TcxCustomDataController::EditingRecordIndex() {
    if (NewItemRowInUse()) return NewItemRecordIndex();
    const int row = engine_->FocusedRow();
    return row >= 0 ? engine_->RowInfo(row).RecordIndex : NoEditingRecord;
}

// Selection.

void TcxCustomDataController::SetMultiSelect(bool value) {
    if (value == multiSelect_) return;
    multiSelect_ = value;
    focusedSelected_ = true;
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    // Leaving multi-select drops the engine's list, and the focused row becomes the selection
    // through focusedSelected_. Entering it puts the focused row into the engine's list, so the
    // selection carries over.
    if (!value)
        engine_->ClearSelection();
    else if (engine_->FocusedRow() >= 0)
        SelectRowIfAllowed(engine_->FocusedRow());
}

void TcxCustomDataController::SetFocusedSelected(bool value) {
    if (multiSelect_ || value == focusedSelected_) return;
    focusedSelected_ = value;
    if (engine_->FocusedRow() >= 0) {
        // The row is noted as the previous selection so that the notice names it. With row 3
        // focused and value false the new count is 0, yet the list sent still holds 3.
        previousSelectedCount_ = 1;
        previousSelectedRow_ = engine_->FocusedRow();
        Change(dccSelectionChanged);
    }
}

int TcxCustomDataController::SelectedRowCount() {
    if (multiSelect_) return engine_->SelectedCount();
    return focusedSelected_ && engine_->FocusedRow() >= 0 ? 1 : 0;
}

int TcxCustomDataController::SelectedRowIndex(int index) {
    if (multiSelect_) return engine_->SelectedRow(index);
    return index == 0 && focusedSelected_ ? engine_->FocusedRow() : -1;
}

bool TcxCustomDataController::IsRowSelected(int row) {
    if (multiSelect_) return engine_->IsRowSelected(row);
    return focusedSelected_ && row >= 0 && row == engine_->FocusedRow();
}

void TcxCustomDataController::ChangeRowSelection(int row, bool selected) {
    if (!multiSelect_) return;
    if (selected && !CanSelectRow(row)) return;
    TcxEngineWork<TcxCustomDataController> work(*this);
    engine_->SelectRow(row, selected);
}

bool TcxCustomDataController::CanSelectRow(int) { return true; }

void TcxCustomDataController::SelectRowIfAllowed(int row) {
    if (CanSelectRow(row)) engine_->SelectRow(row, true);
}

void TcxCustomDataController::ClearSelection() { engine_->ClearSelection(); }

void TcxCustomDataController::SelectRange(int a, int b) {
    if (!multiSelect_) return;
    // Both ends are included and may come in either order: 7 and 4 select rows 4 to 7. Nothing is
    // cleared first, so the range adds to the selection.
    if (b < a) std::swap(a, b);
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    for (int row = a; row <= b; ++row) SelectRowIfAllowed(row);
}

void TcxCustomDataController::SelectAll() {
    if (RowTotal() > 0) SelectRange(0, RowTotal() - 1);
}

int TcxCustomDataController::SelectionAnchor() { return engine_->Selection().AnchorRow(); }

bool TcxCustomDataController::HasSelectionAnchor() { return SelectionAnchor() != -1; }

void TcxCustomDataController::SetSelectionAnchor(int row) { engine_->Selection().SetAnchorRow(row); }

void TcxCustomDataController::SelectFromAnchor(int row, bool keep) {
    if (!HasSelectionAnchor()) return;
    const int anchor = SelectionAnchor();
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    if (!keep) engine_->ClearSelection();
    SelectRange(anchor, row);
    // Put back in case clearing or selecting moved it, so the next call extends from the same row:
    // anchor 4 with row 7 selects 4 to 7, then row 2 without keep selects 2 to 4.
    SetSelectionAnchor(anchor);
}

void TcxCustomDataController::SyncSelectionToFocus() {
    const int row = engine_->FocusedRow();
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    engine_->ClearSelection();
    if (row < 0) return;
    SetSelectionAnchor(row);
    if (multiSelect_) SelectRowIfAllowed(row);
}

void TcxCustomDataController::SelectOnlyFocusedRow() {
    if (!multiSelect_) return;
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    engine_->ClearSelection();
    if (engine_->FocusedRow() >= 0) SelectRowIfAllowed(engine_->FocusedRow());
}

// Bookmark.

void TcxCustomDataController::SaveBookmark() {
    // With no row focused the record is -1, and storing that removes the bookmark.
    const int record = FocusedRecordIndex();
    if (record == bookmarkRecord_) return;
    bookmarkRecord_ = record;
    Change(dccBookmarkChanged);
}

void TcxCustomDataController::DropBookmark() {
    if (!HasBookmark()) return;
    bookmarkRecord_ = -1;
    Change(dccBookmarkChanged);
}

bool TcxCustomDataController::GotoBookmark() { return HasBookmark() && FocusRecordAt(bookmarkRecord_); }

bool TcxCustomDataController::IsBookmarkRow(int row) {
    return HasBookmark() && row >= 0 && row < RowTotal() && engine_->RowInfo(row).RecordIndex == bookmarkRecord_;
}

void TcxCustomDataController::CheckBookmarkOf(int record) {
    if (!HasBookmark()) return;
    // Record indexes end at RecordCount() - 1, so with 9 records a bookmark on 9 is dropped.
    // Passing -1 asks for this range test alone.
    if ((record != -1 && record == bookmarkRecord_) || bookmarkRecord_ >= RecordCount()) {
        bookmarkRecord_ = -1;
        // Only flagged here; it goes out with the next CheckChanges that is not held back.
        changes_ |= dccBookmarkChanged;
    }
}

void TcxCustomDataController::CheckSelectionAndBookmark(int record) {
    TcxDataSelection& selection = engine_->Selection();
    if (selection.Count() > 0) {
        // Without records the list is emptied outright; otherwise records at or past the count are
        // dropped, except while inDeleteSelection_ is set.
        if (RecordCount() == 0)
            selection.ClearAll();
        else if (!inDeleteSelection_) {
            const int count = RecordCount();
            selection.DropMissingRecords([count](int r) { return r < count; });
        }
    }
    CheckBookmarkOf(record);
}

}  // namespace data
