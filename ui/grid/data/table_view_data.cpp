// Records of table-like views and the view data that keeps them.
#include "ui/grid/data/table_view_data.h"

#include <cmath>

#include "platform/base/codepage.h"
#include "platform/user/keys.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/values/data_utils.h"
#include "ui/data/values/variants.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/grid/data/date_ranges.h"
#include "ui/grid/data/grid_data_changes.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_filter_value_list.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_item.h"

namespace grid {

using platform::Variant;

namespace {

// Keeps one slot per row and makes a row's record when it is first asked for. A new record count
// discards the records and starts a new generation, while a refresh rereads the row descriptions
// of the records already made. A record holds its index and row description and turns to the data
// controller or the view for values, focus and selection. It is linked both ways with its view
// info, and whichever goes first clears the other's pointer. The remaining methods map item values
// to date ranges and display text for grouping, sorting and filtering.
std::unique_ptr<TcxCustomGridRecord> MakePlainRecord(TcxCustomGridTableViewData* viewData,
                                                     const data::TcxRowDescription& rowInfo, int index) {
    return std::make_unique<TcxCustomGridRecord>(viewData, rowInfo, index);
}

// The value with its time when `withTime`, else its day; Null and values
// that are no dates stay as they are.
Variant DatePartOf(const Variant& value, bool withTime) {
    if (value.IsNull() || platform::VarIsEmpty(value)) return value;
    double date = 0;
    // A failed conversion means the value is no date; catching it here lets callers go on with the
    // original value and tell the case by its type.
    try {
        date = value.ToDate();
    } catch (...) {
        return value;
    }
    if (!std::isfinite(date)) return value;
    return Variant::FromDate(withTime ? date : data::cxDateOf(date));
}

}  // namespace

bool cxGridShowsValueAsOwnText(editors::TcxCustomEditProperties* properties) {
    if (!properties) return true;
    // The class must match exactly: a derived class may format its text in its own way. The match
    // also makes the cast below valid.
    if (&properties->ClassType() != &editors::TcxTextEditProperties::StaticClass()) return false;
    auto* text = static_cast<editors::TcxTextEditProperties*>(properties);
    return text->DisplayFormat().empty() && text->EchoMode() == editors::eemNormal &&
           text->CharCase() == platform::ecNormal;
}

// --- Record view info --------------------------------------------------------------------

TcxGridRecordLink::TcxGridRecordLink(TcxCustomGridRecord* record) : record_(record) {
    // A record that already has a view info keeps it. The new link then knows the record without
    // being known by it, which is why the destructor compares before it clears.
    if (record_ && !record_->viewInfo_) record_->viewInfo_ = this;
}

TcxGridRecordLink::~TcxGridRecordLink() {
    if (record_ && record_->viewInfo_ == this) record_->viewInfo_ = nullptr;
}

// --- Record ------------------------------------------------------------------------------

TcxCustomGridRecord::TcxCustomGridRecord(TcxCustomGridTableViewData* viewData, const data::TcxRowDescription& rowInfo,
                                         int index)
    : viewData_(viewData), index_(index), rowInfo_(rowInfo) {}

// Reads viewData_, so the view data must outlive its records.
TcxCustomGridRecord::~TcxCustomGridRecord() {
    if (viewInfo_) viewInfo_->record_ = nullptr;
    if (viewData_->alwaysActiveRecord_ == this) viewData_->alwaysActiveRecord_ = nullptr;
}

TcxCustomGridTableView* TcxCustomGridRecord::GridView() const { return viewData_->GridView(); }

TcxGridDataController* TcxCustomGridRecord::DataController() const { return viewData_->GridDataController(); }

TcxCustomGridRecordViewInfo* TcxCustomGridRecord::RecordViewInfo() const {
    return viewInfo_ ? viewInfo_->AsRecordViewInfo() : nullptr;
}

TcxCustomGridViewInfoCacheItemClass TcxCustomGridRecord::GetViewInfoCacheItemClass() {
    return [](TcxCustomGridViewInfoCache* owner, int index) -> TcxCustomGridViewInfoCacheItem* {
        return new TcxCustomGridTableViewInfoCacheItem(owner, index);
    };
}

void TcxCustomGridRecord::SetViewInfo(TcxGridRecordLink* viewInfo) {
    if (viewInfo_ == viewInfo) return;
    // The former link loses its record first, so its later destruction does not touch this record.
    if (viewInfo_) viewInfo_->record_ = nullptr;
    viewInfo_ = viewInfo;
    if (viewInfo_) viewInfo_->record_ = this;
}

void TcxCustomGridRecord::SetExpandedState(bool value) {
    if (value == GetExpanded()) return;
    if (value)
        ExpandRow(false);
    else
        CollapseRow(false);
}

void TcxCustomGridRecord::ExpandRow(bool recursive) {
    if (CanExpand()) DoExpand(recursive);
}

void TcxCustomGridRecord::CollapseRow(bool recursive) {
    // CanExpand guards collapsing as well: it tells whether the record has an expanded state to
    // change at all.
    if (CanExpand()) DoCollapse(recursive);
}

void TcxCustomGridRecord::ToggleExpanded() { SetExpandedState(!GetExpanded()); }

bool TcxCustomGridRecord::Focused() {
    if (IsNewItemRecord()) return DataController()->IsNewItemRowFocused();
    // While the new item row has the focus no ordinary record counts as focused, even if the
    // controller's focused row index still equals this index.
    return index_ >= 0 && DataController()->FocusedRowIndex() == index_ && !DataController()->IsNewItemRowFocused();
}

void TcxCustomGridRecord::SetFocused(bool value) {
    TcxGridDataController* controller = DataController();
    if (value) {
        if (IsNewItemRecord())
            controller->SetNewItemRowFocused(true);
        else
            controller->ChangeFocusedRowIndex(index_);
    } else if (Focused()) {
        if (IsNewItemRecord())
            controller->SetNewItemRowFocused(false);
        else
            controller->ChangeFocusedRowIndex(-1);
    }
}

bool TcxCustomGridRecord::IsEditing() { return viewData_->EditingRecord() == this; }

bool TcxCustomGridRecord::IsNewItemRecord() { return viewData_->NewItemRecord() == this; }

bool TcxCustomGridRecord::IsData() {
    const int record = DataRecordIndex();
    return record >= 0 && record < DataController()->RecordCount();
}

// Tells whether the branch k levels above this record ends here. For a record on level 2 followed
// by one on level 1, k = 0 gives true (1 < 2) and k = 1 gives false (1 < 1).
bool TcxCustomGridRecord::IsLastOnLevel(int k) {
    if (IsLast()) return true;
    TcxCustomGridRecord* next = viewData_->Records(index_ + 1);
    return next && next->Level() < Level() - k;
}

// Counts how many nested levels end at this record, capped at its own level. Level 2 followed by
// level 1 gives 1; the last record of all passes every test, so k reaches 3 and the cap makes it
// 2.
int TcxCustomGridRecord::GetLastChildLevelCount() {
    int k = 0;
    while (k <= Level() && IsLastOnLevel(k)) ++k;
    return std::min(k, Level());
}

void TcxCustomGridRecord::RefreshRowInfo() {
    TcxGridDataController* controller = DataController();
    // The new item record has no row to describe, so its description is built from the
    // controller's new item record index.
    if (IsNewItemRecord()) {
        rowInfo_ = data::TcxRowDescription{false, 0, controller->NewItemRecordIndex()};
        return;
    }
    // An index beyond the current rows keeps its old description rather than asking the controller
    // for a row it does not have.
    if (index_ >= 0 && index_ < controller->RowTotal()) rowInfo_ = controller->RowDescription(index_);
}

bool TcxCustomGridRecord::IsFirst() { return index_ == 0; }

bool TcxCustomGridRecord::IsLast() { return index_ + 1 == viewData_->RecordCount(); }

TcxCustomGridRecord* TcxCustomGridRecord::GetParentRecord() {
    if (Level() == 0) return nullptr;
    // A parent precedes its children, so the nearest earlier record on a lower level is the one.
    // Records makes any record on the way that is not there yet.
    for (int i = index_ - 1; i >= 0; --i) {
        TcxCustomGridRecord* record = viewData_->Records(i);
        if (record && record->Level() < Level()) return record;
    }
    return nullptr;
}

bool TcxCustomGridRecord::GetSelected() {
    TcxGridDataController* controller = DataController();
    // Focus stands in for selection on the new item record, and only while no ordinary row is
    // focused.
    if (IsNewItemRecord()) return controller->IsNewItemRowFocused() && controller->FocusedRowIndex() < 0;
    return controller->IsRowSelected(index_);
}

void TcxCustomGridRecord::SetSelected(bool value) {
    TcxGridDataController* controller = DataController();
    if (IsNewItemRecord()) {
        controller->SetNewItemRowFocused(value);
        return;
    }
    // Without MultiSelect the call changes nothing for an ordinary record.
    if (GridView()->ItemSettings().MultiSelect) controller->ChangeRowSelection(index_, value);
}

bool TcxCustomGridRecord::IsVisible() { return IsNewItemRecord() || (viewInfo_ && viewInfo_->Visible()); }

std::string TcxCustomGridRecord::GetDisplayText(int item) {
    return DataController()->GetDisplayText(DataRecordIndex(), item);
}

int TcxCustomGridRecord::GetValueCount() { return DataController()->ItemCount(); }

Variant TcxCustomGridRecord::GetValue(int item) { return DataController()->GetValue(DataRecordIndex(), item); }

void TcxCustomGridRecord::SetDisplayText(int item, const std::string& text) {
    DataController()->SetDisplayText(DataRecordIndex(), item, text);
}

void TcxCustomGridRecord::SetValue(int item, const Variant& value) {
    DataController()->SetValue(DataRecordIndex(), item, value);
}

// Setting key to 0 tells the caller that the key was used; in every other case it is passed back
// unchanged.
void TcxCustomGridRecord::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    constexpr std::uint16_t kProcessKey = 229;
    TcxCustomGridTableView* view = GridView();
    switch (key) {
        case platform::VK_RETURN:
        case platform::VK_F2:
        case kProcessKey: {
            TcxCustomGridTableItem* item = view->FocusedItem();
            // Enter counts with or without Shift, the other two keys only without modifiers.
            const bool plain = shift == 0 || (key == platform::VK_RETURN && shift == platform::ssShift);
            if (!HasCells() || !item || !plain) return;
            item->SetItemEditing(true);
            // The key is used up only if editing really began, since the item may refuse it.
            // kProcessKey stays in place even then.
            if (item->IsEditing() && key != kProcessKey) key = 0;
            return;
        }
        case platform::VK_ADD:
        case platform::VK_SUBTRACT:
            // A record that cannot expand leaves the key to the caller. One that can uses it up
            // even if it is already in the wanted state.
            if (!CanExpand()) return;
            SetExpandedState(key == platform::VK_ADD);
            key = 0;
            return;
        default:
            return;
    }
}

bool TcxCustomGridRecord::CanFocus() { return GridView()->DoCanFocusRecord(this); }

bool TcxCustomGridRecord::CanFocusCellsInView() { return GridView()->ItemSettings().CellSelect; }

void TcxCustomGridRecord::Invalidate(TcxCustomGridTableItem* item) {
    // Without a view info nothing is shown for this record, so no change is posted.
    if (!viewInfo_) return;
    GridView()->PostChange(std::make_unique<TcxGridRecordChange>(GridView(), this, index_, item));
}

void TcxCustomGridRecord::InvalidateFocusLeft() {
    if (!viewInfo_) return;
    GridView()->PostChange(std::make_unique<TcxGridRecordChange>(GridView(), this, index_, nullptr, true));
}

// --- View data ---------------------------------------------------------------------------

TcxCustomGridTableViewData::TcxCustomGridTableViewData(TcxCustomGridView* view) : Derive(view) {}

TcxCustomGridTableViewData::~TcxCustomGridTableViewData() { FreeRecords(); }

TcxCustomGridTableView* TcxCustomGridTableViewData::GridView() const {
    return static_cast<TcxCustomGridTableView*>(OwnerView());
}

TcxGridDataController* TcxCustomGridTableViewData::GridDataController() const {
    return static_cast<TcxGridDataController*>(DataController());
}

// Returns null for an invalid index, and for an empty slot whose row the controller no longer has:
// with 10 slots and 8 rows, slots 8 and 9 are not filled. The pointer stays owned by the slot and
// lasts until FreeRecords.
TcxCustomGridRecord* TcxCustomGridTableViewData::Records(int index) {
    if (!IsRowIndexValid(index)) return nullptr;
    std::unique_ptr<TcxCustomGridRecord>& slot = records_[static_cast<std::size_t>(index)];
    if (!slot) {
        TcxGridDataController* controller = GridDataController();
        if (index >= controller->RowTotal()) return nullptr;
        const data::TcxRowDescription info = controller->RowDescription(index);
        slot = GetRecordClass(info)(this, info, index);
        ++madeCount_;
    }
    return slot.get();
}

// Compares generations without touching the record, which may already be destroyed. Callers must
// keep the generation they saw together with the pointer.
bool TcxCustomGridTableViewData::IsRecordAlive(const TcxCustomGridRecord* record, std::uint64_t generation) const {
    return record && generation == generation_;
}

TcxGridRecordClass TcxCustomGridTableViewData::GetRecordClass(const data::TcxRowDescription&) {
    return &MakePlainRecord;
}

TcxCustomGridRecord* TcxCustomGridTableViewData::RecordOfKind(int kind, int index) {
    // The index plays no part for the new item record, which lies outside the slots; every other
    // kind is looked up by row.
    if (kind == rkNewItem) return newItemRecord_.get();
    return Records(index);
}

int TcxCustomGridTableViewData::KindOfRecord(TcxCustomGridRecord* record) {
    return record && record == newItemRecord_.get() ? rkNewItem : rkNormal;
}

TcxCustomGridRecord* TcxCustomGridTableViewData::RecordOfDataRecordIndex(int recordIndex) {
    TcxGridDataController* controller = GridDataController();
    // Tested before the range check, so the new item record is found even if its index lies
    // outside the record count.
    if (newItemRecord_ && recordIndex == controller->NewItemRecordIndex()) return newItemRecord_.get();
    if (recordIndex < 0 || recordIndex >= controller->RecordCount()) return nullptr;
    // In these states the row lookup is not used. The records already made are searched instead
    // and none is made, so null can also mean that the record has not been made yet.
    if (GridView()->IsPattern() || controller->Rows().InRecalculation()) {
        for (const auto& record : records_)
            if (record && record->RepresentsDataRecord() && record->DataRecordIndex() == recordIndex)
                return record.get();
        return nullptr;
    }
    return Records(controller->RowOfRecord(recordIndex, false));
}

void TcxCustomGridTableViewData::CollapseAll(bool recursive) {
    GridView()->LockUpdates();
    // Releases the update lock on every way out, including an exception from a record.
    struct Unlock {
        TcxCustomGridView* view;
        ~Unlock() { view->UnlockUpdates(); }
    } unlock{GridView()};
    // Runs from the end because a group's rows follow it: rows that vanish on collapsing have been
    // visited, and the indexes still to come do not shift.
    for (int i = RecordCount() - 1; i >= 0; --i)
        if (TcxCustomGridRecord* record = Records(i)) record->CollapseRow(recursive);
}

void TcxCustomGridTableViewData::ExpandAll(bool recursive) {
    GridView()->LockUpdates();
    struct Unlock {
        TcxCustomGridView* view;
        ~Unlock() { view->UnlockUpdates(); }
    } unlock{GridView()};
    // The count is read again on each turn, so records that an expansion adds during the loop are
    // visited too.
    for (int i = 0; i < RecordCount(); ++i)
        if (TcxCustomGridRecord* record = Records(i)) record->ExpandRow(recursive);
}

void TcxCustomGridTableViewData::SetAlwaysActiveRecord(TcxCustomGridRecord* record) {
    if (record == alwaysActiveRecord_) return;
    TcxCustomGridRecord* previous = alwaysActiveRecord_;
    // Set before either record is invalidated, so whatever the changes trigger already sees the
    // new active record. The previous one is invalidated too, to lose its active look.
    alwaysActiveRecord_ = record;
    if (previous) previous->Invalidate();
    if (record) record->Invalidate();
}

void TcxCustomGridTableViewData::FreeRecords() {
    // This pointer leads into the records about to go. Callers that keep working afterwards set it
    // again through RefreshEditingRecord.
    editingRecord_ = nullptr;
    // Makes IsRecordAlive turn down every pointer remembered under the former generation.
    ++generation_;
    records_.clear();
    madeCount_ = 0;
}

void TcxCustomGridTableViewData::RecordCountChanged(int newCount) {
    if (HasNewItemRecord()) {
        newItemRecord_.reset();
        if (TcxGridRecordClass recordClass = GetNewItemRecordClass()) {
            newItemRecord_ = recordClass(this, data::TcxRowDescription{}, -1);
            // RefreshRowInfo recognizes the new item record by comparing it with newItemRecord_,
            // so the member must be assigned first. Until then the record has only an empty
            // description.
            newItemRecord_->RefreshRowInfo();
        }
    } else {
        newItemRecord_.reset();
    }
    FreeRecords();
    // A negative count is taken as zero. The slots start empty and Records fills them on demand.
    records_.resize(static_cast<std::size_t>(std::max(newCount, 0)));
    if (TcxCustomGridViewInfoCache* cache = GridView()->ViewInfoCache()) cache->SetCount(RecordCount());
    // Needs the new slots, and comes before the layout change so that the layout finds the editing
    // record in place.
    RefreshEditingRecord();
    GridView()->LayoutChanged(true);
}

void TcxCustomGridTableViewData::RefreshRecords() {
    if (newItemRecord_) newItemRecord_->RefreshRowInfo();
    // Empty slots need nothing, as Records reads the current description when it fills them.
    for (const auto& record : records_)
        if (record) record->RefreshRowInfo();
    // Comes last because the search for the editing record may compare data record indexes, which
    // depend on the descriptions just reread.
    RefreshEditingRecord();
}

void TcxCustomGridTableViewData::RefreshEditingRecord() {
    TcxGridDataController* controller = GridDataController();
    editingRecord_ = controller->IsEditing() ? RecordOfDataRecordIndex(controller->EditingRecordIndex()) : nullptr;
}

std::unique_ptr<TcxGridFilterValueList> TcxCustomGridTableViewData::CreateFilterValueList() {
    return std::make_unique<TcxGridFilterValueList>(&GridDataController()->Filter());
}

// Answers for grouping and filtering only; sorting gives false here and is decided in
// NeedsDateRangeComparison.
bool TcxCustomGridTableViewData::UsesDateRanges(TcxCustomGridTableItem* item, int kind) {
    if (!item) return false;
    if (kind == druGrouping) return item->HasGroupingDateRanges(false);
    if (kind == druFiltering) return item->IgnoresTimeForFiltering();
    return false;
}

// Filtering reduces a date to its day and needs no ranges. For the other kinds the item must not
// be null unless the value is Null.
Variant TcxCustomGridTableViewData::TransformValueByDateRanges(TcxCustomGridTableItem* item, const Variant& value,
                                                               int kind) {
    if (value.IsNull()) return value;
    if (kind == druFiltering) return DatePartOf(value, false);
    TcxGridDateRanges& ranges = item->GroupingDateRanges();
    const Variant date = DatePartOf(value, ranges.UsesTime());
    // A value that DatePartOf could not turn into a date is returned as it came.
    if (date.VarType() != platform::varDate) return value;
    TcxCustomGridDateRange* range = ranges.FindRange(date.ToDate());
    // A date outside every range stands for itself, with its time only if the ranges use time.
    if (!range) return date;
    return kind == druGrouping ? range->GetGroupValue(date.ToDate()) : range->GetSortValue(date.ToDate());
}

bool TcxCustomGridTableViewData::NeedsDateRangeComparison(data::TcxCustomDataField* field, int kind) {
    TcxGridDataController* controller = GridDataController();
    const int index = controller->ItemIndexOfField(field);
    TcxCustomGridTableItem* item = controller->GridItem(index);
    if (!item || (kind != druSorting && kind != druGrouping) || !item->HasGroupingDateRanges(false)) return false;
    if (kind == druGrouping) return true;
    const int groupIndex = item->GroupIndex();
    if (groupIndex == -1) return false;
    // A grouped item is sorted by ranges if further grouping items follow it, or else if its
    // ranges sort by time. With three grouping items, indexes 0 and 1 always qualify and index 2
    // only through SortsByTime.
    return groupIndex + 1 < controller->Groups().GroupingItemTotal() || item->GroupingDateRanges().SortsByTime();
}

// Both values go through the same transformation, so two dates with one group value compare as
// equal and can share a group. The item is not checked for null here, so the field must be one
// that NeedsDateRangeComparison accepts.
int TcxCustomGridTableViewData::CompareValuesByDateRanges(data::TcxCustomDataField* field, const Variant& value1,
                                                          const Variant& value2, int kind) {
    TcxGridDataController* controller = GridDataController();
    TcxCustomGridTableItem* item = controller->GridItem(controller->ItemIndexOfField(field));
    return data::cxVarCompare(TransformValueByDateRanges(item, value1, kind),
                              TransformValueByDateRanges(item, value2, kind));
}

// The text is both input and output: a range's text replaces it, and otherwise any text passed in
// is kept.
bool TcxCustomGridTableViewData::GetGroupingDisplayText(int recordIndex, int item, int kind, std::string& text) {
    TcxGridDataController* controller = GridDataController();
    TcxCustomGridTableItem* gridItem = controller->GridItem(item);
    if (kind == druGrouping && gridItem && gridItem->HasGroupingDateRanges(false)) {
        const Variant value = controller->GetValue(recordIndex, item);
        if (!value.IsNull()) {
            TcxGridDateRanges& ranges = gridItem->GroupingDateRanges();
            const Variant date = DatePartOf(value, ranges.UsesTime());
            if (date.VarType() == platform::varDate)
                if (TcxCustomGridDateRange* range = ranges.FindRange(date.ToDate()))
                    text = range->GetDisplayText(date.ToDate());
        }
    }
    // Reached with empty text if no range supplied one. The item's own formatting is then tried
    // without ranges, and false means that it had nothing to add either.
    if (text.empty()) return GetDisplayTextForFiltering(recordIndex, item, text, false, kind);
    return true;
}

// False leaves the text untouched, so the caller has to keep or find its own. The transformKind
// matters only together with useDateRanges.
bool TcxCustomGridTableViewData::GetDisplayTextForFiltering(int recordIndex, int item, std::string& text,
                                                            bool useDateRanges, int transformKind) {
    TcxGridDataController* controller = GridDataController();
    TcxCustomGridTableItem* gridItem = controller->GridItem(item);
    if (!gridItem) return false;
    editors::TcxCustomEditProperties* properties = gridItem->PropertiesForRecordIndex(recordIndex);
    // The shortcut holds only for the raw value; a value changed by date ranges must be turned
    // into text here.
    if (!useDateRanges && cxGridShowsValueAsOwnText(properties)) return false;
    Variant value = controller->GetValue(recordIndex, item);
    if (useDateRanges) value = TransformValueByDateRanges(gridItem, value, transformKind);
    // Only a call with useDateRanges gets here without properties, since the shortcut above has
    // already returned for the others.
    if (!properties) {
        text = value.IsNull() ? std::string() : value.ToString();
        return true;
    }
    // The properties produce UTF-16, while the grid's texts are UTF-8.
    std::u16string shown;
    properties->GetDisplayTextOfValue(value, shown, false);
    text = platform::Utf16ToUtf8(shown);
    return true;
}

}  // namespace grid
