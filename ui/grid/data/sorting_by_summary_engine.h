// The grid's sorting-by-summary engine: orders the groups of every level
// that a group summary item sorts by their summary values, through a tree
// of the groups built from the flat group list and written back into it.
#pragma once

#include <memory>
#include <vector>

#include "ui/data/controller/sorting_by_summary.h"

namespace data {
enum class TcxDataSortOrder : unsigned char;
}

namespace grid {

// One group of the tree: its index in the flat list (-1 for the root) and
// its children in order.
class TcxDataGroupNode {
public:
    TcxDataGroupNode(TcxDataGroupNode* parent, int groupIndex) : ParentNode(parent), GroupIndex(groupIndex) {}
    TcxDataGroupNode* AddChild(int groupIndex);

    TcxDataGroupNode* ParentNode;
    int GroupIndex;
    std::vector<std::unique_ptr<TcxDataGroupNode>> Children;
};

// How one grouping level is sorted: the index of its sorting summary item
// among the level's group summary items (-1 none) and the order.
struct TcxSortingBySummaryInfo {
    int SummaryIndex = -1;
    data::TcxDataSortOrder SummaryOrder{};
};

class TcxGridSortingBySummaryEngine : public data::TcxSortingBySummaryEngine {
public:
    explicit TcxGridSortingBySummaryEngine(data::TcxCustomDataController& controller);
    ~TcxGridSortingBySummaryEngine() override;

    void Sort() override;

    const std::vector<TcxSortingBySummaryInfo>& SortInfos() const { return sortInfos_; }

private:
    void BuildTree(TcxDataGroupNode& node, int level, int& index);
    void BuildSortInfos();
    void SortNode(TcxDataGroupNode& node, int level);
    // Whether A, whose sorting summary value is `aValue`, goes before B
    // among siblings of `level`.
    bool Precedes(const platform::Variant& aValue, const TcxDataGroupNode& a, const platform::Variant& bValue,
                  const TcxDataGroupNode& b, int level);
    void WriteNode(const TcxDataGroupNode& node, std::vector<int>& order) const;

    TcxDataGroupNode treeRoot_{nullptr, -1};
    std::vector<TcxSortingBySummaryInfo> sortInfos_;
};

}  // namespace grid
