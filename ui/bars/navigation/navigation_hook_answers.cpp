// What the thread hooks ask of the keyboard navigation, answered by the
// navigation controller. While a bar window holds menu mode it takes its
// keys itself (arrows, Tab, Enter, accelerators); the controller handles the
// keys of a selection outside bar windows and the key tips.
#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/bar_accessibility_helper.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/hooks/hook_internals.h"
#include "ui/bars/navigation/navigation_controller.h"
#include "ui/bars/windows/bar_control.h"

namespace bars {

bool TdxBarHookSeams::IsKeyboardIdle() {
    const TdxBarNavigationController& controller = BarNavigationController();
    return !controller.InKeyTipMode() && !controller.KeyTipsWaiting() && !controller.HasRememberedSelection() &&
           !controller.NavigationMode() && !ActiveBarWindow() && !IsDesignTracking();
}

bool TdxBarHookSeams::NavigationWantsKey(platform::WPARAM key) {
    TdxBarNavigationController& controller = BarNavigationController();
    if (!controller.InKeyTipMode()) {
        if (ActiveBarWindow()) return false;
        // Asked for every key: with no tips awaited and no element selected
        // (outside bar windows) whose children a key could enter, the
        // controller takes none, so the keyboard state it would read is
        // not asked for.
        if (!controller.KeyTipsWaiting() && !controller.HasRememberedSelection()) return false;
    }
    return controller.WantsKey(static_cast<unsigned>(key), hooks::CurrentShiftState());
}

void TdxBarHookSeams::HandleNavigationKey(platform::WPARAM key, unsigned shift) {
    BarNavigationController().HandleKey(static_cast<unsigned>(key), shift);
}

bool TdxBarHookSeams::IsWaitingForKeyTips() { return BarNavigationController().KeyTipsWaiting(); }

bool TdxBarHookSeams::IsInNavigationMode() {
    return BarNavigationController().NavigationMode() && !ActiveBarWindow();
}

bool TdxBarHookSeams::HasKeyboardSelectedObject() { return BarNavigationController().HasRememberedSelection(); }

void TdxBarHookSeams::StartKeyTipWait(TdxBarAccessibilityHelper* root) {
    BarNavigationController().StartKeyTipsWaiting(root);
}

void TdxBarHookSeams::FinishKeyTipWait(bool show) { BarNavigationController().StopKeyTipsWaiting(show); }

void TdxBarHookSeams::SelectDefaultElement(TdxBarAccessibilityHelper* root) {
    BarNavigationController().SelectDefault(root);
}

void TdxBarHookSeams::EndKeyboardMode() { BarNavigationController().StopKeyboardHandling(); }

void TdxBarHookSeams::ClearNavigationMode() { BarNavigationController().ResetNavigationMode(); }

TdxBarAccessibilityHelper* TdxBarHookSeams::RootKeyTipContainer(TdxBarManager* manager) {
    TdxBar* menu = manager ? manager->MainMenuBar() : nullptr;
    TCustomdxBarControl* window = menu ? RealBarControl(menu->Control()) : nullptr;
    return window ? BarAccessSeams().BarControlHelper(window) : nullptr;
}

bool TdxBarHookSeams::SupportsKeyTips(TdxBarAccessibilityHelper* container) {
    return container && container->KeyTipsSupport() != nullptr;
}

}  // namespace bars
