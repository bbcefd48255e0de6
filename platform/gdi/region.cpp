// Region objects: creation, combination, queries, painting regions, and
// the hand-over of region values.
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/scan.h"

namespace platform {
namespace gdi {
namespace {

// Creates, combines, queries and paints region objects. The creators build a Region value, from a
// rectangle or by scanning a shape, and register it under a new handle; the other calls look the
// object up by handle and read, change or replace its value, failing when the lookup does.
// Painting also needs a DC with a target surface: the region is moved from logical to surface
// coordinates, cut to the DC's effective clip and handed to the raster fills.
HRGN NewRegion(Region r) {
  auto o = std::make_shared<RegionObj>();
  o->rgn = std::move(r);
  return reinterpret_cast<HRGN>(Register(o));
}

// Accepts corners in any order: (10, 20, 5, 8) becomes (5, 8, 10, 20).
TRect Ordered(int l, int t, int r, int b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  return {l, t, r, b};
}

// A region given in the DC's logical coordinates, moved onto the surface and
// clipped.
Region OnSurface(DCObj& dc, const Region& logical) {
  Region r = logical;
  // The move comes first because the clip is in surface coordinates. It works on a copy, so the
  // caller's region stays put.
  r.offset(dc.dx(), dc.dy());
  r.intersect(dc.effectiveClip());
  return r;
}

}  // namespace

HRGN MakeRgn(Region value) { return NewRegion(std::move(value)); }

bool CopyRgnValue(HRGN rgn, Region& out) {
  auto r = GetRegion(rgn);
  // On failure out is left untouched.
  if (!r) return false;
  out = r->rgn;
  return true;
}

bool SetRgnValue(HRGN rgn, const Region& value) {
  auto r = GetRegion(rgn);
  if (!r) return false;
  r->rgn = value;
  return true;
}

}  // namespace gdi

using namespace gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return NewRegion(Region(Ordered(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const TRect* r) {
  return r ? CreateRectRgn(r->Left, r->Top, r->Right, r->Bottom) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  TRect r = Ordered(left, top, right, bottom);
  // An empty rectangle still gives a valid handle, to an empty region, and not null.
  if (IsRectEmpty(&r)) return NewRegion(Region());
  // As on the platform, elliptic and rounded regions leave out one more
  // column and row at the right and bottom than the shapes drawn in the
  // same rectangle; callers add one to get the drawn shape's area.
  return NewRegion(ScanEllipse(r.Left, r.Top, r.Right - 1, r.Bottom - 1));
}

HRGN CreateEllipticRgnIndirect(const TRect* r) {
  return r ? CreateEllipticRgn(r->Left, r->Top, r->Right, r->Bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h) {
  TRect r = Ordered(left, top, right, bottom);
  if (IsRectEmpty(&r)) return NewRegion(Region());
  return NewRegion(ScanRoundRect(r.Left, r.Top, r.Right - 1, r.Bottom - 1, w, h));
}

HRGN CreatePolygonRgn(const TPoint* pts, int count, int fillMode) {
  if (!pts || count < 2) return nullptr;
  // The address of count stands in for a list of one polygon's point count.
  return NewRegion(ScanPolygon(pts, &count, 1, fillMode));
}

HRGN CreatePolyPolygonRgn(const TPoint* pts, const int* counts, int polys, int fillMode) {
  if (!pts || !counts || polys < 1) return nullptr;
  return NewRegion(ScanPolygon(pts, counts, polys, fillMode));
}

bool SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  auto r = GetRegion(rgn);
  if (!r) return false;
  r->rgn = Region(Ordered(left, top, right, bottom));
  return true;
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  auto d = GetRegion(dst);
  auto ra = GetRegion(a);
  if (!d || !ra) return ERROR;
  // Handled before b is looked up, so a copy may pass no second region.
  if (mode == RGN_COPY) {
    d->rgn = ra->rgn;
    return d->rgn.complexity();
  }
  auto rb = GetRegion(b);
  if (!rb) return ERROR;
  // With other modes ruled out here, the default case below can only mean RGN_DIFF.
  if (mode < RGN_AND || mode > RGN_DIFF) return ERROR;
  // Combining into the first operand works in place: no copy of a region
  // that grows rectangle by rectangle.
  Region copy;
  // When the target is also the second operand, the result is built in a copy, so that operand
  // keeps its value until the operation is done.
  const bool inPlace = d == ra && d != rb;
  if (!inPlace) copy = ra->rgn;
  Region& out = inPlace ? d->rgn : copy;
  switch (mode) {
    case RGN_AND: out.intersect(rb->rgn); break;
    case RGN_OR: out.unite(rb->rgn); break;
    case RGN_XOR: out.xorWith(rb->rgn); break;
    default: out.subtract(rb->rgn); break;
  }
  if (!inPlace) d->rgn = std::move(copy);
  return d->rgn.complexity();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  auto r = GetRegion(rgn);
  if (!r) return ERROR;
  r->rgn.offset(dx, dy);
  return r->rgn.complexity();
}

int GetRgnBox(HRGN rgn, TRect* out) {
  auto r = GetRegion(rgn);
  if (!r || !out) return ERROR;
  *out = r->rgn.box();
  return r->rgn.complexity();
}

bool EqualRgn(HRGN a, HRGN b) {
  auto ra = GetRegion(a), rb = GetRegion(b);
  // Two invalid handles do not count as equal.
  return ra && rb && ra->rgn.equals(rb->rgn);
}

bool PtInRegion(HRGN rgn, int x, int y) {
  auto r = GetRegion(rgn);
  return r && r->rgn.contains(x, y);
}

bool RectInRegion(HRGN rgn, const TRect* rc) {
  auto r = GetRegion(rgn);
  if (!r || !rc) return false;
  Region t(Ordered(rc->Left, rc->Top, rc->Right, rc->Bottom));
  t.intersect(r->rgn);
  return !t.empty();
}

int GetRegionRects(HRGN rgn, TRect* out, int max) {
  auto r = GetRegion(rgn);
  if (!r) return 0;
  int n = 0;
  const pixman_box32_t* b = r->rgn.boxes(&n);
  // The full count is returned whatever max is: five rectangles with max 3 store three and return
  // 5. A null out just asks for the count.
  if (out)
    for (int i = 0; i < n && i < max; ++i) out[i] = {b[i].x1, b[i].y1, b[i].x2, b[i].y2};
  return n;
}

bool FillRgn(HDC hdc, HRGN rgn, HBRUSH br) {
  DCObj* dc = gdi::DCFrom(hdc);
  auto r = GetRegion(rgn);
  auto b = GetBrush(br);
  Surface* s = dc ? dc->target() : nullptr;
  if (!s || !r || !b) return false;
  const Region& clip = dc->effectiveClip();
  // A clip of one rectangle is the same as its box, so the region's boxes can be moved and cut one
  // by one as they are filled. An empty clip has an empty box, which cuts everything away.
  if (clip.count() <= 1)
    FillMovedRegionRop3(*s, r->rgn, dc->dx(), dc->dy(), clip.box(), MakePaint(*dc, b.get()), 0xF0);
  else
    FillRegionRop3(*s, OnSurface(*dc, r->rgn), MakePaint(*dc, b.get()), 0xF0);
  return true;
}

bool PaintRgn(HDC hdc, HRGN rgn) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  return FillRgn(hdc, rgn, HandleOf<HBRUSH>(*dc->st.brush));
}

bool InvertRgn(HDC hdc, HRGN rgn) {
  DCObj* dc = gdi::DCFrom(hdc);
  auto r = GetRegion(rgn);
  Surface* s = dc ? dc->target() : nullptr;
  if (!s || !r) return false;
  // Code 0x55 inverts the destination and ignores the pattern, so an empty Paint is enough.
  FillRegionRop3(*s, OnSurface(*dc, r->rgn), Paint(), 0x55);
  return true;
}

bool FrameRgn(HDC hdc, HRGN rgn, HBRUSH br, int w, int h) {
  DCObj* dc = gdi::DCFrom(hdc);
  auto r = GetRegion(rgn);
  auto b = GetBrush(br);
  Surface* s = dc ? dc->target() : nullptr;
  if (!s || !r || !b || w < 0 || h < 0) return false;
  // The frame is the region less the region shrunk by w and h.
  Region inner = r->rgn;
  // Every shift up to w is intersected, not just the last, so that gaps narrower than w also count
  // as edges. A span 0 to 10 with w = 2 shrinks to 1 to 9, then 2 to 8.
  for (int i = 1; i <= w; ++i) {
    Region a = r->rgn, c = r->rgn;
    a.offset(i, 0);
    c.offset(-i, 0);
    inner.intersect(a);
    inner.intersect(c);
  }
  for (int i = 1; i <= h; ++i) {
    Region a = r->rgn, c = r->rgn;
    a.offset(0, i);
    c.offset(0, -i);
    inner.intersect(a);
    inner.intersect(c);
  }
  Region frame = r->rgn;
  // With w and h both 0, inner is the whole region, so the frame is empty and the call succeeds
  // without painting.
  frame.subtract(inner);
  FillRegionRop3(*s, OnSurface(*dc, frame), MakePaint(*dc, b.get()), 0xF0);
  return true;
}

}  // namespace platform
