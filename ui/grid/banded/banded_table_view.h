// The banded table view: the table view whose columns sit in rows inside
// bands, which may be fixed at the left or right edge, may nest and carry
// headers above the column headers. It keeps the bands, brings band and
// column positions back after loading, updating and assigning, and orders
// its visible columns band by band.
#pragma once

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "ui/grid/banded/band.h"
#include "ui/grid/table/table_view.h"

namespace grid {

class TcxGridBandedColumn;
class TcxGridBandedTableController;
class TcxGridBandedTableBackgroundBitmaps;
class TcxGridBandedTableOptionsBehavior;
class TcxGridBandedTableOptionsCustomize;
class TcxGridBandedTableOptionsView;
class TcxGridBandedTableViewStyles;
class TcxGridBandHeaderViewInfo;
class TcxGridBands;

using TcxGridBandEvent = platform::TEvent<void(TcxCustomGridView* sender, TcxGridBand* band)>;
using TcxGridBandCustomDrawHeaderEvent =
    platform::TEvent<void(TcxCustomGridView* sender, foundation::TcxCanvas* canvas,
                          TcxGridBandHeaderViewInfo* viewInfo, bool& done)>;

class TcxGridBandedTableView : public platform::Derive<TcxGridBandedTableView, TcxGridTableView> {
public:
    explicit TcxGridBandedTableView(platform::TComponent* owner);
    ~TcxGridBandedTableView() override;
    void BeforeDestruction() override;

    TcxGridBands* Bands() const { return bands_.get(); }
    void SetBands(TcxGridBands* value);
    TcxGridBandedColumn* AddBandedColumn();
    // A column that joins the view straight into the band of the index, as
    // AddBandedColumn then SetBandIndex would leave it, without first
    // passing through the first visible band; its data binding starts with
    // the value type given (the default when null).
    TcxGridBandedColumn* AddBandedColumn(int bandIndex, data::TcxValueTypeClass valueType = nullptr);
    TcxGridBandedColumn* BandedColumnAt(int index) const;
    TcxGridBandedColumn* VisibleBandedColumn(int index) const;

    TcxGridBandedTableOptionsBehavior* OptionsBehavior();
    TcxGridBandedTableOptionsCustomize* OptionsCustomize();
    TcxGridBandedTableOptionsView* OptionsView();
    TcxGridBandedTableViewStyles* Styles();
    TcxGridBandedTableBackgroundBitmaps* BackgroundBitmaps();

    bool IsAssigningBands() const { return assigningBands_; }
    void BeginAssigningBands() { assigningBands_ = true; }
    // Applies the band positions kept meanwhile.
    void EndAssigningBands();
    // Loading from a form, or the component state being updated.
    bool IsUpdatingState() const { return HasState(platform::csUpdating); }
    // In design mode (a form designer hosts the view).
    bool InDesignMode() const { return HasState(platform::csDesigning); }

    // Pending positions, applied at the fixed moments.
    void SaveBandPositions();
    void SaveColumnPositions(bool bandIndexesOnly);
    void ApplyBandPositions();
    void ApplyColumnPositions(bool bandIndexes, bool rowsAndColumns);

    // What bands and columns tell the view.
    void RefreshBandedVisibleItems();
    // While held, the visible items are ordered once, when the last hold
    // ends, instead of after each step of a column's move or each column
    // that comes into view; the first focusable of those takes the focus
    // then if no item has it.
    void HoldVisibleItems() { ++visibleItemsHeld_; }
    void ReleaseVisibleItems();
    void BandedItemVisibilityChanged(TcxCustomGridTableItem* item, bool visible) {
        ItemVisibilityChanged(item, visible);
    }
    void CustomizationListsChanged();
    // The view's line count: the largest line count of the visible leaf bands.
    int LineCount() const;
    // Null until the view is whole and after its parts went.
    TcxGridBandedTableController* BandedController();

    // Also while the bands popup shows: the popup takes the keyboard for
    // the view.
    bool IsControlFocused() override;
    bool HasCustomDrawBandHeader() const { return static_cast<bool>(OnCustomDrawBandHeader); }
    virtual void DoBandPosChanged(TcxGridBand* band);
    virtual void DoBandSizeChanged(TcxGridBand* band);
    virtual void DoCustomDrawBandHeader(foundation::TcxCanvas* canvas, TcxGridBandHeaderViewInfo* viewInfo,
                                        bool& done);

    void AddItem(TcxCustomGridTableItem* item) override;
    using TcxCustomGridTableView::AddItem;
    void RemoveItem(TcxCustomGridTableItem* item) override;
    void ItemVisibilityChanged(TcxCustomGridTableItem* item, bool value) override;
    using TcxGridTableView::ItemVisibilityChanged;
    void GetVisibleItemsList(std::vector<TcxCustomGridTableItem*>& list) override;
    void BeginAssigningItems() override;
    void EndAssigningItems() override;
    void Loaded() override;
    void Updating() override;
    void Updated() override;

    // Stored properties: the bands first, then the table view's children.
    void GetStoredChildren(std::vector<platform::TObject*>& children) override;
    platform::TObject* CreateChild(const std::string& name, const std::string& className) override;
    void DeleteStoredObject(const std::string& objectName, platform::TObject* object) override;
    void GetItemStoredProperties(TcxCustomGridTableItem* item, platform::TStrings* names) override;
    bool GetOwnStoredValue(TcxCustomGridTableItem* item, const std::string& name, platform::Variant& value) override;

    TcxGridBandEvent OnBandPosChanged;
    TcxGridBandEvent OnBandSizeChanged;
    TcxGridBandCustomDrawHeaderEvent OnCustomDrawBandHeader;

protected:
    TcxCustomGridTableItem* CreateItem() override;
    void CreateOptions() override;
    void DestroyOptions() override;
    void AssignSettings(TcxCustomGridView* source) override;
    TcxCustomGridTableOptionsCustomize* CreateOptionsCustomize() override;
    bool CheckStoredValue(TcxCustomGridTableItem* item, const std::string& name, const platform::Variant& value,
                          platform::Variant& checked) override;
    void ApplyStoredValue(TcxCustomGridTableItem* item, const std::string& name,
                          const platform::Variant& value) override;
    void OrderVisibleItems(std::vector<TcxCustomGridTableItem*>& list) override;
    TcxGridBackgroundBitmapsClass GetBackgroundBitmapsClass() override;
    TcxGridOptionsBehaviorClass GetOptionsBehaviorClass() override;
    TcxGridOptionsViewClass GetOptionsViewClass() override;
    TcxGridViewStylesClass GetStylesClass() override;
    TcxGridControllerClass GetControllerClass() override;
    TcxGridPainterClass GetPainterClass() override;
    TcxGridViewInfoClass GetViewInfoClass() override;

private:
    std::unique_ptr<TcxGridBands> bands_;
    bool assigningBands_ = false;
    int visibleItemsHeld_ = 0;
    bool visibleItemsOwed_ = false;
    // Columns that came into view while the visible items were held, in
    // the order they came, and the same as a set: a view's scan for
    // changed items reports them again until they are ordered.
    std::vector<TcxCustomGridTableItem*> shownWhileHeld_;
    std::unordered_set<const TcxCustomGridTableItem*> owedItems_;
    // The band AddBandedColumn's column joins, while it joins.
    std::optional<int> joiningBand_;
};

// Registers the banded view ("Banded Table") and its classes; the grid's
// start-up calls it.
void RegisterBandedTableViewClasses();
void UnregisterBandedTableViewClasses();

}  // namespace grid
