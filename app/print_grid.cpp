// The route editors' grid views read for printing.
#include "app/print_grid.h"

#include "ui/data/controller/data_controller.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_view.h"

namespace app {

int TViewPrintGrid::RowCount() const { return view_->DataController()->RecordCount(); }

int TViewPrintGrid::ColumnCount() const { return view_->ColumnTotal(); }

std::string TViewPrintGrid::ColumnCaption(int column) const { return view_->ColumnAt(column)->Caption(); }

int TViewPrintGrid::ColumnWidth(int column) const { return view_->ColumnAt(column)->Width(); }

std::string TViewPrintGrid::DisplayText(int row, int column) const {
    return view_->GridDataController()->GetDisplayText(row, view_->ColumnAt(column)->Index());
}

}  // namespace app
