// Popup menus: menu objects and their items, tracking a popup menu with the
// mouse and the keyboard, and a window's system menu.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"

namespace platform {

struct HMENU__;
using HMENU = HMENU__*;

// Menu messages.
enum : UINT {
  WM_INITMENU = 0x0116, WM_INITMENUPOPUP = 0x0117, WM_MENUSELECT = 0x011F, WM_MENUCHAR = 0x0120,
  WM_UNINITMENUPOPUP = 0x0125,
};
// WM_MENUCHAR answers, in the high word of the result.
enum : int { MNC_IGNORE = 0, MNC_CLOSE = 1, MNC_EXECUTE = 2, MNC_SELECT = 3 };

// Item flags of the older calls (AppendMenu, CheckMenuItem, GetMenuState...).
enum : UINT {
  MF_STRING = 0x0000, MF_BYCOMMAND = 0x0000, MF_ENABLED = 0x0000, MF_UNCHECKED = 0x0000,
  MF_GRAYED = 0x0001, MF_DISABLED = 0x0002, MF_BITMAP = 0x0004, MF_CHECKED = 0x0008,
  MF_POPUP = 0x0010, MF_MENUBARBREAK = 0x0020, MF_MENUBREAK = 0x0040, MF_HILITE = 0x0080,
  MF_OWNERDRAW = 0x0100, MF_BYPOSITION = 0x0400, MF_SEPARATOR = 0x0800, MF_DEFAULT = 0x1000,
  MF_SYSMENU = 0x2000, MF_MOUSESELECT = 0x8000,
};
// Item types and states of MENUITEMINFO.
enum : UINT {
  MFT_STRING = 0x0000, MFT_BITMAP = 0x0004, MFT_MENUBARBREAK = 0x0020, MFT_MENUBREAK = 0x0040,
  MFT_OWNERDRAW = 0x0100, MFT_RADIOCHECK = 0x0200, MFT_SEPARATOR = 0x0800,
  MFT_RIGHTORDER = 0x2000, MFT_RIGHTJUSTIFY = 0x4000,
};
enum : UINT {
  MFS_ENABLED = 0x0000, MFS_UNCHECKED = 0x0000, MFS_UNHILITE = 0x0000, MFS_GRAYED = 0x0003,
  MFS_DISABLED = 0x0003, MFS_CHECKED = 0x0008, MFS_HILITE = 0x0080, MFS_DEFAULT = 0x1000,
};
// Which fields of MENUITEMINFO are meant.
enum : UINT {
  MIIM_STATE = 0x0001, MIIM_ID = 0x0002, MIIM_SUBMENU = 0x0004, MIIM_CHECKMARKS = 0x0008,
  MIIM_TYPE = 0x0010, MIIM_DATA = 0x0020, MIIM_STRING = 0x0040, MIIM_BITMAP = 0x0080,
  MIIM_FTYPE = 0x0100,
};

// The system's item bitmaps, given in place of a bitmap handle.
inline HBITMAP const HBMMENU_CALLBACK = reinterpret_cast<HBITMAP>(static_cast<std::intptr_t>(-1));
inline HBITMAP const HBMMENU_SYSTEM = reinterpret_cast<HBITMAP>(std::uintptr_t{1});
inline HBITMAP const HBMMENU_MBAR_RESTORE = reinterpret_cast<HBITMAP>(std::uintptr_t{2});
inline HBITMAP const HBMMENU_MBAR_MINIMIZE = reinterpret_cast<HBITMAP>(std::uintptr_t{3});
inline HBITMAP const HBMMENU_MBAR_CLOSE = reinterpret_cast<HBITMAP>(std::uintptr_t{5});
inline HBITMAP const HBMMENU_MBAR_CLOSE_D = reinterpret_cast<HBITMAP>(std::uintptr_t{6});
inline HBITMAP const HBMMENU_MBAR_MINIMIZE_D = reinterpret_cast<HBITMAP>(std::uintptr_t{7});
inline HBITMAP const HBMMENU_POPUP_CLOSE = reinterpret_cast<HBITMAP>(std::uintptr_t{8});
inline HBITMAP const HBMMENU_POPUP_RESTORE = reinterpret_cast<HBITMAP>(std::uintptr_t{9});
inline HBITMAP const HBMMENU_POPUP_MAXIMIZE = reinterpret_cast<HBITMAP>(std::uintptr_t{10});
inline HBITMAP const HBMMENU_POPUP_MINIMIZE = reinterpret_cast<HBITMAP>(std::uintptr_t{11});

// The platform lays this record out in 48 bytes, or in 44 without hbmpItem
// (the older form); cbSize must hold one of the two.
enum : UINT { MENUITEMINFO_SIZE_OLD = 44, MENUITEMINFO_SIZE = 48 };
struct MENUITEMINFO {
  UINT cbSize = MENUITEMINFO_SIZE;
  UINT fMask = 0;
  UINT fType = 0;
  UINT fState = 0;
  UINT wID = 0;
  HMENU hSubMenu = nullptr;
  HBITMAP hbmpChecked = nullptr;
  HBITMAP hbmpUnchecked = nullptr;
  std::uintptr_t dwItemData = 0;
  // UTF-8 text (a bitmap handle for MIIM_TYPE with MFT_BITMAP); cch counts
  // bytes without the terminating zero.
  char* dwTypeData = nullptr;
  UINT cch = 0;
  HBITMAP hbmpItem = nullptr;  // not part of the older record
};

// Menus and items. Items are named by command or, with MF_BYPOSITION, by
// position; a command is looked for in submenus too.
HMENU CreatePopupMenu();
bool DestroyMenu(HMENU menu);
bool IsMenu(HMENU menu);
// `item` is the command, or the submenu with MF_POPUP; `text` is the UTF-8
// caption, or the bitmap with MF_BITMAP, or the item data with MF_OWNERDRAW.
bool AppendMenu(HMENU menu, UINT flags, std::uintptr_t item, const char* text);
bool InsertMenuItem(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* info);
bool SetMenuItemInfo(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* info);
bool GetMenuItemInfo(HMENU menu, UINT item, bool byPosition, MENUITEMINFO* info);
int GetMenuItemCount(HMENU menu);          // -1 for an invalid menu
UINT GetMenuItemID(HMENU menu, int pos);   // 0xFFFFFFFF for a submenu or no item
HMENU GetSubMenu(HMENU menu, int pos);
// Copies the caption (at most max - 1 bytes, cut at a character boundary);
// returns the bytes copied, or the caption's length when `buffer` is null.
int GetMenuString(HMENU menu, UINT item, char* buffer, int max, UINT flags);
// MF_ flags of the item; for a submenu the low byte is the flags with
// MF_POPUP and the high byte its item count. 0xFFFFFFFF for no item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Both return the previous check or enable state, 0xFFFFFFFF for no item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
bool CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags);
// Deleting destroys the item's submenu; removing keeps it.
bool DeleteMenu(HMENU menu, UINT item, UINT flags);
bool RemoveMenu(HMENU menu, UINT item, UINT flags);
enum : UINT { GMDI_USEDISABLED = 0x0001, GMDI_GOINTOPOPUPS = 0x0002 };
// The default item's command (or position); 0xFFFFFFFF when there is none.
UINT GetMenuDefaultItem(HMENU menu, bool byPosition, UINT flags);
// 0xFFFFFFFF takes the default away.
bool SetMenuDefaultItem(HMENU menu, UINT item, bool byPosition);
// Bitmaps shown in place of the check mark (null: the standard mark, or
// nothing when unchecked).
bool SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked);
// Width in the low word, height in the high word.
LONG GetMenuCheckMarkDimensions();

// Tracking.
enum : UINT {
  TPM_LEFTBUTTON = 0x0000, TPM_RIGHTBUTTON = 0x0002, TPM_LEFTALIGN = 0x0000,
  TPM_CENTERALIGN = 0x0004, TPM_RIGHTALIGN = 0x0008, TPM_TOPALIGN = 0x0000,
  TPM_VCENTERALIGN = 0x0010, TPM_BOTTOMALIGN = 0x0020, TPM_HORIZONTAL = 0x0000,
  TPM_VERTICAL = 0x0040, TPM_NONOTIFY = 0x0080, TPM_RETURNCMD = 0x0100,
};
struct TPMPARAMS {
  UINT cbSize = sizeof(TPMPARAMS);
  RECT rcExclude;  // screen area the menu must not cover
};
// Shows the menu at a screen point and tracks it until an item is chosen or
// the menu is dismissed. With TPM_RETURNCMD the chosen command is returned
// (0 for none); otherwise the command is posted to the owner as WM_COMMAND
// (WM_SYSCOMMAND for a system menu) and the result is nonzero on success.
// One menu tracks at a time; the tracking ends when the owner is destroyed.
int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                   const RECT* ignored = nullptr);
int TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params);

// The window's system menu, built from its style and kept with the window;
// its items' states follow the window's state. `revert` drops a changed copy
// (and returns null); the next call builds it afresh.
HMENU GetSystemMenu(HWND hwnd, bool revert);

}  // namespace platform
