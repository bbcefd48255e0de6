// The row engine: locking and marking, sorting and grouping changes, the
// row model, expansion, focus and selection.
#include "ui/data/rows/row_engine.h"

#include <algorithm>

#include "ui/data/rows/data_errors.h"
#include "ui/data/rows/row_engine_host.h"

namespace data {

// The callbacks capture `this`, so the object must keep its address while they are set. They only
// note in changes_ what an edit of a list made stale; the recalculation waits for the next
// ApplyChanges.
TcxCustomDataControllerInfo::TcxCustomDataControllerInfo(TcxRowEngineHost* host)
    : host_(host), focus_(this), previousFocus_(this), selection_(std::make_unique<TcxDataSelection>()) {
    sorting_.OnListChanged = [this] { SortingListChanged(); };
    grouping_.OnListChanged = [this] { GroupingListChanged(); };
    selection_->SelectionCallback = [this] { SelectionChanged(); };
}

// The callbacks go first, so that a list reporting a change while the members are destroyed no
// longer reaches this object.
TcxCustomDataControllerInfo::~TcxCustomDataControllerInfo() {
    sorting_.OnListChanged = nullptr;
    grouping_.OnListChanged = nullptr;
    selection_->SelectionCallback = nullptr;
}

// Locks nest: the recalculation runs once, at the outermost unlock, for all the bits gathered
// meanwhile. An unlock without a lock leaves the count at 0 and still applies what is pending.
void TcxCustomDataControllerInfo::UnlockInfo() {
    if (lockCount_ > 0) --lockCount_;
    ApplyChanges();
}

void TcxCustomDataControllerInfo::ApplyChanges() {
    // While locked, or when called from inside a recalculation, nothing runs and the bits stay in
    // changes_ for a later call.
    if (changes_ != 0 && lockCount_ == 0 && !inRecalculation_) Recalculate();
}

void TcxCustomDataControllerInfo::Mark(int bits) {
    changes_ |= bits;
    ApplyChanges();
}

void TcxCustomDataControllerInfo::SortingListChanged() { changes_ |= icSorting; }

// Group rows are built over sorted records, so a new grouping makes the order and the summaries
// stale as well.
void TcxCustomDataControllerInfo::GroupingListChanged() { changes_ |= icGrouping | icSorting | icSummary; }

void TcxCustomDataControllerInfo::SelectionChanged() { changes_ |= icSelection; }

// Regrouping and resorting are asked for only when there is something to group or sort by. With
// one sorting entry, no grouping and an unchanged buffered structure, the bits are icRecords,
// icSummary and icSorting.
void TcxCustomDataControllerInfo::DataChanged() {
    int bits = icRecords;
    if (!host_->BufferedModeStructureChanged()) bits |= icSummary;
    if (grouping_.EntryCount() > 0) bits |= icGrouping;
    if (grouping_.EntryCount() > 0 || sorting_.EntryCount() > 0) bits |= icSorting;
    Mark(bits);
}

void TcxCustomDataControllerInfo::FocusedRecordReset() {
    focus_.ResetFromController(host_->ControllerFocusedRecord());
    Mark(icFocusedRecord);
}

void TcxCustomDataControllerInfo::ValuesChanged(bool redrawOnly) { Mark(redrawOnly ? icValues : icValues | icSummary); }

void TcxCustomDataControllerInfo::LayoutChanged() {
    changes_ |= icValues;
    if (!inRecalculation_) ApplyChanges();
}

// Marks only and applies nothing: the caller must reach ApplyChanges itself, usually through
// UnlockInfo.
void TcxCustomDataControllerInfo::ExpandingChanged() {
    changes_ |= icExpanding;
    expanded_ = true;
}

void TcxCustomDataControllerInfo::FocusChangePending(bool previousToo) {
    changes_ |= icFocusPending;
    focusChangePending_ = true;
    if (previousToo) previousFocus_.Changed = true;
}

// The lock joins the edits of both lists into one recalculation. The grouping takes its orders
// from the sorting list, so SyncOrders has to follow the change of sorting.
void TcxCustomDataControllerInfo::SortByField(TcxCustomDataField* field, TcxDataSortOrder order) {
    LockInfo();
    sorting_.ChangeSorting(field, order);
    grouping_.SyncOrders(sorting_);
    sortingChanged_ = true;
    UnlockInfo();
}

void TcxCustomDataControllerInfo::MoveSortingField(TcxCustomDataField* field, int index) {
    const int from = sorting_.IndexOfField(field);
    if (from < 0) return;
    // The clamp has a valid range because finding the field proves that the list holds at least
    // one entry.
    index = std::clamp(index, 0, sorting_.EntryCount() - 1);
    if (index == from) return;
    LockInfo();
    sorting_.MoveEntry(from, index);
    sortingChanged_ = true;
    UnlockInfo();
}

void TcxCustomDataControllerInfo::ClearSorting(bool keepGrouping) {
    const int before = sorting_.EntryCount();
    LockInfo();
    if (keepGrouping) {
        // Runs backwards so that a deletion does not shift the entries still to be visited. With
        // A, B, C sorted and B grouped, C goes first, then A, and B stays.
        for (int i = sorting_.EntryCount() - 1; i >= 0; --i)
            if (grouping_.IndexOfField(sorting_.FieldAt(i)) < 0) sorting_.DeleteEntry(i);
    } else {
        sorting_.ClearEntries();
    }
    grouping_.SyncOrders(sorting_);
    // Entries are only removed here, so comparing the counts is enough to tell whether the sorting
    // changed.
    if (sorting_.EntryCount() != before) sortingChanged_ = true;
    UnlockInfo();
}

void TcxCustomDataControllerInfo::GroupByField(TcxCustomDataField* field, int index) {
    LockInfo();
    grouping_.PlaceField(field, index);
    grouping_.SyncOrders(sorting_);
    groupingChanged_ = true;
    UnlockInfo();
}

void TcxCustomDataControllerInfo::ClearGrouping() {
    if (grouping_.EntryCount() == 0) return;
    LockInfo();
    grouping_.ClearEntries();
    groupingChanged_ = true;
    UnlockInfo();
}

void TcxCustomDataControllerInfo::FieldRemoved(TcxCustomDataField* field) {
    LockInfo();
    // Asked before the field leaves the grouping list, since afterwards the index would be
    // negative and the selection, whose entries may name groups, would survive.
    if (grouping_.IndexOfField(field) >= 0) selection_->ClearAll();
    sorting_.RemoveField(field);
    grouping_.RemoveField(field);
    expandingInfos_.ForgetField(field);
    // The group tree must not keep the field until the pass rebuilds it.
    if (std::find(groups_.Fields().begin(), groups_.Fields().end(), field) != groups_.Fields().end())
        changes_ |= icGrouping | icSorting;
    UnlockInfo();
}

void TcxCustomDataControllerInfo::FieldChanged(TcxCustomDataField* field) {
    LockInfo();
    changes_ |= icValues;
    // Grouping is tested first because its bits already include the sorting; a field that only
    // sorts leaves the groups and the selection alone.
    if (grouping_.IndexOfField(field) >= 0) {
        selection_->ClearAll();
        changes_ |= icGrouping | icSorting;
    } else if (sorting_.IndexOfField(field) >= 0) {
        changes_ |= icSorting;
    }
    expandingInfos_.ForgetField(field);
    UnlockInfo();
}

int TcxCustomDataControllerInfo::RowCount() const {
    return Grouped() ? groups_.TotalRows() : static_cast<int>(records_.size());
}

void TcxCustomDataControllerInfo::CheckRowIndex(int row) const {
    if (row < 0 || row >= RowCount()) cxDataControllerError(cxSDataRowIndexError);
}

// Without grouping, a row number is a position in records_. With grouping, the group tree
// translates the row, and a record position outside records_ leaves the record index at its
// default.
TcxRowDescription TcxCustomDataControllerInfo::RowInfo(int row) const {
    CheckRowIndex(row);
    TcxRowDescription result;
    if (!Grouped()) {
        result.RecordIndex = records_[static_cast<std::size_t>(row)];
        return result;
    }
    const TcxGroupRowDescription row_ = groups_.DescribeRow(row);
    result.Expanded = row_.Expanded;
    result.Level = row_.Level;
    if (row_.RecordPosition >= 0 && row_.RecordPosition < static_cast<int>(records_.size()))
        result.RecordIndex = records_[static_cast<std::size_t>(row_.RecordPosition)];
    return result;
}

// The lookup adapts to use: the first call after records_ changes scans the list, the second
// builds the inverse table, and later ones read it. A single lookup thus never pays for the table.
// Code that changes records_ must set the state back to Stale, or old positions are answered.
int TcxCustomDataControllerInfo::PositionOfRecord(int record) const {
    if (positionsState_ == Positions::Stale) {
        positionsState_ = Positions::Scanned;
        const auto found = std::find(records_.begin(), records_.end(), record);
        return record < 0 || found == records_.end() ? -1 : static_cast<int>(found - records_.begin());
    }
    if (positionsState_ == Positions::Scanned) {
        int size = 0;
        for (int r : records_) size = std::max(size, r + 1);
        // Sized by the largest record index, with -1 for records that are not listed: records_ of
        // 5, 2, 7 gives eight entries, where 5 maps to 0, 2 to 1 and 7 to 2.
        positions_.assign(static_cast<std::size_t>(size), -1);
        for (std::size_t i = 0; i < records_.size(); ++i)
            if (records_[i] >= 0) positions_[static_cast<std::size_t>(records_[i])] = static_cast<int>(i);
        positionsState_ = Positions::Valid;
    }
    if (record < 0 || record >= static_cast<int>(positions_.size())) return -1;
    return positions_[static_cast<std::size_t>(record)];
}

int TcxCustomDataControllerInfo::DataRowOfPosition(int position) const {
    if (!Grouped()) return position;
    const int group = groups_.DeepestGroupOf(position);
    if (group < 0 || !groups_.IsGroupVisible(group) || !groups_.Group(group).IsExpanded) return -1;
    const auto& info = groups_.Group(group);
    // The group's own row comes before its records. With the group at row 4 and its first record
    // at position 10, position 12 is row 4 + 1 + 12 - 10 = 7.
    return info.GroupRow + 1 + position - info.FirstIndex;
}

int TcxCustomDataControllerInfo::RowOfRecord(int record, bool expand) {
    const int position = PositionOfRecord(record);
    if (position < 0) return -1;
    if (!Grouped()) return position;
    int row = DataRowOfPosition(position);
    if (row < 0 && expand) {
        // Opening groups shifts the rows below them, so the rows kept in the selection are
        // recomputed and the record's row is looked up again. The change is only marked, not
        // applied, here.
        if (groups_.ExpandPath(groups_.DeepestGroupOf(position), true)) {
            ExpandingChanged();
            RecomputeSelectionRows();
        }
        row = DataRowOfPosition(position);
    }
    return row;
}

void TcxCustomDataControllerInfo::ChangeExpanding(int row, bool expanded, bool recursive) {
    CheckRowIndex(row);
    if (!Grouped() || (host_->Options() & dcoGroupsAlwaysExpanded)) return;
    const int group = groups_.GroupIndexOfRow(row);
    if (group < 0) return;
    if (!expanded) {
        const int focused = focus_.FocusedRow;
        // The rows to be hidden end at the next group of the same or a higher level, or at the
        // last row. Collapsing row 3 with such a group at row 9 tells the host when the focus is
        // on rows 4 to 8. This must precede the collapse, which renumbers the rows.
        int end = RowCount();
        for (int g = group + 1; g < groups_.Count(); ++g) {
            if (groups_.Group(g).GroupLevel <= groups_.Group(group).GroupLevel) {
                end = groups_.Group(g).GroupRow;
                break;
            }
        }
        if (focused > row && focused < end) host_->FocusedRowCollapsing();
    }
    LockInfo();
    groups_.SetExpanded(row, expanded, recursive);
    ExpandingChanged();
    RecomputeSelectionRows();
    // The focused record may now be hidden, so the focus moves to a row that stands for it. It is
    // forced: the host is not asked whether that row may take the focus.
    if (!expanded) ChangeFocusedRow(FindFocusedRow(true), true);
    UnlockInfo();
}

void TcxCustomDataControllerInfo::FullExpand() {
    if (!Grouped() || (host_->Options() & dcoGroupsAlwaysExpanded)) return;
    LockInfo();
    groups_.SetAllExpanded(true);
    ExpandingChanged();
    RecomputeSelectionRows();
    UnlockInfo();
}

void TcxCustomDataControllerInfo::FullCollapse() {
    if (!Grouped() || (host_->Options() & dcoGroupsAlwaysExpanded)) return;
    LockInfo();
    groups_.SetAllExpanded(false);
    ExpandingChanged();
    RecomputeSelectionRows();
    ChangeFocusedRow(FindFocusedRow(true), true);
    UnlockInfo();
}

// The host's answer may lead back here; the nested call answers true instead of asking again. The
// flag is cleared on an exception too, or each later row would be accepted unasked. A row out of
// range is asked about as record -1.
bool TcxCustomDataControllerInfo::CanFocusRow(int row) {
    if (inCanFocus_) return true;
    inCanFocus_ = true;
    int record = -1;
    if (row >= 0 && row < RowCount()) record = RowInfo(row).RecordIndex;
    bool result = false;
    try {
        result = host_->CanFocusRecord(record);
    } catch (...) {
        inCanFocus_ = false;
        throw;
    }
    inCanFocus_ = false;
    return result;
}

void TcxCustomDataControllerInfo::ChangeFocusedRow(int row, bool force) { MoveFocus(row, force, false); }

void TcxCustomDataControllerInfo::FocusRowAfresh(int row) { MoveFocus(row, true, true); }

void TcxCustomDataControllerInfo::SetNewItemRowFocused(bool focused) {
    if (focused == focus_.NewItemRowFocused) return;
    LockInfo();
    // The row focus is dropped before the flag is set, and the lock keeps both steps in one
    // recalculation.
    if (focused) MoveFocus(-1, true, false);
    focus_.NewItemRowFocused = focused;
    FocusChangePending(true);
    UnlockInfo();
}

// `force` skips the host's veto, and `always` goes on even when the row already shows the focused
// record at the focused level. Row numbers are clamped, so an empty list gives -1, no focus.
void TcxCustomDataControllerInfo::MoveFocus(int row, bool force, bool always) {
    row = std::clamp(row, -1, RowCount() - 1);
    // The row may show another record than when it was focused.
    if (row == focus_.FocusedRow && !always) {
        const int record = row >= 0 ? RowInfo(row).RecordIndex : -1;
        const int level = row >= 0 ? RowInfo(row).Level : -1;
        if (record == focus_.FocusedRecord && level == focus_.FocusedLevel) return;
    }
    // Kept from the first move only while a change is pending, so that a series of moves still
    // reports where the focus started.
    if (!focusChangePending_) previousFocus_.Assign(focus_);
    if (!force && !CanFocusRow(row)) return;
    const int oldRecord = focus_.FocusedRecord;
    const int oldLevel = focus_.FocusedLevel;
    const int oldRow = focus_.FocusedRow;
    // The controller may keep the flag itself and drop it when told below.
    const bool newItemRowFocused = focus_.NewItemRowFocused || host_->NewItemRowFocused();
    // Also run when the host or the rederiving throws, so that a focus already moved is still
    // marked and applied. A new row number for the same record and level counts only while a sort
    // is pending.
    auto finish = [&] {
        if (focus_.FocusedRecord != oldRecord || focus_.FocusedLevel != oldLevel ||
            ((changes_ & icSorting) && focus_.FocusedRow != oldRow)) {
            changes_ |= icFocusedRow | icFocusPending;
            // A row taking the focus ends the new-item row's.
            if (newItemRowFocused && focus_.FocusedRow >= 0) {
                focus_.NewItemRowFocused = false;
                previousFocus_.Changed = true;
            }
        }
        ApplyChanges();
    };
    try {
        host_->FocusedRowChanging();
        focus_.FocusedRow = row;
        focus_.Rederive();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Prefers the next row of the same level, then the previous one, and only then a row of another
// level. From a level 1 row with a level 0 row below and a level 1 row above, it answers the one
// above; a sole row answers itself.
int TcxCustomDataControllerInfo::NeighbourRow(int row) const {
    const int count = RowCount();
    if (row < 0 || row >= count) return -1;
    if (!Grouped()) return row + 1 < count ? row + 1 : (row > 0 ? row - 1 : row);
    const int level = RowInfo(row).Level;
    if (row + 1 < count && RowInfo(row + 1).Level == level) return row + 1;
    if (row > 0 && RowInfo(row - 1).Level == level) return row - 1;
    if (row + 1 < count) return row + 1;
    return row > 0 ? row - 1 : row;
}

void TcxCustomDataControllerInfo::SelectRow(int row, bool select) {
    CheckRowIndex(row);
    int position;
    // `position` is the entry's place when found and the place to insert at when not, so both
    // branches below use it.
    const bool found = selection_->FindRow(row, position);
    if (select == found) return;
    if (!select) {
        selection_->Delete(position);
        return;
    }
    const TcxRowDescription info = RowInfo(row);
    const int group = Grouped() ? groups_.GroupIndexOfRow(row) : -1;
    if (group >= 0)
        selection_->Add(position, row, -1, group);
    else
        selection_->Add(position, row, info.Level, info.RecordIndex);
    ApplyChanges();
}

// Despite the parameter's name, `expand` false is the case that opens groups to reach the record;
// true leaves the tree as it is and settles for a group row above the record.
int TcxCustomDataControllerInfo::FindFocusedRow(bool expand) {
    const int record = focus_.FocusedRecord;
    const int position = record < 0 ? -1 : PositionOfRecord(record);
    if (position < 0) return -1;
    if (!Grouped()) return position;
    const int levels = groups_.FieldCount();
    const int level = focus_.FocusedLevel;
    const int deepest = groups_.DeepestGroupOf(position);
    if (deepest < 0) return -1;
    if (!expand) {
        // Only the first record of a group can stand for that group's row. The climb goes on while
        // the group is its parent's first child: above the deepest level, FirstIndex is compared
        // with a group index, not a record position.
        if (position == groups_.Group(deepest).FirstIndex && level < levels) {
            const int limit = level < 0 ? 0 : level;
            int target = deepest;
            while (groups_.Group(target).GroupLevel > limit) {
                const int parent = groups_.Group(target).Parent;
                if (parent < 0 || groups_.Group(parent).FirstIndex != target) break;
                target = parent;
            }
            if (groups_.ExpandPath(target, false)) ExpandingChanged();
            return groups_.Group(target).GroupRow;
        }
        if (groups_.ExpandPath(deepest, true)) ExpandingChanged();
        return DataRowOfPosition(position);
    }
    if (level == levels && groups_.IsGroupVisible(deepest) && groups_.Group(deepest).IsExpanded)
        return DataRowOfPosition(position);
    int group = deepest;
    if (level < 0) {
        while (!groups_.IsGroupVisible(group)) group = groups_.Group(group).Parent;
    } else {
        // A focused data row has a level equal to the number of grouping fields, so it is capped
        // to the deepest group: with two fields, level 2 becomes 1.
        const int target = std::min(level, levels - 1);
        while (groups_.Group(group).GroupLevel > target) group = groups_.Group(group).Parent;
    }
    return groups_.Group(group).GroupRow;
}

void TcxCustomDataControllerInfo::CheckFocusedRow() {
    const int row = FindFocusedRow(false);
    const int focused = focus_.FocusedRow;
    if (row != focused) {
        const bool outOfRange = focused < 0 || focused >= RowCount();
        // The focus stays when its row still shows the same record at the same level, even if the
        // search found another row.
        if (outOfRange || RowInfo(focused).RecordIndex != focus_.FocusedRecord ||
            RowInfo(focused).Level != focus_.FocusedLevel) {
            MoveFocus(row, true, true);
        }
    }
    if (focusChangePending_ && previousFocus_.FocusedRow >= RowCount()) previousFocus_.Reset();
    if (filterChanged_ && focus_.FocusedRow < 0 && !focus_.NewItemRowFocused && !host_->NewItemRowFocused()) {
        // The flag is used up even when a running locate prevents the move, so the first row is
        // not focused later on its account.
        filterChanged_ = false;
        if (!host_->LocateRunning()) ChangeFocusedRow(0, true);
    }
}

void TcxCustomDataControllerInfo::FocusTopRowAfterSorting() {
    if (!(host_->Options() & dcoFocusTopRowAfterSorting) || host_->InNotification()) return;
    if (!(sortingChanged_ || groupingChanged_ || storageLoaded_)) return;
    // The old focus is dropped first, so that the move to row 0 is not compared with the record
    // focused before the sort.
    focus_.Reset();
    ChangeFocusedRow(0, true);
    selection_->ClearAll();
}

}  // namespace data
