// The time edit: a spin edit over a time mask that steps the item under the
// caret (hours, minutes, seconds, AM/PM), corrects typed digits that would
// leave an item's range, and keeps the date part of the value it edits;
// its filter helper and unit registration.
#pragma once

#include <memory>
#include <string>

#include "ui/editors/mask_edit_filter_helper.h"
#include "ui/editors_ext/numeric_filter_helpers.h"
#include "ui/editors_ext/spin_edit.h"
#include "ui/editors_ext/time_edit_properties.h"

namespace foundation {
class TcxTimer;
}

namespace editors {

class TcxCustomTimeEdit : public platform::Derive<TcxCustomTimeEdit, TcxCustomSpinEdit> {
public:
    explicit TcxCustomTimeEdit(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomTimeEdit() override;

    TcxCustomTimeEditProperties* Properties() const;
    TcxCustomTimeEditProperties* ActiveProperties() const override;

    // The integral date part of the last edit value.
    double DatePart() const { return datePart_; }
    // The time of day (a fraction without sign).
    platform::TDateTime Time();
    // The date part, with its sign, plus the time of day of `value`.
    void SetTime(platform::TDateTime value);
    // Seconds since midnight of the text.
    int Value();
    void SetValue(int seconds);
    std::string ValueToText(int seconds);
    double IncrementFor(int kind);
    // One step of the item under the caret; whether the text changed.
    bool Spin(int kind);

    void DisplayToEditValue(const platform::Variant& displayValue, platform::Variant& editValue) override;
    void ClearEditValue() override;

protected:
    bool IsValidChar(char16_t) override { return true; }
    bool IsCharValidAt(char32_t& c, int position) override;
    void HandleKeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, platform::TPoint mousePos) override;
    // A spin button taken by a press steps the item under the caret and
    // repeats; the end of the press stops it.
    void ButtonDown(int buttonIndex) override;
    void ButtonUp(int buttonIndex) override;
    void FocusChanged() override;
    void AssignEditValue(const platform::Variant& value) override;
    void SetRangeLimits() override {}
    void DoValidate(platform::Variant& displayValue, std::string& errorText, bool& error) override;

private:
    void RepeatFired(platform::TObject*);
    void StopRepeat();
    std::string EditingText();

    double datePart_ = 0;
    int heldButton_ = -1;
    std::unique_ptr<foundation::TcxTimer> repeat_;
};

class TcxTimeEdit : public platform::Derive<TcxTimeEdit, TcxCustomTimeEdit> {
public:
    explicit TcxTimeEdit(platform::TComponent* owner, bool isInplace = false);
    TcxTimeEditProperties* Properties() const;
};

class TcxFilterTimeEditHelper : public platform::Derive<TcxFilterTimeEditHelper, TcxFilterSpinEditHelper> {
public:
    static TcxCustomFilterEditHelperClass Class();
    platform::ClassRef<TcxCustomEditProperties> GetValueEditorPropertiesClass() const override;
    // After the spin helper's preparation the editor shows midnight.
    void InitializeEdit(TcxCustomEdit* edit, TcxCustomEditProperties* editProperties) const override;
};

void RegisterTimeEditProperties();
void UnregisterTimeEditProperties();
// Adds the unit of the time edit to the start-up list.
void AddTimeEditUnit();

}  // namespace editors
