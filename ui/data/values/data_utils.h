// Small helpers of the data layer: the locale's currency display format,
// date and week helpers, a case-insensitive whole-or-prefix text match and
// the list-token reader of filter texts.
#pragma once

#include <string>

#include "platform/base/datetime.h"

namespace platform {
struct TFormatSettings;
}

namespace data {

// ",0.00" and the currency symbol placed by the positive currency format,
// its "," and "." quoted; of FormatSettings() or of the given settings.
std::string cxCurrencyDisplayFormat();
std::string cxCurrencyDisplayFormat(const platform::TFormatSettings& settings);

// A finite value from 0001-01-01 to 9999-12-31 23:59:59.999: the dates the
// platform's calendar arithmetic can decode.
bool cxDateTimeInRange(platform::TDateTime value);

// The whole day, truncated toward zero.
platform::TDateTime cxDateOf(platform::TDateTime value);
// The time of day as a fraction without sign (also before 1899-12-30).
platform::TDateTime cxTimeOf(platform::TDateTime value);
// The latest whole day on or before the value's day that falls on the
// locale's first day of the week; a value out of range is only truncated.
platform::TDateTime cxStartOfWeek(platform::TDateTime value);
// The same, with the first day given (0 = Sunday .. 6 = Saturday).
platform::TDateTime cxStartOfWeek(platform::TDateTime value, int firstDayOfWeek);

// Both upper-cased by the locale: an empty pattern matches only an empty
// text; otherwise equality, or with `partial` a prefix of the text.
bool cxTextMatches(const std::string& text, const std::string& pattern, bool partial);

// The trimmed text from `position` (1-based) up to the next ";" or the end;
// `position` moves past the ";". Empty once `position` is past the end.
std::string cxExtractListToken(const std::string& text, int& position);

}  // namespace data
