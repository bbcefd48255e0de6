// The editing protocol of a data controller on its record storage.
#include "ui/data/rows/data_provider.h"

#include <algorithm>

#include "ui/data/rows/data_errors.h"
#include "ui/data/rows/data_fields.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/value_defs.h"

namespace data {

// Runs one edit at a time on a record storage: an edit or insertion begins, values change, then it
// is posted or cancelled. editingRecord_ names the open record, and isInserting_, changePending_
// and isModified_ decide how it ends; editing an existing record also makes a saved copy, from
// which cancelling restores it. The host supplies storage, rows and focus, and is told of events
// and data changes. A handler may destroy the provider, so the shared alive_ flag is copied before
// calling out and tested afterwards.
void TcxDataProviderHost::BeginProviderUpdate() {}
void TcxDataProviderHost::EndProviderUpdate() {}
bool TcxDataProviderHost::NewItemRowForEditing() { return false; }
bool TcxDataProviderHost::NewItemRowFocused() { return false; }
int TcxDataProviderHost::NewItemRecord() { return -1; }
void TcxDataProviderHost::FocusRecord(int) {}
void TcxDataProviderHost::FocusRowForced(int row) { ProviderRows()->ChangeFocusedRow(row, true); }
void TcxDataProviderHost::StoreValue(int record, TcxCustomDataField* field, const platform::Variant& value) {
    ProviderStorage()->StoreValue(record, field->StorageDef(), value);
}
void TcxDataProviderHost::TakeEditorValues() {}
void TcxDataProviderHost::ProviderEvent(TcxProviderEvent, int) {}
void TcxDataProviderHost::EditingStateChanged() {}
void TcxDataProviderHost::ProviderDataChanged(int, int, int) {}
void TcxDataProviderHost::RecordRemoved(int) {}
TcxDataControllerOptions TcxDataProviderHost::ProviderOptions() { return cxDefaultDataControllerOptions; }
bool TcxDataProviderHost::MultiSelect() { return false; }

namespace {

// Closes the host's update bracket also when the work inside fails, but
// not once a handler inside destroyed the host.
class ProviderUpdate {
public:
    ProviderUpdate(TcxDataProviderHost* host, std::shared_ptr<bool> alive) : host_(host), alive_(std::move(alive)) {
        host_->BeginProviderUpdate();
    }
    // Destructors are noexcept by default, so without noexcept(false) an exception from
    // EndProviderUpdate would end the program.
    ~ProviderUpdate() noexcept(false) {
        if (*alive_) host_->EndProviderUpdate();
    }
    ProviderUpdate(const ProviderUpdate&) = delete;
    ProviderUpdate& operator=(const ProviderUpdate&) = delete;

private:
    TcxDataProviderHost* host_;
    std::shared_ptr<bool> alive_;
};

}  // namespace

TcxCustomDataProvider::TcxCustomDataProvider(TcxDataProviderHost* host) : host_(host) {}

TcxCustomDataProvider::~TcxCustomDataProvider() {
    *alive_ = false;
    // Reaches the storage through the host when a copy is held, so both have to outlive the
    // provider.
    DropSavedCopy();
}

// The flag is copied first because the member itself is gone if the handler destroys the provider.
// After a false result no member may be touched.
bool TcxCustomDataProvider::Raise(TcxProviderEvent event, int record) {
    const std::shared_ptr<bool> alive = alive_;
    host_->ProviderEvent(event, record);
    return *alive;
}

void TcxCustomDataProvider::CopyRecord(int from, int to) {
    TcxDataStorage* storage = host_->ProviderStorage();
    for (TcxValueDef* def : storage->ValueDefs()->List()) {
        // Objects belong to their record.
        if (def->TypeClass() == TcxObjectValueType::Class()) continue;
        storage->StoreValue(to, def, storage->FetchValue(from, def));
        if (def->KeepsText()) storage->StoreDisplayText(to, def, storage->FetchText(from, def));
    }
}

void TcxCustomDataProvider::CreateSavedCopy(int record) {
    // Zero stands for no copy; a copy already held is overwritten rather than joined by a second
    // one.
    if (savedCopy_ == 0) savedCopy_ = host_->ProviderStorage()->TakeInternalRecord();
    CopyRecord(record, savedCopy_);
}

void TcxCustomDataProvider::DropSavedCopy() {
    if (savedCopy_ == 0) return;
    const int copy = savedCopy_;
    // Cleared before the deletion, so a nested call finds nothing left to drop.
    savedCopy_ = 0;
    host_->ProviderStorage()->DeleteStoredRecord(copy);
}

void TcxCustomDataProvider::BeginEdit() {
    // On the new item row an edit is an insertion; the isInserting_ test keeps one already begun
    // from starting again.
    if (host_->NewItemRowForEditing() && host_->NewItemRowFocused() && !isInserting_) {
        BeginInsert(false);
        return;
    }
    TcxCustomDataControllerInfo* rows = host_->ProviderRows();
    const int record = rows->FocusedRecord();
    if (record < 0 || Editing()) return;
    editingRecord_ = record;
    precedingRecord_ = followingRecord_ = NoEditingRecord;
    const int row = rows->FocusedRow();
    const int count = rows->RowCount();
    if (row >= 0 && row < count) {
        // Only one neighbour is noted: the record of the row below, or on the last row that of the
        // row above. A single row notes its own record.
        if (row < count - 1)
            followingRecord_ = rows->RowInfo(row + 1).RecordIndex;
        else
            precedingRecord_ = rows->RowInfo(row > 0 ? row - 1 : row).RecordIndex;
    }
    // Always a saved copy: cancelling restores every value from it.
    if (!isInserting_) CreateSavedCopy(record);
    host_->EditingStateChanged();
}

void TcxCustomDataProvider::AssignNewRecordValues(int record, int placedAt) {
    TcxCustomDataControllerInfo* rows = host_->ProviderRows();
    // Sharing the neighbour's grouping values lets the new record fall into the same group.
    // placedAt is -1 for the new item row and when no record is visible, and then nothing is
    // copied.
    if ((host_->ProviderOptions() & dcoAssignGroupingValues) && placedAt >= 0) {
        TcxDataStorage* storage = host_->ProviderStorage();
        const TcxGroupingFieldList& grouping = rows->GroupingFields();
        for (int i = 0; i < grouping.EntryCount(); ++i) {
            TcxCustomDataField* field = grouping.FieldAt(i);
            host_->StoreValue(record, field, storage->FetchValue(placedAt, field->StorageDef()));
        }
    }
    Raise(TcxProviderEvent::NewRecord, record);
}

void TcxCustomDataProvider::BeginInsert(bool append) {
    // An insertion nobody has changed yet already is what the call asks for.
    if (Inserting() && !isModified_) return;
    const std::shared_ptr<bool> alive = alive_;
    if (Editing()) {
        // Comes before the flags are read, as a value stored through SetEditValue sets isModified_
        // and so turns a cancel into a post.
        host_->TakeEditorValues();
        if (!*alive) return;
        if (changePending_ || isModified_)
            PostEditing(false);
        else
            CancelEditing();
        if (!*alive) return;
    }
    // Raised before the storage is touched, so a handler that throws leaves no new record behind.
    if (!Raise(TcxProviderEvent::BeforeInsert, -1)) return;
    TcxCustomDataControllerInfo* rows = host_->ProviderRows();
    TcxDataStorage* storage = host_->ProviderStorage();
    int record;
    {
        ProviderUpdate update(host_, alive);
        int placedAt = -1;
        precedingRecord_ = followingRecord_ = NoEditingRecord;
        const int focused = rows->FocusedRecord();
        if (host_->NewItemRowForEditing() && host_->NewItemRowFocused()) {
            // No stored record is made for the new item row here; if its index is negative,
            // PostEditing appends one.
            record = host_->NewItemRecord();
        } else if (append || focused < 0) {
            const std::vector<int>& visible = rows->VisibleRecords();
            record = storage->AppendStoredRecord();
            if (!visible.empty()) placedAt = precedingRecord_ = visible.back();
            else precedingRecord_ = record;
        } else {
            storage->InsertStoredRecord(focused);
            // With record 4 focused, the new record becomes 4 and the old one is found at 5.
            record = focused;
            // Storage indexes from the focused record on moved by one.
            placedAt = followingRecord_ = focused + 1;
        }
        editingRecord_ = record;
        AssignNewRecordValues(record, placedAt);
        if (!*alive) return;
        // The flags are set after the NewRecord handler has run, so values it stored through
        // SetEditValue do not count as a change and an insertion left alone is still cancelled on
        // posting.
        changePending_ = false;
        isInserting_ = true;
        isModified_ = false;
        host_->ProviderDataChanged(2, -1, record);
    }
    if (!*alive) return;
    // Outside the bracket, so the host has been told of the new record before the focus moves to
    // it.
    host_->FocusRecord(record);
    if (!*alive) return;
    host_->EditingStateChanged();
    Raise(TcxProviderEvent::AfterInsert, record);
}

void TcxCustomDataProvider::RecordInserted(int index) {
    // An insertion at 3 turns 5 into 6. Negative indexes, NoEditingRecord among them, name no
    // place in the storage order and stay.
    for (int* record : {&editingRecord_, &precedingRecord_, &followingRecord_, &insertedRecord_})
        if (*record >= 0 && *record >= index) ++*record;
}

void TcxCustomDataProvider::PostEditing(bool force) {
    if (!Editing()) return;
    const std::shared_ptr<bool> alive = alive_;
    int posted = -1;
    {
        ProviderUpdate update(host_, alive);
        host_->TakeEditorValues();
        if (!*alive) return;
        // An edit of an existing record is posted even when nothing changed; only an untouched
        // insertion needs force.
        if (!isInserting_ || isModified_ || force) {
            if (!Raise(TcxProviderEvent::BeforePost, editingRecord_)) return;
            // Kept apart because EndEditingState resets editingRecord_ before the change and
            // AfterPost are reported.
            posted = editingRecord_;
            if (isInserting_ && editingRecord_ < 0) {
                TcxDataStorage* storage = host_->ProviderStorage();
                // While the count is above zero, a PostEditing reached from inside the append does
                // not report a data change.
                ++lockCount_;
                insertedRecord_ = storage->AppendStoredRecord();
                --lockCount_;
                // Has to come before EndEditingState, which deletes the record with the negative
                // index.
                CopyRecord(editingRecord_, insertedRecord_);
                posted = insertedRecord_;
            }
            EndEditingState();
        } else {
            // An insertion left as it was is no record: it is cancelled.
            if (!Raise(TcxProviderEvent::BeforeCancel, -1)) return;
            CancelEditing();
            if (!*alive || !Raise(TcxProviderEvent::AfterCancel, -1)) return;
        }
        if (lockCount_ == 0) host_->ProviderDataChanged(1, -1, posted);
    }
    // Still -1 after a cancelled insertion, which has raised AfterCancel instead.
    if (*alive && posted != -1) Raise(TcxProviderEvent::AfterPost, posted);
}

void TcxCustomDataProvider::CancelEditing() {
    TcxDataStorage* storage = host_->ProviderStorage();
    const std::shared_ptr<bool> alive = alive_;
    bool removed = false;
    {
        ProviderUpdate update(host_, alive);
        const int record = editingRecord_;
        // A negative index counts only if it is the host's new item record; NoEditingRecord and
        // indexes past the end leave nothing to undo.
        const bool exists = record != NoEditingRecord && record < storage->RecordCount() &&
                            (record >= 0 || record == host_->NewItemRecord());
        if (exists) {
            if (isInserting_) {
                // A negative record is left for EndEditingState to delete.
                if (record >= 0) {
                    storage->DeleteStoredRecord(record);
                    host_->RecordRemoved(record);
                    removed = true;
                    host_->ProviderDataChanged(3, -1, record);
                }
            } else if (savedCopy_ != 0) {
                CopyRecord(savedCopy_, record);
                host_->ProviderDataChanged(1, -1, record);
            }
        }
        // Runs even when the record no longer exists, so the flags and the saved copy are always
        // cleared up here.
        EndEditingState();
    }
    if (removed && *alive) {
        TcxCustomDataControllerInfo* rows = host_->ProviderRows();
        // If the last row went, the focus moves to the new last row, or to -1 when no rows are
        // left.
        if (rows->FocusedRow() >= rows->RowCount()) host_->FocusRowForced(rows->RowCount() - 1);
    }
}

void TcxCustomDataProvider::EndEditingState() {
    // NoEditingRecord is itself negative and has to be ruled out before the sign test.
    if (editingRecord_ != NoEditingRecord && editingRecord_ < 0) host_->ProviderStorage()->DeleteStoredRecord(editingRecord_);
    editingRecord_ = precedingRecord_ = followingRecord_ = NoEditingRecord;
    isInserting_ = changePending_ = isModified_ = false;
    DropSavedCopy();
    // Told last, so the host already finds the provider without an edit.
    host_->EditingStateChanged();
}

void TcxCustomDataProvider::SetEditValue(int record, TcxCustomDataField* field, int kind, const platform::Variant& value) {
    platform::Variant stored = value;
    // Only kind 1 turns an empty string into Null; other kinds store it as it is.
    if (kind == 1 && value.IsStr() && value.ToString().empty()) stored = platform::Variant::Null();
    host_->StoreValue(record, field, stored);
    // Set without comparing old and new, so storing an equal value also counts as a change.
    isModified_ = true;
}

void TcxCustomDataProvider::StartChange(int record) {
    const std::shared_ptr<bool> alive = alive_;
    // The focus has to move first, since BeginEdit opens whichever record is focused.
    host_->FocusRecord(record);
    if (!*alive) return;
    if (!Editing()) BeginEdit();
    if (!*alive) return;
    // Marks a change begun but perhaps not stored yet; BeginInsert then calls PostEditing rather
    // than CancelEditing.
    changePending_ = true;
}

platform::Variant TcxCustomDataProvider::RecordValueChecked(int record, TcxCustomDataField* field) const {
    // Other negative indexes pass, as the new item's record may have one.
    if (record == NoEditingRecord) cxDataControllerError(cxSDataRecordIndexError);
    return host_->ProviderStorage()->FetchValue(record, field->StorageDef());
}

void TcxCustomDataProvider::FindNearestRecord() {
    nearestRecord_ = -1;
    TcxCustomDataControllerInfo* rows = host_->ProviderRows();
    const int row = rows->FocusedRow();
    if (BufferedMode() || row < 0) return;
    // A focused row outside an existing multi-selection keeps its own record. In the other cases
    // the neighbouring row's record is taken, or -1 if there is no neighbour.
    if (!host_->MultiSelect() || rows->IsRowSelected(row) || rows->SelectedCount() == 0) {
        const int neighbour = rows->NeighbourRow(row);
        nearestRecord_ = neighbour >= 0 ? rows->RowInfo(neighbour).RecordIndex : -1;
    } else {
        nearestRecord_ = rows->FocusedRecord();
    }
}

void TcxCustomDataProvider::DeleteFocused() {
    const int record = host_->ProviderRows()->FocusedRecord();
    if (record < 0) return;
    DeleteRecords({record});
}

void TcxCustomDataProvider::DeleteRecords(std::vector<int> records, bool selectionDelete) {
    // The loop below deletes from the highest index down, so that the lower ones stay valid: with
    // 2 and 5, removing 5 first leaves 2 in place. A duplicate would delete the record that moved
    // into the gap.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    TcxDataStorage* storage = host_->ProviderStorage();
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [storage](int r) { return r < 0 || r >= storage->RecordCount(); }),
                  records.end());
    if (records.empty()) return;
    // Indexes shift when records go: an edit in progress ends first.
    const std::shared_ptr<bool> alive = alive_;
    if (Editing()) {
        // Read before CancelEditing, which resets both the flag and the index.
        const int inserted = Inserting() && editingRecord_ >= 0 ? editingRecord_ : -1;
        CancelEditing();
        if (!*alive) return;
        // A cancelled insertion took its record along, and the records after
        // it moved up by one.
        if (inserted >= 0) {
            // With 3 as the cancelled insertion, a request for 2, 3 and 6 becomes 2 and 5.
            records.erase(std::remove(records.begin(), records.end(), inserted), records.end());
            for (int& record : records)
                if (record > inserted) --record;
            if (records.empty()) return;
        }
    }
    ProviderUpdate update(host_, alive);
    // A handler may refuse a record: those already gone stay gone, and the
    // rows, selection and focus are rebuilt for them before the refusal
    // goes on to the caller.
    std::size_t removed = 0;
    int lastRemoved = -1;
    // Reports the whole batch once, naming the record when exactly one went and -1 when several
    // did. If none went, the selection stays as it was.
    auto finish = [&] {
        if (removed == 0) return;
        if (selectionDelete) host_->ProviderRows()->ClearSelection();
        host_->ProviderDataChanged(3, -1, removed == 1 ? lastRemoved : -1);
    };
    try {
        for (auto at = records.rbegin(); at != records.rend(); ++at) {
            // A destroyed provider ends the loop without finish, which would use its members.
            if (!Raise(TcxProviderEvent::BeforeDelete, *at)) return;
            // The handler may have deleted records itself.
            if (*at >= storage->RecordCount()) continue;
            storage->DeleteStoredRecord(*at);
            ++removed;
            lastRemoved = *at;
            host_->RecordRemoved(*at);
            if (!Raise(TcxProviderEvent::AfterDelete, *at)) return;
        }
    } catch (...) {
        // The exception is passed on even if the provider is gone; only the reporting is skipped.
        if (*alive) finish();
        throw;
    }
    finish();
}

void TcxCustomDataProvider::DeleteSelected() {
    TcxCustomDataControllerInfo* rows = host_->ProviderRows();
    const std::vector<int>& visible = rows->VisibleRecords();
    std::vector<int> records;
    for (int i = 0; i < rows->SelectedCount(); ++i) {
        const TcxDataSelectionEntry& entry = rows->Selection().Entry(i);
        // Level -1 marks a group entry, whose records are all collected; other entries name a
        // record directly. A record reached both ways is reduced to one by DeleteRecords.
        if (entry.Level != -1) {
            records.push_back(entry.RecordOrGroup);
            continue;
        }
        const int first = rows->Groups().FirstRecordPosition(entry.RecordOrGroup);
        const int last = rows->Groups().LastRecordPosition(entry.RecordOrGroup);
        // Group positions index the visible records, not the storage, hence the lookup. A first
        // position of -1 ends the loop at once.
        for (int position = first; position >= 0 && position <= last; ++position)
            records.push_back(visible[static_cast<std::size_t>(position)]);
    }
    DeleteRecords(std::move(records), true);
}

}  // namespace data
