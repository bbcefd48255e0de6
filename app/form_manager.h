// The route-list manager: a list of route files showing what each holds,
// kept in a route-list file and written into the register in one exchange.
// One window at most, an MDI child of the main window.
#pragma once

#include <string>

#include "app/march_list.h"
#include "platform/forms/form.h"

namespace platform {
class TOpenDialog;
class TSaveDialog;
}  // namespace platform

namespace bars {
class TdxBar;
class TdxBarButton;
class TdxBarManager;
}  // namespace bars

namespace controls {
class TcxGroupBox;
}

namespace grid {
class TcxGridColumn;
class TcxGridTableView;
}  // namespace grid

namespace app {

class TFormManager : public platform::Derive<TFormManager, platform::TForm> {
public:
    explicit TFormManager(platform::TComponent* owner);
    ~TFormManager() override;

    controls::TcxGroupBox* GroupBox = nullptr;
    grid::TcxGridTableView* View = nullptr;
    grid::TcxGridColumn* ColNum = nullptr;
    grid::TcxGridColumn* ColNumMarch = nullptr;
    grid::TcxGridColumn* ColNameMarch = nullptr;
    grid::TcxGridColumn* ColFileName = nullptr;
    grid::TcxGridColumn* ColTyp = nullptr;
    grid::TcxGridColumn* ColOstCount = nullptr;
    grid::TcxGridColumn* ColSize = nullptr;
    bars::TdxBarManager* BarManager = nullptr;
    bars::TdxBar* Bar = nullptr;
    bars::TdxBarButton* btnEdit = nullptr;
    bars::TdxBarButton* btnAdd = nullptr;
    bars::TdxBarButton* btnDelete = nullptr;
    bars::TdxBarButton* btnDeleteAll = nullptr;
    bars::TdxBarButton* btnUp = nullptr;
    bars::TdxBarButton* btnDown = nullptr;
    platform::TOpenDialog* OpenDialog = nullptr;
    platform::TSaveDialog* SaveDialog = nullptr;

    // Replaces the list by the file's routes, asking first about unsaved
    // changes; false when the user cancelled or the file could not be read.
    bool OpenList(const std::string& fileName);
    // False when cancelled or not written; the list then stays modified.
    bool SaveList(bool saveAs);
    // Every row filled again from its file.
    void RefreshRows();
    // All routes of the list into the register in one exchange, once every
    // one of them passed its checks; a route that fails opens in an editor.
    void WriteListToKKM();
    void UpdateCaption();
    bool GetModified() const { return modified_; }
    void SetModified(bool value) { modified_ = value; }
    // Whether a register command of this window is running.
    bool ExchangeRunning() const { return exchangeRunning_; }

    const TMarchList& List() const { return list_; }
    // The focused row, -1 when none.
    int FocusedRow();
    void FocusRow(int row);

    // The toolbar's commands.
    void EditClick();
    void AddClick();
    void DeleteClick();
    void DeleteAllClick();
    void UpClick();
    void DownClick();

private:
    void CreateControls();
    void CreateBars();
    // The grid shows the list, the row numbers from 1.
    void ShowRows();
    void Renumber();
    void Changed(int focus);
    // The question on unsaved changes: true to go on.
    bool AskSave();
    // Whether the file is the one opened whose lines did not all become rows.
    bool OverwritesLeftOutLines(const std::string& fileName) const;
    void FormCloseQuery(platform::TObject* sender, bool& canClose);
    void FormClose(platform::TObject* sender, platform::TCloseAction& action);
    void FormDestroy(platform::TObject* sender);

    TMarchList list_;
    // 0 for a new list, 1 once read from or saved to a file.
    int source_ = 0;
    std::string fileName_;
    // The list file some of whose lines did not become rows, and those lines
    // as told when it was opened; saving over it asks first.
    std::string leftOutFile_;
    std::string leftOut_;
    bool modified_ = false;
    bool exchangeRunning_ = false;
};

// Creates the manager on first use, restores it from minimised and shows it.
TFormManager* ShowManager();
// The open manager; null while none is open.
TFormManager* FormManager();

}  // namespace app
