// The binding of a grid item to its data controller field.
#include "ui/grid/data/grid_item_data_binding.h"

#include <algorithm>

#include "platform/rtl/stringlist.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/filter/filter_operator_codes.h"
#include "ui/data/rows/data_fields.h"
#include "ui/editors_ext/default_editors.h"
#include "ui/grid/data/filter_mru_values.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_filter_value_list.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/table_item.h"

namespace grid {

using data::TcxFilterCriteriaItem;
using data::TcxFilterCriteriaItemList;
using data::TcxFilterGroupOperator;
using data::TcxFilterValueEntryKind;
using platform::Variant;

namespace {

// Searches the tree depth first and compares addresses only. The group sought is never
// dereferenced, so the pointer may belong to one that has already been freed.
bool ContainsGroup(TcxFilterCriteriaItemList* list, TcxFilterCriteriaItemList* group) {
    if (list == group) return true;
    for (int i = 0; i < list->ItemTotal(); ++i)
        if (auto* child = dynamic_cast<TcxFilterCriteriaItemList*>(list->ItemAt(i)); child && ContainsGroup(child, group))
            return true;
    return false;
}

}  // namespace

// Texts stored with the field count only outside in-place editing, while an item's own data text
// handler counts in both cases.
bool TcxGridDefaultValuesProvider::IsDisplayFormatDefined(bool isInplace) {
    TcxCustomGridTableItem* item = owner_->Item();
    return (!isInplace && owner_->IsTextStored()) || (item && item->HasDataTextHandler());
}

// The item must not be null. One without a view keeps the default limit of its recently used
// values.
TcxGridItemDataBinding::TcxGridItemDataBinding(TcxCustomGridTableItem* item)
    : item_(item), defaultValuesProvider_(std::make_unique<TcxGridDefaultValuesProvider>(this)),
      filterMRUValueItems_(std::make_unique<TcxGridFilterMRUValueItems>()) {
    if (TcxCustomGridTableView* view = item_->GridView())
        filterMRUValueItems_->SetMaxCount(view->ItemSettings().ItemMRUItemsListCount);
}

// Editor properties may still refer to the provider, so they are disconnected before the member is
// destroyed.
TcxGridItemDataBinding::~TcxGridItemDataBinding() { defaultValuesProvider_->DisconnectFromAllProperties(); }

TcxGridDataController* TcxGridItemDataBinding::DataController() const {
    TcxCustomGridTableView* view = item_->GridView();
    return view ? view->GridDataController() : nullptr;
}

// Needs a data controller: the pointer is dereferenced unchecked. Callers that may run for an item
// outside a view must test DataController first.
data::TcxDataFilterCriteria& TcxGridItemDataBinding::Filter() const { return DataController()->Filter(); }

// The object is referenced, not owned. The item is told only about a real change, after the new
// pointer is in place.
void TcxGridItemDataBinding::SetData(platform::TObject* value) {
    if (data_ == value) return;
    data_ = value;
    item_->DataBindingDataChanged();
}

// Gives null without a controller, so Filtered can be asked of an item that has no view.
TcxFilterCriteriaItem* TcxGridItemDataBinding::FilterCriteriaItem() const {
    TcxGridDataController* controller = DataController();
    return controller ? controller->Filter().FindConditionOfLink(item_) : nullptr;
}

void TcxGridItemDataBinding::SetFiltered(bool value) {
    // True does nothing, since a condition needs an operator and a value. Asking Filtered first
    // also keeps Filter from being called without a controller.
    if (value || !Filtered()) return;
    Filter().RemoveItemsOfLink(item_);
}

data::TcxValueTypeClass TcxGridItemDataBinding::ValueTypeClass() const {
    TcxGridDataController* controller = DataController();
    // The item's index may be negative or lie past the controller's items; such an item has no
    // field and therefore no type.
    if (!controller || item_->Index() < 0 || item_->Index() >= controller->ItemCount()) return nullptr;
    return controller->FieldOfItem(item_->Index())->FieldValueType();
}

bool TcxGridItemDataBinding::IsTextStored() const {
    TcxGridDataController* controller = DataController();
    if (!controller || item_->Index() < 0 || item_->Index() >= controller->ItemCount()) return false;
    return controller->FieldOfItem(item_->Index())->KeepsText();
}

std::string TcxGridItemDataBinding::ValueType() const {
    data::TcxValueTypeClass type = ValueTypeClass();
    return type ? type->TypeName() : std::string();
}

void TcxGridItemDataBinding::SetValueType(const std::string& value) {
    // Without a controller the current name is empty, so setting an empty name ends here; another
    // name is still checked but then has nowhere to be stored.
    if (value == ValueType()) return;
    data::TcxValueTypeClass type = nullptr;
    if (!value.empty()) {
        type = data::cxValueTypeClasses()->FindByName(value);
        if (!type) throw EcxGridError("The value type \"" + value + "\" of " + item_->Name() + " is unknown");
    }
    AssignValueTypeClass(type);
}

// Without a controller the type is dropped, not remembered for later.
void TcxGridItemDataBinding::AssignValueTypeClass(data::TcxValueTypeClass valueTypeClass) {
    if (TcxGridDataController* controller = DataController())
        controller->SetItemValueTypeClass(item_->Index(), valueTypeClass);
}

// Copies the data reference and the value type only; filter conditions and recently used values
// stay with each binding.
void TcxGridItemDataBinding::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridItemDataBinding*>(source)) {
        SetData(other->Data());
        AssignValueTypeClass(other->ValueTypeClass());
        return;
    }
    TPersistent::Assign(source);
}

data::TcxValueTypeClass TcxGridItemDataBinding::GetDefaultValueTypeClass() const {
    return data::TcxStringValueType::Class();
}

bool TcxGridItemDataBinding::IsValueTypeNonDefault() const { return ValueTypeClass() != GetDefaultValueTypeClass(); }

editors::TcxEditRepositoryItem* TcxGridItemDataBinding::GetDefaultRepositoryItem() const {
    return editors::DefaultEditorsRegistry()->ItemForValueType(ValueTypeClass());
}

// Entries registered for the exact value type win, and the default entries are consulted only when
// there are none. The result is null when both searches leave nothing but the item that is going.
editors::TcxEditRepositoryItem* TcxGridItemDataBinding::GetDefaultRepositoryItem(
    editors::TcxEditRepositoryItem* going) const {
    editors::TcxEditDataRegisteredRepositoryItems* registry = editors::DefaultEditorsRegistry();
    const auto type = reinterpret_cast<std::uintptr_t>(ValueTypeClass());
    const editors::TcxEditRegisteredRepositoryItemsData* best = nullptr;
    // The highest version wins, and the later entry on a tie: of versions 1, 3, 3 the second 3 is
    // taken.
    for (const auto& entry : registry->Entries())
        if (entry.DataType == type && entry.RepositoryItem != going && (!best || entry.Version >= best->Version))
            best = &entry;
    // Here the lowest version wins, and the earlier entry on a tie: of versions 2, 1, 1 the first
    // 1 is taken.
    if (!best)
        for (const auto& entry : registry->DefaultEntries())
            if (entry.RepositoryItem != going && (!best || entry.Version < best->Version)) best = &entry;
    return best ? best->RepositoryItem : nullptr;
}

// --- Filter drop-down --------------------------------------------------------------------

void TcxGridItemDataBinding::LoadFilterValueList(TcxGridFilterValueList& list, bool valuesOnly,
                                                 bool sortByDisplayText, bool useFilteredValues) {
    list.LoadForItem(*item_, sortByDisplayText, useFilteredValues && item_->ShowsFilteredItemsList());
    // Runs before the pruning below, so entries other than values that a handler adds are removed
    // as well when only values are wanted. Recently used values come later and are not in the list
    // yet.
    item_->DoGetFilterValues(list);
    if (valuesOnly) {
        // Goes backwards because deleting an entry shifts those after it, which have already been
        // examined.
        for (int i = list.EntryTotal() - 1; i >= 0; --i)
            if (list.ValueEntry(i).Kind != TcxFilterValueEntryKind::fviValue) list.DeleteEntry(i);
    } else if (item_->ShowsFilterMRUList()) {
        filterMRUValueItems_->AddToValueList(list);
    }
}

// Every entry gives one string, separators included, so a string's position is its entry's index
// as long as the strings keep the order in which they are added.
void TcxGridItemDataBinding::FillFilterStrings(platform::TStrings& strings, TcxGridFilterValueList& list) {
    LoadFilterValueList(list, false, true, true);
    strings.BeginUpdate();
    struct End {
        platform::TStrings& strings;
        ~End() { strings.EndUpdate(); }
    } end{strings};
    strings.Clear();
    for (int i = 0; i < list.EntryTotal(); ++i) {
        // A copy, so the item can change the shown text without altering the entry's caption.
        std::string text = list.ValueEntry(i).Caption;
        item_->DoGetFilterDisplayText(list.ValueEntry(i).Value, text);
        strings.Add(text);
    }
}

void TcxGridItemDataBinding::GetFilterValueDisplayText(const Variant& value, std::string& text) {
    item_->DoGetFilterDisplayText(value, text);
}

// The display text is taken by value because it is completed here. A null parent means the root
// group.
void TcxGridItemDataBinding::AddFilterCondition(TcxFilterCriteriaItemList* parentList, int operatorKind,
                                                const Variant& value, std::string displayText, bool replaceExisting) {
    data::TcxDataFilterCriteria& filter = Filter();
    filter.LockChanges();
    // When called through ApplyFilterValue, this lock nests inside the one already held there.
    struct Unlock {
        data::TcxDataFilterCriteria& filter;
        ~Unlock() { filter.UnlockChanges(); }
    } unlock{filter};
    if (replaceExisting) {
        // Removing may free the group given when the item's conditions
        // were all it held; the root stays.
        const bool ownGroup = parentList && parentList != filter.TopGroup();
        filter.RemoveItemsOfLink(item_);
        // The group is only looked up by address here and is replaced by the root if it has gone,
        // before anything dereferences it.
        if (ownGroup && !ContainsGroup(filter.TopGroup(), parentList)) parentList = filter.TopGroup();
    }
    if (!parentList) parentList = filter.TopGroup();
    // Null and array values get no text of their own, so the caller has to supply one.
    if (displayText.empty() && !value.IsNull() && !value.IsArray()) displayText = value.ToString();
    // The item has the last word on the text, even on one the caller supplied.
    item_->DoGetFilterDisplayText(value, displayText);
    filter.AddCondition(parentList, item_, displayText, value, static_cast<data::TcxFilterOperatorCode>(operatorKind));
}

// Starts from the condition found for the item and reads the group around it. In an Or group
// holding A=1, A=2 and B=3, item A gets the entries of its two conditions; nested groups are not
// entered.
void TcxGridItemDataBinding::FindActiveFilterValueIndexes(TcxGridFilterValueList& list, std::vector<int>& indexes) {
    indexes.clear();
    TcxFilterCriteriaItem* found = FilterCriteriaItem();
    if (!found) return;
    TcxFilterCriteriaItemList* group = found->ParentGroup();
    std::vector<TcxFilterCriteriaItem*> examined;
    if (group->GroupOperator() == TcxFilterGroupOperator::And) {
        // Under And, only the condition that was found is shown, even if the group holds others
        // for the item.
        examined.push_back(found);
    } else if (group->GroupOperator() == TcxFilterGroupOperator::Or) {
        for (int i = 0; i < group->ItemTotal(); ++i)
            if (auto* condition = dynamic_cast<TcxFilterCriteriaItem*>(group->ItemAt(i))) examined.push_back(condition);
    } else {
        // Entries are applied through And or Or groups only, so under another operator nothing is
        // reported as picked.
        return;
    }
    const int custom = list.FindKind(TcxFilterValueEntryKind::fviCustom);
    for (TcxFilterCriteriaItem* condition : examined) {
        // An Or group can also hold conditions of other items.
        if (condition->Link() != item_) continue;
        const int entry = list.EntryOfCondition(condition);
        if (entry >= 0 && entry != custom) indexes.push_back(entry);
    }
}

void TcxGridItemDataBinding::ApplyFilterValueIndexes(TcxGridFilterValueList& list, const std::vector<int>& indexes) {
    data::TcxDataFilterCriteria& filter = Filter();
    filter.LockChanges();
    struct Unlock {
        data::TcxDataFilterCriteria& filter;
        ~Unlock() { filter.UnlockChanges(); }
    } unlock{filter};
    // Removed once, before any entry is applied. With no indexes the item is left unfiltered.
    filter.RemoveItemsOfLink(item_);
    if (indexes.empty()) return;
    TcxFilterCriteriaItemList* root = filter.TopGroup();
    TcxFilterCriteriaItemList* group = root;
    // With an And root, index 2 alone goes into the root, while 2 and 5 get a new Or group, since
    // And would demand both values at once. An Or root takes them directly, and a root with
    // another operator gets a group even for one index.
    if (!(root->GroupOperator() == TcxFilterGroupOperator::Or ||
          (root->GroupOperator() == TcxFilterGroupOperator::And && indexes.size() == 1)))
        group = root->AddGroup(TcxFilterGroupOperator::Or);
    // replaceExisting has to be false, or each entry would remove the one before and only the last
    // would remain. Indexes outside the list are ignored by ApplyFilterValue.
    for (int index : indexes) list.ApplyFilterValue(*item_, index, group, false, false);
}

}  // namespace grid
