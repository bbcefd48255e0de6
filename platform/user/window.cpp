// The window tree: classes, creation and destruction in the platform's
// message order, relations, window data and coordinate mapping.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/system_classes.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"

namespace platform {

using namespace user_internal;

namespace {

// Keeps the window tree and sends its messages in order. Globals() owns each window by handle; a
// child is also listed in its parent's children and a top-level window in topLevels, both front to
// back, while message-only windows are in neither list. A message runs a window procedure that may
// destroy windows, so code that continues after SendMessage looks the handle up again before
// touching the Window. Destroyed windows go to a graveyard, so pointers still on the stack stay
// valid until FreeDestroyedWindows. Class names are folded to lower case here, which makes their
// lookup case-insensitive.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::shared_ptr<WindowClass> FindClass(std::string_view name) {
  auto& classes = Globals().classes;
  auto it = classes.find(Lower(name));
  if (it != classes.end()) return it->second;
  // Built-in classes are registered on first use of their names.
  if (!RegisterSystemClass(name)) return nullptr;
  // Registration changes the map, so the earlier iterator cannot be used and the name is looked up
  // afresh.
  it = classes.find(Lower(name));
  return it == classes.end() ? nullptr : it->second;
}

// Destroyed windows stay allocated until no procedure can still be running on
// them; the loop frees them when it is entered from the top.
std::vector<std::unique_ptr<Window>>& Graveyard() {
  static std::vector<std::unique_ptr<Window>> graveyard;
  return graveyard;
}

// topLevels holds the top-most windows first and the others after them, and a window is placed
// only within its own band. With two top-most and two ordinary windows listed, an ordinary one
// goes to index 2 at the top or 4 at the bottom, and a top-most one to 0 or 2.
void InsertTopLevel(Window* w, bool atTop) {
  auto& list = Globals().topLevels;
  bool topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
  auto pos = list.begin();
  if (!topmost) {
    pos = std::find_if(list.begin(), list.end(),
                       [](Window* o) { return (o->exStyle & WS_EX_TOPMOST) == 0; });
  }
  if (!atTop) {
    pos = topmost ? std::find_if(list.begin(), list.end(),
                                 [](Window* o) { return (o->exStyle & WS_EX_TOPMOST) == 0; })
                  : list.end();
  }
  list.insert(pos, w);
}

// Sends WM_DESTROY to the window first and then down through its children, which still exist while
// their parent handles it.
void SendDestroy(Window* w) {
  HWND h = w->handle;
  SendMessage(h, WM_DESTROY, 0, 0);
  Window* again = FromHandle(h);
  if (!again) return;
  // Handles are copied because a child's handler may change the list of children or destroy a
  // sibling.
  std::vector<HWND> kids;
  for (Window* c : again->children) kids.push_back(c->handle);
  for (HWND k : kids) {
    if (Window* c = FromHandle(k)) {
      // Marked so that a DestroyWindow on this child from within a handler returns false and does
      // not start a second teardown.
      c->destroying = true;
      SendDestroy(c);
    }
  }
}

// Works from the bottom up: the children are freed before their parent receives WM_NCDESTROY, the
// last message sent to it here.
void SendNcDestroyAndFree(Window* w) {
  std::vector<HWND> kids;
  for (Window* c : w->children) kids.push_back(c->handle);
  for (HWND k : kids) {
    if (Window* c = FromHandle(k)) SendNcDestroyAndFree(c);
  }
  HWND h = w->handle;
  SendMessage(h, WM_NCDESTROY, 0, 0);
  w = FromHandle(h);
  if (!w) return;
  // Timers and queued messages refer to the window by its handle, so they are dropped while it is
  // still registered; otherwise they could come due for a dead window.
  KillWindowTimers(h);
  PurgeWindowMessages(h);
  WindowDestroyedCaret(h);
  WindowDestroyedInput(w);
  State& g = Globals();
  if (w->parent) {
    auto& sib = w->parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
  } else {
    RemoveFromZOrder(w);
    if (g.backend) g.backend->TopLevelDestroyed(h);
    // The swap releases the pixels at once, although the Window itself may stay in the graveyard
    // for some time.
    StorePixels().swap(w->store);
    w->storeWidth = w->storeHeight = 0;
    RetargetDCs(w);
  }
  // Owners are raw pointers, so links to this window are cleared before its memory can be freed.
  for (auto& [key, other] : g.windows) {
    if (other->owner == w) other->owner = nullptr;
  }
  // Lets UnregisterClass succeed once the last window of the class is gone.
  if (w->cls) --w->cls->windows;
  auto it = g.windows.find(reinterpret_cast<std::uintptr_t>(h));
  // Ownership moves to the graveyard before the map entry is erased; erasing first would free the
  // window under callers that still hold w.
  Graveyard().push_back(std::move(it->second));
  g.windows.erase(it);
  g.byHandle.Erase(reinterpret_cast<std::uintptr_t>(h));
}

}  // namespace

namespace user_internal {

State& MakeGlobals() {
  static State state;
  return state;
}

// Must be called only when no window procedure is on the stack, because pointers to destroyed
// windows dangle afterwards.
void FreeDestroyedWindows() { Graveyard().clear(); }

// Follows parents and not owners, so an owned popup is its own top-level window. Null gives null.
Window* TopLevelOf(Window* w) {
  while (w && w->parent) w = w->parent;
  return w;
}

bool IsTopLevel(const Window* w) { return w && !w->parent && w != &Globals().desktop; }

// A window with WS_VISIBLE under a hidden parent is not visible. Null yields true, so the caller
// checks for it first.
bool IsVisibleChain(const Window* w) {
  for (; w; w = w->parent) {
    if (!(w->style & WS_VISIBLE)) return false;
  }
  return true;
}

// Adds up, level by level, the child's place in its parent's client area and that area's inset in
// the parent. A child at (10, 10) in a top-level window whose client area starts at (4, 23) gives
// (14, 33), measured from the window's corner and not from its client area.
POINT OriginInTopLevel(const Window* w) {
  POINT p;
  while (w->parent) {
    p.X += w->rect.Left + w->parent->client.Left;
    p.Y += w->rect.Top + w->parent->client.Top;
    w = w->parent;
  }
  return p;
}

// A top-level rect is already in screen coordinates; a child's is relative to its parent's client
// area, so this and ScreenClientRect call each other up the tree. A child at (10, 10) whose
// parent's client area starts at (24, 43) on the screen lands at (34, 53).
RECT ScreenRect(const Window* w) {
  if (!w->parent) return w->rect;
  RECT pc = ScreenClientRect(w->parent);
  RECT r = w->rect;
  OffsetRect(&r, pc.Left, pc.Top);
  return r;
}

// The client rectangle is stored relative to the window's own corner, borders included.
RECT ScreenClientRect(const Window* w) {
  RECT r = ScreenRect(w);
  return RECT{r.Left + w->client.Left, r.Top + w->client.Top, r.Left + w->client.Right,
              r.Top + w->client.Bottom};
}

bool NeverActivates(const Window* w) {
  return (w->style & WS_CHILD) || (w->exStyle & WS_EX_NOACTIVATE);
}

void NotifyBackend(Window* w, unsigned changes) {
  State& g = Globals();
  // The created flag holds changes back until the window is ready for the backend, so none is
  // reported before TopLevelCreated.
  if (g.backend && IsTopLevel(w) && w->created) g.backend->TopLevelChanged(w->handle, changes);
}

void RemoveFromZOrder(Window* w) {
  auto& list = Globals().topLevels;
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

// Recomputes the client rectangle through WM_NCCALCSIZE.
void RecalcClient(Window* w, const RECT& oldRect) {
  NCCALCSIZE_PARAMS params;
  // The message carries the new window rectangle, the old one and the old client area, all in the
  // coordinates of the window's rect. The procedure turns the first into the new client area.
  params.rgrc[0] = w->rect;
  params.rgrc[1] = oldRect;
  params.rgrc[2] = w->client;
  OffsetRect(&params.rgrc[2], oldRect.Left, oldRect.Top);
  HWND h = w->handle;
  SendMessage(h, WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params));
  if (!(w = FromHandle(h))) return;
  RECT c = params.rgrc[0];
  // The answer goes back to being relative to the window's corner, as client is stored.
  OffsetRect(&c, -w->rect.Left, -w->rect.Top);
  int width = w->rect.Right - w->rect.Left;
  int height = w->rect.Bottom - w->rect.Top;
  // A procedure may return anything, so the result is forced inside the window with its edges in
  // order: in a window 100 wide, Left 120 and Right 90 both become 100. This needs a window rect
  // of no negative size.
  c.Left = std::clamp(c.Left, 0, width);
  c.Top = std::clamp(c.Top, 0, height);
  c.Right = std::clamp(c.Right, c.Left, width);
  c.Bottom = std::clamp(c.Bottom, c.Top, height);
  w->client = c;
}

void PlaceInZOrder(Window* w, HWND after) {
  if (w->messageOnly) return;
  if (w->parent) {
    auto& sib = w->parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
    auto pos = sib.begin();
    // Children have no top-most band: any marker other than HWND_BOTTOM, or a window that is not a
    // sibling, puts the child in front.
    if (after == HWND_BOTTOM) {
      pos = sib.end();
    } else if (Window* a = FromHandle(after); a && a->parent == w->parent && after != HWND_TOP &&
                                              after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
      pos = std::find(sib.begin(), sib.end(), a) + 1;
    }
    sib.insert(pos, w);
    return;
  }
  auto& list = Globals().topLevels;
  // The flag changes before the insertion, as it decides which band the window belongs to.
  if (after == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
  if (after == HWND_NOTOPMOST) w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
  RemoveFromZOrder(w);
  Window* a = (after == HWND_TOP || after == HWND_BOTTOM || after == HWND_TOPMOST ||
               after == HWND_NOTOPMOST)
                  ? nullptr
                  : FromHandle(after);
  // The window goes right behind the given one only if both are in the same band. Otherwise it
  // goes to the top of its own band, so the bands stay apart.
  if (a && !a->parent && a != &Globals().desktop &&
      ((a->exStyle ^ w->exStyle) & WS_EX_TOPMOST) == 0) {
    list.insert(std::find(list.begin(), list.end(), a) + 1, w);
  } else {
    InsertTopLevel(w, after != HWND_BOTTOM);
  }
  // Owned windows stay above their owner.
  std::vector<Window*> owned;
  for (Window* o : list) {
    if (o != w && o->owner == w && (o->exStyle & WS_EX_TOPMOST) == (w->exStyle & WS_EX_TOPMOST))
      owned.push_back(o);
  }
  // The owned windows are taken out first and then put back in front of w in their old order: A,
  // w, O1, O2 becomes A, O1, O2, w.
  for (Window* o : owned) RemoveFromZOrder(o);
  auto pos = std::find(list.begin(), list.end(), w);
  list.insert(pos, owned.begin(), owned.end());
}

}  // namespace user_internal

// Returns 0 for an empty name, a missing procedure or a name already registered in any letter
// case. The description is copied, so the caller may reuse its record for another class.
ATOM RegisterClass(const WNDCLASS& wc) {
  State& g = Globals();
  if (wc.lpszClassName.empty() || !wc.lpfnWndProc) return 0;
  std::string key = Lower(wc.lpszClassName);
  if (g.classes.count(key)) return 0;
  auto cls = std::make_shared<WindowClass>();
  cls->atom = g.nextAtom++;
  cls->wc = wc;
  cls->extra.assign(static_cast<std::size_t>(std::max(0, wc.cbClsExtra)), 0);
  g.classes.emplace(key, cls);
  return cls->atom;
}

bool UnregisterClass(std::string_view name, HINSTANCE) {
  State& g = Globals();
  auto it = g.classes.find(Lower(name));
  // A class with live windows stays registered; the count covers windows from creation until they
  // are freed.
  if (it == g.classes.end() || it->second->windows > 0) return false;
  g.classes.erase(it);
  return true;
}

bool GetClassInfo(HINSTANCE, std::string_view name, WNDCLASS* out) {
  // Asking about a built-in class registers it as a side effect.
  auto cls = FindClass(name);
  if (!cls || !out) return false;
  *out = cls->wc;
  return true;
}

// Gives the name as it was registered, which may differ in case from the one passed to
// CreateWindowEx.
std::string GetClassName(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w && w->cls ? w->cls->wc.lpszClassName : std::string();
}

std::uintptr_t GetClassLongPtr(HWND hwnd, int index) {
  Window* w = FromHandle(hwnd);
  if (!w || !w->cls) return 0;
  const WNDCLASS& wc = w->cls->wc;
  switch (index) {
    case GCL_STYLE: return wc.style;
    case GCLP_HCURSOR: return reinterpret_cast<std::uintptr_t>(wc.hCursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<std::uintptr_t>(wc.hbrBackground);
    default: return 0;
  }
}

// The class record is shared, so a change applies to all windows of the class. A result of 0 can
// be the old value as well as a failure.
std::uintptr_t SetClassLongPtr(HWND hwnd, int index, std::uintptr_t value) {
  Window* w = FromHandle(hwnd);
  if (!w || !w->cls) return 0;
  std::uintptr_t old = GetClassLongPtr(hwnd, index);
  WNDCLASS& wc = w->cls->wc;
  switch (index) {
    case GCL_STYLE: wc.style = static_cast<UINT>(value); break;
    case GCLP_HCURSOR: wc.hCursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HBRBACKGROUND: wc.hbrBackground = reinterpret_cast<HBRUSH>(value); break;
    default: return 0;
  }
  return old;
}

// Enters the window in the tree while it is still hidden, so its procedure can use the handle from
// the first message on. Then come WM_GETMINMAXINFO for a window without a parent, WM_NCCREATE,
// WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE and the notice to the parent, with showing last. Null
// comes back if the window is refused or destroyed on the way.
HWND CreateWindowEx(DWORD exStyle, std::string_view className, std::string_view windowName,
                    DWORD style, int x, int y, int width, int height, HWND parentHandle,
                    std::intptr_t menuOrId, HINSTANCE instance, void* param) {
  State& g = Globals();
  auto cls = FindClass(className);
  if (!cls) return nullptr;
  // HWND_MESSAGE is a marker and not a window, so it is sorted out before the parent is looked up.
  bool messageOnly = parentHandle == HWND_MESSAGE;
  Window* parent = messageOnly ? nullptr : FromHandle(parentHandle);
  if (parent == &g.desktop) parent = nullptr;
  // A stale parent makes the call fail; without this test the window would quietly become an
  // unowned one.
  if (parentHandle && !messageOnly && !parent) return nullptr;
  if ((style & WS_CHILD) && !parent) return nullptr;

  auto owned = std::make_unique<Window>();
  Window* w = owned.get();
  w->handle = reinterpret_cast<HWND>(g.nextHandle);
  // Handles are counted up and not taken from addresses, so a new window does not inherit the
  // handle of a destroyed one.
  g.nextHandle += 4;
  w->cls = cls;
  w->proc = cls->wc.lpfnWndProc;
  w->exStyle = exStyle;
  w->instance = instance;
  w->messageOnly = messageOnly;
  w->extra.assign(static_cast<std::size_t>(std::max(0, cls->wc.cbWndExtra)), 0);
  bool visible = (style & WS_VISIBLE) != 0;
  // WS_VISIBLE is held back so that ShowWindow at the end makes the actual change from hidden to
  // shown.
  w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
  if (!(style & (WS_CHILD | WS_POPUP))) {
    // Overlapped windows always have a caption and clip their siblings.
    w->style |= WS_CAPTION | WS_CLIPSIBLINGS;
    w->exStyle |= WS_EX_WINDOWEDGE;
  }
  if (exStyle & WS_EX_LAYERED) w->layered.layered = true;
  if (style & WS_CHILD) {
    w->parent = parent;
    w->id = menuOrId;
  } else if (parent) {
    // A control given as the parent of a popup is replaced by its top-level window, which becomes
    // the owner.
    w->owner = TopLevelOf(parent);
  }
  // A default x makes the passed y irrelevant, and a default width does the same to the height.
  if (x == CW_USEDEFAULT) {
    x = 0;
    y = 0;
    if (!(style & WS_CHILD)) x = y = 40;
  }
  if (width == CW_USEDEFAULT) {
    width = (style & WS_CHILD) ? 0 : 640;
    height = (style & WS_CHILD) ? 0 : 480;
  }
  w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
  w->client = RECT{0, 0, w->rect.Right - w->rect.Left, w->rect.Bottom - w->rect.Top};
  // Counted before the first message, so that a failed creation, which ends in DestroyWindow,
  // takes off what was added.
  ++cls->windows;
  HWND h = w->handle;
  g.windows.emplace(reinterpret_cast<std::uintptr_t>(h), std::move(owned));
  g.byHandle.Insert(reinterpret_cast<std::uintptr_t>(h), w);
  if (w->parent) {
    // A new child goes behind its older siblings, whereas a new top-level window goes in front of
    // its band.
    w->parent->children.push_back(w);
  } else if (!messageOnly) {
    InsertTopLevel(w, true);
  }

  // A string_view need not end in a NUL, and CREATESTRUCT needs C strings that last through both
  // creation messages.
  std::string name(windowName);
  std::string clsName(className);
  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hwndParent = parentHandle;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  // The record shows the style as the caller asked for it, WS_VISIBLE included, although w->style
  // does not have that bit yet.
  cs.style = style;
  cs.lpszName = name.c_str();
  cs.lpszClass = clsName.c_str();
  cs.dwExStyle = exStyle;

  if (!w->parent) {
    MINMAXINFO mmi;
    SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  }
  if (!FromHandle(h)) return nullptr;
  // WM_NCCREATE refuses with 0, while WM_CREATE further down refuses only with -1.
  if (!SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(h);
    return nullptr;
  }
  if (!(w = FromHandle(h))) return nullptr;
  RecalcClient(w, w->rect);
  if (!(w = FromHandle(h))) return nullptr;
  // Set before the backend hears of the window, since NotifyBackend stays silent without it.
  w->created = true;
  if (!w->parent && !messageOnly) {
    ResizeStore(w);
    if (g.backend) g.backend->TopLevelCreated(h);
  }
  if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  if (!(w = FromHandle(h))) return nullptr;
  SendMessage(h, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(w->client.Right - w->client.Left, w->client.Bottom - w->client.Top));
  if (!(w = FromHandle(h))) return nullptr;
  // The position is that of the client area: a child at (10, 40) with a client inset of 2 reports
  // (12, 42).
  SendMessage(h, WM_MOVE, 0, MAKELPARAM(w->rect.Left + w->client.Left, w->rect.Top + w->client.Top));
  if (!(w = FromHandle(h))) return nullptr;
  if (w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
    SendMessage(w->parent->handle, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<int>(w->id)),
                reinterpret_cast<LPARAM>(h));
  }
  if (!(w = FromHandle(h))) return nullptr;
  if (visible && !messageOnly) ShowWindow(h, SW_SHOW);
  return FromHandle(h) ? h : nullptr;
}

// Returns true also when a handler has finished the destruction midway, because the window is gone
// either way. It returns false for a stale handle, the desktop, or a window already being
// destroyed, which stops handlers from re-entering.
bool DestroyWindow(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  State& g = Globals();
  if (!w || w == &g.desktop || w->destroying) return false;
  w->destroying = true;
  if (!w->parent) {
    // Owned windows go before their owner. Their handles are gathered first, because each
    // destruction erases entries from the map being walked.
    std::vector<HWND> owned;
    for (auto& [key, other] : g.windows) {
      if (other->owner == w) owned.push_back(other->handle);
    }
    for (HWND o : owned) DestroyWindow(o);
  }
  if ((w = FromHandle(hwnd)) && (w->style & WS_VISIBLE)) {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!(w = FromHandle(hwnd))) return true;
  // Focus and activation have to leave the window before WM_DESTROY; this can run other
  // procedures, hence the lookup after it.
  WindowHiddenOrDestroyed(w);
  if (!(w = FromHandle(hwnd))) return true;
  if (w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
    SendMessage(w->parent->handle, WM_PARENTNOTIFY,
                MAKEWPARAM(WM_DESTROY, static_cast<int>(w->id)), reinterpret_cast<LPARAM>(hwnd));
  }
  if (!(w = FromHandle(hwnd))) return true;
  // Two passes over the subtree: a frame with one child sees WM_DESTROY at the frame, then at the
  // child, then WM_NCDESTROY at the child, then at the frame.
  SendDestroy(w);
  if (!(w = FromHandle(hwnd))) return true;
  SendNcDestroyAndFree(w);
  return true;
}

bool IsWindow(HWND hwnd) { return FromHandle(hwnd) != nullptr; }

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

// The same name in any letter case gives the same number for the life of the process; an empty
// name gives 0.
UINT RegisterWindowMessage(std::string_view name) {
  State& g = Globals();
  if (name.empty()) return 0;
  std::string key = Lower(name);
  auto it = g.registeredMessages.find(key);
  if (it != g.registeredMessages.end()) return it->second;
  UINT id = g.nextMessage++;
  g.registeredMessages.emplace(key, id);
  return id;
}

// Negative indexes select fixed fields, and others are byte offsets into the extra bytes the class
// asked for. A result of 0 may be a stored value or a failure.
LPARAM GetWindowLongPtr(HWND hwnd, int index) {
  Window* w = FromHandle(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LPARAM>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LPARAM>(w->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LPARAM>(w->parent ? w->parent->handle
                                                : (w->owner ? w->owner->handle : nullptr));
    case GWL_STYLE: return static_cast<LPARAM>(w->style);
    case GWL_EXSTYLE: return static_cast<LPARAM>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    case GWLP_ID: return w->id;
    default: break;
  }
  // The whole value must fit: with 16 extra bytes and an 8-byte LPARAM, offset 8 is accepted and
  // offset 9 is not.
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(LPARAM) > w->extra.size()) return 0;
  LPARAM v;
  // Copied bytewise, as the offset need not be aligned.
  std::memcpy(&v, w->extra.data() + index, sizeof v);
  return v;
}

LPARAM SetWindowLongPtr(HWND hwnd, int index, LPARAM value) {
  Window* w = FromHandle(hwnd);
  if (!w) return 0;
  LPARAM old = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_USERDATA: w->userData = value; return old;
    case GWLP_ID: w->id = value; return old;
    case GWLP_HWNDPARENT:
      // This index sets the owner and leaves the parent alone, so for a child it has no effect;
      // SetParent moves children.
      if (!w->parent) {
        Window* o = FromHandle(reinterpret_cast<HWND>(value));
        w->owner = o && o != &Globals().desktop ? TopLevelOf(o) : nullptr;
      }
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      STYLESTRUCT ss;
      ss.styleOld = static_cast<DWORD>(old);
      ss.styleNew = static_cast<DWORD>(value);
      // The procedure may edit styleNew in the record, so the style is stored from there and not
      // from value.
      SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      if (!(w = FromHandle(hwnd))) return old;
      if (index == GWL_STYLE) {
        w->style = ss.styleNew;
        Globals().paintPending = true;
      } else {
        // The top-most state changes only through SetWindowPos.
        w->exStyle = (ss.styleNew & ~static_cast<DWORD>(WS_EX_TOPMOST)) |
                     (w->exStyle & WS_EX_TOPMOST);
        bool layered = (w->exStyle & WS_EX_LAYERED) != 0;
        if (layered != w->layered.layered) {
          // Switching layering on or off resets its attributes to their defaults, so old settings
          // do not return later.
          w->layered = LayeredInfo{};
          w->layered.layered = layered;
          NotifyBackend(w, ChangeLayered);
        }
      }
      SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      if ((w = FromHandle(hwnd))) NotifyBackend(w, ChangeStyle);
      return old;
    }
    default: break;
  }
  if (index < 0 || static_cast<std::size_t>(index) + sizeof(LPARAM) > w->extra.size()) return 0;
  std::memcpy(w->extra.data() + index, &value, sizeof value);
  return old;
}

namespace {

// Property names are compared exactly, unlike class names. A missing one gives the end iterator.
std::vector<std::pair<std::string, void*>>::iterator FindProp(Window* w, std::string_view name) {
  return std::find_if(w->props.begin(), w->props.end(),
                      [name](const auto& prop) { return std::string_view(prop.first) == name; });
}

}  // namespace

// Replaces the value of an existing name. The pointer is stored as given and not owned, so the
// caller frees the data, usually after RemoveProp returns it.
bool SetProp(HWND hwnd, std::string_view name, void* data) {
  Window* w = FromHandle(hwnd);
  if (!w) return false;
  if (auto it = FindProp(w, name); it != w->props.end()) {
    it->second = data;
  } else {
    w->props.emplace_back(std::string(name), data);
  }
  return true;
}

void* GetProp(HWND hwnd, std::string_view name) {
  Window* w = FromHandle(hwnd);
  if (!w) return nullptr;
  auto it = FindProp(w, name);
  return it == w->props.end() ? nullptr : it->second;
}

void* RemoveProp(HWND hwnd, std::string_view name) {
  Window* w = FromHandle(hwnd);
  if (!w) return nullptr;
  auto it = FindProp(w, name);
  if (it == w->props.end()) return nullptr;
  void* v = it->second;
  w->props.erase(it);
  return v;
}

bool SetWindowText(HWND hwnd, std::string_view text) {
  // The message passes a C string, and the view may lack the closing NUL.
  std::string copy(text);
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str())) != 0;
}

std::string GetWindowText(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  if (!w) return {};
  int len = static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
  // One byte more than the length leaves room for the NUL. The buffer is then cut to what the
  // procedure reports, held between 0 and len.
  std::string buf(static_cast<std::size_t>(len) + 1, '\0');
  int got = static_cast<int>(SendMessage(hwnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data())));
  buf.resize(static_cast<std::size_t>(std::clamp(got, 0, len)));
  return buf;
}

int GetWindowTextLength(HWND hwnd) {
  return FromHandle(hwnd) ? static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

// The desktop record is filled on the first call, with a non-null handle as the sign that it is
// done. It is not in topLevels itself.
HWND GetDesktopWindow() {
  State& g = Globals();
  if (!g.desktop.handle) {
    g.desktop.handle = reinterpret_cast<HWND>(std::uintptr_t{0x10004});
    g.desktop.style = WS_VISIBLE | WS_CLIPCHILDREN;
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    g.desktop.rect = RECT{0, 0, w, h};
    g.desktop.client = g.desktop.rect;
  }
  return g.desktop.handle;
}

// The owner is returned only for a popup; an owned overlapped window reports null.
HWND GetParent(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  if (!w || w == &Globals().desktop) return nullptr;
  if (w->parent) return w->parent->handle;
  if ((w->style & WS_POPUP) && w->owner) return w->owner->handle;
  return nullptr;
}

// Returns the old parent, or the desktop for a window that was top-level, and null when the move
// is refused.
HWND SetParent(HWND child, HWND newParent) {
  Window* w = FromHandle(child);
  State& g = Globals();
  if (!w || w == &g.desktop) return nullptr;
  Window* p = FromHandle(newParent);
  if (p == &g.desktop) p = nullptr;
  // Null and the desktop both ask for a top-level window; any other handle must name a live one.
  if (newParent && !p && newParent != GetDesktopWindow()) return nullptr;
  // A window cannot move under itself or a descendant, as the loop would keep walks up the parents
  // from ending.
  for (Window* a = p; a; a = a->parent) {
    if (a == w) return nullptr;
  }
  Window* old = w->parent;
  HWND oldHandle = old ? old->handle : GetDesktopWindow();
  if (old == p) return oldHandle;
  Window* oldTop = TopLevelOf(w);
  bool visible = (w->style & WS_VISIBLE) != 0;
  if (visible) {
    if (old) {
      // The vacated area is invalidated while the old link still tells where it was; the offset
      // turns client coordinates into the old parent's window coordinates.
      Region area(w->rect);
      area.offset(old->client.Left, old->client.Top);
      InvalidateWindowArea(old, &area, true, false, true);
    }
  }
  if (old) {
    auto& sib = old->children;
    sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
  } else {
    RemoveFromZOrder(w);
    if (g.backend && w->created) g.backend->TopLevelDestroyed(child);
    // The pixel store belongs to top-level windows, so it is dropped here and made anew by
    // ResizeStore when a child becomes top-level.
    StorePixels().swap(w->store);
    w->storeWidth = w->storeHeight = 0;
  }
  w->parent = p;
  w->owner = nullptr;
  g.paintPending = true;
  if (p) {
    // Unlike a newly created child, a moved one goes in front of its new siblings.
    p->children.insert(p->children.begin(), w);
  } else {
    InsertTopLevel(w, true);
    ResizeStore(w);
    if (g.backend && w->created) g.backend->TopLevelCreated(child);
  }
  // A window that changes parent must not keep focus or activation it can no
  // longer hold; moved within its top-level window it still holds them.
  if (!p || TopLevelOf(w) != oldTop) WindowHiddenOrDestroyed(w);
  if ((w = FromHandle(child)) && visible) {
    InvalidateWindowArea(w, nullptr, true, true, true);
    if (!w->parent) NotifyBackend(w, ChangeShown | ChangeBounds | ChangeZOrder);
  }
  return oldHandle;
}

// GA_PARENT differs from GetParent: it ignores owners and gives the desktop for a top-level
// window.
HWND GetAncestor(HWND hwnd, UINT flags) {
  Window* w = FromHandle(hwnd);
  if (!w || w == &Globals().desktop) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent ? w->parent->handle : GetDesktopWindow();
    case GA_ROOT: return TopLevelOf(w)->handle;
    case GA_ROOTOWNER: {
      Window* t = TopLevelOf(w);
      while (t->owner) t = t->owner;
      return t->handle;
    }
    default: return nullptr;
  }
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = FromHandle(hwnd);
  if (!w) return nullptr;
  const std::vector<Window*>& sib = w->parent ? w->parent->children : Globals().topLevels;
  // The desktop and message-only windows are in no list, so the search ends at end() and they have
  // no next or previous window.
  auto it = std::find(sib.begin(), sib.end(), w);
  switch (relation) {
    case GW_CHILD: {
      const auto& kids = w == &Globals().desktop ? Globals().topLevels : w->children;
      return kids.empty() ? nullptr : kids.front()->handle;
    }
    case GW_OWNER: return w->owner ? w->owner->handle : nullptr;
    case GW_HWNDFIRST: return sib.empty() ? nullptr : sib.front()->handle;
    case GW_HWNDLAST: return sib.empty() ? nullptr : sib.back()->handle;
    case GW_HWNDNEXT: return it == sib.end() || it + 1 == sib.end() ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV: return it == sib.end() || it == sib.begin() ? nullptr : (*(it - 1))->handle;
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND parent) {
  if (!parent) parent = GetDesktopWindow();
  return GetWindow(parent, GW_CHILD);
}

// A window is not its own child, and owned windows do not count, because only parent links are
// followed.
bool IsChild(HWND parent, HWND hwnd) {
  Window* p = FromHandle(parent);
  Window* w = FromHandle(hwnd);
  if (!p || !w) return false;
  for (Window* a = w->parent; a; a = a->parent) {
    if (a == p) return true;
  }
  return false;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w && w->parent ? static_cast<int>(w->id) : 0;
}

// Looks at direct children only; of several with the same id, the front one is returned.
HWND GetDlgItem(HWND parent, int id) {
  Window* p = FromHandle(parent);
  if (!p) return nullptr;
  for (Window* c : p->children) {
    if (c->id == id) return c->handle;
  }
  return nullptr;
}

bool IsWindowVisible(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w && IsVisibleChain(w);
}

bool IsWindowEnabled(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w && !(w->style & WS_DISABLED);
}

// Returns whether the window was disabled before, not whether the call succeeded. If the state is
// already as asked, no message is sent.
bool EnableWindow(HWND hwnd, bool enable) {
  Window* w = FromHandle(hwnd);
  if (!w) return false;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (wasDisabled == !enable) return wasDisabled;
  if (!enable) {
    // The platform cancels the window's modes (capture, drags) before it
    // stops taking input.
    SendMessage(hwnd, WM_CANCELMODE, 0, 0);
    if (!(w = FromHandle(hwnd))) return wasDisabled;
  }
  if (enable) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
  } else {
    w->style |= WS_DISABLED;
    // The focus is dropped when a descendant holds it too, since keys must not go on reaching a
    // control inside a disabled window.
    if (GetFocus() == hwnd || IsChild(hwnd, GetFocus())) SetFocus(nullptr);
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

bool IsIconic(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w && w->minimized;
}

bool IsZoomed(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w && w->maximized;
}

bool GetWindowRect(HWND hwnd, RECT* out) {
  Window* w = FromHandle(hwnd);
  if (!w || !out) return false;
  *out = ScreenRect(w);
  return true;
}

bool GetClientRect(HWND hwnd, RECT* out) {
  Window* w = FromHandle(hwnd);
  if (!w || !out) return false;
  *out = RECT{0, 0, w->client.Right - w->client.Left, w->client.Bottom - w->client.Top};
  return true;
}

bool ClientToScreen(HWND hwnd, POINT* p) {
  Window* w = FromHandle(hwnd);
  if (!w || !p) return false;
  RECT c = ScreenClientRect(w);
  p->X += c.Left;
  p->Y += c.Top;
  return true;
}

bool ScreenToClient(HWND hwnd, POINT* p) {
  Window* w = FromHandle(hwnd);
  if (!w || !p) return false;
  RECT c = ScreenClientRect(w);
  p->X -= c.Left;
  p->Y -= c.Top;
  return true;
}

// Null for either window means the screen, whose origin stays at (0, 0). With client origins at
// (24, 43) and (4, 3), each point moves by (20, 40), which is also returned packed. A 0 therefore
// means failure or no shift.
int MapWindowPoints(HWND from, HWND to, POINT* points, int count) {
  POINT a, b;
  if (from && !ClientToScreen(from, &a)) return 0;
  if (to && !ClientToScreen(to, &b)) return 0;
  int dx = a.X - b.X, dy = a.Y - b.Y;
  for (int i = 0; i < count; ++i) {
    points[i].X += dx;
    points[i].Y += dy;
  }
  return MAKELPARAM(dx, dy);
}

HWND ChildWindowFromPoint(HWND parent, POINT client) { return ChildWindowFromPointEx(parent, client, CWP_ALL); }

HWND ChildWindowFromPointEx(HWND parent, POINT client, UINT flags) {
  Window* p = FromHandle(parent);
  if (!p) return nullptr;
  RECT cr{0, 0, p->client.Right - p->client.Left, p->client.Bottom - p->client.Top};
  // A point outside the client area gives null, while one inside it that no child accepts gives
  // the parent itself.
  if (!PtInRect(&cr, client)) return nullptr;
  // Children are tried from the front, so the upper one of two overlapping children wins; their
  // own children are not searched.
  for (Window* c : p->children) {
    if (!PtInRect(&c->rect, client)) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    return c->handle;
  }
  return parent;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  if (!FromHandle(hwnd)) {
    if (processId) *processId = 0;
    return 0;
  }
  // The ids are those of the calling process and thread, whichever live window is asked about.
  if (processId) *processId = static_cast<DWORD>(getpid());
  return static_cast<DWORD>(gettid());
}

bool EnumWindows(WNDENUMPROC proc, LPARAM param) {
  // Works on a copy of the handles, as the callback may create, destroy or reorder windows; those
  // gone by their turn are skipped. A false from the callback ends the walk and is returned.
  std::vector<HWND> list;
  for (Window* w : Globals().topLevels) list.push_back(w->handle);
  for (HWND h : list) {
    if (IsWindow(h) && !proc(h, param)) return false;
  }
  return true;
}

bool EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  Window* p = FromHandle(parent);
  if (!p) return false;
  std::vector<HWND> list;
  // Children are pushed in reverse so that the front one is popped first. The order is
  // depth-first: with children A and B, and A1 inside A, it is A, A1, B.
  std::vector<Window*> stack(p->children.rbegin(), p->children.rend());
  while (!stack.empty()) {
    Window* w = stack.back();
    stack.pop_back();
    list.push_back(w->handle);
    stack.insert(stack.end(), w->children.rbegin(), w->children.rend());
  }
  for (HWND h : list) {
    if (IsWindow(h) && !proc(h, param)) return false;
  }
  return true;
}

}  // namespace platform
