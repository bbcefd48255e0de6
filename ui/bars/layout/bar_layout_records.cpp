// The merge of read and kept links, and the forms of "UserDefine".
#include "ui/bars/layout/bar_layout_records.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "platform/rtl/textcase.h"

namespace bars {

namespace {

// The end of the merge list.
constexpr std::size_t kNoMergeEntry = static_cast<std::size_t>(-1);

}  // namespace

// Example: existing A, B, C with B new, and read names A, C. The list starts as A, C, B; B
// followed A, so it moves there and the result is A, B, C, with B's origin pointing into
// `existing` and the others into `readNames`.
std::vector<TdxBarLinkOrigin> MergeReadLinks(const std::vector<TdxBarExistingLink>& existing,
                                             const std::vector<std::string>& readNames, bool haveNewItems) {
    // The read entries, then the kept ones, chained in one list whose links
    // move in constant time; each kept entry moves once, in existing order.
    struct Entry {
        TdxBarLinkOrigin origin;
        std::string foldedName;
        std::optional<std::string> foldedAfter;  // kept links: the name they followed
        std::size_t previous = kNoMergeEntry, next = kNoMergeEntry;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < readNames.size(); ++i)
        entries.push_back({{true, static_cast<int>(i)}, platform::AnsiFoldCase(readNames[i]), {}});
    const std::size_t firstKept = entries.size();
    if (haveNewItems)
        for (std::size_t i = 0; i < existing.size(); ++i) {
            if (!existing[i].NewItem) continue;
            Entry entry{{false, static_cast<int>(i)}, platform::AnsiFoldCase(existing[i].ItemName), {}};
            // The direct neighbour is remembered whether or not it is itself kept. The first
            // existing link has none and will go to the head.
            if (i > 0) entry.foldedAfter = platform::AnsiFoldCase(existing[i - 1].ItemName);
            entries.push_back(std::move(entry));
        }
    // The keys are views into the entries' own strings, so `entries` must not grow or be reordered
    // from here on.
    std::unordered_map<std::string_view, std::vector<std::size_t>> entriesNamed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].previous = i == 0 ? kNoMergeEntry : i - 1;
        entries[i].next = i + 1 == entries.size() ? kNoMergeEntry : i + 1;
        entriesNamed[entries[i].foldedName].push_back(i);
    }
    std::size_t head = entries.empty() ? kNoMergeEntry : 0;
    // `head` stands in for the `next` of a missing predecessor. The entry's own links stay stale
    // afterwards, so linkAfter must follow at once.
    const auto unlink = [&](std::size_t at) {
        Entry& e = entries[at];
        (e.previous == kNoMergeEntry ? head : entries[e.previous].next) = e.next;
        if (e.next != kNoMergeEntry) entries[e.next].previous = e.previous;
    };
    const auto linkAfter = [&](std::size_t at, std::size_t after) {
        Entry& e = entries[at];
        e.previous = after;
        e.next = after == kNoMergeEntry ? head : entries[after].next;
        (after == kNoMergeEntry ? head : entries[after].next) = at;
        if (e.next != kNoMergeEntry) entries[e.next].previous = at;
    };
    // Going in existing order places a kept neighbour before the link that followed it, so a run
    // of new links B, C after A ends up as A, B, C.
    for (std::size_t k = firstKept; k < entries.size(); ++k) {
        if (!entries[k].foldedAfter) {
            unlink(k);
            linkAfter(k, kNoMergeEntry);
            continue;
        }
        const auto named = entriesNamed.find(*entries[k].foldedAfter);
        // The neighbour is not in the list, so the link is not moved and stays behind the read
        // ones.
        if (named == entriesNamed.end()) continue;
        const std::vector<std::size_t>& others = named->second;
        // Stays unset when the only entry of that name is the link itself, which would otherwise
        // be chained to itself.
        std::size_t anchor = kNoMergeEntry;
        if (others.size() == 1 && others.front() != k) {
            anchor = others.front();
        } else if (others.size() > 1) {
            // Several links of that item: the first of them in the list as
            // it now stands.
            for (std::size_t at = head; at != kNoMergeEntry && anchor == kNoMergeEntry; at = entries[at].next)
                if (at != k && entries[at].foldedName == *entries[k].foldedAfter) anchor = at;
        }
        if (anchor == kNoMergeEntry) continue;
        unlink(k);
        linkAfter(k, anchor);
    }
    std::vector<TdxBarLinkOrigin> result;
    result.reserve(entries.size());
    // Entries are only moved, never removed, so the walk yields each read and kept link once.
    for (std::size_t at = head; at != kNoMergeEntry; at = entries[at].next) result.push_back(entries[at].origin);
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

// "5" and "05" both give 5, less any unknown bits; empty text means nothing is defined.
std::optional<TdxBarUserDefine> ParseUserDefine(const std::string& text, bool registry) {
    constexpr TdxBarUserDefine known = udCaption | udGlyph | udPaintStyle | udWidth;
    if (text.empty()) return TdxBarUserDefine{0};
    if (!registry && text.size() == 1) {
        if (text[0] < '0' || text[0] > '9') return std::nullopt;
        return static_cast<TdxBarUserDefine>((text[0] - '0') & known);
    }
    // In registry form a single character also ends up here and is refused for its odd length.
    if (text.size() % 2 != 0) return std::nullopt;
    // Every character is checked although only the first byte is used, so "05FF" gives the same as
    // "05" while "05G0" is refused.
    for (char c : text)
        if (HexDigit(c) < 0) return std::nullopt;
    return static_cast<TdxBarUserDefine>((HexDigit(text[0]) * 16 + HexDigit(text[1])) & known);
}

}  // namespace bars
