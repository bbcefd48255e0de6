// The table view's in-place editing in the filter row: the editor shows
// and sets the column's filter condition instead of a record's value,
// applies it at each change when the row filters immediately (a text
// condition then ends in the percent wildcard), and offers the column's
// values as lookup items when it filters on leaving the cell.
#pragma once

#include "ui/grid/table/editing_controller.h"

namespace grid {

class TcxGridColumn;
class TcxGridFilterRow;
class TcxGridTableView;

class TcxGridTableEditingController
    : public platform::Derive<TcxGridTableEditingController, TcxGridEditingController> {
public:
    using Derive::Derive;

    TcxGridTableView* TableView() const;
    // A value typed into the filter row is reaching the filter.
    bool IsApplyingImmediateFilter() const { return applyingImmediateFilter_; }
    // The editor is open in the filter row.
    bool IsFilterRowEditing() const { return IsEditing() && filterRowEditing_; }
    bool MustHideOnFocusedRecordChange() override;
    bool CanInitEditValue() override;

    // The filter row's text conditions end in the percent wildcard while
    // the row filters immediately; the editor shows them without it.
    static bool UsesLikeWildcard(TcxGridTableView* view, TcxCustomGridTableItem* item);
    static platform::Variant AddLikeWildcard(TcxGridTableView* view, const platform::Variant& value);
    static platform::Variant RemoveLikeWildcard(TcxGridTableView* view, const platform::Variant& value);

protected:
    bool CanEditItem(TcxCustomGridTableItem* item) override;
    bool CanEditCurrentItem() override;
    platform::Variant GetEditingItemValue() override;
    void SetEditingItemValue(TcxCustomGridTableItem* item, const platform::Variant& value) override;
    void DoEditChanged() override { ApplyImmediateFilter(); }
    void DoEditValueChanged() override { ApplyImmediateFilter(); }
    void DoEditKeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void InitEdit() override;
    void DoneEdit() override;

private:
    TcxGridFilterRow* SelectedFilterRow() const;
    bool IsImmediate() const;
    void FillLookupItems();
    bool GetCurrentValue(platform::Variant& value);
    // Sets what the editor holds as the column's filter row value.
    void ApplyImmediateFilter();

    bool filterRowEditing_ = false;
    bool editValueLoaded_ = false;
    bool applyingImmediateFilter_ = false;
    platform::Variant valueOnOpen_;
    platform::Variant appliedValue_;
};

}  // namespace grid
