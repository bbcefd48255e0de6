// The editors of the city routes, which have one fixed fare and no stops:
// kind 0 ("Городской") and kind 3 ("Городской расширенный").
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/form_march.h"

namespace controls {
class TcxGroupBox;
}

namespace platform {
class Variant;
}

namespace editors {
class TcxComboBox;
class TcxCurrencyEdit;
class TcxCustomEdit;
class TcxMaskEdit;
class TcxTextEdit;
}  // namespace editors

namespace app {

// What both city editors share: the group box, the route number, the
// insurance fee and the fare with their input checks.
class TCityMarchForm : public platform::Derive<TCityMarchForm, TFormMarch> {
public:
    TCityMarchForm(platform::TComponent* owner, std::uint8_t kind, int numMarchLength);

    controls::TcxGroupBox* GroupBox = nullptr;
    editors::TcxTextEdit* EditNumMarch = nullptr;
    editors::TcxCurrencyEdit* EditStrahSbor = nullptr;
    editors::TcxCurrencyEdit* EditStoim = nullptr;

    bool FormToData() override;
    void DataToForm() override;
    bool IsModified() override;
    void SetModified(bool value) override;
    void RefreshTarifs() override {}

    // The caption of the label before the editor; "" when it has none.
    std::string LabelCaption(const editors::TcxCustomEdit* edit) const;

protected:
    // A row of the group box: the label (none for nullptr) and the editor.
    void AddRow(const char* caption, editors::TcxCustomEdit* edit, int width);
    // The fee and the fare, the last rows of both editors.
    void AddMoneyRows();
    // Stores a text field; false, with a message naming the field, when the
    // route file's code page lacks one of its characters.
    static bool StoreText(bool stored, const std::string& badChar, const char* field);
    // The editors whose modified flags tell of unsaved changes.
    std::vector<editors::TcxCustomEdit*> dataEdits_;
    std::vector<std::pair<const editors::TcxCustomEdit*, std::string>> labels_;

private:
    void EditStrahSborPropertiesValidate(platform::TObject* sender, platform::Variant& displayValue,
                                         std::string& errorText, bool& error);
    void EditStoimPropertiesValidate(platform::TObject* sender, platform::Variant& displayValue,
                                     std::string& errorText, bool& error);
    int nextRowTop_;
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

    editors::TcxTextEdit* EditNameMarch1 = nullptr;
    editors::TcxTextEdit* EditNameMarch2 = nullptr;
    editors::TcxMaskEdit* EditGroup = nullptr;

    void UpdateCaption() override;
    bool FormToData() override;
    void DataToForm() override;
};

}  // namespace app
