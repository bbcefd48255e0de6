// Calendar arithmetic: epoch, leap rules, rounding to the millisecond and dates before the epoch.
#include "platform/base/datetime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

// Ties calendar dates to day numbers in both directions, then checks refusals, rounding, negative
// values and values too large to name a day. Fields are packed into one decimal number, such as
// 20250101, so that a single comparison covers them all and a mismatch shows the whole date or
// time.
TEST(DateTime, EncodesAndDecodesKnownDates) {
  struct Case {
    int y, m, d;
    double serial;
    int dow;
  } cases[] = {
      {1899, 12, 30, 0, 7}, {1900, 1, 1, 2, 2},      {2000, 2, 29, 36585, 3},
      {2026, 12, 12, 46368, 7}, {1, 1, 1, -693593, 2}, {9999, 12, 31, 2958465, 6},
  };
  for (const auto& c : cases) {
    TDateTime t;
    ASSERT_TRUE(TryEncodeDate(c.y, c.m, c.d, t)) << c.y;
    EXPECT_EQ(t, c.serial) << c.y << "-" << c.m << "-" << c.d;
    int y, m, d;
    DecodeDate(t, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    EXPECT_EQ(DayOfWeek(t), c.dow);
  }
}

TEST(DateTime, RefusesImpossibleFields) {
  TDateTime t;
  // 1900 is divisible by 100 but not by 400, so it has no 29 February.
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29, t));
  EXPECT_FALSE(TryEncodeDate(2024, 13, 1, t));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, t));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, t));
  EXPECT_FALSE(TryEncodeTime(23, 60, 0, 0, t));
  EXPECT_TRUE(TryEncodeTime(23, 59, 59, 999, t));
}

TEST(DateTime, TimeOfDayRoundsToTheMillisecondAndCarries) {
  TDateTime date, time;
  ASSERT_TRUE(TryEncodeDate(2024, 12, 31, date));
  ASSERT_TRUE(TryEncodeTime(13, 45, 30, 250, time));
  int h, mi, s, ms;
  DecodeTime(date + time, h, mi, s, ms);
  EXPECT_EQ(h * 10000000 + mi * 100000 + s * 1000 + ms, 134530250);
  int y, m, d;
  // The fraction is 86,399,999.99 ms, which rounds to a full day: the date moves to 1 January and
  // the time to midnight. Both decoders must round alike, or the date and time would disagree.
  DecodeDate(date + 0.9999999999, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20250101);
  DecodeTime(date + 0.9999999999, h, mi, s, ms);
  EXPECT_EQ(h + mi + s + ms, 0);
}

TEST(DateTime, BeforeTheEpochTheFractionIsStillTheTime) {
  int y, m, d, h, mi, s, ms;
  // -1.25 days is -108,000,000 ms. Truncating division gives day -1, 29 December, and the
  // remainder's magnitude of 21,600,000 ms is 6:00.
  DecodeDate(-1.25, y, m, d);
  DecodeTime(-1.25, h, mi, s, ms);
  EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
  EXPECT_EQ(h, 6);
}

// Damaged or computed values reach these routines too; they must answer
// "no day" rather than overflow their integers.
TEST(DateTime, ValuesNamingNoDayDecodeAsZero) {
  // 3.5e9 is finite but past the three-billion-day limit; NaN fails that comparison as well.
  for (double value : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300, 3.5e9}) {
    int y = -1, m = -1, d = -1, h = -1, mi = -1, s = -1, ms = -1;
    DecodeDate(value, y, m, d);
    DecodeTime(value, h, mi, s, ms);
    EXPECT_EQ(y * 10000 + m * 100 + d, 0) << value;
    EXPECT_EQ(h * 10000000 + mi * 100000 + s * 1000 + ms, 0) << value;
    // DayOfWeek has no "no day" answer, so only its range is checked.
    EXPECT_GE(DayOfWeek(value), 1);
    EXPECT_LE(DayOfWeek(value), 7);
  }
}
