// The popup editor: hosting its control in the popup and giving it back.
#include "ui/editors/popup_edit.h"

#include "platform/user/message_loop.h"
#include "ui/editors/edit_strings.h"
#include "ui/foundation/core/components.h"
#include "ui/foundation/graphics/canvas.h"

namespace editors {

using namespace platform;

// --- properties ----------------------------------------------------------------------------

TcxCustomPopupEditProperties::TcxCustomPopupEditProperties(TPersistent* owner) : Derive(owner) {
    SetPopupAutoSize(true);
    SetPopupMinHeight(100);
    SetPopupMinWidth(100);
    SetPopupHeight(200);
    SetPopupWidth(250);
    SetPopupSizeable(true);
}

// Setting the same control again returns early, so it is not watched twice. A different one has
// the old control's watch dropped before the new control is stored and watched; null just ends the
// watch.
void TcxCustomPopupEditProperties::SetPopupControl(TControl* value) {
    if (value == popupControl_) return;
    if (popupControl_) FreeNotificator()->Unwatch(popupControl_);
    popupControl_ = value;
    if (popupControl_) FreeNotificator()->Watch(popupControl_);
}

// The field is cleared directly and not through SetPopupControl, which would call Unwatch on a
// component that is already being destroyed.
void TcxCustomPopupEditProperties::HandleFreeNotification(TComponent* component) {
    if (component == popupControl_) popupControl_ = nullptr;
}

TcxCustomEditPopupWindow* TcxCustomPopupEditProperties::CreatePopupWindow(TcxCustomDropDownEdit* edit) {
    return new TcxPopupEditPopupWindow(edit);
}

const TClassInfo& TcxCustomPopupEditProperties::GetContainerClass() { return TcxPopupEdit::StaticClass(); }

TcxCustomEdit* TcxCustomPopupEditProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxPopupEdit(owner, isInplace);
}

// The control itself is not duplicated: afterwards both property objects point to the same one,
// and this object watches it for itself. A source of another type is left to the base class.
void TcxCustomPopupEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomPopupEditProperties*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    // The scope spans the base copy and the control, so both fall within one update.
    TcxPropertiesUpdateScope scope(this);
    Derive::Assign(source);
    SetPopupControl(other->popupControl_);
}

TcxPopupEditProperties::TcxPopupEditProperties(TPersistent* owner) : Derive(owner) {
    SetImmediateDropDown(true);
    SetImmediatePopup(true);
}

// --- popup window --------------------------------------------------------------------------

void TcxPopupEditPopupWindowViewInfo::DrawBorder(foundation::TcxCanvas* canvas, TRect& rect) {
    // The four-pixel frame is drawn just for a plain 3D border; a native style, a painter or a
    // paint handler takes the base drawing instead.
    if (BorderStyle != epbsFrame3D || NativeStyle || Painter || OnPaintBorder) {
        Derive::DrawBorder(canvas, rect);
        return;
    }
    // Each ring is drawn on the current edge and the rectangle then shrinks by one pixel per side.
    // As `rect` is a reference, the caller gets back the area inside the frame: {0, 0, 100, 80}
    // becomes {4, 4, 96, 76}.
    auto deflate = [&rect] { rect = {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1}; };
    canvas->Draw3DEdge(rect, false, foundation::cxBordersAll, true);
    deflate();
    canvas->Draw3DEdge(rect, false, foundation::cxBordersAll, false);
    deflate();
    canvas->FrameBorders(rect, clInactiveBorder);
    deflate();
    canvas->FrameBorders(rect, clBtnFace);
    deflate();
}

TcxPopupEditPopupWindow::TcxPopupEditPopupWindow(TcxCustomDropDownEdit* edit) : Derive(edit) {
    UseViewInfo(std::make_unique<TcxPopupEditPopupWindowViewInfo>());
}

// --- editor --------------------------------------------------------------------------------

TcxCustomPopupEdit::TcxCustomPopupEdit(TComponent* owner, bool isInplace)
    : Derive(owner, isInplace), parentWatch_(std::make_unique<foundation::TcxFreeNotificator>()) {
    parentWatch_->OnFreeNotification = [this](TComponent* component) { SavedParentFreed(component); };
    UseDropDownProperties(std::make_unique<TcxCustomPopupEditProperties>(this));
}

// The control survives its editor.
TcxCustomPopupEdit::~TcxCustomPopupEdit() {
    // The popup is cancelled first, then the control is handed back while the properties and the
    // parent watch still exist. Inside a destructor the virtual call reaches this class's
    // RestorePopupControl, not an override in a derived class.
    if (PopupWindow()) PopupWindow()->CancelShow();
    RestorePopupControl();
    // The handler captures `this`, so it is dropped before the members it uses go away.
    parentWatch_->OnFreeNotification = nullptr;
}

// The static_cast relies on the constructor having installed properties of this type; a derived
// editor must install a type derived from it.
TcxCustomPopupEditProperties* TcxCustomPopupEdit::Properties() const {
    return static_cast<TcxCustomPopupEditProperties*>(TcxCustomDropDownEdit::Properties());
}

TcxCustomPopupEditProperties* TcxCustomPopupEdit::ActiveProperties() const {
    return static_cast<TcxCustomPopupEditProperties*>(TcxCustomDropDownEdit::ActiveProperties());
}

bool TcxCustomPopupEdit::CanDropDown() { return ActiveProperties()->PopupControl() != nullptr; }

// Null when no control is assigned or when the control is not a windowed one, which cannot take
// the focus.
TWinControl* TcxCustomPopupEdit::GetPopupFocusedControl() {
    return dynamic_cast<TWinControl*>(ActiveProperties()->PopupControl());
}

void TcxCustomPopupEdit::GetPopupContentSize(TSize& size) {
    TControl* control = ActiveProperties()->PopupControl();
    size = control ? TSize{control->Width(), control->Height()} : TSize{0, 0};
}

void TcxCustomPopupEdit::PositionPopupContent(const TRect& rect) {
    if (TControl* control = ActiveProperties()->PopupControl())
        control->SetBounds(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

// Moving the control into the popup would make a loop of parents if it were the popup window, this
// editor or a container around it. The walk starts at the editor itself and ends at the topmost
// parent. With no control assigned neither test can succeed.
void TcxCustomPopupEdit::DoInitPopup() {
    TControl* control = ActiveProperties()->PopupControl();
    bool circular = control && control == PopupWindow();
    for (TControl* c = this; c && !circular; c = c->Parent()) circular = c == control;
    if (circular) throw EcxEditError(foundation::ResolveResString(cxSEditPopupCircularReferencingError));
    Derive::DoInitPopup();
}

void TcxCustomPopupEdit::SetupPopupWindow() {
    TControl* control = ActiveProperties()->PopupControl();
    // A repeated call while the control is already shown must not save again: it would record the
    // popup window as the former parent and the popup's layout as the former one.
    if (control && shownControl_ != control) {
        SavePopupControlState();
        control->SetParent(PopupWindow());
        control->SetVisible(true);
    }
    Derive::SetupPopupWindow();
    if (control) control->SetAlign(alClient);
}

// Needs an assigned control, and must run before SetupPopupWindow changes its parent, visibility
// and alignment.
void TcxCustomPopupEdit::SavePopupControlState() {
    TControl* control = ActiveProperties()->PopupControl();
    shownControl_ = control;
    savedAlign_ = control->Align();
    if (auto* form = dynamic_cast<TCustomForm*>(control)) {
        savedBorderStyle_ = form->BorderStyle();
        // The border goes before the bounds are read, and RestorePopupControl sets the bounds
        // before it puts the border back, so both steps deal with the form without its border.
        form->SetBorderStyle(bsNone);
    }
    savedBounds_ = control->BoundsRect();
    savedParent_ = control->Parent();
    // Watched so that SavedParentFreed can clear the pointer if the parent is destroyed while the
    // popup is open.
    if (savedParent_) parentWatch_->Watch(savedParent_);
    savedVisible_ = control->Visible();
}

void TcxCustomPopupEdit::SavedParentFreed(TComponent* component) {
    if (component == savedParent_) savedParent_ = nullptr;
}

void TcxCustomPopupEdit::RestorePopupControl() {
    TControl* control = shownControl_;
    // A control that was replaced or freed meanwhile is forgotten. Its pointer is just compared
    // here, not followed, as it may no longer be valid.
    if (!control || control != ActiveProperties()->PopupControl()) {
        shownControl_ = nullptr;
        return;
    }
    // Cleared before the control is touched, so a nested call made during the changes below finds
    // nothing to restore.
    shownControl_ = nullptr;
    // Hidden first, so that it does not appear in its old parent with the popup's size.
    control->SetVisible(false);
    control->SetParent(savedParent_);
    if (savedParent_) parentWatch_->Unwatch(savedParent_);
    // The alignment returns before the bounds, since a control still aligned to alClient would be
    // stretched over its parent again.
    control->SetAlign(savedAlign_);
    control->SetBoundsRect(savedBounds_);
    if (auto* form = dynamic_cast<TCustomForm*>(control)) form->SetBorderStyle(savedBorderStyle_);
    if (savedParent_) control->SetVisible(savedVisible_);
    savedParent_ = nullptr;
}

// The control goes back before the base class handles the closing.
void TcxCustomPopupEdit::PopupWindowClosed() {
    RestorePopupControl();
    Derive::PopupWindowClosed();
}

// The reason is stored at once, while the closing itself waits in the message queue. Without a
// popup window just the reason is recorded.
void TcxCustomPopupEdit::ClosePopupLater(int reason) {
    SetCloseReason(reason);
    if (PopupWindow()) foundation::PostPopupClose(PopupWindow());
}

// The base constructor has already installed the custom properties; these take their place, and
// the cast in Properties() depends on that.
TcxPopupEdit::TcxPopupEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    UseDropDownProperties(std::make_unique<TcxPopupEditProperties>(this));
}

TcxPopupEditProperties* TcxPopupEdit::Properties() const {
    return static_cast<TcxPopupEditProperties*>(TcxCustomPopupEdit::Properties());
}

}  // namespace editors
