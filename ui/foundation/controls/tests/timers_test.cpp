// Library timers and mouse tracking on the virtual clock: ignored intervals,
// no start without a handler, a timer freed by its own handler, one tracker
// per caller, callers that stop, restart or free themselves while told the
// mouse left, and trackers left at shut-down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/custom_control.h"
#include "platform/rtl/message.h"
#include "platform/rtl/units.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/controls/mouse_tracking.h"
#include "ui/foundation/controls/tests/controls_test_support.h"
#include "ui/foundation/controls/timers.h"

namespace foundation::testing {
namespace {

using namespace platform;
using TimersTest = ControlsTest;

// Tests the library timer and the mouse trackers by moving a simulated clock and pointer. The
// timer cases watch RunningTimerCount, which shows whether a timer was really taken off the shared
// window rather than just gone quiet. The tracking cases put a TTrackedControl under the pointer,
// register Caller objects for an area of it and count who is told when the pointer leaves. Run
// lets time pass so that timers fire, while Pump delivers pending messages.
TEST_F(TimersTest, FiresOnTheSharedWindowAndIgnoresIntervalZero) {
    TcxTimer timer;
    int fired = 0;
    timer.SetInterval(100);
    EXPECT_FALSE(timer.Running());  // no handler yet
    timer.SetOnTimer([&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++fired;
    });
    EXPECT_TRUE(timer.Running());
    Run(100);
    EXPECT_EQ(fired, 1);
    // An interval of 0 keeps the 100 already set and leaves the timer running, as the next run
    // shows.
    timer.SetInterval(0);
    EXPECT_EQ(timer.Interval(), 100u);
    Run(100);
    EXPECT_EQ(fired, 2);
    timer.SetEnabled(false);
    EXPECT_EQ(RunningTimerCount(), 0);
    Run(300);
    EXPECT_EQ(fired, 2);
    {
        TcxTimer other;
        // Adds 100 rather than 1, so a single stray call would show up in the final count of 2.
        other.SetOnTimer([&](TObject*) { fired += 100; });
        other.SetInterval(50);
        // Just this one runs, as the first timer is disabled. Its destructor takes it off the list
        // at the end of the block.
        EXPECT_EQ(RunningTimerCount(), 1);
    }
    EXPECT_EQ(RunningTimerCount(), 0);
    Run(200);
    EXPECT_EQ(fired, 2);
}

// A handler that frees its own timer and then still uses what it captured
// (the sanitizer build finds a use of freed memory otherwise).
TEST_F(TimersTest, AHandlerMayFreeItsOwnTimer) {
    auto* timer = new TcxTimer;
    std::vector<std::string> log;
    const std::string name = "дверь закрыта";
    timer->SetInterval(50);
    timer->SetOnTimer([timer, name, &log](TObject*) {
        delete timer;
        // Runs after the timer and the handler stored in it are gone. It works because FireTimer
        // calls a copy, which keeps name and the reference to log alive.
        log.push_back(name);
    });
    // Time enough for four ticks of 50, yet the log must hold one entry.
    Run(200);
    EXPECT_EQ(log, std::vector<std::string>{"дверь закрыта"});
    EXPECT_EQ(RunningTimerCount(), 0);
}

// A control that logs the mouse-leave message it gets.
class TTrackedControl : public Derive<TTrackedControl, TCustomControl> {
public:
    using Derive::Derive;
    std::function<void()> onLeaveMessage;
    int leaveMessages = 0;
    void WndProc(TMessage& m) override {
        if (m.Msg == CM_MOUSELEAVE) {
            ++leaveMessages;
            // With a hook set the message stops here and does not reach the base class.
            if (onLeaveMessage) {
                onLeaveMessage();
                return;
            }
        }
        TCustomControl::WndProc(m);
    }
};

struct Caller : IcxMouseTrackingCaller {
    std::function<void()> onLeave;
    int leaves = 0;
    void MouseLeave() override {
        ++leaves;
        if (onLeave) onLeave();
    }
    // A tracker holds a plain pointer to its caller, so a caller has to end its tracking before it
    // goes.
    virtual ~Caller() { StopMouseTracking(this); }
};

class TrackingTest : public ControlsTest {
protected:
    // The pointer must be inside the control before tracking starts, or the first check would
    // already report a leave.
    void SetUp() override {
        ControlsTest::SetUp();
        form = MakeForm();
        control = new TTrackedControl(form);
        control->SetBounds(10, 10, 100, 100);
        control->SetParent(form);
        Pump();
        const TPoint o = control->ClientOrigin();
        screen->MoveMouse(o.X + 50, o.Y + 50);
        Pump();
    }
    // Goes 300 pixels right of the origin, past the 100-pixel control, then gives the trackers
    // time for their next check.
    void Leave() {
        const TPoint o = control->ClientOrigin();
        screen->MoveMouse(o.X + 300, o.Y + 50);
        Run(20);
    }
    TForm* form = nullptr;
    TTrackedControl* control = nullptr;
};

TEST_F(TrackingTest, OneTrackerPerCallerToldOnceWhenTheMouseLeaves) {
    Caller caller;
    StartMouseTracking(control, Rect(0, 0, 100, 100), &caller);
    TcxTimer* first = MouseTrackingTimerOf(&caller);
    // Starting again for a caller already tracked adds no second tracker: the timer is the same
    // and the count stays 1.
    StartMouseTracking(control, Rect(0, 0, 50, 50), &caller);
    EXPECT_EQ(MouseTrackingTimerOf(&caller), first);
    EXPECT_EQ(MouseTrackingCount(), 1);
    Run(50);
    EXPECT_EQ(caller.leaves, 0);
    const TPoint o = control->ClientOrigin();
    screen->MoveMouse(o.X + 300, o.Y + 50);
    Pump();
    // The platform sends its own leave message when the pointer goes. Counting after Pump but
    // before Run separates it from the one the tracker adds.
    const int platformLeaves = control->leaveMessages;
    Run(20);
    EXPECT_EQ(caller.leaves, 1);
    EXPECT_EQ(control->leaveMessages, platformLeaves + 1);
    EXPECT_FALSE(IsCallerTracked(&caller));
    Run(50);
    EXPECT_EQ(caller.leaves, 1);
}

TEST_F(TrackingTest, LeavingTheAreaInsideTheControlSendsNoMouseLeaveMessage) {
    Caller caller;
    StartMouseTracking(control, Rect(0, 0, 60, 60), &caller);
    const TPoint o = control->ClientOrigin();
    // (80, 80) is outside the tracked 60 by 60 area but still on the control, so only the caller
    // may be told.
    screen->MoveMouse(o.X + 80, o.Y + 80);
    Pump();
    const int platformLeaves = control->leaveMessages;
    Run(20);
    EXPECT_EQ(caller.leaves, 1);
    EXPECT_EQ(control->leaveMessages, platformLeaves);
}

TEST_F(TrackingTest, CallerStoppingOrRestartingInsideMouseLeave) {
    // Stopping in there frees nothing twice (the sanitizer build watches).
    Caller stopper;
    stopper.onLeave = [&] { StopMouseTracking(&stopper); };
    StartMouseTracking(control, Rect(0, 0, 100, 100), &stopper);
    // Restarting in there keeps the new tracker.
    Caller restarter;
    restarter.onLeave = [&] {
        // The pointer is then at (300, 50), inside the new 400 by 400 area, so the new tracker has
        // no reason to end. The check on leaves limits this to one restart.
        if (restarter.leaves == 1) StartMouseTracking(control, Rect(0, 0, 400, 400), &restarter);
    };
    StartMouseTracking(control, Rect(0, 0, 100, 100), &restarter);
    Leave();
    EXPECT_EQ(stopper.leaves, 1);
    EXPECT_EQ(restarter.leaves, 1);
    EXPECT_FALSE(IsCallerTracked(&stopper));
    EXPECT_TRUE(IsCallerTracked(&restarter));
    StopMouseTracking(&restarter);
}

TEST_F(TrackingTest, CallerFreedByTheMouseLeaveMessageIsNotCalled) {
    auto caller = std::make_unique<Caller>();
    // The control's leave message frees the caller, whose destructor ends its tracking. Calling
    // MouseLeave after that would use freed memory.
    control->onLeaveMessage = [&] { caller.reset(); };
    StartMouseTracking(control, Rect(0, 0, 100, 100), caller.get());
    Leave();
    EXPECT_EQ(caller, nullptr);
    EXPECT_EQ(MouseTrackingCount(), 0);
}

TEST_F(TrackingTest, ControlGoneEndsTracking) {
    Caller caller;
    StartMouseTracking(control, Rect(0, 0, 100, 100), &caller);
    delete control;
    // The pointer never moved; the caller is told because the control is gone.
    control = nullptr;
    Run(20);
    EXPECT_EQ(caller.leaves, 1);
    EXPECT_FALSE(IsCallerTracked(&caller));
}

TEST_F(TrackingTest, TrackersLeftAtShutDownAreFreedWithoutAnError) {
    Caller a, b;
    StartMouseTracking(control, Rect(0, 0, 100, 100), &a);
    StartMouseTracking(nullptr, Rect(0, 0, 800, 600), &b);
    EXPECT_NO_THROW(FinalizeUnits());
    EXPECT_EQ(MouseTrackingCount(), 0);
    // After shut-down nothing starts.
    StartMouseTracking(nullptr, Rect(0, 0, 800, 600), &b);
    EXPECT_FALSE(IsCallerTracked(&b));
    // Brings the units back up, as the tests that follow in the same process need them.
    AddControlsUnits();
    InitializeUnits();
}

}  // namespace
}  // namespace foundation::testing
