// The regular-expression modes of the mask editor. The engine always stands
// for the text before the caret: every key operation feeds it that text
// afresh, so text the engine refuses (set from code) stays as it is, typing
// in it is refused, deleting works and validation fails. The extended mode
// inserts the characters the pattern forces and removes them together with
// the character before them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/editors/mask_edit_mode.h"

namespace editors {

class TcxRegExpr;

class TcxMaskEditRegExprMode : public TcxMaskEditCustomMode {
public:
    explicit TcxMaskEditRegExprMode(IcxMaskEditModeHost* host);
    ~TcxMaskEditRegExprMode() override;

    TcxEditMaskKind MaskKind() const override { return emkRegExpr; }
    TcxRegExpr& Engine() const { return *engine_; }
    void SetCaseInsensitive(bool value) override;

    void SetMask(const std::string& text) override;
    bool IsMasking() const override;
    std::u32string GetEmptyText() override { return {}; }
    std::u32string FormatText(const std::u32string& text, bool textHasLiterals) override;
    std::u32string DisplayTextToValue(const std::u32string& text, bool) override { return text; }
    bool IsFullValidText(const std::u32string& text) override;
    bool IsCursorBegin() override { return host_->ModeSelStart() == 0; }
    bool IsCursorEnd() override { return host_->ModeSelStart() == static_cast<int>(host_->ModeText().size()); }
    void CaretMoved() override {}
    void BeforeSelectAll() override {}
    bool PasteText(const std::u32string& text, std::u32string& newText, int& newCaret) override;
    bool PressBackspace() override;
    bool PressDelete() override;
    bool PressEnd() override { return true; }
    bool PressHome() override { return true; }
    bool PressLeft() override { return true; }
    bool PressRight() override { return true; }
    bool PressSymbol(char32_t& c) override;
    void TextAssigned(const std::u32string&) override {}
    void InitEditValue() override { pendingInitialValue_ = false; }

protected:
    // Splits the text at the selection and feeds the engine the part before
    // it; false when the engine refuses some of it.
    bool Split();
    // Whether `tail` can follow what the engine has consumed; the engine is
    // left where it was.
    bool TailFits(const std::u32string& tail);
    // Feeds `text` with auto-completion off; false at the first refusal (the
    // accepted characters stay consumed).
    bool Feed(const std::u32string& text);
    void Apply(const std::u32string& text, int caret);
    // Takes out the selection, dropping the tail when it no longer fits.
    void DeleteSelected(bool valid);
    void Compile(TcxRegExpr& engine, bool ignoreCase) const;

    std::unique_ptr<TcxRegExpr> engine_;
    // Whole texts are checked by an engine of their own, so that checking
    // leaves the typing engine where it is; compiled once per mask and
    // again when the decimal separator "\p" stands for has changed.
    std::unique_ptr<TcxRegExpr> checker_;
    char32_t checkerDecimalSeparator_ = 0;
    bool marksForced_ = false;
    std::vector<char> forced_;  // per character of before_: whether the pattern forced it
    std::u32string before_;
    std::u32string selected_;
    std::u32string after_;
};

class TcxMaskEditRegExprExMode : public TcxMaskEditRegExprMode {
public:
    explicit TcxMaskEditRegExprExMode(IcxMaskEditModeHost* host);

    TcxEditMaskKind MaskKind() const override { return emkRegExprEx; }

    void SetMask(const std::string& text) override;
    std::u32string GetEmptyText() override;
    std::u32string FormatText(const std::u32string& text, bool) override;
    bool IsFullValidText(const std::u32string& text) override;
    bool PasteText(const std::u32string& text, std::u32string& newText, int& newCaret) override;
    bool PressBackspace() override;
    bool PressDelete() override;
    bool PressSymbol(char32_t& c) override;
    void InitEditValue() override;

private:
    // The forced characters that follow what the engine has consumed; they
    // are consumed too.
    std::u32string ConsumeForced();
    // The forced prefix of the pattern (the engine is restarted).
    std::u32string ForcedPrefix();
    // Feeds one typed character with the forced characters before it that
    // are not it; false (with the forced ones consumed) when it is refused.
    bool FeedWithForced(char32_t c, std::u32string& fed);
    // Feeds `tail` so, then the forced characters after it; false when some
    // character is refused.
    bool Refeed(const std::u32string& tail, std::u32string& fed);
    // Split, and a caret before forced characters moved behind them.
    bool SplitAtUnit();
    // The text with the selection taken out, the tail re-fed or dropped.
    void RemoveSelection(bool valid);
};

}  // namespace editors
