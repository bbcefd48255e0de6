// Bit-level conversion between IEEE doubles and 80-bit extended values.
#include "platform/base/extended.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr int kExtBias = 16383;
constexpr int kDblBias = 1023;

// The significand's eight bytes, least significant first: one move on a
// little-endian machine, record streams convert one per Float value.
void PutSignificand(std::uint64_t significand, unsigned char* out) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &significand, 8);
  } else {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(significand >> (8 * i));
  }
}

std::uint64_t SignificandOf(const unsigned char* in) {
  std::uint64_t significand = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&significand, in, 8);
  } else {
    for (int i = 7; i >= 0; --i) significand = (significand << 8) | in[i];
  }
  return significand;
}

}  // namespace

void DoubleToExtended(double value, unsigned char out[ExtendedSize]) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = bits >> 63;
  const int dblExp = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);

  std::uint64_t significand = 0;
  int extExp = 0;
  if (dblExp == 0x7FF) {  // infinity or NaN
    extExp = 0x7FFF;
    significand = (std::uint64_t{1} << 63) | (fraction << 11);
  } else if (dblExp == 0) {
    if (fraction != 0) {  // a subnormal double is a normal extended
      const int shift = std::countl_zero(fraction);
      significand = fraction << shift;
      extExp = 1 - kDblBias - 52 + 63 - shift + kExtBias;
    }
  } else {
    significand = (std::uint64_t{1} << 63) | (fraction << 11);
    extExp = dblExp - kDblBias + kExtBias;
  }
  PutSignificand(significand, out);
  const unsigned top = (negative ? 0x8000u : 0u) | static_cast<unsigned>(extExp);
  out[8] = static_cast<unsigned char>(top);
  out[9] = static_cast<unsigned char>(top >> 8);
}

double ExtendedToDouble(const unsigned char in[ExtendedSize]) {
  std::uint64_t significand = SignificandOf(in);
  const unsigned top = in[8] | (static_cast<unsigned>(in[9]) << 8);
  const std::uint64_t sign = static_cast<std::uint64_t>(top >> 15) << 63;
  const int extExp = static_cast<int>(top & 0x7FFF);

  if (extExp == 0x7FFF) {
    const std::uint64_t payload = (significand << 1) >> 12;
    if ((significand << 1) == 0) return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52));
    return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52) | payload |
                                 (std::uint64_t{1} << 51));
  }
  if (significand == 0) return std::bit_cast<double>(sign);

  // Normalise so the top bit is set; the value is significand * 2^(e - 63).
  const int shift = std::countl_zero(significand);
  significand <<= shift;
  int exp = (extExp == 0 ? 1 : extExp) - kExtBias - shift;  // unbiased exponent of bit 63

  int dblExp = exp + kDblBias;
  int drop = 11;  // bits below the 53 kept
  if (dblExp <= 0) {  // subnormal result: keep fewer bits
    drop += 1 - dblExp;
    dblExp = 0;
    if (drop > 64) return std::bit_cast<double>(sign);
  }
  std::uint64_t kept = drop == 64 ? 0 : significand >> drop;
  const std::uint64_t rest = drop == 64 ? significand : significand << (64 - drop);
  const std::uint64_t half = std::uint64_t{1} << 63;
  if (rest > half || (rest == half && (kept & 1))) ++kept;

  if (dblExp == 0) {
    // kept holds the subnormal fraction; a carry into bit 52 makes it the
    // smallest normal, which the same bit pattern already encodes.
    return std::bit_cast<double>(sign | kept);
  }
  if (kept >> 53) {  // rounding carried into a new bit
    kept >>= 1;
    ++dblExp;
  }
  if (dblExp >= 0x7FF) return std::bit_cast<double>(sign | (std::uint64_t{0x7FF} << 52));
  return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(dblExp) << 52) |
                               (kept & ((std::uint64_t{1} << 52) - 1)));
}

}  // namespace platform
