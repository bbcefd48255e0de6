// What the route printout reads of a grid: its size, column captions and
// widths, and the text every cell shows. The grids of the route editors
// answer it; for a fare matrix column 0 holds the row labels ("от 1").
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace grid {
class TcxGridTableView;
}

namespace app {

class TPrintGrid {
public:
    virtual ~TPrintGrid() = default;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual std::string ColumnCaption(int column) const = 0;
    // In pixels.
    virtual int ColumnWidth(int column) const = 0;
    virtual std::string DisplayText(int row, int column) const = 0;
};

// A grid view of a route window as it shows itself: its records, its
// columns in their order, and each cell's text as the column's editor
// formats it ("2,68р").
class TViewPrintGrid : public TPrintGrid {
public:
    explicit TViewPrintGrid(grid::TcxGridTableView* view) : view_(view) {}
    int RowCount() const override;
    int ColumnCount() const override;
    std::string ColumnCaption(int column) const override;
    int ColumnWidth(int column) const override;
    std::string DisplayText(int row, int column) const override;

private:
    grid::TcxGridTableView* view_;
    // By column item, the text each amount of a money column and each
    // stored text of a text column is shown as.
    mutable std::vector<std::unordered_map<std::int64_t, std::string>> money_;
    mutable std::vector<std::unordered_map<std::string, std::string>> texts_;
};

}  // namespace app
