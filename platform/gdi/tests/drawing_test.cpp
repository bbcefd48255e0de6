// The classic drawing helpers: edges, focus rectangles and frame controls.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "pixels.h"
#include "platform/gdi/drawing.h"

using namespace platform;
using namespace gditest;

namespace {

// Face and 3D light share one colour in the classic palette.
std::map<COLORREF, char> SysLegend() {
  // The colours are read at each call, so a legend built after ResetSysColors matches what is
  // drawn after it. The highlight has no letter here, and it reads as '.' in the tables below.
  return {{GetSysColor(COLOR_BTNFACE), 'f'}, {GetSysColor(COLOR_BTNSHADOW), 's'},
          {GetSysColor(COLOR_3DDKSHADOW), 'd'}};
}

// The bounding box of pixels of one colour.
TRect BoxOf(HDC dc, int w, int h, COLORREF c) {
  // Right and Bottom of the box are exclusive. With no pixel of the colour the tests expect it
  // inverted, {w, h, 0, 0}, which can't be mistaken for a box around one pixel.
  return BoxWhere(dc, w, h, [c](COLORREF p) { return p == c; });
}

}  // namespace

TEST(Drawing, RaisedEdgeRingsAndAdjust) {
  ResetSysColors();
  Canvas c(5, 5);
  TRect r{0, 0, 5, 5};
  // Two rings use up two pixels on each side, so a 5 x 5 square keeps one middle pixel. BF_MIDDLE
  // paints it in the face colour and BF_ADJUST shrinks r to it, {2, 2, 3, 3}. The dark right and
  // bottom lines own the corners they share with the light ones.
  DrawEdge(c.dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  EXPECT_EQ(Table(c.dc, {0, 0, 5, 5}, SysLegend()),
            Rows({"ffffd", "f..sd", "f.fsd", "fsssd", "ddddd"}));
  EXPECT_EQ(r, (TRect{2, 2, 3, 3}));
}

// The edges are filled with the DC's own brush: a caller's colour for that
// brush is there again afterwards.
TEST(Drawing, EdgesLeaveTheDCsOwnBrushColourAsTheyFoundIt) {
  ResetSysColors();
  Canvas c(8, 8);
  const COLORREF callers = RGB(1, 2, 3);
  SetDCBrushColor(c.dc, callers);
  TRect r{0, 0, 6, 6};
  DrawEdge(c.dc, &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
  EXPECT_EQ(GetDCBrushColor(c.dc), callers);
  // Shows that the edge really was painted, so the brush colour was not kept merely because
  // nothing was drawn.
  EXPECT_EQ(GetPixel(c.dc, 0, 0), GetSysColor(COLOR_BTNSHADOW));
  // This square lies outside the 6 x 6 edge. Filling it through the stock brush proves that
  // painting uses the caller's colour too, not only that the getter reports it.
  const TRect after{6, 6, 8, 8};
  FillRect(c.dc, &after, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  EXPECT_EQ(GetPixel(c.dc, 7, 7), callers);
}

TEST(Drawing, SunkenEdgeOnChosenSidesOnly) {
  Canvas c(4, 4);
  TRect r{0, 0, 4, 4};
  // The bottom lines take the corners where they meet the left ones: the light inner line starts
  // at column 1 of row 2, and the outer highlight fills row 3. Without BF_MIDDLE the inside keeps
  // the canvas colour, and the lines run on to the sides left out.
  DrawEdge(c.dc, &r, EDGE_SUNKEN, BF_LEFT | BF_BOTTOM);
  EXPECT_EQ(Table(c.dc, {0, 0, 4, 4}, SysLegend()), Rows({"sd..", "sd..", "sfff", "...."}));
}

// The checker keeps to the screen's parity wherever the frame starts, in
// the formats drawn in place and through the pixel helpers.
TEST(Drawing, FocusRectIsAnXorCheckerThatUndoesItself) {
  struct Case {
    int bpp;
    TRect r;
    std::vector<std::string> drawn;
  };
  // A pixel is drawn where x + y is even on the surface, not counted from the frame's corner. The
  // frame starting at x = 1 therefore leaves (1, 0) blank and begins its top row at x = 2. The
  // 24-bit picture must equal the 32-bit one.
  const Case cases[] = {
      {32, {0, 0, 4, 3}, {"#.#..", "...#.", "#.#..", "....."}},
      {32, {1, 0, 5, 4}, {"..#.#", ".#...", "....#", ".#.#."}},
      {24, {1, 0, 5, 4}, {"..#.#", ".#...", "....#", ".#.#."}},
      {8, {0, 0, 4, 3}, {"#.#..", "...#.", "#.#..", "....."}},
  };
  for (const Case& k : cases) {
    Canvas c(5, 4, k.bpp);
    TRect r = k.r;
    DrawFocusRect(c.dc, &r);
    EXPECT_EQ(Table(c.dc, {0, 0, 5, 4}), k.drawn) << k.bpp << " bits";
    // Inverting the same pixels twice gives them back, so the second call must use the same
    // rectangle and find the same parity.
    DrawFocusRect(c.dc, &r);
    EXPECT_EQ(Table(c.dc, {0, 0, 5, 4}), Rows({".....", ".....", ".....", "....."})) << k.bpp << " bits";
  }
}

// In a 32-bit surface the frame inverts the colour of every other pixel on
// the screen's parity and clears its fourth byte, and leaves every other
// byte alone: frames of every width from every start, moved by the
// viewport and cut by the clip.
TEST(Drawing, FocusRectInA32BitSurfaceTouchesTheCheckerPixelsOnly) {
  constexpr int kW = 24, kH = 7;
  struct Case {
    TRect clip;
    int viewportX;
  };
  const Case cases[] = {{{0, 0, kW, kH}, 0}, {{3, 0, 17, kH}, 0}, {{0, 2, 22, 6}, 1}, {{0, 0, kW, kH}, 3}};
  // The right side stops at kW - 3 = 21, so even the viewport shift of 3 ends the frame at 24,
  // just inside the surface. The cuts then come from the clip alone.
  for (const Case& k : cases)
    for (int left = 0; left < 4; ++left)
      for (int right = left + 1; right <= kW - 3; ++right) {
        SCOPED_TRACE(testing::Message() << "clip " << k.clip.Left << ".." << k.clip.Right << " viewport "
                                        << k.viewportX << " frame " << left << ".." << right);
        Canvas c(kW, kH);
        auto* bits = static_cast<std::uint32_t*>(c.bits);
        // The fourth byte starts nonzero so that clearing it shows, and the colours differ from
        // pixel to pixel so that a misplaced write shows. The largest index, 167, gives 167 *
        // 0x010305, which stays below 0x1000000 and does not carry into the 0x5A.
        for (int i = 0; i < kW * kH; ++i) bits[i] = 0x5A000000u + static_cast<std::uint32_t>(i * 0x010305);
        const std::vector<std::uint32_t> before(bits, bits + kW * kH);
        // The clip is set while the origin is still 0, so its numbers are surface coordinates, as
        // the check below takes them. Set after the viewport, it would be shifted by viewportX.
        IntersectClipRect(c.dc, k.clip.Left, k.clip.Top, k.clip.Right, k.clip.Bottom);
        SetViewportOrgEx(c.dc, k.viewportX, 0, nullptr);
        const TRect r{left, 1, right, 5};
        ASSERT_TRUE(DrawFocusRect(c.dc, &r));
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) {
            // Only the frame test uses the logical x; clip and parity stay on the surface. With
            // viewport 1 and left 0, the left side stands at surface x = 1, where row 3 is
            // inverted (1 + 3 is even) and row 2 is not.
            const int fx = x - k.viewportX;
            const bool onFrame = fx >= r.Left && fx < r.Right && y >= r.Top && y < r.Bottom &&
                                 (fx == r.Left || fx == r.Right - 1 || y == r.Top || y == r.Bottom - 1);
            const bool clipped = x < k.clip.Left || x >= k.clip.Right || y < k.clip.Top || y >= k.clip.Bottom;
            const std::uint32_t was = before[y * kW + x];
            // For example, the pixel at (1, 1) has index 25 and starts as 0x5A194B7D; when the
            // frame crosses it unclipped it becomes 0x00E6B482.
            const std::uint32_t expected =
                onFrame && !clipped && (x + y) % 2 == 0 ? (was & 0xFFFFFFu) ^ 0xFFFFFFu : was;
            ASSERT_EQ(bits[y * kW + x], expected) << "at " << x << "," << y;
          }
      }
}

TEST(Drawing, CheckBoxShowsTheTickInItsSunkenWell) {
  ResetSysColors();
  Canvas c(13, 13);
  TRect r{0, 0, 13, 13};
  DrawFrameControl(c.dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  EXPECT_EQ(Table(c.dc, {3, 3, 10, 10}),
            Rows({"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."}));
  EXPECT_EQ(GetPixel(c.dc, 0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(c.dc, 1, 1), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(GetPixel(c.dc, 12, 12), GetSysColor(COLOR_BTNHIGHLIGHT));
  // Drawn over the ticked box. (5, 5) is a well pixel beside the tick, so it shows the well itself
  // turning to the face colour when inactive.
  DrawFrameControl(c.dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE);
  EXPECT_EQ(GetPixel(c.dc, 5, 5), GetSysColor(COLOR_BTNFACE));
}

// The third state reads apart from a disabled, checked box: a grey tick on
// a checker of face and highlight, against a black tick on plain face.
TEST(Drawing, TheThirdStateOfACheckBoxIsNotDisabledChecked) {
  ResetSysColors();
  struct Case {
    UINT state;
    COLORREF tick, well, beside;
  } cases[] = {
      {DFCS_BUTTON3STATE | DFCS_CHECKED, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE),
       GetSysColor(COLOR_BTNHIGHLIGHT)},
      {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_PUSHED, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_BTNFACE),
       GetSysColor(COLOR_BTNFACE)},
      {DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_INACTIVE, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE),
       GetSysColor(COLOR_BTNFACE)},
  };
  for (const Case& k : cases) {
    Canvas c(13, 13);
    TRect r{0, 0, 13, 13};
    DrawFrameControl(c.dc, &r, DFC_BUTTON, k.state);
    // (9, 3) is the tick's first pixel; (3, 3) and (4, 3) lie in the well
    // beside it.
    EXPECT_EQ(GetPixel(c.dc, 9, 3), k.tick) << k.state;
    // Neighbouring pixels have opposite parity, so a checkered well yields both colours and a
    // plain one collapses to a single entry. Comparing sets leaves open which of the two colours
    // comes first.
    const std::set<COLORREF> well{GetPixel(c.dc, 3, 3), GetPixel(c.dc, 4, 3)};
    EXPECT_EQ(well, (std::set<COLORREF>{k.well, k.beside})) << k.state;
  }
}

TEST(Drawing, RadioImagesMeasureAsTheClassicGlyph) {
  // The measurement the radio-button image list makes of the system images.
  Canvas c(13, 13, 24, RGB(0, 0, 0));
  TRect r{0, 0, 13, 13};
  DrawFrameControl(c.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIOMASK | DFCS_FLAT);
  // The canvas began black, so a box ending at 12 shows that the mask painted column 12 and row 12
  // in another colour.
  EXPECT_EQ(BoxOf(c.dc, 13, 13, RGB(0, 0, 0)), (TRect{0, 0, 12, 12}));
  TRect all{0, 0, 13, 13};
  FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // A near-black mark tells an untouched corner from one painted black, which a plain black canvas
  // could not.
  SetPixel(c.dc, 0, 0, RGB(1, 1, 1));
  DrawFrameControl(c.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIOIMAGE | DFCS_CHECKED | DFCS_FLAT);
  EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(1, 1, 1));  // outside the disc stays
  EXPECT_EQ(Table(c.dc, {4, 4, 8, 8}, {{GetSysColor(COLOR_WINDOW), 'w'}}),
            Rows({"w##w", "####", "####", "w##w"}));
  EXPECT_EQ(GetPixel(c.dc, 6, 0), GetSysColor(COLOR_BTNSHADOW));
}

TEST(Drawing, ScrollArrowsNormalPushedAndInactive) {
  ResetSysColors();
  Canvas c(16, 16);
  TRect r{0, 0, 16, 16};
  DrawFrameControl(c.dc, &r, DFC_SCROLL, DFCS_SCROLLUP);
  EXPECT_EQ(BoxOf(c.dc, 16, 16, RGB(0, 0, 0)), (TRect{4, 6, 11, 10}));
  EXPECT_EQ(Table(c.dc, {4, 6, 11, 10}, SysLegend()), Rows({"fff#fff", "ff###ff", "f#####f", "#######"}));
  DrawFrameControl(c.dc, &r, DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED);
  // The pushed arrow is the same one moved by a pixel right and down. The old arrow must be
  // painted over first, or its leftovers would still hold the box's left side at 4.
  EXPECT_EQ(BoxOf(c.dc, 16, 16, RGB(0, 0, 0)), (TRect{5, 7, 12, 11}));
  DrawFrameControl(c.dc, &r, DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_INACTIVE | DFCS_FLAT);
  // An inactive arrow has no black at all, hence the inverted empty box.
  EXPECT_EQ(BoxOf(c.dc, 16, 16, RGB(0, 0, 0)), (TRect{16, 16, 0, 0}));
  EXPECT_EQ(GetPixel(c.dc, 0, 0), GetSysColor(COLOR_BTNSHADOW));  // the flat frame
  TRect shadow = BoxOf(c.dc, 16, 16, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(shadow, (TRect{0, 0, 16, 16}));
}

TEST(Drawing, SizeGripAndCaptionClose) {
  ResetSysColors();
  Canvas c(16, 16);
  TRect r{0, 0, 16, 16};
  DrawFrameControl(c.dc, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  EXPECT_EQ(GetPixel(c.dc, 14, 15), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(GetPixel(c.dc, 0, 0), GetSysColor(COLOR_BTNFACE));
  Canvas cap(16, 14);
  TRect cr{0, 0, 16, 14};
  DrawFrameControl(cap.dc, &cr, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  TRect x = BoxOf(cap.dc, 16, 14, RGB(0, 0, 0));
  // The cross is one pixel wider than high because its strokes are two pixels thick across: on
  // this caption it is 8 x 7.
  EXPECT_EQ(x.Width(), x.Height() + 1);
  EXPECT_EQ(GetPixel(cap.dc, x.Left, x.Top), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(cap.dc, x.Right - 1, x.Top), RGB(0, 0, 0));
}

TEST(Drawing, SystemCheckBoxBitmapHoldsFourByThreeGlyphs) {
  HBITMAP b = LoadSystemBitmap(OBM_CHECKBOXES);
  BITMAP bm;
  ASSERT_EQ(GetObject(b, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth / 4, CheckBoxGlyphSize);
  EXPECT_EQ(bm.bmHeight / 3, CheckBoxGlyphSize);
  DeleteObject(b);
  // An identifier with no system bitmap gives null.
  EXPECT_EQ(LoadSystemBitmap(1), nullptr);
}

TEST(Drawing, CaptionGlyphsFillTheClassicBox) {
  ResetSysColors();
  // On the classic 16 x 14 caption box, and scaled to a larger and a tool
  // window's box.
  struct Case {
    UINT kind;
    int width, height;
    TRect ink;
  };
  // The ink is the box of the black pixels. Pushing moves the close glyph from {4, 3, 12, 10} to
  // {5, 4, 13, 11}, and scaling keeps it one wider than high: 13 x 12 in the large box, 6 x 5 in
  // the small one.
  const Case cases[] = {
      {DFCS_CAPTIONCLOSE, 16, 14, {4, 3, 12, 10}},   {DFCS_CAPTIONMIN, 16, 14, {4, 9, 10, 11}},
      {DFCS_CAPTIONMAX, 16, 14, {3, 2, 12, 11}},     {DFCS_CAPTIONRESTORE, 16, 14, {3, 2, 12, 11}},
      {DFCS_CAPTIONHELP, 16, 14, {5, 3, 11, 11}},    {DFCS_CAPTIONCLOSE | DFCS_PUSHED, 16, 14, {5, 4, 13, 11}},
      {DFCS_CAPTIONCLOSE, 26, 24, {6, 6, 19, 18}},   {DFCS_CAPTIONCLOSE, 10, 10, {2, 2, 8, 7}},
  };
  for (const Case& c : cases) {
    Canvas cap(c.width, c.height);
    TRect r{0, 0, c.width, c.height};
    DrawFrameControl(cap.dc, &r, DFC_CAPTION, c.kind);
    EXPECT_EQ(BoxOf(cap.dc, c.width, c.height, RGB(0, 0, 0)), c.ink) << c.kind << " " << c.width;
  }
  std::map<COLORREF, char> legend{{GetSysColor(COLOR_BTNFACE), '.'}, {RGB(0, 0, 0), '#'}};
  Canvas cap(16, 14);
  TRect r{0, 0, 16, 14};
  DrawFrameControl(cap.dc, &r, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  EXPECT_EQ(Table(cap.dc, {4, 3, 12, 10}, legend),
            Rows({"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"}));
  // The same canvas serves all three glyphs, so each call must repaint the face or black from the
  // previous glyph would show in the table. Here the front window hides the lower left part of the
  // one behind it.
  DrawFrameControl(cap.dc, &r, DFC_CAPTION, DFCS_CAPTIONRESTORE);
  EXPECT_EQ(Table(cap.dc, {3, 2, 12, 11}, legend),
            Rows({"...######", "...######", "...#....#", "######..#", "######..#", "#....####",
                  "#....#...", "#....#...", "######..."}));
  DrawFrameControl(cap.dc, &r, DFC_CAPTION, DFCS_CAPTIONMAX);
  EXPECT_EQ(Table(cap.dc, {3, 2, 12, 11}, legend),
            Rows({"#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#",
                  "#.......#", "#.......#", "#########"}));
}
