// The LIKE matcher: one pass over the text that returns to the last percent
// seen when a later part fails, which gives the same answers as trying
// every split at every percent, in time at most text length times pattern
// length instead of exponential time.
#include "ui/data/filter/like_match.h"

#include <cstring>
#include <string_view>

namespace data {

namespace {

// Bytes of the UTF-8 character that starts at `p`, at most `left`; a stray
// byte counts as one character.
inline int CharBytes(const unsigned char* p, int left) {
    const unsigned lead = *p;
    if (lead < 0xC0) return 1;
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    int whole = 1;
    while (whole < length && whole < left && (p[whole] & 0xC0) == 0x80) ++whole;
    return whole;
}

// Escaping is a template parameter so that the common case without an
// escape character pays nothing for it.
template <bool escaping>
bool Match(const unsigned char* t, int textLength, const unsigned char* p, int patternLength, unsigned char pc,
           unsigned char uc, unsigned char ec) {
    int ti = 0, pi = 0;
    // Where the pattern goes on after the last percent, and the text
    // position that percent was last tried to end at; -1: no percent yet.
    int resume = -1, tried = 0;
    while (ti < textLength) {
        if (pi < patternLength) {
            unsigned char c = p[pi];
            if (escaping && c == ec) {
                if (pi + 1 == patternLength) {  // a dangling escape matches nothing
                    ++pi;
                    continue;
                }
                c = p[pi + 1];
                if (t[ti] == c) {
                    ++ti;
                    pi += 2;
                    continue;
                }
            } else if (c == pc) {
                do ++pi;
                while (pi < patternLength && p[pi] == pc);
                if (pi == patternLength) return true;  // the percent takes the rest
                resume = pi;
                tried = ti;
                continue;
            } else if (c == uc) {
                ti += CharBytes(t + ti, textLength - ti);
                ++pi;
                continue;
            } else if (t[ti] == c) {
                ++ti;
                ++pi;
                continue;
            }
        }
        if (resume < 0) return false;
        tried += CharBytes(t + tried, textLength - tried);
        ti = tried;
        pi = resume;
    }
    // The text is used up: only percents and a dangling escape may remain.
    while (pi < patternLength) {
        if (p[pi] == pc && !(escaping && pc == ec)) {
            ++pi;
        } else if (escaping && p[pi] == ec && pi + 1 == patternLength) {
            ++pi;
        } else {
            return false;
        }
    }
    return true;
}

// The matcher tries only character starts, and a literal beginning with a
// lead or ASCII byte can match nowhere else.
TcxLikeShape ShapeOf(const unsigned char* p, int patternLength, unsigned char pc, unsigned char uc) {
    const bool leading = patternLength > 0 && p[0] == pc;
    const int first = leading ? 1 : 0;
    const int last = patternLength - 1;
    if (patternLength - first < 2 || p[last] != pc || (p[first] & 0xC0) == 0x80) return TcxLikeShape::Other;
    for (int i = first; i < last; ++i)
        if (p[i] == pc || p[i] == uc) return TcxLikeShape::Other;
    return leading ? TcxLikeShape::Contains : TcxLikeShape::Prefix;
}

}  // namespace

// Russian text repeats its lead bytes every other byte, so each place is
// first checked at both ends of the needle.
bool cxTextContains(std::string_view text, std::string_view needle) {
    const std::size_t m = needle.size();
    if (text.size() < m) return false;
    const char first = needle.front(), last = needle.back();
    for (std::size_t i = 0, end = text.size() - m; i <= end; ++i)
        if (text[i + m - 1] == last && text[i] == first &&
            (m < 3 || std::memcmp(text.data() + i + 1, needle.data() + 1, m - 2) == 0))
            return true;
    return false;
}

TcxLikeShape cxLikeShape(std::string_view pattern, char percent, char underscore, std::string_view& literal) {
    const auto* p = reinterpret_cast<const unsigned char*>(pattern.data());
    const int length = static_cast<int>(pattern.size());
    const TcxLikeShape shape = ShapeOf(p, length, static_cast<unsigned char>(percent), static_cast<unsigned char>(underscore));
    if (shape == TcxLikeShape::Contains) literal = pattern.substr(1, pattern.size() - 2);
    if (shape == TcxLikeShape::Prefix) literal = pattern.substr(0, pattern.size() - 1);
    return shape;
}

bool cxMatchLikeBuffer(const char* text, int textLength, const char* pattern, int patternLength, char percent,
                       char underscore, char escape) {
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    const auto* p = reinterpret_cast<const unsigned char*>(pattern);
    const auto pc = static_cast<unsigned char>(percent), uc = static_cast<unsigned char>(underscore),
               ec = static_cast<unsigned char>(escape);
    if (escape == 0) {
        const std::string_view haystack(text, static_cast<std::size_t>(textLength));
        switch (ShapeOf(p, patternLength, pc, uc)) {
        case TcxLikeShape::Contains:
            return cxTextContains(haystack, std::string_view(pattern + 1, static_cast<std::size_t>(patternLength - 2)));
        case TcxLikeShape::Prefix:
            return haystack.starts_with(std::string_view(pattern, static_cast<std::size_t>(patternLength - 1)));
        case TcxLikeShape::Other: break;
        }
        return Match<false>(t, textLength, p, patternLength, pc, uc, ec);
    }
    return Match<true>(t, textLength, p, patternLength, pc, uc, ec);
}

bool cxMatchLikePattern(const std::string& text, const std::string& pattern, char percent, char underscore) {
    return cxMatchLikeBuffer(text.data(), static_cast<int>(text.size()), pattern.data(),
                             static_cast<int>(pattern.size()), percent, underscore, '\0');
}

void cxCollapseDoubledChar(std::string& text, char c) {
    std::string::size_type out = 0;
    for (std::string::size_type i = 0; i < text.size(); ++i)
        if (text[i] != c || out == 0 || text[out - 1] != c) text[out++] = text[i];
    text.resize(out);
}

int cxStripLikeWildcards(std::string& text, char wildcard) {
    cxCollapseDoubledChar(text, wildcard);
    if (text.size() < 2) return 0;
    const bool leading = text.front() == wildcard;
    const bool trailing = text.back() == wildcard;
    if (leading) text.erase(0, 1);
    if (trailing) text.pop_back();
    return (leading ? 2 : 0) | (trailing ? 1 : 0);
}

}  // namespace data
