// The table view.
#include "ui/grid/table/table_view.h"

#include "platform/rtl/exceptions.h"
#include "ui/grid/core/class_cast.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/view_registry.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/column_moving.h"
#include "ui/grid/table/column_sizing.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/grid_table_painter.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_rows.h"
#include "ui/grid/table/table_styles.h"
#include "ui/grid/table/table_summary_items.h"
#include "ui/grid/table/view_filtering.h"

namespace grid {

// Puts the table view together: it names the classes for the view's controller, painter, view
// info, view data, options and styles, and makes its columns and summary items. Typed accessors
// cast the base's parts back to those classes, so factories and accessors must change together.
// The rest answers layout questions, where an active preview, grouping or being a master view
// often changes the custom table's answer, and handles column selection, clipboard lists and
// events. Most changes end in Changed with a code for how much must be redone. Two free functions
// register the view and its column class and take them out again.
TcxGridTableView::TcxGridTableView(platform::TComponent* owner) : Derive(owner) {}

// Defined here, where the option classes are complete, as the owning pointers need in order to
// delete them.
TcxGridTableView::~TcxGridTableView() = default;

// --- Columns -----------------------------------------------------------------------------

TcxGridColumn* TcxGridTableView::AddColumn() { return static_cast<TcxGridColumn*>(AddItem()); }

TcxGridColumn* TcxGridTableView::ColumnAt(int index) const { return static_cast<TcxGridColumn*>(ItemAt(index)); }

TcxGridColumn* TcxGridTableView::VisibleColumnAt(int index) const {
    return static_cast<TcxGridColumn*>(VisibleItemAt(index));
}

TcxGridColumn* TcxGridTableView::GroupedColumnAt(int index) { return static_cast<TcxGridColumn*>(GroupedItemAt(index)); }

// All items are made as grid columns, and the unchecked casts in ColumnAt and its siblings rest on
// that. An override must return a class derived from TcxGridColumn.
TcxCustomGridTableItem* TcxGridTableView::CreateItem() { return new TcxGridColumn(Owner()); }

// --- Parts -------------------------------------------------------------------------------

TcxGridTableOptionsBehavior* TcxGridTableView::OptionsBehavior() {
    // Unchecked, as are the casts below: each is right because the matching factory method of this
    // view names that class.
    return static_cast<TcxGridTableOptionsBehavior*>(TcxCustomGridView::OptionsBehavior());
}
TcxGridTableOptionsCustomize* TcxGridTableView::OptionsCustomize() {
    return static_cast<TcxGridTableOptionsCustomize*>(TableOptionsCustomize());
}
TcxGridTableOptionsSelection* TcxGridTableView::OptionsSelection() {
    return static_cast<TcxGridTableOptionsSelection*>(TcxCustomGridView::OptionsSelection());
}
TcxGridTableOptionsView* TcxGridTableView::OptionsView() {
    return static_cast<TcxGridTableOptionsView*>(TcxCustomGridView::OptionsView());
}
TcxGridTableViewStyles* TcxGridTableView::Styles() {
    return static_cast<TcxGridTableViewStyles*>(TcxCustomGridView::Styles());
}
TcxGridTableBackgroundBitmaps* TcxGridTableView::BackgroundBitmaps() {
    return static_cast<TcxGridTableBackgroundBitmaps*>(TcxCustomGridView::BackgroundBitmaps());
}

void TcxGridTableView::CreateOptions() {
    // The base's options come first, then the three that only this view has; DestroyOptions goes
    // the opposite way.
    TcxCustomGridTableView::CreateOptions();
    filterRow_ = std::make_unique<TcxGridFilterRowOptions>(this);
    newItemRow_ = std::make_unique<TcxGridNewItemRowOptions>(this);
    preview_ = std::make_unique<TcxGridPreview>(this);
}

void TcxGridTableView::DestroyOptions() {
    preview_.reset();
    newItemRow_.reset();
    filterRow_.reset();
    TcxCustomGridTableView::DestroyOptions();
}

TcxGridTableFiltering* TcxGridTableView::Filtering() {
    return static_cast<TcxGridTableFiltering*>(TcxCustomGridTableView::Filtering());
}
TcxGridTableDateTimeHandling* TcxGridTableView::DateTimeHandling() {
    return static_cast<TcxGridTableDateTimeHandling*>(TcxCustomGridTableView::DateTimeHandling());
}
TcxCustomGridTableDateTimeHandling* TcxGridTableView::CreateDateTimeHandling() {
    return new TcxGridTableDateTimeHandling(this);
}
TcxCustomGridTableFiltering* TcxGridTableView::CreateFiltering() { return new TcxGridTableFiltering(this); }

TcxCustomGridTableOptionsCustomize* TcxGridTableView::CreateOptionsCustomize() {
    return new TcxGridTableOptionsCustomize(this);
}

TcxGridControllerClass TcxGridTableView::GetControllerClass() {
    return &CreateViewHandler<TcxCustomGridController, TcxGridTableController>;
}
TcxGridPainterClass TcxGridTableView::GetPainterClass() {
    return &CreateViewHandler<TcxCustomGridPainter, TcxGridTablePainter>;
}
TcxGridViewInfoClass TcxGridTableView::GetViewInfoClass() {
    return &CreateViewHandler<TcxCustomGridViewInfo, TcxGridTableViewInfo>;
}
TcxGridViewInfoCacheClass TcxGridTableView::GetViewInfoCacheClass() {
    // The cache is the custom table's own class; the other factories here name classes of the
    // table view.
    return &CreateViewHandler<TcxCustomGridViewInfoCache, TcxCustomGridTableViewInfoCache>;
}

TcxGridViewDataClass TcxGridTableView::GetViewDataClass() {
    return &CreateViewHandler<TcxCustomGridViewData, TcxGridViewData>;
}
TcxGridBackgroundBitmapsClass TcxGridTableView::GetBackgroundBitmapsClass() {
    return &CreateViewHandler<TcxCustomGridBackgroundBitmaps, TcxGridTableBackgroundBitmaps>;
}
TcxGridOptionsBehaviorClass TcxGridTableView::GetOptionsBehaviorClass() {
    return &CreateViewHandler<TcxCustomGridOptionsBehavior, TcxGridTableOptionsBehavior>;
}
TcxGridOptionsSelectionClass TcxGridTableView::GetOptionsSelectionClass() {
    return &CreateViewHandler<TcxCustomGridOptionsSelection, TcxGridTableOptionsSelection>;
}
TcxGridOptionsViewClass TcxGridTableView::GetOptionsViewClass() {
    return &CreateViewHandler<TcxCustomGridOptionsView, TcxGridTableOptionsView>;
}
TcxGridViewStylesClass TcxGridTableView::GetStylesClass() {
    return &CreateViewHandler<TcxCustomGridViewStyles, TcxGridTableViewStyles>;
}

std::unique_ptr<data::TcxDataSummaryItem> TcxGridTableView::CreateSummaryItem(data::TcxDataSummaryItems* owner) {
    // The item is given no view and looks it up through its owner when needed, while the group
    // link below is handed the view directly.
    return std::make_unique<TcxGridTableSummaryItem>(owner);
}

std::unique_ptr<data::TcxDataSummaryGroupItemLink> TcxGridTableView::CreateSummaryGroupItemLink(
    data::TcxDataSummaryGroup* group) {
    return std::make_unique<TcxGridTableSummaryGroupItemLink>(group, this);
}

void TcxGridTableView::AssignSettings(TcxCustomGridView* source) {
    // Null for a view of another kind; then only the settings known to the base are copied.
    auto* other = dynamic_cast<TcxGridTableView*>(source);
    if (other) {
        OnColumnHeaderClick = other->OnColumnHeaderClick;
        OnColumnPosChanged = other->OnColumnPosChanged;
        OnColumnSizeChanged = other->OnColumnSizeChanged;
        OnCustomDrawColumnHeader = other->OnCustomDrawColumnHeader;
        OnCustomDrawFooterCell = other->OnCustomDrawFooterCell;
        OnCustomDrawGroupCell = other->OnCustomDrawGroupCell;
        OnCustomDrawGroupSummaryCell = other->OnCustomDrawGroupSummaryCell;
        OnCustomDrawIndicatorCell = other->OnCustomDrawIndicatorCell;
        OnLeftPosChanged = other->OnLeftPosChanged;
    }
    // The handlers are already copied, so any event raised during the base's copying reaches the
    // new ones. The three option objects follow afterwards.
    TcxCustomGridTableView::AssignSettings(source);
    if (other) {
        filterRow_->Assign(other->filterRow_.get());
        newItemRow_->Assign(other->newItemRow_.get());
        preview_->Assign(other->preview_.get());
    }
}

// --- Table answers -----------------------------------------------------------------------

void TcxGridTableView::SetAllowCellMerging(bool value) {
    if (allowCellMerging_ == value) return;
    allowCellMerging_ = value;
    Changed(vcLayout);
}

bool TcxGridTableView::CanMergeCells() {
    // A merged cell spans neighbouring rows, so nothing may lie between them: an active preview or
    // a separator of even 1 rules merging out.
    return allowCellMerging_ && !preview_->Active() && OptionsView()->RowSeparatorWidth() == 0;
}

bool TcxGridTableView::CanOffsetHorizontally() {
    // No offset while the grid control is locked for updates, nor in a master view that is
    // grouped. A master view without grouping may still be offset.
    if (GridControl() && GridControl()->IsUpdateLocked()) return false;
    return !(IsMaster() && GroupedItemTotal() > 0);
}

bool TcxGridTableView::IsSizeDependent() {
    // One reason is enough: column auto width, an active preview or details under the rows each
    // tie the layout to the view's size.
    return TcxCustomGridTableView::IsSizeDependent() || OptionsView()->ColumnAutoWidth() || preview_->Active() ||
           IsMaster();
}

bool TcxGridTableView::IsRecordFullyVisible(int recordIndex) {
    return TcxCustomGridTableView::IsRecordFullyVisible(recordIndex) && !IsMaster();
}

bool TcxGridTableView::HasEqualRecordHeights() {
    // Group rows have a height setting apart from the data rows', and previews and details add
    // height to single rows, so any of them ends equal heights.
    return TcxCustomGridTableView::HasEqualRecordHeights() && !preview_->Active() && GroupedItemTotal() == 0 &&
           !IsMaster();
}

bool TcxGridTableView::IsRecordHeightDataDependent() {
    // A preview makes heights depend on the data only when its own height is automatic.
    return TcxCustomGridTableView::IsRecordHeightDataDependent() || (preview_->Active() && preview_->AutoHeight());
}

bool TcxGridTableView::HidesExpandButtonsOfEmptyDetails() { return !OptionsView()->ExpandButtonsForEmptyDetails(); }

void TcxGridTableView::DetailDataChanged(TcxCustomGridView* detail) {
    TcxCustomGridTableView::DetailDataChanged(detail);
    // A detail that gains its first record or loses its last changes whether its master row shows
    // an expand button. When the buttons are shown regardless, no new layout is needed.
    if (HidesExpandButtonsOfEmptyDetails()) SizeChanged();
}

void TcxGridTableView::AssignItemsFromLinked(TcxCustomGridTableView* other) {
    TcxCustomGridTableView::AssignItemsFromLinked(other);
    auto* table = dynamic_cast<TcxGridTableView*>(other);
    // Nothing to copy from another kind of view or from this view itself.
    if (!table || table == this) return;
    TcxGridTableOptionsView* from = table->OptionsView();
    TcxGridTableOptionsView* to = OptionsView();
    to->SetDataRowHeight(from->DataRowHeight());
    to->SetFooter(from->Footer());
    to->SetGroupByBox(from->GroupByBox());
    to->SetGroupFooters(from->GroupFooters());
    to->SetGroupRowHeight(from->GroupRowHeight());
}

void TcxGridTableView::LinkItemsTo(TcxCustomGridTableView* other) {
    TcxCustomGridTableView::LinkItemsTo(other);
    // Merging is switched off in the other view, the one linked to, and not in this one.
    if (auto* table = dynamic_cast<TcxGridTableView*>(other); table && table != this) table->SetAllowCellMerging(false);
}

void TcxGridTableView::UngroupAll() {
    // Holds updates back so that the columns ungrouped one after another count as one change.
    LockUpdates();
    try {
        while (GroupedItemTotal() > 0) {
            // Takes the innermost level each time and reads the total afresh: with three grouped
            // columns the indexes are 2, 1, 0. The loop ends because each ChangeGroupIndex(-1)
            // lowers the total.
            TcxGridColumn* column = GroupedColumnAt(GroupedItemTotal() - 1);
            column->ChangeGroupIndex(-1);
            // A column may have been hidden while it was grouped, so it is shown again once its
            // group is gone.
            column->SetVisible(true);
        }
    } catch (...) {
        // The lock must be given back on failure too, or the view would stay locked.
        UnlockUpdates();
        throw;
    }
    UnlockUpdates();
}

// Selection changes colours and not positions, so a repaint will do.
void TcxGridTableView::SelectedColumnsChanged(TcxGridColumn*) { Changed(vcRepaint); }

// The controller knows whether the cells' layout allows selecting by columns.
bool TcxGridTableView::IsCellMultiSelectMode() {
    // The option must be on. A controller of another class, or none, has no objection and the
    // answer is true.
    if (!OptionsSelection()->CellMultiSelect()) return false;
    auto* controller = dynamic_cast<TcxGridTableController*>(TableController());
    return !controller || controller->IsCellMultiSelect();
}

void TcxGridTableView::SpecialRowVisibilityChanged() {
    // The row total passed is simply the current one; the call is there to let the view data bring
    // its records up to date, and it comes before the size change so that the layout works with
    // the result.
    if (TcxCustomGridTableViewData* viewData = TableViewData())
        viewData->RecordCountChanged(GridDataController()->RowTotal());
    Changed(vcSize);
}

void TcxGridTableView::GetItemsForClipboard(std::vector<TcxCustomGridTableItem*>& list, bool allItems) {
    GetVisibleItemsList(list);
    // Narrows the visible columns to the selected ones, but only when cells are multi-selected and
    // not all items are asked for.
    if (!allItems && IsCellMultiSelectMode())
        std::erase_if(list, [](TcxCustomGridTableItem* item) { return !static_cast<TcxGridColumn*>(item)->Selected(); });
    // Added after the narrowing, so the preview is copied whether or not its column is selected.
    // With A, B and C visible and B selected, the list is B and the preview.
    if (OptionsBehavior()->CopyPreviewToClipboard() && preview_->Active()) list.push_back(preview_->Column());
}

bool TcxGridTableView::IsCellSelectable(TcxCustomGridRecord* record, TcxCustomGridTableItem* item) {
    // On data rows the column's selection decides, except for the cell being edited in the focused
    // row. Group rows and a null record take the base's answer.
    if (IsCellMultiSelectMode() && record && record->IsData()) {
        auto* column = dynamic_cast<TcxGridColumn*>(item);
        return column && column->Selected() && !(record->Focused() && EditingItem() == item);
    }
    return TcxCustomGridTableView::IsCellSelectable(record, item);
}

void TcxGridTableView::ItemVisibilityChanged(TcxCustomGridTableItem* item, bool value) {
    // The selection anchor must not stay on a hidden column. If A is the anchor and B has the
    // focus, hiding A moves the anchor to B; if A has both, the anchor becomes null. This is done
    // before the base call, while the focused item is still the one from before the change.
    if (!value)
        if (auto* controller = ClassCast<TcxGridTableController>(Controller());
            controller && controller->CellSelectionAnchor() == item)
            controller->SetCellSelectionAnchor(FocusedItem() == item ? nullptr
                                                                     : dynamic_cast<TcxGridColumn*>(FocusedItem()));
    TcxCustomGridTableView::ItemVisibilityChanged(item, value);
}

void TcxGridTableView::DoColumnHeaderClick(TcxGridColumn* column) {
    if (OnColumnHeaderClick) OnColumnHeaderClick(this, column);
}
void TcxGridTableView::DoColumnPosChanged(TcxGridColumn* column) {
    if (OnColumnPosChanged) OnColumnPosChanged(this, column);
}
void TcxGridTableView::DoColumnSizeChanged(TcxGridColumn* column) {
    if (OnColumnSizeChanged) OnColumnSizeChanged(this, column);
}
void TcxGridTableView::DoLeftPosChanged() {
    if (OnLeftPosChanged) OnLeftPosChanged(this);
}

// --- Registration ------------------------------------------------------------------------

void RegisterTableViewClasses() {
    platform::RegisterClass(TcxGridItemDataBinding::StaticClass());
    platform::RegisterClass(TcxGridColumn::StaticClass());
    // The registry may be absent, and then the view is simply not listed; the classes are
    // registered all the same.
    if (TcxGridRegisteredViews* views = GridRegisteredViews())
        views->RegisterItem(TcxGridTableView::StaticClass(), "Table");
    RegisterColumnSizingObject();
    RegisterColumnMovingObject();
}

void UnregisterTableViewClasses() {
    // The view leaves the registry before its column and binding classes are unregistered, so it
    // is not offered without them.
    if (TcxGridRegisteredViews* views = GridRegisteredViews()) views->UnregisterItem(TcxGridTableView::StaticClass());
    platform::UnRegisterClass(TcxGridColumn::StaticClass());
    platform::UnRegisterClass(TcxGridItemDataBinding::StaticClass());
}

}  // namespace grid
