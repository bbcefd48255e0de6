// The ICU oracle: proleptic Gregorian arithmetic in GMT for every calendar.
#include "ui/data/locale/tests/icu_oracle.h"

#include <cmath>
#include <stdexcept>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace data::testing {

namespace {

constexpr double msPerDay = 86400000.0;
constexpr double unixEpoch = 25569.0;  // 1970-01-01 as a date-time value

// The numbers are the tables' calendar types; a type without a case is checked against ICU's
// Gregorian calendar.
const char* IcuType(int type) {
    switch (type) {
    case 3: return "japanese";
    case 4: return "roc";
    case 6: return "islamic-tbla";
    case 7: return "buddhist";
    case 8: return "hebrew";
    default: return "gregorian";
    }
}

// ICU's first Japanese era with a place in the tables' list (Meiji).
constexpr int meiji = 232;

}  // namespace

IcuOracle::IcuOracle(int calendarType) : type_(calendarType) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU picks the calendar from a keyword in the locale name, for instance "calendar=hebrew" for
    // type 8.
    const icu::Locale locale("en", nullptr, nullptr, (std::string("calendar=") + IcuType(type_)).c_str());
    calendar_.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    if (U_FAILURE(status) || !calendar_) throw std::runtime_error("no ICU calendar");
    // ICU's Gregorian calendar turns Julian before 1582. Moving the change far into the past keeps
    // Gregorian rules for old dates; calendars derived from that class get it too.
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar_.get())) {
        gregorian->setGregorianChange(-184303902528000000.0, status);
    }
    // Without leniency an impossible date is an error in Join, not a day in the next month.
    calendar_->setLenient(false);
}

IcuOracle::~IcuOracle() = default;

TcxCalendarDate IcuOracle::Split(TcxDateTime day) const {
    UErrorCode status = U_ZERO_ERROR;
    calendar_->setTime((day - unixEpoch) * msPerDay, status);
    TcxCalendarDate date;
    date.Year = calendar_->get(UCAL_YEAR, status);
    const int month = calendar_->get(UCAL_MONTH, status);
    date.Day = calendar_->get(UCAL_DATE, status);
    date.Month = month + 1;
    switch (type_) {
    // ICU numbers the eras from much earlier ones, so Meiji becomes 0 and Heisei, 235, becomes 3.
    case 3: date.Era = calendar_->get(UCAL_ERA, status) - meiji; break;
    case 4:
    case 7: date.Era = 0; break;
    case 8: {
        // ICU keeps Adar I as the sixth month of every year, empty in common ones.
        const bool leap = calendar_->getActualMaximum(UCAL_DAY_OF_YEAR, status) > 380;
        // Nisan has ICU's index 7: month 8 in a leap year, month 7 in a common one, where the
        // empty place is skipped.
        date.Month = leap || month < 5 ? month + 1 : month;
        date.Era = -1;
        break;
    }
    default: date.Era = -1; break;
    }
    // ICU calls do nothing once the status holds an error, so one check at the end covers them
    // all.
    if (U_FAILURE(status)) throw std::runtime_error("ICU split failed");
    return date;
}

TcxDateTime IcuOracle::Join(const TcxCalendarDate& date) const {
    UErrorCode status = U_ZERO_ERROR;
    // Fields left from an earlier call would mix with the new ones.
    calendar_->clear();
    if (type_ == 3) calendar_->set(UCAL_ERA, date.Era + meiji);
    if (type_ == 4) calendar_->set(UCAL_ERA, 1);
    if (type_ == 7) calendar_->set(UCAL_ERA, 0);
    calendar_->set(UCAL_YEAR, date.Year);
    int month = date.Month - 1;
    if (type_ == 8) {
        // The first day of the first month exists in every Hebrew year, so the length can be asked
        // before the real month is known.
        calendar_->set(UCAL_MONTH, 0);
        calendar_->set(UCAL_DATE, 1);
        // Common Hebrew years have at most 355 days and leap years at least 383, so 380 separates
        // them.
        const bool leap = calendar_->getActualMaximum(UCAL_DAY_OF_YEAR, status) > 380;
        if (!leap && month >= 5) ++month;
    }
    calendar_->set(UCAL_MONTH, month);
    calendar_->set(UCAL_DATE, date.Day);
    const double ms = calendar_->getTime(status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU join failed");
    // Adding a half before the floor rounds to the nearest whole day, which removes small errors
    // of the division.
    return std::floor(ms / msPerDay + unixEpoch + 0.5);
}

int IcuOracle::WeekOfYear(TcxDateTime day, int firstWeekDay, int minimalDays) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(icu::TimeZone::getGMT()->clone(), icu::Locale("en"), status);
    calendar.setGregorianChange(-184303902528000000.0, status);
    // Weekdays come in with Sunday as 0, while ICU starts with Sunday as 1.
    calendar.setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(firstWeekDay + 1));
    calendar.setMinimalDaysInFirstWeek(static_cast<uint8_t>(minimalDays));
    calendar.setTime((day - unixEpoch) * msPerDay, status);
    return calendar.get(UCAL_WEEK_OF_YEAR, status);
}

}  // namespace data::testing
