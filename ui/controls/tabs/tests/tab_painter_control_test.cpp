// What the painters do for the control: a hot-tab change repaints only the
// two tabs concerned; a focus change repaints the current tab; only Office11
// with both gradients asks for a whole repaint on resize; a page control's
// sheet is erased with the page control's client area.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "ui/controls/tabs/page_control.h"
#include "ui/controls/tabs/tab_painter_routines.h"
#include "ui/controls/tabs/tests/painter_fixture.h"
#include "ui/foundation/graphics/region.h"

namespace controls::testing {
namespace {

using platform::TRect;

class ControlPaintTest : public PainterTest {
protected:
    std::unique_ptr<foundation::TcxRegion> Update(TcxCustomTabControl* c) {
        auto region = std::make_unique<foundation::TcxRegion>();
        platform::GetUpdateRgn(c->Handle(), region->Handle(), false);
        return region;
    }
    void Validate(TcxCustomTabControl* c) { platform::ValidateRect(c->Handle(), nullptr); }
    void HoverTab(TcxCustomTabControl* c, int vi) {
        const TRect r = c->VisibleTabList()->Tab(vi)->VisibleBounds();
        Hover(c, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
};

TEST_F(ControlPaintTest, AHotTabChangeRepaintsOnlyTheTwoTabs) {
    for (int style : {1, 2, 3, 5, 6, 7, 8, 9, 10}) {
        auto* c = MakeTabs(style, 400, 120, 6);
        c->SetHotTrack(true);
        c->SetTabIndex(0);
        HoverTab(c, 2);
        Paint();
        Validate(c);
        HoverTab(c, 3);
        ASSERT_EQ(c->HotTab(), 3) << style;
        const auto update = Update(c);
        for (int vi = 0; vi < 6; ++vi) {
            const TRect r = c->VisibleTabList()->Tab(vi)->NormalRect();
            const platform::TPoint middle{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
            EXPECT_EQ(update->PtInRegion(middle), vi == 2 || vi == 3) << style << " " << vi;
        }
        EXPECT_FALSE(update->PtInRegion({200, 100})) << style;
        delete c;
    }
}

TEST_F(ControlPaintTest, AKeptVerticalCaptionIsDrawnAgainWhenTheTabChanges) {
    auto* c = MakeTabs(1, 200, 300, 3);
    c->SetTabPosition(tpLeft);
    c->SetHotTrack(true);
    c->SetTabIndex(0);
    const TRect r = c->VisibleTabList()->Tab(1)->VisibleBounds();
    auto pixels = [&] {
        std::vector<platform::COLORREF> out;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) out.push_back(Pixel(c, x, y));
        return out;
    };
    Paint();
    const auto normal = pixels();
    Paint();
    EXPECT_EQ(pixels(), normal);
    // The hot caption has another colour: the kept bitmap must not be reused.
    HoverTab(c, 1);
    ASSERT_EQ(c->HotTab(), 1);
    Paint();
    EXPECT_NE(pixels(), normal);
    Hover(c, 100, 150);
    Paint();
    EXPECT_EQ(pixels(), normal);
}

TEST_F(ControlPaintTest, AFocusChangeRepaintsTheCurrentTab) {
    auto* c = MakeTabs(1, 400, 120, 4);
    c->SetTabIndex(1);
    Paint();
    Validate(c);
    c->SetFocus();
    const auto update = Update(c);
    const TRect r = c->VisibleTabList()->Tab(1)->NormalRect();
    EXPECT_TRUE(update->PtInRegion({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    EXPECT_FALSE(update->PtInRegion({200, 100}));
}

TEST_F(ControlPaintTest, OnlyOffice11WithBothGradientsRedrawsOnResize) {
    struct Case {
        int style;
        TcxPCOptions dropped;
        bool redraws;
    };
    const Case cases[] = {{8, 0, true}, {8, pcoGradientClientArea, false}, {8, pcoGradient, false}, {1, 0, false},
                          {6, 0, false}};
    for (const Case& k : cases) {
        auto* c = MakeTabs(k.style, 300, 120, 4);
        c->SetOptions(c->Options() & ~k.dropped);
        EXPECT_EQ(c->TabPainter()->RedrawsOnResize(), k.redraws) << k.style << " " << k.dropped;
        delete c;
    }
}

TEST_F(ControlPaintTest, ASheetIsErasedWithThePageControlsClientArea) {
    auto* pages = new TcxPageControl(form);
    pages->SetParent(form);
    pages->SetStyle(8);
    pages->SetBounds(0, 0, 300, 200);
    auto* sheet = new TcxTabSheet(form);
    sheet->SetPageControl(pages);
    sheet->SetCaption("Page");
    Paint();
    const TRect display = pages->TabPainter()->DisplayRect();
    ASSERT_EQ(sheet->Left(), display.Left);
    // Office11 fills the page area with a gradient: the sheet shows the same
    // colour as the page control would at that place.
    platform::HDC dc = platform::GetDC(sheet->Handle());
    const platform::COLORREF top = platform::GetPixel(dc, 10, 1);
    const platform::COLORREF bottom = platform::GetPixel(dc, 10, sheet->Height() - 2);
    platform::ReleaseDC(sheet->Handle(), dc);
    EXPECT_NE(top, kUnpainted);
    EXPECT_NE(top, bottom);
}

}  // namespace
}  // namespace controls::testing
