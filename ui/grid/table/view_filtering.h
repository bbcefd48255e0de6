// How a table-like view filters: the filtering options with the list of
// recently used filters, the options of the items' filter drop-downs, the
// filter box, and the date-time handling that shapes date filters and
// date grouping.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/foundation/core/mru_items.h"
#include "ui/grid/core/view_options.h"
#include "ui/grid/data/date_ranges.h"

namespace data {
class TcxDataFilterCriteria;
class TcxFilterCriteria;
}  // namespace data

namespace grid {

class TcxCustomGridTableFiltering;
class TcxCustomGridTableView;

enum TcxGridItemFilterPopupApplyChangesMode : unsigned char { fpacImmediately, fpacOnButtonClick };
enum TcxGridFilterPosition : unsigned char { fpTop, fpBottom };
enum TcxGridFilterVisible : unsigned char { fvNever, fvNonEmpty, fvAlways };

class TcxGridItemFilterPopupOptions : public platform::Derive<TcxGridItemFilterPopupOptions, TcxCustomGridOptions> {
public:
    using Derive::Derive;
    TcxGridItemFilterPopupApplyChangesMode ApplyMultiSelectChanges() const { return applyMultiSelectChanges_; }
    void SetApplyMultiSelectChanges(TcxGridItemFilterPopupApplyChangesMode value);
    int DropDownWidth() const { return dropDownWidth_; }
    void SetDropDownWidth(int value);
    int MaxDropDownItemCount() const { return maxDropDownItemCount_; }
    void SetMaxDropDownItemCount(int value);
    bool MultiSelect() const;
    void SetMultiSelect(bool value);
    void Assign(platform::TPersistent* source) override;

private:
    TcxGridItemFilterPopupApplyChangesMode applyMultiSelectChanges_ = fpacImmediately;
    int dropDownWidth_ = 0;
    int maxDropDownItemCount_ = 15;
};

// A recently used filter: a copy of the criteria it was made from. Two are
// equal when their streams are byte for byte the same.
class TcxGridFilterMRUItem : public platform::Derive<TcxGridFilterMRUItem, foundation::TcxMRUItem> {
public:
    // Takes the criteria.
    explicit TcxGridFilterMRUItem(data::TcxDataFilterCriteria* filter);
    ~TcxGridFilterMRUItem() override;
    data::TcxDataFilterCriteria* Filter() const { return filter_; }
    std::string Caption() const;
    const std::string& Stream() const { return stream_; }
    bool Equals(const foundation::TcxMRUItem* item) const override;

private:
    data::TcxDataFilterCriteria* filter_;
    // The filter's stream, made once.
    std::string stream_;
};

// The recently used filters, newest first; the visible ones leave out the
// filter in effect and are at most the list count.
class TcxGridFilterMRUItems : public foundation::TcxMRUItems {
public:
    explicit TcxGridFilterMRUItems(TcxCustomGridTableFiltering* filtering) : filtering_(filtering) {}
    TcxGridFilterMRUItem* MRUItemAt(int index) const { return static_cast<TcxGridFilterMRUItem*>(ItemAt(index)); }
    int VisibleItemCount() const { return static_cast<int>(visibleItems_.size()); }
    TcxGridFilterMRUItem* VisibleItemAt(int index) const;
    // Rebuilds the visible list; its old count.
    int RefreshVisibleItems();

private:
    TcxCustomGridTableFiltering* filtering_;
    std::vector<TcxGridFilterMRUItem*> visibleItems_;
};

class TcxCustomGridTableFiltering : public platform::Derive<TcxCustomGridTableFiltering, TcxCustomGridOptions> {
public:
    explicit TcxCustomGridTableFiltering(TcxCustomGridView* view);
    ~TcxCustomGridTableFiltering() override;
    TcxCustomGridTableView* TableView() const;

    bool ItemFilteredItemsList() const;
    void SetItemFilteredItemsList(bool value);
    bool ItemMRUItemsList() const;
    void SetItemMRUItemsList(bool value);
    int ItemMRUItemsListCount() const;
    void SetItemMRUItemsListCount(int value);
    TcxGridItemFilterPopupOptions* ItemPopup() const { return itemPopup_.get(); }
    TcxGridFilterMRUItems* MRUItems() const { return mruItems_.get(); }
    bool MRUItemsList() const { return mruItemsList_; }
    void SetMRUItemsList(bool value);
    // 0: no limit. The list keeps one more: the filter in effect, which
    // is not offered.
    int MRUItemsListCount() const { return mruItemsListCount_; }
    void SetMRUItemsListCount(int value);

    int MRUItemTotal() const { return mruItems_->ItemCount(); }
    TcxGridFilterMRUItem* MRUItemAt(int index) const;
    int VisibleMRUItemTotal() const { return mruItems_->VisibleItemCount(); }
    TcxGridFilterMRUItem* VisibleMRUItemAt(int index) const { return mruItems_->VisibleItemAt(index); }
    bool HasVisibleMRUItems() const { return mruItemsList_ && VisibleMRUItemTotal() > 0; }

    // A copy of the criteria (none: the data controller's filter) goes to
    // the front of the list; an empty filter is not kept.
    void AddCurrentFilterToMRU(data::TcxFilterCriteria* criteria = nullptr);
    // Filters left empty by a removed item go.
    void DeleteEmptyMRUFilters();
    void RefreshVisibleMRUItems();
    virtual void FilterChanged() { RefreshVisibleMRUItems(); }
    // Old streams keep the filter box's and the item popup's options here;
    // read only.
    void DefineProperties(platform::TFiler* filer) override;
    void Assign(platform::TPersistent* source) override;

protected:
    virtual void VisibleMRUItemCountChanged(int oldCount, int newCount);

private:
    std::unique_ptr<TcxGridItemFilterPopupOptions> itemPopup_;
    std::unique_ptr<TcxGridFilterMRUItems> mruItems_;
    bool mruItemsList_ = true;
    int mruItemsListCount_ = 10;
};

// The item options under column names.
class TcxGridTableFiltering : public platform::Derive<TcxGridTableFiltering, TcxCustomGridTableFiltering> {
public:
    using Derive::Derive;
    bool ColumnFilteredItemsList() const { return ItemFilteredItemsList(); }
    void SetColumnFilteredItemsList(bool value) { SetItemFilteredItemsList(value); }
    bool ColumnMRUItemsList() const { return ItemMRUItemsList(); }
    void SetColumnMRUItemsList(bool value) { SetItemMRUItemsList(value); }
    int ColumnMRUItemsListCount() const { return ItemMRUItemsListCount(); }
    void SetColumnMRUItemsListCount(int value) { SetItemMRUItemsListCount(value); }
    TcxGridItemFilterPopupOptions* ColumnPopup() const { return ItemPopup(); }
    // Also the column popup's old names.
    void DefineProperties(platform::TFiler* filer) override;
};

class TcxGridFilterBox : public platform::Derive<TcxGridFilterBox, TcxCustomGridOptions> {
public:
    using Derive::Derive;
    bool CustomizeDialog() const { return customizeDialog_; }
    void SetCustomizeDialog(bool value);
    int MRUItemsListDropDownCount() const { return mruItemsListDropDownCount_; }
    void SetMRUItemsListDropDownCount(int value);
    TcxGridFilterPosition Position() const { return position_; }
    void SetPosition(TcxGridFilterPosition value);
    TcxGridFilterVisible Visible() const { return visible_; }
    void SetVisible(TcxGridFilterVisible value);
    void Assign(platform::TPersistent* source) override;

private:
    bool customizeDialog_ = true;
    int mruItemsListDropDownCount_ = 0;
    TcxGridFilterPosition position_ = fpBottom;
    TcxGridFilterVisible visible_ = fvNonEmpty;
};

class TcxCustomGridTableDateTimeHandling
    : public platform::Derive<TcxCustomGridTableDateTimeHandling, TcxCustomGridOptions> {
public:
    explicit TcxCustomGridTableDateTimeHandling(TcxCustomGridView* view);
    TcxCustomGridTableView* TableView() const;
    const std::string& DateFormat() const { return dateFormat_; }
    void SetDateFormat(const std::string& value);
    TcxGridDateTimeFilters Filters() const;
    void SetFilters(TcxGridDateTimeFilters value);
    // dtgDefault is taken as dtgByDateAndTime.
    TcxGridDateTimeGrouping Grouping() const;
    void SetGrouping(TcxGridDateTimeGrouping value);
    const std::string& HourFormat() const { return hourFormat_; }
    void SetHourFormat(const std::string& value);
    bool IgnoreTimeForFiltering() const;
    void SetIgnoreTimeForFiltering(bool value);
    const std::string& MonthFormat() const { return monthFormat_; }
    void SetMonthFormat(const std::string& value);
    bool UseLongDateFormat() const { return useLongDateFormat_; }
    void SetUseLongDateFormat(bool value);
    bool UseShortTimeFormat() const { return useShortTimeFormat_; }
    void SetUseShortTimeFormat(bool value);
    const std::string& YearFormat() const { return yearFormat_; }
    void SetYearFormat(const std::string& value);
    // The formats in effect.
    std::string EffectiveDateFormat() const;
    std::string EffectiveHourFormat() const;
    std::string EffectiveMonthFormat() const;
    std::string EffectiveYearFormat() const;
    void Assign(platform::TPersistent* source) override;

private:
    // The formats in effect go to the item settings, then the size change.
    void FormatChanged();

    std::string dateFormat_;
    std::string hourFormat_;
    std::string monthFormat_;
    bool useLongDateFormat_ = true;
    bool useShortTimeFormat_ = true;
    std::string yearFormat_;
};

class TcxGridTableDateTimeHandling
    : public platform::Derive<TcxGridTableDateTimeHandling, TcxCustomGridTableDateTimeHandling> {
public:
    using Derive::Derive;
};

}  // namespace grid
