// Fare computation and rounding: the route rounding of the older kinds, the
// two-level default rounding of the extended kinds, their step tables, and
// the conversion of a typed fare cell to money.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/currency.h"

namespace routes {

using platform::Currency;

// Default rounding step codes 0..2 and half directions 0..1.
extern const char* const OkrugStepNames[3];
extern const char* const OkrugVecNames[2];

// Step in kopecks of a default rounding step code: 1, 10, 100; 0 when not set
// (a negative code) or outside the table.
std::uint16_t OkrugStep(std::int8_t code);
// The step code 0..2 of a step in kopecks; 255 when none has it.
std::uint8_t OkrugCodeOfStep(std::uint16_t step);

// Rounds a computed fare by the default rounding: the first step and direction
// up to the boundary (whole roubles, 0 = none), the second above it. An exact
// half goes down with direction 0 and up with direction 1; any other direction
// or a step not set gives 0.
Currency RoundTarif(std::uint8_t step1, std::uint8_t vec1, std::uint16_t boundary,
                    std::uint8_t step2, std::uint8_t vec2, Currency amount);

// Rounds to the route rounding code 0..3 (1, 10, 50, 100 roubles), a half
// going up; any other code gives 0.
Currency RoundMoney(std::uint8_t code, Currency amount);

// Money of a typed fare cell: only the digits, "," "-" and "." are kept and the
// rest is read with the given decimal separator; 0 when that fails. A number
// beyond the money range gives the limit on its side, never a wrapped value.
Currency CellToCurrency(std::string_view text, char decimalSeparator);
// The same with the decimal separator of the program's format settings.
Currency CellToCurrency(std::string_view text);

// An amount in roubles as money, to the nearest 1/10000; beyond the money
// range the limit on its side, and 0 for a value that is no number.
Currency RoublesToMoney(long double roubles);

} // namespace routes
