// The timer component: OnTimer every Interval milliseconds while Enabled,
// through a system timer on a hidden window of its own. An interval of 0 or
// no handler means no system timer at all.
#pragma once

#include "platform/rtl/component.h"
#include "platform/rtl/event.h"
#include "platform/user/types.h"

namespace platform {

struct TMessage;

class TTimer : public Derive<TTimer, TComponent> {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned value);
    const TNotifyEvent& OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);
    // Whether a system timer is running for this component.
    bool Running() const { return running_; }

protected:
    // Fires OnTimer; descendants add to it.
    virtual void Timer();

private:
    void UpdateTimer();
    void WndProc(TMessage& m);

    bool enabled_ = true;
    unsigned interval_ = 1000;
    TNotifyEvent onTimer_;
    HWND window_ = nullptr;
    bool running_ = false;
};

}  // namespace platform
