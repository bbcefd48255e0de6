// The selected rows of a row engine: entries kept in row order (a group row
// holds its group index, a data row its record index), the anchor row, and
// a callback fired after every change.
#pragma once

#include <functional>
#include <vector>

namespace data {

struct TcxDataSelectionEntry {
    // -1: a group row.
    int Level;
    int RecordOrGroup;
    int RowIndex;
};

class TcxDataSelection {
public:
    virtual ~TcxDataSelection() = default;

    virtual void ClearAnchor() { anchorRow_ = -1; }
    // position -1 appends.
    virtual void InsertEntry(int position, int row, int level, int recordOrGroup);
    virtual void ClearEntries();
    // Clears the anchor when the entry was on the anchor row.
    virtual void DeleteEntry(int position);
    virtual void SetEntryCount(int count);
    virtual void Add(int position, int row, int level, int recordOrGroup);
    // True and the position when the row is selected; else false and the
    // position to insert it at.
    virtual bool FindRow(int row, int& position) const;

    int AnchorRow() const { return anchorRow_; }
    void SetAnchorRow(int row) { anchorRow_ = row; }
    int Count() const { return static_cast<int>(entries_.size()); }
    const TcxDataSelectionEntry& Entry(int position) const { return entries_.at(static_cast<std::size_t>(position)); }
    TcxDataSelectionEntry& Entry(int position) { return entries_.at(static_cast<std::size_t>(position)); }
    bool IsRowSelected(int row) const;

    // Deletes and fires the callback.
    void Delete(int position);
    void ClearSelection();
    void ClearAll();
    int FindGroupEntry(int group) const;
    int FindRecordEntry(int record) const;
    // Deletes the entries `drop` answers true for, in one pass; the anchor
    // is cleared when one of them was on the anchor row, as DeleteEntry
    // does.
    void DeleteEntriesIf(const std::function<bool(const TcxDataSelectionEntry&)>& drop);
    // Deletes data-row entries whose record `present` denies.
    void DropMissingRecords(const std::function<bool(int record)>& present);
    void SortByRow();
    void Changed();

    std::function<void()> SelectionCallback;

private:
    int anchorRow_ = -1;
    std::vector<TcxDataSelectionEntry> entries_;
};

}  // namespace data
