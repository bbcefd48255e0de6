// The currency edit: a numeric text editor for money amounts with a limited
// count of decimals, a null text for a blank value, a value clamped into
// MinValue..MaxValue and the locale's currency format for display.
#pragma once

#include <string>

#include "ui/editors/text_edit.h"

namespace editors {

class TcxCurrencyEditPropertiesValues
    : public platform::Derive<TcxCurrencyEditPropertiesValues, TcxTextEditPropertiesValues> {
public:
    using Derive::Derive;
    bool DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(bool value);
    void ResetAssignedValues() override;
    void Assign(platform::TPersistent* source) override;

private:
    bool decimalPlaces_ = false;
};

class TcxCustomCurrencyEditProperties
    : public platform::Derive<TcxCustomCurrencyEditProperties, TcxCustomTextEditProperties> {
public:
    explicit TcxCustomCurrencyEditProperties(platform::TPersistent* owner);

    TcxCurrencyEditPropertiesValues* AssignedValues() const;
    // The own value while assigned, else the locale's currency decimals.
    int DecimalPlaces();
    void SetDecimalPlaces(int value);
    bool Nullable() const { return nullable_; }
    void SetNullable(bool value);
    const std::string& NullString() const { return nullString_; }
    void SetNullString(const std::string& value);
    bool UseThousandSeparator() const { return useThousandSeparator_; }
    void SetUseThousandSeparator(bool value);

    // At most DecimalPlaces digits after the decimal separator (up to an
    // exponent), and a number the currency conversion reads.
    bool CheckTypedText(const std::string& text);
    // Whether the edit format information names an edit format or the
    // provider's format, which lifts the typed-text check.
    bool HasEditFormat(TcxCustomEdit* edit);

    std::uint8_t GetDisplayFormatOptions() override { return 3; }
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    void EditToDisplayValue(const platform::Variant& value, platform::Variant& text, bool editing) override;
    void EditToDisplayText(const platform::Variant& value, std::string& text, bool editing) override;
    bool IsDisplayFormatted(bool focused) override;
    void GetDefaultDisplayFormat(std::string& text) override;
    bool IsThousandSeparatorUsed(bool editing) override { return useThousandSeparator_ && !editing; }
    bool IsNumeric() override { return true; }
    void Assign(platform::TPersistent* source) override;

private:
    // The display text of `value` in `text`; false when the value cannot be
    // read as a number outside editing, which shows the value as it is.
    bool CurrencyText(const platform::Variant& value, std::string& text, bool editing);

    int decimalPlaces_ = 2;
    bool nullable_ = true;
    std::string nullString_;
    bool useThousandSeparator_ = false;
};

class TcxCurrencyEditProperties : public platform::Derive<TcxCurrencyEditProperties, TcxCustomCurrencyEditProperties> {
public:
    using Derive::Derive;
};

// Thousand separators removed, the locale's float conversion; the number
// must be 0 or from 5.0E-324 to 1.7E308 in magnitude. On failure `value` is
// 0 and success is reported only for a text that was empty.
bool cxCurrencyTextToFloat(const std::string& text, double& value);

class TcxCustomCurrencyEdit : public platform::Derive<TcxCustomCurrencyEdit, TcxCustomTextEdit> {
public:
    explicit TcxCustomCurrencyEdit(platform::TComponent* owner, bool isInplace = false);

    TcxCustomCurrencyEditProperties* Properties() const;
    TcxCustomCurrencyEditProperties* ActiveProperties() const override;

    // The amount: 0 for a blank or unreadable value.
    double Value();
    // Clamped into the active range limits first.
    void SetValue(double value);

    void ClipboardPaste() override;
    void DisplayToEditValue(const platform::Variant& displayValue, platform::Variant& editValue) override;

protected:
    bool IsValidChar(char16_t ch) override;
    void HandleKeyPress(char16_t& key) override;
    void DoValidate(platform::Variant& displayValue, std::string& errorText, bool& error) override;
    void PropertiesChanged(platform::TObject* sender) override;
    void SetRangeLimits() override;

private:
    // The current text with the selection replaced by `text`.
    std::string CandidateText(const std::string& text);
};

class TcxCurrencyEdit : public platform::Derive<TcxCurrencyEdit, TcxCustomCurrencyEdit> {
public:
    explicit TcxCurrencyEdit(platform::TComponent* owner, bool isInplace = false);
    TcxCurrencyEditProperties* Properties() const;
};

}  // namespace editors
