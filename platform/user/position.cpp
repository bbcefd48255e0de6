// Showing, hiding, moving, sizing and stacking windows with the
// WM_SHOWWINDOW and WM_WINDOWPOSCHANGING/CHANGED messages.
#include <algorithm>
#include <vector>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"

namespace platform {

using namespace user_internal;

namespace {

// Invalidates what a child covered in its parent before and after a change.
void InvalidateInParent(Window* w, const RECT& oldRect, bool wasVisible) {
  Window* p = w->parent;
  // A top-level window has no parent area to repaint.
  if (!p) return;
  Region area;
  if (wasVisible) area.unite(oldRect);
  // The style and rectangle are read after the change, so this is the new place; a window just
  // hidden adds only its old one.
  if (w->style & WS_VISIBLE) area.unite(w->rect);
  // Child rectangles are relative to the parent's client area. With that area at (4, 30), a child
  // at (10, 10) lies at (14, 40) in the parent's window coordinates.
  area.offset(p->client.Left, p->client.Top);
  if (!area.empty()) InvalidateWindowArea(p, &area, true, false, true);
}

}  // namespace

// Applies the change in a fixed order: WM_WINDOWPOSCHANGING may edit it, then rectangle, stacking
// and visibility are set, the client area and store follow, and only then come invalidation,
// backend notice, activation and WM_WINDOWPOSCHANGED. Handlers can destroy the window at several
// of these points, and the call then returns false.
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = FromHandle(hwnd);
  if (!w || w == &Globals().desktop) return false;
  if (w->messageOnly) flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  // Showing a visible window or hiding a hidden one is no change, so the flag is dropped and later
  // steps and handlers do not see it.
  if ((flags & SWP_SHOWWINDOW) && wasVisible) flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  if ((flags & SWP_HIDEWINDOW) && !wasVisible) flags &= ~static_cast<UINT>(SWP_HIDEWINDOW);
  // A child cannot be the active window; an MDI child activates among its
  // siblings through WM_CHILDACTIVATE instead.
  bool childActivate = w->parent && (w->exStyle & WS_EX_MDICHILD) &&
                       !(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW));
  // Has to follow the childActivate test, which needs the caller's own SWP_NOACTIVATE.
  if (w->parent) flags |= SWP_NOACTIVATE;

  WINDOWPOS pos;
  pos.hwnd = hwnd;
  pos.hwndInsertAfter = insertAfter;
  // Parts that are not to change are filled with current values, so the handler sees a complete
  // position.
  pos.x = (flags & SWP_NOMOVE) ? w->rect.Left : x;
  pos.y = (flags & SWP_NOMOVE) ? w->rect.Top : y;
  pos.cx = (flags & SWP_NOSIZE) ? w->rect.Right - w->rect.Left : std::max(0, cx);
  pos.cy = (flags & SWP_NOSIZE) ? w->rect.Bottom - w->rect.Top : std::max(0, cy);
  pos.flags = flags;
  // A move to the same place counts as no move. A window at (10, 20) sent to (10, 20) with a new
  // width is only sized.
  if (pos.x == w->rect.Left && pos.y == w->rect.Top) pos.flags |= SWP_NOMOVE;
  if (pos.cx == w->rect.Right - w->rect.Left && pos.cy == w->rect.Bottom - w->rect.Top)
    pos.flags |= SWP_NOSIZE;

  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = FromHandle(hwnd))) return false;
  }
  // The handler's edits are taken over here. The two client flags are stripped because they are
  // worked out afresh for WM_WINDOWPOSCHANGED.
  flags = pos.flags & ~static_cast<UINT>(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);
  RECT oldRect = w->rect;
  RECT oldClient = w->client;
  if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
    // While SWP_NOMOVE stands, edits to x and y are ignored and the present corner is used; the
    // size below is treated likewise.
    if (flags & SWP_NOMOVE) {
      pos.x = w->rect.Left;
      pos.y = w->rect.Top;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = w->rect.Right - w->rect.Left;
      pos.cy = w->rect.Bottom - w->rect.Top;
    }
    // A handler may have set a negative size, so it is clamped again to keep right and bottom from
    // falling below left and top.
    w->rect = RECT{pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
  }
  bool sized = !(flags & SWP_NOSIZE);
  bool moved = !(flags & SWP_NOMOVE);
  // A child restacked where it already stood uncovers nothing.
  bool restacked = false;
  if (!(flags & SWP_NOZORDER)) {
    std::vector<Window*> siblingsBefore;
    if (w->parent) siblingsBefore = w->parent->children;
    PlaceInZOrder(w, pos.hwndInsertAfter);
    restacked = !w->parent || w->parent->children != siblingsBefore;
  }
  if (flags & SWP_SHOWWINDOW) {
    w->style |= WS_VISIBLE;
    Globals().paintPending = true;
  }
  if (flags & SWP_HIDEWINDOW) w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  // A changed frame alters the client area even when the outer size stays, so it is recalculated
  // for either reason.
  if (sized || (flags & SWP_FRAMECHANGED)) {
    RecalcClient(w, oldRect);
    if (!(w = FromHandle(hwnd))) return false;
  }
  bool topLevel = !w->parent;
  // Children draw into their top-level window's store, so only a top-level window has one to
  // resize. This comes before the invalidation, so repainting meets the new size.
  if (topLevel && sized) ResizeStore(w);

  bool nowVisible = (w->style & WS_VISIBLE) != 0;
  if (!(flags & SWP_NOREDRAW)) {
    // A moved child uncovers parts of its parent, so the parent is invalidated. A top-level window
    // that only moves keeps its pixels and needs no repaint.
    if (w->parent) {
      if (moved || sized || wasVisible != nowVisible || restacked) {
        InvalidateInParent(w, oldRect, wasVisible);
      } else if (flags & SWP_FRAMECHANGED) {
        InvalidateWindowArea(w, nullptr, true, true, true);
      }
    } else if ((!wasVisible && nowVisible) || sized || (flags & SWP_FRAMECHANGED)) {
      InvalidateWindowArea(w, nullptr, true, true, true);
    }
  }
  if (topLevel) {
    // The backend is told once, with the changes combined, and not at all when nothing it follows
    // has changed.
    unsigned changes = 0;
    if (wasVisible != nowVisible) changes |= ChangeShown;
    if (moved || sized) changes |= ChangeBounds;
    if (!(flags & SWP_NOZORDER)) changes |= ChangeZOrder;
    if (flags & SWP_FRAMECHANGED) changes |= ChangeStyle;
    if (changes) NotifyBackend(w, changes);
  }
  if (topLevel && nowVisible && !(flags & SWP_NOACTIVATE) && !NeverActivates(w) && !w->destroying) {
    ActivateWindow(w, WA_ACTIVE);
    if (!(w = FromHandle(hwnd))) return false;
  }
  if (childActivate && nowVisible) {
    SendMessage(hwnd, WM_CHILDACTIVATE, 0, 0);
    if (!(w = FromHandle(hwnd))) return false;
  }
  // Read back from the window, because activation handlers may have moved it since.
  pos.x = w->rect.Left;
  pos.y = w->rect.Top;
  pos.cx = w->rect.Right - w->rect.Left;
  pos.cy = w->rect.Bottom - w->rect.Top;
  pos.flags = flags;
  // A changed frame moves or sizes the client area without the window.
  if (w->client.Right - w->client.Left == oldClient.Right - oldClient.Left &&
      w->client.Bottom - w->client.Top == oldClient.Bottom - oldClient.Top)
    pos.flags |= SWP_NOCLIENTSIZE;
  // Compares the client corner in the parent's coordinates: a window at x = 10 with client offset
  // 4 and one at x = 8 with offset 6 both give 14, so the client has not moved.
  if (w->rect.Left + w->client.Left == oldRect.Left + oldClient.Left &&
      w->rect.Top + w->client.Top == oldRect.Top + oldClient.Top)
    pos.flags |= SWP_NOCLIENTMOVE;
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  // A hidden window gives up focus and activation once its new place is
  // reported, as the platform does.
  if (!nowVisible && wasVisible && (w = FromHandle(hwnd)) && !(w->style & WS_VISIBLE)) {
    WindowHiddenOrDestroyed(w);
  }
  return true;
}

// The result tells whether the window was visible before, not whether the command worked. Commands
// without a case of their own take the plain show path at the end.
bool ShowWindow(HWND hwnd, int cmd) {
  Window* w = FromHandle(hwnd);
  if (!w || w == &Globals().desktop || w->messageOnly) return false;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  UINT flags = SWP_NOMOVE | SWP_NOSIZE;
  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return false;
      // WM_SHOWWINDOW goes out while the window is still visible; SetWindowPos then clears the
      // style.
      SendMessage(hwnd, WM_SHOWWINDOW, 0, 0);
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return true;
    case SW_SHOWNA:
      flags |= SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: {
      if (!wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
      if (!(w = FromHandle(hwnd))) return wasVisible;
      if (!w->minimized) {
        // A maximised window's rectangle is not its normal place, so the rectangle saved earlier
        // is kept.
        if (!w->maximized) w->restoreRect = w->rect;
        w->minimized = true;
        w->style |= WS_MINIMIZE;
        NotifyBackend(w, ChangeStyle);
      }
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if ((w = FromHandle(hwnd))) {
        // Minimising leaves the rectangle alone, so SetWindowPos finds no new size and WM_SIZE is
        // sent here.
        SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        if (GetActiveWindow() == hwnd) WindowHiddenOrDestroyed(w);
      }
      return wasVisible;
    }
    case SW_SHOWMAXIMIZED: {
      if (!wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
      if (!(w = FromHandle(hwnd))) return wasVisible;
      // Saved only from the normal state; maximising twice would otherwise overwrite the place to
      // restore to.
      if (!w->maximized && !w->minimized) w->restoreRect = w->rect;
      w->maximized = true;
      w->minimized = false;
      w->style = (w->style | WS_MAXIMIZE) & ~static_cast<DWORD>(WS_MINIMIZE);
      RECT area;
      if (w->parent) {
        // Child positions are relative to the parent's client area, so the area starts at (0, 0).
        area = RECT{0, 0, w->parent->client.Right - w->parent->client.Left,
                    w->parent->client.Bottom - w->parent->client.Top};
        // An MDI child says where its maximised frame lies.
        if (w->exStyle & WS_EX_MDICHILD) {
          MINMAXINFO mmi;
          mmi.ptMaxSize = POINT{area.Right, area.Bottom};
          SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
          if (!(w = FromHandle(hwnd))) return wasVisible;
          area = RECT{mmi.ptMaxPosition.X, mmi.ptMaxPosition.Y, mmi.ptMaxPosition.X + mmi.ptMaxSize.X,
                      mmi.ptMaxPosition.Y + mmi.ptMaxSize.Y};
        }
      } else {
        // A sizing frame lies just outside the work area, as the platform
        // places it: the maximised window shows its caption and client only.
        SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
        if (w->style & WS_THICKFRAME) {
          const int frame = GetSystemMetrics(SM_CXSIZEFRAME);
          // With a frame of 4, a work area of {0, 0, 1920, 1040} grows to {-4, -4, 1924, 1044}.
          InflateRect(&area, frame, frame);
        }
      }
      // Neither SWP_NOZORDER nor SWP_NOACTIVATE is given, so maximising also raises the window and
      // may activate it.
      SetWindowPos(hwnd, nullptr, area.Left, area.Top, area.Right - area.Left,
                   area.Bottom - area.Top, SWP_SHOWWINDOW | SWP_FRAMECHANGED);
      return wasVisible;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWNOACTIVATE:
      if (w->minimized || w->maximized) {
        if (!wasVisible) SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
        if (!(w = FromHandle(hwnd))) return wasVisible;
        w->minimized = w->maximized = false;
        w->style &= ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
        // Copied before the calls below, which may change or destroy the window.
        RECT r = w->restoreRect;
        NotifyBackend(w, ChangeStyle);
        SetWindowPos(hwnd, nullptr, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
                     SWP_SHOWWINDOW | SWP_FRAMECHANGED |
                         (cmd == SW_SHOWNOACTIVATE ? static_cast<UINT>(SWP_NOACTIVATE | SWP_NOZORDER) : 0u));
        return wasVisible;
      }
      if (cmd == SW_SHOWNOACTIVATE) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    default:
      break;
  }
  // An already visible window gets no WM_SHOWWINDOW. It is at most raised and activated, and only
  // if it is a top-level window that may be active.
  if (wasVisible) {
    if (!(flags & SWP_NOACTIVATE) && !w->parent && !NeverActivates(w)) {
      SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    return true;
  }
  SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
  if (!FromHandle(hwnd)) return false;
  // An ordinary child keeps its place among its siblings when shown, so HWND_TOP below has no
  // effect on it; an MDI child is raised.
  if (w->parent && !(w->exStyle & WS_EX_MDICHILD)) flags |= SWP_NOZORDER;
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags | SWP_SHOWWINDOW);
  return false;
}

// Keeps stacking and activation as they are; without `repaint` nothing is invalidated and the
// caller has to redraw.
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

bool BringWindowToTop(HWND hwnd) {
  // SWP_NOACTIVATE is left out, so a visible top-level window may also be activated, while a child
  // is only restacked.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace platform
