// The row engine of a data controller: from the records of its storage it
// computes the visible records (filtering), their order (sorting), the
// groups and rows (grouping), the focused row, the selected rows and the
// expanded groups, and keeps focus, expansion and selection on the same
// records and group values across every rebuild. Changes are collected as
// pending bits and applied in one pass when the last lock is released.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/data/rows/data_expanding.h"
#include "ui/data/rows/data_focusing.h"
#include "ui/data/rows/data_groups.h"
#include "ui/data/rows/data_selection.h"
#include "ui/data/rows/sorting_lists.h"

namespace data {

class TcxRowEngineHost;
struct TcxEditingPlace;

// Pending bits of a pass.
enum TcxInfoChange : int {
    icRecords = 0x001,
    icGrouping = 0x002,
    icSorting = 0x004,
    icFocusedRow = 0x008,
    icValues = 0x010,
    icExpanding = 0x020,
    icFocusedRecord = 0x040,
    icSelection = 0x080,
    icSummary = 0x100,
    icFocusPending = 0x200,
};

struct TcxRowDescription {
    bool Expanded = false;
    int Level = 0;
    int RecordIndex = -1;
};

class TcxCustomDataControllerInfo {
public:
    explicit TcxCustomDataControllerInfo(TcxRowEngineHost* host);
    virtual ~TcxCustomDataControllerInfo();

    virtual void CheckSelectionRecords();
    virtual void Recalculate();

    TcxRowEngineHost* Host() const { return host_; }

    void LockInfo() { ++lockCount_; }
    void UnlockInfo();
    void ApplyChanges();
    int Pending() const { return changes_; }
    bool InRecalculation() const { return inRecalculation_; }

    void DataChanged();
    void FocusedRecordReset();
    void ValuesChanged(bool redrawOnly);
    void LayoutChanged();
    void ExpandingChanged();
    void FocusChangePending(bool previousToo);

    void SortByField(TcxCustomDataField* field, TcxDataSortOrder order);
    void MoveSortingField(TcxCustomDataField* field, int index);
    void ClearSorting(bool keepGrouping);
    // A negative index removes the field from the grouping.
    void GroupByField(TcxCustomDataField* field, int index);
    void ClearGrouping();
    void FieldRemoved(TcxCustomDataField* field);
    void FieldChanged(TcxCustomDataField* field);
    TcxSortingFieldList& SortingFields() { return sorting_; }
    TcxGroupingFieldList& GroupingFields() { return grouping_; }

    // Rows.
    bool Grouped() const { return groups_.FieldCount() > 0; }
    int RowCount() const;
    TcxRowDescription RowInfo(int row) const;
    // -1 when filtered out or, without `expand`, hidden in a collapsed
    // group; with `expand` its groups are expanded.
    int RowOfRecord(int record, bool expand);
    // Raises EcxInvalidDataControllerOperation outside 0..RowCount()-1.
    void CheckRowIndex(int row) const;
    // The position of a record in the visible records, -1 when absent.
    int PositionOfRecord(int record) const;
    const std::vector<int>& VisibleRecords() const { return records_; }
    const TcxDataGroups& Groups() const { return groups_; }

    // Expansion.
    void ChangeExpanding(int row, bool expanded, bool recursive);
    void FullExpand();
    void FullCollapse();
    TcxDataExpandingInfos& ExpandingInfos() { return expandingInfos_; }

    // Focus.
    void ChangeFocusedRow(int row, bool force);
    // Gives the row the focus again, also when it is the focused row: its
    // level and record are taken anew from what the row shows now, without
    // the can-focus test; a change of either is reported as a focus change.
    void FocusRowAfresh(int row);
    bool CanFocusRow(int row);
    int NeighbourRow(int row) const;
    int FocusedRow() const { return focus_.FocusedRow; }
    int FocusedRecord() const { return focus_.FocusedRecord; }
    int FocusedLevel() const { return focus_.FocusedLevel; }
    const TcxDataFocusingInfo& Focus() const { return focus_; }
    const TcxDataFocusingInfo& PreviousFocus() const { return previousFocus_; }
    // The controller's new-item row holds the focus: no row is focused
    // then. Any later move of the focus to a row ends it.
    void SetNewItemRowFocused(bool focused);
    bool NewItemRowFocused() const { return focus_.NewItemRowFocused; }
    // The new-item row gained or lost the focus since the last notice; read
    // while the notice goes out.
    bool NewItemRowFocusingChanged() const { return previousFocus_.Changed; }

    // Selection.
    void SelectRow(int row, bool select);
    void ClearSelection() { selection_->ClearAll(); }
    int SelectedCount() const { return selection_->Count(); }
    int SelectedRow(int index) const { return selection_->Entry(index).RowIndex; }
    bool IsRowSelected(int row) const { return selection_->IsRowSelected(row); }
    TcxDataSelection& Selection() { return *selection_; }

    // What the controller marks and the end of a pass reports and clears.
    bool SortingChanged() const { return sortingChanged_; }
    bool GroupingChanged() const { return groupingChanged_; }
    bool FilterChanged() const { return filterChanged_; }
    // The next filtering makes the focus move to the first row when it lost
    // its record.
    void RequestFocusCheckAfterFiltering() { focusCheckAfterFiltering_ = true; }
    void StorageLoaded() { storageLoaded_ = true; }

    // Groups by summary: the comparison of two groups of one level by
    // their grouping values in the level's order (what places them without
    // summary sorting); putting the groups in `order` (the present index of
    // each group, in the new tree pre-order: siblings may change places,
    // parents may not). The records move with their groups; focus and
    // selection stay on their records and groups. ReorderGroups refuses
    // any other order; ReorderGroupsInTreeOrder takes an order written out
    // of the group tree itself, such a permutation by how it was made, as
    // it stands.
    int CompareGroupRows(int group1, int group2);
    void ReorderGroups(const std::vector<int>& order);
    void ReorderGroupsInTreeOrder(const std::vector<int>& order);
    // Whether the groups were reordered since they were built.
    bool GroupsReordered() const { return groupsReordered_; }
    // The order (as for ReorderGroups) that puts every group back among its
    // siblings by its grouping value.
    std::vector<int> GroupingOrder();
    // The summary that orders the groups of a level changed: the summaries
    // are taken again, and the groups ordered by them.
    void SummarySortingChanged();

    // Records its group states (kinds: cxExpandedState | cxSelectedState).
    void RecordStates(int kinds);
    void RestoreStates();

private:
    friend class TcxDataFocusingInfo;
    void Mark(int bits);
    void SortingListChanged();
    void GroupingListChanged();
    void SelectionChanged();

    // The building steps (row_engine_build.cpp).
    void FillVisibleRecords();
    void FilterRecords();
    void SortRecords();
    void BuildGroups();
    int CompareForGrouping(int a, int b, TcxCustomDataField* field, const TcxEditingPlace& editing);
    void NotifyChanges();

    // Focus (row_engine.cpp).
    // `always`: also when the row number stays (the row shows another
    // record now).
    void MoveFocus(int row, bool force, bool always);
    int FindFocusedRow(bool expand);
    void CheckFocusedRow();
    void FocusTopRowAfterSorting();
    int DataRowOfPosition(int position) const;

    // States (row_engine_states.cpp).
    void PrepareStateRecording();
    void RecomputeSelectionRows();
    int LocateGroup(const platform::Variant& path, int level) const;

    TcxRowEngineHost* host_;
    int changes_ = 0;
    int lockCount_ = 0;
    bool inRecalculation_ = false;
    bool expanded_ = false;
    bool focusChangePending_ = false;
    bool sortingChanged_ = false;
    bool groupingChanged_ = false;
    bool filterChanged_ = false;
    bool focusCheckAfterFiltering_ = false;
    bool storageLoaded_ = false;
    bool inCanFocus_ = false;
    bool groupsReordered_ = false;

    std::vector<int> records_;
    // record index -> position in records_ (-1 absent); rebuilt on demand.
    // After a rebuild the first question is answered by a scan (most often
    // the only one: the focused record's place), the index is built on the
    // second.
    enum class Positions : std::uint8_t { Stale, Scanned, Valid };
    mutable std::vector<int> positions_;
    mutable Positions positionsState_ = Positions::Stale;
    TcxDataGroups groups_;
    TcxDataExpandingInfos expandingInfos_;
    TcxDataFocusingInfo focus_;
    TcxDataFocusingInfo previousFocus_;
    // The first sort key of each record in list order, kept from the sort
    // for the grouping step of the same pass (integer-ordered keys only).
    std::vector<std::uint64_t> firstKeys_;
    TcxCustomDataField* firstKeysField_ = nullptr;
    TcxGroupingFieldList grouping_;
    TcxSortingFieldList sorting_;
    TcxSortingFieldList totalSorting_;
    std::unique_ptr<TcxDataSelection> selection_;
};

}  // namespace data
