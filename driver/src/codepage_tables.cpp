// The driver's own pair of character tables between code pages 1251 and 866.
#include "codepage_tables.h"

#include <array>

namespace vemtar9 {

namespace {

using Table = std::array<std::uint8_t, 256>;

// Used when writing to the register.
constexpr Table MakeWin1251ToCp866()
{
    // The ranges below together assign all 256 entries, so no byte is left at the initial zero.
    Table t{};
    for (int c = 0; c < 0x80; ++c)
        t[c] = static_cast<std::uint8_t>(c);
    // These 48 letters stay contiguous: 0xC0 becomes 0x80 and 0xEF becomes 0xAF.
    for (int c = 0xC0; c <= 0xEF; ++c)  // А..п
        t[c] = static_cast<std::uint8_t>(c - 0x40);
    // Code page 866 continues the lower-case letters only at 0xE0, after the box-drawing block,
    // hence a second offset: 0xF0 becomes 0xE0.
    for (int c = 0xF0; c <= 0xFF; ++c)  // р..я
        t[c] = static_cast<std::uint8_t>(c - 0x10);
    // Non-letters move into the block the letters leave free: 0x80 becomes 0xB0 and 0xA7 becomes
    // 0xD7.
    for (int c = 0x80; c <= 0xA7; ++c)
        t[c] = static_cast<std::uint8_t>(c + 0x30);
    t[0xA8] = 0x85;
    for (int c = 0xA9; c <= 0xAF; ++c)
        t[c] = static_cast<std::uint8_t>(c + 0x30);
    t[0xB0] = 0x85;
    t[0xB1] = 0xA5;
    for (int c = 0xB2; c <= 0xB7; ++c)
        t[c] = static_cast<std::uint8_t>(c + 0x40);
    t[0xB8] = 0xA5;
    for (int c = 0xB9; c <= 0xBF; ++c)
        t[c] = static_cast<std::uint8_t>(c + 0x40);
    return t;
}

// Used when reading from the register.
constexpr Table MakeCp866ToWin1251()
{
    // This is not the inverse of the other table outside ASCII and the letters: 0x85 is written as
    // 0xB5, which reads back as 0xC1.
    Table t{};
    for (int c = 0; c < 0x80; ++c)
        t[c] = static_cast<std::uint8_t>(c);
    for (int c = 0x80; c <= 0xAF; ++c)  // А..п
        t[c] = static_cast<std::uint8_t>(c + 0x40);
    for (int c = 0xE0; c <= 0xEF; ++c)  // р..я
        t[c] = static_cast<std::uint8_t>(c + 0x10);
    t[0xF8] = 0xB0;
    t[0xFA] = 0xB7;
    t[0xFF] = 0xA0;
    for (int c = 0xB0; c <= 0xB4; ++c)
        t[c] = static_cast<std::uint8_t>(c - 0x30);
    t[0xB5] = 0xC1;
    t[0xB6] = 0xC2;
    t[0xB7] = 0xC0;
    t[0xB8] = 0xA9;
    for (int c = 0xB9; c <= 0xBC; ++c)
        t[c] = static_cast<std::uint8_t>(c - 0x34);
    t[0xBD] = 0xA2;
    t[0xBE] = 0xA5;
    t[0xBF] = 0x89;
    for (int c = 0xC0; c <= 0xC5; ++c)
        t[c] = static_cast<std::uint8_t>(c - 0x36);
    t[0xC6] = 0xE3;
    t[0xC7] = 0xC3;
    t[0xC8] = 0x90;
    for (int c = 0xC9; c <= 0xCE; ++c)
        t[c] = static_cast<std::uint8_t>(c - 0x36);
    t[0xCF] = 0xA4;
    t[0xD0] = 0xF0;
    t[0xD1] = 0xD0;
    t[0xD2] = 0xCA;
    t[0xD3] = 0xCB;
    t[0xD4] = 0xC8;
    t[0xD5] = 0xD7;
    t[0xD6] = 0xCD;
    t[0xD7] = 0xCE;
    t[0xD8] = 0xCF;
    for (int c = 0xD9; c <= 0xDC; ++c)
        t[c] = static_cast<std::uint8_t>(c - 0x40);
    t[0xDD] = 0xA6;
    t[0xDE] = 0xCC;
    t[0xDF] = 0x9D;
    // 0xF0 and 0xF1 are Ё and ё in code page 866; they read as 0xC5 and 0xE5, the plain Е and е.
    t[0xF0] = 0xC5;
    t[0xF1] = 0xE5;
    t[0xF2] = 0xF7;
    t[0xF3] = 0xBE;
    t[0xF4] = 0xB6;
    t[0xF5] = 0xA7;
    t[0xF6] = 0x9F;
    t[0xF7] = 0xE5;
    t[0xF9] = 0xC5;
    t[0xFB] = 0xB9;
    t[0xFC] = 0xB3;
    t[0xFD] = 0xB2;
    t[0xFE] = 0x9E;
    return t;
}

constexpr Table ToCp866 = MakeWin1251ToCp866();
constexpr Table ToWin1251 = MakeCp866ToWin1251();

}  // namespace

// The index is a full byte and the table has 256 entries, so no range check is needed.
std::uint8_t Win1251ToCp866(std::uint8_t c) { return ToCp866[c]; }
std::uint8_t Cp866ToWin1251(std::uint8_t c) { return ToWin1251[c]; }

}  // namespace vemtar9
