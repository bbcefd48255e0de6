// The time edit control: stepping by item with the AM/PM toggle, typing
// corrections, the date part kept, its filter helper and registration.
#include "ui/editors_ext/time_edit.h"

#include <cmath>

#include "platform/base/codepage.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/units.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "ui/data/values/variants.h"
#include "ui/editors/edit_data_binding.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/filter_edit_helper.h"
#include "ui/editors/edit_properties.h"
#include "ui/foundation/controls/timers.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/core/resource_strings.h"

namespace editors {

using namespace platform;

namespace {

// Lets a user edit a time of day in a masked field while the day the value belongs to stays
// untouched. Assigning a value splits off its whole days into datePart_, and SetTime and
// DisplayToEditValue join that part with the edited time again. Arrow keys, the mouse wheel and
// held buttons all end in Spin, which turns the text into seconds, adds the increment of the item
// under the caret and writes the text back. While the edit has focus the text is the source of the
// time, otherwise the edit value is.
constexpr unsigned kTimeRepeatDelay = 400;
constexpr unsigned kTimeRepeatInterval = 100;
constexpr int kSecondsPerDay = 86400;
constexpr int kHalfDay = 43200;

// A TDateTime before day zero counts its time away from zero, so day -2 at 06:00 is -2.25, not
// -1.75. Day zero takes the positive sign.
double SignOfDatePart(double value) { return value < 0 ? -1.0 : 1.0; }

std::unique_ptr<TcxTimeEditFormatListener>& FormatListener() {
    static std::unique_ptr<TcxTimeEditFormatListener> listener;
    return listener;
}

}  // namespace

TcxCustomTimeEdit::TcxCustomTimeEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    UseProperties(std::make_unique<TcxCustomTimeEditProperties>(this));
    SetEditValue(Variant::FromDate(0));
}

TcxCustomTimeEdit::~TcxCustomTimeEdit() { repeat_.reset(); }

TcxCustomTimeEditProperties* TcxCustomTimeEdit::Properties() const {
    return static_cast<TcxCustomTimeEditProperties*>(TcxCustomSpinEdit::Properties());
}

TcxCustomTimeEditProperties* TcxCustomTimeEdit::ActiveProperties() const {
    return static_cast<TcxCustomTimeEditProperties*>(TcxCustomSpinEdit::ActiveProperties());
}

TDateTime TcxCustomTimeEdit::Time() {
    TDateTime value = 0;
    if (Focused()) {
        Variant v;
        DisplayToEditValue(Variant(DisplayText()), v);
        value = v.IsNull() ? 0 : v.ToDouble();
    } else {
        const Variant& v = EditValue();
        if (v.IsStr()) {
            // A string is tried as date and time first and then as time alone; if neither reads,
            // the time is midnight.
            if (!TryStrToDateTime(v.ToString(), value, TimeFormatSettings()) &&
                !TryStrToTime(v.ToString(), value, TimeFormatSettings()))
                value = 0;
        } else if (v.IsNumeric() || data::cxVarIsDateType(v)) {
            value = v.ToDouble();
        }
    }
    return std::fabs(value - std::trunc(value));
}

void TcxCustomTimeEdit::SetTime(TDateTime value) {
    const double time = std::fabs(value - std::trunc(value));
    InternalSetEditValue(Variant::FromDate(datePart_ + SignOfDatePart(datePart_) * time));
}

std::string TcxCustomTimeEdit::EditingText() {
    // Without focus the time is formatted as editing text, so the digits stand at the fixed places
    // TextToSeconds reads.
    return Focused() ? DisplayText() : ActiveProperties()->TimeText(Time(), true);
}

int TcxCustomTimeEdit::Value() { return ActiveProperties()->TextToSeconds(EditingText()); }

// Whole days fall away in SetTime: 21600 becomes 0.25, or 06:00, while 86400 becomes 1.0 and so
// midnight.
void TcxCustomTimeEdit::SetValue(int seconds) { SetTime(static_cast<double>(seconds) / kSecondsPerDay); }

std::string TcxCustomTimeEdit::ValueToText(int seconds) {
    return ActiveProperties()->TimeText(static_cast<double>(seconds) / kSecondsPerDay, true);
}

double TcxCustomTimeEdit::IncrementFor(int kind) {
    TcxCustomTimeEditProperties* props = ActiveProperties();
    const int item = props->GetTimeItem(SelStart() + 1);
    if (item == 3) {
        // Either kind toggles: AM goes forward to PM, PM back to AM.
        return Value() >= kHalfDay ? -kHalfDay : kHalfDay;
    }
    static const double factors[] = {3600, 60, 1};
    // Spin just adds this result, so the sign for a downward step has to come from GetIncrement.
    return props->GetIncrement(kind) * factors[item];
}

bool TcxCustomTimeEdit::Spin(int kind) {
    TcxCustomTimeEditProperties* props = ActiveProperties();
    if (props->ReadOnly() || !CanPostValue()) return false;
    const int caret = SelStart();
    const int item = props->GetTimeItem(caret + 1);
    long long next = Value() + std::llround(IncrementFor(kind));
    if (next < 0 || next >= kSecondsPerDay) {
        if (!props->Circular()) return false;
        // Wraps round midnight: 84600 (23:30) plus 3600 is 88200 and becomes 1800 (00:30). Adding
        // a day before the second remainder handles negatives, as -60 becomes 86340 (23:59).
        next = ((next % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    }
    const std::string text = ValueToText(static_cast<int>(next));
    int selStart = 0, selLength = 1;
    if (item == 3) {
        std::string am, pm;
        TimeDesignators(props->GetDesignatorKind(), am, pm);
        // The selection is counted in characters, so a designator with multibyte UTF-8 letters has
        // to be measured as UTF-32.
        const std::u32string wide = Utf8ToUtf32(text);
        selStart = props->DigitsLength();
        while (selStart < static_cast<int>(wide.size()) && wide[selStart] == U' ') ++selStart;
        selLength = static_cast<int>(Utf8ToUtf32(next >= kHalfDay ? pm : am).size());
    } else {
        // Hours, minutes and seconds start at offsets 0, 3 and 6. A caret at 2, before the colon,
        // belongs to the minutes, as GetTimeItem also has it.
        selStart = caret < 2 ? 0 : caret < 5 ? 3 : 6;
    }
    const std::string old = DisplayText();
    LockInnerChange(true);
    try {
        DataBinding()->SetDisplayValue(Variant(text));
        if (text != old) SetEditModified(true);
    } catch (...) {
        // Without this release a throwing setter would leave the inner change locked.
        LockInnerChange(false);
        throw;
    }
    LockInnerChange(false);
    SetSelection(selStart, selLength);
    if (text != old && props->ImmediatePost()) ValidateAndPost(false);
    Invalidate();
    return text != old;
}

void TcxCustomTimeEdit::DisplayToEditValue(const Variant& displayValue, Variant& editValue) {
    const std::string text = displayValue.IsNull() || displayValue.IsEmpty() ? std::string() : displayValue.ToString();
    const TDateTime time = ActiveProperties()->TextToTime(text);
    // Text that TextToTime can't read arrives here as 0, so the result is midnight of the kept
    // day.
    editValue = Variant::FromDate(datePart_ + SignOfDatePart(datePart_) * time);
}

// Clearing leaves midnight of the kept day, not a null value.
void TcxCustomTimeEdit::ClearEditValue() { SetTime(0); }

void TcxCustomTimeEdit::AssignEditValue(const Variant& value) {
    // Nulls, unreadable strings and non-finite numbers leave the day at 0. Otherwise 45000.75
    // gives 45000 and -2.25 gives -2, as trunc cuts towards zero.
    double date = 0;
    if (value.IsStr()) {
        TDateTime v = 0;
        if (TryStrToDateTime(value.ToString(), v, TimeFormatSettings())) date = std::trunc(v);
    } else if (value.IsNumeric() || data::cxVarIsDateType(value)) {
        const double v = value.ToDouble();
        if (std::isfinite(v)) date = std::trunc(v);
    }
    datePart_ = date;
    TcxCustomSpinEdit::AssignEditValue(value);
}

// True lets the mask place c, which may have been rewritten to the designator's own case. False
// means the character was refused or has already been written into the text.
bool TcxCustomTimeEdit::IsCharValidAt(char32_t& c, int position) {
    TcxTimeItemInfo info;
    ActiveProperties()->GetTimeItemInfo(position + 1, info);
    return TypeTimeItemCharAt(*this, c, position, info);
}

void TcxCustomTimeEdit::HandleKeyDown(std::uint16_t& key, TShiftState shift) {
    int kind = -1;
    switch (key) {
        case VK_UP: kind = skIncrement; break;
        case VK_DOWN: kind = skDecrement; break;
        case VK_PRIOR: kind = skLargeIncrement; break;
        case VK_NEXT: kind = skLargeDecrement; break;
        default: break;
    }
    if (kind >= 0 && (!ActiveProperties()->UseCtrlIncrement() || (shift & ssCtrl))) {
        Spin(kind);
        // The key counts as used even when Spin refuses the step.
        key = 0;
        return;
    }
    TcxCustomSpinEdit::HandleKeyDown(key, shift);
}

bool TcxCustomTimeEdit::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TcxCustomEdit::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    if (IsEditInplace() && !ActiveProperties()->UseMouseWheel() && !(shift & ssCtrl)) return false;
    Spin(wheelDelta < 0 ? skDecrement : skIncrement);
    return true;
}

void TcxCustomTimeEdit::ButtonDown(int buttonIndex) {
    // Past the spin edit's own handling, whose steps are numbers.
    TcxCustomMaskEdit::ButtonDown(buttonIndex);
    if (buttonIndex < skDecrement || buttonIndex > skLargeIncrement) return;
    // Button indexes double as spin kinds, so the pressed index goes to Spin unchanged.
    heldButton_ = buttonIndex;
    Spin(buttonIndex);
    repeat_ = std::make_unique<foundation::TcxTimer>();
    // The first step is immediate; the second waits 400 and RepeatFired then shortens the interval
    // to 100.
    repeat_->SetInterval(kTimeRepeatDelay);
    repeat_->SetOnTimer(TNotifyEvent(this, &TcxCustomTimeEdit::RepeatFired));
    repeat_->SetEnabled(true);
}

void TcxCustomTimeEdit::ButtonUp(int buttonIndex) {
    TcxCustomMaskEdit::ButtonUp(buttonIndex);
    StopRepeat();
}

void TcxCustomTimeEdit::RepeatFired(TObject*) {
    if (!repeat_) return;
    // Moved off the button it holds, a press steps no more.
    if (heldButton_ < 0 || CurrentViewInfo()->PressedButton < 0) {
        StopRepeat();
        return;
    }
    if (repeat_->Interval() != kTimeRepeatInterval) repeat_->SetInterval(kTimeRepeatInterval);
    Spin(heldButton_);
}

void TcxCustomTimeEdit::StopRepeat() {
    repeat_.reset();
    heldButton_ = -1;
}

void TcxCustomTimeEdit::FocusChanged() {
    // Ends a running repeat before the base handles the change, so no timed step lands after focus
    // has moved.
    StopRepeat();
    TcxCustomSpinEdit::FocusChanged();
}

void TcxCustomTimeEdit::DoValidate(Variant& displayValue, std::string& errorText, bool& error) {
    // A message given by the caller is kept. The mask edit's validation is then called directly,
    // past the spin edit's.
    if (errorText.empty()) errorText = foundation::ResolveResString(cxSEditTimeConvertError);
    TcxCustomMaskEdit::DoValidate(displayValue, errorText, error);
}

TcxTimeEdit::TcxTimeEdit(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // Replaces the properties set by the base constructor, which makes the cast in Properties
    // valid.
    UseProperties(std::make_unique<TcxTimeEditProperties>(this));
}

TcxTimeEditProperties* TcxTimeEdit::Properties() const {
    return static_cast<TcxTimeEditProperties*>(TcxCustomTimeEdit::Properties());
}

// --- filter helper and unit -----------------------------------------------------------

TcxCustomFilterEditHelperClass TcxFilterTimeEditHelper::Class() {
    static const TcxFilterTimeEditHelper instance;
    return &instance;
}

ClassRef<TcxCustomEditProperties> TcxFilterTimeEditHelper::GetValueEditorPropertiesClass() const {
    return ClassOf<TcxTimeEditProperties>();
}

void TcxFilterTimeEditHelper::InitializeEdit(TcxCustomEdit* edit, TcxCustomEditProperties* editProperties) const {
    TcxFilterSpinEditHelper::InitializeEdit(edit, editProperties);
    if (auto* timeEdit = dynamic_cast<TcxCustomTimeEdit*>(edit)) timeEdit->SetTime(0);
}

void RegisterTimeEditProperties() {
    // The listener's constructor builds the 12-hour masks from the current locale, so it comes
    // before the registration that makes the properties available.
    FormatListener() = std::make_unique<TcxTimeEditFormatListener>();
    EditPropertiesRegistry()->RegisterItem(TcxTimeEditProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositoryTimeItem));
    FilterEditHelperRegistry()->AddPair(TcxTimeEditProperties::StaticClass(), TcxFilterTimeEditHelper::Class());
}

void UnregisterTimeEditProperties() {
    UnregisterFilterEditHelper(TcxTimeEditProperties::StaticClass(), TcxFilterTimeEditHelper::Class());
    FormatListener().reset();
}

void AddTimeEditUnit() { AddUnit("cxTimeEdit", &RegisterTimeEditProperties, &UnregisterTimeEditProperties); }

}  // namespace editors
