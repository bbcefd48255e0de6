// The MDI client window: its state, the WM_MDI* messages, activation of the
// children, the arrangement commands and the scroll bars that reach
// children outside its area.
#include "platform/user/mdi_client.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/mdi_arrange.h"
#include "platform/user/mdi_internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/scrollbar.h"
#include "platform/user/system.h"

namespace platform {

using namespace user_internal;

namespace {

// Runs the client window and supplies the functions through which the child and frame procedures
// activate, maximise and scroll children. One MdiClientState per client, created in WM_CREATE and
// freed in WM_NCDESTROY, holds the shared record. Activation goes by way of the stacking order: a
// handler raises a child, and the child's WM_CHILDACTIVATE leads to MdiActivate, which moves the
// record, the maximised state and the focus. Moving, showing or messaging a child can run other
// window procedures that destroy the client, so the state is fetched again before it is used after
// such calls. While the arranging flag is set, MdiUpdateScrollBars does nothing.
LRESULT CALLBACK_MdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Reads slot 0 without checking the window's class, so it suits windows known to be MDI clients;
// MdiStateOf adds the check. The result is null before WM_CREATE has stored the state and after
// WM_NCDESTROY has cleared it.
MdiClientState* StoredState(HWND client) {
  return reinterpret_cast<MdiClientState*>(GetWindowLongPtr(client, 0));
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

RECT ClientArea(HWND client) {
  RECT r;
  GetClientRect(client, &r);
  return r;
}

// The client's children, top-most first.
std::vector<HWND> Children(HWND client) {
  // The handles are copied, so callers can move, restack or destroy children while they walk the
  // result.
  std::vector<HWND> out;
  if (Window* w = FromHandle(client))
    for (Window* c : w->children) out.push_back(c->handle);
  return out;
}

// Children that take part in an arrangement: shown, not minimised and, with
// MDITILE_SKIPDISABLED, enabled. Top-most first.
std::vector<HWND> ArrangedChildren(HWND client, UINT flags) {
  std::vector<HWND> out;
  for (HWND h : Children(client)) {
    DWORD style = StyleOf(h);
    if (!(style & WS_VISIBLE) || (style & WS_MINIMIZE)) continue;
    if ((flags & MDITILE_SKIPDISABLED) && (style & WS_DISABLED)) continue;
    out.push_back(h);
  }
  return out;
}

// Moves a child without activating it or changing the stacking order.
void Place(HWND child, const RECT& r) {
  SetWindowPos(child, nullptr, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Brings a child to the top; the child's WM_CHILDACTIVATE activates it.
void BringChildForward(HWND child) {
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Restores the maximised child before an arrangement.
void RestoreMaximized(HWND client) {
  MdiClientState* s = StoredState(client);
  if (!s) return;
  // A pending maximise is dropped too; otherwise the next activation could undo the new layout.
  s->maximizeOnReturn = false;
  // The record in s->maximized is not cleared here: the child's WM_SIZE does that through
  // DefMDIChildProc.
  if (s->maximized && IsWindow(s->maximized)) ShowWindow(s->maximized, SW_SHOWNOACTIVATE);
}

// Returns the number of icons, from which Cascade and Tile work out the height to leave free.
int ArrangeIcons(HWND client) {
  std::vector<HWND> icons;
  for (HWND h : Children(client)) {
    DWORD style = StyleOf(h);
    if ((style & WS_VISIBLE) && (style & WS_MINIMIZE)) icons.push_back(h);
  }
  // Icons keep their order: the lowest row first, left to right.
  std::vector<std::pair<RECT, HWND>> placed;
  // These are screen coordinates while the slots are client coordinates, which does no harm
  // because they serve just to compare icons with each other.
  for (HWND h : icons) {
    RECT r;
    GetWindowRect(h, &r);
    placed.push_back({r, h});
  }
  // Icons with (bottom, left) of (570, 0), (600, 160) and (600, 0) end up as (600, 0), (600, 160),
  // (570, 0).
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    if (a.first.Bottom != b.first.Bottom) return a.first.Bottom > b.first.Bottom;
    return a.first.Left < b.first.Left;
  });
  RECT area = ClientArea(client);
  for (std::size_t i = 0; i < placed.size(); ++i) Place(placed[i].second, IconSlot(area, static_cast<int>(i)));
  return static_cast<int>(placed.size());
}

bool Cascade(HWND client, UINT flags) {
  RestoreMaximized(client);
  MdiClientState* s = StoredState(client);
  if (!s) return false;
  std::vector<HWND> kids = ArrangedChildren(client, flags);
  RECT area = ClientArea(client);
  // Each child's WM_MOVE asks for a scroll bar update; the flag holds these back until all
  // children are in place.
  s->arranging = true;
  int icons = ArrangeIcons(client);
  // Cut after ArrangeIcons, which lays the icons out along the bottom of the full area.
  area.Bottom -= IconRowsHeight(area, icons);
  std::vector<RECT> rects = CascadeRects(area, static_cast<int>(kids.size()));
  // The back-most child takes the first place, the active one the last.
  for (std::size_t i = 0; i < kids.size(); ++i) Place(kids[kids.size() - 1 - i], rects[i]);
  if ((s = StoredState(client))) s->arranging = false;
  MdiUpdateScrollBars(client);
  // False when no child could be cascaded, even if icons were arranged.
  return !kids.empty();
}

bool Tile(HWND client, UINT flags) {
  RestoreMaximized(client);
  MdiClientState* s = StoredState(client);
  if (!s) return false;
  std::vector<HWND> kids = ArrangedChildren(client, flags);
  RECT area = ClientArea(client);
  s->arranging = true;
  int icons = ArrangeIcons(client);
  area.Bottom -= IconRowsHeight(area, icons);
  // One rectangle comes back per child, so the indexes below match. Four children form a 2 by 2
  // grid; three form a single group, stacked with MDITILE_HORIZONTAL and side by side without it.
  std::vector<RECT> rects = TileRects(area, static_cast<int>(kids.size()), flags & MDITILE_HORIZONTAL);
  for (std::size_t i = 0; i < kids.size(); ++i) Place(kids[i], rects[i]);
  if ((s = StoredState(client))) s->arranging = false;
  MdiUpdateScrollBars(client);
  return !kids.empty();
}

HWND CreateChild(HWND client, const MDICREATESTRUCT& mcs) {
  MdiClientState* s = StoredState(client);
  if (!s || !mcs.szClass) return nullptr;
  DWORD style = mcs.style | WS_CHILD | WS_CLIPSIBLINGS;
  if (!(StyleOf(client) & MDIS_ALLCHILDSTYLES))
    style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  bool visible = style & WS_VISIBLE;
  bool maximize = (style & WS_MAXIMIZE) != 0;
  bool minimize = (style & WS_MINIMIZE) != 0;
  // The child is created hidden and in its normal state; ShowWindow below applies the requested
  // state in one step.
  style &= ~static_cast<DWORD>(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
  // Counted before the new child exists: with two MDI children present the index is 2, which
  // places the third one two steps along the stagger.
  int index = 0;
  for (HWND h : Children(client))
    if (GetWindowLongPtr(h, GWL_EXSTYLE) & WS_EX_MDICHILD) ++index;
  RECT place = DefaultChildRect(ClientArea(client), index);
  // A default x takes y from the stagger as well and ignores mcs.y; a default cx does the same for
  // cy.
  int x = mcs.x == CW_USEDEFAULT ? place.Left : mcs.x;
  int y = mcs.x == CW_USEDEFAULT ? place.Top : mcs.y;
  int cx = mcs.cx == CW_USEDEFAULT ? place.Right - place.Left : mcs.cx;
  int cy = mcs.cx == CW_USEDEFAULT ? place.Bottom - place.Top : mcs.cy;
  // CreateWindowEx hands this copy to the child as its creation parameter. It lives on the stack,
  // so a child that needs the values later has to copy them.
  MDICREATESTRUCT params = mcs;
  HWND child = CreateWindowEx(WS_EX_MDICHILD, mcs.szClass, mcs.szTitle ? mcs.szTitle : "", style, x, y,
                              cx, cy, client, static_cast<std::intptr_t>(s->idFirstChild + index),
                              mcs.hOwner, &params);
  if (!child) return nullptr;
  if (visible) {
    // A new child joins the maximised state of the others.
    if ((s = StoredState(client)) && s->maximized && MdiCanMaximize(style)) maximize = true;
    // Minimising wins over maximising, including the maximised state taken over from the other
    // children.
    ShowWindow(child, minimize ? SW_SHOWMINIMIZED : maximize ? SW_SHOWMAXIMIZED : SW_SHOW);
  }
  // Showing the child runs its procedure, which may have destroyed it; the caller then gets null
  // instead of a dead handle.
  if (!IsWindow(child)) return nullptr;
  MdiUpdateScrollBars(client);
  return child;
}

// Activation moves on before the window is destroyed, because MdiNextChild needs the closing child
// in the list to find its neighbour.
void DestroyChild(HWND client, HWND child) {
  MdiClientState* s = StoredState(client);
  if (!s) return;
  // When the maximised state passes to the next child, ChildSized would restore the old one; this
  // mark keeps it from resizing a child that is about to go.
  s->closing = child;
  if (s->active == child) {
    HWND next = MdiNextChild(client, child, false);
    if (next) {
      BringChildForward(next);
    } else {
      MdiActivate(client, nullptr);
    }
  }
  // Still set, for instance, when there was no other child to take the state over; the frame title
  // must then lose the child's name.
  if ((s = StoredState(client)) && s->maximized == child) {
    s->maximized = nullptr;
    MdiUpdateFrameCaption(client);
  }
  DestroyWindow(child);
  if ((s = StoredState(client))) s->closing = nullptr;
  MdiUpdateScrollBars(client);
}

// Moves every child by (dx, dy): the view of the client scrolls.
void ScrollChildren(HWND client, int dx, int dy) {
  MdiClientState* s = StoredState(client);
  if (!s || (dx == 0 && dy == 0)) return;
  // Without the flag, the first child's WM_MOVE would rebuild the ranges while the others are
  // still at their old places.
  s->arranging = true;
  for (HWND h : Children(client)) {
    Window* w = FromHandle(h);
    if (!w) continue;
    // w->rect is in client coordinates, as SetWindowPos expects for a child.
    SetWindowPos(h, nullptr, w->rect.Left + dx, w->rect.Top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if ((s = StoredState(client))) s->arranging = false;
}

void Scroll(HWND client, int bar, int code) {
  SCROLLINFO si;
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  if (!GetScrollInfo(client, bar, &si)) return;
  int line = GetSystemMetrics(SM_CYCAPTION);
  int page = std::max(1, static_cast<int>(si.nPage));
  int pos = si.nPos;
  switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = si.nMin; break;
    case SB_BOTTOM: pos = si.nMax; break;
    // The position comes from SCROLLINFO because the scroll message itself carries just 16 bits of
    // it.
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_ENDSCROLL: MdiUpdateScrollBars(client); return;
    default: return;
  }
  // The last position still shows a full page: with a range of -100 to 699 and a page of 600 it is
  // 100. The inner max keeps the upper limit from falling below nMin, which std::clamp requires.
  pos = std::clamp(pos, si.nMin, std::max(si.nMin, si.nMax - page + 1));
  // Children move against the scroll position: going from 0 to 30 gives -30, which shifts them up
  // or left.
  int delta = si.nPos - pos;
  if (delta == 0) return;
  SetScrollPos(client, bar, pos, true);
  if (bar == SB_HORZ) ScrollChildren(client, delta, 0);
  else ScrollChildren(client, 0, delta);
  // An update resets the position to 0 and shifts the range to match, which would pull the bar
  // from under a thumb being dragged. It waits for SB_THUMBPOSITION or SB_ENDSCROLL.
  if (code != SB_THUMBTRACK) MdiUpdateScrollBars(client);
}

LRESULT CALLBACK_MdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_CREATE has run, so the cases below that read it test it first.
  MdiClientState* s = StoredState(hwnd);
  switch (msg) {
    case WM_CREATE: {
      auto* state = new MdiClientState;
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs && cs->lpCreateParams) {
        auto* ccs = static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams);
        state->idFirstChild = ccs->idFirstChild;
        state->windowMenu = ccs->hWindowMenu;
      }
      if (HWND frame = GetParent(hwnd)) state->frameTitle = GetWindowText(frame);
      // Stored before ShowScrollBar, which can resize the client area and so bring in messages
      // that look for the state.
      SetWindowLongPtr(hwnd, 0, reinterpret_cast<LPARAM>(state));
      // The bars show only while children reach outside the area.
      ShowScrollBar(hwnd, SB_BOTH, false);
      return 0;
    }
    case WM_NCDESTROY:
      delete s;
      // Cleared so that later lookups find null instead of the freed state.
      SetWindowLongPtr(hwnd, 0, 0);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_MDICREATE:
      if (!lParam) return 0;
      return reinterpret_cast<LRESULT>(CreateChild(hwnd, *reinterpret_cast<const MDICREATESTRUCT*>(lParam)));
    case WM_MDIDESTROY:
      if (HWND child = MdiChildOf(hwnd, reinterpret_cast<HWND>(wParam))) DestroyChild(hwnd, child);
      return 0;
    case WM_MDIACTIVATE:
      if (HWND child = MdiChildOf(hwnd, reinterpret_cast<HWND>(wParam))) BringChildForward(child);
      return 0;
    case WM_MDIGETACTIVE:
      if (!s) return 0;
      // Reports maximised just when the active child is the maximised one, not when some other
      // child is.
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = s->active && s->active == s->maximized;
      return reinterpret_cast<LRESULT>(s->active);
    case WM_MDINEXT: {
      if (!s) return 0;
      // A zero wParam starts from the active child; a handle that is not a child of this client
      // ends the command.
      HWND from = wParam ? MdiChildOf(hwnd, reinterpret_cast<HWND>(wParam)) : s->active;
      if (!from) return 0;
      // With A, B, C from the top, going forward raises B and sends A to the back, giving B, C, A.
      // Going back raises C, giving C, A, B, and needs no second move.
      HWND next = MdiNextChild(hwnd, from, lParam != 0);
      if (!next) return 0;
      BringChildForward(next);
      // Going forward sends the child that was left to the back, so that
      // repeating the command visits every child.
      if (!lParam && IsWindow(from))
        SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      return 0;
    }
    case WM_MDIMAXIMIZE:
      if (HWND child = MdiChildOf(hwnd, reinterpret_cast<HWND>(wParam))) ShowWindow(child, SW_SHOWMAXIMIZED);
      return 0;
    case WM_MDIRESTORE:
      // Sent as a system command, so the child's own procedure sees the request and can handle it.
      if (HWND child = MdiChildOf(hwnd, reinterpret_cast<HWND>(wParam)))
        SendMessage(child, WM_SYSCOMMAND, SC_RESTORE, 0);
      return 0;
    case WM_MDICASCADE:
      return Cascade(hwnd, static_cast<UINT>(wParam)) ? 1 : 0;
    case WM_MDITILE:
      return Tile(hwnd, static_cast<UINT>(wParam)) ? 1 : 0;
    case WM_MDIICONARRANGE:
      ArrangeIcons(hwnd);
      MdiUpdateScrollBars(hwnd);
      return 0;
    case WM_SETFOCUS:
      // With a minimised active child the focus stays on the client itself.
      if (s && s->active && IsWindow(s->active) && !IsIconic(s->active)) SetFocus(s->active);
      return 0;
    case WM_NCACTIVATE:
      if (s && s->active && IsWindow(s->active)) SendMessage(s->active, WM_NCACTIVATE, wParam, lParam);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PARENTNOTIFY:
      // A press on an inactive child activates it.
      if (LOWORD(wParam) == WM_LBUTTONDOWN && s) {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        HWND child = ChildWindowFromPoint(hwnd, p);
        // ChildWindowFromPoint returns the client itself where no child lies, hence the test
        // against hwnd.
        if (child && child != hwnd && child != s->active && MdiChildOf(hwnd, child)) BringChildForward(child);
      }
      return 0;
    case WM_SIZE:
      // The maximised child's rectangle is derived from the client area, so it has to follow each
      // change of size.
      if (s && s->maximized && IsWindow(s->maximized)) Place(s->maximized, MdiMaximizedRect(hwnd, s->maximized));
      MdiUpdateScrollBars(hwnd);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      Scroll(hwnd, msg == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

namespace user_internal {

WNDCLASS DescribeMdiClientClass() {
  WNDCLASS wc;
  wc.lpfnWndProc = &CALLBACK_MdiClientProc;
  // Room for the state pointer that StoredState reads from slot 0.
  wc.cbWndExtra = sizeof(MdiClientState*);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A class background given as a system colour is the colour index plus one, so that index 0
  // differs from no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_APPWORKSPACE + 1));
  return wc;
}

// A window counts as an MDI client when its class uses this window procedure; that is what allows
// slot 0 to be read as an MdiClientState. Other windows and unknown handles give null.
MdiClientState* MdiStateOf(HWND client) {
  Window* w = FromHandle(client);
  if (!w || !w->cls || w->cls->wc.lpfnWndProc != &CALLBACK_MdiClientProc) return nullptr;
  return StoredState(client);
}

HWND MdiClientOf(HWND child) {
  HWND parent = GetParent(child);
  return parent && MdiStateOf(parent) ? parent : nullptr;
}

// Accepts direct children only, so a control inside a child window gives null.
HWND MdiChildOf(HWND client, HWND hwnd) {
  if (!hwnd || !MdiStateOf(client) || GetParent(hwnd) != client) return nullptr;
  return hwnd;
}

// The outgoing child is told first, while the record still names it; then the record changes, and
// the new child gets the maximised state, the top place, the focus and its WM_MDIACTIVATE. A null
// child leaves the client without an active one.
void MdiActivate(HWND client, HWND child) {
  MdiClientState* s = MdiStateOf(client);
  if (!s) return;
  if (child && (!MdiChildOf(client, child) || !IsWindowEnabled(child))) return;
  HWND prev = s->active;
  // Messages sent below can lead back here for the same child before s->active has changed; the
  // second test ends that recursion.
  if (prev == child || (child && s->activating == child)) return;
  // Kept and put back at the end, so that a nested activation of a different child does not erase
  // the mark of the outer one.
  HWND outer = s->activating;
  s->activating = child;
  HWND top = GetAncestor(client, GA_ROOT);
  // Read before any message goes out. In an inactive frame the record and the stacking order
  // change, but the focus is left alone.
  bool frameActive = top && GetActiveWindow() == top;
  if (prev && IsWindow(prev)) {
    SendMessage(prev, WM_NCACTIVATE, 0, 0);
    SendMessage(prev, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(prev), reinterpret_cast<LPARAM>(child));
  }
  if (!(s = MdiStateOf(client))) return;
  // Set before the focus moves: the child's WM_SETFOCUS compares itself with s->active and would
  // otherwise start another activation.
  s->active = child;
  if (child && IsWindow(child)) {
    // The maximised state passes to the child that becomes active; one
    // that cannot take it has the others restored until one that can is
    // active again.
    HWND maxed = s->maximized;
    // Showing the new child maximised is enough for the hand-over, since ChildSized then records
    // it and restores the old one.
    bool takesIt = MdiCanMaximize(StyleOf(child));
    if (maxed && maxed != child && !IsZoomed(child)) {
      if (takesIt) {
        ShowWindow(child, SW_SHOWMAXIMIZED);
      } else if (IsWindow(maxed)) {
        s->maximizeOnReturn = true;
        ShowWindow(maxed, SW_SHOWNOACTIVATE);
      }
    } else if (!maxed && s->maximizeOnReturn && takesIt && !IsIconic(child)) {
      ShowWindow(child, SW_SHOWMAXIMIZED);
    }
    // SWP_NOACTIVATE keeps this move from activating the child a second time.
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (frameActive && IsWindow(child)) {
      SendMessage(child, WM_NCACTIVATE, 1, 0);
      // The client hands the focus on to the active child; when it has the
      // focus already, it is told again.
      if (GetFocus() == client) SendMessage(client, WM_SETFOCUS, reinterpret_cast<WPARAM>(client), 0);
      else SetFocus(client);
    }
    if (IsWindow(child))
      SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(prev), reinterpret_cast<LPARAM>(child));
  } else {
    // Without a child to activate there is nothing to return the maximised state to, so the
    // pending request ends here.
    s->maximizeOnReturn = false;
    if (frameActive && IsWindow(client)) SetFocus(client);
  }
  if ((s = MdiStateOf(client))) s->activating = outer;
}

// Both styles are required; a child with a maximise box but no sizing frame does not qualify.
bool MdiCanMaximize(DWORD style) { return (style & WS_MAXIMIZEBOX) && (style & WS_THICKFRAME); }

// Walks the stacking order in a circle from the given child and returns the first that is visible,
// enabled and free of skipStyles, or null if no other child fits.
HWND MdiNextChild(HWND client, HWND from, bool previous, DWORD skipStyles) {
  std::vector<HWND> kids = Children(client);
  auto at = std::find(kids.begin(), kids.end(), from);
  if (at == kids.end()) return nullptr;
  std::size_t n = kids.size();
  std::size_t start = static_cast<std::size_t>(at - kids.begin());
  for (std::size_t step = 1; step < n; ++step) {
    // With 4 children and start 1, forward visits 2, 3, 0 and backward 0, 3, 2. Adding n first
    // keeps the unsigned subtraction from wrapping.
    std::size_t i = previous ? (start + n - step) % n : (start + step) % n;
    DWORD style = StyleOf(kids[i]);
    if (!(style & WS_VISIBLE) || (style & WS_DISABLED) || (style & skipStyles)) continue;
    return kids[i];
  }
  return nullptr;
}

// The frame takes its title at once, as WM_SETTEXT would, but draws its
// caption with its next paint: a child shown maximised and then retitled,
// as a document window opening a file is, draws it once.
void MdiUpdateFrameCaption(HWND client) {
  MdiClientState* s = MdiStateOf(client);
  HWND frame = GetParent(client);
  if (!s || !frame) return;
  // A frame title of "Editor" and a maximised child called "notes" give "Editor - [notes]"; an
  // untitled child adds nothing.
  std::string title = s->frameTitle;
  if (s->maximized && IsWindow(s->maximized)) {
    std::string child = GetWindowText(s->maximized);
    if (!child.empty()) title += " - [" + child + "]";
  }
  Window* w = FromHandle(frame);
  // An unchanged title stops here, without a notification or a repaint.
  if (!w || w->text == title) return;
  w->text = std::move(title);
  NotifyBackend(w, ChangeText);
  // WS_CAPTION consists of two style bits, so both must be present; a plain border has just one of
  // them.
  if ((w->style & WS_CAPTION) == WS_CAPTION && IsWindowVisible(frame)) {
    w->framePending = true;
    Globals().paintPending = true;
  }
}

void MdiUpdateScrollBars(HWND client) {
  MdiClientState* s = MdiStateOf(client);
  if (!s || s->arranging) return;
  // Changing a bar can resize the client, whose WM_SIZE calls this function again; the flag makes
  // that nested call return.
  s->arranging = true;
  // Showing one bar narrows the area, which may call for the other.
  for (int pass = 0; pass < 2; ++pass) {
    RECT area = ClientArea(client);
    RECT extent = area;
    // A maximised child's frame lies outside the client on purpose and would bring up both bars if
    // it counted, so the extent stays equal to the area.
    if (!s->maximized) {
      for (HWND h : Children(client)) {
        Window* w = FromHandle(h);
        if (w && (w->style & WS_VISIBLE)) UnionRect(&extent, &extent, &w->rect);
      }
    }
    for (int bar : {SB_HORZ, SB_VERT}) {
      bool horz = bar == SB_HORZ;
      SCROLLINFO si;
      si.cbSize = sizeof si;
      si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      // An area 800 wide with a child from -50 to 900 gives a range of -50 to 899 and a page of
      // 800. The current view is position 0, because children are moved rather than the origin.
      si.nMin = horz ? extent.Left : extent.Top;
      si.nMax = (horz ? extent.Right : extent.Bottom) - 1;
      si.nPage = static_cast<UINT>(horz ? area.Right - area.Left : area.Bottom - area.Top);
      si.nPos = 0;
      SetScrollInfo(client, bar, &si, true);
    }
    // The client is gone, and with it the flag that would need clearing.
    if (!(s = MdiStateOf(client))) return;
  }
  s->arranging = false;
}

// Puts the icon in the first slot that no other icon fills exactly; an icon dragged off its slot
// leaves that slot free.
void MdiPlaceIcon(HWND client, HWND child) {
  std::vector<RECT> taken;
  for (HWND h : Children(client)) {
    if (h == child) continue;
    DWORD style = StyleOf(h);
    if (!(style & WS_VISIBLE) || !(style & WS_MINIMIZE)) continue;
    Window* w = FromHandle(h);
    if (w) taken.push_back(w->rect);
  }
  RECT area = ClientArea(client);
  // Each other icon can match one slot at most, so with 3 of them a free slot turns up by i = 3.
  for (int i = 0;; ++i) {
    RECT slot = IconSlot(area, i);
    bool used = std::any_of(taken.begin(), taken.end(), [&](const RECT& r) { return EqualRect(&r, &slot); });
    if (!used) {
      Place(child, slot);
      return;
    }
  }
}

RECT MdiMaximizedRect(HWND client, HWND child) {
  RECT r = ClientArea(client);
  Window* w = FromHandle(child);
  // Grows the client area by the child's frame: with 4 pixel borders and a 20 pixel caption, 800
  // by 600 becomes (-4, -24) to (804, 604).
  if (w) AdjustWindowRectEx(&r, w->style & ~static_cast<DWORD>(WS_MINIMIZE), false, w->exStyle);
  return r;
}

}  // namespace user_internal

HWND CreateMDIWindow(std::string_view className, std::string_view windowName, DWORD style, int x, int y,
                     int width, int height, HWND client, HINSTANCE instance, LPARAM lParam) {
  if (!MdiStateOf(client)) return nullptr;
  // A string_view need not end in a null character, so the names are copied. The copies outlive
  // the SendMessage below, which returns after the child has been created.
  std::string cls(className), title(windowName);
  MDICREATESTRUCT mcs;
  mcs.szClass = cls.c_str();
  mcs.szTitle = title.c_str();
  mcs.hOwner = instance;
  mcs.x = x;
  mcs.y = y;
  mcs.cx = width;
  mcs.cy = height;
  mcs.style = style;
  mcs.lParam = lParam;
  return reinterpret_cast<HWND>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}

}  // namespace platform
