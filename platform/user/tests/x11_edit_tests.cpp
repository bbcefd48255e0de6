// Edit windows on a real X server (a private Xvfb): keys typed through the
// server reach the focused edit, and the screen is saved as a PNG.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/backend/tests/x11_screen.h"

// Xlib's macros come last: they would clash with names above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace platform::testing {
namespace {

TEST(X11Edit, KeysTypedOnTheServerReachTheEditAndItShows) {
  X11Screen screen;
  if (screen.Skip()) GTEST_SKIP() << screen.Problem();
  ASSERT_TRUE(screen.Ready()) << screen.Problem();
  Display* peer = screen.Peer();
  std::uintptr_t ticker = SetTimer(nullptr, 0, 20, [](HWND, UINT, std::uintptr_t, DWORD) {});

  HWND frame = CreateWindowEx(0, "STATIC", "Правка", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 340, 200, nullptr);
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  HWND edit = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "Маршрут ", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10,
                             300, 21, frame, 1);
  HWND memo = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "Первая строка\r\nвторая строка, длинная, с переносом слов",
                             WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, 10, 40, 300, 100, frame, 2);
  for (HWND h : {edit, memo}) SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
  ::Window xid = screen.Backend().XWindowOf(frame);
  ASSERT_TRUE(screen.RunUntil([&] {
    ::Window focus;
    int revert;
    XGetInputFocus(peer, &focus, &revert);
    return focus == xid;
  }));
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 8, 8);
  for (KeySym sym : {XK_1, XK_2, XK_BackSpace, XK_5}) {
    XEvent k{};
    k.xkey.type = KeyPress;
    k.xkey.window = xid;
    k.xkey.root = DefaultRootWindow(peer);
    k.xkey.keycode = XKeysymToKeycode(peer, sym);
    k.xkey.same_screen = True;
    XSendEvent(peer, xid, True, KeyPressMask, &k);
    k.xkey.type = KeyRelease;
    XSendEvent(peer, xid, True, KeyReleaseMask, &k);
  }
  XFlush(peer);
  EXPECT_TRUE(screen.RunUntil([&] { return GetWindowText(edit) == "Маршрут 15"; })) << GetWindowText(edit);
  SendMessage(edit, EM_SETSEL, 0, 7);

  // The selection's highlight reaches the screen.
  COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  std::uint32_t want = (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
  // A point on the selection above the letters.
  POINT at{10, 2};
  ClientToScreen(edit, &at);
  EXPECT_TRUE(screen.RunUntil([&] { return screen.PixelAt(at.X, at.Y) == want; }));
  EXPECT_TRUE(X11Screen::Save(screen.Grab(), std::string(X11_PNG_DIR) + "/x11_edit.png"));

  KillTimer(nullptr, ticker);
  DestroyWindow(frame);
  DeleteObject(font);
}

}  // namespace
}  // namespace platform::testing
