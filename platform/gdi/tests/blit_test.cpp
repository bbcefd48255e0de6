// Blits: raster operations, monochrome/colour conversion, stretching, DIB
// access.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "pixels.h"

using namespace platform;
using namespace gditest;

namespace {

const std::map<COLORREF, char> Legend = {{RGB(255, 0, 0), 'r'}, {RGB(0, 0, 255), 'b'},
                                         {RGB(0, 255, 0), 'g'}};

}  // namespace

TEST(Blit, SrcCopyAndOverlappingCopyWithinOneBitmap) {
  Canvas c(6, 1);
  SetPixel(c.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(c.dc, 1, 0, RGB(0, 0, 255));
  SetPixel(c.dc, 2, 0, RGB(0, 255, 0));
  BitBlt(c.dc, 1, 0, 3, 1, c.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(Table(c.dc, {0, 0, 6, 1}, Legend), Rows({"rrbg.."}));
}

TEST(Blit, ThreeOperandCodeOnAKnownPattern) {
  // 0xB8074A: pattern where the source is black, destination where it is white.
  Canvas src(4, 1), dst(4, 1);
  SetPixel(src.dc, 0, 0, RGB(0, 0, 0));
  SetPixel(src.dc, 2, 0, RGB(0, 0, 0));
  SetPixel(dst.dc, 0, 0, RGB(0, 0, 255));
  SetPixel(dst.dc, 1, 0, RGB(0, 0, 255));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(dst.dc, red);
  BitBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, 0x00B8074A);
  EXPECT_EQ(Table(dst.dc, {0, 0, 4, 1}, Legend), Rows({"rbr."}));
  // Every code agrees with its truth table on all eight combinations.
  Canvas s2(8, 1), d2(8, 1);
  for (int i = 0; i < 8; ++i) {
    SetPixel(s2.dc, i, 0, (i & 2) ? RGB(255, 255, 255) : RGB(0, 0, 0));
  }
  std::uint16_t patRows[8];
  for (auto& r : patRows) r = 0x0F;  // bits 1 (background) at x = 4..7
  HBITMAP patBmp = CreateBitmap(8, 8, 1, 1, patRows);
  HBRUSH pat = CreatePatternBrush(patBmp);
  SelectObject(d2.dc, pat);
  SetTextColor(d2.dc, RGB(0, 0, 0));
  SetBkColor(d2.dc, RGB(255, 255, 255));
  for (DWORD code : {0x00B8074Au, 0x00E20746u, 0x001D0F8Eu, 0x00960169u, 0x00220326u}) {
    for (int i = 0; i < 8; ++i) SetPixel(d2.dc, i, 0, (i & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0));
    BitBlt(d2.dc, 0, 0, 8, 1, s2.dc, 0, 0, code);
    for (int i = 0; i < 8; ++i) {
      bool want = (code >> (16 + i)) & 1;
      EXPECT_EQ(GetPixel(d2.dc, i, 0), want ? RGB(255, 255, 255) : RGB(0, 0, 0))
          << std::hex << code << " at " << i;
    }
  }
  SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(d2.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
  DeleteObject(pat);
  DeleteObject(patBmp);
}

TEST(Blit, MonochromeToColourUsesTextAndBackgroundColours) {
  std::uint16_t rows[1] = {0x0050};  // bits: 0 1 0 1 0 0 0 0
  HBITMAP mono = CreateBitmap(4, 1, 1, 1, rows);
  HDC mdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mdc, mono);
  Canvas c(4, 1);
  SetTextColor(c.dc, RGB(255, 0, 0));
  SetBkColor(c.dc, RGB(0, 0, 255));
  BitBlt(c.dc, 0, 0, 4, 1, mdc, 0, 0, SRCCOPY);
  EXPECT_EQ(Table(c.dc, {0, 0, 4, 1}, Legend), Rows({"rbrb"}));
  SelectObject(mdc, old);
  DeleteDC(mdc);
  DeleteObject(mono);
}

TEST(Blit, ColourToMonochromeMarksTheSourceBackgroundColour) {
  Canvas src(4, 1);
  SetPixel(src.dc, 1, 0, RGB(255, 0, 255));
  SetPixel(src.dc, 3, 0, RGB(255, 0, 255));
  SetBkColor(src.dc, RGB(255, 0, 255));
  HBITMAP mono = CreateBitmap(4, 1, 1, 1, nullptr);
  HDC mdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mdc, mono);
  BitBlt(mdc, 0, 0, 4, 1, src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(Table(mdc, {0, 0, 4, 1}), Rows({"#.#."}));
  SelectObject(mdc, old);
  DeleteDC(mdc);
  DeleteObject(mono);
}

TEST(Blit, MaskBltPicksOperationByMaskBit) {
  Canvas src(4, 1), dst(4, 1);
  TRect all{0, 0, 4, 1};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(src.dc, &all, red);
  std::uint16_t rows[1] = {0x00A0};  // 1 0 1 0
  HBITMAP mask = CreateBitmap(4, 1, 1, 1, rows);
  MaskBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029));
  EXPECT_EQ(Table(dst.dc, all, Legend), Rows({"r.r."}));
  DeleteObject(mask);
  DeleteObject(red);
}

TEST(Blit, StretchModes) {
  Canvas src(2, 2), dst(4, 4);
  SetPixel(src.dc, 0, 0, RGB(0, 0, 0));
  SetPixel(src.dc, 1, 1, RGB(0, 0, 0));
  StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(Table(dst.dc, {0, 0, 4, 4}), Rows({"##..", "##..", "..##", "..##"}));
  StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, 1, 0, -2, 2, SRCCOPY);  // mirrored
  EXPECT_EQ(Table(dst.dc, {0, 0, 4, 1}), Rows({"..##"}));
  // Halftone enlarging blends neighbours: between a black and a white pixel
  // the middle columns come out grey.
  Canvas wide(4, 1);
  SetStretchBltMode(wide.dc, HALFTONE);
  StretchBlt(wide.dc, 0, 0, 4, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(GetPixel(wide.dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(wide.dc, 1, 0), RGB(64, 64, 64));
  EXPECT_EQ(GetPixel(wide.dc, 2, 0), RGB(191, 191, 191));
  EXPECT_EQ(GetPixel(wide.dc, 3, 0), RGB(255, 255, 255));
  Canvas small(1, 1);
  SetStretchBltMode(small.dc, HALFTONE);
  StretchBlt(small.dc, 0, 0, 1, 1, src.dc, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(GetPixel(small.dc, 0, 0), RGB(128, 128, 128));
  SetStretchBltMode(small.dc, COLORONCOLOR);
  StretchBlt(small.dc, 0, 0, 1, 1, src.dc, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(GetPixel(small.dc, 0, 0), RGB(0, 0, 0));
}

TEST(Blit, AlphaBlendPremultipliedAndConstant) {
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* px = static_cast<std::uint32_t*>(bits);
  px[0] = 0x80800000;  // red at half alpha, premultiplied
  px[1] = 0x00000000;  // fully transparent
  HDC sdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(sdc, bmp);
  Canvas dst(2, 1);
  AlphaBlend(dst.dc, 0, 0, 2, 1, sdc, 0, 0, 2, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(255, 127, 127));
  EXPECT_EQ(GetPixel(dst.dc, 1, 0), RGB(255, 255, 255));
  SelectObject(sdc, old);
  DeleteDC(sdc);
  DeleteObject(bmp);
}

// Red rising from 0 to 0xFF00 across the rectangle; only the bands on the
// surface are drawn, so a rectangle wider than an int can count still ends.
TEST(Blit, GradientFillAcrossLogicalAndHugeRectangles) {
  struct Case {
    LONG left, right, windowX;
    BYTE red[4];
  } cases[] = {
      {10, 14, 10, {0, 63, 127, 191}},
      {-2000000000, 2000000000, 0, {127, 127, 127, 127}},
  };
  for (const Case& k : cases) {
    Canvas c(4, 1);
    SetWindowOrgEx(c.dc, k.windowX, 0, nullptr);
    TRIVERTEX v[2] = {{k.left, 0, 0, 0, 0, 0}, {k.right, 1, 0xFF00, 0, 0, 0}};
    GRADIENT_RECT r{0, 1};
    ASSERT_TRUE(GradientFill(c.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H));
    SetWindowOrgEx(c.dc, 0, 0, nullptr);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(c.dc, x, 0), RGB(k.red[x], 0, 0)) << k.left << " " << x;
  }
}

// A gradient between near colours keeps a colour over several lines: each
// line still has the colour its own place along the rectangle gives, in
// both directions and with the rectangle's start off the surface.
TEST(Blit, GradientFillGivesEveryLineTheColourOfItsPlace) {
  constexpr int kLong = 300;
  for (DWORD mode : {GRADIENT_FILL_RECT_H, GRADIENT_FILL_RECT_V}) {
    const bool horz = mode == GRADIENT_FILL_RECT_H;
    Canvas c(horz ? kLong : 2, horz ? 2 : kLong);
    const LONG from = -40, to = kLong + 10;
    TRIVERTEX v[2] = {{horz ? from : 0, horz ? 0 : from, 0x1000, 0x8000, 0xFF00, 0},
                      {horz ? to : 2, horz ? 2 : to, 0x1800, 0x7000, 0x0000, 0}};
    GRADIENT_RECT r{0, 1};
    ASSERT_TRUE(GradientFill(c.dc, v, 2, &r, 1, mode));
    for (int i = 0; i < kLong; ++i) {
      auto lerp = [&](int p, int q) { return static_cast<BYTE>((p + (q - p) * (i - from) / (to - from)) >> 8); };
      const COLORREF expected = RGB(lerp(0x1000, 0x1800), lerp(0x8000, 0x7000), lerp(0xFF00, 0x0000));
      for (int across = 0; across < 2; ++across)
        ASSERT_EQ(GetPixel(c.dc, horz ? i : across, horz ? across : i), expected) << mode << " " << i;
    }
  }
}

TEST(Bitmaps, GetAndSetDIBitsRoundTripAcrossFormats) {
  Canvas c(3, 2);
  SetPixel(c.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(c.dc, 2, 1, RGB(0, 0, 255));
  for (int bpp : {1, 4, 8, 16, 24, 32}) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint8_t> buf(64, 0);
    ASSERT_EQ(GetDIBits(c.dc, c.bmp, 0, 2, buf.data(), &bi, DIB_RGB_COLORS), 2) << bpp;
    Canvas d(3, 2, 32, RGB(0, 255, 0));
    ASSERT_EQ(SetDIBits(d.dc, d.bmp, 0, 2, buf.data(), &bi, DIB_RGB_COLORS), 2);
    if (bpp == 1) {
      EXPECT_EQ(Table(d.dc, {0, 0, 3, 2}, Legend), Rows({"#..", "..#"})) << bpp;
    } else {
      EXPECT_EQ(Table(d.dc, {0, 0, 3, 2}, Legend), Rows({"r..", "..b"})) << bpp;
    }
  }
  // Bottom-up 24-bit rows: the first row in memory is the bottom one.
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::uint8_t buf[2 * 12] = {};
  ASSERT_EQ(GetDIBits(c.dc, c.bmp, 0, 2, buf, &bi, DIB_RGB_COLORS), 2);
  EXPECT_EQ(buf[6], 0xFF);  // blue of (2, 1)
  EXPECT_EQ(buf[12 + 2], 0xFF);  // red of (0, 0) in the second row (rows pad to 12)
}

// A band of scan lines from start fills the buffer from its first byte,
// which holds only the lines asked for.
TEST(Bitmaps, DIBitsBandsStartAtTheBuffer) {
  Canvas c(1, 4);
  auto* px = static_cast<std::uint32_t*>(c.bits);
  const std::uint32_t a = 0xA, b = 0xB, cc = 0xC, d = 0xD, guard = 0x5A5A5A;
  px[0] = a;  // top row
  px[1] = b;
  px[2] = cc;
  px[3] = d;
  struct Case {
    LONG height;
    std::uint32_t first, second;
  } cases[] = {{4, cc, b}, {-4, b, cc}};
  for (const Case& k : cases) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, k.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::uint32_t buf[4] = {guard, guard, guard, guard};
    ASSERT_EQ(GetDIBits(c.dc, c.bmp, 1, 2, buf, &bi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(buf[0], k.first) << k.height;
    EXPECT_EQ(buf[1], k.second) << k.height;
    EXPECT_EQ(buf[2], guard) << k.height;
    EXPECT_EQ(buf[3], guard) << k.height;
  }
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::uint32_t band[2] = {0x111111, 0x222222};
  ASSERT_EQ(SetDIBits(c.dc, c.bmp, 1, 2, band, &bi, DIB_RGB_COLORS), 2);
  EXPECT_EQ(px[0], a);
  EXPECT_EQ(px[1], 0x222222u);
  EXPECT_EQ(px[2], 0x111111u);
  EXPECT_EQ(px[3], d);
}

// A DIB section of the size one just freed (likely its very memory, with
// every byte written) and one large enough to come fresh from the system
// both start with every bit zero.
TEST(Bitmaps, NewDIBSectionsStartZeroWhateverMemoryTheyTake) {
  for (const int side : {40, 600}) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const std::size_t bytes = static_cast<std::size_t>(side) * side * 4;
    void* bits = nullptr;
    HBITMAP used = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(used, nullptr);
    std::memset(bits, 0xA5, bytes);
    DeleteObject(used);
    HBITMAP fresh = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(fresh, nullptr);
    const auto* bytesOf = static_cast<const unsigned char*>(bits);
    EXPECT_EQ(std::count(bytesOf, bytesOf + bytes, 0), static_cast<std::ptrdiff_t>(bytes)) << side;
    DeleteObject(fresh);
  }
}

TEST(Bitmaps, GetObjectDescribesDIBSections) {
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 5, 3, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  DIBSECTION ds;
  ASSERT_EQ(GetObject(bmp, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 5);
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 16);
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  EXPECT_EQ(ds.dsBmih.biHeight, 3);
  BITMAP bm;
  EXPECT_EQ(GetObject(bmp, sizeof bm, &bm), static_cast<int>(sizeof bm));
  DeleteObject(bmp);
}

TEST(Bitmaps, ThirtyTwoBitCopiesKeepAlpha) {
  Canvas src(2, 2), dst(4, 4);
  auto* px = static_cast<std::uint32_t*>(src.bits);
  px[0] = 0x80FF0000;
  px[1] = 0x40000000;
  px[2] = 0xFF00FF00;
  px[3] = 0x00000000;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::uint32_t buf[4] = {};
  ASSERT_EQ(GetDIBits(src.dc, src.bmp, 0, 2, buf, &bi, DIB_RGB_COLORS), 2);
  EXPECT_EQ(buf[0], 0x80FF0000u);
  EXPECT_EQ(buf[1], 0x40000000u);
  buf[3] = 0x7F010203;
  ASSERT_EQ(SetDIBits(src.dc, src.bmp, 0, 2, buf, &bi, DIB_RGB_COLORS), 2);
  EXPECT_EQ(px[3], 0x7F010203u);
  StretchBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 2, 2, SRCCOPY);
  auto* d = static_cast<std::uint32_t*>(dst.bits);
  EXPECT_EQ(d[0], 0x80FF0000u);
  EXPECT_EQ(d[3], 0x40000000u);
  SetStretchBltMode(src.dc, HALFTONE);
  Canvas one(1, 1);
  SetStretchBltMode(one.dc, HALFTONE);
  StretchBlt(one.dc, 0, 0, 1, 1, src.dc, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(static_cast<std::uint32_t*>(one.bits)[0] >> 24, (0x80u + 0x40u + 0xFFu + 0x7Fu + 2) / 4);
}

// A blit at the source's own size reads its rows in place; it must give the
// pixels of the sampled path, which a source twice as large stretched to
// the same target takes (each sample lands on a doubled pixel, and pixels
// past the source's edges read as black in both). Destinations of both
// depths, with an origin and a clip of two boxes, and alpha kept where
// the key shows through.
TEST(Blit, UnscaledTransparentAndAlphaBlitsMatchTheSampledPath) {
  constexpr int W = 5, H = 4;
  const COLORREF key = RGB(0, 255, 0);
  const auto colour = [&](int x, int y) {
    return (x + y) % 3 == 0 ? key : RGB(40 * x + 10, 60 * y + 5, 200 - 30 * x);
  };
  Canvas source(W, H), doubled(2 * W, 2 * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      SetPixel(source.dc, x, y, colour(x, y));
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) SetPixel(doubled.dc, 2 * x + i, 2 * y + j, colour(x, y));
    }
  struct Case {
    const char* name;
    int sx, sy, w, h;
    int bpp;
  };
  const Case cases[] = {
      {"inside", 1, 1, 3, 2, 32},    {"the whole source", 0, 0, W, H, 32}, {"past the left and top", -2, -1, 4, 4, 32},
      {"past the right and bottom", 3, 2, 4, 4, 32}, {"24-bit target", -1, 0, 6, 3, 24},
  };
  const auto draw = [&](HDC target, bool sampled, const Case& c, bool alpha) {
    SetViewportOrgEx(target, 2, 1, nullptr);
    ExcludeClipRect(target, 3, 0, 4, 20);
    HDC from = sampled ? doubled.dc : source.dc;
    const int f = sampled ? 2 : 1;
    if (alpha)
      AlphaBlend(target, 1, 1, c.w, c.h, from, f * c.sx, f * c.sy, f * c.w, f * c.h,
                 BLENDFUNCTION{AC_SRC_OVER, 0, 128, 0});
    else
      TransparentBlt(target, 1, 1, c.w, c.h, from, f * c.sx, f * c.sy, f * c.w, f * c.h, key);
  };
  for (const Case& c : cases)
    for (const bool alpha : {false, true}) {
      Canvas direct(12, 8, c.bpp, RGB(250, 250, 250)), sampled(12, 8, c.bpp, RGB(250, 250, 250));
      if (c.bpp == 32) {
        // Alpha the blit must keep under the key's pixels.
        auto* px = static_cast<std::uint32_t*>(direct.bits);
        auto* qx = static_cast<std::uint32_t*>(sampled.bits);
        for (int i = 0; i < 12 * 8; ++i) px[i] = qx[i] = 0x7F000000u | (px[i] & 0xFFFFFFu);
      }
      draw(direct.dc, false, c, alpha);
      draw(sampled.dc, true, c, alpha);
      const std::size_t bytes = static_cast<std::size_t>(c.bpp == 32 ? 12 * 4 : 36) * 8;
      EXPECT_EQ(std::memcmp(direct.bits, sampled.bits, bytes), 0) << c.name << (alpha ? ", alpha" : "");
      Canvas blank(12, 8, c.bpp, RGB(250, 250, 250));
      EXPECT_NE(std::memcmp(direct.bits, blank.bits, bytes), 0) << c.name << (alpha ? ", alpha" : "");
    }
}
