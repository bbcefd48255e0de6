// The button styles: sunken and raised buttons by state, and the FlatButtons
// separators (after every tab but the last of its row).
#include <gtest/gtest.h>

#include "ui/controls/tabs/button_tab_painters.h"
#include "ui/controls/tabs/tab_painter_routines.h"
#include "ui/controls/tabs/tests/painter_fixture.h"

namespace controls::testing {
namespace {

using platform::TRect;

// Paints a control of one button style and compares single window pixels, at offsets from a tab's
// DisplayBounds, with the resolved system colours. Paint has to run before Pixel, which reads what
// the window shows at that moment.
TEST_F(PainterTest, FlatButtonSeparatorsFollowEveryTabButTheLastOfItsRow) {
    auto* c = MakeTabs(3, 260, 200, 7);
    c->SetMultiLine(true);
    c->SetRaggedRight(true);
    c->SetTabIndex(0);
    Paint();
    auto* painter = static_cast<TcxPCFlatButtonsPainter*>(c->TabPainter());
    // With a single row only the very last tab would lack a separator, and the rule for row ends
    // would go untested.
    ASSERT_GT(c->RowCount(), 1);
    TcxVisibleTabList* list = c->VisibleTabList();
    for (int vi = 0; vi < list->Count(); ++vi) {
        // The count is compared first, so Tab(vi + 1) is not asked for past the end of the list.
        const bool lastOfRow = vi + 1 == list->Count() || list->Tab(vi + 1)->VisibleRow() != list->Tab(vi)->VisibleRow();
        EXPECT_EQ(painter->HasSeparatorAfter(vi), !lastOfRow) << vi;
        const TRect r = list->Tab(vi)->DisplayBounds();
        const int mid = (r.Top + r.Bottom) / 2;
        if (!lastOfRow) {
            EXPECT_EQ(Pixel(c, r.Right + 4, mid), Rgb(kClBtnShadow)) << vi;
            EXPECT_EQ(Pixel(c, r.Right + 5, mid), Rgb(kClBtnHighlight)) << vi;
            // The separator does not reach the tab's top line: the same column still shows the
            // control's own colour there.
            EXPECT_EQ(Pixel(c, r.Right + 4, r.Top), Rgb(c->Color())) << vi;
        }
    }
}

TEST_F(PainterTest, ButtonsAreSunkenWhenCurrentAndRaisedOtherwise) {
    auto* c = MakeTabs(2, 300, 120, 3);
    c->SetTabIndex(1);
    Paint();
    const TRect cur = c->VisibleTabList()->Tab(1)->DisplayBounds();
    const TRect other = c->VisibleTabList()->Tab(2)->DisplayBounds();
    // Five pixels below the top keeps the sample on the side edge, away from the corner where
    // edges meet.
    EXPECT_EQ(Pixel(c, cur.Left, cur.Top + 5), Rgb(kCl3DDkShadow));
    EXPECT_EQ(Pixel(c, cur.Right - 1, cur.Top + 5), Rgb(kClBtnHighlight));
    EXPECT_EQ(Pixel(c, cur.Left + 5, cur.Top + 5), Rgb(kClBtnHighlight));  // the current face
    EXPECT_EQ(Pixel(c, other.Left, other.Top + 5), Rgb(kClBtnHighlight));
    EXPECT_EQ(Pixel(c, other.Right - 1, other.Top + 5), Rgb(kCl3DDkShadow));
    EXPECT_EQ(Pixel(c, other.Left + 5, other.Top + 5), Rgb(kClBtnFace));
}

}  // namespace
}  // namespace controls::testing
