// The built-in STATIC class: its text drawn on the parent's static colours,
// etched lines and frames, and clicks reported with SS_NOTIFY.
#include "platform/user/static_control.h"

#include <string>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/control_colors.h"
#include "platform/user/cursor.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"

namespace platform::user_internal {
namespace {

// The font set by WM_SETFONT lives in the window's extra bytes.
HFONT Font(HWND hwnd) { return reinterpret_cast<HFONT>(GetWindowLongPtr(hwnd, 0)); }

DWORD StaticStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

// The parent receives the control's id in the low word of wParam, the code in the high word and
// the control's handle in lParam. A static without a parent reports nothing.
void NotifyStaticParent(HWND hwnd, int code) {
  if (HWND parent = GetParent(hwnd))
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

void PaintEtched(HDC dc, const RECT& client, DWORD kind) {
  RECT r = client;
  // A line is just one edge of the client rectangle, so a horizontal one sits at the top however
  // tall the control is.
  if (kind == SS_ETCHEDHORZ) {
    DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP);
  } else if (kind == SS_ETCHEDVERT) {
    DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT);
  } else {
    DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
  }
}

void PaintText(HWND hwnd, HDC dc, const RECT& client, DWORD style) {
  HBRUSH brush = ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC);
  // Filled before the test for empty text, so that clearing the text also wipes what was drawn
  // before.
  FillRect(dc, &client, brush);
  std::string text = GetWindowText(hwnd);
  if (text.empty()) return;
  // The kind is a number, not a set of flags, so it is masked and compared whole: style 0x81 is
  // SS_CENTER (0x1) with SS_NOPREFIX (0x80).
  DWORD kind = style & SS_TYPEMASK;
  UINT format = DT_EXPANDTABS;
  switch (kind) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    // Assigned rather than added, which drops DT_EXPANDTABS: a simple static is a single line
    // without tab expansion or wrapping.
    case SS_SIMPLE: format = DT_LEFT | DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  if (style & SS_EDITCONTROL) format |= DT_EDITCONTROL;
  // Comes after ControlBrush, which is given the DC, so grey replaces a text colour set there.
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  RECT r = client;
  DrawText(dc, text.c_str(), -1, &r, format);
}

void PaintStatic(HWND hwnd, HDC dc) {
  DWORD style = StaticStyle(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  // The font, colours and background mode set while painting are undone by RestoreDC. This matters
  // when the DC was handed in by another window.
  int saved = SaveDC(dc);
  // Without a font from WM_SETFONT the text uses whatever font the DC already has.
  if (HFONT font = Font(hwnd)) SelectObject(dc, font);
  DWORD kind = style & SS_TYPEMASK;
  if (kind == SS_ETCHEDHORZ || kind == SS_ETCHEDVERT || kind == SS_ETCHEDFRAME) {
    PaintEtched(dc, client, kind);
  } else {
    PaintText(hwnd, dc, client, style);
  }
  RestoreDC(dc, saved);
}

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      // The sunken look is turned into an extended style while the window is being created, before
      // the default handling of WM_NCCREATE.
      if (cs && (cs->style & SS_SUNKEN)) {
        SetWindowLongPtr(hwnd, GWL_EXSTYLE,
                         static_cast<LPARAM>(cs->dwExStyle | WS_EX_STATICEDGE));
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_NCHITTEST:
      // Only a static that reports clicks takes the mouse.
      return (StaticStyle(hwnd) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    // Claims the background as erased, which avoids a separate fill: PaintText covers the whole
    // client area itself, and the etched kinds draw only their edges.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      // A DC in wParam is painted into as it is (a parent painting its children).
      if (wParam) {
        PaintStatic(hwnd, reinterpret_cast<HDC>(wParam));
        return 0;
      }
      // BeginPaint and EndPaint also validate the update region; without them WM_PAINT would keep
      // coming.
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      PaintStatic(hwnd, ps.hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintStatic(hwnd, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_SETFONT:
      // Only the handle is stored and nothing here deletes it, so the font must outlive its use by
      // the control. The low word of lParam asks for a repaint.
      SetWindowLongPtr(hwnd, 0, static_cast<LPARAM>(wParam));
      if (LOWORD(static_cast<std::uintptr_t>(lParam))) InvalidateRect(hwnd, nullptr, true);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(Font(hwnd));
    case WM_SETTEXT: {
      // The default procedure stores the text first; the repaint then reads it back through
      // GetWindowText.
      LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, true);
      return result;
    }
    case WM_ENABLE:
    case WM_SYSCOLORCHANGE:
      InvalidateRect(hwnd, nullptr, true);
      return 0;
    case WM_LBUTTONDOWN:
      // Checked again although WM_NCHITTEST already turns the mouse away without SS_NOTIFY, since
      // this message can also be sent directly.
      if (StaticStyle(hwnd) & SS_NOTIFY) NotifyStaticParent(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (StaticStyle(hwnd) & SS_NOTIFY) NotifyStaticParent(hwnd, STN_DBLCLK);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

WNDCLASS DescribeStaticClass() {
  WNDCLASS wc;
  // Without CS_DBLCLKS a second click would arrive as another WM_LBUTTONDOWN, and STN_DBLCLK would
  // not be sent for it.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &StaticProc;
  // Room for the font handle that WM_SETFONT writes at offset 0.
  wc.cbWndExtra = sizeof(HFONT);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  return wc;
}

}  // namespace platform::user_internal
