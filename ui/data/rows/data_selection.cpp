// The row selection.
#include "ui/data/rows/data_selection.h"

#include <algorithm>

namespace data {

// Holds the selected rows as entries ordered by row index, each for a record or, at level -1, for
// a group. FindRow searches by halves and depends on that order, so callers insert at the position
// it returns or call SortByRow afterwards. The entry-level methods change the list silently, while
// Add, Delete, ClearSelection and ClearAll also run the callback through Changed. Removing single
// entries also clears the anchor when its row goes.
void TcxDataSelection::InsertEntry(int position, int row, int level, int recordOrGroup) {
    const TcxDataSelectionEntry entry{level, recordOrGroup, row};
    if (position < 0 || position >= Count())
        entries_.push_back(entry);
    else
        entries_.insert(entries_.begin() + position, entry);
}

// The anchor stays, unlike in DeleteEntry; ClearAll resets it too.
void TcxDataSelection::ClearEntries() { entries_.clear(); }

void TcxDataSelection::DeleteEntry(int position) {
    if (position < 0 || position >= Count()) return;
    if (entries_[static_cast<std::size_t>(position)].RowIndex == anchorRow_) ClearAnchor();
    entries_.erase(entries_.begin() + position);
}

void TcxDataSelection::SetEntryCount(int count) {
    count = std::max(count, 0);
    while (Count() > count) DeleteEntry(Count() - 1);
    // Growing from 2 to 4 appends rows 2 and 3 at level 0, each with its own row number as the
    // record.
    while (Count() < count) {
        const int n = Count();
        InsertEntry(-1, n, 0, n);
    }
}

void TcxDataSelection::Add(int position, int row, int level, int recordOrGroup) {
    InsertEntry(position, row, level, recordOrGroup);
    Changed();
}

bool TcxDataSelection::FindRow(int row, int& position) const {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), row,
                               [](const TcxDataSelectionEntry& e, int r) { return e.RowIndex < r; });
    // Set on a miss too, as the place to insert: with rows 2, 5 and 9, row 7 gives position 2 and
    // false.
    position = static_cast<int>(at - entries_.begin());
    return at != entries_.end() && at->RowIndex == row;
}

bool TcxDataSelection::IsRowSelected(int row) const {
    int position;
    return FindRow(row, position);
}

void TcxDataSelection::Changed() {
    if (SelectionCallback) SelectionCallback();
}

void TcxDataSelection::Delete(int position) {
    DeleteEntry(position);
    Changed();
}

void TcxDataSelection::ClearSelection() {
    ClearEntries();
    Changed();
}

void TcxDataSelection::ClearAll() {
    ClearAnchor();
    ClearEntries();
    Changed();
}

int TcxDataSelection::FindGroupEntry(int group) const {
    // A linear scan, as the entries are ordered by row and not by group. The level test matters
    // because a record may have the same number as a group.
    for (int i = 0; i < Count(); ++i)
        if (entries_[static_cast<std::size_t>(i)].Level == -1 && entries_[static_cast<std::size_t>(i)].RecordOrGroup == group)
            return i;
    return -1;
}

int TcxDataSelection::FindRecordEntry(int record) const {
    for (int i = 0; i < Count(); ++i)
        if (entries_[static_cast<std::size_t>(i)].Level != -1 && entries_[static_cast<std::size_t>(i)].RecordOrGroup == record)
            return i;
    return -1;
}

void TcxDataSelection::DeleteEntriesIf(const std::function<bool(const TcxDataSelectionEntry&)>& drop) {
    bool anchorDropped = false;
    std::erase_if(entries_, [&](const TcxDataSelectionEntry& entry) {
        if (!drop(entry)) return false;
        // Only noted here and cleared after the pass, so each entry is compared with the same
        // anchor row.
        anchorDropped |= entry.RowIndex == anchorRow_;
        return true;
    });
    if (anchorDropped) ClearAnchor();
}

void TcxDataSelection::DropMissingRecords(const std::function<bool(int record)>& present) {
    // Group entries stay, as their number is not a record.
    DeleteEntriesIf([&](const TcxDataSelectionEntry& entry) { return entry.Level != -1 && !present(entry.RecordOrGroup); });
}

void TcxDataSelection::SortByRow() {
    // Restores the order FindRow needs; entries with equal rows keep their relative order.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const TcxDataSelectionEntry& a, const TcxDataSelectionEntry& b) { return a.RowIndex < b.RowIndex; });
}

}  // namespace data
