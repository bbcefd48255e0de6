// The Office 11 colour set: scheme recognition, the palette with and
// without a scheme, colour arithmetic, brushes and the recoloured bitmap.
#include <gtest/gtest.h>

#include "platform/forms/bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "ui/foundation/core/bitmap_pixels.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/tests/recording_theme_provider.h"

namespace foundation::testing {
namespace {

using namespace platform;

// A fixed classic palette, so that the formulas give known values.
void UseFixedSystemColors() {
    // The two arrays are read in parallel: the value at a position belongs to the index at the
    // same position. The count passed to SetSysColors must be their common length, so a colour
    // added here needs an entry in both and a higher count.
    const int indexes[] = {COLOR_BTNFACE, COLOR_WINDOW, COLOR_BTNSHADOW, COLOR_HIGHLIGHT,
                           COLOR_BTNTEXT, COLOR_GRAYTEXT, COLOR_HIGHLIGHTTEXT, COLOR_BTNHIGHLIGHT};
    const COLORREF values[] = {RGB(212, 208, 200), RGB(255, 255, 255), RGB(128, 128, 128), RGB(10, 36, 106),
                               RGB(0, 0, 0),       RGB(128, 128, 128), RGB(255, 255, 255), RGB(255, 255, 255)};
    SetSysColors(8, indexes, values);
}

// The provider's default file name is already Luna's, so setting the colour name is enough to
// select the scheme. The middle percent of 125 differs from the 75 of the plain palette and moves
// the middle colour of the two-segment gradient towards its second colour.
TEST_F(ThemeTest, LunaWithHomesteadIsTheOliveScheme) {
    provider.colorName = u"HomeStead";
    UseProvider(&provider);
    AddOffice11ColorsUser();
    EXPECT_EQ(Office11ThemeScheme(), schHomestead);
    EXPECT_TRUE(IsOffice11SchemeActive());
    EXPECT_EQ(Office11Colors(Office11SelectionFrameColor), RGB(63, 93, 56));
    EXPECT_EQ(Office11Colors(Office11ButtonColor), RGB(217, 217, 167));
    EXPECT_EQ(Office11Colors(Office11GroupRowSeparatorEntry), Office11Colors(Office11MidColor));
    EXPECT_EQ(Office11GradientMidPercent(), 125);
}

// Under major version 5 both the file and the colour name count: Royale with HomeStead gives no
// scheme, and neither does Luna with an unknown colour name. Under version 6 the Aero file with
// HomeStead is still recognised, so there the colour name decides.
TEST_F(ThemeTest, TheSchemeFollowsTheThemeNames) {
    const struct {
        int major;
        std::u16string file, color;
        TOffice11Scheme scheme;
    } cases[] = {
        {5, u"C:\\Themes\\Luna\\Luna.msstyles", u"NormalColor", schNormalColor},
        {5, u"C:\\Themes\\Luna\\Luna.msstyles", u"Metallic", schMetallic},
        {5, u"C:\\Themes\\Luna\\Luna.msstyles", u"Zune", schNone},
        {5, u"C:\\Themes\\Royale\\Royale.msstyles", u"HomeStead", schNone},
        {6, u"C:\\Themes\\Aero\\Aero.msstyles", u"HomeStead", schHomestead},
    };
    UseProvider(&provider);
    // The names are changed without restarting the theme units, so recognition has to ask the
    // provider for them at each call.
    for (const auto& c : cases) {
        SetSystemVersion(c.major, 0);
        provider.fileName = c.file;
        provider.colorName = c.color;
        EXPECT_EQ(RecognizeOffice11Scheme(), c.scheme);
    }
    // The last row left version 6 and HomeStead in place, which gave a scheme. The inactive theme
    // is thus the one thing that turns the answer to schNone.
    provider.active = false;
    RestartThemeUnits();
    EXPECT_EQ(RecognizeOffice11Scheme(), schNone);
}

// The system colours must be fixed before the recalculation, because the entries are computed from
// them then. Example for entry 1, red: 20 % of 212 is 42.4 and 80 % of 255 is 204, together 246.
TEST_F(ThemeTest, WithoutASchemeTheEntriesMixTheSystemColours) {
    UseFixedSystemColors();
    RecalcOffice11Colors();
    EXPECT_EQ(Office11ThemeScheme(), schNone);
    EXPECT_FALSE(IsOffice11SchemeActive());
    // The expected values fit rounding each share by itself before adding. Green of entry 5 shows
    // it: -31.2, 10.44 and 219.3 become -31, 10 and 219, which add up to 198, while rounding the
    // sum 198.54 would give 199.
    const struct {
        int entry;
        COLORREF expected;
    } cases[] = {
        {0, RGB(212, 208, 200)},   // the button face
        {1, RGB(246, 246, 244)},   // 20 % face, 80 % window
        {2, RGB(246, 245, 243)},   // 22 % face
        {5, RGB(190, 198, 220)},   // -15 % face, 29 % highlight, 86 % window
        {15, RGB(170, 168, 164)},  // half shadow, half face
        {21, RGB(255, 255, 255)},
        {26, RGB(246, 245, 243)},  // a copy of entry 2
        {36, RGB(226, 225, 224)},  // 92 % of entry 34
        {41, RGB(10, 36, 106)},    // the highlight
        {64, RGB(128, 128, 128)},  // the button shadow
        {66, RGB(233, 231, 227)},  // the light caption tint
        {67, RGB(213, 209, 201)},  // the dark caption tint
    };
    for (const auto& c : cases) EXPECT_EQ(Office11Colors(c.entry), c.expected) << "entry " << c.entry;
    EXPECT_EQ(Office11GradientMidPercent(), 75);
}

// On a wholly black or white button face the three weights have no effect, and the plain highlight
// colour comes back.
TEST_F(ThemeTest, MixesGiveTheHighlightOnABlackOrWhiteFace) {
    UseFixedSystemColors();
    const int face[] = {COLOR_BTNFACE};
    for (COLORREF value : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
        SetSysColors(1, face, &value);
        EXPECT_EQ(MixSystemLightColor(41, 11, 48), RGB(10, 36, 106));
    }
    // The loop ended with a white face, so black has to be set again before the two predicates are
    // asked.
    const COLORREF black = RGB(0, 0, 0);
    SetSysColors(1, face, &black);
    EXPECT_TRUE(IsBlackButtonFace());
    EXPECT_TRUE(IsHighContrastColoredText());
}

// The percentage is the share of the first colour and may lie outside 0 to 100; channels are then
// cut to 0 to 255. Red over black at 150 gives 382, held at 255, and black over red at 150 gives
// about -127, held at 0.
TEST(ColorMath, BlendsAndFadesKeepEveryChannelInRange) {
    const TColor white = static_cast<TColor>(RGB(255, 255, 255));
    const TColor black = 0;
    const TColor red = static_cast<TColor>(RGB(255, 0, 0));
    EXPECT_EQ(BlendColors(white, black, 100), RGB(255, 255, 255));
    EXPECT_EQ(BlendColors(white, black, 0), RGB(0, 0, 0));
    EXPECT_EQ(BlendColors(red, black, 150), RGB(255, 0, 0));
    EXPECT_EQ(BlendColors(black, red, 150), RGB(0, 0, 0));
    EXPECT_EQ(LightenColor(static_cast<TColor>(RGB(200, 100, 50)), 200), RGB(255, 200, 100));
    EXPECT_EQ(LightenColor(static_cast<TColor>(RGB(200, 100, 50)), -10), RGB(0, 0, 0));
    EXPECT_EQ(FadeColorToWhite(static_cast<TColor>(RGB(100, 200, 0)), 0), RGB(255, 255, 255));
    EXPECT_EQ(FadeColorToWhite(static_cast<TColor>(RGB(100, 200, 0)), 100), RGB(100, 200, 0));
    // Fading scales the distance to white. At 200 % green goes from 200 to 255 - 2 * 55 = 145,
    // while red would reach 255 - 2 * 155 = -55 and stops at 0.
    EXPECT_EQ(FadeColorToWhite(static_cast<TColor>(RGB(100, 200, 0)), 200), RGB(0, 145, 0));
    EXPECT_EQ(FadeColorToWhite(static_cast<TColor>(RGB(100, 200, 0)), -50), RGB(255, 255, 255));
    // A colour with the high byte 0xFF holds a system colour index, which must be resolved before
    // its channels are blended.
    EXPECT_EQ(BlendColors(static_cast<TColor>(0xFF000000 | COLOR_WINDOW), black, 100), GetSysColor(COLOR_WINDOW));
}

// The brushes are counted by users: they appear with the first one and go with the last, so a
// handle must not be kept beyond that.
TEST_F(ThemeTest, BrushesLiveWhileTheSetHasUsers) {
    EXPECT_EQ(Office11Brush(Office11GripDarkColor), nullptr);
    AddOffice11ColorsUser();
    AddOffice11ColorsUser();
    HBRUSH grip = Office11Brush(Office11GripDarkColor);
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(Office11Brush(Office11ButtonColor), nullptr) << "entry 0 has no brush";
    LOGBRUSH logBrush{};
    GetObject(grip, sizeof logBrush, &logBrush);
    EXPECT_EQ(logBrush.lbColor, Office11Colors(Office11GripDarkColor));

    // Recalculating has to renew the brushes as well as the colours. The brush is asked for again
    // here instead of using the earlier handle, which may no longer be valid.
    UseFixedSystemColors();
    RecalcOffice11Colors();
    GetObject(Office11Brush(Office11GripDarkColor), sizeof logBrush, &logBrush);
    EXPECT_EQ(logBrush.lbColor, Office11Colors(Office11GripDarkColor));

    RemoveOffice11ColorsUser();
    EXPECT_NE(Office11Brush(Office11GripDarkColor), nullptr);
    RemoveOffice11ColorsUser();
    EXPECT_EQ(Office11Brush(Office11GripDarkColor), nullptr);
    // One removal too many leaves the count at 0 rather than -1.
    RemoveOffice11ColorsUser();
    EXPECT_EQ(Office11ColorsUserCount(), 0);
}

// Fills the caller's bitmap and returns its address; the caller keeps ownership. The height is the
// pixel count divided by the width, so the count must be a multiple of the width: 6 pixels at
// width 3 make 2 rows.
TBitmap* MenuArrow(TBitmap& bitmap, const TRGBColors& pixels, int width) {
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(width, static_cast<int>(pixels.size()) / width);
    PutBitmapPixels(bitmap, pixels, true);
    return &bitmap;
}

// Background and black pixels take no part in the range. The background's red of 0xFF would
// otherwise be the maximum and black's 0 the minimum. Between 0x40 and 0xC0, the red 0x80 lies
// halfway, so it takes half of 250, which is 125 or 0x7D.
TEST_F(ThemeTest, RecolouringBlendsFromTheReddestToTheLeastRedPixels) {
    constexpr std::uint32_t background = 0x00FF00FF, black = 0;
    TBitmap bitmap;
    MenuArrow(bitmap, {background, 0x00C00000, black, 0x00400000, 0x00800000, background}, 3);
    RecolorSubMenuExpandBitmap(bitmap, RGB(250, 250, 250), RGB(0, 0, 0));
    TRGBColors pixels;
    ASSERT_TRUE(GetBitmapPixels(bitmap, pixels, true));
    EXPECT_EQ(pixels[0], background);
    EXPECT_EQ(pixels[1] & 0xFFFFFF, 0xFAFAFAu) << "the reddest takes the light colour";
    EXPECT_EQ(pixels[2], black);
    EXPECT_EQ(pixels[3] & 0xFFFFFF, 0u) << "the least red takes the dark colour";
    EXPECT_EQ(pixels[4] & 0xFFFFFF, 0x7D7D7Du);
    EXPECT_EQ(pixels[5], background);
}

// With one red value the range is zero, and a position within it would mean dividing by zero. The
// light colour is the defined answer.
TEST_F(ThemeTest, RecolouringEquallyRedPixelsGivesTheLightColour) {
    constexpr std::uint32_t background = 0x00FFFFFF;
    TBitmap bitmap;
    MenuArrow(bitmap, {background, 0x00800000, 0x00800000, 0x00000000}, 2);
    RecolorSubMenuExpandBitmap(bitmap, RGB(10, 20, 30), RGB(200, 200, 200));
    TRGBColors pixels;
    ASSERT_TRUE(GetBitmapPixels(bitmap, pixels, true));
    // Pixels hold red in the high byte of the three, unlike a COLORREF, so RGB(10, 20, 30) reads
    // as 0x0A141E.
    EXPECT_EQ(pixels[1] & 0xFFFFFF, 0x0A141Eu);
    EXPECT_EQ(pixels[2] & 0xFFFFFF, 0x0A141Eu);
    EXPECT_EQ(pixels[3], 0u);
}

TEST_F(ThemeTest, ThePicturesOfTheSetLiveWithItsUsers) {
    provider.colorName = u"NormalColor";
    UseProvider(&provider);
    EXPECT_EQ(Office11ExpandButtonPlusBitmap(), nullptr);
    AddOffice11ColorsUser();
    TBitmap* plus = Office11ExpandButtonPlusBitmap();
    TBitmap* minus = Office11ExpandButtonMinusBitmap();
    TBitmap* arrow = Office11SubMenuExpandBitmap();
    // ASSERT stops the test here, since the pointers are dereferenced next. The pictures belong to
    // the set and are not deleted by the test.
    ASSERT_TRUE(plus && minus && arrow);
    EXPECT_EQ(plus->Width(), 11);
    EXPECT_EQ(minus->Height(), 11);
    TRGBColors pixels;
    ASSERT_TRUE(GetBitmapPixels(*plus, pixels, true));
    // Column 5 is the middle of the 11 and row 3 lies above the middle row, so only an upright
    // stroke can make this pixel black.
    EXPECT_EQ(pixels[3 * 11 + 5] & 0xFFFFFF, 0u) << "the plus sign";
    ASSERT_TRUE(GetBitmapPixels(*minus, pixels, true));
    EXPECT_NE(pixels[3 * 11 + 5] & 0xFFFFFF, 0u) << "no upright stroke";

    ASSERT_TRUE(GetBitmapPixels(*arrow, pixels, true));
    const int width = arrow->Width();
    // Reads from the pixels fetched last, here the arrow's, and swaps red and blue so that the
    // result compares with a COLORREF.
    auto rgb = [&](int x, int y) {
        const std::uint32_t p = pixels[y * width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    EXPECT_EQ(rgb(0, 0), RGB(0, 128, 128)) << "the background stays";
    EXPECT_EQ(rgb(2, 1), Office11Colors(Office11LightFaceColor)) << "the reddest";
    EXPECT_EQ(rgb(2, 7), Office11Colors(Office11DarkFaceColor)) << "the least red";
    EXPECT_EQ(rgb(6, 4), RGB(0, 0, 0)) << "black stays";

    RemoveOffice11ColorsUser();
    EXPECT_EQ(Office11SubMenuExpandBitmap(), nullptr);
}

}  // namespace
}  // namespace foundation::testing
