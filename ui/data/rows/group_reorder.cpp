// Reordering sibling groups of a built group tree, as sorting groups by
// their summaries does: the records follow their deepest groups, the
// groups' indexes and rows are rebuilt (unless no group moves), and focus
// and selection stay on what they were on.
#include <algorithm>
#include <utility>

#include "ui/data/rows/data_errors.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/rows/row_engine_host.h"
#include "ui/data/rows/sorting_lists.h"

namespace data {

namespace {

// Whether `order` lists every group once, in a pre-order in which every
// group keeps its parent.
bool IsSiblingPermutation(const TcxDataGroups& groups, const std::vector<int>& order) {
    const int count = groups.Count();
    if (static_cast<int>(order.size()) != count) return false;
    std::vector<char> seen(static_cast<std::size_t>(count), 0);
    // The group open at each level while walking the new order.
    std::vector<int> open(static_cast<std::size_t>(groups.FieldCount()), -1);
    for (const int g : order) {
        if (g < 0 || g >= count || seen[static_cast<std::size_t>(g)]) return false;
        seen[static_cast<std::size_t>(g)] = 1;
        const TcxDataGroupInfo& info = groups.Group(g);
        const int parent = info.GroupLevel == 0 ? -1 : open[static_cast<std::size_t>(info.GroupLevel - 1)];
        if (parent != info.Parent) return false;
        open[static_cast<std::size_t>(info.GroupLevel)] = g;
    }
    return true;
}

// The groups in the new order with their parents and ranges worked out
// again, and the records in their deepest groups' new order.
void RewriteGroups(TcxDataGroups& groups, std::vector<int>& groupedRecords, const std::vector<int>& order) {
    const int count = groups.Count();
    // Both lists are written in place, each element once.
    std::vector<TcxDataGroupInfo> rewritten;
    rewritten.reserve(static_cast<std::size_t>(count));
    std::vector<int> records(groupedRecords.size());
    int recordsWritten = 0;
    const int deepestLevel = groups.DeepestLevel();
    std::vector<int> open(static_cast<std::size_t>(groups.FieldCount()), -1);
    for (int n = 0; n < count; ++n) {
        TcxDataGroupInfo& info = rewritten.emplace_back(groups.Group(order[static_cast<std::size_t>(n)]));
        const auto level = static_cast<std::size_t>(info.GroupLevel);
        // Every open (not deepest) group of this level or deeper ends
        // before this one.
        for (std::size_t l = level; l < open.size(); ++l)
            if (open[l] >= 0) {
                rewritten[static_cast<std::size_t>(open[l])].LastIndex = n - 1;
                open[l] = -1;
            }
        info.Parent = level == 0 ? -1 : open[level - 1];
        if (info.GroupLevel == deepestLevel) {
            const int first = recordsWritten;
            std::copy(groupedRecords.begin() + info.FirstIndex, groupedRecords.begin() + info.LastIndex + 1,
                      records.begin() + first);
            recordsWritten += info.LastIndex - info.FirstIndex + 1;
            info.FirstIndex = first;
            info.LastIndex = recordsWritten - 1;
        } else {
            info.FirstIndex = n + 1;
            open[level] = n;
        }
    }
    for (const int n : open)
        if (n >= 0) rewritten[static_cast<std::size_t>(n)].LastIndex = count - 1;
    groupedRecords = std::move(records);
    groups.ReplaceGroups(std::move(rewritten));
}

}  // namespace

int TcxCustomDataControllerInfo::CompareGroupRows(int group1, int group2) {
    const int level = groups_.LevelOf(group1);
    TcxCustomDataField* field = groups_.FieldAt(level);
    const int a = records_[static_cast<std::size_t>(groups_.FirstRecordPosition(group1))];
    const int b = records_[static_cast<std::size_t>(groups_.FirstRecordPosition(group2))];
    const int result = a == b ? 0 : host_->CompareRecordsOnField(a, b, field, true);
    const bool descending = grouping_.OrderOfField(field) == TcxDataSortOrder::soDescending;
    return descending ? -result : result;
}

void TcxCustomDataControllerInfo::ReorderGroups(const std::vector<int>& order) {
    if (!IsSiblingPermutation(groups_, order))
        throw EcxInvalidDataControllerOperation("The groups cannot be put in this order");
    ReorderGroupsInTreeOrder(order);
}

void TcxCustomDataControllerInfo::ReorderGroupsInTreeOrder(const std::vector<int>& order) {
    const int count = groups_.Count();
    // What the anchor row shows, to find it again.
    const int anchorRow = selection_->AnchorRow();
    int anchorGroup = -1, anchorRecord = -1;
    if (anchorRow >= 0 && anchorRow < RowCount()) {
        anchorGroup = groups_.GroupIndexOfRow(anchorRow);
        if (anchorGroup < 0) anchorRecord = RowInfo(anchorRow).RecordIndex;
    }
    // Sorting groups again that are in order moves none: the tree, the
    // records and the selection then stay as they are.
    bool moves = false;
    for (int n = 0; n < count && !moves; ++n) moves = order[static_cast<std::size_t>(n)] != n;
    // The new index of each group, needed only by selected groups and the
    // anchor's group.
    bool groupsSelected = anchorGroup >= 0;
    for (int i = 0; i < selection_->Count() && !groupsSelected; ++i)
        groupsSelected = selection_->Entry(i).Level == -1;
    std::vector<int> newIndex;
    if (groupsSelected) {
        newIndex.resize(static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n) newIndex[static_cast<std::size_t>(order[static_cast<std::size_t>(n)])] = n;
    }
    if (moves) RewriteGroups(groups_, records_, order);
    positionsState_ = Positions::Stale;

    for (int i = 0; i < selection_->Count() && groupsSelected && moves; ++i) {
        TcxDataSelectionEntry& entry = selection_->Entry(i);
        if (entry.Level == -1 && entry.RecordOrGroup >= 0 && entry.RecordOrGroup < count)
            entry.RecordOrGroup = newIndex[static_cast<std::size_t>(entry.RecordOrGroup)];
    }
    RecomputeSelectionRows();
    if (anchorGroup >= 0)
        selection_->SetAnchorRow(groups_.Group(newIndex[static_cast<std::size_t>(anchorGroup)]).GroupRow);
    else if (anchorRecord >= 0)
        selection_->SetAnchorRow(RowOfRecord(anchorRecord, false));
    // The focused record and level stay; only their row moves.
    if (focus_.FocusedRow >= 0) focus_.FocusedRow = FindFocusedRow(false);
    changes_ |= icSorting;
    groupsReordered_ = true;
}

std::vector<int> TcxCustomDataControllerInfo::GroupingOrder() {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(groups_.Count()));
    // Groups whose children are still to be written, with the range of
    // indexes their children lie in.
    struct Pending {
        int first, last;
    };
    const auto siblings = [this](Pending range) {
        std::vector<int> result;
        for (int g = range.first; g <= range.last;) {
            result.push_back(g);
            g = groups_.IsDeepest(g) ? g + 1 : groups_.Group(g).LastIndex + 1;
        }
        std::stable_sort(result.begin(), result.end(), [this](int a, int b) { return CompareGroupRows(a, b) < 0; });
        return result;
    };
    const auto write = [&](auto&& self, Pending range) -> void {
        for (const int g : siblings(range)) {
            order.push_back(g);
            if (!groups_.IsDeepest(g)) self(self, {groups_.Group(g).FirstIndex, groups_.Group(g).LastIndex});
        }
    };
    if (groups_.Count() > 0) write(write, {0, groups_.Count() - 1});
    return order;
}

void TcxCustomDataControllerInfo::SummarySortingChanged() {
    if (Grouped()) Mark(icSummary);
}

}  // namespace data
