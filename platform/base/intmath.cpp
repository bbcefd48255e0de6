// Integer helpers with the platform's rounding rules.
#include "platform/base/intmath.h"

#include <cmath>
#include <limits>

namespace platform {

// Rounds and scales without floating-point surprises: MulDiv divides magnitudes after adding half
// the divisor and restores the sign last, so MulDiv(-5, 1, 2) takes (5 + 1) / 2 = 3 and returns
// -3, while Round and Trunc narrow a double to 64 bits.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t p = static_cast<std::int64_t>(a) * b;
  bool negative = (p < 0) != (c < 0);
  std::uint64_t up = p < 0 ? static_cast<std::uint64_t>(-p) : static_cast<std::uint64_t>(p);
  std::uint64_t uc = c < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(c))
                           : static_cast<std::uint64_t>(c);
  std::uint64_t q = (up + uc / 2) / uc;
  std::int64_t r = negative ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q);
  if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min()) return -1;
  return static_cast<int>(r);
}

std::int64_t Round(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

std::int64_t Trunc(double v) { return static_cast<std::int64_t>(std::trunc(v)); }

}  // namespace platform
