// The changes the data side of a table-like view puts to its grid: the
// data changed (run at once, even while the grid is locked), a record or
// one of its cells needs repainting, and the focused record moved.
#pragma once

#include <cstdint>

#include "ui/grid/core/grid_changes.h"

namespace grid {

class TcxCustomGridRecord;
class TcxCustomGridTableItem;
class TcxCustomGridTableView;

class TcxGridDataChange : public platform::Derive<TcxGridDataChange, TcxCustomGridViewChange> {
public:
    using Derive::Derive;
    bool IsQueueable() override { return false; }
    void GetCoverKeys(std::vector<TcxGridChangeKey>& keys) override;
    void Execute() override;
};

// Holds its record together with the generation of the view's records: a
// change whose records were dropped since does nothing and equals nothing
// newer, so it never reads a freed record.
class TcxGridRecordChange : public platform::Derive<TcxGridRecordChange, TcxCustomGridViewChange> {
public:
    // With `focusLeft`, the record is known only to have lost the focus.
    TcxGridRecordChange(TcxCustomGridView* view, TcxCustomGridRecord* record, int recordIndex,
                        TcxCustomGridTableItem* item, bool focusLeft = false);
    TcxCustomGridRecord* GridRecord() const { return record_; }
    int RecordIndex() const { return recordIndex_; }
    TcxCustomGridTableItem* Item() const { return item_; }
    // Whether its record still exists.
    bool IsRecordAlive() const;
    bool SameAs(TcxCustomGridChange* change) override;
    std::size_t EqualityHash() override;
    // Covered by a layout, size or data change of its view.
    void GetCoveringKeys(std::vector<TcxGridChangeKey>& keys) override;
    void Execute() override;

private:
    TcxCustomGridRecord* record_;
    int recordIndex_;
    TcxCustomGridTableItem* item_;
    std::uint64_t generation_;
    bool focusLeft_;
};

class TcxGridFocusedRecordChange : public platform::Derive<TcxGridFocusedRecordChange, TcxCustomGridViewChange> {
public:
    TcxGridFocusedRecordChange(TcxCustomGridView* view, int prevFocusedRowIndex, int focusedRowIndex,
                               int prevFocusedRecordIndex, int focusedRecordIndex,
                               bool newItemRecordFocusingChanged);
    int PrevFocusedRowIndex() const { return prevFocusedRowIndex_; }
    int FocusedRowIndex() const { return focusedRowIndex_; }
    int PrevFocusedRecordIndex() const { return prevFocusedRecordIndex_; }
    int FocusedRecordIndex() const { return focusedRecordIndex_; }
    bool NewItemRecordFocusingChanged() const { return newItemRecordFocusingChanged_; }
    bool CanRunLocked() override { return false; }
    // Two moves while the grid was locked are one move from the first's
    // start to the later one's end.
    void MergeWith(TcxCustomGridChange* dropped) override;
    void Execute() override;

private:
    void InvalidateFocusedRecords(TcxCustomGridTableView* view, bool previousLaidOut, bool focusedLaidOut);

    int prevFocusedRowIndex_;
    int focusedRowIndex_;
    int prevFocusedRecordIndex_;
    int focusedRecordIndex_;
    bool newItemRecordFocusingChanged_;
};

}  // namespace grid
