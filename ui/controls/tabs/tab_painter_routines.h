// Drawing routines and colours that several tab painters share: the light
// button face, side lines, brightness changes, the 3D button frames and the
// system colour values the painters name.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/base/colors.h"
#include "platform/base/geometry.h"

namespace foundation {
class TcxCanvas;
class TcxLookAndFeel;
class TcxCustomLookAndFeelPainter;
}

namespace controls {

constexpr std::uint32_t SysColor(int index) { return 0xFF000000u | static_cast<std::uint32_t>(index); }
constexpr std::uint32_t kClBtnFace = SysColor(platform::COLOR_BTNFACE);
constexpr std::uint32_t kClBtnShadow = SysColor(platform::COLOR_BTNSHADOW);
constexpr std::uint32_t kClBtnHighlight = SysColor(platform::COLOR_BTNHIGHLIGHT);
constexpr std::uint32_t kClBtnText = SysColor(platform::COLOR_BTNTEXT);
constexpr std::uint32_t kCl3DDkShadow = SysColor(platform::COLOR_3DDKSHADOW);
constexpr std::uint32_t kCl3DLight = SysColor(platform::COLOR_3DLIGHT);
constexpr std::uint32_t kClHighlight = SysColor(platform::COLOR_HIGHLIGHT);
constexpr std::uint32_t kClHotLight = SysColor(platform::COLOR_HOTLIGHT);
constexpr std::uint32_t kClHighlightText = SysColor(platform::COLOR_HIGHLIGHTTEXT);
constexpr std::uint32_t kClWhite = 0xFFFFFF;
constexpr std::uint32_t kClBlack = 0x000000;

// The button face with each part raised by 20 (above 235 gives 255); kept
// up to date when the system colours or the theme change.
std::uint32_t LightButtonFaceColor();
void RecalcLightButtonFaceColor();

// One line per entry along a side (0 left, 1 top, 2 right, 3 bottom), each
// moving that side of rect inwards; with exclude the band drawn is then cut
// out of the clip.
void DrawSideLines(foundation::TcxCanvas* canvas, platform::TRect& rect, const int* sides, const std::uint32_t* colors,
                   int count, bool exclude);
// The colour's brightness changed by percent in the HSB model; a grey has hue 0.
std::uint32_t ChangeBrightness(std::uint32_t color, int percent);
// Width and height, exchanged when not horizontal.
platform::TSize RectSizeAlong(const platform::TRect& rect, bool horizontal);

// The two-line 3D frame (raised or sunken) and its one-line flat variant.
void Draw3DFrame(foundation::TcxCanvas* canvas, const platform::TRect& rect, bool sunken);
void DrawFlat3DFrame(foundation::TcxCanvas* canvas, const platform::TRect& rect, bool sunken);
// A tab drawing kind is one of a group that needs the same mirroring.
bool KindIn(int kind, std::initializer_list<int> kinds);
// The rectangle grown by n towards the page for a tab on the given page
// side (0 above, 1 below, 2 left, 3 right of the page).
platform::TRect GrowTowardsPage(platform::TRect r, int pageSide, int n);
// The band of a rectangle, n deep, along the side of the tab position.
platform::TRect BandOnTabSide(const platform::TRect& r, int tabPosition, int n);
// The look-and-feel painter that draws the tab theme part.
const foundation::TcxCustomLookAndFeelPainter* TabPartPainter(foundation::TcxLookAndFeel* lookAndFeel);

// A line between two points, both end pixels included.
void DrawLine(foundation::TcxCanvas* canvas, int x1, int y1, int x2, int y2, std::uint32_t color);
void SetPixel(foundation::TcxCanvas* canvas, int x, int y, std::uint32_t color);

}  // namespace controls
