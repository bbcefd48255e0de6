// The parts an editor's properties hold: the alignment (the published
// facade and the stored values), the assigned-values companion, and the
// default-values provider that a data binding supplies.
#pragma once

#include <string>

#include "platform/forms/control_types.h"
#include "platform/rtl/event.h"
#include "platform/rtl/persistent.h"

namespace editors {

class TcxCustomEditProperties;

enum TcxEditVertAlignment { taTopJustify, taBottomJustify, taVCenter };

class TcxEditAlignment : public platform::Derive<TcxEditAlignment, platform::TPersistent> {
public:
    explicit TcxEditAlignment(TcxCustomEditProperties* properties);

    platform::TAlignment Horz() const { return horz_; }
    // Fires also when the value equals an unassigned one.
    void SetHorz(platform::TAlignment value);
    bool IsHorzAssigned() const { return horzAssigned_; }
    void ClearHorzAssigned();
    TcxEditVertAlignment Vert() const { return vert_; }
    void SetVert(TcxEditVertAlignment value);
    bool IsHorzStored() const { return horzAssigned_; }
    bool IsVertStored() const { return vert_ != taTopJustify; }
    // Copies both values and the assigned flag; fires once.
    void Assign(platform::TPersistent* source) override;
    platform::TPersistent* GetOwner() override;

    platform::TNotifyEvent OnChanged;

private:
    friend class TcxCustomEditProperties;
    void Changed();

    platform::TAlignment horz_ = platform::taLeftJustify;
    bool horzAssigned_ = false;
    TcxCustomEditProperties* properties_;
    TcxEditVertAlignment vert_ = taTopJustify;
};

// Which optional values of the properties are assigned.
class TcxCustomEditPropertiesValues : public platform::Derive<TcxCustomEditPropertiesValues, platform::TPersistent> {
public:
    explicit TcxCustomEditPropertiesValues(TcxCustomEditProperties* owner);

    bool MaxValue() const { return maxValue_; }
    void SetMaxValue(bool value);
    bool MinValue() const { return minValue_; }
    void SetMinValue(bool value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    virtual void ResetAssignedValues();
    void Assign(platform::TPersistent* source) override;
    platform::TPersistent* GetOwner() override;
    // A bound's flag is stored only while set, the owner's bound is 0 and
    // the owner publishes the bound; the ReadOnly flag never.
    bool IsMaxValueStored();
    bool IsMinValueStored();
    bool IsReadOnlyStored() const { return false; }

protected:
    void OwnerBeginUpdate();
    void OwnerEndUpdate();
    void OwnerChanged();

private:
    void SetFlag(bool& flag, bool value);
    TcxCustomEditProperties* owner_;
    bool maxValue_ = false, minValue_ = false, readOnly_ = false;
};

// The defaults that data bound to an editor supplies for its unassigned
// settings. Destroying a provider clears it from every properties object
// that uses it.
class TcxCustomEditDefaultValuesProvider : public platform::Derive<TcxCustomEditDefaultValuesProvider, platform::TObject> {
public:
    TcxCustomEditDefaultValuesProvider() = default;
    ~TcxCustomEditDefaultValuesProvider() override;

    virtual bool CanModifyData() { return true; }
    void DisconnectFromAllProperties();
    virtual platform::TAlignment DefaultHorzAlignment() { return platform::taLeftJustify; }
    virtual std::uint8_t DefaultBlobKindIndex() { return 3; }
    virtual bool IsDataModifiable() { return true; }
    virtual std::string DefaultDisplayFormat() { return {}; }
    virtual std::string DefaultEditFormat() { return {}; }
    virtual std::string DefaultEditMask() { return {}; }
    virtual std::uint8_t DefaultValueTypeCode() { return 0; }
    virtual int DefaultMaxLength() { return 0; }
    virtual double DefaultMaxValue() { return 0; }
    virtual double DefaultMinValue() { return 0; }
    virtual int DefaultPrecision() { return 15; }
    virtual bool DefaultReadOnly() { return false; }
    virtual bool ReplacesBlankWithZero() { return false; }
    TcxCustomEditDefaultValuesProvider* GetImplementingObject() { return this; }
    virtual bool IsLinkedToDataField() { return false; }
    virtual bool IsLongTextData() { return false; }
    virtual bool UsesDataDisplayText() { return false; }
    virtual bool IsBoundToData() { return true; }
    virtual bool IsDisplayFormatDefined(bool) { return false; }
    virtual bool IsCurrencyData() { return false; }
    virtual bool AcceptsAllChars() { return false; }
    virtual bool IsValidChar(char) { return true; }
};

using IcxEditDefaultValuesProvider = TcxCustomEditDefaultValuesProvider;

}  // namespace editors
