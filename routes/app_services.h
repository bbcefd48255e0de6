// What the route data asks of the application: its message boxes and the
// main window's choice of COM port. The application installs its own
// implementation; until it does, a fallback writes messages to stderr,
// declines every question and keeps the port number in memory.
#pragma once

#include <cstdint>
#include <string>

namespace routes {

// Dialog kinds, buttons and modal results with the platform's numeric values.
enum class TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

using TMsgDlgButtons = std::uint16_t;
constexpr TMsgDlgButtons mbYes = 1u << 0;
constexpr TMsgDlgButtons mbNo = 1u << 1;
constexpr TMsgDlgButtons mbOK = 1u << 2;
constexpr TMsgDlgButtons mbCancel = 1u << 3;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

class TAppServices {
public:
    virtual ~TAppServices() = default;

    // The program's modal message dialog; returns its modal result.
    virtual TModalResult ShowMessageDlg(const std::string& text, TMsgDlgType kind,
                                        TMsgDlgButtons buttons, int helpContext) = 0;
    // Modal error box: title "Ошибка", one "OK" button.
    virtual void ShowError(const std::string& text) = 0;
    // Modal information box: title "Информация", one "OK" button.
    virtual void ShowInfo(const std::string& text) = 0;
    // Number 1..9 of the checked COM-port command; 0 when none is checked.
    virtual std::uint8_t GetPortNum() = 0;
    // Checks the port command of the number 1..9; any other number unchecks all.
    virtual void SetPortNum(std::uint8_t number) = 0;
};

// Installs the application's services (not owned); nullptr restores the fallback.
void SetAppServices(TAppServices* services);
TAppServices& AppServices();

void ShowError(const std::string& text);
void ShowInfo(const std::string& text);
// A confirmation with "&Да" and "&Нет"; only Yes counts as consent.
bool AskYesNo(const std::string& text);

} // namespace routes
