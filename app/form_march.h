// The route window: an MDI child that owns one route and carries what all
// route editors share (opening, saving, reading from and writing to the
// register, the question on closing with unsaved changes, Enter moving
// through the controls). What depends on the route kind is reached through
// the operations every editor overrides.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"

namespace grid {
class TcxGrid;
class TcxGridTableView;
}

namespace routes {
class TMarchData;
}

namespace app {

class TFormMarch : public platform::Derive<TFormMarch, platform::TForm> {
public:
    explicit TFormMarch(platform::TComponent* owner);
    ~TFormMarch() override;
    // Shows the window in its frame once every editor has built its controls.
    void AfterConstruction() override;

    std::unique_ptr<routes::TMarchData> MarchData;

    // Sets the caption from the route's source, then rebuilds the main
    // window's "Окно" menu.
    virtual void UpdateCaption() = 0;
    // The grid view that has the input focus, tested in the editor's order
    // (stops, distances, fares, baggage fares); null when none has it.
    virtual grid::TcxGridTableView* ActiveView() = 0;
    // Copies the controls into the route; false, with a message, when a
    // text holds a character the route file cannot keep.
    virtual bool FormToData() = 0;
    virtual void DataToForm() = 0;
    virtual bool IsModified() = 0;
    virtual void SetModified(bool value) = 0;
    // Follows a change of the default tariffs.
    virtual void RefreshTarifs() = 0;

    // False when the file cannot be loaded (its message has been shown);
    // the caller frees the window then.
    bool OpenFile(const std::string& fileName);
    bool SaveMarch(bool saveAs);
    bool OpenFromKKM(const std::string& numKKM, std::uint8_t index);
    void WriteToKKM();
    // Builds the printout of what the window shows and opens it.
    void PrintMarch();

    // While its report is built the window neither closes nor prints again.
    bool ReportRunning = false;

    // A grid made while the window is built is held until the window shows,
    // so that it lays out once, at its final size, instead of for each
    // column, row and box size the editors set on the way.
    void HoldWhileBuilding(grid::TcxGrid* control);

protected:
    // Takes what is typed in the focused editor into its value; an input the
    // editor's check rejects raises its message.
    void PostFocusedEdit();
    // The caption of a route of the editor's kind by its source.
    void SetCaptionFromSource(const char* newCaption, const char* prefix);

private:
    // DataToForm with the window's grids held.
    void LoadForm();
    void FormCloseQuery(platform::TObject* sender, bool& canClose);
    void FormClose(platform::TObject* sender, platform::TCloseAction& action);
    void FormDestroy(platform::TObject* sender);
    void FormKeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);

    bool built_ = false;
    std::vector<grid::TcxGrid*> heldGrids_;
};

}  // namespace app
