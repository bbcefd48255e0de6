// What a table-like view offers others: the navigator and filter-control
// interfaces, the copy to the clipboard, the selection-drawing rules and
// the events it raises.
#include <functional>

#include "ui/controls/lists/navigator_view_info.h"

#include "platform/user/clipboard.h"
#include "ui/controls/filter/filter_builder_dialog.h"
#include "ui/controls/filter/filter_dialog.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/rows/row_engine.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/table_view_info.h"
#include "ui/grid/table/view_filtering.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

// --- Navigator ---------------------------------------------------------------------------

// What the navigator buttons ask of the control that shows them: the view
// and its site.
class TcxCustomGridTableView::NavigatorHost : public controls::IcxNavigatorOwner {
public:
    // The view owns this host and hands out its pointer, so the plain back pointer is valid for as
    // long as the host lives.
    explicit NavigatorHost(TcxCustomGridTableView* view) : view_(view) {}
    void ButtonSettingChanged(controls::TcxNavigatorChangeType) override {
        // The buttons can still report changes while the view is being destroyed. A layout started
        // then would work on parts that are already gone, so the report is dropped.
        if (!view_->IsDestroying()) view_->Changed(vcLayout);
    }
    // Where the view info placed the buttons.
    platform::TRect HostBounds() override {
        // The rectangle stays empty when the view has no view info, or one that is not a table
        // view info, because the cast gives null in both cases.
        platform::TRect r{};
        if (auto* viewInfo = dynamic_cast<TcxCustomGridTableViewInfo*>(view_->ViewInfo()))
            viewInfo->GetNavigatorBounds(r);
        return r;
    }
    controls::TcxCustomNavigatorButtons* HostButtons() override { return view_->NavigatorButtons(); }
    // Before the view has a site there is no canvas to give, so callers must expect null here, as
    // they must from HostControl and HostLookAndFeel.
    foundation::TcxCanvas* HostCanvas() override { return view_->Site() ? view_->Site()->Canvas() : nullptr; }
    platform::TWinControl* HostControl() override { return view_->Site(); }
    bool HostFocused() override { return view_->IsFocused(); }
    foundation::TcxLookAndFeel* HostLookAndFeel() override {
        return view_->GridControl() ? view_->GridControl()->LookAndFeel() : nullptr;
    }
    platform::TComponent* HostOwner() override { return view_; }
    bool HostShowsHints() override { return view_->TableOptionsBehavior()->NavigatorHints(); }
    bool HostTabStop() override { return false; }
    void AfterButtonAction() override {}
    void RelayoutButtons() override {
        if (!view_->IsDestroying()) view_->Changed(vcSize);
    }

private:
    TcxCustomGridTableView* view_;
};

TcxCustomGridTableView::TcxCustomGridTableView(platform::TComponent* owner)
    : Derive(owner), navigatorNotifier_(std::make_unique<controls::TcxNavigatorControlNotifier>()) {}

// The buttons go first, while the host and the notifier they may work with still exist. During
// their destruction NavigatorButtons() already returns null, since reset clears the pointer before
// it deletes the object.
TcxCustomGridTableView::~TcxCustomGridTableView() { navigatorButtons_.reset(); }

// The host is made on the first request and the same object is returned from then on. The view
// keeps ownership, so callers must neither delete the pointer nor hold it longer than the view.
controls::IcxNavigatorOwner* TcxCustomGridTableView::NavigatorOwner() {
    if (!navigatorHost_) navigatorHost_ = std::make_unique<NavigatorHost>(this);
    return navigatorHost_.get();
}

namespace {

// Bits of the mask AllowedOperations() returns, so they must agree with the values the data
// controller uses. For example, a mask of 5 allows append (1) and edit (4) but neither delete (2)
// nor insert (8).
constexpr int kAppend = 1, kDelete = 2, kEdit = 4, kInsert = 8;

// Without a data controller no operation is allowed. Callers that go on to use the controller rely
// on this null test having been made.
bool Allowed(TcxCustomGridTableView* view, int operation) {
    TcxGridDataController* controller = view->GridDataController();
    return controller && (controller->AllowedOperations() & operation) != 0;
}

}  // namespace

bool TcxCustomGridTableView::AppendAllowed() {
    // Appending is a kind of inserting: with Inserting off, the Appending option has no effect.
    // The view's options and the data controller must all agree.
    return TableOptionsData()->Inserting() && TableOptionsData()->Appending() && Allowed(this, kAppend);
}
bool TcxCustomGridTableView::DeleteAllowed() {
    // The order matters: Allowed() is false without a data controller, so RowTotal() is only
    // reached when there is one. An empty view has nothing to delete.
    return TableOptionsData()->Deleting() && Allowed(this, kDelete) && GridDataController()->RowTotal() > 0;
}
bool TcxCustomGridTableView::EditAllowed() { return TableOptionsData()->Editing() && Allowed(this, kEdit); }
bool TcxCustomGridTableView::InsertAllowed() { return TableOptionsData()->Inserting() && Allowed(this, kInsert); }
// Active means that a data controller exists. It says nothing about whether there are records.
bool TcxCustomGridTableView::DataActive() { return GridDataController() != nullptr; }
bool TcxCustomGridTableView::AtFirstRecord() {
    TcxGridDataController* controller = GridDataController();
    return controller && controller->IsAtFirstRecord();
}
bool TcxCustomGridTableView::BookmarkSaved() {
    TcxGridDataController* controller = GridDataController();
    return controller && controller->HasBookmark();
}
bool TcxCustomGridTableView::InEditState() {
    TcxGridDataController* controller = GridDataController();
    return controller && controller->IsEditing();
}
bool TcxCustomGridTableView::AtLastRecord() {
    TcxGridDataController* controller = GridDataController();
    return controller && controller->IsAtLastRecord();
}
void TcxCustomGridTableView::DropBookmark() {
    TcxGridDataController* controller = GridDataController();
    // Returning early when no bookmark is set spares the navigators an update that would change
    // nothing.
    if (!controller || !controller->HasBookmark()) return;
    controller->DropBookmark();
    UpdateNavigators();
}

// The buttons move and change records as the keys do, through the table
// controller: the records it may not focus are passed over, a delete is
// confirmed when the options ask for it, a new record focuses its first
// cell when they ask for that.
void TcxCustomGridTableView::PerformButtonAction(int buttonIndex) {
    TcxGridDataController* data = GridDataController();
    TcxCustomGridTableController* controller = TableController();
    // Both controllers are needed: the table controller moves the focus and makes or deletes
    // records, while the data controller edits, posts, cancels and keeps the bookmark.
    if (!data || !controller) return;
    switch (buttonIndex) {
        case controls::NBDI_FIRST: controller->FocusLeadingRecord(true); break;
        case controls::NBDI_PRIORPAGE: controller->FocusPageUp(true); break;
        case controls::NBDI_PRIOR: controller->GoToPrevRecord(); break;
        // Never appends: at the last record it stays there.
        case controls::NBDI_NEXT: {
            // The flag belongs to the table controller and is also used outside this button, so
            // the value found is put back, not simply true. A view that had appending switched off
            // keeps it off, and an exception in the move does not leave it changed.
            const bool appending = controller->AppendingAllowed();
            controller->SetAppendingAllowed(false);
            Finally restore{[controller, appending] { controller->SetAppendingAllowed(appending); }};
            controller->GoToNextRecord();
            break;
        }
        case controls::NBDI_NEXTPAGE: controller->FocusPageDown(true); break;
        case controls::NBDI_LAST: controller->FocusTrailingRecord(); break;
        case controls::NBDI_INSERT:
            // RunButton passes any index straight here, so the permission is checked at this point
            // and does not depend on the button having been disabled. Append and delete do the
            // same.
            if (InsertAllowed()) controller->CreateNewRecord(false);
            break;
        case controls::NBDI_APPEND:
            if (AppendAllowed()) controller->CreateNewRecord(true);
            break;
        case controls::NBDI_DELETE:
            if (DeleteAllowed()) controller->DeleteSelection();
            break;
        case controls::NBDI_EDIT:
            // The record enters the edit state before the focused item opens its editor. Without a
            // focused item only the data controller is asked to edit.
            data->Edit();
            if (focusedItem_) focusedItem_->SetItemEditing(true);
            break;
        case controls::NBDI_POST:
            // The open editor's value must reach the record before the record is posted. In the
            // opposite order, the text just typed would not be part of what is posted.
            UpdateEditorValue();
            data->Post();
            break;
        case controls::NBDI_CANCEL: data->Cancel(); break;
        case controls::NBDI_REFRESH: data->Refresh(); break;
        case controls::NBDI_SAVEBOOKMARK: data->SaveBookmark(); break;
        case controls::NBDI_GOTOBOOKMARK: data->GotoBookmark(); break;
        // No item is named, so ShowFilterDialog passes over the simple dialog and goes to the
        // filter builder, unless one of the two events handles the request first.
        case controls::NBDI_FILTER: ShowFilterDialog(nullptr); break;
        default: break;
    }
}

// --- Filter control ----------------------------------------------------------------------

std::string TcxCustomGridTableView::GetCaption(int index) { return FilterableItemAt(index)->AlternateCaptionOrCaption(); }

data::TcxFilterCriteria* TcxCustomGridTableView::GetCriteria() {
    // The result points at the data controller's own filter, not at a copy, so whatever the filter
    // control changes there is changed in the view's filter.
    TcxGridDataController* controller = GridDataController();
    return controller ? &controller->Filter() : nullptr;
}

// The index counts filterable items only, so it can differ from the item's own Index(). The list
// may be remade after items change, so a position should not be kept; the ID from GetItemLinkID
// identifies the item itself.
platform::TObject* TcxCustomGridTableView::GetItemLink(int index) { return FilterableItemAt(index); }
int TcxCustomGridTableView::GetItemLinkID(int index) { return FilterableItemAt(index)->ID(); }
std::string TcxCustomGridTableView::GetItemLinkName(int index) { return FilterableItemAt(index)->Name(); }

// Items are unbound: no data source names their fields.
std::string TcxCustomGridTableView::GetFieldName(int index) {
    // Called only for its range check: a bad index raises here as it does in the other accessors,
    // instead of quietly giving an empty name.
    FilterableItemAt(index);
    return {};
}

editors::TcxCustomEditProperties* TcxCustomGridTableView::GetProperties(int index) {
    return FilterableItemAt(index)->ResolvedProperties();
}

data::TcxValueTypeClass TcxCustomGridTableView::GetValueType(int index) {
    TcxGridItemDataBinding* binding = FilterableItemAt(index)->DataBinding();
    return binding ? binding->ValueTypeClass() : nullptr;
}

// --- Filter dialogs ----------------------------------------------------------------------

void TcxCustomGridTableView::ShowFilterDialog(TcxCustomGridTableItem* item) {
    // The handler comes before everything else and also sees requests without an item, where it
    // receives null. When it reports the dialog as done, the filter is not touched here.
    if (DoFilterDialogShow(item)) return;
    TcxGridDataController* controller = GridDataController();
    TcxCustomGrid* grid = GridControl();
    foundation::TcxLookAndFeel* lookAndFeel = grid ? grid->LookAndFeel() : nullptr;
    platform::TFont* font = grid ? grid->Font() : nullptr;
    // The simple dialog edits the conditions of one item, so it needs an item and a filter that
    // fits its form. In the other cases the builder, which works on the whole filter, is used.
    if (!item || controls::CriteriaNeedFilterBuilder(&controller->Filter())) {
        if (DoFilterCustomization()) return;
        // The builder gets this view as its filter control and reports through the callback.
        // Activating and remembering the filter is therefore done in ApplyFilterControlResult and
        // not after this call.
        controls::ShowFilterControlDialog(this, lookAndFeel, foundation::clStyleNone,
                                          [this](platform::TObject*) { ApplyFilterControlResult(); },
                                          OnFilterControlDialogShow, std::string(), font);
        return;
    }
    // Only an accepted dialog activates the filter and adds it to the recently used ones. When the
    // dialog returns false, neither happens.
    if (controls::ShowCustomFilterDialog(&controller->Filter(), item, item->ResolvedProperties(),
                                         item->AlternateCaptionOrCaption(),
                                         item->DataBinding() ? item->DataBinding()->ValueTypeClass() : nullptr,
                                         lookAndFeel, font)) {
        controller->Filter().SetActive(true);
        filtering_->AddCurrentFilterToMRU();
    }
}

void TcxCustomGridTableView::ApplyFilterControlResult() {
    data::TcxDataFilterCriteria& filter = GridDataController()->Filter();
    // A filter the user has emptied is not switched on, since it has no conditions to apply. The
    // call that remembers the filter is made either way.
    if (!filter.Empty()) filter.SetActive(true);
    filtering_->AddCurrentFilterToMRU();
}

// --- Clipboard ---------------------------------------------------------------------------

void TcxCustomGridTableView::GetItemsForClipboard(std::vector<TcxCustomGridTableItem*>& list, bool) {
    // The flag is ignored here: the visible items are copied, in their visible order. A view that
    // copies by other rules overrides this method.
    GetVisibleItemsList(list);
}

// The columns are collected once, so the caption line and the record lines have the same items in
// the same order. Lines are all written with an ending, and the last ending is cut off at the end.
std::string TcxCustomGridTableView::ClipboardText(bool allRecords) {
    std::vector<TcxCustomGridTableItem*> items;
    GetItemsForClipboard(items, false);
    std::string text;
    // A TAB goes before each text but the first, so three items give "A", TAB, "B", TAB, "C" and
    // then CR LF. Without items the line is just its ending.
    auto appendLine = [&](const std::function<std::string(TcxCustomGridTableItem*)>& textOf) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) text += '\t';
            text += textOf(items[i]);
        }
        text += "\r\n";
    };
    if (TableOptionsBehavior()->CopyCaptionsToClipboard())
        appendLine([](TcxCustomGridTableItem* item) { return item->AlternateCaptionOrCaption(); });
    TcxGridDataController* controller = GridDataController();
    TcxCustomGrid* grid = GridControl();
    // The grid is held in an update while the rows are read. The view may have no grid, so each
    // bracket call is guarded.
    if (grid) grid->BeginUpdate();
    try {
        const int groupLevels = controller->Groups().GroupingItemTotal();
        controller->ForEachRow(!allRecords, [&](int row, const data::TcxRowDescription& description) {
            // Levels count from 0 and group rows come above the records. With two grouping items,
            // rows of level 0 and 1 are group rows and a row of level 2 is a record. A group row
            // gives one text on its own line, not one text per item.
            if (description.Level < groupLevels) {
                text += controller->ResolveRowItem(row, 0);
                text += "\r\n";
            } else
                appendLine([&](TcxCustomGridTableItem* item) {
                    return controller->GetDisplayText(description.RecordIndex, item->Index());
                });
            return true;
        });
    } catch (...) {
        // The update must also end when a display text raises, for instance from an event handler;
        // otherwise the grid would stay locked.
        if (grid) grid->EndUpdate();
        throw;
    }
    if (grid) grid->EndUpdate();
    // Removes one line ending, the one after the last line. The size test comes first because the
    // size is unsigned: for an empty text, size minus 2 would wrap to a huge position.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    return text;
}

void TcxCustomGridTableView::CopyToClipboard(bool allRecords) {
    // The handle is read only when the grid already has one; otherwise null is passed. The text is
    // complete before the clipboard call begins, so an exception while building it leaves the
    // clipboard as it was.
    TcxCustomGrid* grid = GridControl();
    platform::CopyTextToClipboard(grid && grid->HandleAllocated() ? grid->Handle() : nullptr,
                                  ClipboardText(allRecords));
}

// --- Selection drawing -------------------------------------------------------------------

bool TcxCustomGridTableView::IsSelectionShown() {
    return HasInputFocus() || !TableOptionsSelection()->HideSelection();
}

bool TcxCustomGridTableView::IsRecordSelectionActive(TcxCustomGridRecord* record) {
    // The null test on the record matters: when there is no always active record, a null record
    // would otherwise compare equal to it and count as active.
    return HasInputFocus() || (record && record == TableViewData()->AlwaysActiveRecord());
}

bool TcxCustomGridTableView::IsRecordFocusedNow(TcxCustomGridRecord* record) {
    // A record can be focused within its own view while another view of the grid, such as a
    // detail, has the focus. Both must hold for it to be the focused record now.
    return record && record->Focused() && GridControl() && GridControl()->FocusedView() == this;
}

bool TcxCustomGridTableView::IsRecordDrawnSelected(TcxCustomGridRecord* record) {
    if (!record) return false;
    // The always active record is drawn selected whatever its selection state and whichever view
    // is focused. Null was ruled out above, so it cannot match a missing one.
    if (record == TableViewData()->AlwaysActiveRecord()) return true;
    // With single selection the mark disappears when the focus moves to another view of the grid.
    // With multiple selection it stays, so the chosen records remain visible.
    return record->GetSelected() &&
           ((GridControl() && GridControl()->FocusedView() == this) || TableOptionsSelection()->MultiSelect());
}

// Decides whether a cell takes part in the drawing of its record's selection. With InvertSelect,
// every cell but the focused one does. Without it, single selection marks the focused cell alone,
// and multiple selection marks all cells. In these last two cases a focused cell that is being
// edited is left out.
bool TcxCustomGridTableView::IsCellSelectable(TcxCustomGridRecord* record, TcxCustomGridTableItem* item) {
    // Where single cells cannot be focused, as in a record without cells, there is no focused cell
    // to set apart, so the whole record follows its selection.
    if (!record || !record->HasCells() || !record->CanFocusCellsInView()) return true;
    const bool focusedCell = item && item == focusedItem_ && record->Focused();
    if (TableOptionsSelection()->InvertSelect()) return !focusedCell;
    if (!TableOptionsSelection()->MultiSelect() && !focusedCell) return false;
    return !(focusedCell && editingItem_ == item);
}

bool TcxCustomGridTableView::IsCellDrawnSelected(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                                 platform::TObject*, platform::TObject*) {
    // The value and the cell are not used by this rule; they are there for views that override it.
    // HideSelection takes effect through IsSelectionShown, so it also covers the always active
    // record once input focus is lost.
    return IsRecordDrawnSelected(record) && IsCellSelectable(record, item) && IsSelectionShown();
}

// --- Events ------------------------------------------------------------------------------

void TcxCustomGridTableView::DoInitFilteringDateRanges(TcxCustomGridTableItem* item) {
    // The handler gets the item's own ranges and changes them in place; nothing is copied back
    // afterwards.
    if (OnInitFilteringDateRanges) OnInitFilteringDateRanges(this, item, &item->FilteringDateRanges());
}

void TcxCustomGridTableView::DoInitGroupingDateRanges(TcxCustomGridTableItem* item) {
    if (OnInitGroupingDateRanges) OnInitGroupingDateRanges(this, item, &item->GroupingDateRanges());
}

bool TcxCustomGridTableView::DoCanSelectRecord(int row) {
    // Without a handler the answer is given before the row's record is looked up, which keeps
    // selecting many rows cheap.
    if (!OnCanSelectRecord) return true;
    bool allow = true;
    OnCanSelectRecord(this, TableViewData()->Records(row), allow);
    return allow;
}

bool TcxCustomGridTableView::DoCanFocusRecord(TcxCustomGridRecord* record) {
    if (!OnCanFocusRecord) return true;
    // Allowed unless the handler says otherwise, so a handler that ignores some records does not
    // block them.
    bool allow = true;
    OnCanFocusRecord(this, record, allow);
    return allow;
}

void TcxCustomGridTableView::DoFocusedRecordChanged(int previousRow, int focusedRow, int previousRecord,
                                                    int focusedRecord, bool newItemRecordFocusingChanged) {
    if (!OnFocusedRecordChanged) return;
    TcxCustomGridTableViewData* viewData = TableViewData();
    // A negative row means that no ordinary row is focused. It may still be the new item row,
    // which has no row index of its own and is looked up separately below.
    TcxCustomGridRecord* focused = focusedRow >= 0 ? viewData->Records(focusedRow) : nullptr;
    if (!focused && GridDataController()->IsNewItemRowFocused()) focused = viewData->NewItemRecord();
    // When the record index is unchanged, only the row may have moved, for example after sorting.
    // If record 7 went from row 2 to row 5, Records(2) would now be a different record, so the
    // focused one is passed as the previous one too.
    TcxCustomGridRecord* previous =
        previousRecord == focusedRecord ? focused : (previousRow >= 0 ? viewData->Records(previousRow) : nullptr);
    OnFocusedRecordChanged(this, previous, focused, newItemRecordFocusingChanged);
}

bool TcxCustomGridTableView::DoEditing(TcxCustomGridTableItem* item) {
    bool allow = true;
    if (OnEditing) OnEditing(this, item, allow);
    return allow;
}

void TcxCustomGridTableView::DoEditChanged(TcxCustomGridTableItem* item) {
    if (OnEditChanged) OnEditChanged(this, item);
}

void TcxCustomGridTableView::DoEditValueChanged(TcxCustomGridTableItem* item) {
    if (OnEditValueChanged) OnEditValueChanged(this, item);
}

void TcxCustomGridTableView::DoFocusedItemChanged(TcxCustomGridTableItem* previous, TcxCustomGridTableItem* focused) {
    if (OnFocusedItemChanged) OnFocusedItemChanged(this, previous, focused);
}

bool TcxCustomGridTableView::DoFilterCustomization() {
    // Starts as false, so without a handler, or with one that leaves it alone, the filter builder
    // opens.
    bool done = false;
    if (OnFilterCustomization) OnFilterCustomization(this, done);
    return done;
}

bool TcxCustomGridTableView::DoFilterDialogShow(TcxCustomGridTableItem* item) {
    bool done = false;
    if (OnFilterDialogShow) OnFilterDialogShow(this, item, done);
    return done;
}

void TcxCustomGridTableView::DoGetDragDropText(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                                               std::string& text) {
    // Any text passed in is replaced by the cell's display text, or by an empty one when the
    // record or the item is missing. The handler runs last in both cases, so it can change the
    // default but must be ready for null arguments.
    text = record && item ? GridDataController()->GetDisplayText(record->DataRecordIndex(), item->Index())
                          : std::string();
    if (OnGetDragDropText) OnGetDragDropText(this, record, item, text);
}

void TcxCustomGridTableView::DoSelectionChanged() {
    if (OnSelectionChanged) OnSelectionChanged(this);
}

void TcxCustomGridTableView::DoTopRecordIndexChanged() {
    if (OnTopRecordIndexChanged) OnTopRecordIndexChanged(this);
}

}  // namespace grid
