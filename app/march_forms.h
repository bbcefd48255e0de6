// The route windows as a family: making the editor of a route kind, and
// telling every route window that the default tariffs changed.
#pragma once

#include <cstdint>

namespace app {

class TFormMarch;

// The route window of the kind as an MDI child owned by the application,
// starting as a new route; null for a kind without an editor.
TFormMarch* CreateMarchForm(std::uint8_t kind);
// RefreshTarifs on every route window, in the frame's child order.
void RefreshMarchForms();

}  // namespace app
