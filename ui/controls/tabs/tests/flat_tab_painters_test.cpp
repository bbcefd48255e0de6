// The flat family: the row's page edge (ExtraFlat's light line, UltraFlat's
// dark line on the row of the current tab or, with none, next to the page),
// an Office11 tab with its own colour, and the family's tab heights.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "ui/controls/tabs/flat_tab_painters.h"
#include "ui/controls/tabs/tab_painter_routines.h"
#include "ui/controls/tabs/tests/painter_fixture.h"
#include "ui/foundation/theme/color_math.h"

namespace controls::testing {
namespace {

using platform::TRect;

// Paints controls of the flat styles and reads their windows back, as single pixels or as a whole.
// PageEdge samples the same three lines for ExtraFlat and UltraFlat, so the two page edges can be
// compared by one vector each. Tests that loop over settings delete each control at the end of its
// pass, because MakeTabs puts every control at the same place on the form. The height test needs
// no painting and asks the tab collection directly.
class FlatFamilyTest : public PainterTest {
protected:
    // The three lines of the page edge, from the edge inwards, read right of the tabs.
    std::vector<platform::COLORREF> PageEdge(TcxCustomTabControl* c) {
        // The cast is unchecked: the control's style must have a painter derived from
        // TcxPCExtraFlatPainter, as styles 5 and 6 do here.
        auto* painter = static_cast<TcxPCExtraFlatPainter*>(c->TabPainter());
        const TRect row = painter->TabCellRect(0, true);
        const int x = c->Width() - 4;
        // Bottom is exclusive, so Bottom - 1 is the last pixel line of the row and the vector runs
        // away from the page.
        return {Pixel(c, x, row.Bottom - 1), Pixel(c, x, row.Bottom - 2), Pixel(c, x, row.Bottom - 3)};
    }
};

TEST_F(FlatFamilyTest, TheExtraFlatPageEdgeEndsInALightLine) {
    auto* c = MakeTabs(5, 300, 120, 3);
    c->SetTabIndex(0);
    Paint();
    const auto edge = PageEdge(c);
    EXPECT_EQ(edge, (std::vector<platform::COLORREF>{Rgb(kClBtnFace), Rgb(kClBtnFace), Rgb(kClWhite)}));
}

TEST_F(FlatFamilyTest, UltraFlatDrawsTheDarkEdgeOnThePageRowEvenWithoutACurrentTab) {
    // Index -1 leaves no tab current, so the row has to be chosen by its place next to the page.
    for (int index : {0, -1}) {
        auto* c = MakeTabs(6, 300, 120, 3);
        c->SetTabIndex(index);
        Paint();
        const auto edge = PageEdge(c);
        EXPECT_EQ(edge, (std::vector<platform::COLORREF>{Rgb(kClBtnFace), Rgb(kClBtnFace), Rgb(kClBlack)})) << index;
        delete c;
    }
}

TEST_F(FlatFamilyTest, UltraFlatRowsAwayFromThePageHaveTheDarkLineInTheMiddle) {
    auto* c = MakeTabs(6, 160, 200, 8);
    c->SetMultiLine(true);
    c->SetTabIndex(0);
    Paint();
    ASSERT_GT(c->RowCount(), 1);
    auto* painter = static_cast<TcxPCExtraFlatPainter*>(c->TabPainter());
    const int currentRow = c->VisibleTabList()->Tab(c->MainTab())->VisibleRow();
    for (int vi = 0; vi < c->VisibleTabList()->Count(); ++vi) {
        TcxTab* tab = c->VisibleTabList()->Tab(vi);
        // The assertion of more than one row guarantees that some tab gets past this test, so the
        // checks below do run.
        if (tab->VisibleRow() == currentRow) continue;
        const TRect row = painter->TabCellRect(vi, true);
        // Away from the page the dark line lies one pixel lower than the one PageEdge finds:
        // Bottom - 2 instead of Bottom - 3.
        EXPECT_EQ(Pixel(c, c->Width() - 3, row.Bottom - 2), Rgb(kClBlack)) << vi;
        EXPECT_EQ(Pixel(c, c->Width() - 3, row.Bottom - 3), Rgb(kClBtnFace)) << vi;
        // One tab is enough, since the sampled column near the control's right edge belongs to the
        // row and not to the tab.
        break;
    }
}

TEST_F(FlatFamilyTest, AnOffice11TabWithItsOwnColourHasALineOfTheRowGradientOnItsOuterSide) {
    for (bool gradient : {true, false}) {
        auto* c = MakeTabs(8, 300, 120, 3);
        // Only the flat case changes the options; the gradient case relies on a new control having
        // pcoGradient set.
        if (!gradient) c->SetOptions(c->Options() & ~pcoGradient);
        c->Tabs()->GetTab(1)->SetColor(platform::RGB(250, 180, 90));
        c->Tabs()->GetTab(1)->SetCaption("");
        c->SetTabIndex(0);
        Paint();
        const TRect d = c->VisibleTabList()->Tab(1)->DisplayBounds();
        const TcxPCOffice11Colors colors = Office11TabColors();
        // With the gradient the line shows the second background colour; without it, an even mix
        // of both, so channels of 200 and 100 would give 150.
        const platform::COLORREF line =
            gradient ? Rgb(colors.background[1]) : foundation::BlendColors(colors.background[0], colors.background[1], 50);
        const int x = (d.Left + d.Right) / 2;
        EXPECT_EQ(Pixel(c, x, d.Bottom - 1), line) << gradient;
        EXPECT_EQ(Pixel(c, x, d.Bottom - 2), platform::RGB(250, 180, 90)) << gradient;
        EXPECT_EQ(Pixel(c, x, d.Top + 1), platform::RGB(250, 180, 90)) << gradient;
        delete c;
    }
}

TEST_F(FlatFamilyTest, TabHeightCountsFourMorePixelsInTheFamily) {
    struct Case {
        int style;
        int tabHeight;
        int expected;
    };
    // The family takes four pixels off the height asked for and stops at a minimum: 30 gives 26
    // and 21 gives 17, while 20 would give 16 and is raised to 17. Zero ends at the same minimum.
    // Style 1 takes nothing off, so 30 stays 30, and its minimum is 18.
    const Case cases[] = {{5, 0, 17}, {5, 30, 26}, {6, 21, 17}, {8, 20, 17}, {1, 30, 30}, {1, 10, 18}};
    for (const Case& k : cases) {
        auto* c = MakeTabs(k.style, 300, 120, 2);
        c->SetTabHeight(static_cast<std::int16_t>(k.tabHeight));
        EXPECT_EQ(c->Tabs()->TabHeight(), k.expected) << k.style << " " << k.tabHeight;
        delete c;
    }
}

// The two pixels between the rows and the page are painted like the rest:
// a paint over a window filled with a stray colour leaves none of it,
// with tabs apart or together, on every side.
TEST_F(PainterTest, ExtraFlatAndUltraFlatPaintTheGapBetweenRowsAndPage) {
    // Every combination of style, side and spacing gets a new control, sixteen in all, so no state
    // carries over from one to the next.
    for (int style : {5, 6}) {
        for (TcxTabPosition position : {tpTop, tpBottom, tpLeft, tpRight}) {
            for (bool apart : {false, true}) {
                auto* c = MakeTabs(style, 300, 200, 4);
                c->SetTabPosition(position);
                c->SetTabsApart(apart);
                Paint();
                platform::HDC dc = platform::GetDC(c->Handle());
                const TRect all = platform::Rect(0, 0, c->Width(), c->Height());
                platform::HBRUSH stray = platform::CreateSolidBrush(kUnpainted);
                platform::FillRect(dc, &all, stray);
                // FillRect does not leave the brush selected in the context, so it can be deleted
                // at once.
                platform::DeleteObject(stray);
                // The context travels in wParam, so the control paints over the pixels just
                // filled.
                c->Perform(platform::WM_PAINT, reinterpret_cast<platform::WPARAM>(dc), 0);
                int left = 0;
                // Stray pixels are counted and checked once, so a gap gives one failure with its
                // size and not one for each pixel.
                for (int y = 0; y < c->Height(); ++y)
                    for (int x = 0; x < c->Width(); ++x) left += platform::GetPixel(dc, x, y) == kUnpainted;
                // Filling, painting and reading back share this context, so it is released only
                // after the last pixel is read.
                platform::ReleaseDC(c->Handle(), dc);
                EXPECT_EQ(left, 0) << "style " << style << " position " << int(position) << " apart " << apart;
                delete c;
            }
        }
    }
}

}  // namespace
}  // namespace controls::testing
