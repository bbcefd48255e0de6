// The program's services: the route data's boxes are this program's boxes.
#include "app/services.h"

#include "app/main_frame.h"
#include "app/message_dialog.h"
#include "app/port_device.h"
#include "platform/forms/form.h"

namespace app {

namespace {

// Answers the route data's requests with the program's own message boxes and the main window's
// port. The window is reached through one shared pointer, null until SetMainFrame is called; while
// it is null, the port comes from port_. An error text first passes through WithPortDeviceProblem,
// together with the current port, and is shown after that.
TMainFrame* installedFrame = nullptr;

}  // namespace

TMainFrame* MainFrame() { return installedFrame; }

void SetMainFrame(TMainFrame* frame) { installedFrame = frame; }

void ShowInFront(platform::TCustomForm* child) {
    if (child->WindowState() == platform::wsMinimized) child->SetWindowState(platform::wsNormal);
    child->Show();
    child->BringToFront();
}

routes::TModalResult TProgramServices::ShowMessageDlg(const std::string& text, routes::TMsgDlgType kind,
                                                      routes::TMsgDlgButtons buttons, int helpContext) {
    // Both sides number kinds and buttons as the platform does.
    return app::ShowMessageDlg(text, static_cast<platform::TMsgDlgType>(kind), buttons, helpContext);
}

void TProgramServices::ShowError(const std::string& text) { app::ShowError(WithPortDeviceProblem(text, GetPortNum())); }

void TProgramServices::ShowInfo(const std::string& text) { app::ShowInfo(text); }

std::uint8_t TProgramServices::GetPortNum() { return MainFrame() ? MainFrame()->GetPortNum() : port_; }

void TProgramServices::SetPortNum(std::uint8_t number) {
    // A number outside 1 to 9 is kept as 0: 9 stays 9, 10 becomes 0.
    port_ = number >= 1 && number <= 9 ? number : 0;
    if (MainFrame()) MainFrame()->SetPortNum(number);
}

}  // namespace app
