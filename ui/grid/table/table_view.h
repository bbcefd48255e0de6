// The table view: records as rows and items as columns, with a header,
// footer, group-by box, indicator, filter row, new-item row and preview.
// The route windows build their grids through it at run time (AddColumn,
// ColumnAt, ColumnTotal, RemoveAllItems, LockUpdates, footer summaries).
#pragma once

#include <memory>

#include "ui/grid/table/custom_table_view.h"

namespace foundation {
class TcxCanvas;
}

namespace grid {

class TcxCustomGridViewCellViewInfo;
class TcxGridColumn;
class TcxGridFilterRowOptions;
class TcxGridNewItemRowOptions;
class TcxGridPreview;
class TcxGridTableBackgroundBitmaps;
class TcxGridTableDateTimeHandling;
class TcxGridTableFiltering;
class TcxGridTableOptionsBehavior;
class TcxGridTableOptionsCustomize;
class TcxGridTableOptionsSelection;
class TcxGridTableOptionsView;
class TcxGridTableViewStyles;

using TcxGridColumnEvent = platform::TEvent<void(TcxCustomGridView* sender, TcxGridColumn* column)>;
using TcxGridCustomDrawCellEvent = platform::TEvent<void(TcxCustomGridView* sender, foundation::TcxCanvas* canvas,
                                                         TcxCustomGridViewCellViewInfo* cell, bool& done)>;

class TcxGridTableView : public platform::Derive<TcxGridTableView, TcxCustomGridTableView> {
public:
    explicit TcxGridTableView(platform::TComponent* owner);
    ~TcxGridTableView() override;

    // Columns.
    TcxGridColumn* AddColumn();
    int ColumnTotal() const { return ItemTotal(); }
    TcxGridColumn* ColumnAt(int index) const;
    int VisibleColumnTotal() const { return VisibleItemTotal(); }
    TcxGridColumn* VisibleColumnAt(int index) const;
    int GroupedColumnTotal() { return GroupedItemTotal(); }
    TcxGridColumn* GroupedColumnAt(int index);

    // Typed parts and options.
    TcxGridTableOptionsBehavior* OptionsBehavior();
    TcxGridTableOptionsCustomize* OptionsCustomize();
    TcxGridTableOptionsSelection* OptionsSelection();
    TcxGridTableOptionsView* OptionsView();
    TcxGridTableViewStyles* Styles();
    TcxGridTableBackgroundBitmaps* BackgroundBitmaps();
    TcxGridFilterRowOptions* FilterRow() { return filterRow_.get(); }
    TcxGridNewItemRowOptions* NewItemRow() { return newItemRow_.get(); }
    TcxGridPreview* Preview() { return preview_.get(); }

    // Cell merging: allowed, no preview shown, no row separators.
    bool AllowCellMerging() const { return allowCellMerging_; }
    void SetAllowCellMerging(bool value);
    virtual bool CanMergeCells();
    virtual bool CanOffsetHorizontally();
    // The customization form's title.
    std::string CustomizationTitle() const { return "Columns customization"; }

    // Every grouped column becomes visible again and the grouping goes.
    void UngroupAll();
    // A column's Selected flag changed.
    virtual void SelectedColumnsChanged(TcxGridColumn* column);
    // In cell multi-selection copies and selects by columns.
    bool IsCellMultiSelectMode();
    // A special row appeared or went: the records are made again.
    virtual void SpecialRowVisibilityChanged();

    bool IsSizeDependent() override;
    // A master view's records hold details: none counts as fully shown.
    bool IsRecordFullyVisible(int recordIndex) override;
    bool HasEqualRecordHeights() override;
    bool IsRecordHeightDataDependent() override;
    // An empty detail may take its expand button away.
    virtual bool HidesExpandButtonsOfEmptyDetails();
    void DetailDataChanged(TcxCustomGridView* detail) override;
    // The other view also takes this view's row heights, footer, group-by
    // box and group footers; a view linked to merges no cells.
    void AssignItemsFromLinked(TcxCustomGridTableView* other) override;
    void LinkItemsTo(TcxCustomGridTableView* other) override;
    TcxGridTableFiltering* Filtering();
    TcxGridTableDateTimeHandling* DateTimeHandling();
    bool GetStoredObjectProperties(platform::TStrings* names) override;
    void GetItemStoredProperties(TcxCustomGridTableItem* item, platform::TStrings* names) override;
    bool GetOwnStoredValue(TcxCustomGridTableItem* item, const std::string& name, platform::Variant& value) override;
    void GetItemsForClipboard(std::vector<TcxCustomGridTableItem*>& list, bool allItems) override;
    bool IsCellSelectable(TcxCustomGridRecord* record, TcxCustomGridTableItem* item) override;
    // A hidden column no longer anchors the cell selection: the focused
    // column does.
    void ItemVisibilityChanged(TcxCustomGridTableItem* item, bool value) override;
    using TcxCustomGridTableView::ItemVisibilityChanged;

    virtual void DoColumnHeaderClick(TcxGridColumn* column);
    virtual void DoColumnPosChanged(TcxGridColumn* column);
    virtual void DoColumnSizeChanged(TcxGridColumn* column);
    virtual void DoLeftPosChanged();

    TcxGridColumnEvent OnColumnHeaderClick;
    TcxGridColumnEvent OnColumnPosChanged;
    TcxGridColumnEvent OnColumnSizeChanged;
    TcxGridCustomDrawCellEvent OnCustomDrawColumnHeader;
    TcxGridCustomDrawCellEvent OnCustomDrawFooterCell;
    TcxGridCustomDrawCellEvent OnCustomDrawGroupCell;
    TcxGridCustomDrawCellEvent OnCustomDrawGroupSummaryCell;
    TcxGridCustomDrawCellEvent OnCustomDrawIndicatorCell;
    platform::TNotifyEvent OnLeftPosChanged;

    // The summary classes the grid data controller makes.
    std::unique_ptr<data::TcxDataSummaryItem> CreateSummaryItem(data::TcxDataSummaryItems* owner) override;
    std::unique_ptr<data::TcxDataSummaryGroupItemLink> CreateSummaryGroupItemLink(
        data::TcxDataSummaryGroup* group) override;

protected:
    TcxCustomGridTableItem* CreateItem() override;
    void CreateOptions() override;
    void DestroyOptions() override;
    void AssignSettings(TcxCustomGridView* source) override;
    TcxCustomGridTableOptionsCustomize* CreateOptionsCustomize() override;
    TcxCustomGridTableDateTimeHandling* CreateDateTimeHandling() override;
    TcxCustomGridTableFiltering* CreateFiltering() override;
    bool CheckStoredValue(TcxCustomGridTableItem* item, const std::string& name, const platform::Variant& value,
                          platform::Variant& checked) override;
    void ApplyStoredValue(TcxCustomGridTableItem* item, const std::string& name,
                          const platform::Variant& value) override;
    TcxGridControllerClass GetControllerClass() override;
    TcxGridPainterClass GetPainterClass() override;
    TcxGridViewInfoClass GetViewInfoClass() override;
    TcxGridViewInfoCacheClass GetViewInfoCacheClass() override;
    TcxGridViewDataClass GetViewDataClass() override;
    TcxGridBackgroundBitmapsClass GetBackgroundBitmapsClass() override;
    TcxGridOptionsBehaviorClass GetOptionsBehaviorClass() override;
    TcxGridOptionsSelectionClass GetOptionsSelectionClass() override;
    TcxGridOptionsViewClass GetOptionsViewClass() override;
    TcxGridViewStylesClass GetStylesClass() override;

private:
    bool allowCellMerging_ = true;
    std::unique_ptr<TcxGridFilterRowOptions> filterRow_;
    std::unique_ptr<TcxGridNewItemRowOptions> newItemRow_;
    std::unique_ptr<TcxGridPreview> preview_;
};

// Registers the table view ("Table") and its classes; the grid's start-up
// calls it.
void RegisterTableViewClasses();
void UnregisterTableViewClasses();

}  // namespace grid
