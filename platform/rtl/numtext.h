// Numbers to text and back as the platform writes and reads them: integers
// (decimal, "$"/"0x" hexadecimal) and floats with the locale's decimal
// separator and fifteen significant digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/formatsettings.h"

namespace platform {

std::string IntToStr(std::int64_t value);
// Upper-case hexadecimal, zero-padded to at least `digits` digits.
std::string IntToHex(std::uint64_t value, int digits);

// Leading blanks, a sign, and "$", "0x" or "0X" for hexadecimal are allowed;
// anything else, or a value out of range, fails (raises EConvertError).
bool TryStrToInt(std::string_view text, int& value);
bool TryStrToInt64(std::string_view text, std::int64_t& value);
int StrToInt(std::string_view text);
std::int64_t StrToInt64(std::string_view text);
int StrToIntDef(std::string_view text, int defaultValue);
std::int64_t StrToInt64Def(std::string_view text, std::int64_t defaultValue);

// The platform's true and false words ("True", "False"); without them
// "-1" and "0".
std::string BoolToStr(bool value, bool useBoolStrs = false);
// "True"/"False" in any case, or a number (0 is false).
bool TryStrToBool(std::string_view text, bool& value);
// Raises EConvertError ("'x' is not a valid boolean value").
bool StrToBool(std::string_view text);

// General format, 15 significant digits, scientific notation outside the
// fixed range: 0.1 -> "0,1", 1e20 -> "1E20", 1e-5 -> "1E-5".
std::string FloatToStr(double value);
std::string FloatToStr(double value, const TFormatSettings& settings);

// Blanks around the number, a sign, digits with the settings' decimal
// separator, and an exponent are allowed. A value too large fails; one too
// small becomes 0.
bool TryStrToFloat(std::string_view text, double& value);
bool TryStrToFloat(std::string_view text, double& value, const TFormatSettings& settings);
double StrToFloat(std::string_view text);
double StrToFloat(std::string_view text, const TFormatSettings& settings);
double StrToFloatDef(std::string_view text, double defaultValue);

}  // namespace platform
