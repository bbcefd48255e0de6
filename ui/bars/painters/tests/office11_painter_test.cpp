// The Office 2003 look: the sizes it answers for the layout, the button
// gradients by state, the mark glyphs drawn twice, the separator's two
// lines, and drawing that stays inside tiny rectangles and frees its GDI
// objects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/painters/tests/painter_stubs.h"
#include "ui/foundation/theme/office11_colors.h"

namespace bars::testing {
namespace {

using namespace platform;

class Office11PainterTest : public PainterTest {
protected:
    TdxBarOffice11Painter office11;
};

TEST_F(Office11PainterTest, SizesOfTheOffice2003Look) {
    struct Metric {
        const char* name;
        std::function<int()> value;
        int expected;
    };
    const std::vector<Metric> metrics = {
        {"grip gap", [&] { return office11.GripGap(); }, 3},
        {"grip area", [&] { return office11.GripAreaSize(&window); }, 8},
        {"frame width x", [&] { return office11.FrameWidthX(); }, 3},
        {"frame width y", [&] { return office11.FrameWidthY(); }, 3},
        {"gripless indent", [&] { return office11.GriplessIndent(); }, 2},
        {"border indent", [&] { return office11.BorderIndent(); }, 2},
        {"combo arrow", [&] { return office11.ComboArrowWidthForText(&window, 8); }, 13},
        {"detach caption", [&] { return office11.DetachCaptionHeight(&window); }, window.detachCaption + 5},
        {"base text size", [&] { return office11.BaseTextSize(); }, 20},
        {"own dock background", [&] { return office11.HasOwnDockBackground() ? 1 : 0; }, 1},
        {"menu icon strip", [&] { return office11.SubMenuHasIconStrip(nullptr, 0) ? 1 : 0; }, 1},
    };
    for (const Metric& m : metrics) EXPECT_EQ(m.value(), m.expected) << m.name;

    // A bar with a border keeps 2 pixels across it; without one the base's.
    TdxBar* bar = manager->Bars()->Add();
    const struct {
        TdxBarBorderStyle border;
        TdxBarDockingStyle side;
        TRect widths;
    } borders[] = {{bbsSingle, dsTop, {0, 2, 0, 2}},
                   {bbsSingle, dsBottom, {0, 2, 0, 2}},
                   {bbsSingle, dsLeft, {2, 0, 2, 0}},
                   {bbsSingle, dsRight, {2, 0, 2, 0}},
                   {bbsNone, dsTop, {2, 2, 2, 2}}};
    for (const auto& b : borders) {
        bar->SetBorderStyle(b.border);
        TRect widths{};
        office11.BarBorderWidths(bar, b.side, widths);
        EXPECT_EQ(widths, b.widths) << b.border << " " << b.side;
    }
    TRect edit{};
    office11.EditBorderWidths(ptHorizontal, edit);
    EXPECT_EQ(edit, (TRect{1, 1, 1, 1}));
}

// A hot button runs from the hot light colour at its top to the hot dark one
// at its bottom, framed in the selection colour; a pressed one the other
// way; a checked one without a scheme is one solid colour.
TEST_F(Office11PainterTest, ButtonsAreFilledWithTheGradientOfTheirState) {
    const TRect r{4, 4, 28, 28};
    const struct {
        TdxBarGlyphStates states;
        int top, bottom;
    } cases[] = {{gsSelected, 42, 43}, {gsSelected | gsDown, 45, 44}};
    for (const auto& c : cases) {
        NewSheet(32, 32);
        office11.PaintGlyphFrame(&item, dc, nullptr, true, r, ptHorizontal, false, c.states, false);
        EXPECT_EQ(At(10, r.Top + 1), foundation::Office11Colors(c.top)) << int(c.states);
        EXPECT_EQ(At(10, r.Bottom - 2), foundation::Office11Colors(c.bottom)) << int(c.states);
        EXPECT_EQ(At(r.Left, 10), foundation::Office11Colors(41)) << int(c.states);
    }
    ASSERT_FALSE(foundation::IsOffice11SchemeActive());
    NewSheet(32, 32);
    office11.PaintGlyphFrame(&item, dc, nullptr, true, r, ptHorizontal, false, gsDown, false);
    EXPECT_EQ(At(10, r.Top + 1), foundation::Office11Colors(47));
    EXPECT_EQ(At(10, r.Bottom - 2), foundation::Office11Colors(47));
}

// The mark's arrow and chevrons are drawn twice: light one pixel right and
// down, dark in place. A separator is a dark line with a light one below.
TEST_F(Office11PainterTest, MarkGlyphsCastALightShadowAndSeparatorsHaveTwoLines) {
    NewSheet(40, 40);
    window.truncated = true;
    window.floating = false;
    const TRect mark{10, 2, 24, 30};
    office11.PaintMarkGlyphs(&window, dc, mark);
    const COLORREF dark = foundation::Office11Colors(22);
    const COLORREF light = foundation::Office11Colors(23);
    // The customize arrow's line at (R - 8, B - 9) and its shadow under it.
    const int x = mark.Right - 2 - 6;
    const int y = mark.Bottom - 1 - 8;
    EXPECT_EQ(At(x, y), dark);
    EXPECT_EQ(At(x + 4, y + 1), light);
    EXPECT_GT(CountColor(TRect{mark.Left, mark.Top, mark.Right, mark.Top + 8}, dark), 0);

    NewSheet(40, 40);
    office11.PaintBarSeparator(&window, dc, TRect{2, 10, 38, 16}, nullptr, true);
    const int margin = office11.BarSeparatorMargin(&window);
    EXPECT_EQ(At(20, 10 + margin), foundation::Office11Colors(20));
    EXPECT_EQ(At(20, 11 + margin), foundation::Office11Colors(21));
}

// A docked bar showing its mark: the mark fills the far end across the whole
// bar with its corners cut round over the dock, and the shadow line stops
// before it.
TEST_F(Office11PainterTest, TheMarkOfARoundedBarFillsItsEndWithRoundCorners) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetBorderStyle(bbsSingle);
    window.bar = bar;
    window.floating = false;
    window.canBeMoved = false;
    const TRect rect{0, 0, 120, 26};
    window.windowRect = rect;
    const COLORREF dock = GetSysColor(COLOR_APPWORKSPACE);
    const COLORREF shadow = foundation::Office11Colors(10);
    NewSheet(120, 26);
    office11.PaintDockedBarBorder(&window, dc, rect, nullptr);
    const COLORREF plainEnd = At(110, 12);
    window.showsMark = true;
    NewSheet(120, 26);
    office11.PaintDockedBarBorder(&window, dc, rect, nullptr);
    const int size = office11.MarkSize(&window);
    // The body starts one pixel down (the dock's line) and ends at the right.
    const TRect body{office11.BorderIndent(), 1, 120, 26};
    EXPECT_EQ(At(body.Right - 1, body.Top), dock);
    EXPECT_EQ(At(body.Right - 1, body.Bottom - 1), dock);
    EXPECT_NE(At(body.Right - 1, body.Top + 1), dock);
    EXPECT_EQ(At(body.Right - size - 1, body.Bottom - 1), shadow);
    EXPECT_NE(At(body.Right - size + 2, body.Bottom - 1), shadow);
    EXPECT_NE(At(body.Right - 3, 12), plainEnd);
    office11.PaintMarkGlyphs(&window, dc, TRect{body.Right - size, body.Top, body.Right, body.Bottom});
    SaveSheet("office11_docked_mark.png");
}

// Edit captions without an icon start at the menu's text column, or at the
// item's own indent on a bar; a menu glyph sits at the icon area's right.
TEST_F(Office11PainterTest, EditCaptionAndGlyphIndentsFollowTheMenusColumns) {
    auto edit = std::make_unique<TdxBarEditLikeControlDrawParams>(&item);
    edit->PaintType = ptMenu;
    EXPECT_EQ(office11.EditPlainCaptionIndent(edit.get()), office11.MenuItemTextIndent(edit.get()));
    edit->PaintType = ptHorizontal;
    EXPECT_EQ(office11.EditPlainCaptionIndent(edit.get()), item.textIndent);
    TRect indents;
    office11.EditMenuGlyphIndents(edit.get(), indents);
    EXPECT_EQ(indents, (TRect{window.iconAreaSize - item.imageSize.cx, 0, 0, 0}));
}

// A menu row not recently used shows the icon strip in the band's colours
// and the band's brush beyond it; a recent row the strip of the bar.
TEST_F(Office11PainterTest, RowsNotRecentlyUsedShowTheBandsStripColours) {
    NewSheet(200, 60);
    window.kind = wkSubMenu;
    window.client = TRect{0, 0, 200, 60};
    window.lightBrush = CreateSolidBrush(RGB(0xE4, 0xE2, 0xDC));
    window.painter = &office11;
    const TRect recent{0, 0, 200, 22};
    const TRect band{0, 22, 200, 44};
    office11.FillItemBackground(&item, dc, recent, nullptr, false);
    item.nonRecent = true;
    office11.FillItemBackground(&item, dc, band, nullptr, false);
    EXPECT_EQ(At(0, 10), foundation::Office11Colors(2));
    EXPECT_EQ(At(0, 30), foundation::Office11Colors(36));
    EXPECT_EQ(At(150, 30), RGB(0xE4, 0xE2, 0xDC));
    // Nothing outside the row.
    EXPECT_EQ(At(150, 50), GetSysColor(COLOR_WINDOW));
    DeleteObject(window.lightBrush);
    window.lightBrush = nullptr;
    window.painter = nullptr;
}

// A menu's border takes the menu's background where it touches the button
// it dropped from; the strip is the shared edge less a pixel at each end.
TEST_F(Office11PainterTest, AMenuRunsIntoTheButtonItDroppedFrom) {
    struct Case {
        const char* where;
        TRect window, owner, edge;
    } cases[] = {
        {"below", {100, 50, 300, 200}, {90, 30, 160, 50}, {1, 0, 59, 1}},
        {"above", {100, 50, 300, 200}, {120, 200, 180, 220}, {21, 149, 79, 150}},
        {"right", {100, 50, 300, 200}, {60, 60, 100, 80}, {0, 11, 1, 29}},
        {"left", {100, 50, 300, 200}, {300, 40, 340, 70}, {199, 1, 200, 19}},
        {"apart", {100, 50, 300, 200}, {90, 20, 160, 49}, {}},
        {"corner only", {100, 50, 300, 200}, {60, 30, 101, 50}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(OwnerLinkEdge(c.window, c.owner), c.edge) << c.where;

    NewSheet(100, 60);
    window.kind = wkSubMenu;
    window.ownerLink = TRect{11, 0, 49, 1};
    office11.PaintSubMenuBorder(&window, dc, TRect{0, 0, 100, 60});
    EXPECT_EQ(At(30, 0), foundation::Office11Colors(31));
    EXPECT_EQ(At(70, 0), foundation::Office11Colors(38));
    EXPECT_EQ(At(10, 0), foundation::Office11Colors(38));
}

// A quick customization window keeps a column of its text size in the
// strip's dark colour after the strip; a menu has none.
TEST_F(Office11PainterTest, AQuickCustomizationWindowKeepsAColumnAfterTheStrip) {
    window.client = TRect{0, 0, 200, 30};
    const int strip = office11.SubMenuTextStart(&window);
    for (int kind : {wkSubMenu, wkQuickCustomization}) {
        NewSheet(200, 30);
        window.kind = kind;
        const int column = office11.AdjustedTextSize(&window);
        EXPECT_EQ(column > 0, kind == wkQuickCustomization);
        office11.FillSubMenuBackground(&window, sheet->Canvas(), window.client, GetSysColorBrush(COLOR_WINDOW), clNone);
        EXPECT_EQ(At(strip + 1, 10), kind == wkQuickCustomization ? foundation::Office11Colors(3)
                                                                  : GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(At(strip + column + 1, 10), GetSysColor(COLOR_WINDOW));
    }
}

// Where an open button on a bar meets its menu, the strip takes the colour
// of the button's gradient at that edge: dark below (or right of) its
// middle, light above (or left of) it; a row of a menu keeps the menu's.
TEST_F(Office11PainterTest, TheStripWhereAMenuJoinsItsButtonTakesTheButtonsColourThere) {
    const TRect button{10, 10, 60, 32};
    struct Case {
        const char* where;
        int kind;
        TRect link;
        COLORREF expected;
    } cases[] = {
        {"below", wkToolbar, {11, 31, 59, 32}, foundation::Office11Colors(3)},
        {"above", wkToolbar, {11, 10, 59, 11}, foundation::Office11Colors(2)},
        {"right", wkToolbar, {59, 11, 60, 31}, foundation::Office11Colors(3)},
        {"in a menu", wkSubMenu, {11, 31, 59, 32}, foundation::Office11Colors(31)},
    };
    for (const Case& c : cases) {
        NewSheet(80, 40);
        window.kind = c.kind;
        office11.FillOwnerLink(&window, dc, &item, c.link, button);
        EXPECT_EQ(At(c.link.Left, c.link.Top), c.expected) << c.where;
        EXPECT_EQ(At(c.link.Left - 1, c.link.Top), GetSysColor(COLOR_WINDOW)) << c.where;
    }
    window.kind = wkToolbar;
}

// A captioned separator's band takes the bar's dark colour.
TEST_F(Office11PainterTest, ACaptionedSeparatorIsFilledInTheBarsDarkColour) {
    NewSheet(200, 30);
    auto separator = std::make_unique<TdxBarSeparatorControlDrawParams>(&item);
    separator->Canvas = sheet->Canvas();
    separator->PaintType = ptMenu;
    separator->Caption = "Порты";
    separator->ViewStructure = vsText;
    GdiProbe probe;
    office11.PaintSeparatorCaption(separator.get(), TRect{0, 0, 200, 24});
    EXPECT_EQ(probe.Leaked(), 0);
    EXPECT_EQ(At(190, 12), foundation::Office11Colors(3));
    // The brush is the item's again afterwards.
    EXPECT_NE(office11.ItemBrush(separator.get()), nullptr);
    EXPECT_EQ(office11.ItemBrush(separator.get()), window.BackgroundBrush());
}

// A group line leaves the menu's icon strip as it is on the rows around it.
TEST_F(Office11PainterTest, AGroupLineKeepsTheMenusIconStrip) {
    NewSheet(200, 40);
    window.kind = wkSubMenu;
    window.client = TRect{0, 0, 200, 40};
    window.iconAreaSize = 24;
    office11.FillSubMenuBackground(&window, sheet->Canvas(), TRect{0, 0, 200, 10}, nullptr, dxNoColor);
    office11.PaintMenuSeparator(&window, &item, sheet->Canvas(), TRect{0, 20, 200, 30});
    for (int x : {1, 10, 20}) EXPECT_EQ(At(x, 25), At(x, 5)) << x;
}

// Every drawing operation frees what it makes and draws nothing outside its
// rectangle, also at 0 x 0 and 1 x 1.
TEST_F(Office11PainterTest, DrawingLeavesNoGdiObjectsAndStaysInsideTinyRectangles) {
    TdxBar* bar = manager->Bars()->Add();
    window.bar = bar;
    window.dockPosition = TPoint{0, 0};
    for (const TRect& r : {TRect{5, 5, 5, 5}, TRect{5, 5, 6, 6}, TRect{5, 5, 21, 19}}) {
        NewSheet(30, 30);
        const COLORREF background = At(0, 0);
        window.windowRect = r;
        GdiProbe probe;
        office11.PaintGlyphFrame(&item, dc, nullptr, true, r, ptHorizontal, false, gsSelected | gsDown, false);
        office11.PaintMarkBackground(&window, dc, r, nullptr);
        office11.PaintCaptionButtonFace(&window, dc, r, 1);
        office11.PaintDetachCaption(&window, dc, r);
        office11.PaintDropDownListBorder(dc, clNone, r);
        office11.PaintFloatingBorder(&window, dc, r, r, true);
        EXPECT_EQ(probe.Leaked(), 0) << r.Width();
        const TRect ink = InkBounds(TRect{0, 0, 30, 30}, background);
        if (r.Width() > 0 && ink.Width() > 0) {
            EXPECT_GE(ink.Left, r.Left) << r.Width();
            EXPECT_LE(ink.Right, r.Right) << r.Width();
            EXPECT_GE(ink.Top, r.Top) << r.Width();
            EXPECT_LE(ink.Bottom, r.Bottom) << r.Width();
        }
    }
}

}  // namespace
}  // namespace bars::testing
