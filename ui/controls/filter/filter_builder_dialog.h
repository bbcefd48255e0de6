// The filter builder dialog: a filter control over a whole view with
// buttons to open and save filter files, apply, confirm and cancel; it
// opens where, and as large as, it was last closed.
#pragma once

#include <string>

#include "platform/base/colors.h"
#include "platform/forms/form.h"
#include "platform/rtl/event.h"
#include "platform/rtl/object.h"

namespace platform {
class TFont;
class TOpenDialog;
class TPanel;
class TSaveDialog;
}  // namespace platform

namespace foundation {
class TcxLookAndFeel;
}

namespace controls {

class TcxButton;
class TcxCustomFilterControl;

using TcxFilterControlClass = platform::ClassRef<TcxCustomFilterControl>;

class TfmFilterControlDialog : public platform::Derive<TfmFilterControlDialog, platform::TForm> {
public:
    explicit TfmFilterControlDialog(platform::TComponent* owner);
    ~TfmFilterControlDialog() override;

    // Hosts the control (not owned) aligned to the client area.
    void SetFilterControl(TcxCustomFilterControl* control);
    TcxCustomFilterControl* FilterControl() const { return filterControl_; }
    // The caption "Filter builder - [name]" and the save dialog's name.
    void SetFileName(const std::string& fileName);

    void acOpenExecute(platform::TObject* sender);
    void acSaveExecute(platform::TObject* sender);
    void acApplyExecute(platform::TObject* sender);
    // Closes with OK only once the filter was applied.
    void acOkExecute(platform::TObject* sender);
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void DoClose(platform::TCloseAction& action) override;

    platform::TPanel* pnlBottom;
    platform::TPanel* pnlBottomRight;
    TcxButton* btOpen;
    TcxButton* btSave;
    TcxButton* btOk;
    TcxButton* btCancel;
    TcxButton* btApply;
    platform::TOpenDialog* OpenDialog;
    platform::TSaveDialog* SaveDialog;

protected:
    void CreateParams(platform::TCreateParams& params) override;

private:
    TcxCustomFilterControl* filterControl_ = nullptr;
    bool hadOpenPopup_ = false;
};

// The dialog's remembered bounds; -1 before it was first closed.
struct TcxFilterBuilderBounds {
    int left = -1, top = -1, width = -1, height = -1;
};
TcxFilterBuilderBounds& FilterBuilderBounds();

bool ExecuteFilterControlDialog(TcxFilterControlClass controlClass, platform::TComponent* view,
                                foundation::TcxLookAndFeel* lookAndFeel, platform::TNotifyEvent onApplyFilter,
                                platform::TNotifyEvent onShow, platform::TColor color, const std::string& initialDir,
                                platform::TFont* font);
bool ShowFilterControlDialog(platform::TComponent* view, foundation::TcxLookAndFeel* lookAndFeel,
                             platform::TColor color, platform::TNotifyEvent onApplyFilter,
                             platform::TNotifyEvent onShow, const std::string& initialDir, platform::TFont* font);

}  // namespace controls
