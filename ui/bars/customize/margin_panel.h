// The blank panels the customization forms keep along their edges.
#pragma once

#include "platform/forms/control_types.h"

namespace platform {
class TPanel;
class TWinControl;
}  // namespace platform

namespace bars {

// A borderless panel `size` pixels deep along one edge of `form`.
platform::TPanel* AddMarginPanel(platform::TWinControl* form, platform::TAlign align, int size);

}  // namespace bars
