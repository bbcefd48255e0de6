// The tab painters' shared drawing routines and colours.
#include "ui/controls/tabs/tab_painter_routines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/forms/canvas.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/region.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls {

using platform::TRect;

namespace {

// Supplies the colours, lines, frames and rectangle arithmetic that tab painters draw with. The
// light face colour lives in one static here, filled on first use and overwritten by each
// recalculation. Drawing routines turn colour values into RGB just before they reach the platform
// canvas, so system colours are looked up at drawing time. The frame routines build on
// TwoCornerLines, which in turn relies on DrawLine painting both of its end pixels.
std::uint32_t& LightFace() {
    static std::uint32_t color = 0;
    static bool computed = false;
    if (!computed) {
        // The flag must be set before the call, because RecalcLightButtonFaceColor stores its
        // result through LightFace() and so enters this function again. Set afterwards, the two
        // would call each other without end.
        computed = true;
        RecalcLightButtonFaceColor();
    }
    return color;
}

}  // namespace

std::uint32_t LightButtonFaceColor() { return LightFace(); }

void RecalcLightButtonFaceColor() {
    const platform::COLORREF face = platform::GetSysColor(platform::COLOR_BTNFACE);
    // A part of 192 becomes 212 and 215 becomes 235, but 216 would give 236 and so jumps to 255.
    // The result therefore never exceeds a colour byte.
    auto raise = [](int c) { return c + 20 > 235 ? 255 : c + 20; };
    LightFace() = platform::RGB(raise(platform::GetRValue(face)), raise(platform::GetGValue(face)),
                                raise(platform::GetBValue(face)));
}

void SetPixel(foundation::TcxCanvas* canvas, int x, int y, std::uint32_t color) {
    canvas->Canvas()->SetPixels(x, y, platform::ColorToRGB(color));
}

void DrawLine(foundation::TcxCanvas* canvas, int x1, int y1, int x2, int y2, std::uint32_t color) {
    platform::TCanvas* c = canvas->Canvas();
    const platform::TColor rgb = platform::ColorToRGB(color);
    c->Pen()->SetColor(rgb);
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(platform::psSolid);
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
    // LineTo stops short of its end point, so the last pixel is set by hand. This also makes a
    // line of zero length show as one pixel.
    c->SetPixels(x2, y2, rgb);
}

// The entries are drawn from the outside in, and each line spans only what earlier ones left of
// rect. With sides 0 then 1 on a 10 by 10 rectangle at the origin, the left line covers rows 0 to
// 9 and the top line starts at column 1. The caller gets back the remaining inner rectangle.
void DrawSideLines(foundation::TcxCanvas* canvas, TRect& rect, const int* sides, const std::uint32_t* colors,
                   int count, bool exclude) {
    const TRect outer = rect;
    for (int i = 0; i < count; ++i) {
        // Once the rectangle is used up the remaining entries are dropped, so it cannot turn
        // inside out.
        if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) break;
        switch (sides[i]) {
            case 0:
                canvas->FillWithColor(platform::Rect(rect.Left, rect.Top, rect.Left + 1, rect.Bottom), colors[i]);
                ++rect.Left;
                break;
            case 1:
                canvas->FillWithColor(platform::Rect(rect.Left, rect.Top, rect.Right, rect.Top + 1), colors[i]);
                ++rect.Top;
                break;
            case 2:
                canvas->FillWithColor(platform::Rect(rect.Right - 1, rect.Top, rect.Right, rect.Bottom), colors[i]);
                --rect.Right;
                break;
            default:
                canvas->FillWithColor(platform::Rect(rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom), colors[i]);
                --rect.Bottom;
                break;
        }
    }
    if (exclude) {
        // The band is the original rectangle less what is left of it, which is just the pixels
        // covered by the lines. Taking it out of the clip keeps later drawing off them.
        auto* band = new foundation::TcxRegion(outer);
        band->CombineWithRect(rect, foundation::roSubtract);
        canvas->ApplyClipRegion(band, foundation::roSubtract);
    }
}

// Converts to hue, saturation and brightness, scales the brightness and converts back. For (200,
// 100, 50) and 20 percent the hue is 20, saturation 75 and brightness rises from 78.4 to 94.1,
// which gives (240, 120, 60).
std::uint32_t ChangeBrightness(std::uint32_t color, int percent) {
    const platform::COLORREF rgb = platform::ColorToRGB(color);
    const double r = platform::GetRValue(rgb), g = platform::GetGValue(rgb), b = platform::GetBValue(rgb);
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double brightness = mx * 100 / 255;
    const double saturation = mx == 0 ? 0 : 100 - mn * 100 / mx;
    // A grey has no hue: the model's formula would divide by max - min = 0.
    double hue = 0;
    if (mx > mn) {
        const double d = mx - mn;
        if (mx == r)
            hue = 60 * (g - b) / d;
        else if (mx == g)
            hue = 60 * (2 + (b - r) / d);
        else
            hue = 60 * (4 + (r - g) / d);
        // When red is largest and blue exceeds green the hue comes out negative. Adding 360 puts
        // it in the last sector instead of letting the cast to int round it into sector 0.
        if (hue < 0) hue += 360;
    }
    // The cap at 100 means a bright colour stops gaining once its largest part reaches 255. A
    // percent of -100 or lower leaves no brightness and returns black below.
    brightness = std::min(100.0, brightness * (100 + percent) / 100);
    if (brightness <= 0) return 0;
    const double v = brightness * 255 / 100, s = saturation / 100;
    double rr = v, gg = v, bb = v;
    if (s > 0) {
        const double h = std::fmod(hue, 360) / 60;
        const int sector = static_cast<int>(h);
        const double f = h - sector;
        const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        switch (sector) {
            case 0: rr = v, gg = t, bb = p; break;
            case 1: rr = q, gg = v, bb = p; break;
            case 2: rr = p, gg = v, bb = t; break;
            case 3: rr = p, gg = q, bb = v; break;
            case 4: rr = t, gg = p, bb = v; break;
            default: rr = v, gg = p, bb = q; break;
        }
    }
    auto round = [](double c) { return std::clamp(static_cast<int>(std::lround(c)), 0, 255); };
    return platform::RGB(round(rr), round(gg), round(bb));
}

bool KindIn(int kind, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

TRect GrowTowardsPage(TRect r, int pageSide, int n) {
    switch (pageSide) {
        case 0: r.Bottom += n; break;
        case 1: r.Top -= n; break;
        case 2: r.Right += n; break;
        default: r.Left -= n; break;
    }
    return r;
}

// The depth is limited by the opposite edge, so an n larger than the rectangle returns the whole
// of it. For a rectangle 6 high, tabPosition 0 and n of 10, the bottom stays at r.Bottom.
TRect BandOnTabSide(const TRect& r, int tabPosition, int n) {
    switch (tabPosition) {
        case 0: return platform::Rect(r.Left, r.Top, r.Right, std::min(r.Top + n, r.Bottom));
        case 1: return platform::Rect(r.Left, std::max(r.Bottom - n, r.Top), r.Right, r.Bottom);
        case 2: return platform::Rect(r.Left, r.Top, std::min(r.Left + n, r.Right), r.Bottom);
        default: return platform::Rect(std::max(r.Right - n, r.Left), r.Top, r.Right, r.Bottom);
    }
}

const foundation::TcxCustomLookAndFeelPainter* TabPartPainter(foundation::TcxLookAndFeel* lookAndFeel) {
    return lookAndFeel->PainterForThemeParts(foundation::ThemePartBit(foundation::totTab));
}

platform::TSize RectSizeAlong(const TRect& rect, bool horizontal) {
    return horizontal ? platform::TSize{rect.Width(), rect.Height()} : platform::TSize{rect.Height(), rect.Width()};
}

namespace {

void TwoCornerLines(foundation::TcxCanvas* canvas, const TRect& r, int inset, std::uint32_t lightColor,
                    std::uint32_t darkColor) {
    // R and B lie one past the last pixel, as the rectangle's right and bottom do. For a 10 by 10
    // rectangle at the origin the light lines run (0,8), (0,0), (8,0) and the dark ones (0,9),
    // (9,9), (9,0). The dark colour thus owns the bottom left and top right corners, and no pixel
    // is painted twice in different colours.
    const int L = r.Left + inset, T = r.Top + inset, R = r.Right - inset, B = r.Bottom - inset;
    const platform::TPoint light[] = {{L, B - 2}, {L, T}, {R - 2, T}};
    const platform::TPoint dark[] = {{L, B - 1}, {R - 1, B - 1}, {R - 1, T}};
    DrawLine(canvas, light[0].X, light[0].Y, light[1].X, light[1].Y, lightColor);
    DrawLine(canvas, light[1].X, light[1].Y, light[2].X, light[2].Y, lightColor);
    DrawLine(canvas, dark[0].X, dark[0].Y, dark[1].X, dark[1].Y, darkColor);
    DrawLine(canvas, dark[1].X, dark[1].Y, dark[2].X, dark[2].Y, darkColor);
}

}  // namespace

void Draw3DFrame(foundation::TcxCanvas* canvas, const TRect& rect, bool sunken) {
    // Below two pixels either way the light lines' ends, at R - 2 and B - 2, would fall outside
    // the rectangle.
    if (rect.Width() < 2 || rect.Height() < 2) return;
    if (sunken) {
        TwoCornerLines(canvas, rect, 0, kClBtnShadow, kClBtnHighlight);
        // The inner ring is inset by one on each side, so it needs 4 by 4 to have 2 by 2 left. A 3
        // by 3 rectangle gets the outer ring alone.
        if (rect.Width() >= 4 && rect.Height() >= 4) TwoCornerLines(canvas, rect, 1, kCl3DDkShadow, kCl3DLight);
    } else {
        TwoCornerLines(canvas, rect, 0, kCl3DLight, kCl3DDkShadow);
        if (rect.Width() >= 4 && rect.Height() >= 4) TwoCornerLines(canvas, rect, 1, kClBtnHighlight, kClBtnShadow);
    }
}

void DrawFlat3DFrame(foundation::TcxCanvas* canvas, const TRect& rect, bool sunken) {
    if (rect.Width() < 2 || rect.Height() < 2) return;
    TwoCornerLines(canvas, rect, 0, sunken ? kCl3DDkShadow : kCl3DLight, sunken ? kCl3DLight : kCl3DDkShadow);
}

}  // namespace controls
