// The rows and columns of a dock site.
#include "ui/bars/windows/dock_rows.h"

#include <algorithm>

#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars {

// A dock row keeps two lists: the bars assigned to it, which it does not own, and the columns,
// which it creates and deletes. AddBar gives a bar a column only if its window is really docked at
// this site, so there can be fewer columns than bars. RemoveBar undoes both and may free the row
// itself. Adding or deleting a column ends in UpdateOneOnRow, which passes the new situation to
// the bars.
void TdxDockCol::StorePosition() {
    if (window_) position_ = {window_->Left(), window_->Top()};
}

TdxDockRow::~TdxDockRow() {
    while (!columns_.empty()) {
        delete columns_.back();
        columns_.pop_back();
    }
    // A bar whose row record points elsewhere would never take itself out:
    // each bar is told once and the list is cleared whatever it did.
    const std::vector<TdxBar*> bars = std::move(bars_);
    // With the list already empty, a RemoveBar call arriving during the loop finds nothing and
    // returns before it could delete this row a second time.
    bars_.clear();
    for (TdxBar* bar : bars)
        if (bar->DockRow() == this) bar->RemoveFromDockRow();
}

TdxDockCol* TdxDockRow::AddColumn(TdxBarControl* window) {
    auto* column = new TdxDockCol(this, window);
    columns_.push_back(column);
    UpdateOneOnRow();
    return column;
}

TdxDockCol* TdxDockRow::InsertColumn(int index, TdxBarControl* window) {
    auto* column = new TdxDockCol(this, window);
    // With three columns, index 7 becomes 3 and appends, and -2 becomes 0.
    index = std::clamp(index, 0, ColumnCount());
    columns_.insert(columns_.begin() + index, column);
    UpdateOneOnRow();
    return column;
}

void TdxDockRow::RemoveColumnOfWindow(TdxBarControl* window) {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i]->BarControl() == window) {
            DeleteColumn(static_cast<int>(i));
            return;
        }
}

void TdxDockRow::DeleteColumn(int index) {
    if (index < 0 || index >= ColumnCount()) return;
    delete columns_[static_cast<std::size_t>(index)];
    columns_.erase(columns_.begin() + index);
    // Going from two columns to one sets the remaining bar's flag to true. The bar of the deleted
    // column is no longer reached and keeps its last value.
    UpdateOneOnRow();
}

int TdxDockRow::IndexOfColumn(const TdxDockCol* column) const {
    const auto found = std::find(columns_.begin(), columns_.end(), column);
    return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

TdxDockCol* TdxDockRow::ColumnOfWindow(const TdxBarControl* window) const {
    for (TdxDockCol* column : columns_)
        if (column->BarControl() == window) return column;
    return nullptr;
}

void TdxDockRow::AddBar(TdxBar* bar) {
    if (!bar) return;
    bars_.push_back(bar);
    auto* window = dynamic_cast<TdxBarControl*>(RealBarControl(bar->Control()));
    // The new bar is already counted, so a row with two bars and two columns compares 2 < 3 and
    // may grow. A window that already has a column gets no second one.
    if (ColumnCount() < BarCount() && window && bar->RealDockControl() == site_ && !ColumnOfWindow(window)) {
        TdxDockCol* column = AddColumn(window);
        // The position comes from the bar's stored docking place, not from where the window is
        // now.
        column->SetPosition({bar->DockedLeft(), bar->DockedTop()});
    }
}

void TdxDockRow::RemoveBar(TdxBar* bar, bool freeWhenEmpty) {
    const auto found = std::find(bars_.begin(), bars_.end(), bar);
    if (found == bars_.end()) return;
    bars_.erase(found);
    if (auto* window = dynamic_cast<TdxBarControl*>(RealBarControl(bar->Control()))) RemoveColumnOfWindow(window);
    if (bars_.empty() && freeWhenEmpty) {
        // The site drops the row while it still exists. After the delete no member may be touched,
        // and callers passing freeWhenEmpty must not use the row again.
        BarSeams().RemoveRow(site_, this);
        delete this;
    }
}

bool TdxDockRow::HasDockedWindow() const {
    for (TdxBar* bar : bars_) {
        auto* window = dynamic_cast<TdxBarControl*>(RealBarControl(bar->Control()));
        if (window && window->DockingStyle() != dsNone) return true;
    }
    return false;
}

void TdxDockRow::UpdateOneOnRow() {
    // Columns are counted, not bars, so a bar without a docked window does not stop another from
    // being alone.
    const bool alone = columns_.size() == 1;
    for (TdxDockCol* column : columns_)
        if (column->BarControl() && column->BarControl()->Bar()) column->BarControl()->Bar()->SetOneOnRow(alone);
}

}  // namespace bars
