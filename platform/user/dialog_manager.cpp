// Keyboard navigation among the controls of a dialog window, and the modal
// loop the program's own dialogs run in.
#include "platform/user/dialog_manager.h"

#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/user/button.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/static_control.h"

namespace platform {
namespace {

// Messages from the modal loop are offered to the dialog first: keys and characters become focus
// moves, clicks or WM_COMMAND, and the rest is translated and dispatched as usual. What a control
// wants is asked of it with WM_GETDLGCODE, while tab stops and groups come from style bits and the
// order of navigation from the order of the child windows. Nothing is remembered between messages:
// the default button is asked of the dialog with DM_GETDEFID, and the loop watches a flag that its
// caller owns.
DWORD DialogControlStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

bool Usable(HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

// A snapshot of the direct children in sibling order, so that indices hold still while messages
// are sent to the controls.
std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> out;
  for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
  return out;
}

// The direct child of the dialog that holds the window.
HWND ControlOf(HWND dialog, HWND hwnd) {
  while (hwnd && GetParent(hwnd) != dialog) hwnd = GetParent(hwnd);
  // Null when the parents run out, as they do for the dialog itself.
  return hwnd;
}

// With a message the control answers for that very key, with null in general. The edit control
// also takes a message as the sign that it is in a dialog.
UINT AskDialogCode(HWND control, const MSG* msg) {
  return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0,
                                       reinterpret_cast<LPARAM>(msg)));
}

bool IsPushButton(UINT code) { return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

void Click(HWND dialog, HWND button) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
              reinterpret_cast<LPARAM>(button));
}

// The control whose caption has the character as its mnemonic, searched from
// the one after the focus so that repeated presses go round equal mnemonics.
HWND FindMnemonic(HWND dialog, HWND focus, char16_t ch) {
  std::vector<HWND> controls = Controls(dialog);
  std::size_t start = 0;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    // With the focus on the last of 4 controls start is 4, and 4 % 4 begins at the first again.
    // The focused control is tried last.
    if (controls[i] == ControlOf(dialog, focus)) start = i + 1;
  }
  char16_t wanted = FoldMnemonic(ch);
  for (std::size_t n = 0; n < controls.size(); ++n) {
    HWND h = controls[(start + n) % controls.size()];
    if (!Usable(h)) continue;
    UINT code = AskDialogCode(h, nullptr);
    // A label with SS_NOPREFIX shows its ampersands as plain text, so they mark no mnemonic. For a
    // control that also reports DLGC_BUTTON the same style bit belongs to the button styles and is
    // not looked at.
    if ((code & DLGC_STATIC) && (DialogControlStyle(h) & SS_NOPREFIX) && !(code & DLGC_BUTTON)) continue;
    if (MnemonicOf(GetWindowText(h)) == wanted) return h;
  }
  return nullptr;
}

// A button is clicked; a label or group box sends the focus to the control
// that follows it.
void ActOnMnemonic(HWND dialog, HWND control) {
  UINT code = AskDialogCode(control, nullptr);
  // Tested before the button flag, so a control that answers with both is treated as a label.
  if (code & DLGC_STATIC) {
    HWND next = GetNextDlgTabItem(dialog, control, false);
    if (next) SetDialogFocus(dialog, next);
  } else if (code & DLGC_BUTTON) {
    SendMessage(control, BM_CLICK, 0, 0);
  } else {
    SetDialogFocus(dialog, control);
  }
}

// A focused push button wins over the dialog's default. Otherwise the answer's high word must be
// DC_HASDEFID for its low word to count: 0x534B0007 gives id 7, while 0 falls back to IDOK.
void PressEnter(HWND dialog, HWND focus, UINT focusCode) {
  if (focus && IsPushButton(focusCode)) {
    Click(dialog, focus);
    return;
  }
  LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
  int id = HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID ? LOWORD(static_cast<std::uintptr_t>(def)) : IDOK;
  HWND button = GetDlgItem(dialog, id);
  // A disabled default button swallows Enter. With no such button the command is still sent, so
  // that a dialog without one can act on it.
  if (button && !IsWindowEnabled(button)) return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void MoveInGroup(HWND dialog, HWND focus, bool previous) {
  HWND next = GetNextDlgGroupItem(dialog, focus, previous);
  if (!next) return;
  SetDialogFocus(dialog, next);
  UINT code = AskDialogCode(next, nullptr);
  // Moving onto an unchecked automatic radio button selects it.
  if ((code & DLGC_RADIOBUTTON) && (DialogControlStyle(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
      !SendMessage(next, BM_GETCHECK, 0, 0)) {
    SendMessage(next, BM_CLICK, 0, 0);
  }
}

bool HandleKeyDown(HWND dialog, MSG* msg) {
  HWND focus = GetFocus();
  HWND control = ControlOf(dialog, msg->hwnd);
  // The window that got the key is asked, even when it lies deeper than a direct child. A key sent
  // to the dialog itself has no control and leaves the code 0.
  UINT code = control ? AskDialogCode(msg->hwnd, msg) : 0;
  if (code & DLGC_WANTALLKEYS) return false;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (msg->wParam) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      if (HWND next = GetNextDlgTabItem(dialog, control, shift)) SetDialogFocus(dialog, next);
      return true;
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
      if ((code & DLGC_WANTARROWS) || !control) return false;
      MoveInGroup(dialog, control, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
      return true;
    case VK_RETURN:
      // The code describes the window that got the key, so it counts just while that window has
      // the focus; otherwise Enter goes to the default button.
      PressEnter(dialog, focus == msg->hwnd ? control : nullptr, code);
      return true;
    case VK_ESCAPE:
      // Unlike Enter, this is sent even when the Cancel button is disabled.
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return true;
    default:
      return false;
  }
}

// WM_SYSCHAR skips the questions put for WM_CHAR, so Alt with a letter reaches a mnemonic even
// from an edit, where the plain letter stays text.
bool HandleChar(HWND dialog, MSG* msg) {
  if (msg->message == WM_CHAR) {
    UINT code = msg->hwnd != dialog ? AskDialogCode(msg->hwnd, msg) : 0;
    if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return false;
    // The characters of Tab, Enter and Escape were acted on as keys.
    if (msg->wParam < 0x20) return true;
  }
  HWND control = FindMnemonic(dialog, GetFocus(), static_cast<char16_t>(msg->wParam));
  if (!control) return false;
  ActOnMnemonic(dialog, control);
  return true;
}

}  // namespace

// Each range lies at a fixed distance from its lower case: U+0410 becomes U+0430, U+0401 becomes
// U+0451. Other characters, such as digits, compare as they are.
char16_t FoldMnemonic(char16_t ch) {
  if (ch >= u'A' && ch <= u'Z') return static_cast<char16_t>(ch + 0x20);
  if (ch >= 0x0410 && ch <= 0x042F) return static_cast<char16_t>(ch + 0x20);
  if (ch >= 0x0400 && ch <= 0x040F) return static_cast<char16_t>(ch + 0x50);
  return ch;
}

char16_t MnemonicOf(std::string_view caption) {
  std::u16string text = Utf8ToUtf16(caption);
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return FoldMnemonic(text[i + 1]);
    // Passes the second ampersand of a pair, so that "&&x" yields no mnemonic instead of x.
    ++i;
  }
  return 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, bool previous) {
  std::vector<HWND> controls = Controls(dialog);
  if (controls.empty()) return nullptr;
  std::size_t n = controls.size();
  // Starting points for a control that is not found: forward from n - 1 the first step lands on 0,
  // backward from 0 it lands on n - 1.
  std::size_t at = previous ? 0 : n - 1;
  control = ControlOf(dialog, control);
  for (std::size_t i = 0; i < n; ++i) {
    if (controls[i] == control) at = i;
  }
  // Step n is the starting control again, so it is the answer when no other one qualifies.
  for (std::size_t step = 1; step <= n; ++step) {
    HWND h = controls[previous ? (at + n - step) % n : (at + step) % n];
    if (Usable(h) && (DialogControlStyle(h) & WS_TABSTOP)) return h;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, bool previous) {
  control = ControlOf(dialog, control);
  if (!control) return nullptr;
  std::vector<HWND> controls = Controls(dialog);
  std::size_t at = 0;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i] == control) at = i;
  }
  std::size_t first = at;
  while (first > 0 && !(DialogControlStyle(controls[first]) & WS_GROUP)) --first;
  std::size_t end = at + 1;
  while (end < controls.size() && !(DialogControlStyle(controls[end]) & WS_GROUP)) ++end;
  std::size_t n = end - first;
  // For a group at indices 2 to 4, first is 2 and n is 3; going forward from 4 the offset is (2 +
  // 1) % 3 = 0, which is index 2. The control itself is not tried, but returned when no other is
  // usable.
  for (std::size_t step = 1; step < n; ++step) {
    std::size_t offset = at - first;
    HWND h = controls[first + (previous ? (offset + n - step) % n : (offset + step) % n)];
    if (Usable(h)) return h;
  }
  return control;
}

void SetDialogFocus(HWND dialog, HWND control) {
  if (!control) return;
  UINT code = AskDialogCode(control, nullptr);
  LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
  HWND dialogDefault = HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID
                           ? GetDlgItem(dialog, LOWORD(static_cast<std::uintptr_t>(def)))
                           : nullptr;
  // May be null when the dialog names no default; then a button that still shows as default loses
  // that look.
  HWND shown = IsPushButton(code) ? control : dialogDefault;
  for (HWND h : Controls(dialog)) {
    UINT c = AskDialogCode(h, nullptr);
    if (!IsPushButton(c)) continue;
    bool isDefault = c & DLGC_DEFPUSHBUTTON;
    if (isDefault != (h == shown))
      SendMessage(h, BM_SETSTYLE, h == shown ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 1);
  }
  SetFocus(control);
}

bool IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !IsWindow(dialog)) return false;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return false;
  bool taken = false;
  switch (msg->message) {
    case WM_KEYDOWN: taken = HandleKeyDown(dialog, msg); break;
    case WM_CHAR:
    case WM_SYSCHAR: taken = HandleChar(dialog, msg); break;
    default: break;
  }
  if (!taken) {
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  // True for dispatched messages too: the caller must not dispatch them again.
  return true;
}

void KeepDialogState(HWND dialog, UINT msg, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    SetWindowLongPtr(dialog, GWLP_USERDATA,
                     reinterpret_cast<LPARAM>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams));
  } else if (msg == WM_NCDESTROY) {
    SetWindowLongPtr(dialog, GWLP_USERDATA, 0);
    // RunModalDialog tests its conditions between messages, so without one it could stay waiting
    // in GetMessage after the window is gone.
    PostThreadMessage(WM_NULL, 0, 0);
  }
}

// An owner that was already disabled, say by an outer dialog, gives false and so stays disabled
// when this one ends.
bool DisableDialogOwner(HWND top) {
  if (!top || !IsWindowEnabled(top)) return false;
  EnableWindow(top, false);
  return true;
}

void RunModalDialog(HWND dialog, HWND owner, HWND top, bool ownerDisabled, const bool& done) {
  bool quit = false;
  WPARAM quitCode = 0;
  // The flag is a reference because the dialog's code sets it while a message is being handled
  // here.
  while (!done && IsWindow(dialog) && (!owner || IsWindow(owner))) {
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // The quit is held back until the dialog is cleaned up, then posted again for the outer
      // loop.
      quit = true;
      quitCode = msg.wParam;
      break;
    }
    if (!IsDialogMessage(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  if (ownerDisabled && IsWindow(top)) EnableWindow(top, true);
  if (IsWindow(dialog)) {
    // Activation is handed over just while the dialog has it, so that another window the user went
    // to is not robbed of it.
    if (top && IsWindow(top) && GetActiveWindow() == dialog) SetActiveWindow(top);
    DestroyWindow(dialog);
  }
  if (quit) PostQuitMessage(static_cast<int>(quitCode));
}

}  // namespace platform
