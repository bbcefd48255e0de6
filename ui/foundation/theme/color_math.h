// Colour arithmetic of the Office 11 look: blends, lightening, fading to
// white, mixes of the system colours and the high-contrast tests. Colours
// may be system colour constants; all are resolved to RGB first, and every
// channel of a result is kept within 0..255.
#pragma once

#include "platform/base/colors.h"

namespace foundation {

using platform::COLORREF;
using platform::TColor;

// The nearest colour the screen can show.
COLORREF NearestScreenColor(COLORREF color);
// Per channel color1 x percent / 100 + color2 x (100 - percent) / 100, each
// product rounded, snapped to the screen.
COLORREF BlendColors(TColor color1, TColor color2, int percent);
// Per channel trunc(c x percent / 100).
COLORREF LightenColor(TColor color, int percent);
// Per channel trunc(255 - percent / 100 x (255 - c)): 100 keeps the colour,
// 0 gives white.
COLORREF FadeColorToWhite(TColor color, int percent);
// Per channel face x p1 % + highlight x p2 % + window x p3 %; the highlight
// colour itself when the button face is black or white.
COLORREF MixSystemLightColor(int p1, int p2, int p3);
bool IsBlackButtonFace();
bool IsButtonFaceWhite();
// The button face is black and the button text is not white.
bool IsHighContrastColoredText();

}  // namespace foundation
