// Window scroll bars (the WS_HSCROLL and WS_VSCROLL bars in the non-client
// area): range, page, position and arrow states, showing and hiding them,
// and the query of their geometry and state.
#pragma once

#include <cstdint>

#include "platform/user/messages.h"

namespace platform {

// Which bar; the scroll codes of WM_HSCROLL and WM_VSCROLL are with the
// messages.
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };

enum : UINT {
  SIF_RANGE = 0x01, SIF_PAGE = 0x02, SIF_POS = 0x04, SIF_DISABLENOSCROLL = 0x08,
  SIF_TRACKPOS = 0x10, SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS,
};

// Arrows to disable.
enum : UINT {
  ESB_ENABLE_BOTH = 0, ESB_DISABLE_LTUP = 1, ESB_DISABLE_LEFT = 1, ESB_DISABLE_UP = 1,
  ESB_DISABLE_RTDN = 2, ESB_DISABLE_RIGHT = 2, ESB_DISABLE_DOWN = 2, ESB_DISABLE_BOTH = 3,
};

// cbSize must be the record's size, or that size less nTrackPos.
struct SCROLLINFO {
  UINT cbSize = 0;
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

// Objects of GetScrollBarInfo.
enum : std::int32_t { OBJID_VSCROLL = -5, OBJID_HSCROLL = -6, OBJID_CLIENT = -4 };
// States in rgstate.
enum : DWORD {
  STATE_SYSTEM_UNAVAILABLE = 0x00000001, STATE_SYSTEM_PRESSED = 0x00000008,
  STATE_SYSTEM_INVISIBLE = 0x00008000, STATE_SYSTEM_OFFSCREEN = 0x00010000,
};
inline constexpr int CCHILDREN_SCROLLBAR = 5;

// rgstate: the bar, the up or left arrow, the page area before the thumb,
// the thumb, the page area after it, the down or right arrow. cbSize must be
// the record's size (60).
struct SCROLLBARINFO {
  DWORD cbSize = 0;
  RECT rcScrollBar;  // screen coordinates
  int dxyLineButton = 0;
  int xyThumbTop = 0;  // from the bar's top or left edge
  int xyThumbBottom = 0;
  int reserved = 0;
  DWORD rgstate[CCHILDREN_SCROLLBAR + 1] = {};
};
static_assert(sizeof(SCROLLBARINFO) == 60);

// Positions stay within [min, max - max(page - 1, 0)] and the page within
// 0..max - min + 1; an inverted range becomes 0..0. A range or page that
// leaves nothing to scroll hides the bar, or with SIF_DISABLENOSCROLL
// disables it; one that scrolls again shows and enables it. Returns the
// position.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, bool redraw);
// False when the window never had the bar or the mask asks for nothing.
bool GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
// Returns the previous position.
int SetScrollPos(HWND hwnd, int bar, int pos, bool redraw);
int GetScrollPos(HWND hwnd, int bar);
bool SetScrollRange(HWND hwnd, int bar, int min, int max, bool redraw);
bool GetScrollRange(HWND hwnd, int bar, int* min, int* max);
// Shows or hides the bars (SB_HORZ, SB_VERT or SB_BOTH); the client area
// gives or takes the room and the window gets WM_SIZE.
bool ShowScrollBar(HWND hwnd, int bar, bool show);
// False when the arrows already were in that state.
bool EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);
// An optional function: while the registry reports it absent it fails.
bool GetScrollBarInfo(HWND hwnd, std::int32_t object, SCROLLBARINFO* info);

}  // namespace platform
