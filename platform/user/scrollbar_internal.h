// The window system's side of window scroll bars: their stored values, their
// geometry in the window, painting, and the mouse tracking of the default
// window procedure.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/user/internal.h"
#include "platform/user/scrollbar.h"

namespace platform::user_internal {

struct ScrollBarValues {
  bool made = false;  // set once the window had the bar or a value was given
  int min = 0;
  int max = 100;
  UINT page = 0;
  int pos = 0;
  UINT arrows = ESB_ENABLE_BOTH;
};

struct WindowScrollBars {
  ScrollBarValues bars[2];  // SB_HORZ, SB_VERT
};

// Null for a bar other than SB_HORZ or SB_VERT; `make` gives a window that
// never had the bar its defaults (range 0..100).
ScrollBarValues* ScrollBarOf(Window* w, int bar, bool make);
// The values as they stand (the defaults while there are none).
ScrollBarValues ScrollBarValuesOf(const Window* w, int bar);
// There is something to scroll: min < max - max(page - 1, 0).
bool ScrollBarScrolls(const ScrollBarValues& v);
// The largest position the page allows.
int ScrollBarLastPos(const ScrollBarValues& v);

// In the order of the states GetScrollBarInfo reports after the bar's own.
enum class ScrollPart { None, ArrowLow, PageLow, Thumb, PageHigh, ArrowHigh };

struct ScrollBarLayout {
  RECT rect;              // window coordinates
  bool vertical = false;
  bool shown = false;     // the window has the bar's style
  bool onScreen = false;  // shown and there is room for it in the window
  bool enabled = false;   // it scrolls and not both arrows are disabled
  UINT arrows = ESB_ENABLE_BOTH;
  int arrow = 0;          // length of each arrow button
  int thumbStart = 0;     // from the bar's start; equal ends: no thumb
  int thumbEnd = 0;
};
ScrollBarLayout LayoutScrollBar(const Window* w, int bar);
ScrollPart ScrollPartAt(const ScrollBarLayout& layout, POINT windowPoint);
// The position a thumb whose start is `thumbStart` pixels into the bar shows.
int ScrollPosForThumb(const Window* w, int bar, const ScrollBarLayout& layout, int thumbStart);

// Paints the bars on the screen into a DC whose origin is the window's
// top-left corner; the box between two bars is the frame's.
void DrawWindowScrollBars(const Window* w, HDC dc);
// Paints one bar at once through a window DC, when the window shows.
void RedrawScrollBar(HWND hwnd, int bar);

// The one bar being tracked with the mouse.
struct ScrollTracking {
  HWND hwnd = nullptr;
  int bar = SB_VERT;
  ScrollPart part = ScrollPart::None;
  bool pressed = false;  // the pointer is over the pressed part
  int trackPos = 0;      // the thumb's position while it is dragged
};
ScrollTracking& CurrentScrollTracking();

// The default window procedure's answer to a press on HTHSCROLL or
// HTVSCROLL: a modal loop until the button is released.
void TrackWindowScrollBar(HWND hwnd, int hit, POINT screen);

}  // namespace platform::user_internal
