// Binary-coded decimals as the data layer stores them (the 34-byte TBcd:
// digit count, sign and scale, then up to 64 digits as nibbles) with their
// text, comparison and conversions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/currency.h"
#include "platform/rtl/formatsettings.h"

namespace platform {

class Variant;

#pragma pack(push, 1)
struct TBcd {
    std::uint8_t Precision = 1;          // digits stored, 1..64
    std::uint8_t SignSpecialPlaces = 0;  // bit 7 negative, bits 0..5 decimal places
    std::uint8_t Fraction[32] = {};      // digits, high nibble first
};
#pragma pack(pop)
static_assert(sizeof(TBcd) == 34);

// Text with the settings' decimal separator ("-12,50"); EConvertError
// ("'x' is not a valid BCD value") for anything else or more than 64 digits.
bool TryStrToBcd(std::string_view text, TBcd& out);
bool TryStrToBcd(std::string_view text, TBcd& out, const TFormatSettings& settings);
TBcd StrToBcd(std::string_view text);
// Without trailing zeros of the fraction ("12,5", "0", "-0,001").
std::string BcdToStr(const TBcd& value);
std::string BcdToStr(const TBcd& value, const TFormatSettings& settings);
// By value: -1, 0 or 1 (scales and precisions may differ).
int BcdCompare(const TBcd& a, const TBcd& b);
double BcdToDouble(const TBcd& value);
TBcd DoubleToBcd(double value);
// Rounds to four decimals; false when out of range.
bool BcdToCurr(const TBcd& value, Currency& out);
TBcd CurrToBcd(Currency value);
// The variant holding the decimal, and a variant's value as one.
Variant VarFMTBcdCreate(const TBcd& value);
TBcd VarToBcd(const Variant& value);

}  // namespace platform
