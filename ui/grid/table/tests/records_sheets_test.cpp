// Sheets of the records area, one grid per look (Standard, Flat, UltraFlat,
// Office 11), written to the build tree to be looked at: plain, selected,
// focused and custom-drawn cells, the incremental-search mark, expand
// buttons, and the text of a view without data.
#include <gtest/gtest.h>

#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/tests/records_test_support.h"

namespace grid::testing {
namespace {

using platform::Variant;

using RecordsSheetTest = RecordsTest;

// Both arrays are read with the same index in the loop below, so their order must match, and each
// needs an entry for every pass of that loop.
constexpr foundation::TcxLookAndFeelKind kLooks[] = {foundation::lfStandard, foundation::lfFlat,
                                                     foundation::lfUltraFlat, foundation::lfOffice11};
const char* const kLookNames[] = {"Standard", "Flat", "UltraFlat", "Office 11"};

TEST_F(RecordsSheetTest, RecordsInEveryLook) {
    form->SetClientSize(760, 470);
    // The fixture's own grid would otherwise lie on the form together with the sheets.
    grid->SetVisible(false);
    for (int i = 0; i < 4; ++i) {
        // The sheets stand two by two: i = 3 gives left 385 and top 237. A width of 375 leaves a
        // gap of 5 pixels between neighbours.
        const int left = 5 + (i % 2) * 380, top = 5 + (i / 2) * 232;
        auto* target = new TcxGrid(form);
        target->SetParent(form);
        target->SetBounds(left, top, 375, 158);
        target->LookAndFeel()->SetNativeStyle(false);
        target->LookAndFeel()->SetKind(kLooks[i]);
        TRecordsTableView* view = NewRecordsView(target);
        // A row looks itself up in this list once, when it is made, so the list is filled before
        // the records are.
        static_cast<TTestRowsViewData*>(view->TableViewData())->expandableRows = {4, 5};
        TcxCustomGridTableItem* name = AddItem(view, "String", "Остановка", 130);
        AddItem(view, "Currency", "Тариф", 70);
        AddItem(view, "String", "Состояние", 140);
        // The third column says what each row demonstrates, so the texts must stay in step with
        // the record indexes used below. The first cell carries the name of the look and labels
        // the sheet.
        Fill(view, {{Variant(kLookNames[i]), Variant::FromCurrency(0), Variant("обычная")},
                    {Variant("Рынок"), Variant::FromCurrency(26800), Variant("выделена")},
                    {Variant("Школа"), Variant::FromCurrency(123450), Variant("в фокусе, поиск \"Шк\"")},
                    {Variant("Больница"), Variant::FromCurrency(5000), Variant("своя отрисовка")},
                    {Variant("Завод"), Variant::FromCurrency(7000), Variant("свёрнута")},
                    {Variant("Вокзал"), Variant::FromCurrency(8000), Variant("развёрнута")},
                    {Variant("Конечная"), Variant::FromCurrency(9000), Variant("обычная")}});
        view->TableOptionsSelection()->SetCellSelect(true);
        view->TableOptionsSelection()->SetMultiSelect(true);
        view->TableOptionsSelection()->SetInvertSelect(false);
        view->TableOptionsSelection()->SetHideFocusRectOnExit(false);
        view->TableViewData()->Records(1)->SetSelected(true);
        view->TableViewData()->Records(2)->SetFocused(true);
        name->SetItemFocused(true);
        // The searched text is the beginning of "Школа", the name in the focused record 2.
        view->TestController()->incSearchItem = name;
        view->TestController()->incSearchText = "Шк";
        // Of the two expandable rows only 5 is opened, so the sheet shows both states of the
        // button.
        view->TableViewData()->Records(5)->ToggleExpanded();
        // For record 3 the handler changes only the canvas colours; it leaves its last argument as
        // it came.
        view->Events().OnCustomDrawCell = [](TcxCustomGridTableView*, foundation::TcxCanvas* canvas,
                                               TcxGridTableDataCellViewInfo* cell, bool&) {
            if (cell->CellRecord()->Index() != 3) return;
            canvas->SetBrushColor(platform::clSilver);
            canvas->SetFontColor(platform::clRed);
        };
        Settle(view);

        // The second grid has a column but no records, which brings up the no-data text. It starts
        // 4 pixels below the first grid, whose height is 158.
        auto* empty = new TcxGrid(form);
        empty->SetParent(form);
        empty->SetBounds(left, top + 162, 375, 60);
        empty->LookAndFeel()->SetNativeStyle(false);
        empty->LookAndFeel()->SetKind(kLooks[i]);
        TRecordsTableView* nothing = NewRecordsView(empty);
        AddItem(nothing, "String", "Остановка", 130);
        Settle(nothing);
    }
    Pump();
    // Only the writing of the picture is checked here; how the cells look is judged by eye.
    ASSERT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("grid_records.png")));
}

}  // namespace
}  // namespace grid::testing
