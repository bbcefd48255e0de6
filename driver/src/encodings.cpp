// Texts, numbers, BCD digit strings, dates and times as register memory holds them.
#include "encodings.h"

#include "codepage_tables.h"

#include "platform/base/datetime.h"

#include <cmath>
#include <cfenv>

namespace vemtar9 {

namespace {

// Converts between the byte layouts of register memory and C++ strings, integers and doubles,
// keeping no state between calls. Text goes through ConvertByte one character at a time, where the
// mode picks a table or a plain copy. Both packed-digit writers share one nibble loop and differ
// only in the filler. The digit reader stops at a nibble above 9, so 0xF filler ends a number
// while zero filler reads back as extra digits.
bool ConvertByte(std::uint8_t c, std::uint8_t mode, std::uint8_t& out)
{
    switch (mode) {
    case TextCopy: out = c; return true;
    case TextTo866: out = Win1251ToCp866(c); return true;
    case TextFrom866: out = Cp866ToWin1251(c); return true;
    default: return false;
    }
}

void DigitsToBcd(const std::string& digits, std::uint8_t count, std::uint8_t* field,
                 std::uint8_t pad)
{
    for (int i = 0; i < count; ++i) {
        // Digits "123" with count 4 give 0x12 0x3F when the pad is 0xF; digits past count are
        // dropped.
        const std::uint8_t nibble =
            i < static_cast<int>(digits.size()) ? static_cast<std::uint8_t>(digits[i] - '0') & 0x0F : pad;
        std::uint8_t& byte = field[i / 2];
        // Each write keeps the other half of the byte, so an odd count leaves the last low nibble
        // as it was.
        if (i % 2 == 0)
            byte = static_cast<std::uint8_t>((byte & 0x0F) | nibble << 4);
        else
            byte = static_cast<std::uint8_t>((byte & 0xF0) | nibble);
    }
}

int BcdByte(std::uint8_t b) { return 10 * (b >> 4) + (b & 0x0F); }

}  // namespace

void StrToDeviceBytes(const std::string& text, std::uint8_t width, std::uint8_t mode,
                      std::uint8_t* field)
{
    for (int i = 0; i < width; ++i) {
        if (i < static_cast<int>(text.size())) {
            std::uint8_t out = 0;
            if (ConvertByte(static_cast<std::uint8_t>(text[i]), mode, out))
                field[i] = out;
        } else {
            field[i] = ' ';
        }
    }
}

std::string DeviceBytesToStr(const std::uint8_t* field, std::uint8_t width, std::uint8_t mode)
{
    std::string s(width, '\0');
    for (int i = 0; i < width; ++i) {
        // Preset to the raw byte because ConvertByte leaves it untouched for an unknown mode.
        std::uint8_t out = field[i];
        ConvertByte(field[i], mode, out);
        s[i] = static_cast<char>(out);
    }
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
    // trailing Cyrillic letters would be stripped as blanks.
    while (!s.empty() && static_cast<std::uint8_t>(s.back()) <= 0x20)
        s.pop_back();
    return s;
}

void IntToBytesBE(std::uint32_t value, std::uint8_t* out, int size)
{
    for (int i = size - 1; i >= 0; --i) {
        out[i] = static_cast<std::uint8_t>(value);
        value >>= 8;
    }
}

std::uint32_t BytesBEToInt(const std::uint8_t* in, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | in[i];
    return value;
}

void DigitsToBcdZeroPad(const std::string& digits, std::uint8_t count, std::uint8_t* field)
{
    DigitsToBcd(digits, count, field, 0x0);
}

void DigitsToBcdFPad(const std::string& digits, std::uint8_t count, std::uint8_t* field)
{
    DigitsToBcd(digits, count, field, 0xF);
}

std::string BcdToDigits(const std::uint8_t* field, std::uint8_t count)
{
    std::string digits;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t nibble = i % 2 == 0 ? field[i / 2] >> 4 : field[i / 2] & 0x0F;
        if (nibble > 9)
            break;
        digits += static_cast<char>('0' + nibble);
    }
    return digits;
}

double BcdToDate(const std::uint8_t* field)
{
    platform::TDateTime date = 0;
    // Bytes 0x31 0x12 0x24 give 31 December 2024.
    if (platform::TryEncodeDate(2000 + BcdByte(field[2]), BcdByte(field[1]), BcdByte(field[0]), date))
        return date;
    platform::TryEncodeDate(1, 1, 1, date);
    return date;
}

double BcdToTime(const std::uint8_t* field)
{
    platform::TDateTime time = 0;
    if (platform::TryEncodeTime(BcdByte(field[0]), BcdByte(field[1]), 0, 0, time))
        return time;
    return 0;
}

double RoundHalfEven(double value)
{
    // nearbyint follows the thread's current rounding mode, so that is set for the call and then
    // put back for the host: 2.5 gives 2, 3.5 gives 4.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(saved);
    return r;
}

}  // namespace vemtar9
