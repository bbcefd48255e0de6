// The edit window's keyboard and mouse: caret keys and selection, editing
// keys, typed characters, clicks, drags and double clicks, the wheel, and
// its context menu.
#pragma once

#include "platform/user/edit_view.h"

namespace platform::user_internal {

void EditKeyDown(EditWindow& e, UINT vk);
void EditChar(EditWindow& e, char16_t c);
// Ends a mouse selection: capture and the drag timer go.
void EditStopTracking(EditWindow& e);
// Button, move and wheel messages and the drag timer; false when the
// message is not one of them.
bool EditMouse(EditWindow& e, UINT msg, WPARAM wParam, LPARAM lParam);
// Undo, Cut, Copy, Paste, Delete and Select All, each available when it
// would do something; at a screen point, or the window's centre for -1.
void EditContextMenu(EditWindow& e, LPARAM at);

}  // namespace platform::user_internal
