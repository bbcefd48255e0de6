// The input queue and mouse routing: hit testing with WM_NCHITTEST, capture,
// double clicks, WM_MOUSEACTIVATE, WM_SETCURSOR, the mouse hook and mouse
// leave tracking.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <set>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"

namespace platform {

using namespace user_internal;

namespace {

// Mouse state shared by the whole input path: QueueRawInput writes at the back of the queue,
// NextInputMessage takes from the front, and the last-press fields are set only when a press is
// removed, not when it is queued.
struct MouseState {
  std::deque<RawInput> queue;
  POINT cursor;
  UINT doubleClickTime = 500;
  // The last button press, for double clicks.
  HWND lastHwnd = nullptr;
  // Kept in its client form even for a non-client press, so that ResolveMouse can compare it
  // before it knows which form to send.
  UINT lastMessage = 0;
  DWORD lastTime = 0;
  POINT lastPoint;
  // TrackMouseEvent.
  HWND tracking = nullptr;
  DWORD trackFlags = 0;
  // Gives queued events distinct serials, which is how NextInputMessage notices that the front of
  // the queue has changed under it.
  std::uint64_t nextSerial = 1;
};

MouseState& M() {
  static MouseState s;
  return s;
}

// The region is held relative to the window's own corner: with the window's left edge at 100,
// screen X 130 is tested as 30. A window without a region counts as a full rectangle.
bool InWindowRegion(const Window* w, POINT screen) {
  if (!w->windowRegion) return true;
  RECT r = ScreenRect(w);
  return w->windowRegion->contains(POINT{screen.X - r.Left, screen.Y - r.Top});
}

// Goes down into the first child in list order that holds the point and does not try a later
// sibling afterwards. A point on the window's frame, or over hidden, disabled or excluded children
// only, yields the window itself.
Window* Deepest(Window* w, POINT screen, const std::set<Window*>& excluded) {
  RECT client = ScreenClientRect(w);
  if (!PtInRect(&client, screen)) return w;
  for (Window* c : w->children) {
    if (!(c->style & WS_VISIBLE) || (c->style & WS_DISABLED) || excluded.count(c)) continue;
    RECT cr = ScreenRect(c);
    if (!PtInRect(&cr, screen) || !InWindowRegion(c, screen)) continue;
    return Deepest(c, screen, excluded);
  }
  return w;
}

// The window under a screen point and its hit-test code, looking beneath
// windows that answer HTTRANSPARENT.
Window* HitTest(POINT screen, int& hit) {
  std::set<Window*> excluded;
  // Each round starts again from the top-level list with one more window excluded; the limit ends
  // the search if 64 windows in a row answer HTTRANSPARENT.
  for (int guard = 0; guard < 64; ++guard) {
    Window* found = nullptr;
    for (Window* top : Globals().topLevels) {
      if (!(top->style & WS_VISIBLE) || excluded.count(top)) continue;
      if ((top->exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == (WS_EX_LAYERED | WS_EX_TRANSPARENT))
        continue;
      if (!PtInRect(&top->rect, screen) || !InWindowRegion(top, screen)) continue;
      found = Deepest(top, screen, excluded);
      break;
    }
    if (!found) return nullptr;
    // Nothing inside a disabled window takes the mouse; the window answers
    // with an error (a modal form disables its owner this way).
    for (Window* a = found; a; a = a->parent) {
      // The walk runs to the root without stopping, so the outermost disabled ancestor is the one
      // reported.
      if (a->style & WS_DISABLED) found = a;
    }
    if (found->style & WS_DISABLED) {
      hit = HTERROR;
      return found;
    }
    // The window procedure may destroy the window while answering, so the handle is kept and
    // looked up again instead of reusing the pointer.
    HWND h = found->handle;
    hit = static_cast<int>(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(screen.X, screen.Y)));
    Window* again = FromHandle(h);
    if (!again) return nullptr;
    if (hit != HTTRANSPARENT) return again;
    excluded.insert(again);
  }
  return nullptr;
}

UINT ButtonMessage(MouseButton b, bool down) {
  switch (b) {
    case MouseButton::Left: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case MouseButton::Right: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case MouseButton::Middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  return WM_NULL;
}

UINT ButtonVk(MouseButton b) {
  return b == MouseButton::Left ? VK_LBUTTON : b == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
}

// What ResolveMouse worked out for one raw event; ApplyMouse needs the hit code, the capture and
// the double click beyond the message itself.
struct Resolved {
  MSG msg;
  HWND target = nullptr;
  int hit = HTNOWHERE;
  bool captured = false;
  bool doubleClick = false;
};

// Turns a raw event into a message without changing the mouse state, so a peek may resolve the
// same event repeatedly. False means that no window gets it. Hit testing sends WM_NCHITTEST, so
// window code can run in here.
bool ResolveMouse(const RawInput& in, Resolved& r) {
  State& g = Globals();
  MouseState& m = M();
  r.msg = MSG{};
  r.msg.time = in.time;
  r.msg.pt = in.pt;
  if (in.kind == RawInput::Leave) return false;
  if (in.kind == RawInput::Wheel) {
    // The wheel goes to the focus window, or failing that the active one, wherever the pointer is;
    // its point stays in screen coordinates.
    HWND target = g.focus ? g.focus : g.active;
    if (!target) return false;
    r.target = target;
    r.msg.hwnd = target;
    r.msg.message = WM_MOUSEWHEEL;
    r.msg.wParam = MAKEWPARAM(static_cast<int>(MouseKeyFlags()), in.delta);
    r.msg.lParam = MAKELPARAM(in.pt.X, in.pt.Y);
    r.hit = HTCLIENT;
    return true;
  }
  Window* w = nullptr;
  // Capture skips hit testing and counts everything as client area, so client coordinates may be
  // negative or lie beyond the window's size.
  if (g.capture && FromHandle(g.capture)) {
    w = FromHandle(g.capture);
    r.hit = HTCLIENT;
    r.captured = true;
  } else {
    w = HitTest(in.pt, r.hit);
    if (!w) return false;
  }
  r.target = w->handle;
  r.msg.hwnd = w->handle;
  UINT msg = in.kind == RawInput::Move ? WM_MOUSEMOVE : ButtonMessage(in.button, in.down);
  if (in.kind == RawInput::Button && in.down && r.hit != HTERROR) {
    // Only client presses depend on the class asking for double clicks; on the frame they are
    // recognised for every class.
    bool classAllows = r.hit != HTCLIENT || (w->cls && (w->cls->wc.style & CS_DBLCLKS));
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // ms.
    DWORD dt = in.time - m.lastTime;
    if (classAllows && m.lastHwnd == w->handle && m.lastMessage == msg &&
        dt <= m.doubleClickTime &&
        std::abs(in.pt.X - m.lastPoint.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
        std::abs(in.pt.Y - m.lastPoint.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
      r.doubleClick = true;
      msg += 2;  // the double-click message follows the down message
    }
  }
  if (r.hit == HTCLIENT) {
    POINT c = in.pt;
    RECT sc = ScreenClientRect(w);
    c.X -= sc.Left;
    c.Y -= sc.Top;
    r.msg.message = msg;
    // Buttons already reflect this event in the key flags of its message.
    unsigned keys = MouseKeyFlags();
    if (in.kind == RawInput::Button) {
      unsigned bit = in.button == MouseButton::Left ? MK_LBUTTON
                     : in.button == MouseButton::Right ? MK_RBUTTON : MK_MBUTTON;
      keys = in.down ? (keys | bit) : (keys & ~bit);
    }
    r.msg.wParam = keys;
    r.msg.lParam = MAKELPARAM(c.X, c.Y);
  } else {
    // The non-client messages run parallel to the client ones at a fixed distance: WM_LBUTTONDOWN
    // 0x201 less 0x160 is WM_NCLBUTTONDOWN 0xA1. They carry the hit code and screen coordinates
    // instead of key flags and client coordinates.
    r.msg.message = msg - (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
    r.msg.wParam = static_cast<WPARAM>(r.hit);
    r.msg.lParam = MAKELPARAM(in.pt.X, in.pt.Y);
  }
  return true;
}

// A null argument means that the pointer is over no window of ours. Tracking is cleared before the
// post, so one request yields at most one WM_MOUSELEAVE and the window must ask again.
void CheckMouseLeave(const Resolved* r) {
  MouseState& m = M();
  if (!m.tracking) return;
  bool stillInside = r && r->target == m.tracking &&
                     (r->hit == HTCLIENT || (m.trackFlags & TME_NONCLIENT));
  if (stillInside) return;
  HWND h = m.tracking;
  m.tracking = nullptr;
  if (IsWindow(h)) PostMessage(h, WM_MOUSELEAVE, 0, 0);
}

// A press in a child's client area is told to each of its parents in turn
// (an MDI client activates the child pressed in), up to the first window
// that is no child or asks not to tell.
void NotifyParentsOfPress(HWND child, UINT message, POINT screen) {
  for (Window* w = FromHandle(child); w && (w->style & WS_CHILD) && !(w->exStyle & WS_EX_NOPARENTNOTIFY);) {
    Window* parent = w->parent;
    if (!parent || parent == &Globals().desktop) break;
    HWND parentHandle = parent->handle;
    POINT p = screen;
    ScreenToClient(parentHandle, &p);
    SendMessage(parentHandle, WM_PARENTNOTIFY, MAKEWPARAM(message, 0), MAKELPARAM(p.X, p.Y));
    // Looked up anew because the parent's procedure may have destroyed the window; a null result
    // ends the walk.
    w = FromHandle(parentHandle);
  }
}

// Side effects of removing a mouse message; false when it is eaten.
bool ApplyMouse(const RawInput& in, Resolved& r) {
  State& g = Globals();
  MouseState& m = M();
  if (in.kind == RawInput::Button) {
    // The state was already applied once with false at queueing; this second call, with true,
    // belongs to the removal and comes before any message is sent below.
    ApplyKeyState(ButtonVk(in.button), in.down, true);
    if (in.down) {
      if (r.doubleClick) {
        // Forgetting the window makes a third quick press a plain press again, which can then
        // start another double click.
        m.lastHwnd = nullptr;
      } else {
        m.lastHwnd = r.target;
        m.lastMessage = r.msg.message >= WM_MOUSEFIRST ? r.msg.message
                                                       : r.msg.message + (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
        m.lastTime = in.time;
        m.lastPoint = in.pt;
      }
    }
  }
  if (in.kind == RawInput::Move) CheckMouseLeave(&r);
  // A captured event goes straight to its window, with no parent notice, activation or
  // WM_SETCURSOR.
  if (r.captured || in.kind == RawInput::Wheel) return true;
  HWND target = r.target;
  if (in.kind == RawInput::Button && in.down && r.hit == HTCLIENT) {
    NotifyParentsOfPress(target, r.msg.message, in.pt);
    if (!IsWindow(target)) return false;
  }
  if (in.kind == RawInput::Button && in.down) {
    Window* w = FromHandle(target);
    Window* top = w ? TopLevelOf(w) : nullptr;
    if (top && g.active != top->handle && !NeverActivates(top) && !(top->style & WS_DISABLED)) {
      LRESULT answer = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                                   MAKELPARAM(r.hit, r.msg.message));
      if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && IsWindow(top->handle)) {
        ActivateWindow(top, WA_CLICKACTIVE);
      }
      // The two eating answers differ only in whether the window was activated above; the press
      // itself is dropped either way, though its key state has been taken.
      if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return false;
    }
  }
  if (IsWindow(target) && in.kind != RawInput::Wheel) {
    SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                MAKELPARAM(r.hit, in.kind == RawInput::Move ? WM_MOUSEMOVE : ButtonMessage(in.button, in.down)));
  }
  // A disabled window still got WM_SETCURSOR with HTERROR above, which lets it react to the press,
  // but the mouse message goes no further.
  if (r.hit == HTERROR) return false;
  return IsWindow(target);
}

// A window filter also accepts messages for its children. Input belongs to a window, so the filter
// for thread messages matches none of it.
bool MatchesFilter(const MSG& msg, HWND filter, UINT first, UINT last) {
  if (filter && filter != reinterpret_cast<HWND>(-1) && msg.hwnd != filter && !IsChild(filter, msg.hwnd))
    return false;
  if (filter == reinterpret_cast<HWND>(-1)) return false;
  return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

}  // namespace

namespace user_internal {

// Stamps the event with its time and serial, updates the cursor and the key state as of now, and
// wakes the loop. The state as of removal follows later in NextInputMessage.
void QueueRawInput(const RawInput& input) {
  MouseState& m = M();
  RawInput in = input;
  in.time = static_cast<DWORD>(Now());
  in.serial = m.nextSerial++;
  // The platform reports a move only when the pointer really moved.
  if (in.kind == RawInput::Move && in.pt.X == m.cursor.X && in.pt.Y == m.cursor.Y) return;
  if (in.kind == RawInput::Move || in.kind == RawInput::Button || in.kind == RawInput::Wheel) {
    m.cursor = in.pt;
  } else if (in.kind == RawInput::Key) {
    in.pt = m.cursor;
    in.layout = GetKeyboardLayout();
  }
  if (in.kind == RawInput::Button) ApplyKeyState(ButtonVk(in.button), in.down, false);
  if (in.kind == RawInput::Key) ApplyKeyState(in.vk, in.down, false);
  if (in.kind == RawInput::Modifiers) ApplyModifiers(in, false);
  // Consecutive moves collapse into the latest one.
  if (in.kind == RawInput::Move && !m.queue.empty() && m.queue.back().kind == RawInput::Move) {
    // The replacement has its own serial, so a retrieval that was busy with the old move starts
    // over with the new position.
    m.queue.back() = in;
  } else {
    m.queue.push_back(in);
  }
  WakeMainThread();
}

// Moves the stored position without queueing anything; a later reported move to the same point is
// then dropped as no movement.
void SetCursorPosInternal(POINT p) { M().cursor = p; }

// Works strictly from the front: an event the filter refuses stays there and ends the search, so
// later input cannot overtake it. Events that yield no message are consumed even when only
// peeking.
bool NextInputMessage(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
  MouseState& m = M();
  while (!m.queue.empty()) {
    RawInput in = m.queue.front();
    // A hook or a sent message may run a loop of its own that takes this
    // event (and more) off the queue; then it is that loop's.
    auto takenMeanwhile = [&] { return m.queue.empty() || m.queue.front().serial != in.serial; };
    if (in.kind == RawInput::Key) {
      // A key being removed is the hook's that looks at it: a loop the hook
      // runs (a dialog its shortcut opens) goes on with the keys after it.
      // Its state is taken here so that the keys after it come in order.
      if (in.inHook) {
        m.queue.pop_front();
        ApplyKeyState(in.vk, in.down, true);
        continue;
      }
      MSG msg;
      // A key with no message to give is dropped, yet its state is still taken so that later keys
      // see it.
      if (!ResolveKey(in, msg)) {
        m.queue.pop_front();
        ApplyKeyState(in.vk, in.down, true);
        continue;
      }
      if (!MatchesFilter(msg, filter, first, last)) return false;
      // Set on the queued entry, not on the local copy, because an inner loop reads the flag from
      // the queue.
      if (remove) m.queue.front().inHook = true;
      bool discard = CallKeyboardHook(in.vk, KeyFlags(in), remove);
      if (takenMeanwhile()) {
        // Removed by a loop inside the hook: still this retrieval's key.
        if (!remove || discard) continue;
        // The inner loop has already popped the key and taken its state, so only its character is
        // left to take.
        TakeKeyCharacter(in, msg);
        if (!IsWindow(msg.hwnd)) continue;
        out = msg;
        return true;
      }
      if (discard) {
        m.queue.pop_front();
        ApplyKeyState(in.vk, in.down, true);
        continue;
      }
      if (remove) {
        m.queue.pop_front();
        ApplyKeyState(in.vk, in.down, true);
        TakeKeyCharacter(in, msg);
        if (!IsWindow(msg.hwnd)) continue;
      }
      out = msg;
      return true;
    }
    if (in.kind == RawInput::Modifiers) {
      m.queue.pop_front();
      ApplyModifiers(in, true);
      continue;
    }
    Resolved r;
    bool resolved = ResolveMouse(in, r);
    // A window procedure answering the hit test may have run a loop, so the front must be checked
    // before it is popped.
    if (takenMeanwhile()) continue;
    if (!resolved) {
      m.queue.pop_front();
      if (in.kind == RawInput::Button) ApplyKeyState(ButtonVk(in.button), in.down, true);
      // Reached for a Leave event or a point over no window, for instance; tracking ends here
      // because no move message will do it.
      CheckMouseLeave(nullptr);
      continue;
    }
    if (!MatchesFilter(r.msg, filter, first, last)) return false;
    MOUSEHOOKSTRUCT info;
    info.pt = in.pt;
    info.hwnd = r.target;
    info.wHitTestCode = static_cast<UINT>(r.hit);
    bool swallow = CallMouseHook(r.msg.message, info, remove);
    if (takenMeanwhile()) continue;
    if (swallow) {
      // A swallowed press bypasses ApplyMouse, so it activates nothing and does not count towards
      // a double click.
      m.queue.pop_front();
      if (in.kind == RawInput::Button) ApplyKeyState(ButtonVk(in.button), in.down, true);
      continue;
    }
    // A peek leaves the event queued and without side effects such as activation; those wait for
    // the removal.
    if (!remove) {
      out = r.msg;
      return true;
    }
    // Popped before ApplyMouse, whose sent messages may run loops that must not find this event
    // again.
    m.queue.pop_front();
    if (!ApplyMouse(in, r)) continue;
    out = r.msg;
    return true;
  }
  return false;
}

}  // namespace user_internal

void InputMouseMove(POINT screen) {
  RawInput in;
  in.kind = RawInput::Move;
  in.pt = screen;
  QueueRawInput(in);
}

void InputMouseButton(MouseButton button, bool down, POINT screen) {
  RawInput in;
  in.kind = RawInput::Button;
  in.button = button;
  in.down = down;
  in.pt = screen;
  QueueRawInput(in);
}

void InputMouseWheel(int delta, POINT screen) {
  RawInput in;
  in.kind = RawInput::Wheel;
  in.delta = delta;
  in.pt = screen;
  QueueRawInput(in);
}

void InputMouseLeft() {
  RawInput in;
  in.kind = RawInput::Leave;
  // A leave carries no position of its own, so the last known one is used.
  in.pt = M().cursor;
  QueueRawInput(in);
}

void InputKey(UINT vk, bool down, UINT scan, char16_t character) {
  RawInput in;
  in.kind = RawInput::Key;
  in.vk = vk;
  in.down = down;
  in.scan = scan;
  in.character = character;
  QueueRawInput(in);
}

void InputModifiers(bool shift, bool control, bool alt) {
  RawInput in;
  in.kind = RawInput::Modifiers;
  in.shift = shift;
  in.control = control;
  in.alt = alt;
  QueueRawInput(in);
}

// Sends WM_NCHITTEST to the candidates, so window procedures may run during the call. A disabled
// window can be the result.
HWND WindowFromPoint(POINT screen) {
  int hit = HTNOWHERE;
  Window* w = HitTest(screen, hit);
  return w ? w->handle : nullptr;
}

// Keeps a single request for the whole thread: a new one replaces the old without telling the
// earlier window.
bool TrackMouseEvent(TRACKMOUSEEVENT* tmePtr) {
  if (!tmePtr) return false;
  TRACKMOUSEEVENT& tme = *tmePtr;
  MouseState& m = M();
  if (tme.dwFlags & TME_QUERY) {
    tme.dwFlags = m.tracking ? (TME_LEAVE | (m.trackFlags & TME_NONCLIENT)) : 0;
    tme.hwndTrack = m.tracking;
    return true;
  }
  // Requests without TME_LEAVE, such as hover alone, are accepted but have no effect.
  if (!(tme.dwFlags & TME_LEAVE)) return true;
  if (tme.dwFlags & TME_CANCEL) {
    if (m.tracking == tme.hwndTrack) m.tracking = nullptr;
    return true;
  }
  if (!IsWindow(tme.hwndTrack)) return false;
  m.tracking = tme.hwndTrack;
  m.trackFlags = tme.dwFlags;
  // With the pointer already elsewhere no later move out would occur, so the leave is posted at
  // once.
  if (WindowFromPoint(m.cursor) != tme.hwndTrack) {
    m.tracking = nullptr;
    PostMessage(tme.hwndTrack, WM_MOUSELEAVE, 0, 0);
  }
  return true;
}

bool GetCursorPos(POINT* out) {
  if (!out) return false;
  *out = M().cursor;
  return true;
}

// The stored cursor is updated before this returns, and a WM_MOUSEMOVE is queued only if the
// position differs from the stored one.
bool SetCursorPos(int x, int y) {
  POINT p{x, y};
  if (Backend* b = Globals().backend) b->SetCursorPosition(p);
  InputMouseMove(p);
  return true;
}

UINT GetDoubleClickTime() { return M().doubleClickTime; }

bool SetDoubleClickTime(UINT ms) {
  // Zero restores the default of 500 ms.
  M().doubleClickTime = ms ? ms : 500;
  return true;
}

}  // namespace platform
