// The edit window's shared operations: notifications, scrolling, caret,
// changes of the text and the clipboard commands.
#include "platform/user/edit_ops.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/user/caret.h"
#include "platform/user/clipboard.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/scrollbar.h"

namespace platform::user_internal {

namespace {

// Carries out the edit window's changes and keeps text, line layout, scroll position, caret and
// scroll bars in step. An edit goes through EditReplace, which maps case, cuts what does not fit
// and changes the text model; then EditTextChanged lays the lines out again before it scrolls to
// the caret and notifies the parent. Undo skips EditReplace and joins at EditTextChanged. The bool
// results of the shared operations say whether the window still exists, not whether anything was
// done, so a refused command answers true.
char16_t Upper(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F))
    return static_cast<char16_t>(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  return c;
}

// The skipped 0xD7, like 0xF7 in Upper, is a sign amid the letters. Letters at 0x400 to 0x40F lie
// 0x50 below their small forms, so 0x401 becomes 0x451.
char16_t Lower(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F))
    return static_cast<char16_t>(c + 0x20);
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
  return c;
}

// The text with the selection replaced by `insert`.
std::u16string WithInsert(const EditText& t, std::u16string_view insert) {
  std::u16string s = t.Text();
  s.replace(t.SelStart(), t.SelEnd() - t.SelStart(), insert);
  return s;
}

// Whether the text would fit a field that does not scroll that way.
bool Fits(const EditWindow& e, std::u16string_view insert) {
  if (!e.MultiLine() && !e.ScrollsSideways())
    return EditTextWidth(e, WithInsert(e.text, insert)) <= e.formatRect.Right - e.formatRect.Left;
  if (e.MultiLine() && !e.ScrollsDown())
    return EditLineCount(e, WithInsert(e.text, insert)) <= EditVisibleLines(e);
  return true;
}

// How far the text scrolls sideways: until its end reaches the right edge;
// a single line starts at a whole character, so it may stop short of that.
int MaxOffset(const EditWindow& e) {
  int end = std::max(0, e.textWidth - (e.formatRect.Right - e.formatRect.Left));
  if (e.MultiLine() || end == 0) return end;
  std::vector<int> ends;
  EditLineExtents(e, 0, ends);
  // With a text 250 wide in a view of 100, end is 150; if characters end at 140 and 155, the
  // result is 155.
  auto it = std::lower_bound(ends.begin(), ends.end(), end);
  return it == ends.end() ? end : *it;
}

void CopyText(HWND hwnd, std::u16string_view text) { CopyTextToClipboard(hwnd, Utf16ToUtf8(text)); }

}  // namespace

bool EditNotify(HWND hwnd, int code) {
  if (HWND parent = GetParent(hwnd)) {
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
  }
  return IsWindow(hwnd);
}

void EditUpdateCaret(EditWindow& e) {
  if (!e.focused) return;
  POINT p = EditPositionOf(e, e.text.Caret(), e.afterWrap);
  SetCaretPos(p.X, p.Y);
}

void EditUpdateScrollBars(EditWindow& e) {
  DWORD style = e.Style();
  // settingBars turns away a nested call made while SetScrollInfo is at work.
  if (!e.MultiLine() || e.settingBars || !(style & (WS_VSCROLL | WS_HSCROLL))) return;
  e.settingBars = true;
  SCROLLINFO si;
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  if (style & WS_VSCROLL) {
    // nMax is the last line's index. With 100 lines and a page of 20 the thumb stops at 99 - 20 +
    // 1 = 80, the same limit EditScrollTo clamps to.
    si.nMax = static_cast<int>(e.lines.size()) - 1;
    si.nPage = static_cast<UINT>(EditVisibleLines(e));
    si.nPos = e.topLine;
    SetScrollInfo(e.hwnd, SB_VERT, &si, true);
  }
  if (style & WS_HSCROLL) {
    si.nMax = std::max(0, e.textWidth - 1);
    si.nPage = static_cast<UINT>(e.formatRect.Right - e.formatRect.Left);
    si.nPos = e.xOffset;
    SetScrollInfo(e.hwnd, SB_HORZ, &si, true);
  }
  e.settingBars = false;
}

bool EditScrollTo(EditWindow& e, int top, int x) {
  int count = static_cast<int>(e.lines.size());
  top = e.MultiLine() ? std::clamp(top, 0, std::max(0, count - EditVisibleLines(e))) : 0;
  x = e.ScrollsSideways() ? std::clamp(x, 0, MaxOffset(e)) : 0;
  bool down = top != e.topLine, sideways = x != e.xOffset;
  if (!down && !sideways) {
    EditUpdateScrollBars(e);
    return true;
  }
  e.topLine = top;
  e.xOffset = x;
  EditUpdateScrollBars(e);
  InvalidateRect(e.hwnd, nullptr, false);
  EditUpdateCaret(e);
  // hwnd is copied because e may be gone after the first notification; by now the new offsets are
  // stored and the caret is placed.
  HWND hwnd = e.hwnd;
  if (down && !EditNotify(hwnd, EN_VSCROLL)) return false;
  if (sideways && !EditNotify(hwnd, EN_HSCROLL)) return false;
  return true;
}

bool EditScrollCaret(EditWindow& e) {
  int top = e.topLine;
  if (e.MultiLine()) {
    int line = EditLineOf(e, e.text.Caret(), e.afterWrap);
    int visible = EditVisibleLines(e);
    if (line < top) top = line;
    else if (line >= top + visible) top = line - visible + 1;
  }
  int x = e.xOffset;
  if (e.ScrollsSideways()) {
    // The horizontal position does not depend on the line scrolled to.
    POINT p = EditPositionOf(e, e.text.Caret(), e.afterWrap);
    int width = e.formatRect.Right - e.formatRect.Left;
    if (p.X < e.formatRect.Left) x = e.xOffset - (e.formatRect.Left - p.X) - width / 3;
    else if (p.X > e.formatRect.Right) x = e.xOffset + (p.X - e.formatRect.Right) + width / 3;
    if (!e.MultiLine()) {
      // A single line never leaves room on the right while scrolled, and
      // starts at a whole character.
      x = std::clamp(x, 0, MaxOffset(e));
      int caretX = p.X - e.formatRect.Left + e.xOffset;
      std::vector<int> ends;
      EditLineExtents(e, 0, ends);
      int start = 0;
      // Steps to the first character boundary at or past x without passing the caret: with
      // boundaries at 10, 20 and 30 and x 14, start is 20, or 10 when the caret is at 15.
      for (int end : ends) {
        if (start >= x) break;
        if (end > caretX) break;
        start = end;
      }
      x = start;
    }
  }
  return EditScrollTo(e, top, x);
}

bool EditSelectionMoved(EditWindow& e) {
  InvalidateRect(e.hwnd, nullptr, false);
  if (!EditScrollCaret(e)) return false;
  // EditScrollTo places the caret when an offset changes; this call covers the case without a
  // scroll.
  EditUpdateCaret(e);
  return true;
}

bool EditTextChanged(EditWindow& e, bool notify) {
  // The layout comes first, since finding the caret's line and the scroll limits reads it.
  EditLayout(e);
  e.afterWrap = false;
  InvalidateRect(e.hwnd, nullptr, false);
  if (!EditScrollCaret(e)) return false;
  EditUpdateCaret(e);
  if (!notify) return true;
  HWND hwnd = e.hwnd;
  return EditNotify(hwnd, EN_UPDATE) && EditNotify(hwnd, EN_CHANGE);
}

std::u16string EditApplyCase(DWORD style, std::u16string_view text) {
  std::u16string s(text);
  if (style & ES_UPPERCASE) std::transform(s.begin(), s.end(), s.begin(), Upper);
  else if (style & ES_LOWERCASE) std::transform(s.begin(), s.end(), s.begin(), Lower);
  return s;
}

bool EditReplace(EditWindow& e, std::u16string_view text, bool undoable, bool beep) {
  // Case is mapped before the fit is tried, as capital and small letters can differ in width.
  std::u16string insert = EditApplyCase(e.Style(), text);
  bool cut = false;
  if (!Fits(e, insert)) {
    cut = true;
    std::size_t lo = 0, hi = insert.size();  // lo fits, hi does not
    // Halves the range until the longest fitting prefix is left: of 8 units with 5 fitting, it
    // tries 4, 6 and 5 and ends with lo 5. Prefix 0 is taken to fit untested.
    while (hi - lo > 1) {
      std::size_t mid = (lo + hi) / 2;
      if (Fits(e, std::u16string_view(insert).substr(0, mid))) lo = mid;
      else hi = mid;
    }
    // A line break is kept whole or left out.
    if (lo > 0 && insert[lo - 1] == u'\r' && insert[lo] == u'\n') --lo;
    insert.resize(lo);
  }
  EditText::Change change = e.text.ReplaceSelection(insert, undoable, true);
  cut = cut || change.truncated;
  HWND hwnd = e.hwnd;
  if (cut) {
    if (beep) MessageBeep(0);
    if (!EditNotify(hwnd, EN_MAXTEXT)) return false;
  }
  if (!change.changed) return true;
  return EditTextChanged(e, true);
}

void EditCopy(EditWindow& e) {
  if (e.Password() || !e.text.HasSelection()) return;
  CopyText(e.hwnd, e.text.Selected());
}

bool EditCut(EditWindow& e) {
  if (e.Password()) return true;
  // In a read-only edit the text is copied and EditClear then leaves it in place.
  EditCopy(e);
  return EditClear(e);
}

bool EditPaste(EditWindow& e) {
  if (e.ReadOnly()) return true;
  std::string utf8;
  if (!OpenClipboard(e.hwnd)) return true;
  bool got = GetClipboardText(&utf8);
  // The clipboard is closed before EditReplace, whose notifications run the parent's code.
  CloseClipboard();
  if (!got) return true;
  std::u16string text = Utf8ToUtf16(utf8);
  // A single line takes the clipboard's first line.
  if (!e.MultiLine()) text.resize(std::min(text.size(), text.find_first_of(u"\r\n")));
  return EditReplace(e, text, true, true);
}

bool EditClear(EditWindow& e) {
  if (e.ReadOnly() || !e.text.HasSelection()) return true;
  return EditReplace(e, u"", true, false);
}

bool EditUndo(EditWindow& e) {
  if (e.ReadOnly() || !e.text.Undo()) return true;
  return EditTextChanged(e, true);
}

}  // namespace platform::user_internal
