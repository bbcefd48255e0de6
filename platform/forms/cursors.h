// The class library's own cursor shapes, drawn here: the drag, multi-drag,
// no-drop and split cursors of the screen's table, and the control
// library's cursors (drag copy, the automatic scrolling arrows, remove,
// sizing, colour picker...) registered as the program's named cursor
// resources for its table at 2100-2115.
#pragma once

#include "platform/forms/control_types.h"
#include "platform/user/types.h"

namespace platform {

// The drawn cursor for crDrag, crMultiDrag, crNoDrop, crHSplit and crVSplit
// (null for other values); made once.
HCURSOR LibraryCursor(TCursor cursor);
// Registers the named cursor resources (once).
void RegisterLibraryCursors();

}  // namespace platform
