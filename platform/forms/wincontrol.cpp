// The windowed control's window: making and destroying it, the window
// procedure that leads into the control's message path, painting, and the
// notifications that keep the control and its window in step.
#include "platform/forms/wincontrol.h"

#include <cstdio>

#include "platform/forms/application.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/mouse_tracking.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/rtl/exceptions.h"

namespace platform {

namespace {

// The window property that names a window's control.
constexpr std::string_view kControlProperty = "ClassLibraryControl";
// The control whose window is being made: it takes the first messages.
TWinControl* creationControl = nullptr;
// Starts at 1 because CreateWnd reads an id of 0 as "no id yet". All controls draw from this one
// counter, so the ids don't start again for each parent.
int nextChildId = 1;

bool IsLibraryMessage(UINT msg) { return msg >= CM_BASE && msg < CM_BASE + 0x1000; }

}  // namespace

// The property is set by StdWndProc or CreateWindowHandle and taken off by DestroyWindowHandle. A
// null window and a window without the property both give null.
TWinControl* FindControl(HWND window) {
    return window ? static_cast<TWinControl*>(GetProp(window, kControlProperty)) : nullptr;
}

// Climbing through GetParent means a plain window nested inside a control's window still leads to
// that control.
TWinControl* FindVCLWindow(TPoint screenPoint) {
    for (HWND w = WindowFromPoint(screenPoint); w; w = GetParent(w))
        if (TWinControl* c = FindControl(w)) return c;
    return nullptr;
}

// The window tells its control by a property, but the first messages arrive inside CreateWindowEx,
// before the caller has a handle to put it on. The first one therefore binds the window to
// creationControl, and later ones find the property.
LRESULT TWinControl::StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWinControl* control = FindControl(hwnd);
    if (!control) {
        control = creationControl;
        if (!control) return DefWindowProc(hwnd, msg, wParam, lParam);
        // Cleared at once: handling this message may create further windows, and they must not be
        // bound to the same control.
        creationControl = nullptr;
        control->handle_ = hwnd;
        SetProp(hwnd, kControlProperty, control);
    }
    TMessage m{msg, wParam, lParam, 0};
    control->MainWndProc(m);
    return m.Result;
}

TWinControl::TWinControl(TComponent* owner) : Derive(owner), brush_(std::make_unique<TBrush>()) {
    brush_->SetColor(Color());
}

// The control gets no owner, so whoever calls this has to delete it.
TWinControl* TWinControl::CreateParented(ClassRef<TWinControl> cls, HWND parentWindow) {
    TWinControl* control = cls.Create(nullptr);
    control->SetParentWindow(parentWindow);
    return control;
}

TWinControl::~TWinControl() {
    // The lifetime token goes first, so a handler still on the stack that holds a weak pointer to
    // it, as WMSize does, sees that the control is gone.
    life_.reset();
    ControlGone(this);
    if (Parent()) Parent()->RemoveControl(this);
    // The window goes while the child list is still whole. The child windows die with it, and each
    // child clears its own handle in WMNCDestroy.
    if (handle_) DestroyWindowHandle();
    // The control deletes its children. RemoveControl takes each one off the list, which is what
    // brings the loop to its end.
    while (!controls_.empty()) {
        TControl* child = controls_.back();
        RemoveControl(child);
        delete child;
    }
}

// --- The window -------------------------------------------------------------------

HWND TWinControl::Handle() {
    HandleNeeded();
    return handle_;
}

// Recursion makes the outermost missing window first, since a child window can't be created
// without its parent's.
void TWinControl::HandleNeeded() {
    if (handle_) return;
    if (Parent()) Parent()->HandleNeeded();
    CreateHandle();
}

void TWinControl::SetParentWindow(HWND window) {
    // A control with a parent control takes its window from that one, so a foreign parent window
    // is ignored.
    if (Parent() || window == parentWindow_) return;
    // Going from one foreign window to another keeps the existing window and only moves it.
    // Gaining or losing the foreign parent destroys the window, and UpdateControlState makes a new
    // one if the control should show.
    if (handle_ && parentWindow_ && window) {
        parentWindow_ = window;
        ::platform::SetParent(handle_, window);
        UpdateControlState();
        return;
    }
    DestroyHandle();
    parentWindow_ = window;
    UpdateControlState();
}

// Overrides call this first and then change the result, because it resets the whole structure.
void TWinControl::CreateParams(TCreateParams& params) {
    params = TCreateParams{};
    // DestroyWnd saves the window's text in text_, so a window made again starts with the text of
    // the old one.
    params.Caption = text_;
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (controlStyle_ & csAcceptsControls) {
        params.Style |= WS_CLIPCHILDREN;
        params.ExStyle |= WS_EX_CONTROLPARENT;
    }
    if (!Enabled()) params.Style |= WS_DISABLED;
    if (tabStop_) params.Style |= WS_TABSTOP;
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    // Handle() creates the parent's window if it is missing, so asking for the parameters can
    // itself make windows.
    params.WndParent = Parent() ? Parent()->Handle() : parentWindow_;
    params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    if (!(controlStyle_ & csDoubleClicks)) params.WindowClass.style &= ~CS_DBLCLKS;
    // This is the procedure for messages nobody handles. CreateWnd moves it to defWndProc_ and
    // registers StdWndProc in its place.
    params.WindowClass.lpfnWndProc = &DefWindowProc;
    params.WindowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    params.WinClassName = ClassName();
}

// Call this after the inherited CreateParams, since it replaces the whole WindowClass. The
// built-in procedure it brings in becomes defWndProc_, so the built-in behaviour runs from
// DefaultHandler.
void TWinControl::CreateSubClass(TCreateParams& params, const char* builtinClass) {
    WNDCLASS builtin;
    if (!GetClassInfo(nullptr, builtinClass, &builtin))
        throw EInvalidOperation(std::string("Unknown window class ") + builtinClass);
    params.WindowClass = builtin;
    params.WindowClass.lpszClassName.clear();
    // The built-in class may bring the double-click style back, so it is taken off again here.
    if (!(controlStyle_ & csDoubleClicks)) params.WindowClass.style &= ~CS_DBLCLKS;
}

void TWinControl::CreateHandle() {
    if (handle_) return;
    CreateWnd();
    if (Parent()) {
        // Keep the windows' stacking in the order of the child list.
        HWND after = HWND_TOP;
        auto& siblings = Parent()->controls_;
        // The list runs bottom first, so the next sibling with a window is the nearest one above,
        // and this window goes right behind it. With children A, B, C and B being made, B goes
        // behind C if C has a window; otherwise it goes to the top, above A.
        auto it = std::find(siblings.begin(), siblings.end(), static_cast<TControl*>(this));
        for (++it; it != siblings.end(); ++it)
            if (auto* w = dynamic_cast<TWinControl*>(*it); w && w->handle_) {
                after = w->handle_;
                break;
            }
        SetWindowPos(handle_, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    for (TControl* c : controls_) c->UpdateAnchorRules();
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    // A child window needs a parent, so this fails with the control's name before the window
    // system is asked.
    if (!params.WndParent && (params.Style & WS_CHILD))
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    // Taken before StdWndProc replaces it in the registered class; DefaultHandler needs it to
    // reach the class's own behaviour.
    defWndProc_ = params.WindowClass.lpfnWndProc;
    WNDCLASS existing;
    const bool registered = GetClassInfo(params.WindowClass.hInstance, params.WinClassName, &existing);
    // A class already registered with StdWndProc is used as it is. One with the same name but
    // another procedure is replaced, because its windows would never reach their controls.
    if (!registered || existing.lpfnWndProc != &TWinControl::StdWndProc) {
        if (registered) UnregisterClass(params.WinClassName, params.WindowClass.hInstance);
        WNDCLASS wc = params.WindowClass;
        wc.lpfnWndProc = &TWinControl::StdWndProc;
        wc.lpszClassName = params.WinClassName;
        if (!RegisterClass(wc)) throw EOutOfResources("Cannot register window class " + params.WinClassName);
    }
    // From here until the first message arrives, StdWndProc takes an unknown window to be this
    // control's.
    creationControl = this;
    try {
        CreateWindowHandle(params);
    } catch (...) {
        // Without this, a failed creation would leave the pointer set, and the next window without
        // a control would be bound to this one.
        creationControl = nullptr;
        throw;
    }
    creationControl = nullptr;
    // The handle is set by StdWndProc or CreateWindowHandle, so null here means that no window
    // came into being.
    if (!handle_) throw EOutOfResources("Cannot create window of control '" + Name() + "'");
    // Gives an id to a child window that an override of CreateWindowHandle made without one;
    // WMReflect looks children up by id.
    if ((GetWindowLongPtr(handle_, GWL_STYLE) & WS_CHILD) && GetWindowLongPtr(handle_, GWLP_ID) == 0)
        SetWindowLongPtr(handle_, GWLP_ID, nextChildId++);
    // The window system may have given the window other bounds than those asked for, so they are
    // read back before the font and automatic sizing are applied.
    UpdateBounds();
    Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 1);
    if (AutoSize()) AdjustSize();
}

void TWinControl::CreateWindowHandle(const TCreateParams& p) {
    // A child has its id from the start: built-in classes that draw or
    // measure through their parent name themselves by the id they were made with.
    const std::intptr_t id = (p.Style & WS_CHILD) ? nextChildId++ : 0;
    const HWND hwnd = CreateWindowEx(p.ExStyle, p.WinClassName, p.Caption, p.Style, p.X, p.Y, p.Width,
                                     p.Height, p.WndParent, id, p.WindowClass.hInstance, p.Param);
    // As a rule StdWndProc has bound the window during CreateWindowEx. This covers a window whose
    // creation messages didn't pass through it.
    if (hwnd && !handle_) {
        handle_ = hwnd;
        SetProp(hwnd, kControlProperty, this);
    }
}

void TWinControl::DestroyHandle() {
    if (!handle_) return;
    // Children go first and by their own DestroyHandle, so that each saves its text in DestroyWnd.
    // Left to the destruction of the parent window, they would lose it.
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
    DestroyWnd();
}

void TWinControl::DestroyWnd() {
    // The text is fetched while the window still exists, since CreateParams passes it to the next
    // one.
    text_ = Text();
    DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
    controlState_ |= csDestroyingHandle;
    // A local copy is needed because WMNCDestroy sets handle_ to null while DestroyWindow is still
    // running. The property stays on during that call, so the last messages still find the
    // control.
    HWND hwnd = handle_;
    if (hwnd) {
        ::platform::DestroyWindow(hwnd);
        RemoveProp(hwnd, kControlProperty);
    }
    controlState_ &= ~csDestroyingHandle;
    handle_ = nullptr;
    showing_ = false;
}

void TWinControl::WMNCDestroy(TMessage& m) {
    // The inherited handling comes first: DefaultHandler reaches the window's own procedure only
    // while handle_ is set. Clearing the fields here also covers a window destroyed from outside,
    // for instance along with its parent.
    InheritedMessage(m);
    handle_ = nullptr;
    showing_ = false;
}

// Goes through a message so that a control can take part in the change; without a window there is
// nothing to remake.
void TWinControl::RecreateWnd() {
    if (handle_) Perform(CM_RECREATEWND, 0, 0);
}

void TWinControl::CMRecreateWnd(TMessage&) {
    // Asked before the window goes, because the focus is lost with it. A control that isn't to be
    // shown gets no new window here, hence the check of handle_ before the focus is given back.
    const bool wasFocused = Focused();
    DestroyHandle();
    UpdateControlState();
    if (wasFocused && handle_) ::platform::SetFocus(handle_);
}

// Does nothing while an ancestor isn't showing; UpdateShowing comes down to this control once that
// ancestor is shown. The topmost control must be a form or sit in a foreign window, otherwise
// there is nothing to show it in.
void TWinControl::UpdateControlState() {
    TWinControl* top = this;
    while (top->Parent()) {
        top = top->Parent();
        if (!top->Showing()) return;
    }
    if (top->Is<TCustomForm>() || top->parentWindow_) UpdateShowing();
}

void TWinControl::UpdateShowing() {
    const bool show = Visible() && !(controlState_ & csReadingState);
    if (show) {
        // Showing is what creates windows on demand. The control's own window comes first, then
        // those of its children, and only then does it appear, with its content in place.
        if (!handle_) CreateHandle();
        // By index: a child shown may give this control more children (a
        // list laying its scroll bars on its parent).
        for (std::size_t i = 0; i < controls_.size(); ++i)
            if (auto* w = dynamic_cast<TWinControl*>(controls_[i])) w->UpdateShowing();
    }
    if (handle_ && showing_ != show) {
        // Set before the message because CMShowingChanged reads it to choose between showing and
        // hiding. If a handler throws, the old value returns, so the next UpdateShowing tries
        // again.
        showing_ = show;
        try {
            Perform(CM_SHOWINGCHANGED, 0, 0);
        } catch (...) {
            showing_ = !show;
            throw;
        }
    }
}

void TWinControl::CMShowingChanged(TMessage&) {
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                     (showing_ ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::CMVisibleChanged(TMessage& m) {
    // The form moves the focus elsewhere before the window is hidden, so that the focus doesn't
    // stay on a hidden control.
    if (!Visible() && Parent()) {
        if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, false);
    }
    UpdateControlState();
    (void)m;
}

void TWinControl::CMEnabledChanged(TMessage& m) {
    // As with hiding, the focus leaves before the window is disabled, since a disabled window gets
    // no keyboard input.
    if (!Enabled() && Parent())
        if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, false);
    if (handle_) EnableWindow(handle_, Enabled());
    InheritedMessage(m);
}

void TWinControl::CMColorChanged(TMessage& m) {
    // The brush follows the colour before anyone is notified, because WMEraseBkgnd and the colour
    // replies in DefaultHandler use the brush.
    brush_->SetColor(Color());
    NotifyControls(CM_PARENTCOLORCHANGED);
    InheritedMessage(m);
}

void TWinControl::CMBiDiModeChanged(TMessage& m) {
    NotifyControls(CM_PARENTBIDIMODECHANGED);
    InheritedMessage(m);
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    if (handle_) Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMTextChanged(TMessage&) {}

void TWinControl::CMCursorChanged(TMessage&) {
    POINT p;
    // The window system asks for a cursor when the mouse moves. Sending the request by hand shows
    // the new cursor at once under a mouse that rests here.
    if (handle_ && GetCursorPos(&p) && WindowFromPoint(p) == handle_)
        SendMessage(handle_, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle_), HTCLIENT);
}

// --- Bounds -------------------------------------------------------------------

void TWinControl::SetBounds(int left, int top, int width, int height) {
    // Copies, because automatic sizing, CanResize and the constraints may adjust the size or
    // refuse it. The comparison with the present bounds comes after them, so a request that is
    // adjusted back to the present size changes nothing.
    int w = width, h = height;
    if (AutoSize() && !CanAutoSize(w, h)) return;
    if (!CanResize(w, h)) return;
    DoConstraints(w, h);
    if (left == Left() && top == Top() && w == Width() && h == Height()) return;
    // With a window, the fields aren't written here: SetWindowPos sends messages whose handlers
    // call UpdateBounds and Resize. Without one, or while it is minimized, both are done directly.
    if (handle_ && !IsIconic(handle_)) {
        SetWindowPos(handle_, nullptr, left, top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        UpdateBoundsFields(left, top, w, h);
        if (!HasState(csLoading)) Resize();
    }
    UpdateAnchorRules();
    RequestAlign();
}

void TWinControl::UpdateBounds() {
    if (!handle_) return;
    RECT r;
    GetWindowRect(handle_, &r);
    // Child bounds are relative to the parent's client area, top-level bounds to the screen. A
    // child at (110, 220)-(210, 250) on the screen, in a parent whose client area begins at (100,
    // 200), gets Left 10, Top 20, width 100 and height 30.
    if (GetWindowLongPtr(handle_, GWL_STYLE) & WS_CHILD) {
        if (HWND parent = GetParent(handle_)) {
            TPoint tl = r.TopLeft(), br = r.BottomRight();
            ::platform::ScreenToClient(parent, &tl);
            ::platform::ScreenToClient(parent, &br);
            r = Rect(tl.X, tl.Y, br.X, br.Y);
        }
    }
    UpdateBoundsFields(r.Left, r.Top, r.Width(), r.Height());
    UpdateAnchorRules();
}

TRect TWinControl::ClientRect() {
    if (handle_) {
        RECT r;
        GetClientRect(handle_, &r);
        return r;
    }
    return TControl::ClientRect();
}

TPoint TWinControl::ClientOrigin() {
    if (handle_) {
        POINT p{0, 0};
        ::platform::ClientToScreen(handle_, &p);
        return p;
    }
    return TControl::ClientOrigin();
}

void TWinControl::WMWindowPosChanged(TMessage& m) {
    // The fields are brought up to date first, because the default procedure answers this message
    // by sending WM_SIZE and WM_MOVE, whose handlers should find the new bounds.
    UpdateBounds();
    InheritedMessage(m);
}

void TWinControl::WMSize(TMessage& m) {
    // The inherited handling may run code that deletes this control. After it, no member may be
    // touched until the token shows that the control still lives.
    std::weak_ptr<void> alive = life_;
    UpdateBounds();
    InheritedMessage(m);
    if (alive.expired()) return;
    Realign();
    if (!HasState(csLoading)) Resize();
}

void TWinControl::WMMove(TMessage& m) {
    UpdateBounds();
    InheritedMessage(m);
}

// --- Messages ------------------------------------------------------------------

void TWinControl::DeclareMessages(TMessageMap<TWinControl>& map) {
    map.On<&TWinControl::WMPaint>(WM_PAINT);
    map.On<&TWinControl::WMEraseBkgnd>(WM_ERASEBKGND);
    map.On<&TWinControl::WMSize>(WM_SIZE);
    map.On<&TWinControl::WMMove>(WM_MOVE);
    map.On<&TWinControl::WMWindowPosChanged>(WM_WINDOWPOSCHANGED);
    map.On<&TWinControl::WMSetFocus>(WM_SETFOCUS);
    map.On<&TWinControl::WMKillFocus>(WM_KILLFOCUS);
    map.On<&TWinControl::WMKeyDown>(WM_KEYDOWN);
    map.On<&TWinControl::WMKeyDown>(WM_SYSKEYDOWN);
    map.On<&TWinControl::WMKeyUp>(WM_KEYUP);
    map.On<&TWinControl::WMKeyUp>(WM_SYSKEYUP);
    map.On<&TWinControl::WMChar>(WM_CHAR);
    map.On<&TWinControl::WMSetCursor>(WM_SETCURSOR);
    map.On<&TWinControl::WMNCDestroy>(WM_NCDESTROY);
    map.On<&TWinControl::WMMouseLeave>(WM_MOUSELEAVE);
    map.On<&TWinControl::WMNCHitTest>(WM_NCHITTEST);
    // Each notification that belongs to a child gets the one handler WMReflect, which passes it
    // back to the child's control.
    for (UINT msg = 0; msg < WM_USER; ++msg)
        if (IsReflectedNotification(msg)) map.On<&TWinControl::WMReflect>(msg);
    map.On<&TWinControl::CNKeyDown>(CN_KEYDOWN);
    map.On<&TWinControl::CNKeyDown>(CN_SYSKEYDOWN);
    map.On<&TWinControl::CNChar>(CN_CHAR);
    map.On<&TWinControl::CNChar>(CN_SYSCHAR);
    map.On<&TWinControl::CMEnter>(CM_ENTER);
    map.On<&TWinControl::CMExit>(CM_EXIT);
    map.On<&TWinControl::CMShowingChanged>(CM_SHOWINGCHANGED);
    map.On<&TWinControl::CMVisibleChanged>(CM_VISIBLECHANGED);
    map.On<&TWinControl::CMEnabledChanged>(CM_ENABLEDCHANGED);
    map.On<&TWinControl::CMColorChanged>(CM_COLORCHANGED);
    map.On<&TWinControl::CMBiDiModeChanged>(CM_BIDIMODECHANGED);
    map.On<&TWinControl::CMTextChanged>(CM_TEXTCHANGED);
    map.On<&TWinControl::CMDialogKey>(CM_DIALOGKEY);
    map.On<&TWinControl::CMDialogChar>(CM_DIALOGCHAR);
    map.On<&TWinControl::CMFocusChanged>(CM_FOCUSCHANGED);
    map.On<&TWinControl::WMSysCommand>(WM_SYSCOMMAND);
    map.On<&TWinControl::CMCursorChanged>(CM_CURSORCHANGED);
    map.On<&TWinControl::CMRecreateWnd>(CM_RECREATEWND);
    map.On<&TWinControl::CMInvalidate>(CM_INVALIDATE);
}

void TWinControl::MainWndProc(TMessage& m) {
    // No exception may pass through the window system's code that called the procedure, so all of
    // them end here. The message then returns whatever Result it had when the exception was
    // thrown.
    try {
        if (WindowProc)
            WindowProc(m);
        else
            WndProc(m);
    } catch (...) {
        TApplication::HandleCurrentException(this);
    }
}

// Filters messages before they are dispatched; returning early means that no handler sees them.
void TWinControl::WndProc(TMessage& m) {
    if (m.Msg == WM_SETFOCUS) {
        // The form may refuse the focus, and then the control never learns that it was offered.
        if (TCustomForm* form = GetParentForm(this); form && !form->SetFocusedControl(this)) return;
    } else if (m.Msg == WM_KILLFOCUS) {
        // Held back while csFocusing is set, so the control doesn't treat that focus change as a
        // real loss.
        if (controlState_ & csFocusing) return;
    } else if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST && m.Msg != WM_MOUSEWHEEL) {
        // Graphic children have no window, so their mouse messages arrive here and are passed on.
        // The wheel is left out: its position is in screen coordinates, not client ones.
        if (IsControlMouseMsg(m)) return;
    } else if (m.Msg == WM_CANCELMODE) {
        // A graphic child that holds the capture has to be told by its parent. The message then
        // goes on to this control as well.
        TControl* capture = GetCaptureControl();
        if (capture && capture != this && capture->Parent() == this) capture->Perform(WM_CANCELMODE, 0, 0);
    }
    TControl::WndProc(m);
}

void TWinControl::DefaultHandler(TMessage& m) {
    // Without a window there is no window procedure to fall back on, so the base class answers.
    if (!handle_) {
        TControl::DefaultHandler(m);
        return;
    }
    // The parent reflects its children's colour requests, and the child answers here with its own
    // font colour and brush. The brush handle is the result the window system expects.
    if (m.Msg >= CN_CTLCOLORMSGBOX && m.Msg <= CN_CTLCOLORSTATIC) {
        const HDC dc = reinterpret_cast<HDC>(m.WParam);
        SetTextColor(dc, ColorToRGB(Font()->Color()));
        SetBkColor(dc, ColorToRGB(brush_->Color()));
        m.Result = reinterpret_cast<LRESULT>(brush_->Handle());
        return;
    }
    // Library messages end here; window procedures don't know their numbers.
    if (IsLibraryMessage(m.Msg)) return;
    m.Result = CallWindowProc(defWndProc_ ? defWndProc_ : &DefWindowProc, handle_, m.Msg, m.WParam, m.LParam);
}

bool TWinControl::IsControlMouseMsg(TMessage& m) {
    TControl* control = nullptr;
    // During a capture the message goes to the capturing graphic child even when the mouse is
    // outside it. If this control itself holds the capture, no child is chosen and it keeps the
    // message.
    if (handle_ && GetCapture() == handle_) {
        TControl* capture = GetCaptureControl();
        if (capture && capture != this && capture->Parent() == this) control = capture;
    } else {
        control = ControlAtPos({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)}, false);
    }
    if (!control) return false;
    // Moves the position into the child's coordinates: a click at (50, 40) on a child at Left 30,
    // Top 25 arrives as (20, 15). The values are signed, since a captured mouse may be left of or
    // above the child.
    const int x = GET_X_LPARAM(m.LParam) - control->Left();
    const int y = GET_Y_LPARAM(m.LParam) - control->Top();
    m.Result = control->Perform(m.Msg, m.WParam, MAKELPARAM(x, y));
    return true;
}

void TWinControl::WMMouseLeave(TMessage& m) {
    // The control under the mouse may be this one or a graphic child that gets no leave message of
    // its own, so both are covered.
    if (TControl* over = MouseControl(); over && over->IsInside(this)) TrackMouseControl(nullptr);
    InheritedMessage(m);
}

void TWinControl::WMNCHitTest(TMessage& m) {
    // A window that lets the mouse through would also hide it from its graphic children. Where one
    // of them lies under the point, the answer becomes client area.
    InheritedMessage(m);
    if (m.Result == HTTRANSPARENT &&
        ControlAtPos(ScreenToClient({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)}), false))
        m.Result = HTCLIENT;
}

void TWinControl::WMSetCursor(TMessage& m) {
    if (reinterpret_cast<HWND>(m.WParam) == handle_ && static_cast<short>(LOWORD(static_cast<WPARAM>(m.LParam))) == HTCLIENT) {
        // The screen's cursor wins over all others, then that of the graphic child under the
        // mouse, then this control's own. If the result is still crDefault, the inherited handling
        // decides.
        TCursor cursor = Screen ? Screen->Cursor() : crDefault;
        if (cursor == crDefault) {
            POINT p;
            GetCursorPos(&p);
            TControl* over = ControlAtPos(ScreenToClient(p), false);
            cursor = over ? over->Cursor() : Cursor();
        }
        if (cursor != crDefault && Screen) {
            ::platform::SetCursor(Screen->Cursors(cursor));
            // A nonzero result tells the window system that the cursor has been set.
            m.Result = 1;
            return;
        }
    }
    InheritedMessage(m);
}

void TWinControl::WMReflect(TMessage& m) {
    HWND child = nullptr;
    // These messages carry the child's handle in LParam. A menu command carries 0 there, so it
    // finds no child and goes on to the inherited handling.
    if (m.Msg == WM_COMMAND || m.Msg == WM_HSCROLL || m.Msg == WM_VSCROLL || m.Msg == 0x002E ||
        m.Msg == 0x002F || (m.Msg >= 0x0132 && m.Msg <= 0x0138)) {
        child = reinterpret_cast<HWND>(m.LParam);
    } else if (handle_ && m.WParam != 0) {
        // Owner-drawing and WM_NOTIFY name the child by its id.
        child = GetDlgItem(handle_, static_cast<int>(m.WParam));
    }
    if (child && child != handle_) {
        if (TWinControl* control = FindControl(child)) {
            // The child's control sees the notification shifted by CN_BASE, so it can't mistake it
            // for a message of its own window. A child without a control leaves it to this one.
            m.Result = control->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
            return;
        }
    }
    InheritedMessage(m);
}

// --- Painting --------------------------------------------------------------------

void TWinControl::WMPaint(TMessage& m) {
    // A nonzero WParam is a device context to paint into. The buffered path below calls this
    // method again with one, and so takes this branch the second time.
    if (!doubleBuffered_ || m.WParam != 0) {
        // With neither custom painting nor children, the window's own procedure does all the
        // painting.
        if (!(controlState_ & csCustomPaint) && controls_.empty())
            InheritedMessage(m);
        else
            PaintHandler(m);
        return;
    }
    const TRect client = ClientRect();
    HBITMAP memBitmap = CreateCompatibleBitmap(nullptr, client.Right, client.Bottom);
    HDC memDC = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memDC, memBitmap);
    PAINTSTRUCT ps;
    // BeginPaint may ask for an erase of the screen itself; WMEraseBkgnd skips that one for a
    // buffered control, which avoids flicker.
    HDC dc = BeginPaint(handle_, &ps);
    // The same context in both parameters marks the erase as meant for the buffer, which
    // WMEraseBkgnd checks.
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memDC), reinterpret_cast<LPARAM>(memDC));
    m.WParam = reinterpret_cast<WPARAM>(memDC);
    WMPaint(m);
    m.WParam = 0;
    BitBlt(dc, 0, 0, client.Right, client.Bottom, memDC, 0, 0, SRCCOPY);
    EndPaint(handle_, &ps);
    // A bitmap can't be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(memDC, old);
    DeleteDC(memDC);
    DeleteObject(memBitmap);
}

void TWinControl::PaintHandler(TMessage& m) {
    PAINTSTRUCT ps;
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    if (!dc) dc = BeginPaint(handle_, &ps);
    // Opaque graphic children are cut out of the clip region so that the control doesn't paint
    // under them. The saved state is restored before PaintControls, or they couldn't paint there
    // either.
    const int saved = SaveDC(dc);
    int clip = SIMPLEREGION;
    // The type test last: it costs more than the flags, and hidden children
    // (a scroll bar with nothing to scroll, a size grip) are common.
    for (TControl* c : controls_)
        if (c->Visible() && (c->ControlStyle() & csOpaque) && !c->Is<TWinControl>()) {
            clip = ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
            if (clip == NULLREGION) break;
        }
    if (clip != NULLREGION) PaintWindow(dc);
    RestoreDC(dc, saved);
    PaintControls(dc, nullptr);
    // Matches BeginPaint, which ran only when no context was passed in.
    if (!m.WParam) EndPaint(handle_, &ps);
}

void TWinControl::PaintWindow(HDC dc) {
    TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    DefaultHandler(m);
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
    auto it = controls_.begin();
    // Painting starts at `first` and goes up the z-order; a control that isn't in the list means
    // all of them.
    if (first) {
        it = std::find(controls_.begin(), controls_.end(), first);
        if (it == controls_.end()) it = controls_.begin();
    }
    for (; it != controls_.end(); ++it) {
        TControl* c = *it;
        if (!c->Visible() || c->Is<TWinControl>()) continue;
        const TRect bounds = c->BoundsRect();
        // Tested before the origin moves, as the bounds are in this control's coordinates.
        if (!RectVisible(dc, &bounds)) continue;
        if (controlState_ & csPaintCopy) c->controlState_ |= csPaintCopy;
        const int saved = SaveDC(dc);
        TPoint org;
        GetWindowOrgEx(dc, &org);
        // Makes the child's (0, 0) land at its place in the parent: for a child at (30, 20) and an
        // origin of (0, 0), the new origin is (-30, -20). Starting from the present origin lets
        // nested shifts add up.
        SetWindowOrgEx(dc, org.X - c->Left(), org.Y - c->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
        RestoreDC(dc, saved);
        c->controlState_ &= ~csPaintCopy;
    }
}

void TWinControl::WMEraseBkgnd(TMessage& m) {
    const HDC dc = reinterpret_cast<HDC>(m.WParam);
    if (ParentBackground() && Parent()) {
        // Equal parameters mean an erase into a given picture, which is done even for a buffered
        // control.
        PaintParentBackground(dc);
    } else if (!doubleBuffered_ || m.WParam == static_cast<WPARAM>(m.LParam)) {
        const TRect client = ClientRect();
        FillRect(dc, &client, brush_->Handle());
    }
    m.Result = 1;
}

void TWinControl::PaintParentBackground(HDC dc) {
    TWinControl* parent = Parent();
    const int saved = SaveDC(dc);
    const TRect client = ClientRect();
    IntersectClipRect(dc, 0, 0, client.Right, client.Bottom);
    TPoint org;
    GetWindowOrgEx(dc, &org);
    // The shift is opposite to the one in PaintControls: for a control at (30, 20) the origin
    // becomes (30, 20), so the parent's point there falls on this control's corner. The clip is
    // set before it, while coordinates are still this control's.
    SetWindowOrgEx(dc, org.X + Left(), org.Y + Top(), nullptr);
    const WPARAM wdc = reinterpret_cast<WPARAM>(dc);
    parent->Perform(WM_ERASEBKGND, wdc, static_cast<LPARAM>(wdc));
    // The whole state is put back rather than the flag cleared, since the parent may already be
    // painting a copy.
    const TControlState oldState = parent->controlState_;
    parent->controlState_ |= csPaintCopy;
    parent->Perform(WM_PAINT, wdc, 0);
    parent->controlState_ = oldState;
    RestoreDC(dc, saved);
}

void TWinControl::PaintTo(HDC dc, int x, int y) {
    const int saved = SaveDC(dc);
    TPoint org;
    GetWindowOrgEx(dc, &org);
    SetWindowOrgEx(dc, org.X - x, org.Y - y, nullptr);
    IntersectClipRect(dc, 0, 0, Width(), Height());
    // A child's edges and scroll bars come first; its client inside them.
    if (handle_ && (GetWindowLongPtr(handle_, GWL_STYLE) & WS_CHILD)) {
        RECT window;
        GetWindowRect(handle_, &window);
        POINT client{0, 0};
        ::platform::ClientToScreen(handle_, &client);
        const TRect inner = ClientRect();
        // A difference means the window has edges. They are printed first, then the origin moves
        // to the client area: with the window at 100 and its client at 102, x grows by 2.
        if (client.X != window.Left || client.Y != window.Top || inner.Right != Width() ||
            inner.Bottom != Height()) {
            SendMessage(handle_, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
            x += client.X - window.Left;
            y += client.Y - window.Top;
            SetWindowOrgEx(dc, org.X - x, org.Y - y, nullptr);
            IntersectClipRect(dc, 0, 0, inner.Right, inner.Bottom);
        }
    }
    const WPARAM wdc = reinterpret_cast<WPARAM>(dc);
    // As on the screen, a window that clips its children paints only
    // around them: they paint themselves next (a transparent one asks for
    // its parent's picture behind it). A shaped child keeps the parent
    // painted behind its whole rectangle.
    const int own = SaveDC(dc);
    if (handle_ && (GetWindowLongPtr(handle_, GWL_STYLE) & WS_CLIPCHILDREN)) {
        // GetWindowRgn copies into an existing region, so an empty one is made for it. Its ERROR
        // result means that the child has no shape of its own, and only such children are cut out.
        HRGN shape = CreateRectRgn(0, 0, 0, 0);
        for (TControl* c : controls_)
            if (auto* w = dynamic_cast<TWinControl*>(c);
                w && w->Visible() && w->HandleAllocated() && GetWindowRgn(w->WindowHandle(), shape) == ERROR)
                ExcludeClipRect(dc, w->Left(), w->Top(), w->Left() + w->Width(), w->Top() + w->Height());
        DeleteObject(shape);
    }
    Perform(WM_ERASEBKGND, wdc, static_cast<LPARAM>(wdc));
    controlState_ |= csPaintCopy;
    Perform(WM_PAINT, wdc, 0);
    controlState_ &= ~csPaintCopy;
    RestoreDC(dc, own);
    // The cut-outs are gone by now and the origin is at the client area, so each child's Left and
    // Top place it correctly. List order puts upper children over lower ones.
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) w->PaintTo(dc, w->Left(), w->Top());
    RestoreDC(dc, saved);
}

// The request goes through the control's messages so that a control may
// add to it (its children, say); WParam 1 only tells a parent that a child
// was invalidated.
void TWinControl::Invalidate() {
    if (handle_) Perform(CM_INVALIDATE, 0, 0);
}

void TWinControl::CMInvalidate(TMessage& m) {
    if (!handle_) return;
    // Each parent passes the notice to its own parent in the same way. Only the control that was
    // asked to repaint, with WParam 0, has its window invalidated; an opaque one skips the erase
    // because it covers its whole area.
    if (parent_) parent_->Perform(CM_INVALIDATE, 1, 0);
    if (m.WParam == 0) InvalidateRect(handle_, nullptr, !(controlStyle_ & csOpaque));
}

void TWinControl::Update() {
    if (handle_) UpdateWindow(handle_);
}

void TWinControl::Repaint() {
    // Invalidate only marks the area; Update then has it painted before returning instead of
    // waiting for the message queue.
    Invalidate();
    Update();
}

}  // namespace platform
