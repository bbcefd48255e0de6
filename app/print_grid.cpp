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
    if (item >= 0 && !shown->HasDataTextHandler() && !shown->HasPropertiesHandler()) {
        const platform::Variant value = data->GetValue(row, item);
        const auto shownAs = [&](auto& byItem, auto&& key) -> const std::string& {
            if (byItem.size() <= static_cast<std::size_t>(item)) byItem.resize(static_cast<std::size_t>(item) + 1);
            auto [known, added] = byItem[static_cast<std::size_t>(item)].try_emplace(key);
            if (added) known->second = data->GetDisplayText(row, item);
            return known->second;
        };
        if (value.VarType() == platform::varCurrency) return shownAs(money_, value.ToCurrency());
        if (const std::string* text = value.StringData()) return shownAs(texts_, *text);
    }
    return data->GetDisplayText(row, item);
}

}  // namespace app
