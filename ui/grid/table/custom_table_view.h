// The base of table-like views as their items and their data controller see
// it: the item list (each item binds the data controller field of its
// index), the view data of records, the settings of the option objects
// that items read, the editing and focused item, and the view-level events
// the data side raises.
#pragma once

#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/data/date_ranges.h"

namespace grid {

class TcxCustomGridRecord;
class TcxCustomGridTableItem;
class TcxCustomGridTableViewData;
class TcxGridDataController;
class TcxGridDateRanges;

using TcxGridAllowRecordEvent =
    platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridRecord* record, bool& allow)>;
using TcxGridFocusedRecordChangedEvent =
    platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridRecord* previous, TcxCustomGridRecord* focused,
                          bool newItemRecordFocusingChanged)>;
using TcxGridViewInitDateRangesEvent =
    platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridTableItem* item, TcxGridDateRanges* ranges)>;

// What the view's option objects (behaviour, data, selection, view,
// customizing, filtering, date-time handling) answer for its items.
struct TcxGridTableViewItemSettings {
    // Date-time handling; the formats are those in effect.
    bool IgnoreTimeForFiltering = false;
    TcxGridDateTimeFilters DateTimeFilters = 0;
    TcxGridDateTimeGrouping DateTimeGrouping = TcxGridDateTimeGrouping::dtgByDateAndTime;
    TcxGridDateRangeFormats DateRangeFormats;
    // Filtering.
    bool ItemFilteredItemsList = false;
    bool ItemMRUItemsList = true;
    int ItemMRUItemsListCount = 5;
    bool ItemPopupMultiSelect = false;
    // Customizing.
    bool ItemFiltering = true;
    bool ItemGrouping = true;
    bool ItemSorting = true;
    bool ItemMoving = true;
    // Behaviour, data, selection and view.
    bool IncSearch = false;
    int BestFitMaxRecordCount = 0;
    bool Editing = true;
    bool CellSelect = true;
    bool MultiSelect = false;
    bool CellAutoHeight = false;
    int CellTextMaxLineCount = 0;
};

class TcxCustomGridTableView : public platform::Derive<TcxCustomGridTableView, TcxCustomGridView> {
public:
    explicit TcxCustomGridTableView(platform::TComponent* owner);
    ~TcxCustomGridTableView() override;
    // Items leave before the parts go.
    void BeforeDestruction() override;

    // Items.
    int ItemCount() const { return static_cast<int>(items_.size()); }
    // Raises EListError out of range.
    TcxCustomGridTableItem* Items(int index) const;
    // The item joins the view: an ID, the data controller field of its
    // index, its data binding; it becomes visible.
    void AddItem(TcxCustomGridTableItem* item);
    void RemoveItem(TcxCustomGridTableItem* item);
    int VisibleItemCount() const { return static_cast<int>(visibleItems_.size()); }
    TcxCustomGridTableItem* VisibleItems(int index) const;
    TcxCustomGridTableItem* FindItemByID(int id) const;

    TcxGridDataController* GridDataController();
    TcxCustomGridTableViewData* TableViewData();
    TcxGridTableViewItemSettings& ItemSettings() { return itemSettings_; }

    // The items the controllers work on (kept here until the table
    // controller keeps them).
    TcxCustomGridTableItem* FocusedItem() const { return focusedItem_; }
    virtual void SetFocusedItem(TcxCustomGridTableItem* item);
    TcxCustomGridTableItem* EditingItem() const { return editingItem_; }
    virtual void SetEditingItem(TcxCustomGridTableItem* item);
    TcxCustomGridTableItem* ItemBeingSized() const { return itemBeingSized_; }
    void SetItemBeingSized(TcxCustomGridTableItem* item) { itemBeingSized_ = item; }
    // The first record in view, for best fit over what is shown.
    virtual int TopRecordIndex() { return 0; }

    // What the data side and the items tell the view.
    virtual void ItemVisibilityChanged(TcxCustomGridTableItem* item);
    virtual void ItemCaptionChanged(TcxCustomGridTableItem* item) { (void)item; }
    virtual void RefreshFilterableItemsList() {}
    virtual void FilterChanged() {}
    // Around a full update of the data controller.
    virtual void BeginDataUpdate() { ++dataUpdateCount_; }
    virtual void EndDataUpdate() { --dataUpdateCount_; }
    int DataUpdateCount() const { return dataUpdateCount_; }
    // The data controller's data changed: records are dropped and the grid
    // is told.
    virtual void DataChanged();
    // The rectangle of the record's cell of the item (the whole record
    // without an item) is repainted; nothing until the records are laid
    // out.
    virtual void InvalidateRecordArea(TcxCustomGridRecord* record, TcxCustomGridTableItem* item);
    // Makes the focused record visible (the table controller scrolls).
    virtual void MakeFocusedRecordVisible() {}
    virtual void DoInitFilteringDateRanges(TcxCustomGridTableItem* item);
    virtual void DoInitGroupingDateRanges(TcxCustomGridTableItem* item);
    bool DoCanSelectRecord(int row);
    bool DoCanFocusRecord(TcxCustomGridRecord* record);
    void DoFocusedRecordChanged(int previousRow, int focusedRow, int previousRecord, int focusedRecord,
                                bool newItemRecordFocusingChanged);
    void DataControllerChanged(const data::TcxUpdateControlInfo& info) override;
    // The data controller's records go with the view as "Data" and are
    // loaded at the end of the form's loading.
    void DefineProperties(platform::TFiler* filer) override;
    void Loaded() override;

    TcxGridAllowRecordEvent OnCanFocusRecord;
    TcxGridAllowRecordEvent OnCanSelectRecord;
    TcxGridFocusedRecordChangedEvent OnFocusedRecordChanged;
    TcxGridViewInitDateRangesEvent OnInitFilteringDateRanges;
    TcxGridViewInitDateRangesEvent OnInitGroupingDateRanges;

protected:
    TcxGridDataControllerClass GetDataControllerClass() override;
    TcxGridViewDataClass GetViewDataClass() override;
    void RefreshVisibleItems();

private:
    std::vector<TcxCustomGridTableItem*> items_;
    std::vector<TcxCustomGridTableItem*> visibleItems_;
    TcxGridTableViewItemSettings itemSettings_;
    TcxCustomGridTableItem* focusedItem_ = nullptr;
    TcxCustomGridTableItem* editingItem_ = nullptr;
    TcxCustomGridTableItem* itemBeingSized_ = nullptr;
    int nextItemID_ = 0;
    int dataUpdateCount_ = 0;
};

}  // namespace grid
