// Window scroll bars: the value rules, showing and hiding with the client
// area, GetScrollBarInfo, and mouse tracking on the virtual clock.
#include <functional>
#include <string>
#include <vector>

#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/scrollbar.h"
#include "platform/user/system.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

// Builds a record with its size filled in, since calls refuse a record of unknown size. The mask
// decides which of the other values a call takes over, so those left at zero do no harm when their
// bit is not set.
SCROLLINFO Info(UINT mask, int min = 0, int max = 0, UINT page = 0, int pos = 0) {
  SCROLLINFO si;
  si.cbSize = sizeof si;
  si.fMask = mask;
  si.nMin = min;
  si.nMax = max;
  si.nPage = page;
  si.nPos = pos;
  return si;
}

// Fails the running test if the window has no such bar, so a refusal does not pass for real
// values.
SCROLLINFO Read(HWND hwnd, int bar) {
  SCROLLINFO si = Info(SIF_ALL);
  EXPECT_TRUE(GetScrollInfo(hwnd, bar, &si));
  return si;
}

// The call checks the size field, so it is set before the query. In rgstate, entry 0 describes the
// whole bar and 1 to 5 its parts: first arrow, page area before the thumb, thumb, page area after
// it, last arrow.
SCROLLBARINFO BarInfo(HWND hwnd, std::int32_t object) {
  SCROLLBARINFO sbi;
  sbi.cbSize = sizeof sbi;
  EXPECT_TRUE(GetScrollBarInfo(hwnd, object, &sbi));
  return sbi;
}

RECT Client(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}

// The style bit follows the bar's visibility, so the tests read it to see whether a bar is shown.
bool HasStyle(HWND hwnd, DWORD bit) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & bit) != 0; }

// Steps run from a thread timer at given times of the virtual clock, so that
// they happen inside a tracking loop.
struct Script {
  struct Step {
    // An absolute tick count, not a delay. The steps are taken from the front, so they must be
    // listed in ascending order of time.
    DWORD at;
    std::function<void()> action;
  };
  // Shared by static functions because a timer procedure receives no pointer to an object.
  static std::vector<Step>& Steps() {
    static std::vector<Step> steps;
    return steps;
  }
  static void Fire(HWND, UINT, std::uintptr_t id, DWORD) {
    // A timer repeats until it is killed, while every step uses a fresh one.
    KillTimer(nullptr, id);
    auto& steps = Steps();
    // The list is emptied when a test ends, so a timer that fires after that finds nothing to do
    // and the chain stops.
    if (steps.empty()) return;
    // The step is copied and taken off the list before its action runs, so the action cannot be
    // run twice by a timer that fires during it.
    Step step = steps.front();
    steps.erase(steps.begin());
    step.action();
    ScheduleNext();
  }
  static void ScheduleNext() {
    auto& steps = Steps();
    // The difference is unsigned: a step whose time had already passed would wrap to a huge delay.
    if (!steps.empty()) SetTimer(nullptr, 0, steps.front().at - GetTickCount(), &Fire);
  }
  static void Start(std::vector<Step> steps) {
    Steps() = std::move(steps);
    ScheduleNext();
  }
};

// One scroll message as "V:code@pos" or "H:code@pos", with the time after
// the press when asked.
class ScrollBarTest : public WindowTest {
 protected:
  // Creates a bordered window that records its scroll messages. With the default size of 200 by
  // 150 and a border of 1, the client area is 198 by 148, less 16 for each bar shown.
  HWND MakeScrolled(DWORD extraStyle, int x = 100, int y = 50, int w = 200, int h = 150) {
    HWND hwnd = Make("w", WS_POPUP | WS_BORDER | WS_VISIBLE | extraStyle, x, y, w, h);
    SetHandler(hwnd, [this](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
      if (msg != WM_VSCROLL && msg != WM_HSCROLL) return false;
      std::string entry = std::string(msg == WM_VSCROLL ? "V:" : "H:") + std::to_string(LOWORD(wParam));
      int code = LOWORD(wParam);
      // The high word carries a position for the two thumb codes, so it is left out of the text
      // for the others.
      if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) entry += "@" + std::to_string(HIWORD(wParam));
      if (withTimes) entry += " t" + std::to_string(GetTickCount() - pressTime);
      // Recorded before the callback runs, because the callback may move or release the mouse and
      // so lead to further messages.
      scrolls.push_back(entry);
      if (onScroll) onScroll(msg, wParam);
      return true;
    });
    Pump();
    return hwnd;
  }

  // The time is taken before the press, so the entries count from the moment the button went down.
  void Press(int x, int y) {
    pressTime = GetTickCount();
    screen->MouseDown(x, y);
  }

  // The script's steps and the registry of optional functions are not members of the fixture, so
  // they are put back here or they would carry over into the next test.
  void TearDown() override {
    Script::Steps().clear();
    SetOptionalFunctionPresent("GetScrollBarInfo", true);
    WindowTest::TearDown();
  }

  std::vector<std::string> scrolls;
  // Called from within the tracking loop, which lets a test inspect the bar while it is held or
  // steer the mouse from there.
  std::function<void(UINT, WPARAM)> onScroll;
  bool withTimes = false;
  DWORD pressTime = 0;
};

// Builds the text that the recorder writes for a message without a position: SB_LINEDOWN is 1, so
// the vertical bar gives "V:1".
std::string Code(char bar, int code) { return std::string(1, bar) + ":" + std::to_string(code); }

// -- values ---------------------------------------------------------------------

TEST_F(ScrollBarTest, SetScrollInfoClampsPageAndPosition) {
  // Holds the record passed in, then the values expected when it is read back and whether the bar
  // is still shown.
  struct Case {
    const char* what;
    SCROLLINFO in;
    int min, max;
    UINT page;
    int pos;
    bool shown;
  };
  // The last position is max - page + 1, or max without a page: for 0..100 and a page of 10 that
  // is 91, so 95 becomes 91. The page is limited to the number of positions, so 500 becomes 101,
  // which leaves 0 as the one position and removes the bar. A range that is inverted or too wide
  // for an int becomes 0..0.
  const Case cases[] = {
      {"position past the last page", Info(SIF_ALL, 0, 100, 10, 95), 0, 100, 10, 91, true},
      {"position before the range", Info(SIF_ALL, 0, 100, 10, -5), 0, 100, 10, 0, true},
      {"no page: the position reaches max", Info(SIF_ALL, 0, 100, 0, 100), 0, 100, 0, 100, true},
      {"a page of one reaches max", Info(SIF_ALL, 0, 100, 1, 100), 0, 100, 1, 100, true},
      {"page larger than the range", Info(SIF_ALL, 0, 100, 500, 30), 0, 100, 101, 0, false},
      {"inverted range", Info(SIF_RANGE | SIF_POS, 10, 5, 0, 7), 0, 0, 0, 0, false},
      {"range wider than a position", Info(SIF_RANGE, INT32_MIN, INT32_MAX), 0, 0, 0, 0, false},
      {"negative range", Info(SIF_ALL, -50, -10, 5, -20), -50, -10, 5, -20, true},
      {"empty range", Info(SIF_RANGE, 5, 5), 5, 5, 0, 5, false},
      {"empty range kept with disable-no-scroll", Info(SIF_RANGE | SIF_DISABLENOSCROLL, 5, 5), 5, 5, 0, 5,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND hwnd = MakeScrolled(WS_VSCROLL);
    // The return value is the position after clamping, not the one asked for.
    EXPECT_EQ(SetScrollInfo(hwnd, SB_VERT, &c.in, true), c.pos);
    SCROLLINFO got = Read(hwnd, SB_VERT);
    EXPECT_EQ(got.nMin, c.min);
    EXPECT_EQ(got.nMax, c.max);
    EXPECT_EQ(got.nPage, c.page);
    EXPECT_EQ(got.nPos, c.pos);
    EXPECT_EQ(HasStyle(hwnd, WS_VSCROLL), c.shown);
    // Every case starts with a new window, since values set earlier would stay with the bar and
    // affect partial masks.
    DestroyWindow(hwnd);
  }
}

// The two ways of reading differ for a missing bar: GetScrollInfo fails, while GetScrollRange
// succeeds with 0..0 and GetScrollPos gives 0.
TEST_F(ScrollBarTest, RecordSizesAndMissingBarsAreRefused) {
  HWND plain = MakeScrolled(0);
  SCROLLINFO si = Info(SIF_ALL);
  EXPECT_FALSE(GetScrollInfo(plain, SB_VERT, &si)) << "the window never had the bar";
  int min = -1, max = -1;
  EXPECT_TRUE(GetScrollRange(plain, SB_VERT, &min, &max));
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 0);
  EXPECT_EQ(GetScrollPos(plain, SB_VERT), 0);

  HWND bars = MakeScrolled(WS_HSCROLL);
  si = Info(SIF_ALL);
  ASSERT_TRUE(GetScrollInfo(bars, SB_HORZ, &si));
  EXPECT_EQ(si.nMax, 100) << "a bar of the window's style starts with the range 0..100";
  // The shorter record without the tracking position at its end is accepted as well.
  si.cbSize = sizeof si - sizeof si.nTrackPos;
  EXPECT_TRUE(GetScrollInfo(bars, SB_HORZ, &si));
  si.cbSize = 0;
  EXPECT_FALSE(GetScrollInfo(bars, SB_HORZ, &si));
  si = Info(SIF_POS, 0, 0, 0, 40);
  // Twelve bytes are too few for the record, so the call returns 0 and the position 40 is not
  // taken over.
  si.cbSize = 12;
  EXPECT_EQ(SetScrollInfo(bars, SB_HORZ, &si, true), 0);
  EXPECT_EQ(GetScrollPos(bars, SB_HORZ), 0);
  si = Info(0);
  EXPECT_FALSE(GetScrollInfo(bars, SB_HORZ, &si)) << "nothing asked for";
  // SB_CTL addresses a scroll bar control, which this window is not, so nothing is set or shown.
  EXPECT_EQ(SetScrollPos(bars, SB_CTL, 5, true), 0);
  EXPECT_FALSE(ShowScrollBar(bars, SB_CTL, true));
}

TEST_F(ScrollBarTest, PositionAndRangeCallsFollowTheSameRules) {
  HWND hwnd = MakeScrolled(WS_VSCROLL);
  EXPECT_TRUE(SetScrollRange(hwnd, SB_VERT, 10, 60, true));
  // The range 10..60 has already moved the position from 0 to 10, which is returned as the
  // previous one. Without a page the new position can reach the maximum, so 70 becomes 60.
  EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 70, true), 10) << "the previous position, clamped to the new range";
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 60);
  int min = 0, max = 0;
  GetScrollRange(hwnd, SB_VERT, &min, &max);
  EXPECT_EQ(min, 10);
  EXPECT_EQ(max, 60);
  // The distance from -2 to INT32_MAX does not fit in an int, so the call reports failure.
  EXPECT_FALSE(SetScrollRange(hwnd, SB_VERT, -2, INT32_MAX, true));
  EXPECT_TRUE(SetScrollRange(hwnd, SB_VERT, 0, 0, true));
  EXPECT_FALSE(HasStyle(hwnd, WS_VSCROLL)) << "an empty range removes the bar";
}

// -- showing and hiding -----------------------------------------------------------

TEST_F(ScrollBarTest, BarsTakeTheirRoomFromTheClientAreaAndReportItWithSize) {
  HWND hwnd = MakeScrolled(0);
  ASSERT_EQ(Client(hwnd).Right, 198);
  std::vector<int> sizes;
  SetHandler(hwnd, [&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT&) {
    // Packs both sizes into one number for easy comparison: 182148 stands for a client area of 182
    // by 148.
    if (msg == WM_SIZE) sizes.push_back(LOWORD(static_cast<WPARAM>(lParam)) * 1000 + HIWORD(static_cast<WPARAM>(lParam)));
    return false;
  });
  ClearLog();
  // A page of 40 in 100 positions leaves something to scroll, so the call shows a bar the window
  // was created without.
  SCROLLINFO si = Info(SIF_RANGE | SIF_PAGE, 0, 99, 40);
  SetScrollInfo(hwnd, SB_VERT, &si, true);
  EXPECT_TRUE(HasStyle(hwnd, WS_VSCROLL));
  EXPECT_EQ(Client(hwnd).Right, 198 - 16);
  // The client area is worked out anew before the window is told its size, so the order of the two
  // messages matters.
  EXPECT_EQ(Log({WM_NCCALCSIZE, WM_SIZE}), (std::vector<std::string>{"w:NCCALCSIZE", "w:SIZE"}));
  SetScrollInfo(hwnd, SB_HORZ, &si, true);
  EXPECT_EQ(Client(hwnd).Bottom, 148 - 16);
  EXPECT_EQ(sizes, (std::vector<int>{182148, 182132}));

  // The range 0..99 has 100 positions, so a page of 100 shows them all.
  si = Info(SIF_PAGE, 0, 0, 100);
  SetScrollInfo(hwnd, SB_VERT, &si, true);
  EXPECT_FALSE(HasStyle(hwnd, WS_VSCROLL)) << "a page that covers the range removes the bar";
  EXPECT_EQ(Client(hwnd).Right, 198);

  // A page of 10 would leave room to scroll again, yet the bar stays away until a call sets the
  // range.
  si = Info(SIF_PAGE, 0, 0, 10);
  SetScrollInfo(hwnd, SB_VERT, &si, true);
  EXPECT_FALSE(HasStyle(hwnd, WS_VSCROLL)) << "a page alone does not bring a bar back";
  SetScrollRange(hwnd, SB_VERT, 0, 50, true);
  EXPECT_TRUE(HasStyle(hwnd, WS_VSCROLL)) << "a bar that scrolls again shows again";

  ShowScrollBar(hwnd, SB_BOTH, false);
  EXPECT_EQ(Client(hwnd).Right, 198);
  EXPECT_EQ(Client(hwnd).Bottom, 148);
  EXPECT_EQ(sizes.back(), 198148);
}

// A page of 10 covers the ten positions of 0..9. The flag keeps the bar on view but unavailable,
// and a range of 100 positions then makes it usable again.
TEST_F(ScrollBarTest, DisableNoScrollKeepsTheBarAndAScrollingRangeEnablesIt) {
  HWND hwnd = MakeScrolled(WS_VSCROLL);
  SCROLLINFO si = Info(SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10);
  SetScrollInfo(hwnd, SB_VERT, &si, true);
  EXPECT_TRUE(HasStyle(hwnd, WS_VSCROLL));
  EXPECT_EQ(BarInfo(hwnd, OBJID_VSCROLL).rgstate[0], DWORD{STATE_SYSTEM_UNAVAILABLE});
  si = Info(SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 99, 10);
  SetScrollInfo(hwnd, SB_VERT, &si, true);
  EXPECT_EQ(BarInfo(hwnd, OBJID_VSCROLL).rgstate[0], 0u);
}

// The result tells whether anything changed, so repeating the same call gives false. Turning off
// one arrow leaves the other usable; turning off both disables the whole bar.
TEST_F(ScrollBarTest, EnableScrollBarReportsWhetherTheArrowsChanged) {
  HWND hwnd = MakeScrolled(WS_VSCROLL | WS_HSCROLL);
  EXPECT_TRUE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_UP));
  EXPECT_FALSE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_UP));
  SCROLLBARINFO v = BarInfo(hwnd, OBJID_VSCROLL);
  EXPECT_EQ(v.rgstate[1], DWORD{STATE_SYSTEM_UNAVAILABLE});
  EXPECT_EQ(v.rgstate[5], 0u);
  EXPECT_TRUE(EnableScrollBar(hwnd, SB_BOTH, ESB_DISABLE_BOTH));
  SCROLLBARINFO h = BarInfo(hwnd, OBJID_HSCROLL);
  EXPECT_EQ(h.rgstate[0], DWORD{STATE_SYSTEM_UNAVAILABLE});
  EXPECT_EQ(h.rgstate[3], DWORD{STATE_SYSTEM_INVISIBLE}) << "a disabled bar has no thumb";
  // Sets the horizontal bar alone, and the check after it shows that its disabled state is gone.
  SetScrollRange(hwnd, SB_HORZ, 0, 50, true);
  EXPECT_EQ(BarInfo(hwnd, OBJID_HSCROLL).rgstate[0], 0u) << "a new scrolling range enables the bar";
}

// -- GetScrollBarInfo ----------------------------------------------------------------

TEST_F(ScrollBarTest, BarInfoGivesScreenRectanglesAndTheThumb) {
  HWND hwnd = MakeScrolled(WS_VSCROLL | WS_HSCROLL);
  // Border 1: client (1,1)-(183,133); the vertical bar is 132 long.
  SCROLLINFO si = Info(SIF_ALL, 0, 99, 50, 25);
  SetScrollInfo(hwnd, SB_VERT, &si, true);
  SCROLLBARINFO v = BarInfo(hwnd, OBJID_VSCROLL);
  // The rectangle is in screen coordinates, so the window's corner at 100, 50 is added. The thumb
  // values below are measured from the start of the bar instead.
  EXPECT_EQ(v.rcScrollBar, (RECT{100 + 183, 50 + 1, 100 + 199, 50 + 133}));
  EXPECT_EQ(v.dxyLineButton, 16);
  // Track 100, thumb 50, 50 pixels of travel for 50 positions.
  EXPECT_EQ(v.xyThumbTop, 16 + 25);
  EXPECT_EQ(v.xyThumbBottom, 16 + 25 + 50);
  EXPECT_EQ(v.rgstate[0], 0u);
  EXPECT_EQ(v.rgstate[2], 0u);
  EXPECT_EQ(v.rgstate[4], 0u);

  SCROLLBARINFO h = BarInfo(hwnd, OBJID_HSCROLL);
  EXPECT_EQ(h.rcScrollBar, (RECT{100 + 1, 50 + 133, 100 + 183, 50 + 149}));
  EXPECT_EQ(h.xyThumbTop, 16) << "range 0..100 without a page: a square thumb at the start";
  EXPECT_EQ(h.xyThumbBottom, 32);
  EXPECT_EQ(h.rgstate[2], DWORD{STATE_SYSTEM_INVISIBLE}) << "no page area before the thumb";
}

TEST_F(ScrollBarTest, BarInfoStates) {
  HWND none = MakeScrolled(0);
  EXPECT_EQ(BarInfo(none, OBJID_VSCROLL).rgstate[0] & STATE_SYSTEM_INVISIBLE, DWORD{STATE_SYSTEM_INVISIBLE});
  // Ten pixels leave no room for a bar of sixteen.
  HWND tiny = MakeScrolled(WS_VSCROLL, 10, 10, 10, 60);
  SCROLLBARINFO t = BarInfo(tiny, OBJID_VSCROLL);
  // The bar keeps its style but has no place in a window this narrow; the client width is 10 less
  // the two borders.
  EXPECT_EQ(t.rgstate[0], DWORD{STATE_SYSTEM_OFFSCREEN});
  EXPECT_EQ(Client(tiny).Right, 8) << "the client area keeps the width";

  HWND shownEmpty = MakeScrolled(0);
  ShowScrollBar(shownEmpty, SB_VERT, true);
  // The empty range hides the bar, so the second call to ShowScrollBar is needed to force it back
  // with nothing to scroll.
  SetScrollRange(shownEmpty, SB_VERT, 0, 0, false);
  ShowScrollBar(shownEmpty, SB_VERT, true);
  EXPECT_EQ(BarInfo(shownEmpty, OBJID_VSCROLL).rgstate[0], DWORD{STATE_SYSTEM_UNAVAILABLE})
      << "shown with nothing to scroll";
}

TEST_F(ScrollBarTest, BarInfoChecksItsArguments) {
  HWND hwnd = MakeScrolled(WS_VSCROLL);
  SCROLLBARINFO sbi;
  sbi.cbSize = sizeof sbi - 4;
  EXPECT_FALSE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &sbi));
  sbi.cbSize = sizeof sbi;
  // OBJID_CLIENT asks about the window itself as a scroll bar control, which it is not.
  EXPECT_FALSE(GetScrollBarInfo(hwnd, OBJID_CLIENT, &sbi)) << "no scroll-bar control here";
  EXPECT_FALSE(GetScrollBarInfo(nullptr, OBJID_VSCROLL, &sbi));
  EXPECT_FALSE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, nullptr));
}

TEST_F(ScrollBarTest, BarInfoFollowsTheOptionalFunctionRegistryWhileTheBarsStay) {
  HWND hwnd = MakeScrolled(WS_VSCROLL);
  SCROLLBARINFO sbi;
  sbi.cbSize = sizeof sbi;
  EXPECT_TRUE(IsOptionalFunctionPresent("GetScrollBarInfo"));
  EXPECT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &sbi));

  // Marks the function as missing by name. From then on the call fails even with valid arguments,
  // although the bar is still there and can be used.
  SetOptionalFunctionPresent("GetScrollBarInfo", false);
  EXPECT_FALSE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &sbi));
  // The native bar itself works on.
  screen->Click(100 + 190, 50 + 140);
  Pump();
  EXPECT_EQ(scrolls, (std::vector<std::string>{Code('V', SB_LINEDOWN), Code('V', SB_ENDSCROLL)}));
  SetOptionalFunctionPresent("GetScrollBarInfo", true);
  EXPECT_TRUE(GetScrollBarInfo(hwnd, OBJID_VSCROLL, &sbi));
}

// -- tracking ---------------------------------------------------------------------------

TEST_F(ScrollBarTest, ClicksOnEachPartSendTheirCode) {
  struct Case {
    const char* what;
    POINT at;  // in the window
    // The arrows to turn off before the click; with ESB_ENABLE_BOTH both stay usable.
    UINT disable;
    std::vector<std::string> expected;
  };
  // Window 200x150 with both bars, vertical position 50 of 0..100.
  const std::vector<Case> cases = {
      {"up arrow", {190, 5}, ESB_ENABLE_BOTH, {Code('V', SB_LINEUP), Code('V', SB_ENDSCROLL)}},
      {"page above the thumb", {190, 30}, ESB_ENABLE_BOTH, {Code('V', SB_PAGEUP), Code('V', SB_ENDSCROLL)}},
      {"page below the thumb", {190, 110}, ESB_ENABLE_BOTH, {Code('V', SB_PAGEDOWN), Code('V', SB_ENDSCROLL)}},
      {"down arrow", {190, 125}, ESB_ENABLE_BOTH, {Code('V', SB_LINEDOWN), Code('V', SB_ENDSCROLL)}},
      {"disabled down arrow", {190, 125}, ESB_DISABLE_DOWN, {}},
      {"left arrow", {5, 140}, ESB_ENABLE_BOTH, {Code('H', SB_LINELEFT), Code('H', SB_ENDSCROLL)}},
      {"size box", {190, 140}, ESB_ENABLE_BOTH, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND hwnd = MakeScrolled(WS_VSCROLL | WS_HSCROLL);
    // The square thumb of 16 has 84 pixels of travel, so position 50 puts it 42 pixels into the
    // track, at about 59 to 75 in the window. This leaves page areas on both sides for the clicks
    // at 30 and 110.
    SetScrollPos(hwnd, SB_VERT, 50, true);
    EnableScrollBar(hwnd, SB_VERT, c.disable);
    // The list is shared by all cases, so it is emptied before the click.
    scrolls.clear();
    screen->Click(100 + c.at.X, 50 + c.at.Y);
    Pump();
    // A disabled arrow and the size box give an empty list: without a tracked part there is no
    // SB_ENDSCROLL either.
    EXPECT_EQ(scrolls, c.expected);
    // Tracking captures the mouse, and the capture must be given up once the click is over.
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(hwnd);
  }
}

// The first message comes with the press, the next after 200, and further ones every 50. The
// pointer leaves at 410, so none come from 450 to 600; it returns at 610 and the messages go on at
// 650 until the release at 810.
TEST_F(ScrollBarTest, HeldArrowRepeatsOnlyWhileThePointerStaysOnIt) {
  HWND hwnd = MakeScrolled(WS_VSCROLL);
  withTimes = true;
  POINT arrow{100 + 190, 50 + 140}, away{100 + 100, 50 + 70};
  Press(arrow.X, arrow.Y);
  DWORD t0 = pressTime;
  bool pressedDuringHold = false;
  onScroll = [&](UINT, WPARAM) {
    SCROLLBARINFO sbi;
    sbi.cbSize = sizeof sbi;
    GetScrollBarInfo(hwnd, OBJID_VSCROLL, &sbi);
    // Gathered over all messages, since the pressed state exists just while the button is held and
    // is gone when Pump returns.
    pressedDuringHold |= (sbi.rgstate[5] & STATE_SYSTEM_PRESSED) != 0;
  };
  Script::Start({{t0 + 410, [&] { screen->MoveMouse(away.X, away.Y); }},
                 {t0 + 610, [&] { screen->MoveMouse(arrow.X, arrow.Y); }},
                 {t0 + 810, [&] { screen->MouseUp(arrow.X, arrow.Y); }}});
  Pump();
  const std::string down = Code('V', SB_LINEDOWN);
  EXPECT_EQ(scrolls, (std::vector<std::string>{down + " t0", down + " t200", down + " t250", down + " t300",
                                               down + " t350", down + " t400", down + " t650", down + " t700",
                                               down + " t750", down + " t800", Code('V', SB_ENDSCROLL) + " t810"}));
  EXPECT_TRUE(pressedDuringHold);
  EXPECT_EQ(BarInfo(hwnd, OBJID_VSCROLL).rgstate[5], 0u) << "released";
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, HeldPageAreaStopsWhenTheThumbReachesThePointer) {
  HWND hwnd = MakeScrolled(WS_VSCROLL);
  SCROLLINFO si = Info(SIF_ALL, 0, 99, 20, 0);
  SetScrollInfo(hwnd, SB_VERT, &si, true);
  onScroll = [&](UINT, WPARAM wParam) {
    // The bar does not move its own position, so the test answers like a program and scrolls one
    // page of 20.
    if (LOWORD(wParam) == SB_PAGEDOWN) SetScrollPos(hwnd, SB_VERT, GetScrollPos(hwnd, SB_VERT) + 20, true);
  };
  // Track 16..132 of the window's bar; the pointer at 100 is passed by the
  // thumb (23 pixels) after three pages.
  Press(100 + 190, 50 + 100);
  // The button stays down for 2000, time for many repeats, so three messages show that the thumb
  // stopped them and not the release.
  Script::Start({{pressTime + 2000, [&] { screen->MouseUp(100 + 190, 50 + 100); }}});
  Pump();
  const std::string page = Code('V', SB_PAGEDOWN);
  EXPECT_EQ(scrolls, (std::vector<std::string>{page, page, page, Code('V', SB_ENDSCROLL)}));
  // At 40 the thumb ends near 85, short of the pointer at 99 in the bar; at 60 it covers about 85
  // to 108, and the paging stops.
  EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 60);
}

TEST_F(ScrollBarTest, DraggedThumbReportsTrackPositionsThenTheFinalOne) {
  HWND hwnd = MakeScrolled(WS_VSCROLL);
  // Bar 148 long: track 116, square thumb 16, 100 pixels for 100 positions.
  std::vector<int> trackPositions, thumbTops;
  // Each report triggers the next mouse action: at 30 the pointer moves on to 80, and at 80 the
  // button is released. The second move is thus not made before the first has been reported.
  onScroll = [&](UINT, WPARAM wParam) {
    SCROLLINFO si = Info(SIF_POS | SIF_TRACKPOS);
    GetScrollInfo(hwnd, SB_VERT, &si);
    trackPositions.push_back(si.nTrackPos);
    thumbTops.push_back(BarInfo(hwnd, OBJID_VSCROLL).xyThumbTop);
    EXPECT_EQ(si.nPos, 0) << "only the program moves the position";
    if (LOWORD(wParam) == SB_THUMBTRACK && HIWORD(wParam) == 30) screen->MoveMouse(100 + 190, 50 + 24 + 80);
    if (LOWORD(wParam) == SB_THUMBTRACK && HIWORD(wParam) == 80) screen->MouseUp(100 + 190, 50 + 24 + 80);
  };
  // With position 0 the thumb lies at 17 to 33 in the window, so 24 grips it. One pixel is one
  // position here, so a move of 30 pixels reports 30.
  screen->MouseDown(100 + 190, 50 + 24);
  screen->MoveMouse(100 + 190, 50 + 24 + 30);
  Pump();
  EXPECT_EQ(scrolls, (std::vector<std::string>{Code('V', SB_THUMBTRACK) + "@30", Code('V', SB_THUMBTRACK) + "@80",
                                               Code('V', SB_THUMBPOSITION) + "@80", Code('V', SB_ENDSCROLL)}));
  // While dragging, the track position follows the pointer; by SB_ENDSCROLL it is back at the real
  // position 0, as the program did not take over the new one.
  EXPECT_EQ(trackPositions, (std::vector<int>{30, 80, 80, 0}));
  EXPECT_EQ(thumbTops, (std::vector<int>{16 + 30, 16 + 80, 16 + 80, 16})) << "the thumb follows the pointer";
  EXPECT_EQ(BarInfo(hwnd, OBJID_VSCROLL).xyThumbTop, 16) << "the thumb shows the position again";
}

// -- painting ----------------------------------------------------------------------------

COLORREF ScreenColor(HeadlessBackend& screen, int x, int y) {
  // The pixel has red in bits 16 to 23, while a COLORREF has it in the lowest byte, so the
  // channels are repacked before colours are compared.
  std::uint32_t p = screen.ScreenPixel(x, y);
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

TEST_F(ScrollBarTest, BarsPaintInTheClassicLook) {
  WNDCLASS wc;
  wc.lpfnWndProc = &DefWindowProc;
  // A window class takes a system colour as its index plus one, because zero would mean no
  // background brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = "ScrollBarPicture";
  RegisterClass(wc);
  HWND frame = CreateWindowEx(0, "ScrollBarPicture", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 20, 20, 430, 170, nullptr);
  auto child = [&](int x, DWORD style) {
    return CreateWindowEx(WS_EX_CLIENTEDGE, "ScrollBarPicture", "", WS_CHILD | WS_VISIBLE | style, x, 10, 130, 150,
                          frame);
  };
  HWND enabled = child(10, WS_HSCROLL | WS_VSCROLL);
  SCROLLINFO si = Info(SIF_ALL, 0, 100, 20, 40);
  SetScrollInfo(enabled, SB_VERT, &si, true);
  SetScrollInfo(enabled, SB_HORZ, &si, true);
  HWND disabled = child(150, WS_HSCROLL | WS_VSCROLL);
  EnableScrollBar(disabled, SB_BOTH, ESB_DISABLE_BOTH);
  // Combines both states in one window: the vertical bar is shown but has nothing to scroll, and
  // the horizontal one scrolls with its left arrow turned off.
  HWND mixed = child(290, 0);
  si = Info(SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10);
  ShowScrollBar(mixed, SB_VERT, true);
  SetScrollInfo(mixed, SB_VERT, &si, true);
  SetScrollRange(mixed, SB_HORZ, 0, 10, true);
  EnableScrollBar(mixed, SB_HORZ, ESB_DISABLE_LEFT);
  UpdateWindow(frame);
  // The bars lie outside the client area, so RDW_FRAME is needed to repaint them, and
  // RDW_UPDATENOW makes the painting finish before pixels are read.
  RedrawWindow(frame, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  ASSERT_TRUE(screen->SaveWindowScreenshot(frame, std::string(USER_PNG_DIR) + "/scrollbars.png"));

  SCROLLBARINFO v = BarInfo(enabled, OBJID_VSCROLL);
  int x = v.rcScrollBar.Left + 8;
  // The thumb is measured from the start of the bar, so the bar's top is added to get a screen
  // position.
  int thumbMiddle = v.rcScrollBar.Top + (v.xyThumbTop + v.xyThumbBottom) / 2;
  EXPECT_EQ(ScreenColor(*screen, x, thumbMiddle), GetSysColor(COLOR_BTNFACE)) << "the thumb's face";
  int track = v.rcScrollBar.Top + v.xyThumbBottom + 4;
  // Two neighbouring pixels must differ, which a track of one flat colour would fail.
  EXPECT_NE(ScreenColor(*screen, x, track), ScreenColor(*screen, x + 1, track)) << "the dithered track";
  // The arrow glyph's middle pixel: black when enabled, grey when disabled.
  SCROLLBARINFO d = BarInfo(disabled, OBJID_VSCROLL);
  int glyphY = v.rcScrollBar.Top + 7;
  EXPECT_EQ(ScreenColor(*screen, x - 1, glyphY), GetSysColor(COLOR_BTNTEXT));
  // The row of the enabled bar can be used again because both child windows have the same top and
  // height.
  EXPECT_EQ(ScreenColor(*screen, d.rcScrollBar.Left + 7, glyphY), GetSysColor(COLOR_BTNSHADOW));
  SCROLLBARINFO h = BarInfo(enabled, OBJID_HSCROLL);
  // The point lies in the column of the vertical bar and the row of the horizontal one, the corner
  // that belongs to neither.
  EXPECT_EQ(ScreenColor(*screen, v.rcScrollBar.Left + 8, h.rcScrollBar.Top + 8), GetSysColor(COLOR_BTNFACE))
      << "the size box";
}

TEST_F(ScrollBarTest, HeldPartsPaintPushed) {
  HWND hwnd = MakeScrolled(WS_VSCROLL);
  SCROLLINFO si = Info(SIF_ALL, 0, 99, 20, 0);
  SetScrollInfo(hwnd, SB_VERT, &si, true);
  UpdateWindow(hwnd);
  SCROLLBARINFO v = BarInfo(hwnd, OBJID_VSCROLL);
  int x = v.rcScrollBar.Left + 8;
  // Ten pixels past the thumb's end, in the page area. The test does not move the position, so the
  // spot stays in that area for the whole test.
  int below = v.rcScrollBar.Top + v.xyThumbBottom + 10;
  COLORREF pagePressed = 0, arrowPressed = 0;
  // The pushed look lasts as long as the button is held, so the colours are read from inside the
  // scroll message. Each branch then releases the button, which lets the tracking loop and Pump
  // end.
  onScroll = [&](UINT, WPARAM wParam) {
    if (LOWORD(wParam) == SB_PAGEDOWN) {
      pagePressed = ScreenColor(*screen, x, below);
      screen->MouseUp(x, below);
    } else if (LOWORD(wParam) == SB_LINEUP) {
      // The pushed arrow's frame is one flat shadow line.
      arrowPressed = ScreenColor(*screen, v.rcScrollBar.Left, v.rcScrollBar.Top);
      screen->SaveWindowScreenshot(hwnd, std::string(USER_PNG_DIR) + "/scrollbar_pressed_arrow.png");
      screen->MouseUp(x, v.rcScrollBar.Top + 5);
    }
  };
  screen->MouseDown(x, below);
  Pump();
  EXPECT_EQ(pagePressed, GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_NE(ScreenColor(*screen, x, below), GetSysColor(COLOR_3DDKSHADOW)) << "released";
  // The position is already at the minimum, yet the arrow still sends SB_LINEUP, which the
  // callback needs to read the colour and release the button.
  screen->MouseDown(x, v.rcScrollBar.Top + 5);
  Pump();
  EXPECT_EQ(arrowPressed, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_NE(ScreenColor(*screen, v.rcScrollBar.Left, v.rcScrollBar.Top), GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace
}  // namespace platform::testing
