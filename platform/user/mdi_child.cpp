// The default procedures of an MDI frame and of its children, and the
// keyboard commands of the children (Ctrl+F4, Ctrl+F6, Ctrl+Shift+F6).
#include <string>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/keys.h"
#include "platform/user/mdi_client.h"
#include "platform/user/mdi_internal.h"
#include "platform/user/message_loop.h"

namespace platform {

using namespace user_internal;

namespace {

// Keeps the client's record of the maximised child in step with the child's
// size changes; this is the one place the shared maximised state changes.
void ChildSized(HWND client, HWND child, WPARAM kind) {
  MdiClientState* s = MdiStateOf(client);
  if (!s) return;
  if (s->maximized == child && kind != SIZE_MAXIMIZED) {
    s->maximized = nullptr;
    MdiUpdateFrameCaption(client);
  } else if (kind == SIZE_MAXIMIZED && s->maximized != child) {
    HWND old = s->maximized;
    s->maximized = child;
    s->maximizeOnReturn = false;
    if (old && IsWindow(old) && old != s->closing) ShowWindow(old, SW_SHOWNOACTIVATE);
    MdiUpdateFrameCaption(client);
  }
  if (kind == SIZE_MINIMIZED && (s = MdiStateOf(client))) {
    MdiPlaceIcon(client, child);
    // The active child gives way to the next one that is not an icon.
    if ((s = MdiStateOf(client)) && s->active == child) {
      if (HWND next = MdiNextChild(client, child, false, WS_MINIMIZE)) {
        SetWindowPos(next, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      } else if (GetFocus() && IsChild(child, GetFocus())) {
        SetFocus(client);
      }
    }
  }
  MdiUpdateScrollBars(client);
}

// A child destroyed without WM_MDIDESTROY leaves no handle behind.
void ChildDestroyed(HWND client, HWND child) {
  MdiClientState* s = MdiStateOf(client);
  if (!s) return;
  if (s->maximized == child) {
    s->maximized = nullptr;
    MdiUpdateFrameCaption(client);
  }
  if ((s = MdiStateOf(client)) && s->active == child) {
    HWND next = MdiNextChild(client, child, false);
    s->active = nullptr;
    if (next) SetWindowPos(next, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

}  // namespace

LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND client = MdiClientOf(hwnd);
  if (!client) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
      MdiClientState* s = MdiStateOf(client);
      if (s && s->maximized == hwnd) MdiUpdateFrameCaption(client);
      return r;
    }
    case WM_CLOSE:
      SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
      return 0;
    case WM_SETFOCUS: {
      MdiClientState* s = MdiStateOf(client);
      if (s && s->active != hwnd) MdiActivate(client, hwnd);
      return 0;
    }
    case WM_CHILDACTIVATE:
      MdiActivate(client, hwnd);
      return 0;
    case WM_NCLBUTTONDOWN: {
      // A press on the frame of an inactive child activates it first.
      MdiClientState* s = MdiStateOf(client);
      if (s && s->active != hwnd) SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      if (!IsWindow(hwnd)) return 0;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MOVE:
        case SC_SIZE:
          // A maximised child stays where it is.
          if (IsZoomed(hwnd)) return 0;
          break;
        case SC_MAXIMIZE:
          if (IsZoomed(hwnd)) return 0;
          break;
        case SC_NEXTWINDOW:
          SendMessage(client, WM_MDINEXT, 0, 0);
          return 0;
        case SC_PREVWINDOW:
          SendMessage(client, WM_MDINEXT, 0, 1);
          return 0;
        default:
          break;
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_GETMINMAXINFO: {
      DefWindowProc(hwnd, msg, wParam, lParam);
      auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
      // Maximised, the child's frame and caption lie outside the client:
      // its client area fills the client's.
      RECT r = MdiMaximizedRect(client, hwnd);
      mmi->ptMaxPosition = POINT{r.Left, r.Top};
      mmi->ptMaxSize = POINT{r.Right - r.Left, r.Bottom - r.Top};
      mmi->ptMaxTrackSize.X = std::max(mmi->ptMaxTrackSize.X, mmi->ptMaxSize.X);
      mmi->ptMaxTrackSize.Y = std::max(mmi->ptMaxTrackSize.Y, mmi->ptMaxSize.Y);
      return 0;
    }
    case WM_SIZE:
      ChildSized(client, hwnd, wParam);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_MOVE:
      MdiUpdateScrollBars(client);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_DESTROY:
      ChildDestroyed(client, hwnd);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT DefFrameProc(HWND frame, HWND client, UINT msg, WPARAM wParam, LPARAM lParam) {
  MdiClientState* s = MdiStateOf(client);
  if (!s || GetParent(client) != frame) return DefWindowProc(frame, msg, wParam, lParam);
  switch (msg) {
    case WM_SETTEXT:
      s->frameTitle = lParam ? reinterpret_cast<const char*>(lParam) : "";
      MdiUpdateFrameCaption(client);
      return 1;
    case WM_SETFOCUS:
      SetFocus(client);
      return 0;
    case WM_SIZE:
      MoveWindow(client, 0, 0, LOWORD(lParam), HIWORD(lParam), true);
      return 0;
    case WM_NCACTIVATE:
      SendMessage(client, WM_NCACTIVATE, wParam, lParam);
      return DefWindowProc(frame, msg, wParam, lParam);
    case WM_COMMAND:
      // The maximised child's system commands reach it through the frame.
      if (LOWORD(wParam) >= 0xF000 && s->active) {
        SendMessage(s->active, WM_SYSCOMMAND, wParam, lParam);
        return 0;
      }
      return DefWindowProc(frame, msg, wParam, lParam);
    default:
      return DefWindowProc(frame, msg, wParam, lParam);
  }
}

bool TranslateMDISysAccel(HWND client, const MSG* msg) {
  MdiClientState* s = MdiStateOf(client);
  if (!s || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return false;
  HWND child = s->active;
  if (!child || !IsWindowEnabled(child)) return false;
  if (!(GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000)) return false;
  WPARAM command = 0;
  if (msg->wParam == VK_F4) command = SC_CLOSE;
  else if (msg->wParam == VK_F6 || msg->wParam == VK_TAB)
    command = (GetKeyState(VK_SHIFT) & 0x8000) ? SC_PREVWINDOW : SC_NEXTWINDOW;
  if (!command) return false;
  SendMessage(child, WM_SYSCOMMAND, command, static_cast<LPARAM>(msg->wParam));
  return true;
}

}  // namespace platform
