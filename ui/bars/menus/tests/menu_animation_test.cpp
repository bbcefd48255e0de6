// The opening animation: frame rectangles of unfolding and sliding menus
// growing in each direction, the random choice of the kind, and an opening
// ended early by a key or by the menu closing; the blend of a fading menu;
// every frame shows the menu's border round what has grown so far.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/user/backend.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/menu_animation.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/menus/tests/menus_test_support.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/foundation/graphics/bitmap32.h"

namespace bars::testing {
namespace {

using platform::TRect;

// Bounds is the frame's window on the screen and Source the part of the client shown in it, so
// Bounds is 2 pixels larger each way: in the first case 48 by 8 gives 50 by 10. Growing down, a
// frame shows the client's lower end, from 80 - 8 = 72. Growing up and leftward, the corner (222,
// 132) stays fixed, so the frame starts at (172, 122) and shows the client from its top.
TEST(MenuAnimationFramesTest, FramesGrowFromTheOwnersSide) {
    struct Case {
        const char* name;
        TdxBarMenuAnimations kind;
        int width, height;
        bool leftward, upward;
        int frame;
        TRect bounds, source;
        int count;
    };
    // The window at (100, 50) with a one-pixel frame around the client.
    const std::vector<Case> cases = {
        {"unfold, wider than tall", maUnfold, 120, 80, false, false, 1, {100, 50, 150, 60}, {0, 72, 48, 80}, 10},
        {"unfold, taller than wide", maUnfold, 80, 120, false, false, 2, {100, 50, 118, 108}, {0, 64, 16, 120}, 10},
        {"unfold leftward and upward", maUnfold, 120, 80, true, true, 1, {172, 122, 222, 132}, {0, 0, 48, 8}, 10},
        {"slide keeps the full width", maSlide, 120, 80, false, false, 2, {100, 50, 222, 86}, {0, 46, 120, 80}, 4},
        {"slide upward", maSlide, 120, 80, false, true, 1, {100, 113, 222, 132}, {0, 0, 120, 17}, 4},
        {"slide leftward", maSlide, 120, 80, true, false, 4, {100, 50, 222, 120}, {0, 12, 120, 80}, 4},
    };
    for (const Case& c : cases) {
        const TRect window{100, 50, 100 + c.width + 2, 50 + c.height + 2};
        const TdxBarAnimationParams params = MakeAnimationParams(c.kind, window, c.width, c.height, c.leftward, c.upward);
        EXPECT_EQ(AnimationFrameCount(params), c.count) << c.name;
        const TdxBarAnimationFrame frame = AnimationFrame(params, c.frame);
        EXPECT_EQ(frame.Bounds, c.bounds) << c.name;
        EXPECT_EQ(frame.Source, c.source) << c.name;
    }
}

class AnimatedMenusTest : public MenusTest {};

TEST_F(AnimatedMenusTest, ARandomKindIsUnfoldSlideOrFadeAndOnlyUnfoldAndSlideAnimate) {
    manager->SetMenuAnimations(maRandom);
    struct Case {
        int pick;
        TdxBarMenuAnimations kind;
        bool animates;
    };
    for (const Case& c : std::vector<Case>{{10, maUnfold, true}, {50, maSlide, true}, {90, maFade, false}}) {
        SCOPED_TRACE(c.pick);
        // The source is static and the lambda refers to this round's case, so each round sets its
        // own and TearDown clears the last one.
        TdxBarSubMenuControl::SetRandomSource([&](int bound) {
            EXPECT_EQ(bound, 100);
            return c.pick;
        });
        ClickOn(menuBar->ItemLinks()->ShownLink(0));
        TdxBarSubMenuControl* menu = MenuOf(menus[0]);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->AnimationKind(), c.kind);
        // A fade is a kind without an animation object, so the kind and the object are checked
        // separately.
        EXPECT_EQ(menu->Animation() != nullptr, c.animates);
        ClickOn(menuBar->ItemLinks()->ShownLink(0));
        // The next round needs a fresh opening to draw a new kind, so the bar is closed completely
        // first.
        WindowOf(menuBar)->CloseByEscape();
        Pump();
        ASSERT_TRUE(OpenMenus().empty());
    }
}

// A fading menu blends in over 150 ms where the window system offers the
// animation, and simply appears where it does not.
TEST_F(AnimatedMenusTest, AFadingMenuBlendsInWhereTheWindowSystemCan) {
    manager->SetMenuAnimations(maFade);
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present);
        platform::SetOptionalFunctionPresent("AnimateWindow", present);
        const platform::DWORD before = platform::GetTickCount();
        ClickOn(menuBar->ItemLinks()->ShownLink(0));
        TdxBarSubMenuControl* menu = MenuOf(menus[0]);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->Animation(), nullptr) << "no frames of the growing kinds";
        // The comparison works both ways: with the function present the click takes at least 150
        // ms, without it less. The unsigned difference stays right when the tick count wraps.
        EXPECT_EQ(platform::GetTickCount() - before >= 150, present);
        EXPECT_TRUE(platform::IsWindowVisible(menu->WindowHandle()));
        // A finished fade, like a plain opening, must leave the menu fully opaque.
        EXPECT_EQ(platform::GetLayeredInfo(menu->WindowHandle()).alpha, 255);
        if (present) SaveScreen("menus_after_fade.png");
        WindowOf(menuBar)->CloseByEscape();
        Pump();
        ASSERT_TRUE(OpenMenus().empty());
    }
}

TEST_F(AnimatedMenusTest, AKeyEndsTheOpeningWithTheMenuAtItsPlace) {
    manager->SetMenuAnimations(maSlide);
    ClickOn(menuBar->ItemLinks()->ShownLink(0));
    TdxBarSubMenuControl* menu = MenuOf(menus[0]);
    ASSERT_TRUE(menu && menu->Animation());
    // The parameters are copied before the key, since the animation may be gone once the key has
    // ended it.
    const TdxBarAnimationParams params = menu->Animation()->Params();
    Key(platform::VK_DOWN);
    EXPECT_FALSE(menu->IsAnimating());
    // The full window is the client plus the border on each axis: a client 120 wide with a border
    // of 2 makes 122.
    const TRect expected{params.RealLeft, params.RealTop, params.RealLeft + params.BorderWidth + params.ClientWidth,
                         params.RealTop + params.BorderHeight + params.ClientHeight};
    EXPECT_EQ(menu->WindowRect(), expected);
    // The key that ends the animation is not swallowed: it also selects the first row.
    ASSERT_TRUE(menu->SelectedLink());
    EXPECT_EQ(menu->SelectedLink()->Item()->Caption(), "&Новый");
    SaveScreen("menus_after_animation.png");
}

TEST_F(AnimatedMenusTest, AMenuClosedWhileItOpensStopsItsAnimation) {
    manager->SetMenuAnimations(maUnfold);
    for (int round = 0; round < 3; ++round) {
        ClickOn(menuBar->ItemLinks()->ShownLink(round));
        ASSERT_TRUE(MenuOf(menus[static_cast<std::size_t>(round)]));
        WindowOf(menuBar)->CloseByEscape();
        // The pump gives a leftover animation step its chance to run, so one that still acted on
        // the closed menu would show up here.
        Pump();
        EXPECT_TRUE(OpenMenus().empty()) << round;
    }
}

// A frame shorter than the menu draws the menu's border at its own bottom,
// not a strip of the rows that the full menu had there.
TEST_F(AnimatedMenusTest, EachFrameDrawsTheMenusBorderAtItsSize) {
    ClickOn(menuBar->ItemLinks()->ShownLink(0));
    TdxBarSubMenuControl* menu = MenuOf(menus[0]);
    ASSERT_TRUE(menu);
    Pump();
    const TRect window = menu->WindowRect();
    const TRect client = menu->ClientRectInWindow();
    // The middle of the bottom edge, as the full menu draws it.
    const int middle = window.Width() / 2;
    // Bottom lies just past the window, so the last row of pixels is one above it. The mask keeps
    // the three colour bytes and drops the top one.
    const std::uint32_t border = screen->ScreenPixel(window.Left + middle, window.Bottom - 1) & 0xFFFFFFu;
    const TdxBarAnimationParams params =
        MakeAnimationParams(maSlide, window, client.Width(), client.Height(), false, false);
    ASSERT_GE(AnimationFrameCount(params), 2);
    const TdxBarAnimationFrame frame = AnimationFrame(params, 1);
    // The frame has to end well above the full menu's bottom edge, or the pixel read later could
    // be the border that was there already. With a client 80 high at top 50, frame 1 ends at 69,
    // while the limit is 132 - 40 = 92.
    ASSERT_LT(frame.Bounds.Bottom, window.Bottom - client.Height() / 2);
    // The menu is never painted into this image, so a border found in the frame was drawn for the
    // frame and not copied from the picture.
    foundation::TcxBitmap32 image(client.Width(), client.Height(), true);
    ShowAnimationFrame(menu, image.Canvas()->Handle(), frame);
    EXPECT_EQ(screen->ScreenPixel(frame.Bounds.Left + middle, frame.Bounds.Bottom - 1) & 0xFFFFFFu, border);
    SaveScreen("menus_animation_frame.png");
    WindowOf(menuBar)->CloseByEscape();
    Pump();
}

}  // namespace
}  // namespace bars::testing
