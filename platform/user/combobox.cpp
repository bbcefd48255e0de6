// The combo box in its drop-down list style: a face showing the selected
// item with a button, and a list box ("ComboLBox") that drops down below it
// as a top-most popup, never activated, holding the mouse while shown. The
// items live in that list; the CB_ messages pass to its LB_ messages.
#include <algorithm>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/combobox.h"
#include "platform/user/control_colors.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/listbox_internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"

namespace platform::user_internal {

namespace {

// The face is the item height and its sunken edge and padding.
constexpr int kFacePadding = 8;
// The drop list's one-pixel border, top and bottom.
constexpr int kListBorders = 2;

// The state of one combo box, allocated at WM_NCCREATE, reached through the window's extra bytes
// and deleted at WM_NCDESTROY. The selection itself is not stored here; it is read from the list
// each time. A droppedWidth of 0 leaves the list as wide as the face, and selectionAtDrop is -1
// when nothing was selected at opening.
struct ComboBox {
  HWND hwnd = nullptr;
  HWND list = nullptr;
  HWND parent = nullptr;
  int id = 0;
  DWORD style = 0;
  HFONT font = nullptr;
  int faceHeight = 0;
  // The height the window was given: the face and the dropped list.
  int droppedHeight = 0;
  int droppedWidth = 0;
  bool dropped = false;
  bool focused = false;
  int selectionAtDrop = -1;
};

// Gives null once the window or its state is gone. Callers keep the hwnd in a local and compare
// the result with their own reference after a notification, before touching the state again.
ComboBox* ComboOf(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  return reinterpret_cast<ComboBox*>(GetWindowLongPtr(hwnd, 0));
}

// The message is sent, not posted, so the parent's handler runs before this returns and may
// destroy the combo box.
void Notify(const ComboBox& cb, int code) {
  if (IsWindow(cb.parent))
    SendMessage(cb.parent, WM_COMMAND, MAKEWPARAM(cb.id, code), reinterpret_cast<LPARAM>(cb.hwnd));
}

LRESULT ToList(const ComboBox& cb, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessage(cb.list, msg, wParam, lParam);
}

int ItemHeight(const ComboBox& cb) { return static_cast<int>(ToList(cb, LB_GETITEMHEIGHT, 0)); }

void FitFaceHeight(ComboBox& cb) {
  // faceHeight must be set before SetWindowPos: the WM_WINDOWPOSCHANGING handler takes any other
  // height as a new dropped height. An item height of 16 gives a face of 24.
  cb.faceHeight = ItemHeight(cb) + kFacePadding;
  RECT r;
  GetWindowRect(cb.hwnd, &r);
  SetWindowPos(cb.hwnd, nullptr, 0, 0, r.Width(), cb.faceHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void RedrawFace(const ComboBox& cb) { InvalidateRect(cb.hwnd, nullptr, true); }

std::string SelectedItemText(const ComboBox& cb) {
  std::string text;
  LRESULT selected = ToList(cb, LB_GETCURSEL);
  if (selected < 0) return text;
  // One extra byte makes room for the terminator that LB_GETTEXT writes; the second resize cuts it
  // off again, and an error result leaves an empty string.
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(0, ToList(cb, LB_GETTEXTLEN, selected))) + 1);
  LRESULT length = ToList(cb, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(0, length)));
  return text;
}

// The list's height when dropped: what the window was given below the
// face, shrunk to the items, in whole items unless the style says not.
int DropListHeight(const ComboBox& cb) {
  // At least 1, as the height is divided by it below.
  int item = std::max(1, ItemHeight(cb));
  int count = static_cast<int>(ToList(cb, LB_GETCOUNT));
  // Room for one item at least, even if the window was created no taller than its face. With items
  // of 16, a face of 24 and a dropped height of 120, this gives 96; ten items leave it at 96, and
  // rounding to five whole items makes it 82. Three items shrink it to 50.
  int height = std::max(cb.droppedHeight - cb.faceHeight, item + kListBorders);
  if (count > 0) height = std::min(height, count * item + kListBorders);
  if (!(cb.style & CBS_NOINTEGRALHEIGHT))
    height = std::max(1, (height - kListBorders) / item) * item + kListBorders;
  return height;
}

void DropDown(ComboBox& cb, bool byPress) {
  if (cb.dropped) return;
  HWND hwnd = cb.hwnd;
  Notify(cb, CBN_DROPDOWN);
  // The parent may fill the list while handling CBN_DROPDOWN, which is why the height is measured
  // only after this check.
  if (ComboOf(hwnd) != &cb) return;
  RECT face;
  GetWindowRect(hwnd, &face);
  int height = DropListHeight(cb);
  int width = std::max(cb.droppedWidth, face.Width());
  int y = face.Bottom;
  // Opens upwards only if the list would pass the bottom of the screen and fits above the face. On
  // a 600-pixel screen, a face from 560 to 584 with a list of 82 puts the list at 478.
  if (y + height > GetSystemMetrics(SM_CYSCREEN) && face.Top - height >= 0) y = face.Top - height;
  // Remembered so that cancelling can restore it and accepting can tell whether anything changed.
  cb.selectionAtDrop = static_cast<int>(ToList(cb, LB_GETCURSEL));
  if (cb.selectionAtDrop >= 0) ToList(cb, LB_SETCARETINDEX, static_cast<WPARAM>(cb.selectionAtDrop), 0);
  cb.dropped = true;
  if (ListBox* lb = ListBoxOf(cb.list)) {
    // True when a mouse press on the face opened the list, false for the keyboard or
    // CB_SHOWDROPDOWN.
    lb->dropPressPending = byPress;
    lb->pressInList = false;
  }
  SetWindowPos(cb.list, HWND_TOPMOST, face.Left, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // With the capture, the list also receives mouse input outside its own area.
  SetCapture(cb.list);
  RedrawFace(cb);
}

void CloseUp(ComboBox& cb, bool accept) {
  if (!cb.dropped) return;
  HWND hwnd = cb.hwnd;
  // Cleared first, so that a nested CloseUp, set off by a notification or a loss of focus, returns
  // at once.
  cb.dropped = false;
  // A remembered -1 removes the selection again.
  if (!accept) ToList(cb, LB_SETCURSEL, static_cast<WPARAM>(cb.selectionAtDrop));
  // The parent hears of the outcome first, then CBN_CLOSEUP once the list is hidden, and last
  // CBN_SELCHANGE, sent only if the accepted item differs from the one at opening.
  Notify(cb, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (ComboOf(hwnd) != &cb) return;
  ShowWindow(cb.list, SW_HIDE);
  if (GetCapture() == cb.list) ReleaseCapture();
  RedrawFace(cb);
  Notify(cb, CBN_CLOSEUP);
  if (ComboOf(hwnd) != &cb) return;
  if (accept && ToList(cb, LB_GETCURSEL) != cb.selectionAtDrop) Notify(cb, CBN_SELCHANGE);
}

// Passes a key or character to the list; on the closed combo box a changed
// selection shows on the face and is reported.
void PassToList(ComboBox& cb, UINT msg, WPARAM wParam) {
  LRESULT before = ToList(cb, LB_GETCURSEL);
  ToList(cb, msg, wParam, 0);
  // While the list is down, a changed selection is not reported here; CloseUp does that on
  // acceptance.
  if (cb.dropped || ToList(cb, LB_GETCURSEL) == before) return;
  RedrawFace(cb);
  Notify(cb, CBN_SELCHANGE);
}

bool IsListKey(UINT vk) {
  switch (vk) {
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT:
    case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
      return true;
    default:
      return false;
  }
}

void KeyDown(ComboBox& cb, UINT vk, bool alt) {
  // These keys toggle the list, and closing it this way accepts the current item, unlike a second
  // click on the face, which cancels.
  if (vk == VK_F4 || (alt && (vk == VK_UP || vk == VK_DOWN))) {
    if (cb.dropped) CloseUp(cb, true);
    else DropDown(cb, false);
    return;
  }
  // On a closed combo box, Enter and Escape are not acted on here.
  if (cb.dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
    CloseUp(cb, vk == VK_RETURN);
    return;
  }
  if (IsListKey(vk)) PassToList(cb, WM_KEYDOWN, vk);
}

HBRUSH FaceColors(const ComboBox& cb, HDC dc) {
  SetBkMode(dc, OPAQUE);
  if (IsWindowEnabled(cb.hwnd)) return ControlBrush(cb.hwnd, dc, WM_CTLCOLOREDIT);
  HBRUSH brush = ControlBrush(cb.hwnd, dc, WM_CTLCOLORSTATIC);
  // Set after ControlBrush so that gray wins over a text color chosen while the brush was fetched.
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  return brush;
}

void PaintFace(ComboBox& cb, HDC dc) {
  HWND hwnd = cb.hwnd;
  int saved = SaveDC(dc);
  HBRUSH brush = FaceColors(cb, dc);
  if (ComboOf(hwnd) != &cb) return;
  SelectObject(dc, cb.font ? static_cast<HGDIOBJ>(cb.font) : GetStockObject(SYSTEM_FONT));
  RECT r;
  GetClientRect(hwnd, &r);
  // BF_ADJUST shrinks the rectangle to the inside of the edge, so the button and text areas below
  // do not overlap it.
  DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  RECT button{r.Right - GetSystemMetrics(SM_CXVSCROLL), r.Top, r.Right, r.Bottom};
  UINT buttonState = DFCS_SCROLLCOMBOBOX;
  if (cb.dropped) buttonState |= DFCS_PUSHED | DFCS_FLAT;
  if (!IsWindowEnabled(hwnd)) buttonState |= DFCS_INACTIVE;
  DrawFrameControl(dc, &button, DFC_SCROLL, buttonState);
  RECT text{r.Left, r.Top, button.Left, r.Bottom};
  FillRect(dc, &text, brush);
  InflateRect(&text, -1, -1);
  // While the list is down, the face gives up its highlight even though the combo box keeps the
  // focus.
  bool highlight = cb.focused && !cb.dropped;
  if (highlight) {
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  std::string caption = SelectedItemText(cb);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  int y = text.Top + (text.Height() - static_cast<int>(tm.tmHeight)) / 2;
  // ETO_OPAQUE fills the whole text rectangle with the background color, so the highlight covers
  // it even when the caption is short or empty.
  ExtTextOut(dc, text.Left + 1, y, ETO_OPAQUE | ETO_CLIPPED, &text, caption.c_str(),
             static_cast<int>(caption.size()), nullptr);
  if (highlight) DrawFocusRect(dc, &text);
  RestoreDC(dc, saved);
}

LRESULT Create(ComboBox& cb, const CREATESTRUCT& cs) {
  cb.parent = cs.hwndParent;
  cb.id = static_cast<int>(GetWindowLongPtr(cb.hwnd, GWLP_ID));
  // The creation height is the face and list together; it is saved before FitFaceHeight shrinks
  // the window to the face.
  cb.droppedHeight = cs.cy;
  // Whole-item rounding is left to DropListHeight, so the list is told not to do its own. Without
  // WS_VISIBLE it stays hidden until DropDown.
  DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_COMBOBOX | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
  if (cb.style & CBS_SORT) listStyle |= LBS_SORT;
  if (cb.style & CBS_DISABLENOSCROLL) listStyle |= LBS_DISABLENOSCROLL;
  cb.list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", listStyle, 0, 0, cs.cx,
                           cs.cy, cb.hwnd);
  // Returning -1 from WM_CREATE makes the creation of the combo box fail.
  if (!cb.list) return -1;
  FitFaceHeight(cb);
  return 0;
}

LRESULT ComboMessage(ComboBox& cb, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case CB_ADDSTRING: return ToList(cb, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return ToList(cb, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING:
    case CB_RESETCONTENT: {
      LRESULT r = ToList(cb, msg == CB_DELETESTRING ? LB_DELETESTRING : LB_RESETCONTENT, wParam, lParam);
      RedrawFace(cb);
      return r;
    }
    case CB_GETCOUNT: return ToList(cb, LB_GETCOUNT);
    case CB_GETLBTEXT: return ToList(cb, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return ToList(cb, LB_GETTEXTLEN, wParam, lParam);
    case CB_SETITEMDATA: return ToList(cb, LB_SETITEMDATA, wParam, lParam);
    case CB_GETITEMDATA: return ToList(cb, LB_GETITEMDATA, wParam, lParam);
    case CB_FINDSTRING: return ToList(cb, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return ToList(cb, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMHEIGHT: return ItemHeight(cb);
    case CB_GETTOPINDEX: return ToList(cb, LB_GETTOPINDEX);
    case CB_GETCURSEL: return ToList(cb, LB_GETCURSEL);
    case CB_SETCURSEL:
    case CB_SELECTSTRING: {
      LRESULT r = ToList(cb, msg == CB_SETCURSEL ? LB_SETCURSEL : LB_SELECTSTRING, wParam, lParam);
      RedrawFace(cb);
      return r;
    }
    case CB_SHOWDROPDOWN:
      if (wParam) DropDown(cb, false);
      else CloseUp(cb, false);
      return 1;
    case CB_GETDROPPEDSTATE: return cb.dropped ? 1 : 0;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      if (!out) return CB_ERR;
      GetWindowRect(cb.hwnd, out);
      out->Right = out->Left + std::max(cb.droppedWidth, out->Width());
      // Measured down from the face with the full dropped height, regardless of how few items
      // there are or whether the list opened upwards.
      out->Bottom = out->Top + std::max(cb.droppedHeight, cb.faceHeight);
      return 1;
    }
    case CB_SETDROPPEDWIDTH: {
      // The signed cast lets a negative width be recognized and refused; 0 is accepted and means
      // the width of the face.
      int width = static_cast<int>(static_cast<std::intptr_t>(wParam));
      if (width < 0) return CB_ERR;
      cb.droppedWidth = width;
      RECT r;
      GetWindowRect(cb.hwnd, &r);
      return std::max(width, r.Width());
    }
    case CB_GETDROPPEDWIDTH: {
      RECT r;
      GetWindowRect(cb.hwnd, &r);
      return std::max(cb.droppedWidth, r.Width());
    }
    default:
      return DefWindowProc(cb.hwnd, msg, wParam, lParam);
  }
}

// Without a buffer it returns the full length, which WM_GETTEXTLENGTH uses. Otherwise size
// includes the terminator: "abcdef" with size 5 copies "abcd" and returns 4.
LRESULT SelectedText(const ComboBox& cb, WPARAM size, char* out) {
  std::string text = SelectedItemText(cb);
  if (!out) return static_cast<LRESULT>(text.size());
  if (size == 0) return 0;
  std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  std::copy_n(text.data(), n, out);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* cb = new ComboBox;
    cb->hwnd = hwnd;
    // Saved now because Create reads the style to choose the list's own styles.
    cb->style = reinterpret_cast<const CREATESTRUCT*>(lParam)->style;
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LPARAM>(cb));
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  ComboBox* cb = ComboOf(hwnd);
  // Messages that arrive before WM_NCCREATE or after WM_NCDESTROY have no state to work on and get
  // the default handling.
  if (!cb) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      return Create(*cb, *reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_DESTROY:
      // The list is a popup, not a child window, so it is destroyed explicitly here.
      if (IsWindow(cb->list)) DestroyWindow(cb->list);
      return 0;
    case WM_NCDESTROY:
      // The slot is cleared before the delete so that ComboOf cannot return a dangling pointer.
      SetWindowLongPtr(hwnd, 0, 0);
      delete cb;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_WINDOWPOSCHANGING: {
      // A height other than the face's is the height to drop down to.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      // Until Create has set faceHeight, sizes pass through unchanged. Later, with a face of 24, a
      // request for 200 stores 200 as the dropped height and leaves the window at 24.
      if (!(pos->flags & SWP_NOSIZE) && cb->faceHeight > 0 && pos->cy != cb->faceHeight) {
        cb->droppedHeight = pos->cy;
        pos->cy = cb->faceHeight;
      }
      return 0;
    }
    case WM_SETFONT:
      cb->font = reinterpret_cast<HFONT>(wParam);
      // The list must have the new font before FitFaceHeight asks it for the item height.
      ToList(*cb, WM_SETFONT, wParam, 0);
      FitFaceHeight(*cb);
      if (LOWORD(static_cast<std::uintptr_t>(lParam))) RedrawFace(*cb);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(cb->font);
    case WM_GETTEXT:
      return SelectedText(*cb, wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
      return SelectedText(*cb, 0, nullptr);
    case WM_SETTEXT: {
      // A start of -1 searches from the first item. Setting the text can only select an existing
      // item; without an exact match the selection stays as it is.
      LRESULT found = ToList(*cb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), lParam);
      if (found < 0) return CB_ERR;
      ToList(*cb, LB_SETCURSEL, static_cast<WPARAM>(found));
      RedrawFace(*cb);
      return 1;
    }
    case WM_ERASEBKGND:
      // PaintFace covers the whole client area, so erasing first would only cause flicker.
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      if (wParam) {
        PaintFace(*cb, reinterpret_cast<HDC>(wParam));
        return 0;
      }
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      // BeginPaint can send messages, so the state is fetched again; EndPaint is still called
      // either way.
      if ((cb = ComboOf(hwnd)) && dc) PaintFace(*cb, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ENABLE:
      RedrawFace(*cb);
      return 0;
    case WM_SETFOCUS:
      cb->focused = true;
      RedrawFace(*cb);
      Notify(*cb, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Cleared before CloseUp so that its repaint already shows the face without the highlight.
      cb->focused = false;
      CloseUp(*cb, false);
      if ((cb = ComboOf(hwnd))) {
        RedrawFace(*cb);
        Notify(*cb, CBN_KILLFOCUS);
      }
      return 0;
    case WM_GETDLGCODE:
      // While the list is down, a dialog must leave Enter and Escape to the combo box, or they
      // would press its buttons instead of closing the list.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (cb->dropped ? DLGC_WANTALLKEYS : 0u);
    case WM_KEYDOWN:
      KeyDown(*cb, static_cast<UINT>(wParam), false);
      return 0;
    case WM_SYSKEYDOWN:
      // Other Alt combinations keep their system meaning, Alt+F4 included, so F4 toggles the list
      // only without Alt.
      if (wParam != VK_UP && wParam != VK_DOWN) return DefWindowProc(hwnd, msg, wParam, lParam);
      KeyDown(*cb, static_cast<UINT>(wParam), true);
      return 0;
    case WM_CHAR:
      PassToList(*cb, WM_CHAR, wParam);
      return 0;
    case WM_MOUSEWHEEL:
      if (cb->dropped) return ToList(*cb, msg, wParam, lParam);
      // On a closed combo box a wheel message acts as one arrow key, whatever the size of its
      // delta.
      PassToList(*cb, WM_KEYDOWN, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? VK_UP : VK_DOWN);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!cb->focused) {
        SetFocus(hwnd);
        // Moving the focus runs handlers in other windows, which may destroy this one.
        if (!(cb = ComboOf(hwnd))) return 0;
      }
      if (cb->dropped) CloseUp(*cb, false);
      else DropDown(*cb, true);
      return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == cb->list) {
        // A notice that arrives while the list is closed has no effect, as CloseUp then returns at
        // once.
        if (HIWORD(wParam) == LBN_SELCHANGE) CloseUp(*cb, true);
        else if (HIWORD(wParam) == LBN_SELCANCEL) CloseUp(*cb, false);
      }
      return 0;
    case WM_CTLCOLORLISTBOX:
      // The list asks its owner, the combo box, for colors; passing the question on lets the
      // parent answer for both.
      return IsWindow(cb->parent) ? SendMessage(cb->parent, msg, wParam, lParam) : 0;
    default:
      if (msg >= CB_ADDSTRING && msg <= CB_SETDROPPEDWIDTH) return ComboMessage(*cb, msg, wParam, lParam);
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

WNDCLASS DescribeComboBoxClass() {
  WNDCLASS wc;
  // Both redraw styles are needed because the button and text areas are laid out from the window's
  // size. CS_DBLCLKS turns a quick second press into WM_LBUTTONDBLCLK, which is handled like the
  // first.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &ComboBoxProc;
  // Room for the state pointer that ComboOf reads at offset 0.
  wc.cbWndExtra = sizeof(ComboBox*);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  return wc;
}

}  // namespace platform::user_internal
