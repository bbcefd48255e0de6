// The filter criteria of a data controller: conditions linked to its fields
// (shown outside as the fields' owners), values read from its records, a
// change that refilters the controller, the Active switch; the controller's
// filter value list; and the list of a controller's extra criteria.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/data/filter/filter_criteria.h"
#include "ui/data/rows/filter_value_list.h"

namespace data {

class TcxCustomDataField;
class TcxCustomDataFieldList;
class TcxDataStorage;
class TcxValueDef;
class TcxDataFilterCriteria;
class TcxDataFilterValueList;

// What the criteria ask of their controller.
class TcxDataFilterHost {
public:
    virtual ~TcxDataFilterHost() = default;
    virtual TcxCustomDataFieldList* FilterFields() = 0;
    virtual int FilterRecordCount() = 0;
    virtual platform::Variant FilterRecordValue(int record, TcxCustomDataField* field) = 0;
    // FilterRecordValue into a variant the filter keeps across records.
    virtual void FilterRecordValueInto(int record, TcxCustomDataField* field, platform::Variant& value);
    // Where FilterRecordValueInto's values of the field lie in place;
    // false (the default) when the host cannot tell or would give other
    // values.
    virtual bool FilterColumn(TcxCustomDataField* field, TcxFilterColumn& column);
    // By default the value's text.
    virtual std::string FilterDisplayText(int record, TcxCustomDataField* field);
    // The records left by filtering, in row order; null when unknown.
    virtual const std::vector<int>* FilteredRecords();
    virtual bool FilterBufferedMode();
    virtual bool FilterOwnerLoading();
    virtual bool FilterOwnerDestroying();
    // Posts a pending edit and refilters with a focus check.
    virtual void FilterChanged();
    virtual bool IsExtraFilter(TcxDataFilterCriteria* criteria);
    virtual void LeaveExtraFilters(TcxDataFilterCriteria* criteria);
    // -1 and the owner's component name (empty for other objects).
    virtual int FilterLinkIdentifier(platform::TObject* owner);
    virtual std::string FilterLinkName(platform::TObject* owner);
    virtual std::string FilterFieldCaption(platform::TObject* owner);
    virtual std::string FilterFieldName(platform::TObject* owner);
    // Also with dcoAnsiSort when the field's values need conversion.
    virtual bool SortsByDisplayText(TcxCustomDataField* field);
};

class TcxDataFilterCriteriaItem : public platform::Derive<TcxDataFilterCriteriaItem, TcxFilterCriteriaItem> {
public:
    using Derive::Derive;
    // The field's owner; null without a field.
    platform::TObject* Link() const override;
    // An object that is not a data field stands for the field it owns.
    void SetLink(platform::TObject* value) override;
    void RecordValue(int recordIndex, platform::Variant& value) override;
    bool RecordValueView(int recordIndex, TcxFilterValueView& value) override;
    void BeginEvaluationPass() override;
    void EndEvaluationPass() override;
    const TcxFilterColumn* EvaluationColumn() const override;
    std::string FieldCaption() override;
    std::string FieldName() override;
    TcxCustomDataField* Field() const { return field_; }

private:
    TcxDataFilterHost* Host() const;

    // The link is always this field or null: kept typed, as records are
    // evaluated by the million.
    TcxCustomDataField* field_ = nullptr;
    // The host found for `hostCriteria_`, the criteria last asked.
    mutable TcxFilterCriteria* hostCriteria_ = nullptr;
    mutable TcxDataFilterHost* host_ = nullptr;
    // The field's column found for the pass under way.
    TcxFilterColumn passColumn_;
    bool inPass_ = false;
};

// The column of a plain integer or string definition of the storage's
// ordinary records; false for other definitions.
bool StoredFilterColumn(const TcxDataStorage& storage, const TcxValueDef* def, TcxFilterColumn& column);

using TcxDataFilterGetValueListEvent =
    platform::TEvent<void(TcxFilterCriteria* sender, int itemIndex, TcxDataFilterValueList* valueList)>;

class TcxDataFilterCriteria : public platform::Derive<TcxDataFilterCriteria, TcxFilterCriteria> {
public:
    explicit TcxDataFilterCriteria(TcxDataFilterHost* host);
    // Leaves the controller's extra filters and switches off first.
    ~TcxDataFilterCriteria() override;

    int LinkIdentifier(platform::TObject* link) override;
    std::string LinkName(platform::TObject* link) override;
    platform::TObject* LinkOfIdentifier(int identifier) override;
    platform::TObject* LinkOfName(const std::string& name) override;
    platform::ClassRef<TcxFilterCriteriaItem> ConditionClass() override;
    TcxFilterCriteriaItem* FindConditionOfLink(platform::TObject* link) override;
    void FireChanged() override;
    void AssignCriteria(platform::TPersistent* source, bool withoutLinkNames) override;
    void CopyHandlers(TcxFilterCriteria* source) override;
    void DefineProperties(platform::TFiler* filer) override;
    virtual std::unique_ptr<TcxDataFilterValueList> CreateValueList();
    // Active, not empty, not in the controller's buffered mode.
    virtual bool IsFiltering();

    TcxDataFilterHost* Host() const { return host_; }
    bool Active() const { return active_; }
    void SetActive(bool value);
    bool Destroying() const { return destroying_; }

    TcxDataFilterGetValueListEvent OnGetValueList;

private:
    TcxDataFilterHost* host_;
    bool active_ = false;
    bool destroying_ = false;
    // Cleared when the criteria are destroyed.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TcxDataFilterValueList : public TcxFilterValueList {
public:
    explicit TcxDataFilterValueList(TcxDataFilterCriteria* criteria) : TcxFilterValueList(criteria), criteria_(criteria) {}
    // Fills the list from the controller's records (all, or with
    // `filteredOnly` those left by filtering).
    virtual void LoadValues(int itemIndex, bool sortByCaption, bool filteredOnly);

private:
    TcxDataFilterCriteria* criteria_;
};

// A controller's extra criteria; clearing frees them from the last.
class TcxDataFilterList {
public:
    ~TcxDataFilterList() { Clear(); }
    void Add(TcxDataFilterCriteria* criteria) { items_.push_back(criteria); }
    void Remove(TcxDataFilterCriteria* criteria);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    TcxDataFilterCriteria* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    void RemoveItemsOfLinkAll(platform::TObject* link);

private:
    std::vector<TcxDataFilterCriteria*> items_;
};

}  // namespace data
