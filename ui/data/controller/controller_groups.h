// The grouping face of a data controller: expansion, grouping by an item
// and the lookups a view makes in the groups the row engine built.
#pragma once

#include <vector>

namespace data {

class TcxCustomDataController;
class TcxCustomDataField;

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
    int FieldGroupIndex(TcxCustomDataField* field);
    // Every record of a data group, in row order.
    void CollectGroupRecords(std::vector<int>& list, int group);
    // Every record of the group of a row, in row order.
    void CollectRowRecords(std::vector<int>& list, int row);
    // Whether `row` lies in the data group of `groupRow` or below it.
    bool IsWithinGroup(int row, int groupRow);
    // The data group a row shows or belongs to; -1 when not grouped.
    int GroupOfRow(int row);
    int GroupLevel(int group);
    // The child groups of a group above the deepest level, the records of
    // one of the deepest level; -1 for a child that does not exist.
    int GroupChildCount(int group);
    int GroupChildGroup(int group, int index);
    int GroupChildRecord(int group, int index);

private:
    TcxCustomDataController* controller_;
};

}  // namespace data
