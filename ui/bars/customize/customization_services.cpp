// What the manager asks of the customization dialog, answered by the one
// dialog of the process, and the bar name dialog.
#include "ui/bars/core/bar_name_dialog.h"
#include "ui/bars/core/bar_services.h"
#include "ui/bars/customize/customization_form_base.h"
#include "ui/bars/customize/design_dialogs.h"

namespace bars {

bool TdxBarServices::CustomizationFormExists() { return bars::CustomizationFormExists(); }

void TdxBarServices::SetCustomizationFormVisible(TdxBarManager* manager, bool visible) {
    bars::SetCustomizationFormVisible(manager, visible);
}

void TdxBarServices::RefreshCustomizationFormOptions() { bars::RefreshCustomizationFormOptions(); }

void TdxBarServices::RefreshCustomizationFormHelpButton() { bars::RefreshCustomizationFormHelpButton(); }

void TdxBarServices::RefreshCustomizationForm() { RefreshCustomizationFormStyle(); }

bool AskBarName(TdxBarManager* manager, TdxBar* bar, std::string& caption) {
    return EditBarOrCategoryName(caption, 0, bar ? 1 : 0, bar, manager);
}

}  // namespace bars
