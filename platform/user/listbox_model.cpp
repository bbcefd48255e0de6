// The list box's items, selection and geometry.
#include "platform/user/listbox_model.h"

#include <algorithm>

#include "platform/rtl/textcase.h"

namespace platform::user_internal {

namespace {

// Rounds towards minus infinity, where plain division rounds towards zero; b must be positive.
// FloorDiv(-1, 16) is -((1 + 15) / 16) = -1, so a point just above the top item falls on row -1
// and not on row 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

template <class V, class T>
void InsertIf(bool used, V& v, int index, T&& value) {
  if (used) v.insert(v.begin() + index, std::forward<T>(value));
}

template <class V>
void EraseIf(V& v, int index) {
  // An empty vector here is one the layout does not keep, because a valid index implies at least
  // one element in the kept ones.
  if (!v.empty()) v.erase(v.begin() + index);
}

}  // namespace

ListBoxModel::ListBoxModel(const ListBoxLayout& layout) : layout_(layout) {
  // Without data there is no text either; clearing the flag once lets the text methods test
  // `strings` alone.
  if (layout_.noData) layout_.strings = false;
}

// Every vector the layout keeps gains an element at the same index, so they stay parallel. The
// count goes up before ShiftAfterInsert, which reads the new value.
void ListBoxModel::Insert(int index, std::string text, LPARAM data, int height) {
  InsertIf(layout_.strings, texts_, index, std::move(text));
  InsertIf(!layout_.noData, data_, index, data);
  InsertIf(layout_.variableHeight, heights_, index, height);
  InsertIf(multiSelect(), selectedFlags_, index, static_cast<unsigned char>(0));
  ++count_;
  ShiftAfterInsert(index);
}

void ListBoxModel::Erase(int index) {
  EraseIf(texts_, index);
  EraseIf(data_, index);
  EraseIf(heights_, index);
  EraseIf(selectedFlags_, index);
  --count_;
  ShiftAfterErase(index);
}

// The heights, column width and extent set for the whole list survive; only the items and the
// positions that refer to them go.
void ListBoxModel::Clear() {
  texts_.clear();
  data_.clear();
  heights_.clear();
  selectedFlags_.clear();
  count_ = 0;
  selected_ = -1;
  caret_ = anchor_ = top_ = hpos_ = 0;
}

// Resizes the flags but not texts, data or heights, so it suits only lists that keep none of
// these.
void ListBoxModel::SetCount(int count) {
  count_ = count;
  if (multiSelect()) selectedFlags_.resize(static_cast<std::size_t>(count), 0);
  if (selected_ >= count) selected_ = -1;
  // With a count of 0 the upper bound is 0, not -1, which keeps the clamp's bounds in order and
  // the caret at 0.
  caret_ = std::clamp(caret_, 0, std::max(0, count - 1));
  anchor_ = std::clamp(anchor_, 0, std::max(0, count - 1));
  SetTop(top_);
}

void ListBoxModel::Reserve(int count) {
  auto n = static_cast<std::size_t>(count);
  if (layout_.strings) texts_.reserve(n);
  if (!layout_.noData) data_.reserve(n);
  if (layout_.variableHeight) heights_.reserve(n);
  if (multiSelect()) selectedFlags_.reserve(n);
}

std::size_t ListBoxModel::Capacity() const {
  if (layout_.noData) return static_cast<std::size_t>(count_);
  return data_.capacity();
}

const std::string& ListBoxModel::Text(int index) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  return layout_.strings ? texts_[static_cast<std::size_t>(index)] : none;
}

LPARAM ListBoxModel::Data(int index) const {
  return layout_.noData ? 0 : data_[static_cast<std::size_t>(index)];
}

void ListBoxModel::SetData(int index, LPARAM data) {
  if (!layout_.noData) data_[static_cast<std::size_t>(index)] = data;
}

void ListBoxModel::ShiftAfterInsert(int index) {
  if (selected_ >= index) ++selected_;
  // The count already includes the new item, so 1 means the list was empty: caret and anchor then
  // stay at 0, on the new item, and do not move to 1.
  if (count_ > 1) {
    if (caret_ >= index) ++caret_;
    if (anchor_ >= index) ++anchor_;
  }
}

void ListBoxModel::ShiftAfterErase(int index) {
  // Erasing the selected item leaves nothing selected; the selection does not pass to a neighbour.
  if (selected_ == index) selected_ = -1;
  else if (selected_ > index) --selected_;
  int last = std::max(0, count_ - 1);
  if (caret_ > index) --caret_;
  if (anchor_ > index) --anchor_;
  // A caret on the erased item keeps its index and so lands on the next item, or on the new last
  // one: erasing item 4 of 5 moves the caret from 4 to 3.
  caret_ = std::min(caret_, last);
  anchor_ = std::min(anchor_, last);
  if (top_ > index) --top_;
  SetTop(top_);
}

// Binary search for the upper bound; the texts must be kept and already sorted. For "b" in a, b,
// b, c, mid 2 compares equal and sets lo to 3, then mid 3 is greater and sets hi to 3, so the
// answer is 3, after both equals.
int ListBoxModel::SortedPosition(std::string_view text) const {
  int lo = 0, hi = count_;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (AnsiCompareText(text, texts_[static_cast<std::size_t>(mid)]) < 0) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

int ListBoxModel::FindText(int start, std::string_view text, bool exact) const {
  if (!layout_.strings || count_ == 0) return -1;
  if (start < 0 || start >= count_) start = -1;
  std::string wanted = exact ? std::string() : AnsiLowerCase(text);
  // Tries every item once and the start item last: with 5 items and start 3 the order is 4, 0, 1,
  // 2, 3. A start of -1 gives 0 to 4.
  for (int n = 1; n <= count_; ++n) {
    int i = (start + n) % count_;
    const std::string& item = texts_[static_cast<std::size_t>(i)];
    bool match = exact ? AnsiSameText(item, text) : AnsiLowerCase(item).starts_with(wanted);
    if (match) return i;
  }
  return -1;
}

int ListBoxModel::FindData(int start, LPARAM data) const {
  if (layout_.noData || count_ == 0) return -1;
  if (start < 0 || start >= count_) start = -1;
  for (int n = 1; n <= count_; ++n) {
    int i = (start + n) % count_;
    if (data_[static_cast<std::size_t>(i)] == data) return i;
  }
  return -1;
}

// The flags are read without a bounds check, so in the multi-select modes the index must be valid.
bool ListBoxModel::IsSelected(int index) const {
  if (!multiSelect()) return index == selected_;
  return selectedFlags_[static_cast<std::size_t>(index)] != 0;
}

void ListBoxModel::SelectOnly(int index) {
  if (!multiSelect()) {
    selected_ = index;
    return;
  }
  std::fill(selectedFlags_.begin(), selectedFlags_.end(), 0);
  // An index that is not valid, such as -1, leaves everything deselected.
  if (Valid(index)) selectedFlags_[static_cast<std::size_t>(index)] = 1;
}

void ListBoxModel::SetSelected(int index, bool on) {
  if (!multiSelect()) {
    if (on) selected_ = index;
    else if (selected_ == index) selected_ = -1;
    return;
  }
  selectedFlags_[static_cast<std::size_t>(index)] = on ? 1 : 0;
}

// The ends may come in either order, since the anchor can lie below or above the item reached. In
// an empty list `last` becomes -1 and the loop does not run.
void ListBoxModel::SetRange(int first, int last, bool on) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, count_ - 1);
  for (int i = first; i <= last; ++i) SetSelected(i, on);
}

void ListBoxModel::SetAll(bool on) {
  if (multiSelect()) std::fill(selectedFlags_.begin(), selectedFlags_.end(), on ? 1 : 0);
  else if (!on) selected_ = -1;
}

int ListBoxModel::SelectedCount() const {
  if (!multiSelect()) return selected_ >= 0 ? 1 : 0;
  return static_cast<int>(std::count(selectedFlags_.begin(), selectedFlags_.end(), 1));
}

// The result is in ascending order, which SelectionChange::Done needs for its binary search.
std::vector<int> ListBoxModel::SelectedItems() const {
  std::vector<int> out;
  for (int i = 0; i < count_; ++i)
    if (IsSelected(i)) out.push_back(i);
  return out;
}

void ListBoxModel::SetClientSize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // A new size changes how far the list can scroll, so both positions are clamped again.
  SetTop(top_);
  SetHorizontalPos(hpos_);
}

int ListBoxModel::ItemHeight(int index) const {
  // Index 0 of an empty list falls through to the fixed height, which gives its focus rectangle a
  // size.
  if (layout_.variableHeight && Valid(index)) return heights_[static_cast<std::size_t>(index)];
  return itemHeight_;
}

void ListBoxModel::SetItemHeight(int index, int height) {
  heights_[static_cast<std::size_t>(index)] = height;
}

void ListBoxModel::SetHorizontalExtent(int extent) {
  extent_ = std::max(0, extent);
  SetHorizontalPos(hpos_);
}

int ListBoxModel::MaxHorizontalPos() const {
  return layout_.multiColumn ? 0 : std::max(0, extent_ - width_);
}

int ListBoxModel::SetHorizontalPos(int pos) {
  hpos_ = std::clamp(pos, 0, MaxHorizontalPos());
  return hpos_;
}

// Counts whole rows only: height 100 with 16 pixel items gives 6. The result is at least 1, so
// callers can divide by it.
int ListBoxModel::RowsPerColumn() const { return std::max(1, height_ / std::max(1, itemHeight_)); }

int ListBoxModel::VisibleColumns() const { return std::max(1, width_ / std::max(1, columnWidth_)); }

int ListBoxModel::ColumnCount() const {
  int rows = RowsPerColumn();
  // Rounds up to count a part-filled last column: 13 items in rows of 6 give (13 + 5) / 6 = 3.
  return (count_ + rows - 1) / rows;
}

int ListBoxModel::MaxTop() const {
  if (count_ == 0) return 0;
  if (layout_.multiColumn) return std::max(0, ColumnCount() - VisibleColumns()) * RowsPerColumn();
  if (!layout_.variableHeight) return std::max(0, count_ - std::max(1, height_ / std::max(1, itemHeight_)));
  // Walks up from the end while items still fit. Heights 20, 30, 40 in 75 pixels: 40 + 30 fits,
  // another 20 does not, so the top may go to 1.
  int i = count_, sum = 0;
  while (i > 0 && sum + ItemHeight(i - 1) <= height_) sum += ItemHeight(--i);
  // If even the last item is too tall, i is still the count; the cap makes that item the top.
  return std::min(i, count_ - 1);
}

int ListBoxModel::SetTop(int index) {
  int top = std::clamp(index, 0, MaxTop());
  // The top must start a column, because ItemFromPoint and EnsureVisible count rows and columns
  // from it. With 6 rows, 8 becomes 6.
  if (layout_.multiColumn) top -= top % RowsPerColumn();
  top_ = top;
  return top_;
}

int ListBoxModel::PageSize() const {
  if (layout_.multiColumn) return RowsPerColumn() * VisibleColumns();
  if (!layout_.variableHeight) return std::max(1, height_ / std::max(1, itemHeight_));
  int n = 0, sum = 0;
  for (int i = top_; i < count_ && sum + ItemHeight(i) <= height_; ++i, ++n) sum += ItemHeight(i);
  return std::max(1, n);
}

bool ListBoxModel::EnsureVisible(int index, bool partialOk) {
  if (!Valid(index)) return false;
  int old = top_;
  if (index < top_) {
    SetTop(index);
    return top_ != old;
  }
  if (layout_.multiColumn) {
    int rows = RowsPerColumn();
    int column = (index - top_) / rows;
    bool shown = column < VisibleColumns() ||
                 (partialOk && column * columnWidth_ < width_);
    // Makes the item's column the last whole one shown: with 6 rows and 2 visible columns, item 20
    // is in column 3, so the top becomes (3 - 2 + 1) * 6 = 12.
    if (!shown) SetTop((index / rows - VisibleColumns() + 1) * rows);
    return top_ != old;
  }
  RECT r = ItemRect(index);
  if (r.Bottom <= height_ || (partialOk && r.Top < height_)) return false;
  // Adds items above this one while they fit, which puts it at the bottom of the page. An item
  // taller than the page becomes the top itself.
  int first = index, sum = ItemHeight(index);
  while (first > 0 && sum + ItemHeight(first - 1) <= height_) sum += ItemHeight(--first);
  SetTop(first);
  return top_ != old;
}

RECT ListBoxModel::ItemRect(int index) const {
  if (layout_.multiColumn) {
    int rows = RowsPerColumn();
    int rel = index - top_;
    // Floor division keeps the row positive for items before the top: with 6 rows, rel -1 gives
    // column -1, row 5.
    int column = FloorDiv(rel, rows);
    int row = rel - column * rows;
    return Bounds(column * columnWidth_, row * itemHeight_, columnWidth_, itemHeight_);
  }
  int y = 0;
  if (!layout_.variableHeight) {
    y = (index - top_) * itemHeight_;
  } else if (index >= top_) {
    for (int i = top_; i < index; ++i) y += ItemHeight(i);
  } else {
    for (int i = index; i < top_; ++i) y -= ItemHeight(i);
  }
  // The item spans the wider of client area and extent, shifted by the scroll position: width 200,
  // extent 300 and position 50 give -50 to 250.
  int right = std::max(width_, extent_) - hpos_;
  return RECT{-hpos_, y, right, y + ItemHeight(index)};
}

int ListBoxModel::ItemFromPoint(POINT p, bool* onItem) const {
  if (onItem) *onItem = false;
  if (count_ == 0) return -1;
  int index;
  if (layout_.multiColumn) {
    int rows = RowsPerColumn();
    // Clamping the row keeps a point above or below the client area in its own column.
    int row = std::clamp(FloorDiv(p.Y, std::max(1, itemHeight_)), 0, rows - 1);
    index = top_ + FloorDiv(p.X, std::max(1, columnWidth_)) * rows + row;
  } else if (!layout_.variableHeight) {
    index = top_ + FloorDiv(p.Y, std::max(1, itemHeight_));
  } else {
    index = top_;
    int y = 0;
    if (p.Y >= 0) {
      while (index < count_ && y + ItemHeight(index) <= p.Y) y += ItemHeight(index++);
    } else {
      while (index > 0 && y > p.Y) y -= ItemHeight(--index);
    }
  }
  // Clamping changes the index when the point lies before the first or past the last item;
  // `onItem` then stays false although a nearest item is returned.
  int nearest = std::clamp(index, 0, count_ - 1);
  if (onItem) {
    RECT client{0, 0, width_, height_};
    RECT item = ItemRect(nearest);
    *onItem = nearest == index && PtInRect(&client, p) && PtInRect(&item, p);
  }
  return nearest;
}

}  // namespace platform::user_internal
