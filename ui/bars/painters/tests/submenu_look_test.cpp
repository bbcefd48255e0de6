// The base look of submenus: the metrics they take from the painter, their
// borders with and without the detach caption, group separators, scroll
// buttons and the expand button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {
namespace {

using namespace platform;

class SubMenuLookTest : public PainterTest {
protected:
    void SetUp() override {
        PainterTest::SetUp();
        window.kind = wkSubMenu;
    }
    TdxBarPainter painter;
};

TEST_F(SubMenuLookTest, MetricsGiveTheArrowWidthAndAMarkSizeWithSymmetricChevrons) {
    int arrow = 0;
    int mark = 0;
    painter.CalcSubMenuMetrics(sheet->Canvas(), 13, arrow, mark);
    EXPECT_EQ(arrow, 10);
    // Find fonts whose "0" is 14 and 15 pixels high: a mark of 15 keeps
    // its size, one of 16 becomes 14.
    struct Case {
        int zeroHeight;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{14, 15}, {15, 14}, {9, 10}, {10, 11}}) {
        SCOPED_TRACE(c.zeroHeight);
        bool found = false;
        for (int height = 6; height < 40 && !found; ++height) {
            sheet->Canvas()->Font()->SetHeight(-height);
            if (sheet->Canvas()->TextHeight("0") != c.zeroHeight) continue;
            found = true;
            painter.CalcSubMenuMetrics(sheet->Canvas(), 19, arrow, mark);
            EXPECT_EQ(mark, c.expected);
            EXPECT_EQ(arrow, 13);
            EXPECT_EQ(painter.ArrowSizeForHeight(mark) % 2, 0);
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(SubMenuLookTest, ExpandChevronsOfAFourteenPixelMarkTakeRowsZeroOneFourAndFive) {
    NewSheet(40, 20);
    window.markSize = 14;
    const TRect rect{0, 2, 40, 16};
    painter.PaintExpandChevrons(&window, dc, rect, false);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const int n = 4;
    const int x0 = (rect.Left + rect.Right - n - 1) / 2;
    const int first = rect.Top + (14 - 2 * n) / 2;
    for (int row : {0, 1, 4, 5}) EXPECT_EQ(At(x0, first + row), text) << row;
    for (int row : {-1, 2, 3, 6}) EXPECT_NE(At(x0, first + row), text) << row;
    // Each row is a v: its middle lies n div 2 lower.
    EXPECT_EQ(At(x0 + 2, first + 2), text);
    // A mark too small for chevrons draws none.
    NewSheet(40, 20);
    window.markSize = 7;
    painter.PaintExpandChevrons(&window, dc, rect, false);
    EXPECT_EQ(CountColor(TRect{0, 0, 40, 20}, text), 0);
}

TEST_F(SubMenuLookTest, BordersWithAndWithoutTheDetachCaption) {
    NewSheet(60, 60);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const TRect rect{0, 0, 60, 60};
    // The raised outer edge as DrawEdge gives it, for comparison.
    TRect reference{0, 0, 10, 10};
    DrawEdge(dc, &reference, BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM);
    const COLORREF dark = At(9, 5);
    NewSheet(60, 60);
    painter.PaintSubMenuBorder(&window, dc, rect);
    EXPECT_EQ(At(0, 30), face);
    EXPECT_EQ(At(30, 0), face);
    EXPECT_EQ(At(59, 30), dark);
    EXPECT_EQ(At(30, 59), dark);
    EXPECT_EQ(At(30, 30), GetSysColor(COLOR_WINDOW));
    // With a detach caption: a raised inner edge, a face frame and the
    // caption band, hot or not.
    for (bool hot : {false, true}) {
        SCOPED_TRACE(hot);
        NewSheet(60, 60);
        window.detachCaptionShown = true;
        window.detachCaptionHot = hot;
        window.detachCaption = 12;
        painter.PaintSubMenuBorder(&window, dc, rect);
        const COLORREF band = GetSysColor(hot ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        // The band: shrunk by 2, 11 high in a face frame, then 3 in on every
        // side.
        EXPECT_EQ(At(2, 7), face);
        EXPECT_EQ(At(30, 12), face);
        for (const TPoint& in : {TPoint{5, 5}, TPoint{54, 9}, TPoint{30, 7}}) EXPECT_EQ(At(in.X, in.Y), band);
        for (const TPoint& out : {TPoint{4, 7}, TPoint{55, 7}, TPoint{30, 10}}) EXPECT_NE(At(out.X, out.Y), band);
        EXPECT_EQ(At(30, 30), GetSysColor(COLOR_WINDOW));
    }
    // The client border moves up over the caption's last two rows.
    NewSheet(60, 60);
    painter.PaintSubMenuClientBorder(&window, dc, TRect{10, 20, 50, 50}, GetSysColorBrush(COLOR_HIGHLIGHT));
    EXPECT_EQ(At(30, 17), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(At(30, 49), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(30, 19), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(SubMenuLookTest, GroupSeparatorsStandAboveTheirItemAndJoinTheBandOfRarelyUsedItems) {
    struct Case {
        const char* name;
        bool nonRecent;
        bool changes;
        TRect expected;
    };
    const TRect itemRect{0, 40, 100, 62};
    for (const Case& c : std::vector<Case>{{"recent", false, false, {0, 30, 100, 40}},
                                           {"first of the band", true, true, {0, 29, 100, 39}},
                                           {"inside the band", true, false, {0, 30, 100, 40}}}) {
        SCOPED_TRACE(c.name);
        item.nonRecent = c.nonRecent;
        item.changesRecentGroup = c.changes;
        TRect strip;
        painter.MenuSeparatorRect(&window, &item, itemRect, strip);
        EXPECT_EQ(strip, c.expected);
    }
    NewSheet(110, 30);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    // A recent item: the window fills the strip, the etched line is 4 in.
    item.nonRecent = false;
    item.changesRecentGroup = false;
    painter.PaintMenuSeparator(&window, &item, sheet->Canvas(), TRect{5, 0, 100, 10});
    EXPECT_EQ(window.fills, std::vector<std::string>{"5,0,100,10"});
    EXPECT_EQ(At(50, 4), shadow);
    // Inside the band: the band's brush, two more at the right and one more
    // at the left of a menu without a side strip.
    window.fills.clear();
    HBRUSH band = CreateSolidBrush(RGB(0, 150, 0));
    window.lightBrush = band;
    item.nonRecent = true;
    painter.PaintMenuSeparator(&window, &item, sheet->Canvas(), TRect{5, 15, 100, 25});
    EXPECT_TRUE(window.fills.empty());
    EXPECT_EQ(InkBounds(TRect{0, 15, 110, 19}, GetSysColor(COLOR_WINDOW)), (TRect{4, 15, 102, 19}));
    EXPECT_EQ(At(50, 19), shadow);
    DeleteObject(band);
}

TEST_F(SubMenuLookTest, ScrollButtonsDrawAClippedTriangleRefillTheirNeighbourAndASeparatorAtTheBottomOnly) {
    NewSheet(80, 100);
    window.textSize = 18;
    window.itemsRect = TRect{2, 2, 78, 98};
    StubItem last;
    last.window = &window;
    last.changesRecentGroup = true;
    last.nonRecent = true;
    window.lastItem = &last;
    window.lastRect = TRect{2, 60, 78, 80};
    window.firstItem = &item;
    window.firstRect = TRect{2, 20, 78, 40};
    TRect bottom;
    painter.SubMenuScrollButtonRect(&window, true, bottom);
    EXPECT_EQ(bottom, (TRect{2, 80, 78, 98}));
    TRect top;
    painter.SubMenuScrollButtonRect(&window, false, top);
    EXPECT_EQ(top, (TRect{2, 2, 78, 20}));
    GdiProbe probe;
    painter.PaintSubMenuScrollButton(&window, sheet->Canvas(), true);
    // The separator one pixel high over the last item, one wider each side,
    // then the neighbour's refill.
    EXPECT_EQ(window.fills, (std::vector<std::string>{"1,60,79,61", "2,60,78,80"}));
    // The triangle and the separator stay out of later drawing.
    const TRect all{0, 0, 80, 100};
    FillRect(dc, &all, GetSysColorBrush(COLOR_HIGHLIGHT));
    SelectClipRgn(dc, nullptr);
    // The triangle points down, centred in the button: its rows narrow to
    // one pixel in the middle column.
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    const TRect ink = InkBounds(bottom, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(ink.Width() % 2, 1);
    EXPECT_EQ(ink.Left + ink.Right, bottom.Left + bottom.Right - 1);
    EXPECT_GE(ink.Height(), 3);
    EXPECT_EQ(CountColor(TRect{ink.Left, ink.Top, ink.Right, ink.Top + 1}, text), ink.Width());
    EXPECT_EQ(CountColor(TRect{ink.Left, ink.Bottom - 1, ink.Right, ink.Bottom}, text), 1);
    EXPECT_EQ(At(40, 60), GetSysColor(COLOR_BTNSHADOW));
    window.fills.clear();
    painter.PaintSubMenuScrollButton(&window, sheet->Canvas(), false);
    EXPECT_EQ(window.fills, std::vector<std::string>{"2,20,78,40"});
    // A last item in the same group as the one before it gets no line.
    last.changesRecentGroup = false;
    window.fills.clear();
    painter.PaintScrollButtonSeparator(&window, sheet->Canvas(), true);
    EXPECT_TRUE(window.fills.empty());
    EXPECT_EQ(probe.Leaked(), 0);
}

TEST_F(SubMenuLookTest, TheExpandButtonIsDrawnOffScreenWithAFrameWhenHotAndKeptOutOfLaterDrawing) {
    NewSheet(60, 40);
    window.markSize = 14;
    HBRUSH light = CreateSolidBrush(RGB(0, 150, 0));
    window.lightBrush = light;
    const TRect rect{10, 10, 50, 24};
    GdiProbe probe;
    painter.PaintExpandButton(&window, rect, true);
    EXPECT_EQ(window.fills, std::vector<std::string>{"10,10,50,24"});
    const TRect all{0, 0, 60, 40};
    FillRect(dc, &all, GetSysColorBrush(COLOR_HIGHLIGHT));
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(At(30, 11), RGB(0, 150, 0));
    EXPECT_NE(At(10, 17), RGB(0, 150, 0));
    EXPECT_GT(CountColor(rect, GetSysColor(COLOR_BTNTEXT)), 0);
    EXPECT_EQ(At(5, 5), GetSysColor(COLOR_HIGHLIGHT));
    // Not hot: the menu's background without a frame.
    painter.PaintExpandButton(&window, rect, false);
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(At(30, 11), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(probe.Leaked(), 0);
    DeleteObject(light);
}

}  // namespace
}  // namespace bars::testing
