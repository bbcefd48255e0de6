// The base of the calendar tables: shifts, weeks, existence tests, parsing
// of numbers and month names, and the unit-wide list of tables.
#include "ui/data/locale/calendar_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/rtl/calendarinfo.h"
#include "platform/rtl/localeinfo.h"
#include "platform/rtl/textcase.h"
#include "ui/data/locale/eras.h"

namespace data {

namespace {

// Kept past the end of static destruction: the unit's shut-down frees the
// tables, and a table destroyed later still finds the list.
std::vector<TcxCustomCalendarTable*>& Tables() {
    // Built on the first call, so a table constructed during static initialization, in whatever
    // unit, already finds the list.
    static auto* tables = new std::vector<TcxCustomCalendarTable*>();
    return *tables;
}

constexpr TcxDateTime minValidDate = -657434.0;      // 0100-01-01
// Also stands in for years past 9999 in EraOfDate, which cannot be encoded as a date.
constexpr TcxDateTime maxValidDate = 2958465.99999;  // the end of 9999-12-31

}  // namespace

// The casts narrow without a range check, so callers must pass a real time of day; 256 hours would
// be stored as 0.
void TcxCalendarDateTime::SetTime(int hours, int minutes, int seconds, int milliseconds) {
    Hours = static_cast<std::uint8_t>(hours);
    Minutes = static_cast<std::uint8_t>(minutes);
    Seconds = static_cast<std::uint8_t>(seconds);
    Milliseconds = static_cast<std::uint16_t>(milliseconds);
}

void TcxCalendarDateTime::SetTimeOf(TcxDateTime value) {
    int hour = 0, minute = 0, second = 0, msec = 0;
    // Whole days, the usual case, have no time to decode.
    if (value != std::trunc(value)) platform::DecodeTime(value, hour, minute, second, msec);
    SetTime(hour, minute, second, msec);
}

TcxDateTime TcxCalendarDateTime::AtTimeOn(TcxDateTime day) const {
    if (Hours == 0 && Minutes == 0 && Seconds == 0 && Milliseconds == 0) return day;
    TcxDateTime time = 0;
    platform::TryEncodeTime(Hours, Minutes, Seconds, Milliseconds, time);
    // Before day 0 the fraction is subtracted: 18:00 on day -1 is -1.75. Adding it would give
    // -0.25, which is 06:00 on day 0.
    return day >= 0 ? day + time : day - time;
}

// Each table enters itself in the list, so derived classes need no registration of their own.
TcxCustomCalendarTable::TcxCustomCalendarTable() : eras_(std::make_unique<TcxEras>()) {
    Tables().push_back(this);
}

// FreeCalendarTables relies on this removal to come to an end.
TcxCustomCalendarTable::~TcxCustomCalendarTable() { std::erase(Tables(), this); }

int CalendarTableCount() { return static_cast<int>(Tables().size()); }

// An index out of range throws; a negative one turns into a huge unsigned number and throws as
// well.
TcxCustomCalendarTable* CalendarTableAt(int index) { return Tables().at(static_cast<std::size_t>(index)); }

// Deletes the newest table first. The loop ends because each destructor takes its table off the
// list, and every table still listed must have been made with new and have no other owner.
void FreeCalendarTables() {
    while (!Tables().empty()) delete Tables().back();
}

namespace {

// A value on a line that grows with time.
double TimeLine(TcxDateTime value) {
    // The fraction is added forward from the day's midnight: -1.25 becomes -0.75 and -1.75 becomes
    // -0.25, so the later time gets the larger number.
    const double day = std::trunc(value);
    return day + std::fabs(value - day);
}

}  // namespace

TcxDateTime cxClampDateTime(TcxDateTime value, TcxDateTime first, TcxDateTime last) {
    // Plain comparison would misorder two times on the same day before day 0. Only the comparison
    // uses the converted numbers; the result is the value or a bound as it was given.
    const double t = TimeLine(value);
    if (t < TimeLine(first)) return first;
    if (t > TimeLine(last)) return last;
    return value;
}

bool cxIsValidDate(TcxDateTime value) {
    // NullDate lies below the range, so it needs its own test.
    return value == NullDate || (value >= minValidDate && value <= maxValidDate);
}

int cxTwoDigitYearMax(int calendarIdentifier) {
    const std::string text = platform::GetCalendarInfoText(calendarIdentifier, platform::CAL_ITWODIGITYEARMAX);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number; empty text, trailing characters or overflow give 2029,
    // which makes ParseYear read 29 as 2029 and 30 as 1930.
    return error == std::errc() && end == text.data() + text.size() ? value : 2029;
}

int TcxCustomCalendarTable::ToGregorianYear(int year, int era) const {
    // The standard era is asked for by -1 and need not exist; without it the year is taken as
    // Gregorian already.
    if (era == -1) {
        const TcxEra* standard = StandardEra();
        return standard ? year + standard->YearOffset : year;
    }
    // An era index outside the list leaves the year unchanged. With an offset of 1988, year 5
    // becomes 1993.
    if (era >= 0 && era < eras_->Count()) return year + eras_->Items(era)->YearOffset;
    return year;
}

// Judges the year by its first day, so a year in which an era begins later on still counts to the
// earlier era. The shifts therefore call AdjustEraYear again once month and day are known.
void TcxCustomCalendarTable::NormalizeEraYear(int& year, int& era) const { AdjustEraYear(year, era, 1, 1); }

void TcxCustomCalendarTable::AdjustEraYear(int& year, int& era, int day, int month) const {
    // Going through the Gregorian year moves a date into the right era: with offsets 1925 and
    // 1988, year 70 of the first is 1995, which is year 7 of the second if that has begun.
    const int gregorianYear = ToGregorianYear(year, era);
    era = EraOfDate(gregorianYear, month, day);
    if (era >= 0) year = gregorianYear - eras_->Items(era)->YearOffset;
}

int TcxCustomCalendarTable::EraOfDate(int year, int month, int day) const {
    if (eras_->Count() == 0) return -1;
    TcxDateTime value = 0;
    // Late years fall into the last era instead of failing to encode.
    if (year > 9999) value = maxValidDate;
    else if (year < 1) return -1;
    else if (!platform::TryEncodeDate(year, month, std::min(day, platform::DaysInMonth(year, month)), value))
        return -1;
    int result = -1;
    // The highest index that has started wins, so the era list must be kept in order of start
    // dates.
    for (int i = 0; i < eras_->Count(); ++i)
        if (eras_->Items(i)->StartDate <= value) result = i;
    return result;
}

void TcxCustomCalendarTable::ClampToSupported(TcxDateTime& value) const {
    value = cxClampDateTime(value, FirstSupportedDate(), LastSupportedDate());
}

TcxDateTime TcxCustomCalendarTable::ShiftDays(const TcxCalendarDate& date, int count) const {
    if (!IsValidDate(date)) return FirstSupportedDate();
    TcxDateTime value = JoinDate(date) + count;
    ClampToSupported(value);
    return value;
}

// Only the date part is shifted; the time of day in value is not carried into the result.
TcxDateTime TcxCustomCalendarTable::ShiftMonthsOf(TcxDateTime value, int count) const {
    return ShiftMonths(SplitDateTime(value).Date(), count);
}

TcxDateTime TcxCustomCalendarTable::ShiftMonths(const TcxCalendarDate& date, int count) const {
    if (!IsValidDate(date)) return FirstSupportedDate();
    int year = date.Year, era = date.Era, day = date.Day;
    const bool forward = count > 0;
    // Held in a wider type so that adding a very large count cannot overflow. It is a month number
    // relative to year and may be out of range until the loop has finished.
    long long target = static_cast<long long>(date.Month) + count;
    // Whole years first, so that a large count does not walk month by month.
    while (target > MonthCountInEra(era, year) || target <= 0) {
        if (!YearExistsInEra(era, year)) break;
        // Years may differ in month count, so a forward step subtracts the count of the year being
        // left, and a backward step adds that of the year being entered. With 12 months, month 11
        // plus 3 is 14, then month 2 of the next year; month 2 minus 3 is -1, then month 11 of the
        // year before.
        if (forward) {
            target -= MonthCountInEra(era, year);
            ++year;
        } else {
            --year;
            target += MonthCountInEra(era, year);
        }
        // Target may still be out of range here, but the two year tests below return before it is
        // used as a month.
        if (year > LastSupportedYear() || year < FirstSupportedYear()) break;
    }
    if (year > LastSupportedYear()) return LastSupportedDate();
    if (year < FirstSupportedYear()) return FirstSupportedDate();
    const int month = static_cast<int>(target);
    // A day missing from the target month moves to its last day: January 31 plus one month gives
    // February 28 or 29.
    day = std::min(day, MonthLengthInEra(era, year, month));
    // Follows the cut of the day, because the era depends on the full date.
    AdjustEraYear(year, era, day, month);
    if (!DayExistsInEra(era, year, month, day)) return forward ? LastSupportedDate() : FirstSupportedDate();
    TcxDateTime value = JoinDate({era, year, month, day});
    ClampToSupported(value);
    return value;
}

TcxDateTime TcxCustomCalendarTable::ShiftYearsOf(TcxDateTime value, int count) const {
    return ShiftYears(SplitDateTime(value).Date(), count);
}

TcxDateTime TcxCustomCalendarTable::ShiftYears(const TcxCalendarDate& date, int count) const {
    if (!IsValidDate(date)) return FirstSupportedDate();
    const long long shifted = static_cast<long long>(date.Year) + count;
    // Checked before the cast to int, which could not hold every sum, and before the calls below
    // see an absurd year.
    if (shifted > 1000000 || shifted < -1000000) return count > 0 ? LastSupportedDate() : FirstSupportedDate();
    int year = static_cast<int>(shifted), era = date.Era;
    // The era has to be settled first, since the month count and length below are asked for in
    // that era.
    NormalizeEraYear(year, era);
    if (!YearExistsInEra(era, year)) return count > 0 ? LastSupportedDate() : FirstSupportedDate();
    // Month and day are cut to what the new year has: February 29 plus one year gives February 28.
    const int month = std::min(date.Month, MonthCountInEra(era, year));
    const int day = std::min(date.Day, MonthLengthInEra(era, year, month));
    // The first pass assumed January 1; the real month and day may fall in a later era.
    AdjustEraYear(year, era, day, month);
    if (!DayExistsInEra(era, year, month, day)) return count > 0 ? LastSupportedDate() : FirstSupportedDate();
    TcxDateTime value = JoinDate({era, year, month, day});
    ClampToSupported(value);
    return value;
}

TcxDateTime TcxCustomCalendarTable::ShiftWeeksOf(TcxDateTime value, int count) const {
    return ShiftWeeks(SplitDateTime(value).Date(), count);
}

TcxDateTime TcxCustomCalendarTable::ShiftWeeks(const TcxCalendarDate& date, int count) const {
    if (!IsValidDate(date)) return FirstSupportedDate();
    // Multiplying by 7.0 keeps the product out of int arithmetic, where a large count would
    // overflow.
    TcxDateTime value = JoinDate(date) + 7.0 * count;
    ClampToSupported(value);
    return value;
}

TcxCalendarDateTime TcxCustomCalendarTable::SplitGregorian(int year, int month, int day) const {
    return SplitGregorianTime(year, month, day, 0, 0, 0, 0);
}

TcxCalendarDateTime TcxCustomCalendarTable::SplitGregorianTime(int year, int month, int day, int hours, int minutes,
                                                               int seconds, int milliseconds) const {
    TcxDateTime date = 0;
    platform::TryEncodeDate(year, month, day, date);
    TcxCalendarDateTime time;
    time.SetTime(hours, minutes, seconds, milliseconds);
    // AtTimeOn joins the parts so that the time counts away from zero on days before 1899-12-30.
    return SplitDateTime(time.AtTimeOn(date));
}

int TcxCustomCalendarTable::DayOfYearOf(TcxDateTime value) const { return DayOfYear(SplitDateTime(value).Date()); }

int TcxCustomCalendarTable::DayOfYear(const TcxCalendarDate& date) const {
    int day = date.Day;
    // Adds the full months before this one: March 1 after a 28-day February gives 1 + 31 + 28 =
    // 60.
    for (int month = 1; month < date.Month; ++month) day += MonthLengthInEra(date.Era, date.Year, month);
    return day;
}

TcxDateTime TcxCustomCalendarTable::WeekStartOf(TcxDateTime value) const {
    return JoinDate(WeekStartOfDate(SplitDateTime(value).Date()));
}

TcxDateTime TcxCustomCalendarTable::WeekStartFrom(int firstWeekDay, TcxDateTime value) {
    const int w = WeekDayOf(value);
    // Steps back 0 to 6 days when firstWeekDay is 0..6. With Monday (1) first, a Wednesday (3)
    // goes back 2 days and a Sunday (0) goes back 6.
    return w >= firstWeekDay ? value - (w - firstWeekDay) : value - (w - firstWeekDay + 7);
}

TcxCalendarDate TcxCustomCalendarTable::WeekStartOfDate(const TcxCalendarDate& date) const {
    return WeekStartForDay(date, FirstWeekDay());
}

// Works through a date-time value so that the week start can fall in the previous month, year or
// era.
TcxCalendarDate TcxCustomCalendarTable::WeekStartForDay(const TcxCalendarDate& date, int firstWeekDay) const {
    return SplitDateTime(WeekStartFrom(firstWeekDay, JoinDate(date))).Date();
}

// The platform counts from 1 for Sunday, while the tables count from 0.
int TcxCustomCalendarTable::WeekDayOf(TcxDateTime value) { return platform::DayOfWeek(value) - 1; }

int TcxCustomCalendarTable::WeekNumberOf(TcxDateTime value, TcxFirstWeekRule rule, int firstWeekDay) const {
    return WeekNumber(SplitDateTime(value).Date(), firstWeekDay, rule);
}

// The base rule ignores the era; a table whose eras limit the years has to override it.
bool TcxCustomCalendarTable::YearExistsInEra(int, int year) const {
    return year >= FirstSupportedYear() && year <= LastSupportedYear();
}

bool TcxCustomCalendarTable::MonthExistsInEra(int era, int year, int month) const {
    // The year is tested first, so the month count is asked for only in a year that exists.
    // DayExistsInEra guards the month length in the same way.
    return YearExistsInEra(era, year) && month >= 1 && month <= MonthCountInEra(era, year);
}

bool TcxCustomCalendarTable::DayExistsInEra(int era, int year, int month, int day) const {
    return MonthExistsInEra(era, year, month) && day >= 1 && day <= MonthLengthInEra(era, year, month);
}

bool TcxCustomCalendarTable::DateTimeExists(TcxDateTime value) const {
    const TcxCalendarDateTime date = SplitDateTime(value);
    return DayExistsInEra(date.Era, date.Year, date.Month, date.Day);
}

// The time fields keep their zero defaults, so the date is joined at midnight.
TcxDateTime TcxCustomCalendarTable::JoinDate(const TcxCalendarDate& date) const {
    TcxCalendarDateTime value;
    value.Era = date.Era;
    value.Year = date.Year;
    value.Month = date.Month;
    value.Day = date.Day;
    return JoinDateTime(value);
}

TcxDateTime TcxCustomCalendarTable::JoinYMD(int year, int month, int day) const {
    return JoinDate({-1, year, month, day});
}

TcxDateTime TcxCustomCalendarTable::JoinYMDTime(int year, int month, int day, int hours, int minutes, int seconds,
                                                int milliseconds) const {
    // Era is left at its default -1, so the year is read in the standard era.
    TcxCalendarDateTime value;
    value.Year = year;
    value.Month = month;
    value.Day = day;
    value.SetTime(hours, minutes, seconds, milliseconds);
    return JoinDateTime(value);
}

namespace {

// The text as a whole number; 0 when it is not one.
int WholeNumber(const std::string& text) {
    const std::string trimmed = platform::Trim(text);
    int value = 0;
    const char* first = trimmed.data();
    // from_chars accepts a minus sign but not a plus sign, so the plus is stepped over here.
    if (!trimmed.empty() && trimmed[0] == '+') ++first;
    const auto [end, error] = std::from_chars(first, trimmed.data() + trimmed.size(), value);
    // Trailing characters and overflow also count as no number: "12a" gives 0.
    return error == std::errc() && end == trimmed.data() + trimmed.size() ? value : 0;
}

}  // namespace

// No range is checked: "45" gives 45, so the caller has to test whether the day exists.
int TcxCustomCalendarTable::ParseDay(const std::string& text) const { return WholeNumber(text); }

int TcxCustomCalendarTable::ParseMonth(int, const std::string& text) const {
    const std::string name = platform::Trim(text);
    // Full names are tried before short ones. Adding month to the first constant relies on the
    // twelve identifiers of each kind being consecutive.
    for (platform::LCTYPE first : {platform::LOCALE_SMONTHNAME1, platform::LOCALE_SABBREVMONTHNAME1})
        for (int month = 0; month < 12; ++month)
            if (platform::AnsiSameText(name, platform::GetLocaleInfoText(first + month))) return month + 1;
    // A text that is no month name is read as a number, without a check against the month count.
    return WholeNumber(text);
}

int TcxCustomCalendarTable::ParseYear(const std::string& text) const {
    const int n = WholeNumber(text);
    // More than two characters mean the year was written out, so "0030" stays 30 while "30" goes
    // on to get a century.
    if (platform::Trim(text).size() > 2) return n;
    const int max = cxTwoDigitYearMax(CalendarIdentifier());
    // Starts in the century of the maximum and steps back one if that passes it: with 2029, 29
    // gives 2029, but 30 gives 2030 and then 1930.
    int year = n + (max / 100) * 100;
    if (max % 100 < n) year -= 100;
    return year;
}

}  // namespace data
