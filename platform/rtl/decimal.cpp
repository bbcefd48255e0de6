// Decimal digit strings and their rounding.
#include "platform/rtl/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>

namespace platform {

namespace {

void NormalizeDigits(DecimalNumber& d) {
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.exponent -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

void KeepDigits(DecimalNumber& d, int count) {
    if (count >= static_cast<int>(d.digits.size())) return;
    if (count < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    NormalizeDigits(d);
}

// Reads std::to_chars' scientific text ("d[.ddd]e+dd") into `digits`
// without trailing zeros and returns their count; value = 0.digits x
// 10^exponent.
int ReadScientific(const char* p, const char* end, char* digits, int& exponent) {
    int count = 0;
    digits[count++] = *p++;
    if (p < end && *p == '.')
        for (++p; p < end && *p != 'e'; ++p) digits[count++] = *p;
    ++p;
    const bool negative = p < end && *p == '-';
    int power = 0;
    for (++p; p < end; ++p) power = power * 10 + (*p - '0');
    exponent = (negative ? -power : power) + 1;
    while (count > 0 && digits[count - 1] == '0') --count;
    return count;
}

// The powers of ten a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A value with few decimals, as amounts, fares and distances are: a whole
// number n of 10^-k that reads back as the value lies nearer to it than
// half a unit in the last of 15 significant digits, so with no more than
// `precision` digits it is what rounding the value to `precision` digits
// gives. n and 10^k are exact doubles and their quotient is rounded once,
// as reading the text back rounds, so the test is exact.
bool FewDecimals(double magnitude, int precision, DoubleDigits& d) {
    const double limit = kExactPowers[precision];
    for (int k = 0; k < static_cast<int>(std::size(kExactPowers)); ++k) {
        const double scaled = magnitude * kExactPowers[k];
        if (scaled >= limit) return false;
        if (scaled < 0.5) continue;
        const auto n = static_cast<std::uint64_t>(scaled + 0.5);
        if (static_cast<double>(n) / kExactPowers[k] != magnitude) continue;
        char buffer[24];
        const int length = static_cast<int>(std::to_chars(buffer, buffer + sizeof buffer, n).ptr - buffer);
        int count = length;
        while (count > 0 && buffer[count - 1] == '0') --count;
        if (count > precision) return false;
        for (int i = 0; i < count; ++i) d.digits[i] = buffer[i];
        d.count = count;
        d.exponent = length - k;
        return true;
    }
    return false;
}

}  // namespace

void DecimalNumber::Normalize() { NormalizeDigits(*this); }

void DecimalNumber::RoundToDecimals(int decimals) { KeepDigits(*this, exponent + decimals); }

void DecimalNumber::RoundToSignificant(int count) { KeepDigits(*this, count); }

std::string DecimalNumber::IntegerDigits() const {
    if (exponent <= 0) return {};
    std::string out = digits.substr(0, static_cast<std::size_t>(std::min<int>(exponent, static_cast<int>(digits.size()))));
    out.append(static_cast<std::size_t>(std::max(0, exponent - static_cast<int>(digits.size()))), '0');
    return out;
}

std::string DecimalNumber::FractionDigits() const {
    if (static_cast<int>(digits.size()) <= exponent) return {};
    std::string out(static_cast<std::size_t>(std::max(0, -exponent)), '0');
    out += digits.substr(static_cast<std::size_t>(std::max(0, exponent)));
    return out;
}

DoubleDigits DigitsOfDouble(double value, int precision) {
    DoubleDigits d;
    const double magnitude = std::fabs(value);
    if (magnitude == 0 || !std::isfinite(magnitude) || precision < 1 || precision > 17) return d;
    char buffer[32];
    // The shortest digits that read back as a normal value lie nearer to it
    // than half a unit in the last of 15 significant digits: when they are
    // no more than `precision` (at most 15) digits, rounding the value to
    // `precision` digits gives them too, and they come cheaper. A subnormal
    // value's unit is too coarse for that.
    if (precision <= 15 && magnitude >= std::numeric_limits<double>::min()) {
        if (FewDecimals(magnitude, precision, d)) return d;
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
        if (error == std::errc{}) {
            const int count = ReadScientific(buffer, end, d.digits, d.exponent);
            if (count <= precision) {
                d.count = count;
                return d;
            }
            // Longer shortest digits round as the value does unless they end
            // in a tie ("5" just past `precision`): a rounding boundary
            // between them and the value would have been shorter digits, or
            // as short and nearer to the value.
            if (count != precision + 1 || d.digits[precision] != '5') {
                int kept = precision;
                if (d.digits[precision] >= '5') {
                    while (kept > 0 && d.digits[kept - 1] == '9') --kept;
                    if (kept == 0) {
                        d.digits[0] = '1';
                        kept = 1;
                        ++d.exponent;
                    } else {
                        ++d.digits[kept - 1];
                    }
                }
                while (kept > 0 && d.digits[kept - 1] == '0') --kept;
                d.count = kept;
                return d;
            }
        }
    }
    // The digits printf would round to, without printf's machinery.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision - 1);
    if (error == std::errc{}) d.count = ReadScientific(buffer, end, d.digits, d.exponent);
    return d;
}

DecimalNumber DecimalFromDouble(double value, int precision) {
    DecimalNumber d;
    d.negative = std::signbit(value) && value != 0;
    if (value == 0 || !std::isfinite(value)) return d;
    if (precision >= 1 && precision <= 17) {
        const DoubleDigits digits = DigitsOfDouble(value, precision);
        d.digits.assign(digits.digits, static_cast<std::size_t>(digits.count));
        d.exponent = digits.count > 0 ? digits.exponent : 0;
        return d;
    }
    // Past 17 digits a double's exact expansion goes on: the text holds
    // every digit asked for, its exponent and a sign.
    const int fraction = precision > 0 ? precision - 1 : 6;
    std::string text(static_cast<std::size_t>(fraction) + 16, '\0');
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                            std::chars_format::scientific, fraction);
    if (error != std::errc{}) return d;
    d.digits.resize(static_cast<std::size_t>(fraction) + 1);
    d.digits.resize(static_cast<std::size_t>(ReadScientific(text.data(), end, d.digits.data(), d.exponent)));
    NormalizeDigits(d);
    return d;
}

DecimalNumber DecimalFromCurrency(std::int64_t value) {
    DecimalNumber d;
    d.negative = value < 0;
    const std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0) return d;
    d.digits = std::to_string(magnitude);
    d.exponent = static_cast<int>(d.digits.size()) - 4;
    NormalizeDigits(d);
    return d;
}

}  // namespace platform
