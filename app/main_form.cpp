// The main window: its actions, the port, the dispatch of commands on the
// active child window, opening files, the child-window list and closing.
#include "app/main_form.h"

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "app/form_about.h"
#include "app/form_convert.h"
#include "app/form_manager.h"
#include "app/form_march.h"
#include "app/form_sel_march.h"
#include "app/form_sel_type_march.h"
#include "app/form_tarifs.h"
#include "app/march_forms.h"
#include "app/message_dialog.h"
#include "app/port_device.h"
#include "app/program_icon.h"
#include "app/window_bars.h"
#include "platform/base/codepage.h"
#include "platform/forms/action_list.h"
#include "platform/forms/actions.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/forms/color_names.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/standard_actions.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/timer.h"
#include "platform/rtl/textcase.h"
#include "routes/kkm_commands.h"
#include "routes/march_data.h"
#include "routes/march_file.h"
#include "routes/settings_file.h"
#include "routes/vemtar9_dll.h"
#include "ui/controls/buttons/radio_group.h"

namespace app {

using namespace platform;

namespace {

// Runs the main MDI window from construction to exit. The constructor makes the dialogs, status
// bar, actions and bars, then loads the settings and the register library. Each command either
// opens a window or dialog or is passed on to the active child, whose type decides which method is
// called. The chosen port is kept nowhere but in the checked state of the port actions. Closing is
// held back while a register exchange runs: a timer waits for its end and then starts the close
// again, which puts the questions to the children.
const char* const AskStopExchange = "Идет обмен с ККМ. Прервать обмен и закрыть программу?";

// The error_code overload does not throw: when the current folder cannot be read, the result is an
// empty string.
std::string CurrentDir() {
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

// Makes an action of the given class, owned by the form and listed in `list`. It serves the
// ready-made window and exit actions as well as the plain ones of NewAction.
template <class Action>
Action* NewStandardAction(TMainForm* form, TActionList* list, const char* name, const char* category,
                          const char* caption, const char* hint) {
    auto* action = new Action(form);
    action->SetName(name);
    action->SetCategory(category);
    action->SetCaption(caption);
    action->SetHint(hint);
    action->SetActionList(list);
    return action;
}

}  // namespace

TMainForm::TMainForm(TComponent* owner) : Derive(owner) {
    SetCaption("Trevanto");
    SetProgramIcon(*this);
    SetFormStyle(fsMDIForm);
    // Restored, the window takes three quarters of the work area in its
    // middle: the size it was made with is no size to work in.
    const TRect work = Screen->WorkAreaRect();
    // Multiplying before dividing keeps the integer result close. A work area of 1920 x 1040 gives
    // 1440 x 780, placed 240 from its left edge and 130 from its top. The bounds are set before
    // the window is maximised, so that they are the ones it is restored to.
    const int width = work.Width() * 3 / 4, height = work.Height() * 3 / 4;
    SetBounds(work.Left + (work.Width() - width) / 2, work.Top + (work.Height() - height) / 2, width, height);
    SetWindowState(wsMaximized);
    SetColor(clAppWorkSpace);

    OpenDialog = new TOpenDialog(this);
    OpenDialog->SetName("OpenDialog");
    OpenDialog->SetDefaultExt("mrc");
    OpenDialog->SetFilter(
        "Файлы маршрутов и списков маршрутов|*.mrc;*.mrl|Файлы маршрутов|*.mrc|Файлы списков маршрутов|*.mrl");
    // A mistyped name is refused in the dialog, which stays open.
    OpenDialog->SetOptions(OpenDialog->Options() | ofFileMustExist);
    SaveDialogComponent = new TSaveDialog(this);
    SaveDialogComponent->SetName("SaveDialog");
    SaveDialogComponent->SetDefaultExt("mrc");
    SaveDialogComponent->SetFilter("Файлы маршрутов|*.mrc");
    // A folder that does not exist is refused in the dialog, which stays open.
    SaveDialogComponent->SetOptions(SaveDialogComponent->Options() | ofPathMustExist);

    StatusBar = new TStatusBar(this);
    StatusBar->SetName("StatusBar");
    StatusBar->SetSimplePanel(true);
    StatusBar->SetAutoHint(true);
    StatusBar->SetParent(this);

    // The actions must exist before the bars: CreateBars hands them their pictures and binds a
    // button to each of them.
    CreateActions();
    CreateBars();

    // Stays off until the user agrees to break off a running exchange; FormCloseQuery turns it on.
    closeTimer_ = new TTimer(this);
    closeTimer_->SetEnabled(false);
    closeTimer_->SetInterval(100);
    closeTimer_->SetOnTimer([this](TObject* sender) { ExchangeEndedCheck(sender); });

    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
    SetMainFrame(this);
    // Called by hand as the last step, once the controls, the handlers and the main frame are in
    // place.
    FormCreate(this);
}

// FormDestroy normally clears the main frame already. The comparison keeps this from clearing a
// frame that is no longer this window.
TMainForm::~TMainForm() {
    if (MainFrame() == this) SetMainFrame(nullptr);
}

// `execute` may be null, in which case the caller sets the handler itself, as the port actions do.
// A `shortCut` of 0 means no key.
TAction* TMainForm::NewAction(const char* name, const char* category, const char* caption, const char* hint,
                              TShortCut shortCut, void (TMainForm::*execute)()) {
    auto* action = NewStandardAction<TAction>(this, ActionList, name, category, caption, hint);
    action->SetShortCut(shortCut);
    // Every command stays enabled, with or without a window to act on.
    action->SetDisableIfNoHandler(false);
    if (execute) action->SetOnExecute([this, execute](TObject*) { (this->*execute)(); });
    return action;
}

void TMainForm::CreateActions() {
    ActionList = new TActionList(this);
    ActionList->SetName("ActionList");
    FileNew = NewAction("FileNew", "File", "Создать", "Создать|Создать новый маршрут", ShortCut('N', scCtrl),
                        &TMainForm::FileNewExecute);
    FileOpen = NewAction("FileOpen", "File", "Открыть", "Открыть|Открыть маршрут или список маршрутов",
                         ShortCut('O', scCtrl), &TMainForm::FileOpenExecute);
    FileClose = NewStandardAction<TWindowClose>(this, ActionList, "FileClose", "File", "Закрыть",
                                                "Закрыть|Закрыть маршрут или список маршрутов");
    FileSave = NewAction("FileSave", "File", "&Сохранить",
                         "Сохранить|Сохранить текущий маршрут, список маршрутов или тарифы", ShortCut('S', scCtrl),
                         &TMainForm::FileSaveExecute);
    FileSaveAs = NewAction("FileSaveAs", "File", "Сохранить как...",
                           "Сохранить как|Сохранить текущий маршрут или список маршрутов под другим именем", 0,
                           &TMainForm::FileSaveAsExecute);
    // The tariff editor, the route-list manager, the converter and the
    // register's catalogue are windows of their own, opened from here.
    Tarifs = NewAction("Tarifs", "File", "Тарифы и округление по умолчанию",
                       "Редактор тарифов и округления по умолчанию", 0, &TMainForm::TarifsExecute);
    Manager = NewAction("Manager", "File", "Менеджер маршрутов", "Менеджер маршрутов", 0, &TMainForm::ManagerExecute);
    Convert = NewAction("Convert", "File", "Конвертор маршрутов", "Конвертор маршрутов из одного типа в другой", 0,
                        &TMainForm::ConvertExecute);
    PrintMarch = NewAction("PrintMarch", "File", "Распечатать...",
                           "Распечатать маршрут|Распечатать текущий маршрут или список маршрутов", 0,
                           &TMainForm::PrintMarchExecute);
    ReadInPort = NewAction("ReadInPort", "File", "Прочитать из ККМ", "Прочитать маршрут из ККМ", 0,
                           &TMainForm::ReadInPortExecute);
    SaveToPort = NewAction("SaveToPort", "File", "Записать в ККМ",
                           "Записать маршрут, список маршрутов или тарифы и округление в ККМ", 0,
                           &TMainForm::SaveToPortExecute);
    DeleteMarch = NewAction("DeleteMarch", "File", "Удалить из ККМ", "Удалить маршрут из ККМ", 0,
                            &TMainForm::DeleteMarchExecute);
    ClearMarch = NewAction("ClearMarch", "File", "Стереть все из ККМ", "Стереть все маршруты из ККМ", 0,
                           &TMainForm::ClearMarchExecute);
    WindowCascade = NewStandardAction<TWindowCascade>(this, ActionList, "WindowCascade", "Window", "Каскад",
                                                      "Каскад|Расположить окна каскадом");
    WindowTileHorizontal = NewStandardAction<TWindowTileHorizontal>(
        this, ActionList, "WindowTileHorizontal", "Window", "По горизонтали",
        "По горизонтали|Расположить окна по горизонтали");
    WindowTileVertical = NewStandardAction<TWindowTileVertical>(this, ActionList, "WindowTileVertical", "Window",
                                                                "По вертикали",
                                                                "По вертикали|Расположить окна по вертикали");
    WindowMinimizeAll = NewStandardAction<TWindowMinimizeAll>(this, ActionList, "WindowMinimizeAll", "Window",
                                                              "Минимизировать все", "Минимизировать все");
    HelpAbout = NewAction("HelpAbout", "Help", "О программе", "О программе", 0, &TMainForm::HelpAboutExecute);
    // "СОМ" in the port captions is Cyrillic.
    for (int i = 0; i < 9; ++i) {
        const std::string number = std::to_string(i + 1);
        const std::string name = "PortCOM" + number;
        PortCOM[i] = NewAction(name.c_str(), "Port", ("Порт СОМ" + number).c_str(),
                               ("Выбрать порт СОМ" + number).c_str(), 0, nullptr);
        // The index is captured by value, so each action keeps its own port: PortCOM[0] selects 1
        // and PortCOM[8] selects 9.
        PortCOM[i]->SetOnExecute([this, i](TObject*) { SetPortNum(static_cast<std::uint8_t>(i + 1)); });
    }
    // Port 1 is the choice at start, so GetPortNum has a port to return before the user picks one.
    PortCOM[0]->SetChecked(true);
    FileExit = NewStandardAction<TFileExit>(this, ActionList, "FileExit", "File", "Выход", "Выход|Выход из программы");
}

// The base class fills the parameters first; the icon then replaces the one in the window class.
void TMainForm::CreateParams(TCreateParams& params) {
    Derive::CreateParams(params);
    params.WindowClass.hIcon = ProgramIcon();
}

void TMainForm::FormCreate(TObject*) {
    routes::LoadSettings();
    // Without the library the window opens all the same, with no binding.
    routes::LoadVemtar9Dll("vemtar9.dll");
}

void TMainForm::FormDestroy(TObject*) {
    // The timer is stopped first, so that no tick asks about the exchange while the library is
    // being let go.
    closeTimer_->SetEnabled(false);
    routes::FreeVemtar9Dll();
    routes::SaveSettings();
    SetMainFrame(nullptr);
}

// Reads the port back from the check marks and returns 1..9, or 0 when no port is checked.
std::uint8_t TMainForm::GetPortNum() {
    for (int i = 0; i < 9; ++i)
        if (PortCOM[i]->Checked()) return static_cast<std::uint8_t>(i + 1);
    return 0;
}

void TMainForm::SetPortNum(std::uint8_t number) {
    for (TAction* port : PortCOM) port->SetChecked(false);
    if (number >= 1 && number <= 9) PortCOM[number - 1]->SetChecked(true);
}

// The pointer is only compared until it is found among the present children, so an entry whose
// window is no longer listed does nothing. A minimised window is restored before it is raised.
void TMainForm::WindowMenuClick(TCustomForm* form) {
    for (int i = 0; i < MDIChildCount(); ++i) {
        if (MDIChildren(i) != form) continue;
        if (form->WindowState() == wsMinimized) form->SetWindowState(wsNormal);
        form->Show();
        form->BringToFront();
        return;
    }
}

void TMainForm::FileNewExecute() {
    std::unique_ptr<TFormSelTypeMarch> dialog(new TFormSelTypeMarch(Application));
    // The dialog's choices start at kind 3: the first item, index 0, makes a route of kind 3. Any
    // result but mrOk creates nothing.
    if (dialog->ShowModal() == mrOk) NewMarchWindow(static_cast<std::uint8_t>(dialog->RadioGroup->ItemIndex() + 3));
}

// Returns null when no window could be made for the kind, so callers must check. The message is
// shown only for kinds below MarchKindCount, since larger ones have no entry in MarchKindNames.
TFormMarch* TMainForm::NewMarchWindow(std::uint8_t kind) {
    TFormMarch* form = CreateMarchForm(kind);
    if (!form && kind < routes::MarchKindCount)
        ShowError(std::string("Маршруты типа \"") + routes::MarchKindNames[kind] + "\" пока нельзя открыть");
    return form;
}

void TMainForm::FileOpenExecute() {
    OpenDialog->SetInitialDir(CurrentDir());
    if (!OpenDialog->Execute()) return;
    const std::string path = OpenDialog->FileName();
    const std::string extension = std::filesystem::path(path).extension().string();
    // Files copied from other systems often carry upper-case names.
    if (AnsiSameText(extension, ".mrc")) {
        // The kind is read from the file before any window exists, because it decides which form
        // is created. A value out of range ends the command here.
        const std::uint8_t kind = routes::GetMarchFileTyp(path);
        if (kind >= routes::MarchKindCount) return;
        TFormMarch* form = NewMarchWindow(kind);
        // The window is made before the file is read into it; if the reading fails, the new window
        // is freed so that no empty route stays behind.
        if (form && !form->OpenFile(path)) TObject::Free(form);
    } else if (AnsiSameText(extension, ".mrl")) {
        ShowManager()->OpenList(path);
    }
}

// The casts give null both for another type of window and when no child is open, so in those cases
// the command does nothing. The false argument separates this from FileSaveAsExecute, which passes
// true.
void TMainForm::FileSaveExecute() {
    if (auto* march = dynamic_cast<TFormMarch*>(ActiveMDIChild()))
        march->SaveMarch(false);
    else if (auto* manager = dynamic_cast<TFormManager*>(ActiveMDIChild()))
        manager->SaveList(false);
    else if (auto* tarifs = dynamic_cast<TFormTarifs*>(ActiveMDIChild()))
        tarifs->SaveTarifs();
}

// The tariff editor has no branch here: its values are saved as the defaults, not under a file
// name.
void TMainForm::FileSaveAsExecute() {
    if (auto* march = dynamic_cast<TFormMarch*>(ActiveMDIChild()))
        march->SaveMarch(true);
    else if (auto* manager = dynamic_cast<TFormManager*>(ActiveMDIChild()))
        manager->SaveList(true);
}

// Picks the writer by the type of the active window, as FileSaveExecute does; other windows are
// passed over.
void TMainForm::SaveToPortExecute() {
    if (auto* march = dynamic_cast<TFormMarch*>(ActiveMDIChild()))
        march->WriteToKKM();
    else if (auto* manager = dynamic_cast<TFormManager*>(ActiveMDIChild()))
        manager->WriteListToKKM();
    else if (auto* tarifs = dynamic_cast<TFormTarifs*>(ActiveMDIChild()))
        tarifs->WriteToKKM();
}

void TMainForm::TarifsExecute() { ShowTarifs(); }

void TMainForm::ManagerExecute() { ShowManager(); }

void TMainForm::ConvertExecute() { ShowConvert(); }

void TMainForm::ReadInPortExecute() { ShowSelMarch(smRead); }

void TMainForm::DeleteMarchExecute() { ShowSelMarch(smDelete); }

void TMainForm::PrintMarchExecute() {
    if (auto* march = dynamic_cast<TFormMarch*>(ActiveMDIChild())) march->PrintMarch();
}

// Calls the driver directly and waits for its answer, using the port checked in the menu.
void TMainForm::ClearMarchExecute() {
    // The driver serves one call at a time: never beside a running exchange.
    if (routes::KKMBusy()) {
        ShowError(routes::MsgKKMBusy);
        return;
    }
    // The library may be absent or lack one of the functions. Both are checked before the first
    // call, GetErrorDesc included, since it is needed as soon as the clearing fails.
    if (!routes::Vemtar9Dll || !routes::Vemtar9Dll->ClearAllMarch || !routes::Vemtar9Dll->GetErrorDesc) {
        ShowError(routes::NoDriverMessage());
        return;
    }
    // A non-zero result means success. The driver's error text is in code page 1251 and is turned
    // into UTF-8 before it is shown.
    if (routes::Vemtar9Dll->ClearAllMarch(GetPortNum()))
        ShowInfo("Маршруты успешно удалены");
    else
        ShowError(WithPortDeviceProblem(CodePageToUtf8(routes::Vemtar9Dll->GetErrorDesc(), 1251), GetPortNum()));
}

void TMainForm::HelpAboutExecute() {
    std::unique_ptr<TFormAbout> about(new TFormAbout(Application));
    about->ShowModal();
}

// Every child is asked first, each one shown in front before its question;
// only when none refuses do they all close, so that "Отмена" on any of them
// stops the exit with every window still open.
bool TMainForm::CloseChildren() {
    // Released children stay listed until their release message is handled,
    // which a question's modal loop may do: each is held by its life token.
    std::vector<std::pair<TCustomForm*, std::weak_ptr<void>>> children;
    // The list is copied up front because the questions and releases below can change the children
    // and their indexes. The token is stored beside the pointer, which must not be used once the
    // token has expired.
    for (int i = MDIChildCount() - 1; i >= 0; --i) children.emplace_back(MDIChildren(i), MDIChildren(i)->LifeToken());
    // The token is tested before the pointer is touched: a window freed during an earlier question
    // is skipped and does not stop the exit.
    for (const auto& [child, alive] : children)
        if (!alive.expired() && !child->CloseQuery()) return false;
    bool all = true;
    for (const auto& [child, alive] : children) {
        if (alive.expired()) continue;
        TCloseAction action = caFree;
        // The child's own handler may change the action. With caNone that window stays open and
        // the result becomes false, yet the loop goes on and still releases the others.
        if (child->OnClose) child->OnClose(child, action);
        if (action == caNone)
            all = false;
        else
            child->Release();
    }
    return all;
}

// With no exchange running, the answer is that of CloseChildren. During one, the close is refused
// whatever the user replies; "yes" only asks the job to stop and starts the timer that closes the
// window later.
void TMainForm::FormCloseQuery(TObject*, bool& canClose) {
    if (routes::KKMBusy()) {
        // The binding must outlive the job: stop it, let the command end and
        // show its result, then close.
        canClose = false;
        if (ShowMessageDlg(AskStopExchange, mtConfirmation, mbYesNo, 0) == mrYes) {
            routes::StopKKMJob();
            closeTimer_->SetEnabled(true);
        }
        return;
    }
    canClose = CloseChildren();
}

// Runs every 100 ms while the timer is on and returns at once as long as the exchange is busy.
void TMainForm::ExchangeEndedCheck(TObject*) {
    if (routes::KKMBusy()) return;
    // Switched off before Close, because the children's questions run modal loops in which further
    // ticks would call Close again. Close comes back through FormCloseQuery, now with no exchange
    // running, so the children are asked as usual and may still refuse.
    closeTimer_->SetEnabled(false);
    Close();
}

}  // namespace app
