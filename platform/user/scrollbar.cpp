// Window scroll bars: their values and the rules that keep them consistent,
// showing, hiding and enabling them, their geometry in the window and the
// GetScrollBarInfo query.
#include "platform/user/scrollbar.h"

#include <algorithm>
#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/scrollbar_internal.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace platform {

using namespace user_internal;

namespace {

DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// A caller may pass the record without its last int, nTrackPos: with four-byte fields that is 24
// bytes instead of 28. Other sizes make the setters and getters fail before a field is read.
bool ValidInfoSize(UINT size) {
  return size == sizeof(SCROLLINFO) || size == sizeof(SCROLLINFO) - sizeof(int);
}

// The bar's length, its thickness and its position along the axis.
int Length(const ScrollBarLayout& l) {
  return l.vertical ? l.rect.Bottom - l.rect.Top : l.rect.Right - l.rect.Left;
}

int Along(const ScrollBarLayout& l, POINT p) { return l.vertical ? p.Y - l.rect.Top : p.X - l.rect.Left; }

// Copies only the fields named in the mask, then brings page and position back within the range.
// `changed` is only ever set here, so the caller starts it at false.
void ApplyInfo(ScrollBarValues& v, const SCROLLINFO& info, bool& changed) {
  if (info.fMask & SIF_PAGE) {
    changed |= v.page != info.nPage;
    v.page = info.nPage;
  }
  if (info.fMask & SIF_RANGE) {
    // The width is taken in 64 bits because hi - lo can overflow an int, for instance from
    // -2000000000 to 2000000000.
    int lo = info.nMin, hi = info.nMax;
    // A range the position cannot span is no range at all.
    if (lo > hi || static_cast<std::int64_t>(hi) - lo > INT32_MAX) lo = hi = 0;
    changed |= v.min != lo || v.max != hi;
    v.min = lo;
    v.max = hi;
  }
  if (info.fMask & SIF_POS) {
    changed |= v.pos != info.nPos;
    v.pos = info.nPos;
  }
  // This runs whatever the mask was, so a new range or page also pulls in the stored position.
  // With range 0..100 and position 95, a page of 10 moves the position to 91. The page is trimmed
  // first because ScrollBarLastPos depends on it.
  std::int64_t range = static_cast<std::int64_t>(v.max) - v.min + 1;
  if (v.page > range) v.page = static_cast<UINT>(range);
  v.pos = std::clamp(v.pos, v.min, ScrollBarLastPos(v));
}

}  // namespace

namespace user_internal {

// The values are allocated on first use, even for a mere query, and belong to the window: the
// pointer must not be used after a call that could destroy it.
ScrollBarValues* ScrollBarOf(Window* w, int bar, bool make) {
  if (!w || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  if (!w->scrollBars) w->scrollBars = std::make_shared<WindowScrollBars>();
  ScrollBarValues& v = w->scrollBars->bars[bar];
  // Having the style is enough to count as made, even when `make` is false. Nothing here clears
  // the flag, so a bar that is hidden later still answers with its values.
  if (make || (w->style & StyleBit(bar))) v.made = true;
  return &v;
}

// `bar` is used as an index unchecked, so it must be SB_HORZ or SB_VERT, and `w` must not be null.
ScrollBarValues ScrollBarValuesOf(const Window* w, int bar) {
  return w->scrollBars ? w->scrollBars->bars[bar] : ScrollBarValues{};
}

bool ScrollBarScrolls(const ScrollBarValues& v) {
  return v.min < ScrollBarLastPos(v);
}

int ScrollBarLastPos(const ScrollBarValues& v) {
  // Pages 0 and 1 both leave max as the last position, while 0..100 with page 10 ends at 91. The
  // signed 64-bit arithmetic keeps page 0 from wrapping round when 1 is taken off.
  std::int64_t last = static_cast<std::int64_t>(v.max) - std::max<std::int64_t>(std::int64_t{v.page} - 1, 0);
  // Never below min, which gives std::clamp in ApplyInfo an ordered pair of bounds.
  return static_cast<int>(std::max<std::int64_t>(last, v.min));
}

// Places the bar just outside the client area, then divides its length into arrows, track and
// thumb. Painting, hit testing and GetScrollBarInfo all rely on this result. The early returns
// leave both thumb ends at 0, which means there is no thumb.
ScrollBarLayout LayoutScrollBar(const Window* w, int bar) {
  ScrollBarLayout l;
  l.vertical = bar == SB_VERT;
  l.shown = (w->style & StyleBit(bar)) != 0;
  const RECT& c = w->client;
  int thickness = l.shown ? GetSystemMetrics(l.vertical ? SM_CXVSCROLL : SM_CYHSCROLL) : 0;
  l.rect = l.vertical ? RECT{c.Right, c.Top, c.Right + thickness, c.Bottom}
                      : RECT{c.Left, c.Bottom, c.Right, c.Bottom + thickness};
  int length = Length(l);
  // The frame leaves no room for a bar in a window too small for it.
  l.onScreen = l.shown && length > 0 && l.rect.Right <= w->rect.Right - w->rect.Left &&
               l.rect.Bottom <= w->rect.Bottom - w->rect.Top;
  ScrollBarValues v = ScrollBarValuesOf(w, bar);
  l.arrows = v.arrows;
  l.enabled = ScrollBarScrolls(v) && v.arrows != ESB_DISABLE_BOTH;
  // In a short bar the arrows share the length: with 20 pixels and a 16-pixel metric each gets 10
  // and the track is empty.
  l.arrow = std::min(GetSystemMetrics(l.vertical ? SM_CYVSCROLL : SM_CXHSCROLL), length / 2);
  int track = length - 2 * l.arrow;
  if (!l.enabled) return l;
  int nominal = GetSystemMetrics(l.vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  std::int64_t range = static_cast<std::int64_t>(v.max) - v.min + 1;
  // The thumb takes the page's share of the track, but at least half the nominal size. A track of
  // 168, page 10 and range 0..100 give 168 * 10 / 101 = 16 pixels. Without a page the nominal size
  // is used.
  std::int64_t thumb = v.page ? std::max<std::int64_t>(track * std::int64_t{v.page} / range, nominal / 2)
                              : nominal;
  // The thumb does not fit, but the bar stays enabled and its arrows still work.
  if (thumb > track) return l;
  const ScrollTracking& t = CurrentScrollTracking();
  // During a drag the thumb is drawn at the tracked position, since the stored one changes only
  // when a setter is called.
  int pos = (t.hwnd == w->handle && t.bar == bar && t.part == ScrollPart::Thumb) ? t.trackPos : v.pos;
  // At least 1 here, because an enabled bar has min below its last position; the division below
  // depends on that.
  std::int64_t span = static_cast<std::int64_t>(ScrollBarLastPos(v)) - v.min;
  // With track 168, thumb 16 and positions 0..91, position 45 gives 152 * 45 / 91 = 75; a 16-pixel
  // arrow puts the thumb's start at 91.
  std::int64_t offset = (track - thumb) * (static_cast<std::int64_t>(pos) - v.min) / span;
  // The clamp matters in a drag, when the range may shrink below the tracked position.
  l.thumbStart = l.arrow + static_cast<int>(std::clamp<std::int64_t>(offset, 0, track - thumb));
  l.thumbEnd = l.thumbStart + static_cast<int>(thumb);
  return l;
}

ScrollPart ScrollPartAt(const ScrollBarLayout& l, POINT p) {
  if (!l.onScreen || !PtInRect(&l.rect, p)) return ScrollPart::None;
  int d = Along(l, p), length = Length(l);
  // The arrows are tested before the missing thumb, so they can be hit even when the track has
  // none. In a bar of 200 with 16-pixel arrows they cover 0..15 and 184..199.
  if (d < l.arrow) return ScrollPart::ArrowLow;
  if (d >= length - l.arrow) return ScrollPart::ArrowHigh;
  if (l.thumbEnd == l.thumbStart) return ScrollPart::None;
  if (d < l.thumbStart) return ScrollPart::PageLow;
  if (d < l.thumbEnd) return ScrollPart::Thumb;
  return ScrollPart::PageHigh;
}

// The inverse of the thumb placement in LayoutScrollBar, rounded to the nearest position. A start
// of 91 with a 16-pixel arrow, room 152 and span 91 gives (75 * 91 + 76) / 152 = 45.
int ScrollPosForThumb(const Window* w, int bar, const ScrollBarLayout& l, int thumbStart) {
  ScrollBarValues v = ScrollBarValuesOf(w, bar);
  int room = Length(l) - 2 * l.arrow - (l.thumbEnd - l.thumbStart);
  // Without room to move, the clamp bounds could be inverted and the division below would be by
  // zero.
  if (room <= 0) return v.min;
  std::int64_t offset = std::clamp(thumbStart - l.arrow, 0, room);
  std::int64_t span = static_cast<std::int64_t>(ScrollBarLastPos(v)) - v.min;
  return static_cast<int>(v.min + (offset * span + room / 2) / room);
}

// One record for all windows; an idle record has a null hwnd, which TrackWindowScrollBar checks
// before it starts a new drag.
ScrollTracking& CurrentScrollTracking() {
  static ScrollTracking tracking;
  return tracking;
}

}  // namespace user_internal

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, bool redraw) {
  Window* w = FromHandle(hwnd);
  ScrollBarValues* v = info && ValidInfoSize(info->cbSize) ? ScrollBarOf(w, bar, true) : nullptr;
  if (!v) return 0;
  bool changed = false;
  UINT oldArrows = v->arrows;
  ApplyInfo(*v, *info, changed);
  // -1 leaves the visibility alone, 0 hides the bar and 1 shows it.
  int show = -1;
  UINT mask = info->fMask;
  if (mask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) {
    if (!ScrollBarScrolls(*v)) {
      // The bar stays visible with both arrows disabled, instead of being hidden.
      if (mask & SIF_DISABLENOSCROLL) {
        v->arrows = ESB_DISABLE_BOTH;
      } else if (changed) {
        show = 0;
      }
    } else if (mask & (SIF_RANGE | SIF_POS | SIF_DISABLENOSCROLL)) {
      // A new page alone never brings back a bar the program hid.
      v->arrows = ESB_ENABLE_BOTH;
      if (changed) show = 1;
    }
  }
  // Taken before the calls below: showing or hiding sends the window messages, whose handlers may
  // set new values or destroy the window, and `v` with it.
  int pos = v->pos;
  bool shown = (w->style & StyleBit(bar)) != 0;
  // A change of visibility goes through the frame update; only otherwise is the bar repainted
  // directly, and then only if `redraw` asks for it.
  if (show >= 0 && (show == 1) != shown) {
    ShowScrollBar(hwnd, bar, show == 1);
  } else if (redraw && (changed || v->arrows != oldArrows)) {
    RedrawScrollBar(hwnd, bar);
  }
  return pos;
}

bool GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  Window* w = FromHandle(hwnd);
  ScrollBarValues* v = info && ValidInfoSize(info->cbSize) ? ScrollBarOf(w, bar, false) : nullptr;
  // On failure the caller's record is left untouched.
  if (!v || !v->made) return false;
  if (info->fMask & SIF_RANGE) {
    info->nMin = v->min;
    info->nMax = v->max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = v->page;
  if (info->fMask & SIF_POS) info->nPos = v->pos;
  if (info->fMask & SIF_TRACKPOS) {
    const ScrollTracking& t = CurrentScrollTracking();
    bool dragged = t.hwnd == hwnd && t.bar == bar && t.part == ScrollPart::Thumb;
    info->nTrackPos = dragged ? t.trackPos : v->pos;
  }
  return (info->fMask & SIF_ALL) != 0;
}

int SetScrollPos(HWND hwnd, int bar, int pos, bool redraw) {
  ScrollBarValues* v = ScrollBarOf(FromHandle(hwnd), bar, false);
  if (!v) return 0;
  // Read before SetScrollInfo overwrites it. SIF_POS alone never shows, hides or enables the bar.
  int old = v->made ? v->pos : 0;
  SCROLLINFO info;
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  info.nPos = pos;
  SetScrollInfo(hwnd, bar, &info, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  ScrollBarValues* v = ScrollBarOf(FromHandle(hwnd), bar, false);
  return v && v->made ? v->pos : 0;
}

bool SetScrollRange(HWND hwnd, int bar, int min, int max, bool redraw) {
  if (!ScrollBarOf(FromHandle(hwnd), bar, false)) return false;
  // Too wide a range is refused here, before ApplyInfo could turn it into 0..0. An inverted range
  // passes, is stored as 0..0 and still returns true.
  if (static_cast<std::int64_t>(max) - min > INT32_MAX) return false;
  SCROLLINFO info;
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE;
  info.nMin = min;
  info.nMax = max;
  SetScrollInfo(hwnd, bar, &info, redraw);
  return true;
}

bool GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  ScrollBarValues* v = ScrollBarOf(FromHandle(hwnd), bar, false);
  // A bar that was never made reports 0..0, not the stored default of 0..100.
  if (!v || !min || !max) return false;
  *min = v->made ? v->min : 0;
  *max = v->made ? v->max : 0;
  return true;
}

bool ShowScrollBar(HWND hwnd, int bar, bool show) {
  Window* w = FromHandle(hwnd);
  if (!w) return false;
  DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL)
               : (bar == SB_HORZ || bar == SB_VERT) ? StyleBit(bar) : 0;
  // SB_CTL and unknown values select no style bit and fail.
  if (!bits) return false;
  if (show) {
    if (bits & WS_HSCROLL) ScrollBarOf(w, SB_HORZ, true);
    if (bits & WS_VSCROLL) ScrollBarOf(w, SB_VERT, true);
  }
  DWORD style = show ? (w->style | bits) : (w->style & ~bits);
  if (style == w->style) return true;
  // The style must be stored before SetWindowPos, so that the frame is worked out with the new set
  // of bars.
  w->style = style;
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

bool EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  Window* w = FromHandle(hwnd);
  if (!w || bar > SB_BOTH || bar == SB_CTL) return false;
  arrows &= ESB_DISABLE_BOTH;
  bool changed = false;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != SB_BOTH && static_cast<int>(bar) != b) continue;
    ScrollBarValues* v = ScrollBarOf(w, b, true);
    if (v->arrows == arrows) continue;
    v->arrows = arrows;
    changed = true;
    RedrawScrollBar(hwnd, b);
    // Painting may have cost the window its life, so the handle is looked up again before the next
    // bar. True is right at this point because this bar did change.
    if (!(w = FromHandle(hwnd))) return true;
  }
  return changed;
}

bool GetScrollBarInfo(HWND hwnd, std::int32_t object, SCROLLBARINFO* info) {
  // Switched off, the function is missing: callers that skip the lookup
  // fail as they would without it.
  if (!IsOptionalFunctionPresent("GetScrollBarInfo")) return false;
  Window* w = FromHandle(hwnd);
  int bar = object == OBJID_VSCROLL ? SB_VERT : object == OBJID_HSCROLL ? SB_HORZ : -1;
  if (!w || bar < 0 || !info || info->cbSize != sizeof(SCROLLBARINFO)) return false;
  ScrollBarLayout l = LayoutScrollBar(w, bar);
  RECT screen = ScreenRect(w);
  info->rcScrollBar = l.rect;
  // The layout is relative to the window's corner; the thumb ends below stay relative to the bar's
  // start.
  OffsetRect(&info->rcScrollBar, screen.Left, screen.Top);
  info->dxyLineButton = l.arrow;
  info->xyThumbTop = l.thumbStart;
  info->xyThumbBottom = l.thumbEnd;
  info->reserved = 0;
  DWORD* state = info->rgstate;
  std::fill(state, state + CCHILDREN_SCROLLBAR + 1, DWORD{0});
  if (!l.shown) state[0] |= STATE_SYSTEM_INVISIBLE;
  else if (!l.onScreen) state[0] |= STATE_SYSTEM_OFFSCREEN;
  if (!l.enabled) state[0] |= STATE_SYSTEM_UNAVAILABLE;
  if (!l.enabled || (l.arrows & ESB_DISABLE_LTUP)) state[1] |= STATE_SYSTEM_UNAVAILABLE;
  if (!l.enabled || (l.arrows & ESB_DISABLE_RTDN)) state[5] |= STATE_SYSTEM_UNAVAILABLE;
  bool thumb = l.thumbEnd > l.thumbStart;
  // A page area is reported invisible when it is empty, as when the thumb touches the arrow at the
  // lowest position.
  if (!thumb || l.thumbStart == l.arrow) state[2] |= STATE_SYSTEM_INVISIBLE;
  if (!thumb) state[3] |= STATE_SYSTEM_INVISIBLE;
  if (!thumb || l.thumbEnd == Length(l) - l.arrow) state[4] |= STATE_SYSTEM_INVISIBLE;
  const ScrollTracking& t = CurrentScrollTracking();
  // The ScrollPart values 1 to 5 serve directly as indexes into rgstate, so the enum's order must
  // not change.
  if (t.hwnd == hwnd && t.bar == bar && t.pressed && t.part != ScrollPart::None)
    state[static_cast<int>(t.part)] |= STATE_SYSTEM_PRESSED;
  return true;
}

}  // namespace platform
