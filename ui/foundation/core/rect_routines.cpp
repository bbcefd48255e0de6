// Rectangle, point and size arithmetic.
#include "ui/foundation/core/rect_routines.h"

#include <algorithm>

namespace foundation {

// Computes new rectangles and points from edge coordinates with plain integer arithmetic and no
// shared state. Apart from the area checks in the intersection, union and aspect functions, edges
// are taken as given, so inverted rectangles pass through unsorted. The horizontal and vertical
// axes are handled independently except in TransposeRect and FitRectToAspect.
bool IntersectRects(const TRect& a, const TRect& b, TRect& result) {
    // Takes the inner edge on each side: spans 0..10 and 5..20 meet in 5..10, while 0..10 and
    // 10..20 give 10..10, which has no area.
    result = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom)};
    if (RectHasNoArea(result)) {
        result = {};
        return false;
    }
    return true;
}

bool RectsOverlap(const TRect& a, const TRect& b) {
    TRect unused;
    return IntersectRects(a, b, unused);
}

TRect UnionRects(const TRect& a, const TRect& b) {
    // Only b is tested, so the argument order matters: (5, 5, 9, 9) with an all-zero b stays as it
    // is, but swapped the result is (0, 0, 9, 9).
    if (WidthOfRect(b) <= 0 || HeightOfRect(b) <= 0) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

TRect InflateRectBy(const TRect& r, int dx, int dy) { return {r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy}; }

TRect InflateRectBy4(const TRect& r, int dleft, int dtop, int dright, int dbottom) {
    return {r.Left - dleft, r.Top - dtop, r.Right + dright, r.Bottom + dbottom};
}

TRect DeflateRectByMargins(const TRect& r, const TRect& margins) {
    // The margins record holds four distances, not a position: (0, 0, 100, 50) with margins (1, 2,
    // 3, 4) gives (1, 2, 97, 46).
    return {r.Left + margins.Left, r.Top + margins.Top, r.Right - margins.Right, r.Bottom - margins.Bottom};
}

void ApplyRectMargins(TRect& r, const TRect& margins) { r = DeflateRectByMargins(r, margins); }

TRect OffsetRectBy(const TRect& r, int dx, int dy, bool add) {
    if (!add) {
        dx = -dx;
        dy = -dy;
    }
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

TRect OffsetRectByPoint(const TRect& r, const TPoint& p, bool add) { return OffsetRectBy(r, p.X, p.Y, add); }

TRect ShiftRectHorz(const TRect& r, int dx) { return {r.Left + dx, r.Top, r.Right + dx, r.Bottom}; }

TRect NegateRect(const TRect& r) { return {-r.Left, -r.Top, -r.Right, -r.Bottom}; }

TRect TransposeRect(const TRect& r) { return {r.Top, r.Left, r.Bottom, r.Right}; }

TRect RectWithLeft(const TRect& r, int x) { return {x, r.Top, x + WidthOfRect(r), r.Bottom}; }

TRect RectWithLeftAndWidth(const TRect& r, int x, int w) { return {x, r.Top, x + w, r.Bottom}; }

TRect RectWithTop(const TRect& r, int y, int h) { return {r.Left, y, r.Right, y + h}; }

TRect RectWithRight(const TRect& r, int x, int w) { return {x - w, r.Top, x, r.Bottom}; }

TRect RectWithBottom(const TRect& r, int y, int h) { return {r.Left, y - h, r.Right, y}; }

TRect RectWithWidth(const TRect& r, int w) { return {r.Left, r.Top, r.Left + w, r.Bottom}; }

TRect RectWithHeight(const TRect& r, int h) { return {r.Left, r.Top, r.Right, r.Top + h}; }

// The right and bottom edges stay put, so the size changes: (0, 0, 10, 10) with origin (4, 4)
// becomes 6 by 6.
TRect SetRectOrigin(const TRect& r, int left, int top) { return {left, top, r.Right, r.Bottom}; }

TRect CenterRect(const TRect& r, int w, int h) {
    // For the span 0..100 and w = 30 this gives 35..65. The far edges are derived from left and
    // top, so the size is exact even when the halving rounds.
    const int left = (r.Left + r.Right - w) / 2;
    const int top = (r.Top + r.Bottom - h) / 2;
    return {left, top, left + w, top + h};
}

TRect CenterRectBySize(const TRect& r, const TSize& size) { return CenterRect(r, size.cx, size.cy); }

TPoint RectCenterPoint(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

TRect FitRectToAspect(const TRect& r, int a, int b) {
    // The 64-bit type keeps the products a * h and b * w below from overflowing int.
    const long long w = WidthOfRect(r);
    const long long h = HeightOfRect(r);
    if (w == 0 || h == 0 || a == 0 || b == 0) return r;
    TRect result = r;
    // A rectangle wider than the aspect loses width, any other loses height: at 1 : 1, 200 by 100
    // becomes 100 by 100; at 2 : 1, 100 by 200 becomes 100 by 50.
    if (static_cast<double>(w) / static_cast<double>(h) >= static_cast<double>(a) / static_cast<double>(b))
        result.Right = static_cast<int>(r.Left + a * h / b);
    else
        result.Bottom = static_cast<int>(r.Top + b * w / a);
    return result;
}

TPoint OffsetPoint(const TPoint& p, int x, int y, bool add) {
    return add ? TPoint{p.X + x, p.Y + y} : TPoint{p.X - x, p.Y - y};
}

TPoint OffsetPointByRectOrigin(const TPoint& p, const TRect& r, bool add) { return OffsetPoint(p, r.Left, r.Top, add); }

}  // namespace foundation
