// The table-like view base: items, records, and the data side's reports.
#include "ui/grid/table/custom_table_view.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "ui/data/controller/update_notices.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_data_changes.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/table_item.h"

namespace grid {

TcxCustomGridTableView::TcxCustomGridTableView(platform::TComponent* owner) : Derive(owner) {}

TcxCustomGridTableView::~TcxCustomGridTableView() = default;

void TcxCustomGridTableView::BeforeDestruction() {
    while (!items_.empty()) RemoveItem(items_.back());
    TcxCustomGridView::BeforeDestruction();
}

TcxCustomGridTableItem* TcxCustomGridTableView::Items(int index) const {
    if (index < 0 || index >= ItemCount())
        throw platform::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

TcxCustomGridTableItem* TcxCustomGridTableView::VisibleItems(int index) const {
    if (index < 0 || index >= VisibleItemCount())
        throw platform::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return visibleItems_[static_cast<std::size_t>(index)];
}

TcxCustomGridTableItem* TcxCustomGridTableView::FindItemByID(int id) const {
    for (TcxCustomGridTableItem* item : items_)
        if (item->ID() == id) return item;
    return nullptr;
}

void TcxCustomGridTableView::AddItem(TcxCustomGridTableItem* item) {
    if (!item || std::find(items_.begin(), items_.end(), item) != items_.end()) return;
    items_.push_back(item);
    item->SetIndexInView(ItemCount() - 1);
    item->SetID(nextItemID_++);
    GridDataController()->AddItem(item);
    item->SetGridView(this);
    item->SetVisible(true);
    RefreshVisibleItems();
    Changed(vcSize);
}

void TcxCustomGridTableView::RemoveItem(TcxCustomGridTableItem* item) {
    auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return;
    if (focusedItem_ == item) focusedItem_ = nullptr;
    if (editingItem_ == item) editingItem_ = nullptr;
    if (itemBeingSized_ == item) itemBeingSized_ = nullptr;
    if (TcxGridDataController* controller = GridDataController()) controller->Filter().RemoveItemsOfLink(item);
    items_.erase(found);
    if (TcxGridDataController* controller = GridDataController()) controller->RemoveItem(item);
    for (int i = 0; i < ItemCount(); ++i) items_[static_cast<std::size_t>(i)]->SetIndexInView(i);
    item->SetIndexInView(-1);
    item->SetGridView(nullptr);
    RefreshVisibleItems();
    if (!IsDestroying()) Changed(vcSize);
}

void TcxCustomGridTableView::RefreshVisibleItems() {
    for (TcxCustomGridTableItem* item : visibleItems_) item->SetVisibleIndex(-1);
    visibleItems_.clear();
    for (TcxCustomGridTableItem* item : items_)
        if (item->IsVisibleNow()) {
            item->SetVisibleIndex(VisibleItemCount());
            visibleItems_.push_back(item);
        }
}

void TcxCustomGridTableView::ItemVisibilityChanged(TcxCustomGridTableItem*) {
    RefreshVisibleItems();
    Changed(vcSize);
}

TcxGridDataController* TcxCustomGridTableView::GridDataController() {
    return static_cast<TcxGridDataController*>(DataController());
}

TcxCustomGridTableViewData* TcxCustomGridTableView::TableViewData() {
    return static_cast<TcxCustomGridTableViewData*>(ViewData());
}

void TcxCustomGridTableView::SetFocusedItem(TcxCustomGridTableItem* item) {
    if (focusedItem_ == item) return;
    focusedItem_ = item;
    Changed(vcRepaint);
}

void TcxCustomGridTableView::SetEditingItem(TcxCustomGridTableItem* item) {
    if (item && !item->IsEditable()) item = nullptr;
    editingItem_ = item;
}

void TcxCustomGridTableView::DataChanged() {
    if (TcxCustomGridTableViewData* viewData = TableViewData())
        viewData->RecordCountChanged(GridDataController()->RowTotal());
    TcxCustomGridView::DataControllerChanged(data::TcxDataChangedInfo(4, -1, -1));
}

void TcxCustomGridTableView::InvalidateRecordArea(TcxCustomGridRecord*, TcxCustomGridTableItem*) {}

void TcxCustomGridTableView::DoInitFilteringDateRanges(TcxCustomGridTableItem* item) {
    if (OnInitFilteringDateRanges) OnInitFilteringDateRanges(this, item, &item->FilteringDateRanges());
}

void TcxCustomGridTableView::DoInitGroupingDateRanges(TcxCustomGridTableItem* item) {
    if (OnInitGroupingDateRanges) OnInitGroupingDateRanges(this, item, &item->GroupingDateRanges());
}

bool TcxCustomGridTableView::DoCanSelectRecord(int row) {
    if (!OnCanSelectRecord) return true;
    bool allow = true;
    OnCanSelectRecord(this, TableViewData()->Records(row), allow);
    return allow;
}

bool TcxCustomGridTableView::DoCanFocusRecord(TcxCustomGridRecord* record) {
    if (!OnCanFocusRecord) return true;
    bool allow = true;
    OnCanFocusRecord(this, record, allow);
    return allow;
}

void TcxCustomGridTableView::DoFocusedRecordChanged(int previousRow, int focusedRow, int previousRecord,
                                                    int focusedRecord, bool newItemRecordFocusingChanged) {
    if (!OnFocusedRecordChanged) return;
    TcxCustomGridTableViewData* viewData = TableViewData();
    TcxCustomGridRecord* focused = focusedRow >= 0 ? viewData->Records(focusedRow) : nullptr;
    if (!focused && GridDataController()->IsNewItemRowFocused()) focused = viewData->NewItemRecord();
    TcxCustomGridRecord* previous =
        previousRecord == focusedRecord ? focused : (previousRow >= 0 ? viewData->Records(previousRow) : nullptr);
    OnFocusedRecordChanged(this, previous, focused, newItemRecordFocusingChanged);
}

// Data changes run at once; records dropped while the view takes no
// changes are dropped all the same.
void TcxCustomGridTableView::DataControllerChanged(const data::TcxUpdateControlInfo& info) {
    if (dynamic_cast<const data::TcxDataChangedInfo*>(&info)) {
        if (!PostChange(std::make_unique<TcxGridDataChange>(this)))
            if (TcxCustomGridTableViewData* viewData = TableViewData())
                viewData->RecordCountChanged(GridDataController()->RowTotal());
        return;
    }
    if (auto* focus = dynamic_cast<const data::TcxFocusedRecordChangedInfo*>(&info)) {
        PostChange(std::make_unique<TcxGridFocusedRecordChange>(this, focus->PrevFocusedRowIndex,
                                                                focus->FocusedRowIndex, focus->PrevFocusedRecordIndex,
                                                                focus->FocusedRecordIndex,
                                                                focus->NewItemRowFocusingChanged));
        return;
    }
    if (auto* record = dynamic_cast<const data::TcxUpdateRecordInfo*>(&info)) {
        if (TcxCustomGridTableViewData* viewData = TableViewData())
            if (TcxCustomGridRecord* changed = viewData->RecordOfDataRecordIndex(record->RecordIndex))
                changed->Invalidate();
        return;
    }
    if (dynamic_cast<const data::TcxLayoutChangedInfo*>(&info)) {
        if (TcxCustomGridTableViewData* viewData = TableViewData()) viewData->RefreshRecords();
        LayoutChanged(true);
        return;
    }
    TcxCustomGridView::DataControllerChanged(info);
}

void TcxCustomGridTableView::DefineProperties(platform::TFiler* filer) {
    TcxCustomGridView::DefineProperties(filer);
    auto* ancestor = dynamic_cast<TcxCustomGridTableView*>(filer->Ancestor());
    if (TcxGridDataController* controller = GridDataController())
        controller->DefineProperties(filer, ancestor ? ancestor->GridDataController() : nullptr);
}

void TcxCustomGridTableView::Loaded() {
    TcxCustomGridView::Loaded();
    if (TcxGridDataController* controller = GridDataController()) controller->LoadedFromForm();
}

TcxGridDataControllerClass TcxCustomGridTableView::GetDataControllerClass() {
    return [](TcxCustomGridView* view) -> data::TcxCustomDataController* { return new TcxGridDataController(view); };
}

TcxGridViewDataClass TcxCustomGridTableView::GetViewDataClass() {
    return &CreateViewHandler<TcxCustomGridViewData, TcxCustomGridTableViewData>;
}

}  // namespace grid
