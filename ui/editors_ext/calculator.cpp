// The calculator keypad: layout, drawing, mouse and keys, and the arithmetic
// of its buttons.
#include "ui/editors_ext/calculator.h"

#include <cmath>
#include <cstdlib>

#include "platform/base/intmath.h"
#include "platform/forms/color_names.h"
#include "platform/forms/control_messages.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/numtext.h"
#include "platform/rtl/textcase.h"
#include "platform/user/clipboard.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/text_edit_utils.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/text_flags.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/foundation/painters/standard_painter.h"

namespace editors {

using namespace platform;
using foundation::TcxButtonState;

namespace {

// Runs a calculator whose current number lives as text behind FetchDisplayText and
// StoreDisplayText. Mouse releases, key codes and characters are turned into button kinds and end
// in ProcessButton, which guards the error state and hands the work to DoButton. An operator is
// stored in lastOperation_ with its left side in operand_, and is applied when the next one
// arrives; status_ tells whether a right side has been entered. Resize derives the button sizes
// from one height and lays out buttons_, which Paint and hit testing read. Captions, colours and
// cells depend on the numeric order of the kinds.
const char* const kCaptions[cxCalcButtonCount] = {
    "Back", "CE", "C", "MC", "MR", "MS", "M+", "0", "1", "2", "3", "4", "5", "6",
    "7", "8", "9", "+/-", ",", "/", "*", "-", "+", "sqrt", "%", "1/x", "="};

// The colour groups of the keypad: the painter knows the first two (its
// kinds 0 and 3); digits and the separator are blue, the functions navy.
enum ColourGroup { cgMaroon, cgRed, cgBlue, cgNavy };
// Each test compares with the last kind of a run, so a new kind must be placed in the run whose
// colour it is to have. cbEqual comes after the navy functions and needs its own test.
ColourGroup GroupOf(int kind) {
    if (kind <= cbClear) return cgMaroon;
    if (kind <= cbMP) return cgRed;
    if (kind <= cbDecimal) return cgBlue;
    if (kind <= cbAdd || kind == cbEqual) return cgRed;
    return cgNavy;
}

// Cells of the buttons below row 0: {row, column}.
struct Cell {
    int row, col;
};
// The digit table is indexed by the digit: 7 lies at {1, 1} and 0 at {4, 1}. The default cell is
// the one of cbEqual, so the three kinds of row 0 must not be passed here.
Cell CellOf(int kind) {
    static const Cell digits[10] = {{4, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 1}, {2, 2}, {2, 3}, {1, 1}, {1, 2}, {1, 3}};
    if (kind >= cbMC && kind <= cbMP) return {kind - cbMC + 1, 0};
    if (kind >= cbNum0 && kind <= cbNum9) return digits[kind - cbNum0];
    switch (kind) {
        case cbSign: return {4, 2};
        case cbDecimal: return {4, 3};
        case cbDiv: return {1, 4};
        case cbMul: return {2, 4};
        case cbSub: return {3, 4};
        case cbAdd: return {4, 4};
        case cbSqrt: return {1, 5};
        case cbPercent: return {2, 5};
        case cbRev: return {3, 5};
        default: return {4, 5};
    }
}

constexpr long double kMaxMagnitude = 1.7E308L;
constexpr long double kMinMagnitude = 5.0E-324L;

bool IsOperator(int kind) { return kind >= cbDiv && kind <= cbAdd; }

}  // namespace

// Takes virtual key codes, while cxCalcCharToButton takes characters; a key must be mapped in just
// one of them or a single stroke would reach two buttons. Ctrl+C gives cbNone so that copying,
// done in KeyPress, does not also clear.
std::uint8_t cxCalcKeyToButton(std::uint16_t key, TShiftState shift) {
    const bool ctrl = (shift & ssCtrl) != 0;
    switch (key) {
        case VK_RETURN: return cbEqual;
        case VK_ESCAPE: return cbClear;
        case VK_DELETE: return cbCancelEntry;
        case 'C': return ctrl ? cbNone : cbClear;
        case 'L': return ctrl ? cbMC : cbNone;
        case 'R': return ctrl ? cbMR : cbRev;
        case 'M': return ctrl ? cbMS : cbNone;
        case 'P': return ctrl ? cbMP : cbNone;
        case VK_F9: return cbSign;
        default: return cbNone;
    }
}

std::uint8_t cxCalcCharToButton(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') return static_cast<std::uint8_t>(cbNum0 + (ch - u'0'));
    switch (ch) {
        case 8: return cbBack;
        // Either character enters the decimal separator, whatever the locale; the one put into the
        // text comes from FormatSettings().
        case u'.':
        case u',': return cbDecimal;
        case u'/': return cbDiv;
        case u'*': return cbMul;
        case u'-': return cbSub;
        case u'+': return cbAdd;
        case u'@': return cbSqrt;
        case u'%': return cbPercent;
        case u'=': return cbEqual;
        default: return cbNone;
    }
}

TcxCustomCalculator::TcxCustomCalculator(TComponent* owner) : Derive(owner) {
    SetWidth(198);
    SetHeight(131);
    SetControlStyle(ControlStyle() | csCaptureMouse | csOpaque);
    SetColor(clBtnFace);
    SetParentColor(false);
    SetTabStop(true);
    SetKeys(foundation::kAll | foundation::kArrows | foundation::kChars | foundation::kTab);
    LayoutButtons();
}

void TcxCustomCalculator::DeclareMessages(TMessageMap<TcxCustomCalculator>& map) {
    map.On<&TcxCustomCalculator::CMFontChanged>(CM_FONTCHANGED);
}

const foundation::TcxCustomLookAndFeelPainter* TcxCustomCalculator::GetPainterClass() {
    return foundation::TcxStandardLookAndFeelPainter::Class();
}

void TcxCustomCalculator::RequestClose(TObject*, int reason) {
    if (OnCloseRequest) OnCloseRequest(this, reason);
}

void TcxCustomCalculator::SetAutoFontSize(bool value) {
    if (autoFontSize_ == value) return;
    autoFontSize_ = value;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TcxCustomCalculator::CMFontChanged(TMessage& m) {
    InheritedMessage(m);
    if (!HasState(csLoading)) SetParentFont(false);
    Resize();
}

void TcxCustomCalculator::CreateParams(TCreateParams& params) {
    Derive::CreateParams(params);
    params.Style |= WS_CLIPCHILDREN | WS_TABSTOP;
    // Without this style Windows sends no double-click messages, so the second of two quick clicks
    // arrives as an ordinary press and enters its digit too.
    params.WindowClass.style &= ~CS_DBLCLKS;
    if (popupMode_) params.Style &= ~WS_BORDER;
}

// Sizing and layout.

void TcxCustomCalculator::FitToSize(int width, int height) {
    int bh;
    if (autoFontSize_) {
        // The height is capped by the width in the proportion 198 to 131, so a tall narrow area is
        // sized by its width.
        const int h = MulDiv(width, 131, 198);
        if (h < height) height = h;
        bh = 22;
        int best = height;
        // Looks for the button height whose five rows and six gaps come nearest to the wanted
        // height. For 131, b = 22 gives 128 (off by 3), 23 gives 133 (off by 2) and 24 gives 138
        // (off by 7), so the loop stops with 23. It never goes below 22.
        for (int b = 22;; ++b) {
            const int distance = std::abs(5 * b + 6 * MulDiv(b, 3, 22) - height);
            if (distance >= best) break;
            bh = b;
            best = distance;
        }
    } else {
        Canvas()->AssignFont(Font());
        bh = 2 * Canvas()->HeightOfText("Qq");
    }
    buttonHeight_ = bh;
    // The other sizes scale from a button of 28 by 22 with gaps of 3. MulDiv rounds to nearest, so
    // a height of 23 gives a width of 29 and gaps of 3.
    buttonWidth_ = MulDiv(bh, 28, 22);
    horzSpacing_ = vertSpacing_ = MulDiv(bh, 3, 22);
    largeButtonWidth_ = MulDiv(buttonWidth_, 17, 10);
    fontSize_ = MulDiv(bh, 8, 22);
    calcHeight_ = 5 * bh + 6 * vertSpacing_;
    // Must agree with LayoutButtons: six columns, eight gaps (the one after the memory column is
    // doubled, plus 4 pixels) and both margins. A width of 28 and gaps of 3 give 196.
    calcWidth_ = 6 * buttonWidth_ + 8 * horzSpacing_ + 4;
    LayoutButtons();
}

void TcxCustomCalculator::LayoutButtons() {
    const int bw = buttonWidth_, bh = buttonHeight_, lw = largeButtonWidth_;
    const int hs = horzSpacing_, vs = vertSpacing_;
    // Distance from the memory column to the first digit column, wider than between the others.
    // With a width of 28 and gaps of 3 it is 38, so column 1 starts at 41 and column 5 at 165.
    const int gap = bw + 2 * hs + 4;
    auto colLeft = [&](int c) { return c == 0 ? hs : hs + gap + (c - 1) * (bw + hs); };
    auto rowTop = [&](int r) { return vs + r * (bh + vs); };
    for (int k = 0; k < cxCalcButtonCount; ++k) {
        TcxCalcButton& b = buttons_[k];
        b.Kind = static_cast<std::uint8_t>(k);
        b.Caption = k == cbDecimal ? std::string(1, FormatSettings().DecimalSeparator) : kCaptions[k];
        b.Down = b.Grayed = false;
        if (k > cbClear) {
            const Cell cell = CellOf(k);
            b.Bounds = TRect{colLeft(cell.col), rowTop(cell.row), colLeft(cell.col) + bw, rowTop(cell.row) + bh};
        }
    }
    int right = colLeft(5) + bw;
    // The wide buttons of row 0 are placed from the right, flush with column 5, so C comes last
    // and Back ends up leftmost.
    for (int k = cbClear; k >= cbBack; --k) {
        buttons_[k].Bounds = TRect{right - lw, vs, right, vs + bh};
        right -= lw + vs;
    }
    // A new layout also restarts the arithmetic: the pending operator and the memory are dropped,
    // while the display text is left alone.
    ResetState();
}

void TcxCustomCalculator::ResetState() {
    lastOperation_ = cbEqual;
    status_ = csNewNumber;
    memory_ = 0;
    UpdateMemoryButtons();
}

void TcxCustomCalculator::UpdateMemoryButtons() {
    // MC and MR are grayed while the memory is zero, so this must run after each change of
    // memory_. It only sets the flags; InvalidateMemoryButtons does the redrawing.
    buttons_[cbMC].Grayed = buttons_[cbMR].Grayed = memory_ == 0;
}

void TcxCustomCalculator::InvalidateMemoryButtons() {
    InvalidateButton(cbMC);
    InvalidateButton(cbMR);
}

void TcxCustomCalculator::InvalidateButton(int kind) {
    // The range check lets callers pass cbNone, and nothing is invalidated before the window
    // exists.
    if (kind >= 0 && kind < cxCalcButtonCount && HandleAllocated()) InvalidateArea(buttons_[kind].Bounds, false);
}

void TcxCustomCalculator::Resize() {
    // SetClientSize below can lead back into Resize; the flag stops the fitting from starting
    // again on its own result.
    if (fitting_) return;
    fitting_ = true;
    FitToSize(ClientWidth(), ClientHeight());
    SetClientSize(calcWidth_, calcHeight_);
    fitting_ = false;
    Derive::Resize();
}

void TcxCustomCalculator::SetEnabled(bool value) {
    Derive::SetEnabled(value);
    Invalidate();
}

std::uint8_t TcxCustomCalculator::ButtonAt(int x, int y) const {
    for (int k = 0; k < cxCalcButtonCount; ++k)
        if (PtInRect(&buttons_[k].Bounds, TPoint{x, y})) return static_cast<std::uint8_t>(k);
    return cbNone;
}

// Drawing.

TcxButtonState TcxCustomCalculator::ButtonState(int kind) {
    const TcxCalcButton& b = buttons_[kind];
    // The order is the priority: a grayed button stays disabled even under the mouse, and a
    // pressed one does not show as hot.
    if (b.Grayed || !Enabled()) return foundation::cxbsDisabled;
    if (b.Down) return foundation::cxbsPressed;
    if (kind == hotButton_ && kind != mouseButton_) return foundation::cxbsHot;
    if (kind == cbEqual && CountsAsFocused()) return foundation::cxbsDefault;
    return foundation::cxbsNormal;
}

TColor TcxCustomCalculator::CaptionColor(int kind) {
    switch (GroupOf(kind)) {
        case cgMaroon: return GetPainterClass()->CalculatorButtonTextColor(0);
        case cgRed: return GetPainterClass()->CalculatorButtonTextColor(3);
        case cgBlue: return RGB(0, 0, 255);
        default: return RGB(0, 0, 128);
    }
}

void TcxCustomCalculator::Paint() {
    if (!HandleAllocated()) return;
    foundation::TcxCanvas* canvas = Canvas();
    const foundation::TcxCustomLookAndFeelPainter* painter = GetPainterClass();
    painter->PaintWindowBackground(canvas, popupMode_ ? ClientRect() : TRect{0, 0, Width(), Height()});
    canvas->AssignFont(Font());
    if (autoFontSize_) {
        canvas->CurrentFont()->SetSize(fontSize_);
        // Bold starts at a font size of 10, which a button height of 27 is the first to reach: 27
        // * 8 / 22 rounds to 10, while 26 gives 9.
        canvas->CurrentFont()->SetStyle(fontSize_ >= 10 ? TFontStyles(fsBold) : TFontStyles(0));
    }
    const TRect clip = canvas->Canvas()->ClipRect();
    for (int k = 0; k < cxCalcButtonCount; ++k) {
        const TcxCalcButton& b = buttons_[k];
        TRect common;
        if (!IntersectRect(&common, &b.Bounds, &clip)) continue;
        const TcxButtonState state = ButtonState(k);
        // The painter gets no caption because the text is drawn below in the colour of its group.
        painter->PaintButton(canvas, b.Bounds, "", state);
        canvas->SetFontColor(CaptionColor(k));
        canvas->CurrentBrush()->SetStyle(bsClear);
        TRect text = b.Bounds;
        if (state == foundation::cxbsPressed) {
            const int shift = painter->ButtonPressedShift();
            OffsetRect(&text, shift, shift);
        }
        canvas->DrawTextInRect(b.Caption, text,
                               foundation::cxAlignHCenter | foundation::cxAlignVCenter | foundation::cxSingleLine,
                               state != foundation::cxbsDisabled);
        if (k == cbEqual && showFocusRect_ && CountsAsFocused()) {
            TRect focus = b.Bounds;
            InflateRect(&focus, -3, -3);
            canvas->DrawFocusFrame(focus);
        }
    }
}

// Mouse.

void TcxCustomCalculator::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // In a popup a click must leave the focus where it is, so this is set before the inherited
    // handling runs.
    if (popupMode_) SetFocusOnClick(false);
    Derive::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    const std::uint8_t k = ButtonAt(x, y);
    if (k == cbNone || buttons_[k].Grayed) return;
    // Capture keeps the moves and the release coming when the mouse leaves the control, so a press
    // can be given up by dragging off the button.
    SetMouseCapture(true);
    tracking_ = true;
    mouseButton_ = k;
    TrackMouse(x, y);
}

void TcxCustomCalculator::TrackMouse(int x, int y) {
    if (mouseButton_ == cbNone) return;
    TcxCalcButton& b = buttons_[mouseButton_];
    const bool over = PtInRect(&b.Bounds, TPoint{x, y});
    if (b.Down == over) return;
    b.Down = over;
    InvalidateButton(mouseButton_);
}

void TcxCustomCalculator::StopMouseTracking() {
    // The point lies outside the buttons, so a pressed one goes up and is redrawn. mouseButton_ is
    // kept; MouseUp clears it after processing.
    TrackMouse(-1, -1);
    tracking_ = false;
    SetMouseCapture(false);
    if (mouseButton_ != cbNone) buttons_[mouseButton_].Down = false;
}

void TcxCustomCalculator::MouseMove(TShiftState shift, int x, int y) {
    Derive::MouseMove(shift, x, y);
    if (tracking_) {
        TrackMouse(x, y);
        return;
    }
    if (!GetPainterClass()->ButtonHotTracks() || !Enabled() || !IsDragAndDropIdle()) return;
    const std::uint8_t k = ButtonAt(x, y);
    if (k == hotButton_) return;
    const std::uint8_t old = hotButton_;
    hotButton_ = k;
    if (old != cbNone && !buttons_[old].Grayed) InvalidateButton(old);
    if (k != cbNone && !buttons_[k].Grayed) InvalidateButton(k);
}

void TcxCustomCalculator::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    Derive::MouseUp(button, shift, x, y);
    const std::uint8_t k = mouseButton_;
    // Has to be read before StopMouseTracking, which clears Down. A release off the button thus
    // processes nothing.
    const bool wasDown = k != cbNone && buttons_[k].Down;
    StopMouseTracking();
    if (wasDown && button == mbLeft) ProcessButton(k);
    mouseButton_ = cbNone;
}

void TcxCustomCalculator::FireMouseLeave(TControl* control) {
    Derive::FireMouseLeave(control);
    if (hotButton_ != cbNone && !buttons_[hotButton_].Grayed) InvalidateButton(hotButton_);
    hotButton_ = cbNone;
}

void TcxCustomCalculator::FocusChanged() {
    Derive::FocusChanged();
    InvalidateButton(cbEqual);
}

// Keyboard.

void TcxCustomCalculator::PressKeyButton(std::uint8_t kind) {
    keyButton_ = kind;
    buttons_[kind].Down = true;
    InvalidateButton(kind);
    // Paints the pressed look at once, before the button's work is done.
    if (HandleAllocated()) UpdateWindow(WindowHandle());
    // Back is left to KeyPress, which handles it for each character received.
    if (kind != cbBack) ProcessButton(kind);
}

void TcxCustomCalculator::ReleaseKeyButton() {
    if (keyButton_ == cbNone) return;
    buttons_[keyButton_].Down = false;
    InvalidateButton(keyButton_);
    keyButton_ = cbNone;
    if (HandleAllocated()) UpdateWindow(WindowHandle());
}

void TcxCustomCalculator::KeyToButtonChanged(std::uint8_t kind) {
    // A held key repeats its message, but the same kind is ignored until KeyUp releases it, so
    // holding 5 enters one digit.
    if (kind == cbNone || kind == keyButton_) return;
    ReleaseKeyButton();
    PressKeyButton(kind);
}

void TcxCustomCalculator::KeyDown(std::uint16_t& key, TShiftState shift) {
    Derive::KeyDown(key, shift);
    KeyToButtonChanged(cxCalcKeyToButton(key, shift));
}

void TcxCustomCalculator::KeyPress(char16_t& key) {
    Derive::KeyPress(key);
    if (key == 22) {
        PasteNumberFromClipboard();
    } else if (key == 3) {
        CopyDisplayToClipboard();
    }
    KeyToButtonChanged(cxCalcCharToButton(key));
    // Runs even when KeyToButtonChanged ignored the repeat, so holding Backspace goes on deleting.
    if (keyButton_ == cbBack) ProcessButton(cbBack);
}

void TcxCustomCalculator::KeyUp(std::uint16_t& key, TShiftState shift) {
    Derive::KeyUp(key, shift);
    ReleaseKeyButton();
}

// Processing.

void TcxCustomCalculator::Beep() {
    if (beepOnError_) MessageBeep(0);
}

void TcxCustomCalculator::ShowError() {
    status_ = csError;
    StoreDisplayText(foundation::ResolveResString(scxSCalcError));
    Beep();
}

void TcxCustomCalculator::ShowResult(long double value) {
    // Infinity fails the magnitude test as well, so overflow and NaN both end in the error state.
    if (std::isnan(value) || std::fabs(value) > kMaxMagnitude) {
        ShowError();
        return;
    }
    if (value != 0 && std::fabs(value) < kMinMagnitude) value = 0;
    SetDisplayValue(value);
}

void TcxCustomCalculator::BeginNumber() {
    // Only the first key of a new number replaces the old result by 0; later keys find csEntering
    // and add to the text.
    if (status_ != csNewNumber) return;
    status_ = csEntering;
    StoreDisplayText("0");
}

void TcxCustomCalculator::ClearEntry() {
    status_ = csNewNumber;
    SetDisplayValue(0);
    // With cbEqual stored, the next operator has nothing to apply. The memory is not touched.
    lastOperation_ = cbEqual;
}

long double TcxCustomCalculator::GetDisplayValue() {
    // The display holds the error message here, which would not parse. Other text that is no
    // number makes StrToFloat throw EConvertError, which ProcessButton turns into the error state.
    if (status_ == csError) return 0;
    std::string text = Trim(FetchDisplayText());
    if (text.empty()) text = "0";
    cxRemoveThousandSeparators(text);
    return StrToFloat(text);
}

void TcxCustomCalculator::SetDisplayValue(long double value) {
    const int digits = precision_ < 2 ? 2 : precision_;
    const std::string text = FloatToStrF(static_cast<double>(value), TFloatFormat::ffGeneral, digits, 0);
    // An unchanged text raises no OnTextChanged.
    if (text == FetchDisplayText()) return;
    StoreDisplayText(text);
    if (OnTextChanged) OnTextChanged(this);
}

void TcxCustomCalculator::CopyDisplayToClipboard() {
    CopyTextToClipboard(HandleAllocated() ? WindowHandle() : nullptr, FetchDisplayText());
}

void TcxCustomCalculator::PasteNumberFromClipboard() {
    std::string text;
    if (!IsClipboardFormatAvailable(CF_TEXT) && !IsClipboardFormatAvailable(CF_UNICODETEXT)) return;
    if (!GetClipboardText(&text)) return;
    const std::string& currency = FormatSettings().CurrencyString;
    if (!currency.empty())
        for (std::size_t at = text.find(currency); at != std::string::npos; at = text.find(currency, at))
            text.erase(at, currency.size());
    cxRemoveThousandSeparators(text);
    text = Trim(text);
    double value = 0;
    if (text.empty() || !TryStrToFloat(text, value)) {
        Beep();
        return;
    }
    SetDisplayValue(value);
    // The pasted number counts as entered, so a pending operator will take it as its right side.
    // This also ends an error state.
    status_ = csEntering;
}

void TcxCustomCalculator::ProcessButton(std::uint8_t kind) {
    if (OnBeforeButton) OnBeforeButton(this, kind);
    if (kind >= cxCalcButtonCount) return;
    // After an error only CE and C get through; the others show the error again, with its beep.
    if (status_ == csError && kind != cbCancelEntry && kind != cbClear) {
        ShowError();
        return;
    }
    const std::string before = FetchDisplayText();
    // Each way out of the try block must reach one matching LockChange(false, ...), which is told
    // whether the text now differs from the one before the button.
    LockChange(true, true);
    try {
        DoButton(kind);
    } catch (const EConvertError&) {
        ShowError();
    } catch (...) {
        LockChange(false, FetchDisplayText() != before);
        throw;
    }
    LockChange(false, FetchDisplayText() != before);
}

void TcxCustomCalculator::DoButton(std::uint8_t k) {
    auto notError = [this] {
        if (status_ >= csError) return false;
        // Ends the current entry, so the next digit starts a new number.
        status_ = csNewNumber;
        return true;
    };
    switch (k) {
        case cbBack: {
            BeginNumber();
            std::string text = FetchDisplayText();
            // The last digit leaves "0" instead of an empty text or a bare minus: "7" and "-7"
            // both become "0".
            if (text.size() == 1 || (text.size() == 2 && text[0] == '-')) {
                text = "0";
            } else if (!text.empty()) {
                // Steps back over UTF-8 continuation bytes so that a character of several bytes
                // goes as a whole.
                std::size_t cut = text.size() - 1;
                while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
                text.erase(cut);
            }
            StoreDisplayText(text);
            break;
        }
        case cbCancelEntry:
        case cbClear: ClearEntry(); break;
        case cbMC:
            memory_ = 0;
            UpdateMemoryButtons();
            InvalidateMemoryButtons();
            break;
        case cbMR:
            if (notError()) {
                // notError has just set csNewNumber, so this moves to csEntering and the recalled
                // number can serve as the right side of a pending operator.
                BeginNumber();
                ShowResult(memory_);
            }
            break;
        case cbMS:
        case cbMP:
            if (notError()) {
                const long double v = GetDisplayValue();
                memory_ = k == cbMS ? v : memory_ + v;
                UpdateMemoryButtons();
                InvalidateMemoryButtons();
            }
            break;
        case cbSign: SetDisplayValue(-GetDisplayValue()); break;
        case cbDecimal: {
            BeginNumber();
            const std::string text = FetchDisplayText();
            const char separator = FormatSettings().DecimalSeparator;
            if (text.find(separator) == std::string::npos) StoreDisplayText(text + separator);
            break;
        }
        case cbSqrt:
        case cbRev:
            if (notError()) {
                // Keeps the result usable as the right side: 9 + sqrt shows 3, and = then gives
                // 12. Without a pending operator the result is final and the next digit replaces
                // it.
                if (IsOperator(lastOperation_)) status_ = csEntering;
                const long double v = GetDisplayValue();
                if (k == cbSqrt) {
                    if (v >= 0) ShowResult(std::sqrt(v));
                    else ShowError();
                } else {
                    if (v != 0) ShowResult(1 / v);
                    else ShowError();
                }
            }
            break;
        default:
            if (k >= cbNum0 && k <= cbNum9) {
                BeginNumber();
                std::string text = FetchDisplayText();
                // Drops the leading zero, so typing 5 on "0" gives "5" and not "05".
                if (text == "0") text.clear();
                const std::size_t minus = text.find('-');
                // The limit counts characters, the decimal separator among them, and allows extra
                // room for a minus sign: at precision 15, "-" raises it to 16.
                const std::size_t limit =
                    static_cast<std::size_t>(precision_ < 2 ? 2 : precision_) + (minus == std::string::npos ? 0 : minus + 1);
                if (text.size() < limit) StoreDisplayText(text + static_cast<char>('0' + (k - cbNum0)));
                else Beep();
                break;
            }
            // Applies the pending operator only if a right side was entered. Pressing + and then *
            // just replaces the operator, and a repeated = changes nothing. Evaluation runs left
            // to right: 2 + 3 * 4 = gives 20.
            if (status_ == csEntering) {
                status_ = csNewNumber;
                long double w = GetDisplayValue();
                if (k == cbPercent) {
                    // After * or / the entry becomes a fraction; after + or - it becomes that
                    // share of the left side. So 200 + 10 % takes 20 and shows 220, and 200 * 10 %
                    // shows 20.
                    if (lastOperation_ == cbDiv || lastOperation_ == cbMul) w = w / 100;
                    else if (lastOperation_ == cbSub || lastOperation_ == cbAdd) w = operand_ * w / 100;
                }
                switch (lastOperation_) {
                    case cbDiv:
                        if (w == 0) ShowError();
                        else ShowResult(operand_ / w);
                        break;
                    case cbMul: ShowResult(operand_ * w); break;
                    case cbSub: ShowResult(operand_ - w); break;
                    case cbAdd: ShowResult(operand_ + w); break;
                    default: break;
                }
            }
            lastOperation_ = k;
            // Read back from the display, so the next step works with the number as shown, rounded
            // to the precision. After an error it is 0.
            operand_ = GetDisplayValue();
            if ((k == cbPercent || k == cbEqual) && OnCalculated) OnCalculated(this);
            break;
    }
}

}  // namespace editors
