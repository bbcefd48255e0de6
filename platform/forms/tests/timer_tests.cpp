// The timer component on the virtual clock: firing every interval, and no
// system timer without an interval, a handler or while disabled.
#include <gtest/gtest.h>

#include "platform/forms/tests/forms_test_support.h"
#include "platform/forms/timer.h"

namespace platform::testing {
namespace {

using TimerTest = FormsTest;

TEST_F(TimerTest, FiresEveryIntervalOnTheVirtualClock) {
    auto* timer = new TTimer(Application);
    int fired = 0;
    timer->SetInterval(100);
    timer->SetOnTimer([&](TObject* sender) {
        EXPECT_EQ(sender, timer);
        ++fired;
    });
    // One millisecond short of the interval nothing may fire; the next one completes the 100.
    screen->Advance(99);
    Pump();
    EXPECT_EQ(fired, 0);
    screen->Advance(1);
    Pump();
    EXPECT_EQ(fired, 1);
    screen->Advance(100);
    Pump();
    EXPECT_EQ(fired, 2);
    // A new interval starts counting again.
    screen->Advance(50);
    timer->SetInterval(200);
    // The interval changed 50 milliseconds into the old count. A count that went on would fire
    // within these 150; a fresh one needs the full 200, reached by the 50 that follow.
    screen->Advance(150);
    Pump();
    EXPECT_EQ(fired, 2);
    screen->Advance(50);
    Pump();
    EXPECT_EQ(fired, 3);
    delete timer;
    // Room for five more intervals of 200, so a system timer outliving its component would show in
    // the count.
    screen->Advance(1000);
    Pump();
    EXPECT_EQ(fired, 3);
}

TEST_F(TimerTest, NoSystemTimerWithoutIntervalHandlerOrEnabled) {
    int fired = 0;
    // Each case spoils just one condition and keeps the other two, so each of them must be enough
    // to prevent the timer.
    struct Case {
        const char* name;
        unsigned interval;
        bool handler;
        bool enabled;
    } cases[] = {
        {"interval 0", 0, true, true},
        {"no handler", 100, false, true},
        {"disabled", 100, true, false},
    };
    for (const Case& c : cases) {
        TTimer timer(nullptr);
        timer.SetEnabled(c.enabled);
        timer.SetInterval(c.interval);
        if (c.handler) timer.SetOnTimer([&](TObject*) { ++fired; });
        EXPECT_FALSE(timer.Running()) << c.name;
        // Five times the 100 millisecond interval, to show that nothing fires and not only that
        // Running says so.
        screen->Advance(500);
        Pump();
        EXPECT_EQ(fired, 0) << c.name;
    }
}

}  // namespace
}  // namespace platform::testing
