// Points, sizes and rectangles in the platform's layout, with the helpers the
// window system needs (right and bottom edges are exclusive).
#pragma once

namespace platform {

struct POINT { int x = 0; int y = 0; };
struct SIZE { int cx = 0; int cy = 0; };
struct RECT { int left = 0; int top = 0; int right = 0; int bottom = 0; };

bool IsRectEmpty(const RECT& r);
bool PtInRect(const RECT& r, POINT p);
bool IntersectRect(RECT& out, const RECT& a, const RECT& b);
bool UnionRect(RECT& out, const RECT& a, const RECT& b);
void OffsetRect(RECT& r, int dx, int dy);
void InflateRect(RECT& r, int dx, int dy);
bool EqualRect(const RECT& a, const RECT& b);
void SetRect(RECT& r, int left, int top, int right, int bottom);

}  // namespace platform
