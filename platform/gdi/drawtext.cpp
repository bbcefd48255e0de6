// DrawText: prefix characters, tab expansion, line breaks and word wrap, end
// and path ellipsis, alignment, clipping and CALCRECT.
#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/gdi/text_impl.h"

namespace platform {
namespace gdi {
namespace {

// Lays out text inside a rectangle and either measures or draws it. Draw removes the prefix
// characters, lets Layout cut what remains into Line records, and then writes the measured size
// back or passes each line to DrawRun. Two tables run parallel to the stripped text: one marks
// underlined characters, the other leads back to positions in the caller's string, which is needed
// to return a shortened text. Measuring and drawing compute tab stops separately with the same
// formula, so a change to one must be made in the other.
struct Line {
  std::u32string cps;
  int underline = -1;  // index of the prefixed character
  int width = 0;
  int kept = -1;       // characters left before an end ellipsis
};

// Removes prefix characters, remembering which character each one marks and
// where each kept character was in the text.
void StripPrefixes(std::u32string& text, std::vector<bool>& marks, std::vector<std::size_t>& origin) {
  std::u32string out;
  std::vector<bool> m;
  std::vector<std::size_t> o;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "&File" becomes "File" with F marked and origin 1, while "a&&b" becomes "a&b" with no mark
    // and origins 0, 2, 3. A lone '&' at the very end is dropped.
    if (text[i] == '&') {
      if (i + 1 < text.size()) {
        bool doubled = text[i + 1] == '&';
        out += text[i + 1];
        // A line break after '&' is kept but not marked, so Build still splits there.
        m.push_back(!doubled && text[i + 1] != '\r' && text[i + 1] != '\n');
        o.push_back(i + 1);
        ++i;
      }
      continue;
    }
    out += text[i];
    m.push_back(false);
    o.push_back(i);
  }
  text = std::move(out);
  marks = std::move(m);
  origin = std::move(o);
}

// Measures text with the DC's current font and splits it into lines. It borrows the DC and its
// face, so it must not outlive either or span a font change.
class Layout {
 public:
  Layout(DCObj& dc, UINT fmt, int width) : dc_(dc), fmt_(fmt), width_(width) {
    ResolvedFont& f = FontOf(dc);
    face_ = f.face.get();
    // The floor of 1 keeps the tab width from being zero, since After and Wrap divide by it.
    tabWidth_ = 8 * std::max(1, f.face->aveCharWidth);
  }

  int Width(const std::u32string& s) {
    int w = 0;
    for (char32_t c : s) w += c == '\t' ? 0 : Advance(c);
    return w;
  }

  // Width of a line whose tabs jump to the tab stops.
  int LineWidth(const std::u32string& s) {
    int w = 0;
    for (char32_t c : s) w = After(w, c);
    return w;
  }

  // The pen position after c when it starts at w.
  int After(int w, char32_t c) {
    // With a tab width of 48, a pen at 50 moves to 96. A pen exactly on the stop at 48 also moves
    // to 96, so a tab never has zero width.
    if (c == '\t' && (fmt_ & DT_EXPANDTABS)) return (w / tabWidth_ + 1) * tabWidth_;
    return w + Advance(c);
  }

  int Advance(char32_t c) {
    if (c == '\r' || c == '\n') return 0;
    return face_->glyph(c).advance + dc_.st.charExtra;
  }

  // The loop body runs before its test, so there is at least one line, and a text ending in a line
  // break gets an empty last line: "a\n" gives "a" and "".
  std::vector<Line> Build(std::u32string text, const std::vector<bool>& marks) {
    std::vector<Line> lines;
    bool single = fmt_ & DT_SINGLELINE;
    std::size_t i = 0;
    // With DT_NOPREFIX the marks are empty, so an index past their end counts as unmarked.
    auto markAt = [&](std::size_t k) { return k < marks.size() && marks[k]; };
    do {
      // One paragraph up to a line break.
      std::size_t end = i;
      if (single) {
        end = text.size();
      } else {
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
      }
      std::u32string para;
      std::vector<bool> pm;
      for (std::size_t k = i; k < end; ++k) {
        // Matters for single-line text, where the paragraph spans the whole string and its line
        // breaks are left out.
        if (text[k] == '\r' || text[k] == '\n') continue;
        para += text[k];
        pm.push_back(markAt(k));
      }
      if ((fmt_ & DT_WORDBREAK) && !single) Wrap(para, pm, lines);
      else lines.push_back(MakeLine(para, pm, 0, para.size()));
      // A "\r\n" pair counts as one break; without this step it would add a blank line.
      if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
        ++end;
      i = end + 1;
    } while (i <= text.size() && !single && i - 1 < text.size());
    // Ellipses are applied after wrapping, and the width is taken last because both of them change
    // the characters.
    for (Line& l : lines) {
      if (fmt_ & DT_PATH_ELLIPSIS) PathEllipsis(l);
      if (fmt_ & DT_END_ELLIPSIS) EndEllipsis(l);
      l.width = LineWidth(l.cps);
    }
    return lines;
  }

 private:
  Line MakeLine(const std::u32string& s, const std::vector<bool>& m, std::size_t a, std::size_t b) {
    Line l;
    l.cps = s.substr(a, b - a);
    // The index is relative to the line's start. If several characters are marked, the last one
    // wins.
    for (std::size_t k = a; k < b; ++k)
      if (k < m.size() && m[k]) l.underline = static_cast<int>(k - a);
    return l;
  }

  // Greedy wrap: advance until a character no longer fits, then go back to the last space. With
  // characters and spaces 10 wide and a width of 50, "abc defg" overflows at 'e' and splits into
  // "abc" and "defg".
  void Wrap(const std::u32string& s, const std::vector<bool>& m, std::vector<Line>& out) {
    std::size_t start = 0;
    // An empty paragraph still yields a line, so blank lines keep their height.
    if (s.empty()) {
      out.push_back(Line{});
      return;
    }
    while (start < s.size()) {
      int w = 0;
      std::size_t k = start, lastBreak = std::string::npos;
      bool broke = false;
      for (; k < s.size(); ++k) {
        char32_t c = s[k];
        if (c == ' ') lastBreak = k;
        int next = c == '\t' && (fmt_ & DT_EXPANDTABS) ? (w / tabWidth_ + 1) * tabWidth_
                                                         : w + Advance(c);
        // Spaces may hang over the edge without causing a break. Requiring k > start puts at least
        // one character on a line, so the outer loop moves on even when the width is zero or
        // negative.
        if (next > width_ && c != ' ' && k > start) {
          broke = true;
          break;
        }
        w = next;
      }
      if (!broke) {
        out.push_back(MakeLine(s, m, start, TrimEnd(s, start, s.size())));
        return;
      }
      std::size_t lineEnd, nextStart;
      if (lastBreak != std::string::npos && lastBreak >= start) {
        // Spaces before the break are trimmed, so they do not shift centred or right-aligned
        // lines.
        lineEnd = TrimEnd(s, start, lastBreak);
        nextStart = lastBreak;
      } else if (fmt_ & DT_EDITCONTROL) {
        // A word longer than the line is broken between characters.
        lineEnd = k;
        nextStart = k;
      } else {
        // Without edit-control rules a long word runs on to its end.
        std::size_t e = k;
        while (e < s.size() && s[e] != ' ') ++e;
        lineEnd = e;
        nextStart = e;
      }
      out.push_back(MakeLine(s, m, start, lineEnd));
      while (nextStart < s.size() && s[nextStart] == ' ') ++nextStart;
      // The spaces at the break belong to neither line, and if nothing else follows, no further
      // line is made.
      start = nextStart;
    }
  }

  static std::size_t TrimEnd(const std::u32string& s, std::size_t a, std::size_t b) {
    while (b > a && s[b - 1] == ' ') --b;
    return b;
  }

  // Keeps the longest start that fits together with the dots. If not even the dots fit, they
  // remain alone.
  void EndEllipsis(Line& l) {
    if (LineWidth(l.cps) <= width_) return;
    const std::u32string dots = U"...";
    int dotsW = Width(dots);
    // The widths of all starts of the line in one pass, so long texts cost
    // no more than their length.
    std::vector<int> widths(l.cps.size() + 1, 0);
    for (std::size_t k = 0; k < l.cps.size(); ++k) widths[k + 1] = After(widths[k], l.cps[k]);
    std::size_t keep = l.cps.size();
    while (keep > 0 && widths[keep] + dotsW > width_) --keep;
    std::u32string kept = l.cps.substr(0, keep);
    // An underline on a character that was cut off would otherwise land on the dots.
    if (l.underline >= static_cast<int>(kept.size())) l.underline = -1;
    l.kept = static_cast<int>(kept.size());
    l.cps = kept + dots;
  }

  // Shortens the part before the last separator, so "C:\docs\a.txt" may become "C:\do...\a.txt".
  // The tail is never cut here, so the line can stay too wide; DT_END_ELLIPSIS then shortens it in
  // Build.
  void PathEllipsis(Line& l) {
    if (LineWidth(l.cps) <= width_) return;
    std::size_t sep = l.cps.find_last_of(U"\\/");
    if (sep == std::u32string::npos) {
      EndEllipsis(l);
      return;
    }
    std::u32string tail = l.cps.substr(sep);
    std::u32string head = l.cps.substr(0, sep);
    while (!head.empty() && LineWidth(head + U"..." + tail) > width_) head.pop_back();
    l.cps = head + U"..." + tail;
    l.underline = -1;
  }

  DCObj& dc_;
  UINT fmt_;
  int width_;
  int tabWidth_;
  FontFace* face_;
};

// modified (optional) receives the text as shown by a single line with an end
// ellipsis, prefix characters kept (DT_MODIFYSTRING).
int Draw(HDC hdc, Chars ch, TRect* rect, UINT fmt, std::u32string* modified = nullptr) {
  DCObj* dc = gdi::DCFrom(hdc);
  if (!dc || !rect) return 0;
  if (ch.cps.empty()) {
    if (fmt & DT_CALCRECT) {
      rect->Right = rect->Left;
      rect->Bottom = rect->Top;
    }
    return 0;
  }
  ResolvedFont& font = FontOf(*dc);
  int lineHeight = font.face->ascent + font.face->descent +
                   ((fmt & DT_EXTERNALLEADING) ? font.face->externalLeading : 0);
  std::vector<bool> marks;
  // Copied before the prefixes are removed, because the modified text must still contain them.
  const std::u32string original = ch.cps;
  std::vector<std::size_t> origin;
  if (!(fmt & DT_NOPREFIX)) {
    StripPrefixes(ch.cps, marks, origin);
  } else {
    for (std::size_t i = 0; i < ch.cps.size(); ++i) origin.push_back(i);
  }
  int width = rect->Right - rect->Left;
  Layout layout(*dc, fmt, width);
  std::vector<Line> lines = layout.Build(ch.cps, marks);
  int total = lineHeight * static_cast<int>(lines.size());
  // The kept count starts at the beginning of a line, so it can stand for a text position only
  // when there is a single line.
  if (modified && (fmt & DT_MODIFYSTRING) && lines.size() == 1 && lines[0].kept >= 0) {
    auto k = static_cast<std::size_t>(lines[0].kept);
    *modified = original.substr(0, k < origin.size() ? origin[k] : original.size()) + U"...";
  }
  // Only Right and Bottom change. The widest line decides, so the rectangle can grow when a long
  // word ran past the width.
  if (fmt & DT_CALCRECT) {
    int maxW = 0;
    for (const Line& l : lines) maxW = std::max(maxW, l.width);
    rect->Right = rect->Left + maxW;
    rect->Bottom = rect->Top + total;
    return total;
  }
  int y = rect->Top;
  bool single = fmt & DT_SINGLELINE;
  // In a 20 pixel high rectangle a 13 pixel line starts 3 below the top, and the function then
  // returns 16, the distance from the top to the line's lower edge.
  if (single && (fmt & DT_VCENTER)) y = rect->Top + (rect->Bottom - rect->Top - lineHeight) / 2;
  else if (single && (fmt & DT_BOTTOM)) y = rect->Bottom - lineHeight;
  int startY = y;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    // Edit-control rules leave out a last line that would show only in part.
    if ((fmt & DT_EDITCONTROL) && i > 0 && y + lineHeight > rect->Bottom) break;
    int x = rect->Left;
    if (fmt & DT_CENTER) x = rect->Left + (width - l.width) / 2;
    else if (fmt & DT_RIGHT) x = rect->Right - l.width;
    RunOptions opt;
    opt.opaque = dc->st.bkMode == OPAQUE;
    opt.clip = (fmt & DT_NOCLIP) ? nullptr : rect;
    opt.underlineChar = l.underline;
    if (fmt & DT_EXPANDTABS) {
      // Each tab-separated piece starts at its tab stop.
      int tabWidth = 8 * std::max(1, font.face->aveCharWidth);
      int pos = 0;
      std::size_t start = 0;
      // Runs one step past the last character so that the piece after the final tab is drawn too.
      for (std::size_t k = 0; k <= l.cps.size(); ++k) {
        if (k < l.cps.size() && l.cps[k] != '\t') continue;
        RunOptions o = opt;
        o.underlineChar = (l.underline >= static_cast<int>(start) && l.underline < static_cast<int>(k))
                              ? l.underline - static_cast<int>(start)
                              : -1;
        pos += DrawRun(*dc, x + pos, y, l.cps.data() + start, static_cast<int>(k - start), o);
        // pos counts from the line's start, not from the rectangle, which keeps the stops equal to
        // those in Layout::After for centred lines as well.
        if (k < l.cps.size()) pos = (pos / tabWidth + 1) * tabWidth;
        start = k + 1;
      }
    } else {
      DrawRun(*dc, x, y, l.cps.data(), static_cast<int>(l.cps.size()), opt);
    }
    y += lineHeight;
  }
  if (single && (fmt & (DT_VCENTER | DT_BOTTOM))) return startY + lineHeight - rect->Top;
  return total;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

int DrawText(HDC dc, const char* text, int len, TRect* rect, UINT format) {
  return Draw(dc, DecodeUtf8(text, len), rect, format);
}

int DrawTextW(HDC dc, const char16_t* text, int len, TRect* rect, UINT format) {
  return Draw(dc, DecodeUtf16(text, len), rect, format);
}

// The caller's string is replaced only if Draw produced a shortened text; otherwise it stays
// untouched.
int DrawText(HDC dc, std::string& text, TRect* rect, UINT format) {
  std::u32string shown;
  int r = Draw(dc, DecodeUtf8(text.data(), static_cast<int>(text.size())), rect, format, &shown);
  if (!shown.empty()) {
    std::u16string wide;
    for (char32_t c : shown) {
      // Characters above U+FFFF need a surrogate pair: U+1F600 becomes D83D DE00.
      if (c >= 0x10000) {
        wide += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        wide += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        wide += static_cast<char16_t>(c);
      }
    }
    text = Utf16ToUtf8(wide);
  }
  return r;
}

}  // namespace platform
