// The edit window's state and its geometry and painting: the font and its
// measures, margins and the formatting rectangle, the lines as laid out,
// scrolling offsets, positions of characters and painting with the colours
// the parent chooses.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "platform/user/edit_text.h"
#include "platform/user/window.h"

namespace platform::user_internal {

// A line's shown text as last measured and its extents: a changed line is
// measured again only from its first changed unit.
struct EditMeasuredLine {
  std::u16string text;
  std::vector<int> ends;
};

struct EditWindow {
  explicit EditWindow(HWND window);
  ~EditWindow();
  EditWindow(const EditWindow&) = delete;
  EditWindow& operator=(const EditWindow&) = delete;

  DWORD Style() const;
  bool MultiLine() const;
  // A multi-line edit wraps unless it scrolls sideways (a horizontal scroll
  // bar implies that); a single-line one scrolls sideways only with the style.
  bool ScrollsSideways() const;
  bool ScrollsDown() const;
  bool WordWrap() const { return MultiLine() && !ScrollsSideways(); }
  bool Password() const { return !MultiLine() && passwordChar != 0; }
  bool ReadOnly() const;

  HWND hwnd;
  EditText text;
  std::vector<EditLine> lines;
  HFONT font = nullptr;   // null: the system font
  HDC measure = nullptr;  // memory DC with the font selected, for measuring
  int lineHeight = 0;
  int charWidth = 0;      // average character width
  int leftMargin = 0;
  int rightMargin = 0;
  RECT baseRect;          // the formatting rectangle as given, before edges and margins
  RECT formatRect;        // where text goes, client coordinates
  int topLine = 0;        // first visible line (multi-line)
  int xOffset = 0;        // pixels scrolled sideways
  int textWidth = 0;      // widest line
  char16_t passwordChar = 0;
  bool focused = false;
  bool tracking = false;   // mouse selection in progress
  bool dragTimer = false;  // the pointer is held outside the text while selecting
  bool afterWrap = false;  // caret at the end of a wrapped line, not the start of the next
  bool dialogMode = false;  // asked for its dialog code with a message: Enter belongs to the dialog
  bool settingBars = false;  // inside SetScrollInfo, which may resize the window
  mutable std::vector<EditMeasuredLine> measured;  // by line; cleared with the font
};

// Selects a font (null: the system font) and takes its measures.
void EditSetFont(EditWindow& e, HFONT font);
// Margins the font asks for when the caller leaves them to it.
int EditFontMargin(const EditWindow& e);
// Takes a new base for the formatting rectangle (null: the client area) and
// derives the formatting rectangle from it: inside the client edge or
// border, less the margins; a single line is one line high, multiple lines a
// whole number of lines, never below the client area.
void EditSetFormatRect(EditWindow& e, const RECT* base);
// Lays the text out again after a change of text, font, width or style.
void EditLayout(EditWindow& e);
int EditVisibleLines(const EditWindow& e);
// What another text would take: its width as one line shown, and its lines.
int EditTextWidth(const EditWindow& e, std::u16string_view text);
int EditLineCount(const EditWindow& e, std::u16string_view text);

// The text as shown on a line: password characters instead of the text.
std::u16string EditLineText(const EditWindow& e, int line);
// Extents of a line's shown text, one per UTF-16 unit.
void EditLineExtents(const EditWindow& e, int line, std::vector<int>& ends);
// Where a line's text starts, in client coordinates, by alignment and scrolling.
int EditLineLeft(const EditWindow& e, int lineWidth);
// The line a position shows on; at a soft break `afterWrap` picks the end
// of the earlier line.
int EditLineOf(const EditWindow& e, int pos, bool afterWrap);
// Client position of the top-left corner of the character at `pos`; at a
// soft break `afterWrap` puts it at the end of the earlier line.
POINT EditPositionOf(const EditWindow& e, int pos, bool afterWrap);
// The character boundary nearest to a client point; lines above and below
// the visible ones count, so dragging past an edge reaches them.
int EditPositionAt(const EditWindow& e, POINT p, bool* afterWrap);

// Paints the client area into `dc` with the brush and colours the parent
// chooses (WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC when read-only or disabled).
void EditPaint(EditWindow& e, HDC dc);

}  // namespace platform::user_internal
