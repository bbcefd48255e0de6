// The character classes of the regular-expression engine: one literal
// character, a subrange, the locale separators, any character, the ASCII
// classes \d \w \s and an enumeration in brackets.
#pragma once

namespace editors {

// A fed character with its locale upper case, computed once when a
// case-insensitive comparison first needs it.
class TcxRegExprFedChar {
public:
    explicit TcxRegExprFedChar(char32_t c) : char_(c) {}
    char32_t Char() const { return char_; }
    char32_t Upper() const;

private:
    char32_t char_;
    mutable char32_t upper_ = 0;
    mutable bool hasUpper_ = false;
};

struct TcxRegExprItem {
    enum TKind : unsigned char {
        ikSymbol,           // First
        ikSubrange,         // First to Last, code point order, case never ignored
        ikDateSeparator,    // the locale's, when tested
        ikTimeSeparator,
        ikAll,
        ikDigit,            // "0" to "9"
        ikIdLetter,         // ASCII letters, digits and "_"
        ikSpace,            // 0, 9, 10, 12, 13, 32
        ikUserEnumeration,  // any of its members
    };

    TKind Kind = ikAll;
    bool Inverse = false;  // the classes \D \W \S and [^...]
    char32_t First = 0;
    char32_t Last = 0;
    // An enumeration's members lie in one array with the other items of its
    // pattern (no allocation per enumeration); these say where.
    int MemberFirst = 0;
    int MemberCount = 0;

    static TcxRegExprItem Symbol(char32_t c);
    static TcxRegExprItem Subrange(char32_t first, char32_t last);
    static TcxRegExprItem OfKind(TKind kind, bool inverse = false);

    // Whether `c` is in the class; a symbol matched only by ignoring case
    // gives its own character through `replacement`. `pool` is the array
    // an enumeration's members lie in.
    bool Matches(const TcxRegExprFedChar& c, bool ignoreCase, char32_t* replacement,
                 const TcxRegExprItem* pool) const;
    // The one character a symbol or separator stands for, else 0 with false.
    bool ForcedChar(char32_t& c) const;

private:
    // A symbol's locale upper case, taken when first compared.
    char32_t FirstUpper() const;
    mutable char32_t firstUpper_ = 0;
    mutable bool hasFirstUpper_ = false;
};

}  // namespace editors
