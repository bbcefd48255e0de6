// Combo box tests (drop-down list style): the items through CB_ messages,
// dropping down and closing up by mouse and keys, the notifications, the
// face's height and the drop list's size and place.
#include "platform/user/combobox.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/tests/list_fixture.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

// Drives a drop-down list combo box in the fixture's frame by messages, mouse and keys, and checks
// how its face and its separate top-level list work together. A test usually builds a filled combo
// box, opens the list, finds that list among the top-level windows and then picks, cancels or
// scrolls. The fixture records notifications as text ending in the control id, such as
// "CBN_CLOSEUP 9", and their order is part of what is tested.
class ComboBoxTest : public ListFixture {
 protected:
  // The height covers the face and the room for the list together. Notifications up to the end of
  // the setup are discarded, so a test's event list starts empty.
  HWND Combo(const Strings& items, int height = 200) {
    HWND combo = CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 20, 20, 150,
                                height, frame, 9);
    UseFont(combo);
    for (const std::string& item : items)
      SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    Pump();
    ClearEvents();
    return combo;
  }

  // The drop list: the owned top-level list box of the combo box.
  HWND DropList() {
    // Returns the first list found among at most 64 windows, or null, so a test should have one
    // combo box at a time. A closed list is found too, since it is hidden and not destroyed.
    HWND tops[64];
    int n = GetTopLevelWindows(tops, 64);
    for (int i = 0; i < n; ++i)
      if (GetClassName(tops[i]) == "ComboLBox") return tops[i];
    return nullptr;
  }

  bool Dropped(HWND combo) { return SendMessage(combo, CB_GETDROPPEDSTATE) != 0; }
  int Current(HWND combo) { return static_cast<int>(SendMessage(combo, CB_GETCURSEL)); }
  POINT Face() { return POINT{40, 8}; }

  // Sorted, with a different first letter for each name, so a typed letter has one possible match;
  // "Grape" has index 6.
  static Strings Fruits() { return {"Apple", "Banana", "Cherry", "Date", "Elderberry", "Fig", "Grape"}; }
};

TEST_F(ComboBoxTest, ItemsPassToTheDropList) {
  HWND combo = Combo({"b", "a"});
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT), 2);
  EXPECT_EQ(SendMessage(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("Привет")), 0);
  // Lengths count UTF-8 bytes: six Cyrillic letters of two bytes each make 12.
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 0), 12);
  char buf[32];
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buf)), 1);
  EXPECT_STREQ(buf, "a");
  SendMessage(combo, CB_SETITEMDATA, 1, 55);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 1), 55);
  // Starting at -1 searches from the first item, and case is ignored: "A" finds "a", which the
  // insertion at the front moved to index 2.
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("A")), 2);
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 1), 1);
  EXPECT_EQ(GetWindowText(combo), "b");
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 7), CB_ERR);
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(buf)), CB_ERR);
  // Returns the number of items left, 3 - 1 = 2. Afterwards nothing is chosen and the face's text
  // is empty.
  EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 1), 2);
  EXPECT_EQ(Current(combo), CB_ERR);
  EXPECT_EQ(GetWindowText(combo), "");
  SendMessage(combo, CB_RESETCONTENT);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT), 0);
  // Changes made by messages send no notifications; those report what the user does.
  EXPECT_TRUE(Events().empty());
}

TEST_F(ComboBoxTest, TheWindowIsAsHighAsTheFaceAndTheRestIsTheDropDownHeight) {
  // Room for four items and a part below the face.
  HWND combo = Combo(Fruits(), (ItemHeight() + 8) + 4 * ItemHeight() + 2 + 5);
  RECT face;
  GetWindowRect(combo, &face);
  EXPECT_EQ(face.Height(), ItemHeight() + 8);
  // Returns the width now in force. It is wider than the face's 150 pixels, so the list is
  // measured apart from the face.
  EXPECT_EQ(SendMessage(combo, CB_SETDROPPEDWIDTH, 220), 220);
  SendMessage(combo, CB_SHOWDROPDOWN, 1);
  RECT list;
  GetWindowRect(DropList(), &list);
  EXPECT_EQ(list.Left, face.Left);
  EXPECT_EQ(list.Top, face.Bottom);
  EXPECT_EQ(list.Width(), 220);
  EXPECT_EQ(list.Height(), 4 * ItemHeight() + 2);
  SendMessage(combo, CB_SHOWDROPDOWN, 0);
  // Fewer items than room: the list shrinks to them.
  SendMessage(combo, CB_RESETCONTENT);
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
  SendMessage(combo, CB_SHOWDROPDOWN, 1);
  GetWindowRect(DropList(), &list);
  EXPECT_EQ(list.Height(), ItemHeight() + 2);
}

TEST_F(ComboBoxTest, ClickDropsTheListWhichPicksOnReleaseOverAnItem) {
  HWND combo = Combo(Fruits());
  SendMessage(combo, CB_SETCURSEL, 1);
  // Kept to show that dropping the list does not activate it: the list holds the capture while
  // activation and focus stay where they belong.
  HWND active = GetActiveWindow();
  PressAt(combo, Face());
  HWND list = DropList();
  ASSERT_TRUE(list);
  EXPECT_TRUE(Dropped(combo));
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(GetCapture(), list);
  EXPECT_EQ(GetActiveWindow(), active);
  EXPECT_EQ(GetFocus(), combo);
  // Released on the face: the list stays down.
  ReleaseAt(combo, Face());
  EXPECT_TRUE(Dropped(combo));
  // Moving highlights; the face keeps the old choice until a pick.
  MoveTo(list, ItemPoint(list, 3));
  // The list's own selection follows the pointer, separately from the choice that the combo box
  // reports.
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL), 3);
  ClickItem(list, 3);
  EXPECT_FALSE(Dropped(combo));
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Current(combo), 3);
  // The press on the face brings the focus notification first. CBN_SELCHANGE comes after
  // CBN_CLOSEUP, so a handler of the change finds the list already closed.
  EXPECT_EQ(Events(), (Strings{"CBN_SETFOCUS 9", "CBN_DROPDOWN 9", "CBN_SELENDOK 9", "CBN_CLOSEUP 9",
                               "CBN_SELCHANGE 9"}));
}

TEST_F(ComboBoxTest, DraggingFromTheFaceIntoTheListPicksOnRelease) {
  HWND combo = Combo(Fruits());
  PressAt(combo, Face());
  HWND list = DropList();
  // The button is still held from the press on the face, so one press, drag and release makes the
  // choice.
  MoveTo(list, ItemPoint(list, 2));
  ReleaseAt(list, ItemPoint(list, 2));
  EXPECT_FALSE(Dropped(combo));
  EXPECT_EQ(Current(combo), 2);
}

TEST_F(ComboBoxTest, PressingOutsideCancelsAndRestoresTheChoice) {
  HWND combo = Combo(Fruits());
  SendMessage(combo, CB_SETCURSEL, 4);
  ClickAt(combo, Face());
  HWND list = DropList();
  // Highlights item 1 without picking it, so the cancel has something to undo: the choice must
  // still be 4.
  MoveTo(list, ItemPoint(list, 1));
  ClearEvents();
  ClickAt(frame, POINT{500, 300});
  EXPECT_FALSE(Dropped(combo));
  EXPECT_EQ(Current(combo), 4);
  EXPECT_EQ(Events(), (Strings{"CBN_SELENDCANCEL 9", "CBN_CLOSEUP 9"}));
  // A press on the face while down closes it too.
  ClickAt(combo, Face());
  EXPECT_TRUE(Dropped(combo));
  ClickAt(combo, Face());
  EXPECT_FALSE(Dropped(combo));
}

TEST_F(ComboBoxTest, KeysSelectOnTheClosedFaceAndDriveTheDroppedList) {
  HWND combo = Combo(Fruits());
  SetFocus(combo);
  ClearEvents();
  // With nothing chosen, the first Down selects item 0. On the closed face each step is a finished
  // choice and is reported at once.
  Key(VK_DOWN);
  EXPECT_EQ(Current(combo), 0);
  Key(VK_DOWN);
  EXPECT_EQ(Current(combo), 1);
  EXPECT_EQ(Events(), (Strings{"CBN_SELCHANGE 9", "CBN_SELCHANGE 9"}));
  ClearEvents();
  Key(VK_F4);
  EXPECT_TRUE(Dropped(combo));
  Key(VK_DOWN);
  Key(VK_DOWN);
  // Moving from 1 to 3 in the open list reports nothing; the change is notified once, after Return
  // closes the list.
  EXPECT_EQ(Events(), (Strings{"CBN_DROPDOWN 9"}));
  Key(VK_RETURN);
  EXPECT_FALSE(Dropped(combo));
  EXPECT_EQ(Current(combo), 3);
  EXPECT_EQ(Events(), (Strings{"CBN_DROPDOWN 9", "CBN_SELENDOK 9", "CBN_CLOSEUP 9", "CBN_SELCHANGE 9"}));
  ClearEvents();
  Key(VK_DOWN, {VK_MENU});
  EXPECT_TRUE(Dropped(combo));
  // Moves the highlight to the last item, so that Escape has to bring the choice back to 3.
  Key(VK_END);
  Key(VK_ESCAPE);
  EXPECT_FALSE(Dropped(combo));
  EXPECT_EQ(Current(combo), 3);
  EXPECT_EQ(Events(), (Strings{"CBN_DROPDOWN 9", "CBN_SELENDCANCEL 9", "CBN_CLOSEUP 9"}));
  ClearEvents();
  // On the closed face a letter selects the item that begins with it, whatever its case, and
  // reports the change.
  Type("g");
  EXPECT_EQ(Current(combo), 6);
  EXPECT_EQ(GetWindowText(combo), "Grape");
  EXPECT_EQ(Events(), (Strings{"CBN_SELCHANGE 9"}));
}

TEST_F(ComboBoxTest, LosingTheFocusClosesTheList) {
  HWND combo = Combo(Fruits());
  SetFocus(combo);
  Key(VK_F4);
  ClearEvents();
  SetFocus(frame);
  EXPECT_FALSE(Dropped(combo));
  EXPECT_FALSE(IsWindowVisible(DropList()));
  // The list is cancelled and closed before the loss of the focus is reported.
  EXPECT_EQ(Events(), (Strings{"CBN_SELENDCANCEL 9", "CBN_CLOSEUP 9", "CBN_KILLFOCUS 9"}));
}

TEST_F(ComboBoxTest, DestroyingTheComboBoxTakesItsListAlong) {
  HWND combo = Combo(Fruits());
  SendMessage(combo, CB_SHOWDROPDOWN, 1);
  // Fetched before the destruction, since the handle is needed afterwards to ask whether the list
  // is gone.
  HWND list = DropList();
  DestroyWindow(combo);
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboBoxTest, TheDropListsScrollBarScrollsWithoutClosingIt) {
  Strings many;
  for (int i = 0; i < 30; ++i) many.push_back("Line " + std::to_string(i));
  // Thirty lines in a total height of 120 cannot all be shown, so the list gets a scroll bar.
  HWND combo = Combo(many, 120);
  ClickAt(combo, Face());
  HWND list = DropList();
  ASSERT_TRUE(Dropped(combo));
  RECT window;
  GetWindowRect(list, &window);
  // The down arrow at the bottom of the bar; the frame tracks the press in
  // a loop of its own, so the release must be waiting already.
  screen->Advance(1000);
  // Aims at the middle of the bar, one border pixel in from the right edge, and 4 pixels above the
  // list's bottom.
  screen->Click(window.Right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2, window.Bottom - 4);
  Pump();
  EXPECT_TRUE(Dropped(combo));
  // The scroll bar's tracking took the capture for itself. The list must get it back, or it would
  // miss a later press outside.
  EXPECT_EQ(GetCapture(), list);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), 1);
}

TEST_F(ComboBoxTest, Picture) {
  HWND combo = Combo(Fruits());
  SendMessage(combo, CB_SETCURSEL, 2);
  SetFocus(combo);
  UpdateWindow(combo);
  Shot(RECT{0, 0, 200, 60}, "combobox_closed");
  ClickAt(combo, Face());
  HWND list = DropList();
  // Highlights item 4 while the face still shows item 2, so the picture has both states.
  MoveTo(list, ItemPoint(list, 4));
  Shot(RECT{0, 0, 200, 160}, "combobox_dropped");
}

}  // namespace
}  // namespace platform::testing
