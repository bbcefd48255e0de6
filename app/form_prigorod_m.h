// The extended suburban and intercity route editors (kinds 4 and 5): the
// program's default tariffs and rounding price the stops' distances, one
// read-only matrix shown per tariff tab.
#pragma once

#include "app/distance_grid.h"

namespace controls {
class TcxTabControl;
}

namespace app {

class TFormPrigorodM : public platform::Derive<TFormPrigorodM, TDistanceGridForm> {
public:
    explicit TFormPrigorodM(platform::TComponent* owner);

    controls::TcxGroupBox* GroupBoxStoim = nullptr;
    controls::TcxTabControl* TabControlStoim = nullptr;
    grid::TcxGridTableView* ViewTarifs = nullptr;

    void UpdateCaption() override;
    bool FormToData() override;
    void DataToForm() override;
    // The default tariffs may have changed: the matrix is computed again.
    void RefreshTarifs() override;
    void SetKolOst(std::uint8_t count) override;
    void RecalcStoim() override;
    // Fills the matrix from the distances priced by the tariff per km and
    // rounded by the default rounding.
    void CalcStoim(grid::TcxGridTableView* view, double tarif);
    // The tariff per km of the selected tab.
    double SelectedTarif();
    // The tariff per km of a tab: the kind's default tariffs, then its three
    // baggage tariffs.
    double TabTarif(int tab) const;

protected:
    TFormPrigorodM(platform::TComponent* owner, std::uint8_t kind);
    // The first default tariff and the first baggage tariff of the tabs.
    int FirstTarif() const;
    int TarifTabCount() const;
    int FirstBagag() const;
};

class TFormMejdugorodM : public platform::Derive<TFormMejdugorodM, TFormPrigorodM> {
public:
    explicit TFormMejdugorodM(platform::TComponent* owner);
    void UpdateCaption() override;
};

}  // namespace app
