// The regular-expression engine of the mask editor: compiles a mask and then
// judges typed text one character at a time (whether a character may come
// next, whether the text so far is a complete match, which characters are
// forced next), stepping back one character on request. It never searches.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/event.h"
#include "ui/editors/regex_error.h"

namespace platform {
class TStream;
}

namespace editors {

class TcxRegExprAutomat;
struct TcxLexem;

class TcxRegExpr {
public:
    TcxRegExpr();
    ~TcxRegExpr();
    TcxRegExpr(const TcxRegExpr&) = delete;
    TcxRegExpr& operator=(const TcxRegExpr&) = delete;

    // Compiles the UTF-8 pattern held in `stream` (read from its start);
    // raises EcxRegExprError (regex_exception.h) with every error found.
    void Compile(platform::TStream* stream);
    bool IsCompiled() const { return compiled_; }
    void DiscardCompiled();
    // The compiled pattern, or null when not compiled.
    platform::TStream* SourceStream() const;
    const TcxRegExprErrors& Errors() const { return errors_; }
    // The lexems of the compiled pattern (of the last one tried after a
    // failed compile).
    int LexemCount() const;
    const TcxLexem& Lexems(int index) const;

    // Feeds one character; true when it was consumed (then `c` holds the
    // pattern's own case where IgnoreCase matched it). With AutoComplete the
    // characters forced after it are consumed too.
    bool Advance(char32_t& c);
    // The characters of the UTF-8 text that are accepted one after another
    // (without auto-completion), as they stand in the text.
    std::string AcceptedChars(std::string_view text);
    // Undoes the last consumed character (with AutoComplete, first the forced
    // ones before it); false when there is nothing to undo.
    bool StepBack();
    void Restart();
    bool InFinalState();
    bool AtStart();
    // The character the pattern forces next (the one auto-completion would
    // consume now), when it forces one.
    bool ForcedNextChar(char32_t& c);

    bool AutoComplete() const { return autoComplete_; }
    // Switching it on while compiled consumes the forced characters at once.
    void SetAutoComplete(bool value);
    bool IgnoreCase = false;
    platform::TEvent<void(char32_t c)> OnForcedCharAdded;
    platform::TEvent<void()> OnForcedCharRemoved;

private:
    void CheckCompiled() const {
        if (!compiled_) RaiseNotCompiled();
    }
    [[noreturn]] static void RaiseNotCompiled();
    void RaiseErrors();
    void RunAutoComplete();
    const std::vector<TcxLexem>& MadeLexems() const;

    std::string source_;  // the compiled pattern
    // Made from source_ when first asked for: compiling needs only the text.
    mutable std::unique_ptr<platform::TStream> sourceStream_;
    TcxRegExprErrors errors_;
    // Compiling lexes into storage the thread reuses; the engine's own list
    // is lexed again from source_ when first asked for.
    mutable std::vector<TcxLexem> lexems_;
    mutable bool lexemsMade_ = false;
    char32_t decimalSeparator_ = 0;  // what "\p" stood for when compiled
    std::unique_ptr<TcxRegExprAutomat> automat_;
    bool compiled_ = false;
    bool autoComplete_ = false;
};

}  // namespace editors
