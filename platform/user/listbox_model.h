// The list box's items, selection and geometry, independent of any window:
// what the list holds, which items are selected, where each item lies in
// the client area and which item lies under a point.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/user/types.h"

namespace platform::user_internal {

enum class SelectionMode { Single, Multiple, Extended };

struct ListBoxLayout {
  bool strings = true;         // items carry text
  bool noData = false;         // only a count: no text, no data
  bool variableHeight = false; // each item has its own height
  bool multiColumn = false;    // items flow down columns, scrolled sideways
  SelectionMode mode = SelectionMode::Single;
};

class ListBoxModel {
 public:
  explicit ListBoxModel(const ListBoxLayout& layout);

  const ListBoxLayout& layout() const { return layout_; }
  bool multiSelect() const { return layout_.mode != SelectionMode::Single; }

  // Items. Indexes are checked by the callers; Insert takes 0..Count().
  int Count() const { return count_; }
  void Insert(int index, std::string text, LPARAM data, int height);
  void Erase(int index);
  void Clear();
  // Items of a no-data list; the selection beyond the new count is dropped.
  void SetCount(int count);
  void Reserve(int count);
  std::size_t Capacity() const;
  const std::string& Text(int index) const;
  LPARAM Data(int index) const;
  void SetData(int index, LPARAM data);
  bool Valid(int index) const { return index >= 0 && index < count_; }

  // Where a text goes in a sorted list: after the items that compare equal
  // or less, ignoring case in the locale's order.
  int SortedPosition(std::string_view text) const;
  // The first item after `start` (wrapping round, -1 searches from the top)
  // whose text starts with `text` (or equals it when exact), ignoring case;
  // -1 when none.
  int FindText(int start, std::string_view text, bool exact) const;
  // The same by item data, for lists without text.
  int FindData(int start, LPARAM data) const;

  // Selection. In single mode one item (or none) is selected.
  bool IsSelected(int index) const;
  int Selected() const { return selected_; }
  // Selects only this item (-1: none).
  void SelectOnly(int index);
  void SetSelected(int index, bool on);
  void SetRange(int first, int last, bool on);
  void SetAll(bool on);
  int SelectedCount() const;
  std::vector<int> SelectedItems() const;
  int Caret() const { return caret_; }
  void SetCaret(int index) { caret_ = index; }
  int Anchor() const { return anchor_; }
  void SetAnchor(int index) { anchor_ = index; }

  // Geometry, in client coordinates of a client area of the given size.
  void SetClientSize(int width, int height);
  int clientWidth() const { return width_; }
  int clientHeight() const { return height_; }
  int ItemHeight(int index) const;
  int fixedHeight() const { return itemHeight_; }
  void SetFixedHeight(int height) { itemHeight_ = height; }
  void SetItemHeight(int index, int height);
  int columnWidth() const { return columnWidth_; }
  void SetColumnWidth(int width) { columnWidth_ = width; }
  int horizontalExtent() const { return extent_; }
  void SetHorizontalExtent(int extent);
  int horizontalPos() const { return hpos_; }
  // Clamped to what the extent allows; returns the position taken.
  int SetHorizontalPos(int pos);
  int MaxHorizontalPos() const;

  // The top index: the first visible item (in columns: of the first
  // visible column). Setting it clamps so the end of the list fills the
  // page; returns the index taken.
  int Top() const { return top_; }
  int SetTop(int index);
  int MaxTop() const;
  // Rows of one column (multi-column lists) and whole columns shown.
  int RowsPerColumn() const;
  int VisibleColumns() const;
  int ColumnCount() const;
  // Items wholly visible from the top (at least 1); a page for the keys.
  int PageSize() const;
  // Scrolls the least so that the item is wholly visible (or partly, when
  // allowed); returns whether the top changed.
  bool EnsureVisible(int index, bool partialOk);

  // The item's rectangle, also for items scrolled out of view; index 0 of
  // an empty list is the place of the first item.
  RECT ItemRect(int index) const;
  // The nearest item to the point (-1 for an empty list); `onItem` tells
  // whether the point lies on that item inside the client area.
  int ItemFromPoint(POINT p, bool* onItem) const;

 private:
  void ShiftAfterInsert(int index);
  void ShiftAfterErase(int index);

  ListBoxLayout layout_;
  int count_ = 0;
  // Each per-item vector is kept only when the layout needs it.
  std::vector<std::string> texts_;
  std::vector<LPARAM> data_;
  std::vector<int> heights_;
  std::vector<unsigned char> selectedFlags_;

  int selected_ = -1;
  int caret_ = 0;
  int anchor_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  int itemHeight_ = 16;
  int columnWidth_ = 150;
  int extent_ = 0;
  int hpos_ = 0;
};

}  // namespace platform::user_internal
