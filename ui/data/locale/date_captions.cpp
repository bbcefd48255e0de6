// Month and year captions, day numbers and names, the library's date
// formatter.
#include "ui/data/locale/date_captions.h"

#include "platform/rtl/calendarinfo.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/localeinfo.h"
#include "ui/data/locale/calendar_text.h"
#include "ui/data/locale/date_utils.h"
#include "ui/data/locale/format_controller.h"

namespace data {

namespace {

// The public functions take a pointer that may be null; from here on they work with a reference,
// so the null case is settled once.
const TcxCustomCalendarTable& Resolve(const TcxCustomCalendarTable* calendar) {
    return calendar ? *calendar : *CurrentCalendarTable();
}

// Both conditions are needed: the platform's name lists hold Gregorian names, and the controller
// may ask for the locale's formats even with the Gregorian calendar.
bool UsesPlatformNames(const TcxCustomCalendarTable& calendar) {
    return IsGregorianCalendarTable(&calendar) && GlobalFormatController()->UsePlatformDateTimeFormats();
}

// The locale's formatting of a date in the calendar.
bool CalendarFormat(const TcxCustomCalendarTable& calendar, TcxDateTime value, const std::string& format,
                    std::string& text) {
    if (IsGregorianCalendarTable(&calendar))
        return platform::GetDateFormatText(value, 0, format, text, GlobalFormatController()->LocaleSettings());
    // cxCalendarDateText has no way to report failure, so a value outside the calendar is turned
    // away first, and `text` stays as it was.
    if (!calendar.DateTimeExists(value)) return false;
    text = cxCalendarDateText(calendar, value, format);
    return true;
}

std::string Two(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The first or the last UTF-8 character of a text.
std::string OneCharacter(const std::string& text, bool last) {
    if (text.empty()) return {};
    if (!last) {
        // Bytes after the first of a UTF-8 character have 10 as their top two bits, which the mask
        // 0xC0 tests. For a text that begins with E6 97 A5 the loop stops at n = 3 and the
        // character is kept whole.
        std::size_t n = 1;
        while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
        return text.substr(0, n);
    }
    // The same test backwards: from the last byte down to the one that begins the character.
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return text.substr(at);
}

}  // namespace

std::string cxMonthName(const TcxCustomCalendarTable* table, TcxDateTime value) {
    const TcxCustomCalendarTable& calendar = Resolve(table);
    std::string text;
    // Platform names skip the calendar's formatting. The lines below also serve as the fallback
    // when that formatting fails, and then give the Gregorian month of the value.
    if (!UsesPlatformNames(calendar) && CalendarFormat(calendar, value, "MMMM", text)) return text;
    int y, m, d;
    platform::DecodeDate(value, y, m, d);
    // DecodeDate counts months from 1 and the list from 0, so March is at index 2.
    return platform::FormatSettings().LongMonthNames[static_cast<std::size_t>(m - 1)];
}

std::string cxMonthNameOf(int year, int month, const TcxCustomCalendarTable* table) {
    const TcxCustomCalendarTable& calendar = Resolve(table);
    if (UsesPlatformNames(calendar))
        return month >= 1 && month <= 12 ? platform::FormatSettings().LongMonthNames[static_cast<std::size_t>(month - 1)]
                                         : std::string();
    // A month can be missing in some years, so it is checked before JoinYMD builds its first day,
    // which then stands for the whole month.
    if (!calendar.MonthExists(year, month)) return {};
    return cxMonthName(&calendar, calendar.JoinYMD(year, month, 1));
}

std::string cxYearText(const TcxCustomCalendarTable* table, TcxDateTime value) {
    const TcxCustomCalendarTable& calendar = Resolve(table);
    std::string text;
    if (CalendarFormat(calendar, value, "yyyy", text)) return text;
    // When formatting fails, the year number of the calendar itself is shown.
    return std::to_string(calendar.SplitDateTime(value).Year);
}

std::string cxMonthYearCaption(const TcxCustomCalendarTable* table, TcxDateTime value) {
    const TcxCustomCalendarTable& calendar = Resolve(table);
    if (UsesPlatformNames(calendar)) return cxFormatDate("MMMM yyyy", ' ', value);
    // The calendar's own year and month picture puts the two in the order usual for it; the fixed
    // picture steps in when the platform gives none.
    std::string format = platform::GetCalendarInfoText(calendar.CalendarIdentifier(), platform::CAL_SYEARMONTH);
    if (format.empty()) format = "MMMM yyyy";
    std::string text;
    if (CalendarFormat(calendar, value, format, text)) return text;
    // When the whole caption cannot be formatted, it is put together from the month name and the
    // year, each with its own fallback.
    const TcxCalendarDate date = calendar.SplitDateTime(value).Date();
    return cxMonthNameOf(date.Year, date.Month, &calendar) + " " + cxYearText(&calendar, value);
}

std::string cxDayNumberText(TcxDateTime value) {
    std::string text;
    if (cxLocaleDateText(text, 0, "d", value)) return text;
    // The settings are copied so that the short format "d" applies to this one call and the shared
    // settings stay unchanged.
    platform::TFormatSettings settings = platform::FormatSettings();
    settings.ShortDateFormat = "d";
    return platform::DateToStr(value, settings);
}

std::string cxDayNumberTextOf(int day, const TcxCustomCalendarTable* table) {
    const TcxCustomCalendarTable& calendar = Resolve(table);
    // Other calendars and numbers outside 1..31 are written as plain digits.
    if (!IsGregorianCalendarTable(&calendar) || day < 1 || day > 31) return std::to_string(day);
    TcxDateTime value = 0;
    // January has 31 days, so every number that passed the check gives a date, and the result of
    // the encoding needs no test.
    platform::TryEncodeDate(2000, 1, day, value);
    return cxDayNumberText(value);
}

std::string cxDayName(int day, int charset) {
    if (day < 1 || day > 7) return {};
    std::string name;
    // The name lists begin with Sunday: day % 7 turns 7 (Sunday) into 0 and leaves 1 (Monday) to 6
    // as they are.
    if (UsesPlatformNames(*CurrentCalendarTable()))
        name = platform::FormatSettings().ShortDayNames[static_cast<std::size_t>(day % 7)];
    else
        name = GlobalFormatController()->LocaleSettings().ShortDayNames[static_cast<std::size_t>(day % 7)];
    return OneCharacter(name, charset == 134 || charset == 136 || charset == 178);
}

std::string cxFormatDate(const std::string& format, char separator, TcxDateTime value) {
    int year, month, day;
    platform::DecodeDate(value, year, month, day);
    const platform::TFormatSettings& s = platform::FormatSettings();
    // DayOfWeek counts from 1 for Sunday; one less is the index into the day name lists.
    const int weekday = platform::DayOfWeek(value) - 1;
    // `pending` holds the text met since the last part. It is written only when another part
    // follows, so text at the end of the format is dropped. With separator 0, "d. MMMM yyyy 'y.'"
    // for 5 March 2024 gives "5. March 2024".
    std::string text, pending;
    bool started = false, first = true;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        if (u != 'D' && u != 'M' && u != 'Y' && u != 'E') {
            if (c == '\'' || c == '"') {
                const std::size_t close = format.find(c, i + 1);
                // A quote that is not closed takes in the rest of the format.
                const std::size_t stop = close == std::string::npos ? format.size() : close;
                if (started) pending.append(format, i + 1, stop - i - 1);
                i = stop == format.size() ? stop : stop + 1;
            } else {
                if (started) pending += c;
                ++i;
            }
            continue;
        }
        std::size_t n = 1;
        // Upper and lower case of one letter count as the same run, so "Mm" is one item of two
        // letters.
        while (i + n < format.size() && (format[i + n] == c || format[i + n] == u || format[i + n] == c + 32))
            ++n;
        i += n;
        // The skipped letter does not count as a first part, so text in front of the first real
        // part is still dropped after it.
        if (u == 'E') continue;
        started = true;
        std::string part;
        switch (u) {
        case 'D':
            part = n == 1   ? std::to_string(day)
                   : n == 2 ? Two(day)
                   : n == 3 ? s.ShortDayNames[static_cast<std::size_t>(weekday)]
                            : s.LongDayNames[static_cast<std::size_t>(weekday)];
            break;
        // LongMonthName is told whether the format shows a day number, because languages such as
        // Russian put the month name in another case beside one.
        case 'M': part = n >= 4 ? platform::LongMonthName(s, month, platform::PictureShowsDayNumber(format)) : Two(month); break;
        default: {
            if (n >= 4) {
                std::string digits = std::to_string(year);
                // Exactly four digits come out: the last four of a longer year, or zeros in front,
                // as 987 becomes "0987".
                if (digits.size() > 4) digits = digits.substr(digits.size() - 4);
                while (digits.size() < 4) digits.insert(digits.begin(), '0');
                part = digits;
            } else {
                part = Two(year % 100);
            }
            break;
        }
        }
        // A given separator replaces whatever the format has between the parts: "yyyy-MM-dd" with
        // '/' gives "2024/03/05" for 5 March 2024.
        if (!first) text += separator ? std::string(1, separator) : pending;
        pending.clear();
        first = false;
        text += part;
    }
    return text;
}

bool cxLocaleDateText(std::string& text, unsigned flags, const std::string& format, TcxDateTime value) {
    if (UsesPlatformNames(*CurrentCalendarTable())) {
        // An empty format means the platform's long date format here, and `flags` has no effect on
        // this path.
        text = cxFormatDate(format.empty() ? platform::FormatSettings().LongDateFormat : format, 0, value);
        return true;
    }
    if (!platform::GetDateFormatText(value, flags, format, text, GlobalFormatController()->LocaleSettings())) {
        text.clear();
        return false;
    }
    return true;
}

}  // namespace data
