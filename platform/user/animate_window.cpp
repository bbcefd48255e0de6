// The window animations: the blend, whose alpha rises (or falls) in steps
// of about 10 ms, and the roll and slide, which show a growing (or
// shrinking) part of the window's picture through its window region. A
// window that was not layered before a blend is not layered after; a window
// keeps the region it had.
#include "platform/user/animate_window.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/gdi/gdi.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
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

// Where a frame shows the window, in window coordinates, and where in the
// window's picture that part comes from.
struct FramePart {
  RECT shown;
  POINT from;
};

// The frame `seen` (0..1) of the way in. From the centre the window grows
// outwards in place. Along an axis the directions name, the moving edge
// travels that way: a window being shown is seen from the side it starts
// at, one being hidden from the side it leaves by; a sliding window's
// picture travels with the edge, a rolling one's stays in place.
FramePart PartAt(DWORD flags, int width, int height, double seen) {
  const int w = static_cast<int>(width * seen), h = static_cast<int>(height * seen);
  if (flags & AW_CENTER) {
    const int left = (width - w) / 2, top = (height - h) / 2;
    return {RECT{left, top, left + w, top + h}, POINT{left, top}};
  }
  const bool hide = (flags & AW_HIDE) != 0, slide = (flags & AW_SLIDE) != 0;
  auto axis = [&](DWORD positive, DWORD negative, int size, int shown, LONG& low, LONG& high, LONG& from) {
    low = 0;
    high = size;
    from = 0;
    if (!(flags & (positive | negative))) return;
    const bool atStart = ((flags & positive) != 0) != hide;
    low = atStart ? 0 : size - shown;
    high = low + shown;
    from = slide ? (atStart ? size - shown : 0) : low;
  };
  FramePart part{};
  axis(AW_HOR_POSITIVE, AW_HOR_NEGATIVE, width, w, part.shown.Left, part.shown.Right, part.from.X);
  axis(AW_VER_POSITIVE, AW_VER_NEGATIVE, height, h, part.shown.Top, part.shown.Bottom, part.from.Y);
  return part;
}

// The window draws itself once into a picture (WM_PRINT); each frame
// narrows the window region to the part shown and copies that part of the
// picture there. The window paints itself again once shown.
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
  HDC picture = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, width, height);
  HGDIOBJ oldBitmap = SelectObject(picture, bitmap);
  SendMessage(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(picture),
              PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  auto showPart = [&](double seen) {
    const FramePart part = PartAt(flags, width, height, seen);
    const RECT& r = part.shown;
    HRGN region = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
    if (own) CombineRgn(region, region, own, RGN_AND);
    SetWindowRgn(hwnd, region, false);
    if (IsRectEmpty(&r) || !IsWindowVisible(hwnd)) return;
    HDC dc = GetWindowDC(hwnd);
    BitBlt(dc, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, picture, part.from.X, part.from.Y, SRCCOPY);
    ReleaseDC(hwnd, dc);
  };
  const bool done = RunFrames(hwnd, time, flags, [&](DWORD elapsed) {
    const double gone = time ? static_cast<double>(elapsed) / time : 1.0;
    showPart(hide ? 1.0 - gone : gone);
  });
  SelectObject(picture, oldBitmap);
  DeleteDC(picture);
  DeleteObject(bitmap);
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
