// The Office 11 painter: the pixels of header faces, their hot underline and
// frames, expand boxes taking on the corners below them, the pressed glyph
// colour with and without a scheme, the custom draw a header never calls,
// and the parts it borrows from the native and standard painters.
#include <gtest/gtest.h>

#include "platform/forms/color_names.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/office11_painter.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/painters/tests/drawing_theme_provider.h"
#include "ui/foundation/painters/tests/painter_test_support.h"
#include "ui/foundation/theme/color_math.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/office11_paint.h"

namespace foundation::testing {
namespace {

using namespace platform;

// Checks the Office 11 look pixel by pixel, mostly against colours read back from the painter and
// the shared colour table, so the expectations follow whichever scheme is in force. A test starts
// without a scheme; OpenClasses installs the provider and recalculates the table, after which the
// scheme is active. Tests that need both situations therefore run the plain one first. Surfaces
// start white, which is how pixels outside a drawing are recognised.
class Office11PainterTest : public ThemedPainterTest {
protected:
    const TcxOffice11LookAndFeelPainter* painter =
        static_cast<const TcxOffice11LookAndFeelPainter*>(TcxOffice11LookAndFeelPainter::Class());
    static COLORREF Entry(TOffice11Entry entry) { return Office11Colors(entry); }
};

TEST_F(Office11PainterTest, AHotHeaderHasALightFaceAndAnOrangeUnderlineOnePixelLeftOfIt) {
    // The plain pass has to come first, because nothing in the loop takes the provider away again
    // once OpenClasses has installed it.
    for (bool scheme : {false, true}) {
        SCOPED_TRACE(scheme);
        if (scheme) OpenClasses({"Header"});
        ASSERT_EQ(IsOffice11SchemeActive(), scheme);
        CanvasSurface surface(80, 40);
        const TRect bounds{10, 10, 70, 30};
        painter->PaintCellContent(surface.canvas(), bounds, bounds, cxbsHot, taLeftJustify, vaCenter, false, false,
                                  "", nullptr, clBtnText, clRed);
        // The face stops above row 28, where the underline takes over the last two rows of the
        // bounds.
        EXPECT_TRUE(surface.AllOf(TRect{10, 10, 70, 28}, Entry(Office11LightFaceColor)));
        // Starts one column left of the bounds and ends one row below them: three rows, 28 to 30,
        // for bounds that end at 30.
        const TRect underline{9, 28, 70, 31};
        for (int y = 28; y < 31; ++y) {
            SCOPED_TRACE(y);
            // The gradient runs from top to bottom, so a row has a single colour across its full
            // width. It is worked out for the whole underline and sampled at this row.
            const COLORREF band = GradientColorAt(underline, y, static_cast<TColor>(Entry(Office11HotColor)), false,
                                                  static_cast<TColor>(Entry(Office11HotDarkColor)));
            EXPECT_TRUE(surface.AllOf(TRect{9, y, 70, y + 1}, band));
            // Columns 8 and 70 lie just outside the underline and pin its width to 9 up to 69.
            EXPECT_EQ(surface.At(8, y), RGB(255, 255, 255));
            EXPECT_EQ(surface.At(70, y), RGB(255, 255, 255));
        }
        if (scheme) {
            // The first row is the pure hot colour, known as a number under the scheme. The third
            // row must differ from it, or a flat underline would pass.
            EXPECT_EQ(surface.At(40, 28), RGB(255, 244, 204));
            EXPECT_NE(surface.At(40, 30), RGB(255, 244, 204));
        }
        // The extra column belongs to the underline alone; beside the face it stays white.
        EXPECT_EQ(surface.At(9, 27), RGB(255, 255, 255));
        EXPECT_EQ(surface.At(40, 31), RGB(255, 255, 255));
    }
}

TEST_F(Office11PainterTest, ANormalHeaderFadesIntoItsDarkBandAndAFlatOneDoesNot) {
    CanvasSurface surface(80, 40);
    const TRect bounds{10, 10, 70, 30};
    const TColor face = painter->Office11FaceColor(), band = painter->Office11FaceDarkColor();
    painter->PaintCellContent(surface.canvas(), bounds, bounds, cxbsNormal, taLeftJustify, vaCenter, false, false, "",
                              nullptr, clBtnText, clRed);
    EXPECT_TRUE(surface.AllOf(TRect{10, 10, 70, 26}, static_cast<COLORREF>(face)));
    // The fade takes the last four rows, 26 to 29, and is sampled at the lowest.
    EXPECT_EQ(surface.At(40, 29), GradientColorAt(TRect{10, 26, 70, 30}, 29, face, false, band));
    // Guards the check above, which would also hold if face and band were the same colour and
    // nothing faded.
    EXPECT_NE(surface.At(40, 29), static_cast<COLORREF>(face));
    EXPECT_EQ(surface.At(40, 30), RGB(255, 255, 255));

    // The same call with the last argument set: the face now fills the bounds down to the last
    // row. The clRed passed in shows in neither variant.
    painter->PaintCellContent(surface.canvas(), bounds, bounds, cxbsNormal, taLeftJustify, vaCenter, false, false, "",
                              nullptr, clBtnText, clRed, nullptr, true);
    EXPECT_TRUE(surface.AllOf(bounds, static_cast<COLORREF>(face)));
}

// A pressed header keeps the light look: its face turns over, dark above
// fading to the face colour, with the text as it was; nothing is inverted.
TEST_F(Office11PainterTest, APressedHeaderIsSunkenNotInverted) {
    CanvasSurface surface(80, 40);
    const TRect bounds{10, 10, 70, 30};
    const TColor face = painter->Office11FaceColor(), band = painter->Office11FaceDarkColor();
    painter->PaintHeaderSection(surface.canvas(), bounds, bounds, cxbsPressed, cxBordersAll, 0, taLeftJustify,
                                vaCenter, false, false, "", nullptr, clBtnText, clRed);
    // The frame takes up edges of the bounds, so the face is probed relative to what is left
    // inside it.
    const TRect inner = painter->HeaderInnerBounds(bounds, cxBordersAll);
    EXPECT_EQ(surface.At(40, inner.Top + 1), static_cast<COLORREF>(band));
    // Band and face have changed places compared with a normal header: the last four rows run from
    // the band colour to the face colour.
    EXPECT_EQ(surface.At(40, inner.Bottom - 1),
              GradientColorAt(TRect{inner.Left, inner.Bottom - 4, inner.Right, inner.Bottom}, inner.Bottom - 1, band,
                              false, face));
}

TEST_F(Office11PainterTest, HeaderFramePixels) {
    CanvasSurface surface(80, 40);
    painter->PaintHeaderFrame(surface.canvas(), TRect{10, 10, 70, 30}, bLeft, cxBordersAll);
    const TColor f = painter->Office11FaceColor(), d = painter->Office11FaceDarkColor(),
                 D = painter->Office11EdgeDarkColor(), L = painter->Office11EdgeLightColor();
    struct Pixel {
        int x, y;
        COLORREF color;
    };
    // Right and bottom are exclusive, so the last column is 69 and the last row 29. On the left,
    // the light edge runs from row 12 to 26 and passes through a blend at 27 into the band colour
    // at 28. On the right, the dark edge runs from 11 to 27 with blended pixels at both ends. The
    // white pixel at {30, 20} shows that the frame leaves the inside alone.
    const Pixel pixels[] = {
        {30, 10, static_cast<COLORREF>(f)},       {30, 29, static_cast<COLORREF>(D)},
        {10, 11, static_cast<COLORREF>(f)},       {10, 12, static_cast<COLORREF>(L)},
        {10, 26, static_cast<COLORREF>(L)},       {10, 27, BlendColors(f, d, 25)},
        {10, 28, static_cast<COLORREF>(d)},       {69, 10, BlendColors(f, D, 50)},
        {69, 11, static_cast<COLORREF>(D)},       {69, 27, static_cast<COLORREF>(D)},
        {69, 28, BlendColors(d, D, 50)},          {30, 20, RGB(255, 255, 255)},
    };
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(surface.At(p.x, p.y), p.color);
    }
}

TEST_F(Office11PainterTest, TheHeaderNeverCallsTheCustomDraw) {
    int calls = 0;
    // Counts its calls and paints nothing, so a face found on the surface must come from the
    // painter.
    const TcxDrawBackgroundEvent custom = [&](TcxCanvas*, const TRect&) {
        ++calls;
        return true;
    };
    CanvasSurface surface(80, 40);
    painter->PaintHeader(surface.canvas(), TRect{10, 10, 70, 30}, TRect{12, 12, 68, 28}, 0, cxBordersAll, cxbsNormal,
                         taLeftJustify, vaCenter, false, false, "A", nullptr, clBtnText, clBtnFace, custom, true);
    EXPECT_EQ(calls, 0);
    // Row 15 lies above the fade, so the plain face colour is expected even though a custom draw
    // was passed.
    EXPECT_EQ(surface.At(40, 15), static_cast<COLORREF>(painter->Office11FaceColor()));
    // The control: the cell content painted directly does call the handler, so the zero above is
    // the header's doing and not a handler that cannot be reached.
    painter->PaintCellContent(surface.canvas(), TRect{10, 10, 70, 30}, TRect{10, 10, 70, 30}, cxbsNormal,
                              taLeftJustify, vaCenter, false, false, "", nullptr, clBtnText, clBtnFace, custom);
    EXPECT_EQ(calls, 1);
}

TEST_F(Office11PainterTest, APressedGlyphIsHighlightTextOnlyWithoutAScheme) {
    EXPECT_FALSE(IsOffice11SchemeActive());
    // The clRed passed in is not used for the pressed, hot or disabled state; it would show up as
    // the result if it were.
    EXPECT_EQ(painter->ButtonGlyphColor(cxbsPressed, clRed), clHighlightText);
    EXPECT_EQ(painter->ButtonGlyphColor(cxbsHot, clRed), static_cast<TColor>(Entry(Office11ArrowColor)));
    EXPECT_EQ(painter->ButtonGlyphColor(cxbsDisabled, clRed), static_cast<TColor>(Entry(Office11DisabledArrowColor)));
    OpenClasses({"Button", "ScrollBar"});
    ASSERT_TRUE(IsOffice11SchemeActive());
    // Under the scheme the pressed glyph turns from the highlight text colour to black.
    EXPECT_EQ(painter->ButtonGlyphColor(cxbsPressed, clRed), static_cast<TColor>(RGB(0, 0, 0)));
    EXPECT_EQ(painter->ButtonFaceColor(cxbsHot), static_cast<TColor>(RGB(255, 244, 204)));
}

TEST_F(Office11PainterTest, AnExpandBoxBlendsItsCornersWithWhatLiesBelow) {
    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded);
        CanvasSurface surface(30, 30);
        surface.Fill(RGB(200, 0, 0));
        // One blue pixel under the lower right corner, on a red ground, reveals which pixel a
        // corner is blended with. The upper left takes the red beneath it, while the other three
        // all take the blue from {15, 15}, even where red lies beneath them.
        SetPixel(surface.dc(), 15, 15, RGB(0, 0, 200));
        painter->PaintExpandBox(surface.canvas(), TRect{5, 5, 16, 16}, expanded, clcxDefault);
        const COLORREF light = BlendColors(static_cast<TColor>(RGB(158, 174, 191)), static_cast<TColor>(RGB(200, 0, 0)), 25);
        const COLORREF dark = BlendColors(static_cast<TColor>(RGB(46, 70, 95)), static_cast<TColor>(RGB(0, 0, 200)), 25);
        EXPECT_EQ(surface.At(5, 5), light);
        EXPECT_EQ(surface.At(15, 15), dark);
        EXPECT_EQ(surface.At(5, 15), dark);
        EXPECT_EQ(surface.At(15, 5), dark);
        // The first pixel outside the box, which spans 5 to 15 and so is 11 wide, the extent
        // checked below.
        EXPECT_EQ(surface.At(16, 16), RGB(200, 0, 0));
        // The sign: a bar across the middle, and a vertical one when
        // collapsed.
        EXPECT_NE(surface.At(10, 10), surface.At(7, 7));
        // Two rows above the centre, the sign colour is found when the box is collapsed and has
        // its vertical bar, and not when it is expanded.
        EXPECT_EQ(surface.At(10, 8) == surface.At(10, 10), !expanded);
    }
    EXPECT_EQ(painter->ExpandBoxExtent(), 11);
    EXPECT_EQ(painter->SmallExpandBoxExtent(), 11);
}

TEST_F(Office11PainterTest, ScrollBarsAreTheStandardPaintersWithoutThemesAndNativeWithThem) {
    const auto draw = [](TcxLookAndFeelPainterClass p, TcxCanvas* c) {
        p->PaintScrollBarPart(c, false, TRect{2, 2, 19, 19}, sppLineUp, cxbsPressed);
        p->PaintScrollBarPart(c, false, TRect{2, 19, 19, 50}, sppThumb, cxbsNormal);
        p->PaintScrollBarPart(c, false, TRect{2, 50, 19, 70}, sppPageDown, cxbsPressed);
    };
    // Compared before OpenClasses, while no theme answers and the painter falls back to the
    // standard drawing.
    CanvasSurface office(30, 80), standard(30, 80);
    draw(painter, office.canvas());
    draw(TcxStandardLookAndFeelPainter::Class(), standard.canvas());
    EXPECT_TRUE(office.SameAs(standard));

    OpenClasses({"ScrollBar"});
    drawing.draws.clear();
    CanvasSurface themed(30, 80);
    draw(painter, themed.canvas());
    // Three calls make four backgrounds, because the thumb also draws its gripper. The page area
    // is therefore at index 3, after arrow, thumb and gripper.
    ASSERT_EQ(drawing.draws.size(), 4u);
    EXPECT_EQ(drawing.draws[0].classList, "ScrollBar");
    EXPECT_EQ(drawing.draws[0].state, 3);
    EXPECT_EQ(drawing.draws[3].part, 7);
}

// Headers side by side in each state under the blue scheme, four times the
// size, for the eye.
TEST_F(Office11PainterTest, TheHeaderPicture) {
    OpenClasses({"Header"});
    CanvasSurface surface(4 * 62 + 8, 40);
    surface.Fill(RGB(236, 236, 228));
    const TcxButtonState states[] = {cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled};
    for (int i = 0; i < 4; ++i) {
        // Headers are 60 wide with a gap of 2, so they start at 4, 66, 128 and 190. The last ends
        // at 250, within the surface width of 256.
        const TRect bounds{4 + 62 * i, 8, 4 + 62 * i + 60, 30};
        // The first header has no neighbour on its left; the others name one, which affects how
        // their left edge is drawn.
        painter->PaintHeader(surface.canvas(), bounds, ShrinkRect(bounds, 3), i > 0 ? TcxBorders{bLeft} : TcxBorders{0},
                             cxBordersAll, states[i], taCenter, vaCenter, false, false, "Name", nullptr, clBtnText,
                             clBtnFace);
    }
    CanvasSurface zoomed(surface.width * 4, surface.height * 4);
    // A whole factor of four turns a pixel into an even 4 x 4 block, so the picture shows the true
    // pixels enlarged.
    StretchBlt(zoomed.dc(), 0, 0, zoomed.width, zoomed.height, surface.dc(), 0, 0, surface.width, surface.height,
               SRCCOPY);
    EXPECT_TRUE(zoomed.Save("office11_headers.png"));
}

TEST_F(Office11PainterTest, ColoursOfTheLook) {
    EXPECT_EQ(painter->PainterStyle(), psOffice11);
    EXPECT_EQ(painter->HeaderColor(), painter->Office11FaceColor());
    // The face is no table entry of its own but an even mix of the light and dark face colours.
    EXPECT_EQ(painter->Office11FaceColor(),
              static_cast<TColor>(BlendColors(static_cast<TColor>(Entry(Office11LightFaceColor)),
                                              static_cast<TColor>(Entry(Office11DarkFaceColor)), 50)));
    EXPECT_EQ(painter->CheckFaceColor(cxbsNormal), clWindow);
    EXPECT_EQ(painter->CheckFaceColor(cxbsPressed), static_cast<TColor>(Entry(Office11PressedColor)));
    EXPECT_EQ(painter->UltraFlatBorderColor(cxbsNormal), painter->Office11EdgeDarkColor());
    EXPECT_EQ(painter->UltraFlatBorderColor(cxbsHot), static_cast<TColor>(Entry(Office11SelectionFrameColor)));
    // The splitter is not restyled: its extent is the base painter's.
    EXPECT_EQ(painter->SplitterExtent(true), TcxCustomLookAndFeelPainter::Class()->SplitterExtent(true));
    EXPECT_EQ(painter->HeaderSidesFor(0), cxBordersAll);
}

}  // namespace
}  // namespace foundation::testing
