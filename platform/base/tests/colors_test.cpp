// Colour values and system colours.
#include "platform/base/colors.h"

#include <gtest/gtest.h>

using namespace platform;

// Checks colour packing and the system palette. The palette is shared by the whole process, so the
// tests that depend on it reset it: one before reading the classic values, the other after
// changing a colour.
TEST(Colors, RgbKeepsRedInTheLowByte) {
  EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412u);
  EXPECT_EQ(GetRValue(0x563412), 0x12);
  EXPECT_EQ(GetBValue(0x563412), 0x56);
}

TEST(Colors, ClassicPaletteAndSystemColorValues) {
  ResetSysColors();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  // 31 is the first index past the table, whose last is 30.
  EXPECT_EQ(GetSysColor(31), 0u);
  EXPECT_EQ(ColorToRGB(static_cast<TColor>(0xFF000000u | COLOR_HIGHLIGHT)), RGB(10, 36, 106));
  EXPECT_EQ(ColorToRGB(0x00123456), 0x123456u);
}

TEST(Colors, SetSysColorsChangesAndCountsGenerations) {
  unsigned before = SysColorsGeneration();
  int idx = COLOR_BTNFACE;
  COLORREF c = RGB(1, 2, 3);
  EXPECT_TRUE(SetSysColors(1, &idx, &c));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), c);
  // Only a difference is required, not a step of one.
  EXPECT_NE(SysColorsGeneration(), before);
  int bad = 40;
  EXPECT_FALSE(SetSysColors(1, &bad, &c));
  ResetSysColors();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
}
