// The base of the engines that order the groups of a grouped data
// controller by their summary values: a pass of the row engine runs one
// after the summaries when a level's groups are sorted by a summary item.
#pragma once

#include <vector>

#include "platform/rtl/variant.h"

namespace data {

class TcxCustomDataController;
class TcxCustomDataControllerInfo;

class TcxSortingBySummaryEngine {
public:
    explicit TcxSortingBySummaryEngine(TcxCustomDataController& controller);
    virtual ~TcxSortingBySummaryEngine();
    TcxSortingBySummaryEngine(const TcxSortingBySummaryEngine&) = delete;
    TcxSortingBySummaryEngine& operator=(const TcxSortingBySummaryEngine&) = delete;

    TcxCustomDataController& DataController() const { return controller_; }
    TcxCustomDataControllerInfo& DataControllerInfo() const;

    virtual void Sort() = 0;

protected:
    // Value `index` of a group's summary values; Null when the group has
    // fewer values.
    platform::Variant GroupSummaryValue(int group, int index) const;
    // The same value in place; null when the group has fewer values.
    const platform::Variant* GroupSummaryValueAt(int group, int index) const;
    // Puts the groups in `order` (see TcxCustomDataControllerInfo::
    // ReorderGroups); their summary values go with them. The second takes
    // an order written out of the group tree as it stands.
    void WriteGroups(const std::vector<int>& order);
    void WriteGroupsInTreeOrder(const std::vector<int>& order);

private:
    TcxCustomDataController& controller_;
};

}  // namespace data
