// The design controller's answers to the keyboard hook: the drag loop
// keeps every key, Delete deletes the selection and Esc cancels it.
#include "ui/bars/core/design_controller.h"
#include "ui/bars/design/selection_commands.h"
#include "ui/bars/hooks/bar_hook_seams.h"

namespace bars {

bool TdxBarHookSeams::IsDesignTracking() {
    TdxBarDesignController* controller = BarDesignController();
    return controller && controller->IsTracking();
}

bool TdxBarHookSeams::RunDesignCancelCommand() { return CancelSelection(); }

bool TdxBarHookSeams::RunDesignDeleteCommand(bool deleteItems) { return DeleteSelectedObjects(deleteItems, true); }

}  // namespace bars
