// The data controller of a table-like view.
#include "ui/grid/data/grid_data_controller.h"

#include <cstdint>
#include <cstring>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/streams.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/controller/summary_groups.h"
#include "ui/data/rows/data_fields.h"
#include "ui/data/rows/data_relations.h"
#include "ui/data/values/value_types.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/sorting_by_summary_engine.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/table_item.h"

namespace grid {

using platform::Variant;

namespace {

// Date ranges apply to date fields only. Filtering, sorting and grouping ask
// for every record or pair of records, so other fields skip the item's
// questions at once.
bool MayUseDateRanges(data::TcxCustomDataField* field) { return data::cxIsDateValueType(field->FieldValueType()); }

}  // namespace

// The cast is not checked, so the view passed in must be a TcxCustomGridTableView.
TcxGridDataController::TcxGridDataController(TcxCustomGridView* view)
    : view_(static_cast<TcxCustomGridTableView*>(view)) {}

// The clones go while this controller is whole: they still ask their
// master on their way.
TcxGridDataController::~TcxGridDataController() { ClearDetailLinks(); }

// The result may be null, and most callers test it before use. The cast is unchecked here too.
TcxCustomGridTableViewData* TcxGridDataController::ViewData() const {
    return static_cast<TcxCustomGridTableViewData*>(view_->ViewData());
}

// With three items, 0 to 2 give an item, while -1 and 3 give null. Callers rely on this to pass on
// an index without checking it first.
TcxCustomGridTableItem* TcxGridDataController::GridItem(int item) const {
    return item >= 0 && item < view_->ItemCount() ? view_->Items(item) : nullptr;
}

TcxCustomGridTableItem* TcxGridDataController::ItemOfField(data::TcxCustomDataField* field) const {
    return GridItem(ItemIndexOfField(field));
}

// --- Host --------------------------------------------------------------------------------

bool TcxGridDataController::IsAtFirstRecord() {
    TcxCustomGridTableViewData* viewData = ViewData();
    if (!viewData) return true;
    // Walks up from the row above the focused one: with row 3 focused it looks at 2, 1 and 0. Rows
    // that cannot take the focus do not count, so the answer can be true on a row other than 0.
    // With no focused row (-1) the loop does not run and the answer is true.
    for (int row = FocusedRowIndex() - 1; row >= 0; --row)
        if (TcxCustomGridRecord* record = viewData->Records(row); record && record->CanFocus()) return false;
    return true;
}

bool TcxGridDataController::IsAtLastRecord() {
    TcxCustomGridTableViewData* viewData = ViewData();
    if (!viewData) return true;
    // The same walk downwards. From a focused row of -1 it starts at row 0, so one focusable
    // record anywhere makes the answer false.
    for (int row = FocusedRowIndex() + 1; row < viewData->RecordCount(); ++row)
        if (TcxCustomGridRecord* record = viewData->Records(row); record && record->CanFocus()) return false;
    return true;
}

// --- Stored data -------------------------------------------------------------------------

void TcxGridDataController::AssignDataFrom(data::TcxCustomDataController& source) {
    // The records travel in their stored form, through memory. Saving leaves the position behind
    // the last byte written, so it must be set back to 0 or the load would find nothing.
    platform::TMemoryStream stream;
    source.SaveToStream(stream);
    stream.SetPosition(0);
    LoadFromStream(stream);
}

void TcxGridDataController::DefineProperties(platform::TFiler* filer, TcxGridDataController* ancestor) {
    bool hasData = RecordCount() > 0;
    if (ancestor) {
        // Both controllers are saved in full and their bytes compared, so any difference in the
        // stored form counts, not only a different number of records. Without an ancestor a single
        // record is enough.
        platform::TMemoryStream own, theirs;
        SaveToStream(own);
        ancestor->SaveToStream(theirs);
        hasData = own.Bytes() != theirs.Bytes();
    }
    // Both callbacks are registered whatever hasData says: it governs only whether the property is
    // written, and a stored value can be read into an empty controller.
    filer->DefineBinaryProperty(
        "Data", [this](platform::TStream& stream) { ReadData(stream); },
        [this](platform::TStream& stream) { WriteData(stream); }, hasData);
}

void TcxGridDataController::ReadData(platform::TStream& stream) {
    // Counted from the current position, as the value may lie in the middle of a longer stream.
    const std::int64_t left = stream.Size() - stream.Position();
    if (left < 4) throw platform::EReadError("The stored data of the view is cut short: no size");
    const auto size = stream.ReadValue<std::int32_t>();
    // With 10 bytes left, the size itself takes 4, so 0 to 6 is accepted and 7 is refused. The
    // check comes before the allocation, so a false size cannot make the controller claim memory
    // for it.
    if (size < 0 || size > left - 4)
        throw platform::EReadError("The stored data of the view claims " + std::to_string(size) + " bytes, but " +
                                   std::to_string(left - 4) + " are left");
    // The bytes are gathered in a separate stream that replaces loadedData_ in the last step, so a
    // copy that throws leaves the earlier data in place.
    auto data = std::make_unique<platform::TMemoryStream>();
    if (size > 0) data->CopyFrom(stream, size);
    data->SetPosition(0);
    loadedData_ = std::move(data);
}

// The records go to memory first because their size has to stand before them. Six bytes of data
// are written as 10 bytes in all; with no data only the 4 bytes of the size are written, which
// ReadData accepts.
void TcxGridDataController::WriteData(platform::TStream& stream) {
    platform::TMemoryStream data;
    SaveToStream(data);
    const auto size = static_cast<std::int32_t>(data.Size());
    stream.WriteValue(size);
    if (size > 0) stream.WriteBuffer(data.Memory(), size);
}

void TcxGridDataController::LoadedFromForm() {
    Loaded();
    // Moving the data out first empties the field, so HasLoadedData is false from here on and the
    // bytes are freed on return, even if the load throws. A second call then finds nothing to
    // load.
    std::unique_ptr<platform::TMemoryStream> data = std::move(loadedData_);
    // An empty value holds no records: nothing to load.
    if (data && data->Size() > 0) LoadFromStream(*data);
}

// --- What the grid answers ---------------------------------------------------------------

bool TcxGridDataController::CanSelectRow(int row) { return view_->DoCanSelectRecord(row); }

// An object that is not a table item, or null, gives -1.
int TcxGridDataController::GetItemID(platform::TObject* item) const {
    auto* gridItem = dynamic_cast<TcxCustomGridTableItem*>(item);
    return gridItem ? gridItem->ID() : -1;
}

std::string TcxGridDataController::GetItemName(platform::TObject* item) const {
    auto* gridItem = dynamic_cast<TcxCustomGridTableItem*>(item);
    return gridItem ? gridItem->Name() : std::string();
}

void TcxGridDataController::ItemValueTypeClassChanged(int item) {
    if (TcxCustomGridTableItem* gridItem = GridItem(item)) gridItem->ValueTypeClassChanged();
}

// The item may decline to edit, so the result is what it reports afterwards, not the fact that it
// was asked.
bool TcxGridDataController::StartEditingItem(int item) {
    TcxCustomGridTableItem* gridItem = GridItem(item);
    if (!gridItem) return false;
    gridItem->SetItemEditing(true);
    return gridItem->IsEditing();
}

void TcxGridDataController::TakeEditorValues() {
    if (view_) view_->UpdateEditorValue();
}

// The text passes through up to three hands: the view data, the base controller when the view data
// has none to give, and then the item, which may change either one's text. DisplayTextOverridden
// has to agree with this path.
std::string TcxGridDataController::GetDisplayText(int record, int item) {
    std::string text;
    TcxCustomGridTableViewData* viewData = ViewData();
    if (!viewData || !viewData->GetDisplayTextForFiltering(record, item, text, false, druSorting))
        text = TcxDataController::GetDisplayText(record, item);
    if (TcxCustomGridTableItem* gridItem = GridItem(item)) gridItem->DoGetDataText(record, text);
    return text;
}

bool TcxGridDataController::DisplayTextOverridden(int item) {
    TcxCustomGridTableItem* gridItem = GridItem(item);
    if (!gridItem) return false;
    // Any one of these can make the shown text differ from the plain text of the value: a handler
    // for the text, a handler that picks the properties for a record, or properties that do not
    // show the value as its own text.
    return gridItem->HasDataTextHandler() || gridItem->HasPropertiesHandler() ||
           !cxGridShowsValueAsOwnText(gridItem->ResolvedProperties());
}

std::unique_ptr<data::TcxSortingBySummaryEngine> TcxGridDataController::CreateSortingBySummaryEngine() {
    return std::make_unique<TcxGridSortingBySummaryEngine>(*this);
}

// The view is locked before the controller and released after it in EndUpdate, so whatever the
// controller does on ending its update still meets a locked view. Keep the two calls nested this
// way.
void TcxGridDataController::BeginUpdate() {
    view_->BeginDataUpdate();
    TcxDataController::BeginUpdate();
}

void TcxGridDataController::EndUpdate() {
    TcxDataController::EndUpdate();
    view_->EndDataUpdate();
}

bool TcxGridDataController::OwnerLoading() const { return view_->IsLoading(); }

bool TcxGridDataController::OwnerDestroying() const { return view_->IsDestroying(); }

// --- Filtering and the row engine --------------------------------------------------------

TcxCustomGridTableItem* TcxGridDataController::ItemFilteredByDays(data::TcxCustomDataField* field) const {
    if (!MayUseDateRanges(field)) return nullptr;
    TcxCustomGridTableViewData* viewData = ViewData();
    TcxCustomGridTableItem* item = ItemOfField(field);
    // An item comes back only if view data exists as well, which lets FilterRecordValueInto use
    // ViewData() without a check of its own.
    return viewData && item && viewData->UsesDateRanges(item, druFiltering) ? item : nullptr;
}

// The base fills in the stored value first, and the view data then turns it into the value its
// date ranges compare by.
void TcxGridDataController::FilterRecordValueInto(int record, data::TcxCustomDataField* field, Variant& value) {
    TcxDataController::FilterRecordValueInto(record, field, value);
    if (TcxCustomGridTableItem* item = ItemFilteredByDays(field))
        value = ViewData()->TransformValueByDateRanges(item, value, druFiltering);
}

bool TcxGridDataController::FilterColumn(data::TcxCustomDataField* field, data::TcxFilterColumn& column) {
    // A value compared by its day is not read in place: the stored value
    // still holds its time.
    return !ItemFilteredByDays(field) && TcxDataController::FilterColumn(field, column);
}

std::string TcxGridDataController::FilterDisplayText(int record, data::TcxCustomDataField* field) {
    const int item = ItemIndexOfField(field);
    TcxCustomGridTableItem* gridItem = GridItem(item);
    TcxCustomGridTableViewData* viewData = ViewData();
    // The view data may have no text of its own even for a field filtered by date ranges; the base
    // text is used then, as for every other field.
    if (viewData && gridItem && viewData->UsesDateRanges(gridItem, druFiltering)) {
        std::string text;
        if (viewData->GetDisplayTextForFiltering(record, item, text, true, druFiltering)) return text;
    }
    return TcxDataController::FilterDisplayText(record, field);
}

void TcxGridDataController::FilterChanged() {
    TcxDataController::FilterChanged();
    // The base has handled the change by the time the view hears of it. A view being destroyed is
    // not told.
    if (!view_->IsDestroying()) view_->FilterChanged();
}

std::string TcxGridDataController::FilterFieldCaption(platform::TObject* owner) {
    auto* item = dynamic_cast<TcxCustomGridTableItem*>(owner);
    return item ? item->CaptionForFilter() : TcxDataController::FilterFieldCaption(owner);
}

// Sorting and grouping are both asked, because HasIntegerOrder and HasByteOrder are not told which
// of the two the order is wanted for. One yes is enough to rule out the stored order.
bool TcxGridDataController::NeedsDateRangeComparison(data::TcxCustomDataField* field) {
    TcxCustomGridTableViewData* viewData = ViewData();
    return viewData && (viewData->NeedsDateRangeComparison(field, druSorting) ||
                        viewData->NeedsDateRangeComparison(field, druGrouping));
}

int TcxGridDataController::CompareRecordsOnField(int a, int b, data::TcxCustomDataField* field, bool grouping) {
    const int kind = grouping ? druGrouping : druSorting;
    // Left null for a field that is not a date, which sends the comparison straight to the base
    // without asking the view data. This runs for each pair compared, so the cheap test stands
    // first.
    TcxCustomGridTableViewData* viewData = MayUseDateRanges(field) ? ViewData() : nullptr;
    if (viewData && viewData->NeedsDateRangeComparison(field, kind))
        return viewData->CompareValuesByDateRanges(field, GetValue(a, ItemIndexOfField(field)),
                                                   GetValue(b, ItemIndexOfField(field)), kind);
    return TcxDataController::CompareRecordsOnField(a, b, field, grouping);
}

bool TcxGridDataController::HasIntegerOrder(data::TcxCustomDataField* field) {
    return !NeedsDateRangeComparison(field) && TcxDataController::HasIntegerOrder(field);
}

bool TcxGridDataController::HasByteOrder(data::TcxCustomDataField* field) {
    return !NeedsDateRangeComparison(field) && TcxDataController::HasByteOrder(field);
}

Variant TcxGridDataController::GroupingValue(int record, data::TcxCustomDataField* field) {
    // The stored value is the starting point and is returned unchanged unless the item groups by
    // date ranges. The ranges asked for are those of grouping, which are queried separately from
    // those of sorting and filtering.
    Variant value = TcxDataController::GroupingValue(record, field);
    if (!MayUseDateRanges(field)) return value;
    TcxCustomGridTableViewData* viewData = ViewData();
    TcxCustomGridTableItem* item = ItemOfField(field);
    if (viewData && item && viewData->UsesDateRanges(item, druGrouping))
        value = viewData->TransformValueByDateRanges(item, value, druGrouping);
    return value;
}

std::unique_ptr<data::TcxDataSummaryItem> TcxGridDataController::CreateSummaryItem(data::TcxDataSummaryItems* owner) {
    // The view has the first say; the base class makes the item when the view returns null. The
    // group links below follow the same rule.
    if (auto item = view_->CreateSummaryItem(owner)) return item;
    return TcxDataController::CreateSummaryItem(owner);
}

std::unique_ptr<data::TcxDataSummaryGroupItemLink> TcxGridDataController::CreateSummaryGroupItemLink(
    data::TcxDataSummaryGroup* group) {
    if (auto link = view_->CreateSummaryGroupItemLink(group)) return link;
    return TcxDataController::CreateSummaryGroupItemLink(group);
}

// --- Details -----------------------------------------------------------------------------

std::unique_ptr<platform::TObject> TcxGridDataController::CreateDetailLinkObject(data::TcxCustomDataRelation* relation,
                                                                                 int record) {
    // Only relations owned by a grid level have a view to clone. A missing relation or another
    // kind of owner gives no detail.
    auto* level = relation ? dynamic_cast<TcxGridLevel*>(relation->RelationOwner()) : nullptr;
    if (!level || OwnerDestroying()) return nullptr;
    auto* viewData = dynamic_cast<TcxCustomGridTableViewData*>(view_->ViewData());
    // The master record is optional: without table view data the clone is made with a null record
    // and is known by its relation and data record index alone.
    TcxCustomGridView* clone =
        level->CreateLinkedView(relation, record, viewData ? viewData->RecordOfDataRecordIndex(record) : nullptr);
    if (!clone) return nullptr;
    // The record's detail object owns the clone from here on, not the form,
    // and the clone its items.
    if (platform::TComponent* owner = clone->Owner()) {
        // A component's owner deletes it when it is destroyed itself. Left in that list, the clone
        // would be deleted twice, by its owner and by the detail object.
        owner->RemoveComponent(clone);
        if (auto* table = dynamic_cast<TcxCustomGridTableView*>(clone))
            for (int i = 0; i < table->ItemCount(); ++i)
                if (table->Items(i)->Owner() == owner) owner->RemoveComponent(table->Items(i));
    }
    return std::unique_ptr<platform::TObject>(clone);
}

data::TcxCustomDataController* TcxGridDataController::DetailControllerOf(platform::TObject* linkObject) {
    auto* view = dynamic_cast<TcxCustomGridView*>(linkObject);
    // A view already on its way down gives null, so its controller is not handed out any more.
    return view && !view->IsDestroying() ? view->DataController() : nullptr;
}

void TcxGridDataController::DetailCollapsed(int record) { Relations().ClearDetailInfo(record, -1); }

// The first child level supplies the relation. The result is that relation's position in the
// relation list, which need not be 0, or -1 when there is no level, no child level or no relation.
int TcxGridDataController::DefaultActiveRelation() {
    TcxGridLevel* level = view_->Level();
    if (!level || level->Count() == 0) return -1;
    data::TcxCustomDataRelation* relation = level->Items(0)->DetailRelation();
    return relation ? relation->PositionInList() : -1;
}

// A relation added, removed or moved makes the details' slots mean other
// levels: every clone goes and is made again when next needed.
void TcxGridDataController::RelationsChanged(data::TcxCustomDataRelation* relation) {
    data::TcxDataController::RelationsChanged(relation);
    data::TcxCustomDataRelationList& relations = Relations();
    // Items(0) may be read only when the list is not empty. The first relation merely serves to
    // reach the owner whose details are reset.
    if (relations.RelationTotal() > 0) ResetDetailsOfItem(relations.Items(0)->RelationOwner());
}

// The cast also turns a missing link object into null, so callers have one case to check.
TcxCustomGridView* TcxGridDataController::DetailGridView(int record, int relationIndex) {
    return dynamic_cast<TcxCustomGridView*>(DetailLinkObject(record, relationIndex));
}

TcxCustomGridView* TcxGridDataController::ExistingDetailGridView(int record, int relationIndex) {
    // HasDetail must be asked first: DetailGridView on its own would make the missing view, and a
    // mere question would then create a clone.
    if (!HasDetail(record, relationIndex)) return nullptr;
    return DetailGridView(record, relationIndex);
}

}  // namespace grid
