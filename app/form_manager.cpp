// The route-list manager window.
#include "app/form_manager.h"

#include <filesystem>

#include "app/dialog_folder.h"
#include "app/form_march.h"
#include "app/list_grid.h"
#include "app/main_frame.h"
#include "app/march_forms.h"
#include "app/message_dialog.h"
#include "app/program_icon.h"
#include "app/running_flag.h"
#include "app/window_bars.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/variant.h"
#include "routes/kkm_commands.h"
#include "routes/march_data.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/data/controller/data_controller.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_view.h"

namespace app {

using namespace platform;

namespace {

const char* const ManagerCaption = "Менеджер маршрутов";
const char* const AskSaveList = "Список маршрутов был изменен. Сохранить список?";
// What a row whose route file is gone shows instead of the route's name.
const char* const MissingFile = "Файл не найден";

// ShowManager alone sets this. FormClose, FormDestroy and the destructor clear it, each only when
// it still points to the window that is going, so a late clean-up cannot drop the pointer to a
// newer manager.
TFormManager* formManager = nullptr;

std::string CurrentDir() {
    std::error_code error;
    // With the error_code overload a failure gives an empty path instead of an exception; the
    // dialogs then get an empty initial folder.
    return std::filesystem::current_path(error).string();
}

}  // namespace

// The controls come before the bars, and the handlers before the caption. formManager is still
// null all through construction, because ShowManager assigns it from the finished CreateForm call;
// nothing called from here can find this window through FormManager().
TFormManager::TFormManager(TComponent* owner) : Derive(owner) {
    SetProgramIcon(*this);
    // Sized before the style that shows the window, and placed after it
    // only when it did not join a maximised child: moving a maximised window
    // would leave it maximised at this place.
    const TRect place = Rect(20, 20, 740, 440);
    // The rectangle is given by its edges, so the window is 740 - 20 = 720 wide and 440 - 20 = 420
    // high.
    SetBounds(place.Left, place.Top, place.Width(), place.Height());
    SetFormStyle(fsMDIChild);
    if (WindowState() != wsMaximized) SetBounds(place.Left, place.Top, place.Width(), place.Height());
    CreateControls();
    CreateBars();
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
    UpdateCaption();
}

TFormManager::~TFormManager() {
    if (formManager == this) formManager = nullptr;
}

void TFormManager::CreateControls() {
    GroupBox = new controls::TcxGroupBox(this);
    GroupBox->SetName("GroupBox");
    GroupBox->SetCaption("Список маршрутов");
    GroupBox->SetAlign(alClient);
    GroupBox->SetParent(this);
    View = NewListGridView(this, GroupBox, "View");
    // Updates are held while the columns are added, so that the view does not refresh for each
    // one.
    View->LockUpdates();
    ColNum = AddListColumn(View, "ColNum", "№", "Integer", 28, TListAlign::Centre);
    ColNumMarch = AddListColumn(View, "ColNumMarch", "Номер", "String", 56);
    ColNameMarch = AddListColumn(View, "ColNameMarch", "Наименование", "String", 140);
    ColFileName = AddListColumn(View, "ColFileName", "Имя файла", "String", 170);
    ColTyp = AddKindColumn(View, "ColTyp");
    ColOstCount = AddListColumn(View, "ColOstCount", "Кол-во ост.", "Integer", 76, TListAlign::Right);
    ColSize = AddListColumn(View, "ColSize", "Объем", "Integer", 50, TListAlign::Right);
    View->UnlockUpdates();

    OpenDialog = new TOpenDialog(this);
    OpenDialog->SetName("OpenDialog");
    OpenDialog->SetTitle("Добавить");
    OpenDialog->SetDefaultExt("mrc");
    OpenDialog->SetFilter("Файлы маршрутов|*.mrc");
    // The flag is added to the options the dialog already has; assigning it alone would drop them.
    OpenDialog->SetOptions(OpenDialog->Options() | ofFileMustExist);
    SaveDialog = new TSaveDialog(this);
    SaveDialog->SetName("SaveDialog");
    SaveDialog->SetDefaultExt("mrl");
    SaveDialog->SetFilter("Файлы списков маршрутов|*.mrl");
    SaveDialog->SetOptions(SaveDialog->Options() | ofPathMustExist);
}

void TFormManager::CreateBars() {
    // The bar docks on the window of the form.
    HandleNeeded();
    BarManager = NewWindowBarManager(this);
    Bar = NewTopBar(BarManager, "BarManagerBar", "Bar", 0);
    // Needs Bar, so it runs after NewTopBar; the calls below set the order of the buttons. The
    // click method is captured by value, since the handler outlives this function. The form owns
    // the items.
    auto button = [this](const char* name, const char* caption, const char* hint, void (TFormManager::*click)()) {
        auto* item = new bars::TdxBarButton(this);
        item->SetName(name);
        item->SetCaption(caption);
        item->SetHint(hint);
        item->OnClick = [this, click](TObject*) { (this->*click)(); };
        Bar->ItemLinks()->AddItem(item);
        return item;
    };
    btnEdit = button("btnEdit", "Редактировать", "Редактировать маршрут", &TFormManager::EditClick);
    btnAdd = button("btnAdd", "Добавить", "Добавить маршрут в список", &TFormManager::AddClick);
    btnDelete = button("btnDelete", "Удалить", "Удалить маршрут из списка", &TFormManager::DeleteClick);
    btnDeleteAll = button("btnDeleteAll", "Удалить все", "Удалить все маршруты из списка", &TFormManager::DeleteAllClick);
    btnUp = button("btnUp", "Переместить вверх", "Переместить маршрут вверх", &TFormManager::UpClick);
    btnDown = button("btnDown", "Переместить вниз", "Переместить маршрут вниз", &TFormManager::DownClick);
    Bar->SetVisible(true);
}

// Copies list_ into the grid in full; nothing is read back from the cells. Whatever changes list_
// has to call this afterwards, because FocusedRow uses the grid's record index directly as a row
// of the list.
void TFormManager::ShowRows() {
    data::TcxCustomDataController* data = View->DataController();
    View->LockUpdates();
    // The record count is set first, so that each index written below exists, and surplus records
    // go when the list has become shorter.
    data->SetRecordCount(list_.Count());
    for (int i = 0; i < list_.Count(); ++i) {
        const TMarchListRow& row = list_.Row(i);
        data->SetValue(i, ColNumMarch->Index(), Variant(row.NumMarch));
        // Only the name gives way to the message; the file name column still tells which file is
        // missing.
        data->SetValue(i, ColNameMarch->Index(), Variant(row.Missing ? std::string(MissingFile) : row.NameMarch));
        data->SetValue(i, ColFileName->Index(), Variant(row.FileName));
        data->SetValue(i, ColTyp->Index(), Variant(row.Typ));
        data->SetValue(i, ColOstCount->Index(), Variant(row.OstCount));
        data->SetValue(i, ColSize->Index(), Variant(row.Size));
    }
    Renumber();
    View->UnlockUpdates();
}

void TFormManager::Renumber() {
    data::TcxCustomDataController* data = View->DataController();
    // Record 0 shows 1, record 1 shows 2, and so on. The number belongs to the position, not to
    // the route, so it is written again after each move or deletion.
    for (int i = 0; i < data->RecordCount(); ++i) data->SetValue(i, ColNum->Index(), Variant(i + 1));
}

int TFormManager::FocusedRow() {
    const int row = View->DataController()->FocusedRecordIndex();
    // Both ends are checked: with three rows 0 to 2 pass, while -1 and 3 both give -1. Callers
    // need to test only for a negative result.
    return row >= 0 && row < list_.Count() ? row : -1;
}

void TFormManager::FocusRow(int row) {
    if (row >= 0 && row < list_.Count()) View->DataController()->FocusRecordAt(row);
}

// The common end of the commands that alter the list. The rows are shown before the focus is set,
// since the row to focus may not be in the grid until then. A focus of -1 leaves the focus alone.
void TFormManager::Changed(int focus) {
    ShowRows();
    FocusRow(focus);
    SetModified(true);
}

void TFormManager::UpdateCaption() {
    SetCaption(std::string(ManagerCaption) + " - " + (source_ == 0 ? "Новый список маршрутов" : fileName_));
    if (MainFrame()) MainFrame()->UpdateWindowMenu();
}

// The file is looked at again before anything opens, so the row's earlier state does not decide. A
// missing file skips RowKind and takes NotSetByte as its kind; kinds from MarchKindCount up open
// no editor.
void TFormManager::EditClick() {
    const int row = FocusedRow();
    if (row < 0) return;
    const bool gone = list_.RowFileGone(row);
    const std::uint8_t kind = gone ? routes::NotSetByte : list_.RowKind(row);
    // The row shows what a file that became readable again holds, or that
    // the file is gone.
    ShowRows();
    FocusRow(row);
    if (kind >= routes::MarchKindCount) return;
    TFormMarch* form = CreateMarchForm(kind);
    // The editor exists before its file is read, so when OpenFile returns false the empty window
    // has to be freed here.
    if (form && !form->OpenFile(list_.Row(row).FileName)) TObject::Free(form);
}

void TFormManager::AddClick() {
    // A full list ends the command before the dialog, so the user does not choose a file that
    // cannot be added.
    if (list_.Count() >= MaxMarchListRows) return;
    OpenDialog->SetInitialDir(CurrentDir());
    if (!OpenDialog->Execute()) return;
    list_.Add(OpenDialog->FileName());
    // The new route is focused as the last row: with four rows after adding, index 3.
    Changed(list_.Count() - 1);
}

void TFormManager::DeleteClick() {
    const int row = FocusedRow();
    if (row < 0) return;
    list_.Delete(row);
    // The focus stays at the same position, now held by the next route. Deleting row 4 of five
    // leaves four rows and gives min(4, 3) = 3; deleting the only row gives -1, no focus.
    Changed(std::min(row, list_.Count() - 1));
}

void TFormManager::DeleteAllClick() {
    list_.Clear();
    Changed(-1);
}

void TFormManager::UpClick() {
    const int row = FocusedRow();
    // When MoveUp reports that nothing moved, the grid is not refilled and the list is not marked
    // as changed. After a move the focus follows the route to its new place.
    if (list_.MoveUp(row)) Changed(row - 1);
}

void TFormManager::DownClick() {
    const int row = FocusedRow();
    if (list_.MoveDown(row)) Changed(row + 1);
}

bool TFormManager::AskSave() {
    if (!modified_) return true;
    switch (ShowMessageDlg(AskSaveList, mtConfirmation, mbYesNoCancel, 0)) {
    // A save that fails, or whose file dialog is cancelled, also returns false, so the caller does
    // not go on and lose the changes.
    case mrYes: return SaveList(false);
    case mrNo: return true;
    default: return false;
    }
}

bool TFormManager::OpenList(const std::string& fileName) {
    if (!AskSave()) return false;
    if (!list_.LoadFromFile(fileName)) {
        // The grid follows whatever the list holds after the failed read; the file name, source
        // and changed flag stay as they were.
        ShowRows();
        return false;
    }
    fileName_ = fileName;
    source_ = 1;
    // An empty name means that the file came in whole, and OverwritesLeftOutLines then returns at
    // once.
    leftOutFile_ = list_.LeftOut().empty() ? std::string() : fileName;
    leftOut_ = list_.LeftOut();
    UpdateCaption();
    ShowRows();
    FocusRow(0);
    SetModified(false);
    if (!leftOut_.empty())
        ShowMessageDlg("Не все строки файла " + fileName + " вошли в список:\n" + leftOut_, mtWarning,
                       MsgDlgButton(mbOK), 0);
    return true;
}

bool TFormManager::OverwritesLeftOutLines(const std::string& fileName) const {
    if (leftOutFile_.empty()) return false;
    std::error_code error;
    // The plain comparison comes first; equivalent then catches another spelling of the same path.
    // If it fails, as for a file that does not exist yet, the result is false and no question is
    // asked.
    return fileName == leftOutFile_ || std::filesystem::equivalent(fileName, leftOutFile_, error);
}

bool TFormManager::SaveList(bool saveAs) {
    TDialogFolderKept folder;
    std::string path = fileName_;
    if (source_ == 0 || saveAs || fileName_.empty()) {
        SaveDialog->SetInitialDir(CurrentDir());
        if (!SaveDialog->Execute()) return false;
        path = SaveDialog->FileName();
    }
    // The lines the list could not take are in that file only.
    if (OverwritesLeftOutLines(path) &&
        ShowMessageDlg("Не все строки файла " + path + " вошли в список:\n" + leftOut_ +
                           "\nЗаписать список поверх файла? Этих строк в нем не останется.",
                       mtConfirmation, mbYesNo, 0) != mrYes)
        return false;
    // Name, source and changed flag are altered only after the write succeeded, so after a failure
    // the next save still goes to the earlier file.
    if (!list_.SaveToFile(path)) return false;
    folder.Taken();
    // That file now holds just the list's rows, so later saves over it need no question. Saving
    // elsewhere keeps the name, and going back to the first file asks again.
    if (OverwritesLeftOutLines(path)) leftOutFile_.clear();
    if (path != fileName_ || source_ == 0) {
        fileName_ = path;
        source_ = 1;
        UpdateCaption();
    }
    SetModified(false);
    ShowInfo("Список маршрутов сохранен");
    return true;
}

// TFormMarch::SaveMarch calls this after a save, so that the row shows what the editor wrote. The
// focus is kept by index, and the changed flag is not touched.
void TFormManager::RefreshRows() {
    const int row = FocusedRow();
    list_.RefreshRows();
    ShowRows();
    FocusRow(row);
}

void TFormManager::WriteListToKKM() {
    // The window's command waits for its exchange; another one now would
    // start beside it.
    if (exchangeRunning_) {
        ShowError(routes::MsgKKMBusy);
        return;
    }
    if (list_.Count() == 0) return;
    // Stands after the early returns, so a refused second command never reaches the flag of the
    // one still running.
    TRunning running(exchangeRunning_);
    const std::uint8_t port = MainFrame() ? MainFrame()->GetPortNum() : 0;
    const TMarchList::TWriteStop stop = list_.WriteToKKM(port);
    ShowRows();
    // The row that stopped the writing is the one its message was about.
    FocusRow(stop.Row);
    // Without a failed check there is no route to mend, whether the writing finished or stopped
    // for another reason.
    if (!stop.CheckFailed) return;
    // The user mends the route that failed its checks in an editor.
    TFormMarch* form = CreateMarchForm(list_.RowKind(stop.Row));
    if (form && !form->OpenFile(list_.Row(stop.Row).FileName)) TObject::Free(form);
}

// Asked before the window closes, and by the main window of every child
// before any of them closes, so that "Отмена" keeps them all.
void TFormManager::FormCloseQuery(TObject*, bool& canClose) {
    // Its register command still works in this window until it returns.
    if (exchangeRunning_) {
        ShowError(routes::MsgKKMBusy);
        canClose = false;
        return;
    }
    // Brought forward only when a question will follow, so that the user sees which list it is
    // about.
    if (modified_) ShowInFront(this);
    canClose = AskSave();
}

void TFormManager::FormClose(TObject*, TCloseAction& action) {
    // Closing destroys the window instead of hiding or minimising it. The pointer is cleared now,
    // so ShowManager makes a new manager rather than showing this one.
    action = caFree;
    if (formManager == this) formManager = nullptr;
}

void TFormManager::FormDestroy(TObject*) {
    // Cleared before the menu is rebuilt, so that FormManager() no longer returns this window by
    // then.
    if (formManager == this) formManager = nullptr;
    if (MainFrame()) MainFrame()->UpdateWindowMenu();
}

TFormManager* ShowManager() {
    if (!formManager) formManager = Application->CreateForm<TFormManager>();
    // Only a minimised window is restored; a maximised one keeps its state.
    if (formManager->WindowState() == wsMinimized) formManager->SetWindowState(wsNormal);
    formManager->Show();
    return formManager;
}

TFormManager* FormManager() { return formManager; }

}  // namespace app
