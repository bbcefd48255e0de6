// Owned regions: combining, comparing, moving and hit-testing.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "ui/foundation/graphics/region.h"

namespace foundation {
namespace {

using platform::TRect;

// A region made without arguments is usable at once, with bounds of all zeros.
TEST(Region, DefaultIsTheEmptyRectangle) {
    TcxRegion region;
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_EQ(region.BoundsRect(), (TRect{0, 0, 0, 0}));
}

// The flags are the expected answers at three points: in the first rectangle only, in the second
// only, and in both.
struct CombineCase {
    const char* name;
    TcxRegionOperation operation;
    bool inLeft, inRight, inOverlap;
};

class RegionCombine : public ::testing::TestWithParam<CombineCase> {};

TEST_P(RegionCombine, PointsFollowTheOperation) {
    const CombineCase& c = GetParam();
    TcxRegion region(TRect{0, 0, 20, 10});
    // With true, CombineWith takes over the new region and frees it, so no pointer is kept here.
    region.CombineWith(new TcxRegion(10, 0, 30, 10), c.operation, true);
    EXPECT_EQ(region.ContainsXY(2, 5), c.inLeft);
    EXPECT_EQ(region.ContainsXY(25, 5), c.inRight);
    EXPECT_EQ(region.ContainsXY(15, 5), c.inOverlap);
}

// Set discards the first region, which is why the left point is lost while the overlap stays.
INSTANTIATE_TEST_SUITE_P(Operations, RegionCombine,
                         ::testing::Values(CombineCase{"Set", roSet, false, true, true},
                                           CombineCase{"Add", roAdd, true, true, true},
                                           CombineCase{"Subtract", roSubtract, true, false, false},
                                           CombineCase{"Intersect", roIntersect, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Region, CombiningKeepsTheOtherWhenNotFreed) {
    TcxRegion a(TRect{0, 0, 10, 10});
    TcxRegion b(TRect{5, 5, 15, 15});
    // False is essential here: b lives on the stack and must not be deleted. It also keeps its own
    // shape, as (2, 2) belongs to a alone.
    a.CombineWith(&b, roAdd, false);
    EXPECT_TRUE(a.ContainsXY(12, 12));
    EXPECT_TRUE(b.ContainsXY(12, 12));
    EXPECT_FALSE(b.ContainsXY(2, 2));
}

TEST(Region, EqualityTreatsAllEmptyRegionsAsEqual) {
    TcxRegion empty1;
    // Zero width makes it empty despite its height and its different position.
    TcxRegion empty2(TRect{5, 5, 5, 9});
    TcxRegion a(TRect{0, 0, 4, 4});
    TcxRegion b(TRect{0, 0, 4, 4});
    EXPECT_TRUE(empty1.IsEqual(&empty2));
    EXPECT_TRUE(a.IsEqual(&b));
    EXPECT_FALSE(a.IsEqual(&empty1));
    EXPECT_FALSE(a.IsEqual(nullptr));
}

TEST(Region, ShiftMovesEveryPixel) {
    TcxRegion region(TRect{0, 0, 4, 4});
    region.Shift(10, 20);
    EXPECT_EQ(region.BoundsRect(), (TRect{10, 20, 14, 24}));
    // Shifts are relative, so this one brings the region back to the origin. The corner (4, 4) is
    // outside because right and bottom are exclusive.
    region.Shift(platform::TPoint{-10, -20});
    EXPECT_TRUE(region.PtInRegion({0, 0}));
    EXPECT_FALSE(region.PtInRegion({4, 4}));
}

TEST(Region, RoundCornersStartOnePixelIn) {
    // The caller owns the returned region. Along the middle row it covers x from 1, while (1, 1)
    // is cut away by the 6 x 6 rounding.
    std::unique_ptr<TcxRegion> region(TcxRegion::CreateRoundCorners(TRect{0, 0, 20, 20}, 6, 6));
    EXPECT_FALSE(region->ContainsXY(0, 10));
    EXPECT_TRUE(region->ContainsXY(1, 10));
    EXPECT_FALSE(region->ContainsXY(1, 1));
    EXPECT_TRUE(region->ContainsXY(10, 10));
    EXPECT_FALSE(region->ContainsXY(20, 10));
}

}  // namespace
}  // namespace foundation
