// Metrics and colours of the painters: the table of each painter's answers,
// and the base rules that other answers derive from.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/forms/color_names.h"
#include "platform/user/system.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/painters/flat_painter.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/painters/tests/painter_test_support.h"
#include "ui/foundation/painters/ultraflat_painter.h"

namespace foundation::testing {
namespace {

using namespace platform;

using PainterMetricsTest = PainterTest;

// Checks the plain answers of the base, standard, flat and ultra-flat painters by asking for
// sizes, rectangles, colours and enum mappings and comparing them with fixed values; nothing is
// drawn here. The painters come from their Class() calls, and this struct gathers them so that one
// test can put the same question to each. The Text overloads turn answers of different types into
// strings, which lets a single table hold them. One test changes the system version, which is
// shared state, and has to reset it and recompute the platform flags before it ends.
struct Painters {
    TcxLookAndFeelPainterClass base = TcxCustomLookAndFeelPainter::Class();
    TcxLookAndFeelPainterClass standard = TcxStandardLookAndFeelPainter::Class();
    TcxLookAndFeelPainterClass flat = TcxFlatLookAndFeelPainter::Class();
    TcxLookAndFeelPainterClass ultraFlat = TcxUltraFlatLookAndFeelPainter::Class();
};

// Brings an answer to a form the table can compare: a point of 8 and 7 becomes "8x7".
std::string Text(TPoint p) { return std::to_string(p.X) + "x" + std::to_string(p.Y); }
std::string Text(TSize s) { return std::to_string(s.cx) + "x" + std::to_string(s.cy); }
std::string Text(int v) { return std::to_string(v); }
// Needs its own overload: without it a bool would be promoted to int and print as 1 or 0.
std::string Text(bool v) { return v ? "true" : "false"; }

TEST_F(PainterMetricsTest, EachPainterAnswersItsMetrics) {
    const Painters p;
    using Metric = std::function<std::string(TcxLookAndFeelPainterClass)>;
    // Each row holds a question and its expected answers in the order base, standard, flat,
    // ultra-flat. Enum answers are cast to int so that they go through Text(int). Some rows hang
    // together: HeaderHeightFor(13) gives 17 where HeaderFrameWidth is 0 and 19 where it is 1,
    // which is twice the frame width more.
    const struct {
        const char* name;
        Metric metric;
        std::string base, standard, flat, ultraFlat;
    } table[] = {
        {"FrameWidth", [](auto q) { return Text(q->FrameWidth()); }, "0", "2", "1", "1"},
        {"ButtonFrameWidth(default)", [](auto q) { return Text(q->ButtonFrameWidth(cxbsDefault)); }, "0", "3", "2", "2"},
        {"ButtonFrameWidth(normal)", [](auto q) { return Text(q->ButtonFrameWidth(cxbsNormal)); }, "0", "2", "1", "1"},
        {"ButtonFrameWidth(pressed)", [](auto q) { return Text(q->ButtonFrameWidth(cxbsPressed)); }, "0", "2", "1", "1"},
        {"ButtonContentOffset", [](auto q) { return Text(q->ButtonContentOffset()); }, "0", "1", "1", "2"},
        {"ButtonPressedShift", [](auto q) { return Text(q->ButtonPressedShift()); }, "0", "1", "1", "0"},
        {"CheckFrameWidth", [](auto q) { return Text(q->CheckFrameWidth()); }, "2", "2", "2", "2"},
        {"ExpandBoxExtent", [](auto q) { return Text(q->ExpandBoxExtent()); }, "0", "12", "11", "11"},
        {"SmallExpandBoxExtent", [](auto q) { return Text(q->SmallExpandBoxExtent()); }, "9", "9", "9", "9"},
        {"GroupExpandButtonExtent", [](auto q) { return Text(q->GroupExpandButtonExtent()); }, "15", "15", "15", "15"},
        {"HeaderFrameWidth", [](auto q) { return Text(q->HeaderFrameWidth()); }, "0", "1", "1", "1"},
        {"SortMarkExtent", [](auto q) { return Text(q->SortMarkExtent()); }, "0x0", "8x7", "8x7", "7x8"},
        {"FooterFrameWidth", [](auto q) { return Text(q->FooterFrameWidth()); }, "0", "1", "1", "1"},
        {"FooterCellFrameWidth", [](auto q) { return Text(q->FooterCellFrameWidth()); }, "0", "1", "1", "1"},
        {"FooterCellSpacing", [](auto q) { return Text(q->FooterCellSpacing()); }, "0", "1", "1", "2"},
        {"TabFrameWidth", [](auto q) { return Text(q->TabFrameWidth(false)); }, "0", "1", "1", "1"},
        {"FilterCloseBoxSize", [](auto q) { return Text(q->FilterCloseBoxSize()); }, "16x14", "16x14", "16x14", "16x15"},
        {"SplitterExtent(horizontal)", [](auto q) { return Text(q->SplitterExtent(true)); }, "17x2", "17x2", "17x2",
         "17x1"},
        {"SplitterExtent(vertical)", [](auto q) { return Text(q->SplitterExtent(false)); }, "2x17", "2x17", "2x17",
         "1x17"},
        {"ButtonHotTracks", [](auto q) { return Text(q->ButtonHotTracks()); }, "false", "false", "false", "true"},
        {"HeaderHotTracks", [](auto q) { return Text(q->HeaderHotTracks()); }, "false", "false", "false", "false"},
        {"ThumbMinimum", [](auto q) { return Text(q->ThumbMinimum(true)); }, "8", "8", "8", "8"},
        {"HeaderSectionFrameWidth(normal)", [](auto q) { return Text(q->HeaderSectionFrameWidth(cxbsNormal)); }, "1",
         "2", "1", "1"},
        {"HeaderSectionFrameWidth(pressed)", [](auto q) { return Text(q->HeaderSectionFrameWidth(cxbsPressed)); }, "1",
         "1", "1", "1"},
        {"PainterStyle", [](auto q) { return Text(static_cast<int>(q->PainterStyle())); }, "1", "1", "0", "2"},
        {"LayoutViewSides", [](auto q) { return Text(static_cast<int>(q->LayoutViewSides())); }, "15", "15", "15",
         "12"},
        {"CheckSize", [](auto q) { return Text(q->CheckSize()); }, "13x13", "13x13", "13x13", "13x13"},
        {"HeaderHeightFor(13)", [](auto q) { return Text(q->HeaderHeightFor(13)); }, "17", "19", "19", "19"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports each
    // wrong cell with its row and painter.
    for (const auto& row : table) {
        EXPECT_EQ(row.metric(p.base), row.base) << row.name << " of the base painter";
        EXPECT_EQ(row.metric(p.standard), row.standard) << row.name << " of the standard painter";
        EXPECT_EQ(row.metric(p.flat), row.flat) << row.name << " of the flat painter";
        EXPECT_EQ(row.metric(p.ultraFlat), row.ultraFlat) << row.name << " of the ultra-flat painter";
    }
}

TEST_F(PainterMetricsTest, ColoursDeriveFromTheOperationsTheyName) {
    const Painters p;
    // A disabled glyph ignores the colour passed in, and so does a pressed one in the ultra-flat
    // look. The default marker, a plain colour and a system colour are tried so that none of them
    // slips through.
    for (TColor given : {clcxDefault, clRed, clBtnFace}) {
        EXPECT_EQ(p.base->ButtonGlyphColor(cxbsDisabled, given), clBtnShadow);
        EXPECT_EQ(p.ultraFlat->ButtonGlyphColor(cxbsDisabled, given), clBtnShadow);
        EXPECT_EQ(p.ultraFlat->ButtonGlyphColor(cxbsPressed, given), clHighlightText);
    }
    // In the other states the passed colour counts: clcxDefault is replaced by the button text
    // colour, while a real colour such as clRed comes back unchanged.
    EXPECT_EQ(p.base->ButtonGlyphColor(cxbsNormal, clcxDefault), clBtnText);
    EXPECT_EQ(p.base->ButtonGlyphColor(cxbsHot, clRed), clRed);
    EXPECT_EQ(p.base->EditorBackgroundOrContentColor(), clWindow);
    EXPECT_EQ(p.standard->SchedulerContentColor(), clWindow);
    EXPECT_EQ(p.base->SchedulerContentColor(), static_cast<TColor>(RGB(255, 255, 213)));
    EXPECT_EQ(p.ultraFlat->ContainerBorderColor(), clBtnShadow);
    EXPECT_EQ(p.base->ContainerBorderColor(), static_cast<TColor>(RGB(161, 157, 157)));
    // The light colours are computed, so the expected side calls the same functions instead of
    // naming numbers. Hot takes the second and pressed the first; swapping them would break this
    // pair.
    EXPECT_EQ(p.ultraFlat->ButtonFaceColor(cxbsHot), static_cast<TColor>(SystemLightColor2()));
    EXPECT_EQ(p.ultraFlat->ButtonFaceColor(cxbsPressed), static_cast<TColor>(SystemLightColor1()));
    EXPECT_EQ(p.ultraFlat->ButtonFaceColor(cxbsDisabled), clBtnFace);
    EXPECT_EQ(p.flat->SplitterOuterColor(true), cl3DDkShadow);
    EXPECT_EQ(p.ultraFlat->SplitterOuterColor(true), clHighlight);
    EXPECT_EQ(p.base->CalculatorButtonTextColor(2), static_cast<TColor>(RGB(128, 0, 0)));
    EXPECT_EQ(p.base->CalculatorButtonTextColor(3), static_cast<TColor>(RGB(255, 0, 0)));
    EXPECT_EQ(p.base->FaceTextColor(false), clBtnText);
    EXPECT_EQ(p.base->CheckFaceColor(cxbsPressed), clBtnFace);
    EXPECT_EQ(p.base->CheckFaceColor(cxbsHot), clWindow);
}

// A painter whose editor colour is set shows that the content colour is the
// fallback only for exactly 0x20000000.
class EditorColourPainter : public platform::Derive<EditorColourPainter, TcxCustomLookAndFeelPainter> {
public:
    // Answers kind 0 with the settable colour and other kinds with red, so the result tells which
    // kind the base class asked for.
    TColor EditorBackgroundColorOfKind(int kind) const override { return kind == 0 ? colour : clRed; }
    // Starts as clcxNone, a special value too, which must still pass through without the fallback.
    TColor colour = clcxNone;
};

TEST_F(PainterMetricsTest, TheEditorColourFallsBackOnlyForTheDefaultValue) {
    EditorColourPainter painter;
    EXPECT_EQ(painter.EditorBackgroundOrContentColor(), clcxNone);
    painter.colour = clcxDefault;
    EXPECT_EQ(painter.EditorBackgroundOrContentColor(), clWindow);
    // Red shows that passing true asks for a kind other than 0, so the colour set above plays no
    // part.
    EXPECT_EQ(painter.EditorBackgroundColor(true), clRed);
}

TEST_F(PainterMetricsTest, TheHotTextColourDependsOnTheSystemVersionOnly) {
    EXPECT_EQ(TcxCustomLookAndFeelPainter::Class()->HotTextColor(), clHighlightText);
    // The new version counts only once the flags are computed again, so the two calls belong
    // together in this order, here and at the end of the test.
    SetSystemVersion(6, 0);
    ComputePlatformFlags();
    EXPECT_EQ(TcxCustomLookAndFeelPainter::Class()->HotTextColor(), static_cast<TColor>(RGB(0, 102, 204)));
    EXPECT_EQ(TcxCustomLookAndFeelPainter::Class()->FaceTextColor(true), static_cast<TColor>(RGB(0, 102, 204)));
    // Undoes the change for the tests that run later. The checks above are EXPECTs, which do not
    // leave the test on failure, so this line is still reached.
    ResetSystemVersion();
    ComputePlatformFlags();
}

TEST_F(PainterMetricsTest, HeaderBoundsFollowTheSidesTheNeighboursLeave) {
    const Painters p;
    const TRect bounds{10, 10, 50, 30};
    // The base claims every side, so a header never grows.
    EXPECT_EQ(p.base->HeaderOuterBounds(bounds, bLeft | bTop, cxBordersAll), bounds);
    // The standard look keeps its own left side although a neighbour is there, so the bounds stay
    // as they are.
    EXPECT_EQ(p.standard->HeaderOuterBounds(bounds, bLeft, cxBordersAll), bounds);
    // The ultra-flat look leaves the left and top sides to the neighbours.
    EXPECT_EQ(p.ultraFlat->HeaderSidesFor(bLeft | bTop | bRight), static_cast<TcxBorders>(bRight | bBottom));
    // Left and top are given up to neighbours, so the bounds grow there by the header frame width
    // of 1: 10 becomes 9, while right and bottom stay.
    EXPECT_EQ(p.ultraFlat->HeaderOuterBounds(bounds, bLeft | bTop, cxBordersAll), (TRect{9, 9, 50, 30}));
    // Only the named sides shrink, each by the frame width of 1: left 10 to 11 and bottom 30 to
    // 29.
    EXPECT_EQ(p.standard->HeaderInnerBounds(bounds, bLeft | bBottom), (TRect{11, 10, 50, 29}));
    EXPECT_EQ(p.standard->HeaderSectionInnerBounds(bounds, cxbsNormal), (TRect{12, 12, 48, 28}));
    // Pressed text is moved, not shrunk: both corners go one pixel right and down, and the size
    // stays 40 by 20.
    EXPECT_EQ(p.base->HeaderSectionTextBounds(bounds, cxbsPressed), (TRect{11, 11, 51, 31}));
    EXPECT_EQ(p.standard->FooterCellTextRect(bounds), (TRect{13, 13, 47, 27}));
    // The stripe starts at the middle, 30, less 3 div 2 = 1, which gives 29 to 32. Halving the
    // free width instead, (40 - 3) div 2, would start it at 28.
    EXPECT_EQ(p.base->CenteredStripe(bounds, 3, true), (TRect{29, 10, 32, 30}));
    EXPECT_EQ(p.base->ButtonFocusBounds(nullptr, TRect{0, 0, 8, 20}), (TRect{0, 0, 8, 20}));
    // The inset of 3 matches the normal frame width 1 plus the content offset 2; the base has 0
    // for both and keeps the whole rectangle. No canvas is needed for either answer.
    EXPECT_EQ(p.ultraFlat->ButtonFocusBounds(nullptr, TRect{0, 0, 8, 20}), (TRect{3, 3, 5, 17}));
}

TEST_F(PainterMetricsTest, UltraFlatGroupedButtonsWidenTheOuterEdges) {
    const TcxLookAndFeelPainterClass ultraFlat = TcxUltraFlatLookAndFeelPainter::Class();
    // The rectangle holds four side widths, not a position. The first button has a left side of 2
    // and the last of several a right side of 2; inner sides are 1. A lone button is answered like
    // the first of three, so its right side is 1.
    EXPECT_EQ(ultraFlat->ButtonGroupFrameWidths(1, 0), (TRect{2, 2, 1, 2}));
    EXPECT_EQ(ultraFlat->ButtonGroupFrameWidths(3, 0), (TRect{2, 2, 1, 2}));
    EXPECT_EQ(ultraFlat->ButtonGroupFrameWidths(3, 1), (TRect{1, 2, 1, 2}));
    EXPECT_EQ(ultraFlat->ButtonGroupFrameWidths(3, 2), (TRect{1, 2, 2, 2}));
    EXPECT_EQ(TcxStandardLookAndFeelPainter::Class()->ButtonGroupFrameWidths(3, 0), (TRect{2, 2, 2, 2}));
}

TEST_F(PainterMetricsTest, StyleKindsAndArrows) {
    EXPECT_EQ(PainterStyleToKind(psFlat), lfFlat);
    EXPECT_EQ(PainterStyleToKind(psStandard), lfStandard);
    EXPECT_EQ(PainterStyleToKind(psUltraFlat), lfUltraFlat);
    EXPECT_EQ(PainterStyleToKind(psOffice11), lfOffice11);
    // psNative shares lfStandard with psStandard, so a kind cannot be turned back into one style.
    EXPECT_EQ(PainterStyleToKind(psNative), lfStandard);
    // The first argument chooses the axis: false gives up and down, true gives left and right.
    EXPECT_EQ(ScrollBarArrowPointing(false, sppLineUp), apUp);
    EXPECT_EQ(ScrollBarArrowPointing(false, sppLineDown), apDown);
    EXPECT_EQ(ScrollBarArrowPointing(true, sppLineUp), apLeft);
    EXPECT_EQ(ScrollBarArrowPointing(true, sppLineDown), apRight);
    TRect frame;
    // Starts false so that the check for true below proves the call has set it.
    bool hasText = false;
    TSize arrow;
    TcxCustomLookAndFeelPainter::Class()->StepButtonMetrics(true, frame, hasText, arrow);
    // These are margins, not corners: the right value 0 is smaller than the left value 2.
    EXPECT_EQ(frame, (TRect{2, 6, 0, 6}));
    EXPECT_TRUE(hasText);
    EXPECT_EQ(Text(arrow), "7x7");
}

}  // namespace
}  // namespace foundation::testing
