// The grouping face of a data controller.
#include "ui/data/controller/controller_groups.h"

#include "ui/data/controller/controller_update.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/row_engine.h"

namespace data {

// Turns a view's grouping requests into calls on the controller's row engine and answers lookups
// in the groups that engine built. Nothing is stored here but the controller pointer, so an answer
// reflects the engine's state at the time of the call. Expansion changes run inside a
// TcxEngineWork scope, while changes to the grouping fields first post the pending edit and then
// run inside a linked update. Group indexes, rows and positions in the visible record list are
// separate numberings, and the lookups translate between them.
void TcxDataControllerGroups::ChangeExpansion(int row, bool expanded, bool recursive) {
    TcxEngineWork<TcxCustomDataController> work(*controller_);
    controller_->Rows().ChangeExpanding(row, expanded, recursive);
}

void TcxDataControllerGroups::CollapseAllGroups() {
    TcxEngineWork<TcxCustomDataController> work(*controller_);
    controller_->Rows().FullCollapse();
}

void TcxDataControllerGroups::ExpandAllGroups() {
    TcxEngineWork<TcxCustomDataController> work(*controller_);
    controller_->Rows().FullExpand();
}

void TcxDataControllerGroups::SetItemGroupIndex(int item, int index) {
    TcxCustomDataField* field = controller_->FieldOfItem(item);
    // Returns before the post, so asking for the index the item already has leaves a pending edit
    // alone.
    if (ItemGroupIndex(item) == index) return;
    // A handler of the post may destroy the controller, and this with it.
    TcxCustomDataController& controller = *controller_;
    TcxScopedLink<TcxCustomDataController> link(controller);
    controller.PostPendingEdit();
    if (!link.Alive()) return;
    TcxLinkedUpdate<TcxCustomDataController> update(link);
    controller.Rows().GroupByField(field, index);
}

void TcxDataControllerGroups::ResetGrouping() {
    if (GroupingItemTotal() == 0) return;
    TcxCustomDataController& controller = *controller_;
    TcxScopedLink<TcxCustomDataController> link(controller);
    controller.PostPendingEdit();
    if (!link.Alive()) return;
    TcxLinkedUpdate<TcxCustomDataController> update(link);
    controller.Rows().ClearGrouping();
}

int TcxDataControllerGroups::ItemGroupIndex(int item) {
    return controller_->Rows().GroupingFields().IndexOfField(controller_->FieldOfItem(item));
}

int TcxDataControllerGroups::GroupingItemTotal() { return controller_->Rows().GroupingFields().EntryCount(); }

int TcxDataControllerGroups::GroupingItemAt(int level) {
    return controller_->ItemIndexOfField(controller_->Rows().GroupingFields().FieldAt(level));
}

int TcxDataControllerGroups::FieldGroupIndex(TcxCustomDataField* field) {
    return controller_->Rows().GroupingFields().IndexOfField(field);
}

void TcxDataControllerGroups::CollectGroupRecords(std::vector<int>& list, int group) {
    TcxCustomDataControllerInfo& rows = controller_->Rows();
    // A group outside the list adds nothing. The list is appended to, not cleared, so a caller can
    // gather several groups in one vector.
    if (group < 0 || group >= rows.Groups().Count()) return;
    // The groups are kept in tree order: a group's records are one run.
    const std::vector<int>& visible = rows.VisibleRecords();
    const int first = rows.Groups().FirstRecordPosition(group);
    const int last = rows.Groups().LastRecordPosition(group);
    // With first 4 and last 6 the records at positions 4, 5 and 6 are added; a negative first ends
    // the loop before it starts.
    for (int position = first; position >= 0 && position <= last; ++position)
        list.push_back(visible[static_cast<std::size_t>(position)]);
}

void TcxDataControllerGroups::CollectRowRecords(std::vector<int>& list, int row) {
    TcxCustomDataControllerInfo& rows = controller_->Rows();
    rows.CheckRowIndex(row);
    // Without grouping, or when the engine gives no group for the row, the row stands for its own
    // single record.
    const int group = rows.Grouped() ? rows.Groups().GroupIndexOfRow(row) : -1;
    if (group < 0)
        list.push_back(rows.RowInfo(row).RecordIndex);
    else
        CollectGroupRecords(list, group);
}

int TcxDataControllerGroups::GroupOfRow(int row) {
    TcxCustomDataControllerInfo& rows = controller_->Rows();
    if (!rows.Grouped() || row < 0 || row >= rows.RowCount()) return -1;
    // Stays -1 unless GroupIndexOfRow fills it in; it is the answer for a row that is not itself a
    // group row.
    int dataGroup = -1;
    const int group = rows.Groups().GroupIndexOfRow(row, &dataGroup);
    return group >= 0 ? group : dataGroup;
}

bool TcxDataControllerGroups::IsWithinGroup(int row, int groupRow) {
    if (GroupingItemTotal() == 0) return false;
    const int group = GroupOfRow(row);
    const int outer = GroupOfRow(groupRow);
    if (group < 0 || outer < 0) return false;
    if (group == outer) return true;
    const TcxDataGroups& groups = controller_->Rows().Groups();
    const TcxDataGroupInfo& info = groups.Group(outer);
    // An outer group 2 on level 0 with FirstIndex 3 and LastIndex 6 holds group 5 on level 1 but
    // not group 7. The range is read as group indexes only when outer is not of the deepest level.
    return groups.LevelOf(group) > info.GroupLevel && !groups.IsDeepest(outer) && group >= info.FirstIndex &&
           group <= info.LastIndex;
}

int TcxDataControllerGroups::GroupLevel(int group) { return controller_->Rows().Groups().LevelOf(group); }

int TcxDataControllerGroups::GroupChildCount(int group) {
    const TcxDataGroups& groups = controller_->Rows().Groups();
    return group >= 0 && group < groups.Count() ? groups.ChildCount(group) : 0;
}

int TcxDataControllerGroups::GroupChildGroup(int group, int index) {
    const TcxDataGroups& groups = controller_->Rows().Groups();
    return group >= 0 ? groups.ChildGroup(group, index) : -1;
}

int TcxDataControllerGroups::GroupChildRecord(int group, int index) {
    TcxCustomDataControllerInfo& rows = controller_->Rows();
    // The engine answers with a position in the visible record list, which still has to be turned
    // into a record index.
    const int position = rows.Groups().RecordPosition(group, index);
    return position < 0 ? -1 : rows.VisibleRecords()[static_cast<std::size_t>(position)];
}

}  // namespace data
