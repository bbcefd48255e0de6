// Parsed date and time formats: the item kinds a format string is made of,
// the parser, and the widths of the items in masked input.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
struct TFormatSettings;
}

namespace data {

enum TcxDateTimeFormatItemKind : std::uint8_t {
    dtikString,         // literal text
    dtikYear,           // "YYYY" or "YY"
    dtikMonth,          // "M" .. "MMMM"
    dtikDay,            // "D" .. "DDDD"
    dtikHour,           // "12H", "12HH", "24H" or "24HH"
    dtikMin,            // "N" or "NN"
    dtikSec,            // "S" or "SS"
    dtikMSec,           // "Z" .. "ZZZ"
    dtikTimeSuffix,     // "AM/PM" or "A/P" as written, or "AMPM"
    dtikDateSeparator,
    dtikTimeSeparator,
};
constexpr int cxDateTimeFormatItemKindCount = 11;

struct TcxDateTimeFormatItem {
    TcxDateTimeFormatItemKind Kind = dtikString;
    std::string Data;
};

// An empty info (no items) stands for a format that cannot be used.
struct TcxDateTimeFormatInfo {
    std::array<bool, cxDateTimeFormatItemKindCount> DefinedItems{};
    std::vector<TcxDateTimeFormatItem> Items;

    bool Defines(TcxDateTimeFormatItemKind kind) const { return DefinedItems[kind]; }
    // The hour item reads the 12-hour clock.
    bool Uses12HourClock() const;
};

// The style of a designator item.
enum TcxTimeSuffixKind { tskAP, tskAMPM, tskAMPMString };
TcxTimeSuffixKind cxTimeSuffixKind(const TcxDateTimeFormatItem& item);

// Parses `format` (empty means "C") with `settings` supplying the short and
// long formats the letters C, DDDDD, DDDDDD and T expand to. A format with
// the era letter leaves the info empty.
void cxParseDateTimeFormat(const std::string& format, const platform::TFormatSettings& settings,
                           TcxDateTimeFormatInfo& info);

// Characters an item takes in masked input (the AM and PM strings of
// `settings` for locale designators).
int cxItemWidth(const TcxDateTimeFormatItem& item, const platform::TFormatSettings& settings);
int cxFormatWidth(const TcxDateTimeFormatInfo& info, const platform::TFormatSettings& settings);

// The item covering character `position` (from 1): its kind, start, width
// and, for a designator, its style. False before 1, past the end or for an
// empty info.
bool cxFindFormatItemAtPos(const TcxDateTimeFormatInfo& info, int position,
                           const platform::TFormatSettings& settings, TcxDateTimeFormatItemKind& kind,
                           int& start, int& width, TcxTimeSuffixKind& suffixKind);

// Characters (not bytes) of UTF-8 text.
int cxTextLength(const std::string& text);

}  // namespace data
