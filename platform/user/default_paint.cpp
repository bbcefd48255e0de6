// Default handling of the painting messages and the immediate erase.
#include "platform/user/internal.h"
#include "platform/user/message_loop.h"

namespace platform::user_internal {

// Sends a window's pending frame and background messages at once, and clears its paint state when
// WM_PAINT reaches the default.
void EraseNow(Window* w) {
  HWND h = w->handle;
  if (w->framePending) {
    w->framePending = false;
    SendMessage(h, WM_NCPAINT, 1, 0);
  }
  // Handling WM_NCPAINT may destroy the window, so it is looked up again.
  if ((w = FromHandle(h)) && w->erasePending) {
    w->erasePending = false;
    SendMessage(h, WM_ERASEBKGND, 0, 0);
  }
}

LRESULT DefaultPaintMessage(Window* w, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_PAINT) {
    w->update.Clear();
    w->erasePending = w->framePending = w->internalPaint = false;
  }
  return msg == WM_ERASEBKGND ? 1 : 0;
}

}  // namespace platform::user_internal
