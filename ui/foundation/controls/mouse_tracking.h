// Mouse tracking: a caller is told once the mouse has left an area of a
// control (or the control went away), by a 10 ms library timer per caller.
#pragma once

#include <string_view>

#include "platform/base/geometry.h"

namespace platform {
class TWinControl;
}

namespace foundation {

class TcxTimer;

class IcxMouseTrackingCaller {
public:
    virtual void MouseLeave() = 0;

protected:
    ~IcxMouseTrackingCaller() = default;
};
inline constexpr std::string_view IID_IcxMouseTrackingCaller = "{84A4BCBE-E001-4D60-B7A6-75E2B0DCD3E9}";

// A caller that decides itself whether a point (client coordinates of the
// tracked control) is still inside its area.
class IcxMouseTrackingCaller2 {
public:
    virtual bool PtInCaller(const platform::TPoint& p) = 0;

protected:
    ~IcxMouseTrackingCaller2() = default;
};
inline constexpr std::string_view IID_IcxMouseTrackingCaller2 = "{3A5D973B-F016-4F22-80B6-1D35668D7743}";

// `bounds` are in the control's client coordinates, or on the screen when
// there is no control. A caller already tracked keeps its tracker.
void StartMouseTracking(platform::TWinControl* control, const platform::TRect& bounds,
                        IcxMouseTrackingCaller* caller);
void StopMouseTracking(IcxMouseTrackingCaller* caller);
bool IsCallerTracked(IcxMouseTrackingCaller* caller);
// The caller's tracker (a TcxTimer) or null.
TcxTimer* MouseTrackingTimerOf(IcxMouseTrackingCaller* caller);
int MouseTrackingCount();
// Unit shut-down: frees the trackers still listed (each a debug line on the
// error output) and the list; no tracking starts afterwards. Returns how
// many were left.
int FinalizeMouseTracking();
// A new unit start-up allows tracking again.
void ResetMouseTracking();

}  // namespace foundation
