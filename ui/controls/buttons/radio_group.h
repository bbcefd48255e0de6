// The radio group: an editor whose value is the value of its checked item,
// shown as one look-and-feel radio button per item; the item index that
// follows the value, the value applied from a click or from code, and the
// index remembered across loading.
#pragma once

#include <string>

#include "platform/rtl/variant.h"
#include "ui/controls/buttons/button_group.h"
#include "ui/controls/buttons/radio_button.h"

namespace controls {

class TcxCustomRadioGroup;

class TcxRadioGroupItem : public platform::Derive<TcxRadioGroupItem, TcxButtonGroupItem> {
public:
    using Derive::Derive;

    const platform::Variant& Value() const { return value_; }
    // An exactly equal value (type and content) is ignored.
    void SetValue(const platform::Variant& value);
    // The value, or the caption as a string when the value is Null.
    platform::Variant EffectiveValue() const;
    void Assign(platform::TPersistent* source) override;

private:
    platform::Variant value_ = platform::Variant::Null();
};

class TcxCustomRadioGroupProperties
    : public platform::Derive<TcxCustomRadioGroupProperties, TcxCustomButtonGroupProperties> {
public:
    explicit TcxCustomRadioGroupProperties(platform::TPersistent* owner);

    TcxRadioGroupItem* Item(int index) const { return static_cast<TcxRadioGroupItem*>(Items()->Items(index)); }
    TcxRadioGroupItem* AddItem(const std::string& caption, const platform::Variant& value = platform::Variant::Null());
    const std::string& DefaultCaption() const { return defaultCaption_; }
    void SetDefaultCaption(const std::string& value);
    const platform::Variant& DefaultValue() const { return defaultValue_; }
    void SetDefaultValue(const platform::Variant& value);

    // The first item whose Null value has the value's text as its caption
    // (case-sensitively), or whose value is the same value; -1 for none.
    int IndexOfValue(const platform::Variant& value) const;

    int EffectiveColumnCount() override;
    bool HasDisplayValue() override { return true; }
    bool CanCompareEditValue() override { return true; }
    bool CanResetEditValue() override { return true; }
    std::uint16_t GetFeatureFlags() override;
    bool CompareDisplayValues(const platform::Variant& a, const platform::Variant& b) override;
    void GetDisplayTextOfValue(const platform::Variant& value, std::u16string& text, bool editFocused) override;
    // The display value is the item index the value maps to.
    void EditToDisplayValue(const platform::Variant& displayValue, platform::Variant& editValue,
                            bool editFocused) override;
    const platform::TClassInfo& GetContainerClass() override;
    editors::TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    void Assign(platform::TPersistent* source) override;

protected:
    std::unique_ptr<TcxCustomButtonGroupProperties> NewOfSameKind() override;

private:
    std::string defaultCaption_;
    platform::Variant defaultValue_ = platform::Variant::Null();
};

class TcxRadioGroupProperties : public platform::Derive<TcxRadioGroupProperties, TcxCustomRadioGroupProperties> {
public:
    using Derive::Derive;
};

// A radio group's child button: owned by the group, listed in its buttons,
// painted in the group's caption font and look.
class TcxCustomRadioGroupButton : public platform::Derive<TcxCustomRadioGroupButton, TcxRadioButton> {
public:
    explicit TcxCustomRadioGroupButton(TcxCustomRadioGroup* group);
    ~TcxCustomRadioGroupButton() override;
    static void DeclareMessages(platform::TMessageMap<TcxCustomRadioGroupButton>& map);

    TcxCustomRadioGroup* Group() const { return group_; }
    void SetChecked(bool value) override;
    // The group's OnClick, unless the group is loading.
    void Click() override;
    // Checks or unchecks without telling the group.
    void SetCheckedByGroup(bool value);
    bool IsInplace() override;

protected:
    void CaptionFontAndColor(platform::TFont* font, platform::TColor& color) override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    // Mouse events reach the group in its coordinates.
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;

private:
    void WMGetDlgCode(platform::TMessage& m);
    void WMLButtonDown(platform::TMessage& m);
    void CNCommand(platform::TMessage& m);

    TcxCustomRadioGroup* group_;
    bool checkingByGroup_ = false;
    bool inCommand_ = false;
};

class TcxCustomRadioGroup : public platform::Derive<TcxCustomRadioGroup, TcxCustomButtonGroup> {
public:
    explicit TcxCustomRadioGroup(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomRadioGroup() override;

    TcxCustomRadioGroupProperties* RadioProperties() const;
    // While loading, updating or designing the stored index; else the first
    // checked button's index, -1 when none.
    int ItemIndex() const;
    // Clamped to -1 .. the last button, then applied as the item's value.
    void SetItemIndex(int value);
    int CheckedIndex() const;
    TcxCustomRadioGroupButton* RadioButton(int index) const;

    // The edit value of an item index: DefaultValue for -1.
    platform::Variant PrepareValueForEditing(int index) const;
    // Stores the value and moves the check mark to its item.
    void ApplyValue(const platform::Variant& value, bool force);
    // A button checked by the user.
    void ButtonChecked(TcxCustomRadioGroupButton* button);
    // A key that reached a child button.
    void ButtonKeyDown(std::uint16_t& key, platform::TShiftState shift);

    void ActivateInPlace() override;
    // Sends the button under `p` (the parent's coordinates) a move and a
    // press or release at its centre.
    void ActivateByMouse(platform::TShiftState shift, platform::TPoint p);
    void Clear() { SetItemIndex(-1); }
    TcxButtonGroupMetrics GetButtonMetrics() override;
    bool IsButtonNativeStyle();

protected:
    platform::TWinControl* CreateButton() override;
    void InitializeButton(platform::TWinControl* button) override;
    void SynchronizeButtons() override;
    void AssignEditValue(const platform::Variant& value) override;
    void Loaded() override;

private:
    friend class TcxCustomRadioGroupButton;
    void CheckButton(int index);

    int storedItemIndex_ = -1;
    bool focusedWhileClicking_ = false;
    int changeLock_ = 0;
};

class TcxRadioGroup : public platform::Derive<TcxRadioGroup, TcxCustomRadioGroup> {
public:
    using Derive::Derive;
};

// The unit that registers the radio group as an editor kind and its filter
// helper.
void AddButtonsUnits();

}  // namespace controls
