// Window icons: the default window procedure's answers to WM_SETICON and
// WM_GETICON, and copies of icons at another size.
#include "platform/user/window_icon.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/user/cursor.h"
#include "platform/user/internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"

namespace platform {

namespace user_internal {

// Answers WM_GETICON from the two handles kept in the window; any other message is taken as a set
// request. Setting swaps the handle alone and destroys nothing, so the old icon goes back to the
// sender as the result.
LRESULT DefaultIconMessage(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETICON) {
    switch (wParam) {
      case ICON_SMALL: return reinterpret_cast<LRESULT>(w->smallIcon);
      case ICON_BIG: return reinterpret_cast<LRESULT>(w->bigIcon);
      case ICON_SMALL2: return reinterpret_cast<LRESULT>(w->smallIcon ? w->smallIcon : w->bigIcon);
      default: return 0;
    }
  }
  // A set with any other wParam, ICON_SMALL2 included, changes nothing and returns 0.
  HICON* slot = wParam == ICON_SMALL ? &w->smallIcon : wParam == ICON_BIG ? &w->bigIcon : nullptr;
  if (!slot) return 0;
  // The swap comes before the WM_NCPAINT below, so the repaint already finds the new icon.
  const HICON previous = std::exchange(*slot, reinterpret_cast<HICON>(lParam));
  // The caption shows the small icon, or the big one for want of it.
  if ((w->style & WS_CAPTION) == WS_CAPTION && IsWindowVisible(w->handle)) SendMessage(w->handle, WM_NCPAINT, 1, 0);
  return reinterpret_cast<LRESULT>(previous);
}

}  // namespace user_internal

HICON CopyIconImage(HICON icon, int cx, int cy) {
  CursorImage image;
  // Past this check w and h are positive, which the hot spot divisions at the end rely on.
  if (!icon || !GetCursorImage(icon, image) || image.standardId || image.width <= 0 || image.height <= 0 ||
      image.pixels.empty())
    return nullptr;
  const int w = image.width, h = image.height;
  // One missing or negative size drops both, so 0 by 48 gives the source size.
  if (cx <= 0 || cy <= 0) cx = w, cy = h;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(cx) * cy);
  for (int y = 0; y < cy; ++y) {
    // Source rows for this output row, bottom excluded. Going from 2 rows to 3, row 0 would get
    // the empty range 0 to 0; the max widens it to one row, so n is never 0.
    const int top = y * h / cy, bottom = std::max(top + 1, (y + 1) * h / cy);
    for (int x = 0; x < cx; ++x) {
      const int left = x * w / cx, right = std::max(left + 1, (x + 1) * w / cx);
      // Summed with premultiplied colour, so see-through pixels add none.
      std::uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
      for (int sy = top; sy < bottom; ++sy)
        for (int sx = left; sx < right; ++sx) {
          const std::uint32_t p = image.pixels[static_cast<std::size_t>(sy) * w + sx], pa = p >> 24;
          a += pa;
          r += (p >> 16 & 0xFF) * pa;
          g += (p >> 8 & 0xFF) * pa;
          b += (p & 0xFF) * pa;
          ++n;
        }
      std::uint32_t out = 0;
      if (a) {
        auto channel = [a](std::uint64_t sum) { return static_cast<std::uint32_t>((sum + a / 2) / a); };
        // Alpha is averaged over all pixels, colour over alpha only, both rounded. One opaque red
        // and one clear pixel give alpha (255 + 1) / 2 = 128 with red still 255.
        out = static_cast<std::uint32_t>((a + n / 2) / n) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
      }
      pixels[static_cast<std::size_t>(y) * cx + x] = out;
    }
  }
  return CreateCursorFromPixels(image.hotSpot.X * cx / w, image.hotSpot.Y * cy / h, cx, cy, pixels.data());
}

}  // namespace platform
