// The process locale as the platform's locale functions give it: locale
// values by their numeric type, and date and time texts by the platform's
// picture formats (d, dd, ddd, dddd, M..MMMM, y, yy, yyyy; h, hh, H, HH, m,
// mm, s, ss, t, tt; quoted text). The values come from LocaleFormatSettings()
// and so share its fixed default.
#pragma once

#include <string>

#include "platform/base/datetime.h"

namespace platform {
struct TFormatSettings;
}

namespace platform {

using LCTYPE = unsigned;
enum : LCTYPE {
    LOCALE_SDECIMAL = 0x0E,
    LOCALE_STHOUSAND = 0x0F,
    LOCALE_SCURRENCY = 0x14,
    LOCALE_ICURRDIGITS = 0x19,
    LOCALE_ICURRENCY = 0x1B,
    LOCALE_INEGCURR = 0x1C,
    LOCALE_SDATE = 0x1D,
    LOCALE_STIME = 0x1E,
    LOCALE_SSHORTDATE = 0x1F,
    LOCALE_SLONGDATE = 0x20,
    LOCALE_S1159 = 0x28,
    LOCALE_S2359 = 0x29,
    LOCALE_SDAYNAME1 = 0x2A,        // Monday; ..7 is Sunday
    LOCALE_SABBREVDAYNAME1 = 0x31,  // Monday
    LOCALE_SMONTHNAME1 = 0x38,
    LOCALE_SABBREVMONTHNAME1 = 0x44,
    LOCALE_STIMEFORMAT = 0x1003,
    LOCALE_IFIRSTDAYOFWEEK = 0x100C,   // 0 Monday .. 6 Sunday
    LOCALE_IFIRSTWEEKOFYEAR = 0x100D,  // 0 week of 1 January, 1 first full week, 2 first four-day week
    LOCALE_SYEARMONTH = 0x1006,
    LOCALE_ICALENDARTYPE = 0x1009,     // 1 Gregorian
};

// "" for a type the locale does not know.
std::string GetLocaleInfoText(LCTYPE type);

enum : unsigned {
    DATE_SHORTDATE = 0x1,
    DATE_LONGDATE = 0x2,
    DATE_YEARMONTH = 0x8,
    TIME_NOMINUTESORSECONDS = 0x1,
    TIME_NOSECONDS = 0x2,
    TIME_NOTIMEMARKER = 0x4,
    TIME_FORCE24HOURFORMAT = 0x8,
};

// The date part of `value` by `format`, or, when it is empty, by the
// locale's short, long or year-month format as `flags` choose. False for
// years before 1601, which the platform's functions refuse.
bool GetDateFormatText(TDateTime value, unsigned flags, const std::string& format, std::string& out);
// The time part by `format`, or the locale's time format, with the flags'
// omissions.
bool GetTimeFormatText(TDateTime value, unsigned flags, const std::string& format, std::string& out);
// The same with the locale's settings read once by the caller
// (LocaleFormatSettings()), for callers that format many values.
bool GetDateFormatText(TDateTime value, unsigned flags, const std::string& format, std::string& out,
                       const TFormatSettings& locale);
bool GetTimeFormatText(TDateTime value, unsigned flags, const std::string& format, std::string& out,
                       const TFormatSettings& locale);

}  // namespace platform
