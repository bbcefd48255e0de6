// The folding matcher. Upper-casing maps each of the folded characters on
// its own and keeps the ones before it, so an answer reached before the
// first character outside the range is the answer for the whole upper-cased
// text; past such a character the caller asks the locale.
#include "ui/data/filter/folded_like.h"

#include <algorithm>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/rtl/textcase.h"
#include "ui/data/filter/like_match.h"

namespace data {

namespace {

constexpr std::uint32_t PercentUnit = 0xFFFFFFFF;
constexpr std::uint32_t UnderscoreUnit = 0xFFFFFFFE;

// The upper-case code point of the character at `t` for ASCII and
// U+0400..U+045F, `t` moved past it; false for any other character or a
// broken sequence.
inline bool FoldNext(const unsigned char*& t, const unsigned char* end, std::uint32_t& unit) {
    const unsigned lead = *t;
    if (lead < 0x80) {
        unit = lead - 'a' < 26u ? lead - 32 : lead;
        ++t;
        return true;
    }
    if (end - t < 2) return false;
    const unsigned trail = t[1] - 0x80u;
    if (lead == 0xD0 && trail < 0x40u) {
        unit = 0x400 + trail;
        if (unit >= 0x430) unit -= 0x20;  // а..я
    } else if (lead == 0xD1 && trail < 0x20u) {
        unit = 0x440 + trail;
        unit -= unit < 0x450 ? 0x20 : 0x50;  // р..я, then ѐ..џ
    } else {
        return false;
    }
    t += 2;
    return true;
}

// Upper-casing byte by byte: the entry for a byte after a byte of class
// 0 (ASCII, a trail byte or the start), 1 (lead D0) or 2 (lead D1) holds
// the upper-case byte, plus 0x100 where the pair leaves the folded range or
// breaks a sequence. Each folded character keeps its length.
struct ByteFolding {
    std::uint16_t entry[3][256];
    unsigned char nextClass[256];
    constexpr ByteFolding() : entry(), nextClass() {
        constexpr std::uint16_t Bad = 0x100;
        for (unsigned b = 0; b < 256; ++b) {
            nextClass[b] = b == 0xD0 ? 1 : b == 0xD1 ? 2 : 0;
            const bool trail = b >= 0x80 && b < 0xC0;
            if (b < 0x80)
                entry[0][b] = static_cast<std::uint16_t>(b - 'a' < 26u ? b - 32 : b);
            else if (b == 0xD0 || b == 0xD1)
                entry[0][b] = 0xD0;  // U+0440..U+045F fold into U+0400..U+042F
            else
                entry[0][b] = Bad;
            entry[1][b] = !trail ? Bad : static_cast<std::uint16_t>(b >= 0xB0 ? b - 0x20 : b);
            entry[2][b] = !trail || b >= 0xA0 ? Bad : static_cast<std::uint16_t>(b < 0x90 ? b + 0x20 : b - 0x10);
        }
    }
};
constexpr ByteFolding Folding;

// Texts up to this many bytes are upper-cased on the stack.
constexpr std::size_t FoldLimit = 256;

// The upper-case bytes of `n` bytes of text into `out`; false when the text
// holds a character outside the folded range or a broken sequence.
bool FoldBytes(const unsigned char* t, std::size_t n, unsigned char* out) {
    unsigned previous = 0, bad = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned entry = Folding.entry[previous][t[i]];
        out[i] = static_cast<unsigned char>(entry);
        bad |= entry;
        previous = Folding.nextClass[t[i]];
    }
    return !(bad & 0x100) && previous == 0;
}

// Whether `needle` (m >= 1 bytes) occurs in the first n bytes of `text`.
bool ContainsBytes(const unsigned char* text, std::size_t n, const unsigned char* needle, std::size_t m) {
    if (n < m) return false;
    for (std::size_t at = 0, last = n - m; at <= last; ++at)
        if (text[at] == needle[0] && text[at + m - 1] == needle[m - 1] &&
            (m < 3 || std::equal(needle + 1, needle + m - 1, text + at + 1)))
            return true;
    return false;
}

#if defined(__SSE2__)
// Sixteen bytes at a time: the upper-case bytes of `b`, whose bytes before
// each are `p`, and in `bad` the places where the text leaves the folded
// range or breaks a sequence; the same folding as the table's.
inline __m128i FoldBlock(__m128i b, __m128i p, __m128i& bad) {
    const auto all = [](int c) { return _mm_set1_epi8(static_cast<char>(c)); };
    // lo <= x <= hi for unsigned bytes.
    const auto within = [&](__m128i x, int lo, int hi) {
        const __m128i shifted = _mm_sub_epi8(x, all(lo));
        return _mm_cmpeq_epi8(_mm_min_epu8(shifted, all(hi - lo)), shifted);
    };
    const __m128i afterD0 = _mm_cmpeq_epi8(p, all(0xD0)), afterD1 = _mm_cmpeq_epi8(p, all(0xD1));
    const __m128i afterLead = _mm_or_si128(afterD0, afterD1);
    const __m128i trail = within(b, 0x80, 0xBF);
    const __m128i leadD1 = _mm_cmpeq_epi8(b, all(0xD1));
    const __m128i lead = _mm_or_si128(_mm_cmpeq_epi8(b, all(0xD0)), leadD1);
    bad = _mm_or_si128(_mm_andnot_si128(lead, within(b, 0xC0, 0xFF)),
                       _mm_or_si128(_mm_xor_si128(trail, afterLead), _mm_and_si128(afterD1, within(b, 0xA0, 0xFF))));
    __m128i down = _mm_and_si128(within(b, 'a', 'z'), all(0x20));
    down = _mm_or_si128(down, _mm_and_si128(leadD1, all(0x01)));
    down = _mm_or_si128(down, _mm_and_si128(_mm_and_si128(afterD0, within(b, 0xB0, 0xBF)), all(0x20)));
    down = _mm_or_si128(down, _mm_and_si128(_mm_and_si128(afterD1, within(b, 0x90, 0x9F)), all(0x10)));
    const __m128i up = _mm_and_si128(_mm_and_si128(afterD1, within(b, 0x80, 0x8F)), all(0x20));
    return _mm_add_epi8(_mm_sub_epi8(b, down), up);
}

// The Contains answer for 16 to 64 bytes of text, read in place in blocks
// of sixteen (the last block ends with the text and may overlap the one
// before): 1, 0, or -1 when the text leaves the folded range.
int ContainsFoldedBlocks(const unsigned char* t, std::size_t n, const unsigned char* needle, std::size_t m) {
    // Places are picked by the needle's first two bytes and its last: one
    // byte would pick every Russian letter's lead.
    const __m128i first = _mm_set1_epi8(static_cast<char>(needle[0]));
    const __m128i second = _mm_set1_epi8(static_cast<char>(needle[m > 1 ? 1 : 0]));
    const __m128i final = _mm_set1_epi8(static_cast<char>(needle[m - 1]));
    std::uint64_t firsts = 0, seconds = 0, finals = 0;
    __m128i bad = _mm_setzero_si128();
    for (std::size_t at = 0;; at += 16) {
        if (at + 16 > n) at = n - 16;
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at));
        const __m128i p = at == 0 ? _mm_slli_si128(b, 1) : _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at - 1));
        __m128i blockBad;
        const __m128i folded = FoldBlock(b, p, blockBad);
        bad = _mm_or_si128(bad, blockBad);
        firsts |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, first)))) << at;
        seconds |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, second)))) << at;
        finals |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, final)))) << at;
        if (at + 16 == n) break;
    }
    if (_mm_movemask_epi8(bad) || Folding.nextClass[t[n - 1]] != 0) return -1;
    if (n < m) return 0;
    std::uint64_t places = firsts & (seconds >> (m > 1 ? 1 : 0)) & (finals >> (m - 1));
    if (n - m + 1 < 64) places &= (std::uint64_t{1} << (n - m + 1)) - 1;
    for (; places; places &= places - 1) {
        // A place holds the needle's first byte, which starts a character:
        // fold from there with no byte before it.
        const auto at = static_cast<std::size_t>(__builtin_ctzll(places));
        unsigned previous = 0;
        std::size_t j = 0;
        for (; j < m; ++j) {
            if (static_cast<unsigned char>(Folding.entry[previous][t[at + j]]) != needle[j]) break;
            previous = Folding.nextClass[t[at + j]];
        }
        if (j == m) return 1;
    }
    return 0;
}
#endif

// Strict UTF-8 decoding of one character; false for a broken sequence.
bool DecodeNext(const unsigned char*& p, const unsigned char* end, std::uint32_t& unit) {
    const unsigned lead = *p;
    const int length = lead < 0x80 ? 1 : lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || end - p < length) return false;
    unit = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return false;
        unit = unit << 6 | (p[i] & 0x3Fu);
    }
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (unit < smallest[length] || unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF)) return false;
    p += length;
    return true;
}

// Whether the locale upper-cases every folded character as FoldNext does.
bool LocaleFoldsPlainly() {
    std::string letters;
    for (char c = 'a'; c <= 'z'; ++c) letters += c;
    for (char c = 'A'; c <= 'Z'; ++c) letters += c;
    for (unsigned code = 0x400; code <= 0x45F; ++code) {
        letters += static_cast<char>(0xC0 | (code >> 6));
        letters += static_cast<char>(0x80 | (code & 0x3F));
    }
    const std::string upper = platform::AnsiUpperCase(letters);
    const auto* t = reinterpret_cast<const unsigned char*>(letters.data());
    const auto* end = t + letters.size();
    const auto* u = reinterpret_cast<const unsigned char*>(upper.data());
    const auto* uEnd = u + upper.size();
    while (t < end) {
        std::uint32_t folded, mapped;
        if (!FoldNext(t, end, folded) || u == uEnd || !DecodeNext(u, uEnd, mapped) || folded != mapped) return false;
    }
    return u == uEnd;
}

}  // namespace

TcxFoldedPattern::TcxFoldedPattern(std::string_view upperText, bool wildcards, char percent, char underscore)
    : upperText_(upperText), percent_(percent), underscore_(underscore) {
    const auto pc = static_cast<unsigned char>(percent), uc = static_cast<unsigned char>(underscore);
    if (wildcards && (pc >= 0x80 || uc >= 0x80)) return;
    const auto* p = reinterpret_cast<const unsigned char*>(upperText.data());
    const auto* end = p + upperText.size();
    while (p < end) {
        if (wildcards && *p == pc) {
            if (units_.empty() || units_.back() != PercentUnit) units_.push_back(PercentUnit);
            ++p;
        } else if (wildcards && *p == uc) {
            units_.push_back(UnderscoreUnit);
            ++p;
        } else {
            std::uint32_t unit;
            if (!DecodeNext(p, end, unit)) return;
            units_.push_back(unit);
        }
    }
    if (!LocaleFoldsPlainly()) return;
    const std::size_t n = units_.size();
    const bool leading = n > 0 && units_.front() == PercentUnit;
    const bool trailing = n > 1 && units_.back() == PercentUnit;
    bool plain = true;
    for (std::size_t i = leading ? 1 : 0, last = trailing ? n - 1 : n; i < last; ++i)
        if (units_[i] == PercentUnit || units_[i] == UnderscoreUnit) plain = false;
    literalStart_ = leading ? 1 : 0;
    literalLength_ = n - literalStart_ - (trailing ? 1 : 0);
    if (!plain || (leading && !trailing) || (leading && literalLength_ == 0))
        shape_ = Shape::Other;
    else
        shape_ = leading ? Shape::Contains : trailing ? Shape::Prefix : Shape::Exact;
    if (shape_ == Shape::Contains) {
        const std::size_t from = upperText.find_first_not_of(percent);
        needle_ = upperText.substr(from, upperText.find_last_not_of(percent) + 1 - from);
    }
}

int TcxFoldedPattern::Matches(std::string_view text) const {
    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = t + text.size();
    switch (shape_) {
    case Shape::Unusable: return -1;
    case Shape::Contains:
    case Shape::Other: {
        // Whole-text shapes: the text upper-cased on the stack in one pass
        // without branches per character, then searched as bytes.
        const auto* needle = reinterpret_cast<const unsigned char*>(needle_.data());
#if defined(__SSE2__)
        if (shape_ == Shape::Contains && text.size() >= 16 && text.size() <= 64)
            return ContainsFoldedBlocks(t, text.size(), needle, needle_.size());
#endif
        unsigned char folded[FoldLimit];
        if (text.size() <= FoldLimit) {
            if (!FoldBytes(t, text.size(), folded)) return -1;
            if (shape_ == Shape::Contains) return ContainsBytes(folded, text.size(), needle, needle_.size()) ? 1 : 0;
            return cxMatchLikeBuffer(reinterpret_cast<const char*>(folded), static_cast<int>(text.size()),
                                     upperText_.data(), static_cast<int>(upperText_.size()), percent_, underscore_,
                                     '\0');
        }
        return shape_ == Shape::Contains ? MatchesContains(t, end) : MatchesGeneral(t, end);
    }
    case Shape::Exact:
    case Shape::Prefix: break;
    }
    const std::uint32_t* literal = units_.data() + literalStart_;
    for (std::size_t i = 0; i < literalLength_; ++i) {
        std::uint32_t unit;
        if (t == end) return 0;
        if (!FoldNext(t, end, unit)) return -1;
        if (unit != literal[i]) return 0;
    }
    return shape_ == Shape::Prefix || t == end ? 1 : 0;
}

int TcxFoldedPattern::MatchesContains(const unsigned char* t, const unsigned char* end) const {
    const std::uint32_t* literal = units_.data() + literalStart_;
    const std::uint32_t first = literal[0];
    while (t < end) {
        std::uint32_t unit;
        if (!FoldNext(t, end, unit)) return -1;
        if (unit != first) continue;
        const unsigned char* r = t;
        std::size_t i = 1;
        for (; i < literalLength_ && r < end; ++i) {
            if (!FoldNext(r, end, unit)) return -1;
            if (unit != literal[i]) break;
        }
        if (i == literalLength_) return 1;
    }
    return 0;
}

// One pass that goes back to the last percent when a later part fails,
// as the byte matcher does.
int TcxFoldedPattern::MatchesGeneral(const unsigned char* t, const unsigned char* end) const {
    const std::uint32_t* p = units_.data();
    const std::size_t n = units_.size();
    std::size_t pi = 0;
    // Where the pattern goes on after the last percent, and the text that
    // percent was last tried to end at; no percent yet while `tried` is null.
    std::size_t resume = 0;
    const unsigned char* tried = nullptr;
    while (t < end) {
        if (pi < n) {
            const std::uint32_t c = p[pi];
            if (c == PercentUnit) {
                if (++pi == n) return 1;
                resume = pi;
                tried = t;
                continue;
            }
            const unsigned char* next = t;
            std::uint32_t unit;
            if (!FoldNext(next, end, unit)) return -1;
            if (c == UnderscoreUnit || c == unit) {
                t = next;
                ++pi;
                continue;
            }
        }
        if (!tried) return 0;
        std::uint32_t skipped;
        if (!FoldNext(tried, end, skipped)) return -1;
        t = tried;
        pi = resume;
    }
    while (pi < n && p[pi] == PercentUnit) ++pi;
    return pi == n ? 1 : 0;
}

}  // namespace data
