// Colours and theme parts of the bars: the nearest colour the screen shows,
// the themed edit and toolbar colours with their system fall-backs, and the
// sizes of the themed small close button and size box.
#pragma once

#include "platform/base/geometry.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/gdi_types.h"

namespace bars {

// Theme part, state and property numbers the bars use.
enum : int {
    dxEP_EDITTEXT = 1,
    dxWP_SMALLCLOSEBUTTON = 19,
    dxSBP_SIZEBOX = 10,
    dxTMT_FILLCOLOR = 3802,
    dxTMT_TEXTCOLOR = 3803,
};

platform::TColor NearestColor(platform::TColor color);
// The window colour, or for the disabled state (4) the theme's fill colour
// of the edit part.
platform::COLORREF ThemedEditBackground(int state);
// The theme's text colour of the edit part; grey text for state 4 and
// window text otherwise when the theme has none.
platform::COLORREF ThemedEditText(int state);
// The toolbar theme's fill colour, else the button face.
platform::COLORREF ThemedToolbarFill();
platform::TSize SmallCloseButtonSize();
// The size box part plus 2 pixels in each direction.
platform::TSize SizeBoxSize();

}  // namespace bars
