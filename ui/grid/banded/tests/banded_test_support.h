// The fixture of the banded view's tests: a grid on a form showing a
// banded view, and the fare matrix the route windows build.
#pragma once

#include <string>
#include <vector>

#include "ui/grid/banded/banded_column.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/data/tests/table_view_test_support.h"

namespace grid::testing {

class BandedViewTest : public TableViewTest {
protected:
    // A banded view made in code, shown by the top level of the grid (the
    // fixture's by default).
    TcxGridBandedTableView* NewBandedView(TcxGrid* target = nullptr);
    // Bands of the captions, all roots.
    std::vector<TcxGridBand*> AddBands(TcxGridBandedTableView* view, const std::vector<std::string>& captions);
    // The fare matrix of a route window for `stops` stops: a left-fixed
    // band with the label column, the money columns in the second band.
    TcxGridBandedTableView* FareMatrix(int stops, TcxGrid* target = nullptr);
    // The captions of the view's visible columns in visible order.
    static std::string VisibleCaptions(TcxGridBandedTableView* view);
    // The captions of a band list, comma separated.
    static std::string Captions(const std::vector<TcxGridBand*>& bands);
};

}  // namespace grid::testing
