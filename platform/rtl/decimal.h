// Decimal digit strings shared by the number formatters (internal): a value
// as sign, significant digits and decimal exponent, with rounding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// value = 0.digits x 10^exponent; digits carry no trailing zeros and are
// empty for zero.
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
    // Moves leading zeros into the exponent and drops trailing zeros.
    void Normalize();
    // Half away from zero.
    void RoundToDecimals(int decimals);
    void RoundToSignificant(int count);
    // Digits before the decimal point ("" for values below 1).
    std::string IntegerDigits() const;
    // Digits after the decimal point, without trailing zeros.
    std::string FractionDigits() const;
};

// A double's magnitude as DecimalFromDouble gives it for a precision of 1 to
// 17, held without allocating: value = 0.digits x 10^exponent, no digits
// (and exponent 0) for zero, infinities and NaN.
struct DoubleDigits {
    char digits[17];
    int count = 0;
    int exponent = 0;

    std::string_view View() const { return {digits, static_cast<std::size_t>(count)}; }
};
DoubleDigits DigitsOfDouble(double value, int precision);

// 15 significant digits, as the platform's conversions of doubles count.
DecimalNumber DecimalFromDouble(double value, int precision = 15);
DecimalNumber DecimalFromCurrency(std::int64_t value);

}  // namespace platform
