// The library timer and the hidden window all library timers run on.
#include "ui/foundation/controls/timers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/rtl/message.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/message_windows.h"

namespace foundation {

using namespace platform;

namespace {

// Runs all library timers on one hidden window, created when the first timer starts. Each timer
// passes its own address as the system timer id, and the window turns WM_TIMER back into that
// pointer to fire it. Start and Stop keep the system timer, the running list and on_ in step, and
// the setters go through Restart so that changes take effect at once.
class TcxTimerWindow : public Derive<TcxTimerWindow, TcxMessageWindow> {
public:
    std::vector<TcxTimer*> running;

protected:
    void MessageHandler(TMessage& message) override {
        if (message.Msg != WM_TIMER) {
            TcxMessageWindow::MessageHandler(message);
            return;
        }
        auto* timer = reinterpret_cast<TcxTimer*>(message.WParam);
        // A WM_TIMER already queued can arrive after its timer was stopped or freed, so the
        // pointer is only compared until the list confirms it.
        if (std::find(running.begin(), running.end(), timer) != running.end()) timer->FireTimer();
    }
};

std::unique_ptr<TcxTimerWindow>& TimerWindowSlot() {
    static std::unique_ptr<TcxTimerWindow> window;
    return window;
}

TcxTimerWindow* TimerWindow() {
    auto& slot = TimerWindowSlot();
    // Once the unit is finalized no new window is made, so callers must expect null.
    if (!slot && !ControlsUnitFinalized()) slot = std::make_unique<TcxTimerWindow>();
    return slot.get();
}

}  // namespace

TcxTimer::TcxTimer(TComponent* owner) : Derive(owner) {}

TcxTimer::~TcxTimer() { Stop(); }

void TcxTimer::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Restart();
}

void TcxTimer::SetInterval(unsigned value) {
    if (value == 0 || value == interval_) return;
    interval_ = value;
    Restart();
}

void TcxTimer::SetOnTimer(TNotifyEvent handler) {
    onTimer_ = std::move(handler);
    Restart();
}

// The handler may free the timer: it runs as a copy, so that what it
// captured outlives the call, and nothing of the timer is touched after it.
void TcxTimer::FireTimer() {
    if (!onTimer_) return;
    const platform::TNotifyEvent handler = onTimer_;
    handler(this);
}

void TcxTimer::Restart() {
    // Start does nothing while on_ is set, so the old timer has to go first. The interval then
    // counts from the beginning.
    Stop();
    Start();
}

void TcxTimer::Start() {
    if (!enabled_ || on_ || !onTimer_) return;
    TcxTimerWindow* window = TimerWindow();
    if (!window) return;
    if (SetTimer(window->Handle(), reinterpret_cast<std::uintptr_t>(this), interval_) == 0) return;
    on_ = true;
    window->running.push_back(this);
}

void TcxTimer::Stop() {
    if (!on_) return;
    on_ = false;
    // Reads the slot directly, so stopping a timer cannot create the window, even after shut-down.
    if (TcxTimerWindow* window = TimerWindowSlot().get()) {
        KillTimer(window->Handle(), reinterpret_cast<std::uintptr_t>(this));
        std::erase(window->running, this);
    }
}

int RunningTimerCount() {
    return TimerWindowSlot() ? static_cast<int>(TimerWindowSlot()->running.size()) : 0;
}

void FinalizeTimerWindow() { TimerWindowSlot().reset(); }

}  // namespace foundation
