// The EDIT window class: its window procedure, the text, font, focus and
// painting messages, and the EM_ messages.
#include "platform/user/edit.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "platform/user/caret.h"
#include "platform/user/cursor.h"
#include "platform/user/edit_input.h"
#include "platform/user/edit_ops.h"
#include "platform/user/keys.h"
#include "platform/user/paint.h"

namespace platform {

using namespace user_internal;

namespace {

// One window procedure runs the edit control, with its state in an EditWindow whose pointer lies
// in the window's extra bytes from WM_NCCREATE to WM_NCDESTROY. A message is offered to
// EditMessage, then to EditMouse, and then to the switch in EditProc. The text is held in UTF-16
// but passes in and out as UTF-8, so positions count UTF-16 units while buffer sizes count bytes.
// After a change of font, margins, style or size the format rectangle is set first and the lines
// are laid out after it.
EditWindow* StateOf(HWND hwnd) { return reinterpret_cast<EditWindow*>(GetWindowLongPtr(hwnd, 0)); }

// A position argument where -1 has a meaning of its own.
int Signed(WPARAM v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// A position argument taken as unsigned, so negative ones pass the end.
int Clamped(std::uintptr_t v, int length) {
  // As unsigned, -1 is the largest value and is cut to the length: in a text of 5, EM_SETSEL with
  // 0 and -1 selects 0 to 5.
  return static_cast<int>(std::min<std::uint32_t>(static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(length)));
}

// UTF-8 cut to at most `bytes` bytes without splitting a character.
std::size_t CutUtf8(const std::string& s, std::size_t bytes) {
  // The cut moves back while it stands before a continuation byte. For the bytes 61 C3 A9 and a
  // limit of 2, byte 2 is A9, so the cut goes to 1 and the two-byte character is left out whole.
  std::size_t n = std::min(s.size(), bytes);
  while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return n;
}

// Lays out again after a change of geometry, font or style.
void Reformat(EditWindow& e, bool repaint) {
  // The lines come first, since the caret is placed by them. After a false answer from
  // EditScrollCaret the state is not touched again.
  EditLayout(e);
  if (repaint) InvalidateRect(e.hwnd, nullptr, false);
  if (EditScrollCaret(e)) EditUpdateCaret(e);
}

void SetMargins(EditWindow& e, WPARAM which, LPARAM values) {
  int left = LOWORD(static_cast<std::uintptr_t>(values));
  int right = HIWORD(static_cast<std::uintptr_t>(values));
  // Tested before the flags, because this value has both flag bits set. As the whole wParam it
  // takes both margins from the font; in one half of lParam it does so for that side alone.
  if (which == EC_USEFONTINFO) {
    e.leftMargin = e.rightMargin = EditFontMargin(e);
  } else {
    if (which & EC_LEFTMARGIN) e.leftMargin = left == EC_USEFONTINFO ? EditFontMargin(e) : left;
    if (which & EC_RIGHTMARGIN) e.rightMargin = right == EC_USEFONTINFO ? EditFontMargin(e) : right;
  }
  // A copy, so that the rectangle passed in is not a field of the state being changed.
  RECT base = e.baseRect;
  EditSetFormatRect(e, &base);
  Reformat(e, true);
}

void SetFont(EditWindow& e, HFONT font, bool repaint) {
  // The font goes first: the margins, the line height and the caret below are all taken from it.
  EditSetFont(e, font);
  e.leftMargin = e.rightMargin = EditFontMargin(e);
  EditSetFormatRect(e, nullptr);
  if (e.focused) {
    // The caret is as tall as a line, so a focused edit needs a new one for the new font. A new
    // caret starts hidden and has to be shown.
    CreateCaret(e.hwnd, nullptr, 1, e.lineHeight);
    ShowCaret(e.hwnd);
  }
  Reformat(e, repaint);
}

void SetStyleBit(HWND hwnd, DWORD bit, bool on) {
  DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
  SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LPARAM>(on ? style | bit : style & ~bit));
}

void Scroll(EditWindow& e, bool vertical, int code, int thumb) {
  int width = e.formatRect.Right - e.formatRect.Left;
  int page = EditVisibleLines(e);
  int top = e.topLine, x = e.xOffset;
  // Refers to the one coordinate that the code moves; the other goes to EditScrollTo unchanged.
  // The range is not checked here: a step up from 0 gives a negative value, and SB_BOTTOM a huge
  // one.
  int& v = vertical ? top : x;
  int line = vertical ? 1 : e.charWidth;
  int pageStep = vertical ? page : width;
  switch (code) {
    case SB_LINEUP: v -= line; break;
    case SB_LINEDOWN: v += line; break;
    case SB_PAGEUP: v -= pageStep; break;
    case SB_PAGEDOWN: v += pageStep; break;
    case SB_TOP: v = 0; break;
    case SB_BOTTOM: v = INT_MAX / 2; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: v = thumb; break;
    default: return;
  }
  EditScrollTo(e, top, x);
}

int FirstVisibleCharacter(const EditWindow& e) {
  std::vector<int> ends;
  EditLineExtents(e, 0, ends);
  // Counts the characters that end at or before the left edge. With ends at 8, 16 and 24 and an
  // offset of 16, two are scrolled out and the answer is 2.
  return static_cast<int>(std::upper_bound(ends.begin(), ends.end(), e.xOffset) - ends.begin());
}

int LineLength(const EditWindow& e, WPARAM wParam) {
  const EditText& t = e.text;
  int index = Signed(wParam);
  if (index > t.Length()) return 0;
  if (!e.MultiLine()) return t.Length();
  if (index == -1) {
    // What stays unselected on the lines the selection touches.
    const EditLine& first = e.lines[LineOfPosition(e.lines, t.SelStart())];
    const EditLine& last = e.lines[LineOfPosition(e.lines, t.SelEnd())];
    // With "hello" and "world" on two lines, selected from the third letter of the first through
    // the third of the second, this gives 2 + 2 = 4. std::max keeps a part from going negative
    // when the selection ends beyond the line's length.
    return std::max(0, t.SelStart() - first.start) + std::max(0, last.start + last.length - t.SelEnd());
  }
  return e.lines[LineOfPosition(e.lines, std::max(0, index))].length;
}

LRESULT GetLine(const EditWindow& e, WPARAM wParam, LPARAM lParam) {
  auto* buffer = reinterpret_cast<char*>(lParam);
  if (!buffer) return 0;
  std::uint16_t size = 0;
  // The caller passes the buffer's size in its first two bytes, so it must be read before the text
  // overwrites it. memcpy does not need the buffer to be aligned.
  std::memcpy(&size, buffer, sizeof size);
  int line = e.MultiLine() ? Signed(wParam) : 0;
  if (line < 0 || line >= static_cast<int>(e.lines.size())) return 0;
  const EditLine& l = e.lines[line];
  std::string text = Utf16ToUtf8(std::u16string_view(e.text.Text()).substr(l.start, l.length));
  std::size_t n = CutUtf8(text, size);
  std::memcpy(buffer, text.data(), n);
  // The zero is added just when there is room: "hello" in a buffer of 5 has none, so callers must
  // go by the returned count.
  if (n < size) buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

// The EM_ messages; `handled` is false for every other message.
LRESULT EditMessage(EditWindow& e, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
  handled = true;
  EditText& t = e.text;
  bool multi = e.MultiLine();
  switch (msg) {
    case EM_GETSEL: {
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(t.SelStart());
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(t.SelEnd());
      // The packed answer has 16 bits for each position. The pointers above have already received
      // the full values.
      if (t.SelEnd() > 0xFFFF) return -1;
      return MAKELPARAM(t.SelStart(), t.SelEnd());
    }
    case EM_SETSEL: {
      int length = t.Length();
      if (Signed(wParam) == -1) t.Select(t.Caret(), t.Caret());
      else t.Select(Clamped(wParam, length), Clamped(static_cast<std::uintptr_t>(lParam), length));
      // This flag goes with the caret into EditLineOf to choose its line, so a value left from the
      // old position must not survive.
      e.afterWrap = false;
      EditSelectionMoved(e);
      return 0;
    }
    case EM_REPLACESEL:
      EditReplace(e, Utf8ToUtf16(lParam ? reinterpret_cast<const char*>(lParam) : ""), wParam != 0, false);
      return 0;
    case EM_GETLINECOUNT:
      return multi ? static_cast<LRESULT>(e.lines.size()) : 1;
    case EM_LINEINDEX: {
      int line = Signed(wParam);
      // -1 asks for the line that holds the caret.
      if (line == -1) line = EditLineOf(e, t.Caret(), e.afterWrap);
      if (line < 0 || line >= static_cast<int>(e.lines.size())) return -1;
      return e.lines[line].start;
    }
    case EM_LINELENGTH:
      return LineLength(e, wParam);
    case EM_LINEFROMCHAR: {
      int index = Signed(wParam);
      if (index == -1) {
        return t.HasSelection() ? LineOfPosition(e.lines, t.SelStart()) : EditLineOf(e, t.Caret(), e.afterWrap);
      }
      return LineOfPosition(e.lines, std::clamp(index, 0, t.Length()));
    }
    case EM_GETLINE:
      return GetLine(e, wParam, lParam);
    case EM_GETFIRSTVISIBLELINE:
      // A line number for a multi-line edit, but a character index for a single-line one.
      return multi ? e.topLine : FirstVisibleCharacter(e);
    case EM_LINESCROLL:
      if (!multi) return 0;
      // lParam counts lines and wParam characters, which charWidth turns into pixels; negative
      // values scroll back.
      EditScrollTo(e, e.topLine + static_cast<int>(lParam), e.xOffset + Signed(wParam) * e.charWidth);
      return 1;
    case EM_SCROLL: {
      if (!multi) return 0;
      int before = e.topLine;
      // Scrolling may run outside code that destroys the edit and e with it. The handle is kept so
      // that the state can be looked up anew, and the answer is 0 when it is gone.
      HWND hwnd = e.hwnd;
      Scroll(e, true, static_cast<int>(wParam), 0);
      EditWindow* alive = StateOf(hwnd);
      return alive ? MAKELPARAM(alive->topLine - before, 1) : 0;
    }
    case EM_SCROLLCARET:
      EditScrollCaret(e);
      return 1;
    case EM_GETMODIFY:
      return t.Modified();
    case EM_SETMODIFY:
      t.SetModified(wParam != 0);
      return 0;
    case EM_CANUNDO:
      return t.CanUndo() && !e.ReadOnly();
    case EM_UNDO: {
      // Asked before the undo, which can change the answer.
      bool could = t.CanUndo() && !e.ReadOnly();
      EditUndo(e);
      return could;
    }
    case EM_EMPTYUNDOBUFFER:
      t.EmptyUndo();
      return 0;
    case EM_SETREADONLY:
      SetStyleBit(e.hwnd, ES_READONLY, wParam != 0);
      return 1;
    case EM_SETLIMITTEXT:
      // Zero asks for the largest limit. Other values are capped at INT_MAX before the cast, so
      // that a large wParam does not turn negative.
      t.SetLimit(wParam == 0 ? (multi ? INT_MAX : 0x7FFFFFFE)
                             : static_cast<int>(std::min<WPARAM>(wParam, INT_MAX)));
      return 0;
    case EM_GETLIMITTEXT:
      return t.Limit();
    case EM_SETPASSWORDCHAR:
      if (multi) return 0;
      // A zero character ends the masking and clears the style bit. The characters shown change
      // width either way, so the lines are laid out again.
      e.passwordChar = static_cast<char16_t>(wParam);
      SetStyleBit(e.hwnd, ES_PASSWORD, e.passwordChar != 0);
      Reformat(e, true);
      return 0;
    case EM_GETPASSWORDCHAR:
      return multi ? 0 : e.passwordChar;
    case EM_SETMARGINS:
      SetMargins(e, wParam, lParam);
      return 0;
    case EM_GETMARGINS:
      return MAKELPARAM(e.leftMargin, e.rightMargin);
    case EM_SETRECT:
    case EM_SETRECTNP:
      EditSetFormatRect(e, reinterpret_cast<const RECT*>(lParam));
      Reformat(e, msg == EM_SETRECT);
      return 0;
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = e.formatRect;
      return 0;
    case EM_POSFROMCHAR: {
      int index = Signed(wParam);
      // The position after the last character is refused too: in a text of 5, index 5 gives -1.
      if (index < 0 || index >= t.Length()) return -1;
      POINT p = EditPositionOf(e, index, false);
      return MAKELPARAM(p.X, p.Y);
    }
    case EM_CHARFROMPOS: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT client;
      GetClientRect(e.hwnd, &client);
      if (!PtInRect(&client, p)) return -1;
      int pos = EditPositionAt(e, p, nullptr);
      return MAKELPARAM(pos, multi ? LineOfPosition(e.lines, pos) : 0);
    }
    default:
      handled = false;
      return 0;
  }
}

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* created = new EditWindow(hwnd);
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LPARAM>(created));
    // Measures and one empty line from the start, for whatever comes before WM_CREATE.
    EditSetFont(*created, nullptr);
    EditLayout(*created);
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
  EditWindow* state = StateOf(hwnd);
  // Messages that come before WM_NCCREATE or after WM_NCDESTROY find no state.
  if (!state) return DefWindowProc(hwnd, msg, wParam, lParam);
  EditWindow& e = *state;
  // A separate flag is needed because 0 is also a valid answer to many of the EM_ messages.
  bool handled = false;
  LRESULT result = EditMessage(e, msg, wParam, lParam, handled);
  if (handled) return result;
  if (EditMouse(e, msg, wParam, lParam)) return 0;
  switch (msg) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // The order matters: the margins are taken from the font, and the layout needs the text and
      // the format rectangle in place.
      EditSetFont(e, nullptr);
      e.leftMargin = e.rightMargin = EditFontMargin(e);
      if ((e.Style() & ES_PASSWORD) && !e.MultiLine()) e.passwordChar = u'*';
      // Put straight into the text, without EditTextChanged, so the parent is not told of the
      // initial text as a change.
      e.text.SetText(EditApplyCase(e.Style(), Utf8ToUtf16(cs && cs->lpszName ? cs->lpszName : "")));
      EditSetFormatRect(e, nullptr);
      EditLayout(e);
      EditUpdateScrollBars(e);
      return 0;
    }
    case WM_NCDESTROY:
      // Cleared before the delete, so that a later message finds null instead of a freed state.
      SetWindowLongPtr(hwnd, 0, 0);
      delete state;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SIZE:
      EditSetFormatRect(e, nullptr);
      Reformat(e, true);
      return 0;
    case WM_STYLECHANGED: {
      // A change of style keeps the base rectangle, whereas WM_SIZE passes null and starts afresh.
      RECT base = e.baseRect;
      EditSetFormatRect(e, &base);
      Reformat(e, true);
      return 0;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, false);
      return 0;
    case WM_SETTEXT:
      e.text.SetText(EditApplyCase(e.Style(), Utf8ToUtf16(lParam ? reinterpret_cast<const char*>(lParam) : "")));
      // The old scroll position may lie beyond the end of the new text.
      e.topLine = 0;
      e.xOffset = 0;
      // A multi-line edit does not report text set this way.
      EditTextChanged(e, !e.MultiLine());
      return 1;
    case WM_GETTEXT: {
      // The size includes the final zero, so 4 leaves room for 3 bytes of text. A size of 0 has to
      // leave here, as wParam - 1 would wrap to a huge count.
      if (wParam == 0 || !lParam) return 0;
      std::string text = Utf16ToUtf8(e.text.Text());
      std::size_t n = CutUtf8(text, wParam - 1);
      std::memcpy(reinterpret_cast<char*>(lParam), text.data(), n);
      reinterpret_cast<char*>(lParam)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      // Counted in UTF-8 bytes without the zero, so a buffer one byte larger takes the whole text
      // from WM_GETTEXT.
      return static_cast<LRESULT>(Utf16ToUtf8(e.text.Text()).size());
    case WM_SETFONT:
      SetFont(e, reinterpret_cast<HFONT>(wParam), lParam != 0);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(e.font);
    case WM_SETFOCUS:
      e.focused = true;
      CreateCaret(hwnd, nullptr, 1, e.lineHeight);
      EditUpdateCaret(e);
      ShowCaret(hwnd);
      if (e.text.HasSelection()) InvalidateRect(hwnd, nullptr, false);
      // Sent last: the parent may do anything in reply, even destroy the edit, and e is not used
      // after it.
      EditNotify(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      e.focused = false;
      EditStopTracking(e);
      DestroyCaret();
      // With ES_NOHIDESEL the selection stays visible without the focus, so nothing needs
      // repainting.
      if (e.text.HasSelection() && !(e.Style() & ES_NOHIDESEL)) InvalidateRect(hwnd, nullptr, false);
      EditNotify(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      // Asked with a message, the edit is in a dialog.
      if (lParam) e.dialogMode = true;
      // A multi-line edit thus keeps Tab and Enter for itself, while a single-line one leaves them
      // to the dialog.
      return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS | (e.MultiLine() ? static_cast<LRESULT>(DLGC_WANTALLKEYS) : 0);
    case WM_KEYDOWN:
      EditKeyDown(e, static_cast<UINT>(wParam));
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+Backspace undoes.
      if (wParam == VK_BACK && (static_cast<std::uint32_t>(lParam) & (1u << 29))) {
        // Sent as a message, not called directly, so that a procedure put in front of this one
        // sees the undo too.
        SendMessage(hwnd, WM_UNDO, 0, 0);
        return 0;
      }
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_CHAR:
      EditChar(e, static_cast<char16_t>(wParam));
      return 0;
    case WM_CUT:
      EditCut(e);
      return 0;
    case WM_COPY:
      EditCopy(e);
      return 0;
    case WM_PASTE:
      EditPaste(e);
      return 0;
    case WM_CLEAR:
      EditClear(e);
      return 0;
    case WM_UNDO: {
      bool could = e.text.CanUndo() && !e.ReadOnly();
      EditUndo(e);
      return could;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
      Scroll(e, msg == WM_VSCROLL, LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_CONTEXTMENU:
      EditContextMenu(e, lParam);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, which leaves it to EditPaint to cover and avoids flicker.
      return 1;
    case WM_PAINT: {
      // A DC in wParam is painted into as it is (a parent painting its children).
      if (wParam) {
        EditPaint(e, reinterpret_cast<HDC>(wParam));
        return 0;
      }
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      EditPaint(e, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      // The device context belongs to the sender, so there is no BeginPaint or EndPaint here.
      EditPaint(e, reinterpret_cast<HDC>(wParam));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

WNDCLASS DescribeEditClass() {
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = EditProc;
  // Room for the one pointer that StateOf reads at offset 0.
  wc.cbWndExtra = sizeof(EditWindow*);
  wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  return wc;
}

}  // namespace platform
