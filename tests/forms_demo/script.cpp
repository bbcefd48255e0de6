// The self-test's step runner, driven by a thread timer.
#include "tests/forms_demo/script.h"

#include <cstdio>
#include <memory>

#include "platform/user/message_loop.h"

namespace demo {

using namespace platform;

namespace {

constexpr UINT kTickMs = 20;
Script* running = nullptr;

void TickProc(HWND, UINT, std::uintptr_t, DWORD) {
    if (running) running->Tick();
}

}  // namespace

void Script::Do(const std::string& what, std::function<void()> action) {
    steps_.push_back({what, nullptr, std::move(action), 0});
}

void Script::Check(const std::string& what, std::function<bool()> condition) {
    Do(what, [this, what, condition = std::move(condition)] {
        if (!condition()) Fail(what);
    });
}

void Script::WaitFor(const std::string& what, std::function<bool()> condition, unsigned timeoutMs) {
    steps_.push_back({what, std::move(condition), nullptr, timeoutMs});
}

void Script::Pause(unsigned ms) {
    auto until = std::make_shared<DWORD>(0);
    Do("", [until, ms] { *until = GetTickCount() + ms; });
    WaitFor("", [until] { return static_cast<int>(GetTickCount() - *until) >= 0; }, ms + 1000);
}

void Script::Start(std::function<void()> finished) {
    finished_ = std::move(finished);
    running = this;
    timer_ = SetTimer(nullptr, 0, kTickMs, &TickProc);
}

void Script::Tick() {
    // A step's action may run a nested loop (a click that opens a modal
    // form); ticks inside it go on with the following steps.
    while (next_ < steps_.size()) {
        Step& step = steps_[next_];
        if (step.ready) {
            if (!waiting_) {
                waiting_ = true;
                waitStart_ = GetTickCount();
            }
            if (!step.ready()) {
                if (GetTickCount() - waitStart_ < step.timeoutMs) return;
                Fail("timed out: " + step.what);
            }
            waiting_ = false;
            ++next_;
            continue;
        }
        ++next_;
        if (!step.what.empty()) std::printf("%s: %s\n", name_.c_str(), step.what.c_str());
        step.action();
        // Input the action queued is delivered before the next step.
        return;
    }
    if (running == this) {
        running = nullptr;
        KillTimer(nullptr, timer_);
        if (finished_) finished_();
    }
}

}  // namespace demo
