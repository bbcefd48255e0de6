// Conversion of a route file into a route file of another kind.
#pragma once

#include <cstdint>
#include <string>

namespace routes {

// Converts 0→3, 3→0, 2→4, 2→5, 4→2, 5→2, 4→5 and 5→4; any other pair, or a
// source or destination that fails, shows "Не могу сконвертировать маршрут"
// (after the failing step's own message) and returns false.
bool ConvertMarchFile(const std::string& sourcePath, const std::string& destPath,
                      std::uint8_t destKind);

} // namespace routes
