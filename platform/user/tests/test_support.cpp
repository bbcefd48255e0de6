// The recording window class and fixture shared by the window system tests.
#include "platform/user/tests/test_support.h"

#include <algorithm>
#include <cstdio>

#include "platform/user/paint.h"
#include "platform/user/ui_text.h"

namespace platform::testing {

namespace {

// Logs every message that reaches the test window procedure as a handle and a number, and turns
// the log into text only when a test reads it. A message is logged first, then offered to the
// handler set for its window, and goes to DefWindowProc if none takes it. The log, the window
// names and the handlers live in function-level statics shared by all tests in the process, so
// TearDown must empty them. SetUp installs the backend and registers the window classes before a
// test makes windows.
struct Entry {
  HWND hwnd;
  UINT msg;
};

// The window procedure is static and has no fixture object to reach, so its state is held outside
// the class and built on first use.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

std::map<HWND, std::string>& Names() {
  static std::map<HWND, std::string> names;
  return names;
}

std::map<HWND, WindowTest::Handler>& Handlers() {
  static std::map<HWND, WindowTest::Handler> handlers;
  return handlers;
}

}  // namespace

std::string MessageName(UINT msg) {
  static const std::map<UINT, const char*> names = {
      {WM_CREATE, "CREATE"}, {WM_DESTROY, "DESTROY"}, {WM_MOVE, "MOVE"}, {WM_SIZE, "SIZE"},
      {WM_ACTIVATE, "ACTIVATE"}, {WM_SETFOCUS, "SETFOCUS"}, {WM_KILLFOCUS, "KILLFOCUS"},
      {WM_PAINT, "PAINT"}, {WM_CLOSE, "CLOSE"}, {WM_ERASEBKGND, "ERASEBKGND"},
      {WM_SHOWWINDOW, "SHOWWINDOW"}, {WM_ACTIVATEAPP, "ACTIVATEAPP"}, {WM_SETCURSOR, "SETCURSOR"},
      {WM_MOUSEACTIVATE, "MOUSEACTIVATE"}, {WM_GETMINMAXINFO, "GETMINMAXINFO"},
      {WM_WINDOWPOSCHANGING, "POSCHANGING"}, {WM_WINDOWPOSCHANGED, "POSCHANGED"},
      {WM_NCCREATE, "NCCREATE"}, {WM_NCDESTROY, "NCDESTROY"}, {WM_NCCALCSIZE, "NCCALCSIZE"},
      {WM_NCHITTEST, "NCHITTEST"}, {WM_NCPAINT, "NCPAINT"}, {WM_NCACTIVATE, "NCACTIVATE"},
      {WM_KEYDOWN, "KEYDOWN"}, {WM_KEYUP, "KEYUP"}, {WM_CHAR, "CHAR"}, {WM_SYSKEYDOWN, "SYSKEYDOWN"},
      {WM_SYSKEYUP, "SYSKEYUP"}, {WM_SYSCHAR, "SYSCHAR"}, {WM_TIMER, "TIMER"},
      {WM_MOUSEMOVE, "MOUSEMOVE"}, {WM_LBUTTONDOWN, "LBUTTONDOWN"}, {WM_LBUTTONUP, "LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "RBUTTONDOWN"},
      {WM_RBUTTONUP, "RBUTTONUP"}, {WM_MOUSEWHEEL, "MOUSEWHEEL"}, {WM_PARENTNOTIFY, "PARENTNOTIFY"},
      {WM_CAPTURECHANGED, "CAPTURECHANGED"}, {WM_MOUSELEAVE, "MOUSELEAVE"},
      {WM_NCLBUTTONDOWN, "NCLBUTTONDOWN"}, {WM_NCMOUSEMOVE, "NCMOUSEMOVE"},
      {WM_SYSCOMMAND, "SYSCOMMAND"}, {WM_PRINTCLIENT, "PRINTCLIENT"}, {WM_PRINT, "PRINT"},
      {WM_SYSCOLORCHANGE, "SYSCOLORCHANGE"}, {WM_SETTEXT, "SETTEXT"}, {WM_ENABLE, "ENABLE"},
      {WM_CANCELMODE, "CANCELMODE"},
  };
  auto it = names.find(msg);
  if (it != names.end()) return it->second;
  // An unlisted message such as 0x0400 appears as "0x0400". Eight hex digits, the prefix and the
  // terminator take 11 bytes, so the buffer is large enough.
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", msg);
  return buf;
}

LRESULT WindowTest::CALLBACK_Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Logging comes before handling, so messages sent from within a handler appear after the one
  // that caused them.
  Entries().push_back(Entry{hwnd, msg});
  auto it = Handlers().find(hwnd);
  if (it != Handlers().end()) {
    LRESULT result = 0;
    // The copy keeps the function alive while it runs, even if it replaces its own entry through
    // SetHandler.
    Handler copy = it->second;
    if (copy(hwnd, msg, wParam, lParam, result)) return result;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Replaces any earlier handler of the window. It needs an existing handle, so a window from Make
// has already had its creation messages by then. An empty function must not be passed, because the
// procedure would call it and throw.
void WindowTest::SetHandler(HWND hwnd, Handler handler) { Handlers()[hwnd] = std::move(handler); }

void WindowTest::SetUp() {
  screen = std::make_unique<HeadlessBackend>(800, 600);
  // The backend is passed as a plain pointer; the fixture keeps ownership through `screen`.
  SetBackend(screen.get());
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &WindowTest::CALLBACK_Proc;
  wc.lpszClassName = "Recorder";
  RegisterClass(wc);
  // The second class lacks CS_DBLCLKS, so its windows get a second plain button press where the
  // first class gets a double-click message.
  wc.style = 0;
  wc.lpszClassName = "RecorderNoDbl";
  RegisterClass(wc);
  ClearLog();
}

void WindowTest::TearDown() {
  SetUiLanguage(UiLanguage::English);
  HWND tops[256];
  int n = GetTopLevelWindows(tops, 256);
  // Windows go first, while the backend and handlers still exist, because destroying them sends
  // more messages through the procedure. The second bound keeps the index inside the array.
  for (int i = 0; i < n && i < 256; ++i) DestroyWindow(tops[i]);
  ReleaseCapture();
  MSG msg;
  // Messages left in the queue are removed without being dispatched, so the next test does not
  // receive them.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  unsigned char none[256] = {};
  SetKeyboardState(none);
  SetKeyboardLayout(KeyboardLayout::UsEnglish);
  Handlers().clear();
  Names().clear();
  Entries().clear();
  InputActivate(nullptr);
  // The backend is detached before the object is freed, so no pointer to a dead screen remains
  // installed.
  SetBackend(nullptr);
  screen.reset();
}

HWND WindowTest::Make(const std::string& name, DWORD style, int x, int y, int w, int h, HWND parent,
                      DWORD exStyle) {
  // Names resolve when the log is read, so creation messages carry it too.
  HWND hwnd = CreateWindowEx(exStyle, "Recorder", name, style, x, y, w, h, parent);
  Names()[hwnd] = name;
  return hwnd;
}

std::vector<std::string> WindowTest::Log(const std::vector<UINT>& only) const {
  std::vector<std::string> out;
  for (const Entry& e : Entries()) {
    // An empty `only` lets every message through.
    if (!only.empty() && std::find(only.begin(), only.end(), e.msg) == only.end()) continue;
    auto it = Names().find(e.hwnd);
    // A window not created by Make has no name and shows as "?", while a WM_SIZE to a window named
    // "A" reads "A:SIZE".
    std::string name = it != Names().end() ? it->second : "?";
    out.push_back(name + ":" + MessageName(e.msg));
  }
  return out;
}

void WindowTest::ClearLog() { Entries().clear(); }

}  // namespace platform::testing
