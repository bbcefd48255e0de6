// Painting window scroll bars in the classic look: arrow buttons, the
// dithered track, the raised thumb, the pressed part, the disabled state
// and the disabled state.
#include <cstdint>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/scrollbar_internal.h"
#include "platform/user/window.h"

namespace platform {

using namespace user_internal;

namespace {

// The track is a checker of the highlight and the scroll-bar colour; a
// pressed page area is dark.
void FillTrack(HDC dc, const RECT& r, bool pressed) {
  // A page area is empty when the thumb rests against an arrow.
  if (r.Left >= r.Right || r.Top >= r.Bottom) return;
  if (pressed) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
    return;
  }
  // Rows of a monochrome bitmap are padded to 16 bits.
  static const std::uint8_t checker[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0,
                                           0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, checker);
  HBRUSH brush = CreatePatternBrush(pattern);
  // A GDI pattern brush keeps its own copy of the bitmap, so the bitmap can go before the brush is
  // used.
  DeleteObject(pattern);
  // A monochrome pattern has no colours of its own: GDI paints its 0 bits in the text colour and
  // its 1 bits in the background colour. Both must be set before the fill and are put back after
  // it, as the DC belongs to the caller.
  COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  COLORREF oldBack = SetBkColor(dc, GetSysColor(COLOR_SCROLLBAR));
  FillRect(dc, &r, brush);
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
  DeleteObject(brush);
}

// Lays the bar out afresh and paints it as adjoining pieces from one end to the other, so no
// separate background is needed.
void DrawBar(const Window* w, HDC dc, int bar) {
  ScrollBarLayout l = LayoutScrollBar(w, bar);
  if (!l.onScreen) return;
  const ScrollTracking& t = CurrentScrollTracking();
  // `pressed` in the record goes false when the pointer leaves the held part, which then is drawn
  // raised again although tracking continues.
  ScrollPart pressed = (t.hwnd == w->handle && t.bar == bar && t.pressed) ? t.part : ScrollPart::None;
  int length = l.vertical ? l.rect.Bottom - l.rect.Top : l.rect.Right - l.rect.Left;
  // Turns a stretch along the bar into a rectangle across its full thickness: 16 to 91 in a
  // vertical bar runs from Top + 16 to Top + 91.
  auto piece = [&](int from, int to) {
    return l.vertical ? RECT{l.rect.Left, l.rect.Top + from, l.rect.Right, l.rect.Top + to}
                      : RECT{l.rect.Left + from, l.rect.Top, l.rect.Left + to, l.rect.Bottom};
  };
  auto arrowState = [&](UINT disabledBit, ScrollPart part) {
    UINT state = (!l.enabled || (l.arrows & disabledBit)) ? DFCS_INACTIVE : 0u;
    if (pressed == part) state |= DFCS_PUSHED | DFCS_FLAT;
    return state;
  };
  RECT low = piece(0, l.arrow), high = piece(length - l.arrow, length);
  DrawFrameControl(dc, &low, DFC_SCROLL,
                   (l.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | arrowState(ESB_DISABLE_LTUP, ScrollPart::ArrowLow));
  DrawFrameControl(dc, &high, DFC_SCROLL,
                   (l.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | arrowState(ESB_DISABLE_RTDN, ScrollPart::ArrowHigh));
  // With equal thumb ends the whole space between the arrows is one plain track.
  if (l.thumbEnd == l.thumbStart) {
    FillTrack(dc, piece(l.arrow, length - l.arrow), false);
    return;
  }
  FillTrack(dc, piece(l.arrow, l.thumbStart), pressed == ScrollPart::PageLow);
  RECT thumb = piece(l.thumbStart, l.thumbEnd);
  DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  FillTrack(dc, piece(l.thumbEnd, length - l.arrow), pressed == ScrollPart::PageHigh);
}

}  // namespace

namespace user_internal {

void DrawWindowScrollBars(const Window* w, HDC dc) {
  if (!(w->style & (WS_HSCROLL | WS_VSCROLL))) return;
  DrawBar(w, dc, SB_HORZ);
  DrawBar(w, dc, SB_VERT);
}

void RedrawScrollBar(HWND hwnd, int bar) {
  Window* w = FromHandle(hwnd);
  // `w` is tested first because LayoutScrollBar reads through it.
  if (!w || w->redrawOff || !IsWindowVisible(hwnd) || !LayoutScrollBar(w, bar).onScreen) return;
  HDC dc = GetWindowDC(hwnd);
  // The handle is looked up again after the DC is fetched, so a stale pointer is not used. The DC
  // is released either way.
  if ((w = FromHandle(hwnd))) {
    // A window DC covers the client area too; excluding it keeps bar painting off the window's
    // contents.
    ExcludeClipRect(dc, w->client.Left, w->client.Top, w->client.Right, w->client.Bottom);
    DrawBar(w, dc, bar);
  }
  ReleaseDC(hwnd, dc);
}

}  // namespace user_internal

}  // namespace platform
