// Button and static tests: click and space-key sequences with BN_CLICKED,
// check states, automatic radio groups, the group box's transparent hit
// test, owner-drawn requests, the pushed look, parent colours, and static
// text with its notifications; the drawn controls are saved as PNGs.
#include <utility>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/button.h"
#include "platform/user/keys.h"
#include "platform/user/paint.h"
#include "platform/user/static_control.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

// Exercises button and static windows through simulated pointer and key input, window messages and
// pixel reads. The fixture's parent window handler is the observer: it records command
// notifications and owner-draw requests, and hands out a background brush once a test sets one.
// Tests create child controls on that parent, feed input to the screen, pump the messages, and
// then compare the recorded lists, the control's state or its pixels. The recorded lists grow
// until a test clears them, so a test with several phases clears them in between.
class ButtonTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    parent = Make("P", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300);
    // Returning true answers the message with the value put in result. WM_COMMAND is recorded but
    // returns false, so noting it does not count as answering it.
    SetHandler(parent, [this](HWND, UINT m, WPARAM w, LPARAM l, LRESULT& result) {
      if (m == WM_COMMAND) {
        // Indexed by the notification code: 0 is a click, 5 a double click, 6 and 7 the focus
        // changes. Control 4 sending code 5 is recorded as "4:DBLCLK"; codes from 8 up become "?",
        // which keeps the lookup inside the table.
        static const char* const codes[] = {"CLICKED", "1", "2", "3", "4", "DBLCLK", "SETFOCUS", "KILLFOCUS"};
        int code = HIWORD(w);
        commands.push_back(std::to_string(LOWORD(w)) + ":" + (code < 8 ? codes[code] : "?"));
        return false;
      }
      if (m == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        // The action tells why drawing was asked for and the state how the button should look, so
        // the pairs keep the order of the changes as well as their kind.
        draws.push_back(std::make_pair(dis->itemAction, dis->itemState));
        result = 1;
        return true;
      }
      if (m == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(parent, &r);
        // For WM_ERASEBKGND the wParam is the device context to paint on, and the nonzero result
        // says that the background has been erased.
        FillRect(reinterpret_cast<HDC>(w), &r, GetSysColorBrush(COLOR_BTNFACE));
        result = 1;
        return true;
      }
      // While parentBrush is null these requests fall through to the return false below, so
      // controls get their default colours until a test sets the brush.
      if ((m == WM_CTLCOLORSTATIC || m == WM_CTLCOLORBTN) && parentBrush) {
        result = reinterpret_cast<LRESULT>(parentBrush);
        return true;
      }
      return false;
    });
    screen->ActivateApplication(parent);
    Pump();
  }
  void TearDown() override {
    // The fixture owns the brush, because the handler hands it out for as long as the parent may
    // be painted. Tests that never set one leave it null.
    if (parentBrush) DeleteObject(parentBrush);
    WindowTest::TearDown();
  }

  // The id comes back in the low word of WM_COMMAND, which is how entries in commands name their
  // control. Position and size are in client coordinates of the parent.
  HWND Create(const char* cls, DWORD style, int id, const char* text, int x, int y, int w, int h) {
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, id);
  }
  // The size is fixed at 100 by 25, and tests rely on it: x = 150 lies outside the button and x =
  // 99 is its last column.
  HWND Button(DWORD style, int id, const char* text = "Button", int x = 10, int y = 10) {
    return Create("BUTTON", style, id, text, x, y, 100, 25);
  }
  // The screen point of a client point of a window.
  POINT At(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
  }
  // Leaves the mouse button held down, so the caller decides with MoveTo and Release how the press
  // ends.
  void Press(HWND hwnd) {
    POINT p = At(hwnd, 5, 5);
    screen->MouseDown(p.X, p.Y);
    Pump();
  }
  // Takes a screen point, as Release does; callers convert from client coordinates with At.
  void MoveTo(POINT p) {
    screen->MoveMouse(p.X, p.Y);
    Pump();
  }
  void Release(POINT p) {
    screen->MouseUp(p.X, p.Y);
    Pump();
  }
  // The result combines several flags, so callers either compare the whole value or mask out
  // BST_PUSHED.
  UINT State(HWND hwnd) { return static_cast<UINT>(SendMessage(hwnd, BM_GETSTATE)); }
  UINT Check(HWND hwnd) { return static_cast<UINT>(SendMessage(hwnd, BM_GETCHECK)); }
  COLORREF Pixel(HWND hwnd, int x, int y) {
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
  }
  // Stores the client area row by row from the top, so the pixel at (x, y) has the index y * width
  // + x. The caption test depends on this layout.
  std::vector<COLORREF> Pixels(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    std::vector<COLORREF> out;
    for (int y = 0; y < r.Bottom; ++y)
      for (int x = 0; x < r.Right; ++x) out.push_back(Pixel(hwnd, x, y));
    return out;
  }

  HWND parent = nullptr;
  // Null means default colours. Once set, it answers the colour requests and is deleted in
  // TearDown.
  HBRUSH parentBrush = nullptr;
  // Entries have the form "id:code", in the order in which they arrived.
  Strings commands;
  // Pairs of itemAction and itemState from WM_DRAWITEM.
  std::vector<std::pair<UINT, UINT>> draws;
};

// How a press ends, for a push button: clicks are reported only for a press
// released over the button, and the pushed state follows the pointer.
TEST_F(ButtonTest, MousePressesClickOnlyWhenReleasedOverTheButton) {
  struct Case {
    const char* name;
    std::vector<POINT> path;  // pointer moves while held, in button client coordinates
    POINT release;
    // Read after the moves but before the release. In "released outside" no move comes first, so
    // the button still looks pushed although the release at x = 150 misses it.
    bool pushedBeforeRelease;
    Strings commands;
  };
  const Case cases[] = {
      {"inside", {}, {5, 5}, true, {"1:CLICKED"}},
      {"released outside", {}, {150, 5}, true, {}},
      {"moved out", {{150, 5}}, {150, 5}, false, {}},
      {"moved out and back", {{150, 5}, {20, 10}}, {20, 10}, true, {"1:CLICKED"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND b = Button(BS_PUSHBUTTON, 1);
    // Starts each case with an empty list. The button lacks BS_NOTIFY, and the expected lists hold
    // no focus notifications even though the press gives it the focus.
    commands.clear();
    Press(b);
    EXPECT_EQ(State(b), static_cast<UINT>(BST_PUSHED | BST_FOCUS));
    // The capture lets the button follow the pointer outside its own area, which "moved out" and
    // "moved out and back" need for switching the pushed look off and on.
    EXPECT_EQ(GetCapture(), b);
    for (POINT p : c.path) MoveTo(At(b, p.X, p.Y));
    EXPECT_EQ((State(b) & BST_PUSHED) != 0, c.pushedBeforeRelease);
    Release(At(b, c.release.X, c.release.Y));
    EXPECT_EQ(State(b), static_cast<UINT>(BST_FOCUS));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(commands, c.commands);
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, SpaceKeyPressesAndClicksAndLosingCaptureCancels) {
  HWND b = Button(BS_PUSHBUTTON, 7);
  // Key messages go to the window with the focus, so without this the button would not see the
  // space key.
  SetFocus(b);
  screen->KeyDown(VK_SPACE);
  Pump();
  EXPECT_TRUE(State(b) & BST_PUSHED);
  // The second key down comes without a key up in between, and the whole sequence must still give
  // a single click.
  screen->KeyDown(VK_SPACE);  // auto-repeat
  screen->KeyUp(VK_SPACE);
  Pump();
  EXPECT_EQ(commands, Strings{"7:CLICKED"});
  EXPECT_FALSE(State(b) & BST_PUSHED);
  // A press whose capture is taken away ends without a click.
  commands.clear();
  Press(b);
  // Taking the capture notifies the old holder directly, so the pushed state can be checked on the
  // next line without pumping.
  SetCapture(parent);
  EXPECT_FALSE(State(b) & BST_PUSHED);
  Release(At(b, 5, 5));
  EXPECT_EQ(commands, Strings{});
  // BM_CLICK acts as a press and release over the button.
  SendMessage(b, BM_CLICK);
  EXPECT_EQ(commands, Strings{"7:CLICKED"});
}

TEST_F(ButtonTest, ClickingChangesTheCheckByKindAndSetCheckIsClamped) {
  struct Case {
    DWORD kind;
    // Starting from unchecked, a three-state box goes 0, 1, 2 and back to 0, while the kinds
    // without automatic checking stay at 0.
    std::vector<UINT> afterClicks;  // the check after each click
    // Two-state kinds keep any nonzero value as checked, so 5 becomes BST_CHECKED. Three-state
    // kinds keep BST_INDETERMINATE, and push and owner-drawn buttons stay unchecked.
    UINT set, kept;                 // BM_SETCHECK value and what is kept
  };
  const Case cases[] = {
      {BS_AUTOCHECKBOX, {1, 0, 1}, BST_INDETERMINATE, BST_CHECKED},
      {BS_AUTO3STATE, {1, 2, 0}, BST_INDETERMINATE, BST_INDETERMINATE},
      {BS_CHECKBOX, {0, 0}, 5, BST_CHECKED},
      {BS_3STATE, {0}, BST_INDETERMINATE, BST_INDETERMINATE},
      {BS_RADIOBUTTON, {0}, BST_INDETERMINATE, BST_CHECKED},
      {BS_AUTORADIOBUTTON, {1, 1}, BST_INDETERMINATE, BST_CHECKED},
      {BS_PUSHBUTTON, {0}, BST_CHECKED, BST_UNCHECKED},
      {BS_OWNERDRAW, {0}, BST_CHECKED, BST_UNCHECKED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // With WS_GROUP the radio kinds start a group of their own, so no earlier control shares it.
    HWND b = Button(c.kind | WS_GROUP, 3);
    commands.clear();
    for (UINT expected : c.afterClicks) {
      POINT p = At(b, 5, 5);
      screen->Click(p.X, p.Y);
      screen->Advance(1000);  // no double click
      Pump();
      EXPECT_EQ(Check(b), expected);
    }
    // The count constructor repeats the entry once per click. A click is therefore reported even
    // when the check does not change, as on the second click of an automatic radio button.
    EXPECT_EQ(commands, Strings(c.afterClicks.size(), "3:CLICKED"));
    SendMessage(b, BM_SETCHECK, c.set);
    EXPECT_EQ(Check(b), c.kept);
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, AutomaticRadioButtonsUncheckTheOthersOfTheirGroupOnly) {
  // WS_GROUP starts a group that runs in creation order up to the next control with that style:
  // a1, a2, plain and a3 here, then b1 and b2.
  HWND a1 = Button(DWORD{BS_AUTORADIOBUTTON} | WS_GROUP, 1, "a1", 10, 10);
  HWND a2 = Button(BS_AUTORADIOBUTTON, 2, "a2", 10, 40);
  HWND plain = Button(BS_RADIOBUTTON, 3, "plain", 10, 70);
  HWND a3 = Button(BS_AUTORADIOBUTTON, 4, "a3", 10, 100);
  HWND b1 = Button(DWORD{BS_AUTORADIOBUTTON} | WS_GROUP, 5, "b1", 150, 10);
  HWND b2 = Button(BS_AUTORADIOBUTTON, 6, "b2", 150, 40);
  // Checked beforehand to show what must survive: plain is in the first group but is not
  // automatic, and b2 belongs to the other group.
  SendMessage(plain, BM_SETCHECK, BST_CHECKED);
  SendMessage(b2, BM_SETCHECK, BST_CHECKED);
  auto checks = [&] {
    std::string s;
    // One digit per button in the listed order, so "011001" means that a2, plain and b2 are
    // checked.
    for (HWND h : {a1, a2, plain, a3, b1, b2}) s += Check(h) ? '1' : '0';
    return s;
  };
  POINT p = At(a2, 5, 5);
  screen->Click(p.X, p.Y);
  Pump();
  EXPECT_EQ(checks(), "011001");
  p = At(a3, 5, 5);
  screen->Advance(1000);
  screen->Click(p.X, p.Y);
  Pump();
  // Only the mark of a2 has moved to a3; those of plain and b2 are where they were.
  EXPECT_EQ(checks(), "001101");
  // Checking by message works the same; the checked one is the tab stop.
  SendMessage(a1, BM_SETCHECK, BST_CHECKED);
  EXPECT_EQ(checks(), "101001");
  EXPECT_TRUE(GetWindowLongPtr(a1, GWL_STYLE) & WS_TABSTOP);
  // The tab stop left a3 together with its check, so Tab enters the group at the checked button.
  EXPECT_FALSE(GetWindowLongPtr(a3, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ButtonTest, GroupBoxLetsTheMouseThroughAndTakesNoFocus) {
  HWND group = Create("BUTTON", BS_GROUPBOX, 9, "Group", 10, 10, 200, 150);
  // A sibling of the group box, not its child: both belong to parent, and the button merely lies
  // within the box's rectangle.
  HWND inside = Button(BS_PUSHBUTTON, 1, "In", 30, 40);
  // Inside the box but clear of the other button: it is (160, 110) in the parent, while the button
  // ends at (130, 65).
  POINT p = At(group, 150, 100);
  EXPECT_EQ(WindowFromPoint(p), parent);
  EXPECT_EQ(WindowFromPoint(At(inside, 5, 5)), inside);
  EXPECT_EQ(SendMessage(group, WM_GETDLGCODE), static_cast<LRESULT>(DLGC_STATIC));
}

TEST_F(ButtonTest, DialogCodesTellTheKinds) {
  const std::pair<DWORD, LRESULT> cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},
      {BS_OWNERDRAW, DLGC_BUTTON},
  };
  for (auto [kind, code] : cases) {
    HWND b = Button(kind, 1);
    // Streams the style into the failure message, since the loop sets no trace for its cases.
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE), code) << kind;
    DestroyWindow(b);
  }
  // BM_SETSTYLE turns a push button into the default one and back.
  HWND b = Button(BS_PUSHBUTTON | BS_NOTIFY, 1);
  // The last argument asks for a redraw. The new style does not contain BS_NOTIFY, yet the next
  // check expects that flag to stay, so only the type bits may be replaced.
  SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
  EXPECT_EQ(GetWindowLongPtr(b, GWL_STYLE) & (BS_TYPEMASK | BS_NOTIFY), BS_DEFPUSHBUTTON | BS_NOTIFY);
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksItsParentToDrawEachChange) {
  HWND b = Button(BS_OWNERDRAW, 4);
  Pump();
  EXPECT_EQ(draws, (std::vector<std::pair<UINT, UINT>>{{ODA_DRAWENTIRE, 0}}));
  draws.clear();
  POINT p = At(b, 5, 5);
  screen->MouseDown(p.X, p.Y);
  screen->MouseUp(p.X, p.Y);
  Pump();
  // Press and release were both queued before pumping, yet the focus, the push and the release
  // each cause a request of their own instead of merging into one repaint.
  EXPECT_EQ(draws, (std::vector<std::pair<UINT, UINT>>{{ODA_FOCUS, ODS_FOCUS},
                                                       {ODA_SELECT, ODS_SELECTED | ODS_FOCUS},
                                                       {ODA_SELECT, ODS_FOCUS}}));
  EnableWindow(b, false);
  // Compares the last request alone, so others made while disabling do not matter. It is read
  // without pumping, and its state no longer contains ODS_FOCUS.
  EXPECT_EQ(draws.back(), std::make_pair(static_cast<UINT>(ODA_DRAWENTIRE), static_cast<UINT>(ODS_DISABLED)));
  EnableWindow(b, true);
  // A second click soon after is a double click: owner-drawn buttons report
  // it, push buttons take it as another click.
  commands.clear();
  screen->Advance(1000);
  screen->DoubleClick(p.X, p.Y);
  Pump();
  EXPECT_EQ(commands, (Strings{"4:CLICKED", "4:DBLCLK"}));
  HWND push = Button(BS_PUSHBUTTON, 5, "Push", 150, 10);
  commands.clear();
  p = At(push, 5, 5);
  screen->Advance(1000);
  screen->DoubleClick(p.X, p.Y);
  Pump();
  EXPECT_EQ(commands, (Strings{"5:CLICKED", "5:CLICKED"}));
}

TEST_F(ButtonTest, PushedButtonShowsItsCaptionOnePixelDownAndRight) {
  HWND b = Button(BS_PUSHBUTTON, 1, "Ok");
  Pump();
  std::vector<COLORREF> normal = Pixels(b);
  // Sets the pushed look without any mouse input. The pixels are read straight afterwards, so the
  // button has to redraw within the message.
  SendMessage(b, BM_SETSTATE, true);
  std::vector<COLORREF> pushed = Pixels(b);
  RECT r;
  GetClientRect(b, &r);
  int w = r.Right;
  int moved = 0, same = 0;
  // The margins leave out the frame and keep the shifted lookup inside the button: y runs from 4
  // to 19 and x from 4 to 94, so the furthest pixel read is (95, 20).
  for (int y = 4; y < r.Bottom - 5; ++y) {
    for (int x = 4; x < w - 5; ++x) {
      COLORREF before = normal[static_cast<std::size_t>(y * w + x)];
      // Background pixels are skipped, as they would match almost anywhere and say nothing about
      // the caption.
      if (before == GetSysColor(COLOR_BTNFACE)) continue;
      ++moved;
      if (pushed[static_cast<std::size_t>((y + 1) * w + x + 1)] == before) ++same;
    }
  }
  // Without this a caption that was not drawn at all would pass, because both counts would be 0.
  EXPECT_GT(moved, 10);
  EXPECT_EQ(same, moved);
  // The raised frame gives way to the pushed one.
  EXPECT_NE(normal[0], GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(pushed[0], GetSysColor(COLOR_BTNSHADOW));
  // A default button has the window-frame line around it.
  HWND def = Button(BS_DEFPUSHBUTTON, 2, "Def", 150, 10);
  Pump();
  EXPECT_EQ(Pixel(def, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_NE(Pixel(b, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
}

TEST_F(ButtonTest, CheckBoxesAndStaticsTakeTheParentsBackground) {
  const COLORREF red = RGB(255, 0, 0);
  HWND check = Button(BS_AUTOCHECKBOX, 1, "Check");
  HWND label = Create("STATIC", SS_LEFT, 2, "Label", 150, 10, 100, 25);
  Pump();
  // The last column near the top edge, away from the left-aligned text, so the pixel shows the
  // background.
  EXPECT_EQ(Pixel(check, 99, 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Pixel(label, 99, 1), GetSysColor(COLOR_BTNFACE));
  parentBrush = CreateSolidBrush(red);
  InvalidateRect(parent, nullptr, true);
  // Setting the brush repaints nothing by itself. RDW_ALLCHILDREN reaches both controls and
  // RDW_UPDATENOW paints before the call returns, so the pixels can be read at once. The parent
  // still erases with the button face colour, so red can only come from the brush.
  RedrawWindow(parent, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(Pixel(check, 99, 1), red);
  EXPECT_EQ(Pixel(label, 99, 1), red);
}

TEST_F(ButtonTest, StaticRedrawsItsNewTextAndReportsClicksOnlyWithNotify) {
  HWND label = Create("STATIC", SS_LEFT, 2, "", 10, 10, 100, 25);
  HWND notifying = Create("STATIC", SS_CENTER | SS_NOTIFY, 3, "Click", 150, 10, 100, 25);
  Pump();
  std::vector<COLORREF> empty = Pixels(label);
  SetWindowText(label, "Текст");
  Pump();
  EXPECT_NE(Pixels(label), empty);
  ClearLog();
  POINT p = At(label, 5, 5);
  screen->Click(p.X, p.Y);
  Pump();
  // Without SS_NOTIFY the static lets the press through, so the parent, named "P", receives it.
  EXPECT_EQ(Log({WM_LBUTTONDOWN}), Strings{"P:LBUTTONDOWN"});
  p = At(notifying, 5, 5);
  screen->Advance(1000);
  screen->Click(p.X, p.Y);
  Pump();
  // The list was not cleared after the click on the first label, so this also proves that the
  // first click sent no notification.
  EXPECT_EQ(commands, Strings{"3:CLICKED"});
  EXPECT_EQ(SendMessage(label, WM_GETDLGCODE), static_cast<LRESULT>(DLGC_STATIC));
}

TEST_F(ButtonTest, PictureOfTheButtonKinds) {
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  SetWindowPos(parent, nullptr, 0, 0, 360, 250, SWP_NOMOVE | SWP_NOZORDER);
  struct Item {
    const char* cls;
    DWORD style;
    const char* text;
    int x, y, w, h;
  };
  const Item items[] = {
      {"BUTTON", BS_PUSHBUTTON, "&Обычная", 10, 10, 90, 25},
      {"BUTTON", BS_DEFPUSHBUTTON, "По &умолчанию", 110, 10, 110, 25},
      {"BUTTON", BS_PUSHBUTTON, "Нажатая", 230, 10, 90, 25},
      {"BUTTON", DWORD{BS_PUSHBUTTON} | WS_DISABLED, "Недоступная", 10, 45, 90, 25},
      {"BUTTON", BS_PUSHBUTTON, "С фокусом", 110, 45, 110, 25},
      {"BUTTON", BS_GROUPBOX, "Группа", 10, 80, 330, 150},
      {"BUTTON", BS_AUTOCHECKBOX, "&Флажок", 20, 100, 150, 20},
      {"BUTTON", BS_AUTO3STATE, "Третье состояние", 20, 125, 150, 20},
      {"BUTTON", DWORD{BS_AUTOCHECKBOX} | WS_DISABLED, "Недоступный", 20, 150, 150, 20},
      {"BUTTON", DWORD{BS_AUTORADIOBUTTON} | WS_GROUP, "&Переключатель", 180, 100, 150, 20},
      {"BUTTON", BS_AUTORADIOBUTTON, "Второй", 180, 125, 150, 20},
      {"BUTTON", BS_AUTOCHECKBOX | BS_LEFTTEXT, "Текст слева", 180, 150, 150, 20},
      {"STATIC", SS_LEFT, "Надпись с длинным текстом, который переносится", 20, 175, 150, 40},
      {"STATIC", SS_ETCHEDHORZ, "", 180, 185, 150, 2},
  };
  std::vector<HWND> made;
  for (const Item& i : items) {
    // Ids start at 1 while indexes into made start at 0, so made[2] has the id 3.
    made.push_back(Create(i.cls, i.style, static_cast<int>(made.size()) + 1, i.text, i.x, i.y, i.w, i.h));
    SendMessage(made.back(), WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  }
  Pump();
  // The indexes below follow the order of items; inserting a row there shifts which controls get a
  // state or the focus.
  SendMessage(made[2], BM_SETSTATE, true);
  SendMessage(made[6], BM_SETCHECK, BST_CHECKED);
  SendMessage(made[7], BM_SETCHECK, BST_INDETERMINATE);
  SendMessage(made[8], BM_SETCHECK, BST_CHECKED);
  SendMessage(made[9], BM_SETCHECK, BST_CHECKED);
  SetFocus(made[4]);
  Pump();
  // Checks that the file could be saved; the picture itself is not compared with anything.
  EXPECT_TRUE(screen->SaveWindowScreenshot(parent, std::string(BUTTON_PNG_DIR) + "/buttons.png"));
  // The controls were given the font's handle, so they go before the font is deleted.
  for (HWND h : made) DestroyWindow(h);
  DeleteObject(font);
}

}  // namespace
}  // namespace platform::testing
