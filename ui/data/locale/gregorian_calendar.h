// The Gregorian calendar table, its five localised variants, and the era
// calendars built on it: Japanese, Taiwan, Korean and Thai.
#pragma once

#include <memory>

#include "ui/data/locale/calendar_table.h"

namespace data {

// Answers calendar questions for Gregorian dates and serves as the base of the localised and era
// calendars. The localised ones change the identifier and, in most cases, the first weekday, which
// FullWeekCount picks up through the virtual call. The era calendars descend through the Japanese
// table, which counts years within eras and takes its standard era from the era list.
// SplitDateTime and JoinDateTime are the two directions of conversion, and a subclass that changes
// one has to change the other to match.
class TcxGregorianCalendarTable : public platform::Derive<TcxGregorianCalendarTable, TcxCustomCalendarTable> {
public:
    TcxGregorianCalendarTable();
    ~TcxGregorianCalendarTable() override;

    TcxCalendarAlgorithmType AlgorithmKind() const override { return catSolarCalendar; }
    int CalendarIdentifier() const override { return 1; }
    // The table keeps ownership; the pointer is valid as long as the table lives.
    const TcxEra* StandardEra() const override { return standardEra_.get(); }
    TcxDateTime FirstSupportedDate() const override;
    TcxDateTime LastSupportedDate() const override;
    // Must agree with FirstSupportedDate, which is 0100-01-01.
    int FirstSupportedYear() const override { return 100; }
    int LastSupportedYear() const override { return 9999; }

    TcxCalendarDateTime SplitDateTime(TcxDateTime value) const override;
    TcxDateTime JoinDateTime(const TcxCalendarDateTime& date) const override;
    int MonthLengthInEra(int era, int year, int month) const override;
    int YearLengthInEra(int era, int year) const override;
    // On the same scale as WeekDayOf, since FullWeekCount subtracts one from the other. WeekNumber
    // uses its own argument instead.
    int FirstWeekDay() const override { return 0; }
    int FullWeekCount(int year) const override;
    int MonthCountInEra(int, int) const override { return 12; }
    int WeekNumber(const TcxCalendarDate& date, int firstWeekDay, TcxFirstWeekRule rule) const override;
    bool LeapDayInEra(int era, int year, int month, int day) const override;
    bool LeapMonthInEra(int era, int year, int month) const override;
    bool LeapYearInEra(int era, int year) const override;

private:
    // Still created in the era calendars, though their StandardEra does not return it.
    std::unique_ptr<TcxEra> standardEra_;
};

// Keeps first weekday 0 and differs from its base in the identifier alone.
class TcxGregorianUSEnglishCalendarTable
    : public platform::Derive<TcxGregorianUSEnglishCalendarTable, TcxGregorianCalendarTable> {
public:
    int CalendarIdentifier() const override { return 2; }
};

class TcxGregorianMiddleEastFrenchCalendarTable
    : public platform::Derive<TcxGregorianMiddleEastFrenchCalendarTable, TcxGregorianCalendarTable> {
public:
    int CalendarIdentifier() const override { return 9; }
    int FirstWeekDay() const override { return 1; }
};

// First weekday 6 shifts the week start that FullWeekCount measures from.
class TcxGregorianArabicCalendarTable
    : public platform::Derive<TcxGregorianArabicCalendarTable, TcxGregorianCalendarTable> {
public:
    int CalendarIdentifier() const override { return 10; }
    int FirstWeekDay() const override { return 6; }
};

class TcxGregorianTransliteratedEnglishCalendarTable
    : public platform::Derive<TcxGregorianTransliteratedEnglishCalendarTable, TcxGregorianCalendarTable> {
public:
    int CalendarIdentifier() const override { return 11; }
    int FirstWeekDay() const override { return 1; }
};

class TcxGregorianTransliteratedFrenchCalendarTable
    : public platform::Derive<TcxGregorianTransliteratedFrenchCalendarTable, TcxGregorianCalendarTable> {
public:
    int CalendarIdentifier() const override { return 12; }
    int FirstWeekDay() const override { return 1; }
};

// Years counted within eras; the standard era is the last one.
class TcxJapaneseCalendarTable : public platform::Derive<TcxJapaneseCalendarTable, TcxGregorianCalendarTable> {
public:
    TcxJapaneseCalendarTable();
    int CalendarIdentifier() const override { return 3; }
    // Points into the era list, so it changes when a subclass refills the list.
    const TcxEra* StandardEra() const override;
    TcxDateTime FirstSupportedDate() const override;
    // This and LastSupportedYear give the year numbers of the standard era, not Gregorian years: 1
    // and 7981 here.
    int FirstSupportedYear() const override;
    int LastSupportedYear() const override;
    TcxCalendarDateTime SplitDateTime(TcxDateTime value) const override;
    TcxDateTime JoinDateTime(const TcxCalendarDateTime& date) const override;
};

// Inherits the era logic unchanged; its constructor swaps the list for a single era, so first and
// standard era are the same.
class TcxTaiwanCalendarTable : public platform::Derive<TcxTaiwanCalendarTable, TcxJapaneseCalendarTable> {
public:
    TcxTaiwanCalendarTable();
    int CalendarIdentifier() const override { return 4; }
};

// A single era whose years run ahead of the Gregorian ones, from 2334 to 12332.
class TcxKoreanCalendarTable : public platform::Derive<TcxKoreanCalendarTable, TcxJapaneseCalendarTable> {
public:
    TcxKoreanCalendarTable();
    int CalendarIdentifier() const override { return 5; }
};

// Built like the Korean table, with years from 544 to 10542.
class TcxThaiCalendarTable : public platform::Derive<TcxThaiCalendarTable, TcxJapaneseCalendarTable> {
public:
    TcxThaiCalendarTable();
    int CalendarIdentifier() const override { return 7; }
};

}  // namespace data
