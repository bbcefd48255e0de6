// Compiling a pattern through the lexer, the parser and the automaton, and
// running it with auto-completion of forced characters.
#include "ui/editors/regex_expr.h"

#include "platform/base/codepage.h"
#include "platform/rtl/streams.h"
#include "ui/editors/mask_chars.h"
#include "ui/editors/mask_strings.h"
#include "ui/editors/regex_automaton.h"
#include "ui/editors/regex_exception.h"
#include "ui/editors/regex_lexer.h"
#include "ui/editors/regex_parser.h"

namespace editors {

namespace {

// Joins the errors' full texts with CR LF between them, none before the first or after the last;
// an empty list gives an empty string.
std::string JoinedMessages(const TcxRegExprErrors& errors) {
    std::string text;
    for (const TcxRegExprError& error : errors) {
        if (!text.empty()) text += "\r\n";
        text += error.FullMessage();
    }
    return text;
}

}  // namespace

// The base class is initialized before errors_, so the message is built from `errors` while it
// still holds the list; only then is the list moved into the member.
EcxRegExprError::EcxRegExprError(TcxRegExprErrors errors)
    : EcxEditError(JoinedMessages(errors)), errors_(std::move(errors)) {}

// Both are defaulted here because the header only forward-declares the automaton and TcxLexem, and
// destroying the members that hold them needs the complete types.
TcxRegExpr::TcxRegExpr() = default;
TcxRegExpr::~TcxRegExpr() = default;

// Settings (IgnoreCase, auto-completion, the handlers) survive. The source stream is destroyed, so
// a pointer got from SourceStream() is no longer valid afterwards.
void TcxRegExpr::DiscardCompiled() {
    source_.clear();
    sourceStream_.reset();
    errors_.clear();
    lexems_.clear();
    lexemsMade_ = false;
    automat_.reset();
    compiled_ = false;
}

platform::TStream* TcxRegExpr::SourceStream() const {
    if (!compiled_) return nullptr;
    if (!sourceStream_) sourceStream_ = std::make_unique<platform::TStringStream>(source_);
    return sourceStream_.get();
}

const std::vector<TcxLexem>& TcxRegExpr::MadeLexems() const {
    if (!lexemsMade_) {
        lexems_.clear();
        // The errors go to a local list, so asking for the lexems never changes what Errors()
        // reports. The separator is the stored one, not the locale's current one.
        TcxRegExprErrors errors;
        LexRegExpr(platform::Utf8ToUtf32(source_), decimalSeparator_, lexems_, errors);
        lexemsMade_ = true;
    }
    return lexems_;
}

int TcxRegExpr::LexemCount() const { return static_cast<int>(MadeLexems().size()); }
// An index outside the list, a negative one included, makes at() throw std::out_of_range.
const TcxLexem& TcxRegExpr::Lexems(int index) const { return MadeLexems().at(index); }

void TcxRegExpr::RaiseErrors() { throw EcxRegExprError(errors_); }

void TcxRegExpr::Compile(platform::TStream* stream) {
    // Recompiling from its own source stream: the stream outlives the discard.
    std::unique_ptr<platform::TStream> own;
    if (stream && stream == sourceStream_.get()) own = std::move(sourceStream_);
    DiscardCompiled();
    if (!stream) {
        errors_.push_back({0, 0, foundation::ResolveResString(scxRegExprNotAssignedSourceStream)});
        RaiseErrors();
    }
    stream->SetPosition(0);
    source_.resize(static_cast<std::size_t>(stream->Size()));
    stream->ReadBuffer(source_.data(), static_cast<std::int64_t>(source_.size()));
    // Masks are compiled often (each editor, each check of a whole text):
    // the working storage of every stage lives on between compilations.
    struct Scratch {
        std::u32string pattern;
        std::vector<TcxLexem> lexems;
        TcxRegExprTree tree;
    };
    thread_local Scratch scratch;
    platform::Utf8ToUtf32(source_, scratch.pattern);
    // Starts true, so an empty pattern is rejected in the same way as one made only of blanks.
    bool blank = true;
    for (char32_t c : scratch.pattern) blank = blank && IsRegExprSpace(c);
    if (blank) {
        errors_.push_back({0, 0, foundation::ResolveResString(scxRegExprEmptySourceStream)});
        RaiseErrors();
    }
    decimalSeparator_ = LocaleDecimalSeparator();
    // The lexer appends, so what the previous compilation on this thread left must go first. Each
    // stage runs only when the one before it reported no error.
    scratch.lexems.clear();
    LexRegExpr(scratch.pattern, decimalSeparator_, scratch.lexems, errors_);
    if (!errors_.empty()) RaiseErrors();
    ParseRegExpr(scratch.lexems, errors_, scratch.tree);
    if (!errors_.empty()) RaiseErrors();
    // Kept in a local until Build succeeds: a failure leaves automat_ null and compiled_ false,
    // with source_ and errors_ still readable.
    auto automat = std::make_unique<TcxRegExprAutomat>();
    if (!automat->Build(scratch.tree)) {
        errors_.push_back({0, 0, foundation::ResolveResString(scxRegExprTooComplex)});
        RaiseErrors();
    }
    automat_ = std::move(automat);
    compiled_ = true;
    if (autoComplete_) RunAutoComplete();
}

// Throws the plain EcxEditError, so a handler for EcxRegExprError does not catch it.
void TcxRegExpr::RaiseNotCompiled() { throw EcxEditError(foundation::ResolveResString(scxRegExprNotCompiled)); }

// Consumes characters as long as there is no choice, and stops at a final state so that nothing is
// added to a complete match. With \d'-'\d, feeding "1" also consumes "-"; the second \d forces no
// single character and ends the loop.
void TcxRegExpr::RunAutoComplete() {
    char32_t forced = 0;
    while (!automat_->InFinalState() && automat_->NextIsForced(forced)) {
        automat_->AdvanceForced();
        if (OnForcedCharAdded) OnForcedCharAdded(forced);
    }
}

void TcxRegExpr::SetAutoComplete(bool value) {
    autoComplete_ = value;
    if (value && compiled_) RunAutoComplete();
}

bool TcxRegExpr::Advance(char32_t& c) {
    CheckCompiled();
    if (!automat_->Advance(c, IgnoreCase)) return false;
    if (autoComplete_) RunAutoComplete();
    return true;
}

std::string TcxRegExpr::AcceptedChars(std::string_view text) {
    CheckCompiled();
    std::string accepted;
    for (char32_t c : platform::Utf8ToUtf32(text)) {
        // The automaton may replace the character it is given, so it gets a copy and the text's
        // own case is kept. A refused character is skipped and the next one is tried from the same
        // state: \d\d takes "12" from "1a2".
        char32_t fed = c;
        if (automat_->Advance(fed, IgnoreCase)) platform::AppendUtf8(accepted, c);
    }
    return accepted;
}

bool TcxRegExpr::StepBack() {
    CheckCompiled();
    if (autoComplete_) {
        char32_t forced = 0;
        // Removes the trailing forced characters, each with its event, before the final step
        // removes the typed one. With \d'-'\d after "1-", the loop drops "-" and the last line
        // drops "1".
        while (automat_->CurrentIsForced(forced)) {
            // A literal may also have been typed by choice: in a|b the start leads to two
            // characters, so "a" is not taken for a forced one. The history test comes first
            // because the second needs a set below the current one.
            if (automat_->HistoryCount() == 0 || !automat_->PreviousLeadsToForced(forced)) break;
            automat_->StepBack();
            if (OnForcedCharRemoved) OnForcedCharRemoved();
        }
    }
    return automat_->StepBack();
}

void TcxRegExpr::Restart() {
    CheckCompiled();
    automat_->Restart();
}

bool TcxRegExpr::InFinalState() {
    CheckCompiled();
    return automat_->InFinalState();
}

bool TcxRegExpr::ForcedNextChar(char32_t& c) {
    CheckCompiled();
    // The same condition as in RunAutoComplete, without consuming anything. In a final state `c`
    // is left unwritten.
    return !automat_->InFinalState() && automat_->NextIsForced(c);
}

bool TcxRegExpr::AtStart() {
    CheckCompiled();
    return automat_->AtStart();
}

}  // namespace editors
