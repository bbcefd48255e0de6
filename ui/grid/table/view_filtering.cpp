// Filtering options, recently used filters, the filter box and the
// date-time handling of table-like views.
#include "ui/grid/table/view_filtering.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/textcase.h"
#include "platform/rtl/streams.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/core/store_value.h"
#include "ui/grid/data/filter_mru_values.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/table_item.h"

namespace grid {

namespace {

// Keeps the filter options, the recently used filters and the date formats of a table-like view.
// Some options live in the option objects, others in the view's item settings, which the helpers
// here reach through the owning view. The setters store a value first and act only when it
// differs. A filter enters the recent list as a copy, and a refresh then rebuilds the offered
// subset without the filter in effect. That subset holds plain pointers into the full list, so
// code that drops entries must refresh it. Format setters resolve the effective date formats and
// write them to the item settings.
TcxCustomGridTableView* TableViewOf(const TcxCustomGridOptions* options) {
    return static_cast<TcxCustomGridTableView*>(options->GridView());
}

// Returned by reference, so that Store can compare and write directly in the view's settings.
TcxGridTableViewItemSettings& SettingsOf(const TcxCustomGridOptions* options) {
    return TableViewOf(options)->ItemSettings();
}

// The stored bytes stand for the filter's identity: recent filters are compared by them, not by
// walking two sets of criteria.
std::string StreamOf(data::TcxFilterCriteria* filter) {
    platform::TMemoryStream stream;
    filter->StoreToStream(stream);
    // The size is passed explicitly because the binary stream may contain zero bytes, at which a
    // plain C string would end.
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

// The list keeps the filter in effect beside the count offered.
int MRUCapacity(int listCount) { return listCount == 0 ? 0 : (listCount == INT_MAX ? INT_MAX : listCount + 1); }

}  // namespace

// --- Item filter drop-downs --------------------------------------------------------------

void TcxGridItemFilterPopupOptions::SetApplyMultiSelectChanges(TcxGridItemFilterPopupApplyChangesMode value) {
    if (Store(applyMultiSelectChanges_, value)) Changed(0);
}
void TcxGridItemFilterPopupOptions::SetDropDownWidth(int value) {
    // A negative width becomes 0 before the comparison, so setting -5 over 0 counts as no change.
    if (Store(dropDownWidth_, std::max(value, 0))) Changed(0);
}
void TcxGridItemFilterPopupOptions::SetMaxDropDownItemCount(int value) {
    if (Store(maxDropDownItemCount_, std::max(value, 0))) Changed(0);
}
// This flag is kept in the view's item settings and not in this object, unlike the three options
// above.
bool TcxGridItemFilterPopupOptions::MultiSelect() const { return SettingsOf(this).ItemPopupMultiSelect; }
void TcxGridItemFilterPopupOptions::SetMultiSelect(bool value) {
    if (Store(SettingsOf(this).ItemPopupMultiSelect, value)) Changed(0);
}
// Goes through the setters, so only values that differ are reported. SetMultiSelect writes to the
// settings of this object's view, whichever view the source belongs to. A source of another type,
// or null, reaches only the base class.
void TcxGridItemFilterPopupOptions::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridItemFilterPopupOptions*>(source)) {
        SetApplyMultiSelectChanges(other->ApplyMultiSelectChanges());
        SetDropDownWidth(other->DropDownWidth());
        SetMaxDropDownItemCount(other->MaxDropDownItemCount());
        SetMultiSelect(other->MultiSelect());
    }
    TcxCustomGridOptions::Assign(source);
}

// --- Recently used filters ---------------------------------------------------------------

TcxGridFilterMRUItem::TcxGridFilterMRUItem(data::TcxDataFilterCriteria* filter)
    : filter_(filter), stream_(StreamOf(filter)) {}

// The item owns its criteria from construction on, so whoever passed them in must not free them.
TcxGridFilterMRUItem::~TcxGridFilterMRUItem() { platform::TObject::Free(filter_); }

std::string TcxGridFilterMRUItem::Caption() const { return filter_->CaptionText(); }

// The cast gives null for a null argument or another kind of item, and both count as unequal.
bool TcxGridFilterMRUItem::Equals(const foundation::TcxMRUItem* item) const {
    auto* other = dynamic_cast<const TcxGridFilterMRUItem*>(item);
    return other && other->stream_ == stream_;
}

// The index counts offered filters, not list entries: while entry 0 is in effect, visible index 0
// is list entry 1.
TcxGridFilterMRUItem* TcxGridFilterMRUItems::VisibleItemAt(int index) const {
    if (index < 0 || index >= VisibleItemCount())
        throw platform::EListError("Visible MRU filter index out of bounds (" + std::to_string(index) + ")");
    return visibleItems_[static_cast<std::size_t>(index)];
}

// Walks the full list from the front, which keeps its order, and passes over entries whose stream
// equals that of the controller's filter. With a limit of 2 and entries 0, 1 and 2, of which 0 is
// in effect, entries 1 and 2 are offered.
int TcxGridFilterMRUItems::RefreshVisibleItems() {
    const int oldCount = VisibleItemCount();
    visibleItems_.clear();
    TcxGridDataController* controller = filtering_->TableView()->GridDataController();
    const std::string current = controller ? StreamOf(&controller->Filter()) : std::string();
    const int limit = filtering_->MRUItemsListCount();
    for (int i = 0; i < ItemCount(); ++i) {
        // The limit counts the filters taken, not those looked at, so the skipped one uses up no
        // place. A limit of 0 never ends the loop early.
        if (limit != 0 && VisibleItemCount() >= limit) break;
        TcxGridFilterMRUItem* item = MRUItemAt(i);
        if (item->Stream() != current) visibleItems_.push_back(item);
    }
    return oldCount;
}

// --- Filtering options -------------------------------------------------------------------

TcxCustomGridTableFiltering::TcxCustomGridTableFiltering(TcxCustomGridView* view)
    : Derive(view), itemPopup_(std::make_unique<TcxGridItemFilterPopupOptions>(view)),
      mruItems_(std::make_unique<TcxGridFilterMRUItems>(this)) {
    // The default count of 10 gives a capacity of 11, so ten filters can still be offered while
    // one of the list is in effect. A count of 0 is passed on as 0, and INT_MAX stays as it is
    // because adding one would overflow.
    mruItems_->SetMaxCount(MRUCapacity(mruItemsListCount_));
}

TcxCustomGridTableFiltering::~TcxCustomGridTableFiltering() {
    // The recent list holds a plain pointer back to this object, so it is destroyed while this
    // object is still whole.
    mruItems_.reset();
    itemPopup_.reset();
}

TcxCustomGridTableView* TcxCustomGridTableFiltering::TableView() const { return TableViewOf(this); }

bool TcxCustomGridTableFiltering::ItemFilteredItemsList() const { return SettingsOf(this).ItemFilteredItemsList; }
void TcxCustomGridTableFiltering::SetItemFilteredItemsList(bool value) {
    if (Store(SettingsOf(this).ItemFilteredItemsList, value)) Changed(0);
}
bool TcxCustomGridTableFiltering::ItemMRUItemsList() const { return SettingsOf(this).ItemMRUItemsList; }
void TcxCustomGridTableFiltering::SetItemMRUItemsList(bool value) {
    if (Store(SettingsOf(this).ItemMRUItemsList, value)) Changed(0);
}
int TcxCustomGridTableFiltering::ItemMRUItemsListCount() const { return SettingsOf(this).ItemMRUItemsListCount; }
void TcxCustomGridTableFiltering::SetItemMRUItemsListCount(int value) {
    if (!Store(SettingsOf(this).ItemMRUItemsListCount, std::max(value, 0))) return;
    TcxCustomGridTableView* view = TableView();
    // The count is one setting for the whole view, but each item's binding has its own value list,
    // so the new maximum is handed to each of them. Items without a binding are passed over.
    for (int i = 0; i < view->ItemCount(); ++i)
        if (TcxGridItemDataBinding* binding = view->Items(i)->DataBinding())
            binding->FilterMRUValueItems().SetMaxCount(ItemMRUItemsListCount());
    Changed(0);
}

void TcxCustomGridTableFiltering::SetMRUItemsList(bool value) {
    if (Store(mruItemsList_, value)) Changed(2);
}

void TcxCustomGridTableFiltering::SetMRUItemsListCount(int value) {
    if (!Store(mruItemsListCount_, std::max(value, 0))) return;
    // A lower maximum can drop entries the visible list still points to, so the refresh must
    // follow directly. The visible limit changes with the count as well.
    mruItems_->SetMaxCount(MRUCapacity(mruItemsListCount_));
    RefreshVisibleMRUItems();
    Changed(0);
}

// The index runs over the full list, including the filter in effect, which VisibleMRUItemAt leaves
// out.
TcxGridFilterMRUItem* TcxCustomGridTableFiltering::MRUItemAt(int index) const {
    if (index < 0 || index >= MRUItemTotal())
        throw platform::EListError("MRU filter index out of bounds (" + std::to_string(index) + ")");
    return mruItems_->MRUItemAt(index);
}

void TcxCustomGridTableFiltering::AddCurrentFilterToMRU(data::TcxFilterCriteria* criteria) {
    TcxGridDataController* controller = TableView()->GridDataController();
    if (!controller) return;
    if (!criteria) criteria = &controller->Filter();
    if (criteria->Empty()) return;
    // The list needs criteria of its own, since the controller's filter goes on changing. Until an
    // MRU item takes the copy over, it belongs to this method, hence the release when Assign
    // throws.
    data::TcxDataFilterCriteria* copy = controller->CreateFilter();
    try {
        copy->Assign(criteria);
    } catch (...) {
        platform::TObject::Free(copy);
        throw;
    }
    // The MRU item makes its stream on construction, so it may be built only after Assign has
    // filled the copy.
    mruItems_->AddOrPromote(new TcxGridFilterMRUItem(copy));
    RefreshVisibleMRUItems();
}

void TcxCustomGridTableFiltering::DeleteEmptyMRUFilters() {
    const int count = MRUItemTotal();
    // Runs from the end because a removal shifts the later entries down. Removing entry 2 of four
    // leaves entries 0 and 1, still to be looked at, in place.
    for (int i = count - 1; i >= 0; --i)
        if (mruItems_->MRUItemAt(i)->Filter()->Empty()) mruItems_->RemoveAt(i);
    if (MRUItemTotal() != count) RefreshVisibleMRUItems();
}

void TcxCustomGridTableFiltering::RefreshVisibleMRUItems() {
    // Only the counts are compared, so a rebuild that swaps one offered filter for another raises
    // no notification.
    const int oldCount = mruItems_->RefreshVisibleItems();
    if (oldCount != VisibleMRUItemTotal()) VisibleMRUItemCountChanged(oldCount, VisibleMRUItemTotal());
}

void TcxCustomGridTableFiltering::VisibleMRUItemCountChanged(int oldCount, int newCount) {
    // Reacts only when the offered list starts or stops being empty, which is when
    // HasVisibleMRUItems flips: 0 to 3 or 2 to 0 counts, 3 to 2 does not. With the list switched
    // off, none of these matter.
    if (mruItemsList_ && (oldCount == 0 || newCount == 0)) Changed(2);
}

namespace {

// The position of the matching name becomes the enumeration value, so the names must be listed in
// declaration order without gaps. In the list for "Visible", "fvNonEmpty" is at position 1, which
// is the value of that enumerator. Case is ignored, and an unknown name raises a read error.
template <class T>
T ReadIdentOf(platform::TReader& reader, std::initializer_list<const char*> names, const char* property) {
    const std::string ident = reader.ReadIdent();
    int value = 0;
    for (const char* name : names) {
        if (platform::SameText(ident, name)) return static_cast<T>(value);
        ++value;
    }
    throw platform::EReadError("Invalid property value: \"" + ident + "\" in " + property);
}

}  // namespace

// The readers call the ordinary setters, so a value from a stream is clamped and reported like one
// set in code.
void TcxCustomGridTableFiltering::DefineProperties(platform::TFiler* filer) {
    Derive::DefineProperties(filer);
    TcxCustomGridTableView* view = TableView();
    // The readers may run after this method has returned, so they capture the popup and box
    // pointers by value, not the local variables by reference.
    TcxGridItemFilterPopupOptions* popup = ItemPopup();
    auto readInt = [](platform::TReader& reader) { return static_cast<int>(reader.ReadInteger()); };
    filer->DefineProperty(
        "DropDownWidth", [=](platform::TReader& reader) { popup->SetDropDownWidth(readInt(reader)); }, nullptr, false);
    filer->DefineProperty(
        "MaxDropDownCount", [=](platform::TReader& reader) { popup->SetMaxDropDownItemCount(readInt(reader)); },
        nullptr, false);
    // The remaining names belong to the filter box, which is reached only through the view.
    if (!view) return;
    TcxGridFilterBox* box = view->FilterBox();
    filer->DefineProperty(
        "CustomizeDialog", [box](platform::TReader& reader) { box->SetCustomizeDialog(reader.ReadBoolean()); }, nullptr,
        false);
    filer->DefineProperty(
        "MRUItemsListDropDownCount",
        [=](platform::TReader& reader) { box->SetMRUItemsListDropDownCount(readInt(reader)); }, nullptr, false);
    filer->DefineProperty(
        "Position",
        [box](platform::TReader& reader) {
            box->SetPosition(ReadIdentOf<TcxGridFilterPosition>(reader, {"fpTop", "fpBottom"}, "Position"));
        },
        nullptr, false);
    filer->DefineProperty(
        "Visible",
        [box](platform::TReader& reader) {
            box->SetVisible(ReadIdentOf<TcxGridFilterVisible>(reader, {"fvNever", "fvNonEmpty", "fvAlways"}, "Visible"));
        },
        nullptr, false);
}

// These names end in the same two popup setters as "DropDownWidth" and "MaxDropDownCount" of the
// base class, so if a stream holds both forms, the one read later wins.
void TcxGridTableFiltering::DefineProperties(platform::TFiler* filer) {
    Derive::DefineProperties(filer);
    TcxGridItemFilterPopupOptions* popup = ItemPopup();
    filer->DefineProperty(
        "ColumnPopupDropDownWidth",
        [popup](platform::TReader& reader) { popup->SetDropDownWidth(static_cast<int>(reader.ReadInteger())); },
        nullptr, false);
    filer->DefineProperty(
        "ColumnPopupMaxDropDownItemCount",
        [popup](platform::TReader& reader) { popup->SetMaxDropDownItemCount(static_cast<int>(reader.ReadInteger())); },
        nullptr, false);
}

// Copies options only; the recent filters of the source are not taken over. The count setters
// still act on this view, trimming its own lists to the new maximum.
void TcxCustomGridTableFiltering::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxCustomGridTableFiltering*>(source)) {
        SetItemFilteredItemsList(other->ItemFilteredItemsList());
        SetItemMRUItemsList(other->ItemMRUItemsList());
        SetItemMRUItemsListCount(other->ItemMRUItemsListCount());
        itemPopup_->Assign(other->ItemPopup());
        SetMRUItemsList(other->MRUItemsList());
        SetMRUItemsListCount(other->MRUItemsListCount());
    }
    TcxCustomGridOptions::Assign(source);
}

// --- Filter box --------------------------------------------------------------------------

void TcxGridFilterBox::SetCustomizeDialog(bool value) {
    if (Store(customizeDialog_, value)) Changed(1);
}
void TcxGridFilterBox::SetMRUItemsListDropDownCount(int value) {
    if (Store(mruItemsListDropDownCount_, std::max(value, 0))) Changed(0);
}
void TcxGridFilterBox::SetPosition(TcxGridFilterPosition value) {
    if (Store(position_, value)) Changed(1);
}
void TcxGridFilterBox::SetVisible(TcxGridFilterVisible value) {
    if (Store(visible_, value)) Changed(2);
}
void TcxGridFilterBox::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridFilterBox*>(source)) {
        SetCustomizeDialog(other->CustomizeDialog());
        SetMRUItemsListDropDownCount(other->MRUItemsListDropDownCount());
        SetPosition(other->Position());
        SetVisible(other->Visible());
    }
    TcxCustomGridOptions::Assign(source);
}

// --- Date-time handling ------------------------------------------------------------------

TcxCustomGridTableDateTimeHandling::TcxCustomGridTableDateTimeHandling(TcxCustomGridView* view) : Derive(view) {
    // Written directly and without Changed, as no setter has run yet. The members still have their
    // defaults, so date and hour come from the platform's format settings, month and year from the
    // grid strings.
    SettingsOf(this).DateRangeFormats = {EffectiveDateFormat(), EffectiveHourFormat(), EffectiveMonthFormat(),
                                         EffectiveYearFormat()};
}

TcxCustomGridTableView* TcxCustomGridTableDateTimeHandling::TableView() const { return TableViewOf(this); }

// An own format wins over the flag. Without one, the flag chooses between the platform's long date
// format and an empty text; the hour format follows the same pattern with its own flag.
std::string TcxCustomGridTableDateTimeHandling::EffectiveDateFormat() const {
    if (!dateFormat_.empty()) return dateFormat_;
    return useLongDateFormat_ ? platform::DefaultFormatSettings().LongDateFormat : std::string();
}
std::string TcxCustomGridTableDateTimeHandling::EffectiveHourFormat() const {
    if (!hourFormat_.empty()) return hourFormat_;
    return useShortTimeFormat_ ? platform::DefaultFormatSettings().ShortTimeFormat : std::string();
}
std::string TcxCustomGridTableDateTimeHandling::EffectiveMonthFormat() const {
    // No flag here, unlike date and hour: an empty month format always falls back to the grid
    // string, and so does the year.
    return monthFormat_.empty() ? cxGetGridString(scxGridMonthFormat) : monthFormat_;
}
std::string TcxCustomGridTableDateTimeHandling::EffectiveYearFormat() const {
    return yearFormat_.empty() ? cxGetGridString(scxGridYearFormat) : yearFormat_;
}

// The flag setters come here too, because a flag can alter an effective format while the own texts
// stay the same. All four formats are resolved anew, whichever one changed.
void TcxCustomGridTableDateTimeHandling::FormatChanged() {
    SettingsOf(this).DateRangeFormats = {EffectiveDateFormat(), EffectiveHourFormat(), EffectiveMonthFormat(),
                                         EffectiveYearFormat()};
    Changed(2);
}

void TcxCustomGridTableDateTimeHandling::SetDateFormat(const std::string& value) {
    if (Store(dateFormat_, value)) FormatChanged();
}
TcxGridDateTimeFilters TcxCustomGridTableDateTimeHandling::Filters() const { return SettingsOf(this).DateTimeFilters; }
void TcxCustomGridTableDateTimeHandling::SetFilters(TcxGridDateTimeFilters value) {
    if (Store(SettingsOf(this).DateTimeFilters, value)) Changed(0);
}
TcxGridDateTimeGrouping TcxCustomGridTableDateTimeHandling::Grouping() const {
    return SettingsOf(this).DateTimeGrouping;
}
void TcxCustomGridTableDateTimeHandling::SetGrouping(TcxGridDateTimeGrouping value) {
    // Replaced before Store compares, so setting dtgDefault while dtgByDateAndTime is in force is
    // no change, and dtgDefault is never written to the settings from here.
    if (value == TcxGridDateTimeGrouping::dtgDefault) value = TcxGridDateTimeGrouping::dtgByDateAndTime;
    if (!Store(SettingsOf(this).DateTimeGrouping, value)) return;
    TcxCustomGridTableView* view = TableView();
    if (view->ItemCount() == 0) {
        Changed(0);
        return;
    }
    // The lock spans the refresh of all items and of the controller. It must be released on both
    // ways out, or the view would stay locked after an exception.
    view->LockUpdates();
    try {
        for (int i = 0; i < view->ItemCount(); ++i) view->Items(i)->RefreshGroupingRanges();
        if (TcxGridDataController* controller = view->GridDataController()) controller->Refresh();
    } catch (...) {
        view->UnlockUpdates();
        throw;
    }
    view->UnlockUpdates();
}
void TcxCustomGridTableDateTimeHandling::SetHourFormat(const std::string& value) {
    if (Store(hourFormat_, value)) FormatChanged();
}
bool TcxCustomGridTableDateTimeHandling::IgnoreTimeForFiltering() const {
    return SettingsOf(this).IgnoreTimeForFiltering;
}
void TcxCustomGridTableDateTimeHandling::SetIgnoreTimeForFiltering(bool value) {
    if (!Store(SettingsOf(this).IgnoreTimeForFiltering, value)) return;
    // The setting bears on which rows pass the filter, so the controller is refreshed instead of
    // calling Changed.
    if (TcxGridDataController* controller = TableView()->GridDataController()) controller->Refresh();
}
void TcxCustomGridTableDateTimeHandling::SetMonthFormat(const std::string& value) {
    if (Store(monthFormat_, value)) FormatChanged();
}
void TcxCustomGridTableDateTimeHandling::SetUseLongDateFormat(bool value) {
    if (Store(useLongDateFormat_, value)) FormatChanged();
}
void TcxCustomGridTableDateTimeHandling::SetUseShortTimeFormat(bool value) {
    if (Store(useShortTimeFormat_, value)) FormatChanged();
}
void TcxCustomGridTableDateTimeHandling::SetYearFormat(const std::string& value) {
    if (Store(yearFormat_, value)) FormatChanged();
}

// Each format setter that finds a difference writes all four effective formats, so the item
// settings can hold a mixture of old and new formats until the last setter has run.
void TcxCustomGridTableDateTimeHandling::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxCustomGridTableDateTimeHandling*>(source)) {
        SetDateFormat(other->DateFormat());
        SetFilters(other->Filters());
        SetGrouping(other->Grouping());
        SetHourFormat(other->HourFormat());
        SetIgnoreTimeForFiltering(other->IgnoreTimeForFiltering());
        SetMonthFormat(other->MonthFormat());
        SetUseLongDateFormat(other->UseLongDateFormat());
        SetUseShortTimeFormat(other->UseShortTimeFormat());
        SetYearFormat(other->YearFormat());
    }
    TcxCustomGridOptions::Assign(source);
}

}  // namespace grid
