// The manual suburban route editor: typed fares checked and rounded, the
// re-rounding on a rounding change, and the fare order of the route file
// (passenger and baggage fare of each cell side by side).
#include "app/form_prigorod.h"

#include "platform/rtl/numformat.h"
#include "platform/rtl/variant.h"
#include "routes/fares.h"
#include "routes/march_data.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/table_view.h"

namespace app {

using namespace platform;
using routes::Currency;

namespace {

// Lets the user type passenger and baggage fares into two matrices whose row and column are two
// stops of the route. Opening a cell records its matrix and column in editingView_ and
// editingColumn_; the validator later reads them, rounds and checks the amount and writes the cell
// itself. A change of rounding runs over the stored cells again. FormToData and DataToForm walk
// both matrices in one shared order, so a change to one walk needs the same change in the other.
const char* const StoimRange = "Ошибка ввода: Значение поля таблицы \"Cтоимость...\" вышло за диапазон";
// The largest maximum fare of any rounding: a fare typed while no rounding
// is chosen is kept within it.
constexpr Currency LargestMaxTarif = Currency(6553500) * platform::CurrencyScale;
constexpr Currency Kopeck = platform::CurrencyScale / 100;

Currency ToKopecks(Currency amount) {
    const Currency rem = amount % Kopeck;
    return amount - rem + (2 * rem >= Kopeck ? Kopeck : 0);
}

}  // namespace

TFormPrigorod::TFormPrigorod(TComponent* owner) : Derive(owner, routes::mkPrigorod, 4, 18) {
    AddOwnRoundingRows();

    StoimValidate = [this](TObject*, Variant& value, std::string& text, bool& error) {
        StoimPropertiesValidate(value, text, error);
    };
    GroupBoxTarif = NewGridBox(this, this, "GroupBoxTarif", "Стоимость проезда пассажира");
    ViewTarif = NewFareView(GroupBoxTarif, "ViewTarif", true);
    GroupBoxBagag = NewGridBox(this, this, "GroupBoxBagag", "Стоимость провоза багажа");
    ViewBagag = NewFareView(GroupBoxBagag, "ViewBagag", true);
    for (grid::TcxGridTableView* view : {ViewTarif, ViewBagag})
        view->OnEditing = [this](grid::TcxCustomGridView* sender, grid::TcxCustomGridTableItem* item, bool& allow) {
            auto* matrix = static_cast<grid::TcxGridTableView*>(sender);
            // Just the cells above the diagonal open: with row 1 focused, columns 2 and up do. A
            // refused cell leaves the remembered matrix and column as they were.
            allow = item && item->Index() > matrix->DataController()->FocusedRecordIndex();
            if (!allow) return;
            editingView_ = matrix;
            editingColumn_ = item->Index();
        };
    SetBoxes({GroupBoxOst}, {GroupBoxTarif, GroupBoxBagag});
    // Comes after both matrices exist, because SetKolOst dereferences them. Called from a
    // constructor, the virtual method runs in this class's version.
    SetKolOst(0);
    UpdateCaption();
}

void TFormPrigorod::UpdateCaption() {
    SetCaptionFromSource("Новый пригородный-ручной маршрут", "Пригородный-ручной маршрут - ");
}

void TFormPrigorod::SetKolOst(std::uint8_t count) {
    SetStopRows(count);
    BuildStoimView(ViewTarif);
    BuildStoimView(ViewBagag);
    for (grid::TcxGridTableView* view : {ViewNameOst, ViewTarif, ViewBagag})
        view->GridControl()->SetEnabled(count > 0);
}

// A fare out of range is refused and the cell keeps the fare it had.
void TFormPrigorod::StoimPropertiesValidate(Variant& displayValue, std::string& errorText, bool& error) {
    // Until a cell has been opened there is no matrix to write to, and the value is accepted as it
    // stands.
    if (!editingView_) return;
    grid::TcxGridTableView* view = editingView_;
    const int row = view->DataController()->FocusedRecordIndex();
    // The row is the one focused now, while the column was remembered on opening; the matrix may
    // have been rebuilt with fewer columns since, so both are checked again.
    const bool inCell = row >= 0 && editingColumn_ > row && editingColumn_ < view->ColumnTotal();
    // Stays empty for a blank input, which then clears the cell instead of storing 0.
    std::optional<Currency> fare;
    if (!IsBlank(displayValue)) {
        const Currency typed = routes::CellToCurrency(displayValue.ToString());
        const std::uint8_t code = IndexByte(ComboBoxOkrug);
        // Without a rounding the fare stays as typed until one is chosen.
        const bool rounded = code != routes::NotSetByte;
        const Currency value = rounded ? routes::RoundMoney(code, typed) : ToKopecks(typed);
        // The check follows the rounding, so a fare that is rounded up past the limit is refused
        // as well. Zero and the limit itself pass.
        if (value < 0 || value > (rounded ? MarchData->MaxTarif : LargestMaxTarif)) {
            const Variant kept = inCell ? view->DataController()->GetValue(row, editingColumn_) : Variant();
            RejectInput(inCell ? view->ColumnAt(editingColumn_)->Properties() : nullptr, kept, displayValue, errorText,
                        error, StoimRange);
            return;
        }
        fare = value;
        // The edit shows the rounded amount, the same one the cell gets below.
        displayValue = Variant(CurrToStr(value));
    }
    if (!inCell) return;
    view->LockUpdates();
    SetFareCell(view, row, editingColumn_, fare);
    view->UnlockUpdates();
}

void TFormPrigorod::OkrugChanged() {
    OkrugStoim(ViewTarif);
    OkrugStoim(ViewBagag);
}

// Fares kept as typed while no rounding is chosen are in range up to the
// largest maximum they were checked against.
Currency TFormPrigorod::MaxFareShown() {
    return IndexByte(ComboBoxOkrug) == routes::NotSetByte ? LargestMaxTarif : MarchData->MaxTarif;
}

void TFormPrigorod::OkrugStoim(grid::TcxGridTableView* view) {
    const std::uint8_t code = IndexByte(ComboBoxOkrug);
    if (code == routes::NotSetByte) return;
    const int rows = view->DataController()->RecordCount();
    view->LockUpdates();
    // Empty cells are skipped and stay empty. The rounded fare replaces the stored one, so amounts
    // lost to a coarse rounding do not come back when a finer one is chosen.
    for (int r = 0; r < rows; ++r)
        for (int c = r + 1; c < view->ColumnTotal(); ++c)
            if (const std::optional<Currency> fare = FareCell(view, r, c))
                SetFareCell(view, r, c, routes::RoundMoney(code, *fare));
    view->UnlockUpdates();
}

bool TFormPrigorod::FormToData() {
    if (!StoreHeader()) return false;
    const std::uint8_t count = KolOstOf();
    // Both arrays are sized and reset before the names are checked, so a false return from there
    // leaves the route's data already changed. TarifCount() has to cover n * (n - 1) entries, 6
    // for three stops, since the loop below writes by index without a check.
    MarchData->Osts.assign(MarchData->OstCount(), {});
    MarchData->Tarifs.assign(MarchData->TarifCount(), 0.0L);
    // A route whose stop count is not chosen yet is stored without names or fares, and that counts
    // as success.
    if (count == routes::NotSetByte) return true;
    if (!StoreOstNames()) return false;
    const int n = count;
    std::size_t j = 0;
    // For three stops the cells (0,1), (0,2) and (1,2) get j = 0, 2 and 4: the passenger fare goes
    // to j and the baggage fare to j + 1.
    for (int r = 0; r + 1 < n; ++r)
        for (int c = r + 1; c < n; ++c, j += 2)
            for (std::size_t k = 0; k < 2; ++k) {
                const std::optional<Currency> fare = FareCell(k == 0 ? ViewTarif : ViewBagag, r, c);
                // Fares are stored in roubles. An empty cell becomes NotSetFloat, which keeps it
                // apart from a fare of 0.
                MarchData->Tarifs[j + k] = fare ? static_cast<long double>(*fare) / platform::CurrencyScale
                                                : static_cast<long double>(routes::NotSetFloat);
            }
    return true;
}

void TFormPrigorod::DataToForm() {
    LoadHeader();
    if (GetOstRowCount() == 0) return;
    LoadOstNames();
    const int n = GetOstRowCount();
    ViewTarif->LockUpdates();
    ViewBagag->LockUpdates();
    std::size_t j = 0;
    for (int r = 0; r + 1 < n; ++r)
        for (int c = r + 1; c < n; ++c, j += 2)
            for (std::size_t k = 0; k < 2; ++k) {
                std::optional<Currency> fare;
                // A fare array shorter than the matrix leaves the remaining cells empty. The exact
                // comparison holds because FormToData stores this same constant.
                if (j + k < MarchData->Tarifs.size() && MarchData->Tarifs[j + k] != routes::NotSetFloat)
                    fare = routes::RoublesToMoney(MarchData->Tarifs[j + k]);
                SetFareCell(k == 0 ? ViewTarif : ViewBagag, r, c, fare);
            }
    ViewBagag->UnlockUpdates();
    ViewTarif->UnlockUpdates();
}

}  // namespace app
