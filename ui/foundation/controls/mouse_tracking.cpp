// Mouse-leave tracking by 10 ms library timers, one per caller.
//
// A tracker that finds the mouse gone leaves the list before it tells
// anyone: the control's mouse-leave message and the caller's MouseLeave may
// stop or restart tracking of the same caller, or free the caller, and a
// tracker still listed then would be freed twice or swallow the restart.
#include "ui/foundation/controls/mouse_tracking.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/forms/control_messages.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/message_loop.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/timers.h"

namespace foundation {

using namespace platform;

namespace {

class TMouseTrackingTimer : public Derive<TMouseTrackingTimer, TcxTimer> {
public:
    TMouseTrackingTimer(TWinControl* control, const TRect& bounds, IcxMouseTrackingCaller* caller)
        : control_(control), life_(control ? control->LifeToken() : std::weak_ptr<void>()),
          bounds_(bounds), caller_(caller) {
        SetInterval(10);
        SetOnTimer(TNotifyEvent(this, &TMouseTrackingTimer::Check));
    }
    IcxMouseTrackingCaller* Caller() const { return caller_; }

private:
    void Check(TObject*);
    TWinControl* Control() const { return life_.expired() ? nullptr : control_; }

    TWinControl* control_;
    std::weak_ptr<void> life_;
    TRect bounds_;
    IcxMouseTrackingCaller* caller_;
};

struct TrackingState {
    std::vector<std::unique_ptr<TMouseTrackingTimer>> trackers;
    bool finalized = false;
    // The caller being told it was left, cleared when it stops its tracking
    // meanwhile (it is going away or no longer wants to hear).
    IcxMouseTrackingCaller* leaving = nullptr;
};

TrackingState& State() {
    static TrackingState state;
    return state;
}

std::vector<std::unique_ptr<TMouseTrackingTimer>>::iterator Find(IcxMouseTrackingCaller* caller) {
    auto& list = State().trackers;
    return std::find_if(list.begin(), list.end(), [caller](const auto& t) { return t->Caller() == caller; });
}

void TMouseTrackingTimer::Check(TObject*) {
    TWinControl* control = Control();
    const bool gone = !control || !control->HandleAllocated() || !IsWindowReallyEnabled(control->WindowHandle());
    const TPoint cursor = CursorScreenPos();
    bool inside = false;
    if (auto* pointTest = dynamic_cast<IcxMouseTrackingCaller2*>(caller_)) {
        if (control && control->HandleAllocated()) inside = pointTest->PtInCaller(control->ScreenToClient(cursor));
    } else {
        inside = PtInRect(&bounds_, cursor);
    }
    if (inside && !gone) return;

    auto& state = State();
    auto it = std::find_if(state.trackers.begin(), state.trackers.end(),
                           [this](const auto& t) { return t.get() == this; });
    if (it == state.trackers.end()) return;
    std::unique_ptr<TMouseTrackingTimer> self = std::move(*it);
    state.trackers.erase(it);
    self->SetEnabled(false);

    IcxMouseTrackingCaller* caller = caller_;
    state.leaving = caller;
    if (control && control->HandleAllocated()) {
        const TRect client = control->ClientRect();
        if (gone || !PtInRect(&client, control->ScreenToClient(cursor)))
            control->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(control));
    }
    if (State().leaving == caller) {
        State().leaving = nullptr;
        caller->MouseLeave();
    }
    // `self` goes last: the timer window does not touch it after this call.
}

}  // namespace

void StartMouseTracking(TWinControl* control, const TRect& bounds, IcxMouseTrackingCaller* caller) {
    auto& state = State();
    if (state.finalized || !caller || Find(caller) != state.trackers.end()) return;
    TRect screenBounds = bounds;
    if (control) {
        const TPoint origin = control->ClientOrigin();
        OffsetRect(&screenBounds, origin.X, origin.Y);
    }
    state.trackers.push_back(std::make_unique<TMouseTrackingTimer>(control, screenBounds, caller));
}

void StopMouseTracking(IcxMouseTrackingCaller* caller) {
    auto& state = State();
    if (state.leaving == caller) state.leaving = nullptr;
    auto it = Find(caller);
    if (it == state.trackers.end()) return;
    std::unique_ptr<TMouseTrackingTimer> tracker = std::move(*it);
    state.trackers.erase(it);
}

bool IsCallerTracked(IcxMouseTrackingCaller* caller) { return Find(caller) != State().trackers.end(); }

TcxTimer* MouseTrackingTimerOf(IcxMouseTrackingCaller* caller) {
    auto it = Find(caller);
    return it == State().trackers.end() ? nullptr : it->get();
}

int MouseTrackingCount() { return static_cast<int>(State().trackers.size()); }

int FinalizeMouseTracking() {
    auto& state = State();
    state.finalized = true;
    const int left = static_cast<int>(state.trackers.size());
    if (left != 0) std::fprintf(stderr, "mouse tracking: %d tracker(s) left at shut-down, freed\n", left);
    state.trackers.clear();
    state.leaving = nullptr;
    return left;
}

void ResetMouseTracking() { State().finalized = false; }

}  // namespace foundation
