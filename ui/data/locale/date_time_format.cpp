// The date and time format parser and the item widths of masked input.
#include "ui/data/locale/date_time_format.h"

#include <algorithm>

#include "platform/rtl/formatsettings.h"
#include "ui/foundation/core/class_utils.h"

namespace data {

namespace {

// Turns a date and time format string into a list of typed items and measures how many characters
// those items take in masked input. cxParseDateTimeFormat clears the info, lets a FormatParser
// append items through Add, and then has Finish settle what depends on the whole format. Letters
// that stand for a whole format are expanded into the same list from the settings. The width
// functions rely on the exact texts the parser stores, such as "YY" or a designator's length, so
// both sides must change together.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Only the format's side is raised to upper case, so `word` must be given in capitals. A format
// that ends inside the word does not match.
bool StartsWithText(const std::string& s, std::size_t at, const char* word) {
    for (std::size_t k = 0; word[k]; ++k)
        if (at + k >= s.size() || Upper(s[at + k]) != word[k]) return false;
    return true;
}

class FormatParser {
public:
    FormatParser(const platform::TFormatSettings& settings, TcxDateTimeFormatInfo& info)
        : settings_(settings), info_(info) {}

    // Depth 0 is the caller's format and depth 1 a format taken from the settings. Anything deeper
    // adds nothing and still succeeds, so a ShortDateFormat that itself contains "C" cannot
    // recurse without end. False comes from the era letter and passes up through the nested calls.
    bool Parse(const std::string& format, int depth) {
        if (depth > 1) return true;
        std::size_t i = 0;
        while (i < format.size()) {
            const char c = format[i];
            // A character outside ASCII goes in whole as literal text, so its bytes are not looked
            // at one by one below.
            if (static_cast<unsigned char>(c) >= 0x80) {
                const auto n = static_cast<std::size_t>(foundation::CharByteLength(format, i));
                Add(dtikString, format.substr(i, n));
                i += n;
                continue;
            }
            if (c == '"' || c == '\'') {
                std::size_t close = format.find(c, i + 1);
                // An unclosed quote takes the rest of the format as literal text; `i` then passes
                // the end and the loop stops.
                if (close == std::string::npos) close = format.size();
                if (close > i + 1) Add(dtikString, format.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
            const char u = Upper(c);
            // Only letters form runs, in either case, so "yYyY" is one item while "//" gives two
            // separators.
            std::size_t run = 1;
            if (IsLetter(c))
                while (i + run < format.size() && Upper(format[i + run]) == u) ++run;
            const int n = static_cast<int>(run);
            switch (u) {
            case '/': Add(dtikDateSeparator, {}); break;
            case ':': Add(dtikTimeSeparator, {}); break;
            case 'A':
                if (StartsWithText(format, i, "AM/PM")) {
                    Designator(format.substr(i, 5));
                    run = 5;
                } else if (StartsWithText(format, i, "A/P")) {
                    Designator(format.substr(i, 3));
                    run = 3;
                } else if (StartsWithText(format, i, "AMPM")) {
                    Designator("AMPM");
                    run = 4;
                } else if (n >= 3) {
                    // Three A's become the day item "DDD", four or more "DDDD". One or two A's
                    // that start no designator are literal text.
                    Add(dtikDay, n == 3 ? "DDD" : "DDDD");
                } else {
                    Add(dtikString, std::string(1, c));
                    run = 1;
                }
                break;
            case 'C':
                // Each C expands on its own. Items the list already holds are dropped by Add when
                // a second C brings them again.
                run = 1;
                if (!Parse(settings_.ShortDateFormat + " " + settings_.LongTimeFormat, depth + 1)) return false;
                break;
            case 'D':
                // One to four D's are a day item of that length, five stand for the short date
                // format and six or more for the long one.
                if (n <= 4) Add(dtikDay, std::string(run, 'D'));
                else if (!Parse(n == 5 ? settings_.ShortDateFormat : settings_.LongDateFormat, depth + 1)) return false;
                break;
            case 'E':
            // Any run is stored as exactly "YY" or "YYYY", because cxItemWidth compares with "YY";
            // a single "y" therefore takes two characters.
            case 'Y': Add(dtikYear, n > 2 ? "YYYY" : "YY"); break;
            case 'H':
                Add(dtikHour, std::string(std::min(n, 2), 'H'));
                hasHour_ = true;
                break;
            case 'M':
                // M means minutes only when the last format letter before it was H. In "hh:mm" the
                // colon leaves lastLetter_ at 'H', giving "NN"; in "dd/mm" it is 'D', giving the
                // month "MM". Quoted text does not touch lastLetter_ either.
                if (lastLetter_ == 'H') Add(dtikMin, std::string(std::min(n, 2), 'N'));
                else Add(dtikMonth, std::string(std::min(n, 4), 'M'));
                break;
            case 'N': Add(dtikMin, std::string(std::min(n, 2), 'N')); break;
            case 'S': Add(dtikSec, std::string(std::min(n, 2), 'S')); break;
            case 'T':
                if (!Parse(n == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat, depth + 1)) return false;
                break;
            case 'Z': Add(dtikMSec, std::string(std::min(n, 3), 'Z')); break;
            case 'G': return false;
            default:
                // Other letters are literal one by one, like any other character.
                Add(dtikString, std::string(1, c));
                run = 1;
                break;
            }
            if (IsLetter(c)) lastLetter_ = u;
            i += run;
        }
        return true;
    }

    // Runs once after parsing, because a designator usually follows the hour: in "h:nn AM/PM" the
    // hour is stored as "H" and only now becomes "12H". Without an hour item a designator has no
    // meaning, so it leaves both the list and DefinedItems.
    void Finish() {
        auto& items = info_.Items;
        if (hasHour_) {
            for (auto& item : items)
                if (item.Kind == dtikHour) item.Data = (twelveHour_ ? "12" : "24") + item.Data;
        } else if (info_.DefinedItems[dtikTimeSuffix]) {
            std::erase_if(items, [](const TcxDateTimeFormatItem& item) { return item.Kind == dtikTimeSuffix; });
            info_.DefinedItems[dtikTimeSuffix] = false;
        }
    }

private:
    void Designator(const std::string& text) {
        Add(dtikTimeSuffix, text);
        twelveHour_ = true;
    }

    // Keeps the list in normal form: adjacent literals merge into one item, and every kind but
    // literals and separators keeps its first occurrence only. "dd/mm/dd" gives day, separator,
    // month, separator; the second day is dropped but the separator before it stays.
    void Add(TcxDateTimeFormatItemKind kind, const std::string& text) {
        auto& items = info_.Items;
        if (kind == dtikString && !items.empty() && items.back().Kind == dtikString) {
            items.back().Data += text;
            return;
        }
        const bool repeats = kind == dtikString || kind == dtikDateSeparator || kind == dtikTimeSeparator;
        if (info_.DefinedItems[kind] && !repeats) return;
        info_.DefinedItems[kind] = true;
        items.push_back({kind, text});
    }

    const platform::TFormatSettings& settings_;
    TcxDateTimeFormatInfo& info_;
    bool hasHour_ = false;
    bool twelveHour_ = false;
    char lastLetter_ = 0;
};

}  // namespace

bool TcxDateTimeFormatInfo::Uses12HourClock() const {
    // Reads the prefix Finish put before the hour letters. Add allows one hour item at most, so
    // the first found decides.
    for (const auto& item : Items)
        if (item.Kind == dtikHour) return item.Data.rfind("12", 0) == 0;
    return false;
}

// The style follows from the length alone: "A/P" has 3 characters, "AM/PM" has 5, and "AMPM" with
// 4 falls through to the locale's strings.
TcxTimeSuffixKind cxTimeSuffixKind(const TcxDateTimeFormatItem& item) {
    if (item.Data.size() == 3) return tskAP;
    if (item.Data.size() == 5) return tskAMPM;
    return tskAMPMString;
}

int cxTextLength(const std::string& text) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

void cxParseDateTimeFormat(const std::string& format, const platform::TFormatSettings& settings,
                           TcxDateTimeFormatInfo& info) {
    info = TcxDateTimeFormatInfo{};
    FormatParser parser(settings, info);
    // A failed parse may already have added items, as in "yyyy g", so the info is cleared again to
    // keep the rule that an unusable format has no items.
    if (parser.Parse(format.empty() ? std::string("C") : format, 0)) parser.Finish();
    else info = TcxDateTimeFormatInfo{};
}

int cxItemWidth(const TcxDateTimeFormatItem& item, const platform::TFormatSettings& settings) {
    switch (item.Kind) {
    case dtikString: return cxTextLength(item.Data);
    case dtikYear: return item.Data == "YY" ? 2 : 4;
    case dtikMonth:
    // Day and month names count three characters even for "DDDD" or "MMMM", and a number counts
    // two even for a single "D" or "M".
    case dtikDay: return item.Data.size() > 2 ? 3 : 2;
    case dtikHour:
    case dtikMin:
    case dtikSec: return 2;
    case dtikTimeSuffix:
        switch (cxTimeSuffixKind(item)) {
        case tskAP: return 1;
        case tskAMPM: return 2;
        // The longer string sets the width, so that either designator fits.
        default: return std::max(cxTextLength(settings.TimeAMString), cxTextLength(settings.TimePMString));
        }
    case dtikDateSeparator:
    case dtikTimeSeparator: return 1;
    case dtikMSec: return 0;
    }
    return 0;
}

int cxFormatWidth(const TcxDateTimeFormatInfo& info, const platform::TFormatSettings& settings) {
    int width = 0;
    for (const auto& item : info.Items) width += cxItemWidth(item, settings);
    return width;
}

bool cxFindFormatItemAtPos(const TcxDateTimeFormatInfo& info, int position,
                           const platform::TFormatSettings& settings, TcxDateTimeFormatItemKind& kind,
                           int& start, int& width, TcxTimeSuffixKind& suffixKind) {
    if (position < 1 || info.Items.empty()) return false;
    int itemStart = 1;
    for (const auto& item : info.Items) {
        const int w = cxItemWidth(item, settings);
        // An item covers itemStart up to but not including itemStart + w. For "mm/dd/yyyy" and
        // position 4, the month ends before 3 and the separator before 4, so the day, starting at
        // 4, is found. Items of width 0, such as milliseconds, are never returned. When nothing is
        // found the output arguments keep their values.
        if (itemStart + w > position) {
            kind = item.Kind;
            start = itemStart;
            width = w;
            suffixKind = item.Kind == dtikTimeSuffix ? cxTimeSuffixKind(item) : tskAP;
            return true;
        }
        itemStart += w;
    }
    return false;
}

}  // namespace data
