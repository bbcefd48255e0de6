// The caret: one per process, owned by a window, blinking on a timer that
// follows the clock of the backend.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"

namespace platform {

// A null bitmap gives a solid caret; width or height 0 takes the border size.
bool CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
bool DestroyCaret();
// Hiding nests; the caret shows when every hide is matched by a show.
bool ShowCaret(HWND hwnd);
bool HideCaret(HWND hwnd);
bool SetCaretPos(int x, int y);
bool GetCaretPos(POINT* out);
bool SetCaretBlinkTime(UINT ms);
UINT GetCaretBlinkTime();
// Whether the caret is drawn on the screen at this moment (for tests and
// the blinking).
bool IsCaretDrawn();

}  // namespace platform
