// Window DCs over the top-level stores: visible regions with clip-children
// and clip-siblings, BeginPaint/EndPaint with the erase and non-client
// sequence, window regions and per-pixel layered windows.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"

namespace platform {

using namespace user_internal;

namespace {

// Gives out DCs that draw straight into the pixel store of a window's top-level window, and runs
// the paint cycle around them. VisibleRegion works out, in top-level coordinates, what may be
// painted; MakeDC turns that into an origin and a clip and records the DC in LiveDCs; ReleaseDC
// drops the record and has the backend present the damage. The same records let RetargetDCs
// repoint open DCs at a changed store. BeginPaint and EraseNow consume the pending update, erase
// and frame state kept in the Window. Sent messages may destroy that Window, so its handle is
// looked up again before further use.
struct LiveDC {
  HDC dc;
  HWND hwnd;
  HWND top;
  RECT damage;  // top-level coordinates
};

std::vector<LiveDC>& LiveDCs() {
  static std::vector<LiveDC> dcs;
  return dcs;
}

// Stands in for the store of a window too small to have pixels.
std::uint32_t emptyStorePixel = 0;

// The description points into the store's own vector, so it holds only until that is reallocated.
// The stride is in bytes: a store 300 pixels wide has a stride of 1200.
SurfaceDesc DescOf(Window* top) {
  SurfaceDesc d;
  if (top->store.empty()) {
    d.bits = reinterpret_cast<std::uint8_t*>(&emptyStorePixel);
    d.width = d.height = 1;
    d.stride = 4;
  } else {
    d.bits = reinterpret_cast<std::uint8_t*>(top->store.data());
    d.width = top->storeWidth;
    d.height = top->storeHeight;
    d.stride = top->storeWidth * 4;
  }
  return d;
}

Region FromHrgn(HRGN rgn) {
  Region out;
  gdi::CopyRgnValue(rgn, out);
  return out;
}

// `visible` is in top-level coordinates. The DC must go back through ReleaseDC, which removes the
// record pushed here; a null result leaves no record.
HDC MakeDC(Window* w, bool wholeWindow, const Region& visible) {
  Window* top = TopLevelOf(w);
  HDC dc = CreateSurfaceDC(DescOf(top));
  if (!dc) return nullptr;
  POINT o = OriginInTopLevel(w);
  // A client DC starts at the client corner: with the window at (50, 40) in its top-level and the
  // client at (4, 30), the origin is (54, 70).
  if (!wholeWindow) {
    o.X += w->client.Left;
    o.Y += w->client.Top;
  }
  SetDCOrigin(dc, o.X, o.Y);
  Region vis(visible);
  // With no store the clip is emptied, which keeps drawing off the placeholder pixel and leaves no
  // damage to present.
  if (top->store.empty()) vis.clear();
  // The box has to be read before the region is moved into the HRGN.
  RECT damage = vis.box();
  HRGN r = gdi::MakeRgn(std::move(vis));
  SetDCVisibleRegion(dc, r);
  DeleteObject(r);
  SetDCOwner(dc, w->handle);
  LiveDCs().push_back(LiveDC{dc, w->handle, top->handle, damage});
  return dc;
}

// Despite the name, the result is not cut to the client area; EraseNow gets that cut by
// intersecting it with a client VisibleRegion.
Region ClientRegionIn(Window* w) {
  // The update region is kept in window coordinates; painting uses the
  // top-level's.
  POINT o = OriginInTopLevel(w);
  Region r(w->update);
  r.offset(o.X, o.Y);
  return r;
}

}  // namespace

namespace user_internal {

// Starts from the window or client rectangle and narrows it by the window's own region, then by
// each ancestor's client area and region. The result is in top-level coordinates and is not cut to
// the size of the store.
Region VisibleRegion(Window* w, bool wholeWindow, bool clipChildren, bool clipSiblings) {
  POINT o = OriginInTopLevel(w);
  RECT area = wholeWindow ? RECT{0, 0, w->rect.Right - w->rect.Left, w->rect.Bottom - w->rect.Top} : w->client;
  OffsetRect(&area, o.X, o.Y);
  Region vis(area);
  auto clipToRegion = [](Region& target, Window* x) {
    if (!x->windowRegion) return;
    Region wr(*x->windowRegion);
    POINT xo = OriginInTopLevel(x);
    wr.offset(xo.X, xo.Y);
    target.intersect(wr);
  };
  clipToRegion(vis, w);
  auto windowArea = [](Window* x) {
    POINT xo = OriginInTopLevel(x);
    Region r(RECT{xo.X, xo.Y, xo.X + x->rect.Right - x->rect.Left, xo.Y + x->rect.Bottom - x->rect.Top});
    if (x->windowRegion) {
      Region wr(*x->windowRegion);
      wr.offset(xo.X, xo.Y);
      r.intersect(wr);
    }
    return r;
  };
  // The walk ends at the top-level window, so other top-level windows never cut anything away
  // here.
  for (Window* c = w; c->parent; c = c->parent) {
    Window* p = c->parent;
    POINT po = OriginInTopLevel(p);
    RECT pc = p->client;
    OffsetRect(&pc, po.X, po.Y);
    vis.intersect(pc);
    clipToRegion(vis, p);
    // The caller's choice applies to the window itself; for an ancestor its own WS_CLIPSIBLINGS
    // style decides.
    if (c == w ? clipSiblings : (c->style & WS_CLIPSIBLINGS) != 0) {
      for (Window* sib : p->children) {
        // Children are kept front to back, so only the siblings listed before `c` can cover it.
        if (sib == c) break;
        if (sib->style & WS_VISIBLE) vis.subtract(windowArea(sib));
      }
    }
  }
  if (clipChildren) {
    // A child shows only inside the client area: the frame and the scroll
    // bars around it are the window's own even where a child reaches
    // under them.
    RECT client = w->client;
    OffsetRect(&client, o.X, o.Y);
    for (Window* child : w->children) {
      if (!(child->style & WS_VISIBLE)) continue;
      Region shown = windowArea(child);
      shown.intersect(client);
      vis.subtract(shown);
    }
  }
  return vis;
}

// Has to run once the store has moved or changed size, or open DCs would go on drawing through the
// old pointer.
void RetargetDCs(Window* top) {
  SurfaceDesc d = DescOf(top);
  for (const LiveDC& l : LiveDCs()) {
    if (l.top == top->handle) SetSurfaceDCTarget(l.dc, d);
  }
}

// Does the pending frame and background work outside BeginPaint. The update region stays as it is,
// so a later paint still covers the area.
void EraseNow(Window* w) {
  HWND h = w->handle;
  if (w->framePending) {
    // Cleared before the message goes out, so that a request raised by the handler is not lost.
    w->framePending = false;
    SendMessage(h, WM_NCPAINT, 1, 0);
  }
  if ((w = FromHandle(h)) && w->erasePending) {
    w->erasePending = false;
    Region vis = VisibleRegion(w, false, (w->style & WS_CLIPCHILDREN) != 0, (w->style & WS_CLIPSIBLINGS) != 0);
    vis.intersect(ClientRegionIn(w));
    HDC dc = MakeDC(w, false, vis);
    SendMessage(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(h, dc);
  }
}

}  // namespace user_internal

// Takes ownership of `clip`: it is deleted on each path, even when neither region flag asks for it
// to be used.
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  if (!hwnd) hwnd = GetDesktopWindow();
  Window* w = FromHandle(hwnd);
  if (!w || w == &Globals().desktop) {
    if (clip) DeleteObject(clip);
    // The screen itself is not drawn on: the DC measures and answers as a
    // screen DC (32 bits per pixel, 32-bit compatible bitmaps) over one
    // pixel it may not paint.
    static std::uint32_t nowhere = 0;
    HDC dc = CreateSurfaceDC({reinterpret_cast<std::uint8_t*>(&nowhere), 1, 1, 4});
    HRGN none = CreateRectRgn(0, 0, 0, 0);
    SetDCVisibleRegion(dc, none);
    DeleteObject(none);
    return dc;
  }
  bool whole = (flags & DCX_WINDOW) != 0;
  bool clipChildren = (flags & DCX_CLIPCHILDREN) != 0;
  bool clipSiblings = (flags & DCX_CLIPSIBLINGS) != 0;
  if (flags & DCX_USESTYLE) {
    clipChildren = clipChildren || (w->style & WS_CLIPCHILDREN);
    clipSiblings = clipSiblings || (w->style & WS_CLIPSIBLINGS);
  }
  Region vis = VisibleRegion(w, whole, clipChildren, clipSiblings);
  if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    Region extra = FromHrgn(clip);
    // Screen coordinates to the top-level window's.
    RECT topRect = ScreenRect(TopLevelOf(w));
    // With the top-level window at (100, 50) on screen, a clip edge at x = 130 becomes 30.
    extra.offset(-topRect.Left, -topRect.Top);
    if (flags & DCX_INTERSECTRGN) vis.intersect(extra);
    else vis.subtract(extra);
  }
  if (clip) DeleteObject(clip);
  return MakeDC(w, whole, vis);
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_USESTYLE); }

// A client counts as hidden when clipping by its ancestors and the store leaves no pixel. Covering
// siblings and children are not considered, and a window that does not exist answers true.
bool IsClientHidden(HWND hwnd) {
  if (!hwnd) hwnd = GetDesktopWindow();
  Window* w = FromHandle(hwnd);
  if (!w || w == &Globals().desktop) return true;
  const Window* top = TopLevelOf(w);
  if (top->store.empty()) return true;
  Region shown = VisibleRegion(w, false, false, false);
  shown.intersect(Region(RECT{0, 0, top->storeWidth, top->storeHeight}));
  return shown.empty();
}

HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_USESTYLE); }

// Deletes the DC and then presents the bounding box of its clip, whether or not anything was drawn
// there.
int ReleaseDC(HWND, HDC dc) {
  auto& dcs = LiveDCs();
  auto it = std::find_if(dcs.begin(), dcs.end(), [dc](const LiveDC& l) { return l.dc == dc; });
  if (it == dcs.end()) {
    // DCs made outside MakeDC, such as the desktop's, have no record and are just deleted.
    return DeleteDC(dc) ? 1 : 0;
  }
  // Copied because erasing the entry invalidates the iterator.
  LiveDC live = *it;
  dcs.erase(it);
  DeleteDC(dc);
  Backend* b = Globals().backend;
  if (b && IsWindow(live.top) && !IsRectEmpty(&live.damage)) b->Present(live.top, live.damage);
  return 1;
}

HWND WindowFromDC(HDC dc) { return static_cast<HWND>(GetDCOwner(dc)); }

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* psPtr) {
  if (!psPtr) return nullptr;
  PAINTSTRUCT& ps = *psPtr;
  ps = PAINTSTRUCT{};
  Window* w = FromHandle(hwnd);
  if (!w) return nullptr;
  ++w->beginPaints;
  // The update state is taken and cleared before any message is sent, so what a handler
  // invalidates meanwhile stays pending for the next paint.
  Region paint(w->update);
  bool erase = w->erasePending;
  w->update.clear();
  w->erasePending = false;
  w->internalPaint = false;
  if (w->framePending) {
    w->framePending = false;
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
    if (!(w = FromHandle(hwnd))) return nullptr;
  }
  HideCaretWhilePainting(hwnd);
  POINT o = OriginInTopLevel(w);
  // Worked out only after WM_NCPAINT, whose handler may have moved or restyled the window.
  Region vis = VisibleRegion(w, false, (w->style & WS_CLIPCHILDREN) != 0, (w->style & WS_CLIPSIBLINGS) != 0);
  Region paintTop(paint);
  paintTop.offset(o.X, o.Y);
  vis.intersect(paintTop);
  ps.hdc = MakeDC(w, false, vis);
  RECT box = paint.box();
  // From window to client coordinates: with the client at (4, 30), the box {4, 30, 104, 80}
  // becomes {0, 0, 100, 50}. An empty box is left at zeros, not shifted to negative values.
  if (!paint.empty()) OffsetRect(&box, -w->client.Left, -w->client.Top);
  ps.rcPaint = box;
  // A zero answer means the handler did not erase, so fErase tells the painter to do it.
  ps.fErase = erase ? (SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ps.hdc), 0) == 0) : 0;
  return ps.hdc;
}

bool EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  // Released first, so the painted pixels are presented before the caret returns.
  if (ps && ps->hdc) ReleaseDC(hwnd, ps->hdc);
  ShowCaretAfterPainting(hwnd);
  return true;
}

bool InvalidateRgn(HWND hwnd, HRGN rgn, bool erase) {
  Window* w = FromHandle(hwnd);
  if (!w) return false;
  if (!rgn) return InvalidateRect(hwnd, nullptr, erase);
  Region area = FromHrgn(rgn);
  // The region arrives in client coordinates, while update regions are kept in window coordinates.
  area.offset(w->client.Left, w->client.Top);
  area.intersect(w->client);
  InvalidateWindowArea(w, &area, erase, false, false);
  return true;
}

bool ValidateRgn(HWND hwnd, HRGN rgn) {
  Window* w = FromHandle(hwnd);
  if (!w) return false;
  if (!rgn) return ValidateRect(hwnd, nullptr);
  Region area = FromHrgn(rgn);
  area.offset(w->client.Left, w->client.Top);
  w->update.subtract(area);
  // With nothing left to paint there is no background to erase either.
  if (w->update.empty()) w->erasePending = false;
  return true;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, bool erase) {
  Window* w = FromHandle(hwnd);
  if (!w || !rgn) return ERROR;
  Region r(w->update);
  r.offset(-w->client.Left, -w->client.Top);
  if (!gdi::SetRgnValue(rgn, r)) return ERROR;
  // Taken before EraseNow, whose messages may change the window; the type describes the region
  // handed to the caller.
  int type = r.complexity();
  if (erase && w->erasePending && !r.empty()) EraseNow(w);
  return type;
}

// On success the window system owns `rgn`: its value is copied and the handle deleted. If the
// window is not found, the handle stays with the caller.
int SetWindowRgn(HWND hwnd, HRGN rgn, bool redraw) {
  Window* w = FromHandle(hwnd);
  if (!w) return 0;
  // Recorded before the change, because the parent must repaint what the old shape covered.
  Region before = VisibleRegion(w, true, false, false);
  if (rgn) {
    w->windowRegion = std::make_unique<Region>(FromHrgn(rgn));
    DeleteObject(rgn);
  } else {
    w->windowRegion.reset();
  }
  if (!w->parent) {
    NotifyBackend(w, ChangeRegion);
  } else if (redraw && IsVisibleChain(w)) {
    Window* p = w->parent;
    POINT po = OriginInTopLevel(p);
    // From top-level coordinates to the parent's window coordinates, which InvalidateWindowArea
    // takes.
    before.offset(-po.X, -po.Y);
    InvalidateWindowArea(p, &before, true, false, true);
  }
  if (redraw) InvalidateWindowArea(w, nullptr, true, true, true);
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN rgn) {
  Window* w = FromHandle(hwnd);
  if (!w || !rgn || !w->windowRegion) return ERROR;
  if (!gdi::SetRgnValue(rgn, *w->windowRegion)) return ERROR;
  return w->windowRegion->complexity();
}

bool UpdateLayeredWindow(HWND hwnd, HDC, const POINT* position, const SIZE* size, HDC src,
                         const POINT* srcPos, COLORREF key, const BLENDFUNCTION* blend, DWORD flags) {
  Window* w = FromHandle(hwnd);
  // Only a top-level window that already has WS_EX_LAYERED is accepted.
  if (!w || w->parent || !(w->exStyle & WS_EX_LAYERED)) return false;
  w->layered.layered = true;
  w->layered.perPixelAlpha = (flags & ULW_ALPHA) != 0;
  Globals().paintPending = true;
  w->layered.useColorKey = (flags & ULW_COLORKEY) != 0;
  w->layered.colorKey = key;
  w->layered.alpha = blend ? blend->SourceConstantAlpha : 255;
  if (position || size) {
    // A missing position or size keeps the current one, and the stacking order and activation are
    // left alone.
    UINT how = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
    if (!position) how |= SWP_NOMOVE;
    if (!size) how |= SWP_NOSIZE;
    SetWindowPos(hwnd, nullptr, position ? position->X : 0, position ? position->Y : 0,
                 size ? size->cx : 0, size ? size->cy : 0, how);
    if (!(w = FromHandle(hwnd))) return false;
  }
  if (src) {
    // The clip is the whole store and not a VisibleRegion, so the source also replaces the pixels
    // under children.
    HDC dc = MakeDC(w, true, Region(RECT{0, 0, w->storeWidth, w->storeHeight}));
    BitBlt(dc, 0, 0, w->storeWidth, w->storeHeight, src, srcPos ? srcPos->X : 0, srcPos ? srcPos->Y : 0,
           SRCCOPY);
    ReleaseDC(hwnd, dc);
  }
  NotifyBackend(w, ChangeLayered);
  return true;
}

}  // namespace platform
