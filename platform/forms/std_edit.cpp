// The single-line edit: its window's styles from the properties, the
// selection and clipboard through the EM_ and WM_ messages, and OnChange
// from the window's EN_CHANGE (or from the text set while it has none).
#include "platform/forms/std_edit.h"

#include "platform/base/codepage.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"

namespace platform {

// Wraps an edit window and keeps enough state in fields to work before the window exists and to
// survive its re-creation. CreateParams turns properties into window styles, CreateWnd sends the
// limit, modified flag and selection, and DestroyWnd reads the last two back. Setters either
// message the live window or, where a style is fixed at creation, call RecreateWnd. Changes reach
// OnChange through Change, called from CNCommand or CMTextChanged depending on whether the window
// reports them itself.
TCustomEdit::TCustomEdit(TComponent* owner) : Derive(owner) {
    controlStyle_ = csClickEvents | csSetCaption | csDoubleClicks | csFixedHeight;
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
}

void TCustomEdit::DeclareMessages(TMessageMap<TCustomEdit>& map) {
    map.On<&TCustomEdit::CNCommand>(CN_COMMAND);
    map.On<&TCustomEdit::CMTextChanged>(CM_TEXTCHANGED);
}

void TCustomEdit::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, "EDIT");
    // Both tables are indexed by enum value, so their order must follow the enums: ecLowerCase is
    // 2 and picks ES_LOWERCASE. A new enum value needs an entry here.
    static const DWORD alignments[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
    static const DWORD cases[] = {0, ES_UPPERCASE, ES_LOWERCASE};
    params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL | alignments[alignment_] | cases[charCase_];
    if (passwordChar_) params.Style |= ES_PASSWORD;
    if (readOnly_) params.Style |= ES_READONLY;
    // The sense is reversed: by default an edit window hides its selection when it loses the
    // focus, and the style turns that off.
    if (!hideSelection_) params.Style |= ES_NOHIDESEL;
    if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
    params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TCustomEdit::CreateWnd() {
    // While this is set, CNCommand ignores EN_CHANGE, so filling the new window with its text is
    // not reported as a change. It must be reset on an exception too, or later EN_CHANGE
    // notifications would stay muted.
    creating_ = true;
    try {
        TWinControl::CreateWnd();
    } catch (...) {
        creating_ = false;
        throw;
    }
    creating_ = false;
    const HWND h = WindowHandle();
    SendMessage(h, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
    if (passwordChar_) SendMessage(h, EM_SETPASSWORDCHAR, passwordChar_, 0);
    // The flag and the selection go in after the base has created the window, the earliest point
    // at which it can take them.
    SendMessage(h, EM_SETMODIFY, modified_, 0);
    // The message takes a start and an end, not a length: start 3 and length 4 are sent as 3 and
    // 7.
    SendMessage(h, EM_SETSEL, static_cast<WPARAM>(savedSelStart_),
                static_cast<LPARAM>(savedSelStart_ + savedSelLength_));
}

void TCustomEdit::DestroyWnd() {
    // Read before the base call: once the handle is gone, these getters would only return the
    // saved fields themselves.
    modified_ = Modified();
    savedSelStart_ = SelStart();
    savedSelLength_ = SelLength();
    TWinControl::DestroyWnd();
}

void TCustomEdit::DoEnter() {
    // With the left button down the focus came from a click, and selecting everything would
    // override the caret position the user pointed at. The multi-line test reads the real window
    // style, so it also holds for a descendant that adds ES_MULTILINE.
    if (autoSelect_ && !(controlState_ & csLButtonDown) && HandleAllocated() &&
        !(GetWindowLongPtr(WindowHandle(), GWL_STYLE) & ES_MULTILINE))
        SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::Change() { FireEvent(OnChange, this); }

void TCustomEdit::CNCommand(TMessage& m) {
    if (HIWORD(m.WParam) == EN_CHANGE && !creating_) Change();
}

// The window reports text set into a single-line edit itself; without a
// window, and for a multi-line one, the change is reported here.
void TCustomEdit::CMTextChanged(TMessage& m) {
    InheritedMessage(m);
    // Calling Change for a single-line window as well would fire OnChange twice for one change,
    // since EN_CHANGE already does.
    if (!HandleAllocated() || (GetWindowLongPtr(WindowHandle(), GWL_STYLE) & ES_MULTILINE)) Change();
}

// --- Selection -------------------------------------------------------------------

int TCustomEdit::SelStart() {
    if (!HandleAllocated()) return savedSelStart_;
    DWORD start = 0;
    // The position is taken through the pointer because the message's return value packs start and
    // end into 16 bits each, too few for long texts.
    SendMessage(WindowHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
}

void TCustomEdit::SetSelStart(int value) {
    if (!HandleAllocated()) {
        savedSelStart_ = value;
        // Mirrors the window branch, where equal start and end leave a caret with nothing
        // selected. Callers therefore set the start first and the length after it.
        savedSelLength_ = 0;
        return;
    }
    SendMessage(WindowHandle(), EM_SETSEL, static_cast<WPARAM>(value), value);
}

int TCustomEdit::SelLength() {
    if (!HandleAllocated()) return savedSelLength_;
    DWORD start = 0, end = 0;
    SendMessage(WindowHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

void TCustomEdit::SetSelLength(int value) {
    if (!HandleAllocated()) {
        savedSelLength_ = value;
        return;
    }
    const int start = SelStart();
    // Keeps the start and moves the end: start 2 with value 3 selects from 2 to 5.
    SendMessage(WindowHandle(), EM_SETSEL, static_cast<WPARAM>(start), start + value);
}

std::string TCustomEdit::SelText() {
    // Positions count UTF-16 units, so the UTF-8 text is converted before cutting. In "été", start
    // 1 and length 1 give "t", while byte 1 lies inside the first letter.
    const std::u16string text = Utf8ToUtf16(Text());
    const auto start = static_cast<std::size_t>(std::max(0, SelStart()));
    // substr throws when the start is beyond the end; a length that is too long it merely cuts
    // short.
    if (start >= text.size()) return {};
    return Utf16ToUtf8(text.substr(start, static_cast<std::size_t>(std::max(0, SelLength()))));
}

void TCustomEdit::SetSelText(const std::string& text) {
    // The zero WPARAM means the user cannot undo this replacement.
    SendMessage(Handle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TCustomEdit::SelectAll() {
    // From 0 to -1 is the window's way to say the whole text. Without a window the saved selection
    // is left alone.
    if (HandleAllocated()) SendMessage(WindowHandle(), EM_SETSEL, 0, -1);
}

void TCustomEdit::ClearSelection() { Perform(WM_CLEAR, 0, 0); }

void TCustomEdit::CopyToClipboard() { Perform(WM_COPY, 0, 0); }

void TCustomEdit::CutToClipboard() { Perform(WM_CUT, 0, 0); }

void TCustomEdit::PasteFromClipboard() { Perform(WM_PASTE, 0, 0); }

// The undo buffer belongs to the window, so there is nothing to undo without one, and a
// re-creation loses it.
bool TCustomEdit::CanUndo() { return HandleAllocated() && SendMessage(WindowHandle(), EM_CANUNDO, 0, 0) != 0; }

void TCustomEdit::Undo() {
    if (HandleAllocated()) SendMessage(WindowHandle(), WM_UNDO, 0, 0);
}

void TCustomEdit::ClearUndo() {
    if (HandleAllocated()) SendMessage(WindowHandle(), EM_EMPTYUNDOBUFFER, 0, 0);
}

// --- Properties ------------------------------------------------------------------

void TCustomEdit::SetMaxLength(int value) {
    // A negative value becomes 0, meaning no limit. The field is kept so that CreateWnd can send
    // it to a later window.
    maxLength_ = std::max(0, value);
    if (HandleAllocated()) SendMessage(WindowHandle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TCustomEdit::SetReadOnly(bool value) {
    if (value == readOnly_) return;
    readOnly_ = value;
    if (HandleAllocated()) SendMessage(WindowHandle(), EM_SETREADONLY, value, 0);
}

// ES_PASSWORD is chosen in CreateParams, so the window has to be rebuilt. The early return avoids
// a needless rebuild, as in the four setters below.
void TCustomEdit::SetPasswordChar(char16_t value) {
    if (value == passwordChar_) return;
    passwordChar_ = value;
    RecreateWnd();
}

void TCustomEdit::SetCharCase(TEditCharCase value) {
    if (value == charCase_) return;
    charCase_ = value;
    RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool value) {
    if (value == hideSelection_) return;
    hideSelection_ = value;
    RecreateWnd();
}

void TCustomEdit::SetAlignment(TAlignment value) {
    if (value == alignment_) return;
    alignment_ = value;
    RecreateWnd();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value) {
    if (value == borderStyle_) return;
    borderStyle_ = value;
    RecreateWnd();
}

bool TCustomEdit::Modified() {
    // While a window exists its own flag counts, since typing sets it there; modified_ may be out
    // of date until DestroyWnd refreshes it.
    return HandleAllocated() ? SendMessage(WindowHandle(), EM_GETMODIFY, 0, 0) != 0 : modified_;
}

void TCustomEdit::SetModified(bool value) {
    modified_ = value;
    if (HandleAllocated()) SendMessage(WindowHandle(), EM_SETMODIFY, value, 0);
}

}  // namespace platform
