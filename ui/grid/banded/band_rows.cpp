// The rows of columns inside a band.
#include "ui/grid/banded/band_rows.h"

#include <algorithm>

#include "ui/grid/banded/band.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_table_view.h"

namespace grid {

namespace {

// Compares pointers one by one, so the cost grows with the list. Gives -1 for an item that is not
// in it, which callers use as "hidden" or "not here".
template <class T>
int IndexIn(const std::vector<T*>& list, const T* item) {
    auto found = std::find(list.begin(), list.end(), item);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Does nothing for a band without a view or while the view is being destroyed. Only MoveColumn
// calls it, so code that edits rows directly has to refresh the view's items itself.
void RefreshViewItems(TcxGridBand* band) {
    if (TcxGridBandedTableView* view = band->GridView(); view && !view->IsDestroying())
        view->RefreshBandedVisibleItems();
}

}  // namespace

// --- Row ---------------------------------------------------------------------------------

int TcxGridBandRow::Index() const { return rows_->IndexOf(this); }

int TcxGridBandRow::VisibleIndex() const { return rows_->VisibleIndexOf(this); }

bool TcxGridBandRow::IsLast() const {
    const int index = VisibleIndex();
    // The test for index >= 0 matters when no row is visible: a hidden row's index of -1 would
    // otherwise equal VisibleCount() - 1.
    return index >= 0 && index == rows_->VisibleCount() - 1;
}

int TcxGridBandRow::LineCount() const {
    // Starting at 1 gives a row without columns one line of height; such a row counts as visible
    // and so adds to the band's height.
    int result = 1;
    for (TcxGridBandedColumn* column : visibleColumns_) result = std::max(result, column->Position()->LineCount());
    return result;
}

// A hidden row has visible index -1 and gets offset 0, the same as the first visible row.
int TcxGridBandRow::LineOffset() const { return rows_->LineOffset(VisibleIndex()); }

int TcxGridBandRow::Width() const {
    int result = 0;
    for (TcxGridBandedColumn* column : visibleColumns_) result += column->Width();
    return result;
}

int TcxGridBandRow::IndexOf(const TcxGridBandedColumn* column) const { return IndexIn(columns_, column); }

// Does not take the column out of a row that already holds it, so the caller must do that first.
// An index of -1 is clamped to the front, not the end.
void TcxGridBandRow::Insert(int index, TcxGridBandedColumn* column) {
    index = std::clamp(index, 0, Count());
    columns_.insert(columns_.begin() + index, column);
    column->Position()->SetRowLink(this);
    RefreshVisible();
}

void TcxGridBandRow::Move(int from, int to) {
    if (from < 0 || from >= Count()) return;
    // The target is the place the column has after the move: in A B C D, moving 0 to 2 gives B C A
    // D.
    to = std::clamp(to, 0, Count() - 1);
    if (from == to) return;
    TcxGridBandedColumn* column = columns_[static_cast<std::size_t>(from)];
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + to, column);
    RefreshVisible();
}

void TcxGridBandRow::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    TcxGridBandedColumn* column = columns_[static_cast<std::size_t>(index)];
    // The column's link and visible index are reset first, because the row it points to may be
    // freed just below.
    column->Position()->SetRowLink(nullptr);
    column->Position()->SetVisibleColIndex(-1);
    columns_.erase(columns_.begin() + index);
    // FreeRow destroys this object, so no member may be touched after that call. Callers must not
    // use the row either once its last column is gone.
    if (columns_.empty())
        rows_->FreeRow(this);
    else
        RefreshVisible();
}

void TcxGridBandRow::RefreshVisible() {
    visibleColumns_.clear();
    for (TcxGridBandedColumn* column : columns_)
        if (column->IsVisibleNow()) {
            // The count before the push is the column's visible place: with A, a hidden B and C,
            // the indexes become 0, -1 and 1.
            column->Position()->SetVisibleColIndex(VisibleCount());
            visibleColumns_.push_back(column);
        } else
            column->Position()->SetVisibleColIndex(-1);
    // Whether the row itself shows depends on its visible count, so the list of visible rows is
    // rebuilt as well.
    rows_->RefreshVisible();
}

void TcxGridBandRow::FitToContent(bool checkSizing, bool fireEvents) {
    // Walks a copy, so a refresh of visibleColumns_ set off by a width change cannot break the
    // loop.
    for (TcxGridBandedColumn* column : std::vector<TcxGridBandedColumn*>(visibleColumns_))
        column->ApplyFitWidth(checkSizing, fireEvents);
}

// --- Rows --------------------------------------------------------------------------------

TcxGridBandRows::~TcxGridBandRows() {
    // The rows do not own their columns, which may live on, so each one is cut loose before the
    // rows go.
    for (auto& row : rows_)
        for (int i = 0; i < row->Count(); ++i) {
            row->Items(i)->Position()->SetRowLink(nullptr);
            row->Items(i)->Position()->SetVisibleColIndex(-1);
        }
}

int TcxGridBandRows::IndexOf(const TcxGridBandRow* row) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].get() == row) return static_cast<int>(i);
    return -1;
}

int TcxGridBandRows::VisibleIndexOf(const TcxGridBandRow* row) const { return IndexIn(visibleRows_, row); }

int TcxGridBandRows::LineCount() const {
    int result = 0;
    for (TcxGridBandRow* row : visibleRows_) result += row->LineCount();
    return result;
}

int TcxGridBandRows::TotalWidth() const {
    int result = 0;
    for (TcxGridBandRow* row : visibleRows_) result += row->Width();
    return result;
}

int TcxGridBandRows::LineOffset(int visibleRowIndex) const {
    int result = 0;
    // An index past the end gives the height of all visible rows, and -1 gives 0.
    for (int i = 0; i < visibleRowIndex && i < VisibleCount(); ++i) result += visibleRows_[static_cast<std::size_t>(i)]->LineCount();
    return result;
}

int TcxGridBandRows::RowAtLine(int line) const {
    if (line < 0) return -1;
    int start = 0;
    for (int i = 0; i < VisibleCount(); ++i) {
        start += visibleRows_[static_cast<std::size_t>(i)]->LineCount();
        if (line < start) return i;
    }
    return -1;
}

void TcxGridBandRows::SetCount(int count) {
    count = std::max(count, 0);
    while (Count() < count) rows_.push_back(std::make_unique<TcxGridBandRow>(this));
    // Shrinking drops rows from the end. Their columns are detached, not deleted, and are left in
    // no row.
    while (Count() > count) {
        TcxGridBandRow* row = rows_.back().get();
        for (int i = 0; i < row->Count(); ++i) {
            row->Items(i)->Position()->SetRowLink(nullptr);
            row->Items(i)->Position()->SetVisibleColIndex(-1);
        }
        rows_.pop_back();
    }
    // Needed after shrinking too, since visibleRows_ holds bare pointers that may name rows just
    // destroyed.
    RefreshVisible();
}

TcxGridBandRow* TcxGridBandRows::Insert(int index) {
    index = std::clamp(index, 0, Count());
    rows_.insert(rows_.begin() + index, std::make_unique<TcxGridBandRow>(this));
    RefreshVisible();
    return rows_[static_cast<std::size_t>(index)].get();
}

void TcxGridBandRows::FitToContent(bool checkSizing, bool fireEvents) {
    // A copy again, as fitting a column may cause visibleRows_ to be rebuilt.
    for (TcxGridBandRow* row : std::vector<TcxGridBandRow*>(visibleRows_)) row->FitToContent(checkSizing, fireEvents);
}

void TcxGridBandRows::MoveColumn(TcxGridBandedColumn* column, int row, int col) {
    TcxGridBandedColumnPosition* position = column->Position();
    // Both indexes are read before any change, because Delete clears the column's link to its row.
    const int row0 = position->RowIndex();
    const int col0 = position->ColIndex();
    if (row != row0) {
        if (row0 != -1) {
            const int countBefore = Count();
            Items(row0)->Delete(col0);
            // Taking out the last column frees its row and shifts the later ones down. Moving the
            // sole column of row 0 to row 2 of three leaves two rows, so the target becomes 1,
            // which is the same row as before.
            if (Count() < countBefore && row0 < row) --row;
        }
        if (row != -1) {
            // A row beyond the end is cut to Count(), so at most one new row is added however
            // large the number.
            row = std::min(row, Count());
            if (row == Count()) rows_.push_back(std::make_unique<TcxGridBandRow>(this));
            TcxGridBandRow* target = Items(row);
            if (col == -1) col = target->Count();
            target->Insert(col, column);
        }
    } else if (row0 != -1 && col != col0) {
        TcxGridBandRow* current = Items(row0);
        if (col0 == -1)
            current->Insert(col, column);
        else if (col == -1)
            current->Delete(col0);
        else
            current->Move(col0, col);
    }
    // Runs on every path, even when nothing moved. The band's visible rows are rebuilt before the
    // view is told to refresh its items.
    RefreshVisible();
    RefreshViewItems(band_);
}

void TcxGridBandRows::RefreshVisible() {
    visibleRows_.clear();
    // A row with no columns counts as visible, while one whose columns are all hidden does not.
    for (auto& row : rows_)
        if (row->VisibleCount() > 0 || row->Count() == 0) visibleRows_.push_back(row.get());
}

void TcxGridBandRows::FreeRow(TcxGridBandRow* row) {
    const int index = IndexOf(row);
    if (index < 0) return;
    // Destroys the row and leaves its pointer in visibleRows_ until the refresh on the next line,
    // so nothing may read that list in between.
    rows_.erase(rows_.begin() + index);
    RefreshVisible();
}

}  // namespace grid
