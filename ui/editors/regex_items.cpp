// Matching one character against a character class.
#include "ui/editors/regex_items.h"

#include "ui/editors/mask_chars.h"
#include "ui/editors/regex_lexer.h"

namespace editors {

char32_t TcxRegExprFedChar::Upper() const {
    // A separate flag is needed because 0 is itself a character that can be fed, so upper_ alone
    // could not tell whether it was computed.
    if (!hasUpper_) {
        upper_ = LocaleUpperChar(char_);
        hasUpper_ = true;
    }
    return upper_;
}

TcxRegExprItem TcxRegExprItem::Symbol(char32_t c) {
    TcxRegExprItem item;
    item.Kind = ikSymbol;
    item.First = c;
    return item;
}

char32_t TcxRegExprItem::FirstUpper() const {
    // Computed once from First, which therefore must not change after the first case-insensitive
    // comparison.
    if (!hasFirstUpper_) {
        firstUpper_ = LocaleUpperChar(First);
        hasFirstUpper_ = true;
    }
    return firstUpper_;
}

TcxRegExprItem TcxRegExprItem::Subrange(char32_t first, char32_t last) {
    TcxRegExprItem item;
    item.Kind = ikSubrange;
    item.First = first;
    item.Last = last;
    return item;
}

TcxRegExprItem TcxRegExprItem::OfKind(TKind kind, bool inverse) {
    TcxRegExprItem item;
    item.Kind = kind;
    item.Inverse = inverse;
    return item;
}

// Cases that return directly ignore Inverse; only those that set `own` and break reach the
// inversion at the end.
bool TcxRegExprItem::Matches(const TcxRegExprFedChar& fed, bool ignoreCase, char32_t* replacement,
                             const TcxRegExprItem* pool) const {
    const char32_t c = fed.Char();
    bool own = false;
    switch (Kind) {
        case ikSymbol:
            if (c == First) return true;
            // With symbol "A" and "a" fed, the upper cases agree and `replacement` receives "A".
            // An exact match leaves `replacement` untouched.
            if (ignoreCase && fed.Upper() == FirstUpper()) {
                if (replacement) *replacement = First;
                return true;
            }
            return false;
        case ikSubrange: return c >= First && c <= Last;
        case ikDateSeparator: return c == LocaleDateSeparator();
        case ikTimeSeparator: return c == LocaleTimeSeparator();
        case ikAll: return true;
        case ikDigit: own = c >= '0' && c <= '9'; break;
        case ikIdLetter:
            own = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
            break;
        case ikSpace: own = IsRegExprSpace(c); break;
        case ikUserEnumeration:
            // Members are tried in order through the same method, and the first match ends the
            // search. With no members `own` stays false.
            for (int i = MemberFirst, end = MemberFirst + MemberCount; i < end; ++i) {
                if (pool[i].Matches(fed, ignoreCase, replacement, pool)) {
                    own = true;
                    break;
                }
            }
            break;
    }
    // For \D, "5" gives own = true and the result false, while "x" gives own = false and the
    // result true.
    return own != Inverse;
}

// Only the kind counts: an enumeration is not forced even if it has a single member. The
// separators are read from the locale at each call.
bool TcxRegExprItem::ForcedChar(char32_t& c) const {
    switch (Kind) {
        case ikSymbol: c = First; return true;
        case ikDateSeparator: c = LocaleDateSeparator(); return true;
        case ikTimeSeparator: c = LocaleTimeSeparator(); return true;
        default: c = 0; return false;
    }
}

}  // namespace editors
