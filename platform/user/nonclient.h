// Where the parts of a window's frame lie: the one layout that drawing, hit
// testing and the caption boxes' tracking share. Internal to the window
// system.
#pragma once

#include "platform/user/internal.h"

namespace platform::user_internal {

// In window coordinates; a part the style does not ask for is empty.
struct FrameLayout {
  RECT caption;   // the caption bar, without the line under it
  RECT icon;      // the small icon, where the system menu is
  RECT text;      // the title
  RECT close;     // caption boxes
  RECT maximize;
  RECT minimize;
  bool minimizeEnabled = false;
  bool maximizeEnabled = false;
  RECT vscroll;   // the window's scroll-bar areas and the box where they meet
  RECT hscroll;
  RECT sizeBox;
};

FrameLayout LayoutFrame(const Window* w);

// The caption box a window point is on (HTCLOSE, HTMAXBUTTON, HTMINBUTTON,
// HTSYSMENU), or HTCAPTION elsewhere on the caption, or HTNOWHERE off it.
int CaptionPartAt(const FrameLayout& layout, POINT windowPoint);

// Shows a caption box pushed while the mouse holds it (HTNOWHERE: none).
void SetPushedCaptionBox(HWND hwnd, int hit);

// The caption font of the non-client metrics: the bold form font.
HFONT CaptionFont();

// Draws the frame into the window's DC at once, without a WM_NCPAINT.
void RedrawFrameNow(HWND hwnd);

}  // namespace platform::user_internal
