// Menu items without tracking: both record sizes of MENUITEMINFO, captions,
// states, check and radio marks, default items, deleting and removing, bad
// handles, and the system menu of frames in each window state.
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/menu.h"
#include "platform/user/tests/test_support.h"
#include "platform/user/ui_text.h"

namespace platform::testing {
namespace {

// The ID, state and default-item queries give this value, with all bits set, when they find
// nothing. Compare the whole value before masking a flag out of a result, because a test with &
// would find every flag set.
constexpr UINT kNone = 0xFFFFFFFF;

// Each test gets its own fixture object. Menus from Popup are destroyed in TearDown, while a
// submenu made directly with CreatePopupMenu belongs to the menu it is attached to and goes with
// that one.
class MenuItemTest : public WindowTest {
 protected:
  void TearDown() override {
    for (HMENU m : made) DestroyMenu(m);
    WindowTest::TearDown();
  }
  HMENU Popup() {
    HMENU m = CreatePopupMenu();
    made.push_back(m);
    return m;
  }
  // GetMenuString returns the length in bytes without the terminator, and the string is built from
  // that count. The buffer takes captions of up to 255 bytes. An item that is not found gives 0
  // and so an empty string, just as a separator does.
  static std::string Caption(HMENU m, UINT item, UINT flags) {
    char buffer[256];
    int n = GetMenuString(m, item, buffer, sizeof buffer, flags);
    return std::string(buffer, static_cast<std::size_t>(n));
  }
  std::vector<HMENU> made;
};

TEST_F(MenuItemTest, InsertedItemsReadBackThroughBothRecordSizes) {
  HMENU m = Popup();
  // Not registered in made: once it is attached through hSubMenu below, it is destroyed along with
  // m.
  HMENU sub = CreatePopupMenu();
  // No bits are given because only the handle is compared, never the picture.
  HBITMAP mark = CreateBitmap(13, 13, 1, 1, nullptr);
  MENUITEMINFO in;
  in.cbSize = MENUITEMINFO_SIZE_OLD;
  // MIIM_TYPE is the older mask, which takes the type and the text together, so fType and
  // dwTypeData are both read from this one flag.
  in.fMask = MIIM_TYPE | MIIM_ID | MIIM_STATE | MIIM_DATA;
  // MFT_STRING is zero, which is why only MFT_RADIOCHECK is expected when the type is read back by
  // command below.
  in.fType = MFT_STRING | MFT_RADIOCHECK;
  in.fState = MFS_CHECKED | MFS_DEFAULT;
  in.wID = 7;
  in.dwItemData = 0x1234;
  in.dwTypeData = const_cast<char*>("&Печать\tCtrl+P");
  ASSERT_TRUE(InsertMenuItem(m, 0, true, &in));
  MENUITEMINFO second;
  // The newer masks name text, type and bitmap separately, so this item can have a caption and a
  // bitmap at once. cbSize is left as the record starts out, and hbmpUnchecked is not filled in
  // either, which is checked at the end.
  second.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU | MIIM_BITMAP | MIIM_CHECKMARKS;
  second.wID = 8;
  second.hSubMenu = sub;
  second.hbmpItem = HBMMENU_POPUP_CLOSE;
  second.hbmpChecked = mark;
  second.dwTypeData = const_cast<char*>("Sub");
  ASSERT_TRUE(InsertMenuItem(m, 0, true, &second));  // before the first

  struct Case {
    UINT size;
    UINT position;
    UINT wantId;
    const char* wantText;
    HBITMAP wantItemBitmap;  // the older record has no such field: it stays as it was
  };
  // A marker that is no real bitmap. It is put into hbmpItem before each read, so a call with the
  // older size that wrote beyond its own fields would be noticed.
  HBITMAP untouched = reinterpret_cast<HBITMAP>(std::uintptr_t{0x55});
  // The second insertion pushed command 7 to position 1. Its full-size row expects null, not the
  // marker: that item has no bitmap, and the newer record must say so by overwriting the field.
  const Case cases[] = {
      {MENUITEMINFO_SIZE, 1, 7, "&Печать\tCtrl+P", nullptr},
      {MENUITEMINFO_SIZE_OLD, 1, 7, "&Печать\tCtrl+P", untouched},
      {MENUITEMINFO_SIZE, 0, 8, "Sub", HBMMENU_POPUP_CLOSE},
      {MENUITEMINFO_SIZE_OLD, 0, 8, "Sub", untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " at " + std::to_string(c.position));
    char text[64] = "";
    MENUITEMINFO out;
    out.cbSize = c.size;
    out.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_DATA | MIIM_BITMAP;
    out.dwTypeData = text;
    // cch goes in as the size of the buffer and comes back as the length without the terminator,
    // so it has to be set again before each read. For "Sub" it goes in as 64 and returns as 3; the
    // Russian caption returns 20, since each of its six letters takes two bytes.
    out.cch = sizeof text;
    out.hbmpItem = untouched;
    ASSERT_TRUE(GetMenuItemInfo(m, c.position, true, &out));
    EXPECT_EQ(out.wID, c.wantId);
    EXPECT_STREQ(text, c.wantText);
    EXPECT_EQ(out.cch, std::string(c.wantText).size());
    EXPECT_EQ(out.hbmpItem, c.wantItemBitmap);
  }
  MENUITEMINFO out;
  out.fMask = MIIM_STATE | MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU | MIIM_CHECKMARKS;
  // Looked up by command this time, so the result does not depend on the order of insertion.
  ASSERT_TRUE(GetMenuItemInfo(m, 7, false, &out));
  EXPECT_EQ(out.fState, MFS_CHECKED | MFS_DEFAULT);
  EXPECT_EQ(out.fType, MFT_RADIOCHECK);
  EXPECT_EQ(out.dwItemData, 0x1234u);
  ASSERT_TRUE(GetMenuItemInfo(m, 8, false, &out));
  EXPECT_EQ(out.hSubMenu, sub);
  EXPECT_EQ(out.hbmpChecked, mark);
  EXPECT_EQ(out.hbmpUnchecked, nullptr);
  // The test still owns the bitmap and deletes it after the last comparison; the menu itself lives
  // until TearDown.
  DeleteObject(mark);
}

// Reading, changing and inserting must agree on which records they accept, so each row goes
// through all three calls.
TEST_F(MenuItemTest, OnlyTheTwoRecordSizesAndConsistentMasksAreTaken) {
  HMENU m = Popup();
  ASSERT_TRUE(AppendMenu(m, MF_STRING, 1, "One"));
  struct Case {
    UINT size;
    UINT mask;
    bool ok;
  };
  // The last two rows have a good size but mix MIIM_TYPE with a flag of the newer form, which
  // would describe the same property twice.
  const Case cases[] = {
      {48, MIIM_ID, true},  {44, MIIM_ID, true},  {40, MIIM_ID, false}, {52, MIIM_ID, false},
      {0, MIIM_ID, false},  {48, MIIM_TYPE | MIIM_STRING, false},      {48, MIIM_TYPE | MIIM_BITMAP, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " mask " + std::to_string(c.mask));
    MENUITEMINFO info;
    info.cbSize = c.size;
    info.fMask = c.mask;
    info.wID = 5;
    // The order matters: a successful read replaces the 5 in wID with the item's own command, 1.
    // The change then stores 1 again, and the insertion adds another item with command 1, so
    // duplicate commands are accepted. Position 0 stays valid for the following rows.
    EXPECT_EQ(GetMenuItemInfo(m, 0, true, &info), c.ok);
    EXPECT_EQ(SetMenuItemInfo(m, 0, true, &info), c.ok);
    EXPECT_EQ(InsertMenuItem(m, 0, true, &info), c.ok);
  }
  EXPECT_FALSE(GetMenuItemInfo(m, 0, true, nullptr));
  // A flag of a bitmap item is no type of the newer form.
  MENUITEMINFO bad;
  bad.fMask = MIIM_FTYPE;
  bad.fType = MFT_BITMAP;
  EXPECT_FALSE(SetMenuItemInfo(m, 0, true, &bad));
}

TEST_F(MenuItemTest, CaptionsAreCopiedWholeCharactersAtATime) {
  HMENU m = Popup();
  AppendMenu(m, MF_STRING, 1, "&Да");  // '&', then two bytes for each letter
  AppendMenu(m, MF_SEPARATOR, 0, nullptr);
  // Without a buffer the call gives the full length: one byte for '&' and two for each of two
  // letters, 5 in all.
  EXPECT_EQ(GetMenuString(m, 1, nullptr, 0, MF_BYCOMMAND), 5);
  char small[5];
  // One of the five bytes is kept for the terminator. "&Д" takes three of the other four, and the
  // next letter needs two, so the copy stops early instead of splitting it.
  EXPECT_EQ(GetMenuString(m, 1, small, 5, MF_BYCOMMAND), 3);  // "&Д": "а" would not fit
  EXPECT_STREQ(small, "&Д");
  EXPECT_EQ(Caption(m, 0, MF_BYPOSITION), "&Да");
  EXPECT_EQ(Caption(m, 1, MF_BYPOSITION), "");
  // A missing command gives 0, the same as an empty caption, so the length alone cannot tell the
  // two apart.
  EXPECT_EQ(GetMenuString(m, 9, small, 5, MF_BYCOMMAND), 0);

  MENUITEMINFO info;
  info.fMask = MIIM_STRING;
  // Two bytes are left beside the terminator. '&' takes one, and the two-byte letter no longer
  // fits.
  char two[3];
  info.dwTypeData = two;
  info.cch = sizeof two;
  ASSERT_TRUE(GetMenuItemInfo(m, 0, true, &info));
  EXPECT_STREQ(two, "&");
  EXPECT_EQ(info.cch, 1u);
  // A null text pointer asks for the length only. cch still holds 1 from the call before, yet 5
  // comes back, so the incoming size does not limit the answer.
  info.dwTypeData = nullptr;
  ASSERT_TRUE(GetMenuItemInfo(m, 0, true, &info));
  EXPECT_EQ(info.cch, 5u);
}

TEST_F(MenuItemTest, StatesChecksAndRadioGroups) {
  HMENU m = Popup();
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 31, "Inner");
  AppendMenu(sub, MF_STRING, 32, "Inner 2");
  AppendMenu(m, MF_STRING, 10, "A");
  AppendMenu(m, MF_STRING | MF_GRAYED, 11, "B");
  AppendMenu(m, MF_STRING | MF_CHECKED, 12, "C");
  // With MF_POPUP the command argument carries the submenu's handle, hence the cast.
  AppendMenu(m, MF_POPUP, reinterpret_cast<std::uintptr_t>(sub), "Sub");
  AppendMenu(m, MF_SEPARATOR, 0, nullptr);

  EXPECT_EQ(GetMenuItemCount(m), 5);
  EXPECT_EQ(GetMenuItemID(m, 0), 10u);
  EXPECT_EQ(GetMenuItemID(m, 3), kNone);  // a submenu has no command
  EXPECT_EQ(GetMenuItemID(m, 5), kNone);
  EXPECT_EQ(GetSubMenu(m, 3), sub);
  EXPECT_EQ(GetSubMenu(m, 0), nullptr);
  EXPECT_EQ(GetMenuState(m, 11, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(GetMenuState(m, 12, MF_BYCOMMAND), MF_CHECKED);
  // For a submenu the second byte of the state is its number of items, here 2, and the flags stay
  // in the low byte.
  EXPECT_EQ(GetMenuState(m, 3, MF_BYPOSITION), (2u << 8) | MF_POPUP);
  EXPECT_EQ(GetMenuState(m, 4, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(GetMenuState(m, 99, MF_BYCOMMAND), kNone);
  // Commands are found in submenus too.
  EXPECT_EQ(CheckMenuItem(m, 32, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(sub, 1, MF_BYPOSITION), MF_CHECKED);
  // CheckMenuItem returns the state from before the call, so the expected value is the old mark
  // and not the one being set.
  EXPECT_EQ(CheckMenuItem(m, 12, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(m, 99, MF_CHECKED), kNone);
  EXPECT_EQ(EnableMenuItem(m, 11, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  // Disabled without grayed is a state of its own: the next line expects MF_DISABLED alone.
  EXPECT_EQ(EnableMenuItem(m, 0, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
  EXPECT_EQ(GetMenuState(m, 10, MF_BYCOMMAND), MF_DISABLED);

  // The range is 10 to 12 and 11 gets the mark; the other items in the range lose theirs.
  ASSERT_TRUE(CheckMenuRadioItem(m, 10, 12, 11, MF_BYCOMMAND));
  MENUITEMINFO info;
  info.fMask = MIIM_STATE | MIIM_FTYPE;
  for (UINT id : {10u, 11u, 12u}) {
    ASSERT_TRUE(GetMenuItemInfo(m, id, false, &info));
    EXPECT_EQ((info.fState & MFS_CHECKED) != 0, id == 11) << id;
  }
  // info still holds the last item that the loop read, command 12, which must not have the radio
  // type.
  EXPECT_EQ(info.fType & MFT_RADIOCHECK, 0u);
  ASSERT_TRUE(GetMenuItemInfo(m, 11, false, &info));
  EXPECT_EQ(info.fType & MFT_RADIOCHECK, MFT_RADIOCHECK);
  EXPECT_TRUE(CheckMenuRadioItem(m, 0, 2, 2, MF_BYPOSITION));
  // The range ends at position 9 but the menu has five items, so the call fails as a whole.
  EXPECT_FALSE(CheckMenuRadioItem(m, 0, 9, 2, MF_BYPOSITION));
  EXPECT_FALSE(CheckMenuRadioItem(m, 10, 31, 10, MF_BYCOMMAND));  // not one menu
}

TEST_F(MenuItemTest, DefaultItemFollowsTheFlags) {
  HMENU m = Popup();
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 41, "X");
  AppendMenu(sub, MF_STRING, 42, "Y");
  // The submenu needs a default of its own, because GMDI_GOINTOPOPUPS looks for one inside it.
  SetMenuDefaultItem(sub, 42, false);
  AppendMenu(m, MF_STRING, 1, "One");
  AppendMenu(m, MF_STRING | MF_GRAYED, 2, "Two");
  AppendMenu(m, MF_POPUP, reinterpret_cast<std::uintptr_t>(sub), "Sub");
  EXPECT_EQ(GetMenuDefaultItem(m, false, 0), kNone);

  struct Case {
    UINT item;
    bool byPosition;
    bool set;
    bool wantByPosition;
    UINT flags;
    UINT want;
  };
  // The rows run in order on one menu, so each starts from the default the last one left. With
  // "Sub" as default, going into popups gives 42, or position 1 when asked by position. Setting
  // kNone succeeds and clears the default; the last two rows name items that do not exist, so
  // setting fails and there is still no default.
  const Case cases[] = {
      {1, false, true, false, 0, 1},
      {1, false, true, true, 0, 0},
      {1, true, true, false, 0, kNone},  // grayed: only with GMDI_USEDISABLED
      {1, true, true, false, GMDI_USEDISABLED, 2},
      {2, true, true, true, 0, 2},
      {2, true, true, false, GMDI_GOINTOPOPUPS, 42},
      {2, true, true, true, GMDI_GOINTOPOPUPS, 1},
      {kNone, false, true, false, 0, kNone},
      {7, false, false, false, 0, kNone},
      {3, true, false, false, 0, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + (c.byPosition ? " by position" : " by command"));
    EXPECT_EQ(SetMenuDefaultItem(m, c.item, c.byPosition), c.set);
    EXPECT_EQ(GetMenuDefaultItem(m, c.wantByPosition, c.flags), c.want);
  }
  // One default at a time.
  SetMenuDefaultItem(m, 1, false);
  // A grayed item can be made the default, and doing so takes the mark from command 1.
  SetMenuDefaultItem(m, 2, false);
  EXPECT_EQ(GetMenuState(m, 1, MF_BYCOMMAND) & MF_DEFAULT, 0u);
  EXPECT_EQ(GetMenuState(m, 2, MF_BYCOMMAND) & MF_DEFAULT, MF_DEFAULT);
}

TEST_F(MenuItemTest, DeletingDestroysTheSubmenuAndRemovingKeepsIt) {
  HMENU m = Popup();
  HMENU a = CreatePopupMenu();
  HMENU b = CreatePopupMenu();
  // RemoveMenu will only detach b, so the fixture has to destroy it. The other submenu is left out
  // because DeleteMenu destroys it.
  made.push_back(b);
  AppendMenu(m, MF_POPUP, reinterpret_cast<std::uintptr_t>(a), "A");
  AppendMenu(m, MF_POPUP, reinterpret_cast<std::uintptr_t>(b), "B");
  AppendMenu(m, MF_STRING, 5, "Five");
  ASSERT_TRUE(DeleteMenu(m, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(a));
  // Position 0 again: once "A" is gone, "B" has moved up.
  ASSERT_TRUE(RemoveMenu(m, 0, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(b));
  ASSERT_TRUE(DeleteMenu(m, 5, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(m), 0);
  // The menu is empty by now, so even the first position is out of range.
  EXPECT_FALSE(DeleteMenu(m, 0, MF_BYPOSITION));
  // A menu cannot hold itself.
  EXPECT_FALSE(AppendMenu(b, MF_POPUP, reinterpret_cast<std::uintptr_t>(b), "Loop"));
}

TEST_F(MenuItemTest, BadHandlesFail) {
  // Made without Popup, because the test destroys it itself and then uses the dead handle.
  HMENU m = CreatePopupMenu();
  ASSERT_TRUE(DestroyMenu(m));
  EXPECT_FALSE(IsMenu(m));
  EXPECT_FALSE(DestroyMenu(m));
  EXPECT_FALSE(AppendMenu(m, MF_STRING, 1, "x"));
  EXPECT_EQ(GetMenuItemCount(m), -1);
  EXPECT_EQ(GetMenuState(m, 0, MF_BYPOSITION), kNone);
  EXPECT_EQ(GetMenuDefaultItem(m, false, 0), kNone);
  MENUITEMINFO info;
  info.fMask = MIIM_ID;
  EXPECT_FALSE(GetMenuItemInfo(m, 0, true, &info));
  EXPECT_FALSE(InsertMenuItem(m, 0, true, &info));
  EXPECT_FALSE(SetMenuItemBitmaps(m, 0, MF_BYPOSITION, nullptr, nullptr));
  // Here the parent is live and only the submenu is dead; it must still be refused.
  EXPECT_FALSE(AppendMenu(Popup(), MF_POPUP, reinterpret_cast<std::uintptr_t>(m), "Gone"));
  HWND w = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100);
  // The window is valid, so the failure comes from the menu. The call has to return at once,
  // without entering a menu loop.
  EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 10, 10, 0, w), 0);
  // Width in the low word and height in the high word, in pixels.
  EXPECT_EQ(GetMenuCheckMarkDimensions(), MAKELPARAM(13, 13));
}

// The system menu of an overlapped frame, item by item.
struct SystemCase {
  const char* name;
  DWORD style;
  int show;
  std::vector<std::pair<UINT, UINT>> items;  // command, MF_GRAYED or MF_ENABLED
};

// Each case creates a window, puts it in its state and only then asks for the system menu, which
// is compared by position. A command of 0 in the table stands for the separator.
TEST_F(MenuItemTest, SystemMenuItemsFollowTheFrameStyleAndState) {
  // MF_ENABLED is zero, so masking a state with MF_GRAYED gives exactly one of these two values.
  const UINT on = MF_ENABLED, off = MF_GRAYED;
  // Taking away only the maximise box grays Maximize but keeps the item. The dialog has neither a
  // sizing frame nor boxes, and its menu shrinks to Move, the separator and Close.
  const SystemCase cases[] = {
      {"normal", WS_OVERLAPPEDWINDOW, SW_SHOWNORMAL,
       {{SC_RESTORE, off}, {SC_MOVE, on}, {SC_SIZE, on}, {SC_MINIMIZE, on}, {SC_MAXIMIZE, on}, {0, 0},
        {SC_CLOSE, on}}},
      {"maximised", WS_OVERLAPPEDWINDOW, SW_SHOWMAXIMIZED,
       {{SC_RESTORE, on}, {SC_MOVE, off}, {SC_SIZE, off}, {SC_MINIMIZE, on}, {SC_MAXIMIZE, off}, {0, 0},
        {SC_CLOSE, on}}},
      {"minimised", WS_OVERLAPPEDWINDOW, SW_SHOWMINIMIZED,
       {{SC_RESTORE, on}, {SC_MOVE, on}, {SC_SIZE, off}, {SC_MINIMIZE, off}, {SC_MAXIMIZE, on}, {0, 0},
        {SC_CLOSE, on}}},
      {"no maximise box", WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, SW_SHOWNORMAL,
       {{SC_RESTORE, off}, {SC_MOVE, on}, {SC_SIZE, on}, {SC_MINIMIZE, on}, {SC_MAXIMIZE, off}, {0, 0},
        {SC_CLOSE, on}}},
      {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, SW_SHOWNORMAL, {{SC_MOVE, on}, {0, 0}, {SC_CLOSE, on}}},
  };
  for (const SystemCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = Make(c.name, c.style | WS_VISIBLE, 50, 50, 300, 200);
    ShowWindow(w, c.show);
    HMENU menu = GetSystemMenu(w, false);
    ASSERT_TRUE(IsMenu(menu));
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(c.items.size()));
    for (std::size_t k = 0; k < c.items.size(); ++k) {
      UINT state = GetMenuState(menu, static_cast<UINT>(k), MF_BYPOSITION);
      if (c.items[k].first == 0) {
        EXPECT_EQ(state, MF_SEPARATOR) << k;
        continue;
      }
      EXPECT_EQ(GetMenuItemID(menu, static_cast<int>(k)), c.items[k].first) << k;
      EXPECT_EQ(state & MF_GRAYED, c.items[k].second) << k;
    }
    EXPECT_EQ(GetMenuDefaultItem(menu, false, 0), static_cast<UINT>(SC_CLOSE));
    EXPECT_EQ(Caption(menu, SC_CLOSE, MF_BYCOMMAND), "&Close\tAlt+F4");
    DestroyWindow(w);
  }
}

TEST_F(MenuItemTest, SystemMenuFollowsLaterStateChangesAndRevertsToAFreshCopy) {
  HWND w = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200);
  // A window without WS_SYSMENU has no system menu to give.
  EXPECT_EQ(GetSystemMenu(Make("plain", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10), false), nullptr);
  HMENU menu = GetSystemMenu(w, false);
  EXPECT_EQ(GetSystemMenu(w, false), menu);
  ShowWindow(w, SW_SHOWMAXIMIZED);
  GetSystemMenu(w, false);
  // This reads the handle obtained before the window was maximised: the change has to show in the
  // same menu, not in a new one.
  EXPECT_EQ(GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  MENUITEMINFO info;
  info.fMask = MIIM_BITMAP | MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfo(menu, SC_RESTORE, false, &info));
  EXPECT_EQ(info.hbmpItem, HBMMENU_POPUP_RESTORE);
  // A bitmap beside the caption does not alter the type, so the item still counts as a string.
  EXPECT_EQ(info.fType, MFT_STRING);
  ASSERT_TRUE(DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND));
  // Reverting returns null and destroys the changed menu, so its handle must not be used again.
  // The next request makes a new menu, in which the deleted Move is back.
  EXPECT_EQ(GetSystemMenu(w, true), nullptr);
  EXPECT_FALSE(IsMenu(menu));
  HMENU fresh = GetSystemMenu(w, false);
  EXPECT_NE(GetMenuState(fresh, SC_MOVE, MF_BYCOMMAND), kNone);
  DestroyWindow(w);
  EXPECT_FALSE(IsMenu(fresh));
}

TEST_F(MenuItemTest, AnMdiChildsSystemMenuClosesWithCtrlF4AndHasNext) {
  HWND frame = Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
  HWND child = CreateWindowEx(WS_EX_MDICHILD, "Recorder", "child", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                              10, 200, 150, frame);
  HMENU menu = GetSystemMenu(child, false);
  EXPECT_EQ(Caption(menu, SC_CLOSE, MF_BYCOMMAND), "&Close\tCtrl+F4");
  EXPECT_EQ(Caption(menu, SC_NEXTWINDOW, MF_BYCOMMAND), "Nex&t\tCtrl+F6");
  // Two more than the seven items of an ordinary overlapped frame.
  EXPECT_EQ(GetMenuItemCount(menu), 9);
}

TEST_F(MenuItemTest, SystemMenusSpeakTheChosenLanguage) {
  // The language is chosen before the windows exist and before their menus are first asked for.
  SetUiLanguage(UiLanguage::Russian);
  HWND frame = Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
  HWND child = CreateWindowEx(WS_EX_MDICHILD, "Recorder", "child", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                              10, 200, 150, frame);
  struct Case {
    HWND window;
    UINT command;
    const char* caption;
  };
  // Only the words are translated; the key names after the tab stay as they are. The command
  // number is printed on failure, as there is no trace for each row.
  for (const Case& c : {Case{frame, SC_RESTORE, "&Восстановить"}, Case{frame, SC_MOVE, "&Переместить"},
                        Case{frame, SC_SIZE, "&Размер"}, Case{frame, SC_MINIMIZE, "С&вернуть"},
                        Case{frame, SC_MAXIMIZE, "Ра&звернуть"}, Case{frame, SC_CLOSE, "&Закрыть\tAlt+F4"},
                        Case{child, SC_CLOSE, "&Закрыть\tCtrl+F4"}, Case{child, SC_NEXTWINDOW, "С&ледующее\tCtrl+F6"}})
    EXPECT_EQ(Caption(GetSystemMenu(c.window, false), c.command, MF_BYCOMMAND), c.caption) << c.command;
}

}  // namespace
}  // namespace platform::testing
