// Integer helpers with the platform's rounding rules.
#pragma once

#include <cstdint>

namespace platform {

// a * b / c computed in 64 bits and rounded half away from zero; -1 when c is
// 0 or the result does not fit in 32 bits, as the platform's call does.
int MulDiv(int a, int b, int c);

// Rounds half to even (banker's rounding), as the class library's Round does.
std::int64_t Round(double v);

// Drops the fraction (toward zero).
std::int64_t Trunc(double v);

// Integer division and remainder rounding toward zero (the library's div and
// mod), spelled out where C++'s own operators could be mistaken for floor.
inline int Div(int a, int b) { return a / b; }
inline int Mod(int a, int b) { return a % b; }

}  // namespace platform
