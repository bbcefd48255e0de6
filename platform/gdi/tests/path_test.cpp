// Paths: what is recorded instead of drawn, and the region it encloses.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"

namespace platform {
namespace {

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

}  // namespace
}  // namespace platform
