// Date parts, month and year bounds, week numbers and the calendar tables by
// type.
#include "ui/data/locale/date_utils.h"

#include <cmath>
#include <cstdlib>

#include "platform/rtl/localeinfo.h"
#include "ui/data/locale/format_controller.h"
#include "ui/data/locale/gregorian_calendar.h"
#include "ui/data/locale/hebrew_calendar.h"
#include "ui/data/locale/hijri_calendar.h"
#include "ui/data/values/data_utils.h"

namespace data {

namespace {

// Finds month and year bounds, date parts and week numbers of day-count date values, and picks the
// calendar table for a calendar type. The bounds are made by decoding a value to year, month and
// day and encoding the wanted day again. Week day indexes and the current calendar depend on the
// global format controller, which is created if it does not exist yet. This constant is the
// fraction of a day at 23:59:59.999.
constexpr TcxDateTime lastMillisecond = (platform::MSecsPerDay - 1.0) / platform::MSecsPerDay;

TcxDateTime Encode(int year, int month, int day) {
    TcxDateTime value = 0;
    platform::TryEncodeDate(year, month, day, value);
    return value;
}

TcxDateTime AtDayEnd(TcxDateTime day, bool dateOnly) {
    if (dateOnly) return day;
    // In values before day zero the time fraction counts away from zero, so the end of day -2 is
    // about -2.99999999; adding the fraction would land in day -1.
    return day >= 0 ? day + lastMillisecond : day - lastMillisecond;
}

TcxCustomCalendarTable* MakeTable(int type) {
    switch (type) {
    case 2: return new TcxGregorianUSEnglishCalendarTable();
    case 3: return new TcxJapaneseCalendarTable();
    case 4: return new TcxTaiwanCalendarTable();
    case 5: return new TcxKoreanCalendarTable();
    case 6: return new TcxHijriCalendarTable();
    case 7: return new TcxThaiCalendarTable();
    case 8: return new TcxHebrewCalendarTable();
    case 9: return new TcxGregorianMiddleEastFrenchCalendarTable();
    case 10: return new TcxGregorianArabicCalendarTable();
    case 11: return new TcxGregorianTransliteratedEnglishCalendarTable();
    case 12: return new TcxGregorianTransliteratedFrenchCalendarTable();
    default: return new TcxGregorianCalendarTable();
    }
}

}  // namespace

TcxDateTime cxDateOnly(TcxDateTime value) { return cxDateOf(value); }

TcxDateTime cxTimeOnly(TcxDateTime value) { return cxTimeOf(value); }

TcxDateTime cxStartOfMonth(TcxDateTime value) {
    int y, m, d;
    platform::DecodeDate(value, y, m, d);
    return Encode(y, m, 1);
}

TcxDateTime cxEndOfMonth(TcxDateTime value, bool dateOnly) {
    int y, m, d;
    platform::DecodeDate(value, y, m, d);
    return AtDayEnd(Encode(y, m, MonthDayCount(y, m)), dateOnly);
}

TcxDateTime cxStartOfYear(TcxDateTime value) {
    int y, m, d;
    platform::DecodeDate(value, y, m, d);
    return Encode(y, 1, 1);
}

TcxDateTime cxEndOfYear(TcxDateTime value, bool dateOnly) {
    int y, m, d;
    platform::DecodeDate(value, y, m, d);
    return AtDayEnd(Encode(y, 12, 31), dateOnly);
}

int cxMonthNumber(TcxDateTime value) {
    int y, m, d;
    platform::DecodeDate(value, y, m, d);
    // Consecutive months get consecutive numbers: December 2023 gives 24276 and January 2024 gives
    // 24277, so a difference counts months.
    return y * 12 + m - 12;
}

int cxWeekDayIndex(TcxDateTime value) {
    // Adding 7 keeps the remainder from going negative: for a Sunday in a week starting on Monday,
    // (1 - 1 - 1 + 7) % 7 is 6.
    return (platform::DayOfWeek(value) - 1 - cxFirstWeekDay() + 7) % 7;
}

int cxDatePart(TcxDatePart part, const TcxCustomCalendarTable* calendar, TcxDateTime value) {
    int y, m, d;
    if (calendar) {
        const TcxCalendarDateTime date = calendar->SplitDateTime(value);
        y = date.Year;
        m = date.Month;
        d = date.Day;
    } else {
        platform::DecodeDate(value, y, m, d);
    }
    return part == dpYear ? y : part == dpMonth ? m : d;
}

bool IsLeapYearNumber(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthDayCount(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYearNumber(year) ? 29 : days[month - 1];
}

int cxWeekNumber(TcxDateTime value, int firstWeekDay, TcxFirstWeekRule rule) {
    // The locale counts its rules from 0, hence the + 1. Any rule outside 1..3 takes this path,
    // and a locale value that is still out of range ends as rule 1.
    if (rule < 1 || rule > 3) rule = std::atoi(platform::GetLocaleInfoText(platform::LOCALE_IFIRSTWEEKOFYEAR).c_str()) + 1;
    if (rule < 1 || rule > 3) rule = 1;
    // Week one is the week that holds this day: 1 January for rule 1, 7 January for the first full
    // week, 4 January for the first week with four days.
    const int dayInJanuary = rule == 1 ? 1 : rule == 2 ? 7 : 4;
    const auto weekOneStart = [&](int year) {
        return TcxCustomCalendarTable::WeekStartFrom(firstWeekDay, Encode(year, 1, dayInJanuary));
    };
    const TcxDateTime day = cxDateOnly(value);
    int y, m, d;
    platform::DecodeDate(day, y, m, d);
    // The last days of December may belong to week one of the next year. With Monday weeks and
    // rule 3, 30 December 2024 starts the week of 4 January 2025 and gives 1. The year test keeps
    // the encoding from reaching year 10000.
    if (m == 12 && y < 9999 && day >= weekOneStart(y + 1)) return 1;
    TcxDateTime start = weekOneStart(y);
    // Days before week one count in the previous year. With Monday weeks and rule 3, 1 January
    // 2023 lies 363 days after 3 January 2022, which gives 51 + 1 = 52.
    if (day < start) start = weekOneStart(y - 1);
    return static_cast<int>(std::floor((day - start) / 7)) + 1;
}

TcxDateTime cxMinDate() { return Encode(100, 1, 1); }

bool IsGregorianCalendarType(int calendarType) {
    return calendarType == 1 || calendarType == 2 || (calendarType >= 9 && calendarType <= 12);
}

TcxCustomCalendarTable* CalendarTableOfType(int calendarType) {
    // The type is brought into range before the search, so an unknown type finds a living
    // Gregorian table instead of making another.
    if (calendarType < 1 || calendarType > 12) calendarType = 1;
    for (int i = 0; i < CalendarTableCount(); ++i)
        if (CalendarTableAt(i)->CalendarIdentifier() == calendarType) return CalendarTableAt(i);
    return MakeTable(calendarType);
}

TcxCustomCalendarTable* CurrentCalendarTable() { return CalendarTableOfType(GlobalFormatController()->CalendarType()); }

bool IsGregorianCalendarTable(const TcxCustomCalendarTable* table) {
    // For null only the type number is asked for, so no table is made.
    return IsGregorianCalendarType(table ? table->CalendarIdentifier() : GlobalFormatController()->CalendarType());
}

}  // namespace data
