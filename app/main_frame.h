// What the route windows and the dialogs ask of the main window: the MDI
// frame itself, the shared save dialog, the "Окно" menu and the port. The
// main window installs itself; tests install a plain frame of their own.
#pragma once

#include <cstdint>

namespace platform {
class TCustomForm;
class TSaveDialog;
}  // namespace platform

namespace app {

class TMainFrame {
public:
    virtual ~TMainFrame() = default;
    virtual platform::TCustomForm* FrameForm() = 0;
    virtual platform::TSaveDialog* SaveDialog() = 0;
    // Rebuilds the list of child windows in the "Окно" menu.
    virtual void UpdateWindowMenu() = 0;
    // Number 1..9 of the checked port; 0 when none is checked.
    virtual std::uint8_t GetPortNum() = 0;
    // Checks the port of the number 1..9; any other number unchecks all.
    virtual void SetPortNum(std::uint8_t number) = 0;
};

// Shows a child window of the frame in front of the others, restored when it
// was minimised, so that a question about it is asked beside it.
void ShowInFront(platform::TCustomForm* child);

// The installed frame; null before the main window exists and after it went.
TMainFrame* MainFrame();
void SetMainFrame(TMainFrame* frame);

}  // namespace app
