// The platform's rectangle calls.
#include "platform/base/geometry.h"

#include <algorithm>

namespace platform {

// Does rectangle arithmetic on half-open rectangles handed in by pointer. A null pointer gives
// false before anything is read or written, except that IsRectEmpty counts null as empty. The
// combining calls read what they need from the sources before assigning, so dst may be one of
// them. IntersectRect supplies the overlap that SubtractRect cuts away.
bool SetRect(TRect* r, int left, int top, int right, int bottom) {
  if (!r) return false;
  *r = {left, top, right, bottom};
  return true;
}

bool SetRectEmpty(TRect* r) {
  if (!r) return false;
  *r = {};
  return true;
}

bool CopyRect(TRect* dst, const TRect* src) {
  if (!dst || !src) return false;
  *dst = *src;
  return true;
}

bool IsRectEmpty(const TRect* r) { return !r || r->Left >= r->Right || r->Top >= r->Bottom; }

bool EqualRect(const TRect* a, const TRect* b) { return a && b && *a == *b; }

bool PtInRect(const TRect* r, TPoint p) {
  return r && p.X >= r->Left && p.X < r->Right && p.Y >= r->Top && p.Y < r->Bottom;
}

bool OffsetRect(TRect* r, int dx, int dy) {
  if (!r) return false;
  r->Left += dx;
  r->Right += dx;
  r->Top += dy;
  r->Bottom += dy;
  return true;
}

// Negative amounts shrink the rectangle, and nothing stops the edges from crossing: Left 0 and
// Right 4 with dx -3 become 3 and 1, which IsRectEmpty counts as empty.
bool InflateRect(TRect* r, int dx, int dy) {
  if (!r) return false;
  r->Left -= dx;
  r->Right += dx;
  r->Top -= dy;
  r->Bottom += dy;
  return true;
}

bool IntersectRect(TRect* dst, const TRect* a, const TRect* b) {
  if (!dst || !a || !b) return false;
  TRect r{std::max(a->Left, b->Left), std::max(a->Top, b->Top), std::min(a->Right, b->Right),
          std::min(a->Bottom, b->Bottom)};
  if (IsRectEmpty(&r)) {
    *dst = {};
    return false;
  }
  *dst = r;
  return true;
}

bool UnionRect(TRect* dst, const TRect* a, const TRect* b) {
  if (!dst || !a || !b) return false;
  bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
  if (ea && eb) {
    *dst = {};
    return false;
  }
  if (ea) {
    *dst = *b;
  } else if (eb) {
    *dst = *a;
  } else {
    *dst = {std::min(a->Left, b->Left), std::min(a->Top, b->Top), std::max(a->Right, b->Right),
            std::max(a->Bottom, b->Bottom)};
  }
  return true;
}

bool SubtractRect(TRect* dst, const TRect* a, const TRect* b) {
  if (!dst || !a || !b) return false;
  TRect r = *a;
  TRect inter;
  if (IntersectRect(&inter, a, b)) {
    bool fullWidth = inter.Left == a->Left && inter.Right == a->Right;
    bool fullHeight = inter.Top == a->Top && inter.Bottom == a->Bottom;
    if (fullWidth && fullHeight) {
      *dst = {};
      return false;
    }
    // Only a strip along one edge can go and leave a rectangle. From {0, 0, 10, 10}, a b of {0, 0,
    // 10, 4} leaves {0, 4, 10, 10}; a middle band {0, 3, 10, 6} matches neither edge, so r stays
    // whole.
    if (fullWidth) {
      if (inter.Top == a->Top) r.Top = inter.Bottom;
      else if (inter.Bottom == a->Bottom) r.Bottom = inter.Top;
    } else if (fullHeight) {
      if (inter.Left == a->Left) r.Left = inter.Right;
      else if (inter.Right == a->Right) r.Right = inter.Left;
    }
  }
  *dst = r;
  return !IsRectEmpty(&r);
}

}  // namespace platform
