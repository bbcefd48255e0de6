// The demo's windows and their procedures.
#include "tests/window_demo/demo_windows.h"

#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/caret.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace demo {

using namespace platform;

// Registers the window classes, builds the demo's windows from them and handles their messages.
// The procedures share the one object behind State(): a timer tick, a typed character or a chosen
// item changes a field there and invalidates the window that shows it, and the next WM_PAINT draws
// from the state. RegisterDemoClasses has to run before CreateDemoWindows, which needs the class
// names. The list is created once and then only shown and hidden, while the mouse hook and the
// button's procedure share the work of closing it.
const char* const kItems[3] = {"Маршрут 1", "Маршрут 2", "Маршрут 3"};

namespace {

constexpr std::uintptr_t kTickTimer = 1;
HHOOK mouseHook = nullptr;

// DT_VCENTER takes effect only together with DT_SINGLELINE, so both are added here. The previous
// font goes back into the DC before the caller gets it again.
void DrawLabel(HDC dc, RECT r, const std::string& text, COLORREF color, UINT format) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_SINGLELINE | DT_VCENTER);
  SelectObject(dc, old);
}

// BeginPaint validates the update region; without the BeginPaint and EndPaint pair WM_PAINT would
// keep coming. The callback gets the whole client rectangle, not just the invalid part.
template <typename Paint>
LRESULT Painted(HWND h, Paint paint) {
  PAINTSTRUCT ps;
  BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  paint(ps.hdc, r);
  EndPaint(h, &ps);
  return 0;
}

LRESULT CALLBACK_Frame(HWND h, UINT m, WPARAM w, LPARAM l) {
  DemoState& s = State();
  switch (m) {
    case WM_TIMER:
      if (w == kTickTimer) {
        ++s.ticks;
        InvalidateRect(s.counter, nullptr, true);
      }
      return 0;
    case WM_ACTIVATE:
      // The high word of wParam carries the minimised flag, so only the low word is compared. The
      // focus goes to the field because the frame handles no keys itself.
      if (LOWORD(w) != WA_INACTIVE) SetFocus(s.field);
      return 0;
    case WM_DESTROY:
      // PostQuitMessage makes GetMessage return false, which ends the loops in main.cpp; its 0
      // becomes the program's exit code.
      KillTimer(h, kTickTimer);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(h, m, w, l);
  }
}

LRESULT CALLBACK_Button(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_PAINT:
      return Painted(h, [](HDC dc, RECT r) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        // The caption is picked while painting, which is why OpenPopup and ClosePopup both
        // invalidate the button.
        DrawLabel(dc, r, PopupOpen() ? "Закрыть список" : "Открыть список", GetSysColor(COLOR_BTNTEXT), DT_CENTER);
      });
    case WM_LBUTTONDOWN:
      if (PopupOpen()) ClosePopup();
      else OpenPopup();
      return 0;
    default:
      return DefWindowProc(h, m, w, l);
  }
}

LRESULT CALLBACK_Counter(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m != WM_PAINT) return DefWindowProc(h, m, w, l);
  return Painted(h, [](HDC dc, RECT r) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
    DrawLabel(dc, r, "Тиков: " + std::to_string(State().ticks) + "  Выбран: " + State().chosen,
              GetSysColor(COLOR_INFOTEXT), DT_LEFT);
  });
}

LRESULT CALLBACK_Field(HWND h, UINT m, WPARAM w, LPARAM l) {
  DemoState& s = State();
  switch (m) {
    case WM_PAINT:
      return Painted(h, [&](HDC dc, RECT r) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
        r.Left += 2;
        DrawLabel(dc, r, Utf16ToUtf8(s.typed), GetSysColor(COLOR_WINDOWTEXT), DT_LEFT);
      });
    case WM_SETFOCUS:
      // The caret is a shared resource of the message queue, so it exists only between gaining and
      // losing the focus. Its height is 24 - 8 = 16.
      CreateCaret(h, nullptr, 1, kFieldH - 8);
      SetCaretPos(2, 4);
      ShowCaret(h);
      return 0;
    case WM_KILLFOCUS:
      DestroyCaret();
      return 0;
    case WM_CHAR:
      // 8 is the backspace character. Other control characters, such as 13 for Enter or 27 for
      // Escape, fall below 32 and add nothing.
      if (w == 8) {
        if (!s.typed.empty()) s.typed.pop_back();
      } else if (w >= 32) {
        s.typed.push_back(static_cast<char16_t>(w));
      }
      InvalidateRect(h, nullptr, true);
      return 0;
    case WM_KEYDOWN:
      // The popup never takes the focus, so Escape arrives here while the list is open.
      if (w == VK_ESCAPE && PopupOpen()) ClosePopup();
      return 0;
    default:
      return DefWindowProc(h, m, w, l);
  }
}

LRESULT CALLBACK_Popup(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_PAINT:
      return Painted(h, [](HDC dc, RECT r) {
        FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        for (int i = 0; i < 3; ++i) {
          // The 1 leaves room for the frame line: with a height of 20, item 1 spans 21 to 41 from
          // the top.
          RECT item{r.Left + 4, r.Top + 1 + i * kItemHeight, r.Right - 1, r.Top + 1 + (i + 1) * kItemHeight};
          DrawLabel(dc, item, kItems[i], GetSysColor(COLOR_WINDOWTEXT), DT_LEFT);
        }
      });
    case WM_MOUSEACTIVATE:
      // The click is still delivered, but the frame stays active and the field keeps the focus.
      return MA_NOACTIVATE;
    case WM_LBUTTONUP: {
      // Reverses the painted layout: y 26 gives 25 / 20 = 1, the second item. The bottom line at y
      // 61 gives 3, which the range check rejects.
      int index = (GET_Y_LPARAM(l) - 1) / kItemHeight;
      if (index >= 0 && index < 3) {
        State().chosen = kItems[index];
        InvalidateRect(State().counter, nullptr, true);
      }
      ClosePopup();
      return 0;
    }
    default:
      return DefWindowProc(h, m, w, l);
  }
}

// A press outside the open popup closes it, as drop-downs do.
LRESULT MouseHook(int code, WPARAM w, LPARAM l) {
  auto* info = reinterpret_cast<MOUSEHOOKSTRUCT*>(l);
  DemoState& s = State();
  // The popup is exempt because its own button release picks the item. The button is exempt
  // because it toggles: closing here first would make its procedure open the list again.
  if (code == HC_ACTION && PopupOpen() && (w == WM_LBUTTONDOWN || w == WM_RBUTTONDOWN || w == WM_NCLBUTTONDOWN) &&
      info->hwnd != s.popup && info->hwnd != s.button) {
    ClosePopup();
  }
  return CallNextHookEx(mouseHook, code, w, l);
}

void Register(const char* name, WNDPROC proc, UINT style = 0) {
  WNDCLASS wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A class background may be a system colour index plus one in place of a brush; the one keeps
  // index 0 apart from null.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = name;
  RegisterClass(wc);
}

}  // namespace

DemoState& State() {
  static DemoState state;
  return state;
}

void RegisterDemoClasses() {
  Register("DemoFrame", &CALLBACK_Frame, CS_DBLCLKS);
  Register("DemoButton", &CALLBACK_Button);
  Register("DemoCounter", &CALLBACK_Counter);
  Register("DemoField", &CALLBACK_Field);
  Register("DemoPopup", &CALLBACK_Popup, CS_DROPSHADOW);
  mouseHook = SetWindowsHookEx(WH_MOUSE, &MouseHook);
}

void CreateDemoWindows() {
  DemoState& s = State();
  s.frame = CreateWindowEx(0, "DemoFrame", "Trevanto: окна", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 100, 100, 420,
                           200, nullptr);
  s.button = CreateWindowEx(0, "DemoButton", "", WS_CHILD | WS_VISIBLE | WS_BORDER, kButtonX, kButtonY, kButtonW,
                            kButtonH, s.frame, 1);
  s.counter = CreateWindowEx(0, "DemoCounter", "", WS_CHILD | WS_VISIBLE, kButtonX + kButtonW + 10, kButtonY, 250,
                             kButtonH, s.frame, 2);
  s.field = CreateWindowEx(WS_EX_CLIENTEDGE, "DemoField", "", WS_CHILD | WS_VISIBLE, kFieldX, kFieldY, kFieldW,
                           kFieldH, s.frame, 3);
  // The drop-down: a child-style window whose parent is then removed, so it
  // floats above the frame and never takes activation.
  s.popup = CreateWindowEx(WS_EX_TOOLWINDOW, "DemoPopup", "", WS_CHILD, 0, 0, kButtonW, 3 * kItemHeight + 2,
                           s.frame);
  SetParent(s.popup, nullptr);
  SetTimer(s.frame, kTickTimer, 500);
  ShowWindow(s.frame, SW_SHOW);
  UpdateWindow(s.frame);
}

// After SetParent the popup has no parent window whose visibility could affect this answer.
bool PopupOpen() { return IsWindowVisible(State().popup); }

void OpenPopup() {
  DemoState& s = State();
  POINT below{0, kButtonH};
  // The popup is placed in screen coordinates, so the point (0, 26) of the button's client area is
  // converted first.
  ClientToScreen(s.button, &below);
  SetWindowPos(s.popup, HWND_TOPMOST, below.X, below.Y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(s.button, nullptr, true);
}

void ClosePopup() {
  DemoState& s = State();
  ShowWindow(s.popup, SW_HIDE);
  InvalidateRect(s.button, nullptr, true);
}

}  // namespace demo
