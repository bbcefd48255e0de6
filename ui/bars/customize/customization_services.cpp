// What the manager asks of the customization dialog, answered by the one
// dialog of the process.
#include "ui/bars/core/bar_services.h"
#include "ui/bars/customize/customization_form_base.h"

namespace bars {

bool TdxBarServices::CustomizationFormExists() { return bars::CustomizationFormExists(); }

void TdxBarServices::SetCustomizationFormVisible(TdxBarManager* manager, bool visible) {
    bars::SetCustomizationFormVisible(manager, visible);
}

void TdxBarServices::RefreshCustomizationFormOptions() { bars::RefreshCustomizationFormOptions(); }

void TdxBarServices::RefreshCustomizationFormHelpButton() { bars::RefreshCustomizationFormHelpButton(); }

void TdxBarServices::RefreshCustomizationForm() { RefreshCustomizationFormStyle(); }

}  // namespace bars
