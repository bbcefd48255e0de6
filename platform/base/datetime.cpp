// Calendar arithmetic for TDateTime.
#include "platform/base/datetime.h"

#include <cmath>
#include <cstdint>

namespace platform {
namespace {

// Days from 0001-01-01 (day 1) to 1899-12-30.
constexpr std::int64_t kDateDelta = 693594;

constexpr int kMonthDays[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

struct TimeStamp {
  std::int64_t date;  // days since 0001-01-01, that day being 1
  std::int64_t time;  // milliseconds since midnight
};

// Beyond this many days from 1899-12-30 (some eight million years) the
// milliseconds and the year no longer fit their integers.
constexpr double kMaxDays = 3e9;

TimeStamp ToTimeStamp(TDateTime value) {
  if (!(std::fabs(value) <= kMaxDays)) return {0, 0};  // also NaN
  const auto ms = static_cast<std::int64_t>(std::llround(value * MSecsPerDay));
  // Truncating division keeps negative values on the day they name; their
  // time counts forward from that day's midnight.
  return {kDateDelta + ms / MSecsPerDay, (ms < 0 ? -ms : ms) % MSecsPerDay};
}

}  // namespace

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return kMonthDays[IsLeapYear(year)][month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  std::int64_t days = day;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  const std::int64_t y = year - 1;
  days += y * 365 + y / 4 - y / 100 + y / 400;
  out = static_cast<TDateTime>(days - kDateDelta);
  return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out) {
  if (hour < 0 || hour >= HoursPerDay || min < 0 || min >= 60 || sec < 0 || sec >= 60 ||
      msec < 0 || msec >= 1000)
    return false;
  out = static_cast<TDateTime>(((hour * 60 + min) * 60 + sec) * 1000 + msec) / MSecsPerDay;
  return true;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  std::int64_t t = ToTimeStamp(value).date;
  if (t <= 0) {
    year = month = day = 0;
    return;
  }
  --t;
  constexpr std::int64_t d400 = 146097, d100 = 36524, d4 = 1461;
  std::int64_t y = 1;
  y += (t / d400) * 400;
  t %= d400;
  std::int64_t i = t / d100;
  std::int64_t d = t % d100;
  if (i == 4) {
    --i;
    d += d100;
  }
  y += i * 100;
  i = d / d4;
  d %= d4;
  y += i * 4;
  i = d / 365;
  d %= 365;
  if (i == 4) {
    --i;
    d += 365;
  }
  y += i;
  year = static_cast<int>(y);
  int m = 1;
  while (d >= DaysInMonth(year, m)) {
    d -= DaysInMonth(year, m);
    ++m;
  }
  month = m;
  day = static_cast<int>(d) + 1;
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
  std::int64_t t = ToTimeStamp(value).time;
  msec = static_cast<int>(t % 1000);
  t /= 1000;
  sec = static_cast<int>(t % 60);
  t /= 60;
  min = static_cast<int>(t % 60);
  hour = static_cast<int>(t / 60);
}

int DayOfWeek(TDateTime value) {
  // 0001-01-01 was a Monday; day 1 -> 2.
  const std::int64_t d = ToTimeStamp(value).date;
  return static_cast<int>(((d % 7) + 7) % 7) + 1;
}

}  // namespace platform
