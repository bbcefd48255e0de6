// The self-describing binary form of a variant (a one-byte code and its
// payload, little-endian) and the fixed-width forms of plain numbers and
// strings. Readers check every length and count against the bytes left in
// the stream before they allocate, so a damaged stream raises EReadError
// "Stream read error" and never asks for more memory than it holds.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/currency.h"
#include "platform/base/datetime.h"

namespace platform {
class TStream;
class Variant;
}  // namespace platform

namespace data {

// Codes of the variant form.
enum : std::uint8_t {
    vcNull = 0, vcList = 1, vcInt8 = 2, vcInt16 = 3, vcInt32 = 4, vcExtended = 5, vcString = 6,
    vcFalse = 8, vcTrue = 9, vcLString = 12, vcEmpty = 13, vcSingle = 15, vcCurrency = 16,
    vcDate = 17, vcWString = 18, vcInt64 = 19,
};

// Arrays nested deeper than this are refused when read.
inline constexpr int cxMaxVariantNesting = 64;

// Raises EWriteError "Stream write error" for a value without a stream form.
// Decimals are written as text with "." whatever the locale.
void cxWriteVariant(platform::TStream& stream, const platform::Variant& value);
// Raises EReadError "Stream read error" for an unknown code, a count that is
// not an integer, negative or larger than the bytes left, or nesting deeper
// than cxMaxVariantNesting.
platform::Variant cxReadVariant(platform::TStream& stream);

// The bytes from the position to the end (0 past the end).
std::int64_t cxBytesLeft(platform::TStream& stream);

std::uint8_t cxReadByte(platform::TStream& stream);
void cxWriteByte(platform::TStream& stream, std::uint8_t value);
std::int16_t cxReadSmallInt(platform::TStream& stream);
void cxWriteSmallInt(platform::TStream& stream, std::int16_t value);
std::uint16_t cxReadWord(platform::TStream& stream);
void cxWriteWord(platform::TStream& stream, std::uint16_t value);
std::int32_t cxReadInteger(platform::TStream& stream);
void cxWriteInteger(platform::TStream& stream, std::int32_t value);
std::int64_t cxReadInt64(platform::TStream& stream);
void cxWriteInt64(platform::TStream& stream, std::int64_t value);
platform::Currency cxReadCurrency(platform::TStream& stream);
void cxWriteCurrency(platform::TStream& stream, platform::Currency value);
platform::TDateTime cxReadDateTime(platform::TStream& stream);
void cxWriteDateTime(platform::TStream& stream, platform::TDateTime value);
// The 80-bit form, rounded to the nearest double when read.
double cxReadExtended(platform::TStream& stream);
void cxWriteExtended(platform::TStream& stream, double value);
// A 32-bit byte count, then the text's bytes.
std::string cxReadAnsiString(platform::TStream& stream);
void cxWriteAnsiString(platform::TStream& stream, const std::string& value);
// A 32-bit count of UTF-16 units, then the units.
std::u16string cxReadWideString(platform::TStream& stream);
void cxWriteWideString(platform::TStream& stream, const std::u16string& value);

}  // namespace data
