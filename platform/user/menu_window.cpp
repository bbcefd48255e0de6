// The popup window of a menu: its class, the layout of items in columns
// (check-mark column, caption, right-aligned shortcut, submenu arrow) and the
// classic painting of items, separators, checks, bitmaps and the raised edge.
#include <algorithm>
#include <cstring>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/internal.h"
#include "platform/user/menu_internal.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"

namespace platform {

using namespace user_internal;

namespace {

// Measures a menu's items, shows them in a popup window and paints them. LayoutPopup has to run
// first: it stores the item rectangles and total size in the menu, ShowPopup sizes the window from
// them, and painting and hit testing use the same rectangles. The window holds the menu's handle
// rather than a pointer and looks it up at each paint, so a destroyed menu leaves an empty frame.
// Selection, checks and graying are read from the item's state bits; a change of them needs a
// repaint, a change of the items a new layout.
constexpr const char* kPopupClass = "#32768";
// Items start this far inside the window. PlaceSubmenu subtracts the same 2 pixels to line up a
// submenu, so the two must change together.
constexpr int kBorder = 2;           // the raised edge
constexpr int kSeparatorHeight = 9;
constexpr int kShortcutGap = 12;     // between the longest caption and the shortcuts
constexpr int kColumnGap = 4;        // between columns; a bar sits in the middle
constexpr int kCheckMargin = 2;      // on each side of the check-mark column

// The menu font of the non-client metrics, and its bold form for default
// items; made again when the metrics change.
HFONT MenuFont(bool bold) {
  // The fonts belong to this cache. Callers select them but must not delete them, nor keep them
  // for later, as a change of the metrics replaces both.
  static LOGFONT current{};
  static HFONT fonts[2] = {nullptr, nullptr};
  NONCLIENTMETRICS metrics;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  // The whole LOGFONT is compared, so a change of size, weight or face is noticed. The null test
  // makes the fonts on the first call.
  if (!fonts[0] || std::memcmp(&current, &metrics.lfMenuFont, sizeof current) != 0) {
    for (HFONT& f : fonts) {
      if (f) DeleteObject(f);
    }
    current = metrics.lfMenuFont;
    LOGFONT heavy = current;
    heavy.lfWeight = FW_BOLD;
    fonts[0] = CreateFontIndirect(&current);
    fonts[1] = CreateFontIndirect(&heavy);
  }
  return fonts[bold ? 1 : 0];
}

// The predefined HBMMENU_ values are small numbers cast to a handle, not GDI objects, so they must
// be told apart before a GDI call gets them.
bool IsSystemBitmap(HBITMAP b) {
  auto v = reinterpret_cast<std::intptr_t>(b);
  return v == -1 || (v >= 1 && v <= 11);
}

SIZE BitmapSize(HBITMAP b) {
  // No bitmap, or one that cannot be read, counts as 0 by 0, so callers can take the largest size
  // without testing first.
  if (!b) return SIZE{};
  if (IsSystemBitmap(b)) return SIZE{GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK)};
  BITMAP bm{};
  if (!GetObject(b, sizeof bm, &bm)) return SIZE{};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

// The caption and the shortcut text after the first tab.
void SplitCaption(const std::string& text, std::string& label, std::string& shortcut) {
  // "Open\tCtrl+O" gives "Open" and "Ctrl+O". Without a tab, find returns npos, the label is the
  // whole text and the shortcut is empty.
  std::size_t tab = text.find('\t');
  label = text.substr(0, tab);
  shortcut = tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

int MenuTextWidth(HDC dc, const std::string& text, UINT format) {
  // An empty text must give exactly 0: LayoutPopup takes a shortcut width of 0 as a column without
  // shortcuts and leaves out the gap.
  if (text.empty()) return 0;
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT only widens the rectangle to the text and draws nothing.
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT | DT_SINGLELINE);
  return r.Right - r.Left;
}

// Small glyphs as rows of pixels ('#' is ink), drawn in one colour.
void DrawGlyph(HDC dc, int x, int y, std::initializer_list<const char*> rows, COLORREF color) {
  int row = 0;
  for (const char* r : rows) {
    for (int col = 0; r[col]; ++col) {
      // Other characters leave the background as it is, so a glyph can lie on a selected item or
      // over its own light copy.
      if (r[col] == '#') SetPixelV(dc, x + col, y + row, color);
    }
    ++row;
  }
}

void DrawGlyphCentred(HDC dc, const RECT& box, int width, int height, std::initializer_list<const char*> rows,
                      COLORREF color) {
  // The spare space is halved: a glyph 7 wide in a column of 17 starts 5 pixels in. The width and
  // height passed must agree with the rows.
  DrawGlyph(dc, box.Left + (box.Right - box.Left - width) / 2, box.Top + (box.Bottom - box.Top - height) / 2,
            rows, color);
}

void DrawCheckMark(HDC dc, const RECT& box, bool radio, COLORREF color) {
  if (radio) {
    DrawGlyphCentred(dc, box, 6, 6, {".####.", "######", "######", "######", "######", ".####."}, color);
  } else {
    DrawGlyphCentred(dc, box, 7, 7,
                     {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."}, color);
  }
}

void DrawSubmenuArrow(HDC dc, const RECT& box, COLORREF color) {
  DrawGlyphCentred(dc, box, 4, 7, {"#...", "##..", "###.", "####", "###.", "##..", "#..."}, color);
}

// The system's item bitmaps: the caption glyphs without their buttons.
void DrawSystemBitmap(HDC dc, HBITMAP b, const RECT& box, COLORREF color) {
  // Close and minimize have disabled variants with the same shape; the colour given by the caller
  // makes the difference. A predefined value without a branch here draws nothing.
  if (b == HBMMENU_POPUP_CLOSE || b == HBMMENU_MBAR_CLOSE || b == HBMMENU_MBAR_CLOSE_D) {
    DrawGlyphCentred(dc, box, 8, 7,
                     {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"}, color);
  } else if (b == HBMMENU_POPUP_MINIMIZE || b == HBMMENU_MBAR_MINIMIZE || b == HBMMENU_MBAR_MINIMIZE_D) {
    DrawGlyphCentred(dc, box, 6, 8, {"......", "......", "......", "......", "......", "......", "######",
                                      "######"}, color);
  } else if (b == HBMMENU_POPUP_MAXIMIZE) {
    DrawGlyphCentred(dc, box, 9, 9,
                     {"#########", "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
                      "#.......#", "#########"}, color);
  } else if (b == HBMMENU_POPUP_RESTORE || b == HBMMENU_MBAR_RESTORE) {
    DrawGlyphCentred(dc, box, 9, 9,
                     {"...######", "...######", "...#....#", "######..#", "######..#", "#....####", "#....#...",
                      "#....#...", "######..."}, color);
  }
}

void DrawBitmap(HDC dc, HBITMAP b, const RECT& box, COLORREF ink, COLORREF paper) {
  if (!b) return;
  if (IsSystemBitmap(b)) {
    DrawSystemBitmap(dc, b, box, ink);
    return;
  }
  SIZE s = BitmapSize(b);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, b);
  // A monochrome bitmap takes the item's colours.
  COLORREF oldText = SetTextColor(dc, ink);
  COLORREF oldBack = SetBkColor(dc, paper);
  BitBlt(dc, box.Left + (box.Right - box.Left - s.cx) / 2, box.Top + (box.Bottom - box.Top - s.cy) / 2, s.cx, s.cy,
         source, 0, 0, SRCCOPY);
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
  // The bitmap is taken out of the memory DC before that is deleted, which leaves it free to be
  // selected elsewhere.
  SelectObject(source, old);
  DeleteDC(source);
}

void DrawSeparator(HDC dc, const RECT& r) {
  // The two lines sit in the middle of the row: for a separator 9 high at 100, the dark one is at
  // 103 and the light one at 104.
  int y = r.Top + (r.Bottom - r.Top) / 2 - 1;
  RECT dark{r.Left + 1, y, r.Right - 1, y + 1};
  RECT light{r.Left + 1, y + 1, r.Right - 1, y + 2};
  FillRect(dc, &dark, GetSysColorBrush(COLOR_BTNSHADOW));
  FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
}

void DrawCaptionText(HDC dc, const std::string& text, RECT r, UINT format, bool embossed) {
  if (text.empty()) return;
  format |= DT_SINGLELINE | DT_VCENTER;
  if (embossed) {
    // Grayed items are engraved: a light copy one pixel down and right.
    COLORREF ink = GetTextColor(dc);
    RECT shifted = r;
    OffsetRect(&shifted, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    // The light copy is drawn first, so that the real text covers it and just its lower right rim
    // shows. The text colour is put back in between, because the second drawing relies on it.
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &shifted, format);
    SetTextColor(dc, ink);
  }
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

// The owner draws the whole of an owner-drawn item.
void DrawOwnerItem(HDC dc, const Menu* m, const MenuItem& i, const RECT& r) {
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_MENU;
  dis.itemID = i.id;
  dis.itemAction = ODA_DRAWENTIRE;
  // The menu's own state bits are translated to the ODS_ bits of the message.
  dis.itemState = ((i.state & MFS_HILITE) ? ODS_SELECTED : 0u) | ((i.state & MF_GRAYED) ? ODS_GRAYED : 0u) |
                  ((i.state & MF_DISABLED) ? ODS_DISABLED : 0u) | ((i.state & MFS_CHECKED) ? ODS_CHECKED : 0u) |
                  ((i.state & MFS_DEFAULT) ? ODS_DEFAULT : 0u);
  // For menus this field carries the menu's handle, not a window.
  dis.hwndItem = reinterpret_cast<HWND>(m->handle);
  dis.hDC = dc;
  dis.rcItem = r;
  dis.itemData = i.data;
  // The owner may change fonts, colours or clipping in its handler; saving and restoring the DC
  // keeps that away from the items painted next.
  int saved = SaveDC(dc);
  SelectObject(dc, MenuFont(false));
  SendMessage(m->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  RestoreDC(dc, saved);
}

void DrawPopupItem(HDC dc, const Menu* m, int index) {
  const MenuItem& i = m->items[static_cast<std::size_t>(index)];
  const PopupLayout& l = m->layout;
  // The index must be valid in both the items and the layout, which PaintMenuWindow makes sure of
  // before it calls.
  RECT r = l.items[static_cast<std::size_t>(index)];
  bool selected = i.state & MFS_HILITE;
  // An owner-drawn separator is still drawn here, just as MeasurePopupItem gives it the standard
  // height without asking the owner.
  if ((i.type & MFT_OWNERDRAW) && !i.Separator()) {
    DrawOwnerItem(dc, m, i, r);
    return;
  }
  if (i.Separator()) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_MENU));
    DrawSeparator(dc, r);
    return;
  }
  bool grayed = i.Disabled();
  FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  COLORREF paper = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
  COLORREF ink = GetSysColor(grayed ? (selected ? COLOR_GRAYTEXT : COLOR_BTNSHADOW)
                                    : (selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  // In some colour schemes gray text equals the highlight colour and would vanish on a selected
  // item.
  if (grayed && selected && ink == paper) ink = GetSysColor(COLOR_BTNSHADOW);
  // The light copy suits the plain menu background only, so a selected grayed item is drawn flat.
  bool embossed = grayed && !selected;
  RECT check{r.Left, r.Top, r.Left + l.checkWidth, r.Bottom};
  bool checked = i.state & MFS_CHECKED;
  // Draws a mark as the captions are drawn: on an embossed item a light copy one pixel down and
  // right goes first, then the mark itself.
  auto glyph = [&](auto draw) {
    if (embossed) {
      RECT shifted = check;
      OffsetRect(&shifted, 1, 1);
      draw(shifted, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    draw(check, ink);
  };
  // One column serves all marks, so the order decides: the item's own checked bitmap, the standard
  // mark, its unchecked bitmap, then the bitmap beside the text. A checked item therefore does not
  // show that last one.
  if (checked && i.checked) {
    DrawBitmap(dc, i.checked, check, ink, paper);
  } else if (checked) {
    glyph([&](const RECT& box, COLORREF c) { DrawCheckMark(dc, box, i.type & MFT_RADIOCHECK, c); });
  } else if (i.unchecked) {
    DrawBitmap(dc, i.unchecked, check, ink, paper);
  } else if (i.bitmap && !(i.type & MFT_BITMAP)) {
    glyph([&](const RECT& box, COLORREF c) { DrawBitmap(dc, i.bitmap, box, c, paper); });
  }
  // The caption lies between the two side columns. For an item from 2 to 168 with side columns of
  // 17, it has 19 to 151.
  RECT content{r.Left + l.checkWidth, r.Top, r.Right - l.arrowWidth, r.Bottom};
  if (i.type & MFT_BITMAP) {
    SIZE s = BitmapSize(i.bitmap);
    // The box is as wide as the bitmap, so DrawBitmap's centring works on the height alone and the
    // bitmap stays at the left.
    RECT box{content.Left, content.Top, content.Left + s.cx, content.Bottom};
    DrawBitmap(dc, i.bitmap, box, ink, paper);
  } else {
    std::string label, shortcut;
    SplitCaption(i.text, label, shortcut);
    HGDIOBJ oldFont = SelectObject(dc, MenuFont(i.state & MFS_DEFAULT));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, ink);
    // Label and shortcut share one rectangle, one at each end. LayoutPopup made it wide enough for
    // the longest of both plus the gap, so they do not meet.
    DrawCaptionText(dc, label, content, DT_LEFT, embossed);
    DrawCaptionText(dc, shortcut, content, DT_RIGHT, embossed);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
  }
  if (i.submenu) {
    RECT arrow{r.Right - l.arrowWidth, r.Top, r.Right, r.Bottom};
    glyph([&](const RECT&, COLORREF c) { DrawSubmenuArrow(dc, arrow, c); });
  }
}

void PaintMenuWindow(HWND hwnd, HDC dc) {
  // The window data holds the handle, and the lookup gives null once the menu is gone.
  auto* m = MenuFromHandle(reinterpret_cast<HMENU>(GetWindowLongPtr(hwnd, GWLP_USERDATA)));
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
  // When items were added or removed without a new layout, the rectangles no longer belong to
  // them, so just the frame is painted until RedrawPopup lays the menu out again.
  if (!m || m->layout.items.size() != m->items.size()) return;
  for (const RECT& bar : m->layout.columnLines) {
    RECT line = bar;
    DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
  }
  for (std::size_t k = 0; k < m->items.size(); ++k) DrawPopupItem(dc, m, static_cast<int>(k));
}

LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintMenuWindow(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintMenuWindow(hwnd, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased. PaintMenuWindow fills the whole client area anyway, and a
      // separate erase would flicker as the selection moves.
      return 1;
    case WM_MOUSEACTIVATE:
      // A click on the popup must not activate it; the owner stays the active window while its
      // menu is open.
      return MA_NOACTIVATE;
    case WM_CANCELMODE:
      // Goes to the tracker instead of closing the window here, so the popups, the capture and the
      // owner's messages are wound up in Run.
      CancelMenuTracking();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

bool RegisterPopupClass() {
  WNDCLASS existing;
  // The class is registered when the first popup is shown and found here afterwards.
  if (GetClassInfo(nullptr, kPopupClass, &existing)) return true;
  WNDCLASS wc;
  wc.style = CS_SAVEBITS | CS_DROPSHADOW;
  wc.lpfnWndProc = &PopupProc;
  wc.lpszClassName = kPopupClass;
  return RegisterClass(wc) != 0;
}

// What one item asks for. The widths leave out the side columns, which LayoutPopup adds per column
// of items.
struct Measured {
  int contentWidth = 0;
  int shortcutWidth = 0;
  int height = 0;
};

Measured MeasurePopupItem(HDC dc, const MenuItem& i, int defaultHeight, HWND owner) {
  Measured out;
  if (i.Separator()) {
    out.height = kSeparatorHeight;
    return out;
  }
  if (i.type & MFT_OWNERDRAW) {
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_MENU;
    mis.itemID = i.id;
    // Preset, so an owner that sets only the width gets the standard height.
    mis.itemHeight = static_cast<UINT>(defaultHeight);
    mis.itemData = i.data;
    SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    out.contentWidth = static_cast<int>(mis.itemWidth);
    // At least one pixel, so the item's rectangle is not empty and the pointer can hit it.
    out.height = std::max(1, static_cast<int>(mis.itemHeight));
    return out;
  }
  out.height = defaultHeight;
  if (i.type & MFT_BITMAP) {
    SIZE s = BitmapSize(i.bitmap);
    out.contentWidth = s.cx;
    out.height = std::max(defaultHeight, static_cast<int>(s.cy) + 2);
    return out;
  }
  std::string label, shortcut;
  SplitCaption(i.text, label, shortcut);
  // Default items are bold and wider, so they must be measured in that font. It stays selected in
  // the DC; LayoutPopup selects the old font again at the end.
  SelectObject(dc, MenuFont(i.state & MFS_DEFAULT));
  out.contentWidth = MenuTextWidth(dc, label, DT_LEFT);
  out.shortcutWidth = MenuTextWidth(dc, shortcut, DT_LEFT);
  SIZE b = BitmapSize(i.bitmap);
  // A bitmap beside the text makes the row higher, with a pixel above and below. Its width counts
  // in the check-mark column, not here.
  out.height = std::max(out.height, static_cast<int>(b.cy) + 2);
  return out;
}

}  // namespace

namespace user_internal {

void LayoutPopup(Menu* m, HWND owner) {
  PopupLayout l;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, MenuFont(false));
  TSize qg;
  // A capital and a letter with a descender give the height of a row, plus 2 pixels above and
  // below.
  GetTextExtentPoint32(dc, "Qg", 2, &qg);
  int defaultHeight = qg.cy + 4;
  int mark = GetSystemMetrics(SM_CXMENUCHECK);
  for (const MenuItem& i : m->items) {
    // The check-mark column fits the widest mark in the menu, so all captions start at the same
    // distance. An item that is only a bitmap is left out, as it is drawn in the caption's place.
    for (HBITMAP b : {i.checked, i.unchecked, (i.type & MFT_BITMAP) ? nullptr : i.bitmap}) {
      mark = std::max(mark, static_cast<int>(BitmapSize(b).cx));
    }
  }
  l.checkWidth = mark + 2 * kCheckMargin;
  l.arrowWidth = GetSystemMetrics(SM_CXMENUCHECK) + 2 * kCheckMargin;

  std::vector<Measured> sizes;
  // All items are measured before any is placed, since a column's width depends on its widest
  // item.
  for (const MenuItem& i : m->items) sizes.push_back(MeasurePopupItem(dc, i, defaultHeight, owner));
  SelectObject(dc, oldFont);
  DeleteDC(dc);

  int x = kBorder, tallest = 0;
  std::size_t first = 0;
  l.items.resize(m->items.size());
  while (first < m->items.size()) {
    // Starting one past `first` gives each column at least one item, so a break flag on the first
    // item makes no empty column and the loop moves on.
    std::size_t end = first + 1;
    while (end < m->items.size() && !(m->items[end].type & (MFT_MENUBREAK | MFT_MENUBARBREAK))) ++end;
    int content = 0, shortcuts = 0, y = kBorder;
    for (std::size_t k = first; k < end; ++k) {
      content = std::max(content, sizes[k].contentWidth);
      shortcuts = std::max(shortcuts, sizes[k].shortcutWidth);
    }
    // With side columns of 17, captions up to 80 and shortcuts up to 40, the width is 17 + 80 + 12
    // + 40 + 17 = 166. Captions and shortcuts count separately, so the longest of each may be on
    // different items.
    int width = l.checkWidth + content + (shortcuts ? kShortcutGap + shortcuts : 0) + l.arrowWidth;
    for (std::size_t k = first; k < end; ++k) {
      // All items of a column get its full width, so the highlight and the hit area reach from
      // side to side.
      l.items[k] = RECT{x, y, x + width, y + sizes[k].height};
      y += sizes[k].height;
    }
    tallest = std::max(tallest, y - kBorder);
    x += width;
    if (end < m->items.size()) {
      // The bar's bottom is left at 0 because a later column may be taller. If a column ends at
      // 168, the bar covers 169 to 171 and the next column starts at 172.
      if (m->items[end].type & MFT_MENUBARBREAK) l.columnLines.push_back(RECT{x + kColumnGap / 2 - 1, kBorder, x + kColumnGap / 2 + 1, 0});
      x += kColumnGap;
    }
    first = end;
  }
  for (RECT& bar : l.columnLines) bar.Bottom = kBorder + tallest;
  l.size = SIZE{x + kBorder, tallest + 2 * kBorder};
  // A menu without items still shows as one blank row, instead of the bare border.
  if (m->items.empty()) l.size = SIZE{2 * kBorder + l.checkWidth + l.arrowWidth, 2 * kBorder + defaultHeight};
  // The layout is built aside and stored in one step, so the owner's measuring handlers never see
  // it half made.
  m->layout = std::move(l);
}

bool ShowPopup(Menu* m, HWND owner, POINT topLeft) {
  if (!RegisterPopupClass()) return false;
  Window* o = FromHandle(owner);
  // The popup is owned by the top-level window, as `owner` itself may be a child window.
  HWND ownerTop = o ? TopLevelOf(o)->handle : nullptr;
  HWND hwnd = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupClass, "", WS_POPUP,
                             topLeft.X, topLeft.Y, m->layout.size.cx, m->layout.size.cy, ownerTop);
  if (!hwnd) return false;
  // The handle, and the menu's window and owner below, must be set before the window is shown: the
  // first paint finds the menu through the handle and sends WM_DRAWITEM to its owner.
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LPARAM>(m->handle));
  m->window = hwnd;
  m->owner = owner;
  ShowWindow(hwnd, SW_SHOWNA);
  // Paints at once, without waiting for the loop to reach WM_PAINT.
  UpdateWindow(hwnd);
  return true;
}

void HidePopup(Menu* m) {
  HWND hwnd = m->window;
  // Cleared before the window is destroyed, so code that runs during the destruction already sees
  // the menu as not shown.
  m->window = nullptr;
  m->owner = nullptr;
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

void RedrawPopup(Menu* m, bool relayout) {
  if (!IsWindow(m->window)) return;
  if (relayout) {
    LayoutPopup(m, m->owner);
    // Only the size changes. The popup keeps its corner and its place among the windows, and is
    // not activated.
    SetWindowPos(m->window, nullptr, 0, 0, m->layout.size.cx, m->layout.size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // No erase is asked for, as painting covers the background itself.
  InvalidateRect(m->window, nullptr, false);
  UpdateWindow(m->window);
}

int PopupItemAt(const Menu* m, POINT screen) {
  RECT wr;
  if (!IsWindow(m->window) || !GetWindowRect(m->window, &wr) || !PtInRect(&wr, screen)) return -2;
  // The popup has no frame outside its client area, so taking off the window's corner gives client
  // coordinates.
  POINT p{screen.X - wr.Left, screen.Y - wr.Top};
  for (std::size_t k = 0; k < m->layout.items.size(); ++k) {
    // PtInRect leaves out the right and bottom edges, so a point on the line between two items
    // belongs to the lower one alone.
    if (PtInRect(&m->layout.items[k], p)) return static_cast<int>(k);
  }
  return -1;
}

RECT PopupItemScreenRect(const Menu* m, int index) {
  RECT wr{}, r{};
  // A popup that is gone or an index out of range gives an empty rectangle at 0, 0.
  if (!GetWindowRect(m->window, &wr) || index < 0 || static_cast<std::size_t>(index) >= m->layout.items.size())
    return r;
  r = m->layout.items[static_cast<std::size_t>(index)];
  OffsetRect(&r, wr.Left, wr.Top);
  return r;
}

}  // namespace user_internal

}  // namespace platform
