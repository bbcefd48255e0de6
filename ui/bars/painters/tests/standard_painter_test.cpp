// The standard and enhanced looks: their metrics, grips, the mark's
// background by state, check marks, the floating border, MDI buttons and
// the bands of personalised menus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {
namespace {

using namespace platform;

// Calls the standard and enhanced painters on stub windows and items, then checks the numbers they
// return and the pixels they leave. A drawing test makes a sheet with NewSheet, paints on dc and
// compares pixels, colour counts or ink bounds, mostly with the current system colours, so those
// expectations follow the theme. Background that a painter leaves to the window is read from
// window.fills as rectangles. Steps of one test share the window, item and record, so a later step
// has to reset what an earlier one changed.
class StandardPainterTest : public PainterTest {
protected:
    TdxBarStandardPainter standard;
    TdxBarEnhancedPainter enhanced;
};

// The loop runs the same callable on both painters through a TdxBarPainter reference, so a
// difference such as 9 against 6 for the grip area comes about through virtual dispatch.
TEST_F(StandardPainterTest, MetricsOfTheStandardAndEnhancedLooks) {
    struct Metric {
        const char* name;
        std::function<int(TdxBarPainter&)> value;
        int standard;
        int enhanced;
    };
    const std::vector<Metric> metrics = {
        {"grip area", [&](TdxBarPainter& p) { return p.GripAreaSize(&window); }, 9, 6},
        {"grip gap", [](TdxBarPainter& p) { return p.GripGap(); }, 2, 1},
        {"group indent", [](TdxBarPainter& p) { return p.SubMenuBeginGroupIndent(); }, 2, 12},
        {"quick-customize mark", [](TdxBarPainter& p) { return p.ShowsQuickCustomizeMark() ? 1 : 0; }, 0, 1},
        {"popup offset", [&](TdxBarPainter& p) { return p.SubMenuPopupOffset(&window); }, 2, 2},
        {"floating side", [](TdxBarPainter& p) { return p.FloatingSideIndent(); }, 4, 4},
        {"floating top", [](TdxBarPainter& p) { return p.FloatingTopIndent(); }, 2, 2},
        {"floating bottom", [](TdxBarPainter& p) { return p.FloatingBottomIndent(); }, 1, 1},
        {"submenu border", [](TdxBarPainter& p) { return p.SubMenuBorderWidth(); }, 2, 2},
        {"down shift", [](TdxBarPainter& p) { return p.DownGlyphShift(); }, 1, 1},
        {"pressed shift", [](TdxBarPainter& p) { return p.PressedGlyphShift(true); }, 1, 1},
        {"lowered border", [&](TdxBarPainter& p) { return p.LoweredBorderWidth(&item); }, 1, 1},
        {"small mark", [&](TdxBarPainter& p) { return p.IsSmallMark(&window, TRect{0, 0, 11, 10}) ? 1 : 0; }, 0, 0},
        {"back brush", [](TdxBarPainter& p) { return p.HasSubMenuBackBrush() ? 1 : 0; }, 0, 0},
        {"offsets recent group", [](TdxBarPainter& p) { return p.SubMenuOffsetsRecentGroup() ? 1 : 0; }, 1, 1},
    };
    for (const Metric& m : metrics) {
        EXPECT_EQ(m.value(standard), m.standard) << m.name;
        EXPECT_EQ(m.value(enhanced), m.enhanced) << m.name;
    }
    TRect offsets;
    standard.CaptionOffsets(offsets);
    EXPECT_EQ(offsets, (TRect{2, 1, 2, 1}));
    // Starting from -1 exposes an output that was not written, since 0 is one of the expected
    // values.
    int horizontal = -1;
    int vertical = -1;
    enhanced.EditBorderSize(horizontal, vertical);
    EXPECT_EQ(horizontal, 0);
    EXPECT_EQ(vertical, 2);
    window.detachCaptionShown = true;
    TRect widths;
    enhanced.SubMenuBorderWidths(&window, widths);
    EXPECT_EQ(widths, (TRect{2, 0, 2, 2}));
    // The floating mark is the caption's first 13 pixels.
    window.floating = true;
    // The expected mark is built from the painter's own caption rectangle, which pins the 13
    // pixels and the full caption height but not where the caption lies.
    window.windowRect = TRect{0, 0, 120, 60};
    TRect mark;
    enhanced.MarkRect(&window, mark);
    TRect caption;
    enhanced.FloatingCaptionRect(window.windowRect, caption);
    EXPECT_EQ(mark, (TRect{caption.Left, caption.Top, caption.Left + 13, caption.Bottom}));
}

TEST_F(StandardPainterTest, GripsOfSixAndNinePixelsBesideTheRaisedBorder) {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const TRect bar{0, 0, 100, 26};
    auto prepare = [&] {
        NewSheet(100, 26);
        FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
    };
    // Enhanced: one finger from x 3 to 6, rows 3 to 22.
    prepare();
    enhanced.PaintDockedBarBorder(&window, dc, bar, nullptr);
    // The painter leaves the finger cut out of the clip region. GDI neither draws on a clipped-out
    // point nor returns its colour from GetPixel, so the null region lifts the clip before the
    // checks.
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(At(0, 10), light);
    EXPECT_EQ(At(99, 10), dark);
    EXPECT_EQ(At(3, 10), light);
    EXPECT_EQ(At(4, 10), face);
    EXPECT_EQ(At(5, 10), dark);
    // Three rows stay free above and below, so on a bar 26 high the finger covers rows 3 to 22.
    EXPECT_EQ(At(3, 3), light);
    EXPECT_EQ(At(4, 22), dark);
    EXPECT_EQ(At(6, 10), face);
    // Standard: two fingers from x 4, a light pixel in each bottom-left
    // corner.
    prepare();
    standard.PaintDockedBarBorder(&window, dc, bar, nullptr);
    SelectClipRgn(dc, nullptr);
    // The fingers are three pixels wide and touch: x 4 to 6 and x 7 to 9, with dark edges on 6 and
    // 9.
    for (int left : {4, 7}) {
        EXPECT_EQ(At(left, 10), light) << left;
        EXPECT_EQ(At(left + 2, 10), dark) << left;
        EXPECT_EQ(At(left, 22), light) << left;
    }
    // The fingers stay out of later background fills.
    prepare();
    enhanced.PaintDockedBarBorder(&window, dc, bar, nullptr);
    // This fill has to come before the clip is lifted. With the order reversed it would cover the
    // finger as well, and x 3 would turn to the highlight colour.
    FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(At(3, 10), light);
    EXPECT_EQ(At(10, 10), GetSysColor(COLOR_HIGHLIGHT));
    // On a vertical bar the finger lies across the top; a bar that cannot
    // move has none.
    NewSheet(26, 100);
    window.dockingStyle = dsLeft;
    enhanced.PaintDockedBarBorder(&window, dc, TRect{0, 0, 26, 100}, nullptr);
    SelectClipRgn(dc, nullptr);
    EXPECT_EQ(At(10, 3), light);
    EXPECT_EQ(At(10, 5), dark);
    NewSheet(100, 26);
    FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
    // The docking style has to go back to dsTop here. A finger laid across the top of a vertical
    // bar misses row 10 anyway, so the face pixel checked below would say nothing about
    // canBeMoved.
    window.dockingStyle = dsTop;
    window.canBeMoved = false;
    enhanced.PaintDockedBarBorder(&window, dc, bar, nullptr);
    EXPECT_EQ(At(5, 10), face);
}

TEST_F(StandardPainterTest, TheEnhancedMarkIsRaisedWhenHotAndSunkenWhenPressed) {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    struct Case {
        int state;
        COLORREF left, right;
    };
    for (const Case& c : std::vector<Case>{{1, light, dark}, {2, dark, light}}) {
        SCOPED_TRACE(c.state);
        NewSheet(11, 22);
        window.markState = c.state;
        enhanced.PaintMarkBackground(&window, dc, TRect{0, 0, 11, 22}, nullptr);
        EXPECT_EQ(At(0, 10), c.left);
        EXPECT_EQ(At(10, 10), c.right);
        // The edge takes one pixel on each side, so the window is asked for the inside alone:
        // 0,0,11,22 shrinks to 1,1,10,21, written as left, top, right, bottom.
        EXPECT_EQ(window.fills, std::vector<std::string>{"1,1,10,21"});
        window.fills.clear();
    }
    NewSheet(11, 22);
    window.markState = 0;
    enhanced.PaintMarkBackground(&window, dc, TRect{0, 0, 11, 22}, GetSysColorBrush(COLOR_HIGHLIGHT));
    EXPECT_EQ(At(0, 10), GetSysColor(COLOR_HIGHLIGHT));
    // The standard mark is the window's background only.
    window.fills.clear();
    standard.PaintMarkBackground(&window, dc, TRect{0, 0, 11, 22}, nullptr);
    EXPECT_EQ(window.fills, std::vector<std::string>{"0,0,11,22"});
}

TEST_F(StandardPainterTest, CheckMarksOfEnabledAndDisabledItemsAtBothScales) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        NewSheet(30, 30);
        const TRect all{0, 0, 30, 30};
        FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
        item.enabled = true;
        // The probe opens after the sheet is made and is read before the next NewSheet, so just
        // the painter's call lies between the two.
        GdiProbe probe;
        // The glyph starts at 5, 8 and its offsets grow with the scale. The low point checked
        // below is three across and five down, which gives 8, 13 at scale 1 and 11, 18 at scale 2.
        standard.PaintCheckGlyph(&item, dc, 5, 8, scale);
        EXPECT_EQ(probe.Leaked(), 0);
        const TRect ink = InkBounds(all, GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(CountColor(all, RGB(0, 0, 0)) > 0, true);
        EXPECT_LE(ink.Right - ink.Left, 9 * scale + 1);
        // The thick black stroke of the tick: its low point.
        EXPECT_EQ(At(5 + 3 * scale, 8 + 4 * scale + scale), RGB(0, 0, 0));
        item.enabled = false;
        NewSheet(30, 30);
        FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
        standard.PaintCheckGlyph(&item, dc, 5, 8, scale);
        EXPECT_EQ(CountColor(all, RGB(0, 0, 0)), 0);
        EXPECT_GT(CountColor(all, GetSysColor(COLOR_BTNSHADOW)), 0);
    }
}

TEST_F(StandardPainterTest, FloatingBorderCloseButtonAndMdiButtons) {
    NewSheet(60, 40);
    standard.PaintFloatingBorder(&window, dc, TRect{0, 0, 60, 40}, TRect{}, true);
    // The side border is four pixels wide, the same as the floating side indent in the metrics
    // test: x 2 and 3 are face, while x 4 keeps the sheet's colour. On the right the border starts
    // at 56, so 57 lies inside it.
    EXPECT_EQ(At(2, 20), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(3, 20), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(4, 20), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(At(57, 20), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(30, 20), GetSysColor(COLOR_WINDOW));
    NewSheet(60, 20);
    window.floating = true;
    GdiProbe probe;
    standard.PaintCloseButton(&window, dc, TRect{0, 0, 16, 16});
    EXPECT_EQ(At(0, 8), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_NE(At(8, 8), GetSysColor(COLOR_WINDOW));
    // A flat manager close button keeps its edge one pixel wide.
    manager->SetFlatCloseButton(true);
    window.managerCloseButton = true;
    standard.PaintMDIButton(&window, 2, 4, dc, TRect{20, 0, 36, 16});
    // Dark on the left and light on the right make a sunken edge, here on the outermost columns of
    // the button, 20 and 35.
    EXPECT_EQ(At(20, 8), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(35, 8), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(probe.Leaked(), 0);
}

TEST_F(StandardPainterTest, SelectedMenuRowsTakeTheSelectedBrushInTheIconColumnOnlyWithoutAGlyph) {
    const COLORREF selected = GetSysColor(COLOR_HIGHLIGHT);
    window.kind = wkSubMenu;
    window.iconAreaSize = 22;
    MakeImages();
    for (bool glyph : {false, true}) {
        SCOPED_TRACE(glyph);
        NewSheet(120, 22);
        auto* p = Params(ptMenu);
        p->Caption = "Открыть";
        p->DrawSelected = true;
        item.image = glyph ? TdxBarGlyphSource{nullptr, images.get(), 1} : TdxBarGlyphSource{};
        enhanced.PaintButton(p, TRect{0, 0, 120, 22});
        // x 22 is the first column past the icon area of 22 pixels. With a glyph it still shows
        // the face colour, so the selection begins further right.
        EXPECT_EQ(At(22, 10), glyph ? GetSysColor(COLOR_BTNFACE) : selected);
        EXPECT_EQ(At(100, 10), selected);
        EXPECT_EQ(At(1, 1) == selected, !glyph);
    }
}

TEST_F(StandardPainterTest, ADisabledMenuRowTheKeyboardSelectedKeepsTheMenusBackgroundInAFocusFrame) {
    const COLORREF selected = GetSysColor(COLOR_HIGHLIGHT), face = GetSysColor(COLOR_BTNFACE);
    window.kind = wkSubMenu;
    window.iconAreaSize = 22;
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        NewSheet(120, 22);
        auto* p = Params(ptMenu);
        p->Caption = "Каскад";
        p->Enabled = enabled;
        p->DrawSelected = true;
        enhanced.PaintButton(p, TRect{0, 0, 120, 22});
        EXPECT_EQ(At(110, 10), enabled ? selected : face);
        EXPECT_EQ(At(10, 10), enabled ? selected : face);
        // The frame's dots run along the row, inside its edge.
        int dots = 0;
        // Counting pixels that match neither background finds the frame without knowing the colour
        // of its dots. The scan covers 116 columns, so the limit of 20 leaves room for gaps.
        for (int x = 2; x < 118; ++x) dots += At(x, 1) != face && At(x, 1) != selected;
        EXPECT_EQ(dots > 20, !enabled) << dots;
    }
}

TEST_F(StandardPainterTest, PersonalisedMenusDrawTheBandEdgesOfRarelyUsedItems) {
    NewSheet(120, 80);
    window.kind = wkSubMenu;
    window.client = TRect{0, 0, 120, 80};
    window.itemsRect = TRect{2, 2, 118, 78};
    StubItem last;
    last.window = &window;
    // The two flags work together: changesRecentGroup marks a row where the group changes, and
    // nonRecent gives the direction, a shadow line on entering the band and a light one on leaving
    // it.
    last.nonRecent = true;
    last.changesRecentGroup = true;
    window.firstItem = &item;
    window.firstRect = TRect{3, 2, 117, 24};
    window.lastItem = &last;
    window.lastRect = TRect{3, 30, 117, 52};
    standard.PaintMenuItemFrame(&window, &last, window.lastRect);
    // The line over the first rarely used item, the columns beside it and
    // the area below the last item in the menu's background.
    EXPECT_EQ(At(60, 29), GetSysColor(COLOR_BTNSHADOW));
    // The row spans x 3 to 117, so 2 and 118 are the columns on either side of it; 118 is already
    // past itemsRect but still in the client area.
    EXPECT_EQ(At(2, 40), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(118, 40), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(60, 60), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(60, 40), GetSysColor(COLOR_WINDOW));
    // A recent item after the band gets a light line.
    item.changesRecentGroup = true;
    // The line falls one pixel above the rectangle passed in, 55 for a top of 56. The item's entry
    // in window.firstRect, with its top at 2, plays no part in that.
    standard.PaintMenuItemFrame(&window, &item, TRect{3, 56, 117, 78});
    EXPECT_EQ(At(60, 55), GetSysColor(COLOR_BTNHIGHLIGHT));
}

// Where a group line stands above the first item of the other group, the
// band's edge runs along the top of that line, not between line and item.
TEST_F(StandardPainterTest, TheBandsEdgeRisesToTheTopOfAGroupLine) {
    window.kind = wkSubMenu;
    window.client = TRect{0, 0, 120, 80};
    window.itemsRect = TRect{2, 2, 118, 78};
    for (bool nonRecent : {true, false}) {
        SCOPED_TRACE(nonRecent);
        NewSheet(120, 80);
        const TRect all{0, 0, 120, 80};
        // Green differs from both edge colours in an ordinary theme, so a match below comes from
        // the painter and not from the ground.
        HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
        FillRect(dc, &all, green);
        DeleteObject(green);
        StubItem row;
        row.window = &window;
        row.nonRecent = nonRecent;
        row.changesRecentGroup = true;
        const TRect rect{3, 40, 117, 62};
        TRect line;
        standard.MenuSeparatorRect(&window, &row, rect, line);
        window.groupLines = {{&row, line}};
        standard.PaintMenuItemFrame(&window, &row, rect);
        const COLORREF edge = GetSysColor(nonRecent ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
        EXPECT_EQ(At(60, line.Top), edge);
        // Row 39, directly above the item, is where the edge would fall without a group line, as
        // 29 does for a top of 30 in the test before.
        EXPECT_NE(At(60, rect.Top - 1), edge);
        // The entry holds a pointer to row, which is destroyed at the end of this pass, so it has
        // to go before the next one.
        window.groupLines.clear();
    }
}

}  // namespace
}  // namespace bars::testing
