// Tabs drawn by their owner: OnDrawTab taking a tab over, OnDrawTabEx
// changing a caption's font, and the after-draw hook getting each tab's own
// image and caption rectangles in every kind of painter.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/forms/graphics_objects.h"
#include "ui/controls/tabs/tabs.h"
#include "ui/controls/tabs/tests/painter_fixture.h"
#include "ui/foundation/graphics/canvas.h"

namespace controls::testing {
namespace {

using platform::TRect;

// Checks owner drawing by painting real controls and then looking at either the pixels or the
// rectangles passed to the after-draw hook. The recording control stores what AfterDrawTab
// receives, and the tests compare it with what the painter's CalculateContent returns for the same
// tab. That calculation depends on the canvas font, so PrepareTabFont has to come before it.
class RecordingTabs : public TcxTabControl {
public:
    using TcxTabControl::TcxTabControl;
    // Tab index → image and text rectangles, and how often it was reported.
    std::map<int, std::pair<TRect, TRect>> drawn;
    // Counted apart from the map, where a second report for the same tab would merely overwrite
    // the first.
    int reports = 0;

protected:
    void AfterDrawTab(foundation::TcxCanvas*, TcxTab* tab, const TRect& imageRect, const TRect& textRect) override {
        drawn[tab->Index()] = {imageRect, textRect};
        ++reports;
    }
};

class OwnerDrawTest : public PainterTest {
protected:
    // Each tab gets image 0 or 1 in turn, so that image rectangles are not empty and can be
    // compared.
    RecordingTabs* MakeRecording(int style, int count) {
        auto* c = new RecordingTabs(form);
        c->SetParent(form);
        c->SetStyle(style);
        c->SetBounds(0, 0, 420, 120);
        c->SetImages(Images());
        for (int i = 0; i < count; ++i) {
            c->Tabs()->Add("Tab " + std::to_string(i));
            c->Tabs()->GetTab(i)->SetImageIndex(i % 2);
        }
        return c;
    }
    // Accepts strong red only, so the paler pixels where smoothed letters blend into a light
    // background are not counted.
    static bool Reddish(platform::COLORREF c) {
        return platform::GetRValue(c) > 180 && platform::GetGValue(c) < 80 && platform::GetBValue(c) < 80;
    }
    // Takes a rectangle in the control's coordinates; its right and bottom edges are excluded.
    int RedPixels(TcxCustomTabControl* c, const TRect& r) {
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) n += Reddish(Pixel(c, x, y));
        return n;
    }
};

TEST_F(OwnerDrawTest, ATabWhoseHandlerClearsDefaultDrawGetsNothingOfThePainters) {
    const platform::TColor marker = platform::RGB(1, 2, 3);
    for (int style : {1, 8, 9}) {
        auto* c = MakeTabs(style, 400, 120, 3);
        c->SetTabIndex(0);
        c->OnDrawTab = [&](TcxCustomTabControl* control, TcxTab* tab, bool& defaultDraw) {
            // Returning without touching defaultDraw leaves the other tabs to the painter.
            if (tab->Index() != 1) return;
            control->Canvas()->FillWithColor(tab->VisibleBounds(), marker);
            defaultDraw = false;
        };
        Paint();
        const TRect r = c->VisibleTabList()->Tab(1)->VisibleBounds();
        const platform::TPoint middle{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        // The handler is already set during this first paint but must have no effect before
        // SetOwnerDraw(true).
        EXPECT_NE(Pixel(c, middle.X, middle.Y), Rgb(marker)) << style << ": OwnerDraw is off";
        c->SetOwnerDraw(true);
        Paint();
        // Every pixel the tab's clip let through keeps the handler's colour;
        // the neighbours and the background were not drawn over it.
        for (int y = r.Top + 3; y < r.Bottom - 1; ++y)
            for (int x = r.Left + r.Height(); x < r.Right - r.Height(); ++x)
                ASSERT_EQ(Pixel(c, x, y), Rgb(marker)) << style << " at " << x << "," << y;
        // Tab 0 must not show the marker, which proves that the handler's fill stayed within its
        // own tab.
        const TRect r0 = c->VisibleTabList()->Tab(0)->VisibleBounds();
        EXPECT_NE(Pixel(c, (r0.Left + r0.Right) / 2, (r0.Top + r0.Bottom) / 2), Rgb(marker)) << style;
        delete c;
    }
}

TEST_F(OwnerDrawTest, DrawTabExChangesTheFontOfOneCaption) {
    auto* c = MakeTabs(1, 400, 120, 3);
    c->OnDrawTabEx = [](TcxCustomTabControl*, TcxTab* tab, platform::TFont* font) {
        // Only tab 1 is changed, so red in a neighbour's caption would mean that the font colour
        // had leaked from one tab to the next.
        if (tab->Index() == 1) font->SetColor(platform::RGB(255, 0, 0));
    };
    Paint();
    TcxPCCustomPainter* p = c->TabPainter();
    // Finds the caption's place after painting. The tab's font is selected first because the text
    // is measured with the canvas font.
    auto textRect = [&](int vi) {
        c->PrepareTabFont(c->VisibleTabList()->Tab(vi), c->Canvas());
        return p->CalculateContent(c->VisibleTabList()->Tab(vi), vi).textRect;
    };
    EXPECT_GT(RedPixels(c, textRect(1)), 10);
    EXPECT_EQ(RedPixels(c, textRect(0)), 0);
    EXPECT_EQ(RedPixels(c, textRect(2)), 0);
}

TEST_F(OwnerDrawTest, AfterDrawTabGetsEachTabsImageAndTextRectangles) {
    // Tabs, Office11 (notified after its row background) and Slanted, with
    // one tab drawn by its owner.
    for (int style : {1, 8, 9}) {
        auto* c = MakeRecording(style, 4);
        c->SetTabIndex(2);
        c->SetOwnerDraw(true);
        // Tab 3 is taken over by the handler and draws nothing, yet its rectangles must still be
        // reported.
        c->OnDrawTab = [](TcxCustomTabControl*, TcxTab* tab, bool& defaultDraw) { defaultDraw = tab->Index() != 3; };
        Paint();
        // Four reports for four tabs mean that each was announced once in this paint, the
        // owner-drawn one included.
        ASSERT_EQ(c->reports, 4) << style;
        for (int vi = 0; vi < 4; ++vi) {
            TcxTab* tab = c->VisibleTabList()->Tab(vi);
            c->PrepareTabFont(tab, c->Canvas());
            const auto expected = c->TabPainter()->CalculateContent(tab, vi);
            // Without these two checks, a pair of empty rectangles would compare equal and prove
            // nothing.
            ASSERT_GT(expected.imageRect.Width(), 0) << style << " " << vi;
            ASSERT_GT(expected.textRect.Width(), 0) << style << " " << vi;
            // drawn is keyed by tab index and read here by visible index; the two agree because no
            // tab is hidden.
            EXPECT_EQ(c->drawn[vi].first, expected.imageRect) << style << " " << vi;
            EXPECT_EQ(c->drawn[vi].second, expected.textRect) << style << " " << vi;
        }
        delete c;
    }
}

}  // namespace
}  // namespace controls::testing
