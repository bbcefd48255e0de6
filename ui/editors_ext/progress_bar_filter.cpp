// The progress bar's filter edit helper.
#include "ui/editors_ext/progress_bar_filter.h"

#include "ui/editors/edit_buttons.h"
#include "ui/editors_ext/progress_bar_properties.h"
#include "ui/editors_ext/spin_edit_properties.h"

namespace ui {

// Prepares the spin editor in which a bar's value is entered for a filter; one static instance is
// shared, so registering and unregistering name the same helper.
editors::TcxCustomFilterEditHelperClass TcxFilterProgressBarHelper::Class() {
    static const TcxFilterProgressBarHelper instance;
    return &instance;
}

void TcxFilterProgressBarHelper::PrepareValueProperties(editors::TcxCustomEditProperties* properties,
                                                        editors::TcxCustomEditProperties* editProperties,
                                                        bool hasButtons) const {
    Derive::PrepareValueProperties(properties, editProperties, hasButtons);
    auto* spin = dynamic_cast<editors::TcxCustomSpinEditProperties*>(properties);
    auto* bar = dynamic_cast<TcxCustomProgressBarProperties*>(editProperties);
    if (!spin) return;
    // Only missing buttons are added, so preparing the same properties again does not pile them
    // up. This comes before the bar test because the buttons do not depend on the range.
    editors::TcxEditButtons* buttons = spin->Buttons();
    while (buttons->Count() < 2) buttons->NewButton()->SetKind(editors::bkGlyph);
    if (!bar) return;
    spin->SetMinValue(bar->Min());
    spin->SetMaxValue(bar->Max());
}

}  // namespace ui
