// The order in which the focus runs through the cells of a banded view's
// record: along a row, then to the row at the same line in the next band,
// and after the last band to the next row of the first band; and the
// column above or below in the same band. The banded controller moves the
// focus with these.
#pragma once

#include <functional>
#include <vector>

namespace grid {

class TcxGridBandedColumn;
class TcxGridBands;

// The column after (or before) `current`; from none, the first (last)
// column of the record. Null at the end. Rows without a visible column are
// passed over, the search ends within a bounded number of steps, and
// backwards is exactly forwards reversed.
TcxGridBandedColumn* NextNavigationColumn(TcxGridBands* bands, TcxGridBandedColumn* current, bool forward);

// The columns in navigation order after `start` (all from none) to the end
// of the record; empty when `start` is given but not visible.
std::vector<TcxGridBandedColumn*> BuildNavigationList(TcxGridBands* bands, TcxGridBandedColumn* start,
                                                      bool forward);

// The nearest column above or below `current` in its band that `canFocus`
// accepts: each row offers its column at `current`'s place in the row, or
// its last one when shorter. With `cycle` the search wraps. Null when none.
TcxGridBandedColumn* FindVerticalNeighbour(TcxGridBandedColumn* current, bool down, bool cycle,
                                           const std::function<bool(TcxGridBandedColumn*)>& canFocus);

}  // namespace grid
