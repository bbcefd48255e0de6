// Sheets of the table view, one grid per look (Standard, Flat, UltraFlat,
// Office 11), written to the build tree to be looked at: the stops table
// with fares and its indicator, the distance grid with its footer, a view
// without data; grouped rows with the group-by box, merged cells, the
// filter and new-item rows, preview lines, rows without columns under a filter bar;
// header glyphs, the filter bar with its drop-down button, the navigator
// beside the horizontal scroll bar.
#include <gtest/gtest.h>

#include <utility>

#include "platform/forms/bitmap.h"
#include "ui/data/rows/data_filter_criteria.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/table/view_filtering.h"

namespace grid::testing {
namespace {

constexpr foundation::TcxLookAndFeelKind kLooks[] = {foundation::lfStandard, foundation::lfFlat,
                                                     foundation::lfUltraFlat, foundation::lfOffice11};

using platform::Variant;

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
        empty->OptionsView()->SetGroupByBox(false);
        empty->OptionsView()->SetNavigator(true);
        Settle(empty);
    }
    Pump();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_table_looks.png")));
}

TEST_F(GridLayoutSheetTest, RowsAndTheGroupByBoxInEveryLook) {
    form->SetClientSize(1000, 760);
    grid->SetVisible(false);
    const std::vector<std::string> names{"Рынок", "Рынок", "Рынок", "Школа № 5", "Больница", "Конечная"};
    for (int i = 0; i < 4; ++i) {
        const int left = 5 + (i % 2) * 500, top = 5 + (i / 2) * 375;
        // Grouped by the stop, with its box and an Office 11 look of the
        // group rows in the Office 11 sheet.
        TcxGridTableView* grouped = StopsTable(names, NewGrid(left, top, 330, 175, kLooks[i]));
        grouped->OptionsView()->SetGroupByBox(true);
        grouped->OptionsView()->SetIndicator(true);
        if (kLooks[i] == foundation::lfOffice11) grouped->OptionsView()->SetGroupRowStyle(grsOffice11);
        grouped->ColumnAt(1)->SetGroupIndex(0);
        grouped->ColumnAt(0)->SetGroupIndex(1);
        grouped->TableViewData()->ExpandAll(true);
        Settle(grouped);

        // Merged equal names under the filter row (its info text in the
        // first two looks, a condition typed in the others) and the new-item
        // row.
        TcxGridTableView* merged = StopsTable(names, NewGrid(left, top + 180, 330, 190, kLooks[i]));
        merged->ColumnAt(1)->Options()->SetCellMerging(true);
        merged->FilterRow()->SetVisible(true);
        if (i >= 2) {
            data::TcxDataFilterCriteria& typed = merged->GridDataController()->Filter();
            typed.AddCondition(typed.TopGroup(), merged->ColumnAt(1), "%н%", Variant(std::string("%н%")),
                               data::foLike);
            typed.SetActive(true);
        }
        merged->NewItemRow()->SetVisible(true);
        merged->TableViewData()->Records(4)->SetFocused(true);
        merged->ColumnAt(1)->SetItemFocused(true);
        Settle(merged);

        TcxGridTableView* preview = StopsTable({"Рынок", "Школа № 5"}, NewGrid(left + 335, top, 160, 175, kLooks[i]));
        TcxGridColumn* note = AddTextColumn(preview, "String", "Примечание", 100);
        preview->DataController()->SetValue(0, 4, Variant("Остановка по требованию, у рынка"));
        preview->DataController()->SetValue(1, 4, Variant("Конечная для рейса 12"));
        preview->Preview()->SetColumn(note);
        preview->Preview()->SetVisible(true);
        preview->OptionsView()->SetColumnAutoWidth(true);
        Settle(preview);

        TcxGridTableView* filler = StopsTable({"Рынок", "Школа"}, NewGrid(left + 335, top + 180, 160, 120, kLooks[i]));
        data::TcxDataFilterCriteria& filter = filler->GridDataController()->Filter();
        filter.AddCondition(filter.TopGroup(), filler->ColumnAt(1), "Рынок", Variant(std::string("Рынок")),
                            data::foEqual);
        filter.SetActive(i % 2 == 0);
        for (int c = 0; c < filler->ColumnTotal(); ++c) filler->ColumnAt(c)->SetVisible(false);
        filler->OptionsView()->SetColumnAutoWidth(true);
        Settle(filler);
    }
    Pump();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_table_rows.png")));
}


TEST_F(GridLayoutSheetTest, HeaderGlyphsTheNavigatorAndTheFilterBarInEveryLook) {
    form->SetClientSize(1000, 760);
    grid->SetVisible(false);
    // A navy square with a yellow middle; the corner's colour is drawn
    // transparent.
    platform::TBitmap glyph;
    glyph.SetSize(12, 12);
    const std::pair<platform::TColor, platform::TRect> fills[] = {
        {platform::clFuchsia, {0, 0, 12, 12}}, {platform::clNavy, {1, 1, 11, 11}}, {platform::clYellow, {4, 4, 8, 8}}};
    for (const auto& [color, r] : fills) {
        glyph.Canvas()->Brush()->SetColor(color);
        glyph.Canvas()->FillRect(r);
    }
    const std::vector<std::string> names{"Автовокзал", "ул. Ленина", "Рынок", "Школа № 5", "Больница"};
    for (int i = 0; i < 4; ++i) {
        const int left = 5 + (i % 2) * 500, top = 5 + (i / 2) * 380;
        // Glyphs centred with the caption, right before a sort mark and a
        // filter button, and left.
        TcxGridTableView* glyphs = StopsTable(names, NewGrid(left, top, 320, 115, kLooks[i]));
        const platform::TAlignment places[] = {platform::taCenter, platform::taRightJustify, platform::taLeftJustify};
        for (int c = 0; c < 3; ++c) {
            glyphs->ColumnAt(c)->SetHeaderGlyph(&glyph);
            glyphs->ColumnAt(c)->SetHeaderGlyphAlignmentHorz(places[c]);
        }
        glyphs->ColumnAt(0)->SetWidth(60);
        glyphs->ColumnAt(1)->SetSortOrder(data::TcxDataSortOrder::soAscending);
        glyphs->OptionsView()->SetShowColumnFilterButtons(sfbAlways);
        Settle(glyphs);

        // A filter with a recent one to offer: the drop-down button after
        // the text; at the bottom in the first two looks, at the top in the
        // others.
        TcxGridTableView* filtered = StopsTable(names, NewGrid(left, top + 120, 320, 130, kLooks[i]));
        data::TcxDataFilterCriteria& filter = filtered->GridDataController()->Filter();
        filter.AddCondition(filter.TopGroup(), filtered->ColumnAt(1), "Рынок", Variant(std::string("Рынок")),
                            data::foNotEqual);
        filter.SetActive(true);
        filtered->Filtering()->AddCurrentFilterToMRU();
        if (i >= 2) filtered->FilterBox()->SetPosition(fpTop);
        Settle(filtered);

        // Columns wider than the grid: the navigator beside the scroll bar.
        TcxGridTableView* navigated = StopsTable(names, NewGrid(left, top + 255, 490, 120, kLooks[i]));
        navigated->OptionsView()->SetNavigator(true);
        navigated->OptionsView()->SetIndicator(true);
        navigated->ColumnAt(1)->SetWidth(400);
        navigated->TableViewData()->Records(1)->SetFocused(true);
        Settle(navigated);
    }
    Pump();
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_table_parts.png")));
}

}  // namespace
}  // namespace grid::testing
