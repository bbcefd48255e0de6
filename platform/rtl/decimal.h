// Decimal digit strings shared by the number formatters (internal): a value
// as sign, significant digits and decimal exponent, with rounding.
#pragma once

#include <cstdint>
#include <string>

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

// 15 significant digits, as the platform's conversions of doubles count.
DecimalNumber DecimalFromDouble(double value, int precision = 15);
DecimalNumber DecimalFromCurrency(std::int64_t value);

}  // namespace platform
