// The table view's summary items.
#include "ui/grid/table/table_summary_items.h"

#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_view.h"

namespace grid {

// Ties the data controller's summary items and group links to the grid's columns and table view.
// An item finds its view through its owner's data controller and gets null when that is not a
// grid's; its setters then store the value and tell nobody.
TcxGridTableView* TcxGridTableSummaryItem::GridView() const {
    auto* controller = dynamic_cast<TcxGridDataController*>(Owner()->Summary()->DataController());
    return controller ? dynamic_cast<TcxGridTableView*>(controller->GridView()) : nullptr;
}

TcxGridColumn* TcxGridTableSummaryItem::Column() const { return dynamic_cast<TcxGridColumn*>(LinkedItem()); }

void TcxGridTableSummaryItem::SetColumn(TcxGridColumn* value) { LinkTo(value); }

void TcxGridTableSummaryItem::SetDisplayText(const std::string& value) {
    if (value == displayText_) return;
    displayText_ = value;
    if (TcxGridTableView* view = GridView()) view->Changed(0);
}

void TcxGridTableSummaryItem::SetVisibleForCustomization(bool value) {
    if (value == visibleForCustomization_) return;
    visibleForCustomization_ = value;
    if (TcxGridTableView* view = GridView()) view->Changed(0);
}

void TcxGridTableSummaryItem::SetSorted(bool value) {
    data::TcxCustomDataController* controller = Owner()->Summary()->DataController();
    const int bySummary = controller->SortingBySummaryItem();
    // With -1 no summary sorts the groups and any item may start. If the groups are sorted by item
    // 2, an item on field 3 is ignored, even when it is being switched off.
    if (bySummary != -1 && bySummary != controller->ItemIndexOfField(Field())) return;
    TcxDataSummaryItem::SetSorted(value);
}

void TcxGridTableSummaryItem::Assign(const TcxGridTableSummaryItem& source) {
    TcxDataSummaryItem::Assign(source);
    // Going through the setters tells the view only of values that differ.
    SetDisplayText(source.DisplayText());
    SetVisibleForCustomization(source.VisibleForCustomization());
}

TcxGridColumn* TcxGridTableSummaryGroupItemLink::Column() const { return dynamic_cast<TcxGridColumn*>(LinkedItem()); }

void TcxGridTableSummaryGroupItemLink::SetColumn(TcxGridColumn* value) { LinkTo(value); }

}  // namespace grid
