// The data layer's small helpers.
#include "ui/data/values/data_utils.h"

#include <cmath>

#include "platform/rtl/formatsettings.h"
#include "platform/rtl/textcase.h"
#include "ui/foundation/core/text_helpers.h"

namespace data {

// Builds currency patterns, cuts date values into days, times and weeks, and matches or splits
// filter text. The overloads that take no settings or first day fetch the locale's and pass them
// to the full overload, so each rule is written once. Nothing is kept between calls; the list
// reader's place lives in the caller's position.
std::string cxCurrencyDisplayFormat() { return cxCurrencyDisplayFormat(platform::FormatSettings()); }

std::string cxCurrencyDisplayFormat(const platform::TFormatSettings& settings) {
    std::string number = ",0.";
    if (settings.CurrencyDecimals > 0) number.append(static_cast<std::size_t>(settings.CurrencyDecimals), '0');
    if (settings.CurrencyString.empty()) return number;
    std::string symbol;
    // Bare "," and "." are the pattern's own separators, so those in the symbol are quoted: "p."
    // becomes "p'.'".
    for (char c : settings.CurrencyString) {
        if (c == ',' || c == '.') {
            symbol += '\'';
            symbol += c;
            symbol += '\'';
        } else {
            symbol += c;
        }
    }
    switch (settings.CurrencyFormat) {
    case 0: return symbol + number;
    case 1: return number + symbol;
    case 2: return symbol + " " + number;
    case 3: return number + " " + symbol;
    default: return number;
    }
}

bool cxDateTimeInRange(platform::TDateTime value) {
    return std::isfinite(value) && value >= -693593.0 && value < 2958466.0;
}

platform::TDateTime cxDateOf(platform::TDateTime value) { return std::trunc(value); }

platform::TDateTime cxTimeOf(platform::TDateTime value) { return std::fabs(value - std::trunc(value)); }

platform::TDateTime cxStartOfWeek(platform::TDateTime value) {
    return cxStartOfWeek(value, foundation::FirstDayOfWeek());
}

platform::TDateTime cxStartOfWeek(platform::TDateTime value, int firstDayOfWeek) {
    const platform::TDateTime day = cxDateOf(value);
    if (!cxDateTimeInRange(day)) return day;
    const int d = platform::DayOfWeek(day) - 1;
    // Both branches step back 0 to 6 days. With Monday first (1), a Wednesday (3) goes back 2; a
    // Sunday (0) takes the second branch, -7 + 1, to the Monday six days before.
    return d >= firstDayOfWeek ? day - (d - firstDayOfWeek) : day - 7 + (firstDayOfWeek - d);
}

bool cxTextMatches(const std::string& text, const std::string& pattern, bool partial) {
    const std::string t = platform::AnsiUpperCase(text), p = platform::AnsiUpperCase(pattern);
    if (p.empty()) return t.empty();
    if (!partial) return t == p;
    return t.compare(0, p.size(), p) == 0;
}

std::string cxExtractListToken(const std::string& text, int& position) {
    if (position < 1) position = 1;
    const std::size_t start = static_cast<std::size_t>(position - 1);
    if (start >= text.size()) return {};
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    // One step turns the 0-based index into a 1-based position, the other passes the ";": in "a;b"
    // the position goes from 1 to 3. An empty token also returns empty, so the result alone does
    // not mark the end.
    position = static_cast<int>(end) + 2;
    return platform::Trim(std::string_view(text).substr(start, end - start));
}

}  // namespace data
