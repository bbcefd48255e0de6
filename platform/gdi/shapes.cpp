// Lines and shapes with the platform's pixel rules: a line leaves out its
// last point, a rectangle or ellipse leaves out its right and bottom edges,
// interiors and pens combine with the DC's binary raster operation.
#include <algorithm>
#include <cmath>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/scan.h"

namespace platform {
namespace gdi {
namespace {

struct PenInfo {
  bool none = true;
  std::uint32_t color = 0;
  int width = 1;
  UINT style = PS_SOLID;
};

PenInfo PenOf(DCObj& dc) {
  PenInfo p;
  const PenObj& pen = *dc.st.pen;
  if (pen.style == PS_NULL) return p;
  p.none = false;
  p.color = ToPixel(pen.dcPen ? dc.st.dcPenColor : pen.color);
  p.width = std::max(1, pen.width);
  p.style = pen.style;
  return p;
}

constexpr long long LineLimit = 1 << 20;

// Dash lengths of the cosmetic styled pens, on then off alternately.
const std::vector<int>& DashesOf(UINT style) {
  static const std::vector<int> none, dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
      dashDotDot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return none;
  }
}

// Visits the points of a line (Bresenham), the last one only when asked.
template <typename F>
void WalkLine(int x0, int y0, int x1, int y1, bool withLast, F&& visit) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy, x = x0, y = y0;
  while (x != x1 || y != y1) {
    visit(x, y);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  if (withLast) visit(x1, y1);
}

// Draws pen strokes on one DC; keeps the dash position across the segments
// of one call.
class Stroker {
 public:
  explicit Stroker(DCObj& dc) : dc_(dc), pen_(PenOf(dc)), s_(dc.target()) {
    dashes_ = &DashesOf(pen_.style);
    if (pen_.width > 1) dashes_ = &DashesOf(PS_SOLID);
  }
  bool ok() const { return s_ != nullptr; }
  // The next segment starts a line of its own: its dashes begin afresh.
  void Restart() {
    dashIndex_ = 0;
    dashPos_ = 0;
  }

  // A segment in logical coordinates, its end point left out.
  void Segment(TPoint a, TPoint b) {
    if (pen_.none || !s_) return;
    // Far-away ends are pulled in so a wild coordinate cannot make the walk
    // along the line endless; every surface lies well inside the limit.
    auto near = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -LineLimit, LineLimit)); };
    int x0 = near(static_cast<long long>(a.X) + dc_.dx()), y0 = near(static_cast<long long>(a.Y) + dc_.dy());
    int x1 = near(static_cast<long long>(b.X) + dc_.dx()), y1 = near(static_cast<long long>(b.Y) + dc_.dy());
    if (pen_.width > 1) {
      Wide(x0, y0, x1, y1);
      return;
    }
    if (dashes_->empty() && (y0 == y1 || x0 == x1)) {
      // Straight solid lines are filled as thin rectangles.
      if (x0 == x1 && y0 == y1) return;
      TRect r = y0 == y1 ? (x0 < x1 ? TRect{x0, y0, x1, y0 + 1} : TRect{x1 + 1, y0, x0 + 1, y0 + 1})
                         : (y0 < y1 ? TRect{x0, y0, x0 + 1, y1} : TRect{x0, y1 + 1, x0 + 1, y0 + 1});
      FillRectRop2(*s_, dc_.effectiveClip(), r, SolidPaint(pen_.color), dc_.st.rop2);
      return;
    }
    WalkLine(x0, y0, x1, y1, false, [this](int x, int y) { Plot(x, y); });
  }

 private:
  void Plot(int x, int y) {
    bool on = true;
    if (!dashes_->empty()) {
      on = (dashIndex_ % 2) == 0;
      if (++dashPos_ >= (*dashes_)[dashIndex_]) {
        dashPos_ = 0;
        dashIndex_ = (dashIndex_ + 1) % static_cast<int>(dashes_->size());
      }
    }
    std::uint32_t c = pen_.color;
    if (!on) {
      if (dc_.st.bkMode != OPAQUE) return;
      c = ToPixel(dc_.st.bkColor);
    }
    if (x < 0 || y < 0 || x >= s_->width || y >= s_->height) return;
    if (!dc_.effectiveClip().contains(x, y)) return;
    WritePixel(*s_, x, y, Rop2(dc_.st.rop2, c, ReadPixel(*s_, x, y)));
  }

  // A wide pen: a round brush of the pen's width moved along the line.
  void Wide(int x0, int y0, int x1, int y1) {
    int w = pen_.width;
    double r = w / 2.0;
    std::vector<pixman_box32_t> boxes;
    TRect reach = dc_.effectiveClip().box();
    InflateRect(&reach, w, w);
    auto stamp = [&](int cx, int cy) {
      if (!PtInRect(&reach, {cx, cy})) return;
      for (int j = 0; j < w; ++j) {
        double dy = j + 0.5 - r;
        double hw = std::sqrt(std::max(0.0, r * r - dy * dy));
        int a = static_cast<int>(std::floor(cx + 0.5 - hw + 0.5));
        int b = static_cast<int>(std::floor(cx + 0.5 + hw + 0.5));
        if (a < b) boxes.push_back({a, cy - w / 2 + j, b, cy - w / 2 + j + 1});
      }
    };
    WalkLine(x0, y0, x1, y1, true, stamp);
    Region area = Region::FromRects(boxes);
    area.intersect(dc_.effectiveClip());
    FillRegionRop2(*s_, area, SolidPaint(pen_.color), dc_.st.rop2);
  }

  DCObj& dc_;
  PenInfo pen_;
  Surface* s_;
  const std::vector<int>* dashes_;
  int dashIndex_ = 0;
  int dashPos_ = 0;
};

// A region shrunk by n pixels from every side.
Region Eroded(const Region& r, int n) {
  Region out = r;
  for (int i = 1; i <= n; ++i) {
    for (auto [dx, dy] : {std::pair{i, 0}, std::pair{-i, 0}, std::pair{0, i}, std::pair{0, -i}}) {
      Region m = r;
      m.offset(dx, dy);
      out.intersect(m);
    }
  }
  return out;
}

// Fills a closed shape given as a region in device coordinates, with the
// pen's outline inside it and the brush in the rest.
void FillShape(DCObj& dc, Surface& s, const Region& shape, bool withPen) {
  PenInfo pen = PenOf(dc);
  Paint brush = MakePaint(dc, dc.st.brush.get());
  const Region& clip = dc.effectiveClip();
  if (!withPen || pen.none) {
    Region a = shape;
    a.intersect(clip);
    FillRegionRop2(s, a, brush, dc.st.rop2);
    return;
  }
  Region inner = Eroded(shape, pen.width);
  Region outline = shape;
  outline.subtract(inner);
  inner.intersect(clip);
  outline.intersect(clip);
  FillRegionRop2(s, inner, brush, dc.st.rop2);
  FillRegionRop2(s, outline, SolidPaint(pen.color), dc.st.rop2);
}

TRect Normal(int l, int t, int r, int b) {
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  return {l, t, r, b};
}

HBRUSH BrushArg(HBRUSH br) {
  // The platform accepts a system colour index plus one in place of a brush.
  auto v = reinterpret_cast<std::uintptr_t>(br);
  if (v >= 1 && v <= static_cast<std::uintptr_t>(SystemColorCount))
    return GetSysColorBrush(static_cast<int>(v) - 1);
  return br;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

bool MoveToEx(HDC hdc, int x, int y, TPoint* old) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  if (old) *old = dc->st.curPos;
  dc->st.curPos = {x, y};
  if (PathRecording(*dc)) PathMoveTo(*dc, {x, y});
  return true;
}

bool LineTo(HDC hdc, int x, int y) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc) return false;
  if (PathRecording(*dc)) {
    PathLineTo(*dc, {x, y});
    dc->st.curPos = {x, y};
    return true;
  }
  Stroker st(*dc);
  st.Segment(dc->st.curPos, {x, y});
  dc->st.curPos = {x, y};
  return st.ok();
}

bool Polyline(HDC hdc, const TPoint* pts, int count) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc || !pts || count < 2) return false;
  if (PathRecording(*dc)) {
    PathMoveTo(*dc, pts[0]);
    for (int i = 1; i < count; ++i) PathLineTo(*dc, pts[i]);
    return true;
  }
  Stroker st(*dc);
  for (int i = 0; i + 1 < count; ++i) st.Segment(pts[i], pts[i + 1]);
  return st.ok();
}

bool PolylineTo(HDC hdc, const TPoint* pts, int count) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc || !pts || count < 1) return false;
  if (PathRecording(*dc)) {
    for (int i = 0; i < count; ++i) PathLineTo(*dc, pts[i]);
    dc->st.curPos = pts[count - 1];
    return true;
  }
  Stroker st(*dc);
  TPoint cur = dc->st.curPos;
  for (int i = 0; i < count; ++i) {
    st.Segment(cur, pts[i]);
    cur = pts[i];
  }
  dc->st.curPos = cur;
  return st.ok();
}

bool PolyPolyline(HDC hdc, const TPoint* pts, const DWORD* counts, int polys) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc || !pts || !counts) return false;
  if (PathRecording(*dc)) {
    for (int k = 0; k < polys; ++k) {
      if (counts[k] >= 2) Polyline(hdc, pts, static_cast<int>(counts[k]));
      pts += counts[k];
    }
    return true;
  }
  // A grid's lines come by the hundred: one stroker draws them all, each
  // polyline dashed as if drawn alone.
  Stroker st(*dc);
  for (int k = 0; k < polys; ++k) {
    if (counts[k] >= 2) {
      st.Restart();
      for (DWORD i = 0; i + 1 < counts[k]; ++i) st.Segment(pts[i], pts[i + 1]);
    }
    pts += counts[k];
  }
  return true;
}

bool PolyPolygon(HDC hdc, const TPoint* pts, const int* counts, int polys) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (dc && pts && counts && PathRecording(*dc)) {
    for (int k = 0; k < polys; ++k) {
      PathPolygon(*dc, pts, counts[k]);
      pts += counts[k];
    }
    return true;
  }
  Surface* s = dc ? dc->target() : nullptr;
  if (!s || !pts || !counts || polys < 1) return false;
  int ox = dc->dx(), oy = dc->dy();
  int total = 0;
  for (int k = 0; k < polys; ++k) total += counts[k];
  std::vector<TPoint> dev(pts, pts + total);
  for (TPoint& p : dev) p = {p.X + ox, p.Y + oy};
  // The spans are filled as they are, without building a region of them.
  RowSpans rows = ScanPolygonRows(dev.data(), counts, polys, dc->st.polyFillMode);
  Paint brush = MakePaint(*dc, dc->st.brush.get());
  FillSpansRop2(*s, dc->effectiveClip(), rows, brush, dc->st.rop2);
  Stroker st(*dc);
  const TPoint* p = pts;
  for (int k = 0; k < polys; ++k) {
    int n = counts[k];
    for (int i = 0; i < n; ++i) st.Segment(p[i], p[(i + 1) % n]);
    p += n;
  }
  return true;
}

bool Polygon(HDC hdc, const TPoint* pts, int count) {
  if (count < 2) return false;
  return PolyPolygon(hdc, pts, &count, 1);
}

namespace {

// Rectangle, Ellipse and RoundRect: the shape fits the rectangle with a thin
// pen (or an inside-frame pen); without a pen it is one pixel smaller to the
// right and bottom.
template <typename Scan>
bool ClosedShape(HDC hdc, int left, int top, int right, int bottom, Scan&& scan) {
  DCObj* dc = gdi::DCFrom(hdc);
  Surface* s = dc ? dc->target() : nullptr;
  if (!s) return false;
  TRect r = Normal(left, top, right, bottom);
  OffsetRect(&r, dc->dx(), dc->dy());
  const PenObj& p = *dc->st.pen;
  bool pen = p.style != PS_NULL;
  if (!pen) {
    --r.Right;
    --r.Bottom;
  } else if (p.width > 1 && p.style != PS_INSIDEFRAME) {
    // A wide pen is centred on the outline a thin pen would draw.
    r.Left -= (p.width - 1) / 2;
    r.Top -= (p.width - 1) / 2;
    r.Right += p.width / 2;
    r.Bottom += p.width / 2;
  }
  if (IsRectEmpty(&r)) return true;
  FillShape(*dc, *s, scan(r), pen);
  return true;
}

}  // namespace

bool Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (dc && PathRecording(*dc)) {
    const TPoint corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    PathPolygon(*dc, corners, 4);
    return true;
  }
  return ClosedShape(hdc, left, top, right, bottom, [](const TRect& r) { return Region(r); });
}

bool Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return ClosedShape(hdc, left, top, right, bottom, [](const TRect& r) {
    return ScanEllipse(r.Left, r.Top, r.Right, r.Bottom);
  });
}

bool RoundRect(HDC hdc, int left, int top, int right, int bottom, int w, int h) {
  return ClosedShape(hdc, left, top, right, bottom, [w, h](const TRect& r) {
    return ScanRoundRect(r.Left, r.Top, r.Right, r.Bottom, w, h);
  });
}

int FillRect(HDC hdc, const TRect* r, HBRUSH br) {
  DCObj* dc = gdi::DCFrom(hdc);
  const BrushObj* b = BrushFrom(BrushArg(br));
  Surface* s = dc ? dc->target() : nullptr;
  if (!s || !r || !b) return 0;
  TRect d = *r;
  OffsetRect(&d, dc->dx(), dc->dy());
  FillRectRop3(*s, dc->effectiveClip(), d, MakePaint(*dc, b), 0xF0);
  return 1;
}

int FrameRect(HDC hdc, const TRect* r, HBRUSH br) {
  DCObj* dc = gdi::DCFrom(hdc);
  auto b = GetBrush(BrushArg(br));
  Surface* s = dc ? dc->target() : nullptr;
  if (!s || !r || !b) return 0;
  TRect d = *r;
  if (IsRectEmpty(&d)) return 1;
  OffsetRect(&d, dc->dx(), dc->dy());
  Region frame(d);
  TRect inner{d.Left + 1, d.Top + 1, d.Right - 1, d.Bottom - 1};
  if (!IsRectEmpty(&inner)) frame.subtract(Region(inner));
  frame.intersect(dc->effectiveClip());
  FillRegionRop3(*s, frame, MakePaint(*dc, b.get()), 0xF0);
  return 1;
}

bool InvertRect(HDC hdc, const TRect* r) {
  DCObj* dc = gdi::DCFrom(hdc);
  Surface* s = dc ? dc->target() : nullptr;
  if (!s || !r) return false;
  TRect d = *r;
  OffsetRect(&d, dc->dx(), dc->dy());
  FillRectRop3(*s, dc->effectiveClip(), d, Paint(), 0x55);
  return true;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c) {
  DCObj* dc = gdi::DCFrom(hdc);
  Surface* s = dc ? dc->target() : nullptr;
  if (!s) return CLR_INVALID;
  int dx = x + dc->dx(), dy = y + dc->dy();
  if (!dc->effectiveClip().contains(dx, dy)) return CLR_INVALID;
  std::uint32_t p = ToPixel(c);
  WritePixel(*s, dx, dy, p);
  return ToColorRef(Quantize(*s, p));
}

bool SetPixelV(HDC dc, int x, int y, COLORREF c) { return SetPixel(dc, x, y, c) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y) {
  DCObj* dc = gdi::DCFrom(hdc);
  Surface* s = dc ? dc->target() : nullptr;
  if (!s) return CLR_INVALID;
  int dx = x + dc->dx(), dy = y + dc->dy();
  if (!dc->effectiveClip().contains(dx, dy)) return CLR_INVALID;
  return ToColorRef(ReadPixel(*s, dx, dy));
}

COLORREF GetNearestColor(HDC hdc, COLORREF c) {
  DCObj* dc = gdi::DCFrom(hdc);
  Surface* s = dc ? dc->target() : nullptr;
  if (!s) return CLR_INVALID;
  return ToColorRef(Quantize(*s, ToPixel(c)));
}

}  // namespace platform
