// What a route must satisfy to be stored in a transport register's format:
// the arrays agree with the stop count, the stop count fits, every 16-bit
// field holds its value, and the header fields are within their codes.
#pragma once

#include "vemtar9.h"

#include <cstdint>

namespace vemtar9 {

// 0 when the route can be stored as it is, else the error code that says
// what is wrong (47..53). The kind itself is checked against the model by
// the caller.
std::uint8_t MarchFormatError(const TVemtar9MarchsRec& march);

}  // namespace vemtar9
