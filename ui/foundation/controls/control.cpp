// The control base: construction, the window procedure, focus on click,
// the mouse, the wheel, popup menus, keys, dialog codes and painting.
#include "ui/foundation/controls/control.h"

#include <algorithm>
#include <utility>

#include "platform/forms/application.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/form.h"
#include "platform/forms/menus.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/class_cast.h"
#include "platform/rtl/message.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/core/object_links.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/region.h"
#include "ui/foundation/graphics/screen_canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace foundation {

using namespace platform;

// Implements the shared behaviour of custom-drawn windowed controls over the platform's control.
// Messages enter through WndProc, which lets the inherited procedure work first and then adds the
// follow-up: focus notices, the automatic drag and the middle button's scrolling. MouseDown,
// MouseMove, MouseUp and WMCancelMode share the drag state, the press position and the capture
// object, and together carry a drag from pending to finished. Code that runs handlers or hooks can
// destroy the control, so many methods take a LifeToken first and test it before they touch a
// member again.
TcxControl::TcxControl(TComponent* owner) : Derive(owner) {
    canvas_ = std::make_unique<TcxCanvas>(TCustomControl::Canvas());
    defaultCursor_ = Cursor();
    lookAndFeel_ = std::make_unique<TcxLookAndFeel>(this);
    lookAndFeel_->OnChanged = TcxLookAndFeel::TChangedEvent(this, &TcxControl::LookAndFeelChanged);
    scrollBars_ = ssBoth;
    // During construction the virtual call reaches this class's IsFocusable, which returns true,
    // whatever a descendant overrides.
    SetTabStop(IsFocusable());
    controlStyle_ |= csParentBackground;
    ResourceStringsRepository()->AddListener(this);
}

TcxControl::~TcxControl() {
    // The repository holds a pointer to this control, so it is withdrawn before anything is torn
    // down.
    ResourceStringsRepository()->RemoveListener(this);
    if (Dragging()) EndDrag(false);
    if (dragAndDropState_ != ddsNone) FinishDragAndDrop(false);
    // The drags are ended and the bars destroyed while the canvases and the look-and-feel still
    // exist. Those are then reset by hand, so that they are gone before DropLinksToObject and not
    // only after the destructor's body.
    DestroyScrollBars();
    fontListeners_.clear();
    screenCanvas_.reset();
    canvas_.reset();
    lookAndFeel_.reset();
    DropLinksToObject(this);
}

// An entry here puts the control's handler before the platform's, which then runs only if the
// handler calls InheritedMessage. WMGetDlgCode, CMInvalidate and CMNCSizeChanged answer without
// it.
void TcxControl::DeclareMessages(TMessageMap<TcxControl>& map) {
    map.On<&TcxControl::WMGetDlgCode>(WM_GETDLGCODE);
    map.On<&TcxControl::WMCancelMode>(WM_CANCELMODE);
    map.On<&TcxControl::WMNCCalcSize>(WM_NCCALCSIZE);
    map.On<&TcxControl::WMEraseBkgnd>(WM_ERASEBKGND);
    map.On<&TcxControl::CNKeyDown>(CN_KEYDOWN);
    map.On<&TcxControl::CNSysKeyDown>(CN_SYSKEYDOWN);
    map.On<&TcxControl::CMFontChanged>(CM_FONTCHANGED);
    map.On<&TcxControl::CMCursorChanged>(CM_CURSORCHANGED);
    map.On<&TcxControl::CMColorChanged>(CM_COLORCHANGED);
    map.On<&TcxControl::CMTextChanged>(CM_TEXTCHANGED);
    map.On<&TcxControl::CMVisibleChanged>(CM_VISIBLECHANGED);
    map.On<&TcxControl::CMMouseEnter>(CM_MOUSEENTER);
    map.On<&TcxControl::CMMouseLeave>(CM_MOUSELEAVE);
    map.On<&TcxControl::CMInvalidate>(CM_INVALIDATE);
    map.On<&TcxControl::CMNCSizeChanged>(DXM_NCSIZECHANGED);
}

void TcxControl::SetBorderStyle(TcxControlBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    // The border's width is taken off the client bounds, so the layout inside has to follow before
    // the repaint.
    BoundsChanged();
    Invalidate();
}

// The settings are assigned into the control's own object; the member keeps pointing to that
// object, with its OnChanged link.
void TcxControl::SetLookAndFeel(TcxLookAndFeel* value) { lookAndFeel_->Assign(value); }

const TcxCustomLookAndFeelPainter* TcxControl::Painter() const { return lookAndFeel_->ActivePainter(); }

void TcxControl::SetPopupMenu(TComponent* menu) {
    // The check precedes the comparison, so passing an unsupported component clears the present
    // menu instead of leaving it in place.
    if (menu && !dynamic_cast<TPopupMenu*>(menu) && !LibraryPopupMenuOf(menu)) menu = nullptr;
    if (menu == popupMenu_) return;
    // The menu is not owned. The free notification makes Notification clear the pointer when the
    // menu is destroyed, and it moves from the old menu to the new one here.
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    if (popupMenu_) popupMenu_->FreeNotification(this);
}

void TcxControl::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TcxControl::SetScrollBars(TScrollStyle value) {
    if (value == scrollBars_) return;
    scrollBars_ = value;
    BoundsChanged();
}

// Once the window exists the next call frees the screen canvas, so a pointer obtained before that
// must not be kept.
TcxCanvas* TcxControl::DrawingCanvas() {
    if (HandleAllocated()) {
        screenCanvas_.reset();
        return canvas_.get();
    }
    if (!screenCanvas_) screenCanvas_ = std::make_unique<TcxScreenCanvas>();
    return screenCanvas_.get();
}

void TcxControl::InvalidateArea(const TRect& rect, bool erase) {
    if (HandleAllocated()) InvalidateRect(WindowHandle(), &rect, erase);
}

void TcxControl::InvalidateRegion(TcxRegion* region, bool erase) {
    if (HandleAllocated() && region && !region->IsEmpty()) InvalidateRgn(WindowHandle(), region->Handle(), erase);
}

void TcxControl::RedrawWithChildren() {
    if (HandleAllocated())
        RedrawWindow(WindowHandle(), nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN);
}

void TcxControl::PostMouseMove() {
    if (!HandleAllocated()) return;
    const TPoint p = ScreenToClient(CursorScreenPos());
    // The move is posted, so MouseMove runs later from the message queue and not inside the
    // caller. The zero WParam reports no buttons or modifier keys.
    PostMessage(WindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(p.X, p.Y));
}

void TcxControl::AddFontListener(IcxFontListener* listener) {
    // A listener is kept once however often it is added, so a single removal is enough. The list
    // does not own its listeners, which have to remove themselves before they die.
    if (std::find(fontListeners_.begin(), fontListeners_.end(), listener) == fontListeners_.end())
        fontListeners_.push_back(listener);
}

void TcxControl::RemoveFontListener(IcxFontListener* listener) { std::erase(fontListeners_, listener); }

void TcxControl::SetMouseCaptureObject(TObject* object) {
    if (object == mouseCaptureObject_) return;
    // The former holder is told while it is still the recorded object; a holder without the
    // interface is replaced silently.
    if (auto* old = dynamic_cast<IcxMouseCaptureObject*>(mouseCaptureObject_)) old->DoCancelMode();
    mouseCaptureObject_ = object;
    // Read before the capture changes, since releasing it may already end the pending drag. Only a
    // drag that was starting and still is gets the WM_CANCELMODE below. The nested call with a
    // null object that follows from it returns at once, as the object is already null.
    const bool wasStarting = dragAndDropState_ == ddsStarting;
    SetMouseCapture(object != nullptr);
    if (!object && wasStarting && dragAndDropState_ == ddsStarting) Perform(WM_CANCELMODE);
}

// The order of preference is the explicit bounds, then the window's client area, then the stored
// size of a control without a window.
TRect TcxControl::GetBounds() {
    if (!IsRectEmpty(&explicitBounds_)) return explicitBounds_;
    if (HandleAllocated()) return ClientRect();
    return Rect(0, 0, Width(), Height());
}

int TcxControl::GetBorderSize() {
    // The painters draw a control's border as a one-pixel frame.
    return borderStyle_ == cxcbsNone ? 0 : 1;
}

TRect TcxControl::GetClientBounds() {
    TRect r = GetBounds();
    const int border = GetBorderSize();
    InflateRect(&r, -border, -border);
    // The visibility calls come before the bar pointers are used, as these may be null. Bounds of
    // 200 by 100 with a border of 1 and both bars 17 thick give (1, 1, 199, 99) and then (1, 1,
    // 182, 82).
    if (HScrollBarVisible()) r.Bottom -= hScrollBar_->Height();
    if (VScrollBarVisible()) r.Right -= vScrollBar_->Width();
    return r;
}

bool TcxControl::CanFocusOnClick() { return !IsDesigning() && focusOnClick_ && IsFocusable() && CanFocus(); }

bool TcxControl::CanFocusWithForm() {
    if (!CanFocus()) return false;
    TCustomForm* form = GetParentForm(this);
    return !form || (form->CanFocus() && form->Enabled() && form->Visible());
}

bool TcxControl::IsClickPoint(int x, int y) {
    return DragMode() == dmManual || IsWithinDragThreshold(mouseDownPos_, x, y);
}

bool TcxControl::IsOwnScrollPart(TControl* control) {
    return control && (control == hScrollBar_ || control == vScrollBar_ || control == sizeGrip_);
}

void TcxControl::DesignerModified() { SetDesignerModified(this); }

bool TcxControl::IsCopyDragDrop() { return IsCtrlPressed(); }

TcxMouseWheelScrollingKind TcxControl::GetMouseWheelScrollingKind() {
    return VScrollBarVisible() ? mwskVertical : mwskNone;
}

void TcxControl::Scroll(TScrollBarKind, TScrollCode, int&) {}

bool TcxControl::DoShowPopupMenu(TComponent* menu, int x, int y) { return PopupMenuAtPoint(this, menu, x, y); }

void TcxControl::FocusChanged() {
    if (OnFocusChanged) OnFocusChanged(this);
}

bool TcxControl::HandlesDesignMouse(int, int, TShiftState) {
    // In the designer the control takes the left press only while an operation of its own is under
    // way; descendants widen this.
    return dragAndDropState_ != ddsNone || mouseButtonPressed_;
}

void TcxControl::CancelMouseOperation() {
    mouseButtonPressed_ = false;
    SetMouseCaptureObject(nullptr);
}

void TcxControl::EndMouseOperation() {
    // A normal release finishes the drag as accepted, whereas WMCancelMode, a key or another press
    // finishes it with false.
    if (dragAndDropState_ != ddsNone) FinishDragAndDrop(true);
    SetMouseCaptureObject(nullptr);
}

void TcxControl::WndProc(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    const bool leftPress = m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK;
    // At design time the hook decides, at run time only automatic dragging counts. AfterMouseDown
    // then starts that drag itself.
    const bool ownLeftPress = leftPress && !Dragging() &&
                              (IsDesigning() ? HandlesDesignMouse(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam), ssLeft)
                                             : DragMode() == dmAutomatic);
    if (ownLeftPress) {
        // Set around the press, the platform's own automatic drag stays out.
        controlState_ |= csLButtonDown;
        TCustomControl::WndProc(m);
        if (!alive.expired()) controlState_ &= ~csLButtonDown;
    } else {
        // Set before the inherited call, because the context menu is raised inside it.
        if (m.Msg == WM_RBUTTONUP) rightButtonReleasing_ = true;
        TCustomControl::WndProc(m);
    }
    // The token covers a control that is already gone, the state flag one whose destruction has
    // begun.
    if (alive.expired() || HasState(csDestroying)) return;
    switch (m.Msg) {
        case WM_RBUTTONUP:
            rightButtonReleasing_ = false;
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            FocusChanged();
            break;
        case WM_PAINT:
            // The value is compared at each paint, so a change is reported once, after the first
            // paint that follows it.
            if (ParentBackground() != lastParentBackground_) {
                lastParentBackground_ = ParentBackground();
                ParentBackgroundChanged();
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: {
            const TMouseButton button = (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK)   ? mbLeft
                                        : (m.Msg == WM_RBUTTONDOWN || m.Msg == WM_RBUTTONDBLCLK) ? mbRight
                                                                                                 : mbMiddle;
            TPoint p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
            // Message coordinates are 16-bit.
            if (Width() > 32768 || Height() > 32768) p = ScreenToClient(CursorScreenPos());
            AfterMouseDown(button, p.X, p.Y);
            break;
        }
        default:
            break;
    }
}

void TcxControl::AfterMouseDown(TMouseButton button, int x, int y) {
    if (button == mbLeft) {
        // DetectDragStart comes last in the chain, so it is reached only when dragging is
        // automatic, the capture is held and no library drag is active.
        if (DragMode() == dmAutomatic && MouseCapture() && (!IsDesigning() || CanAutoDragAt(x, y)) &&
            IsDragAndDropIdle() && HandleAllocated() && DetectDragStart(WindowHandle()) == dsrDrag)
            BeginDrag(true);
    } else if (button == mbMiddle) {
        // This returns only when the scrolling mode has ended, and the control may have been
        // destroyed by then; nothing may use it afterwards.
        ScrollContentByMiddleButton();
    }
}

void TcxControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The origin for the drag threshold in MouseMove and for IsClickPoint.
    mouseDownPos_ = {x, y};
    std::weak_ptr<void> alive = LifeToken();
    // The second press of a double click does not move the focus again.
    if (CanFocusOnClickAt(x, y) && !(shift & ssDouble)) {
        const TPoint before = ClientOrigin();
        SetFocus();
        if (alive.expired()) return;
        TCustomForm* form = GetParentForm(this);
        // The form can name this control as active while its window lacks the focus; the window is
        // then focused directly.
        if (form && form->ActiveControl() == this && !CountsAsFocused() && HandleAllocated())
            ::platform::SetFocus(WindowHandle());
        // When the focus was refused, the press is dropped: no drag starts, and neither
        // BeforeMouseDown nor the inherited handler runs.
        if (!CountsAsFocused() && !KeepsCaptureWhenUnfocused()) {
            SetMouseCapture(false);
            return;
        }
        if (CorrectsMousePosOnFocus()) {
            const TPoint after = ClientOrigin();
            x -= after.X - before.X;
            y -= after.Y - before.Y;
        }
    }
    // StartDragAndDrop is asked only for a single left press. Unless the object wants an immediate
    // start, the drag stays pending until MouseMove leaves the threshold. Any other press ends a
    // drag that is pending or running.
    if (button == mbLeft && !(shift & ssDouble) && StartDragAndDrop({x, y})) {
        TcxDragAndDropObject* object = DragAndDropObject();
        if (object->GetImmediateStart())
            BeginDragAndDrop();
        else
            SetDragAndDropState(ddsStarting);
    } else if (dragAndDropState_ != ddsNone) {
        FinishDragAndDrop(false);
    }
    if (alive.expired()) return;
    BeforeMouseDown(button, shift, x, y);
    if (alive.expired()) return;
    TCustomControl::MouseDown(button, shift, x, y);
    // Set only if the capture survived the handlers, which may have released it.
    if (!alive.expired() && MouseCapture()) mouseButtonPressed_ = true;
}

void TcxControl::MouseMove(TShiftState shift, int x, int y) {
    // The flag tells CMCursorChanged that this change is temporary. Without it the cursor of one
    // spot would become the default and be returned by CursorAtPoint everywhere.
    settingCursor_ = true;
    SetCursor(CursorAtPoint(x, y));
    settingCursor_ = false;
    std::weak_ptr<void> alive = LifeToken();
    TCustomControl::MouseMove(shift, x, y);
    if (alive.expired()) return;
    if (dragAndDropState_ == ddsStarting && !IsWithinDragThreshold(mouseDownPos_, x, y)) {
        BeginDragAndDrop();
        if (alive.expired()) return;
    }
    // The move that starts the drag is its first step too: a release right
    // after it must not lose the distance moved.
    if (dragAndDropState_ == ddsInProcess) {
        bool accepted = false;
        DragAndDrop({x, y}, accepted);
    }
}

void TcxControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    mouseButtonPressed_ = false;
    std::weak_ptr<void> alive = LifeToken();
    // The drag is finished and the capture object dropped before the inherited handler runs, so
    // that handler sees the operation completed.
    EndMouseOperation();
    if (!alive.expired()) TCustomControl::MouseUp(button, shift, x, y);
}

bool TcxControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    // The inherited handling goes first, and the content is scrolled only if it did not use the
    // wheel.
    if (TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    const TcxMouseWheelScrollingKind kind = GetMouseWheelScrollingKind();
    if (kind == mwskNone || wheelDelta == 0) return false;
    // Only the sign of the delta is used here, to pick the direction; the number of steps comes
    // from the wheel setting.
    const TcxDirection direction = kind == mwskVertical ? (wheelDelta > 0 ? dirUp : dirDown)
                                                        : (wheelDelta > 0 ? dirLeft : dirRight);
    const int lines = Mouse ? Mouse->WheelScrollLines() : 3;
    // The "page at a time" setting (all bits set) is no count of lines: it
    // scrolls one page.
    if (lines < 0) {
        ScrollContent(direction, true);
    } else {
        // A setting of zero lines scrolls nothing, yet the wheel still counts as handled.
        for (int i = 0; i < lines; ++i) ScrollContent(direction);
    }
    return true;
}

void TcxControl::DoContextPopup(TPoint mousePos, bool& handled) {
    TCustomControl::DoContextPopup(mousePos, handled);
    if (handled) return;
    // A position of (-1, -1) means that the keyboard asked for the menu, so it opens at the
    // control's top left corner.
    const TPoint client = (mousePos.X == -1 && mousePos.Y == -1) ? TPoint{0, 0} : mousePos;
    const TPoint p = ClientToScreen(client);
    // The common handler is offered the menu first, even when it is null; the control shows its
    // own menu only if the handler declines or does not exist.
    if (IcxPopupMenuHandler* handler = PopupMenuHandler(); handler && handler->ShowPopupMenu(this, popupMenu_, p.X, p.Y))
        handled = true;
    else
        handled = popupMenu_ && DoShowPopupMenu(popupMenu_, p.X, p.Y);
}

bool TcxControl::OfferShortCut(TMessage& m) {
    if (IsDesigning()) return false;
    // The search goes from the control up through its parents, and the first menu that accepts the
    // key ends it.
    for (TControl* c = this; c; c = c->Parent())
        if (auto* control = platform::ClassCast<TcxControl>(c); control && control->popupMenu_ &&
                                                           PopupMenuShortCut(control->popupMenu_, m))
            return true;
    return false;
}

void TcxControl::CNKeyDown(TMessage& m) {
    if (OfferShortCut(m)) {
        m.Result = 1;
        return;
    }
    // During a drag, pending or running, a key that is no shortcut cancels it and is consumed.
    // CNSysKeyDown has no such step.
    if (dragAndDropState_ != ddsNone) {
        FinishDragAndDrop(false);
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

void TcxControl::CNSysKeyDown(TMessage& m) {
    if (OfferShortCut(m)) {
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

void TcxControl::WMGetDlgCode(TMessage& m) {
    unsigned code = 0;
    if (keys_ & kAll) code += DLGC_WANTALLKEYS;
    if (keys_ & kArrows) code += DLGC_WANTARROWS;
    if (keys_ & kChars) code += DLGC_WANTCHARS;
    // GetKeyState is negative while the key is down, so Ctrl+Tab is left to the dialog even when
    // the control wants Tab.
    if ((keys_ & kTab) && GetKeyState(VK_CONTROL) >= 0) code += DLGC_WANTTAB;
    m.Result = code;
}

void TcxControl::WMCancelMode(TMessage& m) {
    InheritedMessage(m);
    // CancelMouseOperation does not finish a running drag itself, so that is done here first.
    if (dragAndDropState_ != ddsNone) FinishDragAndDrop(false);
    CancelMouseOperation();
}

void TcxControl::WMNCCalcSize(TMessage& m) {
    InheritedMessage(m);
    // Posted rather than sent, so the bar sizes are read after the size calculation has returned.
    if (HandleAllocated()) PostMessage(WindowHandle(), DXM_NCSIZECHANGED);
}

// Painting into a foreign DC (WParam = LParam, as PaintTo sends it) erases
// too, unless the control fills all its client itself: the erase would
// paint the parent behind it for nothing.
void TcxControl::WMEraseBkgnd(TMessage& m) {
    if (IsBackgroundErased() || (static_cast<std::intptr_t>(m.WParam) == m.LParam && !(ControlStyle() & csOpaque))) {
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        // The saved state undoes whatever clipping, origin or selected objects the inherited erase
        // leaves in a DC that belongs to the caller.
        const int saved = SaveDC(dc);
        InheritedMessage(m);
        RestoreDC(dc, saved);
    } else {
        m.Result = 0;
    }
}

void TcxControl::CMFontChanged(TMessage& m) {
    InheritedMessage(m);
    // The loop runs over a copy, because a listener may add or remove listeners while it is being
    // told.
    for (IcxFontListener* listener : std::vector<IcxFontListener*>(fontListeners_)) listener->Changed(this, Font());
    Invalidate();
}

void TcxControl::CMCursorChanged(TMessage& m) {
    if (!settingCursor_) defaultCursor_ = Cursor();
    InheritedMessage(m);
}

void TcxControl::CMNCSizeChanged(TMessage&) { ReadSystemScrollBarSizes(); }

void TcxControl::CMColorChanged(TMessage& m) {
    const std::weak_ptr<void> alive = LifeToken();
    // The hook runs before the platform handles the new colour, unlike TextChanged and
    // VisibleChanged, which run after the inherited handling.
    ColorChanged();
    if (!alive.expired()) InheritedMessage(m);
}

void TcxControl::CMTextChanged(TMessage& m) {
    const std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (!alive.expired()) TextChanged();
}

void TcxControl::CMVisibleChanged(TMessage& m) {
    const std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (!alive.expired()) VisibleChanged();
}

namespace {

// The control a mouse enter or leave notice names: a child in LParam, or the
// control itself.
TControl* NamedControl(TControl* self, const TMessage& m) {
    return m.LParam ? reinterpret_cast<TControl*>(m.LParam) : self;
}

}  // namespace

// The platform fires the events for the control's own enter and leave; here
// they fire once, from FireMouseEnter / FireMouseLeave, for the control and
// for its children alike.
void TcxControl::MouseNotice(TMessage& m, TNotifyEvent TControl::*event, void (TcxControl::*fire)(TControl*)) {
    const std::weak_ptr<void> alive = LifeToken();
    // The event is emptied for the inherited call, so the platform finds no handler to fire.
    TNotifyEvent held = std::exchange(this->*event, nullptr);
    InheritedMessage(m);
    if (alive.expired()) return;
    // A handler assigned during the inherited call is kept; otherwise the held one goes back
    // before the notice is fired.
    if (!(this->*event)) this->*event = std::move(held);
    (this->*fire)(NamedControl(this, m));
}

void TcxControl::CMMouseEnter(TMessage& m) { MouseNotice(m, &TControl::OnMouseEnter, &TcxControl::FireMouseEnter); }

void TcxControl::CMMouseLeave(TMessage& m) { MouseNotice(m, &TControl::OnMouseLeave, &TcxControl::FireMouseLeave); }

void TcxControl::FireMouseEnter(TControl* control) { FireEvent(OnMouseEnter, control); }

void TcxControl::FireMouseLeave(TControl* control) { FireEvent(OnMouseLeave, control); }

void TcxControl::CMInvalidate(TMessage& m) { InvalidateControlAndChildren(this, m.WParam == 0, NeedsFullInvalidate()); }

void TcxControl::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // Keeps the control's own painting out of the areas its child windows cover.
    params.Style |= WS_CLIPCHILDREN;
}

// The bars are made before the window, where they would have been made with
// the control.
void TcxControl::CreateWnd() {
    // Asked once, before the window exists, so that the same answer governs making the bars, the
    // dropped flag and the removal. Bars made earlier on request are destroyed when the answer is
    // no.
    const bool bars = HasScrollBars();
    if (bars) CreateScrollBars();
    TCustomControl::CreateWnd();
    scrollBarsDropped_ = !bars;
    if (!bars) DestroyScrollBars();
    AttachScrollBars();
}

void TcxControl::DestroyWindowHandle() {
    TCustomControl::DestroyWindowHandle();
    // A press begun in the old window must not be completed as a click in a new one.
    controlState_ &= ~csClicked;
}

void TcxControl::Resize() {
    TCustomControl::Resize();
    BoundsChanged();
}

void TcxControl::Paint() {
    if (borderStyle_ == cxcbsDefault) {
        if (const TcxCustomLookAndFeelPainter* painter = Painter())
            canvas_->FrameBorders(GetBounds(), painter->ContainerBorderColor());
        // The frame is drawn first, as this clip then keeps the inherited painting off the border
        // and the bars.
        canvas_->NarrowClipRect(GetClientBounds());
    }
    TCustomControl::Paint();
    UpdateScrollBarsState();
}

void TcxControl::LookAndFeelChanged(TcxLookAndFeel* sender, unsigned char changed) {
    // Look-and-feel changes can still arrive while the control or the application is being
    // destroyed; descendants' hooks are not called then.
    if (HasState(csDestroying) || (Application && Application->HasState(csDestroying))) return;
    LookAndFeelChangedHook(sender, changed);
}

TcxControlChildComponent::TcxControlChildComponent(TComponent* owner) : Derive(owner) { Initialize(); }

// The owner is taken from the control only on request; with a null control the component has no
// owner and no control.
TcxControlChildComponent::TcxControlChildComponent(TcxControl* control, bool assignOwner)
    : Derive(assignOwner && control ? control->Owner() : nullptr) {
    Initialize();
    SetControl(control);
}

// In the destructor this reaches the class's own SetControl, which only clears the pointer, not a
// descendant's override.
TcxControlChildComponent::~TcxControlChildComponent() { SetControl(nullptr); }

void TcxControlChildComponent::SetParentComponent(TComponent* parent) {
    // A parent that is no TcxControl is ignored, and the present control stays.
    if (auto* control = dynamic_cast<TcxControl*>(parent)) SetControl(control);
}

}  // namespace foundation
