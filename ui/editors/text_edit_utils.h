// Text helpers of the text editors: letter case by the locale's rules and
// the thousand separators of numeric texts.
#pragma once

#include <string>

#include "platform/forms/std_edit.h"

namespace editors {

// Upper- or lower-cases by the locale's rules; ecNormal keeps the text.
void cxApplyCharCase(std::string& text, platform::TEditCharCase charCase);
// The locale's thousand separators (removed first) put before every third
// digit of the integer part; blanks around the text and an exponent part
// are kept in place.
void cxInsertThousandSeparators(std::string& text);
void cxSplitExponent(std::string& text, std::string& exponent);
void cxRemoveThousandSeparators(std::string& text);
bool cxIsFloatTextIgnoringSeparators(const std::string& text);

}  // namespace editors
