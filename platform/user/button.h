// The built-in BUTTON class: push, default, owner-drawn, check box, radio
// button and group box, with their styles, messages and notifications.
#pragma once

#include "platform/user/window.h"

namespace platform {

// Button styles: the low four bits are the kind.
enum : DWORD {
  BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_CHECKBOX = 0x2, BS_AUTOCHECKBOX = 0x3,
  BS_RADIOBUTTON = 0x4, BS_3STATE = 0x5, BS_AUTO3STATE = 0x6, BS_GROUPBOX = 0x7,
  BS_USERBUTTON = 0x8, BS_AUTORADIOBUTTON = 0x9, BS_PUSHBOX = 0xA, BS_OWNERDRAW = 0xB,
  BS_TYPEMASK = 0xF,
  BS_LEFTTEXT = 0x20, BS_RIGHTBUTTON = BS_LEFTTEXT,
  BS_LEFT = 0x100, BS_RIGHT = 0x200, BS_CENTER = 0x300, BS_TOP = 0x400, BS_BOTTOM = 0x800,
  BS_VCENTER = 0xC00, BS_MULTILINE = 0x2000, BS_NOTIFY = 0x4000,
};

enum : UINT {
  BM_GETCHECK = 0x00F0, BM_SETCHECK = 0x00F1, BM_GETSTATE = 0x00F2, BM_SETSTATE = 0x00F3,
  BM_SETSTYLE = 0x00F4, BM_CLICK = 0x00F5,
};

// Check states and the state bits BM_GETSTATE adds.
enum : UINT {
  BST_UNCHECKED = 0x0, BST_CHECKED = 0x1, BST_INDETERMINATE = 0x2, BST_PUSHED = 0x4,
  BST_FOCUS = 0x8,
};

// Notification codes, in the high word of WM_COMMAND's wParam.
enum : int {
  BN_CLICKED = 0, BN_DOUBLECLICKED = 5, BN_SETFOCUS = 6, BN_KILLFOCUS = 7,
};

namespace user_internal {
WNDCLASS DescribeButtonClass();
}  // namespace user_internal

}  // namespace platform
