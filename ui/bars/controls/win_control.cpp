// The window control base: the subclassed inner window, editing's entry and
// exit, and the keys and mouse messages of the inner window.
#include "ui/bars/controls/win_control.h"

#include <map>

#include "platform/forms/application.h"
#include "platform/forms/control_types.h"
#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "ui/bars/access/item_control_helpers.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/items/bar_edit_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/navigation/navigation_controller.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

using platform::HWND;
using platform::TMessage;
using platform::TRect;

namespace {

// The subclassed inner windows: their control and the procedure they had.
struct HookedWindow {
    // Not owned: the control takes its entry out when it is unhooked or destroyed.
    TdxBarWinControl* control = nullptr;
    platform::WNDPROC previous = nullptr;
};

// The system hands a window procedure only a window handle, so this map is the way from that
// handle back to the control. HookWindow adds an entry, InnerProcedure looks it up for each
// message, and UnhookWindow or the destructor removes it. The map is created at the first call.
std::map<HWND, HookedWindow>& HookedWindows() {
    static std::map<HWND, HookedWindow> windows;
    return windows;
}

// WM_CHAR is left out: it carries a character, not a key code, and has its own case in
// InnerWindowProc.
bool IsKeyMessage(unsigned msg) {
    return msg == platform::WM_KEYDOWN || msg == platform::WM_SYSKEYDOWN || msg == platform::WM_KEYUP ||
           msg == platform::WM_SYSKEYUP;
}

// The left, right and middle button messages are numbered without gaps. WM_MOUSEMOVE lies just
// below the range and the wheel just above, so neither counts.
bool IsButtonMessage(unsigned msg) { return msg >= platform::WM_LBUTTONDOWN && msg <= platform::WM_MBUTTONDBLCLK; }

// The casts to short keep the sign: during a capture the mouse may be left of or above the window,
// and 0xFFFF must read as -1, not 65535.
platform::TPoint PointOf(platform::LPARAM lParam) {
    return {static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
}

// The reverse of PointOf. Masking keeps a negative X out of Y's half: (-1, 2) becomes 0x0002FFFF.
platform::LPARAM LParamOf(platform::TPoint point) {
    return static_cast<platform::LPARAM>((point.X & 0xFFFF) | ((point.Y & 0xFFFF) << 16));
}

// The mouse-key bits of a button message from the keyboard's shift state.
platform::WPARAM MouseKeys(platform::TShiftState shift) {
    platform::WPARAM keys = platform::MK_LBUTTON;
    if (shift & platform::ssShift) keys |= platform::MK_SHIFT;
    if (shift & platform::ssCtrl) keys |= platform::MK_CONTROL;
    return keys;
}

}  // namespace

// Guards code that calls out to handlers which may destroy the object. Make the check before the
// call and test it afterwards; once it is false, no member may be touched. It holds a link to the
// object, not the object itself, so it does not keep it alive.
TdxBarAliveCheck::TdxBarAliveCheck(platform::TObject* object) : link_(foundation::AcquireObjectLink(object)) {}

TdxBarAliveCheck::~TdxBarAliveCheck() { foundation::ReleaseObjectLink(link_); }

TdxBarAliveCheck::operator bool() const { return link_ && link_->Ref; }

TdxBarWinControl::~TdxBarWinControl() {
    if (hookedWindow_) {
        auto& windows = HookedWindows();
        auto it = windows.find(hookedWindow_);
        // Another control may have hooked the same window since and replaced the entry; then the
        // entry and the procedure are not this control's to undo.
        if (it != windows.end() && it->second.control == this) {
            if (platform::IsWindow(hookedWindow_))
                platform::SetWindowLongPtr(hookedWindow_, platform::GWLP_WNDPROC,
                                           reinterpret_cast<platform::LPARAM>(it->second.previous));
            windows.erase(it);
        }
    }
}

TdxBarWinControl* TdxBarWinControl::ControlOfWindow(HWND window) {
    auto& windows = HookedWindows();
    auto it = windows.find(window);
    return it != windows.end() ? it->second.control : nullptr;
}

// Null when the item is missing or is of another kind, so each caller tests the result.
TdxBarWindowItem* TdxBarWinControl::WindowItem() const { return dynamic_cast<TdxBarWindowItem*>(Item()); }

// ---- The inner window's procedure --------------------------------------------------------

void TdxBarWinControl::HookWindow() {
    const HWND window = GetWindowHandle();
    // Hooking the same window twice would save InnerProcedure as the previous procedure, and
    // DefaultInnerHandler would then call back into it without end.
    if (!window || hookedWindow_ == window) return;
    previousProc_ = reinterpret_cast<platform::WNDPROC>(platform::GetWindowLongPtr(window, platform::GWLP_WNDPROC));
    // The entry goes in before the procedure is swapped: a message arriving without one would get
    // only the default window handling.
    HookedWindows()[window] = {this, previousProc_};
    hookedWindow_ = window;
    platform::SetWindowLongPtr(window, platform::GWLP_WNDPROC, reinterpret_cast<platform::LPARAM>(&InnerProcedure));
}

void TdxBarWinControl::UnhookWindow(bool destroy) {
    (void)destroy;
    // Editing ends while the window is still hooked, so the messages this causes still reach the
    // control.
    SetFocused(false);
    if (!hookedWindow_) return;
    if (platform::IsWindow(hookedWindow_))
        platform::SetWindowLongPtr(hookedWindow_, platform::GWLP_WNDPROC,
                                   reinterpret_cast<platform::LPARAM>(previousProc_));
    HookedWindows().erase(hookedWindow_);
    hookedWindow_ = nullptr;
}

platform::LRESULT TdxBarWinControl::InnerProcedure(HWND window, platform::UINT msg, platform::WPARAM wParam,
                                                   platform::LPARAM lParam) {
    auto& windows = HookedWindows();
    auto it = windows.find(window);
    if (it == windows.end()) return platform::DefWindowProc(window, msg, wParam, lParam);
    // The control may go while its handlers run: the window's own procedure
    // is taken first.
    const HookedWindow hooked = it->second;
    TMessage message;
    message.Msg = msg;
    message.WParam = wParam;
    message.LParam = lParam;
    // An exception must not travel through the system code that called this procedure. It goes to
    // the application's handler, and the message returns whatever Result held by then.
    try {
        hooked.control->InnerWindowProc(message);
    } catch (...) {
        platform::TApplication::HandleCurrentException(nullptr);
    }
    return message.Result;
}

void TdxBarWinControl::DefaultInnerHandler(TMessage& message) {
    // Once unhooked there is no earlier procedure to call, and the message keeps its Result.
    const HWND window = hookedWindow_;
    if (!window || !previousProc_) return;
    message.Result =
        platform::CallWindowProc(previousProc_, window, message.Msg, message.WParam, message.LParam);
}

void TdxBarWinControl::RemovePendingChars() {
    const HWND window = GetWindowHandle();
    if (!window) return;
    platform::MSG pending;
    // Key presses are translated to WM_CHAR messages that wait in the queue. Those still waiting
    // when editing ends, such as the carriage return of Enter, are dropped here before the window
    // can receive them.
    while (platform::PeekMessage(&pending, window, platform::WM_CHAR, platform::WM_CHAR, platform::PM_REMOVE)) {
    }
}

// The control and its item see a message before the window's own procedure does. A handler may
// change a key, or set it to 0 to keep it from the window. Any handler may also destroy this
// control, hence the test of self after each one.
void TdxBarWinControl::InnerWindowProc(TMessage& message) {
    TdxBarAliveCheck self(this);
    const unsigned msg = message.Msg;
    if (IsKeyMessage(msg)) {
        unsigned key = static_cast<unsigned>(message.WParam);
        const unsigned shift = platform::KeyDataToShiftState(message.LParam);
        if (msg == platform::WM_KEYDOWN || msg == platform::WM_SYSKEYDOWN) KeyDown(key, shift);
        else KeyUp(key, shift);
        if (!self || key == 0) return;
        message.WParam = key;
        DefaultInnerHandler(message);
        return;
    }
    switch (msg) {
    case platform::WM_CHAR: {
        auto key = static_cast<char16_t>(message.WParam);
        KeyPressInside(key);
        if (!self || key == 0) return;
        message.WParam = key;
        break;
    }
    case platform::WM_SETFOCUS:
        // The item hears of the entry before the window handles the focus; on leaving, the window
        // comes first and the item's Exit last.
        if (TdxBarWindowItem* item = WindowItem()) item->Enter();
        if (!self) return;
        break;
    case platform::WM_KILLFOCUS: {
        const auto next = reinterpret_cast<HWND>(message.WParam);
        InnerKillFocus(next);
        if (!self) return;
        DefaultInnerHandler(message);
        // The focus went to a window outside the bar window: editing ends
        // with the menus.
        const HWND bar = Host()->Handle();
        // SetFocused(false) clears focused_ before it hides the window, so a loss of focus caused
        // by ending the editing does not close the menus from here. A focus passing to the bar
        // window itself leaves them open too.
        if (focused_ && next != bar) {
            RemovePendingChars();
            Host()->CloseMenus();
            if (!self) return;
        }
        if (TdxBarWindowItem* item = WindowItem()) item->Exit();
        return;
    }
    case platform::WM_COMMAND:
        // An edit reports changes in the high word of WParam. While focusing_ is set the change is
        // not reported to the item and the message takes the default path.
        if (message.WParamHi() == platform::EN_CHANGE && !focusing_) {
            if (TdxBarWindowItem* item = WindowItem()) item->CurChange();
            return;
        }
        break;
    case platform::WM_RBUTTONDOWN: {
        platform::TPoint point = PointOf(message.LParam);
        // The control and the bar window both expect bar coordinates, so the point is converted
        // once and used for both. The inner window itself does not get this press.
        platform::MapWindowPoints(GetWindowHandle(), Host()->Handle(), &point, 1);
        MouseDown(platform::mbRight, platform::KeyboardStateToShiftState(), point.X, point.Y);
        if (!self) return;
        if (const HWND bar = Host()->Handle())
            platform::SendMessage(bar, platform::WM_RBUTTONDOWN, message.WParam, LParamOf(point));
        return;
    }
    default:
        if (IsButtonMessage(msg)) {
            MouseMessage(message);
            return;
        }
        break;
    }
    DefaultInnerHandler(message);
}

void TdxBarWinControl::MouseMessage(TMessage& message) {
    const HWND window = GetWindowHandle();
    platform::TPoint point = PointOf(message.LParam);
    platform::MapWindowPoints(window, Host()->Handle(), &point, 1);
    const TRect windowRect = GetWindowRect();
    // With the capture, as when text is selected by dragging, the window also gets messages from
    // outside its rectangle.
    if (platform::GetCapture() == window || platform::PtInRect(&windowRect, point)) {
        DefaultInnerHandler(message);
        return;
    }
    // Beside the window but on the control: nothing happens.
    const platform::RECT& bounds = ItemBounds();
    if (!platform::PtInRect(&bounds, point)) DefaultInnerHandler(message);
}

void TdxBarWinControl::KeyPressInside(char16_t& key) {
    if (TdxBarWindowItem* item = WindowItem()) item->KeyPress(key);
}

// ---- Keys -----------------------------------------------------------------------------------

bool TdxBarWinControl::IsMenuKey(unsigned key, unsigned shift) {
    (void)shift;
    return key == platform::VK_F10 || key == platform::VK_MENU;
}

// Stricter than the key-down test: Alt released while Shift or Ctrl is held is no menu key and
// goes to the item.
bool TdxBarWinControl::IsMenuKeyUp(unsigned key, unsigned shift) {
    if (key == platform::VK_F10) return true;
    return key == platform::VK_MENU && !(shift & (platform::ssShift | platform::ssCtrl));
}

// Menu keys are taken first, then the item may change or swallow the key, and only what remains is
// tested for Tab, Enter and Escape. A key used here comes back as 0; any other goes on to the
// window.
void TdxBarWinControl::KeyDown(unsigned& key, unsigned shift) {
    // Alt held for another key is no lone Alt: its release stays inside.
    if (key != platform::VK_MENU && (shift & platform::ssAlt)) keyPressesInside_ = 0;
    if (IsMenuKey(key, shift)) {
        HandleMenuKeyDown(key, shift);
        return;
    }
    TdxBarAliveCheck self(this);
    const HWND window = GetWindowHandle();
    if (TdxBarWindowItem* item = WindowItem()) {
        auto itemKey = static_cast<std::uint16_t>(key);
        item->KeyDown(itemKey, shift);
        // A handler may destroy the inner window and leave the control alive, so both are tested.
        if (!self || !platform::IsWindow(window)) {
            key = 0;
            return;
        }
        key = itemKey;
    }
    switch (key) {
    case platform::VK_TAB:
        // The text is stored before navigation moves on, since moving on can end the editing.
        SaveText();
        if (!self) break;
        RemovePendingChars();
        BarNavigationController().HandleKey(platform::VK_TAB, shift);
        break;
    case platform::VK_RETURN: {
        if (TdxBarItemLink* link = ItemLink()) {
            TdxBarItemLink* original = link->OriginalLink();
            // The link may be a copy of another one; both are marked, but a link that is its own
            // original only once.
            original->MarkUsed(true);
            if (original != link) link->MarkUsed(true);
        }
        SaveText();
        if (!self) break;
        // Storing the text can run code that hides the window. Editing is then over already and
        // nothing is left to close.
        if (platform::IsWindowVisible(window)) {
            Host()->SetFocusedControl(nullptr);
            if (!self) break;
            RemovePendingChars();
            Host()->CloseMenus();
        }
        break;
    }
    case platform::VK_ESCAPE: {
        TdxBarControlHost* host = Host();
        // Unlike Tab and Enter, Escape does not store the text; SetFocused sees the key still down
        // and does not ask for a save either.
        host->SetFocusedControl(nullptr);
        if (!self) break;
        RemovePendingChars();
        host->EscapeFromControl(this);
        break;
    }
    default:
        return;
    }
    // The variable belongs to the caller, so writing it is allowed even when the control is gone.
    key = 0;
}

void TdxBarWinControl::HandleMenuKeyDown(unsigned& key, unsigned shift) {
    // Nonzero on release means Alt was pressed alone. Alt down makes it 1; a further key with Alt
    // held sets it back to 0, and the release of Alt is then swallowed. Alt down and up with
    // nothing between leaves 1 and opens the way to the menus.
    ++keyPressesInside_;
    if (key == platform::VK_MENU) {
        key = 0;
        return;
    }
    if (key != platform::VK_F10) return;
    // F10 acts on the press, so the count is cleared and its release is swallowed in
    // HandleMenuKeyUp.
    keyPressesInside_ = 0;
    TdxBarAliveCheck self(this);
    // Open menus are closed before the keyboard hook is asked, and the flag is set just before the
    // call it applies to.
    Host()->CloseMenus();
    BarHookFlags().EditAsksHook = true;
    const bool taken = BarKeyboardHookProc(0, key, 0) != 0;
    // With Shift held, F10 is kept from the window even when the hook does not take it.
    if (!self || taken || (shift & platform::ssShift)) key = 0;
}

void TdxBarWinControl::KeyUp(unsigned& key, unsigned shift) {
    if (IsMenuKeyUp(key, shift)) {
        HandleMenuKeyUp(key);
        return;
    }
    // A key let go while Alt is still held also shows that Alt was not pressed alone.
    if (shift & platform::ssAlt) keyPressesInside_ = 0;
    if (TdxBarWindowItem* item = WindowItem()) {
        auto itemKey = static_cast<std::uint16_t>(key);
        item->KeyUp(itemKey, shift);
        key = itemKey;
    }
}

void TdxBarWinControl::HandleMenuKeyUp(unsigned& key) {
    if (keyPressesInside_ == 0) {
        key = 0;
        return;
    }
    keyPressesInside_ = 0;
    if (key != platform::VK_MENU) return;
    TdxBarAliveCheck self(this);
    Host()->CloseMenus();
    // The release arms the menus as a lone Alt outside an edit does.
    BarHookFlags().LoneAlt = true;
    BarHookFlags().EditAsksHook = true;
    // In a key message's data the two top bits say that the key was down before and is now being
    // released.
    const platform::LPARAM released = static_cast<platform::LPARAM>(0xC0000000u);
    const bool taken = BarKeyboardHookProc(0, key, released) != 0;
    if (!self || taken) key = 0;
}

// ---- Text ---------------------------------------------------------------------------------

void TdxBarWinControl::GetWindowText(std::string& text) {
    const HWND window = GetWindowHandle();
    text = window ? platform::GetWindowText(window) : std::string();
}

void TdxBarWinControl::SetWindowText(const std::string& text) {
    if (const HWND window = GetWindowHandle()) platform::SetWindowText(window, text);
}

void TdxBarWinControl::LoadItemText() {
    TdxBarWindowItem* item = WindowItem();
    SetWindowText(item ? item->Text() : std::string());
}

void TdxBarWinControl::SaveText() {
    std::string text;
    GetWindowText(text);
    if (TdxBarWindowItem* item = WindowItem()) item->SetText(text);
}

// ---- Entering and leaving editing ----------------------------------------------------------

void TdxBarWinControl::SetFocused(bool value) {
    // Makes repeated calls harmless: inactivating, disabling and unhooking all ask for the end of
    // editing without knowing whether it is running.
    if (focused_ == value) return;
    TdxBarAliveCheck self(this);
    if (value) {
        // Set before any call out, so that when the host answers SetFocusedControl by focusing
        // this control again, the second call returns at once.
        focused_ = true;
        // Read before activation can move the focus; this is the window that gets it back after
        // editing.
        const HWND focus = platform::GetFocus();
        TdxBarManager* manager = BarManager();
        if (manager && !manager->IsFocusChangeLocked() && focus != GetWindowHandle())
            manager->SetFocusBeforeEditing(focus);
        if (!Active()) ControlActivate(true, true);
        if (!self) return;
        Host()->SetFocusedControl(this);
        // Making this the focused control can itself end the editing again, and then the inner
        // window must stay hidden.
        if (!self || !focused_) return;
        ShowInnerWindow();
        return;
    }
    focused_ = false;
    const HWND window = GetWindowHandle();
    // Must be read before hiding, which takes the focus away from the window.
    const bool hadFocus = window && platform::GetFocus() == window;
    TdxBarManager* manager = BarManager();
    // A negative key state means the key is down. Escape together with Ctrl or Alt is a system
    // shortcut and does not count as cancelling.
    const bool escape = platform::GetKeyState(platform::VK_ESCAPE) < 0 &&
                        platform::GetKeyState(platform::VK_CONTROL) >= 0 && platform::GetKeyState(platform::VK_MENU) >= 0;
    const bool save = manager && manager->AlwaysSaveText() && !escape;
    HideInnerWindow(save);
    if (!self) return;
    if (!manager) return;
    if (!manager->IsDestroying() && !manager->IsFocusChangeLocked() && !manager->InSpecialFocusState())
        RestoreFocusAfterEditing(hadFocus);
    // Forgotten in any case, so that a later editing does not return the focus to an old window.
    manager->SetFocusBeforeEditing(nullptr);
}

// Gives the focus back when the inner window held it: to the window that
// had it before editing, else the manager's form, else the window after
// the bar window. A focus the user moved elsewhere stays there.
void TdxBarWinControl::RestoreFocusAfterEditing(bool hadFocus) {
    // The inner window is hidden by now. If the bar window holds the focus, it still counts as
    // ours to give back.
    const HWND focus = platform::GetFocus();
    const HWND bar = Host()->Handle();
    // Gone to another window, or to another application.
    if (!hadFocus && focus != bar) return;
    const HWND previous = BarManager()->FocusBeforeEditing();
    // The remembered window may have been destroyed or hidden during editing; the form is tried
    // next.
    if (previous && platform::IsWindow(previous) && platform::IsWindowVisible(previous)) {
        platform::SetFocus(previous);
        return;
    }
    platform::TCustomForm* form = BarManager() ? BarManager()->AnyForm() : nullptr;
    if (form && form->Visible() && form->HandleAllocated()) {
        platform::SetFocus(form->Handle());
        return;
    }
    if (bar)
        if (const HWND next = platform::GetWindow(bar, platform::GW_HWNDNEXT)) platform::SetFocus(next);
}

void TdxBarWinControl::ControlInactivate(bool immediately) {
    TdxBarAliveCheck self(this);
    // Editing ends first, while the control is still active; leaving it can destroy the control,
    // so the base is called only if it survived.
    SetFocused(false);
    if (self) TdxBarItemControl::ControlInactivate(immediately);
}

void TdxBarWinControl::EnabledChanged() {
    TdxBarAliveCheck self(this);
    // Runs for a change in either direction: enabling ends a running editing just as disabling
    // does.
    SetFocused(false);
    if (self) TdxBarItemControl::EnabledChanged();
}

void TdxBarWinControl::Press(bool byMouse, bool flag) {
    (void)flag;
    TdxBarAliveCheck self(this);
    SetFocused(true);
    if (self && focused_) ForwardClick(byMouse);
}

void TdxBarWinControl::ForwardClick(bool byMouse) {
    const HWND window = GetWindowHandle();
    if (!byMouse || !window) return;
    const platform::TPoint cursor = Host()->CursorPos();
    const TRect windowRect = GetWindowRect();
    if (platform::PtInRect(&windowRect, cursor)) return;
    const platform::TPoint inside{cursor.X - windowRect.Left, cursor.Y - windowRect.Top};
    platform::SendMessage(window, platform::WM_LBUTTONDOWN, MouseKeys(platform::KeyboardStateToShiftState()),
                          LParamOf(inside));
}

void TdxBarWinControl::ParentMouseDown(bool isSelected, bool& handled) {
    // The control is being edited already, so the press is marked handled and does not start the
    // editing anew.
    if (isSelected && focused_) {
        handled = true;
        ForwardClick(true);
        return;
    }
    // A press moves the focus here through the window, so that another
    // control still editing there leaves its editing first.
    handled = false;
    TdxBarControlHost* host = Host();
    host->SetDowned(false);
    host->SetFocusedControl(this);
}

bool TdxBarWinControl::ClicksItem() { return IsVertical(); }

// For its own manager the base answer is enough. Another manager is refused while focusing_ is
// set.
bool TdxBarWinControl::CanDeactivateFor(TdxBarManager* manager) {
    return TdxBarItemControl::CanDeactivateFor(manager) && (manager == BarManager() || !focusing_);
}

bool TdxBarWinControl::CanSelect() {
    TdxBarItem* item = Item();
    return TdxBarItemControl::CanSelect() && item && item->CanSelect();
}

bool TdxBarWinControl::OwnsWindow(HWND handle) {
    // The null test comes first: a control without a window has a null handle, and a null argument
    // would otherwise match it.
    return (handle && handle == GetWindowHandle()) || TdxBarItemControl::OwnsWindow(handle);
}

// ---- The window's place ---------------------------------------------------------------------

TRect TdxBarWinControl::GetWindowRect() {
    // An empty rectangle contains no point, so mouse tests against it fail by themselves when no
    // window is shown.
    if (!GetEnabled() || ShowsNoWindow()) return {};
    return windowRect_;
}

void TdxBarWinControl::SetWindowRect(const TRect& rect) {
    // Kept even when the window is absent or hidden, so GetWindowRect can report the place before
    // the window appears.
    windowRect_ = rect;
    const HWND window = GetWindowHandle();
    if (!window || !platform::IsWindowVisible(window)) return;
    TRect present{};
    platform::GetWindowRect(window, &present);
    // The system reports screen coordinates, while the wanted rectangle is relative to the bar:
    // screen x 240 with the bar's client area starting at 200 gives 40. The size needs no
    // conversion.
    platform::TPoint topLeft{present.Left, present.Top};
    platform::ScreenToClient(Host()->Handle(), &topLeft);
    const TRect now{topLeft.X, topLeft.Y, topLeft.X + present.Width(), topLeft.Y + present.Height()};
    // An unchanged place moves nothing, and WindowBoundsChanged runs only after a real change.
    if (now == rect) return;
    // The flags keep the stacking order and the active window as they are, so a layout during
    // editing only moves and sizes.
    platform::SetWindowPos(window, nullptr, rect.Left, rect.Top, rect.Width(), rect.Height(),
                           platform::SWP_NOACTIVATE | platform::SWP_NOZORDER);
    WindowBoundsChanged();
}

TdxBarAccessibilityHelper* TdxBarWinControl::CreateAccessibilityHelper() {
    return new TdxBarWinControlAccessibilityHelper(this);
}

}  // namespace bars
