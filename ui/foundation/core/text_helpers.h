// Text helpers of the library: hexadecimal text, code-page conversions by a
// font's character set, short strings, bytes of variants, bit arrays and the
// locale's values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Variant;
}

namespace foundation {

using TBytes = std::vector<std::uint8_t>;

// Two upper-case hexadecimal digits per byte.
std::string StringToHexText(const std::string& text);
std::string BytesToHexText(const void* buffer, std::size_t count);
// One byte per pair of hexadecimal digits; an odd last digit is dropped.
// A pair that is not hexadecimal raises EConvertError naming its position
// (1-based, in characters of the text).
std::string HexTextToString(std::string_view text);

// Bit (n mod 32) of word (n div 32); n is 0..255.
bool TestBitInArray(int bit, const std::uint32_t* words);

// The code page of a font character set; 0 for any other set.
unsigned CharsetToCodePage(int charset);
// Program text (UTF-8) is kept in the narrow code page 65001; the other
// pages are converted. `count` is a byte (or character) count, -1 for the
// whole text; a larger count is clamped to the text.
std::u16string AnsiToWideByCodePage(const std::string& text, unsigned codePage, int count = -1);
// Characters the page cannot hold become "?".
std::string WideToAnsiByCodePage(const std::u16string& text, unsigned codePage, int count = -1);
// The text unchanged: program text is already in the narrow code page.
inline std::string AssignStringResult(const std::string& text, unsigned) { return text; }
inline std::string AssignStringResult2(const std::string& text, unsigned) { return text; }

// A short string: a length byte, then at most 255 bytes (whole characters).
std::string AnsiToShortString(const std::string& text);
std::string ShortStringToAnsi(const std::string& shortString);

// The bytes of a one-dimensional array's elements, a string's text, or
// any other variant's text.
std::string VariantBytesToString(const platform::Variant& value);
std::string VariantToByteString(const platform::Variant& value);
std::u16string VariantToWideText(const platform::Variant& value);
bool IsStringOrByteArray(const platform::Variant& value);

void ZeroFill(void* buffer, std::size_t count);
void CopyBytes(void* destination, const void* source, std::size_t count);
void SwapInts(int& a, int& b);

// The locale's value, without terminator; `defaultValue` when it has none.
std::string LocaleInfoString(unsigned locale, unsigned type, const std::string& defaultValue);
// 0 = Sunday, 1 = Monday ... 6 = Saturday, read anew at every call.
int FirstDayOfWeek();

}  // namespace foundation
