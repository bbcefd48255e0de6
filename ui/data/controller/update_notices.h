// The notices a data controller sends its view when pending changes are
// dispatched: one class per kind of change, told apart by the receiver.
#pragma once

#include <vector>

namespace data {

class TcxUpdateControlInfo {
public:
    virtual ~TcxUpdateControlInfo() = default;
};

// kind: 0 one value, 1 one record, 2 records added, 3 deleted, 4 all.
class TcxDataChangedInfo : public TcxUpdateControlInfo {
public:
    TcxDataChangedInfo(int kind, int item, int record) : Kind(kind), ItemIndex(item), RecordIndex(record) {}
    int Kind;
    int ItemIndex;
    int RecordIndex;
};

class TcxLayoutChangedInfo : public TcxUpdateControlInfo {};

class TcxUpdateRecordInfo : public TcxUpdateControlInfo {
public:
    explicit TcxUpdateRecordInfo(int record) : RecordIndex(record) {}
    int RecordIndex;
};

class TcxFocusedRowChangedInfo : public TcxUpdateControlInfo {
public:
    TcxFocusedRowChangedInfo(int row, int previous) : FocusedRowIndex(row), PrevFocusedRowIndex(previous) {}
    int FocusedRowIndex;
    int PrevFocusedRowIndex;
};

class TcxFocusedRecordChangedInfo : public TcxUpdateControlInfo {
public:
    TcxFocusedRecordChangedInfo(int record, int previousRecord, int row, int previousRow, bool newItemRowChanged)
        : FocusedRecordIndex(record), PrevFocusedRecordIndex(previousRecord), FocusedRowIndex(row),
          PrevFocusedRowIndex(previousRow), NewItemRowFocusingChanged(newItemRowChanged) {}
    int FocusedRecordIndex;
    int PrevFocusedRecordIndex;
    int FocusedRowIndex;
    int PrevFocusedRowIndex;
    bool NewItemRowFocusingChanged;
};

// An empty list: any row may have changed.
class TcxSelectionChangedInfo : public TcxUpdateControlInfo {
public:
    explicit TcxSelectionChangedInfo(std::vector<int> rows) : RowIndexes(std::move(rows)) {}
    std::vector<int> RowIndexes;
};

class TcxSearchChangedInfo : public TcxUpdateControlInfo {};
class TcxBookmarkChangedInfo : public TcxUpdateControlInfo {};
class TcxGroupingChangingInfo : public TcxUpdateControlInfo {};

// Pending change flags of a controller.
enum TcxDataControllerChange : int {
    dccRowsRecomputed = 0x0001,
    dccDataChanged = 0x0002,
    dccFocusChanged = 0x0004,
    dccSelectionChanged = 0x0008,
    dccDetailExpansion = 0x0010,
    dccRowsRecomputed2 = 0x0020,
    dccSearchChanged = 0x0040,
    dccSortingChanged = 0x0080,
    dccGroupingChanged = 0x0100,
    dccDetailReloaded = 0x0200,
    dccBookmarkChanged = 0x0400,
    dccEditingState = 0x0800,
};

}  // namespace data
