// Integer and float text conversions.
#include "platform/rtl/numtext.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

#include "platform/rtl/decimal.h"
#include "platform/rtl/exceptions.h"

namespace platform {

namespace {

// Converts integers, booleans and doubles to text and back. The Try functions do the parsing and
// report failure through their result, leaving the caller's variable untouched; the raising and
// defaulting forms wrap them. Both integer widths share one bounded parser, and boolean text that
// is neither word falls through to the float reader. Float conversions called without settings
// take them from FormatSettings, and the final text-to-double step runs strtod under a fixed C
// locale.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Consumes blanks, one sign, an optional prefix and then digits up to the end, so a trailing blank
// fails as a non-digit. The hexadecimal limit is derived from max, which therefore has to be the
// largest value of a signed type.
bool ParseInteger(std::string_view text, std::int64_t min, std::int64_t max,
                  std::int64_t& value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Nothing left after the sign or prefix means no digits: "", "-", "$" and "0x" all fail here.
    if (i == text.size()) return false;
    // Hexadecimal text is a bit pattern: "$FFFFFFFF" is -1 for a 32-bit value.
    std::uint64_t limit = base == 16 ? (max == std::numeric_limits<std::int64_t>::max()
                                            ? std::numeric_limits<std::uint64_t>::max()
                                            : std::uint64_t(max) * 2 + 1)
                                     : std::uint64_t(max) + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        int d = base == 16 ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0) return false;
        // Tests before multiplying, so magnitude never passes limit. For int, limit is 2147483647:
        // after 214748364 a 7 gives (limit - 7) / 10 = 214748364 and passes, while an 8 gives
        // 214748363 and fails.
        if (magnitude > (limit - d) / base) return false;
        magnitude = magnitude * base + d;
    }
    std::int64_t result;
    if (base == 16) {
        // At 64 bits the cast alone reinterprets the bit pattern; the subtraction used for
        // narrower types would overflow, because max + 1 does not fit.
        if (max == std::numeric_limits<std::int64_t>::max())
            result = static_cast<std::int64_t>(magnitude);
        else
            result = magnitude > std::uint64_t(max) ? static_cast<std::int64_t>(magnitude) - 2 * (max + 1)
                                                    : static_cast<std::int64_t>(magnitude);
        // The sign applies after the bit pattern is read, so for int "-$FFFFFFFF" is -(-1) = 1.
        if (negative) result = -result;
    } else {
        // Negating while still unsigned lets the magnitude 2^63 become the smallest 64-bit value
        // without signed overflow.
        result = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    }
    // Still needed after the limit check: for int, "-$80000000" reads as -2147483648 and negates
    // to 2147483648, which is above max.
    if (result < min || result > max) return false;
    value = result;
    return true;
}

// Created once on first use and kept for the life of the process, so parsing does not depend on
// the locale the program has set.
locale_t CLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

[[noreturn]] void ThrowNotFloat(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

}  // namespace

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::string IntToHex(std::uint64_t value, int digits) {
    char buffer[32];
    // The width is clamped to 0..16 because printf takes a negative one as left alignment and 64
    // bits need at most 16 digits. It is a minimum only: 0x1234 with digits 2 still gives "1234".
    std::snprintf(buffer, sizeof buffer, "%0*llX", digits < 0 ? 0 : (digits > 16 ? 16 : digits),
                  static_cast<unsigned long long>(value));
    return buffer;
}

// Parses into 64 bits with int's bounds, so the narrowing cast can't lose anything.
bool TryStrToInt(std::string_view text, int& value) {
    std::int64_t v;
    if (!ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
        return false;
    value = static_cast<int>(v);
    return true;
}

bool TryStrToInt64(std::string_view text, std::int64_t& value) {
    return ParseInteger(text, std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max(), value);
}

int StrToInt(std::string_view text) {
    int v;
    if (!TryStrToInt(text, v))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

std::int64_t StrToInt64(std::string_view text) {
    std::int64_t v;
    if (!TryStrToInt64(text, v))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

int StrToIntDef(std::string_view text, int defaultValue) {
    int v;
    return TryStrToInt(text, v) ? v : defaultValue;
}

std::int64_t StrToInt64Def(std::string_view text, std::int64_t defaultValue) {
    std::int64_t v;
    return TryStrToInt64(text, v) ? v : defaultValue;
}

// Both forms read back through TryStrToBool: the words by name, "-1" as a nonzero number.
std::string BoolToStr(bool value, bool useBoolStrs) {
    if (useBoolStrs) return value ? "True" : "False";
    return value ? "-1" : "0";
}

bool TryStrToBool(std::string_view text, bool& value) {
    std::string_view t = text;
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    auto same = [&](std::string_view word) {
        if (t.size() != word.size()) return false;
        // Setting bit 0x20 turns an ASCII capital into its small letter, 'T' (0x54) into 't'
        // (0x74), so case is ignored without consulting a locale.
        for (std::size_t i = 0; i < t.size(); ++i)
            if ((t[i] | 0x20) != (word[i] | 0x20)) return false;
        return true;
    };
    if (same("true")) {
        value = true;
        return true;
    }
    if (same("false")) {
        value = false;
        return true;
    }
    double number;
    if (!TryStrToFloat(t, number)) return false;
    value = number != 0;
    return true;
}

bool StrToBool(std::string_view text) {
    bool value;
    if (!TryStrToBool(text, value)) throw EConvertError("'" + std::string(text) + "' is not a valid boolean value");
    return value;
}

std::string FloatToStr(double value) { return FloatToStr(value, FormatSettings()); }

std::string FloatToStr(double value, const TFormatSettings& settings) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Also catches negative zero, which would otherwise get a sign.
    if (value == 0) return "0";
    // Fifteen significant digits, rounded as printf rounds them; value =
    // 0.digits * 10^exponent. The text is at most a sign, 15 digits, 3 zeros
    // and a separator, or an exponent of 4 characters.
    const DoubleDigits decimal = DigitsOfDouble(value, 15);
    const char* digits = decimal.digits;
    const int count = decimal.count;
    const int exponent = decimal.exponent;
    char text[32];
    char* out = text;
    if (value < 0) *out++ = '-';
    auto put = [&](const char* from, int n) {
        for (int i = 0; i < n; ++i) *out++ = from[i];
    };
    auto zeros = [&](int n) {
        for (int i = 0; i < n; ++i) *out++ = '0';
    };
    // With value = 0.digits * 10^exponent, fixed notation covers 0.0001 (exponent -3) up to just
    // below 1e15 (exponent 15); 1e15 itself has exponent 16 and becomes "1E15".
    if (exponent > 15 || exponent < -3) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = settings.DecimalSeparator;
            put(digits + 1, count - 1);
        }
        *out++ = 'E';
        // One less than exponent, because the separator now stands after the first digit. to_chars
        // writes a minus but no plus.
        out = std::to_chars(out, text + sizeof text, exponent - 1).ptr;
    } else if (exponent <= 0) {
        *out++ = '0';
        *out++ = settings.DecimalSeparator;
        // Digits "5" with exponent -2 give "0", the separator, "00" and "5", that is 0.005.
        zeros(-exponent);
        put(digits, count);
    } else if (count <= exponent) {
        // Whole numbers are padded back to their size: digits "12" with exponent 4 give "1200".
        put(digits, count);
        zeros(exponent - count);
    } else {
        // The separator falls inside the digits: "12345" with exponent 4 splits into "1234" and
        // "5".
        put(digits, exponent);
        *out++ = settings.DecimalSeparator;
        put(digits + exponent, count - exponent);
    }
    return std::string(text, out);
}

bool TryStrToFloat(std::string_view text, double& value) {
    return TryStrToFloat(text, value, FormatSettings());
}

// Checks the grammar by hand while copying into plain, with the separator replaced by the '.' that
// strtod expects in the C locale. Words such as "INF", which strtod would take, therefore fail,
// and thousand separators are not accepted.
bool TryStrToFloat(std::string_view text, double& value, const TFormatSettings& settings) {
    std::size_t i = 0, end = text.size();
    while (i < end && IsBlank(text[i])) ++i;
    while (end > i && IsBlank(text[end - 1])) --end;
    std::string plain;
    if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    int mantissaDigits = 0;
    while (i < end && text[i] >= '0' && text[i] <= '9') {
        plain += text[i++];
        ++mantissaDigits;
    }
    if (i < end && text[i] == settings.DecimalSeparator) {
        plain += '.';
        ++i;
        while (i < end && text[i] >= '0' && text[i] <= '9') {
            plain += text[i++];
            ++mantissaDigits;
        }
    }
    // Digits on both sides of the separator count together, so ",5" and "5," pass with a comma
    // separator, but a lone separator or sign does not.
    if (mantissaDigits == 0) return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        int exponentDigits = 0;
        while (i < end && text[i] >= '0' && text[i] <= '9') {
            plain += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0) return false;
    }
    if (i != end) return false;
    errno = 0;
    double v = strtod_l(plain.c_str(), nullptr, CLocale());
    // ERANGE is also set for results that are too small, so only an infinite result counts as
    // failure.
    if (errno == ERANGE && std::isinf(v)) return false;
    value = v;
    return true;
}

double StrToFloat(std::string_view text) { return StrToFloat(text, FormatSettings()); }

double StrToFloat(std::string_view text, const TFormatSettings& settings) {
    double v;
    if (!TryStrToFloat(text, v, settings)) ThrowNotFloat(text);
    return v;
}

// Uses the default settings; the fallback is returned unchanged for any text that does not parse.
double StrToFloatDef(std::string_view text, double defaultValue) {
    double v;
    return TryStrToFloat(text, v) ? v : defaultValue;
}

}  // namespace platform
