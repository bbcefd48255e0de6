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

bool TcxRegExprParserItem::MayBeEmpty() const {
    if (AllowsNone()) return true;
    switch (Kind) {
        case pkSimple: return false;
        case pkRepeat: return Min == 0 || Repeated->MayBeEmpty();
        case pkBlock:
            return std::any_of(Alts.begin(), Alts.end(), [](const TcxRegExprParserAlt& alt) {
                return std::all_of(alt.begin(), alt.end(), [](const auto& item) { return item->MayBeEmpty(); });
            });
    }
    return false;
}

namespace {

using foundation::ResolveResString;
using foundation::TResString;
using Item = TcxRegExprParserItem;
using ItemPtr = std::unique_ptr<Item>;

std::string Utf8(const std::u32string& text) { return platform::Utf32ToUtf8(text); }

int DepthOf(const TcxRegExprParserAlts& alts) {
    int depth = 0;
    for (const auto& alt : alts)
        for (const auto& item : alt) depth = std::max(depth, item->Depth);
    return depth + 1;
}

class Parser {
public:
    Parser(const TcxLexems& lexems, TcxRegExprErrors& errors) : lexems_(lexems), errors_(errors) {}

    TcxRegExprParserAlts Run() {
        TcxRegExprParserAlts alts;
        End end = End::Bar;
        while (end == End::Bar && !fatal_) {
            alts.emplace_back();
            end = ParseAlt(alts.back(), false);
        }
        return alts;
    }

private:
    enum class End { Bar, Close, Text };

    bool AtEnd() const { return position_ >= lexems_.size(); }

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
        allocated_ += count;
        if (allocated_ <= cxRegExprMaxStates) return true;
        if (!fatal_) Fatal(scxRegExprTooComplex, at);
        return false;
    }

    ItemPtr NewItem(Item::TKind kind) {
        auto item = std::make_unique<Item>();
        item->Kind = kind;
        return item;
    }

    // Parses one alternative into `alt`; tells what ended it.
    End ParseAlt(TcxRegExprParserAlt& alt, bool inGroup) {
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
        if (inGroup && !fatal_) Error(scxRegExprMissing, ")", 0, 0);
        return End::Text;
    }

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

    void AddSimple(TcxRegExprParserAlt& alt, TcxRegExprItem item, const TcxLexem& at) {
        if (!Allocate(at)) return;
        ItemPtr simple = NewItem(Item::pkSimple);
        simple->Item = std::move(item);
        alt.push_back(std::move(simple));
    }

    void AddGroup(TcxRegExprParserAlt& alt, const TcxLexem& open) {
        if (nesting_ >= cxRegExprMaxDepth) return Fatal(scxRegExprTooDeep, open);
        if (!Allocate(open)) return;
        ItemPtr group = NewItem(Item::pkBlock);
        groups_.push_back(group.get());
        ++nesting_;
        End end = End::Bar;
        while (end == End::Bar && !fatal_) {
            group->Alts.emplace_back();
            end = ParseAlt(group->Alts.back(), true);
        }
        --nesting_;
        group->Depth = DepthOf(group->Alts);
        if (group->Depth > cxRegExprMaxDepth) return Fatal(scxRegExprTooDeep, open);
        alt.push_back(std::move(group));
    }

    void AddEnumeration(TcxRegExprParserAlt& alt, const TcxLexem& open) {
        TcxRegExprItem enumeration = TcxRegExprItem::OfKind(TcxRegExprItem::ikUserEnumeration);
        if (!AtEnd() && lexems_[position_].IsOperator('^')) {
            enumeration.Inverse = true;
            ++position_;
        }
        if (!AtEnd() && lexems_[position_].IsOperator(']')) {
            ErrorAt(scxRegExprCantCreateEmptyEnum, lexems_[position_++]);
            return;
        }
        while (!AtEnd()) {
            const TcxLexem& element = lexems_[position_++];
            if (element.IsOperator(']')) break;
            if (element.IsOperator('-')) {
                ErrorAt(scxRegExprIllegalSymbol, element, "-");
                continue;
            }
            if (!AtEnd() && lexems_[position_].IsOperator('-')) {
                const TcxLexem& range = lexems_[position_++];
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
                    enumeration.Items.push_back(TcxRegExprItem::Subrange(element.Text[0], finish.Text[0]));
                }
                continue;
            }
            enumeration.Items.push_back(ClassOfKind(element));
        }
        AddSimple(alt, std::move(enumeration), open);
    }

    void Quantify(TcxRegExprParserAlt& alt, const TcxLexem& at, TcxRegExprQuantifier quantifier) {
        if (alt.empty()) return ErrorAt(scxRegExprIllegalQuantifier, at, Utf8(at.Text));
        ItemPtr& item = alt.back();
        if (quantifier == TcxRegExprQuantifier::Star && item->MayBeEmpty())
            return ErrorAt(scxRegExprCantUseStarQuantifier, at);
        if (quantifier == TcxRegExprQuantifier::Plus && item->MayBeEmpty())
            return ErrorAt(scxRegExprCantUsePlusQuantifier, at);
        if (item->Quantifier == TcxRegExprQuantifier::Simple) {
            item->Quantifier = quantifier;
            return;
        }
        if (item->Depth + 1 > cxRegExprMaxDepth) return Fatal(scxRegExprTooDeep, at);
        if (!Allocate(at)) return;
        ItemPtr group = NewItem(Item::pkBlock);
        group->Quantifier = quantifier;
        group->Depth = item->Depth + 1;
        group->Alts.emplace_back();
        group->Alts.back().push_back(std::move(item));
        item = std::move(group);
    }

    // A bound: digits, at most 1000 (more digits than that can hold are too
    // big as well); -1 after an error.
    int BoundValue(const TcxLexem& integer) {
        if (integer.Text.size() > 4 || std::stoi(Utf8(integer.Text)) > cxRegExprMaxBound) {
            ErrorAt(scxRegExprTooBigBound, integer);
            return -1;
        }
        return std::stoi(Utf8(integer.Text));
    }

    void Bounds(TcxRegExprParserAlt& alt, const TcxLexem& open) {
        if (alt.empty()) return ErrorAt(scxRegExprIncorrectParameterQuantifier, open);
        const TcxLexem* last = &open;
        auto next = [&]() -> const TcxLexem* {
            if (AtEnd()) return nullptr;
            last = &lexems_[position_++];
            return last;
        };
        auto malformed = [&]() {
            ErrorAt(scxRegExprIncorrectParameterQuantifier, *last);
            if (last->IsOperator('}')) return;
            while (!AtEnd())
                if (lexems_[position_++].IsOperator('}')) return;
        };
        const TcxLexem* lexem = next();
        if (!lexem || lexem->Kind != lkInteger) return malformed();
        const int min = BoundValue(*lexem);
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
        ItemPtr& item = alt.back();
        if (item->AllowsNone()) return ErrorAt(scxRegExprCantUseParameterQuantifier, open);
        if (max == -2 && item->MayBeEmpty()) return ErrorAt(scxRegExprCantUseParameterQuantifier, open);
        if (item->Depth + 1 > cxRegExprMaxDepth) return Fatal(scxRegExprTooDeep, open);
        if (!Allocate(open)) return;
        ItemPtr repeat = NewItem(Item::pkRepeat);
        repeat->Min = min;
        repeat->Max = max == -2 ? -1 : max;
        repeat->Depth = item->Depth + 1;
        repeat->Repeated = std::move(item);
        item = std::move(repeat);
    }

    void AddReference(TcxRegExprParserAlt& alt, const TcxLexem& lexem) {
        const std::size_t number = lexem.Text[0] - '0';
        if (number > groups_.size()) return ErrorAt(scxRegExprTooBigReferenceNumber, lexem);
        ItemPtr copy = Copy(*groups_[number - 1], lexem);
        if (copy) alt.push_back(std::move(copy));
    }

    ItemPtr Copy(const Item& source, const TcxLexem& at) {
        if (!Allocate(at)) return nullptr;
        ItemPtr copy = NewItem(source.Kind);
        copy->Quantifier = source.Quantifier;
        copy->Depth = source.Depth;
        copy->Item = source.Item;
        copy->Min = source.Min;
        copy->Max = source.Max;
        if (source.Repeated) {
            copy->Repeated = Copy(*source.Repeated, at);
            if (!copy->Repeated) return nullptr;
        }
        for (const auto& alt : source.Alts) {
            copy->Alts.emplace_back();
            for (const auto& item : alt) {
                ItemPtr inner = Copy(*item, at);
                if (!inner) return nullptr;
                copy->Alts.back().push_back(std::move(inner));
            }
        }
        return copy;
    }

    const TcxLexems& lexems_;
    TcxRegExprErrors& errors_;
    std::size_t position_ = 0;
    int nesting_ = 0;
    int allocated_ = 0;
    bool fatal_ = false;
    std::vector<const Item*> groups_;
};

}  // namespace

TcxRegExprParserAlts ParseRegExpr(const TcxLexems& lexems, TcxRegExprErrors& errors) {
    return Parser(lexems, errors).Run();
}

}  // namespace editors
