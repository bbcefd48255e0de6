// Decimal digit strings and their rounding.
#include "platform/rtl/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

DecimalNumber DecimalFromDouble(double value, int precision) {
    DecimalNumber d;
    d.negative = std::signbit(value) && value != 0;
    if (value == 0 || !std::isfinite(value)) return d;
    char buffer[64];
    // The shortest digits that read back as a normal value lie nearer to it
    // than half a unit in the last of 15 significant digits: when they are
    // no more than `precision` (at most 15) digits, rounding the value to
    // `precision` digits gives them too, and they come cheaper. A subnormal
    // value's unit is too coarse for that.
    if (precision >= 1 && precision <= 15 && std::fabs(value) >= std::numeric_limits<double>::min()) {
        const auto [end, error] =
            std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value), std::chars_format::scientific);
        if (error == std::errc{}) {
            *end = 0;
            std::string digits;
            const char* p = buffer;
            for (; *p && *p != 'e'; ++p)
                if (*p >= '0' && *p <= '9') digits += *p;
            if (static_cast<int>(digits.size()) <= precision) {
                d.digits = std::move(digits);
                d.exponent = std::atoi(p + 1) + 1;
                NormalizeDigits(d);
                return d;
            }
        }
    }
    // The digits printf would round to, without printf's machinery.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value),
                                            std::chars_format::scientific, precision > 0 ? precision - 1 : 6);
    if (error == std::errc{})
        *end = 0;
    else
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    d.exponent = std::atoi(p + 1) + 1;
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
