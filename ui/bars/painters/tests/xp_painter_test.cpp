// The XP look through a test theme provider: the theme metrics measured
// when a painter is made (and the base sizes when a measurement fails),
// the part and state of the glyph frame, the split arrow, the combo, edit
// frame and spin buttons, the mark and the MDI buttons, the grip, the
// theme colours, the progress bar, the system panel, the calendar button
// and the caption text beside the customize button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/system.h"
#include "platform/user/theme.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_colors.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/bars/painters/tests/painter_stubs.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/foundation/painters/tests/drawing_theme_provider.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars::testing {
namespace {

using namespace platform;
using foundation::testing::DrawingThemeProvider;

class XPPainterTest : public PainterTest {
protected:
    void SetUp() override {
        PainterTest::SetUp();
        provider.openable = {"ToolBar", "Rebar", "Window", "Edit", "ComboBox", "Progress", "Status", "Spin"};
        SetOptionalFunctionPresent("uxtheme", true);
        InstallThemeProvider(&provider);
        foundation::FinalizeThemeManager();
        foundation::BindThemeLibrary();
        foundation::InitThemeManager();
    }
    void TearDown() override {
        foundation::FinalizeThemeManager();
        foundation::UnbindThemeLibrary();
        InstallThemeProvider(nullptr);
        SetOptionalFunctionPresent("uxtheme", false);
        TdxBarXPPainter::MeasureThemeMetrics();
        PainterTest::TearDown();
    }
    // The (class, part, state) of the draws since the last call.
    std::vector<std::tuple<std::string, int, int>> Draws() {
        std::vector<std::tuple<std::string, int, int>> result;
        for (const auto& d : provider.draws) result.emplace_back(d.classList, d.part, d.state);
        provider.draws.clear();
        return result;
    }

    DrawingThemeProvider provider;
};

// Measured: the separator's minimum width, the close button, the split
// button's content margins, the grip, the separator height.
TEST_F(XPPainterTest, SizesComeFromTheThemeMetrics) {
    provider.sizes[{"ToolBar", 5, 1, TS_MIN}] = SIZE{8, 20};
    provider.sizes[{"Window", 19, 1, TS_TRUE}] = SIZE{15, 14};
    provider.sizes[{"Rebar", 1, 1, TS_TRUE}] = SIZE{5, 20};
    provider.sizes[{"ToolBar", 6, 1, TS_TRUE}] = SIZE{20, 7};
    provider.contentInset = 3;
    TdxBarXPPainter xp;
    EXPECT_EQ(xp.BarSeparatorSize(), 8);
    EXPECT_EQ(xp.BarSeparatorMargin(&window), 3);
    TSize close;
    xp.CloseButtonSize(close);
    EXPECT_EQ(close, (TSize{15, 14}));
    EXPECT_EQ(xp.ButtonHeightPadding(), 6);
    EXPECT_EQ(xp.ButtonWidthPadding(), 6);
    EXPECT_EQ(xp.GripSize(&window), 5);
    EXPECT_EQ(xp.GripAreaSize(&window), 7);
    EXPECT_EQ(xp.SubMenuGroupGap(&window), 7);
    TRect borders;
    xp.EditBorderWidths(ptHorizontal, borders);
    EXPECT_EQ(borders, (TRect{3, 3, 3, 3}));
    EXPECT_EQ(xp.ButtonArrowWidth(manager), TdxBarPainter{}.ButtonArrowWidth(manager) + 3);
}

// A class that does not open measures nothing: every size is the base
// painter's, never 0 or 100 minus garbage.
TEST_F(XPPainterTest, AFailedMeasurementKeepsTheBaseSize) {
    provider.openable.clear();
    foundation::FinalizeThemeManager();
    foundation::InitThemeManager();
    TdxBarXPPainter xp;
    TdxBarPainter base;
    const std::vector<std::pair<const char*, std::function<int(TdxBarPainter&)>>> sizes = {
        {"separator", [](TdxBarPainter& p) { return p.BarSeparatorSize(); }},
        {"grip", [&](TdxBarPainter& p) { return p.GripSize(&window); }},
        {"height padding", [](TdxBarPainter& p) { return p.ButtonHeightPadding(); }},
        {"width padding", [](TdxBarPainter& p) { return p.ButtonWidthPadding(); }},
        {"group gap", [&](TdxBarPainter& p) { return p.SubMenuGroupGap(&window); }},
        {"progress", [](TdxBarPainter& p) { return p.ProgressBarHeight(); }},
        {"menu separator", [](TdxBarPainter& p) { return p.MenuSeparatorHeight(); }},
        {"combo arrow", [&](TdxBarPainter& p) { return p.ComboArrowWidthForText(&window, 7); }},
    };
    for (const auto& [name, size] : sizes) EXPECT_EQ(size(xp), size(base)) << name;
    TSize close, baseClose;
    xp.CloseButtonSize(close);
    base.CloseButtonSize(baseClose);
    EXPECT_EQ(close, baseClose);
    TRect borders, baseBorders;
    xp.EditBorderWidths(ptHorizontal, borders);
    base.EditBorderWidths(ptHorizontal, baseBorders);
    EXPECT_EQ(borders, baseBorders);
}

// The toolbar button part behind a glyph, in the first state that applies.
TEST_F(XPPainterTest, TheGlyphFrameTakesTheButtonStateInOrder) {
    TdxBarXPPainter xp;
    struct Case {
        const char* name;
        bool enabled;
        TdxBarGlyphStates states;
        bool split;
        int part;
        int state;
    };
    const std::vector<Case> cases = {
        {"normal", true, 0, false, 1, 1},
        {"hot", true, gsSelected, false, 1, 2},
        {"pressed", true, gsSelected | gsPressed, false, 1, 3},
        {"down", true, gsDown, false, 1, 5},
        {"down and hot", true, gsDown | gsSelected, false, 1, 5},
        {"dropped down", true, gsDroppedDown, false, 1, 5},
        {"split, dropped down", true, gsDroppedDown | gsSplitDropDown, true, 3, 1},
        {"disabled", false, gsSelected | gsDown, false, 1, 4},
    };
    for (const Case& c : cases) {
        item.enabled = c.enabled;
        Draws();
        xp.PaintGlyphFrame(&item, dc, nullptr, true, TRect{2, 2, 24, 24}, ptHorizontal, false, c.states, c.split);
        EXPECT_EQ(Draws(), (std::vector<std::tuple<std::string, int, int>>{{"ToolBar", c.part, c.state}})) << c.name;
    }
    // A menu row without a picture shows no empty button, enabled or not,
    // unless it is pushed in; one with a picture keeps its button.
    const struct {
        bool enabled, glyphEmpty;
        TdxBarGlyphStates states;
        std::vector<std::tuple<std::string, int, int>> draws;
    } rows[] = {{true, true, 0, {}},
                {false, true, 0, {}},
                {true, true, gsDown, {{"ToolBar", 1, 5}}},
                {true, false, 0, {{"ToolBar", 1, 1}}}};
    for (const auto& r : rows) {
        item.enabled = r.enabled;
        Draws();
        xp.PaintGlyphFrame(&item, dc, nullptr, true, TRect{2, 2, 24, 24}, ptMenu, r.glyphEmpty, r.states, false);
        EXPECT_EQ(Draws(), r.draws) << r.enabled << r.glyphEmpty << int(r.states);
    }
    item.enabled = true;
}

// The split arrow: a drop-down arrow part on bars, a plain button in menus.
TEST_F(XPPainterTest, TheSplitArrowPartFollowsItsState) {
    TdxBarXPPainter xp;
    struct Case {
        const char* name;
        int paintType;
        bool dropDownEnabled;
        bool droppedDown;
        bool pressed;
        bool down;
        bool selected;
        int part;
        int state;
    };
    const std::vector<Case> cases = {
        {"normal", ptHorizontal, true, false, false, false, false, 4, 1},
        {"drop-down off", ptHorizontal, false, false, false, false, true, 4, 4},
        {"dropped down", ptHorizontal, true, true, false, false, false, 4, 3},
        {"pressed", ptHorizontal, true, false, true, false, false, 4, 3},
        {"down", ptHorizontal, true, false, false, true, false, 4, 5},
        {"hot", ptHorizontal, true, false, false, false, true, 4, 2},
        {"menu, down", ptMenu, true, false, true, true, false, 1, 1},
        {"menu, hot", ptMenu, true, false, false, false, true, 1, 2},
    };
    for (const Case& c : cases) {
        TdxBarButtonLikeControlDrawParams* p = Params(c.paintType);
        p->DropDownEnabled = c.dropDownEnabled;
        p->DroppedDown = c.droppedDown;
        p->Pressed = c.pressed;
        p->Down = c.down;
        p->DrawSelected = c.selected;
        Draws();
        xp.PaintArrowPartBackground(p, TRect{30, 2, 42, 24}, window.BackgroundBrush());
        const auto draws = Draws();
        ASSERT_FALSE(draws.empty()) << c.name;
        EXPECT_EQ(draws.back(), std::make_tuple(std::string("ToolBar"), c.part, c.state)) << c.name;
    }
}

// The window's MDI button states (0 normal, 1 disabled, 2 hot, 3 pressed
// away, 4 pressed) become the theme's; the mark's state a button state.
TEST_F(XPPainterTest, MDIButtonsAndTheMarkMapTheirStates) {
    TdxBarXPPainter xp;
    const int mdiStates[5] = {1, 4, 2, 1, 3};
    const int parts[3] = {16, 22, 20};
    for (int button = 0; button < 3; ++button)
        for (int state = 0; state < 5; ++state) {
            Draws();
            xp.PaintMDIButton(&window, button, state, dc, TRect{2, 2, 18, 16});
            EXPECT_EQ(Draws(), (std::vector<std::tuple<std::string, int, int>>{{"Window", parts[button], mdiStates[state]}}))
                << button << " " << state;
        }
    for (int state = 0; state < 3; ++state) {
        window.markState = state;
        Draws();
        xp.PaintMarkBackground(&window, dc, TRect{80, 0, 91, 22}, nullptr);
        EXPECT_EQ(Draws(), (std::vector<std::tuple<std::string, int, int>>{{"ToolBar", 1, state + 1}})) << state;
    }
}

// The combo button by state, the edit frame where it shows, and the spin
// buttons (a state of 0 drawn as normal).
TEST_F(XPPainterTest, EditLikePartsTakeTheirStates) {
    TdxBarXPPainter xp;
    TdxBarEditLikeControlDrawParams edit(&item);
    edit.Canvas = sheet->Canvas();
    using Draw = std::tuple<std::string, int, int>;
    struct ComboCase {
        bool enabled, droppedDown, selected;
        int state;
    };
    for (const ComboCase& c : std::vector<ComboCase>{
             {true, false, false, 1}, {true, false, true, 2}, {true, true, true, 3}, {false, true, true, 4}}) {
        edit.Enabled = c.enabled;
        edit.DroppedDown = c.droppedDown;
        edit.DrawSelected = c.selected;
        Draws();
        xp.PaintComboButton(&edit, TRect{80, 2, 96, 20});
        EXPECT_EQ(Draws(), (std::vector<Draw>{{"ComboBox", 1, c.state}})) << c.state;
    }
    struct FrameCase {
        const char* name;
        int paintType;
        bool enabled, selected, ownFrame;
        std::vector<Draw> draws;
    };
    const std::vector<FrameCase> frames = {
        {"toolbar, at rest", ptHorizontal, true, false, false, {}},
        {"toolbar, selected", ptHorizontal, true, true, false, {{"Edit", 1, 1}}},
        {"toolbar, disabled", ptHorizontal, false, false, false, {{"Edit", 1, 4}}},
        {"toolbar, disabled with its own frame", ptHorizontal, false, false, true, {}},
        {"menu, at rest", ptMenu, true, false, false, {{"Edit", 1, 1}}},
        {"menu, own frame", ptMenu, true, false, true, {}},
        {"menu, own frame selected", ptMenu, true, true, true, {{"Edit", 1, 1}}},
    };
    for (const FrameCase& c : frames) {
        edit.PaintType = c.paintType;
        edit.Enabled = c.enabled;
        item.enabled = c.enabled;
        edit.DrawSelected = c.selected;
        edit.OwnEditFrame = c.ownFrame;
        Draws();
        TRect r{10, 2, 70, 22};
        xp.PaintEditFrame(&edit, r);
        EXPECT_EQ(Draws(), c.draws) << c.name;
        EXPECT_EQ(r, (TRect{13, 5, 67, 19})) << c.name;
    }
    edit.Enabled = true;
    edit.HotPartIndex = sbDown;
    Draws();
    xp.PaintSpinButton(&edit, TRect{80, 2, 96, 11}, sbUp);
    xp.PaintSpinButton(&edit, TRect{80, 11, 96, 20}, sbDown);
    EXPECT_EQ(Draws(), (std::vector<Draw>{{"Spin", 1, 1}, {"Spin", 2, 2}}));
}

// Edit and progress colours come from the theme; without one, from the
// system colours.
TEST_F(XPPainterTest, ThemeColoursFallBackToSystemColours) {
    TdxBarXPPainter xp;
    const auto rgb = [](TColor c) { return ColorToRGB(c); };
    EXPECT_EQ(rgb(xp.EditTextColor()), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(rgb(xp.EditDisabledTextColor()), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(rgb(xp.BarBrushColor(&item)), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(rgb(xp.ProgressColor()), rgb(TdxBarPainter{}.ProgressColor()));
    provider.colors[{"Edit", 1, 1, 3803}] = RGB(10, 20, 30);
    provider.colors[{"Edit", 1, 4, 3803}] = RGB(40, 50, 60);
    provider.colors[{"Edit", 1, 4, 3802}] = RGB(70, 80, 90);
    provider.colors[{"Progress", 3, 0, 3802}] = RGB(0, 200, 0);
    EXPECT_EQ(rgb(xp.EditTextColor()), RGB(10, 20, 30));
    EXPECT_EQ(rgb(xp.EditDisabledTextColor()), RGB(40, 50, 60));
    EXPECT_EQ(rgb(xp.BarBrushColor(&item)), RGB(70, 80, 90));
    EXPECT_EQ(rgb(xp.ProgressColor()), RGB(0, 200, 0));
    EXPECT_EQ(rgb(xp.EditBackColor()), GetSysColor(COLOR_WINDOW));
}

// A sub-item of the main menu bar that is selected or open is a highlight
// block, not a button part.
TEST_F(XPPainterTest, AMainMenuSubItemIsAHighlightBlock) {
    TdxBarXPPainter xp;
    TdxBar* bar = manager->Bars()->Add();
    bar->SetIsMainMenu(true);
    window.bar = bar;
    Draws();
    xp.PaintGlyphFrame(&item, dc, nullptr, true, TRect{2, 2, 40, 22}, ptHorizontal, true, gsDroppedDown, false);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(At(20, 12), GetSysColor(COLOR_HIGHLIGHT));
    xp.PaintGlyphFrame(&item, dc, nullptr, true, TRect{2, 2, 40, 22}, ptHorizontal, true, 0, false);
    EXPECT_EQ(Draws().size(), 1u);
    window.bar = nullptr;
}

// The grip: the Rebar gripper across a horizontal bar, the vertical one
// along a bar docked at the side; none on a bar that does not move.
TEST_F(XPPainterTest, TheGripIsTheRebarGripper) {
    TdxBarXPPainter xp;
    struct Case {
        TdxBarDockingStyle side;
        bool moves;
        std::vector<std::tuple<std::string, int, int>> draws;
    };
    const std::vector<Case> cases = {
        {dsTop, true, {{"Rebar", 1, 1}}},
        {dsLeft, true, {{"Rebar", 2, 1}}},
        {dsTop, false, {}},
    };
    for (const Case& c : cases) {
        window.dockingStyle = c.side;
        window.canBeMoved = c.moves;
        Draws();
        xp.PaintDockedBarBorder(&window, dc, TRect{0, 0, 100, 26}, nullptr);
        EXPECT_EQ(Draws(), c.draws) << c.side << c.moves;
    }
}

// The progress bar's frame first, then one chunk part over the filled part
// inside the frame's content; standing up, the vertical parts.
TEST_F(XPPainterTest, AProgressBarIsItsFrameAndOneChunkInsideIt) {
    TdxBarXPPainter xp;
    TdxBarStaticLikeControlDrawParams params(&item);
    params.Canvas = sheet->Canvas();
    params.Position = 50;
    const TRect bar{10, 10, 110, 24};
    for (int type : {ptHorizontal, ptVertical}) {
        params.PaintType = type;
        Draws();
        provider.draws.clear();
        xp.PaintProgressBar(&params, bar, clBlue);
        const bool vertical = type == ptVertical;
        EXPECT_EQ(Draws(), (std::vector<std::tuple<std::string, int, int>>{{"Progress", vertical ? 2 : 1, 0},
                                                                             {"Progress", vertical ? 4 : 3, 0}}))
            << type;
        xp.PaintProgressBar(&params, bar, clBlue);
        const auto& chunk = provider.draws.back().rect;
        EXPECT_EQ(chunk.Left, bar.Left + provider.contentInset) << type;
        EXPECT_EQ(chunk.Top, bar.Top + provider.contentInset) << type;
    }
}

// The system panel holds the close button and the size grip with their
// margins; a calendar button is a themed toolbar button, pressed while
// pushed; a caption's text stops before the customize button at its right.
TEST_F(XPPainterTest, PanelHeightCalendarButtonAndCaptionBesideTheCustomizeButton) {
    TdxBarXPPainter xp;
    EXPECT_EQ(xp.SysPanelHeight(), std::max(SmallCloseButtonSize().cy + 4, SizeBoxSize().cy + 1));
    for (bool pushed : {false, true}) {
        Draws();
        xp.PaintCalendarButton(nullptr, dc, TRect{4, 4, 64, 24}, "Сегодня", pushed);
        EXPECT_EQ(Draws(), (std::vector<std::tuple<std::string, int, int>>{{"ToolBar", 1, pushed ? 3 : 2}})) << pushed;
    }
    window.showsCustomize = true;
    window.customizeRect = TRect{70, 2, 84, 16};
    int x = 10;
    TRect caption{2, 2, 98, 16};
    xp.FloatingCaptionTextLeft(&window, x, caption);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(caption.Right, 70);
}

}  // namespace
}  // namespace bars::testing
