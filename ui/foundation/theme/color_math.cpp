// Colour arithmetic of the Office 11 look.
#include "ui/foundation/theme/color_math.h"

#include <algorithm>
#include <cmath>

#include "platform/base/intmath.h"
#include "platform/gdi/gdi.h"

namespace foundation {

using namespace platform;

namespace {
// Computes colours channel by channel: the mixing functions resolve their input to RGB, run a
// formula on red, green and blue through MapChannels, and clamp the results. Only BlendColors also
// snaps its result to a colour the screen can show. The mix for light system colours first asks
// the tests for a black or white button face.
int Channel(COLORREF c, int index) { return index == 0 ? GetRValue(c) : index == 1 ? GetGValue(c) : GetBValue(c); }

// Takes a wide type so that a sum outside 0 to 255 is cut before it is narrowed.
int Clamp(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, 255)); }

template <class PerChannel>
COLORREF MapChannels(PerChannel f) {
    return RGB(Clamp(f(0)), Clamp(f(1)), Clamp(f(2)));
}

COLORREF SysColor(int index) { return GetSysColor(index); }
}  // namespace

COLORREF NearestScreenColor(COLORREF color) {
    // A memory DC holding a bitmap of the screen's format answers as the
    // screen would.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 1, 1);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF nearest = GetNearestColor(dc, color);
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // If the query fails, the colour is returned unchanged.
    return nearest == CLR_INVALID ? color : nearest;
}

// percent is the weight of color1: with channels 200 and 100 and 25 percent, 75 + 50 gives 125.
COLORREF BlendColors(TColor color1, TColor color2, int percent) {
    const COLORREF c1 = ColorToRGB(color1);
    const COLORREF c2 = ColorToRGB(color2);
    return NearestScreenColor(MapChannels([&](int i) {
        return static_cast<long long>(MulDiv(Channel(c2, i), 100 - percent, 100)) +
               MulDiv(Channel(c1, i), percent, 100);
    }));
}

// Scales towards black: 100 keeps the colour, and 50 turns a channel of 200 into 100.
COLORREF LightenColor(TColor color, int percent) {
    const COLORREF c = ColorToRGB(color);
    return MapChannels([&](int i) { return static_cast<long long>(std::trunc(Channel(c, i) * percent / 100.0)); });
}

// percent is the share kept: 100 leaves the colour, 0 gives white, and 50 turns 55 into 155.
COLORREF FadeColorToWhite(TColor color, int percent) {
    const COLORREF c = ColorToRGB(color);
    return MapChannels([&](int i) {
        return static_cast<long long>(std::trunc(255 - percent / 100.0 * (255 - Channel(c, i))));
    });
}

// The weights apply to face, highlight and window in that order and need not add up to 100, as the
// sum is clamped. A black or white face gives the plain highlight instead.
COLORREF MixSystemLightColor(int p1, int p2, int p3) {
    const COLORREF highlight = SysColor(COLOR_HIGHLIGHT);
    if (IsBlackButtonFace() || IsButtonFaceWhite()) return highlight;
    const COLORREF face = SysColor(COLOR_BTNFACE);
    const COLORREF window = SysColor(COLOR_WINDOW);
    return MapChannels([&](int i) {
        return static_cast<long long>(MulDiv(Channel(face, i), p1, 100)) + MulDiv(Channel(highlight, i), p2, 100) +
               MulDiv(Channel(window, i), p3, 100);
    });
}

bool IsBlackButtonFace() { return SysColor(COLOR_BTNFACE) == RGB(0, 0, 0); }

bool IsButtonFaceWhite() { return SysColor(COLOR_BTNFACE) == RGB(255, 255, 255); }

bool IsHighContrastColoredText() {
    return IsBlackButtonFace() && SysColor(COLOR_BTNTEXT) != RGB(255, 255, 255);
}

}  // namespace foundation
