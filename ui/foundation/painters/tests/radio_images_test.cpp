// The radio-button images: measuring the system radio, the pixel-class
// pattern, the colour maps and drawing.
#include <gtest/gtest.h>

#include <set>

#include "platform/forms/color_names.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/painters/radio_images.h"
#include "ui/foundation/painters/tests/painter_test_support.h"

namespace foundation::testing {
namespace {

using namespace platform;

using RadioImagesTest = PainterTest;

// Tests the shared radio-button image list from measurement to finished picture. The system's
// radio is measured into a radio and a dot rectangle, these give a pattern that assigns a class to
// each pixel, and a colour map per combination of state, check mark, look and two flags turns the
// pattern into an image. The tests therefore look up a pixel's class first and then compare the
// colour drawn there. The helper here tells whether a pixel lies on the line from the top right to
// the bottom left corner, by cross-multiplying instead of dividing.
bool OnAntiDiagonal(int x, int y, TSize size) {
    return (size.cy - 1) * (size.cx - x - 1) == y * (size.cx - 1);
}

TEST_F(RadioImagesTest, OurSystemRadioMeasuresToARadioWithADotInside) {
    TcxRadioButtonImageList* radios = RadioButtonImages();
    const TSize size = radios->ImageSize();
    EXPECT_GE(size.cx, 8);
    EXPECT_GE(size.cy, 8);
    // The radio is cut out of a check-box-sized glyph, so it cannot be wider than one.
    EXPECT_LE(size.cx, CheckBoxGlyphSize);
    const TRect radio = radios->RadioRect(), dot = radios->DotRect();
    EXPECT_EQ(radio.Right - radio.Left, size.cx);
    EXPECT_GT(dot.Right - dot.Left, 1);
    EXPECT_GT(dot.Bottom - dot.Top, 1);
    EXPECT_LT(dot.Right - dot.Left, size.cx / 2);
    // Two pixels on each side leave room for the outer and the inner ring between the radio's edge
    // and its dot.
    EXPECT_GE(dot.Left, radio.Left + 2);
    EXPECT_LE(dot.Right, radio.Right - 2);
    EXPECT_GE(dot.Top, radio.Top + 2);
    EXPECT_LE(dot.Bottom, radio.Bottom - 2);
}

TEST_F(RadioImagesTest, MeasuringFallsBackWhenTheSystemDrawsNothingUseful) {
    const TSize cell{13, 13};
    Surface white(13, 13);
    // A mask that drew nothing black: the whole cell.
    const TRect radio = MeasureRadioRect(white.dc, cell);
    EXPECT_EQ(radio, (TRect{0, 0, 13, 13}));
    // The middle pixel is not the dot colour: a centred third.
    EXPECT_EQ(MeasureRadioDot(white.dc, cell, radio, RGB(0, 0, 0)), (TRect{4, 4, 8, 8}));
    // Every pixel is the dot colour: the walks stop at the cell's edges.
    Surface black(13, 13);
    black.Fill(RGB(0, 0, 0));
    // With no differently coloured pixel to end the search, only the bounds check keeps it inside
    // the 13-pixel cell.
    EXPECT_EQ(MeasureRadioDot(black.dc, cell, radio, RGB(0, 0, 0)), (TRect{0, 0, 13, 13}));
    // A degenerate radio still gives a pattern of its size.
    const std::vector<std::uint8_t> tiny = BuildRadioPattern(TSize{1, 1}, TRect{0, 0, 1, 1});
    EXPECT_EQ(tiny.size(), 1u);
}

TEST_F(RadioImagesTest, RingPixelsOnTheAntiDiagonalFollowTheirRules) {
    TcxRadioButtonImageList* radios = RadioButtonImages();
    const TSize size = radios->ImageSize();
    std::set<int> classes;
    int onDiagonal = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            const int c = radios->PatternAt(x, y);
            classes.insert(c);
            // Comparing the two products places a pixel relative to the anti-diagonal. For a 13 by
            // 13 image, (0,0) gives 144 against 0 and lies above it, (12,12) gives 0 against 144
            // and lies below, and (12,0) gives 0 for both and lies on it.
            const long long a = static_cast<long long>(size.cy - 1) * (size.cx - x - 1);
            const long long b = static_cast<long long>(y) * (size.cx - 1);
            if (c == rpcOuterUpperLeft || c == rpcOuterLowerRight) {
                // In the outer ring a pixel exactly on the line belongs to the upper left part.
                EXPECT_EQ(c == rpcOuterLowerRight, a < b) << x << "," << y;
            }
            if (c == rpcInnerUpperLeft || c == rpcInnerLowerRight) {
                // In the inner ring the line itself is shared out: its right half goes to the
                // lower right part. With a width of 13 the limit is 13 / 2 - 1 = 5, so x from 6
                // upwards counts as lower.
                const bool lower = a < b || (a == b && x > size.cx / 2 - 1);
                EXPECT_EQ(c == rpcInnerLowerRight, lower) << x << "," << y;
            }
            if (OnAntiDiagonal(x, y, size) && c != rpcBody && c != rpcDot) ++onDiagonal;
        }
    // All seven classes must occur; a missing one would mean that a ring, the body or the dot had
    // vanished from the pattern.
    EXPECT_EQ(classes, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_GE(onDiagonal, 4);  // both rings cross it twice
    // The corners are outside; the middle is the dot.
    EXPECT_EQ(radios->PatternAt(0, 0), rpcOutside);
    EXPECT_EQ(radios->PatternAt(size.cx / 2, size.cy / 2), rpcDot);
}

TEST_F(RadioImagesTest, AllImagesAreBuiltOnceAndEachCombinationHasItsOwn) {
    TcxRadioButtonImageList* radios = RadioButtonImages();
    EXPECT_EQ(radios->ImageCount(), RadioImageCount);
    std::set<int> positions;
    for (int e2 = 0; e2 <= 1; ++e2)
        for (int e1 = 0; e1 <= 1; ++e1)
            for (int kind = 0; kind < 4; ++kind)
                for (int checked = 0; checked <= 1; ++checked)
                    for (int state = cxbsNormal; state <= cxbsDisabled; ++state)
                        positions.insert(RadioImageMapIndex(static_cast<TcxButtonState>(state), checked,
                                                            static_cast<TcxLookAndFeelKind>(kind), e1, e2));
    // Two flags, four looks, two check values and four states make 2 * 2 * 4 * 2 * 4 = 128. That
    // many distinct positions running from 0 to 127 leave neither gaps nor collisions.
    EXPECT_EQ(positions.size(), 128u);
    EXPECT_EQ(*positions.begin(), 0);
    EXPECT_EQ(*positions.rbegin(), 127);
    const int builds = radios->BuildCount();
    Surface surface(20, 20);
    // Repeated drawing must use the images already built, so the build count stays where it was.
    for (int i = 0; i < 50; ++i) radios->DrawOnDC(surface.dc, 0, 0, cxbsHot, true, false, clWhite, lfUltraFlat, false);
    EXPECT_EQ(radios->BuildCount(), builds);
    EXPECT_EQ(RadioButtonImages(), radios);
}

// The colour each pixel class shows in a drawn image.
std::map<int, COLORREF> ClassColours(TcxRadioButtonImageList* radios, const Surface& surface) {
    // Maps a class to the colour of its first pixel and checks the later pixels of that class
    // against it. The image must have been drawn at the surface's origin, because pattern and
    // surface share coordinates here.
    std::map<int, COLORREF> colours;
    const TSize size = radios->ImageSize();
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            const int c = radios->PatternAt(x, y);
            // Pixels outside the radio show the background, not a colour from the map.
            if (c == rpcOutside) continue;
            // Emplace leaves an existing entry alone, so the iterator refers to the first colour
            // seen for the class.
            auto [it, inserted] = colours.emplace(c, surface.At(x, y));
            EXPECT_EQ(it->second, surface.At(x, y)) << "class " << c << " at " << x << "," << y;
        }
    return colours;
}

TEST_F(RadioImagesTest, ImagesAreColouredByTheirMaps) {
    TcxRadioButtonImageList* radios = RadioButtonImages();
    // One drawing and the colour expected for each class inside the radio. In the unchecked cases
    // the dot is expected in the body's colour, which is how it disappears.
    struct Case {
        TcxLookAndFeelKind kind;
        TcxButtonState state;
        bool checked, e1, e2;
        COLORREF outerUL, outerLR, innerUL, innerLR, body, dot;
    } cases[] = {
        {lfStandard, cxbsNormal, true, false, false, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT),
         GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_WINDOW),
         GetSysColor(COLOR_WINDOWTEXT)},
        {lfFlat, cxbsPressed, false, false, false, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT),
         GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNFACE),
         GetSysColor(COLOR_BTNFACE)},
        {lfUltraFlat, cxbsHot, true, false, false, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHT),
         ColorToRGB(SystemLightColor2()), ColorToRGB(SystemLightColor2()), ColorToRGB(SystemLightColor2()),
         GetSysColor(COLOR_WINDOWTEXT)},
        {lfUltraFlat, cxbsDisabled, true, true, false, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW),
         GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE),
         GetSysColor(COLOR_BTNSHADOW)},
        {lfUltraFlat, cxbsNormal, false, true, false, GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHT),
         GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)},
    };
    for (const Case& c : cases) {
        Surface surface(20, 20);
        // The second flag comes before the background and the first one last, so the order differs
        // from that of the case's fields.
        radios->DrawOnDC(surface.dc, 0, 0, c.state, c.checked, c.e2, clWhite, c.kind, c.e1);
        std::map<int, COLORREF> colours = ClassColours(radios, surface);
        EXPECT_EQ(colours[rpcOuterUpperLeft], c.outerUL) << c.kind << "/" << c.state;
        EXPECT_EQ(colours[rpcOuterLowerRight], c.outerLR) << c.kind << "/" << c.state;
        EXPECT_EQ(colours[rpcInnerUpperLeft], c.innerUL) << c.kind << "/" << c.state;
        EXPECT_EQ(colours[rpcInnerLowerRight], c.innerLR) << c.kind << "/" << c.state;
        EXPECT_EQ(colours[rpcBody], c.body) << c.kind << "/" << c.state;
        EXPECT_EQ(colours[rpcDot], c.dot) << c.kind << "/" << c.state;
    }
}

TEST_F(RadioImagesTest, TheDefaultStateDrawsAsNormal) {
    TcxRadioButtonImageList* radios = RadioButtonImages();
    Surface normal(20, 20), byDefault(20, 20);
    radios->DrawOnDC(normal.dc, 0, 0, cxbsNormal, true, false, clWhite, lfFlat, false);
    // The default state is not among the 128 mapped positions, so it has to borrow the image of
    // the normal state.
    radios->DrawOnDC(byDefault.dc, 0, 0, cxbsDefault, true, false, clWhite, lfFlat, false);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(normal.At(x, y), byDefault.At(x, y)) << x << "," << y;
}

TEST_F(RadioImagesTest, TheDefaultBackgroundKeepsTheCornersAnyOtherPaintsThem) {
    TcxRadioButtonImageList* radios = RadioButtonImages();
    const TSize size = radios->ImageSize();
    Surface kept(20, 20), painted(20, 20);
    // Red is neither the requested background nor expected from the image, so a pixel that is
    // still red was left untouched.
    kept.Fill(RGB(255, 0, 0));
    painted.Fill(RGB(255, 0, 0));
    radios->DrawOnDC(kept.dc, 2, 3, cxbsNormal, false, false, clDefault, lfStandard, false);
    radios->DrawOnDC(painted.dc, 2, 3, cxbsNormal, false, false, static_cast<TColor>(RGB(0, 128, 0)), lfStandard,
                     false);
    EXPECT_EQ(kept.At(2, 3), RGB(255, 0, 0));
    // The image starts at (2,3), so this is its top left corner, a pixel outside the round shape.
    EXPECT_EQ(painted.At(2, 3), RGB(0, 128, 0));
    EXPECT_EQ(painted.At(2 + size.cx - 1, 3 + size.cy - 1), RGB(0, 128, 0));
    EXPECT_EQ(painted.At(2 + size.cx, 3), RGB(255, 0, 0));  // nothing outside the image
    // Keeping the corners must not keep the whole surface: the middle is still painted.
    EXPECT_EQ(kept.At(2 + size.cx / 2, 3 + size.cy / 2), GetSysColor(COLOR_WINDOW));
}

TEST_F(RadioImagesTest, TheSheetOfAllImages) {
    TcxRadioButtonImageList* radios = RadioButtonImages();
    const TSize size = radios->ImageSize();
    // Two spare source pixels at a zoom of 4 leave 8 pixels between the enlarged images.
    const int zoom = 4, pitch = (size.cx + 2) * zoom;
    Surface sheet(16 * pitch, 8 * pitch);
    sheet.Fill(RGB(128, 128, 160));
    Surface one(size.cx, size.cy);
    for (int e = 0; e < 4; ++e)
        for (int kind = 0; kind < 4; ++kind)
            for (int checked = 0; checked <= 1; ++checked)
                for (int state = cxbsNormal; state <= cxbsDisabled; ++state) {
                    // Filled with the sheet's colour, since the default background leaves the
                    // corners as they are and they should blend in.
                    one.Fill(RGB(128, 128, 160));
                    radios->DrawOnDC(one.dc, 0, 0, static_cast<TcxButtonState>(state), checked, e >= 2, clDefault,
                                     static_cast<TcxLookAndFeelKind>(kind), e % 2);
                    // States count from 1, hence the subtraction. The last image has e = 3, kind
                    // 3, checked and state 4, which gives column 3 + 4 + 8 = 15 and row 3 + 4 = 7,
                    // the final cell of the 16 by 8 grid.
                    const int column = (state - 1) + 4 * checked + 8 * (e % 2);
                    const int row = kind + 4 * (e / 2);
                    StretchBlt(sheet.dc, column * pitch, row * pitch, size.cx * zoom, size.cy * zoom, one.dc, 0, 0,
                               size.cx, size.cy, SRCCOPY);
                }
    EXPECT_TRUE(sheet.Save("radio_images.png"));
}

}  // namespace
}  // namespace foundation::testing
