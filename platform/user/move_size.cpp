// Moving and sizing a child window with the mouse: a modal hold of the
// pointer, the window following each move within its tracking sizes.
#include "platform/user/move_size.h"

#include <algorithm>

#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"

namespace platform::user_internal {
namespace {

// The rectangle sized from the original by the pointer's move, the edges
// the hit names following it, kept within the tracking sizes.
RECT Sized(RECT r, int hit, int dx, int dy, const MINMAXINFO& mmi) {
  bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
  bool right = hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT;
  bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
  bool bottom = hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
  auto clampSize = [](int size, int least, int most) { return std::max(least, std::min(size, most)); };
  if (left) r.Left = r.Right - clampSize(r.Right - (r.Left + dx), mmi.ptMinTrackSize.X, mmi.ptMaxTrackSize.X);
  if (right) r.Right = r.Left + clampSize(r.Right + dx - r.Left, mmi.ptMinTrackSize.X, mmi.ptMaxTrackSize.X);
  if (top) r.Top = r.Bottom - clampSize(r.Bottom - (r.Top + dy), mmi.ptMinTrackSize.Y, mmi.ptMaxTrackSize.Y);
  if (bottom) r.Bottom = r.Top + clampSize(r.Bottom + dy - r.Top, mmi.ptMinTrackSize.Y, mmi.ptMaxTrackSize.Y);
  return r;
}

// The window's rectangle in its parent's client coordinates.
RECT InParent(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Place(HWND hwnd, const RECT& r) {
  if (InParent(hwnd) == r) return;
  SetWindowPos(hwnd, nullptr, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void TrackChildMoveSize(HWND hwnd, int hit, POINT start) {
  const RECT original = InParent(hwnd);
  MINMAXINFO mmi{};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  if (!IsWindow(hwnd)) return;
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(hwnd);
  for (;;) {
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (GetCapture() != hwnd) break;
      WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      if (!IsWindow(hwnd)) break;
      int dx = msg.pt.X - start.X, dy = msg.pt.Y - start.Y;
      RECT r = original;
      if (hit == HTCAPTION) OffsetRect(&r, dx, dy);
      else r = Sized(r, hit, dx, dy, mmi);
      Place(hwnd, r);
      if (msg.message == WM_LBUTTONUP) break;
      continue;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      if (IsWindow(hwnd)) Place(hwnd, original);
      break;
    }
    // The hold takes the mouse and the keys; everything else goes on.
    if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
        (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
      continue;
    DispatchMessage(&msg);
    if (GetCapture() != hwnd) break;
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace platform::user_internal
