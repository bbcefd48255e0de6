// The 80-bit extended floats of route files and fare arrays. The compiler's
// long double is that very format on this platform, so fares keep every bit
// a file holds.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

#include "vemtar9.h"

namespace routes {

static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10,
              "long double must be the 80-bit extended format");

inline long double ExtendedFromBytes(const std::uint8_t* bytes)
{
    long double v = 0;
    std::memcpy(&v, bytes, 10);
    return v;
}

inline void ExtendedToBytes(long double v, std::uint8_t* bytes)
{
    std::memcpy(bytes, &v, 10);
}

inline long double FromExtended(const TVemtar9Extended& e)
{
    return ExtendedFromBytes(e.Bytes);
}

inline TVemtar9Extended ToExtended(long double v)
{
    TVemtar9Extended e;
    ExtendedToBytes(v, e.Bytes);
    return e;
}

} // namespace routes
