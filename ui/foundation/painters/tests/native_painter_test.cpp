// The native-theme painter: which class, part and state each drawing asks
// the theme for, the sizes it takes from the theme, the standard drawing
// when a class does not open, and the drawings that have no such fallback.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/color_names.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/painters/native_painter.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/painters/tests/drawing_theme_provider.h"
#include "ui/foundation/painters/tests/painter_test_support.h"
#include "ui/foundation/theme/office11_colors.h"

namespace foundation::testing {
namespace {

using namespace platform;

// Drives the native painter against the drawing provider and compares what it asked the theme for,
// or the pixels it left, with fixed expectations. A test first calls OpenClasses to choose which
// theme classes exist, then paints on a canvas surface, then reads the provider's records. Opening
// all the classes exercises the themed path; opening just "Edit", or nothing, exercises the
// fallbacks. The provider's records pile up within a test, so they are cleared before a drawing
// whose requests are counted.
const std::set<std::string> AllClasses = {"Button",  "ComboBox", "Edit", "ExplorerBar", "Header",   "ListView",
                                          "Progress", "ScrollBar", "Tab", "ToolBar",     "TrackBar", "TreeView",
                                          "Window"};

class NativePainterTest : public ThemedPainterTest {
protected:
    // The painter is reached through its base class type, so the same calls can be made on the
    // standard painter for comparison.
    TcxLookAndFeelPainterClass painter = TcxWinXPLookAndFeelPainter::Class();

    // The (class, part, state) of each background drawn by `draw`.
    std::vector<std::tuple<std::string, int, int>> Drawn(const std::function<void(TcxCanvas*)>& draw) {
        // Clears the backgrounds alone; recorded texts and edges stay, and a test that counts
        // those has to clear them itself. The surface is a throwaway, since the result is the list
        // of requests in the order they were made.
        drawing.draws.clear();
        CanvasSurface surface(120, 60);
        draw(surface.canvas());
        std::vector<std::tuple<std::string, int, int>> result;
        for (const auto& d : drawing.draws) result.emplace_back(d.classList, d.part, d.state);
        return result;
    }
};

using Drawing = std::vector<std::tuple<std::string, int, int>>;

TEST_F(NativePainterTest, EachDrawingAsksForItsClassPartAndState) {
    OpenClasses(AllClasses);
    const TRect r{4, 4, 40, 24};
    struct Case {
        const char* name;
        std::function<void(TcxCanvas*)> draw;
        Drawing expected;
    };
    // Theme states are numbered in runs of four within a part: normal, hot, pressed, disabled.
    // Scroll arrows take the directions up, down, left, right in turn, so a hot left arrow is 8 +
    // 2 = 10 and a pressed down arrow 4 + 3 = 7. Check boxes and radio buttons put the checked run
    // after the unchecked one, which makes checked and disabled 4 + 4 = 8, and checked and hot 4 +
    // 2 = 6.
    const Case cases[] = {
        {"default button", [&](TcxCanvas* c) { painter->PaintButton(c, r, "OK", cxbsDefault); }, {{"Button", 1, 5}}},
        {"tool bar button", [&](TcxCanvas* c) { painter->PaintButton(c, r, "", cxbsHot, true, clcxDefault,
                                                                      clcxDefault, false, 1); },
         {{"ToolBar", 1, 2}}},
        {"hot left scroll arrow", [&](TcxCanvas* c) { painter->PaintScrollBarPart(c, true, r, sppLineUp, cxbsHot); },
         {{"ScrollBar", 1, 10}}},
        {"pressed down arrow", [&](TcxCanvas* c) { painter->PaintArrowButton(c, r, cxbsPressed, apDown, true); },
         {{"ScrollBar", 1, 7}}},
        {"normal step navigator", [&](TcxCanvas* c) { painter->PaintStepNavigatorButton(c, r, cxbsNormal); },
         {{"ToolBar", 1, 2}}},
        {"hot step navigator", [&](TcxCanvas* c) { painter->PaintStepNavigatorButton(c, r, cxbsHot); },
         {{"ToolBar", 1, 5}}},
        {"checked disabled check box", [&](TcxCanvas* c) { painter->PaintCheckBox(c, r, cxbsDisabled, cbsChecked); },
         {{"Button", 3, 8}}},
        {"hot checked radio", [&](TcxCanvas* c) { painter->PaintRadioButton(c, 2, 2, cxbsHot, true, false, clcxDefault); },
         {{"Button", 2, 6}}},
        {"vertical page down", [&](TcxCanvas* c) { painter->PaintScrollBarPart(c, false, r, sppPageDown, cxbsPressed); },
         {{"ScrollBar", 7, 3}}},
        {"horizontal thumb with its gripper",
         [&](TcxCanvas* c) { painter->PaintScrollBarPart(c, true, r, sppThumb, cxbsHot); },
         {{"ScrollBar", 2, 2}, {"ScrollBar", 8, 2}}},
        {"opened tree box", [&](TcxCanvas* c) { painter->PaintExpandBox(c, r, true, clcxDefault); },
         {{"TreeView", 2, 2}}},
        {"collapsed group expander", [&](TcxCanvas* c) { painter->PaintGroupExpandButton(c, r, false, cxbsPressed); },
         {{"ExplorerBar", 7, 3}}},
        {"disabled group box", [&](TcxCanvas* c) { painter->PaintGroupBoxFrame(c, r, cxBordersAll, 0, false); },
         {{"Button", 4, 2}}},
        {"hot close box", [&](TcxCanvas* c) { painter->PaintCloseBox(c, r, true, false, false, clBtnFace); },
         {{"Window", 19, 2}}},
        {"progress", [&](TcxCanvas* c) { painter->PaintProgressStrip(c, r, ShrinkRect(r, 3), {}, false); },
         {{"Progress", 1, 0}, {"Progress", 3, 0}}},
        {"vertical thumb of shape 1", [&](TcxCanvas* c) {
             // Disabled is state 5 for a track bar thumb, not 4, because the theme numbering has a
             // focused state before it.
             painter->PaintTrackBarThumb(c, r, cxbsDisabled, false, 1, clBtnFace);
         },
         {{"TrackBar", 8, 5}}},
        {"vertical separator", [&](TcxCanvas* c) { painter->PaintSeparator(c, r, true); }, {{"ToolBar", 5, 1}}},
        {"frame", [&](TcxCanvas* c) { painter->PaintFrame(c, r); }, {{"ListView", 5, 0}}},
        {"navigator background", [&](TcxCanvas* c) { painter->PaintNavigatorBackground(c, r); }, {{"Header", 2, 1}}},
        {"size grip", [&](TcxCanvas* c) { painter->PaintSizeGripGlyph(c, r); }, {{"ScrollBar", 10, 1}}},
        {"hot drop-down box", [&](TcxCanvas* c) { painter->PaintFilterDropDownBox(c, r, cxbsHot, false); },
         {{"ComboBox", 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared, so an extra, missing or reordered background fails too. The
        // horizontal thumb relies on this: its gripper, part 8, must follow the thumb, part 2, or
        // it would be painted over.
        EXPECT_EQ(Drawn(c.draw), c.expected);
    }
}

TEST_F(NativePainterTest, AGrayedCheckBoxIsDrawnInTheUncheckedStates) {
    OpenClasses(AllClasses);
    const TcxButtonState states[] = {cxbsDefault, cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled};
    // Matched to the states above by index. Default and normal share state 1, and the numbers stay
    // within 1 to 4, the unchecked run, though the theme numbering has a mixed run at 9 to 12.
    const int expected[] = {1, 1, 2, 3, 4};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Drawn([&](TcxCanvas* c) { painter->PaintCheckBox(c, TRect{2, 2, 15, 15}, states[i], cbsGrayed); }),
                  (Drawing{{"Button", 3, expected[i]}}));
    }
}

TEST_F(NativePainterTest, TheLastHeaderUnderABlueOrOliveSchemeIsTheRightItem) {
    struct Case {
        const char16_t* color;
        bool last;
        TcxButtonState state;
        int part;
        int themeState;
    };
    // The right item, part 3, needs three things at once: the last header, one of the two schemes,
    // and a state other than hot. It stays at state 1 even when disabled. A hot last header falls
    // back to the ordinary item, part 1, in state 2, and Metallic leaves the last header ordinary
    // as well.
    const Case cases[] = {
        {u"NormalColor", true, cxbsNormal, 3, 1}, {u"HomeStead", true, cxbsDisabled, 3, 1},
        {u"NormalColor", false, cxbsNormal, 1, 1}, {u"NormalColor", true, cxbsHot, 1, 2},
        {u"Metallic", true, cxbsNormal, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.last ? "last " : "") + std::to_string(c.state));
        // The scheme name has to be set before OpenClasses, which installs the provider and
        // recalculates the colours.
        drawing.colorName = c.color;
        OpenClasses(AllClasses);
        // Drawn does not clear the texts, and the provider lives through all the cases, so without
        // this the count of one below would fail from the second case on.
        drawing.texts.clear();
        const TRect bounds{0, 0, 60, 20};
        EXPECT_EQ(Drawn([&](TcxCanvas* canvas) {
                      painter->PaintHeader(canvas, bounds, ShrinkRect(bounds, 2), 0, cxBordersAll, c.state, taCenter,
                                           vaCenter, false, false, "Name", nullptr, clBtnText, clBtnFace, nullptr,
                                           c.last);
                  }),
                  (Drawing{{"Header", c.part, c.themeState}}));
        ASSERT_EQ(drawing.texts.size(), 1u);
        EXPECT_EQ(drawing.texts[0].text, "Name");
        // GDI centres text vertically only for a single line, so DT_VCENTER needs DT_SINGLELINE
        // beside it. DT_NOPREFIX keeps an ampersand in a caption from turning into an underline.
        EXPECT_EQ(drawing.texts[0].flags, static_cast<DWORD>(DT_EDITCONTROL | DT_CENTER | DT_VCENTER |
                                                              DT_SINGLELINE | DT_NOPREFIX));
    }
}

TEST_F(NativePainterTest, SizesAndWidthsComeFromTheTheme) {
    drawing.sizes[{"Button", 2, 1, TS_TRUE}] = {14, 15};
    // Width and height differ so that the extent of 10 expected below can be told to be the width.
    drawing.sizes[{"TreeView", 2, 2, TS_TRUE}] = {10, 9};
    drawing.sizes[{"ScrollBar", 9, 1, TS_MIN}] = {5, 6};
    drawing.sizes[{"ScrollBar", 9, 1, TS_TRUE}] = {7, 7};
    drawing.colors[{"ComboBox", 1, 1, 3801}] = RGB(1, 2, 3);
    // Differs from the provider's default of 3 and from the unthemed header width of 1, so the
    // widths of 4 below show that the content rectangle was asked for.
    drawing.contentInset = 4;
    OpenClasses(AllClasses);
    EXPECT_EQ(painter->RadioButtonExtent(), (TSize{14, 15}));
    EXPECT_EQ(painter->ExpandBoxExtent(), 10);
    // Under a theme the small box has the same extent as the normal one; without a theme they
    // part, at 9 and 12.
    EXPECT_EQ(painter->SmallExpandBoxExtent(), 10);
    EXPECT_EQ(painter->ThumbMinimum(false), 11);
    EXPECT_EQ(painter->ThumbMinimum(true), 17);
    EXPECT_EQ(painter->HeaderFrameWidth(), 4);
    EXPECT_EQ(painter->ButtonFrameWidth(cxbsHot), 4);
    EXPECT_EQ(painter->CheckFrameWidth(), 0);
    EXPECT_EQ(painter->FilterCloseBoxSize(), (TPoint{17, 17}));
    EXPECT_EQ(painter->ContainerBorderColor(), static_cast<TColor>(RGB(1, 2, 3)));
    // The theme has no say in this colour: it is the one the base painter gives.
    EXPECT_EQ(painter->ButtonFaceColor(cxbsNormal), TcxCustomLookAndFeelPainter::Class()->ButtonFaceColor(cxbsNormal));

    // The size entries are still in the tables, but with no class open the painter must not get at
    // them. The expand box goes from 10 to 12 and the header frame from 4 to 1, which also shows
    // that the earlier answers were not kept.
    OpenClasses({});
    EXPECT_EQ(painter->ExpandBoxExtent(), 12);
    EXPECT_EQ(painter->SmallExpandBoxExtent(), 9);
    EXPECT_EQ(painter->ThumbMinimum(true), 8);
    EXPECT_EQ(painter->HeaderFrameWidth(), 1);
    EXPECT_EQ(painter->CheckFrameWidth(), 2);
    EXPECT_EQ(painter->FilterCloseBoxSize(), (TPoint{16, 14}));
    EXPECT_EQ(painter->FilterActivateBoxSize(), (TPoint{13, 13}));
}

// What the standard painter draws where a class does not open. (A whole
// button is not among them: the base button places its caption by this
// painter's own content offset and pressed shift.)
TEST_F(NativePainterTest, WithoutItsClassADrawingIsTheStandardPaintersPixelForPixel) {
    // One unrelated class stays open, so the fallback is shown to depend on the class a drawing
    // needs and not on whether any class opens at all.
    OpenClasses({"Edit"});
    const TcxLookAndFeelPainterClass standard = TcxStandardLookAndFeelPainter::Class();
    // The painter is a parameter, so exactly the same calls run on both painters.
    const std::vector<std::pair<const char*, std::function<void(TcxLookAndFeelPainterClass, TcxCanvas*)>>> drawings = {
        {"button face", [](auto p, TcxCanvas* c) { p->PaintButtonFace(c, TRect{2, 2, 60, 24}, cxbsPressed); }},
        {"scroll bar", [](auto p, TcxCanvas* c) {
             p->PaintScrollBarPart(c, true, TRect{2, 2, 19, 19}, sppLineUp, cxbsPressed);
             p->PaintScrollBarPart(c, true, TRect{20, 2, 60, 19}, sppThumb, cxbsNormal);
             p->PaintScrollBarPart(c, true, TRect{60, 2, 90, 19}, sppPageDown, cxbsNormal);
         }},
        {"check box", [](auto p, TcxCanvas* c) { p->PaintCheckBox(c, TRect{2, 2, 15, 15}, cxbsHot, cbsChecked); }},
        {"header", [](auto p, TcxCanvas* c) {
             p->PaintHeader(c, TRect{0, 0, 80, 20}, TRect{2, 2, 78, 18}, 0, cxBordersAll, cxbsPressed, taLeftJustify,
                            vaCenter, false, false, "Name", nullptr, clBtnText, clBtnFace);
         }},
        {"expand box", [](auto p, TcxCanvas* c) { p->PaintExpandBox(c, TRect{2, 2, 14, 14}, true, clWindow); }},
        {"frame and separator", [](auto p, TcxCanvas* c) {
             p->PaintFrame(c, TRect{2, 2, 40, 30});
             p->PaintSeparator(c, TRect{50, 2, 60, 30}, true);
         }},
        {"step navigator", [](auto p, TcxCanvas* c) { p->PaintStepNavigatorButton(c, TRect{2, 2, 30, 20}, cxbsHot); }},
        {"group box", [](auto p, TcxCanvas* c) { p->PaintGroupBoxFrame(c, TRect{2, 2, 80, 40}, cxBordersAll, 0, true); }},
    };
    for (const auto& [name, draw] : drawings) {
        SCOPED_TRACE(name);
        // Both surfaces are new for each drawing and equal in size, so a difference in one drawing
        // cannot carry over into the next.
        CanvasSurface native(100, 50), expected(100, 50);
        draw(painter, native.canvas());
        draw(standard, expected.canvas());
        EXPECT_TRUE(native.SameAs(expected));
    }
    EXPECT_EQ(painter->FrameWidth(), 2);
}

TEST_F(NativePainterTest, DrawingsWithoutAFallbackDrawNothingWhenTheirClassDoesNotOpen) {
    OpenClasses({"Edit"});
    CanvasSurface surface(60, 40);
    painter->PaintRadioButton(surface.canvas(), 2, 2, cxbsNormal, true, false, clcxDefault);
    painter->PaintCloseBox(surface.canvas(), TRect{20, 2, 36, 18}, true, false, false, clBtnShadow);
    painter->PaintNavigatorBackground(surface.canvas(), TRect{2, 20, 58, 38});
    painter->PaintTab(surface.canvas(), TRect{30, 20, 58, 38}, cxBordersAll, "Tab", cxbsNormal, false, nullptr,
                      clBtnText, clBtnFace);
    // Covers the whole surface, so a stray pixel outside the four rectangles would fail as well.
    EXPECT_TRUE(surface.AllOf(TRect{0, 0, 60, 40}, RGB(255, 255, 255)));
    // Sizes that come from the theme alone collapse to zero, so a caller that lays out by them
    // must cope with an empty extent.
    EXPECT_EQ(painter->RadioButtonExtent(), (TSize{0, 0}));
    EXPECT_EQ(painter->SizeGripExtent(), (TSize{0, 0}));
    // No clearing is needed first: the fixture, and the provider in it, is made anew for each
    // test.
    EXPECT_TRUE(drawing.draws.empty());
}

TEST_F(NativePainterTest, ASelectedTabReachesOneRowFurtherAndAVerticalOneIsTurned) {
    OpenClasses(AllClasses);
    CanvasSurface surface(100, 100);
    drawing.draws.clear();
    painter->PaintTab(surface.canvas(), TRect{10, 10, 50, 30}, bTop, "Tab", cxbsPressed, false, nullptr, clBtnText,
                      clBtnFace);
    ASSERT_EQ(drawing.draws.size(), 1u);
    EXPECT_EQ(drawing.draws[0].part, 1);
    EXPECT_EQ(drawing.draws[0].state, 3);
    // The tab {10, 10, 50, 30} grows by two pixels on the left and right and by one row at the
    // bottom. The background is drawn with a clip rectangle, as the next check requires.
    EXPECT_EQ(drawing.draws[0].rect, (TRect{8, 10, 52, 31}));
    EXPECT_TRUE(drawing.draws[0].clipped);

    // Upright, a 20 x 40 vertical tab is 40 wide and 20 high.
    drawing.draws.clear();
    // Leaving out the right border goes with the vertical flag here. The tab is 20 wide and 40
    // high on the canvas.
    painter->PaintTab(surface.canvas(), TRect{60, 10, 80, 50}, bLeft | bTop | bBottom, "V", cxbsNormal, true,
                      nullptr, clBtnText, clBtnFace);
    ASSERT_EQ(drawing.draws.size(), 1u);
    // The theme sees a rectangle at the origin and not the tab's place at {60, 10}, so the turn
    // and the move happen after the theme has drawn.
    EXPECT_EQ(drawing.draws[0].rect, (TRect{0, 0, 40, 20}));
    // The box colour shows turned into the tab's place.
    EXPECT_EQ(surface.At(65, 30), DrawingThemeProvider::BoxColor(1, 1));
    // Five pixels right of the tab's edge at 80, where the turned picture must not reach.
    EXPECT_EQ(surface.At(85, 30), RGB(255, 255, 255));
}

TEST_F(NativePainterTest, TheSheetWithAThemeThatDrawsBoxes) {
    // No pixel is checked here. With all classes open the themed parts appear as boxes in their
    // BoxColor, so a wrong part or state can be spotted as a wrong colour.
    OpenClasses(AllClasses);
    PaintSheet(painter, "painter_sheet_native.png", 3);
}

}  // namespace
}  // namespace foundation::testing
