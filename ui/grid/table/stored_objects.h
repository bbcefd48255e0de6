// The protocol through which a storage saves and restores views, their
// items and the table view's summaries: a tree of named objects with named
// values. A storage walks it through these two interfaces.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/variant.h"

namespace platform {
class TObject;
class TStrings;
}  // namespace platform

namespace data {
class TcxDataSummaryGroup;
class TcxDataSummaryGroupItemLink;
class TcxDataSummaryItem;
}  // namespace data

namespace grid {

class IcxGridStoredObject {
public:
    virtual std::string GetStoredObjectName() = 0;
    // Appends the names of the stored values.
    virtual bool GetStoredObjectProperties(platform::TStrings* names) = 0;
    virtual void GetStoredPropertyValue(const std::string& name, platform::Variant& value) = 0;
    virtual void SetStoredPropertyValue(const std::string& name, const platform::Variant& value) = 0;

protected:
    ~IcxGridStoredObject() = default;
};

class IcxGridStoredParent {
public:
    virtual platform::TObject* CreateChild(const std::string& name, const std::string& className) = 0;
    virtual void DeleteChild(const std::string& name, platform::TObject* child) = 0;
    virtual void GetStoredChildren(std::vector<platform::TObject*>& children) = 0;

protected:
    ~IcxGridStoredParent() = default;
};

// What a table-like view stores besides its items' values.
enum TcxGridStorageOption : unsigned { gsoUseFilter = 1, gsoUseSummary = 2 };
using TcxGridStorageOptions = unsigned;

class TcxCustomGridTableItem;
class TcxCustomGridTableView;

// A summary item, summary group or group item link of a table-like view as
// a stored object: no name of its own (the view names it), one value,
// "Column", the stored name of its column.
class TcxGridSummaryStoredObject : public platform::Derive<TcxGridSummaryStoredObject, platform::TObject>,
                                   public IcxGridStoredObject {
public:
    TcxGridSummaryStoredObject(TcxCustomGridTableView* view, data::TcxDataSummaryItem* item,
                               data::TcxDataSummaryGroupItemLink* link, data::TcxDataSummaryGroup* group);
    data::TcxDataSummaryItem* Item() const { return item_; }
    data::TcxDataSummaryGroupItemLink* Link() const { return link_; }
    data::TcxDataSummaryGroup* Group() const { return group_; }
    std::string GetStoredObjectName() override { return {}; }
    // False for a summary item, true for a group item link.
    bool GetStoredObjectProperties(platform::TStrings* names) override;
    void GetStoredPropertyValue(const std::string& name, platform::Variant& value) override;
    // An unknown column unlinks.
    void SetStoredPropertyValue(const std::string& name, const platform::Variant& value) override;
    // Takes the summary object out of its collection.
    void Delete();

private:
    TcxCustomGridTableView* view_;
    data::TcxDataSummaryItem* item_;
    data::TcxDataSummaryGroupItemLink* link_;
    data::TcxDataSummaryGroup* group_;
};

// Values a view takes while it is restored: checked when they arrive,
// applied together at the end, so that a damaged value changes nothing.
struct TcxGridRestoringState {
    struct Value {
        TcxCustomGridTableItem* item;  // null: the view's own value
        std::string name;
        platform::Variant value;
    };
    std::vector<Value> values;
    bool hasFilterActive = false;
    bool filterActive = false;
    bool hasFilter = false;
    std::string filter;
    std::vector<std::string> mruFilters;
    // Drops what was kept for an item that leaves the view.
    void Forget(TcxCustomGridTableItem* item);
};

}  // namespace grid
