// Letter case and thousand separators of the text editors' texts.
#include "ui/editors/text_edit_utils.h"

#include "platform/rtl/formatsettings.h"
#include "platform/rtl/numtext.h"
#include "platform/rtl/textcase.h"
#include "ui/editors/paint_utils.h"

namespace editors {

using namespace platform;

void cxApplyCharCase(std::string& text, TEditCharCase charCase) {
    if (charCase == ecUpperCase)
        text = AnsiUpperCase(text);
    else if (charCase == ecLowerCase)
        text = AnsiLowerCase(text);
}

void cxSplitExponent(std::string& text, std::string& exponent) {
    // The split is at the first E of either case and the mark goes with the exponent, so "1.5E+10"
    // becomes "1.5" and "E+10" and joining the two gives the old text back.
    const std::size_t at = text.find_first_of("Ee");
    if (at == std::string::npos) {
        exponent.clear();
        return;
    }
    exponent = text.substr(at);
    text.erase(at);
}

void cxRemoveThousandSeparators(std::string& text) {
    const std::string& separator = FormatSettings().ThousandSeparator;
    // An empty separator is found at each position and erases nothing, so the loop below would
    // never end.
    if (separator.empty()) return;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at))
        text.erase(at, separator.size());
}

void cxInsertThousandSeparators(std::string& text) {
    std::size_t first = 0;
    while (first < text.size() && cxIsBlankChar(text[first])) ++first;
    std::size_t last = text.size();
    while (last > first && cxIsBlankChar(text[last - 1])) --last;
    const std::string leading = text.substr(0, first), trailing = text.substr(last);
    std::string body = text.substr(first, last - first);
    std::string exponent;
    cxSplitExponent(body, exponent);
    // Old separators go first: the grouping scan stops at the first character that is no digit,
    // and "1,234" would otherwise be grouped only from its last comma.
    cxRemoveThousandSeparators(body);
    const std::string& separator = FormatSettings().ThousandSeparator;
    if (!separator.empty()) {
        const std::size_t decimal = body.find(FormatSettings().DecimalSeparator);
        std::size_t end = decimal == std::string::npos ? body.size() : decimal;
        int digits = 0;
        // Working from the right keeps the positions still to be visited valid after an insert.
        // "1234567" becomes "1234,567" at i = 4, then "1,234,567" at i = 1. "-123456" gets only
        // one separator, since the sign before the sixth digit is no digit.
        for (std::size_t i = end; i-- > 0 && cxCharIsDigit(body[i]);) {
            if (++digits % 3 == 0 && i > 0 && cxCharIsDigit(body[i - 1])) body.insert(i, separator);
        }
    }
    text = leading + body + exponent + trailing;
}

bool cxIsFloatTextIgnoringSeparators(const std::string& text) {
    std::string plain = text;
    cxRemoveThousandSeparators(plain);
    double value = 0;
    return !plain.empty() && TryStrToFloat(plain, value);
}

}  // namespace editors
