// A small controller for the row engine tests: record storage with fields,
// the engine, a filter predicate, an editing place and the notices sent.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ui/data/rows/data_fields.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/rows/row_engine_host.h"
#include "ui/data/values/data_storage.h"

namespace data::testing {

// Joins real record storage, a field list and the row engine behind the two host interfaces, so
// tests can drive the engine without a full controller. A test adds fields, loads records and then
// reads the rows; on the way the engine calls back here for keys, comparisons, grouping values and
// filter answers, which come from the storage unless a test supplies its own function. The public
// members are switches a test sets before acting, or logs it reads afterwards.
class TestController : public TcxDataFieldsHost, public TcxRowEngineHost {
public:
    // Both members receive this while the members declared after them are not yet constructed, so
    // their constructors must not call hooks that read those, such as the filter.
    TestController() : fields(this), engine(this) {}

    TcxCustomDataField* AddField(TcxValueTypeClass type) {
        // The field gets its list through the constructor, and Load looks it up there by index.
        auto* field = new TcxCustomDataField(&fields);
        field->SetFieldValueType(type);
        return field;
    }
    // One record per row of values, one value per field in field order.
    void Load(std::initializer_list<std::vector<platform::Variant>> rows) {
        for (const auto& row : rows) {
            const int record = storage.AppendStoredRecord();
            // Values match fields by position, so add the fields first and give no row more values
            // than there are fields.
            for (std::size_t i = 0; i < row.size(); ++i) storage.StoreValue(record, fields.FieldAt(static_cast<int>(i))->StorageDef(), row[i]);
        }
        // Told once after the last record, so the engine works on complete records.
        engine.DataChanged();
    }
    std::vector<int> Rows() {
        std::vector<int> result;
        for (int row = 0; row < engine.RowCount(); ++row) result.push_back(engine.RowInfo(row).RecordIndex);
        return result;
    }

    TcxDataStorage* FieldStorage() override { return &storage; }
    void FieldGone(TcxCustomDataField* field) override { engine.FieldRemoved(field); }

    int RecordCount() override { return storage.RecordCount(); }
    // A custom compare switches off both the integer and the byte key order; otherwise sorting by
    // keys would bypass it.
    bool HasIntegerOrder(TcxCustomDataField* field) override { return !compare && StoredIntegerOrder(field->StorageDef()); }
    bool IntegerKey(int record, TcxCustomDataField* field, std::int32_t& key) override {
        return StoredIntegerKey(storage, field->StorageDef(), record, key);
    }
    bool HasByteOrder(TcxCustomDataField* field) override { return !compare && StoredByteOrder(field->StorageDef()); }
    bool ByteKey(int record, TcxCustomDataField* field, std::string& key) override {
        // Counted so that a test can tell how many byte keys the engine asked for.
        ++byteKeysRead;
        return StoredByteKey(storage, field->StorageDef(), record, key);
    }
    void PrefetchRecordValue(int record, TcxCustomDataField* field, int stage) override {
        PrefetchStoredValue(storage, field->StorageDef(), record, stage);
    }
    int CompareRecordsOnField(int a, int b, TcxCustomDataField* field, bool) override {
        // The custom function sees only the two records, so it gives the same answer whichever
        // field is being sorted.
        if (compare) return compare(a, b);
        return storage.CompareRecordValues(a, b, field->StorageDef());
    }
    platform::Variant GroupingValue(int record, TcxCustomDataField* field) override {
        return storage.FetchValue(record, field->StorageDef());
    }
    bool FilterTestsActive() override { return static_cast<bool>(filter); }
    // Calling an empty std::function throws, so this relies on FilterTestsActive having answered
    // true first.
    bool AcceptRecord(int record) override { return filter(record); }
    bool BufferedMode() override { return buffered; }
    // The structure flag has no effect unless buffered is set as well.
    bool BufferedModeStructureChanged() override { return buffered && structureChanged; }
    bool CanFocusRecord(int) override { return canFocus; }
    TcxEditingPlace EditingPlace() override { return editing; }
    TcxDataControllerOptions Options() override { return options; }
    void RowsChanged(int changes) override {
        notices.push_back(changes);
        // Read during the notice itself and pushed together with it, so both logs share one index.
        newItemRowChanges.push_back(engine.NewItemRowFocusingChanged());
    }

    // Declared ahead of fields and engine, so it is built before them and destroyed after them.
    TcxDataStorage storage;
    TcxCustomDataFieldList fields;
    TcxCustomDataControllerInfo engine;
    std::function<bool(int)> filter;
    std::function<int(int, int)> compare;
    TcxEditingPlace editing;
    TcxDataControllerOptions options = cxDefaultDataControllerOptions;
    std::vector<int> notices;
    // Per notice: whether the new-item row's focus changed.
    std::vector<bool> newItemRowChanges;
    bool buffered = false;
    bool structureChanged = false;
    bool canFocus = true;
    int byteKeysRead = 0;
};

}  // namespace data::testing
