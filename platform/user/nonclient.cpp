// Default painting: the non-client frame (borders, caption with its boxes,
// client edge and scroll-bar areas) and its layout, the class background,
// and WM_PRINT.
#include <algorithm>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/cursor.h"
#include "platform/user/internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint.h"
#include "platform/user/scrollbar_internal.h"
#include "platform/user/system.h"

namespace platform {

using namespace user_internal;

namespace {

// Paints a window's frame and gives the default answers to the paint messages. LayoutFrame turns
// style bits and system metrics into rectangles in window coordinates; DrawNonClient and
// DrawCaption paint from them and CaptionPartAt tests the mouse against them, so picture and hit
// areas agree. DrawNonClient is reached from WM_NCPAINT, WM_PRINT and RedrawFrameNow, which first
// cut the client area out of the clip. The caption box being held is state shared by all windows:
// SetPushedCaptionBox changes it and then redraws, and DrawCaption reads it.
void Fill(HDC dc, const RECT& r, int color) { FillRect(dc, &r, GetSysColorBrush(color)); }

// One-pixel lines: top and left in one colour, bottom and right in another.
void Edge(HDC dc, RECT& r, int topLeft, int bottomRight) {
  Fill(dc, RECT{r.Left, r.Top, r.Right, r.Top + 1}, topLeft);
  Fill(dc, RECT{r.Left, r.Top, r.Left + 1, r.Bottom}, topLeft);
  // Drawn after the top and left lines, so the shared pixels at the top right and bottom left
  // corners take this colour.
  Fill(dc, RECT{r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
  Fill(dc, RECT{r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
  // Shrinks the caller's rectangle, so that consecutive calls draw rings nested inside each other.
  InflateRect(&r, -1, -1);
}

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together; comparing with the whole mask keeps a window
// that has just one of them from counting as captioned.
bool HasCaption(const Window* w) { return (w->style & WS_CAPTION) == WS_CAPTION; }

// The first matching style wins. A captioned window also carries WS_BORDER, so the plain border
// must be tested last or it would hide the dialog frame's width.
int FrameWidth(const Window* w) {
  if ((w->style & WS_THICKFRAME) && !MinimizedChild(w->style)) return GetSystemMetrics(SM_CXSIZEFRAME);
  if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXFIXEDFRAME);
  if (w->style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

// The caption box being held down, shown pushed.
struct PushedBox {
  HWND hwnd = nullptr;
  int hit = HTNOWHERE;
};
// One record for all windows, so at most one box is shown pushed; a null hwnd means none is held.
PushedBox pushed;

void DrawGradient(HDC dc, const RECT& r, COLORREF from, COLORREF to) {
  // TRIVERTEX channels are 16 bits wide, so each 8-bit component goes into the high byte: 0x80
  // becomes 0x8000.
  TRIVERTEX v[2] = {
      {r.Left, r.Top, static_cast<WORD>(GetRValue(from) << 8), static_cast<WORD>(GetGValue(from) << 8),
       static_cast<WORD>(GetBValue(from) << 8), 0},
      {r.Right, r.Bottom, static_cast<WORD>(GetRValue(to) << 8), static_cast<WORD>(GetGValue(to) << 8),
       static_cast<WORD>(GetBValue(to) << 8), 0},
  };
  GRADIENT_RECT g{0, 1};
  GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H);
}

// The window's small icon, else its big one, else the class icon, when it
// has pixels; otherwise the default application icon: a small window with
// a blue title.
void DrawSmallIcon(HDC dc, const Window* w, const RECT& r) {
  const HICON icon = w->smallIcon ? w->smallIcon : w->bigIcon ? w->bigIcon : w->cls ? w->cls->wc.hIcon : nullptr;
  CursorImage image;
  if (icon && GetCursorImage(icon, image) && image.width > 0 &&
      image.height > 0 && !image.pixels.empty()) {
    // Nearest-pixel scaling into a square as wide as r: with a 32-pixel image and a 16-pixel box,
    // y = 5 reads image row 10.
    int size = r.Right - r.Left;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        std::uint32_t p = image.pixels[static_cast<std::size_t>(y * image.height / size * image.width +
                                                                x * image.width / size)];
        // There is no blending: a pixel with alpha of 128 or more is drawn opaque, and any other
        // leaves the caption showing.
        if ((p >> 24) >= 0x80)
          SetPixelV(dc, r.Left + x, r.Top + y, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
      }
    return;
  }
  // In a 16 by 16 box the outline is 14 by 12, the white body 12 by 10, and the title its top two
  // rows.
  RECT outline{r.Left + 1, r.Top + 2, r.Right - 1, r.Bottom - 2};
  FillRect(dc, &outline, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT body{outline.Left + 1, outline.Top + 1, outline.Right - 1, outline.Bottom - 1};
  FillRect(dc, &body, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECT title{body.Left, body.Top, body.Right, body.Top + 2};
  SetDCBrushColor(dc, RGB(0, 0, 128));
  FillRect(dc, &title, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void DrawCaption(Window* w, HDC dc, const FrameLayout& f) {
  bool active = w->ncActive;
  BOOL gradient = 0;
  SystemParametersInfo(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
  int from = active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
  if (gradient) {
    DrawGradient(dc, f.caption, GetSysColor(from),
                 GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION));
  } else {
    Fill(dc, f.caption, from);
  }
  Fill(dc, RECT{f.caption.Left, f.caption.Bottom, f.caption.Right, f.caption.Bottom + 1}, COLOR_BTNFACE);
  if (!IsRectEmpty(&f.icon)) DrawSmallIcon(dc, w, f.icon);
  // Another window's held box gives 0 here, which matches none of the hit codes passed to box
  // below.
  UINT held = pushed.hwnd == w->handle ? static_cast<UINT>(pushed.hit) : 0u;
  auto box = [&](RECT r, UINT glyph, int hit, bool enabled) {
    if (IsRectEmpty(&r)) return;
    UINT state = glyph | (enabled ? 0u : DFCS_INACTIVE) | (held == static_cast<UINT>(hit) ? DFCS_PUSHED : 0u);
    DrawFrameControl(dc, &r, DFC_CAPTION, state);
  };
  box(f.close, DFCS_CAPTIONCLOSE, HTCLOSE, true);
  box(f.maximize, w->maximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX, HTMAXBUTTON, f.maximizeEnabled);
  box(f.minimize, w->minimized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN, HTMINBUTTON, f.minimizeEnabled);
  RECT text = f.text;
  // The DC may be the caller's, as in WM_PRINT, so its mode, colour and font are put back after
  // the text is drawn.
  int oldMode = SetBkMode(dc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  HGDIOBJ oldFont = SelectObject(dc, CaptionFont());
  DrawText(dc, w->text.c_str(), static_cast<int>(w->text.size()), &text,
           DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

// A maximised MDI child's frame lies outside its parent's client: nothing of
// it shows, and laying out and drawing its caption would be wasted.
bool FrameClippedAway(HDC dc) {
  TRect box;
  return GetClipBox(dc, &box) == NULLREGION;
}

}  // namespace

namespace user_internal {

// Works inward from the frame: boxes are taken off the right end, the icon off the left, and the
// title gets what remains. Suppose a 200-pixel window with frame 4, caption metric 19, box metric
// 18 and icon 16. The caption spans x 4 to 196 and y 4 to 22, close 178 to 194, maximise 160 to
// 176, minimise 144 to 160, the icon 6 to 22, and the title 24 to 142.
FrameLayout LayoutFrame(const Window* w) {
  FrameLayout f;
  int frame = FrameWidth(w);
  RECT r{frame, frame, w->rect.Right - w->rect.Left - frame, w->rect.Bottom - w->rect.Top - frame};
  if (HasCaption(w)) {
    bool tool = w->exStyle & WS_EX_TOOLWINDOW;
    // The metric includes the line under the caption, which DrawCaption paints separately just
    // below this rectangle.
    int height = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION) - 1;
    f.caption = RECT{r.Left, r.Top, r.Right, r.Top + height};
    int left = f.caption.Left + 2, right = f.caption.Right - 2;
    if (w->style & WS_SYSMENU) {
      // Boxes sit 2 pixels inside the caption; maximise keeps 2 pixels from
      // close, minimise touches maximise.
      int boxWidth = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
      int top = f.caption.Top + 2, bottom = f.caption.Bottom - 2;
      f.close = RECT{right - boxWidth, top, right, bottom};
      right = f.close.Left - 2;
      // Either style brings both boxes; the one not asked for keeps its place but is marked
      // disabled and drawn inactive.
      if (!tool && (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
        f.maximize = RECT{right - boxWidth, top, right, bottom};
        f.minimize = RECT{f.maximize.Left - boxWidth, top, f.maximize.Left, bottom};
        f.maximizeEnabled = w->style & WS_MAXIMIZEBOX;
        f.minimizeEnabled = w->style & WS_MINIMIZEBOX;
        right = f.minimize.Left - 2;
      }
      if (!tool && !(w->exStyle & WS_EX_DLGMODALFRAME)) {
        int icon = GetSystemMetrics(SM_CXSMICON);
        int iconTop = f.caption.Top + (height - icon) / 2;
        f.icon = RECT{left, iconTop, left + icon, iconTop + icon};
        left = f.icon.Right + 2;
      }
    }
    // In a narrow window the boxes can reach past the icon; the maximum then gives an empty title
    // instead of one with its right edge before its left.
    f.text = RECT{left, f.caption.Top, std::max(left, right), f.caption.Bottom};
  }
  ScrollBarLayout v = LayoutScrollBar(w, SB_VERT), h = LayoutScrollBar(w, SB_HORZ);
  if (v.onScreen) f.vscroll = v.rect;
  if (h.onScreen) f.hscroll = h.rect;
  // The corner takes its columns from the vertical bar and its rows from the horizontal one, and
  // exists only when both show.
  if (v.onScreen && h.onScreen) f.sizeBox = RECT{v.rect.Left, h.rect.Top, v.rect.Right, h.rect.Bottom};
  return f;
}

// The point must be in window coordinates, like the layout. Boxes are tested from right to left by
// x alone, so the gaps around them count too: with maximise ending at 176 and close starting at
// 178, x = 177 is maximise. Disabled boxes are still reported.
int CaptionPartAt(const FrameLayout& f, POINT p) {
  // The line under the caption belongs to it.
  RECT bar = f.caption;
  if (!IsRectEmpty(&bar)) ++bar.Bottom;
  if (!PtInRect(&bar, p)) return HTNOWHERE;
  // A box owns its column of the caption, up to the next box.
  auto column = [&](const RECT& box, int right) {
    return !IsRectEmpty(&box) && p.X >= box.Left && p.X < right;
  };
  if (column(f.close, f.caption.Right)) return HTCLOSE;
  if (column(f.maximize, f.close.Left)) return HTMAXBUTTON;
  if (column(f.minimize, f.maximize.Left)) return HTMINBUTTON;
  // No left bound is tested, so the margin before the icon also opens the system menu.
  if (!IsRectEmpty(&f.icon) && p.X < f.icon.Right + 1) return HTSYSMENU;
  return HTCAPTION;
}

void SetPushedCaptionBox(HWND hwnd, int hit) {
  // Repeated calls with the same box, as while the mouse moves, cost no redraw.
  if (pushed.hwnd == hwnd && pushed.hit == hit) return;
  HWND was = pushed.hwnd;
  pushed = hit == HTNOWHERE ? PushedBox{} : PushedBox{hwnd, hit};
  // The record is already changed, so this redraw shows the former window's box released.
  if (was && was != hwnd) RedrawFrameNow(was);
  RedrawFrameNow(hwnd);
}

void RedrawFrameNow(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  if (!w || !IsWindowVisible(hwnd)) return;
  HDC dc = GetWindowDC(hwnd);
  // The window is looked up again once the DC is there; if it is gone, drawing is skipped but the
  // DC is still released.
  if ((w = FromHandle(hwnd))) {
    ExcludeClipRect(dc, w->client.Left, w->client.Top, w->client.Right, w->client.Bottom);
    if (!FrameClippedAway(dc)) DrawNonClient(w, dc);
  }
  ReleaseDC(hwnd, dc);
}

// Draws the frame of a window into a DC whose origin is the window's
// top-left corner.
void DrawNonClient(Window* w, HDC dc) {
  RECT r{0, 0, w->rect.Right - w->rect.Left, w->rect.Bottom - w->rect.Top};
  if ((w->style & (WS_THICKFRAME | WS_DLGFRAME)) || (w->exStyle & WS_EX_DLGMODALFRAME)) {
    int frame = FrameWidth(w);
    Edge(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    Edge(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    // The two edges above used two pixels; face-coloured rings fill the rest, so a frame of 4 gets
    // two more.
    for (int i = 2; i < frame; ++i) Edge(dc, r, COLOR_BTNFACE, COLOR_BTNFACE);
  } else if (w->style & WS_BORDER) {
    Edge(dc, r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
  }
  FrameLayout f = LayoutFrame(w);
  if (HasCaption(w)) {
    DrawCaption(w, dc, f);
    // Moves the top below the caption and its line, so that a client edge is drawn around what
    // lies beneath.
    r.Top = f.caption.Bottom + 1;
  }
  if (w->exStyle & WS_EX_CLIENTEDGE) {
    Edge(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    Edge(dc, r, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  } else if (w->exStyle & WS_EX_STATICEDGE) {
    Edge(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  }
  DrawWindowScrollBars(w, dc);
  if (!IsRectEmpty(&f.sizeBox)) Fill(dc, f.sizeBox, COLOR_BTNFACE);
}

LRESULT DefaultPaintMessage(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = w->handle;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint takes the update region and sends any pending frame and erase messages, so this
      // pair alone validates the window. Without it the window would keep being found as needing
      // paint.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCPAINT: {
      HRGN clip = nullptr;
      // Values 0 and 1 are not region handles and mean the whole frame. GetDCEx takes over the
      // region it is given, so it gets a copy and the sender keeps its own.
      if (wParam > 1) {
        clip = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(clip, reinterpret_cast<HRGN>(wParam), nullptr, RGN_COPY);
      }
      HDC dc = GetDCEx(hwnd, clip, DCX_WINDOW | DCX_USESTYLE | (clip ? DCX_INTERSECTRGN : 0u));
      if ((w = FromHandle(hwnd))) {
        // The client area is not the frame's to paint.
        RECT c = w->client;
        ExcludeClipRect(dc, c.Left, c.Top, c.Right, c.Bottom);
        if (!FrameClippedAway(dc)) DrawNonClient(w, dc);
      }
      ReleaseDC(hwnd, dc);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = w->cls ? w->cls->wc.hbrBackground : nullptr;
      // Zero tells the sender that the background was not erased.
      if (!brush) return 0;
      auto value = reinterpret_cast<std::uintptr_t>(brush);
      // The platform's convention: a system colour index plus one.
      if (value <= static_cast<std::uintptr_t>(SystemColorCount)) brush = GetSysColorBrush(static_cast<int>(value) - 1);
      RECT r{0, 0, w->client.Right - w->client.Left, w->client.Bottom - w->client.Top};
      FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
      return 1;
    }
    case WM_PRINT: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      if ((lParam & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)) return 0;
      if (lParam & PRF_NONCLIENT) {
        // The client area is cut out for the frame alone; restoring the DC lets the client
        // painting below reach it again.
        int saved = SaveDC(dc);
        RECT c = w->client;
        ExcludeClipRect(dc, c.Left, c.Top, c.Right, c.Bottom);
        DrawNonClient(w, dc);
        RestoreDC(dc, saved);
      }
      if (!(w = FromHandle(hwnd))) return 0;
      int saved = SaveDC(dc);
      // From here the DC's origin is the client's corner, which the erase and client messages and
      // the children's rectangles are relative to.
      OffsetViewportOrgEx(dc, w->client.Left, w->client.Top, nullptr);
      RECT c{0, 0, w->client.Right - w->client.Left, w->client.Bottom - w->client.Top};
      IntersectClipRect(dc, c.Left, c.Top, c.Right, c.Bottom);
      if (lParam & PRF_ERASEBKGND) SendMessage(hwnd, WM_ERASEBKGND, wParam, 0);
      if (lParam & PRF_CLIENT) SendMessage(hwnd, WM_PRINTCLIENT, wParam, lParam);
      if ((lParam & PRF_CHILDREN) && (w = FromHandle(hwnd))) {
        // Children are printed in reverse list order, so that earlier ones come out on top.
        // Handles are kept rather than pointers, because a message handler may destroy a sibling;
        // each is looked up again before use.
        std::vector<Window*> kids(w->children.rbegin(), w->children.rend());
        std::vector<HWND> handles;
        for (Window* k : kids) handles.push_back(k->handle);
        for (HWND k : handles) {
          Window* child = FromHandle(k);
          if (!child || !(child->style & WS_VISIBLE)) continue;
          int inner = SaveDC(dc);
          OffsetViewportOrgEx(dc, child->rect.Left, child->rect.Top, nullptr);
          RECT cr{0, 0, child->rect.Right - child->rect.Left, child->rect.Bottom - child->rect.Top};
          IntersectClipRect(dc, cr.Left, cr.Top, cr.Right, cr.Bottom);
          // lParam still carries PRF_CHILDREN, so the child prints its own children the same way.
          SendMessage(k, WM_PRINT, wParam, lParam | PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
          // Undoes the child's offset and clip, so the next one starts again from the parent's
          // client origin.
          RestoreDC(dc, inner);
        }
      }
      RestoreDC(dc, saved);
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace user_internal

}  // namespace platform
