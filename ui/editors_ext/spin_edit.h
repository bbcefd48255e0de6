// The spin edit: a text editor for a number with two or four spin buttons in
// one of three arrangements, stepping by keys, wheel and held buttons that
// repeat, and its view pair that places and draws the buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/editors/mask_edit.h"
#include "ui/editors/text_edit_view.h"
#include "ui/editors_ext/spin_edit_properties.h"

namespace foundation {
class TcxTimer;
}

namespace editors {

class TcxSpinEditViewInfo : public platform::Derive<TcxSpinEditViewInfo, TcxCustomTextEditViewInfo> {
public:
    TcxSpinEditButtonsPosition ButtonsPosition = sbpVert;
    platform::TSize ArrowSize{};

protected:
    void DrawEditButton(foundation::TcxCanvas* canvas, int index) override;
};

class TcxSpinEditViewData : public platform::Derive<TcxSpinEditViewData, TcxCustomTextEditViewData> {
public:
    using Derive::Derive;
    // The base layout, then the spin buttons placed in their arrangement
    // with their states for the point and held button.
    void CalculateLayout(foundation::TcxCanvas* canvas, const platform::TRect& bounds, platform::TPoint p,
                         bool leftButtonHeld, TcxCustomEditViewInfo* viewInfo, bool isMouseEvent) override;
};

class TcxCustomSpinEdit : public platform::Derive<TcxCustomSpinEdit, TcxCustomMaskEdit> {
public:
    explicit TcxCustomSpinEdit(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomSpinEdit() override;

    TcxCustomSpinEditProperties* Properties() const;
    TcxCustomSpinEditProperties* ActiveProperties() const override;

    // The number behind the text, cast to the value type.
    platform::Variant Value();
    // A numeric value the properties accept becomes the edit value.
    void SetValue(const platform::Variant& value);
    // One step of a kind; whether the text changed.
    bool Spin(int kind);
    double IncrementFor(int kind);
    std::string ValueToText(const platform::Variant& value);
    // A spin button pressed with the mouse: one step, then the repeat timer;
    // released: spinning stops.
    void PressSpinButton(int kind);
    void StopSpinning();
    // The button held: by keyboard (index) or mouse; -1 none.
    int PressedButton() const { return keyboardButton_ > 0 ? keyboardButton_ - 1 : mouseButton_; }
    bool IsSpinning() const { return timer_ != nullptr; }
    // The spin button at a client point, -1 none.
    int SpinButtonAt(platform::TPoint p);

    void DisplayToEditValue(const platform::Variant& displayValue, platform::Variant& editValue) override;
    // The text as a value: blank gives 0 (with the provider's leave) or
    // Null; a text that is no number goes to OnGetValue, else is an error
    // that falls back to the current value.
    bool TextToEditValue(const std::string& text, bool raise, platform::Variant& value, std::string& errorText);

protected:
    bool IsValidChar(char16_t ch) override;
    void HandleKeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void HandleKeyPress(char16_t& key) override;
    void HandleKeyUp(std::uint16_t& key, platform::TShiftState shift) override;
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, platform::TPoint mousePos) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    // The button held by a key shows pressed.
    void InitializeViewData(TcxCustomEditViewData& viewData) override;
    // A spin button taken by a press steps and starts repeating; the end of
    // the press stops it.
    void ButtonDown(int buttonIndex) override;
    void ButtonUp(int buttonIndex) override;
    void FocusChanged() override;
    void PropertiesChanged(platform::TObject* sender) override;
    void SetRangeLimits() override;
    void InnerChanged() override;
    void UpdateDisplay() override;
    // The typed text (or the current value) clamped into the range, or out
    // of range an error with ExceptionOnInvalidInput; then the mask
    // editor's validation.
    void DoValidate(platform::Variant& displayValue, std::string& errorText, bool& error) override;

private:
    void RepeatTimerFired(platform::TObject*);
    void StartRepeatTimer();
    bool CanStep();

    platform::Variant currentValue_;
    bool userEdited_ = false;
    bool typing_ = false;
    int keyboardButton_ = 0;
    int mouseButton_ = -1;
    std::unique_ptr<foundation::TcxTimer> timer_;
};

class TcxSpinEdit : public platform::Derive<TcxSpinEdit, TcxCustomSpinEdit> {
public:
    explicit TcxSpinEdit(platform::TComponent* owner, bool isInplace = false);
    TcxSpinEditProperties* Properties() const;
};

}  // namespace editors
