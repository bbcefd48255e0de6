// Paths: what is recorded instead of drawn, and the region it encloses.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"

namespace platform {
namespace {

// Records drawing calls between BeginPath and EndPath, then checks what the closed path gives as a
// region, a fill, a stroke or a clip. The fixture hands each test a memory DC with a white 40 by
// 40 bitmap, so a pixel still white after recording shows that nothing was painted. A path must be
// ended before it can be used, and the region, fill and stroke checks show that using it consumes
// it, so it is recorded again for the next use. TearDown selects the old bitmap back first, since
// a bitmap still selected in a DC cannot be deleted.
class PathTest : public ::testing::Test {
protected:
  void SetUp() override {
    dc = CreateCompatibleDC(nullptr);
    bmp = CreateCompatibleBitmap(nullptr, 40, 40);
    old = SelectObject(dc, bmp);
    PatBlt(dc, 0, 0, 40, 40, WHITENESS);
  }
  void TearDown() override {
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bmp;
  HGDIOBJ old;
};

TEST_F(PathTest, APolylineBecomesTheRegionItEncloses) {
  ASSERT_TRUE(BeginPath(dc));
  // Three sides are given and the fourth is left open; making the region closes the figure from
  // (0, 20) back to (0, 0).
  const TPoint pts[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  Polyline(dc, pts, 4);
  EXPECT_EQ(PathToRegion(dc), nullptr);  // still open
  ASSERT_TRUE(EndPath(dc));
  EXPECT_EQ(GetPixel(dc, 10, 0), RGB(255, 255, 255));  // nothing drawn
  HRGN rgn = PathToRegion(dc);
  ASSERT_NE(rgn, nullptr);
  EXPECT_TRUE(PtInRegion(rgn, 10, 10));
  EXPECT_FALSE(PtInRegion(rgn, 25, 10));
  DeleteObject(rgn);
  EXPECT_EQ(PathToRegion(dc), nullptr);  // the path is used up
}

TEST_F(PathTest, PointsAreRecordedInDeviceCoordinates) {
  // Device x is logical x minus the window origin, so 0 becomes 0 - (-5) = 5 and 10 becomes 15; y
  // runs from 7 to 17 likewise.
  SetWindowOrgEx(dc, -5, -7, nullptr);
  BeginPath(dc);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 10, 0);
  LineTo(dc, 10, 10);
  LineTo(dc, 0, 10);
  CloseFigure(dc);
  EndPath(dc);
  HRGN rgn = PathToRegion(dc);
  TRect box;
  GetRgnBox(rgn, &box);
  EXPECT_EQ(box, (TRect{5, 7, 15, 17}));
  DeleteObject(rgn);
}

TEST_F(PathTest, AbortedPathsAndShapesAfterEndPathDraw) {
  BeginPath(dc);
  AbortPath(dc);
  MoveToEx(dc, 0, 5, nullptr);
  LineTo(dc, 10, 5);
  EXPECT_EQ(GetPixel(dc, 3, 5), RGB(0, 0, 0));
  EXPECT_FALSE(EndPath(dc));
  EXPECT_EQ(PathToRegion(dc), nullptr);
}

// A 10 x 10 rectangle at (10, 10) recorded as a path.
void RectanglePath(HDC dc) {
  BeginPath(dc);
  Rectangle(dc, 10, 10, 20, 20);
  EndPath(dc);
}

TEST_F(PathTest, RectanglesAreRecordedByTheirCorners) {
  RectanglePath(dc);
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 255, 255));
  HRGN rgn = PathToRegion(dc);
  TRect box;
  GetRgnBox(rgn, &box);
  EXPECT_EQ(box, (TRect{10, 10, 20, 20}));
  DeleteObject(rgn);
}

TEST_F(PathTest, FillStrokeAndBothUseTheCurrentBrushAndPen) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HPEN blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HGDIOBJ oldBrush = SelectObject(dc, red), oldPen = SelectObject(dc, blue);
  struct Case {
    const char* name;
    bool (*use)(HDC);
    COLORREF edge, inside;
  } cases[] = {{"fill", FillPath, RGB(255, 0, 0), RGB(255, 0, 0)},
               {"stroke", StrokePath, RGB(0, 0, 255), RGB(255, 255, 255)},
               {"both", StrokeAndFillPath, RGB(0, 0, 255), RGB(255, 0, 0)}};
  for (const Case& k : cases) {
    PatBlt(dc, 0, 0, 40, 40, WHITENESS);
    EXPECT_FALSE(k.use(dc)) << k.name;  // no path yet
    RectanglePath(dc);
    EXPECT_TRUE(k.use(dc)) << k.name;
    // x = 10 is the rectangle's left edge: a fill alone gives it the brush colour, while a stroke,
    // with or without a fill, leaves it in the pen's blue.
    EXPECT_EQ(GetPixel(dc, 10, 15), k.edge) << k.name;
    EXPECT_EQ(GetPixel(dc, 15, 15), k.inside) << k.name;
    EXPECT_EQ(GetPixel(dc, 25, 15), RGB(255, 255, 255)) << k.name;
    EXPECT_FALSE(k.use(dc)) << k.name;  // the path is used up
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(red);
  DeleteObject(blue);
}

TEST_F(PathTest, AWidePenStrokesAcrossTheOutline) {
  // Five pixels centred on the edge at x = 10 cover 8 to 12, so both ends are probed and the
  // middle at 15 stays white.
  HPEN wide = CreatePen(PS_SOLID, 5, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, wide);
  RectanglePath(dc);
  StrokePath(dc);
  EXPECT_EQ(GetPixel(dc, 8, 15), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 12, 15), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 15, 15), RGB(255, 255, 255));
  SelectObject(dc, old);
  DeleteObject(wide);
}

TEST_F(PathTest, SelectClipPathCombinesWithTheClipRegion) {
  struct Case {
    int mode;
    bool inside, outside;
  } cases[] = {{RGN_COPY, true, false}, {RGN_AND, true, false}, {RGN_DIFF, false, true}};
  for (const Case& k : cases) {
    PatBlt(dc, 0, 0, 40, 40, WHITENESS);
    SelectClipRgn(dc, nullptr);
    // The origin is moved for the recording alone, putting the rectangle at x = 12 to 21. It is
    // back at 0 when the clip is made, so the edge between 11 and 12 shows that the points were
    // fixed when recorded.
    SetViewportOrgEx(dc, 2, 0, nullptr);
    RectanglePath(dc);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    ASSERT_TRUE(SelectClipPath(dc, k.mode)) << k.mode;
    PatBlt(dc, 0, 0, 40, 40, BLACKNESS);
    EXPECT_EQ(GetPixel(dc, 12, 15) == RGB(0, 0, 0), k.inside) << k.mode;
    EXPECT_EQ(GetPixel(dc, 11, 15) == RGB(0, 0, 0), k.outside) << k.mode;
    EXPECT_EQ(GetPixel(dc, 30, 30) == RGB(0, 0, 0), k.outside) << k.mode;
  }
  SelectClipRgn(dc, nullptr);
  BeginPath(dc);
  EXPECT_FALSE(SelectClipPath(dc, RGN_AND));  // still open
  EndPath(dc);
  EXPECT_FALSE(SelectClipPath(dc, 0));
}

}  // namespace
}  // namespace platform
