// The time edit's properties, its format table, the time items and their
// typing rules, and the format listener.
#include "ui/editors_ext/time_edit_properties.h"

#include <array>
#include <cmath>

#include "platform/base/codepage.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/textcase.h"
#include "ui/data/locale/date_text.h"
#include "ui/data/values/variants.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors_ext/time_edit.h"
#include "ui/foundation/core/resource_strings.h"

namespace editors {

using namespace platform;

namespace {

// Turns times into text and back and decides how a typed character fits the hours, minutes,
// seconds or AM/PM item it lands on. A time format and the 24-hour flag choose matching rows of
// the display and mask tables, whose character positions must agree, since GetTimeItem and
// TextToSeconds work from fixed offsets. A typed character goes through TypeTimeItemCharAt to
// TypeTimeItemChar, which accepts it, refuses it or rewrites the item. The 12-hour masks are
// shared, mutable state that the listener fills through BuildTimeMasks; properties pick up a
// rebuilt mask in FormatSettingsChanged.
const std::array<std::string, 3> kDisplay24 = {"hh:nn:ss", "hh:nn", "hh"};
const std::array<std::string, 3> kDisplay12 = {"hh:nn:ss ampm", "hh:nn ampm", "hh ampm"};
const std::array<std::string, 3> kMasks24 = {"00:00:00;1;0", "00:00;1;0", "00;1;0"};
// Kept writable because BuildTimeMasks replaces the designator part; the digit part stays and is
// reused on each rebuild.
std::array<std::string, 3>& Masks12() {
    static std::array<std::string, 3> masks = {"00:00:00 LL;1;0", "00:00 LL;1;0", "00 LL;1;0"};
    return masks;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

std::string Upper(const std::string& text) { return AnsiUpperCase(text); }

bool ContainsNoCase(const std::string& text, const std::string& part) {
    // An empty part has to be ruled out, because find would report it at position 0 of any text.
    return !part.empty() && Upper(text).find(Upper(part)) != std::string::npos;
}

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
    if (tail.empty() || text.size() < tail.size()) return false;
    return Upper(text.substr(text.size() - tail.size())) == Upper(tail);
}

// Skips characters that aren't digits and stops at the end of the text, so "5 " gives 5 and a
// missing item gives 0.
int TwoDigits(const std::string& text, std::size_t first) {
    int value = 0;
    for (std::size_t i = first; i < first + 2 && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') continue;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

TDateTime TimeOfDay(TDateTime value) { return std::fabs(value - std::trunc(value)); }

}  // namespace

// The format is used as an index unchecked, so it has to be 0 to 2: full time, hours and minutes,
// hours alone.
const std::string& TimeDisplayFormat(TcxTimeEditTimeFormat format, bool use24Hour) {
    return use24Hour ? kDisplay24[format] : kDisplay12[format];
}

const std::string& TimeEditMask(TcxTimeEditTimeFormat format, bool use24Hour) {
    return use24Hour ? kMasks24[format] : Masks12()[format];
}

void TimeDesignators(int kind, std::string& am, std::string& pm) {
    if (kind == 0) {
        am = "A";
        pm = "P";
        return;
    }
    const TFormatSettings& settings = FormatSettings();
    // A locale without designators (the Russian one) would read every
    // 12-hour time as PM and let none be typed.
    if (kind == 2 && !settings.TimeAMString.empty() && !settings.TimePMString.empty()) {
        am = settings.TimeAMString;
        pm = settings.TimePMString;
        return;
    }
    am = "AM";
    pm = "PM";
}

// Kind 2 falls back to AM and PM, so a copy from here has both designators even when the locale
// lacks them. The global settings stay unchanged.
TFormatSettings TimeFormatSettings() {
    TFormatSettings settings = FormatSettings();
    TimeDesignators(2, settings.TimeAMString, settings.TimePMString);
    return settings;
}

void BuildTimeMasks() {
    // Noon is formatted to learn the shape of the PM designator: "12:00:00 PM" leaves the tail "
    // PM" after its eight digit and colon characters.
    const std::string noon = FormatDateTime("hh:mm:ss AMPM", 0.5, TimeFormatSettings());
    std::string designator;
    const std::u32string tail = noon.size() > 8 ? Utf8ToUtf32(noon.substr(8)) : std::u32string();
    // Counting in UTF-32 gives one c per character instead of one per byte, so " PM" becomes "
    // cc".
    for (char32_t c : tail) designator += c == U' ' ? ' ' : 'c';
    designator = TrimRight(designator);
    for (int i = 0; i < 3; ++i) {
        std::string& mask = Masks12()[i];
        // Keeps 8, 5 or 2 leading characters, giving "00:00:00 cc;1;0", "00:00 cc;1;0" and "00
        // cc;1;0" for AM and PM.
        mask = mask.substr(0, 8 - 3 * i) + designator + ";1;0";
    }
}

// --- typing into an item --------------------------------------------------------------

TcxTimeTyping TypeTimeItemChar(std::u32string& text, int& caret, char32_t& c, const TcxTimeItemInfo& info) {
    // Start counts from 1 and caret from 0. A caret outside the item, or an item the text is too
    // short for, leaves the character to the mask.
    const int start = info.Start - 1;
    if (caret < start || caret >= start + info.Length || start + info.Length > static_cast<int>(text.size()))
        return TcxTimeTyping::Accept;
    if (info.Item == 3) {
        std::string amText, pmText;
        TimeDesignators(info.DesignatorKind, amText, pmText);
        const std::u32string am = Utf8ToUtf32(amText), pm = Utf8ToUtf32(pmText);
        std::size_t common = 0;
        while (common < am.size() && common < pm.size() && am[common] == pm[common]) ++common;
        const std::size_t at = static_cast<std::size_t>(caret - start);
        auto same = [](char32_t a, char32_t b) {
            return Utf8ToUtf32(AnsiUpperCase(Utf32ToUtf8(std::u32string(1, a)))) ==
                   Utf8ToUtf32(AnsiUpperCase(Utf32ToUtf8(std::u32string(1, b))));
        };
        if (at < common) {
            if (!same(c, am[at])) return TcxTimeTyping::Refuse;
            c = am[at];
            return TcxTimeTyping::Accept;
        }
        // The first differing character decides: typing p over AM writes the whole PM and puts the
        // caret behind it. If one designator is a prefix of the other, the size checks keep the
        // index in range.
        if (at == common) {
            const std::u32string* chosen = nullptr;
            if (at < am.size() && same(c, am[at])) chosen = &am;
            else if (at < pm.size() && same(c, pm[at])) chosen = &pm;
            if (!chosen) return TcxTimeTyping::Refuse;
            text = text.substr(0, start) + *chosen + text.substr(std::min(text.size(), std::size_t(start + info.Length)));
            caret = start + static_cast<int>(chosen->size());
            return TcxTimeTyping::Handled;
        }
        // Past the deciding character just the designator already shown can be retyped.
        if (!same(c, text[caret])) return TcxTimeTyping::Refuse;
        c = text[caret];
        return TcxTimeTyping::Accept;
    }
    if (c < U'0' || c > U'9') return TcxTimeTyping::Refuse;
    const int low = info.Item == 0 && !info.Use24HourFormat ? 1 : 0;
    const int high = info.Item == 0 ? (info.Use24HourFormat ? 23 : 12) : 59;
    const int digit = static_cast<int>(c - U'0');
    const bool first = caret == start;
    // A blank or other non-digit gives a number outside 0 to 9, so the pair isn't accepted and
    // goes on to the steps below.
    const int other = static_cast<int>(text[first ? start + 1 : start]) - U'0';
    const int value = first ? digit * 10 + other : other * 10 + digit;
    if (other >= 0 && other <= 9 && value >= low && value <= high) return TcxTimeTyping::Accept;
    if (first) {
        const int highFirst = high / 10;
        if (digit == 0) {
            // A 0 that makes the pair invalid pushes the old tens digit right: in 12-hour mode 0
            // typed over the 1 of 10 would give 00 and gives 01 instead.
            text[start + 1] = text[start];
            text[start] = U'0';
        } else if (digit > highFirst) {
            // No value in range starts with this digit, so it becomes the units: 7 typed over the
            // 3 of 30 minutes gives 07.
            text[start] = U'0';
            text[start + 1] = c;
        } else {
            // The digit can stand first but not with the old units: 2 typed over the 1 of 19 hours
            // would give 29 and gives 20.
            text[start] = c;
            text[start + 1] = U'0';
        }
        caret = start + (digit > highFirst ? 2 : 1);
        return TcxTimeTyping::Handled;
    }
    // After a leading 0 in 12-hour mode this would give 00, and the rewrite below would not change
    // that.
    if (digit == 0) return TcxTimeTyping::Refuse;
    // The new digit replaces the whole item: 7 typed after the 2 of 23 hours gives 07, as 27 is
    // too high.
    text[start] = U'0';
    text[caret] = c;
    caret += 1;
    return TcxTimeTyping::Handled;
}

bool TypeTimeItemCharAt(IcxMaskEditModeHost& host, char32_t& c, int position, const TcxTimeItemInfo& info) {
    std::u32string text = host.ModeText();
    int caret = position;
    switch (TypeTimeItemChar(text, caret, c, info)) {
        case TcxTimeTyping::Accept: return true;
        case TcxTimeTyping::Handled:
            host.SetModeText(text);
            host.SetModeSelection(caret, 0);
            // The text already holds the character, so true here would have the mask enter it a
            // second time.
            return false;
        case TcxTimeTyping::Refuse: break;
    }
    host.ErrorBeep();
    return false;
}

char32_t TcxTimeEditMaskMode::BlankChar(int position) {
    const std::string& mask = Mask();
    // The first space before the semicolon marks where the designator begins, and positions behind
    // it get no 0 as their blank. A 24-hour mask has no space and uses 0 throughout.
    const std::size_t space = mask.find(' ');
    const std::size_t end = mask.find(';');
    if (space != std::string::npos && space < end && position > static_cast<int>(space)) return 0;
    return U'0';
}

void TcxTimeEditMaskMode::SetMask(const std::string& text) {
    mask_ = text;
    mask.ClearMask();
    if (!IsEmptyMaskText(text)) mask.Parse(text);
    pendingInitialValue_ = !HasUsableHost();
}

// --- properties -----------------------------------------------------------------------

TcxCustomTimeEditProperties::TcxCustomTimeEditProperties(TPersistent* owner) : Derive(owner) {
    SetValueType(vtFloat);
    SetEditMask(TimeEditMask(timeFormat_, use24HourFormat_));
    SetIgnoreMaskBlank(true);
    SetIncrement(1);
    SetMinValue(0);
    SetMaxValue(86399);
    SetAlwaysShowBlanksAndLiterals(true);
}

void TcxCustomTimeEditProperties::SetShowDate(bool value) {
    if (showDate_ == value) return;
    showDate_ = value;
    Changed();
}

void TcxCustomTimeEditProperties::SetUseTimeFormatWhenUnfocused(bool value) {
    if (useTimeFormatWhenUnfocused_ == value) return;
    useTimeFormatWhenUnfocused_ = value;
    Changed();
}

void TcxCustomTimeEditProperties::SetTimeFormat(TcxTimeEditTimeFormat value) {
    if (timeFormat_ == value) return;
    timeFormat_ = value;
    UpdateEditMask();
}

void TcxCustomTimeEditProperties::SetUse24HourFormat(bool value) {
    if (use24HourFormat_ == value) return;
    use24HourFormat_ = value;
    UpdateEditMask();
}

void TcxCustomTimeEditProperties::UpdateEditMask() {
    TcxPropertiesUpdateScope update(this);
    SetEditMask(TimeEditMask(timeFormat_, use24HourFormat_));
    Changed();
}

// Positions count from 1. In "hh:nn:ss" position 3 is a colon and counts as the item after it, so
// it gives 1, the minutes; a position past the format gives the seconds.
int TcxCustomTimeEditProperties::GetTimeItem(int position) {
    if (MaxLength() > 0) position = std::min(position, MaxLength());
    if (!use24HourFormat_ && position > DigitsLength()) return 3;
    const std::string format = Upper(DisplayFormat());
    position = std::max(position, 1);
    std::size_t i = static_cast<std::size_t>(position - 1);
    if (i < format.size() && format[i] == ':') ++i;
    const char letter = i < format.size() ? format[i] : 'S';
    if (letter == 'H') return 0;
    if (letter == 'N') return 1;
    return 2;
}

int TcxCustomTimeEditProperties::GetTimeItemStart(int item) {
    // The designator follows the digits and a space, so it starts at 10, 7 or 4 as the format gets
    // shorter.
    if (item == 3) return 10 - 3 * timeFormat_;
    return 3 * item + 1;
}

void TcxCustomTimeEditProperties::GetTimeItemInfo(int position, TcxTimeItemInfo& info) {
    info.Item = GetTimeItem(position);
    info.Start = GetTimeItemStart(info.Item);
    info.Length = GetTimeItemLength(info.Item);
    info.DesignatorKind = GetDesignatorKind();
    info.Use24HourFormat = use24HourFormat_;
    if (info.Item == 3) {
        std::string am, pm;
        TimeDesignators(info.DesignatorKind, am, pm);
        // The longer designator sets the length, so that replacing the item removes either one
        // whole.
        info.Length = static_cast<int>(std::max(Utf8ToUtf32(am).size(), Utf8ToUtf32(pm).size()));
    }
}

std::string TcxCustomTimeEditProperties::TimeText(TDateTime value, bool editing) {
    const TFormatSettings settings = TimeFormatSettings();
    // A value within day zero has no date to show, so 0.25 falls through to the time alone.
    if (!editing && showDate_ && value != 0 && std::trunc(value) != 0) return TrimRight(data::cxDateTimeToLocaleText(value));
    if (!editing && !useTimeFormatWhenUnfocused_) return TrimRight(data::cxTimeToText(TimeOfDay(value)));
    return TrimRight(FormatDateTime(DisplayFormat(), TimeOfDay(value), settings));
}

TDateTime TcxCustomTimeEditProperties::TextToTime(const std::string& text) {
    std::string digits = text;
    const TFormatSettings settings = TimeFormatSettings();
    if (!use24HourFormat_) digits = text.substr(0, std::min<std::size_t>(text.size(), DigitsLength()));
    digits = TrimRight(digits);
    if (digits.size() == 2) digits += ":00";
    if (!use24HourFormat_) {
        const std::string rest = text.size() > static_cast<std::size_t>(DigitsLength()) ? text.substr(DigitsLength()) : "";
        digits += ' ';
        // Anything but a recognised AM counts as PM, including a missing designator.
        digits += ContainsNoCase(rest, settings.TimeAMString) ? settings.TimeAMString : settings.TimePMString;
    }
    TDateTime time = 0;
    if (!TryStrToTime(digits, time, settings)) return 0;
    return time;
}

int TcxCustomTimeEditProperties::TextToSeconds(const std::string& text) {
    int hours = TwoDigits(text, 0);
    // 12 AM is hour 0 and 12 PM gets its half day below: "12:05:00 AM" gives 300 and "12:05:00 PM"
    // gives 43500.
    if (!use24HourFormat_) hours %= 12;
    int seconds = hours * 3600;
    if (timeFormat_ != tfHour) seconds += TwoDigits(text, 3) * 60;
    if (timeFormat_ == tfHourMinSec) seconds += TwoDigits(text, 6);
    std::string am, pm;
    TimeDesignators(GetDesignatorKind(), am, pm);
    if (!use24HourFormat_ && EndsWithNoCase(TrimRight(text), pm)) seconds += 43200;
    return seconds;
}

void TcxCustomTimeEditProperties::EditToDisplayValue(const Variant& value, Variant& text, bool editing) {
    // A value that cannot be read or formatted shows the empty text: the
    // current time would make a damaged value look real.
    auto empty = [&] {
        std::string blank;
        if (editing) {
            Variant v;
            GetEmptyEditValue(v);
            blank = v.ToString();
            for (char& ch : blank)
                if (ch >= '0' && ch <= '9') ch = '0';
            // Midnight reads "12:00:00 AM" in 12-hour mode; zeroing and cutting leave "00:00:00",
            // which is no valid 12-hour time.
            if (!use24HourFormat_) blank = TrimRight(blank.substr(0, DigitsLength()));
        }
        text = Variant(blank);
    };
    if (value.IsNull() || value.IsEmpty()) {
        text = Variant(editing ? TimeText(0, true) : std::string());
        return;
    }
    // A value of an unsupported type throws to the caller, unlike the errors caught below, which
    // show the empty text.
    if (!value.IsStr() && !data::cxVarIsDateType(value) && !value.IsNumeric())
        throw EConvertError(foundation::ResolveResString(cxSEditTimeConvertError));
    TDateTime v = 0;
    if (value.IsStr()) {
        const TFormatSettings settings = TimeFormatSettings();
        if (!TryStrToDateTime(value.ToString(), v, settings) && !TryStrToTime(value.ToString(), v, settings)) {
            empty();
            return;
        }
    } else {
        v = value.ToDouble();
    }
    try {
        // Thrown to reach the handler below, so NaN and infinity do not get as far as TimeText.
        if (!std::isfinite(v)) throw EConvertError(foundation::ResolveResString(cxSEditTimeConvertError));
        text = Variant(TimeText(v, editing));
    } catch (const Exception&) {
        empty();
    }
}

bool TcxCustomTimeEditProperties::IsEditValueValid(Variant& value, bool) {
    if (value.IsStr()) return IsValueValid(value);
    return value.IsNull() || value.IsEmpty() || data::cxVarIsDateType(value) || value.IsNumeric();
}

bool TcxCustomTimeEditProperties::IsValueValid(Variant& value) {
    const std::string text = value.IsNull() || value.IsEmpty() ? std::string() : value.ToString();
    if (text.empty()) return true;
    TDateTime v = 0;
    const TFormatSettings settings = TimeFormatSettings();
    if (!TryStrToDateTime(text, v, settings) && !TryStrToTime(text, v, settings)) return false;
    // Normalises the text to the display format, which drops any date it held.
    value = Variant(TrimRight(FormatDateTime(DisplayFormat(), TimeOfDay(v), settings)));
    return true;
}

void TcxCustomTimeEditProperties::FormatSettingsChanged() {
    TcxPropertiesUpdateScope update(this);
    // The setters return early when nothing changed, so a rebuilt 12-hour mask has to be fetched
    // again here.
    SetEditMask(TimeEditMask(timeFormat_, use24HourFormat_));
}

void TcxCustomTimeEditProperties::GetEmptyEditValue(Variant& value) { value = Variant(TimeText(0, true)); }

std::unique_ptr<TcxMaskEditCustomMode> TcxCustomTimeEditProperties::CreateMode(TcxEditMaskKind kind,
                                                                               IcxMaskEditModeHost* host) {
    if (kind == emkStandard) return std::make_unique<TcxTimeEditMaskMode>(host);
    return TcxCustomSpinEditProperties::CreateMode(kind, host);
}

const TClassInfo& TcxCustomTimeEditProperties::GetContainerClass() { return TcxTimeEdit::StaticClass(); }

TcxCustomEdit* TcxCustomTimeEditProperties::CreateContainer(TComponent* owner, bool isInplace) {
    return new TcxTimeEdit(owner, isInplace);
}

void TcxCustomTimeEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxCustomTimeEditProperties*>(source);
    if (!other) {
        TcxCustomSpinEditProperties::Assign(source);
        return;
    }
    TcxPropertiesUpdateScope update(this);
    // The base copy comes first, so the format setters after it can choose the mask for a changed
    // format.
    TcxCustomSpinEditProperties::Assign(source);
    autoCorrectHours_ = other->autoCorrectHours_;
    SetShowDate(other->showDate_);
    SetTimeFormat(other->timeFormat_);
    SetUse24HourFormat(other->use24HourFormat_);
    SetUseTimeFormatWhenUnfocused(other->useTimeFormatWhenUnfocused_);
}

TcxTimeEditFormatListener::TcxTimeEditFormatListener() {
    data::GlobalFormatController()->AddListener(this);
    BuildTimeMasks();
}

// Without this the controller would keep a pointer to a destroyed listener.
TcxTimeEditFormatListener::~TcxTimeEditFormatListener() { data::GlobalFormatController()->RemoveListener(this); }

}  // namespace editors
