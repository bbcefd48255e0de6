// The lexer of the regular-expression compiler: the whole pattern, quoted
// runs, escapes, enumerations in brackets and bounds in braces.
#include "ui/editors/regex_lexer.h"

#include "platform/base/codepage.h"
#include "platform/rtl/numformat.h"
#include "ui/editors/mask_strings.h"
#include "ui/editors/paint_utils.h"

namespace editors {

// The range test must precede the cast: narrowed to a char, U+0120 would become 0x20 and pass for
// a blank.
bool IsRegExprSpace(char32_t c) { return c < 128 && cxIsBlankChar(static_cast<char>(c)); }

namespace {

using foundation::ResolveResString;
using foundation::TResString;

bool IsHexDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Expects a character that passed IsHexDigit. The comparisons rely on digits coming before
// capitals and capitals before small letters in ASCII; "F" gives 70 - 65 + 10 = 15.
int HexValue(char32_t c) { return c <= '9' ? int(c - '0') : (c <= 'F' ? int(c - 'A' + 10) : int(c - 'a' + 10)); }
bool IsDecimalDigit(char32_t c) { return c >= '0' && c <= '9'; }

std::string Utf8(char32_t c) {
    std::string text;
    platform::AppendUtf8(text, c);
    return text;
}

// Makes one pass over the source, each helper taking over after the character that opens its
// construct has been read. Errors are collected rather than thrown, so one run can report several.
// The source and both lists are held by reference and must outlive the object.
class Lexer {
public:
    Lexer(const std::u32string& source, char32_t decimalSeparator, TcxLexems& lexems, TcxRegExprErrors& errors)
        : source_(source), decimalSeparator_(decimalSeparator), lexems_(lexems), errors_(errors) {}

    void Run() {
        // Each lexem uses up at least one character, so this bound spares any reallocation during
        // the run.
        lexems_.reserve(lexems_.size() + source_.size());
        int depth = 0;
        while (!AtEnd()) {
            const char32_t c = Read();
            // Outside quotes blanks carry no meaning: "a b" gives the same literals as "ab", only
            // at other columns.
            if (c <= ' ' && IsRegExprSpace(c)) continue;
            switch (c) {
                case '\'': QuotedRun(); break;
                case '(': ++depth; Add(lkOperator, c); break;
                case ')': --depth; Add(lkOperator, c); break;
                case '*': case '+': case '?': case '|': Add(lkOperator, c); break;
                case '.': Add(lkAll, c); break;
                case '/': Add(lkDateSeparator, c); break;
                case ':': Add(lkTimeSeparator, c); break;
                case '[': Add(lkOperator, c); Enumeration(); break;
                case '{': Add(lkOperator, c); Braces(); break;
                case '\\': Escape(); break;
                default: Add(lkLiteral, c); break;
            }
        }
        // Only the balance over the whole pattern is tested here; parentheses that are quoted,
        // escaped or in brackets never reach the counter. No single place fits the error, and
        // zeros make FullMessage leave the place out.
        if (depth > 0) Error(scxRegExprMissing, ")", 0, 0);
        if (depth < 0) Error(scxRegExprUnnecessary, ")", 0, 0);
    }

private:
    bool AtEnd() const { return position_ >= source_.size(); }
    char32_t Peek() const { return source_[position_]; }
    // The caller checks AtEnd first. For a CR LF pair the line number rises at CR and the column
    // returns to 0 at LF, so the next character is in column 1 of the new line.
    char32_t Read() {
        const char32_t c = source_[position_++];
        if (c == '\r') ++line_;
        if (c == '\n')
            column_ = 0;
        else
            ++column_;
        return c;
    }

    // Uses the place of the character read last, so it has to be called before anything further is
    // read.
    void Add(int kind, char32_t c) { lexems_.push_back(TcxLexem{column_, kind, line_, std::u32string(1, c)}); }
    void AddAt(int kind, std::u32string text, int line, int column) {
        lexems_.push_back(TcxLexem{column, kind, line, std::move(text)});
    }
    void Error(const TResString& text, const std::string& argument, int line, int column) {
        std::string message = ResolveResString(text);
        // Texts without a placeholder are used as they are and the argument is ignored.
        if (message.find("%s") != std::string::npos) message = platform::Format(message, {argument});
        errors_.push_back(TcxRegExprError{line, column, std::move(message)});
    }
    // Places the error one column past the last character read, where the missing text was
    // expected.
    void ErrorAfterLast(const TResString& text, const std::string& argument) {
        Error(text, argument, line_, column_ + 1);
    }

    // After the opening quote: literals up to the closing one, "''" standing
    // for a quote.
    void QuotedRun() {
        // Blanks are kept as literals here, unlike outside quotes. 'it''s' gives i, t, one quote,
        // s: at the doubled quote the second is read away and a single literal is added. If the
        // run is never closed, the literals already added stay in the list.
        while (!AtEnd()) {
            const char32_t c = Read();
            if (c == '\'') {
                if (AtEnd() || Peek() != '\'') return;
                Read();
            }
            Add(lkLiteral, c);
        }
        ErrorAfterLast(scxRegExprMissing, " ' ");
    }

    // After a backslash; the lexem takes the backslash's place.
    void Escape() {
        // Taken before the next Read moves the position past the backslash.
        const int line = line_, column = column_;
        if (AtEnd()) {
            Error(scxRegExprEscapeAtEnd, "", line, column);
            return;
        }
        const char32_t c = Read();
        auto literal = [&](char32_t value) { AddAt(lkLiteral, std::u32string(1, value), line, column); };
        auto kind = [&](int k) { AddAt(k, std::u32string(1, c), line, column); };
        // A reference is a single digit: \12 is reference 1 followed by the literal "2". \0 is not
        // one and ends up as the literal "0" in the default case.
        if (c >= '1' && c <= '9') return kind(lkReference);
        // A blank cannot be escaped; the error is placed at the blank, not at the backslash.
        if (IsRegExprSpace(c)) return Error(scxRegExprIncorrectSpace, "", line_, column_);
        switch (c) {
            case 'd': return kind(lkDigit);
            case 'D': return kind(lkNotDigit);
            case 'w': return kind(lkIdLetter);
            case 'W': return kind(lkNotIdLetter);
            case 's': return kind(lkSpace);
            case 'S': return kind(lkNotSpace);
            case 'a': return literal(7);
            case 'e': return literal(27);
            case 'f': return literal(12);
            case 'n': return literal(10);
            case 'r': return literal(13);
            case 't': return literal(9);
            case 'p': return literal(decimalSeparator_);
            case 'x': {
                int value = 0;
                // Exactly two digits are taken, so the value lies in 0 to 255: \x41 gives 4, then
                // 4 * 16 + 1 = 65, the letter "A". A wrong digit is used up and no lexem is added.
                for (int i = 0; i < 2; ++i) {
                    if (AtEnd()) return ErrorAfterLast(scxRegExprHexNumberExpected0, "");
                    const char32_t h = Read();
                    if (!IsHexDigit(h)) return Error(scxRegExprHexNumberExpected, Utf8(h), line_, column_);
                    value = value * 16 + HexValue(h);
                }
                return literal(static_cast<char32_t>(value));
            }
            // Any other character stands for itself, which is how operators such as "*" or "("
            // become literals.
            default: return literal(c);
        }
    }

    // After "[": up to and including the closing "]".
    void Enumeration() {
        // Stays true across leading blanks, since they are skipped before it is cleared. It
        // matters for "^", an operator only in first place, and for "-", a literal there.
        bool first = true;
        while (!AtEnd()) {
            const char32_t c = Read();
            if (c <= ' ' && IsRegExprSpace(c)) continue;
            const bool wasFirst = first;
            first = false;
            switch (c) {
                case '\'': QuotedRun(); continue;
                case '/': Add(lkDateSeparator, c); continue;
                case ':': Add(lkTimeSeparator, c); continue;
                case '\\': Escape(); continue;
                case ']': Add(lkOperator, c); return;
                default: break;
            }
            if (wasFirst) {
                Add(c == '^' ? lkOperator : lkLiteral, c);
                continue;
            }
            if (c != '-') {
                Add(lkLiteral, c);
                continue;
            }
            // Looks past blanks without moving the position. In [a-z] the "-" becomes an operator;
            // in [a-] or [a- ] the closing bracket follows, so it is a literal.
            std::size_t ahead = position_;
            while (ahead < source_.size() && IsRegExprSpace(source_[ahead])) ++ahead;
            if (ahead < source_.size() && source_[ahead] == ']') {
                Add(lkLiteral, c);
            } else {
                Add(lkOperator, c);
                // Only blanks are left at this point; reading them moves the position on, so that
                // the error is placed after them.
                if (ahead >= source_.size()) {
                    while (!AtEnd()) Read();
                    ErrorAfterLast(scxRegExprMissing, "]");
                    return;
                }
            }
        }
        ErrorAfterLast(scxRegExprMissing, "]");
    }

    // After "{": integers and commas up to and including the closing "}".
    void Braces() {
        // {2, 10} gives the integer "2", a comma, the integer "10" and the closing brace. Numbers
        // stay text, and neither their size nor the order of the parts is checked here.
        while (!AtEnd()) {
            const char32_t c = Read();
            if (c <= ' ' && IsRegExprSpace(c)) continue;
            if (IsDecimalDigit(c)) {
                const int line = line_, column = column_;
                std::u32string digits(1, c);
                while (!AtEnd() && IsDecimalDigit(Peek())) digits += Read();
                AddAt(lkInteger, std::move(digits), line, column);
            } else if (c == ',') {
                Add(lkOperator, c);
            } else if (c == '}') {
                Add(lkOperator, c);
                return;
            } else {
                // The wrong character is dropped and the loop goes on, so each further one before
                // the closing brace is reported too.
                Error(scxRegExprIllegalSymbol, c == '\'' ? std::string(" ' ") : Utf8(c), line_, column_);
            }
        }
        ErrorAfterLast(scxRegExprMissing, "}");
    }

    const std::u32string& source_;
    const char32_t decimalSeparator_;
    TcxLexems& lexems_;
    TcxRegExprErrors& errors_;
    std::size_t position_ = 0;
    int line_ = 1;
    int column_ = 0;
};

}  // namespace

// Appends to both lists without clearing them. When errors were added, the lexems may be
// incomplete, so the caller has to look at the errors before using them.
void LexRegExpr(const std::u32string& source, char32_t decimalSeparator, TcxLexems& lexems,
                TcxRegExprErrors& errors) {
    Lexer(source, decimalSeparator, lexems, errors).Run();
}

}  // namespace editors
