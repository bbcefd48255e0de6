// Element rendering by geometry and by pixel: frames by image index and
// state, nine parts with fitted margins, stretch, tile and no-resize, the
// gradient centre and its fallback, borders, glyph, the empty element, and
// the render caches (alpha pictures, reuse by size, eviction, and a fresh
// picture after the skin changed).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/skins/skin_rendering.h"
#include "ui/skins/skin_stream.h"
#include "skin_test_support.h"

namespace skins::testing {
namespace {

using namespace platform;

// Texture words are 0xAARRGGBB with full alpha. GetPixel and the TColor values in the tests hold
// red in the low byte instead, so 0x000000FF given to SetColor is red and is compared with
// RGB(255, 0, 0).
constexpr std::uint32_t Red = 0xFFFF0000u, Green = 0xFF00FF00u, Blue = 0xFF0000FFu, Black = 0xFF000000u;

// A bitmap that starts white, so a pixel that still reads white was not painted. The device
// context comes from the bitmap's own canvas, so callers use it without releasing it.
struct Surface {
    TBitmap bitmap;
    Surface(int w, int h) {
        bitmap.SetPixelFormat(pf32bit);
        bitmap.SetSize(w, h);
        TRect all{0, 0, w, h};
        FillRect(dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    HDC dc() { return bitmap.Canvas()->Handle(); }
    COLORREF at(int x, int y) { return GetPixel(dc(), x, y); }
    // The saved picture is for looking at; no expectation reads it back.
    void Save(const char* name) { SaveBitmapPNG(bitmap.Handle(), std::string(SKINS_TEST_OUTPUT_DIR) + "/" + name); }
};

// A w x h texture: the `margin`-wide corners red, the edges green, the
// centre blue (straight ARGB, top row first).
void NinePartTexture(TdxSkinImage& image, int w, int h, int margin) {
    foundation::TRGBColors pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With w = 6 and margin = 2, columns 0, 1, 4 and 5 count as edge and 2 and 3 as
            // middle. A pixel on an edge both ways is a corner, on an edge one way a side,
            // otherwise centre.
            const bool edgeX = x < margin || x >= w - margin, edgeY = y < margin || y >= h - margin;
            pixels[static_cast<std::size_t>(y) * w + x] = edgeX && edgeY ? Red : edgeX || edgeY ? Green : Blue;
        }
    image.Texture().SetImage(foundation::TdxGPImage::CreateFromBits(w, h, pixels, true));
    // The margins match the painted bands, so a probe's colour tells which of the nine parts was
    // drawn there.
    image.Margins().StoreRect({margin, margin, margin, margin});
}

// The element is created through the skin's group and no test deletes it; tests only change its
// properties. Its group is the first one, which other tests reach as Groups(0).
class SkinRenderingTest : public SkinTest {
protected:
    TdxSkin skin;
    TdxSkinElement* element = nullptr;
    void SetUp() override {
        SkinTest::SetUp();
        element = skin.AddGroup("Common")->AddElement("Button");
    }
};

// Frames are numbered image index times the count of stored states, plus the place of the state in
// the set. Two images of three states cut the 120 pixel height into six frames of 20.
TEST_F(SkinRenderingTest, FramesFollowImageIndexAndStateAndMissingStatesFallBack) {
    element->SetImageCount(2);
    TdxSkinImage& image = element->Image();
    image.SetStates(StateBit(esNormal) | StateBit(esHot) | StateBit(esPressed));
    image.SetImageLayout(ilVertical);
    FillTexture(image, 20, 120);
    EXPECT_EQ(element->FrameSize(), (TSize{20, 20}));
    // Image 1, third state: frame 1 * 3 + 2 = 5, so the top is 5 * 20 = 100.
    EXPECT_EQ(image.FrameRect(1, esPressed), (TRect{0, 100, 20, 120}));
    // Disabled is not in the set, so the first stored state of the same image serves: frame 1 * 3
    // + 0 = 3, top 60.
    EXPECT_EQ(image.FrameRect(1, esDisabled), (TRect{0, 60, 20, 80}));
    EXPECT_EQ(image.FrameRect(0, esHot), (TRect{0, 20, 20, 40}));
    image.SetImageLayout(ilHorizontal);
    // Across, 20 / 6 gives frames 3 wide and leaves two columns over. Frame 1 * 3 + 1 = 4 then
    // starts at 12.
    EXPECT_EQ(element->FrameSize(), (TSize{3, 120}));
    EXPECT_EQ(image.FrameRect(1, esHot), (TRect{12, 0, 15, 120}));
}

// Each axis is fitted by itself, and only when its two margins together exceed the target. In the
// first case 6 + 10 = 16 must fit in 8, giving 6 * 8 / 16 = 3 and 5. In the third the width 12
// just fits, while 10 + 3 = 13 in a height of 6 becomes 5 and 1, which still add up to 6. An empty
// target gives zero margins.
TEST_F(SkinRenderingTest, MarginsShrinkInProportionToFitTheTarget) {
    struct Case {
        TRect margins, target, fitted;
    } cases[] = {
        {{6, 0, 10, 0}, {0, 0, 8, 30}, {3, 0, 5, 0}},
        {{6, 10, 6, 3}, {0, 0, 34, 21}, {6, 10, 6, 3}},
        {{6, 10, 6, 3}, {0, 0, 12, 6}, {6, 5, 6, 1}},
        {{4, 4, 4, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitMarginsToRect(c.margins, c.target), c.fitted);
    // The parts run row by row from the top left, so 0 is a corner, 4 the centre and 8 the
    // opposite corner. The centre ends at 10 - 4 = 6 across and 10 - 5 = 5 down.
    const TdxSkinNineRects parts = CalcNinePartRects({0, 0, 10, 10}, {2, 3, 4, 5});
    EXPECT_EQ(parts[0], (TRect{0, 0, 2, 3}));
    EXPECT_EQ(parts[4], (TRect{2, 3, 6, 5}));
    EXPECT_EQ(parts[8], (TRect{6, 5, 10, 10}));
    // Margins wider than the rectangle collapse the centre and the edges.
    const TdxSkinNineRects collapsed = CalcNinePartRects({0, 0, 4, 4}, {3, 3, 3, 3});
    // The right side is 4 - 3 = 1, left of the left side at 3. The rectangle comes back inverted
    // rather than clamped, so code that uses the parts has to take right <= left as empty.
    EXPECT_EQ(collapsed[4], (TRect{3, 3, 1, 1}));
}

// Rectangles leave out their right and bottom sides: for a target ending at (40, 30) the last
// painted pixel is (39, 29), and (40, 30) itself must stay white. Every case also has at least one
// probe just outside what is drawn.
TEST_F(SkinRenderingTest, NinePartsStretchTileAndStayUnscaled) {
    NinePartTexture(element->Image(), 6, 6, 2);
    struct Case {
        TdxSkinStretchMode mode;
        TRect target;
        struct Probe {
            int x, y;
            COLORREF color;
        } probes[5];
    } cases[] = {
        {smStretch, {10, 10, 40, 30}, {{10, 10, RGB(255, 0, 0)}, {39, 29, RGB(255, 0, 0)}, {25, 10, RGB(0, 255, 0)},
                                       {25, 20, RGB(0, 0, 255)}, {9, 9, RGB(255, 255, 255)}}},
        {smTile, {10, 10, 40, 30}, {{11, 11, RGB(255, 0, 0)}, {38, 28, RGB(255, 0, 0)}, {11, 20, RGB(0, 255, 0)},
                                    {20, 20, RGB(0, 0, 255)}, {40, 30, RGB(255, 255, 255)}}},
        // Centred: the 6 x 6 frame at (22, 17).
        {smNoResize, {10, 10, 40, 30}, {{22, 17, RGB(255, 0, 0)}, {27, 22, RGB(255, 0, 0)}, {24, 17, RGB(0, 255, 0)},
                                        {24, 19, RGB(0, 0, 255)}, {21, 17, RGB(255, 255, 255)}}},
        // Margins wider than the target: only the corners are drawn.
        {smStretch, {10, 10, 14, 14}, {{10, 10, RGB(255, 0, 0)}, {13, 13, RGB(255, 0, 0)}, {11, 12, RGB(255, 0, 0)},
                                       {14, 14, RGB(255, 255, 255)}, {9, 10, RGB(255, 255, 255)}}},
    };
    // Room for the four cases side by side, 50 pixels each.
    Surface sheet(200, 40);
    int left = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        element->Image().SetStretch(c.mode);
        // A new white surface for each case keeps the picture of one mode from hiding what the
        // next fails to paint.
        Surface surface(50, 40);
        element->PaintElement(surface.dc(), c.target);
        for (const auto& probe : c.probes) EXPECT_EQ(surface.at(probe.x, probe.y), probe.color) << probe.x << "," << probe.y;
        BitBlt(sheet.dc(), left, 0, 50, 40, surface.dc(), 0, 0, SRCCOPY);
        left += 50;
    }
    sheet.Save("skin_nine_parts.png");
}

// A frame index past the texture must be dropped without reading outside the picture, and extreme
// numbers must not break the arithmetic on the way there.
TEST_F(SkinRenderingTest, AFrameBeyondTheTextureDrawsNothing) {
    element->Image().SetStates(StateBit(esNormal));
    NinePartTexture(element->Image(), 6, 6, 2);
    Surface surface(40, 40);
    // The texture holds a single 6 x 6 frame, so frame 1 would begin where the texture ends.
    element->PaintElement(surface.dc(), {0, 0, 40, 40}, 1);
    // A position of (1 << 29) * 6 = 3221225472 does not fit in a 32-bit int, so the bounds have to
    // be checked without forming that product in an int. The hot state is not stored either, which
    // sends the call through the state fallback as well.
    element->PaintElement(surface.dc(), {0, 0, 40, 40}, 1 << 29, esHot);
    // Every third pixel is enough to notice a stray part, and the assertion stops at the first one
    // instead of reporting each.
    for (int y = 0; y < 40; y += 3)
        for (int x = 0; x < 40; x += 3) ASSERT_EQ(surface.at(x, y), RGB(255, 255, 255)) << x << "," << y;

    // Margins and offsets at the ends of their range draw without overflow.
    const int big = std::numeric_limits<int>::max() - 2, small = std::numeric_limits<int>::min() + 3;
    // Left plus right is already more than an int can hold, so the sums need a wider type. The
    // content offset gets the opposite signs to strain the glyph's area too.
    element->Image().Margins().StoreRect({big, small, big, small});
    element->ContentOffset().StoreRect({small, big, small, big});
    NinePartTexture(element->Glyph(), 4, 4, 1);
    element->Image().SetGradientBeginColor(0x00FF0000);
    element->PaintElement(surface.dc(), {0, 0, 40, 40});
    // Without its texture the image still has the gradient colour and the same extreme margins, so
    // the second call takes the other painting path.
    element->Image().Texture().SetImage(nullptr);
    element->PaintElement(surface.dc(), {0, 0, 40, 40});
    // Two equal margins share the width of 40, so each gets 20 even though their plain sum would
    // overflow.
    EXPECT_EQ(FitMarginsToRect({big, small, big, small}, {0, 0, 40, 40}).Left, 20);
}

// The area is checked after the margins are applied: a margin at the end of
// its range leaves nothing to paint rather than an area past any device.
TEST_F(SkinRenderingTest, AGradientMarginPastTheAreaPaintsNothing) {
    element->Image().SetGradientBeginColor(0x000000FF);
    element->Image().SetGradientEndColor(0x00FF0000);
    element->Image().SetGradient(gmForwardDiagonal);
    // Taken as a plain offset, this top margin would give an area 2147483648 + 40 pixels high,
    // more than an int holds.
    element->Image().Margins().StoreRect({0, std::numeric_limits<int>::min(), 0, 0});
    Surface surface(40, 40);
    // An exception counts as a failure of its own here; the loop below then checks that nothing
    // was painted either.
    EXPECT_NO_THROW(element->PaintElement(surface.dc(), {0, 0, 40, 40}));
    for (int y = 0; y < 40; y += 3)
        for (int x = 0; x < 40; x += 3) ASSERT_EQ(surface.at(x, y), RGB(255, 255, 255)) << x << "," << y;
}

// The first part fills panes that have a gradient but no texture; the second lays colour, borders
// and glyph over one another in a single element. An end colour of clDefault or clNone means a
// solid fill in the begin colour.
TEST_F(SkinRenderingTest, ColourGradientBordersAndGlyphPaintInOrder) {
    struct Case {
        const char* what;
        TColor begin, end;
        TdxSkinGradientMode mode;
        int x, y;
        COLORREF expected;
    } cases[] = {
        {"end not set: solid", 0x000000FF, clDefault, gmVertical, 20, 26, RGB(255, 0, 0)},
        {"end none: solid", 0x00FF0000, clNone, gmHorizontal, 30, 5, RGB(0, 0, 255)},
        {"vertical: top", 0x000000FF, 0x00FF0000, gmVertical, 20, 2, RGB(255, 0, 0)},
        {"horizontal: right", 0x000000FF, 0x00FF0000, gmHorizontal, 37, 20, RGB(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TdxSkinElement* pane = skin.Groups(0)->AddElement(c.what);
        pane->Image().SetGradientBeginColor(c.begin);
        pane->Image().SetGradientEndColor(c.end);
        pane->Image().SetGradient(c.mode);
        // With margins of 2 the gradient covers columns 2 to 37 and rows 2 to 27, so the probes at
        // y = 2 and x = 37 sit on its first row and last column.
        pane->Image().Margins().StoreRect({2, 2, 2, 2});
        Surface surface(40, 30);
        pane->PaintElement(surface.dc(), {0, 0, 40, 30});
        const COLORREF got = surface.at(c.x, c.y);
        // A pixel at the rim of a gradient need not have exactly the end colour, hence the wide
        // tolerance. Red and blue tell the two ends apart.
        EXPECT_NEAR(GetRValue(got), GetRValue(c.expected), 12);
        EXPECT_NEAR(GetBValue(got), GetBValue(c.expected), 12);
        // A pixel inside the margins keeps the background: the gradient fills the centre only.
        EXPECT_EQ(surface.at(1, 1), RGB(255, 255, 255));
    }

    element->SetColor(0x0000FF00);
    element->Borders().Left().SetColor(0x00000000);
    element->Borders().Left().SetThin(2);
    element->Borders().Bottom().SetColor(0x00FF0000);
    // The content is 10..30 by 5..25. The unscaled 4 x 4 glyph is centred in it at 10 + (20 - 4) /
    // 2 = 18 and 5 + (20 - 4) / 2 = 13.
    element->ContentOffset().StoreRect({10, 5, 10, 5});
    element->Glyph().SetStretch(smNoResize);
    NinePartTexture(element->Glyph(), 4, 4, 1);
    Surface surface(40, 30);
    element->PaintElement(surface.dc(), {0, 0, 40, 30});
    // The left border covers columns 0 and 1, so column 2 is the first to show the fill.
    EXPECT_EQ(surface.at(1, 10), RGB(0, 0, 0));
    EXPECT_EQ(surface.at(2, 10), RGB(0, 255, 0));
    EXPECT_EQ(surface.at(20, 29), RGB(0, 0, 255));
    // The glyph's red corner and, one pixel further in, its blue centre replace the green fill, so
    // the glyph is painted after it.
    EXPECT_EQ(surface.at(18, 13), RGB(255, 0, 0));
    EXPECT_EQ(surface.at(19, 14), RGB(0, 0, 255));
    surface.Save("skin_colour_borders_glyph.png");
}

TEST_F(SkinRenderingTest, TheEmptyElementIsAWhiteBoxInARedFrame) {
    TdxSkinElement* empty = skin.Groups(0)->AddElement("Missing", ClassOf<TdxSkinEmptyElement>());
    Surface surface(20, 20);
    // A black ground lets both the white box and the untouched outside be told apart, which a
    // white surface could not.
    HBRUSH black = CreateSolidBrush(0);
    TRect all{0, 0, 20, 20};
    FillRect(surface.dc(), &all, black);
    DeleteObject(black);
    empty->PaintElement(surface.dc(), {2, 2, 18, 18});
    EXPECT_EQ(surface.at(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(surface.at(17, 10), RGB(255, 0, 0));
    EXPECT_EQ(surface.at(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(surface.at(1, 1), RGB(0, 0, 0));
}

// A cached picture is matched by element, frame, state and size, not by position, and must blend
// with whatever lies under the place it is copied to.
TEST_F(SkinRenderingTest, CachedPicturesKeepAlphaAndAreReusedBySize) {
    element->SetColor(0x000000FF);
    element->SetAlpha(128);
    element->EnableCache(true);
    EXPECT_TRUE(element->IsAlphaUsed());
    Surface surface(60, 20);
    element->PaintElement(surface.dc(), {0, 0, 20, 20});
    // Red at alpha 128 over white leaves red at 255 and brings green and blue to 255 - 128 = 127.
    // The value also serves below as the reference for a copied picture.
    const COLORREF blended = surface.at(5, 5);
    EXPECT_NEAR(GetRValue(blended), 255, 2);
    EXPECT_NEAR(GetGValue(blended), 127, 2);
    EXPECT_NEAR(GetBValue(blended), 127, 2);

    TdxSkinElementCache cache;
    cache.PaintCached(surface.dc(), element, 0, esNormal, {20, 0, 40, 20});
    EXPECT_TRUE(cache.Rendered());
    // Same size, other place: the picture is copied, not rendered. The next two calls change only
    // the state and then only the height, and each renders again.
    cache.PaintCached(surface.dc(), element, 0, esNormal, {40, 0, 60, 20});
    EXPECT_FALSE(cache.Rendered());
    EXPECT_EQ(surface.at(45, 5), blended);
    cache.PaintCached(surface.dc(), element, 0, esHot, {40, 0, 60, 20});
    EXPECT_TRUE(cache.Rendered());
    cache.PaintCached(surface.dc(), element, 0, esHot, {40, 0, 60, 19});
    EXPECT_TRUE(cache.Rendered());

    // An opaque element is copied as it is.
    element->SetAlpha(255);
    Surface opaque(20, 20);
    // State and size equal those of the last call, so only the changed alpha can cause a new
    // picture. The old one would have left green and blue near 127.
    cache.PaintCached(opaque.dc(), element, 0, esHot, {0, 0, 20, 19});
    EXPECT_EQ(opaque.at(5, 5), RGB(255, 0, 0));
}

// A cached picture with alpha copies its opaque middle, blends the rest and
// leaves out what is clear: over a striped background it gives exactly the pixels of painting the
// element afresh, wherever the see-through pixels lie.
TEST_F(SkinRenderingTest, ACachedPictureWithAlphaDrawsAsTheElementItself) {
    struct Case {
        const char* name;
        // The cases put clear, half-clear and opaque pixels in corners, edges and centre, since
        // the copying splits the picture by them.
        std::function<std::uint8_t(int x, int y)> alpha;  // of a 24 x 18 texture
    };
    const Case cases[] = {
        {"soft frame", [](int x, int y) { return std::min({x, y, 23 - x, 17 - y}) < 3 ? 90 : 255; }},
        {"frame and a spot",
         [](int x, int y) { return std::min({x, y, 23 - x, 17 - y}) < 2 || (x == 9 && y == 8) ? 40 : 255; }},
        {"one corner", [](int x, int y) { return x > 20 && y > 14 ? 0 : 255; }},
        {"shadow right and below", [](int x, int y) { return x > 20 || y > 14 ? 60 : 255; }},
        {"all see-through", [](int, int) { return 128; }},
        {"all opaque", [](int, int) { return 255; }},
        {"clear middle", [](int x, int y) { return std::min({x, y, 23 - x, 17 - y}) < 3 ? 200 : 0; }},
        {"clear stripes", [](int x, int y) { return x % 9 < 4 ? 0 : (y % 5 == 0 ? 255 : 70); }},
        {"all clear", [](int, int) { return 0; }},
    };
    for (const Case& c : cases) {
        // Red grows with x up to 230 and green with y up to 238, so neither spills into the next
        // byte and a shifted or wrongly scaled picture shows up.
        foundation::TRGBColors pixels(24 * 18);
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 24; ++x)
                pixels[static_cast<std::size_t>(y) * 24 + x] =
                    (static_cast<std::uint32_t>(c.alpha(x, y)) << 24) | ((x * 10) << 16) | ((y * 14) << 8) | 0x40;
        element->Image().Texture().SetImage(foundation::TdxGPImage::CreateFromBits(24, 18, pixels, true));
        element->Image().Margins().StoreRect({5, 4, 5, 4});
        // Columns alternate between black and white, so a wrong blend or a pixel copied where it
        // should be blended is seen against both.
        auto stripes = [](Surface& s) {
            for (int x = 0; x < 70; x += 2) {
                TRect line{x, 0, x + 1, 50};
                FillRect(s.dc(), &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            }
        };
        Surface fresh(70, 50), cached(70, 50);
        stripes(fresh);
        stripes(cached);
        const TRect target{3, 4, 63, 45};
        // With its cache off the element paints straight to the surface and gives the reference
        // picture.
        element->EnableCache(false);
        element->PaintElement(fresh.dc(), target);
        // A new cache per case, so no picture of an earlier texture can be used.
        TdxSkinElementCache cache;
        cache.PaintCached(cached.dc(), element, 0, esNormal, target);
        // The whole surface is compared, so paint outside the target counts as a difference too.
        int differing = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 70; ++x) differing += fresh.at(x, y) != cached.at(x, y);
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// A row of headers of two widths renders two pictures, then copies them;
// past eight sizes, or past the pixels it may keep, the least recent
// picture is painted over.
TEST_F(SkinRenderingTest, AnElementKeepsAPictureForEachSizeItIsPaintedAt) {
    element->SetColor(0x000000FF);
    element->EnableCache(true);
    Surface surface(100, 20);
    std::vector<bool> rendered;
    // Records after each paint whether the element had to render, which the tests below compare as
    // one sequence.
    const auto paint = [&](const TRect& rect) {
        element->PaintElement(surface.dc(), rect);
        rendered.push_back(element->CachedPictures()->LastRendered());
    };
    for (const TRect& rect : {TRect{0, 0, 20, 10}, TRect{20, 0, 50, 10}, TRect{50, 0, 70, 10}, TRect{70, 0, 100, 10}})
        paint(rect);
    EXPECT_EQ(rendered, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(element->CachedPictures()->Count(), 2u);
    EXPECT_EQ(surface.at(60, 5), RGB(255, 0, 0));
    EXPECT_EQ(surface.at(95, 5), RGB(255, 0, 0));

    rendered.clear();
    // Eight pictures fit. Widths 20, 30 and 1 to 6 fill the places, then 7, 8 and 9 push out 20,
    // 30 and 1, leaving 2 to 9.
    for (int width = 1; width <= 9; ++width) paint({0, 10, width, 20});
    EXPECT_EQ(element->CachedPictures()->Count(), 8u);
    paint({0, 10, 9, 20});
    paint({0, 10, 2, 20});
    // Widths 20 and 30 went first, then width 1.
    paint({0, 10, 1, 20});
    EXPECT_EQ(rendered, (std::vector<bool>{true, true, true, true, true, true, true, true, true, false, false, true}));

    element->EnableCache(false);
    element->EnableCache(true);
    // Each picture has 300000 pixels. Together they pass the pixel limit, so only one is left
    // although eight sizes would be allowed.
    paint({0, 0, 600, 500});
    paint({0, 0, 500, 600});
    EXPECT_EQ(element->CachedPictures()->Count(), 1u);
}

TEST_F(SkinRenderingTest, TheNinthRectangleOfACacheListEvictsTheFirst) {
    element->SetColor(0x000000FF);
    TdxSkinElementCacheList list;
    Surface surface(100, 20);
    // All nine have the same size and differ only in place: this list keeps an entry for each
    // rectangle.
    for (int i = 0; i < 9; ++i) list.PaintElement(surface.dc(), element, 0, esNormal, {i * 10, 0, i * 10 + 10, 10});
    ASSERT_EQ(list.Count(), 8);
    EXPECT_EQ(list.Items(0).Rect(), (TRect{10, 0, 20, 10}));
    // The ninth rectangle again finds its entry, the newest and so the last, and copies it.
    list.PaintElement(surface.dc(), element, 0, esNormal, {80, 0, 90, 10});
    EXPECT_FALSE(list.Items(7).Rendered());
    EXPECT_EQ(surface.at(85, 5), RGB(255, 0, 0));
}

// A picture cached for an element is drawn again when the skin changed,
// also when the element (changed in place, or reloaded at the address of the
// old one) looks like the one cached.
TEST_F(SkinRenderingTest, CachesDrawAgainAfterTheSkinChanged) {
    element->SetColor(0x000000FF);
    TdxSkinElementCacheList list;
    Surface surface(20, 20);
    list.PaintElement(surface.dc(), element, 0, esNormal, {0, 0, 10, 10});
    element->SetColor(0x00FF0000);
    // Element, state and rectangle equal those of the first call, so nothing but the skin's change
    // can tell the cache that its picture is out of date.
    list.PaintElement(surface.dc(), element, 0, esNormal, {0, 0, 10, 10});
    EXPECT_TRUE(list.Items(0).Rendered());
    EXPECT_EQ(surface.at(5, 5), RGB(0, 0, 255));

    // Reloaded: the table's entries point at new elements, and a cache that
    // was handed the same address still draws the new content.
    TdxSkin source;
    source.Assign(&skin);
    source.FindGroup("Common")->FindElement("Button")->SetColor(0x0000FF00);
    std::vector<std::uint8_t> bytes = SkinBytes(source);
    LoadBytes(skin, bytes);
    // Loading replaces the elements, so the element is looked up again and the old pointer is not
    // used from here on.
    TdxSkinElement* reloaded = skin.FindGroup("Common")->FindElement("Button");
    list.PaintElement(surface.dc(), reloaded, 0, esNormal, {0, 0, 10, 10});
    EXPECT_EQ(surface.at(5, 5), RGB(0, 255, 0));
}

}  // namespace
}  // namespace skins::testing
