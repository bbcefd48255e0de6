// The tabular Hijri calendar table.
#include "ui/data/locale/hijri_calendar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/rtl/calendarinfo.h"
#include "platform/rtl/localeinfo.h"
#include "platform/rtl/textcase.h"
#include "ui/data/locale/eras.h"

namespace data {

namespace {

// Bit (year mod 30) tells a leap year.
constexpr unsigned leapMask = 0x2524A4A4u;
// Days from 0001-01-01 (day 1) to the day before 1 Muharram 1.
constexpr long long epochDays = 227013;
// Links the two day counts: adding it to a day number and taking off 1 gives the TcxDateTime day.
constexpr TcxDateTime dayOne = -693593.0;  // 0001-01-01
constexpr TcxDateTime firstHijriDate = -466580.0;  // 0622-07-18, 1 Muharram 1
constexpr TcxDateTime lastHijriDate = 2958465.99999;

// The second remainder keeps the bit number within 0 to 29 for negative years too: -1 reads bit
// 29, and 1445 reads bit 5, a leap year.
bool IsLeap(int year) { return ((leapMask >> (((year % 30) + 30) % 30)) & 1u) != 0; }

// Leap years among the years 1..k of a cycle.
const std::array<int, 30>& LeapsBefore() {
    static const std::array<int, 30> table = [] {
        std::array<int, 30> t{};
        for (int k = 1; k < 30; ++k) t[k] = t[k - 1] + (IsLeap(k) ? 1 : 0);
        return t;
    }();
    return table;
}

// Odd months have 30 days and even ones 29, which makes 354; a leap year's extra day goes to month
// 12. A month outside 1 to 12 has length 0.
int HijriMonthDays(int year, int month) {
    if (month < 1 || month > 12) return 0;
    if (month == 12 && IsLeap(year)) return 30;
    return month % 2 == 0 ? 29 : 30;
}

// Days before 1 Muharram of `year`, counted from the epoch.
long long DaysBeforeYear(int year) {
    // Needs a year of at least 1, as a negative remainder can't index the table. For 1446, c is
    // 1445: 354 * 1445 + 11 * 48 + 2 = 512060 days.
    const long long c = year - 1;
    return 354 * c + 11 * (c / 30) + LeapsBefore()[static_cast<std::size_t>(c % 30)];
}

}  // namespace

TcxHijriCalendarTable::TcxHijriCalendarTable()
    : standardEra_(std::make_unique<TcxEra>(-1, NullDate, 0, 1, 9999)) {}

TcxHijriCalendarTable::~TcxHijriCalendarTable() = default;

TcxDateTime TcxHijriCalendarTable::FirstSupportedDate() const { return firstHijriDate; }

TcxDateTime TcxHijriCalendarTable::LastSupportedDate() const { return lastHijriDate; }

bool TcxHijriCalendarTable::LeapYearInEra(int, int year) const { return IsLeap(year); }

int TcxHijriCalendarTable::MonthLengthInEra(int, int year, int month) const { return HijriMonthDays(year, month); }

int TcxHijriCalendarTable::YearLengthInEra(int, int year) const { return IsLeap(year) ? 355 : 354; }

bool TcxHijriCalendarTable::LeapMonthInEra(int, int year, int month) const { return month == 12 && IsLeap(year); }

bool TcxHijriCalendarTable::LeapDayInEra(int, int year, int month, int day) const {
    return day == 30 && month == 12 && IsLeap(year);
}

TcxCalendarDateTime TcxHijriCalendarTable::SplitDateTime(TcxDateTime value) const {
    value = cxClampDateTime(value, firstHijriDate, lastHijriDate);
    // Day number within the calendar, with 1 Muharram 1 as day 1. Truncating toward zero finds the
    // right day for negative values as well, whose time part counts away from zero.
    long long n = static_cast<long long>(std::trunc(value) - dayOne) + 1 - epochDays;
    // Thirty years have 30 * 354 + 11 = 10631 days. Day 709, the last of year 2, is estimated as
    // year 3 and leaves 0 below, so the correction steps back to year 2, day 355.
    int year = static_cast<int>((30 * n) / 10631 + 1);
    n -= DaysBeforeYear(year);
    // The estimate may miss by a year either way.
    if (n <= 0) n += YearLengthInEra(-1, --year);
    else if (n > YearLengthInEra(-1, year)) n -= YearLengthInEra(-1, year++);
    // Stopping at month 12 leaves the rest of the year there: day 355 less the 325 days of eleven
    // months is day 30.
    int month = 1;
    while (month < 12 && n > HijriMonthDays(year, month)) n -= HijriMonthDays(year, month++);
    TcxCalendarDateTime result;
    result.Year = year;
    result.Month = month;
    result.Day = static_cast<int>(n);
    result.SetTimeOf(value);
    return result;
}

TcxDateTime TcxHijriCalendarTable::JoinDateTime(const TcxCalendarDateTime& date) const {
    // This check must come first, since DaysBeforeYear can't take a year below 1.
    if (!IsValidDate(date.Date())) return FirstSupportedDate();
    const TcxDateTime day =
        static_cast<TcxDateTime>(epochDays + DaysBeforeYear(date.Year) + DayOfYear(date.Date())) + dayOne - 1;
    return date.AtTimeOn(day);
}

int TcxHijriCalendarTable::WeekNumber(const TcxCalendarDate& date, int, TcxFirstWeekRule rule) const {
    return cxLunarWeekNumber(*this, date, rule);
}

int TcxHijriCalendarTable::ParseMonth(int year, const std::string& text) const {
    const std::string name = platform::Trim(text);
    for (int month = 1; month <= 12; ++month)
        if (platform::AnsiSameText(name, platform::GetCalendarMonthName(platform::CAL_HIJRI, month, false)))
            return month;
    // Text that matches no full month name, ignoring case, goes to the base class untrimmed.
    return TcxCustomCalendarTable::ParseMonth(year, text);
}

int cxLunarWeekNumber(const TcxCustomCalendarTable& table, const TcxCalendarDate& date, TcxFirstWeekRule rule) {
    // The locale's setting counts from 0, the rules from 1.
    if (rule < 1 || rule > 3) rule = std::atoi(platform::GetLocaleInfoText(platform::LOCALE_IFIRSTWEEKOFYEAR).c_str()) + 1;
    const TcxDateTime firstDay = table.JoinDate({date.Era, date.Year, 1, 1});
    TcxDateTime start = table.WeekStartOf(firstDay);
    // Rule 2 wants a full first week and rule 3 one with at least four days in the new year;
    // otherwise week 1 starts seven days later.
    if ((rule == 2 && start < firstDay) || (rule == 3 && start + 3 < firstDay)) start += 7;
    const TcxDateTime day = std::trunc(table.JoinDate(date));
    // The year's last days may belong to week 1 of the next year. That holds if the week's last
    // day (rule 1) or its fourth day (rule 3) falls in the new year. Under rule 2 a week with old
    // days is never week 1.
    if (date.Month == table.MonthCountInEra(date.Era, date.Year) && (rule == 1 || rule == 3)) {
        const TcxDateTime weekStart = table.WeekStartOf(day);
        const TcxCalendarDateTime probe = table.SplitDateTime(weekStart + (rule == 1 ? 6 : 3));
        if (probe.Month == 1 && probe.Year == date.Year + 1) return 1;
    }
    // Days before a postponed start give a quotient between -1 and 0, which truncates to 0, so
    // they count as week 1 too.
    return static_cast<int>(std::trunc((day - start) / 7)) + 1;
}

}  // namespace data
