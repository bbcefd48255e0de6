// The calc edit's number texts: a value shown in the general or exponent
// format with the edit's precision, grouped or trimmed; a text read back as
// a value; and the check of a typed character.
#pragma once

#include <string>

#include "platform/rtl/variant.h"

namespace editors {

// Only for a text with the decimal separator: trailing zeros of the
// mantissa, then a trailing separator, go; the exponent part stays.
void cxTrimExponentMantissa(std::string& text);
// `precision` significant digits (15 for 0); thousand separators when asked
// and not scientific.
std::string cxCalcValueToText(double value, int precision, bool scientific, bool useThousandSeparator);
// Thousand separators removed; the number must be 0 or from 5.0E-324 to
// 1.7E308 in magnitude.
bool cxCalcTextToFloat(const std::string& text, double& value);
// Blank gives Null and success; a number gives the float; anything else
// Null and failure. Thousand separators go first when used.
bool cxCalcParseEditText(const std::string& text, bool scientific, bool useThousandSeparator,
                         platform::Variant& value);
// Whether typing `ch` over the selection (in characters) of `text` keeps a
// number: a "-" into an otherwise empty text, or a text that reads as one.
bool cxCalcIsValidChar(const std::string& text, int selStart, int selLength, char16_t ch);

}  // namespace editors
