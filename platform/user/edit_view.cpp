// The edit window's geometry and painting.
#include "platform/user/edit_view.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/control_colors.h"

namespace platform::user_internal {

namespace {

// Tab stops every eight average characters (32 dialog units).
int TabWidth(const EditWindow& e) { return std::max(1, 8 * e.charWidth); }

// Extents of `s` from unit `from` on, with ends[0, from) already those of
// `s`: an advance depends on its character alone and tab stops on the pen
// position, so the rest continues from the end before `from`.
void MeasureFrom(HDC dc, int tabWidth, std::u16string_view s, std::size_t from, std::vector<int>& ends) {
  ends.resize(s.size());
  std::vector<int> dx;
  // The caller vouches for ends[0, from): nothing before `from` is looked at again, and the pen
  // resumes at the last kept end.
  int x = from ? ends[from - 1] : 0;
  std::size_t i = from;
  while (i < s.size()) {
    std::size_t j = i;
    while (j < s.size() && s[j] != u'\t') ++j;
    // The run is empty when the line starts with a tab or two tabs adjoin; without this test
    // dx.back() would read an empty vector.
    if (j > i) {
      dx.assign(j - i, 0);
      TSize size;
      GetTextExtentExPointW(dc, s.data() + i, static_cast<int>(j - i), 0, nullptr, dx.data(), &size);
      // The extents in dx count from the start of the run, so the pen position before it is added
      // to make them count from the start of the line.
      for (std::size_t k = 0; k < j - i; ++k) ends[i + k] = x + dx[k];
      x += dx.back();
    }
    if (j < s.size()) {
      // Goes to the next stop strictly beyond the pen: with stops every 56 pixels, a pen at 60
      // moves to 112, and so does one exactly at 56.
      x = (x / tabWidth + 1) * tabWidth;
      ends[j] = x;
      ++j;
    }
    i = j;
  }
}

void Measure(HDC dc, int tabWidth, std::u16string_view s, std::vector<int>& ends) {
  ends.clear();
  MeasureFrom(dc, tabWidth, s, 0, ends);
}

bool StartsSurrogatePair(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

int LineWidthOf(const std::vector<int>& ends) { return ends.empty() ? 0 : ends.back(); }

// Breaks with the window's style, font and width but leaves e.lines alone, so it also serves text
// the window does not hold. A wrapping width is kept at 1 or more because 0 is what is passed for
// no wrapping.
std::vector<EditLine> Lines(const EditWindow& e, std::u16string_view text) {
  int formatWidth = e.formatRect.Right - e.formatRect.Left;
  int tab = TabWidth(e);
  HDC dc = e.measure;
  return BreakLines(text, e.MultiLine(), e.WordWrap() ? std::max(1, formatWidth) : 0,
                    [dc, tab](std::u16string_view s, std::vector<int>& ends) { Measure(dc, tab, s, ends); });
}

// Goes through the cache in e.measured, so measuring every line in EditLayout costs little for
// those whose text is the same.
int LineWidth(const EditWindow& e, int line) {
  std::vector<int> ends;
  EditLineExtents(e, line, ends);
  return LineWidthOf(ends);
}

// Draws [from, to) of a line's shown text, run by run between tabs.
void DrawRun(HDC dc, std::u16string_view s, const std::vector<int>& ends, int from, int to, int x0,
             int y) {
  int i = from;
  while (i < to) {
    // A tab draws nothing; its gap is already in `ends`.
    if (s[i] == u'\t') {
      ++i;
      continue;
    }
    int j = i;
    while (j < to && s[j] != u'\t') ++j;
    // `from` may fall in the middle of a run, as at the edge of a selection. The end of the unit
    // before gives the pen position, so each piece lands where the whole line would have put it.
    TextOutW(dc, x0 + (i ? ends[i - 1] : 0), y, s.data() + i, j - i);
    i = j;
  }
}

}  // namespace

// The measures are still 0 here. EditSetFont has to run before EditSetFormatRect or
// EditVisibleLines, which divide by lineHeight.
EditWindow::EditWindow(HWND window) : hwnd(window) { measure = CreateCompatibleDC(nullptr); }

EditWindow::~EditWindow() { DeleteDC(measure); }

// Read from the window at each call, so a changed style counts at once, while e.lines stay as
// broken under the old style until EditLayout runs.
DWORD EditWindow::Style() const { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }
bool EditWindow::MultiLine() const { return (Style() & ES_MULTILINE) != 0; }
bool EditWindow::ScrollsSideways() const {
  DWORD s = Style();
  return (s & ES_AUTOHSCROLL) || ((s & ES_MULTILINE) && (s & WS_HSCROLL));
}
bool EditWindow::ScrollsDown() const {
  DWORD s = Style();
  return (s & ES_MULTILINE) && ((s & ES_AUTOVSCROLL) || (s & WS_VSCROLL));
}
bool EditWindow::ReadOnly() const { return (Style() & ES_READONLY) != 0; }

void EditSetFont(EditWindow& e, HFONT font) {
  e.font = font;
  SelectObject(e.measure, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(e.measure, &tm);
  // lineHeight is a divisor in the geometry below, so it must not be 0.
  e.lineHeight = std::max<int>(1, tm.tmHeight);
  e.charWidth = std::max<int>(1, tm.tmAveCharWidth);
  // The cache is compared by text alone and would go on giving the old font's widths. The
  // formatting rectangle and the lines also depend on the font and are not renewed here.
  e.measured.clear();
}

int EditFontMargin(const EditWindow& e) { return e.charWidth / 3; }

void EditSetFormatRect(EditWindow& e, const RECT* base) {
  RECT client;
  GetClientRect(e.hwnd, &client);
  // Kept as it was before edges and margins come off, so deriving again from it does not take them
  // off twice.
  e.baseRect = base ? *base : client;
  RECT r = e.baseRect;
  DWORD ex = static_cast<DWORD>(GetWindowLongPtr(e.hwnd, GWL_EXSTYLE));
  if ((ex & WS_EX_CLIENTEDGE) || (e.Style() & WS_BORDER)) {
    // Text keeps a pixel away from a sunken edge or border.
    r.Left += 1;
    r.Right -= 1;
    // The vertical pixels are given up only if a full line still fits: at a line height of 16, a
    // height of 18 shrinks to 16 but 17 stays.
    if (r.Bottom - r.Top >= e.lineHeight + 2) {
      r.Top += 1;
      r.Bottom -= 1;
    }
  }
  r.Left += e.leftMargin;
  r.Right -= e.rightMargin;
  // Margins wider than the window would turn the rectangle inside out; it keeps at least one
  // average character.
  r.Right = std::max(r.Right, r.Left + e.charWidth);
  if (e.MultiLine()) {
    // A height of 50 with lines of 16 holds 3 lines and ends 48 below the top; less than one line
    // still counts as one.
    int lines = std::max(1, (r.Bottom - r.Top) / e.lineHeight);
    r.Bottom = r.Top + lines * e.lineHeight;
  } else {
    r.Bottom = r.Top + e.lineHeight;
  }
  r.Bottom = std::min(r.Bottom, client.Bottom);
  e.formatRect = r;
}

int EditVisibleLines(const EditWindow& e) {
  return std::max(1, (e.formatRect.Bottom - e.formatRect.Top) / e.lineHeight);
}

int EditTextWidth(const EditWindow& e, std::u16string_view text) {
  std::vector<int> ends;
  // One password character stands for each UTF-16 unit, as in EditLineText, so the width is that
  // of what would be shown.
  if (e.Password()) Measure(e.measure, TabWidth(e), std::u16string(text.size(), e.passwordChar), ends);
  else Measure(e.measure, TabWidth(e), text, ends);
  return LineWidthOf(ends);
}

int EditLineCount(const EditWindow& e, std::u16string_view text) {
  return static_cast<int>(Lines(e, text).size());
}

void EditLayout(EditWindow& e) {
  int formatWidth = e.formatRect.Right - e.formatRect.Left;
  // The lines come first: LineWidth reads them through EditLineText, and EditVisibleLines needs a
  // current formatRect.
  e.lines = Lines(e, e.text.Text());
  e.measured.resize(e.lines.size());
  if (e.WordWrap()) {
    e.textWidth = formatWidth;
  } else {
    e.textWidth = 0;
    for (int i = 0; i < static_cast<int>(e.lines.size()); ++i) e.textWidth = std::max(e.textWidth, LineWidth(e, i));
  }
  int count = static_cast<int>(e.lines.size());
  // After text is removed the top line may lie too far down: 10 lines with 4 visible allow at most
  // 6.
  e.topLine = std::clamp(e.topLine, 0, std::max(0, count - EditVisibleLines(e)));
}

std::u16string EditLineText(const EditWindow& e, int line) {
  const EditLine& l = e.lines[line];
  if (e.Password()) return std::u16string(l.length, e.passwordChar);
  return e.text.Text().substr(l.start, l.length);
}

void EditLineExtents(const EditWindow& e, int line, std::vector<int>& ends) {
  std::u16string s = EditLineText(e, line);
  if (e.measured.size() <= static_cast<std::size_t>(line)) e.measured.resize(static_cast<std::size_t>(line) + 1);
  EditMeasuredLine& m = e.measured[static_cast<std::size_t>(line)];
  if (s != m.text) {
    // With "abcd" cached and "abXd" shown, `same` is 2: two ends are kept and measuring resumes at
    // X.
    std::size_t same = static_cast<std::size_t>(std::mismatch(s.begin(), s.end(), m.text.begin(), m.text.end()).first - s.begin());
    // A kept high surrogate may have lost or changed its partner.
    if (same > 0 && StartsSurrogatePair(s[same - 1])) --same;
    m.ends.resize(same);
    MeasureFrom(e.measure, TabWidth(e), s, same, m.ends);
    m.text = std::move(s);
  }
  ends = m.ends;
}

int EditLineLeft(const EditWindow& e, int lineWidth) {
  int formatWidth = e.formatRect.Right - e.formatRect.Left;
  int x = e.formatRect.Left - e.xOffset;
  int room = formatWidth - lineWidth;
  // A line wider than the rectangle ignores alignment and starts at the left, so that scrolling
  // can reach its beginning.
  if (room > 0) {
    DWORD align = e.Style() & (ES_CENTER | ES_RIGHT);
    if (align == ES_RIGHT) x += room;
    else if (align == ES_CENTER) x += room / 2;
  }
  return x;
}

int EditLineOf(const EditWindow& e, int pos, bool afterWrap) {
  int line = LineOfPosition(e.lines, pos);
  if (afterWrap && line > 0) {
    const EditLine& prev = e.lines[line - 1];
    // Only a soft break has the next line starting right where this one ends. With "abc" wrapped
    // before "def", position 3 is on the second line, or with afterWrap at the end of the first.
    if (prev.next == pos && prev.start + prev.length == pos) --line;
  }
  return line;
}

POINT EditPositionOf(const EditWindow& e, int pos, bool afterWrap) {
  int line = EditLineOf(e, pos, afterWrap);
  const EditLine& l = e.lines[line];
  int col = std::clamp(pos - l.start, 0, l.length);
  std::vector<int> ends;
  EditLineExtents(e, line, ends);
  int x = EditLineLeft(e, LineWidthOf(ends)) + (col ? ends[col - 1] : 0);
  int y = e.formatRect.Top + (line - (e.MultiLine() ? e.topLine : 0)) * e.lineHeight;
  return POINT{x, y};
}

int EditPositionAt(const EditWindow& e, POINT p, bool* afterWrap) {
  int count = static_cast<int>(e.lines.size());
  int line = 0;
  // Division rounds toward zero: with lines of 16, a point 15 pixels above the rectangle still
  // hits topLine and one 16 above hits the line before it.
  if (e.MultiLine()) line = std::clamp(e.topLine + (p.Y - e.formatRect.Top) / e.lineHeight, 0, count - 1);
  const EditLine& l = e.lines[line];
  std::vector<int> ends;
  EditLineExtents(e, line, ends);
  int rx = p.X - EditLineLeft(e, LineWidthOf(ends));
  int col = l.length;
  int prev = 0;
  for (int k = 0; k < l.length; ++k) {
    // The middle of a character decides: for one from 0 to 10, x of 4 gives the boundary before it
    // and 5 the one after.
    if (rx < prev + (ends[k] - prev) / 2) {
      col = k;
      break;
    }
    prev = ends[k];
  }
  const std::u16string& text = e.text.Text();
  // A boundary inside a surrogate pair moves back before the pair.
  if (col > 0 && col < l.length && text[l.start + col] >= 0xDC00 && text[l.start + col] <= 0xDFFF) --col;
  if (afterWrap) *afterWrap = col == l.length && l.length > 0 && l.start + l.length == l.next &&
                              l.next < e.text.Length();
  return l.start + col;
}

void EditPaint(EditWindow& e, HDC dc) {
  RECT client;
  GetClientRect(e.hwnd, &client);
  bool enabled = IsWindowEnabled(e.hwnd);
  bool staticLook = e.ReadOnly() || !enabled;
  HBRUSH brush = ControlBrush(e.hwnd, dc, staticLook ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  // Read after ControlBrush and the grey override have had their say; selected text changes the
  // DC's colour, and every line starts again from this one.
  COLORREF textColor = GetTextColor(dc);
  FillRect(dc, &client, brush);

  int saved = SaveDC(dc);
  SelectObject(dc, e.font ? static_cast<HGDIOBJ>(e.font) : GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  if (e.MultiLine()) {
    // Clipped to the client height rather than the rectangle's, so a partly visible line below the
    // last whole one shows; `last` goes one line further for that.
    IntersectClipRect(dc, e.formatRect.Left, client.Top, e.formatRect.Right, client.Bottom);
  } else {
    IntersectClipRect(dc, e.formatRect.Left, e.formatRect.Top, e.formatRect.Right, e.formatRect.Bottom);
  }
  bool showSelection = e.text.HasSelection() && (e.focused || (e.Style() & ES_NOHIDESEL));
  int count = static_cast<int>(e.lines.size());
  int first = e.MultiLine() ? e.topLine : 0;
  int last = e.MultiLine() ? std::min(count - 1, first + EditVisibleLines(e)) : 0;
  std::vector<int> ends;
  for (int line = first; line <= last; ++line) {
    const EditLine& l = e.lines[line];
    std::u16string shown = EditLineText(e, line);
    EditLineExtents(e, line, ends);
    int x0 = EditLineLeft(e, LineWidthOf(ends));
    int y = e.formatRect.Top + (line - first) * e.lineHeight;
    int a = 0, b = 0;
    if (showSelection) {
      // For a line at 10 of length 5, a selection from 12 to 20 gives a = 2 and b = 5. A line
      // outside the selection gets a == b, and the two plain runs then cover it whole.
      a = std::clamp(e.text.SelStart() - l.start, 0, l.length);
      b = std::clamp(e.text.SelEnd() - l.start, 0, l.length);
    }
    SetTextColor(dc, textColor);
    DrawRun(dc, shown, ends, 0, a, x0, y);
    DrawRun(dc, shown, ends, b, l.length, x0, y);
    if (a < b) {
      RECT sel{x0 + (a ? ends[a - 1] : 0), y, x0 + ends[b - 1], y + e.lineHeight};
      FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      DrawRun(dc, shown, ends, a, b, x0, y);
    }
  }
  RestoreDC(dc, saved);
}

}  // namespace platform::user_internal
