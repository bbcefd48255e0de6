// Dates as text and text as dates for the date editors, the calendar and
// the filter texts: display texts by the locale or the platform's formats,
// text-to-date with the smart words ("today", "eom", weekday names and day
// offsets), and dates of non-Gregorian calendars read and written through
// their calendar tables.
#pragma once

#include <string>

#include "ui/data/locale/calendar_table.h"

namespace data {

// "" for NullDate. With `useMaskedFormat` the format controller's masked
// display format (with or without the time); otherwise the locale's short
// date format (or the platform's, as the controller chooses) with the long
// time when the time is not midnight.
std::string cxDateToText(bool useMaskedFormat, bool withTime, bool fourDigitYear, TcxDateTime value);
// True when the text gives a date (smart words first); NullDate otherwise.
bool cxTextToDate(const std::string& text, TcxDateTime& value);
// Without smart words; `useLocale` reads by the locale's settings rather
// than the platform's. False and NullDate when the text is no date.
bool cxTextToDateEx(const std::string& text, bool useLocale, TcxDateTime& value);
// The smart words with their optional day offset (today+3, EOM - 1); then
// the application's fallback when one is installed.
bool cxSmartTextToDate(const std::string& text, TcxDateTime& value);

using TcxSmartTextToDateFunc = bool (*)(const std::string& text, TcxDateTime& value);
// The application-wide fallback for texts the smart words do not match;
// null removes it.
void cxSetSmartTextToDateFunc(TcxSmartTextToDateFunc func);

// The date by the locale's short date format (in the current calendar),
// and the long time when it is not midnight.
std::string cxDateTimeToLocaleText(TcxDateTime value);

// The same texts as cxDateToText with the time (when not midnight).
std::string cxDateTimeToText(TcxDateTime value, bool fourDigitYear = false);
// The time by the long time format of the locale (or the platform's).
std::string cxTimeToText(TcxDateTime value);
// cxTextToDate's date, NullDate when there is none.
TcxDateTime cxDateFromText(const std::string& text);
}  // namespace data
