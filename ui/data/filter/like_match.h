// The pattern matcher of the LIKE filter operators ("%" any run of
// characters, "_" one character, an optional escape character) and the two
// helpers that turn a LIKE pattern into a readable caption.
#pragma once

#include <string>
#include <string_view>

namespace data {

// True when the whole text matches the whole pattern; no escape character.
bool cxMatchLikePattern(const std::string& text, const std::string& pattern, char percent, char underscore);
// The core matcher; an escape character 0 switches escaping off. Bytes are
// compared exactly; the underscore takes one whole UTF-8 character. A run
// of percent characters acts as one, and an escape character at the very
// end of the pattern is dropped. Time is at most proportional to the text
// length times the pattern length.
bool cxMatchLikeBuffer(const char* text, int textLength, const char* pattern, int patternLength, char percent,
                       char underscore, char escape);
// A pattern cxMatchLikeBuffer (without escaping) answers as a plain search:
// "%text%" or "text%" with no other wildcard; `literal` is the text.
enum class TcxLikeShape { Other, Contains, Prefix };
TcxLikeShape cxLikeShape(std::string_view pattern, char percent, char underscore, std::string_view& literal);
// Whether `needle` (a byte or more) occurs in `text`.
bool cxTextContains(std::string_view text, std::string_view needle);
// Every run of two or more `c` becomes one `c`.
void cxCollapseDoubledChar(std::string& text, char c);
// Collapses runs of the wildcard, then, when at least 2 characters are
// left, deletes a leading and a trailing wildcard: 1 for a trailing one
// only, 2 for a leading one only, 3 for both, 0 for neither (or when the
// text is shorter than 2 characters, which is then left as collapsed).
int cxStripLikeWildcards(std::string& text, char wildcard);

}  // namespace data
