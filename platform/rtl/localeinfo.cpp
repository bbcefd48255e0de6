// Locale values and the platform's date and time picture formats.
#include "platform/rtl/localeinfo.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "platform/rtl/formatsettings.h"

namespace platform {

namespace {

// to_chars writes no terminator, so the length comes from the returned pointer. Twelve characters
// hold any 32-bit int, the longest being "-2147483648" with 11.
void AppendPlain(std::string& out, int v) {
    char b[12];
    out.append(b, static_cast<std::size_t>(std::to_chars(b, b + sizeof b, v).ptr - b));
}

// At least two digits.
void AppendTwo(std::string& out, int v) {
    if (v >= 0 && v < 100) {
        out += static_cast<char>('0' + v / 10);
        out += static_cast<char>('0' + v % 10);
        return;
    }
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    out += b;
}

// Counts the run of `c` at `i`.
std::size_t Run(const std::string& s, std::size_t i) {
    // `i` must lie inside the string. The result is at least 1, so the picture loops that add it
    // to their index always advance.
    std::size_t n = 1;
    while (i + n < s.size() && s[i + n] == s[i]) ++n;
    return n;
}

// Appends quoted text starting at the quote at `i`; "''" is a quote.
std::size_t Quoted(const std::string& s, std::size_t i, std::string& out) {
    // A doubled quote outside a literal stands for one quote and opens nothing. Inside a literal
    // the loop treats it likewise: 'o''clock' gives o'clock.
    if (i + 1 < s.size() && s[i + 1] == '\'') {
        out += '\'';
        return i + 2;
    }
    ++i;
    while (i < s.size()) {
        if (s[i] == '\'') {
            if (i + 1 < s.size() && s[i + 1] == '\'') {
                out += '\'';
                i += 2;
                continue;
            }
            return i + 1;
        }
        out += s[i++];
    }
    return i;
}

}  // namespace

std::string GetLocaleInfoText(LCTYPE type) {
    // The platform's locales all use the Gregorian calendar.
    if (type == LOCALE_ICALENDARTYPE) return "1";
    const TFormatSettings s = LocaleFormatSettings();
    // The constants start at Monday while the arrays start at Sunday, hence the shift: offset 0
    // reads entry 1 (Monday) and offset 6 reads entry 0 (Sunday).
    if (type >= LOCALE_SDAYNAME1 && type < LOCALE_SDAYNAME1 + 7)
        return s.LongDayNames[(type - LOCALE_SDAYNAME1 + 1) % 7];
    if (type >= LOCALE_SABBREVDAYNAME1 && type < LOCALE_SABBREVDAYNAME1 + 7)
        return s.ShortDayNames[(type - LOCALE_SABBREVDAYNAME1 + 1) % 7];
    if (type >= LOCALE_SMONTHNAME1 && type < LOCALE_SMONTHNAME1 + 12) return s.LongMonthNames[type - LOCALE_SMONTHNAME1];
    if (type >= LOCALE_SABBREVMONTHNAME1 && type < LOCALE_SABBREVMONTHNAME1 + 12)
        return s.ShortMonthNames[type - LOCALE_SABBREVMONTHNAME1];
    switch (type) {
    case LOCALE_SDECIMAL: return std::string(1, s.DecimalSeparator);
    case LOCALE_STHOUSAND: return s.ThousandSeparator;
    case LOCALE_SCURRENCY: return s.CurrencyString;
    case LOCALE_ICURRDIGITS: return std::to_string(s.CurrencyDecimals);
    case LOCALE_ICURRENCY: return std::to_string(s.CurrencyFormat);
    case LOCALE_INEGCURR: return std::to_string(s.NegCurrFormat);
    case LOCALE_SDATE: return std::string(1, s.DateSeparator);
    case LOCALE_STIME: return std::string(1, s.TimeSeparator);
    case LOCALE_SSHORTDATE: return s.ShortDateFormat;
    case LOCALE_SLONGDATE: return s.LongDateFormat;
    case LOCALE_S1159: return s.TimeAMString;
    case LOCALE_S2359: return s.TimePMString;
    case LOCALE_STIMEFORMAT: return s.LongTimeFormat;
    case LOCALE_IFIRSTDAYOFWEEK: return std::to_string(s.FirstDayOfWeek);
    case LOCALE_IFIRSTWEEKOFYEAR: return std::to_string(s.FirstWeekOfYear);
    case LOCALE_SYEARMONTH: return "MMMM yyyy";
    default: return {};
    }
}

bool GetDateFormatText(TDateTime value, unsigned flags, const std::string& format, std::string& out) {
    return GetDateFormatText(value, flags, format, out, LocaleFormatSettings());
}

bool GetDateFormatText(TDateTime value, unsigned flags, const std::string& format, std::string& out,
                       const TFormatSettings& s) {
    int year, month, day;
    DecodeDate(value, year, month, day);
    // `out` is left untouched when the year is refused.
    if (year < 1601) return false;
    // Declared out here because `picture` below is a reference that may be bound to it.
    std::string yearMonth;
    if (format.empty() && !(flags & DATE_LONGDATE) && (flags & DATE_YEARMONTH))
        yearMonth = GetLocaleInfoText(LOCALE_SYEARMONTH);
    // A given format wins over the flags, and DATE_LONGDATE wins over DATE_YEARMONTH; with
    // neither, the short date is used.
    const std::string& picture = !format.empty()          ? format
                                 : (flags & DATE_LONGDATE) ? s.LongDateFormat
                                 : (flags & DATE_YEARMONTH) ? yearMonth
                                                            : s.ShortDateFormat;
    // The result is gathered apart and moved to `out` only at the end, so `out` may be the same
    // string as `format`.
    std::string text;
    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        if (c == '\'') {
            i = Quoted(picture, i, text);
            continue;
        }
        const std::size_t n = Run(picture, i);
        switch (c) {
        case 'd':
            if (n == 1) AppendPlain(text, day);
            else if (n == 2) AppendTwo(text, day);
            else {
                const int dow = DayOfWeek(value) - 1;  // 0 = Sunday
                text += n == 3 ? s.ShortDayNames[dow] : s.LongDayNames[dow];
            }
            break;
        // Three letters give the short name and four or more the long one, for which LongMonthName
        // is told whether the picture also shows a day number.
        case 'M':
            if (n == 1) AppendPlain(text, month);
            else if (n == 2) AppendTwo(text, month);
            else text += n == 3 ? s.ShortMonthNames[month - 1] : LongMonthName(s, month, PictureShowsDayNumber(picture));
            break;
        case 'y':
            // For 1905, "y" gives 5, "yy" gives 05 and three or more letters give 1905.
            if (n == 1) AppendPlain(text, year % 10);
            else if (n == 2) AppendTwo(text, year % 100);
            else AppendPlain(text, year);
            break;
        case 'g': break;
        // Anything else is copied as it stands, so a "/" in the picture stays "/" and is not
        // replaced by the settings' DateSeparator. UTF-8 text passes through intact, since its
        // multi-byte sequences contain no ASCII bytes.
        default: text.append(picture, i, n); break;
        }
        i += n;
    }
    out = std::move(text);
    return true;
}

bool GetTimeFormatText(TDateTime value, unsigned flags, const std::string& format, std::string& out) {
    return GetTimeFormatText(value, flags, format, out, LocaleFormatSettings());
}

bool GetTimeFormatText(TDateTime value, unsigned flags, const std::string& format, std::string& out,
                       const TFormatSettings& s) {
    int hour, minute, second, msec;
    DecodeTime(value, hour, minute, second, msec);
    const std::string& picture = format.empty() ? s.LongTimeFormat : format;
    const std::string& marker = hour < 12 ? s.TimeAMString : s.TimePMString;
    std::string text;
    // Text after a dropped field up to the next field goes too.
    bool dropping = false;
    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        if (c == '\'') {
            // Parsed even while dropping, since the index has to pass the whole literal; its
            // letters would otherwise be read as fields.
            std::string literal;
            i = Quoted(picture, i, literal);
            if (!dropping) text += literal;
            continue;
        }
        const std::size_t n = Run(picture, i);
        const bool noMinutes = (flags & TIME_NOMINUTESORSECONDS) != 0;
        switch (c) {
        case 'h':
        case 'H': {
            // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
            // TIME_FORCE24HOURFORMAT makes "h" behave as "H".
            const int h = c == 'H' || (flags & TIME_FORCE24HOURFORMAT) ? hour : (hour % 12 == 0 ? 12 : hour % 12);
            if (n == 1) AppendPlain(text, h);
            else AppendTwo(text, h);
            dropping = false;
            break;
        }
        case 'm':
            // A dropped field also takes back the separator already written before it, down to a
            // space or digit. With TIME_NOMINUTESORSECONDS, "HH:mm:ss" at 14:05:09 has written
            // "14:" when it gets here, is cut to "14", and the rest is skipped.
            dropping = noMinutes;
            if (!dropping) {
                if (n == 1) AppendPlain(text, minute);
                else AppendTwo(text, minute);
            }
            else while (!text.empty() && text.back() != ' ' && !(text.back() >= '0' && text.back() <= '9')) text.pop_back();
            break;
        case 's':
            // Either flag removes the seconds. With TIME_NOSECONDS alone, "14:05:" is cut back to
            // "14:05".
            dropping = noMinutes || (flags & TIME_NOSECONDS);
            if (!dropping) {
                if (n == 1) AppendPlain(text, second);
                else AppendTwo(text, second);
            }
            else while (!text.empty() && text.back() != ' ' && !(text.back() >= '0' && text.back() <= '9')) text.pop_back();
            break;
        case 't':
            // When the marker is suppressed or empty, a space written before it remains in the
            // text; the trim after the loop removes it if nothing follows.
            if (!(flags & (TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT)) && !marker.empty())
                text += n == 1 ? marker.substr(0, 1) : marker;
            dropping = false;
            break;
        default:
            if (!dropping) text.append(picture, i, n);
            break;
        }
        i += n;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out = std::move(text);
    return true;
}

}  // namespace platform
