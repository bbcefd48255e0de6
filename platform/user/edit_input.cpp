// The edit window's keyboard and mouse.
#include "platform/user/edit_input.h"

#include <algorithm>
#include <string>

#include "platform/user/button.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/edit_ops.h"
#include "platform/user/input.h"
#include "platform/user/clipboard.h"
#include "platform/user/keys.h"
#include "platform/user/menu.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"
#include "platform/user/ui_text.h"

namespace platform::user_internal {

namespace {

// Turns key, character, mouse and menu input into calls on the edit window's text and view. Caret
// moves and drags work out a position from the laid-out lines and pass it to MoveTo; deletions and
// typed text end in EditClear or EditReplace, while clipboard commands travel as messages to the
// window itself. The tracking and dragTimer flags carry a drag from the button press through moves
// and timer ticks until EditStopTracking clears them. Scrolling and editing may notify the parent,
// which can destroy the window, so code that goes on afterwards checks for that first.
bool Held(int vk) { return GetKeyState(vk) < 0; }

// While a drag holds the pointer outside the text, the selection grows by a
// character or a line at each tick.
constexpr std::uintptr_t kDragTimer = 0xED17;
constexpr UINT kDragInterval = 100;

// Moves the caret, extending the selection or dropping it.
void MoveTo(EditWindow& e, int pos, bool extend, bool afterWrap = false) {
  e.text.Select(extend ? e.text.Anchor() : pos, pos);
  // A soft break is one position with two places on screen; true keeps the caret at the end of the
  // upper line. It is set before EditSelectionMoved, which places the caret by it.
  e.afterWrap = afterWrap;
  EditSelectionMoved(e);
}

// The position on another line below or above the caret.
int OnLine(const EditWindow& e, int line, bool* afterWrap) {
  POINT caret = EditPositionOf(e, e.text.Caret(), e.afterWrap);
  POINT p{caret.X, e.formatRect.Top + (line - e.topLine) * e.lineHeight};
  return EditPositionAt(e, p, afterWrap);
}

void DeleteKey(EditWindow& e, bool shift, bool ctrl) {
  if (e.ReadOnly() || (shift && ctrl)) return;
  if (e.text.HasSelection()) {
    if (shift) SendMessage(e.hwnd, WM_CUT, 0, 0);
    else EditClear(e);
    return;
  }
  int caret = e.text.Caret();
  int target;
  if (shift) {
    target = e.text.PreviousCharacter(caret);
  } else if (ctrl) {
    const EditLine& l = e.lines[EditLineOf(e, caret, e.afterWrap)];
    // The line's length leaves out its break, so at the line's end the range is empty and
    // EditClear does nothing. A line starting at 10 with length 5 and the caret at 12 gives the
    // range 12 to 15.
    target = std::max(caret, l.start + l.length);
  } else {
    target = e.text.NextCharacter(caret);
  }
  e.text.Select(caret, target);
  EditClear(e);
}

void FollowPointer(EditWindow& e, POINT p) {
  const RECT& f = e.formatRect;
  bool outside = p.X < f.Left || p.X >= f.Right || (e.MultiLine() && (p.Y < f.Top || p.Y >= f.Bottom));
  // The timer is set or killed when the pointer crosses the edge, so moves that stay outside do
  // not restart the interval.
  if (outside && !e.dragTimer) SetTimer(e.hwnd, kDragTimer, kDragInterval);
  else if (!outside && e.dragTimer) KillTimer(e.hwnd, kDragTimer);
  e.dragTimer = outside;
}

void DragTick(EditWindow& e) {
  POINT p;
  // A timer message carries no pointer position, so it is read here. Above or below the text wins
  // over left or right, so a corner moves by lines; on the first or last line the caret stays.
  GetCursorPos(&p);
  ScreenToClient(e.hwnd, &p);
  const RECT& f = e.formatRect;
  const EditText& t = e.text;
  int caret = t.Caret();
  int pos = caret;
  bool afterWrap = e.afterWrap;
  int line = EditLineOf(e, caret, afterWrap);
  int count = static_cast<int>(e.lines.size());
  if (e.MultiLine() && p.Y < f.Top) {
    if (line > 0) pos = OnLine(e, line - 1, &afterWrap);
  } else if (e.MultiLine() && p.Y >= f.Bottom) {
    if (line + 1 < count) pos = OnLine(e, line + 1, &afterWrap);
  } else if (p.X < f.Left) {
    pos = t.PreviousCharacter(caret);
  } else if (p.X >= f.Right) {
    pos = t.NextCharacter(caret);
  }
  MoveTo(e, pos, true, afterWrap);
}

// A multi-line edit takes every key in a dialog; Enter without
// ES_WANTRETURN, Escape and Tab still act on the dialog as there.
bool DialogKey(EditWindow& e, UINT vk, bool shift, bool ctrl) {
  HWND dialog = GetParent(e.hwnd);
  if (!e.dialogMode || !e.MultiLine() || !dialog || ctrl) return false;
  switch (vk) {
    case VK_RETURN: {
      if (e.Style() & ES_WANTRETURN) return false;
      LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
      // The reply holds DC_HASDEFID in its high word and the button's id in the low word; without
      // a default button the dialog gets IDOK.
      int id = HIWORD(static_cast<std::uintptr_t>(def)) == DC_HASDEFID ? LOWORD(static_cast<std::uintptr_t>(def)) : IDOK;
      HWND button = GetDlgItem(dialog, id);
      if (!button || IsWindowEnabled(button))
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
      return true;
    }
    case VK_ESCAPE:
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return true;
    case VK_TAB:
      SetDialogFocus(dialog, GetNextDlgTabItem(dialog, e.hwnd, shift));
      return true;
    default:
      return false;
  }
}

}  // namespace

void EditStopTracking(EditWindow& e) {
  if (e.dragTimer) KillTimer(e.hwnd, kDragTimer);
  e.dragTimer = false;
  bool wasTracking = e.tracking;
  // The flag falls before ReleaseCapture, which sends WM_CAPTURECHANGED; EditMouse then calls this
  // function again, and the nested call finds nothing left to stop.
  e.tracking = false;
  if (wasTracking && GetCapture() == e.hwnd) ReleaseCapture();
}

void EditKeyDown(EditWindow& e, UINT vk) {
  bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL);
  if (DialogKey(e, vk, shift, ctrl)) return;
  const EditText& t = e.text;
  int caret = t.Caret();
  bool multi = e.MultiLine();
  int line = EditLineOf(e, caret, e.afterWrap);
  int count = static_cast<int>(e.lines.size());
  switch (vk) {
    case VK_LEFT:
      MoveTo(e, ctrl ? t.WordLeft(caret) : t.PreviousCharacter(caret), shift);
      break;
    case VK_RIGHT:
      MoveTo(e, ctrl ? t.WordRight(caret) : t.NextCharacter(caret), shift);
      break;
    case VK_UP:
    case VK_DOWN: {
      if (!multi) {
        MoveTo(e, vk == VK_UP ? t.PreviousCharacter(caret) : t.NextCharacter(caret), shift);
        break;
      }
      int target = line + (vk == VK_UP ? -1 : 1);
      if (target < 0 || target >= count) {
        MoveTo(e, caret, shift, e.afterWrap);
        break;
      }
      bool afterWrap = false;
      int pos = OnLine(e, target, &afterWrap);
      MoveTo(e, pos, shift, afterWrap);
      break;
    }
    case VK_PRIOR:
    case VK_NEXT: {
      if (!multi) break;
      int page = EditVisibleLines(e) * (vk == VK_PRIOR ? -1 : 1);
      int target = std::clamp(line + page, 0, count - 1);
      bool afterWrap = false;
      int pos = OnLine(e, target, &afterWrap);
      if (!EditScrollTo(e, e.topLine + page, e.xOffset)) return;
      MoveTo(e, pos, shift, afterWrap);
      break;
    }
    case VK_HOME:
      MoveTo(e, multi && !ctrl ? e.lines[line].start : 0, shift);
      break;
    case VK_END:
      if (multi && !ctrl) {
        const EditLine& l = e.lines[line];
        int end = l.start + l.length;
        // At a soft break the line's end equals next, and the caret is kept on this line instead
        // of showing at the start of the one below. The last line also ends at next, hence the
        // test against the text's length.
        MoveTo(e, end, shift, end == l.next && end < t.Length());
      } else {
        MoveTo(e, t.Length(), shift);
      }
      break;
    case VK_DELETE:
      DeleteKey(e, shift, ctrl);
      break;
    case VK_INSERT:
      if (ctrl) SendMessage(e.hwnd, WM_COPY, 0, 0);
      else if (shift) SendMessage(e.hwnd, WM_PASTE, 0, 0);
      break;
    default:
      break;
  }
}

// The clipboard keys and Undo send the edit its own message, so that a
// window subclassing the edit checks them as it checks the messages.
void EditChar(EditWindow& e, char16_t c) {
  bool readOnly = e.ReadOnly();
  switch (c) {
    case 0x03:  // Ctrl+C
      SendMessage(e.hwnd, WM_COPY, 0, 0);
      return;
    case 0x16:  // Ctrl+V
      SendMessage(e.hwnd, WM_PASTE, 0, 0);
      return;
    case 0x18:  // Ctrl+X
      SendMessage(e.hwnd, WM_CUT, 0, 0);
      return;
    case 0x1A:  // Ctrl+Z
      SendMessage(e.hwnd, WM_UNDO, 0, 0);
      return;
    case u'\b':
      if (readOnly) return;
      if (!e.text.HasSelection()) {
        int caret = e.text.Caret();
        e.text.Select(caret, e.text.PreviousCharacter(caret));
      }
      EditClear(e);
      return;
    // Both characters insert "\r\n", the one break the line layout knows. Ctrl+Enter arrives as
    // '\n', so it breaks the line in a dialog even without ES_WANTRETURN.
    case u'\r':
    case u'\n':
      if (!e.MultiLine()) {
        MessageBeep(0);
        return;
      }
      // In a dialog Enter belongs to the default button unless the edit wants it.
      if (readOnly || (c == u'\r' && e.dialogMode && !(e.Style() & ES_WANTRETURN))) return;
      EditReplace(e, u"\r\n", true, true);
      return;
    case u'\t':
      // In a dialog the Tab key moved the focus.
      if (e.MultiLine() && !readOnly && !(e.dialogMode && !Held(VK_CONTROL))) EditReplace(e, u"\t", true, true);
      return;
    default:
      break;
  }
  if (c < 0x20 || c == 0x7F || readOnly) return;
  if ((e.Style() & ES_NUMBER) && (c < u'0' || c > u'9')) {
    MessageBeep(0);
    return;
  }
  EditReplace(e, std::u16string(1, c), true, true);
}

bool EditMouse(EditWindow& e, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = e.hwnd;
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_LBUTTONDOWN: {
      if (!e.focused) {
        SetFocus(hwnd);
        // Focus handlers run inside SetFocus and may destroy the window; hwnd is a local copy, so
        // the test does not read e.
        if (!IsWindow(hwnd)) return true;
      }
      bool afterWrap = false;
      int pos = EditPositionAt(e, p, &afterWrap);
      e.text.Select((wParam & MK_SHIFT) ? e.text.Anchor() : pos, pos);
      e.afterWrap = afterWrap;
      e.tracking = true;
      SetCapture(hwnd);
      EditSelectionMoved(e);
      return true;
    }
    case WM_MOUSEMOVE:
      if (e.tracking) {
        bool afterWrap = false;
        int pos = EditPositionAt(e, p, &afterWrap);
        MoveTo(e, pos, true, afterWrap);
        if (IsWindow(hwnd)) FollowPointer(e, p);
      }
      return true;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      EditStopTracking(e);
      return true;
    case WM_TIMER:
      if (wParam != kDragTimer) return false;
      if (e.tracking) DragTick(e);
      else EditStopTracking(e);
      return true;
    case WM_LBUTTONDBLCLK: {
      int start = 0, end = 0;
      // The second press comes as this message in place of WM_LBUTTONDOWN, so no drag starts and
      // later moves leave the word selected.
      e.text.WordAt(EditPositionAt(e, p, nullptr), &start, &end);
      e.text.Select(start, end);
      e.afterWrap = false;
      EditSelectionMoved(e);
      return true;
    }
    case WM_RBUTTONUP: {
      // The context menu opens on the release.
      POINT screen = p;
      ClientToScreen(hwnd, &screen);
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.X, screen.Y));
      return true;
    }
    case WM_MOUSEWHEEL: {
      if (!e.MultiLine()) return false;
      UINT lines = 3;
      SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      // Multiplying first keeps part notches: 40 * 3 / 120 is 1 line, where 40 / 120 would be 0. A
      // full notch of 120 gives 3, and a positive delta scrolls towards the top.
      int steps = GET_WHEEL_DELTA_WPARAM(wParam) * static_cast<int>(lines) / WHEEL_DELTA;
      EditScrollTo(e, e.topLine - steps, e.xOffset);
      return true;
    }
    default:
      return false;
  }
}

void EditContextMenu(EditWindow& e, LPARAM at) {
  HWND hwnd = e.hwnd;
  if (!e.focused) {
    SetFocus(hwnd);
    if (!IsWindow(hwnd)) return;
  }
  POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  // (-1, -1) asks from the keyboard (Shift+F10, the Menu key).
  if (p.X == -1 && p.Y == -1) {
    RECT client;
    GetClientRect(hwnd, &client);
    p = POINT{client.Right / 2, client.Bottom / 2};
    ClientToScreen(hwnd, &p);
  }
  const EditText& t = e.text;
  bool selected = t.HasSelection(), readOnly = e.ReadOnly(), password = e.Password();
  HMENU menu = CreatePopupMenu();
  // The command ids are the messages themselves, so the choice can be sent straight to the window.
  auto item = [menu](UINT command, const char* caption, bool enabled) {
    AppendMenu(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), command, caption);
  };
  item(WM_UNDO, UiText("&Undo"), t.CanUndo() && !readOnly);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  item(WM_CUT, UiText("Cu&t"), selected && !password && !readOnly);
  item(WM_COPY, UiText("&Copy"), selected && !password);
  item(WM_PASTE, UiText("&Paste"), !readOnly && IsClipboardFormatAvailable(CF_UNICODETEXT));
  item(WM_CLEAR, UiText("&Delete"), selected && !readOnly);
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  item(EM_SETSEL, UiText("Select &All"), t.SelStart() > 0 || t.SelEnd() < t.Length());
  UINT command = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, p.X, p.Y, 0, hwnd));
  DestroyMenu(menu);
  // 0 means nothing was chosen. The menu runs its own message loop, during which the window can be
  // destroyed.
  if (command == 0 || !IsWindow(hwnd)) return;
  // EM_SETSEL from 0 to -1 selects the whole text; the other commands take no parameters.
  SendMessage(hwnd, command, 0, command == EM_SETSEL ? -1 : 0);
}

}  // namespace platform::user_internal
