// Times the graphics layer's fills, blits, text and polygon filling on a
// full-HD 32-bit DIB, and the hand-over of regions, and prints each as a
// ratio to a plain reference doing the same amount of work.
#include "bench/common/bench_timing.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/region_impl.h"
#include "platform/gdi/text.h"

using namespace platform;

namespace {

constexpr int W = 1920, H = 1080;

struct Dib {
  HDC dc;
  HBITMAP bmp;
  std::uint32_t* bits;
  Dib() {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), W, -H, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* p = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<std::uint32_t*>(p);
    SelectObject(dc, bmp);
  }
};

// The polygon as pixman trapezoids, non-zero winding: in each band between
// two vertex heights the crossing edges, ordered by x, pair up where the
// winding number leaves and returns to zero.
std::vector<pixman_trapezoid_t> Trapezoids(const std::vector<TPoint>& poly) {
  struct Edge {
    TPoint a, b;
    int dir;
  };
  std::vector<Edge> edges;
  std::vector<int> ys;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    TPoint a = poly[i], b = poly[(i + 1) % poly.size()];
    ys.push_back(a.Y);
    if (a.Y < b.Y) edges.push_back({a, b, 1});
    else if (a.Y > b.Y) edges.push_back({b, a, -1});
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.a.Y < r.a.Y; });
  auto fixed = [](int v) { return pixman_int_to_fixed(v); };
  auto line = [&](const Edge& e) {
    return pixman_line_fixed_t{{fixed(e.a.X), fixed(e.a.Y)}, {fixed(e.b.X), fixed(e.b.Y)}};
  };
  std::vector<pixman_trapezoid_t> traps;
  std::vector<std::pair<double, const Edge*>> crossing;
  std::size_t next = 0;
  std::vector<const Edge*> active;
  for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
    int top = ys[k], bottom = ys[k + 1];
    double mid = (top + bottom) / 2.0;
    while (next < edges.size() && edges[next].a.Y <= top) active.push_back(&edges[next++]);
    active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->b.Y <= top; }),
                 active.end());
    crossing.clear();
    for (const Edge* e : active)
      crossing.push_back({e->a.X + (mid - e->a.Y) * (e->b.X - e->a.X) / (e->b.Y - e->a.Y), e});
    std::sort(crossing.begin(), crossing.end());
    int wind = 0;
    const Edge* left = nullptr;
    for (auto& [x, e] : crossing) {
      int before = wind;
      wind += e->dir;
      if (before == 0) left = e;
      else if (wind == 0) traps.push_back({fixed(top), fixed(bottom), line(*left), line(*e)});
    }
  }
  return traps;
}

}  // namespace

int main() {
  Dib a, b;
  const std::size_t bytes = std::size_t{W} * H * 4;
  pixman_image_t* pa = pixman_image_create_bits(PIXMAN_x8r8g8b8, W, H, a.bits, W * 4);
  pixman_image_t* pb = pixman_image_create_bits(PIXMAN_x8r8g8b8, W, H, b.bits, W * 4);
  std::vector<std::uint32_t> scratch(std::size_t{W} * H);
  std::printf("Graphics layer benchmark, %dx%d 32-bit DIB (best of several runs)\n", W, H);

  // Solid fill.
  HBRUSH red = CreateSolidBrush(RGB(200, 30, 30));
  TRect all{0, 0, W, H};
  double fill = bench::BestMilliseconds(20, [&] { FillRect(a.dc, &all, red); });
  double memsetT = bench::BestMilliseconds(20, [&] { std::memset(a.bits, 0x5A, bytes); });
  double pfill = bench::BestMilliseconds(20, [&] { pixman_fill(a.bits, W, 32, 0, 0, W, H, 0x00C81E1E); });
  bench::ReportRatio("FillRect solid, full HD", fill, "memset", memsetT);
  bench::ReportRatio("FillRect solid, full HD", fill, "pixman_fill", pfill);

  // Blits.
  double blit = bench::BestMilliseconds(20, [&] { BitBlt(b.dc, 0, 0, W, H, a.dc, 0, 0, SRCCOPY); });
  double memcpyT = bench::BestMilliseconds(20, [&] { std::memcpy(b.bits, a.bits, bytes); });
  double comp = bench::BestMilliseconds(20, [&] {
    pixman_image_composite32(PIXMAN_OP_SRC, pa, nullptr, pb, 0, 0, 0, 0, 0, 0, W, H);
  });
  bench::ReportRatio("BitBlt SRCCOPY, full HD", blit, "memcpy", memcpyT);
  bench::ReportRatio("BitBlt SRCCOPY, full HD", blit, "pixman composite SRC", comp);
  std::uint16_t rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  HBITMAP patBmp = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH pat = CreatePatternBrush(patBmp);
  SelectObject(b.dc, pat);
  double rop3 = bench::BestMilliseconds(10, [&] { BitBlt(b.dc, 0, 0, W, H, a.dc, 0, 0, 0x00B8074A); });
  bench::ReportRatio("BitBlt 0xB8074A with 8x8 pattern, full HD", rop3, "memcpy", memcpyT);
  bench::ReportRatio("BitBlt 0xB8074A with 8x8 pattern, full HD", rop3, "pixman composite SRC", comp);

  // 10 000 glyphs of 8-point Cyrillic text.
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  SelectObject(a.dc, font);
  SetBkMode(a.dc, TRANSPARENT);
  const char* line = "Маршрут городской расширенный, остановка Центральная площадь №";  // 62 letters
  const int perLine = 62, lines = 10000 / perLine + 1;
  TEXTMETRIC tm;
  GetTextMetrics(a.dc, &tm);
  const auto drawLines = [&] {
    for (int i = 0; i < lines; ++i) TextOut(a.dc, 4 + (i / 70) * 400, (i % 70) * tm.tmHeight, line, -1);
  };
  double text = bench::BestMilliseconds(10, drawLines);
  // Reference: compositing as many glyph-sized coverage masks with pixman.
  int gw = std::max<int>(1, tm.tmAveCharWidth), gh = tm.tmHeight;
  std::vector<std::uint8_t> cov(static_cast<std::size_t>(gw + 3) / 4 * 4 * gh, 128);
  pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, gw, gh,
                                                  reinterpret_cast<std::uint32_t*>(cov.data()),
                                                  (gw + 3) / 4 * 4);
  pixman_color_t black = {0, 0, 0, 0xFFFF};
  pixman_image_t* solid = pixman_image_create_solid_fill(&black);
  const auto compositeMasks = [&] {
    for (int i = 0; i < lines * perLine; ++i)
      pixman_image_composite32(PIXMAN_OP_OVER, solid, mask, pa, 0, 0, 0, 0, (i * gw) % (W - gw),
                               (i / (W / gw)) % (H - gh), gw, gh);
  };
  double glyphRef = bench::BestMilliseconds(10, compositeMasks);
  bench::ReportRatio("TextOut 10 000 Cyrillic glyphs, 8 pt", text, "pixman OVER of as many A8 masks", glyphRef);
  // The same lines drawn onto a fill made anew each time, as a repainted
  // cell draws its text (above, each time after the first draws over the
  // text before); the reference makes the same fill.
  const TRect textArea{0, 0, W, 70 * tm.tmHeight};
  double onFill = bench::BestMilliseconds(10, [&] {
    FillRect(a.dc, &textArea, red);
    drawLines();
  });
  double onFillRef = bench::BestMilliseconds(10, [&] {
    FillRect(a.dc, &textArea, red);
    compositeMasks();
  });
  bench::ReportRatio("TextOut 10 000 glyphs onto a fresh fill, 8 pt", onFill, "the fill, pixman OVER of the masks",
                     onFillRef);

  // An end ellipsis on a long single line, as a grid cell with a memo text
  // draws it; the reference measures the whole text once.
  std::string memo(100000, 'x');
  TRect cell{0, 0, 200, tm.tmHeight};
  double ellipsis = bench::BestMilliseconds(5, [&] { DrawText(a.dc, memo.c_str(), -1, &cell, DT_SINGLELINE | DT_END_ELLIPSIS); });
  TSize memoSize;
  double measure = bench::BestMilliseconds(5, [&] { GetTextExtentPoint32(a.dc, memo.c_str(), -1, &memoSize); });
  bench::ReportRatio("DrawText END_ELLIPSIS, 100 000 characters", ellipsis, "GetTextExtentPoint32 of the text", measure);

  // A 1000-point polygon: scan conversion and fill.
  std::vector<TPoint> poly;
  for (int i = 0; i < 1000; ++i) {
    double t = i * 2 * 3.14159265358979 / 1000;
    double r = (i % 2) ? 500 : 300;
    poly.push_back({960 + static_cast<int>(r * std::cos(t)), 540 + static_cast<int>(r * std::sin(t))});
  }
  SelectObject(a.dc, red);
  SelectObject(a.dc, GetStockObject(NULL_PEN));
  double polyT = bench::BestMilliseconds(10, [&] {
    HRGN rgn = CreatePolygonRgn(poly.data(), 1000, WINDING);
    FillRgn(a.dc, rgn, red);
    DeleteObject(rgn);
  });
  double polygonT = bench::BestMilliseconds(10, [&] { Polygon(a.dc, poly.data(), 1000); });
  // The same polygon rasterised by pixman: its trapezoids composited through
  // a one-bit mask (no antialiasing), as a pixman user would draw it.
  pixman_color_t brushColor = {0xC8C8, 0x1E1E, 0x1E1E, 0xFFFF};
  pixman_image_t* brushFill = pixman_image_create_solid_fill(&brushColor);
  std::vector<pixman_trapezoid_t> traps = Trapezoids(poly);
  double trapsT = bench::BestMilliseconds(10, [&] {
    pixman_composite_trapezoids(PIXMAN_OP_OVER, brushFill, pa, PIXMAN_a1, 0, 0, 0, 0,
                                static_cast<int>(traps.size()), traps.data());
  });
  double tessT = bench::BestMilliseconds(10, [&] {
    std::vector<pixman_trapezoid_t> t = Trapezoids(poly);
    pixman_composite_trapezoids(PIXMAN_OP_OVER, brushFill, pa, PIXMAN_a1, 0, 0, 0, 0,
                                static_cast<int>(t.size()), t.data());
  });
  bench::ReportRatio("CreatePolygonRgn + FillRgn, 1000 points", polyT, "pixman trapezoids, 1-bit mask", trapsT);
  bench::ReportRatio("Polygon (null pen), 1000 points", polygonT, "pixman trapezoids, 1-bit mask", trapsT);
  bench::ReportRatio("Polygon (null pen), 1000 points", polygonT, "the same, trapezoids made each time", tessT);
  std::printf("(%zu trapezoids)\n", traps.size());
  pixman_image_unref(brushFill);

  pixman_image_unref(mask);
  pixman_image_unref(solid);
  pixman_image_unref(pa);
  pixman_image_unref(pb);
  return 0;
}
