// The manual suburban route editor (kind 1): stops in a grid and fares for
// passengers and baggage typed by hand into two matrices, rounded by the
// route's rounding.
#pragma once

#include "app/stop_grids.h"

namespace app {

class TFormPrigorod : public platform::Derive<TFormPrigorod, TStopGridForm> {
public:
    explicit TFormPrigorod(platform::TComponent* owner);

    controls::TcxGroupBox* GroupBoxTarif = nullptr;
    controls::TcxGroupBox* GroupBoxBagag = nullptr;
    grid::TcxGridTableView* ViewTarif = nullptr;
    grid::TcxGridTableView* ViewBagag = nullptr;

    void UpdateCaption() override;
    bool FormToData() override;
    void DataToForm() override;
    void RefreshTarifs() override {}
    void SetKolOst(std::uint8_t count) override;
    // Rounds every fare of the matrix again by the chosen rounding.
    void OkrugStoim(grid::TcxGridTableView* view);

private:
    void StoimPropertiesValidate(platform::Variant& displayValue, std::string& errorText, bool& error);
    void OkrugChanged() override;
    platform::Currency MaxFareShown() override;
    // The matrix whose cell is being edited.
    grid::TcxGridTableView* editingView_ = nullptr;
    int editingColumn_ = -1;
};

}  // namespace app
