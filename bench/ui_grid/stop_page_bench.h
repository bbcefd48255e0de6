// What the benches of a page of stops share: a million rows of five columns
// (a number, a Russian stop name, a fare, a distance and a date) in a grid
// sized to show a page of 40 rows.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>

#include "bench/ui_grid/grid_bench_setup.h"
#include "platform/base/currency.h"
#include "platform/forms/application.h"
#include "platform/rtl/datetext.h"
#include "ui/data/controller/data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/grid_table_view_info.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/view/grid_site.h"

namespace grid_bench {

constexpr int kStopRows = 1000000, kStopColumns = 5, kStopPageRows = 40, kStopColumnWidth = 120;
inline const char* const kStopStems[] = {"Заводская", "Садовая", "Вокзал",    "Больница", "Новоселки", "Сосновка",
                                         "Школа",     "Рынок",   "Березовая", "Почта",    "Гагарина",  "Дуброво"};

inline int StopNumberOf(int row) { return static_cast<int>(std::int64_t{row} * 7919 % kStopRows); }
inline std::string StopNameOf(int row) {
    const int n = StopNumberOf(row);
    return std::string(kStopStems[n % std::size(kStopStems)]) + " " + std::to_string(n % 997);
}
// Kopecks.
inline int FareOf(int row) { return 268 + StopNumberOf(row) % 5000; }
inline double DistanceOf(int row) { return (StopNumberOf(row) % 40000) * 0.25; }
inline int DayOf(int row) { return StopNumberOf(row) % 3650; }

// The five columns of the stops and their first `rows` rows.
inline void FillStops(TableOnForm& page, int rows) {
    using platform::Variant;
    page.view->LockUpdates();
    page.view->OptionsView()->SetGroupByBox(false);
    const char* types[kStopColumns] = {"Integer", "String", "Currency", "Float", "DateTime"};
    const char* captions[kStopColumns] = {"№", "Название", "Тариф", "Км", "Дата"};
    for (int c = 0; c < kStopColumns; ++c) {
        grid::TcxGridColumn* column = page.view->AddColumn();
        column->DataBinding()->SetValueType(types[c]);
        column->SetCaption(captions[c]);
        column->SetWidth(kStopColumnWidth);
    }
    data::TcxCustomDataController* data = page.view->DataController();
    data->SetRecordCount(rows);
    const platform::TDateTime first = platform::EncodeDate(2020, 1, 1);
    for (int r = 0; r < rows; ++r) {
        data->SetValue(r, 0, Variant(StopNumberOf(r)));
        data->SetValue(r, 1, Variant(StopNameOf(r)));
        data->SetValue(r, 2, Variant::FromCurrency(platform::Currency{FareOf(r)} * 100));
        data->SetValue(r, 3, Variant(DistanceOf(r)));
        data->SetValue(r, 4, Variant::FromDate(first + DayOf(r)));
    }
    page.view->UnlockUpdates();
}

// The grid of a page's size over every row.
struct StopPage : TableOnForm {
    StopPage() {
        FillStops(*this, kStopRows);
        control->SetBounds(0, 0, kStopColumns * kStopColumnWidth + 30, 900);
        form.SetClientSize(kStopColumns * kStopColumnWidth + 40, 910);
        form.Show();
        Settle();
        control->SetBounds(0, 0, kStopColumns * kStopColumnWidth + 30, Info()->GetHeightForRowCount(kStopPageRows) + 4);
        Settle();
    }
};

}  // namespace grid_bench
