// The design controller's answers to the hooks and the bars: the drag loop
// keeps every key, Delete deletes the selection and Esc cancels it; Alt and
// an outside click close the quick-customization popup, while which groups
// change their members unlocked; the application's deactivation lets the
// last selected object go.
#include "ui/bars/core/design_controller.h"
#include "ui/bars/design/quick_customization.h"
#include "ui/bars/design/selection_commands.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/hooks/bar_hooks.h"

namespace bars {

bool TdxBarHookSeams::IsDesignTracking() {
    TdxBarDesignController* controller = BarDesignController();
    return controller && controller->IsTracking();
}

bool TdxBarHookSeams::RunDesignCancelCommand() { return CancelSelection(); }

bool TdxBarHookSeams::RunDesignDeleteCommand(bool deleteItems) { return DeleteSelectedObjects(deleteItems, true); }

bool TdxBarHookSeams::IsQuickCustomizationPopupOpen() { return QuickCustomizationPopup() != nullptr; }

bool TdxBarSeams::IsQuickCustomizationOpen() { return QuickCustomizationPopup() != nullptr; }

void TdxBarHookSeams::SynchronizeLastSelectedItem() {
    if (TdxBarDesignController* controller = BarDesignController())
        controller->RecheckLastSelectedObject(BarHookFlags().ApplicationActive);
}

void TdxBarHookSeams::CloseQuickCustomizationPopup() {
    if (TdxBarQuickControl* popup = QuickCustomizationPopup()) popup->ClosePopup();
}

bool TdxBarHookSeams::QuickPopupClosesFor(platform::UINT message, platform::HWND window, platform::POINT screen) {
    TdxBarQuickControl* popup = QuickCustomizationPopup();
    return popup && popup->ClosesFor(message, window, screen);
}

}  // namespace bars
