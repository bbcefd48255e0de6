// The drawing primitives of bar items: drop-down arrows, highlight, double
// and dotted frames, filled polygons, tiled backgrounds, faded rectangles,
// size grips and theme close buttons, the item glyph with its draw mode,
// clip-region saving, the dithered brush and the screen colour depth.
#pragma once

#include <cstdint>

#include "platform/base/geometry.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/event.h"
#include "ui/bars/core/bar_types.h"

namespace platform {
class TCanvas;
}

namespace bars {

// The colour that lets DrawDropArrow choose by state.
constexpr platform::TColor dxBarArrowStateColor = static_cast<platform::TColor>(0x20000000);

// A filled triangle of half-base `size` centred in `rect`, pointing down or
// right; a disabled arrow without `noEmboss` gets the embossed highlight.
void DrawDropArrow(platform::HDC dc, const platform::TRect& rect, bool down, int size, bool selected, bool enabled,
                   bool noEmboss, platform::TColor color);
// The arrow sized from the rectangle (never smaller than 3); orientation 1
// points down.
void DrawDropArrowSized(platform::HDC dc, const platform::TRect& rect, int orientation, bool selected, bool enabled,
                        bool noEmboss, platform::TColor color);
// The half-base DrawDropArrowSized uses.
int DropArrowSize(const platform::TRect& rect, bool down);

void FrameWithHighlight(platform::HDC dc, const platform::TRect& rect);
void DoubleFrameRect(platform::HDC dc, const platform::TRect& rect, int systemColor);
// A two-pixel-wide dotted frame in the button-text colour.
void DottedFocusRect(platform::HDC dc, const platform::TRect& rect);
void DrawFilledPolygon(platform::HDC dc, const platform::TPoint* points, int lastIndex, platform::TColor penColor,
                       platform::TColor fillColor);
// Fills with the brush (a solid brush of `color` without one), or tiles the
// bitmap in the cells of `origin`'s coordinate space shifted onto `rect`.
void FillRectOrBitmap(platform::HDC dc, const platform::TRect& rect, const platform::TRect& origin,
                      platform::HBRUSH brush, platform::TColor color, platform::TBitmap* bitmap);
void DrawGlyphNormalOrDisabled(platform::HDC dc, const platform::TRect& rect, platform::TBitmap* glyph, bool enabled);
// Hatches the rectangle towards the button face (a disabled look).
void FadeRect(platform::HDC dc, const platform::TRect& rect);
// The system size grip over the background; its button-face pixels stay
// transparent.
void DrawTransparentSizeGrip(platform::HDC dc, const platform::TRect& rect);
// Position kinds 1 and 3 put the button at the rectangle's left edge.
void DrawThemeCloseButton(platform::HDC dc, platform::TRect& rect, bool hot, bool pressed, int positionKind);
// Corner 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; the grip
// points into its corner. `rect` becomes the grip's cell.
void DrawThemeSizeGrip(platform::HDC dc, platform::TRect& rect, int corner);

// The glyph's draw mode from the eight state flags (bit n for flag n + 1).
int ItemGlyphDrawMode(std::uint8_t states);
struct TdxItemGlyph {
    platform::TRect GlyphRect;
    platform::TRect DestRect;
    platform::TBitmap* Glyph = nullptr;
    platform::TCustomImageList* Images = nullptr;
    int ImageIndex = -1;
    platform::TColor ImageListBkColor = platform::clNone;
    std::uint8_t States = 0;
    bool Smooth = false;
    bool LeftBottomPixelTransparent = true;
};
void DrawItemGlyph(TdxBarItemControl* control, platform::HDC dc, platform::HBRUSH background,
                   const TdxItemGlyph& glyph);

platform::TBitmap* CreateNotifyingBitmap(const platform::TNotifyEvent& onChange);

// Clip regions.
struct TdxSavedClip {
    platform::HRGN Region = nullptr;
    bool Existed = false;
};
TdxSavedClip SaveClipRegion(platform::HDC dc);
void RestoreClipRegion(platform::HDC dc, TdxSavedClip& saved);
void IntersectClipWithRect(platform::HDC dc, const platform::TRect& rect);
// Clips the canvas to the band inside `frame` and outside `content`.
void ClipToFrameBand(platform::TCanvas* canvas, const platform::TRect& frame, const platform::TRect& content);

// The 8 x 8 brush of button face and highlight in a checkerboard, rebuilt
// at start-up and on system colour changes.
void RebuildDitheredBrush();
void FreeDitheredBrush();
platform::HBRUSH DitheredBrush();
void UpdateScreenColorDepth();
int ScreenColorDepth();

}  // namespace bars
