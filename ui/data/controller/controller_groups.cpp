// The grouping face of a data controller.
#include "ui/data/controller/controller_groups.h"

#include "ui/data/controller/controller_update.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/row_engine.h"

namespace data {

void TcxDataControllerGroups::ChangeExpansion(int row, bool expanded, bool recursive) {
    controller_->Rows().ChangeExpanding(row, expanded, recursive);
}

void TcxDataControllerGroups::CollapseAllGroups() { controller_->Rows().FullCollapse(); }

void TcxDataControllerGroups::ExpandAllGroups() { controller_->Rows().FullExpand(); }

void TcxDataControllerGroups::SetItemGroupIndex(int item, int index) {
    TcxCustomDataField* field = controller_->FieldOfItem(item);
    if (ItemGroupIndex(item) == index) return;
    controller_->PostPendingEdit();
    TcxScopedUpdate<TcxCustomDataController> update(*controller_);
    controller_->Rows().GroupByField(field, index);
}

void TcxDataControllerGroups::ResetGrouping() {
    if (GroupingItemTotal() == 0) return;
    controller_->PostPendingEdit();
    TcxScopedUpdate<TcxCustomDataController> update(*controller_);
    controller_->Rows().ClearGrouping();
}

int TcxDataControllerGroups::ItemGroupIndex(int item) {
    return controller_->Rows().GroupingFields().IndexOfField(controller_->FieldOfItem(item));
}

int TcxDataControllerGroups::GroupingItemTotal() { return controller_->Rows().GroupingFields().EntryCount(); }

int TcxDataControllerGroups::GroupingItemAt(int level) {
    return controller_->ItemIndexOfField(controller_->Rows().GroupingFields().FieldAt(level));
}

void TcxDataControllerGroups::CollectRowRecords(std::vector<int>& list, int row) {
    TcxCustomDataControllerInfo& rows = controller_->Rows();
    rows.CheckRowIndex(row);
    const std::vector<int>& visible = rows.VisibleRecords();
    const int group = rows.Grouped() ? rows.Groups().GroupIndexOfRow(row) : -1;
    if (group < 0) {
        list.push_back(rows.RowInfo(row).RecordIndex);
        return;
    }
    const int first = rows.Groups().FirstRecordPosition(group);
    const int last = rows.Groups().LastRecordPosition(group);
    for (int position = first; position >= 0 && position <= last; ++position)
        list.push_back(visible[static_cast<std::size_t>(position)]);
}

}  // namespace data
