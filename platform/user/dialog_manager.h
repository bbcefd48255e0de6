// Keyboard navigation among the controls of a dialog window: Tab and the
// arrows between controls, Enter for the default button, Escape for
// Cancel, and the mnemonics of the controls' captions; the modal loop of
// the dialogs built in.
#pragma once

#include <string_view>

#include "platform/user/window.h"

namespace platform {

// Command ids of the standard dialog buttons.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// The dialog's default button: DM_GETDEFID answers MAKELPARAM(id, DC_HASDEFID).
enum : UINT { DM_GETDEFID = WM_USER + 0, DM_SETDEFID = WM_USER + 1 };
inline constexpr int DC_HASDEFID = 0x534B;

// The next (or previous) visible, enabled control with WS_TABSTOP after the
// given one, going round; the first (last) one for a null control.
HWND GetNextDlgTabItem(HWND dialog, HWND control, bool previous);
// The next (or previous) visible, enabled control of the control's group
// (from a WS_GROUP control up to the next one), going round.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, bool previous);
// Takes a message meant for the dialog or its controls: navigation keys and
// mnemonics act on the dialog, everything else is translated and
// dispatched. False (nothing done) for messages of other windows.
bool IsDialogMessage(HWND dialog, MSG* msg);

// Moves the focus to a control of the dialog; a push button taking the focus
// shows as the default one, and the dialog's own default button shows so
// again when the focus goes to a control that is no push button.
void SetDialogFocus(HWND dialog, HWND control);

// A built-in dialog's state rides in GWLP_USERDATA from WM_NCCREATE (the
// create parameter) to WM_NCDESTROY, which also wakes the modal loop of a
// dialog destroyed with its owner. Called first by the dialog's procedure.
void KeepDialogState(HWND dialog, UINT msg, LPARAM lParam);

// A modal dialog's owner: its top-level window is disabled while the dialog
// runs. True when it was enabled, so that RunModalDialog enables it again.
bool DisableDialogOwner(HWND top);
// The modal loop of a dialog: runs until done is set, the dialog or its
// owner is destroyed, or WM_QUIT comes (posted again afterwards). Then the
// top-level owner is enabled again first, so that it takes the activation
// back, and the dialog is destroyed.
void RunModalDialog(HWND dialog, HWND owner, HWND top, bool ownerDisabled, const bool& done);

// The mnemonic character of a caption (the one after a single "&"), folded
// to lower case; 0 when there is none.
char16_t MnemonicOf(std::string_view caption);
// The character folded to lower case as mnemonics compare (Latin and
// Cyrillic letters).
char16_t FoldMnemonic(char16_t ch);

}  // namespace platform
