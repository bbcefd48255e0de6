// The register's route catalogue in a dialog: the register's model and
// serial number, how much of its route memory the routes take, and the
// routes; OK reads the chosen route into an editor or deletes it from the
// register.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/form.h"

namespace controls {
class TcxButton;
class TcxGroupBox;
}  // namespace controls

namespace editors {
class TcxLabel;
}

namespace grid {
class TcxGridColumn;
class TcxGridTableView;
}  // namespace grid

namespace ui {
class TcxProgressBar;
}

namespace app {

enum TSelMarchMode : int { smRead = 0, smDelete = 1 };

class TFormSelMarch : public platform::Derive<TFormSelMarch, platform::TForm> {
public:
    TFormSelMarch(platform::TComponent* owner, TSelMarchMode mode);

    editors::TcxLabel* LabelTypKKM = nullptr;
    editors::TcxLabel* LabelTypKKMDesc = nullptr;
    editors::TcxLabel* LabelSize = nullptr;
    ui::TcxProgressBar* ProgressSize = nullptr;
    controls::TcxGroupBox* GroupBox = nullptr;
    grid::TcxGridTableView* View = nullptr;
    grid::TcxGridColumn* ColNum = nullptr;
    grid::TcxGridColumn* ColNumMarch = nullptr;
    grid::TcxGridColumn* ColNameMarch = nullptr;
    grid::TcxGridColumn* ColTyp = nullptr;
    grid::TcxGridColumn* ColOstCount = nullptr;
    grid::TcxGridColumn* ColSize = nullptr;
    controls::TcxButton* btnOK = nullptr;
    controls::TcxButton* btnCancel = nullptr;

    // Reads the catalogue from the register; false, after its message,
    // when that failed: the dialog is then not shown.
    bool FillFromKKM();
    // Acts on the focused row: reads the route into a new editor, or
    // deletes it from the register.
    void btnOKClick(platform::TObject* sender);

    TSelMarchMode Mode() const { return mode_; }
    const std::string& NumKKM() const { return numKKM_; }

private:
    TSelMarchMode mode_;
    std::string numKKM_;
    std::string typeKKMDesc_;
};

// Fills the dialog of the mode from the register and, when that worked,
// shows it modally; frees it in every case.
void ShowSelMarch(TSelMarchMode mode);

}  // namespace app
