// Window icons: the messages that set and ask a window's big and small
// icons (the default window procedure keeps them; the caption shows the
// small one), and a copy of an icon at another size.
#pragma once

#include "platform/user/types.h"

namespace platform {

enum : UINT { WM_GETICON = 0x007F, WM_SETICON = 0x0080 };
// Which icon WM_GETICON and WM_SETICON mean (their wParam). ICON_SMALL2
// asks for the small icon, or the big one when the window has none.
enum : WPARAM { ICON_SMALL = 0, ICON_BIG = 1, ICON_SMALL2 = 2 };

// A copy of the icon's picture at cx by cy (its own size when either is 0),
// each pixel the average of those it covers; the caller destroys it. Null
// for no icon and for a standard cursor, whose shape only the backend knows.
HICON CopyIconImage(HICON icon, int cx, int cy);

}  // namespace platform
