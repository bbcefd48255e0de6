// Stored properties of table-like views, their items and the table view:
// the names and values a storage walks, and the restore bracket that
// checks every value on arrival and applies them together at its end.
#include <algorithm>
#include <climits>
#include <memory>

#include "platform/rtl/stringlist.h"
#include "platform/rtl/streams.h"
#include "ui/controls/filter/stored_value_text.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/controller/summary_groups.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/data/rows/sorting_lists.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/stored_objects.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/table/view_filtering.h"

namespace grid {

using platform::Variant;

// Turns a table view, its items and its summaries into named values for a storage, and takes such
// values back. GetOwnStoredValue reads them; TakeStoredValue checks them and applies them at once
// or, between BeforeRestoring and AfterRestoring, keeps them in restoring_. In all of these a null
// item means the view itself. AfterRestoring checks the kept values together and applies them
// under one update lock, while StoredValueError ends the bracket and throws. Kept values point
// directly at items, so those of an item that goes away must be dropped here. Summary parts are
// represented by wrappers held in summaryObjects_.
void TcxGridRestoringState::Forget(TcxCustomGridTableItem* item) {
    std::erase_if(values, [item](const Value& value) { return value.item == item; });
}

namespace {

// Followed by the filter's position in the recent list, so "FilterMRUItem0" is the front entry.
constexpr const char* kMRUPrefix = "FilterMRUItem";

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A Boolean from a Boolean, an integer 0 or 1, or the text TRUE/FALSE.
bool ToBooleanChecked(const Variant& value, const std::function<void(const std::string&)>& fail) {
    if (value.IsStr()) {
        try {
            return controls::TextToBoolean(value.ToString());
        } catch (const platform::Exception&) {
            fail("\"" + value.ToString() + "\" is no Boolean");
        }
    }
    // The Boolean type is asked before the ordinal test, so a real Boolean never has to pass the
    // 0-or-1 check.
    if (value.VarType() == platform::varBoolean) return value.ToBoolean();
    if (value.IsOrdinal()) {
        // A number such as 2 or -1 is refused instead of being read as true.
        const int number = value.ToInteger();
        if (number == 0 || number == 1) return number == 1;
        fail(std::to_string(number) + " is no Boolean");
    }
    fail("the value is no Boolean");
    return false;
}

// Both bounds belong to the range. The given fail must throw: after it, nothing here keeps the
// method from going on with the refused value.
int ToIntegerInRange(const Variant& value, int low, int high, const std::function<void(const std::string&)>& fail) {
    if (!value.IsOrdinal()) fail("the value is no whole number");
    const int number = value.ToInteger();
    if (number < low || number > high)
        fail(std::to_string(number) + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    return number;
}

// The criteria read from a "Hex:" text into a new filter of the
// controller (freed by the caller); raises with `fail` when damaged.
data::TcxDataFilterCriteria* DecodeFilter(TcxGridDataController* controller, const std::string& text,
                                          const std::function<void(const std::string&)>& fail) {
    platform::TMemoryStream stream;
    try {
        controls::HexTextToStream(text, &stream);
    } catch (const platform::Exception& e) {
        fail(e.what());
    }
    // Created only after the text has been decoded, so a failure above leaves nothing to free.
    data::TcxDataFilterCriteria* criteria = controller->CreateFilter();
    try {
        // Reading has to start at the first byte, wherever the decoding left the position.
        stream.SetPosition(0);
        criteria->ReadBinary(stream);
    } catch (const platform::Exception& e) {
        // Freed before fail is called, because fail throws and the caller never receives the
        // pointer.
        platform::TObject::Free(criteria);
        fail(std::string("the filter cannot be read: ") + e.what());
    }
    return criteria;
}

// The counterpart of DecodeFilter: the filter's binary form is written as hexadecimal text, so
// that it fits into a text value.
std::string FilterText(data::TcxFilterCriteria* filter) {
    platform::TMemoryStream stream;
    filter->StoreToStream(stream);
    return controls::StreamToHexText(&stream);
}

// Used for error messages, where a null item stands for the view and gives the view's own stored
// name.
std::string ItemObjectName(TcxCustomGridTableView* view, TcxCustomGridTableItem* item) {
    return item ? view->ItemStoredName(item) : view->GetStoredObjectName();
}

}  // namespace

// Never returns. The checking helpers rely on this, as they have no other way to stop after a
// refused value.
void TcxCustomGridTableView::StoredValueError(TcxCustomGridTableItem* item, const std::string& name,
                                              const std::string& reason) {
    // A damaged value ends the restoring: nothing kept is applied.
    if (restoring_) {
        restoring_.reset();
        // The item assignment begun in BeforeRestoring is broken off by hand, without
        // EndAssigningItems, so its waiting group and sort entries are emptied and its flag is
        // cleared here.
        assigningGroupedItems_.clear();
        assigningSortedItems_.clear();
        isAssigningItems_ = false;
    }
    throw EcxGridError("Stored value \"" + name + "\" of \"" + ItemObjectName(this, item) + "\": " + reason);
}

// --- Names -------------------------------------------------------------------------------

std::string TcxCustomGridTableView::ItemStoredName(TcxCustomGridTableItem* item) {
    // A view without a storing name identifies its items by name, one with a storing name by their
    // ID in digits. FindItemByStoredName must make the same choice, or stored names would not lead
    // back to their items.
    return StoringName().empty() ? item->Name() : std::to_string(item->ID());
}

TcxCustomGridTableItem* TcxCustomGridTableView::FindItemByStoredName(const std::string& name) {
    if (StoringName().empty()) return FindItemByName(name);
    // Only plain digits are accepted, so "-1" or "12a" finds nothing. Nine digits give at most
    // 999999999, which fits an int, so std::stoi cannot overflow.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos || name.size() > 9) return nullptr;
    return FindItemByID(std::stoi(name));
}

bool TcxCustomGridTableView::GetStoredObjectProperties(platform::TStrings* names) {
    if (storageOptions_ & gsoUseFilter) {
        names->Add("FilterActive");
        names->Add("Filter");
        // Listed from the last entry down to the first, because AddCurrentFilterToMRU puts each
        // filter at the front. Three filters are listed as 2, 1, 0; added in that order, number 0
        // ends up in front again.
        if (filtering_->MRUItemsList())
            for (int n = filtering_->MRUItemTotal() - 1; n >= 0; --n) names->Add(kMRUPrefix + std::to_string(n));
    }
    return TcxCustomGridView::GetStoredObjectProperties(names);
}

void TcxCustomGridTableView::GetStoredPropertyValue(const std::string& name, Variant& value) {
    // The view's own names come first; a false result means the name is not known here and passes
    // on to the base class.
    if (GetOwnStoredValue(nullptr, name, value)) return;
    TcxCustomGridView::GetStoredPropertyValue(name, value);
}

void TcxCustomGridTableView::SetStoredPropertyValue(const std::string& name, const Variant& value) {
    if (TakeStoredValue(nullptr, name, value)) return;
    TcxCustomGridView::SetStoredPropertyValue(name, value);
}

void TcxCustomGridTableView::GetItemStoredProperties(TcxCustomGridTableItem* item, platform::TStrings* names) {
    // Offered only when the item has resolved editor properties. GetOwnStoredValue and
    // CheckStoredValue ask the same before they accept the name.
    if (item->ResolvedProperties()) names->Add("AlignmentHorz");
    for (const char* name : {"Index", "Visible", "SortOrder", "SortIndex", "WasVisibleBeforeGrouping"})
        names->Add(name);
}

bool TcxCustomGridTableView::GetOwnStoredValue(TcxCustomGridTableItem* item, const std::string& name, Variant& value) {
    if (!item) {
        // Without the filter option the filter names are not answered at all, just as
        // GetStoredObjectProperties does not list them.
        if (!(storageOptions_ & gsoUseFilter)) return false;
        if (name == "FilterActive") {
            value = Variant(GridDataController()->Filter().Active());
            return true;
        }
        if (name == "Filter") {
            value = Variant(FilterText(&GridDataController()->Filter()));
            return true;
        }
        if (filtering_->MRUItemsList() && StartsWith(name, kMRUPrefix)) {
            const std::string digits = name.substr(std::string(kMRUPrefix).size());
            // Anything but one to nine digits becomes -1 and is then refused like a position past
            // the end. With two filters, "FilterMRUItem1" is answered, while "FilterMRUItem2" and
            // "FilterMRUItemX" are not.
            const int n = digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos
                              ? -1
                              : std::stoi(digits);
            if (n < 0 || n >= filtering_->MRUItemTotal()) return false;
            value = Variant(FilterText(filtering_->MRUItemAt(n)->Filter()));
            return true;
        }
        return false;
    }
    if (name == "AlignmentHorz" && item->ResolvedProperties()) {
        // Enumerations are handed out as integers, the form that CheckStoredValue expects when the
        // value comes back.
        value = Variant(static_cast<int>(item->ResolvedProperties()->Alignment()->Horz()));
    } else if (name == "Index") {
        value = Variant(item->Index());
    } else if (name == "Visible") {
        value = Variant(item->IsVisibleValue());
    } else if (name == "SortOrder") {
        value = Variant(static_cast<int>(item->SortOrder()));
    } else if (name == "SortIndex") {
        value = Variant(item->SortIndex());
    } else if (name == "WasVisibleBeforeGrouping") {
        value = Variant(item->WasVisibleBeforeGrouping());
    } else
        return false;
    return true;
}

// --- Taking values -----------------------------------------------------------------------

bool TcxCustomGridTableView::TakeStoredValue(TcxCustomGridTableItem* item, const std::string& name,
                                             const Variant& value) {
    // Binds item and name, so that the helpers need to supply only the reason.
    auto fail = [&](const std::string& reason) { StoredValueError(item, name, reason); };
    if (!item && (storageOptions_ & gsoUseFilter)) {
        if (name == "FilterActive") {
            const bool active = ToBooleanChecked(value, fail);
            if (!restoring_) {
                GridDataController()->Filter().SetActive(active);
                return true;
            }
            // The separate flag tells a stored false from a value that never arrived, in which
            // case the filter's active state is left alone.
            restoring_->hasFilterActive = true;
            restoring_->filterActive = active;
            return true;
        }
        if (name == "Filter" || (filtering_->MRUItemsList() && StartsWith(name, kMRUPrefix))) {
            if (!value.IsStr()) fail("the value is no text");
            // Decoded now to find damage; applied at the end.
            data::TcxDataFilterCriteria* decoded = DecodeFilter(GridDataController(), value.ToString(), fail);
            if (!restoring_) {
                if (name == "Filter") {
                    GridDataController()->Filter().Assign(decoded);
                } else
                    filtering_->AddCurrentFilterToMRU(decoded);
                platform::TObject::Free(decoded);
                return true;
            }
            // While restoring, only the text is kept, and AfterRestoring decodes it once more.
            // This first decoding serves to report damage under the full name of the value.
            platform::TObject::Free(decoded);
            if (name == "Filter") {
                restoring_->hasFilter = true;
                restoring_->filter = value.ToString();
            } else
                restoring_->mruFilters.push_back(value.ToString());
            return true;
        }
    }
    Variant checked;
    // False means that the name is not known for this item, and the caller offers it elsewhere:
    // the view to its base class, an item to its application event. A known name with a bad value
    // does not get this far, because the check throws.
    if (!CheckStoredValue(item, name, value, checked)) return false;
    if (restoring_)
        restoring_->values.push_back({item, name, checked});
    else
        ApplyStoredValue(item, name, checked);
    return true;
}

bool TcxCustomGridTableView::CheckStoredValue(TcxCustomGridTableItem* item, const std::string& name,
                                              const Variant& value, Variant& checked) {
    // This class checks no values of the view itself; its filter names were dealt with in
    // TakeStoredValue. A derived view has to check its own view values before calling this.
    if (!item) return false;
    auto fail = [&](const std::string& reason) { StoredValueError(item, name, reason); };
    // Ranges follow the number of items at the time of arrival. With four items, Index may be 0 to
    // 3 and SortIndex -1 to 3.
    const int lastIndex = ItemCount() - 1;
    if (name == "AlignmentHorz") {
        if (!item->ResolvedProperties()) return false;
        checked = Variant(ToIntegerInRange(value, platform::taLeftJustify, platform::taCenter, fail));
    } else if (name == "Index") {
        checked = Variant(ToIntegerInRange(value, 0, lastIndex, fail));
    } else if (name == "Visible" || name == "WasVisibleBeforeGrouping") {
        checked = Variant(ToBooleanChecked(value, fail));
    } else if (name == "SortOrder") {
        checked = Variant(ToIntegerInRange(value, 0, static_cast<int>(data::TcxDataSortOrder::soDescending), fail));
    } else if (name == "SortIndex") {
        checked = Variant(ToIntegerInRange(value, -1, lastIndex, fail));
    } else
        return false;
    return true;
}

// Expects a value that CheckStoredValue has produced: the integers are cast to enumerations here
// without another range test. Unknown names are ignored.
void TcxCustomGridTableView::ApplyStoredValue(TcxCustomGridTableItem* item, const std::string& name,
                                              const Variant& value) {
    if (!item) return;
    if (name == "AlignmentHorz") {
        editors::TcxCustomEditProperties* resolved = item->ResolvedProperties();
        const auto alignment = static_cast<platform::TAlignment>(value.ToInteger());
        // Ends early when the alignment already matches, so that restoring an unchanged value does
        // not give the item properties of its own.
        if (!resolved || resolved->Alignment()->Horz() == alignment) return;
        // Own properties first, so that a shared default editor stays as it is.
        if (!item->RepositoryItem() && !item->Properties()) item->AssignPropertiesClass(platform::ClassRef<editors::TcxCustomEditProperties>::FromInfo(&resolved->ClassType()));
        item->Properties()->Alignment()->SetHorz(alignment);
    } else if (name == "Index") {
        ChangeItemIndex(item, value.ToInteger());
    } else if (name == "Visible") {
        item->SetVisible(value.ToBoolean());
    } else if (name == "SortOrder") {
        item->ChangeSortOrder(static_cast<data::TcxDataSortOrder>(value.ToInteger()));
    } else if (name == "SortIndex") {
        // During item assignment a real sort position is handed to AssignSortIndexLater instead of
        // being set now. The value -1 names no place among the sorted items and is set directly.
        if (IsAssigningItems() && value.ToInteger() != -1)
            AssignSortIndexLater(item, value.ToInteger());
        else
            item->ChangeSortIndex(value.ToInteger());
    } else if (name == "WasVisibleBeforeGrouping") {
        item->SetWasVisibleBeforeGrouping(value.ToBoolean());
    }
}

// --- Restore bracket ---------------------------------------------------------------------

void TcxCustomGridTableView::BeforeRestoring() {
    // Opens both the item assignment and the keeping of values. From here on TakeStoredValue only
    // collects, until AfterRestoring or StoredValueError ends the bracket.
    BeginAssigningItems();
    restoring_ = std::make_unique<TcxGridRestoringState>();
}

void TcxCustomGridTableView::AfterRestoring() {
    // Nothing is left to do when no bracket is open, which is also the case after StoredValueError
    // has dropped the kept values.
    if (!restoring_) return;
    // Moved out of the member, so the view no longer counts as restoring while the values are
    // applied. A value that arrives during that time takes effect directly.
    std::unique_ptr<TcxGridRestoringState> state = std::move(restoring_);
    auto fail = [&](TcxCustomGridTableItem* item, const std::string& name, const std::string& reason) {
        restoring_ = std::move(state);
        StoredValueError(item, name, reason);
    };
    // Every check before anything changes: indexes against the items now
    // in the view, the filters decoded.
    std::vector<TcxCustomGridTableItem*> placed(static_cast<std::size_t>(ItemCount()), nullptr);
    // Sorts the kept indexes by target: placed[2] becomes the item that belongs at position 2, and
    // a slot stays null when no item claims it. The other values are left for the second pass
    // below.
    for (const TcxGridRestoringState::Value& value : state->values) {
        if (value.name != "Index") continue;
        const int index = value.value.ToInteger();
        if (index >= ItemCount()) fail(value.item, value.name, std::to_string(index) + " is past the last item");
        if (placed[static_cast<std::size_t>(index)])
            fail(value.item, value.name, std::to_string(index) + " is given to two items");
        placed[static_cast<std::size_t>(index)] = value.item;
    }
    // Each entry owns its criteria and frees them through the deleter, so filters already decoded
    // are released when a later one fails or an exception leaves the method.
    std::vector<std::unique_ptr<data::TcxDataFilterCriteria, void (*)(data::TcxDataFilterCriteria*)>> decoded;
    auto decode = [&](const std::string& name, const std::string& text) {
        decoded.emplace_back(DecodeFilter(GridDataController(), text,
                                          [&](const std::string& reason) { fail(nullptr, name, reason); }),
                             [](data::TcxDataFilterCriteria* c) { platform::TObject::Free(c); });
    };
    // The filter in effect goes in first and the recent ones follow in order of arrival.
    // ApplyRestoredFilter relies on this order to tell them apart.
    if (state->hasFilter) decode("Filter", state->filter);
    for (const std::string& text : state->mruFilters) decode(kMRUPrefix, text);

    LockUpdates();
    try {
        // Positions are filled from the front. Take three items stored at 2, 0 and 1: the second
        // item goes to 0, the third to 1, and the first is then already at 2. When every slot is
        // claimed, a later move does not disturb the positions already filled.
        for (std::size_t index = 0; index < placed.size(); ++index)
            if (placed[index]) ChangeItemIndex(placed[index], static_cast<int>(index));
        // Indexes have been dealt with above; everything else is applied in order of arrival, with
        // the items already in their final places.
        for (const TcxGridRestoringState::Value& value : state->values)
            if (value.name != "Index") ApplyStoredValue(value.item, value.name, value.value);
        // Closes the assignment opened in BeforeRestoring, after the items have their values and
        // before the filters are applied.
        EndAssigningItems();
        ApplyRestoredFilter(*state, decoded.empty() ? nullptr : &decoded);
    } catch (...) {
        // After a failure the assignment flag is cleared by hand, since EndAssigningItems may not
        // have run, and the update lock is released before the exception goes on.
        isAssigningItems_ = false;
        UnlockUpdates();
        throw;
    }
    UnlockUpdates();
}

void TcxCustomGridTableView::ApplyRestoredFilter(
    const TcxGridRestoringState& state,
    std::vector<std::unique_ptr<data::TcxDataFilterCriteria, void (*)(data::TcxDataFilterCriteria*)>>* decoded) {
    data::TcxDataFilterCriteria& filter = GridDataController()->Filter();
    // Counts the decoded filters used so far. When a main filter was stored it takes entry 0 and
    // the recent ones start at 1; otherwise they start at 0.
    std::size_t next = 0;
    if (state.hasFilter) filter.Assign((*decoded)[next++].get());
    // Set after Assign, so that the stored active state has the last word over whatever the
    // assigned criteria brought along.
    if (state.hasFilterActive) filter.SetActive(state.filterActive);
    // A null list means that nothing was decoded. The recent list makes its own copies, so the
    // decoded criteria remain owned by the caller's vector.
    for (; decoded && next < decoded->size(); ++next) filtering_->AddCurrentFilterToMRU((*decoded)[next].get());
}

// --- Summary children --------------------------------------------------------------------

TcxGridSummaryStoredObject::TcxGridSummaryStoredObject(TcxCustomGridTableView* view, data::TcxDataSummaryItem* item,
                                                       data::TcxDataSummaryGroupItemLink* link,
                                                       data::TcxDataSummaryGroup* group)
    : view_(view), item_(item), link_(link), group_(group) {}

bool TcxGridSummaryStoredObject::GetStoredObjectProperties(platform::TStrings* names) {
    // Summary items and links are tied to a column; an object that stands for a whole group has no
    // such value.
    if (item_ || link_) names->Add("Column");
    return link_ != nullptr;
}

void TcxGridSummaryStoredObject::GetStoredPropertyValue(const std::string& name, Variant& value) {
    if (name != "Column" || !(item_ || link_)) return;
    auto* column = dynamic_cast<TcxCustomGridTableItem*>(item_ ? item_->LinkedItem() : link_->LinkedItem());
    // A linked item is stored under the same name that FindItemByStoredName looks up. Without a
    // linked table item the value is an empty text.
    value = Variant(column ? view_->ItemStoredName(column) : std::string());
}

void TcxGridSummaryStoredObject::SetStoredPropertyValue(const std::string& name, const Variant& value) {
    if (name != "Column" || !(item_ || link_)) return;
    // A value that is no text, or that names no item of the view, leads to LinkTo with null and
    // raises no error.
    TcxCustomGridTableItem* column = value.IsStr() ? view_->FindItemByStoredName(value.ToString()) : nullptr;
    if (item_)
        item_->LinkTo(column);
    else
        link_->LinkTo(column);
}

void TcxGridSummaryStoredObject::Delete() {
    // The order of the tests matters: wrappers of a group's items and links carry their group too.
    // If the group were tested first, deleting one summary item would delete the entire group.
    if (item_) {
        data::TcxDataSummaryItems* owner = item_->Owner();
        for (int i = 0; i < owner->Count(); ++i)
            if (owner->SummaryItemAt(i) == item_) owner->Delete(i);
    } else if (link_) {
        data::TcxDataSummaryGroupItemLinks& links = group_->Links();
        for (int i = 0; i < links.Count(); ++i)
            if (links.LinkAt(i) == link_) links.Delete(i);
    } else if (group_) {
        data::TcxDataSummaryGroups* groups = group_->Owner();
        for (int i = 0; i < groups->Count(); ++i)
            if (groups->SummaryGroupAt(i) == group_) groups->Delete(i);
    }
}

TcxGridSummaryStoredObject* TcxCustomGridTableView::KeepSummaryObject(data::TcxDataSummaryItem* item,
                                                                      data::TcxDataSummaryGroupItemLink* link,
                                                                      data::TcxDataSummaryGroup* group) {
    // Each wrapper is allocated separately, so the pointer returned stays valid while the vector
    // grows. It ends when GetStoredChildren clears the list or DeleteStoredObject erases the
    // entry.
    summaryObjects_.push_back(std::make_unique<TcxGridSummaryStoredObject>(this, item, link, group));
    return summaryObjects_.back().get();
}

namespace {

// The group number of a "SummaryGroup<N>..." name: the digits up to the
// first "_" or the end; -1 when they are no number.
int SummaryGroupNumber(const std::string& name) {
    // The name must begin with "SummaryGroup", which callers check beforehand. In
    // "SummaryGroup12_Link0" the digits start at position 12 and end before the underscore, which
    // gives 12.
    const std::size_t start = std::string("SummaryGroup").size();
    const std::size_t end = name.find('_', start);
    const std::string digits = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
}

}  // namespace

// --- Children ----------------------------------------------------------------------------

void TcxCustomGridTableView::GetStoredChildren(std::vector<platform::TObject*>& children) {
    for (TcxCustomGridTableItem* item : items_) children.push_back(item);
    // Earlier wrappers are discarded and built anew, so pointers to summary children from a
    // previous call become invalid here, even when summaries are not stored.
    summaryObjects_.clear();
    if (!(storageOptions_ & gsoUseSummary)) return;
    data::TcxDataSummary& summary = GridDataController()->Summary();
    for (int i = 0; i < summary.FooterSummaryItems().Count(); ++i)
        children.push_back(KeepSummaryObject(summary.FooterSummaryItems().SummaryItemAt(i), nullptr, nullptr));
    for (int i = 0; i < summary.DefaultGroupSummaryItems().Count(); ++i)
        children.push_back(KeepSummaryObject(summary.DefaultGroupSummaryItems().SummaryItemAt(i), nullptr, nullptr));
    for (int i = 0; i < summary.SummaryGroups().Count(); ++i) {
        data::TcxDataSummaryGroup* group = summary.SummaryGroups().SummaryGroupAt(i);
        // The group comes before its items and links, because CreateStoredObject can add those
        // only to a group that already exists.
        children.push_back(KeepSummaryObject(nullptr, nullptr, group));
        for (int j = 0; j < group->SummaryItems().Count(); ++j)
            children.push_back(KeepSummaryObject(group->SummaryItems().SummaryItemAt(j), nullptr, group));
        // Links are asked for only after HasLinks has confirmed that the group has them.
        for (int j = 0; group->HasLinks() && j < group->Links().Count(); ++j)
            children.push_back(KeepSummaryObject(nullptr, group->Links().LinkAt(j), group));
    }
}

std::string TcxCustomGridTableView::StoredChildName(platform::TObject* child) {
    if (auto* item = dynamic_cast<TcxCustomGridTableItem*>(child)) return ItemStoredName(item);
    auto* object = dynamic_cast<TcxGridSummaryStoredObject*>(child);
    if (!object) return {};
    data::TcxDataSummary& summary = GridDataController()->Summary();
    auto indexIn = [](data::TcxDataSummaryItems& items, data::TcxDataSummaryItem* item) {
        // Compares by identity, not content, so two summary items with the same settings still get
        // different numbers.
        for (int i = 0; i < items.Count(); ++i)
            if (items.SummaryItemAt(i) == item) return i;
        return -1;
    };
    // A wrapper without a group belongs to the footer or to the default group summaries. The
    // footer is searched first, and an item not found there is numbered among the default ones.
    if (!object->Group()) {
        const int footer = indexIn(summary.FooterSummaryItems(), object->Item());
        if (footer >= 0) return "FooterSummaryItem" + std::to_string(footer);
        return "DefaultGroupSummaryItem" + std::to_string(indexIn(summary.DefaultGroupSummaryItems(), object->Item()));
    }
    // The search has no other end than a match, so the wrapper's group must still be among the
    // view's summary groups.
    int group = 0;
    while (summary.SummaryGroups().SummaryGroupAt(group) != object->Group()) ++group;
    // Builds the names that CreateStoredObject takes apart: the third item of the second group is
    // "SummaryGroup1_Item2", and the group itself is "SummaryGroup1".
    const std::string prefix = "SummaryGroup" + std::to_string(group);
    if (object->Item()) return prefix + "_Item" + std::to_string(indexIn(object->Group()->SummaryItems(), object->Item()));
    if (object->Link()) return prefix + "_Link" + std::to_string(object->Group()->Links().IndexOfItem(object->Link()->LinkedItem()));
    return prefix;
}

platform::TObject* TcxCustomGridTableView::CreateStoredObject(const std::string& objectName,
                                                               const std::string& className) {
    // An item is made on trial, because its class name decides whether the stored object is one.
    // If the names differ, it is deleted without having been added to the view.
    TcxCustomGridTableItem* item = CreateItem();
    if (item && item->ClassName() == className) {
        AddItem(item);
        return item;
    }
    delete item;
    if (storageOptions_ & gsoUseSummary) {
        data::TcxDataSummary& summary = GridDataController()->Summary();
        if (StartsWith(objectName, "FooterSummaryItem"))
            return KeepSummaryObject(summary.FooterSummaryItems().Add(), nullptr, nullptr);
        if (StartsWith(objectName, "DefaultGroupSummaryItem"))
            return KeepSummaryObject(summary.DefaultGroupSummaryItems().Add(), nullptr, nullptr);
        if (StartsWith(objectName, "SummaryGroup")) {
            const int n = SummaryGroupNumber(objectName);
            // Without a readable group number there is no group to add to, so no object is
            // created.
            if (n < 0) return nullptr;
            data::TcxDataSummaryGroups& groups = summary.SummaryGroups();
            // Only the group number of the name is used; the new item goes wherever Add puts it.
            // "SummaryGroup1_Item0" needs two groups to be present, and with fewer the result is
            // null.
            if (objectName.find("Item") != std::string::npos)
                return n < groups.Count()
                           ? KeepSummaryObject(groups.SummaryGroupAt(n)->SummaryItems().Add(), nullptr,
                                               groups.SummaryGroupAt(n))
                           : nullptr;
            // A plain group name adds a group without looking at its number, so groups get their
            // original numbers only when they are created in ascending order and none exists yet.
            if (objectName.find("Link") == std::string::npos) return KeepSummaryObject(nullptr, nullptr, groups.Add());
            return n < groups.Count()
                       ? KeepSummaryObject(nullptr, groups.SummaryGroupAt(n)->Links().Add(), groups.SummaryGroupAt(n))
                       : nullptr;
        }
    }
    return TcxCustomGridView::CreateStoredObject(objectName, className);
}

void TcxCustomGridTableView::DeleteStoredObject(const std::string& objectName, platform::TObject* object) {
    // Only summary wrappers are in this list, so an object not found there, such as an item, is
    // left to the base class.
    auto kept = std::find_if(summaryObjects_.begin(), summaryObjects_.end(),
                             [object](const auto& held) { return held.get() == object; });
    if (kept == summaryObjects_.end()) {
        TcxCustomGridView::DeleteStoredObject(objectName, object);
        return;
    }
    (*kept)->Delete();
    // The wrapper is erased only after its Delete has run, because Delete reads the pointers held
    // in it.
    summaryObjects_.erase(kept);
}

platform::TObject* TcxCustomGridTableView::CreateChild(const std::string& name, const std::string& className) {
    return CreateStoredChild(name, className);
}

void TcxCustomGridTableView::DeleteChild(const std::string& name, platform::TObject* child) {
    DeleteStoredObject(name, child);
}

// --- Items -------------------------------------------------------------------------------

std::string TcxCustomGridTableItem::GetStoredObjectName() {
    // An item without a view has no storing name or ID to go by and uses its plain name.
    return gridView_ ? gridView_->ItemStoredName(this) : Name();
}

// The application's own names follow the built-in ones; its value events
// hear only the names the view did not take.
bool TcxCustomGridTableItem::GetStoredObjectProperties(platform::TStrings* names) {
    if (gridView_) gridView_->GetItemStoredProperties(this, names);
    if (OnGetStoredProperties) OnGetStoredProperties(this, names);
    return true;
}

void TcxCustomGridTableItem::GetStoredPropertyValue(const std::string& name, Variant& value) {
    // Without a view, the application's event is the only source of a value, and with no event
    // either the value stays untouched.
    if (gridView_ && gridView_->GetOwnStoredValue(this, name, value)) return;
    if (OnGetStoredPropertyValue) OnGetStoredPropertyValue(this, name, value);
}

void TcxCustomGridTableItem::SetStoredPropertyValue(const std::string& name, const Variant& value) {
    // While a restore is under way, a value taken by the view is only kept, whereas one passed to
    // the event reaches the application immediately.
    if (gridView_ && gridView_->TakeStoredValue(this, name, value)) return;
    if (OnSetStoredPropertyValue) OnSetStoredPropertyValue(this, name, value);
}

// --- Table view --------------------------------------------------------------------------

bool TcxGridTableView::GetStoredObjectProperties(platform::TStrings* names) {
    for (const char* name : {"Footer", "GroupByBox", "GroupFooters", "NewItemRow"}) names->Add(name);
    return TcxCustomGridTableView::GetStoredObjectProperties(names);
}

void TcxGridTableView::GetItemStoredProperties(TcxCustomGridTableItem* item, platform::TStrings* names) {
    // Items that are no columns get neither name, and GetOwnStoredValue and CheckStoredValue apply
    // the same test.
    if (dynamic_cast<TcxGridColumn*>(item)) {
        names->Add("GroupIndex");
        names->Add("Width");
    }
    TcxCustomGridTableView::GetItemStoredProperties(item, names);
}

bool TcxGridTableView::GetOwnStoredValue(TcxCustomGridTableItem* item, const std::string& name, Variant& value) {
    // The view's four switches are answered here whatever the storage options say; other names,
    // such as those of the filter, go to the base method.
    if (!item) {
        if (name == "Footer")
            value = Variant(OptionsView()->Footer());
        else if (name == "GroupByBox")
            value = Variant(OptionsView()->GroupByBox());
        else if (name == "GroupFooters")
            value = Variant(static_cast<int>(OptionsView()->GroupFooters()));
        else if (name == "NewItemRow")
            value = Variant(NewItemRow()->Visible());
        else
            return TcxCustomGridTableView::GetOwnStoredValue(item, name, value);
        return true;
    }
    // The cast and the name are tested together, so a column asked for any other name falls
    // through to the shared item values.
    if (auto* column = dynamic_cast<TcxGridColumn*>(item); column && (name == "GroupIndex" || name == "Width")) {
        value = Variant(name == "Width" ? column->Width() : column->GroupIndex());
        return true;
    }
    return TcxCustomGridTableView::GetOwnStoredValue(item, name, value);
}

bool TcxGridTableView::CheckStoredValue(TcxCustomGridTableItem* item, const std::string& name, const Variant& value,
                                        Variant& checked) {
    // The base method builds the same kind of reporter for itself, so an error names the right
    // object at either level.
    auto fail = [&](const std::string& reason) { StoredValueError(item, name, reason); };
    if (!item) {
        if (name == "Footer" || name == "GroupByBox" || name == "NewItemRow") {
            checked = Variant(ToBooleanChecked(value, fail));
        } else if (name == "GroupFooters") {
            // A text is read as a Boolean: shown when expanded, or not.
            checked = value.IsStr() ? Variant(ToBooleanChecked(value, fail) ? gfVisibleWhenExpanded : gfInvisible)
                                    : Variant(ToIntegerInRange(value, gfInvisible, gfAlwaysVisible, fail));
        } else
            return TcxCustomGridTableView::CheckStoredValue(item, name, value, checked);
        return true;
    }
    if (dynamic_cast<TcxGridColumn*>(item)) {
        if (name == "GroupIndex") {
            // The value -1 is allowed besides the item positions: in a view of five items the
            // range is -1 to 4.
            checked = Variant(ToIntegerInRange(value, -1, ItemCount() - 1, fail));
            return true;
        }
        if (name == "Width") {
            // The upper bound is the largest int, so in effect only negative widths are refused.
            checked = Variant(ToIntegerInRange(value, 0, INT_MAX, fail));
            return true;
        }
    }
    return TcxCustomGridTableView::CheckStoredValue(item, name, value, checked);
}

void TcxGridTableView::ApplyStoredValue(TcxCustomGridTableItem* item, const std::string& name, const Variant& value) {
    if (!item) {
        if (name == "Footer")
            OptionsView()->SetFooter(value.ToBoolean());
        else if (name == "GroupByBox")
            OptionsView()->SetGroupByBox(value.ToBoolean());
        else if (name == "GroupFooters")
            OptionsView()->SetGroupFooters(static_cast<TcxGridGroupFootersMode>(value.ToInteger()));
        else if (name == "NewItemRow")
            NewItemRow()->SetVisible(value.ToBoolean());
        // The view's own values end here; the base method does nothing without an item.
        return;
    }
    if (auto* column = dynamic_cast<TcxGridColumn*>(item)) {
        if (name == "GroupIndex") {
            column->SetGroupIndex(value.ToInteger());
            return;
        }
        if (name == "Width") {
            column->SetWidth(value.ToInteger());
            return;
        }
    }
    // Reached by items that are no columns and by columns for any name other than the two above.
    TcxCustomGridTableView::ApplyStoredValue(item, name, value);
}

}  // namespace grid
