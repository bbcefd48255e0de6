// Editing through a data controller: what may be edited, the edit values
// of the record being edited, adding, posting and cancelling, and deletion
// with the record that gets the focus afterwards.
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

void TcxCustomDataController::Post(bool force) { provider_->PostEditing(force); }

void TcxCustomDataController::Cancel() {
    if (!provider_->Editing()) return;
    TcxScopedLink<TcxCustomDataController> link(*this);
    if (OnBeforeCancel) OnBeforeCancel(this);
    if (!link.Alive()) return;
    provider_->CancelEditing();
    if (link.Alive() && OnAfterCancel) OnAfterCancel(this);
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
    if (!provider_->Editing())
        Edit();
    else
        provider_->SetChangePending();
    return provider_->Editing();
}

platform::Variant TcxCustomDataController::GetEditValue(int item) {
    TcxCustomDataField* field = FieldOfItem(item);
    if (useNewItemRowForEditing_ && NewItemRowInUse() && !provider_->Editing()) return platform::Variant::Null();
    return provider_->RecordValueChecked(EditingRecordIndexResolved(), field);
}

bool TcxCustomDataController::SetEditValue(int item, const platform::Variant& value, int source) {
    if (!EditItem(item)) return false;
    const int record = provider_->EditingRecord();
    provider_->SetEditValue(record, FieldOfItem(item), source, value);
    // The value is in the record now: nothing is left changing.
    provider_->ClearChangePending();
    DataChanged(0, item, record);
    if (IsImmediatePost()) Post();
    return true;
}

int TcxCustomDataController::EditingRecordIndexResolved() {
    return provider_->Editing() ? provider_->EditingRecord() : EditingRecordIndex();
}

void TcxCustomDataController::DeleteFocused() {
    if (!(AllowedOperations() & 2)) return;
    const int record = FocusedRecordIndex();
    if (record < 0) return;
    provider_->FindNearestRecord();
    nearestRecord_ = provider_->NearestRecord();
    TcxScopedLink<TcxCustomDataController> link(*this);
    try {
        TcxLinkedUpdate<TcxCustomDataController> update(link);
        provider_->DeleteFocused();
        if (!link.Alive()) return;
        // Records after the deleted one moved down by one.
        if (nearestRecord_ > record) --nearestRecord_;
        if (nearestRecord_ >= 0) FocusRecordAt(nearestRecord_);
    } catch (...) {
        if (link.Alive()) nearestRecord_ = FocusedRecordIndex();
        throw;
    }
    if (link.Alive()) nearestRecord_ = -1;
}

void TcxCustomDataController::DeleteSelection() {
    if (!(AllowedOperations() & 2)) return;
    if (!multiSelect_) {
        DeleteFocused();
        return;
    }
    TcxScopedLink<TcxCustomDataController> link(*this);
    inDeleteSelection_ = true;
    try {
        TcxLinkedUpdate<TcxCustomDataController> update(link);
        provider_->DeleteSelected();
    } catch (...) {
        if (link.Alive()) inDeleteSelection_ = false;
        throw;
    }
    if (link.Alive()) inDeleteSelection_ = false;
}

}  // namespace data
