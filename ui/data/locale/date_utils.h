// Date helpers of the date editors, the calendar and the filter texts: parts
// of dates, month and year bounds, week numbers, and the choice of calendar
// table by calendar type.
#pragma once

#include "platform/base/datetime.h"
#include "ui/data/locale/calendar_table.h"

namespace data {

enum TcxDatePart { dpYear, dpMonth, dpDay };

TcxDateTime cxDateOnly(TcxDateTime value);
// The time of day as a fraction without sign.
TcxDateTime cxTimeOnly(TcxDateTime value);
TcxDateTime cxStartOfMonth(TcxDateTime value);
// The last day of the month, at 23:59:59.999 unless `dateOnly`.
TcxDateTime cxEndOfMonth(TcxDateTime value, bool dateOnly = true);
TcxDateTime cxStartOfYear(TcxDateTime value);
TcxDateTime cxEndOfYear(TcxDateTime value, bool dateOnly = true);
// year * 12 + month - 12.
int cxMonthNumber(TcxDateTime value);
// 0..6, counted from the first day of the week of the format controller.
int cxWeekDayIndex(TcxDateTime value);
// Year, month or day in the calendar; the Gregorian one without a calendar.
int cxDatePart(TcxDatePart part, const TcxCustomCalendarTable* calendar, TcxDateTime value);

bool IsLeapYearNumber(int year);
// 28..31; 0 for a month outside 1..12.
int MonthDayCount(int year, int month);
inline int DaysPerMonth(int year, int month) { return MonthDayCount(year, month); }

// The week of the year of a date, the week starting on `firstWeekDay` (0 =
// Sunday); rule 0 takes the locale's rule, 1 the week of 1 January, 2 the
// first full week, 3 the first week with four days.
int cxWeekNumber(TcxDateTime value, int firstWeekDay, TcxFirstWeekRule rule);

// 0100-01-01.
TcxDateTime cxMinDate();

// The table of a calendar type, found among the tables alive or made (and
// then kept until FreeCalendarTables); types outside 1..12 are Gregorian.
TcxCustomCalendarTable* CalendarTableOfType(int calendarType);
// The table of the locale's calendar type (as the format controller read it).
TcxCustomCalendarTable* CurrentCalendarTable();
// Types 1, 2 and 9..12; the current table's type for null.
bool IsGregorianCalendarTable(const TcxCustomCalendarTable* table = nullptr);
bool IsGregorianCalendarType(int calendarType);

}  // namespace data
