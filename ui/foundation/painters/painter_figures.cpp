// The shared painter figures.
#include "ui/foundation/painters/painter_figures.h"

#include "platform/base/intmath.h"
#include "platform/forms/color_names.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/painter_drawing.h"

namespace foundation {

// Turns a rectangle with exclusive right and bottom edges into pixel positions for small figures
// and passes them to PaintPolyline, PaintPolygon or FillRectColor; ArrowTriangle draws nothing and
// returns its points instead. No state is kept between calls. Much of the arithmetic decides where
// an odd leftover pixel goes, so changing one rounding can move a tip off the middle of its base.
std::array<TPoint, 3> ArrowTriangle(const TRect& rect, int arrowSize, bool proportional, TcxArrowPointing pointing) {
    TRect r = rect;
    if (proportional) {
        // Half the difference comes off both ends of the longer side: 20 by 10 gives d = 10 and
        // leaves 10 by 10. For a tall rectangle d is negative, so the same signs move the top down
        // and the bottom up.
        const int d = (r.Right - r.Left) - (r.Bottom - r.Top);
        if (d < 1) {
            r.Top -= d / 2;
            r.Bottom += d / 2;
        } else {
            r.Left += d / 2;
            r.Right -= d / 2;
        }
    }
    const int width = r.Right - r.Left, height = r.Bottom - r.Top;
    const bool horizontal = pointing == apLeft || pointing == apRight;
    int s = arrowSize;
    if (s == 0) s = horizontal ? (height - 1) / 4 + 1 : (width - 1) / 4 + 1;
    const int boxWidth = horizontal ? s : 2 * s - 1, boxHeight = horizontal ? 2 * s - 1 : s;
    const int x0 = (r.Left + r.Right - boxWidth) / 2;
    // The half has to round up here. With Top + Bottom = 20 and s = 3, 15 / 2 gives 8, so a
    // sideways arrow's base covers rows 8 to 12 around its tip row 10; truncating to 7 would leave
    // the tip one row low.
    const int y0 = platform::MulDiv(r.Top + r.Bottom - boxHeight, 1, 2);
    switch (pointing) {
        case apUp:
            return {TPoint{(r.Left + r.Right - 1) / 2, y0}, TPoint{x0, y0 + s - 1}, TPoint{x0 + 2 * s - 2, y0 + s - 1}};
        case apDown:
            return {TPoint{x0, y0}, TPoint{x0 + 2 * s - 2, y0}, TPoint{(r.Left + r.Right - 1) / 2, y0 + s - 1}};
        case apLeft:
            return {TPoint{x0, (r.Top + r.Bottom) / 2}, TPoint{x0 + s - 1, y0}, TPoint{x0 + s - 1, y0 + 2 * s - 2}};
        case apRight:
        default:
            return {TPoint{x0, y0}, TPoint{x0, y0 + 2 * s - 2}, TPoint{x0 + s - 1, (r.Top + r.Bottom) / 2}};
    }
}

void PaintSortTriangle(TcxCanvas* canvas, const TRect& rect, bool ascending, TColor light, TColor dark,
                       TPoint extent) {
    const int w = extent.X, h = extent.Y;
    const int dir = ascending ? 1 : -1;
    // An even width has no middle column, so its apex takes two, x and x + 1. For a width of 8 in
    // columns 0 to 15, x is 7, a is 4 and b is 3, and the base runs from column 4 to 11.
    const int x = (rect.Left + rect.Right) / 2 - (w % 2 == 0 ? 1 : 0);
    // This is the tip's row, with dir leading from it to the base. For a height of 7 in rows 0 to
    // 15 it is 4 when ascending and 10 when descending, so both marks fill rows 4 to 10.
    const int y = ascending ? ((rect.Top + rect.Bottom) - h) / 2 : (rect.Top + rect.Bottom + h) / 2 - 1;
    const int a = w / 2;
    const int b = a - (w % 2 == 0 ? 1 : 0);
    const TPoint start{x + a, y + (h - 2) * dir}, apex{x + a - b, y}, lit{x + a, y + (h - 1) * dir};
    const TPoint baseEnd{x - b, y + (h - 1) * dir};
    const TPoint tip{x, y}, last{x - b, y + (h - (w & 1)) * dir};
    if (ascending) {
        PaintPolyline(canvas, {start, apex, lit, baseEnd}, light);
        PaintPolyline(canvas, {baseEnd, tip, last}, dark);
    } else {
        PaintPolyline(canvas, {start, apex, lit}, light);
        PaintPolyline(canvas, {lit, baseEnd, tip, last}, dark);
    }
}

void PaintExpandCross(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) {
    const int cx = (rect.Left + rect.Right) / 2, cy = (rect.Top + rect.Bottom) / 2;
    const int k = (rect.Right - rect.Left - 4) / 2;
    FillRectColor(canvas, TRect{cx - k, cy, cx + k + 1, cy + 1}, color);
    if (!expanded) FillRectColor(canvas, TRect{cx, cy - k, cx + 1, cy + k + 1}, color);
}

void PaintGroupChevron(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) {
    constexpr int k = 3;
    const int x0 = (rect.Left + rect.Right - 7) / 2, y0 = (rect.Top + rect.Bottom - 8) / 2;
    const int dir = expanded ? 1 : -1;
    for (int row : {0, 1, 4, 5}) {
        const int y = y0 + row;
        // Rows 0 and 1 make one chevron, 4 and 5 the other. The line with p = 1 starts and ends
        // one pixel further in, which levels the arms' ends; the collapsed figure swaps the two
        // lines because it is flipped.
        int p = (y - y0) % 2;
        if (!expanded) p = 1 - p;
        const int yy = expanded ? y + k : y;
        PaintPolyline(canvas,
                      {TPoint{x0 + p, yy - dir * p}, TPoint{x0 + k, yy - dir * k},
                       TPoint{x0 + 2 * k + 1 - p, yy + dir * (1 - p)}},
                      color);
    }
}

void PaintMonthArrows(TcxCanvas* canvas, const TRect& rect, int frameWidth, int arrows, TColor color) {
    TRect r = rect;
    r.Top += frameWidth;
    r = InflateRectBy(r, 0, -1);
    int base = (r.Bottom - r.Top) / 2;
    // An odd base has a middle row for the tip: a height of 18 gives base 9, reach 5 and rows cy -
    // 4 to cy + 4. A base of 0 becomes 1, so the next test stops just negative ones.
    if (base % 2 == 0) ++base;
    if (base < 1) return;
    const int reach = base / 2 + 1, cy = (r.Top + r.Bottom) / 2, distance = base;
    if (arrows & 1) {
        const int tip = r.Left + distance - 1;
        PaintPolygon(canvas, {TPoint{tip, cy}, TPoint{tip + reach - 1, cy - base / 2}, TPoint{tip + reach - 1, cy + base / 2}},
                     color);
    }
    if (arrows & 2) {
        const int tip = r.Right - distance;
        PaintPolygon(canvas, {TPoint{tip, cy}, TPoint{tip - reach + 1, cy - base / 2}, TPoint{tip - reach + 1, cy + base / 2}},
                     color);
    }
}

void PaintCloseCross(TcxCanvas* canvas, const TRect& rect, int size, bool pressed, TColor color) {
    // The second pass repeats both diagonals one pixel to the right, which gives them their width.
    for (int a = 0; a <= 1; ++a) {
        int x = a + (rect.Left + rect.Right - size) / 2, y = (rect.Top + rect.Bottom - size) / 2;
        if (pressed) {
            ++x;
            ++y;
        }
        PaintPolyline(canvas, {TPoint{x, y}, TPoint{x + size, y + size}}, color);
        PaintPolyline(canvas, {TPoint{x, y + size - 1}, TPoint{x + size, y - 1}}, color);
    }
}

}  // namespace foundation
