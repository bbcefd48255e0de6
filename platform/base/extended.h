// The 80-bit extended floating-point format (10 bytes, little-endian: 64-bit
// significand with an explicit integer bit, then sign and 15-bit exponent),
// independent of what the compiler's long double is.
#pragma once

namespace platform {

constexpr int ExtendedSize = 10;

// Every double is exactly representable; writes 10 bytes.
void DoubleToExtended(double value, unsigned char out[ExtendedSize]);

// Rounds to the nearest double (ties to even); values beyond the double range
// become infinities or zero, unnormal encodings are read by their value.
double ExtendedToDouble(const unsigned char in[ExtendedSize]);

}  // namespace platform
