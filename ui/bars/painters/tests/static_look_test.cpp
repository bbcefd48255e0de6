// The base look of static items: the five border kinds, static captions,
// separators with and without a caption, progress bars and blocks, header
// bands, calendar push buttons and where a hint goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {
namespace {

using namespace platform;

// Checks how the base TdxBarPainter draws static items, separators, progress bars, headers and
// calendar buttons. Most tests make a sheet, build a parameter block with one of the helpers, set
// the fields that matter and call a paint method. The results are then read from pixels, from
// window.fills or from a rectangle the painter shrinks in place. The sheet has to exist before the
// block, because the block takes its canvas from it.
class StaticLookTest : public PainterTest {
protected:
    // Builds a separator block even for plain static items and returns it under the static type,
    // so one owner serves both helpers. A further call replaces the block and destroys the
    // previous one, which leaves earlier pointers dangling. The glyph area of 23 by 22 set here is
    // what moves a caption to the right of an icon.
    TdxBarStaticLikeControlDrawParams* StaticParams(int paintType) {
        statics = std::make_unique<TdxBarSeparatorControlDrawParams>(&item);
        statics->Canvas = sheet->Canvas();
        statics->PaintType = paintType;
        statics->GlyphAreaSize = TSize{23, 22};
        return statics.get();
    }
    // Returns the block that StaticParams has just stored, under its full type, so that separator
    // fields such as FirstShown can be set.
    TdxBarSeparatorControlDrawParams* SeparatorParams(int paintType) {
        StaticParams(paintType);
        return statics.get();
    }

    TdxBarPainter painter;
    std::unique_ptr<TdxBarSeparatorControlDrawParams> statics;
};

TEST_F(StaticLookTest, BorderKindsHaveWidthsZeroOneOneTwoTwoAndShrinkTheRectangleByThem) {
    struct Case {
        TdxBarStaticBorderKind kind;
        int width;
    };
    for (const Case& c : std::vector<Case>{{sbNone, 0}, {sbLowered, 1}, {sbRaised, 1}, {sbEtched, 2}, {sbDouble, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TRect widths;
        painter.FrameWidthsOfKind(&window, c.kind, widths);
        EXPECT_EQ(widths, (TRect{c.width, c.width, c.width, c.width}));
        NewSheet(40, 30);
        const TRect all{0, 0, 40, 30};
        FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
        auto* p = StaticParams(ptHorizontal);
        p->BorderKind = c.kind;
        // The painter takes this rectangle by reference and leaves the inside in it: a width of 2
        // turns 5,5,35,25 into 7,7,33,23.
        TRect rect{5, 5, 35, 25};
        painter.PaintControlFrame(p, rect);
        EXPECT_EQ(rect, (TRect{5 + c.width, 5 + c.width, 35 - c.width, 25 - c.width}));
        EXPECT_EQ(At(5, 15) != GetSysColor(COLOR_BTNFACE), c.width > 0);
        EXPECT_EQ(At(20, 15), GetSysColor(COLOR_BTNFACE));
    }
}

TEST_F(StaticLookTest, AFramedStaticItemGivesItsMarginsToTheWindowThenDrawsItsOwnContent) {
    NewSheet(60, 30);
    auto* p = StaticParams(ptHorizontal);
    p->BorderKind = sbLowered;
    TRect rect{0, 0, 60, 26};
    painter.PaintStaticFrame(p, rect, 4, 6);
    EXPECT_EQ(window.fills, (std::vector<std::string>{"0,0,4,26", "54,0,60,26"}));
    // The margins are cut off first and the lowered border of 1 after them: 0 + 4 + 1 gives 5 on
    // the left, 60 - 6 - 1 gives 53 on the right.
    EXPECT_EQ(rect, (TRect{5, 1, 53, 25}));
    // On a vertical bar the margins are at the top and the bottom.
    window.fills.clear();
    p->PaintType = ptVertical;
    rect = TRect{0, 0, 26, 60};
    painter.PaintStaticFrame(p, rect, 4, 0);
    // The second margin is 0 and leaves no entry, so the record holds the top strip alone.
    EXPECT_EQ(window.fills, std::vector<std::string>{"0,0,26,4"});
    EXPECT_EQ(rect, (TRect{1, 5, 25, 59}));
}

TEST_F(StaticLookTest, StaticCaptionsTakeTheirIndentAndAlignment) {
    const COLORREF paper = GetSysColor(COLOR_WINDOW);
    struct Case {
        const char* name;
        TdxBarStaticAlignment alignment;
        TdxBarViewStructure view;
        // Bounds for the first and the end column of the ink, a few pixels apart to allow for the
        // shape of the letters. A pair of 0 and the full width leaves that side unchecked.
        int minLeft, maxLeft, minRight, maxRight;
    };
    const int width = 100;
    const int textWidth = [&] {
        NewSheet(width, 26);
        return sheet->Canvas()->TextWidth("Порт");
    }();
    // Without an icon: a quarter of the text size in from the left, two in
    // from the right, or centred; with an icon on a bar, right of the glyph
    // area.
    const std::vector<Case> cases = {
        {"left", saLeft, vsText, 5, 7, 0, width},
        {"right", saRight, vsText, 0, width, width - 4, width - 1},
        {"centre", saCenter, vsText, (width - textWidth) / 2 - 2, (width - textWidth) / 2 + 2, 0, width},
        {"left beside an icon", saLeft, vsText | vsIcon, 25, 27, 0, width},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewSheet(width, 26);
        auto* p = StaticParams(ptHorizontal);
        p->Caption = "Порт";
        p->Alignment = c.alignment;
        p->ViewStructure = c.view;
        painter.PaintStaticItem(p, TRect{0, 0, width, 26});
        const TRect ink = InkBounds(TRect{0, 0, width, 26}, paper);
        EXPECT_GE(ink.Left, c.minLeft);
        EXPECT_LE(ink.Left, c.maxLeft);
        EXPECT_GE(ink.Right, c.minRight);
        EXPECT_LE(ink.Right, c.maxRight);
    }
}

TEST_F(StaticLookTest, ACaptionedSeparatorShowsItsTopLineUnlessItIsTheFirstItem) {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (bool first : {true, false}) {
        SCOPED_TRACE(first);
        NewSheet(100, 30);
        auto* p = SeparatorParams(ptMenu);
        p->Caption = "Порты";
        p->ViewStructure = vsText;
        p->FirstShown = first;
        painter.PaintSeparatorItem(p, TRect{0, 2, 100, 26});
        // The top line is expected on the rectangle's first row, 2, and the bottom line on row 24,
        // two above its end at 26. Just the top one depends on FirstShown.
        EXPECT_EQ(At(90, 2) == shadow, !first);
        EXPECT_EQ(At(90, 24), shadow);
        EXPECT_GT(CountColor(TRect{0, 5, 100, 23}, GetSysColor(COLOR_BTNTEXT)), 0);
    }
    // Without a caption: a group line in a menu, a vertical line on a bar.
    NewSheet(100, 30);
    auto* p = SeparatorParams(ptMenu);
    p->ViewStructure = 0;
    painter.PaintSeparatorItem(p, TRect{0, 0, 100, 10});
    EXPECT_EQ(At(50, 4), shadow);
    p->PaintType = ptHorizontal;
    painter.PaintSeparatorItem(p, TRect{0, 12, 6, 30});
    EXPECT_EQ(At(2, 20), shadow);
}

TEST_F(StaticLookTest, ProgressFillsItsPartOfTheItemAndNeverMore) {
    const COLORREF bar = RGB(0, 0, 200);
    struct Case {
        const char* name;
        int position, min, max;
        bool smooth;
        int filled;
    };
    // The last number is the filled length out of 100 pixels. For the offset range it is (30 - 20)
    // / (40 - 20) of 100, so 50. Blocks are 8 long, two thirds of the thickness of 12, and repeat
    // after 10, so a fill of 50 holds five of them and 40 coloured columns. A range that is empty
    // or reversed fills nothing.
    const std::vector<Case> cases = {
        {"half", 50, 0, 100, true, 50},
        {"offset range", 30, 20, 40, true, 50},
        {"full", 100, 0, 100, true, 100},
        {"past the maximum", 150, 0, 100, true, 100},
        {"below the minimum", -5, 0, 100, true, 0},
        {"no range", 5, 5, 5, true, 0},
        {"reversed range", 5, 10, 0, true, 0},
        {"blocks", 50, 0, 100, false, 8 * 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewSheet(120, 16);
        auto* p = StaticParams(ptHorizontal);
        p->Position = c.position;
        p->Min = c.min;
        p->Max = c.max;
        p->Smooth = c.smooth;
        GdiProbe probe;
        painter.PaintProgressBar(p, TRect{10, 2, 110, 14}, static_cast<TColor>(bar));
        EXPECT_EQ(probe.Leaked(), 0);
        // The item is 12 pixels thick, so the coloured area is the filled length times 12.
        EXPECT_EQ(CountColor(TRect{0, 0, 120, 16}, bar), c.filled * 12);
        if (c.filled > 0) {
            EXPECT_EQ(At(10, 8), bar);
        }
        EXPECT_NE(At(9, 8), bar);
        EXPECT_NE(At(110, 8), bar);
    }
    // Blocks of two thirds of the thickness, two apart, the last one cut.
    NewSheet(120, 16);
    auto* p = StaticParams(ptHorizontal);
    // The rectangle is 21 long: blocks cover x 10 to 17 and 20 to 27, and the third is cut to the
    // single column 30.
    painter.PaintProgressBlocks(p, TRect{10, 2, 31, 14}, GetSysColorBrush(COLOR_HIGHLIGHT));
    const COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
    for (int x : {10, 17, 20, 27, 30}) EXPECT_EQ(At(x, 8), h) << x;
    for (int x : {18, 19, 28, 29, 31}) EXPECT_NE(At(x, 8), h) << x;
    // On a vertical bar the fill runs down from the top.
    NewSheet(16, 120);
    p = StaticParams(ptVertical);
    p->Position = 25;
    p->Smooth = true;
    painter.PaintProgressBar(p, TRect{2, 10, 14, 110}, static_cast<TColor>(bar));
    // Ink is whatever differs from the face colour, so this also requires the rows from 35 down to
    // be painted in face; the sheet's own colour would count as ink.
    EXPECT_EQ(InkBounds(TRect{2, 10, 14, 110}, GetSysColor(COLOR_BTNFACE)), (TRect{2, 10, 14, 35}));
}

TEST_F(StaticLookTest, HeadersShowTheirArrowOnlyWhenEnabled) {
    const COLORREF band = GetSysColor(COLOR_BTNSHADOW);
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        NewSheet(120, 22);
        auto* p = Params(ptMenu);
        p->Caption = "Порт";
        p->Enabled = enabled;
        p->DropDownArrowWidth = 12;
        p->MenuArrowHeight = 4;
        painter.PaintHeader(p, TRect{0, 0, 120, 22});
        EXPECT_EQ(At(2, 10), band);
        EXPECT_EQ(At(2, 21), GetSysColor(COLOR_BTNFACE));
        // The arrow is looked for in the last 12 columns, the DropDownArrowWidth set above. Two
        // text colours are added up, so the check does not depend on which of them the painter
        // uses.
        const int arrow = CountColor(TRect{108, 0, 120, 21}, GetSysColor(COLOR_HIGHLIGHTTEXT)) +
                          CountColor(TRect{108, 0, 120, 21}, GetSysColor(COLOR_BTNTEXT));
        EXPECT_EQ(arrow > 0, enabled);
    }
    // Selected: the highlight band.
    NewSheet(120, 22);
    auto* p = Params(ptMenu);
    p->DrawSelected = true;
    painter.PaintHeader(p, TRect{0, 0, 120, 22});
    EXPECT_EQ(At(2, 10), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(StaticLookTest, CalendarButtonsAreRaisedUntilPushed) {
    NewSheet(60, 20);
    GdiProbe probe;
    painter.PaintCalendarButton(nullptr, dc, TRect{0, 0, 30, 20}, "15", false);
    // The raised button has two rings at the bottom right: the text colour on the outermost row 19
    // and column 29, and the shadow colour on row 18 inside it.
    EXPECT_EQ(At(10, 19), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(At(29, 10), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(At(10, 18), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(28, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(10, 0), GetSysColor(COLOR_BTNFACE));
    painter.PaintCalendarButton(nullptr, dc, TRect{30, 0, 60, 20}, "15", true);
    EXPECT_NE(At(45, 10), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(probe.Leaked(), 0);
}

}  // namespace
}  // namespace bars::testing
