// The blank panels the customization forms keep along their edges.
#include "ui/bars/customize/margin_panel.h"

#include "platform/forms/panel.h"

namespace bars {

platform::TPanel* AddMarginPanel(platform::TWinControl* form, platform::TAlign align, int size) {
    auto* panel = new platform::TPanel(form);
    panel->SetParent(form);
    panel->SetBevelOuter(platform::bvNone);
    panel->SetAlign(align);
    if (align == platform::alTop || align == platform::alBottom)
        panel->SetHeight(size);
    else
        panel->SetWidth(size);
    return panel;
}

}  // namespace bars
