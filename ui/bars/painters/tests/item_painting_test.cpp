// How the base look draws item text (aligned, turned with its accelerator
// line, embossed when disabled), menu rows with descriptions and shortcuts,
// glyph rectangles and backgrounds, check marks and the parts of buttons.
#include <algorithm>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {
namespace {

using namespace platform;

// Paints items with a base painter onto a test sheet, then reads the result back as ink bounds,
// grey levels, whole pixel blocks, glyph rectangles or calls noted by the stubs. The tests share
// one device context and the item, window and button parameters of the base fixture, so state set
// for one drawing stays for the next until it is set again. Ink is found by its difference from a
// known background, so an area has to be filled with that colour before it is painted and
// measured. Tests of turned text bracket their drawing with SelectTurnedFont and
// DeselectTurnedFont.
class ItemPaintingTest : public PainterTest {
protected:
    // The brush belongs to the system, so there is nothing to delete afterwards.
    void FillFace(const TRect& rect) { FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE)); }
    // Goes row by row from the top left, right and bottom edges excluded. The pixel at (x, y)
    // therefore has index (y - Top) * width + (x - Left), which the accelerator line test relies
    // on to turn an index back into a place.
    std::vector<COLORREF> Pixels(const TRect& rect) {
        std::vector<COLORREF> pixels;
        for (int y = rect.Top; y < rect.Bottom; ++y)
            for (int x = rect.Left; x < rect.Right; ++x) pixels.push_back(At(x, y));
        return pixels;
    }
    // Selects a copy of the sheet's font turned to run downwards.
    void SelectTurnedFont() {
        LOGFONT font{};
        GetObject(sheet->Canvas()->Font()->Handle(), sizeof(font), &font);
        // Angles are in tenths of a degree, counter-clockwise, so 2700 is 270 degrees and the line
        // runs straight down. The orientation of the characters is kept equal to that of the line.
        font.lfEscapement = 2700;
        font.lfOrientation = 2700;
        turned = CreateFontIndirect(&font);
        // The previous font is kept because it has to go back into the DC before the turned one
        // can be deleted.
        oldFont = SelectObject(dc, turned);
    }
    void DeselectTurnedFont() {
        // Order matters: GDI does not delete a font that is still selected into a DC, so the old
        // one goes back first.
        SelectObject(dc, oldFont);
        DeleteObject(turned);
    }
    // The darkest and the lightest grey level (the smallest, the largest
    // channel) of the pixels of a rectangle: antialiased stems need not reach
    // their full colour, so a pass shows as a level past the background's.
    int Darkest(const TRect& rect) {
        int level = 255;
        // A pixel counts by its largest channel, so it is dark only when all three are low: (0x80,
        // 0x40, 0x20) counts as 0x80. Coloured fringes of smoothed text thus don't pass for dark
        // ink. An empty rectangle gives 255.
        for (COLORREF c : Pixels(rect))
            level = std::min(level, std::max({GetRValue(c), GetGValue(c), GetBValue(c)}));
        return level;
    }
    // The mirror of Darkest: a pixel counts by its smallest channel, so (255, 255, 0) counts as 0
    // and a coloured fringe doesn't pass for a highlight. An empty rectangle gives 0.
    int Lightest(const TRect& rect) {
        int level = 0;
        for (COLORREF c : Pixels(rect))
            level = std::max(level, std::min({GetRValue(c), GetGValue(c), GetBValue(c)}));
        return level;
    }
    // Alignment and the other fields keep their defaults; a test that needs another alignment sets
    // it on the returned copy.
    TdxBarTextState Vertical() {
        TdxBarTextState state;
        state.Vertical = true;
        return state;
    }

    TdxBarPainter painter;
    // One slot for the font and one for its predecessor: a second SelectTurnedFont before
    // DeselectTurnedFont would overwrite both handles, losing the first font and the way back.
    HFONT turned = nullptr;
    HGDIOBJ oldFont = nullptr;
};

TEST_F(ItemPaintingTest, HorizontalTextTakesItsAlignmentAndIsCentredVertically) {
    NewSheet(200, 90);
    const COLORREF back = GetSysColor(COLOR_WINDOW);
    const int width = sheet->Canvas()->TextWidth("Создать");
    struct Case {
        int alignment;
        int expectedLeft;
    };
    // The rectangle runs from 10 to 190, 180 wide. A text 50 wide would start at 10, at 10 + 130 /
    // 2 = 75 when centred and at 140 when right-aligned.
    for (const Case& c : {Case{taLeftText, 10}, Case{taCenterText, 10 + (180 - width) / 2},
                          Case{taRightText, 190 - width}}) {
        // The alignment value doubles as the number of a band: 24 high, 28 apart, so the ink of
        // one case stays out of the bounds of another. The value 2 gives 60 to 84, still inside
        // the sheet's 90; a larger one would fall off it.
        const int top = 4 + c.alignment * 28;
        const TRect rect{10, top, 190, top + 24};
        TdxBarTextState state;
        state.Alignment = c.alignment;
        painter.DrawItemText(&item, dc, "Создать", rect, state, DT_SINGLELINE);
        const TRect ink = InkBounds(rect, back);
        // Ink bounds cover painted strokes, not character cells, so side bearings and the shapes
        // of the letters shift them slightly; hence the tolerances here and in the vertical check.
        EXPECT_NEAR(ink.Left, c.expectedLeft, 2) << c.alignment;
        EXPECT_NEAR((ink.Top + ink.Bottom) / 2, top + 12, 3) << c.alignment;
        EXPECT_LT(Darkest(rect), 0x60) << "drawn in the button text's black";
    }
}

TEST_F(ItemPaintingTest, DisabledTextIsEmbossedAndDisabledSelectedTextIsGrey) {
    NewSheet(120, 60);
    const TRect upper{0, 0, 120, 30};
    const TRect lower{0, 30, 120, 60};
    FillFace(upper);
    FillFace(lower);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Enabled text is drawn first to give reference bounds for the embossed text.
    painter.DrawItemText(&item, dc, "Открыть", upper, TdxBarTextState{}, DT_SINGLELINE);
    const TRect enabled = InkBounds(upper, face);
    // Wipes the enabled text; its black would otherwise remain under the embossed drawing and
    // spoil both the bounds and the darkest level.
    FillFace(upper);
    TdxBarTextState state;
    state.Enabled = false;
    painter.DrawItemText(&item, dc, "Открыть", upper, state, DT_SINGLELINE);
    // A highlight pass one pixel right and down, then the shadow pass.
    const TRect disabled = InkBounds(upper, face);
    // The shadow pass lies where enabled text does and the highlight one pixel further, so the
    // left and top stay while the right and bottom grow by one: ink at 10..70 becomes 10..71.
    EXPECT_EQ(disabled, (TRect{enabled.Left, enabled.Top, enabled.Right + 1, enabled.Bottom + 1}));
    // The highlight pass shows lighter than the face, the shadow pass darker,
    // and nothing is as dark as enabled text.
    const int faceLevel = std::min({GetRValue(face), GetGValue(face), GetBValue(face)});
    const int shadow = GetRValue(GetSysColor(COLOR_BTNSHADOW));
    // With a face level of 0xC0 the highlight has to pass 0xD0 and the shadow has to fall below
    // 0xA0. The margins keep small smoothing differences from counting as a pass.
    EXPECT_GT(Lightest(upper), faceLevel + 0x10);
    EXPECT_LT(Darkest(upper), faceLevel - 0x20);
    EXPECT_GE(Darkest(upper), shadow - 4);
    // Enabled is still false here, so this is the disabled and selected combination. It goes to
    // the lower half, which has only the face colour on it.
    state.SelectedText = true;
    painter.DrawItemText(&item, dc, "Открыть", lower, state, DT_SINGLELINE);
    const int gray = GetRValue(GetSysColor(COLOR_GRAYTEXT));
    EXPECT_LT(Darkest(lower), faceLevel - 0x20);
    EXPECT_GE(Darkest(lower), gray - 4);
    // The bound is the face's largest channel, while Lightest takes the smallest channel of a
    // pixel: the plain background passes even if the face isn't a pure grey, and a highlight
    // lighter than the face in all channels fails.
    EXPECT_LE(Lightest(lower), std::max({GetRValue(face), GetGValue(face), GetBValue(face)}))
        << "no highlight pass";
}

TEST_F(ItemPaintingTest, TurnedTextDrawsItsAcceleratorLineUnderTheWholeCharacter) {
    NewSheet(40, 200);
    const TRect rect{8, 4, 32, 196};
    SelectTurnedFont();
    TSize extent;
    const std::string plain = "Файл";
    GetTextExtentPoint32(dc, plain.data(), static_cast<int>(plain.size()), &extent);
    TSize before;
    // Lengths are in bytes, and a Cyrillic letter takes two in UTF-8: 6 for these three letters, 2
    // for the single one below.
    GetTextExtentPoint32(dc, "Фай", 6, &before);
    TSize accel;
    GetTextExtentPoint32(dc, "л", 2, &accel);
    painter.DrawItemText(&item, dc, plain, rect, Vertical(), 0);
    const std::vector<COLORREF> without = Pixels(rect);
    // The first drawing is wiped so that the second starts from the same background and the
    // comparison shows nothing but the mark's effect.
    FillRect(dc, &rect, GetSysColorBrush(COLOR_WINDOW));
    painter.DrawItemText(&item, dc, "Фай&л", rect, Vertical(), 0);
    // The two drawings differ only by the line: one column, under the
    // accelerator's whole extent.
    const std::vector<COLORREF> with = Pixels(rect);
    // The starting values lie outside the sheet, so the first differing pixel replaces all four.
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1, differing = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x) {
            // The same order as in Pixels: with this rectangle, 24 wide from (8, 4), the pixel
            // (10, 5) has index 1 * 24 + 2 = 26.
            const std::size_t i = static_cast<std::size_t>((y - rect.Top) * rect.Width() + (x - rect.Left));
            if (with[i] == without[i]) continue;
            ++differing;
            // The line is expected in the exact text colour, unlike the smoothed letters.
            EXPECT_EQ(with[i], GetSysColor(COLOR_BTNTEXT));
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    // Where a letter's stroke already has the text colour, the line makes no difference, so just
    // over half of its length is asked for. Being an assertion, it also stops the test before the
    // bounds are read if nothing differs.
    ASSERT_GT(differing, accel.cx / 2);
    EXPECT_EQ(minX, maxX);
    // Turned text advances down the sheet, so widths measured along the line count as rows. With
    // 24 before the accelerator and 8 for it, the line has to stay within rows 28 to 35.
    EXPECT_GE(minY, rect.Top + before.cx);
    EXPECT_LT(maxY, rect.Top + before.cx + accel.cx);
    DeselectTurnedFont();
}

TEST_F(ItemPaintingTest, TurnedTextWithDoubledMarkShowsOneMarkAndNoLine) {
    NewSheet(40, 200);
    const TRect rect{8, 4, 32, 196};
    SelectTurnedFont();
    struct Case {
        const char* caption;
        const char* shown;
    };
    // A doubled mark shows as one, a mark with no character after it shows as itself, and a
    // caption without marks is unchanged.
    for (const Case& c : {Case{"A&&B", "A&B"}, Case{"Файл&", "Файл&"}, Case{"Файл", "Файл"}}) {
        FillRect(dc, &rect, GetSysColorBrush(COLOR_WINDOW));
        painter.DrawItemText(&item, dc, c.caption, rect, Vertical(), 0);
        const std::vector<COLORREF> drawn = Pixels(rect);
        // The same text put there directly, with no prefix handling.
        FillRect(dc, &rect, GetSysColorBrush(COLOR_WINDOW));
        TSize extent;
        const std::string shown = c.shown;
        GetTextExtentPoint32(dc, shown.data(), static_cast<int>(shown.size()), &extent);
        TRect at = rect;
        // Text turned by 270 degrees extends to the left of its origin, so the origin goes half a
        // text height right of the middle. With a text height of 14 the shift is (24 + 14) / 2 =
        // 19: the origin is at 27 and the text covers 13 to 27, centred on 20 as the rectangle is.
        OffsetRect(&at, (rect.Width() + extent.cy) / 2, 0);
        // Background mode and colour have to agree with the painter's, since the two drawings are
        // compared pixel for pixel.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        std::string copy = shown;
        // DT_NOPREFIX shows the marks as they are. DT_NOCLIP is needed because the turned text
        // lies left of the shifted rectangle and would be cut off.
        DrawText(dc, copy, &at, DT_NOPREFIX | DT_NOCLIP);
        EXPECT_EQ(drawn, Pixels(rect)) << c.caption;
    }
    DeselectTurnedFont();
}

TEST_F(ItemPaintingTest, MenuRowDrawsCaptionAndRightAlignedShortCut) {
    NewSheet(220, 30);
    const TRect row{0, 2, 220, 24};
    FillFace(row);
    window.kind = wkSubMenu;
    auto* p = Params(ptMenu);
    p->Caption = "Создать";
    p->ShortCut = "Ctrl+N";
    p->ViewStructure = vsIcon | vsText;
    painter.PaintButton(p, row);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The row is measured in two halves split at 110, so the caption and the shortcut have to stay
    // on their own sides for their bounds to be separate.
    const TRect caption = InkBounds(TRect{0, 2, 110, 24}, face);
    const TRect shortCut = InkBounds(TRect{110, 2, 220, 24}, face);
    // The text starts after the icon area and three pixels.
    EXPECT_NEAR(caption.Left, 25, 2);
    // The shortcut ends at the right less the text size and 5.
    EXPECT_LE(shortCut.Right, 220 - 22 - 5);
    // Together with the limit above, the last ink column has to end between 190 and 193.
    EXPECT_GE(shortCut.Right, 220 - 22 - 5 - 3);
    EXPECT_NEAR(shortCut.Right - shortCut.Left, sheet->Canvas()->TextWidth("Ctrl+N"), 2);
    // Without shortcuts shown, nothing at the right.
    FillFace(row);
    p->ShowsShortCut = false;
    painter.PaintButton(p, row);
    // InkBounds of an area without ink comes back inside out, its right at the area's left and its
    // left at the area's right; here 110 means that nothing was drawn.
    EXPECT_EQ(InkBounds(TRect{110, 2, 220, 24}, face).Right, 110);
}

TEST_F(ItemPaintingTest, MenuDescriptionTakesAtMostTwoLinesEndingInAnEllipsis) {
    NewSheet(240, 180);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    window.kind = wkSubMenu;
    // Row heights and line positions below derive from this measured height, so the test follows
    // the font. The three rows with their gaps fit the 180 high sheet up to a text height of 16.
    const int th = sheet->Canvas()->TextHeight("Wg");
    struct Case {
        std::string description;
        bool secondLine;
    };
    // One text fits on a line, one wraps to a second, and one is too long even for two.
    const std::vector<Case> cases = {
        {"Новый маршрут", false},
        {"Создать новый маршрут городского или пригородного сообщения", true},
        {"Создать новый маршрут городского, пригородного или междугородного сообщения с тарифами, "
         "остановками и округлением по умолчанию",
         true},
    };
    int top = 0;
    std::vector<int> secondRight;
    for (const Case& c : cases) {
        // Room for one caption line and two description lines, plus 8 spare. With a text height of
        // 13 the first row is 47 high, its description starts at 17 and the second line at 30.
        const TRect row{0, top, 240, top + 3 * th + 8};
        FillFace(row);
        auto* p = Params(ptMenu);
        p->Caption = "Создать";
        p->Description = c.description;
        p->ShowsDescription = true;
        p->ShowsShortCut = false;
        painter.PaintButton(p, row);
        // d = 8: the description starts 2 * th + 4 above the bottom.
        const int descriptionTop = row.Bottom - 4 - 2 * th;
        const TRect firstLine = InkBounds(TRect{25, descriptionTop, 240, descriptionTop + th}, face);
        const TRect secondBand{25, descriptionTop + th, 240, row.Bottom};
        const TRect second = InkBounds(secondBand, face);
        EXPECT_LT(firstLine.Left, firstLine.Right) << c.description;
        // Inverted bounds mean an empty second line, so the comparison is false for the short
        // description.
        EXPECT_EQ(second.Left < second.Right, c.secondLine) << c.description;
        // Nothing runs past the right less the text size.
        EXPECT_LE(InkBounds(TRect{0, descriptionTop, 240, row.Bottom}, face).Right, 240 - 22);
        // The caption stands above the description.
        EXPECT_LT(InkBounds(TRect{25, row.Top, 240, descriptionTop}, face).Left, 240);
        // Collects the two wrapping cases in table order, so index 1 below is the long
        // description.
        if (c.secondLine) secondRight.push_back(second.Right);
        top = row.Bottom + 4;
    }
    SaveSheet("menu_descriptions.png");
    // The long description's second line is cut with an ellipsis near the
    // limit; the shorter one ends where its words end.
    ASSERT_EQ(secondRight.size(), 2u);
    // With the limit of 218 checked in the loop, the cut line has to end between 207 and 218,
    // leaving 12 pixels of play for where the words break.
    EXPECT_GT(secondRight[1], 240 - 22 - 12);
}

TEST_F(ItemPaintingTest, CheckMarksAreCentredInTheIconAreaOfCheckedMenuRows) {
    CheckRecordingPainter checks;
    NewSheet(200, 60);
    window.kind = wkSubMenu;
    auto* p = Params(ptMenu);
    p->Caption = "Порт СОМ1";
    p->Down = true;
    painter.PaintButton(p, TRect{0, 0, 200, 22});
    checks.PaintButton(p, TRect{0, 0, 200, 22});
    ASSERT_EQ(checks.marks.size(), 1u);
    // The icon area is 22 x 22, shrunk by one for its border.
    EXPECT_EQ(checks.marks[0].x, (1 + 21 - 9) / 2);
    EXPECT_EQ(checks.marks[0].y, (1 + 21 - 7) / 2);
    EXPECT_EQ(checks.marks[0].scale, 1);
    // A large font takes the 18 x 14 mark.
    window.font->SetSize(16);
    window.iconAreaSize = 34;
    checks.PaintButton(p, TRect{0, 24, 200, 58});
    ASSERT_EQ(checks.marks.size(), 2u);
    // The same sum in a 34 pixel area starting at y = 24: x is 16 / 2 = 8 and y is 68 / 2 = 34.
    EXPECT_EQ(checks.marks[1].x, (1 + 33 - 18) / 2);
    EXPECT_EQ(checks.marks[1].y, (25 + 57 - 14) / 2);
    EXPECT_EQ(checks.marks[1].scale, 2);
    // Unchecked rows, rows with a glyph and toolbar buttons get none.
    p->Down = false;
    checks.PaintButton(p, TRect{0, 0, 200, 22});
    // Checked again, so that the glyph alone can be what keeps the mark away.
    p->Down = true;
    MakeImages();
    item.image = TdxBarGlyphSource{nullptr, images.get(), 0};
    checks.PaintButton(p, TRect{0, 0, 200, 22});
    item.image = TdxBarGlyphSource{};
    checks.PaintButton(Params(ptHorizontal), TRect{0, 0, 23, 22});
    // The list keeps growing over the test, so a count still at 2 shows that none of the last
    // three paints added a mark.
    EXPECT_EQ(checks.marks.size(), 2u);
}

// Returns different shifts so that a glyph's position tells which were applied: down and pressed
// together give 1 + 3 = 4, pressed alone 2. From the usual inset of 3 the glyph moves to 7 or to
// 5.
class GlyphShiftPainter : public TdxBarPainter {
public:
    int DownGlyphShift() override { return 1; }
    int PressedGlyphShift(bool down) override { return down ? 3 : 2; }
};

TEST_F(ItemPaintingTest, GlyphRectanglesOnBarsInMenusAndOfLargeButtons) {
    GlyphShiftPainter shifting;
    TRect image;
    struct Case {
        const char* name;
        std::function<void()> setUp;
        TdxBarPainter* painter;
        TRect area;
        TRect expected;
    };
    // Cases change the ratio and stretching on the shared window and manager, so these go back to
    // plain values before a case applies its own settings.
    auto reset = [&](int paintType) {
        auto* p = Params(paintType);
        item.imageSize = TSize{16, 16};
        window.ratio = 1;
        manager->SetStretchGlyphs(false);
        return p;
    };
    // The bar cases use areas longer than the glyph's own part: the first is 50 wide, yet the
    // image starts 3 in, at 13, where centring in the whole area would give 27. Stretched by 1.5
    // the image is 24: a 30 pixel area leaves 3 on either side, while one of 31 has 4 taken off
    // both sides, leaving 23.
    const std::vector<Case> cases = {
        {"horizontal bar: the glyph area's width", [&] { reset(ptHorizontal); }, &painter, {10, 0, 60, 22},
         {13, 3, 29, 19}},
        {"vertical bar: the glyph area's height", [&] { reset(ptVertical); }, &painter, {0, 10, 22, 60},
         {3, 13, 19, 29}},
        {"menu: centred in the icon area", [&] { reset(ptMenu); }, &painter, {0, 0, 22, 22}, {3, 3, 19, 19}},
        {"menu stretched by 1.5, even spare", [&] { reset(ptMenu); manager->SetStretchGlyphs(true); window.ratio = 1.5; },
         &painter, {0, 0, 30, 30}, {3, 3, 27, 27}},
        {"menu stretched by 1.5, odd spare both ways",
         [&] { reset(ptMenu); manager->SetStretchGlyphs(true); window.ratio = 1.5; }, &painter, {0, 0, 31, 31},
         {4, 4, 27, 27}},
        {"large icons: twice the small size", [&] { reset(ptHorizontal)->SetViewSize(vsLargeIcons);
                                                   params->GlyphAreaSize = TSize{39, 38}; },
         &painter, {0, 0, 39, 38}, {3, 3, 35, 35}},
        {"down and pressed shifts", [&] { auto* p = reset(ptHorizontal); p->Down = true; p->Pressed = true; },
         &shifting, {0, 0, 23, 22}, {7, 7, 23, 23}},
        {"pressed only", [&] { reset(ptHorizontal)->Pressed = true; }, &shifting, {0, 0, 23, 22}, {5, 5, 21, 21}},
    };
    for (const Case& c : cases) {
        // Has to run first: it sets up the parameters from which the states and the call below are
        // made.
        c.setUp();
        // The painter receives the states as a separate argument, so they are built from the same
        // flags to keep the two in agreement.
        TdxBarGlyphStates states = 0;
        if (params->Down) states |= gsDown;
        if (params->Pressed) states |= gsPressed;
        c.painter->PaintGlyphArea(params.get(), dc, c.area, image, TRect{}, states);
        EXPECT_EQ(image, c.expected) << c.name;
        // The rectangle comes back through the argument and is also stored on the item; both have
        // to match.
        EXPECT_EQ(item.imageBounds, c.expected) << c.name;
    }
}

TEST_F(ItemPaintingTest, LargeButtonGlyphLayoutsOnHorizontalAndVerticalBars) {
    struct Case {
        int paintType;
        std::uint8_t layout;
        TRect expected;
    };
    // A 32 x 32 glyph in a 60 x 70 area at (0, 0).
    const std::vector<Case> cases = {
        {ptHorizontal, glLayoutLeft, {4, 19, 36, 51}},   {ptHorizontal, glLayoutRight, {24, 19, 56, 51}},
        {ptHorizontal, glLayoutTop, {14, 2, 46, 34}},    {ptHorizontal, glLayoutBottom, {14, 36, 46, 68}},
        {ptVertical, glLayoutLeft, {14, 4, 46, 36}},     {ptVertical, glLayoutRight, {14, 34, 46, 66}},
        {ptVertical, glLayoutTop, {2, 19, 34, 51}},      {ptVertical, glLayoutBottom, {26, 19, 58, 51}},
    };
    for (const Case& c : cases) {
        auto* p = Params(c.paintType);
        // The rectangle goes in as the area and comes out as the glyph's place, so it is made
        // afresh for every layout.
        TRect rect{0, 0, 60, 70};
        // On a horizontal bar left and right keep 4 pixels from the edge and top and bottom keep
        // 2: right gives 60 - 4 - 32 = 24, bottom 70 - 2 - 32 = 36. On a vertical bar the axes
        // swap, so right is measured down the area: 70 - 4 - 32 = 34. The other direction is
        // centred.
        painter.CalcGlyphRect(p, TSize{32, 32}, TRect{}, 0, c.layout, vsLarge, rect);
        EXPECT_EQ(rect, c.expected) << c.paintType << " " << int(c.layout);
    }
    // Without text the glyph stays centred.
    auto* p = Params(ptHorizontal);
    p->ViewStructure = vsIcon;
    TRect rect{0, 0, 60, 70};
    // Left is asked for but has no effect without text: (60 - 32) / 2 = 14 and (70 - 32) / 2 = 19.
    painter.CalcGlyphRect(p, TSize{32, 32}, TRect{}, 0, glLayoutLeft, vsLarge, rect);
    EXPECT_EQ(rect, (TRect{14, 19, 46, 51}));
}

TEST_F(ItemPaintingTest, AnAreaTooSmallForTheImageAndTwoPixelsGetsNoBorderAndNoInset) {
    Params(ptHorizontal);
    MakeImages();
    item.image = TdxBarGlyphSource{nullptr, images.get(), 2};
    item.highlighted = true;
    struct Case {
        TRect area;
        std::string filled;
    };
    // The 16 pixel image and two more need 18 both ways. At 18 x 18 the fill is inset by one, to
    // 1..17; one pixel less in either direction and the whole area is filled.
    for (const Case& c : {Case{{0, 0, 18, 18}, "1,1,17,17"}, Case{{0, 0, 17, 18}, "0,0,17,18"},
                          Case{{0, 0, 18, 17}, "0,0,18,17"}}) {
        // Emptied so that the first entry read below belongs to this call.
        window.fills.clear();
        // The window's background fills the glyph rectangle (highlighted
        // items take the item brush instead).
        item.highlighted = false;
        painter.PaintGlyph(&item, dc, TRect{1, 1, 17, 17}, c.area, item.image, ptHorizontal, 0);
        ASSERT_FALSE(window.fills.empty());
        EXPECT_EQ(window.fills[0], c.filled);
    }
}

TEST_F(ItemPaintingTest, SplitButtonsDrawTheirArrowInTheArrowPartAndMenusPointRight) {
    NewSheet(120, 60);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    FillFace(TRect{0, 0, 120, 60});
    auto* p = Params(ptHorizontal);
    p->ViewStructure = vsIcon;
    p->IsDropDown = true;
    p->SplitDropDown = true;
    painter.PaintButton(p, TRect{0, 0, 34, 22});
    // The button is 34 wide: 23 for the glyph area, then 11 for the arrow part, which is measured
    // alone.
    const TRect arrow = InkBounds(TRect{23, 0, 34, 22}, face);
    EXPECT_GE(arrow.Left, 23);
    EXPECT_LE(arrow.Right, 34);
    EXPECT_GT(arrow.Right - arrow.Left, arrow.Bottom - arrow.Top);  // points down: wider than high
    // In a menu the arrow points right: higher than wide.
    window.kind = wkSubMenu;
    auto* m = Params(ptMenu);
    m->Caption = "Окно";
    m->IsDropDown = true;
    m->SplitDropDown = true;
    m->ShowsShortCut = false;
    painter.PaintButton(m, TRect{0, 30, 120, 52});
    const TRect menuArrow = InkBounds(TRect{109, 30, 120, 52}, face);
    EXPECT_GT(menuArrow.Bottom - menuArrow.Top, menuArrow.Right - menuArrow.Left);
}

TEST_F(ItemPaintingTest, TurnedTextRunsFromTheTopTheMiddleOrTheBottom) {
    NewSheet(40, 200);
    const TRect rect{8, 4, 32, 196};
    SelectTurnedFont();
    TSize extent;
    const std::string text = "Окно";
    GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &extent);
    struct Case {
        int alignment;
        int top;
    };
    // The rectangle is 192 high. A text 40 long starts at 4, at 4 + 152 / 2 = 80 when centred and
    // at 196 - 40 = 156 when it ends at the bottom.
    for (const Case& c : {Case{taLeftText, rect.Top}, Case{taCenterText, rect.Top + (rect.Height() - extent.cx) / 2},
                          Case{taRightText, rect.Bottom - extent.cx}}) {
        FillRect(dc, &rect, GetSysColorBrush(COLOR_WINDOW));
        TdxBarTextState state = Vertical();
        state.Alignment = c.alignment;
        painter.DrawItemText(&item, dc, text, rect, state, 0);
        const TRect ink = InkBounds(rect, GetSysColor(COLOR_WINDOW));
        EXPECT_NEAR(ink.Top, c.top, 2) << c.alignment;
        EXPECT_NEAR(ink.Bottom, c.top + extent.cx, 2) << c.alignment;
        // Across the bar the text is centred.
        EXPECT_NEAR((ink.Left + ink.Right) / 2, (rect.Left + rect.Right) / 2, 3) << c.alignment;
    }
    DeselectTurnedFont();
}

TEST_F(ItemPaintingTest, GlyphBackgroundsTakeTheItemBrushOnlyWhenTheItemNeedsIt) {
    MakeImages();
    const TdxBarGlyphSource glyph{nullptr, images.get(), 0};
    struct Case {
        const char* name;
        bool withGlyph, nonRecent, highlighted;
        TdxBarGlyphStates states;
        bool windowFills;
    };
    // Without a glyph, being down, selected, pressed or non-recent is enough to take the item
    // brush. With one, being down is not: there the highlight decides.
    const std::vector<Case> cases = {
        {"no glyph, plain", false, false, false, 0, true},
        {"no glyph, down", false, false, false, gsDown, false},
        {"no glyph, selected", false, false, false, gsSelected, false},
        {"no glyph, pressed", false, false, false, gsPressed, false},
        {"no glyph, non-recent", false, true, false, 0, false},
        {"glyph, plain", true, false, false, 0, true},
        {"glyph, down but not highlighted", true, false, false, gsDown, true},
        {"glyph, highlighted", true, false, true, 0, false},
    };
    item.ownBrush = GetSysColorBrush(COLOR_WINDOW);
    for (const Case& c : cases) {
        window.fills.clear();
        // Both flags are set for every case, so nothing carries over from the row before.
        item.nonRecent = c.nonRecent;
        item.highlighted = c.highlighted;
        painter.PaintGlyph(&item, dc, TRect{3, 3, 19, 19}, TRect{0, 0, 23, 22}, c.withGlyph ? glyph : TdxBarGlyphSource{},
                           ptHorizontal, c.states);
        EXPECT_EQ(!window.fills.empty(), c.windowFills) << c.name;
    }
    // A non-recent item with a glyph gets no glyph background at all.
    window.fills.clear();
    // The item is still highlighted from the last case, so this also shows that being non-recent
    // outranks the highlight.
    item.nonRecent = true;
    FillFace(TRect{0, 0, 23, 22});
    painter.PaintGlyph(&item, dc, TRect{3, 3, 19, 19}, TRect{0, 0, 23, 22}, glyph, ptHorizontal, 0);
    EXPECT_TRUE(window.fills.empty());
    // The point lies in the area but outside the glyph's 3..19 square, so it keeps the face colour
    // unless a background was painted.
    EXPECT_EQ(At(1, 1), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ItemPaintingTest, SubItemArrowsPointDownOnHorizontalBarsAndRightInMenus) {
    NewSheet(240, 60);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    FillFace(TRect{0, 0, 240, 60});
    // A negative height asks for the character height without internal leading. It fixes the font
    // size that the arrow's place depends on.
    window.font->SetHeight(-13);
    auto* p = Params(ptHorizontal);
    p->Caption = "Окно";
    p->ViewStructure = vsText;
    p->IsDropDown = true;
    p->MenuArrowHeight = 5;
    // The arrow takes half the text size at the right, less half the font.
    painter.PaintButton(p, TRect{0, 0, 60, 22});
    const TRect down = InkBounds(TRect{40, 0, 60, 22}, face);
    EXPECT_GT(down.Right - down.Left, down.Bottom - down.Top);
    // Half of the text size 22 is 11 and half of the font's 13 is 6, so the arrow has to lie
    // between 43 and 54.
    EXPECT_GE(down.Left, 60 - 6 - 11);
    EXPECT_LE(down.Right, 60 - 6);
    window.kind = wkSubMenu;
    auto* m = Params(ptMenu);
    m->Caption = "Окно";
    m->IsDropDown = true;
    m->ShowsShortCut = false;
    painter.PaintButton(m, TRect{0, 30, 240, 52});
    const TRect right = InkBounds(TRect{200, 30, 240, 52}, face);
    EXPECT_GT(right.Bottom - right.Top, right.Right - right.Left);
    // Its left lies at the right + the arrow height - the text size.
    EXPECT_GE(right.Left, 240 + 5 - 22);
    // The arrow has to lie between 223 and 228, five pixels wide at most.
    EXPECT_LE(right.Right, 240 + 5 - 22 + 5);
}

TEST_F(ItemPaintingTest, CaptionExtentAndCaptionTextOfAButton) {
    auto* p = Params(ptHorizontal);
    p->Caption = "Записать в ККМ";
    TRect extent;
    painter.CaptionTextExtent(p, extent);
    EXPECT_EQ(extent.Width(), sheet->Canvas()->TextWidth("Записать в ККМ"));
    EXPECT_EQ(extent.Height(), sheet->Canvas()->TextHeight("Записать в ККМ"));
    // Only when the view shows text; the caption follows the glyph area.
    const COLORREF back = GetSysColor(COLOR_WINDOW);
    // The icon-only view goes first, while the sheet is still blank; a caption drawn earlier would
    // be found as ink.
    p->ViewStructure = vsIcon;
    painter.PaintButtonCaption(p, TRect{0, 0, 150, 22});
    // No ink gives the area's right edge as the left bound, so 200 means that no caption was
    // drawn.
    EXPECT_EQ(InkBounds(TRect{0, 0, 200, 22}, back).Left, 200);
    p->ViewStructure = vsIcon | vsText;
    painter.PaintButtonCaption(p, TRect{0, 0, 150, 22});
    EXPECT_NEAR(InkBounds(TRect{0, 0, 200, 22}, back).Left, 23, 2);
}

}  // namespace
}  // namespace bars::testing
