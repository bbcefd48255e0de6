// The base editor control: edit value, modified flags and their stack, the
// change events and their lock, validation and posting, entry and exit,
// special keys, the clipboard messages, the automatic size, and the in-place
// activation.
#include "ui/editors/edit_control.h"

#include <algorithm>

#include "platform/forms/control_types.h"
#include "platform/forms/form.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/shortcut.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_data_binding.h"
#include "ui/editors/edit_scopes.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/edit_view.h"
#include "ui/foundation/controls/timers.h"

namespace editors {

using namespace platform;

namespace {

// These codes serve both as key codes in HandleKeyDown and, for Escape, as the character that
// KeyPress compares with, since the two have the same value.
constexpr std::uint16_t kTab = 9;
constexpr std::uint16_t kEnter = 13;
constexpr std::uint16_t kEscape = 27;

// Holds a lock count up for the length of a scope, also when the scope is left by an exception. A
// count rather than a flag lets scopes nest: the lock ends when the outermost one is gone. Copying
// is barred because a copy would count down twice for one count up.
class Counter {
public:
    explicit Counter(int& count) : count_(count) { ++count_; }
    ~Counter() { --count_; }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

private:
    int& count_;
};

}  // namespace

// Packs key and modifiers into one value, so that a shortcut matches by plain equality. The
// modifiers must therefore match exactly: Ctrl+Enter gives Enter with scCtrl and does not match a
// shortcut set to Enter alone.
TShortCut ShortCutOf(std::uint16_t key, TShiftState shift) {
    TShortCut modifiers = 0;
    if (shift & ssShift) modifiers |= scShift;
    if (shift & ssCtrl) modifiers |= scCtrl;
    if (shift & ssAlt) modifiers |= scAlt;
    return ShortCut(key, modifiers);
}

// --- change events ----------------------------------------------------------------

void TcxEditChangeEventsCatcher::LockChangeEvents(bool lock, bool fire) {
    if (lock) {
        // Pending marks are cleared by the outermost lock alone, so a nested lock keeps what was
        // noted before it. With two locks the count goes 0, 1, 2; the first release brings it to 1
        // and returns, the second to 0 and may fire.
        if (lockCount_++ == 0) ChangePending = EditValueChangedPending = false;
        return;
    }
    // A release without a lock is ignored, which keeps the count from going below zero.
    if (lockCount_ == 0) return;
    if (--lockCount_ > 0 || !fire || edit_->HasState(csLoading) || edit_->HasState(csDestroying)) return;
    // However many changes came in under the lock, each event fires at most once here, OnChange
    // before OnEditValueChanged. The mark is taken down before the handlers run.
    if (ChangePending) {
        ChangePending = false;
        if (edit_->HasOnChangeHandlers()) edit_->FireOnChange();
    }
    if (EditValueChangedPending) {
        EditValueChangedPending = false;
        if (edit_->HasOnEditValueChangedHandlers()) edit_->FireOnEditValueChanged();
    }
}

// --- construction -----------------------------------------------------------------

TcxCustomEdit::TcxCustomEdit(TComponent* owner, bool isInplace)
    : Derive(owner),
      properties_(std::make_unique<TcxCustomEditProperties>(this)),
      dataBinding_(std::make_unique<TcxEditDataBinding>(this)),
      editViewInfo_(properties_->CreateViewInfo()),
      isInplace_(isInplace) {
    controlStyle_ |= csCaptureMouse | csSetCaption;
    SetTabStop(true);
    properties_->OnPropertiesChanged = TNotifyEvent(this, &TcxCustomEdit::PropertiesChanged);
    editValue_ = Variant::Null();
    // The timer starts disabled. ActivateByMouse enables it, and both its own first tick and
    // DeactivateInPlace disable it again.
    doubleClickTimer_ = std::make_unique<foundation::TcxTimer>();
    doubleClickTimer_->SetEnabled(false);
    doubleClickTimer_->SetInterval(GetDoubleClickTime());
    doubleClickTimer_->SetOnTimer(TNotifyEvent(this, &TcxCustomEdit::DoubleClickTimerFired));
    // An in-place editor does not hook its own binding up as provider here; CanPostValue likewise
    // leaves the binding's edit state alone for it and lets OnEditing decide.
    if (!isInplace_) properties_->SetDefaultValuesProvider(dataBinding_->GetProviderInterface());
    UseStyleClassOfKind();
}

TcxCustomEdit::~TcxCustomEdit() {
    // The inner window outlives this destructor's body; it must not call
    // into a gone editor.
    if (innerWindowHooked_ && innerEdit_) innerEdit_->InnerControlOf()->WindowProc = savedInnerWindowProc_;
    // Its handler is bound to this editor, so the timer goes before the rest is taken apart.
    doubleClickTimer_.reset();
    // The item is not owned here and can outlive the editor; left attached, it would notify a
    // listener that is gone.
    if (repositoryItem_) repositoryItem_->DetachListener(&repositoryListener_);
    properties_->OnPropertiesChanged = nullptr;
    properties_->ClearDefaultValuesProvider();
}

void TcxCustomEdit::DeclareMessages(TMessageMap<TcxCustomEdit>& map) {
    map.On<&TcxCustomEdit::WMCopy>(WM_COPY);
    map.On<&TcxCustomEdit::WMCut>(WM_CUT);
    map.On<&TcxCustomEdit::WMPaste>(WM_PASTE);
    map.On<&TcxCustomEdit::CMHintShow>(CM_HINTSHOW);
    map.On<&TcxCustomEdit::CMDialogChar>(CM_DIALOGCHAR);
}

// Swaps in the properties of another kind and takes ownership of them; they must not be null, as
// they are used at once. The old ones are unhooked first, and the view info is made anew because
// each properties object creates the view info that suits it. The button layout was made for the
// old view info, hence the reset of buttonsLaidOut_.
void TcxCustomEdit::ReplaceProperties(std::unique_ptr<TcxCustomEditProperties> properties) {
    properties_->OnPropertiesChanged = nullptr;
    properties_->ClearDefaultValuesProvider();
    properties_ = std::move(properties);
    editViewInfo_.reset(properties_->CreateViewInfo());
    buttonsLaidOut_ = false;
    properties_->OnPropertiesChanged = TNotifyEvent(this, &TcxCustomEdit::PropertiesChanged);
    if (!isInplace_) properties_->SetDefaultValuesProvider(dataBinding_->GetProviderInterface());
    UseStyleClassOfKind();
}

foundation::TcxContainerStyleClass TcxCustomEdit::StyleClass() { return properties_->GetEditStyleClass(); }

// The container made its styles before the kind was known.
void TcxCustomEdit::UseStyleClassOfKind() {
    const foundation::TcxContainerStyleClass styleClass = StyleClass();
    // Styles are rebuilt only when the class really differs, so swapping properties of the same
    // style class leaves the existing styles in place.
    if (styleClass == styleClass_) return;
    styleClass_ = styleClass;
    RecreateStyles();
}

// Takes the control as the inner edit if it offers the provider interface. A null control or one
// without the interface leaves innerEdit_ null, and neither the initialization nor SetInnerControl
// runs.
void TcxCustomEdit::AttachInnerEdit(TWinControl* control) {
    auto* provider = dynamic_cast<IcxInnerEditProvider*>(control);
    innerEdit_ = provider ? provider->InnerEditIntf() : nullptr;
    if (!innerEdit_) return;
    InitializeInnerEdit();
    SetInnerControl(control);
}

// --- repository item -----------------------------------------------------------------

TcxCustomEditProperties* TcxCustomEdit::ActiveProperties() const {
    // A repository item takes precedence over the editor's own properties. Its provider is set on
    // every call, because several editors can listen to one item and the answer must come from the
    // binding of the one asking. The caller does not own the result and should fetch it again
    // after the item may have changed.
    if (!repositoryItem_) return properties_.get();
    TcxCustomEditProperties* properties = repositoryItem_->Properties();
    properties->SetDefaultValuesProvider(dataBinding_->GetProviderInterface());
    return properties;
}

bool TcxCustomEdit::CanAcceptRepositoryItem(TcxEditRepositoryItem* item) {
    // Null is accepted since it means going back to the own properties. Another item must carry
    // properties of the same class as the editor's own, or of a descendant.
    return !item || item->PropertiesInherit(properties_->ClassType());
}

void TcxCustomEdit::SetRepositoryItem(TcxEditRepositoryItem* value) {
    if (value == repositoryItem_) return;
    if (!CanAcceptRepositoryItem(value))
        throw EcxEditError(foundation::ResolveResString(cxSEditInvalidRepositoryItem));
    BeforeRepositoryItemChange();
    // The old item is left before the pointer to it is overwritten; afterwards there would be no
    // way to reach it.
    if (repositoryItem_) repositoryItem_->DetachListener(&repositoryListener_);
    repositoryItem_ = value;
    if (repositoryItem_) {
        repositoryItem_->AttachListener(&repositoryListener_);
        // While an item is in force the own properties are silent: they lose the provider and,
        // below, their change notification. PropertiesChanged is called by hand because choosing
        // another source of properties is not itself a change in either of them.
        properties_->ClearDefaultValuesProvider();
        PropertiesChanged(repositoryItem_->Properties());
        properties_->OnPropertiesChanged = nullptr;
    } else {
        if (!HasState(csLoading) && !HasState(csDestroying))
            properties_->OnPropertiesChanged = TNotifyEvent(this, &TcxCustomEdit::PropertiesChanged);
        properties_->SetDefaultValuesProvider(dataBinding_->GetProviderInterface());
        PropertiesChanged(properties_.get());
    }
    AfterRepositoryItemChange();
}

// Called by an item that is going away, so there is no detaching, just forgetting the pointer and
// hooking the own properties up again. A sender that is not the current item is ignored.
void TcxCustomEdit::RepositoryItemRemoved(TcxEditRepositoryItem* sender) {
    if (sender != repositoryItem_) return;
    repositoryItem_ = nullptr;
    if (HasState(csDestroying)) return;
    properties_->OnPropertiesChanged = TNotifyEvent(this, &TcxCustomEdit::PropertiesChanged);
    properties_->SetDefaultValuesProvider(dataBinding_->GetProviderInterface());
}

void TcxCustomEdit::RepositoryItemPropertiesChanged(TcxEditRepositoryItem* sender) {
    if (HasState(csLoading) || HasState(csDestroying)) return;
    PropertiesChanged(sender->Properties());
}

// True during destruction, and also while a kind that needs an inner edit has none attached yet. A
// kind without an inner edit class does not count as unavailable.
bool TcxCustomEdit::IsInnerEditUnavailable() {
    return HasState(csDestroying) || (HasInnerEditClass() && !innerEdit_);
}

// --- flags ---------------------------------------------------------------------------

void TcxCustomEdit::SetModifiedFlag(bool value) {
    // Between them the two setters keep one rule: editModified_ implies modified_. Clearing
    // modified_ clears both, and setting editModified_ sets both, but clearing editModified_
    // leaves modified_ as it was.
    modified_ = value;
    if (!value) editModified_ = false;
}

// A new user edit also drops validated_, otherwise ValidateAndPost would take the entry for one
// already checked and skip it.
void TcxCustomEdit::SetEditModified(bool value) {
    editModified_ = value;
    if (value) {
        modified_ = true;
        validated_ = false;
    }
}

// Saves both flags as a pair; validated_ is not part of it. Every push needs one pop on each way
// out, exceptions included, or a later pop restores the wrong pair.
void TcxCustomEdit::PushModifiedState() { modifiedStates_.emplace_back(modified_, editModified_); }

void TcxCustomEdit::PopModifiedState() {
    if (modifiedStates_.empty()) return;
    modified_ = modifiedStates_.back().first;
    editModified_ = modifiedStates_.back().second;
    modifiedStates_.pop_back();
}

void TcxCustomEdit::LockEditValueChanging(bool lock) {
    if (lock)
        ++clickLock_;
    else if (clickLock_ > 0)
        --clickLock_;
}

bool TcxCustomEdit::CanModify() { return ActiveProperties()->IsEditable(); }

bool TcxCustomEdit::IsDataBound() { return !HasState(csDesigning) && dataBinding_->IsPostNeeded(); }

bool TcxCustomEdit::IsLinkedToDataField() {
    auto* provider = ActiveProperties()->DefaultValuesProvider();
    return provider && provider->IsLinkedToDataField();
}

bool TcxCustomEdit::CanResetValue() { return IsLinkedToDataField() || ActiveProperties()->CanResetEditValue(); }

// Index of the first visible or hidden button marked Default, or -1 when there is none. Callers
// test for -1 because without a default button the click key means nothing.
int TcxCustomEdit::DefaultButtonIndex() {
    TcxEditButtons* buttons = ActiveProperties()->Buttons();
    for (int i = 0; i < buttons->Count(); ++i)
        if (buttons->ButtonAt(i)->Default()) return i;
    return -1;
}

// A clear key of 0 stands for no clear key, so it is tested before the comparison. The click key
// counts only while there is a default button.
bool TcxCustomEdit::IsClearOrClickKey(std::uint16_t key, TShiftState shift) {
    const TShortCut shortCut = ShortCutOf(key, shift);
    TcxCustomEditProperties* props = ActiveProperties();
    return (props->ClearKey() != 0 && shortCut == props->ClearKey()) ||
           (DefaultButtonIndex() >= 0 && shortCut == props->ClickKey());
}

bool TcxCustomEdit::IsClickKey(std::uint16_t key, TShiftState shift) {
    return DefaultButtonIndex() >= 0 && ShortCutOf(key, shift) == ActiveProperties()->ClickKey();
}

// Decides whether the value may change now, and on the way brings the binding into its editing
// state. It is thus more than a query: it can run the OnEditing handler and begin an edit. Once
// the binding is editing it answers true at once, so the handler is not asked again for every key.
bool TcxCustomEdit::CanPostValue() {
    if (!IsEditAllowed()) return false;
    if (dataBinding_->IsEditing()) return true;
    if (!CanModify()) return false;
    bool canEdit = true;
    TcxFlagScope editing(editingEvent_, true);
    if (isInplace_) {
        if (OnEditing) {
            // While valueSettingLock_ is up, WriteEditValue and InternalSetEditValue return at
            // once, so the handler can allow or refuse the edit but cannot set the value through
            // them in the middle of it.
            Counter lock(valueSettingLock_);
            OnEditing(this, canEdit);
        }
        return canEdit;
    }
    // Read before OnEditing runs, so the choice below rests on the state in which the edit was
    // requested.
    const bool started = dataBinding_->IsEditStarted();
    if (OnEditing) {
        Counter lock(valueSettingLock_);
        OnEditing(this, canEdit);
    }
    // An edit already started needs just the mark. Otherwise the binding must begin one, and its
    // answer becomes the result: it can still refuse after the handler agreed. A refusal by the
    // handler leaves the binding untouched in both cases.
    if (started) {
        if (canEdit) dataBinding_->MarkEdited();
    } else if (canEdit) {
        Counter lock(valueSettingLock_);
        canEdit = dataBinding_->BeginEditState();
    }
    return canEdit;
}

// --- value ----------------------------------------------------------------------------

void TcxCustomEdit::WriteEditValue(const Variant& value) {
    if (valueSettingLock_ > 0) return;
    // The click lock is held while the value is written; that is the one difference from
    // InternalSetEditValue.
    Counter lock(clickLock_);
    // Permission is asked for user edits only. A value set by the program goes in without
    // CanPostValue and so without OnEditing.
    if (!userEditing_ || CanPostValue()) AssignEditValue(value);
}

void TcxCustomEdit::InternalSetEditValue(const Variant& value) {
    if (valueSettingLock_ > 0) return;
    if (!userEditing_ || CanPostValue()) AssignEditValue(value);
}

// Writes a value as if the user had entered it: with userEditing_ up the write needs permission
// and ends with the edit marked as modified instead of with the flags cleared.
void TcxCustomEdit::UserEditValue(const Variant& value) {
    TcxFlagScope editing(userEditing_, true);
    WriteEditValue(value);
}

void TcxCustomEdit::ClearEditValue() {
    Variant value;
    GetClearValue(value);
    WriteEditValue(value);
}

void TcxCustomEdit::AssignEditValue(const Variant& value) {
    if (userEditing_ && !CanPostValue()) return;
    // Values of different types count as different unless both are numeric. An integer 5 replaced
    // by a floating 5.0 is no change, while the string "5" replaced by the integer 5 is one.
    const bool sameKind =
        editValue_.VarType() == value.VarType() || (editValue_.IsNumeric() && value.IsNumeric());
    // For kinds whose values cannot be compared this is false, and no event is raised here;
    // HandleChange raises OnEditValueChanged for those without a display value.
    const bool changed = ActiveProperties()->CanCompareEditValue() && !(sameKind && editValue_ == value);
    // Value, display and flags are all set before any event, so a handler that reads the editor
    // finds the new state. This holds for an equal value too: it raises no event but still resets
    // the flags.
    editValue_ = value;
    UpdateDisplay();
    if (userEditing_)
        SetEditModified(true);
    else
        SetModifiedFlag(false);
    if (changed) {
        DoEditValueChanged();
        if (!ActiveProperties()->HasDisplayValue()) HandleChange();
    }
}

bool TcxCustomEdit::HasOnChangeHandlers() {
    return static_cast<bool>(properties_->OnChange) || static_cast<bool>(ActiveProperties()->OnChange);
}

bool TcxCustomEdit::HasOnEditValueChangedHandlers() {
    return static_cast<bool>(properties_->OnEditValueChanged) ||
           static_cast<bool>(ActiveProperties()->OnEditValueChanged);
}

// Calls the handler of the own properties first, then that of the repository item. The first
// handler may free the editor, so the life token is checked before a member is touched again, and
// the item is read afresh since it may have been changed.
void TcxCustomEdit::FireOnChange() {
    std::weak_ptr<void> alive = LifeToken();
    if (properties_->OnChange) properties_->OnChange(this);
    if (!alive.expired() && repositoryItem_ && repositoryItem_->Properties()->OnChange)
        repositoryItem_->Properties()->OnChange(this);
}

void TcxCustomEdit::FireOnEditValueChanged() {
    std::weak_ptr<void> alive = LifeToken();
    if (properties_->OnEditValueChanged) properties_->OnEditValueChanged(this);
    if (!alive.expired() && repositoryItem_ && repositoryItem_->Properties()->OnEditValueChanged)
        repositoryItem_->Properties()->OnEditValueChanged(this);
}

void TcxCustomEdit::HandleChange() {
    if (HasState(csLoading) || HasState(csDestroying)) return;
    if (HasOnChangeHandlers()) {
        if (catcher_.IsLocked()) {
            catcher_.ChangePending = true;
        } else if (isInplace_) {
            // For an in-place editor the handler sees both flags as true whatever they were; the
            // saved pair comes back afterwards, also when the handler throws.
            PushModifiedState();
            modified_ = editModified_ = true;
            try {
                FireOnChange();
            } catch (...) {
                PopModifiedState();
                throw;
            }
            PopModifiedState();
        } else {
            FireOnChange();
        }
    }
    // Completes the pair of events for kinds that AssignEditValue cannot compare. There is no
    // double event: AssignEditValue calls this method only after a comparison, and then
    // CanCompareEditValue is true.
    if (!ActiveProperties()->HasDisplayValue() && !ActiveProperties()->CanCompareEditValue()) DoEditValueChanged();
}

// Under the lock the event is just noted, and LockChangeEvents delivers it on the last release if
// asked to fire.
void TcxCustomEdit::DoEditValueChanged() {
    if (HasState(csLoading) || HasState(csDestroying) || !HasOnEditValueChangedHandlers()) return;
    if (catcher_.IsLocked()) {
        catcher_.EditValueChangedPending = true;
        return;
    }
    FireOnEditValueChanged();
}

// A change in the inner edit while focused is taken as typing. Without the focus it comes from
// elsewhere and goes to the binding as an edit, unless the properties are in the middle of
// changing.
void TcxCustomEdit::InnerChanged() {
    if (Focused())
        SetEditModified(true);
    else if (!ActiveProperties()->IsChanging())
        dataBinding_->MarkEdited();
    HandleChange();
}

// --- validation and posting ---------------------------------------------------------

void TcxCustomEdit::DoValidate(Variant& displayValue, std::string& errorText, bool& error) {
    TcxCustomEditProperties* props = ActiveProperties();
    if (!props->CanValidate()) return;
    // The default text is filled in before the handler runs, so a handler that just sets the error
    // flag still yields a message. Without a handler nothing is reported as an error here.
    if (errorText.empty()) errorText = props->GetDefaultErrorText(0);
    if (!props->OnValidate) return;
    const Variant before = displayValue;
    props->OnValidate(this, displayValue, errorText, error);
    // If the handler reports an error but leaves the text alone, the value becomes the current
    // display text. If it changed the text, its version is kept for ValidateAndPost to show.
    if (error && displayValue.ToString() == before.ToString()) displayValue = Variant(GetCurrentDisplayText());
}

// True means the caller may go on, which includes having nothing to check: no user edit, or one
// already validated. With raiseOnError an invalid entry ends in an exception from
// HandleValidationError; without it the answer is false.
bool TcxCustomEdit::ValidateAndPost(bool raiseOnError) {
    if (!editModified_ || validated_) return true;
    TcxFlagScope validating(validating_, true);
    Variant displayValue(GetCurrentDisplayText());
    bool error = false;
    std::string errorText;
    DoValidate(displayValue, errorText, error);
    if (error) {
        // Puts the handler's replacement text on display, if it supplied one. It runs after
        // HandleValidationError has moved the focus, and in the catch branch too, so the corrected
        // text is there before the exception travels on.
        auto showValue = [&] {
            if (GetCurrentDisplayText() == displayValue.ToString()) return;
            ShowDisplayValue(displayValue);
            if (Visible()) SelectAllText();
            if (!ShowsInnerEdit()) UpdateDrawValue();
        };
        if (raiseOnError) {
            try {
                HandleValidationError(errorText, true);
            } catch (...) {
                showValue();
                throw;
            }
        }
        showValue();
        return false;
    }
    // A refused user edit is no validation failure: the answer is true, but nothing is stored and
    // validated_ stays false.
    if (userEditing_ && !CanPostValue()) return true;
    PostValidatedValue(displayValue);
    if (!isInplace_ && !Focused()) SetEditModified(false);
    validated_ = true;
    return true;
}

// Whatever storing does to the modified flags is undone, on success and on failure, so the callers
// decide themselves when an edit counts as finished.
void TcxCustomEdit::PostValidatedValue(const Variant& value) {
    PushModifiedState();
    try {
        StoreEditingValue(value);
    } catch (...) {
        PopModifiedState();
        throw;
    }
    PopModifiedState();
}

void TcxCustomEdit::PostEditValue(bool validateFirst) {
    if (validateFirst) {
        // Posting is not a new edit by the user; with the flag down, ValidateAndPost does not ask
        // for permission again.
        TcxFlagScope editing(userEditing_, false);
        if (!ValidateAndPost(true)) return;
    }
    TcxFlagScope posting(posting_, true);
    try {
        // In place, the OnPost handler takes the value over, and the flags are cleared once it has
        // returned without an exception. Otherwise the value goes to the binding, and only if that
        // is in its editing state.
        if (isInplace_) {
            if (OnPost) OnPost(this);
            SetModifiedFlag(false);
        } else if (dataBinding_->IsEditing()) {
            Variant value;
            ReadEditValue(value);
            dataBinding_->StoreValue(value);
        }
    } catch (...) {
        // With an empty text and no raise this moves the focus back, selects and beeps without
        // throwing, so the exception from the store is the one that reaches the caller.
        if (!isInplace_) HandleValidationError({}, false);
        throw;
    }
}

void TcxCustomEdit::HandleValidationError(const std::string& errorText, bool raise) {
    // An editor that cannot take the focus (hidden in place) keeps its value
    // unvalidated, so every later validation checks it again and fails the
    // same way instead of letting the invalid entry through.
    if (CanFocus() && Visible()) {
        if (!Focused()) {
            // The guard makes DoEnter and DoExit return at once. Otherwise taking the focus back
            // would clear editModified_ and the invalid entry would no longer be checked.
            TcxFlagScope guard(focusChangeGuard_, true);
            if (innerEdit_)
                innerEdit_->SafelySetFocus();
            else
                SetFocus();
        }
        SelectAllText();
    }
    if (ActiveProperties()->BeepOnError()) MessageBeep(0);
    // A message is thrown even when raise is false; raise matters just for an empty text, where
    // EAbort stops the caller without one.
    if (!errorText.empty()) throw EcxEditValidationError(errorText);
    if (raise) throw EAbort();
}

void TcxCustomEdit::RevertEditValue() {
    if (!editModified_ || !ActiveProperties()->CanResetEditValue()) return;
    LockInnerChange(true);
    try {
        editModified_ = false;
        // A linked field supplies its stored value; otherwise the value DoEnter kept on entry
        // comes back. AssignEditValue clears both flags, so the next line sets modified_ again
        // while editModified_ stays down.
        InternalSetEditValue(IsLinkedToDataField() ? dataBinding_->GetStoredValue() : valueOnEntry_);
        SetModifiedFlag(true);
        SelectAllText();
        if (ActiveProperties()->ImmediatePost() && IsDataBound()) PostEditValue(false);
    } catch (...) {
        LockInnerChange(false);
        throw;
    }
    LockInnerChange(false);
}

// --- keys -------------------------------------------------------------------------------

void TcxCustomEdit::AfterKeyDown(std::uint16_t& key, TShiftState shift) {
    if (OnAfterKeyDown) OnAfterKeyDown(this, key, shift);
}

// The order matters: CanPostValue can start an edit, so it comes last and is reached only for a
// key that would change the text.
bool TcxCustomEdit::CanKeyDownModify(std::uint16_t key, TShiftState shift) {
    return dataBinding_->IsEditing() || !IsEditingKey(key, shift) || CanPostValue();
}

void TcxCustomEdit::DoClickDefaultButton() {
    const int index = DefaultButtonIndex();
    if (index >= 0) DoButtonClick(index);
}

void TcxCustomEdit::DoButtonClick(int buttonIndex) {
    std::weak_ptr<void> alive = LifeToken();
    if (properties_->OnButtonClick) properties_->OnButtonClick(this, buttonIndex);
    if (!alive.expired() && repositoryItem_ && repositoryItem_->Properties()->OnButtonClick)
        repositoryItem_->Properties()->OnButtonClick(this, buttonIndex);
}

// Tries the clear key, the click key, the permission to edit, and then the fixed keys, in that
// order. A key set to 0 is consumed, and the caller sees that through the reference.
void TcxCustomEdit::HandleKeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomEditProperties* props = ActiveProperties();
    const TShortCut shortCut = ShortCutOf(key, shift);
    if (props->ClearKey() != 0 && shortCut == props->ClearKey()) {
        LockInnerChange(true);
        try {
            TcxFlagScope editing(userEditing_, true);
            Variant clear;
            GetClearValue(clear);
            InternalSetEditValue(clear);
            if (props->ImmediatePost() && IsDataBound()) PostEditValue(false);
            // The assignment marked the entry as an unvalidated user edit. Setting this afterwards
            // lets the cleared value pass ValidateAndPost without a check until the next edit.
            validated_ = true;
        } catch (...) {
            LockInnerChange(false);
            throw;
        }
        LockInnerChange(false);
        key = 0;
        return;
    }
    if (DefaultButtonIndex() >= 0 && shortCut == props->ClickKey()) {
        if (HandleAllocated()) {
            // The characters already queued for this key are removed, or they would arrive as
            // typed text after the button click.
            MSG pending;
            while (PeekMessage(&pending, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE)) {}
        }
        DoClickDefaultButton();
        key = 0;
        return;
    }
    if (!CanKeyDownModify(key, shift)) {
        AfterKeyDown(key, shift);
        key = 0;
        return;
    }
    switch (key) {
        case kTab:
            if (Focused() && !(shift & (ssAlt | ssCtrl)) && !props->WantsTabKey()) {
                BeforeTabKey(shift);
                AfterKeyDown(key, shift);
                // The OnAfterKeyDown handler can set the key to 0 and so keep the focus where it
                // is.
                if (key == 0) return;
                key = 0;
                std::weak_ptr<void> alive = LifeToken();
                // From the form's active control, the inner edit while it has
                // the focus: it stands in the editor's place in the tab order.
                if (TCustomForm* form = GetParentForm(this))
                    form->SelectNext(form->ActiveControl() ? form->ActiveControl() : this, !(shift & ssShift), true);
                // The focus can come back to the editor's own window; it is then passed on to the
                // inner edit. The token is checked first because moving the focus runs exit code
                // that may free the editor.
                if (!alive.expired() && HandleAllocated() && GetFocus() == Handle() && innerEdit_)
                    innerEdit_->SafelySetFocus();
            }
            return;
        case kEnter:
            if (!props->ValidateOnEnter()) return;
            // Consumed before validating, so the key is spent even if the validation throws.
            key = 0;
            LockInnerChange(true);
            try {
                if (ValidateAndPost(true) && IsDataBound()) PostEditValue(false);
            } catch (...) {
                LockInnerChange(false);
                throw;
            }
            LockInnerChange(false);
            return;
        case kEscape:
            // Escape is consumed only when there is an edit to take back. Otherwise the key stays
            // as it is and remains available to whoever handles it next. escapeConsumed_ tells
            // KeyPress to drop the character that follows.
            if (editModified_ && CanResetValue()) {
                LockInnerChange(true);
                try {
                    dataBinding_->RevertEditValue();
                    SetModifiedFlag(true);
                } catch (...) {
                    LockInnerChange(false);
                    throw;
                }
                LockInnerChange(false);
                escapeConsumed_ = true;
                key = 0;
            }
            return;
        default:
            if (!IsNavigationSuppressed() && key >= 33 && key <= 40) {
                AfterKeyDown(key, shift);
                key = 0;
            }
    }
}

void TcxCustomEdit::KeyDown(std::uint16_t& key, TShiftState shift) {
    // Cleared on each key down, so a mark left from an earlier Escape cannot swallow a later one.
    escapeConsumed_ = false;
    std::weak_ptr<void> alive = LifeToken();
    // The click key bypasses the inherited handling and goes straight to HandleKeyDown. For other
    // keys the inherited code may free the editor or consume the key, and both are checked before
    // going on.
    if (!IsClickKey(key, shift)) TcxContainer::KeyDown(key, shift);
    if (alive.expired() || key == 0) return;
    HandleKeyDown(key, shift);
}

void TcxCustomEdit::KeyPress(char16_t& key) {
    if (key == kEscape && escapeConsumed_) {
        escapeConsumed_ = false;
        key = 0;
        return;
    }
    std::weak_ptr<void> alive = LifeToken();
    TcxContainer::KeyPress(key);
    if (!alive.expired() && key != 0) HandleKeyPress(key);
}

void TcxCustomEdit::KeyUp(std::uint16_t& key, TShiftState shift) {
    std::weak_ptr<void> alive = LifeToken();
    TcxContainer::KeyUp(key, shift);
    if (!alive.expired() && key != 0) HandleKeyUp(key, shift);
}

bool TcxCustomEdit::IsValidChar(char16_t ch) {
    IcxEditDefaultValuesProvider* provider = ActiveProperties()->DefaultValuesProvider();
    // The provider takes a plain char, so characters from 128 up are accepted without asking it;
    // the cast would not keep them reliably. Without a provider all are accepted.
    if (!provider || ch >= 128) return true;
    return provider->AcceptsAllChars() || provider->IsValidChar(static_cast<char>(ch));
}

void TcxCustomEdit::FilterKeyPress(char16_t& key) {
    // Control characters, those below 32 and 127, skip the validity test and meet just the
    // permission test below. Validity comes first so that a rejected character does not start an
    // edit through CanPostValue.
    if (key >= 32 && key != 127 && !IsValidChar(key)) {
        key = 0;
        MessageBeep(0);
        return;
    }
    if (!dataBinding_->IsEditing() && IsEditingChar(key) && !CanPostValue()) key = 0;
}

// --- clipboard messages --------------------------------------------------------------

void TcxCustomEdit::WMCopy(TMessage& m) {
    m.Result = 0;
    ClipboardCopy();
}

void TcxCustomEdit::WMCut(TMessage& m) {
    m.Result = 0;
    TcxFlagScope editing(userEditing_, true);
    // When the data cannot be changed, a cut still copies; a paste in the same situation does
    // nothing.
    if (ActiveProperties()->ReadOnly() || dataBinding_->IsDataUnavailable())
        ClipboardCopy();
    else
        ClipboardCut();
}

void TcxCustomEdit::WMPaste(TMessage& m) {
    m.Result = 0;
    if (ActiveProperties()->ReadOnly() || dataBinding_->IsDataUnavailable()) return;
    TcxFlagScope editing(userEditing_, true);
    ClipboardPaste();
}

// --- focus ------------------------------------------------------------------------------

namespace {

// The frame shows the focus. Entering and leaving are told once the focus
// has moved, also when it came to or left the inner edit, which the
// container window itself never hears of: the frame is drawn anew then.
void RefreshFocusFrame(TcxCustomEdit* edit) {
    if (edit->HandleAllocated() && !edit->HasState(csDestroying)) foundation::RefreshContainerAtMouse(edit, false);
}

}  // namespace

// Refreshes the display and keeps the value that RevertEditValue can return to. The binding is
// refreshed first, so the kept value is the current one. editModified_ is cleared after the pop,
// which would otherwise bring the old flag back.
void TcxCustomEdit::DoEnter() {
    if (focusChangeGuard_) return;
    PushModifiedState();
    TcxContainer::DoEnter();
    if (RefreshBindingOnExit()) dataBinding_->UpdateDisplayValue();
    if (ActiveProperties()->CanResetEditValue()) ReadEditValue(valueOnEntry_);
    UpdateDisplay();
    PopModifiedState();
    editModified_ = false;
    RefreshFocusFrame(this);
}

// Validates and posts before the inherited exit runs. If either throws, the lock and the flags are
// restored and the exit is not announced. On success editModified_ is cleared last, after the pop,
// which would otherwise restore it.
void TcxCustomEdit::DoExit() {
    if (HasState(csDestroying) || focusChangeGuard_) return;
    PushModifiedState();
    LockInnerChange(true);
    try {
        if (!ValidateAndPost(true)) {
            LockInnerChange(false);
            PopModifiedState();
            return;
        }
        if (!isInplace_ && IsDataBound()) PostEditValue(false);
    } catch (...) {
        LockInnerChange(false);
        PopModifiedState();
        throw;
    }
    LockInnerChange(false);
    if (RefreshBindingOnExit()) dataBinding_->UpdateDisplayValue();
    UpdateDrawValue();
    PopModifiedState();
    TcxContainer::DoExit();
    SetEditModified(false);
    RefreshFocusFrame(this);
}

void TcxCustomEdit::FocusChanged() {
    TcxContainer::FocusChanged();
    UpdateDrawValue();
}


// Runs for changes in the own properties, in the item, and for a switch between them. An earlier
// validation no longer counts because the new settings may judge the entry differently, and an
// editor that became read-only drops its pending edit.
void TcxCustomEdit::PropertiesChanged(TObject*) {
    validated_ = false;
    if (innerEdit_ && !HasState(csDestroying)) innerEdit_->SetReadOnly(!ActiveProperties()->IsEditable());
    if (editModified_ && ActiveProperties()->ReadOnly()) editModified_ = false;
    UpdateButtons();
    Invalidate();
}

// --- automatic size ---------------------------------------------------------------------

bool TcxCustomEdit::IsAutoWidth() { return ActiveProperties()->ButtonsViewStyle() == bvsButtonsAutoWidth; }

// Top, bottom and client alignment let the parent set the width, so an automatic width would work
// against it; custom alignment is left alone as well.
bool TcxCustomEdit::CanAutoWidth() {
    return IsAutoSizeActive() && IsAutoWidth() && Align() != alTop && Align() != alBottom && Align() != alClient &&
           Align() != alCustom;
}

void TcxCustomEdit::SetAutoSize(bool value) {
    if (isInplace_ || value == AutoSize()) return;
    TcxContainer::SetAutoSize(value);
    if (value) {
        // Both values go in as the present size and come out changed only where the size is
        // automatic, so the other dimension is kept.
        int width = Width(), height = Height();
        CalculateAutoSize(width, height);
        SetBounds(Left(), Top(), width, height);
    }
}

// Measures the frame alone and overwrites what was passed in: a border of 2 on each side gives 4
// by 4.
void TcxCustomEdit::MeasureContent(int& width, int& height) {
    const TRect border = BorderExtent();
    width = border.Left + border.Right;
    height = border.Top + border.Bottom;
}

void TcxCustomEdit::CalculateAutoSize(int& width, int& height) {
    if (!IsAutoSizeActive()) return;
    // Measuring works on copies, so a dimension that is not automatic keeps the requested value.
    // Take 100 by 30 requested and 80 by 21 measured, both dimensions automatic: aligned left the
    // result is 80 by 30, aligned top it is 100 by 21.
    int measuredWidth = width, measuredHeight = height;
    MeasureContent(measuredWidth, measuredHeight);
    if (CanAutoWidth()) width = measuredWidth;
    if (CanAutoHeight() && Align() != alLeft && Align() != alRight && Align() != alClient && Align() != alCustom)
        height = measuredHeight;
}

bool TcxCustomEdit::CanResize(int& newWidth, int& newHeight) {
    const bool result = TcxContainer::CanResize(newWidth, newHeight);
    if (result && !HasState(csLoading)) CalculateAutoSize(newWidth, newHeight);
    return result;
}

// A new font changes the automatic size: without this, a grown font's text
// is cut until something else sets the bounds.
void TcxCustomEdit::StyleChanged(TObject* style) {
    TcxContainer::StyleChanged(style);
    if (HasState(csLoading) || HasState(csDestroying) || !IsAutoSizeActive()) return;
    SetBounds(Left(), Top(), Width(), Height());
}

// --- in place -------------------------------------------------------------------------------

void TcxCustomEdit::ActivateInPlace() {
    // Shown first, since a hidden control cannot take the focus. The flags are cleared at the end,
    // so that nothing done during activation counts as an edit.
    SetVisible(true);
    if (HandleAllocated() && CanFocus()) {
        SetFocus();
        if (ActiveProperties()->AutoSelect()) SelectAllText();
    }
    UpdateDisplay();
    SetModifiedFlag(false);
    activated_ = true;
}

foundation::TcxContainerStyleValues TcxCustomEdit::ExcludedStyleValues() {
    foundation::TcxContainerStyleValues values = 0;
    // Runs over the enumerators in their declared order, both ends included, so a style value
    // added between these two is excluded as well.
    for (int value = evsButtonStyle; value <= evsGradientDirection; ++value) values |= foundation::StyleValueBit(value);
    return values;
}

void TcxCustomEdit::ActivateByKey(char16_t key) {
    std::weak_ptr<void> alive = LifeToken();
    // The hook lasts just for the activation and is removed on both ways out, unless the editor
    // was freed meanwhile. The key is posted rather than sent, so it is handled from the queue
    // after this call has finished.
    HookInnerEditWindowProc();
    try {
        ActivateInPlace();
        if (!alive.expired() && IsActivationKey(key)) PostMessage(Handle(), WM_CHAR, key, 0);
    } catch (...) {
        if (!alive.expired()) UnhookInnerEditWindowProc();
        throw;
    }
    if (!alive.expired()) UnhookInnerEditWindowProc();
}

void TcxCustomEdit::InnerEditWindowProc(TMessage& message) {
    if (savedInnerWindowProc_) savedInnerWindowProc_(message);
}

void TcxCustomEdit::HookInnerEditWindowProc() {
    // Hooking twice would save the editor's own procedure as the previous one, and
    // InnerEditWindowProc would then call itself without end.
    if (innerWindowHooked_ || !innerEdit_) return;
    TWinControl* control = innerEdit_->InnerControlOf();
    savedInnerWindowProc_ = control->WindowProc;
    control->WindowProc = TWndMethod(this, &TcxCustomEdit::InnerEditWindowProc);
    innerWindowHooked_ = true;
}

void TcxCustomEdit::UnhookInnerEditWindowProc() {
    if (!innerWindowHooked_) return;
    innerWindowHooked_ = false;
    if (innerEdit_) innerEdit_->InnerControlOf()->WindowProc = savedInnerWindowProc_;
    savedInnerWindowProc_ = nullptr;
}

// The point comes in the parent's client coordinates and is converted by way of the screen. With
// the editor at 10, 20 in its parent, a click at 15, 25 becomes 5, 5. The mouse messages are then
// replayed to the editor, which was not there to receive the original click.
void TcxCustomEdit::ActivateByMouse(TShiftState shift, int x, int y) {
    ActivateInPlace();
    TPoint p{x, y};
    if (Parent()) p = ScreenToClient(Parent()->ClientToScreen(p));
    const LPARAM position = MAKELPARAM(p.X, p.Y);
    if (shift & ssDouble) {
        SendMessage(Handle(), WM_MOUSEMOVE, 0, position);
        SendMessage(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, position);
        // The replayed press can capture the mouse. If the real button is already up, no release
        // will follow to end the capture, so it is ended here.
        if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) ReleaseCapture();
    } else {
        SendMessage(Handle(), WM_LBUTTONUP, 0, position);
    }
    doubleClickTimer_->SetEnabled(true);
}

void TcxCustomEdit::DoubleClickTimerFired(TObject*) { doubleClickTimer_->SetEnabled(false); }

// An invalid entry leaves through the exception from ValidateAndPost, before the display is
// updated. userEditing_ is down so that finishing the edit does not ask for permission to begin
// one. validated_ is set here also for the case where there was nothing to check.
bool TcxCustomEdit::DeactivateInPlace() {
    doubleClickTimer_->SetEnabled(false);
    TcxFlagScope editing(userEditing_, false);
    const bool result = ValidateAndPost(true);
    if (result) {
        UpdateDisplay();
        validated_ = true;
    }
    return result;
}

}  // namespace editors
