// The route window's shared operations.
#include "app/form_march.h"

#include <filesystem>
#include <vector>

#include "app/file_problem.h"
#include "app/focused_edit.h"
#include "app/dialog_folder.h"
#include "app/form_manager.h"
#include "app/main_frame.h"
#include "app/march_print.h"
#include "app/message_dialog.h"
#include "app/program_icon.h"
#include "platform/forms/dialogs.h"
#include "routes/app_services.h"
#include "routes/file_error.h"
#include "routes/kkm_commands.h"
#include "routes/march_data.h"
#include "ui/data/controller/data_controller.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/table/table_view.h"

namespace app {

using namespace platform;

namespace {

const char* const AskSaveMarch = "Маршрут был изменен. Сохранить маршрут?";

// Runs the main window's save dialog from the current directory; the chosen
// path, or "" when cancelled.
std::string AskFileName() {
    TMainFrame* frame = MainFrame();
    TSaveDialog* dialog = frame ? frame->SaveDialog() : nullptr;
    if (!dialog) return {};
    std::error_code error;
    dialog->SetInitialDir(std::filesystem::current_path(error).string());
    return dialog->Execute() ? dialog->FileName() : std::string();
}

// The focus is on the last row and its last visible item: Enter leaves the
// grid there, elsewhere the grid moves on itself.
bool InLastCell(grid::TcxGridTableView* view) {
    data::TcxCustomDataController* data = view->DataController();
    const int items = view->VisibleItemCount();
    return data->FocusedRowIndex() == data->RowTotal() - 1 &&
           (items == 0 || view->FocusedItem() == view->VisibleItemAt(items - 1));
}

}  // namespace

TFormMarch::TFormMarch(TComponent* owner) : Derive(owner) {
    SetKeyPreview(true);
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
    OnKeyDown = [this](TObject* sender, std::uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
}

TFormMarch::~TFormMarch() = default;

// A child shows as soon as it has its style: built hidden, its controls get
// their windows and their layout once, at their final size.
void TFormMarch::AfterConstruction() {
    SetProgramIcon(*this);
    SetFormStyle(fsMDIChild);
    SetWindowState(wsMaximized);
    if (MainFrame()) MainFrame()->UpdateWindowMenu();
    Derive::AfterConstruction();
    built_ = true;
    std::vector<grid::TcxGrid*> held = std::move(heldGrids_);
    for (grid::TcxGrid* control : held) control->EndUpdate();
}

void TFormMarch::HoldWhileBuilding(grid::TcxGrid* control) {
    if (built_) return;
    control->BeginUpdate();
    heldGrids_.push_back(control);
}

void TFormMarch::SetCaptionFromSource(const char* newCaption, const char* prefix) {
    switch (MarchData->Source) {
    case 0: SetCaption(newCaption); break;
    case 1: SetCaption(prefix + MarchData->FileName); break;
    case 2: SetCaption(std::string(prefix) + "ККМ №" + MarchData->NumKKM); break;
    default: break;
    }
    if (MainFrame()) MainFrame()->UpdateWindowMenu();
}

bool TFormMarch::OpenFile(const std::string& fileName) {
    MarchData->FileName = fileName;
    MarchData->Source = 1;
    UpdateCaption();
    if (!MarchData->LoadFromFile()) return false;
    LoadForm();
    SetModified(false);
    return true;
}

// The grids lay out once for the whole route, not for each count, name and
// fare it sets.
void TFormMarch::LoadForm() {
    std::vector<grid::TcxGrid*> grids;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* control = dynamic_cast<grid::TcxGrid*>(Components(i))) grids.push_back(control);
    for (grid::TcxGrid* control : grids) control->BeginUpdate();
    grid::Finally end{[&grids] {
        for (grid::TcxGrid* control : grids) control->EndUpdate();
    }};
    // An editor remembers the value it held when the focus came to it, for
    // Escape to bring back. The one the new window focused leaves while the
    // route comes in and comes back after, so that Escape brings back the
    // route's value, not the blank it held before.
    TWinControl* active = FocusedEdit(this) ? ActiveControl() : nullptr;
    if (active) SetActiveControl(nullptr);
    DataToForm();
    if (active && active->CanFocus()) SetActiveControl(active);
}

void TFormMarch::PostFocusedEdit() { app::PostFocusedEdit(this); }

// The window takes the new name only once the route is in the file: a save
// that fails leaves its caption and file name as they were, and the next
// "Сохранить" goes where the route was before.
bool TFormMarch::SaveMarch(bool saveAs) {
    PostFocusedEdit();
    if (!FormToData()) return false;
    const std::string fileName = MarchData->FileName;
    const std::uint8_t source = MarchData->Source;
    TDialogFolderKept folder;
    std::string path = fileName;
    if (source == 0 || saveAs || fileName.empty()) {
        path = AskFileName();
        if (path.empty()) return false;
    }
    if (const std::string problem = SaveProblem(path); !problem.empty()) {
        ShowError(std::string(routes::MsgCannotSave) + "\n" + problem);
        return false;
    }
    MarchData->FileName = path;
    if (source == 0) MarchData->Source = 1;
    if (!MarchData->SaveToFile()) {
        MarchData->FileName = fileName;
        MarchData->Source = source;
        return false;
    }
    folder.Taken();
    if (path != fileName || source == 0) UpdateCaption();
    SetModified(false);
    ShowInfo("Маршрут сохранен");
    if (TFormManager* manager = FormManager()) manager->RefreshRows();
    return true;
}

bool TFormMarch::OpenFromKKM(const std::string& numKKM, std::uint8_t index) {
    MarchData->NumKKM = numKKM;
    MarchData->Source = 2;
    UpdateCaption();
    if (!MarchData->ReadFromKKM(routes::AppServices().GetPortNum(), index)) return false;
    LoadForm();
    SetModified(false);
    return true;
}

void TFormMarch::WriteToKKM() {
    PostFocusedEdit();
    if (!FormToData()) return;
    MarchData->WriteToKKM(routes::AppServices().GetPortNum());
}

void TFormMarch::PrintMarch() {
    // The report prints what the window shows, a value being typed too.
    if (!ReportRunning) PostFocusedEdit();
    TMarchPrint print(this);
    print.BuildReport();
}

// Asked before the window closes, and by the main window of every child
// before any of them closes, so that "Отмена" keeps them all.
void TFormMarch::FormCloseQuery(TObject*, bool& canClose) {
    // The report reads the window until it is done; the progress window
    // shows why it stays.
    if (ReportRunning) {
        canClose = false;
        return;
    }
    // A register command works on this route until it returns.
    if (MarchData && MarchData->ExchangeRunning) {
        ShowError(routes::MsgKKMBusy);
        canClose = false;
        return;
    }
    // A cell being typed in has not reached its grid yet, and is a change
    // all the same.
    if (!IsModified() && !FocusedEditModified(this)) return;
    // The question is about the route the user sees.
    ShowInFront(this);
    switch (ShowMessageDlg(AskSaveMarch, mtConfirmation, mbYesNoCancel, 0)) {
    case mrYes: canClose = SaveMarch(false); break;
    case mrNo: break;
    default: canClose = false; break;
    }
}

void TFormMarch::FormClose(TObject*, TCloseAction& action) { action = caFree; }

void TFormMarch::FormDestroy(TObject*) {
    MarchData.reset();
    if (MainFrame()) MainFrame()->UpdateWindowMenu();
}

void TFormMarch::FormKeyDown(TObject*, std::uint16_t& key, TShiftState) {
    if (key != 13) return;
    grid::TcxGridTableView* view = ActiveView();
    if (view && !InLastCell(view)) return;
    SelectNext(ActiveControl(), true, true);
    // Coming back, the grid starts at its first cell. The key goes on to the
    // control that had it, except a grid: its own Enter would step on past
    // the first cell just focused.
    if (view) {
        view->DataController()->ChangeFocusedRowIndex(0);
        view->MakeFocusedRecordVisible();
        view->FocusLeadingItem();
        key = 0;
    }
}

}  // namespace app
