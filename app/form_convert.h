// The route converter: a route file of one kind written as a route file of
// another kind, the target kinds offered by the source's kind.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/forms/form.h"

namespace platform {
class TOpenDialog;
class TSaveDialog;
}  // namespace platform

namespace controls {
class TcxButton;
}

namespace editors {
class TcxButtonEdit;
class TcxComboBox;
class TcxTextEdit;
}  // namespace editors

namespace app {

// The kinds a route of `sourceKind` converts into, in the order offered;
// none for a kind out of range.
const std::vector<std::uint8_t>& ConvertTargets(std::uint8_t sourceKind);

class TFormConvert : public platform::Derive<TFormConvert, platform::TForm> {
public:
    explicit TFormConvert(platform::TComponent* owner);

    editors::TcxButtonEdit* EditSFileName = nullptr;
    editors::TcxTextEdit* EditSTyp = nullptr;
    editors::TcxButtonEdit* EditDFileName = nullptr;
    editors::TcxComboBox* ComboDTyp = nullptr;
    controls::TcxButton* btnConvert = nullptr;
    controls::TcxButton* btnCancel = nullptr;
    platform::TOpenDialog* OpenDialog = nullptr;
    platform::TSaveDialog* SaveDialog = nullptr;

    // 255 while unknown.
    std::uint8_t SourceTyp() const { return sourceTyp_; }
    std::uint8_t DestTyp() const { return destTyp_; }

private:
    void EditSFileNamePropertiesButtonClick(platform::TObject* sender, int buttonIndex);
    void EditDFileNamePropertiesButtonClick(platform::TObject* sender, int buttonIndex);
    void ComboDTypPropertiesEditValueChanged(platform::TObject* sender);
    void btnConvertClick(platform::TObject* sender);

    std::uint8_t sourceTyp_ = 255;
    std::uint8_t destTyp_ = 255;
};

// Shows the converter modally and frees it.
void ShowConvert();

}  // namespace app
