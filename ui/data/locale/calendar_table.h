// Calendar tables: conversion between the platform's date-time values and
// the dates of a calendar (era, year, month, day, time), month and year
// lengths, leap rules, the supported range, weeks, shifts and the reading
// of day, month and year numbers from text. The base of every table and the
// unit-wide list of tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/datetime.h"
#include "platform/rtl/object.h"

namespace data {

class TcxEra;
class TcxEras;

using TcxDateTime = platform::TDateTime;

// The value that means no date everywhere in the library.
inline constexpr TcxDateTime NullDate = -700000.0;

// Era -1 is the table's standard era; other eras are indexes into its list.
struct TcxCalendarDate {
    int Era = -1;
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

struct TcxCalendarDateTime {
    int Era = -1;
    int Year = 0;
    int Month = 0;
    int Day = 0;
    std::uint8_t Hours = 0;
    std::uint8_t Minutes = 0;
    std::uint8_t Seconds = 0;
    std::uint16_t Milliseconds = 0;

    TcxCalendarDate Date() const { return {Era, Year, Month, Day}; }
    void SetTime(int hours, int minutes, int seconds, int milliseconds);
    // The time of day of a date-time value.
    void SetTimeOf(TcxDateTime value);
    // The whole day `day` at this time (the time counts away from zero
    // before 1899-12-30, as the platform keeps such values).
    TcxDateTime AtTimeOn(TcxDateTime day) const;
};

enum TcxCalendarAlgorithmType { catUnknown, catSolarCalendar, catLunarCalendar, catLunarSolarCalendar };

// Week-number rules: 0 the locale's, 1 the week of the first day of the
// year, 2 the first full week, 3 the first week with four days.
using TcxFirstWeekRule = int;

class TcxCustomCalendarTable : public platform::Derive<TcxCustomCalendarTable, platform::TObject> {
public:
    TcxCustomCalendarTable();
    ~TcxCustomCalendarTable() override;

    virtual void NormalizeEraYear(int& year, int& era) const;
    virtual void AdjustEraYear(int& year, int& era, int day, int month) const;
    virtual TcxCalendarAlgorithmType AlgorithmKind() const = 0;
    virtual int CalendarIdentifier() const = 0;
    virtual const TcxEra* StandardEra() const = 0;
    virtual TcxDateTime LastSupportedDate() const = 0;
    virtual TcxDateTime FirstSupportedDate() const = 0;
    void ClampToSupported(TcxDateTime& value) const;
    virtual int LastSupportedYear() const = 0;
    virtual int FirstSupportedYear() const = 0;

    // Shifts; an invalid start date answers FirstSupportedDate.
    virtual TcxDateTime ShiftDays(const TcxCalendarDate& date, int count) const;
    TcxDateTime ShiftMonthsOf(TcxDateTime value, int count) const;
    virtual TcxDateTime ShiftMonths(const TcxCalendarDate& date, int count) const;
    TcxDateTime ShiftYearsOf(TcxDateTime value, int count) const;
    virtual TcxDateTime ShiftYears(const TcxCalendarDate& date, int count) const;
    TcxDateTime ShiftWeeksOf(TcxDateTime value, int count) const;
    virtual TcxDateTime ShiftWeeks(const TcxCalendarDate& date, int count) const;

    virtual TcxCalendarDateTime SplitDateTime(TcxDateTime value) const = 0;
    TcxCalendarDateTime SplitGregorian(int year, int month, int day) const;
    TcxCalendarDateTime SplitGregorianTime(int year, int month, int day, int hours, int minutes, int seconds,
                                           int milliseconds) const;

    int DayOfYearOf(TcxDateTime value) const;
    virtual int DayOfYear(const TcxCalendarDate& date) const;
    int MonthLength(int year, int month) const { return MonthLengthInEra(-1, year, month); }
    virtual int MonthLengthInEra(int era, int year, int month) const = 0;
    int YearLength(int year) const { return YearLengthInEra(-1, year); }
    virtual int YearLengthInEra(int era, int year) const = 0;
    int EraOfYear(int year) const { return EraOfDate(year, 1, 1); }
    // Of a Gregorian date: the index of the last era started on or before
    // it, -1 without eras or before all.
    virtual int EraOfDate(int year, int month, int day) const;

    TcxDateTime WeekStartOf(TcxDateTime value) const;
    static TcxDateTime WeekStartFrom(int firstWeekDay, TcxDateTime value);
    TcxCalendarDate WeekStartOfDate(const TcxCalendarDate& date) const;
    TcxCalendarDate WeekStartForDay(const TcxCalendarDate& date, int firstWeekDay) const;
    // 0 Sunday .. 6 Saturday.
    virtual int FirstWeekDay() const = 0;
    virtual int FullWeekCount(int year) const = 0;
    int MonthCount(int year) const { return MonthCountInEra(-1, year); }
    virtual int MonthCountInEra(int era, int year) const = 0;
    int YearOf(TcxDateTime value) const { return SplitDateTime(value).Year; }
    static int YearOfDate(const TcxCalendarDate& date) { return date.Year; }
    static int YearOfDateTime(const TcxCalendarDateTime& date) { return date.Year; }
    // 0 Sunday .. 6 Saturday.
    static int WeekDayOf(TcxDateTime value);
    int WeekDayOfDate(const TcxCalendarDate& date) const { return WeekDayOf(JoinDate(date)); }
    int WeekNumberOf(TcxDateTime value, TcxFirstWeekRule rule, int firstWeekDay) const;
    virtual int WeekNumber(const TcxCalendarDate& date, int firstWeekDay, TcxFirstWeekRule rule) const = 0;

    bool LeapDay(int year, int month, int day) const { return LeapDayInEra(-1, year, month, day); }
    virtual bool LeapDayInEra(int era, int year, int month, int day) const = 0;
    bool LeapMonth(int year, int month) const { return LeapMonthInEra(-1, year, month); }
    virtual bool LeapMonthInEra(int era, int year, int month) const = 0;
    bool LeapYear(int year) const { return LeapYearInEra(-1, year); }
    virtual bool LeapYearInEra(int era, int year) const = 0;
    bool YearExists(int year) const { return YearExistsInEra(-1, year); }
    virtual bool YearExistsInEra(int era, int year) const;
    bool MonthExists(int year, int month) const { return MonthExistsInEra(-1, year, month); }
    virtual bool MonthExistsInEra(int era, int year, int month) const;
    bool DayExists(int year, int month, int day) const { return DayExistsInEra(-1, year, month, day); }
    virtual bool DayExistsInEra(int era, int year, int month, int day) const;
    bool DateTimeExists(TcxDateTime value) const;
    bool IsValidDate(const TcxCalendarDate& date) const {
        return DayExistsInEra(date.Era, date.Year, date.Month, date.Day);
    }

    TcxDateTime JoinDate(const TcxCalendarDate& date) const;
    TcxDateTime JoinYMD(int year, int month, int day) const;
    TcxDateTime JoinYMDTime(int year, int month, int day, int hours, int minutes, int seconds,
                            int milliseconds) const;
    virtual TcxDateTime JoinDateTime(const TcxCalendarDateTime& date) const = 0;

    virtual int ParseDay(const std::string& text) const;
    virtual int ParseMonth(int year, const std::string& text) const;
    virtual int ParseYear(const std::string& text) const;

    TcxEras& Eras() const { return *eras_; }
    // The Gregorian year of a year of an era (-1: the standard era).
    int ToGregorianYear(int year, int era) const;

private:
    std::unique_ptr<TcxEras> eras_;
};

// The tables alive, in creation order (the date helpers look a calendar up
// here before making a table of it).
int CalendarTableCount();
TcxCustomCalendarTable* CalendarTableAt(int index);
// Frees every table still alive (unit shut-down).
void FreeCalendarTables();

// `value` limited to [first, last] in time order (before 1899-12-30 the
// fraction counts forward from the day's midnight, so -1.75 is later than
// -1.25).
TcxDateTime cxClampDateTime(TcxDateTime value, TcxDateTime first, TcxDateTime last);

// True for NullDate and for 0100-01-01 up to the end of 9999-12-31.
bool cxIsValidDate(TcxDateTime value);

// The locale's two-digit-year maximum for a calendar identifier.
int cxTwoDigitYearMax(int calendarIdentifier);

}  // namespace data
