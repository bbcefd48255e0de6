// Popup windows: opening and closing, the local loop of a popup that takes
// the focus, and the thread hooks that close popups by the user's actions.
#include "ui/foundation/containers/custom_popup_window.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/form.h"
#include "platform/rtl/units.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/core/class_utils.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/canvas.h"

namespace foundation {

using namespace platform;

namespace {

// Keeps the list of open popups in opening order and applies to it the rules by which popups open,
// close and give the focus back. OpenPopup measures, places and registers a popup, shows it and
// may then run a message loop until it is hidden; ClosePopup unregisters it first and then hides
// it. The three thread hooks read the same list and call ClosePopup on presses outside, a hidden
// owner or an application switch. The counters and flags below tell the hooks which activation
// messages to swallow while windows change places. Event handlers may free a popup, so longer
// sequences hold its life token.
std::vector<TcxCustomPopupWindow*> openPopups;
// A count rather than a flag, because closing one popup can close another from inside its
// handlers. OpenPopup raises it too while it moves the focus.
int popupClosingCount = 0;
// True from registration to the final SetWindowPos in OpenPopup, and while ClosePopup hides the
// window. The hook then swallows inactive-caption messages for whichever window they go to, not
// just for owner forms.
bool showingOrClosing = false;
bool clickInProgress = false;
HHOOK callWndProcHook = nullptr, getMessageHook = nullptr, mouseHook = nullptr;

// A popup is listed once, with the newest at the back; CloseFrom and the backward scans in the
// hooks depend on that order.
void RegisterOpenPopup(TcxCustomPopupWindow* popup) {
    if (std::find(openPopups.begin(), openPopups.end(), popup) == openPopups.end()) openPopups.push_back(popup);
}

void UnregisterOpenPopup(TcxCustomPopupWindow* popup) {
    openPopups.erase(std::remove(openPopups.begin(), openPopups.end(), popup), openPopups.end());
}

// A null control counts as being destroyed, so callers need no separate null test.
bool IsDestroying(TControl* control) { return !control || control->HasState(csDestroying); }

TCustomForm* OwnerForm(TcxCustomPopupWindow* popup) {
    return popup->OwnerControl() ? GetParentForm(popup->OwnerControl()) : nullptr;
}

// Whether the window is the popup's or one of its descendants'.
bool IsWindowOfPopup(TcxCustomPopupWindow* popup, HWND window) {
    return popup->HandleAllocated() && (window == popup->Handle() || IsChild(popup->Handle(), window));
}

bool IsWindowInOwnerForm(TcxCustomPopupWindow* popup, HWND window) {
    TCustomForm* form = OwnerForm(popup);
    return form && form->HandleAllocated() && (window == form->Handle() || IsChild(form->Handle(), window));
}

// Whether the popup's owner form is an MDI child and the window belongs to
// its frame: the frame itself, its client area or another child.
bool IsClickInMDIFrame(TcxCustomPopupWindow* popup, HWND window) {
    TCustomForm* form = OwnerForm(popup);
    if (!form || form->FormStyle() != fsMDIChild || !form->HandleAllocated()) return false;
    // The root ancestor of an MDI child is its frame. If the root is the form itself, the form
    // sits in no frame and the press is not one to handle here.
    HWND frame = GetAncestor(form->Handle(), GA_ROOT);
    return frame && frame != form->Handle() && (window == frame || IsChild(frame, window));
}

// Only presses count, in the client and the non-client area alike, so pressing a caption closes
// popups while releases and moves do not.
bool IsPressMessage(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
            return true;
        default:
            return false;
    }
}

// Closes the popup and every popup opened after it, newest first.
void CloseFrom(std::size_t index) {
    while (openPopups.size() > index) openPopups.back()->ClosePopup();
}

LRESULT PopupMouseHook(int code, WPARAM wParam, LPARAM lParam) {
    // Only HC_ACTION is handled: a message that is merely peeked at and left in the queue comes
    // with another code and would otherwise be processed twice.
    if (code == HC_ACTION && !openPopups.empty() && IsPressMessage(static_cast<UINT>(wParam))) {
        const auto* data = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        // Returning 1 without calling the next hook keeps the press from reaching its target
        // window.
        if (!PopupClickOutside(data->hwnd, static_cast<UINT>(wParam), {data->pt.X, data->pt.Y})) return 1;
    }
    return CallNextHookEx(mouseHook, code, wParam, lParam);
}

LRESULT PopupGetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE && !openPopups.empty()) {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        TcxCustomPopupWindow* last = openPopups.back();
        // A popup running its own loop is exempt here, because that loop itself drops the system
        // keys it does not want.
        bool ownLoop = last->CaptureFocus() && last->ModalLoop();
        // A message taken from the queue can't be withdrawn from this hook, so it is turned into
        // WM_NULL, which windows ignore. The newest popup alone decides which keys pass.
        if (msg->message == WM_SYSKEYDOWN && !ownLoop && !last->AcceptsSysKey(static_cast<std::uint16_t>(msg->wParam)))
            msg->message = WM_NULL;
    }
    return CallNextHookEx(getMessageHook, code, wParam, lParam);
}

// Windows whose procedure is replaced for the message being sent, with the
// procedure to restore.
std::vector<std::pair<HWND, WNDPROC>> swallowing;

LRESULT SwallowingProc(HWND window, UINT, WPARAM, LPARAM) {
    auto it = std::find_if(swallowing.begin(), swallowing.end(), [window](const auto& e) { return e.first == window; });
    if (it != swallowing.end()) {
        // The old procedure goes back before this one returns, so exactly one message is answered
        // here. The lookup is by window, since several windows may be waiting at the same time.
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LPARAM>(it->second));
        swallowing.erase(it);
    }
    return 1;
}

// The window's procedure answers the message being sent with 1 and is
// itself again for the next one.
void SwallowNextMessage(HWND window) {
    // A second replacement would save SwallowingProc as the procedure to restore, and the window
    // would never get its own one back.
    if (std::any_of(swallowing.begin(), swallowing.end(), [window](const auto& e) { return e.first == window; }))
        return;
    auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC));
    if (!old) return;
    swallowing.emplace_back(window, old);
    SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LPARAM>(&SwallowingProc));
}

bool IsOwnerFormWindow(HWND window) {
    return std::any_of(openPopups.begin(), openPopups.end(), [window](TcxCustomPopupWindow* popup) {
        TCustomForm* form = OwnerForm(popup);
        return form && form->HandleAllocated() && form->Handle() == window;
    });
}

// Closing a focus-taking popup's window closes its owner's window as well;
// closing an owner's form closes the floating popups it owns.
void PopupWindowClosing(HWND window) {
    for (TcxCustomPopupWindow* popup : openPopups)
        if (popup->HandleAllocated() && popup->Handle() == window) {
            // CloseQuery and ClosePopup run handlers that may free the popup, so the token is
            // tested before each further use. The loop's iterator is invalid once the popup is
            // unregistered, which is why every path from here returns.
            std::weak_ptr<void> alive = popup->LifeToken();
            if (!popup->CloseQuery() || alive.expired()) return;
            popup->ClosePopup();
            // The owner's window is closed as well only if the popup really closed and is one that
            // takes the focus.
            if (alive.expired() || popup->IsOpen() || !popup->CaptureFocus()) return;
            auto* owner = dynamic_cast<TWinControl*>(popup->OwnerControl());
            if (owner && !IsDestroying(owner) && owner->HandleAllocated())
                SendMessage(GetAncestor(owner->Handle(), GA_ROOT), WM_CLOSE, 0, 0);
            return;
        }
    for (TcxCustomPopupWindow* popup : openPopups)
        if (!popup->CaptureFocus() && !IsDestroying(popup->OwnerControl())) {
            TCustomForm* form = OwnerForm(popup);
            if (!form || !form->HandleAllocated() || form->Handle() == window) popup->ClosePopup();
            return;
        }
}

LRESULT PopupCallWndProcHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && !openPopups.empty()) {
        const auto* data = reinterpret_cast<const CWPSTRUCT*>(lParam);
        switch (data->message) {
            case CM_ACTIVATE:
            case CM_DEACTIVATE:
                // A WH_CALLWNDPROC hook can't change or stop a message, so the receiving window's
                // procedure is swapped for this one delivery instead.
                if (popupClosingCount > 0) SwallowNextMessage(data->hwnd);
                break;
            // The owner's form keeps its active caption while its popup is
            // open or being shown.
            case WM_NCACTIVATE:
                // A zero wParam asks for the inactive caption. The swallowing procedure's answer
                // of 1 lets the activation change go on, but the caption is not redrawn.
                if (!data->wParam && (showingOrClosing || clickInProgress || IsOwnerFormWindow(data->hwnd)))
                    SwallowNextMessage(data->hwnd);
                break;
            case WM_CLOSE:
                PopupWindowClosing(data->hwnd);
                break;
            case WM_SHOWWINDOW:
                if (!data->wParam) {
                    for (std::size_t i = openPopups.size(); i-- > 0;) {
                        auto* owner = dynamic_cast<TWinControl*>(openPopups[i]->OwnerControl());
                        if (owner && owner->HandleAllocated() && owner->Handle() == data->hwnd) {
                            // Newer popups may hang on this one, so they go first, and the scan
                            // ends because the indexes above i are gone.
                            CloseFrom(i);
                            break;
                        }
                    }
                }
                break;
            case WM_WINDOWPOSCHANGED:
                if (!IsWindowVisible(data->hwnd))
                    for (std::size_t i = openPopups.size(); i-- > 0;) {
                        // Closing runs handlers that may close further popups, so the list can
                        // shrink by more than one between two steps.
                        if (i >= openPopups.size()) continue;
                        auto* owner = dynamic_cast<TWinControl*>(openPopups[i]->OwnerControl());
                        if (owner && owner->HandleAllocated() && owner->Handle() == data->hwnd)
                            openPopups[i]->ClosePopup();
                    }
                break;
            case WM_ACTIVATEAPP:
                if (!data->wParam) {
                    // The loop runs over a copy, as the message sent may lead to code that opens
                    // or closes popups.
                    for (TcxCustomPopupWindow* popup : std::vector<TcxCustomPopupWindow*>(openPopups))
                        if (TCustomForm* form = OwnerForm(popup); form && form->HandleAllocated())
                            SendMessage(form->Handle(), WM_NCACTIVATE, 0, 0);
                    bool closed = true;
                    while (closed) {
                        closed = false;
                        // Each closing restarts the scan on a fresh copy, because the pointers in
                        // the old one may belong to popups freed meanwhile. A disabled popup, or a
                        // focus-taking one that is still active, stays open.
                        for (TcxCustomPopupWindow* popup : std::vector<TcxCustomPopupWindow*>(openPopups))
                            if (popup->Enabled() && (!popup->CaptureFocus() || !popup->Active())) {
                                popup->ClosePopup();
                                closed = true;
                                break;
                            }
                    }
                }
                break;
            case WM_DESTROY:
                for (TcxCustomPopupWindow* popup : std::vector<TcxCustomPopupWindow*>(openPopups))
                    if (popup->HandleAllocated() && popup->Handle() == data->hwnd && !IsDestroying(popup))
                        popup->ClosePopup();
                break;
            default:
                break;
        }
    }
    return CallNextHookEx(callWndProcHook, code, wParam, lParam);
}

}  // namespace

const std::vector<TcxCustomPopupWindow*>& OpenPopupList() { return openPopups; }

bool IsPopupOpen(TControl* popup) {
    return std::find(openPopups.begin(), openPopups.end(), popup) != openPopups.end();
}

void PostPopupClose(TcxCustomPopupWindow* popup) {
    // Posting puts the closing off until the message is dispatched, so the code running now
    // finishes with the popup still open.
    if (popup->HandleAllocated()) PostMessage(popup->Handle(), CM_POPUPCLOSE, 0, 0);
}

// From the first open popup: a press inside a popup leaves it open; a press
// in another popup's owner form closes that popup (a left press on the
// owner itself is a click on the owner, which the popup may take), and so
// does a press elsewhere in the frame of an owner form that is an MDI
// child; the scan starts again after each closing.
bool PopupClickOutside(HWND window, UINT message, const TPoint& p) {
    bool result = true;
    bool again = true;
    // ClosePopup changes the list and ends the validity of the range loop, so each closing leaves
    // it and starts over. The scan is finished when a full pass closes nothing.
    while (again) {
        again = false;
        for (TcxCustomPopupWindow* popup : openPopups) {
            if ((popup->CaptureFocus() && !popup->Active()) || IsWindowOfPopup(popup, window)) continue;
            TCustomForm* ownerForm = OwnerForm(popup);
            // Covers nested popups. If B is owned by a control inside popup A and the user presses
            // on the main form, A closes first; the next pass finds B's owner form is a closed
            // popup and closes B too, wherever the press was.
            bool ownerFormIsClosedPopup = ownerForm && ownerForm->Is<TcxCustomPopupWindow>() && !IsPopupOpen(ownerForm);
            if (!IsWindowInOwnerForm(popup, window) && !ownerFormIsClosedPopup) {
                if (!IsClickInMDIFrame(popup, window)) continue;
                result = result && !popup->ConsumesOwnerClick(window, message, p);
                popup->ClosePopup();
                again = true;
                break;
            }
            TControl* owner = popup->OwnerControl();
            auto* ownerWindow = dynamic_cast<TWinControl*>(owner);
            bool ownerClick = (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && ownerWindow &&
                              ownerWindow->HandleAllocated() && window == ownerWindow->Handle() &&
                              PointInRect(popup->GetOwnerScreenBounds(), p);
            if (ownerClick)
                popup->ownerClick_ = popup->ConsumesOwnerClick(window, message, p);
            else
                result = result && !popup->ConsumesOwnerClick(window, message, p);
            clickInProgress = true;
            // Hiding the popup can deactivate it, and Deactivate would then close other popups as
            // well; the lock makes it return at once.
            ++popup->deactivationLock_;
            std::weak_ptr<void> alive = popup->LifeToken();
            popup->ClosePopup();
            if (!alive.expired()) --popup->deactivationLock_;
            clickInProgress = false;
            // If closing hid the owner, the press is taken, since its target is no longer there to
            // receive it.
            if (ownerClick && (IsDestroying(owner) || !owner->Visible())) result = false;
            again = true;
            break;
        }
    }
    return result;
}

TcxCustomPopupWindow::TcxCustomPopupWindow(TControl* ownerControl) : Derive(nullptr), ownerControl_(ownerControl) {
    style_ = std::make_unique<TcxContainerStyle>(this, false, nullptr, cxStyleNormal);
    style_->OnChanged = [this](TObject*) { PopupStyleChanged(); };
    viewInfo_ = std::make_unique<TcxContainerViewInfo>();
    SetKeyPreview(true);
    if (ownerControl_) ownerControl_->FreeNotification(this);
}

TcxCustomPopupWindow::~TcxCustomPopupWindow() {
    // Leaving the list comes first, so the hooks can't find a half-destroyed popup. The style's
    // callback is cut next, before the style is released, so that its teardown can't call back
    // into this object.
    UnregisterOpenPopup(this);
    style_->OnChanged = nullptr;
    style_.reset();
    viewInfo_.reset();
}

void TcxCustomPopupWindow::DeclareMessages(TMessageMap<TcxCustomPopupWindow>& map) {
    map.On<&TcxCustomPopupWindow::CMPopupClose>(CM_POPUPCLOSE);
    map.On<&TcxCustomPopupWindow::CMPopupReopen>(CM_POPUPREOPEN);
    map.On<&TcxCustomPopupWindow::WMEraseBkgnd>(WM_ERASEBKGND);
}

bool TcxCustomPopupWindow::IsOpen() const { return IsPopupOpen(const_cast<TcxCustomPopupWindow*>(this)); }

bool TcxCustomPopupWindow::OwnerVisible() {
    auto* owner = dynamic_cast<TWinControl*>(ownerControl_);
    return owner && owner->HandleAllocated() && IsWindowVisible(owner->Handle());
}

// Decides which system keys the GetMessage hook lets through while this popup is the newest one;
// by default 38 passes and 41 is dropped. Derived popups may widen the range.
bool TcxCustomPopupWindow::AcceptsSysKey(std::uint16_t key) { return (key >= 33 && key <= 40) || key == 115; }

void TcxCustomPopupWindow::RecreatePopupWindow() {
    if (HandleAllocated()) RecreateWnd();
}

// CreateParams reads this flag, so an existing window has to be recreated for a change to show. An
// open popup is closed and reopened with its last focus target, and if it then runs its own loop,
// the call returns only after that loop ends.
void TcxCustomPopupWindow::SetCaptureFocus(bool value) {
    if (value == captureFocus_) return;
    captureFocus_ = value;
    RecreatePopupWindow();
    if (IsOpen()) {
        ClosePopup();
        OpenPopup(focusedControl_);
    }
}

void TcxCustomPopupWindow::SetLayoutFlag(bool value) {
    if (value == topmostWithOwner_) return;
    topmostWithOwner_ = value;
    RecreatePopupWindow();
    if (IsOpen()) {
        ClosePopup();
        OpenPopup(focusedControl_);
    }
}

void TcxCustomPopupWindow::CreateParams(TCreateParams& params) {
    Derive::CreateParams(params);
    params.Style |= WS_CLIPCHILDREN;
    if (captureFocus_) {
        params.Style = (params.Style & ~WS_CHILD) | WS_POPUP;
        TCustomForm* form = ownerControl_ ? GetParentForm(ownerControl_) : nullptr;
        // Making the owner's form the parent of a WS_POPUP window keeps the popup above that form.
        if (form && form->HandleAllocated()) params.WndParent = form->Handle();
    } else {
        // WS_EX_NOACTIVATE keeps a click on the floating popup from taking activation away from
        // the owner's form.
        params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    }
}

void TcxCustomPopupWindow::OpenPopup(TWinControl* focusControl) {
    if (IsOpen() || !OwnerVisible()) return;
    // The owner-click flag tells about the click that closed the last
    // showing only.
    ownerClick_ = false;
    std::weak_ptr<void> alive = LifeToken();
    InitFont();
    CalculateSize();
    TPoint position = CalculatePosition();
    // Works on the width and height that CalculateSize has just set and may change both size and
    // position, so it has to run before SetBounds.
    CorrectBounds(position);
    showingOrClosing = true;
    clickInProgress = true;
    // Registered before the showing event, so IsOpen is already true in its handlers and the hooks
    // already guard the owner's caption when Show changes the activation.
    RegisterOpenPopup(this);
    DoPopupShowing();
    SetBounds(position.X, position.Y, Width(), Height());
    Show();
    TWinControl* target = focusControl;
    // A popup that takes the focus falls back to itself unless the given control can take focus
    // and is a tab stop. A floating popup uses the control as given, and null then moves no focus.
    if (captureFocus_ && !(focusControl && focusControl->CanFocus() && focusControl->TabStop())) target = this;
    focusedControl_ = target;
    ++popupClosingCount;
    if (target == this) {
        if (HandleAllocated()) platform::SetFocus(Handle());
    } else if (target && target->CanFocus()) {
        target->SetFocus();
    }
    --popupClosingCount;
    TCustomForm* ownerForm = ownerControl_ ? GetParentForm(ownerControl_) : nullptr;
    bool topmost = !captureFocus_ || !ownerForm || ownerForm->FormStyle() == fsStayOnTop;
    SetWindowPos(Handle(), topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    showingOrClosing = false;
    clickInProgress = false;
    SetModalResult(0);
    DoPopupShown();
    // A floating popup, or one without a modal loop, returns here while still open. Otherwise the
    // call lasts until the popup is hidden or freed or the application ends.
    if (alive.expired() || !captureFocus_ || !modalLoop_) return;
    // The loop holds a weak link: a popup freed inside it ends it.
    while (!alive.expired() && Visible() && !Application->Terminated()) {
        MSG msg;
        // These three system keys are taken out of the queue before HandleMessage can dispatch
        // them, which would otherwise start menu handling behind the popup.
        if (PeekMessage(&msg, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_NOREMOVE) &&
            (msg.wParam == VK_RETURN || msg.wParam == VK_MENU || msg.wParam == VK_SPACE))
            PeekMessage(&msg, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_REMOVE);
        // A modal result asks the popup to close. If CloseQuery refuses, the result goes back to
        // 0, so the question isn't repeated on every turn of the loop.
        if (ModalResult() != 0) {
            if (CloseQuery())
                CloseOnModalResult();
            else
                SetModalResult(0);
            if (alive.expired()) break;
        }
        Application->HandleMessage();
    }
}

void TcxCustomPopupWindow::ClosePopup() {
    if (!IsOpen()) return;
    std::weak_ptr<void> alive = LifeToken();
    ++popupClosingCount;
    // Unregistering comes first, so a nested ClosePopup from a handler or from Deactivate stops at
    // the IsOpen test. The closing event therefore sees IsOpen as false.
    UnregisterOpenPopup(this);
    DoPopupClosing();
    if (!alive.expired()) {
        showingOrClosing = true;
        if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
        Hide();
        ReturnFocusToOwner();
        DoPopupClosed();
        showingOrClosing = false;
    }
    if (!alive.expired() && HandleAllocated()) {
        HWND capture = GetCapture();
        // A hidden window that kept the mouse capture would go on receiving the mouse input, so
        // capture held by the popup or a child is given up.
        if (capture && (capture == Handle() || IsChild(Handle(), capture))) ReleaseCapture();
    }
    --popupClosingCount;
    if (alive.expired() || !openPopups.empty()) return;
    TCustomForm* form = ownerControl_ ? GetParentForm(ownerControl_) : nullptr;
    // While the popup was open, the hook kept the form's caption active. After the last popup
    // closes, a form that isn't active gets the message it missed.
    if (form && form->HandleAllocated() && form->FormStyle() != fsMDIForm && !form->Active())
        SendMessage(form->Handle(), WM_NCACTIVATE, 0, 0);
}

// A popup cut at the bottom of the area that its constraints make taller
// moves up, so its bottom edge stays on the area's edge.
void TcxCustomPopupWindow::CorrectBounds(TPoint& position) {
    if (!LimitToWorkArea()) return;
    const TRect area = MonitorAreaAtPoint(position);
    int width = Width(), height = Height();
    if (position.X < area.Left) {
        width -= area.Left - position.X;
        position.X = area.Left;
    }
    if (position.Y < area.Top) {
        height -= area.Top - position.Y;
        // The far edge stays in place while the near edge is cut: with the area's top at 0, Y =
        // -20 and height 200 become Y = 0 and height 180.
        position.Y = area.Top;
    }
    width = std::min(width, area.Right - position.X);
    height = std::min(height, area.Bottom - position.Y);
    SetWidth(width);
    SetHeight(height);
    // With the area's bottom at 1000, Y = 900 and height 200, the height is cut to 100. If
    // constraints hold it at 150, Y moves up by 50 to 850.
    if (Height() != height && position.Y + height == area.Bottom) position.Y -= Height() - height;
}

// Focus that fell back to the owner's form window itself goes on to the
// owner control.
void TcxCustomPopupWindow::ReturnFocusToOwner() {
    if (!captureFocus_) return;
    auto* owner = dynamic_cast<TWinControl*>(ownerControl_);
    TCustomForm* form = owner ? GetParentForm(owner) : nullptr;
    if (form && form->HandleAllocated() && GetFocus() == form->Handle() && !form->HasState(csDesigning) && owner->CanFocus())
        owner->SetFocus();
}

void TcxCustomPopupWindow::Deactivate() {
    deactivating_ = false;
    if (deactivationLock_ > 0) return;
    HWND active = GetActiveWindow();
    // Closes from the newest back to the popup that is now active. With A, B and C open and A
    // active, C and B close and A stays; if no popup is active, every enabled and unlocked one is
    // closed.
    for (std::size_t i = openPopups.size(); i-- > 0;) {
        if (i >= openPopups.size()) continue;
        TcxCustomPopupWindow* popup = openPopups[i];
        if (popup->HandleAllocated() && popup->Handle() == active) break;
        if (popup->Enabled() && popup->deactivationLock_ == 0) popup->ClosePopup();
    }
    if (!openPopups.empty()) ClosePopup();
}

void TcxCustomPopupWindow::KeyDown(std::uint16_t& key, TShiftState shift) {
    if (key == VK_ESCAPE && IsOpen()) {
        HWND capture = GetCapture();
        if (capture && HandleAllocated() && (capture == Handle() || IsChild(Handle(), capture))) {
            // During a mouse drag Escape only ends the drag: the key is zeroed and the popup stays
            // open. A second Escape goes to the base class.
            ReleaseCapture();
            key = 0;
            return;
        }
    }
    Derive::KeyDown(key, shift);
}

void TcxCustomPopupWindow::Paint() {
    viewInfo_->Bounds = {0, 0, Width(), Height()};
    viewInfo_->Draw(CxCanvas());
}

// Reports the background as erased, since Paint draws over the whole window; erasing first would
// flicker.
void TcxCustomPopupWindow::WMEraseBkgnd(TMessage& m) { m.Result = 1; }

void TcxCustomPopupWindow::CMPopupClose(TMessage&) {
    std::weak_ptr<void> alive = LifeToken();
    // The lock keeps Deactivate from running its own round of closings while this one is in
    // progress.
    ++deactivationLock_;
    ClosePopup();
    if (alive.expired()) return;
    --deactivationLock_;
    if (auto* owner = dynamic_cast<TWinControl*>(ownerControl_); owner && owner->HandleAllocated())
        SendMessage(owner->Handle(), WM_SETFOCUS, 0, 0);
}

void TcxCustomPopupWindow::CMPopupReopen(TMessage&) { OpenPopup(focusedControl_); }

void InstallPopupHooks() {
    // The mouse hook is installed last and its handle stands for all three, so a repeated call
    // does nothing.
    if (mouseHook) return;
    InstallThreadHook(callWndProcHook, WH_CALLWNDPROC, &PopupCallWndProcHook);
    InstallThreadHook(getMessageHook, WH_GETMESSAGE, &PopupGetMessageHook);
    InstallThreadHook(mouseHook, WH_MOUSE, &PopupMouseHook);
}

void RemovePopupHooks() {
    RemoveThreadHook(mouseHook);
    RemoveThreadHook(getMessageHook);
    RemoveThreadHook(callWndProcHook);
}

bool PopupHooksInstalled() { return mouseHook != nullptr; }

void AddPopupWindowUnits() { AddUnit("cxContainerPopups", [] { InstallPopupHooks(); }, [] { RemovePopupHooks(); }); }

}  // namespace foundation
