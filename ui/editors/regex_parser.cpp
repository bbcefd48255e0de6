// The recursive-descent parser of the regular-expression compiler. Errors
// are collected and parsing goes on, so one compile reports them all; the
// limits on nesting and size stop it at once.
#include "ui/editors/regex_parser.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/rtl/numformat.h"
#include "ui/editors/mask_strings.h"

namespace editors {

bool QuantifierAllowsNone(TcxRegExprQuantifier q) {
    return q == TcxRegExprQuantifier::Question || q == TcxRegExprQuantifier::Star;
}

bool QuantifierAllowsMany(TcxRegExprQuantifier q) {
    return q == TcxRegExprQuantifier::Star || q == TcxRegExprQuantifier::Plus;
}

// Empties the vectors in place, so that a reference to Groups, such as the parser's groups_, stays
// valid and the capacity serves the next pattern.
void TcxRegExprTree::Clear() {
    Items.clear();
    Alts.clear();
    FirstAlt = -1;
    Groups.clear();
    Members.clear();
}

// Takes the quantifier on the item itself first, then its content. A group can be empty when all
// items of at least one alternative can, so (a?|b) can and (a?b) can't; an alternative without
// items counts as empty.
bool TcxRegExprTree::MayBeEmpty(int index) const {
    const TcxRegExprParserItem& item = Items[index];
    if (item.AllowsNone()) return true;
    switch (item.Kind) {
        case TcxRegExprParserItem::pkSimple: return false;
        case TcxRegExprParserItem::pkRepeat: return item.Min == 0 || MayBeEmpty(item.Repeated);
        case TcxRegExprParserItem::pkBlock:
            for (int alt = item.FirstAlt; alt >= 0; alt = Alts[alt].Next) {
                bool empty = true;
                for (int i = Alts[alt].First; i >= 0 && empty; i = Items[i].Next) empty = MayBeEmpty(i);
                if (empty) return true;
            }
            return false;
    }
    return false;
}

namespace {

using foundation::ResolveResString;
using foundation::TResString;
using Item = TcxRegExprParserItem;

std::string Utf8(const std::u32string& text) { return platform::Utf32ToUtf8(text); }

// One pass over the lexems: Run calls ParseAlts, which calls ParseAlt for each alternative, and
// AddGroup calls ParseAlts again for a parenthesis. They share position_, which only moves
// forward. A quantifier or bound comes after its item, so Quantify and Bounds change the last item
// of the alternative. After an ordinary error the loop goes on with the next lexem; fatal_ ends
// the loops at each level. Nothing resets position_ or allocated_, so a Parser is good for one
// Run.
class Parser {
public:
    Parser(const TcxLexems& lexems, TcxRegExprErrors& errors, TcxRegExprTree& tree)
        : lexems_(lexems), count_(lexems.size()), errors_(errors), tree_(tree), groups_(tree.Groups) {}

    void Run() {
        tree_.Clear();
        ParseAlts(-1, false);
    }

private:
    enum class End { Bar, Close, Text };

    // The reference holds only until tree_.Items grows, as it may in NewItem, Wrap, Copy and the
    // Add methods. Keep the index across such calls and ask again.
    Item& At(int index) { return tree_.Items[index]; }
    TcxRegExprParserAlt& AltAt(int index) { return tree_.Alts[index]; }

    // Reads the stored Depth of the direct items only, so inner groups must have theirs set first;
    // they do, as they close before the outer one.
    int DepthOf(int firstAlt) {
        int depth = 0;
        for (int alt = firstAlt; alt >= 0; alt = AltAt(alt).Next)
            for (int i = AltAt(alt).First; i >= 0; i = At(i).Next) depth = std::max(depth, At(i).Depth);
        return depth + 1;
    }

    int NewAlt() {
        tree_.Alts.emplace_back();
        return static_cast<int>(tree_.Alts.size()) - 1;
    }
    // Links a new alternative after `last`, or as the first one of `owner`
    // (-1: the top level).
    int LinkAlt(int owner, int last) {
        const int alt = NewAlt();
        if (last >= 0)
            AltAt(last).Next = alt;
        else if (owner >= 0)
            At(owner).FirstAlt = alt;
        else
            tree_.FirstAlt = alt;
        return alt;
    }
    void Append(int alt, int item) {
        TcxRegExprParserAlt& a = AltAt(alt);
        if (a.Last >= 0)
            At(a.Last).Next = item;
        else
            a.First = item;
        a.Last = item;
    }

    // The alternatives of `owner` up to what ends them; each is linked as
    // soon as it begins, so that a reference inside sees it.
    void ParseAlts(int owner, bool inGroup) {
        int last = -1;
        End end = End::Bar;
        while (end == End::Bar && !fatal_) {
            last = LinkAlt(owner, last);
            end = ParseAlt(last, inGroup);
        }
    }

    bool AtEnd() const { return position_ >= count_; }

    // The argument is put in only where the resolved text has a %s. Line and column 0 mark errors
    // found at the end of the pattern, where there is no lexem to point to.
    void Error(const TResString& text, const std::string& argument, int line, int column) {
        std::string message = ResolveResString(text);
        if (message.find("%s") != std::string::npos) message = platform::Format(message, {argument});
        errors_.push_back(TcxRegExprError{line, column, std::move(message)});
    }
    void ErrorAt(const TResString& text, const TcxLexem& at, const std::string& argument = "") {
        Error(text, argument, at.Line, at.Column);
    }
    void Fatal(const TResString& text, const TcxLexem& at) {
        ErrorAt(text, at);
        fatal_ = true;
    }

    // Counts a new node of the tree; false (and a fatal error) past the limit.
    bool Allocate(const TcxLexem& at, int count = 1) {
        // Callers ask before they make the node, so a refused one never enters the tree: the
        // 20000th is accepted, the 20001st is not. The test of fatal_ keeps the report to one when
        // several calls fail.
        allocated_ += count;
        if (allocated_ <= cxRegExprMaxStates) return true;
        if (!fatal_) Fatal(scxRegExprTooComplex, at);
        return false;
    }

    int NewItem(Item::TKind kind) {
        tree_.Items.emplace_back();
        tree_.Items.back().Kind = kind;
        return static_cast<int>(tree_.Items.size()) - 1;
    }

    // Moves the item at `slot` to a new place and makes the slot an empty
    // item of `kind`, which is to hold it; a group referred to moves along.
    int Wrap(int slot, Item::TKind kind) {
        // The slot keeps its index, so the link from the item before it and the alternative's Last
        // stay right without a search. NewItem comes first, as it may move the vector. After
        // (a){2} the entry in groups_ points to the moved group, and \1 copies the plain (a), not
        // the repeat.
        const int moved = NewItem(kind);
        At(moved) = std::move(At(slot));
        At(moved).Next = -1;
        At(slot) = Item();
        At(slot).Kind = kind;
        for (int& group : groups_)
            if (group == slot) group = moved;
        return moved;
    }

    // Parses one alternative into `alt`; tells what ended it.
    End ParseAlt(int alt, bool inGroup) {
        if (AtEnd()) {
            if (inGroup)
                Error(scxRegExprMissing, ")", 0, 0);
            else
                Error(scxRegExprCantCreateEmptyAlt, "", 0, 0);
            return End::Text;
        }
        bool first = true;
        while (!AtEnd() && !fatal_) {
            const TcxLexem& lexem = lexems_[position_++];
            // Only the first lexem can show that the alternative is empty. It is consumed by then,
            // so the caller goes on as after a normal end: in (|a) the error is followed by the
            // alternative a.
            if (first) {
                first = false;
                if (lexem.IsOperator('|')) {
                    ErrorAt(scxRegExprCantCreateEmptyAlt, lexem);
                    return End::Bar;
                }
                if (inGroup && lexem.IsOperator(')')) {
                    ErrorAt(scxRegExprCantCreateEmptyBlock, lexem);
                    return End::Close;
                }
            }
            switch (lexem.Kind) {
                case lkLiteral: AddSimple(alt, TcxRegExprItem::Symbol(lexem.Text[0]), lexem); continue;
                case lkInteger: ErrorAt(scxRegExprIllegalIntegerValue, lexem); continue;
                case lkReference: AddReference(alt, lexem); continue;
                case lkOperator: break;
                default: AddSimple(alt, ClassOfKind(lexem), lexem); continue;
            }
            switch (lexem.Text[0]) {
                case '(': AddGroup(alt, lexem); break;
                case ')':
                    if (inGroup) return End::Close;
                    ErrorAt(scxRegExprIllegalSymbol, lexem, ")");
                    break;
                case '|': return End::Bar;
                case '[': AddEnumeration(alt, lexem); break;
                case '*': Quantify(alt, lexem, TcxRegExprQuantifier::Star); break;
                case '+': Quantify(alt, lexem, TcxRegExprQuantifier::Plus); break;
                case '?': Quantify(alt, lexem, TcxRegExprQuantifier::Question); break;
                case '{': Bounds(alt, lexem); break;
                case '}': ErrorAt(scxRegExprIllegalSymbol, lexem, "}"); break;
                default: break;
            }
        }
        // Each open group gets its own report: ((a gives two errors, from the inner call and then
        // from the outer. After a fatal error the rest of the pattern is unread, so a parenthesis
        // may still be there.
        if (inGroup && !fatal_) Error(scxRegExprMissing, ")", 0, 0);
        return End::Text;
    }

    // The default case serves enumerations: an operator such as * between brackets stands for its
    // own character.
    static TcxRegExprItem ClassOfKind(const TcxLexem& lexem) {
        using I = TcxRegExprItem;
        switch (lexem.Kind) {
            case lkAll: return I::OfKind(I::ikAll);
            case lkIdLetter: return I::OfKind(I::ikIdLetter);
            case lkNotIdLetter: return I::OfKind(I::ikIdLetter, true);
            case lkDigit: return I::OfKind(I::ikDigit);
            case lkNotDigit: return I::OfKind(I::ikDigit, true);
            case lkSpace: return I::OfKind(I::ikSpace);
            case lkNotSpace: return I::OfKind(I::ikSpace, true);
            case lkDateSeparator: return I::OfKind(I::ikDateSeparator);
            case lkTimeSeparator: return I::OfKind(I::ikTimeSeparator);
            default: return I::Symbol(lexem.Text.empty() ? 0 : lexem.Text[0]);
        }
    }

    void AddSimple(int alt, const TcxRegExprItem& item, const TcxLexem& at) {
        if (!Allocate(at)) return;
        const int simple = NewItem(Item::pkSimple);
        At(simple).Item = item;
        Append(alt, simple);
    }

    void AddGroup(int alt, const TcxLexem& open) {
        // Bounds the recursion of the parser before it goes down. The later test of Depth is still
        // needed, because a reference or a quantifier can make the tree deeper than the written
        // parentheses.
        if (nesting_ >= cxRegExprMaxDepth) return Fatal(scxRegExprTooDeep, open);
        if (!Allocate(open)) return;
        const int group = NewItem(Item::pkBlock);
        // Numbered when it opens: in (a(b)) the outer group is 1 and the inner 2. It joins its
        // alternative only once it is closed. In (a\1) the copy is made of what has been read so
        // far, and the group becomes (a(a)).
        groups_.push_back(group);
        ++nesting_;
        ParseAlts(group, true);
        --nesting_;
        At(group).Depth = DepthOf(At(group).FirstAlt);
        if (At(group).Depth > cxRegExprMaxDepth) return Fatal(scxRegExprTooDeep, open);
        Append(alt, group);
    }

    void AddEnumeration(int alt, const TcxLexem& open) {
        TcxRegExprItem enumeration = TcxRegExprItem::OfKind(TcxRegExprItem::ikUserEnumeration);
        if (!AtEnd() && lexems_[position_].IsOperator('^')) {
            enumeration.Inverse = true;
            ++position_;
        }
        if (!AtEnd() && lexems_[position_].IsOperator(']')) {
            ErrorAt(scxRegExprCantCreateEmptyEnum, lexems_[position_++]);
            return;
        }
        std::vector<TcxRegExprItem>& members = tree_.Members;
        // No enumeration begins inside another, so the members pushed from here on form one
        // unbroken run.
        enumeration.MemberFirst = static_cast<int>(members.size());
        while (!AtEnd()) {
            const TcxLexem& element = lexems_[position_++];
            if (element.IsOperator(']')) break;
            if (element.IsOperator('-')) {
                ErrorAt(scxRegExprIllegalSymbol, element, "-");
                continue;
            }
            if (!AtEnd() && lexems_[position_].IsOperator('-')) {
                const TcxLexem& range = lexems_[position_++];
                // The operator is left unread: in [a-] the next round takes the bracket as the end
                // of the enumeration. The element before the dash is dropped with the error.
                if (AtEnd() || lexems_[position_].Kind == lkOperator) {
                    ErrorAt(scxRegExprIllegalSymbol, range, "-");
                    continue;
                }
                const TcxLexem& finish = lexems_[position_++];
                if (element.Kind != lkLiteral || finish.Kind != lkLiteral) {
                    ErrorAt(scxRegExprIllegalSymbol, range, "-");
                } else if (element.Text[0] >= finish.Text[0]) {
                    ErrorAt(scxRegExprSubrangeOrder, finish);
                } else {
                    members.push_back(TcxRegExprItem::Subrange(element.Text[0], finish.Text[0]));
                }
                continue;
            }
            members.push_back(ClassOfKind(element));
        }
        enumeration.MemberCount = static_cast<int>(members.size()) - enumeration.MemberFirst;
        AddSimple(alt, enumeration, open);
    }

    void Quantify(int alt, const TcxLexem& at, TcxRegExprQuantifier quantifier) {
        const int item = AltAt(alt).Last;
        if (item < 0) return ErrorAt(scxRegExprIllegalQuantifier, at, Utf8(at.Text));
        // Tests the item with the quantifier it already has, so a?* and (a?)* are errors, while
        // a+* passes and is wrapped below.
        if (quantifier == TcxRegExprQuantifier::Star && tree_.MayBeEmpty(item))
            return ErrorAt(scxRegExprCantUseStarQuantifier, at);
        if (quantifier == TcxRegExprQuantifier::Plus && tree_.MayBeEmpty(item))
            return ErrorAt(scxRegExprCantUsePlusQuantifier, at);
        if (At(item).Quantifier == TcxRegExprQuantifier::Simple) {
            At(item).Quantifier = quantifier;
            return;
        }
        if (At(item).Depth + 1 > cxRegExprMaxDepth) return Fatal(scxRegExprTooDeep, at);
        if (!Allocate(at)) return;
        // An item holds one quantifier, so a second one goes on a new group around it: a+? becomes
        // a group with ? whose one alternative holds a+. This group is not entered in groups_ and
        // takes no reference number.
        const int moved = Wrap(item, Item::pkBlock);
        const int inner = NewAlt();
        AltAt(inner).First = AltAt(inner).Last = moved;
        Item& group = At(item);
        group.Quantifier = quantifier;
        group.Depth = At(moved).Depth + 1;
        group.FirstAlt = inner;
    }

    // A bound: digits, at most 1000 (more digits than that can hold are too
    // big as well); -1 after an error.
    int BoundValue(const TcxLexem& integer) {
        int value = 0;
        // Four digits reach 9999 at most, so the sum can't overflow. 1000 passes and 1001 fails; a
        // longer text fails unread, whatever its value.
        if (integer.Text.size() <= 4)
            for (char32_t digit : integer.Text) value = value * 10 + static_cast<int>(digit - '0');
        if (integer.Text.size() > 4 || value > cxRegExprMaxBound) {
            ErrorAt(scxRegExprTooBigBound, integer);
            return -1;
        }
        return value;
    }

    void Bounds(int alt, const TcxLexem& open) {
        const int item = AltAt(alt).Last;
        if (item < 0) return ErrorAt(scxRegExprIncorrectParameterQuantifier, open);
        const TcxLexem* last = &open;
        auto next = [&]() -> const TcxLexem* {
            if (AtEnd()) return nullptr;
            last = &lexems_[position_++];
            return last;
        };
        // Reports at the last lexem read and skips to the closing brace, so that the rest of the
        // bound causes no further errors. If that lexem is the brace itself, as in {3,2}, skipping
        // would swallow what follows up to a later brace.
        auto malformed = [&]() {
            ErrorAt(scxRegExprIncorrectParameterQuantifier, *last);
            if (last->IsOperator('}')) return;
            while (!AtEnd())
                if (lexems_[position_++].IsOperator('}')) return;
        };
        const TcxLexem* lexem = next();
        if (!lexem || lexem->Kind != lkInteger) return malformed();
        const int min = BoundValue(*lexem);
        // Equal bounds serve {3}. Until the end max has two special values: -1 for a number
        // already reported as too big, and -2 for no upper limit, as in {2,}, which is stored in
        // Max as -1.
        int max = min;
        lexem = next();
        if (!lexem) return malformed();
        if (lexem->IsOperator(',')) {
            lexem = next();
            if (!lexem) return malformed();
            if (lexem->Kind == lkInteger) {
                max = BoundValue(*lexem);
                lexem = next();
                if (!lexem || !lexem->IsOperator('}')) return malformed();
                if (min >= 0 && max >= 0 && max < min) return malformed();
            } else if (lexem->IsOperator('}')) {
                max = -2;
            } else {
                return malformed();
            }
        } else if (!lexem->IsOperator('}')) {
            return malformed();
        }
        if (min < 0 || max == -1) return;
        // a?{2} is refused because the quantifier stands on the item itself. (a?){2} passes, since
        // the number of rounds is fixed, and (a?){2,} does not.
        if (At(item).AllowsNone()) return ErrorAt(scxRegExprCantUseParameterQuantifier, open);
        if (max == -2 && tree_.MayBeEmpty(item)) return ErrorAt(scxRegExprCantUseParameterQuantifier, open);
        if (At(item).Depth + 1 > cxRegExprMaxDepth) return Fatal(scxRegExprTooDeep, open);
        if (!Allocate(open)) return;
        const int moved = Wrap(item, Item::pkRepeat);
        Item& repeat = At(item);
        repeat.Min = min;
        repeat.Max = max == -2 ? -1 : max;
        repeat.Depth = At(moved).Depth + 1;
        repeat.Repeated = moved;
    }

    void AddReference(int alt, const TcxLexem& lexem) {
        const std::size_t number = lexem.Text[0] - '0';
        if (number > groups_.size()) return ErrorAt(scxRegExprTooBigReferenceNumber, lexem);
        const int copy = Copy(groups_[number - 1], lexem);
        if (copy >= 0) Append(alt, copy);
    }

    // A deep copy of the item; -1 past the size limit. Indices only: the
    // vectors grow while copying.
    int Copy(int source, const TcxLexem& at) {
        // Counting each copied node stops references that multiply: in (a)(\1\1)(\2\2) the groups
        // have 2, 5 and 11 nodes, and each further group of this form more than doubles. Copied
        // groups are not entered in groups_, so the numbers follow the written parentheses.
        if (!Allocate(at)) return -1;
        const int copy = NewItem(At(source).Kind);
        {
            // These references live only in this block, after NewItem and before the recursive
            // calls that may move the vector. Next is left for Append to set. Item is copied with
            // its MemberFirst, so a copied enumeration shares the members of its source.
            const Item& from = At(source);
            Item& to = At(copy);
            to.Quantifier = from.Quantifier;
            to.Depth = from.Depth;
            to.Item = from.Item;
            to.Min = from.Min;
            to.Max = from.Max;
        }
        if (At(source).Repeated >= 0) {
            const int repeated = Copy(At(source).Repeated, at);
            if (repeated < 0) return -1;
            At(copy).Repeated = repeated;
        }
        int last = -1;
        for (int alt = At(source).FirstAlt; alt >= 0; alt = AltAt(alt).Next) {
            last = LinkAlt(copy, last);
            for (int i = AltAt(alt).First; i >= 0; i = At(i).Next) {
                const int inner = Copy(i, at);
                if (inner < 0) return -1;
                Append(last, inner);
            }
        }
        return copy;
    }

    const TcxLexems& lexems_;
    const std::size_t count_;
    TcxRegExprErrors& errors_;
    TcxRegExprTree& tree_;
    std::size_t position_ = 0;
    int nesting_ = 0;
    int allocated_ = 0;
    bool fatal_ = false;
    std::vector<int>& groups_;
};

}  // namespace

void ParseRegExpr(const TcxLexems& lexems, TcxRegExprErrors& errors, TcxRegExprTree& tree) {
    Parser(lexems, errors, tree).Run();
}

}  // namespace editors
