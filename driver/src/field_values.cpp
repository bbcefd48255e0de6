// Values checked against the register field that is to hold them.
#include "field_values.h"

#include "encodings.h"

#include <algorithm>
#include <cmath>

namespace vemtar9 {

bool ScaleToUnsigned(double value, double scale, std::uint32_t max, std::uint32_t& out)
{
    const double scaled = RoundHalfEven(value * scale);
    if (!std::isfinite(scaled) || scaled < 0 || scaled > max)
        return false;
    out = static_cast<std::uint32_t>(scaled);
    return true;
}

bool AllDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace vemtar9
