// The Slanted and OneNote painters: overlapping tabs hit the one in front,
// OneNote's blended outline pixels, rotation refused for OneNote, and the
// OneNote colours following the Office 2003 scheme of a new theme, and the
// page's edge painted below rows beside it; captions drawn after the shape
// match captions drawn through the caption bitmap, and reshaped tabs paint
// as new ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/theme.h"
#include "ui/controls/tabs/painters_factory.h"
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

// Painters of styles 109 and 110: Slanted and OneNote that count the
// captions drawn over the finished shape, and of styles 209 and 210: the
// same that draw every caption through the caption bitmap.
template <class Base, int Style, bool Direct>
class TCaptionPathPainter : public Base {
public:
    using Base::Base;
    static inline int deferred = 0;
    static const TcxPCPainterClass kClass;
    bool DrawsCaptionAfterShape(TcxTab* tab, int visibleIndex) override {
        if (!Direct) return false;
        const bool waits = Base::DrawsCaptionAfterShape(tab, visibleIndex);
        deferred += waits;
        return waits;
    }
};

bool NoLookAndFeel(foundation::TcxLookAndFeel*) { return false; }

template <class Base, int Style, bool Direct>
const TcxPCPainterClass TCaptionPathPainter<Base, Style, Direct>::kClass{
    [] { return Style; }, [] { return std::string("Caption path ") + std::to_string(Style); }, &NoLookAndFeel,
    &NoLookAndFeel, [](TcxCustomTabControl* c) -> std::unique_ptr<TcxPCCustomPainter> {
        return std::make_unique<TCaptionPathPainter>(c);
    }};

using TDirectSlanted = TCaptionPathPainter<TcxPCSlantedPainter, 109, true>;
using TDirectOneNote = TCaptionPathPainter<TcxPCOneNotePainter, 110, true>;
using TBitmapSlanted = TCaptionPathPainter<TcxPCSlantedPainter, 209, false>;
using TBitmapOneNote = TCaptionPathPainter<TcxPCOneNotePainter, 210, false>;

// A caption drawn onto the canvas after its tab's shape leaves the same
// pixels as one drawn through the caption bitmap, whatever the tab: current,
// hot, disabled, cut short, on either side of the page, with and without
// the gradient, slants or corners; and whole upright captions are drawn
// that way.
TEST_F(PainterTest, CaptionsDrawnAfterTheShapeMatchCaptionsDrawnThroughTheBitmap) {
    const TcxPCPainterClass* classes[] = {&TDirectSlanted::kClass, &TDirectOneNote::kClass, &TBitmapSlanted::kClass,
                                          &TBitmapOneNote::kClass};
    for (const TcxPCPainterClass* cls : classes) RegisterPCPainterClass(cls);
    struct Case {
        const char* name;
        int style;  // 9 or 10
        TcxTabPosition position;
        bool gradient, multiLine;
        TcxTabSlantKind kind;
        TcxTabSlantPositions slants;
        int tabWidth;  // below zero: that width, and one tab alone
    };
    const TcxTabSlantPositions both = SlantBit(spLeft) | SlantBit(spRight);
    const Case cases[] = {
        {"slanted on top", 9, tpTop, true, false, skSlant, 0, 0},
        {"slanted below, both ends", 9, tpBottom, true, true, skSlant, both, 0},
        {"cut corners, flat", 9, tpTop, false, true, skCutCorner, both, 0},
        {"slanted, cut captions", 9, tpTop, true, true, skSlant, SlantBit(spRight), 38},
        {"slanted on the left", 9, tpLeft, true, false, skSlant, 0, 0},
        {"OneNote on top", 10, tpTop, true, true, skSlant, 0, 0},
        {"OneNote below, flat", 10, tpBottom, false, false, skSlant, 0, 0},
        {"OneNote, cut captions", 10, tpTop, true, false, skSlant, 0, 40},
        {"slanted, a narrow tab alone", 9, tpTop, true, false, skSlant, both, -26},
        {"OneNote, a narrow tab alone", 10, tpTop, true, false, skSlant, 0, -26},
    };
    int directTotal = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<platform::COLORREF> shots[2];
        for (int path = 0; path < 2; ++path) {
            // A tab alone has no neighbour to cover a caption cut into its slants.
            const bool alone = k.tabWidth < 0;
            auto* c = MakeTabs(k.style + (path == 0 ? 100 : 200), 360, 140, alone ? 1 : 9);
            if (!alone) {
                c->Tabs()->GetTab(6)->SetCaption("A caption much longer than the others");
                c->Tabs()->GetTab(7)->SetEnabled(false);
            }
            c->SetTabPosition(k.position);
            c->SetMultiLine(k.multiLine);
            c->SetHotTrack(true);
            if (k.tabWidth) c->SetTabWidth(static_cast<std::int16_t>(std::abs(k.tabWidth)));
            c->SetOptions(k.gradient ? c->Options() | pcoGradient : c->Options() & ~pcoGradient);
            c->TabSlants()->SetKind(k.kind);
            c->TabSlants()->SetPositions(k.slants);
            c->SetTabIndex(alone ? 0 : 2);
            Paint();
            const TRect hot = c->VisibleTabList()->Tab(alone ? 0 : 4)->DisplayBounds();
            Hover(c, (hot.Left + hot.Right) / 2, (hot.Top + hot.Bottom) / 2);
            Paint();
            for (int y = 0; y < c->Height(); ++y)
                for (int x = 0; x < c->Width(); ++x) shots[path].push_back(Pixel(c, x, y));
            delete c;
        }
        const int before = directTotal;
        directTotal = TDirectSlanted::deferred + TDirectOneNote::deferred;
        // Turned captions, and captions cut into the slants, keep the bitmap.
        if (k.position != tpLeft && k.tabWidth == 0) {
            EXPECT_GT(directTotal, before);
        }
        EXPECT_TRUE(shots[0] == shots[1]);
    }
    for (const TcxPCPainterClass* cls : classes) UnregisterPCPainterClass(cls);
}

// A painter keeps the regions of the shapes it scanned: a control whose
// tabs change shape between paints paints as a new control of those tabs.
TEST_F(PainterTest, ReshapedTabsPaintAsNewTabsOfThatShape) {
    auto shot = [&](TcxCustomTabControl* c) {
        std::vector<platform::COLORREF> pixels;
        for (int y = 0; y < c->Height(); ++y)
            for (int x = 0; x < c->Width(); ++x) pixels.push_back(Pixel(c, x, y));
        return pixels;
    };
    auto shape = [](TcxTabControl* c, int step) {
        c->TabSlants()->SetKind(step % 2 ? skCutCorner : skSlant);
        c->TabSlants()->SetPositions(step % 3 ? SlantBit(spLeft) | SlantBit(spRight) : SlantBit(spLeft));
        c->SetTabPosition(step % 4 < 2 ? tpTop : tpBottom);
        c->SetTabIndex(step % 5);
    };
    for (int style : {9, 10}) {
        SCOPED_TRACE(style);
        auto* kept = MakeTabs(style, 300, 100, 6);
        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE(step);
            shape(kept, step);
            Paint();
            const std::vector<platform::COLORREF> again = shot(kept);
            kept->Hide();
            auto* fresh = MakeTabs(style, 300, 100, 6);
            shape(fresh, step);
            Paint();
            EXPECT_TRUE(again == shot(fresh));
            delete fresh;
            kept->Show();
        }
        delete kept;
    }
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
