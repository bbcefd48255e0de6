// Tests of the EDIT window class: keys and selection, typing with limits,
// the clipboard and undo, notifications, positions with margins and
// scrolling, wrapped lines, mouse selection, colours and pictures.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/caret.h"
#include "platform/user/clipboard.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/keys.h"
#include "platform/user/paint.h"
#include "platform/user/scrollbar.h"
#include "platform/user/system.h"
#include "platform/user/tests/test_support.h"
#include "platform/user/ui_text.h"

namespace platform::testing {
namespace {

using Notes = std::vector<int>;

// A popup frame is the parent of the edits and records what they send it: notification codes in
// `notes`, colour requests in `colourMessages`. Tests act on an edit either by sending it
// messages, which take effect at once, or by simulated input on `screen`, which needs a Pump
// before its result can be read. Results come back through the edit's own messages and through the
// two records. The records grow through a whole test, so a test that compares them exactly clears
// them just before the action it checks.
class EditTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    frame = Make("F", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400);
    // A non-null lParam marks a WM_COMMAND as coming from a control, with the notification code in
    // the high word of wParam. The handler returns true only when it has put a brush in `r`; the
    // other messages are recorded and left to their usual handling.
    SetHandler(frame, [this](HWND, UINT m, WPARAM w, LPARAM l, LRESULT& r) {
      if (m == WM_COMMAND && reinterpret_cast<HWND>(l) != nullptr) notes.push_back(HIWORD(w));
      if (m == WM_CTLCOLOREDIT || m == WM_CTLCOLORSTATIC) {
        colourMessages.push_back(m);
        if (parentBrush) {
          r = reinterpret_cast<LRESULT>(parentBrush);
          return true;
        }
      }
      return false;
    });
    // A negative height asks for a character height, without the internal leading, so the height
    // of a line has to be read from the metrics, as LineHeight does.
    font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    mono = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Courier New");
  }
  void TearDown() override {
    // WM_SETFONT lends a font and does not hand it over, so the fixture still owns both fonts.
    // They are deleted after the base teardown, and the brush too if a test made one.
    WindowTest::TearDown();
    DeleteObject(font);
    DeleteObject(mono);
    if (parentBrush) DeleteObject(parentBrush);
  }

  // The child id is 100 for each edit made here. The dialog test counts on it: there ids below 100
  // are the dialog's commands, so the edits' notifications do not mix with them. The font is sent
  // after creation, so the initial text is already in the window when the font arrives.
  HWND MakeEdit(DWORD style, const char* text, int x = 10, int y = 10, int w = 150, int h = 21,
                DWORD exStyle = WS_EX_CLIENTEDGE) {
    HWND e = CreateWindowEx(exStyle, "EDIT", text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, frame, 100);
    SendMessage(e, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    return e;
  }
  // EM_GETSEL reports the lower position first, whichever end the caret is on, so this pair does
  // not tell the direction of a selection. The pointer form is used because it gives full 32-bit
  // positions, where the packed result has 16 bits for each.
  std::pair<int, int> Sel(HWND e) {
    DWORD start = 0, end = 0;
    SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
  }
  // The modifiers go down before the key and come up after it, in the reverse order. Pump runs
  // when they are up again, so the key has to be handled with the modifiers that were down when it
  // was pressed.
  void Press(UINT vk, bool shift = false, bool ctrl = false) {
    if (ctrl) screen->KeyDown(VK_CONTROL);
    if (shift) screen->KeyDown(VK_SHIFT);
    screen->PressKey(vk);
    if (shift) screen->KeyUp(VK_SHIFT);
    if (ctrl) screen->KeyUp(VK_CONTROL);
    Pump();
  }
  // A failed ASSERT returns from this helper alone; the test that called it goes on and its later
  // checks run.
  void Type(const std::string& utf8) {
    ASSERT_TRUE(screen->TypeText(utf8));
    Pump();
  }
  std::string Clipboard() {
    std::string text;
    OpenClipboard(nullptr);
    GetClipboardText(&text);
    CloseClipboard();
    return text;
  }
  void SetClipboard(const std::string& text) {
    OpenClipboard(nullptr);
    EmptyClipboard();
    SetClipboardText(text);
    CloseClipboard();
  }
  // Measured in a memory DC of its own, so no window is needed. The old font is selected back
  // before the DC goes, which leaves `f` free to be deleted later.
  static int LineHeight(HFONT f) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, f);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    return tm.tmHeight;
  }
  // The coordinates are taken as signed words: a character scrolled off to the left has a negative
  // X, which a plain LOWORD would turn into a large positive number. The answer -1, for a position
  // with no character, comes out as the point (-1, -1).
  static POINT PosFromChar(HWND e, int index) {
    LRESULT r = SendMessage(e, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
    return POINT{GET_X_LPARAM(r), GET_Y_LPARAM(r)};
  }
  // The result holds the character in the low word and its line in the high word; the line is
  // dropped here. A miss, which is -1, would read as 65535, so tests of misses send the message
  // themselves.
  static int CharFromPos(HWND e, int x, int y) {
    return LOWORD(static_cast<std::uintptr_t>(SendMessage(e, EM_CHARFROMPOS, 0, MAKELPARAM(x, y))));
  }
  // Screen point of a client point of the edit.
  static POINT OnScreen(HWND e, POINT p) {
    ClientToScreen(e, &p);
    return p;
  }

  HWND frame = nullptr;
  HFONT font = nullptr;
  HFONT mono = nullptr;
  // While null, the handler leaves the colour messages unanswered. A test that sets it hands the
  // brush over to TearDown.
  HBRUSH parentBrush = nullptr;
  Notes notes;
  std::vector<UINT> colourMessages;
};

// The defaults let a table row name a bare key: {VK_RIGHT} is the key alone, {VK_RIGHT, true} adds
// Shift and {VK_RIGHT, false, true} adds Ctrl.
struct Key {
  UINT vk;
  bool shift = false;
  bool ctrl = false;
};

// Positions count both characters of a line break, but the caret steps over the pair at once. In
// "aa\r\naaaa\r\na" Right from 2 lands on 4. Up and Down keep the column where the line is long
// enough: from 1, two Downs give 5 and then 11, and Up from 7, column 3, stops at 2, the end of
// the shorter first line.
TEST_F(EditTest, KeysMoveTheCaretAndSelect) {
  struct Case {
    DWORD style;
    const char* text;
    // Sent as the start and end of EM_SETSEL, so the caret is at the second number even when it is
    // the smaller. From 6, 2 the caret stands at 2, and Right goes to 3, not to 7.
    int anchor, caret;
    std::vector<Key> keys;
    int selStart, selEnd;
    // Null means the keys must leave the text as it was.
    const char* after;
  } cases[] = {
      // Single line "one two  three": words start at 0, 4 and 9.
      {0, "one two  three", 0, 0, {{VK_RIGHT}, {VK_RIGHT}}, 2, 2, nullptr},
      {0, "one two  three", 0, 0, {{VK_RIGHT, false, true}}, 4, 4, nullptr},
      {0, "one two  three", 0, 0, {{VK_RIGHT, false, true}, {VK_RIGHT, false, true}}, 9, 9, nullptr},
      {0, "one two  three", 14, 14, {{VK_LEFT, false, true}, {VK_LEFT, false, true}}, 4, 4, nullptr},
      {0, "one two  three", 0, 0, {{VK_RIGHT, true, true}, {VK_RIGHT, true, true}}, 0, 9, nullptr},
      {0, "one two  three", 0, 0, {{VK_END, true}}, 0, 14, nullptr},
      {0, "one two  three", 5, 5, {{VK_HOME, true}}, 0, 5, nullptr},
      {0, "one two  three", 5, 5, {{VK_HOME, true}, {VK_RIGHT, true}}, 1, 5, nullptr},
      // Without Shift the caret moves on from its own end and drops the selection.
      {0, "one two  three", 2, 6, {{VK_LEFT}}, 5, 5, nullptr},
      {0, "one two  three", 6, 2, {{VK_RIGHT}}, 3, 3, nullptr},
      // Up and Down move by characters on a single line.
      {0, "one two  three", 5, 5, {{VK_UP}}, 4, 4, nullptr},
      {0, "one two  three", 5, 5, {{VK_DOWN, true}}, 5, 6, nullptr},
      {0, "one two  three", 4, 4, {{VK_BACK}}, 3, 3, "onetwo  three"},
      {0, "one two  three", 0, 0, {{VK_DELETE}}, 0, 0, "ne two  three"},
      {0, "one two  three", 4, 4, {{VK_DELETE, false, true}}, 4, 4, "one "},
      {0, "one two  three", 4, 4, {{VK_DELETE, true}}, 3, 3, "onetwo  three"},
      {0, "one two  three", 0, 3, {{'X', true}}, 1, 1, "X two  three"},
      {ES_READONLY, "one two  three", 0, 3, {{VK_DELETE}, {VK_BACK}, {'X'}}, 0, 3, "one two  three"},
      // Multiple lines "aa", "aaaa", "a": lines start at 0, 4 and 10.
      {ES_MULTILINE, "aa\r\naaaa\r\na", 2, 2, {{VK_RIGHT}}, 4, 4, nullptr},
      {ES_MULTILINE, "aa\r\naaaa\r\na", 4, 4, {{VK_LEFT}}, 2, 2, nullptr},
      {ES_MULTILINE, "aa\r\naaaa\r\na", 1, 1, {{VK_DOWN}}, 5, 5, nullptr},
      {ES_MULTILINE, "aa\r\naaaa\r\na", 1, 1, {{VK_DOWN}, {VK_DOWN}}, 11, 11, nullptr},
      {ES_MULTILINE, "aa\r\naaaa\r\na", 7, 7, {{VK_UP}}, 2, 2, nullptr},
      {ES_MULTILINE, "aa\r\naaaa\r\na", 1, 1, {{VK_UP}}, 1, 1, nullptr},
      {ES_MULTILINE, "aa\r\naaaa\r\na", 6, 6, {{VK_HOME}}, 4, 4, nullptr},
      {ES_MULTILINE, "aa\r\naaaa\r\na", 5, 5, {{VK_END, true}}, 5, 8, nullptr},
      {ES_MULTILINE, "aa\r\naaaa\r\na", 5, 5, {{VK_END, true, true}}, 5, 11, nullptr},
      {ES_MULTILINE, "aa\r\naaaa\r\na", 5, 5, {{VK_HOME, false, true}}, 0, 0, nullptr},
      {ES_MULTILINE, "aa\r\naaaa\r\na", 4, 4, {{VK_BACK}}, 2, 2, "aaaaaa\r\na"},
      {ES_MULTILINE, "aa\r\naaaa\r\na", 2, 2, {{VK_DELETE}}, 2, 2, "aaaaaa\r\na"},
      {ES_MULTILINE, "aa\r\naaaa\r\na", 1, 1, {{VK_RETURN}}, 3, 3, "a\r\na\r\naaaa\r\na"},
      {ES_MULTILINE, "aa", 1, 1, {{VK_TAB}}, 2, 2, "a\ta"},
      {0, "aa", 1, 1, {{VK_TAB}, {VK_RETURN}}, 1, 1, "aa"},
  };
  for (const Case& c : cases) {
    // ES_AUTOHSCROLL is added to each row's style, so multi-line text breaks only at its own line
    // breaks and the positions in the table do not depend on the font. A new window for each row
    // keeps undo and caret state from leaking into the next.
    HWND e = MakeEdit(c.style | ES_AUTOHSCROLL, c.text, 10, 10, 300, 80);
    SetFocus(e);
    // Setting the selection after the focus keeps the start of each row independent of anything
    // that taking the focus may do to it.
    SendMessage(e, EM_SETSEL, static_cast<WPARAM>(c.anchor), c.caret);
    for (const Key& k : c.keys) Press(k.vk, k.shift, k.ctrl);
    std::string label = std::string(c.text) + " from " + std::to_string(c.anchor) + "," +
                        std::to_string(c.caret) + " first key " + std::to_string(c.keys[0].vk);
    EXPECT_EQ(Sel(e), std::make_pair(c.selStart, c.selEnd)) << label;
    EXPECT_EQ(GetWindowText(e), c.after ? c.after : c.text) << label;
    DestroyWindow(e);
  }
}

// Positions past the end of "hello" are brought back to 5, and then the two ends are put in order.
// So 7, 8 becomes an empty selection at 5, and 4, 1 reads back as 1, 4. An end of -1 means the end
// of the text. A start of -2 is not the special -1 but a huge unsigned number, so it too becomes
// 5, and with an end of 3 gives 3, 5.
TEST_F(EditTest, SetSelClampsAndMinusOneDropsTheSelection) {
  HWND e = MakeEdit(0, "hello");
  struct Case {
    WPARAM start;
    LPARAM end;
    int selStart, selEnd;
  } cases[] = {
      {0, -1, 0, 5},
      {2, 99, 2, 5},
      {4, 1, 1, 4},
      {static_cast<WPARAM>(-2), 3, 3, 5},
      {7, 8, 5, 5},
  };
  for (const Case& c : cases) {
    SendMessage(e, EM_SETSEL, c.start, c.end);
    EXPECT_EQ(Sel(e), std::make_pair(c.selStart, c.selEnd)) << c.start << "," << c.end;
  }
  SendMessage(e, EM_SETSEL, 1, 4);
  // A start of -1 ignores the end given with it: the 0 here does not move the caret, which stays
  // at 4.
  SendMessage(e, EM_SETSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(Sel(e), std::make_pair(4, 4)) << "-1 keeps the caret where it was";
  // With null pointers the two positions are read from the result alone, start in the low word and
  // end in the high word.
  EXPECT_EQ(SendMessage(e, EM_GETSEL, 0, 0), MAKELPARAM(4, 4));
}

TEST_F(EditTest, TypingAndPastingStopAtTheLimitWithMaxTextAndABeep) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, "");
  SetFocus(e);
  EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 30000);
  // The limit takes effect for what is entered later, in place of the default checked above.
  SendMessage(e, EM_LIMITTEXT, 5, 0);
  notes.clear();
  Type("abcdefg");
  EXPECT_EQ(GetWindowText(e), "abcde");
  // Seven characters against a limit of five: "abcde" goes in with one EN_CHANGE for each
  // character, while "f" and "g" are refused one by one, each with its own EN_MAXTEXT and beep.
  EXPECT_EQ(std::count(notes.begin(), notes.end(), EN_MAXTEXT), 2);
  EXPECT_EQ(std::count(notes.begin(), notes.end(), EN_CHANGE), 5);
  EXPECT_EQ(screen->beeps(), 2);

  // Pasting fills what room a selection leaves and no more.
  SetClipboard("123456");
  // The selection counts as room, since the paste replaces it. Of the five characters "bc" goes,
  // three stay, and the limit of 5 leaves two places: "12" goes in and the rest of the clipboard
  // is dropped. EN_MAXTEXT comes before the pair that reports the change.
  SendMessage(e, EM_SETSEL, 1, 3);
  notes.clear();
  SendMessage(e, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowText(e), "a12de");
  EXPECT_EQ(notes, (Notes{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(screen->beeps(), 3);

  // Text set by the program may pass the limit; typing then adds nothing.
  SetWindowText(e, "abcdefgh");
  EXPECT_EQ(GetWindowText(e), "abcdefgh");
  SendMessage(e, EM_SETSEL, 8, 8);
  Type("x");
  EXPECT_EQ(GetWindowText(e), "abcdefgh");
  // EM_REPLACESEL keeps to the limit too, without a beep.
  SendMessage(e, EM_LIMITTEXT, 10, 0);
  notes.clear();
  // The count runs from the start of the test and the refused "x" has just been through the typing
  // path, so the comparison starts from the count as it stands now.
  int beeps = screen->beeps();
  // The caret is still at 8, where the refused key left it. A limit of 10 leaves room for two
  // characters, so "xy" goes in and "z" is lost.
  SendMessage(e, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>("xyz"));
  EXPECT_EQ(GetWindowText(e), "abcdefghxy");
  EXPECT_EQ(notes, (Notes{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(screen->beeps(), beeps);
}

TEST_F(EditTest, FieldsThatDoNotScrollTakeOnlyWhatFits) {
  // A single line without ES_AUTOHSCROLL stops at its width.
  HWND single = MakeEdit(0, "", 10, 10, 60, 21);
  SetFocus(single);
  notes.clear();
  Type("wwwwwwwwwwwwwwwwwwww");
  std::string kept = GetWindowText(single);
  // How many letters fit depends on the font, so the bounds only say that some of the twenty went
  // in and some were refused.
  EXPECT_GT(kept.size(), 3u);
  EXPECT_LT(kept.size(), 20u);
  EXPECT_GT(std::count(notes.begin(), notes.end(), EN_MAXTEXT), 0);
  // Multiple lines without ES_AUTOVSCROLL stop at the last visible line.
  HWND multi = MakeEdit(ES_MULTILINE, "", 10, 40, 100, 2 * LineHeight(font) + 6);
  SetFocus(multi);
  Type("a");
  Press(VK_RETURN);
  Type("b");
  // A third line has no room, so this Enter is refused and the caret stays behind "b". That is why
  // "c" joins the second line instead of being lost.
  Press(VK_RETURN);
  Type("c");
  EXPECT_EQ(GetWindowText(multi), "a\r\nbc");
  EXPECT_EQ(SendMessage(multi, EM_GETLINECOUNT, 0, 0), 2);
}

TEST_F(EditTest, ClipboardCommandsAndUndo) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, "hello world");
  SetFocus(e);
  SendMessage(e, EM_SETSEL, 0, 5);
  Press('C', false, true);
  EXPECT_EQ(Clipboard(), "hello");
  SendMessage(e, EM_SETSEL, 6, 11);
  Press('X', false, true);
  // The cut takes the selected "world" and leaves the space before it, so undo has exactly those
  // five characters to put back at 6.
  EXPECT_EQ(GetWindowText(e), "hello ");
  EXPECT_EQ(Clipboard(), "world");
  EXPECT_TRUE(SendMessage(e, EM_CANUNDO, 0, 0));
  Press('Z', false, true);
  EXPECT_EQ(GetWindowText(e), "hello world");
  EXPECT_EQ(Sel(e), std::make_pair(6, 11)) << "what came back is selected";
  // A paste over a selection undoes as one change.
  SetClipboard("there");
  SendMessage(e, EM_SETSEL, 0, 5);
  Press('V', false, true);
  EXPECT_EQ(GetWindowText(e), "there world");
  // The paste removed "hello" and put in "there". One undo has to reverse both; were they recorded
  // apart, the first undo would leave " world". An undo is itself recorded as the change to undo
  // next, so a second one brings the paste back.
  EXPECT_TRUE(SendMessage(e, WM_UNDO, 0, 0));
  EXPECT_EQ(GetWindowText(e), "hello world");
  EXPECT_TRUE(SendMessage(e, EM_UNDO, 0, 0));
  EXPECT_EQ(GetWindowText(e), "there world") << "undoing twice redoes";
  // A single line pastes the clipboard's first line.
  SetClipboard("one\r\ntwo");
  // The whole text is selected, so what remains afterwards is the pasted line alone: the text from
  // the line break on is left out, not joined to it.
  SendMessage(e, EM_SETSEL, 0, -1);
  SendMessage(e, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowText(e), "one");
  // Shift+Delete cuts, Ctrl+Insert copies, Shift+Insert pastes.
  SendMessage(e, EM_SETSEL, 0, 2);
  Press(VK_DELETE, true);
  EXPECT_EQ(Clipboard(), "on");
  EXPECT_EQ(GetWindowText(e), "e");
  Press(VK_INSERT, true);
  EXPECT_EQ(GetWindowText(e), "one");
  // Changes that cannot be undone empty the undo record; so does setting the text.
  SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("!"));
  EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
  SendMessage(e, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>("?"));
  EXPECT_TRUE(SendMessage(e, EM_CANUNDO, 0, 0));
  SendMessage(e, EM_EMPTYUNDOBUFFER, 0, 0);
  EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
  // Typing gives the undo record something to hold, so the next check shows that setting the text
  // is what empties it.
  Type("z");
  SetWindowText(e, "new");
  EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
}

TEST_F(EditTest, PasswordTextIsNeverCopiedOrCut) {
  HWND e = MakeEdit(ES_PASSWORD | ES_AUTOHSCROLL, "secret");
  // ES_PASSWORD alone brings the asterisk; no EM_SETPASSWORDCHAR has been sent.
  EXPECT_EQ(SendMessage(e, EM_GETPASSWORDCHAR, 0, 0), '*');
  SetClipboard("before");
  SetFocus(e);
  SendMessage(e, EM_SETSEL, 0, -1);
  Press('C', false, true);
  SendMessage(e, WM_COPY, 0, 0);
  Press('X', false, true);
  SendMessage(e, WM_CUT, 0, 0);
  // Refusing the cut must not turn Shift+Delete into a plain Delete, which would remove the
  // selected text.
  Press(VK_DELETE, true);
  EXPECT_EQ(Clipboard(), "before");
  EXPECT_EQ(GetWindowText(e), "secret") << "cutting refused leaves the text";
  // Pasting and deleting still work, and the program reads the real text.
  SendMessage(e, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowText(e), "before");
  // Without a password character the text copies again.
  SendMessage(e, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_EQ(GetWindowLongPtr(e, GWL_STYLE) & ES_PASSWORD, 0);
  SendMessage(e, EM_SETSEL, 0, 3);
  SendMessage(e, WM_COPY, 0, 0);
  EXPECT_EQ(Clipboard(), "bef");
  // A multi-line edit has no password character.
  HWND memo = MakeEdit(ES_MULTILINE | ES_PASSWORD, "x", 10, 40);
  EXPECT_EQ(SendMessage(memo, EM_GETPASSWORDCHAR, 0, 0), 0);
}

TEST_F(EditTest, SetTextReportsAChangeOnlyOnASingleLine) {
  struct Case {
    DWORD style;
    // Picks one of the branches in the loop below; the same name goes into the failure message.
    const char* action;
    Notes expected;
  } cases[] = {
      {0, "settext", {EN_UPDATE, EN_CHANGE}},
      {ES_MULTILINE, "settext", {}},
      {0, "type", {EN_UPDATE, EN_CHANGE}},
      {ES_MULTILINE, "type", {EN_UPDATE, EN_CHANGE}},
      {0, "replacesel", {EN_UPDATE, EN_CHANGE}},
      {ES_MULTILINE, "replacesel", {EN_UPDATE, EN_CHANGE}},
      {0, "setsel", {}},
      {0, "focus", {EN_SETFOCUS, EN_KILLFOCUS}},
  };
  for (const Case& c : cases) {
    HWND e = MakeEdit(c.style | ES_AUTOHSCROLL, "abc");
    std::string action = c.action;
    // The focus is set before the notes are cleared. Otherwise EN_SETFOCUS would appear among the
    // notes of the typing rows, which compare the whole list.
    if (action == "type") SetFocus(e);
    notes.clear();
    if (action == "settext") SetWindowText(e, "xyz");
    if (action == "type") Type("q");
    if (action == "replacesel") SendMessage(e, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>("q"));
    if (action == "setsel") SendMessage(e, EM_SETSEL, 0, 2);
    if (action == "focus") {
      SetFocus(e);
      // Moving the focus to the frame is what makes the edit send EN_KILLFOCUS, the second note
      // that row expects.
      SetFocus(frame);
    }
    EXPECT_EQ(notes, c.expected) << action << " style " << c.style;
    // The modify flag marks edits to the text, not its setting by SetWindowText. A single line
    // therefore sends EN_CHANGE for "settext" and still reports itself unmodified.
    bool modified = SendMessage(e, EM_GETMODIFY, 0, 0) != 0;
    EXPECT_EQ(modified, action == "type" || action == "replacesel") << action;
    DestroyWindow(e);
  }
}

TEST_F(EditTest, PositionsAndCharactersAgreeWithMarginsAndScrolling) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, "The quick brown fox jumps over the lazy dog", 10, 10, 120, 21);
  // The left margin travels in the low word and the right in the high word. The flags in wParam
  // choose which of the two are taken.
  SendMessage(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(5, 7));
  EXPECT_EQ(SendMessage(e, EM_GETMARGINS, 0, 0), MAKELPARAM(5, 7));
  RECT client, format;
  GetClientRect(e, &client);
  SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(format.Left, 1 + 5) << "a pixel inside the sunken edge, then the margin";
  EXPECT_EQ(format.Right, client.Right - 1 - 7);
  EXPECT_EQ(PosFromChar(e, 0).X, format.Left);
  int length = GetWindowTextLength(e);
  EXPECT_EQ(SendMessage(e, EM_POSFROMCHAR, length, 0), -1) << "past the last character";
  EXPECT_EQ(SendMessage(e, EM_CHARFROMPOS, 0, MAKELPARAM(client.Right + 3, 2)), -1) << "outside the client area";

  // Takes characters to points and back. Those that start outside the formatting rectangle are
  // skipped, as they are not on show to be hit. The hit is made one pixel below the top of the
  // line, so it falls inside the line.
  auto roundTrip = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      POINT p = PosFromChar(e, i);
      if (p.X < format.Left || p.X >= format.Right) continue;
      EXPECT_EQ(CharFromPos(e, p.X, p.Y + 1), i) << i;
    }
  };
  roundTrip(0, length);
  SetFocus(e);
  // Scrolled to the end, the first visible character starts at the margin.
  SendMessage(e, EM_SETSEL, length, length);
  // For a single line this message answers the index of the first visible character, not a line
  // number.
  int first = static_cast<int>(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0));
  EXPECT_GT(first, 10);
  EXPECT_EQ(PosFromChar(e, first).X, format.Left);
  EXPECT_EQ(CharFromPos(e, format.Left, 2), first);
  EXPECT_LT(PosFromChar(e, 0).X, 0);
  // The same check on scrolled text: it would fail if one of the two conversions left out the
  // scroll offset.
  roundTrip(first, length);
  POINT caret;
  GetCaretPos(&caret);
  EXPECT_LE(caret.X, format.Right) << "the caret stays visible";
  EXPECT_GT(caret.X, PosFromChar(e, length - 1).X);

  // Multiple lines scrolled down: the first visible line sits at the top.
  int lineHeight = LineHeight(font);
  HWND memo = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5", 10, 40, 100,
                       3 * lineHeight + 6);
  SendMessage(memo, EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(4, 0));
  RECT mf;
  SendMessage(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&mf));
  notes.clear();
  EXPECT_TRUE(SendMessage(memo, EM_LINESCROLL, 0, 2));
  EXPECT_EQ(notes, (Notes{EN_VSCROLL}));
  EXPECT_EQ(SendMessage(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
  int top = static_cast<int>(SendMessage(memo, EM_LINEINDEX, 2, 0));
  EXPECT_EQ(PosFromChar(memo, top).Y, mf.Top);
  EXPECT_EQ(PosFromChar(memo, top).X, mf.Left);
  LRESULT hit = SendMessage(memo, EM_CHARFROMPOS, 0, MAKELPARAM(mf.Left, mf.Top + lineHeight + 1));
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(hit)), 3);
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(hit)), SendMessage(memo, EM_LINEINDEX, 3, 0));
  // A hundred lines down is cut to the furthest position, 6 - 3 = 3. The view still moves by one
  // line, so the answer is true.
  EXPECT_TRUE(SendMessage(memo, EM_LINESCROLL, 0, 100));
  EXPECT_EQ(SendMessage(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 3) << "the last line stays at the bottom";
  EXPECT_FALSE(SendMessage(e, EM_LINESCROLL, 0, 1)) << "a single line does not scroll by lines";
}

// The frame destroys the edit while the edit is still inside the call that notifies it. Whatever
// the edit does after a notification must therefore first find out whether its window is still
// there. Each row brings about one notification and destroys the window from within it.
TEST_F(EditTest, AParentMayDestroyTheEditInAnyNotification) {
  struct Case {
    int code;
    const char* keys;
  } cases[] = {
      {EN_UPDATE, "a"}, {EN_CHANGE, "a"}, {EN_MAXTEXT, "abc"}, {EN_HSCROLL, "wwwwwwwwwwwwwwwwwwww"},
      {EN_SETFOCUS, ""}, {EN_KILLFOCUS, ""},
  };
  for (const Case& c : cases) {
    // At 40 pixels wide, the run of w's soon passes the right edge and makes the edit scroll,
    // which the EN_HSCROLL row needs.
    HWND e = MakeEdit(ES_AUTOHSCROLL, "", 10, 10, 40, 21);
    // With a limit of 2, the third letter of "abc" is the one refused.
    if (c.code == EN_MAXTEXT) SendMessage(e, EM_LIMITTEXT, 2, 0);
    SetHandler(frame, [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT&) {
      if (m == WM_COMMAND && HIWORD(w) == c.code) DestroyWindow(e);
      return false;
    });
    SetFocus(e);
    screen->TypeText(c.keys);
    Pump();
    // The row for EN_KILLFOCUS gets here with the edit alive: its keys are empty, and the focus
    // has to leave for the notification to come. The other rows should have lost the window by
    // now.
    if (IsWindow(e)) SetFocus(frame);
    EXPECT_FALSE(IsWindow(e)) << c.code;
  }
}

// The frame is a plain window that answers DM_GETDEFID with IDOK, which gives IsDialogMessage a
// default button to press on Enter. The edits are made in the tab order the checks rely on: memo,
// wanting, single, and from there round to memo.
TEST_F(EditTest, InADialogEnterEscapeAndTabBelongToTheDialog) {
  std::vector<int> commands;
  SetHandler(frame, [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT& r) {
    if (m == WM_COMMAND && LOWORD(w) < 100) commands.push_back(LOWORD(w));
    if (m != DM_GETDEFID) return false;
    r = MAKELPARAM(IDOK, DC_HASDEFID);
    return true;
  });
  HWND memo = MakeEdit(static_cast<DWORD>(ES_MULTILINE) | WS_TABSTOP, "", 10, 10, 150, 60);
  HWND wanting = MakeEdit(ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP, "", 10, 80, 150, 60);
  HWND single = MakeEdit(static_cast<DWORD>(ES_AUTOHSCROLL) | WS_TABSTOP, "", 10, 150, 150, 21);
  // Plays the keys with `focus` focused and gathers the commands of that run alone. Each message
  // goes to IsDialogMessage, which also dispatches those it does not use itself, so there is no
  // DispatchMessage here. Press would not do, because its Pump would be the one to handle the
  // keys.
  auto run = [&](HWND focus, std::vector<Key> keys) {
    SetFocus(focus);
    commands.clear();
    for (const Key& k : keys) {
      if (k.shift) screen->KeyDown(VK_SHIFT);
      if (k.ctrl) screen->KeyDown(VK_CONTROL);
      screen->PressKey(k.vk);
      if (k.ctrl) screen->KeyUp(VK_CONTROL);
      if (k.shift) screen->KeyUp(VK_SHIFT);
    }
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) IsDialogMessage(frame, &msg);
  };
  // The plain Enter goes to the dialog and leaves no mark in the text. The one with Ctrl reaches
  // the edit and breaks the line, so the text is "a", a break and "b".
  run(memo, {{'A'}, {VK_RETURN}, {VK_RETURN, false, true}, {'B'}});
  EXPECT_EQ(commands, std::vector<int>{IDOK}) << "Enter presses the default button";
  EXPECT_EQ(GetWindowText(memo), "a\r\nb") << "Ctrl+Enter starts a line";
  run(memo, {{VK_TAB}});
  EXPECT_EQ(GetFocus(), wanting);
  EXPECT_EQ(GetWindowText(memo), "a\r\nb");
  // ES_WANTRETURN keeps the plain Enter in the edit, so IDOK is not among the commands. Escape
  // still belongs to the dialog and arrives as IDCANCEL.
  run(wanting, {{'C'}, {VK_RETURN}, {'D'}, {VK_ESCAPE}});
  EXPECT_EQ(GetWindowText(wanting), "c\r\nd");
  EXPECT_EQ(commands, std::vector<int>{IDCANCEL});
  run(wanting, {{VK_TAB, true}});
  EXPECT_EQ(GetFocus(), memo);
  run(single, {{'E'}, {VK_RETURN}, {VK_TAB}});
  EXPECT_EQ(commands, std::vector<int>{IDOK});
  EXPECT_EQ(GetWindowText(single), "e");
  EXPECT_EQ(GetFocus(), memo);
  EXPECT_EQ(screen->beeps(), 0);
}

TEST_F(EditTest, FormattingRectangleAndAlignment) {
  // An in-place edit: multiple lines scrolling sideways, its text area set
  // inside the window, one line high.
  int lineHeight = LineHeight(font);
  HWND e = CreateWindowEx(0, "EDIT", "", WS_CHILD | static_cast<DWORD>(ES_MULTILINE | ES_AUTOHSCROLL), 0, 0, 100, 100, frame, 7);
  SendMessage(e, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  SendMessage(e, EM_LIMITTEXT, 12, 0);
  // The resize comes before EM_SETRECTNP, as a change of size replaces a rectangle set by the
  // program; the second MoveWindow below shows it.
  MoveWindow(e, 20, 20, 120, lineHeight + 6, false);
  SendMessage(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(2, 3));
  RECT area{4, 3, 116, 3 + lineHeight};
  SendMessage(e, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&area));
  RECT format;
  SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(format, (RECT{4 + 2, 3, 116 - 3, 3 + lineHeight})) << "the margins apply inside the given rectangle";
  ShowWindow(e, SW_SHOW);
  SetFocus(e);
  SendMessage(e, EM_SETSEL, 0, -1);
  notes.clear();
  Type("12345");
  // Five characters are well under the limit of 12, so the refusal comes from the height: the
  // rectangle holds one line and the style has no ES_AUTOVSCROLL.
  Press(VK_RETURN);
  EXPECT_EQ(GetWindowText(e), "12345") << "no second line fits";
  EXPECT_EQ(notes.back(), EN_MAXTEXT);
  EXPECT_EQ(PosFromChar(e, 0), (POINT{format.Left, format.Top}));
  // A resize gives the whole client area back.
  MoveWindow(e, 20, 20, 130, lineHeight + 6, false);
  SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  // The left edge is now the margin of 2 alone: the 4 of the given rectangle is gone, and without
  // a sunken edge there is no extra pixel.
  EXPECT_EQ(format.Left, 2);

  // Right and centred text line up by the formatting rectangle.
  HWND right = MakeEdit(ES_RIGHT, "12", 10, 60, 100, 21);
  HWND centre = MakeEdit(ES_CENTER, "12", 10, 90, 100, 21);
  // Both windows have the same size, style bits for the border and margins, so the rectangle read
  // from `right` serves for `centre` too.
  for (HWND h : {right, centre}) SendMessage(h, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 1));
  SendMessage(right, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  int width = PosFromChar(right, 1).X - PosFromChar(right, 0).X;
  SetFocus(right);
  SendMessage(right, EM_SETSEL, 2, 2);
  POINT caret;
  GetCaretPos(&caret);
  EXPECT_EQ(caret.X, format.Right) << "the caret after right-aligned text sits on the right edge";
  EXPECT_GT(width, 0);
  // The width of "12" is the caret after the last character less the start of the first. What is
  // left of the rectangle is the free space, and centred text starts after half of it, rounded
  // down.
  int free = format.Right - format.Left - (caret.X - PosFromChar(right, 0).X);
  EXPECT_EQ(PosFromChar(centre, 0).X, format.Left + free / 2);

  // The unselected rest of the lines a selection touches.
  HWND memo = MakeEdit(ES_MULTILINE, "abc\r\ndefg\r\nhi", 10, 120, 100, 60);
  // In "abc\r\ndefg\r\nhi" the second line starts at 5, so 1 to 7 covers "bc", the break and "de".
  // On the touched lines "a" and "fg" stay unselected, 1 + 2 characters. With a real position the
  // message gives the length of the line holding it, and 0 past the end.
  SendMessage(memo, EM_SETSEL, 1, 7);
  EXPECT_EQ(SendMessage(memo, EM_LINELENGTH, static_cast<WPARAM>(-1), 0), 1 + 2) << "\"a\" and \"fg\"";
  EXPECT_EQ(SendMessage(memo, EM_LINELENGTH, 6, 0), 4);
  EXPECT_EQ(SendMessage(memo, EM_LINELENGTH, 99, 0), 0);
  EXPECT_EQ(SendMessage(memo, EM_LINEFROMCHAR, 99, 0), 2);
}

TEST_F(EditTest, ScrollBarsFollowTheLinesAndScrollTheText) {
  int lineHeight = LineHeight(font);
  // The height of the horizontal bar is added so that four whole lines stay visible above it.
  HWND memo = MakeEdit(static_cast<DWORD>(ES_MULTILINE) | WS_VSCROLL | WS_HSCROLL, "", 10, 10, 150,
                       4 * lineHeight + 6 + GetSystemMetrics(SM_CYHSCROLL));
  SCROLLINFO si;
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(memo, SB_VERT, &si));
  EXPECT_EQ(si.nMax, 0);
  SetWindowText(memo, "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\nA line much wider than the edit window is, and wider still, and wider again");
  ASSERT_TRUE(GetScrollInfo(memo, SB_VERT, &si));
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 9) << "one step per line";
  EXPECT_EQ(si.nPage, 4u) << "a page is the visible lines";
  EXPECT_EQ(si.nPos, 0);
  struct Step {
    int code, thumb;
    int top;
  } steps[] = {{SB_LINEDOWN, 0, 1}, {SB_PAGEDOWN, 0, 5}, {SB_PAGEDOWN, 0, 6}, {SB_LINEUP, 0, 5},
               {SB_THUMBTRACK, 2, 2}, {SB_TOP, 0, 0}, {SB_BOTTOM, 0, 6}, {SB_ENDSCROLL, 0, 6}};
  for (const Step& step : steps) {
    notes.clear();
    int before = static_cast<int>(SendMessage(memo, EM_GETFIRSTVISIBLELINE, 0, 0));
    SendMessage(memo, WM_VSCROLL, MAKEWPARAM(step.code, step.thumb), 0);
    EXPECT_EQ(SendMessage(memo, EM_GETFIRSTVISIBLELINE, 0, 0), step.top) << step.code;
    EXPECT_EQ(GetScrollPos(memo, SB_VERT), step.top) << step.code;
    // A step that leaves the top line where it was, such as SB_ENDSCROLL, must send no
    // notification.
    EXPECT_EQ(notes, before == step.top ? Notes{} : Notes{EN_VSCROLL}) << step.code;
  }
  // From 6 the view goes up to 5, a move of -1 line, which reads as 0xFFFF in the low word.
  EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(SendMessage(memo, EM_SCROLL, SB_LINEUP, 0))), 0xFFFF)
      << "EM_SCROLL answers the lines moved";
  // Sideways in pixels, up to the widest line.
  ASSERT_TRUE(GetScrollInfo(memo, SB_HORZ, &si));
  RECT format;
  SendMessage(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(si.nPage, static_cast<UINT>(format.Right - format.Left));
  EXPECT_GT(si.nMax, static_cast<int>(si.nPage));
  notes.clear();
  SendMessage(memo, WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), 0);
  EXPECT_EQ(GetScrollPos(memo, SB_HORZ), format.Right - format.Left);
  EXPECT_EQ(notes, Notes{EN_HSCROLL});
  // The caret typed past the bottom scrolls the view and the bar.
  SetFocus(memo);
  // Setting the selection at 0 brings the caret into view, which takes back both the lines and the
  // sideways scroll of the steps above.
  SendMessage(memo, EM_SETSEL, 0, 0);
  EXPECT_EQ(GetScrollPos(memo, SB_VERT), 0);
  EXPECT_EQ(GetScrollPos(memo, SB_HORZ), 0);
  for (int i = 0; i < 5; ++i) Press(VK_DOWN);
  EXPECT_EQ(GetScrollPos(memo, SB_VERT), 2);
  // The wheel scrolls by the system's lines per notch.
  screen->Advance(1000);
  POINT centre = OnScreen(memo, POINT{20, 20});
  // A negative turn is towards the user and scrolls down. One notch goes from 2 to 5, three lines.
  screen->Wheel(centre.X, centre.Y, -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(GetScrollPos(memo, SB_VERT), 5);
}

TEST_F(EditTest, WrappedLinesIndexAndMeasure) {
  // No sunken edge here and, below, no margins, so the width of the window is the width the text
  // wraps at.
  HWND e = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 10, 10, 300, 200, frame, 1);
  SendMessage(e, WM_SETFONT, reinterpret_cast<WPARAM>(mono), 0);
  SendMessage(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  SetWindowText(e, "xx\r\nx");
  // In a fixed-pitch font the distance between two neighbours is the width of every column. Index
  // 4 is the "x" of the second line, after two letters and a two-character break, so its Y gives
  // the line height.
  int cw = PosFromChar(e, 1).X - PosFromChar(e, 0).X;
  int lineHeight = PosFromChar(e, 4).Y - PosFromChar(e, 0).Y;
  ASSERT_GT(cw, 0);
  ASSERT_GT(lineHeight, 0);
  // Room for exactly ten characters.
  SetWindowPos(e, nullptr, 0, 0, 10 * cw, 200, SWP_NOMOVE | SWP_NOZORDER);
  struct Case {
    const char* text;
    // Lines break after a space, and the space stays on the line it ends. "one two " is 8
    // characters, and "three four" fills the ten columns exactly. A word longer than the line is
    // cut at ten. In the last row "three four " counts 11: a space at the end may hang over the
    // edge without pushing its word down.
    std::vector<int> starts;
    std::vector<int> lengths;
  } cases[] = {
      {"one two three four", {0, 8}, {8, 10}},
      {"abcdefghijklmnopqrstuvwxyz", {0, 10, 20}, {10, 10, 6}},
      {"one\r\n\r\nthree four five", {0, 5, 7, 18}, {3, 0, 11, 4}},
  };
  for (const Case& c : cases) {
    SetWindowText(e, c.text);
    int count = static_cast<int>(SendMessage(e, EM_GETLINECOUNT, 0, 0));
    ASSERT_EQ(count, static_cast<int>(c.starts.size())) << c.text;
    for (int i = 0; i < count; ++i) {
      int start = static_cast<int>(SendMessage(e, EM_LINEINDEX, i, 0));
      EXPECT_EQ(start, c.starts[i]) << c.text << " line " << i;
      EXPECT_EQ(SendMessage(e, EM_LINELENGTH, start, 0), c.lengths[i]) << c.text << " line " << i;
      EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, start, 0), i) << c.text << " line " << i;
      EXPECT_EQ(PosFromChar(e, start).Y - PosFromChar(e, 0).Y, i * lineHeight) << c.text << " line " << i;
    }
    // Lines count from 0, so `count` is one past the last line and has no start.
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, count, 0), -1);
  }
  // The caret's line, and the line's text.
  SendMessage(e, EM_SETSEL, 9, 9);
  EXPECT_EQ(SendMessage(e, EM_LINEINDEX, static_cast<WPARAM>(-1), 0), 7);
  EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 2);
  char buffer[16] = {};
  // EM_GETLINE reads the buffer's size from its first word, which the text then overwrites. The
  // copy gets no closing zero, so the string below is built with its length.
  std::uint16_t size = sizeof buffer;
  std::memcpy(buffer, &size, sizeof size);
  EXPECT_EQ(SendMessage(e, EM_GETLINE, 2, reinterpret_cast<LPARAM>(buffer)), 11);
  EXPECT_EQ(std::string(buffer, 11), "three four ");
  // End stays on a wrapped line: the caret shows after its last character,
  // not at the start of the next line, and typing goes in there.
  SetWindowText(e, "one two three four");
  SetFocus(e);
  SendMessage(e, EM_SETSEL, 2, 2);
  Press(VK_END, true);
  // Position 8 is both the end of the first line and the start of the second. The number alone
  // cannot tell which, so the checks on the caret's point do.
  EXPECT_EQ(Sel(e), std::make_pair(2, 8));
  POINT caret;
  GetCaretPos(&caret);
  EXPECT_EQ(caret.Y, PosFromChar(e, 0).Y);
  // The last character of the line is the space at 7, so the caret stands one column after it, in
  // column 8.
  EXPECT_EQ(caret.X, PosFromChar(e, 7).X + cw);
  Press(VK_DOWN);
  // Column 8 of a line that starts at 8 is position 16.
  EXPECT_EQ(Sel(e), std::make_pair(16, 16)) << "straight down from the end of the line";
  // A click past the end of a wrapped line, and one below the text.
  POINT past = OnScreen(e, POINT{PosFromChar(e, 0).X + 9 * cw + cw / 2, PosFromChar(e, 0).Y + 2});
  screen->Click(past.X, past.Y);
  Pump();
  EXPECT_EQ(Sel(e), std::make_pair(8, 8));
  GetCaretPos(&caret);
  EXPECT_EQ(caret.Y, PosFromChar(e, 0).Y) << "the caret stays on the clicked line";
  screen->Advance(1000);
  // Far below the two lines, but in the first column, so the hit goes to the start of the last
  // line, 8 again. This time it belongs to the second line.
  POINT below = OnScreen(e, POINT{PosFromChar(e, 0).X + 1, 150});
  screen->Click(below.X, below.Y);
  Pump();
  EXPECT_EQ(Sel(e), std::make_pair(8, 8)) << "the last line's start";
  // Narrowing the window wraps again.
  SetWindowText(e, "one\r\n\r\nthree four five");
  // "three" fills five columns exactly and its space hangs over, so each word gets a line of its
  // own.
  SetWindowPos(e, nullptr, 0, 0, 5 * cw, 200, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 5) << "one, the empty line, three, four, five";
}

TEST_F(EditTest, MouseClicksDragsAndDoubleClicksSelect) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, "one two  three", 10, 10, 200, 21);
  // One pixel right of a character's left edge is nearer its start than its end, so a click there
  // sets the caret before that character.
  auto at = [&](int index) {
    POINT p = PosFromChar(e, index);
    return OnScreen(e, POINT{p.X + 1, p.Y + 4});
  };
  POINT p = at(5);
  screen->Click(p.X, p.Y);
  Pump();
  EXPECT_EQ(GetFocus(), e) << "a click focuses the edit";
  EXPECT_EQ(Sel(e), std::make_pair(5, 5));
  screen->Drag(at(1), at(6));
  Pump();
  EXPECT_EQ(Sel(e), std::make_pair(1, 6));
  // The capture taken for the drag has to be given back when the button comes up.
  EXPECT_EQ(GetCapture(), nullptr);
  screen->KeyDown(VK_SHIFT);
  // The anchor is still at 1, where the drag began. The click moves the caret end from 6 to 10.
  p = at(10);
  screen->Click(p.X, p.Y);
  screen->KeyUp(VK_SHIFT);
  Pump();
  EXPECT_EQ(Sel(e), std::make_pair(1, 10)) << "shift-click extends from the anchor";
  screen->Advance(1000);
  p = at(5);
  screen->DoubleClick(p.X, p.Y);
  Pump();
  // The word at 5 is "two", from 4, and the selection runs over both spaces up to the next word at
  // 9.
  EXPECT_EQ(Sel(e), std::make_pair(4, 9)) << "the word with its spaces";
}

TEST_F(EditTest, ADragHeldOutsideKeepsSelectingOnTheClock) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, "The quick brown fox jumps over the lazy dog", 10, 10, 100, 21);
  POINT start = OnScreen(e, POINT{PosFromChar(e, 0).X + 1, 5});
  RECT window;
  GetWindowRect(e, &window);
  screen->MouseDown(start.X, start.Y);
  // The pointer leaves the window with the button down, so the edit hears of it only through the
  // capture.
  screen->MoveMouse(window.Right + 20, start.Y);
  Pump();
  int reached = Sel(e).second;
  EXPECT_EQ(Sel(e).first, 0);
  // No mouse message comes in this time; the timer alone moves the selection on.
  screen->Advance(100);
  Pump();
  EXPECT_EQ(Sel(e).second, reached + 1) << "one character a tick";
  // The text is 43 characters long, so fifty ticks at one character each reach its end, and the
  // spare ones show that it stops there.
  for (int i = 0; i < 50; ++i) {
    screen->Advance(100);
    Pump();
  }
  EXPECT_EQ(Sel(e), std::make_pair(0, GetWindowTextLength(e)));
  EXPECT_GT(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  screen->MouseUp(window.Right + 20, start.Y);
  Pump();
  // Back inside and released, the clock changes nothing.
  int end = Sel(e).second;
  // The button is up, so a second of further ticks must find no timer left to move the selection.
  screen->Advance(1000);
  Pump();
  EXPECT_EQ(Sel(e).second, end);
  EXPECT_EQ(GetCapture(), nullptr);
  // Alt+Backspace undoes like Ctrl+Z.
  Type("x");
  screen->KeyDown(VK_MENU);
  screen->PressKey(VK_BACK);
  screen->KeyUp(VK_MENU);
  Pump();
  EXPECT_EQ(GetWindowText(e), "The quick brown fox jumps over the lazy dog");
}

TEST_F(EditTest, CyrillicTypedOnTheRussianLayout) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, "");
  SetFocus(e);
  SetKeyboardLayout(KeyboardLayout::Russian);
  Type("Привет, мир");
  EXPECT_EQ(GetWindowText(e), "Привет, мир");
  EXPECT_EQ(Sel(e), std::make_pair(11, 11)) << "positions count characters";
  // Nine Cyrillic letters take two bytes each in UTF-8, and the comma and the space one: 20 bytes
  // for 11 positions. Code that mixes text lengths with selection positions goes wrong on such
  // text.
  EXPECT_EQ(GetWindowTextLength(e), static_cast<int>(std::strlen("Привет, мир"))) << "the text's length counts bytes";
  // Ctrl+Shift+Left goes back to the start of "мир" at 8, so Backspace takes that word and leaves
  // the space.
  Press(VK_LEFT, true, true);
  EXPECT_EQ(Sel(e), std::make_pair(8, 11));
  Press(VK_BACK);
  EXPECT_EQ(GetWindowText(e), "Привет, ");
  HWND upper = MakeEdit(ES_UPPERCASE | ES_AUTOHSCROLL, "", 10, 40);
  SetFocus(upper);
  Type("ёжик");
  EXPECT_EQ(GetWindowText(upper), "ЁЖИК");
  // The style changes text given at creation as well as typed text, and it covers "Ё", which lies
  // outside the main run of Cyrillic capitals.
  HWND lower = MakeEdit(ES_LOWERCASE | ES_AUTOHSCROLL, "Ёжик Abc", 10, 70);
  EXPECT_EQ(GetWindowText(lower), "ёжик abc");
}

TEST_F(EditTest, NumbersOnlyAndReadOnlyRefuseTyping) {
  HWND number = MakeEdit(ES_NUMBER | ES_AUTOHSCROLL, "");
  SetFocus(number);
  Type("1a2");
  EXPECT_EQ(GetWindowText(number), "12");
  // The refused "a" beeps; the digits on both sides of it go in.
  EXPECT_EQ(screen->beeps(), 1);
  HWND ro = MakeEdit(ES_READONLY | ES_AUTOHSCROLL, "fixed", 10, 40);
  SetFocus(ro);
  notes.clear();
  Type("x");
  Press(VK_BACK);
  SetClipboard("pasted");
  Press('V', false, true);
  EXPECT_EQ(GetWindowText(ro), "fixed");
  EXPECT_EQ(notes, Notes{});
  SendMessage(ro, EM_SETSEL, 0, 2);
  // On read-only text Ctrl+X still copies the selection but leaves it in place.
  Press('X', false, true);
  EXPECT_EQ(Clipboard(), "fi") << "read-only text still copies";
  EXPECT_EQ(GetWindowText(ro), "fixed");
  // The program may still replace it.
  SendMessage(ro, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("mo"));
  EXPECT_EQ(GetWindowText(ro), "moxed");
  EXPECT_TRUE(SendMessage(ro, EM_SETREADONLY, 0, 0));
  EXPECT_EQ(GetWindowLongPtr(ro, GWL_STYLE) & ES_READONLY, 0);
  // After the replacement the caret stands behind "mo", so the character goes in at 2.
  Type("!");
  EXPECT_EQ(GetWindowText(ro), "mo!xed");
}

TEST_F(EditTest, ColoursComeFromTheParentAsEditOrStatic) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, "text");
  UpdateWindow(frame);
  // UpdateWindow paints the frame's edit at once, and one paint asks the parent for colours once;
  // the whole record is compared, so a second request would fail.
  EXPECT_EQ(colourMessages, std::vector<UINT>{WM_CTLCOLOREDIT});
  colourMessages.clear();
  SendMessage(e, EM_SETREADONLY, 1, 0);
  UpdateWindow(frame);
  EXPECT_EQ(colourMessages, std::vector<UINT>{WM_CTLCOLORSTATIC});
  colourMessages.clear();
  // Read-only is turned off before the window is disabled, so the WM_CTLCOLORSTATIC that follows
  // can come only from the disabled state.
  SendMessage(e, EM_SETREADONLY, 0, 0);
  EnableWindow(e, false);
  UpdateWindow(frame);
  EXPECT_EQ(colourMessages, std::vector<UINT>{WM_CTLCOLORSTATIC});
  // The parent's brush fills the background; without one the system colours do.
  EnableWindow(e, true);
  parentBrush = CreateSolidBrush(RGB(255, 255, 0));
  InvalidateRect(e, nullptr, true);
  UpdateWindow(frame);
  HDC dc = GetDC(e);
  RECT client;
  GetClientRect(e, &client);
  // The bottom right corner is clear of the short text at the left, so the pixel shows the
  // background.
  EXPECT_EQ(GetPixel(dc, client.Right - 2, client.Bottom - 2), RGB(255, 255, 0));
  ReleaseDC(e, dc);
  // WM_PRINTCLIENT paints the same into any DC.
  HDC screenDc = GetDC(e);
  HDC mem = CreateCompatibleDC(screenDc);
  // Made from the window's DC: a new memory DC holds a one-pixel monochrome bitmap, and a bitmap
  // compatible with it would have no colours.
  HBITMAP bmp = CreateCompatibleBitmap(screenDc, client.Right, client.Bottom);
  HGDIOBJ old = SelectObject(mem, bmp);
  SendMessage(e, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
  EXPECT_EQ(GetPixel(mem, client.Right - 2, client.Bottom - 2), RGB(255, 255, 0));
  // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(e, screenDc);
}

TEST_F(EditTest, DialogCodeAndFont) {
  HWND single = MakeEdit(0, "");
  HWND multi = MakeEdit(ES_MULTILINE, "", 10, 40);
  EXPECT_EQ(SendMessage(single, WM_GETDLGCODE, 0, 0), DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS);
  // A multi-line edit also asks for all keys, which is how Enter and Tab can reach it in a dialog
  // at all.
  EXPECT_EQ(SendMessage(multi, WM_GETDLGCODE, 0, 0),
            DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTALLKEYS);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(single, WM_GETFONT, 0, 0)), font);
  HWND plain = CreateWindowEx(0, "edit", "", WS_CHILD, 0, 0, 50, 20, frame, 2);
  EXPECT_EQ(SendMessage(plain, WM_GETFONT, 0, 0), 0) << "the system font until one is set";
  // The window was made with "edit": class names are matched without regard to case, and the name
  // returned is the registered one.
  EXPECT_EQ(GetClassName(plain), "EDIT");
  // A new font gives the margins the font asks for and a caret of its height.
  SetFocus(single);
  SendMessage(single, EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(9, 0));
  SendMessage(single, WM_SETFONT, reinterpret_cast<WPARAM>(mono), 1);
  // The exact margin depends on the font, so the check is just that the 9 set before is gone.
  EXPECT_NE(LOWORD(static_cast<std::uintptr_t>(SendMessage(single, EM_GETMARGINS, 0, 0))), 9);
}

// Timer callbacks are plain function pointers, and a lambda that captures cannot become one, so
// they reach the screen through this pointer. Each test whose timers use it sets it first.
HeadlessBackend* menuScreen = nullptr;

TEST_F(EditTest, TheContextMenuOffersWhatWouldDoSomething) {
  // Keys queued before the menu opens reach its loop; the caret's blinking
  // runs the clock, and a menu still open after five seconds is closed.
  menuScreen = screen.get();
  std::uintptr_t guard = SetTimer(nullptr, 0, 5000, [](HWND, UINT, std::uintptr_t, DWORD) {
    ADD_FAILURE() << "the menu stayed open";
    menuScreen->PressKey(VK_ESCAPE);
  });
  // Queues the keys without pumping: a Pump here would deliver them to the edit before the menu is
  // open.
  auto keys = [this](std::vector<UINT> vks) {
    for (UINT vk : vks) screen->PressKey(vk);
  };
  HWND e = MakeEdit(ES_AUTOHSCROLL, "hello world");
  SendMessage(e, EM_SETSEL, 0, 5);
  SetClipboard("");
  // A right click opens it; "&Копировать" is К, the R key of the Russian layout.
  SetUiLanguage(UiLanguage::Russian);
  SetKeyboardLayout(KeyboardLayout::Russian);
  POINT p = OnScreen(e, POINT{20, 5});
  // The click and the key are both queued first. The Pump handles the click, the menu opens inside
  // that, and its own loop takes the key.
  screen->Click(p.X, p.Y, MouseButton::Right);
  keys({'R'});
  Pump();
  EXPECT_EQ(GetFocus(), e);
  EXPECT_EQ(Clipboard(), "hello");
  // From the keyboard it opens at the window's centre; the last item selects all.
  SetKeyboardLayout(KeyboardLayout::UsEnglish);
  // With nothing chosen yet, Up goes round to the last item. The keys come first because the
  // SendMessage below returns only when the menu has closed; an lParam of -1 means that the menu
  // was asked for from the keyboard.
  keys({VK_UP, VK_RETURN});
  SendMessage(e, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e), -1);
  EXPECT_EQ(Sel(e), std::make_pair(0, 11));
  // Paste, then Undo, the first item.
  keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  SendMessage(e, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e), -1);
  EXPECT_EQ(GetWindowText(e), "hello");
  keys({VK_DOWN, VK_RETURN});
  SendMessage(e, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(e), -1);
  EXPECT_EQ(GetWindowText(e), "hello world");
  // A password's Cut and Copy are grayed: choosing them does nothing.
  HWND password = MakeEdit(ES_PASSWORD | ES_AUTOHSCROLL, "secret", 10, 40);
  // Two Downs reach Cut and three reach Copy.
  for (int downs : {2, 3}) {
    SendMessage(password, EM_SETSEL, 0, -1);
    keys(std::vector<UINT>(downs, VK_DOWN));
    keys({VK_RETURN});
    SendMessage(password, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(password), -1);
    Pump();
    EXPECT_EQ(Clipboard(), "hello");
    EXPECT_EQ(GetWindowText(password), "secret");
  }
  // A picture of the menu of a read-only edit with a selection.
  HWND readOnly = MakeEdit(ES_READONLY | ES_AUTOHSCROLL, "только чтение", 10, 70);
  SendMessage(readOnly, EM_SETSEL, 0, 6);
  // The timer runs inside the menu's loop, while SendMessage below is still waiting. It removes
  // itself first, as a timer would go on firing, then takes the picture and closes the menu.
  SetTimer(nullptr, 0, 100, [](HWND, UINT, std::uintptr_t id, DWORD) {
    KillTimer(nullptr, id);
    menuScreen->SaveScreenshot(std::string(EDIT_PNG_DIR) + "/edit_context_menu.png");
    menuScreen->PressKey(VK_ESCAPE);
  });
  POINT at = OnScreen(readOnly, POINT{30, 5});
  SendMessage(readOnly, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(readOnly), MAKELPARAM(at.X, at.Y));
  KillTimer(nullptr, guard);
}

// The clipboard keys and Undo reach the edit as its own messages, so a
// window that subclasses the edit sees them and may refuse them.
WNDPROC editProc = nullptr;
// A window procedure is a plain function with no place for test state, so the messages it saw and
// the procedure it replaced are kept at file level.
std::vector<UINT> subclassSaw;

// Records the four commands and drops WM_PASTE. The rest must go on to the edit's own procedure,
// or the window would stop working as an edit.
LRESULT RefusingPaste(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPY || msg == WM_CUT || msg == WM_PASTE || msg == WM_UNDO) {
    subclassSaw.push_back(msg);
    if (msg == WM_PASTE) return 0;
  }
  return CallWindowProc(editProc, hwnd, msg, wParam, lParam);
}

TEST_F(EditTest, ClipboardKeysSendTheEditItsOwnMessages) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, "hello");
  // The call returns the procedure it replaces, which RefusingPaste needs for every message it
  // passes on.
  editProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(e, GWLP_WNDPROC, reinterpret_cast<LPARAM>(&RefusingPaste)));
  SetFocus(e);
  struct Case {
    const char* name;
    UINT vk;
    bool shift, ctrl;
    UINT message;
    const char* text;
    const char* clipboard;
  };
  // The order matters for one row: Ctrl+Z undoes the cut made by the Ctrl+X row just before it,
  // turning "llo" back into "hello".
  const Case cases[] = {
      {"Ctrl+C", 'C', false, true, WM_COPY, "hello", "he"},
      {"Ctrl+Insert", VK_INSERT, false, true, WM_COPY, "hello", "he"},
      {"Ctrl+V refused", 'V', false, true, WM_PASTE, "hello", "pasted"},
      {"Shift+Insert refused", VK_INSERT, true, false, WM_PASTE, "hello", "pasted"},
      {"Ctrl+X", 'X', false, true, WM_CUT, "llo", "he"},
      {"Ctrl+Z", 'Z', false, true, WM_UNDO, "hello", "he"},
      {"Shift+Delete", VK_DELETE, true, false, WM_CUT, "llo", "he"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Setting the text would empty the undo record, so the undo row keeps the text and sets just
    // the clipboard. The other rows start again from "hello" with "pasted" on the clipboard, so a
    // copy or a refused paste can be told apart.
    if (c.message == WM_UNDO) {
      SetClipboard("he");
    } else {
      SetWindowText(e, "hello");
      SetClipboard("pasted");
    }
    SendMessage(e, EM_SETSEL, 0, c.message == WM_UNDO ? 0 : 2);
    subclassSaw.clear();
    Press(c.vk, c.shift, c.ctrl);
    // Exactly one message for a key: the command is neither skipped by handling the key inside the
    // edit nor sent twice.
    EXPECT_EQ(subclassSaw, std::vector<UINT>{c.message});
    EXPECT_EQ(GetWindowText(e), c.text);
    EXPECT_EQ(Clipboard(), c.clipboard);
  }
}

// Shift+F10 and the Menu key ask for the menu at (-1, -1); it opens over the
// edit, not in the screen's corner.
RECT keyboardMenu{};

TEST_F(EditTest, TheKeyboardOpensTheContextMenuAtTheEdit) {
  menuScreen = screen.get();
  HWND e = MakeEdit(ES_AUTOHSCROLL, "hello", 200, 150);
  SetFocus(e);
  RECT edit{};
  GetWindowRect(e, &edit);
  for (bool menuKey : {false, true}) {
    SCOPED_TRACE(menuKey ? "Menu key" : "Shift+F10");
    // Emptied before each turn, so a menu that did not open leaves a rectangle of no width and
    // cannot pass on the values of the turn before.
    keyboardMenu = RECT{};
    // Set before the key is pressed, because the menu's loop holds up Press until the menu closes.
    // An open menu has the mouse capture, which is how the callback finds its window.
    SetTimer(nullptr, 0, 50, [](HWND, UINT, std::uintptr_t id, DWORD) {
      KillTimer(nullptr, id);
      GetWindowRect(GetCapture(), &keyboardMenu);
      menuScreen->PressKey(VK_ESCAPE);
    });
    if (menuKey) Press(VK_APPS);
    else Press(VK_F10, true);
    // Takes the clock past the timer's 50 milliseconds, so it has fired before the rectangle is
    // checked.
    screen->Advance(60);
    Pump();
    EXPECT_GT(keyboardMenu.Right, keyboardMenu.Left) << "the menu opened";
    EXPECT_GE(keyboardMenu.Left, edit.Left);
    EXPECT_LE(keyboardMenu.Left, edit.Right);
    EXPECT_GE(keyboardMenu.Top, edit.Top);
    EXPECT_LE(keyboardMenu.Top, edit.Bottom);
  }
}

TEST_F(EditTest, Pictures) {
  SetWindowPos(frame, nullptr, 0, 0, 340, 200, SWP_NOMOVE | SWP_NOZORDER);
  HWND selected = MakeEdit(ES_AUTOHSCROLL, "Маршрут 12: Центр — Вокзал", 10, 10, 200, 21);
  HWND readOnly = MakeEdit(ES_READONLY | ES_AUTOHSCROLL, "Только чтение", 10, 40, 200, 21);
  HWND password = MakeEdit(ES_PASSWORD | ES_AUTOHSCROLL, "secret", 10, 70, 200, 21);
  HWND memo = MakeEdit(static_cast<DWORD>(ES_MULTILINE) | WS_VSCROLL, "", 10, 100, 200, 80);
  SetWindowText(memo, "Длинная строка, которая переносится по словам в несколько строк.\r\nВторой абзац.\r\nТретий абзац, его видно после прокрутки.");
  MakeEdit(ES_RIGHT, "справа", 220, 10, 100, 21);
  MakeEdit(ES_CENTER, "по центру", 220, 40, 100, 21);
  MakeEdit(WS_DISABLED, "недоступно", 220, 70, 100, 21);
  SetFocus(selected);
  // In the Russian text the word takes 0 to 6 and the space 7, so 8 to 10 selects the number "12".
  SendMessage(selected, EM_SETSEL, 8, 10);
  SendMessage(password, EM_SETSEL, 0, 0);
  UpdateWindow(frame);
  std::string path = std::string(EDIT_PNG_DIR) + "/edit_windows.png";
  ASSERT_TRUE(screen->SaveWindowScreenshot(frame, path));
  // The selection shows in the highlight colour, read-only text on the face colour.
  POINT s = PosFromChar(selected, 8);
  HDC dc = GetDC(selected);
  // One pixel in from the corner of the first selected character is normally clear of the glyph
  // and shows the selection's background.
  EXPECT_EQ(GetPixel(dc, s.X + 1, s.Y + 1), GetSysColor(COLOR_HIGHLIGHT));
  ReleaseDC(selected, dc);
  dc = GetDC(readOnly);
  // The edit is 200 pixels wide and its text is short and on the left, so this point near the
  // right edge is plain background.
  EXPECT_EQ(GetPixel(dc, 190, 2), GetSysColor(COLOR_3DFACE));
  ReleaseDC(readOnly, dc);
  // The text has three paragraphs, so more than three lines means that at least one of them
  // wrapped.
  EXPECT_GT(SendMessage(memo, EM_GETLINECOUNT, 0, 0), 3);
}

}  // namespace
}  // namespace platform::testing
