// The content layout of a tab (image and caption) and its drawing: an image
// alone is centred, a caption that does not fit is cut with the cut-text
// margins, a caption that leaves only "&..." is not drawn, rotated captions
// follow the alignment, disabled captions are embossed, and a vertical
// caption fills exactly its text rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "ui/controls/tabs/tests/tab_fixture.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/canvas.h"

namespace controls::testing {
namespace {

using platform::TRect;

class ContentTest : public TabTest {
protected:
    TcxPCCustomPainter::TcxPCContentLayout Content(TcxCustomTabControl* c, int vi) {
        c->Canvas()->AssignFont(c->Font());
        return c->TabPainter()->CalculateContent(c->VisibleTabList()->Tab(vi), vi);
    }
    int TextWidth(TcxCustomTabControl* c, const std::string& s) {
        c->Canvas()->AssignFont(c->Font());
        return c->Canvas()->Canvas()->TextExtent(s).cx;
    }
    // The control as painted on the screen, read pixel by pixel.
    struct Shot {
        platform::HWND window;
        platform::TColor Pixel(int x, int y) const {
            platform::HDC dc = platform::GetDC(window);
            const platform::TColor c = platform::GetPixel(dc, x, y);
            platform::ReleaseDC(window, dc);
            return c;
        }
    };
    Shot Snapshot(TcxCustomTabControl* c, const std::string& png) {
        form->Repaint();
        Pump();
        EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath(png)));
        return Shot{c->Handle()};
    }
};

TEST_F(ContentTest, AnImageAloneIsCentredAndACaptionWithoutImagesHasNoImagePart) {
    auto* c = MakeTabs(400, 200, 2);
    auto* images = new platform::TCustomImageList(form, 16, 16);
    foundation::TcxBitmap32 image(16, 16);
    images->Add(&image, nullptr);
    images->Add(&image, nullptr);
    c->SetImages(images);
    c->Tabs()->Put(0, "");
    const auto alone = Content(c, 0);
    EXPECT_EQ(alone.imageRect, (TRect{22, 2, 38, 18}));
    EXPECT_EQ(alone.textRect, TRect{});
    c->SetImages(nullptr);
    const auto text = Content(c, 1);
    const int w = TextWidth(c, "Tab 1");
    EXPECT_EQ(text.imageRect, TRect{});
    EXPECT_EQ(text.textRect.Left, 60 + 6 + (48 - w) / 2);
    EXPECT_EQ(text.textRect.Width(), w);
}

TEST_F(ContentTest, CutCaptionsAndCaptionsLeftWithOnlyTheirMark) {
    auto* c = MakeTabs(400, 200, 3);
    const int dots = TextWidth(c, "...");
    Metrics().widths = {60, 2 + 2 + dots + 1, 3};
    c->Tabs()->Put(0, "A caption far too long for sixty pixels");
    c->Tabs()->Put(1, "&WWWW");
    c->RequestLayout();
    const auto cut = Content(c, 0);
    EXPECT_EQ(cut.textRect.Left, 2);  // the cut-text margin, not the centred start
    EXPECT_LE(cut.textRect.Right, 58);
    EXPECT_GT(cut.textRect.Width(), 0);
    EXPECT_EQ(cut.text.substr(cut.text.size() - 3), "...");
    const auto mark = Content(c, 1);
    EXPECT_EQ(mark.textRect, TRect{});
    EXPECT_TRUE(mark.text.empty());
    const auto none = Content(c, 2);
    EXPECT_EQ(none.textRect, TRect{});
    Snapshot(c, "tab_cut_captions.png");
}

TEST_F(ContentTest, RotatedCaptionsFollowTheAlignmentOfTheWidestCaption) {
    Metrics().widths = {80, 80, 80};
    auto* c = MakeTabs(400, 200, 3);
    c->Tabs()->Put(0, "W");
    c->Tabs()->Put(1, "WWWWW");
    c->Tabs()->Put(2, "WW");
    c->SetRotate(true);
    ASSERT_EQ(c->WidestRotatedCaption(), TextWidth(c, "W"));  // the first of equal widths
    struct Case {
        platform::TAlignment alignment;
        bool sameStart, sameEnd;
    };
    const Case cases[] = {{platform::taLeftJustify, true, false}, {platform::taRightJustify, false, true},
                          {platform::taCenter, false, false}};
    for (const Case& k : cases) {
        c->SetRotatedCaptionAlignment(k.alignment);
        const auto a = Content(c, 1), b = Content(c, 2);
        // Text runs upwards: its start is the rectangle's bottom.
        EXPECT_EQ(a.textRect.Bottom == b.textRect.Bottom, k.sameStart) << k.alignment;
        EXPECT_EQ(a.textRect.Top == b.textRect.Top, k.sameEnd) << k.alignment;
    }
}

TEST_F(ContentTest, DisabledCaptionsAreEmbossed) {
    auto* c = MakeTabs(200, 60, 2);
    c->Tabs()->GetTab(1)->SetEnabled(false);
    auto shot = Snapshot(c, "tab_disabled.png");
    const auto layout = Content(c, 1);
    std::set<platform::TColor> colours;
    for (int y = layout.textRect.Top; y < layout.textRect.Bottom; ++y)
        for (int x = layout.textRect.Left; x < layout.textRect.Right + 1; ++x)
            colours.insert(shot.Pixel(x, y) & 0xFFFFFF);
    // Smoothed glyph edges blend with the tab's 0x909090: only the highlight
    // colour (white) makes pixels this light, only the shadow (0x808080)
    // this dark.
    ASSERT_EQ(platform::GetSysColor(platform::COLOR_BTNHIGHLIGHT) & 0xFFFFFF, 0xFFFFFFu);
    ASSERT_EQ(platform::GetSysColor(platform::COLOR_BTNSHADOW) & 0xFFFFFF, 0x808080u);
    EXPECT_TRUE(std::any_of(colours.begin(), colours.end(), [](platform::TColor x) { return (x & 0xFF) >= 0xF0; }));
    EXPECT_TRUE(std::any_of(colours.begin(), colours.end(), [](platform::TColor x) { return (x & 0xFF) <= 0x84; }));
}

TEST_F(ContentTest, AVerticalCaptionFillsExactlyItsTextRectangle) {
    Metrics().widths = {90, 90};
    auto* c = MakeTabs(60, 200, 2);
    c->SetTabPosition(tpLeft);
    c->Tabs()->Put(0, "WWWWWW");
    const auto layout = Content(c, 0);
    const TRect tr = layout.textRect;
    ASSERT_GT(tr.Height(), tr.Width());
    ASSERT_EQ(tr.Height(), TextWidth(c, "WWWWWW"));
    auto shot = Snapshot(c, "tab_vertical.png");
    const TRect tab = c->VisibleTabList()->Tab(0)->DisplayBounds();
    const platform::TColor back = 0xFFFFFF;  // the current tab
    int top = tab.Bottom, bottom = tab.Top;
    for (int y = tab.Top + 1; y < tab.Bottom - 1; ++y)
        for (int x = tab.Left + 1; x < tab.Right - 1; ++x)
            if ((shot.Pixel(x, y) & 0xFFFFFF) != back) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                EXPECT_TRUE(x >= tr.Left && x < tr.Right && y >= tr.Top && y < tr.Bottom) << x << "," << y;
            }
    // The whole caption, not its first letters: ink near both ends.
    EXPECT_LT(top, tr.Top + tr.Height() / 4);
    EXPECT_GT(bottom, tr.Bottom - tr.Height() / 4);
}

}  // namespace
}  // namespace controls::testing
