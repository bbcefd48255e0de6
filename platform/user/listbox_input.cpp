// The list box's keyboard and mouse: moving the caret and selecting in the
// three selection modes, type-ahead, pressing and dragging with the mouse
// captured (scrolling while the mouse is outside), the wheel, and the drop
// list of a combo box, which follows the mouse without a press.
#include <algorithm>
#include <string>

#include "platform/base/codepage.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/listbox_internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/system.h"

namespace platform::user_internal {

namespace {

constexpr UINT kAutoScrollMs = 50;

bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }

// The extended mode's rules for an item reached by a key or a press: Shift
// selects from the anchor (keeping the rest with Ctrl), Ctrl alone toggles
// when asked to or leaves the selection, a plain move selects only it.
void SelectExtended(ListBoxModel& m, int index, bool shift, bool control, bool toggle) {
  if (shift) {
    if (!control) m.SetAll(false);
    m.SetRange(m.Anchor(), index, true);
    return;
  }
  if (control && !toggle) return;
  if (control) m.SetSelected(index, !m.IsSelected(index));
  else m.SelectOnly(index);
  m.SetAnchor(index);
}

void ToggleAtCaret(ListBox& lb, bool shift, bool control) {
  ListBoxModel& m = lb.model;
  int caret = m.Caret();
  if (!m.Valid(caret) || m.layout().mode == SelectionMode::Single) return;
  SelectionChange change(lb);
  if (m.layout().mode == SelectionMode::Multiple) {
    m.SetSelected(caret, !m.IsSelected(caret));
    m.SetAnchor(caret);
  } else {
    SelectExtended(m, caret, shift, control, true);
  }
  if (change.Done() && lb.notifies()) NotifyOwner(lb, LBN_SELCHANGE);
}

void StopAutoScroll(ListBox& lb) {
  if (!lb.autoScrolling) return;
  lb.autoScrolling = false;
  KillTimer(lb.hwnd, kAutoScrollTimer);
}

// Follows the mouse to an item during a press.
void SelectTracked(ListBox& lb, int index, bool scroll) {
  ListBoxModel& m = lb.model;
  if (!m.Valid(index)) return;
  SelectionChange change(lb);
  switch (m.layout().mode) {
    case SelectionMode::Single:
      m.SelectOnly(index);
      m.SetCaret(index);
      break;
    case SelectionMode::Extended:
      if (!lb.trackingControl) m.SetAll(false);
      m.SetRange(m.Anchor(), index, true);
      m.SetCaret(index);
      break;
    case SelectionMode::Multiple:
      break;
  }
  if (scroll) m.EnsureVisible(index, false);
  change.Done();
}

void Press(ListBox& lb, WPARAM keys, POINT p) {
  ListBoxModel& m = lb.model;
  HWND hwnd = lb.hwnd;
  if (!lb.focused) {
    SetFocus(hwnd);
    if (ListBoxOf(hwnd) != &lb) return;
  }
  lb.tracking = true;
  lb.trackingControl = (keys & MK_CONTROL) != 0;
  SetCapture(hwnd);
  bool onItem = false;
  int index = m.ItemFromPoint(p, &onItem);
  if (!onItem) return;
  bool shift = (keys & MK_SHIFT) != 0, control = (keys & MK_CONTROL) != 0;
  SelectionChange change(lb);
  switch (m.layout().mode) {
    case SelectionMode::Single:
      m.SelectOnly(index);
      break;
    case SelectionMode::Multiple:
      m.SetSelected(index, !m.IsSelected(index));
      m.SetAnchor(index);
      break;
    case SelectionMode::Extended:
      SelectExtended(m, index, shift, control, true);
      break;
  }
  m.SetCaret(index);
  m.EnsureVisible(index, true);
  change.Done();
}

bool Outside(const ListBox& lb, POINT p) {
  const ListBoxModel& m = lb.model;
  if (m.layout().multiColumn) return p.X < 0 || p.X >= m.clientWidth();
  return p.Y < 0 || p.Y >= m.clientHeight();
}

void Drag(ListBox& lb, POINT p) {
  if (Outside(lb, p)) {
    if (!lb.autoScrolling) {
      lb.autoScrolling = true;
      SetTimer(lb.hwnd, kAutoScrollTimer, kAutoScrollMs);
    }
    return;
  }
  StopAutoScroll(lb);
  SelectTracked(lb, lb.model.ItemFromPoint(p, nullptr), false);
}

void EndPress(ListBox& lb, bool notify) {
  if (!lb.tracking) return;
  lb.tracking = false;
  StopAutoScroll(lb);
  HWND hwnd = lb.hwnd;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (ListBoxOf(hwnd) != &lb) return;
  if (notify && lb.notifies() && lb.model.Count() > 0) NotifyOwner(lb, LBN_SELCHANGE);
}

// A press on the drop list's scroll bar arrives as a client press while the
// list holds the mouse: the frame tracks it, and the list takes the mouse
// back afterwards.
void PressNonClient(ListBox& lb, POINT screen) {
  HWND hwnd = lb.hwnd;
  LPARAM at = MAKELPARAM(screen.X, screen.Y);
  LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, at);
  lb.nonClientPress = true;
  SendMessage(hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), at);
  if (ListBoxOf(hwnd) != &lb) return;
  lb.nonClientPress = false;
  if (IsWindowVisible(hwnd) && GetCapture() != hwnd) SetCapture(hwnd);
}

// The drop list of a combo box holds the mouse while it is shown: the item
// under the mouse is highlighted, a release on an item picks it and a press
// outside the list cancels. Both go to the combo box as LBN_SELCHANGE and
// LBN_SELCANCEL.
LRESULT DropListMouse(ListBox& lb, UINT msg, LPARAM lParam) {
  ListBoxModel& m = lb.model;
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT client{0, 0, m.clientWidth(), m.clientHeight()};
  bool inside = PtInRect(&client, p);
  bool onItem = false;
  int index = m.ItemFromPoint(p, &onItem);
  switch (msg) {
    case WM_MOUSEMOVE:
      if (!inside) return 0;
      lb.dropPressPending = false;
      if (onItem && index != m.Selected()) {
        SelectionChange change(lb);
        m.SelectOnly(index);
        m.SetCaret(index);
        change.Done();
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      POINT screen = p;
      ClientToScreen(lb.hwnd, &screen);
      RECT window;
      GetWindowRect(lb.hwnd, &window);
      if (!PtInRect(&window, screen)) {
        NotifyOwner(lb, LBN_SELCANCEL);
        return 0;
      }
      if (!inside) {
        PressNonClient(lb, screen);
        return 0;
      }
      lb.pressInList = true;
      if (onItem) {
        SelectionChange change(lb);
        m.SelectOnly(index);
        m.SetCaret(index);
        change.Done();
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      bool pick = onItem && !lb.dropPressPending;
      lb.dropPressPending = false;
      lb.pressInList = false;
      if (pick) NotifyOwner(lb, LBN_SELCHANGE);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != lb.hwnd && !lb.nonClientPress && IsWindowVisible(lb.hwnd))
        NotifyOwner(lb, LBN_SELCANCEL);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

void MoveCaret(ListBox& lb, int index, bool shift, bool control) {
  ListBoxModel& m = lb.model;
  if (!m.Valid(index)) return;
  SelectionChange change(lb);
  switch (m.layout().mode) {
    case SelectionMode::Single:
      m.SelectOnly(index);
      break;
    case SelectionMode::Multiple:
      break;
    case SelectionMode::Extended:
      SelectExtended(m, index, shift, control, false);
      break;
  }
  m.SetCaret(index);
  m.EnsureVisible(index, false);
  if (change.Done() && lb.notifies()) NotifyOwner(lb, LBN_SELCHANGE);
}

LRESULT ListBoxKeyDown(ListBox& lb, UINT vk) {
  ListBoxModel& m = lb.model;
  int count = m.Count();
  if (count == 0) return 0;
  bool shift = KeyHeld(VK_SHIFT), control = KeyHeld(VK_CONTROL);
  int caret = std::clamp(m.Caret(), 0, count - 1);
  int rows = m.layout().multiColumn ? m.RowsPerColumn() : 1;
  int page = std::max(1, m.PageSize() - 1);
  int target;
  switch (vk) {
    case VK_UP: target = caret - 1; break;
    case VK_DOWN: target = caret + 1; break;
    case VK_LEFT: target = caret >= rows ? caret - rows : caret; break;
    case VK_RIGHT: target = caret + rows; break;
    case VK_PRIOR: target = caret - page; break;
    case VK_NEXT: target = caret + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_SPACE:
      ToggleAtCaret(lb, shift, control);
      return 0;
    default:
      return 0;
  }
  bool step = vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT;
  // With nothing selected, a step selects the item under the caret first.
  if (step && m.layout().mode == SelectionMode::Single && m.Selected() < 0) target = caret;
  MoveCaret(lb, std::clamp(target, 0, count - 1), shift, control);
  return 0;
}

LRESULT ListBoxChar(ListBox& lb, char16_t ch) {
  ListBoxModel& m = lb.model;
  if (ch < 0x20 || !m.layout().strings) return 0;
  int start = m.Caret();
  if (m.layout().mode == SelectionMode::Single && m.Selected() < 0) --start;
  int found = m.FindText(start, Utf16ToUtf8(std::u16string(1, ch)), false);
  if (found >= 0) MoveCaret(lb, found, false, false);
  return 0;
}

LRESULT ListBoxMouse(ListBox& lb, UINT msg, WPARAM keys, LPARAM lParam) {
  if (lb.dropList()) return DropListMouse(lb, msg, lParam);
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_LBUTTONDOWN:
      Press(lb, keys, p);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (lb.notifies()) NotifyOwner(lb, LBN_DBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      if (lb.tracking) Drag(lb, p);
      return 0;
    case WM_LBUTTONUP:
      EndPress(lb, true);
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != lb.hwnd) EndPress(lb, false);
      return 0;
    default:
      return 0;
  }
}

void ListBoxAutoScroll(ListBox& lb) {
  ListBoxModel& m = lb.model;
  if (!lb.tracking) {
    StopAutoScroll(lb);
    return;
  }
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(lb.hwnd, &p);
  bool before = m.layout().multiColumn ? p.X < 0 : p.Y < 0;
  int index = before ? m.Top() - 1 : m.Top() + m.PageSize();
  SelectTracked(lb, std::clamp(index, 0, m.Count() - 1), true);
}

LRESULT ListBoxWheel(ListBox& lb, int delta) {
  ListBoxModel& m = lb.model;
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  if (lines == 0) return 0;
  bool columns = m.layout().multiColumn;
  int step = columns ? 1 : static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(m.PageSize())));
  lb.wheelRest += delta;
  int n = step * lb.wheelRest / WHEEL_DELTA;
  if (n == 0) return 0;
  lb.wheelRest -= n * WHEEL_DELTA / step;
  int old = m.Top();
  m.SetTop(old - n * (columns ? m.RowsPerColumn() : 1));
  if (m.Top() != old) {
    InvalidateList(lb);
    UpdateScrollBars(lb);
  }
  return 0;
}

}  // namespace platform::user_internal
