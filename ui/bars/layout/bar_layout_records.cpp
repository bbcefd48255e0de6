// The merge of read and kept links, and the forms of "UserDefine".
#include "ui/bars/layout/bar_layout_records.h"

#include <algorithm>

#include "platform/rtl/textcase.h"

namespace bars {

std::vector<TdxBarLinkOrigin> MergeReadLinks(const std::vector<TdxBarExistingLink>& existing,
                                             const std::vector<std::string>& readNames, bool haveNewItems) {
    struct Entry {
        TdxBarLinkOrigin origin;
        std::string itemName;
        std::optional<std::string> after;  // kept links: the name they followed
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < readNames.size(); ++i) entries.push_back({{true, static_cast<int>(i)}, readNames[i], {}});
    std::vector<Entry> kept;
    if (haveNewItems)
        for (std::size_t i = 0; i < existing.size(); ++i) {
            if (!existing[i].NewItem) continue;
            Entry entry{{false, static_cast<int>(i)}, existing[i].ItemName, {}};
            if (i > 0) entry.after = existing[i - 1].ItemName;
            kept.push_back(entry);
        }
    entries.insert(entries.end(), kept.begin(), kept.end());
    for (const Entry& k : kept) {
        auto self = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.origin == k.origin; });
        Entry moving = *self;
        if (!moving.after) {
            entries.erase(self);
            entries.insert(entries.begin(), moving);
            continue;
        }
        const auto anchor = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return !(e.origin == k.origin) && platform::AnsiSameText(e.itemName, *moving.after);
        });
        if (anchor == entries.end()) continue;
        const std::ptrdiff_t anchorAt = anchor - entries.begin();
        const std::ptrdiff_t selfAt = self - entries.begin();
        entries.erase(self);
        entries.insert(entries.begin() + anchorAt + (anchorAt < selfAt ? 1 : 0), moving);
    }
    std::vector<TdxBarLinkOrigin> result;
    for (const Entry& e : entries) result.push_back(e.origin);
    return result;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<TdxBarUserDefine> ParseUserDefine(const std::string& text, bool registry) {
    constexpr TdxBarUserDefine known = udCaption | udGlyph | udPaintStyle | udWidth;
    if (text.empty()) return TdxBarUserDefine{0};
    if (!registry && text.size() == 1) {
        if (text[0] < '0' || text[0] > '9') return std::nullopt;
        return static_cast<TdxBarUserDefine>((text[0] - '0') & known);
    }
    if (text.size() % 2 != 0) return std::nullopt;
    for (char c : text)
        if (HexDigit(c) < 0) return std::nullopt;
    return static_cast<TdxBarUserDefine>((HexDigit(text[0]) * 16 + HexDigit(text[1])) & known);
}

}  // namespace bars
