// Moving and sizing a child window with the mouse, as an MDI child is moved
// by its caption and sized by its frame inside the client window.
#pragma once

#include "platform/user/window.h"

namespace platform::user_internal {

// Holds the window to the pointer from a press at start (screen
// coordinates) on the part hit (HTCAPTION moves, the frame edges and
// corners size) until the left button comes up. Escape, or losing the
// capture, ends it; Escape puts the window back where it was.
void TrackChildMoveSize(HWND hwnd, int hit, POINT start);

}  // namespace platform::user_internal
