// Start-up and shut-down of the theme binding, the theme manager, the
// Office 11 colours and the composition binding, in that order.
#pragma once

namespace foundation {

void AddThemeUnits();

}  // namespace foundation
