// The filter row's in-place editing: values read from and written to the
// filter row, immediate filtering with the percent wildcard, Escape
// undoing what was typed, and the lookup items of its text editors.
#include "ui/grid/table/table_editing_controller.h"

#include <memory>
#include <string>

#include "platform/user/keys.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/text_edit_properties.h"
#include "platform/rtl/exceptions.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_filter_value_list.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/table/view_filtering.h"

namespace grid {

using platform::Variant;

TcxGridTableView* TcxGridTableEditingController::TableView() const { return ClassCast<TcxGridTableView>(GridView()); }

TcxGridFilterRow* TcxGridTableEditingController::SelectedFilterRow() const {
    auto* data = ClassCast<TcxGridViewData>(GridView()->TableViewData());
    TcxGridFilterRow* row = data ? data->FilterRow() : nullptr;
    return row && row->GetSelected() ? row : nullptr;
}

bool TcxGridTableEditingController::IsImmediate() const {
    TcxGridTableView* view = TableView();
    return view && view->FilterRow()->ApplyChanges() == fracImmediately;
}

bool TcxGridTableEditingController::UsesLikeWildcard(TcxGridTableView* view, TcxCustomGridTableItem* item) {
    auto* column = dynamic_cast<TcxGridColumn*>(item);
    return view && column && view->FilterRow()->ApplyChanges() == fracImmediately && column->FilterRowUsesLike();
}

Variant TcxGridTableEditingController::AddLikeWildcard(TcxGridTableView* view, const Variant& value) {
    if (!value.IsStr()) return value;
    const std::string text = value.ToString();
    const char wildcard = view->GridDataController()->Filter().PercentWildcard();
    if (text.empty() || text.back() == wildcard) return value;
    return Variant(text + wildcard);
}

Variant TcxGridTableEditingController::RemoveLikeWildcard(TcxGridTableView* view, const Variant& value) {
    if (!value.IsStr()) return value;
    const std::string text = value.ToString();
    const char wildcard = view->GridDataController()->Filter().PercentWildcard();
    if (text.empty() || text.back() != wildcard) return value;
    return Variant(text.substr(0, text.size() - 1));
}

// In the filter row any column that filters takes an editor, whatever the
// view lets the user edit.
bool TcxGridTableEditingController::CanEditItem(TcxCustomGridTableItem* item) {
    if (TcxGridFilterRow* row = SelectedFilterRow()) return item->IsFocusable(row) && item->IsFilterable(false);
    return TcxGridEditingController::CanEditItem(item);
}

// Typing into the filter row puts no record into editing.
bool TcxGridTableEditingController::CanEditCurrentItem() {
    if (filterRowEditing_) return EditingItem() != nullptr;
    return TcxGridEditingController::CanEditCurrentItem();
}

Variant TcxGridTableEditingController::GetEditingItemValue() {
    if (!filterRowEditing_) return TcxGridEditingController::GetEditingItemValue();
    auto* data = ClassCast<TcxGridViewData>(GridView()->TableViewData());
    TcxGridFilterRow* row = data ? data->FilterRow() : nullptr;
    Variant value = row ? row->GetValue(EditingItem()->Index()) : Variant::Null();
    if (UsesLikeWildcard(TableView(), EditingItem())) value = RemoveLikeWildcard(TableView(), value);
    valueOnOpen_ = value;
    return value;
}

void TcxGridTableEditingController::SetEditingItemValue(TcxCustomGridTableItem* item, const Variant& value) {
    if (!filterRowEditing_) {
        TcxGridEditingController::SetEditingItemValue(item, value);
        return;
    }
    TcxGridTableView* view = TableView();
    auto* data = ClassCast<TcxGridViewData>(GridView()->TableViewData());
    TcxGridFilterRow* row = data ? data->FilterRow() : nullptr;
    if (!view || !row) return;
    row->SetValue(item->Index(), UsesLikeWildcard(view, item) ? AddLikeWildcard(view, value) : value);
    if (!applyingImmediateFilter_) view->Filtering()->AddCurrentFilterToMRU();
}

// A text editor's value as typed so far; a text that is no value yet
// leaves the filter as it is.
bool TcxGridTableEditingController::GetCurrentValue(Variant& value) {
    auto* text = dynamic_cast<editors::TcxCustomTextEdit*>(Edit());
    if (!text) {
        value = Edit()->EditValue();
        return true;
    }
    try {
        text->DisplayToEditValue(Variant(text->DisplayText()), value);
    } catch (const platform::Exception&) {
        return false;
    }
    return true;
}

void TcxGridTableEditingController::ApplyImmediateFilter() {
    if (!filterRowEditing_ || !IsImmediate() || !Edit() || !EditingItem() || applyingImmediateFilter_) return;
    Variant value;
    if (!GetCurrentValue(value)) return;
    if (value.VarType() == appliedValue_.VarType() && value == appliedValue_) return;
    appliedValue_ = value;
    const bool saved = applyingImmediateFilter_;
    applyingImmediateFilter_ = true;
    try {
        SetEditingItemValue(EditingItem(), value);
    } catch (...) {
        applyingImmediateFilter_ = saved;
        throw;
    }
    applyingImmediateFilter_ = saved;
}

// Escape first takes back what was typed, so the filter is again what it
// was when the cell was entered.
void TcxGridTableEditingController::DoEditKeyDown(std::uint16_t& key, platform::TShiftState shift) {
    bool modified = false;
    if (key == platform::VK_ESCAPE && filterRowEditing_ && IsImmediate() && Edit()) {
        modified = Edit()->EditModified();
        if (modified) {
            const Variant original = valueOnOpen_;
            Edit()->SetEditValue(original);
            if (!Edit() || !EditingItem()) return;
            ApplyImmediateFilter();
            if (!Edit()) return;
            Edit()->SetModifiedFlag(false);
        }
    }
    TcxGridEditingController::DoEditKeyDown(key, shift);
    if (modified) key = 0;
}

void TcxGridTableEditingController::InitEdit() {
    filterRowEditing_ = SelectedFilterRow() != nullptr;
    editValueLoaded_ = false;
    if (filterRowEditing_) {
        editors::TcxCustomEditProperties* properties = Edit()->Properties();
        properties->SetReadOnly(false);
        FillLookupItems();
    }
    TcxGridEditingController::InitEdit();
    editValueLoaded_ = true;
    appliedValue_ = valueOnOpen_;
}

void TcxGridTableEditingController::DoneEdit() {
    TcxGridEditingController::DoneEdit();
    filterRowEditing_ = false;
    editValueLoaded_ = false;
}

// Filtering on leaving the cell, a text editor of the column's own offers
// the column's values as it completes what is typed.
void TcxGridTableEditingController::FillLookupItems() {
    TcxCustomGridTableItem* item = EditingItem();
    auto* properties = dynamic_cast<editors::TcxCustomTextEditProperties*>(Edit()->Properties());
    if (IsImmediate() || !item || !properties || item->RepositoryItem() || item->OnGetProperties ||
        item->OnGetPropertiesForEdit || !item->DataBinding())
        return;
    std::unique_ptr<TcxGridFilterValueList> list = GridView()->TableViewData()->CreateFilterValueList();
    item->DataBinding()->LoadFilterValueList(*list, true, false, false);
    platform::TStringList* lookup = properties->LookupItems();
    lookup->BeginUpdate();
    lookup->Clear();
    for (int i = 0; i < list->EntryTotal(); ++i) lookup->Add(list->ValueEntry(i).Caption);
    lookup->EndUpdate();
}

// The filter row's editor stays while the records move under it.
bool TcxGridTableEditingController::MustHideOnFocusedRecordChange() {
    if (IsFilterRowEditing()) return false;
    return TcxGridEditingController::MustHideOnFocusedRecordChange();
}

// The filter row's value does not follow the records: the editor keeps
// what is being typed.
bool TcxGridTableEditingController::CanInitEditValue() {
    if (filterRowEditing_ && editValueLoaded_) return false;
    return TcxGridEditingController::CanInitEditValue();
}

}  // namespace grid
