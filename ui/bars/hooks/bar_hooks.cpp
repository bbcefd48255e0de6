// Installing and removing the thread hooks of the bars, the flags they share
// and the hint timers.
#include "ui/bars/hooks/bar_hooks.h"

#include <memory>

#include "platform/forms/control_types.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/hints/hint_window.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/hooks/hook_internals.h"
#include "ui/foundation/core/class_utils.h"

namespace bars {

namespace {

// Counts the HookCall objects alive. It can pass 1, because a hook procedure may send messages
// that enter a hook again.
int& RunningDepth() {
    static int depth = 0;
    return depth;
}

// Set when removal is asked for while a hook procedure runs; cleared by the outermost HookCall or
// by a new installation.
bool& RemovalPending() {
    static bool pending = false;
    return pending;
}

void UnhookAll() {
    auto& handles = hooks::Handles();
    foundation::RemoveThreadHook(handles.CallWndProc);
    foundation::RemoveThreadHook(handles.Mouse);
    foundation::RemoveThreadHook(handles.Keyboard);
}

std::unique_ptr<TdxBarHintWindow>& HintWindow() {
    static std::unique_ptr<TdxBarHintWindow> window;
    return window;
}

// Null stands for the default answers; the pointer is not owned.
TdxBarHookSeams*& InstalledSeams() {
    static TdxBarHookSeams* seams = nullptr;
    return seams;
}

}  // namespace

namespace hooks {

HookHandles& Handles() {
    static HookHandles handles;
    return handles;
}

HookCall::HookCall() { ++RunningDepth(); }

HookCall::~HookCall() {
    // The count drops whichever way the test goes. With two nested calls the inner one takes it
    // from 2 to 1 and leaves; the outer one reaches 0 and carries out a pending removal.
    if (--RunningDepth() > 0 || !RemovalPending()) return;
    RemovalPending() = false;
    // A manager may have registered since the removal was asked for, and it still needs the hooks.
    if (TdxBarManagerList::Count() == 0) UnhookAll();
}

// Notes the registration number while the manager is known to be alive, for Get to compare later.
ManagerLink::ManagerLink(TdxBarManager* manager)
    : manager_(manager), registration_(TdxBarManagerList::RegistrationOf(manager)) {}

TdxBarManager* ManagerLink::Get() const {
    // The pointer alone proves nothing, since a new manager may be created at a freed one's
    // address; a differing number gives null then. Zero counts as not registered.
    return registration_ != 0 && TdxBarManagerList::RegistrationOf(manager_) == registration_ ? manager_ : nullptr;
}

// The high bit of the key state means down; the low bit is the toggle state and is masked out.
bool IsKeyDown(int key) { return (platform::GetKeyState(key) & 0x8000) != 0; }

unsigned CurrentShiftState() {
    unsigned shift = 0;
    if (IsKeyDown(platform::VK_SHIFT)) shift |= platform::ssShift;
    if (IsKeyDown(platform::VK_MENU)) shift |= platform::ssAlt;
    if (IsKeyDown(platform::VK_CONTROL)) shift |= platform::ssCtrl;
    return shift;
}

}  // namespace hooks

void InstallBarHooks() {
    // Calls off a removal still waiting for a running hook procedure, as the hooks are wanted
    // again.
    RemovalPending() = false;
    auto& handles = hooks::Handles();
    // Each handle is tested by itself, so a repeated call adds only the hooks that are not in
    // place.
    if (!handles.Keyboard) foundation::InstallThreadHook(handles.Keyboard, platform::WH_KEYBOARD, BarKeyboardHookProc);
    if (!handles.Mouse) foundation::InstallThreadHook(handles.Mouse, platform::WH_MOUSE, BarMouseHookProc);
    if (!handles.CallWndProc)
        foundation::InstallThreadHook(handles.CallWndProc, platform::WH_CALLWNDPROC, BarCallWndProcHookProc);
}

void RemoveBarHooks() {
    // Unhooking now would pull the hooks from under the procedure still running, so only the wish
    // is noted for HookCall to act on.
    if (RunningDepth() > 0) {
        RemovalPending() = true;
        return;
    }
    UnhookAll();
}

int BarHookCount() {
    const auto& handles = hooks::Handles();
    return (handles.Keyboard ? 1 : 0) + (handles.Mouse ? 1 : 0) + (handles.CallWndProc ? 1 : 0);
}

void CreateSharedHintWindow() {
    if (!HintWindow()) HintWindow() = std::make_unique<TdxBarHintWindow>(nullptr);
}

void FreeSharedHintWindow() { HintWindow().reset(); }

// Null before CreateSharedHintWindow and after FreeSharedHintWindow, so callers have to test it.
TdxBarHintWindow* SharedHintWindow() { return HintWindow().get(); }

TdxBarHookFlags& BarHookFlags() {
    static TdxBarHookFlags flags;
    return flags;
}

// The installed pointer is read at each call, so a change takes effect at once; a reference kept
// from earlier does not follow it.
TdxBarHookSeams& BarHookSeams() {
    static TdxBarHookSeams defaults;
    return InstalledSeams() ? *InstalledSeams() : defaults;
}

void SetBarHookSeams(TdxBarHookSeams* seams) { InstalledSeams() = seams; }

}  // namespace bars
