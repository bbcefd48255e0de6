// The timer component.
#include "platform/forms/timer.h"

#include "platform/forms/application.h"
#include "platform/forms/utility_window.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace platform {

namespace {

// Keeps a system timer on a window of its own and turns the timer's messages into handler calls.
// The setters end in UpdateTimer, which stops a running timer and starts a new one only when
// interval, enabled flag, handler and window all allow it. Ticks arrive in WndProc as WM_TIMER and
// go on to Timer, so they depend on messages being dispatched.
constexpr std::uintptr_t kTimerId = 1;

}  // namespace

TTimer::TTimer(TComponent* owner) : Derive(owner) {
    window_ = AllocateHWnd(TWndMethod(this, &TTimer::WndProc));
}

TTimer::~TTimer() {
    // With enabled_ off, UpdateTimer stops the timer and starts no other. This has to happen while
    // the window the timer belongs to still exists.
    enabled_ = false;
    UpdateTimer();
    DeallocateHWnd(window_);
}

void TTimer::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned value) {
    if (value == interval_) return;
    interval_ = value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    // There is no test for an equal value here, so setting the same handler again also restarts
    // the count.
    onTimer_ = std::move(handler);
    UpdateTimer();
}

// Every change starts the count again from the full interval.
void TTimer::UpdateTimer() {
    if (running_) KillTimer(window_, kTimerId);
    // Cleared before the early return and before SetTimer, so running_ stays false when no timer
    // is wanted and when the exception is thrown.
    running_ = false;
    if (interval_ == 0 || !enabled_ || !onTimer_ || !window_) return;
    if (SetTimer(window_, kTimerId, interval_) == 0) throw EOutOfResources("Not enough timers available");
    running_ = true;
}

void TTimer::WndProc(TMessage& m) {
    if (m.Msg != WM_TIMER) {
        m.Result = DefWindowProc(window_, m.Msg, m.WParam, m.LParam);
        return;
    }
    try {
        Timer();
    } catch (...) {
        // An exception must not leave a window procedure, since it would have to pass through the
        // system's code that called it.
        TApplication::HandleCurrentException(this);
    }
}

void TTimer::Timer() {
    // KillTimer does not take back a WM_TIMER already in the queue, so a late tick can still
    // arrive and is dropped here.
    if (!enabled_ || interval_ == 0) return;
    // The copy stays valid through the call even if the handler sets another one meanwhile.
    const TNotifyEvent handler = onTimer_;
    if (handler) handler(this);
}

}  // namespace platform
