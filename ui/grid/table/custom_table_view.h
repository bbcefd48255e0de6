// The base of table-like views: the item list with its visible and
// filterable subsets and item IDs (each item binds the data controller
// field of its index), the assignment bracket that defers group and sort
// indexes, the data controller's notices turned into view changes, the
// selection-drawing rules, the navigator and filter-control interfaces,
// the copy to the clipboard, and the view-level events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "ui/controls/filter/filter_link.h"
#include "ui/controls/lists/navigator_buttons.h"
#include "ui/grid/core/grid_view.h"
#include "ui/grid/data/date_ranges.h"
#include "ui/grid/table/stored_objects.h"

namespace controls {
class TcxNavigatorControlNotifier;
}

namespace data {
class TcxDataFilterCriteria;
class TcxDataSummaryGroup;
class TcxDataSummaryGroupItemLink;
class TcxDataSummaryItem;
class TcxDataSummaryItems;
}  // namespace data

namespace editors {
class TcxCustomEdit;
}

namespace grid {

class TcxCustomGridRecord;
class TcxCustomGridTableDateTimeHandling;
class TcxCustomGridTableFiltering;
class TcxCustomGridTableController;
class TcxCustomGridTableItem;
class TcxCustomGridTableOptionsBehavior;
class TcxGridFilterBox;
class TcxCustomGridTableOptionsCustomize;
class TcxCustomGridTableOptionsData;
class TcxCustomGridTableOptionsSelection;
class TcxCustomGridTableOptionsView;
class TcxCustomGridTableViewStyles;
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
using TcxGridEditingEvent =
    platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridTableItem* item, bool& allow)>;
using TcxGridCustomTableItemEvent = platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridTableItem* item)>;
using TcxGridInitEditEvent =
    platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridTableItem* item, editors::TcxCustomEdit* edit)>;
using TcxGridInitEditValueEvent = platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridTableItem* item,
                                                        editors::TcxCustomEdit* edit, platform::Variant& value)>;
using TcxGridEditKeyEvent =
    platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridTableItem* item, editors::TcxCustomEdit* edit,
                          std::uint16_t& key, platform::TShiftState shift)>;
using TcxGridEditKeyPressEvent = platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridTableItem* item,
                                                       editors::TcxCustomEdit* edit, char16_t& key)>;
using TcxGridFocusedItemChangedEvent = platform::TEvent<void(
    TcxCustomGridView* sender, TcxCustomGridTableItem* previous, TcxCustomGridTableItem* focused)>;
using TcxGridCustomTableViewEvent = platform::TEvent<void(TcxCustomGridView* sender)>;
using TcxGridFilterCustomizationEvent = platform::TEvent<void(TcxCustomGridView* sender, bool& done)>;
using TcxGridFilterDialogShowEvent =
    platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridTableItem* item, bool& done)>;
using TcxGridGetDragDropTextEvent = platform::TEvent<void(TcxCustomGridView* sender, TcxCustomGridRecord* record,
                                                          TcxCustomGridTableItem* item, std::string& text)>;

// What the view's option objects (behaviour, data, selection, view,
// customizing, filtering, date-time handling) answer for its items; the
// option objects keep these values here.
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
    bool ItemPopupMultiSelect = true;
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

class TcxCustomGridTableView : public platform::Derive<TcxCustomGridTableView, TcxCustomGridView>,
                               public controls::IcxNavigator,
                               public controls::IcxFilterControl,
                               public IcxGridStoredObject,
                               public IcxGridStoredParent {
public:
    explicit TcxCustomGridTableView(platform::TComponent* owner);
    ~TcxCustomGridTableView() override;
    // The edit ends and the items leave before the parts go.
    void BeforeDestruction() override;

    // Items. The accessors by position raise EListError out of range.
    int ItemCount() const { return static_cast<int>(items_.size()); }
    int ItemTotal() const { return ItemCount(); }
    TcxCustomGridTableItem* Items(int index) const;
    TcxCustomGridTableItem* ItemAt(int index) const { return Items(index); }
    int VisibleItemCount() const { return static_cast<int>(visibleItems_.size()); }
    int VisibleItemTotal() const { return VisibleItemCount(); }
    TcxCustomGridTableItem* VisibleItems(int index) const;
    TcxCustomGridTableItem* VisibleItemAt(int index) const { return VisibleItems(index); }
    int FilterableItemTotal() const { return static_cast<int>(FilterableItems().size()); }
    TcxCustomGridTableItem* FilterableItemAt(int index) const;
    int GroupedItemTotal();
    TcxCustomGridTableItem* GroupedItemAt(int index);
    int SortedItemTotal();
    TcxCustomGridTableItem* SortedItemAt(int index);
    int IndexOfItem(const TcxCustomGridTableItem* item) const;
    TcxCustomGridTableItem* FindItemByID(int id) const;
    TcxCustomGridTableItem* FindItemByName(const std::string& name) const;
    int NextID() const { return nextID_; }

    // A new item of the view's item class, owned by the view's owner.
    TcxCustomGridTableItem* AddItem();
    // The item joins the view: an ID, the data controller field of its
    // index, its data binding; it becomes visible.
    virtual void AddItem(TcxCustomGridTableItem* item);
    virtual void RemoveItem(TcxCustomGridTableItem* item);
    // Frees every item, the last first, in one update; IDs start again.
    void RemoveAllItems();
    // Captions, header alignments and widths of every item return to
    // their defaults.
    virtual void RestoreDefaults();
    // Pairs `other` with this view item by item (its item i stands for
    // this view's item i) and opens its data for editing; the second
    // copies the other view's items back onto the items they stand for.
    virtual void LinkItemsTo(TcxCustomGridTableView* other);
    virtual void AssignItemsFromLinked(TcxCustomGridTableView* other);
    // A renamed view renames the items named after it; the items are
    // written as its children, in their order.
    void SetName(const std::string& name) override;
    void GetChildren(const std::function<void(platform::TComponent*)>& proc, platform::TComponent* root) override;
    void SetChildOrder(platform::TComponent* child, int order) override;
    // Clamped to the list; the data controller renumbers its fields.
    virtual void ChangeItemIndex(TcxCustomGridTableItem* item, int index);
    void RefreshItemIndexes();
    // The filterable list is made again when next read: a view adding many
    // items, or changing their editors, would otherwise rescan them all
    // after each.
    void RefreshFilterableItems();
    virtual void GetVisibleItemsList(std::vector<TcxCustomGridTableItem*>& list);

    // The assignment bracket: group and sort indexes given meanwhile are
    // applied at its end, in index order.
    virtual void BeginAssigningItems();
    virtual void EndAssigningItems();
    bool IsAssigningItems() const { return isAssigningItems_; }
    bool IsAfterAssigningItems() const { return isAfterAssigningItems_; }
    void AssignGroupIndexLater(TcxCustomGridTableItem* item, int index);
    void AssignSortIndexLater(TcxCustomGridTableItem* item, int index);

    TcxGridDataController* GridDataController();
    TcxCustomGridTableViewData* TableViewData();
    TcxGridTableViewItemSettings& ItemSettings() { return itemSettings_; }
    TcxCustomGridTableOptionsBehavior* TableOptionsBehavior();
    TcxCustomGridTableOptionsCustomize* TableOptionsCustomize() { return optionsCustomize_.get(); }
    TcxCustomGridTableOptionsData* TableOptionsData();
    TcxCustomGridTableOptionsSelection* TableOptionsSelection();
    TcxCustomGridTableOptionsView* TableOptionsView();
    TcxCustomGridTableViewStyles* TableStyles();
    controls::TcxNavigatorControlButtons* NavigatorButtons() { return navigatorButtons_.get(); }
    void SetNavigatorButtons(controls::TcxNavigatorControlButtons* value);
    controls::TcxNavigatorControlNotifier* NavigatorNotifier() { return navigatorNotifier_.get(); }
    // The control side of the navigator buttons: the view and its site.
    controls::IcxNavigatorOwner* NavigatorOwner();

    // The view's table controller, when it has one.
    TcxCustomGridTableController* TableController();
    // The items the controllers work on; the table controller decides and
    // stores them here.
    TcxCustomGridTableItem* FocusedItem() const { return focusedItem_; }
    virtual void SetFocusedItem(TcxCustomGridTableItem* item);
    void AssignFocusedItem(TcxCustomGridTableItem* item) { focusedItem_ = item; }
    void AssignEditingItem(TcxCustomGridTableItem* item) { editingItem_ = item; }
    // The first focusable visible item becomes focused.
    virtual void FocusLeadingItem();
    TcxCustomGridTableItem* EditingItem() const { return editingItem_; }
    virtual void SetEditingItem(TcxCustomGridTableItem* item);
    // Ends the in-place edit without validating or posting its value.
    virtual void CancelItemEditing();
    // The item at the index starts editing; whether it is the editing item
    // now.
    virtual bool StartItemEditing(int index);
    // The place of the view's first detail level among the detail levels
    // shown; -1 without detail levels or while the grid goes.
    virtual int FirstDetailLevelPosition();
    // Stores a modified editor's value into the focused record.
    virtual void UpdateEditorValue();
    virtual void CancelIncSearch();
    TcxCustomGridTableItem* ItemBeingSized() const { return itemBeingSized_; }
    void SetItemBeingSized(TcxCustomGridTableItem* item) { itemBeingSized_ = item; }
    // Whether the item keeps its width while the item being sized is sized
    // (the controller may keep more than that item).
    bool IsItemWidthKept(const TcxCustomGridTableItem* item);
    // The first record in view, for best fit over what is shown.
    virtual int TopRecordIndex();
    // Records a page move goes over.
    virtual int PageRecordCount();

    // What the items tell the view.
    // An item's Visible changed: every item whose visibility now differs
    // from the visible list is told, in one update.
    virtual void ItemVisibilityChanged(TcxCustomGridTableItem* item);
    virtual void ItemVisibilityChanged(TcxCustomGridTableItem* item, bool value);
    virtual void ItemCaptionChanged(TcxCustomGridTableItem* item);
    virtual void RefreshFilterableItemsList() { RefreshFilterableItems(); }
    // Around a full update of the data controller.
    virtual void BeginDataUpdate() { ++dataUpdateCount_; }
    virtual void EndDataUpdate() { --dataUpdateCount_; }
    int DataUpdateCount() const { return dataUpdateCount_; }
    // The data controller's data changed: records are dropped and the grid
    // is told.
    virtual void DataChanged();
    // A pattern passes it to its clones; a view whose detail levels came or
    // all went remakes its rows (master rows or not).
    void DetailVisibleCountChanged(TcxGridLevel* level, int oldCount, int newCount) override;
    // The detail's master record lays it out now.
    bool IsDetailVisible(TcxCustomGridView* detail) override;
    // The detail's master record is measured again.
    void DetailDataChanged(TcxCustomGridView* detail) override;
    // The rectangle of the record's cell of the item (the whole record
    // without an item) is repainted; nothing until the records are laid
    // out.
    virtual void InvalidateRecordArea(TcxCustomGridRecord* record, TcxCustomGridTableItem* item);
    // Makes the focused record visible (the table controller scrolls).
    virtual void MakeFocusedRecordVisible();
    void UpdateNavigators();

    // The data controller changed the record of that data index.
    virtual void RecordChanged(int recordIndex);
    // An open editor shows what its cell holds now, unless the user has
    // changed its value.
    void RefreshEditValue();

    // Records as the controllers and the layout ask about them.
    // False while the grid is locked, the view hidden or the record not
    // laid out.
    virtual bool IsRecordFullyVisible(int recordIndex);
    virtual bool HasEqualRecordHeights();
    virtual bool IsRecordHeightDataDependent();
    virtual bool IsFocusedRecordHeightSpecial();
    // The top record moved by `recordCount` (0: the content moved by dx,
    // dy): what is laid out is offset and its pixels scrolled.
    void OffsetContent(int recordCount, int dx, int dy);
    // A detail's record in its master view; null for other views.
    TcxCustomGridRecord* MasterGridRecord();
    // A detail brings its master record into view, unless a step inside
    // the detail holds the master still or the master expands a detail.
    void MakeMasterRecordVisible();
    bool DontMakeMasterRecordVisible = false;
    // The incremental search changed: the focused record's searched cell
    // repaints.
    virtual void SearchChanged();

    // Selection drawing.
    virtual bool IsCellSelectable(TcxCustomGridRecord* record, TcxCustomGridTableItem* item);
    virtual bool IsCellDrawnSelected(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                     platform::TObject* value, platform::TObject* cell);
    virtual bool IsRecordSelectionActive(TcxCustomGridRecord* record);
    virtual bool IsRecordFocusedNow(TcxCustomGridRecord* record);
    virtual bool IsRecordDrawnSelected(TcxCustomGridRecord* record);
    virtual bool IsSelectionShown();

    // Rows of TAB-separated display texts, each ended by CR LF but the
    // last, to the clipboard: the selected records, or all.
    void CopyToClipboard(bool allRecords);
    // The text CopyToClipboard puts there.
    std::string ClipboardText(bool allRecords);
    virtual void GetItemsForClipboard(std::vector<TcxCustomGridTableItem*>& list, bool allItems);

    // IcxNavigator.
    bool AppendAllowed() override;
    bool DeleteAllowed() override;
    bool EditAllowed() override;
    bool InsertAllowed() override;
    bool DataActive() override;
    bool AtFirstRecord() override;
    bool BookmarkSaved() override;
    bool InEditState() override;
    bool AtLastRecord() override;
    void DropBookmark() override;
    void PerformButtonAction(int buttonIndex) override;
    void RunButton(int buttonIndex) { PerformButtonAction(buttonIndex); }

    // IcxFilterControl, over the filterable items.
    std::string GetCaption(int index) override;
    int GetCount() override { return FilterableItemTotal(); }
    data::TcxFilterCriteria* GetCriteria() override;
    platform::TObject* GetItemLink(int index) override;
    int GetItemLinkID(int index) override;
    std::string GetItemLinkName(int index) override;
    std::string GetFieldName(int index) override;
    editors::TcxCustomEditProperties* GetProperties(int index) override;
    data::TcxValueTypeClass GetValueType(int index) override;

    // The summary classes of the data controller; none: its own.
    virtual std::unique_ptr<data::TcxDataSummaryItem> CreateSummaryItem(data::TcxDataSummaryItems* owner);
    virtual std::unique_ptr<data::TcxDataSummaryGroupItemLink> CreateSummaryGroupItemLink(
        data::TcxDataSummaryGroup* group);

    // Filtering.
    TcxCustomGridTableFiltering* Filtering() { return filtering_.get(); }
    TcxGridFilterBox* FilterBox() { return filterBox_.get(); }
    void SetFilterBox(TcxGridFilterBox* value);
    TcxCustomGridTableDateTimeHandling* DateTimeHandling() { return dateTimeHandling_.get(); }
    // Unless OnFilterDialogShow does it: the simple dialog for the item when
    // it can edit the filter, else (OnFilterCustomization aside) the filter
    // builder; an applied filter becomes active and is remembered.
    virtual void ShowFilterDialog(TcxCustomGridTableItem* item);
    // The filter builder applied its filter.
    void ApplyFilterControlResult();
    virtual void FilterChanged();

    // Stored properties. With a storing name items are named by their IDs.
    TcxGridStorageOptions StorageOptions() const { return storageOptions_; }
    void SetStorageOptions(TcxGridStorageOptions value) { storageOptions_ = value; }
    std::string GetStoredObjectName() override { return TcxCustomGridView::GetStoredObjectName(); }
    bool GetStoredObjectProperties(platform::TStrings* names) override;
    void GetStoredPropertyValue(const std::string& name, platform::Variant& value) override;
    void SetStoredPropertyValue(const std::string& name, const platform::Variant& value) override;
    platform::TObject* CreateStoredObject(const std::string& objectName, const std::string& className) override;
    void GetStoredChildren(std::vector<platform::TObject*>& children) override;
    platform::TObject* CreateChild(const std::string& name, const std::string& className) override;
    void DeleteChild(const std::string& name, platform::TObject* child) override;
    std::string ItemStoredName(TcxCustomGridTableItem* item);
    // The name the view gives a child it listed: an item's stored name, or
    // "FooterSummaryItem<i>", "DefaultGroupSummaryItem<i>",
    // "SummaryGroup<i>", "SummaryGroup<i>_Item<j>", "SummaryGroup<i>_Link<j>".
    std::string StoredChildName(platform::TObject* child);
    void DeleteStoredObject(const std::string& objectName, platform::TObject* object) override;
    virtual TcxCustomGridTableItem* FindItemByStoredName(const std::string& name);
    // The restore bracket: values arriving between are checked at once and
    // applied together at its end; a damaged one raises EcxGridError naming
    // the object and the value, and the view stays as it was.
    void BeforeRestoring();
    void AfterRestoring();
    bool IsRestoring() const { return restoring_ != nullptr; }
    // The items' names and values (the items ask here); false when the
    // name is not one of them.
    virtual void GetItemStoredProperties(TcxCustomGridTableItem* item, platform::TStrings* names);
    virtual bool GetOwnStoredValue(TcxCustomGridTableItem* item, const std::string& name, platform::Variant& value);
    bool TakeStoredValue(TcxCustomGridTableItem* item, const std::string& name, const platform::Variant& value);

    // Events.
    virtual void DoInitFilteringDateRanges(TcxCustomGridTableItem* item);
    virtual void DoInitGroupingDateRanges(TcxCustomGridTableItem* item);
    bool DoCanSelectRecord(int row);
    bool DoCanFocusRecord(TcxCustomGridRecord* record);
    void DoFocusedRecordChanged(int previousRow, int focusedRow, int previousRecord, int focusedRecord,
                                bool newItemRecordFocusingChanged);
    virtual bool DoEditing(TcxCustomGridTableItem* item);
    virtual void DoEditChanged(TcxCustomGridTableItem* item);
    virtual void DoEditValueChanged(TcxCustomGridTableItem* item);
    virtual void DoFocusedItemChanged(TcxCustomGridTableItem* previous, TcxCustomGridTableItem* focused);
    virtual bool DoFilterCustomization();
    virtual bool DoFilterDialogShow(TcxCustomGridTableItem* item);
    virtual void DoGetDragDropText(TcxCustomGridRecord* record, TcxCustomGridTableItem* item, std::string& text);
    virtual void DoSelectionChanged();
    virtual void DoTopRecordIndexChanged();

    void DataControllerChanged(const data::TcxUpdateControlInfo& info) override;
    // The data controller's records go with the view as "Data" and are
    // loaded at the end of the form's loading.
    void DefineProperties(platform::TFiler* filer) override;
    void Loaded() override;
    bool GetTabStop() override;
    // The view keeps the focus while its editor has it or one of its
    // popups is open.
    bool IsControlFocused() override;

    TcxGridAllowRecordEvent OnCanFocusRecord;
    TcxGridAllowRecordEvent OnCanSelectRecord;
    TcxGridFocusedRecordChangedEvent OnFocusedRecordChanged;
    TcxGridViewInitDateRangesEvent OnInitFilteringDateRanges;
    TcxGridViewInitDateRangesEvent OnInitGroupingDateRanges;
    TcxGridEditingEvent OnEditing;
    TcxGridCustomTableItemEvent OnEditChanged;
    TcxGridCustomTableItemEvent OnEditValueChanged;
    TcxGridInitEditEvent OnInitEdit;
    TcxGridInitEditValueEvent OnInitEditValue;
    TcxGridEditKeyEvent OnEditKeyDown;
    TcxGridEditKeyEvent OnEditKeyUp;
    TcxGridEditKeyPressEvent OnEditKeyPress;
    TcxGridFocusedItemChangedEvent OnFocusedItemChanged;
    TcxGridFilterCustomizationEvent OnFilterCustomization;
    TcxGridFilterDialogShowEvent OnFilterDialogShow;
    platform::TNotifyEvent OnFilterControlDialogShow;
    TcxGridGetDragDropTextEvent OnGetDragDropText;
    TcxGridCustomTableViewEvent OnSelectionChanged;
    platform::TNotifyEvent OnTopRecordIndexChanged;

protected:
    // The class of the items AddItem makes; none here.
    virtual TcxCustomGridTableItem* CreateItem() { return nullptr; }
    void CreateOptions() override;
    void DestroyOptions() override;
    void CreateHandlers() override;
    void AssignSettings(TcxCustomGridView* source) override;
    TcxGridDataControllerClass GetDataControllerClass() override;
    TcxGridViewDataClass GetViewDataClass() override;
    TcxGridBackgroundBitmapsClass GetBackgroundBitmapsClass() override;
    TcxGridOptionsBehaviorClass GetOptionsBehaviorClass() override;
    TcxGridOptionsDataClass GetOptionsDataClass() override;
    TcxGridOptionsSelectionClass GetOptionsSelectionClass() override;
    TcxGridOptionsViewClass GetOptionsViewClass() override;
    TcxGridViewStylesClass GetStylesClass() override;
    virtual TcxCustomGridTableOptionsCustomize* CreateOptionsCustomize();
    virtual TcxCustomGridTableDateTimeHandling* CreateDateTimeHandling();
    virtual TcxCustomGridTableFiltering* CreateFiltering();
    void RefreshVisibleItems();
    // Puts the visible items in the order they show before they are
    // numbered; item order here.
    virtual void OrderVisibleItems(std::vector<TcxCustomGridTableItem*>& list) { (void)list; }
    virtual void SelectionChanged(const std::vector<int>& rows);
    void DestroyHandlers() override;
    // A value checked (false: not a name of the object) and applied.
    virtual bool CheckStoredValue(TcxCustomGridTableItem* item, const std::string& name,
                                  const platform::Variant& value, platform::Variant& checked);
    virtual void ApplyStoredValue(TcxCustomGridTableItem* item, const std::string& name,
                                  const platform::Variant& value);
    [[noreturn]] void StoredValueError(TcxCustomGridTableItem* item, const std::string& name,
                                       const std::string& reason);
    virtual void ApplyRestoredFilter(
        const TcxGridRestoringState& state,
        std::vector<std::unique_ptr<data::TcxDataFilterCriteria, void (*)(data::TcxDataFilterCriteria*)>>* decoded);
    // An item left the view (its conditions are gone from every filter).
    virtual void ItemRemoved(TcxCustomGridTableItem* item);

private:
    class NavigatorHost;
    void FocusVisibleItemFrom(int visibleIndex);
    TcxGridSummaryStoredObject* KeepSummaryObject(data::TcxDataSummaryItem* item,
                                                  data::TcxDataSummaryGroupItemLink* link,
                                                  data::TcxDataSummaryGroup* group);

    std::vector<TcxCustomGridTableItem*> items_;
    std::vector<TcxCustomGridTableItem*> visibleItems_;
    const std::vector<TcxCustomGridTableItem*>& FilterableItems() const;
    mutable std::vector<TcxCustomGridTableItem*> filterableItems_;
    mutable bool filterableItemsStale_ = false;
    std::vector<TcxCustomGridTableItem*> assigningGroupedItems_;
    std::vector<TcxCustomGridTableItem*> assigningSortedItems_;
    bool isAssigningItems_ = false;
    bool isAfterAssigningItems_ = false;
    TcxGridTableViewItemSettings itemSettings_;
    std::unique_ptr<TcxCustomGridTableOptionsCustomize> optionsCustomize_;
    std::unique_ptr<TcxCustomGridTableDateTimeHandling> dateTimeHandling_;
    std::unique_ptr<TcxGridFilterBox> filterBox_;
    std::unique_ptr<TcxCustomGridTableFiltering> filtering_;
    std::unique_ptr<TcxGridRestoringState> restoring_;
    // The summaries' stored objects handed out last.
    std::vector<std::unique_ptr<TcxGridSummaryStoredObject>> summaryObjects_;
    TcxGridStorageOptions storageOptions_ = 0;
    std::unique_ptr<controls::TcxNavigatorControlNotifier> navigatorNotifier_;
    std::unique_ptr<NavigatorHost> navigatorHost_;
    std::unique_ptr<controls::TcxNavigatorControlButtons> navigatorButtons_;
    TcxCustomGridTableItem* focusedItem_ = nullptr;
    TcxCustomGridTableItem* editingItem_ = nullptr;
    TcxCustomGridTableItem* itemBeingSized_ = nullptr;
    int nextID_ = 0;
    int dataUpdateCount_ = 0;
};

}  // namespace grid
