// The two regular-expression modes: the text before the caret fed to the
// engine on every key, typed characters taken only when the engine takes
// them and the text after the caret kept only while it still fits.
#include "ui/editors/mask_edit_regex_mode.h"

#include "platform/rtl/streams.h"
#include "ui/editors/mask_chars.h"
#include "ui/editors/mask_edit_error.h"
#include "ui/editors/mask_strings.h"
#include "ui/editors/regex_exception.h"
#include "ui/editors/regex_expr.h"

namespace editors {

// Checks edits by running the text through a pattern engine one character at a time. Split cuts
// the host's text at the selection and leaves the engine standing at the caret; each key method
// then tries its change from there and writes the result with Apply. The extended mode also
// inserts characters the pattern forces, meaning places where just one character can follow, and
// treats them as a unit with their neighbours. The engine's position is shared state: a method
// that has advanced it must step back or restart and feed again before testing from the caret.
// Validation of a whole text runs on a second engine.
TcxMaskEditRegExprMode::TcxMaskEditRegExprMode(IcxMaskEditModeHost* host)
    : TcxMaskEditCustomMode(host), engine_(std::make_unique<TcxRegExpr>()) {
    engine_->IgnoreCase = caseInsensitive_;
}

TcxMaskEditRegExprMode::~TcxMaskEditRegExprMode() = default;

void TcxMaskEditRegExprMode::SetCaseInsensitive(bool value) {
    TcxMaskEditCustomMode::SetCaseInsensitive(value);
    engine_->IgnoreCase = value;
}

bool TcxMaskEditRegExprMode::IsMasking() const { return engine_->IsCompiled(); }

void TcxMaskEditRegExprMode::SetMask(const std::string& text) {
    mask_ = text;
    engine_->DiscardCompiled();
    // The checker was compiled from the previous mask; IsFullValidText builds a new one when it is
    // next needed.
    checker_.reset();
    if (IsEmptyMaskText(text)) return;
    try {
        platform::TStringStream stream(text);
        engine_->Compile(&stream);
    } catch (const EcxRegExprError& e) {
        // A rejected mask leaves the mode without a mask text. The engine's errors are gathered
        // into one message, a line for each.
        mask_.clear();
        std::string message = foundation::ResolveResString(scxMaskEditRegExprError);
        for (const TcxRegExprError& error : e.Errors()) message += "\r\n" + error.FullMessage();
        throw EcxMaskEditError(message);
    }
}

void TcxMaskEditRegExprMode::Compile(TcxRegExpr& engine, bool ignoreCase) const {
    engine.IgnoreCase = ignoreCase;
    // The source is taken from the main engine, so the second engine gets the same pattern.
    engine.Compile(engine_->SourceStream());
}

// Continues from the engine's present position, so callers wanting the whole text checked restart
// it first. It stops at the first refused character. Advance gets a copy because it may change the
// character it is given.
bool TcxMaskEditRegExprMode::Feed(const std::u32string& text) {
    for (char32_t c : text) {
        char32_t fed = c;
        if (!engine_->Advance(fed)) return false;
    }
    return true;
}

// False means that the engine refused something before the caret. The three parts are complete
// even then, so callers can still do a plain edit, but the engine's position and forced_ must not
// be relied on.
bool TcxMaskEditRegExprMode::Split() {
    const std::u32string text = host_->ModeText();
    const int length = static_cast<int>(text.size());
    // Start and length are clamped to the text, so the substr calls below cannot go out of range.
    const int start = std::max(0, std::min(host_->ModeSelStart(), length));
    const int selected = std::max(0, std::min(host_->ModeSelLength(), length - start));
    before_ = text.substr(0, start);
    selected_ = text.substr(start, selected);
    after_ = text.substr(start + selected);
    forced_.clear();
    engine_->SetAutoComplete(false);
    engine_->Restart();
    for (char32_t c : before_) {
        char32_t forced = 0;
        // Asked before Advance, since the answer belongs to the position in front of this
        // character. The entries run parallel to before_: if only the opening bracket is forced,
        // the text (12 gives 1, 0, 0.
        if (marksForced_) forced_.push_back(engine_->ForcedNextChar(forced) && forced == c);
        char32_t fed = c;
        if (!engine_->Advance(fed)) return false;
    }
    return true;
}

// A trial run: whatever was accepted is stepped back again, so the engine ends where it started.
// If the third character of a tail is refused, two steps forward are followed by two steps back.
bool TcxMaskEditRegExprMode::TailFits(const std::u32string& tail) {
    int accepted = 0;
    bool fits = true;
    for (char32_t c : tail) {
        char32_t fed = c;
        if (!engine_->Advance(fed)) {
            fits = false;
            break;
        }
        ++accepted;
    }
    while (accepted-- > 0) engine_->StepBack();
    return fits;
}

void TcxMaskEditRegExprMode::Apply(const std::u32string& text, int caret) {
    host_->SetModeText(text);
    host_->SetModeSelection(caret, 0);
}

// A text the engine refuses somewhere stays as it is (shown, and refused by
// validation) rather than losing characters unseen.
std::u32string TcxMaskEditRegExprMode::FormatText(const std::u32string& text, bool) {
    if (!engine_->IsCompiled()) return {};
    return text;
}

bool TcxMaskEditRegExprMode::IsFullValidText(const std::u32string& text) {
    // An empty text is valid under any mask, even one that demands characters.
    if (text.empty()) return true;
    if (!engine_->IsCompiled()) return false;
    const char32_t decimalSeparator = LocaleDecimalSeparator();
    // The checker is kept between calls and compiled anew when the locale's decimal separator
    // differs from the one it was compiled under. Using a separate engine leaves the main one at
    // the caret.
    if (!checker_ || checkerDecimalSeparator_ != decimalSeparator) {
        checker_ = std::make_unique<TcxRegExpr>();
        checkerDecimalSeparator_ = decimalSeparator;
        try {
            Compile(*checker_, caseInsensitive_);
        } catch (const EcxRegExprError&) {
            // Dropped so that the next call compiles again and does not use a half-built engine.
            checker_.reset();
            return false;
        }
    }
    TcxRegExpr& checker = *checker_;
    checker.IgnoreCase = caseInsensitive_;
    checker.Restart();
    for (char32_t c : text) {
        char32_t fed = c;
        if (!checker.Advance(fed)) return false;
    }
    // With ignoreMaskBlank_ set an unfinished text passes as well, but a character the pattern
    // refuses has already failed it above.
    return checker.InFinalState() || ignoreMaskBlank_;
}

bool TcxMaskEditRegExprMode::PressSymbol(char32_t& c) {
    char32_t fed = c;
    // The selected part is neither fed nor written back, so a typed character replaces the
    // selection. On refusal the host's text has not been touched.
    if (!Split() || !engine_->Advance(fed)) {
        host_->ErrorBeep();
        return false;
    }
    c = fed;
    const std::u32string head = before_ + fed;
    // The engine now stands behind the new character, so the tail is tested from its new place. A
    // tail that no longer fits is dropped as a whole.
    Apply(TailFits(after_) ? head + after_ : head, static_cast<int>(head.size()));
    return false;
}

void TcxMaskEditRegExprMode::DeleteSelected(bool valid) {
    // Without a valid head there is no engine position to test the tail from, so it is kept
    // untested.
    Apply(!valid || TailFits(after_) ? before_ + after_ : before_, static_cast<int>(before_.size()));
}

bool TcxMaskEditRegExprMode::PressBackspace() {
    const bool valid = Split();
    if (!selected_.empty()) {
        DeleteSelected(valid);
        return false;
    }
    if (before_.empty()) return false;
    const std::u32string head = before_.substr(0, before_.size() - 1);
    // Takes back the removed character, so the tail is tested from in front of it. With 123 and
    // the caret at 2 the result is 13 if the 3 fits there, else 1.
    if (valid) engine_->StepBack();
    Apply(!valid || TailFits(after_) ? head + after_ : head, static_cast<int>(head.size()));
    return false;
}

bool TcxMaskEditRegExprMode::PressDelete() {
    const bool valid = Split();
    if (!selected_.empty()) {
        DeleteSelected(valid);
        return false;
    }
    if (after_.empty()) return false;
    const std::u32string tail = after_.substr(1);
    // The character to delete was never fed, so the engine already stands at the right place and
    // needs no step back.
    Apply(!valid || TailFits(tail) ? before_ + tail : before_, static_cast<int>(before_.size()));
    return false;
}

bool TcxMaskEditRegExprMode::PasteText(const std::u32string& text, std::u32string& newText, int& newCaret) {
    if (!Split()) return false;
    std::u32string accepted;
    for (char32_t c : text) {
        char32_t fed = c;
        // Refused characters are skipped and do not end the paste: under a digits-only mask, 1-2
        // goes in as 12. The paste fails as a whole only when the text after the selection no
        // longer fits.
        if (engine_->Advance(fed)) accepted += fed;
    }
    if (!TailFits(after_)) return false;
    newText = before_ + accepted + after_;
    newCaret = static_cast<int>(before_.size() + accepted.size());
    return true;
}

TcxMaskEditRegExprExMode::TcxMaskEditRegExprExMode(IcxMaskEditModeHost* host) : TcxMaskEditRegExprMode(host) {
    // Makes Split record which characters are forced; PressBackspace needs these marks.
    marksForced_ = true;
}

void TcxMaskEditRegExprExMode::SetMask(const std::string& text) {
    TcxMaskEditRegExprMode::SetMask(text);
    pendingInitialValue_ = !HasUsableHost();
}

// Moves the engine over the forced characters at its position and returns them, stopping at the
// first place that leaves a choice.
std::u32string TcxMaskEditRegExprExMode::ConsumeForced() {
    std::u32string forced;
    char32_t c = 0;
    while (engine_->ForcedNextChar(c)) {
        char32_t fed = c;
        engine_->Advance(fed);
        forced += c;
    }
    return forced;
}

// Restarts the engine, so a position set up by Split is lost; PressDelete therefore calls it
// before splitting.
std::u32string TcxMaskEditRegExprExMode::ForcedPrefix() {
    if (!engine_->IsCompiled()) return {};
    engine_->SetAutoComplete(false);
    engine_->Restart();
    return ConsumeForced();
}

std::u32string TcxMaskEditRegExprExMode::GetEmptyText() { return ForcedPrefix(); }

void TcxMaskEditRegExprExMode::InitEditValue() {
    if (!pendingInitialValue_) return;
    pendingInitialValue_ = false;
    if (host_) host_->SetModeEditValue(ForcedPrefix());
}

std::u32string TcxMaskEditRegExprExMode::FormatText(const std::u32string& text, bool) {
    if (!engine_->IsCompiled()) return {};
    engine_->SetAutoComplete(false);
    engine_->Restart();
    // An accepted text is completed by what must follow: under \(\d\d\)-\d the text (12 becomes
    // (12)-. A refused text is returned unchanged.
    return Feed(text) ? text + ConsumeForced() : text;
}

bool TcxMaskEditRegExprExMode::IsFullValidText(const std::u32string& text) {
    // A text holding just the forced beginning counts as an empty editor and is valid, even though
    // the pattern is not finished.
    if (engine_->IsCompiled() && text == ForcedPrefix()) return true;
    return TcxMaskEditRegExprMode::IsFullValidText(text);
}

// Feeds c and first fills in the forced characters in front of it, stopping early if c is itself
// the next forced one. Under \(\d\d\)-\d, a 5 typed after (12 adds )-5. After a false result the
// engine may already have passed some forced characters and fed may hold them, so the caller has
// to discard both.
bool TcxMaskEditRegExprExMode::FeedWithForced(char32_t c, std::u32string& fed) {
    char32_t forced = 0;
    while (engine_->ForcedNextChar(forced) && forced != c) {
        char32_t f = forced;
        engine_->Advance(f);
        fed += forced;
    }
    char32_t typed = c;
    if (!engine_->Advance(typed)) return false;
    fed += typed;
    return true;
}

// Rebuilds the text after the caret, adding forced characters that are missing between its parts
// and behind it. On false, fed holds an unfinished part and is not to be used.
bool TcxMaskEditRegExprExMode::Refeed(const std::u32string& tail, std::u32string& fed) {
    for (char32_t c : tail)
        if (!FeedWithForced(c, fed)) return false;
    fed += ConsumeForced();
    return true;
}

// Like Split, but a bare caret in front of forced characters jumps behind them, so edits never
// start inside such a run. In (12)-3 under \(\d\d\)-\d a caret at 3 moves to 5. A real selection
// is not shifted.
bool TcxMaskEditRegExprExMode::SplitAtUnit() {
    if (!Split()) return false;
    if (!selected_.empty()) return true;
    char32_t forced = 0;
    std::size_t moved = 0;
    while (moved < after_.size() && engine_->ForcedNextChar(forced) && forced == after_[moved]) {
        char32_t fed = forced;
        engine_->Advance(fed);
        // Keeps forced_ the same length as before_, which PressBackspace relies on when indexing
        // it.
        forced_.push_back(1);
        ++moved;
    }
    if (moved > 0) {
        before_ += after_.substr(0, moved);
        after_.erase(0, moved);
        host_->SetModeSelection(static_cast<int>(before_.size()), 0);
    }
    return true;
}

// Expects the engine to stand at the end of before_ when valid is true. The tail is then rebuilt
// from there, or dropped if it no longer fits; otherwise the two parts are simply joined.
void TcxMaskEditRegExprExMode::RemoveSelection(bool valid) {
    if (!valid) {
        Apply(before_ + after_, static_cast<int>(before_.size()));
        return;
    }
    std::u32string tail;
    Apply(Refeed(after_, tail) ? before_ + tail : before_, static_cast<int>(before_.size()));
}

bool TcxMaskEditRegExprExMode::PressSymbol(char32_t& c) {
    if (!SplitAtUnit()) {
        host_->ErrorBeep();
        return false;
    }
    // When a selection from the start of the text is typed over, the forced beginning is put back
    // first and the new character goes behind it.
    if (before_.empty() && !selected_.empty()) {
        const std::u32string prefix = ConsumeForced();
        before_ = prefix;
        if (selected_.compare(0, prefix.size(), prefix) == 0) selected_.erase(0, prefix.size());
    }
    std::u32string head = before_;
    if (!FeedWithForced(c, head)) {
        host_->ErrorBeep();
        return false;
    }
    // FeedWithForced appends the typed character last, so this is the character as the engine took
    // it.
    c = head.back();
    std::u32string tail;
    if (Refeed(after_, tail)) {
        // The caret also passes forced characters inserted ahead of the old tail. Typing 2 after
        // (1 under \(\d\d\)-\d rebuilds the tail as )- and puts the caret at 5, ready for the next
        // digit.
        std::size_t forcedAfter = 0;
        while (forcedAfter < tail.size() && (after_.empty() || tail[forcedAfter] != after_[0])) ++forcedAfter;
        Apply(head + tail, static_cast<int>(head.size() + forcedAfter));
        return false;
    }
    // The failed Refeed may have moved the engine part of the way into the tail. It is brought
    // back to the end of head, and the forced characters there are added in place of the dropped
    // tail.
    engine_->Restart();
    Feed(head);
    head += ConsumeForced();
    Apply(head, static_cast<int>(head.size()));
    return false;
}

bool TcxMaskEditRegExprExMode::PressBackspace() {
    const bool valid = SplitAtUnit();
    if (!selected_.empty()) {
        RemoveSelection(valid);
        return false;
    }
    if (before_.empty()) return false;
    if (!valid) {
        Apply(before_.substr(0, before_.size() - 1) + after_, static_cast<int>(before_.size()) - 1);
        return false;
    }
    // Forced characters cannot be deleted on their own, because they would be filled in again. The
    // run before the caret is skipped and goes together with the character in front of it: (12)-
    // with the caret at 5 becomes (1. If everything before the caret is forced, the key is refused
    // with a beep.
    std::size_t keep = before_.size();
    while (keep > 0 && forced_[keep - 1]) --keep;
    if (keep == 0) {
        host_->ErrorBeep();
        return false;
    }
    before_.erase(keep - 1);
    // The engine still stands behind the removed part; RemoveSelection needs it at the end of the
    // shortened text.
    engine_->Restart();
    Feed(before_);
    RemoveSelection(true);
    return false;
}

bool TcxMaskEditRegExprExMode::PressDelete() {
    // The forced beginning would come straight back, so Delete in front of it is refused.
    if (host_->ModeSelStart() == 0 && host_->ModeSelLength() == 0 && !ForcedPrefix().empty()) {
        host_->ErrorBeep();
        return false;
    }
    const bool valid = SplitAtUnit();
    if (!selected_.empty()) {
        RemoveSelection(valid);
        return false;
    }
    if (after_.empty()) return false;
    // Forced characters right behind the deleted one go with it. Under \(\d\d\)-\d, Delete at 2 in
    // (12)-3 removes 2)- and leaves 3, which is fed again and gives (13)-.
    std::size_t removed = 1;
    char32_t fed = after_[0];
    if (valid && engine_->Advance(fed)) {
        char32_t forced = 0;
        while (removed < after_.size() && engine_->ForcedNextChar(forced) && forced == after_[removed]) {
            char32_t f = forced;
            engine_->Advance(f);
            ++removed;
        }
        // Counting has moved the engine past the caret, so it is put back before the tail is
        // tested.
        engine_->Restart();
        Feed(before_);
    }
    after_.erase(0, removed);
    RemoveSelection(valid);
    return false;
}

bool TcxMaskEditRegExprExMode::PasteText(const std::u32string& text, std::u32string& newText, int& newCaret) {
    if (!Split()) return false;
    std::u32string pasted;
    for (char32_t c : text) {
        std::u32string fed;
        if (FeedWithForced(c, fed)) {
            pasted += fed;
        } else {
            // The refused character may have used up forced ones before failing, so the engine is
            // rebuilt from the accepted text. Pasting 12x3 into an empty text under \(\d\d\)-\d
            // drops the x and still gives (12)-3.
            engine_->Restart();
            Feed(before_ + pasted);
        }
    }
    std::u32string tail;
    // As in the plain mode, a tail that does not fit refuses the whole paste and does not cut the
    // text.
    if (!Refeed(after_, tail)) return false;
    newText = before_ + pasted + tail;
    newCaret = static_cast<int>(before_.size() + pasted.size());
    return true;
}

}  // namespace editors
