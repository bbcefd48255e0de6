// The change notices of a data controller: update locks, the pending change
// flags, the bookkeeping of data changes and the dispatch of notices and
// change events to the view when the last lock is released.
#include "ui/data/controller/controller_update.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/data_storage.h"

namespace data {

// The storage lays out its records once for the items removed in an update.
void TcxCustomDataController::BeginUpdate() {
    // Locks nest by count. The three steps here are undone by EndUpdate, so each call needs its
    // matching EndUpdate before notices flow again.
    ++lockCount_;
    storage_->HoldLayout();
    engine_->LockInfo();
}

void TcxCustomDataController::EndUpdate() {
    if (lockCount_ > 0) {
        // The count falls before the engine is unlocked, because CheckChanges sends nothing while
        // lockCount_ is above zero.
        --lockCount_;
        storage_->ReleaseLayout();
    }
    TcxEngineWork<TcxCustomDataController> work(*this);
    engine_->UnlockInfo();
}

void TcxCustomDataController::ReleaseNotices(bool send) {
    // Lowered first, since CheckChanges returns while heldNotices_ is positive. Without send the
    // flags stay in changes_ until a later check.
    --heldNotices_;
    if (send) CheckChanges();
}

bool TcxCustomDataController::IsUpdating() const { return lockCount_ > 0; }

void TcxCustomDataController::Change(int flags) {
    changes_ |= flags;
    CheckChanges();
}

void TcxCustomDataController::RowsChanged(int changes) {
    changes_ |= changes;
    // The engine forgets it once this report returns.
    if ((changes & dccFocusChanged) && engine_->NewItemRowFocusingChanged()) newItemRowFocusingChanged_ = true;
    CheckChanges();
}

void TcxCustomDataController::CheckChanges() {
    if (lockCount_ > 0 || heldNotices_ > 0 || engine_->InRecalculation()) return;
    // The after-summary work runs before changes_ is read, so flags it leaves there join this
    // dispatch.
    if (summary_ && summary_->AfterSummaryDue()) {
        TcxScopedLink<TcxCustomDataController> link(*this);
        summary_->RunDueAfterSummary();
        if (!link.Alive()) return;
    }
    if (changes_ == 0) return;
    // Copied and cleared before any handler runs, so a change made by a handler starts a fresh set
    // instead of being wiped afterwards.
    const int flags = changes_;
    changes_ = 0;
    DispatchChanges(flags);
}

void TcxCustomDataController::DataChanged(int kind, int item, int record) {
    if (destroying_) return;
    // pendingRecord_ is -1 while no record has been noted and -2 once the pass covers everything.
    // A kind 0 change of item 2 in record 5, followed by one of item 3 in record 5, becomes kind 1
    // with item -1; followed by one in record 7 it becomes kind 4 for all records.
    const bool realRecord = pendingRecord_ != -1;
    if (realRecord && record != pendingRecord_)
        pendingKind_ = 4;
    else if (kind != 0 || pendingItem_ == -1 || item == pendingItem_)
        pendingKind_ = kind;
    else {
        pendingKind_ = 1;
        item = -1;
    }
    if (pendingKind_ == 4 && kind != 4) {
        // Once everything changed, nothing narrower describes the pass.
        item = -1;
        record = -1;
        pendingRecord_ = -2;
    }
    pendingItem_ = item;
    if (pendingRecord_ != -2) pendingRecord_ = record;
    // The clones of a pattern show its data anew.
    if (IsPattern() && masterRelation_)
        RootController()->ResetDetailsOfItem(masterRelation_->RelationOwner());
    else
        changes_ |= dccDataChanged;
    // The removed record itself was looked at when it went (RecordsMoved).
    if (kind == 3) CheckSelectionAndBookmark(-1);
    // A changed value may move its record in the sorted, grouped and
    // filtered rows: every kind rebuilds them.
    TcxEngineWork<TcxCustomDataController> work(*this);
    engine_->DataChanged();
}

bool TcxCustomDataController::NotifyControl(const TcxUpdateControlInfo& info, const TcxDataListenerLink& alive) {
    // False means the handler destroyed the controller: a caller must then leave without touching
    // a member. With no handler set the answer is true.
    if (!UpdateControl) return true;
    inNotifyControl_ = true;
    try {
        UpdateControl(info);
    } catch (...) {
        // After a destruction the flag's memory is gone, so the link is asked before writing it,
        // even while an exception passes through.
        if (alive.Ref) inNotifyControl_ = false;
        throw;
    }
    if (!alive.Ref) return false;
    inNotifyControl_ = false;
    return true;
}

void TcxCustomDataController::DispatchChanges(int flags) {
    TcxScopedLink<TcxCustomDataController> link(*this);
    const TcxDataListenerLink& alive = link.Link();
    // In single-select mode the focused row is the selection.
    if (!multiSelect_ && focusedSelected_ && (flags & dccFocusChanged)) flags |= dccSelectionChanged;
    // A data change takes the place of the layout notice, and either of them takes the place of
    // the single-record notice.
    if (flags & dccDataChanged) {
        if (!SendDataChanged(alive)) return;
    } else if (flags & (dccRowsRecomputed | dccDetailExpansion | dccRowsRecomputed2)) {
        if (!NotifyControl(TcxLayoutChangedInfo(), alive)) return;
    } else if (flags & dccEditingState) {
        if (!NotifyControl(TcxUpdateRecordInfo(engine_->FocusedRecord()), alive)) return;
        CancelSearch();
        if (!alive.Ref) return;
    }
    if ((flags & dccFocusChanged) && !SendFocusNotices(alive)) return;
    if ((flags & dccSelectionChanged) && !SendSelectionNotice(alive)) return;
    if ((flags & dccSearchChanged) && !NotifyControl(TcxSearchChangedInfo(), alive)) return;
    if ((flags & dccBookmarkChanged) && !NotifyControl(TcxBookmarkChangedInfo(), alive)) return;
    if ((flags & dccGroupingChanged) && !OwnerLoading() && OnGroupingChanged) {
        OnGroupingChanged(this);
        if (!alive.Ref) return;
    }
    // The flag keeps a handler that sorts again from being entered a second time.
    if ((flags & dccSortingChanged) && !OwnerLoading() && OnSortingChanged && !inSortingChangedEvent_) {
        TcxLinkedFlag<TcxCustomDataController> nested(link, inSortingChangedEvent_);
        OnSortingChanged(this);
        if (!alive.Ref) return;
    }
    if ((flags & dccDetailReloaded) && DetailMode() == 2)
        if (TcxCustomDataController* pattern = PatternController(); pattern && pattern != this) pattern->Refresh();
}

bool TcxCustomDataController::SendDataChanged(const TcxDataListenerLink& alive) {
    int kind = pendingKind_;
    int item = pendingItem_;
    int record = pendingRecord_ == -2 ? -1 : pendingRecord_;
    // The destructor puts the pending fields back on each way out, a throw included, but only
    // while the controller lives. The values to send were copied above.
    struct Reset {
        TcxCustomDataController& c;
        const TcxDataListenerLink& alive;
        ~Reset() {
            if (!alive.Ref) return;
            c.pendingKind_ = 4;
            c.pendingItem_ = c.pendingRecord_ = -1;
        }
    } reset{*this, alive};
    // newItemRecord_ is 0 until a record is taken, so record 0 never counts as the new-item
    // record.
    const bool newItemRecord = useNewItemRowForEditing_ && record == newItemRecord_ && record != 0;
    // Kind 0 needs an item, and kinds 0 and 1 need a record: item -1 with record 5 goes out as
    // kind 1, item -1 with record -1 as kind 4.
    if (kind == 0 && item == -1) kind = 1;
    if ((kind == 0 || kind == 1) && record == -1 && !newItemRecord) kind = 4;
    return NotifyControl(TcxDataChangedInfo(kind, item, record), alive) &&
           FireDataChangedEvents(kind, item, record, alive);
}

bool TcxCustomDataController::FireDataChangedEvents(int kind, int item, int record, const TcxDataListenerLink& alive) {
    if (OwnerDestroying() || (!OnDataChanged && !OnRecordChanged)) return true;
    // While the owner loads, the events are put off. Loaded then fires OnDataChanged once, however
    // many changes came in, and OnRecordChanged is not made up for.
    if (OwnerLoading()) {
        dataChangedPending_ = true;
        return true;
    }
    dataChangedPending_ = false;
    if (OnRecordChanged && (kind == 0 || kind == 1) && record != -1) {
        OnRecordChanged(this, record, item);
        if (!alive.Ref) return false;
    }
    if (OnDataChanged) OnDataChanged(this);
    return alive.Ref != nullptr;
}

void TcxCustomDataController::Loaded() {
    if (dataChangedPending_) {
        dataChangedPending_ = false;
        TcxScopedLink<TcxCustomDataController> link(*this);
        if (OnDataChanged) OnDataChanged(this);
        if (!link.Alive()) return;
    }
    summary_->Loaded();
}

bool TcxCustomDataController::SendFocusNotices(const TcxDataListenerLink& alive) {
    // The previous focus is the one last reported, however often the focus
    // moved during the pass.
    const TcxDataFocusingInfo& focus = engine_->Focus();
    const int row = focus.FocusedRow;
    const int previousRow = reportedRow_;
    const int recordNow = focus.FocusedRecord;
    const int recordBefore = reportedRecord_;
    const bool changed = newItemRowFocusingChanged_ || engine_->NewItemRowFocusingChanged();
    newItemRowFocusingChanged_ = false;
    // Stored before any notice goes out, so a dispatch nested in a handler compares against the
    // focus being reported now.
    reportedRow_ = row;
    reportedRecord_ = recordNow;
    // Row and record are compared apart: if the focus stays on row 4 but the record there changes
    // from 9 to 12, only the record notice goes out.
    if (row != previousRow && !NotifyControl(TcxFocusedRowChangedInfo(row, previousRow), alive)) return false;
    if ((recordBefore >= 0 || recordNow >= 0 || changed) &&
        !NotifyControl(TcxFocusedRecordChangedInfo(recordNow, recordBefore, row, previousRow, changed), alive))
        return false;
    // A move made by the search itself passes, as FocusPosition sets searchRecord_ before
    // focusing.
    if (searching_ && recordNow != searchRecord_) CancelSearch();
    return alive.Ref != nullptr;
}

bool TcxCustomDataController::SendSelectionNotice(const TcxDataListenerLink& alive) {
    const int count = SelectedRowCount();
    const int row = count == 1 ? SelectedRowIndex(0) : -1;
    std::vector<int> rows;
    // Rows are named only while at most one was and is selected: a move from 3 to 7 gives 3 and 7,
    // staying on 3 gives 3 once. With a larger count on either side the list stays empty.
    if (count <= 1 && previousSelectedCount_ <= 1) {
        if (previousSelectedCount_ == 1 && previousSelectedRow_ != -1) rows.push_back(previousSelectedRow_);
        if (row != -1 && (rows.empty() || rows.front() != row)) rows.push_back(row);
    }
    previousSelectedCount_ = count;
    previousSelectedRow_ = row;
    return NotifyControl(TcxSelectionChangedInfo(std::move(rows)), alive);
}

}  // namespace data
