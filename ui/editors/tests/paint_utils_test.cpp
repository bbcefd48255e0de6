// The paint helpers: frame-area fills, sides and frames that move the
// rectangle inwards, arrow sizes, and the text tests.
#include "ui/editors/paint_utils.h"

#include <string>

#include "platform/gdi/gdi.h"
#include "ui/editors/brush_cache.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

using PaintUtilsTest = EditorsTest;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

TEST_F(PaintUtilsTest, FrameAreaFillsTheOuterRectangleOutsideTheInnerOne) {
    struct Case {
        const char* name;
        TRect inner;
        COLORREF centre;  // at (10, 10)
        COLORREF edge;    // at (2, 10)
    };
    const Case cases[] = {
        {"ring", {4, 4, 16, 16}, kWhite, kRed},
        {"empty inner: all", {0, 0, 0, 0}, kRed, kRed},
        {"inner equal to outer: nothing", {0, 0, 20, 20}, kWhite, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasSurface surface(24, 24);
        cxFillFrameArea(surface.canvas(), {0, 0, 20, 20}, c.inner, cxCachedBrush(kRed));
        EXPECT_EQ(surface.At(10, 10), c.centre);
        EXPECT_EQ(surface.At(2, 10), c.edge);
        EXPECT_EQ(surface.At(21, 21), kWhite);
    }
}

TEST_F(PaintUtilsTest, RectSidesDrawOnePixelLinesAndMoveTheSidesInwards) {
    CanvasSurface surface(20, 20);
    TRect rect{2, 2, 12, 12};
    cxDrawRectSides(surface.canvas(), rect, cxSideRight | cxSideBottom, kRed);
    EXPECT_EQ(rect, (TRect{2, 2, 11, 11}));
    EXPECT_EQ(surface.At(11, 5), kRed);
    EXPECT_EQ(surface.At(5, 11), kRed);
    EXPECT_EQ(surface.At(2, 5), kWhite);
    EXPECT_EQ(surface.At(10, 10), kWhite);
}

TEST_F(PaintUtilsTest, EdgeFrameColoursTopLeftAndBottomRightAndShrinks) {
    CanvasSurface surface(20, 20);
    TRect rect{0, 0, 10, 10};
    cxDrawEdgeFrame(surface.canvas(), rect, kRed, RGB(0, 0, 255));
    EXPECT_EQ(rect, (TRect{1, 1, 9, 9}));
    EXPECT_EQ(surface.At(0, 5), kRed);
    EXPECT_EQ(surface.At(5, 0), kRed);
    EXPECT_EQ(surface.At(9, 5), RGB(0, 0, 255));
    EXPECT_EQ(surface.At(5, 9), RGB(0, 0, 255));
    EXPECT_EQ(surface.At(5, 5), kWhite);
}

TEST(PaintUtils, ArrowSize) {
    struct Case {
        TSize size;
        int direction;
        TSize expected;
    };
    const Case cases[] = {
        {{10, 14}, 1, {5, 3}}, {{10, 14}, 2, {3, 5}}, {{10, 14}, 3, {3, 5}},
        {{11, 11}, 0, {5, 3}}, {{7, 20}, 0, {3, 2}},  {{13, 13}, 1, {7, 4}},
    };
    for (const Case& c : cases) {
        const TSize size = cxArrowSize(c.size, c.direction);
        EXPECT_EQ(size.cx, c.expected.cx) << c.size.cx << "x" << c.size.cy << " dir " << c.direction;
        EXPECT_EQ(size.cy, c.expected.cy) << c.size.cx << "x" << c.size.cy << " dir " << c.direction;
    }
}

TEST(PaintUtils, FloatText) {
    struct Case {
        const char* text;
        bool expected;
    };
    const std::string huge(310, '9');
    const Case cases[] = {
        {"12,5", true},  {" -3 ", true},    {"-3,25", true}, {"1-2", false},    {"1,2,3", false},
        {"", false},     {"  ", false},     {"-", false},    {"1.5", false},    {"2e5", false},
        {",5", true},    {"--1", false},    {"1", true},     {huge.c_str(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(cxIsFloatText(c.text, ','), c.expected) << '"' << c.text << '"';
}

TEST(PaintUtils, IntegerTextAndCharacters) {
    EXPECT_TRUE(cxIsIntegerText(" 42 "));
    EXPECT_TRUE(cxIsIntegerText("-2147483648"));
    EXPECT_FALSE(cxIsIntegerText("2147483648"));
    EXPECT_FALSE(cxIsIntegerText("4 2"));
    EXPECT_FALSE(cxIsIntegerText(""));
    for (char c : {'\0', '\t', '\n', '\f', '\r', ' '}) EXPECT_TRUE(cxIsBlankChar(c)) << int(c);
    EXPECT_FALSE(cxIsBlankChar('\v'));
    EXPECT_FALSE(cxIsBlankChar('a'));
}

TEST(PaintUtils, RectangleHelpers) {
    EXPECT_EQ(cxRectWidth({10, 0, 4, 0}), 0);
    EXPECT_EQ(cxRectHeight({0, 3, 0, 9}), 6);
    TRect r{0, 0, 10, 10};
    cxInflateRectBy(r, 1, 2, 3, 4);
    EXPECT_EQ(r, (TRect{1, 2, 13, 14}));
    cxClampRectTopLeft(r, {5, 0, 0, 0});
    EXPECT_EQ(r, (TRect{5, 2, 13, 14}));
}

}  // namespace
}  // namespace editors::testing
