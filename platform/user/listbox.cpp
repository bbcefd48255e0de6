// The list box window procedure: creation, fonts and sizes, and the LB_
// messages on items, selection and geometry.
#include <algorithm>
#include <cstring>

#include "platform/base/intmath.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/listbox_internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"

namespace platform::user_internal {

namespace {

// Owner-drawn item heights must fit in a byte.
constexpr int kMaxItemHeight = 255;

ListBoxLayout LayoutOf(DWORD style) {
  ListBoxLayout layout;
  // Either owner-draw style counts, since strings below are kept for an owner-drawn list only if
  // LBS_HASSTRINGS asks for them.
  bool ownerDraw = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
  layout.variableHeight = (style & LBS_OWNERDRAWVARIABLE) != 0;
  // Columns need items of one height, so variable height switches them off.
  layout.multiColumn = (style & LBS_MULTICOLUMN) != 0 && !layout.variableHeight;
  // A list without data must be drawn by its owner at one height, unsorted.
  layout.noData = (style & LBS_NODATA) && (style & LBS_OWNERDRAWFIXED) && !layout.variableHeight &&
                  !(style & (LBS_SORT | LBS_HASSTRINGS));
  layout.strings = !layout.noData && (!ownerDraw || (style & LBS_HASSTRINGS));
  // Extended selection wins when both selection styles are set.
  if (style & LBS_EXTENDEDSEL) layout.mode = SelectionMode::Extended;
  else if (style & LBS_MULTIPLESEL) layout.mode = SelectionMode::Multiple;
  return layout;
}

// Drops style bits that LayoutOf would ignore, so that later tests on lb.style agree with the
// model's layout. Variable height goes first, because the LBS_NODATA test depends on what remains.
DWORD NormalStyle(DWORD style) {
  if (style & LBS_OWNERDRAWVARIABLE) style &= ~static_cast<DWORD>(LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN);
  if (!LayoutOf(style).noData) style &= ~static_cast<DWORD>(LBS_NODATA);
  return style;
}

// A null font means the stock system font, which is shared and must not be deleted.
HFONT CurrentFont(const ListBox& lb) {
  return lb.font ? lb.font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// The text height and average character width of the list's font.
void MeasureFont(ListBox& lb, int* height) {
  // A memory device context is enough for measuring. The old font is selected back before the
  // context is deleted, so the list's font is not left in use.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, CurrentFont(lb));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  TSize size;
  GetTextExtentPoint32(dc, kLetters, 52, &size);
  // Averages the 52 letters with rounding: a total of 390 gives 390 / 26 = 15, then 16 / 2 = 8 for
  // a true 7.5. The minimum of 1 keeps tab stops from collapsing.
  lb.averageCharWidth = std::max(1, (size.cx / 26 + 1) / 2);
  SelectObject(dc, old);
  DeleteDC(dc);
  *height = std::max(1, static_cast<int>(tm.tmHeight));
}

// The height passed in is a default that stands if the owner is gone or leaves the field alone.
// The message is sent synchronously, so the owner's code runs inside this call and may even
// destroy the list.
UINT MeasureItem(ListBox& lb, int index, std::uintptr_t data, int height) {
  MEASUREITEMSTRUCT mis;
  mis.CtlType = ODT_LISTBOX;
  mis.CtlID = static_cast<UINT>(lb.id);
  mis.itemID = static_cast<UINT>(index);
  mis.itemHeight = static_cast<UINT>(height);
  mis.itemData = data;
  if (IsWindow(lb.owner)) SendMessage(lb.owner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  return mis.itemHeight;
}

// Without LBS_NOINTEGRALHEIGHT the window keeps whole items only.
void FitIntegralHeight(ListBox& lb) {
  if (lb.style & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)) return;
  int item = lb.model.fixedHeight();
  int client = lb.model.clientHeight();
  // A client height of 100 with items of 16 leaves 4, and the window shrinks by 4 to show six
  // whole items.
  int rest = item > 0 ? client % item : 0;
  // A window no taller than one item is left alone, as cutting the remainder could leave nothing.
  // A zero remainder also ends the matter when the resize below leads back here through WM_SIZE.
  if (client <= item || rest == 0) return;
  RECT r;
  GetWindowRect(lb.hwnd, &r);
  SetWindowPos(lb.hwnd, nullptr, 0, 0, r.Width(), r.Height() - rest,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

// Call this after the model has changed: both the picture and the scroll range depend on the
// items, and go stale without it.
void AfterItemsChanged(ListBox& lb) {
  InvalidateList(lb);
  UpdateScrollBars(lb);
}

// A negative index asks for the list's own choice of place. Returns the index used, or LB_ERR if
// the list vanished during measuring.
LRESULT InsertItem(ListBox& lb, int index, LPARAM lParam) {
  ListBoxModel& m = lb.model;
  std::string text;
  LPARAM data = 0;
  if (m.layout().strings) {
    // A null pointer adds an empty string.
    if (lParam) text = reinterpret_cast<const char*>(lParam);
  } else {
    data = lParam;
  }
  // Sorting needs text to compare, so a list without strings appends even with LBS_SORT.
  if (index < 0) index = (lb.style & LBS_SORT) && m.layout().strings ? m.SortedPosition(text) : m.Count();
  int height = m.fixedHeight();
  if (m.layout().variableHeight) {
    // The handle is copied first because lb may be gone once the owner has been asked.
    HWND hwnd = lb.hwnd;
    UINT measured = MeasureItem(lb, index, static_cast<std::uintptr_t>(lParam), height);
    // The owner may have destroyed the list while measuring.
    if (ListBoxOf(hwnd) != &lb) return LB_ERR;
    // Clamping before the conversion to int turns an oversized answer into 255 rather than a
    // negative number, and 0 becomes 1.
    height = static_cast<int>(std::clamp<UINT>(measured, 1, kMaxItemHeight));
  }
  m.Insert(index, std::move(text), data, height);
  AfterItemsChanged(lb);
  return index;
}

// The buffer's size is not passed in, so the caller must provide room for the text and its
// terminator, or for one LPARAM if the list has no strings.
LRESULT GetText(const ListBox& lb, int index, char* out) {
  const ListBoxModel& m = lb.model;
  if (!m.Valid(index) || !out || m.layout().noData) return LB_ERR;
  if (!m.layout().strings) {
    LPARAM data = m.Data(index);
    // Without strings the item's value is copied as raw bytes, which puts no alignment demand on
    // the buffer.
    std::memcpy(out, &data, sizeof data);
    return sizeof data;
  }
  const std::string& text = m.Text(index);
  // The terminator is copied too, but the returned length leaves it out: "abc" writes four bytes
  // and returns 3.
  std::memcpy(out, text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

LRESULT Find(const ListBox& lb, WPARAM start, LPARAM lParam, bool exact) {
  const ListBoxModel& m = lb.model;
  int from = static_cast<int>(start);
  // A null search text is treated as empty. The exact flag matters for strings alone; data is
  // looked up by value.
  if (m.layout().strings) return m.FindText(from, lParam ? reinterpret_cast<const char*>(lParam) : "", exact);
  return m.FindData(from, lParam);
}

LRESULT SetCurSel(ListBox& lb, int index) {
  ListBoxModel& m = lb.model;
  // An index of -1 is allowed and clears the selection. Multiple-selection lists are refused and
  // use SetSel instead.
  if (m.multiSelect() || index < -1 || index >= m.Count()) return LB_ERR;
  // The change object is created before the model is edited and finished with Done afterwards; the
  // other selection setters keep the same order.
  SelectionChange change(lb);
  m.SelectOnly(index);
  // Clearing the selection leaves the caret and the scroll position where they were.
  if (index >= 0) {
    m.SetCaret(index);
    m.EnsureVisible(index, false);
  }
  change.Done();
  UpdateScrollBars(lb);
  return index;
}

LRESULT SetTop(ListBox& lb, int index) {
  ListBoxModel& m = lb.model;
  // Index 0 is accepted for an empty list, though no such item exists.
  if (index < 0 || (index >= m.Count() && !(index == 0 && m.Count() == 0))) return LB_ERR;
  m.SetTop(index);
  InvalidateList(lb);
  UpdateScrollBars(lb);
  return LB_OKAY;
}

LRESULT SetItemHeight(ListBox& lb, int index, int height) {
  ListBoxModel& m = lb.model;
  if (height < 1 || height > kMaxItemHeight) return LB_ERR;
  // With variable heights the index names one item; otherwise it is ignored and the height applies
  // to the whole list.
  if (m.layout().variableHeight) {
    if (!m.Valid(index)) return LB_ERR;
    m.SetItemHeight(index, height);
  } else {
    m.SetFixedHeight(height);
  }
  // The top item is set again because a new height changes how many items fit. The window is then
  // fitted before the scroll bars are updated, so that they see the final size.
  m.SetTop(m.Top());
  FitIntegralHeight(lb);
  AfterItemsChanged(lb);
  return LB_OKAY;
}

LRESULT SetSel(ListBox& lb, bool on, int index) {
  ListBoxModel& m = lb.model;
  if (!m.multiSelect() || index < -1 || index >= m.Count()) return LB_ERR;
  SelectionChange change(lb);
  if (index == -1) {
    m.SetAll(on);
  } else {
    m.SetSelected(index, on);
    // Deselecting an item, or changing all of them with -1, does not move the anchor or the caret.
    if (on) {
      m.SetAnchor(index);
      m.SetCaret(index);
    }
  }
  change.Done();
  return LB_OKAY;
}

LRESULT SelectRange(ListBox& lb, int first, int last, bool on) {
  ListBoxModel& m = lb.model;
  if (!m.multiSelect()) return LB_ERR;
  // A range wholly past the end succeeds without doing anything. The two ends may come in either
  // order.
  if (m.Count() == 0 || std::min(first, last) >= m.Count()) return LB_OKAY;
  SelectionChange change(lb);
  m.SetRange(first, last, on);
  change.Done();
  return LB_OKAY;
}

LRESULT SetCaretIndex(ListBox& lb, int index, bool partialOk) {
  ListBoxModel& m = lb.model;
  if (!m.Valid(index)) return LB_ERR;
  // The selection itself is not edited, but the caret move goes through the same change object as
  // the selection setters.
  SelectionChange change(lb);
  m.SetCaret(index);
  m.EnsureVisible(index, partialOk);
  change.Done();
  UpdateScrollBars(lb);
  return LB_OKAY;
}

LRESULT SetTabStops(ListBox& lb, int count, const int* stops) {
  if (!(lb.style & LBS_USETABSTOPS)) return 0;
  lb.tabStops.clear();
  // Stops arrive in quarters of the average character width: a stop of 32 with a width of 7
  // becomes 32 * 7 / 4 = 56 pixels. A null array just clears the old stops.
  for (int i = 0; i < count && stops; ++i) lb.tabStops.push_back(MulDiv(stops[i], lb.averageCharWidth, 4));
  InvalidateList(lb);
  return 1;
}

// The list keeps the handle and does not delete it, so the font must outlive its use here.
// Owner-drawn lists keep their item height, but the average width is measured anew for tab stops.
void SetFont(ListBox& lb, HFONT font, bool redraw) {
  lb.font = font;
  int height = 0;
  MeasureFont(lb, &height);
  if (!lb.ownerDraw()) {
    lb.model.SetFixedHeight(height);
    lb.model.SetTop(lb.model.Top());
    FitIntegralHeight(lb);
    UpdateScrollBars(lb);
  }
  if (redraw) InvalidateList(lb);
}

void Create(ListBox& lb, const CREATESTRUCT& cs) {
  lb.owner = cs.hwndParent;
  lb.id = static_cast<int>(GetWindowLongPtr(lb.hwnd, GWLP_ID));
  int height = 0;
  MeasureFont(lb, &height);
  // The font height is stored first and then offered to the owner as the default. Variable-height
  // lists are not measured here but item by item in InsertItem.
  lb.model.SetFixedHeight(height);
  if (lb.style & LBS_OWNERDRAWFIXED) {
    UINT measured = MeasureItem(lb, 0, 0, height);
    lb.model.SetFixedHeight(std::clamp(static_cast<int>(measured), 1, kMaxItemHeight));
  }
  RECT client;
  GetClientRect(lb.hwnd, &client);
  lb.model.SetClientSize(client.Width(), client.Height());
  lb.redraw = !(lb.style & LBS_NOREDRAW);
}

LRESULT ListMessage(ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam) {
  ListBoxModel& m = lb.model;
  // Going through a signed type keeps a wParam of -1 as -1.
  int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  switch (msg) {
    case LB_ADDSTRING:
      return InsertItem(lb, -1, lParam);
    case LB_INSERTSTRING:
      if (index < -1 || index > m.Count()) return LB_ERR;
      // The -1 is turned into the count here because InsertItem would take a negative index as
      // leave to sort.
      return InsertItem(lb, index == -1 ? m.Count() : index, lParam);
    case LB_DELETESTRING:
      if (!m.Valid(index)) return LB_ERR;
      m.Erase(index);
      AfterItemsChanged(lb);
      return m.Count();
    case LB_RESETCONTENT:
      m.Clear();
      AfterItemsChanged(lb);
      return LB_OKAY;
    case LB_SETCOUNT:
      // A bare count makes sense only for a list that stores no data.
      if (!m.layout().noData || index < 0) return LB_ERR;
      m.SetCount(index);
      AfterItemsChanged(lb);
      return LB_OKAY;
    case LB_INITSTORAGE:
      m.Reserve(m.Count() + std::max(0, index));
      return static_cast<LRESULT>(std::max<std::size_t>(m.Capacity(), static_cast<std::size_t>(m.Count())));
    case LB_GETCOUNT:
      return m.Count();
    case LB_GETTEXT:
      return GetText(lb, index, reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN:
      if (!m.Valid(index) || m.layout().noData) return LB_ERR;
      return m.layout().strings ? static_cast<LRESULT>(m.Text(index).size()) : sizeof(LPARAM);
    case LB_SETITEMDATA:
      if (!m.Valid(index)) return LB_ERR;
      m.SetData(index, lParam);
      return 1;
    case LB_GETITEMDATA:
      if (!m.Valid(index)) return LB_ERR;
      return m.Data(index);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return Find(lb, wParam, lParam, msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      if (m.multiSelect()) return LB_ERR;
      LRESULT found = Find(lb, wParam, lParam, false);
      // A failed search returns LB_ERR and leaves the current selection as it was.
      return found < 0 ? LRESULT{LB_ERR} : SetCurSel(lb, static_cast<int>(found));
    }
    case LB_SETCURSEL:
      return SetCurSel(lb, index);
    case LB_GETCURSEL:
      if (!m.multiSelect()) return m.Selected();
      // A multiple-selection list has no single selected item, so the caret answers instead.
      return m.Count() ? m.Caret() : LB_ERR;
    case LB_SETSEL:
      return SetSel(lb, wParam != 0, static_cast<int>(lParam));
    case LB_GETSEL:
      if (!m.Valid(index)) return LB_ERR;
      return m.IsSelected(index) ? 1 : 0;
    case LB_GETSELCOUNT:
      return m.multiSelect() ? m.SelectedCount() : LB_ERR;
    case LB_GETSELITEMS: {
      if (!m.multiSelect()) return LB_ERR;
      int* out = reinterpret_cast<int*>(lParam);
      std::vector<int> items = m.SelectedItems();
      // The caller's limit in wParam caps the copy: with five items selected and room for three,
      // three are written and 3 is returned. A null buffer is accepted when nothing is to be
      // copied.
      int n = std::min(static_cast<int>(items.size()), std::max(0, index));
      if (n > 0 && !out) return LB_ERR;
      std::copy_n(items.begin(), n, out);
      return n;
    }
    case LB_SELITEMRANGE:
      // Both ends are packed into one value, so they stop at 65535; items 2 to 5 arrive as
      // 0x00050002.
      return SelectRange(lb, LOWORD(static_cast<std::uintptr_t>(lParam)),
                         HIWORD(static_cast<std::uintptr_t>(lParam)), wParam != 0);
    case LB_SELITEMRANGEEX: {
      int last = static_cast<int>(lParam);
      if (index < 0 || last < 0) return LB_ERR;
      // The order of the ends chooses the action: 2 to 5 selects these items, 5 to 2 deselects
      // them.
      return SelectRange(lb, index, last, index <= last);
    }
    case LB_SETCARETINDEX:
      return SetCaretIndex(lb, index, lParam != 0);
    case LB_GETCARETINDEX:
      return m.Caret();
    case LB_SETANCHORINDEX:
      if (!m.Valid(index)) return LB_ERR;
      m.SetAnchor(index);
      return LB_OKAY;
    case LB_GETANCHORINDEX:
      return m.Anchor();
    case LB_SETTOPINDEX:
      return SetTop(lb, index);
    case LB_GETTOPINDEX:
      return m.Top();
    case LB_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out || (!m.Valid(index) && !(index == 0 && m.Count() == 0))) return LB_ERR;
      *out = m.ItemRect(index);
      // The rectangle is filled in either way; the result tells whether some part of it lies
      // inside the client area.
      return out->Left < m.clientWidth() && out->Right > 0 && out->Top < m.clientHeight() &&
             out->Bottom > 0;
    }
    case LB_GETITEMHEIGHT:
      if (m.layout().variableHeight && !m.Valid(index)) return LB_ERR;
      return m.ItemHeight(index);
    case LB_SETITEMHEIGHT:
      return SetItemHeight(lb, index, LOWORD(static_cast<std::uintptr_t>(lParam)));
    case LB_ITEMFROMPOINT: {
      bool onItem = false;
      int found = m.ItemFromPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &onItem);
      // The high word is 1 when the point is not on an item, so item 3 with a point outside it
      // gives 0x00010003.
      return static_cast<LRESULT>(MAKELPARAM(found, onItem ? 0 : 1));
    }
    case LB_SETHORIZONTALEXTENT:
      m.SetHorizontalExtent(index);
      InvalidateList(lb);
      UpdateScrollBars(lb);
      return 0;
    case LB_GETHORIZONTALEXTENT:
      return m.horizontalExtent();
    case LB_SETCOLUMNWIDTH:
      if (index < 1) return LB_ERR;
      m.SetColumnWidth(index);
      m.SetTop(m.Top());
      AfterItemsChanged(lb);
      return LB_OKAY;
    case LB_SETTABSTOPS:
      return SetTabStops(lb, index, reinterpret_cast<const int*>(lParam));
    default:
      return DefWindowProc(lb.hwnd, msg, wParam, lParam);
  }
}

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // The list's state is stored in the window's extra bytes at offset 0, where ListBoxOf finds
    // it, and belongs to the window until WM_NCDESTROY. The style is normalised before the model
    // is built from it.
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LPARAM>(new ListBox(hwnd, NormalStyle(cs->style))));
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  ListBox* lb = ListBoxOf(hwnd);
  // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY find no state and get default
  // handling.
  if (!lb) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      Create(*lb, *reinterpret_cast<const CREATESTRUCT*>(lParam));
      return 0;
    case WM_NCDESTROY:
      // The slot is cleared before the delete, so a message arriving later finds null and not a
      // dangling pointer.
      SetWindowLongPtr(hwnd, 0, 0);
      delete lb;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SIZE:
      lb->model.SetClientSize(LOWORD(static_cast<std::uintptr_t>(lParam)),
                              HIWORD(static_cast<std::uintptr_t>(lParam)));
      FitIntegralHeight(*lb);
      // Fitting may resize the window and run other code, so the list is looked up again before it
      // is used.
      if ((lb = ListBoxOf(hwnd))) AfterItemsChanged(*lb);
      return 0;
    case WM_SETFONT:
      SetFont(*lb, reinterpret_cast<HFONT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)) != 0);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(lb->font);
    case WM_SETREDRAW:
      lb->redraw = wParam != 0;
      DefWindowProc(hwnd, msg, wParam, lParam);
      // Switching redraw back on refreshes the list, to show changes made while it was off.
      if (wParam) AfterItemsChanged(*lb);
      return 0;
    case WM_ENABLE:
      InvalidateList(*lb);
      return 0;
    case WM_ERASEBKGND:
      EraseListBox(*lb, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      // A device context given by the sender is painted on directly, without BeginPaint and
      // EndPaint.
      if (wParam) {
        PaintListBox(*lb, reinterpret_cast<HDC>(wParam));
        return 0;
      }
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      // BeginPaint can send messages, so the list is looked up again. EndPaint runs even if the
      // list is gone.
      if ((lb = ListBoxOf(hwnd)) && dc) PaintListBox(*lb, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETFOCUS:
      // The flag is set before the repaint, which needs the new state, and the owner is told last,
      // because its handler may destroy the list.
      lb->focused = true;
      RepaintItem(*lb, lb->model.Caret(), ODA_FOCUS);
      NotifyOwner(*lb, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      lb->focused = false;
      RepaintItem(*lb, lb->model.Caret(), ODA_FOCUS);
      NotifyOwner(*lb, LBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
      return ListBoxKeyDown(*lb, static_cast<UINT>(wParam));
    case WM_CHAR:
      return ListBoxChar(*lb, static_cast<char16_t>(wParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_CAPTURECHANGED:
      return ListBoxMouse(*lb, msg, wParam, lParam);
    case WM_TIMER:
      // Timers with other identifiers are ignored.
      if (wParam == kAutoScrollTimer) ListBoxAutoScroll(*lb);
      return 0;
    case WM_MOUSEWHEEL:
      return ListBoxWheel(*lb, GET_WHEEL_DELTA_WPARAM(wParam));
    case WM_VSCROLL:
    case WM_HSCROLL:
      return ListBoxScroll(*lb, msg == WM_VSCROLL, LOWORD(wParam), HIWORD(wParam));
    default:
      // One range test covers the LB_ messages; a message outside it does not reach ListMessage.
      if (msg >= LB_ADDSTRING && msg <= LB_ITEMFROMPOINT) return ListMessage(*lb, msg, wParam, lParam);
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

ListBox::ListBox(HWND window, DWORD windowStyle)
    : hwnd(window), style(windowStyle), model(LayoutOf(windowStyle)) {}

// Returns null for a dead window or one whose slot is empty. Code that has called out to the owner
// uses this to check that its list still exists.
ListBox* ListBoxOf(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  return reinterpret_cast<ListBox*>(GetWindowLongPtr(hwnd, 0));
}

// The owner handles the notification before this returns and may destroy the list, so look it up
// again before using lb afterwards.
void NotifyOwner(const ListBox& lb, int code) {
  if (!IsWindow(lb.owner)) return;
  SendMessage(lb.owner, WM_COMMAND, MAKEWPARAM(lb.id, code), reinterpret_cast<LPARAM>(lb.hwnd));
}

WNDCLASS DescribeListBoxClass() {
  WNDCLASS wc;
  // Without CS_DBLCLKS the window would not receive WM_LBUTTONDBLCLK, which ListBoxProc handles.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &ListBoxProc;
  // Reserves the room for the pointer that WM_NCCREATE stores at offset 0.
  wc.cbWndExtra = sizeof(ListBox*);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  return wc;
}

WNDCLASS DescribeDropListClass() {
  WNDCLASS wc = DescribeListBoxClass();
  // A drop list covers other windows briefly, and CS_SAVEBITS asks for the pixels beneath it to be
  // kept so they can be restored.
  wc.style |= CS_SAVEBITS;
  return wc;
}

}  // namespace platform::user_internal
