// Money: a fixed-point amount with four decimal places, held as value x 10000.
#pragma once

#include <cstdint>

namespace platform {

using Currency = std::int64_t;
constexpr Currency CurrencyScale = 10000;

}  // namespace platform
