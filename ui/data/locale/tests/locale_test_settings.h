// The explicit format settings the locale tests run under: the Russian
// default, a 12-hour English set with "$", and an ISO-like set.
#pragma once

#include "platform/rtl/formatsettings.h"

namespace data::testing {

// Hands tests ready-made TFormatSettings values, each built afresh from
// platform::DefaultFormatSettings() and returned by value, so a test can alter its copy without
// affecting another. The English and ISO-like sets overwrite only the members they name; the rest
// follows the platform defaults and changes with them.
inline platform::TFormatSettings RussianSettings() { return platform::DefaultFormatSettings(); }

inline platform::TFormatSettings EnglishSettings() {
    platform::TFormatSettings s = platform::DefaultFormatSettings();
    s.DecimalSeparator = '.';
    s.ThousandSeparator = ",";
    s.DateSeparator = '/';
    s.TimeSeparator = ':';
    s.ShortDateFormat = "M/d/yyyy";
    s.LongDateFormat = "dddd, MMMM d, yyyy";
    s.ShortTimeFormat = "h:mm AM/PM";
    s.LongTimeFormat = "h:mm:ss AM/PM";
    s.TimeAMString = "AM";
    s.TimePMString = "PM";
    s.CurrencyString = "$";
    s.CurrencyFormat = 0;
    s.NegCurrFormat = 0;
    s.CurrencyDecimals = 2;
    s.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    s.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    // Emptied because whatever genitive names the default set holds would otherwise stay beside
    // the English month names.
    s.GenitiveMonthNames = {};
    s.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    s.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    s.FirstDayOfWeek = 6;
    s.FirstWeekOfYear = 0;
    return s;
}

inline platform::TFormatSettings IsoSettings() {
    platform::TFormatSettings s = platform::DefaultFormatSettings();
    // Month names, currency and the short time format are not touched here and stay those of the
    // default set.
    s.DateSeparator = '-';
    s.ShortDateFormat = "yyyy-MM-dd";
    s.LongTimeFormat = "HH:mm:ss";
    return s;
}

}  // namespace data::testing
