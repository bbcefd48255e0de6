// The paint helpers: frame-area fills, sides and frames that move the
// rectangle inwards, lines and arrows, text-flag conversions, border
// widths, the painter of a look, and the text tests.
#include "ui/editors/paint_utils.h"

#include <string>

#include "platform/forms/bitmap.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/foundation/graphics/text_flags.h"
#include "ui/foundation/painters/flat_painter.h"
#include "ui/foundation/painters/office11_painter.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/painters/ultraflat_painter.h"
#include "ui/editors/brush_cache.h"
#include "ui/editors/edit_strings.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

using PaintUtilsTest = EditorsTest;

// Pixels that a helper must leave alone are compared with this colour, so the tests here depend on
// a new CanvasSurface starting out white.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The brush is given by the caller and the area is the outer rectangle minus the inner one. Two
// probe pixels tell the cases apart: one in the centre, one two pixels in from the left edge.
TEST_F(PaintUtilsTest, FrameAreaFillsTheOuterRectangleOutsideTheInnerOne) {
    struct Case {
        const char* name;
        TRect inner;
        COLORREF centre;  // at (10, 10)
        COLORREF edge;    // at (2, 10)
    };
    // In the ring, (10, 10) lies inside 4..16 and stays white, while (2, 10) lies in the band 0..4
    // and turns red. An empty inner rectangle takes nothing away, so both turn red; an inner one
    // equal to the outer leaves no area to fill.
    const Case cases[] = {
        {"ring", {4, 4, 16, 16}, kWhite, kRed},
        {"empty inner: all", {0, 0, 0, 0}, kRed, kRed},
        {"inner equal to outer: nothing", {0, 0, 20, 20}, kWhite, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasSurface surface(24, 24);
        cxFillFrameArea(surface.canvas(), {0, 0, 20, 20}, c.inner, cxCachedBrush(kRed));
        EXPECT_EQ(surface.At(10, 10), c.centre);
        EXPECT_EQ(surface.At(2, 10), c.edge);
        // The surface is 24 x 24 and the outer rectangle ends at 20, so this pixel catches a fill
        // that spills over the right and bottom edges.
        EXPECT_EQ(surface.At(21, 21), kWhite);
    }
}

// A fill keeping the brush leaves the pixels the canvas's own fill of the
// colour leaves, whatever the brush holds: a solid brush of another colour
// stays as it was; a clear, hatched or bitmap brush, and no colour or the
// default one, fill as the canvas's fill does and leave the brush as it
// leaves it.
TEST_F(PaintUtilsTest, AFillKeepingTheBrushLeavesThePixelsOfTheCanvasFill) {
    // The pattern is declared outside the loop and so outlives every brush it is set on.
    TBitmap pattern;
    pattern.SetSize(2, 2);
    pattern.Canvas()->SetPixels(0, 0, clBlue);
    struct Case {
        const char* name;
        TBrushStyle style;
        TColor brushColor, fill;
        bool bitmap;
    };
    const Case cases[] = {
        {"solid of another colour", bsSolid, clLime, clRed, false},
        {"solid of the same colour", bsSolid, clRed, clRed, false},
        {"clear of another colour", bsClear, clLime, clRed, false},
        {"clear of the same colour", bsClear, clRed, clRed, false},
        {"hatched", bsDiagCross, clLime, clRed, false},
        {"bitmap", bsSolid, clLime, clRed, true},
        {"no colour", bsSolid, clLime, clNone, false},
        {"the default colour", bsSolid, clLime, clDefault, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two surfaces get the same brush, then each is filled by one of the two routines. The
        // expected picture is thus whatever the canvas's own fill draws, and no colours need to be
        // listed for the hatched or bitmap cases.
        CanvasSurface kept(12, 12), own(12, 12);
        for (CanvasSurface* surface : {&kept, &own}) {
            TBrush* brush = surface->canvas()->CurrentBrush();
            brush->SetColor(c.brushColor);
            // The style is set after the colour, so the style of the case is in force whatever
            // setting a colour does to it.
            brush->SetStyle(c.style);
            if (c.bitmap) brush->SetBitmap(&pattern);
        }
        // The rectangle is 7 x 7 and lies strictly inside the 12 x 12 surface, so the loop over
        // all pixels also compares the untouched margin on every side.
        const TRect r{2, 3, 9, 10};
        cxFillRectKeepingBrush(kept.canvas(), r, c.fill);
        own.canvas()->FillWithColor(r, c.fill);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) ASSERT_EQ(kept.At(x, y), own.At(x, y)) << x << "," << y;
        TBrush* keptBrush = kept.canvas()->CurrentBrush();
        TBrush* ownBrush = own.canvas()->CurrentBrush();
        // This holds for the first two cases. There the kept brush must still have its own colour,
        // so in the first one it is lime although red was painted. In the other six the brush has
        // to end up as the canvas's own fill leaves it, whatever that is.
        const bool solid = c.style == bsSolid && !c.bitmap && c.fill != clNone && c.fill != clDefault;
        EXPECT_EQ(keptBrush->Color(), solid ? c.brushColor : ownBrush->Color());
        EXPECT_EQ(keptBrush->Style(), ownBrush->Style());
    }
}

// Right and bottom are exclusive: in a rectangle ending at 12 the lines are drawn at 11, and the
// rectangle then ends at 11. A caller can therefore go on painting in the same rectangle without
// touching the lines. Sides that are not asked for are neither drawn nor moved.
TEST_F(PaintUtilsTest, RectSidesDrawOnePixelLinesAndMoveTheSidesInwards) {
    CanvasSurface surface(20, 20);
    TRect rect{2, 2, 12, 12};
    cxDrawRectSides(surface.canvas(), rect, cxSideRight | cxSideBottom, kRed);
    EXPECT_EQ(rect, (TRect{2, 2, 11, 11}));
    EXPECT_EQ(surface.At(11, 5), kRed);
    EXPECT_EQ(surface.At(5, 11), kRed);
    EXPECT_EQ(surface.At(2, 5), kWhite);
    // The last pixel inside the shrunken rectangle, diagonally next to the corner of the two
    // lines; a line two pixels thick would colour it.
    EXPECT_EQ(surface.At(10, 10), kWhite);
}

// The first colour goes to the left and top, the second to the right and bottom, and each side
// moves in by one. The pixels tested lie in the middle of the sides, so nothing here settles which
// colour gets the shared corners (9, 0) and (0, 9).
TEST_F(PaintUtilsTest, EdgeFrameColoursTopLeftAndBottomRightAndShrinks) {
    CanvasSurface surface(20, 20);
    TRect rect{0, 0, 10, 10};
    cxDrawEdgeFrame(surface.canvas(), rect, kRed, RGB(0, 0, 255));
    EXPECT_EQ(rect, (TRect{1, 1, 9, 9}));
    EXPECT_EQ(surface.At(0, 5), kRed);
    EXPECT_EQ(surface.At(5, 0), kRed);
    EXPECT_EQ(surface.At(9, 5), RGB(0, 0, 255));
    EXPECT_EQ(surface.At(5, 9), RGB(0, 0, 255));
    EXPECT_EQ(surface.At(5, 5), kWhite);
}

TEST(PaintUtils, ArrowSize) {
    struct Case {
        TSize size;
        int direction;
        TSize expected;
    };
    // In each row the long side of the arrow is odd and comes from about half the smaller side of
    // the box, and the short side is (long + 1) / 2. So 10 gives 5 and 3, 11 also gives 5 and 3,
    // and 13, whose half is 6, gives 7 and 4. An odd long side lets the arrow end in a single
    // pixel. Directions 0 and 1 are wide, 2 and 3 have the two sides swapped.
    const Case cases[] = {
        {{10, 14}, 1, {5, 3}}, {{10, 14}, 2, {3, 5}}, {{10, 14}, 3, {3, 5}},
        {{11, 11}, 0, {5, 3}}, {{7, 20}, 0, {3, 2}},  {{13, 13}, 1, {7, 4}},
    };
    for (const Case& c : cases) {
        const TSize size = cxArrowSize(c.size, c.direction);
        EXPECT_EQ(size.cx, c.expected.cx) << c.size.cx << "x" << c.size.cy << " dir " << c.direction;
        EXPECT_EQ(size.cy, c.expected.cy) << c.size.cx << "x" << c.size.cy << " dir " << c.direction;
    }
}

// The decimal separator is an argument, here a comma, so "1.5" is refused. Blanks around the
// number and a missing integer part are allowed; an exponent, a second sign or a second separator
// is not.
TEST(PaintUtils, FloatText) {
    struct Case {
        const char* text;
        bool expected;
    };
    // The text is well formed but its value, about 1e310, is beyond the largest double of about
    // 1.8e308, so the range is checked as well as the form. The string needs a name because the
    // table keeps just the pointer from c_str().
    const std::string huge(310, '9');
    const Case cases[] = {
        {"12,5", true},  {" -3 ", true},    {"-3,25", true}, {"1-2", false},    {"1,2,3", false},
        {"", false},     {"  ", false},     {"-", false},    {"1.5", false},    {"2e5", false},
        {",5", true},    {"--1", false},    {"1", true},     {huge.c_str(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(cxIsFloatText(c.text, ','), c.expected) << '"' << c.text << '"';
}

// The range is that of a signed 32-bit integer: -2147483648 is its lowest value, and 2147483648 is
// one more than its highest. Blanks are skipped around the number but not between digits.
TEST(PaintUtils, IntegerTextAndCharacters) {
    EXPECT_TRUE(cxIsIntegerText(" 42 "));
    EXPECT_TRUE(cxIsIntegerText("-2147483648"));
    EXPECT_FALSE(cxIsIntegerText("2147483648"));
    EXPECT_FALSE(cxIsIntegerText("4 2"));
    EXPECT_FALSE(cxIsIntegerText(""));
    // The set differs from std::isspace in two places: the zero character counts as blank, and the
    // vertical tab does not.
    for (char c : {'\0', '\t', '\n', '\f', '\r', ' '}) EXPECT_TRUE(cxIsBlankChar(c)) << int(c);
    EXPECT_FALSE(cxIsBlankChar('\v'));
    EXPECT_FALSE(cxIsBlankChar('a'));
}

TEST(PaintUtils, RectangleHelpers) {
    // A rectangle whose right side lies left of its left side has width 0, not -6, so callers need
    // not guard against negative widths.
    EXPECT_EQ(cxRectWidth({10, 0, 4, 0}), 0);
    EXPECT_EQ(cxRectHeight({0, 3, 0, 9}), 6);
    TRect r{0, 0, 10, 10};
    // The four amounts are added to the four coordinates as they stand: 0 + 1, 0 + 2, 10 + 3, 10 +
    // 4. A positive left or top amount therefore moves that side inwards, and a positive right or
    // bottom amount moves it outwards.
    cxInflateRectBy(r, 1, 2, 3, 4);
    EXPECT_EQ(r, (TRect{1, 2, 13, 14}));
    // Left and top are raised to at least those of the second rectangle: left goes from 1 to 5,
    // and top stays 2 because 0 is lower. The zeros given as right and bottom have no effect.
    cxClampRectTopLeft(r, {5, 0, 0, 0});
    EXPECT_EQ(r, (TRect{5, 2, 13, 14}));
}

TEST(PaintUtils, TextFlagsConvertBitByBitAndCentreAndBottomHaveNoEditorBit) {
    struct Case {
        unsigned edit, drawText, canvas;
    };
    // Each row names the same meaning in three sets of flags and is read four ways, to the
    // DrawText flags and back and to the canvas flags and back. The last row combines three bits
    // to show that they convert independently. A flag added to one conversion needs its
    // counterpart in the reverse one.
    const Case cases[] = {
        {cxetVCenter, DT_VCENTER, foundation::cxAlignVCenter},
        {cxetRight, DT_RIGHT, foundation::cxAlignRight},
        {cxetSingleLine, DT_SINGLELINE, foundation::cxSingleLine},
        {cxetWordBreak, DT_WORDBREAK, foundation::cxWordBreak},
        {cxetCalcRect, DT_CALCRECT, foundation::cxDontPrint},
        {cxetExpandTabs, DT_EXPANDTABS, foundation::cxExpandTabs},
        {cxetVCenter | cxetSingleLine | cxetRight, DT_VCENTER | DT_SINGLELINE | DT_RIGHT,
         foundation::cxAlignVCenter | foundation::cxSingleLine | foundation::cxAlignRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cxCanvasFlagsToDrawTextFlags(c.edit), c.drawText) << c.edit;
        EXPECT_EQ(cxDrawTextFlagsToCanvasFlags(c.drawText), c.edit) << c.edit;
        EXPECT_EQ(cxEditTextFlagsToCanvasTextFlags(c.edit), c.canvas) << c.edit;
        EXPECT_EQ(cxCanvasTextFlagsToEditTextFlags(c.canvas), c.edit) << c.edit;
    }
    // The numbers of the editors' word differ from the DrawText ones.
    EXPECT_EQ(cxCanvasFlagsToDrawTextFlags(1), unsigned(DT_VCENTER));
    // 32 becomes DT_WORDBREAK, which is 16, just as 1 above becomes DT_VCENTER, which is 4.
    // Passing an editor word straight to DrawText would set other flags.
    EXPECT_EQ(cxCanvasFlagsToDrawTextFlags(32), unsigned(DT_WORDBREAK));
    // These two flags are dropped without an error, so a DrawText word that holds them does not
    // survive the way to the editor flags and back.
    EXPECT_EQ(cxDrawTextFlagsToCanvasFlags(DT_CENTER | DT_BOTTOM), 0u);
    EXPECT_EQ(cxCanvasTextFlagsToEditTextFlags(foundation::cxAlignHCenter | foundation::cxAlignBottom), 0u);
}

TEST(PaintUtils, BorderWidthsWithAndWithoutAPainter) {
    const foundation::TcxCustomLookAndFeelPainter* painter = foundation::TcxStandardLookAndFeelPainter::Class();
    // Both arrays are indexed by the numeric value of the style and need an entry for each value
    // from cbsNone to cbsOffice11; a style inserted between them would make the loop read past the
    // end. A painter changes the width of styles 3 and 4, from 2 to 1.
    const int without[] = {0, 1, 2, 2, 2, 1, 1};
    const int with[] = {0, 1, 2, 1, 1, 1, 1};
    for (int style = foundation::cbsNone; style <= foundation::cbsOffice11; ++style) {
        const auto s = static_cast<foundation::TcxContainerBorderStyle>(style);
        EXPECT_EQ(cxBorderWidthOf(s, nullptr), without[style]) << style;
        EXPECT_EQ(cxBorderWidthOf(s, painter), with[style]) << style;
    }
}

// The first check passes true and still gets the painter of the kind, flat. Painter classes are
// compared by address, so Class() has to return the same object on each call.
TEST_F(PaintUtilsTest, PainterOfALookIsTheKindsWithoutVisualStyles) {
    EXPECT_EQ(cxPainterClassForKind(true, foundation::lfFlat), foundation::TcxFlatLookAndFeelPainter::Class());
    EXPECT_EQ(cxPainterClassForKind(false, foundation::lfStandard),
              foundation::TcxStandardLookAndFeelPainter::Class());
    EXPECT_EQ(cxPainterClassForKind(false, foundation::lfUltraFlat),
              foundation::TcxUltraFlatLookAndFeelPainter::Class());
    EXPECT_EQ(cxPainterClassForKind(false, foundation::lfOffice11),
              foundation::TcxOffice11LookAndFeelPainter::Class());
}

// GDI's line functions leave out the end point, so a helper built on them has to add (10, 8)
// itself. The pixel below it must stay white, and so must (6, 5), which would be coloured if the
// shape were closed or filled.
TEST_F(PaintUtilsTest, PolylineIncludesItsLastPointAndTheDottedFormFillsSegments) {
    const TPoint points[] = {{2, 2}, {10, 2}, {10, 8}};
    for (bool dotted : {false, true}) {
        SCOPED_TRACE(dotted ? "dotted" : "pen");
        CanvasSurface surface(16, 16);
        cxDrawPolyLine(surface.canvas(), points, 3, dotted, kRed);
        EXPECT_EQ(surface.At(2, 2), kRed);
        EXPECT_EQ(surface.At(6, 2), kRed);
        // Along the path this pixel is 11 steps from the start and (6, 2) is 4 steps, one odd and
        // one even. A dotted form that skipped every other pixel would miss one of them.
        EXPECT_EQ(surface.At(10, 5), kRed);
        EXPECT_EQ(surface.At(10, 8), kRed) << "the last point";
        EXPECT_EQ(surface.At(10, 9), kWhite);
        EXPECT_EQ(surface.At(6, 5), kWhite);
    }
}

// The arrow is centred with whole-number division: (14 - 7) / 2 = 3 and (14 - 4) / 2 = 5.
// Direction 1 points down, so its base is at row 5 and its tip at column 3 + 3 = 6, row 5 + 3 = 8.
// Pressed moves everything by one pixel right and down, which gives the tip (7, 9).
TEST_F(PaintUtilsTest, ArrowTriangleIsCentredAndShiftedWhenPressed) {
    const TSize size = cxArrowSize({14, 14}, 1);
    ASSERT_EQ(size, (TSize{7, 4}));
    struct Case {
        int direction;
        bool pressed;
        TPoint tip;    // a pixel of the one-pixel tip
        TPoint base0;  // the first pixel of the base line
    };
    // A 7 x 4 arrow in (0, 0, 14, 14) starts at (3, 5); left and right are 4 x 7 at (5, 3).
    const Case cases[] = {
        {1, false, {6, 8}, {3, 5}},
        {1, true, {7, 9}, {4, 6}},
        {0, false, {6, 5}, {3, 8}},
        {3, false, {8, 6}, {5, 3}},
        {2, false, {5, 6}, {8, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction << (c.pressed ? " pressed" : ""));
        CanvasSurface surface(14, 14);
        // The size passed on must already be turned for the direction; for 2 and 3 it is 4 x 7.
        const TSize turned = cxArrowSize({14, 14}, c.direction);
        cxDrawArrowTriangle(surface.canvas(), turned, {0, 0, 14, 14}, kRed, c.pressed, 3,
                            c.direction);
        EXPECT_EQ(surface.At(c.tip.X, c.tip.Y), kRed);
        EXPECT_EQ(surface.At(c.base0.X, c.base0.Y), kRed);
        // Beside the tip stays clear.
        const bool vertical = c.direction < 2;
        // The neighbour is taken along the base: to the right for up and down arrows, below for
        // left and right ones. If it were red, the tip would be wider than one pixel.
        EXPECT_EQ(surface.At(c.tip.X + (vertical ? 1 : 0), c.tip.Y + (vertical ? 0 : 1)), kWhite);
    }
}

// An 8 x 8 picture: fuchsia ground with a blue 4 x 4 square in its middle.
void MakeSquare(TBitmap& picture) {
    picture.SetPixelFormat(pf32bit);
    picture.SetSize(8, 8);
    picture.Canvas()->Brush()->SetColor(clFuchsia);
    // The square covers pixels 2 to 5, so all four corners of the picture are fuchsia, and a
    // transparent colour taken from any corner is the ground colour.
    const TRect all{0, 0, 8, 8}, middle{2, 2, 6, 6};
    picture.Canvas()->FillRect(all);
    picture.Canvas()->Brush()->SetColor(RGB(0, 0, 255));
    picture.Canvas()->FillRect(middle);
}

// No transparent colour is passed, so the helper has to find it from the glyph. The glyph is
// placed at (4, 4), where its fuchsia corner falls; the colour seen there tells what replaced the
// ground.
TEST_F(PaintUtilsTest, GlyphsAreDrawnWithoutTheirTransparentColour) {
    TBitmap glyph;
    MakeSquare(glyph);
    EXPECT_TRUE(cxIsGlyphAssigned(&glyph));
    TBitmap empty;
    // A bitmap without a size counts as no glyph, the same as a null pointer.
    EXPECT_FALSE(cxIsGlyphAssigned(&empty));
    EXPECT_FALSE(cxIsGlyphAssigned(nullptr));
    struct Case {
        const char* name;
        bool direct;
        TColor background;
        COLORREF corner;
    };
    // Without a background colour the white surface shows through, whether the glyph is drawn
    // directly or not. With one, the ground of the glyph becomes that colour.
    const Case cases[] = {
        {"direct", true, clNone, kWhite},
        {"on a background", false, kRed, kRed},
        {"on what is there", false, clNone, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasSurface surface(20, 20);
        cxDrawTransparentGlyph(surface.canvas(), 4, 4, &glyph, nullptr, c.background, c.direct);
        // This is pixel (4, 4) of the glyph, inside the blue square; (2, 2) below lies outside the
        // glyph and stays as it was.
        EXPECT_EQ(surface.At(8, 8), RGB(0, 0, 255));
        EXPECT_EQ(surface.At(4, 4), c.corner);
        EXPECT_EQ(surface.At(2, 2), kWhite);
    }
    EXPECT_FALSE(glyph.Transparent()) << "the glyph's own setting is kept";
}

TEST_F(PaintUtilsTest, AnImageOfAListGoesToTheTopLeftOfTheRectangleOnItsBackground) {
    TCustomImageList images(nullptr);
    images.SetSize(8, 8);
    TBitmap square;
    MakeSquare(square);
    // The index matters because the drawing call below asks for image 0.
    ASSERT_EQ(images.AddMasked(&square, clFuchsia), 0);
    EXPECT_TRUE(cxHasImageSize(&images));
    EXPECT_FALSE(cxHasImageSize(nullptr));
    CanvasSurface surface(20, 20);
    // The rectangle is 14 x 14 but the image is 8 x 8, so pixels 5 to 12 are painted, background
    // included, and 13 is the first one left white. The image is neither centred nor stretched.
    cxDrawGlyphInRect(surface.canvas(), &images, 0, nullptr, kRed, {5, 5, 19, 19});
    EXPECT_EQ(surface.At(5, 5), kRed) << "the masked part shows the background colour";
    EXPECT_EQ(surface.At(8, 8), RGB(0, 0, 255));
    EXPECT_EQ(surface.At(13, 13), kWhite) << "only the image's size is drawn";
}

TEST_F(PaintUtilsTest, RotatedFontsTurnOnlyTrueTypeFontsByANonZeroAngle) {
    TFont font;
    font.SetName("Arial");
    struct Case {
        int angle;
        bool turned;  // for a TrueType font
    };
    // Angles count modulo 360: 450 and -270 both come to 90 and turn the font, while 360 comes to
    // 0 and leaves it alone.
    const Case cases[] = {{90, true}, {-270, true}, {360, false}, {0, false}, {450, true}};
    for (const Case& c : cases) {
        CanvasSurface surface(4, 4);
        // The expectation below uses the returned value and does not assume that Arial is a
        // TrueType font on the machine. When the call returns false, the canvas's own font has to
        // stay selected for every angle.
        const bool trueType = cxSetRotatedFont(surface.canvas(), &font, c.angle);
        EXPECT_EQ(cxGetCanvasFontData(surface.canvas()).lfFaceName, std::string("Arial")) << c.angle;
        // A turned font is selected into the DC in place of the canvas's own.
        const bool ownSelected =
            GetCurrentObject(surface.dc(), OBJ_FONT) == surface.canvas()->CurrentFont()->Handle();
        EXPECT_EQ(!ownSelected, trueType && c.turned) << c.angle;
    }
}

TEST_F(PaintUtilsTest, EditorTextsAreRegisteredInTwoLists) {
    auto* repository = foundation::ResourceStringsRepository();
    const int editors = repository->FindProduct(cxEditorsProductKey);
    const int extended = repository->FindProduct(cxExtEditorsProductKey);
    // The product indexes are checked before use, because a negative one must not reach
    // Products().
    ASSERT_GE(editors, 0);
    ASSERT_GE(extended, 0);
    foundation::TdxProductResourceStrings* first = repository->Products(editors);
    foundation::TdxProductResourceStrings* second = repository->Products(extended);
    // Both counts are exact, so adding or removing a registered text means changing the number
    // here.
    ASSERT_EQ(first->NameCount(), 103);
    ASSERT_EQ(second->NameCount(), 41);
    EXPECT_EQ(foundation::ResolveResString(cxNavigatorHint_PriorPage), "Prior page");
    EXPECT_EQ(foundation::ResolveResString(scxRegExprIncorrectSpace), "The space character is not allowed after '\\'");
    EXPECT_EQ(foundation::ResolveResString(cxSMenuItemCaptionSave), "Save &As...");
}

}  // namespace
}  // namespace editors::testing
