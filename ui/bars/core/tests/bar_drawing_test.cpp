// The drawing primitives on a sheet a person looks at: drop-down arrows in
// their states, the highlight, double and dotted frames, a tiled background,
// the classic and the themed size grips in the four corners, and the themed
// close buttons; and the pixels that show each one right.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "platform/user/theme.h"
#include "ui/bars/core/bar_colors.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/foundation/painters/tests/drawing_theme_provider.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars {
namespace {

using namespace platform;

// Draws the size box as dots along the diagonal towards the bottom-right
// corner, and the close button as a cross, so their placement shows.
class GripThemeProvider : public foundation::testing::DrawingThemeProvider {
public:
    HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT& rect,
                                const RECT* clip) override {
        const HRESULT result = DrawingThemeProvider::DrawThemeBackground(theme, dc, part, state, rect, clip);
        const std::string& name = openHandles[theme];
        if (name == "ScrollBar" && part == dxSBP_SIZEBOX) {
            HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
            FillRect(dc, &rect, face);
            for (int i = 0; i < rect.Width() && i < rect.Height(); i += 3)
                for (int j = 0; j <= i; j += 3)
                    SetPixel(dc, rect.Right - 1 - j, rect.Bottom - 1 - (i - j), RGB(0, 0, 0));
        } else if (name == "Window" && part == dxWP_SMALLCLOSEBUTTON) {
            for (int i = 2; i < rect.Width() - 2; ++i) {
                SetPixel(dc, rect.Left + i, rect.Top + i, RGB(255, 255, 255));
                SetPixel(dc, rect.Right - 1 - i, rect.Top + i, RGB(255, 255, 255));
            }
        }
        return result;
    }
};

class BarDrawingSheetTest : public testing::BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        provider.openable = {"Window", "ScrollBar", "ToolBar", "Edit"};
        provider.sizes[{"Window", dxWP_SMALLCLOSEBUTTON, 1, TS_TRUE}] = {13, 13};
        provider.sizes[{"ScrollBar", dxSBP_SIZEBOX, 1, TS_TRUE}] = {15, 15};
        SetOptionalFunctionPresent("uxtheme", true);
        InstallThemeProvider(&provider);
        foundation::FinalizeThemeManager();
        foundation::BindThemeLibrary();
        foundation::InitThemeManager();
        sheet.SetPixelFormat(pf32bit);
        sheet.SetSize(Width, Height);
        dc = sheet.Canvas()->Handle();
        const TRect all{0, 0, Width, Height};
        FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    }
    void TearDown() override {
        foundation::FinalizeThemeManager();
        foundation::UnbindThemeLibrary();
        InstallThemeProvider(nullptr);
        SetOptionalFunctionPresent("uxtheme", false);
        BarsTest::TearDown();
    }
    COLORREF At(int x, int y) { return GetPixel(dc, x, y); }
    // The sheet at three times its size, for a person to look at.
    void Save(const std::string& name) {
        constexpr int scale = 3;
        std::vector<std::uint32_t> pixels;
        pixels.reserve(static_cast<std::size_t>(Width * Height * scale * scale));
        for (int y = 0; y < Height * scale; ++y)
            for (int x = 0; x < Width * scale; ++x) {
                const COLORREF c = At(x / scale, y / scale);
                pixels.push_back(0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
            }
        ASSERT_TRUE(WritePng(OutputPath(name), pixels.data(), Width * scale, Height * scale, false));
    }

    static constexpr int Width = 240;
    static constexpr int Height = 150;
    GripThemeProvider provider;
    TBitmap sheet;
    HDC dc = nullptr;
};

TEST_F(BarDrawingSheetTest, SheetOfArrowsFramesTilesGripsAndCloseButtons) {
    // Row 1: arrows on a button face, down then right; enabled, selected,
    // disabled (embossed), disabled flat; at the sized and at fixed sizes.
    const TRect face{0, 0, 240, 30};
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    const TRect selectedCell{20, 2, 38, 28};
    FillRect(dc, &selectedCell, GetSysColorBrush(COLOR_HIGHLIGHT));
    for (int down = 1; down >= 0; --down) {
        const int left = down ? 0 : 120;
        DrawDropArrowSized(dc, {left + 2, 2, left + 18, 28}, down, false, true, false, dxBarArrowStateColor);
        DrawDropArrowSized(dc, {left + 20, 2, left + 38, 28}, down, true, true, false, dxBarArrowStateColor);
        DrawDropArrowSized(dc, {left + 40, 2, left + 58, 28}, down, false, false, false, dxBarArrowStateColor);
        DrawDropArrowSized(dc, {left + 60, 2, left + 78, 28}, down, false, false, true, dxBarArrowStateColor);
        DrawDropArrow(dc, {left + 80, 2, left + 118, 28}, down != 0, 6, false, true, false, clRed);
    }
    // The enabled down arrow of half-base 5: apex at (x + 4, y + 4).
    EXPECT_EQ(At(9, 15), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(At(9, 16), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(28, 14), GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(At(48, 14), GetSysColor(COLOR_BTNSHADOW));
    // The embossed highlight of the disabled arrow runs below its right side.
    EXPECT_EQ(At(49, 16), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(69, 16), GetSysColor(COLOR_BTNFACE));

    // Row 2: frames.
    FrameWithHighlight(dc, {4, 36, 44, 66});
    DoubleFrameRect(dc, {50, 36, 90, 66}, COLOR_BTNSHADOW);
    DottedFocusRect(dc, {96, 36, 136, 66});
    EXPECT_EQ(At(4, 50), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(At(51, 50), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(52, 50), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(At(96, 36), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(At(97, 36), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(At(97, 37), GetSysColor(COLOR_BTNTEXT));

    // Row 2, right: a 7 x 5 tile laid from an origin 3 pixels left and 2 up.
    TBitmap tile;
    tile.SetPixelFormat(pf32bit);
    tile.SetSize(7, 5);
    const TRect tileAll{0, 0, 7, 5};
    FillRect(tile.Canvas()->Handle(), &tileAll, GetSysColorBrush(COLOR_BTNFACE));
    const TRect tileMark{0, 0, 2, 2};
    FillRect(tile.Canvas()->Handle(), &tileMark, GetSysColorBrush(COLOR_HIGHLIGHT));
    const TRect tiled{142, 36, 236, 66};
    FillRectOrBitmap(dc, tiled, {-3, -2, 91, 28}, nullptr, clNone, &tile);
    // The cell at origin (0, 0) lands at (145, 38): its mark is there.
    EXPECT_EQ(At(145, 38), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(At(152, 43), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(At(147, 38), GetSysColor(COLOR_BTNFACE));
    // Nothing outside the rectangle.
    EXPECT_EQ(At(141, 36), GetSysColor(COLOR_WINDOW));
    FillRectOrBitmap(dc, {142, 68, 236, 72}, {0, 0, 0, 0}, nullptr, clNone, &tile);
    EXPECT_EQ(At(150, 70), GetSysColor(COLOR_WINDOW));
    FillRectOrBitmap(dc, {142, 68, 236, 72}, {0, 0, 10, 10}, nullptr, clLime, nullptr);
    EXPECT_EQ(At(150, 70), ColorToRGB(clLime));

    // Row 3: the themed size grips in the four corners of one box each,
    // then the classic grip over a pattern.
    for (int corner = 0; corner < 4; ++corner) {
        const int left = 4 + corner * 40;
        const TRect box{left, 78, left + 36, 112};
        FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
        TRect grip = box;
        DrawThemeSizeGrip(dc, grip, corner);
        const bool right = corner == 1 || corner == 3;
        const bool bottom = corner == 2 || corner == 3;
        EXPECT_EQ(grip.Width(), 18) << corner;
        EXPECT_EQ(grip.Height(), 17) << corner;
        EXPECT_EQ(right ? grip.Right : grip.Left, right ? box.Right : box.Left) << corner;
        EXPECT_EQ(bottom ? grip.Bottom : grip.Top, bottom ? box.Bottom : box.Top) << corner;
        // The first dot sits in the corner the grip points into.
        const int x = right ? grip.Right - 1 : grip.Left;
        const int y = bottom ? grip.Bottom - 1 : grip.Top;
        EXPECT_EQ(At(x, y), RGB(0, 0, 0)) << corner;
    }
    const TRect hatch{170, 78, 236, 112};
    FillRect(dc, &hatch, GetSysColorBrush(COLOR_WINDOW));
    for (int x = hatch.Left; x < hatch.Right; x += 4) {
        const TRect stripe{x, hatch.Top, x + 2, hatch.Bottom};
        FillRect(dc, &stripe, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    DrawTransparentSizeGrip(dc, {210, 90, 230, 110});
    // Button-face pixels of the grip leave the pattern showing.
    EXPECT_EQ(At(211, 91), GetSysColor(COLOR_HIGHLIGHT));

    // Row 4: close buttons normal, hot, pressed, at the right and the left.
    const TRect closeRow{0, 118, 240, 150};
    FillRect(dc, &closeRow, GetSysColorBrush(COLOR_BTNFACE));
    int kind = 0;
    for (const auto& [hot, pressed] : {std::pair{false, false}, {true, false}, {false, true}}) {
        for (int position : {0, 1}) {
            const int left = 4 + kind * 38;
            TRect r{left, 120, left + 34, 148};
            const TRect cell = r;
            FrameRect(dc, &cell, GetSysColorBrush(COLOR_BTNSHADOW));
            DrawThemeCloseButton(dc, r, hot, pressed, position);
            EXPECT_EQ(r.Width(), 13);
            EXPECT_EQ(r.Top, cell.Top + 7);
            EXPECT_EQ(position == 1 ? r.Left : r.Right, position == 1 ? cell.Left + 7 : cell.Right - 7);
            ++kind;
        }
    }
    EXPECT_EQ(provider.draws.back().state, 3);

    Save("bar_drawing_sheet.png");
}

TEST_F(BarDrawingSheetTest, ClipIsRestoredAndTheDitheredBrushIsACheckerboard) {
    TdxSavedClip saved = SaveClipRegion(dc);
    EXPECT_FALSE(saved.Existed);
    IntersectClipWithRect(dc, {10, 10, 20, 20});
    const TRect all{0, 0, Width, Height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_HIGHLIGHT));
    RestoreClipRegion(dc, saved);
    EXPECT_EQ(saved.Region, nullptr);
    EXPECT_EQ(At(5, 5), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(At(15, 15), GetSysColor(COLOR_HIGHLIGHT));
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));

    RebuildDitheredBrush();
    ASSERT_NE(DitheredBrush(), nullptr);
    const TRect square{0, 0, 8, 8};
    FillRect(dc, &square, DitheredBrush());
    EXPECT_EQ(At(0, 0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(1, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    FreeDitheredBrush();
    EXPECT_EQ(DitheredBrush(), nullptr);
}

}  // namespace
}  // namespace bars
