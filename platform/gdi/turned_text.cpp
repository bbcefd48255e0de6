// Text at any escapement and text in paths: glyphs turned by FreeType's
// outline transform and rendered one by one, and glyph outlines flattened
// into the figures of an open path.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>

#include "platform/gdi/raster.h"
#include "platform/gdi/scan.h"
#include "platform/gdi/text_impl.h"

namespace platform::gdi {

namespace {

FT_Matrix TurnMatrix(double c, double s) {
  // FreeType's y axis points up, so a counter-clockwise turn on the screen
  // is the usual rotation matrix there.
  auto fix = [](double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); };
  return FT_Matrix{fix(c), fix(-s), fix(s), fix(c)};
}

// Loads the glyph unhinted (hinting is meant for upright text) with the
// face's synthetic styles, and turns its outline.
bool LoadTurned(FT_Face ft, bool bold, bool italic, char32_t cp, double c, double s) {
  FT_UInt index = FT_Get_Char_Index(ft, cp);
  if (FT_Load_Glyph(ft, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = ft->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  if (bold) FT_GlyphSlot_Embolden(slot);
  if (italic) FT_GlyphSlot_Oblique(slot);
  FT_Matrix m = TurnMatrix(c, s);
  FT_Outline_Transform(&slot->outline, &m);
  return true;
}

using Contours = std::vector<std::vector<std::pair<double, double>>>;

// Collects an outline's contours, curves cut into short straight pieces.
struct Flattener {
  Contours out;
  double lastX = 0, lastY = 0;

  static Flattener& Of(void* user) { return *static_cast<Flattener*>(user); }
  void Add(double x, double y) {
    // Pixels, y down.
    out.back().emplace_back(x / 64.0, -y / 64.0);
    lastX = x;
    lastY = y;
  }
  static int Steps(double length) {
    return std::clamp(static_cast<int>(length / 64.0 / 2.0), 2, 16);
  }
  static int Move(const FT_Vector* to, void* user) {
    Flattener& f = Of(user);
    f.out.emplace_back();
    f.Add(to->x, to->y);
    return 0;
  }
  static int Line(const FT_Vector* to, void* user) {
    Of(user).Add(to->x, to->y);
    return 0;
  }
  static int Conic(const FT_Vector* ctl, const FT_Vector* to, void* user) {
    Flattener& f = Of(user);
    double x0 = f.lastX, y0 = f.lastY;
    int n = Steps(std::hypot(ctl->x - x0, ctl->y - y0) + std::hypot(to->x - ctl->x, to->y - ctl->y));
    for (int i = 1; i <= n; ++i) {
      double t = static_cast<double>(i) / n, u = 1 - t;
      f.Add(u * u * x0 + 2 * u * t * ctl->x + t * t * to->x, u * u * y0 + 2 * u * t * ctl->y + t * t * to->y);
    }
    return 0;
  }
  static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    Flattener& f = Of(user);
    double x0 = f.lastX, y0 = f.lastY;
    int n = Steps(std::hypot(c1->x - x0, c1->y - y0) + std::hypot(c2->x - c1->x, c2->y - c1->y) +
                  std::hypot(to->x - c2->x, to->y - c2->y));
    for (int i = 1; i <= n; ++i) {
      double t = static_cast<double>(i) / n, u = 1 - t;
      f.Add(u * u * u * x0 + 3 * u * u * t * c1->x + 3 * u * t * t * c2->x + t * t * t * to->x,
            u * u * u * y0 + 3 * u * u * t * c1->y + 3 * u * t * t * c2->y + t * t * t * to->y);
    }
    return 0;
  }
};

}  // namespace

Glyph FontFace::turnedGlyph(char32_t cp, double cosA, double sinA, double fx, double fy) {
  Glyph g;
  std::lock_guard<std::mutex> lock(mu);
  auto* ft = static_cast<FT_Face>(ftFace);
  if (!ft || !LoadTurned(ft, synthBold, synthItalic, cp, cosA, sinA)) return g;
  FT_GlyphSlot slot = ft->glyph;
  FT_Outline_Translate(&slot->outline, static_cast<FT_Pos>(std::lround(fx * 64)),
                       -static_cast<FT_Pos>(std::lround(fy * 64)));
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
  const FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y)
    std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch, g.width,
                g.coverage.begin() + static_cast<std::ptrdiff_t>(y) * g.width);
  return g;
}

Contours FontFace::outline(char32_t cp, double cosA, double sinA) {
  std::lock_guard<std::mutex> lock(mu);
  auto* ft = static_cast<FT_Face>(ftFace);
  if (!ft || !LoadTurned(ft, synthBold, synthItalic, cp, cosA, sinA)) return {};
  FT_Outline_Funcs funcs{};
  funcs.move_to = &Flattener::Move;
  funcs.line_to = &Flattener::Line;
  funcs.conic_to = &Flattener::Conic;
  funcs.cubic_to = &Flattener::Cubic;
  Flattener f;
  FT_Outline_Decompose(&ft->glyph->outline, &funcs, &f);
  return std::move(f.out);
}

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
  std::pair<double, double> at(double u, double v) const {
    return {X + u * d.c + v * d.s, Y - u * d.s + v * d.c};
  }
  // The band [u0, u1) x [v0, v1) as a polygon.
  std::vector<TPoint> band(double u0, double v0, double u1, double v1) const {
    std::vector<TPoint> pts;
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
  std::uint32_t d = ReadPixel(s, x, y), out = 0;
  for (int sh = 0; sh < 24; sh += 8) {
    int dc = (d >> sh) & 0xFF, cc = (color >> sh) & 0xFF;
    out |= static_cast<std::uint32_t>(dc + ((cc - dc) * static_cast<int>(cov) + 127) / 255) << sh;
  }
  WritePixel(s, x, y, out);
}

}  // namespace

int DrawTurnedRun(DCObj& dc, int x, int y, const char32_t* cps, const std::vector<int>& adv,
                  const RunOptions& opt) {
  int width = 0;
  for (int a : adv) width += a;
  Surface* s = dc.target();
  if (!s) return width;
  ResolvedFont& font = FontOf(dc);
  FontFace& face = *font.face;
  TextFrame frame{double(x + dc.dx()), double(y + dc.dy()), DirectionOf(font.escapement)};
  Region clip = dc.effectiveClip();
  if (opt.clip) {
    TRect c = *opt.clip;
    OffsetRect(&c, dc.dx(), dc.dy());
    clip.intersect(c);
  }
  if (opt.opaque)
    FillPolygon(*s, clip, frame.band(0, 0, width, face.ascent + face.descent), ToPixel(dc.st.bkColor));
  std::uint32_t color = ToPixel(dc.st.textColor);
  int pen = 0;
  for (std::size_t i = 0; i < adv.size(); ++i) {
    char32_t cp = cps[i];
    int advance = adv[i];
    if (cp == '\r' || cp == '\n') {
      pen += advance;
      continue;
    }
    auto [ox, oy] = frame.at(pen, face.ascent);
    pen += advance;
    double ix = std::floor(ox), iy = std::floor(oy);
    Glyph g = face.turnedGlyph(cp, frame.d.c, frame.d.s, ox - ix, oy - iy);
    if (g.width <= 0 || g.height <= 0) continue;
    TRect dr{static_cast<int>(ix) + g.left, static_cast<int>(iy) - g.top, 0, 0};
    dr.Right = dr.Left + g.width;
    dr.Bottom = dr.Top + g.height;
    int nboxes = 0;
    const pixman_box32_t* boxes = clip.boxes(&nboxes);
    for (int b = 0; b < nboxes; ++b) {
      int bx0 = std::max(dr.Left, boxes[b].x1), bx1 = std::min(dr.Right, boxes[b].x2);
      int by0 = std::max(dr.Top, boxes[b].y1), by1 = std::min(dr.Bottom, boxes[b].y2);
      for (int py = by0; py < by1; ++py)
        for (int px = bx0; px < bx1; ++px) {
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
        if (f.points.empty() || !(f.points.back() == p)) f.points.push_back(p);
      }
      if (f.points.size() > 1 && f.points.front() == f.points.back()) f.points.pop_back();
      if (f.points.size() >= 2) figures.push_back(std::move(f));
    }
  }
  for (const Band& b : Decorations(font, adv, dc.st.charExtra, opt))
    figures.push_back({frame.band(b.u0, b.v0, b.u1, b.v1), true});
  return pen;
}

}  // namespace platform::gdi
