// The default tariff editor: a working copy of the program's default
// tariffs and rounding, shown in 22 value edits and two lists, saved as the
// new defaults or written into the register. One window at most, an MDI
// child of the main window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/forms/form.h"
#include "routes/shared_records.h"

namespace platform {
class Variant;
}

namespace editors {
class TcxCalcEdit;
class TcxComboBox;
class TcxCustomEdit;
class TcxLabel;
}  // namespace editors

namespace app {

class TFormTarifs : public platform::Derive<TFormTarifs, platform::TForm> {
public:
    explicit TFormTarifs(platform::TComponent* owner);
    ~TFormTarifs() override;

    // 0..5 suburban, 6..15 intercity (hard and soft side by side).
    editors::TcxCalcEdit* EditTarif[16] = {};
    editors::TcxLabel* LabelTarif[16] = {};
    editors::TcxCalcEdit* EditPrM = nullptr;
    editors::TcxCalcEdit* EditPrS = nullptr;
    editors::TcxCalcEdit* EditPrK = nullptr;
    editors::TcxCalcEdit* EditMejM = nullptr;
    editors::TcxCalcEdit* EditMejS = nullptr;
    editors::TcxCalcEdit* EditMejK = nullptr;
    editors::TcxComboBox* ComboBoxOkrug = nullptr;
    editors::TcxComboBox* ComboBoxOkrugVec = nullptr;

    // Asks about unsaved changes first; false when the user cancelled or
    // saving failed, leaving the window as it was.
    bool ReloadDefaults();
    // Stores the working copy as the defaults and writes the settings file;
    // false, with the window still modified, when the file was not written.
    bool SaveTarifs();
    void WriteToKKM();
    bool IsModified();
    // Whether a register command of this window is running.
    bool ExchangeRunning() const { return exchangeRunning_; }

private:
    struct TWorkingCopy {
        TVemtar9TarifTable Tarifs{};
        TVemtar9BagagTable Bagag{};
        std::uint8_t Rounds2 = 0;
        std::uint8_t Rounds2Vec = 0;
        std::uint16_t Rounds2_2Sep = 0;
        std::uint8_t Rounds2_2 = 0;
        std::uint8_t Rounds2_2Vec = 0;
    };

    void CreateControls();
    editors::TcxCalcEdit* NewValueEdit(const char* name, platform::TWinControl* parent, int left, int top);
    void FormToCopy();
    void CopyToForm();
    void SetModified(bool value);
    // The question on unsaved changes: true to go on.
    bool AskSave();
    void EditTarifsPropertiesValidate(editors::TcxCalcEdit* edit, platform::Variant& displayValue,
                                      std::string& errorText, bool& error);
    void FormCloseQuery(platform::TObject* sender, bool& canClose);
    void FormClose(platform::TObject* sender, platform::TCloseAction& action);
    void FormDestroy(platform::TObject* sender);
    void FormKeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);

    TWorkingCopy copy_;
    // The 22 value edits and the two lists, whose modified flags tell of
    // unsaved changes.
    std::vector<editors::TcxCustomEdit*> valueEdits_;
    std::vector<editors::TcxCustomEdit*> dataEdits_;
    bool exchangeRunning_ = false;
};

// Creates the editor on first use, restores it from minimised and shows it.
TFormTarifs* ShowTarifs();
// The open editor; null while none is open.
TFormTarifs* FormTarifs();

}  // namespace app
