// Text at any escapement and text in paths: runs of glyphs turned one by
// one, and glyph outlines added to the figures of an open path.
#include <algorithm>
#include <cmath>

#include "platform/gdi/coverage_blend.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/scan.h"
#include "platform/gdi/text_impl.h"

namespace platform::gdi {

// Places each character of a run along a baseline turned by the font's escapement. DirectionOf
// gives the cosine and sine, TextFrame maps text space to device space, and a pen adds up the
// given advances. DrawTurnedRun blends glyph coverage into the target surface, while
// RecordRunOutline appends glyph contours to the figures of the DC's path. Both take their
// underline and strike-out bands from Decorations and add them after the glyphs. Right angles have
// their own cases because cos and sin of a rounded multiple of pi can leave tiny non-zero
// remainders.
Direction DirectionOf(int escapement) {
  switch (escapement) {
    case 0: return {1, 0};
    case 900: return {0, 1};
    case 1800: return {-1, 0};
    case 2700: return {0, -1};
    default: {
      double a = escapement * M_PI / 1800.0;
      return {std::cos(a), std::sin(a)};
    }
  }
}

namespace {

// Text space (u along the baseline, v down from the reference point) to
// device space around the reference point.
struct TextFrame {
  double X, Y;
  Direction d;
  // Device y grows downward, so a positive angle lifts the baseline. At 900 (c = 0, s = 1) at(10,
  // 0) is (X, Y - 10), so the text climbs, and at(0, 5) is (X + 5, Y), so its lower side faces
  // right.
  std::pair<double, double> at(double u, double v) const {
    return {X + u * d.c + v * d.s, Y - u * d.s + v * d.c};
  }
  // The band [u0, u1) x [v0, v1) as a polygon.
  std::vector<TPoint> band(double u0, double v0, double u1, double v1) const {
    std::vector<TPoint> pts;
    // The corners go round the band in order, so the polygon does not cross itself; each is
    // rounded only after the turn.
    for (auto [u, v] : {std::pair{u0, v0}, std::pair{u1, v0}, std::pair{u1, v1}, std::pair{u0, v1}}) {
      auto [x, y] = at(u, v);
      pts.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
    }
    return pts;
  }
};

struct Band {
  double u0, v0, u1, v1;
};

// Underline, strike-out and the prefix mark of a run, in text space.
std::vector<Band> Decorations(const ResolvedFont& font, const std::vector<int>& adv, int charExtra,
                              const RunOptions& opt) {
  const FontFace& face = *font.face;
  int width = 0;
  for (int a : adv) width += a;
  std::vector<Band> out;
  if (font.underline) {
    // The baseline lies at v = ascent. underlinePos counts downward from it, strikePos below
    // counts upward.
    double v = face.ascent + face.underlinePos;
    out.push_back({0, v, double(width), v + face.underlineThick});
  }
  if (font.strikeOut) {
    double v = face.ascent - face.strikePos;
    out.push_back({0, v, double(width), v + face.underlineThick});
  }
  int n = static_cast<int>(adv.size());
  if (opt.underlineChar >= 0 && opt.underlineChar < n) {
    int u0 = 0;
    for (int i = 0; i < opt.underlineChar; ++i) u0 += adv[static_cast<std::size_t>(i)];
    // The extra spacing is taken off, so the mark ends before the gap. Advances 8, 10, 9 with
    // charExtra 2 and underlineChar 1 give a mark from 8 to 16.
    int u1 = u0 + adv[static_cast<std::size_t>(opt.underlineChar)] - charExtra;
    double v = face.ascent + face.underlinePos;
    out.push_back({double(u0), v, double(u1), v + 1});
  }
  return out;
}

void FillPolygon(Surface& s, const Region& clip, const std::vector<TPoint>& pts, std::uint32_t color) {
  int n = static_cast<int>(pts.size());
  RowSpans rows = ScanPolygonRows(pts.data(), &n, 1, WINDING);
  FillSpansRop2(s, clip, rows, SolidPaint(color), R2_COPYPEN);
}

inline void BlendPixel(Surface& s, int x, int y, std::uint32_t cov, std::uint32_t color) {
  WritePixel(s, x, y, BlendCoverage(ReadPixel(s, x, y), cov, color));
}

}  // namespace

int DrawTurnedRun(DCObj& dc, int x, int y, const char32_t* cps, const std::vector<int>& adv,
                  const RunOptions& opt) {
  int width = 0;
  for (int a : adv) width += a;
  Surface* s = dc.target();
  // Without a surface nothing is drawn, but the caller still gets the advance.
  if (!s) return width;
  ResolvedFont& font = FontOf(dc);
  FontFace& face = *font.face;
  TextFrame frame{double(x + dc.dx()), double(y + dc.dy()), DirectionOf(font.escapement)};
  Region clip = dc.effectiveClip();
  if (opt.clip) {
    TRect c = *opt.clip;
    // The clip rectangle is logical, so it needs the same offset as the frame's origin before it
    // can cut the device region.
    OffsetRect(&c, dc.dx(), dc.dy());
    clip.intersect(c);
  }
  // The background is a turned polygon too, and must be filled before the glyphs or it would cover
  // them.
  if (opt.opaque)
    FillPolygon(*s, clip, frame.band(0, 0, width, face.ascent + face.descent), ToPixel(dc.st.bkColor));
  std::uint32_t color = ToPixel(dc.st.textColor);
  int pen = 0;
  for (std::size_t i = 0; i < adv.size(); ++i) {
    char32_t cp = cps[i];
    int advance = adv[i];
    // Line breaks draw no glyph but still move the pen, which keeps later characters in step with
    // adv.
    if (cp == '\r' || cp == '\n') {
      pen += advance;
      continue;
    }
    auto [ox, oy] = frame.at(pen, face.ascent);
    pen += advance;
    // The glyph is rendered for the fraction of a pixel its origin falls on. floor keeps that
    // fraction in [0, 1) for negative positions too: -2.25 splits into -3 and 0.75.
    double ix = std::floor(ox), iy = std::floor(oy);
    Glyph g = face.turnedGlyph(cp, frame.d.c, frame.d.s, ox - ix, oy - iy);
    if (g.width <= 0 || g.height <= 0) continue;
    // g.top counts upward from the origin, hence the subtraction.
    TRect dr{static_cast<int>(ix) + g.left, static_cast<int>(iy) - g.top, 0, 0};
    dr.Right = dr.Left + g.width;
    dr.Bottom = dr.Top + g.height;
    int nboxes = 0;
    const pixman_box32_t* boxes = clip.boxes(&nboxes);
    // The boxes of a pixman region do not overlap, so no pixel of a glyph is blended twice. A box
    // that misses the glyph leaves the loops below empty.
    for (int b = 0; b < nboxes; ++b) {
      int bx0 = std::max(dr.Left, boxes[b].x1), bx1 = std::min(dr.Right, boxes[b].x2);
      int by0 = std::max(dr.Top, boxes[b].y1), by1 = std::min(dr.Bottom, boxes[b].y2);
      for (int py = by0; py < by1; ++py)
        for (int px = bx0; px < bx1; ++px) {
          // Coverage is indexed from the glyph's uncut corner, with g.width as the row length,
          // however much the clip removes.
          std::uint32_t cov = g.coverage[static_cast<std::size_t>(py - dr.Top) * g.width + (px - dr.Left)];
          if (cov) BlendPixel(*s, px, py, cov, color);
        }
    }
  }
  for (const Band& b : Decorations(font, adv, dc.st.charExtra, opt))
    FillPolygon(*s, clip, frame.band(b.u0, b.v0, b.u1, b.v1), color);
  return width;
}

int RecordRunOutline(DCObj& dc, int x, int y, const char32_t* cps, const std::vector<int>& adv,
                     const RunOptions& opt) {
  ResolvedFont& font = FontOf(dc);
  FontFace& face = *font.face;
  // Path points are kept relative to the DC origin.
  TextFrame frame{double(x + dc.st.viewportOrg.X - dc.st.windowOrg.X),
                  double(y + dc.st.viewportOrg.Y - dc.st.windowOrg.Y), DirectionOf(font.escapement)};
  auto& figures = dc.path->figures;
  int pen = 0;
  for (std::size_t i = 0; i < adv.size(); ++i) {
    char32_t cp = cps[i];
    auto [ox, oy] = frame.at(pen, face.ascent);
    pen += adv[i];
    if (cp == '\r' || cp == '\n') continue;
    for (const auto& contour : face.outline(cp, frame.d.c, frame.d.s)) {
      PathFigure f;
      f.closed = true;
      for (auto [px, py] : contour) {
        TPoint p{static_cast<int>(std::lround(ox + px)), static_cast<int>(std::lround(oy + py))};
        // Rounding can put neighbouring outline points on the same pixel, and such repeats are
        // dropped.
        if (f.points.empty() || !(f.points.back() == p)) f.points.push_back(p);
      }
      // The closed flag already joins the last point to the first, so a repeated end point is
      // removed. A contour that shrinks to one point adds no figure.
      if (f.points.size() > 1 && f.points.front() == f.points.back()) f.points.pop_back();
      if (f.points.size() >= 2) figures.push_back(std::move(f));
    }
  }
  for (const Band& b : Decorations(font, adv, dc.st.charExtra, opt))
    figures.push_back({frame.band(b.u0, b.v0, b.u1, b.v1), true});
  return pen;
}

}  // namespace platform::gdi
