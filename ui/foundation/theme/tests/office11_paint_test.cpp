// Gradients, grip dots, size grips, selection frames and arrows of the
// Office 11 look, drawn on memory bitmaps; the showcase is written as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/base/intmath.h"
#include "platform/gdi/codecs.h"
#include "platform/forms/bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/office11_paint.h"
#include "ui/foundation/theme/tests/recording_theme_provider.h"

namespace foundation::testing {
namespace {

using namespace platform;

// Red runs from 0 to 255 between these two colours, so 256 steps give 256 different colours and no
// two neighbouring bands look the same.
constexpr TColor Navy = static_cast<TColor>(RGB(0, 0, 128));
constexpr TColor Sand = static_cast<TColor>(RGB(255, 230, 180));
// Differs from both gradient colours, so a pixel that is still white was not painted.
constexpr COLORREF Paper = RGB(255, 255, 255);

// A white 32-bit surface of the given size.
class Surface {
public:
    // The previously selected bitmap is kept for the destructor. The surface is filled at once,
    // because the tests tell untouched pixels by their white.
    Surface(int width, int height) : dc(CreateCompatibleDC(nullptr)) {
        bitmap = CreateCompatibleBitmap(nullptr, width, height);
        old = SelectObject(dc, bitmap);
        FillRectSolid(dc, TRect{0, 0, width, height}, static_cast<TColor>(Paper));
    }
    ~Surface() {
        // The bitmap has to leave the DC before it is deleted, so the old one is selected back
        // first and the DC goes last.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    // The end position is excluded, as with the right edge of a rectangle.
    std::vector<COLORREF> Row(int y, int from, int to) const {
        std::vector<COLORREF> row;
        for (int x = from; x < to; ++x) row.push_back(At(x, y));
        return row;
    }
    std::vector<COLORREF> Column(int x, int from, int to) const {
        std::vector<COLORREF> column;
        for (int y = from; y < to; ++y) column.push_back(At(x, y));
        return column;
    }
    HDC dc;

private:
    HBITMAP bitmap;
    HGDIOBJ old;
};

// Widths of the runs of equal colour.
std::vector<int> Runs(const std::vector<COLORREF>& line) {
    // Each change of colour starts a new run, so A A B gives 2, 1 and an empty line gives no runs.
    // Neighbouring bands of equal colour would count as one.
    std::vector<int> runs;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The test for the first element must come first; it keeps line[i - 1] from reading before
        // the start and makes sure a run exists before it is lengthened.
        if (i == 0 || line[i] != line[i - 1])
            runs.push_back(1);
        else
            ++runs.back();
    }
    return runs;
}

// Nothing binds GradientFill here, so PaintGradientRect takes the software path.
TEST_F(ThemeTest, TheSoftwareGradientPaintsOneBandPerPixelUpTo256Bands) {
    const struct {
        int extent;
        std::size_t bands;
    } cases[] = {{10, 10}, {256, 256}, {1000, 256}, {2, 2}};
    for (const auto& c : cases) {
        Surface surface(c.extent, 3);
        PaintGradientRect(surface.dc, TRect{0, 0, c.extent, 3}, Navy, true, Sand);
        const std::vector<COLORREF> row = surface.Row(1, 0, c.extent);
        const std::vector<int> runs = Runs(row);
        EXPECT_EQ(runs.size(), c.bands) << c.extent;
        // When the extent is no multiple of the bands, two widths occur. For 1000 pixels in 256
        // bands they are 1000 / 256 = 3 and (1000 + 255) / 256 = 4. For 10 pixels both formulas
        // give 1.
        for (int width : runs) EXPECT_TRUE(width == c.extent / static_cast<int>(c.bands) || width == (c.extent + 255) / 256)
            << c.extent;
        EXPECT_EQ(row.front(), ColorToRGB(Navy)) << c.extent;
        EXPECT_EQ(row.back(), ColorToRGB(Sand)) << c.extent;
        // Up to 256 pixels each position has a step of its own, so the painted pixel can be
        // compared directly with the computed colour; every seventh is sampled.
        if (c.extent <= 256) {
            for (int x = 0; x < c.extent; x += 7)
                EXPECT_EQ(row[x], GradientColorAt(TRect{0, 0, c.extent, 3}, x, Navy, true, Sand)) << c.extent << " at " << x;
        }
    }
}

// The rectangle is two pixels wide but one high, and the gradient runs downward, so its extent is
// 1. Steps counted from first to last pixel would divide by 0 there; the first colour is used
// instead.
TEST_F(ThemeTest, AOnePixelGradientHasTheFirstColour) {
    Surface surface(4, 4);
    PaintGradientRect(surface.dc, TRect{1, 1, 3, 2}, Navy, false, Sand);
    EXPECT_EQ(surface.At(1, 1), ColorToRGB(Navy));
    EXPECT_EQ(surface.At(2, 1), ColorToRGB(Navy));
    EXPECT_EQ(surface.At(1, 2), Paper);
    EXPECT_EQ(GradientColorAt(TRect{0, 0, 1, 1}, 0, Navy, true, Sand), ColorToRGB(Navy));
    // The colour function still answers for a width of 0, while painting such a rectangle touches
    // no pixel.
    EXPECT_EQ(GradientColorAt(TRect{0, 0, 0, 5}, 0, Navy, true, Sand), ColorToRGB(Navy));
    PaintGradientRect(surface.dc, TRect{0, 0, 0, 4}, Navy, true, Sand);
    EXPECT_EQ(surface.At(0, 0), Paper);
}

// The largest difference over the three channels. For (90, 120, 200) and (91, 120, 198) it is 2.
int ChannelDistance(COLORREF a, COLORREF b) {
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

TEST_F(ThemeTest, TheSystemGradientAndTheSoftwareOneAgree) {
    // Over 200 pixels a channel changes by less than one step per pixel, so
    // the two interpolations differ by rounding only.
    const TColor from = static_cast<TColor>(RGB(90, 120, 200));
    const TColor to = static_cast<TColor>(RGB(130, 100, 160));
    for (bool horizontal : {true, false}) {
        const TRect rect = horizontal ? TRect{0, 0, 200, 2} : TRect{0, 0, 2, 200};
        Surface software(200, 200);
        // This has to be painted before GradientFill is bound, as PaintGradientRect prefers the
        // system's function once it is there.
        PaintGradientRect(software.dc, rect, from, horizontal, to);
        // Binding succeeds only when the system reports the function, so its presence is set
        // first. Without the assertion that it is bound, two software gradients could be compared
        // with each other and agree trivially.
        SetOptionalFunctionPresent("GradientFill", true);
        BindGradientFill();
        ASSERT_TRUE(GradientFillBound());
        Surface system(200, 200);
        PaintGradientRect(system.dc, rect, from, horizontal, to);
        // Unbinding within the loop gives the second direction a software gradient again.
        UnbindGradientFill();
        const auto a = horizontal ? software.Row(1, 0, 200) : software.Column(1, 0, 200);
        const auto b = horizontal ? system.Row(1, 0, 200) : system.Column(1, 0, 200);
        for (int i = 0; i < 200; ++i) EXPECT_LE(ChannelDistance(a[i], b[i]), 1) << horizontal << " at " << i;
        EXPECT_EQ(b.front(), ColorToRGB(from));
        // This is the first pixel beyond the two-pixel thickness of the rectangle: below it when
        // horizontal, to its right when vertical.
        EXPECT_EQ(system.At(horizontal ? 1 : 2, horizontal ? 2 : 1), Paper);
    }
}

// The palette is recalculated first because the middle percentage comes from it. The middle colour
// is expected on the line at half the extent, here 20 / 2 = 10.
TEST_F(ThemeTest, TheOffice11GradientMeetsInTheMiddleColour) {
    RecalcOffice11Colors();
    const int k = Office11GradientMidPercent();
    Surface surface(20, 40);
    FillOffice11Gradient(surface.dc, TRect{0, 0, 3, 20}, Navy, false, Sand);
    const COLORREF c1 = ColorToRGB(Navy), c2 = ColorToRGB(Sand);
    // The percentage is taken of half the distance between the colours: 100 would be their
    // average. With 75, red from 0 to 255 gives 0 + 255 * 75 / 200 = 95.6, rounded to 96, closer
    // to the first colour.
    auto middle = [&](int a, int b) { return a - MulDiv(a - b, k, 200); };
    EXPECT_EQ(surface.At(1, 10), RGB(middle(GetRValue(c1), GetRValue(c2)), middle(GetGValue(c1), GetGValue(c2)),
                                     middle(GetBValue(c1), GetBValue(c2))));
    EXPECT_EQ(surface.At(1, 0), c1);
    EXPECT_EQ(surface.At(1, 19), c2);
    EXPECT_EQ(surface.At(1, 20), Paper);

    // A single pixel has no room for two segments and takes the first colour. The rectangle after
    // it has equal left and right edges and must paint nothing.
    FillOffice11Gradient(surface.dc, TRect{10, 0, 11, 1}, Navy, true, Sand);
    EXPECT_EQ(surface.At(10, 0), c1);
    EXPECT_EQ(surface.At(11, 0), Paper);
    FillOffice11Gradient(surface.dc, TRect{10, 5, 10, 9}, Navy, true, Sand);
    EXPECT_EQ(surface.At(10, 5), Paper);
    FillOffice11Gradient(surface.dc, TRect{12, 30, 20, 40}, Sand, true, Sand);
    EXPECT_EQ(surface.At(19, 39), c2);
}

// The gradients draw their lines with the DC's own brush: a caller's
// colour for that brush is there again when they return.
TEST_F(ThemeTest, GradientsLeaveTheDCsOwnBrushColourAsTheyFoundIt) {
    const COLORREF callers = RGB(1, 2, 3);
    const struct {
        const char* name;
        // Both gradient functions share this signature, so one loop can run them through a
        // pointer.
        void (*paint)(HDC dc, const TRect& rect, TColor from, bool horizontal, TColor to);
    } cases[] = {{"Office 11", &FillOffice11Gradient}, {"software", &PaintGradientRect}};
    for (const auto& c : cases)
        for (bool horizontal : {true, false}) {
            Surface surface(30, 30);
            SetDCBrushColor(surface.dc, callers);
            c.paint(surface.dc, TRect{0, 0, 24, 24}, Navy, horizontal, Sand);
            EXPECT_EQ(GetDCBrushColor(surface.dc), callers) << c.name << " " << horizontal;
            // Lies outside the 24 by 24 gradient, on pixels that are still white. Filling it
            // proves that the stock DC brush really paints in the caller's colour, beyond what the
            // getter reports.
            const TRect after{26, 26, 28, 28};
            FillRect(surface.dc, &after, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
            EXPECT_EQ(surface.At(27, 27), callers) << c.name << " " << horizontal;
            // Makes sure the gradient was painted at all; a function that did nothing would also
            // leave the brush colour alone.
            EXPECT_EQ(surface.At(0, 0), ColorToRGB(Navy)) << c.name << " " << horizontal;
        }
}

TEST_F(ThemeTest, ArrowsSizeThemselvesFromTheRectangle) {
    // One pixel more can raise the size by two: heights 20 and 21 give 6 and 8 when pointing
    // right, widths 20 and 21 give 5 and 7 when pointing down. The 4 by 4 rectangles end at the
    // minimum of 3.
    const struct {
        TRect rect;
        bool downward;
        int size;
    } cases[] = {
        {{0, 0, 30, 20}, false, 6}, {{0, 0, 30, 21}, false, 8}, {{0, 0, 20, 40}, true, 5},
        {{0, 0, 21, 40}, true, 7},  {{0, 0, 4, 4}, true, 3},    {{0, 0, 4, 4}, false, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(Office11ArrowAutoSize(c.rect, c.downward), c.size);
}

// A size of 4 means four rows narrowing from 2 * 4 - 1 = 7 pixels to 1. Centring gives left (16 -
// 7) / 2 = 4 and top (16 - 4) / 2 = 6.
TEST_F(ThemeTest, ADownwardArrowIsATriangleCentredInItsRectangle) {
    AddOffice11ColorsUser();
    Surface surface(16, 16);
    Office11ArrowOfSize(surface.dc, TRect{0, 0, 16, 16}, true, 4, true, false);
    const COLORREF arrow = Office11Colors(Office11ArrowColor);
    // Top-left (4, 6), width 7, point at (7, 9).
    EXPECT_EQ(surface.Row(6, 3, 12),
              (std::vector<COLORREF>{Paper, arrow, arrow, arrow, arrow, arrow, arrow, arrow, Paper}));
    EXPECT_EQ(surface.At(7, 9), arrow);
    EXPECT_EQ(surface.At(6, 9), Paper);
    EXPECT_EQ(surface.At(7, 10), Paper);

    // Drawn over the first arrow at the same place, so the point must change to the disabled
    // colour.
    Office11ArrowOfSize(surface.dc, TRect{0, 0, 16, 16}, true, 4, false, false);
    EXPECT_EQ(surface.At(7, 9), Office11Colors(Office11DisabledArrowColor));
}

TEST_F(ThemeTest, GripDotsFillCellsOfFourPixelsCentredAlongTheRun) {
    AddOffice11ColorsUser();
    const COLORREF dark = Office11Colors(Office11GripDarkColor);
    Surface surface(20, 20);
    // A red ground keeps the light dots from being mistaken for the white of a fresh surface.
    FillRectSolid(surface.dc, TRect{0, 0, 20, 20}, static_cast<TColor>(RGB(200, 0, 0)));
    Office11PaintGripDots(surface.dc, TRect{2, 0, 6, 14}, true);
    // 14 mod 4 = 2: the column starts one pixel down and holds three cells.
    std::set<int> darkRows;
    // Column 2 is the left edge of the dots, where the dark ones begin. Two dark rows in each cell
    // of four give the pairs expected below.
    for (int y = 0; y < 20; ++y)
        if (surface.At(2, y) == dark) darkRows.insert(y);
    EXPECT_EQ(darkRows, (std::set<int>{1, 2, 5, 6, 9, 10}));
    EXPECT_EQ(surface.At(4, 3), Office11Colors(Office11GripLightColor));

    // The length of 2 holds no whole cell of four pixels, yet one is still painted.
    Surface tiny(8, 8);
    Office11PaintGripDots(tiny.dc, TRect{0, 0, 2, 2}, false);
    // 2 mod 4 = 2 moves the one cell a pixel to the right.
    EXPECT_EQ(tiny.At(1, 0), dark) << "at least one cell";
    EXPECT_EQ(tiny.At(0, 0), Paper);
}

// The dots stand 4 pixels apart in rows of one, two and three, lined up on the right side.
TEST_F(ThemeTest, TheSizeGripIsAStaircaseOfDots) {
    AddOffice11ColorsUser();
    Surface surface(20, 20);
    // Black is passed for the dark dots so that they can be found by colour; the light colour is
    // left to its default.
    Office11PaintSizeGrip(surface.dc, TRect{0, 0, 20, 20}, static_cast<TColor>(RGB(0, 0, 0)));
    std::vector<std::pair<int, int>> dots;
    // A black pixel without black to its left or above is the top-left corner of a dot, so each
    // dot is counted once. The scan goes row by row, which fixes the order of the expected list.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (surface.At(x, y) == RGB(0, 0, 0) && (x == 0 || surface.At(x - 1, y) != RGB(0, 0, 0)) &&
                (y == 0 || surface.At(x, y - 1) != RGB(0, 0, 0)))
                dots.emplace_back(x, y);
    EXPECT_EQ(dots, (std::vector<std::pair<int, int>>{{16, 9}, {12, 13}, {16, 13}, {8, 17}, {12, 17}, {16, 17}}));
}

TEST_F(ThemeTest, TheSelectionFrameUsesTheHighlightTextOnABlackFace) {
    provider.colorName = u"HomeStead";
    UseProvider(&provider);
    AddOffice11ColorsUser();
    Surface surface(10, 10);
    // The frame covers the edge only: the left column changes while the centre stays white.
    FrameSelectedRectOffice11(surface.dc, TRect{0, 0, 10, 10});
    EXPECT_EQ(surface.At(0, 5), RGB(63, 93, 56));
    EXPECT_EQ(surface.At(5, 5), Paper);
    // The palette is not recalculated after this change, so the frame has to look at the button
    // face when it is drawn. Pixel (9, 9) is the last one inside the rectangle, which shows that
    // the frame reaches its right and bottom edges.
    const int face[] = {COLOR_BTNFACE, COLOR_HIGHLIGHTTEXT};
    const COLORREF values[] = {RGB(0, 0, 0), RGB(0, 255, 0)};
    SetSysColors(2, face, values);
    FrameSelectedRectOffice11(surface.dc, TRect{0, 0, 10, 10});
    EXPECT_EQ(surface.At(9, 9), RGB(0, 255, 0));
}

// Each scheme gets a panel 130 pixels wide with a margin of 5 around the drawings. Panel 2 starts
// at 260 and its content at 265. No pixels are compared; the test fails only if the picture cannot
// be written.
TEST_F(ThemeTest, ShowcaseOfTheOffice11PrimitivesForEachScheme) {
    Surface surface(4 * 130, 120);
    UseProvider(&provider);
    const std::u16string colours[] = {u"", u"NormalColor", u"HomeStead", u"Metallic"};
    for (int scheme = 0; scheme < 4; ++scheme) {
        provider.colorName = colours[scheme];
        // The colour name has changed without a restart, so the palette must be recalculated
        // before anything is drawn.
        RecalcOffice11Colors();
        AddOffice11ColorsUser();
        const int left = scheme * 130 + 5;
        FillRectSolid(surface.dc, TRect{left - 5, 0, left + 125, 120},
                      static_cast<TColor>(Office11Colors(Office11ButtonColor)));
        FillOffice11Gradient(surface.dc, TRect{left, 5, left + 120, 30},
                             static_cast<TColor>(Office11Colors(Office11LightFaceColor)), false,
                             static_cast<TColor>(Office11Colors(Office11DarkFaceColor)));
        // Dots and arrow come after the gradient because they are drawn on top of it.
        Office11PaintGripDots(surface.dc, TRect{left + 2, 7, left + 6, 28}, true);
        Office11ArrowAutoSized(surface.dc, TRect{left + 100, 5, left + 120, 30}, true, true, false);
        PaintGradientRect(surface.dc, TRect{left, 35, left + 120, 55}, static_cast<TColor>(Office11Colors(Office11HotColor)),
                          true, static_cast<TColor>(Office11Colors(Office11PressedColor)));
        FrameSelectedRectOffice11(surface.dc, TRect{left, 35, left + 120, 55});
        FillOffice11Gradient(surface.dc, TRect{left, 60, left + 120, 85},
                             static_cast<TColor>(Office11Colors(Office11PaleFaceColor)), true,
                             static_cast<TColor>(Office11Colors(Office11MidColor)));
        Office11ArrowAutoSized(surface.dc, TRect{left + 50, 60, left + 70, 85}, false, false, false);
        Office11PaintSizeGrip(surface.dc, TRect{left, 90, left + 120, 115});
        // Balances the user added in this pass, so that no brushes or pictures are carried over to
        // the next scheme.
        RemoveOffice11ColorsUser();
    }
    EXPECT_TRUE(SaveDCPNG(surface.dc, std::string(THEME_TEST_OUTPUT_DIR) + "/office11_primitives.png"));
}

TEST_F(ThemeTest, ThePicturesOfTheSetEnlarged) {
    provider.colorName = u"HomeStead";
    UseProvider(&provider);
    AddOffice11ColorsUser();
    Surface surface(3 * 100, 100);
    TBitmap* pictures[] = {Office11SubMenuExpandBitmap(), Office11ExpandButtonMinusBitmap(),
                           Office11ExpandButtonPlusBitmap()};
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(pictures[i]->Empty());
        // Enlarges eight times: an 11-pixel button becomes 88 wide and fits its 100-pixel column
        // after the offset of 5.
        StretchBlt(surface.dc, i * 100 + 5, 5, pictures[i]->Width() * 8, pictures[i]->Height() * 8,
                   pictures[i]->Canvas()->Handle(), 0, 0, pictures[i]->Width(), pictures[i]->Height(), SRCCOPY);
    }
    EXPECT_TRUE(SaveDCPNG(surface.dc, std::string(THEME_TEST_OUTPUT_DIR) + "/office11_pictures.png"));
}

}  // namespace
}  // namespace foundation::testing
