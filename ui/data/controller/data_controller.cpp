// The data controller's own object: construction, items and fields,
// records and values with their index checks, the comparison of records
// for sorting and grouping, the sorting front end and the record events.
#include "ui/data/controller/controller_update.h"
#include "ui/data/controller/data_controller.h"

#include "platform/rtl/textcase.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/controller/sorting_by_summary.h"
#include "ui/data/controller/summary_groups.h"
#include "ui/data/rows/data_errors.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/value_defs.h"
#include "ui/data/values/variants.h"

namespace data {

using platform::Variant;

TcxCustomDataController::TcxCustomDataController()
    : storage_(std::make_unique<TcxDataStorage>()),
      fields_(std::make_unique<TcxCustomDataFieldList>(this)),
      provider_(std::make_unique<TcxCustomDataProvider>(this)),
      engine_(std::make_unique<TcxCustomDataControllerInfo>(this)),
      groups_(std::make_unique<TcxDataControllerGroups>(this)),
      summary_(std::make_unique<TcxDataSummary>(this)),
      filter_(std::make_unique<TcxDataFilterCriteria>(this)) {
    // Zero stands for no new item record: internal records have negative indexes, so 0 can never
    // pass the test for one in CheckRecordIndex.
    storage_->OnClearInternalRecords = [this](platform::TObject*) { newItemRecord_ = 0; };
}

// The order of teardown matters, because clearing the fields calls back into FieldGone. Parts
// reset before that are null by then and FieldGone skips them; the engine is still alive and is
// told of each field.
TcxCustomDataController::~TcxCustomDataController() {
    // Set first, so that FilterChanged returns early if the filter reports a change while it is
    // being taken down.
    destroying_ = true;
    // Holders of a link see a null Ref from here on, and scoped links skip their removal call on
    // this object.
    for (const auto& link : listenerLinks_) link->Ref = nullptr;
    listenerLinks_.clear();
    filter_.reset();
    extraFilters_.Clear();
    // A master record of -1 marks a controller that is not bound to one record. If the relation
    // still names it as its detail controller, that pointer must be cleared or it would dangle.
    if (masterRelation_ && masterRecord_ == -1 && masterRelation_->DetailController() == this)
        masterRelation_->SetDetailController(nullptr);
    relations_.reset();
    summary_.reset();
    // The provider's saved copy lives in the storage: drop it first.
    provider_.reset();
    // Holding the layout brackets the removal of all fields, so the storage takes it as one
    // change.
    storage_->HoldLayout();
    fields_->Clear();
    storage_->ReleaseLayout();
    engine_.reset();
}

void TcxCustomDataController::ClearFields() { fields_->Clear(); }

// Class factories.

TcxCustomDataField* TcxCustomDataController::CreateField(TcxCustomDataFieldList* list) {
    // The result is a raw pointer: RemoveItem takes the field off the list and deletes it.
    return new TcxCustomDataField(list);
}

TcxDataFilterCriteria* TcxCustomDataController::CreateFilterCriteria() { return new TcxDataFilterCriteria(this); }

std::unique_ptr<TcxDataSummaryItem> TcxCustomDataController::CreateSummaryItem(TcxDataSummaryItems* owner) {
    return std::make_unique<TcxDataSummaryItem>(owner);
}

std::unique_ptr<TcxDataSummaryGroupItemLink> TcxCustomDataController::CreateSummaryGroupItemLink(
    TcxDataSummaryGroup* group) {
    return std::make_unique<TcxDataSummaryGroupItemLink>(group);
}

// Items.

int TcxCustomDataController::ItemCount() const { return fields_->VisibleCount(); }

// Adding the same item twice raises an error. The owner is set before the engine hears of the new
// layout, so the item can already be found through its field. The engine's notices go out as the
// work scope closes, and nothing may touch the controller after that.
void TcxCustomDataController::AddItem(platform::TObject* item) {
    if (fields_->FieldOfOwner(item)) cxDataControllerError(cxSDataItemExistError);
    TcxCustomDataField* field = CreateField(fields_.get());
    field->SetOwner(item);
    TcxEngineWork<TcxCustomDataController> work(*this);
    engine_->LayoutChanged();
}

// An item without a field is ignored. The update closes after the field is deleted, so its
// EndUpdate runs when every part has already forgotten the field.
void TcxCustomDataController::RemoveItem(platform::TObject* item) {
    TcxCustomDataField* field = fields_->FieldOfOwner(item);
    if (!field) return;
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    // The list tells FieldGone, which makes every part forget the field.
    fields_->RemoveField(field);
    delete field;
}

TcxCustomDataField* TcxCustomDataController::AddInternalField() { return new TcxCustomDataField(fields_.get(), true); }

TcxCustomDataField* TcxCustomDataController::FieldOfItem(int item) const { return CheckedField(item); }

// Internal fields and null give -1, so callers such as OnCompare and SortingItemAt receive item
// indexes and not positions of internal fields.
int TcxCustomDataController::ItemIndexOfField(const TcxCustomDataField* field) const {
    const int index = fields_->IndexOf(field);
    return field && !field->InternalField() ? index : -1;
}

void TcxCustomDataController::CheckItemIndex(int item) const {
    // The limit is the count of visible fields, so an index that reaches an internal field is
    // rejected too.
    if (item < 0 || item >= ItemCount()) cxDataControllerError(cxSDataItemIndexError);
}

// Item indexes are positions in the field list, limited by the visible count. The methods that
// take an item go through here, so a bad index raises an error before anything is changed.
TcxCustomDataField* TcxCustomDataController::CheckedField(int item) const {
    CheckItemIndex(item);
    return fields_->FieldAt(item);
}

// Setting the type the field already has does nothing. The engine works in an inner scope because
// its held notices go out when that scope closes, and one of their handlers may destroy the
// controller. The link is therefore tested before the hook is called.
void TcxCustomDataController::SetItemValueTypeClass(int item, TcxValueTypeClass type) {
    TcxCustomDataField* field = CheckedField(item);
    if (field->FieldValueType() == type) return;
    field->SetFieldValueType(type);
    TcxScopedLink<TcxCustomDataController> link(*this);
    {
        TcxEngineWork<TcxCustomDataController> work(*this);
        engine_->FieldChanged(field);
    }
    if (link.Alive()) ItemValueTypeClassChanged(item);
}

// An empty hook, called after a type change when the engine's notices have gone out and the
// controller still exists.
void TcxCustomDataController::ItemValueTypeClassChanged(int) {}

bool TcxCustomDataController::ItemPropertiesChanged(int item) {
    // An item that is neither sorted nor grouped cannot change the order of the records, so no
    // refresh is made and false is returned. Passing -1 skips the test and refreshes in any case.
    if (item != -1 && ItemSortOrder(item) == TcxDataSortOrder::soNone) return false;
    Refresh();
    return true;
}

bool TcxCustomDataController::StartEditingItem(int) { return false; }

// Handled like a type change: the field is altered first, then the engine is told while notices
// are held. An unchanged setting costs nothing.
void TcxCustomDataController::SetItemTextStored(int item, bool value) {
    TcxCustomDataField* field = CheckedField(item);
    if (field->KeepsText() == value) return;
    field->SetKeepsText(value);
    TcxEngineWork<TcxCustomDataController> work(*this);
    engine_->FieldChanged(field);
}

std::string TcxCustomDataController::GetItemName(platform::TObject*) const { return {}; }

platform::TObject* TcxCustomDataController::FindItemByName(const std::string& name) const {
    for (int i = 0; i < ItemCount(); ++i) {
        platform::TObject* item = GetItem(i);
        // The comparison ignores case and the first match wins. With the base GetItemName, which
        // returns an empty text, an empty name finds the first item.
        if (platform::CompareText(GetItemName(item), name) == 0) return item;
    }
    return nullptr;
}

// Removes every reference to the field held here before its owner deletes it. The pointer tests
// are needed because the destructor clears the fields after some parts are already gone.
void TcxCustomDataController::FieldGone(TcxCustomDataField* field) {
    if (engine_) engine_->FieldRemoved(field);
    if (summary_) summary_->FieldRemoved(field);
    if (filter_) filter_->RemoveItemsOfLink(field);
    extraFilters_.RemoveItemsOfLinkAll(field);
    if (relations_) relations_->FieldGone(field);
    if (field == filterField_) ResetIncrementalFilter();
    if (field == sortingBySummaryField_) sortingBySummaryField_ = nullptr;
    if (field == searchField_) {
        // The pointer is cleared before the search is cancelled, so that CancelSearch cannot reach
        // the field through it.
        searchField_ = nullptr;
        CancelSearch();
    }
}

// Records and values.

int TcxCustomDataController::RecordCount() { return storage_->RecordCount(); }

bool TcxCustomDataController::IsRealRecord(int record) {
    return record >= 0 && record < RecordCount();
}

// Accepts real records and two negative ones: the new item record and the provider's saved copy.
// With 5 records, 0 to 4 pass and 5 raises an error, while -2 passes only if it is one of those
// two internal records.
void TcxCustomDataController::CheckRecordIndex(int record) {
    if (IsRealRecord(record)) return;
    // A saved copy of 0 means that there is none.
    if (record < 0 && (record == NewItemRecordIndex() || (provider_->SavedCopy() != 0 && record == provider_->SavedCopy())))
        return;
    cxDataControllerError(cxSDataRecordIndexError);
}

void TcxCustomDataController::SetRecordCount(int count) {
    // A negative count is taken as 0, which removes all records.
    count = std::max(count, 0);
    const int old = RecordCount();
    if (count == old) return;
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    // Editing must end before the storage drops the edited record. Going from 10 records to 6 ends
    // an edit of record 6 to 9, while an edit of record 5 goes on.
    if (provider_->Editing() && provider_->EditingRecord() >= count) provider_->EndEditingState();
    storage_->SetRecordCount(count);
    CheckSelectionAndBookmark(-1);
    // The first argument tells the kind of change: 2 for added records and 3 for removed ones, as
    // in AppendRecord and RemoveRecord. No single record is named, since several may be affected.
    DataChanged(count > old ? 2 : 3, -1, -1);
}

// The record goes to the end, so no existing index shifts and neither RecordsMoved nor the
// provider needs to be told.
int TcxCustomDataController::AppendRecord() {
    const int record = storage_->AppendStoredRecord();
    DataChanged(2, -1, record);
    return record;
}

int TcxCustomDataController::InsertRecordAt(int index) {
    // An index equal to the record count is allowed and inserts after the last record.
    if (index < 0 || index > RecordCount()) cxDataControllerError(cxSDataRecordIndexError);
    storage_->InsertStoredRecord(index);
    // The records from this index on have moved up by one. The provider and RecordsMoved are told
    // before DataChanged, so that they hold the new indexes when the change is reported.
    provider_->RecordInserted(index);
    RecordsMoved(index, 1);
    DataChanged(2, -1, index);
    return index;
}

// Removes a real record or one of the internal negative ones. An internal record is no row, so its
// removal shifts no index and reports no change.
void TcxCustomDataController::RemoveRecord(int index) {
    CheckRecordIndex(index);
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    // An edit at or after the removed index is ended, because its record disappears or gets
    // another index. Removing record 3 ends an edit of record 5 but leaves an edit of record 2
    // open.
    if (provider_->Editing() && index >= 0 && provider_->EditingRecord() >= index) provider_->EndEditingState();
    storage_->DeleteStoredRecord(index);
    if (index == newItemRecord_) newItemRecord_ = 0;
    if (index >= 0) {
        // The shift by -1 is passed on before the selection and bookmark are checked, so that the
        // check works with the new indexes.
        RecordsMoved(index, -1);
        CheckSelectionAndBookmark(-1);
        DataChanged(3, -1, index);
    }
}

// Both indexes are checked before the value source, so a bad index raises an error even for a
// field that would give Null.
Variant TcxCustomDataController::GetValue(int record, int item) {
    TcxCustomDataField* field = CheckedField(item);
    CheckRecordIndex(record);
    if (!field->HasValueSource()) return Variant::Null();
    return storage_->FetchValue(record, field->StorageDef());
}

// A field without a value source stores nothing, yet the change is still reported for the item and
// record.
void TcxCustomDataController::SetValue(int record, int item, const Variant& value) {
    TcxCustomDataField* field = CheckedField(item);
    CheckRecordIndex(record);
    if (field->HasValueSource()) storage_->StoreValue(record, field->StorageDef(), value);
    DataChanged(0, item, record);
}

std::string TcxCustomDataController::GetDisplayText(int record, int item) { return StoredDisplayText(record, item); }

bool TcxCustomDataController::DisplayTextOverridden(int) { return false; }

// Checks both indexes for the text methods below. The definition may be null, and each caller
// gives that case its own meaning.
TcxValueDef* TcxCustomDataController::StoredTextDef(int record, int item) {
    TcxCustomDataField* field = CheckedField(item);
    CheckRecordIndex(record);
    return field->StorageDef();
}

std::string TcxCustomDataController::StoredDisplayText(int record, int item) {
    TcxValueDef* def = StoredTextDef(record, item);
    return def ? storage_->FetchText(record, def) : std::string();
}

// Compares within the storage without building a string first. A field without a definition has an
// empty text, so it matches an empty text only.
bool TcxCustomDataController::StoredDisplayTextIs(int record, int item, std::string_view text) {
    TcxValueDef* def = StoredTextDef(record, item);
    return def ? storage_->TextIs(record, def, text) : text.empty();
}

namespace {

// An empty mark is given for internal records, for missing definitions and for text that is not
// held as is. StoredTextUnchanged rejects such a mark, so the caller reads the text again.
TcxStoredTextMark MarkOf(TcxValueDef* def, int record, unsigned long long changes) {
    if (record < 0 || !def || !def->TextHeldAsIs()) return {};
    return {def, changes, record};
}

}  // namespace

TcxStoredTextMark TcxCustomDataController::MarkStoredText(int record, int item) {
    return MarkOf(StoredTextDef(record, item), record, storage_->ContentChanges());
}

std::string TcxCustomDataController::StoredDisplayText(int record, int item, TcxStoredTextMark& mark) {
    TcxValueDef* def = StoredTextDef(record, item);
    std::string text = def ? storage_->FetchText(record, def) : std::string();
    // The mark is taken after the text was read, so it carries the storage's change count as it
    // stands once the reading is done.
    mark = MarkOf(def, record, storage_->ContentChanges());
    return text;
}

bool TcxCustomDataController::StoredDisplayTextInto(int record, int item, std::string& text,
                                                    TcxStoredTextMark& mark) {
    TcxValueDef* def = StoredTextDef(record, item);
    // Returns whether the caller's text differs from what it held before. Without a definition the
    // new text is empty, so that is a change only if the old text was not; the test must come
    // before the text is cleared.
    const bool changed = def ? storage_->FetchTextInto(record, def, text) : !text.empty();
    if (!def) text.clear();
    mark = MarkOf(def, record, storage_->ContentChanges());
    return changed;
}

// A mark holds a real record, which stays one while the storage holds the
// same records; a field moved, remade or shared reads another definition.
bool TcxCustomDataController::StoredTextUnchanged(const TcxStoredTextMark& mark, int record, int item) const {
    // The change count covers the whole storage, so any counted change, even to another record,
    // makes the mark stale. The null test comes first, and the item is looked up only when the
    // cheaper tests have passed. A mark taken for record 3 at count 7 holds until the count is 8
    // or another record is asked for.
    return mark.def && mark.changes == storage_->ContentChanges() && mark.record == record &&
           CheckedField(item)->StorageDef() == mark.def;
}

// The counterpart of SetValue for text: the storage turns the text into the value. The change is
// reported here too when the field has no value source.
void TcxCustomDataController::SetDisplayText(int record, int item, const std::string& text) {
    TcxCustomDataField* field = CheckedField(item);
    CheckRecordIndex(record);
    if (field->HasValueSource()) storage_->StoreDisplayText(record, field->StorageDef(), text);
    DataChanged(0, item, record);
}

// Gives one value for each grouping level, in level order. Internal or invalid records get Null at
// every level instead of an error, so the result has as many entries as there are levels.
std::vector<Variant> TcxCustomDataController::GetGroupingValues(int record) {
    const TcxGroupingFieldList& grouping = engine_->GroupingFields();
    std::vector<Variant> values;
    for (int level = 0; level < grouping.EntryCount(); ++level) {
        TcxCustomDataField* field = grouping.FieldAt(level);
        values.push_back(IsRealRecord(record) && field->HasValueSource()
                             ? storage_->FetchValue(record, field->StorageDef())
                             : Variant::Null());
    }
    return values;
}

void TcxCustomDataController::CopyRecord(int source, int destination) {
    CheckRecordIndex(source);
    CheckRecordIndex(destination);
    // Runs over the whole field list, internal fields included, unlike loops over ItemCount.
    for (int i = 0; i < fields_->Count(); ++i) {
        TcxCustomDataField* field = fields_->FieldAt(i);
        // A shared field has no value of its own to copy.
        if (!field->HasValueSource() || field->SharedField()) continue;
        storage_->StoreValue(destination, field->StorageDef(), storage_->FetchValue(source, field->StorageDef()));
    }
    // One notice covers the whole record, since no item is named. Copies into an internal record,
    // such as one with a negative index, stay silent.
    if (destination >= 0) DataChanged(1, -1, destination);
}

Variant TcxCustomDataController::GetRecordID(int record) {
    // Stricter than CheckRecordIndex: internal records are refused as well. A real record gives
    // Null unless the storage keeps record IDs, which RecreateStructure decides from UseRecordIDs.
    if (!IsRealRecord(record)) cxDataControllerError(cxSDataRecordIndexError);
    return storage_->KeepRecordIds() ? Variant(storage_->RecordIdOf(record)) : Variant::Null();
}

// The shape of the key depends on the number of fields: Null for none, the plain value for one and
// an array for more. Three fields give an array with bounds 0 to 2, its values in the order of the
// list.
Variant TcxCustomDataController::KeyValueOfRecord(int record, const std::vector<TcxCustomDataField*>& fields) {
    auto valueOf = [&](TcxCustomDataField* field) {
        return field->HasValueSource() ? storage_->FetchValue(record, field->StorageDef()) : Variant::Null();
    };
    if (fields.empty()) return Variant::Null();
    if (fields.size() == 1) return valueOf(fields.front());
    Variant result = Variant::Array(0, static_cast<int>(fields.size()) - 1);
    for (std::size_t i = 0; i < fields.size(); ++i) result.SetElement(static_cast<int>(i), valueOf(fields[i]));
    return result;
}

void TcxCustomDataController::Refresh() {
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    engine_->DataChanged();
}

void TcxCustomDataController::SetOptions(TcxDataControllerOptions options) {
    // Equal options return early, which spares a full refresh.
    if (options == options_) return;
    options_ = options;
    Refresh();
}

// Sorting.

int TcxCustomDataController::CompareRecords(int record1, int record2, TcxCustomDataField* field) {
    // Values are fetched only if a handler or a text option needs them; otherwise the storage
    // compares the two records itself. HasIntegerOrder, HasByteOrder and their key methods must
    // stay in step with the rules here, or sorting by keys would give another order than sorting
    // by comparison.
    const bool byValue = (OnCompare && !field->InternalField()) || (options_ & (dcoAnsiSort | dcoCaseInsensitive));
    if (!field->HasValueSource()) return 0;
    TcxValueDef* def = field->StorageDef();
    if (!byValue) return storage_->CompareRecordValues(record1, record2, def);
    const Variant v1 = storage_->FetchValue(record1, def);
    const Variant v2 = storage_->FetchValue(record2, def);
    // The handler decides alone and the text options are not applied. A result it leaves untouched
    // stays 0, which means equal. Internal fields have no item index to pass, so they skip the
    // handler.
    if (OnCompare && !field->InternalField()) {
        int result = 0;
        OnCompare(this, record1, record2, ItemIndexOfField(field), v1, v2, result);
        return result;
    }
    // The text options apply only if both values are strings; a Null or a number on either side
    // goes to cxVarCompare below.
    if (v1.IsStr() && v2.IsStr()) {
        const std::string a = v1.ToString();
        const std::string b = v2.ToString();
        const bool ansi = options_ & dcoAnsiSort;
        const bool noCase = options_ & dcoCaseInsensitive;
        if (ansi && noCase) return platform::AnsiCompareText(a, b);
        // Compares bytes, so "a" (97) comes after "B" (66) and the result is 1. With
        // dcoCaseInsensitive alone the upper-cased "A" and "B" are compared and the result is -1.
        if (ansi) return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
        if (noCase) {
            const std::string ua = platform::UpperCase(a);
            const std::string ub = platform::UpperCase(b);
            return ua < ub ? -1 : ua == ub ? 0 : 1;
        }
    }
    return cxVarCompare(v1, v2);
}

int TcxCustomDataController::CompareRecordsOnField(int a, int b, TcxCustomDataField* field, bool) {
    return CompareRecords(a, b, field);
}

// Tells whether records may be ordered by integer keys instead of by CompareRecords. It refuses
// for any OnCompare handler, even for internal fields, which the handler does not affect; that
// costs speed but not correctness.
bool TcxCustomDataController::HasIntegerOrder(TcxCustomDataField* field) {
    return !OnCompare && !(options_ & (dcoAnsiSort | dcoCaseInsensitive)) && field->HasValueSource() &&
           StoredIntegerOrder(field->StorageDef());
}

// Call this only after HasIntegerOrder has said yes for the field, because the value source is not
// tested again here.
bool TcxCustomDataController::IntegerKey(int record, TcxCustomDataField* field, std::int32_t& key) {
    return StoredIntegerKey(*storage_, field->StorageDef(), record, key);
}

// The keys follow CompareRecords: storage order for plain text, else the
// text values (Null first) under the options' comparison.
bool TcxCustomDataController::HasByteOrder(TcxCustomDataField* field) {
    // An OnCompare handler gives an order that no key can express, except for internal fields,
    // which it does not see.
    if ((OnCompare && !field->InternalField()) || !field->HasValueSource()) return false;
    const TcxValueDef* def = field->StorageDef();
    if (!(options_ & (dcoAnsiSort | dcoCaseInsensitive))) return StoredByteOrder(def);
    // The text options are defined for string values, so under them only the two string types can
    // have keys.
    return def->TypeClass() == TcxStringValueType::Class() || def->TypeClass() == TcxWideStringValueType::Class();
}

// Relies on HasByteOrder having accepted the field. The options are read again here, so they must
// not change between building the first and the last key of one sort.
bool TcxCustomDataController::ByteKey(int record, TcxCustomDataField* field, std::string& key) {
    TcxValueDef* def = field->StorageDef();
    if (!(options_ & (dcoAnsiSort | dcoCaseInsensitive))) return StoredByteKey(*storage_, def, record, key);
    const bool ansi = options_ & dcoAnsiSort;
    const bool noCase = options_ & dcoCaseInsensitive;
    // Each choice mirrors a branch of CompareRecords: both options match AnsiCompareText,
    // dcoCaseInsensitive alone matches the upper-cased texts, and dcoAnsiSort alone matches the
    // byte comparison.
    const TcxTextKeyOrder order =
        ansi && noCase ? TcxTextKeyOrder::Caseless : (noCase ? TcxTextKeyOrder::AsciiUpperCase : TcxTextKeyOrder::Bytes);
    return TextValueKey(storage_->FetchValue(record, def), order, key);
}

void TcxCustomDataController::PrefetchRecordValue(int record, TcxCustomDataField* field, int stage) {
    if (field->HasValueSource()) PrefetchStoredValue(*storage_, field->StorageDef(), record, stage);
}

Variant TcxCustomDataController::GroupingValue(int record, TcxCustomDataField* field) {
    return field->HasValueSource() ? storage_->FetchValue(record, field->StorageDef()) : Variant::Null();
}

// A field may be in both lists; the sorting list is asked first and its order wins. Being in
// neither means soNone.
TcxDataSortOrder TcxCustomDataController::ItemSortOrder(int item) {
    TcxCustomDataField* field = CheckedField(item);
    if (engine_->SortingFields().IndexOfField(field) >= 0) return engine_->SortingFields().OrderOfField(field);
    if (engine_->GroupingFields().IndexOfField(field) >= 0) return engine_->GroupingFields().OrderOfField(field);
    return TcxDataSortOrder::soNone;
}

int TcxCustomDataController::ItemSortIndex(int item) { return engine_->SortingFields().IndexOfField(CheckedField(item)); }

int TcxCustomDataController::SortingItemCount() { return engine_->SortingFields().EntryCount(); }

int TcxCustomDataController::SortingItemAt(int index) {
    // A sorting field that is internal gives -1, as it has no item index.
    return ItemIndexOfField(engine_->SortingFields().FieldAt(index));
}

// Asking for the order already in force leaves a pending edit alone. Otherwise the edit is posted
// first, and since its handlers may destroy the controller, the link is tested afterwards and also
// guards the end of the update.
void TcxCustomDataController::ChangeSortingOrder(int item, TcxDataSortOrder order) {
    TcxCustomDataField* field = CheckedField(item);
    if (ItemSortOrder(item) == order) return;
    TcxScopedLink<TcxCustomDataController> link(*this);
    PostPendingEdit();
    if (!link.Alive()) return;
    TcxLinkedUpdate<TcxCustomDataController> update(link);
    engine_->SortByField(field, order);
}

// Moves an item to a place in the sorting list. A grouped item has an order but may be missing
// from that list, so it is first added with its grouping order and then moved. For a descending
// grouped item at sort index -1 and a wanted index of 0, SortByField adds it as descending and
// MoveSortingField then takes it to 0.
void TcxCustomDataController::ChangeSortIndex(int item, int index) {
    TcxCustomDataField* field = CheckedField(item);
    if (ItemSortIndex(item) == index) return;
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    const bool grouped = engine_->GroupingFields().IndexOfField(field) >= 0;
    // Taking an ascending grouped item out of the sorting list is done by sorting it with soNone.
    if (grouped && index == -1 && ItemSortOrder(item) == TcxDataSortOrder::soAscending) {
        engine_->SortByField(field, TcxDataSortOrder::soNone);
        return;
    }
    const TcxDataSortOrder order = ItemSortOrder(item);
    if (ItemSortIndex(item) < 0 && order != TcxDataSortOrder::soNone) engine_->SortByField(field, order);
    // The index is read again because the line above may just have added the field. An item
    // without any order is still at -1 here and nothing moves.
    if (ItemSortIndex(item) >= 0) engine_->MoveSortingField(field, index);
}

// Passing -1 stops sorting by a summary. The new field is stored even while the owner is being
// destroyed, but then neither the engine nor the listeners are told.
void TcxCustomDataController::SetSortingBySummaryItem(int item) {
    TcxCustomDataField* field = item == -1 ? nullptr : CheckedField(item);
    if (field == sortingBySummaryField_) return;
    sortingBySummaryField_ = field;
    if (OwnerDestroying()) return;
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    engine_->SummarySortingChanged();
    Change(dccSortingChanged);
}

void TcxCustomDataController::ResetSortingFields() {
    TcxScopedUpdate<TcxCustomDataController> update(*this);
    engine_->ClearSorting(true);
}

TcxEditingPlace TcxCustomDataController::EditingPlace() { return provider_->EditingPlace(); }

int TcxCustomDataController::ControllerFocusedRecord() { return engine_->FocusedRecord(); }

void TcxCustomDataController::PrepareRecalculation() {}

void TcxCustomDataController::CalculateSummaries() { summary_->Calculate(); }

// The base controller has no such engine, so SortGroupsBySummary leaves the groups as they are
// until a descendant supplies one.
std::unique_ptr<TcxSortingBySummaryEngine> TcxCustomDataController::CreateSortingBySummaryEngine() { return nullptr; }

void TcxCustomDataController::SortGroupsBySummary() {
    bool sorted = false;
    // Looks for a level whose summary items name one to sort by and stops at the first, since one
    // is enough to need the sorting.
    for (int level = 0; level < engine_->Groups().FieldCount() && !sorted; ++level)
        if (TcxDataGroupSummaryItems* items = summary_->GroupSummaryItemsAt(level))
            sorted = items->SortingSummaryItem() != nullptr;
    if (!sorted) {
        // Groups no summary orders any more go back to their grouping order.
        if (engine_->GroupsReordered()) {
            // The order is kept in a local copy, because the engine changes its groups in the next
            // call and the summary values must then be moved by the same order to stay with their
            // groups.
            const std::vector<int> order = engine_->GroupingOrder();
            engine_->ReorderGroupsInTreeOrder(order);
            summary_->ReorderGroupValues(order);
        }
        return;
    }
    if (std::unique_ptr<TcxSortingBySummaryEngine> engine = CreateSortingBySummaryEngine()) engine->Sort();
}

// Passes the provider's events to the handlers that are set. The record goes only to OnNewRecord
// and OnBeforeDelete. No member is used after a handler returns, as it may have destroyed the
// controller.
void TcxCustomDataController::ProviderEvent(TcxProviderEvent event, int record) {
    switch (event) {
        case TcxProviderEvent::BeforeInsert: if (OnBeforeInsert) OnBeforeInsert(this); break;
        case TcxProviderEvent::NewRecord: if (OnNewRecord) OnNewRecord(this, record); break;
        case TcxProviderEvent::AfterInsert: if (OnAfterInsert) OnAfterInsert(this); break;
        case TcxProviderEvent::BeforePost: if (OnBeforePost) OnBeforePost(this); break;
        case TcxProviderEvent::AfterPost: if (OnAfterPost) OnAfterPost(this); break;
        case TcxProviderEvent::BeforeDelete: if (OnBeforeDelete) OnBeforeDelete(this, record); break;
        case TcxProviderEvent::AfterDelete: if (OnAfterDelete) OnAfterDelete(this); break;
        case TcxProviderEvent::BeforeCancel: if (OnBeforeCancel) OnBeforeCancel(this); break;
        case TcxProviderEvent::AfterCancel: if (OnAfterCancel) OnAfterCancel(this); break;
    }
}

TcxDataController::~TcxDataController() = default;

// The item is the owner that AddItem gave to the field. FieldOfItem checks the index, so a bad one
// raises an error instead of returning null.
platform::TObject* TcxDataController::GetItem(int index) const { return FieldOfItem(index)->Owner(); }

}  // namespace data
