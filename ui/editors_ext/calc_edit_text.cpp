// The calc edit's number texts.
#include "ui/editors_ext/calc_edit_text.h"

#include <algorithm>
#include <cmath>

#include "platform/base/codepage.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numformat.h"
#include "platform/rtl/numtext.h"
#include "platform/rtl/textcase.h"
#include "ui/editors/text_edit_utils.h"
#include "ui/foundation/controls/control_utils.h"

namespace editors {

using namespace platform;

// Turns a double into the text an edit shows and reads such text back. Formatting picks the
// exponent or the general form, then trims the mantissa or groups the thousands, not both. Of the
// two readers, one bounds the magnitude and the other maps blank text to Null. The typing check
// builds the text as it would stand after the key and hands it to the bounded reader.
void cxTrimExponentMantissa(std::string& text) {
    // Without a separator the trailing zeros belong to the whole part, and dropping them would
    // turn 10 into 1.
    if (text.find(FormatSettings().DecimalSeparator) == std::string::npos) return;
    std::string exponent;
    cxSplitExponent(text, exponent);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // Thus "1.500E+003" ends as "1.5E+003" and "2.000E+003" as "2E+003".
    if (!text.empty() && text.back() == FormatSettings().DecimalSeparator) text.pop_back();
    text += exponent;
}

std::string cxCalcValueToText(double value, int precision, bool scientific, bool useThousandSeparator) {
    if (precision <= 0) precision = 15;
    std::string text =
        FloatToStrF(value, scientific ? TFloatFormat::ffExponent : TFloatFormat::ffGeneral, precision, 0);
    if (scientific)
        cxTrimExponentMantissa(text);
    else if (useThousandSeparator)
        cxInsertThousandSeparators(text);
    return text;
}

bool cxCalcTextToFloat(const std::string& text, double& value) {
    std::string plain = text;
    cxRemoveThousandSeparators(plain);
    double number = 0;
    if (!TryStrToFloat(plain, number)) return false;
    const double magnitude = std::fabs(number);
    // On failure the caller's value stays as it was.
    if (number != 0 && (magnitude < 5.0E-324 || magnitude > 1.7E308)) return false;
    value = number;
    return true;
}

bool cxCalcParseEditText(const std::string& text, bool scientific, bool useThousandSeparator, Variant& value) {
    std::string plain = text;
    if (!scientific && useThousandSeparator) cxRemoveThousandSeparators(plain);
    plain = Trim(plain);
    value = Variant::Null();
    if (plain.empty()) return true;
    double number = 0;
    if (!TryStrToFloat(plain, number)) return false;
    value = Variant(number);
    return true;
}

bool cxCalcIsValidChar(const std::string& text, int selStart, int selLength, char16_t ch) {
    if (!foundation::IsNumberInputChar(ch, 2, static_cast<char16_t>(FormatSettings().DecimalSeparator))) return false;
    const std::u16string wide = Utf8ToUtf16(text);
    // Clamping keeps a stale selection inside the text. Typing 7 over one character at 2 in "12.5"
    // tests "1275".
    const auto start = std::min(static_cast<std::size_t>(std::max(0, selStart)), wide.size());
    const auto end = std::min(start + static_cast<std::size_t>(std::max(0, selLength)), wide.size());
    const std::u16string rest = wide.substr(0, start) + wide.substr(end);
    // A lone minus does not parse yet, so it is accepted before the number test.
    if (ch == u'-' && rest.empty()) return true;
    const std::u16string candidate = wide.substr(0, start) + ch + wide.substr(end);
    double value = 0;
    return cxCalcTextToFloat(Utf16ToUtf8(candidate), value);
}

}  // namespace editors
