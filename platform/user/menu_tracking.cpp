// Tracking a popup menu: placing it on the work area, the modal loop that
// holds the pointer, selection by mouse and keys, submenus opened on hover
// after the system's delay or by keys, mnemonics under the active keyboard
// layout, the owner's notifications, and the system menu of a window.
#include <algorithm>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/keys.h"
#include "platform/user/menu_internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/nonclient.h"
#include "platform/user/system.h"

namespace platform {

using namespace user_internal;

namespace {

// A window timer of the root popup; the loop takes its WM_TIMER itself.
constexpr std::uintptr_t kSubmenuTimer = 0x5C0120;
// A submenu overlaps its parent popup by this much.
constexpr int kSubmenuOverlap = 3;

// The work area is asked for afresh at each placement, so a moved taskbar or a changed resolution
// counts from the next popup on.
RECT WorkArea() {
  RECT work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

// One axis of placing a popup: `start` is where the alignment puts it; a
// popup that leaves the area opens the other way from `anchor`, and is then
// kept inside.
int FitAxis(int start, int size, int anchor, int low, int high) {
  // With an area of 0 to 1024, a popup 200 wide whose start and anchor are both 900 would end at
  // 1100, so it flips to 700. A right-aligned one anchored at 50 starts at -150 and flips the
  // other way, to 50. A flip happens only where the popup fits on that side.
  if (start + size > high && anchor - size >= low) start = anchor - size;
  if (start < low && anchor + size <= high) start = anchor;
  // The inner max keeps the upper bound from falling below `low` when the popup is larger than the
  // area; std::clamp needs ordered bounds. Such a popup starts at `low` and runs over the far
  // edge.
  return std::clamp(start, low, std::max(low, high - size));
}

POINT PlaceRoot(SIZE s, int x, int y, UINT flags, const TPMPARAMS* params) {
  RECT work = WorkArea();
  // The alignment flags say which edge of the popup sits on x and y. Without a flag the popup lies
  // to the right of and below the point.
  int left = x - ((flags & TPM_RIGHTALIGN) ? s.cx : (flags & TPM_CENTERALIGN) ? s.cx / 2 : 0);
  int top = y - ((flags & TPM_BOTTOMALIGN) ? s.cy : (flags & TPM_VCENTERALIGN) ? s.cy / 2 : 0);
  left = FitAxis(left, s.cx, x, work.Left, work.Right);
  top = FitAxis(top, s.cy, y, work.Top, work.Bottom);
  if (params) {
    const RECT& ex = params->rcExclude;
    RECT placed{left, top, left + s.cx, top + s.cy}, both;
    // The excluded rectangle matters only when the placed popup really overlaps it. TPM_VERTICAL
    // then moves the popup below or else above the rectangle; otherwise it goes to the right or
    // else to the left.
    if (IntersectRect(&both, &placed, &ex)) {
      if (flags & TPM_VERTICAL) {
        top = ex.Bottom + s.cy <= work.Bottom ? ex.Bottom : ex.Top - s.cy;
      } else {
        left = ex.Right + s.cx <= work.Right ? ex.Right : ex.Left - s.cx;
      }
    }
  }
  return POINT{left, top};
}

// Beside the parent popup at the item's height; leftwards when there is no
// room on the right, upwards from the item's bottom when none below.
POINT PlaceSubmenu(SIZE s, const RECT& parentWindow, const RECT& item) {
  RECT work = WorkArea();
  int left = parentWindow.Right - kSubmenuOverlap;
  // For a parent from 200 to 300 and a submenu 150 wide, left is 297. If the work area ends at
  // 400, 447 is too far, and the submenu goes to 200 + 3 - 150 = 53, overlapping the parent's left
  // edge by the same 3 pixels.
  if (left + s.cx > work.Right) left = parentWindow.Left + kSubmenuOverlap - s.cx;
  left = std::clamp(left, work.Left, std::max(work.Left, work.Right - s.cx));
  // The submenu's first item lines up with the item (past the edge).
  int top = item.Top - 2;
  // Opening upwards lines up the last item instead of the first. For an item from 700 to 720 and a
  // submenu 100 high, the submenu ends at 722, its edge of 2 pixels past the item's bottom.
  if (top + s.cy > work.Bottom) top = item.Bottom + 2 - s.cy;
  top = std::clamp(top, work.Top, std::max(work.Top, work.Bottom - s.cy));
  return POINT{left, top};
}

// Lower case for ASCII and the basic Cyrillic capitals, so that U+042F becomes U+044F and U+0401
// becomes U+0451. Other characters come back unchanged and therefore match a mnemonic only in the
// same case.
char32_t Fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

// The character after the caption's single '&', 0 when it has none.
char32_t Mnemonic(const MenuItem& item) {
  // These items show no caption text of their own, so their letters are left to the owner through
  // WM_MENUCHAR.
  if (item.type & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)) return 0;
  const std::string& t = item.text;
  // The scan stops at the tab, so an '&' in the shortcut text does not count, and a lone '&' at
  // the very end has no character to mark.
  for (std::size_t k = 0; k + 1 < t.size() && t[k] != '\t'; ++k) {
    if (t[k] != '&') continue;
    // A doubled '&' stands for a literal one and both are skipped: "Cut && &Paste" gives 'p'.
    if (t[k + 1] == '&') {
      ++k;
      continue;
    }
    // Reads past the end give 0, so a caption cut off in the middle of a UTF-8 sequence is not
    // overrun.
    auto byte = [&](std::size_t at) { return at < t.size() ? static_cast<unsigned char>(t[at]) : 0u; };
    unsigned b = byte(k + 1);
    char32_t c = b;
    // Captions are UTF-8, and the lead byte tells the length of the sequence. D0 A4 gives (0x10 <<
    // 6) | 0x24 = U+0424, which Fold turns into U+0444.
    if (b >= 0xF0) {
      c = ((b & 0x07u) << 18) | ((byte(k + 2) & 0x3Fu) << 12) | ((byte(k + 3) & 0x3Fu) << 6) | (byte(k + 4) & 0x3Fu);
    } else if (b >= 0xE0) {
      c = ((b & 0x0Fu) << 12) | ((byte(k + 2) & 0x3Fu) << 6) | (byte(k + 3) & 0x3Fu);
    } else if (b >= 0xC0) {
      c = ((b & 0x1Fu) << 6) | (byte(k + 2) & 0x3Fu);
    }
    return Fold(c);
  }
  return 0;
}

class MenuTracker;
// The tracker now running, or null. The constructor sets it and the destructor clears it; CanTrack
// refuses a second tracker meanwhile, so neither overwrites another's entry.
MenuTracker* current = nullptr;

// One tracking session, living on the stack of the function that opens the menu. Run shows the
// root and calls Loop, which hands input to Key, Char and Mouse; these change the selection, open
// and close levels, or set done_. A choice is merely recorded here, and the caller reads it once
// Run has returned. Menus are kept as handles and looked up again when needed, because the owner's
// message handlers may destroy them.
class MenuTracker {
 public:
  MenuTracker(HWND owner, UINT flags, bool system) : owner_(owner), flags_(flags), system_(system) {
    current = this;
  }
  ~MenuTracker() { current = nullptr; }
  MenuTracker(const MenuTracker&) = delete;
  MenuTracker& operator=(const MenuTracker&) = delete;

  // Shows the menu and tracks it; true when an item was chosen.
  bool Run(HMENU menu, int x, int y, const TPMPARAMS* params, bool selectFirst) {
    // The owner hears of the menu before it is looked up and measured, so its handlers can still
    // add, gray or check items. They can also destroy the menu or the owner, hence the lookup and
    // tests that follow.
    if (Notify()) {
      SendMessage(owner_, WM_ENTERMENULOOP, system_ ? 0 : 1, 0);
      SendMessage(owner_, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
      SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, system_ ? 1 : 0));
    }
    Menu* m = MenuFromHandle(menu);
    if (m && IsWindow(owner_) && !m->window) {
      // Layout comes first because PlaceRoot needs the popup's size.
      LayoutPopup(m, owner_);
      if (ShowPopup(m, owner_, PlaceRoot(m->layout.size, x, y, flags_, params))) {
        // A level is pushed only once its popup is shown, so levels_ never names a menu that
        // failed to open.
        levels_.push_back(menu);
        root_ = m->window;
        // With the capture on the root, mouse input over other windows of the program reaches the
        // loop too. Alive takes the loss of the capture as the end of tracking.
        SetCapture(root_);
        if (selectFirst) MoveSelection(0, 1);
        Loop();
      }
    }
    // The cleanup also runs when nothing could be shown, so the owner gets WM_EXITMENULOOP for
    // every WM_ENTERMENULOOP as long as it still exists.
    CloseAbove(-1);
    // A capture that another window took in the meantime is left alone. The test of root_ keeps
    // "no capture" from matching "no popup".
    if (GetCapture() == root_ && root_) ReleaseCapture();
    if (Notify() && IsWindow(owner_)) {
      // Flags of 0xFFFF with a null menu handle tell the owner that the menu has closed, so it can
      // clear its help text.
      SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
      SendMessage(owner_, WM_EXITMENULOOP, system_ ? 0 : 1, 0);
    }
    // The loop has taken the WM_QUIT meant for the program's own loop, so it is posted again with
    // the same exit code.
    if (quit_) PostQuitMessage(quitCode_);
    return chosen_;
  }

  // Meaningful only after Run has returned true; chosenAt needs chosenByMouse to be true as well.
  UINT command() const { return command_; }
  POINT chosenAt() const { return chosenAt_; }
  bool chosenByMouse() const { return byMouse_; }
  // Just sets the flag. The popups come down in Run once Loop has seen it, so this may be called
  // from a window procedure in the middle of a message.
  void Cancel() { done_ = true; }
  void SetOpenedByClick(DWORD time) {
    openedByClick_ = true;
    openTime_ = time;
  }

 private:
  bool Notify() const { return !(flags_ & TPM_NONOTIFY); }
  // Callers cast a level of -1 to size_t, which makes it huge and yields null like any other level
  // out of range.
  Menu* Level(std::size_t k) const { return k < levels_.size() ? MenuFromHandle(levels_[k]) : nullptr; }
  int Deepest() const { return static_cast<int>(levels_.size()) - 1; }

  // The selection has no variable of its own: it is the MFS_HILITE bit in the items, which
  // painting reads too. Select clears all the bits before it sets one, so at most one item carries
  // it.
  static int Selected(const Menu* m) {
    for (std::size_t k = 0; k < m->items.size(); ++k) {
      if (m->items[k].state & MFS_HILITE) return static_cast<int>(k);
    }
    return -1;
  }

  // Asked before each wait and after messages to the owner, since a handler may have destroyed the
  // owner, a menu or a popup, or taken the capture.
  bool Alive() const {
    if (!IsWindow(owner_) || GetCapture() != root_) return false;
    for (std::size_t k = 0; k < levels_.size(); ++k) {
      Menu* m = Level(k);
      if (!m || !IsWindow(m->window)) return false;
    }
    return true;
  }

  void Loop() {
    while (!done_) {
      if (!Alive()) return;
      MSG msg;
      if (!GetMessage(&msg, nullptr, 0, 0)) {
        // GetMessage returns 0 for WM_QUIT. Run posts it again after the cleanup.
        quit_ = true;
        quitCode_ = static_cast<int>(msg.wParam);
        return;
      }
      UINT id = msg.message;
      if (id == WM_KEYDOWN || id == WM_SYSKEYDOWN) {
        // Keys that Key does not use are translated and come back as WM_CHAR for the mnemonics.
        // Used keys are not translated, so an arrow or Enter has no second effect as a character.
        if (!Key(static_cast<UINT>(msg.wParam), msg.lParam)) TranslateMessage(&msg);
      } else if (id == WM_CHAR || id == WM_SYSCHAR) {
        Char(static_cast<char16_t>(msg.wParam));
      } else if (id >= WM_KEYFIRST && id <= WM_KEYLAST) {
        // Key releases and dead keys belong to the menu while it is open.
      } else if ((id >= WM_MOUSEFIRST && id <= WM_MOUSELAST) || (id >= WM_NCMOUSEMOVE && id <= WM_NCMBUTTONDBLCLK)) {
        // Mouse messages are handled here and not dispatched, so no window procedure sees the
        // clicks made while the menu is open.
        Mouse(msg);
      } else if (id == WM_TIMER && msg.hwnd == root_ && msg.wParam == kSubmenuTimer) {
        // Window timers repeat, so this one is stopped at its first tick.
        KillTimer(root_, kSubmenuTimer);
        OpenHovered();
      } else {
        // Painting, other timers and posted messages go on as usual, so the program's windows stay
        // alive behind the menu.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
  }

  // Selection.

  void Select(int level, int index, bool byMouse) {
    Menu* m = Level(static_cast<std::size_t>(level));
    if (!m) return;
    if (index >= 0 && m->items[static_cast<std::size_t>(index)].Separator()) index = -1;
    // An unchanged selection ends here, without a repaint or a second WM_MENUSELECT; mouse moves
    // within one item cost nothing.
    if (Selected(m) == index) return;
    // Deeper popups and a pending hover belong to the item that was selected before.
    CloseAbove(level);
    KillTimer(root_, kSubmenuTimer);
    for (MenuItem& i : m->items) i.state &= ~MFS_HILITE;
    if (index >= 0) m->items[static_cast<std::size_t>(index)].state |= MFS_HILITE;
    RedrawPopup(m, false);
    if (index < 0 || !Notify()) return;
    const MenuItem& i = m->items[static_cast<std::size_t>(index)];
    UINT flags = (i.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT)) | MF_HILITE |
                 (i.type & (MF_BITMAP | MF_OWNERDRAW)) | (i.submenu ? MF_POPUP : 0u) |
                 (byMouse ? MF_MOUSESELECT : 0u) | (system_ ? MF_SYSMENU : 0u);
    // The owner is told the position of an item with a submenu but the command of any other: a
    // submenu at position 3 sends 3, a command with id 101 sends 101.
    int item = i.submenu ? index : static_cast<int>(i.id);
    SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(item, static_cast<int>(flags)), reinterpret_cast<LPARAM>(m->handle));
  }

  // Moves the selection by one item, past separators, round the ends.
  void MoveSelection(int level, int step) {
    Menu* m = Level(static_cast<std::size_t>(level));
    if (!m) return;
    int n = static_cast<int>(m->items.size());
    int from = Selected(m);
    // With nothing selected, a step down starts from -1 and reaches item 0, and a step up starts
    // from n and reaches n - 1.
    if (from < 0) from = step > 0 ? -1 : n;
    for (int k = 1; k <= n; ++k) {
      // The added n makes a negative remainder positive: with 4 items, going up from 0 gives -1
      // and then 3. Going through n steps visits every item once, so a menu of separators alone
      // ends the loop without a selection.
      int at = ((from + step * k) % n + n) % n;
      if (!m->items[static_cast<std::size_t>(at)].Separator()) {
        Select(level, at, false);
        return;
      }
    }
  }

  // Closes the popups deeper than `level` (-1: all of them).
  void CloseAbove(int level) {
    // Deepest first. The level is popped before the owner is told, so a handler that leads back
    // here finds levels_ already correct.
    while (Deepest() > level) {
      HMENU handle = levels_.back();
      levels_.pop_back();
      Menu* m = MenuFromHandle(handle);
      if (!m) continue;
      // Since the selection lives in the items, it must be wiped here or the menu would open with
      // it next time.
      for (MenuItem& i : m->items) i.state &= ~MFS_HILITE;
      HidePopup(m);
      if (Notify() && IsWindow(owner_))
        SendMessage(owner_, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(handle),
                    MAKELPARAM(0, system_ ? static_cast<int>(MF_SYSMENU) : 0));
    }
  }

  // Opens the submenu of the item selected at `level`.
  void OpenSubmenu(int level, bool selectFirst) {
    Menu* m = Level(static_cast<std::size_t>(level));
    // Only the deepest popup can open a submenu. If one is already open at this level, a late
    // timer or a second click does nothing.
    if (!m || level != Deepest()) return;
    int index = Selected(m);
    if (index < 0) return;
    const MenuItem& item = m->items[static_cast<std::size_t>(index)];
    HMENU sub = item.submenu;
    if (!sub || item.Disabled()) return;
    // The owner may fill the submenu in this handler, so it is looked up and measured afterwards.
    if (Notify())
      SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(index, system_ ? 1 : 0));
    KillTimer(root_, kSubmenuTimer);
    Menu* s = MenuFromHandle(sub);
    // A menu that already has a popup is not shown twice, which also stops a menu that contains
    // itself.
    if (!s || s->window || !Alive()) return;
    RECT parent;
    GetWindowRect(m->window, &parent);
    LayoutPopup(s, owner_);
    if (!ShowPopup(s, owner_, PlaceSubmenu(s->layout.size, parent, PopupItemScreenRect(m, index)))) return;
    levels_.push_back(sub);
    if (selectFirst) MoveSelection(Deepest(), 1);
  }

  void OpenHovered() {
    // The selection may have moved into another level since the timer was set.
    if (hoverLevel_ == Deepest()) OpenSubmenu(hoverLevel_, false);
  }

  // Only records the choice. The command goes out after Run has closed the popups.
  void Choose(const MenuItem& item) {
    chosen_ = true;
    command_ = item.id;
    done_ = true;
  }

  // The selected item at `level` acts: a submenu opens, a command is chosen.
  void Activate(int level, bool selectFirst) {
    Menu* m = Level(static_cast<std::size_t>(level));
    int index = m ? Selected(m) : -1;
    if (index < 0) return;
    const MenuItem& item = m->items[static_cast<std::size_t>(index)];
    if (item.submenu) {
      OpenSubmenu(level, selectFirst);
    } else if (!item.Disabled()) {
      Choose(item);
    }
  }

  // Keys.

  bool Key(UINT vk, LPARAM flags) {
    int level = Deepest();
    Menu* m = Level(static_cast<std::size_t>(level));
    if (!m) return true;
    switch (vk) {
      case VK_UP: MoveSelection(level, -1); return true;
      case VK_DOWN: MoveSelection(level, 1); return true;
      // Clearing the selection first makes MoveSelection start from the edge, so Home and End also
      // pass separators there.
      case VK_HOME: Select(level, -1, false); MoveSelection(level, 1); return true;
      case VK_END: Select(level, -1, false); MoveSelection(level, -1); return true;
      case VK_RIGHT: OpenSubmenu(level, true); return true;
      case VK_LEFT:
        // Left closes one submenu and leaves its item selected in the parent. The root popup stays
        // open.
        if (level > 0) CloseAbove(level - 1);
        return true;
      case VK_ESCAPE:
        if (level > 0) {
          CloseAbove(level - 1);
        } else {
          done_ = true;
        }
        return true;
      case VK_RETURN: {
        int index = Selected(m);
        // Enter on nothing, or on a grayed item, closes the menu unchosen.
        if (index < 0 || (m->items[static_cast<std::size_t>(index)].Disabled() &&
                          !m->items[static_cast<std::size_t>(index)].submenu)) {
          done_ = true;
        } else {
          Activate(level, true);
        }
        return true;
      }
      case VK_MENU:
      case VK_F10:
        // A fresh press, not the repeat of an Alt held since before.
        if (!(static_cast<std::uint32_t>(flags) & (1u << 30))) done_ = true;
        return true;
      default:
        return false;
    }
  }

  void Char(char16_t ch) {
    // Control characters, such as those of Ctrl with a letter, are no mnemonics.
    if (ch < 0x20) return;
    int level = Deepest();
    Menu* m = Level(static_cast<std::size_t>(level));
    if (!m) return;
    char32_t key = Fold(ch);
    std::vector<int> matches;
    for (std::size_t k = 0; k < m->items.size(); ++k) {
      if (Mnemonic(m->items[k]) == key) matches.push_back(static_cast<int>(k));
    }
    if (matches.size() == 1) {
      // A single match acts at once: a submenu opens with its first item selected, a command is
      // chosen. A grayed item is merely selected and the menu stays.
      Select(level, matches[0], false);
      Activate(level, true);
      return;
    }
    if (!matches.empty()) {
      // Items sharing a mnemonic are selected in turn, none is chosen.
      int at = Selected(m);
      // The matches are in ascending order, as the search needs. With matches 1, 4 and 6, a
      // selection at 4 goes to 6, at 6 wraps to 1, and no selection (-1) gives 1.
      auto next = std::upper_bound(matches.begin(), matches.end(), at);
      Select(level, next == matches.end() ? matches.front() : *next, false);
      return;
    }
    LRESULT answer = 0;
    if (Notify()) {
      // No item has this letter, so the owner decides: the high word of its answer is the action
      // and the low word an item position. An answer of 0, also used when the owner is not
      // notified, ends in the beep.
      answer = SendMessage(owner_, WM_MENUCHAR, MAKEWPARAM(ch, MF_POPUP | (system_ ? MF_SYSMENU : 0u)),
                           reinterpret_cast<LPARAM>(m->handle));
    }
    if (!Alive()) return;
    int item = LOWORD(static_cast<std::uintptr_t>(answer));
    bool inRange = item < static_cast<int>(m->items.size());
    switch (HIWORD(static_cast<std::uintptr_t>(answer))) {
      case MNC_CLOSE: done_ = true; break;
      case MNC_EXECUTE:
        if (inRange) {
          Select(level, item, false);
          Activate(level, true);
        }
        break;
      case MNC_SELECT:
        if (inRange) Select(level, item, false);
        break;
      default: MessageBeep(0); break;
    }
  }

  // The mouse.

  bool ChoosingButton(UINT msg) const {
    // The left button always works the menu, the right one only when the caller passed
    // TPM_RIGHTBUTTON.
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK) return true;
    bool right = msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_RBUTTONDBLCLK;
    return right && (flags_ & TPM_RIGHTBUTTON);
  }

  void Mouse(const MSG& msg) {
    UINT id = msg.message;
    // The non-client mouse messages run in the same order as the client ones, so one offset maps
    // them: WM_NCLBUTTONDOWN, 0xA1, becomes 0x201, WM_LBUTTONDOWN.
    if (id >= WM_NCMOUSEMOVE && id <= WM_NCMBUTTONDBLCLK) id += WM_MOUSEMOVE - WM_NCMOUSEMOVE;
    int level = -1, index = -2;
    // Deepest first, because a submenu lies over the edge of its parent. A hit on a popup's border
    // (-1) also ends the search, so the item hidden beneath is not taken.
    for (int k = Deepest(); k >= 0 && level < 0; --k) {
      Menu* m = Level(static_cast<std::size_t>(k));
      int at = m ? PopupItemAt(m, msg.pt) : -2;
      if (at != -2) {
        level = k;
        index = at;
      }
    }
    bool down = id == WM_LBUTTONDOWN || id == WM_RBUTTONDOWN || id == WM_MBUTTONDOWN || id == WM_LBUTTONDBLCLK ||
                id == WM_RBUTTONDBLCLK || id == WM_MBUTTONDBLCLK;
    bool up = id == WM_LBUTTONUP || id == WM_RBUTTONUP || id == WM_MBUTTONUP;
    if (level < 0) {
      // A press outside every popup ends the menu and goes nowhere else.
      if (down) {
        done_ = true;
        if (id == WM_LBUTTONDOWN || id == WM_LBUTTONDBLCLK) SecondClickOnIcon(msg);
      }
      return;
    }
    if (id == WM_MOUSEMOVE) {
      Hover(level, index);
    } else if (down && ChoosingButton(id)) {
      Hover(level, index);
      // A press opens the submenu at once instead of waiting for the hover delay.
      if (index >= 0) OpenSubmenu(level, false);
    } else if (up && ChoosingButton(id) && index >= 0) {
      Menu* m = Level(static_cast<std::size_t>(level));
      const MenuItem& item = m->items[static_cast<std::size_t>(index)];
      if (!item.submenu && !item.Separator() && !item.Disabled()) {
        Select(level, index, true);
        byMouse_ = true;
        chosenAt_ = msg.pt;
        Choose(item);
      }
    }
  }

  void Hover(int level, int index) {
    Menu* m = Level(static_cast<std::size_t>(level));
    if (!m) return;
    int was = Selected(m);
    // On the popup's border the item whose submenu is open keeps its selection; otherwise leaving
    // the items clears it.
    if (index == -1) index = was >= 0 && level < Deepest() ? was : -1;
    if (index == was) {
      // Back on the item whose submenu is open: that submenu's selection goes.
      if (level < Deepest()) Select(level + 1, -1, true);
      return;
    }
    Select(level, index, true);
    const MenuItem* item = index >= 0 ? &m->items[static_cast<std::size_t>(index)] : nullptr;
    if (item && item->submenu && !item->Disabled()) {
      // The value used if the system setting cannot be read.
      UINT delay = 400;
      SystemParametersInfo(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
      hoverLevel_ = level;
      // Setting the same timer again restarts the wait, so the delay counts from the item entered
      // last.
      SetTimer(root_, kSubmenuTimer, std::max(delay, 1u));
    }
  }

  // A second click on the caption icon that opened the system menu is a
  // double click on it: the window closes.
  void SecondClickOnIcon(const MSG& msg) {
    // The difference of unsigned times stays right when the tick count wraps round to 0.
    if (!system_ || !openedByClick_ || msg.time - openTime_ > GetDoubleClickTime()) return;
    Window* w = FromHandle(owner_);
    if (!w) return;
    RECT wr = ScreenRect(w);
    // The caption parts are laid out from the window's corner, so the screen point is moved there
    // first.
    if (CaptionPartAt(LayoutFrame(w), POINT{msg.pt.X - wr.Left, msg.pt.Y - wr.Top}) != HTSYSMENU) return;
    chosen_ = true;
    command_ = SC_CLOSE;
  }

  HWND owner_;
  UINT flags_;
  bool system_;
  // Handles of the shown popups, the root first; each further one is a submenu of the selected
  // item in the one before.
  std::vector<HMENU> levels_;
  HWND root_ = nullptr;
  bool done_ = false;
  bool chosen_ = false;
  UINT command_ = 0;
  bool byMouse_ = false;
  POINT chosenAt_;
  int hoverLevel_ = -1;
  bool openedByClick_ = false;
  DWORD openTime_ = 0;
  bool quit_ = false;
  int quitCode_ = 0;
};

// Tests everything tracking needs before a tracker exists, so a refused call sends the owner no
// messages.
bool CanTrack(HMENU menu, HWND owner) { return !current && MenuFromHandle(menu) && IsWindow(owner); }

}  // namespace

namespace user_internal {

void CancelMenuTracking() {
  if (current) current->Cancel();
}

void TrackSystemMenu(HWND hwnd, bool byKeyboard, const POINT* where) {
  HMENU menu = GetSystemMenu(hwnd, false);
  Window* w = FromHandle(hwnd);
  if (!menu || !w || !CanTrack(menu, hwnd)) return;
  // Under the caption, at the window's left frame.
  RECT wr = ScreenRect(w);
  FrameLayout f = LayoutFrame(w);
  // The frame's layout counts from the window's corner, so the window's screen position is added.
  int x = wr.Left + f.caption.Left, y = wr.Top + f.caption.Bottom + 1;
  if (where) {
    x = where->X;
    y = where->Y;
  }
  MenuTracker tracker(hwnd, TPM_LEFTALIGN | TPM_TOPALIGN, true);
  // The time of the message being handled, normally the click on the icon, to which a second click
  // is compared. Keyboard opening leaves this unset.
  if (!byKeyboard) tracker.SetOpenedByClick(GetMessageTime());
  if (!tracker.Run(menu, x, y, nullptr, byKeyboard) || !IsWindow(hwnd)) return;
  POINT at = tracker.chosenAt();
  // Posted, not sent: the command is handled after this tracker is gone, so its handler may open
  // another menu. The position is passed only for a mouse choice; otherwise it is 0.
  PostMessage(hwnd, WM_SYSCOMMAND, tracker.command(), tracker.chosenByMouse() ? MAKELPARAM(at.X, at.Y) : 0);
}

}  // namespace user_internal

int TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params) {
  if (!CanTrack(menu, owner)) return 0;
  if (params && params->cbSize != sizeof(TPMPARAMS)) return 0;
  Menu* m = MenuFromHandle(menu);
  // Read before Run, since a handler may destroy the menu while it is tracked.
  bool system = m->system;
  MenuTracker tracker(owner, flags, system);
  bool chosen = tracker.Run(menu, x, y, params, false);
  // The command is returned and nothing is posted. A chosen item with id 0 looks the same as no
  // choice.
  if (flags & TPM_RETURNCMD) return chosen ? static_cast<int>(tracker.command()) : 0;
  if (chosen && !(flags & TPM_NONOTIFY) && IsWindow(owner)) {
    POINT at = tracker.chosenAt();
    if (system) {
      PostMessage(owner, WM_SYSCOMMAND, tracker.command(), tracker.chosenByMouse() ? MAKELPARAM(at.X, at.Y) : 0);
    } else {
      PostMessage(owner, WM_COMMAND, tracker.command(), 0);
    }
  }
  // Without TPM_RETURNCMD the result says that tracking took place, not that an item was chosen.
  return 1;
}

int TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

}  // namespace platform
