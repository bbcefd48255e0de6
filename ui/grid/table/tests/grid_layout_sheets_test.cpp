// Sheets of the table view, one grid per look (Standard, Flat, UltraFlat,
// Office 11), written to the build tree to be looked at: the stops table
// with fares and its indicator, the distance grid with its footer, and a
// view without data.
#include <gtest/gtest.h>

#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/table/tests/grid_layout_support.h"

namespace grid::testing {
namespace {

constexpr foundation::TcxLookAndFeelKind kLooks[] = {foundation::lfStandard, foundation::lfFlat,
                                                     foundation::lfUltraFlat, foundation::lfOffice11};

using GridLayoutSheetTest = GridLayoutTest;

TEST_F(GridLayoutSheetTest, TheRouteGridsInEveryLook) {
    form->SetClientSize(1000, 720);
    grid->SetVisible(false);
    const std::vector<std::string> names{"Автовокзал", "ул. Ленина", "Рынок", "Школа № 5", "Больница",
                                         "Завод «Прогресс»", "Конечная"};
    for (int i = 0; i < 4; ++i) {
        const int left = 5 + (i % 2) * 500, top = 5 + (i / 2) * 355;
        TcxGridTableView* stops = StopsTable(names, NewGrid(left, top, 320, 190, kLooks[i]));
        stops->OptionsView()->SetIndicator(true);
        stops->ColumnAt(1)->SetSortOrder(data::TcxDataSortOrder::soAscending);
        stops->TableViewData()->Records(2)->SetFocused(true);
        Settle(stops);

        TcxGridTableView* distances = DistanceGrid(4, NewGrid(left, top + 195, 250, 150, kLooks[i]));
        Settle(distances);

        TcxGridTableView* empty = NewTableView(NewGrid(left + 325, top, 160, 120, kLooks[i]));
        AddTextColumn(empty, "String", "Маршрут", 100);
        Settle(empty);
    }
    Pump();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_table_looks.png")));
}

}  // namespace
}  // namespace grid::testing
