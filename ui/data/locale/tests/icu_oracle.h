// ICU calendars as an independent oracle for the calendar tables: the date
// of a calendar day in a calendar of the given type, counted the way the
// tables count (era index, year, month from 1, day).
#pragma once

#include <memory>

#include <unicode/uversion.h>

#include "ui/data/locale/calendar_table.h"

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace data::testing {

class IcuOracle {
public:
    // Types 1..12 but 5 (Korean, which ICU lacks: check it by arithmetic).
    explicit IcuOracle(int calendarType);
    ~IcuOracle();
    TcxCalendarDate Split(TcxDateTime day) const;
    // The day of a date of the calendar (whole days).
    TcxDateTime Join(const TcxCalendarDate& date) const;
    // Week of the year by ICU's rules for a first day (0 Sunday) and the
    // minimal days of the first week (1, 7 or 4).
    static int WeekOfYear(TcxDateTime day, int firstWeekDay, int minimalDays);

private:
    int type_;
    std::unique_ptr<icu::Calendar> calendar_;
};

}  // namespace data::testing
