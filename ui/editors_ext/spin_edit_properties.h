// The spin edit's properties: value type, increments, limits that clamp or
// wrap, the spin buttons' arrangement, and the step arithmetic.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/persistent.h"
#include "ui/editors/mask_edit_properties.h"

namespace editors {

class TcxCustomSpinEditProperties;

enum TcxSpinEditButtonsPosition : std::uint8_t { sbpHorzLeftRight, sbpHorzRight, sbpVert };
enum TcxSpinEditValueType : std::uint8_t { vtInt, vtFloat };
// Step kinds; a kind is the index of its spin button.
enum TcxSpinEditSpinKind : int { skDecrement = 0, skIncrement = 1, skLargeDecrement = 2, skLargeIncrement = 3 };
// How a step past a limit ends: fails, clamps or wraps.
enum TcxSpinLimitMode : int { slmNone = 0, slmClamp = 1, slmWrap = 2 };

using TcxSpinEditGetValueEvent =
    platform::TEvent<void(platform::TObject* sender, const std::string& text, platform::Variant& value,
                          std::string& errorText, bool& error)>;

class TcxSpinEditButtons : public platform::Derive<TcxSpinEditButtons, platform::TPersistent> {
public:
    explicit TcxSpinEditButtons(TcxCustomSpinEditProperties* owner) : owner_(owner) {}
    TcxSpinEditButtonsPosition Position() const { return position_; }
    void SetPosition(TcxSpinEditButtonsPosition value);
    bool ShowFastButtons() const { return showFastButtons_; }
    void SetShowFastButtons(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    void Assign(platform::TPersistent* source) override;
    platform::TPersistent* GetOwner() override;

private:
    void Changed();
    TcxCustomSpinEditProperties* owner_;
    TcxSpinEditButtonsPosition position_ = sbpVert;
    bool showFastButtons_ = false;
    bool visible_ = true;
};

class TcxSpinEditPropertiesValues : public platform::Derive<TcxSpinEditPropertiesValues, TcxTextEditPropertiesValues> {
public:
    using Derive::Derive;
    bool ValueType() const { return valueType_; }
    void SetValueType(bool value);
    void ResetAssignedValues() override;
    void Assign(platform::TPersistent* source) override;

private:
    bool valueType_ = false;
};

class TcxCustomSpinEditProperties
    : public platform::Derive<TcxCustomSpinEditProperties, TcxCustomMaskEditProperties> {
public:
    explicit TcxCustomSpinEditProperties(platform::TPersistent* owner);
    ~TcxCustomSpinEditProperties() override;

    TcxSpinEditPropertiesValues* AssignedValues() const;
    TcxSpinEditButtons* SpinButtons() const { return spinButtons_.get(); }
    bool CanEdit() const { return canEdit_; }
    void SetCanEdit(bool value);
    bool Circular() const { return circular_; }
    void SetCircular(bool value);
    double Increment() const { return increment_; }
    void SetIncrement(double value);
    double LargeIncrement() const { return largeIncrement_; }
    void SetLargeIncrement(double value);
    bool ExceptionOnInvalidInput() const { return exceptionOnInvalidInput_; }
    void SetExceptionOnInvalidInput(bool value);
    bool UseCtrlIncrement() const { return useCtrlIncrement_; }
    void SetUseCtrlIncrement(bool value);
    // The own value while assigned; else the provider's value type code
    // (0 integer, 1 float); vtFloat without a provider.
    TcxSpinEditValueType ValueType();
    void SetValueType(TcxSpinEditValueType value);

    // -Increment, +Increment, -LargeIncrement, +LargeIncrement for kinds 0-3.
    double GetIncrement(int kind);
    // A number of the value type; false for a text that is none.
    bool TextToValue(const std::string& text, platform::Variant& value);
    platform::Variant CastToValueType(const platform::Variant& value);
    // Nearest integer, ties to even, for vtInt; a value beyond the 64-bit
    // range saturates to the extreme of its sign.
    double RoundToValueType(double value);
    // low: false the lowest, true the highest value of the type.
    double GetValueTypeLimit(bool high);
    platform::Variant ClampToRange(const platform::Variant& value);
    bool HasValueLimits() { return true; }
    TcxSpinLimitMode GetLimitMode();
    platform::Variant RangeMaxValue();
    platform::Variant RangeMinValue();
    platform::Variant ConvertToValueType(const platform::Variant& value);
    bool KeepsSelectionOnSpin() { return false; }
    bool HasGetValueHandler() const { return static_cast<bool>(OnGetValue); }

    // The step of kind `kind` from `value`; false when none can be made.
    bool ComputeSpinValue(const platform::Variant& value, int kind, platform::Variant& result);
    bool AddIncrement(const platform::Variant& value, double delta, platform::Variant& result);

    bool IsEditValueValid(platform::Variant& value, bool editFocused) override;
    bool IsDisplayFormatted(bool focused) override;
    void GetEmptyEditValue(platform::Variant& value) override;
    bool IsNumeric() override { return true; }
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    void Assign(platform::TPersistent* source) override;

    TcxSpinEditGetValueEvent OnGetValue;

    // Brings the edit buttons to the count the spin buttons ask for.
    void UpdateButtonCount();
    // The spin view pair, which places the buttons in their arrangement and
    // draws their arrows.
    TcxCustomEditViewData* CreateViewData(TcxCustomEditStyle* style, bool isInplace, bool previewMode = false) override;
    TcxCustomEditViewInfo* CreateViewInfo() override;
    void Changed() { TcxCustomTextEditProperties::Changed(); }

private:
    std::unique_ptr<TcxSpinEditButtons> spinButtons_;
    bool canEdit_ = true;
    bool circular_ = false;
    double increment_ = 1;
    double largeIncrement_ = 10;
    bool exceptionOnInvalidInput_ = false;
    bool useCtrlIncrement_ = false;
    TcxSpinEditValueType valueType_ = vtFloat;
};

class TcxSpinEditProperties : public platform::Derive<TcxSpinEditProperties, TcxCustomSpinEditProperties> {
public:
    using Derive::Derive;
};

}  // namespace editors
