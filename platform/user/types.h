// Handle and parameter types of the window system, and the message record.
#pragma once

#include <cstdint>

#include "platform/base/colors.h"
#include "platform/base/geometry.h"

namespace platform {

using UINT = unsigned int;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using BOOL = int;
using ATOM = std::uint16_t;

// Handles are opaque numbers: a stale one is recognised as such, never
// dereferenced.
struct HWND__;
using HWND = HWND__*;
// Each handle kind points to its own incomplete struct, so the compiler refuses to mix them up.
struct HHOOK__;
using HHOOK = HHOOK__*;
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
using HICON = HCURSOR;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HMONITOR__;
using HMONITOR = HMONITOR__*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using HOOKPROC = LRESULT (*)(int code, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, std::uintptr_t, DWORD);

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

inline constexpr HWND HWND_TOP = nullptr;
// These are const and not constexpr, because a reinterpret_cast is not allowed in a constant
// expression.
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
inline HWND const HWND_MESSAGE = reinterpret_cast<HWND>(-3);

inline constexpr int LOWORD(std::uintptr_t v) { return static_cast<int>(v & 0xFFFF); }
inline constexpr int HIWORD(std::uintptr_t v) { return static_cast<int>((v >> 16) & 0xFFFF); }
// The cast to 16 signed bits restores negative coordinates: 0xFFFF reads as -1 here, but as 65535
// through LOWORD.
inline constexpr int GET_X_LPARAM(LPARAM v) { return static_cast<std::int16_t>(v & 0xFFFF); }
inline constexpr int GET_Y_LPARAM(LPARAM v) { return static_cast<std::int16_t>((v >> 16) & 0xFFFF); }
// Masking lo stops its sign bits from spilling into the high word: (-5, 10) packs to 0x000AFFFB.
// Values outside 16 bits lose their upper part.
inline constexpr LPARAM MAKELPARAM(int lo, int hi) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(lo) & 0xFFFF) |
                             ((static_cast<std::uint32_t>(hi) & 0xFFFF) << 16));
}
// Going through 32 unsigned bits keeps the upper half of a 64-bit WPARAM zero.
inline constexpr WPARAM MAKEWPARAM(int lo, int hi) {
  return static_cast<WPARAM>(static_cast<std::uint32_t>(MAKELPARAM(lo, hi)));
}
// Signed, as a wheel turned towards the user gives a negative delta: 0xFF88 is -120.
inline constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM v) { return static_cast<std::int16_t>((v >> 16) & 0xFFFF); }

}  // namespace platform
