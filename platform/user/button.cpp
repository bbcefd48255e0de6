// The built-in BUTTON class: check and press state, mouse and space-key
// tracking, auto check boxes and radio groups, notifications to the parent
// and the classic drawing of each kind.
#include "platform/user/button.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/control_colors.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"

namespace platform::user_internal {
namespace {

// Made in WM_NCCREATE and deleted in WM_NCDESTROY; the window's extra bytes hold the pointer.
struct ButtonData {
  UINT state = 0;         // check bits, BST_PUSHED and BST_FOCUS
  bool tracking = false;  // a mouse or space-key press is under way
  // Borrowed from the sender of WM_SETFONT and not deleted here. Null leaves the font the DC
  // already has.
  HFONT font = nullptr;
};

// Null before WM_NCCREATE and after WM_NCDESTROY. A sent message can run code that destroys the
// button, so a pointer held across one must be fetched again before use.
ButtonData* Data(HWND hwnd) { return reinterpret_cast<ButtonData*>(GetWindowLongPtr(hwnd, 0)); }

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

// The kind is a number within the style and not a set of flags, so it is compared with ==.
UINT Kind(DWORD style) { return style & BS_TYPEMASK; }

bool IsPush(UINT kind) {
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_USERBUTTON ||
         kind == BS_PUSHBOX;
}

bool IsRadio(UINT kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

bool IsCheckOrRadio(UINT kind) {
  return IsRadio(kind) || kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
         kind == BS_AUTO3STATE;
}

// The upper limit BM_SETCHECK clamps to. It relies on the check values rising from unchecked (0)
// through checked (1) to indeterminate (2).
UINT MaxCheck(UINT kind) {
  if (kind == BS_3STATE || kind == BS_AUTO3STATE) return BST_INDETERMINATE;
  return IsCheckOrRadio(kind) ? BST_CHECKED : BST_UNCHECKED;
}

bool IsButton(HWND hwnd) {
  std::string name = GetClassName(hwnd);
  // Class names do not depend on case. The lambda takes unsigned char because toupper is undefined
  // for negative values.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name == "BUTTON";
}

// The parent handles the message before this returns and may destroy the button in doing so, so
// callers notify as their last step.
void Notify(HWND hwnd, int code) {
  if (HWND parent = GetParent(hwnd))
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// Horizontal and vertical placement of the caption from the style, with the
// kind's default where the style names none.
UINT CaptionFormat(DWORD style, UINT kind) {
  UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  // BS_CENTER is the left and right bits together, and BS_VCENTER the top and bottom bits, so each
  // serves as the mask of its field and must be compared whole.
  DWORD horizontal = style & BS_CENTER;
  if (!horizontal) horizontal = IsPush(kind) || kind == BS_OWNERDRAW ? BS_CENTER : BS_LEFT;
  format |= horizontal == BS_CENTER ? DT_CENTER : horizontal == BS_RIGHT ? DT_RIGHT : DT_LEFT;
  DWORD vertical = style & BS_VCENTER;
  format |= vertical == BS_TOP ? DT_TOP : vertical == BS_BOTTOM ? DT_BOTTOM : DT_VCENTER;
  return format;
}

// Draws the caption placed in the area by the format (vertical placement also
// for wrapped text) and returns where it went. Disabled captions are embossed.
RECT DrawCaption(HDC dc, const std::string& text, const RECT& area, UINT format, bool disabled,
                 COLORREF color) {
  RECT box = area;
  // The placement flags are dropped so that the text is measured from the top left corner; word
  // wrapping stays and breaks at the width of the area.
  UINT layout = format & ~static_cast<UINT>(DT_VCENTER | DT_BOTTOM | DT_CENTER | DT_RIGHT);
  DrawText(dc, text.c_str(), -1, &box, layout | DT_CALCRECT);
  // The width is limited to the area but the height is not. A caption 40 wide centred in an area
  // 100 wide starts 30 from its left edge.
  int width = std::min(box.Width(), area.Width()), height = box.Height();
  int x = (format & DT_CENTER) ? area.Left + (area.Width() - width) / 2
          : (format & DT_RIGHT) ? area.Right - width : area.Left;
  int y = (format & DT_VCENTER) ? area.Top + (area.Height() - height) / 2
          : (format & DT_BOTTOM) ? area.Bottom - height : area.Top;
  RECT where{x, y, x + width, y + height};
  // The rectangle already holds the vertical placement, so those flags go. The horizontal ones
  // stay, to align the lines of a wrapped caption with one another.
  UINT draw = (format & ~static_cast<UINT>(DT_VCENTER | DT_BOTTOM)) | DT_NOCLIP;
  SetBkMode(dc, TRANSPARENT);
  // The light copy, one pixel down and to the right, must come first so that the dark copy covers
  // it where they overlap.
  if (disabled) {
    RECT shifted = where;
    OffsetRect(&shifted, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawText(dc, text.c_str(), -1, &shifted, draw);
    SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  } else {
    SetTextColor(dc, color);
  }
  DrawText(dc, text.c_str(), -1, &where, draw);
  return where;
}

void PaintPush(HWND hwnd, HDC dc, const ButtonData& d, DWORD style) {
  // The parent may pick the font; push buttons keep the system colours.
  ControlBrush(hwnd, dc, WM_CTLCOLORBTN);
  RECT r;
  GetClientRect(hwnd, &r);
  // The default button's extra frame takes one pixel on each side, and all that follows is drawn
  // inside it.
  if (Kind(style) == BS_DEFPUSHBUTTON) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  bool pushed = d.state & BST_PUSHED;
  RECT frame = r;
  DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? UINT{DFCS_PUSHED} : 0u));
  RECT face = r;
  InflateRect(&face, -2, -2);
  RECT text = face;
  // Only the caption moves with the press; the focus rectangle is taken from the unshifted face.
  if (pushed) OffsetRect(&text, 1, 1);
  DrawCaption(dc, GetWindowText(hwnd), text, CaptionFormat(style, Kind(style)),
              !IsWindowEnabled(hwnd), GetSysColor(COLOR_BTNTEXT));
  if (d.state & BST_FOCUS) {
    InflateRect(&face, -1, -1);
    DrawFocusRect(dc, &face);
  }
}

void PaintCheck(HWND hwnd, HDC dc, const ButtonData& d, DWORD style) {
  HBRUSH brush = ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC);
  // Read after ControlBrush, which may have changed the DC's text colour, and before DrawCaption
  // sets its own.
  COLORREF color = GetTextColor(dc);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  UINT kind = Kind(style);
  UINT format = CaptionFormat(style, kind);
  const int box = CheckBoxGlyphSize;
  // Half an average character, but at least two pixels: a width of 6 gives 3, a width of 3 gives
  // 2.
  int gap = std::max(2, static_cast<int>(tm.tmAveCharWidth) / 2);
  RECT text = client;
  RECT glyph;
  glyph.Left = (style & BS_LEFTTEXT) ? client.Right - box : client.Left;
  glyph.Right = glyph.Left + box;
  if (style & BS_LEFTTEXT) {
    text.Right = glyph.Left - gap;
  } else {
    text.Left = glyph.Right + gap;
  }
  int line = static_cast<int>(tm.tmHeight);
  // Centred, the glyph takes the middle of the client area. Otherwise it is centred on the first
  // or last text line, so that it stays beside that line when the caption wraps. With a line of 16
  // and a box of 13 it sits one pixel below the line's top.
  if (format & DT_VCENTER) {
    glyph.Top = client.Top + (client.Height() - box) / 2;
  } else if (format & DT_BOTTOM) {
    glyph.Top = client.Bottom - line + (line - box) / 2;
  } else {
    glyph.Top = client.Top + (line - box) / 2;
  }
  glyph.Bottom = glyph.Top + box;
  UINT check = d.state & (BST_CHECKED | BST_INDETERMINATE);
  // The three-state look is used just for the indeterminate state; a three-state button that is
  // checked or unchecked looks like a plain check box.
  UINT look = IsRadio(kind) ? DFCS_BUTTONRADIO
              : check == BST_INDETERMINATE ? DFCS_BUTTON3STATE : DFCS_BUTTONCHECK;
  if (check) look |= DFCS_CHECKED;
  if (d.state & BST_PUSHED) look |= DFCS_PUSHED;
  if (!IsWindowEnabled(hwnd)) look |= DFCS_INACTIVE;
  DrawFrameControl(dc, &glyph, DFC_BUTTON, look);
  std::string caption = GetWindowText(hwnd);
  RECT where = DrawCaption(dc, caption, text, format, !IsWindowEnabled(hwnd), color);
  if ((d.state & BST_FOCUS) && !caption.empty()) {
    InflateRect(&where, 1, 1);
    // The rectangle was widened by a pixel around the caption and could reach beyond the client
    // area.
    IntersectRect(&where, &where, &client);
    DrawFocusRect(dc, &where);
  }
}

void PaintGroupBox(HWND hwnd, HDC dc, DWORD style) {
  HBRUSH brush = ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC);
  COLORREF color = GetTextColor(dc);
  RECT client;
  GetClientRect(hwnd, &client);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  RECT frame = client;
  // The top line of the frame runs through the middle of the caption: a text height of 16 moves it
  // down by 7.
  frame.Top += static_cast<int>(tm.tmHeight) / 2 - 1;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  std::string caption = GetWindowText(hwnd);
  if (caption.empty()) return;
  RECT area{client.Left + 8, client.Top, client.Right - 8, client.Top + static_cast<int>(tm.tmHeight)};
  DWORD horizontal = style & BS_CENTER;
  UINT format = DT_SINGLELINE | DT_TOP |
                (horizontal == BS_CENTER ? DT_CENTER : horizontal == BS_RIGHT ? DT_RIGHT : DT_LEFT);
  RECT box = area;
  DrawText(dc, caption.c_str(), -1, &box, DT_SINGLELINE | DT_CALCRECT);
  // Repeats the placement DrawCaption works out, so that the cleared strip lies under the caption.
  // A change to one must be made in the other.
  int width = std::min(box.Width(), area.Width());
  int x = (format & DT_CENTER) ? area.Left + (area.Width() - width) / 2
          : (format & DT_RIGHT) ? area.Right - width : area.Left;
  // The caption interrupts the frame line: its background is the brush's.
  RECT back{x - 1, area.Top, x + width + 1, area.Bottom};
  FillRect(dc, &back, brush);
  DrawCaption(dc, caption, area, format, !IsWindowEnabled(hwnd), color);
}

void PaintOwnerDrawn(HWND hwnd, HDC dc, const ButtonData& d, UINT action) {
  ControlBrush(hwnd, dc, WM_CTLCOLORBTN);
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  dis.itemAction = action;
  dis.itemState = ((d.state & BST_PUSHED) ? ODS_SELECTED : 0u) |
                  ((d.state & BST_FOCUS) ? ODS_FOCUS : 0u) |
                  (IsWindowEnabled(hwnd) ? 0u : static_cast<UINT>(ODS_DISABLED));
  dis.hwndItem = hwnd;
  dis.hDC = dc;
  GetClientRect(hwnd, &dis.rcItem);
  // The structure lives on this stack frame, so the parent may use it only while it handles the
  // message. Without a parent nothing is drawn.
  if (HWND parent = GetParent(hwnd))
    SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void Paint(HWND hwnd, HDC dc, UINT action) {
  ButtonData* d = Data(hwnd);
  if (!d) return;
  DWORD style = Style(hwnd);
  // The DC may be the caller's own, as with WM_PRINTCLIENT. Saving and restoring it keeps the
  // font, colours and background mode set here from leaking out.
  int saved = SaveDC(dc);
  if (d->font) SelectObject(dc, d->font);
  UINT kind = Kind(style);
  if (kind == BS_OWNERDRAW) {
    PaintOwnerDrawn(hwnd, dc, *d, action);
  } else if (kind == BS_GROUPBOX) {
    PaintGroupBox(hwnd, dc, style);
  } else if (IsCheckOrRadio(kind)) {
    PaintCheck(hwnd, dc, *d, style);
  } else {
    PaintPush(hwnd, dc, *d, style);
  }
  RestoreDC(dc, saved);
}

// State changes show at once, as the platform's buttons draw them.
void Redraw(HWND hwnd, UINT action) {
  // Painting goes straight to a window DC without waiting for WM_PAINT. An owner-drawn button
  // sends WM_DRAWITEM from here, so the button may be gone when this returns.
  if (!IsWindowVisible(hwnd)) return;
  HDC dc = GetDC(hwnd);
  Paint(hwnd, dc, action);
  ReleaseDC(hwnd, dc);
}

// Unchecks the other automatic radio buttons of the group: the siblings from
// the nearest one with WS_GROUP at or before this button up to the next one
// with WS_GROUP.
void UncheckGroup(HWND hwnd) {
  HWND first = hwnd;
  while (!(Style(first) & WS_GROUP)) {
    HWND previous = GetWindow(first, GW_HWNDPREV);
    if (!previous) break;
    first = previous;
  }
  // The group is collected before anything is sent, because the messages can run code that changes
  // the sibling order or destroys windows.
  std::vector<HWND> group;
  for (HWND s = first; s; s = GetWindow(s, GW_HWNDNEXT)) {
    // The first button usually carries WS_GROUP itself and must not end the walk. With siblings A
    // (WS_GROUP), B, C and D (WS_GROUP), a call for C starts at A, collects A and B, and stops at
    // D.
    if (s != first && (Style(s) & WS_GROUP)) break;
    if (s != hwnd && IsButton(s) && Kind(Style(s)) == BS_AUTORADIOBUTTON) group.push_back(s);
  }
  for (HWND s : group) {
    // Unchecking does not call UncheckGroup again, since BM_SETCHECK does that for BST_CHECKED
    // alone.
    if (IsWindow(s)) SendMessage(s, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// The end of a mouse or space-key press: a press released over the button
// is a click.
void EndPress(HWND hwnd, bool fromKey, POINT pt) {
  ButtonData* d = Data(hwnd);
  if (!d || !d->tracking) return;
  // Cleared before the capture is released, so that WM_CAPTURECHANGED does not take the normal end
  // of a press for a lost one.
  d->tracking = false;
  // WM_MOUSEMOVE takes the pushed state away when the pointer leaves the button, so a release out
  // there ends the press without a click.
  if (!(d->state & BST_PUSHED)) {
    ReleaseCapture();
    return;
  }
  SendMessage(hwnd, BM_SETSTATE, false, 0);
  if (!(d = Data(hwnd))) return;
  RECT client;
  GetClientRect(hwnd, &client);
  // A key release has no position, so the test applies to the mouse alone.
  if (!fromKey && !PtInRect(&client, pt)) {
    ReleaseCapture();
    return;
  }
  UINT check = d->state & (BST_CHECKED | BST_INDETERMINATE);
  // The automatic kinds change their own check before the parent hears of the click. For the
  // others the state is left to the parent.
  switch (Kind(Style(hwnd))) {
    case BS_AUTOCHECKBOX:
      SendMessage(hwnd, BM_SETCHECK, (check & BST_CHECKED) ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    case BS_AUTORADIOBUTTON:
      SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
      break;
    case BS_AUTO3STATE:
      // Steps through unchecked, checked and indeterminate, then back to unchecked: 0, 1, 2, 0.
      SendMessage(hwnd, BM_SETCHECK, check == BST_INDETERMINATE ? BST_UNCHECKED : check + 1, 0);
      break;
    default:
      break;
  }
  if (!IsWindow(hwnd)) return;
  // The capture goes before the notification, so a parent that opens a dialog in its handler does
  // not find the mouse still held by this button.
  ReleaseCapture();
  Notify(hwnd, BN_CLICKED);
}

void BeginPress(HWND hwnd) {
  ButtonData* d = Data(hwnd);
  if (!d) return;
  // Set before BM_SETSTATE, whose redraw can run the parent's code. Callers must check that the
  // window still exists before they use it again.
  d->tracking = true;
  SendMessage(hwnd, BM_SETSTATE, true, 0);
}

LRESULT DialogCode(UINT kind) {
  switch (kind) {
    case BS_PUSHBUTTON: case BS_USERBUTTON: case BS_PUSHBOX:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LPARAM>(new ButtonData));
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  ButtonData* d = Data(hwnd);
  if (!d) return DefWindowProc(hwnd, msg, wParam, lParam);
  // Style and kind are read once, before the message is handled; messages sent further down can
  // change the window's style without changing these copies.
  DWORD style = Style(hwnd);
  UINT kind = Kind(style);
  switch (msg) {
    case WM_NCDESTROY:
      // The slot is cleared first, so a message that arrives later finds no data and goes to
      // DefWindowProc.
      SetWindowLongPtr(hwnd, 0, 0);
      delete d;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCHITTEST:
      // A group box lets the mouse through to the windows beneath it, such as the controls it
      // surrounds.
      if (kind == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
      return DialogCode(kind);
    case WM_ERASEBKGND:
      // Only the owner-drawn kind is filled here. PaintCheck fills its own client area, and a
      // group box leaves its inside alone. The result 1 says that no further erasing is needed.
      if (kind == BS_OWNERDRAW) {
        RECT client;
        GetClientRect(hwnd, &client);
        HDC dc = reinterpret_cast<HDC>(wParam);
        FillRect(dc, &client, ControlBrush(hwnd, dc, WM_CTLCOLORBTN));
      }
      return 1;
    case WM_PAINT: {
      // A DC in wParam is painted into as it is (a parent painting its children).
      if (wParam) {
        Paint(hwnd, reinterpret_cast<HDC>(wParam), ODA_DRAWENTIRE);
        return 0;
      }
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      Paint(hwnd, ps.hdc, ODA_DRAWENTIRE);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(hwnd, reinterpret_cast<HDC>(wParam), ODA_DRAWENTIRE);
      return 0;
    case WM_SETFONT:
      d->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(static_cast<std::uintptr_t>(lParam))) InvalidateRect(hwnd, nullptr, true);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(d->font);
    case WM_SETTEXT: {
      // The default handling stores the new text, so it must run before the redraw reads it.
      LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
      if (kind == BS_GROUPBOX) {
        // The caption band shows the parent through the frame's gap.
        InvalidateRect(hwnd, nullptr, true);
        if (HWND parent = GetParent(hwnd); parent && (style & WS_CHILD)) {
          RECT r;
          GetWindowRect(hwnd, &r);
          // Turns the rectangle from screen into parent coordinates, treating it as two points.
          // Invalidating the children too lets controls inside the box repaint after the parent
          // erases its background.
          MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
          RedrawWindow(parent, &r, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
      } else {
        Redraw(hwnd, ODA_DRAWENTIRE);
      }
      return result;
    }
    case WM_ENABLE:
    case WM_SYSCOLORCHANGE:
      Redraw(hwnd, ODA_DRAWENTIRE);
      return 0;
    case WM_SETFOCUS:
      d->state |= BST_FOCUS;
      Redraw(hwnd, ODA_FOCUS);
      if (style & BS_NOTIFY) Notify(hwnd, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      d->state &= ~static_cast<UINT>(BST_FOCUS);
      Redraw(hwnd, ODA_FOCUS);
      // The redraw of an owner-drawn button runs the parent's code, which may have destroyed the
      // data.
      if (!(d = Data(hwnd))) return 0;
      // Tracking is still set here, unlike in EndPress, so the WM_CAPTURECHANGED that follows
      // cancels the press and no click is sent.
      if (d->tracking && GetCapture() == hwnd) ReleaseCapture();
      if (style & BS_NOTIFY) Notify(hwnd, BN_KILLFOCUS);
      return 0;
    case WM_CAPTURECHANGED:
      // lParam names the window that gains the capture. When that is this button itself, nothing
      // was lost and the press goes on.
      if (reinterpret_cast<HWND>(lParam) != hwnd && d->tracking) {
        d->tracking = false;
        if (d->state & BST_PUSHED) SendMessage(hwnd, BM_SETSTATE, false, 0);
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      // These kinds report the double click and start no press, so the release that follows finds
      // no tracking and clicks nothing. For the others it is a second press, which lets quick
      // clicks on a check box each count.
      if ((style & BS_NOTIFY) || kind == BS_RADIOBUTTON || kind == BS_USERBUTTON ||
          kind == BS_OWNERDRAW) {
        Notify(hwnd, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      SetCapture(hwnd);
      SetFocus(hwnd);
      // Moving the focus runs handlers of other windows and of the parent, which may destroy the
      // button.
      if (IsWindow(hwnd)) BeginPress(hwnd);
      return 0;
    case WM_LBUTTONUP:
      EndPress(hwnd, false, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSEMOVE:
      if ((wParam & MK_LBUTTON) && d->tracking && GetCapture() == hwnd) {
        RECT client;
        GetClientRect(hwnd, &client);
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Dragging off the button lifts it and dragging back presses it again; EndPress goes by
        // the state left here.
        SendMessage(hwnd, BM_SETSTATE, PtInRect(&client, pt), 0);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam != VK_SPACE) return DefWindowProc(hwnd, msg, wParam, lParam);
      // A held key repeats WM_KEYDOWN, and the repeats must not start the press anew.
      if (!d->tracking) {
        BeginPress(hwnd);
        if (IsWindow(hwnd)) SetCapture(hwnd);
      }
      return 0;
    case WM_KEYUP:
      if (wParam != VK_SPACE) return DefWindowProc(hwnd, msg, wParam, lParam);
      EndPress(hwnd, true, POINT{});
      return 0;
    case BM_GETCHECK:
      return d->state & (BST_CHECKED | BST_INDETERMINATE);
    case BM_SETCHECK: {
      // Values too high for the kind are lowered: 2 sent to a two-state check box becomes 1, and a
      // push button stays at 0.
      UINT value = std::min(static_cast<UINT>(wParam), MaxCheck(kind));
      if (IsRadio(kind)) {
        // A checked radio button is where Tab enters its group.
        DWORD tabbed = value ? (style | WS_TABSTOP) : (style & ~static_cast<DWORD>(WS_TABSTOP));
        if (tabbed != style) SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LPARAM>(tabbed));
      }
      // Changing the style sends messages that could have destroyed the data.
      if (!(d = Data(hwnd))) return 0;
      if ((d->state & (BST_CHECKED | BST_INDETERMINATE)) != value) {
        d->state = (d->state & ~static_cast<UINT>(BST_CHECKED | BST_INDETERMINATE)) | value;
        Redraw(hwnd, ODA_SELECT);
      }
      // Runs even when this button was already checked, so another checked button in the group is
      // still cleared.
      if (kind == BS_AUTORADIOBUTTON && value == BST_CHECKED && (style & WS_CHILD)) UncheckGroup(hwnd);
      return 0;
    }
    case BM_GETSTATE:
      return d->state;
    case BM_SETSTATE: {
      UINT state = wParam ? (d->state | BST_PUSHED) : (d->state & ~static_cast<UINT>(BST_PUSHED));
      // An unchanged state is not redrawn, which spares a repaint for each mouse move during a
      // press.
      if (state != d->state) {
        d->state = state;
        Redraw(hwnd, ODA_SELECT);
      }
      return 0;
    }
    case BM_SETSTYLE: {
      // Only the kind is replaced; the other bits of wParam are ignored and the rest of the style
      // is kept.
      DWORD next = (style & ~static_cast<DWORD>(BS_TYPEMASK)) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      if (next != style) SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LPARAM>(next));
      if (lParam) InvalidateRect(hwnd, nullptr, true);
      return 0;
    }
    case BM_CLICK:
      // An lParam of 0 is the point (0, 0), which lies inside a client area that is not empty, so
      // the release counts as a click. The press can destroy the window, hence the check before
      // the release.
      SendMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
      if (IsWindow(hwnd)) SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

WNDCLASS DescribeButtonClass() {
  WNDCLASS wc;
  // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive. The redraw styles repaint the whole button
  // on a size change, since caption and glyph are placed by its size.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &ButtonProc;
  // Room for the pointer that Data reads at offset 0.
  wc.cbWndExtra = sizeof(ButtonData*);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  return wc;
}

}  // namespace platform::user_internal
