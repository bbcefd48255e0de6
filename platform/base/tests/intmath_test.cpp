// MulDiv and the rounding rules.
#include "platform/base/intmath.h"

#include <gtest/gtest.h>

using namespace platform;

// Checks integer scaling and float-to-integer conversion, which treat halves differently: MulDiv
// moves them away from zero, Round to the even neighbour. MulDiv answers -1 both for a zero
// divisor and for a result that does not fit an int.
TEST(IntMath, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    int a, b, c, want;
  } cases[] = {
      {10, 3, 4, 8},     // 7.5 -> 8
      {-10, 3, 4, -8},   // -7.5 -> -8
      {5, 1, 2, 3},      // 2.5 -> 3
      {7, 1, 3, 2},      // 2.33 -> 2
      {100000, 100000, 100000, 100000},  // needs 64 bits inside
      {1, 1, 0, -1},     // division by zero
      {0x7FFFFFFF, 2, 1, -1},  // overflow
      {200, 255, 255, 200},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

TEST(IntMath, RoundIsBankersAndTruncGoesTowardZero) {
  // The two halves 2.5 and 3.5 go in opposite directions, to 2 and 4, which rules out plain
  // rounding up.
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(3.5), 4);
  EXPECT_EQ(Round(-2.5), -2);
  EXPECT_EQ(Round(2.6), 3);
  EXPECT_EQ(Trunc(-2.7), -2);
  EXPECT_EQ(Trunc(2.7), 2);
}
