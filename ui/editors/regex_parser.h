// The second stage of the regular-expression compiler: the lexems parsed into
// a tree of groups, alternatives and items with their quantifiers. The tree
// is bounded: nesting above 200, bounds above 1000 and trees that would need
// more than 20000 states are errors, so nothing that walks it recurses deeply.
#pragma once

#include <memory>
#include <vector>

#include "ui/editors/regex_error.h"
#include "ui/editors/regex_items.h"
#include "ui/editors/regex_lexer.h"

namespace editors {

inline constexpr int cxRegExprMaxDepth = 200;
inline constexpr int cxRegExprMaxBound = 1000;
inline constexpr int cxRegExprMaxStates = 20000;

enum class TcxRegExprQuantifier : unsigned char { Simple, Question, Star, Plus };

bool QuantifierAllowsNone(TcxRegExprQuantifier q);
bool QuantifierAllowsMany(TcxRegExprQuantifier q);

struct TcxRegExprParserItem;
using TcxRegExprParserAlt = std::vector<std::unique_ptr<TcxRegExprParserItem>>;
using TcxRegExprParserAlts = std::vector<TcxRegExprParserAlt>;

// One item of an alternative: a character class, a group of alternatives, or
// an item repeated from Min to Max times (Max -1: unbounded).
struct TcxRegExprParserItem {
    enum TKind : unsigned char { pkSimple, pkBlock, pkRepeat };

    TKind Kind = pkSimple;
    TcxRegExprQuantifier Quantifier = TcxRegExprQuantifier::Simple;
    int Depth = 1;  // 1 for a simple item, 1 + the deepest inner item otherwise
    TcxRegExprItem Item;                            // pkSimple
    TcxRegExprParserAlts Alts;                      // pkBlock
    std::unique_ptr<TcxRegExprParserItem> Repeated;  // pkRepeat
    int Min = 0;
    int Max = 0;

    bool AllowsNone() const { return QuantifierAllowsNone(Quantifier); }
    bool AllowsMany() const { return QuantifierAllowsMany(Quantifier); }
    bool MayBeEmpty() const;
};

// Parses `lexems` into top-level alternatives; errors are appended. The
// result is usable only when no error was added.
TcxRegExprParserAlts ParseRegExpr(const TcxLexems& lexems, TcxRegExprErrors& errors);

}  // namespace editors
