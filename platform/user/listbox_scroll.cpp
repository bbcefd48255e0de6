// The list box's scroll bars: the vertical bar scrolls items, the
// horizontal one columns (multi-column lists) or pixels up to the
// horizontal extent.
#include <algorithm>

#include "platform/user/listbox_internal.h"
#include "platform/user/scrollbar.h"

namespace platform::user_internal {

namespace {

// Keeps the scroll bars and the list model in step in both directions. ListBoxScroll turns a
// scroll code into a new top item or pixel offset in the model; if the position changed, it
// repaints and calls UpdateScrollBars, which writes range, page and position back through
// ApplyScrollBars and SetBar. The model holds the position, and the bars are derived from it.
void SetBar(const ListBox& lb, int bar, int max, int page, int pos) {
  SCROLLINFO si;
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (lb.style & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
  si.nMin = 0;
  si.nMax = std::max(0, max);
  si.nPage = static_cast<UINT>(std::max(0, page));
  si.nPos = pos;
  SetScrollInfo(lb.hwnd, bar, &si, true);
}

void ApplyScrollBars(const ListBox& lb) {
  const ListBoxModel& m = lb.model;
  if (m.layout().multiColumn) {
    // The bar counts columns, not items: with 5 rows per column and top item 10 it stands at 2.
    if (lb.style & WS_HSCROLL)
      SetBar(lb, SB_HORZ, m.ColumnCount() - 1, m.VisibleColumns(), m.Top() / m.RowsPerColumn());
    return;
  }
  // An empty list gives a maximum of -1, which SetBar raises to 0.
  if (lb.style & WS_VSCROLL) SetBar(lb, SB_VERT, m.Count() - 1, m.PageSize(), m.Top());
  if (lb.style & WS_HSCROLL)
    SetBar(lb, SB_HORZ, m.horizontalExtent() - 1, m.clientWidth(), m.horizontalPos());
}

}  // namespace

void UpdateScrollBars(ListBox& lb) {
  // The flag turns away a nested call that arrives while the loop below is still changing the
  // bars.
  if (!lb.redraw || lb.updatingScrollBars) return;
  lb.updatingScrollBars = true;
  // Showing or hiding a bar resizes the client area, which may call for
  // the other bar.
  for (int pass = 0; pass < 3; ++pass) {
    int width = lb.model.clientWidth(), height = lb.model.clientHeight();
    ApplyScrollBars(lb);
    if (width == lb.model.clientWidth() && height == lb.model.clientHeight()) break;
  }
  lb.updatingScrollBars = false;
}

LRESULT ListBoxScroll(ListBox& lb, bool vertical, int code, int thumb) {
  ListBoxModel& m = lb.model;
  bool columns = m.layout().multiColumn;
  if (vertical && columns) return 0;
  int top = m.Top(), pos = m.horizontalPos();
  if (vertical || columns) {
    // Items, or for columns whole columns of items.
    int unit = columns ? m.RowsPerColumn() : 1;
    int page = columns ? m.VisibleColumns() * unit : m.PageSize();
    // Targets are not limited here: at top 2 with a page of 10, SB_PAGEUP asks for -8, so the
    // range rests with SetTop.
    switch (code) {
      case SB_LINEUP: m.SetTop(top - unit); break;
      case SB_LINEDOWN: m.SetTop(top + unit); break;
      case SB_PAGEUP: m.SetTop(top - page); break;
      case SB_PAGEDOWN: m.SetTop(top + page); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: m.SetTop(thumb * unit); break;
      case SB_TOP: m.SetTop(0); break;
      case SB_BOTTOM: m.SetTop(m.Count()); break;
      default: break;
    }
  } else {
    switch (code) {
      case SB_LINELEFT: m.SetHorizontalPos(pos - 1); break;
      case SB_LINERIGHT: m.SetHorizontalPos(pos + 1); break;
      case SB_PAGELEFT: m.SetHorizontalPos(pos - m.clientWidth()); break;
      case SB_PAGERIGHT: m.SetHorizontalPos(pos + m.clientWidth()); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: m.SetHorizontalPos(thumb); break;
      case SB_LEFT: m.SetHorizontalPos(0); break;
      case SB_RIGHT: m.SetHorizontalPos(m.MaxHorizontalPos()); break;
      default: break;
    }
  }
  // The model is read again, so a request that left the position as it was causes no repaint.
  if (m.Top() != top || m.horizontalPos() != pos) {
    InvalidateList(lb);
    UpdateScrollBars(lb);
  }
  return 0;
}

}  // namespace platform::user_internal
