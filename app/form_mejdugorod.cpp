// The intercity route editor: its parameters, the fares priced with the
// route's own tariffs and rounding, and what recomputes them.
#include "app/form_mejdugorod.h"

#include "platform/rtl/variant.h"
#include "routes/fares.h"
#include "routes/march_data.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/table/table_view.h"

namespace app {

using namespace platform;
using routes::Currency;

// The tariff editors and fare views have to exist before SetKolOst, which builds and enables the
// grids. Afterwards a new tariff recomputes its own matrix, while a new rounding recomputes both
// through OkrugChanged.
TFormMejdugorod::TFormMejdugorod(TComponent* owner) : Derive(owner, routes::mkMejdugorod, 4, 18) {
    AddOwnRoundingRows();
    EditTarifProezd = NewTarifEdit("EditTarifProezd", "Тариф проезда пассажира");
    EditTarifBagag = NewTarifEdit("EditTarifBagag", "Тариф провоза багажа");

    GroupBoxTarif = NewGridBox(this, this, "GroupBoxTarif", "Стоимость проезда пассажира");
    ViewTarif = NewFareView(GroupBoxTarif, "ViewTarif", false);
    GroupBoxBagag = NewGridBox(this, this, "GroupBoxBagag", "Стоимость провоза багажа");
    ViewBagag = NewFareView(GroupBoxBagag, "ViewBagag", false);
    SetBoxes({GroupBoxOst, GroupBoxRast}, {GroupBoxTarif, GroupBoxBagag});
    SetKolOst(0);
    UpdateCaption();
}

editors::TcxCalcEdit* TFormMejdugorod::NewTarifEdit(const char* name, const char* field) {
    auto* edit = new editors::TcxCalcEdit(this);
    edit->SetName(name);
    const std::string message = std::string("Ошибка ввода: Значение поля \"") + field + "\" вышло за диапазон";
    // The message is captured by value because the handler outlives this function.
    edit->Properties()->OnValidate = [edit, message](TObject*, Variant& value, std::string& text, bool& error) {
        // A blank is accepted and means that no tariff is set; the matrix is then empty. Otherwise
        // the value must be a number above zero: 0.5 passes, 0 and -1 are rejected.
        if (IsBlank(value)) return;
        if (const std::optional<double> tarif = FloatOf(value); tarif && *tarif > 0) return;
        RejectInput(edit->Properties(), edit->EditValue(), value, text, error, message);
    };
    edit->Properties()->OnEditValueChanged = [this, edit](TObject*) {
        // Compared when the event comes, not here: EditTarifProezd is assigned only after this
        // function returns.
        CalcStoim(edit == EditTarifProezd ? ViewTarif : ViewBagag, edit);
    };
    AddRow(field, edit, 120);
    return edit;
}

void TFormMejdugorod::UpdateCaption() {
    SetCaptionFromSource("Новый междугородный маршрут", "Междугородный маршрут - ");
}

void TFormMejdugorod::SetKolOst(std::uint8_t count) {
    SetStopAndRastRows(count);
    BuildStoimView(ViewTarif);
    BuildStoimView(ViewBagag);
    // With no stops all four grids are disabled; the first stop enables them.
    for (grid::TcxGridTableView* view : {ViewNameOst, ViewRast, ViewTarif, ViewBagag})
        view->GridControl()->SetEnabled(count > 0);
}

void TFormMejdugorod::RecalcStoim() {
    CalcStoim(ViewTarif, EditTarifProezd);
    CalcStoim(ViewBagag, EditTarifBagag);
}

void TFormMejdugorod::CalcStoim(grid::TcxGridTableView* view, editors::TcxCalcEdit* tarif) {
    const std::uint8_t code = IndexByte(ComboBoxOkrug);
    // Without a rounding no fare can be rounded: the matrix stays empty
    // until one is chosen.
    if (IsBlank(tarif->EditValue()) || code == routes::NotSetByte) {
        view->LockUpdates();
        ClearFares(view);
        view->UnlockUpdates();
        return;
    }
    // Read once and captured by value, so every cell of the matrix is priced with the same tariff.
    const double perKm = tarif->Value();
    FillStoim(view, [code, perKm](double km) -> std::optional<Currency> {
        // A distance for which TarifMoney gives no amount yields no fare, and rounding is skipped.
        // Otherwise each fare is rounded on its own, after it has been priced.
        const std::optional<Currency> money = TarifMoney(perKm, km);
        if (!money) return std::nullopt;
        return routes::RoundMoney(code, *money);
    });
}

// Stops at the first part that cannot be stored. A failure in the stops comes after the header and
// tariffs were written to MarchData, so callers must not save or send the route when this returns
// false.
bool TFormMejdugorod::FormToData() {
    if (!StoreHeader()) return false;
    routes::TMarchHeader& h = MarchData->Header;
    // A blank is stored as NotSetFloat, which DataToForm turns back into an empty editor, so an
    // unset tariff survives saving and loading.
    h.TarifProezd = IsBlank(EditTarifProezd->EditValue()) ? routes::NotSetFloat : EditTarifProezd->Value();
    h.TarifBagag = IsBlank(EditTarifBagag->EditValue()) ? routes::NotSetFloat : EditTarifBagag->Value();
    return StoreStopsAndRasts();
}

void TFormMejdugorod::DataToForm() {
    // Copied out: the header's fields are packed.
    const double proezd = MarchData->Header.TarifProezd, bagag = MarchData->Header.TarifBagag;
    for (auto [edit, value] : {std::pair{EditTarifProezd, proezd}, std::pair{EditTarifBagag, bagag}})
        edit->SetEditValue(value == routes::NotSetFloat ? Variant() : Variant(value));
    LoadHeader();
    LoadStopsAndRasts();
    // Comes last, since the fares need the tariffs, the rounding from the header and the distances
    // all in place.
    RecalcStoim();
}

}  // namespace app
