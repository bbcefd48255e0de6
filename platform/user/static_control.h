// The built-in STATIC class: text labels and etched lines and frames, with
// their styles and notifications.
#pragma once

#include "platform/user/window.h"

namespace platform {

// Static styles: the low five bits are the kind.
enum : DWORD {
  SS_LEFT = 0x0, SS_CENTER = 0x1, SS_RIGHT = 0x2, SS_SIMPLE = 0xB, SS_LEFTNOWORDWRAP = 0xC,
  SS_ETCHEDHORZ = 0x10, SS_ETCHEDVERT = 0x11, SS_ETCHEDFRAME = 0x12, SS_TYPEMASK = 0x1F,
  SS_NOPREFIX = 0x80, SS_NOTIFY = 0x100, SS_SUNKEN = 0x1000,
  // Wraps as a multiline edit does: a word longer than a line is broken.
  SS_EDITCONTROL = 0x2000,
};

// Notification codes (SS_NOTIFY), in the high word of WM_COMMAND's wParam.
enum : int { STN_CLICKED = 0, STN_DBLCLK = 1 };

namespace user_internal {
WNDCLASS DescribeStaticClass();
}  // namespace user_internal

}  // namespace platform
