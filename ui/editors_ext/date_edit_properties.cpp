// The date edit's properties: options and their effective values, the edit
// mask of the input kind, reading and showing dates, and the range limits.
#include "ui/editors_ext/date_edit_properties.h"

#include <cmath>
#include <utility>

#include "platform/base/codepage.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/textcase.h"
#include "ui/data/locale/date_text.h"
#include "ui/data/locale/date_utils.h"
#include "ui/data/locale/format_controller.h"
#include "ui/data/values/variants.h"
#include "ui/editors/edit_scopes.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors_ext/date_edit.h"
#include "ui/foundation/core/resource_strings.h"

namespace editors {

using namespace platform;

namespace {

// Only spaces and tabs at the end go; leading blanks stay. A text of nothing but blanks comes back
// empty, which is how TextToDateValue and IsValueValid recognise a text without a date.
std::string TrimTrailingBlanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// Truncation goes toward zero and the sign is dropped, so 1.25 and -1.25 both give 0.25. Dates
// before day zero therefore report their time as a positive fraction too.
double TimeFractionOf(double value) { return std::fabs(value - std::trunc(value)); }

}  // namespace

bool cxIsNullDateValue(const Variant& value) {
    // The type test comes first, so a string is never converted here and never counts as the null
    // date, whatever it holds.
    return (data::cxVarIsDateType(value) || value.IsNumeric()) && value.ToDouble() == NullDate;
}

void cxGetLocaleTimeFormat(const data::TcxDateTimeFormatInfo& info, TcxTimeEditTimeFormat& format, bool& use24Hour) {
    // The finest unit present decides: a format with seconds gives hours, minutes and seconds even
    // if it lacks another unit. A format with no time item falls through to the same full form.
    if (info.Defines(data::dtikSec)) format = tfHourMinSec;
    else if (info.Defines(data::dtikMin)) format = tfHourMin;
    else if (info.Defines(data::dtikHour)) format = tfHour;
    else format = tfHourMinSec;
    use24Hour = false;
    // Looks at the start of the hour item's Data. With several hour items the last one decides,
    // and without one the clock stays in 12-hour mode.
    for (const data::TcxDateTimeFormatItem& item : info.Items)
        if (item.Kind == data::dtikHour) use24Hour = item.Data.rfind("24", 0) == 0;
}

// --- assigned values ------------------------------------------------------------------

void TcxDateEditPropertiesValues::SetDateButtons(bool value) {
    if (value == dateButtons_) return;
    dateButtons_ = value;
    OwnerChanged();
}

void TcxDateEditPropertiesValues::SetInputKind(bool value) {
    if (value == inputKind_) return;
    inputKind_ = value;
    OwnerChanged();
}

void TcxDateEditPropertiesValues::ResetAssignedValues() {
    // The resets share one bracket, so the owner stays in an update until both flags and the
    // inherited ones are cleared.
    OwnerBeginUpdate();
    TcxTextEditPropertiesValues::ResetAssignedValues();
    SetDateButtons(false);
    SetInputKind(false);
    OwnerEndUpdate();
}

void TcxDateEditPropertiesValues::Assign(TPersistent* source) {
    // Null for a source of another class; then only the inherited part is copied and the two flags
    // here keep their values.
    auto* other = dynamic_cast<TcxDateEditPropertiesValues*>(source);
    OwnerBeginUpdate();
    try {
        TcxTextEditPropertiesValues::Assign(source);
        if (other) {
            SetDateButtons(other->dateButtons_);
            SetInputKind(other->inputKind_);
        }
    } catch (...) {
        // The bracket has to be closed on failure as well, or the owner would stay in an update
        // for good.
        OwnerEndUpdate();
        throw;
    }
    OwnerEndUpdate();
}

// --- properties ---------------------------------------------------------------------------

TcxCustomDateEditProperties::TcxCustomDateEditProperties(TPersistent* owner) : Derive(owner) {
    // Must come before anything that asks for InputKind() or DateButtons(): AssignedValues() casts
    // the inherited object statically to this class, which holds only after the replacement.
    ReplaceAssignedValues(std::make_unique<TcxDateEditPropertiesValues>(this));
    SetCaseInsensitive(true);
    SetImmediateDropDown(false);
    SetPopupSizeable(false);
    // Gives a new object its mask directly, without relying on one of the setters above to send a
    // notification.
    UpdateEditMask();
}

TcxDateEditPropertiesValues* TcxCustomDateEditProperties::AssignedValues() const {
    // The static cast is valid because the constructor installed an object of exactly this type.
    return static_cast<TcxDateEditPropertiesValues*>(TcxCustomTextEditProperties::AssignedValues());
}

void TcxCustomDateEditProperties::SetArrowsForYear(bool value) {
    if (value == arrowsForYear_) return;
    arrowsForYear_ = value;
    Changed();
}

TDateButtons TcxCustomDateEditProperties::DateButtons() {
    // The stored set counts only while its flag is on. Otherwise the set is worked out on each
    // call, so it follows the kind: Clear and Today for ckDate, Clear and Now for ckDateTime.
    if (AssignedValues()->DateButtons()) return dateButtons_;
    return CalendarButtonBit(btnClear) | CalendarButtonBit(kind_ == ckDate ? btnToday : btnNow);
}

void TcxCustomDateEditProperties::SetDateButtons(TDateButtons value) {
    // Stripped before the comparison below, so a set that differs from the stored one only by
    // btnOk counts as unchanged.
    value &= static_cast<TDateButtons>(~CalendarButtonBit(btnOk));
    // Equality alone is not enough to return. On a new object the stored set is 0 but unassigned;
    // SetDateButtons(0) must still turn the flag on, so that DateButtons() gives the empty set and
    // not the default.
    if (AssignedValues()->DateButtons() && value == dateButtons_) return;
    TcxPropertiesUpdateScope update(this);
    dateButtons_ = value;
    AssignedValues()->SetDateButtons(true);
    Changed();
}

void TcxCustomDateEditProperties::SetDateOnError(TDateOnError value) {
    if (value == dateOnError_) return;
    dateOnError_ = value;
    Changed();
}

TcxInputKind TcxCustomDateEditProperties::InputKind() {
    // The calendar test outranks even an assigned kind. The stored kind is left alone and takes
    // effect again once the Gregorian calendar is in use.
    if (!data::IsGregorianCalendarTable()) return ikStandard;
    if (AssignedValues()->InputKind()) return inputKind_;
    return kind_ == ckDate ? ikRegExpr : ikMask;
}

void TcxCustomDateEditProperties::SetInputKind(TcxInputKind value) {
    // As with the buttons, choosing the stored value while it is unassigned still has to set the
    // flag: on a new object, ikStandard equals the stored value but not the effective default.
    if (AssignedValues()->InputKind() && value == inputKind_) return;
    TcxPropertiesUpdateScope update(this);
    inputKind_ = value;
    AssignedValues()->SetInputKind(true);
    Changed();
}

void TcxCustomDateEditProperties::SetKind(TcxCalendarKind value) {
    // The kind also feeds the default buttons, the default input kind and the choice of mask, so a
    // change here can alter all three without their own setters being called.
    if (value == kind_) return;
    kind_ = value;
    Changed();
}

void TcxCustomDateEditProperties::SetSaveTime(bool value) {
    if (value == saveTime_) return;
    saveTime_ = value;
    Changed();
}

void TcxCustomDateEditProperties::SetShowTime(bool value) {
    if (value == showTime_) return;
    showTime_ = value;
    Changed();
}

void TcxCustomDateEditProperties::SetWeekNumbers(bool value) {
    if (value == weekNumbers_) return;
    weekNumbers_ = value;
    Changed();
}

void TcxCustomDateEditProperties::SetYearsInMonthList(bool value) {
    if (value == yearsInMonthList_) return;
    yearsInMonthList_ = value;
    Changed();
}

// --- the mask -----------------------------------------------------------------------------

void TcxCustomDateEditProperties::UpdateEditMask() {
    // Kind and mask change together: between them the editor would see a
    // mask of the other kind.
    TcxFlagScope guard(updatingMask_, true);
    cxPersistentBeginUpdate(this);
    try {
        const data::TcxFormatController* controller = data::GlobalFormatController();
        std::string mask;
        switch (InputKind()) {
            case ikMask:
                SetMaskKind(emkStandard);
                mask = kind_ == ckDateTime ? controller->StandardDateTimeEditMask() : controller->StandardDateEditMask();
                break;
            case ikRegExpr:
                SetMaskKind(emkRegExprEx);
                mask = kind_ == ckDateTime ? controller->RegExprDateTimeEditMask() : controller->RegExprDateEditMask();
                break;
            // The mask stays empty, which clears one left by another input kind; the mask kind is
            // not touched.
            case ikStandard: break;
        }
        // Written only when it differs, so a refresh that changes nothing does not set the mask
        // again.
        if (StoredEditMask() != mask) SetEditMask(mask);
    } catch (...) {
        // Ends the update on the failure path too, keeping begin and end paired before the
        // exception travels on.
        cxPersistentEndUpdate(this, false);
        throw;
    }
    cxPersistentEndUpdate(this, false);
}

void TcxCustomDateEditProperties::NotifyPropertiesChanged() {
    // UpdateEditMask changes properties itself, and the notifications from that come back here.
    // The flag keeps them from starting another update inside the first. The mask is refreshed
    // before the inherited call, so whoever that call informs finds mask and kind in step.
    if (!updatingMask_) UpdateEditMask();
    Derive::NotifyPropertiesChanged();
}

std::unique_ptr<TcxMaskEditCustomMode> TcxCustomDateEditProperties::CreateMode(TcxEditMaskKind kind,
                                                                               IcxMaskEditModeHost* host) {
    // Only the standard mask needs the mode that knows the time positions; other kinds get the
    // inherited one. The host may be null, as when GetEmptyDateText builds a mode just to read its
    // empty text.
    if (kind == emkStandard) return std::make_unique<TcxDateEditMaskStandardMode>(host, this);
    return Derive::CreateMode(kind, host);
}

bool TcxCustomDateEditProperties::GetTimeItemInfoAt(int position, TcxTimeItemInfo& info) {
    const data::TcxFormatController* controller = data::GlobalFormatController();
    // Positions are looked up in the controller's date-time format, so they match the text only
    // while the mask is derived from that format. An explicitly assigned mask may be laid out
    // differently and reports no time items.
    if (kind_ != ckDateTime || InputKind() != ikMask || controller->AssignedStandardDateTimeEditMask()) return false;
    data::TcxDateTimeFormatItemKind kind{};
    int start = 0, width = 0;
    data::TcxTimeSuffixKind suffix{};
    if (!data::TcxFormatController::FindFormatItemAtPos(controller->DateTimeFormatInfo(), position, kind, start, width,
                                                       suffix))
        return false;
    switch (kind) {
        case data::dtikHour: info.Item = 0; break;
        case data::dtikMin: info.Item = 1; break;
        case data::dtikSec: info.Item = 2; break;
        case data::dtikTimeSuffix: info.Item = 3; break;
        // Day, month, year and separator positions are not time items. The function leaves info
        // untouched whenever it returns false.
        default: return false;
    }
    info.Start = start;
    info.Length = width;
    info.DesignatorKind = static_cast<int>(suffix);
    info.Use24HourFormat = !controller->DateTimeFormatInfo().Uses12HourClock();
    return true;
}

char32_t TcxCustomDateEditProperties::GetBlankCharAt(int position) {
    TcxTimeItemInfo info;
    // The suffix position gives the character with code 0, not the digit: hours, minutes and
    // seconds are blanked with "0", the suffix with no character at all.
    if (GetTimeItemInfoAt(position, info)) return info.Item == 3 ? 0 : U'0';
    return U' ';
}

char32_t TcxDateEditMaskStandardMode::BlankChar(int position) {
    TcxTimeItemInfo info;
    // The same rule as GetBlankCharAt, but positions outside the time keep the blank of the
    // standard mode instead of a fixed space. The properties are not owned and must outlive the
    // mode.
    if (properties_ && properties_->GetTimeItemInfoAt(position, info)) return info.Item == 3 ? 0 : U'0';
    return TcxMaskEditStandardMode::BlankChar(position);
}

// --- texts and values ---------------------------------------------------------------------

std::string TcxCustomDateEditProperties::GetEmptyDateText(bool adjusted) {
    std::string text;
    // A temporary mode without a host is enough to turn the mask into its empty text. Without a
    // mask the text stays empty.
    if (IsMasked()) {
        std::unique_ptr<TcxMaskEditCustomMode> mode = CreateMode(MaskKind(), nullptr);
        mode->SetMask(EditMask());
        text = Utf32ToUtf8(mode->GetEmptyText());
    }
    const data::TcxFormatController* controller = data::GlobalFormatController();
    // Only a date-and-time mask derived from the format has a time section to fill. In all other
    // cases the adjusted and the plain text are the same.
    if (!adjusted || kind_ != ckDateTime || InputKind() != ikMask || controller->AssignedStandardDateTimeEditMask())
        return text;
    // Widths below count characters, so both texts are converted to UTF-32 first; cutting UTF-8 by
    // that width could split a character.
    const std::u32string blank = Utf8ToUtf32(text);
    const std::u32string midnight = Utf8ToUtf32(data::cxDateToText(true, true, false, 0));
    const std::size_t n = static_cast<std::size_t>(data::TcxFormatController::SectionWidth(controller->TimeFormatInfo()));
    // Also protects the unsigned subtractions below, which would wrap around if the section were
    // wider than either text.
    if (n == 0 || n > blank.size() || n > midnight.size()) return text;
    // Replaces the last n characters with the end of the midnight text. With a blank text of 19
    // characters and n = 8, the first 11 are kept and the last 8 come from midnight.
    return Utf32ToUtf8(blank.substr(0, blank.size() - n) + midnight.substr(midnight.size() - n));
}

void TcxCustomDateEditProperties::TextToDateValue(const std::string& text, Variant& value) {
    value = Variant::Null();
    // Both forms of the empty text count as no date, since the editor may show either. This return
    // comes before DateOnError is consulted, so an emptied editor gives Null even with deToday.
    if (TrimTrailingBlanks(text).empty() || AnsiSameText(text, GetEmptyDateText(false)) || AnsiSameText(text, GetEmptyDateText(true)))
        return;
    const data::TcxFormatController* controller = data::GlobalFormatController();
    data::TcxDateTime date = NullDate;
    const bool read = controller->UsePlatformDateTimeFormats() ? data::cxTextToDateEx(text, false, date)
                                                                : data::cxTextToDate(text, date);
    // A text that reads as NullDate is treated like an unreadable one. Only deToday then supplies
    // a value; deNoChange and deNull both leave the Null set at the top.
    if (read && date != NullDate) {
        value = Variant::FromDate(date);
    } else if (dateOnError_ == deToday) {
        // The date-only kind drops the fraction so that no time of day slips into the value.
        value = Variant::FromDate(kind_ == ckDateTime ? platform::Now() : std::floor(platform::Date()));
    }
}

bool TcxCustomDateEditProperties::IsTimePartShown(bool editing, double date) {
    const bool hasTime = TimeFractionOf(date) != 0;
    if (editing) {
        // A mask has positions for the time whether or not there is one, so midnight is shown
        // there; the other input kinds leave it out.
        if (kind_ == ckDateTime) return hasTime || InputKind() == ikMask;
        return showTime_ && hasTime && InputKind() == ikStandard;
    }
    // When not editing, only the date-only kind with ShowTime off hides the time.
    return !(kind_ == ckDate && !showTime_);
}

std::string TcxCustomDateEditProperties::EditingText(double date) {
    const bool mask = InputKind() == ikMask;
    const bool withTime = kind_ == ckDateTime;
    const double shown = IsTimePartShown(true, date) ? date : std::trunc(date);
    std::string text = TrimTrailingBlanks(data::cxDateToText(mask, withTime, false, shown));
    // The read-back check below is only for unmasked input; a masked text is final here.
    if (mask) return text;
    // A two-digit year would read back in another century.
    data::TcxDateTime back = NullDate;
    const bool read = data::cxTextToDate(text, back);
    // If a date in 1925 is written with year 25 and reads back as 2025, the whole days differ and
    // the text is rebuilt with the long year. Only whole days are compared, so a time left out of
    // the text does not force the long form.
    if (!read || std::trunc(back) != std::trunc(date)) text = TrimTrailingBlanks(data::cxDateToText(false, withTime, true, shown));
    return text;
}

void TcxCustomDateEditProperties::EditToDisplayValue(const Variant& value, Variant& text, bool editing) {
    if (data::cxVarIsBlank(value) || cxIsNullDateValue(value)) {
        // While editing, the adjusted form is used, so a date-and-time mask starts with midnight
        // filled in.
        text = Variant(GetEmptyDateText(editing));
        return;
    }
    const auto convertError = [] { return EConvertError(foundation::ResolveResString(cxSEditDateConvertError)); };
    if (!value.IsStr() && !data::cxVarIsDateType(value) && !value.IsNumeric()) throw convertError();
    double date = 0;
    if (value.IsStr()) {
        Variant read;
        TextToDateValue(value.ToString(), read);
        // With deToday an unreadable string has already become today or now, so this error is left
        // for empty strings and for the other settings.
        if (read.IsNull() || cxIsNullDateValue(read)) throw convertError();
        date = read.ToDouble();
    } else {
        date = value.ToDouble();
    }
    // Infinities and NaN can arrive as plain numbers and have no day to show.
    if (!std::isfinite(date)) throw convertError();
    std::string result;
    if (editing) {
        result = EditingText(date);
    } else {
        if (!IsTimePartShown(false, date)) date = std::trunc(date);
        result = TrimTrailingBlanks(data::cxDateToText(false, false, false, date));
    }
    if (editing && IsMasked()) {
        text = Variant(result);
        // The masked text goes through the inherited conversion as a string, so that it is fitted
        // to the mask; the date itself is no longer needed.
        Derive::EditToDisplayValue(Variant(result), text, editing);
    } else {
        PutShownText(text, std::move(result));
    }
}

bool TcxCustomDateEditProperties::IsRangeLimitActive(int which) {
    const double min = MinDate(), max = MaxDate();
    // With both limits set they stand or fall together: minimum 100 and maximum 50, or two equal
    // limits, switch both off. A single limit is active by itself.
    if (min != 0 && max != 0) return max > min;
    return which == 0 ? min != 0 : max != 0;
}

bool TcxCustomDateEditProperties::IsEditValueValid(Variant& value, bool) {
    // A Null value is valid, but an empty string is not, because TextToDateValue turns it into
    // Null. An unreadable string passes with deToday, since it is replaced by a date.
    if (!value.IsStr()) return data::cxVarIsBlank(value) || data::cxVarIsDateType(value) || value.IsNumeric();
    try {
        Variant read;
        TextToDateValue(value.ToString(), read);
        return !read.IsNull() && !cxIsNullDateValue(read);
    } catch (const Exception&) {
        return false;
    }
}

bool TcxCustomDateEditProperties::IsValueValid(Variant& value) {
    // Masked input is judged by the inherited check. For the standard kind the text is read
    // directly, not through TextToDateValue, so deToday does not make an unreadable text valid
    // here.
    if (InputKind() != ikStandard) return Derive::IsValueValid(value);
    const std::string text = value.IsNull() || value.IsEmpty() ? std::string() : value.ToString();
    data::TcxDateTime date = NullDate;
    return TrimTrailingBlanks(text).empty() || data::cxTextToDate(text, date);
}

TcxCustomEditPopupWindow* TcxCustomDateEditProperties::CreatePopupWindow(TcxCustomDropDownEdit* edit) {
    return new TcxDateEditPopupWindow(edit);
}

// Must name the same class that CreateContainer builds.
const TClassInfo& TcxCustomDateEditProperties::GetContainerClass() { return TcxDateEdit::StaticClass(); }

TcxCustomEdit* TcxCustomDateEditProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxDateEdit(owner, isInplace);
}

void TcxCustomDateEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomDateEditProperties*>(source);
    if (!other) {
        Derive::Assign(source);
        return;
    }
    TcxPropertiesUpdateScope update(this);
    Derive::Assign(source);
    SetArrowsForYear(other->arrowsForYear_);
    // The flag is cleared first so that an unassigned source leaves this object on the default as
    // well; SetDateButtons turns it on again when the source has a set of its own. The input kind
    // below follows the same pattern.
    AssignedValues()->SetDateButtons(false);
    if (other->AssignedValues()->DateButtons()) SetDateButtons(other->dateButtons_);
    SetDateOnError(other->dateOnError_);
    AssignedValues()->SetInputKind(false);
    if (other->AssignedValues()->InputKind()) SetInputKind(other->inputKind_);
    SetKind(other->kind_);
    SetSaveTime(other->saveTime_);
    SetShowTime(other->showTime_);
    SetWeekNumbers(other->weekNumbers_);
    SetYearsInMonthList(other->yearsInMonthList_);
    // Copied directly, since this option's own setter sends no notification either.
    postPopupValueOnTab_ = other->postPopupValueOnTab_;
}

}  // namespace editors
