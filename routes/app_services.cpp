// The installed application services and the fallback used before the
// application installs its own.
#include "routes/app_services.h"

#include <cstdio>

namespace routes {
namespace {

// Passes message boxes and the port number to the services object the application installed, or to
// a stderr fallback while there is none. The free functions look the object up through
// AppServices() on each call, so SetAppServices takes effect from the next call on.
class TFallbackServices final : public TAppServices {
public:
    TModalResult ShowMessageDlg(const std::string& text, TMsgDlgType, TMsgDlgButtons, int) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        return mrNo;
    }
    void ShowError(const std::string& text) override { std::fprintf(stderr, "Ошибка: %s\n", text.c_str()); }
    void ShowInfo(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    std::uint8_t GetPortNum() override { return port_; }
    void SetPortNum(std::uint8_t number) override { port_ = number >= 1 && number <= 9 ? number : 0; }

private:
    std::uint8_t port_ = 0;
};

TFallbackServices fallback;
TAppServices* installed = nullptr;

} // namespace

void SetAppServices(TAppServices* services)
{
    installed = services;
}

TAppServices& AppServices()
{
    return installed ? *installed : fallback;
}

void ShowError(const std::string& text)
{
    AppServices().ShowError(text);
}

void ShowInfo(const std::string& text)
{
    AppServices().ShowInfo(text);
}

bool AskYesNo(const std::string& text)
{
    // Only mrYes passes, so mrCancel, mrNone and the fallback's constant mrNo all count as
    // refusal.
    return AppServices().ShowMessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo, 0) == mrYes;
}

} // namespace routes
