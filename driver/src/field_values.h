// Values checked against the register field that is to hold them, so that
// nothing is stored wrapped or cut: scaled amounts of a fixed width and
// decimal digit strings.
#pragma once

#include <cstdint>
#include <string>

namespace vemtar9 {

// round(value x scale), halves to even, when it lies in 0..max; false for a
// value that is not a number, negative or too large.
bool ScaleToUnsigned(double value, double scale, std::uint32_t max, std::uint32_t& out);

// True when every character is a decimal digit (also for an empty text).
bool AllDigits(const std::string& text);

}  // namespace vemtar9
