// Lines, shapes, pens and brushes against small expected pixel tables.
#include <gtest/gtest.h>

#include "pixels.h"

using namespace platform;
using namespace gditest;

namespace {

// Draws lines, shapes and brush fills on small white bitmaps and compares the pixels read back
// with tables of characters, in which this legend adds red and blue to the white and black that
// Table knows itself. The smaller tests spell their tables out; the larger ones work out the
// expected pixels another way, from single calls, from region membership or from the rectangle's
// bounds. A pen or brush made by a test is replaced in the DC by a stock one before it is deleted,
// because Canvas puts back its bitmap and nothing else.
const std::map<COLORREF, char> RedBlue = {{RGB(255, 0, 0), 'r'}, {RGB(0, 0, 255), 'b'}};

}  // namespace

TEST(Shapes, RectangleWithPenExcludesRightAndBottomEdges) {
  Canvas c(7, 6);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(c.dc, red);
  // The right and bottom bounds are exclusive: the shape covers x = 1 to 5 and y = 1 to 4, and the
  // one-pixel black border leaves 3 by 2 pixels for the brush.
  Rectangle(c.dc, 1, 1, 6, 5);
  EXPECT_EQ(Table(c.dc, {0, 0, 7, 6}, RedBlue),
            Rows({".......", ".#####.", ".#rrr#.", ".#rrr#.", ".#####.", "......."}));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Shapes, RectangleWithNullPenIsOnePixelSmaller) {
  Canvas c(5, 4);
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  // The bounds span 4 by 3 pixels, but without a pen the last column and row are left out too, so
  // the brush paints 3 by 2.
  Rectangle(c.dc, 0, 0, 4, 3);
  EXPECT_EQ(Table(c.dc, {0, 0, 5, 4}), Rows({"###..", "###..", ".....", "....."}));
}

TEST(Shapes, WidePenIsCentredOnTheOutlineUnlessInsideFrame) {
  Canvas c(10, 10);
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  HPEN inside = CreatePen(PS_INSIDEFRAME, 2, RGB(0, 0, 255));
  SelectObject(c.dc, GetStockObject(NULL_BRUSH));
  SelectObject(c.dc, wide);
  // The outline runs through pixels 2 and 7, and a pen of 3 reaches one pixel to either side of
  // it. The black band therefore spans 1 to 8 on the outside, one pixel beyond the given
  // rectangle.
  Rectangle(c.dc, 2, 2, 8, 8);
  SelectObject(c.dc, inside);
  Rectangle(c.dc, 3, 3, 7, 7);  // a 2-pixel band inside 4 by 4 leaves no hole
  EXPECT_EQ(Table(c.dc, {0, 0, 10, 10}, RedBlue), Rows({"..........",
                                                       ".########.",
                                                       ".########.",
                                                       ".##bbbb##.",
                                                       ".##bbbb##.",
                                                       ".##bbbb##.",
                                                       ".##bbbb##.",
                                                       ".########.",
                                                       ".########.",
                                                       ".........."}));
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(wide);
  DeleteObject(inside);
}

TEST(Shapes, LinesLeaveOutTheirLastPoint) {
  Canvas c(6, 6);
  // The first line stops at x = 3, and (4, 0) is painted as the start of the second, which in turn
  // stops short of (4, 4). Joined lines thus paint their common point once, which matters under an
  // inverting mode.
  MoveToEx(c.dc, 0, 0, nullptr);
  LineTo(c.dc, 4, 0);
  LineTo(c.dc, 4, 4);
  MoveToEx(c.dc, 0, 2, nullptr);
  LineTo(c.dc, 3, 5);
  EXPECT_EQ(Table(c.dc, {0, 0, 6, 6}),
            Rows({"#####.", "....#.", "#...#.", ".#..#.", "..#...", "......"}));
  TPoint pos;
  // The current position moves to the end given to LineTo even though that pixel is not painted; a
  // following LineTo would start there.
  GetCurrentPositionEx(c.dc, &pos);
  EXPECT_EQ(pos, (TPoint{3, 5}));
}

TEST(Shapes, PenRasterOperationsCombineWithTheDestination) {
  Canvas c(4, 1);
  SetPixel(c.dc, 1, 0, RGB(0, 0, 0));
  // R2_NOT inverts what is there and ignores the pen colour: white, black, white become black,
  // white, black, and the fourth pixel, the line's end, is untouched.
  SetROP2(c.dc, R2_NOT);
  MoveToEx(c.dc, 0, 0, nullptr);
  LineTo(c.dc, 3, 0);
  EXPECT_EQ(Table(c.dc, {0, 0, 4, 1}), Rows({"#.#."}));
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SelectObject(c.dc, red);
  // The previous result is the input here: black XOR red gives red, and white XOR red gives cyan,
  // so \"#.#.\" turns into \"rcrc\".
  SetROP2(c.dc, R2_XORPEN);
  MoveToEx(c.dc, 0, 0, nullptr);
  LineTo(c.dc, 4, 0);
  EXPECT_EQ(Table(c.dc, {0, 0, 4, 1}, {{RGB(255, 0, 0), 'r'}, {RGB(0, 255, 255), 'c'}}),
            Rows({"rcrc"}));
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(red);
}

TEST(Shapes, DottedPenFillsGapsOnlyInOpaqueMode) {
  Canvas c(8, 2);
  HPEN dot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  SelectObject(c.dc, dot);
  SetBkColor(c.dc, RGB(255, 0, 0));
  MoveToEx(c.dc, 0, 0, nullptr);
  // The pattern is three pixels on and three off, so eight pixels hold a dot, a gap and two pixels
  // of the next dot. The gap takes the background colour here and keeps the white canvas in the
  // second line.
  LineTo(c.dc, 8, 0);
  SetBkMode(c.dc, TRANSPARENT);
  MoveToEx(c.dc, 0, 1, nullptr);
  LineTo(c.dc, 8, 1);
  EXPECT_EQ(Table(c.dc, {0, 0, 8, 2}, RedBlue), Rows({"###rrr##", "###...##"}));
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(dot);
}

// Every polyline of a batch looks as if drawn alone: a dashed one starts
// its pattern afresh, and lines crossing under an inverting mode invert
// their crossings twice.
TEST(Shapes, PolyPolylineDrawsEachPolylineAsIfAlone) {
  const TPoint pts[] = {{0, 0}, {7, 0},  {1, 2},  {1, 9},  {3, 1}, {3, 3}, {8, 3},
                        {8, 8}, {0, 5},  {10, 5}, {5, 0},  {5, 10}, {2, 9}, {9, 2}};
  // The counts add up to the 14 points. The zero in the middle uses up no points and draws
  // nothing, yet the batch must still succeed and go on with the right point after it.
  const DWORD counts[] = {2, 2, 4, 0, 2, 2, 2};
  for (UINT style : {PS_SOLID, PS_DOT, PS_DASHDOT}) {
    for (int rop : {R2_COPYPEN, R2_XORPEN}) {
      SCOPED_TRACE(testing::Message() << "style " << style << ", mode " << rop);
      Canvas batch(11, 11), alone(11, 11);
      HPEN pen = CreatePen(style, 1, RGB(255, 0, 0));
      for (HDC dc : {batch.dc, alone.dc}) {
        SelectObject(dc, pen);
        SetROP2(dc, rop);
        // In the default opaque mode the gaps of the dashed styles are painted blue, so the
        // comparison also covers where the gaps fall and what the mode does to them.
        SetBkColor(dc, RGB(0, 0, 255));
      }
      EXPECT_TRUE(PolyPolyline(batch.dc, pts, counts, 7));
      const TPoint* p = pts;
      for (DWORD n : counts) {
        // The reference skips a polyline without two points, but p moves on by its count all the
        // same, to stay in step with the batch.
        if (n >= 2) Polyline(alone.dc, p, static_cast<int>(n));
        p += n;
      }
      for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) ASSERT_EQ(GetPixel(batch.dc, x, y), GetPixel(alone.dc, x, y)) << x << "," << y;
      for (HDC dc : {batch.dc, alone.dc}) SelectObject(dc, GetStockObject(BLACK_PEN));
      DeleteObject(pen);
    }
  }
}

TEST(Shapes, PolygonFillsInteriorAndDrawsItsEdges) {
  Canvas c(6, 6);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(c.dc, red);
  // Four corners are enough, as Polygon joins the last to the first. Unlike Rectangle, it paints
  // the edges through x = 4 and y = 4 themselves, so the figure is 5 by 5 with a 3 by 3 interior.
  TPoint square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  Polygon(c.dc, square, 4);
  EXPECT_EQ(Table(c.dc, {0, 0, 6, 6}, RedBlue),
            Rows({"#####.", "#rrr#.", "#rrr#.", "#rrr#.", "#####.", "......"}));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Shapes, EllipseOutlineAndInterior) {
  Canvas c(8, 8);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(c.dc, red);
  // The bounding box is exclusive at the right and bottom, so the outline touches columns and rows
  // 0 and 7 and fills the 8 by 8 canvas symmetrically.
  Ellipse(c.dc, 0, 0, 8, 8);
  EXPECT_EQ(Table(c.dc, {0, 0, 8, 8}, RedBlue), Rows({"..####..",
                                                     ".#rrrr#.",
                                                     "#rrrrrr#",
                                                     "#rrrrrr#",
                                                     "#rrrrrr#",
                                                     "#rrrrrr#",
                                                     ".#rrrr#.",
                                                     "..####.."}));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Brushes, MonochromePatternTakesTheDCColours) {
  // A checker pattern: 1 bits at even positions of even rows.
  std::uint16_t rows[8];
  // Rows of a bitmap made by CreateBitmap are padded to 16 bits, hence one 16-bit element for
  // eight pixels. The highest bit of the byte is the leftmost pixel: 0xAA is 10101010.
  for (int y = 0; y < 8; ++y) rows[y] = (y % 2 == 0) ? 0xAA : 0x55;
  HBITMAP pat = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH br = CreatePatternBrush(pat);
  Canvas c(4, 2);
  // A 0 bit takes the text colour and a 1 bit the background colour, so row 0, starting 1010,
  // comes out blue, red, blue, red.
  SetTextColor(c.dc, RGB(255, 0, 0));
  SetBkColor(c.dc, RGB(0, 0, 255));
  TRect r{0, 0, 4, 2};
  FillRect(c.dc, &r, br);
  EXPECT_EQ(Table(c.dc, r, RedBlue), Rows({"brbr", "rbrb"}));
  // Moving the origin one pixel right makes x = 0 show the pattern's column 7, a 0 bit in row 0,
  // so the colours swap places.
  SetBrushOrgEx(c.dc, 1, 0, nullptr);
  FillRect(c.dc, &r, br);
  EXPECT_EQ(Table(c.dc, r, RedBlue), Rows({"rbrb", "brbr"}));
  DeleteObject(br);
  DeleteObject(pat);
}

TEST(Brushes, HatchUsesBackgroundOnlyWhenOpaque) {
  HBRUSH br = CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0));
  Canvas c(9, 2);
  SetBkColor(c.dc, RGB(255, 0, 0));
  TRect top{0, 0, 9, 1}, bottom{0, 1, 9, 2};
  // The nine pixels show a single hatch line, at x = 7, since the pattern repeats after eight.
  // Around it the opaque mode paints the background colour, which the transparent mode below
  // leaves out.
  FillRect(c.dc, &top, br);
  SetBkMode(c.dc, TRANSPARENT);
  FillRect(c.dc, &bottom, br);
  EXPECT_EQ(Table(c.dc, {0, 0, 9, 2}, RedBlue), Rows({"rrrrrrr#r", ".......#."}));
  DeleteObject(br);
}

TEST(Brushes, ColourPatternAndSystemColourBrush) {
  Canvas pat(2, 2);
  SetPixel(pat.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(pat.dc, 1, 1, RGB(0, 0, 255));
  HBRUSH br = CreatePatternBrush(pat.bmp);
  Canvas c(4, 2);
  TRect r{0, 0, 4, 2};
  FillRect(c.dc, &r, br);
  EXPECT_EQ(Table(c.dc, r, RedBlue), Rows({"r.r.", ".b.b"}));
  // This brush belongs to the system and is shared, so it is not deleted with the others.
  FillRect(c.dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(c.dc, 0, 0), GetSysColor(COLOR_BTNSHADOW));
  LOGBRUSH lb;
  // GetObject returns the number of bytes it wrote, so a full LOGBRUSH is required before its
  // style is read.
  ASSERT_EQ(GetObject(br, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbStyle, BS_PATTERN);
  DeleteObject(br);
}

// Rows further down than the pattern is high repeat it from the brush's
// origin, in every part of a clip cut in two, the lower part starting
// within a period.
TEST(Brushes, ColourPatternRepeatsDownFromTheBrushOrigin) {
  Canvas pat(2, 3);
  SetPixel(pat.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(pat.dc, 1, 1, RGB(0, 0, 255));
  SetPixel(pat.dc, 0, 2, RGB(0, 0, 0));
  HBRUSH br = CreatePatternBrush(pat.bmp);
  Canvas c(4, 9);
  const TRect all{0, 0, 4, 9};
  FillRect(c.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Row y now shows pattern row (y - 1) % 3: y = 6 gives 2, the black one, and y = 8 gives 1, the
  // blue one. Row 0 lies outside the filled rectangle and stays white.
  SetBrushOrgEx(c.dc, 0, 1, nullptr);
  ExcludeClipRect(c.dc, 0, 3, 4, 4);
  TRect r{0, 1, 4, 9};
  FillRect(c.dc, &r, br);
  // The clip is lifted before Table reads the canvas, because row 3, which the clip left out, is
  // read as well and must be found white.
  SelectClipRgn(c.dc, nullptr);
  EXPECT_EQ(Table(c.dc, all, RedBlue),
            Rows({"....", "r.r.", ".b.b", "....", "r.r.", ".b.b", "#.#.", "r.r.", ".b.b"}));
  DeleteObject(br);
}

TEST(Shapes, WildCoordinatesAreClippedWithoutHanging) {
  Canvas c(8, 8);
  // The ends are 4000000000 apart on both axes, more than a 32-bit int holds, and far too many
  // pixels to visit one by one. The line keeps y = x + 10 and so misses the canvas altogether.
  MoveToEx(c.dc, -2000000000, -1999999990, nullptr);
  LineTo(c.dc, 2000000000, 2000000010);
  HPEN wide = CreatePen(PS_SOLID, 100000, RGB(255, 0, 0));
  SelectObject(c.dc, wide);
  LineTo(c.dc, -2000000000, 4);
  TRect huge{-2000000000, -2000000000, 2000000000, 2000000000};
  FillRect(c.dc, &huge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The black fill covers whatever the lines left, so this checks the huge rectangle; the lines
  // before it just have to return.
  EXPECT_EQ(GetPixel(c.dc, 7, 7), RGB(0, 0, 0));
  HRGN e = CreateEllipticRgn(-2000000000, -2000000000, 2000000000, 2000000000);
  EXPECT_TRUE(PtInRegion(e, 0, 0));
  HRGN rr = CreateRoundRectRgn(-2000000000, 0, 2000000000, 10, 2000000000, 8);
  EXPECT_TRUE(PtInRegion(rr, 0, 5));
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  DeleteObject(wide);
  DeleteObject(e);
  DeleteObject(rr);
}

TEST(Shapes, PolygonRegionsHaveTheBandsOfTheSameAreaBuiltFromRectangles) {
  // A notched frame: bands start, end and repeat; equality compares the
  // bands box by box, so any other form than pixman's own would differ.
  const TPoint outline[] = {{0, 0}, {12, 0}, {12, 10}, {8, 10}, {8, 4}, {4, 4}, {4, 10}, {0, 10}};
  // The outline is a bar 12 wide and 4 high with a leg 4 wide under either end; the same area is
  // put together below from three rectangles.
  HRGN poly = CreatePolygonRgn(outline, 8, WINDING);
  HRGN built = CreateRectRgn(0, 0, 12, 4);
  for (const TRect& leg : {TRect{0, 4, 4, 10}, TRect{8, 4, 12, 10}}) {
    HRGN part = CreateRectRgn(leg.Left, leg.Top, leg.Right, leg.Bottom);
    CombineRgn(built, built, part, RGN_OR);
    DeleteObject(part);
  }
  EXPECT_TRUE(EqualRgn(poly, built));
  HRGN both = CreateRectRgn(0, 0, 0, 0);
  // XOR keeps what lies in exactly one of the two, so an empty result proves equal areas apart
  // from how the bands are stored. The destination has to be an existing region, which is why an
  // empty one is made first.
  EXPECT_EQ(CombineRgn(both, poly, built, RGN_XOR), NULLREGION);
  for (HRGN r : {poly, built, both}) DeleteObject(r);
}

// A clip of many bands, some a row high and some several (a diamond across a
// belt with a hole), meets fills that start and end above, inside and below
// its bands: each fill paints exactly the pixels of
// its rectangle inside the clip, by a brush and by a polygon's spans alike.
TEST(Shapes, FillsUnderAManyBandClipPaintExactlyTheClippedPixels) {
  const TPoint diamond[] = {{10, 0}, {20, 10}, {10, 20}, {0, 10}};
  struct Case {
    const char* name;
    TRect rect;
  };
  const Case cases[] = {
      {"whole", {0, 0, 21, 21}},       {"above the bands", {0, -5, 21, 0}},
      {"below the bands", {0, 20, 21, 30}}, {"first row", {0, 0, 21, 1}},
      {"one middle row", {3, 9, 18, 10}},   {"upper half", {2, -3, 19, 10}},
      {"lower part, narrow", {8, 12, 13, 25}}, {"through the hole", {5, 7, 16, 13}},
  };
  for (const Case& k : cases) {
    // A polygon and a brush fill of the same rectangle are both tried, since they must be cut by
    // the clip in the same way.
    for (bool spans : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (spans ? ", polygon" : ", brush"));
      Canvas c(21, 21);
      HRGN clip = CreatePolygonRgn(diamond, 4, WINDING);
      HRGN belt = CreateRectRgn(0, 5, 21, 15);
      HRGN hole = CreateRectRgn(8, 8, 12, 12);
      CombineRgn(clip, clip, belt, RGN_OR);
      CombineRgn(clip, clip, hole, RGN_DIFF);
      DeleteObject(belt);
      // SelectClipRgn takes a copy, so clip still belongs to the test, which asks it about pixels
      // further down and then deletes it.
      SelectClipRgn(c.dc, clip);
      const TPoint box[] = {{k.rect.Left, k.rect.Top}, {k.rect.Right, k.rect.Top},
                            {k.rect.Right, k.rect.Bottom}, {k.rect.Left, k.rect.Bottom}};
      // The expected shape is built as the drawing is, from the same corners or the same bounds,
      // so that the rule for the edges agrees in both.
      HRGN shape = spans ? CreatePolygonRgn(box, 4, WINDING) : CreateRectRgn(k.rect.Left, k.rect.Top,
                                                                            k.rect.Right, k.rect.Bottom);
      if (spans) {
        // Without a pen no outline is drawn over the edges, and the polygon paints its interior
        // alone.
        SelectObject(c.dc, GetStockObject(NULL_PEN));
        SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
        Polygon(c.dc, box, 4);
      } else {
        FillRect(c.dc, &k.rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      }
      SelectClipRgn(c.dc, nullptr);
      std::vector<std::string> expected;
      for (int y = 0; y < 21; ++y) {
        std::string row;
        // A pixel is expected black where it lies in both regions. This asks the regions and not
        // the fill code, so an error in how fills walk the bands cannot hide in the expected
        // table.
        for (int x = 0; x < 21; ++x) row += PtInRegion(clip, x, y) && PtInRegion(shape, x, y) ? '#' : '.';
        expected.push_back(row);
      }
      EXPECT_EQ(Table(c.dc, {0, 0, 21, 21}), expected);
      DeleteObject(shape);
      DeleteObject(clip);
      DeleteObject(hole);
    }
  }
}

// Solid fills go by whole stores of four pixels, the last ones by a store
// that may cover pixels already filled: every width from one pixel to past
// two stores of sixteen, at every start within four, on a bottom-up and a
// top-down DIB, fills exactly its rectangle and keeps the pixels around it.
TEST(Shapes, SolidFillsOfEveryWidthPaintExactlyTheirRectangle) {
  // The widest box ends at 3 + 40 = 43, which leaves at least five white pixels to its right, and
  // rows 0 and 4 stay free above and below. A store running past the box would show there.
  constexpr int W = 48, H = 5;
  for (bool topDown : {true, false}) {
    for (int left = 0; left < 4; ++left) {
      for (int width = 1; width <= 40; ++width) {
        SCOPED_TRACE(std::string(topDown ? "top-down" : "bottom-up") + ", from " + std::to_string(left) +
                     ", " + std::to_string(width) + " wide");
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = W;
        // A negative height makes the first row in memory the top one, a positive height the
        // bottom one. Canvas makes top-down bitmaps alone, so this test sets up its own.
        bi.bmiHeader.biHeight = topDown ? -H : H;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        HDC dc = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bmp);
        const TRect all{0, 0, W, H};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const TRect box{left, 1, left + width, 4};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &box, red);
        std::vector<std::string> expected;
        for (int y = 0; y < H; ++y) {
          std::string row;
          for (int x = 0; x < W; ++x) row += y >= 1 && y < 4 && x >= left && x < left + width ? 'r' : '.';
          expected.push_back(row);
        }
        // Table reads by DC coordinates, so one expected table serves both row orders.
        EXPECT_EQ(Table(dc, all, RedBlue), expected);
        // The brush was passed to FillRect and not selected, so it can go at once, whereas the
        // bitmap has to leave the DC first.
        DeleteObject(red);
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
      }
    }
  }
}
