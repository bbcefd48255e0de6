// DrawEdge, DrawFocusRect and the system check-box bitmap.
#include "platform/gdi/drawing.h"

#include <cstdint>
#include <cstring>

#include "platform/gdi/codec_util.h"
#include "platform/gdi/drawing_impl.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

namespace platform {

void gdi::FillSolid(HDC dc, int l, int t, int r, int b, COLORREF c) {
  if (l >= r || t >= b) return;
  TRect rc{l, t, r, b};
  // A plain RGB colour goes through the DC's own brush: the edges of a
  // frame are thin, and a brush made and freed for each cost more than
  // its pixels.
  const COLORREF saved = (c >> 24) == 0 ? SetDCBrushColor(dc, c) : CLR_INVALID;
  if (saved != CLR_INVALID) {
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, saved);
    return;
  }
  HBRUSH br = CreateSolidBrush(c);
  FillRect(dc, &rc, br);
  DeleteObject(br);
}

namespace {

using gdi::FillSolid;

// One ring of an edge: top and left in the first colour, then bottom and
// right in the second, which own the corners they share.
void Ring(HDC dc, TRect& r, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
  if (flags & BF_TOP) FillSolid(dc, r.Left, r.Top, r.Right - 1, r.Top + 1, topLeft);
  if (flags & BF_LEFT) FillSolid(dc, r.Left, r.Top, r.Left + 1, r.Bottom - 1, topLeft);
  if (flags & BF_BOTTOM) FillSolid(dc, r.Left, r.Bottom - 1, r.Right, r.Bottom, bottomRight);
  if (flags & BF_RIGHT) FillSolid(dc, r.Right - 1, r.Top, r.Right, r.Bottom, bottomRight);
  if (flags & BF_LEFT) ++r.Left;
  if (flags & BF_TOP) ++r.Top;
  if (flags & BF_RIGHT) --r.Right;
  if (flags & BF_BOTTOM) --r.Bottom;
}

}  // namespace

bool DrawEdge(HDC dc, TRect* rect, UINT edge, UINT flags) {
  if (!rect || !gdi::DCFrom(dc)) return false;
  TRect r = *rect;
  UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
  auto sys = [](int i) { return GetSysColor(i); };
  if (flags & BF_MONO) {
    if (outer) Ring(dc, r, flags, sys(COLOR_WINDOWFRAME), sys(COLOR_WINDOWFRAME));
    if (inner) Ring(dc, r, flags, sys(COLOR_WINDOW), sys(COLOR_WINDOW));
  } else if (flags & BF_FLAT) {
    if (outer) Ring(dc, r, flags, sys(COLOR_BTNSHADOW), sys(COLOR_BTNSHADOW));
    if (inner) Ring(dc, r, flags, sys(COLOR_BTNFACE), sys(COLOR_BTNFACE));
  } else {
    if (outer & BDR_RAISEDOUTER)
      Ring(dc, r, flags, sys((flags & BF_SOFT) ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT), sys(COLOR_3DDKSHADOW));
    else if (outer & BDR_SUNKENOUTER)
      Ring(dc, r, flags, sys(COLOR_BTNSHADOW), sys(COLOR_BTNHIGHLIGHT));
    if (inner & BDR_RAISEDINNER)
      Ring(dc, r, flags, sys((flags & BF_SOFT) ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT), sys(COLOR_BTNSHADOW));
    else if (inner & BDR_SUNKENINNER)
      Ring(dc, r, flags, sys(COLOR_3DDKSHADOW), sys(COLOR_3DLIGHT));
  }
  if (flags & BF_MIDDLE)
    FillSolid(dc, r.Left, r.Top, r.Right, r.Bottom, sys((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  if (flags & BF_ADJUST) *rect = r;
  return true;
}

bool DrawFocusRect(HDC hdc, const TRect* rect) {
  gdi::DCObj* dc = gdi::DCFrom(hdc);
  gdi::Surface* s = dc ? dc->target() : nullptr;
  if (!s || !rect) return false;
  TRect r = *rect;
  if (r.Left >= r.Right || r.Top >= r.Bottom) return true;
  OffsetRect(&r, dc->dx(), dc->dy());
  gdi::Region frame(r);
  TRect inner{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  if (inner.Left < inner.Right && inner.Top < inner.Bottom) frame.subtract(gdi::Region(inner));
  frame.intersect(dc->effectiveClip());
  int n = 0;
  const pixman_box32_t* b = frame.boxes(&n);
  for (int i = 0; i < n; ++i)
    for (int y = b[i].y1; y < b[i].y2; ++y) {
      const int first = b[i].x1 + ((b[i].x1 + y) & 1);
      if (s->bpp == 32) {
        // In place: the frame's top and bottom are rows as wide as the
        // rectangle, and a call per pixel cost more than the inversion.
        const int end = b[i].x2;
        const int quads = (end - first) / 4;
        std::uint8_t* const row = s->row(y);
        // Four pixels at a time, the first and third inverted: a checker
        // row costs half the instructions this way.
        using Quad = std::uint32_t __attribute__((vector_size(16)));
        const Quad keep = {0xFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFu, 0xFFFFFFFFu};
        const Quad invert = {0xFFFFFFu, 0, 0xFFFFFFu, 0};
        std::uint8_t* at = row + 4 * first;
        for (std::uint8_t* const quadsEnd = at + 16 * quads; at != quadsEnd; at += 16) {
          Quad v;
          std::memcpy(&v, at, sizeof v);
          v = (v & keep) ^ invert;
          std::memcpy(at, &v, sizeof v);
        }
        for (int x = first + 4 * quads; x < end; x += 2) {
          std::uint32_t v;
          std::memcpy(&v, row + 4 * x, 4);
          v = (v & 0xFFFFFFu) ^ 0xFFFFFFu;
          std::memcpy(row + 4 * x, &v, 4);
        }
      } else {
        for (int x = first; x < b[i].x2; x += 2) gdi::WritePixel(*s, x, y, gdi::ReadPixel(*s, x, y) ^ 0xFFFFFFu);
      }
    }
  return true;
}

HBITMAP LoadSystemBitmap(int id) {
  if (id != OBM_CHECKBOXES) return nullptr;
  const int g = CheckBoxGlyphSize;
  void* bits = nullptr;
  HBITMAP bmp = gdi::NewTopDownDIB(4 * g, 3 * g, 32, &bits);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  TRect all{0, 0, 4 * g, 3 * g};
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  // Rows: check boxes, radio buttons, three-state boxes; columns: plain,
  // checked, pushed, pushed and checked.
  const UINT kinds[3] = {DFCS_BUTTONCHECK, DFCS_BUTTONRADIO, DFCS_BUTTON3STATE};
  const UINT states[4] = {0, DFCS_CHECKED, DFCS_PUSHED, DFCS_PUSHED | DFCS_CHECKED};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      TRect cell{col * g, row * g, col * g + g, row * g + g};
      DrawFrameControl(dc, &cell, DFC_BUTTON, kinds[row] | states[col]);
    }
  SelectObject(dc, old);
  DeleteDC(dc);
  return bmp;
}

}  // namespace platform
