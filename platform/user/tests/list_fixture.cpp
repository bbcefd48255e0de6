// The frame, font and input helpers shared by the list box and combo box
// tests.
#include "platform/user/tests/list_fixture.h"

#include <algorithm>
#include <cstdio>

#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/combobox.h"
#include "platform/user/paint.h"

namespace platform::testing {

namespace {

// The action is compared as a whole value, not bit by bit, so a request with several bits set
// falls to the default and shows as a number: ODA_SELECT | ODA_FOCUS is 2 | 4 and gives "6".
std::string ActionName(UINT action) {
  switch (action) {
    case ODA_DRAWENTIRE: return "ENTIRE";
    case ODA_SELECT: return "SELECT";
    case ODA_FOCUS: return "FOCUS";
    default: return std::to_string(action);
  }
}

// The order of the names is fixed and other state bits are dropped, so expected strings in the
// tests must say "SELECTED|FOCUS", not the reverse.
std::string StateName(UINT state) {
  std::string out;
  if (state & ODS_SELECTED) out += "SELECTED";
  if (state & ODS_FOCUS) out += out.empty() ? "FOCUS" : "|FOCUS";
  if (state & ODS_DISABLED) out += out.empty() ? "DISABLED" : "|DISABLED";
  return out.empty() ? "-" : out;
}

}  // namespace

void ListFixture::SetUp() {
  WindowTest::SetUp();
  LOGFONT lf{};
  // A negative height asks for the character height without internal leading, so the line height
  // has to be read back from the metrics below.
  lf.lfHeight = -11;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "MS Sans Serif");
  font = CreateFontIndirect(&lf);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  itemHeight_ = tm.tmHeight;
  // The old font goes back before the DC is deleted, so that the fixture's font is not left
  // selected in it; the font itself lives until TearDown.
  SelectObject(dc, old);
  DeleteDC(dc);

  frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400);
  // The handler captures the fixture and reads measure at the time of each message, so a test may
  // set or replace measure after SetUp.
  SetHandler(frame, [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
      case WM_COMMAND: {
        HWND control = reinterpret_cast<HWND>(lParam);
        // The code is sign-extended from 16 bits, so negative ones keep their value: 0xFFFE
        // becomes -2 and is recorded as "LBN-2".
        int code = static_cast<std::int16_t>(HIWORD(wParam));
        // The sender's class decides the table because the numbers overlap: 4 is LBN_SETFOCUS for
        // a list box but CBN_KILLFOCUS for a combo box.
        std::string name = GetClassName(control) == "COMBOBOX" ? ComboCode(code) : ListCode(code);
        events_.push_back(name + " " + std::to_string(LOWORD(wParam)));
        return true;
      }
      case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        events_.push_back("MEASURE " + std::to_string(mis->itemID));
        // Without a measure function the height already in the structure is left as the control
        // filled it in.
        if (measure) mis->itemHeight = static_cast<UINT>(measure(static_cast<int>(mis->itemID)));
        result = 1;
        return true;
      }
      case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // itemID is unsigned; the cast lets the "no item" value of an empty list be recorded as
        // -1.
        events_.push_back("DRAW " + std::to_string(static_cast<int>(dis->itemID)) + " " +
                          ActionName(dis->itemAction) + " " + StateName(dis->itemState));
        bool selected = (dis->itemState & ODS_SELECTED) != 0;
        HBRUSH brush = CreateSolidBrush(selected ? RGB(0, 96, 0) : RGB(255, 250, 220));
        FillRect(dis->hDC, &dis->rcItem, brush);
        DeleteObject(brush);
        // For item -1 just the background and, if asked for, the focus rectangle are drawn.
        if (static_cast<int>(dis->itemID) >= 0) {
          RECT swatch{dis->rcItem.Left + 2, dis->rcItem.Top + 2, dis->rcItem.Left + 14, dis->rcItem.Bottom - 2};
          // The colour repeats every six items and stays within 0 to 255: item 7 has remainder 1
          // and gets RGB(40, 90, 170).
          HBRUSH colour = CreateSolidBrush(RGB(40 * (dis->itemID % 6), 90, 200 - 30 * (dis->itemID % 6)));
          FillRect(dis->hDC, &swatch, colour);
          DeleteObject(colour);
          char text[64];
          std::snprintf(text, sizeof text, "Item %u (h %d)", dis->itemID, dis->rcItem.Height());
          SetBkMode(dis->hDC, TRANSPARENT);
          SetTextColor(dis->hDC, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
          TextOut(dis->hDC, dis->rcItem.Left + 18, dis->rcItem.Top + 1, text, -1);
        }
        // The focus rectangle comes last, since it is XORed onto the pixels and the fills would
        // cover it.
        if (dis->itemState & ODS_FOCUS) DrawFocusRect(dis->hDC, &dis->rcItem);
        result = 1;
        return true;
      }
      default:
        return false;
    }
  });
  // Messages from creating and showing the frame are handled first and their events dropped, so a
  // test starts with an empty record.
  Pump();
  ClearEvents();
}

void ListFixture::TearDown() {
  WindowTest::TearDown();
  // The font goes after the base's teardown, because controls use the handle from WM_SETFONT
  // without owning it.
  DeleteObject(font);
}

std::string ListFixture::ListCode(int code) {
  switch (code) {
    case LBN_SELCHANGE: return "SELCHANGE";
    case LBN_DBLCLK: return "DBLCLK";
    case LBN_SELCANCEL: return "SELCANCEL";
    case LBN_SETFOCUS: return "SETFOCUS";
    case LBN_KILLFOCUS: return "KILLFOCUS";
    default: return "LBN" + std::to_string(code);
  }
}

// The CBN_ prefix keeps a combo box's SELCHANGE apart from a list box's in the shared event
// record.
std::string ListFixture::ComboCode(int code) {
  switch (code) {
    case CBN_SELCHANGE: return "CBN_SELCHANGE";
    case CBN_SETFOCUS: return "CBN_SETFOCUS";
    case CBN_KILLFOCUS: return "CBN_KILLFOCUS";
    case CBN_DROPDOWN: return "CBN_DROPDOWN";
    case CBN_CLOSEUP: return "CBN_CLOSEUP";
    case CBN_SELENDOK: return "CBN_SELENDOK";
    case CBN_SELENDCANCEL: return "CBN_SELENDCANCEL";
    default: return "CBN" + std::to_string(code);
  }
}

HWND ListFixture::List(DWORD style, int x, int y, int width, int height, const std::vector<std::string>& items) {
  // The font comes after creation: whole-item heights would be fitted to
  // the system font first.
  HWND list = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | style, x, y, width,
                             height, frame, 7);
  if (!list) return nullptr;
  UseFont(list);
  for (const std::string& item : items) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  Pump();
  // Events from creation and filling are dropped here. A test that wants to see the MEASURE events
  // of inserts passes no items and adds them itself.
  ClearEvents();
  return list;
}

void ListFixture::UseFont(HWND control) { SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1); }

// The modifiers go down before the press and come up after the release, so both mouse messages see
// them held.
void ListFixture::ClickAt(HWND hwnd, POINT client, const std::vector<UINT>& modifiers) {
  for (UINT vk : modifiers) screen->KeyDown(vk);
  PressAt(hwnd, client);
  ReleaseAt(hwnd, client);
  for (UINT vk : modifiers) screen->KeyUp(vk);
  Pump();
}

void ListFixture::PressAt(HWND hwnd, POINT client) {
  // The clock step keeps this press from joining an earlier one into a double click.
  screen->Advance(1000);
  ClientToScreen(hwnd, &client);
  screen->MouseDown(client.X, client.Y);
  Pump();
}

// Unlike a press, a move leaves the clock alone, so a drag test decides itself when timed
// scrolling happens.
void ListFixture::MoveTo(HWND hwnd, POINT client) {
  ClientToScreen(hwnd, &client);
  screen->MoveMouse(client.X, client.Y);
  Pump();
}

void ListFixture::ReleaseAt(HWND hwnd, POINT client) {
  ClientToScreen(hwnd, &client);
  screen->MouseUp(client.X, client.Y);
  Pump();
}

void ListFixture::DoubleClickAt(HWND hwnd, POINT client) {
  screen->Advance(1000);
  ClientToScreen(hwnd, &client);
  screen->DoubleClick(client.X, client.Y);
  Pump();
}

// The rectangle is relative to the current scroll position, so an item scrolled out of view yields
// a point outside the client area.
POINT ListFixture::ItemPoint(HWND list, int index) {
  RECT r;
  SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  return POINT{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

void ListFixture::ClickItem(HWND list, int index, const std::vector<UINT>& modifiers) {
  ClickAt(list, ItemPoint(list, index), modifiers);
}

// The key goes to the focused window; callers set the focus first.
void ListFixture::Key(UINT vk, const std::vector<UINT>& modifiers) {
  for (UINT m : modifiers) screen->KeyDown(m);
  screen->PressKey(vk);
  for (UINT m : modifiers) screen->KeyUp(m);
  Pump();
}

void ListFixture::Type(const std::string& utf8) {
  // A failed assertion leaves just this helper; the calling test goes on.
  ASSERT_TRUE(screen->TypeText(utf8));
  Pump();
}

std::vector<int> ListFixture::Selection(HWND list) {
  std::vector<int> out;
  int count = static_cast<int>(SendMessage(list, LB_GETCOUNT));
  // Asking item by item also works for single selection lists, which refuse LB_GETSELITEMS. The
  // test for > 0 keeps LB_ERR (-1) from counting as selected.
  for (int i = 0; i < count; ++i)
    if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i)) > 0) out.push_back(i);
  return out;
}

void ListFixture::Shot(const RECT& area, const std::string& name) {
  Pump();
  // The composed screen is one row-major array of screen->width() pixels a row, so the area must
  // lie within the screen. For an area starting at (190, 0), the first pixel of its second row is
  // at width + 190.
  std::vector<std::uint32_t> all = screen->ComposeScreen();
  int width = area.Width(), height = area.Height();
  std::vector<std::uint32_t> part(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      part[static_cast<std::size_t>(y) * width + x] =
          all[static_cast<std::size_t>(area.Top + y) * screen->width() + area.Left + x];
  EXPECT_TRUE(WritePng(std::string(LIST_SHOT_DIR) + "/" + name + ".png", part.data(), width, height, false));
}

}  // namespace platform::testing
