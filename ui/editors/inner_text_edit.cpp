// The inner text edit: window styles, event forwarding to the editor, its
// messages, the aligned painting while unfocused, and its companion.
#include "ui/editors/inner_text_edit.h"

#include "platform/base/codepage.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/textcase.h"
#include "platform/user/caret.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "ui/editors/edit_scopes.h"
#include "ui/editors/text_edit.h"

namespace editors {

using namespace platform;

namespace {

constexpr char16_t kTabKey = 9, kEnterKey = 13, kEscapeKey = 27;

}  // namespace

// --- companion --------------------------------------------------------------------------

TWinControl* TcxCustomInnerTextEditHelper::InnerControlOf() { return edit_; }
foundation::TcxContainer* TcxCustomInnerTextEditHelper::ContainerOf() { return edit_->ContainerOf(); }

// Goes straight to the window class's procedure, past WndProc and the message map, so neither the
// editor nor the handlers here see the message. Without a window the result is 0.
LRESULT TcxCustomInnerTextEditHelper::CallDefWndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!edit_->HandleAllocated()) return 0;
    return CallWindowProc(edit_->DefWndProc() ? edit_->DefWndProc() : &DefWindowProc, edit_->Handle(), msg,
                          wParam, lParam);
}

Variant TcxCustomInnerTextEditHelper::GetEditValue() { return Variant(edit_->Text()); }

// While the editor validates a value that only differs in letter case from
// the completed text, the find selection stays where it was.
void TcxCustomInnerTextEditHelper::SetEditValue(const Variant& value) {
    // Null and empty values both show as an empty text.
    const std::string text = value.IsNull() || value.IsEmpty() ? std::string() : value.ToString();
    TcxCustomTextEdit* editor = edit_->Container();
    if (editor && edit_->HandleAllocated() && editor->Validating() &&
        editor->ActiveProperties()->IsLookupSupported() && editor->FindSelection()) {
        const std::string current = edit_->Text();
        // With "paris" in the window and "Paris" as the value, the text is replaced and the
        // selection put back, because setting the text resets it. Start and length must therefore
        // be read before SetText.
        if (current != text && AnsiSameText(current, text)) {
            const int start = edit_->SelStart(), length = edit_->SelLength();
            edit_->SetText(text);
            edit_->SetSelStart(start);
            edit_->SetSelLength(length);
            return;
        }
    }
    edit_->SetText(text);
}

TNotifyEvent& TcxCustomInnerTextEditHelper::OnChange() { return edit_->OnChange; }
bool TcxCustomInnerTextEditHelper::GetReadOnly() { return edit_->ReadOnly(); }
void TcxCustomInnerTextEditHelper::SetReadOnly(bool value) { edit_->SetReadOnly(value); }

// Locks nest, and SetBounds ignores requests until the count is back at 0. A surplus unlock is
// ignored, so the count does not go below 0.
void TcxCustomInnerTextEditHelper::LockBounds(bool lock) {
    if (lock)
        ++edit_->boundsLockCount_;
    else if (edit_->boundsLockCount_ > 0)
        --edit_->boundsLockCount_;
}

// Focuses the edit without selecting the whole text. Auto-select is switched off for the call and
// restored on both ways out, since SetFocus may throw.
void TcxCustomInnerTextEditHelper::SafelySetFocus() {
    const bool autoSelect = edit_->AutoSelect();
    edit_->SetAutoSelect(false);
    try {
        edit_->SetFocus();
    } catch (...) {
        edit_->SetAutoSelect(autoSelect);
        throw;
    }
    edit_->SetAutoSelect(autoSelect);
}

void TcxCustomInnerTextEditHelper::ClearSelection() { edit_->ClearSelection(); }
// The window's own copy: a WM_COPY through the window procedure would come
// back to the editor, whose copy led here.
void TcxCustomInnerTextEditHelper::CopyToClipboard() { CallDefWndProc(WM_COPY, 0, 0); }
TAlignment TcxCustomInnerTextEditHelper::GetAlignment() { return edit_->alignment_; }
bool TcxCustomInnerTextEditHelper::GetAutoSelect() { return edit_->AutoSelect(); }
TEditCharCase TcxCustomInnerTextEditHelper::GetCharCase() { return edit_->CharCase(); }
TcxEditEchoMode TcxCustomInnerTextEditHelper::GetEchoMode() { return edit_->echoMode_; }

int TcxCustomInnerTextEditHelper::GetFirstVisibleCharIndex() {
    if (!edit_->HandleAllocated()) return 0;
    // The message takes the point (0, 0) in lParam and answers the nearest character's index in
    // the low word, with the line in the high word. The index is therefore limited to 16 bits.
    return LOWORD(static_cast<DWORD>(SendMessage(edit_->Handle(), EM_CHARFROMPOS, 0, 0)));
}

bool TcxCustomInnerTextEditHelper::GetHideSelection() { return edit_->HideSelection(); }
// Set when a key handler leaves the key at 0; WMChar and WMKeyDown read it after the inherited
// handling to see whether the key was used up.
bool TcxCustomInnerTextEditHelper::GetKeyHandled() { return edit_->keyHandled_; }
int TcxCustomInnerTextEditHelper::GetMaxLength() { return edit_->MaxLength(); }
TNotifyEvent& TcxCustomInnerTextEditHelper::OnSelChange() { return edit_->OnSelChange; }
char16_t TcxCustomInnerTextEditHelper::GetPasswordChar() { return edit_->passwordChar_; }
int TcxCustomInnerTextEditHelper::GetSelLength() { return edit_->SelLength(); }
int TcxCustomInnerTextEditHelper::GetSelStart() { return edit_->SelStart(); }
std::string TcxCustomInnerTextEditHelper::GetSelText() { return edit_->SelText(); }
bool TcxCustomInnerTextEditHelper::GetUseLeftAlignmentOnEditing() { return edit_->useLeftAlignmentOnEditing_; }

void TcxCustomInnerTextEditHelper::SelectAll() {
    // Without a window the request is dropped, not remembered; SetSelLength and SetSelStart do the
    // same.
    if (edit_->HandleAllocated()) edit_->SelectAll();
}

void TcxCustomInnerTextEditHelper::SetAlignment(TAlignment value) { edit_->SetInnerAlignment(value); }
void TcxCustomInnerTextEditHelper::SetAutoSelect(bool value) { edit_->SetAutoSelect(value); }
void TcxCustomInnerTextEditHelper::SetCharCase(TEditCharCase value) { edit_->SetCharCase(value); }
void TcxCustomInnerTextEditHelper::SetEchoMode(TcxEditEchoMode value) { edit_->SetInnerEchoMode(value); }
void TcxCustomInnerTextEditHelper::SetHideSelection(bool value) { edit_->SetHideSelection(value); }
void TcxCustomInnerTextEditHelper::SetKeyHandled(bool value) { edit_->keyHandled_ = value; }
void TcxCustomInnerTextEditHelper::SetMaxLength(int value) { edit_->SetMaxLength(value); }
void TcxCustomInnerTextEditHelper::SetPasswordChar(char16_t value) { edit_->SetOwnPasswordChar(value); }

void TcxCustomInnerTextEditHelper::SetSelLength(int value) {
    if (edit_->HandleAllocated()) edit_->SetSelLength(value);
}

void TcxCustomInnerTextEditHelper::SetSelStart(int value) {
    if (edit_->HandleAllocated()) edit_->SetSelStart(value);
}

void TcxCustomInnerTextEditHelper::SetSelText(const std::string& value) { edit_->SetSelText(value); }

void TcxCustomInnerTextEditHelper::SetUseLeftAlignmentOnEditing(bool value) {
    edit_->SetInnerUseLeftAlignmentOnEditing(value);
}

// --- the edit window --------------------------------------------------------------------

bool TcxCustomInnerTextEditHelper::GetMultiLine() { return edit_->IsMultiLine(); }

TcxCustomInnerTextEdit::TcxCustomInnerTextEdit(TComponent* owner)
    : Derive(owner), helper_(std::make_unique<TcxCustomInnerTextEditHelper>(this)) {
    // Null when the owner is not a text edit, which is why the forwarding code checks editor_
    // before using it.
    editor_ = dynamic_cast<TcxCustomTextEdit*>(owner);
    controlStyle_ |= csDoubleClicks;
    SetBorderStyle(bsNone);
    SetParentColor(true);
    SetParentFont(false);
    // SetBounds does nothing while creating_ is set, so this comes last.
    creating_ = false;
}

TcxCustomInnerTextEdit::~TcxCustomInnerTextEdit() = default;

void TcxCustomInnerTextEdit::DeclareMessages(TMessageMap<TcxCustomInnerTextEdit>& map) {
    map.On<&TcxCustomInnerTextEdit::WMGetDlgCode>(WM_GETDLGCODE);
    map.On<&TcxCustomInnerTextEdit::WMSetFocus>(WM_SETFOCUS);
    map.On<&TcxCustomInnerTextEdit::WMKillFocus>(WM_KILLFOCUS);
    map.On<&TcxCustomInnerTextEdit::WMEraseBkgnd>(WM_ERASEBKGND);
    map.On<&TcxCustomInnerTextEdit::WMNCPaint>(WM_NCPAINT);
    map.On<&TcxCustomInnerTextEdit::WMClear>(WM_CLEAR);
    map.On<&TcxCustomInnerTextEdit::WMUndo>(WM_UNDO);
    map.On<&TcxCustomInnerTextEdit::WMChar>(WM_CHAR);
    map.On<&TcxCustomInnerTextEdit::WMKeyDown>(WM_KEYDOWN);
    map.On<&TcxCustomInnerTextEdit::WMPaint>(WM_PAINT);
    map.On<&TcxCustomInnerTextEdit::WMSize>(WM_SIZE);
    map.On<&TcxCustomInnerTextEdit::WMSetFont>(WM_SETFONT);
    map.On<&TcxCustomInnerTextEdit::EMReplaceSel>(EM_REPLACESEL);
    map.On<&TcxCustomInnerTextEdit::EMSetSel>(EM_SETSEL);
}

foundation::TcxContainer* TcxCustomInnerTextEdit::ContainerOf() { return editor_; }

// The alignment the window itself is created with. At design time the real alignment is kept even
// when editing is to be left aligned.
TAlignment TcxCustomInnerTextEdit::EffectiveAlignment() const {
    if (useLeftAlignmentOnEditing_ && !HasState(csDesigning)) return taLeftJustify;
    return alignment_;
}

// A refused change is dropped, not applied later, so whoever locks the bounds must set them again
// if they matter.
void TcxCustomInnerTextEdit::SetBounds(int left, int top, int width, int height) {
    if (creating_ || boundsLockCount_ > 0) return;
    Derive::SetBounds(left, top, width, height);
}

void TcxCustomInnerTextEdit::SetInnerAlignment(TAlignment value) {
    if (value == alignment_) return;
    alignment_ = value;
    // The alignment is a window style that CreateParams sets, so a change needs a new window. With
    // left alignment on editing the run-time window is left aligned anyway, and a repaint by
    // PaintAligned is enough.
    if (!useLeftAlignmentOnEditing_) RecreateWnd();
    else Invalidate();
}

// The password style and character are applied in CreateParams and CreateWnd, hence the new
// window.
void TcxCustomInnerTextEdit::SetInnerEchoMode(TcxEditEchoMode value) {
    if (value == echoMode_) return;
    echoMode_ = value;
    RecreateWnd();
}

void TcxCustomInnerTextEdit::SetOwnPasswordChar(char16_t value) {
    if (value == passwordChar_) return;
    passwordChar_ = value;
    // In the other echo modes the character is just stored, until password mode creates a window
    // with it.
    if (echoMode_ == eemPassword) RecreateWnd();
}

void TcxCustomInnerTextEdit::SetInnerUseLeftAlignmentOnEditing(bool value) {
    if (value == useLeftAlignmentOnEditing_) return;
    useLeftAlignmentOnEditing_ = value;
    // For a left-aligned text both settings give the same window style, so nothing has to be
    // rebuilt.
    if (alignment_ != taLeftJustify) RecreateWnd();
}

void TcxCustomInnerTextEdit::CreateParams(TCreateParams& params) {
    Derive::CreateParams(params);
    // Indexed by TAlignment, whose order is left, right, centre.
    static const DWORD alignments[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
    // The old alignment bits must be cleared first, since the new one is added with OR and
    // left-over bits would mix with it. The frame styles go too, leaving the window without a
    // border of its own.
    params.Style &= ~static_cast<DWORD>(ES_LEFT | ES_RIGHT | ES_CENTER | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME |
                                        ES_PASSWORD);
    params.Style |= alignments[EffectiveAlignment()] | ES_AUTOHSCROLL;
    if (echoMode_ == eemPassword) params.Style |= ES_PASSWORD;
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
}

void TcxCustomInnerTextEdit::CreateWnd() {
    Derive::CreateWnd();
    // The character can be sent only once the window exists. A stored 0 is replaced by an
    // asterisk, because sending 0 would make the edit show the plain text.
    if (echoMode_ == eemPassword)
        SendMessage(WindowHandle(), EM_SETPASSWORDCHAR, passwordChar_ ? passwordChar_ : u'*', 0);
    SetMargins();
}

// No margin on the left and one pixel on the right. WMSize and WMSetFont set them again after the
// inherited handling, which may have changed them; PaintAligned reads them back from the window.
void TcxCustomInnerTextEdit::SetMargins() {
    if (HandleAllocated()) SendMessage(WindowHandle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 1));
}

void TcxCustomInnerTextEdit::WMSize(TMessage& m) {
    InheritedMessage(m);
    SetMargins();
}

void TcxCustomInnerTextEdit::WMSetFont(TMessage& m) {
    InheritedMessage(m);
    SetMargins();
}

// --- forwarding ----------------------------------------------------------------------

void TcxCustomInnerTextEdit::KeyDown(std::uint16_t& key, TShiftState shift) {
    // The editor's handler may destroy this control, so the token is tested before any member is
    // touched again. The other forwarding methods follow the same pattern.
    std::weak_ptr<void> alive = LifeToken();
    keyHandled_ = false;
    // The editor sees the key first and can use it up by setting it to 0; the base class then does
    // not get it.
    if (editor_) editor_->KeyDown(key, shift);
    if (alive.expired()) return;
    if (key == 0) keyHandled_ = true;
    if (key != 0) Derive::KeyDown(key, shift);
}

void TcxCustomInnerTextEdit::KeyUp(std::uint16_t& key, TShiftState shift) {
    std::weak_ptr<void> alive = LifeToken();
    // Tab is used up before the editor is called, so the editor receives a key of 0.
    if (key == VK_TAB) key = 0;
    keyHandled_ = false;
    if (editor_) editor_->KeyUp(key, shift);
    if (alive.expired()) return;
    if (key == 0) keyHandled_ = true;
    if (key != 0) Derive::KeyUp(key, shift);
}

void TcxCustomInnerTextEdit::KeyPress(char16_t& key) {
    std::weak_ptr<void> alive = LifeToken();
    if (key == kTabKey) key = 0;
    keyHandled_ = false;
    // Unlike KeyUp, a Tab is not passed on to the editor at all.
    if (editor_ && key != 0) editor_->KeyPress(key);
    if (alive.expired()) return;
    // A single-line edit beeps on Enter and Escape, so the character is swallowed when the editor
    // is in-place, when a popup left a key pending, or for Enter when beeping is off. A
    // stand-alone editor with no key pending still passes Escape on.
    if (editor_ && (key == kEnterKey || key == kEscapeKey) &&
        (editor_->IsInplaceEx() || editor_->pendingKeyAfterPopup_ || (key == kEnterKey && !editor_->beepOnEnter_))) {
        editor_->pendingKeyAfterPopup_ = false;
        key = 0;
    }
    if (key == 0) keyHandled_ = true;
    if (key != 0) Derive::KeyPress(key);
}

// The base class handles the press first, then the editor gets it in its own coordinates: x = 5 in
// an edit at Left 3 arrives as 8. MouseMove and MouseUp work the same way.
void TcxCustomInnerTextEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseDown(button, shift, x, y);
    if (!alive.expired() && editor_) editor_->MouseDown(button, shift, x + Left(), y + Top());
}

void TcxCustomInnerTextEdit::MouseMove(TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseMove(shift, x, y);
    if (!alive.expired() && editor_) editor_->MouseMove(shift, x + Left(), y + Top());
}

void TcxCustomInnerTextEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    Derive::MouseUp(button, shift, x, y);
    if (!alive.expired() && editor_) editor_->MouseUp(button, shift, x + Left(), y + Top());
}

void TcxCustomInnerTextEdit::Click() {
    std::weak_ptr<void> alive = LifeToken();
    Derive::Click();
    if (!alive.expired() && editor_) editor_->Click();
}

void TcxCustomInnerTextEdit::DblClick() {
    std::weak_ptr<void> alive = LifeToken();
    Derive::DblClick();
    if (!alive.expired() && editor_) editor_->DblClick();
}

// Reported as not handled, so the inner edit does not claim the wheel.
bool TcxCustomInnerTextEdit::DoMouseWheel(TShiftState, int, TPoint) { return false; }

// With an editor the drag is its business alone; the base handling is the fallback for an edit
// without one. DragDrop decides likewise.
void TcxCustomInnerTextEdit::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    if (editor_)
        editor_->DragOver(source, x + Left(), y + Top(), state, accept);
    else
        Derive::DragOver(source, x, y, state, accept);
}

void TcxCustomInnerTextEdit::DragDrop(TObject* source, int x, int y) {
    if (editor_)
        editor_->DragDrop(source, x + Left(), y + Top());
    else
        Derive::DragDrop(source, x, y);
}

void TcxCustomInnerTextEdit::WndProc(TMessage& message) {
    // What is dragged is the editor, not the window inside it.
    if ((message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) && editor_ &&
        editor_->DragMode() == dmAutomatic && !editor_->HasState(csDesigning) && !editor_->Dragging()) {
        // The press ends here, so the edit window neither moves its caret nor starts a selection.
        editor_->BeginAutoDrag();
        return;
    }
    // The container gets the first chance at the remaining messages; what it handles does not
    // reach the message map or the window.
    if (editor_ && foundation::ContainerHandlesInnerMessage(editor_, message)) return;
    Derive::WndProc(message);
}

// --- messages ------------------------------------------------------------------------------

void TcxCustomInnerTextEdit::WMGetDlgCode(TMessage& m) {
    InheritedMessage(m);
    m.Result |= DLGC_HASSETSEL;
    if (!editor_) return;
    // The high bit of GetKeyState tells that the key is down, so the Tab flag is left out while
    // Ctrl is held.
    if (editor_->IsInplaceEx() && !(GetKeyState(VK_CONTROL) & 0x8000)) m.Result |= DLGC_WANTTAB;
    if (editor_->IsInplaceEx()) m.Result |= DLGC_WANTALLKEYS;
}

// The inherited handling can run code that destroys the control, so the token and csDestroying are
// checked before the editor is told.
void TcxCustomInnerTextEdit::WMSetFocus(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (alive.expired() || HasState(csDestroying) || !editor_) return;
    // wParam is the window that lost the focus. If that is the editor itself, the focus just moved
    // inside it and is no change to report.
    if (editor_->HandleAllocated() && reinterpret_cast<HWND>(m.WParam) == editor_->Handle()) return;
    editor_->FocusChanged();
}

void TcxCustomInnerTextEdit::WMKillFocus(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (!alive.expired() && !HasState(csDestroying) && editor_) editor_->FocusChanged();
}

// The selection is deleted by the editor, not by the window's own handling, so the message is not
// passed on. In a read-only edit, or without an editor, nothing happens.
void TcxCustomInnerTextEdit::WMClear(TMessage& m) {
    if (ReadOnly() || !editor_) return;
    m.Result = 0;
    TcxFlagScope user(editor_->userEditing_, true);
    editor_->DeleteSelection();
}

void TcxCustomInnerTextEdit::WMUndo(TMessage& m) {
    InheritedMessage(m);
    // Told after the window has undone its change, so the editor finds the restored text.
    if (editor_) editor_->DoTextUndone();
}

void TcxCustomInnerTextEdit::EMReplaceSel(TMessage& m) {
    // A focused editor that may not post its value blocks the replacement by swallowing the
    // message.
    if (editor_ && editor_->Focused() && !editor_->CanPostValue()) return;
    InheritedMessage(m);
}

void TcxCustomInnerTextEdit::EMSetSel(TMessage& m) {
    InheritedMessage(m);
    // Fires after any EM_SETSEL, even one that sets the same selection again.
    if (OnSelChange) OnSelChange(this);
}

// The text is copied on request only: WMChar compares it, while WMKeyDown needs just the
// selection.
TcxCustomInnerTextEdit::State TcxCustomInnerTextEdit::SaveState(bool saveText) {
    State state;
    state.textSaved = saveText;
    if (saveText) state.text = Text();
    state.selStart = SelStart();
    state.selLength = SelLength();
    return state;
}

// A missing window counts as changed. Texts that differ only in letter case do not: "abc" turned
// into "ABC" with the same selection gives false.
bool TcxCustomInnerTextEdit::StateChanged(const State& state) {
    if (!HandleAllocated() || SelStart() != state.selStart || SelLength() != state.selLength) return true;
    if (!state.textSaved) return false;
    const std::string text = Text();
    if (text == state.text) return false;
    // Texts of different lengths differ whatever their letter case (the
    // case-blind comparison of a long text is kept for equal lengths).
    if (Utf8ToUtf16(text).size() != Utf8ToUtf16(state.text).size()) return true;
    return !AnsiSameText(text, state.text);
}

void TcxCustomInnerTextEdit::WMChar(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    // Taken before the inherited handling, which runs KeyPress and lets the window insert the
    // character; the comparison afterwards shows whether the key had an effect.
    const State state = SaveState(true);
    keyHandled_ = false;
    InheritedMessage(m);
    if (alive.expired() || !editor_) return;
    editor_->textSetByLookup_ = false;
    if (!keyHandled_ && StateChanged(state)) editor_->HideFindSelection();
}

void TcxCustomInnerTextEdit::WMKeyDown(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    const State state = SaveState(false);
    keyHandled_ = false;
    InheritedMessage(m);
    // The editor's AfterKeyDown gets just the keys that nobody used and that left the selection
    // alone. Left at position 0 with nothing selected reaches it, while Left at position 3 moves
    // the caret to 2 and stops here.
    if (alive.expired() || !editor_ || keyHandled_ || StateChanged(state)) return;
    auto key = static_cast<std::uint16_t>(m.WParam);
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) & 0x8000) shift |= ssShift;
    if (GetKeyState(VK_CONTROL) & 0x8000) shift |= ssCtrl;
    if (GetKeyState(VK_MENU) & 0x8000) shift |= ssAlt;
    editor_->AfterKeyDown(key, shift);
}

// --- aligned painting ----------------------------------------------------------------------

bool TcxCustomInnerTextEdit::PaintsAligned() {
    return useLeftAlignmentOnEditing_ && alignment_ != taLeftJustify && HandleAllocated() &&
           GetFocus() != Handle();
}

void TcxCustomInnerTextEdit::WMPaint(TMessage& m) {
    if (!PaintsAligned()) {
        InheritedMessage(m);
        return;
    }
    PaintAligned(m);
}

void TcxCustomInnerTextEdit::PaintAligned(TMessage& m) {
    const HWND window = Handle();
    PAINTSTRUCT ps{};
    // A device context in wParam comes from a caller that wants the picture there, so BeginPaint
    // and the matching EndPaint are used only without one.
    const HDC dc = m.WParam ? reinterpret_cast<HDC>(m.WParam) : BeginPaint(window, &ps);
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Font()->Assign(Font());
    canvas.Brush()->SetColor(Color());
    TRect client{};
    GetClientRect(window, &client);
    canvas.FillRect(client);
    std::string text = Text();
    if (echoMode_ == eemPassword)
        text = Utf16ToUtf8(std::u16string(Utf8ToUtf16(text).size(), passwordChar_ ? passwordChar_ : u'*'));
    const auto margins = static_cast<DWORD>(SendMessage(window, EM_GETMARGINS, 0, 0));
    const int left = LOWORD(margins), right = HIWORD(margins);
    const int width = canvas.TextWidth(text);
    // With margins 0 and 1, a client width of 100 and a text width of 40, right alignment gives x
    // = 100 - 40 - 1 = 59 and centring gives (100 - 1 - 40) / 2 = 29.
    int x = left;
    if (alignment_ == taRightJustify)
        x = left + client.Width() - width - right;
    else if (alignment_ == taCenter)
        x = left + (client.Width() - left - right - width) / 2;
    // The background is already filled, so the text is drawn without one.
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextRect(client, x, 0, text);
    // The canvas lets go of the context before EndPaint releases it.
    canvas.SetHandle(nullptr);
    if (!m.WParam) EndPaint(window, &ps);
    m.Result = 0;
}

// --- caret ---------------------------------------------------------------------------------

int cxCaretCharIndex(HWND edit) {
    POINT caret{};
    if (!GetCaretPos(&caret)) return 0;
    // Character positions are counted in UTF-16 units, so the UTF-8 text is converted before it is
    // measured. The buffer has one byte more for the terminator and is then cut to the length
    // actually copied.
    const auto length = static_cast<int>(Utf8ToUtf16([&] {
                                             std::string text(static_cast<std::size_t>(
                                                                  SendMessage(edit, WM_GETTEXTLENGTH, 0, 0)) + 1,
                                                              '\0');
                                             const auto got = SendMessage(edit, WM_GETTEXT, text.size(),
                                                                          reinterpret_cast<LPARAM>(text.data()));
                                             text.resize(static_cast<std::size_t>(got));
                                             return text;
                                         }())
                                             .size());
    auto x = [&](int index) {
        // The cast to short keeps the sign: characters scrolled out on the left have negative
        // positions.
        return static_cast<int>(static_cast<short>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, index, 0))));
    };
    int low = 0, high = length - 1;
    if (high < 0) return 0;
    // Stops with low and high next to each other or equal, so both are tested below.
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (x(middle) <= caret.X)
            low = middle;
        else
            high = middle;
    }
    if (x(low) == caret.X) return low;
    // No character starts behind the last one, so a caret there matches nothing and gives high +
    // 1. With characters at 0, 10 and 20 and the caret at 30, low ends at 1 and high at 2, and the
    // answer is 3, the text's length.
    return x(high) != caret.X ? high + 1 : high;
}

}  // namespace editors
