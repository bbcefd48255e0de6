// The memo's text helpers: the first line a grid cell shows of a long
// text, and the line breaks of a text pasted into a memo.
#pragma once

#include <string>

namespace editors {

// The longest first line a cell shows, in characters.
constexpr int cxMemoFirstLineLimit = 250;

// The text up to its first carriage return or line feed, and at most
// `limit` characters (UTF-16 units, never half a pair) when 0 < limit.
// Only the head of the text is read: a long value costs no more than its
// first line.
std::string cxMemoFirstLine(const std::string& text, int limit = cxMemoFirstLineLimit);

// Every line feed directly followed by a carriage return becomes CR LF CR
// LF; a CR LF pair stays one break.
std::string cxNormalizeMemoLineBreaks(const std::string& text);

}  // namespace editors
