// Scrolling a window's client area in its top-level store, with the
// uncovered and unreliable parts invalidated.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/user/internal.h"
#include "platform/user/paint.h"

namespace platform {

using namespace user_internal;

namespace {

// Moves the store's pixels of `r` (store coordinates) from `dx`, `dy`
// away, in place: row by row in the order that reads each source row before
// it is overwritten. False when the rectangle or its source leaves the store.
bool MoveInPlace(Window& top, const RECT& r, int dx, int dy) {
  const int width = r.Right - r.Left, height = r.Bottom - r.Top;
  auto inside = [&](int left, int topRow) {
    return left >= 0 && topRow >= 0 && left + width <= top.storeWidth && topRow + height <= top.storeHeight;
  };
  if (!inside(r.Left, r.Top) || !inside(r.Left - dx, r.Top - dy)) return false;
  auto row = [&](int y, int x) { return &top.store[static_cast<std::size_t>(y) * top.storeWidth + x]; };
  for (int i = 0; i < height; ++i) {
    const int y = dy > 0 ? r.Bottom - 1 - i : r.Top + i;
    std::memmove(row(y, r.Left), row(y - dy, r.Left - dx), sizeof(std::uint32_t) * width);
  }
  return true;
}

}  // namespace

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags) {
  Window* w = FromHandle(hwnd);
  if (!w) return ERROR;
  RECT client{0, 0, w->client.Right - w->client.Left, w->client.Bottom - w->client.Top};
  RECT src = client;
  if (scroll) IntersectRect(&src, scroll, &client);
  RECT clipRect = client;
  if (clip) IntersectRect(&clipRect, clip, &client);
  IntersectRect(&src, &src, &clipRect);
  RECT dst = src;
  OffsetRect(&dst, dx, dy);
  IntersectRect(&dst, &dst, &clipRect);

  // Client coordinates to the top-level store's.
  POINT o = OriginInTopLevel(w);
  o.X += w->client.Left;
  o.Y += w->client.Top;
  Window* top = TopLevelOf(w);
  Region visible = VisibleRegion(w, false, (w->style & WS_CLIPCHILDREN) != 0, (w->style & WS_CLIPSIBLINGS) != 0);
  visible.offset(-o.X, -o.Y);

  // What is moved is only as good as its source: hidden or not yet painted
  // source pixels make their destination invalid too.
  Region reliable(src);
  reliable.intersect(visible);
  Region pending(w->update);
  pending.offset(-w->client.Left, -w->client.Top);
  reliable.subtract(pending);

  Region writable(dst);
  writable.intersect(visible);
  const std::vector<TRect> writableRects = writable.rects();
  RECT inStore{};
  if (writableRects.size() == 1) {
    inStore = writableRects[0];
    OffsetRect(&inStore, o.X, o.Y);
  }
  // One rectangle, the usual case, moves in place; several are copied out
  // first, since one's pixels may be another's source.
  if (!IsRectEmpty(&dst) && !top->store.empty() && !writableRects.empty() &&
      !(writableRects.size() == 1 && MoveInPlace(*top, inStore, dx, dy))) {
    int width = dst.Right - dst.Left, height = dst.Bottom - dst.Top;
    std::vector<std::uint32_t> block(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      int sy = dst.Top - dy + y + o.Y;
      int sx = dst.Left - dx + o.X;
      if (sy < 0 || sy >= top->storeHeight) continue;
      for (int x = 0; x < width; ++x) {
        if (sx + x >= 0 && sx + x < top->storeWidth)
          block[static_cast<std::size_t>(y) * width + x] =
              top->store[static_cast<std::size_t>(sy) * top->storeWidth + sx + x];
      }
    }
    for (const RECT& r : writableRects) {
      for (int y = r.Top; y < r.Bottom; ++y) {
        int ty = y + o.Y;
        if (ty < 0 || ty >= top->storeHeight) continue;
        for (int x = r.Left; x < r.Right; ++x) {
          int tx = x + o.X;
          if (tx < 0 || tx >= top->storeWidth) continue;
          top->store[static_cast<std::size_t>(ty) * top->storeWidth + tx] =
              block[static_cast<std::size_t>(y - dst.Top) * width + (x - dst.Left)];
        }
      }
    }
  }

  Region invalid(src);
  Region moved(reliable);
  moved.offset(dx, dy);
  moved.intersect(dst);
  invalid.unite(dst);
  invalid.subtract(moved);
  invalid.intersect(clipRect);

  // The pending update region moves with the pixels.
  Region movedPending(pending);
  movedPending.intersect(src);
  pending.subtract(src);
  movedPending.offset(dx, dy);
  movedPending.intersect(clipRect);
  pending.unite(movedPending);
  pending.offset(w->client.Left, w->client.Top);
  w->update = pending;
  if (!pending.empty()) Globals().paintPending = true;

  if (flags & SW_SCROLLCHILDREN) {
    std::vector<HWND> kids;
    for (Window* c : w->children) {
      RECT both;
      if (!scroll || IntersectRect(&both, &c->rect, &src)) kids.push_back(c->handle);
    }
    for (HWND k : kids) {
      Window* c = FromHandle(k);
      if (!c) continue;
      SetWindowPos(k, nullptr, c->rect.Left + dx, c->rect.Top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
      if ((c = FromHandle(k))) InvalidateWindowArea(c, nullptr, true, true, true);
    }
    if (!(w = FromHandle(hwnd))) return ERROR;
  }
  if (flags & SW_INVALIDATE) {
    Region area(invalid);
    area.offset(w->client.Left, w->client.Top);
    InvalidateWindowArea(w, &area, (flags & SW_ERASE) != 0, false, true);
  }
  if (update) {
    SetRectRgn(update, 0, 0, 0, 0);
    for (const RECT& r : invalid.rects()) {
      HRGN part = CreateRectRgnIndirect(&r);
      CombineRgn(update, update, part, RGN_OR);
      DeleteObject(part);
    }
  }
  if (updateRect) *updateRect = invalid.box();
  if (Backend* b = Globals().backend; b && !IsRectEmpty(&dst)) {
    RECT damage = dst;
    OffsetRect(&damage, o.X, o.Y);
    b->Present(top->handle, damage);
  }
  std::size_t n = static_cast<std::size_t>(invalid.count());
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr,
                        SW_INVALIDATE | SW_ERASE | (scroll ? 0u : static_cast<UINT>(SW_SCROLLCHILDREN))) != ERROR;
}

}  // namespace platform
