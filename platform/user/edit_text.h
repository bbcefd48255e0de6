// The edit window's text model: the text in UTF-16 units, the selection, the
// text limit, one-level undo, the character and word steps and the breaking
// of the text into lines. It knows nothing of windows; the edit window's
// procedure drives it and measures text for it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::user_internal {

// One line as shown: its characters are [start, start + length); the next
// line starts at `next`, after the "\r\n" of a hard break or right after the
// line at a soft break of word wrap.
struct EditLine {
  int start = 0;
  int length = 0;
  int next = 0;
};

// Fills `ends` with the extent in pixels from the start of `text` to the end
// of each of its UTF-16 units, tabs expanded from the start.
using MeasureText = std::function<void(std::u16string_view text, std::vector<int>& ends)>;

// Splits the text into lines. Multi-line text breaks after each "\r\n"; with
// a wrap width above 0 a line also breaks after the last space that fits
// (spaces at the break hang past the width) or, for a word wider than the
// line, after the last character that fits, never before the first.
std::vector<EditLine> BreakLines(std::u16string_view text, bool multiLine, int wrapWidth,
                                 const MeasureText& measure);
// The line holding a position; a position at a soft break starts the next line.
int LineOfPosition(const std::vector<EditLine>& lines, int pos);

class EditText {
 public:
  // The text limit of a new edit window, in UTF-16 units.
  static constexpr int kDefaultLimit = 30000;

  struct Change {
    bool changed = false;    // the text is different
    bool truncated = false;  // the limit cut the inserted text
  };

  const std::u16string& Text() const { return text_; }
  int Length() const { return static_cast<int>(text_.size()); }

  // The anchor stays where a selection began, the caret moves; Start and End
  // are the ordered ends.
  int Anchor() const { return anchor_; }
  int Caret() const { return caret_; }
  int SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  int SelEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool HasSelection() const { return anchor_ != caret_; }
  // Positions past the text are clamped to its end, negative ones to 0.
  void Select(int anchor, int caret);
  std::u16string Selected() const;

  // Replaces the selection and puts the caret after the inserted text. With
  // `honourLimit` the inserted text is cut to what the limit leaves room
  // for. An undoable change joins the undo record when it continues the last
  // one (typing on, deleting on); any other change empties the record.
  Change ReplaceSelection(std::u16string_view insert, bool undoable, bool honourLimit);
  // The whole text, beyond the limit too: nothing to undo, not modified,
  // caret at the start.
  void SetText(std::u16string_view text);

  int Limit() const { return limit_; }
  void SetLimit(int limit) { limit_ = limit < 0 ? 0 : limit; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  bool CanUndo() const { return canUndo_; }
  // Puts back what the last change replaced and selects it; undoing again
  // redoes the change.
  bool Undo();
  void EmptyUndo();

  // One character on: a surrogate pair and "\r\n" are single steps.
  int NextCharacter(int pos) const;
  int PreviousCharacter(int pos) const;
  // Words are separated by spaces, tabs and line breaks. WordLeft finds the
  // start of the word before the position, WordRight the start of the next.
  int WordLeft(int pos) const;
  int WordRight(int pos) const;
  // The word at a position with the spaces after it, or the run of spaces
  // there: what a double click selects.
  void WordAt(int pos, int* start, int* end) const;

 private:
  int Clamp(int pos) const;

  std::u16string text_;
  int anchor_ = 0;
  int caret_ = 0;
  int limit_ = kDefaultLimit;
  bool modified_ = false;
  // Undoing replaces the undoInserted_ units at undoPos_ with undoRemoved_.
  bool canUndo_ = false;
  int undoPos_ = 0;
  int undoInserted_ = 0;
  std::u16string undoRemoved_;
};

}  // namespace platform::user_internal
