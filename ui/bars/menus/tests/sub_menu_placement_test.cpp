// Where drop-down menus go: both screen edges, tall menus under a button
// that flip or are cut, context popups at the right edge, menus opened
// sideways from a row, and an opener below the work area.
#include <gtest/gtest.h>

#include <vector>

#include "ui/bars/menus/sub_menu_placement.h"

namespace bars::testing {
namespace {

using platform::TRect;

// Runs a table of menu requests through CalcMenuPlacement against one 800 by 600 work area and
// compares the bounds and both flip flags. A case with an owner height stands for a menu under a
// button, one with an owner width for a menu beside a row, and one with neither for a context
// popup.
TEST(SubMenuPlacementTest, MenusStayInsideTheWorkAreaFlippingToTheSideWithMoreRoom) {
    const TRect work{0, 0, 800, 600};
    struct Case {
        const char* name;
        // With an owner height, top is the button's lower edge: top 560 and height 20 put a
        // flipped menu's bottom at 540, and 400 of menu above that starts at 140.
        int left, top, width, height, ownerWidth, ownerHeight;
        bool rightwards;
        TRect expected;
        bool flippedX, flippedY;
    };
    // Sideways flips jump over the row: left 700 less the row's 120 gives a right edge of 580, and
    // going back right, -100 + 150 + 120 gives 170.
    const std::vector<Case> cases = {
        {"fits below its button", 100, 40, 150, 200, 0, 20, true, {100, 40, 250, 240}, false, false},
        {"under a button at the right edge: pushed left", 700, 40, 150, 200, 0, 20, true, {650, 40, 800, 240}, false, false},
        {"context popup at the right edge opens leftwards", 760, 100, 150, 200, 0, 0, true, {610, 100, 760, 300}, true, false},
        {"context popup wider than the room left of it", 700, 100, 750, 200, 0, 0, true, {50, 100, 800, 300}, false, false},
        {"context popup near the bottom opens upwards", 100, 500, 150, 200, 0, 0, true, {100, 300, 250, 500}, false, true},
        {"context popup at the left edge", -30, 100, 150, 200, 0, 0, true, {0, 100, 150, 300}, false, false},
        {"tall menu under a low button flips above it", 100, 560, 150, 400, 0, 20, true, {100, 140, 250, 540}, false, true},
        {"tall menu under a high button is cut", 100, 40, 150, 900, 0, 20, true, {100, 40, 250, 600}, false, false},
        {"taller than the screen above a low button: cut at the top", 100, 580, 150, 900, 0, 20, true, {100, 0, 250, 560}, false, true},
        {"sideways from a row at the right edge flips to the left", 700, 100, 150, 200, 120, 0, true, {430, 100, 580, 300}, true, false},
        {"sideways menu near the bottom moves up", 300, 500, 150, 200, 120, 0, true, {300, 400, 450, 600}, false, false},
        {"nested leftwards menu at the left edge flips back right", -100, 100, 150, 200, 120, 0, false, {170, 100, 320, 300}, true, false},
        {"opener below the work area keeps one row inside it", 100, 650, 150, 200, 0, 700, true, {100, 578, 250, 600}, false, false},
    };
    for (const Case& c : cases) {
        TdxMenuPlacementRequest request;
        request.Left = c.left;
        request.Top = c.top;
        request.Width = c.width;
        request.Height = c.height;
        request.OwnerWidth = c.ownerWidth;
        request.OwnerHeight = c.ownerHeight;
        request.Rightwards = c.rightwards;
        // The last case rests on this height: 600 - 22 = 578 is where its one visible row starts.
        request.RowHeight = 22;
        request.WorkArea = work;
        const TdxMenuPlacement placement = CalcMenuPlacement(request);
        EXPECT_EQ(placement.Bounds, c.expected) << c.name;
        EXPECT_EQ(placement.FlippedX, c.flippedX) << c.name;
        EXPECT_EQ(placement.FlippedY, c.flippedY) << c.name;
        // These hold for every row of the table, so a new case is checked for staying on screen
        // even if its expected rectangle is mistyped.
        EXPECT_GE(placement.Bounds.Top, work.Top) << c.name;
        EXPECT_LE(placement.Bounds.Bottom, work.Bottom) << c.name;
        EXPECT_GT(placement.Bounds.Height(), 0) << c.name;
    }
}

}  // namespace
}  // namespace bars::testing
