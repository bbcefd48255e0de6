// The call-window-procedure hook: the application's activation flags, the
// messages every manager's owner window receives, the customization dialog
// following the MDI frame, and the MDI state after the frame's children
// change.
#include <strings.h>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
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

using platform::CWPSTRUCT;
using platform::HWND;
using platform::LRESULT;
using platform::UINT;
using platform::WPARAM;

bool& LookingUpManager() {
    static bool guard = false;
    return guard;
}

TdxBarManager* ManagerOfWindow(HWND window) {
    LookingUpManager() = true;
    struct Guard {
        ~Guard() { LookingUpManager() = false; }
    } guard;
    return TdxBarManagerList::ManagerOfOwner(platform::FindControl(window));
}

bool IsOwnParentOrChild(HWND window, HWND other) {
    if (!window || !other || IsForeignProcessWindow(window) || IsForeignProcessWindow(other)) return false;
    return platform::GetParent(window) == other || platform::GetParent(other) == window;
}

HWND FormWindowOf(platform::TCustomForm* form) {
    return form && form->HandleAllocated() ? form->WindowHandle() : nullptr;
}

HWND HelpTarget(HWND window) {
    TdxBarManager* active = ActiveBarWindowManager();
    if (!ActiveBarWindow() || !active) return window;
    platform::TCustomForm* parentForm = FormOfControl(PlatformControlAtOrAbove(window), fskAnyForm);
    if (HWND formWindow = FormWindowOf(parentForm); formWindow && IsWithinManagerOwner(active, formWindow))
        return window;
    return FormWindowOf(FormOfBarManager(active, fskAnyForm));
}

void DispatchToManagers(const CWPSTRUCT& message) {
    if (message.message == platform::WM_ACTIVATE &&
        IsOwnParentOrChild(message.hwnd, reinterpret_cast<HWND>(message.lParam)))
        return;
    HWND target = message.hwnd;
    if (message.message == platform::WM_HELP) target = HelpTarget(target);
    if (!target) return;
    TdxBarManager* manager = ManagerOfWindow(target);
    if (!manager && message.message == platform::WM_ACTIVATE) {
        const HWND parent = platform::GetParent(target);
        if (parent && platform::IsWindowVisible(parent)) manager = ManagerOfWindow(parent);
    }
    if (!manager) return;
    TdxBarHookSeams& seams = BarHookSeams();
    // The manager's own handling may free it (the form closes); the other
    // managers inside the window still hear of the message.
    hooks::ManagerLink link(manager);
    seams.HandleOwnerMessage(manager, target, message.message, message.wParam, message.lParam);
    if (!platform::IsWindow(target)) return;
    seams.OwnerWindowHook(link.Get(), target, message.message, message.wParam, message.lParam);
}

// None while the main form is being destroyed: its window goes (and sends
// its last messages) when the object is no form any more.
platform::TCustomForm* MainForm() {
    platform::TComponent* form = platform::Application ? platform::Application->MainForm() : nullptr;
    return dynamic_cast<platform::TCustomForm*>(form);
}

// The message is tested first: the main form's class test would otherwise
// be made for every message sent.
void FollowFrame(const CWPSTRUCT& message) {
    if (message.message != platform::WM_WINDOWPOSCHANGED) return;
    platform::TCustomForm* mainForm = MainForm();
    if (!mainForm || mainForm->FormStyle() != platform::fsMDIForm || FormWindowOf(mainForm) != message.hwnd) return;
    if (BarHookSeams().IsBarPopupMenuOpen() || !BarSeams().CustomizationFormExists() || !message.lParam) return;
    BarHookSeams().CustomizationFormFollowOwner(*reinterpret_cast<const platform::WINDOWPOS*>(message.lParam));
}

bool IsMDIClient(HWND window) {
    return window && strcasecmp(platform::GetClassName(window).c_str(), "MDICLIENT") == 0;
}

// A child's place changing also tells of its maximised state changing: the
// client restores a maximised child to cascade or tile without activating it.
void CheckFrameMDIState(const CWPSTRUCT& message) {
    if (message.message != platform::WM_DESTROY && message.message != platform::WM_CHILDACTIVATE &&
        message.message != platform::WM_MDIACTIVATE && message.message != platform::WM_WINDOWPOSCHANGED)
        return;
    if (!IsMDIClient(platform::GetParent(message.hwnd))) return;
    platform::TCustomForm* mainForm = MainForm();
    if (!FormWindowOf(mainForm)) return;
    TdxBarManager* manager = TdxBarManagerList::ManagerOfOwner(mainForm);
    if (manager && !manager->IsDestroying()) BarHookSeams().CheckMDIState(manager, message.lParam);
}

}  // namespace

LRESULT BarCallWndProcHookProc(int code, WPARAM flag, platform::LPARAM data) {
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(data);
    // Asked of every message sent. The messages the hook's own steps look at
    // (activation, the frame moving, MDI children) are owner messages too.
    if (!cwp || code < 0 || !TdxBarManager::ActsOnOwnerMessage(cwp->message))
        return platform::CallNextHookEx(hooks::Handles().CallWndProc, code, flag, data);
    hooks::HookCall call;
    // The record is the sender's: what follows works on a copy.
    const CWPSTRUCT message = *cwp;
    TdxBarHookFlags& flags = BarHookFlags();
    try {
        if (message.message == platform::WM_ACTIVATE && platform::LOWORD(message.wParam) == platform::WA_INACTIVE &&
            IsForeignProcessWindow(reinterpret_cast<HWND>(message.lParam)))
            flags.AnotherApplicationActivated = true;
        if (message.message == platform::WM_ACTIVATEAPP) {
            flags.AnotherApplicationActivated = false;
            flags.ApplicationActive = message.wParam != 0;
            BarHookSeams().SynchronizeLastSelectedItem();
        }
        if (!LookingUpManager()) {
            DispatchToManagers(message);
            FollowFrame(message);
        }
    } catch (...) {
        platform::TApplication::HandleCurrentException(nullptr);
    }
    const LRESULT next = platform::CallNextHookEx(hooks::Handles().CallWndProc, code, flag, data);
    try {
        CheckFrameMDIState(message);
    } catch (...) {
        platform::TApplication::HandleCurrentException(nullptr);
    }
    return next;
}

}  // namespace bars
