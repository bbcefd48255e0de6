// Showing or hiding a top-level window with an animation. Only the blend
// is provided: the window fades in or out through its layered alpha, in
// steps on the clock, and the call returns when the animation is over.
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

// False, changing nothing, for an effect other than the blend, a child
// window, or a window already shown (or, with AW_HIDE, already hidden).
bool AnimateWindow(HWND hwnd, DWORD time, DWORD flags);

}  // namespace platform
