// The spin edit's properties and the arithmetic of a step: limits by value
// type, clamping and wrapping, saturation at the 64-bit extremes.
#include "ui/editors_ext/spin_edit_properties.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/rtl/numtext.h"
#include "ui/data/values/variants.h"
#include "ui/editors_ext/spin_edit.h"
#include "ui/editors/edit_buttons.h"
#include "ui/foundation/core/exception.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors_ext/spin_edit.h"

namespace editors {

using namespace platform;

namespace {

// Bounds vtFloat values on both sides. A single limit stays finite, but the distance between the
// two (3.4E308) is beyond the double range, which is why AddIncrement caps its distances.
constexpr double kFloatLimit = 1.7E308;
constexpr std::int64_t kIntMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int64_t>::max();
// 2^63: the first double beyond the 64-bit integers.
constexpr double kTwo63 = 9223372036854775808.0;

// Converting an out-of-range double to an integer is undefined behaviour, so the cast runs only
// after both bounds are checked. The upper test uses >= against 2^63 because kIntMax itself rounds
// up to 2^63 as a double; the lower one is strict because -2^63 is exactly representable. NaN
// becomes 0.
std::int64_t SaturatedInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= kTwo63) return kIntMax;
    if (value < -kTwo63) return kIntMin;
    return static_cast<std::int64_t>(value);
}

// Narrows a 128-bit intermediate result back to 64 bits, pinning it at the extremes instead of
// losing the high bits.
std::int64_t Saturate(__int128 value) {
    if (value > kIntMax) return kIntMax;
    if (value < kIntMin) return kIntMin;
    return static_cast<std::int64_t>(value);
}

}  // namespace

// --- spin buttons and assigned values -----------------------------------------------

void TcxSpinEditButtons::Changed() {
    // Without an owner there is no button collection to adjust and nobody to notify. With one, the
    // button count is corrected first, so whoever reacts to Changed already finds the right number
    // of buttons.
    if (!owner_) return;
    owner_->UpdateButtonCount();
    owner_->Changed();
}

void TcxSpinEditButtons::SetPosition(TcxSpinEditButtonsPosition value) {
    if (value == position_) return;
    position_ = value;
    Changed();
}

void TcxSpinEditButtons::SetShowFastButtons(bool value) {
    if (value == showFastButtons_) return;
    showFastButtons_ = value;
    Changed();
}

void TcxSpinEditButtons::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    Changed();
}

void TcxSpinEditButtons::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxSpinEditButtons*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // The update scope below needs an owner, so an unowned object copies the fields directly. An
    // owned one goes through the setters, which return early for equal settings and adjust the
    // owner's buttons for changed ones.
    if (!owner_) {
        position_ = other->position_;
        showFastButtons_ = other->showFastButtons_;
        visible_ = other->visible_;
        return;
    }
    TcxPropertiesUpdateScope update(owner_);
    SetPosition(other->position_);
    SetShowFastButtons(other->showFastButtons_);
    SetVisible(other->visible_);
}

TPersistent* TcxSpinEditButtons::GetOwner() { return owner_; }

// The flag records only whether a value type was set explicitly; the type itself lives in the
// properties, whose ValueType() consults this flag.
void TcxSpinEditPropertiesValues::SetValueType(bool value) {
    if (value == valueType_) return;
    valueType_ = value;
    OwnerChanged();
}

void TcxSpinEditPropertiesValues::ResetAssignedValues() {
    OwnerBeginUpdate();
    TcxTextEditPropertiesValues::ResetAssignedValues();
    valueType_ = false;
    OwnerChanged();
    OwnerEndUpdate();
}

void TcxSpinEditPropertiesValues::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxSpinEditPropertiesValues*>(source);
    // The begin and end calls must balance even when the base assignment throws, hence the handler
    // that ends the update and rethrows. A source of another class leaves the flag as it was.
    OwnerBeginUpdate();
    try {
        TcxTextEditPropertiesValues::Assign(source);
        if (other) SetValueType(other->valueType_);
    } catch (...) {
        OwnerEndUpdate();
        throw;
    }
    OwnerEndUpdate();
}

// --- properties -------------------------------------------------------------------------

TcxCustomSpinEditProperties::TcxCustomSpinEditProperties(TPersistent* owner)
    : Derive(owner), spinButtons_(std::make_unique<TcxSpinEditButtons>(this)) {
    // AssignedValues() casts without checking, so the spin-specific object has to be installed
    // here before anything asks for it.
    ReplaceAssignedValues(std::make_unique<TcxSpinEditPropertiesValues>(this));
    UpdateButtonCount();
}

TcxCustomSpinEditProperties::~TcxCustomSpinEditProperties() = default;

TcxSpinEditPropertiesValues* TcxCustomSpinEditProperties::AssignedValues() const {
    return static_cast<TcxSpinEditPropertiesValues*>(TcxCustomTextEditProperties::AssignedValues());
}

void TcxCustomSpinEditProperties::UpdateButtonCount() {
    // The count follows entirely from two flags: hidden gives 0, visible gives 2, visible with
    // fast buttons gives 4. Turning fast buttons on therefore appends two to the existing pair,
    // and hiding removes all of them from the front.
    const int wanted = spinButtons_->Visible() ? (spinButtons_->ShowFastButtons() ? 4 : 2) : 0;
    TcxEditButtons* buttons = Buttons();
    if (buttons->Count() == wanted) return;
    buttons->BeginUpdate();
    while (buttons->Count() < wanted) buttons->NewButton()->SetKind(bkGlyph);
    while (buttons->Count() > wanted) buttons->Delete(0);
    buttons->EndUpdate();
}

// Like the setters after it, returns early on an equal value, so Changed fires only for a real
// change.
void TcxCustomSpinEditProperties::SetCanEdit(bool value) {
    if (value == canEdit_) return;
    canEdit_ = value;
    Changed();
}

void TcxCustomSpinEditProperties::SetCircular(bool value) {
    if (value == circular_) return;
    circular_ = value;
    Changed();
}

void TcxCustomSpinEditProperties::SetIncrement(double value) {
    if (value == increment_) return;
    increment_ = value;
    Changed();
}

void TcxCustomSpinEditProperties::SetLargeIncrement(double value) {
    if (value == largeIncrement_) return;
    largeIncrement_ = value;
    Changed();
}

void TcxCustomSpinEditProperties::SetExceptionOnInvalidInput(bool value) {
    if (value == exceptionOnInvalidInput_) return;
    exceptionOnInvalidInput_ = value;
    Changed();
}

void TcxCustomSpinEditProperties::SetUseCtrlIncrement(bool value) {
    if (value == useCtrlIncrement_) return;
    useCtrlIncrement_ = value;
    Changed();
}

// The stored type counts only once it was explicitly assigned. Otherwise the default values
// provider decides, with code 0 for integers and 1 for floats; any other code, or no provider,
// gives vtFloat.
TcxSpinEditValueType TcxCustomSpinEditProperties::ValueType() {
    if (AssignedValues()->ValueType()) return valueType_;
    if (IcxEditDefaultValuesProvider* provider = DefaultValuesProvider()) {
        const std::uint8_t code = provider->DefaultValueTypeCode();
        if (code == 0) return vtInt;
        if (code == 1) return vtFloat;
    }
    return vtFloat;
}

void TcxCustomSpinEditProperties::SetValueType(TcxSpinEditValueType value) {
    // An equal value is skipped only if it was already assigned: setting the type that happens to
    // be stored still has to raise the flag, or ValueType() would go on asking the provider.
    if (AssignedValues()->ValueType() && value == valueType_) return;
    valueType_ = value;
    // Raising the flag and the final Changed both notify, so the scope groups them into one
    // update.
    TcxPropertiesUpdateScope update(this);
    AssignedValues()->SetValueType(true);
    Changed();
}

void TcxCustomSpinEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomSpinEditProperties*>(source);
    if (!other) {
        TcxCustomMaskEditProperties::Assign(source);
        return;
    }
    TcxPropertiesUpdateScope update(this);
    // Clearing the flag first leaves this object unassigned when the source is, and makes
    // SetValueType store the source's type and raise the flag again even if the types are equal.
    AssignedValues()->SetValueType(false);
    if (other->AssignedValues()->ValueType()) SetValueType(other->valueType_);
    TcxCustomMaskEditProperties::Assign(source);
    SetCanEdit(other->canEdit_);
    SetCircular(other->circular_);
    SetExceptionOnInvalidInput(other->exceptionOnInvalidInput_);
    SetIncrement(other->increment_);
    SetLargeIncrement(other->largeIncrement_);
    spinButtons_->Assign(other->spinButtons_.get());
    SetUseCtrlIncrement(other->useCtrlIncrement_);
    OnGetValue = other->OnGetValue;
    // The spin button setters recount only when a setting differs, so this call brings the
    // collection back in line if the base assignment altered it.
    UpdateButtonCount();
}

const TClassInfo& TcxCustomSpinEditProperties::GetContainerClass() { return TcxSpinEdit::StaticClass(); }

TcxCustomEdit* TcxCustomSpinEditProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxSpinEdit(owner, isInplace);
}

// The sign carries the direction, so callers simply add the result. An unknown kind throws instead
// of stepping by 0.
double TcxCustomSpinEditProperties::GetIncrement(int kind) {
    switch (kind) {
        case skDecrement: return -increment_;
        case skIncrement: return increment_;
        case skLargeDecrement: return -largeIncrement_;
        case skLargeIncrement: return largeIncrement_;
        default: throw foundation::EdxException("TcxCustomSpinEditProperties.GetIncrement fails");
    }
}

bool TcxCustomSpinEditProperties::TextToValue(const std::string& text, Variant& value) {
    if (ValueType() == vtFloat) {
        double number = 0;
        // The range comparison also rejects NaN, since it fails both tests, and infinities.
        if (TryStrToFloat(text, number) && number >= -kFloatLimit && number <= kFloatLimit) {
            value = Variant(number);
            return true;
        }
    } else {
        std::int64_t number = 0;
        if (TryStrToInt64(text, number)) {
            value = Variant(static_cast<long long>(number));
            return true;
        }
    }
    // On failure the output is overwritten with Null, so callers must not expect their earlier
    // value to survive.
    value = Variant::Null();
    return false;
}

// Ordinals go to 64 bits directly, because a detour through double would lose digits above 2^53:
// 9007199254740993 would come back as 9007199254740992. Values that are not numeric pass through
// unchanged.
Variant TcxCustomSpinEditProperties::CastToValueType(const Variant& value) {
    if (!value.IsNumeric()) return value;
    if (ValueType() == vtFloat) return Variant(value.ToDouble());
    if (value.IsOrdinal()) return Variant(static_cast<long long>(value.ToInt64()));
    return Variant(static_cast<long long>(SaturatedInt(RoundToValueType(value.ToDouble()))));
}

double TcxCustomSpinEditProperties::RoundToValueType(double value) {
    if (ValueType() != vtInt) return value;
    if (std::isnan(value)) return 0;
    if (value >= kTwo63) return static_cast<double>(kIntMax);
    if (value < -kTwo63) return static_cast<double>(kIntMin);
    // Rounds by the current floating-point mode; under the default one ties go to the even
    // neighbour, so 0.5 gives 0 and 1.5 gives 2.
    return std::nearbyint(value);
}

double TcxCustomSpinEditProperties::GetValueTypeLimit(bool high) {
    if (ValueType() == vtFloat) return high ? kFloatLimit : -kFloatLimit;
    // As a double the upper limit is 2^63, one more than kIntMax; CastToValueType saturates it
    // back to the exact integer.
    return high ? static_cast<double>(kIntMax) : static_cast<double>(kIntMin);
}

// A value inside the range is returned as it came, while a limit comes back as a double whatever
// the value type, so callers needing the type cast afterwards, as GetEmptyEditValue does.
Variant TcxCustomSpinEditProperties::ClampToRange(const Variant& value) {
    const double v = value.ToDouble();
    if (IsRangeLimitActive(0) && v < MinValue()) return Variant(MinValue());
    if (IsRangeLimitActive(1) && v > MaxValue()) return Variant(MaxValue());
    return value;
}

TcxSpinLimitMode TcxCustomSpinEditProperties::GetLimitMode() {
    // Wrapping wins even when no limits are set; the value then wraps at the extremes of its type.
    if (circular_) return slmWrap;
    return HasValueLimits() ? slmClamp : slmNone;
}

// An inactive limit is replaced by the extreme of the value type, so the step arithmetic always
// has two bounds to work with.
Variant TcxCustomSpinEditProperties::RangeMaxValue() {
    return CastToValueType(Variant(IsRangeLimitActive(1) ? RoundToValueType(MaxValue()) : GetValueTypeLimit(true)));
}

Variant TcxCustomSpinEditProperties::RangeMinValue() {
    return CastToValueType(Variant(IsRangeLimitActive(0) ? RoundToValueType(MinValue()) : GetValueTypeLimit(false)));
}

Variant TcxCustomSpinEditProperties::ConvertToValueType(const Variant& value) {
    // A blank value counts as 0, so stepping can start from an empty editor.
    return CastToValueType(data::cxVarIsBlank(value) ? Variant(0) : value);
}

bool TcxCustomSpinEditProperties::ComputeSpinValue(const Variant& value, int kind, Variant& result) {
    const Variant v = CastToValueType(value);
    const Variant min = RangeMinValue(), max = RangeMaxValue();
    const bool up = kind == skIncrement || kind == skLargeIncrement;
    const bool wrap = GetLimitMode() == slmWrap;
    bool below, above;
    // Integers are compared as 64-bit values, since neighbouring large ones can be equal as
    // doubles.
    if (ValueType() == vtInt) {
        below = v.ToInt64() < min.ToInt64();
        above = v.ToInt64() > max.ToInt64();
    } else {
        below = v.ToDouble() < min.ToDouble();
        above = v.ToDouble() > max.ToDouble();
    }
    // A value already outside the range is brought to a limit without adding the increment. With 0
    // to 10, stepping up from -5 gives 0 and stepping down from 15 gives 10. Moving further away
    // fails and leaves the result untouched, unless wrapping is on: then down from -5 gives 10 and
    // up from 15 gives 0.
    if (below) {
        if (!up && !wrap) return false;
        result = up ? min : max;
    } else if (above) {
        if (up && !wrap) return false;
        // The increment is rounded too, so with vtInt and default rounding an increment of 0.4
        // becomes 0 and the step succeeds without changing the value.
        result = up ? min : max;
    } else if (!AddIncrement(v, RoundToValueType(GetIncrement(kind)), result)) {
        return false;
    }
    result = CastToValueType(result);
    return true;
}

bool TcxCustomSpinEditProperties::AddIncrement(const Variant& value, double delta, Variant& result) {
    const TcxSpinLimitMode mode = GetLimitMode();
    if (ValueType() == vtInt) {
        const __int128 v = CastToValueType(value).ToInt64();
        const __int128 min = RangeMinValue().ToInt64(), max = RangeMaxValue().ToInt64();
        const __int128 d = SaturatedInt(delta);
        // Distances to the limits; 128 bits hold them without overflow.
        const __int128 lo = min - v, hi = max - v;
        if (lo <= d && d <= hi) {
            result = Variant(static_cast<long long>(v + d));
            return true;
        }
        if (mode == slmNone) return false;
        if (mode == slmClamp) {
            result = Variant(static_cast<long long>(d > hi ? max : min));
            return true;
        }
        // The span counts both end values, and passing from one end to the other costs one step.
        // With 0 to 10, adding 3 to 9 gives hi = 1 and 0 + (3 - 1 - 1) % 11 = 1, the path 10, 0,
        // 1. Subtracting 3 from 1 gives lo = -1 and 10 - (-1 + 3 - 1) % 11 = 9.
        const __int128 span = max - min + 1;
        const __int128 r = d > hi ? min + (d - hi - 1) % span : max - (lo - d - 1) % span;
        result = Variant(static_cast<long long>(Saturate(r)));
        return true;
    }
    const double v = CastToValueType(value).ToDouble();
    const double min = RangeMinValue().ToDouble(), max = RangeMaxValue().ToDouble();
    // The distances saturate at the type's extremes instead of overflowing.
    const double lo = std::max(min - v, -kFloatLimit), hi = std::min(max - v, kFloatLimit);
    if (lo <= delta && delta <= hi) {
        result = Variant(v + delta);
        return true;
    }
    if (mode == slmNone) return false;
    if (mode == slmClamp) {
        result = Variant(delta > hi ? max : min);
        return true;
    }
    // Floats wrap over the continuous span: the integer rule's one step from
    // the top to the bottom has no meaning between real numbers.
    const double span = max - min;
    double r = min;
    // Here both ends are the same point: with 0 to 10, adding 3 to 9 gives 0 + fmod(3 - 1, 10) =
    // 2, where the integer rule gives 1. A zero span skips fmod, which would return NaN, and stays
    // at min.
    if (span > 0) r = delta > hi ? min + std::fmod(delta - hi, span) : max - std::fmod(lo - delta, span);
    // Rounding in the subtractions may land slightly past a limit, so the result is clamped once
    // more.
    result = Variant(std::clamp(r, min, max));
    return true;
}

bool TcxCustomSpinEditProperties::IsEditValueValid(Variant& value, bool) {
    // Numbers are checked through their text as well, so with vtInt a value of 2.5 is refused
    // rather than rounded. On success the caller's value is replaced by the converted one.
    if (value.IsStr() || value.IsNumeric()) {
        Variant converted;
        if (!TextToValue(value.ToString(), converted)) return false;
        value = converted;
    } else if (!data::cxVarIsBlank(value) && value.VarType() != varDate) {
        return false;
    }
    try {
        value = CastToValueType(ConvertToValueType(value));
    } catch (const Exception&) {
        return false;
    }
    return true;
}

bool TcxCustomSpinEditProperties::IsDisplayFormatted(bool focused) {
    // The provider's format matters only while the editor is unfocused and has no display format
    // of its own.
    if (focused || AssignedValues()->DisplayFormat()) return false;
    return DefaultValuesProvider() && DefaultValuesProvider()->IsDisplayFormatDefined(true);
}

void TcxCustomSpinEditProperties::GetEmptyEditValue(Variant& value) {
    std::string text;
    // The empty value is the text of the number nearest to 0 within the range: with limits 5 to 10
    // it is that of 5.
    ConvertValueToText(CastToValueType(ClampToRange(Variant(0))), true, text);
    value = Variant(text);
}

TcxCustomEditViewData* TcxCustomSpinEditProperties::CreateViewData(TcxCustomEditStyle* style, bool isInplace,
                                                                   bool previewMode) {
    auto* viewData = new TcxSpinEditViewData(this, style, isInplace);
    viewData->PreviewMode = previewMode;
    return viewData;
}

TcxCustomEditViewInfo* TcxCustomSpinEditProperties::CreateViewInfo() { return new TcxSpinEditViewInfo(); }

}  // namespace editors
