// Default painting: the non-client frame (borders, caption, client edge and
// scroll-bar areas), the class background, and WM_PRINT.
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"

namespace platform {

using namespace user_internal;

namespace {

void Fill(HDC dc, const RECT& r, int color) { FillRect(dc, &r, GetSysColorBrush(color)); }

// One-pixel lines: top and left in one colour, bottom and right in another.
void Edge(HDC dc, RECT& r, int topLeft, int bottomRight) {
  Fill(dc, RECT{r.Left, r.Top, r.Right, r.Top + 1}, topLeft);
  Fill(dc, RECT{r.Left, r.Top, r.Left + 1, r.Bottom}, topLeft);
  Fill(dc, RECT{r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
  Fill(dc, RECT{r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
  InflateRect(&r, -1, -1);
}

void DrawScrollArrowBox(HDC dc, RECT r) {
  Edge(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  Edge(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
  Fill(dc, r, COLOR_BTNFACE);
}

}  // namespace

namespace user_internal {

// Draws the frame of a window into a DC whose origin is the window's
// top-left corner.
void DrawNonClient(Window* w, HDC dc) {
  RECT r{0, 0, w->rect.Right - w->rect.Left, w->rect.Bottom - w->rect.Top};
  if ((w->style & (WS_THICKFRAME | WS_DLGFRAME)) || (w->exStyle & WS_EX_DLGMODALFRAME)) {
    int frame = GetSystemMetrics((w->style & WS_THICKFRAME) ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME);
    Edge(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    Edge(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    for (int i = 2; i < frame; ++i) Edge(dc, r, COLOR_BTNFACE, COLOR_BTNFACE);
  } else if (w->style & WS_BORDER) {
    Edge(dc, r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
  }
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    int height = GetSystemMetrics((w->exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    RECT caption{r.Left, r.Top, r.Right, r.Top + height - 1};
    Fill(dc, caption, w->ncActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Fill(dc, RECT{r.Left, r.Top + height - 1, r.Right, r.Top + height}, COLOR_BTNFACE);
    if (w->style & WS_SYSMENU) {
      int size = GetSystemMetrics(SM_CXSIZE);
      RECT box{caption.Right - size, caption.Top + 2, caption.Right - 2, caption.Bottom - 2};
      DrawScrollArrowBox(dc, box);
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
      MoveToEx(dc, box.Left + 4, box.Top + 3, nullptr);
      LineTo(dc, box.Right - 4, box.Bottom - 3);
      MoveToEx(dc, box.Right - 5, box.Top + 3, nullptr);
      LineTo(dc, box.Left + 3, box.Bottom - 3);
      SelectObject(dc, oldPen);
      caption.Right = box.Left - 2;
    }
    caption.Left += 3;
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, GetSysColor(w->ncActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawText(dc, w->text.c_str(), static_cast<int>(w->text.size()), &caption,
             DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    r.Top += height;
  }
  if (w->exStyle & WS_EX_CLIENTEDGE) {
    Edge(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    Edge(dc, r, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  } else if (w->exStyle & WS_EX_STATICEDGE) {
    Edge(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  }
  RECT c = w->client;
  int sb = GetSystemMetrics(SM_CXVSCROLL);
  if (w->style & WS_VSCROLL) {
    RECT bar{c.Right, c.Top, c.Right + sb, c.Bottom};
    Fill(dc, bar, COLOR_SCROLLBAR);
    DrawScrollArrowBox(dc, RECT{bar.Left, bar.Top, bar.Right, bar.Top + sb});
    DrawScrollArrowBox(dc, RECT{bar.Left, bar.Bottom - sb, bar.Right, bar.Bottom});
  }
  if (w->style & WS_HSCROLL) {
    RECT bar{c.Left, c.Bottom, c.Right, c.Bottom + sb};
    Fill(dc, bar, COLOR_SCROLLBAR);
    DrawScrollArrowBox(dc, RECT{bar.Left, bar.Top, bar.Left + sb, bar.Bottom});
    DrawScrollArrowBox(dc, RECT{bar.Right - sb, bar.Top, bar.Right, bar.Bottom});
  }
  if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) {
    Fill(dc, RECT{c.Right, c.Bottom, c.Right + sb, c.Bottom + sb}, COLOR_BTNFACE);
  }
}

LRESULT DefaultPaintMessage(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = w->handle;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCPAINT: {
      HRGN clip = nullptr;
      if (wParam > 1) {
        clip = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(clip, reinterpret_cast<HRGN>(wParam), nullptr, RGN_COPY);
      }
      HDC dc = GetDCEx(hwnd, clip, DCX_WINDOW | DCX_USESTYLE | (clip ? DCX_INTERSECTRGN : 0u));
      if ((w = FromHandle(hwnd))) {
        // The client area is not the frame's to paint.
        RECT c = w->client;
        ExcludeClipRect(dc, c.Left, c.Top, c.Right, c.Bottom);
        DrawNonClient(w, dc);
      }
      ReleaseDC(hwnd, dc);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = w->cls ? w->cls->wc.hbrBackground : nullptr;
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
        int saved = SaveDC(dc);
        RECT c = w->client;
        ExcludeClipRect(dc, c.Left, c.Top, c.Right, c.Bottom);
        DrawNonClient(w, dc);
        RestoreDC(dc, saved);
      }
      if (!(w = FromHandle(hwnd))) return 0;
      int saved = SaveDC(dc);
      OffsetViewportOrgEx(dc, w->client.Left, w->client.Top, nullptr);
      RECT c{0, 0, w->client.Right - w->client.Left, w->client.Bottom - w->client.Top};
      IntersectClipRect(dc, c.Left, c.Top, c.Right, c.Bottom);
      if (lParam & PRF_ERASEBKGND) SendMessage(hwnd, WM_ERASEBKGND, wParam, 0);
      if (lParam & PRF_CLIENT) SendMessage(hwnd, WM_PRINTCLIENT, wParam, lParam);
      if ((lParam & PRF_CHILDREN) && (w = FromHandle(hwnd))) {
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
          SendMessage(k, WM_PRINT, wParam, lParam | PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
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
