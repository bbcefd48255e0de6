// The layout tests' fixture.
#include "ui/grid/table/tests/grid_layout_support.h"

#include <algorithm>

#include "ui/editors_ext/calc_edit.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/label_properties.h"
#include "ui/editors/text_edit_view.h"
#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/grid_table_controller.h"
#include "ui/grid/table/table_summary_items.h"

namespace grid::testing {

using platform::Variant;

// With no target the view goes onto the fixture's own grid. Each call adds a level, so a second
// call on the same grid leaves it with two levels, each with its own view.
TcxGridTableView* GridLayoutTest::NewTableView(TcxGrid* target) {
    if (!target) target = grid;
    auto* view = new TcxGridTableView(form);
    view->AfterConstruction();
    view->SetControl(target);
    target->AddLevel()->SetGridView(view);
    return view;
}

TcxGrid* GridLayoutTest::NewGrid(int left, int top, int width, int height, foundation::TcxLookAndFeelKind kind) {
    auto* target = new TcxGrid(form);
    target->SetParent(form);
    target->SetBounds(left, top, width, height);
    // Native style is turned off so that the kind set next decides how the grid is drawn.
    target->LookAndFeel()->SetNativeStyle(false);
    target->LookAndFeel()->SetKind(kind);
    return target;
}

// Columns are numbered in the order they are added, and the table builders below write values by
// that number.
TcxGridColumn* GridLayoutTest::AddTextColumn(TcxGridTableView* view, const std::string& valueType,
                                             const std::string& caption, int width) {
    TcxGridColumn* column = view->AddColumn();
    column->DataBinding()->SetValueType(valueType);
    column->SetCaption(caption);
    column->SetWidth(width);
    return column;
}

// Row i holds i + 1, its name, 1.5 * i and a fare: the third row gets 3, names[2], 3.0 and
// FromCurrency(28800). Nothing is laid out here, so callers adjust the options they need and then
// call Settle.
TcxGridTableView* GridLayoutTest::StopsTable(const std::vector<std::string>& names, TcxGrid* target) {
    TcxGridTableView* view = NewTableView(target);
    view->LockUpdates();
    view->OptionsView()->SetGroupByBox(false);
    // The order of these four calls fixes the item indexes 0 to 3 used by SetValue below; tests
    // also rely on ColumnAt(1) being the name.
    TcxGridColumn* number = AddTextColumn(view, "Integer", "№", 30);
    number->SetHeaderAlignmentHorz(platform::taCenter);
    AddTextColumn(view, "String", "Название", 130);
    TcxGridColumn* km = AddTextColumn(view, "Float", "Км", 50);
    km->SetHeaderAlignmentHorz(platform::taRightJustify);
    TcxGridColumn* fare = AddTextColumn(view, "Currency", "Тариф", 60);
    fare->SetHeaderAlignmentHorz(platform::taRightJustify);
    data::TcxCustomDataController* controller = view->DataController();
    const int rows = static_cast<int>(names.size());
    // The records must exist before SetValue can address them by index.
    controller->SetRecordCount(rows);
    for (int i = 0; i < rows; ++i) {
        controller->SetValue(i, 0, Variant(i + 1));
        controller->SetValue(i, 1, Variant(names[static_cast<std::size_t>(i)]));
        controller->SetValue(i, 2, Variant(1.5 * i));
        controller->SetValue(i, 3, Variant::FromCurrency(26800 + 1000 * i));
    }
    view->UnlockUpdates();
    return view;
}

// Kilometres run 1.5, 3.0, 4.5 and so on, so the footer's sum follows from the row count: 4 rows
// give 15, 2 rows give 4.5.
TcxGridTableView* GridLayoutTest::DistanceGrid(int rows, TcxGrid* target) {
    TcxGridTableView* view = NewTableView(target);
    view->LockUpdates();
    view->OptionsView()->SetGroupByBox(false);
    TcxGridColumn* name = AddTextColumn(view, "String", "Остановка", 150);
    name->AssignPropertiesClass(platform::ClassRef<editors::TcxCustomEditProperties>::Of<editors::TcxLabelProperties>());
    TcxGridColumn* km = AddTextColumn(view, "Float", "Км", 60);
    km->AssignPropertiesClass(
        platform::ClassRef<editors::TcxCustomEditProperties>::Of<editors::TcxCalcEditProperties>());
    // Alignment belongs to the properties object, so the properties class is assigned first.
    km->Properties()->Alignment()->SetHorz(platform::taRightJustify);
    km->SetFooterAlignmentHorz(platform::taRightJustify);
    view->OptionsView()->SetFooter(true);
    data::TcxDataSummaryItems& footer = view->GridDataController()->Summary().FooterSummaryItems();
    // The text is the footer's first summary and the sum below its second; tests reach the text by
    // index 0. The cast is unchecked and relies on the grid's footer collection creating items of
    // this type.
    auto* text = static_cast<TcxGridTableSummaryItem*>(footer.Add());
    text->SetColumn(name);
    text->OnGetText = [](data::TcxDataSummaryItem*, const Variant&, bool, std::string& out) { out = "Итого:"; };
    km->Summary()->SetFooterKind(data::TcxSummaryKind::skSum);
    data::TcxCustomDataController* controller = view->DataController();
    controller->SetRecordCount(rows);
    for (int i = 0; i < rows; ++i) {
        controller->SetValue(i, 0, Variant("Остановка " + std::to_string(i + 1)));
        controller->SetValue(i, 1, Variant(1.5 * (i + 1)));
    }
    view->UnlockUpdates();
    return view;
}

// Recalculates at once, then pumps so that the resulting messages and paints are handled before a
// test looks. Header and footer items fetched earlier may have been replaced, so fetch them again
// afterwards.
void GridLayoutTest::Settle(TcxGridTableView* view) {
    view->ViewInfo()->Recalculate();
    Pump();
}

// Needs at least one record and two columns. The site takes the keyboard focus first, then the
// record and the column are chosen.
void GridLayoutTest::FocusFirstName(TcxGridTableView* view) {
    view->ColumnAt(0)->Options()->SetFocusing(false);
    Settle(view);
    view->Site()->SetFocus();
    static_cast<TcxGridTableController*>(view->Controller())->FocusRecordIndex(0);
    view->ColumnAt(1)->Focus();
    Pump();
}

// Call it on a settled view: the first picture is taken without pumping, so a paint still pending
// would show up as a difference. Whole screens are compared, not just the grid's part.
void GridLayoutTest::ExpectWhatAWholeLayoutShows(TcxGridTableView* view, const std::string& what) {
    const std::vector<std::uint32_t> shown = screen->ComposeScreen();
    // The vertical bar's range, page and position, against the records,
    // the rows that fit and the top record counted now.
    auto* v = view->Site()->VScrollBar();
    auto* controller = static_cast<TcxGridTableController*>(view->Controller());
    const int records = view->TableViewData()->RecordCount();
    // With 40 records, 8 of them fitting and the first on top, the bar must read 0, 39, 8, 0. The
    // page is at least 1 even when no row fits whole.
    EXPECT_EQ((std::vector<int>{v->Min(), v->Max(), v->PageSize(), v->Position()}),
              (std::vector<int>{0, records - 1, std::max(controller->VisibleRecordCount(), 1),
                                controller->TopRecordIndex()}))
        << what << ": the vertical bar (min, max, page, position)";
    view->Site()->Invalidate();
    Pump();
    // Compared inside EXPECT_TRUE so that a failure doesn't print every pixel.
    EXPECT_TRUE(shown == screen->ComposeScreen()) << what << ", repainted";
    // The layout is redone only after the plain repaint was compared, so a difference appearing
    // here alone comes from the layout.
    view->Changed(vcLayout);
    Pump();
    EXPECT_TRUE(shown == screen->ComposeScreen()) << what << ", laid out anew";
}

std::vector<std::string> GridLayoutTest::Held(TcxGridTableView* view, int row) {
    return HeldBy(view, view->TableViewData()->Records(row));
}

// Gives one string per cell: colour, text colour, font, display text, then the editor's part. A
// null record, or one without a view info, gives an empty list.
std::vector<std::string> GridLayoutTest::HeldBy(TcxGridTableView* view, TcxCustomGridRecord* gridRecord) {
    std::vector<std::string> cells;
    TcxCustomGridRecordViewInfo* record = gridRecord ? gridRecord->RecordViewInfo() : nullptr;
    for (int c = 0; record && c < view->VisibleColumnTotal(); ++c) {
        TcxGridTableDataCellViewInfo* cell = record->GetCellViewInfoOfColumn(view->VisibleColumnAt(c));
        // Columns without a cell are skipped, so positions in the result need not match column
        // indexes.
        if (!cell) continue;
        const foundation::TcxStyleParams& p = cell->ViewParams;
        std::string font = p.Font ? p.Font->Name() + " " + std::to_string(p.Font->Size()) + " " +
                                        std::to_string(static_cast<unsigned>(p.Font->Style()))
                                  : "-";
        // Null for a cell whose editor isn't a text one; its part is then "-". Otherwise a
        // selection starting at 2 with length 3 reads "2+3".
        auto* edit = dynamic_cast<editors::TcxCustomTextEditViewInfo*>(cell->EditViewInfo());
        cells.push_back(std::to_string(p.Color) + " " + std::to_string(p.TextColor) + " " + font + " " +
                        cell->DisplayText + " " +
                        (edit ? std::to_string(edit->BackgroundColor) + " " + std::to_string(edit->TextColor) + " " +
                                    std::to_string(edit->SelStart) + "+" + std::to_string(edit->SelLength)
                              : "-"));
    }
    return cells;
}

}  // namespace grid::testing
