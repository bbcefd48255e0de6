// Drag image windows: the size frame's region (and the frame too small to
// change it), the arrow's place, region and clamping, shaping without
// layered windows, and the pictures.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "ui/foundation/controls/drag_images.h"
#include "ui/foundation/controls/tests/controls_test_support.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/region.h"

namespace foundation::testing {
namespace {

using namespace platform;
using DragImagesTest = ControlsTest;

// Checks drag image windows by their rectangles, their window regions and a saved picture. The
// shape tests ask InRegion about single points in the window's own coordinates. It copies the
// window's region and, when GetWindowRgn returns 0, answers true, as if the window were unshaped;
// a true result therefore says something about a shape only next to a false one for another point.
// Arrow places are checked first as plain rectangles from ArrowBounds, then as shaped windows.
bool InRegion(HWND window, int x, int y) {
    TcxRegion region;
    if (GetWindowRgn(window, region.Handle()) == 0) return true;
    return PtInRegion(region.Handle(), x, y);
}

TEST_F(DragImagesTest, SizeFrameIsAFrameAndTooSmallKeepsIt) {
    auto* frame = new TcxSizeFrame(3, Application);
    frame->HandleNeeded();
    frame->DrawSizeFrame(Rect(100, 100, 160, 140));
    // The handle is read once and used to the end, so the later checks also rely on the frame
    // keeping the same window.
    HWND w = frame->WindowHandle();
    EXPECT_EQ(frame->BoundsRect(), Rect(100, 100, 160, 140));
    EXPECT_TRUE(InRegion(w, 0, 0));
    // The window is 60 x 40 with a frame 3 thick, so the left side covers columns 0 to 2, the
    // right side 57 to 59 and the bottom rows 37 to 39.
    EXPECT_TRUE(InRegion(w, 2, 20));
    EXPECT_FALSE(InRegion(w, 3, 20));
    EXPECT_FALSE(InRegion(w, 30, 20));
    EXPECT_TRUE(InRegion(w, 57, 20));
    EXPECT_TRUE(InRegion(w, 30, 37));
    // Six pixels high is not more than twice the frame: the frame stays.
    frame->DrawSizeFrame(Rect(100, 100, 300, 106));
    EXPECT_FALSE(InRegion(w, 30, 20));
    // Row 20 lies below a window 6 high, so this point can only be inside if the region of the
    // earlier 60 x 40 frame is still set.
    EXPECT_TRUE(InRegion(w, 57, 20));
    frame->SetDragImageVisible(true);
    EXPECT_TRUE(frame->DragImageVisible());
    frame->SetFillSelection(true);
    frame->DrawSizeFrame(Rect(100, 100, 160, 140));
    EXPECT_TRUE(InRegion(w, 30, 20));
}

TEST_F(DragImagesTest, ArrowBoundsByPlaceAndClamp) {
    // The arrow is 9 deep and 11 across, and its middle lines up with the target's top left
    // corner, not its centre: for apLeft, rows 35 to 45 have their middle at 40, the target's top.
    // An empty clip rectangle leaves the place unclamped.
    const TRect target = Rect(50, 40, 150, 80);
    struct Case {
        TcxArrowPlace place;
        TRect expected;
    } cases[] = {
        {TcxArrowPlace::apLeft, Rect(41, 35, 50, 46)},
        {TcxArrowPlace::apTop, Rect(45, 31, 56, 40)},
        {TcxArrowPlace::apRight, Rect(150, 35, 159, 46)},
        {TcxArrowPlace::apBottom, Rect(45, 80, 56, 89)},
    };
    for (const Case& c : cases) EXPECT_EQ(TcxDragAndDropArrow::ArrowBounds(target, c.place, TRect{}), c.expected) << static_cast<int>(c.place);
    // A target partly outside the clip: the arrow stands at the clamped edge.
    EXPECT_EQ(TcxDragAndDropArrow::ArrowBounds(Rect(-20, 40, 150, 80), TcxArrowPlace::apLeft, Rect(0, 0, 100, 100)),
              Rect(-9, 35, 0, 46));
    // The target's right edge, 150, is clamped to 99, the last column inside the clip, so the
    // arrow starts there and not at 100.
    EXPECT_EQ(TcxDragAndDropArrow::ArrowBounds(target, TcxArrowPlace::apRight, Rect(0, 0, 100, 100)), Rect(99, 35, 108, 46));
}

TEST_F(DragImagesTest, ArrowRegionPerPlaceWithoutLayeredWindows) {
    SetOptionalFunctionPresent("SetLayeredWindowAttributes", false);
    const TRect target = Rect(100, 100, 200, 140);
    // For each place: a point near the arrow's tip and a corner beside it.
    struct Case {
        TcxArrowPlace place;
        // Points are relative to the arrow's window; 5 is the middle of its 11 pixels.
        TPoint tip, outside;
    } cases[] = {
        {TcxArrowPlace::apLeft, {6, 5}, {8, 0}},
        {TcxArrowPlace::apTop, {5, 6}, {0, 8}},
        {TcxArrowPlace::apRight, {2, 5}, {0, 0}},
        {TcxArrowPlace::apBottom, {5, 2}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto* arrow = new TcxDragAndDropArrow(true, Application);
        EXPECT_TRUE(arrow->ShapedByRegion());
        arrow->InitAt({0, 0}, target, c.place, TRect{});
        EXPECT_TRUE(InRegion(arrow->WindowHandle(), c.tip.X, c.tip.Y)) << static_cast<int>(c.place);
        EXPECT_FALSE(InRegion(arrow->WindowHandle(), c.outside.X, c.outside.Y)) << static_cast<int>(c.place);
        delete arrow;
    }
    // The switch outlives the arrows and TearDown does not set it back, so the test restores it
    // itself, here and at its end.
    SetOptionalFunctionPresent("SetLayeredWindowAttributes", true);
    auto* keyed = new TcxDragAndDropArrow(true, Application);
    EXPECT_FALSE(keyed->ShapedByRegion());
    EXPECT_TRUE(keyed->TransparentColor());
    EXPECT_EQ(keyed->TransparentColorValue(), TColor(0xFF00FF));
    auto* image = new TcxDragImage(Application);
    EXPECT_TRUE(image->AlphaBlended());
    SetOptionalFunctionPresent("SetLayeredWindowAttributes", false);
    // The same image now gives the other answer, so AlphaBlended has to follow the present state
    // and not one fixed at construction.
    EXPECT_FALSE(image->AlphaBlended());
    SetOptionalFunctionPresent("SetLayeredWindowAttributes", true);
}

TEST_F(DragImagesTest, Pictures) {
    TForm* form = MakeForm();
    auto* image = new TcxDragImage(Application);
    image->SetPopupParent(form);
    image->Init(Rect(0, 0, 90, 24), {10, 10});
    image->ImageCanvas()->Canvas()->Brush()->SetColor(clNavy);
    image->ImageCanvas()->Canvas()->FillRect(Rect(0, 0, 90, 24));
    image->ImageCanvas()->Canvas()->Font()->SetColor(clWhite);
    image->ImageCanvas()->Canvas()->TextOut(4, 4, "Рейс 12");
    // The point given to Init is the grip inside the image: moving to (60, 200) with a grip of
    // (10, 10) puts the top left corner at (50, 190), and the 90 x 24 size gives the rest.
    image->MoveTo({60, 200});
    EXPECT_EQ(image->BoundsRect(), Rect(50, 190, 140, 214));
    image->SetDragImageVisible(true);
    auto* frame = new TcxSizeFrame(2, Application);
    frame->HandleNeeded();
    frame->DrawSizeFrame(Rect(200, 150, 330, 230));
    frame->SetDragImageVisible(true);
    // Targets 30 wide start at 60, 120, 180 and 240; the gaps of 30 keep the arrows apart in the
    // picture.
    int x = 60;
    for (TcxArrowPlace place : {TcxArrowPlace::apLeft, TcxArrowPlace::apTop, TcxArrowPlace::apRight, TcxArrowPlace::apBottom}) {
        auto* arrow = new TcxDragAndDropArrow(true, Application);
        arrow->InitAt({0, 0}, Rect(x, 100, x + 30, 130), place, TRect{});
        arrow->SetDragImageVisible(true);
        x += 60;
    }
    // Queued paint messages have to be delivered before the screen is saved.
    Pump();
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("drag_images.png")));
}

}  // namespace
}  // namespace foundation::testing
