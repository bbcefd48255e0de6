// The one region value: moving it and handing it to and from region
// objects takes or copies it whole, never rebuilding it rectangle by
// rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/region_impl.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// A staircase: one rectangle per row, so every band is its own.
Region Staircase(int steps) {
  std::vector<pixman_box32_t> boxes;
  for (int i = 0; i < steps; ++i) boxes.push_back({i, i, i + 3, i + 1});
  return Region::FromRects(boxes);
}

TEST(RegionValue, AValueHandedToARegionObjectKeepsItsRectanglesInPlace) {
  Region value = Staircase(4000);
  int n = 0;
  const pixman_box32_t* before = value.boxes(&n);
  ASSERT_EQ(n, 4000);
  HRGN h = MakeRgn(std::move(value));
  EXPECT_TRUE(value.empty());
  int m = 0;
  EXPECT_EQ(GetRegion(h)->rgn.boxes(&m), before) << "taken over, not rebuilt";
  EXPECT_EQ(m, n);
  EXPECT_EQ(GetRegionRects(h, nullptr, 0), 4000);
  Region back;
  ASSERT_TRUE(CopyRgnValue(h, back));
  EXPECT_TRUE(back.equals(Staircase(4000)));
  HRGN other = CreateRectRgn(0, 0, 1, 1);
  ASSERT_TRUE(SetRgnValue(other, back));
  EXPECT_TRUE(EqualRgn(h, other));
  DeleteObject(other);
  DeleteObject(h);
  EXPECT_FALSE(CopyRgnValue(h, back)) << "a deleted handle is no region";
  EXPECT_FALSE(SetRgnValue(nullptr, back));
}

TEST(RegionValue, MovingAndRectangleOperations) {
  Region a(TRect{0, 0, 10, 10});
  Region b(std::move(a));
  EXPECT_TRUE(a.empty());
  a = std::move(b);
  EXPECT_TRUE(b.empty());
  a.unite(TRect{20, 0, 30, 10});
  a.unite(TRect{5, 5, 5, 50});  // empty: nothing
  a.subtract(TRect{0, 0, 5, 10});
  a.intersect(TRect{0, 2, 100, 8});
  EXPECT_EQ(a.rects(), (std::vector<TRect>{{5, 2, 10, 8}, {20, 2, 30, 8}}));
  EXPECT_TRUE(a.contains(TPoint{25, 5}));
  a.clear();
  EXPECT_TRUE(a.empty());
}

}  // namespace

// Whether a rectangle shares a pixel with a region, for a region of one
// rectangle (kept as its extents alone) and one of two: rectangles inside,
// across an edge, touching one from outside, between the two, empty, turned
// inside out, and reaching past the coordinate limit. The answer is whether
// the intersection is empty.
TEST(RegionValue, OverlapsIsWhetherTheIntersectionHasAPixel) {
  const int far = Region::Limit + 5;
  const TRect probes[] = {{2, 2, 4, 4},     {-5, -5, 1, 1},   {-5, -5, 0, 0},   {10, 0, 12, 5},   {9, 9, 20, 20},
                          {0, 10, 10, 11},  {12, 0, 20, 10},  {15, 3, 25, 4},   {3, 3, 3, 8},     {8, 8, 2, 2},
                          {-far, -far, far, far}, {far - 10, 0, far, 5}, {-far, 4, 1, 5}, {19, 9, 21, 11},
                          {-5, 2, 0, 4},    {2, -5, 4, 0}};
  Region two(TRect{0, 0, 10, 10});
  two.unite(TRect{20, 0, 30, 10});
  for (const Region& region : {Region(TRect{0, 0, 10, 10}), two})
    for (const TRect& r : probes) {
      Region cut = region;
      cut.intersect(r);
      EXPECT_EQ(region.overlaps(r), !cut.empty())
          << region.count() << " rectangles, " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    }
}
