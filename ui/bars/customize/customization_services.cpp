// What the manager asks of the customization dialog, answered by the one
// dialog of the process, and the bar name dialog.
#include "ui/bars/core/bar_name_dialog.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/customize/customization_form_base.h"
#include "ui/bars/customize/design_dialogs.h"

namespace bars {

bool TdxBarSeams::CustomizationFormExists() { return bars::CustomizationFormExists(); }

void TdxBarSeams::SetCustomizationFormVisible(TdxBarManager* manager, bool visible) {
    bars::SetCustomizationFormVisible(manager, visible);
}

void TdxBarSeams::RefreshCustomizationFormOptions() { bars::RefreshCustomizationFormOptions(); }

void TdxBarSeams::RefreshCustomizationFormHelpButton() { bars::RefreshCustomizationFormHelpButton(); }

void TdxBarSeams::RefreshCustomizationForm() { RefreshCustomizationFormStyle(); }

bool AskBarName(TdxBarManager* manager, TdxBar* bar, std::string& caption) {
    return EditBarOrCategoryName(caption, 0, bar ? 1 : 0, bar, manager);
}

}  // namespace bars
