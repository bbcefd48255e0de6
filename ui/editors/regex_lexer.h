// The first stage of the regular-expression compiler: the pattern text (code
// points) turned into lexems, with every lexical error collected.
#pragma once

#include <string>
#include <vector>

#include "ui/editors/regex_error.h"

namespace editors {

enum TcxLexemKind : int {
    lkLiteral = 0,
    lkOperator = 1,
    lkInteger = 2,
    lkAll = 3,
    lkIdLetter = 4,
    lkNotIdLetter = 5,
    lkDigit = 6,
    lkNotDigit = 7,
    lkSpace = 8,
    lkNotSpace = 9,
    lkReference = 10,
    lkDateSeparator = 11,
    lkTimeSeparator = 12,
};

struct TcxLexem {
    int Column = 0;  // 1-based, in its line
    int Kind = lkLiteral;
    int Line = 0;    // 1-based
    std::u32string Text;  // one character, or the digits of an integer

    bool IsOperator(char32_t c) const { return Kind == lkOperator && Text.size() == 1 && Text[0] == c; }
};

using TcxLexems = std::vector<TcxLexem>;

// Bytes 0, 9, 10, 12, 13 and 32: what the pattern skips and an empty mask
// may consist of.
bool IsRegExprSpace(char32_t c);

// Appends the lexems of `source` to `lexems` and its lexical errors to
// `errors`; `decimalSeparator` is what "\p" stands for.
void LexRegExpr(const std::u32string& source, char32_t decimalSeparator, TcxLexems& lexems, TcxRegExprErrors& errors);

}  // namespace editors
