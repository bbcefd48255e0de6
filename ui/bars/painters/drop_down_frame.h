// The non-client area of a drop-down window the user can resize: a border
// round the window and, above or below the client area, a panel with the
// size grip in one corner and a close button at the other end.
#pragma once

#include "platform/base/geometry.h"
#include "platform/user/types.h"
#include "ui/foundation/containers/drop_down_helpers.h"

namespace bars {

// Paints the window's frame in the flat look (button-shadow border, the
// close button never pushed or raised) or the standard one (window-frame
// border, a raised or sunken edge while the button is hot or held). The
// grip's and the close button's rectangles come back in screen coordinates;
// they are empty without a panel, and the close button's is empty when the
// panel is too low to hold one.
void PaintDropDownFrame(platform::HWND window, bool drawPanel, bool flat, bool closeButtonHot, bool closeButtonDown,
                        platform::TRect& closeButtonRect, platform::TRect& gripRect,
                        foundation::TcxDropDownGripCorner gripCorner);

}  // namespace bars
