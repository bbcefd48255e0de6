// Mouse enter and leave notifications.
#include "platform/forms/mouse_tracking.h"

#include <memory>

#include "platform/forms/application.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/input.h"

namespace platform {

namespace {

TControl* current = nullptr;

}  // namespace

void TrackMouseControl(TControl* control) {
    if (control == current) return;
    TControl* old = current;
    current = control;
    if (old) {
        std::weak_ptr<void> alive = control ? control->LifeToken() : std::weak_ptr<void>();
        old->Perform(CM_MOUSELEAVE, 0, 0);
        if (control && alive.expired()) return;
    }
    if (!control && Application) Application->HintMouseLeft();
    if (!control || current != control) return;
    // A window is told when the mouse leaves it so the leave notice goes out
    // even when the mouse moves to no window of ours.
    TControl* windowed = control;
    while (windowed && !windowed->Is<TWinControl>()) windowed = windowed->Parent();
    if (auto* w = dynamic_cast<TWinControl*>(windowed); w && w->HandleAllocated()) {
        TRACKMOUSEEVENT tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = w->Handle();
        TrackMouseEvent(&tme);
    }
    control->Perform(CM_MOUSEENTER, 0, 0);
}

TControl* MouseControl() { return current; }

void ControlGone(TControl* control) {
    if (current && current->IsInside(control)) current = nullptr;
}

}  // namespace platform
