// List box tests: selection modes by mouse and keys, notifications, owner
// drawing, no-data lists, sorting, searching, geometry and scrolling.
#include <sstream>

#include "platform/user/input.h"
#include "platform/user/listbox.h"
#include "platform/user/paint.h"
#include "platform/user/scrollbar.h"
#include "platform/user/system.h"
#include "platform/user/tests/list_fixture.h"

namespace platform::testing {
namespace {

using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

// Adds a small step language to the fixture, so that selection cases can be written as tables of
// strings, and helpers that read or produce item texts.
class ListBoxTest : public ListFixture {
 protected:
  // "click 2", "shift+click 4", "ctrl+down", "space", "end" ...
  void Do(HWND list, const std::string& step) {
    std::vector<UINT> modifiers;
    std::string rest = step;
    // Prefixes are peeled off one at a time in whatever order they come: "ctrl+shift+click 7"
    // leaves VK_CONTROL, VK_SHIFT and "click 7".
    for (;;) {
      if (rest.rfind("shift+", 0) == 0) {
        modifiers.push_back(VK_SHIFT);
        rest = rest.substr(6);
      } else if (rest.rfind("ctrl+", 0) == 0) {
        modifiers.push_back(VK_CONTROL);
        rest = rest.substr(5);
      } else {
        break;
      }
    }
    if (rest.rfind("click ", 0) == 0) {
      // No focus is set here, because the list takes it itself when clicked.
      ClickItem(list, std::stoi(rest.substr(6)), modifiers);
      return;
    }
    static const std::map<std::string, UINT> keys = {
        {"up", VK_UP},     {"down", VK_DOWN}, {"left", VK_LEFT},   {"right", VK_RIGHT}, {"home", VK_HOME},
        {"end", VK_END},   {"pgup", VK_PRIOR}, {"pgdn", VK_NEXT},  {"space", VK_SPACE}};
    auto it = keys.find(rest);
    // A misspelt step fails with its text, but the assertion returns from Do alone, so the
    // remaining steps of the case still run.
    ASSERT_NE(it, keys.end()) << step;
    // Keys go to the focused window, so a case that begins with a key needs the list focused
    // first.
    SetFocus(list);
    Key(it->second, modifiers);
  }

  Strings Texts(HWND list) {
    Strings out;
    int n = static_cast<int>(SendMessage(list, LB_GETCOUNT));
    for (int i = 0; i < n; ++i) {
      // LB_GETTEXT is given no buffer size, so item texts must stay below 128 bytes including the
      // terminator.
      char buf[128];
      SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
      out.push_back(buf);
    }
    return out;
  }

  static Strings Numbers(int n) {
    Strings out;
    for (int i = 0; i < n; ++i) out.push_back("Item " + std::to_string(i));
    return out;
  }
};

// The caret is kept apart from the selection because the two can differ: in a multiple selection
// list, clicking item 1 a second time deselects it but leaves the caret there.
struct SelectionCase {
  const char* name;
  DWORD style;
  std::vector<std::string> steps;
  Ints selected;
  int caret;
};

// Each case runs in a new list of 20 items with ten visible, so neither caret, anchor nor scroll
// position carries over from the case before.
TEST_F(ListBoxTest, SelectionModesFollowClicksAndKeys) {
  const DWORD single = 0, multiple = LBS_MULTIPLESEL, extended = LBS_EXTENDEDSEL;
  // Page down moves by nine here, one less than the ten visible items: 0, 9, 18. In the extended
  // cases a plain or ctrl click moves the anchor and a shift click does not: ctrl+click 5 followed
  // by ctrl+shift+click 7 adds 5 to 7 and keeps item 1, while click 5, down, shift+click 3 spans
  // from the new anchor 6 back to 3.
  const SelectionCase cases[] = {
      {"single click", single, {"click 2"}, {2}, 2},
      {"single keys", single, {"click 2", "down", "down"}, {4}, 4},
      {"single home end", single, {"click 4", "end", "up"}, {18}, 18},
      {"single first step selects caret", single, {"down"}, {0}, 0},
      {"single page down", single, {"click 0", "pgdn", "pgdn"}, {18}, 18},
      {"single shift ignored", single, {"click 1", "shift+click 3"}, {3}, 3},
      {"multiple clicks toggle", multiple, {"click 1", "click 3", "click 1"}, {3}, 1},
      {"multiple keys move caret only", multiple, {"down", "down", "space"}, {2}, 2},
      {"multiple space toggles back", multiple, {"click 5", "space"}, {}, 5},
      {"extended click replaces", extended, {"click 1", "click 4"}, {4}, 4},
      {"extended shift click range", extended, {"click 1", "shift+click 4"}, {1, 2, 3, 4}, 4},
      {"extended ctrl click toggles", extended, {"click 1", "shift+click 4", "ctrl+click 2"}, {1, 3, 4}, 2},
      {"extended ctrl shift adds range", extended, {"click 1", "ctrl+click 5", "ctrl+shift+click 7"}, {1, 5, 6, 7}, 7},
      {"extended shift keys", extended, {"click 2", "shift+down", "shift+down"}, {2, 3, 4}, 4},
      {"extended shift back over anchor", extended, {"click 5", "shift+up", "shift+up"}, {3, 4, 5}, 3},
      {"extended plain key collapses", extended, {"click 2", "shift+down", "down"}, {4}, 4},
      {"extended ctrl keys keep selection", extended, {"click 2", "ctrl+down", "ctrl+down", "ctrl+space"}, {2, 4}, 4},
      {"extended shift click from key anchor", extended, {"click 5", "down", "shift+click 3"}, {3, 4, 5, 6}, 3},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND list = List(c.style | LBS_NOTIFY, 10, 10, 150, ItemHeight() * 10, Numbers(20));
    for (const std::string& step : c.steps) Do(list, step);
    EXPECT_EQ(Selection(list), c.selected);
    // The caret is checked even where nothing is selected, as after "click 5", "space", which
    // leaves an empty selection and the caret on 5.
    EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX), c.caret);
    DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, UserChangesNotifyOnceAndProgramChangesNever) {
  HWND list = List(LBS_NOTIFY, 10, 10, 150, 100, Numbers(10));
  ClickItem(list, 3);
  // The focus notification comes before the selection change, and the order is part of the check.
  EXPECT_EQ(Events(), (Strings{"SETFOCUS 7", "SELCHANGE 7"}));
  ClearEvents();
  Key(VK_DOWN);
  EXPECT_EQ(Events(), (Strings{"SELCHANGE 7"}));
  ClearEvents();
  // Home moves the selection from 4 to 0 and reports it; the single event expected below covers
  // both keys.
  Key(VK_HOME);
  Key(VK_UP);  // already at the top: nothing changes
  EXPECT_EQ(Events(), (Strings{"SELCHANGE 7"}));
  ClearEvents();
  // Selecting by message answers the new index and leaves the event record empty, unlike the same
  // change made by a click or key.
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 6), 6);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL), 6);
  EXPECT_TRUE(Events().empty());
  // The selection was on 6, so the first press of the double click changes it and SELCHANGE
  // precedes DBLCLK.
  DoubleClickAt(list, ItemPoint(list, 2));
  EXPECT_EQ(Events(), (Strings{"SELCHANGE 7", "DBLCLK 7"}));
  ClearEvents();
  SetFocus(frame);
  EXPECT_EQ(Events(), (Strings{"KILLFOCUS 7"}));
}

// A click, a double click and a key all change the selection here, yet only SETFOCUS arrives: the
// focus codes do not depend on LBS_NOTIFY, the selection and double click codes do.
TEST_F(ListBoxTest, WithoutNotifyStyleOnlyFocusIsReported) {
  HWND list = List(0, 10, 10, 150, 100, Numbers(10));
  ClickItem(list, 3);
  DoubleClickAt(list, ItemPoint(list, 2));
  Key(VK_DOWN);
  EXPECT_EQ(Events(), (Strings{"SETFOCUS 7"}));
}

TEST_F(ListBoxTest, DraggingSelectsWithTheMouseCapturedAndScrollsOutside) {
  HWND list = List(LBS_EXTENDEDSEL | LBS_NOTIFY, 10, 10, 150, ItemHeight() * 5, Numbers(20));
  // Press, moves and release are sent separately so that the state can be checked in the middle of
  // the drag.
  PressAt(list, ItemPoint(list, 1));
  EXPECT_EQ(GetCapture(), list);
  MoveTo(list, ItemPoint(list, 3));
  EXPECT_EQ(Selection(list), (Ints{1, 2, 3}));
  // Moving back shrinks the range, since it is worked out again from the anchor at 1 and does not
  // just grow.
  MoveTo(list, ItemPoint(list, 2));
  EXPECT_EQ(Selection(list), (Ints{1, 2}));
  // Below the list the virtual clock drives the scrolling.
  MoveTo(list, POINT{20, ItemHeight() * 5 + 20});
  // After three clock steps the top is 3. With five items visible the last one is 3 + 4 = 7, so
  // the range from the anchor runs from 1 to 7.
  for (int i = 0; i < 3; ++i) {
    screen->Advance(60);
    Pump();
  }
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), 3);
  EXPECT_EQ(Selection(list), (Ints{1, 2, 3, 4, 5, 6, 7}));
  ReleaseAt(list, POINT{20, ItemHeight() * 5 + 20});
  EXPECT_EQ(GetCapture(), nullptr);
  // The whole drag, scrolling included, gives a single SELCHANGE, however many items it passed.
  EXPECT_EQ(Events(), (Strings{"SETFOCUS 7", "SELCHANGE 7"}));
  // No more scrolling once released.
  screen->Advance(500);
  Pump();
  // Half a second more on the clock leaves the top at 3, which shows that the release ended the
  // timed scrolling.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), 3);
}

TEST_F(ListBoxTest, OwnerDrawVariableMeasuresAtInsertAndDrawsWithStates) {
  // The heights come out as 12, 16 and 20, so item 2 starts at 12 + 16 = 28 and ends at 48.
  measure = [](int item) { return 12 + 4 * item; };
  // The list is created empty and filled afterwards, because List clears the events of items
  // passed to it.
  HWND list = List(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY, 10, 10, 150, 100);
  for (const char* text : {"a", "b", "c"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  // Painting waits for an update, so no DRAW events are mixed in with the measuring yet.
  EXPECT_EQ(Events(), (Strings{"MEASURE 0", "MEASURE 1", "MEASURE 2"}));
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 2), 20);
  RECT r;
  SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r, (RECT{0, 28, 150, 48}));
  ClearEvents();
  // UpdateWindow makes the list paint at once, without pumping messages.
  UpdateWindow(list);
  EXPECT_EQ(Events(), (Strings{"DRAW 0 ENTIRE -", "DRAW 1 ENTIRE -", "DRAW 2 ENTIRE -"}));
  ClearEvents();
  // A focus change is drawn directly, with no UpdateWindow needed, and before the frame is
  // notified.
  SetFocus(list);
  EXPECT_EQ(Events(), (Strings{"DRAW 0 FOCUS FOCUS", "SETFOCUS 7"}));
  ClearEvents();
  ClickItem(list, 2);
  // The new item is drawn first with both states in one request. Item 0 had just the focus, so its
  // redraw is a FOCUS action.
  EXPECT_EQ(Events(), (Strings{"DRAW 2 SELECT SELECTED|FOCUS", "DRAW 0 FOCUS -", "SELCHANGE 7"}));
  ClearEvents();
  Key(VK_UP);
  // Item 2 was both selected and focused; it loses both in one SELECT draw, with no separate FOCUS
  // draw.
  EXPECT_EQ(Events(), (Strings{"DRAW 1 SELECT SELECTED|FOCUS", "DRAW 2 SELECT -", "SELCHANGE 7"}));
  ClearEvents();
  SendMessage(list, LB_RESETCONTENT);
  UpdateWindow(list);
  // The list still has the focus, so even without items it asks for a focus rectangle, with item
  // -1.
  EXPECT_EQ(Events(), (Strings{"DRAW -1 FOCUS FOCUS"}));
}

TEST_F(ListBoxTest, OwnerDrawFixedAsksItsHeightOnceAtCreation) {
  // The function has to be set before List, as a fixed height is asked for during creation. List
  // clears that event, so the empty record below shows that the inserts do not ask again.
  measure = [](int) { return 18; };
  HWND list = List(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 10, 10, 150, 100);
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("y"));
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0), 18);
  // The height belongs to the list and not to an item, so an index without an item answers 18 as
  // well.
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 5), 18);
  // A y of 20 lies in the second item, which covers 18 to 35; the high word is 0 because the point
  // is on an item.
  EXPECT_EQ(SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 20)), 1);
}

TEST_F(ListBoxTest, NoDataListsHoldOnlyACountAndDrawTheVisibleItems) {
  measure = [](int) { return 10; };
  HWND list = List(LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL, 10, 10, 150, 45);
  EXPECT_EQ(SendMessage(list, LB_SETCOUNT, 100000), LB_OKAY);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT), 100000);
  char buf[16];
  EXPECT_EQ(SendMessage(list, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(buf)), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 5), 0);
  // LB_SETSEL takes the flag in wParam and the index in lParam.
  SendMessage(list, LB_SETSEL, 1, 99999);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT), 1);
  // The list is 45 pixels high with items of 10, so four whole items fit and the highest top index
  // is 100000 - 4 = 99996.
  SendMessage(list, LB_SETTOPINDEX, 99999);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), 99996);  // four whole items and a part
  ClearEvents();
  UpdateWindow(list);
  // Just the four items in view are drawn out of 100000.
  EXPECT_EQ(Events(), (Strings{"DRAW 99996 ENTIRE -", "DRAW 99997 ENTIRE -", "DRAW 99998 ENTIRE -",
                               "DRAW 99999 ENTIRE SELECTED"}));
  // Shrinking drops the selection beyond the new end.
  EXPECT_EQ(SendMessage(list, LB_SETCOUNT, 3), LB_OKAY);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT), 0);
  // Three items fit in the view, so the old top index of 99996 falls back to 0.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), 0);
  // LB_SETCOUNT is refused by a list without LBS_NODATA.
  HWND plain = List(0, 200, 10, 100, 50);
  EXPECT_EQ(SendMessage(plain, LB_SETCOUNT, 10), LB_ERR);
}

TEST_F(ListBoxTest, TopIndexIsClampedSoTheLastPageStaysFull) {
  struct Case {
    const char* name;
    DWORD style;
    int count;
    int request;
    LRESULT answer;
    int top;
  };
  // Five items fit in a page, so with 20 items the top goes no further than 20 - 5 = 15. With
  // columns of 60 in a width of 180 three columns show: 23 items fill five columns of 5, the first
  // one shown can be at most column 2, and its first item is 10. A request for 7 goes down to 5,
  // the start of its column.
  const Case cases[] = {
      {"fixed middle", 0, 20, 7, LB_OKAY, 7},
      {"fixed near end", 0, 20, 18, LB_OKAY, 15},
      {"fixed past end", 0, 20, 20, LB_ERR, 0},
      {"fixed negative", 0, 20, -1, LB_ERR, 0},
      {"fewer than a page", 0, 3, 2, LB_OKAY, 0},
      {"columns round down", LBS_MULTICOLUMN, 23, 7, LB_OKAY, 5},
      {"columns keep last columns shown", LBS_MULTICOLUMN, 23, 22, LB_OKAY, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND list = List(c.style, 10, 10, 180, ItemHeight() * 5, Numbers(c.count));
    // The width is sent to every case; the expected tops of the single column lists do not depend
    // on it.
    SendMessage(list, LB_SETCOLUMNWIDTH, 60);
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(c.request)), c.answer);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), c.top);
    DestroyWindow(list);
  }
  // Variable heights: the last items that fit in 35 pixels are 3 and 4.
  static const int heights[] = {10, 20, 30, 10, 10};
  // measure is a plain function pointer, so the lambda cannot capture, and the heights have to be
  // static. Items 4 and 3 take 20 of the 35 pixels; item 2 would bring that to 50, so the top
  // stops at 3.
  measure = [](int item) { return heights[item]; };
  HWND list = List(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 10, 10, 100, 35, Numbers(5));
  SendMessage(list, LB_SETTOPINDEX, 4);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), 3);
}

TEST_F(ListBoxTest, SortedListsInsertInTheLocaleOrderIgnoringCase) {
  HWND list = List(LBS_SORT, 10, 10, 150, 100);
  Ints positions;
  for (const char* text : {"pear", "Apple", "banana", "apple", "елка", "ёж", "Жук"})
    positions.push_back(static_cast<int>(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))));
  // Each position is the one at the time of insertion: "apple" goes behind its equal "Apple" at 1.
  // Cyrillic follows Latin, and "ёж" goes before "елка" because ё sorts with е and ж precedes л.
  EXPECT_EQ(positions, (Ints{0, 0, 1, 1, 4, 4, 6}));
  EXPECT_EQ(Texts(list), (Strings{"Apple", "apple", "banana", "pear", "ёж", "елка", "Жук"}));
  // Inserting at a place ignores the order; -1 appends.
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("zebra")), 1);
  // The list holds eight items by now, so the appended one gets index 8.
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("aa")), 8);
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 20, reinterpret_cast<LPARAM>("x")), LB_ERR);
  HWND plain = List(0, 200, 10, 150, 100, {"b", "a"});
  EXPECT_EQ(Texts(plain), (Strings{"b", "a"}));
}

TEST_F(ListBoxTest, FindingByPrefixOrWholeTextWrapsAround) {
  HWND list = List(0, 10, 10, 150, 100, {"Alpha", "beta", "Bet", "gamma", "Альфа"});
  // The start index is the item before the first one examined, so -1 begins at item 0.
  auto find = [&](UINT msg, int start, const char* text) {
    return SendMessage(list, msg, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
  };
  EXPECT_EQ(find(LB_FINDSTRING, -1, "be"), 1);
  // The search begins after item 1, so it finds "Bet" at 2 and not "beta" again.
  EXPECT_EQ(find(LB_FINDSTRING, 1, "BE"), 2);
  EXPECT_EQ(find(LB_FINDSTRING, 2, "be"), 1);  // wraps
  EXPECT_EQ(find(LB_FINDSTRING, -1, "аль"), 4);
  EXPECT_EQ(find(LB_FINDSTRING, -1, "x"), LB_ERR);
  EXPECT_EQ(find(LB_FINDSTRINGEXACT, -1, "BET"), 2);
  // "Be" begins two items but is the whole text of none.
  EXPECT_EQ(find(LB_FINDSTRINGEXACT, -1, "Be"), LB_ERR);
  // LB_SELECTSTRING matches by prefix like LB_FINDSTRING and also moves the selection, checked on
  // the next line.
  EXPECT_EQ(find(LB_SELECTSTRING, -1, "g"), 3);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL), 3);
}

TEST_F(ListBoxTest, TypingAFirstLetterCyclesThroughTheItemsStartingWithIt) {
  HWND list = List(0, 10, 10, 150, 100, {"apple", "Banana", "blueberry", "cherry", "Bread", "банан"});
  SetFocus(list);
  Ints seen;
  for (int i = 0; i < 4; ++i) {
    Type("b");
    seen.push_back(static_cast<int>(SendMessage(list, LB_GETCURSEL)));
  }
  // Each "b" continues after the current selection: Banana, blueberry, Bread, then round to
  // Banana. The Cyrillic "банан" does not match the Latin letter.
  EXPECT_EQ(seen, (Ints{1, 2, 4, 1}));
  // A letter that no item starts with leaves the selection where it was.
  Type("z");
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL), 1);
  SetKeyboardLayout(KeyboardLayout::Russian);
  Type("б");
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL), 5);
}

TEST_F(ListBoxTest, MultiColumnItemsFlowDownColumns) {
  int h = ItemHeight();
  // Three rows fit in a column, so item 4 is the second in column 1, at x 60 and y h.
  HWND list = List(LBS_MULTICOLUMN, 10, 10, 180, h * 3, Numbers(14));
  SendMessage(list, LB_SETCOLUMNWIDTH, 60);
  RECT r;
  SendMessage(list, LB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r, (RECT{60, h, 120, 2 * h}));
  EXPECT_EQ(SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(65, h + 1)), 4);
  // Item 3 starts column 1, so the view shifts by 60: item 4 moves to x 0 and item 0 to -60,
  // outside the view but still with a rectangle.
  SendMessage(list, LB_SETTOPINDEX, 3);
  SendMessage(list, LB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r, (RECT{0, h, 60, 2 * h}));
  SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r, (RECT{-60, 0, 0, h}));
  // Right moves a column; past the last column it stops on the last item.
  SendMessage(list, LB_SETCURSEL, 10);
  SetFocus(list);
  Key(VK_RIGHT);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL), 13);
  Key(VK_LEFT);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL), 10);
  // Going to 13 in column 4 brought columns 2 to 4 into view, which start at item 6. Item 10 is in
  // column 3, already visible, so going back does not scroll.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), 6);
}

// The low word of the answer is the nearest item and the high word is 1 when the point is off the
// items: below the last of three items gives 2, above the first gives 0.
TEST_F(ListBoxTest, ItemFromPointTellsPointsOffTheItems) {
  int h = ItemHeight();
  HWND list = List(0, 10, 10, 150, h * 5, Numbers(3));
  EXPECT_EQ(SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, h + 1)), 1);
  EXPECT_EQ(SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, h * 4)), MAKELPARAM(2, 1));
  // The -3 is packed into 16 bits and must be read back as signed; taken as unsigned it would be
  // far below the items.
  EXPECT_EQ(SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, -3)), MAKELPARAM(0, 1));
}

TEST_F(ListBoxTest, BadIndexesAnswerErr) {
  HWND list = List(0, 10, 10, 150, 100, {"a", "b"});
  HWND multi = List(LBS_EXTENDEDSEL, 200, 10, 150, 100, {"a", "b"});
  char buf[16];
  RECT r;
  struct Case {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };
  // The rows cover indexes past the end, multiple selection messages sent to a single selection
  // list, and single selection messages sent to an extended one.
  const Case cases[] = {
      {list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(buf)},
      {list, LB_GETTEXTLEN, static_cast<WPARAM>(-1), 0},
      {list, LB_DELETESTRING, 2, 0},
      {list, LB_GETITEMDATA, 5, 0},
      {list, LB_SETITEMDATA, 5, 1},
      {list, LB_SETCURSEL, 2, 0},
      {list, LB_GETSEL, 9, 0},
      {list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r)},
      {list, LB_SETCARETINDEX, 2, 0},
      {list, LB_SETANCHORINDEX, 2, 0},
      {list, LB_SETTOPINDEX, 2, 0},
      {list, LB_SETSEL, 1, 0},
      {list, LB_GETSELCOUNT, 0, 0},
      {list, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(buf)},
      {list, LB_SELITEMRANGE, 1, MAKELPARAM(0, 1)},
      {list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0},  // no selection left: answers LB_ERR too
      {multi, LB_SETCURSEL, 0, 0},
      {multi, LB_SETSEL, 1, 2},
      {multi, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("a")},
  };
  for (const Case& c : cases) {
    // The message number is the trace, since the rows have no names.
    SCOPED_TRACE(std::to_string(c.msg));
    EXPECT_EQ(SendMessage(c.hwnd, c.msg, c.wParam, c.lParam), LB_ERR);
  }
  // The rows share one list, so the final count confirms that the refused delete removed nothing.
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT), 2);
}

TEST_F(ListBoxTest, MultipleSelectionMessages) {
  HWND list = List(LBS_EXTENDEDSEL, 10, 10, 150, 100, Numbers(8));
  // The range is packed with the first item in the low word and the last in the high word, both
  // included: 2, 3 and 4.
  SendMessage(list, LB_SELITEMRANGE, 1, MAKELPARAM(2, 4));
  SendMessage(list, LB_SELITEMRANGEEX, 7, 6);  // backwards: deselects
  // With the lower index first the message selects, so 6 and 7 join; removing 3 next leaves 2, 4,
  // 6 and 7.
  SendMessage(list, LB_SELITEMRANGEEX, 6, 7);
  SendMessage(list, LB_SETSEL, 0, 3);
  int items[8] = {};
  EXPECT_EQ(SendMessage(list, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items)), 4);
  EXPECT_EQ((Ints{items, items + 4}), (Ints{2, 4, 6, 7}));
  // The first argument is the room in the buffer, and the answer is the number copied, not the
  // number selected.
  EXPECT_EQ(SendMessage(list, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(items)), 2);
  // An index of -1 applies to the whole list.
  SendMessage(list, LB_SETSEL, 1, static_cast<LPARAM>(-1));
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT), 8);
  // Deleting shifts the selection, caret and anchor.
  SendMessage(list, LB_SETSEL, 0, static_cast<LPARAM>(-1));
  // Selecting item 5 also puts the caret and anchor there, so deleting item 1 must move all three
  // to 4.
  SendMessage(list, LB_SETSEL, 1, 5);
  SendMessage(list, LB_DELETESTRING, 1);
  EXPECT_EQ(Selection(list), (Ints{4}));
  EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX), 4);
  EXPECT_EQ(SendMessage(list, LB_GETANCHORINDEX), 4);
}

TEST_F(ListBoxTest, ItemDataAndTextLengths) {
  HWND list = List(0, 10, 10, 150, 100, {"один", "two"});
  // The length is in bytes of UTF-8, not letters: four Cyrillic letters of two bytes each.
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 0), 8);
  SendMessage(list, LB_SETITEMDATA, 1, 1234);
  // The data moves along with its item, from index 1 to 2.
  SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zero"));
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2), 1234);
  // Owner-drawn lists without strings keep the value given as the item.
  HWND owner = List(LBS_OWNERDRAWFIXED, 200, 10, 150, 100);
  // Without LBS_HASSTRINGS the lParam is not read as text but stored as the item's data; searching
  // compares that value and LB_GETTEXT copies it out.
  SendMessage(owner, LB_ADDSTRING, 0, 77);
  EXPECT_EQ(SendMessage(owner, LB_GETITEMDATA, 0), 77);
  EXPECT_EQ(SendMessage(owner, LB_FINDSTRING, static_cast<WPARAM>(-1), 77), 0);
  LPARAM value = 0;
  EXPECT_EQ(SendMessage(owner, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(&value)), static_cast<LRESULT>(sizeof value));
  EXPECT_EQ(value, 77);
}

TEST_F(ListBoxTest, IntegralHeightKeepsWholeItems) {
  int h = ItemHeight();
  RECT client;
  // DWORD{0} gives both elements of the braced list the same type, which the loop needs to deduce
  // one.
  for (DWORD style : {DWORD{0}, LBS_NOINTEGRALHEIGHT}) {
    // The list is created directly, because List adds LBS_NOINTEGRALHEIGHT to every style.
    HWND list = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | style, 10, 10, 150, 50, frame, 7);
    UseFont(list);
    // The resize comes after the font, so the fitting uses h. The five extra pixels make up no
    // whole item and are cut off unless the style turns fitting off.
    MoveWindow(list, 10, 10, 150, h * 4 + 5, true);
    GetClientRect(list, &client);
    EXPECT_EQ(client.Height(), style ? h * 4 + 5 : h * 4);
    DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, WheelScrollsBySystemLines) {
  HWND list = List(0, 10, 10, 150, ItemHeight() * 5, Numbers(30));
  SetFocus(list);
  POINT p = ItemPoint(list, 1);
  // The wheel input takes screen coordinates, while ItemPoint gives client ones.
  ClientToScreen(list, &p);
  screen->Wheel(p.X, p.Y, -WHEEL_DELTA);
  Pump();
  // One notch towards the user scrolls three lines.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), 3);
  // Half notches must add up: the two together count as one notch and take the top from 3 back to
  // 0.
  screen->Wheel(p.X, p.Y, WHEEL_DELTA / 2);
  Pump();
  screen->Wheel(p.X, p.Y, WHEEL_DELTA / 2);
  Pump();
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), 0);
}

TEST_F(ListBoxTest, MadeTopLevelItStillNotifiesAndDrawsThroughItsOwner) {
  measure = [](int) { return 16; };
  HWND list = List(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY, 10, 10, 150, 80, {"a", "b", "c"});
  SetParent(list, nullptr);
  SetWindowPos(list, HWND_TOPMOST, 300, 200, 150, 80, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Shown as focused without taking the focus, as a drop-down list does.
  SendMessage(list, WM_SETFOCUS, 0, 0);
  // The focus is noted after the direct WM_SETFOCUS, which changes how the list draws itself but
  // not which window has the focus.
  HWND focus = GetFocus();
  // Pending painting is done before the events are cleared, so the record below holds just the
  // effects of the click.
  UpdateWindow(list);
  ClearEvents();
  ClickItem(list, 1);
  EXPECT_EQ(GetFocus(), focus);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL), 1);
  // The frame still gets the requests although it is no longer the parent. There is no SETFOCUS
  // event, since the click did not move the focus.
  EXPECT_EQ(Events(), (Strings{"DRAW 1 SELECT SELECTED|FOCUS", "DRAW 0 FOCUS -", "SELCHANGE 7"}));
}

TEST_F(ListBoxTest, TabStopsAreInDialogUnits) {
  HWND list = List(LBS_USETABSTOPS, 10, 10, 200, 60, {"a\tb"});
  int stops[] = {40};
  // The answer tells whether the stops were accepted: 1 with LBS_USETABSTOPS, 0 for the list
  // without it.
  EXPECT_EQ(SendMessage(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)), 1);
  HWND plain = List(0, 220, 10, 200, 60, {"a\tb"});
  EXPECT_EQ(SendMessage(plain, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)), 0);
}

TEST_F(ListBoxTest, TheVerticalBarShowsWhenItemsOverflowAndScrollsByItems) {
  int h = ItemHeight();
  HWND list = List(WS_VSCROLL, 10, 10, 150, h * 5, Numbers(3));
  RECT client;
  GetClientRect(list, &client);
  // Three items fit in five rows, so WS_VSCROLL alone takes no width yet.
  EXPECT_EQ(client.Width(), 150);
  for (const std::string& text : Numbers(10)) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  GetClientRect(list, &client);
  EXPECT_EQ(client.Width(), 150 - GetSystemMetrics(SM_CXVSCROLL));
  SCROLLINFO si;
  // The size and mask must be set before the call, as they tell it which fields to fill.
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
  // Three and ten items make 13, so the range ends at 12; with a page of 5 the highest top index
  // is 13 - 5 = 8.
  EXPECT_EQ(si.nMax, 12);
  EXPECT_EQ(si.nPage, 5u);
  struct Step {
    int code;
    int thumb;
    int top;
  };
  // The steps run on the same list, each from the top the previous one left: a page moves by five
  // (1 to 6, later 8 to 3), and a line down at 8 stays there.
  const Step steps[] = {{SB_LINEDOWN, 0, 1}, {SB_PAGEDOWN, 0, 6}, {SB_LINEUP, 0, 5},   {SB_THUMBTRACK, 3, 3},
                        {SB_BOTTOM, 0, 8},   {SB_LINEDOWN, 0, 8}, {SB_PAGEUP, 0, 3},  {SB_TOP, 0, 0}};
  for (const Step& step : steps) {
    SendMessage(list, WM_VSCROLL, MAKEWPARAM(step.code, step.thumb));
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), step.top) << step.code;
    // The bar's position must agree with the top index after every step.
    EXPECT_EQ(GetScrollPos(list, SB_VERT), step.top) << step.code;
  }
  SendMessage(list, LB_RESETCONTENT);
  GetClientRect(list, &client);
  EXPECT_EQ(client.Width(), 150);
}

TEST_F(ListBoxTest, TheHorizontalExtentScrollsByPixels) {
  HWND list = List(WS_HSCROLL, 10, 10, 150, 100, {"A rather long item that does not fit"});
  SendMessage(list, LB_SETHORIZONTALEXTENT, 400);
  EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT), 400);
  RECT client, item;
  GetClientRect(list, &client);
  // The extent of 400 is wider than the client's 150, so the bar appears and takes its height from
  // the client area.
  EXPECT_EQ(client.Height(), 100 - GetSystemMetrics(SM_CYHSCROLL));
  // A line is one pixel here, so the item runs from -1 to 400 - 1 = 399.
  SendMessage(list, WM_HSCROLL, SB_LINERIGHT);
  SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.Left, -1);
  EXPECT_EQ(item.Right, 399);
  SendMessage(list, WM_HSCROLL, SB_RIGHT);
  // The furthest position shows the end of the extent at the right edge: 400 - 150 = 250.
  EXPECT_EQ(GetScrollPos(list, SB_HORZ), 250);
  SendMessage(list, LB_SETHORIZONTALEXTENT, 0);
  GetClientRect(list, &client);
  EXPECT_EQ(client.Height(), 100);
  SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  // Without an extent the scroll position returns to 0 as well, or the item would stay shifted
  // with no bar to bring it back.
  EXPECT_EQ(item.Left, 0);
}

TEST_F(ListBoxTest, MultiColumnListsScrollSidewaysByColumns) {
  int h = ItemHeight();
  // The bar's height is added so that exactly three rows remain below each other once it is shown.
  HWND list = List(LBS_MULTICOLUMN | WS_HSCROLL, 10, 10, 180, h * 3 + GetSystemMetrics(SM_CYHSCROLL), Numbers(14));
  SendMessage(list, LB_SETCOLUMNWIDTH, 60);
  SCROLLINFO si;
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(list, SB_HORZ, &si));
  // The bar counts columns: 14 items in threes make five, 0 to 4, and three of them fit in 180
  // pixels.
  EXPECT_EQ(si.nMax, 4);
  EXPECT_EQ(si.nPage, 3u);
  SendMessage(list, WM_HSCROLL, SB_LINERIGHT);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), 3);
  // A full page would go past the end, so it stops at column 5 - 3 = 2, whose first item is 6.
  SendMessage(list, WM_HSCROLL, SB_PAGERIGHT);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), 6);
  SendMessage(list, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1));
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX), 3);
  EXPECT_EQ(GetScrollPos(list, SB_HORZ), 1);
}

// The pictures are written for looking at; apart from the writing itself nothing in them is
// checked.
TEST_F(ListBoxTest, Pictures) {
  int h = ItemHeight();
  HWND plain = List(LBS_NOTIFY | WS_BORDER | WS_VSCROLL, 10, 10, 160, h * 8 + 2, Numbers(20));
  SendMessage(plain, LB_SETCURSEL, 3);
  SetFocus(plain);
  Key(VK_DOWN);
  Shot(RECT{0, 0, 200, h * 8 + 40}, "listbox_plain");

  // measure is replaced before the next list is created, because its items are measured as they
  // are inserted: 16, 22, 28 and again.
  measure = [](int item) { return 16 + 6 * (item % 3); };
  HWND drawn = List(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | WS_BORDER, 200, 10, 180, 140, Numbers(6));
  SendMessage(drawn, LB_SETCURSEL, 2);
  SetFocus(drawn);
  Shot(RECT{190, 0, 400, 170}, "listbox_ownerdraw");

  HWND columns = List(LBS_MULTICOLUMN | LBS_EXTENDEDSEL | WS_BORDER | WS_HSCROLL, 10, 200, 250, h * 4 + 2,
                      Numbers(14));
  SendMessage(columns, LB_SETCOLUMNWIDTH, 80);
  // Items 3 to 6 are selected by message, so the picture shows a multiple selection without any
  // mouse input.
  SendMessage(columns, LB_SELITEMRANGE, 1, MAKELPARAM(3, 6));
  SetFocus(columns);
  Shot(RECT{0, 190, 300, 210 + h * 4 + 30}, "listbox_columns");
}

}  // namespace
}  // namespace platform::testing
