// The drawing routines by their pixels: glyphs in their looks, alpha
// drawing with and without the system's AlphaBlend, hatching, turned text,
// the text helpers and the cursor's visible size.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/forms/graphics_objects.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/cursor.h"
#include "platform/user/system.h"
#include "ui/foundation/graphics/alpha_drawing.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/glyph_drawing.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/graphics/image_list.h"
#include "ui/foundation/graphics/tests/test_pictures.h"
#include "ui/foundation/graphics/text_drawing.h"

namespace foundation {
namespace {

using namespace platform;

// Checks the drawing routines by calling them on small in-memory surfaces and reading single
// pixels back with GetPixel. The glyph, alpha and hatching tests share a fixture that starts with
// a white surface, so a pixel that is still white was not painted. The text tests compare
// measurements with each other, or look for the extent of the ink, instead of naming pixel sizes.
// The cursor tests build their own cursors from bit planes or pixels and compare the reported size
// with the rows they set. Switches that live outside a fixture, such as the AlphaBlend binding and
// the current cursor, are set back by the test that changes them.
constexpr COLORREF White = RGB(255, 255, 255);

int Red(COLORREF c) { return GetRValue(c); }
int Green(COLORREF c) { return GetGValue(c); }
int Blue(COLORREF c) { return GetBValue(c); }

// A 24-bit 8 x 8 glyph: a red 4 x 4 square in a magenta frame.
std::unique_ptr<TcxBitmap> RedSquareGlyph() {
    auto glyph = std::make_unique<TcxBitmap>(8, 8);
    HDC dc = glyph->Canvas()->Handle();
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Right and bottom are exclusive, so the square covers 2..5 both ways and the frame is two
    // pixels wide.
    const TRect all{0, 0, 8, 8}, square{2, 2, 6, 6};
    FillRect(dc, &all, magenta);
    FillRect(dc, &square, red);
    // FillRect takes the brush as an argument and never selects it into the DC, so both brushes
    // can go before the glyph is returned.
    DeleteObject(magenta);
    DeleteObject(red);
    return glyph;
}

// Gives each test a fresh white 40 x 20 surface, with helpers to repaint it, to read a pixel and
// to draw an 8 x 8 glyph at a known place.
class Drawing : public ::testing::Test {
protected:
    Drawing() : surface(40, 20) { Fill(White); }
    void Fill(COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        const TRect all = surface.WholeRect();
        FillRect(dc(), &all, brush);
        DeleteObject(brush);
    }
    HDC dc() { return surface.Canvas()->Handle(); }
    COLORREF At(int x, int y) { return GetPixel(dc(), x, y); }
    // Glyph pixel (x, y) lands on (left + 2 + x, 2 + y). With left at 0 the red square therefore
    // covers 4..7, the frame fills 2..3 and 8..9, and the rest of the 12 x 12 area lies outside
    // the glyph. The null list with index -1 leaves the bitmap as the only source.
    void DrawGlyph(TcxImageDrawMode mode, TBitmap* glyph, int left = 0) {
        DrawGlyphBuffered(dc(), {left + 2, 2, left + 10, 10}, {left, 0, left + 12, 12}, true, clNone, nullptr, false,
                          mode, -1, nullptr, glyph);
    }
    TcxBitmap32 surface;
};

TEST_F(Drawing, NormalGlyphDropsItsTransparentColour) {
    auto glyph = RedSquareGlyph();
    // Nothing in this call names magenta, so the transparent colour has to come from the glyph
    // itself. Point (6, 6) is glyph pixel (4, 4) in the square, and (11, 11) is inside the area
    // but past the glyph.
    DrawGlyph(idmNormal, glyph.get());
    EXPECT_EQ(At(6, 6), RGB(255, 0, 0));
    EXPECT_EQ(At(3, 3), White);   // the magenta frame
    EXPECT_EQ(At(11, 11), White);
}

TEST_F(Drawing, FadedGlyphIsGreyAtAQuarterStrength) {
    auto glyph = RedSquareGlyph();
    DrawGlyph(idmFaded, glyph.get());
    // grey(red) = round(0.299 x 255) = 76; 64/255 of it over white:
    // 64 x 76 / 255 + 255 - 64 = 210.
    const COLORREF c = At(6, 6);
    // The grey adds 19 and the white keeps 191. The tolerance of one leaves room for either
    // product being rounded or truncated.
    EXPECT_NEAR(Red(c), 210, 1);
    EXPECT_EQ(Red(c), Green(c));
    EXPECT_EQ(Red(c), Blue(c));
    EXPECT_EQ(At(3, 3), White);
}

TEST_F(Drawing, DisabledGlyphIsGreyWithAHighlightShadow) {
    // On the white surface a highlight-coloured shadow could go unnoticed; against dark blue both
    // the grey and the shadow stand out.
    Fill(RGB(0, 0, 128));
    auto glyph = RedSquareGlyph();
    DrawGlyph(idmDisabled, glyph.get());
    const COLORREF inside = At(6, 6);
    EXPECT_EQ(Red(inside), Green(inside));
    EXPECT_EQ(Red(inside), Blue(inside));
    EXPECT_NE(inside, RGB(0, 0, 128));
    // The square covers 4..7; its shadow shows one pixel right and down.
    EXPECT_EQ(At(8, 8), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Shifted by one, the shadow covers 5..8 both ways, so column 8 of row 4 lies just above it
    // and keeps the background.
    EXPECT_EQ(At(8, 4), RGB(0, 0, 128));
    EXPECT_EQ(At(3, 3), RGB(0, 0, 128));
}

TEST_F(Drawing, ShadowedGlyphGrowsByTwo) {
    Fill(RGB(0, 0, 128));
    auto glyph = RedSquareGlyph();
    DrawGlyph(idmShadowed, glyph.get());
    // The glyph rectangle moved one up and left: the square at 3..6, its
    // shadow two pixels further down and right.
    EXPECT_EQ(At(3, 3), RGB(255, 0, 0));
    // The shadow of the square at 3..6 covers 5..8, which makes (8, 8) its last corner. Point (2,
    // 2) belongs to the moved frame and has to stay transparent.
    EXPECT_EQ(At(8, 8), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(2, 2), RGB(0, 0, 128));
}

TEST_F(Drawing, NothingWithoutAGlyphOrAnImage) {
    // Three empty sources are tried in turn: no bitmap and no list, a bitmap without a size, and a
    // list that has no image at index 0.
    DrawGlyphBuffered(dc(), {0, 0, 8, 8}, {0, 0, 8, 8}, false, clNone, nullptr, false, idmNormal, 0, nullptr, nullptr);
    TcxBitmap empty;
    DrawGlyph(idmNormal, &empty);
    TCustomImageList list(nullptr, 8, 8);
    DrawGlyphBuffered(dc(), {0, 0, 8, 8}, {0, 0, 8, 8}, false, clNone, nullptr, false, idmNormal, 0, &list, nullptr);
    // The scan spans the largest area passed above, and ASSERT ends the test at the first stray
    // pixel.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(At(x, y), White);
}

TEST_F(Drawing, ImagesOfAListUseItsMask) {
    TCustomImageList list(nullptr, 8, 8);
    auto glyph = RedSquareGlyph();
    // The return value is the index of the first image added, and the drawing below relies on it
    // being 0.
    ASSERT_EQ(list.AddMasked(glyph.get(), static_cast<TColor>(RGB(255, 0, 255))), 0);
    HBRUSH background = CreateSolidBrush(RGB(0, 128, 0));
    // The background brush has to fill the whole 12 x 12 area, not just the glyph's rectangle: (3,
    // 3) shows it through the mask, and (11, 11) shows it beyond the glyph, which ends at 9.
    DrawGlyphBuffered(dc(), {2, 2, 10, 10}, {0, 0, 12, 12}, false, clNone, background, false, idmNormal, 0, &list,
                      nullptr);
    DeleteObject(background);
    EXPECT_EQ(At(6, 6), RGB(255, 0, 0));
    EXPECT_EQ(At(3, 3), RGB(0, 128, 0));
    EXPECT_EQ(At(11, 11), RGB(0, 128, 0));
    EXPECT_EQ(At(13, 13), White);  // outside the area drawn
}

TEST_F(Drawing, TheLibrarysListGivesItsRecordedImageWithItsAlpha) {
    TcxImageList list(nullptr, 4, 4);
    TcxBitmap32 image(4, 4);
    image.SetPixels(TRGBColors(16, 0x80800000));  // red at half strength, premultiplied
    ASSERT_EQ(list.Add(&image, nullptr), 0);
    // Multiplying by alpha a second time would leave 128 x 128 / 255 = 64 of red and give 191
    // instead of 255, while ignoring alpha would give a plain dark red.
    DrawGlyphBuffered(dc(), {0, 0, 4, 4}, {0, 0, 4, 4}, false, clNone, nullptr, false, idmNormal, 0, &list, nullptr);
    // 128 of red over white: 128 + 127 red, 127 green and blue.
    EXPECT_EQ(At(1, 1), RGB(255, 127, 127));
}

TEST_F(Drawing, AlphaBlendPresentOrAbsentGivesTheSamePixels) {
    TcxBitmap32 picture(16, 8);
    TRGBColors pixels(128);
    for (int i = 0; i < 128; ++i) {
        // Alpha runs from 0 to 254 in steps of two. For i = 100 it is 200, with red 150, green 100
        // and blue 40, all within the alpha as premultiplied pixels require.
        const std::uint32_t a = static_cast<std::uint32_t>(i * 2);
        // Premultiplied: no channel above its alpha.
        pixels[i] = a << 24 | (a * 3 / 4) << 16 | (a / 2) << 8 | (a / 5);
    }
    picture.SetPixels(pixels);
    std::vector<COLORREF> results[2];
    for (bool present : {true, false}) {
        // The switch has to be set before the binding, which then picks it up; the check on
        // AlphaBlendAvailable proves that each pass really takes its own path.
        SetOptionalFunctionPresent("AlphaBlend", present);
        BindAlphaBlend();
        EXPECT_EQ(AlphaBlendAvailable(), present);
        // Both passes need the same ground. Without the refill the second would blend over the
        // result of the first.
        Fill(RGB(30, 200, 90));
        // Source and target are both 16 x 8, so no scaling enters the comparison, and the constant
        // alpha of 200 acts on top of each pixel's own.
        DrawAlphaBitmap(dc(), &picture, {3, 4, 19, 12}, 200, false, picture.WholeRect());
        for (int y = 4; y < 12; ++y)
            for (int x = 3; x < 19; ++x) results[present ? 0 : 1].push_back(At(x, y));
    }
    // The binding outlives the fixture, so the test ends by stating the absent case outright
    // instead of depending on the order of the loop.
    SetOptionalFunctionPresent("AlphaBlend", false);
    BindAlphaBlend();
    ASSERT_EQ(results[0].size(), results[1].size());
    // The system's blend truncates both of its divisions by 255 where the
    // software rule rounds them: no channel differs by more than 2.
    for (std::size_t i = 0; i < results[0].size(); ++i) {
        EXPECT_NEAR(Red(results[0][i]), Red(results[1][i]), 2) << i;
        EXPECT_NEAR(Green(results[0][i]), Green(results[1][i]), 2) << i;
        EXPECT_NEAR(Blue(results[0][i]), Blue(results[1][i]), 2) << i;
    }
    // Guards against two blank results agreeing: the first pixel has alpha 0 and leaves the ground
    // alone, while the last has alpha 254 and must change it.
    EXPECT_NE(results[1].front(), results[1].back());
}

TEST_F(Drawing, BlendingStaysInsideTheClipAndTheOrigin) {
    TcxBitmap32 picture(8, 8);
    picture.SetPixels(TRGBColors(64, 0xFF0000FF));
    // An origin of (-2, -1) moves logical (0, 0) to device (2, 1). It is set before the clip
    // because IntersectClipRect takes logical units: the clip becomes columns 2..5 and rows 1..8,
    // while the picture would reach column 9.
    SetWindowOrgEx(dc(), -2, -1, nullptr);
    IntersectClipRect(dc(), 0, 0, 4, 8);
    DrawAlphaBitmap(dc(), &picture, {0, 0, 8, 8}, 255, false, picture.WholeRect());
    // Clip and origin are both undone before any pixel is read, since GetPixel works in logical
    // coordinates and fails outside the clip region.
    SelectClipRgn(dc(), nullptr);
    SetWindowOrgEx(dc(), 0, 0, nullptr);
    EXPECT_EQ(At(2, 1), RGB(0, 0, 255));
    EXPECT_EQ(At(5, 8), RGB(0, 0, 255));
    EXPECT_EQ(At(6, 1), White);
    EXPECT_EQ(At(1, 1), White);
    EXPECT_EQ(At(2, 0), White);
}

TEST_F(Drawing, SmoothStretchingFiltersTheSource) {
    TcxBitmap32 picture(2, 1);
    picture.SetPixels({0xFF000000, 0xFFFFFFFF});
    // One black and one white pixel are stretched tenfold. Picking the nearest source pixel could
    // only give 0 or 255 at column 10, so a value between 40 and 215 shows that the two were
    // mixed.
    DrawAlphaBitmap(dc(), &picture, {0, 0, 20, 1}, 255, true, picture.WholeRect());
    EXPECT_EQ(At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(At(19, 0), White);
    const int middle = Red(At(10, 0));
    EXPECT_GT(middle, 40);
    EXPECT_LT(middle, 215);
}

TEST_F(Drawing, HatchingAlternatesTheColours) {
    // An 8 x 8 area with cells of 4 holds two by two cells; one point is read in three of them,
    // and (9, 1) lies just outside.
    DrawHatched(dc(), {0, 0, 8, 8}, clBlack, clRed, 255, 255, 4);
    // Rows count from the bottom of the area: the bottom-left cell is the
    // first colour.
    EXPECT_EQ(At(1, 7), RGB(0, 0, 0));
    EXPECT_EQ(At(5, 7), RGB(255, 0, 0));
    EXPECT_EQ(At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(At(9, 1), White);
}

TEST(RotatedText, UpwardTextIsTallerThanWide) {
    TcxBitmap32 surface(40, 80);
    TcxCanvas* canvas = surface.cxCanvas();
    canvas->FillWithColor(surface.WholeRect(), clWhite);
    DrawRotatedText(canvas, "Rotated", {5, 5, 30, 75}, 1, clBlack, DT_SINGLELINE | DT_NOPREFIX);
    // The box starts inverted, so the first inked pixel sets all four sides.
    TRect ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 40; ++x)
            if (GetPixel(canvas->DCHandle(), x, y) != White) {
                // Adding one keeps right and bottom exclusive, so Height and Width count pixels.
                ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1), std::max(ink.Bottom, y + 1)};
            }
    EXPECT_GT(ink.Height(), 2 * ink.Width());
    EXPECT_GE(ink.Left, 5);
    EXPECT_LE(ink.Bottom, 75);
    // Reading upward, the text starts at the bottom of the area.
    EXPECT_GT(ink.Bottom, 60);
    // The saved picture is there to be looked at; no expectation depends on it.
    SaveDCPNG(canvas->DCHandle(), std::string(GRAPHICS_TEST_OUTPUT_DIR) + "/rotated_text.png");
}

// Supplies a surface and its canvas to the text tests. The canvas pointer comes from the surface
// and is not deleted here, so it must not be used after the surface is gone.
class TextRoutines : public ::testing::Test {
protected:
    TextRoutines() : surface(200, 100) {
        canvas = surface.cxCanvas();
        canvas->MeasureText(std::string());
    }
    HDC dc() { return canvas->DCHandle(); }
    TcxBitmap32 surface;
    TcxCanvas* canvas;
};

TEST_F(TextRoutines, LengthsPastTheTextAreCut) {
    const std::string text = "Abc";
    TSize whole, past, part;
    ASSERT_TRUE(TextExtentOnDC(dc(), text, whole));
    // The text has three bytes, so a count of 1000 has to be cut to its length; otherwise the
    // routine would read past the string and measure more than the whole.
    ASSERT_TRUE(TextExtentOnDC(dc(), text, past, 1000));
    ASSERT_TRUE(TextExtentOnDC(dc(), text, part, 1));
    EXPECT_EQ(past, whole);
    EXPECT_LT(part.cx, whole.cx);
    EXPECT_TRUE(ExtTextOutString(dc(), text, {0, 0}, 1 << 20));
    TRect r{0, 0, 100, 30};
    EXPECT_GT(DrawTextWithColor(dc(), text, r, TRANSPARENT, clRed, 500, DT_SINGLELINE), 0);
}

TEST_F(TextRoutines, ColourAndBackgroundModeComeBack) {
    SetTextColor(dc(), RGB(1, 2, 3));
    // OPAQUE is the opposite of the mode passed to the routine, and the odd text colour is unlike
    // the blue it draws with, so a value left behind would show.
    SetBkMode(dc(), OPAQUE);
    TRect r{0, 0, 100, 30};
    DrawTextWithColor(dc(), "x", r, TRANSPARENT, clBlue, -1, DT_SINGLELINE);
    EXPECT_EQ(GetTextColor(dc()), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(dc()), OPAQUE);
}

TEST_F(TextRoutines, TwoRowsOfTwoWordsTakeTheNarrowestWrap) {
    const std::string text = "alpha omega";
    TRect one, two;
    TextRectForRows(dc(), text, 1, one);
    TextRectForRows(dc(), text, 2, two);
    TSize wg, widest;
    // The height of this pair, with its capital and its descender, serves as the height of one
    // row.
    GetTextExtentPoint32(dc(), "Wg", 2, &wg);
    TextExtentOnDC(dc(), "omega", widest);
    EXPECT_EQ(two.Height(), 2 * wg.cy);
    EXPECT_LT(two.Width(), one.Width());
    EXPECT_LE(two.Width(), widest.cx + 1);
    TRect fixed;
    // With the last argument set, the height follows the requested rows and not the text: two
    // words still get three rows.
    TextRectForRows(dc(), text, 3, fixed, true);
    EXPECT_EQ(fixed.Bottom, 3 * wg.cy);
    EXPECT_EQ(TextSizeOnDC(dc(), text), (TSize{one.Width(), one.Height()}));
}

TEST_F(TextRoutines, LinesTakeWordsWhileTheyFitAndAtLeastOne) {
    std::vector<std::string> lines;
    const int word = canvas->WidthOfText("Маршрут");
    // The width is built from measured words, so the test holds for whatever font is selected. Two
    // words and a space fit with two pixels to spare, and the third word has to wrap.
    SplitTextIntoLines("Маршрут Маршрут Маршрут", canvas, {0, 0, 2 * word + canvas->WidthOfText(" ") + 2, 10}, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Маршрут Маршрут", "Маршрут"}));
    // A word wider than the rectangle still makes a line of its own.
    SplitTextIntoLines("Междугородный и", canvas, {0, 0, 10, 10}, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Междугородный", "и"}));
    // The empty line between the two breaks is dropped, and a tab does not divide a line.
    SplitTextIntoLines("a\r\n\r\nb\tc", canvas, {0, 0, 1000, 10}, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b\tc"}));
    // The vector still holds the previous result, so finding it empty shows that each call
    // replaces the contents.
    SplitTextIntoLines("", canvas, {0, 0, 1000, 10}, lines);
    EXPECT_TRUE(lines.empty());
}

TEST(TextHelpers, FontsAreMeasuredOnTheScreenCanvasAtTheirSize) {
    TFont font;
    font.SetSize(10);
    const TSize ten = FontTextExtent(&font, "Маршрут");
    EXPECT_GT(ten.cx, 0);
    // The size of 20 applies to this measurement only; the last check finds the font still at 10.
    EXPECT_GT(FontTextWidth(&font, "Маршрут", 20), ten.cx);
    EXPECT_EQ(FontTextHeight(&font, "Маршрут"), ten.cy);
    EXPECT_EQ(font.Size(), 10);
}

TEST(TextHelpers, TheCanvasDrawsTurnedTextThroughTheRotation) {
    TcxBitmap32 surface(30, 80);
    TcxCanvas* canvas = surface.cxCanvas();
    canvas->FillWithColor(surface.WholeRect(), clWhite);
    canvas->SetFontColor(clBlack);
    canvas->DrawTextInRect("Turned", {2, 2, 28, 78}, cxSingleLine, true, 2);
    int inkRows = 0;
    for (int y = 0; y < 80; ++y) {
        bool ink = false;
        for (int x = 0; x < 30; ++x) ink = ink || GetPixel(canvas->DCHandle(), x, y) != White;
        // Adds one for each row that has ink. Turned text runs along the tall side and marks many
        // rows, where a flat line would mark little more than its own height.
        inkRows += ink;
    }
    EXPECT_GT(inkRows, 25);
}

TEST(TextHelpers, SpecialScriptsNeedTheirCharsetAndAWideFirstCharacter) {
    EXPECT_TRUE(IsSpecialScriptCharset(134, "中文"));
    EXPECT_TRUE(IsSpecialScriptCharset(178, "عربي"));
    // The charset accepted above is refused here because the text starts with a plain letter. The
    // next case has a first character outside ASCII but a charset that does not qualify, so
    // neither condition is enough alone.
    EXPECT_FALSE(IsSpecialScriptCharset(134, "abc"));
    EXPECT_FALSE(IsSpecialScriptCharset(204, "Да"));
}

// A 16 x 16 monochrome cursor whose AND plane is opaque down to row
// `lastOpaque` (and transparent below).
HCURSOR MadeCursor(int lastOpaque, int hotY, bool xorBelow = false) {
    // A row of 16 one-bit pixels takes two bytes, hence 32 for each plane. AND 1 with XOR 0 leaves
    // the screen as it is.
    std::vector<std::uint8_t> andPlane(32, 0xFF), xorPlane(32, 0);
    // Clearing the first byte makes the left eight pixels of the row opaque, which is enough for
    // the row to count. With lastOpaque at -1 the loop does not run.
    for (int y = 0; y <= lastOpaque; ++y) andPlane[y * 2] = 0x00;
    // Sets the leftmost pixel of row 9 in the XOR plane only; with its AND bit still 1 it inverts
    // the screen.
    if (xorBelow) xorPlane[9 * 2] = 0x80;
    return CreateCursor(nullptr, 0, hotY, 16, 16, andPlane.data(), xorPlane.data());
}

TEST(CursorSize, TheVisibleRowsBelowTheHotSpot) {
    const HCURSOR old = GetCursor();
    // Without a current cursor the size falls back to the system metrics.
    SetCursor(nullptr);
    EXPECT_EQ(SystemCursorSize(), (TSize{GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR)}));

    // Rows 0..11 are opaque, which makes 12, and the hot spot at row 3 leaves 9 below it.
    HCURSOR cursor = MadeCursor(11, 3);
    SetCursor(cursor);
    EXPECT_EQ(SystemCursorSize(), (TSize{16, 12 - 3}));
    // A hot spot below the shape: never below 0.
    HCURSOR low = MadeCursor(2, 14);
    SetCursor(low);
    EXPECT_EQ(SystemCursorSize().cy, 0);
    // All transparent: the XOR half's lowest drawn row.
    HCURSOR inverted = MadeCursor(-1, 0, true);
    SetCursor(inverted);
    EXPECT_EQ(SystemCursorSize().cy, 10);
    // The former cursor goes back first, because a cursor must not be destroyed while it is in
    // use.
    SetCursor(old);
    DestroyCursor(cursor);
    DestroyCursor(low);
    DestroyCursor(inverted);
}

TEST(CursorSize, IconInfoOfAMadeCursor) {
    std::vector<std::uint32_t> pixels(4 * 3, 0xFF102030);
    pixels[11] = 0;
    HCURSOR cursor = CreateCursorFromPixels(1, 2, 4, 3, pixels.data());
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_EQ(info.yHotspot, 2u);
    BITMAP mask{}, color{};
    GetObject(info.hbmMask, sizeof mask, &mask);
    GetObject(info.hbmColor, sizeof color, &color);
    EXPECT_EQ(mask.bmBitsPixel, 1);
    // A colour cursor has a mask of its own height; only a monochrome one stacks two planes into a
    // mask of double height.
    EXPECT_EQ(mask.bmHeight, 3);
    EXPECT_EQ(color.bmBitsPixel, 32);
    // GetIconInfo creates both bitmaps for the caller, who has to delete them. This is done before
    // info is passed in again below.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    EXPECT_FALSE(GetIconInfo(LoadCursor(nullptr, IDC_ARROW), &info));
    DestroyCursor(cursor);
}

TEST(Glyphs, PictureOfTheLooks) {
    TcxBitmap32 surface(6 * 14, 14);
    TcxCanvas* canvas = surface.cxCanvas();
    canvas->FillWithColor(surface.WholeRect(), SystemColor(COLOR_BTNFACE));
    auto glyph = RedSquareGlyph();
    // Each look gets a cell of 14 pixels, the 8-pixel glyph with 3 on either side. Only the saving
    // is checked, so the looks themselves have to be judged from the picture.
    for (int mode = 0; mode < 6; ++mode)
        DrawGlyphBuffered(canvas->DCHandle(), {mode * 14 + 3, 3, mode * 14 + 11, 11}, {mode * 14, 0, mode * 14 + 14, 14},
                          true, clNone, nullptr, false, static_cast<TcxImageDrawMode>(mode), -1, nullptr, glyph.get());
    EXPECT_TRUE(testing::SaveEnlargedPNG(canvas->DCHandle(), surface.Width(), surface.Height(), 6, "glyph_modes.png"));
}

}  // namespace
}  // namespace foundation
