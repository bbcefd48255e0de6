// The grid's sorting-by-summary engine.
#include "ui/grid/data/sorting_by_summary_engine.h"

#include <algorithm>
#include <numeric>

#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/variants.h"

namespace grid {

using data::TcxDataSortOrder;

TcxDataGroupNode* TcxDataGroupNode::AddChild(int groupIndex) {
    Children.push_back(std::make_unique<TcxDataGroupNode>(this, groupIndex));
    return Children.back().get();
}

TcxGridSortingBySummaryEngine::TcxGridSortingBySummaryEngine(data::TcxCustomDataController& controller)
    : TcxSortingBySummaryEngine(controller) {}

TcxGridSortingBySummaryEngine::~TcxGridSortingBySummaryEngine() = default;

void TcxGridSortingBySummaryEngine::Sort() {
    const data::TcxDataGroups& groups = DataControllerInfo().Groups();
    if (groups.Count() == 0) return;
    treeRoot_.Children.clear();
    int index = 0;
    BuildTree(treeRoot_, 0, index);
    BuildSortInfos();
    SortNode(treeRoot_, 0);
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(groups.Count()));
    WriteNode(treeRoot_, order);
    WriteGroups(order);
}

void TcxGridSortingBySummaryEngine::BuildTree(TcxDataGroupNode& node, int level, int& index) {
    const data::TcxDataGroups& groups = DataControllerInfo().Groups();
    while (index < groups.Count() && groups.LevelOf(index) == level) {
        TcxDataGroupNode* child = node.AddChild(index++);
        if (level < groups.DeepestLevel()) BuildTree(*child, level + 1, index);
    }
}

void TcxGridSortingBySummaryEngine::BuildSortInfos() {
    data::TcxCustomDataController& controller = DataController();
    data::TcxCustomDataControllerInfo& rows = DataControllerInfo();
    const int levels = rows.Groups().FieldCount();
    sortInfos_.assign(static_cast<std::size_t>(levels), {});
    for (int level = 0; level < levels; ++level) {
        data::TcxDataGroupSummaryItems* items = controller.Summary().GroupSummaryItemsAt(level);
        data::TcxDataSummaryItem* sorting = items ? items->SortingSummaryItem() : nullptr;
        if (!sorting) continue;
        TcxSortingBySummaryInfo& info = sortInfos_[static_cast<std::size_t>(level)];
        for (int i = 0; i < items->Count(); ++i)
            if (items->SummaryItemAt(i) == sorting) info.SummaryIndex = i;
        const int summaryItem = controller.SortingBySummaryItem();
        info.SummaryOrder = summaryItem != -1 ? controller.ItemSortOrder(summaryItem)
                                              : rows.GroupingFields().OrderOfField(rows.Groups().FieldAt(level));
    }
}

void TcxGridSortingBySummaryEngine::SortNode(TcxDataGroupNode& node, int level) {
    const int levels = static_cast<int>(sortInfos_.size());
    if (const int summary = sortInfos_[static_cast<std::size_t>(level)].SummaryIndex; summary != -1) {
        // Each group's value is read once, not at every comparison, and the
        // sort moves indexes rather than values.
        const std::size_t count = node.Children.size();
        std::vector<platform::Variant> values;
        values.reserve(count);
        for (const auto& child : node.Children) values.push_back(GroupSummaryValue(child->GroupIndex, summary));
        std::vector<std::size_t> order(count);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return Precedes(values[a], *node.Children[a], values[b], *node.Children[b], level);
        });
        std::vector<std::unique_ptr<TcxDataGroupNode>> sorted;
        sorted.reserve(count);
        for (const std::size_t i : order) sorted.push_back(std::move(node.Children[i]));
        node.Children = std::move(sorted);
    }
    if (level + 1 < levels)
        for (auto& child : node.Children) SortNode(*child, level + 1);
}

bool TcxGridSortingBySummaryEngine::Precedes(const platform::Variant& aValue, const TcxDataGroupNode& a,
                                             const platform::Variant& bValue, const TcxDataGroupNode& b, int level) {
    const TcxSortingBySummaryInfo& info = sortInfos_[static_cast<std::size_t>(level)];
    int result = data::cxVarCompare(aValue, bValue);
    if (result != 0) {
        if (info.SummaryOrder == TcxDataSortOrder::soDescending) result = -result;
    } else {
        result = DataControllerInfo().CompareGroupRows(a.GroupIndex, b.GroupIndex);
    }
    return result < 0;
}

void TcxGridSortingBySummaryEngine::WriteNode(const TcxDataGroupNode& node, std::vector<int>& order) const {
    for (const auto& child : node.Children) {
        order.push_back(child->GroupIndex);
        WriteNode(*child, order);
    }
}

}  // namespace grid
