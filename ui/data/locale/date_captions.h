// Names and captions of the calendar: month and year texts of a calendar,
// the month-year caption of a calendar page, day numbers and day names for
// column heads, and the library's own date formatter.
#pragma once

#include <string>

#include "ui/data/locale/calendar_table.h"

namespace data {

// Long month names. A null calendar is the current one.
std::string cxMonthName(const TcxCustomCalendarTable* calendar, TcxDateTime value);
// "" when the calendar has no such month in that year.
std::string cxMonthNameOf(int year, int month, const TcxCustomCalendarTable* calendar);
std::string cxYearText(const TcxCustomCalendarTable* calendar, TcxDateTime value);
std::string cxMonthYearCaption(const TcxCustomCalendarTable* calendar, TcxDateTime value);
// The day of month as the locale writes it.
std::string cxDayNumberText(TcxDateTime value);
std::string cxDayNumberTextOf(int day, const TcxCustomCalendarTable* calendar);
// One character of the short name of day 1 (Monday) .. 7 (Sunday): the last
// for the character sets 134, 136 and 178, else the first; "" for other
// days.
std::string cxDayName(int day, int charset);

// The library's formatter: d, dd, ddd, dddd; m, mm, mmm (the two-digit
// month), mmmm; y..yyy (two digits), yyyy; e is skipped. Text before the
// first part is dropped; between parts either `separator` (when not 0) or
// the text the format has there.
std::string cxFormatDate(const std::string& format, char separator, TcxDateTime value);
// The locale's formatting (or cxFormatDate with the platform's formats);
// false and "" when it fails.
bool cxLocaleDateText(std::string& text, unsigned flags, const std::string& format, TcxDateTime value);

}  // namespace data
