// The base editor control: edit value, modified flags, validation and
// posting, special keys, and the in-place activation.
#include "ui/editors/edit_control.h"

#include "platform/forms/control_types.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/editors/edit_properties.h"

namespace editors {

using namespace platform;

namespace {

constexpr std::uint16_t kEnter = 13;
constexpr std::uint16_t kEscape = 27;

class Flag {
public:
    Flag(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
    ~Flag() { flag_ = old_; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace

TcxCustomEdit::TcxCustomEdit(TComponent* owner, bool isInplace)
    : Derive(owner), properties_(std::make_unique<TcxCustomEditProperties>(this)), isInplace_(isInplace) {
    properties_->OnPropertiesChanged = TNotifyEvent(this, &TcxCustomEdit::PropertiesChanged);
    editValue_ = Variant::Null();
}

TcxCustomEdit::~TcxCustomEdit() {
    properties_->OnPropertiesChanged = nullptr;
    properties_->ClearDefaultValuesProvider();
}

void TcxCustomEdit::ReplaceProperties(std::unique_ptr<TcxCustomEditProperties> properties) {
    properties_ = std::move(properties);
    properties_->OnPropertiesChanged = TNotifyEvent(this, &TcxCustomEdit::PropertiesChanged);
}

void TcxCustomEdit::SetModifiedFlag(bool value) {
    modified_ = value;
    editModified_ = value;
}

void TcxCustomEdit::SetEditModified(bool value) {
    editModified_ = value;
    if (value) {
        modified_ = true;
        validated_ = false;
    }
}

bool TcxCustomEdit::CanModify() { return ActiveProperties()->IsEditable(); }

bool TcxCustomEdit::CanPostValue() {
    if (editModified_) return true;
    if (!CanModify()) return false;
    bool canEdit = true;
    if (OnEditing) {
        Flag editing(editingEvent_, true);
        ++valueSettingLock_;
        try {
            OnEditing(this, canEdit);
        } catch (...) {
            --valueSettingLock_;
            throw;
        }
        --valueSettingLock_;
    }
    return canEdit;
}

void TcxCustomEdit::WriteEditValue(const Variant& value) {
    if (valueSettingLock_ > 0) return;
    if (!userEditing_ || CanPostValue()) AssignEditValue(value);
}

void TcxCustomEdit::UserEditValue(const Variant& value) {
    Flag editing(userEditing_, true);
    WriteEditValue(value);
}

void TcxCustomEdit::AssignEditValue(const Variant& value) {
    if (userEditing_ && !CanPostValue()) return;
    const bool changed = ActiveProperties()->CanCompareEditValue() && !(editValue_ == value);
    editValue_ = value;
    UpdateDisplay();
    if (userEditing_)
        SetEditModified(true);
    else
        SetModifiedFlag(false);
    if (changed) {
        FireOnEditValueChanged();
        if (!ActiveProperties()->HasDisplayValue()) FireOnChange();
    }
}

void TcxCustomEdit::FireOnChange() {
    if (properties_->OnChange) properties_->OnChange(this);
}

void TcxCustomEdit::FireOnEditValueChanged() {
    if (properties_->OnEditValueChanged) properties_->OnEditValueChanged(this);
}

void TcxCustomEdit::DoValidate(Variant& displayValue, std::string& errorText, bool& error) {
    TcxCustomEditProperties* props = ActiveProperties();
    if (!props->CanValidate()) return;
    if (errorText.empty()) errorText = props->GetDefaultErrorText(0);
    if (!props->OnValidate) return;
    const Variant before = displayValue;
    props->OnValidate(this, displayValue, errorText, error);
    if (error && displayValue.ToString() == before.ToString()) displayValue = Variant(GetCurrentDisplayText());
}

bool TcxCustomEdit::ValidateAndPost(bool raiseOnError) {
    if (!editModified_ || validated_) return true;
    Flag validating(validating_, true);
    Variant displayValue(GetCurrentDisplayText());
    bool error = false;
    std::string errorText;
    DoValidate(displayValue, errorText, error);
    if (error) {
        auto showValue = [&] {
            if (GetCurrentDisplayText() == displayValue.ToString()) return;
            ShowDisplayValue(displayValue);
            if (Visible()) SelectAllText();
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
    if (userEditing_ && !CanPostValue()) return true;
    PostValidatedValue(displayValue);
    if (!isInplace_ && !Focused()) SetEditModified(false);
    validated_ = true;
    return true;
}

void TcxCustomEdit::HandleValidationError(const std::string& errorText, bool raise) {
    // An editor that cannot take the focus (hidden in place) keeps its value
    // unvalidated, so every later validation checks it again and fails the
    // same way instead of letting the invalid entry through.
    if (CanFocus() && Visible()) {
        if (!Focused()) {
            Flag guard(focusChangeGuard_, true);
            SetFocus();
        }
        SelectAllText();
    }
    if (ActiveProperties()->BeepOnError()) MessageBeep(0);
    if (!errorText.empty()) throw EcxEditValidationError(errorText);
    if (raise) throw EAbort();
}

void TcxCustomEdit::RevertEditValue() {
    if (!editModified_ || !ActiveProperties()->CanResetEditValue()) return;
    editModified_ = false;
    editValue_ = valueOnEntry_;
    UpdateDisplay();
    SetModifiedFlag(true);
    SelectAllText();
}

void TcxCustomEdit::HandleKeyDown(std::uint16_t& key, TShiftState) {
    TcxCustomEditProperties* props = ActiveProperties();
    if (key == kEnter && props->ValidateOnEnter()) {
        key = 0;
        ValidateAndPost(true);
    } else if (key == kEscape && editModified_ && props->CanResetEditValue()) {
        RevertEditValue();
        escapeConsumed_ = true;
        key = 0;
    }
}

void TcxCustomEdit::KeyDown(std::uint16_t& key, TShiftState shift) {
    escapeConsumed_ = false;
    TcxContainer::KeyDown(key, shift);
    if (key != 0) HandleKeyDown(key, shift);
}

void TcxCustomEdit::KeyPress(char16_t& key) {
    if (key == kEscape && escapeConsumed_) {
        escapeConsumed_ = false;
        key = 0;
        return;
    }
    TcxContainer::KeyPress(key);
}

void TcxCustomEdit::DoEnter() {
    if (focusChangeGuard_) return;
    TcxContainer::DoEnter();
    if (ActiveProperties()->CanResetEditValue()) valueOnEntry_ = editValue_;
    UpdateDisplay();
    editModified_ = false;
}

void TcxCustomEdit::PropertiesChanged(TObject*) {
    validated_ = false;
    if (editModified_ && ActiveProperties()->ReadOnly()) editModified_ = false;
    Invalidate();
}

void TcxCustomEdit::ActivateInPlace() {
    SetVisible(true);
    if (HandleAllocated() && CanFocus()) {
        SetFocus();
        if (ActiveProperties()->AutoSelect()) SelectAllText();
    }
    UpdateDisplay();
    SetModifiedFlag(false);
    activated_ = true;
}

void TcxCustomEdit::ActivateByKey(char16_t key) {
    ActivateInPlace();
    PostMessage(Handle(), WM_CHAR, key, 0);
}

bool TcxCustomEdit::DeactivateInPlace() {
    Flag editing(userEditing_, false);
    const bool result = ValidateAndPost(true);
    if (result) {
        UpdateDisplay();
        validated_ = true;
    }
    return result;
}

}  // namespace editors
