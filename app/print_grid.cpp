// The route editors' grid views read for printing.
#include "app/print_grid.h"

#include "platform/rtl/variant.h"
#include "ui/data/controller/data_controller.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_view.h"

namespace app {

int TViewPrintGrid::RowCount() const { return view_->DataController()->RecordCount(); }

int TViewPrintGrid::ColumnCount() const { return view_->ColumnTotal(); }

std::string TViewPrintGrid::ColumnCaption(int column) const { return view_->ColumnAt(column)->Caption(); }

int TViewPrintGrid::ColumnWidth(int column) const { return view_->ColumnAt(column)->Width(); }

// Fares repeat all over a matrix, and its row labels in every table of it:
// each amount or text of a column is formatted once, unless a handler of
// the column gives the text or its editor.
std::string TViewPrintGrid::DisplayText(int row, int column) const {
    grid::TcxGridDataController* data = view_->GridDataController();
    grid::TcxGridColumn* shown = view_->ColumnAt(column);
    const int item = shown->Index();
    if (!shown->HasDataTextHandler() && !shown->HasPropertiesHandler()) {
        const platform::Variant value = data->GetValue(row, item);
        if (value.VarType() == platform::varCurrency) {
            auto [known, added] = money_.try_emplace({item, value.ToCurrency()});
            if (added) known->second = data->GetDisplayText(row, item);
            return known->second;
        }
        if (const std::string* text = value.StringData()) {
            auto [known, added] = texts_.try_emplace({item, *text});
            if (added) known->second = data->GetDisplayText(row, item);
            return known->second;
        }
    }
    return data->GetDisplayText(row, item);
}

}  // namespace app
