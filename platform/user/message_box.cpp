// The message box: layout in the message font, the modal loop with the
// owner disabled, and the answers of the buttons, Escape and the close box.
#include "platform/user/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/intmath.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/button.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/static_control.h"
#include "platform/user/system.h"
#include "platform/user/ui_text.h"

namespace platform {
namespace {

// The box's own class, so that no other dialog's class is taken for it.
constexpr const char* kBoxClass = "MessageBoxWindow";
// This id matches no button id, so Answer would turn down a command that carried it.
constexpr int kTextId = 0xFFFF;

// The caption is a bare pointer that the struct does not own, so its text must stay alive until
// the button windows have been created.
struct ButtonSpec {
  int id;
  const char* caption;
};

// The order here is both the left-to-right order on screen and the order the MB_DEFBUTTON index
// counts in. An unlisted type such as 0x2 gives an empty list, on which MessageBox returns 0
// before it makes anything.
std::vector<ButtonSpec> ButtonsOf(UINT type) {
  const ButtonSpec ok{IDOK, UiText("OK")}, cancel{IDCANCEL, UiText("Cancel")}, yes{IDYES, UiText("&Yes")},
      no{IDNO, UiText("&No")}, retry{IDRETRY, UiText("&Retry")};
  switch (type & MB_TYPEMASK) {
    case MB_OK: return {ok};
    case MB_OKCANCEL: return {ok, cancel};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    default: return {};
  }
}

HICON IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return LoadIcon(nullptr, IDI_HAND);
    case MB_ICONQUESTION: return LoadIcon(nullptr, IDI_QUESTION);
    case MB_ICONEXCLAMATION: return LoadIcon(nullptr, IDI_EXCLAMATION);
    case MB_ICONASTERISK: return LoadIcon(nullptr, IDI_ASTERISK);
    default: return nullptr;
  }
}

// Lives in MessageBox's stack frame and is reached by the window procedure through the window's
// user data, so the pointer is good only while that call runs.
struct Box {
  std::vector<int> ids;
  int defaultId = 0;
  int escapeId = 0;  // what Escape and the close box answer; 0: nothing
  int result = 0;
  bool done = false;
  HWND lastFocus = nullptr;
  HICON icon = nullptr;
  RECT iconRect;
};

Box* BoxOf(HWND hwnd) { return reinterpret_cast<Box*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

// Accepts only ids the box has a button for; anything else leaves the box open. In an OK box a
// close request comes in as IDCANCEL, becomes IDOK through escapeId and is accepted. In a Yes/No
// box it becomes 0, matches no button and is dropped.
void Answer(Box& box, int id) {
  bool hasCancel = std::find(box.ids.begin(), box.ids.end(), IDCANCEL) != box.ids.end();
  if (id == IDCANCEL && !hasCancel) id = box.escapeId;
  if (std::find(box.ids.begin(), box.ids.end(), id) == box.ids.end()) return;
  box.result = id;
  box.done = true;
}

LRESULT BoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  KeepDialogState(hwnd, msg, lParam);
  // Null until the pointer is in the user data, which is why the cases below test it before use.
  Box* box = BoxOf(hwnd);
  switch (msg) {
    case WM_COMMAND:
      if (!box) return 0;
      if (HIWORD(wParam) == BN_CLICKED) {
        Answer(*box, LOWORD(wParam));
      } else if (HIWORD(wParam) == BN_SETFOCUS) {
        // Remembered for WM_ACTIVATE. The buttons send this notification because they are created
        // with BS_NOTIFY.
        box->lastFocus = reinterpret_cast<HWND>(lParam);
        SetDialogFocus(hwnd, box->lastFocus);
      }
      return 0;
    case WM_CLOSE:
      if (box) Answer(*box, IDCANCEL);
      // DefWindowProc must not see this message, as it would destroy the window; an accepted
      // answer only sets done, the flag handed to the modal loop.
      return 0;
    case DM_GETDEFID:
      return box ? MAKELPARAM(box->defaultId, DC_HASDEFID) : 0;
    case WM_ACTIVATE:
      // Coming back, the button that had the focus takes it again.
      if (LOWORD(wParam) != WA_INACTIVE && box && box->lastFocus && IsWindow(box->lastFocus)) {
        SetFocus(box->lastFocus);
        // Going on to DefWindowProc would set the focus to the box itself and take it from the
        // button.
        return 0;
      }
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Called even without an icon, because BeginPaint is what validates the update region. The
      // text and buttons are child windows and paint themselves.
      BeginPaint(hwnd, &ps);
      if (box && box->icon) DrawIcon(ps.hdc, box->iconRect.Left, box->iconRect.Top, box->icon);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Registers the class on first use; later calls find it and return.
void EnsureClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, kBoxClass, &existing)) return;
  WNDCLASS wc;
  wc.style = CS_SAVEBITS | CS_DBLCLKS;
  wc.lpfnWndProc = &BoxProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kBoxClass;
  RegisterClass(wc);
}

// Where everything goes, in client coordinates of the box.
struct Layout {
  int width = 0, height = 0;
  RECT icon, text;
  std::vector<RECT> buttons;
};

// Measures on one line in whatever font is selected into dc, drawing nothing. With format 0 an
// ampersand marks the access key and adds no width, as on the buttons; the title passes
// DT_NOPREFIX so that it counts.
int TextWidth(HDC dc, const std::string& text, UINT format) {
  RECT r{0, 0, 0, 0};
  DrawText(dc, text.c_str(), -1, &r, format | DT_CALCRECT | DT_SINGLELINE);
  return r.Width();
}

// Sizes in dialog units of the message font: margins 8, a button 50 by 14
// (wider for a long caption) 4 apart, 10 between the text and the buttons;
// the text wraps at half the screen's width, long words too.
Layout Arrange(HFONT font, HFONT captionFont, std::string_view text, std::string_view caption,
               const std::vector<ButtonSpec>& buttons, bool withIcon) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  TSize letters;
  GetTextExtentPoint32(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  // The average letter width, rounded: 52 letters measuring 325 pixels give 325 / 26 = 12, then 13
  // / 2 = 6. With baseX 6 and baseY 13, the margins are 12 and 13 pixels and a button is at least
  // 75 wide.
  int baseX = (letters.cx / 26 + 1) / 2, baseY = static_cast<int>(tm.tmHeight);
  auto dluX = [&](int n) { return MulDiv(n, baseX, 4); };
  auto dluY = [&](int n) { return MulDiv(n, baseY, 8); };
  int marginX = dluX(8), marginY = dluY(8);

  RECT work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  RECT measured{0, 0, std::max(100, work.Width() / 2), 0};
  std::string body(text);
  // A word longer than a line (a long file name) is broken between
  // characters: run on, it would widen the box past the screen's edge and
  // take the buttons with it.
  DrawText(dc, body.c_str(), -1, &measured,
           DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
  // Empty text still takes the height of one line.
  int textW = measured.Width(), textH = std::max(measured.Height(), static_cast<int>(tm.tmHeight));

  int buttonW = dluX(50), buttonH = dluY(14), buttonGap = dluX(4);
  // The widest caption sets the width of the whole row. This has to be measured before the title's
  // font is selected below.
  for (const ButtonSpec& b : buttons) buttonW = std::max(buttonW, TextWidth(dc, b.caption, 0) + dluX(8));
  SelectObject(dc, captionFont);
  int captionW = TextWidth(dc, std::string(caption), DT_NOPREFIX);
  // Puts the first font back so that neither of the caller's fonts is still selected when it
  // deletes them.
  SelectObject(dc, old);
  DeleteDC(dc);

  const int iconSize = GetSystemMetrics(SM_CXICON);
  int iconW = withIcon ? iconSize + dluX(8) : 0;
  int contentH = std::max(withIcon ? iconSize : 0, textH);
  int n = static_cast<int>(buttons.size());
  int rowW = n * buttonW + (n - 1) * buttonGap;
  Layout l;
  // The widest of three needs wins: icon and text, the button row, or the title with room for the
  // close box.
  l.width = std::max({iconW + textW + 2 * marginX, rowW + 2 * marginX,
                      captionW + GetSystemMetrics(SM_CXSIZE) + 2 * marginX});
  int gap = dluY(10);
  l.height = marginY + contentH + gap + buttonH + marginY;
  l.icon = Bounds(marginX, marginY, iconSize, iconSize);
  // Text shorter than the icon is centred beside it: 13 pixels against 32 start (32 - 13) / 2 = 9
  // below the margin. Taller text starts level with the icon.
  int textTop = marginY + (withIcon && textH < contentH ? (contentH - textH) / 2 : 0);
  // Runs to the right margin, so it is never narrower than the measured width and the text needs
  // no more lines than were counted.
  l.text = RECT{marginX + iconW, textTop, l.width - marginX, textTop + textH};
  int x = (l.width - rowW) / 2, y = marginY + contentH + gap;
  for (int i = 0; i < n; ++i) l.buttons.push_back(Bounds(x + i * (buttonW + buttonGap), y, buttonW, buttonH));
  return l;
}

// The box's window rectangle centred on the owner's window when it shows,
// else on the work area, and kept inside the work area.
RECT Place(HWND top, int width, int height) {
  RECT work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  RECT around = work;
  if (top && IsWindowVisible(top) && !IsIconic(top)) GetWindowRect(top, &around);
  int x = around.Left + (around.Width() - width) / 2;
  int y = around.Top + (around.Height() - height) / 2;
  // The left and top limits are applied last, so a box larger than the work area keeps its top
  // left corner visible. On a work area 1024 wide, a box 300 wide wanting x = 850 moves to 724.
  x = std::max(work.Left, std::min(x, work.Right - width));
  y = std::max(work.Top, std::min(y, work.Bottom - height));
  return Bounds(x, y, width, height);
}

}  // namespace

int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) {
  if (owner && !IsWindow(owner)) return 0;
  std::vector<ButtonSpec> buttons = ButtonsOf(type);
  if (buttons.empty()) return 0;
  EnsureClass();

  Box box;
  for (const ButtonSpec& b : buttons) box.ids.push_back(b.id);
  // MB_DEFBUTTON3 gives 0x200 >> 8 = 2, which is past the end of a two-button box and falls back
  // to the first button.
  std::size_t defaultIndex = (type & MB_DEFMASK) >> 8;
  if (defaultIndex >= buttons.size()) defaultIndex = 0;
  box.defaultId = buttons[defaultIndex].id;
  bool hasCancel = std::find(box.ids.begin(), box.ids.end(), IDCANCEL) != box.ids.end();
  box.escapeId = hasCancel ? IDCANCEL : box.ids == std::vector<int>{IDOK} ? IDOK : 0;
  box.icon = IconOf(type);

  NONCLIENTMETRICS metrics;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirect(&metrics.lfMessageFont);
  HFONT captionFont = CreateFontIndirect(&metrics.lfCaptionFont);
  Layout layout = Arrange(font, captionFont, text, caption, buttons, box.icon != nullptr);
  // The title's font was needed only for measuring; the message font is kept, as the label and
  // buttons go on using it.
  DeleteObject(captionFont);
  box.iconRect = layout.icon;

  // The close box comes with WS_SYSMENU, so a box that has no answer for it is made without one.
  DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | (box.escapeId ? DWORD{WS_SYSMENU} : 0u);
  DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | ((type & MB_TOPMOST) ? DWORD{WS_EX_TOPMOST} : 0u);
  // The layout is a client size. The adjusted rectangle may start at negative coordinates, so only
  // its width and height are used.
  RECT frame{0, 0, layout.width, layout.height};
  AdjustWindowRectEx(&frame, style, false, exStyle);
  // An owner that is a child control stands for its top-level window, which is the one centred on
  // and passed to be disabled.
  HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  RECT at = Place(top, frame.Width(), frame.Height());
  // Created without WS_VISIBLE, so the box appears only once its label and buttons are in place.
  HWND hwnd = CreateWindowEx(exStyle, kBoxClass, caption, style, at.Left, at.Top, at.Width(),
                             at.Height(), top, 0, nullptr, &box);
  if (!hwnd) {
    DeleteObject(font);
    return 0;
  }
  // SS_NOPREFIX and SS_EDITCONTROL match the flags used in Arrange; other styles could break lines
  // differently from the measured height.
  HWND label = CreateWindowEx(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL,
                              layout.text.Left, layout.text.Top, layout.text.Width(),
                              layout.text.Height(), hwnd, kTextId);
  SendMessage(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  HWND defaultButton = nullptr;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    DWORD kind = i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    const RECT& r = layout.buttons[i];
    // WS_GROUP on the first button alone makes the row one group for the arrow keys, while
    // WS_TABSTOP lets Tab stop at each.
    HWND b = CreateWindowEx(0, "BUTTON", buttons[i].caption,
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY | kind | (i == 0 ? DWORD{WS_GROUP} : 0u),
                            r.Left, r.Top, r.Width(), r.Height(), hwnd, buttons[i].id);
    SendMessage(b, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    if (i == defaultIndex) defaultButton = b;
  }

  bool disabledOwner = DisableDialogOwner(top);
  ShowWindow(hwnd, SW_SHOW);
  SetDialogFocus(hwnd, defaultButton);
  MessageBeep(type & MB_ICONMASK);

  RunModalDialog(hwnd, owner, top, disabledOwner, box.done);
  // Deleted only after the modal loop, because the controls do not own the font set by WM_SETFONT.
  DeleteObject(font);
  return box.done ? box.result : 0;
}

}  // namespace platform
