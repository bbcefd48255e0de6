// Update regions: invalidation and validation, the search for the next
// window to paint, UpdateWindow and RedrawWindow, and the top-level stores.
#include <algorithm>
#include <cstring>

#include "platform/user/internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"

namespace platform {

using namespace user_internal;

namespace {

// Records what each window needs painted and drives that painting. Invalidation adds to a window's
// update region, kept in window coordinates, and sets the global paintPending, without which
// FindPaintWindow does not walk the trees. RedrawWindow can instead send WM_PAINT at once, and
// UpdateWindow goes through it. Callers' rectangles come in client coordinates and are shifted by
// the client origin on entry.
RECT WholeWindow(const Window* w) {
  return RECT{0, 0, w->rect.Right - w->rect.Left, w->rect.Bottom - w->rect.Top};
}

// An empty update region is not enough to call a window painted: an internal paint or a pending
// frame also counts.
bool NeedsPaint(const Window* w) {
  return !w->update.empty() || w->internalPaint || w->framePending;
}

// Redrawing switched off on the window or a parent holds painting back.
bool RedrawHeld(const Window* w) {
  for (; w; w = w->parent) {
    if (w->redrawOff) return true;
  }
  return false;
}

// Searches depth first, a parent before its children. Once the filter window is met, inside stays
// true below it, so the filter admits that window and its descendants; a null filter admits all.
Window* FindPaint(Window* w, HWND filter, bool insideFilter) {
  // Redrawing switched off holds back the whole subtree, as hiding would.
  if (!(w->style & WS_VISIBLE) || w->redrawOff) return nullptr;
  // A window whose picture comes from UpdateLayeredWindow is never painted.
  if (!w->parent && w->layered.perPixelAlpha) return nullptr;
  bool inside = insideFilter || !filter || w->handle == filter;
  if (inside && NeedsPaint(w)) return w;
  for (Window* c : w->children) {
    if (Window* found = FindPaint(c, filter, inside)) return found;
  }
  return nullptr;
}

// The area is in w's window coordinates; null validates everything, the frame included, while a
// partial area leaves the frame pending. Each child gets its own shifted copy: with a client
// origin of 4 and a child at 10, x = 20 becomes 6.
void ValidateArea(Window* w, const Region* area, bool children) {
  if (area) {
    w->update.subtract(*area);
  } else {
    w->update.clear();
  }
  if (w->update.empty()) w->erasePending = false;
  w->internalPaint = false;
  if (!area) w->framePending = false;
  if (!children) return;
  for (Window* c : w->children) {
    if (area) {
      Region sub(*area);
      POINT o{c->rect.Left + w->client.Left, c->rect.Top + w->client.Top};
      sub.offset(-o.X, -o.Y);
      ValidateArea(c, &sub, true);
    } else {
      ValidateArea(c, nullptr, true);
    }
  }
}

}  // namespace

namespace user_internal {

// Splits the area, in window coordinates, into a client part that joins the update region and a
// frame part that only sets framePending. A null area means the whole window with its frame.
// Hidden windows record nothing.
void InvalidateWindowArea(Window* w, const Region* area, bool erase, bool frame, bool children) {
  if (!IsVisibleChain(w)) return;
  Region part = area ? *area : Region(WholeWindow(w));
  part.intersect(WholeWindow(w));
  if (part.empty()) return;
  Region client(part);
  client.intersect(w->client);
  if (frame) {
    Region outside(part);
    outside.subtract(w->client);
    if (!outside.empty()) {
      w->framePending = true;
      Globals().paintPending = true;
    }
  }
  if (!client.empty()) {
    w->update.unite(client);
    Globals().paintPending = true;
    if (erase) w->erasePending = true;
  }
  // Without WS_CLIPCHILDREN the parent paints over its children, so they are invalidated even when
  // the caller did not ask for it.
  if (!children && (w->style & WS_CLIPCHILDREN)) return;
  for (Window* c : w->children) {
    if (!(c->style & WS_VISIBLE)) continue;
    Region sub(client);
    sub.offset(-(c->rect.Left + w->client.Left), -(c->rect.Top + w->client.Top));
    // A child's frame lies in its parent's client area, so it is always included here. An empty
    // part ends the recursion at the child's own check.
    InvalidateWindowArea(c, &sub, erase, true, children);
  }
}

bool FindPaintWindow(HWND filter, HWND& out) {
  State& g = Globals();
  // A loop that peeks often (a long job handling messages between its
  // steps) walks the window trees only while a window may need painting.
  if (!g.paintPending) return false;
  for (Window* top : g.topLevels) {
    if (Window* w = FindPaint(top, filter, false)) {
      out = w->handle;
      return true;
    }
  }
  // Only an unfiltered search has looked through all the top-level windows; after a filtered one,
  // others may still be waiting.
  if (!filter) g.paintPending = false;
  return false;
}

void ResizeStore(Window* top) {
  int width = std::max(0, top->rect.Right - top->rect.Left);
  int height = std::max(0, top->rect.Bottom - top->rect.Top);
  if (width == top->storeWidth && height == top->storeHeight && !top->store.empty()) return;
  StorePixels store(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  int rows = std::min(height, top->storeHeight);
  int cols = std::min(width, top->storeWidth);
  for (int y = 0; y < rows; ++y) {
    // Rows are copied one by one because the old and new widths differ: going from 100 by 50 to 80
    // by 60 keeps 50 rows of 80 pixels.
    std::memcpy(&store[static_cast<std::size_t>(y) * width],
                &top->store[static_cast<std::size_t>(y) * top->storeWidth], sizeof(std::uint32_t) * cols);
  }
  top->store.swap(store);
  top->storeWidth = width;
  top->storeHeight = height;
  // The old pixel buffer is freed on return, so the window's DCs must be moved to the new one
  // first.
  RetargetDCs(top);
}

}  // namespace user_internal

bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase) {
  Window* w = FromHandle(hwnd);
  if (!hwnd) {
    for (Window* top : Globals().topLevels) InvalidateWindowArea(top, nullptr, erase, true, true);
    return true;
  }
  if (!w) return false;
  RECT r = w->client;
  if (rect) {
    r = *rect;
    OffsetRect(&r, w->client.Left, w->client.Top);
    IntersectRect(&r, &r, &w->client);
  }
  // A part of a window without children, as a control asks for each of
  // its items: the rectangle joins the update region straight, and not at
  // all where the region holds it already.
  if (w->children.empty()) {
    if (!IsVisibleChain(w) || r.Left >= r.Right || r.Top >= r.Bottom) return true;
    pixman_box32_t box{r.Left, r.Top, r.Right, r.Bottom};
    // Only the union is skipped when the region already holds the box; the flags below are still
    // set, since this call may ask for an erase that the earlier one did not.
    if (pixman_region32_contains_rectangle(w->update.mut(), &box) != PIXMAN_REGION_IN) w->update.unite(r);
    Globals().paintPending = true;
    if (erase) w->erasePending = true;
    return true;
  }
  Region area(r);
  InvalidateWindowArea(w, &area, erase, false, false);
  return true;
}

bool ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = FromHandle(hwnd);
  if (!w) return false;
  // A null rectangle clears the whole update region, but a pending frame stays pending.
  if (!rect) {
    w->update.clear();
    w->erasePending = false;
    w->internalPaint = false;
    return true;
  }
  RECT r = *rect;
  OffsetRect(&r, w->client.Left, w->client.Top);
  Region area(r);
  ValidateArea(w, &area, false);
  return true;
}

bool GetUpdateRect(HWND hwnd, RECT* rect, bool erase) {
  Window* w = FromHandle(hwnd);
  if (!w) return false;
  RECT box = w->update.box();
  bool any = !IsRectEmpty(&box);
  if (rect) {
    *rect = box;
    // The region is kept in window coordinates, so its bounding box is shifted back to the client
    // origin for the caller.
    if (any) OffsetRect(rect, -w->client.Left, -w->client.Top);
  }
  if (any && erase && w->erasePending) RedrawWindow(hwnd, nullptr, RDW_ERASENOW | RDW_NOCHILDREN);
  return any;
}

bool UpdateWindow(HWND hwnd) {
  if (!FromHandle(hwnd)) return false;
  // The children waiting for paint are painted too, as the platform does.
  return RedrawWindow(hwnd, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The steps run in a fixed order: invalidate, validate, then paint or erase at once, so one call
// can both mark an area and have it painted.
bool RedrawWindow(HWND hwnd, const RECT* rect, UINT flags) {
  if (!hwnd) hwnd = GetDesktopWindow();
  Window* w = FromHandle(hwnd);
  if (!w) return false;
  if (w == &Globals().desktop) {
    // Handles are collected first, because painting can run handlers that change the list of
    // top-level windows.
    std::vector<HWND> tops;
    for (Window* t : Globals().topLevels) tops.push_back(t->handle);
    for (HWND t : tops) RedrawWindow(t, nullptr, flags);
    return true;
  }
  bool children = (flags & RDW_ALLCHILDREN) != 0;
  Region area;
  const Region* which = nullptr;
  if (rect) {
    RECT r = *rect;
    OffsetRect(&r, w->client.Left, w->client.Top);
    area = Region(r);
    which = &area;
  } else if (!(flags & RDW_FRAME)) {
    // Without RDW_FRAME a null rectangle means the client area; with it, which stays null and
    // stands for the whole window.
    area = Region(w->client);
    which = &area;
  }
  if (flags & RDW_INVALIDATE) {
    InvalidateWindowArea(w, which, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0,
                         children || !(flags & RDW_NOCHILDREN));
  }
  if (flags & RDW_INTERNALPAINT) {
    w->internalPaint = true;
    Globals().paintPending = true;
  }
  if (flags & RDW_VALIDATE) {
    ValidateArea(w, which, children);
    // Without RDW_FRAME the area is the client and not null, so ValidateArea leaves the frame
    // pending; it is cleared here instead.
    if (!rect && !(flags & RDW_NOFRAME)) w->framePending = false;
  }
  if (flags & RDW_NOERASE) w->erasePending = false;
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    std::vector<HWND> order{hwnd};
    if (children || !(flags & RDW_NOCHILDREN)) {
      // The list grows while it is walked, which puts all descendants after their parents, so
      // parents paint first.
      for (std::size_t i = 0; i < order.size(); ++i) {
        if (Window* x = FromHandle(order[i])) {
          for (Window* c : x->children) order.push_back(c->handle);
        }
      }
    }
    for (HWND h : order) {
      Window* x = FromHandle(h);
      if (!x || !IsVisibleChain(x) || RedrawHeld(x) || !NeedsPaint(x)) continue;
      if (flags & RDW_UPDATENOW) {
        unsigned painted = x->beginPaints;
        SendMessage(h, WM_PAINT, 0, 0);
        // An unchanged counter means the handler never called BeginPaint. The pending work is then
        // dropped, or the window would be found for painting again and again.
        if ((x = FromHandle(h)) && x->beginPaints == painted) {
          x->update.clear();
          x->erasePending = x->framePending = x->internalPaint = false;
        }
      } else {
        EraseNow(x);
      }
    }
  }
  return true;
}

}  // namespace platform
