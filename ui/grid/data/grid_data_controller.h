// The data controller of a table-like view: it asks the view, its view
// data and its items for everything that depends on the grid (display
// texts through the items' editors, date ranges in sorting, grouping and
// filtering, which rows may be selected, which item edits), and keeps its
// records with the form as the "Data" property.
#pragma once

#include <memory>
#include <string>

#include "ui/data/controller/data_controller.h"
#include "ui/foundation/core/interfaces.h"

namespace platform {
class TMemoryStream;
class TStream;
}  // namespace platform

namespace grid {

class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxCustomGridView;
class TcxCustomGridTableViewData;

// What the table controller and the item data binding ask the data
// controller of a grid view.
class IcxGridDataControllerHost {
public:
    static constexpr const char* IID = "{FEEE7E69-BD54-4B5D-BA0B-B6116B69C0CC}";
    virtual void LayoutCalculated() = 0;
    // Whether the data controller takes the scrolling over: never here.
    virtual bool ScrollLines(bool down) = 0;
    virtual bool ScrollPages(bool down) = 0;
    virtual bool IsAtFirstRecord() = 0;
    virtual bool IsAtLastRecord() = 0;
    // -1: the controller computes the scroll bar itself.
    virtual int GetScrollBarPos() = 0;
    virtual int GetScrollBarRecordCount() = 0;
    virtual bool SetScrollBarPos(int value) = 0;

protected:
    ~IcxGridDataControllerHost() = default;
};

class TcxGridDataController : public platform::Derive<TcxGridDataController, data::TcxDataController>,
                              public IcxGridDataControllerHost {
public:
    explicit TcxGridDataController(TcxCustomGridView* view);
    ~TcxGridDataController() override;

    TcxCustomGridTableView* GridView() const { return view_; }
    TcxCustomGridTableViewData* ViewData() const;
    // The view's item of the field, null for an index out of range.
    TcxCustomGridTableItem* GridItem(int item) const;

    // IcxGridDataControllerHost.
    void LayoutCalculated() override {}
    bool ScrollLines(bool) override { return false; }
    bool ScrollPages(bool) override { return false; }
    // No focusable record before (after) the focused row.
    bool IsAtFirstRecord() override;
    bool IsAtLastRecord() override;
    int GetScrollBarPos() override { return -1; }
    int GetScrollBarRecordCount() override { return -1; }
    bool SetScrollBarPos(int) override { return false; }

    // Loads this controller with another's records.
    void AssignDataFrom(data::TcxCustomDataController& source);

    // "Data": the records, written when the controller holds a record (with
    // an ancestor controller: when its records differ); read into a stream
    // that the end of the form's loading loads.
    void DefineProperties(platform::TFiler* filer, TcxGridDataController* ancestor = nullptr);
    // Reads a stored "Data" value: a 32-bit size and that many bytes. A
    // size below 0 or beyond the bytes left is refused (EReadError),
    // keeping what was held.
    void ReadData(platform::TStream& stream);
    void WriteData(platform::TStream& stream);
    bool HasLoadedData() const { return loadedData_ != nullptr; }
    // The end of the form's loading: the data read is loaded and freed.
    void LoadedFromForm();

    // What the grid answers for the data controller.
    bool CanSelectRow(int row) override;
    int GetItemID(platform::TObject* item) const override;
    std::string GetItemName(platform::TObject* item) const override;
    void ItemValueTypeClassChanged(int item) override;
    bool StartEditingItem(int item) override;
    // The open in-place editor's value goes into the record first.
    void TakeEditorValues() override;
    std::string GetDisplayText(int record, int item) override;
    bool DisplayTextOverridden(int item) override;
    std::unique_ptr<data::TcxSortingBySummaryEngine> CreateSortingBySummaryEngine() override;
    // The view's summary classes.
    std::unique_ptr<data::TcxDataSummaryItem> CreateSummaryItem(data::TcxDataSummaryItems* owner) override;
    std::unique_ptr<data::TcxDataSummaryGroupItemLink> CreateSummaryGroupItemLink(
        data::TcxDataSummaryGroup* group) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    bool OwnerLoading() const override;
    bool OwnerDestroying() const override;

    // Filtering and the row engine.
    void FilterRecordValueInto(int record, data::TcxCustomDataField* field, platform::Variant& value) override;
    bool FilterColumn(data::TcxCustomDataField* field, data::TcxFilterColumn& column) override;
    std::string FilterDisplayText(int record, data::TcxCustomDataField* field) override;
    void FilterChanged() override;
    std::string FilterFieldCaption(platform::TObject* owner) override;
    int CompareRecordsOnField(int a, int b, data::TcxCustomDataField* field, bool grouping) override;
    // Fields compared by date ranges have no stored order to sort by.
    bool HasIntegerOrder(data::TcxCustomDataField* field) override;
    bool HasByteOrder(data::TcxCustomDataField* field) override;
    platform::Variant GroupingValue(int record, data::TcxCustomDataField* field) override;

    // Details: per master record and child level a clone of the level's
    // view, made on first need and owned by the record's detail object, so
    // it goes with the record, with the record's collapse, and with any
    // change of the relations.
    std::unique_ptr<platform::TObject> CreateDetailLinkObject(data::TcxCustomDataRelation* relation,
                                                              int record) override;
    data::TcxCustomDataController* DetailControllerOf(platform::TObject* linkObject) override;
    void DetailCollapsed(int record) override;
    int DefaultActiveRelation() override;
    void RelationsChanged(data::TcxCustomDataRelation* relation) override;
    // The record's detail view of the relation, made on first need; null
    // when none can be made.
    TcxCustomGridView* DetailGridView(int record, int relationIndex);
    // The record's detail view when it was made.
    TcxCustomGridView* ExistingDetailGridView(int record, int relationIndex);

private:
    TcxCustomGridTableItem* ItemOfField(data::TcxCustomDataField* field) const;
    // The item whose filter compares the field's values by their days, if any.
    TcxCustomGridTableItem* ItemFilteredByDays(data::TcxCustomDataField* field) const;
    bool NeedsDateRangeComparison(data::TcxCustomDataField* field);

    TcxCustomGridTableView* view_;
    std::unique_ptr<platform::TMemoryStream> loadedData_;
};

}  // namespace grid
