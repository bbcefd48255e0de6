// A control's own scroll bars: content that fits, the both-bars rule,
// locked updates, a plan that keeps flipping, no bars for ssNone, the
// system scroll-bar size, placement, bars made when first needed, and the
// middle button's content scrolling mode on the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/panel.h"
#include "platform/forms/screen.h"
#include "platform/rtl/message.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/control.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/controls/tests/control_test_support.h"
#include "ui/foundation/controls/tests/controls_test_support.h"

namespace foundation::testing {
namespace {

using namespace platform;

// Checks a test control's scroll bars from the outside: each test changes the content, the style
// or a switch of the control, then compares which bars show, where they lie and what they scroll.
// BarsTest works on a 200 by 150 control that already has its window. OnDemandBarsTest builds
// controls without a parent, so that a test decides when the window comes. ModeTest enters a call
// that returns only when the scrolling mode ends, so its actions are queued beforehand or hooked
// into the scrolls.
class BarsTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        form = MakeForm();
        control = new TTestContentControl(form);
        control->SetBounds(10, 10, 200, 150);
        control->SetParent(form);
        Pump();
    }
    // The bar sizes are read from the bars themselves, so the expected rectangles hold for
    // whatever scroll-bar size the system has.
    int barHeight() const { return control->HScrollBar()->Height(); }
    int barWidth() const { return control->VScrollBar()->Width(); }
    TForm* form = nullptr;
    TTestContentControl* control = nullptr;
};

// Content 150 wide still fits beside the vertical bar, so only the height calls for one. The
// second size takes up exactly the width that is left, which must count as fitting.
TEST_F(BarsTest, ContentThatFitsHidesOrDisablesTheBar) {
    control->SetContent(150, 1000);
    EXPECT_TRUE(control->VScrollBarVisible());
    EXPECT_FALSE(control->HScrollBarVisible());
    // Exactly the client width left beside the vertical bar.
    control->SetContent(200 - barWidth(), 1000);
    EXPECT_FALSE(control->HScrollBarVisible());
    // Setting the switch updates nothing by itself, so the same content is set again. The bar that
    // isn't needed then stays in view, disabled, instead of going away.
    control->allowHide = false;
    control->SetContent(200 - barWidth(), 1000);
    EXPECT_TRUE(control->HScrollBarVisible());
    EXPECT_FALSE(control->HScrollBar()->Enabled());
    EXPECT_TRUE(control->VScrollBar()->Enabled());
    // The grip fills the corner between two shown bars, and a disabled bar counts as shown.
    EXPECT_TRUE(control->SizeGrip()->Visible());
}

TEST_F(BarsTest, BarsArePlacedInsideTheClientArea) {
    control->SetContent(1000, 1000);
    ASSERT_TRUE(control->HScrollBarVisible());
    ASSERT_TRUE(control->VScrollBarVisible());
    const TRect client = control->GetClientBounds();
    // The client area, the two bars and the grip tile the 200 by 150 control without gap or
    // overlap, so the expected rectangles below are built from the client's right and bottom
    // edges.
    EXPECT_EQ(client, Rect(0, 0, 200 - barWidth(), 150 - barHeight()));
    EXPECT_EQ(control->HScrollBar()->BoundsRect(), Rect(0, client.Bottom, client.Right, 150));
    EXPECT_EQ(control->VScrollBar()->BoundsRect(), Rect(client.Right, 0, 200, client.Bottom));
    EXPECT_EQ(control->SizeGrip()->BoundsRect(), Rect(client.Right, client.Bottom, 200, 150));
    EXPECT_TRUE(control->SizeGrip()->Visible());
    EXPECT_EQ(control->VScrollBar()->PageSize(), client.Height());
    control->SetBorderStyle(cxcbsDefault);
    // The border takes one pixel on each side: the client starts at 1, 1, and its far edges move
    // in by one, from 200 and 150 to 199 and 149 less the bars.
    EXPECT_EQ(control->GetClientBounds(), Rect(1, 1, 199 - barWidth(), 149 - barHeight()));
}

// Children the control's user adds, or raises in the windows' order only,
// go under the bars again at the next update: the grip, then the vertical
// bar, then the horizontal one are the last children, and those with a
// window (a part never shown has none) the topmost windows.
TEST_F(BarsTest, AnUpdateLeavesTheBarsOverTheControlsChildren) {
    // Checks two orders at once: the control's child list, read from its end, and the windows'
    // order, read from the topmost down. The parts are listed topmost first to suit both walks.
    auto expectBarsOnTop = [&](const char* step) {
        const int count = control->ControlCount();
        ASSERT_GE(count, 3) << step;
        HWND window = GetTopWindow(control->Handle());
        const std::vector<TWinControl*> parts{control->SizeGrip(), control->VScrollBar(), control->HScrollBar()};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(control->Controls(count - 1 - static_cast<int>(i)), parts[i]) << step << ", part " << i;
            // A part without a window is checked in the child list only, and the window walk stays
            // where it is, so the next part is compared with the same window.
            if (!parts[i]->HandleAllocated()) continue;
            EXPECT_EQ(window, parts[i]->Handle()) << step << ", part " << i;
            window = GetWindow(window, GW_HWNDNEXT);
        }
    };
    // Moves the window alone, without activating, moving or sizing it; the update has to notice
    // that the windows' order no longer matches.
    auto raise = [](TWinControl* child) {
        SetWindowPos(child->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    control->SetContent(150, 1000);
    ASSERT_FALSE(control->SizeGrip()->Visible());
    expectBarsOnTop("the vertical bar alone");
    auto* cover = new TPanel(form);
    cover->SetParent(control);
    cover->SetBounds(0, 0, 200, 150);
    // The window is made now, so that the new child takes a place in the windows' order before the
    // update and has a handle to raise later.
    cover->HandleNeeded();
    // Every step sets a content size different from the one before, which is what brings on the
    // update under test.
    control->SetContent(150, 900);
    expectBarsOnTop("a child added");
    raise(cover);
    control->SetContent(150, 800);
    expectBarsOnTop("a child raised among the windows");
    control->SetContent(1000, 1000);
    ASSERT_TRUE(control->SizeGrip()->Visible());
    expectBarsOnTop("both bars and the grip");
    raise(cover);
    control->SetContent(1000, 900);
    expectBarsOnTop("a child raised over both bars");
    // Here a bar itself is out of place rather than a child of the user's, and the update has to
    // bring it back between the grip and the horizontal bar.
    control->VScrollBar()->SendToBack();
    control->SetContent(1000, 700);
    expectBarsOnTop("a bar sent back");
    control->SetContent(1000, 600);
    expectBarsOnTop("nothing moved");
}

TEST_F(BarsTest, BothBarsGoTogetherOnlyWhenAllowed) {
    // A control that plans from the bars it shows now keeps both while the
    // content fits only without either.
    control->plansFromShownBars = true;
    control->SetContent(1000, 1000);
    // Five pixels too large beside both bars, yet fitting without them: with bars of 17, the
    // content is 188 by 138, against 183 by 133 with both and 200 by 150 with neither.
    const int w = 200 - barWidth() + 5, h = 150 - barHeight() + 5;
    control->SetContent(w, h);
    EXPECT_TRUE(control->HScrollBarVisible());
    EXPECT_TRUE(control->VScrollBarVisible());
    // Same content and same shown bars as before; only the permission differs, so it alone
    // accounts for both bars going.
    control->mayHideBoth = true;
    control->SetContent(w, h);
    EXPECT_FALSE(control->HScrollBarVisible());
    EXPECT_FALSE(control->VScrollBarVisible());
}

TEST_F(BarsTest, LockedChangesUpdateOnceAtTheLastUnlock) {
    // Locks nest: two of them need two unlocks before an update runs.
    control->LockScrollBars();
    control->LockScrollBars();
    // The count of planning calls is the evidence: it must stand still through three content
    // changes and the first unlock, then rise at the second.
    const int before = control->initCalls;
    control->SetContent(1000, 100);
    control->SetContent(100, 1000);
    control->SetContent(1000, 1000);
    control->UnlockScrollBars();
    EXPECT_EQ(control->initCalls, before);
    control->UnlockScrollBars();
    EXPECT_GT(control->initCalls, before);
    // The update after the last unlock plans from the latest content, 1000 by 1000, and not from
    // one of the sizes set in between.
    EXPECT_TRUE(control->HScrollBarVisible());
    EXPECT_TRUE(control->VScrollBarVisible());
    const int after = control->initCalls;
    control->UnlockScrollBars();  // at 0: nothing
    EXPECT_EQ(control->initCalls, after);
}

// A plan that contradicts itself on each pass would never settle, so the update has to stop by a
// limit. The test is as much about returning at all as about the count.
TEST_F(BarsTest, AlternatingPlanEnds) {
    control->alternating = true;
    control->initCalls = 0;
    control->UpdateScrollBars();
    // Each calculation stops after four passes; nested updates settle.
    EXPECT_LE(control->initCalls, 16);
    // Shows that planning ran, since the upper bound alone would also hold for an update that did
    // nothing.
    EXPECT_GT(control->initCalls, 0);
}

TEST_F(BarsTest, NestedUpdateBackAtTheStartStopsTheFlipWithTheBarDisabled) {
    // The bar must start hidden, for the flip is recognised by the nested update coming back to
    // this very state.
    ASSERT_FALSE(control->VScrollBar()->Visible());
    control->flipsWithShownBar = true;
    control->UpdateScrollBars();
    // Shown by the outer update, planned hidden again by the nested one:
    // it stays, disabled, and the updates end.
    EXPECT_TRUE(control->VScrollBar()->Visible());
    // Disabled rather than hidden: hiding it would bring back the state that asked for it and
    // start the cycle again.
    EXPECT_FALSE(control->VScrollBar()->Enabled());
    EXPECT_LT(control->initCalls, 10);
}

// The content is too large both ways throughout, so the style alone decides what shows.
TEST_F(BarsTest, NoBarsWithScrollStyleNone) {
    control->SetScrollBars(ssNone);
    control->SetContent(1000, 1000);
    EXPECT_FALSE(control->HScrollBarVisible());
    EXPECT_FALSE(control->VScrollBarVisible());
    EXPECT_FALSE(control->SizeGrip()->Visible());
    // No content is set after this, so the change of style has to update the bars itself. The
    // content is still too wide, but the horizontal bar stays away.
    control->SetScrollBars(ssVertical);
    EXPECT_FALSE(control->HScrollBarVisible());
    EXPECT_TRUE(control->VScrollBarVisible());
}

TEST_F(BarsTest, BarsFollowTheSystemScrollBarSize) {
    control->SetContent(1000, 1000);
    NONCLIENTMETRICS metrics{};
    // The structure has to carry its own size before the call, which uses it to tell the layout.
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    // The setting belongs to the whole system and not to this control, so it is kept to be put
    // back at the end.
    const NONCLIENTMETRICS saved = metrics;
    metrics.iScrollWidth = 25;
    metrics.iScrollHeight = 23;
    ASSERT_TRUE(SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    Pump();
    EXPECT_EQ(control->VScrollBar()->Width(), 25);
    EXPECT_EQ(control->HScrollBar()->Height(), 23);
    // 200 - 25 = 175 and 150 - 23 = 127: the client area is laid out again along with the bars,
    // without new content being set.
    EXPECT_EQ(control->GetClientBounds(), Rect(0, 0, 175, 127));
    EXPECT_EQ(control->VScrollBar()->Left(), 175);
    // The call takes a pointer to writable data, so the constant is copied first.
    NONCLIENTMETRICS back = saved;
    SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(back), &back, 0);
    Pump();
}

TEST_F(BarsTest, BarClicksScrollTheContent) {
    control->SetContent(1000, 1000);
    TcxControlScrollBar* bar = control->VScrollBar();
    // Five pixels in from the bottom edge lies within the lower arrow; the click is given in
    // screen coordinates.
    const TPoint arrow = bar->ClientToScreen({5, bar->Height() - 5});
    screen->Click(arrow.X, arrow.Y);
    Pump();
    // One line is 10 here, and the control's own position and the bar's must agree after the
    // scroll.
    EXPECT_EQ(control->top, 10);
    EXPECT_EQ(bar->Position(), 10);
    ASSERT_FALSE(control->scrolls.empty());
    // Only the first scroll recorded is compared, so codes that follow the line step don't matter.
    EXPECT_EQ(control->scrolls.front(), (ScrollCall{sbVertical, scLineDown}));
}

// Bars are made when first asked for, when a plan shows them, or with the
// window of a control that has bars.
class OnDemandBarsTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        form = MakeForm();
        // Other controls may be listed already, so the tests count from this number on.
        listedBefore = SettingsController()->Count();
    }
    // The form owns the control but is not yet its parent, so the control has no window until
    // GiveWindow gives it one.
    TTestContentControl* MakeUnparented(bool hasBars) {
        auto* control = new TTestContentControl(form);
        control->hasBars = hasBars;
        control->SetBounds(10, 10, 200, 150);
        return control;
    }
    void GiveWindow(TTestContentControl* control) {
        control->SetParent(form);
        Pump();
        ASSERT_TRUE(control->HandleAllocated());
    }
    // The controls whose bars follow the system's scroll-bar size.
    int Listed() const { return SettingsController()->Count() - listedBefore; }
    TForm* form = nullptr;
    int listedBefore = 0;
};

// The pointers taken before the window exists are compared again afterwards: making the window
// must adopt these parts and not build a second set.
TEST_F(OnDemandBarsTest, BarsAskedForBeforeTheWindowAreTheOnesItPlaces) {
    TTestContentControl* control = MakeUnparented(true);
    TcxControlScrollBar* h = control->HScrollBar();
    TcxControlScrollBar* v = control->VScrollBar();
    TcxSizeGrip* grip = control->SizeGrip();
    ASSERT_TRUE(h && v && grip);
    EXPECT_EQ(h->Kind(), sbHorizontal);
    EXPECT_EQ(v->Kind(), sbVertical);
    EXPECT_EQ(grip->Parent(), control);
    // One entry for the control, not one for each bar.
    EXPECT_EQ(Listed(), 1);
    control->SetContent(1000, 1000);
    // Planning works without a window; only the placing of the windows has to wait.
    EXPECT_TRUE(control->HScrollBarVisible());
    EXPECT_TRUE(control->VScrollBarVisible());

    GiveWindow(control);
    EXPECT_EQ(control->HScrollBar(), h);
    EXPECT_EQ(control->VScrollBar(), v);
    EXPECT_EQ(control->SizeGrip(), grip);
    // Still three children, so nothing was made twice.
    EXPECT_EQ(control->ControlCount(), 3);
    const TRect client = control->GetClientBounds();
    EXPECT_EQ(client, Rect(0, 0, 200 - v->Width(), 150 - h->Height()));
    EXPECT_EQ(v->BoundsRect(), Rect(client.Right, 0, 200, client.Bottom));
    EXPECT_EQ(grip->BoundsRect(), Rect(client.Right, client.Bottom, 200, 150));
    EXPECT_TRUE(v->HandleAllocated());
    EXPECT_TRUE(grip->Visible());
}

TEST_F(OnDemandBarsTest, AControlWithoutBarsHasNoneOnceItsWindowIsMade) {
    for (bool askedBefore : {false, true}) {
        SCOPED_TRACE(askedBefore ? "asked for before the window" : "never asked for");
        TTestContentControl* control = MakeUnparented(false);
        // Until its window is made, a control asked for bars has them and
        // plans them; one never asked makes none.
        if (askedBefore) {
            // Asking for the grip alone makes the whole set: the child count below goes to 3 and
            // the horizontal bar can be planned.
            EXPECT_NE(control->SizeGrip(), nullptr);
        }
        control->SetContent(1000, 1000);
        EXPECT_EQ(control->HScrollBarVisible(), askedBefore);
        EXPECT_EQ(control->ControlCount(), askedBefore ? 3 : 0);
        EXPECT_EQ(Listed(), askedBefore ? 1 : 0);
        // Making the window settles the matter by hasBars: the parts made earlier are destroyed,
        // and the control leaves the list of those that follow the system's size.
        GiveWindow(control);
        EXPECT_EQ(control->HScrollBar(), nullptr);
        EXPECT_EQ(control->VScrollBar(), nullptr);
        EXPECT_EQ(control->SizeGrip(), nullptr);
        EXPECT_EQ(control->ControlCount(), 0);
        EXPECT_EQ(Listed(), 0);
        // Content too large for the control must not bring the bars back now, and the client area
        // stays the full 200 by 150.
        control->SetContent(1000, 1000);
        EXPECT_FALSE(control->HScrollBarVisible());
        EXPECT_FALSE(control->VScrollBarVisible());
        EXPECT_EQ(control->GetClientBounds(), Rect(0, 0, 200, 150));
        // Freed within the loop, so that the next case starts with nothing listed.
        TObject::Free(control);
    }
}

// Compares a control that had bars from the start with one that gets them later; after the
// recreation both must pass the same checks.
TEST_F(OnDemandBarsTest, AControlThatGainsBarsAfterItsWindowShowsAndPlacesThem) {
    TTestContentControl* made = MakeUnparented(true);
    GiveWindow(made);
    EXPECT_EQ(made->ControlCount(), 3);
    TTestContentControl* gained = MakeUnparented(false);
    GiveWindow(gained);
    ASSERT_EQ(gained->VScrollBar(), nullptr);
    gained->hasBars = true;
    // hasBars is consulted when a window is made, so the existing window has to be replaced for
    // the change to count.
    gained->RecreateWnd();
    Pump();
    ASSERT_TRUE(gained->HandleAllocated());
    EXPECT_EQ(Listed(), 2);
    for (TTestContentControl* control : {made, gained}) {
        control->SetContent(150, 1000);
        ASSERT_NE(control->VScrollBar(), nullptr);
        EXPECT_TRUE(control->VScrollBarVisible());
        EXPECT_FALSE(control->HScrollBarVisible());
        const int width = control->VScrollBar()->Width();
        // With the vertical bar alone there is no corner to leave free, so it runs the full height
        // of 150.
        EXPECT_EQ(control->VScrollBar()->BoundsRect(), Rect(200 - width, 0, 200, 150));
        EXPECT_TRUE(control->VScrollBar()->HandleAllocated());
        EXPECT_EQ(control->GetClientBounds(), Rect(0, 0, 200 - width, 150));
    }
}

// Covers three states a control can be freed in: bars but no window, bars with windows, and bars
// already dropped when its window was made.
TEST_F(OnDemandBarsTest, BarsGoWithTheirControl) {
    TTestContentControl* unwindowed = MakeUnparented(true);
    unwindowed->SetContent(1000, 1000);
    ASSERT_TRUE(unwindowed->VScrollBarVisible());
    TTestContentControl* windowed = MakeUnparented(true);
    GiveWindow(windowed);
    windowed->SetContent(1000, 1000);
    ASSERT_TRUE(windowed->VScrollBar()->HandleAllocated());
    TTestContentControl* dropped = MakeUnparented(false);
    // hasBars is false, but before the window exists, asking still makes the bars.
    ASSERT_NE(dropped->HScrollBar(), nullptr);
    GiveWindow(dropped);
    // Two and not three: the dropped control left the list when it got its window.
    EXPECT_EQ(Listed(), 2);
    TObject::Free(unwindowed);
    TObject::Free(windowed);
    TObject::Free(dropped);
    EXPECT_EQ(Listed(), 0);
    EXPECT_EQ(form->ControlCount(), 0);
}

// The middle button's mode runs its own loop: the test acts from inside it,
// on a message the loop dispatches, and on the scrolls it makes.
class TModeControl : public Derive<TModeControl, TTestContentControl> {
public:
    using Derive::Derive;
    std::function<void()> onApp;
    std::function<void()> onScroll;
    std::function<void()> onOwnTimer;
    std::vector<unsigned> scrollTimes;
    void WndProc(TMessage& m) override {
        // Carries the test's action into the running loop. It ends here and does not reach the
        // base.
        if (m.Msg == WM_APP) {
            if (onApp) onApp();
            return;
        }
        // Only the timer the test set under this number is taken; other timers, including those of
        // the mode, must reach the base or it would stand still.
        if (m.Msg == WM_TIMER && m.WParam == 77) {
            if (onOwnTimer) onOwnTimer();
            return;
        }
        TTestContentControl::WndProc(m);
    }
    void Scroll(TScrollBarKind kind, TScrollCode code, int& position) override {
        // The time is noted before the base scrolls, and onScroll runs after it. Inside the hook,
        // a size of 3 therefore means that the third scroll has been carried out.
        scrollTimes.push_back(GetTickCount());
        TTestContentControl::Scroll(kind, code, position);
        if (onScroll) onScroll();
    }
};

class ModeTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        form = MakeForm();
        control = new TModeControl(form);
        control->SetBounds(10, 10, 300, 200);
        control->SetParent(form);
        // Far larger than the control both ways, so both directions can scroll and a few scrolls
        // don't reach an end.
        control->SetContent(5000, 5000);
        Pump();
        anchor = control->ClientToScreen({100, 70});
        // The cursor must be at the anchor before the mode starts, since the tests give their
        // movements as distances from there.
        SetCursorPos(anchor.X, anchor.Y);
    }
    // Runs the mode; `inside` acts once the loop runs.
    void RunMode(std::function<void()> inside) {
        control->onApp = std::move(inside);
        // Posted before the mode is entered: the next call doesn't return until the mode ends, and
        // the message waits in the queue until that loop dispatches it.
        PostMessage(control->Handle(), WM_APP, 0, 0);
        control->ScrollContentByMiddleButton();
    }
    TForm* form = nullptr;
    TModeControl* control = nullptr;
    TPoint anchor;
};

TEST_F(ModeTest, SpeedSetsTheTicksBetweenScrollsAndEscapeEnds) {
    control->onScroll = [&] {
        // Three scrolls give two intervals to compare; Escape then ends the mode from within the
        // third.
        if (control->scrollTimes.size() == 3) screen->KeyDown(VK_ESCAPE);
    };
    RunMode([&] {
        EXPECT_TRUE(control->IsScrollingContent());
        EXPECT_EQ(screen->cursor(), Screen->Cursors(crcxFullScroll));
        // 60 pixels below: speed (60 - 14) div 5 + 1 = 10, a scroll every 3 ticks.
        screen->MoveMouse(anchor.X, anchor.Y + 60);
    });
    // The key was only pressed inside the loop, so it is released here and isn't left down for
    // what follows.
    screen->KeyUp(VK_ESCAPE);
    EXPECT_FALSE(control->IsScrollingContent());
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_EQ(control->scrollTimes.size(), 3u);
    // Three ticks of 20 milliseconds each. The virtual clock makes the interval exact, so equality
    // can be tested.
    EXPECT_EQ(control->scrollTimes[1] - control->scrollTimes[0], 60u);
    EXPECT_EQ(control->scrollTimes[2] - control->scrollTimes[1], 60u);
    for (const ScrollCall& c : control->scrolls) EXPECT_EQ(c, (ScrollCall{sbVertical, scLineDown}));
}

TEST_F(ModeTest, FarAwayScrollsEveryTickAndShowsTheDirection) {
    HCURSOR shown = nullptr;
    control->onScroll = [&] {
        // The cursor is read during the first scroll, because the direction shows only while the
        // mode runs.
        if (control->scrollTimes.size() == 1) shown = screen->cursor();
        if (control->scrollTimes.size() == 3) screen->KeyDown(VK_ESCAPE);
    };
    // By the formula of the test before, 200 pixels give (200 - 14) div 5 + 1 = 38, fast enough
    // for a scroll at each tick, hence the 20 milliseconds below.
    RunMode([&] { screen->MoveMouse(anchor.X - 200, anchor.Y + 10); });
    EXPECT_EQ(shown, Screen->Cursors(crcxLeftScroll));
    screen->KeyUp(VK_ESCAPE);
    ASSERT_EQ(control->scrollTimes.size(), 3u);
    EXPECT_EQ(control->scrollTimes[2] - control->scrollTimes[1], 20u);
    EXPECT_EQ(control->scrolls.front(), (ScrollCall{sbHorizontal, scLineUp}));
}

TEST_F(ModeTest, PlainMiddleClickKeepsTheModeAndOtherButtonsEndIt) {
    bool clicked = false;
    control->onScroll = [&] {
        // The press comes within the second scroll, so a count that stays at 2 shows that it ended
        // the mode.
        if (control->scrollTimes.size() == 2) {
            const TPoint now = CursorScreenPos();
            screen->MouseDown(now.X, now.Y);  // left press: ends, not dispatched
        }
    };
    RunMode([&] {
        // Released where the mode began, without any movement in between. The scrolls that come
        // after it prove that the mode went on.
        screen->MouseUp(anchor.X, anchor.Y, MouseButton::Middle);  // plain click: keeps running
        clicked = true;
        screen->MoveMouse(anchor.X, anchor.Y - 100);
    });
    EXPECT_TRUE(clicked);
    EXPECT_EQ(control->scrollTimes.size(), 2u);
    EXPECT_EQ(control->scrolls.front(), (ScrollCall{sbVertical, scLineUp}));
    EXPECT_FALSE(control->IsScrollingContent());
    const TPoint now = CursorScreenPos();
    // The left button is still down from the press that ended the mode, so it is let go before the
    // test finishes.
    screen->MouseUp(now.X, now.Y);
    Pump();
}

TEST_F(ModeTest, VerticalBarOnlyIgnoresHorizontalMovement) {
    // Content 100 wide fits, which leaves only the vertical direction to scroll.
    control->SetContent(100, 5000);
    ASSERT_FALSE(control->HScrollBarVisible());
    // A timer of the test's own ends the mode after a while.
    SetTimer(control->Handle(), 77, 500);
    // No scroll is expected, so onScroll could not end the mode; without this timer the call would
    // not return.
    control->onOwnTimer = [&] { screen->KeyDown(VK_ESCAPE); };
    RunMode([&] {
        EXPECT_EQ(screen->cursor(), Screen->Cursors(crcxVerScroll));
        // Far to the side but only 5 pixels down: the sideways distance would scroll at once if it
        // counted, and the small one downwards is too little to scroll.
        screen->MoveMouse(anchor.X + 300, anchor.Y + 5);
    });
    KillTimer(control->Handle(), 77);
    screen->KeyUp(VK_ESCAPE);
    EXPECT_FALSE(control->IsScrollingContent());
    // The 500 milliseconds cover 25 ticks of 20, so a scroll that was going to happen would have
    // been recorded by now.
    EXPECT_TRUE(control->scrollTimes.empty());
}

}  // namespace
}  // namespace foundation::testing
