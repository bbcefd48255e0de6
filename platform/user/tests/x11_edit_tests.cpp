// Edit windows on a real X server (a private Xvfb): keys typed through the
// server reach the focused edit, and the screen is saved as a PNG.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/tests/xvfb_server.h"
#include "platform/backend/x11/x11_backend.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

// Xlib's macros come last: they would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace platform::testing {
namespace {

constexpr int kWidth = 640, kHeight = 480;

// Runs the loop until the condition holds or five seconds pass.
bool RunUntil(X11Backend& backend, const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  MSG msg;
  while (std::chrono::steady_clock::now() < until) {
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    backend.Sync();
    if (done()) return true;
    WaitMessage();
  }
  return done();
}

TEST(X11Edit, KeysTypedOnTheServerReachTheEditAndItShows) {
  XvfbServer server(kWidth, kHeight);
  if (server.Missing()) GTEST_SKIP() << server.Problem();
  ASSERT_FALSE(server.Display().empty()) << server.Problem();
  std::string error;
  std::unique_ptr<X11Backend> backend = X11Backend::Open(server.Display().c_str(), &error);
  ASSERT_TRUE(backend) << error;
  SetBackend(backend.get());
  Display* peer = XOpenDisplay(server.Display().c_str());
  ASSERT_TRUE(peer);
  std::uintptr_t ticker = SetTimer(nullptr, 0, 20, [](HWND, UINT, std::uintptr_t, DWORD) {});

  HWND frame = CreateWindowEx(0, "STATIC", "Правка", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 340, 200, nullptr);
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  HWND edit = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "Маршрут ", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10,
                             300, 21, frame, 1);
  HWND memo = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "Первая строка\r\nвторая строка, длинная, с переносом слов",
                             WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, 10, 40, 300, 100, frame, 2);
  for (HWND h : {edit, memo}) SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
  ::Window xid = backend->XWindowOf(frame);
  ASSERT_TRUE(RunUntil(*backend, [&] {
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
  EXPECT_TRUE(RunUntil(*backend, [&] { return GetWindowText(edit) == "Маршрут 15"; })) << GetWindowText(edit);
  SendMessage(edit, EM_SETSEL, 0, 7);

  // The selection's highlight reaches the screen.
  COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  unsigned long want = (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
  // A point on the selection above the letters.
  POINT at{10, 2};
  ClientToScreen(edit, &at);
  EXPECT_TRUE(RunUntil(*backend, [&] {
    XImage* image = XGetImage(peer, DefaultRootWindow(peer), at.X, at.Y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    bool shown = (XGetPixel(image, 0, 0) & 0xFFFFFF) == want;
    XDestroyImage(image);
    return shown;
  }));
  XImage* image = XGetImage(peer, DefaultRootWindow(peer), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
  ASSERT_TRUE(image);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
  XDestroyImage(image);
  EXPECT_TRUE(WritePng(std::string(EDIT_PNG_DIR) + "/x11_edit.png", pixels.data(), kWidth, kHeight, false));

  KillTimer(nullptr, ticker);
  DestroyWindow(frame);
  DeleteObject(font);
  XCloseDisplay(peer);
  SetBackend(nullptr);
}

}  // namespace
}  // namespace platform::testing
