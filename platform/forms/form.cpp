// Forms: window styles from the border settings, showing and placing, the
// active control and focus bookkeeping, closing, and modal showing.
#include "platform/forms/form.h"

#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/icon.h"
#include "platform/forms/screen.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/mdi_client.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "platform/user/window_icon.h"

namespace platform {

namespace {

// Counts focus changes, so a change can tell that a handler it called made
// another one meanwhile.
int focusChanges = 0;

// Returns false when a handler moved the focus while the message was sent: if the count was 5 and
// a nested SetFocusedControl made it 6, the caller must stop, because the newer change has already
// updated the shared fields.
bool SendFocusMessage(HWND window, UINT msg) {
    const int count = focusChanges;
    SendMessage(window, msg, 0, 0);
    return focusChanges == count;
}

}  // namespace

TCustomForm::TCustomForm(TComponent* owner) : Derive(owner) {
    controlStyle_ = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    visible_ = false;
    parentFont_ = false;
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    if (Screen) Screen->AddForm(this);
    formState_ &= ~fsCreating;
}

void TCustomForm::AfterConstruction() {
    FireEvent(OnCreate, this);
}

void TCustomForm::BeforeDestruction() {
    TCustomControl::BeforeDestruction();
    // An MDI child stays in view until its window goes.
    if (Visible() && formStyle_ != fsMDIChild) Hide();
    FireEvent(OnDestroy, this);
}

TCustomForm::~TCustomForm() {
    // The form leaves the screen's list before its window and members go.
    if (Screen) Screen->RemoveForm(this);
    // While the form is whole: the frame's client activates the next child.
    if (formState_ & fsCreatedMDIChild) DestroyHandle();
    // The window outlives the icon's handle by a little.
    if (icon_ && HandleAllocated()) SendMessage(WindowHandle(), WM_SETICON, ICON_BIG, 0);
}

// The icon is made on first use, and its OnChange is tied to the form so that later edits to it
// reach the window.
TIcon* TCustomForm::Icon() {
    if (!icon_) {
        icon_ = std::make_unique<TIcon>();
        icon_->OnChange = [this](TObject* sender) { IconChanged(sender); };
    }
    return icon_.get();
}

// The form keeps its own icon object and does not store the caller's pointer.
void TCustomForm::SetIcon(TIcon* icon) { Icon()->Assign(icon); }

// Without a window there is nothing to tell; CreateWnd calls this again for an icon set earlier.
// An empty icon sends null, which takes the window's big icon away.
void TCustomForm::IconChanged(TObject*) {
    if (!HandleAllocated()) return;
    const HICON handle = icon_->Empty() ? nullptr : icon_->Handle();
    SendMessage(WindowHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(handle));
}

void TCustomForm::VisibleChanging() {
    // The refusal is lifted during destruction, when the child has to be able to go.
    if (formStyle_ == fsMDIChild && Visible() && !HasState(csDestroying))
        throw EInvalidOperation("Cannot hide an MDI Child Form");
}

// --- Window ----------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    // A form without a parent is a top-level window owned by the application's window, so the
    // child-window bits from the base class have to go.
    if (!Parent() && !ParentWindow()) {
        params.WndParent = Application ? Application->Handle() : nullptr;
        params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP);
    }
    params.WindowClass.style = CS_DBLCLKS;
    if (position_ == poDefault || position_ == poDefaultPosOnly) params.X = params.Y = CW_USEDEFAULT;
    // The icons are narrowed in a copy, so the property keeps what was set. A bsDialog form with
    // system menu, minimise and maximise icons gets only WS_SYSMENU, and the other two count again
    // when the border changes.
    TBorderIcons icons = borderIcons_;
    // A form docked in a site shows no frame of its own: the site frames it.
    if (HostDockSite()) return;
    switch (borderStyle_) {
        case bsNone:
            if (!Parent() && !ParentWindow()) params.Style |= WS_POPUP;
            icons = 0;
            break;
        case bsSingle:
        case bsToolWindow: params.Style |= WS_CAPTION | WS_BORDER; break;
        case bsSizeable:
        case bsSizeToolWin: params.Style |= WS_CAPTION | WS_THICKFRAME; break;
        case bsDialog:
            params.Style |= WS_POPUP | WS_CAPTION;
            // This replaces the extended style instead of adding to it; the flags added further
            // down must therefore come after the switch.
            params.ExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
            icons &= biSystemMenu | biHelp;
            break;
    }
    if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) {
        params.ExStyle |= WS_EX_TOOLWINDOW;
        icons &= biSystemMenu;
    }
    // Only these borders can carry minimise and maximise boxes or start in such a state. With the
    // others the form goes back to wsNormal.
    if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable || borderStyle_ == bsNone) {
        if (icons & biMinimize) params.Style |= WS_MINIMIZEBOX;
        if (icons & biMaximize) params.Style |= WS_MAXIMIZEBOX;
        if (windowState_ == wsMinimized) params.Style |= WS_MINIMIZE;
        if (windowState_ == wsMaximized) params.Style |= WS_MAXIMIZE;
    } else {
        windowState_ = wsNormal;
    }
    if (icons & biSystemMenu) params.Style |= WS_SYSMENU;
    if (icons & biHelp) params.ExStyle |= WS_EX_CONTEXTHELP;
    if (formStyle_ == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
    if (formStyle_ == fsMDIChild) {
        // A child window of the main form's MDI client, with the default
        // child procedure behind it.
        TCustomForm* frame = Application ? Application->MainForm() : nullptr;
        // WS_POPUP and WS_CHILD exclude each other, and the bsNone and bsDialog cases may have set
        // WS_POPUP above.
        params.Style &= ~static_cast<DWORD>(WS_POPUP);
        // WS_CHILD is added only when another form is the main form and has a client window to be
        // the parent.
        if (frame && frame != this && frame->ClientHandle()) {
            params.Style |= WS_CHILD;
            params.WndParent = frame->ClientHandle();
        }
        params.WindowClass.lpfnWndProc = &DefMDIChildProc;
        if (position_ == poDefault || position_ == poDefaultSizeOnly) params.Width = params.Height = CW_USEDEFAULT;
    }
}

void TCustomForm::CreateWnd() {
    TCustomControl::CreateWnd();
    // The client window is made before the children are re-made, because a child's CreateParams
    // asks the main form for ClientHandle.
    if (formStyle_ == fsMDIForm) CreateClientWindow();
    RecreateMDIChildren();
    if (formStyle_ == fsStayOnTop)
        SetWindowPos(WindowHandle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Layering and the icon belong to the window, not to its creation parameters, so each new
    // window is given them again.
    ApplyLayered();
    if (icon_ && !icon_->Empty()) IconChanged(icon_.get());
}

// Before there is a window, the client size is worked out from the styles the window would get.
// Adjusting an empty rectangle yields the frame alone: if that were 16 by 39, a 320 by 240 form
// would have a client area of 304 by 201. A form smaller than its frame gives zero, not a negative
// size.
TRect TCustomForm::ClientRect() {
    if (HandleAllocated()) return TCustomControl::ClientRect();
    TCreateParams params;
    CreateParams(params);
    RECT frame = Rect(0, 0, 0, 0);
    AdjustWindowRectEx(&frame, params.Style, false, params.ExStyle);
    return Rect(0, 0, std::max(0, Width() - frame.Width()), std::max(0, Height() - frame.Height()));
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    // The border becomes window styles in CreateParams, so a change needs a new window.
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
    if (icons == borderIcons_) return;
    borderIcons_ = icons;
    RecreateWnd();
}

// Changes into or out of an MDI style go through ChangeMDIStyle. Between the remaining styles only
// the topmost order differs, so the window is kept and just moved in that order.
void TCustomForm::SetFormStyle(TFormStyle style) {
    if (style == formStyle_) return;
    if (style == fsMDIChild || style == fsMDIForm || formStyle_ == fsMDIChild || formStyle_ == fsMDIForm) {
        ChangeMDIStyle(style);
        return;
    }
    formStyle_ = style;
    if (HandleAllocated())
        SetWindowPos(WindowHandle(), style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState state) {
    if (state == windowState_) return;
    windowState_ = state;
    // The table is indexed by the state, so its order must follow the values of TWindowState. A
    // form that is not showing only records the state, and CMShowingChanged applies it later.
    static const int commands[] = {SW_SHOWNORMAL, SW_MINIMIZE, SW_SHOWMAXIMIZED};
    if (HandleAllocated() && Showing()) ShowWindow(WindowHandle(), commands[state]);
}

void TCustomForm::WMSize(TMessage& m) {
    // A window being made (or re-made) is sized before it is shown in the
    // state the form keeps; only a shown window changes that state.
    if (IsWindowVisible(WindowHandle())) {
        if (m.WParam == SIZE_MINIMIZED)
            windowState_ = wsMinimized;
        else if (m.WParam == SIZE_MAXIMIZED)
            windowState_ = wsMaximized;
        else if (m.WParam == SIZE_RESTORED)
            windowState_ = wsNormal;
    }
    // The state is recorded first, so whatever the inherited handling calls already sees the new
    // windowState_.
    InheritedMessage(m);
}

void TCustomForm::Paint() {
    FireEvent(OnPaint, this);
}

// --- Showing --------------------------------------------------------------------------

void TCustomForm::Show() {
    SetVisible(true);
    // An MDI child comes to the front by becoming the active child.
    if (formStyle_ == fsMDIChild && HandleAllocated())
        SetWindowPos(WindowHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    else
        BringToFront();
}

void TCustomForm::DoShow() {
    FireEvent(OnShow, this);
}

void TCustomForm::DoHide() {
    FireEvent(OnHide, this);
}

// Centres the form on its area: a 320 by 240 form on a 1920 by 1080 desktop at (0, 0) goes to
// (800, 420). Negative results become 0, so a form larger than the area keeps its top left corner
// in reach. Positions other than the centred ones leave the bounds alone.
void TCustomForm::PlaceWindow() {
    TRect area;
    if (position_ == poScreenCenter || position_ == poDesktopCenter) {
        area = Screen ? Screen->DesktopRect() : Rect(0, 0, Width(), Height());
    } else if (position_ == poMainFormCenter || position_ == poOwnerFormCenter) {
        // An owner that is not a form gives null here, and the main form is used instead. A form
        // that would be centred on itself goes to the desktop.
        TCustomForm* center = position_ == poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner()) : nullptr;
        if (!center && Application) center = Application->MainForm();
        if (!center || center == this) {
            if (!Screen) return;
            area = Screen->DesktopRect();
        } else {
            area = center->BoundsRect();
        }
    } else {
        return;
    }
    const int x = std::max(0, area.Left + (area.Width() - Width()) / 2);
    const int y = std::max(0, area.Top + (area.Height() - Height()) / 2);
    SetBounds(x, y, Width(), Height());
}

void TCustomForm::CMShowingChanged(TMessage&) {
    // Changing Visible inside OnShow or OnHide would come back here while the first change is half
    // done, so the flag makes it an error.
    if (formState_ & fsShowing) throw EInvalidOperation("Cannot change Visible in OnShow or OnHide");
    std::weak_ptr<void> alive = LifeToken();
    formState_ |= fsShowing;
    // The destructor clears the flag on early returns and exceptions as well, but does not touch a
    // form that a handler has freed.
    struct Done {
        TCustomForm* form;
        std::weak_ptr<void> alive;
        ~Done() {
            if (!alive.expired()) form->formState_ &= ~fsShowing;
        }
    } done{this, alive};
    if (Showing()) {
        try {
            DoShow();
        } catch (...) {
            // An exception from OnShow is reported here and the form is still shown, so the window
            // does not fall out of step with Visible.
            TApplication::HandleCurrentException(this);
        }
        if (alive.expired()) return;
        PlaceWindow();
        // Placing is done for the first showing only. After that the form reappears where it was
        // left.
        position_ = poDesigned;
        // Indexed by windowState_ like the table in SetWindowState, but a form first shown
        // minimised does not take the activation.
        static const int commands[] = {SW_SHOWNORMAL, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED};
        ShowWindow(WindowHandle(), commands[windowState_]);
    } else {
        try {
            DoHide();
        } catch (...) {
            TApplication::HandleCurrentException(this);
        }
        if (alive.expired()) return;
        // Hiding with ShowWindow would let the system activate some other window. A modal form
        // avoids that, since ShowModal restores the previously active window itself.
        if (formState_ & fsModal)
            SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        else
            ShowWindow(WindowHandle(), SW_HIDE);
    }
}

// --- Activation and focus -----------------------------------------------------------

void TCustomForm::WMActivate(TMessage& m) { SetActive(LOWORD(m.WParam) != WA_INACTIVE); }

void TCustomForm::SetActive(bool active) {
    active_ = active;
    if (!active) return;
    // A form activated with no control chosen looks for one; if none is found, SetWindowFocus
    // gives the focus to the form itself.
    if (!activeControl_) activeControl_ = FindNextControl(nullptr, true, true, false);
    SetWindowFocus();
}

void TCustomForm::SetWindowFocus() {
    HWND focus = activeControl_ ? activeControl_->Handle() : Handle();
    // The name is qualified because the member SetFocus would otherwise hide the window system's
    // function.
    if (focus) ::platform::SetFocus(focus);
}

void TCustomForm::SetFocus() {
    // An inactive form sends the focus straight to its active control, so that activating it does
    // not lose the control last used.
    if (!active_) {
        if (!Visible() || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
        SetWindowFocus();
    } else {
        TCustomControl::SetFocus();
    }
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == activeControl_) return;
    // The control must lie in this form, not be the form itself, and be able to take the focus.
    // The last rule is waived during loading, when the controls are not yet complete. Null is
    // allowed and means no active control.
    if (control && (control == this || GetParentForm(control) != this ||
                    (!HasState(csLoading) && !control->CanFocus())))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    activeControl_ = control;
    // In an inactive form only the choice is kept; SetActive moves the focus when the form's turn
    // comes.
    if (!HasState(csLoading) && active_) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* control) {
    // Read before the call because an active form already moves the focus in SetActiveControl;
    // only an inactive one still needs SetFocus.
    const bool wasActive = active_;
    SetActiveControl(control);
    if (!wasActive) SetFocus();
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
    // When a control is removed, the focus record steps out to its parent, so it does not point
    // into the part that is going away.
    if (removing && focusedControl_ && focusedControl_->IsInside(control))
        focusedControl_ = control->Parent();
    // Clearing the active control of an active form also gives the focus to the form's own window.
    if (activeControl_ && activeControl_->IsInside(control)) SetActiveControl(nullptr);
}

// Brings the form's and the screen's records in line with a new focus and tells the controls
// involved. It returns false as soon as a handler has moved the focus elsewhere, leaving the
// records to that newer call.
bool TCustomForm::SetFocusedControl(TWinControl* control) {
    ++focusChanges;
    activeControl_ = control != this ? control : nullptr;
    if (Screen) Screen->SetFocused(this, control);
    if (Screen && Screen->focusedForm_ != this) {
        if (TCustomForm* old = Screen->focusedForm_) {
            // Cleared before the message goes out, so a focus change made by the handler does not
            // deactivate the old form a second time.
            Screen->focusedForm_ = nullptr;
            if (!SendFocusMessage(old->Handle(), CM_DEACTIVATE)) return false;
        }
        Screen->focusedForm_ = this;
        if (!SendFocusMessage(Handle(), CM_ACTIVATE)) return false;
    }
    if (!focusedControl_) focusedControl_ = this;
    if (focusedControl_ != control) {
        // Leaves controls from the inside out until one contains the new control. Going from A in
        // panel P to B in panel Q on the same form sends CM_EXIT to A and P here, then CM_ENTER to
        // Q and B below.
        while (focusedControl_ && !control->IsInside(focusedControl_)) {
            HWND window = focusedControl_->Handle();
            // The record moves before the message is sent, so a nested change starts from the
            // control already left.
            focusedControl_ = focusedControl_->Parent();
            if (!SendFocusMessage(window, CM_EXIT)) return false;
        }
        while (focusedControl_ != control) {
            // Each round climbs from the target to the child just below the current level, so
            // containers are entered before what they hold. The climb ends because the loop above
            // stopped at a container of the target.
            TWinControl* step = control;
            while (step->Parent() != focusedControl_) step = step->Parent();
            focusedControl_ = step;
            if (!SendFocusMessage(step->Handle(), CM_ENTER)) return false;
        }
        // Sent once, after all the exits and enters, and not at all when a handler interrupted
        // them.
        Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    }
    if (!focusedControl_) focusedControl_ = this;
    return true;
}

void TCustomForm::CMActivate(TMessage&) {
    // Activation events are held back while the form is being read from its stream, since handlers
    // could meet controls that are not there yet.
    if (!HasState(csReading)) Activate();
}

void TCustomForm::CMDeactivate(TMessage&) {
    if (!HasState(csReading)) Deactivate();
}

void TCustomForm::Activate() {
    FireEvent(OnActivate, this);
}

void TCustomForm::Deactivate() {
    FireEvent(OnDeactivate, this);
}

// The form's own handler comes first, then its action lists, then the MDI frame. The frame has the
// style fsMDIForm, so its own call does not pass the key on again.
bool TCustomForm::IsShortCut(TMessage& message) {
    bool handled = false;
    FireEvent(OnShortCut, message, handled);
    if (handled || IsActionListShortCut(message)) return true;
    // The keys of an MDI child are the frame's shortcuts as well.
    TCustomForm* frame = Application ? Application->MainForm() : nullptr;
    return formStyle_ == fsMDIChild && frame && frame != this && frame->FormStyle() == fsMDIForm &&
           frame->IsShortCut(message);
}

void TCustomForm::CMDialogKey(TMessage& m) {
    // GetKeyState is negative while a key is down. Keys pressed with Alt, and Tab with Ctrl, are
    // thus left to the inherited handling.
    if (GetKeyState(VK_MENU) >= 0) {
        switch (m.WParam) {
            case VK_TAB:
                if (GetKeyState(VK_CONTROL) >= 0) {
                    // Tab goes forward, or backward while Shift is down. A result of 1 marks the
                    // key as used.
                    SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
                    m.Result = 1;
                    return;
                }
                break;
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
                if (activeControl_ && activeControl_->Parent()) {
                    // Arrow keys move within the active control's own parent, while Tab moves
                    // through the whole form; right and down go forward.
                    activeControl_->Parent()->SelectNext(activeControl_,
                                                         m.WParam == VK_RIGHT || m.WParam == VK_DOWN, false);
                    m.Result = 1;
                }
                return;
            default: break;
        }
    }
    InheritedMessage(m);
}

// --- Closing ----------------------------------------------------------------------------

void TCustomForm::WMClose(TMessage&) { Close(); }

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    FireEvent(OnCloseQuery, this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
    FireEvent(OnClose, this, action);
}

void TCustomForm::Close() {
    if (formState_ & fsModal) {
        // A modal form is not closed here: the loop in ShowModal sees the result and calls
        // CloseModal, which asks CloseQuery.
        modalResult_ = mrCancel;
        return;
    }
    std::weak_ptr<void> alive = LifeToken();
    // The OnCloseQuery handler may free the form, so the token is checked before any member is
    // used again; the same goes for DoClose below.
    if (!CloseQuery() || alive.expired()) return;
    // An MDI child cannot hide: by default it is minimised, if it can be.
    TCloseAction action = caHide;
    if (formStyle_ == fsMDIChild) action = (borderIcons_ & biMinimize) ? caMinimize : caNone;
    DoClose(action);
    if (alive.expired() || action == caNone) return;
    // Closing the main form ends the program whichever action was chosen, except caNone, which has
    // already returned.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Release();
}

void TCustomForm::Release() {
    // The message is posted, not sent, so the form is freed after the handler that called Release
    // has returned.
    if (HandleAllocated()) PostMessage(WindowHandle(), CM_RELEASE, 0, 0);
}

// The form is gone after this call, so nothing that uses it may follow.
void TCustomForm::CMRelease(TMessage&) { TObject::Free(this); }

// Decides whether a modal result stands. If the query or the OnClose handler refuses, the result
// goes back to mrNone and the loop in ShowModal runs on; with caFree the result stays and the
// release is posted.
void TCustomForm::CloseModal() {
    std::weak_ptr<void> alive = LifeToken();
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        if (alive.expired()) return;
        DoClose(action);
    }
    if (alive.expired()) return;
    if (action == caNone)
        modalResult_ = mrNone;
    else if (action == caFree)
        Release();
}

namespace {

bool DisableWindow(HWND window, LPARAM list) {
    auto* disabled = reinterpret_cast<std::vector<HWND>*>(list);
    // Only visible windows that are still enabled are listed, so one that was disabled before, by
    // an outer modal form for example, stays disabled when this form closes.
    if (window != disabled->front() && IsWindowVisible(window) && IsWindowEnabled(window)) {
        disabled->push_back(window);
        EnableWindow(window, false);
    }
    // True keeps the enumeration going to the next window.
    return true;
}

}  // namespace

TModalResult TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || (formState_ & fsModal) || formStyle_ == fsMDIChild)
        throw EInvalidOperation("Cannot make a visible window modal");
    // Whatever holds the mouse is told to give up first, as its window is about to be disabled and
    // would not see the button released.
    if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    std::weak_ptr<void> alive = LifeToken();
    formState_ |= fsModal;
    const HWND activeWindow = GetActiveWindow();
    // The dialog counts as the focused form from the start, so the form
    // below is not told it lost activation, nor told again when it is back.
    TCustomForm* savedFocusedForm = Screen ? Screen->focusedForm_ : nullptr;
    // That form may be freed while this one is shown, by a release the
    // loop below handles.
    const std::weak_ptr<void> savedFocusedAlive =
        savedFocusedForm ? savedFocusedForm->LifeToken() : std::weak_ptr<void>();
    if (Screen) Screen->focusedForm_ = this;
    const TCursor savedCursor = Screen ? Screen->Cursor() : crDefault;
    if (Screen) Screen->SetCursor(crDefault);
    // The first entry is this form's window, which stays enabled.
    std::vector<HWND> disabled{Handle()};
    EnumWindows(&DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    if (Application) Application->ModalStarted();
    auto restore = [&] {
        // Counting starts at 1 because entry 0 is this form's own window. The others may have been
        // destroyed meanwhile, hence the IsWindow test.
        for (std::size_t i = 1; i < disabled.size(); ++i)
            if (IsWindow(disabled[i])) EnableWindow(disabled[i], true);
        if (Screen) Screen->focusedForm_ = savedFocusedAlive.expired() ? nullptr : savedFocusedForm;
        if (Application) Application->ModalFinished();
        if (Screen) Screen->SetCursor(savedCursor);
        // This comes after the windows are enabled again, since a disabled window should not be
        // made active.
        if (activeWindow && IsWindow(activeWindow)) SetActiveWindow(activeWindow);
    };
    TModalResult result = mrNone;
    try {
        Show();
        // Sent by hand because focusedForm_ already names this form, so SetFocusedControl sees no
        // change of form and sends nothing.
        SendMessage(Handle(), CM_ACTIVATE, 0, 0);
        // Cleared after showing and activation, so a result set by their handlers does not end the
        // loop at once.
        modalResult_ = mrNone;
        do {
            Application->HandleMessage();
            // The message just handled may have freed the form, so the token is read before
            // modalResult_ is touched.
            if (alive.expired()) break;
            // When the program is ending the form is cancelled without asking CloseQuery, so a
            // refusal cannot hold it up.
            if (Application->Terminated())
                modalResult_ = mrCancel;
            else if (modalResult_ != mrNone)
                CloseModal();
            if (alive.expired()) break;
        } while (modalResult_ == mrNone);
        if (!alive.expired()) {
            // Copied before the deactivation and hiding handlers run, as they may change it or
            // free the form. A form freed inside the loop returns mrNone.
            result = modalResult_;
            SendMessage(Handle(), CM_DEACTIVATE, 0, 0);
            // fsModal is still set here, which makes CMShowingChanged hide the window without
            // activating another one.
            Hide();
        }
    } catch (...) {
        if (!alive.expired()) {
            formState_ &= ~fsModal;
            Hide();
        }
        // The disabled windows, the cursor and the focus record are put back even when the form
        // itself no longer exists.
        restore();
        throw;
    }
    if (!alive.expired()) formState_ &= ~fsModal;
    restore();
    return result;
}

// Ties each message to its handler; a new handler in this class has to be added here to be called.
void TCustomForm::DeclareMessages(TMessageMap<TCustomForm>& map) {
    map.On<&TCustomForm::WMActivate>(WM_ACTIVATE);
    map.On<&TCustomForm::WMClose>(WM_CLOSE);
    map.On<&TCustomForm::WMSize>(WM_SIZE);
    map.On<&TCustomForm::WMHScroll>(WM_HSCROLL);
    map.On<&TCustomForm::WMVScroll>(WM_VSCROLL);
    map.On<&TCustomForm::CMActivate>(CM_ACTIVATE);
    map.On<&TCustomForm::CMDeactivate>(CM_DEACTIVATE);
    map.On<&TCustomForm::CMShowingChanged>(CM_SHOWINGCHANGED);
    map.On<&TCustomForm::CMDialogKey>(CM_DIALOGKEY);
    map.On<&TCustomForm::CMRelease>(CM_RELEASE);
    map.On<&TCustomForm::WMMDIActivate>(WM_MDIACTIVATE);
    map.On<&TCustomForm::CMActionExecute>(CM_ACTIONEXECUTE);
    map.On<&TCustomForm::CMActionUpdate>(CM_ACTIONUPDATE);
}

}  // namespace platform
