// The two light mixes of the system colours that hot and pressed flat parts
// are filled with.
#pragma once

#include "platform/base/colors.h"

namespace foundation {

// Button face, highlight and window mixed (14, 44, 40) and (-2, 30, 72),
// each snapped to the nearest screen colour.
platform::TColor SystemLightColor1();
platform::TColor SystemLightColor2();

}  // namespace foundation
