// Tests of the edit window's text model: line breaking, selection clamping,
// the limit, word steps and one-level undo.
#include <gtest/gtest.h>

#include "platform/user/edit_text.h"

namespace platform::user_internal {
namespace {

// Every character one pixel wide.
void Monospace(std::u16string_view text, std::vector<int>& ends) {
  // Each entry is the right edge of one UTF-16 unit measured from the start of the text, so "abc"
  // gives 1, 2, 3. A surrogate pair is two units and so counts as two pixels, which the emoji
  // cases below rely on.
  ends.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) ends[i] = static_cast<int>(i) + 1;
}

// Cuts each line out of the text by its start and length. The \r\n of a hard break lies outside
// both neighbouring lines, so it does not show up in the strings.
std::vector<std::u16string> Shown(std::u16string_view text, int width) {
  std::vector<std::u16string> out;
  for (const EditLine& l : BreakLines(text, true, width, Monospace))
    out.emplace_back(text.substr(l.start, l.length));
  return out;
}

using Lines = std::vector<std::u16string>;

// Width 0 means no wrapping. At width 5 "one two three" breaks after each space, because "one two"
// would need 7. A trailing \r\n yields one more, empty line. At width 3 "a " takes 2 and the pair
// would reach 4, so the whole pair moves down; at width 1 a pair still gets a line to itself
// although it is too wide.
TEST(EditLinesTest, WrapBreaksAfterSpacesAndInsideLongWords) {
  struct Case {
    const char16_t* text;
    int width;
    Lines lines;
  } cases[] = {
      {u"one two three", 0, {u"one two three"}},
      {u"one two three", 8, {u"one two ", u"three"}},
      {u"one two three", 7, {u"one two ", u"three"}},  // the space hangs past the width
      {u"one two three", 5, {u"one ", u"two ", u"three"}},
      {u"abcdefghij", 4, {u"abcd", u"efgh", u"ij"}},
      {u"ab\r\n\r\ncd", 10, {u"ab", u"", u"cd"}},
      {u"ab\r\n", 10, {u"ab", u""}},
      {u"x   ", 2, {u"x   "}},
      {u"a \xD83D\xDE00", 3, {u"a ", u"\xD83D\xDE00"}},
      {u"\xD83D\xDE00\xD83D\xDE00", 1, {u"\xD83D\xDE00", u"\xD83D\xDE00"}},  // never half a pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(c.text, c.width), c.lines) << "width " << c.width;
  }
  EXPECT_EQ(BreakLines(u"a\r\nb", false, 0, Monospace).size(), 1u) << "a single line never breaks";
}

// With width 5 the lines start at 0, 4 and 9. Position 4 is both the end of "one " and the start
// of "two", and the later line wins. Positions 7 and 8, around the \r, stay with "two", and 10,
// the end of the text, belongs to the last line.
TEST(EditLinesTest, APositionAtASoftBreakStartsTheNextLine) {
  std::u16string text = u"one two\r\nx";
  std::vector<EditLine> lines = BreakLines(text, true, 5, Monospace);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(LineOfPosition(lines, 3), 0);
  EXPECT_EQ(LineOfPosition(lines, 4), 1);
  EXPECT_EQ(LineOfPosition(lines, 7), 1) << "before the hard break";
  EXPECT_EQ(LineOfPosition(lines, 8), 1) << "inside the hard break";
  EXPECT_EQ(LineOfPosition(lines, 9), 2);
  EXPECT_EQ(LineOfPosition(lines, 10), 2);
}

TEST(EditTextTest, SelectionClampsAndLimitCutsInsertedText) {
  EditText t;
  t.SetText(u"hello");
  t.Select(-3, 99);
  EXPECT_EQ(t.SelStart(), 0);
  EXPECT_EQ(t.SelEnd(), 5);
  t.SetLimit(7);
  t.Select(5, 5);
  // Five of the seven units are taken, so only "12" goes in. A cut insertion reports both changed
  // and truncated.
  EditText::Change c = t.ReplaceSelection(u"12345", true, true);
  EXPECT_TRUE(c.changed);
  EXPECT_TRUE(c.truncated);
  EXPECT_EQ(t.Text(), u"hello12");
  // A selection frees its room.
  t.Select(0, 5);
  // The text is 7 long and 5 of it is selected, so 2 units remain and 5 of the new ones fit.
  c = t.ReplaceSelection(u"abcdefg", true, true);
  EXPECT_EQ(t.Text(), u"abcde12");
  EXPECT_TRUE(c.truncated);
  t.SetLimit(10);
  t.Select(0, 5);
  t.ReplaceSelection(u"abcdef", true, true);
  t.SetLimit(7);
  EXPECT_EQ(t.Text(), u"abcdef12") << "a limit lowered below the text keeps the text";
  // The text now holds 8 units against a limit of 7. There is no room at all, so nothing changes,
  // yet the result still says truncated.
  t.Select(8, 8);
  c = t.ReplaceSelection(u"x", true, true);
  EXPECT_FALSE(c.changed);
  EXPECT_TRUE(c.truncated);
  // A surrogate pair is not split by the limit.
  t.SetText(u"");
  t.SetLimit(3);
  // "ab" leaves room for one unit, and the pair needs two, so it is dropped whole.
  t.ReplaceSelection(u"ab\xD83D\xDE00", true, true);
  EXPECT_EQ(t.Text(), u"ab");
}

TEST(EditTextTest, StepsTreatLineBreaksAndPairsAsOneCharacter) {
  EditText t;
  // Offsets: \r\n is at 2 and 3, the pair at 4 and 5, a space at 6, "cd" at 7, two spaces at 9 and
  // 10, "ef" at 11, and the end is 13.
  t.SetText(u"ab\r\n\xD83D\xDE00 cd  ef");
  EXPECT_EQ(t.NextCharacter(2), 4);
  EXPECT_EQ(t.PreviousCharacter(4), 2);
  EXPECT_EQ(t.NextCharacter(4), 6);
  EXPECT_EQ(t.PreviousCharacter(6), 4);
  struct Word {
    int from, left, right;
  } words[] = {{0, 0, 4}, {1, 0, 4}, {4, 0, 7}, {8, 7, 11}, {13, 11, 13}, {11, 7, 13}};
  // A step right lands on the start of the next word, past spaces or the line break: from 8 it
  // goes to 11. At either end of the text the position stays put.
  for (const Word& w : words) {
    EXPECT_EQ(t.WordLeft(w.from), w.left) << w.from;
    EXPECT_EQ(t.WordRight(w.from), w.right) << w.from;
  }
  int s = 0, e = 0;
  t.WordAt(8, &s, &e);
  EXPECT_EQ(s, 7);
  EXPECT_EQ(e, 11) << "a word takes its trailing spaces";
  t.WordAt(10, &s, &e);
  EXPECT_EQ(s, 9);
  EXPECT_EQ(e, 11) << "spaces alone";
}

TEST(EditTextTest, UndoJoinsTypingAndDeletingAndRedoes) {
  // Type replaces the selection with text, and Select uses a and b as its two ends; Back and Undo
  // take no arguments.
  struct Step {
    enum { Type, Back, Select, Undo } kind;
    int a = 0, b = 0;
    const char16_t* text = u"";
  };
  struct Case {
    const char16_t* start;
    std::vector<Step> steps;
    const char16_t* after;
    int selStart, selEnd;
  } cases[] = {
      // Typing on is one change.
      {u"", {{Step::Type, 0, 0, u"a"}, {Step::Type, 0, 0, u"b"}, {Step::Type, 0, 0, u"c"}, {Step::Undo}}, u"", 0, 0},
      // Undoing twice redoes.
      {u"", {{Step::Type, 0, 0, u"ab"}, {Step::Undo}, {Step::Undo}}, u"ab", 0, 2},
      // Typing over a selection puts the selection back, selected.
      {u"hello world", {{Step::Select, 0, 5}, {Step::Type, 0, 0, u"b"}, {Step::Type, 0, 0, u"ye"}, {Step::Undo}},
       u"hello world", 0, 5},
      // Deleting backwards is one change that puts the characters back.
      {u"hello", {{Step::Select, 5, 5}, {Step::Back}, {Step::Back}, {Step::Undo}}, u"hello", 3, 5},
      // Typing somewhere else starts a new change.
      {u"abc", {{Step::Select, 3, 3}, {Step::Type, 0, 0, u"x"}, {Step::Select, 0, 0}, {Step::Type, 0, 0, u"y"}, {Step::Undo}},
       u"abcx", 0, 0},
  };
  for (const Case& c : cases) {
    EditText t;
    t.SetText(c.start);
    EXPECT_FALSE(t.CanUndo());
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::Type: t.ReplaceSelection(s.text, true, true); break;
        // Backspace is selecting from the caret back one character and replacing that with
        // nothing. In the "hello" case this removes 5 to 4, then 4 to 3, and the selecting in
        // between must not split the two into separate changes.
        case Step::Back: t.Select(t.Caret(), t.PreviousCharacter(t.Caret())); t.ReplaceSelection(u"", true, true); break;
        case Step::Select: t.Select(s.a, s.b); break;
        case Step::Undo: EXPECT_TRUE(t.Undo()); break;
      }
    }
    // The start text is narrowed unit by unit for the failure message, which works because the
    // starts are plain ASCII.
    std::u16string start(c.start);
    EXPECT_EQ(t.Text(), c.after) << std::string(start.begin(), start.end());
    EXPECT_EQ(t.SelStart(), c.selStart);
    EXPECT_EQ(t.SelEnd(), c.selEnd);
    // Undo does not clear the modified flag, even where the text is back to what it was at the
    // start.
    EXPECT_TRUE(t.Modified());
  }
  EditText t;
  t.ReplaceSelection(u"a", true, true);
  // The false makes this change one that cannot be undone. It also discards the record of the "a"
  // typed before it, which would no longer fit the text.
  t.ReplaceSelection(u"b", false, true);
  EXPECT_FALSE(t.CanUndo()) << "a change that cannot be undone leaves nothing to undo";
}

}  // namespace
}  // namespace platform::user_internal
