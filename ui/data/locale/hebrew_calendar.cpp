// The Hebrew calendar table: year starts from the molad and the postponement
// rules, month lengths by year type, letter numerals.
#include "ui/data/locale/hebrew_calendar.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/rtl/calendarinfo.h"
#include "platform/rtl/textcase.h"
#include "ui/data/locale/eras.h"
#include "ui/data/locale/hijri_calendar.h"

namespace data {

namespace {

// Computes the Hebrew calendar from arithmetic rules and converts dates in both directions.
// ElapsedDays and NewYearFixed find the first day of a year, and YearTable stores these days with
// a type for each supported year. The type selects a row of month lengths, on which splitting,
// joining and the leap-year questions rest. Type 0 means a year outside the range and must be
// ruled out before a row is indexed. Parsing tries Hebrew letter numerals first and falls back to
// the base class.
constexpr int firstYear = 5343;
constexpr int lastYear = 5999;
// Days from 0001-01-01 to 1899-12-30, and the day number of 1 Tishri 1
// counted like them from 0001-01-01 as day 1.
constexpr long long dateTimeToFixed = 693594;
constexpr long long hebrewEpoch = -1373427;
constexpr TcxDateTime firstDate = -115780.0;  // 1583-01-01
constexpr TcxDateTime lastDate = 124090.99999;  // the end of 2239-09-29

// Days from the epoch to the new year, before the corrections of NewYearFixed. 235 months make 19
// years, and a month is 29 days and 13753 of 25920 parts. Year 2: 12 months, 177120 parts, 348 + 6
// = 354 days, moved to 355 by the weekday rule.
long long ElapsedDays(long long year) {
    const long long months = (235 * year - 234) / 19;
    const long long parts = 12084 + 13753 * months;
    const long long days = 29 * months + parts / 25920;
    // Three of the seven weekdays may not open a year; a new year on one of them moves to the next
    // day.
    return (3 * (days + 1)) % 7 < 3 ? days + 1 : days;
}

long long NewYearFixed(long long year) {
    const long long ny0 = ElapsedDays(year - 1), ny1 = ElapsedDays(year), ny2 = ElapsedDays(year + 1);
    // Removes the year lengths the calendar does not allow. A year of 356 days starts two days
    // later and keeps 354; after a year of 382 days the start moves one day, making that year 383.
    const long long correction = ny2 - ny1 == 356 ? 2 : (ny1 - ny0 == 382 ? 1 : 0);
    return hebrewEpoch + ny1 + correction;
}

// 1 Tishri of the years firstYear - 1 .. lastYear + 1 as date-time values,
// and the types of the years in between.
struct YearTable {
    std::array<TcxDateTime, lastYear - firstYear + 3> newYear{};
    std::array<int, lastYear - firstYear + 1> type{};
    YearTable() {
        for (int y = firstYear - 1; y <= lastYear + 1; ++y)
            newYear[static_cast<std::size_t>(y - firstYear + 1)] = static_cast<TcxDateTime>(NewYearFixed(y) - dateTimeToFixed);
        for (int y = firstYear; y <= lastYear; ++y) {
            // Needs newYear filled first, and for the last year the extra entry of the year after
            // it.
            const int length = static_cast<int>(NewYear(y + 1) - NewYear(y));
            int t = 0;
            switch (length) {
            case 353: t = 1; break;
            case 354: t = 2; break;
            case 355: t = 3; break;
            case 383: t = 4; break;
            case 384: t = 5; break;
            case 385: t = 6; break;
            default: break;
            }
            type[static_cast<std::size_t>(y - firstYear)] = t;
        }
    }
    TcxDateTime NewYear(int year) const { return newYear[static_cast<std::size_t>(year - firstYear + 1)]; }
};

const YearTable& Years() {
    // Built on the first call and shared by all tables afterwards.
    static const YearTable table;
    return table;
}

// Row is type - 1, column month - 1. Within the common and within the leap rows only months 2 and
// 3 vary; leap rows have an extra 30-day month in sixth place. The 0 in column 13 marks a month
// that common years lack.
constexpr int monthLengths[6][13] = {
    {30, 29, 29, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
    {30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
    {30, 30, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
    {30, 29, 29, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29},
    {30, 29, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29},
    {30, 30, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29},
};

int MonthDays(int year, int month) {
    const int type = TcxHebrewCalendarTable::YearType(year);
    if (type == 0 || month < 1 || month > 13) return 0;
    return monthLengths[type - 1][month - 1];
}

int LetterValue(char32_t c) {
    // One entry per code point from U+05D0 to U+05EA; a final form and its regular letter are
    // neighbours with equal values, such as 20, 20.
    static const int values[27] = {1,  2,  3,  4,  5,  6,  7,  8,   9,   10,  20,  20,  30, 40,
                                   40, 50, 50, 60, 70, 80, 80, 90, 90, 100, 200, 300, 400};
    return c >= 0x05D0 && c <= 0x05EA ? values[c - 0x05D0] : 0;
}

}  // namespace

int cxHebrewLetterSum(const std::string& text) {
    int sum = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead == 0xD7 && i + 1 < text.size()) {
            // These letters take two bytes in UTF-8, 0xD7 and one that carries the low six bits.
            // 0xD7 0x99 gives 0x05C0 + 0x19 = 0x05D9, the value 10.
            sum += LetterValue(0x05C0 + (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            i += 2;
        } else {
            ++i;
        }
    }
    return sum;
}

TcxHebrewCalendarTable::TcxHebrewCalendarTable()
    : standardEra_(std::make_unique<TcxEra>(-1, NullDate, 0, 1, 9999)) {}

TcxHebrewCalendarTable::~TcxHebrewCalendarTable() = default;

TcxDateTime TcxHebrewCalendarTable::FirstSupportedDate() const { return firstDate; }

TcxDateTime TcxHebrewCalendarTable::LastSupportedDate() const { return lastDate; }

int TcxHebrewCalendarTable::YearType(int year) {
    if (year < firstYear || year > lastYear) return 0;
    return Years().type[static_cast<std::size_t>(year - firstYear)];
}

// Types 4 to 6 are leap years, so a year outside the table counts as common.
bool TcxHebrewCalendarTable::LeapYearInEra(int, int year) const { return YearType(year) >= 4; }

int TcxHebrewCalendarTable::MonthCountInEra(int, int year) const {
    const int type = YearType(year);
    return type == 0 ? 0 : type >= 4 ? 13 : 12;
}

int TcxHebrewCalendarTable::MonthLengthInEra(int, int year, int month) const { return MonthDays(year, month); }

int TcxHebrewCalendarTable::YearLengthInEra(int, int year) const {
    if (YearType(year) == 0) return 0;
    return static_cast<int>(Years().NewYear(year + 1) - Years().NewYear(year));
}

bool TcxHebrewCalendarTable::LeapMonthInEra(int, int year, int month) const {
    return month == 7 && LeapYear(year);
}

// Not a single date: all days of the seventh month of a leap year count as leap days.
bool TcxHebrewCalendarTable::LeapDayInEra(int era, int year, int month, int day) const {
    return LeapMonthInEra(era, year, month) && DayExistsInEra(era, year, month, day);
}

TcxCalendarDateTime TcxHebrewCalendarTable::SplitDateTime(TcxDateTime value) const {
    value = cxClampDateTime(value, firstDate, lastDate);
    int gYear, gMonth, gDay;
    platform::DecodeDate(value, gYear, gMonth, gDay);
    // Cuts toward zero, which gives the right day for negative values too, where the time fraction
    // points away from zero.
    const TcxDateTime day = std::trunc(value);
    // The Hebrew year in which 1 January falls; the next line moves on once the new year in autumn
    // is reached. The test against lastYear keeps the result in the table.
    int year = gYear + 3760;
    if (year < lastYear && day >= Years().NewYear(year + 1)) ++year;
    // Day of the year from 1. The loop takes whole months off: day 35 leaves 35 - 30 = 5 in month
    // 2.
    int n = static_cast<int>(day - Years().NewYear(year)) + 1;
    int month = 1;
    const int count = MonthCountInEra(-1, year);
    while (month < count && n > MonthDays(year, month)) n -= MonthDays(year, month++);
    TcxCalendarDateTime result;
    result.Year = year;
    result.Month = month;
    result.Day = n;
    result.SetTimeOf(value);
    return result;
}

TcxDateTime TcxHebrewCalendarTable::JoinDateTime(const TcxCalendarDateTime& date) const {
    // Has to come first, as NewYear indexes its array without a check.
    if (!IsValidDate(date.Date())) return FirstSupportedDate();
    const TcxDateTime day = Years().NewYear(date.Year) + DayOfYear(date.Date()) - 1;
    return date.AtTimeOn(day);
}

int TcxHebrewCalendarTable::NewYearDayCode(int gregorianYear) {
    if (gregorianYear < 1583 || gregorianYear > 2239) return -1;
    TcxDateTime value = 0;
    platform::TryEncodeDate(gregorianYear, 1, 1, value);
    const TcxCalendarDateTime date = TcxHebrewCalendarTable().SplitDateTime(value);
    // The fourth month has 29 days in all year types, so its days use codes 1..29 and leave 30 and
    // up for the neighbouring months.
    if (date.Month == 4) return date.Day;
    if (date.Month == 3) return date.Day == 30 ? 30 : 33;
    // Fifth month: day 1 gives 0, day 2 gives 31, day 3 gives 32.
    return date.Day == 1 ? 0 : 29 + date.Day;
}

// The first weekday passed in is ignored.
int TcxHebrewCalendarTable::WeekNumber(const TcxCalendarDate& date, int, TcxFirstWeekRule rule) const {
    return cxLunarWeekNumber(*this, date, rule);
}

int TcxHebrewCalendarTable::ParseDay(const std::string& text) const {
    const int sum = cxHebrewLetterSum(text);
    // Sum 0 means no Hebrew letters, so the text goes to the base class. The sum is not checked
    // against the length of a month.
    return sum != 0 ? sum : TcxCustomCalendarTable::ParseDay(text);
}

int TcxHebrewCalendarTable::ParseMonth(int year, const std::string& text) const {
    const int sum = cxHebrewLetterSum(text);
    // A month name in Hebrew letters has a sum too; it is taken as a number only if the year has
    // such a month.
    if (sum != 0 && MonthExists(year, sum)) return sum;
    const std::string name = platform::Trim(text);
    const bool leap = LeapYear(year);
    // Tries the names for this kind of year first, then those of the other kind, so both spellings
    // are understood.
    for (bool leapForm : {leap, !leap})
        for (int month = 1; month <= 13; ++month) {
            const std::string monthName = platform::GetCalendarMonthName(platform::CAL_HEBREW, month, leapForm);
            if (!monthName.empty() && platform::AnsiSameText(name, monthName)) return month;
        }
    return TcxCustomCalendarTable::ParseMonth(year, text);
}

int TcxHebrewCalendarTable::ParseYear(const std::string& text) const {
    const int sum = cxHebrewLetterSum(text);
    // Letters leave out the thousands: 400 + 300 + 80 + 4 = 784 is read as 5784.
    return sum != 0 ? sum + 5000 : TcxCustomCalendarTable::ParseYear(text);
}

}  // namespace data
