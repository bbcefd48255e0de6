// Installing the backend and the queries it makes about top-level windows.
#include <algorithm>

#include "platform/user/internal.h"

namespace platform {

using namespace user_internal;

void SetBackend(Backend* backend) { Globals().backend = backend; }
Backend* GetBackend() { return Globals().backend; }

// Returns the number of windows even when out is too small: with five windows and a capacity of 3,
// three handles are written and 5 is returned. A capacity of 0 just counts.
int GetTopLevelWindows(HWND* out, int capacity) {
  const auto& list = Globals().topLevels;
  int n = 0;
  for (Window* w : list) {
    if (n < capacity) out[n] = w->handle;
    ++n;
  }
  return n;
}

bool GetTopLevelSurface(HWND hwnd, Surface& out) {
  Window* w = FromHandle(hwnd);
  if (!w || w->parent || w == &Globals().desktop) return false;
  // The pixels stay the window's own; the caller gets a view of the store and not a copy.
  out.pixels = w->store.data();
  out.width = w->storeWidth;
  out.height = w->storeHeight;
  out.stride = w->storeWidth * 4;
  return true;
}

LayeredInfo GetLayeredInfo(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w ? w->layered : LayeredInfo{};
}

// With alpha 128, a source alpha of 128 becomes 64. A source channel of 128 also becomes 64, and
// 200 beneath contributes 200 * 191 / 255 = 149, giving 213. The cap at 255 catches sources whose
// colour exceeds their alpha.
std::uint32_t BlendLayeredPixel(std::uint32_t src, std::uint32_t dst, unsigned alpha) {
  const unsigned sa = ((src >> 24) & 0xFF) * alpha / 255;
  auto channel = [&](int shift) {
    const unsigned s = ((src >> shift) & 0xFF) * alpha / 255;
    const unsigned d = (dst >> shift) & 0xFF;
    return std::min(255u, s + d * (255 - sa) / 255);
  };
  return 0xFF000000u | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

bool SetLayeredWindowAttributes(HWND hwnd, COLORREF key, unsigned char alpha, DWORD flags) {
  Window* w = FromHandle(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) return false;
  w->layered.layered = true;
  // Constant alpha replaces per-pixel alpha, which also lets GetLayeredWindowAttributes succeed
  // again.
  w->layered.perPixelAlpha = false;
  Globals().paintPending = true;
  w->layered.useColorKey = (flags & LWA_COLORKEY) != 0;
  w->layered.colorKey = key;
  w->layered.alpha = (flags & LWA_ALPHA) ? alpha : 255;
  NotifyBackend(w, ChangeLayered);
  return true;
}

bool GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, unsigned char* alpha, DWORD* flags) {
  Window* w = FromHandle(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED) || w->layered.perPixelAlpha) return false;
  if (key) *key = w->layered.colorKey;
  if (alpha) *alpha = w->layered.alpha;
  // The flags are rebuilt from the stored values, so an alpha of 255 is reported without
  // LWA_ALPHA.
  if (flags) *flags = (w->layered.useColorKey ? DWORD{LWA_COLORKEY} : 0u) | (w->layered.alpha != 255 ? DWORD{LWA_ALPHA} : 0u);
  return true;
}

bool GetWindowRegionRects(HWND hwnd, std::vector<RECT>& out) {
  Window* w = FromHandle(hwnd);
  if (!w || !w->windowRegion) return false;
  out = w->windowRegion->rects();
  return true;
}

}  // namespace platform
