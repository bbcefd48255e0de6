// The tabular Hijri calendar: twelve lunar months, eleven leap years in each
// cycle of thirty, 1 Muharram 1 on 0622-07-18.
#pragma once

#include <memory>

#include "ui/data/locale/calendar_table.h"

namespace data {

class TcxHijriCalendarTable : public platform::Derive<TcxHijriCalendarTable, TcxCustomCalendarTable> {
public:
    TcxHijriCalendarTable();
    ~TcxHijriCalendarTable() override;

    TcxCalendarAlgorithmType AlgorithmKind() const override { return catLunarCalendar; }
    int CalendarIdentifier() const override { return 6; }
    const TcxEra* StandardEra() const override { return standardEra_.get(); }
    // 1 Muharram 1 up to the end of 9999-12-31 (3 Rabi' al-Thani 9666).
    TcxDateTime FirstSupportedDate() const override;
    TcxDateTime LastSupportedDate() const override;
    int FirstSupportedYear() const override { return 1; }
    int LastSupportedYear() const override { return 9666; }

    // Values outside the supported range split as its nearest end.
    TcxCalendarDateTime SplitDateTime(TcxDateTime value) const override;
    TcxDateTime JoinDateTime(const TcxCalendarDateTime& date) const override;
    int MonthLengthInEra(int era, int year, int month) const override;
    int YearLengthInEra(int era, int year) const override;
    int FirstWeekDay() const override { return 6; }
    int FullWeekCount(int) const override { return 50; }
    int MonthCountInEra(int, int) const override { return 12; }
    int WeekNumber(const TcxCalendarDate& date, int firstWeekDay, TcxFirstWeekRule rule) const override;
    bool LeapDayInEra(int era, int year, int month, int day) const override;
    bool LeapMonthInEra(int era, int year, int month) const override;
    bool LeapYearInEra(int era, int year) const override;
    int ParseMonth(int year, const std::string& text) const override;

private:
    std::unique_ptr<TcxEra> standardEra_;
};

// The week number rules the lunar tables share: weeks start on the table's
// own first weekday; `rule` 0 is the locale's.
int cxLunarWeekNumber(const TcxCustomCalendarTable& table, const TcxCalendarDate& date, TcxFirstWeekRule rule);

}  // namespace data
