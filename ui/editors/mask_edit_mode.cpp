// The standard mode: a block cursor over the mask positions, literals
// skipped by the caret, typed characters replacing the one under the caret.
#include "ui/editors/mask_edit_mode.h"

#include "platform/base/codepage.h"
#include "platform/rtl/numformat.h"
#include "ui/editors/mask_edit_error.h"
#include "ui/editors/mask_strings.h"
#include "ui/editors/paint_utils.h"

namespace editors {

namespace {

// Edits a text in place against a parsed mask: the key methods read text and selection from the
// host, change characters without changing the length, and write both back. Deleting therefore
// means putting the mask's blank at a position. Texts are held as code points, so one index serves
// both the host text and the mask items, and are turned into UTF-8 for the mask's own calls.
// Formatting and validation work without a host, while the key and paste methods dereference it.
// Typing and Backspace are built from PressDelete, PressLeft and PressRight, which rely on
// SetCaret to restore the block cursor.
std::u32string Utf32Of(const std::string& text) { return platform::Utf8ToUtf32(text); }
std::string Utf8Text(const std::u32string& text) { return platform::Utf32ToUtf8(text); }

}  // namespace

bool IsEmptyMaskText(const std::string& mask) {
    for (char c : mask)
        if (!cxIsBlankChar(c)) return false;
    return true;
}

char32_t TcxMaskEditStandardMode::BlankChar(int) { return mask.BlankChar(); }

// A blank mask leaves the mode with a cleared mask and raises nothing. Otherwise the text is
// parsed, and the first value is left pending when the editor is not ready yet; InitEditValue
// delivers it later.
void TcxMaskEditStandardMode::SetMask(const std::string& text) {
    mask_ = text;
    mask.ClearMask();
    if (IsEmptyMaskText(text)) return;
    mask.Parse(text);
    // If the blank could also be typed, a filled position would look the same as an unfilled one.
    // Both the parsed mask and its text are cleared before raising, so the mode does not keep a
    // rejected mask.
    if (mask.BlankIsTypeable()) {
        std::string blankChar;
        platform::AppendUtf8(blankChar, mask.BlankChar());
        mask.ClearMask();
        mask_.clear();
        throw EcxMaskEditError(platform::Format(foundation::ResolveResString(scxMaskEditBlankAccepted), {blankChar}));
    }
    pendingInitialValue_ = !HasUsableHost();
}

std::u32string TcxMaskEditStandardMode::GetEmptyText() { return Utf32Of(mask.EmptyValue()); }

std::u32string TcxMaskEditStandardMode::FormatText(const std::u32string& text, bool textHasLiterals) {
    std::string result = Utf8Text(text);
    mask.Apply(result, true, textHasLiterals);
    return Utf32Of(result);
}

std::u32string TcxMaskEditStandardMode::DisplayTextToValue(const std::u32string& text, bool textHasLiterals) {
    // Without mask items there is nothing to extract, so the text is the value.
    if (mask.Count() == 0) return text;
    std::string result = Utf8Text(text);
    mask.Apply(result, charCase_ == platform::ecNormal, textHasLiterals);
    mask.ExtractValue(result);
    return Utf32Of(result);
}

bool TcxMaskEditStandardMode::IsFullValidText(const std::u32string& text) {
    std::string checked = Utf8Text(text);
    if (mask.IsComplete(checked)) return true;
    // With ignoreMaskBlank_ set, a text in which nothing has been filled in passes too; it is
    // recognised by comparing it with the formatted empty string. A partly filled text still
    // fails.
    return ignoreMaskBlank_ && text == FormatText(std::u32string(), false);
}

void TcxMaskEditStandardMode::InitEditValue() {
    if (!pendingInitialValue_) return;
    // Cleared before the host is called, so a nested call finds nothing pending and the first
    // value is written once.
    pendingInitialValue_ = false;
    if (host_) host_->SetModeEditValue(GetEmptyText());
}

bool TcxMaskEditStandardMode::IsLiteral(int position) const {
    return position >= 0 && position < mask.Count() && mask.Items(position).IsLiteral();
}

int TcxMaskEditStandardMode::FirstNonLiteral() const {
    int position = 0;
    while (position < mask.Count() && IsLiteral(position)) ++position;
    return position;
}

void TcxMaskEditStandardMode::SetCaret(int position) {
    const int length = static_cast<int>(host_->ModeText().size());
    // Behind the last character there is nothing to cover, so the caret is a plain one: in a text
    // of 5, position 2 selects (2, 1) and position 5 selects (5, 0).
    host_->SetModeSelection(position, position < length ? 1 : 0);
}

void TcxMaskEditStandardMode::CaretMoved() {
    // An existing selection is left alone; just a bare caret is widened to a block.
    if (!HasUsableHost() || mask.Count() == 0 || host_->ModeSelLength() != 0) return;
    SetCaret(host_->ModeSelStart());
}

bool TcxMaskEditStandardMode::IsCursorBegin() {
    // A length of 1 is the block cursor and not a real selection, hence the test against 2.
    return host_->ModeSelStart() <= FirstNonLiteral() && host_->ModeSelLength() < 2;
}

bool TcxMaskEditStandardMode::IsCursorEnd() {
    return host_->ModeSelStart() == static_cast<int>(host_->ModeText().size());
}

bool TcxMaskEditStandardMode::PressLeft() {
    const int start = host_->ModeSelStart();
    const int selected = host_->ModeSelLength();
    if (host_->ShiftFlag()) {
        // The block is collapsed first, so that the inner edit extends a Shift selection from a
        // bare caret and not from one character already selected.
        if (selected == 1) host_->SetModeSelection(start, 0);
        return true;
    }
    if (selected >= 2) {
        const int end = start + selected;
        int position = start;
        while (position < end && IsLiteral(position)) ++position;
        const int length = static_cast<int>(host_->ModeText().size());
        // The caret goes to the first editable position inside the selection. If the selection
        // holds literals only, it goes to the end of the text when the selection reaches that far,
        // else to the selection's start.
        SetCaret(position < end ? position : (end >= length ? end : start));
        return false;
    }
    int position = start - 1;
    while (position >= 0 && IsLiteral(position)) --position;
    // Literals are stepped over: in 12/34 with the slash as literal, Left from 3 passes 2 and
    // lands on 1. With no editable position to the left, the caret stays.
    SetCaret(position >= 0 ? position : start);
    return false;
}

bool TcxMaskEditStandardMode::PressRight() {
    const int start = host_->ModeSelStart();
    const int selected = host_->ModeSelLength();
    const int length = static_cast<int>(host_->ModeText().size());
    if (host_->ShiftFlag()) {
        if (selected == 1) host_->SetModeSelection(start, 0);
        return true;
    }
    if (selected >= 2) {
        const int end = start + selected;
        if (end >= length) {
            SetCaret(length);
            return false;
        }
        int position = end - 1;
        while (position > start && IsLiteral(position)) --position;
        // The caret lands on the last editable position of the selection, or on its start when
        // there is none.
        SetCaret(position);
        return false;
    }
    int position = start + 1;
    while (position < length && IsLiteral(position)) ++position;
    // From the end of the text the step gives length + 1, which the minimum brings back to length.
    SetCaret(std::min(position, length));
    return false;
}

bool TcxMaskEditStandardMode::PressHome() {
    if (host_->ShiftFlag()) return true;
    SetCaret(0);
    // A mask of literals only gives an index behind its last item, so the target is capped at the
    // text length.
    if (IsLiteral(0)) SetCaret(std::min(FirstNonLiteral(), static_cast<int>(host_->ModeText().size())));
    return false;
}

bool TcxMaskEditStandardMode::PressEnd() {
    if (host_->ShiftFlag()) return true;
    SetCaret(static_cast<int>(host_->ModeText().size()));
    return false;
}

// Overwrites the selected editable positions with the blank and then restores the same selection.
// With the blank _ and the slash as literal, deleting (1, 3) in 12/34 gives 1_/_4. A bare caret
// changes nothing.
bool TcxMaskEditStandardMode::PressDelete() {
    const int start = host_->ModeSelStart();
    const int selected = host_->ModeSelLength();
    std::u32string text = host_->ModeText();
    bool changed = false;
    for (int position = start; position < start + selected && position < static_cast<int>(text.size()); ++position) {
        if (position >= mask.Count() || IsLiteral(position)) continue;
        // BlankChar counts from 1 while the loop counts from 0.
        const char32_t blank = BlankChar(position + 1);
        if (blank == 0 || text[position] == blank) continue;
        text[position] = blank;
        changed = true;
    }
    if (changed) host_->SetModeText(text);
    host_->SetModeSelection(start, selected);
    return false;
}

bool TcxMaskEditStandardMode::PressBackspace() {
    if (host_->ModeSelLength() <= 1) PressLeft();
    PressDelete();
    return false;
}

bool TcxMaskEditStandardMode::PressSymbol(char32_t& c) {
    std::u32string text = host_->ModeText();
    const int start = host_->ModeSelStart();
    if (text.empty() || start >= static_cast<int>(text.size()) || start >= mask.Count()) return false;
    if (IsLiteral(start)) {
        // With the flag still set, PressRight would return without moving and the character would
        // be dropped. Once the caret has moved, the character is tried again at the new position;
        // a caret that cannot move ends the recursion.
        host_->SetShiftFlag(false);
        if (host_->ModeSelLength() > 1) PressDelete();
        PressRight();
        if (host_->ModeSelStart() != start) return PressSymbol(c);
        return false;
    }
    char32_t converted = c;
    if (!mask.Items(start).Matches(converted)) return false;
    if (!host_->IsCharValidAt(converted, start)) return false;
    if (converted == 0) {
        host_->ErrorBeep();
        return false;
    }
    // The caller gets the character as stored, after the mask item and the host had their chance
    // to change it. On refusal c keeps its old value.
    c = converted;
    if (host_->ModeSelLength() > 1) {
        PressDelete();
        // PressDelete has rewritten the host's text; writing the older copy back would restore the
        // deleted characters.
        text = host_->ModeText();
    }
    text[start] = converted;
    host_->SetModeText(text);
    // Collapsing the selection makes PressRight take its single-step branch, which also skips
    // literals: after typing at 1 in 12/34 the caret stands at 3.
    host_->SetModeSelection(start, 0);
    host_->SetShiftFlag(false);
    PressRight();
    return false;
}

bool TcxMaskEditStandardMode::PasteText(const std::u32string& text, std::u32string& newText, int& newCaret) {
    const std::u32string current = host_->ModeText();
    const int start = std::min(host_->ModeSelStart(), static_cast<int>(current.size()));
    // The pasted length decides how much is overwritten, not the selection. Pasting 9/8 at 1 into
    // 12/34 replaces three characters and gives 19/84 before formatting.
    const int replaced = std::min(static_cast<int>(text.size()), static_cast<int>(current.size()) - start);
    const std::u32string pasted = current.substr(0, start) + text + current.substr(start + replaced);
    newText = FormatText(pasted, true);
    // The caret goes behind the pasted part but no further than the last character; the outer
    // maximum keeps it at 0 for an empty result.
    newCaret = std::max(0, std::min(start + static_cast<int>(text.size()), static_cast<int>(newText.size()) - 1));
    while (newCaret < static_cast<int>(newText.size()) && IsLiteral(newCaret)) ++newCaret;
    return true;
}

}  // namespace editors

