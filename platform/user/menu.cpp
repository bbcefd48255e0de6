// Menu objects and their items: creation and destruction, the item calls of
// both generations (AppendMenu and friends, MENUITEMINFO), check, enable and
// default states, and the windows' system menus.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/user/internal.h"
#include "platform/user/menu_internal.h"
#include "platform/user/system.h"
#include "platform/user/ui_text.h"

namespace platform {

using namespace user_internal;

namespace {

// Returned by the UINT and DWORD calls when there is no such item; given to SetMenuDefaultItem as
// the item, it takes the default away.
constexpr UINT kNoItem = 0xFFFFFFFF;

// Owns every menu. An HMENU is only the number a menu is filed under, not a pointer to it, so a
// handle whose menu is gone is simply not found.
struct MenuTable {
  std::map<std::uintptr_t, std::unique_ptr<Menu>> menus;
  // Handles go up by 4 (0x20010, 0x20014, ...) and are not given out again after a menu is
  // destroyed, so an old handle does not come to mean a newer menu.
  std::uintptr_t next = 0x20010;
  // The system menu built for each window. The menus themselves belong to `menus`; an entry here
  // must go when its menu does, which DestroyMenu sees to.
  std::map<HWND, HMENU> systemMenus;
};

MenuTable& Table() {
  static MenuTable t;
  return t;
}

bool ValidRecordSize(UINT size) { return size == MENUITEMINFO_SIZE || size == MENUITEMINFO_SIZE_OLD; }

// The caption's length cut to `max` bytes without splitting a character.
std::size_t CutAtCharacter(const std::string& text, std::size_t max) {
  if (text.size() <= max) return text.size();
  // text[n] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx), the cut
  // would fall inside a character, so it moves back. "aé" is 61 C3 A9: with max 2, text[2] is A9,
  // n drops to 1, text[1] is C3, and only "a" is kept.
  std::size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

// `size` counts the terminating zero and the result does not: a buffer of 5 takes at most 4 bytes
// of text. With no buffer or no room nothing is written, not even the zero.
std::size_t CopyText(const std::string& text, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return 0;
  std::size_t n = CutAtCharacter(text, size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

// Checks a record and brings the older MIIM_TYPE form to the newer masks.
bool NormalizeInfo(const MENUITEMINFO* in, MENUITEMINFO& out) {
  if (!in || !ValidRecordSize(in->cbSize)) return false;
  out = *in;
  if (in->cbSize == MENUITEMINFO_SIZE_OLD) {
    // The older record ends before hbmpItem, so whatever stands there must not count as the
    // caller's value.
    out.hbmpItem = nullptr;
    out.fMask &= ~MIIM_BITMAP;
  }
  // MIIM_TYPE covers type and content together, so it cannot be mixed with the masks that name
  // them one by one. It stays in the mask as it is; ApplyInfo and GetMenuItemInfo each handle it
  // themselves.
  if ((out.fMask & MIIM_TYPE) && (out.fMask & (MIIM_STRING | MIIM_FTYPE | MIIM_BITMAP))) return false;
  // MFT_BITMAP makes dwTypeData a bitmap handle, which only MIIM_TYPE can express.
  if ((out.fMask & MIIM_FTYPE) && (out.fType & MFT_BITMAP)) return false;
  return true;
}

// Writes only the fields the mask names; the others keep their values. The submenu is stored
// unchecked, so callers run AcceptableSubmenu before this.
void ApplyInfo(MenuItem& item, const MENUITEMINFO& info) {
  UINT mask = info.fMask;
  if (mask & MIIM_TYPE) {
    item.type = info.fType;
    if (info.fType & MFT_BITMAP) {
      item.bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
      item.text.clear();
    } else if (!(info.fType & (MFT_SEPARATOR | MFT_OWNERDRAW))) {
      item.text = info.dwTypeData ? info.dwTypeData : "";
      item.bitmap = nullptr;
    }
  }
  // NormalizeInfo refuses MFT_BITMAP with this mask, so the item's own bitmap bit is carried over;
  // all its other type bits are replaced.
  if (mask & MIIM_FTYPE) item.type = (item.type & MFT_BITMAP) | info.fType;
  if (mask & MIIM_STRING) {
    item.text = info.dwTypeData ? info.dwTypeData : "";
    // An item that is given text stops being a bitmap item, or its text would be ignored when read
    // back.
    item.type &= ~MFT_BITMAP;
  }
  if (mask & MIIM_BITMAP) item.bitmap = info.hbmpItem;
  // MFS_GRAYED is 0x0003, so this takes the grayed and the disabled bit alike; unknown bits are
  // dropped.
  if (mask & MIIM_STATE) item.state = info.fState & (MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT);
  if (mask & MIIM_ID) item.id = info.wID;
  if (mask & MIIM_SUBMENU) item.submenu = info.hSubMenu;
  if (mask & MIIM_CHECKMARKS) {
    item.checked = info.hbmpChecked;
    item.unchecked = info.hbmpUnchecked;
  }
  if (mask & MIIM_DATA) item.data = info.dwItemData;
}

// A submenu must be a live menu that does not hold `into` (no loops).
bool AcceptableSubmenu(HMENU sub, HMENU into) {
  // Null is accepted because it takes an item's submenu away.
  if (!sub) return true;
  Menu* m = MenuFromHandle(sub);
  if (!m || sub == into) return false;
  for (const MenuItem& i : m->items) {
    // Searches the whole tree below `sub`. If A holds B, putting A into B is refused: A's item
    // leads to B, which equals `into`. A dead handle anywhere in the tree refuses it too.
    // FindMenuItem recurses through submenus and relies on there being no loops.
    if (i.submenu && !AcceptableSubmenu(i.submenu, into)) return false;
  }
  return true;
}

// The shown popup repaints when one of its items changes.
void Changed(Menu* m) {
  if (m && m->window) RedrawPopup(m, true);
}

MenuItem ItemFromFlags(UINT flags, std::uintptr_t item, const char* text) {
  MenuItem i;
  i.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
  // An item added as disabled is also grayed; one added with MF_GRAYED alone gets just that bit.
  if (i.state & MF_DISABLED) i.state |= MF_GRAYED;
  i.type = flags & (MF_MENUBARBREAK | MF_MENUBREAK);
  // For a popup this is the submenu's handle cut to a UINT, so such an item has an id as well.
  i.id = static_cast<UINT>(item);
  if (flags & MF_POPUP) i.submenu = reinterpret_cast<HMENU>(item);
  // The flags decide what `text` really is: nothing for a separator, a bitmap handle, the item
  // data, or a caption. When several are set, the earlier branch wins.
  if (flags & MF_SEPARATOR) {
    i.type |= MFT_SEPARATOR;
  } else if (flags & MF_BITMAP) {
    i.type |= MFT_BITMAP;
    i.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(text));
  } else if (flags & MF_OWNERDRAW) {
    i.type |= MFT_OWNERDRAW;
    i.data = reinterpret_cast<std::uintptr_t>(text);
  } else {
    i.text = text ? text : "";
  }
  return i;
}

bool RemoveItem(HMENU menu, UINT item, UINT flags, bool destroySubmenu) {
  Menu* holder = nullptr;
  int index = -1;
  // Found by command, the item may sit in a submenu, so it must be erased from `holder`, not from
  // `menu`.
  MenuItem* i = FindMenuItem(menu, item, flags & MF_BYPOSITION, &holder, &index);
  if (!i) return false;
  // Read before the erase, which leaves `i` invalid.
  HMENU sub = i->submenu;
  holder->items.erase(holder->items.begin() + index);
  if (destroySubmenu && sub) DestroyMenu(sub);
  Changed(holder);
  return true;
}

// Keeps at most one default item in a menu; index -1 matches none and clears them all.
void SetDefault(Menu* m, int index) {
  for (std::size_t k = 0; k < m->items.size(); ++k) {
    if (static_cast<int>(k) == index) {
      m->items[k].state |= MFS_DEFAULT;
    } else {
      m->items[k].state &= ~MFS_DEFAULT;
    }
  }
}

}  // namespace

namespace user_internal {

Menu* MenuFromHandle(HMENU menu) {
  auto& menus = Table().menus;
  auto it = menus.find(reinterpret_cast<std::uintptr_t>(menu));
  return it == menus.end() ? nullptr : it->second.get();
}

// The result points into the holder's item vector, so inserting or erasing items there makes it
// invalid. `holder` and `index` are written only when an item is found.
MenuItem* FindMenuItem(HMENU menu, UINT item, bool byPosition, Menu** holder, int* index) {
  Menu* m = MenuFromHandle(menu);
  if (!m) return nullptr;
  auto found = [&](Menu* in, int k) {
    if (holder) *holder = in;
    if (index) *index = k;
    return &in->items[static_cast<std::size_t>(k)];
  };
  if (byPosition) {
    if (item >= m->items.size()) return nullptr;
    return found(m, static_cast<int>(item));
  }
  for (std::size_t k = 0; k < m->items.size(); ++k) {
    MenuItem& i = m->items[k];
    if (i.submenu) {
      // A submenu is searched before the item that opens it and before later items, so with
      // duplicate commands the one met first in this depth-first order wins.
      if (MenuItem* inner = FindMenuItem(i.submenu, item, false, holder, index)) return inner;
    }
    // Separators are usually added with id 0 and must not answer a search for command 0.
    if (i.id == item && !i.Separator()) return found(m, static_cast<int>(k));
  }
  return nullptr;
}

}  // namespace user_internal

HMENU CreatePopupMenu() {
  MenuTable& t = Table();
  auto m = std::make_unique<Menu>();
  m->handle = reinterpret_cast<HMENU>(t.next);
  t.next += 4;
  // Taken now, since `m` is empty once it has been moved into the table.
  HMENU h = m->handle;
  t.menus[reinterpret_cast<std::uintptr_t>(h)] = std::move(m);
  return h;
}

bool DestroyMenu(HMENU menu) {
  Menu* m = MenuFromHandle(menu);
  if (!m) return false;
  // The popup is taken down while its menu still exists.
  if (m->window) HidePopup(m);
  // The submenu handles are copied because erasing the menu from the table frees its items.
  std::vector<HMENU> subs;
  for (const MenuItem& i : m->items) {
    if (i.submenu) subs.push_back(i.submenu);
  }
  auto& systems = Table().systemMenus;
  // Forgets the menu as a system menu, so the next GetSystemMenu builds a new one instead of
  // returning a dead handle.
  for (auto it = systems.begin(); it != systems.end();) {
    it = it->second == menu ? systems.erase(it) : std::next(it);
  }
  Table().menus.erase(reinterpret_cast<std::uintptr_t>(menu));
  // The parent has already left the table. A submenu that is already gone just makes the call
  // return false.
  for (HMENU s : subs) DestroyMenu(s);
  return true;
}

bool IsMenu(HMENU menu) { return MenuFromHandle(menu) != nullptr; }

bool AppendMenu(HMENU menu, UINT flags, std::uintptr_t item, const char* text) {
  Menu* m = MenuFromHandle(menu);
  if (!m) return false;
  // AcceptableSubmenu lets null pass, but a popup item needs a real submenu, hence the separate
  // test.
  if ((flags & MF_POPUP) && (!item || !AcceptableSubmenu(reinterpret_cast<HMENU>(item), menu))) return false;
  m->items.push_back(ItemFromFlags(flags, item, text));
  Changed(m);
  return true;
}

bool InsertMenuItem(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* in) {
  MENUITEMINFO info;
  Menu* m = MenuFromHandle(menu);
  if (!m || !NormalizeInfo(in, info)) return false;
  if ((info.fMask & MIIM_SUBMENU) && !AcceptableSubmenu(info.hSubMenu, menu)) return false;
  // Before the item named, or at the end when there is no such item.
  Menu* holder = m;
  int index = static_cast<int>(m->items.size());
  if (byPosition) {
    // A position past the end appends: position 9 in a menu of 3 items becomes 3.
    index = static_cast<int>(std::min<std::size_t>(item, m->items.size()));
  } else if (!FindMenuItem(menu, item, false, &holder, &index)) {
    holder = m;
    index = static_cast<int>(m->items.size());
  }
  MenuItem fresh;
  ApplyInfo(fresh, info);
  holder->items.insert(holder->items.begin() + index, fresh);
  Changed(holder);
  return true;
}

bool SetMenuItemInfo(HMENU menu, UINT item, bool byPosition, const MENUITEMINFO* in) {
  MENUITEMINFO info;
  if (!NormalizeInfo(in, info)) return false;
  Menu* holder = nullptr;
  MenuItem* i = FindMenuItem(menu, item, byPosition, &holder);
  if (!i) return false;
  // The loop check is made against the menu that really holds the item, which may be a submenu of
  // `menu`. All checks come before ApplyInfo, so a refused call leaves the item unchanged.
  if ((info.fMask & MIIM_SUBMENU) && !AcceptableSubmenu(info.hSubMenu, holder->handle)) return false;
  ApplyInfo(*i, info);
  Changed(holder);
  return true;
}

bool GetMenuItemInfo(HMENU menu, UINT item, bool byPosition, MENUITEMINFO* out) {
  MENUITEMINFO info;
  // The record is request and answer in one; the normalised copy serves only to check it, and the
  // results go into the caller's record.
  if (!NormalizeInfo(out, info)) return false;
  const MenuItem* i = FindMenuItem(menu, item, byPosition);
  if (!i) return false;
  // A working copy: MIIM_TYPE on a text item adds MIIM_STRING to it below, without changing the
  // caller's fMask.
  UINT mask = out->fMask;
  bool bitmapOnly = i->type & MFT_BITMAP;
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) out->fType = i->type;
  if (mask & MIIM_TYPE) {
    if (bitmapOnly) {
      // Here the handle replaces the caller's pointer; nothing is written to the buffer it pointed
      // to.
      out->dwTypeData = reinterpret_cast<char*>(i->bitmap);
      out->cch = 0;
    } else if (!(i->type & (MFT_SEPARATOR | MFT_OWNERDRAW))) {
      mask |= MIIM_STRING;
    } else {
      out->cch = 0;
    }
  }
  if (mask & MIIM_STRING) {
    if (bitmapOnly || i->Separator()) {
      if (out->dwTypeData && out->cch) out->dwTypeData[0] = '\0';
      out->cch = 0;
    } else if (!out->dwTypeData) {
      // Without a buffer only the length is given, so a caller can ask first and then pass cch as
      // length plus one. "&Move" gives 5; a second call with cch 6 gets it all, with 5 only
      // "&Mov".
      out->cch = static_cast<UINT>(i->text.size());
    } else {
      out->cch = static_cast<UINT>(CopyText(i->text, out->dwTypeData, out->cch));
    }
  }
  // The older record has no hbmpItem, so the field is written only for the full size.
  if ((out->fMask & MIIM_BITMAP) && out->cbSize == MENUITEMINFO_SIZE) out->hbmpItem = bitmapOnly ? nullptr : i->bitmap;
  if (mask & MIIM_STATE) out->fState = i->state;
  if (mask & MIIM_ID) out->wID = i->id;
  if (mask & MIIM_SUBMENU) out->hSubMenu = i->submenu;
  if (mask & MIIM_CHECKMARKS) {
    out->hbmpChecked = i->checked;
    out->hbmpUnchecked = i->unchecked;
  }
  if (mask & MIIM_DATA) out->dwItemData = i->data;
  return true;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = MenuFromHandle(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
  if (pos < 0) return kNoItem;
  const MenuItem* i = FindMenuItem(menu, static_cast<UINT>(pos), true);
  if (!i || i->submenu) return kNoItem;
  return i->id;
}

HMENU GetSubMenu(HMENU menu, int pos) {
  if (pos < 0) return nullptr;
  const MenuItem* i = FindMenuItem(menu, static_cast<UINT>(pos), true);
  return i ? i->submenu : nullptr;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int max, UINT flags) {
  const MenuItem* i = FindMenuItem(menu, item, flags & MF_BYPOSITION);
  if (!i) return 0;
  bool hasText = !(i->type & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW));
  static const std::string empty;
  // Both arms are const strings, so this refers to the item's own text or to the static empty one,
  // without a copy.
  const std::string& text = hasText ? i->text : empty;
  if (!buffer) return static_cast<int>(text.size());
  if (max <= 0) return 0;
  return static_cast<int>(CopyText(text, buffer, static_cast<std::size_t>(max)));
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  const MenuItem* i = FindMenuItem(menu, item, flags & MF_BYPOSITION);
  if (!i) return kNoItem;
  // The MFT_ type bits have the same values as their MF_ counterparts, so they can be merged with
  // the state directly.
  UINT state = i->state | (i->type & (MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW |
                                      MF_SEPARATOR));
  if (i->submenu) {
    Menu* sub = MenuFromHandle(i->submenu);
    int count = sub ? static_cast<int>(sub->items.size()) : 0;
    // A plain submenu item with 3 entries gives 0x0310, a grayed one (state 0x0003) 0x0313.
    // Masking with 0xFF keeps flags such as MF_OWNERDRAW and MF_DEFAULT out of the count's byte.
    // The count wraps at 256.
    return static_cast<UINT>((count & 0xFF) << 8) | ((state | MF_POPUP) & 0xFF);
  }
  return state;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  Menu* holder = nullptr;
  MenuItem* i = FindMenuItem(menu, item, flags & MF_BYPOSITION, &holder);
  if (!i) return kNoItem;
  DWORD was = i->state & MF_CHECKED;
  // MF_UNCHECKED is zero and cannot be tested for, so flags without MF_CHECKED clear the mark.
  if (flags & MF_CHECKED) {
    i->state |= MFS_CHECKED;
  } else {
    i->state &= ~MFS_CHECKED;
  }
  Changed(holder);
  return was;
}

bool CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  bool byPosition = flags & MF_BYPOSITION;
  Menu* holder = nullptr;
  int from = -1, to = -1, chosen = -1;
  if (byPosition) {
    holder = MenuFromHandle(menu);
    if (!holder) return false;
    from = static_cast<int>(first);
    to = static_cast<int>(last);
    chosen = static_cast<int>(check);
  } else {
    Menu* lastHolder = nullptr;
    // By command, both ends must lie in the same menu, since the range is then walked by index in
    // that one menu.
    if (!FindMenuItem(menu, first, false, &holder, &from) || !FindMenuItem(menu, last, false, &lastHolder, &to) ||
        holder != lastHolder)
      return false;
    for (int k = std::min(from, to); k <= std::max(from, to); ++k) {
      if (holder->items[static_cast<std::size_t>(k)].id == check) chosen = k;
    }
  }
  int count = static_cast<int>(holder->items.size());
  if (from > to) std::swap(from, to);
  // Checked before any item is touched. A position too large for an int turns negative in the cast
  // and is caught here as well.
  if (from < 0 || to >= count) return false;
  bool found = false;
  for (int k = from; k <= to; ++k) {
    MenuItem& i = holder->items[static_cast<std::size_t>(k)];
    if (i.Separator()) continue;
    if (k == chosen) {
      i.state |= MFS_CHECKED;
      // The radio look is added to the chosen item; the others lose their mark but keep their
      // type.
      i.type |= MFT_RADIOCHECK;
      found = true;
    } else {
      i.state &= ~MFS_CHECKED;
    }
  }
  Changed(holder);
  // False when `check` is outside the range or names a separator; the other marks in the range
  // have been cleared all the same.
  return found;
}

DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  Menu* holder = nullptr;
  MenuItem* i = FindMenuItem(menu, item, flags & MF_BYPOSITION, &holder);
  if (!i) return kNoItem;
  DWORD was = i->state & (MF_GRAYED | MF_DISABLED);
  // MFS_GRAYED covers both bits, so the item is fully enabled first and then gets exactly what the
  // flags say. From state 0x0003, MF_GRAYED leaves 0x0001 and returns 3; MF_ENABLED, being zero,
  // leaves none.
  i->state &= ~MFS_GRAYED;
  if (flags & MF_GRAYED) i->state |= MF_GRAYED;
  if (flags & MF_DISABLED) i->state |= MF_DISABLED;
  Changed(holder);
  return was;
}

bool DeleteMenu(HMENU menu, UINT item, UINT flags) { return RemoveItem(menu, item, flags, true); }
// The submenu of a removed item stays in the table; the caller now has to reuse it or destroy it.
bool RemoveMenu(HMENU menu, UINT item, UINT flags) { return RemoveItem(menu, item, flags, false); }

UINT GetMenuDefaultItem(HMENU menu, bool byPosition, UINT flags) {
  Menu* m = MenuFromHandle(menu);
  if (!m) return kNoItem;
  for (std::size_t k = 0; k < m->items.size(); ++k) {
    const MenuItem& i = m->items[k];
    if (!(i.state & MFS_DEFAULT)) continue;
    // A disabled default ends the search: no other item is offered in its place.
    if (i.Disabled() && !(flags & GMDI_USEDISABLED)) return kNoItem;
    if (i.submenu && (flags & GMDI_GOINTOPOPUPS)) {
      // When the submenu has no usable default, the item that opens it is the answer. With
      // `byPosition`, an inner result is a position in the submenu, not in `menu`.
      UINT inner = GetMenuDefaultItem(i.submenu, byPosition, flags);
      if (inner != kNoItem) return inner;
    }
    return byPosition ? static_cast<UINT>(k) : i.id;
  }
  return kNoItem;
}

bool SetMenuDefaultItem(HMENU menu, UINT item, bool byPosition) {
  Menu* m = MenuFromHandle(menu);
  if (!m) return false;
  if (item == kNoItem) {
    SetDefault(m, -1);
    Changed(m);
    return true;
  }
  int index = -1;
  if (byPosition) {
    if (item >= m->items.size()) return false;
    index = static_cast<int>(item);
  } else {
    // Searches this menu only, unlike FindMenuItem, because each menu has its own default item.
    for (std::size_t k = 0; k < m->items.size() && index < 0; ++k) {
      if (m->items[k].id == item && !m->items[k].Separator()) index = static_cast<int>(k);
    }
    if (index < 0) return false;
  }
  SetDefault(m, index);
  Changed(m);
  return true;
}

bool SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  Menu* holder = nullptr;
  MenuItem* i = FindMenuItem(menu, item, flags & MF_BYPOSITION, &holder);
  if (!i) return false;
  i->unchecked = unchecked;
  i->checked = checked;
  Changed(holder);
  return true;
}

LONG GetMenuCheckMarkDimensions() {
  return static_cast<LONG>(MAKELPARAM(GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK)));
}

// The system menu.

namespace {

// One entry for BuildSystemMenu. The text need only last through the insertion, which copies it
// into the item.
struct SystemItem {
  UINT command;
  const char* text;
  HBITMAP bitmap;
};

// Which items exist is settled here from the window's style at this moment. Later style changes
// only enable or gray them through UpdateSystemMenu, until the menu is dropped and built again.
HMENU BuildSystemMenu(const Window* w) {
  bool tool = w->exStyle & WS_EX_TOOLWINDOW;
  bool boxes = !tool && (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  bool mdiChild = w->exStyle & WS_EX_MDICHILD;
  HMENU menu = CreatePopupMenu();
  auto add = [&](const SystemItem& s) {
    MENUITEMINFO info;
    // MIIM_STRING and MIIM_BITMAP together give an item both a caption and a picture; MIIM_TYPE
    // would allow only one of them.
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_BITMAP | MIIM_FTYPE;
    info.wID = s.command;
    info.dwTypeData = const_cast<char*>(s.text);
    info.hbmpItem = s.bitmap;
    // Inserting at the position equal to the item count appends.
    InsertMenuItem(menu, static_cast<UINT>(GetMenuItemCount(menu)), true, &info);
  };
  if (boxes) add({SC_RESTORE, UiText("&Restore"), HBMMENU_POPUP_RESTORE});
  add({SC_MOVE, UiText("&Move"), nullptr});
  if (w->style & WS_THICKFRAME) add({SC_SIZE, UiText("&Size"), nullptr});
  if (boxes) {
    add({SC_MINIMIZE, UiText("Mi&nimize"), HBMMENU_POPUP_MINIMIZE});
    add({SC_MAXIMIZE, UiText("Ma&ximize"), HBMMENU_POPUP_MAXIMIZE});
  }
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  add({SC_CLOSE, UiText(mdiChild ? "&Close\tCtrl+F4" : "&Close\tAlt+F4"), HBMMENU_POPUP_CLOSE});
  if (mdiChild) {
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    add({SC_NEXTWINDOW, UiText("Nex&t\tCtrl+F6"), nullptr});
  }
  // Has to follow the adding of SC_CLOSE, since the command is looked up among the items present.
  SetMenuDefaultItem(menu, SC_CLOSE, false);
  MenuFromHandle(menu)->system = true;
  return menu;
}

}  // namespace

namespace user_internal {

void UpdateSystemMenu(HWND hwnd, HMENU menu) {
  Window* w = FromHandle(hwnd);
  if (!w || !MenuFromHandle(menu)) return;
  // A maximised window thus gets Restore enabled and Move, Size and Maximize grayed; a minimised
  // one keeps Move and can still be maximised if it has the box.
  bool normal = !w->minimized && !w->maximized;
  auto enable = [&](UINT command, bool on) {
    if (FindMenuItem(menu, command, false)) EnableMenuItem(menu, command, on ? MF_ENABLED : MF_GRAYED);
  };
  enable(SC_RESTORE, !normal);
  enable(SC_MOVE, !w->maximized);
  enable(SC_SIZE, normal && (w->style & WS_THICKFRAME));
  enable(SC_MINIMIZE, !w->minimized && (w->style & WS_MINIMIZEBOX));
  enable(SC_MAXIMIZE, !w->maximized && (w->style & WS_MAXIMIZEBOX));
  bool noClose = w->cls && (w->cls->wc.style & CS_NOCLOSE);
  enable(SC_CLOSE, !noClose);
}

void DropSystemMenu(HWND hwnd) {
  auto& systems = Table().systemMenus;
  auto it = systems.find(hwnd);
  if (it == systems.end()) return;
  HMENU menu = it->second;
  // The entry goes before the menu is destroyed, since DestroyMenu walks this same map and erases
  // entries that name the menu.
  systems.erase(it);
  DestroyMenu(menu);
}

}  // namespace user_internal

HMENU GetSystemMenu(HWND hwnd, bool revert) {
  Window* w = FromHandle(hwnd);
  if (!w) return nullptr;
  auto& systems = Table().systemMenus;
  // Menus of windows that went without their default procedure's clean-up.
  for (auto it = systems.begin(); it != systems.end();) {
    if (IsWindow(it->first)) {
      ++it;
    } else {
      HMENU stale = it->second;
      // The iterator moves on before DestroyMenu runs; otherwise DestroyMenu would erase the very
      // entry it stands on.
      it = systems.erase(it);
      DestroyMenu(stale);
    }
  }
  if (revert) {
    DropSystemMenu(hwnd);
    return nullptr;
  }
  if (!(w->style & WS_SYSMENU)) return nullptr;
  // Makes a null entry on the first call. The reference stays good while the menu is built, as
  // std::map does not move its elements.
  HMENU& menu = systems[hwnd];
  if (!menu) menu = BuildSystemMenu(w);
  // Runs on every call, also for a menu kept from before, so the standard commands match the
  // window's present state.
  UpdateSystemMenu(hwnd, menu);
  return menu;
}

}  // namespace platform
