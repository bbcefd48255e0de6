// The program's answer to what the route data asks of the application: the
// message boxes of this program and the main window's port.
#pragma once

#include "routes/app_services.h"

namespace app {

class TProgramServices final : public routes::TAppServices {
public:
    routes::TModalResult ShowMessageDlg(const std::string& text, routes::TMsgDlgType kind,
                                        routes::TMsgDlgButtons buttons, int helpContext) override;
    void ShowError(const std::string& text) override;
    void ShowInfo(const std::string& text) override;
    // The main window's port; before it exists, the number last set.
    std::uint8_t GetPortNum() override;
    void SetPortNum(std::uint8_t number) override;

private:
    std::uint8_t port_ = 0;
};

}  // namespace app
