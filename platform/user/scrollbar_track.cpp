// Mouse tracking of window scroll bars by the default window procedure:
// arrows and page areas repeat while held, the thumb follows the pointer,
// and the window hears of each step through WM_HSCROLL or WM_VSCROLL.
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/scrollbar_internal.h"
#include "platform/user/window.h"

namespace platform {

using namespace user_internal;

namespace {

// A window timer of the tracking loop; the loop takes its WM_TIMER itself.
constexpr std::uintptr_t RepeatTimer = 0x5C0110;
constexpr UINT FirstRepeatDelay = 200;
constexpr UINT RepeatDelay = 50;

int CodeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::ArrowLow: return SB_LINEUP;
    case ScrollPart::PageLow: return SB_PAGEUP;
    case ScrollPart::PageHigh: return SB_PAGEDOWN;
    default: return SB_LINEDOWN;
  }
}

POINT InWindow(Window* w, POINT screen) {
  RECT r = ScreenRect(w);
  return POINT{screen.X - r.Left, screen.Y - r.Top};
}

int DistanceAlong(const ScrollBarLayout& l, POINT p) { return l.vertical ? p.Y - l.rect.Top : p.X - l.rect.Left; }

void NotifyScroll(HWND hwnd, int bar, int code, int pos) {
  SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), 0);
}

class Tracker {
 public:
  Tracker(HWND hwnd, int bar, ScrollPart part, int grab) : hwnd_(hwnd), bar_(bar), part_(part), grab_(grab) {}

  // The pointer moved: the thumb follows it; another part shows pressed
  // only while the pointer is over it.
  void Follow(POINT screen) {
    Window* w = FromHandle(hwnd_);
    if (!w) return;
    ScrollTracking& t = CurrentScrollTracking();
    ScrollBarLayout l = LayoutScrollBar(w, bar_);
    POINT p = InWindow(w, screen);
    if (part_ == ScrollPart::Thumb) {
      int pos = ScrollPosForThumb(w, bar_, l, DistanceAlong(l, p) - grab_);
      if (pos == t.trackPos) return;
      t.trackPos = pos;
      RedrawScrollBar(hwnd_, bar_);
      NotifyScroll(hwnd_, bar_, SB_THUMBTRACK, pos);
      return;
    }
    bool over = ScrollPartAt(l, p) == part_;
    if (over == t.pressed) return;
    t.pressed = over;
    RedrawScrollBar(hwnd_, bar_);
  }

  void Repeat() {
    POINT cursor;
    GetCursorPos(&cursor);
    Follow(cursor);
    if (!IsWindow(hwnd_)) return;
    SetTimer(hwnd_, RepeatTimer, RepeatDelay);
    if (CurrentScrollTracking().pressed) NotifyScroll(hwnd_, bar_, CodeOf(part_), 0);
  }

  // Runs until the button is released, the capture is lost or the window
  // goes; false when WM_QUIT ended it.
  bool Run() {
    MSG msg;
    while (IsWindow(hwnd_) && GetCapture() == hwnd_) {
      if (!GetMessage(&msg, nullptr, 0, 0)) {
        quitCode_ = static_cast<int>(msg.wParam);
        return false;
      }
      bool ours = msg.hwnd == hwnd_;
      if (ours && msg.message == WM_LBUTTONUP) {
        Follow(msg.pt);
        return true;
      }
      if (ours && msg.message == WM_MOUSEMOVE) {
        Follow(msg.pt);
      } else if (ours && msg.message == WM_TIMER && msg.wParam == RepeatTimer) {
        Repeat();
      } else {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
    return true;
  }

  int quitCode() const { return quitCode_; }

 private:
  HWND hwnd_;
  int bar_;
  ScrollPart part_;
  int grab_;  // where the thumb was taken, from its start
  int quitCode_ = 0;
};

}  // namespace

namespace user_internal {

void TrackWindowScrollBar(HWND hwnd, int hit, POINT screen) {
  Window* w = FromHandle(hwnd);
  ScrollTracking& t = CurrentScrollTracking();
  if (!w || t.hwnd) return;
  int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
  ScrollBarLayout l = LayoutScrollBar(w, bar);
  POINT p = InWindow(w, screen);
  ScrollPart part = ScrollPartAt(l, p);
  if (part == ScrollPart::None || !l.enabled) return;
  if ((part == ScrollPart::ArrowLow && (l.arrows & ESB_DISABLE_LTUP)) ||
      (part == ScrollPart::ArrowHigh && (l.arrows & ESB_DISABLE_RTDN)))
    return;
  t = ScrollTracking{hwnd, bar, part, true, GetScrollPos(hwnd, bar)};
  Tracker tracker(hwnd, bar, part, DistanceAlong(l, p) - l.thumbStart);
  SetCapture(hwnd);
  RedrawScrollBar(hwnd, bar);
  if (part != ScrollPart::Thumb) {
    NotifyScroll(hwnd, bar, CodeOf(part), 0);
    if (IsWindow(hwnd)) SetTimer(hwnd, RepeatTimer, FirstRepeatDelay);
  }
  bool ended = tracker.Run();
  if (IsWindow(hwnd)) {
    KillTimer(hwnd, RepeatTimer);
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  // The final position is sent while GetScrollInfo still reports it as the
  // track position.
  if (part == ScrollPart::Thumb && IsWindow(hwnd)) NotifyScroll(hwnd, bar, SB_THUMBPOSITION, t.trackPos);
  t = ScrollTracking{};
  if (IsWindow(hwnd)) {
    RedrawScrollBar(hwnd, bar);
    NotifyScroll(hwnd, bar, SB_ENDSCROLL, 0);
  }
  if (!ended) PostQuitMessage(tracker.quitCode());
}

}  // namespace user_internal

}  // namespace platform
