// Measuring captions in a font on the library's shared screen canvas: the
// extent DrawText gives with DT_ flags, and the height of a sample text.
#pragma once

#include <string>

#include "platform/base/geometry.h"

namespace platform {
class TFont;
}

namespace controls {

// DrawText with `flags` | DT_CALCRECT in a rectangle `width` wide (0: as
// wide as the text needs); (0, 0) once the library has shut down.
platform::TSize MeasureCaption(platform::TFont* font, const std::string& text, unsigned flags, int width = 0);
int TextHeightIn(platform::TFont* font, const std::string& text);
int TextWidthIn(platform::TFont* font, const std::string& text);

}  // namespace controls
