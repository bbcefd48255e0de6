// The Tabs and Flat painters: metrics, the current tab opening into the
// frame at both edges, the flat outline, and the shared colour routines
// (a grey keeps hue 0; the light face follows system colour changes).
#include <gtest/gtest.h>

#include "platform/base/colors.h"
#include "ui/controls/tabs/tab_painter_routines.h"
#include "ui/controls/tabs/tests/painter_fixture.h"
#include "ui/foundation/painters/palette_notifier.h"

namespace controls::testing {
namespace {

using platform::RGB;
using platform::TRect;

// Bottom is exclusive, so row d.Bottom is the first one below the tab, where the frame's top edge
// would run. Columns 0 and 1 keep the frame's left edge, and from column 2 the face colour shows
// that the tab opens into the page.
TEST_F(PainterTest, ACurrentTabAtTheLeftEdgeKeepsTheFramesHighlightPixel) {
    auto* c = MakeTabs(1, 200, 120, 3);
    c->SetTabIndex(0);
    Paint();
    const TRect d = c->VisibleTabList()->Tab(0)->DisplayBounds();
    ASSERT_EQ(d.Left, 0);
    EXPECT_EQ(Pixel(c, 0, d.Bottom), Rgb(kClBtnHighlight));
    EXPECT_EQ(Pixel(c, 1, d.Bottom), Rgb(kCl3DLight));
    EXPECT_EQ(Pixel(c, 2, d.Bottom), Rgb(kClBtnFace));
    EXPECT_EQ(Pixel(c, 0, d.Top + 2), Rgb(kClBtnHighlight));
}

TEST_F(PainterTest, ACurrentTabAtTheRightEdgeKeepsTheFramesShadowPixels) {
    auto* c = MakeTabs(1, 200, 120, 1);
    c->SetMultiLine(true);
    // The tab fills the strip from 2 to 198, and the 2 pixels a current tab gains on each side
    // bring it to the control's edge at 200. The fatal check on d.Right guards the fixed columns
    // read below.
    c->SetTabWidth(196);
    c->SetTabIndex(0);
    Paint();
    const TRect d = c->VisibleTabList()->Tab(0)->DisplayBounds();
    ASSERT_EQ(d.Right, 200);
    EXPECT_EQ(Pixel(c, 197, d.Bottom), Rgb(kClBtnFace));
    EXPECT_EQ(Pixel(c, 198, d.Bottom), Rgb(kClBtnShadow));
    EXPECT_EQ(Pixel(c, 199, d.Bottom), Rgb(kCl3DDkShadow));
}

TEST_F(PainterTest, TheFlatOutlineHasItsInnerLineInTheBrightenedBackColour) {
    auto* c = MakeTabs(7, 300, 120, 3);
    c->SetTabIndex(0);
    Paint();
    const TRect d = c->VisibleTabList()->Tab(2)->DisplayBounds();
    const platform::COLORREF K = Rgb(ChangeBrightness(kClBtnFace, 85));
    // If brightening had no effect, K would equal the face colour and the inner-line checks would
    // pass without any inner line.
    EXPECT_NE(K, Rgb(kClBtnFace));
    EXPECT_EQ(Pixel(c, d.Left, d.Top + 4), Rgb(kClBtnHighlight));
    EXPECT_EQ(Pixel(c, d.Left + 1, d.Top + 4), K);
    EXPECT_EQ(Pixel(c, d.Left + 4, d.Top + 1), K);
    EXPECT_EQ(Pixel(c, d.Right - 2, d.Top + 4), K);
    EXPECT_EQ(Pixel(c, d.Right - 1, d.Top + 4), Rgb(kClBtnShadow));
    EXPECT_EQ(Pixel(c, d.Left + 4, d.Top + 4), Rgb(kClBtnFace));
}

// The expected sizes are built from text measured at run time, so they hold for whatever font the
// control has. The height has a floor of 18: a "Zg" height of 12 gives 17 and is raised to 18,
// while 16 gives 21.
TEST_F(PainterTest, TabSizesFollowTheCaptionAndTheStyle) {
    struct Case {
        int style;
        int widthOverCaption;  // tab width less the caption width
        int heightOverCaption;  // tab height less the "Zg" height
    };
    const Case cases[] = {{1, 12, 5}, {7, 12, 5}};
    for (const Case& k : cases) {
        auto* c = MakeTabs(k.style, 400, 120, 2);
        c->Tabs()->Put(1, "A caption of some length");
        // The control's font has to be on the canvas before the two measurements, or they would
        // describe another font.
        c->Canvas()->AssignFont(c->Font());
        const int caption = c->Canvas()->Canvas()->TextExtent("A caption of some length").cx;
        const int zg = c->Canvas()->Canvas()->TextExtent("Zg").cy;
        EXPECT_EQ(c->VisibleTabList()->Tab(1)->NormalWidth(), caption + k.widthOverCaption) << k.style;
        EXPECT_EQ(c->Tabs()->TabHeight(), std::max(zg + k.heightOverCaption, 18)) << k.style;
        EXPECT_EQ(c->VisibleTabList()->Tab(0)->NormalWidth(), 42) << k.style;
        delete c;
    }
}

TEST(TabPainterRoutines, ChangeBrightnessKeepsAGreyGreyAndTurnsColoursInHSB) {
    struct Case {
        std::uint32_t color;
        int percent;
        std::uint32_t expected;
    };
    // The percentage scales the brightness and the result stops at 255: 100 at +50 gives 150, and
    // 200 at +85 would be 370, so it becomes 255. Black stays black, as scaling zero gives zero.
    // At -50 the channels 200, 100, 50 halve together, which keeps hue and saturation.
    const Case cases[] = {
        {RGB(100, 100, 100), 50, RGB(150, 150, 150)},
        {RGB(200, 200, 200), 85, RGB(255, 255, 255)},
        {RGB(0, 0, 0), 50, RGB(0, 0, 0)},
        {RGB(200, 100, 50), -50, RGB(100, 50, 25)},
        {RGB(50, 100, 200), 0, RGB(50, 100, 200)},
    };
    for (const Case& k : cases) EXPECT_EQ(ChangeBrightness(k.color, k.percent), k.expected) << std::hex << k.color;
}

TEST_F(PainterTest, TheLightButtonFaceFollowsASystemColourChange) {
    EXPECT_EQ(LightButtonFaceColor(), RGB(232, 228, 220));
    const int index = platform::COLOR_BTNFACE;
    const platform::COLORREF face = RGB(100, 240, 10);
    platform::SetSysColors(1, &index, &face);
    // The broadcast comes after the new colour is set, so that anything recomputed in response
    // reads the new face.
    foundation::BroadcastPaletteChange();
    // Each channel is the face plus 20, held at 255: 100 gives 120, 240 would give 260 and becomes
    // 255, and 10 gives 30.
    EXPECT_EQ(LightButtonFaceColor(), RGB(120, 255, 30));
}

}  // namespace
}  // namespace controls::testing
