// The window animations: the blend, whose alpha rises (or falls) in steps
// of about 10 ms, and the roll and slide, which uncover the window through
// its window region from an edge or from the centre. A window that was not
// layered before a blend is not layered after; a window keeps the region it
// had.
#include "platform/user/animate_window.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/gdi/gdi.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"

namespace platform {

namespace {

constexpr DWORD kFrameMs = 10;
constexpr DWORD kDirections = AW_HOR_POSITIVE | AW_HOR_NEGATIVE | AW_VER_POSITIVE | AW_VER_NEGATIVE;

// Shows the window (when showing), calls `frame` with the part of the time
// gone, 0 first, every 10 ms until the time is over, then hides the window
// (when hiding). False when the window went away meanwhile.
bool RunFrames(HWND hwnd, DWORD time, DWORD flags, const std::function<void(DWORD elapsed)>& frame) {
  const bool hide = (flags & AW_HIDE) != 0;
  if (!hide) {
    frame(0);
    ShowWindow(hwnd, (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
  }
  const std::uint64_t start = GetTickCount();
  for (DWORD elapsed = 0; elapsed < time && IsWindow(hwnd);) {
    frame(elapsed);
    Sleep(std::min(kFrameMs, time - elapsed));
    elapsed = static_cast<DWORD>(GetTickCount() - start);
  }
  if (!IsWindow(hwnd)) return false;
  if (hide) ShowWindow(hwnd, SW_HIDE);
  return true;
}

void Blend(HWND hwnd, DWORD time, DWORD flags) {
  const bool hide = (flags & AW_HIDE) != 0;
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
  const bool done = RunFrames(hwnd, time, flags, [&](DWORD elapsed) {
    const int step = time ? static_cast<int>(full * elapsed / time) : full;
    setAlpha(hide ? full - step : step);
  });
  if (!done) return;
  if (wasLayered) {
    SetLayeredWindowAttributes(hwnd, key, alpha, layeredFlags);
  } else {
    setAlpha(255);
    SetWindowLongPtr(hwnd, GWL_EXSTYLE, exStyle);
  }
}

// The part of a width x height window shown `shown` (0..1) of the way in:
// from the centre outwards, or from the edges the directions name (both
// ways at once when one axis names none).
RECT ShownPart(DWORD flags, int width, int height, double shown) {
  const int w = static_cast<int>(width * shown), h = static_cast<int>(height * shown);
  if (flags & AW_CENTER) {
    const int left = (width - w) / 2, top = (height - h) / 2;
    return RECT{left, top, left + w, top + h};
  }
  RECT part{0, 0, width, height};
  if (flags & AW_HOR_POSITIVE) part.Right = w;
  else if (flags & AW_HOR_NEGATIVE) part.Left = width - w;
  if (flags & AW_VER_POSITIVE) part.Bottom = h;
  else if (flags & AW_VER_NEGATIVE) part.Top = height - h;
  return part;
}

// Roll and slide both uncover the window in place: the drawn contents do
// not travel with the growing edge.
void Uncover(HWND hwnd, DWORD time, DWORD flags) {
  const bool hide = (flags & AW_HIDE) != 0;
  RECT bounds;
  GetWindowRect(hwnd, &bounds);
  const int width = bounds.Right - bounds.Left, height = bounds.Bottom - bounds.Top;
  HRGN own = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(hwnd, own) == ERROR) {
    DeleteObject(own);
    own = nullptr;
  }
  auto showPart = [&](double shown) {
    const RECT part = ShownPart(flags, width, height, shown);
    HRGN region = CreateRectRgn(part.Left, part.Top, part.Right, part.Bottom);
    if (own) CombineRgn(region, region, own, RGN_AND);
    SetWindowRgn(hwnd, region, true);
  };
  const bool done = RunFrames(hwnd, time, flags, [&](DWORD elapsed) {
    const double gone = time ? static_cast<double>(elapsed) / time : 1.0;
    showPart(hide ? 1.0 - gone : gone);
    if (!hide && elapsed > 0) UpdateWindow(hwnd);
  });
  if (done) {
    SetWindowRgn(hwnd, own, true);
    if (!hide) UpdateWindow(hwnd);
  } else if (own) {
    DeleteObject(own);
  }
}

}  // namespace

bool AnimateWindow(HWND hwnd, DWORD time, DWORD flags) {
  if (!IsWindow(hwnd) || (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) return false;
  if (!(flags & AW_BLEND) && !(flags & (AW_CENTER | kDirections))) return false;
  const bool hide = (flags & AW_HIDE) != 0;
  if (IsWindowVisible(hwnd) != hide) return false;
  if (flags & AW_BLEND) Blend(hwnd, time, flags);
  else Uncover(hwnd, time, flags);
  return true;
}

}  // namespace platform
