// The text editor control: construction, the properties applied to the
// inner edit, display text and edit value kept in step, insertion and the
// clipboard, the inner edit's placement, painting when the inner edit does
// not show the text, and the text messages.
#include "ui/editors/text_edit.h"

#include <algorithm>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/textcase.h"
#include "platform/user/clipboard.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/editors/edit_data_binding.h"
#include "ui/editors/edit_scopes.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/inner_text_edit.h"
#include "ui/editors/text_edit_lookup.h"
#include "ui/editors/text_edit_utils.h"
#include "ui/editors/text_edit_view.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/screen_canvas.h"

namespace editors {

using namespace platform;

namespace {

// Whether a UTF-16 position falls between the halves of a surrogate pair.
bool InsidePair(const std::u16string& text, std::size_t at) {
    // Only the unit before the position is tested, so a high half there counts as a pair that goes
    // on. For one character stored as D83D DE00, position 1 is inside and positions 0 and 2 are
    // not, since both ends of the text are excluded first.
    return at > 0 && at < text.size() && text[at - 1] >= 0xD800 && text[at - 1] <= 0xDBFF;
}

// The first `count` UTF-16 units, never ending inside a surrogate pair.
std::u16string Head(const std::u16string& text, std::size_t count) {
    // The clamp keeps both the pair test and substr in range when the count exceeds the text.
    count = std::min(count, text.size());
    // Gives up one more unit rather than keep half a character: with "a" followed by a surrogate
    // pair, a count of 2 yields just "a".
    if (InsidePair(text, count)) --count;
    return text.substr(0, count);
}

}  // namespace

// --- construction -----------------------------------------------------------------------

TcxCustomTextEdit::TcxCustomTextEdit(TComponent* owner, bool isInplace)
    : TcxCustomTextEdit(owner, isInplace, [](TcxCustomTextEdit* editor) { return new TcxCustomInnerTextEdit(editor); }) {}

// The factory lets a derived editor supply its own kind of inner control. The order matters: the
// properties are in place before the inner edit is made, and the inner edit and lookup data exist
// before PropertiesChanged reads them.
TcxCustomTextEdit::TcxCustomTextEdit(TComponent* owner, bool isInplace, InnerEditFactory makeInnerEdit)
    : Derive(owner, isInplace) {
    ReplaceProperties(std::make_unique<TcxCustomTextEditProperties>(this));
    innerControl_ = makeInnerEdit(this);
    // The helper belongs to the inner control and is the interface through which selection, limits
    // and clipboard are reached. The destructor clears this pointer before it deletes the control.
    innerTextEdit_ = innerControl_->Helper();
    innerControl_->SetParent(this);
    AttachInnerEdit(innerControl_);
    SetBounds(Left(), Top(), 121, 21);
    SetAutoSize(!isInplace);
    UseLookupData(std::make_unique<TcxCustomTextEditLookupData>(this));
    // Paired with RemoveListener in the destructor, as the controller outlives single editors and
    // would otherwise hold a dangling pointer.
    data::GlobalFormatController()->AddListener(this);
    // Comes last because it pushes the properties into the inner edit and synchronizes the lookup
    // data, which by now both exist.
    PropertiesChanged(nullptr);
}

TcxCustomTextEdit::~TcxCustomTextEdit() {
    // Freeing the inner edit below moves the focus: the editor must already
    // count as going, so that leaving lays nothing out.
    Destroying();
    // Taken while the inner edit still exists. From here on TextForMessage answers with this copy,
    // and DisplayText does so too once innerControl_ is null.
    savedText_ = DisplayText();
    propertiesGone_ = true;
    data::GlobalFormatController()->RemoveListener(this);
    lookupData_.reset();
    // Cleared before the control goes, so code that runs while it is being deleted and tests this
    // pointer does not call into a dying helper.
    innerTextEdit_ = nullptr;
    delete innerControl_;
    innerControl_ = nullptr;
}

void TcxCustomTextEdit::DeclareMessages(TMessageMap<TcxCustomTextEdit>& map) {
    map.On<&TcxCustomTextEdit::WMGetText>(WM_GETTEXT);
    map.On<&TcxCustomTextEdit::WMGetTextLength>(WM_GETTEXTLENGTH);
    map.On<&TcxCustomTextEdit::WMSetText>(WM_SETTEXT);
    map.On<&TcxCustomTextEdit::WMClear>(WM_CLEAR);
}

// Takes ownership, and applies the new settings to the inner edit at once, so the control does not
// keep showing the old ones.
void TcxCustomTextEdit::UseProperties(std::unique_ptr<TcxCustomTextEditProperties> properties) {
    ReplaceProperties(std::move(properties));
    PropertiesChanged(nullptr);
}

// The lookup data must not be null, as it is used right after the move. Its select event is wired
// here, so each replacement reports chosen items to LookupItemSelected.
void TcxCustomTextEdit::UseLookupData(std::unique_ptr<TcxCustomTextEditLookupData> lookupData) {
    lookupData_ = std::move(lookupData);
    lookupData_->OnSelectItem() = TNotifyEvent(this, &TcxCustomTextEdit::LookupItemSelected);
}

// The cast is unchecked: it relies on ReplaceProperties having been given this type or one derived
// from it.
TcxCustomTextEditProperties* TcxCustomTextEdit::Properties() const {
    return static_cast<TcxCustomTextEditProperties*>(TcxCustomEdit::Properties());
}

TcxCustomTextEditProperties* TcxCustomTextEdit::ActiveProperties() const {
    return static_cast<TcxCustomTextEditProperties*>(TcxCustomEdit::ActiveProperties());
}

IcxTextEditLookupData* TcxCustomTextEdit::LookupDataIntf() const { return lookupData_.get(); }

// Falls back to the text saved by the destructor, so a late caller gets the last text instead of a
// null access.
std::string TcxCustomTextEdit::DisplayText() { return innerControl_ ? innerControl_->Text() : savedText_; }

void TcxCustomTextEdit::InitializeInnerEdit() {
    innerControl_->SetColor(clWindow);
    innerControl_->OnSelChange = TNotifyEvent(this, &TcxCustomTextEdit::SelChanged);
    innerControl_->OnChange = TNotifyEvent(this, &TcxCustomTextEdit::InnerEditChanged);
}

// --- selection ----------------------------------------------------------------------------

int TcxCustomTextEdit::SelStart() {
    // Reports 0 where the user cannot select: with no editing, and in a fixed list unless a find
    // selection is on. Code that needs the real range in those styles, such as CanInsertText and
    // ClipboardCopy, asks innerTextEdit_ directly.
    const TcxEditingStyle style = ActiveProperties()->GetEditingStyle();
    if (!innerTextEdit_ || style == edsNoEditing || (style == edsListOnly && !findSelection_)) return 0;
    return innerTextEdit_->GetSelStart();
}

int TcxCustomTextEdit::SelLength() {
    const TcxEditingStyle style = ActiveProperties()->GetEditingStyle();
    if (!innerTextEdit_ || style == edsNoEditing || (style == edsListOnly && !findSelection_)) return 0;
    return innerTextEdit_->GetSelLength();
}

// Looser than the getter: a fixed list accepts a selection here even while SelStart reports 0 for
// it.
void TcxCustomTextEdit::SetSelStart(int value) {
    if (innerTextEdit_ && ActiveProperties()->GetEditingStyle() != edsNoEditing) innerTextEdit_->SetSelStart(value);
}

void TcxCustomTextEdit::SetSelLength(int value) {
    if (innerTextEdit_ && ActiveProperties()->GetEditingStyle() != edsNoEditing) innerTextEdit_->SetSelLength(value);
}

std::string TcxCustomTextEdit::SelText() { return innerTextEdit_ ? innerTextEdit_->GetSelText() : std::string(); }

// The start goes first because the length is counted from it.
void TcxCustomTextEdit::SetSelection(int start, int length) {
    SetSelStart(start);
    SetSelLength(length);
}

void TcxCustomTextEdit::SelectAllText() {
    if (innerTextEdit_) innerTextEdit_->SelectAll();
}

// Ignored without a window handle. The repaint is needed because Paint highlights the found part
// in a fixed list.
void TcxCustomTextEdit::SetFindSelection(bool value) {
    if (!HandleAllocated() || value == findSelection_) return;
    findSelection_ = value;
    UpdateDrawValue();
}

void TcxCustomTextEdit::HideFindSelection() {
    if (ActiveProperties()->IsLookupSupported()) SetFindSelection(false);
}

// Decides who shows the text. When this is false, FitInnerControl shrinks the inner window to
// nothing, Paint draws the text itself, and UpdateDrawValue has to invalidate the editor after a
// change.
bool TcxCustomTextEdit::ShowsInnerEdit() {
    const TcxEditingStyle style = ActiveProperties()->GetEditingStyle();
    return (style == edsFreeText || style == edsListText) && !IsInnerEditUnavailable();
}

bool TcxCustomTextEdit::IsEditAllowed() { return ActiveProperties()->GetEditingStyle() != edsNoEditing; }

bool TcxCustomTextEdit::IsSpellCheckAllowed() {
    return ActiveProperties()->EchoMode() == eemNormal && ActiveProperties()->IsEditable();
}

// --- properties -----------------------------------------------------------------------------

void TcxCustomTextEdit::FormatSettingsChanged() {
    cxPersistentChanged(ActiveProperties());
    // The display text is derived from the edit value using the locale's date and number formats,
    // so it is built anew from the value rather than patched.
    UpdateDisplay();
}

// Copies the active properties into the inner edit. The lookup data is synchronized first and the
// placement comes last, as it depends on the alignment and style now in force.
void TcxCustomTextEdit::PropertiesChanged(TObject* sender) {
    TcxCustomTextEditProperties* props = ActiveProperties();
    if (lookupData_ && props->IsLookupSupported()) {
        lookupData_->SyncListItemCount();
        // Skipped while the lookup data itself is setting the text, so its own choice is not
        // handed back to it as a text to search for.
        if (!textSetByLookup_) lookupData_->TextChanged();
    }
    if (innerTextEdit_ && !IsInnerEditUnavailable()) {
        innerTextEdit_->SetAlignment(props->Alignment()->Horz());
        innerTextEdit_->SetUseLeftAlignmentOnEditing(props->UseLeftAlignmentOnEditing());
        // Off for an in-place editor, where ActivateInPlace makes the selection instead.
        innerTextEdit_->SetAutoSelect(props->AutoSelect() && !IsEditInplace());
        innerTextEdit_->SetCharCase(props->CharCase());
        innerTextEdit_->SetEchoMode(props->EchoMode());
        innerTextEdit_->SetHideSelection(props->HideSelection());
        innerTextEdit_->SetMaxLength(props->MaxLength());
        innerTextEdit_->SetPasswordChar(props->PasswordChar());
        ApplyRangeLimits();
        // A text the user has already changed is left as typed. An unmodified one is checked
        // again, because the new properties may format or restrict it differently.
        if (!EditModified()) CheckTextOnExit();
    }
    TcxCustomEdit::PropertiesChanged(sender);
    if (innerControl_) FitInnerControl();
    UpdateDrawValue();
}

void TcxCustomTextEdit::ApplyRangeLimits() {
    // Limits are applied only to a numeric editor with data access whose properties define a
    // range.
    if (DataBinding()->HasDataAccess() && ActiveProperties()->IsNumeric() && !IsInnerEditUnavailable() &&
        ActiveProperties()->HasRangeLimits())
        SetRangeLimits();
}

void TcxCustomTextEdit::DoNewLookupDisplayText(const std::string& text) {
    if (Properties()->OnNewLookupDisplayText) Properties()->OnNewLookupDisplayText(this, text);
}

// --- display text and edit value --------------------------------------------------------

std::string TcxCustomTextEdit::GetCurrentDisplayText() { return innerControl_ ? DisplayText() : std::string(); }

void TcxCustomTextEdit::ShowDisplayValue(const Variant& value) {
    if (innerTextEdit_) innerTextEdit_->SetEditValue(value);
}

void TcxCustomTextEdit::DisplayToEditValue(const Variant& displayValue, Variant& editValue) {
    // Here the edit value is simply the displayed text. SynchronizeEditValue and
    // LookupKeyToEditValue both convert through this method, so a different mapping has a single
    // place to go.
    editValue = displayValue;
}

// Rebuilds the display text from the edit value, the reverse direction of SynchronizeEditValue. It
// leaves the modified state as it was, since a new rendering of the same value is no edit.
void TcxCustomTextEdit::UpdateDisplay() {
    if (!innerControl_) return;
    TcxCustomTextEditProperties* props = ActiveProperties();
    const Variant value = EditValue();
    const bool focused = Focused();
    std::string text;
    try {
        // The check gets a copy, so the last branch can still show the stored value if the check
        // refuses it.
        Variant checked = value;
        if (!props->CanValidate()) {
            props->ConvertValueToText(value, focused, text);
        } else if (props->IsEditValueValid(checked, focused)) {
            props->ConvertValueToText(checked, focused, text);
        } else if (focused) {
            // While focused, a refused value is replaced by the kind's empty value, giving the
            // user a clean start. Unfocused, the raw value stays visible, with dates written in
            // the locale's format.
            Variant empty;
            props->GetEmptyEditValue(empty);
            text = empty.ToString();
        } else {
            text = value.VarType() == varDate ? DateTimeToStr(value.ToDate()) : value.ToString();
        }
    } catch (const Exception&) {
        // A value the kind cannot convert shows as the empty text.
        text.clear();
    }
    // Writing the display value can raise the inner edit's change event, so the modified state is
    // saved around it.
    PushModifiedState();
    {
        // Tells InnerChanged that this change comes from the program and not from typing.
        TcxFlagScope setting(settingDisplayValue_, true);
        DataBinding()->SetDisplayValue(Variant(text));
    }
    PopModifiedState();
    HideFindSelection();
    UpdateDrawValue();
}

// Carries the shown text into the edit value. The value is stored in any case, but the change
// events are raised only when it really differs from the old one.
void TcxCustomTextEdit::SynchronizeEditValue() {
    const Variant old = EditValue();
    Variant value;
    DisplayToEditValue(Variant(DisplayText()), value);
    StoreEditValue(value);
    // Only a change made by the user marks the editor as modified; one made by the program clears
    // the flag.
    if (UserEditing())
        SetEditModified(true);
    else
        SetModifiedFlag(false);
    // Two numeric types compare by value, so integer 5 and floating 5.0 are no change. Otherwise a
    // different type alone counts as one: going from the number 5 to the text "5" raises the
    // events even if the two would compare equal.
    const bool sameKind = old.VarType() == value.VarType() || (old.IsNumeric() && value.IsNumeric());
    if (!(sameKind && old == value)) {
        DoEditValueChanged();
        if (!ActiveProperties()->HasDisplayValue()) HandleChange();
    }
}

void TcxCustomTextEdit::StoreEditingValue(const Variant& value) {
    DataBinding()->SetDisplayValue(value);
    // During user editing only the display text is written here, and the modified state stays as
    // it is. Outside it, the edit value has to follow at once.
    if (UserEditing()) return;
    HideFindSelection();
    SynchronizeEditValue();
    SetModifiedFlag(false);
}

void TcxCustomTextEdit::PostValidatedValue(const Variant& value) {
    TcxCustomTextEditProperties* props = ActiveProperties();
    // With free text and a filled lookup list, a text missing from the list is announced before it
    // is posted, so a handler can act on it first. Null counts as the empty text, and an empty
    // list announces nothing.
    if (props->GetEditingStyle() == edsFreeText && props->IsLookupSupported() && props->LookupItems()->Count() > 0) {
        const std::string text = value.IsNull() ? std::string() : value.ToString();
        if (!props->IsLookupItem(text)) DoNewLookupDisplayText(text);
    }
    TcxCustomEdit::PostValidatedValue(value);
}

// Returns false with the display left as it was if the text is invalid or the value may not be
// posted. The validity check works on the variant that is then shown, so any adjustment it makes
// takes effect.
bool TcxCustomTextEdit::WriteDisplayText(const std::string& text) {
    Variant value(text);
    if (!ActiveProperties()->IsValueValid(value)) return false;
    if (UserEditing() && !CanPostValue()) return false;
    DataBinding()->SetDisplayValue(value);
    if (!UserEditing()) SynchronizeEditValue();
    return true;
}

// The lock taken here must be released on every way out, which is why the handler below unlocks
// and rethrows.
void TcxCustomTextEdit::InnerChanged() {
    LockInnerChange(true);
    try {
        // A change made by UpdateDisplay must not mark the editor as modified, so the base class's
        // handling is wrapped in a saved state.
        if (settingDisplayValue_) {
            PushModifiedState();
            TcxCustomEdit::InnerChanged();
            PopModifiedState();
        } else {
            TcxCustomEdit::InnerChanged();
        }
        if (!ShowsInnerEdit()) UpdateDrawValue();
        if (Focused() && ActiveProperties()->IsNumeric() && ActiveProperties()->IsThousandSeparatorUsed(true))
            InsertThousandSeparatorsKeepingCaret();
    } catch (...) {
        LockInnerChange(false);
        throw;
    }
    LockInnerChange(false);
}

// Regroups the digits while typing without moving the caret from its place among them. The
// characters left of the caret are counted without separators, and the same number is counted off
// in the new text. With "," as separator, "1234" and caret 4 become "1,234" and caret 5.
void TcxCustomTextEdit::InsertThousandSeparatorsKeepingCaret() {
    std::string text = DisplayText();
    cxInsertThousandSeparators(text);
    // A text that is no number is left as typed. One that grouping does not change is not written
    // again, which also leaves its caret and selection alone.
    if (!cxIsFloatTextIgnoringSeparators(text) || text == DisplayText()) return;
    const std::u16string separator = Utf8ToUtf16(FormatSettings().ThousandSeparator);
    const std::u16string before = Head(Utf8ToUtf16(DisplayText()), static_cast<std::size_t>(SelStart()));
    int digits = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // The separator may be longer than one unit, so it is matched as a whole. The empty test
        // is needed because an empty separator would match everywhere and make size() - 1 wrap
        // around.
        if (!separator.empty() && before.compare(i, separator.size(), separator) == 0) {
            // The loop's own increment steps over the separator's last unit.
            i += separator.size() - 1;
            continue;
        }
        // Counts every unit that is not part of a separator, so a sign or decimal mark is
        // included. The second loop counts the same way, which keeps the two in step.
        ++digits;
    }
    DataBinding()->SetDisplayValue(Variant(text));
    const std::u16string wide = Utf8ToUtf16(text);
    std::size_t caret = 0;
    // Stops right after the last counted character, so a caret that falls at a group boundary
    // stays before the separator: "12345" with caret 2 becomes "12,345", still with caret 2.
    for (int seen = 0; caret < wide.size() && seen < digits; ++caret) {
        if (!separator.empty() && wide.compare(caret, separator.size(), separator) == 0) {
            caret += separator.size() - 1;
            continue;
        }
        ++seen;
    }
    SetSelection(static_cast<int>(caret), 0);
}

void TcxCustomTextEdit::DoValidate(Variant& displayValue, std::string& errorText, bool& error) {
    TcxCustomTextEditProperties* props = ActiveProperties();
    if (!props->CanValidate()) return;
    // A text found through the lookup takes the list's own spelling: if the current item is "Red",
    // a typed "red" is turned into "Red" before it is validated.
    if (props->GetEditingStyle() == edsFreeText && props->IsLookupSupported() && findSelection_) {
        const int key = lookupData_->CurrentKey();
        const std::string text = displayValue.IsNull() ? std::string() : displayValue.ToString();
        if (key >= 0 && AnsiSameText(lookupData_->GetItemText(key), text))
            displayValue = Variant(lookupData_->GetItemText(key));
    }
    const std::string before = displayValue.IsNull() ? std::string() : displayValue.ToString();
    props->ValidateDisplayValue(displayValue, errorText, error, this);
    // If validation failed without putting another value in place, the text now on display is
    // handed back, so the caller keeps what the user sees.
    if (error && displayValue.ToString() == before) displayValue = Variant(GetCurrentDisplayText());
}

// With false here, the list styles check their text against validity only after the user has
// modified it.
bool TcxCustomTextEdit::IsTextCheckedOnExit() { return false; }

// Three outcomes: a modified text in a list style is kept if valid and replaced by the empty value
// if not; an unmodified free text is refreshed by the data binding; the remaining cases rebuild
// the display from the edit value.
void TcxCustomTextEdit::CheckTextOnExit() {
    if (IsInnerEditUnavailable()) return;
    TcxCustomTextEditProperties* props = ActiveProperties();
    const TcxEditingStyle style = props->GetEditingStyle();
    if (style == edsListText || style == edsListOnly) {
        if (EditModified() || IsTextCheckedOnExit()) {
            Variant value(DisplayText());
            if (!props->IsValueValid(value)) {
                Variant empty;
                props->GetEmptyEditValue(empty);
                // Emptying the text must not alter the modified state, because the test after it
                // still needs the state from before.
                PushModifiedState();
                DataBinding()->SetDisplayValue(empty);
                PopModifiedState();
                // Reached with an unmodified text only where IsTextCheckedOnExit asks for the
                // check. A modified one keeps its state, and its edit value is not synchronized
                // here.
                if (!EditModified()) SynchronizeEditValue();
            }
            return;
        }
    } else if (!EditModified()) {
        DataBinding()->UpdateDisplayValue();
        return;
    }
    UpdateDisplay();
}

void TcxCustomTextEdit::DoExit() {
    TcxCustomEdit::DoExit();
    // Dropped after the base class's exit work, as DoValidate depends on this flag to match the
    // text to a list item.
    SetFindSelection(false);
}

void TcxCustomTextEdit::FocusChanged() {
    TcxCustomEdit::FocusChanged();
    if (innerControl_ && innerControl_->HandleAllocated()) innerControl_->Invalidate();
}

void TcxCustomTextEdit::ActivateInPlace() {
    TcxCustomEdit::ActivateInPlace();
    if (!HandleAllocated()) return;
    // PropertiesChanged turns the inner edit's automatic selection off for in-place editors, so
    // the starting selection is made here.
    SetSelStart(0);
    if (ActiveProperties()->AutoSelect()) SelectAllText();
}

// An activation by key selects the text itself; the inner window learns of
// its focus only once the activation is over, and then selects nothing.
void TcxCustomTextEdit::InnerEditWindowProc(TMessage& message) {
    // The focus message is held back, not lost: the window it came from is remembered, and
    // UnhookInnerEditWindowProc delivers the message when the activation has ended.
    if (message.Msg != WM_SETFOCUS) return Derive::InnerEditWindowProc(message);
    focusHeld_ = true;
    heldFocusFrom_ = message.WParam;
    if (innerTextEdit_ && innerTextEdit_->GetAutoSelect()) SelectAllText();
}

void TcxCustomTextEdit::UnhookInnerEditWindowProc() {
    Derive::UnhookInnerEditWindowProc();
    if (!focusHeld_) return;
    // Cleared before the message is sent, so a nested call does not deliver it a second time.
    focusHeld_ = false;
    // Told only while it still has the focus: a window told of a focus it
    // no longer has would show a caret beside the focused one.
    if (!innerControl_ || !innerControl_->HandleAllocated() || GetFocus() != innerControl_->Handle()) return;
    // Handling the focus message can run code that destroys this editor. The token lets restore
    // see that before it touches a member.
    std::weak_ptr<void> alive = LifeToken();
    const bool autoSelect = innerTextEdit_->GetAutoSelect();
    // The real focus message would otherwise select everything and override the selection or caret
    // set during activation.
    innerTextEdit_->SetAutoSelect(false);
    auto restore = [&] {
        if (!alive.expired() && innerTextEdit_) innerTextEdit_->SetAutoSelect(autoSelect);
    };
    try {
        SendMessage(innerControl_->Handle(), WM_SETFOCUS, heldFocusFrom_, 0);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// --- insertion and clipboard -------------------------------------------------------------

bool TcxCustomTextEdit::CanInsertText(const std::string& text, std::string& newText, int& newCaret) {
    // Works out the text and caret an insertion would give, without writing the text. On false
    // newText is untouched, but newCaret may already have been set, so callers must use neither.
    TcxCustomTextEditProperties* props = ActiveProperties();
    const TcxEditingStyle style = props->GetEditingStyle();
    if (UserEditing() && style == edsNoEditing) return false;
    // In the list styles an insertion replaces the whole text, since a partial edit would hardly
    // match an item.
    if (style == edsListText || style == edsListOnly) SelectAllText();
    const std::u16string current = Utf8ToUtf16(DisplayText());
    // Positions count UTF-16 units, so the text is converted before it is cut. Both ends are
    // clamped, because substr throws on a start beyond the end.
    const auto start = std::min(static_cast<std::size_t>(std::max(0, innerTextEdit_->GetSelStart())), current.size());
    const auto end = std::min(start + static_cast<std::size_t>(std::max(0, innerTextEdit_->GetSelLength())),
                              current.size());
    const std::u16string before = current.substr(0, start), after = current.substr(end);
    std::u16string inserted = Utf8ToUtf16(text);
    const int maxLength = props->MaxLength();
    std::u16string result;
    if (UserEditing() && (style == edsFreeText || style == edsNoEditing) && maxLength > 0) {
        // Only the inserted text gives way to the limit: the text around the
        // selection always stays.
        const std::size_t kept = before.size() + after.size();
        // With a limit of 5, the text "abcd" and "bc" selected, kept is 2 and room is 3. Inserting
        // "xyzw" then gives "axyzd" with the caret at 4. The comparison comes first because the
        // unsigned subtraction would wrap around.
        const std::size_t room = kept < static_cast<std::size_t>(maxLength) ? maxLength - kept : 0;
        // An empty insertion passes even without room, so cutting from a text already at its limit
        // still works.
        if (room == 0 && !inserted.empty()) {
            MessageBeep(0);
            return false;
        }
        inserted = Head(inserted, room);
        result = before + inserted + after;
    } else {
        result = style == edsListOnly ? inserted : before + inserted + after;
    }
    newCaret = static_cast<int>((style == edsListOnly ? 0 : before.size()) + inserted.size());
    // The check may adjust the value, and newText takes the adjusted form. CanPostValue is asked
    // last, so a refused text does not start an edit of the data.
    Variant value(Utf16ToUtf8(result));
    if (!props->IsValueValid(value)) return false;
    if (UserEditing() && !CanPostValue()) return false;
    newText = value.ToString();
    return true;
}

void TcxCustomTextEdit::ReplaceSelection(const std::string& text) {
    // Must be set before CanInsertText, which applies the length limit and asks CanPostValue only
    // during user editing. A focused editor counts as edited by the user, as does a text change
    // from outside.
    TcxFlagScope user(UserEditingRef(), Focused() || externalTextChange_);
    std::string newText;
    int caret = 0;
    if (!CanInsertText(text, newText, caret)) return;
    StoreEditingValue(Variant(newText));
    // The caret was computed for the new text, so it is set after that text is in.
    SetSelection(caret, 0);
}

// Positions are in UTF-16 units, as in CanInsertText. The caret goes to where the removed text
// began, but only if the shorter text was accepted.
void TcxCustomTextEdit::DeleteSelection() {
    if (SelLength() <= 0) return;
    TcxFlagScope user(UserEditingRef(), Focused() || externalTextChange_);
    const std::u16string current = Utf8ToUtf16(DisplayText());
    const auto start = std::min(static_cast<std::size_t>(SelStart()), current.size());
    const auto end = std::min(start + static_cast<std::size_t>(SelLength()), current.size());
    const std::u16string rest = current.substr(0, start) + current.substr(end);
    if (WriteDisplayText(Utf16ToUtf8(rest))) SetSelection(static_cast<int>(start), 0);
}

void TcxCustomTextEdit::ClipboardCopy() {
    // A password never leaves the editor, as the edit window refuses to copy
    // it too.
    if (ActiveProperties()->EchoMode() == eemPassword) return;
    const TcxEditingStyle style = ActiveProperties()->GetEditingStyle();
    if (!innerTextEdit_) return;
    // A text the user cannot edit reports no selection of its own, but the
    // whole of what it shows is copied.
    const bool whole = style == edsListOnly || style == edsNoEditing;
    if (whole) SelectAllText();
    // In the styles copied as a whole SelLength can report 0 right after SelectAllText, so the
    // inner edit is asked for the real length.
    if ((whole ? innerTextEdit_->GetSelLength() : SelLength()) > 0) innerTextEdit_->CopyToClipboard();
}

void TcxCustomTextEdit::ClipboardCut() {
    if (ActiveProperties()->EchoMode() == eemPassword || SelLength() <= 0) return;
    if (Focused()) {
        // Tries the cut as an insertion of nothing, just to learn whether the remaining text is
        // allowed. The text it returns is not used, as the window does the cutting itself.
        if (UserEditing()) {
            std::string newText;
            int caret = 0;
            if (!CanInsertText(std::string(), newText, caret)) return;
        }
        innerTextEdit_->CallDefWndProc(WM_CUT, 0, 0);
        return;
    }
    // Without focus the selection is copied first and then replaced by nothing, which runs the
    // checks on its own. A refused removal therefore still leaves the copy on the clipboard.
    innerTextEdit_->CopyToClipboard();
    ReplaceSelection(std::string());
}

void TcxCustomTextEdit::ClipboardPaste() {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !innerTextEdit_) return;
    std::string text;
    if (OpenClipboard(nullptr)) {
        GetClipboardText(&text);
        CloseClipboard();
    }
    // With focus the edit window performs the insertion; otherwise ReplaceSelection writes the
    // whole text. If there is no line break, find_first_of returns the largest size and min keeps
    // everything, while "ab\r\ncd" becomes "ab".
    if (Focused()) {
        // A single line takes the clipboard's first line, as its window does.
        if (!innerControl_->HandleAllocated() ||
            (GetWindowLongPtr(innerControl_->Handle(), GWL_STYLE) & ES_MULTILINE) == 0)
            text.resize(std::min(text.size(), text.find_first_of("\r\n")));
        std::string newText;
        int caret = 0;
        if (!CanInsertText(text, newText, caret)) return;
        // The edit window puts in what the check let in, in place of the
        // selection, so that its Undo takes the paste back.
        const std::u16string current = Utf8ToUtf16(DisplayText()), made = Utf8ToUtf16(newText);
        const auto start = std::min(static_cast<std::size_t>(std::max(0, innerTextEdit_->GetSelStart())), current.size());
        const auto end = std::min(start + static_cast<std::size_t>(std::max(0, innerTextEdit_->GetSelLength())),
                                  current.size());
        // Recovers the part that was let in from the checked text. With "abcd", "bc" selected and
        // "axyzd" as the result, kept is 2, and the three units from position 1 give "xyz".
        const std::size_t kept = current.size() - (end - start);
        // Guards the unsigned subtraction below. As start is at most kept, it also keeps substr
        // within the text.
        if (made.size() < kept) return;
        const std::string inserted = Utf16ToUtf8(made.substr(start, made.size() - kept));
        // A wParam of 1 makes the replacement undoable.
        innerTextEdit_->CallDefWndProc(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(inserted.c_str()));
        return;
    }
    ReplaceSelection(text);
}

// --- lookup -------------------------------------------------------------------------------

int TcxCustomTextEdit::ItemIndex() { return lookupData_ ? lookupData_->CurrentKey() : -1; }

// Selects by lookup key and writes the edit value only if it differs. Click is raised only when
// the index really moved, so setting the current index again is silent.
void TcxCustomTextEdit::SetItemIndex(int value) {
    if (!lookupData_) return;
    const int old = ItemIndex();
    LockEditValueChanging(true);
    try {
        lookupData_->SetCurrentKey(Variant(value));
        Variant newValue;
        // The key is read back instead of using the argument, since the lookup data decides which
        // key is current.
        LookupKeyToEditValue(lookupData_->CurrentKey(), newValue);
        if (!(newValue == EditValue())) {
            // Keeps PropertiesChanged from passing the new text back to the lookup data as if it
            // had been typed.
            TcxFlagScope byLookup(textSetByLookup_, true);
            InternalSetEditValue(newValue);
        }
    } catch (...) {
        LockEditValueChanging(false);
        throw;
    }
    LockEditValueChanging(false);
    if (ItemIndex() != old) {
        SetModifiedFlag(false);
        Click();
    }
}

TObject* TcxCustomTextEdit::GetItemObject() {
    // Without a current item the index is negative and must not reach the list.
    const int index = ItemIndex();
    return index < 0 ? nullptr : ActiveProperties()->LookupItems()->GetObject(index);
}

void TcxCustomTextEdit::LookupKeyToEditValue(int key, Variant& value) {
    const std::string text = lookupData_->GetDisplayText(Variant(key));
    DisplayToEditValue(Variant(text), value);
}

// Runs when the lookup data reports a chosen item. The value goes through the same conversion as
// in SetItemIndex, but here the choice counts as an edit by the user.
void TcxCustomTextEdit::LookupItemSelected(TObject*) {
    Variant value;
    LookupKeyToEditValue(lookupData_->CurrentKey(), value);
    // Worked out before the write, after which the two values would match. A different type counts
    // as a difference even if the values compare equal.
    const bool differs = !(value == EditValue()) || value.VarType() != EditValue().VarType();
    if (!differs && !CanPostValue()) return;
    // Writing the value does not decide the modified state. It is restored afterwards, and only a
    // real difference then marks the editor as modified.
    PushModifiedState();
    {
        TcxFlagScope byLookup(textSetByLookup_, true);
        InternalSetEditValue(value);
    }
    PopModifiedState();
    if (differs) SetEditModified(true);
    SelectAllText();
}

// --- layout and painting -----------------------------------------------------------------

int TcxCustomTextEdit::GetLineHeight() {
    // Measured on the shared screen canvas with the inner control's font, so the editor needs no
    // window of its own yet.
    if (!innerControl_) return 0;
    foundation::TcxCanvas* canvas = foundation::SharedScreenCanvas();
    canvas->AssignFont(innerControl_->Font());
    return canvas->Canvas()->TextHeight("Wg");
}

void TcxCustomTextEdit::FitInnerControl() {
    if (!innerControl_ || adjustingInnerEdit_) return;
    // Moving the inner window can bring a resize back here, and the flag ends that recursion.
    TcxFlagScope guard(adjustingInnerEdit_, true);
    const int h = GetLineHeight();
    const TRect client = ViewInfo()->ClientRect;
    // The inner window keeps the content offsets from the client area's edges.
    const TRect offsets = ContentOffsets().value_or(TcxCustomEditViewData::DefaultContentOffsets(true));
    int top = client.Top + offsets.Top;
    switch (ActiveProperties()->Alignment()->Vert()) {
        case taBottomJustify: top = client.Bottom - h - offsets.Bottom; break;
        case taVCenter:
            // Centers the line in what the offsets leave. For a client height of 21, offsets of 2
            // at top and bottom and a line of 13, the top is 2 + (21 - 13 - 4) / 2 = 4.
            top = client.Top + offsets.Top + (client.Bottom - client.Top - h - offsets.Top - offsets.Bottom) / 2;
            break;
        default: break;
    }
    // A line taller than the room would get a top above the offset; it then starts at the offset,
    // so its upper part stays visible and the bottom is cut off.
    top = std::max(top, client.Top + offsets.Top);
    TRect bounds{client.Left + offsets.Left, top, client.Right - offsets.Right, top + h};
    // The inner window is shrunk to nothing but not destroyed: its text, selection and handle
    // still serve copying, the context menu and painting.
    if (!ShowsInnerEdit()) bounds = {bounds.Left, bounds.Top, bounds.Left, bounds.Top};
    const TRect current{innerControl_->Left(), innerControl_->Top(), innerControl_->Left() + innerControl_->Width(),
                        innerControl_->Top() + innerControl_->Height()};
    // Skipped when nothing changes, which avoids needless move and size messages.
    if (current != bounds) innerControl_->SetBoundsRect(bounds);
}

void TcxCustomTextEdit::UpdateDrawValue() {
    // When the inner edit is visible it repaints its own text, so the editor is invalidated only
    // when it draws the text itself.
    if (HandleAllocated() && !ShowsInnerEdit()) Invalidate();
}

void TcxCustomTextEdit::Paint() {
    TcxCustomEdit::Paint();
    // Continues only when the inner window shows no text but is available, because the font, text
    // and selection below all come from it.
    if (ShowsInnerEdit() || IsInnerEditUnavailable()) return;
    TcxCustomTextEditProperties* props = ActiveProperties();
    TcxCustomTextEditViewData viewData(props, static_cast<TcxCustomEditStyle*>(ActiveStyle()), IsEditInplace());
    viewData.Edit = this;
    viewData.ContentOffsets = ContentOffsets();
    TcxCustomTextEditViewInfo info;
    info.IsInplace = IsEditInplace();
    info.ClientRect = ViewInfo()->ClientRect;
    info.BackgroundColor = ViewInfo()->BackgroundColor;
    info.Font = innerControl_->Font();
    info.TextColor = StateFont()->Color();
    info.EditingStyle = props->GetEditingStyle();
    info.TextRect = viewData.TextRectOf(Canvas(), info.ClientRect, info.Font);
    info.DrawTextFlags = viewData.GetDrawTextFlags();
    viewData.SetDisplayText(Variant(DisplayText()), &info);
    // The range is read from the inner edit, which holds it even though it is shrunk to nothing.
    // It highlights the part of the item matched so far.
    if (info.EditingStyle == edsListOnly && findSelection_ && props->FindSelectionInFixedList()) {
        info.SelStart = innerTextEdit_->GetSelStart();
        info.SelLength = innerTextEdit_->GetSelLength();
    }
    info.DrawText(Canvas());
    if (Focused() && !IsEditInplace()) {
        // The focus rectangle is drawn on a copy, one pixel inside the client area, and only for
        // an editor that is not in place.
        TRect r = info.ClientRect;
        InflateRect(&r, -1, -1);
        Canvas()->SetBrushColor(info.BackgroundColor);
        Canvas()->SetFontColor(clBtnText);
        Canvas()->Canvas()->DrawFocusRect(r);
    }
}

void TcxCustomTextEdit::MeasureContent(int& width, int& height) {
    TcxCustomEdit::MeasureContent(width, height);
    foundation::TcxCanvas* canvas = foundation::SharedScreenCanvas();
    canvas->AssignFont(StateFont());
    // Adds one line in the current state's font and 4 pixels to the base height. The width is left
    // as the base class measured it.
    height += canvas->Canvas()->TextHeight("Zg") + 4;
}

// The inner window's clipboard messages run the editor's operations, which
// check what they take in; one the editor's operation sends on its way is the
// window's own. Where the text cannot be edited the inner window's menu is
// shown as for read-only text: it would otherwise offer cutting and pasting
// the editor refuses.
bool TcxCustomTextEdit::TakesInnerMessage(TMessage& message) {
    if (message.Msg == WM_CONTEXTMENU && !inReadOnlyMenu_ && innerControl_ && innerControl_->HandleAllocated()) {
        const TcxEditingStyle style = ActiveProperties()->GetEditingStyle();
        if (style != edsListOnly && style != edsNoEditing) return false;
        const HWND inner = innerControl_->Handle();
        const bool wasReadOnly = (GetWindowLongPtr(inner, GWL_STYLE) & ES_READONLY) != 0;
        // The menu message sent below comes back through this method. The flag lets it pass to the
        // window instead of looping.
        TcxFlagScope once(inReadOnlyMenu_, true);
        if (!wasReadOnly) SendMessage(inner, EM_SETREADONLY, 1, 0);
        message.Result = SendMessage(inner, WM_CONTEXTMENU, message.WParam, message.LParam);
        // Undone only if it was set here, and only if the window still exists, as a command from
        // the menu may have destroyed it.
        if (!wasReadOnly && IsWindow(inner)) SendMessage(inner, EM_SETREADONLY, 0, 0);
        return true;
    }
    if ((message.Msg == WM_COPY || message.Msg == WM_CUT || message.Msg == WM_PASTE) && !inClipboardMessage_) {
        // Perform runs the editor's own operation, which can send the same message to the inner
        // window again. With the flag set, that one falls through to the window.
        TcxFlagScope once(inClipboardMessage_, true);
        Perform(message.Msg, message.WParam, message.LParam);
        message.Result = 0;
        return true;
    }
    return false;
}

// --- messages --------------------------------------------------------------------------------

std::string TcxCustomTextEdit::TextForMessage() { return propertiesGone_ ? savedText_ : GetTextForMessage(); }

// The text is cut to the buffer at a character boundary, never inside the
// bytes of one UTF-8 character.
void TcxCustomTextEdit::WMGetText(TMessage& m) {
    // The size counts the terminating zero, so a buffer of 1 takes an empty text and a size of 0
    // or a null buffer takes nothing.
    const auto size = static_cast<std::size_t>(m.WParam);
    if (size < 1 || !m.LParam) {
        m.Result = 0;
        return;
    }
    std::string text = TextForMessage();
    // If the first byte left out is a continuation byte, the cut is moved back to the start of
    // that character. For "a" and a two-byte character in a buffer of 3, length drops from 2 to 1,
    // and just "a" is copied.
    std::size_t length = std::min(text.size(), size - 1);
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    auto* buffer = reinterpret_cast<char*>(m.LParam);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    m.Result = static_cast<LRESULT>(length);
}

// Counts UTF-8 bytes without the terminator, in line with WMGetText, so a caller's buffer needs
// one byte more.
void TcxCustomTextEdit::WMGetTextLength(TMessage& m) { m.Result = static_cast<LRESULT>(TextForMessage().size()); }

void TcxCustomTextEdit::WMSetText(TMessage& m) {
    // Setting the text can send this message to the editor again. The nested one goes to the
    // inherited handling, which ends the recursion.
    if (inSetText_) {
        InheritedMessage(m);
        return;
    }
    m.Result = 0;
    TcxFlagScope guard(inSetText_, true);
    const char* text = reinterpret_cast<const char*>(m.LParam);
    // A null pointer counts as the empty text. The result stays 0 when the text is refused.
    if (SetTextByMessage(text ? text : "")) m.Result = 1;
}

// A fixed list's text is drawn where the inner edit is hidden: a right
// click there that no popup menu of the editor's took opens the inner edit's
// menu all the same.
void TcxCustomTextEdit::DefaultHandler(TMessage& m) {
    // The test on WParam accepts only a click on the editor's own window. A menu message passed up
    // from the inner window names that window instead and is not sent back down.
    if (m.Msg == WM_CONTEXTMENU && HandleAllocated() && reinterpret_cast<HWND>(m.WParam) == Handle() &&
        ActiveProperties()->GetEditingStyle() == edsListOnly && innerControl_ && innerControl_->HandleAllocated()) {
        const HWND inner = innerControl_->Handle();
        // Names the inner window as the one clicked. On arrival TakesInnerMessage shows the menu
        // as for read-only text.
        m.Result = SendMessage(inner, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(inner), m.LParam);
        return;
    }
    Derive::DefaultHandler(m);
}

void TcxCustomTextEdit::WMClear(TMessage& m) {
    m.Result = 0;
    // Clears the selection only during user editing of a writable editor whose data is available;
    // otherwise the message is answered with 0 and changes nothing.
    if (!UserEditing() || ActiveProperties()->ReadOnly() || DataBinding()->IsDataUnavailable()) return;
    DeleteSelection();
}

// --- TcxTextEdit ------------------------------------------------------------------------------

TcxTextEdit::TcxTextEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // Replaces the properties made by the base constructor, which are of the base type. The cast
    // in Properties() below depends on it.
    UseProperties(std::make_unique<TcxTextEditProperties>(this));
}

TcxTextEditProperties* TcxTextEdit::Properties() const {
    return static_cast<TcxTextEditProperties*>(TcxCustomTextEdit::Properties());
}

}  // namespace editors
