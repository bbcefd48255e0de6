// Which control the mouse is over: CM_MOUSELEAVE to the control it left and
// CM_MOUSEENTER to the one it entered, as mouse messages arrive.
#pragma once

namespace platform {

class TControl;

// The mouse moved over `control` (null: over none of ours).
void TrackMouseControl(TControl* control);
TControl* MouseControl();
// Forgets a control that is being freed.
void ControlGone(TControl* control);

}  // namespace platform
