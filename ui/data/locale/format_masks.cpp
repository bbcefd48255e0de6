// Edit masks, masked display formats, the currency format and the date edit
// format.
#include "ui/data/locale/format_masks.h"

#include <algorithm>

#include "platform/rtl/formatsettings.h"
#include "ui/data/locale/date_time_format.h"
#include "ui/foundation/core/class_utils.h"

namespace data {

namespace {

// A separator character of the platform as regular-expression text.
std::string RegExprSeparator(char separator) {
    // A space stands in apostrophes, any other separator behind a backslash, so that '.' becomes
    // \. and matches a real point instead of any character.
    if (separator == ' ') return "' '";
    return std::string("\\") + separator;
}

// Literal text between apostrophes; an apostrophe of the text itself stands
// outside them as `apostrophe`, so that no empty quoted run is made.
std::string QuotedAround(const std::string& text, const char* apostrophe) {
    // The loop below would give nothing for empty text; this keeps an explicit empty literal.
    if (text.empty()) return "''";
    std::string quoted;
    std::size_t start = 0;
    // The bound includes text.size(), so text ending in an apostrophe gets one last pass that adds
    // nothing. With \' as the apostrophe, o'c gives 'o', then \', then 'c'.
    while (start <= text.size()) {
        // min turns npos into the end of the text, which makes the last run look like the others.
        const std::size_t stop = std::min(text.find('\'', start), text.size());
        if (stop > start) quoted += "'" + text.substr(start, stop - start) + "'";
        if (stop < text.size()) quoted += apostrophe;
        start = stop + 1;
    }
    return quoted;
}

// In a regular-expression mask a backslash escapes it; a display format has
// no escape, but takes it between double quotes.
std::string Quoted(const std::string& text) { return QuotedAround(text, "\\'"); }
std::string DisplayQuoted(const std::string& text) { return QuotedAround(text, "\"'\""); }

// Changes ASCII letters alone, so the bytes of multi-byte characters pass through intact.
std::string LowerCaseAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

// Translates the items one by one; mmDate and mmDateTime give the same mask, and mmTime differs in
// prefix, digit codes and tail. Day, month and four-digit year with date separators give
// !99/99/9999;1; with a space as the last character.
std::string cxStandardMask(const TcxDateTimeFormatInfo& info, TcxMaskMode mode,
                           const platform::TFormatSettings& settings) {
    if (info.Items.empty()) return {};
    const bool time = mode == mmTime;
    std::string mask = time ? "" : "!";
    for (const auto& item : info.Items) {
        switch (item.Kind) {
        case dtikString:
            // Steps by whole characters, so a multi-byte character gets one backslash in front and
            // is not split. The loop advances only if CharByteLength returns at least 1.
            for (std::size_t i = 0; i < item.Data.size();) {
                const auto n = static_cast<std::size_t>(foundation::CharByteLength(item.Data, i));
                mask += '\\';
                mask.append(item.Data, i, n);
                i += n;
            }
            break;
        case dtikYear: mask += item.Data == "YY" ? "99" : "9999"; break;
        case dtikMonth:
        // Month and day share this rule: more than two letters in the item means a name, masked as
        // three letters.
        case dtikDay: mask += item.Data.size() > 2 ? "lll" : "99"; break;
        case dtikHour:
        case dtikMin:
        case dtikSec: mask += time ? "00" : "99"; break;
        case dtikTimeSuffix:
            switch (cxTimeSuffixKind(item)) {
            case tskAP: mask += "c"; break;
            case tskAMPM: mask += "cc"; break;
            default:
                // Room for the longer of the two strings, so that either can be typed; two empty
                // strings add nothing.
                mask += std::string(static_cast<std::size_t>(std::max(cxTextLength(settings.TimeAMString),
                                                                      cxTextLength(settings.TimePMString))),
                                    'c');
                break;
            }
            break;
        // The separators go in as the mask language's own '/' and ':', not as the characters in
        // settings, which the regular-expression masks use.
        case dtikDateSeparator: mask += '/'; break;
        case dtikTimeSeparator: mask += ':'; break;
        case dtikMSec: break;
        }
    }
    mask += time ? ";1;0" : ";1; ";
    return mask;
}

std::string cxRegExprDateMask(const TcxDateTimeFormatInfo& info, const platform::TFormatSettings& settings) {
    std::string mask;
    for (const auto& item : info.Items) {
        switch (item.Kind) {
        case dtikString: mask += Quoted(item.Data); break;
        case dtikYear: mask += item.Data == "YY" ? "\\d\\d" : "\\d\\d\\d\\d"; break;
        case dtikMonth: {
            // Four letters choose the long names. Any other length, even a numeric month, takes
            // the short ones, so a month can be typed as a number or a name.
            const auto& names = item.Data.size() == 4 ? settings.LongMonthNames : settings.ShortMonthNames;
            mask += "((0?[1-9]|1[012])|(";
            // The bar goes before all names but the first, giving
            // ((0?[1-9]|1[012])|('Jan'|'Feb'...)) for English short names.
            for (std::size_t m = 0; m < names.size(); ++m) mask += (m ? "|" : "") + Quoted(names[m]);
            mask += "))";
            break;
        }
        // The first branch takes 1 to 29 except 10 and 20, the second 10, 20 and 30. 0 and 00
        // match nothing, and the length of the month is not checked.
        case dtikDay: mask += "([012]?[1-9]|[123]0|31)"; break;
        case dtikDateSeparator: mask += RegExprSeparator(settings.DateSeparator); break;
        default: break;
        }
    }
    return mask;
}

std::string cxRegExprTimeMask(const TcxDateTimeFormatInfo& info, const platform::TFormatSettings& settings) {
    std::string mask;
    for (const auto& item : info.Items) {
        switch (item.Kind) {
        case dtikString: mask += Quoted(item.Data); break;
        // Item text starting with 12 marks the 12-hour clock, 1 to 12; otherwise hours run from 0
        // to 23. A leading zero is optional in both.
        case dtikHour: mask += item.Data.rfind("12", 0) == 0 ? "(0?[1-9]|1[012])" : "([01]?\\d|2[0-3])"; break;
        case dtikMin:
        case dtikSec: mask += "[0-5]?\\d"; break;
        case dtikTimeSuffix:
            switch (cxTimeSuffixKind(item)) {
            case tskAP: mask += "(A|P)?"; break;
            case tskAMPM: mask += "(AM|PM)?"; break;
            default: {
                const std::string& am = settings.TimeAMString;
                const std::string& pm = settings.TimePMString;
                // The group is optional, so a time without suffix still matches. An empty string
                // is left out of the choice, and with both empty no group is written.
                if (!am.empty() && !pm.empty()) mask += "(" + Quoted(am) + "|" + Quoted(pm) + ")?";
                else if (!am.empty()) mask += "(" + Quoted(am) + ")?";
                else if (!pm.empty()) mask += "(" + Quoted(pm) + ")?";
                break;
            }
            }
            break;
        case dtikTimeSeparator: mask += RegExprSeparator(settings.TimeSeparator); break;
        default: break;
        }
    }
    return mask;
}

// Widens short fields to match the fixed places of the edit mask: d/M/yyyy gives dd/mm/yyyy.
// Minutes are written nn because mm is the month.
std::string cxMaskedDisplayFormat(const TcxDateTimeFormatInfo& info) {
    std::string format;
    for (const auto& item : info.Items) {
        switch (item.Kind) {
        case dtikString: format += DisplayQuoted(item.Data); break;
        case dtikYear:
        case dtikTimeSuffix: format += LowerCaseAscii(item.Data); break;
        case dtikMonth: format += item.Data.size() > 2 ? "mmm" : "mm"; break;
        case dtikDay: format += item.Data.size() > 2 ? "ddd" : "dd"; break;
        case dtikHour: format += "hh"; break;
        case dtikMin: format += "nn"; break;
        case dtikSec: format += "ss"; break;
        case dtikDateSeparator: format += '/'; break;
        case dtikTimeSeparator: format += ':'; break;
        case dtikMSec: break;
        }
    }
    return format;
}

std::string cxCurrencyFormat(const platform::TFormatSettings& settings) {
    // Two decimals give ",0.00"; a negative count is treated as zero.
    const std::string n = ",0." + std::string(static_cast<std::size_t>(std::max(settings.CurrencyDecimals, 0)), '0');
    std::string s;
    for (char c : settings.CurrencyString) {
        // Comma and period have a meaning of their own in a number format, so those in the
        // currency string are quoted: kr. becomes kr'.'.
        if (c == ',' || c == '.') s += Quoted(std::string(1, c));
        else s += c;
    }
    std::string positive;
    switch (settings.CurrencyFormat) {
    case 0: positive = s + n; break;
    case 2: positive = s + " " + n; break;
    case 3: positive = n + " " + s; break;
    // Takes order 1 and any value outside 0..3.
    default: positive = n + s; break;
    }
    // Indexed by NegCurrFormat: S stands for the currency string, N for the number, and other
    // characters are copied.
    static const char* const negatives[16] = {"(SN)", "-SN",   "S-N",    "SN-",    "(NS)",  "-NS",
                                              "N-S",  "NS-",   "-N S",   "-S N",   "N S-",  "S N-",
                                              "S -N", "N- S",  "(S N)",  "(N S)"};
    // An order outside the table falls back to entry 5, "-NS".
    const int order = settings.NegCurrFormat >= 0 && settings.NegCurrFormat < 16 ? settings.NegCurrFormat : 5;
    std::string negative;
    // Walks the template, not the result, so an S or N inside the currency string is not replaced
    // again. With $, two decimals, CurrencyFormat 0 and order 1 the result is "$,0.00;-$,0.00".
    for (const char* p = negatives[order]; *p; ++p) {
        if (*p == 'S') negative += s;
        else if (*p == 'N') negative += n;
        else negative += *p;
    }
    return positive + ";" + negative;
}

// Copies the format run by run: d/M/yyyy becomes dd/MM/yyyy, while ddd and MMMM stay. The test is
// case-sensitive, so a lone m is not doubled.
std::string cxDateEditFormat(const std::string& shortDateFormat) {
    std::string result;
    const std::string& f = shortDateFormat;
    for (std::size_t i = 0; i < f.size();) {
        const char c = f[i];
        if (c == '\'' || c == '"') {
            std::size_t close = f.find(c, i + 1);
            // Quoted text is copied with its quotes, so a d or M inside it is not doubled; a quote
            // without a partner takes the rest of the format.
            close = close == std::string::npos ? f.size() : close + 1;
            result.append(f, i, close - i);
            i = close;
            continue;
        }
        std::size_t run = 1;
        while (i + run < f.size() && f[i + run] == c) ++run;
        result.append(f, i, run);
        // The run itself is already copied, so one more character makes the pair.
        if (run == 1 && (c == 'd' || c == 'M')) result += c;
        i += run;
    }
    return result;
}

}  // namespace data
