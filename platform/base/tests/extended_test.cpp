// The 80-bit extended codec against known encodings and exhaustive-ish round trips.
#include "platform/base/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace platform;

namespace {

// Checks the conversion between double and the 10-byte extended format in both directions. A table
// of known encodings fixes the byte layout, bit-for-bit round trips show that widening a double
// loses nothing, and hand-built encodings with more precision or range than a double pin down how
// narrowing rounds.
struct Known {
  double value;
  unsigned char bytes[10];
};

// The bytes are little-endian: eight of significand with an explicit leading 1 bit, then sign and
// exponent with a bias of 16383. For example 10.5 is 1.3125 * 2^3, so the exponent is 16386
// (0x4002) and the top significand byte is 0xA8.
const Known kKnown[] = {
    {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}},
    {1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
    {-2.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
    {0.5, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F}},
    {10.5, {0, 0, 0, 0, 0, 0, 0, 0xA8, 0x02, 0x40}},
    {std::numeric_limits<double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
};

}  // namespace

TEST(Extended, KnownEncodings) {
  for (const auto& k : kKnown) {
    unsigned char out[10];
    DoubleToExtended(k.value, out);
    EXPECT_EQ(std::memcmp(out, k.bytes, 10), 0) << k.value;
    EXPECT_EQ(ExtendedToDouble(k.bytes), k.value);
  }
}

TEST(Extended, RoundTripsEveryKindOfDouble) {
  // The fixed seed makes a failing bit pattern come up again on the next run.
  std::mt19937_64 rng(12345);
  const double specials[] = {std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::max(), -0.0, 1e-310, 123.4567};
  for (double v : specials) {
    unsigned char buf[10];
    DoubleToExtended(v, buf);
    const double back = ExtendedToDouble(buf);
    // Comparing bytes rather than values also catches a lost sign on -0.0, which == would accept.
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
  }
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    // NaN patterns are left out of the bitwise comparison; the end of the test only asks that a
    // NaN stays a NaN.
    if (std::isnan(v)) continue;
    unsigned char buf[10];
    DoubleToExtended(v, buf);
    const double back = ExtendedToDouble(buf);
    ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
  }
  unsigned char nan[10];
  DoubleToExtended(std::numeric_limits<double>::quiet_NaN(), nan);
  EXPECT_TRUE(std::isnan(ExtendedToDouble(nan)));
}

TEST(Extended, RoundsExtraPrecisionToNearestEven) {
  // 1 + 2^-53 exactly halfway between 1 and the next double: ties to even (1).
  unsigned char half[10] = {0, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  // Bit 10 of the 63 fraction bits is worth 2^(10-63) = 2^-53.
  EXPECT_EQ(ExtendedToDouble(half), 1.0);
  // Slightly above halfway rounds up.
  unsigned char above[10] = {1, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  EXPECT_EQ(ExtendedToDouble(above), std::nextafter(1.0, 2.0));
  // Beyond the double range.
  unsigned char huge[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F};
  // Exponent field 0x7FFE means 2^16383, far above the largest double, so the result is infinity.
  EXPECT_TRUE(std::isinf(ExtendedToDouble(huge)));
  unsigned char tiny[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00};
  // Exponent field 1 means 2^-16382, far below the smallest denormal double (2^-1074), so it
  // rounds to zero.
  EXPECT_EQ(ExtendedToDouble(tiny), 0.0);
}
