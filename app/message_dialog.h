// The program's message box: a dialog built at run time with the icon of
// its kind, the word-wrapped message and a centred row of library buttons
// with Russian captions; the error and information boxes on top of it.
#pragma once

#include <string>

#include "platform/forms/form.h"
#include "platform/forms/message_dialog.h"

namespace platform {
class TLabel;
}

namespace app {

using platform::TMsgDlgButtons;
using platform::TMsgDlgType;

class TMessageForm : public platform::Derive<TMessageForm, platform::TForm> {
public:
    explicit TMessageForm(platform::TComponent* owner);

    platform::TLabel* Message = nullptr;

    // What Ctrl+C puts on the clipboard: caption, message and the button
    // captions between divider lines.
    std::string ClipboardText();

    // The help topic of the message; the program has no help file, so the
    // Help button leaves the dialog open and shows nothing.
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int value) { helpContext_ = value; }

private:
    void FormKeyDown(platform::TObject* sender, std::uint16_t& key, platform::TShiftState shift);

    int helpContext_ = 0;
};

// Builds the dialog, owned by the application; the caller frees it.
TMessageForm* CreateMessageDialog(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons);
// Shows the dialog modally in the middle of the screen, frees it and returns
// the modal result of the button pressed (Escape presses the Cancel button).
platform::TModalResult ShowMessageDlg(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                                      int helpContext);
void ShowError(const std::string& text);
void ShowInfo(const std::string& text);

}  // namespace app
