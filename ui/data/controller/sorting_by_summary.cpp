// The base of the sorting-by-summary engines.
#include "ui/data/controller/sorting_by_summary.h"

#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/rows/row_engine.h"

namespace data {

// Gives the sorting engines access to group summary values and applies the group order they arrive
// at. A derived Sort reads values by group and item index, builds a list of group indexes and
// hands it to one of the two write methods.
TcxSortingBySummaryEngine::TcxSortingBySummaryEngine(TcxCustomDataController& controller) : controller_(controller) {}

TcxSortingBySummaryEngine::~TcxSortingBySummaryEngine() = default;

TcxCustomDataControllerInfo& TcxSortingBySummaryEngine::DataControllerInfo() const { return controller_.Rows(); }

platform::Variant TcxSortingBySummaryEngine::GroupSummaryValue(int group, int index) const {
    const platform::Variant* value = GroupSummaryValueAt(group, index);
    return value ? *value : platform::Variant::Null();
}

const platform::Variant* TcxSortingBySummaryEngine::GroupSummaryValueAt(int group, int index) const {
    const std::vector<platform::Variant>* values = controller_.Summary().GroupSummaryValues(group);
    if (!values || index < 0 || index >= static_cast<int>(values->size())) return nullptr;
    return &(*values)[static_cast<std::size_t>(index)];
}

// The rows and the summary both address groups by index, so both must receive the same order, or a
// group would show another group's values.
void TcxSortingBySummaryEngine::WriteGroups(const std::vector<int>& order) {
    controller_.Rows().ReorderGroups(order);
    controller_.Summary().ReorderGroupValues(order);
}

void TcxSortingBySummaryEngine::WriteGroupsInTreeOrder(const std::vector<int>& order) {
    controller_.Rows().ReorderGroupsInTreeOrder(order);
    controller_.Summary().ReorderGroupValues(order);
}

}  // namespace data
