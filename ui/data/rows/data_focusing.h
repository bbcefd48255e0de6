// Where the focus of a row engine is: a row, the record it shows and its
// level (-1 none, a group level, or the number of grouping levels for a
// data row). The engine keeps two: the current focus and the previous one.
#pragma once

namespace data {

class TcxCustomDataControllerInfo;

class TcxDataFocusingInfo {
public:
    explicit TcxDataFocusingInfo(TcxCustomDataControllerInfo* engine) : engine_(engine) {}

    void Reset();
    // No level; the record is `record`.
    void ResetFromController(int record);
    // Copies level, prior record, record and row; clears both flags.
    void Assign(const TcxDataFocusingInfo& source);
    // Same record and level; while a re-sort is pending also the same row.
    bool SameFocus(const TcxDataFocusingInfo& other) const;
    // Level and record from the row (-1 for no row); prior record := record.
    void Rederive();
    // Records were inserted (delta 1) or removed (delta -1) at `index` of
    // the storage: the engine's current and previous focus keep naming
    // their records. A removed record's index goes to the record that
    // takes its place.
    static void RecordsMoved(TcxCustomDataControllerInfo& engine, int index, int delta);

    bool Changed = false;
    int FocusedLevel = -1;
    bool NewItemRowFocused = false;
    int PriorRecord = -1;
    int FocusedRecord = -1;
    int FocusedRow = -1;

private:
    TcxCustomDataControllerInfo* engine_;
};

}  // namespace data
