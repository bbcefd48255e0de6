// Focus order through the bands.
#include "ui/grid/banded/banded_navigation.h"

#include <algorithm>

#include "ui/grid/banded/band_rows.h"
#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/bands.h"

namespace grid {

namespace {

// The row in the next band holding the line where `row` starts; after the
// last band, the next row of the first band (and then of the bands after
// it). Null at the end of the record.
TcxGridBandRow* NextRow(TcxGridBands* bands, TcxGridBand*& band, TcxGridBandRow* row, int limit) {
    const int r = row->VisibleIndex();
    const int line = r < 0 ? 0 : row->LineOffset();
    const int rowCount = bands->VisibleRowCount();
    int rowIndex = r;
    bool wrapped = false;
    TcxGridBand* current = band;
    for (int step = 0; step < limit; ++step) {
        const int leaf = current->VisibleLeafIndex() + 1;
        if (leaf >= bands->VisibleLeafCount()) {
            current = bands->FirstVisibleLeafWithRows();
            rowIndex = r + 1;
            wrapped = true;
        } else {
            current = bands->VisibleLeaf(leaf);
            if (!wrapped) rowIndex = current->Rows()->RowAtLine(line);
        }
        if (!current || (current == bands->FirstVisibleLeafWithRows() && rowIndex >= rowCount)) return nullptr;
        if (rowIndex >= 0 && rowIndex < current->Rows()->VisibleCount()) {
            band = current;
            return current->Rows()->VisibleItems(rowIndex);
        }
    }
    return nullptr;
}

// The record's columns in focus order: from the first row of the first
// band, each row left to right, on to the row covering the same line in
// the next band, after the last band the next row of the first; until the
// end or a column comes again. Rows without a visible column are passed
// over; every row of every band is tried at most once per wrap.
std::vector<TcxGridBandedColumn*> NavigationOrder(TcxGridBands* bands) {
    std::vector<TcxGridBandedColumn*> order;
    TcxGridBand* band = bands->FirstVisibleLeafWithRows();
    if (!band) return order;
    TcxGridBandRow* row = band->Rows()->FirstVisible();
    const int limit = (bands->VisibleLeafCount() + 1) * (bands->VisibleRowCount() + 2);
    for (int step = 0; row && step < limit; ++step) {
        for (int c = 0; c < row->VisibleCount(); ++c) {
            TcxGridBandedColumn* column = row->VisibleItems(c);
            if (std::find(order.begin(), order.end(), column) != order.end()) return order;
            order.push_back(column);
        }
        row = NextRow(bands, band, row, limit);
    }
    return order;
}

}  // namespace

// Backwards runs the same order in reverse, so that Shift+Tab reaches
// every cell Tab reaches.
TcxGridBandedColumn* NextNavigationColumn(TcxGridBands* bands, TcxGridBandedColumn* current, bool forward) {
    const std::vector<TcxGridBandedColumn*> order = NavigationOrder(bands);
    if (order.empty()) return nullptr;
    if (!current) return forward ? order.front() : order.back();
    auto found = std::find(order.begin(), order.end(), current);
    if (found == order.end()) return nullptr;
    if (forward) return found + 1 == order.end() ? nullptr : *(found + 1);
    return found == order.begin() ? nullptr : *(found - 1);
}

std::vector<TcxGridBandedColumn*> BuildNavigationList(TcxGridBands* bands, TcxGridBandedColumn* start,
                                                      bool forward) {
    std::vector<TcxGridBandedColumn*> list;
    if (start && !start->IsVisibleNow()) return list;
    std::vector<TcxGridBandedColumn*> order = NavigationOrder(bands);
    if (!forward) std::reverse(order.begin(), order.end());
    auto from = order.begin();
    if (start) {
        from = std::find(order.begin(), order.end(), start);
        if (from != order.end()) ++from;
    }
    list.assign(from, order.end());
    return list;
}

TcxGridBandedColumn* FindVerticalNeighbour(TcxGridBandedColumn* current, bool down, bool cycle,
                                           const std::function<bool(TcxGridBandedColumn*)>& canFocus) {
    if (!current || !current->Position()->Band() || !current->Position()->Row()) return nullptr;
    TcxGridBandRows* rows = current->Position()->Band()->Rows();
    const int place = std::max(current->Position()->VisibleColIndex(), 0);
    std::vector<TcxGridBandedColumn*> list;
    int at = -1;
    for (int i = 0; i < rows->VisibleCount(); ++i) {
        TcxGridBandRow* row = rows->VisibleItems(i);
        if (row->VisibleCount() == 0) continue;
        if (row == current->Position()->Row()) at = static_cast<int>(list.size());
        list.push_back(row->VisibleItems(std::min(place, row->VisibleCount() - 1)));
    }
    const int count = static_cast<int>(list.size());
    if (at < 0) return nullptr;
    for (int step = 1; step < count; ++step) {
        int index = down ? at + step : at - step;
        if (index < 0 || index >= count) {
            if (!cycle) return nullptr;
            index = (index % count + count) % count;
        }
        TcxGridBandedColumn* candidate = list[static_cast<std::size_t>(index)];
        if (candidate != current && canFocus(candidate)) return candidate;
    }
    return nullptr;
}

}  // namespace grid
