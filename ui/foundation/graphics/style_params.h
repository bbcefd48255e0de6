// The resolved appearance of a drawn element, filled from styles and handed
// to the canvas and the painters.
#pragma once

#include "platform/base/colors.h"

namespace platform {
class TBitmap;
class TFont;
}  // namespace platform

namespace foundation {

struct TcxStyleParams {
    platform::TBitmap* Bitmap = nullptr;
    platform::TColor Color = 0;
    platform::TFont* Font = nullptr;
    platform::TColor TextColor = 0;
};

}  // namespace foundation
