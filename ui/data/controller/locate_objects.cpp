// Value readers and locate objects of a data controller.
#include "ui/data/controller/locate_objects.h"

#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/rows/sorting_lists.h"
#include "ui/data/values/data_storage.h"

namespace data {

using platform::Variant;

// Feeds values into a key record held in the controller's own storage and then looks for a visible
// record equal to it on the grouping fields. A reader supplies the values, either set by hand per
// definition or fetched from another record, and ReadKeyValues passes it to the storage to fill
// the key record. FindRecordIndex then compares visible records with that key record, so
// ReadKeyValues must run first. The key record occupies the storage until Clear or the destructor
// deletes it, so the controller must outlive the locate object.
void TcxValueDefUnboundReader::SetValue(TcxValueDef* def, const Variant& value) {
    auto at = std::find(defs_.begin(), defs_.end(), def);
    if (at == defs_.end()) {
        defs_.push_back(def);
        at = defs_.end() - 1;
    }
    // The position in defs_ is also the position in values_, so the two lists must stay in step.
    const auto index = static_cast<std::size_t>(at - defs_.begin());
    if (values_.size() < defs_.size()) values_.resize(defs_.size());
    if (!values_[index]) values_[index] = std::make_unique<Variant>();
    *values_[index] = value;
}

Variant TcxValueDefUnboundReader::GetValue(TcxValueDef* def) {
    // Values are stored under the ordinary definition, so a mirror is swapped for it before the
    // lookup.
    if (auto* mirror = dynamic_cast<TcxInternalValueDef*>(def)) def = mirror->Mirrored();
    const auto at = std::find(defs_.begin(), defs_.end(), def);
    const auto index = static_cast<std::size_t>(at - defs_.begin());
    // A definition that was never set gives an index equal to the size of defs_, and the tests
    // before the dereference turn it into Null.
    if (at == defs_.end() || index >= values_.size() || !values_[index]) return Variant::Null();
    return *values_[index];
}

bool TcxValueDefUnboundReader::IsInternal(TcxValueDef* def) { return fields_ && fields_->IsInternalValueDef(def); }

void TcxValueDefUnboundReader::Clear() {
    defs_.clear();
    values_.clear();
}

Variant TcxValueDefRecordReader::GetValue(TcxValueDef* def) {
    auto* field = dynamic_cast<TcxCustomDataField*>(def->GetLink());
    if (!field || !field->HasValueSource()) return Variant::Null();
    return controller_->Storage().FetchValue(record_, field->StorageDef());
}

std::string TcxValueDefRecordReader::GetDisplayText(TcxValueDef* def) {
    auto* field = dynamic_cast<TcxCustomDataField*>(def->GetLink());
    if (!field || field->InternalField() || !field->HasValueSource()) return {};
    return controller_->Storage().FetchText(record_, field->StorageDef());
}

TcxDataControllerLocateObject::~TcxDataControllerLocateObject() { Clear(); }

void TcxDataControllerLocateObject::ReadKeyValues(TcxValueDefReader& reader) {
    // The guard below ends the locate read on every way out, including an exception thrown while
    // the record is filled.
    controller_->BeginLocateRead();
    struct EndRead {
        TcxCustomDataController* controller;
        ~EndRead() { controller->EndLocateRead(); }
    } end{controller_};
    TcxDataStorage& storage = controller_->Storage();
    // Zero means no key record yet; later reads refill the same one instead of taking another.
    if (keyRecord_ == 0) keyRecord_ = storage.TakeInternalRecord();
    storage.FillRecord(keyRecord_, reader);
}

void TcxDataControllerLocateObject::Clear() {
    if (keyRecord_ == 0) return;
    controller_->Storage().DeleteStoredRecord(keyRecord_);
    keyRecord_ = 0;
}

TcxDataControllerGroupLocateObject::TcxDataControllerGroupLocateObject(TcxCustomDataController* controller, int level)
    : TcxDataControllerLocateObject(controller), level_(level) {
    // One grouping field sorted by display text, at whatever level, rules out the binary search,
    // because CompareAt compares values and the records would not stand in that order. The choice
    // is made once, at construction.
    TcxGroupingFieldList& grouping = controller->Rows().GroupingFields();
    for (int i = 0; i < grouping.EntryCount(); ++i)
        if (controller->SortsByDisplayText(grouping.FieldAt(i))) groupDataSorted_ = false;
}

int TcxDataControllerGroupLocateObject::CompareAt(int record) {
    TcxCustomDataController* controller = DataController();
    TcxGroupingFieldList& grouping = controller->Rows().GroupingFields();
    for (int level = 0; level <= level_ && level < grouping.EntryCount(); ++level) {
        TcxCustomDataField* field = grouping.FieldAt(level);
        int result = controller->CompareRecords(record, KeyRecord(), field);
        // A negative result must mean that the record stands before the key in the visible order,
        // so descending levels flip the sign. With key 9 and record 5 the result becomes positive
        // and the search moves towards the front.
        if (grouping.OrderOfField(field) == TcxDataSortOrder::soDescending) result = -result;
        if (result != 0) return result;
    }
    return 0;
}

// Returns a matching record, not necessarily the first of its group, or -1 when there is no key
// record or no match.
int TcxDataControllerGroupLocateObject::FindRecordIndex() {
    if (KeyRecord() == 0) return -1;
    TcxCustomDataControllerInfo& rows = DataController()->Rows();
    rows.LockInfo();
    struct Unlock {
        TcxCustomDataControllerInfo& rows;
        ~Unlock() { rows.UnlockInfo(); }
    } unlock{rows};
    const std::vector<int>& records = rows.VisibleRecords();
    if (!groupDataSorted_) {
        for (int record : records)
            if (CompareAt(record) == 0) return record;
        return -1;
    }
    int low = 0;
    int high = static_cast<int>(records.size()) - 1;
    while (high >= low) {
        const int middle = (low + high) / 2;
        const int record = records[static_cast<std::size_t>(middle)];
        const int result = CompareAt(record);
        if (result == 0) return record;
        if (result < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

}  // namespace data
