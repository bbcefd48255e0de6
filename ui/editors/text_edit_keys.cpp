// The text editor's keys: the selection and lookup keys, incremental search
// while typing, and the wheel through the lookup items.
#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "ui/editors/edit_data_binding.h"
#include "ui/editors/edit_scopes.h"
#include "ui/editors/inner_text_edit.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/text_edit_lookup.h"

namespace editors {

using namespace platform;

namespace {

constexpr char16_t kBackspace = 8, kEnter = 13;

int Length16(const std::string& text) { return static_cast<int>(Utf8ToUtf16(text).size()); }

// The text without its last character (a surrogate pair counts as one).
std::u16string DropLast(std::u16string text) {
    if (text.empty()) return text;
    text.pop_back();
    // If the unit now at the end is a high surrogate, the one just removed was its second half.
    // For the units 0061 D83D DE00 both halves go and 0061 stays, so no half character reaches the
    // UTF-8 conversion.
    if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
    return text;
}

}  // namespace

bool TcxCustomTextEdit::IsEditingKey(std::uint16_t key, TShiftState shift) {
    bool result = TcxCustomEdit::IsEditingKey(key, shift) || key == VK_DELETE;
    // With a lookup list to step through, these answers replace the base's: an open popup gets the
    // paging and arrow keys itself, and Alt with Up or Down is not claimed as editing.
    if (lookupData_ && ActiveProperties()->IsLookupSupported() && !lookupData_->IsEmpty() && CanNavigateLookup(false)) {
        if (key == VK_PRIOR || key == VK_NEXT) return !HasOpenPopup();
        if (key == VK_UP || key == VK_DOWN) return !(shift & ssAlt) && !HasOpenPopup();
    }
    return result;
}

// Of the control characters only backspace (8), Ctrl+V (22) and Ctrl+X (24) change text. Ctrl+C
// (3) is left out, as copying edits nothing.
bool TcxCustomTextEdit::IsEditingChar(char16_t ch) { return ch == 8 || ch == 22 || ch == 24 || ch >= 32; }

bool TcxCustomTextEdit::IsValidChar(char16_t ch) {
    // The accepted set is tested only below 256; for a character above that the base alone
    // decides.
    return TcxCustomEdit::IsValidChar(ch) || (ch < 256 && ActiveProperties()->AcceptedChars().test(ch));
}

void TcxCustomTextEdit::NavigateLookup(int direction) {
    const int old = lookupData_->CurrentKey();
    // Both locks are held while the lookup data moves, and are released in reverse order on the
    // normal and on the throwing path alike. A lock left behind would outlast this call.
    LockInnerChange(true);
    LockEditValueChanging(true);
    try {
        TcxFlagScope navigating(lookupNavigating_, true);
        lookupData_->Go(static_cast<TcxEditLookupDataGoDirection>(direction), false);
    } catch (...) {
        LockEditValueChanging(false);
        LockInnerChange(false);
        throw;
    }
    LockEditValueChanging(false);
    LockInnerChange(false);
    // Go may move only the highlight of a visible list. The current key then stays as it was, and
    // the editor must not be marked modified or post anything.
    if (lookupData_->CurrentKey() == old) return;
    SetEditModified(true);
    if (ActiveProperties()->ImmediatePost() && IsDataBound() && ValidateAndPost(true)) UpdateDisplay();
}

void TcxCustomTextEdit::HandleKeyDown(std::uint16_t& key, TShiftState shift) {
    TcxCustomTextEditProperties* props = ActiveProperties();
    const TcxEditingStyle style = props->GetEditingStyle();
    const bool clearOrClick = IsClearOrClickKey(key, shift);
    // In a list-only editor these keys have no text to move through or delete, so they end the
    // find selection and are consumed before the base handler sees them.
    if (!clearOrClick && style == edsListOnly && (key == VK_LEFT || key == VK_RIGHT || key == VK_DELETE)) {
        HideFindSelection();
        AfterKeyDown(key, shift);
        key = 0;
        return;
    }
    // Marks the key as handled in advance. The mark is taken back at the end only if the key is
    // still nonzero there; the early return below leaves it set.
    if (innerTextEdit_) innerTextEdit_->SetKeyHandled(true);
    // Read before the base handler runs, so Enter is judged by the state in which the key was
    // pressed.
    const bool hadFindSelection = findSelection_;
    TcxCustomEdit::HandleKeyDown(key, shift);
    if (key == 0 || clearOrClick) return;
    if (key == kEnter && hadFindSelection && lookupData_) {
        lookupData_->SelectItem();
        SelectAllText();
    }
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
            // Without Shift an arrow first collapses the selection to one of its ends. With start
            // 2 and length 3, Left puts the caret at 2 and Right at 5; the key is then consumed so
            // that the inner window does not move the caret one further.
            if (!(shift & ssShift) && SelLength() > 0) {
                const int start = SelStart();
                SetSelection(key == VK_LEFT ? start : start + SelLength(), 0);
                key = 0;
            }
            HideFindSelection();
            break;
        case VK_DELETE:
            if (style == edsListText) {
                AfterKeyDown(key, shift);
                key = 0;
            } else {
                HideFindSelection();
            }
            break;
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END: {
            // Home and End step through the items only in a list-only editor; elsewhere they
            // remain caret keys and leave the switch untouched.
            const bool lookupKey = key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN ||
                                   style == edsListOnly;
            if (!lookupKey) break;
            if (lookupData_ && props->IsLookupSupported() && CanNavigateLookup(false) && !lookupData_->IsEmpty()) {
                const bool ctrl = shift & ssCtrl;
                const int direction = key == VK_PRIOR ? (ctrl ? egdFirst : egdPageUp)
                                      : key == VK_NEXT ? (ctrl ? egdLast : egdPageDown)
                                      : key == VK_END  ? egdLast
                                      : key == VK_HOME ? egdFirst
                                      : key == VK_UP   ? egdPrev
                                                       : egdNext;
                NavigateLookup(direction);
                key = 0;
            } else if (!innerTextEdit_ || !innerTextEdit_->GetMultiLine()) {
                // With nothing to step through, a single-line editor still consumes the key, while
                // a multi-line one lets it through to move between lines.
                AfterKeyDown(key, shift);
                key = 0;
            }
            break;
        }
        default: break;
    }
    if (key == VK_END && SelLength() == 0 && style != edsListOnly) HideFindSelection();
    if (key != 0 && innerTextEdit_) innerTextEdit_->SetKeyHandled(false);
}

bool TcxCustomTextEdit::CanStartIncrementalSearch() {
    const TcxEditingStyle style = ActiveProperties()->GetEditingStyle();
    // The list styles can search from any caret position. Other styles need a selection or the
    // caret at the end: in "abc" with the caret at 1, typing is a plain insertion and must not be
    // completed.
    if (style == edsListText || style == edsListOnly) return true;
    const int selLength = SelLength();
    if (selLength > 0 || findSelection_) return true;
    return SelStart() == Length16(DisplayText());
}

bool TcxCustomTextEdit::IncrementalFind(std::string& text) {
    const TcxEditingStyle style = ActiveProperties()->GetEditingStyle();
    std::string tail;
    // Locate may rewrite the text in the item's letter case and returns the rest in the tail. With
    // the item "Berlin" and a list style, "be" becomes "Be" with the tail "rlin"; the editor then
    // shows "Berlin" with 4 characters selected from position 2. A miss leaves the shown value
    // alone.
    const bool found = !text.empty() && lookupData_->Locate(text, tail, false);
    findSelection_ = found;
    if (text.empty()) {
        if (style != edsListOnly) DataBinding()->SetDisplayValue(Variant(std::string()));
        findSelection_ = false;
    }
    if (found) {
        DataBinding()->SetDisplayValue(Variant(text + tail));
        SetSelection(Length16(text), Length16(tail));
    }
    UpdateDrawValue();
    return found;
}

void TcxCustomTextEdit::HandleKeyPress(char16_t& key) {
    if (innerTextEdit_) innerTextEdit_->SetKeyHandled(true);
    TcxCustomEdit::HandleKeyPress(key);
    if (key == 0 || !lookupData_) return;
    TcxCustomTextEditProperties* props = ActiveProperties();
    const TcxEditingStyle style = props->GetEditingStyle();
    // Cleared for the length of this key press and put back on every way out, as is the
    // user-editing flag below.
    TcxFlagScope byLookup(textSetByLookup_, false);
    TcxFlagScope user(UserEditingRef(), true);
    const int oldKey = lookupData_->CurrentKey();
    bool found = false;
    if (style == edsListOnly && key == kBackspace && !props->FindSelectionInFixedList()) {
        key = 0;
        HideFindSelection();
    } else if (props->IsLookupSupported() && style != edsNoEditing && !lookupData_->IsEmpty() &&
               (style == edsListText || style == edsListOnly || (style == edsFreeText && props->IncrementalSearch()))) {
        const std::u16string text = Utf8ToUtf16(DisplayText());
        const int selStart = SelStart();
        // Clamped because the caret comes from the inner window and the text from the editor;
        // substr and insert throw on a position past the end.
        const auto head = static_cast<std::size_t>(std::clamp(selStart, 0, static_cast<int>(text.size())));
        if (key == kBackspace) {
            // The first backspace deletes nothing; it only turns the text after the caret into the
            // find selection. With "Berlin" and the caret at 6, the next backspace searches for
            // "Berli" and, if that finds the item again, shows "Berlin" with the "n" selected.
            if (style == edsListText && !text.empty() && !findSelection_) {
                SetSelection(selStart, static_cast<int>(text.size()) - selStart);
                SetFindSelection(true);
                key = 0;
            } else if (findSelection_) {
                std::string search = Utf16ToUtf8(DropLast(text.substr(0, head)));
                found = IncrementalFind(search);
                // In free text a miss lets the backspace through, so the inner window deletes as
                // usual.
                if (style == edsListOnly || found) key = 0;
            }
        } else if (key >= 32 && CanStartIncrementalSearch()) {
            const std::string ch = Utf16ToUtf8(std::u16string(1, key));
            const bool hadFindSelection = findSelection_;
            std::string search;
            bool searched = false;
            // The typed character replaces the selection and all after it: "Berlin" with "rlin"
            // selected and "r" typed searches for "Ber".
            if (SelLength() > 0) {
                search = Utf16ToUtf8(text.substr(0, head)) + ch;
            } else if (style != edsListOnly) {
                std::u16string inserted = text;
                inserted.insert(head, 1, key);
                search = Utf16ToUtf8(inserted);
            } else if (findSelection_) {
                // A list-only editor first tries to extend the shown text by the character, and
                // after a miss starts over with the character alone.
                search = Utf16ToUtf8(text) + ch;
                found = IncrementalFind(search);
                searched = true;
                if (!found) {
                    search = ch;
                    searched = false;
                }
            } else {
                search = ch;
            }
            if (!searched) found = IncrementalFind(search);
            if (!found && style == edsListOnly && !props->FindSelectionInFixedList()) {
                search = ch;
                found = IncrementalFind(search);
            }
            // In the list styles a character that leads to no item is consumed, so the text cannot
            // leave the list. The failed search has cleared the find flag, which is set again here
            // where the earlier match is to stay highlighted.
            if (!found && (style == edsListText || style == edsListOnly)) {
                key = 0;
                const bool showAgain = style == edsListText
                                           ? !DisplayText().empty()
                                           : props->FindSelectionInFixedList() && hadFindSelection;
                if (showAgain) findSelection_ = true;
                UpdateDrawValue();
            }
        }
    }
    if (lookupData_->CurrentKey() != oldKey) SetEditModified(true);
    // The search has already written the whole text; letting the character through would type it a
    // second time.
    if (found) key = 0;
    if (key != 0 && innerTextEdit_) innerTextEdit_->SetKeyHandled(false);
}

bool TcxCustomTextEdit::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TcxCustomEdit::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    if (!CanNavigateLookup(true) || HasOpenPopup() || !lookupData_ || !ActiveProperties()->IsLookupSupported() ||
        lookupData_->IsEmpty())
        return false;
    // An in-place editor takes the wheel only if its properties say so or Ctrl is down; otherwise
    // the message is reported as not handled.
    if (IsEditInplace() && !ActiveProperties()->UseMouseWheel() && !(shift & ssCtrl)) return false;
    // Turning the wheel up goes to the previous item. Even when no value may be posted the wheel
    // counts as handled.
    if (CanPostValue()) NavigateLookup(wheelDelta > 0 ? egdPrev : egdNext);
    return true;
}

}  // namespace editors
