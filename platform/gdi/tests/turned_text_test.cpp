// Text at escapements other than right angles, and text output recorded as
// glyph outlines inside a path.
#include <gtest/gtest.h>

#include <cmath>

#include "pixels.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/text.h"

using namespace platform;
using namespace gditest;

namespace {

HFONT TurnedFont(int height, int escapement, bool underline = false) {
  return CreateFont(height, 0, escapement, escapement, FW_NORMAL, 0, underline, 0, DEFAULT_CHARSET,
                    0, 0, 0, 0, "Arial");
}

// Takes over the font and gives the DC its old one back before deleting it. Declare it after its
// Canvas, so that it is destroyed while the DC still exists.
struct Selected {
  HDC dc;
  HFONT font;
  HGDIOBJ old;
  Selected(HDC d, HFONT f) : dc(d), font(f), old(SelectObject(d, f)) {}
  ~Selected() {
    SelectObject(dc, old);
    DeleteObject(font);
  }
};

TRect TurnedTextInkBox(HDC dc, int w, int h) {
  return BoxWhere(dc, w, h, [](COLORREF c) { return c != RGB(255, 255, 255); });
}

bool SamePixels(HDC a, HDC b, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (GetPixel(a, x, y) != GetPixel(b, x, y)) return false;
  return true;
}

}  // namespace

TEST(TurnedText, FortyFiveDegreesRisesAlongTheDiagonal) {
  Canvas c(120, 120);
  Selected f(c.dc, TurnedFont(-16, 450));
  SetBkMode(c.dc, TRANSPARENT);
  TextOut(c.dc, 10, 100, "MMMMMMMM", -1);
  TSize size{};
  GetTextExtentPoint32(c.dc, "MMMMMMMM", -1, &size);  // extents stay unturned
  TRect ink = TurnedTextInkBox(c.dc, 120, 120);
  // At 45 degrees both the length and the height of the cell project onto each axis by 1 /
  // sqrt(2). A run 100 wide and 18 high would span about 70.7 + 12.7 = 83 pixels each way.
  const double run = size.cx / std::sqrt(2.0);
  // The text goes up and to the right from the reference point by about
  // width / sqrt(2) each way; its cell hangs below-right of the baseline.
  EXPECT_NEAR(ink.Width(), run + size.cy / std::sqrt(2.0), 6);
  EXPECT_NEAR(ink.Height(), run + size.cy / std::sqrt(2.0), 6);
  EXPECT_GE(ink.Left, 10);
  // The 8 pixels of slack allow for letters that do not fill their cell.
  EXPECT_LE(ink.Top, 100 - static_cast<int>(run) + 8);
  // Dark core pixels exist: glyphs are filled, not only their edges.
  int dark = 0;
  for (int y = ink.Top; y < ink.Bottom; ++y)
    for (int x = ink.Left; x < ink.Right; ++x) dark += GetRValue(GetPixel(c.dc, x, y)) < 64;
  EXPECT_GT(dark, 20);
}

TEST(TurnedText, EscapementIsTakenModuloAFullTurn) {
  Canvas a(100, 100), b(100, 100), d(100, 100);
  // 3900 - 3600 and -3300 + 3600 both come to 300, so the three pictures must match exactly.
  Selected fa(a.dc, TurnedFont(-14, 300)), fb(b.dc, TurnedFont(-14, 3900)), fd(d.dc, TurnedFont(-14, -3300));
  for (HDC dc : {a.dc, b.dc, d.dc}) {
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 10, 70, "Turn", -1);
  }
  EXPECT_TRUE(SamePixels(a.dc, b.dc, 100, 100));
  EXPECT_TRUE(SamePixels(a.dc, d.dc, 100, 100));
}

TEST(TurnedText, OpaqueCellAndUnderlineTurnWithTheText) {
  Canvas c(100, 100);
  Selected f(c.dc, TurnedFont(-14, 1350, true));
  SetBkColor(c.dc, RGB(0, 0, 255));
  SetBkMode(c.dc, OPAQUE);
  TextOut(c.dc, 70, 70, "ab", -1);  // reads up and to the left
  // Takes only pure background pixels, leaving out those blended with a glyph or the underline.
  TRect blue = BoxWhere(c.dc, 100, 100, [](COLORREF k) { return k == RGB(0, 0, 255); });
  EXPECT_LT(blue.Left, 70);
  EXPECT_LT(blue.Top, 70);
  // At this angle the height of the cell points up and to the right, so blue passes x = 70 by
  // about height / sqrt(2): some 11 pixels for a cell 16 high.
  EXPECT_LE(blue.Right, 70 + 14);
  // Clipped output stays inside its rectangle.
  Canvas d(100, 100);
  Selected g(d.dc, TurnedFont(-14, 1350));
  SetBkMode(d.dc, TRANSPARENT);
  TRect clip{40, 40, 60, 60};
  ExtTextOut(d.dc, 70, 70, ETO_CLIPPED, &clip, "abcdef", -1, nullptr);
  TRect ink = TurnedTextInkBox(d.dc, 100, 100);
  // Makes sure that some ink did land inside the clip, so the edge checks below speak of real
  // pixels.
  EXPECT_FALSE(IsRectEmpty(&ink));
  EXPECT_GE(ink.Left, 40);
  EXPECT_LE(ink.Bottom, 60);
}

TEST(TurnedText, RightAnglesKeepTheirExactPixels) {
  // Escapement 900 is drawn by the quarter-turn copy of the upright glyphs:
  // its ink lies above the reference point and right of it, one cell wide.
  Canvas c(40, 80);
  Selected f(c.dc, TurnedFont(-13, 900));
  SetBkMode(c.dc, TRANSPARENT);
  TextOut(c.dc, 5, 70, "Hello", -1);
  TEXTMETRIC tm;
  // The metrics stay unturned, so tmHeight is the width that the turned cell takes up.
  GetTextMetrics(c.dc, &tm);
  TRect ink = TurnedTextInkBox(c.dc, 40, 80);
  EXPECT_GE(ink.Left, 5);
  EXPECT_LE(ink.Right, 5 + tm.tmHeight);
  EXPECT_LE(ink.Bottom, 70);
}

TEST(TextPath, TextOutRecordsGlyphOutlinesInsteadOfDrawing) {
  Canvas c(120, 60), drawn(120, 60);
  // Each DC gets a font of its own, because each Selected deletes the one it holds.
  Selected f(c.dc, TurnedFont(-40, 0)), g(drawn.dc, TurnedFont(-40, 0));
  SetBkMode(drawn.dc, TRANSPARENT);
  TextOut(drawn.dc, 10, 5, "IO", -1);
  // With the origin at -3 a logical x of 7 lands on device x 10, where the reference text was
  // drawn. Setting the origin back later must not move the recorded path.
  SetWindowOrgEx(c.dc, -3, 0, nullptr);  // the path keeps device points
  ASSERT_TRUE(BeginPath(c.dc));
  TextOut(c.dc, 7, 5, "IO", -1);
  ASSERT_TRUE(EndPath(c.dc));
  SetWindowOrgEx(c.dc, 0, 0, nullptr);
  TRect none = TurnedTextInkBox(c.dc, 120, 60);
  EXPECT_TRUE(IsRectEmpty(&none));  // nothing drawn
  // This uses up the path, and the region returned is the caller's to delete.
  HRGN rgn = PathToRegion(c.dc);
  ASSERT_NE(rgn, nullptr);
  TRect box, ink = TurnedTextInkBox(drawn.dc, 120, 60);
  GetRgnBox(rgn, &box);
  EXPECT_NEAR(box.Left, ink.Left, 2);
  EXPECT_NEAR(box.Right, ink.Right, 2);
  EXPECT_NEAR(box.Top, ink.Top, 2);
  EXPECT_NEAR(box.Bottom, ink.Bottom, 2);
  // The stem of "I" is inside, the hole of "O" is not.
  int holeX = -1, holeY = (ink.Top + ink.Bottom) / 2;
  // Walks left from the right edge of "O". Ink at x with white three pixels to its left is the
  // inner side of the stroke, so x - 4 is in the hole.
  for (int x = ink.Right - 3; x > ink.Left; --x)
    if (GetPixel(drawn.dc, x, holeY) != RGB(255, 255, 255) && GetPixel(drawn.dc, x - 3, holeY) == RGB(255, 255, 255)) {
      holeX = x - 4;
      break;
    }
  ASSERT_GT(holeX, 0);
  EXPECT_FALSE(PtInRegion(rgn, holeX, holeY));
  // Finds the first solid black run on the middle row, the stem of "I", and tests its centre, away
  // from the blended edges.
  int stemX = ink.Left;
  while (stemX < ink.Right && GetPixel(drawn.dc, stemX, holeY) != RGB(0, 0, 0)) ++stemX;
  int stemEnd = stemX;
  while (stemEnd < ink.Right && GetPixel(drawn.dc, stemEnd, holeY) == RGB(0, 0, 0)) ++stemEnd;
  ASSERT_GT(stemEnd - stemX, 2);
  stemX = (stemX + stemEnd) / 2;
  EXPECT_TRUE(PtInRegion(rgn, stemX, holeY));
  DeleteObject(rgn);
}

TEST(TextPath, TurnedTextOutlinesFollowTheEscapement) {
  Canvas c(100, 100);
  Selected f(c.dc, TurnedFont(-30, 900));
  BeginPath(c.dc);
  TextOut(c.dc, 20, 90, "WW", -1);
  EndPath(c.dc);
  HRGN rgn = PathToRegion(c.dc);
  TRect box;
  GetRgnBox(rgn, &box);
  EXPECT_GT(box.Height(), box.Width());
  // One pixel of slack here and on the left allows for rounding the outline at the reference
  // point.
  EXPECT_LE(box.Bottom, 91);
  EXPECT_GE(box.Left, 19);
  DeleteObject(rgn);
}

TEST(TurnedText, PictureOfAFanOfAnglesAndOutlinedText) {
  Canvas c(360, 240);
  SetBkMode(c.dc, TRANSPARENT);
  // Twelve angles, 30 degrees apart. Each font lives for one round and is deselected and deleted
  // before the next is made.
  for (int angle = 0; angle < 3600; angle += 300) {
    Selected f(c.dc, TurnedFont(-14, angle));
    // The four right angles are drawn in blue, which sets them apart from the eight other angles.
    SetTextColor(c.dc, angle % 900 == 0 ? RGB(0, 0, 160) : RGB(0, 0, 0));
    TextOut(c.dc, 120, 120, "  Маршрут 450", -1);
  }
  Selected big(c.dc, TurnedFont(-48, 200));
  HBRUSH yellow = CreateSolidBrush(RGB(255, 200, 0));
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(160, 0, 0));
  HGDIOBJ oldBrush = SelectObject(c.dc, yellow), oldPen = SelectObject(c.dc, pen);
  BeginPath(c.dc);
  TextOut(c.dc, 230, 150, "Rg", -1);
  EndPath(c.dc);
  // Fills the recorded outlines with the yellow brush and strokes them with the red pen, so both
  // must be selected by now.
  StrokeAndFillPath(c.dc);
  // The old brush and pen go back first, so that neither new one is still selected when it is
  // deleted.
  SelectObject(c.dc, oldBrush);
  SelectObject(c.dc, oldPen);
  DeleteObject(yellow);
  DeleteObject(pen);
  // Only the writing of the file is checked; the picture is there to be looked at.
  EXPECT_TRUE(SaveDCPNG(c.dc, std::string(GDI_PNG_DIR) + "/turned_text.png"));
}
