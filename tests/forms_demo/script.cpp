// The self-test's step runner, driven by a thread timer.
#include "tests/forms_demo/script.h"

#include <cstdio>
#include <memory>

#include "platform/user/message_loop.h"
#include "platform/user/paint.h"

namespace demo {

using namespace platform;

namespace {

// A tick runs at most one action, so this is also the shortest usual gap between actions: 50 of
// them take about a second.
constexpr UINT kTickMs = 20;
// The timer callback gets no pointer to its script, so it finds it here. One script can run at a
// time; null means none is active and a late tick does nothing.
Script* running = nullptr;

void TickProc(HWND, UINT, std::uintptr_t, DWORD) {
    if (running) running->Tick();
}

}  // namespace

// Moves the pointer first, so the window under it has seen the mouse arrive before the press.
void ClickAt(POINT p, MouseButton button) {
    InputMouseMove(p);
    InputMouseButton(button, true, p);
    InputMouseButton(button, false, p);
}

void PaintEverything() {
    HWND tops[64];
    const int n = GetTopLevelWindows(tops, 64);
    // Without an invalidate flag this paints just the areas already marked as needing it. The
    // index is held below both the returned count and the array size.
    for (int i = 0; i < n && i < 64; ++i) RedrawWindow(tops[i], nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Tests for unfinished steps first, so a program that closed early is reported as a failure even
// if each check that ran had passed.
int Script::Report() {
    if (!Finished()) Fail("the program ended before the self-test did");
    for (const std::string& failure : failures_) std::fprintf(stderr, "%s: failed: %s\n", name_.c_str(), failure.c_str());
    std::printf("%s on %s: %s\n", name_.c_str(), GetBackend()->Name(), failures_.empty() ? "all checks passed" : "FAILED");
    return failures_.empty() ? 0 : 1;
}

// The returned function keeps `this`, so the script must outlive it; the shooter and the prefix
// are moved into it.
std::function<void(const char*)> Script::Screenshots(std::function<bool(const std::string&)> shoot,
                                                    std::string prefix) {
    return [this, shoot = std::move(shoot), prefix = std::move(prefix)](const char* name) {
        if (prefix.empty()) return;
        PaintEverything();
        const std::string path = prefix + name + ".png";
        if (shoot(path)) std::printf("%s: saved %s\n", name_.c_str(), path.c_str());
        else Fail("the screenshot " + path + " is written");
    };
}

// The null condition is what makes Tick treat the step as an action; its time-out is unused.
void Script::Do(const std::string& what, std::function<void()> action) {
    steps_.push_back({what, nullptr, std::move(action), 0});
}

// The condition is evaluated when the step's turn comes, not when the check is listed, so it sees
// the effect of the steps before it.
void Script::Check(const std::string& what, std::function<bool()> condition) {
    Do(what, [this, what, condition = std::move(condition)] {
        if (!condition()) Fail(what);
    });
}

void Script::WaitFor(const std::string& what, std::function<bool()> condition, unsigned timeoutMs) {
    steps_.push_back({what, std::move(condition), nullptr, timeoutMs});
}

void Script::Pause(unsigned ms) {
    // The deadline is known only when the first step runs, so both steps share it through the
    // pointer.
    auto until = std::make_shared<DWORD>(0);
    Do("", [until, ms] { *until = GetTickCount() + ms; });
    // The signed difference survives the clock's wrap: with a deadline of 84 and a clock 8 ms
    // short of wrapping it is -92, so the wait goes on. The extra second keeps the time-out from
    // firing before the pause ends.
    WaitFor("", [until] { return static_cast<int>(GetTickCount() - *until) >= 0; }, ms + 1000);
}

void Script::Start(std::function<void()> finished) {
    finished_ = std::move(finished);
    running = this;
    // With no window the system picks the timer's id, which has to be kept for KillTimer.
    timer_ = SetTimer(nullptr, 0, kTickMs, &TickProc);
}

void Script::Tick() {
    // A step's action may run a nested loop (a click that opens a modal
    // form); ticks inside it go on with the following steps.
    while (next_ < steps_.size()) {
        // A reference into the vector, so actions must not add steps: growth could move the one
        // being run.
        Step& step = steps_[next_];
        if (step.ready) {
            // The time-out counts from the first tick that reaches this wait, not from the start
            // of the script.
            if (!waiting_) {
                waiting_ = true;
                waitStart_ = GetTickCount();
            }
            if (!step.ready()) {
                // Returning leaves `next_` alone, so the next tick tests the same condition again.
                // The unsigned subtraction stays right when the clock wraps.
                if (GetTickCount() - waitStart_ < step.timeoutMs) return;
                Fail("timed out: " + step.what);
            }
            // Cleared after success and time-out alike, so the next wait takes a fresh start time.
            waiting_ = false;
            ++next_;
            continue;
        }
        // Advanced before the action runs: a tick inside a nested loop then takes the following
        // step instead of repeating this one.
        ++next_;
        if (!step.what.empty()) std::printf("%s: %s\n", name_.c_str(), step.what.c_str());
        step.action();
        // Input the action queued is delivered before the next step.
        return;
    }
    // Reached when no steps are left, perhaps from a nested tick. Clearing `running` first makes
    // sure `finished_` runs once.
    if (running == this) {
        running = nullptr;
        KillTimer(nullptr, timer_);
        if (finished_) finished_();
    }
}

}  // namespace demo
