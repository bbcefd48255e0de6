// The rows of a table view: data rows, the new-item row, the filter row
// (its cells show and set the view's filter conditions), master rows with
// their details, and group rows; and the table view's view data, which
// gives every data-controller row its class and owns the filter row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/data/filter/filter_operator_codes.h"
#include "ui/grid/data/table_view_data.h"

namespace grid {

class TcxGridFilterRow;
class TcxGridLevel;
class TcxGridMasterDataRow;
class TcxGridTableView;

// The filter row's kind among the view data's records.
enum : int { rkFilter = 2 };

class TcxCustomGridRow : public platform::Derive<TcxCustomGridRow, TcxCustomGridRecord> {
public:
    using Derive::Derive;
    TcxGridTableView* TableView() const;
    // Left collapses, Right expands, the keypad's * expands all levels
    // below; a key used becomes 0.
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    virtual bool ExpandOnDblClick() { return CanExpand(); }
    virtual bool SupportsCellMultiSelect() { return false; }
};

class TcxGridDataRow : public platform::Derive<TcxGridDataRow, TcxCustomGridRow> {
public:
    using Derive::Derive;
    bool HasCells() override { return true; }
    TcxGridRecordViewInfoClass GetViewInfoClass() override;
    TcxCustomGridViewInfoCacheItemClass GetViewInfoCacheItemClass() override;
    bool SupportsCellMultiSelect() override { return true; }
};

class TcxGridNewItemRow : public platform::Derive<TcxGridNewItemRow, TcxGridDataRow> {
public:
    using Derive::Derive;
    TcxGridRecordViewInfoClass GetViewInfoClass() override;
    bool SupportsCellMultiSelect() override { return false; }
};

// The row whose cells show the view's filter conditions, one per column,
// and set them as values are entered.
class TcxGridFilterRow : public platform::Derive<TcxGridFilterRow, TcxGridNewItemRow> {
public:
    TcxGridFilterRow(TcxCustomGridTableViewData* viewData, const data::TcxRowDescription& rowInfo, int index);
    // Leaves the selected state first, telling the controller; not while
    // the view is being destroyed, when nobody is left to tell.
    ~TcxGridFilterRow() override;

    bool GetSelected() override { return selected_; }
    void SetSelected(bool value) override;
    // Escape leaves the row.
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    std::string GetDisplayText(int item) override;
    platform::Variant GetValue(int item) override;
    // A blank value removes the column's condition; any other replaces it.
    void SetValue(int item, const platform::Variant& value) override;
    void SetDisplayText(int item, const std::string& text) override;
    bool CanFocus() override { return true; }
    TcxGridRecordViewInfoClass GetViewInfoClass() override;

    virtual std::string GetDisplayTextForValue(int item, const platform::Variant& value);
    // LIKE for a text with a wildcard (any text without the check), else
    // equality.
    virtual data::TcxFilterOperatorCode GetOperatorForValue(const platform::Variant& value, bool checkWildcards);
    virtual bool IsOperatorSupported(data::TcxFilterOperatorCode op, const platform::Variant& value);

private:
    bool selected_ = false;
};

class TcxGridMasterDataRow : public platform::Derive<TcxGridMasterDataRow, TcxGridDataRow> {
public:
    using Derive::Derive;
    int DetailCount();
    bool HasVisibleDetails();
    int ActiveDetailIndex();
    void SetActiveDetailIndex(int index);
    // The child level of detail `index`; null out of range.
    TcxGridLevel* DetailLevels(int index);
    // The record's view of detail `index`, made on first need.
    TcxCustomGridView* DetailGridViews(int index);
    bool DetailGridViewExists(int index);
    TcxCustomGridView* ActiveDetailGridView();
    TcxGridLevel* ActiveDetailLevel();
    // A child level of this row's level becomes the active detail.
    void ActivateLevel(TcxGridLevel* level);
    TcxCustomGridViewInfoCacheItemClass GetViewInfoCacheItemClass() override;
    TcxGridRecordViewInfoClass GetViewInfoClass() override;
    bool CanExpand() override;
    bool GetExpanded() override;
    bool ExpandOnDblClick() override;
    void DoExpand(bool recursive) override;
    void DoCollapse(bool recursive) override;
    // In the active detail while expanded: its filter row, else its
    // new-item row, else its first record that can take the focus.
    TcxCustomGridRecord* FirstDetailRecordToFocus() override;
    // In the active detail while expanded: its last record that can take
    // the focus (recursively, that record's own last one inside when it
    // has any), else its new-item row, else its filter row.
    TcxCustomGridRecord* LastDetailRecordToFocus(bool recursive) override;
};

class TcxGridGroupRow : public platform::Derive<TcxGridGroupRow, TcxCustomGridRow> {
public:
    using Derive::Derive;
    TcxGridRecordViewInfoClass GetViewInfoClass() override;
    bool CanExpand() override;
    bool GetExpanded() override;
    void DoExpand(bool recursive) override;
    void DoCollapse(bool recursive) override;
    bool HasChildRows() override;
    bool RepresentsDataRecord() override { return false; }
    void SetDisplayText(int item, const std::string& text) override { (void)item, (void)text; }
    void SetValue(int item, const platform::Variant& value) override { (void)item, (void)value; }
    std::string GetDisplayText(int item) override;
    // The grouped column's caption, " : " and the group's text.
    virtual std::string GetCaption();
    // The caption, then the group's summary text.
    virtual std::string GetText();
    virtual platform::Variant GetGroupValue();
    // The column the row's level groups by.
    int GroupedItem();
};

class TcxGridViewData : public platform::Derive<TcxGridViewData, TcxCustomGridTableViewData> {
public:
    explicit TcxGridViewData(TcxCustomGridView* view);
    ~TcxGridViewData() override;
    TcxGridTableView* TableView() const;

    TcxGridFilterRow* FilterRow() const { return filterRow_.get(); }
    virtual bool HasFilterRow();
    bool HasNewItemRecord() override;
    // Makes or frees the filter row as the view's filter row shows or not.
    void CheckFilterRow();
    void RecordCountChanged(int newCount) override;
    TcxCustomGridRecord* RecordOfKind(int kind, int index) override;
    int KindOfRecord(TcxCustomGridRecord* record) override;
    void CollapseAll(bool recursive) override;
    void ExpandAll(bool recursive) override;
    virtual TcxGridMasterDataRow* FindMasterRowToShowDetails();

protected:
    TcxGridRecordClass GetRecordClass(const data::TcxRowDescription& rowInfo) override;
    TcxGridRecordClass GetNewItemRecordClass() override;
    virtual TcxGridRecordClass GetFilterRowClass();

private:
    std::unique_ptr<TcxGridFilterRow> filterRow_;
};

}  // namespace grid
