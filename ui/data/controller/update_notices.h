// The notices a data controller sends its view when pending changes are
// dispatched: one class per kind of change, told apart by the receiver.
#pragma once

#include <type_traits>
#include <typeinfo>
#include <vector>

namespace data {

class TcxUpdateControlInfo {
public:
    virtual ~TcxUpdateControlInfo() = default;
};

// kind: 0 one value, 1 one record, 2 records added, 3 deleted, 4 all.
class TcxDataChangedInfo final : public TcxUpdateControlInfo {
public:
    TcxDataChangedInfo(int kind, int item, int record) : Kind(kind), ItemIndex(item), RecordIndex(record) {}
    int Kind;
    int ItemIndex;
    int RecordIndex;
};

class TcxLayoutChangedInfo final : public TcxUpdateControlInfo {};

class TcxUpdateRecordInfo final : public TcxUpdateControlInfo {
public:
    explicit TcxUpdateRecordInfo(int record) : RecordIndex(record) {}
    int RecordIndex;
};

class TcxFocusedRowChangedInfo final : public TcxUpdateControlInfo {
public:
    TcxFocusedRowChangedInfo(int row, int previous) : FocusedRowIndex(row), PrevFocusedRowIndex(previous) {}
    int FocusedRowIndex;
    int PrevFocusedRowIndex;
};

class TcxFocusedRecordChangedInfo final : public TcxUpdateControlInfo {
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
class TcxSelectionChangedInfo final : public TcxUpdateControlInfo {
public:
    explicit TcxSelectionChangedInfo(std::vector<int> rows) : RowIndexes(std::move(rows)) {}
    std::vector<int> RowIndexes;
};

class TcxSearchChangedInfo final : public TcxUpdateControlInfo {};
class TcxBookmarkChangedInfo final : public TcxUpdateControlInfo {};
class TcxGroupingChangingInfo final : public TcxUpdateControlInfo {};

// The notice as kind T, or null. Every kind is a final class, so a notice is
// a T exactly when its own type is T: a receiver asking kind after kind of
// every notice needs no run-time type search for that.
template <class T>
const T* NoticeAs(const TcxUpdateControlInfo& info) {
    static_assert(std::is_final_v<T>, "a notice kind must be a final class");
    return typeid(info) == typeid(T) ? static_cast<const T*>(&info) : nullptr;
}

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
