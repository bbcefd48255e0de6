// Dates of calendars other than the Gregorian one as text and back, through
// their calendar tables and the locale's formats and names.
#pragma once

#include <string>

#include "ui/data/locale/calendar_table.h"

namespace platform {
struct TFormatSettings;
}

namespace data {

// A date of the calendar by a picture of d, dd, M, MM, MMM, MMMM, y, yy,
// yyyy, g and quoted text, with month and era names of the calendar.
std::string cxCalendarDateText(const TcxCustomCalendarTable& calendar, TcxDateTime value, const std::string& format);
// Reads a date of a non-Gregorian calendar in the order and separators of
// the locale's short date format, with an optional time after it; NullDate
// for a text that names no existing date.
TcxDateTime cxCalendarTextToDate(const TcxCustomCalendarTable& calendar, const std::string& text,
                                 const platform::TFormatSettings& locale);

// The era name (for calendars with eras) and the year of a date.
std::string cxEraDate(const TcxCustomCalendarTable& calendar, TcxDateTime value);

}  // namespace data
