// The rows of a dock site: each row keeps the bars assigned to it and one
// column per bar window docked in it. Every change of the columns keeps the
// bars' OneOnRow true exactly while the row has a single column.
#pragma once

#include <vector>

#include "platform/base/geometry.h"
#include "ui/bars/core/bar_types.h"

namespace bars {

class TdxBarControl;
class TdxDockRow;

class TdxDockCol {
public:
    TdxDockCol(TdxDockRow* row, TdxBarControl* window) : row_(row), window_(window) {}
    TdxDockRow* Row() const { return row_; }
    TdxBarControl* BarControl() const { return window_; }
    const platform::TPoint& Position() const { return position_; }
    void SetPosition(platform::TPoint position) { position_ = position; }
    // The window's left and top as they are now.
    void StorePosition();

private:
    TdxDockRow* row_;
    TdxBarControl* window_;
    platform::TPoint position_{};
};

class TdxDockRow {
public:
    explicit TdxDockRow(TdxDockControl* site) : site_(site) {}
    // Frees the columns, then tells each bar still in the row (once) to
    // leave it, and forgets them all.
    ~TdxDockRow();
    TdxDockRow(const TdxDockRow&) = delete;
    TdxDockRow& operator=(const TdxDockRow&) = delete;

    TdxDockControl* DockControl() const { return site_; }
    TdxDockCol* AddColumn(TdxBarControl* window);
    // A new column at `index` (at the end past the last).
    TdxDockCol* InsertColumn(int index, TdxBarControl* window);
    void RemoveColumnOfWindow(TdxBarControl* window);
    void DeleteColumn(int index);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TdxDockCol* Columns(int index) const { return columns_[static_cast<std::size_t>(index)]; }
    int IndexOfColumn(const TdxDockCol* column) const;
    TdxDockCol* ColumnOfWindow(const TdxBarControl* window) const;

    int BarCount() const { return static_cast<int>(bars_.size()); }
    TdxBar* Bars(int index) const { return bars_[static_cast<std::size_t>(index)]; }
    void AddBar(TdxBar* bar);
    // The bar and its window's column leave the row; with `freeWhenEmpty`
    // an empty row leaves its site (through `freeRow`) and is freed.
    void RemoveBar(TdxBar* bar, bool freeWhenEmpty);
    bool HasDockedWindow() const;
    void UpdateOneOnRow();

private:
    TdxDockControl* site_;
    std::vector<TdxDockCol*> columns_;
    std::vector<TdxBar*> bars_;
};

}  // namespace bars
