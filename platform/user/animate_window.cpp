// The blend animation: the window's alpha rises (or falls) in steps of
// about 10 ms; a window that was not layered before is not layered after.
#include "platform/user/animate_window.h"

#include <algorithm>
#include <cstdint>

#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"

namespace platform {

namespace {

constexpr DWORD kFrameMs = 10;

}  // namespace

bool AnimateWindow(HWND hwnd, DWORD time, DWORD flags) {
  if (!IsWindow(hwnd) || !(flags & AW_BLEND) || (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) return false;
  const bool hide = (flags & AW_HIDE) != 0;
  if (IsWindowVisible(hwnd) != hide) return false;
  const LPARAM exStyle = GetWindowLongPtr(hwnd, GWL_EXSTYLE);
  const bool wasLayered = (exStyle & WS_EX_LAYERED) != 0;
  COLORREF key = 0;
  unsigned char alpha = 255;
  DWORD layeredFlags = 0;
  if (wasLayered) GetLayeredWindowAttributes(hwnd, &key, &alpha, &layeredFlags);
  else SetWindowLongPtr(hwnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  const unsigned char full = (layeredFlags & LWA_ALPHA) ? alpha : 255;
  const DWORD keyFlag = layeredFlags & LWA_COLORKEY;
  auto setAlpha = [&](int value) {
    SetLayeredWindowAttributes(hwnd, key, static_cast<unsigned char>(value), keyFlag | LWA_ALPHA);
  };
  if (!hide) {
    setAlpha(0);
    ShowWindow(hwnd, (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
  }
  const std::uint64_t start = GetTickCount();
  for (DWORD elapsed = 0; elapsed < time && IsWindow(hwnd);) {
    const int step = static_cast<int>(full * elapsed / time);
    setAlpha(hide ? full - step : step);
    Sleep(std::min(kFrameMs, time - elapsed));
    elapsed = static_cast<DWORD>(GetTickCount() - start);
  }
  if (!IsWindow(hwnd)) return true;
  if (hide) ShowWindow(hwnd, SW_HIDE);
  if (wasLayered) {
    SetLayeredWindowAttributes(hwnd, key, alpha, layeredFlags);
  } else {
    setAlpha(255);
    SetWindowLongPtr(hwnd, GWL_EXSTYLE, exStyle);
  }
  return true;
}

}  // namespace platform
