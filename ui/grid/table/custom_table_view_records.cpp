// What a table-like view answers about its records: whether one is fully
// in view, whether heights vary by record or by data, moving the laid-out
// content when the top record changes, a detail's master record, and the
// repaint of the incrementally searched cell.
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/table_painter.h"
#include "ui/grid/table/table_view_info.h"

namespace grid {

namespace {

// Null when the view info is of another class or has no records part yet, so each caller has to
// choose its own answer for a view that is not laid out.
TcxCustomGridRecordsViewInfo* RecordsViewInfoOf(TcxCustomGridView* view) {
    auto* viewInfo = ClassCast<TcxCustomGridTableViewInfo>(view->ViewInfo());
    return viewInfo ? viewInfo->RecordsViewInfo() : nullptr;
}

}  // namespace

// Answers from the current layout without building anything: the record index is turned into a
// list index, and only a view info that already exists under it is asked. A locked grid, a hidden
// view or a record outside the list all give false.
bool TcxCustomGridTableView::IsRecordFullyVisible(int recordIndex) {
    if (TcxCustomGrid* grid = GridControl(); grid && grid->IsUpdateLocked()) return false;
    if (!IsVisible()) return false;
    TcxCustomGridRecordsViewInfo* records = RecordsViewInfoOf(this);
    if (!records) return false;
    const int listIndex = records->GetListIndex(recordIndex);
    TcxCustomGridRecordViewInfo* viewInfo = listIndex >= 0 ? records->ExistingItem(listIndex) : nullptr;
    return viewInfo && viewInfo->IsFullyVisible();
}

// Without a layout the heights count as equal; otherwise automatic cell height alone decides.
bool TcxCustomGridTableView::HasEqualRecordHeights() {
    TcxCustomGridRecordsViewInfo* records = RecordsViewInfoOf(this);
    return !records || !records->IsCellAutoHeight();
}

// Heights follow the data when they vary by record, or when automatic
// heights meet items whose editor depends on the record.
bool TcxCustomGridTableView::IsRecordHeightDataDependent() {
    TcxCustomGridRecordsViewInfo* records = RecordsViewInfoOf(this);
    if (!records) return false;
    if (records->HasVariableRecordHeights()) return true;
    if (!records->IsCellAutoHeight()) return false;
    // One item with a properties handler is enough, since its editor, and with it the cell height,
    // may differ from record to record.
    for (TcxCustomGridTableItem* item : items_)
        if (item->HasPropertiesHandler()) return true;
    return false;
}

// With automatic cell heights, edit buttons shown just for the focused record can change the
// height that record needs, so moving the focus may change heights too.
bool TcxCustomGridTableView::IsFocusedRecordHeightSpecial() {
    TcxCustomGridRecordsViewInfo* records = RecordsViewInfoOf(this);
    return records && records->IsCellAutoHeight() && TableOptionsView() &&
           TableOptionsView()->ShowEditButtons() == gsebForFocusedRecord;
}

void TcxCustomGridTableView::OffsetContent(int recordCount, int dx, int dy) {
    auto* viewInfo = ClassCast<TcxCustomGridTableViewInfo>(ViewInfo());
    if (!viewInfo || !viewInfo->RecordsViewInfo()) {
        LayoutChanged(true);
        return;
    }
    // A layout made anew instead of offset is painted whole.
    const bool offset = viewInfo->CanOffset(recordCount, dx, dy);
    // CanOffset was asked before this call because OffsetLayout changes the layout the question is
    // about; the saved answer then picks between scrolling and a full repaint.
    viewInfo->OffsetLayout(recordCount, dx, dy);
    auto* painter = ClassCast<TcxCustomGridTablePainter>(Painter());
    if (!painter) return;
    if (!offset) {
        painter->Invalidate();
        return;
    }
    // A move by records scrolls by the distance in ItemsOffset, read only after OffsetLayout has
    // run; a move by pixels passes dx and dy straight on.
    if (recordCount != 0)
        painter->ScrollContent(viewInfo->RecordsViewInfo()->ItemsOffset, 0, 0);
    else
        painter->ScrollContent(0, dx, dy);
}

// Null unless this view is a detail, its master is a table-like view with data, and the stored row
// index is still valid there.
TcxCustomGridRecord* TcxCustomGridTableView::MasterGridRecord() {
    if (!IsDetail()) return nullptr;
    auto* master = dynamic_cast<TcxCustomGridTableView*>(MasterGridView());
    TcxCustomGridTableViewData* viewData = master ? master->TableViewData() : nullptr;
    const int row = MasterRecordIndex();
    return viewData && viewData->IsRowIndexValid(row) ? viewData->Records(row) : nullptr;
}

void TcxCustomGridTableView::MakeMasterRecordVisible() {
    if (DontMakeMasterRecordVisible) return;
    TcxCustomGridRecord* record = MasterGridRecord();
    if (!record) return;
    // The static cast holds because MasterGridRecord returns a record only after its dynamic cast
    // of the same master view has succeeded.
    auto* master = static_cast<TcxCustomGridTableView*>(MasterGridView());
    // While the master is still expanding a detail, its scroll position is left alone.
    if (data::TcxCustomDataController* controller = master->DataController();
        controller && controller->IsDetailExpanding())
        return;
    if (TcxCustomGridTableController* controller = master->TableController()) controller->MakeRecordVisible(record);
}

void TcxCustomGridTableView::SearchChanged() {
    TcxCustomGridTableController* controller = TableController();
    TcxCustomGridRecord* record = controller ? controller->FocusedRecord() : nullptr;
    if (!record) return;
    // During a search the item being searched is repainted; otherwise the one a search would use,
    // so that the highlight also goes away once the search has ended.
    TcxCustomGridTableItem* item =
        controller->IsIncSearching() ? controller->IncSearchingItem() : controller->GetIncSearchItem();
    if (item) record->Invalidate(item);
}

}  // namespace grid
