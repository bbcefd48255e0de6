// The second stage of the regular-expression compiler: the lexems parsed into
// a tree of groups, alternatives and items with their quantifiers. The tree
// is bounded: nesting above 200, bounds above 1000 and trees that would need
// more than 20000 states are errors, so nothing that walks it recurses deeply.
#pragma once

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

// One item of an alternative: a character class, a group of alternatives, or
// an item repeated from Min to Max times (Max -1: unbounded). Items and
// alternatives live in the vectors of their tree and refer to each other by
// index, so a tree is built without an allocation per item.
struct TcxRegExprParserItem {
    enum TKind : unsigned char { pkSimple, pkBlock, pkRepeat };

    TKind Kind = pkSimple;
    TcxRegExprQuantifier Quantifier = TcxRegExprQuantifier::Simple;
    int Depth = 1;  // 1 for a simple item, 1 + the deepest inner item otherwise
    TcxRegExprItem Item;  // pkSimple
    int FirstAlt = -1;    // pkBlock: its first alternative
    int Repeated = -1;    // pkRepeat
    int Min = 0;
    int Max = 0;
    int Next = -1;    // the item after it in its alternative
    int Linked = -1;  // the automaton's number of Item once linked

    bool AllowsNone() const { return QuantifierAllowsNone(Quantifier); }
    bool AllowsMany() const { return QuantifierAllowsMany(Quantifier); }
};

struct TcxRegExprParserAlt {
    int First = -1;  // items, -1 when empty
    int Last = -1;
    int Next = -1;   // the next alternative of the same group
};

struct TcxRegExprTree {
    std::vector<TcxRegExprParserItem> Items;
    std::vector<TcxRegExprParserAlt> Alts;
    int FirstAlt = -1;  // the top-level alternatives
    std::vector<int> Groups;  // the groups in the order they open, for references
    std::vector<TcxRegExprItem> Members;  // of the enumerations, each one's in a row

    void Clear();
    bool MayBeEmpty(int item) const;
};

// Parses `lexems` into `tree` (cleared first); errors are appended. The
// result is usable only when no error was added.
void ParseRegExpr(const TcxLexems& lexems, TcxRegExprErrors& errors, TcxRegExprTree& tree);

}  // namespace editors
