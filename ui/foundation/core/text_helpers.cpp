// Text helpers of the library.
#include "ui/foundation/core/text_helpers.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/localeinfo.h"
#include "platform/rtl/variant.h"

namespace foundation {

namespace {
// Converts text between the forms the library meets: hexadecimal digits, narrow code pages,
// UTF-16, length-prefixed short strings and variants. Program text is UTF-8, so a conversion
// between another code page and UTF-16 goes through UTF-8 in two steps. The functions here keep no
// state between calls, and the lookup table for digits is built at compile time. A bad hexadecimal
// digit throws, while counts and length bytes that are too large are cut to the data.
constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr unsigned Utf8CodePage = 65001;

// -1 for a character that is not a hexadecimal digit; a table, as long
// texts (stored streams) are decoded a digit at a time.
constexpr std::array<signed char, 256> HexValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<signed char>(i);
    for (int i = 0; i < 6; ++i) values['A' + i] = values['a' + i] = static_cast<signed char>(10 + i);
    return values;
}();

// The cast matters where char is signed: a byte from 0x80 up would give a negative index.
int HexValue(char c) { return HexValues[static_cast<unsigned char>(c)]; }

// A negative count, -1 or any other, means the whole text.
std::size_t ClampedCount(int count, std::size_t length) {
    return count < 0 ? length : std::min(static_cast<std::size_t>(count), length);
}

// Whole UTF-8 characters of at most `limit` bytes.
std::size_t WholeCharacters(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    // text[end] is the first byte left out. While it is a continuation byte the cut falls inside a
    // character, so it moves back: for two-byte letters and limit 255 it ends at 254.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}
}  // namespace

std::string StringToHexText(const std::string& text) { return BytesToHexText(text.data(), text.size()); }

std::string BytesToHexText(const void* buffer, std::size_t count) {
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    std::string result;
    result.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        result += HexDigits[bytes[i] >> 4];
        result += HexDigits[bytes[i] & 0x0F];
    }
    return result;
}

std::string HexTextToString(std::string_view text) {
    std::string result(text.size() / 2, '\0');
    for (std::size_t i = 0; i < result.size(); ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            // The high digit is looked at first. For i = 1 a bad high digit gives position 3, a
            // bad low one 4.
            const std::size_t position = 2 * i + (high < 0 ? 1 : 2);
            throw platform::EConvertError("'" + std::string(text.substr(position - 1, 1)) +
                                          "' is not a hexadecimal digit at position " +
                                          std::to_string(position));
        }
        result[i] = static_cast<char>(high * 16 + low);
    }
    return result;
}

bool TestBitInArray(int bit, const std::uint32_t* words) {
    // Bit 95 is bit 31 of word 2. The range is not checked here: the caller's array must reach
    // word bit / 32.
    return ((words[bit / 32] >> (bit % 32)) & 1u) != 0;
}

unsigned CharsetToCodePage(int charset) {
    switch (charset) {
        case 128: return 932;
        case 129: case 130: return 949;
        case 134: return 936;
        case 136: return 950;
        case 161: return 1253;
        case 162: return 1254;
        case 177: return 1255;
        case 178: return 1256;
        case 186: return 1257;
        case 204: return 1251;
        case 222: return 874;
        case 238: return 1250;
        // The conversions below take 0 as UTF-8, so the bytes of an unlisted set are read as
        // program text.
        default: return 0;
    }
}

std::u16string AnsiToWideByCodePage(const std::string& text, unsigned codePage, int count) {
    const std::string_view bytes(text.data(), ClampedCount(count, text.size()));
    if (bytes.empty()) return {};
    if (codePage == Utf8CodePage || codePage == 0) return platform::Utf8ToUtf16(bytes);
    return platform::Utf8ToUtf16(platform::CodePageToUtf8(bytes, codePage));
}

std::string WideToAnsiByCodePage(const std::u16string& text, unsigned codePage, int count) {
    const std::u16string_view chars(text.data(), ClampedCount(count, text.size()));
    if (chars.empty()) return {};
    const std::string utf8 = platform::Utf16ToUtf8(chars);
    if (codePage == Utf8CodePage || codePage == 0) return utf8;
    std::string result;
    if (platform::Utf8ToCodePage(utf8, codePage, result)) return result;
    // Character by character, so that only what the page lacks is lost.
    result.clear();
    for (std::size_t i = 0; i < chars.size();) {
        // A surrogate pair is taken whole, so a character the page lacks costs one question mark
        // and not two.
        std::size_t n = (chars[i] >= 0xD800 && chars[i] < 0xDC00 && i + 1 < chars.size()) ? 2 : 1;
        std::string one;
        if (platform::Utf8ToCodePage(platform::Utf16ToUtf8(chars.substr(i, n)), codePage, one))
            result += one;
        else
            result += '?';
        i += n;
    }
    return result;
}

std::string AnsiToShortString(const std::string& text) {
    const std::size_t length = WholeCharacters(text, 255);
    std::string result(1, static_cast<char>(length));
    result.append(text, 0, length);
    return result;
}

std::string ShortStringToAnsi(const std::string& shortString) {
    if (shortString.empty()) return {};
    // Read as unsigned, since lengths from 128 up may be negative as char, and cut to the bytes
    // present: 9 with two bytes following gives 2.
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(shortString[0]),
                                                     shortString.size() - 1);
    return shortString.substr(1, length);
}

std::string VariantBytesToString(const platform::Variant& value) {
    if (value.IsArray()) {
        std::string result;
        // Both bounds are included and the low one need not be 0. Each element keeps its low byte,
        // so 256 gives 0.
        for (int i = value.ArrayLowBound(); i <= value.ArrayHighBound(); ++i)
            result += static_cast<char>(value.Element(i).ToInteger() & 0xFF);
        return result;
    }
    return platform::VarToStr(value);
}

std::string VariantToByteString(const platform::Variant& value) { return VariantBytesToString(value); }

std::u16string VariantToWideText(const platform::Variant& value) {
    if (value.IsStr()) return value.ToWideString();
    return platform::Utf8ToUtf16(VariantBytesToString(value));
}

bool IsStringOrByteArray(const platform::Variant& value) { return value.IsStr() || value.ArrayDimCount() == 1; }

void ZeroFill(void* buffer, std::size_t count) {
    // With a count of 0 the pointer may be null, which memset itself does not allow.
    if (count) std::memset(buffer, 0, count);
}

void CopyBytes(void* destination, const void* source, std::size_t count) {
    // memmove, so the two ranges may overlap.
    if (count) std::memmove(destination, source, count);
}

void SwapInts(int& a, int& b) { std::swap(a, b); }

// The first argument is ignored, and an empty value counts as missing.
std::string LocaleInfoString(unsigned, unsigned type, const std::string& defaultValue) {
    const std::string value = platform::GetLocaleInfoText(type);
    return value.empty() ? defaultValue : value;
}

int FirstDayOfWeek() {
    const std::string text = LocaleInfoString(0, platform::LOCALE_IFIRSTDAYOFWEEK, "0");
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
    }
    // The locale counts from Monday = 0 and the result from Sunday = 0: 0 gives 1, and 6, Sunday,
    // gives 7, which wraps to 0.
    return n + 1 > 6 ? 0 : n + 1;
}

}  // namespace foundation
