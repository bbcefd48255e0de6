// Tracking popup menus on the headless screen: keys, mnemonics under both
// layouts, WM_MENUCHAR, the mouse with the submenu delay on the virtual
// clock, the owner's notifications, placement on the work area, the owner
// dying, the system menu from Alt+Space and the caption icon, and PNGs.
#include <functional>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/keys.h"
#include "platform/user/menu.h"
#include "platform/user/system.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;
using Step = std::function<void()>;

// Upper-case hexadecimal without prefix or padding, so command 201 appears in the notes as C9 and
// zero as a single 0.
std::string Hex(std::uintptr_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%lX", static_cast<unsigned long>(v));
  return buf;
}

// TrackPopupMenu does not return until the menu closes, so a test cannot act on an open menu from
// the outside. It queues steps first; the screen's idle handler runs one whenever the menu loop
// waits, and the step sends input or looks at the windows. Meanwhile the owner's handler writes
// the menu messages to notes, which are compared after the call returns.
class MenuTrackTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
    SetActiveWindow(owner);
    SetFocus(owner);
    SetHandler(owner, [this](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT& r) { return Owner(msg, wp, lp, r); });
    screen->SetIdleHandler([this] { return NextStep(); });
  }
  void TearDown() override {
    // The idle handler holds a pointer to this fixture, so it is taken off before anything is torn
    // down. The work area is put back as well, since one test makes it smaller.
    screen->SetIdleHandler(nullptr);
    SetWorkArea(RECT{0, 0, 800, 600});
    for (HMENU m : made) DestroyMenu(m);
    WindowTest::TearDown();
  }

  // Runs one step each time the menu loop waits for input.
  void Steps(std::vector<Step> s) {
    // A new list starts again from its first step. Tests read next afterwards to see that their
    // steps really ran, while extra keeps counting for the whole test.
    steps = std::move(s);
    next = 0;
  }
  static Step Keys(std::vector<UINT> keys) {
    // The keys are captured by value because the step runs long after this function has returned.
    // All of them go out in one step; to look at the menu between two keys, split the list.
    return [keys] {
      for (UINT k : keys) {
        InputKey(k, true);
        InputKey(k, false);
      }
    };
  }
  bool NextStep() {
    if (next < steps.size()) {
      // The step is copied and counted before it runs, so if it leads to another wait, that wait
      // goes on to the next step instead of repeating this one.
      Step step = steps[next++];
      step();
      return true;
    }
    // A menu still open after the last step is a failure; close it.
    ADD_FAILURE() << "the menu is still open after the last step";
    // Escape closes one level at a time, so it is tried three times. On the fourth wait the owner
    // is destroyed instead, which ends the menu loop and keeps a failing test from hanging.
    if (++extra > 3) {
      if (IsWindow(owner)) DestroyWindow(owner);
    } else {
      screen->PressKey(VK_ESCAPE);
    }
    return true;
  }

  // The owner logs what it hears of the menu.
  bool Owner(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // Turns handles into the labels given by Popup, so that the expected notes do not depend on
    // handle values. A handle without a label appears in hexadecimal and null as 0.
    auto name = [this](std::uintptr_t h) {
      for (auto& [handle, label] : names)
        if (reinterpret_cast<std::uintptr_t>(handle) == h) return label;
      return h ? Hex(h) : std::string("0");
    };
    switch (msg) {
      case WM_ENTERMENULOOP: notes.push_back("ENTERMENULOOP " + std::to_string(wp)); return true;
      case WM_EXITMENULOOP: notes.push_back("EXITMENULOOP " + std::to_string(wp)); return true;
      case WM_INITMENU: notes.push_back("INITMENU " + name(wp)); return true;
      case WM_INITMENUPOPUP:
        // The low word is the submenu's position in its parent and the high word is 1 for a system
        // menu: "sub 3 0" is the fourth item of an ordinary one.
        notes.push_back("INITMENUPOPUP " + name(wp) + " " + std::to_string(LOWORD(lp)) + " " +
                        std::to_string(HIWORD(lp)));
        popupTimes.push_back(GetTickCount());
        return true;
      case WM_UNINITMENUPOPUP: notes.push_back("UNINITMENUPOPUP " + name(wp)); return true;
      case WM_MENUSELECT:
        // The low word is the command, or the position when the item opens a submenu; the high
        // word holds the flags.
        notes.push_back("MENUSELECT " + Hex(LOWORD(wp)) + " " + Hex(HIWORD(wp)) + " " +
                        name(static_cast<std::uintptr_t>(lp)));
        return true;
      case WM_MENUCHAR:
        notes.push_back("MENUCHAR " + Hex(LOWORD(wp)) + " " + Hex(HIWORD(wp)) + " " +
                        name(static_cast<std::uintptr_t>(lp)));
        result = menuCharAnswer;
        return true;
      case WM_COMMAND: notes.push_back("COMMAND " + std::to_string(LOWORD(wp))); return true;
      case WM_SYSCOMMAND:
        notes.push_back("SYSCOMMAND " + Hex(wp) + (lp ? " " + Hex(static_cast<std::uintptr_t>(lp)) : ""));
        // The low four bits are not part of a system command, so they are masked off. Close and
        // minimise stop here, so the owner survives the tests that choose them; others, such as
        // SC_KEYMENU, must go on, or the system menu would never open.
        return (wp & 0xFFF0) == static_cast<WPARAM>(SC_CLOSE) || (wp & 0xFFF0) == static_cast<WPARAM>(SC_MINIMIZE);
      default: return false;
    }
  }

  HMENU Popup(const std::string& name) {
    HMENU m = CreatePopupMenu();
    made.push_back(m);
    names[m] = name;
    return m;
  }
  // &Open / separator / &Save (grayed) / Sub&menu {&Alpha, &Beta} / E&xit.
  HMENU Standard() {
    // Other helpers and tests rely on this layout: the submenu is at position 3, and StandardRow
    // counts the rows in the same order. Each call makes a new pair of menus with the same labels.
    HMENU sub = Popup("sub");
    AppendMenu(sub, MF_STRING, 201, "&Alpha");
    AppendMenu(sub, MF_STRING, 202, "&Beta");
    HMENU m = Popup("main");
    AppendMenu(m, MF_STRING, 101, "&Open\tCtrl+O");
    AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m, MF_STRING | MF_GRAYED, 102, "&Save");
    AppendMenu(m, MF_POPUP, reinterpret_cast<std::uintptr_t>(sub), "Sub&menu");
    AppendMenu(m, MF_STRING, 103, "E&xit");
    return m;
  }

  // Item rows of the classic popup: the height of "Qg" in the menu font plus
  // 4, separators 9, inside a 2-pixel edge.
  static int ItemHeight() {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                            "Tahoma");
    HGDIOBJ old = SelectObject(dc, font);
    TSize s;
    GetTextExtentPoint32(dc, "Qg", 2, &s);
    // A font cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return s.cy + 4;
  }
  // The screen point in the middle of a row of the standard menu's popup.
  static POINT StandardRow(const RECT& popup, int row) {
    int h = ItemHeight();
    // The top of each row below the 2-pixel edge, with the separator counted as 9. For a row
    // height of 20 these are 2, 22, 31, 51 and 71, so the middle of the submenu's row is 61 below
    // the top of the popup.
    int tops[] = {2, 2 + h, 2 + h + 9, 2 + 2 * h + 9, 2 + 3 * h + 9};
    return POINT{popup.Left + 30, popup.Top + tops[row] + (row == 1 ? 4 : h / 2)};
  }
  // The root popup holds the capture for as long as the menu is open, so this gives its rectangle
  // even when a submenu is showing. It is of use only inside a step.
  static RECT CaptureRect() {
    RECT r{};
    GetWindowRect(GetCapture(), &r);
    return r;
  }
  // Shown menu windows other than the root (which holds the capture).
  static std::vector<RECT> SubmenuRects() {
    std::vector<RECT> out;
    HWND tops[64];
    int n = GetTopLevelWindows(tops, 64);
    for (int i = 0; i < n; ++i) {
      // "#32768" is the class name of menu windows. The root is recognised by its capture, and
      // hidden windows are passed over.
      if (GetClassName(tops[i]) != "#32768" || tops[i] == GetCapture() || !IsWindowVisible(tops[i])) continue;
      RECT r;
      GetWindowRect(tops[i], &r);
      out.push_back(r);
    }
    return out;
  }
  // Unlike SubmenuRects this counts the root and hidden windows too, so 0 after tracking means
  // that the windows are gone and not just out of sight.
  static int MenuWindowCount() {
    HWND tops[64];
    int n = GetTopLevelWindows(tops, 64), count = 0;
    for (int i = 0; i < n; ++i) count += GetClassName(tops[i]) == "#32768";
    return count;
  }

  HWND owner = nullptr;
  std::vector<HMENU> made;
  std::map<HMENU, std::string> names;
  Strings notes;
  // One entry for each popup that is about to open, the root first and then its submenus.
  std::vector<DWORD> popupTimes;
  // Zero tells the menu to ignore the character, which makes it beep and stay open.
  LRESULT menuCharAnswer = 0;
  std::vector<Step> steps;
  std::size_t next = 0;
  int extra = 0;
};

TEST_F(MenuTrackTest, KeysMoveChooseAndClose) {
  struct Case {
    const char* name;
    std::vector<UINT> keys;
    int want;
  };
  // The arrow keys visit Open, Save, Submenu and Exit, so five presses of Down end on Open again.
  // Two presses of Up from nothing select Submenu, which is how many rows begin. In the last row
  // 'S' only selects Save, Down moves to Submenu, the first Enter opens it at Alpha and the second
  // chooses 201.
  const Case cases[] = {
      {"down and enter choose the first", {VK_DOWN, VK_RETURN}, 101},
      {"up from nothing wraps to the last", {VK_UP, VK_RETURN}, 103},
      {"down passes the separator to a grayed item, which enter does not choose", {VK_DOWN, VK_DOWN, VK_RETURN}, 0},
      {"down wraps past the end", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 101},
      {"up passes the separator and wraps", {VK_DOWN, VK_DOWN, VK_UP, VK_UP, VK_RETURN}, 103},
      {"end and home", {VK_END, VK_HOME, VK_RETURN}, 101},
      {"right opens the submenu at its first item", {VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, 202},
      {"enter opens the submenu", {VK_UP, VK_UP, VK_RETURN, VK_RETURN}, 201},
      {"escape closes one level", {VK_UP, VK_UP, VK_RIGHT, VK_ESCAPE, VK_DOWN, VK_RETURN}, 103},
      {"left closes the submenu", {VK_UP, VK_UP, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN}, 103},
      {"right on a command does nothing", {VK_DOWN, VK_RIGHT, VK_RETURN}, 101},
      {"escape at the top closes", {VK_DOWN, VK_ESCAPE}, 0},
      {"alt closes", {VK_DOWN, VK_MENU}, 0},
      {"f10 closes", {VK_DOWN, VK_F10}, 0},
      {"a mnemonic chooses", {'X'}, 103},
      {"a mnemonic opens a submenu and another chooses in it", {'M', 'B'}, 202},
      {"a grayed item's mnemonic only selects it", {'S', VK_DOWN, VK_RETURN, VK_RETURN}, 201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HMENU m = Standard();
    Steps({Keys(c.keys)});
    EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 200, 200, 0, owner), c.want);
    // All the keys were sent in one step. Had they left the menu open, NextStep would have
    // reported a failure and gone on to close it.
    EXPECT_EQ(next, 1u);
    EXPECT_EQ(MenuWindowCount(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    // Nothing stays highlighted for the next time.
    for (int k = 0; k < GetMenuItemCount(m); ++k) EXPECT_EQ(GetMenuState(m, k, MF_BYPOSITION) & MF_HILITE, 0u);
    // Clears out messages left in the queue before the next case starts.
    Pump();
  }
}

TEST_F(MenuTrackTest, ItemsSharingAMnemonicAreSelectedInTurn) {
  HMENU m = Popup("m");
  AppendMenu(m, MF_STRING, 1, "&Copy");
  AppendMenu(m, MF_STRING, 2, "&Cut");
  AppendMenu(m, MF_STRING, 3, "&Paste");
  // The first C selects Copy and the second moves on to Cut. Neither chooses anything, because the
  // mnemonic is not unique; it takes Enter to return 2.
  Steps({Keys({'C', 'C', VK_RETURN})});
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 200, 200, 0, owner), 2);
}

TEST_F(MenuTrackTest, MnemonicsMatchTheCharacterOfTheActiveLayout) {
  HMENU m = Popup("m");
  AppendMenu(m, MF_STRING, 1, "&Да");
  AppendMenu(m, MF_STRING, 2, "&Нет");
  // The key Y gives "н" under the Russian layout.
  SetKeyboardLayout(KeyboardLayout::Russian);
  Steps({Keys({'Y'})});
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 200, 200, 0, owner), 2);
  EXPECT_EQ(screen->beeps(), 0);
  Pump();

  // Under the US layout it gives "y", which no item has: the owner is asked,
  // answers nothing, and the menu beeps and stays open.
  SetKeyboardLayout(KeyboardLayout::UsEnglish);
  notes.clear();
  // The middle step shows that the menu is still open after the unmatched key. Escape then needs a
  // step of its own.
  Steps({Keys({'Y'}), [&] { EXPECT_EQ(MenuWindowCount(), 1); }, Keys({VK_ESCAPE})});
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 200, 200, 0, owner), 0);
  EXPECT_EQ(screen->beeps(), 1);
  // 79 is the code of "y" and 10 is MF_POPUP, the kind of menu that was asked about. The owner
  // must be asked just once.
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "MENUCHAR 79 10 m"), 1);
}

TEST_F(MenuTrackTest, TheOwnersAnswerToAnUnmatchedCharacterIsFollowed) {
  struct Case {
    const char* name;
    LRESULT answer;
    std::vector<UINT> more;
    int want;
  };
  // The high word of the answer is the action and the low word is a position, not a command: 4 is
  // Exit, which gives 103. Position 3 is the submenu, so executing it only opens it, and one more
  // Enter chooses Alpha, 201.
  const Case cases[] = {
      {"execute", MAKELPARAM(4, MNC_EXECUTE), {}, 103},
      {"execute a submenu opens it", MAKELPARAM(3, MNC_EXECUTE), {VK_RETURN}, 201},
      {"select", MAKELPARAM(0, MNC_SELECT), {VK_RETURN}, 101},
      {"close", MAKELPARAM(0, MNC_CLOSE), {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menuCharAnswer = c.answer;
    // No caption in the standard menu has Q as its mnemonic, so the first key always goes to the
    // owner.
    std::vector<UINT> keys{'Q'};
    keys.insert(keys.end(), c.more.begin(), c.more.end());
    Steps({Keys(keys)});
    EXPECT_EQ(TrackPopupMenu(Standard(), TPM_RETURNCMD, 200, 200, 0, owner), c.want);
    EXPECT_EQ(next, 1u);
  }
  EXPECT_EQ(screen->beeps(), 0);
}

TEST_F(MenuTrackTest, TheOwnerHearsOfEachStepAndTheCommandArrivesAfterwards) {
  HMENU m = Standard();
  Steps({Keys({VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN})});
  // Without TPM_RETURNCMD the result says only that tracking succeeded; the command itself comes
  // to the owner as a posted message.
  EXPECT_NE(TrackPopupMenu(m, 0, 200, 200, 0, owner), 0);
  // The copy is made before the queue is emptied, so a command that was sent too early would show
  // up in it.
  Strings before = notes;
  Pump();
  // Commands are in hexadecimal: 67 is 103, C9 is 201 and CA is 202. Flag 80 is the highlight and
  // 90 adds MF_POPUP, where the 3 is a position. The submenu is closed before its parent, and the
  // selection with FFFF and no menu says that the menu has closed.
  EXPECT_EQ(before, (Strings{
                        "ENTERMENULOOP 1",
                        "INITMENU main",
                        "INITMENUPOPUP main 0 0",
                        "MENUSELECT 67 80 main",
                        "MENUSELECT 3 90 main",
                        "INITMENUPOPUP sub 3 0",
                        "MENUSELECT C9 80 sub",
                        "MENUSELECT CA 80 sub",
                        "UNINITMENUPOPUP sub",
                        "UNINITMENUPOPUP main",
                        "MENUSELECT 0 FFFF 0",
                        "EXITMENULOOP 1",
                    }));
  EXPECT_EQ(notes.back(), "COMMAND 202");

  // TPM_RETURNCMD returns the command and posts nothing; TPM_NONOTIFY keeps
  // every notification away.
  notes.clear();
  Steps({Keys({VK_DOWN, VK_RETURN})});
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 200, 200, 0, owner), 101);
  Pump();
  EXPECT_EQ(std::count(notes.begin(), notes.end(), "COMMAND 101"), 0);
  notes.clear();
  Steps({Keys({VK_DOWN, VK_RETURN})});
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD | TPM_NONOTIFY, 200, 200, 0, owner), 101);
  Pump();
  EXPECT_EQ(notes, Strings{});
}

TEST_F(MenuTrackTest, APopupHoldsThePointerWithoutTakingActivation) {
  HMENU m = Standard();
  Steps({[&] {
           // The popup has the mouse capture while focus and activation stay with the owner, so
           // the owner does not look inactive while its menu is open.
           HWND popup = GetCapture();
           EXPECT_EQ(GetClassName(popup), "#32768");
           EXPECT_EQ(screen->grab(), popup);
           EXPECT_EQ(GetActiveWindow(), owner);
           EXPECT_EQ(GetFocus(), owner);
           // The classic height: each row, then the edge.
           RECT r = CaptureRect();
           // Four rows, one separator and the 2-pixel edge at top and bottom: 93 for a row height
           // of 20.
           EXPECT_EQ(r.Bottom - r.Top, 4 * ItemHeight() + 9 + 4);
           EXPECT_EQ(r.Left, 200);
           EXPECT_EQ(r.Top, 200);
         },
         Keys({VK_ESCAPE})});
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 200, 200, 0, owner), 0);
  EXPECT_EQ(screen->grab(), nullptr);
}

TEST_F(MenuTrackTest, HoverOpensASubmenuAfterTheDelayAndAClickChooses) {
  HMENU m = Standard();
  // Set by the first step and read by the second, so they have to live outside both.
  RECT root{};
  DWORD hovered = 0;
  Steps({[&] {
           root = CaptureRect();
           POINT p = StandardRow(root, 3);
           hovered = GetTickCount();
           screen->MoveMouse(p.X, p.Y);
         },
         [&] {
           // The root made the first entry, so the submenu must have made the second. Index 1
           // below depends on this.
           ASSERT_EQ(popupTimes.size(), 2u);
           // The delay is read from the virtual clock, so no real time has to pass.
           EXPECT_GE(popupTimes[1] - hovered, 400u);
           std::vector<RECT> subs = SubmenuRects();
           ASSERT_EQ(subs.size(), 1u);
           // Beside the parent, its first item level with the parent item.
           EXPECT_EQ(subs[0].Left, root.Right - 3);
           // The submenu is raised by its own 2-pixel edge so that the two rows line up. For a row
           // height of 20, the parent row starts at 51 and the submenu at 49 below the root's top.
           EXPECT_EQ(subs[0].Top, StandardRow(root, 3).Y - ItemHeight() / 2 - 2);
           // Lands five pixels into the second row, Beta.
           screen->Click(subs[0].Left + 20, subs[0].Top + 2 + ItemHeight() + 5);
         }});
  EXPECT_NE(TrackPopupMenu(m, 0, 200, 200, 0, owner), 0);
  Pump();
  EXPECT_EQ(notes.back(), "COMMAND 202");
  // 8000 marks a selection made with the mouse; it is added to the highlight and the popup flag.
  EXPECT_NE(std::find(notes.begin(), notes.end(), "MENUSELECT 3 8090 main"), notes.end());
}

TEST_F(MenuTrackTest, ClicksOnGrayedItemsSeparatorsAndSubmenuItemsChooseNothing) {
  HMENU m = Standard();
  Steps({[&] {
           RECT root = CaptureRect();
           // The separator and the grayed Save. Both clicks must leave the menu open, which the
           // next step checks.
           for (int row : {1, 2}) {
             POINT p = StandardRow(root, row);
             screen->Click(p.X, p.Y);
           }
         },
         [&] {
           EXPECT_EQ(MenuWindowCount(), 1);
           // A press on a submenu item opens it at once.
           POINT p = StandardRow(CaptureRect(), 3);
           screen->Click(p.X, p.Y);
         },
         [&] {
           EXPECT_EQ(MenuWindowCount(), 2);
           // The right button chooses only with TPM_RIGHTBUTTON.
           POINT p = StandardRow(CaptureRect(), 4);
           screen->Click(p.X, p.Y, MouseButton::Right);
         },
         [&] {
           POINT p = StandardRow(CaptureRect(), 4);
           screen->Click(p.X, p.Y);
         }});
  // The right click on Exit in the third step did nothing, or the loop would have ended before the
  // left click that gives this result.
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 200, 200, 0, owner), 103);
  Steps({[&] {
    POINT p = StandardRow(CaptureRect(), 0);
    screen->Click(p.X, p.Y, MouseButton::Right);
  }});
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD | TPM_RIGHTBUTTON, 200, 200, 0, owner), 101);
}

TEST_F(MenuTrackTest, AClickOutsideClosesTheMenuAndGoesNowhereElse) {
  HWND other = Make("other", WS_POPUP | WS_VISIBLE, 600, 450, 100, 100);
  // Showing another window can take the activation, so the owner gets it back; otherwise the check
  // below on the active window would say nothing about the click.
  SetActiveWindow(owner);
  HMENU m = Standard();
  ClearLog();
  Steps({[&] { screen->MouseDown(650, 500); }});
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 200, 200, 0, owner), 0);
  Pump();
  // The press that closes the menu is used up by it: no window receives it as a click or is asked
  // whether to activate.
  EXPECT_EQ(Log({WM_LBUTTONDOWN, WM_MOUSEACTIVATE}), Strings{});
  EXPECT_NE(GetActiveWindow(), other);
  // The button went down inside the step and is released here, so it does not stay pressed.
  screen->MouseUp(650, 500);
  Pump();
}

TEST_F(MenuTrackTest, PopupsOpenTheOtherWayAtTheEdgesOfTheWorkArea) {
  // Forty pixels less than the screen at the bottom, so the tests can tell the work area from the
  // whole screen.
  SetWorkArea(RECT{0, 0, 800, 560});
  HMENU m = Standard();
  // The popup's size depends on the font, so a first run measures it and the expected positions
  // are worked out from it.
  SIZE s{};
  Steps({[&] {
           RECT r = CaptureRect();
           s = SIZE{r.Right - r.Left, r.Bottom - r.Top};
         },
         Keys({VK_ESCAPE})});
  TrackPopupMenu(m, 0, 10, 10, 0, owner);
  ASSERT_GT(s.cx, 0);
  struct Case {
    int x, y;
    UINT flags;
    POINT want;
  };
  // For a popup of 100 by 93, opening at (790, 200) puts the left edge at 690, since there is no
  // room to the right. At (10, 10) with right and bottom alignment it would start off the screen
  // and opens the other way. The far point (3000, 3000) ends at (700, 467), the last place where
  // it fits.
  const Case cases[] = {
      {300, 200, TPM_LEFTALIGN | TPM_TOPALIGN, {300, 200}},
      {300, 200, TPM_RIGHTALIGN, {300 - s.cx, 200}},
      {300, 200, TPM_CENTERALIGN | TPM_VCENTERALIGN, {300 - s.cx / 2, 200 - s.cy / 2}},
      {300, 200, TPM_BOTTOMALIGN, {300, 200 - s.cy}},
      {790, 200, TPM_LEFTALIGN, {790 - s.cx, 200}},         // flips left
      {300, 550, TPM_TOPALIGN, {300, 550 - s.cy}},          // flips up above the task bar
      {790, 550, 0, {790 - s.cx, 550 - s.cy}},              // both
      {10, 10, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {10, 10}},  // flips right and down
      {3000, 3000, 0, {800 - s.cx, 560 - s.cy}},            // kept on the work area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " flags " + std::to_string(c.flags));
    // Starts at a point that no case expects, so a menu that never opened cannot pass.
    POINT got{-1, -1};
    Steps({[&] { got = CaptureRect().TopLeft(); }, Keys({VK_ESCAPE})});
    TrackPopupMenu(m, c.flags, c.x, c.y, 0, owner);
    EXPECT_EQ(got, c.want);
  }

  // A submenu with no room on the right opens on the left of its parent.
  for (bool atRight : {false, true}) {
    SCOPED_TRACE(atRight ? "at the right edge" : "in the open");
    RECT root{}, sub{};
    Steps({Keys({VK_UP, VK_UP, VK_RIGHT}),
           [&] {
             root = CaptureRect();
             std::vector<RECT> subs = SubmenuRects();
             ASSERT_EQ(subs.size(), 1u);
             sub = subs[0];
           },
           Keys({VK_ESCAPE, VK_ESCAPE})});
    // In the second round the root's right edge is at 795, which leaves no room for the submenu
    // beside it. It overlaps its parent by the same 3 pixels on either side.
    TrackPopupMenu(m, 0, atRight ? 800 - s.cx - 5 : 100, 100, 0, owner);
    if (atRight) {
      EXPECT_EQ(sub.Right, root.Left + 3);
    } else {
      EXPECT_EQ(sub.Left, root.Right - 3);
    }
  }
}

TEST_F(MenuTrackTest, TheMenuClosesWhenItsOwnerIsDestroyed) {
  HMENU m = Standard();
  SetTimer(owner, 5, 100);
  // This replaces the logging handler from SetUp. The timer destroys the owner from inside the
  // menu loop, after the only step has left the menu open.
  SetHandler(owner, [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (msg == WM_TIMER) DestroyWindow(hwnd);
    return msg == WM_TIMER;
  });
  Steps({Keys({VK_DOWN})});
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 200, 200, 0, owner), 0);
  EXPECT_FALSE(IsWindow(owner));
  EXPECT_EQ(MenuWindowCount(), 0);
  EXPECT_EQ(GetCapture(), nullptr);
  // Only the windows go with the owner; the menu is still valid and is destroyed in TearDown.
  EXPECT_TRUE(IsMenu(m));
  // Only one menu tracks at a time; a dead owner tracks none.
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 200, 200, 0, owner), 0);
}

TEST_F(MenuTrackTest, AltSpaceOpensTheSystemMenuUnderTheCaption) {
  HMENU sys = GetSystemMenu(owner, false);
  // The system menu was not made by Popup, so it needs its label here for the notes.
  names[sys] = "sys";
  Steps({[&] {
           RECT r = CaptureRect();
           // Under the caption (19) at the frame (4).
           EXPECT_EQ(r.TopLeft(), (POINT{104, 100 + 4 + 19}));
           // Opened by keys: the first item (a grayed Restore) is selected.
           EXPECT_EQ(GetMenuState(sys, 0, MF_BYPOSITION), MF_GRAYED | MF_HILITE);
         },
         Keys({'N'})});
  // Alt has to be down while Space is pressed, and the menu opens from the message handling in
  // Pump, not from a direct call.
  screen->KeyDown(VK_MENU);
  screen->PressKey(VK_SPACE);
  screen->KeyUp(VK_MENU);
  Pump();
  Pump();
  EXPECT_EQ(next, 2u);
  ASSERT_GE(notes.size(), 2u);
  // F100 is SC_KEYMENU and 20 is the code of the space. It passes through the owner's handler to
  // the normal handling, which then opens the menu.
  EXPECT_EQ(notes[0], "SYSCOMMAND F100 20");
  // 0 here, and 1 for TrackPopupMenu: the loop was not started for a popup of the program's own.
  EXPECT_EQ(notes[1], "ENTERMENULOOP 0");
  EXPECT_NE(std::find(notes.begin(), notes.end(), "INITMENUPOPUP sys 0 1"), notes.end());
  // Restore with 2000 for a system menu, 80 for the highlight and 1 for grayed.
  EXPECT_NE(std::find(notes.begin(), notes.end(), "MENUSELECT F120 2081 sys"), notes.end());
  EXPECT_EQ(notes.back(), "SYSCOMMAND F020");
}

TEST_F(MenuTrackTest, TheCaptionIconOpensTheSystemMenuAndADoubleClickCloses) {
  // The icon sits at (6, 5) in the window.
  POINT icon{100 + 6 + 8, 100 + 5 + 8};
  // Filled in by the step and needed again below, where the command has to carry the same point.
  POINT close;
  Steps({[&] {
           EXPECT_EQ(MenuWindowCount(), 1);
           // Opened with the mouse, the menu starts with nothing selected, unlike after Alt+Space.
           EXPECT_EQ(GetMenuState(GetSystemMenu(owner, false), 0, MF_BYPOSITION) & MF_HILITE, 0u);
           RECT r = CaptureRect();
           // Restore, Move, Size, Minimize, Maximize, a separator, Close.
           close = POINT{r.Left + 30, r.Top + 2 + 5 * ItemHeight() + 9 + ItemHeight() / 2};
           screen->Click(close.X, close.Y);
         }});
  screen->Click(icon.X, icon.Y);
  Pump();
  Pump();
  EXPECT_EQ(notes.back(), "SYSCOMMAND F060 " + Hex(static_cast<std::uintptr_t>(MAKELPARAM(close.X, close.Y))));

  notes.clear();
  // With no steps queued, a menu that waited for input would be reported as a failure by NextStep.
  Steps({});
  screen->DoubleClick(icon.X, icon.Y);
  Pump();
  Pump();
  EXPECT_EQ(notes.back(), "SYSCOMMAND F060");
  EXPECT_EQ(MenuWindowCount(), 0);
}

TEST_F(MenuTrackTest, TheRightButtonOnTheCaptionOpensTheSystemMenuThere) {
  // On the caption's text, on the icon, on the close box, in the client area.
  const POINT caption{100 + 150, 100 + 4 + 9}, icon{100 + 6 + 8, 100 + 5 + 8};
  const POINT closeBox{100 + 400 - 4 - 2 - 8, 100 + 4 + 2 + 7}, client{100 + 150, 100 + 150};
  for (POINT at : {caption, icon}) {
    notes.clear();
    POINT shownAt{};
    Steps({[&] {
             EXPECT_EQ(MenuWindowCount(), 1);
             shownAt = CaptureRect().TopLeft();
           },
           Keys({'C'})});
    screen->Click(at.X, at.Y, MouseButton::Right);
    Pump();
    Pump();
    // The popup's corner is at the pointer and not under the caption, where the keyboard opens it.
    EXPECT_EQ(shownAt, at);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back(), "SYSCOMMAND F060");
  }
  for (POINT at : {closeBox, client}) {
    Steps({});
    screen->Click(at.X, at.Y, MouseButton::Right);
    Pump();
    EXPECT_EQ(MenuWindowCount(), 0);
    EXPECT_EQ(next, 0u) << "no menu loop ran";
  }
}

TEST_F(MenuTrackTest, TheOwnerMeasuresAndDrawsOwnerDrawnItems) {
  HMENU m = Popup("m");
  AppendMenu(m, MF_STRING, 1, "&One");
  // For an owner-drawn item the caption argument is a plain value that must come back unchanged as
  // itemData, so it is never read as text.
  AppendMenu(m, MF_OWNERDRAW, 2, reinterpret_cast<const char*>(std::uintptr_t{0xDA7A}));
  AppendMenu(m, MF_STRING, 3, "&Three");
  std::vector<DRAWITEMSTRUCT> drawn;
  // Takes the place of the logging handler, so this test leaves no notes. The owner gives the
  // item's size on WM_MEASUREITEM and paints it on WM_DRAWITEM.
  SetHandler(owner, [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
    if (msg == WM_MEASUREITEM) {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      EXPECT_EQ(mis->CtlType, ODT_MENU);
      EXPECT_EQ(mis->itemID, 2u);
      EXPECT_EQ(mis->itemData, 0xDA7Au);
      mis->itemWidth = 150;
      mis->itemHeight = 30;
      result = 1;
      return true;
    }
    if (msg == WM_DRAWITEM) {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      // Copied because the structure belongs to the sender and is valid only while the message is
      // handled.
      drawn.push_back(*dis);
      SetDCBrushColor(dis->hDC, (dis->itemState & ODS_SELECTED) ? RGB(0, 160, 0) : RGB(200, 0, 0));
      // The stock DC_BRUSH paints in the colour set just before, so there is no brush to create
      // and delete.
      FillRect(dis->hDC, &dis->rcItem, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
      result = 1;
      return true;
    }
    return false;
  });
  COLORREF before = 0, after = 0;
  Steps({[&] {
           RECT r = CaptureRect();
           // Two ordinary rows, the 30 that the owner asked for and the edges; the item is not
           // forced to the height of the others.
           EXPECT_EQ(r.Bottom - r.Top, 2 * ItemHeight() + 30 + 4);
           EXPECT_GE(r.Right - r.Left, 150 + 4);
           before = screen->ScreenPixel(r.Left + 60, r.Top + 2 + ItemHeight() + 15);
         },
         Keys({VK_DOWN, VK_DOWN}),
         [&] {
           // Looks in a step of its own, so the keys have been handled and the item painted again
           // before the pixel is read.
           RECT r = CaptureRect();
           after = screen->ScreenPixel(r.Left + 60, r.Top + 2 + ItemHeight() + 15);
         },
         Keys({VK_RETURN})});
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 200, 200, 0, owner), 2);
  // RGB keeps red in its lowest byte, while here red is the third byte from the bottom, below the
  // full alpha: 200 becomes C8 in that place.
  EXPECT_EQ(before, 0xFFC80000u);  // the screen's BGRA pixels
  EXPECT_EQ(after, 0xFF00A000u);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().CtlType, ODT_MENU);
  EXPECT_EQ(drawn.back().itemID, 2u);
  EXPECT_EQ(drawn.back().itemState, ODS_SELECTED);
  // For a menu this field holds the menu's handle and not a window.
  EXPECT_EQ(drawn.back().hwndItem, reinterpret_cast<HWND>(m));
  EXPECT_EQ(drawn.back().itemData, 0xDA7Au);
  EXPECT_EQ(drawn.back().rcItem.Bottom - drawn.back().rcItem.Top, 30);
}

// Pictures of the classic look, for the eye.
TEST_F(MenuTrackTest, PicturesOfAPopupWithEveryKindOfItem) {
  HMENU more = Popup("more");
  AppendMenu(more, MF_STRING, 21, "&Alpha");
  AppendMenu(more, MF_STRING, 22, "&Beta\tF2");
  AppendMenu(more, MF_STRING | MF_CHECKED, 23, "&Gamma");
  HMENU m = Popup("m");
  AppendMenu(m, MF_STRING | MF_GRAYED, 1, "&Undo\tCtrl+Z");
  AppendMenu(m, MF_SEPARATOR, 0, nullptr);
  AppendMenu(m, MF_STRING, 2, "Cu&t\tCtrl+X");
  AppendMenu(m, MF_STRING, 3, "&Copy\tCtrl+C");
  AppendMenu(m, MF_STRING, 4, "&Paste\tCtrl+V");
  AppendMenu(m, MF_SEPARATOR, 0, nullptr);
  AppendMenu(m, MF_STRING | MF_CHECKED, 5, "&Word wrap");
  AppendMenu(m, MF_STRING, 6, "&Left");
  AppendMenu(m, MF_STRING, 7, "&Right");
  AppendMenu(m, MF_POPUP, reinterpret_cast<std::uintptr_t>(more), "&More");
  // Starts a second column with a line between the two.
  AppendMenu(m, MF_STRING | MF_MENUBARBREAK, 8, "Второй &столбец");
  AppendMenu(m, MF_STRING | MF_GRAYED, 9, "Серый");
  SetMenuDefaultItem(m, 3, false);
  CheckMenuRadioItem(m, 6, 7, 6, MF_BYCOMMAND);
  // Eight presses of Down pass both separators and reach More. Right opens it at Alpha, and the
  // last Down selects Beta, so the picture shows both levels with a selection.
  Steps({Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN}),
         [&] {
           EXPECT_TRUE(screen->SaveScreenshot(std::string(MENU_PNG_DIR) + "/menu_popup.png"));
         },
         Keys({VK_ESCAPE, VK_ESCAPE})});
  TrackPopupMenu(m, 0, 150, 150, 0, owner);

  // Check-mark bitmaps (monochrome: ink where the bits are 0), an item
  // bitmap beside a caption and an item that is only a bitmap.
  const unsigned char cross[26] = {0x7F, 0xFF, 0xBE, 0xFF, 0xDD, 0xFF, 0xEB, 0xFF, 0xF7, 0xFF, 0xEB, 0xFF, 0xDD,
                                   0xFF, 0xBE, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  // Rows of a monochrome bitmap are padded to 16 bits, so nine pixels take two bytes, and 13 rows
  // need the 26 bytes above.
  HBITMAP mark = CreateBitmap(9, 13, 1, 1, cross);
  // Created without bits, so both areas are painted through a memory context before the menu uses
  // it.
  HBITMAP swatch = CreateBitmap(40, 12, 1, 32, nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, swatch);
  RECT all{0, 0, 40, 12}, half{0, 0, 20, 12};
  FillRect(memory, &all, GetSysColorBrush(COLOR_HIGHLIGHT));
  FillRect(memory, &half, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // A bitmap can be selected into only one context at a time, so it has to be released here before
  // the menu can draw it.
  SelectObject(memory, old);
  DeleteDC(memory);
  HMENU bitmaps = Popup("bitmaps");
  AppendMenu(bitmaps, MF_STRING | MF_CHECKED, 31, "Own &mark");
  // The null is the bitmap for the unchecked state; the mark is used only while the item is
  // checked.
  SetMenuItemBitmaps(bitmaps, 31, MF_BYCOMMAND, nullptr, mark);
  MENUITEMINFO info;
  info.fMask = MIIM_STRING | MIIM_ID | MIIM_BITMAP;
  info.wID = 32;
  info.dwTypeData = const_cast<char*>("&Minimise");
  info.hbmpItem = HBMMENU_POPUP_MINIMIZE;
  InsertMenuItem(bitmaps, 1, true, &info);
  // With MF_BITMAP the caption argument carries the bitmap's handle instead of text.
  AppendMenu(bitmaps, MF_BITMAP, 33, reinterpret_cast<const char*>(swatch));
  // Up from nothing selects the last item, so the picture shows the one without a caption
  // highlighted.
  Steps({Keys({VK_UP}),
         [&] { EXPECT_TRUE(screen->SaveScreenshot(std::string(MENU_PNG_DIR) + "/menu_bitmaps.png")); },
         Keys({VK_ESCAPE})});
  TrackPopupMenu(bitmaps, 0, 150, 150, 0, owner);
  // Deleted only after tracking has ended, since the menu draws with both bitmaps while it is
  // open.
  DeleteObject(mark);
  DeleteObject(swatch);

  Steps({[&] { EXPECT_TRUE(screen->SaveScreenshot(std::string(MENU_PNG_DIR) + "/menu_system.png")); },
         Keys({VK_ESCAPE})});
  // The same command that Alt+Space produces. The menu loop runs inside this call, so the steps
  // have to be queued before it.
  SendMessage(owner, WM_SYSCOMMAND, SC_KEYMENU, ' ');
}

}  // namespace
}  // namespace platform::testing
