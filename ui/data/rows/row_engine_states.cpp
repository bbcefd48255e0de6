// Keeping group states and the selection across a rebuild: recording the
// expanded and selected groups by their grouping values, locating them in
// the new tree, and recomputing the rows of the selection entries.
#include "ui/data/rows/row_engine.h"

#include <algorithm>

#include "ui/data/rows/row_engine_host.h"
#include "ui/data/values/variants.h"

namespace data {

// Carries expanded and selected groups over a rebuild of the group tree, where a group's index may
// change. PrepareStateRecording picks from the pending change bits what to record, and
// RecordStates stores each such group as the grouping values on its path from the top level. With
// the new tree in place, RestoreStates finds the paths again through LocateGroup, sets the flags
// and selection entries, and has RecomputeSelectionRows refresh the rows. CheckSelectionRecords
// stands apart and drops entries whose record is gone.
void TcxCustomDataControllerInfo::PrepareStateRecording() {
    // States recorded before a reload (by the selected keys) stand.
    if (expandingInfos_.RecordedStates() != 0) return;
    int kinds = 0;
    if ((host_->Options() & dcoSaveExpanding) && (changes_ & (icRecords | icGrouping))) kinds |= cxExpandedState;
    if (selection_->Count() > 0 && (changes_ & (icRecords | icGrouping | icSorting | icExpanding))) kinds |= cxSelectedState;
    if (kinds) RecordStates(kinds);
}

// Must run while `groups_` and `records_` still describe the old tree, since the paths are read
// from both.
void TcxCustomDataControllerInfo::RecordStates(int kinds) {
    expandingInfos_.Forget();
    std::vector<TcxCustomDataField*> fields;
    for (int i = 0; i < grouping_.EntryCount(); ++i) fields.push_back(grouping_.FieldAt(i));
    // When the wanted grouping already differs from the tree's fields, paths of the old tree could
    // not be matched in the new one, so none are recorded.
    if (!Grouped() || fields != groups_.Fields()) return;
    for (TcxCustomDataField* field : fields) expandingInfos_.AddField(field);
    expandingInfos_.SetRecordedStates(kinds);
    // One flag per group, filled in a single pass, saves searching the selection for every group
    // below.
    std::vector<char> selected(static_cast<std::size_t>(groups_.Count()), 0);
    if (kinds & cxSelectedState)
        for (int i = 0; i < selection_->Count(); ++i) {
            const auto& entry = selection_->Entry(i);
            // Level -1 marks an entry for a group, and RecordOrGroup is then a group index, not a
            // record.
            if (entry.Level == -1 && entry.RecordOrGroup >= 0 && entry.RecordOrGroup < groups_.Count())
                selected[static_cast<std::size_t>(entry.RecordOrGroup)] = 1;
        }
    for (int g = 0; g < groups_.Count(); ++g) {
        const auto& group = groups_.Group(g);
        int state = 0;
        // An expanded group that is not visible at this moment does not get its expansion
        // recorded.
        if ((kinds & cxExpandedState) && group.IsExpanded && groups_.IsGroupVisible(g)) state |= cxExpandedState;
        if (selected[static_cast<std::size_t>(g)]) state |= cxSelectedState;
        if (!state) continue;
        // The values of the whole path: a group is found again level by level.
        const int position = groups_.FirstRecordPosition(g);
        // The first record can speak for the group and all its ancestors, as they share its
        // grouping values.
        const int record = records_[static_cast<std::size_t>(position)];
        // Both bounds are inclusive: a group at level 2 gets elements 0, 1 and 2.
        platform::Variant path = platform::Variant::Array(0, group.GroupLevel);
        for (int level = 0; level <= group.GroupLevel; ++level)
            path.SetElement(level, host_->GroupingValue(record, groups_.FieldAt(level)));
        expandingInfos_.AddState(group.GroupLevel, path, state);
    }
}

// Descends one level at a time and returns -1 as soon as a level has no match. Groups lie in one
// array with descendants after their parent, so if group 0 has LastIndex 3, its next sibling is
// group 4 and groups 1 to 3 are skipped.
int TcxCustomDataControllerInfo::LocateGroup(const platform::Variant& path, int level) const {
    int parent = -1;
    for (int l = 0; l <= level; ++l) {
        int g = parent < 0 ? 0 : groups_.Group(parent).FirstIndex;
        const int last = parent < 0 ? groups_.Count() - 1 : groups_.Group(parent).LastIndex;
        int found = -1;
        while (g >= 0 && g <= last && g < groups_.Count()) {
            const auto& group = groups_.Group(g);
            const int record = records_[static_cast<std::size_t>(groups_.FirstRecordPosition(g))];
            if (cxVarCompare(host_->GroupingValue(record, groups_.FieldAt(l)), path.Element(l)) == 0) {
                found = g;
                break;
            }
            // The next sibling follows the last descendant.
            g = groups_.IsDeepest(g) ? g + 1 : group.LastIndex + 1;
        }
        if (found < 0) return -1;
        parent = found;
    }
    return parent;
}

void TcxCustomDataControllerInfo::RestoreStates() {
    if (Grouped() && (host_->Options() & dcoGroupsAlwaysExpanded)) groups_.SetAllExpanded(true);
    const int recorded = expandingInfos_.RecordedStates();
    // Paths are matched by level, so they are used only if the new tree has the same fields in the
    // same order.
    if (Grouped() && recorded && expandingInfos_.Fields() == groups_.Fields()) {
        const int before = selection_->Count();
        // The old group entries go first; the loop below adds back only the groups it finds.
        if (recorded & cxSelectedState)
            selection_->DeleteEntriesIf([](const TcxDataSelectionEntry& entry) { return entry.Level == -1; });
        for (int i = 0; i < expandingInfos_.StateCount(); ++i) {
            const TcxDataExpandingInfo& state = expandingInfos_.State(i);
            const int group = LocateGroup(state.Value, state.Level);
            if (group < 0) continue;
            // The flag is only ever set here, so a group without a recorded state keeps what the
            // rebuild gave it.
            if ((state.State & cxExpandedState) && (recorded & cxExpandedState)) groups_.Group(group).IsExpanded = true;
            if (state.State & cxSelectedState) selection_->InsertEntry(-1, 0, -1, group);
        }
        if (selection_->Count() != before) changes_ |= icSelection;
        // Expansion flags have just changed, so the numbering must be renewed before
        // RecomputeSelectionRows reads GroupRow.
        groups_.Renumber();
    } else if ((recorded & cxSelectedState) || (changes_ & icGrouping)) {
        // Group indexes of the old tree mean nothing in the new one.
        selection_->DeleteEntriesIf([](const TcxDataSelectionEntry& entry) { return entry.Level == -1; });
        changes_ |= icSelection;
    }
    RecomputeSelectionRows();
    // This check goes by row, so it has to follow the recomputation.
    if (selection_->AnchorRow() >= 0 && !selection_->IsRowSelected(selection_->AnchorRow())) selection_->ClearAnchor();
}

// An entry whose group is hidden, or whose record has no position in the list, keeps row -1 and is
// dropped at the end.
void TcxCustomDataControllerInfo::RecomputeSelectionRows() {
    const int before = selection_->Count();
    for (int i = 0; i < selection_->Count(); ++i) {
        auto& entry = selection_->Entry(i);
        int row = -1;
        if (entry.Level == -1) {
            if (Grouped() && groups_.IsGroupVisible(entry.RecordOrGroup)) row = groups_.Group(entry.RecordOrGroup).GroupRow;
        } else {
            const int position = PositionOfRecord(entry.RecordOrGroup);
            if (position >= 0) row = DataRowOfPosition(position);
        }
        entry.RowIndex = row;
    }
    // The anchor follows its row, not the dropped entries.
    const int anchor = selection_->AnchorRow();
    selection_->DeleteEntriesIf([](const TcxDataSelectionEntry& entry) { return entry.RowIndex < 0; });
    selection_->SetAnchorRow(anchor);
    selection_->SortByRow();
    if (selection_->Count() != before) changes_ |= icSelection;
}

void TcxCustomDataControllerInfo::CheckSelectionRecords() {
    if (selection_->Count() == 0) return;
    const int count = host_->RecordCount();
    // Tested before SelectionKeptOnCheck, so an empty data set clears the selection even when the
    // host wants it kept.
    if (count <= 0) {
        selection_->ClearAll();
        return;
    }
    if (host_->SelectionKeptOnCheck()) return;
    const int before = selection_->Count();
    // With a count of 5, record 4 passes this test and record 5 fails it.
    selection_->DropMissingRecords([count](int record) { return record < count; });
    if (selection_->Count() != before) selection_->Changed();
}

}  // namespace data
