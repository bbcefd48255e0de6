// The spin edit control: stepping by keys, wheel and held buttons with
// their repeat, the value behind the text, and the spin buttons it places
// and draws itself.
#include "ui/editors_ext/spin_edit.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/data/values/variants.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_data_binding.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/inner_text_edit.h"
#include "ui/editors/paint_utils.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors {

using namespace platform;

namespace {

// Milliseconds. A button held for one second steps at once, again at 400 and then every 100, so
// about 8 steps in all. The longer first wait keeps a simple click from stepping twice.
constexpr unsigned kFirstRepeatDelay = 400;
constexpr unsigned kRepeatInterval = 100;

// The arrow of a spin button: kinds 0 and 2 point down or left, 1 and 3 up
// or right.
int ArrowDirection(int kind, TcxSpinEditButtonsPosition position) {
    const bool up = kind == skIncrement || kind == skLargeIncrement;
    if (position == sbpVert) {
        // Only the small steps are stacked when the buttons are vertical, so only they get arrows
        // 0 and 1, up and down. The large-step buttons stand beside the column and fall through to
        // the sideways arrows 2 and 3.
        if (kind == skIncrement) return 0;
        if (kind == skDecrement) return 1;
    }
    return up ? 3 : 2;
}

}  // namespace

// --- view ---------------------------------------------------------------------------------

void TcxSpinEditViewData::CalculateLayout(foundation::TcxCanvas* canvas, const TRect& bounds, TPoint p,
                                          bool leftButtonHeld, TcxCustomEditViewInfo* baseViewInfo,
                                          bool isMouseEvent) {
    // The base layout comes first because the rest corrects its result: it reads the rectangles
    // and the disabled states set there, then places the spin buttons afresh.
    TcxCustomTextEditViewData::CalculateLayout(canvas, bounds, p, leftButtonHeld, baseViewInfo, isMouseEvent);
    auto* info = dynamic_cast<TcxSpinEditViewInfo*>(baseViewInfo);
    auto* props = dynamic_cast<TcxCustomSpinEditProperties*>(Properties);
    if (!info || !props || info->Buttons.empty()) return;
    const TcxSpinEditButtonsPosition position = props->SpinButtons()->Position();
    info->ButtonsPosition = position;
    // The content: the text area and every button, inside the border.
    TRect content = info->ClientRect;
    // Adding the buttons back undoes the room the base layout took for them, so the spin buttons
    // are cut from the whole width.
    for (const auto& b : info->Buttons) UnionRect(&content, &content, &b->Bounds);
    const int height = content.Bottom - content.Top;
    // Widths follow the height; measuring lays out in a probe as tall as
    // half the integer range, so they are worked out wide and no button
    // reaches past the other side of the content.
    const std::int64_t room = std::max(0, content.Right - content.Left);
    // A height of 19 gives 19 * 2 / 3 + 3 = 15; heights up to 16 give the minimum of 13. The sums
    // need 64 bits: a height of 1073741823 gives 715827885, and three times that no longer fits an
    // int.
    const std::int64_t derived = std::max<std::int64_t>(13, std::int64_t{height} * 2 / 3 + 3);
    const int width = static_cast<int>(std::min(derived, room));
    // Large-step buttons are half as wide again, 22 for a width of 15.
    const int fastWidth = static_cast<int>(std::min(derived * 3 / 2, room));
    const bool fast = info->Buttons.size() >= 4;
    TRect r[4]{};
    int left = content.Left, right = content.Right;
    // Cuts a full-height strip off the right end and moves that end inwards. When less than w is
    // left the strip takes what there is, down to an empty rectangle, so buttons never overlap.
    auto takeRight = [&](int w) {
        const int edge = std::max(right - w, left);
        const TRect b{edge, content.Top, right, content.Bottom};
        right = edge;
        return b;
    };
    auto takeLeft = [&](int w) {
        const int edge = std::min(left + w, right);
        const TRect b{left, content.Top, edge, content.Bottom};
        left = edge;
        return b;
    };
    switch (position) {
        case sbpHorzRight:
            // The order of the cuts is the order on screen from the right. With content from 0 to
            // 100 and a height of 19, the large increment gets 78 to 100, increment 63 to 78,
            // decrement 48 to 63, large decrement 26 to 48, and the text keeps 0 to 26.
            if (fast) r[skLargeIncrement] = takeRight(fastWidth);
            r[skIncrement] = takeRight(width);
            r[skDecrement] = takeRight(width);
            if (fast) r[skLargeDecrement] = takeRight(fastWidth);
            break;
        case sbpVert: {
            if (fast) r[skLargeIncrement] = takeRight(fastWidth);
            const TRect column = takeRight(width);
            // An odd height gives the spare pixel to the lower button: 19 splits into 9 and 10.
            const int middle = column.Top + height / 2;
            r[skIncrement] = {column.Left, column.Top, column.Right, middle};
            r[skDecrement] = {column.Left, middle, column.Right, column.Bottom};
            if (fast) r[skLargeDecrement] = takeRight(fastWidth);
            break;
        }
        case sbpHorzLeftRight:
            // The large steps are cut first on each side, which puts them at the outer edges and
            // the small steps next to the text.
            if (fast) r[skLargeIncrement] = takeRight(fastWidth);
            r[skIncrement] = takeRight(width);
            if (fast) r[skLargeDecrement] = takeLeft(fastWidth);
            r[skDecrement] = takeLeft(width);
            break;
    }
    const std::size_t count = std::min<std::size_t>(info->Buttons.size(), 4);
    // The index is both the place in Buttons and the step kind, so the first four buttons have to
    // stay in the order of the sk constants. Without large steps their entries in r stay empty.
    for (std::size_t i = 0; i < count; ++i) {
        TcxEditButtonViewInfo& b = *info->Buttons[i];
        b.Bounds = b.VisibleBounds = r[i];
        b.LeftAlignment = position == sbpHorzLeftRight && (i == skDecrement || i == skLargeDecrement);
        if (b.State == ebsDisabled) continue;
        // The button has moved, so whether the pointer is over it must be worked out again from
        // the new bounds. A disabled button was skipped above and keeps its state.
        const bool over = PtInRect(&b.Bounds, p);
        // A button held by a key shows pressed wherever the pointer is; ButtonPressedByCode is -1
        // when there is none and so matches no index.
        if (ButtonPressedByCode == static_cast<int>(i) || (over && leftButtonHeld && MayShowPress(static_cast<int>(i))))
            b.State = ebsPressed;
        else
            b.State = over ? ebsSelected : ebsNormal;
    }
    info->ClientRect.Left = left;
    info->ClientRect.Right = right;
    // Leaves two pixels between the text and the buttons. Taking the larger left and smaller right
    // can only narrow the text area, so margins set by the base layout survive.
    info->TextRect.Left = std::max(info->TextRect.Left, left + 2);
    info->TextRect.Right = std::min(info->TextRect.Right, right - 2);
    info->ArrowSize = cxArrowSize({width - 4, std::max(height / 2 - 2, 4)}, 0);
}

void TcxSpinEditViewInfo::DrawEditButton(foundation::TcxCanvas* canvas, int index) {
    TcxCustomTextEditViewInfo::DrawEditButton(canvas, index);
    const TcxEditButtonViewInfo& b = *Buttons[index];
    // A button squeezed to nothing gets no arrow, and neither does one past the four step kinds;
    // the base class has already drawn those.
    if (IsRectEmpty(&b.VisibleBounds) || index > skLargeIncrement) return;
    const int direction = ArrowDirection(index, ButtonsPosition);
    // The arrow's base runs across the button, its height along it, both
    // kept inside the face; odd bases give a pointed tip.
    const int across = direction < 2 ? b.Bounds.Right - b.Bounds.Left : b.Bounds.Bottom - b.Bounds.Top;
    const int along = direction < 2 ? b.Bounds.Bottom - b.Bounds.Top : b.Bounds.Right - b.Bounds.Left;
    // Keeps three pixels free at each end of the base and four along the arrow. A button 15 wide
    // and 9 high gives min(9, 9) = 9, so the arrow is 9 wide and 9 / 2 + 1 = 5 high.
    int base = std::min(across - 6, 2 * (along - 4) - 1);
    if (base % 2 == 0) --base;
    // On a tiny button the sums above can go below zero; three is the smallest base that still
    // makes an arrow, two pixels high.
    base = std::max(base, 3);
    const TSize size = direction < 2 ? TSize{base, base / 2 + 1} : TSize{base / 2 + 1, base};
    const TColor color = b.State == ebsDisabled ? clBtnShadow : clBtnText;
    const bool pressed = b.State == ebsPressed;
    const bool doubled = index == skLargeDecrement || index == skLargeIncrement;
    const int lines = (direction < 2 ? size.cy : size.cx) - 1;
    if (!doubled) {
        cxDrawArrowTriangle(canvas, size, b.Bounds, color, pressed, lines, direction);
        return;
    }
    // A fast button shows two arrows side by side in its direction.
    const int w = direction < 2 ? size.cy : size.cx;
    TRect first = b.Bounds, second = b.Bounds;
    const int centre = (b.Bounds.Left + b.Bounds.Right) / 2;
    // Each arrow gets half the face plus a quarter of its own length, which draws the pair closer
    // together. On a face from 0 to 22 with arrows 7 long, the halves are 0 to 12 and 10 to 22.
    first.Right = centre + w / 4;
    second.Left = centre - w / 4;
    cxDrawArrowTriangle(canvas, size, first, color, pressed, lines, direction);
    cxDrawArrowTriangle(canvas, size, second, color, pressed, lines, direction);
}

// --- editor -------------------------------------------------------------------------------

TcxCustomSpinEdit::TcxCustomSpinEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    UseProperties(std::make_unique<TcxCustomSpinEditProperties>(this));
    currentValue_ = Variant(0);
    SetEditValue(Variant(0));
}

// The timer goes first, so that no repeat step can arrive while the rest of the editor is being
// taken down.
TcxCustomSpinEdit::~TcxCustomSpinEdit() { timer_.reset(); }

TcxCustomSpinEditProperties* TcxCustomSpinEdit::Properties() const {
    return static_cast<TcxCustomSpinEditProperties*>(TcxCustomMaskEdit::Properties());
}

// These may belong to a repository item and not to the editor. The cast is unchecked, so whatever
// supplies them must be a spin properties class.
TcxCustomSpinEditProperties* TcxCustomSpinEdit::ActiveProperties() const {
    return static_cast<TcxCustomSpinEditProperties*>(TcxCustomMaskEdit::ActiveProperties());
}

// With focus, the answer comes from the typed text or from the value behind it; without focus,
// from the edit value. Whatever is not a number becomes zero brought into the allowed range.
Variant TcxCustomSpinEdit::Value() {
    TcxCustomSpinEditProperties* props = ActiveProperties();
    const Variant zero = props->ClampToRange(Variant(0));
    Variant result;
    if (Focused()) {
        if (userEdited_) {
            std::string errorText;
            // Asks for no exception, since reading the value must not fail on half-typed text.
            // Text that cannot be read gives currentValue_, and blank text may give null, which
            // becomes zero below.
            TextToEditValue(DisplayText(), false, result, errorText);
        } else {
            result = currentValue_;
        }
        if (!result.IsNumeric()) result = zero;
    } else {
        const Variant& v = EditValue();
        if (v.IsNumeric()) {
            result = v;
        } else if (v.IsStr() && !v.ToString().empty()) {
            if (!props->TextToValue(v.ToString(), result)) result = zero;
        } else {
            result = zero;
        }
    }
    return props->CastToValueType(result);
}

void TcxCustomSpinEdit::SetValue(const Variant& value) {
    if (!value.IsNumeric()) return;
    Variant checked = value;
    // The check takes its argument by reference, so it works on a copy, and that copy is what gets
    // stored. A refused value is dropped without an error.
    if (!ActiveProperties()->IsEditValueValid(checked, Focused())) return;
    InternalSetEditValue(checked);
}

double TcxCustomSpinEdit::IncrementFor(int kind) {
    return ActiveProperties()->RoundToValueType(ActiveProperties()->GetIncrement(kind));
}

std::string TcxCustomSpinEdit::ValueToText(const Variant& value) {
    std::string text;
    ActiveProperties()->ConvertValueToText(value, Focused(), text);
    return text;
}

// Tries the built-in parser, then the handlers, then falls back to the last good value. It returns
// false on that fallback, so callers can tell it from text that was really read.
bool TcxCustomSpinEdit::TextToEditValue(const std::string& text, bool raise, Variant& value,
                                        std::string& errorText) {
    TcxCustomSpinEditProperties* props = ActiveProperties();
    if (text.empty()) {
        IcxEditDefaultValuesProvider* provider = props->DefaultValuesProvider();
        // Blank text counts as valid. It is null unless the data side asks for zero in place of
        // blanks.
        value = provider && provider->ReplacesBlankWithZero() ? props->ClampToRange(Variant(0)) : Variant::Null();
        return true;
    }
    bool ok = props->TextToValue(text, value);
    TcxCustomSpinEditProperties* own = Properties();
    if (!ok && (props->HasGetValueHandler() || own->HasGetValueHandler())) {
        bool error = false;
        try {
            // The editor's own handler first, then the one of the repository
            // item that supplies the properties.
            if (own->HasGetValueHandler()) own->OnGetValue(this, text, value, errorText, error);
            // The check against own keeps one handler from running twice when the editor uses its
            // own properties. The second handler receives the value and error as the first left
            // them.
            if (RepositoryItem() && props != own && props->HasGetValueHandler())
                props->OnGetValue(this, text, value, errorText, error);
        } catch (const Exception& e) {
            if (raise) throw;
            errorText = e.Message();
            error = true;
        }
        ok = !error && value.IsNumeric();
    }
    if (!ok) {
        if (errorText.empty()) errorText = foundation::ResolveResString(cxSSpinEditInvalidNumericValue);
        if (!props->ExceptionOnInvalidInput()) errorText.clear();
        // Both the caller and the setting must ask for the exception. With the setting off, bad
        // text quietly turns back into the previous value.
        if (raise && props->ExceptionOnInvalidInput()) throw EcxEditError(errorText);
        value = currentValue_;
    }
    value = props->CastToValueType(value);
    return ok;
}

void TcxCustomSpinEdit::DisplayToEditValue(const Variant& displayValue, Variant& editValue) {
    std::string errorText;
    const std::string text = displayValue.IsNull() || displayValue.IsEmpty() ? std::string() : displayValue.ToString();
    TextToEditValue(text, true, editValue, errorText);
}

// Wider than the check in Spin: with data access but no right to post, a key still shows its
// button pressed while the value stays.
bool TcxCustomSpinEdit::CanStep() { return DataBinding()->HasDataAccess() || CanPostValue(); }

bool TcxCustomSpinEdit::Spin(int kind) {
    TcxCustomSpinEditProperties* props = ActiveProperties();
    bool changed = false;
    LockInnerChange(true);
    try {
        Variant next;
        if (CanPostValue() && props->ComputeSpinValue(Value(), kind, next)) {
            const std::string old = DisplayText();
            const std::string text = ValueToText(next);
            // Keeps the exact number beside the text. With userEdited_ off, Value() and DoValidate
            // use it and do not read the text back, so digits that the display format rounds away
            // are not lost from step to step.
            currentValue_ = next;
            userEdited_ = false;
            DataBinding()->SetDisplayValue(Variant(text));
            if (text != old) {
                changed = true;
                SetEditModified(true);
                // Puts the caret at the end. Selections count UTF-16 units while the text is
                // UTF-8, so the length has to be converted: a euro sign is three bytes but one
                // unit.
                SetSelection(static_cast<int>(Utf8ToUtf16(DisplayText()).size()), 0);
                if (props->ImmediatePost()) ValidateAndPost(false);
            }
        }
    } catch (...) {
        // The lock has to come off on this way out too, or the editor would stay deaf to later
        // changes of its inner text.
        LockInnerChange(false);
        throw;
    }
    LockInnerChange(false);
    Invalidate();
    return changed;
}

void TcxCustomSpinEdit::PressSpinButton(int kind) {
    // A step key that is held down wins over the mouse. keyboardButton_ stores the kind plus one,
    // so zero means none, while mouseButton_ stores the kind itself and uses -1.
    if (keyboardButton_ != 0 || kind < 0 || kind > skLargeIncrement) return;
    mouseButton_ = kind;
    Spin(kind);
    StartRepeatTimer();
}

void TcxCustomSpinEdit::StartRepeatTimer() {
    if (ActiveProperties()->ReadOnly() || !CanStep()) return;
    timer_ = std::make_unique<foundation::TcxTimer>();
    timer_->SetInterval(kFirstRepeatDelay);
    timer_->SetOnTimer(TNotifyEvent(this, &TcxCustomSpinEdit::RepeatTimerFired));
    timer_->SetEnabled(true);
}

void TcxCustomSpinEdit::RepeatTimerFired(TObject*) {
    if (!timer_) return;
    // The first tick comes after the long delay and shortens the interval for the ones that
    // follow.
    if (timer_->Interval() != kRepeatInterval) timer_->SetInterval(kRepeatInterval);
    if (mouseButton_ >= 0) Spin(mouseButton_);
}

void TcxCustomSpinEdit::StopSpinning() {
    timer_.reset();
    // Noted before the fields are cleared, since afterwards nothing tells whether a button was
    // drawn as held.
    const bool redraw = keyboardButton_ != 0 || mouseButton_ >= 0;
    keyboardButton_ = 0;
    mouseButton_ = -1;
    if (MouseCapture()) SetMouseCapture(false);
    if (redraw && HandleAllocated()) UpdateButtons();
}

// --- keys, wheel and mouse -----------------------------------------------------------

bool TcxCustomSpinEdit::IsValidChar(char16_t ch) {
    TcxCustomSpinEditProperties* props = ActiveProperties();
    // A handler may understand any notation, so no character can be ruled out beforehand.
    if (props->CanEdit() && props->HasGetValueHandler()) return true;
    if (!props->CanEdit() && (ch == 8 || ch >= 32)) return false;
    if (ch < 32) return true;
    const char16_t separator = static_cast<char16_t>(FormatSettings().DecimalSeparator);
    if (props->ValueType() == vtFloat) {
        if (foundation::IsNumberInputChar(ch, 2, separator)) return true;
    } else if (foundation::IsNumberInputChar(ch, 0, separator) || ch == u'e' || ch == u'E') {
        return true;
    }
    return ch < 256 && props->AcceptedChars().test(ch);
}

void TcxCustomSpinEdit::HandleKeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomSpinEditProperties* props = ActiveProperties();
    int kind = -1;
    switch (key) {
        case VK_UP: kind = skIncrement; break;
        case VK_DOWN: kind = skDecrement; break;
        case VK_PRIOR: kind = skLargeIncrement; break;
        case VK_NEXT: kind = skLargeDecrement; break;
        default: break;
    }
    // With UseCtrlIncrement on, these keys step only together with Ctrl and otherwise go on to
    // normal handling.
    if (kind >= 0 && (!props->UseCtrlIncrement() || (shift & ssCtrl))) {
        if (CanStep()) {
            Spin(kind);
            keyboardButton_ = kind + 1;
            if (MouseCapture()) SetMouseCapture(false);
            UpdateButtons();
        }
        // The key is used up even when stepping is not possible, so it does not move the caret or
        // the grid row instead.
        key = 0;
        return;
    }
    if (key != VK_ESCAPE) {
        StopSpinning();
        typing_ = true;
    }
    // Without editing, the key handler still sees the key, but it is cleared afterwards so that
    // the text cannot change.
    if (!props->CanEdit() && IsEditingKey(key, shift)) {
        if (OnKeyDown) OnKeyDown(this, key, shift);
        key = 0;
        return;
    }
    TcxCustomMaskEdit::HandleKeyDown(key, shift);
}

void TcxCustomSpinEdit::HandleKeyPress(char16_t& key) {
    // Either mark gives the separator of the current locale, so with a comma locale typing 1.5
    // enters 1,5. This has to precede the check, which knows only that separator.
    if (key == u'.' || key == u',') key = static_cast<char16_t>(FormatSettings().DecimalSeparator);
    if ((key >= 32 || key == 8) && !IsValidChar(key)) {
        key = 0;
        MessageBeep(0);
        return;
    }
    if (key != 0) typing_ = true;
    TcxCustomMaskEdit::HandleKeyPress(key);
}

void TcxCustomSpinEdit::HandleKeyUp(std::uint16_t& key, TShiftState shift) {
    typing_ = false;
    if (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT) StopSpinning();
    TcxCustomMaskEdit::HandleKeyUp(key, shift);
}

bool TcxCustomSpinEdit::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TcxCustomEdit::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    // In a cell the wheel is left to the container unless the setting or Ctrl gives it to the
    // editor. Past this line the event is used up, and one event makes one step whatever its
    // delta.
    if (IsEditInplace() && !ActiveProperties()->UseMouseWheel() && !(shift & ssCtrl)) return false;
    if (CanStep()) Spin(wheelDelta < 0 ? skDecrement : skIncrement);
    return true;
}

int TcxCustomSpinEdit::SpinButtonAt(TPoint p) {
    const int v = ButtonAtPoint(p);
    if (v < 0) return -1;
    const int index = CurrentViewInfo()->Buttons[v]->Index;
    return index <= skLargeIncrement ? index : -1;
}

void TcxCustomSpinEdit::InitializeViewData(TcxCustomEditViewData& viewData) {
    TcxCustomMaskEdit::InitializeViewData(viewData);
    viewData.ButtonPressedByCode = keyboardButton_ - 1;
}

void TcxCustomSpinEdit::ButtonDown(int buttonIndex) {
    TcxCustomMaskEdit::ButtonDown(buttonIndex);
    PressSpinButton(buttonIndex);
}

void TcxCustomSpinEdit::ButtonUp(int buttonIndex) {
    TcxCustomMaskEdit::ButtonUp(buttonIndex);
    StopSpinning();
}

void TcxCustomSpinEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    TcxCustomMaskEdit::MouseDown(button, shift, x, y);
    // The base call can run handlers that destroy the editor, so the token is checked before any
    // member is touched.
    if (!alive.expired() && (button != mbLeft || PressedButtonIndex() < 0)) StopSpinning();
}

void TcxCustomSpinEdit::MouseMove(TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    TcxCustomMaskEdit::MouseMove(shift, x, y);
    // Moved off the button it holds, a press spins no more.
    if (!alive.expired() && mouseButton_ >= 0 && CurrentViewInfo()->PressedButton < 0) StopSpinning();
}

void TcxCustomSpinEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    StopSpinning();
    TcxCustomMaskEdit::MouseUp(button, shift, x, y);
}

void TcxCustomSpinEdit::FocusChanged() {
    StopSpinning();
    TcxCustomMaskEdit::FocusChanged();
}

void TcxCustomSpinEdit::PropertiesChanged(TObject* sender) {
    // The button count has to be right before the base class reacts to the change and lays the
    // editor out again.
    ActiveProperties()->UpdateButtonCount();
    TcxCustomMaskEdit::PropertiesChanged(sender);
    if (!DataBinding()->CanLeave()) SetRangeLimits();
}

void TcxCustomSpinEdit::SetRangeLimits() {
    TcxCustomSpinEditProperties* props = ActiveProperties();
    const Variant v = Value();
    if (v.ToDouble() < props->RangeMinValue().ToDouble())
        SetValue(props->RangeMinValue());
    else if (v.ToDouble() > props->RangeMaxValue().ToDouble())
        SetValue(props->RangeMaxValue());
}

void TcxCustomSpinEdit::InnerChanged() {
    // Set only between a key going down and coming up, typing_ separates what the user types from
    // text the program puts in.
    if (typing_) userEdited_ = true;
    TcxCustomMaskEdit::InnerChanged();
}

void TcxCustomSpinEdit::UpdateDisplay() {
    TcxCustomSpinEditProperties* props = ActiveProperties();
    Variant value = EditValue();
    // Taken before the base class refreshes the text, this makes the edit value the new value
    // behind it and drops anything typed. An invalid edit value becomes zero within the range.
    currentValue_ = props->IsEditValueValid(value, Focused()) ? props->ConvertToValueType(value)
                                                               : props->ClampToRange(Variant(0));
    userEdited_ = false;
    TcxCustomMaskEdit::UpdateDisplay();
}

void TcxCustomSpinEdit::DoValidate(Variant& displayValue, std::string& errorText, bool& error) {
    TcxCustomSpinEditProperties* props = ActiveProperties();
    Variant value;
    if (userEdited_) {
        const std::string text = displayValue.IsNull() || displayValue.IsEmpty() ? std::string() : displayValue.ToString();
        if (!TextToEditValue(text, false, value, errorText) && props->ExceptionOnInvalidInput()) error = true;
    } else {
        value = currentValue_;
    }
    if (!error) {
        if (!value.IsNumeric()) value = props->CastToValueType(props->ClampToRange(Variant(0)));
        const Variant min = props->RangeMinValue(), max = props->RangeMaxValue();
        // Whole numbers are compared as 64-bit integers because a double cannot hold them all
        // exactly above 2 to the power 53.
        const bool below = props->ValueType() == vtInt ? value.ToInt64() < min.ToInt64() : value.ToDouble() < min.ToDouble();
        const bool above = props->ValueType() == vtInt ? value.ToInt64() > max.ToInt64() : value.ToDouble() > max.ToDouble();
        if (props->ExceptionOnInvalidInput() && (below || above)) {
            error = true;
            errorText = foundation::ResolveResString(cxSEditValueOutOfBounds);
        } else {
            // With exceptions off, the value is pulled to the nearest limit: 150 typed against a
            // maximum of 100 becomes 100, and the display text is rewritten to match.
            if (below) value = min;
            if (above) value = max;
            displayValue = Variant(ValueToText(value));
        }
    }
    TcxCustomMaskEdit::DoValidate(displayValue, errorText, error);
}

TcxSpinEdit::TcxSpinEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // Replaces the properties installed by the base constructor, which the cast in Properties()
    // below depends on.
    UseProperties(std::make_unique<TcxSpinEditProperties>(this));
}

TcxSpinEditProperties* TcxSpinEdit::Properties() const {
    return static_cast<TcxSpinEditProperties*>(TcxCustomSpinEdit::Properties());
}

}  // namespace editors
