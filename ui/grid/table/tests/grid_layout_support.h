// The layout tests' fixture: table views of the grid's top level built as
// the route windows build them (stops with fares, distances with a footer,
// a route list with its indicator), laid out and painted on the virtual
// screen.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/variant.h"
#include "ui/grid/data/tests/table_view_test_support.h"
#include "ui/grid/table/column_headers.h"
#include "ui/grid/table/data_rows.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_footer.h"
#include "ui/grid/table/grid_indicator.h"
#include "ui/grid/table/grid_rows.h"
#include "ui/grid/table/grid_table_painter.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"

namespace grid::testing {

class GridLayoutTest : public TableViewTest {
protected:
    TcxGridTableView* NewTableView(TcxGrid* target = nullptr);
    TcxGridColumn* AddTextColumn(TcxGridTableView* view, const std::string& valueType, const std::string& caption,
                                 int width);
    // Stops: "№", "Название", "Км", "Тариф" (currency) over the names.
    TcxGridTableView* StopsTable(const std::vector<std::string>& names, TcxGrid* target = nullptr);
    // Names and kilometres with a footer: a text under the names, the sum
    // under the kilometres.
    TcxGridTableView* DistanceGrid(int rows, TcxGrid* target = nullptr);
    void Settle(TcxGridTableView* view);
    // Stops ready for typing: "№" never focused, the grid focused on the
    // name of the first stop.
    void FocusFirstName(TcxGridTableView* view);
    TcxGridTableViewInfo* Info(TcxGridTableView* view) {
        return static_cast<TcxGridTableViewInfo*>(view->ViewInfo());
    }
    TcxGridRowsViewInfo* Rows(TcxGridTableView* view) { return Info(view)->RowsViewInfo(); }
    TcxGridDataRowViewInfo* Row(TcxGridTableView* view, int index) {
        return dynamic_cast<TcxGridDataRowViewInfo*>(Rows(view)->ExistingItem(index));
    }
    TcxGrid* NewGrid(int left, int top, int width, int height, foundation::TcxLookAndFeelKind kind);
    // The screen shows what a whole paint over the same layout shows (a
    // paint depends on nothing a former one left on the screen), and what
    // a new layout shows (no cell keeps its editor's layout).
    void ExpectWhatAWholeLayoutShows(TcxGridTableView* view, const std::string& what);
    // What a record's row holds: each cell's parameters, and its editor's
    // colours and selected text.
    std::vector<std::string> Held(TcxGridTableView* view, int row);
    std::vector<std::string> HeldBy(TcxGridTableView* view, TcxCustomGridRecord* record);
};

}  // namespace grid::testing
