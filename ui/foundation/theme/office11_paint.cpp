// Fills and primitives of the Office 11 look.
#include "ui/foundation/theme/office11_paint.h"

#include <algorithm>

#include "platform/base/intmath.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "ui/foundation/theme/office11_colors.h"

namespace foundation {

using namespace platform;

namespace {
// False until BindGradientFill has run, so gradients painted earlier take the software path.
bool& GradientFillEntry() {
    static bool bound = false;
    return bound;
}

// Returns int so that differences between channels can be negative. An index other than 0 and 1
// means blue.
int ColorChannel(COLORREF c, int index) { return index == 0 ? GetRValue(c) : index == 1 ? GetGValue(c) : GetBValue(c); }

// Calls f for channels 0, 1 and 2. The mask wraps instead of clamping, 260 becoming 4, so f should
// stay within 0..255.
template <class PerChannel>
COLORREF Channels(PerChannel f) {
    return RGB(f(0) & 0xFF, f(1) & 0xFF, f(2) & 0xFF);
}

int Extent(const TRect& rect, bool horizontal) { return horizontal ? rect.Width() : rect.Height(); }

// The line or band [from, to) across the rectangle.
TRect Band(const TRect& rect, bool horizontal, int from, int to) {
    // from and to are absolute coordinates, not offsets into the rectangle.
    return horizontal ? TRect{from, rect.Top, to, rect.Bottom} : TRect{rect.Left, from, rect.Right, to};
}

void FillWithBrush(HDC dc, const TRect& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// Splits the extent into at most 256 bands; the first has colour c1 and the last c2. An extent of
// 5 from 0 to 200 gives 0, 50, 100, 150, 200.
void SoftwareGradient(HDC dc, const TRect& rect, COLORREF c1, bool horizontal, COLORREF c2) {
    const int n = Extent(rect, horizontal);
    if (n <= 0) return;
    const int s = std::min(n, 256);
    const int origin = horizontal ? rect.Left : rect.Top;
    const int farEdge = origin + n;
    // The bands take their colours through the DC's own brush: a brush
    // object made and freed per band would cost more than the band's pixels.
    const COLORREF saved = SetDCBrushColor(dc, c1);
    if (saved == CLR_INVALID) return;
    HBRUSH band = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    int start = origin;
    for (int i = 0; i < s && start < farEdge; ++i) {
        // Each edge is computed from the origin, so rounding does not add up and the last band
        // ends exactly at the far edge. For 1000 pixels and 256 bands the first ends at offset 4.
        const int end = origin + MulDiv(i + 1, n, s);
        if (end > start) {
            const COLORREF color =
                s == 1 ? c1 : Channels([&](int k) { return ColorChannel(c1, k) + MulDiv(i, ColorChannel(c2, k) - ColorChannel(c1, k), s - 1); });
            SetDCBrushColor(dc, color);
            const TRect r = Band(rect, horizontal, start, end);
            FillRect(dc, &r, band);
        }
        start = end;
    }
    // The DC belongs to the caller, so its brush colour is put back. The stock brush is not
    // deleted.
    SetDCBrushColor(dc, saved);
}

void SystemGradient(HDC dc, const TRect& rect, COLORREF c1, bool horizontal, COLORREF c2) {
    auto vertex = [](int x, int y, COLORREF c) {
        // Vertex channels are 16 bits wide with the colour in the high byte: 200 becomes 51200.
        return TRIVERTEX{x, y, static_cast<WORD>(GetRValue(c) << 8), static_cast<WORD>(GetGValue(c) << 8),
                         static_cast<WORD>(GetBValue(c) << 8), 0};
    };
    const TRIVERTEX vertices[2] = {vertex(rect.Left, rect.Top, c1), vertex(rect.Right, rect.Bottom, c2)};
    const GRADIENT_RECT r{0, 1};
    GradientFill(dc, vertices, 2, &r, 1, horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

// Can still be null while the colour set has no users; FillSquare then draws nothing.
HBRUSH BrushOr(HBRUSH brush, int entry) { return brush ? brush : Office11Brush(entry); }

void FillSquare(HDC dc, int x, int y, HBRUSH brush) {
    if (!brush) return;
    const TRect square{x, y, x + 2, y + 2};
    FillRect(dc, &square, brush);
}
}  // namespace

void BindGradientFill() { GradientFillEntry() = IsOptionalFunctionPresent("GradientFill"); }

void UnbindGradientFill() { GradientFillEntry() = false; }

bool GradientFillBound() { return GradientFillEntry(); }

void FillRectSolid(HDC dc, const TRect& rect, TColor color) { FillWithBrush(dc, rect, ColorToRGB(color)); }

void FrameRectSolid(HDC dc, const TRect& rect, TColor color) {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

void PaintGradientRect(HDC dc, const TRect& rect, TColor color1, bool horizontal, TColor color2) {
    const COLORREF c1 = ColorToRGB(color1);
    const COLORREF c2 = ColorToRGB(color2);
    // Compared after resolving to RGB, so a system colour and an equal plain colour also count as
    // one and need just a solid fill.
    if (c1 == c2)
        FillWithBrush(dc, rect, c1);
    else if (GradientFillBound())
        SystemGradient(dc, rect, c1, horizontal, c2);
    else
        SoftwareGradient(dc, rect, c1, horizontal, c2);
}

// Follows the arithmetic of SoftwareGradient to find the colour at a coordinate. Up to 256 pixels
// s equals n and k is simply the offset. Only the near side is clamped, so position must lie
// before the far edge.
COLORREF GradientColorAt(const TRect& rect, int position, TColor color1, bool horizontal, TColor color2) {
    const COLORREF c1 = ColorToRGB(color1);
    const COLORREF c2 = ColorToRGB(color2);
    const int n = Extent(rect, horizontal);
    if (n <= 0) return c1;
    const int s = std::min(n, 256);
    if (s == 1) return c1;
    const int origin = horizontal ? rect.Left : rect.Top;
    const int k = std::max(0, MulDiv(position - origin + 1, s, n) - 1);
    return Channels([&](int i) { return ColorChannel(c1, i) + MulDiv(k, ColorChannel(c2, i) - ColorChannel(c1, i), s - 1); });
}

// Two linear ramps that meet in a middle colour at line n / 2; the scheme's percentage decides how
// far that colour has moved towards color2.
void FillOffice11Gradient(HDC dc, const TRect& rect, TColor color1, bool horizontal, TColor color2) {
    const COLORREF c1 = ColorToRGB(color1);
    const COLORREF c2 = ColorToRGB(color2);
    if (c1 == c2) {
        FillWithBrush(dc, rect, c1);
        return;
    }
    const int n = Extent(rect, horizontal);
    if (n <= 0) return;
    const int origin = horizontal ? rect.Left : rect.Top;
    // A single line would make both h and n - 1 zero, and these are divisors below.
    if (n == 1) {
        FillWithBrush(dc, Band(rect, horizontal, origin, origin + 1), c1);
        return;
    }
    const int h = n / 2;
    const int k = Office11GradientMidPercent();
    int first[3]{}, middle[3]{}, far[3]{}, second[3]{};
    for (int i = 0; i < 3; ++i) {
        first[i] = ColorChannel(c1, i);
        // With 200 to 100 and k = 75 the middle is 200 - 38 = 162.
        middle[i] = first[i] - MulDiv(first[i] - ColorChannel(c2, i), k, 200);
        far[i] = first[i] - MulDiv(first[i] - middle[i], n, h);
        second[i] = ColorChannel(c2, i) + MulDiv(middle[i] - ColorChannel(c2, i), n, h);
    }
    // One line per colour through the DC's own brush, as the software
    // gradient does: a brush made and freed per line cost more than its
    // pixels.
    const COLORREF saved = SetDCBrushColor(dc, c1);
    if (saved == CLR_INVALID) return;
    HBRUSH lineBrush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    for (int line = 0; line < n; ++line) {
        COLORREF color;
        if (line < h)
            color = Channels([&](int i) { return first[i] + MulDiv(line, far[i] - first[i], n - 1); });
        else if (line == h)
            color = Channels([&](int i) { return middle[i]; });
        else
            color = Channels([&](int i) { return second[i] + MulDiv(line, ColorChannel(c2, i) - second[i], n - 1); });
        SetDCBrushColor(dc, color);
        const TRect band = Band(rect, horizontal, origin + line, origin + line + 1);
        FillRect(dc, &band, lineBrush);
    }
    SetDCBrushColor(dc, saved);
}

void FrameSelectedRectOffice11(HDC dc, const TRect& rect) {
    // On a black face the scheme colours are passed over for the system's highlighted text colour.
    if (IsBlackButtonFace()) {
        FrameRectSolid(dc, rect, static_cast<TColor>(GetSysColor(COLOR_HIGHLIGHTTEXT)));
        return;
    }
    // Without users there is no brush, but the colour can still be had, as Office11Colors computes
    // the palette on demand.
    if (HBRUSH brush = Office11Brush(Office11SelectionFrameColor))
        FrameRect(dc, &rect, brush);
    else
        FrameRectSolid(dc, rect, static_cast<TColor>(Office11Colors(Office11SelectionFrameColor)));
}

// Draws dots at a pitch of 4 pixels along one axis. Null brushes stand for the palette's own,
// entries 19 and 18.
void Office11PaintGripDots(HDC dc, const TRect& rect, bool verticalColumn, HBRUSH lightBrush, HBRUSH darkBrush) {
    lightBrush = BrushOr(lightBrush, Office11GripLightColor);
    darkBrush = BrushOr(darkBrush, Office11GripDarkColor);
    const int along = verticalColumn ? rect.Height() : rect.Width();
    // The second modulo keeps the remainder positive for a negative extent. Remainders 1 to 3 all
    // shift the dots by one pixel: an extent of 13 puts them at 1, 5 and 9.
    const int r = ((along % 4) + 4) % 4;
    const int shift = r < 2 ? r : r / 2;
    int x = rect.Left + (verticalColumn ? 0 : shift);
    int y = rect.Top + (verticalColumn ? shift : 0);
    // Tested at the end, so even a rectangle too short for a dot gets one.
    do {
        // Light goes first: the squares share one pixel, which the dark one must cover. Together
        // they take 3 by 3 pixels.
        FillSquare(dc, x + 1, y + 1, lightBrush);
        FillSquare(dc, x, y, darkBrush);
        if (verticalColumn)
            y += 4;
        else
            x += 4;
    } while (verticalColumn ? y + 4 <= rect.Bottom : x + 4 <= rect.Right);
}

void Office11PaintSizeGrip(HDC dc, const TRect& rect, TColor darkColor, TColor lightColor) {
    HBRUSH dark = darkColor == Office11DefaultGripColor ? nullptr : CreateSolidBrush(ColorToRGB(darkColor));
    HBRUSH light = lightColor == Office11DefaultGripColor ? nullptr : CreateSolidBrush(ColorToRGB(lightColor));
    // Rows of width 12, 8 and 4 hold three, two and one dots, forming a triangle in the bottom
    // right corner.
    TRect row{rect.Right - 12, rect.Bottom - 3, rect.Right, rect.Bottom};
    for (int step = 0; step < 3; ++step) {
        Office11PaintGripDots(dc, row, false, light, dark);
        row.Left += 4;
        row.Top -= 4;
        row.Bottom -= 4;
    }
    // Only brushes created here are deleted; null means the shared ones were used.
    if (dark) DeleteObject(dark);
    if (light) DeleteObject(light);
}

// Points down or to the right. The base is 2 * size - 1 pixels and the depth size, so size 4 gives
// corners (0, 0), (6, 0) and (3, 3) relative to p.
void Office11ArrowOfSize(HDC dc, const TRect& rect, bool downward, int size, bool enabled, bool selected) {
    TPoint points[3];
    if (downward) {
        const TPoint p{(rect.Left + rect.Right - (2 * size - 1)) / 2, (rect.Top + rect.Bottom - size) / 2};
        points[0] = p;
        points[1] = {p.X + 2 * size - 2, p.Y};
        points[2] = {p.X + size - 1, p.Y + size - 1};
    } else {
        const TPoint p{(rect.Left + rect.Right - size) / 2, (rect.Top + rect.Bottom - (2 * size - 1)) / 2};
        points[0] = p;
        points[1] = {p.X, p.Y + 2 * size - 2};
        points[2] = {p.X + size - 1, p.Y + size - 1};
    }
    COLORREF color;
    if (!enabled)
        color = Office11Colors(Office11DisabledArrowColor);
    else if (selected && IsButtonFaceWhite())
        color = RGB(255, 255, 255);
    else
        color = Office11Colors(Office11ArrowColor);
    // The pen has the fill colour because Polygon's fill leaves out the right and bottom edges,
    // which the outline then covers.
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Polygon(dc, points, 3);
    // The old objects go back first, since a pen or brush must not be deleted while selected into
    // a DC.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// Finds the largest size whose base fits in the extent less a margin. A width of 17 leaves 9 and
// gives 5, a base of exactly 9; a width of 18 leaves 10 and gives 4, a base of 7. Small rectangles
// still get 3.
int Office11ArrowAutoSize(const TRect& rect, bool downward) {
    const int n = downward ? rect.Width() - 8 : rect.Height() - 6;
    const int size = (n - 1) / 2 + (n % 2 != 0 ? 1 : 0);
    return std::max(size, 3);
}

void Office11ArrowAutoSized(HDC dc, const TRect& rect, bool downward, bool enabled, bool selected) {
    Office11ArrowOfSize(dc, rect, downward, Office11ArrowAutoSize(rect, downward), enabled, selected);
}

}  // namespace foundation
