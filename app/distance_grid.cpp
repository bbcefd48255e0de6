// The distance grid and the fares computed from it.
#include "app/distance_grid.h"

#include <cmath>
#include <vector>

#include "platform/rtl/variant.h"
#include "routes/march_data.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/controller/data_summary.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors/label_properties.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_summary_items.h"
#include "ui/grid/table/table_view.h"

namespace app {

using namespace platform;
using routes::Currency;

namespace {

using PropertiesClass = ClassRef<editors::TcxCustomEditProperties>;

// Keeps the distance grid in step with the stop grid and turns distances into money. Row i is the
// stretch from stop i to stop i + 1, so the grid has one row fewer than there are stops, and the
// loops here rely on that. The checks write an accepted entry into its record themselves; a new
// name then relabels the rows beside it, and a new distance calls RecalcStoim, which a derived
// class supplies. SetStopAndRastRows must have made the rows before LoadStopsAndRasts fills them.
const char* const KmRange = "Ошибка ввода: Значение поля \"Км\" таблицы \"Расстояния\" вышло за диапазон";

}  // namespace

TDistanceGridForm::TDistanceGridForm(TComponent* owner, std::uint8_t kind, int numMarchLength, int nameLength)
    : Derive(owner, kind, numMarchLength, nameLength) {
    ColNameOstName->Properties()->OnValidate = [this](TObject*, Variant& value, std::string&, bool&) {
        ColNameOstNamePropertiesValidate(value);
    };
    GroupBoxRast = NewGridBox(this, this, "GroupBoxRast", "Расстояния");
    ViewRast = NewRouteGridView(this, GroupBoxRast, "ViewRast");
    ViewRast->LockUpdates();
    ColRastName = ViewRast->AddColumn();
    ColRastName->SetName("ColRastName");
    ColRastName->SetCaption("Расстояние");
    ColRastName->SetWidth(250);
    ColRastName->AssignPropertiesClass(PropertiesClass::Of<editors::TcxLabelProperties>());
    ColRastName->DataBinding()->SetValueType("String");
    // The text of this column is composed by UpdateRastName, so it takes neither editing nor
    // focus, and Km is the one column to type in.
    ColRastName->Options()->SetEditing(false);
    ColRastName->Options()->SetFocusing(false);
    ColRastKm = ViewRast->AddColumn();
    ColRastKm->SetName("ColRastKm");
    ColRastKm->SetCaption("Км");
    ColRastKm->SetWidth(80);
    ColRastKm->AssignPropertiesClass(PropertiesClass::Of<editors::TcxCalcEditProperties>());
    ColRastKm->DataBinding()->SetValueType("Float");
    ColRastKm->Properties()->Alignment()->SetHorz(taRightJustify);
    ColRastKm->Properties()->OnValidate = [this](TObject*, Variant& value, std::string& text, bool& error) {
        ColRastKmPropertiesValidate(value, text, error);
    };
    ViewRast->OptionsView()->SetFooter(true);
    auto* total =
        static_cast<grid::TcxGridTableSummaryItem*>(ViewRast->GridDataController()->Summary().FooterSummaryItems().Add());
    // This summary item serves only for its text: the handler ignores the computed value and puts
    // a caption in the footer, beside the sum under the Km column.
    total->SetColumn(ColRastName);
    total->OnGetText = [](data::TcxDataSummaryItem*, const Variant&, bool, std::string& text) {
        text = "Общий километраж:";
    };
    ColRastName->SetFooterAlignmentHorz(taRightJustify);
    ColRastKm->Summary()->SetFooterKind(data::TcxSummaryKind::skSum);
    ColRastKm->SetFooterAlignmentHorz(taRightJustify);
    ViewRast->UnlockUpdates();
    TrackGrid(ViewRast);
}

void TDistanceGridForm::SetStopAndRastRows(int count) {
    // Both views stay locked until both row counts are set, so neither updates while stops and
    // distances disagree.
    ViewNameOst->LockUpdates();
    ViewRast->LockUpdates();
    SetStopRows(count);
    // Five stops give four stretches. With no stops the condition keeps the count at 0 instead of
    // -1.
    ViewRast->DataController()->SetRecordCount(count > 0 ? count - 1 : 0);
    ViewRast->UnlockUpdates();
    ViewNameOst->UnlockUpdates();
}

std::string TDistanceGridForm::OstNameAt(int stop) {
    const Variant name = ViewNameOst->DataController()->GetValue(stop, ColNameOstName->Index());
    return IsBlank(name) ? std::string() : name.ToString();
}

void TDistanceGridForm::UpdateRastName(int a) {
    const int stops = GetOstRowCount();
    // A single stop has no stretch to label, and without this check the range below would reach
    // row -1.
    if (a < 0 || a >= stops || stops < 2) return;
    // A stop ends the row before it and begins its own. With 4 stops, stop 2 relabels rows 1 and
    // 2, stop 0 only row 0, and stop 3 only row 2.
    const int first = a == 0 ? 0 : a - 1;
    const int last = a == stops - 1 ? a - 1 : a;
    data::TcxCustomDataController* data = ViewRast->DataController();
    ViewRast->LockUpdates();
    for (int row = first; row <= last; ++row)
        data->SetValue(row, ColRastName->Index(), Variant("от " + OstNameAt(row) + " до " + OstNameAt(row + 1)));
    ViewRast->UnlockUpdates();
}

std::optional<double> TDistanceGridForm::Rast(int row) {
    const Variant km = ViewRast->DataController()->GetValue(row, ColRastKm->Index());
    if (IsBlank(km)) return std::nullopt;
    return km.ToDouble();
}

// A distance out of range is refused and the cell keeps the one it had, so
// the total and the fares stay as they were.
void TDistanceGridForm::ColRastKmPropertiesValidate(Variant& displayValue, std::string& errorText, bool& error) {
    const int row = ViewRast->DataController()->FocusedRecordIndex();
    std::optional<double> km;
    if (!IsBlank(displayValue)) {
        km = FloatOf(displayValue);
        // Zero is refused and MaxKm itself is accepted. The negated condition also refuses a NaN,
        // for which both comparisons are false.
        if (!km || !(*km > 0 && *km <= MarchData->MaxKm)) {
            const Variant kept = row >= 0 ? ViewRast->DataController()->GetValue(row, ColRastKm->Index()) : Variant();
            RejectInput(ColRastKm->Properties(), kept, displayValue, errorText, error, KmRange);
            return;
        }
    }
    // The record is written before RecalcStoim because Rast reads distances from the records, not
    // from the editor. A blank entry is stored as Null, which Rast returns as no distance.
    if (row >= 0) ViewRast->DataController()->SetValue(row, ColRastKm->Index(), km ? Variant(*km) : Variant::Null());
    RecalcStoim();
}

void TDistanceGridForm::ColNameOstNamePropertiesValidate(Variant& displayValue) {
    const int row = ViewNameOst->DataController()->FocusedRecordIndex();
    if (row < 0) return;
    // The name must be in the record before UpdateRastName runs, since OstNameAt reads it from
    // there.
    ViewNameOst->DataController()->SetValue(row, ColNameOstName->Index(),
                                            IsBlank(displayValue) ? Variant::Null() : displayValue);
    UpdateRastName(row);
}

std::optional<Currency> TDistanceGridForm::TarifMoney(double tarif, double km) {
    // Money is counted in steps of 1/10000: a tariff of 2.5 over 12.3 km gives 307500 steps, which
    // is 30.75.
    const long double raw = static_cast<long double>(tarif) * km * 10000.0L;
    // Currency holds up to about 9.22e18 in steps of 1/10000.
    if (!(std::fabs(raw) < 9.2e18L)) return std::nullopt;
    // Rounded as nearbyint rounds, in the current mode, without saving and
    // restoring the floating-point environment for every fare of a matrix.
    return static_cast<Currency>(std::llrint(raw));
}

// Each cell is written once, with its fare or empty: a missing distance or
// a fare out of range empties the rest of its row. Each distance is read
// once, not once for every fare that passes it.
void TDistanceGridForm::FillStoim(grid::TcxGridTableView* view,
                                  const std::function<std::optional<Currency>(double km)>& fare) {
    const int stops = GetOstRowCount();
    if (stops == 0) return;
    std::vector<std::optional<double>> rasts;
    // Entry i is the stretch from stop i to stop i + 1, empty where the cell is blank.
    for (int i = 0; i + 1 < stops; ++i) rasts.push_back(Rast(i));
    view->LockUpdates();
    for (int r = 0; r + 1 < stops; ++r) {
        // The sum starts again in each row. With distances 10, 5 and 8, row 0 gets the fares of
        // 10, 15 and 23 km and row 1 those of 5 and 13 km.
        double km = 0;
        bool priced = true;
        for (int c = r + 1; c < stops; ++c) {
            // The stretch that ends at stop c has index c - 1.
            const std::optional<double>& rast = rasts[static_cast<std::size_t>(c - 1)];
            std::optional<Currency> value;
            if (priced && rast) {
                km = km + *rast;
                value = fare(km);
            }
            // One empty cell closes the row, because the sum would lack a stretch from there on.
            // With 4 stops and the middle distance missing, row 0 is filled only at stop 1, row 1
            // stays empty, and row 2 is priced again.
            priced = value.has_value();
            SetFareCell(view, r, c, value);
        }
    }
    view->UnlockUpdates();
}

bool TDistanceGridForm::StoreStopsAndRasts() {
    // Both lists are reset before the grids are read, so nothing of the former stops and distances
    // remains, even when a name is refused below.
    MarchData->Osts.assign(MarchData->OstCount(), {});
    MarchData->Rasts.assign(MarchData->RastCount(), routes::NotSetFloat);
    // A route without a stop count is no error; it is stored with the lists just reset.
    if (MarchData->Header.KolOst == routes::NotSetCount) return true;
    if (!StoreOstNames()) return false;
    // The loop is bounded by the list and by the grid, so a difference between the two counts
    // cannot lead past either end.
    for (int i = 0; i < static_cast<int>(MarchData->Rasts.size()) && i < ViewRast->DataController()->RecordCount();
         ++i)
        MarchData->Rasts[i] = Rast(i).value_or(routes::NotSetFloat);
    return true;
}

void TDistanceGridForm::LoadStopsAndRasts() {
    const int stops = GetOstRowCount();
    if (stops == 0) return;
    // The names go in first, because the labels made at the end read them back from the stop grid.
    LoadOstNames();
    data::TcxCustomDataController* data = ViewRast->DataController();
    ViewRast->LockUpdates();
    for (int i = 0; i + 1 < stops; ++i) {
        // The index is checked before the entry is read. A NotSetFloat is shown as an empty cell,
        // the reverse of what StoreStopsAndRasts does.
        const bool known = i < static_cast<int>(MarchData->Rasts.size()) && MarchData->Rasts[i] != routes::NotSetFloat;
        data->SetValue(i, ColRastKm->Index(), known ? Variant(MarchData->Rasts[i]) : Variant::Null());
    }
    for (int a = 0; a < stops; ++a) UpdateRastName(a);
    ViewRast->UnlockUpdates();
}

}  // namespace app
