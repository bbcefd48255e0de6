// The colours a control asks of its parent before it draws.
#include "platform/user/control_colors.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

namespace platform::user_internal {

HBRUSH ControlBrush(HWND control, HDC dc, UINT msg) {
  bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  int background = window ? COLOR_WINDOW : msg == WM_CTLCOLORSCROLLBAR ? COLOR_SCROLLBAR : COLOR_BTNFACE;
  // The defaults are in place before the parent changes what it wants.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(background));
  if (HWND parent = GetParent(control)) {
    auto answer = SendMessage(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    if (answer) return reinterpret_cast<HBRUSH>(answer);
  }
  return GetSysColorBrush(background);
}

}  // namespace platform::user_internal
