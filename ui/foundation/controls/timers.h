// The library timer, which runs on one hidden window shared by every timer
// of the library instead of a window per timer.
#pragma once

#include "platform/rtl/component.h"
#include "platform/rtl/event.h"

namespace foundation {

class TcxTimer : public platform::Derive<TcxTimer, platform::TComponent> {
public:
    explicit TcxTimer(platform::TComponent* owner = nullptr);
    ~TcxTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    unsigned Interval() const { return interval_; }
    // 0 and the current value are ignored.
    void SetInterval(unsigned value);
    const platform::TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(platform::TNotifyEvent handler);
    // Whether a system timer runs for it.
    bool Running() const { return on_; }

    // Fires OnTimer.
    virtual void FireTimer();

private:
    void Restart();
    void Start();
    void Stop();

    bool enabled_ = true;
    unsigned interval_ = 1000;
    platform::TNotifyEvent onTimer_;
    bool on_ = false;
};

// The number of running library timers (the shared window's list).
int RunningTimerCount();
// Frees the shared window and its list (unit shut-down).
void FinalizeTimerWindow();

}  // namespace foundation
