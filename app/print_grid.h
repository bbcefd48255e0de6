// What the route printout reads of a grid: its size, column captions and
// widths, and the text every cell shows. The grids of the route editors
// answer it; for a fare matrix column 0 holds the row labels ("от 1").
#pragma once

#include <string>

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

}  // namespace app
