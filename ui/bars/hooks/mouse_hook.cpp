// The mouse hook: the wheel and clicks outside the open menus, clicks
// retargeted to the bars while a child window's manager is customized, the
// quick-customization popup closed by an outside click, and mouse moves
// forwarded to the bar window under a child window.
#include "platform/forms/application.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "platform/forms/wincontrol.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_keys.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/hooks/hook_internals.h"

namespace bars {

namespace {

using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::MOUSEHOOKSTRUCT;
using platform::POINT;
using platform::UINT;
using platform::WPARAM;

// RetargetForCustomizing writes this mark into wHitTestCode and RoutingTarget looks for it there,
// replacing it with the bar window's real hit-test answer once it finds one.
constexpr UINT HitOverCustomizedOwner = static_cast<UINT>(-2);
// From a client mouse message to its non-client twin.
constexpr UINT NonClientOffset = platform::WM_MOUSEMOVE - platform::WM_NCMOUSEMOVE;

// Shared by nested runs of the hook: closing a bar window can bring further mouse messages through
// here, and these must not start a second closing loop inside the first.
bool& InOutsideClick() {
    static bool running = false;
    return running;
}

// Null when the owner is no window control or has no window handle yet; callers have to cope with
// both.
HWND OwnerWindowOf(const TdxBarManager* manager) {
    auto* control = dynamic_cast<platform::TWinControl*>(manager->Owner());
    return control && control->HandleAllocated() ? control->WindowHandle() : nullptr;
}

// Whether the window belongs to the chain of open bar windows, from the
// active one up through its parents; `ownerControl` tells whether it is the
// owner control of a submenu.
bool IsWindowInActiveBarChain(HWND window, bool& ownerControl) {
    ownerControl = false;
    TdxBarHookSeams& seams = BarHookSeams();
    TCustomdxBarControl* active = ActiveBarWindow();
    if (!active) return false;
    const HWND activeWindow = seams.BarControlWindow(active);
    const TdxBarManager* manager = seams.BarControlManager(active);
    // A missing or disabled active window, as under a modal dialog, counts every window as part of
    // the chain, so OutsideClickStep closes nothing. Customizing or designing lifts this
    // exception.
    if ((!activeWindow || !platform::IsWindowEnabled(activeWindow)) &&
        !(manager && manager->IsCustomizingOrDesigning()))
        return true;
    // The step limit ends the walk even if the parent links should form a ring.
    int steps = 0;
    for (TCustomdxBarControl* control = active; control && steps < 64; ++steps) {
        const HWND controlWindow = seams.BarControlWindow(control);
        if (controlWindow && (window == controlWindow || HasAncestorWindow(window, controlWindow))) return true;
        if (seams.IsSelectedControlWindow(control, window)) return true;
        // The one place that sets ownerControl; OutsideClickStep then reports the click to the
        // active bar window instead of merely leaving the menus open.
        if (seams.IsSubMenuOwnerControl(control, window)) {
            ownerControl = true;
            return true;
        }
        if (!seams.ChainGoesOnAbove(control)) break;
        control = BarSeams().ParentBarControl(control);
    }
    return false;
}

bool ItemControlUnderMouse(POINT screen) {
    TdxBarHookSeams& seams = BarHookSeams();
    TCustomdxBarControl* active = ActiveBarWindow();
    // While a window holds the capture, the active bar window is judged by its screen rectangle
    // rather than by the window under the mouse. A dropped-down combo counts even with the mouse
    // outside that rectangle.
    if (platform::GetCapture() && active) {
        if (!seams.HasSelectedControl(active)) return false;
        const HWND activeWindow = seams.BarControlWindow(active);
        platform::TRect bounds;
        const bool onWindow = activeWindow && platform::GetWindowRect(activeWindow, &bounds) &&
                              platform::PtInRect(&bounds, screen);
        return onWindow || seams.SelectedControlIsDroppedDownCombo(active);
    }
    TCustomdxBarControl* under = seams.BarControlOfWindow(platform::WindowFromPoint(screen));
    return under && seams.HasSelectedControl(under);
}

// Left-button releases are left out, so OutsideClickStep lets them through.
bool IsButtonUpOutsideMessage(UINT message) {
    return message == platform::WM_RBUTTONUP || message == platform::WM_NCRBUTTONUP ||
           message == platform::WM_MBUTTONUP || message == platform::WM_NCMBUTTONUP;
}

// Closes the menu levels that do not hold the clicked window; true when the
// message is discarded.
bool OutsideClickStep(int code, UINT message, const MOUSEHOOKSTRUCT& info, LRESULT& result) {
    if (InOutsideClick() || code < 0 || !ActiveBarWindow()) return false;
    InOutsideClick() = true;
    // Resets the flag on each way out, exceptions included. BarMouseHookProc swallows those, so a
    // flag left set would turn off outside clicks from then on.
    struct Guard {
        ~Guard() { InOutsideClick() = false; }
    } guard;
    TdxBarHookSeams& seams = BarHookSeams();
    bool ownerControl = false;
    if (IsButtonUpOutsideMessage(message)) {
        if (!ItemControlUnderMouse(info.pt) && !IsWindowInActiveBarChain(info.hwnd, ownerControl)) {
            result = 1;
            return true;
        }
        return false;
    }
    if (!IsButtonDownMessage(message)) return false;
    // A press during a drag must not close the bar windows the drag works with.
    if (TdxBarManager* manager = ActiveBarWindowManager(); manager && manager->IsDragging()) return false;
    // The chain is looked up afresh after each close, because closing changes the active window.
    // With C opened from B and B from A, a click outside all three closes C, then B, then A,
    // provided each close makes the parent active. A click inside A closes none, as A is found
    // walking up from C.
    while (TCustomdxBarControl* active = ActiveBarWindow()) {
        if (IsWindowInActiveBarChain(info.hwnd, ownerControl)) {
            if (ownerControl)
                seams.OwnerControlClicked(active, message == platform::WM_LBUTTONDBLCLK, info.pt);
            return false;
        }
        seams.CloseBarControl(active);
        // Closing a menu may have hidden the clicked window as well; the press then has no visible
        // target and is discarded.
        if (!platform::IsWindowVisible(info.hwnd)) {
            result = 1;
            return true;
        }
        // A window that stays active after closing would hold the loop.
        if (ActiveBarWindow() == active) break;
    }
    return false;
}

TdxBarManager* CustomizedChildOwnerManager() {
    TdxBarManager* manager = TdxBarManagerList::FirstCustomizingManager();
    if (!manager || !BarSeams().CustomizationFormExists()) return nullptr;
    const HWND owner = OwnerWindowOf(manager);
    return owner && IsChildWindow(owner) ? manager : nullptr;
}

// Client mouse messages over a customized child window's owner become
// non-client messages of that owner, marked for routing.
void RetargetForCustomizing(UINT& message, MOUSEHOOKSTRUCT& info) {
    TdxBarManager* manager = CustomizedChildOwnerManager();
    if (!manager || !info.hwnd) return;
    const HWND owner = OwnerWindowOf(manager);
    HWND window = info.hwnd;
    // Descends from the hit window to the innermost visible child at the point. The call returns
    // the window itself when no child lies there, which ends the search; the point is converted
    // anew for each level.
    for (int depth = 0; depth < 64; ++depth) {
        POINT client = info.pt;
        platform::ScreenToClient(window, &client);
        const HWND child = platform::ChildWindowFromPointEx(window, client, platform::CWP_SKIPINVISIBLE);
        if (!child || child == window) break;
        window = child;
    }
    // A control lying on the owner keeps its own message; just the owner's bare surface is
    // retargeted.
    if (window != owner) return;
    // WM_LBUTTONDOWN, 0x0201, less the offset 0x0160 gives WM_NCLBUTTONDOWN, 0x00A1. The wheel
    // message lies above this range and stays as it is.
    if (message >= platform::WM_MOUSEMOVE && message <= platform::WM_MBUTTONDBLCLK) message -= NonClientOffset;
    info.hwnd = owner;
    info.wHitTestCode = HitOverCustomizedOwner;
}

// The bar window of the customizing manager under the mouse when the
// message was marked for routing, else none.
HWND RoutingTarget(MOUSEHOOKSTRUCT& info) {
    if (info.wHitTestCode != HitOverCustomizedOwner || !info.hwnd || IsForeignProcessWindow(info.hwnd)) return nullptr;
    TdxBarManager* manager = TdxBarManagerList::FirstCustomizingManager();
    if (!manager) return nullptr;
    const HWND owner = OwnerWindowOf(manager);
    const HWND active = platform::GetActiveWindow();
    // Routing needs the customization form to be active, or the active window to be the owner or
    // one of its ancestors.
    if (!BarHookSeams().IsCustomizationFormActive() && !(owner && active && (owner == active || HasAncestorWindow(owner, active))))
        return nullptr;
    TdxBars* bars = manager->Bars();
    for (int i = 0; bars && i < bars->Count(); ++i) {
        TCustomdxBarControl* control = BarSeams().BarControlOfBar(bars->Items(i));
        const HWND window = control ? BarHookSeams().BarControlWindow(control) : nullptr;
        platform::TRect bounds;
        if (!window || !platform::IsWindowVisible(window) || !platform::GetWindowRect(window, &bounds) ||
            !platform::PtInRect(&bounds, info.pt))
            continue;
        // From here on the bar counts as the clicked window, so OutsideClickStep judges the click
        // by the bar and not by the owner beneath it.
        info.hwnd = window;
        const LPARAM at = platform::MAKELPARAM(info.pt.X, info.pt.Y);
        info.wHitTestCode = static_cast<UINT>(platform::SendMessage(window, platform::WM_NCHITTEST, 0, at));
        platform::SendMessage(window, platform::WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                              platform::MAKELPARAM(static_cast<int>(info.wHitTestCode), 0));
        return window;
    }
    return nullptr;
}

void SendToCustomizedBar(HWND window, UINT message, const MOUSEHOOKSTRUCT& info) {
    // Undoes the shift made by RetargetForCustomizing: 0x00A1 becomes 0x0201 again, since the bar
    // expects client messages.
    if (message >= platform::WM_NCMOUSEMOVE && message <= platform::WM_NCMBUTTONDBLCLK) message += NonClientOffset;
    POINT client = info.pt;
    platform::ScreenToClient(window, &client);
    if (message != platform::WM_MOUSEMOVE) BarHookSeams().BringCustomizationFormToFront();
    // The hook data carries no button or modifier state, so wParam is rebuilt from the present key
    // state; the 0x8000 bit means the key is down now.
    WPARAM keys = 0;
    if (platform::GetAsyncKeyState(platform::VK_CONTROL) & 0x8000) keys |= platform::MK_CONTROL;
    if (IsLeftButtonDown()) keys |= platform::MK_LBUTTON;
    if (platform::GetAsyncKeyState(platform::VK_MBUTTON) & 0x8000) keys |= platform::MK_MBUTTON;
    if (IsRightButtonDown()) keys |= platform::MK_RBUTTON;
    if (platform::GetAsyncKeyState(platform::VK_SHIFT) & 0x8000) keys |= platform::MK_SHIFT;
    // The window was chosen before menus were closed and the keyboard mode ended, so its existence
    // is checked again.
    if (platform::IsWindow(window)) platform::SendMessage(window, message, keys, platform::MAKELPARAM(client.X, client.Y));
}

void ForwardMouseMove(const MOUSEHOOKSTRUCT& info) {
    TdxBarHookSeams& seams = BarHookSeams();
    for (HWND window = info.hwnd; window; window = platform::GetParent(window)) {
        TCustomdxBarControl* control = seams.BarControlOfWindow(window);
        if (!control) continue;
        // A bar window directly under the mouse gets the move by itself; forwarding it too would
        // deliver it twice.
        if (window == info.hwnd) return;
        POINT client = info.pt;
        platform::ScreenToClient(window, &client);
        seams.BarControlMouseMove(control, client);
        return;
    }
}

LRESULT MouseSteps(int code, UINT message, MOUSEHOOKSTRUCT& info) {
    TdxBarHookSeams& seams = BarHookSeams();
    if (code == platform::HC_ACTION && IsButtonDownMessage(message)) seams.ClearNavigationMode();
    if (code >= 0 && message == platform::WM_MOUSEWHEEL) {
        // An open bar window swallows the wheel, so nothing scrolls beneath it, unless an edit in
        // it has the focus.
        if (TCustomdxBarControl* active = ActiveBarWindow(); active && !seams.HasFocusedEditControl(active)) return 1;
    }
    // The capturing window handles its own mouse input, so the steps below are skipped. A
    // right-button release still goes through them, as OutsideClickStep may have to discard it.
    if (platform::GetCapture() == info.hwnd && info.hwnd && message != platform::WM_RBUTTONUP) return 0;
    RetargetForCustomizing(message, info);
    // Must follow the retargeting, which sets the mark, and precede OutsideClickStep, which needs
    // the final info.hwnd.
    const HWND routeTo = RoutingTarget(info);
    LRESULT result = 0;
    if (OutsideClickStep(code, message, info, result)) return result;
    if (IsButtonDownMessage(message) && seams.IsQuickCustomizationPopupOpen() &&
        seams.QuickPopupClosesFor(message, info.hwnd, info.pt))
        seams.CloseQuickCustomizationPopup();
    if (IsButtonDownMessage(message) &&
        (seams.HasKeyboardSelectedObject() || seams.IsWaitingForKeyTips() || seams.IsInNavigationMode()))
        seams.EndKeyboardMode();
    if (routeTo) {
        SendToCustomizedBar(routeTo, message, info);
        // The bar has already received its copy, so the original is discarded.
        return 1;
    }
    // A retargeted move is WM_NCMOUSEMOVE by now and is not forwarded here.
    if (message == platform::WM_MOUSEMOVE) ForwardMouseMove(info);
    return 0;
}

}  // namespace

LRESULT BarMouseHookProc(int code, WPARAM message, LPARAM data) {
    hooks::HookCall call;
    LRESULT result = 0;
    auto* info = reinterpret_cast<MOUSEHOOKSTRUCT*>(data);
    if (info) {
        // No exception may leave through the system's hook call. After one, result is still 0 and
        // the message goes on.
        try {
            result = MouseSteps(code, static_cast<UINT>(message), *info);
        } catch (...) {
            platform::TApplication::HandleCurrentException(nullptr);
        }
    }
    // The next hook is called even for a swallowed message. It gets the original message number,
    // but the same data, with any window and hit-test code written above. A nonzero result of our
    // own outranks its answer.
    const LRESULT next = platform::CallNextHookEx(hooks::Handles().Mouse, code, message, data);
    return result != 0 ? result : next;
}

}  // namespace bars
