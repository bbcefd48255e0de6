// The grid's sorting-by-summary engine: orders the groups of every level
// that a group summary item sorts by their summary values, through a tree
// of the groups built from the flat group list and written back into it.
#pragma once

#include <vector>

#include "ui/data/controller/sorting_by_summary.h"

namespace data {
enum class TcxDataSortOrder : unsigned char;
}

namespace grid {

// One group of the tree: its index in the flat list (-1 for the root) and
// its children in order. The engine owns every node; a node only links
// its children.
class TcxDataGroupNode {
public:
    TcxDataGroupNode(TcxDataGroupNode* parent, int groupIndex) : ParentNode(parent), GroupIndex(groupIndex) {}
    // Appends `child`, which takes this node as its parent.
    void AddChild(TcxDataGroupNode& child) {
        child.ParentNode = this;
        Children.push_back(&child);
    }

    TcxDataGroupNode* ParentNode;
    int GroupIndex;
    std::vector<TcxDataGroupNode*> Children;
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
    // A child being sorted: its place before the sort and, when every
    // sibling's summary value is a number a double holds exactly, that
    // number (the values are read from `values_` otherwise).
    struct SortEntry {
        double key;
        int position;
    };

    void BuildTree(TcxDataGroupNode& node, int level, int& index);
    void BuildSortInfos();
    void SortNode(TcxDataGroupNode& node, int level);
    // The order of siblings of equal summary values: the groups' own
    // order, then their places before the sort.
    bool PrecedesAmongEqualValues(const SortEntry& a, const SortEntry& b) const;
    void WriteNode(const TcxDataGroupNode& node, std::vector<int>& order) const;

    TcxDataGroupNode treeRoot_{nullptr, -1};
    // Every node but the root, made in one block: their addresses stay put.
    std::vector<TcxDataGroupNode> nodes_;
    std::vector<TcxSortingBySummaryInfo> sortInfos_;
    // The children of the node being sorted, in their places before the
    // sort, and their summary values where not all are such numbers.
    std::vector<TcxDataGroupNode*> children_;
    std::vector<const platform::Variant*> values_;
    std::vector<SortEntry> entries_;
};

}  // namespace grid
