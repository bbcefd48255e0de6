// The flat look: its metrics, its colours from the manager's flat brushes,
// the plain face of menu and status bars, the docked frame with rounded
// corners and striped grip, the one-line separator, the mark by state, the
// check mark, and the shared instance.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/stringlist.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {
namespace {

using namespace platform;

class FlatPainterTest : public PainterTest {
protected:
    TdxBarFlatPainter flat;

    COLORREF BrushColor(HBRUSH brush) {
        const TRect cell{0, 0, 1, 1};
        FillRect(dc, &cell, brush);
        return At(0, 0);
    }
};

TEST_F(FlatPainterTest, MetricsOfTheFlatLook) {
    struct Metric {
        const char* name;
        std::function<int(TdxBarPainter&)> value;
        int expected;
    };
    const std::vector<Metric> metrics = {
        {"grip area", [&](TdxBarPainter& p) { return p.GripAreaSize(&window); }, 6},
        {"separator", [](TdxBarPainter& p) { return p.BarSeparatorSize(); }, 5},
        {"separator margin", [&](TdxBarPainter& p) { return p.BarSeparatorMargin(&window); }, 2},
        {"button arrow", [&](TdxBarPainter& p) { return p.ButtonArrowWidth(manager); }, 10},
        {"base text size", [](TdxBarPainter& p) { return p.BaseTextSize(); }, 20},
        {"popup offset", [&](TdxBarPainter& p) { return p.SubMenuPopupOffset(&window); }, 1},
        {"group gap", [&](TdxBarPainter& p) { return p.SubMenuGroupGap(&window); }, 5},
        {"group indent", [](TdxBarPainter& p) { return p.SubMenuBeginGroupIndent(); }, 8},
        {"lowered border", [&](TdxBarPainter& p) { return p.LoweredBorderWidth(&item); }, 1},
        {"flat style", [](TdxBarPainter& p) { return p.IsFlatStyle() ? 1 : 0; }, 1},
        {"item height + 2", [](TdxBarPainter& p) { int h = 20; p.AdjustItemHeight(h); return h; }, 22},
        {"item width + 9", [](TdxBarPainter& p) { int w = 40; p.AdjustItemWidth(w); return w; }, 49},
    };
    for (const Metric& m : metrics) EXPECT_EQ(m.value(flat), m.expected) << m.name;
    // Arrows for a height: (h - 4) div 2, made even from 5 on.
    const int heights[][2] = {{4, 0}, {9, 2}, {10, 3}, {14, 4}, {16, 6}, {18, 6}};
    for (const auto& h : heights) EXPECT_EQ(flat.ArrowSizeForHeight(h[0]), h[1]) << h[0];
}

// The manager makes the flat brushes from the system colours: a button face
// of (212, 208, 200) gives a toolbar of (219, 216, 209), a shadow of
// (128, 128, 128) a border of (102, 102, 102).
TEST_F(FlatPainterTest, ColoursComeFromTheManagersFlatBrushes) {
    ASSERT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
    ASSERT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(BrushColor(flat.BarBrush(&window)), RGB(219, 216, 209));
    EXPECT_EQ(BrushColor(manager->FlatBrush(0)), RGB(102, 102, 102));
    EXPECT_EQ(BrushColor(flat.CheckedBrush(&window)), BrushColor(manager->FlatBrush(2)));
    EXPECT_EQ(BrushColor(flat.SubMenuBrush(&window)), BrushColor(manager->FlatBrush(3)));
    EXPECT_EQ(BrushColor(flat.SelectedBrush(&window)), BrushColor(manager->FlatBrush(4)));
    EXPECT_EQ(BrushColor(flat.BarBrushEx(&window, 0)), GetSysColor(COLOR_WINDOW));
}

// A menu bar and a status bar keep the plain button face; other toolbars
// take the flat toolbar colour.
TEST_F(FlatPainterTest, MenuAndStatusBarsKeepTheButtonFace) {
    struct Case {
        const char* name;
        bool mainMenu;
        bool statusBar;
        COLORREF expected;
    };
    const std::vector<Case> cases = {
        {"toolbar", false, false, RGB(219, 216, 209)},
        {"menu bar", true, false, RGB(212, 208, 200)},
        {"status bar", false, true, RGB(212, 208, 200)},
    };
    for (const Case& c : cases) {
        TdxBar* bar = manager->Bars()->Add();
        bar->SetIsMainMenu(c.mainMenu);
        if (c.statusBar) {
            bar->SetDockingStyle(dsBottom);
            bar->SetWholeRow(true);
            bar->SetBorderStyle(bbsNone);
        }
        window.bar = bar;
        EXPECT_EQ(BrushColor(flat.BarBrushOf(&window, 0)), c.expected) << c.name;
    }
    window.bar = nullptr;
}

// The docked frame: a button-face ring with its corners rounded off, and a
// grip whose rows alternate the button shadow and the bar's brush.
TEST_F(FlatPainterTest, ADockedBarHasRoundedCornersAndAStripedGrip) {
    NewSheet(60, 26);
    const TRect all{0, 0, 60, 26};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    HBRUSH brush = flat.BarBrush(&window);
    flat.PaintDockedBarBorder(&window, dc, all, brush);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (const TPoint p : {TPoint{0, 0}, TPoint{1, 1}, TPoint{58, 1}, TPoint{1, 24}, TPoint{58, 24}, TPoint{59, 25}})
        EXPECT_EQ(At(p.X, p.Y), face) << p.X << "," << p.Y;
    // The grip: from the inner top + 3 (2 + 3), one pixel from the inner left.
    const int x = 2 + flat.GripGap();
    EXPECT_EQ(At(x, 5), shadow);
    EXPECT_EQ(At(x, 6), RGB(219, 216, 209));
    EXPECT_EQ(At(x, 7), shadow);
    EXPECT_EQ(At(x + flat.GripSize(&window) - 1, 5), shadow);
    // A bar that cannot move has no grip.
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    window.canBeMoved = false;
    flat.PaintDockedBarBorder(&window, dc, all, brush);
    EXPECT_EQ(At(x, 5), GetSysColor(COLOR_WINDOW));
}

TEST_F(FlatPainterTest, ASeparatorIsOneShadowLineBetweenItsMargins) {
    NewSheet(5, 20);
    flat.PaintBarSeparator(&window, dc, TRect{0, 0, 5, 20}, flat.BarBrush(&window), false);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(At(x, 10) == shadow, x == 2) << x;
}

// The mark: framed in the window's brush at rest; hot, the highlight frame
// around the selection brush.
TEST_F(FlatPainterTest, TheMarksBackgroundFollowsItsState) {
    NewSheet(20, 24);
    const TRect mark{2, 2, 13, 22};
    HBRUSH brush = flat.BarBrush(&window);
    window.markState = 0;
    flat.PaintMarkBackground(&window, dc, mark, brush);
    EXPECT_EQ(At(2, 10), RGB(219, 216, 209));
    window.markState = 1;
    flat.PaintMarkBackground(&window, dc, mark, brush);
    EXPECT_EQ(At(2, 10), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(At(7, 10), BrushColor(window.SelectionBrush()));
}

// Enabled, the check mark is two black rows from the top; disabled, two
// shadow rows one lower.
TEST_F(FlatPainterTest, CheckMarksAreOneColour) {
    NewSheet(20, 20);
    flat.PaintCheckGlyph(&item, dc, 4, 4, 1);
    EXPECT_EQ(At(7, 8), RGB(0, 0, 0));
    EXPECT_EQ(At(7, 9), RGB(0, 0, 0));
    EXPECT_EQ(CountColor(TRect{0, 0, 20, 20}, GetSysColor(COLOR_BTNSHADOW)), 0);
    NewSheet(20, 20);
    item.enabled = false;
    flat.PaintCheckGlyph(&item, dc, 4, 4, 1);
    EXPECT_EQ(CountColor(TRect{0, 0, 20, 20}, RGB(0, 0, 0)), 0);
    EXPECT_GT(CountColor(TRect{0, 0, 20, 20}, GetSysColor(COLOR_BTNSHADOW)), 8);
}

// Every operation that makes GDI objects frees them, also at 0 x 0 and
// 1 x 1.
TEST_F(FlatPainterTest, DrawingLeavesNoGdiObjectsAndStaysInsideTinyRectangles) {
    for (const TRect& r : {TRect{5, 5, 5, 5}, TRect{5, 5, 6, 6}, TRect{5, 5, 21, 19}}) {
        NewSheet(30, 30);
        GdiProbe probe;
        window.closeState = 1;
        flat.PaintCloseButton(&window, dc, r);
        for (int state : {0, 2, 4}) flat.PaintMDIButton(&window, 2, state, dc, r);
        flat.PaintSubMenuSeparator(window.canvas, r);
        flat.PaintDetachCaption(&window, dc, r);
        EXPECT_EQ(probe.Leaked(), 0) << r.Width();
        const TRect ink = InkBounds(TRect{0, 0, 30, 30}, GetSysColor(COLOR_WINDOW));
        if (r.Width() > 0) {
            EXPECT_GE(ink.Left, r.Left) << r.Width();
            EXPECT_LE(ink.Right, r.Right) << r.Width();
        }
    }
}

TEST_F(FlatPainterTest, OneFlatPainterIsShared) {
    TdxBarFlatPainter* first = SharedFlatBarPainter();
    EXPECT_EQ(SharedFlatBarPainter(), first);
    FreeSharedFlatBarPainter();
    EXPECT_NE(SharedFlatBarPainter(), nullptr);
}

// A spin item's text area reaches one pixel further than the base layout
// gives with the flat sizes; a menu
// edit's caption starts at the menu's text indent less the icon column; the
// header arrow is highlighted unless it is selected on a coloured face.
TEST_F(FlatPainterTest, EditLayoutAndHeaderArrow) {
    TdxBarEditLikeControlDrawParams params(&item);
    params.Canvas = sheet->Canvas();
    params.SpinArrow = TSize{5, 3};
    const TRect rect{0, 0, 120, 22};
    std::vector<TRect> baseLayout, flatLayout;
    flat.TdxBarPainter::CalcItemPartRects(&params, baseLayout, rect);
    flat.CalcItemPartRects(&params, flatLayout, rect);
    ASSERT_FALSE(flatLayout.empty());
    EXPECT_EQ(flatLayout[0].Right, baseLayout[0].Right + 1);
    for (std::size_t i = 1; i < flatLayout.size(); ++i) EXPECT_EQ(flatLayout[i], baseLayout[i]) << i;

    params.PaintType = ptMenu;
    window.iconAreaSize = 24;
    EXPECT_EQ(flat.EditMenuCaptionIndent(&params), flat.MenuItemTextIndent(&params) - 24);

    for (bool selected : {false, true}) {
        params.DrawSelected = selected;
        EXPECT_EQ(flat.HeaderArrowHighlighted(&params), !selected) << selected;
    }
}

// A combo's list line: the entry's text, nothing for an index past its
// entries (a list repainted after they shrank), two pixels lower when
// shifted.
TEST_F(FlatPainterTest, ComboListLinesShowTheirEntryOrNothing) {
    auto* combo = new TdxBarCombo(form);
    combo->Items()->Add("Городской");
    const TRect line{0, 0, 80, 16};
    struct Case {
        int index;
        bool shifted;
        bool ink;
        int top;
    } cases[] = {{0, false, true, 0}, {0, true, true, 2}, {5, false, false, 0}};
    for (const Case& c : cases) {
        NewSheet(90, 24);
        sheet->Canvas()->Brush()->SetColor(clWhite);
        flat.PaintComboItem(combo, sheet->Canvas(), c.index, line, c.shifted);
        const TRect ink = InkBounds(TRect{0, 0, 90, 24}, RGB(255, 255, 255));
        EXPECT_EQ(ink.Width() > 0, c.ink) << c.index;
        if (c.ink) { EXPECT_GE(ink.Top, c.top) << c.shifted; }
    }
}

}  // namespace
}  // namespace bars::testing
