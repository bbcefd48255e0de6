// The control: bounds, visibility, appearance, alignment settings and the
// mouse and notification handling every control has.
#include "platform/forms/control.h"

#include <algorithm>
#include <cstring>

#include "platform/base/intmath.h"
#include "platform/forms/application.h"
#include "platform/forms/control_action_link.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/menus.h"
#include "platform/forms/mouse_tracking.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/rtl/class_cast.h"
#include "platform/rtl/exceptions.h"

namespace platform {

namespace {

// Implements the behaviour that windowed and windowless controls share: geometry changes that end
// in a realign by the parent, properties copied from the parent while a flag says so, and mouse
// messages turned into events. Setters such as SetColor store the value and then send a CM_
// message through Perform, which passes WindowProc and WndProc and reaches a handler listed in
// DeclareMessages. Event handlers may free the control, so message code holds a weak copy of life_
// and stops once it expires. The variable here remembers which windowless control has the capture
// while its parent's window holds it.
TControl* captureControl = nullptr;

}  // namespace

// An aligned control is anchored to the edges it touches: alTop leaves out akBottom, so its height
// stays its own. Other alignments fall back to left and top, which UpdateAnchorRules treats as
// needing no reference size.
TAnchors AnchorAlign(TAlign align) {
    switch (align) {
        case alTop: return akLeft | akTop | akRight;
        case alBottom: return akLeft | akRight | akBottom;
        case alLeft: return akLeft | akTop | akBottom;
        case alRight: return akRight | akTop | akBottom;
        case alClient: return akLeft | akTop | akRight | akBottom;
        default: return akLeft | akTop;
    }
}

// The message's key flags have no bit for Alt, so that one is read from the keyboard. GetKeyState
// returns a negative number while a key is down.
TShiftState MouseKeysToShiftState(std::uintptr_t keys) {
    TShiftState s = 0;
    if (keys & MK_SHIFT) s |= ssShift;
    if (keys & MK_CONTROL) s |= ssCtrl;
    if (keys & MK_LBUTTON) s |= ssLeft;
    if (keys & MK_RBUTTON) s |= ssRight;
    if (keys & MK_MBUTTON) s |= ssMiddle;
    if (GetKeyState(0x12) < 0) s |= ssAlt;  // VK_MENU
    return s;
}

// For callers with no message flags to go by: keys and mouse buttons alike are read with
// GetKeyState, which reflects the input messages the thread has taken so far.
TShiftState KeyboardStateToShiftState() {
    TShiftState s = 0;
    if (GetKeyState(0x10) < 0) s |= ssShift;
    if (GetKeyState(0x11) < 0) s |= ssCtrl;
    if (GetKeyState(0x12) < 0) s |= ssAlt;
    if (GetKeyState(0x01) < 0) s |= ssLeft;
    if (GetKeyState(0x02) < 0) s |= ssRight;
    if (GetKeyState(0x04) < 0) s |= ssMiddle;
    return s;
}

TShiftState KeyDataToShiftState(std::intptr_t keyData) {
    TShiftState s = 0;
    if (GetKeyState(0x10) < 0) s |= ssShift;
    if (GetKeyState(0x11) < 0) s |= ssCtrl;
    // Bit 29 of a key message's LParam is set while Alt is held, so Alt comes from the message
    // itself and not from the keyboard state.
    if (keyData & 0x20000000) s |= ssAlt;
    return s;
}

// --- Construction and parent --------------------------------------------------

TControl::TControl(TComponent* owner)
    : Derive(owner),
      font_(std::make_unique<TFont>()),
      constraints_(std::make_unique<TSizeConstraints>()),
      life_(std::make_shared<char>(0)) {
    // Bound through the virtual WndProc, so a derived class's override runs without setting
    // WindowProc again.
    WindowProc = TWndMethod(this, &TControl::WndProc);
    // Changes made directly on the font or constraints object come back through these events, so
    // they take effect without a call to a setter of the control.
    font_->OnChange = TNotifyEvent(this, &TControl::FontObjectChanged);
    constraints_->OnChange = TNotifyEvent(this, &TControl::ConstraintsChanged);
}

TControl::~TControl() {
    // Goes first, so that LifeToken copies have already expired when the calls below run other
    // code.
    life_.reset();
    ControlGone(this);
    DragControlGone(this);
    // Clears the file's capture pointer as well, which would otherwise point at a freed control.
    if (captureControl == this) SetCaptureControl(nullptr);
    FreeActionLink();
    // Both sides of the docking link are cut before the site is told, so its callback finds the
    // control already gone from the list. A site that is being destroyed itself is not called.
    if (TWinControl* host = hostDockSite_) {
        hostDockSite_ = nullptr;
        std::erase(host->dockClients_, this);
        if (!host->HasState(csDestroying)) host->DoRemoveDockClient(this);
    }
    // A windowed control has left its parent in its own destructor already.
    if (parent_) parent_->RemoveControl(this);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(TComponent* parent) {
    // Null, or a component that is not a TWinControl, is ignored, so this cannot be used to take a
    // control off its parent.
    if (auto* p = dynamic_cast<TWinControl*>(parent)) SetParent(p);
}

bool TControl::IsInside(const TControl* ancestor) const {
    // The walk starts at the control itself, so a control counts as inside itself. SetParent
    // relies on that to refuse a control as its own parent.
    for (const TControl* c = this; c; c = c->parent_)
        if (c == ancestor) return true;
    return false;
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    // Checked before the old parent is left, so a refused call changes nothing. Without it the
    // parent chain could become a ring and walks such as IsInside would not end.
    if (parent && parent->IsInside(this))
        throw EInvalidOperation("Control '" + Name() +
                                "' cannot have itself or one of its children as its parent");
    if (parent_) {
        parent_->RemoveControl(this);
    } else if (auto* window = dynamic_cast<TWinControl*>(this); window && parent) {
        // A top-level window becomes a child: it is made again as one.
        window->DestroyHandle();
    }
    if (parent) parent->InsertControl(this);
}

// --- Bounds ---------------------------------------------------------------------

void TControl::UpdateBoundsFields(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

// The limits are copied to locals, so ConstrainedResize can adjust them for this call without
// altering the stored constraints. A maximum of 0 means no limit. The minimum is applied last and
// wins a conflict: with minimum 50 and maximum 40, a width of 45 becomes 40 and then 50.
void TControl::DoConstraints(int& width, int& height) {
    int minW = constraints_->MinWidth(), minH = constraints_->MinHeight();
    int maxW = constraints_->MaxWidth(), maxH = constraints_->MaxHeight();
    ConstrainedResize(minW, minH, maxW, maxH);
    if (maxW > 0 && width > maxW) width = maxW;
    if (width < minW) width = minW;
    if (maxH > 0 && height > maxH) height = maxH;
    if (height < minH) height = minH;
}

void TControl::ConstrainedResize(int&, int&, int&, int&) {}

// The handler gets both sizes by reference, so it can change them as well as refuse. Without a
// handler the resize is allowed.
bool TControl::CanResize(int& newWidth, int& newHeight) {
    bool resize = true;
    if (OnCanResize) OnCanResize(this, newWidth, newHeight, resize);
    return resize;
}

bool TControl::CanAutoSize(int&, int&) { return true; }

// The hooks work on copies and may change the size or stop the call. Constraints come after them,
// so a size picked by a handler is still clamped. Bounds that come out unchanged return before any
// repaint, notice or realign, so setting the same bounds again costs nothing further.
void TControl::SetBounds(int left, int top, int width, int height) {
    int w = width, h = height;
    if (autoSize_ && !CanAutoSize(w, h)) return;
    if (!CanResize(w, h)) return;
    DoConstraints(w, h);
    if (left == left_ && top == top_ && w == width_ && h == height_) return;
    // InvalidateControl uses the current bounds, so the old rectangle must be marked before the
    // fields change. The Invalidate call below covers the new one.
    InvalidateControl(visible_, false);
    left_ = left;
    top_ = top;
    width_ = w;
    height_ = h;
    UpdateAnchorRules();
    Invalidate();
    // LParam is 0 here, so a handler must not read a WINDOWPOS structure through it without
    // checking.
    Perform(WM_WINDOWPOSCHANGED, 0, 0);
    RequestAlign();
    if (!HasState(csLoading)) Resize();
}

TRect TControl::ClientRect() { return Rect(0, 0, width_, height_); }

void TControl::SetClientSize(int width, int height) {
    // Whatever lies between the outer size and the client size is kept. With width 200 and a
    // client width of 184, asking for 300 sets 200 - 184 + 300 = 316.
    TRect client = ClientRect();
    SetBounds(left_, top_, width_ - client.Right + width, height_ - client.Bottom + height);
}

// Adds the control's offset to its parent's origin: a parent at (100, 50) and a control at (10,
// 20) give (110, 70). A windowless control needs a parent to have a screen position at all.
TPoint TControl::ClientOrigin() {
    if (!parent_) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    TPoint o = parent_->ClientOrigin();
    return {o.X + left_, o.Y + top_};
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::AdjustSize() {
    // Setting the present bounds again gives CanAutoSize the chance to supply a new size. Windowed
    // controls are left alone here.
    if (!Is<TWinControl>()) SetBounds(left_, top_, width_, height_);
}

void TControl::RequestAlign() {
    if (parent_) parent_->AlignControl(this);
}

// Records what an anchored control is later placed from, along with the parent's client size at
// that moment. With left 10 and width 80, X becomes the width 80 for left and right anchors, the
// left edge 10 for right alone, and the centre 10 + 40 = 50 without a right anchor. Y works the
// same way.
void TControl::UpdateAnchorRules() {
    // While anchorMove_ is set the references must stand, or that move would replace the very
    // values it is measured against.
    if (anchorMove_ || HasState(csLoading)) return;
    if (anchors_ == (akLeft | akTop)) {
        originalParentSize_ = {};
        return;
    }
    if (anchors_ & akRight)
        anchorRules_.X = (anchors_ & akLeft) ? width_ : left_;
    else
        anchorRules_.X = left_ + width_ / 2;
    if (anchors_ & akBottom)
        anchorRules_.Y = (anchors_ & akTop) ? height_ : top_;
    else
        anchorRules_.Y = top_ + height_ / 2;
    if (parent_) {
        TRect client = parent_->ClientRect();
        originalParentSize_ = {client.Right, client.Bottom};
    }
}

void TControl::Loaded() {
    TComponent::Loaded();
    // A control placed while it was being read skipped taking its parent's
    // colour then.
    if (parentColor_ && parent_) Perform(CM_PARENTCOLORCHANGED, 0, 0);
    // Bounds set while csLoading was on left the anchor references untouched, so they are taken
    // now.
    UpdateAnchorRules();
    RequestAlign();
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    const TAlign old = align_;
    align_ = align;
    // Replaces anchors set earlier; custom anchors have to be set after the alignment.
    anchors_ = AnchorAlign(align);
    // Turning between a horizontal and a vertical edge swaps the sides, so the control keeps its
    // thickness: 400 by 30 at the top becomes 30 by 400 at the left, before the parent stretches
    // it.
    if (old == alTop || old == alBottom) {
        if (align == alRight || align == alLeft) SetBounds(left_, top_, height_, width_);
    } else if ((old == alLeft || old == alRight) && (align == alTop || align == alBottom)) {
        SetBounds(left_, top_, height_, width_);
    }
    RequestAlign();
}

void TControl::SetAnchors(TAnchors anchors) {
    if (anchors == anchors_) return;
    anchors_ = anchors;
    // Nothing moves here. The present bounds become the new reference.
    UpdateAnchorRules();
}

void TControl::SetAutoSize(bool value) {
    if (value == autoSize_) return;
    autoSize_ = value;
    // Turning the setting off keeps the size the control has.
    if (value) AdjustSize();
}

void TControl::ConstraintsChanged(TObject*) {
    // A control still at 0 by 0 has not been sized yet, so new limits wait for its first
    // SetBounds.
    if (width_ || height_) {
        int w = width_, h = height_;
        DoConstraints(w, h);
        if (w != width_ || h != height_) SetBounds(left_, top_, w, h);
    }
}

void TControl::ChangeScale(int multiplier, int divider) {
    if (multiplier == divider) return;
    // Both edges are scaled and the size is their difference, so controls that touch still touch
    // after rounding. At 4/3, left 1 and width 5 give left 1 and right edge 8, hence width 7, and
    // a neighbour at 6 also lands on 8.
    SetBounds(MulDiv(left_, multiplier, divider), MulDiv(top_, multiplier, divider),
              MulDiv(left_ + width_, multiplier, divider) - MulDiv(left_, multiplier, divider),
              MulDiv(top_ + height_, multiplier, divider) - MulDiv(top_, multiplier, divider));
    // Resizing a font that follows the parent would come back through FontObjectChanged and clear
    // parentFont_.
    if (!parentFont_) font_->SetSize(MulDiv(font_->Size(), multiplier, divider));
}

// --- Visibility and appearance ------------------------------------------------------

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    // Runs while the old state still stands, so an override that throws leaves the control
    // unchanged.
    VisibleChanging();
    visible_ = visible;
    Perform(CM_VISIBLECHANGED, visible ? 1 : 0, 0);
    RequestAlign();
    SendDockNotification(CM_VISIBLECHANGED, visible ? 1 : 0, 0);
}

void TControl::Show() {
    // Comes before SetVisible and outside it, because SetVisible returns early for a control that
    // is already visible while the parent still has to be asked.
    if (parent_) parent_->ShowControl(this);
    SetVisible(true);
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    // A colour of its own ends following the parent. CMParentColorChanged writes the field
    // directly to avoid this.
    parentColor_ = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool value) {
    if (value == parentColor_) return;
    parentColor_ = value;
    // Turning the flag on fetches the parent's colour at once; turning it off keeps the present
    // colour.
    if (parent_ && value) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

// The values go into the control's own font object, and the caller's pointer is not kept.
void TControl::SetFont(TFont* font) { font_->Assign(font); }

void TControl::FontObjectChanged(TObject*) {
    // Tells a change made by a caller from the copy in CMParentFontChanged. Without the test,
    // taking the parent's font would switch off following it.
    if (!fontFromParent_) parentFont_ = false;
    FontChanged();
}

void TControl::FontChanged() { Perform(CM_FONTCHANGED, 0, 0); }

void TControl::SetParentFont(bool value) {
    if (value == parentFont_) return;
    parentFont_ = value;
    if (parent_ && value) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetShowHint(bool value) {
    // While the control follows its parent, even an equal value goes on, since the call must also
    // fix the setting as the control's own.
    if (value == showHint_ && !parentShowHint_) return;
    showHint_ = value;
    parentShowHint_ = false;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool value) {
    if (value == parentShowHint_) return;
    parentShowHint_ = value;
    if (parent_ && value) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetBiDiMode(TBiDiMode mode) {
    if (mode == biDiMode_) return;
    biDiMode_ = mode;
    parentBiDiMode_ = false;
    Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool value) {
    if (value == parentBiDiMode_) return;
    parentBiDiMode_ = value;
    if (parent_ && value) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (menu == popupMenu_) return;
    // The menu is not owned. Registering with it lets Notification clear the pointer when the menu
    // is freed, and the old menu must no longer report to this control.
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == popupMenu_) popupMenu_ = nullptr;
    // A link whose action is gone (the action cleared it while it was freed).
    if (actionLink_ && !actionLink_->Action()) FreeActionLink();
}

std::string TControl::Text() {
    const int len = static_cast<int>(Perform(WM_GETTEXTLENGTH, 0, 0));
    // One byte more than the length, for the terminating null that WM_GETTEXT writes.
    std::string buf(static_cast<std::size_t>(len) + 1, '\0');
    const int got = static_cast<int>(Perform(WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data())));
    // The window may copy fewer characters than it announced, so the count actually copied
    // decides. The clamp keeps an odd result inside the announced length.
    buf.resize(static_cast<std::size_t>(std::clamp(got, 0, len)));
    return buf;
}

void TControl::SetText(const std::string& text) {
    // Equal text sends no messages, so handlers of CM_TEXTCHANGED see real changes only.
    if (text == Text()) return;
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Perform(CM_TEXTCHANGED, 0, 0);
    SendDockNotification(CM_TEXTCHANGED, 0, 0);
}

// --- Messages --------------------------------------------------------------------

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Result starts at 0, which is what the caller gets when no handler sets it.
    TMessage m{msg, wParam, lParam, 0};
    if (WindowProc)
        WindowProc(m);
    else
        WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& m) {
    if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST) {
        // Without csDoubleClicks a second press counts as an ordinary one. Each double-click
        // message is 2 above its button's down message (0x203 and 0x201 for the left, 0x206 and
        // 0x204 for the right), so one subtraction serves all three.
        if (!(controlStyle_ & csDoubleClicks) &&
            (m.Msg == WM_LBUTTONDBLCLK || m.Msg == WM_RBUTTONDBLCLK || m.Msg == WM_MBUTTONDBLCLK))
            m.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        if (Application) {
            // The token is taken before the call, because members of this control cannot be
            // touched if it is freed inside.
            std::weak_ptr<void> alive = life_;
            Application->HintMouseMessage(this, m);
            if (alive.expired()) return;
        }
        if (m.Msg == WM_MOUSEMOVE) {
            std::weak_ptr<void> alive = life_;
            TrackMouseControl(this);
            if (alive.expired()) return;
        } else if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) {
            // A control that handles the press itself sets csLButtonDown
            // around it and starts its drag when it sees fit.
            if (dragMode_ == dmAutomatic && !(controlState_ & csLButtonDown) &&
                !HasState(csDesigning)) {
                BeginAutoDrag();
                return;
            }
            // Remembered until the button comes up, so WMCancelMode can tell whether a press has
            // to be ended.
            controlState_ |= csLButtonDown;
        } else if (m.Msg == WM_LBUTTONUP) {
            controlState_ &= ~csLButtonDown;
        }
    }
    Dispatch(m);
}

void TControl::DefaultHandler(TMessage& m) {
    switch (m.Msg) {
        // The size in WParam includes the terminating null. For the text "Caption" and a size of
        // 5, "Capt" is copied and 4 returned.
        case WM_GETTEXT: {
            auto* buf = reinterpret_cast<char*>(m.LParam);
            const std::size_t size = m.WParam;
            if (!buf || size == 0) {
                m.Result = 0;
                break;
            }
            const std::size_t n = std::min(text_.size(), size - 1);
            std::memcpy(buf, text_.data(), n);
            buf[n] = '\0';
            m.Result = static_cast<LRESULT>(n);
            break;
        }
        case WM_GETTEXTLENGTH:
            m.Result = static_cast<LRESULT>(text_.size());
            break;
        case WM_SETTEXT:
            // A null pointer clears the text.
            text_ = m.LParam ? reinterpret_cast<const char*>(m.LParam) : "";
            m.Result = 1;
            break;
        default:
            break;
    }
}

// Ties message numbers to handlers for Dispatch. A new handler must be added here as well as
// declared in the class, or its message goes past it.
void TControl::DeclareMessages(TMessageMap<TControl>& map) {
    map.On<&TControl::WMLButtonDown>(WM_LBUTTONDOWN);
    map.On<&TControl::WMRButtonDown>(WM_RBUTTONDOWN);
    map.On<&TControl::WMMButtonDown>(WM_MBUTTONDOWN);
    map.On<&TControl::WMLButtonDblClk>(WM_LBUTTONDBLCLK);
    map.On<&TControl::WMRButtonDblClk>(WM_RBUTTONDBLCLK);
    map.On<&TControl::WMLButtonUp>(WM_LBUTTONUP);
    map.On<&TControl::WMRButtonUp>(WM_RBUTTONUP);
    map.On<&TControl::WMMButtonUp>(WM_MBUTTONUP);
    map.On<&TControl::WMMouseMove>(WM_MOUSEMOVE);
    map.On<&TControl::WMMouseWheel>(WM_MOUSEWHEEL);
    map.On<&TControl::WMCancelMode>(WM_CANCELMODE);
    map.On<&TControl::WMContextMenu>(WM_CONTEXTMENU);
    map.On<&TControl::CMVisibleChanged>(CM_VISIBLECHANGED);
    map.On<&TControl::CMEnabledChanged>(CM_ENABLEDCHANGED);
    map.On<&TControl::CMFontChanged>(CM_FONTCHANGED);
    map.On<&TControl::CMColorChanged>(CM_COLORCHANGED);
    map.On<&TControl::CMParentFontChanged>(CM_PARENTFONTCHANGED);
    map.On<&TControl::CMParentColorChanged>(CM_PARENTCOLORCHANGED);
    map.On<&TControl::CMParentShowHintChanged>(CM_PARENTSHOWHINTCHANGED);
    map.On<&TControl::CMBiDiModeChanged>(CM_BIDIMODECHANGED);
    map.On<&TControl::CMParentBiDiModeChanged>(CM_PARENTBIDIMODECHANGED);
    map.On<&TControl::CMHitTest>(CM_HITTEST);
    map.On<&TControl::CMMouseEnter>(CM_MOUSEENTER);
    map.On<&TControl::CMMouseLeave>(CM_MOUSELEAVE);
    map.On<&TControl::CMHintShow>(CM_HINTSHOW);
    map.On<&TControl::CMMouseWheel>(CM_MOUSEWHEEL);
    map.On<&TControl::CMDrag>(CM_DRAG);
}

void TControl::DoMouseDown(TMessage& m, TMouseButton button, TShiftState shift) {
    if (controlStyle_ & csNoStdEvents) return;
    // The extra shift bits carry ssDouble for double clicks. The coordinates are read as signed
    // values, since a captured mouse can be left of or above the control.
    MouseDown(button, MouseKeysToShiftState(m.WParam) | shift, GET_X_LPARAM(m.LParam),
              GET_Y_LPARAM(m.LParam));
}

void TControl::DoMouseUp(TMessage& m, TMouseButton button) {
    if (controlStyle_ & csNoStdEvents) return;
    MouseUp(button, MouseKeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

// The window's own procedure sees mouse messages first (a built-in class
// under a control keeps working); then the control's notifications follow.
void TControl::WMLButtonDown(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    InheritedMessage(m);
    if (alive.expired()) return;
    // With the capture held, the release arrives here even when the mouse has left the control.
    if (controlStyle_ & csCaptureMouse) SetMouseCapture(true);
    // Arms the click that WMLButtonUp completes, so a release without a press here does not click.
    if (controlStyle_ & csClickEvents) controlState_ |= csClicked;
    DoMouseDown(m, mbLeft, 0);
}

void TControl::WMRButtonDown(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    InheritedMessage(m);
    if (!alive.expired()) DoMouseDown(m, mbRight, 0);
}

void TControl::WMMButtonDown(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    InheritedMessage(m);
    if (!alive.expired()) DoMouseDown(m, mbMiddle, 0);
}

void TControl::WMLButtonDblClk(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    InheritedMessage(m);
    if (alive.expired()) return;
    if (controlStyle_ & csCaptureMouse) SetMouseCapture(true);
    // csClicked is not set on this path, so the release after a double click brings no further
    // Click. DblClick comes before the MouseDown event.
    if (controlStyle_ & csClickEvents) DblClick();
    if (alive.expired()) return;
    DoMouseDown(m, mbLeft, ssDouble);
}

void TControl::WMRButtonDblClk(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    InheritedMessage(m);
    if (!alive.expired()) DoMouseDown(m, mbRight, ssDouble);
}

void TControl::WMLButtonUp(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    InheritedMessage(m);
    if (alive.expired()) return;
    // Let go before Click, so a handler that opens a dialog or menu does not start with the mouse
    // still captured.
    if (controlStyle_ & csCaptureMouse) SetMouseCapture(false);
    if (controlState_ & csClicked) {
        // Cleared before the handler runs, so messages it pumps cannot fire the same click again.
        controlState_ &= ~csClicked;
        const TPoint p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        TRect client = ClientRect();
        // Releasing outside the client area cancels the click. PtInRect leaves out the right and
        // bottom edges: at width 100, x 99 counts and 100 does not.
        if (PtInRect(&client, p)) Click();
        if (alive.expired()) return;
    }
    DoMouseUp(m, mbLeft);
}

void TControl::WMRButtonUp(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    InheritedMessage(m);
    if (!alive.expired()) DoMouseUp(m, mbRight);
}

void TControl::WMMButtonUp(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    InheritedMessage(m);
    if (!alive.expired()) DoMouseUp(m, mbMiddle);
}

void TControl::WMMouseMove(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    InheritedMessage(m);
    if (alive.expired() || (controlStyle_ & csNoStdEvents)) return;
    MouseMove(MouseKeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::WMMouseWheel(TMessage& m) {
    // Wheel messages carry screen coordinates, unlike the button messages above.
    const TPoint p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    m.Result = DoMouseWheel(MouseKeysToShiftState(LOWORD(m.WParam)), GET_WHEEL_DELTA_WPARAM(m.WParam), p)
                   ? 1
                   : 0;
    // An unhandled wheel message goes on to the inherited handling.
    if (!m.Result) InheritedMessage(m);
}

void TControl::CMMouseWheel(TMessage& m) {
    const TPoint p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    // The low word already holds a TShiftState here, so it is cast and not translated from MK_
    // flags as in WMMouseWheel.
    m.Result = DoMouseWheel(static_cast<TShiftState>(LOWORD(m.WParam)),
                            GET_WHEEL_DELTA_WPARAM(m.WParam), p)
                   ? 1
                   : 0;
}

void TControl::WMCancelMode(TMessage& m) {
    InheritedMessage(m);
    if (MouseCapture()) {
        SetMouseCapture(false);
        // Ends the press with a release at (-1, -1), outside the client area, so WMLButtonUp
        // clears its state and fires MouseUp but no Click.
        if (controlState_ & csLButtonDown) Perform(WM_LBUTTONUP, 0, MAKELPARAM(-1, -1));
    } else {
        controlState_ &= ~csLButtonDown;
    }
}

// (-1, -1) is a request from the keyboard; a point off the client area
// (on a scroll bar, say) goes on to the window.
void TControl::WMContextMenu(TMessage& m) {
    // A result already set means the request has been answered, so no second menu opens.
    if (m.Result != 0) return;
    TPoint p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    const bool fromKeyboard = p.X == -1 && p.Y == -1;
    const TPoint client = fromKeyboard ? TPoint{-1, -1} : ScreenToClient(p);
    if (!fromKeyboard) {
        const TRect r = ClientRect();
        if (!PtInRect(&r, client)) {
            InheritedMessage(m);
            return;
        }
    }
    std::weak_ptr<void> alive = life_;
    bool handled = false;
    DoContextPopup(client, handled);
    if (alive.expired()) return;
    m.Result = handled ? 1 : 0;
    if (handled) return;
    if (popupMenu_ && popupMenu_->AutoPopup()) {
        // Whatever holds the capture is told to give it up before the menu takes the mouse. That
        // can run other code, so both the control and its menu are checked again afterwards.
        if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
        if (alive.expired() || !popupMenu_) return;
        popupMenu_->SetPopupComponent(this);
        // A keyboard request has no position, so the menu opens at the client area's top-left
        // corner.
        if (fromKeyboard) p = ClientToScreen({0, 0});
        popupMenu_->Popup(p.X, p.Y);
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

void TControl::DoContextPopup(TPoint mousePos, bool& handled) {
    FireEvent(OnContextPopup, this, mousePos, handled);
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    bool handled = false;
    FireEvent(OnMouseWheel, this, shift, wheelDelta, mousePos, handled);
    return handled;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    FireEvent(OnMouseDown, this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    FireEvent(OnMouseMove, this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    FireEvent(OnMouseUp, this, button, shift, x, y);
}

void TControl::Click() {
    // A handler of its own runs instead of the action; the action's handler
    // runs as the action, so its list and targets see it.
    TBasicAction* action = Action();
    // A control that follows an action takes over its handler, so an equal OnClick is the action's
    // own and should run through the link. While designing, the link is passed over.
    if (OnClick && action && !(OnClick == action->OnExecute()))
        FireEvent(OnClick, this);
    else if (actionLink_ && !HasState(csDesigning))
        actionLink_->Execute(this);
    else
        FireEvent(OnClick, this);
}

void TControl::DblClick() {
    FireEvent(OnDblClick, this);
}

// Passes true instead of visible_, which is already false when hiding, because the uncovered area
// has to be redrawn too.
void TControl::CMVisibleChanged(TMessage&) { InvalidateControl(true, (controlStyle_ & csOpaque) != 0); }

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }

void TControl::CMFontChanged(TMessage&) { Invalidate(); }

void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMParentFontChanged(TMessage&) {
    if (!parentFont_ || !parent_) return;
    // Marks the copy as coming from the parent for FontObjectChanged, which runs inside Assign.
    fontFromParent_ = true;
    font_->Assign(parent_->Font());
    fontFromParent_ = false;
}

void TControl::CMParentColorChanged(TMessage&) {
    if (!parentColor_ || !parent_) return;
    // Set directly, because SetColor would clear parentColor_ and the control would stop
    // following.
    color_ = parent_->Color();
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::CMBiDiModeChanged(TMessage&) { Invalidate(); }

void TControl::CMParentBiDiModeChanged(TMessage&) {
    if (!parentBiDiMode_ || !parent_) return;
    SetBiDiMode(parent_->BiDiMode());
    // SetBiDiMode clears this flag when the mode changes, so it is put back to keep following the
    // parent.
    parentBiDiMode_ = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (parentShowHint_ && parent_) showHint_ = parent_->ShowHint();
}

// Claims the whole rectangle for the mouse. A class that is partly transparent to it can answer
// differently in its own handler.
void TControl::CMHitTest(TMessage& m) { m.Result = HTCLIENT; }

// A child's enter and leave notices reach the parents with the child in
// LParam; only the control's own (LParam 0) change its state.
void TControl::CMMouseEnter(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    if (m.LParam == 0) {
        mouseInClient_ = true;
        FireEvent(OnMouseEnter, this);
        if (alive.expired()) return;
    }
    // The control that first got the notice is passed on unchanged, so ancestors further up still
    // learn which one it was.
    if (parent_) parent_->Perform(CM_MOUSEENTER, 0, m.LParam ? m.LParam : reinterpret_cast<LPARAM>(this));
}

void TControl::CMMouseLeave(TMessage& m) {
    std::weak_ptr<void> alive = life_;
    if (m.LParam == 0) {
        mouseInClient_ = false;
        FireEvent(OnMouseLeave, this);
        if (alive.expired()) return;
    }
    if (parent_) parent_->Perform(CM_MOUSELEAVE, 0, m.LParam ? m.LParam : reinterpret_cast<LPARAM>(this));
}

// --- Painting and order ---------------------------------------------------------------

void TControl::InvalidateControl(bool isVisible, bool isOpaque) {
    if (!isVisible || !parent_ || !parent_->HandleAllocated()) return;
    TRect r = BoundsRect();
    // The parent's background is erased only when neither control nor parent is opaque, which
    // avoids flicker where the area is painted over anyway.
    InvalidateRect(parent_->Handle(), &r, !(isOpaque || (parent_->ControlStyle() & csOpaque)));
}

void TControl::Invalidate() { InvalidateControl(visible_, (controlStyle_ & csOpaque) != 0); }

void TControl::Update() {
    if (parent_) parent_->Update();
}

void TControl::Repaint() {
    if (!visible_ || !parent_ || !parent_->HandleAllocated()) return;
    // An opaque control can be painted at once on the parent's device context. Any other needs the
    // parent's background redrawn beneath it, so it goes through invalidation.
    if (controlStyle_ & csOpaque) {
        HDC dc = GetDC(parent_->Handle());
        parent_->PaintControls(dc, this);
        ReleaseDC(parent_->Handle(), dc);
    } else {
        Invalidate();
        Update();
    }
}

void TControl::SetZOrder(bool topMost) {
    if (parent_) parent_->DoFlipZOrder(this, topMost);
}

void TControl::BringToFront() { SetZOrder(true); }
void TControl::SendToBack() { SetZOrder(false); }

// --- Capture ----------------------------------------------------------------------------

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool value) {
    // Releasing does nothing unless this control holds the capture, so it cannot take the mouse
    // from another one.
    if (MouseCapture() == value) return;
    SetCaptureControl(value ? this : nullptr);
}

TControl* GetCaptureControl() {
    TWinControl* holder = FindControl(GetCapture());
    // The system can move the capture without telling this code, so the window that holds it now
    // is what counts and a stale pointer is dropped.
    if (!holder) {
        captureControl = nullptr;
        return nullptr;
    }
    // A remembered windowless control is believed only while its parent's window is the holder.
    // Otherwise the holder itself has the capture.
    if (captureControl && captureControl->Parent() == holder) return captureControl;
    return holder;
}

void SetCaptureControl(TControl* control) {
    ReleaseCapture();
    captureControl = nullptr;
    if (!control) return;
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (!windowed) {
        // Without a parent there is no window to capture through, so the call ends with the
        // capture released.
        if (!control->Parent()) return;
        captureControl = control;
        windowed = control->Parent();
    }
    SetCapture(windowed->Handle());
}

std::string GetShortHint(const std::string& hint) {
    // Only the first bar divides the hint. "Open|Opens a file" gives "Open", and a hint that
    // begins with a bar gives an empty tip.
    const auto bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(0, bar);
}

std::string GetLongHint(const std::string& hint) {
    const auto bar = hint.find('|');
    // Later bars stay in the text: "A|B|C" gives "B|C".
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

TCustomForm* GetParentForm(TControl* control) {
    TControl* c = control;
    while (c && c->Parent()) c = c->Parent();
    // Only the topmost control is tested, so for a form placed inside another form the outer one
    // is returned.
    return ClassCast<TCustomForm>(c);
}

TCustomForm* ValidParentForm(TControl* control) {
    TCustomForm* form = GetParentForm(control);
    if (!form) throw EInvalidOperation("Control '" + control->Name() + "' has no parent window");
    return form;
}

}  // namespace platform
