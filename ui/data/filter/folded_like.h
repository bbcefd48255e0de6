// LIKE and equality of a record's UTF-8 text against a condition's value
// ignoring case, without upper-casing the text first: ASCII letters and the
// basic Cyrillic block (Ё/ё included) are folded one character at a time as
// they are compared with a pattern decoded once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class TcxFoldedPattern {
public:
    TcxFoldedPattern() = default;
    // `upperText` is the condition's value as the filter normalizes it
    // (upper-cased); with `wildcards` the two wildcard characters take
    // their LIKE meaning, else the text must be equal.
    TcxFoldedPattern(std::string_view upperText, bool wildcards, char percent, char underscore);

    // 1 when the upper-cased text matches, 0 when it does not, -1 when the
    // answer needs the locale's full case mapping: the text holds a
    // character outside the folded range or a broken sequence, or the
    // pattern could not be decoded, or the locale does not map those
    // letters plainly.
    int Matches(std::string_view text) const;

private:
    enum class Shape : std::uint8_t { Unusable, Exact, Prefix, Contains, Other };
    int MatchesGeneral(const unsigned char* t, const unsigned char* end) const;
    int MatchesContains(const unsigned char* t, const unsigned char* end) const;
    // Characters as code points; the wildcards as values above Unicode.
    std::vector<std::uint32_t> units_;
    // The literal run of the Exact, Prefix and Contains shapes.
    std::size_t literalStart_ = 0, literalLength_ = 0;
    std::string upperText_;
    // The literal of the Contains shape, as bytes.
    std::string needle_;
    char percent_ = '%', underscore_ = '_';
    Shape shape_ = Shape::Unusable;
};

}  // namespace data
