// The Gregorian calendar table and the era calendars on it.
#include "ui/data/locale/gregorian_calendar.h"

#include "ui/data/locale/date_utils.h"
#include "ui/data/locale/eras.h"

namespace data {

namespace {

// Converts between date-time serial numbers and calendar dates, and answers leap-year, length and
// week questions by the Gregorian rules. Year-based rules first turn a year of an era into a
// Gregorian one through ToGregorianYear. The era calendars reuse these rules and replace splitting
// and joining, driven by the list their constructors fill. That list must stay in ascending order
// of start date, since the era search, the first supported date and the standard era depend on
// position.
constexpr TcxDateTime firstGregorianDate = -657434.0;   // 0100-01-01
constexpr TcxDateTime lastGregorianDate = 2958465.99999;  // 9999-12-31 23:59:59

TcxDateTime EncodeGregorian(int year, int month, int day) {
    TcxDateTime value = 0;
    platform::TryEncodeDate(year, month, day, value);
    return value;
}

// Gives the plain Gregorian year; the era calendars take their offset off afterwards.
TcxCalendarDateTime Decode(TcxDateTime value) {
    TcxCalendarDateTime result;
    platform::DecodeDate(value, result.Year, result.Month, result.Day);
    result.SetTimeOf(value);
    return result;
}

}  // namespace

// Offset 0 makes a year of this era equal to the Gregorian year.
TcxGregorianCalendarTable::TcxGregorianCalendarTable()
    : standardEra_(std::make_unique<TcxEra>(-1, NullDate, 0, 1, 9999)) {}

TcxGregorianCalendarTable::~TcxGregorianCalendarTable() = default;

TcxDateTime TcxGregorianCalendarTable::FirstSupportedDate() const { return firstGregorianDate; }

TcxDateTime TcxGregorianCalendarTable::LastSupportedDate() const { return lastGregorianDate; }

TcxCalendarDateTime TcxGregorianCalendarTable::SplitDateTime(TcxDateTime value) const { return Decode(value); }

TcxDateTime TcxGregorianCalendarTable::JoinDateTime(const TcxCalendarDateTime& date) const {
    TcxDateTime value = 0;
    // A date that does not exist, such as 30 February, joins as the first supported date instead
    // of failing.
    if (!platform::TryEncodeDate(date.Year, date.Month, date.Day, value)) return FirstSupportedDate();
    return date.AtTimeOn(value);
}

bool TcxGregorianCalendarTable::LeapYearInEra(int era, int year) const {
    const int y = ToGregorianYear(year, era);
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int TcxGregorianCalendarTable::MonthLengthInEra(int era, int year, int month) const {
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return LeapYearInEra(era, year) ? 29 : 28;
    // A month outside 1..12 has length 0.
    default: return month >= 1 && month <= 12 ? 31 : 0;
    }
}

int TcxGregorianCalendarTable::YearLengthInEra(int era, int year) const {
    return LeapYearInEra(era, year) ? 366 : 365;
}

bool TcxGregorianCalendarTable::LeapMonthInEra(int era, int year, int month) const {
    return month == 2 && LeapYearInEra(era, year);
}

bool TcxGregorianCalendarTable::LeapDayInEra(int era, int year, int month, int day) const {
    return day == 29 && LeapMonthInEra(era, year, month);
}

int TcxGregorianCalendarTable::FullWeekCount(int year) const {
    // Days from the start of the week to 1 January, 0..6; the second +7 and %7 bring a negative
    // difference into that range.
    const int c = ((WeekDayOf(EncodeGregorian(ToGregorianYear(year, -1), 1, 1)) - FirstWeekDay()) % 7 + 7) % 7;
    // Same as (c + days in the year) / 7 rounded down: the partial first week counts, a partial
    // last one does not. A common year needs c = 6 for 371 / 7 = 53, a leap year c = 5 or more.
    return c > 5 || (LeapYear(year) && c > 4) ? 53 : 52;
}

int TcxGregorianCalendarTable::WeekNumber(const TcxCalendarDate& date, int firstWeekDay,
                                          TcxFirstWeekRule rule) const {
    return cxWeekNumber(JoinDate(date), firstWeekDay, rule);
}

// The offset is the Gregorian year before the start, so an era opens with year 1: 2019 - 2018. The
// last year number falls in the year the next era begins, as 1989 - 1925 = 64, and for the final
// era in 9999.
TcxJapaneseCalendarTable::TcxJapaneseCalendarTable() {
    Eras().Add(new TcxEra(1, EncodeGregorian(1868, 9, 8), 1867, 1, 45));
    Eras().Add(new TcxEra(2, EncodeGregorian(1912, 7, 30), 1911, 1, 15));
    Eras().Add(new TcxEra(3, EncodeGregorian(1926, 12, 25), 1925, 1, 64));
    Eras().Add(new TcxEra(4, EncodeGregorian(1989, 1, 8), 1988, 1, 31));
    Eras().Add(new TcxEra(5, EncodeGregorian(2019, 5, 1), 2018, 1, 7981));
}

const TcxEra* TcxJapaneseCalendarTable::StandardEra() const { return Eras().Items(Eras().Count() - 1); }

TcxDateTime TcxJapaneseCalendarTable::FirstSupportedDate() const { return Eras().Items(0)->StartDate; }

int TcxJapaneseCalendarTable::FirstSupportedYear() const { return StandardEra()->MinEraYear; }

int TcxJapaneseCalendarTable::LastSupportedYear() const { return StandardEra()->MaxEraYear; }

TcxCalendarDateTime TcxJapaneseCalendarTable::SplitDateTime(TcxDateTime value) const {
    TcxCalendarDateTime result = Decode(value);
    // Dates before 1899-12-30 are negative and their time fraction points away from zero: noon on
    // 1868-09-08 is -11435.5, below the era's start of -11435. Cutting the fraction off keeps that
    // day in its era.
    const TcxDateTime day = static_cast<TcxDateTime>(static_cast<long long>(value));
    int era = -1;
    // The last match wins. 1989-01-07 gives index 2 and year 64, the next day index 3 and year 1.
    for (int i = 0; i < Eras().Count(); ++i)
        if (Eras().Items(i)->StartDate <= day) era = i;
    // Era is the position in the list, not the number given to TcxEra. Before the first era it is
    // -1, and the year is counted with the standard era's offset.
    result.Era = era;
    result.Year -= (era >= 0 ? Eras().Items(era) : StandardEra())->YearOffset;
    return result;
}

TcxDateTime TcxJapaneseCalendarTable::JoinDateTime(const TcxCalendarDateTime& date) const {
    if (!IsValidDate(date.Date())) return FirstSupportedDate();
    TcxDateTime value = 0;
    if (!platform::TryEncodeDate(ToGregorianYear(date.Year, date.Era), date.Month, date.Day, value))
        return FirstSupportedDate();
    return date.AtTimeOn(value);
}

TcxTaiwanCalendarTable::TcxTaiwanCalendarTable() {
    // The Japanese constructor has already run and filled the list, so its eras must go before
    // this one is added.
    Eras().Clear();
    Eras().Add(new TcxEra(1, EncodeGregorian(1912, 1, 1), 1911, 1, 8088));
}

TcxKoreanCalendarTable::TcxKoreanCalendarTable() {
    Eras().Clear();
    // A negative offset raises the year: 2000 + 2333 = 4333. The limits are Gregorian 1 and 9999
    // shifted the same way.
    Eras().Add(new TcxEra(0, EncodeGregorian(1, 1, 1), -2333, 2334, 12332));
}

TcxThaiCalendarTable::TcxThaiCalendarTable() {
    Eras().Clear();
    // Shifts by 543, so 2000 becomes 2543.
    Eras().Add(new TcxEra(0, EncodeGregorian(1, 1, 1), -543, 544, 10542));
}

}  // namespace data
