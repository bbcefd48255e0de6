// The keyboard hook: keys for the keyboard navigation and the active bar
// window, Alt and F10 for the main menu, shortcuts and accelerators of the
// manager the key is meant for. No manager or bar window is held across a
// call that may run a handler: what is needed afterwards is looked up again.
#include "platform/forms/application.h"
#include "platform/forms/control_types.h"
#include "platform/forms/form.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/class_cast.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_keys.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/hooks/hook_internals.h"

namespace bars {

namespace {

using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

constexpr WPARAM VK_PROCESSKEY = 229;

bool IsGoingDown(LPARAM keyData) { return (static_cast<std::uint32_t>(keyData) & 0x80000000u) == 0; }

void RememberKey(WPARAM key) {
    BarHookFlags().EatenKey = key;
    BarHookFlags().EatKeyUp = true;
}

bool IsRememberedKey(WPARAM key) { return BarHookFlags().EatKeyUp && BarHookFlags().EatenKey == key; }

enum class KeyDecision { PassedOn, Taken, Open };

// What the keyboard modes make of the key: the navigation, the key tips,
// the active bar window and a selection outside bar windows.
KeyDecision KeyboardModeStep(WPARAM key, LPARAM keyData, LRESULT& result) {
    TdxBarHookFlags& flags = BarHookFlags();
    TdxBarHookSeams& seams = BarHookSeams();
    const bool down = IsGoingDown(keyData);
    if (seams.IsDesignTracking()) return KeyDecision::PassedOn;
    if (seams.NavigationWantsKey(key)) {
        if (down) {
            RememberKey(key);
            seams.HandleNavigationKey(key, hooks::CurrentShiftState());
        }
        result = 1;
        return KeyDecision::Taken;
    }
    // The key's character is asked for only in those modes: the keyboard
    // layout lookup is the dearer question.
    if ((seams.IsWaitingForKeyTips() || seams.IsInNavigationMode()) && IsPrintableKey(key)) seams.EndKeyboardMode();

    if (TCustomdxBarControl* active = ActiveBarWindow()) {
        const HWND window = seams.BarControlWindow(active);
        TdxBarManager* manager = seams.BarControlManager(active);
        if (window && platform::IsWindowEnabled(window) && !(manager && manager->IsCustomizingOrDesigning())) {
            if (seams.HasFocusedEditControl(active)) return KeyDecision::PassedOn;
            if (down) RememberKey(key);
            platform::SendMessage(window, down ? platform::WM_KEYDOWN : platform::WM_KEYUP, key, keyData);
            // A key that closed the last window eats its own release (the
            // hook runs before the key state records the key going down).
            if (ActiveBarWindow() || !down) flags.EatKeyUp = false;
            result = 1;
            return KeyDecision::Taken;
        }
    }
    if (seams.HasKeyboardSelectedObject()) {
        if (down) RememberKey(key);
        result = 1;
        return KeyDecision::Taken;
    }
    return KeyDecision::Open;
}

bool NavigationStep(WPARAM key, LPARAM keyData, LRESULT& result) {
    TdxBarHookFlags& flags = BarHookFlags();
    TdxBarHookSeams& seams = BarHookSeams();
    const bool down = IsGoingDown(keyData);
    if (IsRememberedKey(key) && !down) {
        flags.EatKeyUp = false;
        result = 1;
        return true;
    }
    // Mostly none of the modes goes on, and only the keys below may matter.
    if (!seams.IsKeyboardIdle()) {
        const KeyDecision decision = KeyboardModeStep(key, keyData, result);
        if (decision != KeyDecision::Open) return decision == KeyDecision::Taken;
    }
    switch (key) {
    case platform::VK_MENU:
        if (!ActiveBarWindow() && seams.IsQuickCustomizationPopupOpen()) {
            if (down) RememberKey(key);
            seams.CloseQuickCustomizationPopup();
            if (!hooks::IsKeyDown(platform::VK_MENU)) flags.EatKeyUp = false;
            result = 1;
            return true;
        }
        break;
    case platform::VK_ESCAPE:
        if (TCustomdxBarControl* active = ActiveBarWindow()) {
            const HWND window = seams.BarControlWindow(active);
            if (window && platform::GetCapture() == window) {
                platform::ReleaseCapture();
                result = 1;
                return true;
            }
        }
        if (down && seams.RunDesignCancelCommand()) {
            result = 1;
            return true;
        }
        break;
    case platform::VK_DELETE:
        if (down && seams.RunDesignDeleteCommand(hooks::IsKeyDown(platform::VK_CONTROL))) {
            result = 1;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// The manager whose owner is the control of the window; for a menu key the
// manager of the window's root key-tip container, which it yields too.
TdxBarManager* ManagerForWindow(platform::TWinControl* control, bool menuKey, TdxBarAccessibilityHelper*& root) {
    TdxBarManager* manager = TdxBarManagerList::ManagerOfOwner(control);
    if (!manager || !menuKey) return manager;
    root = BarHookSeams().RootKeyTipContainer(manager);
    return root ? manager : nullptr;
}

// The windows a search for a manager went through without finding one: the
// first and the last, with the last one's control. A later search from
// either of them would only go over them again.
struct WalkedWindows {
    HWND first = nullptr;
    HWND last = nullptr;
    platform::TWinControl* lastControl = nullptr;
    bool Covers(HWND window) const { return window && (window == first || window == last); }
};

// From the window up through child windows, up to and including the first
// window that is not a child window.
TdxBarManager* ManagerUpFrom(HWND window, bool menuKey, TdxBarAccessibilityHelper*& root, WalkedWindows& walked) {
    walked.first = window;
    for (; window; window = platform::GetParent(window)) {
        walked.last = window;
        walked.lastControl = platform::FindControl(window);
        if (TdxBarManager* manager = ManagerForWindow(walked.lastControl, menuKey, root)) return manager;
        if (!IsChildWindow(window)) break;
    }
    return nullptr;
}

platform::TCustomForm* FormOf(TdxBarManager* manager) { return FormOfBarManager(manager, fskMainForm); }

bool FormHasFocusedBarControl(TdxBarManager* manager) {
    if (manager->HasFocusedBarControl()) return true;
    platform::TCustomForm* form = FormOf(manager);
    for (TdxBarManager* other : TdxBarManagerList::All())
        if (other != manager && other->HasFocusedBarControl() && FormOf(other) == form) return true;
    return false;
}

bool OwnerLeadsUpTo(const TdxBarManager* manager, HWND topLevel) {
    auto* owner = platform::ClassCast<platform::TWinControl>(manager->Owner());
    if (!owner || !owner->HandleAllocated()) return false;
    HWND window = owner->WindowHandle();
    while (window != topLevel && IsChildWindow(window)) window = platform::GetParent(window);
    return window == topLevel;
}

TdxBarManager* FindKeyboardManager(bool menuKey, TdxBarAccessibilityHelper*& root) {
    root = nullptr;
    // Each search is made only from a window the searches before did not
    // go through: usually the focus is in the active form, which is the
    // main form.
    WalkedWindows fromFocus, fromActive;
    TdxBarManager* manager = ManagerUpFrom(platform::GetFocus(), menuKey, root, fromFocus);
    platform::TCustomForm* activeForm = nullptr;
    if (!manager) {
        activeForm = ActiveFormForKeys(fromFocus.last, fromFocus.lastControl);
        if (activeForm && activeForm->HandleAllocated() && !fromFocus.Covers(activeForm->WindowHandle()))
            manager = ManagerUpFrom(activeForm->WindowHandle(), menuKey, root, fromActive);
    }
    if (!manager && platform::Application) {
        platform::TCustomForm* mainForm = platform::Application->MainForm();
        if (mainForm && mainForm->HandleAllocated() && !fromFocus.Covers(mainForm->WindowHandle()) &&
            !fromActive.Covers(mainForm->WindowHandle()) && platform::IsWindowEnabled(mainForm->WindowHandle())) {
            WalkedWindows fromMain;
            manager = ManagerUpFrom(mainForm->WindowHandle(), menuKey, root, fromMain);
            if (manager && !manager->AllowCallFromAnotherForm()) manager = nullptr;
        }
    }
    if (!manager && !menuKey) {
        // The first manager whose main form is the active form: its owner's
        // window leads up through child windows to the form's window. The
        // windows are compared, not the forms looked up for every key. There
        // is an active form for keys just when the active window is an
        // enabled form, and no handler ran since it was looked up.
        const HWND active = platform::GetActiveWindow();
        if (activeForm) {
            for (TdxBarManager* candidate : TdxBarManagerList::All())
                if (OwnerLeadsUpTo(candidate, active)) {
                    manager = candidate;
                    break;
                }
        }
    }
    if (manager && (manager->IsCustomizingOrDesigning() || FormHasFocusedBarControl(manager))) manager = nullptr;
    if (!manager) root = nullptr;
    return manager;
}

void ShortCutStep(TdxBarManager* manager, WPARAM key, LPARAM keyData, LRESULT& result) {
    TdxBarHookSeams& seams = BarHookSeams();
    const int shortCut = ShortCutFromKey(key, keyData);
    if (shortCut == 0) return;
    if (seams.ExecuteItemShortCut(manager, shortCut)) {
        result = 1;
        return;
    }
    if (!hooks::IsKeyDown(platform::VK_MENU)) return;
    const unsigned shift = hooks::CurrentShiftState() & ~static_cast<unsigned>(platform::ssAlt);
    TdxBarItemLink* link = seams.FindShortCutLink(manager, key, shift);
    if (!link || !seams.IsLinkItemEnabled(link)) return;
    const bool shared = seams.NextLinkWithAccelerator(link, key, shift) != nullptr;
    if (shared || !seams.ActsOnAccelerator(link))
        seams.SelectLinkControl(link);
    else
        seams.ClickLinkControl(link);
    result = 1;
}

bool IsLoneF10(WPARAM key, const TdxBarManager* manager) {
    return key == platform::VK_F10 && hooks::CurrentShiftState() == 0 && manager->UseF10ForMenu();
}

void MenuKeyStep(WPARAM key, LPARAM keyData, LRESULT& result) {
    const bool menuKey = key == platform::VK_MENU || key == platform::VK_F10;
    // The release of any other key only ends a wait for key tips (which
    // clears the lone-Alt flag too): with no wait and no lone Alt the
    // manager it is meant for changes nothing, and most keys released are
    // such keys.
    if (!menuKey && !IsGoingDown(keyData) && !BarHookFlags().LoneAlt && !BarHookSeams().IsWaitingForKeyTips()) return;
    TdxBarAccessibilityHelper* root = nullptr;
    TdxBarManager* manager = FindKeyboardManager(menuKey, root);
    if (!manager) return;
    TdxBarHookFlags& flags = BarHookFlags();
    TdxBarHookSeams& seams = BarHookSeams();
    const bool loneAlt = key == platform::VK_MENU && !hooks::IsKeyDown(platform::VK_CONTROL);
    if (IsGoingDown(keyData)) {
        if ((!loneAlt && !IsLoneF10(key, manager)) || IsRememberedKey(key)) {
            seams.FinishKeyTipWait(false);
            flags.LoneAlt = false;
            ShortCutStep(manager, key, keyData, result);
            return;
        }
        manager->HideHint();
        flags.LoneAlt = true;
        if (root && seams.SupportsKeyTips(root)) seams.StartKeyTipWait(root);
        return;
    }
    if ((key == platform::VK_MENU && flags.LoneAlt) || IsLoneF10(key, manager)) {
        flags.LoneAlt = false;
        const bool keyTips = root && seams.SupportsKeyTips(root);
        seams.SelectDefaultElement(root);
        result = 1;
        if (keyTips) seams.FinishKeyTipWait(true);
        return;
    }
    seams.FinishKeyTipWait(false);
}

}  // namespace

LRESULT BarKeyboardHookProc(int code, WPARAM key, LPARAM keyData) {
    hooks::HookCall call;
    TdxBarHookFlags& flags = BarHookFlags();
    // The edit's question is this call's alone: keys met by a nested call
    // (a dialog a handler opens) go on to the next hook.
    const bool editAsks = flags.EditAsksHook;
    flags.EditAsksHook = false;
    LRESULT result = 0;
    try {
        if (code == platform::HC_NOREMOVE) {
        } else if (flags.CaptionButtonHeld) {
            result = 1;
        } else if (key != VK_PROCESSKEY && code >= 0) {
            if (!NavigationStep(key, keyData, result) && !platform::GetCapture()) MenuKeyStep(key, keyData, result);
        }
    } catch (...) {
        platform::TApplication::HandleCurrentException(nullptr);
    }
    flags.EditAsksHook = editAsks;
    if (editAsks) return result;
    const LRESULT next = platform::CallNextHookEx(hooks::Handles().Keyboard, code, key, keyData);
    return result != 0 ? result : next;
}

}  // namespace bars
