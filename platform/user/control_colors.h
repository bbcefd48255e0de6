// The colours a control asks of its parent before it draws (WM_CTLCOLORBTN,
// WM_CTLCOLORSTATIC, ...), with the system's defaults when the parent gives
// none.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"

namespace platform::user_internal {

// Sends the message to the control's parent (a pop-up's owner) with the DC
// and returns the brush it answers. A parent that answers no brush (one that
// forgot its default procedure) gets the default procedure's colours set in
// the DC and its system brush, as the platform's controls do.
HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlColorMessage);

}  // namespace platform::user_internal
