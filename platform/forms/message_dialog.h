// The message dialog: a form with the icon of its kind, the message wrapped
// to half the screen's width and a centred row of buttons, each closing the
// dialog with its modal result.
#pragma once

#include <string>

#include "platform/forms/form.h"

namespace platform {

enum TMsgDlgType : int { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
// A set of TMsgDlgBtn, one bit each.
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons MsgDlgButton(TMsgDlgBtn button) { return 1u << button; }
inline constexpr TMsgDlgButtons mbYesNo = MsgDlgButton(mbYes) | MsgDlgButton(mbNo);
inline constexpr TMsgDlgButtons mbYesNoCancel = mbYesNo | MsgDlgButton(mbCancel);
inline constexpr TMsgDlgButtons mbOKCancel = MsgDlgButton(mbOK) | MsgDlgButton(mbCancel);
inline constexpr TMsgDlgButtons mbAbortRetryIgnore =
    MsgDlgButton(mbAbort) | MsgDlgButton(mbRetry) | MsgDlgButton(mbIgnore);

// Its help topic is the message's; there is no help viewer, so the Help
// button leaves the dialog open and shows nothing.
class TMessageForm : public Derive<TMessageForm, TForm> {
public:
    using Derive::Derive;
};

// Builds the dialog (owned by the application; the caller frees it). Its
// caption names the kind ("Warning", "Error", "Information",
// "Confirmation"; the application's title for a custom one). Enter presses
// OK, else Yes; Escape presses Cancel, else No, else OK. No buttons at all
// gives OK alone.
TMessageForm* CreateMessageDialog(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons);
// Shows the dialog modally in the middle of the screen and returns the
// modal result of the button pressed.
TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);

}  // namespace platform
