// The light mixes of the system colours.
#include "ui/foundation/painters/light_colors.h"

#include "ui/foundation/theme/color_math.h"

namespace foundation {

platform::TColor SystemLightColor1() {
    return static_cast<platform::TColor>(NearestScreenColor(MixSystemLightColor(14, 44, 40)));
}

platform::TColor SystemLightColor2() {
    return static_cast<platform::TColor>(NearestScreenColor(MixSystemLightColor(-2, 30, 72)));
}

}  // namespace foundation
