// Painting the list box: the owner's colours, items drawn by the list or by
// its owner, the focus rectangle, and repainting what a change touched.
#include <algorithm>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/listbox_internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"

namespace platform::user_internal {

namespace {

RECT ClientRect(const ListBox& lb) { return RECT{0, 0, lb.model.clientWidth(), lb.model.clientHeight()}; }

// Sets the DC's colours and answers the background brush: the owner's
// answer to WM_CTLCOLORLISTBOX, else the window colours.
// The owner rather than the parent: a drop list's colours come from its
// combo box, and a list made top-level keeps asking the window it was made
// for.
HBRUSH PrepareColors(const ListBox& lb, HDC dc) {
  // The defaults are set before the owner is asked, so colours it sets on the DC replace them.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetBkMode(dc, OPAQUE);
  HBRUSH brush = nullptr;
  if (IsWindow(lb.owner)) {
    brush = reinterpret_cast<HBRUSH>(SendMessage(lb.owner, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                                 reinterpret_cast<LPARAM>(lb.hwnd)));
  }
  // Comes after the owner's answer, so a disabled list shows grey text whatever text colour the
  // owner chose.
  if (!IsWindowEnabled(lb.hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  return brush ? brush : GetSysColorBrush(COLOR_WINDOW);
}

UINT ItemState(const ListBox& lb, int index) {
  UINT state = 0;
  // Valid is tested first because IsSelected may index the flags, and DrawItem also passes index 0
  // for an empty list.
  if (lb.model.Valid(index) && lb.model.IsSelected(index)) state |= ODS_SELECTED;
  if (lb.focused && index == lb.model.Caret()) state |= ODS_FOCUS;
  if (!IsWindowEnabled(lb.hwnd)) state |= ODS_DISABLED;
  return state;
}

void OwnerDrawItem(const ListBox& lb, HDC dc, int index, UINT action, UINT state, const RECT& r) {
  if (!IsWindow(lb.owner)) return;
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_LISTBOX;
  dis.CtlID = static_cast<UINT>(lb.id);
  // In an empty list there is no item to name, so the owner receives -1 as the ID and 0 as the
  // data.
  dis.itemID = lb.model.Valid(index) ? static_cast<UINT>(index) : static_cast<UINT>(-1);
  dis.itemAction = action;
  dis.itemState = state;
  dis.hwndItem = lb.hwnd;
  dis.hDC = dc;
  dis.rcItem = r;
  dis.itemData = lb.model.Valid(index) ? static_cast<std::uintptr_t>(lb.model.Data(index)) : 0;
  // The saved state confines the owner's drawing to the item and undoes whatever it changes in the
  // DC, so the next item starts from the prepared colours and font.
  int saved = SaveDC(dc);
  IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  SendMessage(lb.owner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  RestoreDC(dc, saved);
}

// Leaves the highlight colours in the DC for a selected item; DrawItem puts the earlier ones back.
void DrawItemText(const ListBox& lb, HDC dc, int index, UINT state, const RECT& r) {
  if (state & ODS_SELECTED) {
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  const std::string& text = lb.model.Text(index);
  int length = static_cast<int>(text.size());
  if (lb.style & LBS_USETABSTOPS) {
    int saved = SaveDC(dc);
    IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
    // Fills the whole item with the background colour first, as TabbedTextOut paints only behind
    // the text it draws.
    ExtTextOut(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    TabbedTextOut(dc, r.Left + 1, r.Top, text.c_str(), length, static_cast<int>(lb.tabStops.size()),
                  lb.tabStops.empty() ? nullptr : lb.tabStops.data(), r.Left + 1);
    RestoreDC(dc, saved);
  } else {
    ExtTextOut(dc, r.Left + 1, r.Top, ETO_OPAQUE | ETO_CLIPPED, &r, text.c_str(), length, nullptr);
  }
}

// Draws an item with the DC's colours prepared; index 0 of an empty list
// stands for the focus rectangle alone.
void DrawItem(const ListBox& lb, HDC dc, int index, UINT action, HBRUSH brush) {
  RECT r = lb.model.ItemRect(index);
  UINT state = ItemState(lb, index);
  if (lb.ownerDraw()) {
    OwnerDrawItem(lb, dc, index, lb.model.Valid(index) ? action : ODA_FOCUS, state, r);
    return;
  }
  // One prepared DC serves all visible items, so the highlight of a selected item must not carry
  // over to the next one.
  COLORREF text = GetTextColor(dc), back = GetBkColor(dc);
  if (lb.model.Valid(index)) DrawItemText(lb, dc, index, state, r);
  else FillRect(dc, &r, brush);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  // Drawn last, since the opaque text background would cover it.
  if (state & ODS_FOCUS) DrawFocusRect(dc, &r);
}

// Starts at the top item and stops at the first one that begins past the far edge (right for
// columns, bottom otherwise), so a partly visible last item is still visited.
template <class Visit>
void ForEachVisible(const ListBox& lb, Visit visit) {
  const ListBoxModel& m = lb.model;
  for (int i = m.Top(); i < m.Count(); ++i) {
    RECT r = m.ItemRect(i);
    if (m.layout().multiColumn ? r.Left >= m.clientWidth() : r.Top >= m.clientHeight()) break;
    visit(i, r);
  }
}

}  // namespace

void PaintListBox(ListBox& lb, HDC dc) {
  HWND hwnd = lb.hwnd;
  int saved = SaveDC(dc);
  HBRUSH brush = PrepareColors(lb, dc);
  if (ListBoxOf(hwnd) != &lb) return;
  SelectObject(dc, lb.font ? static_cast<HGDIOBJ>(lb.font) : GetStockObject(SYSTEM_FONT));
  RECT client = ClientRect(lb);
  IntersectClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
  std::vector<RECT> drawn;
  ForEachVisible(lb, [&](int index, const RECT& r) {
    DrawItem(lb, dc, index, ODA_DRAWENTIRE, brush);
    drawn.push_back(r);
  });
  // Taking the drawn items out of the clip region limits the fill to the space around them;
  // without this it would paint over the items.
  for (const RECT& r : drawn) ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  FillRect(dc, &client, brush);
  // The caret is 0 in an empty list, so a focused one still shows a focus rectangle where its
  // first item would be.
  if (lb.model.Count() == 0 && lb.focused) DrawItem(lb, dc, 0, ODA_FOCUS, brush);
  RestoreDC(dc, saved);
}

void EraseListBox(ListBox& lb, HDC dc) {
  int saved = SaveDC(dc);
  HBRUSH brush = PrepareColors(lb, dc);
  RECT client = ClientRect(lb);
  FillRect(dc, &client, brush);
  RestoreDC(dc, saved);
}

// Draws straight to the window without waiting for a paint message. Items scrolled wholly out of
// view are skipped.
void RepaintItem(ListBox& lb, int index, UINT action) {
  const ListBoxModel& m = lb.model;
  if (!lb.redraw || !IsWindowVisible(lb.hwnd)) return;
  if (!m.Valid(index) && !(index == 0 && m.Count() == 0)) return;
  RECT client = ClientRect(lb), item = m.ItemRect(index), shown;
  if (!IntersectRect(&shown, &item, &client)) return;
  // PrepareColors sends a message to the owner, whose handler may destroy the list. The handle is
  // copied beforehand so that the check below and ReleaseDC need not read `lb`.
  HWND hwnd = lb.hwnd;
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  int saved = SaveDC(dc);
  HBRUSH brush = PrepareColors(lb, dc);
  if (ListBoxOf(hwnd) == &lb) {
    SelectObject(dc, lb.font ? static_cast<HGDIOBJ>(lb.font) : GetStockObject(SYSTEM_FONT));
    IntersectClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
    DrawItem(lb, dc, index, action, brush);
  }
  RestoreDC(dc, saved);
  ReleaseDC(hwnd, dc);
}

void InvalidateList(ListBox& lb) {
  if (lb.redraw) InvalidateRect(lb.hwnd, nullptr, true);
}

// Takes a snapshot of the selection, caret and top, so it must be constructed before the model is
// changed, with Done called after.
SelectionChange::SelectionChange(ListBox& lb)
    : lb_(lb), selected_(lb.model.SelectedItems()), caret_(lb.model.Caret()), top_(lb.model.Top()) {}

bool SelectionChange::Done() {
  const ListBoxModel& m = lb_.model;
  bool changed = m.SelectedItems() != selected_;
  // When the top has moved, every visible item has a new place, so the whole list is invalidated
  // and single items are not drawn.
  if (m.Top() != top_) {
    InvalidateList(lb_);
    UpdateScrollBars(lb_);
    return changed;
  }
  std::vector<int> repainted;
  if (changed) {
    std::vector<int> visible;
    // The indexes are collected first, so the walk over the model is over before RepaintItem sends
    // messages to the owner.
    ForEachVisible(lb_, [&](int index, const RECT&) { visible.push_back(index); });
    for (int index : visible) {
      bool was = std::binary_search(selected_.begin(), selected_.end(), index);
      if (was != m.IsSelected(index)) {
        RepaintItem(lb_, index, ODA_SELECT);
        repainted.push_back(index);
      }
    }
  }
  // The caret shows only with the focus. Moving from 2 to 3 in single mode has already repainted
  // both items for the selection, so this adds nothing; in multiple mode the selection is
  // unchanged and both are repainted here.
  if (caret_ != m.Caret() && lb_.focused) {
    for (int index : {caret_, m.Caret()}) {
      if (std::find(repainted.begin(), repainted.end(), index) == repainted.end())
        RepaintItem(lb_, index, ODA_FOCUS);
    }
  }
  // The answer compares the model alone, so callers can still notify the owner when redrawing is
  // off.
  return changed;
}

}  // namespace platform::user_internal
