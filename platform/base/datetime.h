// Date-time values as days since 1899-12-30, the fraction being the time of
// day, with the calendar arithmetic every layer shares.
#pragma once

namespace platform {

using TDateTime = double;

constexpr int HoursPerDay = 24;
constexpr int MinsPerDay = HoursPerDay * 60;
constexpr int SecsPerDay = MinsPerDay * 60;
constexpr int MSecsPerDay = SecsPerDay * 1000;

bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Years 1..9999; false for any field out of range.
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
// Hours 0..23, minutes and seconds 0..59, milliseconds 0..999.
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out);

// The value is first rounded to the millisecond, so 23:59:59.9996 belongs to
// the next day. For values before 1899-12-30 the fraction still counts
// forward from midnight of the day. A value that is not finite or lies
// beyond three billion days either side names no day: it decodes as 0-0-0
// at midnight.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);

// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);

}  // namespace platform
