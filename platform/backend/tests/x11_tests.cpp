// End-to-end tests of the X11 backend under a private Xvfb server: painted
// pixels on the screen, a click and a key as messages, a popup that stays
// on top without taking the focus, and the pointer grabs of capture and
// popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/tests/fake_pointer.h"
#include "platform/backend/tests/x11_screen.h"
#include "platform/backend/x11/x11_backend.h"
#include "platform/gdi/gdi.h"
#include "platform/user/backend.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

// Xlib's macros come last: they would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace platform::testing {
namespace {

std::vector<MSG> received;

LRESULT RedWindow(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(ps.hdc, &r, b);
    DeleteObject(b);
    EndPaint(h, &ps);
    return 0;
  }
  if (m == WM_LBUTTONDOWN || m == WM_CHAR || m == WM_KEYDOWN) received.push_back(MSG{h, m, w, l, 0, {}});
  return DefWindowProc(h, m, w, l);
}

class X11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_unique<X11Screen>();
    if (screen->Skip()) GTEST_SKIP() << screen->Problem();
    ASSERT_TRUE(screen->Ready()) << screen->Problem();
    backend = &screen->Backend();
    peer = screen->Peer();
    WNDCLASS wc;
    wc.lpfnWndProc = &RedWindow;
    wc.lpszClassName = "X11TestRed";
    RegisterClass(wc);
    received.clear();
    // Waits in the loop end at least this often.
    ticker = SetTimer(nullptr, 0, 20, [](HWND, UINT, std::uintptr_t, DWORD) {});
  }
  void TearDown() override {
    if (!backend) return;
    KillTimer(nullptr, ticker);
    HWND tops[64];
    int n = GetTopLevelWindows(tops, 64);
    for (int i = 0; i < n && i < 64; ++i) DestroyWindow(tops[i]);
    screen.reset();
    backend = nullptr;
  }
  // Runs the loop until the condition holds or twenty seconds pass.
  bool RunUntil(const std::function<bool()>& done) { return screen->RunUntil(done); }
  // Whether the X focus reaches the window within the wait of RunUntil.
  bool HasFocus(::Window xid) {
    return RunUntil([&] {
      ::Window focus;
      int revert;
      XGetInputFocus(peer, &focus, &revert);
      return focus == xid;
    });
  }
  unsigned long ScreenPixel(int x, int y) { return screen->PixelAt(x, y); }
  // Fills the window's 100 by 60 pixels through a DC and lets the backend
  // show them.
  void Fill(HWND w, COLORREF c) {
    HDC dc = GetDC(w);
    HBRUSH b = CreateSolidBrush(c);
    RECT r{0, 0, 100, 60};
    FillRect(dc, &r, b);
    DeleteObject(b);
    ReleaseDC(w, dc);
    backend->DispatchEvents();
  }
  void Send(::Window target, XEvent& e, long mask) {
    XSendEvent(peer, target, True, mask, &e);
    XFlush(peer);
  }
  // A press and a release of the key sent to the window.
  void TypeKey(::Window xid, unsigned keycode, unsigned state = 0) {
    XEvent k{};
    k.xkey.type = KeyPress;
    k.xkey.window = xid;
    k.xkey.root = DefaultRootWindow(peer);
    k.xkey.keycode = keycode;
    k.xkey.state = state;
    k.xkey.same_screen = True;
    Send(xid, k, KeyPressMask);
    k.xkey.type = KeyRelease;
    Send(xid, k, KeyReleaseMask);
  }

  std::unique_ptr<X11Screen> screen;
  X11Backend* backend = nullptr;
  Display* peer = nullptr;
  std::uintptr_t ticker = 0;
};

TEST_F(X11Test, APaintedTopLevelWindowShowsItsPixelsWithAndWithoutSharedMemory) {
  EXPECT_TRUE(backend->UsesSharedMemory()) << "a local server shares memory";
  for (bool shared : {true, false}) {
    ASSERT_TRUE(screen->Reopen(shared)) << screen->Problem();
    backend = &screen->Backend();
    EXPECT_EQ(backend->UsesSharedMemory(), shared);
    HWND w = CreateWindowEx(0, "X11TestRed", "", WS_POPUP | WS_VISIBLE, 20, 30, 100, 60, nullptr);
    ASSERT_TRUE(w);
    EXPECT_TRUE(RunUntil([&] { return ScreenPixel(70, 60) == 0xFF0000; })) << shared;
    EXPECT_NE(ScreenPixel(10, 10), 0xFF0000u) << "nothing outside the window";
    DestroyWindow(w);
    ASSERT_TRUE(RunUntil([&] { return ScreenPixel(70, 60) != 0xFF0000; })) << "a destroyed window disappears";
  }
}

// Start-up timing: one byte on the named descriptor once the first framed
// window's pixels are on the server; popups before it do not count.
TEST_F(X11Test, TheFirstPaintOfAFramedWindowIsReportedOnceWhenAsked) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
  setenv("TREVANTO_FIRST_PAINT_FD", std::to_string(fds[1]).c_str(), 1);
  ASSERT_TRUE(screen->Reopen(true)) << screen->Problem();
  backend = &screen->Backend();
  auto bytes = [&] {
    char buffer[8];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    return n < 0 ? 0 : static_cast<int>(n);
  };
  HWND popup = CreateWindowEx(0, "X11TestRed", "", WS_POPUP | WS_VISIBLE, 20, 30, 100, 60, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ScreenPixel(70, 60) == 0xFF0000; }));
  EXPECT_EQ(bytes(), 0);
  HWND framed = CreateWindowEx(0, "X11TestRed", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 30, 100, 60, nullptr);
  int reported = 0;
  EXPECT_TRUE(RunUntil([&] { return (reported += bytes()) > 0; }));
  InvalidateRect(framed, nullptr, true);
  InvalidateRect(popup, nullptr, true);
  int turns = 0;
  RunUntil([&] { return ++turns > 20; });
  EXPECT_EQ(reported + bytes(), 1);
  unsetenv("TREVANTO_FIRST_PAINT_FD");
  close(fds[0]);
  close(fds[1]);
}

// A store in a segment shared with the server is shown from there, with no
// segment of the window's own, and the server has read it once the loop
// goes on, before the program draws on it again.
TEST_F(X11Test, AStoreSharedWithTheServerIsItsOnlyCopyAndIsReadBeforeItIsDrawnAgain) {
  ASSERT_TRUE(backend->UsesSharedMemory());
  HWND w = CreateWindowEx(0, "X11TestRed", "", WS_POPUP | WS_VISIBLE, 20, 30, 100, 60, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ScreenPixel(70, 60) == 0xFF0000; }));
  Surface s;
  ASSERT_TRUE(GetTopLevelSurface(w, s));
  const auto address = reinterpret_cast<std::uintptr_t>(s.pixels);
  std::ifstream maps("/proc/self/maps");
  int segments = 0;
  std::string storeSegment;
  for (std::string line; std::getline(maps, line);) {
    if (line.find("/SYSV") == std::string::npos && line.find("/memfd:trevanto-image") == std::string::npos) continue;
    ++segments;
    std::uintptr_t from = 0, to = 0;
    std::sscanf(line.c_str(), "%lx-%lx", &from, &to);
    if (address >= from && address < to) storeSegment = line;
  }
  EXPECT_FALSE(storeSegment.empty()) << "the store is the segment the server reads";
  EXPECT_EQ(segments, 1) << "one copy of the pixels";
  // A local server maps a file with the pages around each fault at once;
  // a System V segment costs it a fault a page on its first read.
  EXPECT_NE(storeSegment.find("/memfd:trevanto-image"), std::string::npos) << storeSegment;
  for (int i = 0; i < 10; ++i) {
    const COLORREF c = RGB(0, 20 * i, 255 - 20 * i);
    Fill(w, c);
    EXPECT_EQ(backend->UnconfirmedUploads(), 0);
    EXPECT_EQ(ScreenPixel(70, 60), (static_cast<unsigned long>(GetGValue(c)) << 8) | GetBValue(c)) << i;
  }
}

TEST_F(X11Test, AnUploadKeepsItsSegmentUntilTheServerConfirmsIt) {
  // The window's own segment, which pixels not shared go through.
  ASSERT_TRUE(screen->Reopen(true, false)) << screen->Problem();
  backend = &screen->Backend();
  ASSERT_TRUE(backend->UsesSharedMemory());
  HWND w = CreateWindowEx(0, "X11TestRed", "", WS_POPUP | WS_VISIBLE, 20, 30, 100, 60, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ScreenPixel(70, 60) == 0xFF0000; }));
  backend->DispatchEvents();
  EXPECT_EQ(backend->UnconfirmedUploads(), 0) << "every upload so far is confirmed";
  auto paint = [&](COLORREF c) { Fill(w, c); };
  // While another client holds the server, the upload just sent is unread.
  XGrabServer(peer);
  XSync(peer, False);
  paint(RGB(0, 0, 255));
  EXPECT_EQ(backend->UnconfirmedUploads(), 1);
  XUngrabServer(peer);
  XFlush(peer);
  // Fast redraws: each waits for the server to have read the one before.
  COLORREF last = 0;
  for (int i = 0; i < 40; ++i) {
    last = RGB(0, 4 * i, 255 - 4 * i);
    paint(last);
    EXPECT_LE(backend->UnconfirmedUploads(), 1) << i;
  }
  backend->Sync();
  backend->DispatchEvents();
  EXPECT_EQ(backend->UnconfirmedUploads(), 0) << "the server confirmed the last upload";
  EXPECT_EQ(ScreenPixel(70, 60), (static_cast<unsigned long>(GetRValue(last)) << 16) |
                                     (static_cast<unsigned long>(GetGValue(last)) << 8) | GetBValue(last));
}

TEST_F(X11Test, AClickAndAKeyArriveAsMessages) {
  HWND frame = CreateWindowEx(0, "X11TestRed", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150, nullptr);
  ASSERT_TRUE(frame);
  ::Window xid = backend->XWindowOf(frame);
  ASSERT_TRUE(HasFocus(xid));
  RECT client;
  GetClientRect(frame, &client);
  POINT inside{10, 10};
  ClientToScreen(frame, &inside);
  XEvent e{};
  e.xbutton.type = ButtonPress;
  e.xbutton.window = xid;
  e.xbutton.root = DefaultRootWindow(peer);
  e.xbutton.x_root = inside.X;
  e.xbutton.y_root = inside.Y;
  e.xbutton.button = Button1;
  e.xbutton.same_screen = True;
  Send(xid, e, ButtonPressMask);
  e.xbutton.type = ButtonRelease;
  Send(xid, e, ButtonReleaseMask);
  TypeKey(xid, XKeysymToKeycode(peer, XK_a));
  ASSERT_TRUE(RunUntil([&] { return received.size() >= 3; }));
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(GET_X_LPARAM(received[0].lParam), 10);
  EXPECT_EQ(GET_Y_LPARAM(received[0].lParam), 10);
  EXPECT_EQ(received[1].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(received[1].wParam, static_cast<WPARAM>('A'));
  EXPECT_EQ(received[2].message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(received[2].wParam, static_cast<WPARAM>('a'));
}

TEST_F(X11Test, AKeyOfTheCyrillicGroupGivesItsLetterAndTheLatinVirtualKey) {
  // The L key carries the Russian letters in the second group.
  KeyCode code = XKeysymToKeycode(peer, XK_l);
  KeySym syms[4] = {XK_l, XK_L, XK_Cyrillic_de, XK_Cyrillic_DE};
  XChangeKeyboardMapping(peer, code, 4, syms, 1);
  XSync(peer, False);
  HWND frame = CreateWindowEx(0, "X11TestRed", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150, nullptr);
  ::Window xid = backend->XWindowOf(frame);
  ASSERT_TRUE(HasFocus(xid));
  TypeKey(xid, code, 1 << 13);  // the second group
  ASSERT_TRUE(RunUntil([&] { return received.size() >= 2; }));
  EXPECT_EQ(received[0].wParam, static_cast<WPARAM>('L'));
  EXPECT_EQ(received[1].message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(received[1].wParam, static_cast<WPARAM>(u'д'));
  SetKeyboardLayout(KeyboardLayout::UsEnglish);
}

TEST_F(X11Test, AKeyboardWhoseFirstGroupIsRussianTypesItsLetters) {
  // Only Russian letters on the L key, as a keyboard with the Russian layout
  // alone (or first) has them: no Latin symbol to take the virtual key from.
  KeyCode code = XKeysymToKeycode(peer, XK_l);
  KeySym syms[2] = {XK_Cyrillic_de, XK_Cyrillic_DE};
  XChangeKeyboardMapping(peer, code, 2, syms, 1);
  XSync(peer, False);
  HWND frame = CreateWindowEx(0, "X11TestRed", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150, nullptr);
  ::Window xid = backend->XWindowOf(frame);
  ASSERT_TRUE(HasFocus(xid));
  TypeKey(xid, code, 0);
  ASSERT_TRUE(RunUntil([&] { return received.size() >= 2; }));
  EXPECT_EQ(received[0].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(received[0].wParam, static_cast<WPARAM>('L'));
  EXPECT_EQ(received[1].message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(received[1].wParam, static_cast<WPARAM>(u'д'));
  SetKeyboardLayout(KeyboardLayout::UsEnglish);
}

TEST_F(X11Test, AKeyTypesWhatTheServersLayoutGivesItInTheEventsGroupAndShiftState) {
  // The backslash key of a "us,ru" keyboard: Shift gives "|" in the Latin
  // group and "/" in the Russian one.
  KeyCode code = XKeysymToKeycode(peer, XK_backslash);
  KeySym syms[4] = {XK_backslash, XK_bar, XK_backslash, XK_slash};
  XChangeKeyboardMapping(peer, code, 4, syms, 1);
  XSync(peer, False);
  HWND frame = CreateWindowEx(0, "X11TestRed", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150, nullptr);
  ::Window xid = backend->XWindowOf(frame);
  ASSERT_TRUE(HasFocus(xid));
  const struct {
    unsigned state;
    char16_t typed;
  } cases[] = {{0, u'\\'}, {ShiftMask, u'|'}, {1 << 13, u'\\'}, {ShiftMask | 1 << 13, u'/'}};
  for (const auto& c : cases) {
    received.clear();
    TypeKey(xid, code, c.state);
    ASSERT_TRUE(RunUntil([&] { return received.size() >= 2; })) << c.state;
    EXPECT_EQ(received[0].wParam, static_cast<WPARAM>(VK_OEM_5)) << c.state;
    EXPECT_EQ(received[1].message, static_cast<UINT>(WM_CHAR)) << c.state;
    EXPECT_EQ(received[1].wParam, static_cast<WPARAM>(c.typed)) << c.state;
  }
  SetKeyboardLayout(KeyboardLayout::UsEnglish);
}

TEST_F(X11Test, KeysTypeAtOnceAfterTheDesktopTookAltsReleaseWithTheKeyboard) {
  HWND frame = CreateWindowEx(0, "X11TestRed", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150, nullptr);
  ::Window xid = backend->XWindowOf(frame);
  ASSERT_TRUE(HasFocus(xid));
  // Alt+Tab as a desktop runs it: Alt reaches the frame, then the switcher
  // holds the keyboard while Alt goes up and hands the focus back.
  const KeyCode alt = XKeysymToKeycode(peer, XK_Alt_L);
  ASSERT_TRUE(FakeKey(peer, alt, true)) << "the server offers XTEST";
  ASSERT_TRUE(RunUntil([&] { return GetAsyncKeyState(VK_MENU) & 0x8000; }));
  ASSERT_EQ(XGrabKeyboard(peer, DefaultRootWindow(peer), False, GrabModeAsync, GrabModeAsync, CurrentTime),
            GrabSuccess);
  XSync(peer, False);
  FakeKey(peer, alt, false);
  XUngrabKeyboard(peer, CurrentTime);
  XSync(peer, False);
  received.clear();
  const KeyCode a = XKeysymToKeycode(peer, XK_a);
  FakeKey(peer, a, true);
  FakeKey(peer, a, false);
  ASSERT_TRUE(RunUntil([&] { return received.size() >= 2; })) << "the key reaches the frame as typing";
  EXPECT_EQ(received[0].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(received[1].message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(received[1].wParam, static_cast<WPARAM>('a'));
  EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
}

TEST_F(X11Test, APopupStaysOnTopWithoutTakingTheFocus) {
  HWND frame = CreateWindowEx(0, "X11TestRed", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150, nullptr);
  ::Window frameX = backend->XWindowOf(frame);
  ASSERT_TRUE(HasFocus(frameX));
  HWND popup = CreateWindowEx(WS_EX_TOOLWINDOW, "X11TestRed", "", WS_CHILD, 0, 0, 80, 80, frame);
  SetParent(popup, nullptr);
  SetWindowPos(popup, HWND_TOPMOST, 100, 100, 80, 80, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  ::Window popupX = backend->XWindowOf(popup);
  ASSERT_TRUE(popupX);
  // Raising the frame afterwards must not cover the top-most popup.
  SetActiveWindow(frame);
  ASSERT_TRUE(RunUntil([&] { return ScreenPixel(150, 150) == 0xFF0000; }));
  XWindowAttributes attrs;
  XGetWindowAttributes(peer, popupX, &attrs);
  EXPECT_TRUE(attrs.override_redirect);
  EXPECT_EQ(attrs.map_state, IsViewable);
  ::Window rootReturn, parentReturn, *children = nullptr;
  unsigned count = 0;
  XQueryTree(peer, DefaultRootWindow(peer), &rootReturn, &parentReturn, &children, &count);
  int framePos = -1, popupPos = -1;
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == frameX) framePos = static_cast<int>(i);
    if (children[i] == popupX) popupPos = static_cast<int>(i);
  }
  if (children) XFree(children);
  EXPECT_GT(popupPos, framePos) << "later children are higher in the stacking order";
  ::Window focus;
  int revert;
  XGetInputFocus(peer, &focus, &revert);
  EXPECT_EQ(focus, frameX);
  EXPECT_EQ(GetActiveWindow(), frame);
}

TEST_F(X11Test, AColourKeyCutsTheKeyedPixelsOutOfTheWindow) {
  WNDCLASS wc;
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m != WM_PAINT) return DefWindowProc(h, m, w, l);
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    HBRUSH key = CreateSolidBrush(RGB(255, 0, 255)), red = CreateSolidBrush(RGB(255, 0, 0));
    RECT left{0, 0, 50, 50}, right{50, 0, 100, 50};
    FillRect(ps.hdc, &left, key);
    FillRect(ps.hdc, &right, red);
    DeleteObject(key);
    DeleteObject(red);
    EndPaint(h, &ps);
    return 0;
  };
  wc.lpszClassName = "X11TestKeyed";
  RegisterClass(wc);
  HWND w = CreateWindowEx(WS_EX_LAYERED, "X11TestKeyed", "", WS_POPUP, 100, 100, 100, 50, nullptr);
  SetLayeredWindowAttributes(w, RGB(255, 0, 255), 255, LWA_COLORKEY);
  ShowWindow(w, SW_SHOWNA);
  ASSERT_TRUE(RunUntil([&] { return ScreenPixel(175, 125) == 0xFF0000; }));
  EXPECT_NE(ScreenPixel(125, 125), 0xFF00FFu) << "the key colour is never shown";
}

// A shadow's translucent pixels are blended over what lay beneath the popup
// as it opened, as the headless screen composes them: no pixel of it is cut
// out or shown as it is stored.
TEST_F(X11Test, APopupsTranslucentPixelsBlendOverTheScreenBeneath) {
  HWND under = CreateWindowEx(0, "X11TestRed", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ScreenPixel(200, 150) == 0xFF0000; }));
  HWND shadow = CreateWindowEx(WS_EX_LAYERED | WS_EX_TRANSPARENT, "X11TestRed", "", WS_POPUP, 0, 0, 60, 20, nullptr);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 60;
  bmi.bmiHeader.biHeight = -20;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Premultiplied black: alpha 60 (a shadow's darkest), 200, and none.
  auto* px = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) px[y * 60 + x] = x < 20 ? 0x3C000000u : x < 40 ? 0xC8000000u : 0u;
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(src, dib);
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  POINT origin{0, 0}, at{150, 140};
  SIZE size{60, 20};
  ASSERT_TRUE(UpdateLayeredWindow(shadow, nullptr, &at, &size, src, &origin, 0, &blend, ULW_ALPHA));
  ShowWindow(shadow, SW_SHOWNA);
  const unsigned long light = (255u * 195 / 255) << 16, dark = (255u * 55 / 255) << 16;
  EXPECT_TRUE(RunUntil([&] { return ScreenPixel(160, 150) == light; })) << std::hex << ScreenPixel(160, 150);
  EXPECT_EQ(ScreenPixel(180, 150), dark);
  EXPECT_EQ(ScreenPixel(200, 150), 0xFF0000u);
  SelectObject(src, old);
  DeleteDC(src);
  DeleteObject(dib);
  DestroyWindow(shadow);
  DestroyWindow(under);
}

TEST_F(X11Test, AWindowRegionShapesTheXWindow) {
  HWND w = CreateWindowEx(0, "X11TestRed", "", WS_POPUP, 100, 100, 100, 50, nullptr);
  SetWindowRgn(w, CreateRectRgn(50, 0, 100, 50), false);
  ShowWindow(w, SW_SHOWNA);
  ASSERT_TRUE(RunUntil([&] { return ScreenPixel(175, 125) == 0xFF0000; }));
  EXPECT_NE(ScreenPixel(125, 125), 0xFF0000u);
  SetWindowRgn(w, nullptr, true);
  EXPECT_TRUE(RunUntil([&] { return ScreenPixel(125, 125) == 0xFF0000; })) << "no region: the whole window";
}

TEST_F(X11Test, TheDesktopClosingAFrameSendsCloseAndFocusElsewhereDeactivates) {
  HWND frame = CreateWindowEx(0, "X11TestRed", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150, nullptr);
  ::Window xid = backend->XWindowOf(frame);
  ASSERT_TRUE(HasFocus(xid));
  EXPECT_TRUE(IsApplicationActive());
  // Another client takes the focus.
  ::Window other = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 400, 300, 50, 50, 0, 0, 0);
  XMapWindow(peer, other);
  XSync(peer, False);
  ASSERT_TRUE(RunUntil([&] {
    XSetInputFocus(peer, other, RevertToParent, CurrentTime);
    XSync(peer, False);
    return !IsApplicationActive();
  }));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  // The desktop's close request.
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = xid;
  e.xclient.message_type = XInternAtom(peer, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(peer, "WM_DELETE_WINDOW", False));
  Send(xid, e, NoEventMask);
  EXPECT_TRUE(RunUntil([&] { return !IsWindow(frame); })) << "WM_CLOSE reached the default procedure";
  XDestroyWindow(peer, other);
}

// The title as the peer reads it from WM_NAME, decoded from whatever
// encoding Xlib chose for it.
std::string LegacyTitle(Display* peer, ::Window xid) {
  XTextProperty property{};
  if (!XGetWMName(peer, xid, &property)) return "<none>";
  char** list = nullptr;
  int count = 0;
  std::string text = "<undecodable>";
  if (Xutf8TextPropertyToTextList(peer, &property, &list, &count) == Success && count == 1) text = list[0];
  if (list) XFreeStringList(list);
  XFree(property.value);
  return text;
}

std::string NetTitle(Display* peer, ::Window xid) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(peer, xid, XInternAtom(peer, "_NET_WM_NAME", False), 0, 1024, False, AnyPropertyType, &type,
                     &format, &count, &after, &data);
  std::string text = data ? std::string(reinterpret_cast<char*>(data), count) : "<none>";
  if (data) XFree(data);
  return type == XInternAtom(peer, "UTF8_STRING", False) ? text : "<not UTF8_STRING>";
}

TEST_F(X11Test, AFrameCarriesItsTitleInEveryEncodingItsClassAndItsProcess) {
  HWND frame = CreateWindowEx(0, "X11TestRed", "Trevanto", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150,
                              nullptr);
  ::Window xid = backend->XWindowOf(frame);
  ASSERT_NE(xid, 0u);
  // Latin titles go out as STRING, others as compound text; both come back whole.
  for (const char* title : {"Trevanto", "Маршрут 12 — Городской", "Café № 5 ✓"}) {
    SetWindowText(frame, title);
    backend->Sync();
    EXPECT_EQ(NetTitle(peer, xid), title);
    EXPECT_EQ(LegacyTitle(peer, xid), title);
  }
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(peer, xid, &hint));
  EXPECT_STREQ(hint.res_name, "trevanto");
  EXPECT_STREQ(hint.res_class, "Trevanto");
  XFree(hint.res_name);
  XFree(hint.res_class);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(peer, xid, XInternAtom(peer, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format,
                     &count, &after, &data);
  ASSERT_TRUE(data && count == 1);
  EXPECT_EQ(*reinterpret_cast<unsigned long*>(data), static_cast<unsigned long>(getpid()));
  XFree(data);
}

TEST_F(X11Test, TheDesktopsWorkAreaIsFollowed) {
  static int settingChanges = 0;
  settingChanges = 0;
  WNDCLASS wc;
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_SETTINGCHANGE && w == SPI_SETWORKAREA) ++settingChanges;
    return DefWindowProc(h, m, w, l);
  };
  wc.lpszClassName = "X11TestSettings";
  RegisterClass(wc);
  CreateWindowEx(0, "X11TestSettings", "", WS_POPUP, 0, 0, 10, 10, nullptr);
  long area[4] = {0, 24, 640, 456};
  XChangeProperty(peer, DefaultRootWindow(peer), XInternAtom(peer, "_NET_WORKAREA", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(area), 4);
  XFlush(peer);
  ASSERT_TRUE(RunUntil([&] { return settingChanges > 0; }));
  RECT work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.Top, 24);
  EXPECT_EQ(work.Bottom, 480);
}

TEST_F(X11Test, TwoQuickResizesEndAtTheSecondWithoutEchoesFromTheServer) {
  static int changes = 0;
  changes = 0;
  WNDCLASS wc;
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_WINDOWPOSCHANGED) ++changes;
    return DefWindowProc(h, m, w, l);
  };
  wc.lpszClassName = "X11TestMoves";
  RegisterClass(wc);
  HWND frame = CreateWindowEx(0, "X11TestMoves", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150, nullptr);
  ASSERT_TRUE(RunUntil([&] { return true; }));
  // Two changes before the loop hears back from the server: the notices of
  // the first must not undo the second.
  SetWindowPos(frame, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(frame, nullptr, 60, 70, 250, 180, SWP_NOZORDER | SWP_NOACTIVATE);
  changes = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
  RunUntil([&] { return std::chrono::steady_clock::now() >= until; });
  RECT r;
  GetWindowRect(frame, &r);
  EXPECT_EQ(r.Left, 60);
  EXPECT_EQ(r.Top, 70);
  EXPECT_EQ(r.Right - r.Left, 250);
  EXPECT_EQ(r.Bottom - r.Top, 180);
  EXPECT_EQ(changes, 0) << "only the program moved the window";
  XWindowAttributes attrs;
  XGetWindowAttributes(peer, backend->XWindowOf(frame), &attrs);
  EXPECT_EQ(attrs.width, 250);
  EXPECT_EQ(attrs.height, 180);
}

TEST_F(X11Test, HidingAndShowingAFrameAtOnceDoesNotMinimiseIt) {
  HWND frame = CreateWindowEx(0, "X11TestRed", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ScreenPixel(150, 120) == 0xFF0000; }));
  // The unmap notice of the hiding arrives after the window is shown again:
  // it is not the desktop minimising the window.
  ShowWindow(frame, SW_HIDE);
  ShowWindow(frame, SW_SHOWNA);
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
  RunUntil([&] { return std::chrono::steady_clock::now() >= until; });
  EXPECT_FALSE(IsIconic(frame));
  EXPECT_TRUE(IsWindowVisible(frame));
  XWindowAttributes attrs;
  XGetWindowAttributes(peer, backend->XWindowOf(frame), &attrs);
  EXPECT_EQ(attrs.map_state, IsViewable);
}

std::vector<bool> appActivations;
int frameMoves = 0;

LRESULT AppFrame(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_ACTIVATEAPP) appActivations.push_back(w != 0);
  if (m == WM_MOUSEMOVE) ++frameMoves;
  return RedWindow(h, m, w, l);
}

// An active frame and drop-downs floated the way the component library
// floats them: tool windows with the child style lifted to the top level.
class X11PopupGrabTest : public X11Test {
 protected:
  void SetUp() override {
    X11Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    WNDCLASS wc;
    wc.lpfnWndProc = &AppFrame;
    wc.lpszClassName = "X11TestApp";
    RegisterClass(wc);
    frame = CreateWindowEx(0, "X11TestApp", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 150, nullptr);
    ::Window xid = backend->XWindowOf(frame);
    ASSERT_TRUE(HasFocus(xid));
    ASSERT_TRUE(IsApplicationActive());
    appActivations.clear();
    received.clear();
  }
  HWND ShowPopup() {
    HWND popup = CreateWindowEx(WS_EX_TOOLWINDOW, "X11TestRed", "", WS_CHILD, 0, 0, 80, 80, frame);
    SetParent(popup, nullptr);
    SetWindowPos(popup, HWND_TOPMOST, 300, 300, 80, 80, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    return popup;
  }
  // Whether another client can grab the pointer (it lets go at once).
  bool OthersCanGrab() {
    int status = XGrabPointer(peer, DefaultRootWindow(peer), False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                              None, None, CurrentTime);
    if (status == GrabSuccess) XUngrabPointer(peer, CurrentTime);
    XSync(peer, False);
    return status == GrabSuccess;
  }
  bool Grabbed() {
    return RunUntil([&] { return !OthersCanGrab(); });
  }
  bool Released() {
    return RunUntil([&] { return OthersCanGrab(); });
  }
  void Click(int x, int y) {
    ASSERT_TRUE(FakePointerMove(peer, x, y)) << "the server offers XTEST";
    FakePointerButton(peer, Button1, true);
    FakePointerButton(peer, Button1, false);
  }

  HWND frame = nullptr;
};

// A press held on the caption hands the move to the desktop; a press and a
// release at once (a tap on a touchpad) ask for no move, or the desktop
// would follow the pointer with no button held.
TEST_F(X11PopupGrabTest, OnlyAPressStillHeldOnTheCaptionStartsAMove) {
  // The test stands in for the desktop: it is told of move requests.
  XSelectInput(peer, DefaultRootWindow(peer), SubstructureRedirectMask);
  XSync(peer, False);
  const Atom moveResize = XInternAtom(peer, "_NET_WM_MOVERESIZE", False);
  auto moveAsked = [&] {
    bool asked = false;
    XEvent e;
    while (XPending(peer)) {
      XNextEvent(peer, &e);
      asked = asked || (e.type == ClientMessage && e.xclient.message_type == moveResize);
    }
    return asked;
  };
  RECT wr;
  GetWindowRect(frame, &wr);
  const int x = wr.Left + 40, y = wr.Top + 8;
  ASSERT_TRUE(FakePointerMove(peer, x, y)) << "the server offers XTEST";
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "tapped");
    int presses = 0;
    FakePointerButton(peer, Button1, true);
    if (!held) FakePointerButton(peer, Button1, false);
    XSync(peer, False);
    const bool asked = RunUntil([&] {
      presses += moveAsked();
      return presses > 0;
    });
    EXPECT_EQ(asked, held);
    if (held) FakePointerButton(peer, Button1, false);
    XSync(peer, False);
  }
  XSelectInput(peer, DefaultRootWindow(peer), NoEventMask);
}

TEST_F(X11PopupGrabTest, AClickOutsideAnOpenPopupDeactivatesTheApplicationAndGoesNowhere) {
  HWND popup = ShowPopup();
  ASSERT_TRUE(Grabbed());
  Click(340, 350);
  ASSERT_TRUE(RunUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received[0].hwnd, popup) << "a click inside the popup reaches it";
  EXPECT_EQ(received[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(GET_X_LPARAM(received[0].lParam), 40);
  EXPECT_EQ(GET_Y_LPARAM(received[0].lParam), 50);
  EXPECT_TRUE(appActivations.empty());
  received.clear();
  // The desktop, outside all of our windows.
  Click(600, 20);
  ASSERT_TRUE(RunUntil([&] { return !appActivations.empty(); }));
  EXPECT_EQ(appActivations, std::vector<bool>{false});
  EXPECT_FALSE(IsApplicationActive());
  EXPECT_EQ(GetActiveWindow(), nullptr);
  // Nothing here closes the popup, yet an inactive application holds no
  // grab: the next click belongs to the other application.
  EXPECT_TRUE(Released());
  EXPECT_TRUE(received.empty()) << "the click went to none of our windows";
  EXPECT_TRUE(IsWindowVisible(popup));
  // The X focus stayed with the frame: typing there returns to it.
  ::Window xid = backend->XWindowOf(frame);
  TypeKey(xid, XKeysymToKeycode(peer, XK_a));
  ASSERT_TRUE(RunUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received[0].hwnd, frame);
  EXPECT_EQ(received[0].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(appActivations, (std::vector<bool>{false, true}));
}

TEST_F(X11PopupGrabTest, AnotherClientsWindowOverOurFrameIsOutsideOurWindows) {
  ShowPopup();
  ASSERT_TRUE(Grabbed());
  XSetWindowAttributes attrs{};
  attrs.override_redirect = True;
  ::Window other = XCreateWindow(peer, DefaultRootWindow(peer), 100, 100, 100, 60, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect, &attrs);
  XMapRaised(peer, other);
  XSync(peer, False);
  frameMoves = 0;
  Click(150, 130);
  ASSERT_TRUE(RunUntil([&] { return !appActivations.empty(); }));
  EXPECT_EQ(appActivations, std::vector<bool>{false});
  EXPECT_TRUE(received.empty()) << "the frame beneath got no click";
  EXPECT_EQ(frameMoves, 0) << "nor the pointer's moves";
  XDestroyWindow(peer, other);
}

TEST_F(X11PopupGrabTest, TheGrabFollowsThePopupsAndTheCaptureInTurn) {
  HWND popup = ShowPopup();
  ASSERT_TRUE(Grabbed());
  // The capture takes the grab over: a click anywhere goes to it and
  // deactivates nothing.
  SetCapture(frame);
  Click(600, 20);
  ASSERT_TRUE(RunUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received[0].hwnd, frame);
  EXPECT_TRUE(IsApplicationActive());
  ReleaseCapture();
  EXPECT_TRUE(Grabbed()) << "the popup's grab again";
  ShowWindow(popup, SW_HIDE);
  EXPECT_TRUE(Released());
  ShowWindow(popup, SW_SHOWNA);
  EXPECT_TRUE(Grabbed());
  DestroyWindow(popup);
  EXPECT_TRUE(Released());
  SetCapture(frame);
  EXPECT_TRUE(Grabbed());
  ReleaseCapture();
  EXPECT_TRUE(Released());
}

TEST_F(X11PopupGrabTest, AGrabHeldByAnotherClientIsNotFoughtFor) {
  ASSERT_EQ(XGrabPointer(peer, DefaultRootWindow(peer), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                         None, CurrentTime),
            GrabSuccess);
  XSync(peer, False);
  HWND popup = ShowPopup();
  ASSERT_TRUE(RunUntil([&] { return true; }));
  XUngrabPointer(peer, CurrentTime);
  XSync(peer, False);
  EXPECT_TRUE(Released()) << "the refused grab is not taken later behind the other client's back";
  EXPECT_TRUE(IsWindowVisible(popup));
  ShowWindow(popup, SW_HIDE);
  ShowWindow(popup, SW_SHOWNA);
  EXPECT_TRUE(Grabbed()) << "the next popup asks again";
}

// A program whose X server goes away says so and ends at once: Xlib's own
// handler would call exit(), whose handlers and static destructors run while
// the message loop still holds its objects. A server that goes between the
// connection's check for input and its write raises SIGPIPE at the write;
// that signal neither ends the program before the message nor replaces a
// handler of the program's own. The window is a few instructions wide, so
// the child raises the signal the write would.
void OwnBrokenPipeHandler(int) {
  static const char said[] = "the program's own handler\n";
  if (write(STDERR_FILENO, said, sizeof said - 1) < 0) _exit(5);
}

TEST(X11LostDisplayDeathTest, TheProgramSaysTheDisplayIsLostAndEndsWithoutExitHandlers) {
  struct Case {
    const char* name;
    void (*brokenPipe)(int);
    std::string said;
  };
  const Case cases[] = {{"default", SIG_DFL, ""},
                        {"the program's own", &OwnBrokenPipeHandler, "the program's own handler\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XvfbServer server(64, 64);
    if (server.Missing()) GTEST_SKIP() << server.Problem();
    ASSERT_FALSE(server.Display().empty()) << server.Problem();
    EXPECT_EXIT(
        {
          signal(SIGPIPE, c.brokenPipe);
          std::string error;
          auto lost = X11Backend::Open(server.Display().c_str(), &error, false);
          if (!lost) _exit(3);
          std::atexit([] { _exit(7); });
          server.Stop();
          raise(SIGPIPE);
          lost->Sync();
          _exit(0);
        },
        ::testing::ExitedWithCode(1),
        c.said + ".*the connection to the X display \"" + server.Display() + "\" was lost");
  }
}

TEST(X11Keys, KeySymbolsMapToVirtualKeysOfTheLatinGroup) {
  struct Case {
    unsigned long keysym;
    UINT vk;
  };
  const Case cases[] = {{XK_a, 'A'}, {XK_Z, 'Z'}, {XK_5, '5'}, {XK_F4, VK_F4}, {XK_Return, VK_RETURN},
                        {XK_Escape, VK_ESCAPE}, {XK_Left, VK_LEFT}, {XK_KP_Next, VK_NEXT},
                        {XK_Shift_R, VK_SHIFT}, {XK_Alt_L, VK_MENU}, {XK_semicolon, VK_OEM_1},
                        {XK_bracketleft, VK_OEM_4}, {XK_grave, VK_OEM_3}, {XK_Cyrillic_de, 0}};
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromKeysym(c.keysym), c.vk) << std::hex << c.keysym;
  EXPECT_TRUE(IsCyrillicKeysym(XK_Cyrillic_de));
  EXPECT_TRUE(IsCyrillicKeysym(XK_Cyrillic_IO));
  EXPECT_FALSE(IsCyrillicKeysym(XK_l));
}

// Each Russian letter's symbol, lower and upper case, gives the key on which
// the platform's Russian layout puts that letter.
TEST(X11Keys, RussianLetterSymbolsMapToTheirKeysInTheRussianLayout) {
  struct Case {
    unsigned long lower, upper;
    char16_t letter;
  };
  const Case cases[] = {
      {XK_Cyrillic_a, XK_Cyrillic_A, u'а'},          {XK_Cyrillic_be, XK_Cyrillic_BE, u'б'},
      {XK_Cyrillic_ve, XK_Cyrillic_VE, u'в'},        {XK_Cyrillic_ghe, XK_Cyrillic_GHE, u'г'},
      {XK_Cyrillic_de, XK_Cyrillic_DE, u'д'},        {XK_Cyrillic_ie, XK_Cyrillic_IE, u'е'},
      {XK_Cyrillic_io, XK_Cyrillic_IO, u'ё'},        {XK_Cyrillic_zhe, XK_Cyrillic_ZHE, u'ж'},
      {XK_Cyrillic_ze, XK_Cyrillic_ZE, u'з'},        {XK_Cyrillic_i, XK_Cyrillic_I, u'и'},
      {XK_Cyrillic_shorti, XK_Cyrillic_SHORTI, u'й'}, {XK_Cyrillic_ka, XK_Cyrillic_KA, u'к'},
      {XK_Cyrillic_el, XK_Cyrillic_EL, u'л'},        {XK_Cyrillic_em, XK_Cyrillic_EM, u'м'},
      {XK_Cyrillic_en, XK_Cyrillic_EN, u'н'},        {XK_Cyrillic_o, XK_Cyrillic_O, u'о'},
      {XK_Cyrillic_pe, XK_Cyrillic_PE, u'п'},        {XK_Cyrillic_er, XK_Cyrillic_ER, u'р'},
      {XK_Cyrillic_es, XK_Cyrillic_ES, u'с'},        {XK_Cyrillic_te, XK_Cyrillic_TE, u'т'},
      {XK_Cyrillic_u, XK_Cyrillic_U, u'у'},          {XK_Cyrillic_ef, XK_Cyrillic_EF, u'ф'},
      {XK_Cyrillic_ha, XK_Cyrillic_HA, u'х'},        {XK_Cyrillic_tse, XK_Cyrillic_TSE, u'ц'},
      {XK_Cyrillic_che, XK_Cyrillic_CHE, u'ч'},      {XK_Cyrillic_sha, XK_Cyrillic_SHA, u'ш'},
      {XK_Cyrillic_shcha, XK_Cyrillic_SHCHA, u'щ'},  {XK_Cyrillic_hardsign, XK_Cyrillic_HARDSIGN, u'ъ'},
      {XK_Cyrillic_yeru, XK_Cyrillic_YERU, u'ы'},    {XK_Cyrillic_softsign, XK_Cyrillic_SOFTSIGN, u'ь'},
      {XK_Cyrillic_e, XK_Cyrillic_E, u'э'},          {XK_Cyrillic_yu, XK_Cyrillic_YU, u'ю'},
      {XK_Cyrillic_ya, XK_Cyrillic_YA, u'я'},
  };
  SetKeyboardLayout(KeyboardLayout::Russian);
  for (const Case& c : cases) {
    const UINT key = static_cast<UINT>(VkKeyScan(c.letter) & 0xFF);
    EXPECT_EQ(VirtualKeyFromCyrillicKeysym(c.lower), key) << std::hex << c.lower;
    EXPECT_EQ(VirtualKeyFromCyrillicKeysym(c.upper), key) << std::hex << c.upper;
  }
  SetKeyboardLayout(KeyboardLayout::UsEnglish);
  EXPECT_EQ(VirtualKeyFromCyrillicKeysym(XK_a), 0u);
  EXPECT_EQ(VirtualKeyFromCyrillicKeysym(XK_Cyrillic_je), 0u);
}

}  // namespace
}  // namespace platform::testing
