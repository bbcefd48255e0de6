// The filter builder dialog: layout and texts, the file buttons, apply and
// OK, Escape that leaves an open drop-down alone, the remembered bounds,
// and running it over a view.
#include "ui/controls/filter/filter_builder_dialog.h"

#include <memory>

#include "platform/forms/application.h"
#include "platform/forms/color_names.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/panel.h"
#include "platform/forms/screen.h"
#include "platform/forms/size_constraints.h"
#include "platform/forms/std_combo.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/keys.h"
#include "platform/user/styles.h"
#include "ui/controls/buttons/button.h"
#include "ui/controls/filter/filter_control.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"

namespace controls {

namespace {

// Builds a modal form around a filter control and runs it over a view. The runner creates the form
// and the control, passes on look, font, colours and handlers, places the control in the form and
// shows it. The buttons then act on that control: they load or save a filter file, apply the
// filter, or apply it and close with OK. The bounds are kept for the whole process, written when
// the form closes and read when the next one is opened.
TcxButton* MakeButton(platform::TComponent* owner, platform::TWinControl* parent, int left,
                      const foundation::TResString& caption) {
    auto* button = new TcxButton(owner);
    button->SetParent(parent);
    button->SetBounds(left, 8, 100, 23);
    button->SetCaption(data::cxGetResourceString(caption));
    return button;
}

}  // namespace

// One record lives for the whole process, created on the first call. It is handed out by
// reference, so a change by any caller is seen by all the others.
TcxFilterBuilderBounds& FilterBuilderBounds() {
    static TcxFilterBuilderBounds bounds;
    return bounds;
}

// Key preview lets the form see keys before the focused control does, which the Escape handling in
// KeyDown and KeyPress depends on. The filter control is not created here; it has to be set before
// any of the button handlers runs.
TfmFilterControlDialog::TfmFilterControlDialog(platform::TComponent* owner) : Derive(owner) {
    SetBorderIcons(platform::biSystemMenu);
    SetKeyPreview(true);
    SetClientSize(552, 316);
    Constraints()->SetMinWidth(560);
    Constraints()->SetMinHeight(165);
    pnlBottom = new platform::TPanel(this);
    pnlBottom->SetParent(this);
    pnlBottom->SetAlign(platform::alBottom);
    pnlBottom->SetHeight(38);
    pnlBottom->SetBevelOuter(platform::bvNone);
    btOpen = MakeButton(this, pnlBottom, 6, data::cxSFilterControlDialogActionOpenCaption);
    btOpen->SetHint(data::cxGetResourceString(data::cxSFilterControlDialogActionOpenHint));
    btOpen->OnClick = platform::TNotifyEvent(this, &TfmFilterControlDialog::acOpenExecute);
    btSave = MakeButton(this, pnlBottom, 112, data::cxSFilterControlDialogActionSaveCaption);
    btSave->SetHint(data::cxGetResourceString(data::cxSFilterControlDialogActionSaveHint));
    btSave->OnClick = platform::TNotifyEvent(this, &TfmFilterControlDialog::acSaveExecute);
    pnlBottomRight = new platform::TPanel(this);
    pnlBottomRight->SetParent(pnlBottom);
    pnlBottomRight->SetAlign(platform::alRight);
    // Three buttons of 100 pixels with a gap of 6 after each make 318, which gives the left edges
    // 0, 106 and 212. A wider button or a fourth one needs this width changed too.
    pnlBottomRight->SetWidth(318);
    pnlBottomRight->SetBevelOuter(platform::bvNone);
    btOk = MakeButton(this, pnlBottomRight, 0, data::cxSFilterControlDialogActionOkCaption);
    // OK has no modal result of its own, because its handler must apply the filter before the form
    // closes. Cancel needs no handler and only carries its result.
    btOk->OnClick = platform::TNotifyEvent(this, &TfmFilterControlDialog::acOkExecute);
    btOk->SetDefault(true);
    btCancel = MakeButton(this, pnlBottomRight, 106, data::cxSFilterControlDialogActionCancelCaption);
    btCancel->SetCancel(true);
    btCancel->SetModalResult(platform::mrCancel);
    btApply = MakeButton(this, pnlBottomRight, 212, data::cxSFilterControlDialogActionApplyCaption);
    btApply->OnClick = platform::TNotifyEvent(this, &TfmFilterControlDialog::acApplyExecute);
    const std::string filter = data::cxGetResourceString(data::cxSFilterControlDialogFileFilter);
    const std::string extension = data::cxGetResourceString(data::cxSFilterControlDialogFileExt);
    OpenDialog = new platform::TOpenDialog(this);
    OpenDialog->SetTitle(data::cxGetResourceString(data::cxSFilterControlDialogOpenDialogCaption));
    OpenDialog->SetDefaultExt(extension);
    OpenDialog->SetFilter(filter);
    SaveDialog = new platform::TSaveDialog(this);
    SaveDialog->SetTitle(data::cxGetResourceString(data::cxSFilterControlDialogSaveDialogCaption));
    SaveDialog->SetDefaultExt(extension);
    SaveDialog->SetFilter(filter);
    SaveDialog->SetOptions(platform::ofOverwritePrompt | platform::ofHideReadOnly | platform::ofEnableSizing);
}

TfmFilterControlDialog::~TfmFilterControlDialog() = default;

void TfmFilterControlDialog::CreateParams(platform::TCreateParams& params) {
    TForm::CreateParams(params);
    params.Style |= platform::WS_POPUP;
}

// The form keeps a plain pointer and does not own the control; the runner does. Aligned to the
// client area, the control fills what the bottom panel leaves free.
void TfmFilterControlDialog::SetFilterControl(TcxCustomFilterControl* control) {
    filterControl_ = control;
    control->SetAlign(platform::alClient);
    control->SetParent(this);
}

// The save dialog gets the name as well, so the next save proposes the file last opened or saved.
// For a file a.flt the caption ends in " - [a.flt]".
void TfmFilterControlDialog::SetFileName(const std::string& fileName) {
    SaveDialog->SetFileName(fileName);
    SetCaption(data::cxGetResourceString(data::cxSFilterControlDialogCaption) + " - [" + fileName + "]");
}

void TfmFilterControlDialog::acOpenExecute(platform::TObject*) {
    OpenDialog->SetFileName("");
    if (!OpenDialog->Execute()) return;
    // Loading comes before the new name is set, so if it throws, the caption and the save dialog
    // keep the old name. Saving follows the same order.
    filterControl_->LoadFromFile(OpenDialog->FileName());
    SetFileName(OpenDialog->FileName());
}

void TfmFilterControlDialog::acSaveExecute(platform::TObject*) {
    if (!SaveDialog->Execute()) return;
    filterControl_->SaveToFile(SaveDialog->FileName());
    SetFileName(SaveDialog->FileName());
}

void TfmFilterControlDialog::acApplyExecute(platform::TObject*) { filterControl_->ApplyFilter(); }

void TfmFilterControlDialog::acOkExecute(platform::TObject*) {
    // The filter is applied first: if that throws, the modal result is not set and the dialog
    // stays open.
    filterControl_->ApplyFilter();
    SetModalResult(platform::mrOk);
}

void TfmFilterControlDialog::KeyDown(std::uint16_t& key, platform::TShiftState shift) {
    // A drop-down open at the key press takes the Escape for itself.
    auto* combo = dynamic_cast<platform::TCustomComboBox*>(ActiveControl());
    // The state is noted at key down because the list may already be closed by the time the
    // character of the same key arrives in KeyPress. A control that is no combo box, or one
    // without a window, counts as having no open list.
    hadOpenPopup_ = combo && combo->HandleAllocated() && combo->DroppedDown();
    TForm::KeyDown(key, shift);
}

void TfmFilterControlDialog::KeyPress(char16_t& key) {
    TForm::KeyPress(key);
    // The character 0x1B is Escape. It is cleared so that it goes no further, and then the form
    // closes. If a list was open at key down, that Escape only closes the list and the next one
    // closes the form.
    if (key == 0x1B && !hadOpenPopup_) {
        key = 0;
        Close();
    }
}

void TfmFilterControlDialog::DoClose(platform::TCloseAction& action) {
    TForm::DoClose(action);
    TcxFilterBuilderBounds& bounds = FilterBuilderBounds();
    // Position and size are stored at every close, whether or not the filter was accepted.
    bounds = {Left(), Top(), Width(), Height()};
}

bool ExecuteFilterControlDialog(TcxFilterControlClass controlClass, platform::TComponent* view,
                                foundation::TcxLookAndFeel* lookAndFeel, platform::TNotifyEvent onApplyFilter,
                                platform::TNotifyEvent onShow, platform::TColor color, const std::string& initialDir,
                                platform::TFont* font) {
    auto dialog = std::make_unique<TfmFilterControlDialog>(platform::Application);
    // The control has no owning component, so this pointer alone frees it. Being declared after
    // the dialog, it is destroyed before it, even when an exception leaves the function.
    std::unique_ptr<TcxCustomFilterControl> control(controlClass.Create(nullptr));
    if (lookAndFeel) {
        for (TcxButton* button : {dialog->btOpen, dialog->btSave, dialog->btOk, dialog->btCancel, dialog->btApply})
            button->LookAndFeel()->ChangeMaster(lookAndFeel);
        control->LookAndFeel()->ChangeMaster(lookAndFeel);
    }
    // Scaling comes before the remembered size is set further down; in the other order a size
    // already scaled would be scaled again at each opening.
    if (font) foundation::ScaleFormToFont(dialog.get(), font);
    // Only a control class that offers the link interface is tied to the view; any other is shown
    // without it.
    if (auto* link = dynamic_cast<IcxFilterControlLink*>(control.get())) link->SetLinkComponent(view);
    if (color != platform::clDefault) control->SetColor(color);
    const auto* skin = control->LookAndFeel()->SkinPainter();
    // The colour is read after the caller's colour is set, so the panels match the control. A
    // skin's content colour takes precedence over both.
    const platform::TColor panelColor = skin ? skin->ContentColor() : control->Color();
    dialog->pnlBottom->SetColor(panelColor);
    dialog->pnlBottomRight->SetColor(panelColor);
    control->OnApplyFilter = onApplyFilter;
    dialog->SetFileName(data::cxGetResourceString(data::cxSFilterControlDialogNewFile));
    dialog->OpenDialog->SetInitialDir(initialDir);
    dialog->SaveDialog->SetInitialDir(initialDir);
    dialog->SetFilterControl(control.get());
    const TcxFilterBuilderBounds& bounds = FilterBuilderBounds();
    // A coordinate of -1 means that no position is remembered, so the form is centred. Width and
    // height are tested on their own and keep the designed size until they are positive.
    if (bounds.left == -1 || bounds.top == -1) {
        dialog->SetPosition(platform::poScreenCenter);
    } else {
        dialog->SetLeft(bounds.left);
        dialog->SetTop(bounds.top);
    }
    if (bounds.width > 0) dialog->SetWidth(bounds.width);
    if (bounds.height > 0) dialog->SetHeight(bounds.height);
    dialog->OnShow = onShow;
    const bool ok = dialog->ShowModal() == platform::mrOk;
    // The control is taken out of the form before either is destroyed, so the form no longer
    // counts it among its children.
    control->SetParent(nullptr);
    return ok;
}

bool ShowFilterControlDialog(platform::TComponent* view, foundation::TcxLookAndFeel* lookAndFeel,
                             platform::TColor color, platform::TNotifyEvent onApplyFilter,
                             platform::TNotifyEvent onShow, const std::string& initialDir, platform::TFont* font) {
    // The colour comes third in this function but after the two handlers in the general one, so
    // the arguments change places here.
    return ExecuteFilterControlDialog(platform::ClassOf<TcxFilterControl>(), view, lookAndFeel, onApplyFilter, onShow,
                                      color, initialDir, font);
}

}  // namespace controls
