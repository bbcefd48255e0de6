// System metrics and parameters, system colours, the one monitor and the
// optional-function registry.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/gdi/text.h"
#include "platform/user/internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/nonclient.h"
#include "platform/user/system.h"

namespace platform {

using namespace user_internal;

namespace {

// Answers the program's questions about the system from values kept in this process. The screen,
// the parameters, the non-client metrics, the reported version and the optional functions each
// live in a function-local static that is made on first use and handed out by reference. Queries
// read these statics, and setters write through the same references. Setters that notify windows
// store the new value first and broadcast last, so a handler that asks again during the message
// reads the new state.
struct SystemState {
  int screenWidth = 1024;
  int screenHeight = 768;
  bool workAreaSet = false;
  RECT workArea;
  // Keyed by the SPI_GET code, also for values that arrive through an SPI_SET action.
  // SystemParametersInfo refuses a code that has no entry here, so a parameter needs a default in
  // this list before a program can query it.
  std::map<UINT, UINT> parameters = {
      {SPI_GETWHEELSCROLLLINES, 3}, {SPI_GETMENUANIMATION, 0}, {SPI_GETCOMBOBOXANIMATION, 0},
      {SPI_GETLISTBOXSMOOTHSCROLLING, 0}, {SPI_GETGRADIENTCAPTIONS, 1},
      {SPI_GETKEYBOARDCUES, 0}, {SPI_GETHOTTRACKING, 1}, {SPI_GETMENUFADE, 0},
      {SPI_GETSELECTIONFADE, 0}, {SPI_GETTOOLTIPANIMATION, 0}, {SPI_GETTOOLTIPFADE, 0},
      {SPI_GETCURSORSHADOW, 0}, {SPI_GETFLATMENU, 0}, {SPI_GETDROPSHADOW, 0},
      {SPI_GETUIEFFECTS, 1}, {SPI_GETDRAGFULLWINDOWS, 1}, {SPI_GETBORDER, 1},
      {SPI_GETMENUSHOWDELAY, 400}, {SPI_GETKEYBOARDDELAY, 1}, {SPI_GETKEYBOARDSPEED, 31},
      {SPI_GETMOUSEHOVERTIME, 400},
  };
};

// A negative lfHeight asks for a character height in pixels: 8 points at 96 dots per inch are 8 *
// 96 / 72 = 10.67, rounded to 11.
LOGFONT SystemFont(LONG weight) {
  LOGFONT lf{};
  lf.lfHeight = -11;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "Tahoma");
  return lf;
}

// The classic look: every non-client text in 8-point Tahoma, captions bold.
NONCLIENTMETRICS DefaultNonClientMetrics() {
  // The record's own initializer has already set cbSize, so a copy handed out by
  // SPI_GETNONCLIENTMETRICS passes the size check when the program edits it and hands it back.
  NONCLIENTMETRICS m;
  m.iBorderWidth = 1;
  m.iScrollWidth = m.iScrollHeight = 16;
  m.iCaptionWidth = m.iCaptionHeight = 18;
  m.lfCaptionFont = SystemFont(FW_BOLD);
  m.iSmCaptionWidth = 12;
  m.iSmCaptionHeight = 15;
  m.lfSmCaptionFont = SystemFont(FW_BOLD);
  m.iMenuWidth = m.iMenuHeight = 18;
  m.lfMenuFont = m.lfStatusFont = m.lfMessageFont = SystemFont(FW_NORMAL);
  return m;
}

// The reference is writable: SPI_SETNONCLIENTMETRICS assigns through it, and GetSystemMetrics
// takes the scroll-bar sizes from the same record.
NONCLIENTMETRICS& NonClientMetrics() {
  static NONCLIENTMETRICS metrics = DefaultNonClientMetrics();
  return metrics;
}

void Broadcast(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The handles are copied before anything is sent, because a handler may create or destroy
  // windows and so change the list being walked.
  std::vector<HWND> tops;
  for (Window* w : Globals().topLevels) tops.push_back(w->handle);
  for (HWND h : tops) {
    // A handler that ran earlier in this loop may have destroyed this window, so each handle is
    // checked just before its turn.
    if (IsWindow(h)) SendMessage(h, msg, wParam, lParam);
  }
}

SystemState& Sys() {
  static SystemState s;
  return s;
}

// The optional functions by the names programs look them up with. What this
// layer provides is present (the image library, "gdiplus", is
// platform/gdi/imaging.h); the rest is absent until a subsystem provides it
// (the theme library, desktop composition, the system's alpha and gradient
// helpers, accessibility, DPI awareness). The window animation
// (platform/user/animate_window.h) waits on the clock while it runs, so it
// is absent until a program asks for it.
std::map<std::string, bool, std::less<>>& Optional() {
  // The transparent comparison std::less<> lets a lookup by string_view work without building a
  // std::string.
  static std::map<std::string, bool, std::less<>> registry = {
      {"UpdateLayeredWindow", true}, {"SetLayeredWindowAttributes", true},
      {"MonitorFromPoint", true}, {"GetMonitorInfo", true}, {"GetScrollBarInfo", true},
      {"AnimateWindow", false}, {"GetCalendarInfoA", false},
      {"uxtheme", false}, {"dwmapi", false}, {"AlphaBlend", false}, {"GradientFill", false},
      {"oleacc", false}, {"gdiplus", true}, {"SetProcessDPIAware", false}, {"IsWow64Process", false},
  };
  return registry;
}

}  // namespace

int GetSystemMetrics(int index) {
  const SystemState& s = Sys();
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: case SM_CXVIRTUALSCREEN: case SM_CXMAXTRACK:
      return s.screenWidth;
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: case SM_CYMAXTRACK: return s.screenHeight;
    // The screen less one caption of 19: 768 gives 749.
    case SM_CYFULLSCREEN: return s.screenHeight - 19;
    // A maximized window hangs its 4-pixel sizing frame over both sides of the screen, so 1024
    // gives 1024 + 2 * 4 = 1032.
    case SM_CXMAXIMIZED: return s.screenWidth + 8;
    case SM_CYMAXIMIZED: return s.screenHeight + 8;
    case SM_XVIRTUALSCREEN: case SM_YVIRTUALSCREEN: return 0;
    // The scroll-bar sizes follow the non-client metrics.
    case SM_CXVSCROLL: case SM_CYVSCROLL: return NonClientMetrics().iScrollWidth;
    case SM_CYHSCROLL: case SM_CXHSCROLL: return NonClientMetrics().iScrollHeight;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CYSMCAPTION: return 15;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    // SM_CXDLGFRAME and SM_CXFRAME have the same values as the fixed and sizing frame names (7 and
    // 32), so these labels serve both; adding the other names would be a duplicate case.
    case SM_CXFIXEDFRAME: case SM_CYFIXEDFRAME: return 3;
    case SM_CXSIZEFRAME: case SM_CYSIZEFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXSMSIZE: case SM_CYSMSIZE: return 12;
    case SM_CXMENUSIZE: case SM_CYMENUSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    case SM_MOUSEWHEELPRESENT: case SM_CMONITORS: return 1;
    case SM_SWAPBUTTON: return 0;
    // An unknown index gives 0, which a caller cannot tell from a metric whose real answer is 0.
    default: return 0;
  }
}

namespace user_internal {

HFONT CaptionFont() {
  // Created on the first call and shared by every caller from then on, so no caller may delete it.
  static HFONT font = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                                 VARIABLE_PITCH | FF_SWISS, "Tahoma");
  return font;
}

}  // namespace user_internal

void SetScreenSize(int width, int height) {
  SystemState& s = Sys();
  // Compared after raising to at least 1, the way the sizes are stored: asking for width 0 twice
  // counts as a change at most once.
  bool changed = s.screenWidth != std::max(1, width) || s.screenHeight != std::max(1, height);
  s.screenWidth = std::max(1, width);
  s.screenHeight = std::max(1, height);
  State& g = Globals();
  // The desktop window's rectangles follow the screen once that window exists, and before the
  // broadcast, so handlers that measure the desktop see the new size.
  if (g.desktop.handle) {
    g.desktop.rect = RECT{0, 0, s.screenWidth, s.screenHeight};
    g.desktop.client = g.desktop.rect;
  }
  // The message carries the colour depth of 32 bits per pixel in wParam, and the width in the low
  // and the height in the high 16 bits of lParam.
  if (changed) Broadcast(WM_DISPLAYCHANGE, 32, MAKELPARAM(s.screenWidth, s.screenHeight));
}

void SetWorkArea(const RECT& work) {
  SystemState& s = Sys();
  // The first call counts as a change even when it names the whole screen; the flag is tested
  // first, so the rectangle is not compared before it has been set.
  bool changed = !s.workAreaSet || !EqualRect(&s.workArea, &work);
  s.workAreaSet = true;
  s.workArea = work;
  if (changed) Broadcast(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
}

// Until SetWorkArea is called this follows the screen size; afterwards it is the stored rectangle,
// whatever the screen size becomes.
static RECT WorkArea() {
  const SystemState& s = Sys();
  if (s.workAreaSet) return s.workArea;
  return RECT{0, 0, s.screenWidth, s.screenHeight};
}

// The actions that exchange whole records are handled first; what remains is a lookup in the
// parameter map. The last argument is ignored.
bool SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT) {
  SystemState& s = Sys();
  if (action == SPI_GETWORKAREA) {
    if (!param) return false;
    *static_cast<RECT*>(param) = WorkArea();
    return true;
  }
  if (action == SPI_GETNONCLIENTMETRICS || action == SPI_SETNONCLIENTMETRICS) {
    auto* m = static_cast<NONCLIENTMETRICS*>(param);
    // The caller must fill in cbSize even for a query. A mismatch fails before anything is read
    // further or written.
    if (!m || m->cbSize != sizeof(NONCLIENTMETRICS)) return false;
    if (action == SPI_GETNONCLIENTMETRICS) {
      *m = NonClientMetrics();
    } else {
      NonClientMetrics() = *m;
      Broadcast(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
    }
    return true;
  }
  if (action == SPI_SETWHEELSCROLLLINES) {
    // Stored under the GET code, where the next query looks. The value comes in uiParam, so param
    // may be null here.
    s.parameters[SPI_GETWHEELSCROLLLINES] = uiParam;
    return true;
  }
  auto it = s.parameters.find(action);
  if (it == s.parameters.end() || !param) return false;
  // The code decides the type written through param. A numeric parameter has to be listed here:
  // under the default a value such as 400 would reach the caller as 1.
  switch (action) {
    case SPI_GETWHEELSCROLLLINES: case SPI_GETMENUSHOWDELAY: case SPI_GETKEYBOARDDELAY:
    case SPI_GETKEYBOARDSPEED: case SPI_GETMOUSEHOVERTIME:
      *static_cast<UINT*>(param) = it->second;
      break;
    case SPI_GETBORDER:
      *static_cast<int*>(param) = static_cast<int>(it->second);
      break;
    default:
      *static_cast<BOOL*>(param) = it->second != 0;
      break;
  }
  return true;
}

// Adds the code when it has no entry yet, which makes it answerable from then on. No window is
// told of the change.
void SetSystemParameter(UINT getAction, UINT value) { Sys().parameters[getAction] = value; }

bool ChangeSysColors(int count, const int* indexes, const COLORREF* values) {
  // When the colours are refused, no window is told to repaint.
  if (!SetSysColors(count, indexes, values)) return false;
  Broadcast(WM_SYSCOLORCHANGE, 0, 0);
  return true;
}

// A mark to compare with, not an address: it only has to differ from null and must not be
// dereferenced.
static HMONITOR const kMonitor = reinterpret_cast<HMONITOR>(std::uintptr_t{0x1}) ;

HMONITOR MonitorFromPoint(POINT p, DWORD flags) {
  const SystemState& s = Sys();
  // The right and bottom edges are outside: on a screen 1024 wide, x = 1023 is inside and x = 1024
  // is not.
  bool inside = p.X >= 0 && p.Y >= 0 && p.X < s.screenWidth && p.Y < s.screenHeight;
  return inside || flags != MONITOR_DEFAULTTONULL ? kMonitor : nullptr;
}

HMONITOR MonitorFromWindow(HWND, DWORD) { return kMonitor; }

HMONITOR MonitorFromRect(const RECT& r, DWORD flags) {
  const SystemState& s = Sys();
  RECT screen{0, 0, s.screenWidth, s.screenHeight}, both;
  // A rectangle that only touches the screen's edge has an empty intersection and counts as
  // outside. Null is returned only then, and only for MONITOR_DEFAULTTONULL.
  return IntersectRect(&both, &screen, &r) || flags != MONITOR_DEFAULTTONULL ? kMonitor : nullptr;
}

bool GetMonitorInfo(HMONITOR monitor, MONITORINFO* outPtr) {
  if (monitor != kMonitor || !outPtr) return false;
  MONITORINFO& out = *outPtr;
  const SystemState& s = Sys();
  out.rcMonitor = RECT{0, 0, s.screenWidth, s.screenHeight};
  out.rcWork = WorkArea();
  out.dwFlags = MONITORINFOF_PRIMARY;
  return true;
}

namespace {
OSVERSIONINFO& ReportedVersion() {
  static OSVERSIONINFO version{5, 1, 2600, VER_PLATFORM_WIN32_NT};
  return version;
}
}  // namespace

bool GetVersionEx(OSVERSIONINFO* info) {
  if (!info) return false;
  *info = ReportedVersion();
  return true;
}

void SetSystemVersion(DWORD major, DWORD minor) {
  // The build number and platform keep their values, so a changed version still reports build 2600
  // unless it is set elsewhere.
  ReportedVersion().dwMajorVersion = major;
  ReportedVersion().dwMinorVersion = minor;
}

void ResetSystemVersion() { ReportedVersion() = OSVERSIONINFO{5, 1, 2600, VER_PLATFORM_WIN32_NT}; }

bool IsOptionalFunctionPresent(std::string_view name) {
  auto& reg = Optional();
  auto it = reg.find(name);
  // A name that was never registered and one registered as false give the same answer.
  return it != reg.end() && it->second;
}

void SetOptionalFunctionPresent(std::string_view name, bool present) {
  // An unknown name is added, so the registry is not limited to the names it starts with.
  Optional()[std::string(name)] = present;
}

}  // namespace platform
