// The painters' process-wide resources: check-box size, indicator images,
// scroll-track patterns, and the system-colour notifiers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/color_names.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/units.h"
#include "platform/user/system.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/painters/palette_notifier.h"
#include "ui/foundation/painters/radio_images.h"
#include "ui/foundation/painters/tests/painter_test_support.h"

namespace foundation::testing {
namespace {

using namespace platform;

using PainterResourcesTest = PainterTest;

// Checks the shared objects the painter unit hands out: sizes and pixels are compared with literal
// patterns and with the current system colours. The fixture starts the units before each test and
// finalizes them afterwards, so a test that shuts them down must start them again. The colour
// tests change system colours, then look at the patterns, at the order in which notifiers are
// called, or at the rebuilt radio images. The fixture's teardown resets the system colours, so
// such changes do not reach the next test.
TEST_F(PainterResourcesTest, TheCheckBoxSizeIsOneGlyphOfTheSystemBitmap) {
    EXPECT_EQ(CheckBoxSize().cx, CheckBoxGlyphSize);
    EXPECT_EQ(CheckBoxSize().cy, CheckBoxGlyphSize);
}

TEST_F(PainterResourcesTest, TheIndicatorImagesFollowTheirPatterns) {
    // Top row first; '#' black, '.' see-through.
    const std::vector<std::vector<std::string>> patterns = {
        {"..#.....", "..##....", "..###...", "..####..", "..#####.", "..####..", "..###...", "..##....", "..#....."},
        {".##.##..", "...#....", "...#....", "...#....", "...#....", "...#....", "...#....", "...#....", ".##.##.."},
        {"........", "...#....", ".#.#.#..", "..###...", "...#....", "..###...", ".#.#.#..", "...#....", "........"},
        {"........", "........", "...#....", "..###...", "..###...", "..###...", "...#....", "........", "........"},
        {"..#.....", "..##....", "....#...", "..#..#..", "..##.##.", "..#..#..", "....#...", "..##....", "..#....."},
        {"........", "########", "#......#", "#......#", ".#....#.", "..####..", "..#..#..", "..#..#..", "..####.."},
    };
    TCustomImageList* images = IndicatorImages();
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->Count(), 6);
    EXPECT_EQ(images->Width(), 8);
    EXPECT_EQ(images->Height(), 9);
    TBitmap sheet;
    sheet.SetPixelFormat(pf32bit);
    // Cells are 10 pixels apart and the images 8 wide, so a 2-pixel gap separates neighbours: kind
    // 2 covers columns 20 to 27.
    sheet.SetSize(6 * 10, 9);
    for (int kind = 0; kind < 6; ++kind) {
        // The red fill is what shows through wherever an image is transparent, which lets one
        // pixel comparison test both the black shape and the mask.
        sheet.Canvas()->Brush()->SetColor(clRed);
        const TRect cell{kind * 10, 0, kind * 10 + 8, 9};
        sheet.Canvas()->FillRect(cell);
        images->Draw(sheet.Canvas(), kind * 10, 0, kind);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 8; ++x) {
                const COLORREF expected = patterns[kind][y][x] == '#' ? RGB(0, 0, 0) : RGB(255, 0, 0);
                EXPECT_EQ(GetPixel(sheet.Canvas()->Handle(), kind * 10 + x, y), expected)
                    << "kind " << kind + 1 << " at " << x << "," << y;
            }
    }
}

// Fetches the pattern afresh on each call, so a read after an update sees the current bitmap even
// if the update replaced it.
COLORREF PatternPixel(bool pressed, int x, int y) {
    return GetPixel(ScrollTrackPattern(pressed)->Canvas()->Handle(), x, y);
}

TEST_F(PainterResourcesTest, TrackPatternsAreCheckerboardsOfTheSystemColours) {
    for (bool pressed : {false, true}) {
        ASSERT_NE(ScrollTrackPattern(pressed), nullptr);
        EXPECT_EQ(ScrollTrackPattern(pressed)->Width(), 8);
        EXPECT_EQ(ScrollTrackPattern(pressed)->Height(), 8);
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Odd cells take the second colour: (1,0) sums to 1 and differs, (1,1) sums to 2 and
            // does not.
            const bool differ = (x + y) % 2 != 0;
            EXPECT_EQ(PatternPixel(false, x, y), GetSysColor(differ ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
            // The pressed pattern's even cells are a fixed black, not a system colour.
            EXPECT_EQ(PatternPixel(true, x, y), differ ? GetSysColor(COLOR_3DDKSHADOW) : RGB(0, 0, 0));
        }
    const int indexes[] = {COLOR_BTNHIGHLIGHT, COLOR_BTNFACE, COLOR_3DDKSHADOW};
    const COLORREF values[] = {RGB(250, 240, 200), RGB(90, 100, 110), RGB(10, 60, 20)};
    SetSysColors(3, indexes, values);
    // The patterns hold pixels drawn earlier, so they are redrawn after the new colours are set
    // and before they are read.
    UpdateScrollTrackPatterns();
    EXPECT_EQ(PatternPixel(false, 1, 0), RGB(250, 240, 200));
    EXPECT_EQ(PatternPixel(false, 1, 1), RGB(90, 100, 110));
    EXPECT_EQ(PatternPixel(true, 0, 1), RGB(10, 60, 20));
    EXPECT_EQ(PatternPixel(true, 0, 0), RGB(0, 0, 0));
}

TEST_F(PainterResourcesTest, ShutDownFreesTheResources) {
    // Asks for the radio images first, so that there is a list for the shutdown to free and the
    // check below means something.
    RadioButtonImages();
    FinalizeUnits();
    EXPECT_EQ(IndicatorImages(), nullptr);
    EXPECT_EQ(ScrollTrackPattern(false), nullptr);
    EXPECT_FALSE(RadioButtonImagesExist());
    EXPECT_FALSE(PaletteListenerExists());
    // Registers and starts the units again in the fixture's order, because teardown will finalize
    // them once more.
    AddPainterUnits();
    InitializeUnits();
}

TEST_F(PainterResourcesTest, ThePrimaryNotifierIsToldFirstAndTheLastRegisteredFirst) {
    std::vector<std::string> log;
    // Registration follows declaration order, so the two ordinary notifiers are expected back in
    // reverse, behind the primary one.
    TcxSystemPaletteChangedNotifier ordinary1, ordinary2, primary(true);
    ordinary1.OnSystemColorsChanged = [&] { log.push_back("ordinary1"); };
    ordinary2.OnSystemColorsChanged = [&] { log.push_back("ordinary2"); };
    primary.OnSystemColorsChanged = [&] { log.push_back("primary"); };
    const int index = COLOR_WINDOW;
    const COLORREF value = RGB(250, 250, 240);
    ChangeSysColors(1, &index, &value);
    EXPECT_EQ(log, (std::vector<std::string>{"primary", "ordinary2", "ordinary1"}));
}

TEST_F(PainterResourcesTest, ANotifierFreedByAnotherIsNotTold) {
    std::vector<std::string> log;
    // Created before the killer, so the last-registered-first order reaches the killer while the
    // victim is still waiting its turn.
    auto* victim = new TcxSystemPaletteChangedNotifier;
    victim->OnSystemColorsChanged = [&] { log.push_back("victim"); };
    TcxSystemPaletteChangedNotifier killer;
    killer.OnSystemColorsChanged = [&] {
        log.push_back("killer");
        // Deleting during the broadcast means the walk must notice the removal; calling the victim
        // afterwards would touch freed memory.
        delete victim;
        victim = nullptr;
    };
    BroadcastPaletteChange();
    EXPECT_EQ(log, (std::vector<std::string>{"killer"}));
}

TEST_F(PainterResourcesTest, AColourChangeRebuildsTheRadioImages) {
    TcxRadioButtonImageList* radios = RadioButtonImages();
    // Read before the first drawing, so the later count of one more also shows that neither
    // drawing triggers a build.
    const int builds = radios->BuildCount();
    Surface before(20, 20);
    radios->DrawOnDC(before.dc, 0, 0, cxbsNormal, false, false, clWhite, lfStandard, false);
    const int index = COLOR_WINDOW;
    const COLORREF value = RGB(200, 220, 240);
    ChangeSysColors(1, &index, &value);
    EXPECT_EQ(radios->BuildCount(), builds + 1);
    EXPECT_EQ(radios->ImageCount(), RadioImageCount);
    Surface after(20, 20);
    radios->DrawOnDC(after.dc, 0, 0, cxbsNormal, false, false, clWhite, lfStandard, false);
    const TSize size = radios->ImageSize();
    // The centre of an unchecked normal radio shows the window colour, the one changed above.
    EXPECT_EQ(after.At(size.cx / 2, size.cy / 2), RGB(200, 220, 240));
    EXPECT_NE(before.At(size.cx / 2, size.cy / 2), after.At(size.cx / 2, size.cy / 2));
}

}  // namespace
}  // namespace foundation::testing
