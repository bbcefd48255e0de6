// The mask editor control: key routing to the mode, the mode's access to the
// inner edit, the kind switch and the masked value.
#include "ui/editors/mask_edit.h"

#include "platform/base/codepage.h"
#include "platform/user/clipboard.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "platform/user/message_loop.h"
#include "ui/editors/edit_data_binding.h"
#include "ui/editors/edit_scopes.h"
#include "ui/editors/inner_text_edit.h"
#include "ui/editors/mask_strings.h"

namespace editors {

using namespace platform;

namespace {

std::u32string U32(const std::string& text) { return Utf8ToUtf32(text); }
std::string U8(const std::u32string& text) { return Utf32ToUtf8(text); }

// Positions of the inner edit count UTF-16 units; the modes count characters.
int UnitsBefore(const std::u32string& text, int characters) {
    // A character from 0x10000 up takes two units. In a text of "a", U+1F600 and "b", two
    // characters give 1 + 2 = 3 units. A count past the end gives the length of the whole text, a
    // negative one gives 0.
    int units = 0;
    for (int i = 0; i < characters && i < static_cast<int>(text.size()); ++i) units += text[i] >= 0x10000 ? 2 : 1;
    return units;
}

// The way back from units to characters. A position inside a surrogate pair counts the whole pair:
// in "a", U+1F600, "b", 2 units give 2 characters, the same as 3 units. Units past the end give
// the character count of the text.
int CharactersBefore(const std::u32string& text, int units) {
    int characters = 0;
    for (int used = 0; characters < static_cast<int>(text.size()) && used < units; ++characters)
        used += text[characters] >= 0x10000 ? 2 : 1;
    return characters;
}

}  // namespace

// The standard mode is created at once, so the methods below can use mode_ without a null test;
// PropertiesChanged swaps it for the mode the properties ask for.
TcxCustomMaskEdit::TcxCustomMaskEdit(TComponent* owner, bool isInplace)
    : Derive(owner, isInplace), mode_(std::make_unique<TcxMaskEditStandardMode>(this)) {}

TcxCustomMaskEdit::TcxCustomMaskEdit(TComponent* owner, bool isInplace, InnerEditFactory makeInnerEdit)
    : Derive(owner, isInplace, makeInnerEdit), mode_(std::make_unique<TcxMaskEditStandardMode>(this)) {}

TcxCustomMaskEdit::~TcxCustomMaskEdit() = default;

// The cast is unchecked, so whatever properties the base holds must derive from
// TcxCustomMaskEditProperties.
TcxCustomMaskEditProperties* TcxCustomMaskEdit::Properties() const {
    return static_cast<TcxCustomMaskEditProperties*>(TcxCustomTextEdit::Properties());
}

TcxCustomMaskEditProperties* TcxCustomMaskEdit::ActiveProperties() const {
    return static_cast<TcxCustomMaskEditProperties*>(TcxCustomTextEdit::ActiveProperties());
}

bool TcxCustomMaskEdit::IsMasked() const { return ActiveProperties() && ActiveProperties()->IsMasked(); }

// The base hook is installed only without a mask, while redrawing is switched off in both cases.
// The message goes out only if the window exists already, so that asking for its handle does not
// create one.
void TcxCustomMaskEdit::HookInnerEditWindowProc() {
    if (!IsMasked()) Derive::HookInnerEditWindowProc();
    if (!InnerEdit()) return;
    TWinControl* control = InnerEdit()->InnerControlOf();
    if (control->HandleAllocated()) SendMessage(control->Handle(), WM_SETREDRAW, 0, 0);
}

void TcxCustomMaskEdit::UnhookInnerEditWindowProc() {
    Derive::UnhookInnerEditWindowProc();
    if (!InnerEdit()) return;
    TWinControl* control = InnerEdit()->InnerControlOf();
    if (control->HandleAllocated()) SendMessage(control->Handle(), WM_SETREDRAW, 1, 0);
    // Changes made while redrawing was off have not been painted, so the whole control is marked
    // for repainting.
    control->Invalidate();
}

// --- the mode's access -------------------------------------------------------------------

std::u32string TcxCustomMaskEdit::ModeText() { return U32(DisplayText()); }

void TcxCustomMaskEdit::SetModeText(const std::u32string& text) {
    if (InnerTextEdit()) InnerTextEdit()->SetEditValue(Variant(U8(text)));
}

int TcxCustomMaskEdit::ModeSelStart() { return CharactersBefore(ModeText(), SelStart()); }

// Both ends are converted and then subtracted, because a length in units says nothing about
// characters without its place in the text. With "a", U+1F600, "b", a start of 1 and a length of 2
// units, this is 2 - 1 = 1 character.
int TcxCustomMaskEdit::ModeSelLength() {
    const std::u32string text = ModeText();
    const int start = SelStart();
    return CharactersBefore(text, start + SelLength()) - CharactersBefore(text, start);
}

void TcxCustomMaskEdit::SetModeSelection(int start, int length) {
    const std::u32string text = ModeText();
    // While this flag is set, SelChanged does not report the move to the mode, which would
    // otherwise take its own selection for a caret move by the user.
    TcxFlagScope internal(internalSelection_, true);
    const int from = UnitsBefore(text, start);
    SetSelection(from, UnitsBefore(text, start + length) - from);
}

void TcxCustomMaskEdit::ErrorBeep() {
    if (ActiveProperties()->BeepOnError()) MessageBeep(0);
}

bool TcxCustomMaskEdit::ModeUsable() { return InnerTextEdit() && !IsInnerEditUnavailable(); }

void TcxCustomMaskEdit::SetModeEditValue(const std::u32string& text) { SetEditValue(Variant(U8(text))); }

// --- keys ----------------------------------------------------------------------------------

void TcxCustomMaskEdit::HandleKeyDown(std::uint16_t& key, TShiftState shift) {
    if (!IsMasked() || key == VK_TAB) {
        TcxCustomTextEdit::HandleKeyDown(key, shift);
        return;
    }
    shift_ = (shift & ssShift) != 0;
    // The mode's Press methods return true when the key should still go on to the inner edit and
    // false when they have dealt with it, hence the negations below.
    bool handled = false;
    // A key the mask swallows is still told to whoever follows the keys
    // after the editor (a grid or filter row moving on with Up and Down).
    bool tell = false;
    switch (key) {
        case VK_UP:
        case VK_DOWN:
            // With a popup open the key goes on to the base. Without one the caret must not move,
            // so the key is reported and swallowed here.
            if (!HasOpenPopup()) {
                AfterKeyDown(key, shift);
                key = 0;
                return;
            }
            break;
        case VK_LEFT:
            if (shift & ssCtrl) {
                handled = !mode_->PressHome();
            } else {
                // Asked before PressLeft, which may move the caret. The key is reported only if
                // the caret already stood at the start, so the step that arrives there is not yet
                // taken as leaving the editor.
                tell = mode_->IsCursorBegin();
                handled = !mode_->PressLeft();
            }
            break;
        case VK_RIGHT:
            if (shift & ssCtrl) {
                handled = !mode_->PressEnd();
            } else {
                tell = mode_->IsCursorEnd();
                handled = !mode_->PressRight();
            }
            break;
        case VK_DELETE:
            // Delete is the mode's. Shift+Delete without a selection works as Backspace; with a
            // selection it stays unhandled and goes to the base.
            if (!(shift & ssShift))
                handled = !mode_->PressDelete();
            else if (SelLength() == 0)
                handled = !mode_->PressBackspace();
            break;
        case VK_HOME: handled = !mode_->PressHome(); break;
        case VK_END: handled = !mode_->PressEnd(); break;
        default: break;
    }
    if (handled) {
        // Must come before the key is cleared, or the follower would be told of key 0.
        if (tell) AfterKeyDown(key, shift);
        key = 0;
        return;
    }
    TcxCustomTextEdit::HandleKeyDown(key, shift);
}

void TcxCustomMaskEdit::HandleKeyPress(char16_t& key) {
    if (!IsMasked()) {
        TcxCustomTextEdit::HandleKeyPress(key);
        return;
    }
    // The Tab and Escape characters are swallowed, as neither is input for the mask. Enter, just
    // below, is left in key but reaches neither the mode nor the base.
    if (key == '\t' || key == 27) {
        key = 0;
        return;
    }
    if (key == '\r') return;
    // Ctrl+C, Ctrl+V and Ctrl+X arrive as the control characters 3, 22 and 24. They go to the base
    // before the test below, which drops everything under 32.
    if (key == 3 || key == 22 || key == 24) {
        TcxCustomTextEdit::HandleKeyPress(key);
        return;
    }
    // One key holds one UTF-16 unit, and half of a surrogate pair is no character that a mode
    // could match against its mask.
    if (key >= 0xD800 && key <= 0xDFFF) return;
    bool passOn = false;
    if (key == 8) {
        passOn = mode_->PressBackspace();
    } else {
        if (key < 32 || !IsValidChar(key) || !IsEditAllowed() || !CanModify()) {
            key = 0;
            return;
        }
        char32_t c = key;
        passOn = mode_->PressSymbol(c);
        // The base, if the key is passed on, sees the character as the mode left it and not as it
        // was typed.
        key = static_cast<char16_t>(c);
    }
    if (!passOn) {
        key = 0;
        return;
    }
    TcxCustomTextEdit::HandleKeyPress(key);
}

// The whole text is about to be selected; a mode may need to take it in
// first.
void TcxCustomMaskEdit::DblClick() {
    if (IsMasked()) mode_->BeforeSelectAll();
    TcxCustomTextEdit::DblClick();
}

void TcxCustomMaskEdit::DoEnter() {
    if (IsMasked() && ActiveProperties()->AutoSelect()) mode_->BeforeSelectAll();
    TcxCustomTextEdit::DoEnter();
}

void TcxCustomMaskEdit::SelChanged(TObject* sender) {
    TcxCustomTextEdit::SelChanged(sender);
    // Only moves from outside reach the mode; those made by SetModeSelection are held back by the
    // flag.
    if (!internalSelection_ && IsMasked()) mode_->CaretMoved();
}

// --- text and value --------------------------------------------------------------------

void TcxCustomMaskEdit::UpdateMaskedValue() { StoreEditingValue(Variant(DisplayText())); }

// maskedValue_ is renewed before the base runs, so that a reader of GetTextForMessage called from
// there gets the value of the new text.
void TcxCustomMaskEdit::InnerChanged() {
    if (IsMasked())
        maskedValue_ = U8(mode_->DisplayTextToValue(ModeText(), true));
    else
        maskedValue_ = DisplayText();
    TcxCustomTextEdit::InnerChanged();
}

// A masked editor answers with the value behind the mask, not with the text on screen with its
// blanks and literals.
std::string TcxCustomMaskEdit::GetTextForMessage() {
    return IsMasked() ? maskedValue_ : TcxCustomTextEdit::GetTextForMessage();
}

bool TcxCustomMaskEdit::SetTextByMessage(const std::string& text) {
    if (!IsMasked()) return TcxCustomTextEdit::SetTextByMessage(text);
    SetEditValue(Variant(text));
    return true;
}

void TcxCustomMaskEdit::DisplayToEditValue(const Variant& displayValue, Variant& editValue) {
    if (!IsMasked()) {
        TcxCustomTextEdit::DisplayToEditValue(displayValue, editValue);
        return;
    }
    const std::string text = displayValue.IsNull() ? std::string() : displayValue.ToString();
    editValue = Variant(U8(mode_->DisplayTextToValue(U32(text), true)));
}

// Hands the mode the text now shown, so call it after the display has changed, never before.
void TcxCustomMaskEdit::TellModeText() {
    if (IsMasked() && CanSyncModeText()) mode_->TextAssigned(ModeText());
}

void TcxCustomMaskEdit::StoreEditingValue(const Variant& value) {
    if (!IsMasked()) {
        TcxCustomTextEdit::StoreEditingValue(value);
        return;
    }
    const std::u32string text = U32(value.IsNull() ? std::string() : value.ToString());
    TcxCustomMaskEditProperties* props = ActiveProperties();
    std::u32string shown;
    // The formatted text is shown while editing, for the kinds other than standard, or when the
    // properties ask for it. A standard mask without the focus shows the plain value instead, so
    // an empty field does not display its blanks.
    if (Focused() || mode_->MaskKind() != emkStandard || props->AlwaysShowBlanksAndLiterals())
        shown = mode_->FormatText(text, true);
    else
        shown = mode_->DisplayTextToValue(text, true);
    TcxCustomTextEdit::StoreEditingValue(Variant(U8(shown)));
    TellModeText();
}

void TcxCustomMaskEdit::UpdateDisplay() {
    TcxCustomTextEdit::UpdateDisplay();
    TellModeText();
}

void TcxCustomMaskEdit::DoTextUndone() {
    TcxCustomTextEdit::DoTextUndone();
    TellModeText();
}

void TcxCustomMaskEdit::Loaded() {
    TcxCustomTextEdit::Loaded();
    if (!IsMasked()) return;
    // Storing the first text at load time must not count as a change by the user. The lock is
    // released on the exception path too, or the editor would stay locked.
    LockInnerChange(true);
    try {
        UpdateMaskedValue();
    } catch (...) {
        LockInnerChange(false);
        throw;
    }
    LockInnerChange(false);
}

void TcxCustomMaskEdit::ReplaceSelection(const std::string& text) {
    if (!IsMasked()) {
        TcxCustomTextEdit::ReplaceSelection(text);
        return;
    }
    std::u32string newText;
    int caret = 0;
    // The mode returns the whole new text, not just the inserted piece, with the caret counted in
    // characters. If it refuses, text and selection stay as they were.
    if (!mode_->PasteText(U32(text), newText, caret)) {
        ErrorBeep();
        return;
    }
    SetModeText(newText);
    SetModeSelection(caret, 0);
    // SetModeSelection keeps the move from the mode, so it is told by hand once text and caret are
    // both in place.
    mode_->CaretMoved();
}

void TcxCustomMaskEdit::ClipboardPaste() {
    if (!IsMasked()) {
        TcxCustomTextEdit::ClipboardPaste();
        return;
    }
    std::string text;
    if (!OpenClipboard(nullptr)) return;
    const bool hasText = GetClipboardText(&text);
    // The clipboard is closed before the text is used, because other programs cannot open it
    // meanwhile and ReplaceSelection may run a good deal of code.
    CloseClipboard();
    if (hasText) ReplaceSelection(text);
}

void TcxCustomMaskEdit::ClipboardCut() {
    if (!IsMasked()) {
        TcxCustomTextEdit::ClipboardCut();
        return;
    }
    if (SelLength() == 0 || (Focused() && !CanPostValue())) return;
    // The copy has to come first, since PressDelete blanks the selected characters.
    ClipboardCopy();
    mode_->PressDelete();
}

// Deleting the selection (the Delete entry of the menu) blanks it as the
// Delete key does, keeping the mask's literals and places.
void TcxCustomMaskEdit::DeleteSelection() {
    if (!IsMasked()) {
        TcxCustomTextEdit::DeleteSelection();
        return;
    }
    if (SelLength() == 0 || (Focused() && !CanPostValue())) return;
    mode_->PressDelete();
}

bool TcxCustomMaskEdit::IsSpellCheckAllowed() { return !IsMasked() && TcxCustomTextEdit::IsSpellCheckAllowed(); }

void TcxCustomMaskEdit::DoValidate(Variant& displayValue, std::string& errorText, bool& error) {
    // An error found earlier keeps its text. The base is called in either case and receives the
    // error state as it stands here.
    if (!error && IsMasked()) {
        const std::string text = displayValue.IsNull() ? std::string() : displayValue.ToString();
        if (!mode_->IsFullValidText(U32(text))) {
            error = true;
            errorText = foundation::ResolveResString(scxMaskEditInvalidEditValue);
        }
    }
    TcxCustomTextEdit::DoValidate(displayValue, errorText, error);
}

// --- properties ----------------------------------------------------------------------------

void TcxCustomMaskEdit::PropertiesChanged(TObject* sender) {
    TcxCustomMaskEditProperties* props = ActiveProperties();
    // The setters called on the properties below may report a change again. Such a nested call
    // goes only to the base, so the mode is not switched halfway through a switch.
    if (inPropertiesChanged_ || !props) {
        TcxCustomTextEdit::PropertiesChanged(sender);
        return;
    }
    TcxFlagScope guard(inPropertiesChanged_, true);
    const std::string mask = props->EditMask();
    // Other properties may bring a mode class of their own for the same kind.
    const bool kindChanged = props->MaskKind() != mode_->MaskKind() || props != modeProperties_;
    // Compared with the mode in use until now, so this has to be read before mode_ is replaced.
    const bool maskChanged = mask != mode_->Mask();
    const bool caseChanged = props->CharCase() != mode_->CharCase();
    if (kindChanged) {
        // True when going from the standard kind to another or back. A mask text that was not
        // changed along with the kind was written for the old side, so it is cleared rather than
        // given to the new mode.
        const bool crossing = (props->MaskKind() == emkStandard) != (mode_->MaskKind() == emkStandard);
        mode_ = props->CreateMode(props->MaskKind(), this);
        modeProperties_ = props;
        // Set before SetMask, so the flag is already in place when the mode takes in its mask.
        mode_->SetCaseInsensitive(props->CaseInsensitive());
        if (crossing && !maskChanged) {
            props->SetEditMask(std::string());
        } else {
            mode_->SetMask(mask);
            if (!IsEmptyMaskText(mask)) mode_->SyncEditValue();
        }
        props->SetBlankText(U8(mode_->GetEmptyText()));
    }
    if (maskChanged) {
        props->SetMaxLength(0);
        mode_->SetCaseInsensitive(props->CaseInsensitive());
        mode_->SetMask(mask);
        if (!IsEmptyMaskText(mask)) {
            mode_->SyncEditValue();
        } else if (mode_->MaskKind() == emkStandard && SelLength() == 1) {
            // When a standard mask is removed, a selection of one character is collapsed to a
            // caret at its start, so that the next typed character does not replace it.
            SetModeSelection(ModeSelStart(), 0);
        }
        props->SetBlankText(U8(mode_->GetEmptyText()));
    }
    if (caseChanged) mode_->SetCharCase(props->CharCase());
    mode_->SetCaseInsensitive(props->CaseInsensitive());
    mode_->SetIgnoreMaskBlank(props->IgnoreMaskBlank());
    // A null value in a usable editor is left alone. In the other masked cases the mode sets up
    // its value again under the current settings.
    if (IsMasked() && (!ModeUsable() || !EditValue().IsNull())) mode_->InitEditValue();
    TcxCustomTextEdit::PropertiesChanged(sender);
    if (kindChanged || caseChanged || maskChanged) {
        // The same shown text can stand for another value under the new mask, so the value is
        // worked out again before the display is renewed.
        maskedValue_ = IsMasked() ? U8(mode_->DisplayTextToValue(ModeText(), true)) : DisplayText();
        UpdateDisplay();
    }
}

TcxMaskEdit::TcxMaskEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // Installing this class of properties here is what makes the unchecked cast in Properties()
    // below hold.
    UseProperties(std::make_unique<TcxMaskEditProperties>(this));
}

TcxMaskEditProperties* TcxMaskEdit::Properties() const {
    return static_cast<TcxMaskEditProperties*>(TcxCustomMaskEdit::Properties());
}

}  // namespace editors
