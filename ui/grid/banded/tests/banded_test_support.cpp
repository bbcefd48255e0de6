// The banded view's test fixture.
#include "ui/grid/banded/tests/banded_test_support.h"

#include "ui/editors/edit_properties_parts.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/grid/banded/banded_options.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/data/grid_item_data_binding.h"

namespace grid::testing {

// Builds banded views in code and turns their columns or bands into comma-joined strings that a
// test can compare in one check. NewBandedView is the base: FareMatrix starts from it, and
// AddBands fills a view that already exists. A null target falls back to the fixture's grid, and
// the view gets its control before a level takes it. Each call adds a level of its own, so several
// views can share one grid.
TcxGridBandedTableView* BandedViewTest::NewBandedView(TcxGrid* target) {
    if (!target) target = grid;
    auto* view = new TcxGridBandedTableView(form);
    view->AfterConstruction();
    view->SetControl(target);
    target->AddLevel()->SetGridView(view);
    return view;
}

std::vector<TcxGridBand*> BandedViewTest::AddBands(TcxGridBandedTableView* view,
                                                   const std::vector<std::string>& captions) {
    std::vector<TcxGridBand*> bands;
    for (const std::string& caption : captions) {
        bands.push_back(view->Bands()->Add());
        bands.back()->SetCaption(caption);
    }
    return bands;
}

TcxGridBandedTableView* BandedViewTest::FareMatrix(int stops, TcxGrid* target) {
    TcxGridBandedTableView* view = NewBandedView(target);
    // Holds updates until the bands, columns and record count are all in place, so the matrix
    // arrives as one change.
    view->LockUpdates();
    view->OptionsView()->SetBandHeaders(false);
    view->OptionsView()->SetFixedBandSeparatorWidth(1);
    view->OptionsView()->SetGroupByBox(false);
    TcxGridBand* labels = view->Bands()->Add();
    labels->SetFixedKind(fkLeft);
    view->Bands()->Add();
    TcxGridBandedColumn* label = view->AddBandedColumn();
    label->SetCaption("Остановка");
    label->DataBinding()->SetValueType("String");
    label->SetWidth(150);
    // Counts from 1 because the label column stands for the first place: 5 stops give money
    // columns captioned 1 to 4, and 1 stop gives none.
    for (int i = 1; i < stops; ++i) {
        TcxGridBandedColumn* money = view->AddBandedColumn();
        money->AssignPropertiesClass(
            platform::ClassRef<editors::TcxCustomEditProperties>::Of<editors::TcxCurrencyEditProperties>());
        money->DataBinding()->SetValueType("Currency");
        money->SetCaption(std::to_string(i));
        money->SetWidth(60);
        money->SetHeaderAlignmentHorz(platform::taCenter);
        money->Properties()->Alignment()->SetHorz(platform::taRightJustify);
        // Index 1 is the second band added above, so both bands must exist before this loop runs.
        money->Position()->SetBandIndex(1);
    }
    view->DataController()->SetRecordCount(stops);
    view->UnlockUpdates();
    return view;
}

std::string BandedViewTest::VisibleCaptions(TcxGridBandedTableView* view) {
    std::string result;
    // The separator goes before each caption but the first, so a view with no visible columns
    // gives an empty string.
    for (int i = 0; i < view->VisibleColumnTotal(); ++i)
        result += (i ? "," : "") + view->VisibleColumnAt(i)->Caption();
    return result;
}

std::string BandedViewTest::Captions(const std::vector<TcxGridBand*>& bands) {
    std::string result;
    for (std::size_t i = 0; i < bands.size(); ++i) result += (i ? "," : "") + bands[i]->Caption();
    return result;
}

}  // namespace grid::testing
