// Dates of non-Gregorian calendars as text and back, through their tables.
#include "ui/data/locale/calendar_text.h"

#include <string>

#include "platform/rtl/calendarinfo.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/textcase.h"
#include "ui/data/locale/eras.h"

namespace data {

namespace {

// Zeros go in front until the text has `width` characters. A longer number stays whole: Padded(5,
// 2) gives "05", Padded(123, 2) gives "123".
std::string Padded(int value, int width) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < width) text.insert(text.begin(), '0');
    return text;
}

std::string EraName(const TcxCustomCalendarTable& calendar, int era) {
    // A negative era means that none is stated. The last era of the table then stands for it, or
    // index 0 when the table has no eras.
    if (era < 0) era = calendar.Eras().Count() > 0 ? calendar.Eras().Count() - 1 : 0;
    return platform::GetCalendarEraName(calendar.CalendarIdentifier(), era);
}

// The leap flag goes along because in some calendars, such as the Hebrew one, the same month
// number can carry another name in a leap year.
std::string MonthName(const TcxCustomCalendarTable& calendar, const TcxCalendarDate& date) {
    return platform::GetCalendarMonthName(calendar.CalendarIdentifier(), date.Month,
                                          calendar.LeapYearInEra(date.Era, date.Year));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string cxCalendarDateText(const TcxCustomCalendarTable& calendar, TcxDateTime value, const std::string& format) {
    const TcxCalendarDate date = calendar.SplitDateTime(value).Date();
    std::string text;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'') {
            const std::size_t close = format.find('\'', i + 1);
            // Quoted text is copied without its quotes, and without a closing quote it runs to the
            // end of the format. In "d 'of' M" the quotes stand at 2 and 5, so 5 - 2 - 1 = 2
            // characters are taken.
            text.append(format, i + 1, (close == std::string::npos ? format.size() : close) - i - 1);
            i = close == std::string::npos ? format.size() : close + 1;
            continue;
        }
        // A run of the same letter is one item, and its length picks the form. Letters are
        // compared by case, so a lower-case m is copied like any other character.
        std::size_t n = 1;
        while (i + n < format.size() && format[i + n] == c) ++n;
        switch (c) {
        case 'd': text += n == 1 ? std::to_string(date.Day) : Padded(date.Day, 2); break;
        case 'M':
            if (n >= 3) {
                const std::string name = MonthName(calendar, date);
                // A month for which the platform has no name is shown by its number.
                text += name.empty() ? std::to_string(date.Month) : name;
            } else {
                text += n == 1 ? std::to_string(date.Month) : Padded(date.Month, 2);
            }
            break;
        // Year 5705 gives "5" for y, "05" for yy and "5705" for a longer run.
        case 'y': text += n <= 2 ? Padded(date.Year % 100, n) : std::to_string(date.Year); break;
        case 'g': text += EraName(calendar, date.Era); break;
        default: text.append(n, c); break;
        }
        i += n;
    }
    return text;
}

TcxDateTime cxCalendarTextToDate(const TcxCustomCalendarTable& calendar, const std::string& input,
                                 const platform::TFormatSettings& locale) {
    const std::string text = platform::Trim(input);
    const std::string& format = locale.ShortDateFormat;
    // The order of day, month and year from the first of them in the format.
    char order = 'D';
    for (char c : format) {
        const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        if (u == 'D' || u == 'M' || u == 'Y' || u == 'E') {
            order = u == 'E' ? 'Y' : u;
            break;
        }
    }
    // -1 stands for an era that the text does not state.
    int era = -1;
    std::size_t start = 0;
    if (!format.empty() && (format[0] == 'g' || format[0] == 'G')) {
        // With the era first in the format, its name is looked for only before the first digit.
        // The loop runs through all eras, so of several matching names the one with the highest
        // index counts.
        const std::size_t firstDigit = text.find_first_of("0123456789");
        const std::string head = text.substr(0, firstDigit);
        for (int i = 0; i < calendar.Eras().Count(); ++i) {
            const std::string name = platform::GetCalendarEraName(calendar.CalendarIdentifier(), i);
            if (!name.empty() && head.find(name) != std::string::npos) era = i;
        }
        // Without a digit the start is the end of the text, so no separator is found below and the
        // result is NullDate.
        start = firstDigit == std::string::npos ? text.size() : firstDigit;
    } else if (format.find('e') != std::string::npos && calendar.Eras().Count() > 0) {
        era = 0;
    }
    const char separator = locale.DateSeparator;
    // Starting behind the era name keeps a separator character inside that name from being taken
    // for one of the date.
    const std::size_t sep1 = text.find(separator, start);
    if (sep1 == std::string::npos) return NullDate;
    const std::size_t sep2 = text.find(separator, sep1 + 1);
    if (sep2 == std::string::npos) return NullDate;
    std::string parts[3] = {text.substr(start, sep1 - start), text.substr(sep1 + 1, sep2 - sep1 - 1)};
    std::size_t end = text.find(' ', sep2 + 1);
    std::string rest;
    if (end == std::string::npos) {
        parts[2] = text.substr(sep2 + 1);
    } else {
        parts[2] = text.substr(sep2 + 1, end - sep2 - 1);
        // A month name of two words goes on past the space.
        if (end + 1 < text.size() && !IsDigit(text[end + 1])) {
            const std::size_t next = text.find(' ', end + 1);
            parts[2] = text.substr(sep2 + 1, (next == std::string::npos ? text.size() : next) - sep2 - 1);
            end = next;
        }
        if (end != std::string::npos) rest = platform::Trim(text.substr(end + 1));
    }
    std::string dayText, monthText, yearText;
    // The first letter settles the other two places as well: M reads month, day, year; Y reads
    // year, month, day; D, which is also the default, reads day, month, year.
    switch (order) {
    case 'M': monthText = parts[0], dayText = parts[1], yearText = parts[2]; break;
    case 'Y': yearText = parts[0], monthText = parts[1], dayText = parts[2]; break;
    default: dayText = parts[0], monthText = parts[1], yearText = parts[2]; break;
    }
    TcxCalendarDateTime date;
    date.Era = era;
    // The year has to be read before the month, because ParseMonth takes it.
    date.Year = calendar.ParseYear(platform::Trim(yearText));
    date.Month = calendar.ParseMonth(date.Year, platform::Trim(monthText));
    date.Day = calendar.ParseDay(platform::Trim(dayText));
    // The parts are checked before JoinDateTime, so a text that names no existing date ends here.
    if (!calendar.IsValidDate(date.Date())) return NullDate;
    TcxDateTime time = 0;
    if (!rest.empty()) {
        // Text left after the date must be a time; if it is not, the whole text is refused rather
        // than read as the date alone.
        if (!platform::TryStrToTime(rest, time, locale)) return NullDate;
        date.SetTimeOf(time);
    }
    return calendar.JoinDateTime(date);
}

std::string cxEraDate(const TcxCustomCalendarTable& calendar, TcxDateTime value) {
    const TcxCalendarDate date = calendar.SplitDateTime(value).Date();
    if (calendar.Eras().Count() == 0) return std::to_string(date.Year);
    return EraName(calendar, date.Era) + " " + std::to_string(date.Year);
}

}  // namespace data
