// The calculator keypad: 27 drawn buttons doing four-function arithmetic with
// a memory register, percent, square root and reciprocal on a display text
// that a descendant keeps (the calc edit's text box for the popup one).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/foundation/controls/control.h"

namespace editors {

// Button kinds; the kind is the button's index.
enum TcxCalcButtonKind : std::uint8_t {
    cbBack = 0, cbCancelEntry = 1, cbClear = 2,
    cbMC = 3, cbMR = 4, cbMS = 5, cbMP = 6,
    cbNum0 = 7, cbNum9 = 16,
    cbSign = 17, cbDecimal = 18,
    cbDiv = 19, cbMul = 20, cbSub = 21, cbAdd = 22,
    cbSqrt = 23, cbPercent = 24, cbRev = 25, cbEqual = 26,
    cbNone = 27,
};
constexpr int cxCalcButtonCount = 27;

// The popup close reasons the calculator asks for.
enum TcxCalcCloseReason { cxcrClosed = 2, cxcrCancelled = 3, cxcrAccepted = 4 };

// Processing state of the display.
enum TcxCalcStatus : std::uint8_t { csNewNumber = 0, csEntering = 1, csError = 2 };

struct TcxCalcButton {
    platform::TRect Bounds;
    bool Down = false;
    bool Grayed = false;
    std::uint8_t Kind = cbNone;
    std::string Caption;
};

using TcxCalcButtonEvent = platform::TEvent<void(platform::TObject* sender, std::uint8_t& button)>;
using TcxCalcCloseRequestEvent = platform::TEvent<void(platform::TObject* sender, int reason)>;

class TcxCustomCalculator : public platform::Derive<TcxCustomCalculator, foundation::TcxControl> {
public:
    explicit TcxCustomCalculator(platform::TComponent* owner);
    static void DeclareMessages(platform::TMessageMap<TcxCustomCalculator>& map);

    void ProcessButton(std::uint8_t kind);
    // The display as a number: 0 in the error state; raises EConvertError
    // when the text is no number.
    long double GetDisplayValue();
    void SetDisplayValue(long double value);
    void CopyDisplayToClipboard();
    void PasteNumberFromClipboard();

    bool AutoFontSize() const { return autoFontSize_; }
    void SetAutoFontSize(bool value);
    bool BeepOnError() const { return beepOnError_; }
    void SetBeepOnError(bool value) { beepOnError_ = value; }
    bool ShowFocusRect() const { return showFocusRect_; }
    void SetShowFocusRect(bool value) { showFocusRect_ = value; }
    int Precision() const { return precision_; }
    void SetPrecision(int value) { precision_ = static_cast<std::uint8_t>(value); }
    bool PopupMode() const { return popupMode_; }

    int FontSize() const { return fontSize_; }
    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    int LargeButtonWidth() const { return largeButtonWidth_; }
    int HorzSpacing() const { return horzSpacing_; }
    int VertSpacing() const { return vertSpacing_; }
    int CalcWidth() const { return calcWidth_; }
    int CalcHeight() const { return calcHeight_; }
    long double Memory() const { return memory_; }
    std::uint8_t LastOperation() const { return lastOperation_; }
    long double Operand() const { return operand_; }
    std::uint8_t Status() const { return status_; }
    const TcxCalcButton& Button(int kind) const { return buttons_[kind]; }
    std::uint8_t HotButton() const { return hotButton_; }
    std::uint8_t MouseButton() const { return mouseButton_; }
    std::uint8_t KeyButton() const { return keyButton_; }

    // The button at a client point, cbNone for none.
    std::uint8_t ButtonAt(int x, int y) const;
    void FitToSize(int width, int height);
    void SetEnabled(bool value) override;

    platform::TNotifyEvent OnTextChanged;
    TcxCalcButtonEvent OnBeforeButton;
    platform::TNotifyEvent OnCalculated;
    TcxCalcCloseRequestEvent OnCloseRequest;

protected:
    virtual const foundation::TcxCustomLookAndFeelPainter* GetPainterClass();
    virtual std::string FetchDisplayText() { return {}; }
    virtual void StoreDisplayText(const std::string& text) { (void)text; }
    virtual void RequestClose(platform::TObject* sender, int reason);
    virtual void LockChange(bool lock, bool invokeChanged) { (void)lock, (void)invokeChanged; }

    void SetPopupMode(bool value) { popupMode_ = value; }
    void ResetKeyButtonField() { keyButton_ = cbNone; }

    void Paint() override;
    void CreateParams(platform::TCreateParams& params) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void FireMouseLeave(platform::TControl* control) override;
    void FocusChanged() override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void KeyUp(std::uint16_t& key, platform::TShiftState shift) override;
    void Resize() override;

private:
    void CMFontChanged(platform::TMessage& m);

    void LayoutButtons();
    void ResetState();
    void UpdateMemoryButtons();
    void InvalidateMemoryButtons();
    void InvalidateButton(int kind);
    foundation::TcxButtonState ButtonState(int kind);
    platform::TColor CaptionColor(int kind);

    void DoButton(std::uint8_t kind);
    void BeginNumber();
    void ClearEntry();
    void ShowError();
    // Shows a computed result; one beyond the float range is an error and
    // one too small to keep is 0.
    void ShowResult(long double value);
    void Beep();

    void TrackMouse(int x, int y);
    void StopMouseTracking();
    void PressKeyButton(std::uint8_t kind);
    void ReleaseKeyButton();
    void KeyToButtonChanged(std::uint8_t kind);

    bool autoFontSize_ = true;
    bool beepOnError_ = true;
    bool showFocusRect_ = true;
    int fontSize_ = 8;
    int buttonWidth_ = 28;
    int buttonHeight_ = 22;
    int largeButtonWidth_ = 47;
    int horzSpacing_ = 3;
    int vertSpacing_ = 3;
    int calcWidth_ = 198;
    int calcHeight_ = 131;
    long double memory_ = 0;
    std::uint8_t lastOperation_ = cbEqual;
    long double operand_ = 0;
    std::uint8_t precision_ = 15;
    std::uint8_t status_ = csNewNumber;
    std::array<TcxCalcButton, cxCalcButtonCount> buttons_;
    std::uint8_t hotButton_ = cbNone;
    std::uint8_t mouseButton_ = cbNone;
    std::uint8_t keyButton_ = cbNone;
    bool tracking_ = false;
    bool popupMode_ = false;
    bool fitting_ = false;
};

// Maps a virtual key (with the Ctrl state) and a typed character to a button.
std::uint8_t cxCalcKeyToButton(std::uint16_t key, platform::TShiftState shift);
std::uint8_t cxCalcCharToButton(char16_t ch);

}  // namespace editors
