// The edit window's text model: selection, limit, undo, steps and lines.
#include "platform/user/edit_text.h"

#include <algorithm>

namespace platform::user_internal {

namespace {

// Holds an edit control's text and selection and splits text into shown lines without touching a
// window; pixel widths come from the caller's measure function. Edits go through ReplaceSelection,
// which applies the limit and updates the undo record before it alters the text, so the record is
// built from the old positions. Undo swaps that record for its opposite. Character steps, wrapping
// and the cut at the limit keep a surrogate pair whole, and a lone '\r' or '\n' does not end a
// line.
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsDelimiter(char16_t c) { return IsBlank(c) || c == u'\r' || c == u'\n'; }

// Index of the "\r\n" that ends the hard line starting at `from`, or the
// text's length.
int HardLineEnd(std::u16string_view text, int from) {
  int n = static_cast<int>(text.size());
  for (int i = from; i + 1 < n; ++i) {
    if (text[i] == u'\r' && text[i + 1] == u'\n') return i;
  }
  return n;
}

// Breaks one hard line [start, end) at the wrap width.
void WrapLine(std::u16string_view text, int start, int end, int next, int width,
              const MeasureText& measure, std::vector<EditLine>& out) {
  std::vector<int> ends;
  int p = start;
  // Chunks avoid measuring a long rest for one shown line. The chunk doubles while all of it fits,
  // and measuring starts over from p so that tabs expand from the line's start.
  int chunk = 256;
  while (true) {
    int take = std::min(end - p, chunk);
    measure(text.substr(p, take), ends);
    int fit = 0;
    while (fit < take && ends[fit] <= width) ++fit;
    if (fit == take) {
      if (p + take == end) {
        out.push_back(EditLine{p, end - p, next});
        return;
      }
      chunk *= 2;
      continue;
    }
    int q = p + fit;
    int brk;
    if (IsBlank(text[q])) {
      brk = q;
      while (brk < end && IsBlank(text[brk])) ++brk;
      if (brk == end) {
        out.push_back(EditLine{p, end - p, next});
        return;
      }
    } else {
      // Goes back to just after the last blank. With "ab cdef" and 5 units fitting, q is 5 and brk
      // 3, so the line is "ab " and the next starts at "cdef".
      brk = q;
      while (brk > p && !IsBlank(text[brk - 1])) --brk;
      if (brk == p) {
        brk = q;
        if (brk < end && IsLowSurrogate(text[brk]) && brk > p) --brk;
        // At least one character goes on the line even when it is too wide, or p would not advance
        // and the loop would not end.
        if (brk == p) brk = p + ((IsHighSurrogate(text[p]) && p + 1 < end) ? 2 : 1);
      }
    }
    if (brk >= end) {
      out.push_back(EditLine{p, end - p, next});
      return;
    }
    out.push_back(EditLine{p, brk - p, brk});
    p = brk;
    chunk = 256;
  }
}

}  // namespace

std::vector<EditLine> BreakLines(std::u16string_view text, bool multiLine, int wrapWidth,
                                 const MeasureText& measure) {
  int n = static_cast<int>(text.size());
  std::vector<EditLine> lines;
  if (!multiLine) {
    lines.push_back(EditLine{0, n, n});
    return lines;
  }
  int start = 0;
  while (true) {
    int end = HardLineEnd(text, start);
    int next = end < n ? end + 2 : n;
    if (wrapWidth > 0 && end > start) {
      WrapLine(text, start, end, next, wrapWidth, measure, lines);
    } else {
      lines.push_back(EditLine{start, end - start, next});
    }
    // A text ending in "\r\n" goes round once more for an empty last line: "ab\r\n" gives {0, 2,
    // 4} and {4, 0, 4}. An empty text gives one empty line.
    if (end >= n) break;
    start = next;
  }
  return lines;
}

int LineOfPosition(const std::vector<EditLine>& lines, int pos) {
  auto it = std::upper_bound(lines.begin(), lines.end(), pos,
                             [](int p, const EditLine& l) { return p < l.start; });
  if (it == lines.begin()) return 0;
  return static_cast<int>(it - lines.begin()) - 1;
}

int EditText::Clamp(int pos) const { return std::clamp(pos, 0, Length()); }

void EditText::Select(int anchor, int caret) {
  anchor_ = Clamp(anchor);
  caret_ = Clamp(caret);
}

std::u16string EditText::Selected() const {
  return text_.substr(SelStart(), SelEnd() - SelStart());
}

EditText::Change EditText::ReplaceSelection(std::u16string_view insert, bool undoable,
                                            bool honourLimit) {
  Change result;
  int s = SelStart(), e = SelEnd();
  if (honourLimit) {
    // The selection's units count as free: limit 10, length 9 and 3 selected leave 4. The max
    // covers a text that SetText made longer than the limit.
    int room = std::max(0, limit_ - (Length() - (e - s)));
    if (static_cast<int>(insert.size()) > room) {
      // A surrogate pair or a line break is kept whole or left out.
      if (room > 0 && (IsHighSurrogate(insert[room - 1]) || (insert[room - 1] == u'\r' && insert[room] == u'\n')))
        --room;
      insert = insert.substr(0, room);
      result.truncated = true;
    }
  }
  if (e == s && insert.empty()) return result;

  if (!undoable) {
    EmptyUndo();
  } else {
    if (e > s) {
      std::u16string removed = text_.substr(s, e - s);
      bool deleting = canUndo_ && undoInserted_ == 0 && !undoRemoved_.empty();
      // Delete at the same place appends, Backspace prepends: in "abcd" two Backspaces from the
      // end record "d", then "cd", with undoPos_ going from 3 to 2.
      if (deleting && s == undoPos_) {
        undoRemoved_ += removed;
      } else if (deleting && e == undoPos_) {
        undoRemoved_ = removed + undoRemoved_;
        undoPos_ = s;
      } else {
        undoRemoved_ = removed;
        undoPos_ = s;
        undoInserted_ = 0;
      }
      canUndo_ = true;
    }
    if (!insert.empty()) {
      // Typing on joins the record: units typed at 5 and 6 make one record with undoPos_ 5 and
      // undoInserted_ 2.
      if (canUndo_ && (s == undoPos_ || (undoInserted_ > 0 && s == undoPos_ + undoInserted_))) {
        undoInserted_ += static_cast<int>(insert.size());
      } else {
        undoPos_ = s;
        undoInserted_ = static_cast<int>(insert.size());
        undoRemoved_.clear();
      }
      canUndo_ = true;
    }
  }
  text_.replace(s, e - s, insert);
  anchor_ = caret_ = s + static_cast<int>(insert.size());
  modified_ = true;
  result.changed = true;
  return result;
}

void EditText::SetText(std::u16string_view text) {
  text_.assign(text);
  anchor_ = caret_ = 0;
  modified_ = false;
  EmptyUndo();
}

bool EditText::Undo() {
  if (!canUndo_) return false;
  int pos = std::min(undoPos_, Length());
  int count = std::min(undoInserted_, Length() - pos);
  std::u16string current = text_.substr(pos, count);
  text_.replace(pos, count, undoRemoved_);
  // Taken before undoRemoved_ is overwritten. The record now describes the way back: after undoing
  // typed "abc" it inserts "abc" again.
  undoInserted_ = static_cast<int>(undoRemoved_.size());
  undoRemoved_ = std::move(current);
  undoPos_ = pos;
  anchor_ = pos;
  caret_ = pos + undoInserted_;
  modified_ = true;
  return true;
}

void EditText::EmptyUndo() {
  canUndo_ = false;
  undoPos_ = 0;
  undoInserted_ = 0;
  undoRemoved_.clear();
}

int EditText::NextCharacter(int pos) const {
  int n = Length();
  if (pos >= n) return n;
  if (pos + 1 < n && ((text_[pos] == u'\r' && text_[pos + 1] == u'\n') ||
                      (IsHighSurrogate(text_[pos]) && IsLowSurrogate(text_[pos + 1]))))
    return pos + 2;
  return pos + 1;
}

int EditText::PreviousCharacter(int pos) const {
  if (pos <= 0) return 0;
  if (pos >= 2 && ((text_[pos - 2] == u'\r' && text_[pos - 1] == u'\n') ||
                   (IsHighSurrogate(text_[pos - 2]) && IsLowSurrogate(text_[pos - 1]))))
    return pos - 2;
  return pos - 1;
}

int EditText::WordLeft(int pos) const {
  pos = Clamp(pos);
  while (pos > 0 && IsDelimiter(text_[pos - 1])) --pos;
  while (pos > 0 && !IsDelimiter(text_[pos - 1])) --pos;
  return pos;
}

int EditText::WordRight(int pos) const {
  int n = Length();
  pos = Clamp(pos);
  while (pos < n && !IsDelimiter(text_[pos])) ++pos;
  while (pos < n && IsDelimiter(text_[pos])) ++pos;
  return pos;
}

void EditText::WordAt(int pos, int* start, int* end) const {
  int n = Length();
  pos = Clamp(pos);
  int s = pos, e = pos;
  // A position at the end of a line or of the text counts for the word before it: in "ab cd",
  // position 5 selects 3 to 5.
  bool inWord = (pos < n && !IsDelimiter(text_[pos])) ||
                ((pos == n || text_[pos] == u'\r') && pos > 0 && !IsDelimiter(text_[pos - 1]));
  if (inWord) {
    while (s > 0 && !IsDelimiter(text_[s - 1])) --s;
    while (e < n && !IsDelimiter(text_[e])) ++e;
    while (e < n && IsBlank(text_[e])) ++e;
  } else {
    while (s > 0 && IsBlank(text_[s - 1])) --s;
    while (e < n && IsBlank(text_[e])) ++e;
  }
  *start = s;
  *end = e;
}

}  // namespace platform::user_internal
