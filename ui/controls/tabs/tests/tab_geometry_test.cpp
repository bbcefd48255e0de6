// Geometry helpers of the painters: side mappings and the ways back,
// turned points, the shown range of a line and the parent info's view of
// rows on the opposite side.
#include <gtest/gtest.h>

#include "ui/controls/tabs/parent_info.h"
#include "ui/controls/tabs/tests/tab_fixture.h"

namespace controls::testing {
namespace {

using platform::TPoint;
using platform::TRect;

TEST(TabGeometry, SideMappingsAndTheWaysBack) {
    const TRect r{1, 2, 30, 40};
    struct Case {
        TcxTabPosition side;
        TRect turned;
    };
    const Case cases[] = {
        {tpTop, {1, 2, 30, 40}}, {tpBottom, {1, 40, 30, 2}}, {tpLeft, {2, 1, 40, 30}}, {tpRight, {40, 1, 2, 30}}};
    for (const Case& k : cases) {
        EXPECT_EQ(TurnRectToTabSide(r, k.side), k.turned) << k.side;
        EXPECT_EQ(TurnRectFromTabSide(k.turned, k.side), r) << k.side;
    }
    // Insets for top tabs put the strip's depth on the tab side.
    EXPECT_EQ(TurnRectToTabSide(TRect{0, 18, 0, 0}, tpRight), (TRect{0, 0, 18, 0}));
    EXPECT_EQ(TurnRectToTabSide(TRect{0, 18, 0, 0}, tpLeft), (TRect{18, 0, 0, 0}));
}

TEST(TabGeometry, TurnedPoints) {
    const TRect r{0, 0, 10, 20};
    struct Case {
        int kind;
        TPoint in, out;
    };
    const Case cases[] = {{0, {3, 4}, {3, 4}}, {1, {3, 4}, {3, 15}}, {2, {3, 4}, {-6, 16}}, {3, {3, 4}, {15, 16}}};
    for (const Case& k : cases) EXPECT_EQ(TurnPoint(r, k.in, k.kind), k.out) << k.kind;
}

TEST_F(TabTest, ShownRangeAndOppositeRows) {
    Metrics().widths.assign(16, 100);
    auto* c = MakeTabs(400, 200, 16);
    int first = 0, last = 0;
    VisibleTabRangeOfLine(c, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 3);
    c->SetMultiLine(true);
    VisibleTabRangeOfLine(c, first, last);
    EXPECT_EQ(last, 15);
    TcxPCPainterParentInfo info(c);
    EXPECT_FALSE(info.HasOppositeRows());
    c->SetScrollOpposite(true);
    c->SetTabIndex(5);
    EXPECT_TRUE(info.HasOppositeRows());
    EXPECT_EQ(info.LeadingRowCount(), 2);
    EXPECT_EQ(info.ParentActivePage(), nullptr);
}

}  // namespace
}  // namespace controls::testing
