// The message box: a modal window with an icon, a wrapped text and a row of
// buttons with Russian captions.
#pragma once

#include <string_view>

#include "platform/user/dialog_manager.h"

namespace platform {

enum : UINT {
  MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5,
  MB_TYPEMASK = 0xF,
  MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONASTERISK = 0x40,
  MB_ICONMASK = 0xF0, MB_ICONERROR = MB_ICONHAND, MB_ICONSTOP = MB_ICONHAND,
  MB_ICONWARNING = MB_ICONEXCLAMATION, MB_ICONINFORMATION = MB_ICONASTERISK,
  MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFMASK = 0xF00,
  MB_APPLMODAL = 0x0, MB_TOPMOST = 0x40000,
};

// Shows the box centred on the owner's window (on the screen without an
// owner or when it does not show), with that window disabled until the box
// closes, and returns the id
// of the button chosen (IDOK, IDCANCEL, IDYES, IDNO, IDRETRY). Escape and the
// close box answer Cancel, or OK in a box with OK alone; other boxes have
// neither. Returns 0 when the box ends without an answer: its owner was
// destroyed, WM_QUIT arrived (it is posted again), or the box could not be
// made.
int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);

}  // namespace platform
