// A small program that opens a frame with child windows on X11 or headless:
// painting, mouse and keyboard input, a timer and a drop-down popup. With
// --self-test it drives itself through the platform's input functions and
// exits non-zero naming every check that failed.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/startup.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "tests/window_demo/demo_windows.h"

using namespace platform;

namespace {

// Opens the demo's windows on a backend and then either runs a plain message loop or drives the
// windows through a scripted test. The script queues input, lets Run dispatch the messages, and
// compares window state, pixels and the shared DemoState with what it expects. A failed Check is
// recorded and the script goes on, so one run can report several failures. The steps depend on
// their order: later ones count on the popup being closed and the frame still being open, and the
// last one closes the frame.
std::vector<std::string> failures;

void Check(bool ok, const char* what) {
  if (!ok) failures.push_back(what);
}

// Runs the loop for a span of the backend's clock.
void Run(DWORD ms) {
  DWORD until = GetTickCount() + ms;
  MSG msg;
  for (;;) {
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    // The signed difference survives a wrap of the tick count: now 0xFFFFFFF0 against until 0x10
    // gives -32, so the loop goes on. Spans must stay below 2^31 ms.
    if (static_cast<int>(GetTickCount() - until) >= 0) return;
    // The clock is read again only after this returns, so a run can last longer than asked.
    WaitMessage();
  }
}

void ClickAt(HWND hwnd, int x, int y) {
  POINT p{x, y};
  // The input functions take screen points. The Run at the end dispatches the click, so a check
  // right after the call sees its effect.
  ClientToScreen(hwnd, &p);
  InputMouseMove(p);
  InputMouseButton(MouseButton::Left, true, p);
  InputMouseButton(MouseButton::Left, false, p);
  Run(50);
}

// A press at one screen point and the release at another, queued.
void PressAndRelease(POINT down, POINT up) {
  InputMouseMove(down);
  InputMouseButton(MouseButton::Left, true, down);
  InputMouseMove(up);
  InputMouseButton(MouseButton::Left, false, up);
}

// This only queues the keys; the caller has to Run before looking at the typed text.
void Type(UINT vk, bool shift) {
  if (shift) InputKey(VK_SHIFT, true);
  InputKey(vk, true);
  InputKey(vk, false);
  if (shift) InputKey(VK_SHIFT, false);
}

COLORREF PixelOf(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

int SelfTest(Backend& backend, const char* screenshot) {
  demo::DemoState& s = demo::State();
  Run(100);
  Check(IsWindowVisible(s.frame), "the frame is shown");
  Check(GetActiveWindow() == s.frame, "the frame is active");
  Check(GetFocus() == s.field, "the text field has the focus");
  // The counter ends at x 390 and the field at y 74, so this point shows the frame's own
  // background.
  Check(PixelOf(s.frame, 400, 150) == GetSysColor(COLOR_BTNFACE), "the frame's background is painted");
  Check(PixelOf(s.field, 200, 5) == GetSysColor(COLOR_WINDOW), "the text field is painted");

  ClickAt(s.button, 10, 10);
  Check(demo::PopupOpen(), "a click on the button opens the popup");
  Check(GetActiveWindow() == s.frame, "the popup leaves the frame active");
  Check(GetFocus() == s.field, "the popup leaves the focus alone");
  Check(GetTopWindow(nullptr) == s.popup, "the popup is on top");
  // y is 1 + 20 + 5 = 26, which the popup's procedure turns into index 1.
  ClickAt(s.popup, 10, 1 + demo::kItemHeight + 5);
  Check(!demo::PopupOpen(), "choosing an item closes the popup");
  Check(s.chosen == demo::kItems[1], "the chosen item is the second");

  ClickAt(s.button, 10, 10);
  ClickAt(s.frame, 380, 140);
  Check(!demo::PopupOpen(), "a click elsewhere closes the popup");

  Type('H', true);
  Type('I', false);
  SetKeyboardLayout(KeyboardLayout::Russian);
  Type('L', true);
  Type('F', false);
  SetKeyboardLayout(KeyboardLayout::UsEnglish);
  Run(50);
  Check(s.typed == u"Hi\u0414\u0430", "typed text arrives through both layouts");

  int ticks = s.ticks;
  Run(1600);
  // At 500 ms a tick, 1600 ms has room for three; asking for two tolerates a late one.
  Check(s.ticks >= ticks + 2, "the timer ticks");

  if (screenshot) {
    // On another backend the cast gives null, so asking for a screenshot there counts as a failed
    // check.
    auto* headless = dynamic_cast<HeadlessBackend*>(&backend);
    Check(headless && headless->SaveScreenshot(screenshot), "the screenshot is written");
  }

  // The close box: frame 4, box 16 x 14 two pixels in from the caption's
  // top right corner.
  RECT frame;
  GetWindowRect(s.frame, &frame);
  // The centre of the box: 8 is half its width of 16 and 7 half its height of 14.
  POINT closeBox{frame.Right - 4 - 2 - 8, frame.Top + 4 + 2 + 7};
  PressAndRelease(POINT{frame.Left + 200, frame.Top + 150}, closeBox);
  Run(50);
  Check(IsWindow(s.frame), "a press in the client area released on the close box leaves the frame open");
  PressAndRelease(closeBox, POINT{frame.Left + 200, frame.Top + 12});
  Run(50);
  Check(IsWindow(s.frame), "a press on the close box released on the caption leaves the frame open");
  // The loop below runs until the frame's destruction ends it.
  PressAndRelease(closeBox, closeBox);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  Check(!IsWindow(s.frame), "the close box closes the frame");

  for (const std::string& f : failures) std::fprintf(stderr, "window demo: failed: %s\n", f.c_str());
  std::printf("window demo on %s: %s\n", backend.Name(), failures.empty() ? "all checks passed" : "FAILED");
  return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool selfTest = false;
  const char* screenshot = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--self-test") == 0) {
      selfTest = true;
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      // The increment consumes the file name. A trailing --screenshot without one falls through to
      // the usage text and exit code 2.
      screenshot = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--self-test [--screenshot file.png]]\n", argv[0]);
      return 2;
    }
  }
  Backend& backend = StartBackendOrExit("trevanto-window-demo");
  demo::RegisterDemoClasses();
  demo::CreateDemoWindows();
  if (selfTest) return SelfTest(backend, screenshot);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // For WM_QUIT, wParam holds the code given to PostQuitMessage.
  return static_cast<int>(msg.wParam);
}
