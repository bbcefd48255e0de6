// Calendar values and names: fixed values of the platform for the numbers,
// ICU's locale data for the names (in the program's language, Russian,
// whatever the process locale).
#include "platform/rtl/calendarinfo.h"

#include <memory>
#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>

namespace platform {

namespace {

const char* IcuCalendarName(CALID calendar) {
    switch (calendar) {
    case CAL_JAPAN: return "japanese";
    case CAL_TAIWAN: return "roc";
    case CAL_HIJRI: return "islamic-civil";
    case CAL_THAI: return "buddhist";
    case CAL_HEBREW: return "hebrew";
    default: return "gregorian";
    }
}

// Names of one calendar's months (wide, stand-alone) or eras, as ICU holds
// them for the program's language.
std::string Name(CALID calendar, bool era, int index) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("ru", nullptr, nullptr, (std::string("calendar=") + IcuCalendarName(calendar)).c_str());
    icu::DateFormatSymbols symbols(locale, IcuCalendarName(calendar), status);
    if (U_FAILURE(status)) return {};
    int32_t count = 0;
    const icu::UnicodeString* names =
        era ? symbols.getEras(count)
            : symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    if (!names || index < 0 || index >= count) return {};
    std::string text;
    names[index].toUTF8String(text);
    return text;
}

// The first of the Japanese calendar's five modern eras in ICU's list.
constexpr int icuMeiji = 232;

}  // namespace

std::string GetCalendarInfoText(CALID calendar, CALTYPE type) {
    if (calendar < CAL_GREGORIAN || calendar > CAL_GREGORIAN_XLIT_FRENCH) return {};
    switch (type) {
    case CAL_SYEARMONTH: return "MMMM yyyy";
    case CAL_ITWODIGITYEARMAX:
        switch (calendar) {
        case CAL_JAPAN:
        case CAL_TAIWAN: return "99";
        case CAL_KOREA: return "4362";
        case CAL_HIJRI: return "1451";
        case CAL_THAI: return "2572";
        case CAL_HEBREW: return "5810";
        default: return "2029";
        }
    default: return {};
    }
}

std::string GetCalendarMonthName(CALID calendar, int month, bool leapYear) {
    if (calendar == CAL_HEBREW) {
        // ICU counts Adar I as the sixth month of every year and gives the
        // seventh, Adar, a leap-year name of its own after the twelve others.
        if (month < 1 || month > (leapYear ? 13 : 12)) return {};
        if (!leapYear) return Name(calendar, false, month <= 5 ? month - 1 : month);
        return Name(calendar, false, month == 7 ? 13 : month - 1);
    }
    if (month < 1 || month > 12) return {};
    return Name(calendar, false, month - 1);
}

std::string GetCalendarEraName(CALID calendar, int era) {
    if (era < 0) return {};
    switch (calendar) {
    case CAL_JAPAN: return era < 5 ? Name(calendar, true, icuMeiji + era) : std::string();
    case CAL_TAIWAN: return era == 0 ? Name(calendar, true, 1) : std::string();
    case CAL_HIJRI:
    case CAL_THAI:
    case CAL_HEBREW: return era == 0 ? Name(calendar, true, 0) : std::string();
    default: return era == 0 ? Name(CAL_GREGORIAN, true, 1) : std::string();
    }
}

}  // namespace platform
