// Sorting and grouping field lists.
#include "ui/data/rows/sorting_lists.h"

#include <algorithm>
#include <string>

#include "platform/rtl/exceptions.h"

namespace data {

// Keeps an ordered list of fields, each with a sort order, and calls OnListChanged once an edit is
// done. PlaceField, ChangeSorting and AppendMissing look a field up with IndexOfField and then go
// through the basic edits, which raise the notice, so one call may raise several. The grouping
// list differs in turning soNone into ascending.
void TcxSortingFieldList::Changed() {
    if (OnListChanged) OnListChanged();
}

void TcxSortingFieldList::CheckPosition(int position) const {
    if (position < 0 || position >= EntryCount())
        throw platform::EListError("List index out of bounds (" + std::to_string(position) + ")");
}

const TcxSortingFieldEntry& TcxSortingFieldList::EntryAt(int position) const {
    CheckPosition(position);
    return entries_[static_cast<std::size_t>(position)];
}

void TcxSortingFieldList::AddEntry(TcxCustomDataField* field, TcxDataSortOrder order) {
    entries_.push_back({field, order});
    Changed();
}

// An index out of range is clamped, not refused: in a list of three, 9 becomes 3 and -2 becomes 0.
void TcxSortingFieldList::InsertEntry(int position, TcxCustomDataField* field, TcxDataSortOrder order) {
    position = std::clamp(position, 0, EntryCount());
    entries_.insert(entries_.begin() + position, {field, order});
    Changed();
}

void TcxSortingFieldList::DeleteEntry(int position) {
    CheckPosition(position);
    entries_.erase(entries_.begin() + position);
    Changed();
}

// `to` is the index in the finished list: moving 0 to 2 in A, B, C erases A and inserts it after
// C, giving B, C, A.
void TcxSortingFieldList::MoveEntry(int from, int to) {
    if (from == to) return;
    CheckPosition(from);
    CheckPosition(to);
    // A copy, because the erase would invalidate a reference.
    const TcxSortingFieldEntry entry = entries_[static_cast<std::size_t>(from)];
    entries_.erase(entries_.begin() + from);
    entries_.insert(entries_.begin() + to, entry);
    Changed();
}

void TcxSortingFieldList::SetEntryOrder(int position, TcxDataSortOrder order) {
    CheckPosition(position);
    auto& entry = entries_[static_cast<std::size_t>(position)];
    // An unchanged order raises no notice, which keeps SyncOrders silent when nothing differs.
    if (entry.SortOrder == order) return;
    entry.SortOrder = order;
    Changed();
}

void TcxSortingFieldList::RemoveField(TcxCustomDataField* field) {
    const int position = IndexOfField(field);
    if (position >= 0) DeleteEntry(position);
}

void TcxSortingFieldList::ClearEntries() {
    while (!entries_.empty()) DeleteEntry(0);
}

// Returns the first match. AddEntry and InsertEntry do not look for duplicates, so their callers
// must check first.
int TcxSortingFieldList::IndexOfField(const TcxCustomDataField* field) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Field == field) return static_cast<int>(i);
    return -1;
}

TcxDataSortOrder TcxSortingFieldList::OrderOfField(const TcxCustomDataField* field) const {
    const int position = IndexOfField(field);
    return position < 0 ? TcxDataSortOrder::soNone : entries_[static_cast<std::size_t>(position)].SortOrder;
}

// Raises the notice without altering an entry, and only for a field in the list.
void TcxSortingFieldList::TouchField(const TcxCustomDataField* field) {
    if (IndexOfField(field) >= 0) Changed();
}

// Fields already present keep their place and order. Passing the list itself adds nothing, so the
// loop's iterators stay valid.
void TcxSortingFieldList::AppendMissing(const TcxSortingFieldList& other) {
    for (const auto& entry : other.entries_)
        if (IndexOfField(entry.Field) < 0) AddEntry(entry.Field, entry.SortOrder);
}

// A negative index removes the field. In a list of three, index 5 puts a new field at 3 but moves
// a present one to 2, as a move adds no entry.
void TcxSortingFieldList::PlaceField(TcxCustomDataField* field, int index) {
    const int position = IndexOfField(field);
    if (index < 0) {
        if (position >= 0) DeleteEntry(position);
    } else if (position < 0) {
        InsertEntry(std::min(index, EntryCount()), field, TcxDataSortOrder::soAscending);
    } else {
        MoveEntry(position, std::min(index, EntryCount() - 1));
    }
}

void TcxSortingFieldList::ChangeSorting(TcxCustomDataField* field, TcxDataSortOrder order) {
    const int position = IndexOfField(field);
    if (position >= 0) {
        if (order == TcxDataSortOrder::soNone)
            DeleteEntry(position);
        else
            SetEntryOrder(position, order);
    } else if (order != TcxDataSortOrder::soNone) {
        AddEntry(field, order);
    }
}

// The base method never sees soNone from here, so it cannot delete: a present field turns
// ascending and an absent one is added.
void TcxGroupingFieldList::ChangeSorting(TcxCustomDataField* field, TcxDataSortOrder order) {
    TcxSortingFieldList::ChangeSorting(field, order == TcxDataSortOrder::soNone ? TcxDataSortOrder::soAscending : order);
}

// Only orders are copied, not positions; a field missing from `sorting` becomes ascending.
void TcxGroupingFieldList::SyncOrders(const TcxSortingFieldList& sorting) {
    for (int i = 0; i < EntryCount(); ++i) {
        const TcxDataSortOrder order = sorting.OrderOfField(FieldAt(i));
        SetEntryOrder(i, order == TcxDataSortOrder::soNone ? TcxDataSortOrder::soAscending : order);
    }
}

}  // namespace data
