// Times the graphics layer's fills, blits, text and polygon filling on a
// full-HD 32-bit DIB, and the hand-over of regions, and prints each as a
// ratio to a plain reference doing the same amount of work.
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/region_impl.h"
#include "platform/gdi/text.h"

using namespace platform;

namespace {

constexpr int W = 1920, H = 1080;

// The best of several runs, in milliseconds.
double Time(int reps, const std::function<void()>& f) {
  f();  // warm caches and glyphs
  double best = 1e30;
  for (int i = 0; i < reps; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  return best;
}

void Report(const char* name, double ours, const char* refName, double ref) {
  std::printf("%-44s %9.3f ms   %-34s %9.3f ms   ratio %6.2f\n", name, ours, refName, ref,
              ref > 0 ? ours / ref : 0.0);
}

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
  double fill = Time(20, [&] { FillRect(a.dc, &all, red); });
  double memsetT = Time(20, [&] { std::memset(a.bits, 0x5A, bytes); });
  double pfill = Time(20, [&] { pixman_fill(a.bits, W, 32, 0, 0, W, H, 0x00C81E1E); });
  Report("FillRect solid, full HD", fill, "memset", memsetT);
  Report("FillRect solid, full HD", fill, "pixman_fill", pfill);

  // Blits.
  double blit = Time(20, [&] { BitBlt(b.dc, 0, 0, W, H, a.dc, 0, 0, SRCCOPY); });
  double memcpyT = Time(20, [&] { std::memcpy(b.bits, a.bits, bytes); });
  double comp = Time(20, [&] {
    pixman_image_composite32(PIXMAN_OP_SRC, pa, nullptr, pb, 0, 0, 0, 0, 0, 0, W, H);
  });
  Report("BitBlt SRCCOPY, full HD", blit, "memcpy", memcpyT);
  Report("BitBlt SRCCOPY, full HD", blit, "pixman composite SRC", comp);
  std::uint16_t rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
  HBITMAP patBmp = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH pat = CreatePatternBrush(patBmp);
  SelectObject(b.dc, pat);
  double rop3 = Time(10, [&] { BitBlt(b.dc, 0, 0, W, H, a.dc, 0, 0, 0x00B8074A); });
  Report("BitBlt 0xB8074A with 8x8 pattern, full HD", rop3, "memcpy", memcpyT);
  Report("BitBlt 0xB8074A with 8x8 pattern, full HD", rop3, "pixman composite SRC", comp);

  // 10 000 glyphs of 8-point Cyrillic text.
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  SelectObject(a.dc, font);
  SetBkMode(a.dc, TRANSPARENT);
  const char* line = "Маршрут городской расширенный, остановка Центральная площадь №";  // 62 letters
  const int perLine = 62, lines = 10000 / perLine + 1;
  TEXTMETRIC tm;
  GetTextMetrics(a.dc, &tm);
  double text = Time(10, [&] {
    for (int i = 0; i < lines; ++i) TextOut(a.dc, 4 + (i / 70) * 400, (i % 70) * tm.tmHeight, line, -1);
  });
  // Reference: compositing as many glyph-sized coverage masks with pixman.
  int gw = std::max<int>(1, tm.tmAveCharWidth), gh = tm.tmHeight;
  std::vector<std::uint8_t> cov(static_cast<std::size_t>(gw + 3) / 4 * 4 * gh, 128);
  pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, gw, gh,
                                                  reinterpret_cast<std::uint32_t*>(cov.data()),
                                                  (gw + 3) / 4 * 4);
  pixman_color_t black = {0, 0, 0, 0xFFFF};
  pixman_image_t* solid = pixman_image_create_solid_fill(&black);
  double glyphRef = Time(10, [&] {
    for (int i = 0; i < lines * perLine; ++i)
      pixman_image_composite32(PIXMAN_OP_OVER, solid, mask, pa, 0, 0, 0, 0, (i * gw) % (W - gw),
                               (i / (W / gw)) % (H - gh), gw, gh);
  });
  Report("TextOut 10 000 Cyrillic glyphs, 8 pt", text, "pixman OVER of as many A8 masks", glyphRef);

  // An end ellipsis on a long single line, as a grid cell with a memo text
  // draws it; the reference measures the whole text once.
  std::string memo(100000, 'x');
  TRect cell{0, 0, 200, tm.tmHeight};
  double ellipsis = Time(5, [&] { DrawText(a.dc, memo.c_str(), -1, &cell, DT_SINGLELINE | DT_END_ELLIPSIS); });
  TSize memoSize;
  double measure = Time(5, [&] { GetTextExtentPoint32(a.dc, memo.c_str(), -1, &memoSize); });
  Report("DrawText END_ELLIPSIS, 100 000 characters", ellipsis, "GetTextExtentPoint32 of the text", measure);

  // A 1000-point polygon: scan conversion and fill.
  std::vector<TPoint> poly;
  for (int i = 0; i < 1000; ++i) {
    double t = i * 2 * 3.14159265358979 / 1000;
    double r = (i % 2) ? 500 : 300;
    poly.push_back({960 + static_cast<int>(r * std::cos(t)), 540 + static_cast<int>(r * std::sin(t))});
  }
  SelectObject(a.dc, red);
  SelectObject(a.dc, GetStockObject(NULL_PEN));
  double polyT = Time(10, [&] {
    HRGN rgn = CreatePolygonRgn(poly.data(), 1000, WINDING);
    FillRgn(a.dc, rgn, red);
    DeleteObject(rgn);
  });
  double polygonT = Time(10, [&] { Polygon(a.dc, poly.data(), 1000); });
  TRect box{W, H, 0, 0};
  for (const TPoint& p : poly) {
    box.Left = std::min(box.Left, p.X);
    box.Top = std::min(box.Top, p.Y);
    box.Right = std::max(box.Right, p.X);
    box.Bottom = std::max(box.Bottom, p.Y);
  }
  double boxFill = Time(10, [&] {
    pixman_fill(a.bits, W, 32, box.Left, box.Top, box.Width(), box.Height(), 0x00C81E1E);
  });
  Report("CreatePolygonRgn + FillRgn, 1000 points", polyT, "pixman_fill of its bounding box", boxFill);
  Report("Polygon (null pen), 1000 points", polygonT, "pixman_fill of its bounding box", boxFill);

  // Handing a region between the window system and a region object and
  // back: linear, so its ratio to plain pixman copies holds at every size.
  for (int steps : {1000, 16000}) {
    std::vector<pixman_box32_t> stairs;
    for (int i = 0; i < steps; ++i) stairs.push_back({i % 1900, i, i % 1900 + 3, i + 1});
    gdi::Region value = gdi::Region::FromRects(stairs);
    double handOver = Time(5, [&] {
      gdi::Region sent = value;
      HRGN rgn = gdi::MakeRgn(std::move(sent));
      gdi::Region back;
      gdi::CopyRgnValue(rgn, back);
      DeleteObject(rgn);
    });
    pixman_region32_t one, two;
    pixman_region32_init(&one);
    pixman_region32_init(&two);
    double copies = Time(5, [&] {
      pixman_region32_copy(&one, value.get());
      pixman_region32_copy(&two, &one);
    });
    pixman_region32_fini(&one);
    pixman_region32_fini(&two);
    std::string name = "Region hand-over and back, " + std::to_string(steps) + " bands";
    Report(name.c_str(), handOver, "two pixman_region32_copy", copies);
  }

  pixman_image_unref(mask);
  pixman_image_unref(solid);
  pixman_image_unref(pa);
  pixman_image_unref(pb);
  return 0;
}
