// What the MDI client's procedure and the default frame and child procedures
// share: the client's state and its operations. Internal to the window
// system.
#pragma once

#include <string>

#include "platform/user/mdi_client.h"

namespace platform::user_internal {

struct MdiClientState {
  HWND active = nullptr;     // the active child
  HWND maximized = nullptr;  // the one maximised child, when there is one
  std::string frameTitle;    // the frame's own title, without the child's
  UINT idFirstChild = 0;
  void* windowMenu = nullptr;
  HWND activating = nullptr;  // the child being activated
  HWND closing = nullptr;     // the child WM_MDIDESTROY is destroying
  bool arranging = false;     // children move without scroll-bar updates
  // The maximised state gave way to an active child that cannot take it;
  // the next child that can takes it back when it becomes active.
  bool maximizeOnReturn = false;
};

// The state of an MDI client window; null for any other window.
MdiClientState* MdiStateOf(HWND client);
// The class record of "MDICLIENT".
WNDCLASS DescribeMdiClientClass();
// The MDI client that holds the child; null when its parent is none.
HWND MdiClientOf(HWND child);
// The client's child `hwnd`, or null when it is not one of its children.
HWND MdiChildOf(HWND client, HWND hwnd);

// Whether a child with this style takes the shared maximised state: it has
// a maximise box and a sizing border. A fixed-size child keeps its size.
bool MdiCanMaximize(DWORD style);

// Makes the child the active one (null: none): the old child's caption turns
// inactive and it gets WM_MDIACTIVATE, the maximised state passes to the new
// child (one that cannot take it restores the maximised child until a child
// that can becomes active), then the new child's caption turns active, it
// takes the focus and gets WM_MDIACTIVATE with both handles.
void MdiActivate(HWND client, HWND child);
// The child after `from` in stacking order (or the last one, for
// `previous`), skipping hidden and disabled children and, when given, those
// with any of the `skipStyles`; null when none but `from` qualifies.
HWND MdiNextChild(HWND client, HWND from, bool previous, DWORD skipStyles = 0);
// The frame's caption: its own title, and " - [child]" while a child is
// maximised.
void MdiUpdateFrameCaption(HWND client);
// Scroll bars that reach the children outside the client area.
void MdiUpdateScrollBars(HWND client);
// Moves a minimised child to the first icon slot no other icon holds.
void MdiPlaceIcon(HWND client, HWND child);
// The area a maximised child's client area fills: the client window's
// client area, as a window rectangle of the child's frame.
RECT MdiMaximizedRect(HWND client, HWND child);

}  // namespace platform::user_internal
