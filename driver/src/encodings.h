// Texts, numbers, BCD digit strings, dates and times as register memory holds
// them: fixed-width space-padded text fields (copied or converted between code
// pages 1251 and 866), big-endian integers, packed BCD and BCD dates.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace vemtar9 {

// Conversion modes of the text helpers.
enum TextMode : std::uint8_t {
    TextCopy = 0,         // bytes unchanged
    TextTo866 = 1,        // through Win1251ToCp866
    TextFrom866 = 2,      // through Cp866ToWin1251
};

// Writes `width` bytes: the text's characters converted by `mode`, then
// spaces; longer text is cut. A mode above 2 leaves the text positions as
// they were.
void StrToDeviceBytes(const std::string& text, std::uint8_t width, std::uint8_t mode,
                      std::uint8_t* field);
// Reads `width` bytes converted by `mode` and drops trailing bytes 0x00..0x20.
std::string DeviceBytesToStr(const std::uint8_t* field, std::uint8_t width, std::uint8_t mode);

// Big-endian integers of 2, 3 or 4 bytes; a 3-byte value is the low three
// bytes of the 32-bit value.
void IntToBytesBE(std::uint32_t value, std::uint8_t* out, int size = 4);
std::uint32_t BytesBEToInt(const std::uint8_t* in, int size = 4);

// Packed BCD: `count` nibbles, the first digit in the high nibble; nibbles past
// the digits are 0 or 0xF.
void DigitsToBcdZeroPad(const std::string& digits, std::uint8_t count, std::uint8_t* field);
void DigitsToBcdFPad(const std::string& digits, std::uint8_t count, std::uint8_t* field);
// Digits up to the first nibble above 9, at most `count`.
std::string BcdToDigits(const std::uint8_t* field, std::uint8_t count);

// Day, month, year within the century; an invalid date gives 0001-01-01.
double BcdToDate(const std::uint8_t* field);
// Hour, minute; an invalid time gives 00:00.
double BcdToTime(const std::uint8_t* field);

// Rounds to the nearest integer, halves to the even neighbour.
double RoundHalfEven(double value);

// Short strings of the interface records: a length byte then N characters.
template <typename ShortString>
std::string FromShortString(const ShortString& s)
{
    const std::size_t n = s.Length < sizeof(s.Chars) ? s.Length : sizeof(s.Chars);
    return std::string(s.Chars, n);
}

template <typename ShortString>
void ToShortString(const std::string& text, ShortString& s)
{
    const std::size_t n = text.size() < sizeof(s.Chars) ? text.size() : sizeof(s.Chars);
    std::memset(s.Chars, 0, sizeof(s.Chars));
    std::memcpy(s.Chars, text.data(), n);
    s.Length = static_cast<std::uint8_t>(n);
}

}  // namespace vemtar9
