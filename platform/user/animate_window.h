// Showing or hiding a top-level window with an animation, in steps on the
// clock; the call returns when the animation is over. The blend fades the
// window in or out through its layered alpha. The roll and the slide
// (AW_SLIDE) move an edge of the window the way the directions name, or grow
// or shrink it about its centre with AW_CENTER; a rolling window's picture
// stays in place, a sliding one's travels with the edge.
#pragma once

#include "platform/user/types.h"

namespace platform {

enum : DWORD {
  AW_HOR_POSITIVE = 0x00000001,
  AW_HOR_NEGATIVE = 0x00000002,
  AW_VER_POSITIVE = 0x00000004,
  AW_VER_NEGATIVE = 0x00000008,
  AW_CENTER = 0x00000010,
  AW_HIDE = 0x00010000,
  AW_ACTIVATE = 0x00020000,
  AW_SLIDE = 0x00040000,
  AW_BLEND = 0x00080000,
};

// False, changing nothing, for a roll or slide with neither a direction nor
// AW_CENTER, a child window, or a window already shown (or, with AW_HIDE,
// already hidden).
bool AnimateWindow(HWND hwnd, DWORD time, DWORD flags);

}  // namespace platform
