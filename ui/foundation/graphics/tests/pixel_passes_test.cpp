// The per-pixel passes, pixel by pixel, and the alpha bitmap that runs
// them; the passes applied to a test picture are written as a PNG.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/codecs.h"
#include "ui/foundation/graphics/alpha_bitmap.h"
#include "ui/foundation/graphics/pixel_passes.h"

namespace foundation {
namespace {

using platform::RGB;
using platform::TColor;

// Opaque, Half and Clear share one colour and differ only in alpha, so a table row shows whether a
// pass reads or changes the alpha. Bk also has alpha 0 but another colour, which separates "alpha
// is 0" from "is the transparent background".
constexpr std::uint32_t Opaque = 0xFF804020;  // red 0x80, green 0x40, blue 0x20
constexpr std::uint32_t Half = 0x40804020;
constexpr std::uint32_t Clear = 0x00804020;
constexpr std::uint32_t Bk = 0x00FF00FF;  // the transparent background value

// One table row: the pass turns the single pixel in into exactly out, alpha included.
struct PassCase {
    const char* name;
    TcxPixelPass pass;
    std::uint32_t in;
    std::uint32_t out;
};

class PixelPass : public ::testing::TestWithParam<PassCase> {};

TEST_P(PixelPass, ChangesThePixelAsSpecified) {
    const PassCase& c = GetParam();
    TcxPassContext context;
    context.transparentBkColor = Bk;
    TRGBColors pixels{c.in};
    // The pass works in place on a 1 x 1 picture, so pixels[0] is both input and result.
    ApplyPixelPass(pixels, 1, 1, c.pass, context);
    EXPECT_EQ(pixels[0], c.out) << std::hex << pixels[0];
}

// GreyAverage is the truncated mean: (128 + 64 + 32) / 3 = 74 = 0x4A. Lightening the translucent
// pixel scales all four bytes alike, 128 to 100, 64 to 50 and 32 to 25, while the opaque one keeps
// alpha 0xFF. The row names become test name suffixes, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, PixelPass,
    ::testing::Values(
        PassCase{"LightenOpaque", ppLighten, Opaque, 0xFFA67963}, PassCase{"LightenTranslucent", ppLighten, Half, 0x32643219},
        PassCase{"LightenLeavesTransparent", ppLighten, Bk, Bk},
        PassCase{"Disable", ppDisable, Opaque, 0xFF8F8F8F}, PassCase{"DisableLeavesTransparent", ppDisable, Bk, Bk},
        PassCase{"GreyAverage", ppGreyAverage, Opaque, 0xFF4A4A4A}, PassCase{"GreyAverageKeepsAlpha", ppGreyAverage, Half, 0x404A4A4A},
        PassCase{"Opaque", ppOpaque, Half, Opaque}, PassCase{"OpaqueTouchesTransparentToo", ppOpaque, Bk, 0xFFFF00FF},
        PassCase{"MaskOfAColour", ppMask, Opaque, 0}, PassCase{"MaskOfTransparent", ppMask, Bk, 0xFFFFFFFF},
        PassCase{"Grey", ppGrey, Opaque, 0xFF4F4F4F}, PassCase{"GreySecondWeights", ppGreySecondWeights, Opaque, 0xFF3E3E3E},
        PassCase{"OpacityFromTransparencyOfAlpha0", ppOpacityFromTransparency, Clear, Opaque},
        PassCase{"OpacityFromTransparencyKeepsPartialAlpha", ppOpacityFromTransparency, Half, Half},
        PassCase{"OpacityFromTransparencyLeavesTransparent", ppOpacityFromTransparency, Bk, Bk},
        PassCase{"ClearGivesTheBackground", ppClear, Opaque, Bk}, PassCase{"ClearAlpha", ppClearAlpha, Opaque, Clear}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PixelPasses, BlendingFollowsTheConstantAlpha) {
    // Full strength replaces the pixel; alpha 0 leaves it.
    EXPECT_EQ(BlendColorIntoPixel(0xFF000000, 0xFFFFFFFF, 255), 0xFFFFFFFFu);
    EXPECT_EQ(BlendColorIntoPixel(0xFF123456, 0xFFFFFFFF, 0), 0xFF123456u);
    // 128/255 of white over opaque black: 128 x 255 / 255 = 128, the alpha
    // 128 + (1 - 128/255) x 255 = 255.
    EXPECT_EQ(BlendColorIntoPixel(0xFF000000, 0xFFFFFFFF, 128) & 0xFF, 128u);
    EXPECT_EQ(BlendColorIntoPixel(0xFF000000, 0xFFFFFFFF, 128) >> 24, 255u);
    // A colour of alpha 0 still adds f x C: the rule scales the colour by the
    // constant alpha only.
    EXPECT_EQ(BlendColorIntoPixel(0x00000000, 0x000000FF, 255) & 0xFF, 255u);
}

// COLORREF keeps red in the low byte, so RGB(255, 0, 0) is 0x000000FF, the same low bytes as the
// blue pixel 0x800000FF. A byte comparison would therefore mask the wrong pixel. The alpha 0x80
// must not prevent the match.
TEST(PixelPasses, TransparentColoursCompareAsColoursNotBytes) {
    std::vector<platform::COLORREF> list{RGB(255, 0, 0)};
    TcxPassContext context;
    context.transparentBkColor = 0x12345678;
    // The context holds only a pointer, so the list has to outlive the call.
    context.transparentColors = &list;
    TRGBColors pixels{0x80FF0000 /* red */, 0x800000FF /* blue */};
    ApplyPixelPass(pixels, 2, 1, ppMask, context);
    EXPECT_EQ(pixels, (TRGBColors{0xFFFFFFFF, 0}));
}

TEST(PixelPasses, HatchAlternatesBySteps) {
    TcxPassContext context;
    context.transparentBkColor = 0x01020304;
    // Two colours, their constant alphas and the step. At alpha 255 the grey underneath
    // disappears, and the colour follows the parity of x / 2 + y / 2: (2, 0) gives 1, black, and
    // (2, 2) gives 2, white.
    context.hatch = {0xFFFFFFFF, 0xFF000000, 255, 255, 2};
    TRGBColors pixels(16, 0xFF808080);
    ApplyPixelPass(pixels, 4, 4, ppHatch, context);
    const std::uint32_t W = 0xFFFFFFFF, K = 0xFF000000;
    EXPECT_EQ(pixels, (TRGBColors{W, W, K, K, W, W, K, K, K, K, W, W, K, K, W, W}));
}

TEST(PixelPasses, HatchStepBelowOneCountsAsOne) {
    // Zero and a negative step must both give the one-pixel checker, white-black over black-white.
    for (int step : {0, -3}) {
        TcxPassContext context;
        context.transparentBkColor = 0x01020304;
        context.hatch = {0xFFFFFFFF, 0xFF000000, 255, 255, step};
        TRGBColors pixels(4, 0xFF808080);
        ApplyPixelPass(pixels, 2, 2, ppHatch, context);
        EXPECT_EQ(pixels, (TRGBColors{0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF})) << step;
    }
    // The same rule reached through the bitmap's own SetHatch: only a step of 1 changes colour
    // between the first two pixels.
    TcxAlphaBitmap bitmap(3, 3, 0x01020304);
    bitmap.SetHatch(platform::clWhite, platform::clBlack, 255, 255, 0);
    TRGBColors pixels;
    bitmap.GetPixels(pixels);
    EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[1], 0xFF000000u);
}

TEST(AlphaBitmap, MagentaBecomesTheTransparentColour) {
    TcxAlphaBitmap bitmap(4, 1);
    bitmap.SetPixels({0x00FF00FF, 0x80FF00FF, 0x00FF0000, 0x400000FF});
    // Acts on the pixels already set: the red one with alpha 0 becomes opaque, the two magenta
    // ones stay as they are, and the blue one keeps its partial alpha 0x40.
    bitmap.SetTransparentColor(static_cast<TColor>(RGB(255, 0, 255)));
    TRGBColors pixels;
    bitmap.GetPixels(pixels);
    EXPECT_EQ(pixels, (TRGBColors{0x00FF00FF, 0x80FF00FF, 0xFFFF0000, 0x400000FF}));
    EXPECT_EQ(bitmap.TransparentBkColor(), 0x00FF00FFu);
    // The alpha is ignored in this comparison, but one unit of blue is enough to differ.
    EXPECT_TRUE(bitmap.IsTransparentPixel(0x80FF00FF));
    EXPECT_FALSE(bitmap.IsTransparentPixel(0x80FF00FE));
}

TEST(AlphaBitmap, ClearUsesTheBackgroundOnlyWhenItHasAlpha) {
    TcxAlphaBitmap withAlpha(2, 2, 0x80102030);
    withAlpha.Clear();
    TRGBColors pixels;
    withAlpha.GetPixels(pixels);
    EXPECT_EQ(pixels, TRGBColors(4, 0x80102030));
    TcxAlphaBitmap without(2, 2, 0x00102030);
    // Filled with white first, so the zeros expected below can only come from Clear. A background
    // of alpha 0 gives 0, not 0x00102030.
    without.SetPixels(TRGBColors(4, 0xFFFFFFFF));
    without.Clear();
    without.GetPixels(pixels);
    EXPECT_EQ(pixels, TRGBColors(4, 0));
}

TEST(PixelPasses, PicturesOfEveryPass) {
    constexpr int W = 48, H = 48;
    TRGBColors picture(W * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Eight rows of alpha 0 show how each pass treats clear pixels. They end up at the
            // bottom of the sheet because the rows are turned over.
            const int alpha = y < 8 ? 0 : 255;
            picture[y * W + x] = ColorToRGBQuad(static_cast<TColor>(RGB(x * 5, 255 - y * 5, (x + y) * 2)), alpha);
        }
    // The loop casts 0 to 10 to TcxPixelPass, so a pass with a higher number is not pictured until
    // this count is raised.
    constexpr int Passes = 11;
    std::vector<std::uint32_t> sheet(static_cast<std::size_t>(W * Passes) * H);
    for (int pass = 0; pass < Passes; ++pass) {
        // A fresh copy for each pass, because ApplyPixelPass overwrites its input and the effects
        // would otherwise add up.
        TRGBColors pixels = picture;
        TcxPassContext context;
        // Blue, which the picture never contains: its green does not fall below 20 in the opaque
        // rows.
        context.transparentBkColor = 0xFF0000FF;
        context.hatch = {0xFFFFFFFF, 0xFF0000FF, 128, 128, 4};
        ApplyPixelPass(pixels, W, H, static_cast<TcxPixelPass>(pass), context);
        // Bottom-up rows into the top-down sheet, alpha shown against black.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) sheet[static_cast<std::size_t>(H - 1 - y) * W * Passes + pass * W + x] = pixels[y * W + x];
    }
    EXPECT_TRUE(platform::SavePixelsPNG(sheet.data(), W * Passes, H, false,
                                        std::string(GRAPHICS_TEST_OUTPUT_DIR) + "/pixel_passes.png"));
}

}  // namespace
}  // namespace foundation
