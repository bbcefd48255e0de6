// The grouping face of a data controller: expansion, grouping by an item
// and the lookups a view makes in the groups the row engine built.
#pragma once

#include <vector>

namespace data {

class TcxCustomDataController;

class TcxDataControllerGroups {
public:
    explicit TcxDataControllerGroups(TcxCustomDataController* controller) : controller_(controller) {}

    TcxCustomDataController* DataController() const { return controller_; }
    void ChangeExpansion(int row, bool expanded, bool recursive);
    void CollapseAllGroups();
    void ExpandAllGroups();
    // -1 ungroups the item.
    void SetItemGroupIndex(int item, int index);
    void ResetGrouping();
    int ItemGroupIndex(int item);
    int GroupingItemTotal();
    int GroupingItemAt(int level);
    // Every record of the group of a row, in row order.
    void CollectRowRecords(std::vector<int>& list, int row);

private:
    TcxCustomDataController* controller_;
};

}  // namespace data
