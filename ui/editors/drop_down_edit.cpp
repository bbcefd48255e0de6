// The drop-down editor: the popup's opening and closing protocol, the
// drop-down button, and the keys and clicks that open and close the popup.
#include "ui/editors/drop_down_edit.h"
#include "ui/editors/drop_down_edit_view.h"

#include "platform/base/codepage.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/editors/drop_down_edit_inner.h"
#include "ui/editors/edit_list_box.h"
#include "ui/editors/edit_popup_window.h"
#include "ui/editors/edit_scopes.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/inner_text_edit.h"
#include "ui/editors/text_edit_lookup.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/screen_canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors {

using namespace platform;

// Runs the life of an editor's popup. DropDown creates the window on first use, initializes the
// content, and, if CanDropDown agrees, sizes the window and posts its showing; PopupWindowShown
// completes the opening. CloseUp takes the selected item where the reason calls for it and closes
// the window, and PopupWindowClosed finalizes, fires the events and may post the value. Keys,
// clicks, paste and focus changes all feed into these two paths. The flags popupInitialized_,
// reasonSet_, closing_ and hotAndPopup_ keep the steps paired when a show is pending or refused.
TcxCustomDropDownEdit::TcxCustomDropDownEdit(TComponent* owner, bool isInplace)
    : TcxCustomDropDownEdit(owner, isInplace,
                            [](TcxCustomTextEdit* editor) -> TcxCustomInnerTextEdit* {
                                return new TcxCustomDropDownInnerEdit(editor);
                            }) {}

TcxCustomDropDownEdit::TcxCustomDropDownEdit(TComponent* owner, bool isInplace, InnerEditFactory makeInnerEdit)
    : Derive(owner, isInplace, makeInnerEdit) {
    UseDropDownProperties(std::make_unique<TcxCustomDropDownEditProperties>(this));
}

TcxCustomDropDownEdit::~TcxCustomDropDownEdit() {
    if (popupWindow_) {
        popupWindow_->CancelShow();
        // Makes PopupWindowClosed stop after finalizing, so that no OnCloseUp handler, posting or
        // repainting runs on an editor that is being destroyed.
        closing_ = true;
        popupWindow_->ClosePopup();
        // The lookup list outlives the window it was shown in.
        if (TcxCustomEditListBox* list = LookupData() ? LookupData()->List() : nullptr) list->SetParent(nullptr);
        delete popupWindow_;
        popupWindow_ = nullptr;
    }
}

void TcxCustomDropDownEdit::DeclareMessages(TMessageMap<TcxCustomDropDownEdit>& map) {
    map.On<&TcxCustomDropDownEdit::CMDropDownPaste>(CM_DROPDOWNPASTE);
    map.On<&TcxCustomDropDownEdit::CMHintShow>(CM_HINTSHOW);
}

void TcxCustomDropDownEdit::UseDropDownProperties(std::unique_ptr<TcxCustomDropDownEditProperties> properties) {
    UseProperties(std::move(properties));
}

TcxCustomDropDownEditProperties* TcxCustomDropDownEdit::Properties() const {
    return static_cast<TcxCustomDropDownEditProperties*>(TcxCustomMaskEdit::Properties());
}

TcxCustomDropDownEditProperties* TcxCustomDropDownEdit::ActiveProperties() const {
    return static_cast<TcxCustomDropDownEditProperties*>(TcxCustomMaskEdit::ActiveProperties());
}

bool TcxCustomDropDownEdit::DroppedDown() { return popupWindow_ && popupWindow_->IsOpen(); }

bool TcxCustomDropDownEdit::HasOpenPopup() { return DroppedDown(); }

foundation::TcxContainerStyleValues TcxCustomDropDownEdit::ExcludedStyleValues() {
    foundation::TcxContainerStyleValues taken = 0;
    // Takes the whole range between the two enumerators, ends included, so a style value inserted
    // between them is affected too. The loop collects their bits, and the return clears them from
    // the inherited exclusions, which makes the button styles available to this editor.
    for (int value = evsButtonStyle; value <= evsGradientButtons; ++value) taken |= foundation::StyleValueBit(value);
    return Derive::ExcludedStyleValues() & ~taken;
}

// Adds Alt, and keys combined with Alt or Ctrl, as click keys, but only in place and while the
// popup is open.
bool TcxCustomDropDownEdit::IsClickKey(std::uint16_t key, TShiftState shift) {
    return Derive::IsClickKey(key, shift) ||
           (IsEditInplace() && DroppedDown() && ((shift & (ssAlt | ssCtrl)) || key == VK_MENU));
}

// False only when typing opens the popup, the popup takes the focus and the key is not Enter.
// ActivateByKey then sends the character to the popup.
bool TcxCustomDropDownEdit::IsActivationKey(char16_t key) {
    TcxCustomDropDownEditProperties* props = ActiveProperties();
    return !props->ImmediateDropDown() || !props->PopupTakesFocus() || key == VK_RETURN;
}

void TcxCustomDropDownEdit::CMHintShow(TMessage& m) {
    InheritedMessage(m);
    if (DroppedDown()) m.Result += 1;
}

bool TcxCustomDropDownEdit::IsInplaceEx() {
    return Derive::IsInplaceEx() || (DroppedDown() && ActiveProperties()->PostPopupValueOnTab());
}

void TcxCustomDropDownEdit::SetDroppedDown(bool value) {
    if (value == DroppedDown()) return;
    if (!value) {
        CloseUp(crOther);
        return;
    }
    // A posted show does not yet count as dropped down, so the test above misses it; without this
    // return a second request would run DropDown again.
    if (popupWindow_ && popupWindow_->ShowPending()) return;
    DropDown();
}

// --- opening -------------------------------------------------------------------------------

void TcxCustomDropDownEdit::CreatePopupWindow() {
    // DropDown calls this only while there is no window. The window is then reused for later
    // openings until the destructor deletes it, so settings that can change in between are copied
    // again by SetupPopupWindow.
    TcxCustomDropDownEditProperties* props = ActiveProperties();
    popupWindow_ = props->CreatePopupWindow(this);
    popupWindow_->SetCaptureFocus(props->PopupTakesFocus());
    popupWindow_->SetLayoutFlag(!IsEditInplace());
    // Makes the editor's look and feel the master of the popup's, so the popup follows it.
    popupWindow_->Style()->GetLookAndFeel()->ChangeMaster(GetStyle()->GetLookAndFeel());
}

void TcxCustomDropDownEdit::DoInitPopup() {
    // Initialization runs once per opening; DoFinalizePopup clears the flag and so allows the next
    // one.
    if (popupInitialized_) return;
    // Set before the handlers run, so a handler that gets back here does not start a second
    // initialization. If a handler throws, the flag is cleared and the next opening tries again.
    popupInitialized_ = true;
    try {
        if (Properties()->OnInitPopup) Properties()->OnInitPopup(this);
        // The active properties may be another object than the editor's own. Both handlers then
        // run, the editor's own first; when they are the same object, the comparison keeps the
        // handler from running twice. The other popup events follow this pattern.
        if (ActiveProperties() != Properties() && ActiveProperties()->OnInitPopup)
            ActiveProperties()->OnInitPopup(this);
    } catch (...) {
        popupInitialized_ = false;
        throw;
    }
    if (ActiveProperties()->IsLookupSupported() && LookupDataIntf()) LookupDataIntf()->DropDown();
}

void TcxCustomDropDownEdit::DoFinalizePopup() {
    // Undoes one DoInitPopup and is harmless to repeat, which matters because both
    // PopupWindowClosed and DestroyWnd can reach it for the same popup.
    if (!popupInitialized_) return;
    popupInitialized_ = false;
    if (ActiveProperties()->IsLookupSupported() && LookupDataIntf()) LookupDataIntf()->CloseUp();
    if (Properties()->OnFinalizePopup) Properties()->OnFinalizePopup(this);
    if (ActiveProperties() != Properties() && ActiveProperties()->OnFinalizePopup)
        ActiveProperties()->OnFinalizePopup(this);
}

void TcxCustomDropDownEdit::DoPopup() {
    closeReason_ = crOther;
    if (Properties()->OnPopup) Properties()->OnPopup(this);
    if (ActiveProperties() != Properties() && ActiveProperties()->OnPopup) ActiveProperties()->OnPopup(this);
}

void TcxCustomDropDownEdit::DoCloseUp() {
    if (Properties()->OnCloseUp) Properties()->OnCloseUp(this);
    if (ActiveProperties() != Properties() && ActiveProperties()->OnCloseUp) ActiveProperties()->OnCloseUp(this);
}

void TcxCustomDropDownEdit::DropDown() {
    // A popup needs a visible editor window; otherwise nothing is created or initialized.
    if (!HandleAllocated() || !IsWindowVisible(Handle())) return;
    if (!popupWindow_) CreatePopupWindow();
    // Comes before CanDropDown, so that items or settings changed by an OnInitPopup handler can
    // still count in the answer. On a refusal the else branch finalizes at once, which keeps the
    // two calls paired.
    DoInitPopup();
    if (CanDropDown()) {
        SetupPopupWindow();
        PostPopupShow();
    } else {
        DoFinalizePopup();
    }
}

void TcxCustomDropDownEdit::PostPopupShow() {
    // Clears the reason left from the last closing, so that the next one can record its own.
    reasonSet_ = false;
    popupWindow_->HandleNeeded();
    popupWindow_->PostShow(GetPopupFocusedControl());
}

TWinControl* TcxCustomDropDownEdit::GetPopupFocusedControl() {
    TWinControl* result = InnerTextEditControl();
    // The list gets the focus only if the popup takes focus, shows the lookup list and that list
    // has an active control. In any other case the inner text editor keeps it and typing goes on
    // there.
    if (ActiveProperties()->PopupTakesFocus() && ActiveProperties()->UsesLookupListPopup() && LookupDataIntf())
        if (TWinControl* list = LookupDataIntf()->GetActiveControl()) result = list;
    return result;
}

void TcxCustomDropDownEdit::InitPopupContent() {
    if (LookupDataIntf() && !HasState(csDesigning) && ActiveProperties()->UsesLookupListPopup())
        LookupDataIntf()->Initialize(popupWindow_);
}

void TcxCustomDropDownEdit::CopyPopupSettings() {
    TcxCustomDropDownEditProperties* props = ActiveProperties();
    TcxCustomEditPopupWindow* w = popupWindow_;
    w->SetOwnerParent(Parent());
    w->SetDirection(props->PopupDirection());
    w->SetAlignHorz(props->PopupHorzAlignment());
    w->SetAlignVert(props->PopupVertAlignment());
    w->ClientEdge = props->PopupClientEdge();
    w->MinHeight = props->PopupMinHeight();
    w->MinWidth = props->PopupMinWidth();
    w->PopupAutoSize = props->PopupAutoSize();
    w->Sizeable = props->PopupSizeable();
    w->SysPanelStyle = props->PopupSysPanelStyle();
    // A sizeable popup of an in-place editor takes its size from the edit data, where
    // SavePopupSize stores it. Other popups use the size in the properties.
    if (IsEditInplace() && props->PopupSizeable() && editData_) {
        w->PopupWidth = editData_->PopupWidth;
        w->PopupHeight = editData_->PopupHeight;
    } else {
        w->PopupWidth = props->PopupWidth();
        w->PopupHeight = props->PopupHeight();
    }
    w->BorderStyle = CurrentViewInfo()->PopupBorderStyle;
    w->NativeStyle = ViewInfo()->NativeStyle;
    w->Shadow = HasShadow() && !ViewInfo()->NativeStyle;
    auto* style = dynamic_cast<TcxCustomEditStyle*>(GetStyle());
    w->ShowCloseButton = style && style->PopupCloseButton();
}

void TcxCustomDropDownEdit::SetupPopupWindow() {
    // Also called by PropertiesChanged while the popup is open. The order matters: the content and
    // settings must be in place before CalculateSize, the position follows from the calculated
    // size, and the content rectangle is read only after the bounds are set and the view info is
    // recalculated.
    TcxCustomEditPopupWindow* w = popupWindow_;
    w->SetCaptureFocus(ActiveProperties()->PopupTakesFocus());
    InitPopupContent();
    CopyPopupSettings();
    w->InternalSizing = true;
    w->CalculateSize();
    const TPoint position = w->CalculatePosition();
    w->InternalSizing = false;
    w->SetBounds(position.X, position.Y, w->Width(), w->Height());
    w->CalculateViewInfo();
    PositionPopupContent(w->ContentRect());
}

void TcxCustomDropDownEdit::PositionPopupContent(const TRect& rect) {
    if (LookupDataIntf() && ActiveProperties()->UsesLookupListPopup()) LookupDataIntf()->PositionVisualArea(rect);
}

void TcxCustomDropDownEdit::SavePopupSize() {
    TcxCustomDropDownEditProperties* props = ActiveProperties();
    // Only a sizeable popup has a size to keep. An in-place editor writes it to its edit data and
    // leaves the properties untouched; without edit data the size is dropped.
    if (!props->PopupSizeable() || !popupWindow_) return;
    if (IsEditInplace()) {
        if (editData_) {
            editData_->PopupWasSized = popupWasSized_;
            editData_->PopupWidth = popupWindow_->Width();
            editData_->PopupHeight = popupWindow_->Height();
        }
        return;
    }
    props->SetPopupWidth(popupWindow_->Width());
    props->SetPopupHeight(popupWindow_->Height());
}

void TcxCustomDropDownEdit::EditDataCleared() {
    if (!editData_) return;
    // Back to the size from the properties, so a size the user gave the popup earlier no longer
    // applies.
    editData_->PopupWasSized = false;
    editData_->PopupWidth = ActiveProperties()->PopupWidth();
    editData_->PopupHeight = ActiveProperties()->PopupHeight();
}

// --- closing -------------------------------------------------------------------------------

void TcxCustomDropDownEdit::CloseUp(int reason) {
    if (!DroppedDown()) return;
    // The first recorded reason wins. The test below still uses the argument, so it decides
    // whether the item is taken.
    if (!reasonSet_) SetCloseReason(reason);
    TcxCustomDropDownEditProperties* props = ActiveProperties();
    LockInnerChange(true);
    try {
        // An editor that refuses editing keeps its value, whatever closed it.
        if ((reason == crTab || reason == crToggled || reason == crAccepted) && props->IsLookupSupported() &&
            LookupDataIntf() && CanPostValue()) {
            // Read before SelectItem, to tell a real change from choosing the current item again:
            // the editor is marked modified here only if the key differs afterwards.
            const Variant key = LookupDataIntf()->GetCurrentKey();
            LockInnerChange(true);
            LookupDataIntf()->SelectItem();
            LockInnerChange(false);
            if (EditModified() && LookupDataIntf()->GetCurrentKey() != key) SetModifiedFlag(true);
            // Posts while the popup is still open. With PostsAfterClose set, this step is left to
            // PopupWindowClosed.
            if (!props->PostsAfterClose() && props->ImmediatePost() && IsDataBound()) PostEditValue(true);
        }
    } catch (...) {
        LockInnerChange(false);
        throw;
    }
    LockInnerChange(false);
    // Comes after the selection, so handlers that run on closing see the chosen value. The window
    // is tested again because the code above can run handlers.
    if (popupWindow_) popupWindow_->ClosePopup();
}

// The editor's own handler is asked first; once it refuses, the active properties' handler is not
// called.
bool TcxCustomDropDownEdit::PopupCloseQuery() {
    bool canClose = true;
    if (Properties()->OnCloseQuery) Properties()->OnCloseQuery(this, canClose);
    if (canClose && ActiveProperties() != Properties() && ActiveProperties()->OnCloseQuery)
        ActiveProperties()->OnCloseQuery(this, canClose);
    return canClose;
}

void TcxCustomDropDownEdit::PopupWindowClosed() {
    // Covers a popup that closed without going through CloseUp, where no reason has been recorded.
    if (!reasonSet_) SetCloseReason(crOther);
    if (closing_) {
        DoFinalizePopup();
        return;
    }
    // The content is finalized before OnCloseUp fires, so a handler that opens the popup again
    // gets a fresh initialization.
    DoFinalizePopup();
    DoCloseUp();
    TcxCustomDropDownEditProperties* props = ActiveProperties();
    // The counterpart of the posting in CloseUp: PostsAfterClose selects one of the two places, so
    // a closing does not post in both.
    if (props->PostsAfterClose() && props->ImmediatePost() && IsDataBound()) {
        LockInnerChange(true);
        try {
            if (ValidateAndPost(true)) PostEditValue(false);
        } catch (...) {
            LockInnerChange(false);
            throw;
        }
        LockInnerChange(false);
    }
    hotAndPopup_ = false;
    // The popup can close when the editor has no window, and then there is nothing to repaint.
    if (HandleAllocated()) {
        UpdateButtons();
        Invalidate();
    }
}

void TcxCustomDropDownEdit::PopupWindowShown() {
    hotAndPopup_ = true;
    // The content was placed before the window was shown; it is placed again here to fit the
    // window as it now stands.
    popupWindow_->CalculateViewInfo();
    PositionPopupContent(popupWindow_->ContentRect());
    DoPopup();
    if (HandleAllocated()) {
        UpdateButtons();
        Invalidate();
    }
    TcxCustomDropDownEditProperties* props = ActiveProperties();
    if (props->IsLookupSupported() && LookupDataIntf() && FindSelection() && props->ImmediateDropDown() &&
        props->PopupTakesFocus())
        LookupDataIntf()->DroppedDown(DisplayText().substr(0, static_cast<std::size_t>(SelStart())));
}

// --- keys ----------------------------------------------------------------------------------

void TcxCustomDropDownEdit::HandleKeyDown(std::uint16_t& key, TShiftState shift) {
    const bool alt = (shift & ssAlt) != 0;
    // F4 without Alt, and Alt with Up or Down, toggle the popup. Alt+F4 is left to the inherited
    // handling. Closing this way passes crToggled, for which CloseUp takes the selected item.
    if ((key == VK_F4 && !alt) || ((key == VK_UP || key == VK_DOWN) && alt)) {
        if (DroppedDown())
            CloseUp(crToggled);
        else
            SetDroppedDown(true);
        key = 0;
        return;
    }
    if ((key == VK_RETURN || key == VK_ESCAPE) && !alt && DroppedDown()) {
        SetPendingKeyAfterPopup(true);
        bool& userEditing = UserEditingRef();
        const bool saved = userEditing;
        // CloseUp may change the value, and that change must count as the user's. The old state is
        // restored on both the normal and the exception path.
        userEditing = true;
        try {
            // Enter in an editor that cannot post closes as a cancel, just like Escape.
            CloseUp(key == VK_RETURN && CanPostValue() ? crAccepted : crCancelled);
        } catch (...) {
            userEditing = saved;
            throw;
        }
        userEditing = saved;
        // The key is used up only if the popup really closed; if it is still open, the key goes on
        // to the inherited handling.
        if (!DroppedDown()) {
            if (key == VK_ESCAPE && GetCapture()) ReleaseCapture();
            key = 0;
            return;
        }
    }
    Derive::HandleKeyDown(key, shift);
}

void TcxCustomDropDownEdit::HandleKeyPress(char16_t& key) {
    TcxCustomDropDownEditProperties* props = ActiveProperties();
    // 32 is the space, so control characters such as Backspace (8) and Enter (13) neither open the
    // popup nor go to it.
    if (key >= 32 && props->ImmediateDropDown() && !DroppedDown()) SetDroppedDown(true);
    // A popup that was just asked to open may still be pending, so that counts too. The character
    // is posted, not sent, and the key is cleared so that the inner editor does not insert it as
    // well.
    if (key >= 32 && props->PopupTakesFocus() && popupWindow_ && (DroppedDown() || popupWindow_->ShowPending())) {
        popupWindow_->HandleNeeded();
        PostMessage(popupWindow_->Handle(), CM_POPUPCHAR, key, 0);
        key = 0;
        return;
    }
    Derive::HandleKeyPress(key);
}

void TcxCustomDropDownEdit::BeforeTabKey(TShiftState shift) {
    Derive::BeforeTabKey(shift);
    if (DroppedDown() && ActiveProperties()->PostPopupValueOnTab()) CloseUp(crTab);
}

// The container moves the focus on Tab before the editor's own key
// handling: the popup's value is accepted first.
void TcxCustomDropDownEdit::KeyDown(std::uint16_t& key, TShiftState shift) {
    // Shift+Tab is included, as it also moves the focus; with Alt or Ctrl the key is not a tab out
    // of the editor.
    if (key == VK_TAB && !(shift & (ssAlt | ssCtrl))) BeforeTabKey(shift);
    Derive::KeyDown(key, shift);
}

void TcxCustomDropDownEdit::ClipboardPaste() {
    // Kept for comparison: a paste that leaves the text as it was opens no popup and posts no
    // message.
    const std::string before = DisplayText();
    Derive::ClipboardPaste();
    if (!Focused() || DisplayText() == before) return;
    if (ActiveProperties()->ImmediateDropDown() && !DroppedDown()) SetDroppedDown(true);
    // Posted, so the lookup runs after this call has finished and a popup requested above has had
    // a chance to open. CMDropDownPaste does nothing if it is not open by then.
    if (ActiveProperties()->IsLookupSupported() && HandleAllocated()) PostMessage(Handle(), CM_DROPDOWNPASTE, 0, 0);
}

void TcxCustomDropDownEdit::CMDropDownPaste(TMessage&) {
    if (!DroppedDown() || !LookupDataIntf()) return;
    // The key before the lookup follows the pasted text; a different key afterwards marks the
    // editor as modified.
    const Variant key = LookupDataIntf()->GetCurrentKey();
    LockInnerChange(true);
    LookupDataIntf()->TextChanged();
    LockInnerChange(false);
    if (LookupDataIntf()->GetCurrentKey() != key) SetModifiedFlag(true);
    const TcxEditingStyle style = ActiveProperties()->GetEditingStyle();
    // Free text counts as a found item only with the caret at the end and the text in the list.
    // SelStart counts UTF-16 units, hence the conversion: a lone é is two bytes in UTF-8 but one
    // unit, so the caret after it is at 1, not 2. The edsListText style leaves the setting
    // unchanged.
    if (style == edsFreeText)
        SetFindSelection(SelStart() == static_cast<int>(Utf8ToUtf16(DisplayText()).size()) &&
                         LookupDataIntf()->IsItemText(DisplayText()));
    else if (style == edsListOnly)
        SetFindSelection(true);
}

// --- activation, focus and the mouse -------------------------------------------------------

void TcxCustomDropDownEdit::ActivateInPlace() {
    Derive::ActivateInPlace();
    popupWasSized_ = editData_ && editData_->PopupWasSized && ActiveProperties()->PopupSizeable();
    if (ActiveProperties()->ImmediatePopup()) DropDown();
}

// A key that activates the editor and is not passed to it opens the popup,
// which then gets the character.
void TcxCustomDropDownEdit::ActivateByKey(char16_t key) {
    // The calls below can run handlers that destroy the editor; the token is checked before
    // members are used again.
    std::weak_ptr<void> alive = LifeToken();
    Derive::ActivateByKey(key);
    if (alive.expired() || key < 32 || IsActivationKey(key)) return;
    TcxCustomDropDownEditProperties* props = ActiveProperties();
    // With ImmediatePopup, ActivateInPlace opens the popup itself, so it is not requested again
    // here.
    if (props->ImmediateDropDown() && !props->ImmediatePopup()) SetDroppedDown(true);
    if (alive.expired() || !popupWindow_ || !CanDropDown() || !GetPopupFocusedControl()) return;
    popupWindow_->HandleNeeded();
    PostMessage(popupWindow_->Handle(), CM_POPUPCHAR, key, 0);
}

void TcxCustomDropDownEdit::ActivateByMouse(TShiftState shift, int x, int y) {
    // Tells MouseDown that the click is the one activating the editor, so that it does not also
    // count as a click on the text that opens the popup.
    TcxFlagScope activating(activatingByMouse_, true);
    Derive::ActivateByMouse(shift, x, y);
}

void TcxCustomDropDownEdit::PropertiesChanged(TObject* sender) {
    if (!ActiveProperties()->PopupSizeable()) popupWasSized_ = false;
    // An open popup takes the new settings at once, with its size, position and content worked out
    // again.
    if (DroppedDown()) SetupPopupWindow();
    Derive::PropertiesChanged(sender);
}

void TcxCustomDropDownEdit::FocusChanged() {
    // A popup that takes the focus moves it away from the editor by design, so this check would
    // close it at once. Otherwise the popup stays open only while the focus is on the editor or
    // one of its children.
    if (!ActiveProperties()->PopupTakesFocus() && HandleAllocated()) {
        const HWND focus = GetFocus();
        if (focus != Handle() && !IsChild(Handle(), focus)) CloseUp(crOther);
    }
    Derive::FocusChanged();
}

void TcxCustomDropDownEdit::DoExit() {
    CloseUp(crOther);
    Derive::DoExit();
}

void TcxCustomDropDownEdit::DestroyWnd() {
    if (popupWindow_) {
        // CloseUp returns at once for a popup that is not open, so a pending show has to be
        // cancelled here. For the same reason DoFinalizePopup is called directly: it covers a
        // popup initialized but not yet shown.
        popupWindow_->CancelShow();
        CloseUp(crOther);
        DoFinalizePopup();
    }
    Derive::DestroyWnd();
}

bool TcxCustomDropDownEdit::CanNavigateLookup(bool byWheel) {
    if (IsInnerEditUnavailable()) return false;
    // In an active in-place editor with a closed popup, the lookup does not move by keys; the
    // wheel is exempt from this rule.
    if (!byWheel && IsEditInplace() && Activated() && !DroppedDown()) return false;
    return true;
}

bool TcxCustomDropDownEdit::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (Derive::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    if (!CanNavigateLookup(true) || !DroppedDown() || !ActiveProperties()->IsLookupSupported() || !LookupDataIntf() ||
        LookupDataIntf()->IsEmpty())
        return false;
    TWinControl* control = LookupDataIntf()->GetActiveControl();
    if (!control || !control->HandleAllocated()) return false;
    // The wheel distance travels in the high word as 16 bits: -120 becomes 65416, which the
    // receiver reads back as -120 when it takes the word as signed.
    SendMessage(control->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<std::uint16_t>(wheelDelta)),
                MAKELPARAM(mousePos.X, mousePos.Y));
    return true;
}

void TcxCustomDropDownEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    // Asked before the inherited handling, which can reach ButtonDown. The scoped flag tells
    // ButtonDown that this same press has just closed the popup, so a click on the button closes
    // it and does not open it again.
    const bool pressClosedPopup = popupWindow_ && popupWindow_->TakeOwnerPressClose();
    {
        TcxFlagScope closed(pressClosedPopup_, pressClosedPopup);
        Derive::MouseDown(button, shift, x, y);
    }
    if (alive.expired() || button != mbLeft || pressClosedPopup || activatingByMouse_ || DroppedDown()) return;
    const TPoint p{x, y};
    // A press on a button is left to ButtonDown; only the text area is handled below.
    if (ButtonAtPoint(p) >= 0) return;
    const TRect text = ViewInfo()->ClientRect;
    if (PtInRect(&text, p) && ActiveProperties()->DropDownOnTextClick() && !hotAndPopup_ && CanFocus()) DropDown();
}

void TcxCustomDropDownEdit::ButtonDown(int buttonIndex) {
    Derive::ButtonDown(buttonIndex);
    // Only the default glyph button opens the popup; other buttons keep their inherited action.
    if (buttonIndex == ActiveProperties()->GetDefaultGlyphButtonIndex() && !pressClosedPopup_ && !DroppedDown())
        DropDown();
}

// --- the drop-down button ------------------------------------------------------------------

TRect TcxCustomDropDownEdit::DropDownButtonRect() {
    // Matches by the button's Index, not its place among the view's buttons. The rectangle is
    // empty if the view does not contain that button.
    const int index = ActiveProperties()->GetDefaultGlyphButtonIndex();
    for (const auto& button : CurrentViewInfo()->Buttons)
        if (button->Index == index) return button->Bounds;
    return {};
}

void TcxCustomDropDownEdit::InitializeViewData(TcxCustomEditViewData& viewData) {
    Derive::InitializeViewData(viewData);
    // View data of another class has no popup state to fill in and is left as the inherited method
    // set it.
    if (auto* dropDown = dynamic_cast<TcxCustomDropDownEditViewData*>(&viewData)) {
        dropDown->HasPopupWindow = DroppedDown();
        dropDown->IsHotAndPopup = hotAndPopup_;
    }
}

// A press shown on the editor while its popup is open, with the pointer over
// no button, is a press the popup did not take: it closes the popup.
void TcxCustomDropDownEdit::RefreshContainer(const TPoint& p, foundation::TcxContainerMouseButton button,
                                             TShiftState shift, bool isMouseEvent) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::RefreshContainer(p, button, shift, isMouseEvent);
    // The inherited refresh may have destroyed the editor or closed the popup, so both are tested
    // first. Refreshes not caused by the mouse leave the popup open.
    if (alive.expired() || !DroppedDown() || !isMouseEvent) return;
    const TRect bounds{0, 0, Width(), Height()};
    if (CurrentViewInfo()->PressedButton >= 0 && PtInRect(&bounds, p) && ButtonAtPoint(p) < 0) CloseUp(0);
}

}  // namespace editors
