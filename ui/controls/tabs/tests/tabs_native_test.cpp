// The Tabs style with the native theme, through a recording provider: the
// tab part and state for each edge position and for the current and hot
// tabs, drawn upright at the tab's size; the pane; the spin parts of the
// navigator arrows and go-to button and the small close button of WINDOW;
// the classic drawing when the TAB class does not open; and a sheet of the
// native style through a provider that paints each part as a box.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/user/theme.h"
#include "ui/controls/tabs/tabs_painter.h"
#include "ui/controls/tabs/tests/painter_fixture.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/tests/drawing_theme_provider.h"
#include "ui/foundation/theme/tests/recording_theme_provider.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls::testing {
namespace {

using Draw = foundation::testing::RecordingThemeProvider::Draw;
using platform::TRect;

class NativeTabsTest : public PainterTest {
protected:
    void SetUp() override {
        PainterTest::SetUp();
        provider.openable = {"TAB", "SPIN", "WINDOW"};
        Bind();
    }
    void TearDown() override {
        foundation::FinalizeThemeManager();
        foundation::UnbindThemeLibrary();
        platform::InstallThemeProvider(nullptr);
        PainterTest::TearDown();
    }
    void Bind() {
        platform::InstallThemeProvider(&provider);
        foundation::FinalizeThemeManager();
        foundation::BindThemeLibrary();
        foundation::InitThemeManager();
    }
    TcxTabControl* MakeNative(int width, int height, int count) {
        auto* c = MakeTabs(1, width, height, count);
        c->LookAndFeel()->SetNativeStyle(true);
        return c;
    }
    std::vector<Draw> DrawsOf(const std::string& cls) {
        std::vector<Draw> out;
        for (const Draw& d : provider.draws)
            if (d.classList == cls) out.push_back(d);
        return out;
    }
    // Records like the recording provider and paints each part as a box.
    foundation::testing::DrawingThemeProvider provider;
};

TEST_F(NativeTabsTest, EachTabIsDrawnWithThePartOfItsPlaceInTheRowAndTheStateOfItsRole) {
    for (TcxTabPosition position : {tpTop, tpBottom, tpLeft, tpRight}) {
        auto* c = MakeNative(300, 200, 3);
        c->SetTabPosition(position);
        c->SetTabIndex(1);
        ASSERT_TRUE(c->TabPainter()->UsesNativeTheme());
        provider.draws.clear();
        Paint();
        std::vector<Draw> tabs;
        for (const Draw& d : DrawsOf("Tab"))
            if (d.part != 9) tabs.push_back(d);
        ASSERT_EQ(tabs.size(), 3u) << position;
        // The current tab first, then the others in order.
        EXPECT_EQ(tabs[0].part, 5) << position;
        EXPECT_EQ(tabs[0].state, 3) << position;
        EXPECT_EQ(tabs[1].part, 2) << position;
        EXPECT_EQ(tabs[1].state, 1) << position;
        EXPECT_EQ(tabs[2].part, 3) << position;
        // Drawn upright: as long as the tab along the strip, as deep as the row.
        const TRect d = c->VisibleTabList()->Tab(0)->DisplayBounds();
        const bool vertical = IsVerticalPosition(position);
        EXPECT_EQ(tabs[1].rect.Width(), vertical ? d.Height() : d.Width()) << position;
        EXPECT_EQ(tabs[1].rect.Height(), vertical ? d.Width() : d.Height()) << position;
        const auto panes = DrawsOf("Tab");
        EXPECT_EQ(std::count_if(panes.begin(), panes.end(), [](const Draw& p) { return p.part == 9 && p.state == 0; }), 1)
            << position;
        delete c;
    }
}

TEST_F(NativeTabsTest, TheHotTabHasTheHotStateAndTheCurrentTabNeverTheRightEdge) {
    auto* c = MakeNative(300, 200, 3);
    c->SetTabIndex(2);
    const TRect r = c->VisibleTabList()->Tab(0)->VisibleBounds();
    Hover(c, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    ASSERT_EQ(c->HotTab(), 0);
    provider.draws.clear();
    Paint();
    std::vector<std::pair<int, int>> parts;
    for (const Draw& d : DrawsOf("Tab"))
        if (d.part != 9) parts.push_back({d.part, d.state});
    EXPECT_EQ(parts, (std::vector<std::pair<int, int>>{{5, 3}, {2, 2}, {1, 1}}));
}

TEST_F(NativeTabsTest, NavigatorButtonsUseTheSpinPartsAndTheSmallCloseButton) {
    auto* c = MakeNative(200, 120, 20);
    c->SetOptions(c->Options() | pcoCloseButton | pcoGoDialog);
    provider.draws.clear();
    Paint();
    std::vector<std::pair<int, int>> spin;
    for (const Draw& d : DrawsOf("Spin")) spin.push_back({d.part, d.state});
    // Go-to (down), left arrow (disabled at the start), right arrow.
    EXPECT_EQ(spin, (std::vector<std::pair<int, int>>{{2, 1}, {4, 4}, {3, 1}}));
    const auto window = DrawsOf("Window");
    ASSERT_EQ(window.size(), 1u);
    EXPECT_EQ(window[0].part, 19);
    EXPECT_EQ(window[0].rect.Width(), 17);
    EXPECT_EQ(window[0].rect.Height(), 17);
    c->SetTabPosition(tpLeft);
    provider.draws.clear();
    Paint();
    spin.clear();
    for (const Draw& d : DrawsOf("Spin")) spin.push_back({d.part, d.state});
    // At the start of a left strip: up, down (disabled: the text reads
    // upwards, so the strip starts at the bottom), go-to.
    EXPECT_EQ(spin, (std::vector<std::pair<int, int>>{{1, 1}, {2, 4}, {2, 1}}));
}

TEST_F(NativeTabsTest, WithoutTheTabClassTheTabsAreDrawnClassically) {
    provider.openable = {"SPIN", "WINDOW"};
    Bind();
    auto* c = MakeNative(300, 120, 3);
    c->SetTabIndex(0);
    EXPECT_FALSE(c->TabPainter()->UsesNativeTheme());
    provider.draws.clear();
    Paint();
    EXPECT_TRUE(DrawsOf("Tab").empty());
    EXPECT_TRUE(DrawsOf("Spin").empty());
    const TRect d = c->VisibleTabList()->Tab(0)->DisplayBounds();
    EXPECT_EQ(Pixel(c, 0, d.Bottom), Rgb(0xFF000014));  // the classic frame's highlight
}

TEST_F(NativeTabsTest, TheFlatStyleNeverUsesTheTheme) {
    auto* c = MakeNative(300, 120, 3);
    c->SetStyle(7);
    EXPECT_FALSE(c->TabPainter()->UsesNativeTheme());
    provider.draws.clear();
    Paint();
    EXPECT_TRUE(DrawsOf("Tab").empty());
}

// Each themed part is a flat box in a colour of its part and state, so the
// sheet shows which part every tab, the pane and the navigator take and
// where the captions go: the four positions as one line with the navigator
// and as rows, with the current, hot and disabled tabs and images.
TEST_F(NativeTabsTest, PictureOfTheNativeStyle) {
    constexpr int kWidth = 300, kHeight = 200;
    Sheet sheet(4, 2, kWidth + 10, kHeight + 10);
    const TcxTabPosition positions[] = {tpTop, tpBottom, tpLeft, tpRight};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 2; ++row) {
            auto* c = MakeTabs(1, kWidth, kHeight, row == 0 ? 14 : 12);
            c->LookAndFeel()->SetNativeStyle(true);
            c->SetImages(Images());
            c->SetOptions(c->Options() | pcoCloseButton | pcoGoDialog);
            c->SetTabPosition(positions[column]);
            c->SetMultiLine(row == 1);
            c->Tabs()->GetTab(0)->SetImageIndex(0);
            c->Tabs()->GetTab(2)->SetEnabled(false);
            c->SetTabIndex(1);
            c->SetHotTrack(true);
            const TRect hot = c->VisibleTabList()->Tab(3)->VisibleBounds();
            if (hot.Width() > 0) Hover(c, (hot.Left + hot.Right) / 2, (hot.Top + hot.Bottom) / 2);
            ASSERT_TRUE(c->TabPainter()->UsesNativeTheme());
            Paint();
            sheet.Capture(c, column, row);
            delete c;
        }
    }
    EXPECT_FALSE(provider.texts.empty());
    EXPECT_TRUE(sheet.Save(OutputPath("tab_sheet_tabs_native.png")));
}

}  // namespace
}  // namespace controls::testing
