// What the format controller derives from parsed formats and the format
// settings: edit masks in the platform's mask language and as regular
// expressions, display formats for masked input, the currency display
// format and the date edit format.
#pragma once

#include <string>

namespace platform {
struct TFormatSettings;
}

namespace data {

struct TcxDateTimeFormatInfo;

enum TcxMaskMode { mmDate, mmTime, mmDateTime };

// Empty for an empty info.
std::string cxStandardMask(const TcxDateTimeFormatInfo& info, TcxMaskMode mode,
                           const platform::TFormatSettings& settings);
// The date or the time part of a regular-expression mask; items of the other
// part are left out.
std::string cxRegExprDateMask(const TcxDateTimeFormatInfo& info, const platform::TFormatSettings& settings);
std::string cxRegExprTimeMask(const TcxDateTimeFormatInfo& info, const platform::TFormatSettings& settings);
std::string cxMaskedDisplayFormat(const TcxDateTimeFormatInfo& info);

// "positive;negative" by the settings' currency string, orders and decimals.
std::string cxCurrencyFormat(const platform::TFormatSettings& settings);
// The short date format with each lone "d" and "M" doubled.
std::string cxDateEditFormat(const std::string& shortDateFormat);

}  // namespace data
