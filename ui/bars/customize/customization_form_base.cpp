// The customization dialog's shell: life cycle, lists, designer selection
// and the generic list operations.
#include "ui/bars/customize/customization_form_base.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/std_listbox.h"
#include "platform/forms/actions.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/flag_scope.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/design_dialogs.h"
#include "ui/bars/customize/list_helpers.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"

namespace bars {

using platform::TCustomListBox;
using platform::TObject;

namespace {

// At most one dialog exists in the process. SetCustomizationFormVisible sets the pointer once the
// factory has returned, and FormDestroyHandler clears it, so it is still null while the form is
// being built.
TdxBarCustomCustomizationForm* theForm = nullptr;
// True while a dialog that is being destroyed turns the manager's customizing off itself. It keeps
// SetCustomizationFormVisible from freeing that same form a second time.
bool closingFromManager = false;

TdxBarCustomizationFormFactory formClass = nullptr;

}  // namespace

// RegisterWindowMessage gives the same number for the same text throughout the session, and the
// static asks for it only once. The number isn't a compile-time constant, so it can't serve as a
// case label.
platform::UINT dxWM_LB_SYNCHRONIZE() {
    static const platform::UINT message = platform::RegisterWindowMessage("dxWM_LB_SYNCHRONIZE");
    return message;
}

platform::UINT dxWM_LB_SYNCHRONIZESELECTION() {
    static const platform::UINT message = platform::RegisterWindowMessage("dxWM_LB_SYNCHRONIZESELECTION");
    return message;
}

platform::UINT dxWM_LB_UPDATEEVENTS() {
    static const platform::UINT message = platform::RegisterWindowMessage("dxWM_LB_UPDATEEVENTS");
    return message;
}

// ---- Construction and life cycle -----------------------------------------------

TdxBarCustomCustomizationForm::TdxBarCustomCustomizationForm(TdxBarManager* manager)
    : Derive(nullptr), manager_(manager), notificator_(std::make_unique<foundation::TcxFreeNotificator>()) {
    // The notificator calls back when a watched component is freed, which lets ComponentFreed take
    // it out of savedSelection_ before anyone uses the dead pointer.
    notificator_->OnFreeNotification = [this](platform::TComponent* component) { ComponentFreed(component); };
    CreateActions();
    CreatePopupMenus();
}

// The helpers go first, as they were built on this form and its list boxes. The run-time
// controller is then taken off the manager before it is freed, or the manager would keep a pointer
// to a dead designer.
TdxBarCustomCustomizationForm::~TdxBarCustomCustomizationForm() {
    barListHelper_.reset();
    categoryListHelper_.reset();
    itemListHelper_.reset();
    if (runTimeController_) {
        // The manager may have been given another designer in the meantime, and that one must
        // stay, so only the dialog's own controller is removed.
        if (BarDesigner(manager_) == runTimeController_.get()) SetBarDesigner(manager_, nullptr);
        runTimeController_.reset();
    }
    for (platform::TComponent* component : savedSelection_) notificator_->Unwatch(component);
}

// The second stage of construction, to be called once after the concrete form is built. It calls
// virtual functions such as BarListBox, and from the base constructor those calls wouldn't reach
// the derived class.
void TdxBarCustomCustomizationForm::CompleteConstruction() {
    barListHelper_ = std::make_unique<TdxBarCustomizationFormBarListHelper>(this, BarListBox());
    categoryListHelper_ = std::make_unique<TdxBarCustomizationFormCategoryListHelper>(this, CategoryListBox());
    itemListHelper_ = std::make_unique<TdxBarCustomizationFormItemsListHelper>(this, ItemListBox());
    Font()->SetName(manager_->Font()->Name());
    Font()->SetCharset(manager_->Font()->Charset());
    OnClose = platform::TCloseEvent(this, &TdxBarCustomCustomizationForm::FormCloseHandler);
    OnDestroy = platform::TNotifyEvent(this, &TdxBarCustomCustomizationForm::FormDestroyHandler);
    OnShow = platform::TNotifyEvent(this, &TdxBarCustomCustomizationForm::FormShowHandler);
    OnHide = platform::TNotifyEvent(this, &TdxBarCustomCustomizationForm::FormHideHandler);
    // The selection is read before the run-time controller is installed below, so it comes from
    // the designer that was there before the dialog. FormDestroyHandler hands it back when the
    // dialog goes.
    if (IdxBarDesigner* designer = Designer()) designer->FillSelection(savedSelection_);
    WatchSavedSelection();
    // The height as built becomes the minimum, so the user can make the dialog taller but never
    // shorter than its layout.
    designedHeight_ = Height();
    Constraints()->SetMinHeight(designedHeight_);

    SetCaption(foundation::ResolveResString(dxSBAR_CAPTION));
    aNewToolBar->SetCaption(foundation::ResolveResString(dxSBAR_TNEW));
    aRenameToolBar->SetCaption(foundation::ResolveResString(dxSBAR_TRENAME));
    aDeleteToolBar->SetCaption(foundation::ResolveResString(dxSBAR_TDELETE));
    aResetToolBar->SetCaption(foundation::ResolveResString(dxSBAR_TRESET));
    const std::pair<TdxBarItem*, const foundation::TResString*> popupTexts[] = {
        {CategoriesAdd, &dxSBAR_ADDEX},     {CategoriesInsert, &dxSBAR_INSERTEX}, {CategoriesRename, &dxSBAR_RENAMEEX},
        {CategoriesVisible, &dxSBAR_VISIBLE}, {CategoriesDelete, &dxSBAR_DELETE}, {CommandsAdd, &dxSBAR_ADDEX},
        {CommandsDelete, &dxSBAR_DELETE},   {CommandsClear, &dxSBAR_CLEAR},       {CommandsMoveUp, &dxSBAR_MOVEUP},
        {CommandsMoveDown, &dxSBAR_MOVEDOWN}, {CommandsSubMenuEditor, &dxSBAR_SUBMENUEDITOR}};
    for (const auto& [button, text] : popupTexts)
        if (button) button->SetCaption(foundation::ResolveResString(*text));

    if (BarManager1) BarManager1->SetFont(manager_->Font());
    // At run time no designer tracks the selection, so the dialog brings its own controller. The
    // callback is set before the first toolbar is selected, which lets that first selection reach
    // the lists too.
    if (!IsDesigning()) {
        runTimeController_ = std::make_unique<TdxBarRunTimeSelectionController>();
        runTimeController_->OnSelectionModified = [this](TdxBarRunTimeSelectionController*) {
            DesignerSelectionModified();
        };
        SetBarDesigner(manager_, runTimeController_.get());
        if (manager_->Bars()->Count() > 0) DesignerSelect(manager_->Bars()->Items(0));
    }
    // The handlers already on the manager are kept and replaced by the dialog's own, which call
    // them first. The flag set afterwards tells RestoreManagerHandlers that there is something to
    // give back.
    savedBarsChange_ = manager_->Bars()->OnChange;
    manager_->Bars()->OnChange =
        foundation::TcxComponentCollection::TChangeEvent(this, &TdxBarCustomCustomizationForm::BarsChanged);
    savedItemsChange_ = manager_->ItemList()->OnChange;
    manager_->ItemList()->OnChange =
        foundation::TcxComponentList::TChangeEvent(this, &TdxBarCustomCustomizationForm::ItemsChanged);
    handlersChained_ = true;
    InitializeControls();
    ApplyManagerStyle();
}

void TdxBarCustomCustomizationForm::CreateParams(platform::TCreateParams& params) {
    TForm::CreateParams(params);
    // Style is replaced as a whole, so nothing TForm put there survives, while ExStyle only gains
    // two bits. A style set through the form's properties therefore has no effect here.
    params.Style = 0x84CC0000;
    params.ExStyle |= platform::WS_EX_DLGMODALFRAME | platform::WS_EX_WINDOWEDGE;
    // Making the owner's window the parent keeps the dialog above it. The owner is used only if
    // its handle already exists, since asking for Handle would otherwise create the window at this
    // point.
    if (platform::TWinControl* owner = NearestWinControlOwner(manager_))
        if (owner->HandleAllocated()) params.WndParent = owner->Handle();
}

void TdxBarCustomCustomizationForm::WatchSavedSelection() {
    for (platform::TComponent* component : savedSelection_) notificator_->Watch(component);
}

void TdxBarCustomCustomizationForm::ComponentFreed(platform::TComponent* component) {
    std::erase(savedSelection_, component);
}

bool TdxBarCustomCustomizationForm::ClosingFromManager() { return closingFromManager; }

IdxBarDesigner* TdxBarCustomCustomizationForm::Designer() const { return BarDesigner(manager_); }

// The active designer decides if there is one, otherwise the manager does. A null component can't
// be deleted, so callers may pass the result of a failed lookup.
bool TdxBarCustomCustomizationForm::MayDelete(platform::TComponent* component) {
    if (!component) return false;
    IdxBarDesigner* designer = Designer();
    return designer ? designer->CanDeleteComponent(component) : manager_->CanDeleteComponent(component);
}

bool TdxBarCustomCustomizationForm::IsDesigning() const { return manager_->IsDesigning(); }

void TdxBarCustomCustomizationForm::FormCloseHandler(TObject*, platform::TCloseAction& action) {
    // Closing frees the form instead of hiding it, so every close leads on to FormDestroyHandler,
    // where the manager gets its state back.
    action = platform::caFree;
}

// theForm is cleared first, so nothing called from here on can reach the dying dialog through it.
// The manager's events are given back next, before customizing ends, so changes made by that step
// no longer refresh the lists.
void TdxBarCustomCustomizationForm::FormDestroyHandler(TObject*) {
    if (theForm == this) theForm = nullptr;
    RestoreManagerHandlers();
    if (manager_->IsCustomizing()) {
        closingFromManager = true;
        // The flag must be reset on an exception too. If it stayed true, a later hide request
        // would no longer free its dialog.
        try {
            manager_->SetCustomizing(false);
        } catch (...) {
            closingFromManager = false;
            throw;
        }
        closingFromManager = false;
    }
    if (IdxBarDesigner* designer = Designer()) {
        // The member list is unwatched and emptied before the designer is called, so the selection
        // to give back has to be copied first.
        const TdxComponentVector saved = savedSelection_;
        for (platform::TComponent* component : savedSelection_) notificator_->Unwatch(component);
        savedSelection_.clear();
        designer->ReplaceSelection(saved);
    }
}

namespace {

// At design time any kind of form counts, at run time only a main form or an MDI child. The result
// can be null, and both callers test for it.
platform::TCustomForm* ManagerForm(TdxBarManager* manager) {
    return FormOfBarManager(manager, manager->IsDesigning() ? fskAnyForm : fskMainOrMDIChild);
}

}  // namespace

// Makes the dialog behave as if modal towards the forms of all listed managers, including the
// customized manager's own form, by disabling their windows. FormHideHandler enables them again.
void TdxBarCustomCustomizationForm::FormShowHandler(TObject*) {
    for (int i = 0; i < TdxBarManagerList::Count(); ++i) {
        TdxBarManager* manager = TdxBarManagerList::Items(i);
        platform::TCustomForm* form = ManagerForm(manager);
        if (!form || form == this || !form->HandleAllocated()) continue;
        // The customized manager's floating bars stay usable: they are what is being customized.
        if (manager != manager_) {
            TdxBars* managerBars = manager->Bars();
            for (int b = 0; b < managerBars->Count(); ++b) {
                TdxBar* bar = managerBars->Items(b);
                if (bar->IsFloatingShown() && bar->Control()->HandleAllocated())
                    DisableWhileShown(bar->Control()->Handle());
            }
        }
        DisableWhileShown(form->Handle());
    }
}

// Only windows that are enabled now are disabled and remembered. One that was disabled for another
// reason never enters the list, so hiding the dialog doesn't switch it on by mistake. Two managers
// on one form also give a single entry.
void TdxBarCustomCustomizationForm::DisableWhileShown(platform::HWND window) {
    if (platform::IsWindowEnabled(window) &&
        std::find(disabledWindows_.begin(), disabledWindows_.end(), window) == disabledWindows_.end()) {
        platform::EnableWindow(window, false);
        disabledWindows_.push_back(window);
    }
}

void TdxBarCustomCustomizationForm::FormHideHandler(TObject*) {
    for (platform::HWND window : disabledWindows_)
        if (platform::IsWindow(window)) platform::EnableWindow(window, true);
    disabledWindows_.clear();
}

// Takes the flags of a window position change. With neither flag set nothing happens, and if both
// were set the hide would come last and win.
void TdxBarCustomCustomizationForm::FollowOwnerVisibility(platform::UINT flags) {
    if (!HandleAllocated()) return;
    if (flags & platform::SWP_SHOWWINDOW) platform::ShowWindow(Handle(), platform::SW_SHOW);
    if (flags & platform::SWP_HIDEWINDOW) platform::ShowWindow(Handle(), platform::SW_HIDE);
}

void TdxBarCustomCustomizationForm::WndProc(platform::TMessage& message) {
    if (message.Msg == WM_DX_POSTSYNCHRONIZE) {
        platform::MSG pending;
        while (platform::PeekMessage(&pending, Handle(), WM_DX_POSTSYNCHRONIZE, WM_DX_POSTSYNCHRONIZE,
                                     platform::PM_REMOVE)) {
        }
        // Passing no object makes SynchronizeList rebuild the whole list, even though the change
        // is given as Modified.
        SynchronizeList(reinterpret_cast<TCustomListBox*>(message.WParam), nullptr, TdxListChange::Modified);
        return;
    }
    // Only the height may be changed by dragging. The side borders are reported as client area,
    // and each corner as the plain top or bottom edge, so a drag at the lower right corner moves
    // the bottom edge alone.
    if (message.Msg == platform::WM_NCHITTEST) {
        TForm::WndProc(message);
        switch (message.Result) {
        case platform::HTLEFT:
        case platform::HTRIGHT: message.Result = platform::HTCLIENT; break;
        case platform::HTTOPLEFT:
        case platform::HTTOPRIGHT: message.Result = platform::HTTOP; break;
        case platform::HTBOTTOMLEFT:
        case platform::HTBOTTOMRIGHT: message.Result = platform::HTBOTTOM; break;
        default: break;
        }
        return;
    }
    TForm::WndProc(message);
    // The manager's form is told of the dialog's activation changes as well. It is left out when
    // LParam names it as the other window involved, because it then gets its own message, and the
    // flag stops a loop if the forwarded message activates something in turn.
    if (message.Msg == platform::WM_ACTIVATE && !HasState(platform::csDestroying) && !forwardingActivation_) {
        platform::TCustomForm* form = ManagerForm(manager_);
        if (form && form != this && form->HandleAllocated() &&
            form->Handle() != reinterpret_cast<platform::HWND>(message.LParam)) {
            FlagScope guard(forwardingActivation_);
            platform::SendMessage(form->Handle(), platform::WM_ACTIVATE, message.WParam, message.LParam);
        }
    }
}

bool TdxBarCustomCustomizationForm::DoMouseWheel(platform::TShiftState shift, int wheelDelta,
                                                 platform::TPoint mousePos) {
    platform::HWND window = platform::WindowFromPoint({mousePos.X, mousePos.Y});
    auto* listBox = dynamic_cast<TCustomListBox*>(platform::FindControl(window));
    auto* focused = platform::FindControl(platform::GetFocus());
    // The wheel normally goes to the focused control. If that isn't a list box but the mouse is
    // over one, the list under the mouse is scrolled instead, line by line. Only the sign of
    // wheelDelta counts: with a setting of 3 lines, a turn down sends SB_LINEDOWN three times.
    if (listBox && !dynamic_cast<TCustomListBox*>(focused)) {
        int lines = 3;
        platform::SystemParametersInfo(platform::SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        const platform::WPARAM code = wheelDelta <= 0 ? platform::SB_LINEDOWN : platform::SB_LINEUP;
        for (int i = 0; i < lines; ++i) platform::SendMessage(listBox->Handle(), platform::WM_VSCROLL, code, 0);
        return true;
    }
    return TForm::DoMouseWheel(shift, wheelDelta, mousePos);
}

// ---- Manager's change events ------------------------------------------------------

void TdxBarCustomCustomizationForm::BarsChanged(TObject* sender, foundation::TcxComponentCollectionItem* item,
                                                foundation::TcxComponentCollectionNotification action) {
    if (savedBarsChange_) savedBarsChange_(sender, item, action);
    // Everything but ccnChanged, additions included, is treated as Removed with a null item. That
    // forces a full rebuild, which never looks at an item that may be on its way out.
    const TdxListChange change = action == foundation::ccnChanged ? TdxListChange::Modified : TdxListChange::Removed;
    SynchronizeList(BarListBox(), action == foundation::ccnChanged ? item : nullptr, change);
}

void TdxBarCustomCustomizationForm::ItemsChanged(TObject* sender, platform::TComponent* component,
                                                 foundation::TcxComponentListChangeType action) {
    if (savedItemsChange_) savedItemsChange_(sender, component, action);
    // The component is passed on even for a removal, so an override must not assume that it is
    // still in the manager's list. SynchronizeList ignores it unless the change is Modified.
    ItemListChanged(component, action == foundation::clctChanged ? TdxListChange::Modified : TdxListChange::Removed);
}

void TdxBarCustomCustomizationForm::ItemListChanged(platform::TComponent* item, TdxListChange change) {
    SynchronizeList(ItemListBox(), item, change);
}

void TdxBarCustomCustomizationForm::RestoreManagerHandlers() {
    // Clearing the flag makes a second call harmless. Without it, a late call could overwrite
    // handlers the program has set since the dialog gave the events back.
    if (!handlersChained_) return;
    handlersChained_ = false;
    manager_->Bars()->OnChange = savedBarsChange_;
    manager_->ItemList()->OnChange = savedItemsChange_;
}

// ---- Style and help --------------------------------------------------------------

void TdxBarCustomCustomizationForm::ShowHelp() {
    if (IsDesigning()) return;
    // The program has no help viewer: the manager's event is the help.
    manager_->DoHelpButtonClick();
}

platform::TColor TdxBarCustomCustomizationForm::ItemListColor() {
    return manager_->RealStyleForStore() == bmsFlat ? platform::clWindow : platform::clBtnFace;
}

// An index outside the list, or a row whose object isn't a TdxBar, gives null.
TdxBar* TdxBarCustomCustomizationForm::BarAtIndex(int index) {
    return dynamic_cast<TdxBar*>(ObjectAtIndex(BarListBox(), index));
}

TdxBarCustomizationFormPainterClass TdxBarCustomCustomizationForm::PainterClass() {
    return CustomizationPainterOf(manager_);
}

platform::TColor TdxBarCustomCustomizationForm::BarListColor() {
    if (!BarManager1 || BarManager1->Style() != bmsUseLookAndFeel) return platform::clWindow;
    const platform::TColor color = manager_->LookAndFeel()->ActivePainter()->ContentColor();
    // The painter can answer with this special value instead of a usable colour, and the ordinary
    // window colour then takes its place.
    return color == static_cast<platform::TColor>(0x20000000) ? platform::clWindow : color;
}

platform::TColor TdxBarCustomCustomizationForm::BarListFontColor() {
    if (!BarManager1 || BarManager1->Style() != bmsUseLookAndFeel) return platform::clWindowText;
    return manager_->LookAndFeel()->ActivePainter()->ContentTextColor();
}

void TdxBarCustomCustomizationForm::ApplyManagerStyle() {
    UpdateOptionsFromManager();
    SynchronizeAllLists();
    // BarManager1 has to take over the style before the loop below, because BarListColor and
    // BarListFontColor look at its style to choose between the system colours and the painter's.
    if (BarManager1) {
        BarManager1->SetStyle(manager_->Style());
        BarManager1->SetLookAndFeel(manager_->LookAndFeel());
    }
    for (TCustomListBox* list : {BarListBox(), CategoryListBox()}) {
        list->SetColor(BarListColor());
        list->Font()->SetColor(BarListFontColor());
    }
    ItemListBox()->SetColor(ItemListColor());
}

// ---- Lists ---------------------------------------------------------------------------

void TdxBarCustomCustomizationForm::SynchronizeList(TCustomListBox* listBox, TObject* object, TdxListChange change) {
    // Nothing is refreshed while the manager is being destroyed, as the rows would be read from
    // collections that are coming apart. A null list is accepted for the same quiet exit.
    if (!listBox || manager_->IsDestroying()) return;
    platform::TStrings* items = listBox->Items();
    items->BeginUpdate();
    const int top = listBox->TopIndex();
    try {
        // A change to one known object updates just its row, and an object that has no row only
        // has its actions updated. All other cases clear the list and let the list's helper refill
        // it and then set the selection, both through messages sent to the box.
        if (change == TdxListChange::Modified && object) {
            const int row = items->IndexOfObject(object);
            if (row >= 0) {
                // Refreshing the row can lose its selected state in a multi-select list, so the
                // state is read before the message and set again after it.
                const bool selected = listBox->MultiSelect() && listBox->Selected(row);
                listBox->Perform(dxWM_LB_SYNCHRONIZE(), reinterpret_cast<platform::WPARAM>(object), row);
                if (listBox->MultiSelect()) listBox->SetSelected(row, selected);
            }
            listBox->Perform(dxWM_LB_UPDATEEVENTS());
        } else {
            items->Clear();
            listBox->Perform(dxWM_LB_SYNCHRONIZE(), 0, 0);
            listBox->Perform(dxWM_LB_SYNCHRONIZESELECTION());
        }
    } catch (...) {
        items->EndUpdate();
        throw;
    }
    // The scroll position is put back while updates are still held, so the list doesn't visibly
    // jump to the top after a rebuild. ScrollSelectionIntoView then moves it only if the selected
    // row would be out of sight.
    listBox->SetTopIndex(top);
    items->EndUpdate();
    ScrollSelectionIntoView(listBox);
}

// Posting puts the rebuild off until the current message is finished, which matters when the
// request comes from within the list's own handling. WndProc picks the message up. The box travels
// as a bare pointer, so it must still exist by then.
void TdxBarCustomCustomizationForm::PostSynchronize(TCustomListBox* listBox) {
    platform::PostMessage(Handle(), WM_DX_POSTSYNCHRONIZE, reinterpret_cast<platform::WPARAM>(listBox), 0);
}

// Counts whole rows only: a client height of 100 with rows of 16 gives 6. Both limits of 1 matter,
// the first against division by zero and the second for a list lower than one row.
int TdxBarCustomCustomizationForm::VisibleRowCount(TCustomListBox* listBox) {
    const int height = std::max(1, listBox->ItemHeight());
    return std::max(1, listBox->ClientHeight() / height);
}

// Scrolls no further than needed, going by the first selected row in a multi-select list. With top
// row 0 and 6 visible rows, a selection in row 9 sets the top to 9 - 6 + 1 = 4, so rows 4 to 9
// show.
void TdxBarCustomCustomizationForm::ScrollSelectionIntoView(TCustomListBox* listBox) {
    int first = -1;
    if (listBox->MultiSelect()) {
        for (int i = 0; i < listBox->Count() && first < 0; ++i)
            if (listBox->Selected(i)) first = i;
    } else {
        first = listBox->ItemIndex();
    }
    if (first < 0) return;
    const int top = listBox->TopIndex();
    const int visible = VisibleRowCount(listBox);
    if (first < top)
        listBox->SetTopIndex(first);
    else if (first > top + visible - 1)
        listBox->SetTopIndex(first - visible + 1);
}

TObject* TdxBarCustomCustomizationForm::ObjectAtIndex(TCustomListBox* listBox, int index) {
    if (!listBox || index < 0 || index >= listBox->Count()) return nullptr;
    return listBox->Items()->GetObject(index);
}

// Gives an object only when the choice is unambiguous: with several rows selected in a
// multi-select list the result is null, not the first of them.
TObject* TdxBarCustomCustomizationForm::SelectedObject(TCustomListBox* listBox) {
    if (!listBox->MultiSelect()) return ObjectAtIndex(listBox, listBox->ItemIndex());
    if (listBox->SelCount() != 1) return nullptr;
    for (int i = 0; i < listBox->Count(); ++i)
        if (listBox->Selected(i)) return ObjectAtIndex(listBox, i);
    return nullptr;
}

// Appends to the vector without clearing it, in row order from top to bottom. UpdateActionStates
// relies on that order when it tests for a block of rows.
void TdxBarCustomCustomizationForm::CollectSelectedObjects(TCustomListBox* listBox, TdxComponentVector& list) {
    if (listBox->MultiSelect()) {
        for (int i = 0; i < listBox->Count(); ++i)
            if (listBox->Selected(i))
                if (auto* component = dynamic_cast<platform::TComponent*>(ObjectAtIndex(listBox, i)))
                    list.push_back(component);
    } else if (auto* component = dynamic_cast<platform::TComponent*>(ObjectAtIndex(listBox, listBox->ItemIndex()))) {
        list.push_back(component);
    }
}

// Looks below the current row first and then above it for a row that isn't going to be deleted. In
// a list of five with rows 3 and 4 selected and row 4 current, nothing is left below, so row 2 is
// chosen. If every row is selected the result is null.
TObject* TdxBarCustomCustomizationForm::ObjectToSelectAfterDeletion(TCustomListBox* listBox) {
    const int current = listBox->ItemIndex();
    auto unselected = [&](int row) { return listBox->MultiSelect() ? !listBox->Selected(row) : row != current; };
    for (int row = current + 1; row < listBox->Count(); ++row)
        if (unselected(row)) return ObjectAtIndex(listBox, row);
    for (int row = current - 1; row >= 0; --row)
        if (unselected(row)) return ObjectAtIndex(listBox, row);
    return nullptr;
}

// Replaces the list's selection rather than adding to it. A single-select list takes the last
// matching row, and index -1 clears it when nothing matches.
void TdxBarCustomCustomizationForm::SelectObjectsInList(TCustomListBox* listBox, const TdxComponentVector& list) {
    auto contains = [&](TObject* object) {
        return object && std::find(list.begin(), list.end(), object) != list.end();
    };
    if (listBox->MultiSelect()) {
        for (int row = 0; row < listBox->Count(); ++row) listBox->SetSelected(row, contains(ObjectAtIndex(listBox, row)));
    } else {
        int index = -1;
        for (int row = 0; row < listBox->Count(); ++row)
            if (contains(ObjectAtIndex(listBox, row))) index = row;
        listBox->SetItemIndex(index);
    }
}

void TdxBarCustomCustomizationForm::SelectSingleObjectInList(TCustomListBox* listBox, TObject* object) {
    auto* component = dynamic_cast<platform::TComponent*>(object);
    SelectObjectsInList(listBox, component ? TdxComponentVector{component} : TdxComponentVector{});
    if (!listBox->MultiSelect()) return;
    // In a multi-select list the selected rows and the current row are separate, so the current
    // row is moved as well. ObjectToSelectAfterDeletion starts its search from there.
    const int row = listBox->Items()->IndexOfObject(object);
    if (row >= 0) listBox->SetItemIndex(row);
}

void TdxBarCustomCustomizationForm::SelectListObjectsFromDesigner(TCustomListBox* listBox) {
    // The list that is just sending its selection to the designer is the source of the change, so
    // its rows are left alone. Only its actions are brought up to date.
    if (listBox != pushingSelection_) {
        TdxComponentVector selection;
        if (IdxBarDesigner* designer = Designer()) designer->FillSelection(selection);
        SelectObjectsInList(listBox, selection);
        if (!listBox->MultiSelect()) listBox->Invalidate();
        ScrollSelectionIntoView(listBox);
    }
    listBox->Perform(dxWM_LB_UPDATEEVENTS());
}

// pushingSelection_ marks this list while the designer reacts, so that
// SelectListObjectsFromDesigner doesn't write back to it. The previous value is restored instead
// of null, which keeps nested calls right, and an exception restores it too.
void TdxBarCustomCustomizationForm::ApplyListSelectionToDesigner(TCustomListBox* listBox) {
    TCustomListBox* previous = pushingSelection_;
    pushingSelection_ = listBox;
    try {
        TdxComponentVector selected;
        CollectSelectedObjects(listBox, selected);
        if (IdxBarDesigner* designer = Designer()) {
            // With no row selected the manager itself becomes the selection, so the designer isn't
            // left with an empty one.
            if (selected.empty())
                designer->ReplaceSelection({manager_});
            else
                designer->ReplaceSelection(selected);
        }
    } catch (...) {
        pushingSelection_ = previous;
        throw;
    }
    pushingSelection_ = previous;
    listBox->Perform(dxWM_LB_UPDATEEVENTS());
}

void TdxBarCustomCustomizationForm::DesignerSelect(platform::TComponent* component) {
    if (IdxBarDesigner* designer = Designer()) designer->ReplaceSelection({component});
}

void TdxBarCustomCustomizationForm::DesignerSelectManager() { DesignerSelect(manager_); }

// ---- Enabling, deleting and moving ------------------------------------------------

void TdxBarCustomCustomizationForm::UpdateActionStates(TCustomListBox* listBox, platform::TCustomAction* addAction,
                                                       TdxDeletabilityTest test, void* testData,
                                                       platform::TCustomAction* moveDownAction,
                                                       platform::TCustomAction* moveUpAction,
                                                       platform::TCustomAction* deleteAction) {
    TdxComponentVector selected;
    CollectSelectedObjects(listBox, selected);
    if (addAction) {
        platform::TComponent* owner = manager_->Owner();
        // Nothing can be added when the manager belongs to a frame that is placed inline on
        // another form at design time.
        const bool inlineFrame = owner && owner->HasState(platform::csDesigning) && owner->HasState(platform::csInline);
        addAction->SetEnabled(!inlineFrame);
    }
    if (deleteAction) {
        bool enabled = listBox->MultiSelect() ? listBox->SelCount() > 0 : listBox->ItemIndex() != -1;
        // One component that may not be deleted disables the action for the whole selection. A
        // test passed by the caller replaces MayDelete instead of adding to it.
        for (std::size_t i = 0; enabled && i < selected.size(); ++i)
            enabled = test ? test(selected[i], testData) : MayDelete(selected[i]);
        deleteAction->SetEnabled(enabled);
    }
    std::vector<int> rows;
    for (platform::TComponent* component : selected) rows.push_back(listBox->Items()->IndexOfObject(component));
    if (moveUpAction) {
        // Moving up is pointless only if the selection already fills the first rows. Rows 0 and 1
        // disable the action, while rows 0 and 2 leave it enabled, since a move would still join
        // them into one block.
        bool topBlock = true;
        for (std::size_t k = 0; k < rows.size(); ++k) topBlock = topBlock && rows[k] == static_cast<int>(k);
        moveUpAction->SetEnabled(!rows.empty() && !topBlock);
    }
    if (moveDownAction) {
        // The mirror of the test above: with 5 rows, a selection of rows 3 and 4 matches 5 - 2 + 0
        // and 5 - 2 + 1 and disables the action, while rows 2 and 4 don't.
        bool lastBlock = true;
        const int count = listBox->Count();
        for (std::size_t k = 0; k < rows.size(); ++k)
            lastBlock = lastBlock && rows[k] == count - static_cast<int>(rows.size()) + static_cast<int>(k);
        moveDownAction->SetEnabled(!rows.empty() && !lastBlock);
    }
}

void TdxBarCustomCustomizationForm::DeleteSelectedObjects(TCustomListBox* listBox, bool refocus,
                                                          TdxObjectDeleter deleter, void* data) {
    if (manager_->IsDestroying()) return;
    // The row to select next has to be found before anything is deleted, while the current row and
    // the selection still mean something.
    auto* next = dynamic_cast<platform::TComponent*>(ObjectToSelectAfterDeletion(listBox));
    TdxComponentVector selected;
    CollectSelectedObjects(listBox, selected);
    // The one to select may go meanwhile with another deleted object.
    foundation::TcxFreeNotificator watch;
    watch.OnFreeNotification = [&next](platform::TComponent* component) {
        if (component == next) next = nullptr;
    };
    watch.Watch(next);
    listBox->Items()->BeginUpdate();
    try {
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            if (deleter)
                deleter(*it, data);
            else
                TObject::Free(*it);
        }
    } catch (...) {
        listBox->Items()->EndUpdate();
        watch.Unwatch(next);
        // Some objects may already be gone when a deleter throws, so the design is marked as
        // modified on this path too.
        manager_->DesignerModified();
        throw;
    }
    listBox->Items()->EndUpdate();
    watch.Unwatch(next);
    // If the chosen object was freed along the way, next is null by now and the list's selection
    // is simply cleared. The selection has to be set before it is passed on to the designer in the
    // line below.
    SelectSingleObjectInList(listBox, next);
    if (refocus) ApplyListSelectionToDesigner(listBox);
    manager_->DesignerModified();
}

void TdxBarCustomCustomizationForm::MoveSelectedObjects(TCustomListBox* listBox, TdxMovableComponents& components,
                                                        int direction) {
    if (manager_->IsDestroying()) return;
    // The rows' new order: the selection as one block one row higher (or
    // lower), the other rows keeping theirs.
    std::vector<platform::TComponent*> rows, rest, block;
    int firstSelected = -1, lastSelected = -1;
    for (int row = 0; row < listBox->Count(); ++row) {
        auto* component = dynamic_cast<platform::TComponent*>(ObjectAtIndex(listBox, row));
        rows.push_back(component);
        const bool selected = listBox->MultiSelect() ? listBox->Selected(row) : row == listBox->ItemIndex();
        if (selected) {
            block.push_back(component);
            if (firstSelected < 0) firstSelected = row;
            lastSelected = row;
        } else {
            rest.push_back(component);
        }
    }
    if (block.empty()) return;
    const int count = static_cast<int>(rows.size());
    const int blockSize = static_cast<int>(block.size());
    // Gives the first row of the block in the new order. With rows A to F and B and D selected, up
    // gives 0 and the order B D A C E F. Down gives min(3 + 1, 5) - 2 + 1 = 3 and the order A C E
    // B D F. The limits hold the block at either end.
    const int start = direction < 0 ? std::max(firstSelected - 1, 0)
                                    : std::min(lastSelected + 1, count - 1) - blockSize + 1;
    std::vector<platform::TComponent*> newRows = rest;
    newRows.insert(newRows.begin() + std::clamp(start, 0, static_cast<int>(rest.size())), block.begin(), block.end());
    // The rows' components keep the places they hold in the whole list, so
    // the components of other rows (other categories) stay where they are.
    std::vector<platform::TComponent*> all = components.Components();
    std::vector<int> places;
    for (platform::TComponent* component : rows) {
        const auto it = std::find(all.begin(), all.end(), component);
        if (it != all.end()) places.push_back(static_cast<int>(it - all.begin()));
    }
    // Every row needs a place in the whole list. If one has none, for example a row without a
    // component, the move is dropped before anything has changed.
    if (places.size() != rows.size()) return;
    std::sort(places.begin(), places.end());
    // The sorted places are refilled in the new row order. If the whole list is A X B Y C and the
    // box shows A, B and C, moving C up fills places 0, 2 and 4 with A, C and B, giving A X C Y B.
    for (std::size_t i = 0; i < places.size(); ++i) all[static_cast<std::size_t>(places[i])] = newRows[i];
    components.Reorder(all);
    manager_->DesignerModified();
}

void TdxBarCustomCustomizationForm::PopupCategoriesMenu(platform::TPoint screenPoint) {
    // The menu is for design time only, so a request at run time is ignored.
    if (IsDesigning() && CategoriesPopupMenu)
        BarSeams().PopupMenuAt(CategoriesPopupMenu, screenPoint.X, screenPoint.Y);
}

// ---- The dialog of the process -----------------------------------------------------

TdxBarCustomCustomizationForm* CustomizationForm() { return theForm; }

bool CustomizationFormExists() { return theForm != nullptr; }

void SetCustomizationFormClass(TdxBarCustomizationFormFactory factory) { formClass = factory; }

TdxBarCustomizationFormFactory CustomizationFormClass() { return formClass; }

namespace {

void RefreshOtherManagers(TdxBarManager* manager) {
    for (int i = 0; i < TdxBarManagerList::Count(); ++i)
        if (TdxBarManagerList::Items(i) != manager)
            BarSeams().BarWindowsChanged(TdxBarManagerList::Items(i), TdxBarWindowsChange::Refresh);
}

// Merged toolbars come apart while customizing, so each is customized as
// itself; the merging is redone when customizing ends.
void UndoMergingForCustomizing(TdxBarManager* manager) {
    TdxBars* bars = manager->Bars();
    for (int i = 0; i < bars->Count(); ++i) {
        TdxBar* bar = bars->Items(i);
        if (bar->MergedBars().empty()) continue;
        // The merged toolbars are recorded before they are taken apart, because RemergeSaved works
        // from that record when customizing ends.
        bar->SaveMergedBars();
        bar->Unmerge(nullptr, true);
    }
}

void RedoMergingAfterCustomizing(TdxBarManager* manager) {
    TdxBars* bars = manager->Bars();
    for (int i = 0; i < bars->Count(); ++i) bars->Items(i)->RemergeSaved();
}

}  // namespace

void SetCustomizationFormVisible(TdxBarManager* manager, bool visible) {
    if (visible) {
        // A request to show is ignored while a dialog is open, even if it comes from a different
        // manager, so that manager's toolbars aren't unmerged without a dialog.
        if (theForm) return;
        // The toolbars come apart before the developer's event runs and before the form is built,
        // so both already see them as separate toolbars.
        UndoMergingForCustomizing(manager);
        if (manager->OnShowCustomizingForm) manager->OnShowCustomizingForm(manager);
        RefreshOtherManagers(manager);
        TdxBarCustomizationFormFactory factory = formClass ? formClass : MakeConcreteCustomizationForm;
        theForm = factory(manager);
        theForm->Show();
        return;
    }
    // The form is freed here only if it belongs to this manager and isn't already being destroyed.
    // When the user closes the dialog, FormDestroyHandler ends customizing with the flag set, and
    // only the steps below are left to do.
    if (!closingFromManager && theForm && theForm->Manager() == manager) TObject::Free(theForm);
    FreeSubMenuEditor();
    if (manager->OnHideCustomizingForm) manager->OnHideCustomizingForm(manager);
    RefreshOtherManagers(manager);
    // Merging is redone last, once the dialog is gone or has given back the manager's events, so
    // the lists don't follow these changes.
    RedoMergingAfterCustomizing(manager);
}

// This and the two functions below do nothing when no dialog is open, so callers needn't check
// first. They refresh the open dialog whichever manager it belongs to.
void RefreshCustomizationFormStyle() {
    if (theForm) theForm->ApplyManagerStyle();
}

void RefreshCustomizationFormHelpButton() {
    if (theForm) theForm->UpdateHelpButton();
}

void RefreshCustomizationFormOptions() {
    if (theForm) theForm->UpdateOptionsFromManager();
}

}  // namespace bars
