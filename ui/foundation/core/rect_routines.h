// Rectangle, point and size arithmetic of the painters and view infos.
// Results are new records; the right and bottom edges are exclusive.
#pragma once

#include "platform/base/geometry.h"

namespace foundation {

using platform::TPoint;
using platform::TRect;
using platform::TSize;

inline int WidthOfRect(const TRect& r) { return r.Right - r.Left; }
inline int HeightOfRect(const TRect& r) { return r.Bottom - r.Top; }
inline TRect MakeRect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TRect RectFromPoints(const TPoint& topLeft, const TPoint& bottomRight) {
    return {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}
inline TRect RectFromSize(const TSize& size) { return {0, 0, size.cx, size.cy}; }
inline TRect RectFromOriginSize(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}
inline TPoint MakePoint(int x, int y) { return {x, y}; }
inline TPoint PointFromSize(const TSize& size) { return {size.cx, size.cy}; }
inline TSize MakeSize(int cx, int cy) { return {cx, cy}; }

// False and (0, 0, 0, 0) when the intersection has no area.
bool IntersectRects(const TRect& a, const TRect& b, TRect& result);
bool RectsOverlap(const TRect& a, const TRect& b);
// `a` when `b` has no width or height; else the bounding box of both.
TRect UnionRects(const TRect& a, const TRect& b);
TRect InflateRectBy(const TRect& r, int dx, int dy);
TRect InflateRectBy4(const TRect& r, int dleft, int dtop, int dright, int dbottom);
TRect DeflateRectByMargins(const TRect& r, const TRect& margins);
// The same in place (left/top grow, right/bottom shrink by the margins).
void ApplyRectMargins(TRect& r, const TRect& margins);
TRect OffsetRectBy(const TRect& r, int dx, int dy, bool add = true);
TRect OffsetRectByPoint(const TRect& r, const TPoint& p, bool add = true);
TRect ShiftRectHorz(const TRect& r, int dx);
TRect NegateRect(const TRect& r);
TRect TransposeRect(const TRect& r);
TRect RectWithLeft(const TRect& r, int x);
TRect RectWithLeftAndWidth(const TRect& r, int x, int w);
TRect RectWithTop(const TRect& r, int y, int h);
TRect RectWithRight(const TRect& r, int x, int w);
TRect RectWithBottom(const TRect& r, int y, int h);
TRect RectWithWidth(const TRect& r, int w);
TRect RectWithHeight(const TRect& r, int h);
TRect SetRectOrigin(const TRect& r, int left, int top);
TRect CenterRect(const TRect& r, int w, int h);
TRect CenterRectBySize(const TRect& r, const TSize& size);
TPoint RectCenterPoint(const TRect& r);
// Cuts r to the aspect a : b keeping its top-left; r unchanged when its
// width, height, a or b is 0.
TRect FitRectToAspect(const TRect& r, int a, int b);
inline bool RectHasNoArea(const TRect& r) { return !(r.Left < r.Right && r.Top < r.Bottom); }
inline bool IsNullRect(const TRect& r) { return r.Left == 0 && r.Top == 0 && r.Right == 0 && r.Bottom == 0; }
inline bool SameRect(const TRect& a, const TRect& b) { return a == b; }
inline bool RectsEqual(const TRect& a, const TRect& b) { return a == b; }
inline bool SameTopLeft(const TRect& a, const TRect& b) { return a.Left == b.Left && a.Top == b.Top; }
inline bool PointInRect(const TRect& r, int x, int y) {
    return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom;
}
inline bool PointInRect(const TRect& r, const TPoint& p) { return PointInRect(r, p.X, p.Y); }
// Whether `inner` lies wholly inside `outer` (edges may meet).
inline bool RectContains(const TRect& outer, const TRect& inner) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}
inline TPoint NegatePoint(const TPoint& p) { return {-p.X, -p.Y}; }
inline bool PointsEqual(const TPoint& a, const TPoint& b) { return a == b; }
TPoint OffsetPoint(const TPoint& p, int x, int y, bool add = true);
TPoint OffsetPointByRectOrigin(const TPoint& p, const TRect& r, bool add = true);

}  // namespace foundation
