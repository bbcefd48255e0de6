// Manager, form and window look-ups of the bars.
#include "ui/bars/core/bar_lookup.h"

#include <unistd.h>

#include "platform/forms/form.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/class_cast.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_manager_list.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/foundation/containers/custom_popup_window.h"

namespace bars {

TdxBarManager* BarManagerOfComponent(const platform::TComponent* component) {
    if (!component) return nullptr;
    if (auto* manager = dynamic_cast<TdxBarManager*>(const_cast<platform::TComponent*>(component))) return manager;
    return TdxBarManagerList::ManagerOfOwner(component);
}

TdxBarManager* BarManagerOfWindow(platform::HWND window) {
    // A window without a control gives a null component, which the call turns into no manager.
    return BarManagerOfComponent(platform::FindControl(window));
}

platform::TWinControl* NearestWinControlOwner(platform::TComponent* component) {
    for (; component; component = component->Owner())
        if (auto* control = dynamic_cast<platform::TWinControl*>(component)) return control;
    return nullptr;
}

platform::TWinControl* ParentPlatformControlOfWindow(platform::HWND window) {
    while (IsChildWindow(window)) {
        // The step up comes before the look-up, which is what leaves the starting window out. A
        // window without the child style ends the climb, so its owner window is not reached.
        window = platform::GetParent(window);
        if (platform::TWinControl* control = platform::FindControl(window)) return control;
    }
    return nullptr;
}

platform::TWinControl* PlatformControlAtOrAbove(platform::HWND window) {
    for (; window; window = platform::GetParent(window))
        if (platform::TWinControl* control = platform::FindControl(window)) return control;
    return nullptr;
}

TdxBarManager* LocateBarManager(platform::TComponent* component) {
    platform::TWinControl* control = NearestWinControlOwner(component);
    while (control) {
        // Without a window there is no chain to climb, so the control itself is the last
        // candidate.
        if (!control->HandleAllocated()) return BarManagerOfComponent(control);
        if (TdxBarManager* manager = BarManagerOfComponent(control)) return manager;
        // Unlike the climbs that test for the child style, this one follows whatever GetParent
        // returns, which for a popup window is its owner.
        platform::HWND parent = platform::GetParent(control->WindowHandle());
        control = parent ? PlatformControlAtOrAbove(parent) : nullptr;
    }
    return nullptr;
}

platform::TCustomForm* FormOfControl(platform::TWinControl* control, TdxBarFormSearchKind kind) {
    if (!control) return nullptr;
    platform::HWND window = control->Handle();
    platform::TCustomForm* result = nullptr;
    while (window) {
        auto* form = platform::ClassCast<platform::TCustomForm>(platform::FindControl(window));
        if (form) {
            // Each form met replaces the one before, so a search that no kind stops ends with the
            // outermost form. fskAnyForm stops at the first; fskMainOrMDIChild stops at an MDI
            // child and otherwise runs to the outermost.
            result = form;
            if (kind == fskAnyForm) break;
            if (kind == fskMainOrMDIChild && form->FormStyle() == platform::fsMDIChild) break;
        }
        // Tested after the look-up, so the form of a top-level window still counts while the
        // window owning it does not.
        if (!IsChildWindow(window)) break;
        window = platform::GetParent(window);
    }
    return result;
}

platform::TCustomForm* FormOfComponent(platform::TComponent* component) {
    return FormOfControl(NearestWinControlOwner(component), fskAnyForm);
}

platform::TCustomForm* FormOfBarManager(const TdxBarManager* manager, TdxBarFormSearchKind kind) {
    if (!manager) return nullptr;
    return FormOfControl(platform::ClassCast<platform::TWinControl>(manager->Owner()), kind);
}

bool IsWithinManagerOwner(const TdxBarManager* manager, platform::HWND window) {
    auto* owner = manager ? platform::ClassCast<platform::TWinControl>(manager->Owner()) : nullptr;
    if (!owner || !owner->HandleAllocated() || !window) return false;
    // The climb starts at the owner's own window, which is why equality with it counts as within.
    for (platform::HWND current = owner->WindowHandle(); current;) {
        if (current == window) return true;
        if (!IsChildWindow(current)) break;
        current = platform::GetParent(current);
    }
    return false;
}

bool HasAncestorWindow(platform::HWND window, platform::HWND ancestor) {
    if (!window || !ancestor) return false;
    // Starts at the parent, so a window is not its own ancestor. There is no child-style test, so
    // owners of popup windows count as ancestors too.
    for (platform::HWND current = platform::GetParent(window); current; current = platform::GetParent(current))
        if (current == ancestor) return true;
    return false;
}

bool IsControlWithin(platform::TControl* container, platform::TControl* control) {
    if (!container || !control) return false;
    auto* containerWin = dynamic_cast<platform::TWinControl*>(container);
    platform::TWinControl* controlWin = dynamic_cast<platform::TWinControl*>(control);
    // A control without a window of its own is judged by the window of its parent.
    if (!controlWin) controlWin = control->Parent();
    if (containerWin && containerWin->HandleAllocated() && controlWin && controlWin->HandleAllocated()) {
        const platform::HWND target = containerWin->WindowHandle();
        const platform::HWND start = controlWin->WindowHandle();
        // IsChild does not count a window as its own child, so equality needs a test of its own.
        return start == target || platform::IsChild(target, start);
    }
    // Reached when either side has no window yet, or when the container is not a windowed control.
    // In the latter case only the control itself can match, since parents are windowed.
    for (platform::TControl* current = control; current; current = current->Parent())
        if (current == container) return true;
    return false;
}

platform::TCustomForm* FormOfWindow(platform::HWND window) {
    for (; window; window = platform::GetParent(window))
        if (auto* form = dynamic_cast<platform::TCustomForm*>(platform::FindControl(window))) return form;
    return nullptr;
}

bool IsForeignProcessWindow(platform::HWND window) {
    if (!window) return true;
    // Starts at 0, so a window whose process cannot be determined compares unequal to our own
    // process and counts as foreign, as a null window does.
    platform::DWORD process = 0;
    platform::GetWindowThreadProcessId(window, &process);
    return process != static_cast<platform::DWORD>(getpid());
}

bool IsFocusWithin(platform::HWND window) {
    if (!window) return false;
    for (platform::HWND current = platform::GetFocus(); current;) {
        if (current == window) return true;
        if (!IsChildWindow(current)) break;
        current = platform::GetParent(current);
    }
    return false;
}

platform::TCustomForm* ActiveFormForKeys() { return ActiveFormForKeys(nullptr, nullptr); }

platform::TCustomForm* ActiveFormForKeys(platform::HWND window, platform::TWinControl* control) {
    const platform::HWND active = platform::GetActiveWindow();
    if (!active || !platform::IsWindowEnabled(active)) return nullptr;
    // The control passed in belongs to `window` and is used only if that is the active window. The
    // overload without arguments passes null, which cannot equal `active` here, so it looks the
    // control up.
    if (active != window) control = platform::FindControl(active);
    auto* form = platform::ClassCast<platform::TCustomForm>(control);
    if (form && form->FormStyle() == platform::fsMDIForm) {
        // A frame without an active child falls through and is itself the answer.
        if (platform::TCustomForm* child = form->ActiveMDIChild()) return child;
    }
    return form;
}

foundation::TcxCustomPopupWindow* PopupHostOfControl(platform::TWinControl* control, bool followBarOwners) {
    if (!control || !control->HandleAllocated() || control->HasState(platform::csDestroying)) return nullptr;
    const platform::HWND own = control->WindowHandle();
    platform::HWND top = own;
    for (;;) {
        platform::HWND next = nullptr;
        // A child window continues at its parent. A top-level window ends the climb unless it
        // belongs to a bar and owners are followed; then the search goes on from its owner, so a
        // bar opened from a drop-down still finds that drop-down.
        if (IsChildWindow(top)) next = platform::GetParent(top);
        else if (followBarOwners && dynamic_cast<TCustomdxBarControl*>(platform::FindControl(top)))
            next = platform::GetWindow(top, platform::GW_OWNER);
        if (!next) break;
        top = next;
    }
    if (top == own) return nullptr;
    return dynamic_cast<foundation::TcxCustomPopupWindow*>(platform::FindControl(top));
}

// The climb ends at the first window without the child style, so a popup is activated itself and
// not the window that owns it.
void ActivateTopLevelAncestor(platform::HWND window) {
    while (IsChildWindow(window)) window = platform::GetParent(window);
    if (window) platform::SetActiveWindow(window);
}

void CancelModeOfActiveForm() {
    if (platform::TCustomForm* form = FormOfWindow(platform::GetActiveWindow()))
        form->Perform(platform::WM_CANCELMODE);
}

std::string LayoutKeyDelimiter(bool registry) { return registry ? "\\" : "."; }

}  // namespace bars
