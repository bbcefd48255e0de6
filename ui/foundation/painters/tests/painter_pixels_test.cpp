// What the painters draw, pixel by pixel, for the cases that tell the looks
// apart and for the shared figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/datetime.h"
#include "platform/forms/color_names.h"
#include "ui/foundation/painters/flat_painter.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/painters/painter_figures.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/painters/tests/painter_test_support.h"
#include "ui/foundation/painters/ultraflat_painter.h"

namespace foundation::testing {
namespace {

using namespace platform;

// Paints onto small in-memory surfaces and reads single pixels back, comparing them with resolved
// system colours or with a second surface painted another way. The first test runs a table of
// paint calls with probe points; the later ones compare states, shifts, turns and gaps of whole
// figures. Surfaces start out white, and tests whose figures contain white or a near colour fill
// them with green or red first. PixelsOf lists the matches of a colour row by row, and several
// tests rely on that order.
constexpr COLORREF White = RGB(255, 255, 255), Black = RGB(0, 0, 0), Green = RGB(0, 160, 0);

using PainterPixelsTest = PainterTest;

TcxLookAndFeelPainterClass Standard() { return TcxStandardLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass Flat() { return TcxFlatLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass UltraFlat() { return TcxUltraFlatLookAndFeelPainter::Class(); }
TcxLookAndFeelPainterClass Base() { return TcxCustomLookAndFeelPainter::Class(); }

// One expected pixel in surface coordinates. The colour is an actual RGB value, so system colours
// go through Sys or ColorToRGB before they are compared.
struct Probe {
    int x, y;
    COLORREF color;
};

TEST_F(PainterPixelsTest, FramesAndFacesOfEachLook) {
    // Each case paints on its own 40 by 40 surface. Right and bottom edges are exclusive, so the
    // last pixel of a 20 by 16 button is (19, 15). The standard default button shows how to read
    // the probes: black at 0, bevel rings at 1 and 2, and the face from 3 on, which is its default
    // frame width of 3.
    const struct {
        const char* name;
        std::function<void(TcxCanvas*)> paint;
        // An empty list is a claim of its own: the call must leave the surface white.
        std::vector<Probe> probes;
    } cases[] = {
        {"standard default button",
         [](TcxCanvas* c) { Standard()->PaintButton(c, TRect{0, 0, 20, 16}, "", cxbsDefault); },
         {{0, 0, Black}, {19, 15, Black}, {1, 1, Sys(COLOR_BTNHIGHLIGHT)}, {18, 1, Sys(COLOR_3DDKSHADOW)},
          {2, 2, Sys(COLOR_3DLIGHT)}, {17, 13, Sys(COLOR_BTNSHADOW)}, {3, 3, Sys(COLOR_BTNFACE)},
          {16, 12, Sys(COLOR_BTNFACE)}}},
        {"standard pressed button",
         [](TcxCanvas* c) { Standard()->PaintButton(c, TRect{0, 0, 20, 16}, "", cxbsPressed); },
         {{0, 0, Black}, {1, 1, Sys(COLOR_BTNSHADOW)}, {18, 14, Sys(COLOR_BTNSHADOW)}, {2, 2, Sys(COLOR_BTNFACE)}}},
        {"flat default button", [](TcxCanvas* c) { Flat()->PaintButton(c, TRect{0, 0, 20, 16}, "", cxbsDefault); },
         {{0, 0, Black}, {1, 1, Sys(COLOR_BTNHIGHLIGHT)}, {18, 14, Sys(COLOR_BTNSHADOW)}, {2, 2, Sys(COLOR_BTNFACE)}}},
        {"ultra-flat pressed button",
         [](TcxCanvas* c) { UltraFlat()->PaintButton(c, TRect{0, 0, 20, 16}, "", cxbsPressed); },
         {{0, 0, Sys(COLOR_HIGHLIGHT)}, {19, 15, Sys(COLOR_HIGHLIGHT)}, {1, 1, ColorToRGB(SystemLightColor1())}}},
        {"ultra-flat pressed step button",
         [](TcxCanvas* c) { UltraFlat()->PaintStepButtonFace(c, TRect{0, 0, 20, 16}, TRect{6, 4, 14, 12}, true, cxbsPressed); },
         {{2, 2, ColorToRGB(SystemLightColor1())}, {18, 2, ColorToRGB(SystemLightColor1())}}},
        {"ultra-flat normal step button",
         [](TcxCanvas* c) { UltraFlat()->PaintStepButtonFace(c, TRect{0, 0, 20, 16}, TRect{6, 4, 14, 12}, true, cxbsNormal); },
         {{2, 2, Sys(COLOR_BTNFACE)}, {18, 2, Sys(COLOR_BTNFACE)}}},
        {"ultra-flat default button",
         [](TcxCanvas* c) { UltraFlat()->PaintButton(c, TRect{0, 0, 20, 16}, "", cxbsDefault); },
         {{0, 0, Sys(COLOR_WINDOWFRAME)}, {1, 1, Sys(COLOR_WINDOWFRAME)}, {2, 2, Sys(COLOR_BTNFACE)}}},
        {"ultra-flat single grouped button",
         [](TcxCanvas* c) { UltraFlat()->PaintGroupedButton(c, TRect{0, 0, 20, 16}, cxbsNormal, 1, 0, clRed); },
         {{0, 5, White}, {1, 0, White}, {1, 1, RGB(255, 0, 0)}, {18, 14, RGB(255, 0, 0)}, {19, 5, White},
          {2, 2, Sys(COLOR_BTNFACE)}}},
        {"ultra-flat middle grouped button, hot",
         [](TcxCanvas* c) { UltraFlat()->PaintGroupedButton(c, TRect{0, 0, 20, 16}, cxbsHot, 3, 1, clRed); },
         {{0, 5, Sys(COLOR_HIGHLIGHT)}, {19, 5, Sys(COLOR_HIGHLIGHT)}, {0, 0, White}, {1, 5, ColorToRGB(SystemLightColor2())}}},
        {"standard header joints",
         [](TcxCanvas* c) { Standard()->PaintHeaderFrame(c, TRect{0, 0, 30, 12}, bLeft | bRight, cxBordersAll); },
         {{0, 0, Sys(COLOR_BTNHIGHLIGHT)}, {0, 1, Sys(COLOR_BTNFACE)}, {0, 10, Sys(COLOR_BTNFACE)},
          {0, 5, Sys(COLOR_BTNHIGHLIGHT)}, {29, 0, Sys(COLOR_BTNHIGHLIGHT)}, {29, 1, Sys(COLOR_BTNFACE)},
          {29, 10, Sys(COLOR_BTNFACE)}, {29, 5, Sys(COLOR_BTNSHADOW)}, {5, 11, Sys(COLOR_BTNSHADOW)}}},
        {"ultra-flat header with a left neighbour",
         [](TcxCanvas* c) {
             // The sides come from the painter itself, which leaves out the left one because a
             // neighbour is there. So column 0 stays white while top, right and bottom carry the
             // line.
             UltraFlat()->PaintHeaderFrame(c, TRect{0, 0, 30, 12}, bLeft, UltraFlat()->HeaderSidesFor(bLeft));
         },
         {{0, 5, White}, {5, 0, Sys(COLOR_BTNTEXT)}, {29, 5, Sys(COLOR_BTNTEXT)}, {5, 11, Sys(COLOR_BTNTEXT)}}},
        {"flat separator two pixels wide",
         [](TcxCanvas* c) { Flat()->PaintSeparator(c, TRect{0, 0, 10, 10}, true); },
         {{3, 5, White}, {4, 5, Sys(COLOR_BTNSHADOW)}, {5, 5, Sys(COLOR_BTNHIGHLIGHT)}, {6, 5, White},
          {4, 9, White}, {5, 0, White}}},
        {"ultra-flat separator one pixel wide",
         [](TcxCanvas* c) { UltraFlat()->PaintSeparator(c, TRect{0, 0, 10, 10}, true); },
         {{4, 5, White}, {5, 5, Sys(COLOR_BTNSHADOW)}, {6, 5, White}}},
        {"standard check frame",
         [](TcxCanvas* c) { Standard()->PaintCheckBox(c, TRect{0, 0, 13, 13}, cxbsNormal, cbsUnchecked); },
         {{0, 0, Sys(COLOR_3DDKSHADOW)}, {12, 12, Sys(COLOR_3DLIGHT)}, {1, 1, Sys(COLOR_BTNSHADOW)},
          {11, 11, Sys(COLOR_BTNHIGHLIGHT)}, {6, 6, Sys(COLOR_WINDOW)}}},
        {"standard expand box",
         [](TcxCanvas* c) {
             // The box leaves the clip; reading it back needs the clip again.
             c->PushClipRegion();
             // With false the mark is a cross: besides the centre (6, 6), both the upper arm at
             // (6, 3) and the left arm at (3, 6) are in the text colour.
             Standard()->PaintExpandBox(c, TRect{0, 0, 12, 12}, false, clcxDefault);
             c->PopClipRegion();
         },
         {{0, 0, Sys(COLOR_BTNHIGHLIGHT)}, {11, 11, Sys(COLOR_3DDKSHADOW)}, {10, 5, Sys(COLOR_BTNSHADOW)},
          {2, 2, Sys(COLOR_BTNFACE)}, {6, 6, Sys(COLOR_BTNTEXT)}, {6, 3, Sys(COLOR_BTNTEXT)}, {3, 6, Sys(COLOR_BTNTEXT)}}},
        {"standard group box frame",
         [](TcxCanvas* c) { Standard()->PaintGroupBoxFrame(c, TRect{0, 0, 20, 20}, cxBordersAll, 0, true); },
         {{0, 5, Sys(COLOR_BTNSHADOW)}, {1, 5, Sys(COLOR_BTNHIGHLIGHT)}, {18, 5, Sys(COLOR_BTNSHADOW)},
          {19, 5, Sys(COLOR_BTNHIGHLIGHT)}, {5, 5, White}}},
        {"indicator kind 7 draws nothing", [](TcxCanvas* c) { Standard()->PaintIndicatorGlyph(c, TRect{0, 0, 12, 12}, 7); },
         {}},
        {"indicator kind 0 draws nothing", [](TcxCanvas* c) { Standard()->PaintIndicatorGlyph(c, TRect{0, 0, 12, 12}, 0); },
         {}},
        {"disabled standard thumb draws nothing",
         [](TcxCanvas* c) { Standard()->PaintScrollBarPart(c, false, TRect{0, 0, 16, 30}, sppThumb, cxbsDisabled); },
         {}},
        {"disabled flat thumb draws nothing",
         [](TcxCanvas* c) { Flat()->PaintScrollBarPart(c, false, TRect{0, 0, 16, 30}, sppThumb, cxbsDisabled); }, {}},
        {"standard splitter frame",
         [](TcxCanvas* c) {
             TcxStyleParams params;
             // Red occurs in none of the frame lines probed here, so it shows where the params
             // colour goes.
             params.Color = clRed;
             // The frame reaches two pixels past each end of 4 to 24: columns 2 and 25 are red,
             // and column 26 is white again.
             Standard()->PaintSplitterFrame(c, TRect{4, 0, 24, 8}, params, true);
         },
         {{4, 0, Sys(COLOR_BTNFACE)}, {4, 7, Sys(COLOR_3DDKSHADOW)}, {3, 1, Sys(COLOR_BTNHIGHLIGHT)},
          {24, 6, Sys(COLOR_BTNSHADOW)}, {2, 3, RGB(255, 0, 0)}, {25, 4, RGB(255, 0, 0)}, {26, 4, White}}},
        {"ultra-flat splitter frame",
         [](TcxCanvas* c) {
             TcxStyleParams params;
             params.Color = clRed;
             // Here the frame runs down the surface and reaches only one pixel past each end of 4
             // to 24: rows 3 and 24 are red, row 2 is untouched.
             UltraFlat()->PaintSplitterFrame(c, TRect{0, 4, 8, 24}, params, false);
         },
         {{0, 4, Sys(COLOR_BTNSHADOW)}, {7, 20, Sys(COLOR_BTNSHADOW)}, {1, 3, RGB(255, 0, 0)}, {6, 24, RGB(255, 0, 0)},
          {1, 2, White}}},
        {"small drop-down arrow",
         [](TcxCanvas* c) { Base()->PaintSmallDropDownArrow(c, TRect{0, 0, 11, 8}, clRed); },
         {{3, 3, RGB(255, 0, 0)}, {7, 3, RGB(255, 0, 0)}, {5, 5, RGB(255, 0, 0)}, {2, 3, White}, {8, 3, White},
          {5, 6, White}, {4, 5, White}}},
        {"customisation mark",
         [](TcxCanvas* c) { Base()->PaintIndicatorCustomizeMark(c, TRect{0, 0, 16, 19}, clBlack); },
         {{5, 5, Black}, {12, 5, Black}, {13, 5, White}, {4, 5, White}, {3, 5, Black}, {3, 7, White},
          {5, 7, Black}, {3, 9, Black}, {3, 13, Black}, {5, 14, White}}},
        {"step arrow, next",
         [](TcxCanvas* c) { Base()->PaintStepButtonArrow(c, TRect{0, 0, 7, 7}, true, clBlack); },
         {{0, 0, Black}, {1, 0, Black}, {2, 0, White}, {3, 3, Black}, {4, 3, Black}, {0, 6, Black}, {6, 0, Black},
          {6, 6, Black}, {0, 3, White}, {5, 3, White}}},
        {"standard check mark",
         [](TcxCanvas* c) { Standard()->PaintCheckBox(c, TRect{0, 0, 13, 13}, cxbsNormal, cbsChecked); },
         {{3, 5, Black}, {5, 7, Black}, {5, 9, Black}, {9, 3, Black}, {10, 2, Sys(COLOR_WINDOW)},
          {5, 10, Sys(COLOR_WINDOW)}}},
        {"grayed check box shows its face only",
         [](TcxCanvas* c) { Standard()->PaintCheckBox(c, TRect{0, 0, 13, 13}, cxbsNormal, cbsGrayed); },
         {{5, 7, Sys(COLOR_WINDOW)}, {0, 0, Sys(COLOR_3DDKSHADOW)}}},
        {"print page, selected",
         [](TcxCanvas* c) { Base()->PaintPrintPage(c, TRect{0, 0, 30, 30}, TRect{6, 6, 20, 20}, 0, true); },
         {{0, 0, White}, {2, 2, Black}, {26, 26, Black}, {10, 10, Sys(COLOR_WINDOW)}, {28, 2, White}, {28, 3, Black},
          {3, 28, Black}, {2, 28, White}, {29, 29, White}}},
        {"standard top band of a tab",
         [](TcxCanvas* c) {
             // The green ground tells pixels the frame skips from light ones it draws, which could
             // look alike on white.
             c->FillWithColor(TRect{0, 0, 40, 40}, static_cast<TColor>(Green));
             // The band is a single row, 5, from column 10 to 39. Its end pixels stay green and
             // the light line runs from 11 to 38; the corners are lit one row lower, at (10, 6)
             // and (39, 6), outside the rectangle passed in.
             Standard()->PaintTabFrame(c, TRect{10, 5, 40, 6}, bTop, bLeft | bTop | bRight, false);
         },
         {{10, 5, Green}, {11, 5, Sys(COLOR_BTNHIGHLIGHT)}, {38, 5, Sys(COLOR_BTNHIGHLIGHT)}, {39, 5, Green},
          {10, 6, Sys(COLOR_BTNHIGHLIGHT)}, {39, 6, Sys(COLOR_BTNHIGHLIGHT)}}},
        {"standard right band of a tab",
         [](TcxCanvas* c) {
             c->FillWithColor(TRect{0, 0, 40, 40}, static_cast<TColor>(Green));
             // The column is drawn from row 7 to row 28, so the last row of the band, 29, is left
             // green, as is row 6.
             Standard()->PaintTabFrame(c, TRect{30, 5, 31, 30}, bRight, bLeft | bTop | bRight | bBottom, false);
         },
         {{30, 6, Green}, {30, 7, Sys(COLOR_BTNSHADOW)}, {30, 28, Sys(COLOR_BTNSHADOW)}, {30, 29, Green}}},
        {"standard track", [](TcxCanvas* c) { Standard()->PaintScrollBarPart(c, false, TRect{0, 0, 16, 30}, sppPageUp, cxbsNormal); },
         {{0, 0, Sys(COLOR_BTNFACE)}, {1, 0, Sys(COLOR_BTNHIGHLIGHT)}, {15, 29, Sys(COLOR_BTNFACE)}}},
        {"pressed track", [](TcxCanvas* c) { Flat()->PaintScrollBarPart(c, false, TRect{0, 0, 16, 30}, sppPageDown, cxbsPressed); },
         {{0, 0, Black}, {1, 0, Sys(COLOR_3DDKSHADOW)}}},
    };
    for (const auto& c : cases) {
        CanvasSurface surface(40, 40);
        c.paint(surface.canvas());
        // Without this branch a case with no probes would pass whatever it painted, because the
        // loop below would not run.
        if (c.probes.empty()) {
            EXPECT_TRUE(surface.AllOf(TRect{0, 0, 40, 40}, White)) << c.name;
        }
        for (const Probe& p : c.probes)
            EXPECT_EQ(surface.At(p.x, p.y), p.color) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(PainterPixelsTest, HotLooksLikeNormalWhereTheLookDoesNotTrack) {
    // These two painters answer false to ButtonHotTracks, so the hot state must not change a pixel
    // of the arrows or the thumb.
    for (TcxLookAndFeelPainterClass painter : {Standard(), Flat()})
        for (TcxScrollBarPaintPart part : {sppLineUp, sppLineDown, sppThumb}) {
            CanvasSurface hot(20, 20), normal(20, 20);
            painter->PaintScrollBarPart(hot.canvas(), false, TRect{1, 1, 18, 18}, part, cxbsHot);
            painter->PaintScrollBarPart(normal.canvas(), false, TRect{1, 1, 18, 18}, part, cxbsNormal);
            EXPECT_TRUE(hot.SameAs(normal)) << painter->ClassName() << " part " << part;
        }
    // The counter-check: the ultra-flat look does track, so the same pair of calls must differ. It
    // also shows that SameAs can tell two surfaces apart.
    CanvasSurface hot(20, 20), normal(20, 20);
    UltraFlat()->PaintScrollBarPart(hot.canvas(), false, TRect{1, 1, 18, 18}, sppLineUp, cxbsHot);
    UltraFlat()->PaintScrollBarPart(normal.canvas(), false, TRect{1, 1, 18, 18}, sppLineUp, cxbsNormal);
    EXPECT_FALSE(hot.SameAs(normal));
}

// The pixels of `color` inside the surface.
std::vector<TPoint> PixelsOf(const CanvasSurface& surface, COLORREF color) {
    std::vector<TPoint> points;
    // Rows outside and columns inside: the first point is the topmost match and the last lies on
    // the lowest row. Callers use front() and back() in that sense and compare lists without
    // sorting.
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x)
            if (surface.At(x, y) == color) points.push_back(TPoint{x, y});
    return points;
}

TEST_F(PainterPixelsTest, PressedArrowsShiftByThePaintersPressedShift) {
    const struct {
        TcxLookAndFeelPainterClass painter;
        // The expected move in pixels, right and down alike; the values equal each painter's
        // ButtonPressedShift.
        int shift;
        // The glyph may change colour when pressed, as in the ultra-flat look, so the pressed list
        // is collected in this colour.
        COLORREF pressedGlyph;
    } cases[] = {{Standard(), 1, Sys(COLOR_BTNTEXT)}, {Flat(), 1, Sys(COLOR_BTNTEXT)},
                 {UltraFlat(), 0, Sys(COLOR_HIGHLIGHTTEXT)}};
    for (const auto& c : cases) {
        CanvasSurface normal(20, 20), pressed(20, 20);
        // Both surfaces get the same ground, so the arrow and the face around it are what differs
        // between them.
        normal.Fill(Green);
        pressed.Fill(Green);
        c.painter->PaintScrollArrow(normal.canvas(), TRect{2, 2, 17, 17}, cxbsNormal, apDown);
        c.painter->PaintScrollArrow(pressed.canvas(), TRect{2, 2, 17, 17}, cxbsPressed, apDown);
        std::vector<TPoint> before = PixelsOf(normal, Sys(COLOR_BTNTEXT));
        const std::vector<TPoint> after = PixelsOf(pressed, c.pressedGlyph);
        // Two empty lists would compare equal, so an arrow that was not drawn has to stop the test
        // here.
        ASSERT_FALSE(before.empty()) << c.painter->ClassName();
        // Moving each point by the same amount keeps the row order, so the list can be compared
        // with the pressed one as it is.
        for (TPoint& p : before) p = TPoint{p.X + c.shift, p.Y + c.shift};
        EXPECT_EQ(after, before) << c.painter->ClassName();
    }
}

TEST_F(PainterPixelsTest, ADisabledScrollArrowIsEmbossed) {
    CanvasSurface surface(20, 20);
    surface.Fill(Green);
    Standard()->PaintScrollArrow(surface.canvas(), TRect{2, 2, 17, 17}, cxbsDisabled, apUp);
    const std::vector<TPoint> shadow = PixelsOf(surface, Sys(COLOR_BTNSHADOW));
    const std::vector<TPoint> light = PixelsOf(surface, Sys(COLOR_BTNHIGHLIGHT));
    // The lists must hold points before back() is called on them below; on an empty vector that
    // call is undefined.
    ASSERT_FALSE(shadow.empty());
    ASSERT_FALSE(light.empty());
    // The highlight copy lies one pixel right and down: its lowest row is
    // below the shadow's.
    EXPECT_EQ(light.back().Y, shadow.back().Y + 1);
    // A disabled arrow is made of the shadow and highlight copies alone, with no pixel left in the
    // normal glyph colour.
    EXPECT_TRUE(PixelsOf(surface, Sys(COLOR_BTNTEXT)).empty());
}

TEST_F(PainterPixelsTest, ArrowTriangles) {
    // A one-pixel rectangle: the arrow is its single apex.
    const auto tiny = ArrowTriangle(TRect{5, 5, 6, 6}, 0, false, apDown);
    // Checks each corner of the triangle, since all of them have to collapse onto the one pixel at
    // (5, 5).
    for (const TPoint& p : tiny) EXPECT_EQ(p, (TPoint{5, 5}));
    // (width - 1) div 4 + 1 = 3 for a 9-wide up arrow: a 5 by 3 box.
    const auto up = ArrowTriangle(TRect{0, 0, 9, 9}, 0, false, apUp);
    // The apex comes first for an up arrow. Centred in 9 by 9, the 5 by 3 box covers columns 2 to
    // 6 and rows 3 to 5, so the base ends are (2, 5) and (6, 5).
    EXPECT_EQ(up[0], (TPoint{4, 3}));
    EXPECT_EQ(up[1], (TPoint{2, 5}));
    EXPECT_EQ(up[2], (TPoint{6, 5}));
    // Proportional: a wide rectangle is made square about its centre first.
    const auto right = ArrowTriangle(TRect{0, 0, 21, 9}, 0, true, apRight);
    // The 21 by 9 rectangle shrinks to the square from column 6 to 15. The arrow is 3 columns deep
    // and centred there, 6 + (9 - 3) div 2 = 9, so it spans 9 to 11.
    EXPECT_EQ(right[0], (TPoint{9, 2}));
    // For a right arrow the apex is the last point, not the first as for the up arrow.
    EXPECT_EQ(right[2], (TPoint{11, 4}));
}

TEST_F(PainterPixelsTest, AButtonOfOddHeightBelow18PlacesItsTextOneHigher) {
    CanvasSurface button(40, 17), reference(40, 17);
    // The face is white like a fresh surface and the base painter has no frame, so the text is the
    // only thing that can differ from the reference.
    Base()->PaintButton(button.canvas(), TRect{0, 0, 40, 17}, "Wg", cxbsNormal, false, clWhite, clBlack);
    // A clear brush keeps the text call from filling its background.
    reference.canvas()->CurrentBrush()->SetStyle(bsClear);
    reference.canvas()->SetFontColor(clBlack);
    // The same height of 17, but moved up by one: -1 to 16 instead of 0 to 17. The flags must
    // match what the painter uses, or the glyphs would land elsewhere.
    reference.canvas()->DrawTextInRect("Wg", TRect{0, -1, 40, 16}, 0x224 | cxSingleLine);
    EXPECT_TRUE(button.SameAs(reference));
    // Rules out that both surfaces are equal merely because no text was drawn.
    EXPECT_FALSE(PixelsOf(button, Black).empty());
}

TEST_F(PainterPixelsTest, SortMarksPointTheirWayLitOnTheirSide) {
    CanvasSurface up(20, 20), down(20, 20);
    // Green shows through where the mark has no line, which makes its inside testable.
    up.Fill(Green);
    down.Fill(Green);
    // The mark is 8 wide and 7 high, so in 20 by 20 it is centred on columns 6 to 13 and rows 6 to
    // 12.
    Standard()->PaintSortMark(up.canvas(), TRect{0, 0, 20, 20}, true);
    Standard()->PaintSortMark(down.canvas(), TRect{0, 0, 20, 20}, false);
    const COLORREF light = Sys(COLOR_BTNHIGHLIGHT), dark = Sys(COLOR_BTNSHADOW);
    // Ascending: x = 9, y = 6, a = 4, b = 3; the apex is (9, 6) and (10, 6),
    // the right edge and the base (row 12) are lit, the left edge dark.
    EXPECT_EQ(up.At(9, 6), dark);
    EXPECT_EQ(up.At(10, 6), light);
    EXPECT_EQ(up.At(12, 10), light);
    EXPECT_EQ(up.At(13, 12), light);
    EXPECT_EQ(up.At(7, 12), light);
    // The left corner belongs to the dark left edge, so the lit base starts at column 7 and not at
    // 6.
    EXPECT_EQ(up.At(6, 12), dark);
    EXPECT_EQ(up.At(7, 11), dark);
    EXPECT_EQ(up.At(8, 8), dark);
    // The mark is an outline: the pixel between its edges keeps the ground colour.
    EXPECT_EQ(up.At(10, 8), Green);
    // Descending: y = 12, the apex at the bottom; the base (row 6) and the
    // left edge are dark, the right edge lit.
    EXPECT_EQ(down.At(10, 12), light);
    EXPECT_EQ(down.At(9, 12), dark);
    EXPECT_EQ(down.At(13, 7), light);
    EXPECT_EQ(down.At(6, 6), dark);
    EXPECT_EQ(down.At(13, 6), dark);
    EXPECT_EQ(down.At(8, 10), dark);
    // The upward mark has its base lit as well as its right edge, so it must hold more light
    // pixels than the downward one.
    EXPECT_TRUE(PixelsOf(down, light).size() < PixelsOf(up, light).size());
}

TEST_F(PainterPixelsTest, SplittersLeaveTheirGaps) {
    // Thick (the base extent is 2 across): the line runs to the right end,
    // and its copy one pixel lower and righter is white.
    CanvasSurface surface(40, 4);
    // Red differs from both the shadow line and its white copy, so a gap cannot be taken for
    // either.
    surface.Fill(RGB(255, 0, 0));
    Base()->PaintSplitter(surface.canvas(), TRect{0, 0, 40, 3}, false, false, true);
    std::string line, inner;
    // Each row becomes a string of 40 characters, so a failed comparison shows the whole pattern
    // of gaps at once.
    for (int x = 0; x < 40; ++x) {
        line += surface.At(x, 1) == Sys(COLOR_BTNSHADOW) ? '#' : '.';
        inner += surface.At(x, 2) == White ? '#' : '.';
    }
    // Four one-pixel gaps at columns 15, 18, 21 and 24 cut three two-pixel pieces out of the
    // middle, with 15 pixels on either side.
    EXPECT_EQ(line, "###############.##.##.##.###############");
    // The copy has its gaps one column later, at 16, 19, 22 and 25. It starts at column 1, and its
    // last pixel would fall at 40, off the surface.
    EXPECT_EQ(inner, ".###############.##.##.##.##############");
    // The ultra-flat splitter is one pixel across and ends one pixel early.
    CanvasSurface thin(40, 4);
    thin.Fill(RGB(255, 0, 0));
    UltraFlat()->PaintSplitter(thin.canvas(), TRect{0, 0, 40, 3}, false, false, true);
    std::string single;
    for (int x = 0; x < 40; ++x) single += thin.At(x, 1) == Sys(COLOR_BTNSHADOW) ? '#' : '.';
    // Ending one pixel early moves the gaps one column to the left, to 14, 17, 20 and 23, and
    // leaves column 39 bare.
    EXPECT_EQ(single, "##############.##.##.##.###############.");
    // No white copy is drawn below the thin line, so row 2 keeps its red.
    EXPECT_TRUE(thin.AllOf(TRect{0, 2, 40, 3}, RGB(255, 0, 0)));
}

TEST_F(PainterPixelsTest, TheClockMarksTwelveHours) {
    CanvasSurface surface(64, 64);
    TDateTime noon = 0;
    // The time is three hours and thirty seconds, chosen so that the hour and second hands point
    // in different directions and do not hide each other.
    ASSERT_TRUE(TryEncodeTime(3, 0, 30, 0, noon));
    Base()->PaintClock(surface.canvas(), TRect{0, 0, 64, 64}, noon, clWhite);
    // The marks sit on a circle of radius 30 about (32, 32), which keeps them just inside the 64
    // by 64 face.
    const double rx = 30, ry = 30;
    int marks = 0;
    // Walks sixty positions from three o'clock on. As y grows downwards, the angle runs clockwise:
    // i = 15 is at the bottom.
    for (int i = 0; i < 60; ++i) {
        const double theta = i * 2 * std::numbers::pi / 60;
        const int x = static_cast<int>(std::lround(32 + rx * std::cos(theta)));
        const int y = static_cast<int>(std::lround(32 + ry * std::sin(theta)));
        // The computed point is the centre of a mark three pixels across, so its light left side
        // is one pixel to the left.
        const bool cyan = surface.At(x - 1, y) == RGB(0, 255, 255);
        if (i % 5 == 0) {
            EXPECT_TRUE(cyan) << "mark " << i;
            // The dark side is probed at the lower right corner, opposite the light one.
            EXPECT_EQ(surface.At(x + 1, y + 1), Sys(COLOR_BTNTEXT)) << "mark " << i;
        } else {
            // The positions between the hours must stay free, so a clock with sixty marks would
            // fail.
            EXPECT_FALSE(cyan) << "position " << i;
        }
        if (cyan) ++marks;
    }
    EXPECT_EQ(marks, 12);
    // Left column and top row, less the two corners the dark lines take.
    EXPECT_EQ(PixelsOf(surface, RGB(0, 255, 255)).size(), 12u * 3);
    // The hour hand of three o'clock points right, the second hand (30 s)
    // down.
    EXPECT_EQ(surface.At(32 + 18, 32), RGB(0, 128, 128));
    EXPECT_EQ(surface.At(32, 32 + 20), RGB(255, 0, 0));
}

TEST_F(PainterPixelsTest, TheClockLeavesTheClipAsItWas) {
    CanvasSurface surface(64, 64);
    // A TDateTime counts days, so 0.5 is noon.
    Base()->PaintClock(surface.canvas(), TRect{0, 0, 64, 64}, 0.5, clWhite);
    // This fill can reach the corners only if the clip is whole again; a clip left at the clock's
    // shape would keep them from turning black.
    surface.canvas()->FillWithColor(TRect{0, 0, 64, 64}, clBlack);
    EXPECT_TRUE(surface.AllOf(TRect{0, 0, 64, 64}, Black));
}

TEST_F(PainterPixelsTest, ProgressTextInvertsWhatIsUnderIt) {
    CanvasSurface surface(60, 20);
    // The progress bar covers the left half, so its edge at column 30 runs through the text, which
    // spans columns 6 to 54.
    const TRect chunk{0, 0, 30, 20};
    surface.canvas()->FillWithColor(chunk, clNavy);
    Base()->PaintProgressText(surface.canvas(), false, false, "88888888", TRect{6, 2, 54, 18}, TRect{0, 0, 60, 20},
                              chunk, clcxDefault);
    // The text is smoothed: count its strong pixels, light over the navy
    // chunk and dark over the white rest.
    int light = 0, dark = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const COLORREF c = surface.At(x, y);
            // The red channel is enough to tell text from ground. Navy has red 0 and inverts to
            // 255, while white has red 255 and inverts to 0.
            if (x < 30 && GetRValue(c) > 128) ++light;
            if (x >= 30 && GetRValue(c) < 128) ++dark;
        }
    // A loose lower limit, because the exact number of strong pixels depends on the font and its
    // smoothing.
    EXPECT_GT(light, 10);
    EXPECT_GT(dark, 10);
    // Column 2 lies left of the text rectangle and column 57 right of it, so both must keep the
    // ground colour.
    EXPECT_EQ(surface.At(2, 10), RGB(0, 0, 128));
    EXPECT_EQ(surface.At(57, 10), White);
    // Each saved canvas state must have been restored by the time the call returns.
    EXPECT_EQ(surface.canvas()->StateStackDepth(), 0);
}

TEST_F(PainterPixelsTest, ProgressTextByMaskKeepsTheCanvasToolsAndClip) {
    // The text inverts through its mask within the clip the caller narrowed,
    // and the brush the caller chose but has not drawn with yet still fills
    // afterwards.
    CanvasSurface surface(60, 20);
    TcxCanvas* canvas = surface.canvas();
    canvas->PushClipRegion();
    // The text rectangle runs on to column 54, so ink from column 30 on would show that the
    // painter replaced this clip instead of keeping within it.
    canvas->NarrowClipRect(TRect{0, 0, 30, 20});
    canvas->SetBrushColor(clRed);
    // The filled part is empty here, so the text has only the white ground to invert.
    Base()->PaintProgressText(canvas, false, false, "88888888", TRect{6, 2, 54, 18}, TRect{0, 0, 60, 20},
                              TRect{0, 0, 0, 20}, clcxDefault);
    // Has to come before the fill further down, whose columns 56 to 60 lie outside the narrowed
    // clip.
    canvas->PopClipRegion();
    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            if (surface.At(x, y) != White) ++inked;
    EXPECT_GT(inked, 10);
    EXPECT_TRUE(surface.AllOf(TRect{30, 0, 60, 20}, White));
    // With clDefault the fill uses the brush as it stands. Red proves that the choice made before
    // the text call survived it.
    canvas->FillWithColor(TRect{56, 0, 60, 4}, clDefault);
    EXPECT_TRUE(surface.AllOf(TRect{56, 0, 60, 4}, RGB(255, 0, 0)));
    EXPECT_EQ(canvas->StateStackDepth(), 0);
}

TEST_F(PainterPixelsTest, CellContentFillsAndWritesInItsColours) {
    CanvasSurface none(40, 20), written(40, 20);
    // The two calls differ only in the text colour, so a difference in the result comes from the
    // text.
    for (CanvasSurface* s : {&none, &written})
        Base()->PaintCellContent(s->canvas(), TRect{0, 0, 40, 20}, TRect{2, 2, 38, 18}, cxbsNormal, taCenter, vaCenter,
                                 false, false, "WWW", nullptr, s == &none ? clcxNone : clBlack, clRed);
    // With clcxNone as the text colour the background is still filled, but no glyph appears.
    EXPECT_TRUE(none.AllOf(TRect{0, 0, 40, 20}, RGB(255, 0, 0)));
    EXPECT_FALSE(written.AllOf(TRect{0, 0, 40, 20}, RGB(255, 0, 0)));
    // A callback that paints the background itself keeps the fill away.
    CanvasSurface custom(40, 20);
    int calls = 0;
    Base()->PaintCellContent(custom.canvas(), TRect{0, 0, 40, 20}, TRect{2, 2, 38, 18}, cxbsNormal, taLeftJustify,
                             vaTop, false, false, "", nullptr, clBlack, clRed,
                             [&](TcxCanvas*, const TRect& bounds) {
                                 ++calls;
                                 // True tells the painter that the background is done. Comparing
                                 // with 40 also checks that the callback gets the outer bounds and
                                 // not the text rectangle, whose right edge is 38.
                                 return bounds.Right == 40;
                             });
    EXPECT_EQ(calls, 1);
    // The text is empty and the callback paints nothing, so a red pixel here could only come from
    // the fill that must be skipped.
    EXPECT_TRUE(custom.AllOf(TRect{0, 0, 40, 20}, White));
}

// The black pixels turned half round inside a w x h area.
std::vector<TPoint> HalfTurn(std::vector<TPoint> points, int w, int h) {
    // In a 21 by 21 area (0, 0) goes to (20, 20). The list is a copy, so the caller's points stay
    // as they are.
    for (TPoint& p : points) p = TPoint{w - 1 - p.X, h - 1 - p.Y};
    // The turn reverses the order of the points; sorting by row and then column gives back the
    // order of PixelsOf, so the vectors can be compared.
    std::sort(points.begin(), points.end(), [](TPoint a, TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    return points;
}

TEST_F(PainterPixelsTest, ChevronButtonsTurnTheirMarkTowardsThePointing) {
    std::vector<TPoint> marks[4];
    // The arrow value is also the index into marks, so the values from apUp to apRight must stay
    // within 0 to 3 and follow one another.
    for (int pointing = apUp; pointing <= apRight; ++pointing) {
        // An odd size has a true centre pixel, (10, 10), so a half turn maps the area exactly onto
        // itself.
        CanvasSurface surface(21, 21);
        Flat()->PaintExpandChevronButton(surface.canvas(), TRect{0, 0, 21, 21}, cxbsNormal, true,
                                         static_cast<TcxArrowPointing>(pointing));
        marks[pointing] = PixelsOf(surface, Black);
        // An empty mark would equal its own half turn, so it must stop the test before the
        // comparisons.
        ASSERT_FALSE(marks[pointing].empty()) << pointing;
    }
    EXPECT_EQ(marks[apDown], HalfTurn(marks[apUp], 21, 21));
    EXPECT_EQ(marks[apLeft], HalfTurn(marks[apRight], 21, 21));
    // Half turns alone would also hold if sideways buttons drew the upright mark, so the two
    // directions are compared as well.
    EXPECT_NE(marks[apLeft], marks[apUp]);
    // Expanded chevrons point up: the mark's topmost pixel is near the
    // middle column.
    EXPECT_NEAR(marks[apUp].front().X, 10, 3);
}

TEST_F(PainterPixelsTest, SizeGripsAreTurnedToTheirCorner) {
    // The grip's lines are in the button shadow colour.
    auto darkIn = [](const CanvasSurface& s, const TRect& quarter) {
        // Counts inside one quarter only; right and bottom are exclusive, so the four quarters do
        // not share pixels.
        int dark = 0;
        for (int y = quarter.Top; y < quarter.Bottom; ++y)
            for (int x = quarter.Left; x < quarter.Right; ++x)
                if (s.At(x, y) == Sys(COLOR_BTNSHADOW)) ++dark;
        return dark;
    };
    const TRect topLeft{0, 0, 8, 8}, topRight{8, 0, 16, 8}, bottomLeft{0, 8, 8, 16}, bottomRight{8, 8, 16, 16};
    // Sets the meaning of the corner number: 0 top left, 1 top right, 2 bottom left, 3 bottom
    // right.
    const TRect expected[4] = {topLeft, topRight, bottomLeft, bottomRight};
    for (int corner = 0; corner < 4; ++corner) {
        CanvasSurface surface(16, 16);
        Base()->PaintSizeGrip(surface.canvas(), TRect{0, 0, 16, 16}, clWhite, corner);
        for (const TRect& quarter : {topLeft, topRight, bottomLeft, bottomRight}) {
            if (quarter == expected[corner]) {
                // More than 4 dark pixels are asked for, so a stray dot does not count as a grip.
                EXPECT_GT(darkIn(surface, quarter), 4) << "corner " << corner;
            }
        }
        // 3 - corner is the quarter diagonally opposite: 0 pairs with 3 and 1 with 2. The grip's
        // own corner must be the darker of the two; the neighbouring quarters are not constrained.
        EXPECT_GT(darkIn(surface, expected[corner]), darkIn(surface, expected[3 - corner])) << "corner " << corner;
    }
}

}  // namespace
}  // namespace foundation::testing
