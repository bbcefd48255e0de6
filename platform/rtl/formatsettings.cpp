// Format settings: the fixed default and the reading of the process locale
// through the C library's locale data.
#include "platform/rtl/formatsettings.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace platform {

namespace {

// Builds the settings used to format numbers, dates and money. LocaleFormatSettings starts from a
// copy of the fixed default made here and lets one reader per locale category overwrite what the
// environment's locale supplies, unless a TLocaleSettingsGuard has put other settings in its
// place. FormatSettings() holds the shared, changeable result, filled on its first call and again
// by GetFormatSettings. The C library's date and time patterns pass through PosixToPlatformFormat,
// and the picture and month helpers then choose the form of a month name.
TFormatSettings MakeDefault() {
    TFormatSettings s;
    s.DecimalSeparator = ',';
    s.ThousandSeparator = "\u00A0";
    s.DateSeparator = '.';
    s.TimeSeparator = ':';
    s.ListSeparator = ';';
    s.ShortDateFormat = "dd.MM.yyyy";
    s.LongDateFormat = "d MMMM yyyy 'г.'";
    s.ShortTimeFormat = "H:mm";
    s.LongTimeFormat = "H:mm:ss";
    s.CurrencyString = "р.";
    s.CurrencyFormat = 1;
    s.NegCurrFormat = 5;
    s.CurrencyDecimals = 2;
    s.ShortMonthNames = {"янв", "фев", "мар", "апр", "май", "июн",
                         "июл", "авг", "сен", "окт", "ноя", "дек"};
    s.LongMonthNames = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                        "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    s.GenitiveMonthNames = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                            "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    s.ShortDayNames = {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};
    s.LongDayNames = {"воскресенье", "понедельник", "вторник", "среда",
                      "четверг",     "пятница",     "суббота"};
    s.FirstDayOfWeek = 0;
    s.TwoDigitYearCenturyWindow = 50;
    return s;
}

// The locale name in effect for one category, by the usual precedence of
// the environment variables.
std::string EffectiveLocaleName(const char* category) {
    // A variable that is set but empty counts as unset, so the search goes on to the next one.
    for (const char* var : {"LC_ALL", category, "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "C";
}

bool IsPlainC(const std::string& name) {
    // The last test is for a prefix: "C.UTF-8" counts as plain C, while a name that merely starts
    // with the letter C does not.
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

char SingleChar(const char* text, char fallback) {
    // The target fields are a single char, so a separator that takes several UTF-8 bytes cannot be
    // stored and the fallback stays.
    if (text && text[0] && !text[1] && static_cast<unsigned char>(text[0]) < 0x80)
        return text[0];
    return fallback;
}

int CurrencyFormatOf(bool precedes, bool space) {
    if (precedes) return space ? 2 : 0;
    return space ? 3 : 1;
}

// Maps the C library's three monetary values to one of the platform's negative orders. Sign
// position 0 means parentheses; with the symbol after the amount, a space and sign position 1, the
// result is 8, shown as "-1 $".
int NegCurrFormatOf(bool precedes, bool space, int signPosition) {
    switch (signPosition) {
    case 0: return precedes ? (space ? 14 : 0) : (space ? 15 : 4);
    case 2: return precedes ? (space ? 11 : 3) : (space ? 10 : 7);
    case 3: return precedes ? (space ? 9 : 1) : (space ? 8 : 6);
    case 4: return precedes ? (space ? 12 : 2) : (space ? 10 : 7);
    default: return precedes ? (space ? 9 : 1) : (space ? 8 : 5);
    }
}

// The order of day, month and year in a short date format decides how the
// long form is spelled.
std::string LongDateFromShort(const std::string& shortFormat) {
    // The first of the three letters decides: "dd.MM.yyyy" gives "d MMMM yyyy", and "yyyy-MM-dd"
    // gives "yyyy MMMM d".
    for (char c : shortFormat) {
        switch (c) {
        case 'd': return "d MMMM yyyy";
        case 'M': return "MMMM d, yyyy";
        case 'y': return "yyyy MMMM d";
        default: break;
        }
    }
    return "d MMMM yyyy";
}

std::string WithoutSeconds(std::string format, char timeSeparator) {
    // The separator goes together with the seconds, so "hh:mm:ss AMPM" becomes "hh:mm AMPM". A
    // format without this sequence is returned unchanged.
    const std::string seconds = std::string(1, timeSeparator) + "ss";
    auto pos = format.find(seconds);
    if (pos != std::string::npos) format.erase(pos, seconds.size());
    return format;
}

void ReadNumeric(locale_t loc, TFormatSettings& s) {
    // The current value serves as the fallback, so the default survives when the locale's
    // character does not fit.
    s.DecimalSeparator = SingleChar(nl_langinfo_l(RADIXCHAR, loc), s.DecimalSeparator);
    const char* thousands = nl_langinfo_l(THOUSEP, loc);
    if (thousands && *thousands) s.ThousandSeparator = thousands;
    // Must follow the decimal separator: a list of numbers would be ambiguous if both were a
    // comma.
    s.ListSeparator = s.DecimalSeparator == ',' ? ';' : ',';
}

void ReadTime(locale_t loc, TFormatSettings& s) {
    std::string shortDate = PosixToPlatformFormat(nl_langinfo_l(D_FMT, loc));
    if (!shortDate.empty()) {
        s.ShortDateFormat = shortDate;
        s.LongDateFormat = LongDateFromShort(shortDate);
        // The first character that is neither a date letter nor a quote is taken as the separator:
        // "dd/MM/yyyy" gives '/'.
        for (char c : shortDate)
            if (c != 'd' && c != 'M' && c != 'y' && c != '\'') {
                s.DateSeparator = c;
                break;
            }
    }
    std::string longTime = PosixToPlatformFormat(nl_langinfo_l(T_FMT, loc));
    if (!longTime.empty()) {
        for (char c : longTime)
            if (c != 'H' && c != 'h' && c != 'm' && c != 's' && c != '\'') {
                s.TimeSeparator = c;
                break;
            }
        s.LongTimeFormat = longTime;
        // Needs the TimeSeparator found just above, since the seconds are located by it.
        s.ShortTimeFormat = WithoutSeconds(longTime, s.TimeSeparator);
    }
    // Taken even when empty, unlike the names below: a locale with a 24-hour clock may have no
    // such strings.
    s.TimeAMString = nl_langinfo_l(AM_STR, loc);
    s.TimePMString = nl_langinfo_l(PM_STR, loc);
    // The twelve items of each kind are consecutive constants, so adding i reaches each month. The
    // genitive entry is overwritten even with an empty string, or a Russian default would remain
    // beside another language's month names.
    for (int i = 0; i < 12; ++i) {
        const char* shortName = nl_langinfo_l(static_cast<nl_item>(ABMON_1 + i), loc);
        const char* standalone = nl_langinfo_l(static_cast<nl_item>(ALTMON_1 + i), loc);
        const char* longName = nl_langinfo_l(static_cast<nl_item>(MON_1 + i), loc);
        if (shortName && *shortName) s.ShortMonthNames[i] = shortName;
        if (standalone && *standalone) s.LongMonthNames[i] = standalone;
        else if (longName && *longName) s.LongMonthNames[i] = longName;
        // The locale's own form of a month in a date, which a day governs
        // where the language declines it; a locale without one keeps the
        // long name.
        s.GenitiveMonthNames[i] = longName && *longName ? longName : "";
    }
    for (int i = 0; i < 7; ++i) {
        const char* shortName = nl_langinfo_l(static_cast<nl_item>(ABDAY_1 + i), loc);
        const char* longName = nl_langinfo_l(static_cast<nl_item>(DAY_1 + i), loc);
        if (shortName && *shortName) s.ShortDayNames[i] = shortName;
        if (longName && *longName) s.LongDayNames[i] = longName;
    }
    // The week starts on the day counted from a base date (a Sunday,
    // 1997-11-30, or a Monday, 1997-12-01).
    auto base = static_cast<unsigned>(
        reinterpret_cast<std::uintptr_t>(nl_langinfo_l(_NL_TIME_WEEK_1STDAY, loc)));
    // This item points to a byte holding the number, whereas the base date above is an integer
    // carried in the pointer value itself.
    int firstWeekday = static_cast<unsigned char>(*nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, loc));
    int baseIsMonday = base == 19971201u ? 1 : 0;
    // 0 = Monday ... 6 = Sunday
    int day = ((baseIsMonday ? 0 : 6) + firstWeekday - 1) % 7;
    if (firstWeekday >= 1 && firstWeekday <= 7) s.FirstDayOfWeek = day;
    const int minDays = static_cast<unsigned char>(*nl_langinfo_l(_NL_TIME_WEEK_1STWEEK, loc));
    // The locale gives the least number of days the first week must have: 7 asks for a full week,
    // 4 to 6 map to the four-day rule, and less means the week of 1 January.
    s.FirstWeekOfYear = minDays >= 7 ? 1 : (minDays >= 4 ? 2 : 0);
}

void ReadMonetary(locale_t loc, TFormatSettings& s) {
    const char* symbol = nl_langinfo_l(__CURRENCY_SYMBOL, loc);
    if (symbol && *symbol) s.CurrencyString = symbol;
    // These items are one raw byte each, not text. Read as signed, an unset value of -1 fails the
    // range tests below, as CHAR_MAX does, and the default stays.
    auto byteOf = [&](nl_item item) {
        return static_cast<int>(static_cast<signed char>(*nl_langinfo_l(item, loc)));
    };
    int digits = byteOf(__FRAC_DIGITS);
    if (digits >= 0 && digits < CHAR_MAX) s.CurrencyDecimals = digits;
    int pPrecedes = byteOf(__P_CS_PRECEDES), pSpace = byteOf(__P_SEP_BY_SPACE);
    int nPrecedes = byteOf(__N_CS_PRECEDES), nSpace = byteOf(__N_SEP_BY_SPACE);
    int nSign = byteOf(__N_SIGN_POSN);
    if (pPrecedes >= 0 && pPrecedes < CHAR_MAX && pSpace >= 0 && pSpace < CHAR_MAX)
        s.CurrencyFormat = CurrencyFormatOf(pPrecedes == 1, pSpace != 0);
    // Both placement values must be known before the order changes; an unknown sign position alone
    // falls back to 1, the sign in front.
    if (nPrecedes >= 0 && nPrecedes < CHAR_MAX && nSpace >= 0 && nSpace < CHAR_MAX)
        s.NegCurrFormat = NegCurrFormatOf(nPrecedes == 1, nSpace != 0,
                                          nSign >= 0 && nSign < CHAR_MAX ? nSign : 1);
}

// Opens a separate locale object for one category, leaving the process's own locale alone. A plain
// C name, or a locale that cannot be opened, returns early and keeps the values already in s.
template <typename Reader>
void ReadCategory(int mask, const char* envName, TFormatSettings& s, Reader read) {
    const std::string name = EffectiveLocaleName(envName);
    if (IsPlainC(name)) return;
    locale_t loc = newlocale(mask, name.c_str(), static_cast<locale_t>(nullptr));
    if (!loc) return;
    // The strings the reader obtains belong to loc, so it must copy them into s before the locale
    // is freed.
    read(loc, s);
    freelocale(loc);
}

// The settings a TLocaleSettingsGuard puts in the locale's place.
const TFormatSettings* substituteLocale = nullptr;

}  // namespace

const TFormatSettings& DefaultFormatSettings() {
    static const TFormatSettings defaults = MakeDefault();
    return defaults;
}

TFormatSettings LocaleFormatSettings() {
    // The substitute is returned whole; neither the environment nor the default is consulted.
    if (substituteLocale) return *substituteLocale;
    TFormatSettings s = DefaultFormatSettings();
    ReadCategory(LC_NUMERIC_MASK, "LC_NUMERIC", s, ReadNumeric);
    ReadCategory(LC_TIME_MASK, "LC_TIME", s, ReadTime);
    ReadCategory(LC_MONETARY_MASK, "LC_MONETARY", s, ReadMonetary);
    return s;
}

bool PictureShowsDayNumber(std::string_view picture) {
    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = picture.find(c, i + 1);
            // An unclosed quote makes the rest literal text, so no day number can follow.
            if (end == std::string_view::npos) return false;
            i = end + 1;
            continue;
        }
        if (c != 'd' && c != 'D') {
            ++i;
            continue;
        }
        std::size_t n = 1;
        while (i + n < picture.size() && (picture[i + n] == 'd' || picture[i + n] == 'D')) ++n;
        // One or two letters are the number, three or more the weekday's name. In "dddd, d MMMM"
        // the run of four is passed over and the single d answers true.
        if (n <= 2) return true;
        i += n;
    }
    return false;
}

const std::string& LongMonthName(const TFormatSettings& settings, int month, bool withDayNumber) {
    // The month must be 1 to 12, as nothing is checked here: 0 would wrap to a huge index. The
    // result refers into settings, which must outlive it.
    const auto index = static_cast<std::size_t>(month - 1);
    const std::string& genitive = settings.GenitiveMonthNames[index];
    return withDayNumber && !genitive.empty() ? genitive : settings.LongMonthNames[index];
}

TFormatSettings& FormatSettings() {
    // Filled on the first call, so a locale substitute active at that moment is what gets stored,
    // and it stays after that guard ends.
    static TFormatSettings settings = LocaleFormatSettings();
    return settings;
}

void GetFormatSettings() { FormatSettings() = LocaleFormatSettings(); }

// The old settings are copied before the assignment. Nested guards must end in reverse order, as
// scopes do, and a GetFormatSettings call in between is undone as well.
TFormatSettingsGuard::TFormatSettingsGuard(const TFormatSettings& settings) : saved_(FormatSettings()) {
    FormatSettings() = settings;
}

TFormatSettingsGuard::~TFormatSettingsGuard() { FormatSettings() = saved_; }

TLocaleSettingsGuard::TLocaleSettingsGuard(const TFormatSettings& settings)
    : settings_(settings), previous_(substituteLocale) {
    // Points to this object's own copy, so the caller's settings may go away earlier.
    // FormatSettings() does not change until GetFormatSettings is called.
    substituteLocale = &settings_;
}

TLocaleSettingsGuard::~TLocaleSettingsGuard() { substituteLocale = previous_; }

std::string PosixToPlatformFormat(const std::string& posix) {
    std::string out;
    std::string literal;
    // Literal text is collected so that it can be quoted as one piece; letters would otherwise be
    // taken for format letters. "%d de %B" becomes "dd' de 'MMMM".
    auto flushLiteral = [&] {
        if (literal.empty()) return;
        bool needsQuotes = false;
        for (char c : literal)
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '"' ||
                static_cast<unsigned char>(c) >= 0x80)
                needsQuotes = true;
        out += needsQuotes ? "'" + literal + "'" : literal;
        literal.clear();
    };
    auto put = [&](const char* text) {
        // Pending literal text precedes this field in the source, so it must go out first.
        flushLiteral();
        out += text;
    };
    for (std::size_t i = 0; i < posix.size(); ++i) {
        char c = posix[i];
        // A lone percent sign at the very end has no letter after it and is kept as text.
        if (c != '%' || i + 1 == posix.size()) {
            literal += c;
            continue;
        }
        char f = posix[++i];
        // GNU flags: "-" drops the padding, the others change nothing here.
        bool unpadded = false;
        // Several flags may stand in a row. "%-d" gives "d", while "%Od" gives "dd" like the plain
        // form.
        while ((f == '-' || f == '_' || f == '0' || f == '^' || f == '#' || f == 'E' ||
                f == 'O') && i + 1 < posix.size()) {
            unpadded = unpadded || f == '-';
            f = posix[++i];
        }
        switch (f) {
        case 'd': put(unpadded ? "d" : "dd"); break;
        case 'e': put("d"); break;
        case 'm': put(unpadded ? "M" : "MM"); break;
        case 'b': case 'h': put("MMM"); break;
        case 'B': put("MMMM"); break;
        case 'y': put("yy"); break;
        case 'Y': case 'G': put("yyyy"); break;
        case 'a': put("ddd"); break;
        case 'A': put("dddd"); break;
        case 'H': put(unpadded ? "H" : "HH"); break;
        case 'k': put("H"); break;
        case 'I': put(unpadded ? "h" : "hh"); break;
        case 'l': put("h"); break;
        case 'M': put("mm"); break;
        case 'S': put("ss"); break;
        case 'p': case 'P': put("AMPM"); break;
        case 'T': put("HH:mm:ss"); break;
        case 'R': put("HH:mm"); break;
        case 'r': put("hh:mm:ss AMPM"); break;
        case 'D': put("MM/dd/yy"); break;
        case 'F': put("yyyy-MM-dd"); break;
        case '%': literal += '%'; break;
        case 'n': literal += ' '; break;
        case 't': literal += ' '; break;
        // The specifier vanishes but the text around it stays: "%H:%M %Z" becomes "HH:mm" with a
        // trailing space.
        default: break;  // zones and week numbers have no counterpart
        }
    }
    // Text after the last specifier has no later field to push it out.
    flushLiteral();
    return out;
}

}  // namespace platform
