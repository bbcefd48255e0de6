// Date texts both ways, the smart words and the normalisation of typed
// texts before conversion.
#include "ui/data/locale/date_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/rtl/calendarinfo.h"
#include "platform/rtl/datetext.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/localeinfo.h"
#include "platform/rtl/textcase.h"
#include "platform/rtl/variant.h"
#include "ui/data/locale/calendar_text.h"
#include "ui/data/locale/date_utils.h"
#include "ui/data/locale/format_controller.h"
#include "ui/data/locale/library_strings.h"

namespace data {

namespace {

// The function's own static holds the fallback, null at first. It is returned by reference so that
// cxSetSmartTextToDateFunc can assign to it and SmartTextToDate read it.
TcxSmartTextToDateFunc& SmartFallback() {
    static TcxSmartTextToDateFunc func = nullptr;
    return func;
}

// Texts outside the masked formats leave the time out when this holds, so a date with the time
// 00:00 reads as a date alone.
bool IsMidnight(TcxDateTime value) { return cxTimeOnly(value) == 0; }

// Declared ahead because TextToDate calls it before its definition.
bool SmartTextToDate(std::string_view text, TcxDateTime& value);

bool IsAscii(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Upper case by the locale; ASCII text needs no more than ASCII rules.
std::string UpperText(const std::string& text) {
    return IsAscii(text) ? platform::UpperCase(text) : platform::AnsiUpperCase(text);
}

std::string ReplaceNoCase(const std::string& text, const std::string& what) {
    // An empty search text would be found at the same place again and again, and the loop below
    // would not end.
    if (what.empty()) return text;
    const std::string upperText = UpperText(text);
    const std::string upperWhat = UpperText(what);
    // Upper-casing keeps byte lengths for the scripts in use; fall back to
    // an exact search when it does not.
    const bool aligned = upperText.size() == text.size() && upperWhat.size() == what.size();
    // The search runs in the upper-cased copy but the result is cut from the original, so the
    // positions in both must agree.
    const std::string& haystack = aligned ? upperText : text;
    const std::string& needle = aligned ? upperWhat : what;
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, from)) {
        // The match gives way to as many blanks as it has characters. With "de" as the literal, "5
        // de marzo" matches at 2 and keeps "5 ", two blanks and " marzo"; Normalize later squeezes
        // that to "5 marzo".
        result.append(text, from, at - from);
        result.append(static_cast<std::size_t>(cxTextLength(what)), ' ');
        from = at + needle.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

// The literal texts of the controller's date and time formats that are not
// separators, for the platform's settings [0] and the locale's [1]; made
// again after each recomputation of the formats.
const std::vector<std::string>& LiteralsToBlank(bool useLocale) {
    struct Cache {
        const TcxFormatController* controller = nullptr;
        unsigned generation = 0;
        std::vector<std::string> literals[2];
    };
    static Cache cache;
    const TcxFormatController& fc = *GlobalFormatController();
    // Both lists are filled together and kept until the controller or its generation changes, so
    // the cache relies on Generation() moving whenever the formats do. The returned reference
    // points into this cache, and a later rebuild refills the same lists.
    if (cache.controller != &fc || cache.generation != fc.Generation()) {
        cache.controller = &fc;
        cache.generation = fc.Generation();
        for (int locale = 0; locale < 2; ++locale) {
            const platform::TFormatSettings& s = locale ? fc.LocaleSettings() : platform::FormatSettings();
            std::vector<std::string> separators;
            // The separators and the AM and PM strings must stay in the text, because the
            // conversion needs them to tell the parts apart. They are trimmed and upper-cased so
            // that a literal like " : " still equals ":".
            for (const std::string& sep : {std::string(1, s.DateSeparator), std::string(1, s.TimeSeparator),
                                           s.TimeAMString, s.TimePMString})
                separators.push_back(UpperText(platform::Trim(sep)));
            auto& literals = cache.literals[locale];
            literals.clear();
            for (const TcxDateTimeFormatInfo* info : {&fc.DateFormatInfo(), &fc.TimeFormatInfo()})
                for (const auto& item : info->Items) {
                    if (item.Kind != dtikString) continue;
                    const std::string key = UpperText(platform::Trim(item.Data));
                    // Literals of blanks alone are left out too, since Normalize squeezes blanks
                    // anyway. The key serves only for comparing; the literal is stored as the
                    // format has it.
                    if (key.empty() || std::find(separators.begin(), separators.end(), key) != separators.end())
                        continue;
                    literals.push_back(item.Data);
                }
        }
    }
    return cache.literals[useLocale ? 1 : 0];
}

// Literal items of the formats that are not separators become blanks, and
// runs of blanks one blank.
std::string Normalize(std::string_view text, bool useLocale) {
    std::string result(text);
    for (const std::string& literal : LiteralsToBlank(useLocale)) result = ReplaceNoCase(result, literal);
    // The view points into `result`, which must not change from here on. The ends lose control
    // characters as well as blanks, while only runs of real blanks are squeezed inside.
    std::string_view trimmed = result;
    while (!trimmed.empty() && static_cast<unsigned char>(trimmed.front()) <= ' ') trimmed.remove_prefix(1);
    while (!trimmed.empty() && static_cast<unsigned char>(trimmed.back()) <= ' ') trimmed.remove_suffix(1);
    std::string squeezed;
    squeezed.reserve(trimmed.size());
    for (std::size_t i = 0; i < trimmed.size(); ++i)
        if (!(i > 0 && trimmed[i] == ' ' && trimmed[i - 1] == ' ')) squeezed += trimmed[i];
    return squeezed;
}

// Inside the platform's range, with a year up to 9999 (and from 100).
bool WithinPlatformRange(TcxDateTime value) {
    // The limits are those of a signed 32-bit day count, with both ends excluded. NullDate is
    // ruled out by name because it means that there is no date.
    return value > -2147483648.0 && value < 2147483647.0 && value != NullDate && cxIsValidDate(value);
}

// The conversion of the regular calendar: platform or locale settings.
bool ConvertGregorian(std::string_view text, bool useLocale, TcxDateTime& value) {
    // One flag chooses both the settings and the literals to blank, so the text is cleaned by the
    // same formats it is then read with.
    const TcxFormatController& fc = *GlobalFormatController();
    const platform::TFormatSettings& s = useLocale ? fc.LocaleSettings() : platform::FormatSettings();
    return platform::TryStrToDateTime(Normalize(text, useLocale), value, s);
}

// The result is a view into the caller's text and holds only as long as that text does.
std::string_view TrimmedView(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

TcxDateTime TextToDate(const std::string& input, bool usePlatformFormats) {
    // An exception from the conversion becomes NullDate, so callers have one value to test for
    // every kind of failure.
    try {
        const std::string_view text = TrimmedView(input);
        if (text.empty()) return NullDate;
        const TcxCustomCalendarTable& calendar = *CurrentCalendarTable();
        // Texts of other calendars go straight to their table: smart words are not tried, and the
        // range check below does not apply.
        if (!IsGregorianCalendarTable(&calendar))
            return cxCalendarTextToDate(calendar, std::string(text), GlobalFormatController()->LocaleSettings());
        TcxDateTime value = NullDate;
        // Smart words come first, and the conversion runs only when neither they nor the installed
        // fallback give a date.
        if (!SmartTextToDate(text, value) && !ConvertGregorian(text, !usePlatformFormats, value)) return NullDate;
        // The check also covers dates that come from the installed fallback.
        return WithinPlatformRange(value) ? value : NullDate;
    } catch (...) {
        return NullDate;
    }
}

// The smart words upper-cased, longest first (equal lengths in reverse
// alphabetical order) with their indexes; made again whenever a text
// changed.
struct SmartWords {
    // The words as last read, in index order; CurrentSmartWords compares them with the present
    // ones to notice a change.
    std::vector<std::string> texts;
    std::vector<std::pair<std::string, int>> ordered;
    // The bytes the upper-cased words begin with.
    std::string firstBytes;
};

const SmartWords& CurrentSmartWords() {
    static SmartWords words;
    // On the first call the list is empty, so the sizes differ and the words are read.
    bool same = words.texts.size() == static_cast<std::size_t>(cxSmartDateWordCount);
    for (int i = 0; same && i < cxSmartDateWordCount; ++i) same = cxSmartDateWord(i) == words.texts[static_cast<std::size_t>(i)];
    if (same) return words;
    words.texts.clear();
    words.ordered.clear();
    words.firstBytes.clear();
    for (int i = 0; i < cxSmartDateWordCount; ++i) {
        words.texts.push_back(cxSmartDateWord(i));
        words.ordered.emplace_back(UpperText(words.texts.back()), i);
        // An empty word stays in the lists, so indexes still match, but adds no first byte.
        if (!words.ordered.back().first.empty()) words.firstBytes += words.ordered.back().first[0];
    }
    // SmartTextToDate takes the first word that the text begins with, so longer words must come
    // first: if SUN and SUNDAY were both words, "SUNDAY" would otherwise match SUN and leave "DAY"
    // as a bad offset.
    std::stable_sort(words.ordered.begin(), words.ordered.end(), [&](const auto& a, const auto& b) {
        const int la = cxTextLength(a.first), lb = cxTextLength(b.first);
        if (la != lb) return la > lb;
        return platform::AnsiCompareText(a.first, b.first) > 0;
    });
    return words;
}

TcxDateTime SmartWordDate(int index) {
    // The clock is read once, so that all results of the call rest on the same moment even around
    // midnight.
    const TcxDateTime now = platform::Now();
    const TcxDateTime today = cxDateOnly(now);
    switch (index) {
    case 0: return today;
    case 1: return today - 1;
    case 2: return today + 1;
    case 17: return cxStartOfMonth(today);
    case 18: return cxEndOfMonth(today);
    case cxSmartWordNow: return now;
    default: break;
    }
    if (index >= 3 && index <= 9) {
        const int weekday = platform::DayOfWeek(today) - 1;
        // The next day with that weekday, today included. On a Wednesday (3), index 4 asks for
        // Monday (1): (1 - 3 + 7) % 7 = 5 days ahead. Adding 7 keeps the remainder from being
        // negative.
        return today + ((index - 3) - weekday + 7) % 7;
    }
    // Going back by cxWeekDayIndex and on by index - 10 counts from a fixed point of the week, so
    // unlike the weekdays above it can give a day already past.
    return today - cxWeekDayIndex(today) + (index - 10);
}

// "+ n", "-n" or nothing; false for anything else or a count that does not
// fit.
bool ReadOffset(const std::string& rest, long long& days) {
    // No offset at all is valid and means 0 days, as for a smart word typed alone.
    days = 0;
    if (rest.empty()) return true;
    if (rest[0] != '+' && rest[0] != '-') return false;
    // Blanks between the sign and the number are allowed, so "+ 3" gives 3.
    const std::string number = platform::Trim(rest.substr(1));
    int count = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), count);
    // The number must use up the whole text: "+3x" stops before the x and is refused, and a count
    // too large for int comes back as an error.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) return false;
    days = rest[0] == '-' ? -static_cast<long long>(count) : count;
    return true;
}

// The words are read again for every text but one typed in digits while
// no word begins with a digit.
bool SmartTextToDate(std::string_view text, TcxDateTime& value) {
    // True at first, so that the first call reads the words whatever the text is. Afterwards it
    // holds what the last reading found, and texts that begin with a digit can pass by the word
    // list when it is false.
    static bool wordsBeginWithDigits = true;
    const bool digit = !text.empty() && text[0] >= '0' && text[0] <= '9';
    if (!digit || wordsBeginWithDigits) {
        const SmartWords& words = CurrentSmartWords();
        wordsBeginWithDigits = words.firstBytes.find_first_of("0123456789") != std::string::npos;
        const std::string upper = UpperText(std::string(text));
        for (const auto& [word, index] : words.ordered) {
            // The word has to stand at the very start of the text, which is why callers trim it
            // first.
            if (word.empty() || upper.compare(0, word.size(), word) != 0) continue;
            long long days = 0;
            // The first match decides: with a bad offset after it no shorter word is tried, and
            // the text goes on to the fallback. For "today+3" with the word TODAY the rest is
            // "+3", which gives 3 days.
            if (!ReadOffset(platform::Trim(upper.substr(word.size())), days)) break;
            const TcxDateTime result = SmartWordDate(index) + static_cast<double>(days);
            // An offset can lead outside the valid dates, so the sum is checked before `value` is
            // touched.
            if (!cxIsValidDate(result) || result == NullDate) break;
            value = result;
            return true;
        }
    }
    // The fallback gets the text as typed, not the upper-cased copy.
    if (SmartFallback()) return SmartFallback()(std::string(text), value);
    return false;
}

std::string TimeText(TcxDateTime value) {
    const TcxFormatController& fc = *GlobalFormatController();
    if (fc.UsePlatformDateTimeFormats())
        return platform::FormatDateTime(platform::FormatSettings().LongTimeFormat, value);
    std::string text;
    platform::GetTimeFormatText(value, 0, "", text, fc.LocaleSettings());
    return text;
}

}  // namespace

void cxSetSmartTextToDateFunc(TcxSmartTextToDateFunc func) { SmartFallback() = func; }

bool cxSmartTextToDate(const std::string& input, TcxDateTime& value) {
    // Trimming comes first because a smart word must begin at the first byte.
    return SmartTextToDate(TrimmedView(input), value);
}

std::string cxDateToText(bool useMaskedFormat, bool withTime, bool fourDigitYear, TcxDateTime value) {
    if (value == NullDate) return {};
    // Other calendars have one text form only, so the three flags have no effect for them.
    if (!IsGregorianCalendarTable()) return cxDateTimeToLocaleText(value);
    const TcxFormatController& fc = *GlobalFormatController();
    // `withTime` counts only here. The masked format shows the time even at midnight, while the
    // other formats below decide by the time itself.
    if (useMaskedFormat)
        return withTime ? platform::FormatDateTime(fc.MaskedDateTimeEditFormat(), value)
                        : platform::FormatDateTime(fc.MaskedDateEditFormat(), cxDateOnly(value));
    const bool midnight = IsMidnight(value);
    if (fc.UsePlatformDateTimeFormats()) {
        const platform::TFormatSettings& s = platform::FormatSettings();
        // The changed format lives in a local string so that the reference below can name either
        // it or the platform's own without a copy.
        const std::string fourDigitDate = fourDigitYear ? cxFourDigitYearFormat(s.ShortDateFormat) : std::string();
        const std::string& date = fourDigitYear ? fourDigitDate : s.ShortDateFormat;
        if (midnight) return platform::FormatDateTime(date, value);
        return platform::FormatDateTime(date + " " + s.LongTimeFormat, value);
    }
    std::string text;
    // When the locale cannot format the date, the variant's own text is returned as it is, and if
    // that throws too, the result is "".
    if (!platform::GetDateFormatText(value, 0, fc.LocaleShortDateFormat(fourDigitYear), text, fc.LocaleSettings())) {
        try {
            return platform::Variant::FromDate(value).ToString();
        } catch (...) {
            return {};
        }
    }
    if (!midnight) text += " " + TimeText(value);
    return text;
}

bool cxTextToDate(const std::string& text, TcxDateTime& value) {
    // `value` is written in either case, so a failed call leaves NullDate in it and not the old
    // date.
    value = TextToDate(text, GlobalFormatController()->UsePlatformDateTimeFormats());
    return value != NullDate;
}

bool cxTextToDateEx(const std::string& input, bool useLocale, TcxDateTime& value) {
    // Set before anything can fail, so that each return of false below leaves NullDate.
    value = NullDate;
    try {
        const std::string text = platform::Trim(input);
        const TcxCustomCalendarTable& calendar = *CurrentCalendarTable();
        TcxDateTime result = NullDate;
        if (!IsGregorianCalendarTable(&calendar)) {
            // `useLocale` has no effect for other calendars, whose texts are read by the locale's
            // settings in either case.
            result = cxCalendarTextToDate(calendar, text, GlobalFormatController()->LocaleSettings());
        } else if (!ConvertGregorian(text, useLocale, result) || !WithinPlatformRange(result)) {
            // Here `result` may hold a date out of range; it is dropped and `value` stays
            // NullDate.
            return false;
        }
        if (result == NullDate) return false;
        value = result;
        return true;
    } catch (...) {
        value = NullDate;
        return false;
    }
}

std::string cxDateTimeToLocaleText(TcxDateTime value) {
    const TcxFormatController& fc = *GlobalFormatController();
    const TcxCustomCalendarTable& calendar = *CurrentCalendarTable();
    std::string text;
    // Only the date part depends on the calendar; the time is formatted the same way for all of
    // them.
    if (IsGregorianCalendarTable(&calendar))
        platform::GetDateFormatText(value, 0, fc.LocaleSettings().ShortDateFormat, text, fc.LocaleSettings());
    else
        text = cxCalendarDateText(calendar, value, fc.LocaleSettings().ShortDateFormat);
    if (!IsMidnight(value)) {
        std::string time;
        platform::GetTimeFormatText(value, 0, "", time, fc.LocaleSettings());
        text += " " + time;
    }
    return text;
}

std::string cxDateTimeToText(TcxDateTime value, bool fourDigitYear) {
    // Without the masked format the time appears whenever it is not midnight, whatever the second
    // argument says.
    return cxDateToText(false, true, fourDigitYear, value);
}

std::string cxTimeToText(TcxDateTime value) { return TimeText(value); }

TcxDateTime cxDateFromText(const std::string& text) {
    TcxDateTime value = NullDate;
    // The result can be ignored, because a failed call leaves NullDate in `value`.
    cxTextToDate(text, value);
    return value;
}

}  // namespace data
