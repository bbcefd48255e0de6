// Binary-coded decimals through the shared decimal digit strings.
#include "platform/rtl/bcd.h"

#include <cmath>
#include <cstdlib>

#include "platform/rtl/decimal.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/variant.h"

namespace platform {

namespace {

// Converts packed decimals to and from DecimalNumber, the form that text, doubles, currency and
// comparison all go through. ToDecimal unpacks the nibbles, FromDecimal packs them and refuses
// numbers that do not fit, and DecimalText writes plain digits with no minus sign on zero.
// StrToBcd, DoubleToBcd and VarToBcd turn a refusal into an exception.
DecimalNumber ToDecimal(const TBcd& b) {
    DecimalNumber d;
    d.negative = (b.SignSpecialPlaces & 0x80) != 0;
    const int places = b.SignSpecialPlaces & 0x3F;
    // Precision is a byte and could exceed the 64 digits that Fraction holds, so it is capped to
    // keep the loop inside the array.
    const int precision = std::min<int>(b.Precision, 64);
    for (int i = 0; i < precision; ++i) {
        const std::uint8_t byte = b.Fraction[i / 2];
        const int digit = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
        // A nibble above 9 is read as 9, so the string holds decimal digits only.
        d.digits += static_cast<char>('0' + std::min(digit, 9));
    }
    // The exponent is the count of digits before the point: digits 1250 with 2 places give 4 - 2 =
    // 2, that is 12.50.
    d.exponent = precision - places;
    d.Normalize();
    return d;
}

bool FromDecimal(DecimalNumber d, TBcd& out) {
    d.Normalize();
    TBcd b;
    // Zero takes the default record, one digit and no sign, so a negative zero loses its minus.
    if (d.IsZero()) {
        out = b;
        return true;
    }
    const std::string intDigits = d.IntegerDigits(), frac = d.FractionDigits();
    const std::string all = (intDigits.empty() ? "0" : intDigits) + frac;
    // A bare fraction gets a leading zero that counts towards the 64 digits: 0.05 is stored as
    // 005, Precision 3. The scale has six bits, hence at most 63 places.
    if (all.size() > 64 || frac.size() > 63) return false;
    b.Precision = static_cast<std::uint8_t>(all.size());
    b.SignSpecialPlaces = static_cast<std::uint8_t>((d.negative ? 0x80 : 0) | frac.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto digit = static_cast<std::uint8_t>(all[i] - '0');
        // Even positions fill the high nibble, so 12.5 becomes the bytes 0x12 0x50 with Precision
        // 3 and scale 1.
        b.Fraction[i / 2] |= i % 2 == 0 ? static_cast<std::uint8_t>(digit << 4) : digit;
    }
    out = b;
    return true;
}

std::string DecimalText(const DecimalNumber& d, char separator) {
    std::string intDigits = d.IntegerDigits();
    if (intDigits.empty()) intDigits = "0";
    const std::string frac = d.FractionDigits();
    return (d.negative && !d.IsZero() ? "-" : "") + intDigits + (frac.empty() ? "" : std::string(1, separator) + frac);
}

}  // namespace

bool TryStrToBcd(std::string_view text, TBcd& out) { return TryStrToBcd(text, out, FormatSettings()); }

bool TryStrToBcd(std::string_view text, TBcd& out, const TFormatSettings& settings) {
    std::size_t i = 0, end = text.size();
    while (i < end && text[i] == ' ') ++i;
    while (end > i && text[end - 1] == ' ') --end;
    DecimalNumber d;
    if (i < end && (text[i] == '-' || text[i] == '+')) d.negative = text[i++] == '-';
    int intCount = 0, count = 0;
    bool point = false;
    for (; i < end; ++i) {
        // A second separator falls through to the failure below.
        if (text[i] == settings.DecimalSeparator && !point) {
            point = true;
        } else if (text[i] >= '0' && text[i] <= '9') {
            d.digits += text[i];
            ++count;
            if (!point) ++intCount;
        } else {
            return false;
        }
    }
    // One digit on either side of the separator is enough; a lone sign or separator fails.
    if (count == 0) return false;
    d.exponent = intCount;
    return FromDecimal(d, out);
}

TBcd StrToBcd(std::string_view text) {
    TBcd b;
    if (!TryStrToBcd(text, b)) throw EConvertError("'" + std::string(text) + "' is not a valid BCD value");
    return b;
}

std::string BcdToStr(const TBcd& value) { return BcdToStr(value, FormatSettings()); }

std::string BcdToStr(const TBcd& value, const TFormatSettings& settings) {
    return DecimalText(ToDecimal(value), settings.DecimalSeparator);
}

int BcdCompare(const TBcd& a, const TBcd& b) {
    const DecimalNumber x = ToDecimal(a), y = ToDecimal(b);
    const int sx = x.IsZero() ? 0 : (x.negative ? -1 : 1), sy = y.IsZero() ? 0 : (y.negative ? -1 : 1);
    if (sx != sy) return sx < sy ? -1 : 1;
    if (sx == 0) return 0;
    int magnitude = 0;
    // Normalized numbers of the same sign differ in size first by exponent.
    if (x.exponent != y.exponent) {
        magnitude = x.exponent < y.exponent ? -1 : 1;
    } else {
        // With equal exponents the digits line up from the left, so string order is numeric order:
        // 12.5 against 13 compares "125" with "13" and is less.
        const int c = x.digits.compare(y.digits);
        magnitude = c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return sx < 0 ? -magnitude : magnitude;
}

double BcdToDouble(const TBcd& value) {
    return std::strtod(DecimalText(ToDecimal(value), '.').c_str(), nullptr);
}

TBcd DoubleToBcd(double value) {
    TBcd b;
    // NaN and infinities have no decimal digits, so they are refused before the conversion.
    if (!std::isfinite(value) || !FromDecimal(DecimalFromDouble(value), b))
        throw EConvertError("Invalid BCD value");
    return b;
}

bool BcdToCurr(const TBcd& value, Currency& out) {
    // The text below is written with a point, so the parser must expect one whatever the default
    // settings say.
    TFormatSettings dot = DefaultFormatSettings();
    dot.DecimalSeparator = '.';
    return TryStrToCurr(DecimalText(ToDecimal(value), '.'), out, dot);
}

TBcd CurrToBcd(Currency value) {
    TBcd b;
    FromDecimal(DecimalFromCurrency(value), b);
    return b;
}

Variant VarFMTBcdCreate(const TBcd& value) { return Variant::FromBcdText(DecimalText(ToDecimal(value), '.')); }

TBcd VarToBcd(const Variant& value) {
    TBcd b;
    if (!TryStrToBcd(value.AsType(varFMTBcd).ToString(), b)) throw EVariantTypeCastError("Invalid BCD value");
    return b;
}

}  // namespace platform
