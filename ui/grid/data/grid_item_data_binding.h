// The binding of one item of a table-like view to the data controller field
// of its index: the field's value type, the item's filter conditions and
// its filter drop-down's values, and the defaults its editor takes from
// the data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/persistent.h"
#include "platform/rtl/variant.h"
#include "ui/data/values/value_types.h"
#include "ui/editors/edit_properties_parts.h"

namespace data {
class TcxDataFilterCriteria;
class TcxFilterCriteriaItem;
class TcxFilterCriteriaItemList;
class TcxFilterValueList;
}  // namespace data

namespace editors {
class TcxEditRepositoryItem;
}

namespace platform {
class TStrings;
}

namespace grid {

// A stored or assigned setting of a grid item that names nothing known.
class EcxGridError : public platform::Exception {
public:
    using Exception::Exception;
};

class TcxCustomGridTableItem;
class TcxGridDataController;
class TcxGridFilterMRUValueItems;
class TcxGridFilterValueList;
class TcxGridItemDataBinding;

// Defaults an item's editor takes from the data: a field whose texts come
// with its values, or an item that makes its own data texts, keeps them.
class TcxGridDefaultValuesProvider
    : public platform::Derive<TcxGridDefaultValuesProvider, editors::TcxCustomEditDefaultValuesProvider> {
public:
    explicit TcxGridDefaultValuesProvider(TcxGridItemDataBinding* owner) : owner_(owner) {}
    TcxGridItemDataBinding* Owner() const { return owner_; }
    bool IsDisplayFormatDefined(bool isInplace) override;

private:
    TcxGridItemDataBinding* owner_;
};

class TcxGridItemDataBinding : public platform::Derive<TcxGridItemDataBinding, platform::TPersistent> {
public:
    explicit TcxGridItemDataBinding(TcxCustomGridTableItem* item);
    ~TcxGridItemDataBinding() override;

    TcxCustomGridTableItem* Item() const { return item_; }
    TcxGridDataController* DataController() const;
    data::TcxDataFilterCriteria& Filter() const;
    TcxGridDefaultValuesProvider* DefaultValuesProvider() const { return defaultValuesProvider_.get(); }
    TcxGridFilterMRUValueItems& FilterMRUValueItems() const { return *filterMRUValueItems_; }
    platform::TObject* Data() const { return data_; }
    void SetData(platform::TObject* value);

    // The condition of the filter that names the item; null when none.
    data::TcxFilterCriteriaItem* FilterCriteriaItem() const;
    bool Filtered() const { return FilterCriteriaItem() != nullptr; }
    // False removes every condition of the item, in nested groups too.
    void SetFiltered(bool value);

    // The name of the field's value type class; empty for none.
    std::string ValueType() const;
    // An unknown name is refused (EcxGridError naming it) and nothing
    // changes; an empty one clears the value type.
    void SetValueType(const std::string& value);
    bool IsValueTypeStored() const { return IsValueTypeNonDefault(); }
    data::TcxValueTypeClass ValueTypeClass() const;
    void AssignValueTypeClass(data::TcxValueTypeClass valueTypeClass);
    void Assign(platform::TPersistent* source) override;

    editors::IcxEditDefaultValuesProvider* GetDefaultValuesProviderInterface() const {
        return defaultValuesProvider_.get();
    }

    // The item's filter drop-down.
    void LoadFilterValueList(TcxGridFilterValueList& list, bool valuesOnly, bool sortByDisplayText,
                             bool useFilteredValues);
    void FillFilterStrings(platform::TStrings& strings, TcxGridFilterValueList& list);
    void GetFilterValueDisplayText(const platform::Variant& value, std::string& text);
    void AddFilterCondition(data::TcxFilterCriteriaItemList* parentList, int operatorKind,
                            const platform::Variant& value, std::string displayText, bool replaceExisting);
    // The entries the item's conditions select ("(Custom...)" is never one).
    void FindActiveFilterValueIndexes(TcxGridFilterValueList& list, std::vector<int>& indexes);
    // The item's conditions become the entries at `indexes`: one into the
    // root (or an Or root), several into a new Or group of an And root.
    void ApplyFilterValueIndexes(TcxGridFilterValueList& list, const std::vector<int>& indexes);

    virtual data::TcxValueTypeClass GetDefaultValueTypeClass() const;
    virtual std::string GetDefaultDisplayText() const { return {}; }
    virtual void RefreshBinding() {}
    virtual bool IsValueTypeNonDefault() const;
    virtual std::string GetDefaultCaption() const { return {}; }
    virtual editors::TcxEditRepositoryItem* GetDefaultRepositoryItem() const;
    // The same, passing over an item that is going.
    editors::TcxEditRepositoryItem* GetDefaultRepositoryItem(editors::TcxEditRepositoryItem* going) const;
    virtual int GetDefaultWidth() const { return 64; }
    // Whether the field keeps its display texts with its values.
    bool IsTextStored() const;

private:
    TcxCustomGridTableItem* item_;
    std::unique_ptr<TcxGridDefaultValuesProvider> defaultValuesProvider_;
    std::unique_ptr<TcxGridFilterMRUValueItems> filterMRUValueItems_;
    platform::TObject* data_ = nullptr;
};

}  // namespace grid
