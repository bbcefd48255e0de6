// The main window: the MDI frame of the route windows, the program's
// commands as actions, the serial port every register command uses, the
// shared open and save dialogs and the list of child windows that the
// "Окно" menu shows. Menus and toolbar are bar items bound to the actions.
#pragma once

#include <vector>

#include "app/main_frame.h"
#include "platform/forms/form.h"
#include "platform/rtl/shortcut.h"

namespace platform {
class TAction;
class TActionList;
class TCustomAction;
class TCustomImageList;
class TOpenDialog;
class TSaveDialog;
class TStatusBar;
class TTimer;
}  // namespace platform

namespace bars {
class TdxBar;
class TdxBarManager;
class TdxBarSubItem;
}  // namespace bars

namespace app {

class TFormMarch;

class TMainForm : public platform::Derive<TMainForm, platform::TForm>, public TMainFrame {
public:
    explicit TMainForm(platform::TComponent* owner);
    ~TMainForm() override;

    platform::TActionList* ActionList;
    platform::TAction* FileNew;
    platform::TAction* FileOpen;
    platform::TCustomAction* FileClose;
    platform::TAction* FileSave;
    platform::TAction* FileSaveAs;
    platform::TAction* Tarifs;
    platform::TAction* Manager;
    platform::TAction* Convert;
    platform::TAction* PrintMarch;
    platform::TAction* ReadInPort;
    platform::TAction* SaveToPort;
    platform::TAction* DeleteMarch;
    platform::TAction* ClearMarch;
    platform::TCustomAction* WindowCascade;
    platform::TCustomAction* WindowTileHorizontal;
    platform::TCustomAction* WindowTileVertical;
    platform::TCustomAction* WindowMinimizeAll;
    platform::TAction* HelpAbout;
    platform::TAction* PortCOM[9];
    platform::TCustomAction* FileExit;
    platform::TOpenDialog* OpenDialog;
    platform::TSaveDialog* SaveDialogComponent;
    platform::TStatusBar* StatusBar;
    platform::TCustomImageList* ImageList;
    bars::TdxBarManager* BarManager;
    // "Menu", the main menu, and "Bar", the toolbar.
    bars::TdxBar* MenuBar;
    bars::TdxBar* ToolBar;
    // "Маршрут", "Порт", "Окно" and "Справка".
    bars::TdxBarSubItem* MenuMarch;
    bars::TdxBarSubItem* MenuPort;
    bars::TdxBarSubItem* MenuWindow;
    bars::TdxBarSubItem* MenuHelp;

    // TMainFrame.
    platform::TCustomForm* FrameForm() override { return this; }
    platform::TSaveDialog* SaveDialog() override { return SaveDialogComponent; }
    void UpdateWindowMenu() override;
    std::uint8_t GetPortNum() override;
    void SetPortNum(std::uint8_t number) override;

    // The windows the "Окно" menu lists after its four fixed commands, the
    // last child of the frame first; each entry keeps its own window.
    const std::vector<platform::TCustomForm*>& WindowMenuForms() const { return windowMenuForms_; }
    // A click on the entry of `form`: restored when minimised, then brought
    // to the front.
    void WindowMenuClick(platform::TCustomForm* form);

protected:
    // The window class carries the program's icon.
    void CreateParams(platform::TCreateParams& params) override;

private:
    void CreateActions();
    // The pictures, the bar manager, the menus and the toolbar.
    void CreateBars();
    platform::TAction* NewAction(const char* name, const char* category, const char* caption, const char* hint,
                                 platform::TShortCut shortCut, void (TMainForm::*execute)());
    void FormCreate(platform::TObject* sender);
    void FormCloseQuery(platform::TObject* sender, bool& canClose);
    void FormDestroy(platform::TObject* sender);
    // Whether every child agreed to close, asked from the last child to the
    // first; the ones that agreed go.
    bool CloseChildren();
    void ExchangeEndedCheck(platform::TObject* sender);
    // The route window of the kind; a message when the kind has no editor.
    TFormMarch* NewMarchWindow(std::uint8_t kind);

    void FileNewExecute();
    void FileOpenExecute();
    void FileSaveExecute();
    void FileSaveAsExecute();
    void ManagerExecute();
    void ReadInPortExecute();
    void DeleteMarchExecute();
    void SaveToPortExecute();
    void TarifsExecute();
    void ConvertExecute();
    void PrintMarchExecute();
    void ClearMarchExecute();
    void HelpAboutExecute();

    std::vector<platform::TCustomForm*> windowMenuForms_;
    // Closing waits for the exchange the user chose to stop.
    platform::TTimer* closeTimer_ = nullptr;
};

}  // namespace app
