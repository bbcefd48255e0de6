// The calc edit: a drop-down text editor for floating-point numbers whose
// popup holds the calculator keypad, the keypad's display being the edit's
// own text. The popup never runs a message loop of its own.
#pragma once

#include <string>

#include "ui/editors/popup_edit.h"
#include "ui/editors/text_edit_properties.h"

namespace editors {

class TcxPopupCalculator;

class TcxCalcEditPropertiesValues : public platform::Derive<TcxCalcEditPropertiesValues, TcxTextEditPropertiesValues> {
public:
    using Derive::Derive;
    bool Precision() const { return precision_; }
    void SetPrecision(bool value);
    void ResetAssignedValues() override;
    void Assign(platform::TPersistent* source) override;

private:
    bool precision_ = false;
};

class TcxCustomCalcEditProperties : public platform::Derive<TcxCustomCalcEditProperties, TcxCustomPopupEditProperties> {
public:
    explicit TcxCustomCalcEditProperties(platform::TPersistent* owner);

    TcxCalcEditPropertiesValues* AssignedValues() const;
    bool BeepOnError() const { return beepOnError_; }
    void SetBeepOnError(bool value);
    // The own value while assigned, else the provider's, else 15; never
    // above 15.
    int Precision();
    void SetPrecision(int value);
    bool QuickClose() const { return quickClose_; }
    void SetQuickClose(bool value);
    bool ScientificFormat() const { return scientificFormat_; }
    void SetScientificFormat(bool value);
    bool UseThousandSeparator() const { return useThousandSeparator_; }
    void SetUseThousandSeparator(bool value);

    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    bool IsEditValueValid(platform::Variant& value, bool editFocused) override;
    void EditToDisplayValue(const platform::Variant& value, platform::Variant& text, bool editing) override;
    void EditToDisplayText(const platform::Variant& value, std::string& text, bool editing) override;
    bool IsDisplayFormatted(bool focused) override;
    bool IsThousandSeparatorUsed(bool forEditing) override;
    // Any new text is taken as it is: typing is checked character by
    // character, and a number keeps its exponent letter as written.
    bool IsValueValid(platform::Variant&) override { return true; }
    bool IsNumeric() override { return true; }
    bool PostsAfterClose() override { return true; }
    bool KeepsPopupOnScreen() override { return false; }
    void Assign(platform::TPersistent* source) override;

private:
    // The display text of `value`, written into `text`.
    void CalcText(const platform::Variant& value, std::string& text, bool editing);

    bool beepOnError_ = true;
    int precision_ = 15;
    bool quickClose_ = false;
    bool scientificFormat_ = false;
    bool useThousandSeparator_ = false;
};

class TcxCalcEditProperties : public platform::Derive<TcxCalcEditProperties, TcxCustomCalcEditProperties> {
public:
    using Derive::Derive;
};

class TcxCustomCalcEdit : public platform::Derive<TcxCustomCalcEdit, TcxCustomPopupEdit> {
public:
    explicit TcxCustomCalcEdit(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomCalcEdit() override;

    TcxCustomCalcEditProperties* Properties() const;
    TcxCustomCalcEditProperties* ActiveProperties() const override;
    TcxPopupCalculator* Calculator() const { return calculator_; }

    // 0 for a Null or empty value.
    double Value();
    void SetValue(double value);

    bool CanDropDown() override;
    void PopupWindowShown() override;
    // A popup closed on the keypad's error text gives the text back that the
    // edit had when the popup opened, with a beep.
    void PopupWindowClosed() override;
    void ClipboardPaste() override;
    // Starts from no error: what the text means is decided by the mask
    // edit's checks and the validation handlers alone.
    void DoValidate(platform::Variant& displayValue, std::string& errorText, bool& error) override;
    void DisplayToEditValue(const platform::Variant& displayValue, platform::Variant& editValue) override;

protected:
    void CreatePopupWindow() override;
    void DoInitPopup() override;
    void SetupPopupWindow() override;
    bool IsValidChar(char16_t ch) override;
    void HandleKeyPress(char16_t& key) override;
    void PropertiesChanged(platform::TObject* sender) override;

private:
    TcxPopupCalculator* calculator_ = nullptr;
    std::string textAtOpening_;
};

class TcxCalcEdit : public platform::Derive<TcxCalcEdit, TcxCustomCalcEdit> {
public:
    explicit TcxCalcEdit(platform::TComponent* owner, bool isInplace = false);
    TcxCalcEditProperties* Properties() const;
};

}  // namespace editors
