// The edit window's operations shared by its messages and its input:
// notifications to the parent, scrolling, the caret, changes of the text
// with their limits, and the clipboard commands.
//
// A notification runs the parent's code, which may destroy the edit window;
// operations that notify answer false when the window is gone, and the
// caller then stops touching its state.
#pragma once

#include <string>
#include <string_view>

#include "platform/user/edit_view.h"

namespace platform::user_internal {

// WM_COMMAND with the notification code to the parent.
bool EditNotify(HWND hwnd, int code);

void EditUpdateCaret(EditWindow& e);
// Gives the window's own scroll bars the lines (vertical) and pixels
// (horizontal) of the text, the view and the offset; a bar stays shown,
// disabled, while there is nothing to scroll.
void EditUpdateScrollBars(EditWindow& e);
// Scrolls to a first line and a sideways offset (clamped), repaints and
// tells the parent (EN_VSCROLL, EN_HSCROLL).
bool EditScrollTo(EditWindow& e, int top, int x);
// Scrolls as little as keeps the caret visible; sideways by a third of the
// width at a time.
bool EditScrollCaret(EditWindow& e);
// After the selection changed: caret into view, caret placed, repainted.
bool EditSelectionMoved(EditWindow& e);
// After the text changed: laid out, repainted, caret into view, then
// EN_UPDATE and EN_CHANGE when `notify`.
bool EditTextChanged(EditWindow& e, bool notify);

// The case styles' mapping of inserted text (Latin and Cyrillic letters).
std::u16string EditApplyCase(DWORD style, std::u16string_view text);
// Replaces the selection as typing, pasting and EM_REPLACESEL do: the case
// styles apply; what does not fit a field that does not scroll, or passes
// the limit, is cut and the parent told (EN_MAXTEXT), with a beep when
// `beep`.
bool EditReplace(EditWindow& e, std::u16string_view text, bool undoable, bool beep);

// The clipboard commands. Password text is never copied or cut; read-only
// text is never changed.
void EditCopy(EditWindow& e);
bool EditCut(EditWindow& e);
bool EditPaste(EditWindow& e);
bool EditClear(EditWindow& e);
bool EditUndo(EditWindow& e);

}  // namespace platform::user_internal
