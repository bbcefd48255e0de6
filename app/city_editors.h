// The editors of the city routes, which have one fixed fare and no stops:
// kind 0 ("Городской") and kind 3 ("Городской расширенный").
#pragma once

#include <string>

#include "app/march_controls.h"

namespace platform {
class Variant;
}

namespace app {

// What both city editors share: the insurance fee and the fare with their
// input checks.
class TCityMarchForm : public platform::Derive<TCityMarchForm, TParamsMarchForm> {
public:
    TCityMarchForm(platform::TComponent* owner, std::uint8_t kind, int numMarchLength);

    editors::TcxCurrencyEdit* EditStrahSbor = nullptr;
    editors::TcxCurrencyEdit* EditStoim = nullptr;

    grid::TcxGridTableView* ActiveView() override { return nullptr; }
    bool FormToData() override;
    void DataToForm() override;
    void RefreshTarifs() override {}

protected:
    // The fee and the fare, the last rows of both editors.
    void AddMoneyRows();

private:
    void EditStoimPropertiesValidate(platform::TObject* sender, platform::Variant& displayValue,
                                     std::string& errorText, bool& error);
};

class TFormGorod : public platform::Derive<TFormGorod, TCityMarchForm> {
public:
    explicit TFormGorod(platform::TComponent* owner);

    editors::TcxComboBox* ComboBoxTypJest = nullptr;

    void UpdateCaption() override;
    bool FormToData() override;
    void DataToForm() override;
};

class TFormGorodM : public platform::Derive<TFormGorodM, TCityMarchForm> {
public:
    explicit TFormGorodM(platform::TComponent* owner);

    void UpdateCaption() override;
    bool FormToData() override;
    void DataToForm() override;
};

}  // namespace app
