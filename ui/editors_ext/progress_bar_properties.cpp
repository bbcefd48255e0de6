// The progress bar's settings, their side effects, and the bar text.
#include "ui/editors_ext/progress_bar_properties.h"

#include <algorithm>
#include <cmath>

#include "platform/base/codepage.h"
#include "platform/forms/bitmap.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numtext.h"
#include "platform/rtl/units.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors_ext/progress_bar.h"
#include "ui/editors_ext/progress_bar_filter.h"
#include "ui/editors_ext/progress_bar_view.h"
#include "ui/foundation/core/registered_classes.h"
#include "ui/foundation/core/resource_strings.h"

namespace ui {

using namespace platform;
using editors::cxPersistentChanged;

// Holds what a progress bar looks like and the range it runs over, and turns its value into a
// number and a text. Setters store a value and report the change through cxPersistentChanged;
// those that touch several settings do so inside an update scope. Position and image changes also
// raise flags, which the Take methods read and clear. The class creates the matching control, view
// data and view info, and the functions at the end register it together with its filter helper.
TcxCustomProgressBarProperties::TcxCustomProgressBarProperties(TPersistent* owner) : Derive(owner) {}

TcxCustomProgressBarProperties::~TcxCustomProgressBarProperties() {
    // The bitmap is freed only after this body has run, so its handler is cleared first and cannot
    // call back into an object being destroyed.
    if (foregroundImage_) foregroundImage_->OnChange = nullptr;
}

// Setting an equal value reports nothing. Setters that limit their input do so before calling
// this, so the comparison is made with the limited value: an animation speed of 25 becomes 20, and
// is no change if 20 is already stored.
template <typename T>
void TcxCustomProgressBarProperties::Store(T& field, T value) {
    if (field == value) return;
    field = value;
    cxPersistentChanged(this);
}

void TcxCustomProgressBarProperties::SetAnimationPath(TcxProgressBarAnimationPath value) { Store(animationPath_, value); }
void TcxCustomProgressBarProperties::SetAnimationRestartDelay(unsigned value) { Store(animationRestartDelay_, value); }
void TcxCustomProgressBarProperties::SetAnimationSpeed(int value) { Store(animationSpeed_, std::clamp(value, 0, 20)); }
void TcxCustomProgressBarProperties::SetBeginColor(TColor value) { Store(beginColor_, value); }
void TcxCustomProgressBarProperties::SetBarBevelOuter(TcxProgressBarBevelOuter value) { Store(barBevelOuter_, value); }
void TcxCustomProgressBarProperties::SetEndColor(TColor value) { Store(endColor_, value); }
void TcxCustomProgressBarProperties::SetOrientation(TcxProgressBarOrientation value) { Store(orientation_, value); }
void TcxCustomProgressBarProperties::SetShowText(bool value) { Store(showText_, value); }
void TcxCustomProgressBarProperties::SetTextOrientation(TcxProgressBarOrientation value) { Store(textOrientation_, value); }
void TcxCustomProgressBarProperties::SetSolidTextColor(bool value) { Store(solidTextColor_, value); }
void TcxCustomProgressBarProperties::SetTransparentImage(bool value) { Store(transparentImage_, value); }
void TcxCustomProgressBarProperties::SetBorderWidth(int value) { Store(borderWidth_, std::max(0, value)); }
void TcxCustomProgressBarProperties::SetShowOverload(bool value) { Store(showOverload_, value); }
void TcxCustomProgressBarProperties::SetOverloadBeginColor(TColor value) { Store(overloadBeginColor_, value); }
void TcxCustomProgressBarProperties::SetOverloadEndColor(TColor value) { Store(overloadEndColor_, value); }
void TcxCustomProgressBarProperties::SetPeakValue(double value) { Store(peakValue_, value); }
void TcxCustomProgressBarProperties::SetShowPeak(bool value) { Store(showPeak_, value); }
void TcxCustomProgressBarProperties::SetPeakColor(TColor value) { Store(peakColor_, value); }
// A peak marker is at least one unit thick: 0 is stored as 1.
void TcxCustomProgressBarProperties::SetPeakSize(int value) { Store(peakSize_, std::max(1, value)); }

void TcxCustomProgressBarProperties::SetMarquee(bool value) {
    if (value == marquee_) return;
    editors::TcxPropertiesUpdateScope scope(this);
    marquee_ = value;
    // A marquee shows only the custom text. Switching it off again does not bring the earlier text
    // style back.
    if (value) showTextStyle_ = cxtsText;
    cxPersistentChanged(this);
}

void TcxCustomProgressBarProperties::SetShowTextStyle(TcxProgressBarTextStyle value) {
    // Keeps the rule set by SetMarquee: while the marquee is on, other styles are ignored.
    if (marquee_ && value != cxtsText) return;
    Store(showTextStyle_, value);
}

void TcxCustomProgressBarProperties::SetText(const std::string& value) {
    if (value == text_) return;
    editors::TcxPropertiesUpdateScope scope(this);
    text_ = value;
    // Giving a text also selects the style that shows it; clearing the text leaves the style as it
    // is.
    if (!value.empty()) showTextStyle_ = cxtsText;
    cxPersistentChanged(this);
}

void TcxCustomProgressBarProperties::SetBarStyle(TcxProgressBarBarStyle value) {
    if (value == barStyle_) return;
    barStyle_ = value;
    // Choosing an animation style replaces the begin colour, so a caller who wants another colour
    // has to set it after the style.
    if (IsAnimationStyle(value)) beginColor_ = cxProgressAnimationColor;
    cxPersistentChanged(this);
}

void TcxCustomProgressBarProperties::SetOverloadValue(double value) {
    if (!std::isfinite(value)) return;
    // The upper limit is never below Min, because std::clamp needs ordered bounds. In a range of 0
    // to 100, 150 is stored as 100; with Min 10 and Max 5, the result is 10.
    Store(overloadValue_, std::clamp(value, Min(), std::max(Min(), Max())));
}

// Raising Min pushes up whatever would fall below it. With a range of 0 to 100, an overload value
// of 80 and a peak of 0, SetMin(120) moves Max, the overload value and the peak to 120. Max has to
// move before the overload value, which is limited to the current range.
void TcxCustomProgressBarProperties::SetMin(double value) {
    if (!std::isfinite(value)) return;
    editors::TcxPropertiesUpdateScope scope(this);
    SetMinValue(value);
    if (Max() < value) SetMaxValue(value);
    if (overloadValue_ < value) SetOverloadValue(value);
    if (peakValue_ < value) SetPeakValue(value);
}

// The mirror of SetMin: lowering Max pulls down Min, the overload value and the peak where they
// lie above it. With a range of 0 to 100 and an overload value of 80, SetMax(50) brings the
// overload value to 50.
void TcxCustomProgressBarProperties::SetMax(double value) {
    if (!std::isfinite(value)) return;
    editors::TcxPropertiesUpdateScope scope(this);
    SetMaxValue(value);
    if (Min() > value) SetMinValue(value);
    if (overloadValue_ > value) SetOverloadValue(value);
    if (peakValue_ > value) SetPeakValue(value);
}

// Until a maximum is assigned the bar ends at 100, and until a minimum is assigned it starts at 0.
double TcxCustomProgressBarProperties::ResolveMaxValue() {
    return AssignedValues()->MaxValue() ? Derive::ResolveMaxValue() : 100;
}

double TcxCustomProgressBarProperties::ResolveMinValue() {
    return AssignedValues()->MinValue() ? Derive::ResolveMinValue() : 0;
}

// The bitmap is created on first request, so calling this just to test for an image would make an
// empty one; code in this class looks at the field instead.
TBitmap* TcxCustomProgressBarProperties::ForegroundImage() {
    if (!foregroundImage_) {
        foregroundImage_ = std::make_unique<TBitmap>();
        foregroundImage_->OnChange = TNotifyEvent(this, &TcxCustomProgressBarProperties::ImageChanged);
    }
    return foregroundImage_.get();
}

// A given bitmap is copied and stays the caller's; null drops the image.
void TcxCustomProgressBarProperties::SetForegroundImage(TBitmap* value) {
    if (value == foregroundImage_.get()) return;
    imageChanged_ = true;
    if (!value) {
        foregroundImage_.reset();
        // With the bitmap gone no OnChange can follow, so the change is reported here. In the
        // other branch the copy raises it through ImageChanged.
        cxPersistentChanged(this);
    } else {
        ForegroundImage()->Assign(value);
    }
}

void TcxCustomProgressBarProperties::ImageChanged(TObject*) {
    imageChanged_ = true;
    cxPersistentChanged(this);
}

// Reading the flag clears it, so a second reader would miss the change.
bool TcxCustomProgressBarProperties::TakePositionChanged() { return std::exchange(positionChanged_, false); }

bool TcxCustomProgressBarProperties::TakeImageChanged() { return std::exchange(imageChanged_, false); }

void TcxCustomProgressBarProperties::ClampPosition(TcxCustomProgressBarViewInfo* viewInfo) {
    // An empty or reversed range leaves the position as it is; std::clamp could not be used with
    // reversed bounds.
    if (Max() > Min()) viewInfo->Position = std::clamp(viewInfo->Position, Min(), Max());
}

// The first argument is the input and the second receives the result. Strings are read with a
// point as decimal separator whatever the locale, so "12.5" gives 12.5 and "abc" gives 0. Numbers
// and dates pass through with their type unchanged, and other kinds, such as null, become 0.
void TcxCustomProgressBarProperties::EditToDisplayValue(const Variant& displayValue, Variant& editValue, bool) {
    double number = 0;
    if (displayValue.IsStr()) {
        TFormatSettings dot;
        dot.DecimalSeparator = '.';
        if (!TryStrToFloat(displayValue.ToString(), number, dot)) number = 0;
    } else if (displayValue.IsNumeric() || displayValue.VarType() == varDate) {
        editValue = displayValue;
        return;
    }
    editValue = Variant(number);
}

void TcxCustomProgressBarProperties::GetDisplayTextOfValue(const Variant& value, std::u16string& text, bool) {
    Variant shown;
    EditToDisplayValue(value, shown, false);
    double position = shown.ToDouble();
    // The text follows the same limits as the drawn position, so a value of 150 in a bar from 0 to
    // 100 reads as 100.
    if (Max() > Min()) position = std::clamp(position, Min(), Max());
    text = Utf8ToUtf16(ProgressBarText(position, Min(), Max(), marquee_, showTextStyle_, text_));
}

const TClassInfo& TcxCustomProgressBarProperties::GetContainerClass() { return TcxProgressBar::StaticClass(); }

editors::TcxCustomEdit* TcxCustomProgressBarProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxProgressBar(owner, isInplace);
}

editors::TcxCustomEditViewData* TcxCustomProgressBarProperties::CreateViewData(editors::TcxCustomEditStyle* style,
                                                                              bool isInplace, bool previewMode) {
    auto* viewData = new TcxCustomProgressBarViewData(this, style, isInplace);
    viewData->PreviewMode = previewMode;
    return viewData;
}

editors::TcxCustomEditViewInfo* TcxCustomProgressBarProperties::CreateViewInfo() {
    return new TcxCustomProgressBarViewInfo();
}

void TcxCustomProgressBarProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomProgressBarProperties*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    // The setters below each report a change; the scope groups them into one update.
    editors::TcxPropertiesUpdateScope scope(this);
    Derive::Assign(source);
    SetAnimationPath(other->animationPath_);
    SetAnimationRestartDelay(other->animationRestartDelay_);
    SetAnimationSpeed(other->animationSpeed_);
    SetBeginColor(other->beginColor_);
    SetBarBevelOuter(other->barBevelOuter_);
    SetEndColor(other->endColor_);
    // The field is passed rather than ForegroundImage(), which would create a bitmap in the
    // source.
    SetForegroundImage(other->foregroundImage_.get());
    // Has to come before the text style: if this bar were still a marquee, SetShowTextStyle would
    // refuse any style but text.
    SetMarquee(other->marquee_);
    // The range is copied before the overload value, which SetOverloadValue limits to the range in
    // force at that moment.
    SetMin(other->Min());
    SetMax(other->Max());
    SetOrientation(other->orientation_);
    SetShowText(other->showText_);
    SetShowTextStyle(other->showTextStyle_);
    SetText(other->text_);
    SetTextOrientation(other->textOrientation_);
    SetSolidTextColor(other->solidTextColor_);
    SetBarStyle(other->barStyle_);
    SetTransparentImage(other->transparentImage_);
    SetBorderWidth(other->borderWidth_);
    SetOverloadValue(other->overloadValue_);
    SetShowOverload(other->showOverload_);
    SetOverloadBeginColor(other->overloadBeginColor_);
    SetOverloadEndColor(other->overloadEndColor_);
    SetPeakValue(other->peakValue_);
    SetShowPeak(other->showPeak_);
    SetPeakColor(other->peakColor_);
    SetPeakSize(other->peakSize_);
}

// With a range of 20 to 70, position 35 gives 15 * 100 / 50, shown as "30 %". A range of zero
// length divides by 1 instead, and a position that is not finite shows as the minimum or as 0 %.
// Halves round up, so 12.5 becomes "13 %"; limiting to 0 to 100 first keeps the cast to int in
// range.
std::string ProgressBarText(double position, double min, double max, bool marquee, TcxProgressBarTextStyle style,
                            const std::string& text) {
    if (marquee || style == cxtsText) return text;
    if (style == cxtsPosition) return FloatToStr(std::isfinite(position) ? position : min);
    const double range = max - min == 0 ? 1 : max - min;
    const double percent = std::isfinite(position) ? (position - min) * 100 / range : 0;
    return std::to_string(static_cast<int>(std::lround(std::clamp(percent, 0.0, 100.0)))) + " %";
}

void RegisterProgressBarProperties() {
    editors::EditPropertiesRegistry()->RegisterItem(TcxProgressBarProperties::StaticClass(),
                                                    foundation::ResolveResString(editors::scxSEditRepositoryProgressBarItem));
    editors::FilterEditHelperRegistry()->AddPair(TcxProgressBarProperties::StaticClass(),
                                                 TcxFilterProgressBarHelper::Class());
}

// Undoes the registration in the same order, the filter helper being removed while the class is
// still registered. The registry is tested because it may no longer exist at shutdown.
void UnregisterProgressBarProperties() {
    editors::UnregisterFilterEditHelper(TcxProgressBarProperties::StaticClass(), TcxFilterProgressBarHelper::Class());
    if (foundation::TcxRegisteredClasses* registry = editors::EditPropertiesRegistry())
        registry->UnregisterItem(TcxProgressBarProperties::StaticClass());
}

void AddProgressBarUnit() {
    // Only hands over the two functions; nothing is registered until the unit list runs them.
    AddUnit("cxProgressBar", &RegisterProgressBarProperties, &UnregisterProgressBarProperties);
}

}  // namespace ui
