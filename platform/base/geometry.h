// Points, sizes and rectangles with the platform's rules: a rectangle's right
// and bottom edges are outside it.
#pragma once

namespace platform {

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  TPoint TopLeft() const { return {Left, Top}; }
  TPoint BottomRight() const { return {Right, Bottom}; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

using POINT = TPoint;
using SIZE = TSize;
using RECT = TRect;

inline TPoint Point(int x, int y) { return {x, y}; }
inline TSize Size(int cx, int cy) { return {cx, cy}; }
inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

// The platform's rectangle calls; each returns false where the platform's
// returns zero.
bool SetRect(TRect* r, int left, int top, int right, int bottom);
bool SetRectEmpty(TRect* r);
bool CopyRect(TRect* dst, const TRect* src);
bool IsRectEmpty(const TRect* r);
bool EqualRect(const TRect* a, const TRect* b);
bool PtInRect(const TRect* r, TPoint p);
bool OffsetRect(TRect* r, int dx, int dy);
bool InflateRect(TRect* r, int dx, int dy);
// Empty result (all zero) and false when the rectangles do not overlap.
bool IntersectRect(TRect* dst, const TRect* a, const TRect* b);
// An empty source does not widen the result; both empty gives all zero.
bool UnionRect(TRect* dst, const TRect* a, const TRect* b);
// The part of a not covered by b when that is a rectangle; else a itself.
bool SubtractRect(TRect* dst, const TRect* a, const TRect* b);

}  // namespace platform
