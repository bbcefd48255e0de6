// The Slanted and OneNote painters: overlapping tabs hit the one in front,
// OneNote's blended outline pixels, rotation refused for OneNote, and the
// OneNote colours following the Office 2003 scheme of a new theme, and the
// page's edge painted below rows beside it.
#include <gtest/gtest.h>

#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/theme.h"
#include "ui/controls/tabs/slanted_tab_painters.h"
#include "ui/controls/tabs/tab_painter_routines.h"
#include "ui/controls/tabs/tests/painter_fixture.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/theme/color_math.h"
#include "ui/foundation/theme/tests/recording_theme_provider.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls::testing {
namespace {

using platform::TRect;

TEST_F(PainterTest, AClickOnTheOverlapOfSlantedTabsHitsTheTabInFront) {
    auto* c = MakeTabs(9, 400, 120, 3);
    c->TabSlants()->SetPositions(SlantBit(spLeft) | SlantBit(spRight));
    c->SetTabIndex(2);
    Paint();
    const TRect first = c->VisibleTabList()->Tab(0)->DisplayBounds();
    const TRect second = c->VisibleTabList()->Tab(1)->DisplayBounds();
    ASSERT_LT(second.Left, first.Right - 4);  // they overlap
    const int x = second.Left + 2, y = first.Bottom - 2;
    EXPECT_EQ(c->VisibleTabAtPoint(x, y), 0);
    // The tab in front of an overlap is the current one.
    c->SetTabIndex(1);
    Paint();
    EXPECT_EQ(c->VisibleTabAtPoint(x, y), 1);
}

// A caption lies on its tab's gradient, not on a flat box of the tab's
// colour: the top row of the caption's rectangle, above the letters, goes
// on from the pixels just before it.
TEST_F(PainterTest, SlantedAndOneNoteCaptionsLieOnTheTabsGradient) {
    for (int style : {9, 10}) {
        SCOPED_TRACE(style);
        auto* c = MakeTabs(style, 400, 120, 4);
        c->SetOptions(c->Options() | pcoGradient);
        c->SetTabIndex(0);
        Paint();
        for (int vi = 1; vi < 4; ++vi) {
            SCOPED_TRACE(vi);
            const TRect text = c->TabPainter()->CalculateContent(c->VisibleTabList()->Tab(vi), vi).textRect;
            ASSERT_GT(text.Width(), 0);
            EXPECT_EQ(Pixel(c, text.Left, text.Top), Pixel(c, text.Left - 1, text.Top));
            EXPECT_EQ(Pixel(c, text.Left + 1, text.Top), Pixel(c, text.Left - 1, text.Top));
        }
        delete c;
    }
}

// The current tab is drawn over its neighbours; their captions still show
// whole beside it, whichever way the row reads.
TEST_F(PainterTest, TheCurrentTabLeavesTheCaptionsBesideItWhole) {
    for (int style : {9, 10}) {
        for (TcxTabPosition position : {tpTop, tpBottom, tpLeft, tpRight}) {
            for (bool down : {false, true}) {
                auto* c = MakeTabs(style, 400, 400, 6);
                c->SetTabPosition(position);
                if (down) c->SetOptions(c->Options() | pcoTopToBottomText);
                c->SetTabIndex(3);
                Paint();
                for (int vi : {2, 4}) {
                    const TRect t = c->TabPainter()->CalculateContent(c->VisibleTabList()->Tab(vi), vi).textRect;
                    ASSERT_GT(t.Width() * t.Height(), 0);
                    int hidden = 0;
                    for (int y = t.Top; y < t.Bottom; ++y)
                        for (int x = t.Left; x < t.Right; ++x) hidden += c->VisibleTabAtPoint(x, y) != vi;
                    EXPECT_EQ(hidden, 0) << "style " << style << " position " << int(position) << " down " << down
                                         << " tab " << vi;
                }
                delete c;
            }
        }
    }
}


// A caption is where a click picks its tab: no neighbour drawn in front and
// no slant of its own covers it, whichever way the text reads. Tabs next to
// the current one are left out: the current tab is drawn over them.
TEST_F(PainterTest, CaptionsOfSlantedAndOneNoteTabsLieInTheirOwnTab) {
    struct Case {
        int style;
        TcxTabSlantPositions positions;
        TcxTabSlantKind kind;
    };
    const Case cases[] = {{10, 0, skSlant},
                          {9, SlantBit(spLeft), skSlant},
                          {9, SlantBit(spRight), skSlant},
                          {9, SlantBit(spLeft) | SlantBit(spRight), skSlant},
                          {9, SlantBit(spLeft) | SlantBit(spRight), skCutCorner}};
    for (const Case& k : cases) {
        for (TcxTabPosition position : {tpTop, tpBottom, tpLeft, tpRight}) {
            for (bool down : {false, true}) {
                auto* c = MakeTabs(k.style, 320, 320, 12);
                if (k.style == 9) {
                    c->TabSlants()->SetKind(k.kind);
                    c->TabSlants()->SetPositions(k.positions);
                }
                c->SetTabPosition(position);
                c->SetMultiLine(true);
                c->SetRaggedRight(true);  // tabs as long as their captions ask
                if (down) c->SetOptions(c->Options() | pcoTopToBottomText);
                c->SetTabIndex(0);
                Paint();
                TcxPCCustomPainter* painter = c->TabPainter();
                const int count = c->VisibleTabList()->Count();
                for (int vi = 2; vi < count; ++vi) {
                    const TRect t = painter->CalculateContent(c->VisibleTabList()->Tab(vi), vi).textRect;
                    ASSERT_GT(t.Width() * t.Height(), 0);
                    const int row = c->VisibleTabList()->Tab(vi)->VisibleRow();
                    int stray = 0;
                    for (int y = t.Top; y < t.Bottom; ++y) {
                        for (int x = t.Left; x < t.Right; ++x) {
                            // Rows overlap by design; only the tab's own row counts here.
                            const int hit = c->VisibleTabAtPoint(x, y);
                            stray += hit < 0 || (hit != vi && c->VisibleTabList()->Tab(hit)->VisibleRow() == row);
                        }
                    }
                    EXPECT_EQ(stray, 0) << "style " << k.style << " slants " << int(k.positions) << " kind "
                                        << int(k.kind) << " position " << int(position) << " down " << down
                                        << " tab " << vi;
                }
                delete c;
            }
        }
    }
}

// Rows beside the page leave the pixel between the frame area and the
// page to the page where their line does not run: nothing an earlier
// paint left shows through below the tabs.
TEST_F(PainterTest, BelowLeftRowsThePagesEdgeIsPainted) {
    for (bool downwards : {false, true}) {
        SCOPED_TRACE(downwards);
        auto* c = MakeTabs(9, 300, 200, 14);
        c->SetVisible(false);
        c->SetTabPosition(tpLeft);
        c->SetMultiLine(true);
        c->SetRotate(true);
        c->SetMaxRotatedTabWidth(70);
        if (downwards) c->SetOptions(c->Options() | pcoTopToBottomText);
        // What a red control of the same size left in the paint buffer.
        auto* before = MakeTabs(9, 300, 200, 0);
        before->SetColor(platform::RGB(255, 0, 0));
        Paint();
        delete before;
        c->SetVisible(true);
        Paint();
        int below = 0;
        for (int vi = 0; vi < c->VisibleTabList()->Count(); ++vi)
            below = std::max(below, c->VisibleTabList()->Tab(vi)->VisibleBounds().Bottom);
        ASSERT_LT(below, 150);
        const int edge = c->TabPainter()->FrameAreaRect().Left;
        for (int y = below + 2; y < 200; ++y) ASSERT_NE(Pixel(c, edge, y), platform::RGB(255, 0, 0)) << y;
        delete c;
    }
}

TEST_F(PainterTest, RotatedSlantedTabsHavePlainCornersAndNoSlantWidth) {
    auto* c = MakeTabs(9, 300, 200, 3);
    c->TabSlants()->SetPositions(SlantBit(spLeft) | SlantBit(spRight));
    c->SetRotate(true);
    auto* painter = static_cast<TcxPCSlantedPainter*>(c->TabPainter());
    EXPECT_EQ(painter->SlantsWidth(), 0);
    const TcxPCTabFigure figure = painter->Figure(0);
    EXPECT_FALSE(figure.Has(lpRT) && figure.points.size() == 4);
    EXPECT_TRUE(figure.Has(lpL) && figure.Has(lpT) && figure.Has(lpR));
    c->TabSlants()->SetKind(skCutCorner);
    c->TabSlants()->SetPositions(0);
    const TcxPCTabFigure straight = painter->Figure(0);
    EXPECT_EQ(straight.positions.size(), 5u);  // two plain corners
}

TEST_F(PainterTest, OneNoteRefusesRotation) {
    auto* c = MakeTabs(10, 300, 120, 3);
    try {
        c->SetRotate(true);
        FAIL() << "no exception";
    } catch (const foundation::EdxException& e) {
        EXPECT_STREQ(e.what(), "OneNote style does not support rotation of tabs");
    }
    EXPECT_FALSE(c->Rotate());
}

TEST_F(PainterTest, OneNoteBlendsItsOutlineWithWhatLiesBehind) {
    auto* c = MakeTabs(10, 400, 120, 3);
    c->SetTabIndex(1);
    Paint();
    const TRect d = c->VisibleTabList()->Tab(0)->DisplayBounds();
    const int L = d.Left, B = d.Bottom, w = d.Width(), h = d.Height();
    const TcxPCOneNoteColors& set = OneNoteColors();
    const std::uint32_t back = c->TabPainter()->TabBackColor(0);
    EXPECT_EQ(Pixel(c, L, B - 1), foundation::BlendColors(set.otherOutline, c->Color(), 25));
    const std::uint32_t c1 =
        foundation::BlendColors(foundation::BlendColors(kClWhite, set.highlightBase, 50), back, 50);
    EXPECT_EQ(Pixel(c, L + w - 6, B - h + 1), Rgb(c1));
    EXPECT_EQ(Pixel(c, L + w - 6, B - h), Rgb(set.otherOutline));
}

class OneNoteThemeTest : public PainterTest {
protected:
    void SetUp() override {
        PainterTest::SetUp();
        provider.openable = {"TAB"};
        platform::InstallThemeProvider(&provider);
        foundation::FinalizeThemeManager();
        foundation::BindThemeLibrary();
        foundation::InitThemeManager();
        // The unit's theme listener is heard only once the library is bound.
        StopTabPainters();
        StartTabPainters();
    }
    void TearDown() override {
        foundation::FinalizeThemeManager();
        foundation::UnbindThemeLibrary();
        platform::InstallThemeProvider(nullptr);
        PainterTest::TearDown();
    }
    foundation::testing::RecordingThemeProvider provider;
};

TEST_F(OneNoteThemeTest, TheOneNoteColoursFollowTheSchemeOfANewTheme) {
    EXPECT_EQ(OneNoteColors().currentOutline, 0x009C613Bu);  // blue
    provider.colorName = u"Metallic";
    platform::SendMessage(foundation::ThemeChangeReceiverWindow(), platform::WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(OneNoteColors().currentOutline, 0x00947C7Cu);  // silver
    provider.active = false;
    platform::SendMessage(foundation::ThemeChangeReceiverWindow(), platform::WM_THEMECHANGED, 0, 0);
    EXPECT_EQ(OneNoteColors().currentOutline, kClBtnShadow);
}

}  // namespace
}  // namespace controls::testing
