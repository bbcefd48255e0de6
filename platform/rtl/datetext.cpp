// Date and time text, the clock and month arithmetic.
#include "platform/rtl/datetext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"

namespace platform {

namespace {

// Writes a TDateTime through a format picture and reads one back from text. For writing, Decode
// splits the value into Parts and DateFormatter walks the picture, calling itself for the pictures
// held in the settings. For reading, ScanDate and ScanTime take numbers, separators and markers
// off one Scanner, so the order of their calls is the order of the text. The TryStrTo functions
// then demand that nothing is left over and store a result only on success, and the StrTo
// functions turn a false into EConvertError.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

void AppendNumber(std::string& out, int value) {
    char buffer[12];
    out.append(buffer, static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer));
}

// Zeros in front up to `width` digits.
void AppendPadded(std::string& out, int value, int width) {
    // printf counts the sign in the width, so -5 with width 4 gives "-005"; the branch below would
    // put the zeros before the minus.
    if (value < 0) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
        out += buffer;
        return;
    }
    char buffer[12];
    const int length = static_cast<int>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
    // A number longer than `width` is written whole: 7 with width 2 gives "07", 123 gives "123".
    if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
    out.append(buffer, static_cast<std::size_t>(length));
}

bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view word) {
    // An empty word never matches; otherwise Scanner::Word would report success without consuming
    // anything.
    if (word.empty() || pos + word.size() > text.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Upper(text[pos + i]) != Upper(word[i])) return false;
    return true;
}

struct Parts {
    // dayOfWeek counts from 1, as the name lookups subtract 1 from it; month may be 0 for a date
    // outside the calendar.
    int year, month, day, hour, minute, second, msec, dayOfWeek;
    bool midnight;
};

class DateFormatter {
public:
    // Keeps references only, so the parts and the settings must outlive the formatter.
    DateFormatter(const Parts& parts, const TFormatSettings& s) : p_(parts), s_(s) {}

    void Append(std::string_view format, int depth) {
        // The settings' pictures may themselves hold c, t or ddddd. The depth limit ends such a
        // chain, even when a picture names itself.
        if (depth > 2) return;
        char last = 0;
        bool use12 = false;
        std::size_t i = 0;
        while (i < format.size()) {
            const char raw = format[i];
            char token = Upper(raw);
            if (token >= 'A' && token <= 'Z') {
                // An m is minutes when the last letter token was an hour. Separators and quoted
                // text leave `last` alone, so "hh:mm" works; the token becomes N, so a further m
                // in "h:m m" is the month again.
                if (token == 'M' && last == 'H') token = 'N';
                last = token;
            }
            std::size_t count = 1;
            // Compares with `raw`, not `token`, because an m read as minutes has token N by now.
            // Only letters form runs; other characters go one at a time.
            while (i + count < format.size() && Upper(format[i + count]) == Upper(raw) &&
                   ((token >= 'A' && token <= 'Z'))) ++count;
            switch (token) {
            case 'C':
                Append(s_.ShortDateFormat, depth + 1);
                // With all time fields zero, the space is dropped along with the time.
                if (!p_.midnight) {
                    out_ += ' ';
                    Append(s_.LongTimeFormat, depth + 1);
                }
                break;
            case 'D':
                if (count == 1) AppendNumber(out_, p_.day);
                else if (count == 2) AppendPadded(out_, p_.day, 2);
                else if (count == 3) out_ += s_.ShortDayNames[static_cast<std::size_t>(p_.dayOfWeek - 1)];
                else if (count == 4) out_ += s_.LongDayNames[static_cast<std::size_t>(p_.dayOfWeek - 1)];
                else if (count == 5) Append(s_.ShortDateFormat, depth + 1);
                else Append(s_.LongDateFormat, depth + 1);
                break;
            case 'Y':
            case 'E':
                // One or two letters give the last two digits, three or more at least four: 2024
                // is "24" or "2024".
                if (count <= 2) AppendPadded(out_, p_.year % 100, 2);
                else AppendPadded(out_, p_.year, 4);
                break;
            case 'M':
                if (count == 1) AppendNumber(out_, p_.month);
                else if (count == 2) AppendPadded(out_, p_.month, 2);
                // A date outside the calendar (before 0001, beyond it, NaN)
                // decodes to month 0, which has no name.
                else if (p_.month < 1 || p_.month > 12) break;
                else if (count == 3) out_ += s_.ShortMonthNames[static_cast<std::size_t>(p_.month - 1)];
                else out_ += LongMonthName(s_, p_.month, PictureShowsDayNumber(format));
                break;
            case 'H': {
                // Only the rest of this picture is searched, so a designator in an enclosing or
                // nested picture does not change the hour.
                use12 = HasDesignator(format.substr(i + count));
                int hour = p_.hour;
                if (use12) {
                    // Hours 0 and 12 both show as 12, and 13 shows as 1.
                    hour %= 12;
                    if (hour == 0) hour = 12;
                }
                if (count == 1) AppendNumber(out_, hour);
                else AppendPadded(out_, hour, 2);
                break;
            }
            case 'N':
                if (count == 1) AppendNumber(out_, p_.minute);
                else AppendPadded(out_, p_.minute, 2);
                break;
            case 'S':
                if (count == 1) AppendNumber(out_, p_.second);
                else AppendPadded(out_, p_.second, 2);
                break;
            case 'Z':
                if (count == 1) AppendNumber(out_, p_.msec);
                else AppendPadded(out_, p_.msec, 3);
                break;
            case 'T': Append(count == 1 ? s_.ShortTimeFormat : s_.LongTimeFormat, depth + 1); break;
            case 'G': break;
            case 'A': {
                const bool pm = p_.hour >= 12;
                if (StartsWithNoCase(format, i, "am/pm")) {
                    // The marker is copied from the picture and keeps its case: for 15:00, "AM/PM"
                    // skips three characters and gives "PM", while "am/pm" gives "pm".
                    const std::string_view word = format.substr(i + (pm ? 3 : 0), 2);
                    out_ += word;
                    // Replaces the run length of the letter a with the length of the whole
                    // designator, so its remaining letters are not read as tokens.
                    count = 5;
                } else if (StartsWithNoCase(format, i, "a/p")) {
                    out_ += format[i + (pm ? 2 : 0)];
                    count = 3;
                } else if (StartsWithNoCase(format, i, "ampm")) {
                    out_ += pm ? s_.TimePMString : s_.TimeAMString;
                    count = 4;
                } else {
                    // An a that starts no designator is copied alone, so that the next character
                    // can still start one.
                    out_ += raw;
                    count = 1;
                }
                break;
            }
            case '/': out_ += s_.DateSeparator; count = 1; break;
            case ':': out_ += s_.TimeSeparator; count = 1; break;
            case '\'':
            case '"': {
                const auto end = format.find(raw, i + 1);
                // An unclosed quote takes the rest of the picture as literal text. `count` then
                // steps one past the end, which ends the loop. The other kind of quote inside is
                // plain text.
                const std::size_t stop = end == std::string_view::npos ? format.size() : end;
                out_.append(format.substr(i + 1, stop - i - 1));
                count = stop + 1 - i;
                break;
            }
            default:
                // Letters without a meaning are copied as a whole run, in the case they were
                // written.
                out_.append(format.substr(i, count));
                break;
            }
            i += count;
        }
    }
    // Moves the text out, so call it once, after the last Append.
    std::string Take() { return std::move(out_); }

private:
    // Whether the hour just read is on the 12-hour clock: the first "a"
    // after it decides, unless another hour comes first.
    static bool HasDesignator(std::string_view rest) {
        // Quoted parts are skipped, so an a or h inside them decides nothing. "h:nn am/pm" gives
        // true for its hour; in "h:nn hh am/pm" the second hour stops the search for the first.
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '\'' || rest[i] == '"') {
                const auto end = rest.find(rest[i], i + 1);
                if (end == std::string_view::npos) return false;
                i = end;
                continue;
            }
            const char c = Upper(rest[i]);
            if (c == 'H') return false;
            if (c == 'A')
                return StartsWithNoCase(rest, i, "am/pm") || StartsWithNoCase(rest, i, "a/p") ||
                       StartsWithNoCase(rest, i, "ampm");
        }
        return false;
    }
    const Parts& p_;
    const TFormatSettings& s_;
    std::string out_;
};

Parts Decode(TDateTime value) {
    Parts p{};
    DecodeDate(value, p.year, p.month, p.day);
    DecodeTime(value, p.hour, p.minute, p.second, p.msec);
    p.dayOfWeek = DayOfWeek(value);
    p.midnight = p.hour == 0 && p.minute == 0 && p.second == 0 && p.msec == 0;
    return p;
}

// Parsing ---------------------------------------------------------------

class Scanner {
public:
    // Holds a view, so the text must outlive the scanner. Each read skips blanks first; a read
    // that fails consumes those blanks but nothing else.
    explicit Scanner(std::string_view text) : s_(text) {}
    void Blanks() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    }
    bool Number(int& value, int& digits) {
        Blanks();
        value = 0;
        digits = 0;
        // Every digit is read: a number too large for any field stays too
        // large instead of leaving digits for the next field.
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            // The cap also keeps the sum from overflowing: at most 99999 * 10 + 9 is formed,
            // however long the run is.
            value = std::min(value * 10 + (s_[pos_++] - '0'), 99999);
            // Leading zeros count as digits, which lets ScanDate tell the year "0024" from "24".
            ++digits;
        }
        return digits > 0;
    }
    bool Char(char c) {
        Blanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word) {
        Blanks();
        if (!StartsWithNoCase(s_, pos_, word)) return false;
        pos_ += word.size();
        return true;
    }
    bool AtEnd() {
        Blanks();
        return pos_ >= s_.size();
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

enum class DateOrder { DMY, MDY, YMD };

// The first day, month or year letter outside quotes decides the order: "yyyy-mm-dd" gives YMD,
// "m/d/yyyy" MDY. A format with none of them, or with an unclosed quote before the first, counts
// as DMY.
DateOrder OrderOf(std::string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = Upper(format[i]);
        if (format[i] == '\'' || format[i] == '"') {
            const auto end = format.find(format[i], i + 1);
            if (end == std::string_view::npos) break;
            i = end;
            continue;
        }
        if (c == 'D') return DateOrder::DMY;
        if (c == 'M') return DateOrder::MDY;
        if (c == 'Y' || c == 'E') return DateOrder::YMD;
    }
    return DateOrder::DMY;
}

int CurrentYear() {
    int y, m, d;
    DecodeDate(Date(), y, m, d);
    return y;
}

bool ScanDate(Scanner& sc, TDateTime& value, const TFormatSettings& s) {
    const DateOrder order = OrderOf(s.ShortDateFormat);
    int n1, n2, n3, l1, l2, l3;
    if (!(sc.Number(n1, l1) && sc.Char(s.DateSeparator) && sc.Number(n2, l2))) return false;
    int y, m, d;
    // A separator after the second number promises a third one, so "1.2." fails.
    if (sc.Char(s.DateSeparator)) {
        if (!sc.Number(n3, l3)) return false;
        int yearLength;
        switch (order) {
        case DateOrder::MDY: y = n3; yearLength = l3; m = n1; d = n2; break;
        case DateOrder::YMD: y = n1; yearLength = l1; m = n2; d = n3; break;
        default: y = n3; yearLength = l3; m = n2; d = n1; break;
        }
        // Goes by the digits typed, not the value: "24" gets a century, "0024" stays year 24.
        if (yearLength <= 2) {
            // The window starts at `base` and spans 100 years. In 2024 with a window of 50, base
            // is 1974: 80 becomes 1980, while 30 becomes 1930, lies before base and moves to 2030.
            // A window of 0 keeps the current century.
            const int base = CurrentYear() - s.TwoDigitYearCenturyWindow;
            y += base / 100 * 100;
            if (s.TwoDigitYearCenturyWindow > 0 && y < base) y += 100;
        }
    } else {
        y = CurrentYear();
        if (order == DateOrder::DMY) {
            d = n1;
            m = n2;
        } else {
            // Without a year, YMD order leaves month then day, the same as MDY.
            m = n1;
            d = n2;
        }
    }
    // Accepts a closing separator after a full date, as in "1.2.2024.".
    sc.Char(s.DateSeparator);
    return TryEncodeDate(y, m, d, value);
}

// Tries the settings' marker first, then the English one. baseHour is what to add to an hour from
// 0 to 11; it stays untouched when no marker is found.
bool ScanMarker(Scanner& sc, const TFormatSettings& s, int& baseHour) {
    if ((!s.TimeAMString.empty() && sc.Word(s.TimeAMString)) || sc.Word("AM")) {
        baseHour = 0;
        return true;
    }
    if ((!s.TimePMString.empty() && sc.Word(s.TimePMString)) || sc.Word("PM")) {
        baseHour = 12;
        return true;
    }
    return false;
}

bool ScanTime(Scanner& sc, TDateTime& value, const TFormatSettings& s) {
    int baseHour = -1;
    ScanMarker(sc, s, baseHour);
    int hour, minute = 0, second = 0, msec = 0, length;
    // The hour alone is enough, so "7" is seven o'clock, but a time separator must be followed by
    // a number.
    if (!sc.Number(hour, length)) return false;
    if (sc.Char(s.TimeSeparator)) {
        if (!sc.Number(minute, length)) return false;
        if (sc.Char(s.TimeSeparator)) {
            if (!sc.Number(second, length)) return false;
            // The digits are a whole count of milliseconds, not a decimal fraction: "5" means 5
            // ms.
            if (sc.Char(s.DecimalSeparator) && !sc.Number(msec, length)) return false;
        }
    }
    // Looks behind the time only if no marker came before it; a second marker stays unread and
    // fails the caller's AtEnd.
    if (baseHour < 0) ScanMarker(sc, s, baseHour);
    if (baseHour >= 0) {
        // A marker demands an hour from 1 to 12. Twelve becomes 0 before the base is added: 12 AM
        // is 0, 12 PM is 12 and 3 PM is 15.
        if (hour == 0 || hour > 12) return false;
        if (hour == 12) hour = 0;
        hour += baseHour;
    }
    return TryEncodeTime(hour, minute, second, msec, value);
}

}  // namespace

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime value;
    if (!TryEncodeDate(year, month, day, value)) throw EConvertError("Invalid argument to date encode");
    return value;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime value;
    if (!TryEncodeTime(hour, min, sec, msec, value)) throw EConvertError("Invalid argument to time encode");
    return value;
}

TDateTime Now() { return CurrentClock().Now(); }

TDateTime Date() { return std::floor(Now()); }

TDateTime Time() {
    // Reads the clock once, so that the day taken off belongs to the same moment. For a matching
    // date and time use Now, since separate Date and Time calls can fall on either side of
    // midnight.
    const TDateTime now = Now();
    return now - std::floor(now);
}

TDateTime IncMonth(TDateTime value, int months) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    // Months are counted from year 0, so division carries the year either way: January 2024 minus
    // 1 is 24287, which is year 2023 and month 12. January 31, 2023 plus 1 lands in February and
    // is cut to the 28th. EncodeDate throws if the result leaves the calendar.
    int total = y * 12 + (m - 1) + months;
    y = total / 12;
    m = total % 12 + 1;
    d = std::min(d, DaysInMonth(y, m));
    const TDateTime date = EncodeDate(y, m, d);
    // The time of day is the size of the fraction, also before day zero: -1.25 is day -1 at 6:00.
    // It is therefore added away from zero, by the sign of the new date.
    const TDateTime fraction = std::fabs(value - std::trunc(value));
    return date >= 0 ? date + fraction : date - fraction;
}

std::string FormatDateTime(std::string_view format, TDateTime value) {
    return FormatDateTime(format, value, FormatSettings());
}

std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& settings) {
    const Parts parts = Decode(value);
    DateFormatter formatter(parts, settings);
    // An empty picture means "C", the short date with the time.
    formatter.Append(format.empty() ? std::string_view("C") : format, 0);
    return formatter.Take();
}

std::string DateToStr(TDateTime value) { return DateToStr(value, FormatSettings()); }
// Five d's select the settings' ShortDateFormat; below, "tt" selects LongTimeFormat.
std::string DateToStr(TDateTime value, const TFormatSettings& s) { return FormatDateTime("ddddd", value, s); }
std::string TimeToStr(TDateTime value) { return TimeToStr(value, FormatSettings()); }
std::string TimeToStr(TDateTime value, const TFormatSettings& s) { return FormatDateTime("tt", value, s); }
std::string DateTimeToStr(TDateTime value) { return DateTimeToStr(value, FormatSettings()); }
std::string DateTimeToStr(TDateTime value, const TFormatSettings& s) { return FormatDateTime("c", value, s); }

bool TryStrToDate(std::string_view text, TDateTime& value) { return TryStrToDate(text, value, FormatSettings()); }

bool TryStrToDate(std::string_view text, TDateTime& value, const TFormatSettings& s) {
    Scanner sc(text);
    TDateTime v;
    // Scans into a local, so the caller's value is unchanged on failure, including when text
    // follows a good date.
    if (!ScanDate(sc, v, s) || !sc.AtEnd()) return false;
    value = v;
    return true;
}

bool TryStrToTime(std::string_view text, TDateTime& value) { return TryStrToTime(text, value, FormatSettings()); }

bool TryStrToTime(std::string_view text, TDateTime& value, const TFormatSettings& s) {
    Scanner sc(text);
    TDateTime v;
    if (!ScanTime(sc, v, s) || !sc.AtEnd()) return false;
    value = v;
    return true;
}

bool TryStrToDateTime(std::string_view text, TDateTime& value) {
    return TryStrToDateTime(text, value, FormatSettings());
}

bool TryStrToDateTime(std::string_view text, TDateTime& value, const TFormatSettings& s) {
    Scanner sc(text);
    TDateTime date, time = 0;
    // Without a date, the text is read again from its start as a time alone, so "10:30" is
    // accepted.
    if (!ScanDate(sc, date, s)) return TryStrToTime(text, value, s);
    // `time` stays 0 when the text ends after the date.
    if (!sc.AtEnd() && (!ScanTime(sc, time, s) || !sc.AtEnd())) return false;
    // Before day zero the time is subtracted, the same rule as in IncMonth.
    value = date >= 0 ? date + time : date - time;
    return true;
}

TDateTime StrToDate(std::string_view text) {
    TDateTime v;
    if (!TryStrToDate(text, v)) throw EConvertError("'" + std::string(text) + "' is not a valid date");
    return v;
}

TDateTime StrToTime(std::string_view text) {
    TDateTime v;
    if (!TryStrToTime(text, v)) throw EConvertError("'" + std::string(text) + "' is not a valid time");
    return v;
}

TDateTime StrToDateTime(std::string_view text) {
    TDateTime v;
    if (!TryStrToDateTime(text, v)) throw EConvertError("'" + std::string(text) + "' is not a valid date and time");
    return v;
}

}  // namespace platform
