// The option objects of table-like views.
#include "ui/grid/table/custom_table_options.h"

#include <algorithm>

#include "platform/rtl/filer.h"
#include "ui/foundation/controls/control.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/core/store_value.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

namespace {

// Holds the settings of table-like views and tells the view when one of them changes. Most setters
// pass the value through Store and go on to the notification only when it reports a change, so
// setting the same value again costs nothing. Some settings are kept in the option object itself,
// others in the view's item settings, which are reached through the view. The Assign methods copy
// by calling the setters, so limits, side effects and notifications work as for single changes,
// and then call the inherited Assign. The cast to the table view is unchecked, so these options
// must belong to such a view.
TcxCustomGridTableView* TableViewOf(const TcxCustomGridOptions* options) {
    return static_cast<TcxCustomGridTableView*>(options->GridView());
}

constexpr foundation::TcxKeys kWantTab = 8;

}  // namespace

// Returns a reference, so a setter that passes one of these fields to Store writes straight into
// the view's settings. The option object keeps no copy that could get out of step.
TcxGridTableViewItemSettings& ItemSettingsOf(const TcxCustomGridOptions* options) {
    return TableViewOf(options)->ItemSettings();
}

// --- Behaviour ---------------------------------------------------------------------------

TcxCustomGridTableView* TcxCustomGridTableOptionsBehavior::TableView() const { return TableViewOf(this); }

void TcxCustomGridTableOptionsBehavior::SetAlwaysShowEditor(bool value) {
    if (Store(alwaysShowEditor_, value)) Changed(0);
}
int TcxCustomGridTableOptionsBehavior::BestFitMaxRecordCount() const {
    return ItemSettingsOf(this).BestFitMaxRecordCount;
}
void TcxCustomGridTableOptionsBehavior::SetBestFitMaxRecordCount(int value) {
    // The limit is applied before the comparison, so -5 is stored as 0 and brings no notification
    // when the value already is 0.
    if (Store(ItemSettingsOf(this).BestFitMaxRecordCount, std::max(value, 0))) Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetCellHints(bool value) {
    if (Store(cellHints_, value)) Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetCopyCaptionsToClipboard(bool value) {
    if (Store(copyCaptionsToClipboard_, value)) Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetDragDropText(bool value) {
    if (Store(dragDropText_, value)) Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetDragFocusing(TcxGridDragFocusing value) {
    if (Store(dragFocusing_, value)) Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetDragHighlighting(bool value) {
    if (Store(dragHighlighting_, value)) Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetDragOpening(bool value) {
    if (Store(dragOpening_, value)) Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetDragScrolling(bool value) {
    if (Store(dragScrolling_, value)) Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetFocusCellOnCycle(bool value) {
    if (Store(focusCellOnCycle_, value)) Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetFocusCellOnTab(bool value) {
    if (!Store(focusCellOnTab_, value)) return;
    // Only the one bit is switched and the site's other keys stay as they are: keys of 5 become 13
    // when the option is turned on and 5 again when it is turned off. Without a site the option is
    // still stored and notified.
    if (TcxGridSite* site = GridView()->Site())
        site->SetKeys(value ? site->Keys() | kWantTab : site->Keys() & ~kWantTab);
    Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetFocusFirstCellOnNewRecord(bool value) {
    if (Store(focusFirstCellOnNewRecord_, value)) Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetGoToNextCellOnEnter(bool value) {
    if (Store(goToNextCellOnEnter_, value)) Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetImmediateEditor(bool value) {
    if (Store(immediateEditor_, value)) Changed(0);
}
bool TcxCustomGridTableOptionsBehavior::IncSearch() const { return ItemSettingsOf(this).IncSearch; }
void TcxCustomGridTableOptionsBehavior::SetIncSearch(bool value) {
    // Compared by hand instead of through Store, because a step has to come between the comparison
    // and the write.
    if (value == IncSearch()) return;
    // A running search is cancelled while IncSearch still reads true, so the cancelling code does
    // not find the feature already off.
    if (!value) TableView()->CancelIncSearch();
    ItemSettingsOf(this).IncSearch = value;
    Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetIncSearchItem(TcxCustomGridTableItem* value) {
    if (Store(incSearchItem_, value)) Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetNavigatorHints(bool value) {
    if (Store(navigatorHints_, value)) Changed(0);
}
void TcxCustomGridTableOptionsBehavior::SetPullFocusing(bool value) {
    if (Store(pullFocusing_, value)) Changed(0);
}

void TcxCustomGridTableOptionsBehavior::Assign(platform::TPersistent* source) {
    // A source of another class gives null, and then only the inherited Assign deals with it. Each
    // setter notifies by itself, so several differing values bring several notifications.
    if (auto* other = dynamic_cast<TcxCustomGridTableOptionsBehavior*>(source)) {
        SetAlwaysShowEditor(other->AlwaysShowEditor());
        SetBestFitMaxRecordCount(other->BestFitMaxRecordCount());
        SetCellHints(other->CellHints());
        SetCopyCaptionsToClipboard(other->CopyCaptionsToClipboard());
        SetDragDropText(other->DragDropText());
        SetDragFocusing(other->DragFocusing());
        SetDragHighlighting(other->DragHighlighting());
        SetDragOpening(other->DragOpening());
        SetDragScrolling(other->DragScrolling());
        SetFocusCellOnCycle(other->FocusCellOnCycle());
        SetFocusCellOnTab(other->FocusCellOnTab());
        SetFocusFirstCellOnNewRecord(other->FocusFirstCellOnNewRecord());
        SetGoToNextCellOnEnter(other->GoToNextCellOnEnter());
        SetImmediateEditor(other->ImmediateEditor());
        SetIncSearch(other->IncSearch());
        // The other view's item is this view's item of the same ID.
        TcxCustomGridTableItem* searched = other->IncSearchItem();
        SetIncSearchItem(searched ? TableView()->FindItemByID(searched->ID()) : nullptr);
        SetNavigatorHints(other->NavigatorHints());
        SetPullFocusing(other->PullFocusing());
    }
    TcxCustomGridOptionsBehavior::Assign(source);
}

// --- Customizing -------------------------------------------------------------------------

bool TcxCustomGridTableOptionsCustomize::ItemFiltering() const { return ItemSettingsOf(this).ItemFiltering; }
void TcxCustomGridTableOptionsCustomize::SetItemFiltering(bool value) {
    // The new value is in place before the view refreshes its filterable items, so the refresh can
    // go by it. The general notification comes last.
    if (!Store(ItemSettingsOf(this).ItemFiltering, value)) return;
    TableViewOf(this)->RefreshFilterableItems();
    Changed(2);
}
bool TcxCustomGridTableOptionsCustomize::ItemGrouping() const { return ItemSettingsOf(this).ItemGrouping; }
void TcxCustomGridTableOptionsCustomize::SetItemGrouping(bool value) {
    if (Store(ItemSettingsOf(this).ItemGrouping, value)) Changed(0);
}
void TcxCustomGridTableOptionsCustomize::SetItemHiding(bool value) {
    if (Store(itemHiding_, value)) Changed(0);
}
bool TcxCustomGridTableOptionsCustomize::ItemMoving() const { return ItemSettingsOf(this).ItemMoving; }
void TcxCustomGridTableOptionsCustomize::SetItemMoving(bool value) {
    if (Store(ItemSettingsOf(this).ItemMoving, value)) Changed(0);
}
bool TcxCustomGridTableOptionsCustomize::ItemSorting() const { return ItemSettingsOf(this).ItemSorting; }
void TcxCustomGridTableOptionsCustomize::SetItemSorting(bool value) {
    if (Store(ItemSettingsOf(this).ItemSorting, value)) Changed(0);
}
void TcxCustomGridTableOptionsCustomize::SetItemsQuickCustomization(bool value) {
    if (Store(itemsQuickCustomization_, value)) Changed(2);
}
void TcxCustomGridTableOptionsCustomize::SetItemsQuickCustomizationMaxDropDownCount(int value) {
    // A negative count is stored as 0, so readers of this setting don't have to expect one.
    if (Store(itemsQuickCustomizationMaxDropDownCount_, std::max(value, 0))) Changed(0);
}
void TcxCustomGridTableOptionsCustomize::SetItemsQuickCustomizationReordering(TcxGridQuickCustomizationReordering value) {
    if (Store(reordering_, value)) Changed(0);
}
bool TcxCustomGridTableOptionsCustomize::SupportsItemsQuickCustomizationReordering() const {
    // Reordering is available at design time whatever the setting. Otherwise qcrEnabled allows it,
    // qcrDefault follows ItemMoving, and any other value forbids it: with qcrDefault and
    // ItemMoving off the result is true in the designer and false at run time.
    return GridView()->HasState(platform::csDesigning) || reordering_ == qcrEnabled || (reordering_ == qcrDefault && ItemMoving());
}

void TcxCustomGridTableOptionsCustomize::Assign(platform::TPersistent* source) {
    // ItemMoving is copied along with the reordering mode because qcrDefault depends on it;
    // copying the mode alone could give another answer in this view.
    if (auto* other = dynamic_cast<TcxCustomGridTableOptionsCustomize*>(source)) {
        SetItemFiltering(other->ItemFiltering());
        SetItemGrouping(other->ItemGrouping());
        SetItemHiding(other->ItemHiding());
        SetItemMoving(other->ItemMoving());
        SetItemSorting(other->ItemSorting());
        SetItemsQuickCustomization(other->ItemsQuickCustomization());
        SetItemsQuickCustomizationMaxDropDownCount(other->ItemsQuickCustomizationMaxDropDownCount());
        SetItemsQuickCustomizationReordering(other->ItemsQuickCustomizationReordering());
    }
    TcxCustomGridOptions::Assign(source);
}

// --- Data --------------------------------------------------------------------------------

void TcxCustomGridTableOptionsData::SetAppending(bool value) {
    if (Store(appending_, value)) Changed(0);
}
void TcxCustomGridTableOptionsData::SetCancelOnExit(bool value) {
    if (Store(cancelOnExit_, value)) Changed(0);
}
void TcxCustomGridTableOptionsData::SetDeleting(bool value) {
    // The navigators are updated only after the value is stored, so that what they show can follow
    // it. An unchanged value skips the update too.
    if (!Store(deleting_, value)) return;
    TableViewOf(this)->UpdateNavigators();
    Changed(0);
}
void TcxCustomGridTableOptionsData::SetDeletingConfirmation(bool value) {
    if (Store(deletingConfirmation_, value)) Changed(0);
}
bool TcxCustomGridTableOptionsData::Editing() const { return ItemSettingsOf(this).Editing; }
void TcxCustomGridTableOptionsData::SetEditing(bool value) {
    if (value == Editing()) return;
    TcxCustomGridTableView* view = TableViewOf(this);
    // Editing is turned off in steps: the item being edited is released while the setting still
    // allows editing, then the flag changes, and then the navigators are updated from the new
    // state. Clearing the flag first would leave an active edit under a setting that forbids it.
    if (!value) view->SetEditingItem(nullptr);
    ItemSettingsOf(this).Editing = value;
    view->UpdateNavigators();
    Changed(1);
}
void TcxCustomGridTableOptionsData::SetInserting(bool value) {
    // Goes the same way as deleting: store, update the navigators, notify.
    if (!Store(inserting_, value)) return;
    TableViewOf(this)->UpdateNavigators();
    Changed(0);
}

void TcxCustomGridTableOptionsData::Assign(platform::TPersistent* source) {
    // SetEditing may end an edit in progress in this view, so assigning from a view with editing
    // off does more than copy a flag.
    if (auto* other = dynamic_cast<TcxCustomGridTableOptionsData*>(source)) {
        SetAppending(other->Appending());
        SetCancelOnExit(other->CancelOnExit());
        SetDeleting(other->Deleting());
        SetDeletingConfirmation(other->DeletingConfirmation());
        SetEditing(other->Editing());
        SetInserting(other->Inserting());
    }
    TcxCustomGridOptionsData::Assign(source);
}

// --- Selection ---------------------------------------------------------------------------

bool TcxCustomGridTableOptionsSelection::CellSelect() const { return ItemSettingsOf(this).CellSelect; }
void TcxCustomGridTableOptionsSelection::SetCellSelect(bool value) {
    if (value == CellSelect()) return;
    // The flag is written before the focus moves, so the focusing calls already run under the new
    // setting. Turning cell selection on gives the focus to the leading item, and turning it off
    // leaves no item focused.
    ItemSettingsOf(this).CellSelect = value;
    TcxCustomGridTableView* view = TableViewOf(this);
    if (value)
        view->FocusLeadingItem();
    else
        view->SetFocusedItem(nullptr);
    Changed(0);
}
void TcxCustomGridTableOptionsSelection::SetHideFocusRectOnExit(bool value) {
    if (Store(hideFocusRectOnExit_, value)) Changed(1);
}
void TcxCustomGridTableOptionsSelection::SetHideSelection(bool value) {
    if (Store(hideSelection_, value)) Changed(1);
}
void TcxCustomGridTableOptionsSelection::SetInvertSelect(bool value) {
    if (Store(invertSelect_, value)) Changed(1);
}
bool TcxCustomGridTableOptionsSelection::MultiSelect() const { return ItemSettingsOf(this).MultiSelect; }
void TcxCustomGridTableOptionsSelection::SetMultiSelect(bool value) {
    if (value == MultiSelect()) return;
    ItemSettingsOf(this).MultiSelect = value;
    // The value lives in two places, the view's item settings and the data controller, and must be
    // changed in both. Writing only the settings field would leave the controller selecting by the
    // old mode. Without a controller just the settings take the value.
    if (TcxGridDataController* controller = TableViewOf(this)->GridDataController()) controller->SetMultiSelect(value);
    Changed(0);
}
void TcxCustomGridTableOptionsSelection::SetUnselectFocusedRecordOnExit(bool value) {
    if (Store(unselectFocusedRecordOnExit_, value)) Changed(0);
}

void TcxCustomGridTableOptionsSelection::DefineProperties(platform::TFiler* filer) {
    Derive::DefineProperties(filer);
    // A stream that holds "HideFocusRect" is read into HideFocusRectOnExit through its setter.
    // There is no write handler and the last argument says there is no data to write, so the name
    // is accepted when loading but not saved.
    filer->DefineProperty(
        "HideFocusRect", [this](platform::TReader& reader) { SetHideFocusRectOnExit(reader.ReadBoolean()); }, nullptr,
        false);
}

void TcxCustomGridTableOptionsSelection::Assign(platform::TPersistent* source) {
    // Two of these setters reach beyond the options: SetCellSelect moves or clears the focused
    // item, and SetMultiSelect passes the mode on to the data controller. Both do so only when the
    // value differs.
    if (auto* other = dynamic_cast<TcxCustomGridTableOptionsSelection*>(source)) {
        SetCellSelect(other->CellSelect());
        SetHideFocusRectOnExit(other->HideFocusRectOnExit());
        SetHideSelection(other->HideSelection());
        SetInvertSelect(other->InvertSelect());
        SetMultiSelect(other->MultiSelect());
        SetUnselectFocusedRecordOnExit(other->UnselectFocusedRecordOnExit());
    }
    TcxCustomGridOptionsSelection::Assign(source);
}

// --- View --------------------------------------------------------------------------------

bool TcxCustomGridTableOptionsView::CellAutoHeight() const { return ItemSettingsOf(this).CellAutoHeight; }
void TcxCustomGridTableOptionsView::SetCellAutoHeight(bool value) {
    if (Store(ItemSettingsOf(this).CellAutoHeight, value)) Changed(2);
}
void TcxCustomGridTableOptionsView::SetCellEndEllipsis(bool value) {
    if (Store(cellEndEllipsis_, value)) Changed(1);
}
int TcxCustomGridTableOptionsView::CellTextMaxLineCount() const { return ItemSettingsOf(this).CellTextMaxLineCount; }
void TcxCustomGridTableOptionsView::SetCellTextMaxLineCount(int value) {
    // Negative line counts become 0 before the comparison, as with the other counts here.
    if (Store(ItemSettingsOf(this).CellTextMaxLineCount, std::max(value, 0))) Changed(2);
}
void TcxCustomGridTableOptionsView::SetFocusRect(bool value) {
    if (Store(focusRect_, value)) Changed(1);
}
void TcxCustomGridTableOptionsView::SetItemCaptionAutoHeight(bool value) {
    // This setter calls ItemCaptionAutoHeightChanged where the others call Changed, so the
    // reaction to this option is decided there.
    if (Store(itemCaptionAutoHeight_, value)) ItemCaptionAutoHeightChanged();
}
void TcxCustomGridTableOptionsView::SetItemCaptionEndEllipsis(bool value) {
    if (Store(itemCaptionEndEllipsis_, value)) Changed(1);
}
void TcxCustomGridTableOptionsView::SetNavigator(bool value) {
    if (Store(navigator_, value)) Changed(2);
}
void TcxCustomGridTableOptionsView::SetNavigatorOffset(int value) {
    // The offset can't be negative: a value of -10 is stored as 0.
    if (Store(navigatorOffset_, std::max(value, 0))) Changed(2);
}

std::string TcxCustomGridTableOptionsView::NoDataToDisplayInfoText() const {
    // The default text is looked up at each call and not kept in the field, so a changed resource
    // string shows up as long as no text of its own is set.
    return IsNoDataToDisplayInfoTextStored() ? noDataToDisplayInfoText_ : cxGetGridString(scxGridNoDataInfoText);
}

bool TcxCustomGridTableOptionsView::IsNoDataToDisplayInfoTextStored() const {
    // Two conditions make a text worth storing: it was assigned, and it differs from the default.
    // Assigning a text equal to the current default sets the flag but still counts as not stored.
    return noDataTextAssigned_ && noDataToDisplayInfoText_ != cxGetGridString(scxGridNoDataInfoText);
}

void TcxCustomGridTableOptionsView::SetNoDataToDisplayInfoText(const std::string& value) {
    // The flag is tested along with the text, so the first assignment is recorded even when the
    // value equals what the field already holds.
    if (noDataTextAssigned_ && value == noDataToDisplayInfoText_) return;
    noDataToDisplayInfoText_ = value;
    noDataTextAssigned_ = true;
    Changed(1);
}

void TcxCustomGridTableOptionsView::SetShowEditButtons(TcxGridShowEditButtons value) {
    if (Store(showEditButtons_, value)) Changed(2);
}
void TcxCustomGridTableOptionsView::SetShowItemFilterButtons(TcxGridShowItemFilterButtons value) {
    if (Store(showItemFilterButtons_, value)) Changed(2);
}

void TcxCustomGridTableOptionsView::Assign(platform::TPersistent* source) {
    // Options kept in the item settings and those kept in this object are copied alike, since the
    // getters and setters hide where a value lives.
    if (auto* other = dynamic_cast<TcxCustomGridTableOptionsView*>(source)) {
        SetCellAutoHeight(other->CellAutoHeight());
        SetCellEndEllipsis(other->CellEndEllipsis());
        SetCellTextMaxLineCount(other->CellTextMaxLineCount());
        SetFocusRect(other->FocusRect());
        SetItemCaptionAutoHeight(other->ItemCaptionAutoHeight());
        SetItemCaptionEndEllipsis(other->ItemCaptionEndEllipsis());
        SetNavigator(other->Navigator());
        SetNavigatorOffset(other->NavigatorOffset());
        // NoDataToDisplayInfoText returns the default when no text is stored. Copying that would
        // mark it as assigned here and stop this view from following the resource string, so only
        // a text of the source's own is passed on.
        if (other->IsNoDataToDisplayInfoTextStored()) SetNoDataToDisplayInfoText(other->NoDataToDisplayInfoText());
        SetShowEditButtons(other->ShowEditButtons());
        SetShowItemFilterButtons(other->ShowItemFilterButtons());
    }
    TcxCustomGridOptionsView::Assign(source);
}

}  // namespace grid
