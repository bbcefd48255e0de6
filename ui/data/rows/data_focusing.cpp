// The focus of a row engine.
#include "ui/data/rows/data_focusing.h"

#include "ui/data/rows/row_engine.h"

namespace data {

// Keeps a focus, held as row, record and level, in step with the engine's rows: Rederive reads
// level and record back from the row, SameFocus compares two states, and RecordsMoved shifts
// stored record indexes when the storage gains or loses a record.
void TcxDataFocusingInfo::Reset() {
    FocusedLevel = -1;
    FocusedRecord = -1;
    FocusedRow = -1;
}

void TcxDataFocusingInfo::ResetFromController(int record) {
    FocusedLevel = -1;
    FocusedRecord = record;
}

void TcxDataFocusingInfo::Assign(const TcxDataFocusingInfo& source) {
    FocusedLevel = source.FocusedLevel;
    PriorRecord = source.PriorRecord;
    FocusedRecord = source.FocusedRecord;
    FocusedRow = source.FocusedRow;
    Changed = false;
    NewItemRowFocused = false;
}

bool TcxDataFocusingInfo::SameFocus(const TcxDataFocusingInfo& other) const {
    if (FocusedRecord != other.FocusedRecord || FocusedLevel != other.FocusedLevel) return false;
    // A changed row number alone counts as a different focus only while icSorting is pending.
    return !(engine_->Pending() & icSorting) || FocusedRow == other.FocusedRow;
}

void TcxDataFocusingInfo::Rederive() {
    // Taken before the range check, so the old record is remembered even when the row is gone.
    PriorRecord = FocusedRecord;
    if (FocusedRow < 0 || FocusedRow >= engine_->RowCount()) {
        FocusedRow = -1;
        FocusedLevel = -1;
        FocusedRecord = -1;
        return;
    }
    const TcxRowDescription info = engine_->RowInfo(FocusedRow);
    FocusedLevel = info.Level;
    FocusedRecord = info.RecordIndex;
}

void TcxDataFocusingInfo::RecordsMoved(TcxCustomDataControllerInfo& engine, int index, int delta) {
    // Removing record 3 leaves a stored 3 alone and turns 4 into 3; inserting at 3 turns 3 into 4.
    const int from = delta < 0 ? index + 1 : index;
    for (TcxDataFocusingInfo* focus : {&engine.focus_, &engine.previousFocus_})
        for (int* record : {&focus->FocusedRecord, &focus->PriorRecord})
            if (*record >= from) *record += delta;
}

}  // namespace data
