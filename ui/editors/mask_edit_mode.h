// The editing rules of the mask editor, one mode object per mask kind: how
// typed characters, Backspace, Delete, the cursor keys and pasting change the
// text and the caret, how a value is shown and whether a text is complete.
// A mode works on its editor through IcxMaskEditModeHost; a mode without an
// editor only formats texts (for views and grid cells). Positions are
// characters (code points).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/std_edit.h"
#include "ui/editors/standard_mask.h"

namespace editors {

enum TcxEditMaskKind { emkStandard, emkRegExpr, emkRegExprEx };

// Whether a mask text is empty: no characters, or only bytes 0, 9, 10, 12,
// 13 and 32.
bool IsEmptyMaskText(const std::string& mask);

// What a mode needs of its editor.
class IcxMaskEditModeHost {
public:
    virtual std::u32string ModeText() = 0;
    // Writes the inner edit's text (the caret is set separately).
    virtual void SetModeText(const std::u32string& text) = 0;
    virtual int ModeSelStart() = 0;
    virtual int ModeSelLength() = 0;
    // Sets the selection without the mode hearing of it as a caret move.
    virtual void SetModeSelection(int start, int length) = 0;
    // The editor's own test of a character at a position (0-based); it may
    // change the character or refuse it.
    virtual bool IsCharValidAt(char32_t& c, int position) = 0;
    // The error beep, when the editor's properties ask for it.
    virtual void ErrorBeep() = 0;
    virtual bool ShiftFlag() = 0;
    virtual void SetShiftFlag(bool value) = 0;
    // Whether the editor exists with its inner edit (not being destroyed).
    virtual bool ModeUsable() = 0;
    // The first value of a freshly masked editor.
    virtual void SetModeEditValue(const std::u32string& text) = 0;

protected:
    ~IcxMaskEditModeHost() = default;
};

class TcxMaskEditCustomMode {
public:
    explicit TcxMaskEditCustomMode(IcxMaskEditModeHost* host) : host_(host) {}
    virtual ~TcxMaskEditCustomMode() = default;

    virtual TcxEditMaskKind MaskKind() const = 0;
    IcxMaskEditModeHost* Host() const { return host_; }
    const std::string& Mask() const { return mask_; }
    platform::TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(platform::TEditCharCase value) { charCase_ = value; }
    bool IgnoreMaskBlank() const { return ignoreMaskBlank_; }
    void SetIgnoreMaskBlank(bool value) { ignoreMaskBlank_ = value; }
    bool CaseInsensitive() const { return caseInsensitive_; }
    virtual void SetCaseInsensitive(bool value) { caseInsensitive_ = value; }

    // Raises EcxMaskEditError (mask_edit_error.h) for a mask it cannot use.
    virtual void SetMask(const std::string& mask) = 0;
    // Whether the mask given restricts anything (a standard mask of
    // literals only does not).
    virtual bool IsMasking() const = 0;
    virtual std::u32string GetEmptyText() = 0;
    virtual std::u32string FormatText(const std::u32string& text, bool textHasLiterals) = 0;
    virtual std::u32string DisplayTextToValue(const std::u32string& text, bool textHasLiterals) = 0;
    virtual bool IsFullValidText(const std::u32string& text) = 0;
    virtual bool IsCursorBegin() = 0;
    virtual bool IsCursorEnd() = 0;
    virtual void CaretMoved() = 0;
    virtual void BeforeSelectAll() = 0;
    // Pasting `text` over the selection: false (the editor beeps) when the
    // mode refuses it; else the new text and caret.
    virtual bool PasteText(const std::u32string& text, std::u32string& newText, int& newCaret) = 0;
    // The key operations answer true when the inner edit shall still handle
    // the key, false when the mode has handled it.
    virtual bool PressBackspace() = 0;
    virtual bool PressDelete() = 0;
    virtual bool PressEnd() = 0;
    virtual bool PressHome() = 0;
    virtual bool PressLeft() = 0;
    virtual bool PressRight() = 0;
    virtual bool PressSymbol(char32_t& c) = 0;
    virtual void TextAssigned(const std::u32string& text) = 0;
    virtual void SyncEditValue() {}
    virtual void InitEditValue() = 0;

protected:
    bool HasUsableHost() const { return host_ && host_->ModeUsable(); }

    IcxMaskEditModeHost* host_;
    std::string mask_;
    platform::TEditCharCase charCase_ = platform::ecNormal;
    bool ignoreMaskBlank_ = false;
    bool caseInsensitive_ = true;
    bool pendingInitialValue_ = false;
};

class TcxMaskEditStandardMode : public TcxMaskEditCustomMode {
public:
    using TcxMaskEditCustomMode::TcxMaskEditCustomMode;

    TcxEditMaskKind MaskKind() const override { return emkStandard; }
    const TcxStandardMask& StandardMask() const { return mask; }
    // The character a cleared position takes (position from 1); 0 keeps it.
    virtual char32_t BlankChar(int position);

    void SetMask(const std::string& text) override;
    bool IsMasking() const override { return mask.ManyCount() > 0; }
    std::u32string GetEmptyText() override;
    std::u32string FormatText(const std::u32string& text, bool textHasLiterals) override;
    std::u32string DisplayTextToValue(const std::u32string& text, bool textHasLiterals) override;
    bool IsFullValidText(const std::u32string& text) override;
    bool IsCursorBegin() override;
    bool IsCursorEnd() override;
    void CaretMoved() override;
    void BeforeSelectAll() override {}
    bool PasteText(const std::u32string& text, std::u32string& newText, int& newCaret) override;
    bool PressBackspace() override;
    bool PressDelete() override;
    bool PressEnd() override;
    bool PressHome() override;
    bool PressLeft() override;
    bool PressRight() override;
    bool PressSymbol(char32_t& c) override;
    void TextAssigned(const std::u32string&) override { CaretMoved(); }
    void SyncEditValue() override { CaretMoved(); }
    void InitEditValue() override;

protected:
    TcxStandardMask mask;

private:
    bool IsLiteral(int position) const;
    // Puts the caret at `position` as a block over the character there.
    void SetCaret(int position);
    int FirstNonLiteral() const;
};

}  // namespace editors
