// Rectangle arithmetic and the rectangle and size property objects.
#include <gtest/gtest.h>

#include "ui/foundation/core/rect_property.h"
#include "ui/foundation/core/rect_routines.h"

namespace foundation {
namespace {

// Checks the rectangle functions, which take rectangles as left, top, right, bottom, and the
// rectangle and size objects that report their changes. Right and bottom edges lie outside a
// rectangle, so two that merely touch do not overlap and one without width or height holds no
// point. The object tests count calls of OnChange, which must come once per real change of value,
// however many sides changed.
TEST(Geometry, IntersectRectsGivesAnEmptyRectangleWithoutArea) {
    const struct {
        TRect a, b, expected;
        bool overlap;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, false},
        {{0, 0, 10, 10}, {0, 10, 10, 20}, {0, 0, 0, 0}, false},
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, true},
        {{0, 0, 10, 10}, {9, 9, 10, 10}, {9, 9, 10, 10}, true},
        {{0, 0, 10, 10}, {3, 3, 3, 8}, {0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        // Starts non-empty, so the cases without overlap show that the result is cleared and not
        // left alone.
        TRect result{1, 1, 1, 1};
        EXPECT_EQ(IntersectRects(c.a, c.b, result), c.overlap);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(RectsOverlap(c.a, c.b), c.overlap);
    }
}

TEST(Geometry, UnionIgnoresARectangleWithoutWidthOrHeight) {
    EXPECT_EQ(UnionRects({0, 0, 10, 10}, {5, 5, 5, 20}), (TRect{0, 0, 10, 10}));
    // Bottom 4 lies above top 5, so this one counts as having no height; otherwise the right edge
    // would grow to 20.
    EXPECT_EQ(UnionRects({0, 0, 10, 10}, {5, 5, 20, 4}), (TRect{0, 0, 10, 10}));
    EXPECT_EQ(UnionRects({0, 0, 10, 10}, {5, 5, 20, 20}), (TRect{0, 0, 20, 20}));
    // An empty first rectangle does count: its corner keeps the result at 0, 0 and not at 5, 5.
    EXPECT_EQ(UnionRects({}, {5, 5, 20, 20}), (TRect{0, 0, 20, 20}));
}

TEST(Geometry, PointInRectExcludesTheRightAndBottomEdges) {
    const TRect r{0, 0, 10, 5};
    EXPECT_TRUE(PointInRect(r, 0, 0));
    EXPECT_TRUE(PointInRect(r, 9, 4));
    EXPECT_FALSE(PointInRect(r, 10, 4));
    EXPECT_FALSE(PointInRect(r, 9, 5));
    EXPECT_FALSE(PointInRect(r, -1, 0));
    EXPECT_FALSE(PointInRect(TRect{}, TPoint{0, 0}));
}

TEST(Geometry, CenterRectRoundsTowardZero) {
    EXPECT_EQ(CenterRect({0, 0, 9, 9}, 4, 4), (TRect{2, 2, 6, 6}));
    // The edges are summed before halving: (-9 + 0 - 4) / 2 = -6.5 becomes -6, where adding half
    // the spare width to -9 would give -7.
    EXPECT_EQ(CenterRect({-9, -9, 0, 0}, 4, 4), (TRect{-6, -6, -2, -2}));
    EXPECT_EQ(CenterRectBySize({0, 0, 10, 4}, {20, 2}), (TRect{-5, 1, 15, 3}));
    EXPECT_EQ(RectCenterPoint({-3, 0, 0, 3}), (TPoint{-1, 1}));
}

TEST(Geometry, FitRectToAspectKeepsTheTopLeftAndSurvivesZeros) {
    const struct {
        TRect r;
        int a, b;
        TRect expected;
    } cases[] = {
        {{0, 0, 100, 50}, 1, 1, {0, 0, 50, 50}},
        {{10, 10, 50, 110}, 2, 1, {10, 10, 50, 30}},
        {{0, 0, 100, 50}, 2, 1, {0, 0, 100, 50}},
        {{0, 0, 100, 0}, 1, 1, {0, 0, 100, 0}},
        {{0, 0, 0, 50}, 1, 1, {0, 0, 0, 50}},
        {{0, 0, 100, 50}, 0, 1, {0, 0, 100, 50}},
        {{0, 0, 100, 50}, 1, 0, {0, 0, 100, 50}},
    };
    // The side that is too long for the ratio is cut: 40 by 100 at 2 to 1 becomes 40 by 20. With a
    // zero side or ratio the rectangle comes back unchanged.
    for (const auto& c : cases) EXPECT_EQ(FitRectToAspect(c.r, c.a, c.b), c.expected);
}

TEST(Geometry, EdgesAndMargins) {
    const TRect r{10, 20, 30, 60};
    // The width of 20 is kept, so the right edge moves along; a third argument, as below, sets a
    // new size instead.
    EXPECT_EQ(RectWithLeft(r, 0), (TRect{0, 20, 20, 60}));
    EXPECT_EQ(RectWithRight(r, 100, 5), (TRect{95, 20, 100, 60}));
    EXPECT_EQ(RectWithBottom(r, 100, 5), (TRect{10, 95, 30, 100}));
    EXPECT_EQ(TransposeRect(r), (TRect{20, 10, 60, 30}));
    EXPECT_EQ(OffsetRectBy(r, 1, 2, false), (TRect{9, 18, 29, 58}));
    EXPECT_EQ(DeflateRectByMargins(r, {1, 2, 3, 4}), (TRect{11, 22, 27, 56}));
    EXPECT_EQ(InflateRectBy4(r, 1, 2, 3, 4), (TRect{9, 18, 33, 64}));
    // Left and top alone move, so the width grows from 20 to 30.
    EXPECT_EQ(SetRectOrigin(r, 0, 0), (TRect{0, 0, 30, 60}));
}

TEST(RectProperty, FiresOnChangeOnlyWhenTheRectangleChanges) {
    TcxRect rect;
    int changes = 0;
    rect.OnChange = [&](platform::TObject* sender) {
        EXPECT_EQ(sender, &rect);
        ++changes;
    };
    rect.SetLeft(0);
    EXPECT_EQ(changes, 0);
    rect.SetRight(5);
    rect.SetRight(5);
    EXPECT_EQ(changes, 1);
    TcxRect other;
    other.StoreRect({1, 2, 3, 4});
    rect.Assign(&other);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(rect.SameAs(other));
    EXPECT_EQ(rect.Bottom(), 4);
}

TEST(RectProperty, AdjustMayChangeTheRectangleBeforeItIsCompared) {
    struct TSquare : TcxRect {
        // Ties the height to the width: SetRight(3) yields bottom 0 + (3 - 0) = 3, one report for
        // two changed sides.
        void Adjust(platform::TRect& r) override { r.Bottom = r.Top + (r.Right - r.Left); }
    } square;
    int changes = 0;
    square.OnChange = [&](platform::TObject*) { ++changes; };
    square.SetBottom(7);  // adjusted back to the empty square it is
    EXPECT_EQ(changes, 0);
    square.SetRight(3);
    EXPECT_EQ(square.Rect(), (TRect{0, 0, 3, 3}));
    EXPECT_EQ(changes, 1);
}

TEST(SizeProperty, NegativeValuesBecomeZeroAndFireOnce) {
    TcxSize size;
    size.SetWidth(7);
    int changes = 0;
    size.OnChange = [&](platform::TObject*) { ++changes; };
    size.SetWidth(-5);
    EXPECT_EQ(size.Width(), 0);
    EXPECT_EQ(changes, 1);
    size.SetWidth(-1);
    EXPECT_EQ(changes, 1);
    size.SetHeight(4);
    EXPECT_EQ(size.AsSize(), (TSize{0, 4}));
    EXPECT_FALSE(size.IsValueStored(1));
    EXPECT_TRUE(size.IsValueStored(0));
    TcxSize copy;
    copy.Assign(&size);
    EXPECT_TRUE(copy.SameAs(size));
}

}  // namespace
}  // namespace foundation
