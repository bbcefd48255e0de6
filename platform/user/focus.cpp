// Capture, keyboard focus and activation, with their messages in the
// platform's order. Windows that never activate keep the active window.
#include <algorithm>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/message_loop.h"

namespace platform {

using namespace user_internal;

namespace {

// The checks cover the window's own state only; callers holding a child pass its top-level window,
// as any window with a parent is refused.
bool CanActivate(const Window* w) {
  return w && !w->destroying && !w->parent && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
         !w->minimized && !NeverActivates(w);
}

void SendToTopLevels(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Handles are copied first because a handler may create, destroy or reorder windows, which would
  // upset a loop over topLevels itself. Each is tested again before its message.
  std::vector<HWND> tops;
  for (Window* w : Globals().topLevels) tops.push_back(w->handle);
  for (HWND h : tops) {
    if (IsWindow(h)) SendMessage(h, msg, wParam, lParam);
  }
}

void KillFocusOnly() {
  State& g = Globals();
  HWND old = g.focus;
  if (!old) return;
  SendMessage(old, WM_KILLFOCUS, 0, 0);
  // The old window is still the focus while it handles WM_KILLFOCUS. If its handler moved the
  // focus elsewhere, that choice stands.
  if (g.focus == old) g.focus = nullptr;
}

}  // namespace

namespace user_internal {

// The order is: raise the window, tell the old one, switch g.active, tell all top-level windows if
// the application's state changes, then tell the new one. A null w deactivates the application and
// drops the focus. Each message may run code that activates or destroys windows.
void ActivateWindow(Window* w, int how, bool fromBackend) {
  State& g = Globals();
  HWND newHandle = w ? w->handle : nullptr;
  HWND old = g.active;
  // An activation reported by the backend is not sent back to it.
  if (w && !fromBackend && (g.backend)) g.backend->ActivateTopLevel(newHandle);
  // A window that is already active needs no messages, unless the application itself was inactive.
  if (old == newHandle && (g.appActive || !w)) return;
  if (w) {
    PlaceInZOrder(w, HWND_TOP);
    NotifyBackend(w, ChangeZOrder);
  }
  if (old && old != newHandle && IsWindow(old)) {
    SendMessage(old, WM_NCACTIVATE, 0, reinterpret_cast<LPARAM>(newHandle));
    SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0),
                reinterpret_cast<LPARAM>(newHandle));
  }
  g.active = newHandle;
  if (!newHandle) {
    if (g.appActive) {
      g.appActive = false;
      SendToTopLevels(WM_ACTIVATEAPP, 0, 0);
    }
    KillFocusOnly();
    return;
  }
  if (!g.appActive) {
    g.appActive = true;
    SendToTopLevels(WM_ACTIVATEAPP, 1, 0);
  }
  // A WM_ACTIVATEAPP handler may have activated another window or destroyed this one; going on
  // would tell a window it is active when it is not. The same test follows WM_NCACTIVATE.
  if (g.active != newHandle || !IsWindow(newHandle)) return;
  SendMessage(newHandle, WM_NCACTIVATE, 1, reinterpret_cast<LPARAM>(old));
  if (g.active != newHandle || !IsWindow(newHandle)) return;
  SendMessage(newHandle, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(newHandle) ? 1 : 0),
              reinterpret_cast<LPARAM>(old));
}

void WindowHiddenOrDestroyed(Window* w) {
  State& g = Globals();
  // The handle is kept because the messages sent below may free the window; w is looked up again
  // from it before each later use.
  HWND h = w->handle;
  if (w->destroying) {
    if (g.capture && (g.capture == h || IsChild(h, g.capture))) ReleaseCapture();
  }
  if (g.focus && (g.focus == h || IsChild(h, g.focus))) {
    if (!(w = FromHandle(h))) return;
    if (w->parent && !w->destroying) {
      // Hiding a focused child leaves the focus with its top-level window.
      SetFocus(TopLevelOf(w)->handle);
    } else {
      // A top-level window or one being destroyed has no fitting heir here, so the focus is only
      // cleared. The activation below may place it anew.
      KillFocusOnly();
    }
  }
  if (!(w = FromHandle(h))) return;
  Window* top = TopLevelOf(w);
  // Only the active top-level window itself passes on the activation; hiding a child leaves it
  // alone.
  if (g.active && (g.active == top->handle) && (top == w)) {
    Window* next = nullptr;
    // The owner comes first, so closing a dialog returns to the window it belongs to even when
    // another one lies higher. Otherwise the top-most window that can be activated is taken, as
    // topLevels runs from the top down.
    if (w->owner && CanActivate(w->owner)) next = w->owner;
    for (Window* o : g.topLevels) {
      if (next) break;
      if (o != w && CanActivate(o)) next = o;
    }
    if (next) {
      ActivateWindow(next, WA_ACTIVE);
    } else {
      // No window of ours takes the activation, so another application's
      // does: ours is no longer active, and the next window activated tells
      // its windows so again.
      HWND old = g.active;
      SendMessage(old, WM_NCACTIVATE, 0, 0);
      SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
      // A handler of the two messages may have activated another window, which must not be cleared
      // here.
      if (g.active == old) {
        g.active = nullptr;
        if (g.appActive) {
          g.appActive = false;
          SendToTopLevels(WM_ACTIVATEAPP, 0, 0);
        }
      }
      KillFocusOnly();
    }
  }
}

// Clears what still names the window without sending it messages; only the backend is told, so
// that the pointer does not stay grabbed.
void WindowDestroyedInput(Window* w) {
  State& g = Globals();
  HWND h = w->handle;
  if (g.capture == h) {
    g.capture = nullptr;
    if (g.backend) g.backend->GrabPointer(h, false);
  }
  if (g.focus == h) g.focus = nullptr;
  if (g.active == h) g.active = nullptr;
}

}  // namespace user_internal

HWND SetCapture(HWND hwnd) {
  State& g = Globals();
  if (!FromHandle(hwnd)) return nullptr;
  HWND old = g.capture;
  if (old == hwnd) return old;
  // The new owner is recorded before the old one hears of it, so GetCapture inside the
  // WM_CAPTURECHANGED handler already gives the new window.
  g.capture = hwnd;
  if (g.backend) g.backend->GrabPointer(hwnd, true);
  if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

bool ReleaseCapture() {
  State& g = Globals();
  HWND old = g.capture;
  if (!old) return true;
  // Cleared before the message goes out, so a handler that calls ReleaseCapture again returns at
  // once and does not recurse.
  g.capture = nullptr;
  if (g.backend) g.backend->GrabPointer(old, false);
  if (IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND GetCapture() { return Globals().capture; }

HWND SetFocus(HWND hwnd) {
  State& g = Globals();
  HWND old = g.focus;
  if (!hwnd) {
    KillFocusOnly();
    return old;
  }
  Window* w = FromHandle(hwnd);
  if (!w || w == &g.desktop) return nullptr;
  Window* top = TopLevelOf(w);
  // Activation comes before the focus. A top-level window that cannot be activated is passed over,
  // and the focus still moves.
  if (g.active != top->handle && CanActivate(top)) {
    ActivateWindow(top, WA_ACTIVE);
    if (!IsWindow(hwnd)) return nullptr;
  }
  // Read again because handlers run during the activation may have moved the focus, perhaps to
  // this very window.
  old = g.focus;
  if (old == hwnd) return old;
  if (old && IsWindow(old)) {
    SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (!IsWindow(hwnd)) return nullptr;
  }
  g.focus = hwnd;
  SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return Globals().focus; }

// A child activates its top-level window. Null can mean failure or that no window was active
// before, which is why SetForegroundWindow also checks GetActiveWindow.
HWND SetActiveWindow(HWND hwnd) {
  State& g = Globals();
  HWND old = g.active;
  Window* w = FromHandle(hwnd);
  if (!w) return nullptr;
  Window* top = TopLevelOf(w);
  if (!CanActivate(top)) return nullptr;
  ActivateWindow(top, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() { return Globals().active; }
HWND GetForegroundWindow() { return Globals().appActive ? Globals().active : nullptr; }

bool SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) != nullptr || GetActiveWindow() == hwnd; }

bool IsApplicationActive() { return Globals().appActive; }

void InputActivate(HWND topLevel) {
  Window* w = FromHandle(topLevel);
  if (!topLevel) {
    // A null handle means that no window of ours is active on the screen any more. Held keys are
    // cleared too, since their release will go to another application.
    ActivateWindow(nullptr, WA_INACTIVE, true);
    ReleaseHeldKeys();
    return;
  }
  if (!w || !CanActivate(TopLevelOf(w))) return;
  ActivateWindow(TopLevelOf(w), WA_ACTIVE, true);
}

void InputClose(HWND topLevel) {
  if (!IsWindow(topLevel)) return;
  // A window disabled for a modal box stays until the box is answered, as
  // it does for its own close button: the desktop offers to close it all
  // the same (its task bar knows nothing of the box). The box comes back in
  // front instead.
  if (!IsWindowEnabled(topLevel)) {
    State& g = Globals();
    if (g.active && g.active != topLevel && g.backend) g.backend->ActivateTopLevel(g.active);
    return;
  }
  // Posted and not sent, so the close runs from the message loop and not inside the backend's
  // call.
  PostMessage(topLevel, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void InputMoved(HWND topLevel, const RECT& r) {
  Window* w = FromHandle(topLevel);
  // A child's rect is in its parent's client coordinates, so only top-level windows can take a
  // position on the screen.
  if (!w || w->parent) return;
  if (EqualRect(&w->rect, &r)) return;
  SetWindowPos(topLevel, nullptr, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform
