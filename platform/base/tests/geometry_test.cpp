// Rectangle calls: exclusive right and bottom edges, empty results.
#include "platform/base/geometry.h"

#include <gtest/gtest.h>

using namespace platform;

// Pins down the rectangle functions for half-open rectangles, where left and top belong to the
// rectangle and right and bottom do not. The cases centre on empty results, since the return value
// reports whether a rectangle is left and the output must be written either way.
TEST(Geometry, PointInRectExcludesRightAndBottomEdges) {
  TRect r{0, 0, 10, 10};
  EXPECT_TRUE(PtInRect(&r, {0, 0}));
  EXPECT_TRUE(PtInRect(&r, {9, 9}));
  EXPECT_FALSE(PtInRect(&r, {10, 5}));
  EXPECT_FALSE(PtInRect(&r, {5, 10}));
}

TEST(Geometry, IntersectOfTouchingRectsIsEmptyAndFalse) {
  // The output starts with nonzero values so that the check for zeros proves a failed intersection
  // clears it.
  TRect a{0, 0, 10, 10}, b{10, 0, 20, 10}, out{1, 2, 3, 4};
  EXPECT_FALSE(IntersectRect(&out, &a, &b));
  EXPECT_EQ(out, (TRect{0, 0, 0, 0}));
  TRect c{5, 5, 15, 15};
  EXPECT_TRUE(IntersectRect(&out, &a, &c));
  EXPECT_EQ(out, (TRect{5, 5, 10, 10}));
}

TEST(Geometry, UnionIgnoresEmptyRects) {
  // Zero width makes this rectangle empty although it is 15 high.
  TRect a{0, 0, 10, 10}, empty{5, 5, 5, 20}, out;
  EXPECT_TRUE(UnionRect(&out, &a, &empty));
  EXPECT_EQ(out, a);
  TRect b{20, -5, 30, 3};
  EXPECT_TRUE(UnionRect(&out, &a, &b));
  EXPECT_EQ(out, (TRect{0, -5, 30, 10}));
  EXPECT_FALSE(UnionRect(&out, &empty, &empty));
  EXPECT_EQ(out, TRect{});
}

TEST(Geometry, SubtractRectOnlyWhenARectangleRemains) {
  TRect a{0, 0, 10, 10}, top{0, 0, 10, 4}, middle{2, 2, 5, 5}, out;
  EXPECT_TRUE(SubtractRect(&out, &a, &top));
  EXPECT_EQ(out, (TRect{0, 4, 10, 10}));
  // Cutting out the middle would leave a frame, which one rectangle cannot hold, so the source
  // comes back whole.
  EXPECT_TRUE(SubtractRect(&out, &a, &middle));
  EXPECT_EQ(out, a);
  EXPECT_FALSE(SubtractRect(&out, &a, &a));
}

TEST(Geometry, OffsetAndInflate) {
  TRect r{1, 2, 3, 4};
  OffsetRect(&r, 10, 20);
  EXPECT_EQ(r, (TRect{11, 22, 13, 24}));
  InflateRect(&r, 1, -1);
  // A negative amount shrinks: top 22 + 1 and bottom 24 - 1 meet at 23.
  EXPECT_EQ(r, (TRect{10, 23, 14, 23}));
  EXPECT_TRUE(IsRectEmpty(&r));
}
