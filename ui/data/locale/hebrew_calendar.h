// The Hebrew calendar table for the years 5343..5999 (1583-01-01 to
// 2239-09-29): months from Tishri, a thirteenth month in leap years, year
// lengths computed from the calendar's rules; numbers may be written in
// Hebrew letters.
#pragma once

#include <memory>

#include "ui/data/locale/calendar_table.h"

namespace data {

class TcxHebrewCalendarTable : public platform::Derive<TcxHebrewCalendarTable, TcxCustomCalendarTable> {
public:
    TcxHebrewCalendarTable();
    ~TcxHebrewCalendarTable() override;

    TcxCalendarAlgorithmType AlgorithmKind() const override { return catLunarSolarCalendar; }
    int CalendarIdentifier() const override { return 8; }
    const TcxEra* StandardEra() const override { return standardEra_.get(); }
    TcxDateTime FirstSupportedDate() const override;
    TcxDateTime LastSupportedDate() const override;
    int FirstSupportedYear() const override { return 5343; }
    int LastSupportedYear() const override { return 5999; }

    // Values outside the supported range split as its nearest end.
    TcxCalendarDateTime SplitDateTime(TcxDateTime value) const override;
    TcxDateTime JoinDateTime(const TcxCalendarDateTime& date) const override;
    // 0 for a month or year outside the table.
    int MonthLengthInEra(int era, int year, int month) const override;
    int YearLengthInEra(int era, int year) const override;
    int FirstWeekDay() const override { return 0; }
    int FullWeekCount(int year) const override { return YearLength(year) / 7; }
    int MonthCountInEra(int era, int year) const override;
    int WeekNumber(const TcxCalendarDate& date, int firstWeekDay, TcxFirstWeekRule rule) const override;
    bool LeapDayInEra(int era, int year, int month, int day) const override;
    bool LeapMonthInEra(int era, int year, int month) const override;
    bool LeapYearInEra(int era, int year) const override;
    int ParseDay(const std::string& text) const override;
    int ParseMonth(int year, const std::string& text) const override;
    int ParseYear(const std::string& text) const override;

    // 1..3 common years of 353..355 days, 4..6 leap years of 383..385; 0
    // outside the table.
    static int YearType(int year);
    // The Hebrew date of 1 January of a Gregorian year 1583..2239, coded as
    // a day of the fourth month (1..29), 30 or 33 for the 30th or 29th of
    // the third, 0, 31 or 32 for the 1st, 2nd or 3rd of the fifth; -1
    // outside.
    static int NewYearDayCode(int gregorianYear);

private:
    std::unique_ptr<TcxEra> standardEra_;
};

// The numeral value of text in Hebrew letters (final forms count as the
// regular ones, other characters 0).
int cxHebrewLetterSum(const std::string& text);

}  // namespace data
