// The in-place editing of a table-like view: showing, placing, loading,
// posting and hiding the editor of the focused cell, the keys of the open
// editor, and the timer that opens the editor after a click.
#include "ui/grid/table/editing_controller.h"

#include "platform/rtl/exceptions.h"
#include "platform/user/keys.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_scopes.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/inplace_edit_list.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/timers.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/table_view_data.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/data_cell_view_info.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/view/grid_site.h"

namespace grid {

using platform::TRect;
using platform::TShiftState;

namespace {

// Parks the editor out of sight while its cell is not fully shown.
constexpr int kParkedLeft = 30000;

}  // namespace

// The controller must already be attached to its view and grid control, because the editor list is
// built from them here. edit_ only points at an editor obtained from that list and is not deleted
// in this class: hiding detaches it, so the list can hand it out again.
TcxGridEditingController::TcxGridEditingController(TcxCustomGridTableController* controller)
    : controller_(controller),
      editList_(std::make_unique<editors::TcxInplaceEditList>(controller->GridView()->GridControl())) {}

// The events come off while the controller is still whole, which also gives the item's properties
// their own change handlers back. An editor that outlived this step with its events attached would
// call into a destroyed object.
TcxGridEditingController::~TcxGridEditingController() {
    StopEditShowingTimer();
    if (edit_) UnassignEditEvents();
    edit_ = nullptr;
}

TcxCustomGridTableView* TcxGridEditingController::GridView() const { return controller_->GridView(); }

// Looks the cell up afresh on each call instead of keeping a pointer. The result is null when
// there is no focused record, when that record has no view info, or when no item is being edited,
// so callers have to test it.
TcxGridTableDataCellViewInfo* TcxGridEditingController::EditCell() {
    TcxCustomGridRecord* record = controller_->FocusedRecord();
    TcxCustomGridRecordViewInfo* viewInfo = record ? record->RecordViewInfo() : nullptr;
    return viewInfo && editingItem_ ? viewInfo->GetCellViewInfoOfColumn(editingItem_) : nullptr;
}

// A partly clipped cell counts as not visible: with a cell from 0 to 100 across and a visible area
// from 0 to 80, the right edge fails the test and no editor is opened or moved there.
bool TcxGridEditingController::IsEditCellFullyVisible(TcxGridTableDataCellViewInfo* cell) {
    if (!cell || !cell->GetVisible()) return false;
    TRect area;
    cell->GetVisibleAreaBounds(area);
    // An empty area is taken as no clipping at all, not as a hidden cell.
    if (platform::IsRectEmpty(&area)) return true;
    const TRect& bounds = cell->CellBounds;
    return bounds.Left >= area.Left && bounds.Top >= area.Top && bounds.Right <= area.Right &&
           bounds.Bottom <= area.Bottom;
}

// --- The editing item --------------------------------------------------------------------

void TcxGridEditingController::SetEditingItem(TcxCustomGridTableItem* item) {
    // The flag stops a nested call, for example one caused by the focus change below, from
    // switching the item again halfway through. ShowEdit reads it too, to tell an item just being
    // set from one whose editor is already open.
    if (item == editingItem_ || editingItemSetting_) return;
    editors::TcxFlagScope setting(editingItemSetting_, true);
    TcxCustomGridTableView* view = GridView();
    if (item) {
        // The refusals come before HideEdit, so an item that may not be edited does not close the
        // present editor from here. The focus is read back after it is set, because the move need
        // not have succeeded.
        if (!CanEditItem(item)) return;
        controller_->SetFocusedItem(item);
        if (view->FocusedItem() != item) return;
    }
    // The former editor is closed without posting its value. With a null item this is all that
    // happens, apart from telling the view that nothing is being edited.
    HideEdit(false);
    editingItem_ = item;
    view->AssignEditingItem(item);
    if (!item) return;
    try {
        // When the call comes from ShowEdit, preparing_ is set and this nested attempt returns
        // false at once; the outer ShowEdit goes on to create the editor. Called from elsewhere,
        // such as the timer, this is the call that creates and activates it.
        ShowEditOfItem(item);
    } catch (...) {
        editingItem_ = nullptr;
        view->AssignEditingItem(nullptr);
        throw;
    }
    // Without an editor the item must not stay marked as edited. While preparing_ is set a missing
    // editor is normal, since the outer ShowEdit has yet to create it, so the mark is kept.
    if (!preparing_ && !edit_) {
        editingItem_ = nullptr;
        view->AssignEditingItem(nullptr);
    }
}

// Both the item and the view have a say; the view is asked only if the item agrees.
bool TcxGridEditingController::CanEditItem(TcxCustomGridTableItem* item) {
    return item->CanStartEditing() && GridView()->DoEditing(item);
}

// Needs a non-null editingItem_. Its callers make sure of that through CanInitEditValue.
platform::Variant TcxGridEditingController::GetEditingItemValue() {
    return GridView()->GridDataController()->GetEditValue(editingItem_->Index());
}

void TcxGridEditingController::SetEditingItemValue(TcxCustomGridTableItem* item, const platform::Variant& value) {
    GridView()->GridDataController()->SetEditValue(item->Index(), value);
}

bool TcxGridEditingController::CanEditCurrentItem() {
    TcxGridDataController* data = GridView()->GridDataController();
    return editingItem_ && data->EditItem(editingItem_->Index());
}

// --- Showing -----------------------------------------------------------------------------

bool TcxGridEditingController::ShowEdit(TcxCustomGridTableItem* item, bool reactivate) {
    // Gets the editor ready but does not activate it. On true, edit_ is set and the caller
    // activates it in the way that fits: in place, by a key or by the mouse. On false nothing may
    // be activated, even though an editor may already be open and focused.
    controller_->SetEditorCheckPostponed(false);
    if (preparing_ || hiding_ || !item || !controller_->FocusedRecord()) return false;
    editors::TcxFlagScope preparing(preparing_, true);
    TcxCustomGridTableView* view = GridView();
    TcxGridSite* site = view->Site();
    // The editor of this item is already chosen. It is worth activating again only for a mouse
    // click (reactivate) or when the focus sits on the site instead of the editor; otherwise false
    // keeps a focused editor from being activated a second time.
    if (item == editingItem_ && !editingItemSetting_) {
        const bool result = edit_ && (reactivate || (site && site->Focused() && !edit_->Focused()));
        if (result)
            if (TcxCustomGridRecord* record = controller_->FocusedRecord()) record->Invalidate(item);
        return result;
    }
    if (!site || !site->Focused()) return false;
    if (item != editingItem_) {
        // Runs with preparing_ set, so it only moves the focus, closes the old editor and records
        // the item. A differing editingItem_ afterwards means that the change was refused.
        SetEditingItem(item);
        if (editingItem_ != item) return false;
    }
    // The cell can be found only now, since EditCell depends on editingItem_. Each failure from
    // here on clears the item both here and in the view, to keep the two in step.
    TcxGridTableDataCellViewInfo* cell = EditCell();
    if (!IsEditCellFullyVisible(cell)) {
        editingItem_ = nullptr;
        view->AssignEditingItem(nullptr);
        return false;
    }
    try {
        editors::TcxCustomEditProperties* properties = item->PropertiesForEdit();
        editors::TcxFlagScope creating(view->GridControl()->CreatingEditorFlag(), true);
        edit_ = editList_->GetEditor(properties);
        // An editor of the repository item's properties follows the item:
        // what is changed there reaches the open editor.
        editors::TcxEditRepositoryItem* repositoryItem = item->RepositoryItem();
        if (edit_ && repositoryItem && properties == repositoryItem->Properties())
            edit_->SetRepositoryItem(repositoryItem);
    } catch (...) {
        edit_ = nullptr;
        editingItem_ = nullptr;
        view->AssignEditingItem(nullptr);
        throw;
    }
    if (!edit_) {
        editingItem_ = nullptr;
        view->AssignEditingItem(nullptr);
        return false;
    }
    if (TcxCustomGridRecord* record = controller_->FocusedRecord()) record->Invalidate(item);
    InitEdit();
    // While the editor is open it takes the place of the site in the tab order; HideEdit turns the
    // tab stop on again if the view is focused.
    view->SetSiteTabStop(false);
    return true;
}

// A null item stands for the focused one. If nothing is focused either, ShowEdit refuses the null
// and the result is false.
bool TcxGridEditingController::ShowEditOfItem(TcxCustomGridTableItem* item) {
    if (!item) item = controller_->FocusedItem();
    if (!ShowEdit(item, false)) return false;
    edit_->ActivateInPlace();
    return true;
}

void TcxGridEditingController::ShowEditByKey(TcxCustomGridTableItem* item, char16_t key) {
    if (!ShowEdit(item, false)) return;
    edit_->ActivateByKey(key);
}

void TcxGridEditingController::ShowEditByMouse(TcxCustomGridTableItem* item, TShiftState shift, int x, int y) {
    if (!ShowEdit(item, true)) return;
    // x and y are relative to the site, but the editor expects its own client coordinates, so the
    // point goes through screen coordinates. If the editor's client area starts at 101, 21 in the
    // site, a click at 130, 25 reaches it as 29, 4.
    const platform::TPoint p = edit_->ScreenToClient(GridView()->Site()->ClientToScreen({x, y}));
    edit_->ActivateByMouse(shift, p.X, p.Y);
}

// The order matters. The change handlers of the properties are parked first and the controller's
// events attached last, so loading the value does not look like a change made by the user. The
// parent comes before the placement because the bounds are relative to it.
void TcxGridEditingController::InitEdit() {
    ParkPropertiesHandlers();
    if (TcxGridTableDataCellViewInfo* cell = EditCell()) {
        TRect offsets;
        cell->GetEditContentOffsets(offsets);
        edit_->SetContentOffsets(offsets);
    }
    edit_->SetParent(GridView()->Site());
    PlaceEdit();
    InitEditValue();
    AssignEditEvents();
}

void TcxGridEditingController::InitEditValue() {
    if (!CanInitEditValue()) return;
    TcxCustomGridTableView* view = GridView();
    edit_->LockInnerChange(true, false);
    platform::Variant value = GetEditingItemValue();
    // The handler may replace the value before it is shown. Only the editor receives the
    // replacement; the data is not written here.
    if (view->OnInitEditValue) view->OnInitEditValue(view, editingItem_, edit_, value);
    if (!edit_ || !editingItem_) return;
    edit_->SetEditValue(value);
    // A freshly loaded value is not input. UpdateValue posts only a modified editor, so clearing
    // the flag keeps an untouched value from being written back.
    edit_->SetModifiedFlag(false);
    edit_->LockInnerChange(false, false);
    edit_->SelectAllText();
}

// A value equal to the shown one is not loaded again: loading selects the
// whole text, which would move the caret of an editor being worked in.
void TcxGridEditingController::RefreshEditValue() {
    // updatingValue_ is set while UpdateValue writes to the data, so a refresh caused by that
    // write does not load the value again.
    if (updatingValue_ || !CanInitEditValue() || !controller_->FocusedRecord()) return;
    // Input not yet posted takes precedence over a value changed in the data, and an editor in the
    // middle of its editing event is left alone.
    if (edit_->Modified() || edit_->EditModified() || edit_->EditingEventRunning()) return;
    if (GetEditingItemValue() == edit_->EditValue()) return;
    InitEditValue();
}

// Guards every load of a value. Loading is refused while the editor is being hidden, is
// validating, or is waiting for the data controller's answer in EditEditing, as it would replace
// the contents in the middle of that step.
bool TcxGridEditingController::CanInitEditValue() {
    return edit_ && editingItem_ && !hiding_ && !initiatingEditing_ && !edit_->Validating() &&
           !GridView()->IsPattern();
}

// --- Events ------------------------------------------------------------------------------

void TcxGridEditingController::AssignEditEvents() {
    edit_->OnAfterKeyDown = editors::TcxEditAfterKeyDownEvent(this, &TcxGridEditingController::EditAfterKeyDown);
    edit_->OnEditing = editors::TcxEditEditingEvent(this, &TcxGridEditingController::EditEditing);
    edit_->OnPost = platform::TNotifyEvent(this, &TcxGridEditingController::EditPostEditValue);
    edit_->OnExit = platform::TNotifyEvent(this, &TcxGridEditingController::EditExit);
    edit_->OnFocusChanged = platform::TNotifyEvent(this, &TcxGridEditingController::EditFocusChanged);
    edit_->OnKeyDown = platform::TKeyEvent(this, &TcxGridEditingController::EditKeyDown);
    edit_->OnKeyPress = platform::TKeyPressEvent(this, &TcxGridEditingController::EditKeyPress);
    edit_->OnKeyUp = platform::TKeyEvent(this, &TcxGridEditingController::EditKeyUp);
    RoutePropertiesEvents();
}

// Takes the handlers out of the properties and keeps them, so that EditChanged and
// EditValueChanged can pass the events on. UnassignEditEvents puts them back when the editor is
// done.
void TcxGridEditingController::ParkPropertiesHandlers() {
    editors::TcxCustomEditProperties* properties = edit_->ActiveProperties();
    prevChange_ = properties->OnChange;
    prevEditValueChanged_ = properties->OnEditValueChanged;
    properties->OnChange = nullptr;
    properties->OnEditValueChanged = nullptr;
}

void TcxGridEditingController::RoutePropertiesEvents() {
    editors::TcxCustomEditProperties* properties = edit_->ActiveProperties();
    properties->OnChange = platform::TNotifyEvent(this, &TcxGridEditingController::EditChanged);
    properties->OnEditValueChanged = platform::TNotifyEvent(this, &TcxGridEditingController::EditValueChanged);
}

// Needs edit_ to be set, so callers run it before clearing that pointer.
void TcxGridEditingController::UnassignEditEvents() {
    edit_->OnAfterKeyDown = nullptr;
    edit_->OnEditing = nullptr;
    edit_->OnPost = nullptr;
    edit_->OnExit = nullptr;
    edit_->OnFocusChanged = nullptr;
    edit_->OnKeyDown = nullptr;
    edit_->OnKeyPress = nullptr;
    edit_->OnKeyUp = nullptr;
    editors::TcxCustomEditProperties* properties = edit_->ActiveProperties();
    properties->OnChange = prevChange_;
    properties->OnEditValueChanged = prevEditValueChanged_;
    prevChange_ = nullptr;
    prevEditValueChanged_ = nullptr;
}

void TcxGridEditingController::EditAfterKeyDown(platform::TObject*, std::uint16_t& key, TShiftState shift) {
    // The editor has the first turn at the key. The grid gets it only if the controller still
    // claims it with the key and shift state left after that.
    if (controller_->IsGridKeyWhileEditing(key, shift)) controller_->KeyDown(key, shift);
}

void TcxGridEditingController::EditChanged(platform::TObject* sender) {
    DoEditChanged();
    if (prevChange_) prevChange_(sender);
    // The parked handler may have closed the editor, so the item is tested again before the view
    // is told.
    if (editingItem_) GridView()->DoEditChanged(editingItem_);
}

void TcxGridEditingController::EditEditing(platform::TObject*, bool& canEdit) {
    // While the data controller answers, this flag makes InitEditValue do nothing and PlaceEdit
    // merely note that a new position is needed.
    editors::TcxFlagScope initiating(initiatingEditing_, true);
    canEdit = CanEditCurrentItem();
}

void TcxGridEditingController::EditExit(platform::TObject*) {
    if (!CanHideOnExit() || !edit_) return;
    TcxCustomGridTableView* view = GridView();
    TcxGridDataController* data = view->GridDataController();
    // Leaving the editor normally posts its value. Only a record being inserted, with CancelOnExit
    // switched on, loses it: the same exit from an existing record still posts.
    const bool accept = !(view->TableOptionsData()->CancelOnExit() && data->EditState() == data::dceInsert);
    editors::TcxCustomEdit* edit = edit_;
    try {
        HideEdit(accept);
    } catch (...) {
        // A refused value leaves the editor open, so it takes the focus back and the error is
        // remembered. If the exception came after the editor was already gone or replaced, there
        // is nothing to return to.
        if (edit_ == edit) {
            if (edit->CanFocus()) edit->SetFocus();
            errorOnEditExit_ = true;
        }
        throw;
    }
}

void TcxGridEditingController::EditFocusChanged(platform::TObject*) {
    if (TcxGridSite* site = GridView()->Site()) site->FocusChanged();
}

void TcxGridEditingController::EditKeyDown(platform::TObject*, std::uint16_t& key, TShiftState shift) {
    // Typing scrolls a cell that was moved out of view back in. Shift, Ctrl and Alt alone do not,
    // as they may only be the start of a key combination.
    if (key != platform::VK_SHIFT && key != platform::VK_CONTROL && key != platform::VK_MENU)
        controller_->MakeFocusedItemVisible();
    DoEditKeyDown(key, shift);
}

void TcxGridEditingController::EditKeyPress(platform::TObject*, char16_t& key) {
    TcxCustomGridTableView* view = GridView();
    if (view->OnEditKeyPress && editingItem_) view->OnEditKeyPress(view, editingItem_, edit_, key);
}

void TcxGridEditingController::EditKeyUp(platform::TObject*, std::uint16_t& key, TShiftState shift) {
    TcxCustomGridTableView* view = GridView();
    if (view->OnEditKeyUp && editingItem_) view->OnEditKeyUp(view, editingItem_, edit_, key, shift);
}

void TcxGridEditingController::EditPostEditValue(platform::TObject*) { UpdateValue(); }

void TcxGridEditingController::EditValueChanged(platform::TObject* sender) {
    if (prevEditValueChanged_) prevEditValueChanged_(sender);
    if (!editingItem_) return;
    DoEditValueChanged();
    if (editingItem_) GridView()->DoEditValueChanged(editingItem_);
}

void TcxGridEditingController::DoEditKeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomGridTableView* view = GridView();
    // User handlers and posting may destroy the view, and this controller with it. The link tells
    // whether the view still exists, and must be asked before any member is used after such a
    // call.
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    if (view->OnEditKeyDown && editingItem_) {
        view->OnEditKeyDown(view, editingItem_, edit_, key, shift);
        if (!link->LinkedView() || !edit_) return;
    }
    switch (key) {
        case platform::VK_RETURN: {
            HideEdit(true);
            if (!link->LinkedView()) return;
            if (view->TableOptionsBehavior()->GoToNextCellOnEnter()) {
                // A copy is passed on, so whatever the controller does to the key does not affect
                // the editor's own, which is set to 0 below. The null item then opens the editor
                // of the cell that has the focus after the move.
                std::uint16_t enter = platform::VK_RETURN;
                controller_->ProcessEnterFromEditor(enter, shift);
                if (!link->LinkedView()) return;
                ShowEditOfItem(nullptr);
            } else {
                controller_->CheckEdit();
            }
            key = 0;
            break;
        }
        case platform::VK_ESCAPE: {
            // Read before HideEdit, which clears edit_. Escape is used up only if it discarded
            // input; with nothing modified the key keeps its value.
            const bool modified = edit_ && edit_->EditModified();
            HideEdit(false);
            if (!link->LinkedView()) return;
            controller_->CheckEdit();
            if (modified) key = 0;
            break;
        }
        case platform::VK_DELETE:
            // Only the three modifier bits are compared, so other bits in shift do not matter.
            // Ctrl+Delete goes to the grid, while plain Delete and Ctrl+Shift+Delete stay with the
            // editor.
            if ((shift & (platform::ssShift | platform::ssAlt | platform::ssCtrl)) == platform::ssCtrl) {
                controller_->KeyDown(key, shift);
                key = 0;
            }
            break;
        default: break;
    }
}

// --- Posting and hiding ------------------------------------------------------------------

void TcxGridEditingController::UpdateValue() {
    // A nested call, such as one from the OnPost event, ends here because updatingValue_ is
    // already set. An unmodified editor writes nothing.
    if (updatingValue_ || !edit_ || !editingItem_ || !edit_->Modified()) return;
    editors::TcxFlagScope updating(updatingValue_, true);
    if (!edit_->ValidateAndPost(true)) throw platform::EAbort();
    TcxCustomGridTableItem* item = editingItem_;
    const platform::Variant value = edit_->EditValue();
    edit_->SetModifiedFlag(false);
    SetEditingItemValue(item, value);
}

void TcxGridEditingController::HideEdit(bool accept) {
    // These three steps run even when no editor is open, so a pending check, placement or timer
    // cannot act after the request to hide.
    controller_->SetEditorCheckPostponed(false);
    editUpdateNeeded_ = false;
    StopEditShowingTimer();
    if (hiding_ || !IsEditing()) return;
    editors::TcxFlagScope hiding(hiding_, true);
    TcxCustomGridTableView* view = GridView();
    std::unique_ptr<TcxGridListenerLink> link(view->AddListenerLink());
    if (accept && edit_) {
        // If the editor refuses, the exception leaves editingItem_ and edit_ as they were and the
        // scope lowers hiding_ again, so the editor remains open and usable.
        if (!edit_->DeactivateInPlace()) throw platform::EAbort();
        UpdateValue();
        if (!link->LinkedView()) return;
        AfterEditValuePosted();
        RefreshEditProperties();
    }
    editors::TcxCustomEdit* edit = edit_;
    editingItem_ = nullptr;
    view->AssignEditingItem(nullptr);
    if (view->IsFocused()) view->SetSiteTabStop(true);
    if (edit) {
        // Must come before the focus moves: with the events detached, the editor losing the focus
        // does not run EditExit. edit_ stays set until the end because UnassignEditEvents works
        // through it.
        DoneEdit();
        TcxGridSite* site = view->Site();
        if (edit->Focused() && view->IsFocused()) {
            edit->SetModifiedFlag(false);
            if (!view->IsDestroying() && site && site->CanFocus()) {
                controller_->SetEditorCheckEnabled(false);
                site->SetFocus();
                controller_->SetEditorCheckEnabled(true);
            }
        } else if (TcxCustomGridRecord* record = controller_->FocusedRecord()) {
            record->Invalidate();
        }
        edit->SetVisible(false);
        edit->SetParent(nullptr);
        edit->SetRepositoryItem(nullptr);
        edit_ = nullptr;
    }
    errorOnEditExit_ = false;
}

void TcxGridEditingController::AfterEditValuePosted() { GridView()->GridDataController()->PostEditingData(); }

// The value posted may give the focused record other properties (a
// handler choosing them by value): the editor takes them on, its own
// handlers parked and its events still coming here until it is done.
void TcxGridEditingController::RefreshEditProperties() {
    if (!edit_ || !editingItem_) return;
    editors::TcxCustomEditProperties* properties = editingItem_->PropertiesForEdit();
    editors::TcxCustomEditProperties* active = edit_->ActiveProperties();
    // Settings are taken over only between different objects of exactly the same class. The
    // editor's kind cannot change here, so properties of another class are ignored.
    if (!properties || properties == active || &properties->ClassType() != &active->ClassType()) return;
    active->AssignQuietly(properties);
    ParkPropertiesHandlers();
    RoutePropertiesEvents();
}

void TcxGridEditingController::DoneEdit() { UnassignEditEvents(); }

// Drops the editor without validating or posting, for cases where its item or properties are going
// away. Unlike HideEdit it does not move the focus itself or redraw the record.
void TcxGridEditingController::CancelEdit() {
    StopEditShowingTimer();
    if (!IsEditing()) return;
    editors::TcxFlagScope hiding(hiding_, true);
    TcxCustomGridTableView* view = GridView();
    editingItem_ = nullptr;
    view->AssignEditingItem(nullptr);
    if (editors::TcxCustomEdit* edit = edit_) {
        UnassignEditEvents();
        edit_ = nullptr;
        edit->SetModifiedFlag(false);
        edit->SetVisible(false);
        edit->SetParent(nullptr);
        edit->SetRepositoryItem(nullptr);
    }
    errorOnEditExit_ = false;
}

void TcxGridEditingController::RemoveEdit(editors::TcxCustomEditProperties* properties) {
    // The open editor is detached first, since edit_ would otherwise keep pointing at one that the
    // list has dropped.
    if (editors::TcxCustomEdit* edit = editList_->FindEditor(properties); edit && edit == edit_) CancelEdit();
    editList_->DropEditorFor(properties);
}

// Clears both pointers that may refer to the item, the one waiting on the timer and the one being
// edited.
void TcxGridEditingController::ItemRemoved(TcxCustomGridTableItem* item) {
    if (editShowingItem_ == item) StopEditShowingTimer();
    if (editingItem_ == item) CancelEdit();
}

void TcxGridEditingController::CheckEdit() {
    if (IsEditing() && !EditCell())
        HideEdit(false);
    else
        ShowEditOfItem(nullptr);
}

// An editor may stay open across records only if nothing about it can depend on the record. With
// AlwaysShowEditor on, an item without property handlers, its ShowEditButtons at 0 and none of the
// three view events assigned, the result is false.
bool TcxGridEditingController::MustHideOnFocusedRecordChange() {
    TcxCustomGridTableView* view = GridView();
    if (!view->TableOptionsBehavior()->AlwaysShowEditor()) return true;
    TcxCustomGridTableItem* item = editingItem_;
    return !item || item->OnGetProperties || item->OnGetPropertiesForEdit ||
           item->Options()->ShowEditButtons() != 0 || view->OnEditing || view->OnEditValueChanged ||
           view->OnEditChanged;
}

// The site may not take the focus from a focused editor, except during HideEdit, where hiding_
// lets the focus return to the site while edit_ is still set.
bool TcxGridEditingController::CanFocusSite() { return !(edit_ && edit_->Focused() && !hiding_); }

// --- Placement ---------------------------------------------------------------------------

void TcxGridEditingController::PlaceEdit() {
    TcxGridTableDataCellViewInfo* cell = edit_ ? EditCell() : nullptr;
    if (cell && !platform::IsRectEmpty(&cell->CellBounds)) {
        // The position is set at once only while ShowEdit is preparing the editor. In other cases
        // it is postponed until UpdateEditIfNeeded is called.
        if (initiatingEditing_ || !preparing_)
            editUpdateNeeded_ = true;
        else
            UpdateEditPosition();
        editPlaced_ = true;
    }
}

void TcxGridEditingController::UpdateEditPosition() {
    editUpdateNeeded_ = false;
    TcxGridTableDataCellViewInfo* cell = EditCell();
    if (!edit_ || !IsEditCellFullyVisible(cell)) return;
    TRect bounds = cell->CellBounds;
    // Leaves a one-pixel border of the cell around the editor: a cell of 100, 20, 200, 40 gives
    // 101, 21, 199, 39. A cell two pixels wide or less leaves nothing, and the editor is then not
    // moved.
    bounds.Left += 1, bounds.Top += 1, bounds.Right -= 1, bounds.Bottom -= 1;
    TRect area;
    cell->GetVisibleAreaBounds(area);
    if (!platform::IsRectEmpty(&area)) platform::IntersectRect(&bounds, &bounds, &area);
    if (platform::IsRectEmpty(&bounds)) return;
    edit_->SetBoundsRect(bounds);
    if (editors::TcxCustomEditStyle* style = cell->Style()) edit_->SetStyle(style);
    TcxCustomGridTableView* view = GridView();
    // Raised on each successful placement, not just when the editor is opened, so a handler must
    // tolerate repeated calls.
    if (view->OnInitEdit) view->OnInitEdit(view, editingItem_, edit_);
}

void TcxGridEditingController::UpdateEditIfNeeded() {
    if (editUpdateNeeded_) UpdateEditPosition();
}

// Lowered before a layout calculation and raised by PlaceEdit. If it is still down in
// AfterViewInfoCalculate, the cell was not laid out this time and the editor is parked.
void TcxGridEditingController::BeforeViewInfoCalculate() { editPlaced_ = false; }

void TcxGridEditingController::AfterViewInfoCalculate() {
    if (!edit_ || preparing_) return;
    if (editPlaced_ && IsEditCellFullyVisible(EditCell())) return;
    TRect bounds = edit_->BoundsRect();
    // Only the horizontal position changes; the size is kept and the editor is not hidden. One 120
    // pixels wide ends up between 30000 and 30120, and a later UpdateEditPosition brings it back.
    edit_->SetBoundsRect({kParkedLeft, bounds.Top, kParkedLeft + bounds.Width(), bounds.Bottom});
}

// --- The timer that opens the editor after a click ---------------------------------------

void TcxGridEditingController::StartEditShowingTimer(TcxCustomGridTableItem* item) {
    // Only one click can be pending, so a new one replaces the old. The item is stored after this
    // call because stopping clears it.
    StopEditShowingTimer();
    editShowingItem_ = item;
    editShowingTimer_ = std::make_unique<foundation::TcxTimer>();
    // Waiting for the double-click time gives a second click the chance to arrive before the
    // editor opens.
    editShowingTimer_->SetInterval(foundation::DoubleClickTime());
    editShowingTimer_->SetOnTimer(platform::TNotifyEvent(this, &TcxGridEditingController::EditShowingTimerTick));
}

void TcxGridEditingController::StopEditShowingTimer() {
    editShowingTimer_.reset();
    editShowingItem_ = nullptr;
}

void TcxGridEditingController::EditShowingTimerTick(platform::TObject*) {
    // Copied before the stop, which clears the member. Stopping here also makes the timer fire
    // only once per click.
    TcxCustomGridTableItem* item = editShowingItem_;
    StopEditShowingTimer();
    // The item is looked up in the view again: it may have left it.
    if (item && GridView()->IndexOfItem(item) >= 0) SetEditingItem(item);
}

}  // namespace grid
