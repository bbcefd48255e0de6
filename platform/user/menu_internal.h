// The menu objects behind menu handles, and what the menu files share: the
// popup window's layout and painting, and the system menu's tracking.
// Internal to the window system.
#pragma once

#include <string>
#include <vector>

#include "platform/user/menu.h"

namespace platform::user_internal {

struct MenuItem {
  UINT type = MFT_STRING;  // MFT_ bits; MFT_BITMAP for an item that is only a bitmap
  UINT state = 0;          // MFS_ bits
  UINT id = 0;
  HMENU submenu = nullptr;
  HBITMAP checked = nullptr;
  HBITMAP unchecked = nullptr;
  std::uintptr_t data = 0;
  std::string text;
  HBITMAP bitmap = nullptr;  // the item's bitmap, beside the text or alone

  bool Separator() const { return type & MFT_SEPARATOR; }
  bool Disabled() const { return state & MFS_GRAYED; }
};

// Where a shown popup's items lie, in its client coordinates.
struct PopupLayout {
  SIZE size;
  std::vector<RECT> items;
  std::vector<RECT> columnLines;  // bars between MF_MENUBARBREAK columns
  int checkWidth = 0;             // the column of check marks and item bitmaps
  int arrowWidth = 0;             // the column of submenu arrows
};

struct Menu {
  HMENU handle = nullptr;
  std::vector<MenuItem> items;
  bool system = false;   // a window's system menu: commands go as WM_SYSCOMMAND
  HWND window = nullptr;  // the popup while shown
  HWND owner = nullptr;   // the window that hears of it while shown
  bool keyboardCues = false;
  PopupLayout layout;
};

Menu* MenuFromHandle(HMENU menu);  // null for stale or foreign handles
// The item by command (searched in submenus too) or position, and the menu
// holding it.
MenuItem* FindMenuItem(HMENU menu, UINT item, bool byPosition, Menu** holder = nullptr,
                       int* index = nullptr);

// The popup window of a menu (menu_window.cpp). Layout asks the owner to
// measure owner-drawn items.
void LayoutPopup(Menu* m, HWND owner);
// Creates and shows the popup at a screen position without activating it.
bool ShowPopup(Menu* m, HWND owner, POINT topLeft);
void HidePopup(Menu* m);
// Paints the popup again; after a change of its items it takes its new size.
void RedrawPopup(Menu* m, bool relayout);
// The item under a screen point: its index, -1 on the popup but on no item,
// -2 off the popup.
int PopupItemAt(const Menu* m, POINT screen);
// The item's rectangle on the screen.
RECT PopupItemScreenRect(const Menu* m, int index);

// The system menu's state follows the window's before it is read or shown.
void UpdateSystemMenu(HWND hwnd, HMENU menu);
// Opens a window's system menu under its caption icon, or at the screen
// point `where` when given; with `byKeyboard` its first item starts selected.
// The chosen item is posted as WM_SYSCOMMAND.
void TrackSystemMenu(HWND hwnd, bool byKeyboard, const POINT* where = nullptr);
// Ends the menu being tracked, if any, with nothing chosen.
void CancelMenuTracking();
// The window's system menu goes with it.
void DropSystemMenu(HWND hwnd);

}  // namespace platform::user_internal
