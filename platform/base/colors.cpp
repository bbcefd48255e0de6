// The system colours: a classic light palette that tests and the window
// system may change.
#include "platform/base/colors.h"

#include <array>
#include <atomic>

namespace platform {
namespace {

constexpr COLORREF ClassicPalette[SystemColorCount] = {
    RGB(212, 208, 200),  // scroll bar
    RGB(58, 110, 165),   // desktop
    RGB(10, 36, 106),    // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(212, 208, 200),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // application workspace
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3D dark shadow
    RGB(212, 208, 200),  // 3D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
    RGB(181, 181, 181),  // index 25 has no name
    RGB(0, 0, 128),      // hot-tracked item
    RGB(166, 202, 240),  // active caption gradient
    RGB(192, 192, 192),  // inactive caption gradient
    RGB(10, 36, 106),    // menu highlight
    RGB(212, 208, 200),  // menu bar
};

std::array<COLORREF, SystemColorCount> current = std::to_array(ClassicPalette);
std::atomic<unsigned> generation{0};

}  // namespace

COLORREF GetSysColor(int index) {
  if (index < 0 || index >= SystemColorCount) return 0;
  return current[index];
}

bool SetSysColors(int count, const int* indexes, const COLORREF* values) {
  for (int i = 0; i < count; ++i)
    if (indexes[i] < 0 || indexes[i] >= SystemColorCount) return false;
  for (int i = 0; i < count; ++i) current[indexes[i]] = values[i] & 0xFFFFFF;
  ++generation;
  return true;
}

void ResetSysColors() {
  for (int i = 0; i < SystemColorCount; ++i) current[i] = ClassicPalette[i];
  ++generation;
}

unsigned SysColorsGeneration() { return generation.load(); }

COLORREF ColorToRGB(TColor color) {
  auto u = static_cast<std::uint32_t>(color);
  if ((u & 0xFF000000u) == 0xFF000000u) return GetSysColor(static_cast<int>(u & 0xFF));
  return u & 0xFFFFFF;
}

}  // namespace platform
