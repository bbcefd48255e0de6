// Reading and writing the sections of a bar layout.
#include "ui/bars/layout/bar_layout_file.h"

#include <climits>

#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"

namespace bars {

namespace {

// Decimal, or hexadecimal after "0x" or "$", as the settings files read.
std::optional<long long> ParseNumber(const std::string& text) {
    // Sign, prefix and digits are taken in that order, so "-0x1F" gives -31 and "$10" gives 16.
    // The whole text must be used up; trailing spaces or letters refuse it.
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    int base = 10;
    // When `at` equals the length, compare sees an empty piece, which is still allowed and matches
    // neither prefix. A plain "0" stays decimal.
    if (text.compare(at, 2, "0x") == 0 || text.compare(at, 2, "0X") == 0) {
        base = 16;
        at += 2;
    } else if (at < text.size() && text[at] == '$') {
        base = 16;
        ++at;
    }
    // Empty text, a lone sign or a bare prefix such as "0x" has no digits and is no number.
    if (at >= text.size()) return std::nullopt;
    long long value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        // Stays -1 for any character that is not a digit of the current base, so "1F" without a
        // prefix is refused.
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
        // Checked after each digit: the value is at most 2^40 before the next multiplication by
        // 16, so long text cannot overflow. Callers apply their own narrower ranges.
        if (value > (1LL << 40)) return std::nullopt;
    }
    return negative ? -value : value;
}

// High half first, two upper-case digits per byte: {10, 255} becomes "0AFF", the form Binary reads
// back. No bytes give empty text.
std::string HexText(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

}  // namespace

bool TdxBarLayoutReader::Has(const std::string& section, const std::string& key) {
    return file_.ValueExists(section, key);
}

bool TdxBarLayoutReader::HasSection(const std::string& section) { return file_.SectionExists(section); }

void TdxBarLayoutReader::Fail(const std::string& section, const std::string& key, const std::string& reason) {
    // Throwing is what lets callers use an optional straight after a failed check: control never
    // comes back here with an empty one.
    throw EdxBarLayoutError("The bar layout is damaged: [" + section + "] " + key + ": " + reason);
}

std::optional<std::string> TdxBarLayoutReader::Value(const std::string& section, const std::string& key) {
    // No stored value holds a line break: this default stands for a missing
    // key, and a key is looked up once.
    static const std::string missing = "\n";
    std::string value = file_.ReadString(section, key, missing);
    // An empty string is not the marker, so it counts as present: String returns it as it is,
    // while Integer and Boolean refuse it as no number.
    if (value == missing) return std::nullopt;
    return value;
}

std::string TdxBarLayoutReader::String(const std::string& section, const std::string& key,
                                       const std::string& defaultValue) {
    return Value(section, key).value_or(defaultValue);
}

// The default is returned before the range check, so the range binds stored numbers only. A stored
// number outside it is refused, not clamped.
int TdxBarLayoutReader::Integer(const std::string& section, const std::string& key, int defaultValue, int low,
                                int high) {
    const std::optional<std::string> text = Value(section, key);
    if (!text) return defaultValue;
    const std::optional<long long> value = ParseNumber(*text);
    if (!value) Fail(section, key, "not a number");
    // Compared as long long, before narrowing: 4294967296 cast to a 32-bit int first would turn
    // into 0 and could pass.
    if (*value < low || *value > high)
        Fail(section, key, std::to_string(*value) + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    return static_cast<int>(*value);
}

bool TdxBarLayoutReader::Boolean(const std::string& section, const std::string& key, bool defaultValue) {
    const std::optional<std::string> text = Value(section, key);
    if (!text) return defaultValue;
    const std::optional<long long> value = ParseNumber(*text);
    if (!value) Fail(section, key, "not a Boolean value");
    // Any number other than zero is true, so "2" and "-1" are too; words such as "True" fail
    // above.
    return *value != 0;
}

// Distinguishes a missing key (no value) from empty text (a vector without bytes), so callers that
// want the first byte must test for both.
std::optional<std::vector<std::uint8_t>> TdxBarLayoutReader::Binary(const std::string& section, const std::string& key) {
    const std::optional<std::string> stored = Value(section, key);
    if (!stored) return std::nullopt;
    const std::string& text = *stored;
    if (text.size() % 2 != 0) Fail(section, key, "not hexadecimal bytes");
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        // The "$" makes ParseNumber read the pair in base 16: "0A" becomes "$0A" and gives 10. Two
        // digits reach 255 at most, so the cast to a byte loses nothing.
        const std::optional<long long> value = ParseNumber("$" + text.substr(i, 2));
        if (!value) Fail(section, key, "not hexadecimal bytes");
        bytes.push_back(static_cast<std::uint8_t>(*value));
    }
    return bytes;
}

std::vector<TdxBarLayoutLink> ReadLinkSections(TdxBarLayoutReader& reader, const TdxBarLayoutPlace& place,
                                               const std::string& owner, const TdxBarLinkKeys& keys,
                                               const std::function<bool(const std::string&)>& itemExists) {
    // A missing count means no links, and the result is an empty list.
    const int count = reader.Integer(owner, "ItemLinkCount", 0, 0, INT_MAX);
    std::vector<TdxBarLayoutLink> links;
    for (int m = 0; m < count; ++m) {
        const std::string section = place.LinkSection(owner, m);
        // A count beyond the stored links would make empty links.
        if (!reader.HasSection(section))
            reader.Fail(owner, "ItemLinkCount", std::to_string(count) + " links, but no section " + section);
        TdxBarLayoutLink link;
        link.ItemName = reader.String(section, "ItemName", "");
        // A dropped link is no error, and its other keys are not even checked. The section number
        // still moves on, so a place in the result need not match the stored number: if the item
        // of ItemLink1 is gone, ItemLink2 becomes the second record.
        if (link.ItemName.empty() || !itemExists(link.ItemName)) continue;
        link.BeginGroup = reader.Boolean(section, "BeginGroup", false);
        // UserDefine has to be read before the User... keys, because its bits decide which of them
        // are looked at. Outside the registry a single decimal digit is accepted as well as
        // hexadecimal bytes; in the registry the value is always bytes. A missing key leaves the
        // record's initial value.
        if (!reader.Registry()) {
            if (const std::optional<std::string> text = reader.Value(section, "UserDefine")) {
                const std::optional<TdxBarUserDefine> userDefine = ParseUserDefine(*text, false);
                if (!userDefine) reader.Fail(section, "UserDefine", "neither a digit nor a byte");
                link.UserDefine = *userDefine;
            }
        } else if (const auto bytes = reader.Binary(section, "UserDefine"); bytes && !bytes->empty()) {
            // Only the first byte counts, and bits outside the four known ones are cleared.
            link.UserDefine = static_cast<TdxBarUserDefine>((*bytes)[0] & (udCaption | udGlyph | udPaintStyle | udWidth));
        }
        if (link.UserDefine & udCaption) link.UserCaption = reader.String(section, "UserCaption", "");
        if (link.UserDefine & udPaintStyle) link.UserPaintStyle = reader.Integer(section, "UserPaintStyle", 0, 0, 3);
        // With the bit set but the key missing, the width becomes 100 rather than the record's
        // initial value.
        if (link.UserDefine & udWidth) link.UserWidth = reader.Integer(section, "UserWidth", 100, 0, SHRT_MAX);
        if (reader.Registry() && (link.UserDefine & udGlyph)) link.UserGlyph = reader.Binary(section, "UserGlyph");
        if (keys.OnBar) {
            link.ButtonGroup = reader.Integer(section, "ButtonGroup", 0, 0, 2);
            link.Position = reader.Integer(section, "Position", 0, 0, 2);
            // Again only the first byte is used; a missing or empty value leaves the field as the
            // record was created.
            if (const auto levels = reader.Binary(section, "ViewLevels"); levels && !levels->empty())
                link.ViewLevels = (*levels)[0];
            link.Visible = reader.Boolean(section, "Visible", true);
        }
        if (keys.Usage) {
            // Set because the caller asked for usage, even when both usage keys are missing and
            // the defaults 0 and -1 stand in.
            link.HasUsage = true;
            link.UseCount = reader.Integer(section, "UseCount", 0, 0, INT_MAX);
            link.RecentIndex = reader.Integer(section, "RecentIndex", -1, -1, INT_MAX);
        }
        links.push_back(std::move(link));
    }
    return links;
}

void WriteLinkSections(platform::TCustomIniFile& file, const TdxBarLayoutPlace& place, const std::string& owner,
                       const std::vector<TdxBarLayoutLink>& links, const TdxBarLinkKeys& keys) {
    int m = 0;
    for (const TdxBarLayoutLink& link : links) {
        // Numbers run from 0 without gaps, as ReadLinkSections needs: it refuses the layout at the
        // first absent section below the count.
        const std::string section = place.LinkSection(owner, m++);
        file.WriteString(section, "ItemName", link.ItemName);
        file.WriteBool(section, "BeginGroup", link.BeginGroup);
        // One byte always gives two digits, 5 becoming "05", so the reader takes it as hexadecimal
        // and not as the single-digit form.
        file.WriteString(section, "UserDefine", HexText({link.UserDefine}));
        if (link.UserDefine & udCaption) file.WriteString(section, "UserCaption", link.UserCaption);
        if (link.UserDefine & udPaintStyle) file.WriteInteger(section, "UserPaintStyle", link.UserPaintStyle);
        if (link.UserDefine & udWidth) file.WriteInteger(section, "UserWidth", link.UserWidth);
        // Glyphs go to the registry only, matching the reader, and need both the bit and an actual
        // value.
        if (place.Registry && (link.UserDefine & udGlyph) && link.UserGlyph)
            file.WriteString(section, "UserGlyph", HexText(*link.UserGlyph));
        if (keys.OnBar) {
            file.WriteInteger(section, "ButtonGroup", link.ButtonGroup);
            file.WriteInteger(section, "Position", link.Position);
            // An unset value is stored as "00" and so reads back as 0.
            file.WriteString(section, "ViewLevels", HexText({link.ViewLevels.value_or(0)}));
            file.WriteBool(section, "Visible", link.Visible);
        }
        if (keys.Usage) {
            file.WriteInteger(section, "UseCount", link.UseCount);
            file.WriteInteger(section, "RecentIndex", link.RecentIndex);
        }
        if (keys.MostRecentlyUsed) file.WriteBool(section, "MostRecentlyUsed", link.MostRecentlyUsed);
    }
    // After the loop `m` equals the number of links written. The reader stops at this count, so
    // sections with higher numbers are not reached.
    file.WriteInteger(owner, "ItemLinkCount", m);
}

// Most keys fall back to what `bar` already holds, so the caller must fill it first. The two dock
// control names and Visible do not: they fall back to empty and false.
void ReadBarKeys(TdxBarLayoutReader& reader, const std::string& section, TdxBarLayoutBar& bar) {
    bar.Caption = reader.String(section, "Caption", bar.Caption);
    bar.DockedDockControl = reader.String(section, "DockedDockControl", "");
    // The range check runs before the cast, so a stored number outside dsNone..dsBottom never
    // becomes a docking style.
    bar.DockedDockingStyle =
        static_cast<TdxBarDockingStyle>(reader.Integer(section, "DockedDockingStyle", bar.DockedDockingStyle, dsNone, dsBottom));
    // The full int range lets negative coordinates through; only text that is no number or does
    // not fit an int is refused.
    bar.DockedLeft = reader.Integer(section, "DockedLeft", bar.DockedLeft, INT_MIN, INT_MAX);
    bar.DockedTop = reader.Integer(section, "DockedTop", bar.DockedTop, INT_MIN, INT_MAX);
    bar.OneOnRow = reader.Boolean(section, "OneOnRow", bar.OneOnRow);
    bar.FloatLeft = reader.Integer(section, "FloatLeft", bar.FloatLeft, INT_MIN, INT_MAX);
    bar.FloatTop = reader.Integer(section, "FloatTop", bar.FloatTop, INT_MIN, INT_MAX);
    bar.FloatClientWidth = reader.Integer(section, "FloatClientWidth", bar.FloatClientWidth, INT_MIN, INT_MAX);
    bar.FloatClientHeight = reader.Integer(section, "FloatClientHeight", bar.FloatClientHeight, INT_MIN, INT_MAX);
    bar.DockControl = reader.String(section, "DockControl", "");
    bar.DockingStyle =
        static_cast<TdxBarDockingStyle>(reader.Integer(section, "DockingStyle", bar.DockingStyle, dsNone, dsBottom));
    bar.Row = reader.Integer(section, "Row", bar.Row, INT_MIN, INT_MAX);
    bar.Visible = reader.Boolean(section, "Visible", false);
}

void WriteBarKeys(platform::TCustomIniFile& file, const std::string& section, const TdxBarLayoutBar& bar) {
    file.WriteString(section, "Caption", bar.Caption);
    // An empty name is left out, which ReadBarKeys turns back into an empty name since that is its
    // default for a missing key.
    if (!bar.DockControl.empty()) file.WriteString(section, "DockControl", bar.DockControl);
    if (!bar.DockedDockControl.empty()) file.WriteString(section, "DockedDockControl", bar.DockedDockControl);
    // Docking styles are stored as their numbers, so renumbering the enumeration would change the
    // meaning of stored layouts.
    file.WriteInteger(section, "DockedDockingStyle", bar.DockedDockingStyle);
    file.WriteInteger(section, "DockedLeft", bar.DockedLeft);
    file.WriteInteger(section, "DockedTop", bar.DockedTop);
    file.WriteInteger(section, "DockingStyle", bar.DockingStyle);
    file.WriteInteger(section, "FloatClientHeight", bar.FloatClientHeight);
    file.WriteInteger(section, "FloatClientWidth", bar.FloatClientWidth);
    file.WriteInteger(section, "FloatLeft", bar.FloatLeft);
    file.WriteInteger(section, "FloatTop", bar.FloatTop);
    file.WriteBool(section, "OneOnRow", bar.OneOnRow);
    file.WriteInteger(section, "Row", bar.Row);
    file.WriteBool(section, "Visible", bar.Visible);
}

}  // namespace bars
