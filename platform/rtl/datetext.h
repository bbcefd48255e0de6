// Dates and times as text (FormatDateTime and its short forms, the
// text-to-date conversions with the format settings' order and separators)
// and the clock and calendar helpers built on TDateTime.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/datetime.h"
#include "platform/rtl/formatsettings.h"

namespace platform {

// Raise EConvertError ("Invalid argument to date encode" / "... time
// encode") where the Try forms of the base return false.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);

// The local wall clock.
TDateTime Now();
TDateTime Date();
TDateTime Time();
// The same day `months` months on, clamped to the month's last day; the
// time of day is kept.
TDateTime IncMonth(TDateTime value, int months = 1);

// Letters (any case): c, d..dddddd, m..mmmm (minutes right after h),
// yy/yyyy, h/hh, n/nn, s/ss, z/zzz, t/tt, am/pm, a/p, ampm; "/" and ":" are
// the settings' separators; quoted text is literal.
std::string FormatDateTime(std::string_view format, TDateTime value);
std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& settings);
std::string DateToStr(TDateTime value);
std::string DateToStr(TDateTime value, const TFormatSettings& settings);
std::string TimeToStr(TDateTime value);
std::string TimeToStr(TDateTime value, const TFormatSettings& settings);
// The time is left out at midnight.
std::string DateTimeToStr(TDateTime value);
std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings);

// Dates: two or three numbers in the short date format's order, separated
// by the date separator; a missing year is the current one; a year of one
// or two digits falls in the century window. Times: hours, then optional
// minutes, seconds and milliseconds, with an optional AM/PM marker before
// or after. Blanks around the parts are allowed.
bool TryStrToDate(std::string_view text, TDateTime& value);
bool TryStrToDate(std::string_view text, TDateTime& value, const TFormatSettings& settings);
bool TryStrToTime(std::string_view text, TDateTime& value);
bool TryStrToTime(std::string_view text, TDateTime& value, const TFormatSettings& settings);
bool TryStrToDateTime(std::string_view text, TDateTime& value);
bool TryStrToDateTime(std::string_view text, TDateTime& value, const TFormatSettings& settings);
// Raise EConvertError ("'x' is not a valid date" / time / date and time).
TDateTime StrToDate(std::string_view text);
TDateTime StrToTime(std::string_view text);
TDateTime StrToDateTime(std::string_view text);

}  // namespace platform
