// The MDI client class ("MDICLIENT"): a frame's client window that holds the
// document windows (MDI children), activates one of them at a time, keeps one
// maximised state for all of them and arranges them; and the default
// procedures of the frame and of the children.
#pragma once

#include <string>

#include "platform/user/window.h"

namespace platform {

// What the frame passes in CREATESTRUCT::lpCreateParams when it creates its
// client window. There is no native menu bar, so the window menu is kept
// only as given.
struct CLIENTCREATESTRUCT {
  void* hWindowMenu = nullptr;
  UINT idFirstChild = 0;
};

// What WM_MDICREATE carries; the child's CREATESTRUCT::lpCreateParams points
// to it, and lParam is the caller's own value.
struct MDICREATESTRUCT {
  const char* szClass = nullptr;
  const char* szTitle = nullptr;
  HINSTANCE hOwner = nullptr;
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT, cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
  DWORD style = 0;
  LPARAM lParam = 0;
};

// Client window style: children keep exactly the styles they are given.
enum : DWORD { MDIS_ALLCHILDSTYLES = 0x0001 };
// WM_MDITILE and WM_MDICASCADE flags.
enum : UINT { MDITILE_VERTICAL = 0x0000, MDITILE_HORIZONTAL = 0x0001, MDITILE_SKIPDISABLED = 0x0002 };

// Creates an MDI child in the client window, as WM_MDICREATE does.
HWND CreateMDIWindow(std::string_view className, std::string_view windowName, DWORD style, int x,
                     int y, int width, int height, HWND client, HINSTANCE instance, LPARAM lParam);

// The frame's default procedure: keeps the client window filling the frame,
// gives it the focus, shows the maximised child's title in the caption and
// passes system commands on to the active child.
LRESULT DefFrameProc(HWND frame, HWND client, UINT msg, WPARAM wParam, LPARAM lParam);

// A child's default procedure: activation, the shared maximised state,
// minimising into an icon title, closing, and the next-window commands.
LRESULT DefMDIChildProc(HWND child, UINT msg, WPARAM wParam, LPARAM lParam);

// Ctrl+F4 closes the active child, Ctrl+F6 or Ctrl+Tab and Ctrl+Shift+F6 or
// Ctrl+Shift+Tab activate the next and the previous one. True when the
// message was such a key and was handled.
bool TranslateMDISysAccel(HWND client, const MSG* msg);

}  // namespace platform
