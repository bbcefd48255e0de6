// The colours a control asks of its parent before it draws (WM_CTLCOLORBTN,
// WM_CTLCOLORSTATIC, ...), with the system's defaults when the parent gives
// none.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"

namespace platform::user_internal {

// Sets the default procedure's colours in the DC, sends the message to the
// control's parent (a pop-up's owner) and returns the brush it answers; a
// parent that answers none (one that forgot its default procedure) gets the
// system brush of those colours, as the platform's controls do.
HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlColorMessage);

}  // namespace platform::user_internal
