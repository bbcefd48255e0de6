// Calendar values of the locale: the calendar identifiers, the two-digit-
// year maximum and year-month picture of each calendar, and the names the
// locale gives the months and eras of calendars other than the Gregorian
// one (from the ICU locale data).
#pragma once

#include <string>

namespace platform {

using CALID = int;
enum : CALID {
    CAL_GREGORIAN = 1,
    CAL_GREGORIAN_US = 2,
    CAL_JAPAN = 3,
    CAL_TAIWAN = 4,
    CAL_KOREA = 5,
    CAL_HIJRI = 6,
    CAL_THAI = 7,
    CAL_HEBREW = 8,
    CAL_GREGORIAN_ME_FRENCH = 9,
    CAL_GREGORIAN_ARABIC = 10,
    CAL_GREGORIAN_XLIT_ENGLISH = 11,
    CAL_GREGORIAN_XLIT_FRENCH = 12,
};

using CALTYPE = unsigned;
enum : CALTYPE {
    CAL_SYEARMONTH = 0x2F,
    CAL_ITWODIGITYEARMAX = 0x30,
};

// "" for a type or calendar the locale does not know.
std::string GetCalendarInfoText(CALID calendar, CALTYPE type);

// The long name of month `month` (from 1) of a year of the calendar; the
// Hebrew calendar has 13 months in a leap year (the sixth and seventh are
// the two Adars) and 12 in a common one. "" for a month the year lacks.
std::string GetCalendarMonthName(CALID calendar, int month, bool leapYear);

// The name of era `era`, counted from 0 in the order the calendar's eras
// began (the Japanese calendar: Meiji to Reiwa); "" past the last.
std::string GetCalendarEraName(CALID calendar, int era);

}  // namespace platform
