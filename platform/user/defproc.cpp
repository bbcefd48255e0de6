// The default window procedure: non-client size and hit testing, cursor,
// activation and closing defaults, text, and the messages passed up to the
// parent.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/keys.h"
#include "platform/user/menu_internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/move_size.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint.h"
#include "platform/user/scrollbar_internal.h"
#include "platform/user/system.h"
#include "platform/user/window_icon.h"

namespace platform {

using namespace user_internal;

namespace user_internal {

// Answers the messages a window procedure passes on, and holds the frame geometry behind them.
// NonClientInsets serves both AdjustWindowRectEx and WM_NCCALCSIZE, so the two agree on the border
// widths. The hit code found for WM_NCHITTEST comes back with WM_NCLBUTTONDOWN, which starts
// tracking a scroll bar, caption box, system menu or move; a clicked box ends in WM_SYSCOMMAND.
// Sent messages can destroy the window, so code that goes on using it afterwards has to find it
// again by its handle.
bool MinimizedChild(DWORD style) { return (style & (WS_CHILD | WS_MINIMIZE)) == (WS_CHILD | WS_MINIMIZE); }

// Widths of the frame, caption and client edge on each side.
RECT NonClientInsets(DWORD style, DWORD exStyle) {
  RECT in;
  int frame = 0;
  // Only one frame counts: sizing before dialog before plain border. A minimised child skips the
  // sizing frame and takes whichever of the others its style asks for.
  if ((style & WS_THICKFRAME) && !MinimizedChild(style)) {
    frame = GetSystemMetrics(SM_CXSIZEFRAME);
  } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    frame = GetSystemMetrics(SM_CXFIXEDFRAME);
  } else if (style & WS_BORDER) {
    frame = GetSystemMetrics(SM_CXBORDER);
  }
  in = RECT{frame, frame, frame, frame};
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together. Testing for either alone would
  // give a merely bordered window a caption.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    in.Top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  }
  int edge = (exStyle & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE)
             : (exStyle & WS_EX_STATICEDGE) ? GetSystemMetrics(SM_CXBORDER) : 0;
  // The edge lies inside the frame on all four sides. With a frame of 4, a caption of 19 and an
  // edge of 2, the insets are 6 on the left, right and bottom and 4 + 19 + 2 = 25 on top.
  in.Left += edge;
  in.Top += edge;
  in.Right += edge;
  in.Bottom += edge;
  return in;
}

}  // namespace user_internal

// Grows a wanted client rectangle to the window around it: with insets 6, 25, 6, 6 and no menu,
// (0, 0, 100, 50) becomes (-6, -25, 106, 56). Scroll bars are not added, though WM_NCCALCSIZE
// takes room for them.
bool AdjustWindowRectEx(RECT* rect, DWORD style, bool menu, DWORD exStyle) {
  if (!rect) return false;
  RECT in = NonClientInsets(style, exStyle);
  rect->Left -= in.Left;
  rect->Top -= in.Top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
  rect->Right += in.Right;
  rect->Bottom += in.Bottom;
  return true;
}

namespace {

int HitTestFrame(Window* w, POINT screen) {
  RECT wr = ScreenRect(w);
  if (!PtInRect(&wr, screen)) return HTNOWHERE;
  RECT cr = ScreenClientRect(w);
  if (PtInRect(&cr, screen)) return HTCLIENT;
  // The frame layout is relative to the window's own corner, not to the screen.
  int x = screen.X - wr.Left, y = screen.Y - wr.Top;
  int width = wr.Right - wr.Left, height = wr.Bottom - wr.Top;
  if ((w->style & WS_THICKFRAME) && !MinimizedChild(w->style)) {
    int f = GetSystemMetrics(SM_CXSIZEFRAME);
    // Corners are tested before sides because a corner point meets both conditions: with f = 4,
    // (2, 2) is top and left, while (2, 50) is only left.
    bool left = x < f, right = x >= width - f, top = y < f, bottom = y >= height - f;
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  FrameLayout f = LayoutFrame(w);
  int part = CaptionPartAt(f, POINT{x, y});
  if (part != HTNOWHERE) return part;
  POINT p{x, y};
  if (PtInRect(&f.vscroll, p)) return HTVSCROLL;
  if (PtInRect(&f.hscroll, p)) return HTHSCROLL;
  if (PtInRect(&f.sizeBox, p)) return HTSIZE;
  return HTBORDER;
}

// The command a caption box gives when clicked.
WPARAM CaptionBoxCommand(const Window* w, int hit) {
  switch (hit) {
    case HTCLOSE: return SC_CLOSE;
    case HTMAXBUTTON: return w->maximized ? SC_RESTORE : SC_MAXIMIZE;
    case HTMINBUTTON: return w->minimized ? SC_RESTORE : SC_MINIMIZE;
    default: return 0;
  }
}

// Decides whether a press starts TrackCaptionBox. An empty close rectangle means there is no box
// to press, and other hit codes give false so the caller goes on to its remaining tests.
bool CaptionBoxEnabled(const FrameLayout& f, int hit) {
  switch (hit) {
    case HTCLOSE: return !IsRectEmpty(&f.close);
    case HTMAXBUTTON: return f.maximizeEnabled;
    case HTMINBUTTON: return f.minimizeEnabled;
    default: return false;
  }
}

// Holds a caption box down until the button comes up: the box shows pushed
// while the mouse is on it, and acts only when released on it.
void TrackCaptionBox(HWND hwnd, int hit) {
  // Capture brings the mouse messages here even when the pointer leaves the window, so the release
  // is seen. Losing the capture means the press was cancelled, and the loop then ends without a
  // command.
  SetCapture(hwnd);
  SetPushedCaptionBox(hwnd, hit);
  bool inside = true;
  for (;;) {
    MSG msg;
    // The capture is checked before waiting, as it can be lost with no message left in the queue
    // to wake this loop.
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (GetCapture() != hwnd) {
        inside = false;
        break;
      }
      WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      // This loop has taken WM_QUIT out of the queue, so it is posted again for the outer loop to
      // end too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      inside = false;
      break;
    }
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
      Window* w = FromHandle(hwnd);
      if (!w) {
        inside = false;
        break;
      }
      RECT wr = ScreenRect(w);
      // The layout is worked out afresh for each message, since the window may have moved or
      // changed while the button was down. msg.pt is in screen coordinates.
      inside = CaptionPartAt(LayoutFrame(w), POINT{msg.pt.X - wr.Left, msg.pt.Y - wr.Top}) == hit;
      SetPushedCaptionBox(hwnd, inside ? hit : HTNOWHERE);
      if (msg.message == WM_LBUTTONUP) break;
      continue;
    }
    // Other mouse messages are dropped while a box is held, so nothing else reacts to them.
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    // The dispatched message may have destroyed the window or given the capture away.
    if (GetCapture() != hwnd) {
      inside = false;
      break;
    }
  }
  // The box is drawn up and the capture released before the command is sent, because the command
  // may close the window or start a loop of its own.
  SetPushedCaptionBox(hwnd, HTNOWHERE);
  if (GetCapture() == hwnd) ReleaseCapture();
  Window* w = FromHandle(hwnd);
  if (inside && w) SendMessage(hwnd, WM_SYSCOMMAND, CaptionBoxCommand(w, hit), 0);
}

int CursorForHit(int hit) {
  switch (hit) {
    case HTLEFT: case HTRIGHT: return IDC_SIZEWE;
    case HTTOP: case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT: case HTBOTTOMRIGHT: case HTSIZE: return IDC_SIZENWSE;
    case HTTOPRIGHT: case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return IDC_ARROW;
  }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = FromHandle(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs && cs->lpszName) w->text = cs->lpszName;
      // Nonzero lets the creation go on.
      return 1;
    }
    case WM_NCCALCSIZE: {
      // With wParam set, lParam points to a parameter block whose first rectangle is the proposed
      // window; otherwise it is a plain rectangle. Either is shrunk in place to the client area.
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                       : reinterpret_cast<RECT*>(lParam);
      RECT in = NonClientInsets(w->style, w->exStyle);
      r->Left += in.Left;
      r->Top += in.Top;
      r->Right -= in.Right;
      r->Bottom -= in.Bottom;
      // Without room for a bar the client area keeps its size and the bar
      // stays off the screen.
      if ((w->style & WS_VSCROLL) && r->Right - r->Left >= GetSystemMetrics(SM_CXVSCROLL))
        r->Right -= GetSystemMetrics(SM_CXVSCROLL);
      if ((w->style & WS_HSCROLL) && r->Bottom - r->Top >= GetSystemMetrics(SM_CYHSCROLL))
        r->Bottom -= GetSystemMetrics(SM_CYHSCROLL);
      // Insets can cross in a tiny window: one 10 wide with 6 on each side gives left 6 and right
      // 4. Right is then raised to 6, an empty client area instead of a negative one.
      r->Right = std::max(r->Left, r->Right);
      r->Bottom = std::max(r->Top, r->Bottom);
      return 0;
    }
    case WM_NCHITTEST:
      return HitTestFrame(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_SETCURSOR: {
      // The hit code is signed: HTERROR is negative and would not match if the low word were read
      // as unsigned.
      int hit = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      // The parent is asked first and a nonzero answer settles the cursor, so an outer window can
      // override its children.
      if (w->parent && SendMessage(w->parent->handle, WM_SETCURSOR, wParam, lParam)) return 1;
      if (!(w = FromHandle(hwnd))) return 0;
      if (hit == HTERROR) {
        // The high word is the mouse message that led here, so only a press beeps and mere
        // movement does not.
        UINT mouse = static_cast<UINT>(HIWORD(static_cast<std::uintptr_t>(lParam)));
        if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN)
          MessageBeep(0);
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return 1;
      }
      if (hit == HTCLIENT) {
        if (w->cls && w->cls->wc.hCursor) {
          SetCursor(w->cls->wc.hCursor);
          return 1;
        }
        // With no class cursor the current shape stays as the program set it.
        return 0;
      }
      SetCursor(LoadCursor(nullptr, CursorForHit(hit)));
      return 1;
    }
    case WM_MOUSEACTIVATE:
      if (w->parent) {
        // A nonzero answer from the parent decides; otherwise the click activates.
        LRESULT r = SendMessage(w->parent->handle, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      // The low word is the activation state and the high word tells whether the window is
      // minimised; a minimised one does not take the focus.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        HWND focus = GetFocus();
        // Focus already on the window or one of its children stays there, so a program that chose
        // a child control is not overruled.
        if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
      }
      return 0;
    case WM_NCACTIVATE:
      w->ncActive = wParam != 0;
      // The caption shows the new state at once, without a WM_NCPAINT; a
      // frame still waiting for its WM_NCPAINT (a window being shown) is
      // drawn there in the new state, and only once.
      if ((w->style & WS_CAPTION) == WS_CAPTION && !w->framePending) RedrawFrameNow(hwnd);
      return 1;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are reserved for the system and must be masked off
      // before comparing.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        case SC_KEYMENU:
          // Alt+Space opens a top-level window's system menu, Alt+'-' a
          // child window's own.
          if ((lParam == ' ' && !(w->style & WS_CHILD)) || (lParam == '-' && (w->style & WS_CHILD)))
            TrackSystemMenu(hwnd, true);
          return 0;
        default: return 0;
      }
    case WM_SYSCHAR:
      // Bit 29 is set while Alt is down; without it the character opens no menu.
      if (!(static_cast<std::uint32_t>(lParam) & (1u << 29))) return 0;
      // Alt+Space in a child travels up parent by parent until a top-level window opens its system
      // menu.
      if (wParam == ' ' && (w->style & WS_CHILD) && w->parent)
        return SendMessage(w->parent->handle, msg, wParam, lParam);
      SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
      return 0;
    case WM_NCDESTROY:
      DropSystemMenu(hwnd);
      return 0;
    case WM_NCLBUTTONDOWN: {
      int hit = static_cast<int>(wParam);
      if (hit == HTHSCROLL || hit == HTVSCROLL) {
        TrackWindowScrollBar(hwnd, hit, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      }
      // The eight sizing codes run without a gap from HTLEFT to HTBOTTOMRIGHT, and they count only
      // with a sizing frame.
      bool sizing = hit >= HTLEFT && hit <= HTBOTTOMRIGHT && (w->style & WS_THICKFRAME);
      if (CaptionBoxEnabled(LayoutFrame(w), hit)) {
        TrackCaptionBox(hwnd, hit);
        return 0;
      }
      if (hit == HTSYSMENU) {
        TrackSystemMenu(hwnd, false);
        return 0;
      }
      // A maximised window can be neither moved nor sized with the mouse.
      if (!w->maximized && (hit == HTCAPTION || sizing)) {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Top-level windows are moved by the desktop; a child with a frame
        // (an MDI child) is moved here, inside its parent.
        if (w->parent) TrackChildMoveSize(hwnd, hit, at);
        else if (Backend* b = Globals().backend) b->BeginMoveResize(hwnd, hit, at);
      }
      return 0;
    }
    case WM_NCLBUTTONDBLCLK:
      // A quick second press on a scroll bar is one more press.
      if (wParam == HTHSCROLL || wParam == HTVSCROLL) {
        TrackWindowScrollBar(hwnd, static_cast<int>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
      }
      // The second press of a quick double click on a box is a click of its
      // own: two quick clicks on the maximise box maximise and restore.
      if (CaptionBoxEnabled(LayoutFrame(w), static_cast<int>(wParam))) {
        TrackCaptionBox(hwnd, static_cast<int>(wParam));
        return 0;
      }
      if (wParam == HTSYSMENU) {
        // Posted, not sent, so the window closes after this message has been dealt with and not in
        // the middle of it.
        PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
      }
      // A double click on the caption, of a top-level window or of a child
      // with a caption (an MDI child), maximises it or restores it.
      if (wParam == HTCAPTION) {
        // Restoring works without a maximise box; maximising requires one.
        if (w->maximized || w->minimized) PostMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
        else if (w->style & WS_MAXIMIZEBOX) PostMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, lParam);
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+F4 pressed in a child closes the whole top-level window, not the child. Bit 29 is the
      // Alt state.
      if (wParam == VK_F4 && (static_cast<std::uint32_t>(lParam) & (1u << 29))) {
        PostMessage(TopLevelOf(w)->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
        // Shift+F10 asks for the context menu from the keyboard: at (-1, -1).
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(-1, -1));
      }
      return 0;
    case WM_KEYDOWN:
      // F1 alone asks for help on the window that has the keyboard.
      if (wParam == VK_F1 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0 &&
          GetKeyState(VK_MENU) >= 0) {
        HELPINFO info;
        info.iCtrlId = GetDlgCtrlID(hwnd);
        info.hItemHandle = hwnd;
        GetCursorPos(&info.MousePos);
        // SendMessage returns only after the message is handled, so the local structure stays
        // valid for its receivers, including the parents that WM_HELP climbs to.
        SendMessage(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_APPS) SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(-1, -1));
      return 0;
    case WM_RBUTTONUP: {
      // The context menu opens on the release of the right button.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // WM_CONTEXTMENU carries screen coordinates and WM_RBUTTONUP client ones. WM_NCRBUTTONUP
      // below already has screen coordinates and passes its lParam on as it is.
      ClientToScreen(hwnd, &p);
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.X, p.Y));
      return 0;
    }
    case WM_NCRBUTTONUP:
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      // WM_MOVE and WM_SIZE are sent from here, so a procedure that keeps WM_WINDOWPOSCHANGED to
      // itself does not get them from this message.
      if (!(pos->flags & SWP_NOCLIENTMOVE)) {
        // The client rectangle is relative to the window: a window at 100 with client left 6
        // reports 106.
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.Left + w->client.Left, w->rect.Top + w->client.Top));
      }
      // The WM_MOVE handler may have destroyed the window.
      if (!(w = FromHandle(hwnd))) return 0;
      if (!(pos->flags & SWP_NOCLIENTSIZE)) {
        // Minimised is tested first, so a window with both flags set reports SIZE_MINIMIZED.
        SendMessage(hwnd, WM_SIZE, w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                    MAKELPARAM(w->client.Right - w->client.Left, w->client.Bottom - w->client.Top));
      }
      return 0;
    }
    case WM_GETMINMAXINFO: {
      auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
      mmi->ptMaxSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
      mmi->ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
      mmi->ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
      return 0;
    }
    case WM_SETTEXT:
      // A null pointer clears the text.
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      NotifyBackend(w, ChangeText);
      if ((w->style & WS_CAPTION) == WS_CAPTION && IsWindowVisible(hwnd)) SendMessage(hwnd, WM_NCPAINT, 1, 0);
      return 1;
    case WM_GETTEXT: {
      if (wParam == 0 || !lParam) return 0;
      // wParam counts the terminating zero: ten characters into a buffer of 5 copy 4, add the zero
      // and return 4.
      std::size_t n = std::min<std::size_t>(w->text.size(), wParam - 1);
      std::memcpy(reinterpret_cast<char*>(lParam), w->text.data(), n);
      reinterpret_cast<char*>(lParam)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_GETICON:
    case WM_SETICON:
      return DefaultIconMessage(w, msg, wParam, lParam);
    case WM_SETREDRAW:
      w->redrawOff = wParam == 0;
      // Turning redraw back on flags painting as pending; turning it off leaves the flag alone.
      if (wParam) Globals().paintPending = true;
      return 0;
    case WM_CONTEXTMENU: {
      // A request from the mouse on the caption opens the system menu there.
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // (-1, -1) marks a request from the keyboard, which names no spot on the caption, so it goes
      // straight to the parent.
      if ((w->style & WS_SYSMENU) && !(at.X == -1 && at.Y == -1)) {
        RECT wr = ScreenRect(w);
        int part = CaptionPartAt(LayoutFrame(w), POINT{at.X - wr.Left, at.Y - wr.Top});
        if (part == HTCAPTION || part == HTSYSMENU) {
          TrackSystemMenu(hwnd, false, &at);
          return 0;
        }
      }
      // Each parent's default passes the request further up, until a window handles it or has no
      // parent.
      if (w->parent) return SendMessage(w->parent->handle, msg, wParam, lParam);
      return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_HELP:
      if (w->parent) return SendMessage(w->parent->handle, msg, wParam, lParam);
      return 0;
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_PRINT:
    case WM_PRINTCLIENT:
      return DefaultPaintMessage(w, msg, wParam, lParam);
    case WM_CANCELMODE:
      // Only the window's own capture is released. A TrackCaptionBox loop on this window sees the
      // loss and ends without giving its command.
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    default:
      return 0;
  }
}

}  // namespace platform
