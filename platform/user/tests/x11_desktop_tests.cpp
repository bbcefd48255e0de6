// Windows under a window manager (openbox on a private Xvfb): a dialog is
// transient for the window it is modal to, a box opened over a dialog is
// transient for that dialog, and windows show where the program placed them;
// and, with the test standing in for the desktop, a place the desktop gives
// a window is taken, not asked for back, also when only its map tells it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/backend/tests/window_manager.h"
#include "platform/backend/tests/x11_screen.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"

// Xlib's macros come last: they would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform::testing {
namespace {

constexpr COLORREF kFrameColour = RGB(255, 0, 0), kDialogColour = RGB(0, 0, 255);

std::uint32_t Rgb(COLORREF c) {
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

void RegisterColour(const char* name, COLORREF colour) {
  WNDCLASS wc;
  wc.lpfnWndProc = &DefWindowProc;
  wc.hbrBackground = CreateSolidBrush(colour);
  wc.lpszClassName = name;
  RegisterClass(wc);
}

class X11DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_unique<X11Screen>();
    if (screen->Skip()) GTEST_SKIP() << screen->Problem();
    ASSERT_TRUE(screen->Ready()) << screen->Problem();
    manager = std::make_unique<WindowManager>(screen->DisplayName());
    if (manager->Missing()) GTEST_SKIP() << manager->Problem();
    ASSERT_TRUE(manager->Running()) << manager->Problem();
    peer = screen->Peer();
    // Waits in the loop end at least this often.
    ticker = SetTimer(nullptr, 0, 20, [](HWND, UINT, std::uintptr_t, DWORD) {});
    RegisterColour("X11DeskFrame", kFrameColour);
    RegisterColour("X11DeskDialog", kDialogColour);
    // The application's own window: it owns the dialogs and is never shown.
    application = CreateWindowEx(0, "X11DeskFrame", "Application", WS_POPUP, 0, 0, 0, 0, nullptr);
    frame = CreateWindowEx(0, "X11DeskFrame", "Frame", WS_OVERLAPPEDWINDOW, 20, 20, 560, 420, application);
    ShowWindow(frame, SW_SHOW);
    ASSERT_TRUE(Shows(300, 300, kFrameColour));
  }
  void TearDown() override {
    if (!peer) return;
    KillTimer(nullptr, ticker);
    HWND tops[64];
    int n = GetTopLevelWindows(tops, 64);
    for (int i = 0; i < n && i < 64; ++i) DestroyWindow(tops[i]);
    manager.reset();
    screen.reset();
  }

  // Whether the point shows the colour within twenty seconds: the desktop
  // is another process, slow on a busy machine.
  bool Shows(int x, int y, COLORREF colour) {
    return screen->RunUntil([&] { return screen->PixelAt(x, y) == Rgb(colour); });
  }
  // A dialog as a modal one opens: the windows beneath disabled, placed,
  // then shown.
  HWND OpenModal(const char* cls, const char* title, HWND over, int x, int y) {
    HWND dialog = CreateWindowEx(WS_EX_DLGMODALFRAME, cls, title, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200,
                                 120, application);
    EnableWindow(over, false);
    SetWindowPos(dialog, nullptr, x, y, 200, 120, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(dialog, SW_SHOW);
    return dialog;
  }
  ::Window TransientFor(HWND hwnd) {
    ::Window target = 0;
    XGetTransientForHint(peer, screen->Backend().XWindowOf(hwnd), &target);
    return target;
  }
  std::unique_ptr<X11Screen> screen;
  std::unique_ptr<WindowManager> manager;
  Display* peer = nullptr;
  std::uintptr_t ticker = 0;
  HWND application = nullptr;
  HWND frame = nullptr;
};

// The dialog is owned by the application's window, which is never shown: the
// desktop is told the dialog belongs above the window it is modal to.
TEST_F(X11DesktopTest, AModalDialogIsTransientForTheWindowItIsModalTo) {
  HWND dialog = OpenModal("X11DeskDialog", "Dialog", frame, 200, 150);
  ASSERT_TRUE(Shows(300, 230, kDialogColour));
  EXPECT_EQ(TransientFor(dialog), screen->Backend().XWindowOf(frame));
}

TEST_F(X11DesktopTest, ABoxOpenedOverAModalDialogIsTransientForIt) {
  HWND dialog = OpenModal("X11DeskDialog", "Dialog", frame, 200, 150);
  ASSERT_TRUE(Shows(300, 230, kDialogColour));
  HWND box = OpenModal("X11DeskDialog", "Box", dialog, 220, 170);
  ASSERT_TRUE(screen->RunUntil([&] {
    XWindowAttributes attrs;
    return XGetWindowAttributes(peer, screen->Backend().XWindowOf(box), &attrs) && attrs.map_state == IsViewable;
  }));
  EXPECT_EQ(TransientFor(box), screen->Backend().XWindowOf(dialog));
}

// Made at 0,0 and placed before it is shown: the desktop shows it where it
// was placed, and its hints say so.
TEST_F(X11DesktopTest, AWindowShowsWhereItWasPlacedBeforeShowing) {
  HWND dialog = OpenModal("X11DeskDialog", "Dialog", frame, 230, 170);
  // Its right end shows: centred over the frame, as a desktop places a
  // transient window without a position of its own, it would end at 400.
  ASSERT_TRUE(Shows(420, 280, kDialogColour));
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(peer, screen->Backend().XWindowOf(dialog), &hints, &supplied));
  EXPECT_EQ(hints.x, 230);
  EXPECT_EQ(hints.y, 170);
  EXPECT_TRUE(hints.flags & USPosition);
}

// The desktop moves a window while placing it (as a desktop does when it
// frames a window it maps): the program takes the place it is told of and
// asks for no move of its own, which the desktop would carry out, leaving
// the window there once placed.
TEST(X11DesktopPlacement, APlaceTheDesktopReportsIsNotAskedForBack) {
  X11Screen screen;
  if (screen.Skip()) GTEST_SKIP() << screen.Problem();
  ASSERT_TRUE(screen.Ready()) << screen.Problem();
  Display* desktop = screen.Peer();
  XSelectInput(desktop, DefaultRootWindow(desktop), SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(desktop, False);
  // Carries out what the program asks for, counting its moves.
  int moves = 0;
  bool mapped = false;
  auto serve = [&] {
    XSync(desktop, False);
    while (XPending(desktop)) {
      XEvent e;
      XNextEvent(desktop, &e);
      if (e.type == MapRequest) {
        XMapWindow(desktop, e.xmaprequest.window);
        mapped = true;
      } else if (e.type == ConfigureRequest) {
        ++moves;
        XWindowChanges changes{};
        changes.x = e.xconfigurerequest.x;
        changes.y = e.xconfigurerequest.y;
        changes.width = e.xconfigurerequest.width;
        changes.height = e.xconfigurerequest.height;
        XConfigureWindow(desktop, e.xconfigurerequest.window,
                         static_cast<unsigned>(e.xconfigurerequest.value_mask) & (CWX | CWY | CWWidth | CWHeight),
                         &changes);
      }
    }
    XSync(desktop, False);
  };
  HWND box = CreateWindowEx(WS_EX_DLGMODALFRAME, "STATIC", "Box", WS_POPUP | WS_CAPTION, 0, 0, 200, 120, nullptr);
  SetWindowPos(box, nullptr, 220, 170, 200, 120, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(box, SW_SHOW);
  ASSERT_TRUE(screen.RunUntil([&] {
    screen.Backend().Sync();
    serve();
    return mapped;
  }));
  const ::Window window = screen.Backend().XWindowOf(box);
  moves = 0;
  XMoveWindow(desktop, window, 0, 0);
  XSync(desktop, False);
  ASSERT_TRUE(screen.RunUntil([&] {
    RECT r;
    GetWindowRect(box, &r);
    return r.Left == 0 && r.Top == 0;
  }));
  screen.Backend().Sync();
  serve();
  EXPECT_EQ(moves, 0);
  DestroyWindow(box);
}

// A desktop framing a window may report it at the frame's corner while it
// places the frame, and need not report the frame's move: once mapped, the
// window takes the place it is shown at, where clicks on it are then looked
// for.
TEST(X11DesktopPlacement, AFramedWindowTakesThePlaceItIsMappedAt) {
  X11Screen screen;
  if (screen.Skip()) GTEST_SKIP() << screen.Problem();
  ASSERT_TRUE(screen.Ready()) << screen.Problem();
  Display* desktop = screen.Peer();
  const ::Window root = DefaultRootWindow(desktop);
  XSelectInput(desktop, root, SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(desktop, False);
  HWND box = CreateWindowEx(WS_EX_DLGMODALFRAME, "STATIC", "Box", WS_POPUP | WS_CAPTION, 0, 0, 200, 120, nullptr);
  SetWindowPos(box, nullptr, 220, 170, 200, 120, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(box, SW_SHOW);
  screen.Backend().Sync();
  const ::Window window = screen.Backend().XWindowOf(box);
  bool asked = false;
  while (!asked && XPending(desktop)) {
    XEvent e;
    XNextEvent(desktop, &e);
    asked = e.type == MapRequest && e.xmaprequest.window == window;
  }
  ASSERT_TRUE(asked);
  // Framed at the screen's corner, inside its frame's border and title.
  const ::Window frame = XCreateSimpleWindow(desktop, root, 0, 0, 204, 140, 0, 0, 0);
  XReparentWindow(desktop, window, frame, 0, 0);
  XMoveWindow(desktop, window, 2, 18);
  XSync(desktop, False);
  const auto standsAt = [&](int x, int y) {
    return screen.RunUntil([&] {
      RECT r;
      GetWindowRect(box, &r);
      return r.Left == x && r.Top == y;
    });
  };
  ASSERT_TRUE(standsAt(2, 18));
  // Placed and shown, without a word of the move.
  XMoveWindow(desktop, frame, 218, 152);
  XMapWindow(desktop, window);
  XMapWindow(desktop, frame);
  XSync(desktop, False);
  EXPECT_TRUE(standsAt(220, 170));
  DestroyWindow(box);
  XDestroyWindow(desktop, frame);
  XSync(desktop, False);
}

}  // namespace
}  // namespace platform::testing
