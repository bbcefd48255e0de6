// The intercity route editor (kind 2): the route's own tariffs per
// kilometre and rounding price its stops' distances; both fare matrices are
// computed and read-only.
#pragma once

#include "app/distance_grid.h"

namespace editors {
class TcxCalcEdit;
}

namespace app {

class TFormMejdugorod : public platform::Derive<TFormMejdugorod, TDistanceGridForm> {
public:
    explicit TFormMejdugorod(platform::TComponent* owner);

    editors::TcxCalcEdit* EditTarifProezd = nullptr;
    editors::TcxCalcEdit* EditTarifBagag = nullptr;
    controls::TcxGroupBox* GroupBoxTarif = nullptr;
    controls::TcxGroupBox* GroupBoxBagag = nullptr;
    grid::TcxGridTableView* ViewTarif = nullptr;
    grid::TcxGridTableView* ViewBagag = nullptr;

    void UpdateCaption() override;
    bool FormToData() override;
    void DataToForm() override;
    void RefreshTarifs() override {}
    void SetKolOst(std::uint8_t count) override;
    void RecalcStoim() override;
    // Fills the matrix from the distances with the tariff in the edit and
    // the chosen rounding; empty without either.
    void CalcStoim(grid::TcxGridTableView* view, editors::TcxCalcEdit* tarif);

private:
    void OkrugChanged() override { RecalcStoim(); }
    editors::TcxCalcEdit* NewTarifEdit(const char* name, const char* field);
};

}  // namespace app
