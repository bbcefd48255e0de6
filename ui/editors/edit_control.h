// The base editor control: a container that holds one edit value, fires
// its change events, validates the value and posts it, handles the clear,
// Enter and Escape keys, and lives either stand-alone with its own
// properties or hidden in place, activated over a cell by its host.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/event.h"
#include "platform/rtl/variant.h"
#include "ui/editors/edit_types.h"
#include "ui/foundation/containers/container.h"
#include "ui/foundation/core/exception.h"

namespace editors {

class TcxCustomEditProperties;

class EcxEditError : public foundation::EdxException {
public:
    using EdxException::EdxException;
};

class EcxEditValidationError : public EcxEditError {
public:
    using EcxEditError::EcxEditError;
};

using TcxEditEditingEvent = platform::TEvent<void(platform::TObject* sender, bool& canEdit)>;

class TcxCustomEdit : public platform::Derive<TcxCustomEdit, foundation::TcxContainer>, public IcxEditorControl {
public:
    explicit TcxCustomEdit(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomEdit() override;

    TcxCustomEditProperties* Properties() const { return properties_.get(); }
    virtual TcxCustomEditProperties* ActiveProperties() const { return properties_.get(); }
    bool IsEditInplace() override { return isInplace_; }

    const platform::Variant& EditValue() const { return editValue_; }
    // Ignored while OnEditing runs.
    void SetEditValue(const platform::Variant& value) { WriteEditValue(value); }
    bool Modified() const { return modified_; }
    bool EditModified() const { return editModified_; }
    bool Validated() const { return validated_; }
    void SetModifiedFlag(bool value);
    void SetEditModified(bool value);

    // The value typed by the user (the user-editing flag set while it is
    // stored).
    void UserEditValue(const platform::Variant& value);
    bool CanPostValue();
    virtual bool CanModify();
    bool ValidateAndPost(bool raiseOnError);

    virtual void ActivateInPlace();
    // The key character reaches the editor as a posted WM_CHAR.
    void ActivateByKey(char16_t key);
    bool DeactivateInPlace();

    TcxEditEditingEvent OnEditing;

protected:
    // A kind's constructor puts the properties of its kind in place of the
    // base ones.
    void ReplaceProperties(std::unique_ptr<TcxCustomEditProperties> properties);
    virtual void HandleValidationError(const std::string& errorText, bool raise);
    virtual void DoValidate(platform::Variant& displayValue, std::string& errorText, bool& error);
    virtual std::string GetCurrentDisplayText() { return {}; }
    virtual void ShowDisplayValue(const platform::Variant&) {}
    virtual void SelectAllText() {}
    virtual void UpdateDisplay() {}
    virtual void PostValidatedValue(const platform::Variant&) {}
    virtual bool IsEditingKey(std::uint16_t, platform::TShiftState) { return false; }
    virtual void AssignEditValue(const platform::Variant& value);
    void WriteEditValue(const platform::Variant& value);
    void RevertEditValue();
    virtual void HandleKeyDown(std::uint16_t& key, platform::TShiftState shift);
    void FireOnChange();
    void FireOnEditValueChanged();
    virtual void PropertiesChanged(platform::TObject* sender);

    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void DoEnter() override;

private:
    std::unique_ptr<TcxCustomEditProperties> properties_;
    platform::Variant editValue_;
    platform::Variant valueOnEntry_;
    bool isInplace_;
    bool modified_ = false;
    bool editModified_ = false;
    bool validated_ = false;
    bool validating_ = false;
    bool userEditing_ = false;
    bool escapeConsumed_ = false;
    bool focusChangeGuard_ = false;
    bool editingEvent_ = false;
    int valueSettingLock_ = 0;
    bool activated_ = false;
};

}  // namespace editors
