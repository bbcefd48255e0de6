// Editing through a data controller: what may be edited, the edit values
// of the record being edited, adding, posting and cancelling, and deletion
// with the record that gets the focus afterwards.
#include <algorithm>

#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/controller_update.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/data_storage.h"

namespace data {

int TcxCustomDataController::AllowedOperations() {
    int operations = 1 | 4 | 8 | 16;
    if (RecordCount() > 0) operations |= 2;
    return operations;
}

int TcxCustomDataController::EditState() {
    int state = 0;
    if (provider_->Inserting())
        state |= dceInsert;
    else if (provider_->Editing())
        state |= dceEdit;
    if (provider_->ChangePending()) state |= dceChanging;
    if (state & (dceInsert | dceEdit) && provider_->IsModified()) state |= dceModified;
    return state;
}

bool TcxCustomDataController::IsEditing() { return provider_->Editing(); }

void TcxCustomDataController::EditingStateChanged() { changes_ |= dccEditingState; }

void TcxCustomDataController::Append() {
    if (AllowedOperations() & 1) provider_->Append();
}

void TcxCustomDataController::Insert() {
    if (!(AllowedOperations() & 8)) return;
    if (!provider_->Inserting() || provider_->IsModified() || provider_->ChangePending()) ClearSelection();
    provider_->Insert();
}

void TcxCustomDataController::Edit() {
    if (!(AllowedOperations() & 4)) return;
    // Starting an insertion instead raises events.
    TcxScopedLink<TcxCustomDataController> link(*this);
    TcxLinkedUpdate<TcxCustomDataController> update(link);
    provider_->BeginEdit();
}

void TcxCustomDataController::Post(bool force) {
    if (!provider_->Editing()) return;
    TcxScopedLink<TcxCustomDataController> link(*this);
    // A posted record the filter no longer accepts gives the focus away.
    engine_->RequestFocusCheckAfterFiltering();
    const int focused = FocusedRecordIndex();
    provider_->PostEditing(force);
    if (!link.Alive()) return;
    provider_->ResetInsertedRecord();
    // An insertion posted unchanged is cancelled: when it was the focused
    // last record, the record before it takes the focus (not while the row
    // engine is running, which is then moving the focus itself).
    if (focused >= RecordCount() && RecordCount() > 0 && FocusedRecordIndex() < 0 && heldNotices_ == 0)
        FocusRecordAt(RecordCount() - 1);
}

void TcxCustomDataController::Cancel() {
    if (inCancel_ || !provider_->Editing()) return;
    TcxScopedLink<TcxCustomDataController> link(*this);
    const int row = FocusedRowIndex();
    {
        TcxLinkedFlag<TcxCustomDataController> cancelling(link, inCancel_);
        if (OnBeforeCancel) OnBeforeCancel(this);
        if (!link.Alive()) return;
        provider_->CancelEditing();
        if (link.Alive() && OnAfterCancel) OnAfterCancel(this);
    }
    // A removed insertion leaves its row to the record after it, or past
    // the end to the last row; the row engine is not entered again while
    // it is the one running.
    if (!link.Alive() || row < 0 || heldNotices_ > 0 || RowTotal() == 0) return;
    ChangeFocusedRowIndex(std::min(row, RowTotal() - 1));
}

void TcxCustomDataController::PostEditingData() {
    TakeEditorValues();
    provider_->ClearChangePending();
}

void TcxCustomDataController::PostPendingEdit() {
    if (provider_->Editing()) Post();
}

bool TcxCustomDataController::CanFocusRecord(int record) {
    if (provider_->Editing() && record != provider_->EditingRecord()) PostPendingEdit();
    return true;
}

bool TcxCustomDataController::EditItem(int item) {
    CheckItemIndex(item);
    const int record = EditingRecordIndex();
    if (record == NoEditingRecord) return false;
    if (provider_->Editing()) {
        provider_->SetChangePending();
        return true;
    }
    TcxScopedLink<TcxCustomDataController> link(*this);
    Edit();
    return link.Alive() && provider_->Editing();
}

platform::Variant TcxCustomDataController::GetEditValue(int item) {
    TcxCustomDataField* field = FieldOfItem(item);
    if (useNewItemRowForEditing_ && NewItemRowInUse() && !provider_->Editing()) return platform::Variant::Null();
    return provider_->RecordValueChecked(EditingRecordIndexResolved(), field);
}

bool TcxCustomDataController::SetEditValue(int item, const platform::Variant& value, int source) {
    TcxScopedLink<TcxCustomDataController> link(*this);
    if (!EditItem(item)) return false;
    const int record = provider_->EditingRecord();
    provider_->SetEditValue(record, FieldOfItem(item), source, value);
    // The value is in the record now: nothing is left changing.
    provider_->ClearChangePending();
    DataChanged(0, item, record);
    if (link.Alive() && IsImmediatePost()) Post();
    return true;
}

int TcxCustomDataController::EditingRecordIndexResolved() {
    return provider_->Editing() ? provider_->EditingRecord() : EditingRecordIndex();
}

void TcxCustomDataController::FindNearestRecord() {
    nearestRecord_ = -1;
    if (RowTotal() == 0) return;
    const int focused = FocusedRowIndex();
    const int row = std::max(focused, 0);
    if (!multiSelect_ || IsRowSelected(row) || SelectedRowCount() == 0) {
        const int neighbour = engine_->NeighbourRow(row);
        if (neighbour >= 0) nearestRecord_ = engine_->RowInfo(neighbour).RecordIndex;
    } else if (focused >= 0) {
        // The focused record stays: the engine keeps the focus on an index,
        // which records deleted before it would move to another record.
        nearestRecord_ = engine_->RowInfo(focused).RecordIndex;
    }
}

void TcxCustomDataController::FocusNearestRecord() {
    if (nearestRecord_ == -1) {
        if (!IsUpdating() && FocusedRecordIndex() < 0 && RowTotal() > 0) ChangeFocusedRowIndex(RowTotal() - 1);
    } else if (nearestRecord_ >= 0 && nearestRecord_ < RecordCount()) {
        FocusRecordAt(nearestRecord_);
    }
}

// The deleted records go inside one update; the nearest record, kept on
// its record while records go (RecordsMoved), is focused once the rows are
// built again.
void TcxCustomDataController::DeleteFocused() {
    const int row = FocusedRowIndex();
    if (row < 0 || !(AllowedOperations() & 2)) return;
    // A group row deletes every record of its group.
    std::vector<int> records;
    groups_->CollectRowRecords(records, row);
    TcxScopedLink<TcxCustomDataController> link(*this);
    FindNearestRecord();
    try {
        {
            TcxLinkedUpdate<TcxCustomDataController> update(link);
            provider_->DeleteRecords(std::move(records));
        }
        if (!link.Alive()) return;
        FocusNearestRecord();
    } catch (...) {
        if (link.Alive()) nearestRecord_ = FocusedRecordIndex();
        throw;
    }
    if (!link.Alive()) return;
    nearestRecord_ = -1;
    ClearSelection();
}

void TcxCustomDataController::DeleteSelection() {
    if (SelectedRowCount() == 0 || !(AllowedOperations() & 2)) return;
    if (!multiSelect_) {
        DeleteFocused();
        return;
    }
    TcxScopedLink<TcxCustomDataController> link(*this);
    FindNearestRecord();
    try {
        {
            TcxLinkedFlag<TcxCustomDataController> deleting(link, inDeleteSelection_);
            TcxLinkedUpdate<TcxCustomDataController> update(link);
            provider_->DeleteSelected();
        }
        if (!link.Alive()) return;
        FocusNearestRecord();
    } catch (...) {
        if (link.Alive()) nearestRecord_ = FocusedRecordIndex();
        throw;
    }
    if (link.Alive()) nearestRecord_ = -1;
}

}  // namespace data
