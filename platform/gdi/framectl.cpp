// DrawFrameControl: scroll arrows (normal, pushed, flat, inactive), size
// grips, check boxes and radio buttons (image and mask), push buttons and
// caption buttons, in the classic look.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/gdi/drawing.h"
#include "platform/gdi/drawing_impl.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/scan.h"

namespace platform {
namespace {

void Dot(HDC dc, int x, int y, COLORREF c) { SetPixelV(dc, x, y, c); }

void Fill(HDC dc, int l, int t, int r, int b, COLORREF c) { gdi::FillSolid(dc, l, t, r, b, c); }

COLORREF Sys(int i) { return GetSysColor(i); }

// The frame of a button-like control; returns the face inside it.
TRect ButtonFrame(HDC dc, TRect r, UINT state) {
  UINT middle = (state & DFCS_TRANSPARENT) ? 0u : static_cast<UINT>(BF_MIDDLE);
  if (state & DFCS_MONO) {
    DrawEdge(dc, &r, BDR_OUTER, BF_RECT | BF_MONO | BF_ADJUST | middle);
  } else if (state & DFCS_FLAT) {
    DrawEdge(dc, &r, (state & DFCS_PUSHED) ? BDR_SUNKENOUTER : BDR_RAISEDOUTER,
             BF_RECT | BF_FLAT | BF_ADJUST | middle);
  } else if (state & (DFCS_PUSHED | DFCS_CHECKED)) {
    // A pushed button shows one shadow line and a face ring.
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_FLAT | BF_ADJUST | middle);
  } else {
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST | middle);
  }
  return r;
}

// Draws a glyph given by a painter of pixels; inactive glyphs are embossed
// (highlight one pixel down and right, then shadow).
void Glyph(UINT state, const std::function<void(int, int, COLORREF)>& paint) {
  int off = (state & DFCS_PUSHED) ? 1 : 0;
  if (state & DFCS_INACTIVE) {
    paint(off + 1, off + 1, Sys(COLOR_BTNHIGHLIGHT));
    paint(off, off, Sys(COLOR_BTNSHADOW));
  } else {
    paint(off, off, Sys(COLOR_BTNTEXT));
  }
}

void Arrow(HDC dc, const TRect& button, const TRect& face, UINT kind, UINT state) {
  int w = face.Width(), h = face.Height();
  // Rows of the triangle: 4 (a base of 7) on a 16-pixel button.
  int size = std::max(1, std::min(button.Width(), button.Height()) / 4);
  bool vertical = kind == DFCS_SCROLLUP || kind == DFCS_SCROLLDOWN || kind == DFCS_SCROLLCOMBOBOX;
  Glyph(state, [&](int dx, int dy, COLORREF c) {
    if (vertical) {
      int apexX = face.Left + (w - 1) / 2 + dx;
      int top = face.Top + (h - size) / 2 + dy;
      for (int i = 0; i < size; ++i) {
        int half = kind == DFCS_SCROLLUP ? i : size - 1 - i;
        Fill(dc, apexX - half, top + i, apexX + half + 1, top + i + 1, c);
      }
    } else {
      int apexY = face.Top + (h - 1) / 2 + dy;
      int left = face.Left + (w - size) / 2 + dx;
      for (int i = 0; i < size; ++i) {
        int half = kind == DFCS_SCROLLLEFT ? i : size - 1 - i;
        Fill(dc, left + i, apexY - half, left + i + 1, apexY + half + 1, c);
      }
    }
  });
}

// Diagonal ridges in the corner; right puts them in the bottom-right corner,
// otherwise the bottom-left.
void SizeGrip(HDC dc, const TRect& r, bool right) {
  Fill(dc, r.Left, r.Top, r.Right, r.Bottom, Sys(COLOR_BTNFACE));
  int n = std::min(r.Width(), r.Height());
  for (int y = r.Bottom - n; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      int cx = right ? r.Right - 1 - x : x - r.Left;
      int d = cx + (r.Bottom - 1 - y);
      if (d < 1 || d >= n - 1) continue;
      int k = d % 4;
      if (k == 1) Dot(dc, x, y, Sys(COLOR_BTNHIGHLIGHT));
      else if (k == 2 || k == 3) Dot(dc, x, y, Sys(COLOR_BTNSHADOW));
    }
}

TRect GlyphSquare(const TRect& r) {
  int side = std::min(r.Width(), r.Height());
  int l = r.Left + (r.Width() - side) / 2, t = r.Top + (r.Height() - side) / 2;
  return {l, t, l + side, t + side};
}

void CheckBox(HDC dc, const TRect& r, UINT state) {
  TRect box = GlyphSquare(r);
  TRect in = box;
  if (state & DFCS_MONO) DrawEdge(dc, &in, BDR_OUTER, BF_RECT | BF_MONO | BF_ADJUST);
  else if (state & DFCS_FLAT) DrawEdge(dc, &in, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_ADJUST);
  else DrawEdge(dc, &in, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  const bool third = (state & 0xFF) == DFCS_BUTTON3STATE && (state & DFCS_CHECKED);
  const bool grey = state & (DFCS_PUSHED | DFCS_INACTIVE);
  Fill(dc, in.Left, in.Top, in.Right, in.Bottom, Sys(grey || third ? COLOR_BTNFACE : COLOR_WINDOW));
  // The third state's well is a checker of face and highlight, so that it
  // reads apart from a disabled, checked box.
  if (third && !grey)
    for (int y = in.Top; y < in.Bottom; ++y)
      for (int x = in.Left + (y + in.Left) % 2; x < in.Right; x += 2) SetPixel(dc, x, y, Sys(COLOR_BTNHIGHLIGHT));
  if (!(state & DFCS_CHECKED)) return;
  // The classic tick, 7 by 7 pixels, scaled for larger boxes.
  static const char* const tick[7] = {"......#", ".....##", "#...###", "##.###.", "#####..",
                                      ".###...", "..#...."};
  int scale = std::max(1, box.Width() / 13);
  int l = box.Left + (box.Width() - 7 * scale) / 2, t = box.Top + (box.Height() - 7 * scale) / 2;
  COLORREF c = (state & DFCS_INACTIVE) || (state & 0xFF) == DFCS_BUTTON3STATE ? Sys(COLOR_BTNSHADOW)
                                                                               : Sys(COLOR_WINDOWTEXT);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x)
      if (tick[y][x] == '#') Fill(dc, l + x * scale, t + y * scale, l + (x + 1) * scale, t + (y + 1) * scale, c);
}

void Radio(HDC dc, const TRect& r, UINT state) {
  TRect box = GlyphSquare(r);
  int d = box.Width() - (box.Width() % 2 == 1 ? 1 : 0);  // the classic 13-pixel cell holds a 12-pixel disc
  UINT kind = state & 0xFF;
  gdi::Region disc = gdi::ScanEllipse(0, 0, d, d);
  auto inside = [&](int x, int y) { return disc.contains(x, y); };
  auto ring = [&](int x, int y, int depth) {
    // Distance in pixels from the disc's edge, up to depth.
    for (int k = 0; k < depth; ++k)
      if (!inside(x - k - 1, y) || !inside(x + k + 1, y) || !inside(x, y - k - 1) || !inside(x, y + k + 1))
        return k;
    return depth;
  };
  if (kind == DFCS_BUTTONRADIOMASK) {
    Fill(dc, box.Left, box.Top, box.Right, box.Bottom, RGB(255, 255, 255));
    for (int y = 0; y < d; ++y)
      for (int x = 0; x < d; ++x)
        if (inside(x, y)) Dot(dc, box.Left + x, box.Top + y, RGB(0, 0, 0));
    return;
  }
  bool grey = state & (DFCS_PUSHED | DFCS_INACTIVE);
  COLORREF body = Sys(grey ? COLOR_BTNFACE : COLOR_WINDOW);
  bool flat = state & (DFCS_FLAT | DFCS_MONO);
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x) {
      if (!inside(x, y)) continue;
      bool lowerRight = x + y > d - 1;
      COLORREF c = body;
      switch (ring(x, y, 2)) {
        case 0:
          c = (state & DFCS_MONO) ? Sys(COLOR_WINDOWFRAME)
              : flat              ? Sys(COLOR_BTNSHADOW)
                                  : Sys(lowerRight ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
          break;
        case 1:
          c = flat ? body : Sys(lowerRight ? COLOR_3DLIGHT : COLOR_3DDKSHADOW);
          break;
        default: break;
      }
      Dot(dc, box.Left + x, box.Top + y, c);
    }
  if (state & DFCS_CHECKED) {
    int dot = std::max(2, d / 3);
    int o = (d - dot) / 2;
    gdi::Region spot = gdi::ScanEllipse(o, o, o + dot, o + dot);
    COLORREF c = Sys((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    for (int y = o; y < o + dot; ++y)
      for (int x = o; x < o + dot; ++x)
        if (spot.contains(x, y)) Dot(dc, box.Left + x, box.Top + y, c);
  }
}

// A caption-box glyph as a pixel mask, so that embossing and pushing move
// the whole shape.
struct Mask {
  int width, height;
  std::vector<char> bits;
  Mask(int w, int h) : width(w), height(h), bits(static_cast<std::size_t>(w * h), 0) {}
  void Set(int l, int t, int r, int b, char on = 1) {
    for (int y = std::max(0, t); y < std::min(height, b); ++y)
      for (int x = std::max(0, l); x < std::min(width, r); ++x) bits[static_cast<std::size_t>(y * width + x)] = on;
  }
  // An outline whose top is `top` pixels thick and whose sides are `side`.
  void Box(int l, int t, int size, int top, int side) {
    Set(l, t, l + size, t + size, 0);
    Set(l, t, l + size, t + top);
    Set(l, t, l + side, t + size);
    Set(l + size - side, t, l + size, t + size);
    Set(l, t + size - side, l + size, t + size);
  }
};

// The classic caption glyphs, sized from the box: on the 16 x 14 box of a
// caption, a close cross 8 x 7 of two-pixel strokes, a minimise bar 6 x 2,
// a maximise box 9 x 9 with a two-pixel top, restore as two overlapping
// 6 x 6 boxes, and a help mark; all grow and shrink with the box.
Mask CaptionGlyph(UINT kind, const TRect& box) {
  int gh = std::max(3, std::min((box.Height() + 1) / 2, box.Width() - 5));
  int stroke = std::max(1, (gh + 1) / 4);
  switch (kind) {
    case DFCS_CAPTIONCLOSE: {
      int gw = gh + 1;
      Mask m(gw, gh);
      for (int i = 0; i < gh; ++i) {
        int x = gh > 1 ? (i * (gw - stroke) + (gh - 1) / 2) / (gh - 1) : 0;
        m.Set(x, i, x + stroke, i + 1);
        m.Set(gw - stroke - x, i, gw - x, i + 1);
      }
      return m;
    }
    case DFCS_CAPTIONMIN: {
      // The bar lies on the baseline, one row below the cross's cell.
      Mask m(gh + 1, gh + 1);
      m.Set(0, gh + 1 - stroke, gh - 1, gh + 1);
      return m;
    }
    case DFCS_CAPTIONMAX: {
      Mask m(gh + 2, gh + 2);
      m.Box(0, 0, gh + 2, stroke, std::max(1, stroke / 2));
      return m;
    }
    case DFCS_CAPTIONRESTORE: {
      int size = gh + 2, inner = size - (size + 1) / 3, off = size - inner;
      Mask m(size, size);
      m.Box(off, 0, inner, stroke, std::max(1, stroke / 2));
      m.Box(0, off, inner, stroke, std::max(1, stroke / 2));
      return m;
    }
    case DFCS_CAPTIONHELP: {
      static const char* const mark[8] = {".####.", "##..##", "....##", "...##.",
                                          "..##..", "..##..", "......", "..##.."};
      int scale = std::max(1, (gh + 1) / 8);
      Mask m(6 * scale, 8 * scale);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x)
          if (mark[y][x] == '#') m.Set(x * scale, y * scale, (x + 1) * scale, (y + 1) * scale);
      return m;
    }
    default: return Mask(0, 0);
  }
}

void Caption(HDC dc, const TRect& r, UINT state) {
  // A held caption box sinks in two rings, unlike a held push button.
  TRect face = r;
  if ((state & DFCS_PUSHED) && !(state & (DFCS_FLAT | DFCS_MONO)))
    DrawEdge(dc, &face, EDGE_SUNKEN, BF_RECT | BF_SOFT | BF_MIDDLE | BF_ADJUST);
  else
    face = ButtonFrame(dc, r, state);
  Mask m = CaptionGlyph(state & 0xFF, r);
  int l = face.Left + (face.Width() - m.width) / 2, t = face.Top + (face.Height() - m.height) / 2;
  Glyph(state, [&](int dx, int dy, COLORREF c) {
    for (int y = 0; y < m.height; ++y)
      for (int x = 0; x < m.width; ++x)
        if (m.bits[static_cast<std::size_t>(y * m.width + x)]) Dot(dc, l + x + dx, t + y + dy, c);
  });
}

}  // namespace

bool DrawFrameControl(HDC dc, TRect* rect, UINT type, UINT state) {
  if (!rect || !gdi::DCFrom(dc) || IsRectEmpty(rect)) return false;
  TRect r = *rect;
  UINT kind = state & 0xFF;
  switch (type) {
    case DFC_SCROLL:
      if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
        SizeGrip(dc, r, kind == DFCS_SCROLLSIZEGRIP);
        return true;
      }
      Arrow(dc, r, ButtonFrame(dc, r, state), kind, state);
      return true;
    case DFC_BUTTON:
      if (kind & DFCS_BUTTONPUSH) {
        TRect face = ButtonFrame(dc, r, state);
        if (state & DFCS_ADJUSTRECT) *rect = face;
        return true;
      }
      if (kind == DFCS_BUTTONRADIO || kind == DFCS_BUTTONRADIOIMAGE || kind == DFCS_BUTTONRADIOMASK)
        Radio(dc, r, state);
      else
        CheckBox(dc, r, state);
      return true;
    case DFC_CAPTION:
      Caption(dc, r, state);
      return true;
    default: return false;
  }
}

}  // namespace platform
