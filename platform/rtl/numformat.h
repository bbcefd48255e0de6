// Number formatting by pattern and in the platform's fixed styles: FormatFloat
// and FormatCurr with section formats ("positive;negative;zero"), FloatToStrF,
// currency text conversions and the printf-like Format of the platform.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/base/currency.h"
#include "platform/rtl/formatsettings.h"

namespace platform {

// Pattern letters: "0" digit, "#" optional digit, "." decimal point (the
// first one), "," thousand separators, "E+"/"E-" exponent, quoted text
// literal; other "." and "," are dropped, other characters copied. Up to
// three sections: positive; negative (without its own, "-" is put before
// the positive form); zero (also for values that round to zero). Rounding
// is half away from zero; doubles count 15 significant digits, currency
// values are exact. An empty pattern gives FloatToStr.
std::string FormatFloat(std::string_view format, double value);
std::string FormatFloat(std::string_view format, double value, const TFormatSettings& settings);
std::string FormatCurr(std::string_view format, Currency value);
std::string FormatCurr(std::string_view format, Currency value, const TFormatSettings& settings);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings);

// Currency <-> text: up to four decimals, the settings' decimal separator.
std::string CurrToStr(Currency value);
std::string CurrToStr(Currency value, const TFormatSettings& settings);
bool TryStrToCurr(std::string_view text, Currency& value);
bool TryStrToCurr(std::string_view text, Currency& value, const TFormatSettings& settings);
// Raises EConvertError.
Currency StrToCurr(std::string_view text);
// Rounds half away from zero to the nearest 1/10000; false out of range.
bool TryFloatToCurr(double value, Currency& out);
double CurrToFloat(Currency value);

// One argument of Format.
class FormatArg {
public:
    enum class Kind { Integer, Unsigned, Float, Text, Pointer };
    FormatArg(int v) : kind_(Kind::Integer), i_(v) {}
    FormatArg(long v) : kind_(Kind::Integer), i_(v) {}
    FormatArg(long long v) : kind_(Kind::Integer), i_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Unsigned), u_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::Unsigned), u_(v) {}
    FormatArg(unsigned long long v) : kind_(Kind::Unsigned), u_(v) {}
    FormatArg(double v) : kind_(Kind::Float), f_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), s_(v ? v : "") {}
    FormatArg(const std::string& v) : kind_(Kind::Text), s_(v) {}
    FormatArg(std::string_view v) : kind_(Kind::Text), s_(v) {}
    FormatArg(const void* v) : kind_(Kind::Pointer), p_(v) {}

    Kind kind() const { return kind_; }
    long long AsInteger() const { return kind_ == Kind::Unsigned ? static_cast<long long>(u_) : i_; }
    unsigned long long AsUnsigned() const { return kind_ == Kind::Unsigned ? u_ : static_cast<unsigned long long>(i_); }
    double AsFloat() const { return f_; }
    std::string_view AsText() const { return s_; }
    const void* AsPointer() const { return p_; }

private:
    Kind kind_;
    long long i_ = 0;
    unsigned long long u_ = 0;
    double f_ = 0;
    std::string_view s_;
    const void* p_ = nullptr;
};

// The platform's Format: "%" [index ":"] ["-"] [width] ["." precision] type,
// types d u x e f g n m s p, "*" taking width or precision from the
// arguments, "%%" for "%". A mismatch raises EConvertError ("Format 'x'
// invalid or incompatible with argument").
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
std::string Format(std::string_view format, std::initializer_list<FormatArg> args,
                   const TFormatSettings& settings);

}  // namespace platform
