// The grid's sorting-by-summary engine.
#include "ui/grid/data/sorting_by_summary_engine.h"

#include <algorithm>

#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/variants.h"

namespace grid {

using data::TcxDataSortOrder;
using platform::Variant;

// Orders sibling groups by their summary values. Sort builds a tree from the flat group list,
// works out a summary index and a direction for every level, sorts the children of each node from
// the root down, and passes the resulting sequence of group indexes to WriteGroupsInTreeOrder. The
// buffers children_, values_ and entries_ are shared by all nodes and refilled for each sort, so a
// node must be finished before its children are sorted.
TcxGridSortingBySummaryEngine::TcxGridSortingBySummaryEngine(data::TcxCustomDataController& controller)
    : TcxSortingBySummaryEngine(controller) {}

TcxGridSortingBySummaryEngine::~TcxGridSortingBySummaryEngine() = default;

void TcxGridSortingBySummaryEngine::Sort() {
    const data::TcxDataGroups& groups = DataControllerInfo().Groups();
    if (groups.Count() == 0) return;
    // The root's child pointers lead into nodes_, so they go before the nodes do.
    treeRoot_.Children.clear();
    nodes_.clear();
    // One node per group is the upper limit, so emplace_back never reallocates. BuildTree holds
    // references to nodes across its recursion, and parents keep pointers to them; a reallocation
    // would break both.
    nodes_.reserve(static_cast<std::size_t>(groups.Count()));
    int index = 0;
    BuildTree(treeRoot_, 0, index);
    BuildSortInfos();
    SortNode(treeRoot_, 0);
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(groups.Count()));
    WriteNode(treeRoot_, order);
    WriteGroupsInTreeOrder(order);
}

// The index is a cursor shared by the whole recursion: it enters at the first possible child and
// leaves at the first group not on this level. For levels 0, 1, 1, 0 the root takes group 0, the
// nested call takes 1 and 2, and the root goes on with 3.
void TcxGridSortingBySummaryEngine::BuildTree(TcxDataGroupNode& node, int level, int& index) {
    const data::TcxDataGroups& groups = DataControllerInfo().Groups();
    // The children are counted first, stepping over each one's
    // descendants, so that the list is made once at its size.
    std::size_t children = 0;
    const int deepest = groups.DeepestLevel();
    // Above the deepest level a group with LastIndex 2 sends g on to 3; max moves g by at least
    // one whatever LastIndex holds.
    for (int g = index; g < groups.Count() && groups.LevelOf(g) == level;
         g = level == deepest ? g + 1 : std::max(g + 1, groups.Group(g).LastIndex + 1))
        ++children;
    node.Children.reserve(children);
    while (index < groups.Count() && groups.LevelOf(index) == level) {
        TcxDataGroupNode& child = nodes_.emplace_back(&node, index++);
        node.AddChild(child);
        if (level < groups.DeepestLevel()) BuildTree(child, level + 1, index);
    }
}

void TcxGridSortingBySummaryEngine::BuildSortInfos() {
    data::TcxCustomDataController& controller = DataController();
    data::TcxCustomDataControllerInfo& rows = DataControllerInfo();
    const int levels = rows.Groups().FieldCount();
    // Levels without a sorting summary item keep SummaryIndex -1, which makes SortNode leave their
    // order alone and only descend.
    sortInfos_.assign(static_cast<std::size_t>(levels), {});
    for (int level = 0; level < levels; ++level) {
        data::TcxDataGroupSummaryItems* items = controller.Summary().GroupSummaryItemsAt(level);
        data::TcxDataSummaryItem* sorting = items ? items->SortingSummaryItem() : nullptr;
        if (!sorting) continue;
        TcxSortingBySummaryInfo& info = sortInfos_[static_cast<std::size_t>(level)];
        for (int i = 0; i < items->Count(); ++i)
            if (items->SummaryItemAt(i) == sorting) info.SummaryIndex = i;
        const int summaryItem = controller.SortingBySummaryItem();
        // Without a sorting-by-summary item the direction comes from the grouping field of this
        // level.
        info.SummaryOrder = summaryItem != -1 ? controller.ItemSortOrder(summaryItem)
                                              : rows.GroupingFields().OrderOfField(rows.Groups().FieldAt(level));
    }
}

// Positions are unique, so two different entries never tie. They index children_, which must stay
// unchanged while the sort runs.
bool TcxGridSortingBySummaryEngine::PrecedesAmongEqualValues(const SortEntry& a, const SortEntry& b) const {
    const int result =
        DataControllerInfo().CompareGroupRows(children_[static_cast<std::size_t>(a.position)]->GroupIndex,
                                              children_[static_cast<std::size_t>(b.position)]->GroupIndex);
    return result != 0 ? result < 0 : a.position < b.position;
}

void TcxGridSortingBySummaryEngine::SortNode(TcxDataGroupNode& node, int level) {
    const int levels = static_cast<int>(sortInfos_.size());
    const TcxSortingBySummaryInfo& info = sortInfos_[static_cast<std::size_t>(level)];
    if (info.SummaryIndex != -1 && node.Children.size() > 1) {
        // Each value is read once, and where all are plain numbers the
        // comparisons look at doubles only; equal values fall back on the
        // groups' own order either way.
        static const Variant kMissing = Variant::Null();
        children_ = node.Children;
        entries_.clear();
        bool numbers = true;
        const data::TcxDataSummary& summary = DataController().Summary();
        for (TcxDataGroupNode* child : children_) {
            double key = 0;
            // After the first value that is no plain number the keys are no longer read and stay
            // 0; the variant branch below ignores them.
            numbers = numbers && summary.GroupSortingKey(child->GroupIndex, info.SummaryIndex, key);
            entries_.push_back({key, static_cast<int>(entries_.size())});
        }
        // The places before the sort make the order total: a sort without
        // a buffer gives what a stable sort would, and siblings already in
        // that order (sorting again what is sorted) need none.
        const bool descending = info.SummaryOrder == TcxDataSortOrder::soDescending;
        bool moved = true;
        const auto sortUnlessInOrder = [&](const auto& precedes) {
            moved = !std::is_sorted(entries_.begin(), entries_.end(), precedes);
            if (moved) std::sort(entries_.begin(), entries_.end(), precedes);
        };
        if (numbers) {
            sortUnlessInOrder([&](const SortEntry& a, const SortEntry& b) {
                // Descending reverses the values only, not the ties: keys 5, 9, 5 give places 1,
                // 0, 2 when CompareGroupRows finds the two fives equal.
                if (a.key != b.key) return descending ? b.key < a.key : a.key < b.key;
                return PrecedesAmongEqualValues(a, b);
            });
        } else {
            values_.clear();
            for (TcxDataGroupNode* child : children_) {
                const Variant* value = GroupSummaryValueAt(child->GroupIndex, info.SummaryIndex);
                // Missing values point at the shared Null, so the comparison can dereference every
                // pointer.
                values_.push_back(value ? value : &kMissing);
            }
            sortUnlessInOrder([&](const SortEntry& a, const SortEntry& b) {
                const int result = data::cxVarCompare(*values_[static_cast<std::size_t>(a.position)],
                                                      *values_[static_cast<std::size_t>(b.position)]);
                if (result != 0) return descending ? result > 0 : result < 0;
                return PrecedesAmongEqualValues(a, b);
            });
        }
        // Reads from the copy in children_, since node.Children is overwritten slot by slot.
        for (std::size_t i = 0; i < entries_.size() && moved; ++i)
            node.Children[i] = children_[static_cast<std::size_t>(entries_[i].position)];
    }
    // The shared buffers are free again here, and the recursion changes only the child lists of
    // deeper nodes.
    if (level + 1 < levels)
        for (TcxDataGroupNode* child : node.Children) SortNode(*child, level + 1);
}

// A parent is written before its descendants, so a moved group takes its whole subtree along: if
// group 3 now precedes group 0 with children 1 and 2, the order is 3, 0, 1, 2.
void TcxGridSortingBySummaryEngine::WriteNode(const TcxDataGroupNode& node, std::vector<int>& order) const {
    for (const TcxDataGroupNode* child : node.Children) {
        order.push_back(child->GroupIndex);
        WriteNode(*child, order);
    }
}

}  // namespace grid
