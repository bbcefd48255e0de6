// Finding records by key values: the readers that feed values into a
// record of the storage (from a list of values, or from another record of
// a controller) and the locate objects that keep a key record and find the
// record whose grouping values equal it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/variant.h"
#include "ui/data/values/value_defs.h"

namespace data {

class TcxCustomDataController;
class TcxCustomDataFieldList;

// Values set per definition; a definition without a value reads Null.
class TcxValueDefUnboundReader : public platform::Derive<TcxValueDefUnboundReader, TcxValueDefReader> {
public:
    // `fields` tells internal definitions apart; may be null.
    explicit TcxValueDefUnboundReader(TcxCustomDataFieldList* fields = nullptr) : fields_(fields) {}
    void SetValue(TcxValueDef* def, const platform::Variant& value);
    // The mirror of an ordinary definition reads that definition's value.
    platform::Variant GetValue(TcxValueDef* def) override;
    bool IsInternal(TcxValueDef* def) override;
    void Clear();

private:
    TcxCustomDataFieldList* fields_;
    std::vector<TcxValueDef*> defs_;
    std::vector<std::unique_ptr<platform::Variant>> values_;
};

// The values of one record of a controller.
class TcxValueDefRecordReader : public platform::Derive<TcxValueDefRecordReader, TcxValueDefReader> {
public:
    TcxValueDefRecordReader(TcxCustomDataController* controller, int record)
        : controller_(controller), record_(record) {}
    platform::Variant GetValue(TcxValueDef* def) override;
    // Empty for an internal field.
    std::string GetDisplayText(TcxValueDef* def) override;

private:
    TcxCustomDataController* controller_;
    int record_;
};

class TcxDataControllerLocateObject {
public:
    explicit TcxDataControllerLocateObject(TcxCustomDataController* controller) : controller_(controller) {}
    virtual ~TcxDataControllerLocateObject();
    TcxCustomDataController* DataController() const { return controller_; }
    // Fills the key record (made on first use) from the reader.
    void ReadKeyValues(TcxValueDefReader& reader);
    void Clear();
    int KeyRecord() const { return keyRecord_; }
    virtual int FindRecordIndex() = 0;

private:
    TcxCustomDataController* controller_;
    int keyRecord_ = 0;
};

// The record whose values on the grouping levels 0..level equal the key
// record's: a binary search over the sorted records, or a scan when a
// level is sorted by its display text.
class TcxDataControllerGroupLocateObject : public TcxDataControllerLocateObject {
public:
    TcxDataControllerGroupLocateObject(TcxCustomDataController* controller, int level);
    int Level() const { return level_; }
    bool GroupDataSorted() const { return groupDataSorted_; }
    int FindRecordIndex() override;

private:
    int CompareAt(int record);
    int level_;
    bool groupDataSorted_ = true;
};

}  // namespace data
