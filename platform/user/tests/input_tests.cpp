// Input tests: hit testing, capture, double clicks, mouse activation,
// popups that never activate, mouse leave tracking, wheel routing, and the
// keyboard layouts with key state.
#include "platform/user/cursor.h"
#include "platform/user/keys.h"
#include "platform/user/system.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

// Adds nothing to WindowTest; it only gives these cases a suite name of their own. The unnamed
// namespace opened again further down is the same one, so the cases there use this class too.
class InputTest : public WindowTest {};

TEST_F(InputTest, ClickGoesToTheDeepestChildWithClientCoordinates) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 30, 50, 50, frame);
  // A start value outside the client area, so that a press that never arrives cannot pass for a
  // good one.
  POINT got{-1, -1};
  SetHandler(child, [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT&) {
    if (m == WM_LBUTTONDOWN) got = POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    return false;
  });
  ClearLog();
  // Frame origin, child offset, one pixel of border, then the point in the client area: screen
  // (126, 138) has to reach the child as (5, 7).
  screen->Click(100 + 20 + 1 + 5, 100 + 30 + 1 + 7);
  Pump();
  EXPECT_EQ(got.X, 5);
  EXPECT_EQ(got.Y, 7);
  // One click is a move, a press and a release, and each is hit tested and asks for a cursor
  // before its own message. The handler returns false, so SETCURSOR gets its default handling,
  // which passes it from C to F.
  EXPECT_EQ(Log({WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (Strings{"C:NCHITTEST", "C:SETCURSOR", "F:SETCURSOR",                     // move
                     "C:NCHITTEST", "C:SETCURSOR", "F:SETCURSOR", "C:LBUTTONDOWN",  // press
                     "C:NCHITTEST", "C:SETCURSOR", "F:SETCURSOR", "C:LBUTTONUP"}));
  // On the border the press is a non-client one.
  ClearLog();
  // Screen x 120 is the child's own column 0, which is its border.
  screen->Click(100 + 20, 100 + 40);
  Pump();
  EXPECT_EQ(Log({WM_NCLBUTTONDOWN, WM_LBUTTONDOWN}), (Strings{"C:NCLBUTTONDOWN"}));
}

// A press in a child's client area is told to every parent up the chain,
// in each one's client coordinates, unless a window on the way asks not to
// tell; the right button's release and Shift+F10 or the menu key ask for a
// context menu, which goes up to the parent that handles it.
TEST_F(InputTest, PressesAreToldToTheParentsAndContextMenusGoUp) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 10, 20, 200, 150, frame);
  HWND inner = Make("G", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, child);
  HWND quiet = Make("Q", WS_CHILD | WS_VISIBLE, 100, 5, 50, 50, child, WS_EX_NOPARENTNOTIFY);
  std::vector<std::string> told;
  std::vector<std::pair<HWND, LPARAM>> menus;
  for (HWND h : {frame, child}) {
    // h is captured by value because the loop variable is gone when the handler runs; the two
    // lists outlive the messages and are taken by reference.
    SetHandler(h, [&, h](HWND, UINT m, WPARAM w, LPARAM l, LRESULT&) {
      if (m == WM_PARENTNOTIFY)
        told.push_back(std::string(h == frame ? "F" : "C") + ":" + MessageName(LOWORD(w)) + " " +
                       std::to_string(GET_X_LPARAM(l)) + "," + std::to_string(GET_Y_LPARAM(l)));
      // Only the frame records the request. The child sees it first and returns false, which lets
      // it climb; the WPARAM still names the window where it began.
      if (m == WM_CONTEXTMENU && h == frame) menus.push_back({reinterpret_cast<HWND>(w), l});
      return false;
    });
  }
  // Screen (122, 133) is (7, 8) in G. C's client area starts at (110, 120), so C is told 12,13;
  // F's starts at (100, 100), so F is told 22,33. The context menu carries the screen point
  // itself.
  screen->Click(100 + 10 + 5 + 7, 100 + 20 + 5 + 8, MouseButton::Right);
  Pump();
  EXPECT_EQ(told, (Strings{"C:RBUTTONDOWN 12,13", "F:RBUTTONDOWN 22,33"}));
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].first, inner);
  EXPECT_EQ(menus[0].second, MAKELPARAM(122, 133));

  told.clear();
  screen->Advance(1000);
  POINT inQuiet{3, 3};
  ClientToScreen(quiet, &inQuiet);
  screen->Click(inQuiet.X, inQuiet.Y);
  Pump();
  // The message after the check is evaluated only when the check fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(told.empty()) << told.front();

  menus.clear();
  SetFocus(inner);
  // Shift has to be up again before the menu key, so that the two requests come from two separate
  // key combinations.
  screen->KeyDown(VK_SHIFT);
  screen->PressKey(VK_F10);
  screen->KeyUp(VK_SHIFT);
  screen->PressKey(VK_APPS);
  Pump();
  ASSERT_EQ(menus.size(), 2u);
  // A request from the keyboard has no mouse position and carries -1, -1 instead, which lets a
  // handler tell it from a right click.
  for (const auto& [from, at] : menus) {
    EXPECT_EQ(from, inner);
    EXPECT_EQ(GET_X_LPARAM(at), -1);
    EXPECT_EQ(GET_Y_LPARAM(at), -1);
  }
}

TEST_F(InputTest, TransparentHitTestPassesTheMouseToTheWindowBeneath) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND below = Make("Below", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, frame);
  HWND above = Make("Above", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, frame);
  // Both children cover the same rectangle, so the order matters: Above has to be asked first for
  // its answer to send the search on to Below.
  SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetHandler(above, [](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
    if (m != WM_NCHITTEST) return false;
    // The answer counts only together with the true returned after it; false would let the default
    // hit test decide.
    r = HTTRANSPARENT;
    return true;
  });
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), below);
  EXPECT_EQ(WindowFromPoint(POINT{150, 150}), frame);
}

TEST_F(InputTest, CaptureTakesTheMouseEverywhereAndReportsItsLoss) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
  HWND a = Make("A", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, frame);
  HWND b = Make("B", WS_CHILD | WS_VISIBLE, 150, 150, 100, 100, frame);
  POINT last{};
  SetHandler(a, [&](HWND h, UINT m, WPARAM, LPARAM l, LRESULT&) {
    if (m == WM_LBUTTONDOWN) SetCapture(h);
    if (m == WM_LBUTTONUP) ReleaseCapture();
    if (m == WM_MOUSEMOVE) last = POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    return false;
  });
  ClearLog();
  // The drag ends over B, which covers 150 to 250. Only the capture taken on the press keeps the
  // later moves and the release with A, whose client origin is the screen's, so x stays 200.
  screen->Drag(POINT{50, 50}, POINT{200, 200});
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(screen->grab(), nullptr);
  EXPECT_EQ(last.X, 200) << "moves outside go to the capture window in its client coordinates";
  // CAPTURECHANGED comes last because it is sent from within the handling of the release, where
  // ReleaseCapture is called.
  EXPECT_EQ(Log({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_CAPTURECHANGED}),
            (Strings{"A:LBUTTONDOWN", "A:LBUTTONUP", "A:CAPTURECHANGED"}));
  EXPECT_TRUE(Log({WM_MOUSEMOVE}).size() >= 4u);
  for (const std::string& e : Log({WM_MOUSEMOVE})) EXPECT_EQ(e, "A:MOUSEMOVE");

  // Taking the capture away tells the old holder who took it.
  HWND told = nullptr;
  SetHandler(a, [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT&) {
    if (m == WM_CAPTURECHANGED) told = reinterpret_cast<HWND>(l);
    return false;
  });
  SetCapture(a);
  EXPECT_EQ(screen->grab(), a);
  SetCapture(b);
  EXPECT_EQ(told, b);
  // Destroying the window that holds the capture has to free it, or the mouse would stay bound to
  // a dead handle.
  DestroyWindow(b);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputTest, DoubleClickNeedsTheClassStyleTheTimeAndThePlace) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
  HWND plain = CreateWindowEx(0, "RecorderNoDbl", "", WS_CHILD | WS_VISIBLE, 200, 200, 50, 50, frame);
  struct Case {
    int gapMs;
    int dx;
    UINT second;
  };
  // The time limit is inclusive: 500 ms still makes a pair and 501 does not. A shift of one pixel
  // is tolerated, one of three is not.
  const Case cases[] = {
      {100, 0, WM_LBUTTONDBLCLK},
      {500, 1, WM_LBUTTONDBLCLK},
      {501, 0, WM_LBUTTONDOWN},
      {100, 3, WM_LBUTTONDOWN},
  };
  for (const Case& c : cases) {
    // More than the double click time, so that the first click here cannot pair with the last one
    // of the case before.
    screen->Advance(1000);
    screen->Click(50, 50);
    Pump();
    screen->Advance(static_cast<std::uint32_t>(c.gapMs));
    // Drops the first click's press, leaving just the second one to compare.
    ClearLog();
    screen->Click(50 + c.dx, 50);
    Pump();
    Strings expected{"F:" + MessageName(c.second)};
    EXPECT_EQ(Log({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), expected) << c.gapMs << " " << c.dx;
  }
  // A third click after a double click starts a new pair.
  screen->Advance(1000);
  ClearLog();
  screen->Click(50, 50);
  screen->Click(50, 50);
  screen->Click(50, 50);
  Pump();
  EXPECT_EQ(Log({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (Strings{"F:LBUTTONDOWN", "F:LBUTTONDBLCLK", "F:LBUTTONDOWN"}));
  // Without CS_DBLCLKS a quick second click is a plain press.
  int downs = 0;
  SetWindowLongPtr(plain, GWLP_WNDPROC, reinterpret_cast<LPARAM>(&WindowTest::CALLBACK_Proc));
  SetHandler(plain, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
    downs += m == WM_LBUTTONDOWN;
    return false;
  });
  screen->Advance(1000);
  // The point lies in the plain child, which starts at (200, 200). Had the second press come as a
  // double click, the count would stay at 1.
  screen->DoubleClick(210, 210);
  Pump();
  EXPECT_EQ(downs, 2);
}

TEST_F(InputTest, ClickingAnInactiveFrameActivatesItThroughMouseActivate) {
  HWND first = Make("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  HWND second = Make("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 0, 200, 200);
  EXPECT_EQ(GetActiveWindow(), second);
  ClearLog();
  screen->Click(100, 100);
  Pump();
  EXPECT_EQ(GetActiveWindow(), first);
  // The clicked window is asked first. Then the old window loses the activation before the new one
  // gains it, the focus follows, and the press is delivered last.
  EXPECT_EQ(Log({WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_LBUTTONDOWN}),
            (Strings{"A:MOUSEACTIVATE", "B:NCACTIVATE", "B:ACTIVATE", "A:NCACTIVATE", "A:ACTIVATE",
                     "B:KILLFOCUS", "A:SETFOCUS", "A:LBUTTONDOWN"}));
  // MA_NOACTIVATEANDEAT keeps the activation and eats the press.
  SetHandler(second, [](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
    if (m != WM_MOUSEACTIVATE) return false;
    r = MA_NOACTIVATEANDEAT;
    return true;
  });
  ClearLog();
  screen->Click(400, 100);
  Pump();
  EXPECT_EQ(GetActiveWindow(), first);
  // Only the press is eaten. The release still arrives, so a window can get a button up without
  // the button down before it.
  EXPECT_EQ(Log({WM_LBUTTONDOWN, WM_LBUTTONUP}), (Strings{"B:LBUTTONUP"}));
}

TEST_F(InputTest, APopupNeverActivatesYetGetsTheMouse) {
  HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 400);
  HWND popup = Make("P", WS_CHILD, 0, 0, 100, 100, frame, WS_EX_TOOLWINDOW);
  // SetParent leaves the styles alone, so the popup sits on the desktop and is still WS_CHILD.
  SetParent(popup, nullptr);
  SetWindowPos(popup, HWND_TOPMOST, 50, 50, 100, 100, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  ClearLog();
  screen->Click(60, 60);
  Pump();
  EXPECT_EQ(GetActiveWindow(), frame);
  EXPECT_EQ(GetFocus(), frame);
  // MOUSEACTIVATE is in the filter as well: the popup is not even asked whether it wants to be
  // activated.
  EXPECT_EQ(Log({WM_LBUTTONDOWN, WM_ACTIVATE, WM_NCACTIVATE, WM_MOUSEACTIVATE}), (Strings{"P:LBUTTONDOWN"}));
  // Showing it the ordinary way does not activate it either.
  ShowWindow(popup, SW_HIDE);
  // SW_SHOW carries no wish to stay inactive, unlike the SWP_NOACTIVATE above, so here the window
  // itself has to be what prevents the activation.
  ShowWindow(popup, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), frame);
}

TEST_F(InputTest, ApplicationDeactivationAndReactivation) {
  HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 400);
  ClearLog();
  screen->DeactivateApplication();
  EXPECT_FALSE(IsApplicationActive());
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(Log(), (Strings{"F:NCACTIVATE", "F:ACTIVATE", "F:ACTIVATEAPP", "F:KILLFOCUS"}));
  ClearLog();
  screen->ActivateApplication(frame);
  // The order is not a mirror of the one above: ACTIVATEAPP follows the window's own messages on
  // leaving but precedes them on return.
  EXPECT_EQ(Log(), (Strings{"F:ACTIVATEAPP", "F:NCACTIVATE", "F:ACTIVATE", "F:SETFOCUS"}));
}

TEST_F(InputTest, KeysHeldWhenAnotherApplicationTakesTheFocusAreNotHeldOnReturn) {
  HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 400);
  // Alt goes down here; the desktop switches to another application, which
  // gets the release.
  screen->KeyDown(VK_MENU);
  Pump();
  ASSERT_TRUE(GetKeyState(VK_MENU) & 0x8000);
  screen->DeactivateApplication();
  screen->ActivateApplication(frame);
  // No KeyUp was ever sent for Alt, so both the state that follows the messages and the immediate
  // one must have been cleared by the switch.
  EXPECT_FALSE(GetKeyState(VK_MENU) & 0x8000);
  EXPECT_FALSE(GetAsyncKeyState(VK_MENU) & 0x8000);
  ClearLog();
  screen->PressKey('A');
  Pump();
  // With Alt still held the key would come as SYSKEYDOWN and SYSCHAR, which is why the filter
  // includes them.
  EXPECT_EQ(Log({WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR}), (Strings{"F:KEYDOWN", "F:CHAR"}));
}

TEST_F(InputTest, MouseLeaveIsPostedOnceWhenTheMouseLeavesTheTrackedWindow) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame);
  // The mouse has to be inside the child before tracking starts, since a request for a window it
  // is not over counts as a leave at once.
  screen->MoveMouse(20, 20);
  Pump();
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_LEAVE;
  tme.hwndTrack = child;
  ASSERT_TRUE(TrackMouseEvent(&tme));
  ClearLog();
  screen->MoveMouse(25, 25);
  Pump();
  EXPECT_EQ(Log({WM_MOUSELEAVE}), Strings{});
  screen->MoveMouse(100, 100);
  Pump();
  // A second move outside shows that the tracking ended with the first notice; another would need
  // a new TrackMouseEvent.
  screen->MoveMouse(120, 120);
  Pump();
  EXPECT_EQ(Log({WM_MOUSELEAVE}), (Strings{"C:MOUSELEAVE"}));
}

TEST_F(InputTest, WheelGoesToTheFocusAndUpToItsParent) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame);
  SetFocus(child);
  int delta = 0;
  SetHandler(frame, [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT&) {
    // The delta is the signed high word of the WPARAM. Read without its sign, -120 would come out
    // as 65416.
    if (m == WM_MOUSEWHEEL) delta = GET_WHEEL_DELTA_WPARAM(w);
    return false;
  });
  screen->Wheel(200, 200, -WHEEL_DELTA);
  Pump();
  EXPECT_EQ(delta, -120);
}

TEST_F(InputTest, CharactersComeFromTheActiveLayout) {
  HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  std::u16string typed;
  SetHandler(w, [&](HWND, UINT m, WPARAM c, LPARAM, LRESULT&) {
    if (m == WM_CHAR) typed.push_back(static_cast<char16_t>(c));
    return false;
  });
  ASSERT_TRUE(screen->TypeText("Hi, 5%!"));
  Pump();
  EXPECT_EQ(typed, u"Hi, 5%!");
  typed.clear();
  SetKeyboardLayout(KeyboardLayout::Russian);
  ASSERT_TRUE(screen->TypeText("Да, Ёж №1"));
  Pump();
  EXPECT_EQ(typed, u"Да, Ёж №1");
  // The accelerator letter of "&Да" is on the physical L key.
  EXPECT_EQ(VkKeyScan(u'Д') & 0xFF, 'L');
  EXPECT_EQ(MapVirtualKey('L', MAPVK_VK_TO_CHAR), static_cast<UINT>(u'Д'));
  // TypeText fails for a character that the active layout has no key for.
  EXPECT_FALSE(screen->TypeText("Q")) << "no Latin letters on the Russian layout";
}

TEST_F(InputTest, ControlAndAltCombinationsAndKeyState) {
  HWND w = Make("W", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  std::vector<std::pair<UINT, WPARAM>> seen;
  short shiftDuringKey = 0;
  SetHandler(w, [&](HWND, UINT m, WPARAM c, LPARAM, LRESULT&) {
    if (m == WM_CHAR || m == WM_SYSCHAR) seen.emplace_back(m, c);
    // All keys are queued before Pump, so Shift is already up when this runs, yet the state must
    // still show it down, as it was at this message. Alt+X does not get here, because it arrives
    // as WM_SYSKEYDOWN.
    if (m == WM_KEYDOWN && c == 'X') shiftDuringKey = GetKeyState(VK_SHIFT);
    return false;
  });
  screen->KeyDown(VK_CONTROL);
  screen->PressKey('C');
  screen->KeyUp(VK_CONTROL);
  screen->KeyDown(VK_MENU);
  screen->PressKey('X');
  screen->KeyUp(VK_MENU);
  screen->KeyDown(VK_SHIFT);
  screen->PressKey('X');
  screen->KeyUp(VK_SHIFT);
  screen->PressKey(VK_RETURN);
  Pump();
  using P = std::pair<UINT, WPARAM>;
  // Ctrl+C gives the control character 3, C being the third letter. Alt+X gives a system character
  // in lower case, as Shift is up.
  EXPECT_EQ(seen, (std::vector<P>{P{WM_CHAR, 3}, P{WM_SYSCHAR, 'x'}, P{WM_CHAR, 'X'}, P{WM_CHAR, '\r'}}));
  EXPECT_TRUE(shiftDuringKey & 0x8000) << "key state follows the retrieved messages";
  EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
  screen->PressKey(VK_CAPITAL);
  Pump();
  // The low bit is the toggle, apart from the high bit for a key held down. The second press below
  // switches it off again.
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  screen->PressKey(VK_CAPITAL);
  Pump();
}

TEST_F(InputTest, SetCursorAsksTheParentFirstThenTakesTheClassCursor) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
  Make("C", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame);
  HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  SetHandler(frame, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
    if (m != WM_SETCURSOR) return false;
    SetCursor(hand);
    // A result of 1 means the parent has set the cursor, so the child does not go on to set its
    // class cursor over it.
    r = 1;
    return true;
  });
  screen->MoveMouse(20, 20);
  Pump();
  EXPECT_EQ(screen->cursor(), hand);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST_F(InputTest, CursorsFromMonochromePlanesAndPixels) {
  // 16 x 2: the first row black (AND 0, XOR 0), the second transparent.
  const unsigned char andPlane[] = {0x00, 0x00, 0xFF, 0xFF};
  // One bit for each pixel: a row of 16 takes two bytes, so the first two bytes are row 0 and the
  // last two row 1.
  const unsigned char xorPlane[] = {0x00, 0x00, 0x00, 0x00};
  HCURSOR c = CreateCursor(nullptr, 3, 1, 16, 2, andPlane, xorPlane);
  ASSERT_TRUE(c);
  CursorImage image;
  ASSERT_TRUE(GetCursorImage(c, image));
  EXPECT_EQ(image.standardId, 0);
  EXPECT_EQ(image.hotSpot.X, 3);
  EXPECT_EQ(image.pixels[0], 0xFF000000u);
  // Index 16 is the first pixel of the second row. Only its alpha is compared, as the colour of a
  // transparent pixel does not show.
  EXPECT_EQ(image.pixels[16] >> 24, 0u);
  ASSERT_TRUE(GetCursorImage(LoadCursor(nullptr, IDC_SIZEWE), image));
  EXPECT_EQ(image.standardId, IDC_SIZEWE);
  EXPECT_EQ(LoadCursor(nullptr, 12345), nullptr);
  HCURSOR old = SetCursor(c);
  EXPECT_EQ(screen->cursor(), c);
  // The previous cursor goes back before c is destroyed, so that the screen is not left with a
  // destroyed one.
  SetCursor(old);
  EXPECT_TRUE(DestroyCursor(c));
  EXPECT_FALSE(GetCursorImage(c, image));
}

TEST_F(InputTest, F1AloneAsksTheFocusedWindowForHelpAndTheRequestClimbsToTheFrame) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 10, 20, 200, 150, frame);
  std::vector<HELPINFO> asked;
  SetHandler(frame, [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT&) {
    // The structure is copied because the pointer in the LPARAM is good only while the message is
    // being handled.
    if (m == WM_HELP) asked.push_back(*reinterpret_cast<const HELPINFO*>(l));
    return false;
  });
  SetFocus(child);
  screen->MoveMouse(150, 160);
  screen->PressKey(VK_F1);
  Pump();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].iContextType, HELPINFO_WINDOW);
  // The frame gets the request, but it still names the child that had the focus.
  EXPECT_EQ(asked[0].hItemHandle, child);
  EXPECT_EQ(asked[0].MousePos, (POINT{150, 160}));
  // With Ctrl or Shift the key is another one.
  for (UINT modifier : {static_cast<UINT>(VK_CONTROL), static_cast<UINT>(VK_SHIFT)}) {
    screen->KeyDown(modifier);
    screen->PressKey(VK_F1);
    screen->KeyUp(modifier);
    Pump();
  }
  // The list was not cleared, so a size of 1 is the plain F1 from before and nothing from the two
  // combinations.
  EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
}  // namespace platform::testing
