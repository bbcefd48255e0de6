// System metrics and parameters, system colours, the one monitor and the
// optional-function registry.
#pragma once

#include <string_view>

#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"

namespace platform {

enum : int {
  SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
  SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CYVTHUMB = 9,
  SM_CXHTHUMB = 10, SM_CXICON = 11, SM_CYICON = 12, SM_CXCURSOR = 13, SM_CYCURSOR = 14,
  SM_CYMENU = 15, SM_CXFULLSCREEN = 16, SM_CYFULLSCREEN = 17, SM_CYVSCROLL = 20,
  SM_CXHSCROLL = 21, SM_SWAPBUTTON = 23, SM_CXMIN = 28, SM_CYMIN = 29, SM_CXSIZE = 30,
  SM_CYSIZE = 31, SM_CXFRAME = 32, SM_CYFRAME = 33, SM_CXMINTRACK = 34, SM_CYMINTRACK = 35,
  SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37, SM_CXFIXEDFRAME = 7, SM_CYFIXEDFRAME = 8,
  SM_CXSIZEFRAME = 32, SM_CYSIZEFRAME = 33, SM_CXEDGE = 45, SM_CYEDGE = 46,
  SM_CXSMICON = 49, SM_CYSMICON = 50, SM_CYSMCAPTION = 51, SM_CXSMSIZE = 52, SM_CYSMSIZE = 53,
  SM_CXMENUSIZE = 54, SM_CYMENUSIZE = 55, SM_CXMINIMIZED = 57, SM_CYMINIMIZED = 58,
  SM_CXMAXTRACK = 59, SM_CYMAXTRACK = 60, SM_CXMAXIMIZED = 61, SM_CYMAXIMIZED = 62,
  SM_CXDRAG = 68, SM_CYDRAG = 69, SM_CXMENUCHECK = 71, SM_CYMENUCHECK = 72,
  SM_MOUSEWHEELPRESENT = 75, SM_XVIRTUALSCREEN = 76, SM_YVIRTUALSCREEN = 77,
  SM_CXVIRTUALSCREEN = 78, SM_CYVIRTUALSCREEN = 79, SM_CMONITORS = 80,
};
int GetSystemMetrics(int index);
// Sets the screen size the metrics report; a change while windows exist is
// broadcast to the top-level windows as WM_DISPLAYCHANGE.
void SetScreenSize(int width, int height);

enum : UINT {
  SPI_GETBORDER = 0x0005, SPI_GETWORKAREA = 0x0030, SPI_GETNONCLIENTMETRICS = 0x0029,
  SPI_SETNONCLIENTMETRICS = 0x002A, SPI_SETWORKAREA = 0x002F, SPI_GETDRAGFULLWINDOWS = 0x0026,
  SPI_GETWHEELSCROLLLINES = 0x0068, SPI_SETWHEELSCROLLLINES = 0x0069,
  SPI_GETMENUANIMATION = 0x1002, SPI_GETCOMBOBOXANIMATION = 0x1004,
  SPI_GETLISTBOXSMOOTHSCROLLING = 0x1006, SPI_GETGRADIENTCAPTIONS = 0x1008,
  SPI_GETKEYBOARDCUES = 0x100A, SPI_GETHOTTRACKING = 0x100E, SPI_GETMENUFADE = 0x1012,
  SPI_GETSELECTIONFADE = 0x1014, SPI_GETTOOLTIPANIMATION = 0x1016, SPI_GETTOOLTIPFADE = 0x1018,
  SPI_GETCURSORSHADOW = 0x101A, SPI_GETFLATMENU = 0x1022, SPI_GETDROPSHADOW = 0x1024,
  SPI_GETUIEFFECTS = 0x103E, SPI_GETMENUSHOWDELAY = 0x006A, SPI_GETKEYBOARDDELAY = 0x0016,
  SPI_GETKEYBOARDSPEED = 0x000A, SPI_GETMOUSEHOVERTIME = 0x0066,
};
// Answers the parameter queries the program makes; `param` points to the
// value's storage (BOOL, UINT or RECT as the platform defines).
bool SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT winIni);
// The sizes and fonts of the non-client area; SPI_GETNONCLIENTMETRICS fills
// it when cbSize is the record's size (340 bytes, as the platform lays it
// out), SPI_SETNONCLIENTMETRICS takes it and broadcasts WM_SETTINGCHANGE.
struct NONCLIENTMETRICS {
  UINT cbSize = sizeof(NONCLIENTMETRICS);
  int iBorderWidth = 0;
  int iScrollWidth = 0;
  int iScrollHeight = 0;
  int iCaptionWidth = 0;
  int iCaptionHeight = 0;
  LOGFONT lfCaptionFont{};
  int iSmCaptionWidth = 0;
  int iSmCaptionHeight = 0;
  LOGFONT lfSmCaptionFont{};
  int iMenuWidth = 0;
  int iMenuHeight = 0;
  LOGFONT lfMenuFont{};
  LOGFONT lfStatusFont{};
  LOGFONT lfMessageFont{};
};
static_assert(sizeof(NONCLIENTMETRICS) == 340);
// Sets a boolean or numeric parameter for tests and settings.
void SetSystemParameter(UINT getAction, UINT value);

// Changes system colours and broadcasts WM_SYSCOLORCHANGE to the top-level
// windows.
bool ChangeSysColors(int count, const int* indexes, const COLORREF* values);

// The one monitor.
enum : DWORD { MONITOR_DEFAULTTONULL = 0, MONITOR_DEFAULTTOPRIMARY = 1, MONITOR_DEFAULTTONEAREST = 2 };
enum : DWORD { MONITORINFOF_PRIMARY = 1 };
struct MONITORINFO {
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags = 0;
};
HMONITOR MonitorFromPoint(POINT p, DWORD flags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
HMONITOR MonitorFromRect(const RECT& r, DWORD flags);
bool GetMonitorInfo(HMONITOR monitor, MONITORINFO* out);
// The work area is the screen less what the desktop reserves; a change is
// broadcast as WM_SETTINGCHANGE with SPI_SETWORKAREA.
void SetWorkArea(const RECT& work);

// The version the system reports: Windows NT 5.1 (build 2600), so the
// program takes the paths its libraries keep for that system. Tests may
// report another version to reach the paths for newer systems.
enum : DWORD { VER_PLATFORM_WIN32s = 0, VER_PLATFORM_WIN32_WINDOWS = 1, VER_PLATFORM_WIN32_NT = 2 };
struct OSVERSIONINFO {
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
};
bool GetVersionEx(OSVERSIONINFO* info);
void SetSystemVersion(DWORD major, DWORD minor);
// Back to NT 5.1.
void ResetSystemVersion();

// The optional-function registry: each optional function or library of the
// platform (by the name it is looked up with, such as "UpdateLayeredWindow",
// "AnimateWindow", "uxtheme" or "gdiplus") is either provided or absent;
// unknown names are absent. Tests may switch one either way.
bool IsOptionalFunctionPresent(std::string_view name);
void SetOptionalFunctionPresent(std::string_view name, bool present);

}  // namespace platform
