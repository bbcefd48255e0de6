// Pointer and key input made by the X server itself (the XTEST extension), so that
// grabs apply to it as to a real mouse; XSendEvent would bypass them.
#pragma once

typedef struct _XDisplay Display;

namespace platform::testing {

// False when the server lacks the extension.
bool FakePointerMove(Display* display, int x, int y);
bool FakePointerButton(Display* display, unsigned button, bool down);
// A key of the server's keyboard by its keycode.
bool FakeKey(Display* display, unsigned keycode, bool down);

}  // namespace platform::testing
