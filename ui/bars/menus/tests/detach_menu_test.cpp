// Tearing off a menu by its detach caption: dragged away the menu closes
// and its detaching bar floats under the cursor; back over the caption, or
// on Escape, the bar goes and the menu opens again; a lost capture or a
// quit ends the drag.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/items/bar_sub_items.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/sub_item_control.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/menus/tests/menus_test_support.h"

namespace bars::testing {
namespace {

using platform::TPoint;
using platform::TRect;

// The fixture gives the fourth menu, "Помощь", a second docked bar to detach into, and scripts a
// drag from idle time, since the drag runs a message loop of its own and the test cannot act
// between its moves.
class DetachMenuTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        helpBar = AddBar("Справка", dsTop, 2);
        AddButton(helpBar, "О программе");
        helpBar->SetVisible(true);
        Pump();
        menus[3]->SetDetachable(true);
        // The menu names its bar by an index in the manager's list, so the bar has to be added
        // before this line.
        menus[3]->SetDetachingBar(manager->Bars()->IndexOf(helpBar));
    }
    void TearDown() override {
        // The handler holds a reference to a deque local to the test, so it is taken away before
        // the base class pumps or destroys anything.
        screen->SetIdleHandler(nullptr);
        MenusTest::TearDown();
    }
    // Opens "Помощь", presses the button on its caption and feeds the
    // steps one by one while the drag runs.
    void Drag(std::deque<std::function<void()>> steps) {
        ClickOn(menuBar->ItemLinks()->ShownLink(3));
        TdxBarSubMenuControl* help = MenuOf(menus[3]);
        ASSERT_TRUE(help);
        const TRect caption = help->DetachCaptionRect();
        const TRect window = help->WindowRect();
        // The caption rectangle is relative to the window's corner, so the corner is added: with
        // the window at 100 and a caption from 0 to 60 the centre is at 130.
        captionCentre = {window.Left + (caption.Left + caption.Right) / 2, window.Top + (caption.Top + caption.Bottom) / 2};
        screen->MoveMouse(captionCentre.X, captionCentre.Y);
        Pump();
        ASSERT_TRUE(help->DetachCaptionHot());
        // Each idle call runs one step, and false says that nothing is left. A step leaves the
        // queue before it runs, so a nested idle call made from inside it goes on to the next step
        // instead of repeating it.
        screen->SetIdleHandler([&steps] {
            if (steps.empty()) return false;
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
            return true;
        });
        screen->MouseDown(captionCentre.X, captionCentre.Y);
        Pump();
        screen->SetIdleHandler(nullptr);
        // Steps left over would mean that the drag or the pump stopped before the script was
        // played out.
        EXPECT_TRUE(steps.empty());
        EXPECT_FALSE(platform::GetCapture());
    }
    // The centre is read when the step runs, not when it is built: the steps are made as arguments
    // of Drag, before Drag has worked out captionCentre.
    std::function<void()> MoveBy(int dx, int dy) {
        return [this, dx, dy] { screen->MoveMouse(captionCentre.X + dx, captionCentre.Y + dy); };
    }
    // The whole list is compared, so a second open menu fails the check too.
    bool HelpOpen() { return OpenMenus() == std::vector<std::string>{"&Помощь"}; }

    TdxBar* helpBar = nullptr;
    TPoint captionCentre{};
};

TEST_F(DetachMenuTest, DraggedAwayTheMenuBecomesAFloatingBarUnderTheCursor) {
    Drag({MoveBy(10, 5), MoveBy(200, 150), MoveBy(240, 170), [this] {
              screen->MouseUp(captionCentre.X + 240, captionCentre.Y + 170);
          }});
    EXPECT_TRUE(OpenMenus().empty());
    EXPECT_EQ(helpBar->DockingStyle(), dsNone);
    ASSERT_TRUE(helpBar->Visible());
    TCustomdxBarControl* floating = helpBar->Control();
    ASSERT_TRUE(floating);
    // The bar is centred on the cursor across its width: 120 pixels wide, it starts 60 pixels to
    // the left of the release point.
    EXPECT_EQ(floating->Left(), captionCentre.X + 240 - floating->Width() / 2);
    EXPECT_TRUE(platform::IsWindowVisible(floating->WindowHandle()));
    EXPECT_FALSE(ActiveBarWindow()) << "the menu mode ends with the menu";
    SaveScreen("menus_detached.png");
}

TEST_F(DetachMenuTest, BackOverTheCaptionOrEscapeOpensTheMenuAgain) {
    struct Case {
        const char* what;
        std::function<void()> last;
    };
    for (const Case& c : {Case{"back over the caption", MoveBy(3, 2)},
                          Case{"escape", [this] { screen->PressKey(platform::VK_ESCAPE); }},
                          Case{"released over the caption", [this] {
                                   screen->MouseUp(captionCentre.X, captionCentre.Y);
                               }}}) {
        // The third case never moves away from the caption, so the menu is not replaced by its bar
        // and the docked bar stays visible.
        const bool leaves = std::string(c.what) != "released over the caption";
        std::deque<std::function<void()>> steps;
        if (leaves) steps.push_back(MoveBy(200, 150));
        steps.push_back(c.last);
        Drag(std::move(steps));
        EXPECT_TRUE(HelpOpen()) << c.what;
        EXPECT_EQ(helpBar->Visible(), !leaves) << c.what << ": the docked bar stays where it was";
        // The first Escape closes the menu and the second leaves the menu bar, so the next case
        // starts with nothing active.
        Key(platform::VK_ESCAPE);
        Key(platform::VK_ESCAPE);
        // A drag that left the caption has made the bar floating and then hidden it; this puts
        // back the state from SetUp for the next case.
        helpBar->SetDockingStyle(dsTop);
        helpBar->SetVisible(true);
        Pump();
    }
}

TEST_F(DetachMenuTest, LosingTheCaptureOrAQuitEndsTheDrag) {
    // The last move comes after the capture is gone and must not bring the bar back.
    Drag({MoveBy(200, 150), [] { platform::ReleaseCapture(); }, MoveBy(220, 160)});
    EXPECT_FALSE(helpBar->Visible());
    EXPECT_TRUE(OpenMenus().empty());
    EXPECT_FALSE(ActiveBarWindow());
    // Run from the control itself, so that the quit stays queued for the
    // caller's loop.
    ClickOn(menuBar->ItemLinks()->ShownLink(3));
    auto* opener = dynamic_cast<TdxBarSubItemControl*>(menuBar->ItemLinks()->ShownLink(3)->Control());
    ASSERT_TRUE(opener);
    ASSERT_TRUE(opener->ChildMenu());
    // MoveBy still uses the centre found by the Drag above, which holds because the same menu
    // opens at the same place.
    std::deque<std::function<void()>> steps{MoveBy(200, 150), [] { platform::PostQuitMessage(3); }};
    screen->SetIdleHandler([&steps] {
        if (steps.empty()) return false;
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
        return true;
    });
    EXPECT_EQ(opener->DetachDrag(), drCancelled);
    screen->SetIdleHandler(nullptr);
    platform::MSG msg{};
    // Taking the message off the queue proves that the drag passed the quit on with its exit code,
    // and keeps it from ending a later pump.
    ASSERT_TRUE(platform::PeekMessage(&msg, nullptr, platform::WM_QUIT, platform::WM_QUIT, platform::PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(helpBar->Visible());
    EXPECT_FALSE(platform::GetCapture());
}

}  // namespace
}  // namespace bars::testing
